/*
 * Turns a map object into text by writing the members common to all objects first and then those
 * of its concrete type, found with dynamic_cast. The text is meant for comparing two objects in a
 * test, not for reading back. A field added to the model must be added here as well, or a
 * difference in it goes unnoticed.
 */
#pragma once
// Every field of a map object as one text, for tests that compare objects without trusting the
// model's own comparison.
#include "model/uModel.h"

#include <sstream>
#include <string>

// Every field of an object, own fields included, as one text: two objects with equal texts are equal.
inline std::string Describe(const TMapObject& o) {
    std::ostringstream s;
    // 17 significant digits are enough to tell any two different doubles apart; the default of 6
    // would hide small changes.
    s.precision(17);
    // The brackets keep neighbouring lists apart: [1 2 ][3 ] differs from [1 ][2 3 ].
    auto ids = [&s](const TIdArray& a) {
        s << '[';
        for (int32_t v : a) s << v << ' ';
        s << ']';
    };
    const TTextFormat& f = o.TextFormat;
    s << o.Selected << o.Id << '|' << o.Layer << '|' << o.Table << '|' << o.Style << '|' << f.Own << f.Font
      << f.Height << f.Italic << f.Bold << f.Underline << f.StrikeOut << '|' << o.SelOrder << '|'
      << o.LabelText << '|';
    for (const std::string& l : o.Attrs) s << l << ';';
    for (const std::string& l : o.RuleLabelTexts) s << l << ';';
    s << '#';
    if (auto* p = dynamic_cast<const TMapPoint*>(&o))
        s << p->No << p->Code << p->Desc << p->X << p->Y << p->Z << p->HasZ << p->Sym;
    if (auto* p = dynamic_cast<const TPolyEnt*>(&o)) {
        // The same class serves polylines and polygons, so the kind has to be part of the text.
        s << p->Kind;
        for (const TIdArray& r : p->Rings) ids(r);
    }
    if (auto* a = dynamic_cast<const TArcEnt*>(&o)) {
        s << a->Kind << a->Bulge << a->Radius;
        ids(a->Pts);
    }
    if (auto* t = dynamic_cast<const TTextEnt*>(&o))
        s << t->X << t->Y << t->Angle << t->Text << t->HAlign << t->VAlign << t->Just << t->Flagged
          << t->FlagX << t->FlagY << t->FlagLeft << t->FlagHidden << t->Tmpl << t->Z << t->HasZ;
    if (auto* y = dynamic_cast<const TSymbolEnt*>(&o))
        s << y->X << y->Y << y->Sym << y->Angle << y->Scale << y->Z << y->HasZ;
    if (auto* r = dynamic_cast<const TRasterEnt*>(&o)) {
        s << r->Path << r->W << r->H << r->A << r->B << r->C << r->D << r->E << r->F << r->Opacity
          << r->TransColor << r->TransTol << r->Order;
        for (const TPtArray& ring : r->ClipRings)
            for (TPt p : ring) s << p.X << ',' << p.Y << ' ';
    }
    if (auto* t = dynamic_cast<const TTinEnt*>(&o)) {
        s << t->Name << t->Mode << t->SrcId << t->SelOnly << t->Edges << t->Color << t->Hillshade
          << t->Opacity << t->Palette;
        // The braces copy the five lists into a temporary, which costs little in a test and leaves
        // the object untouched.
        for (TIdArray a : {t->Tris, t->PointLayers, t->BreakLayers, t->SelPoints, t->SelBreaks}) ids(a);
        for (bool b : t->Off) s << b;
    }
    if (auto* c = dynamic_cast<const TContourEnt*>(&o)) {
        s << c->TinId << c->Start << c->MajorStep << c->MinorCount << c->Smooth << c->MinorLayer;
        for (const TContourDecor& d : c->Decors) s << d.Kind << d.Z << d.X << d.Y;
    }
    return s.str();
}
