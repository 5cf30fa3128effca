/*
 * Prepares a map whose tables carry required fields and automatic rules, then offers helpers to
 * fill it, plan a merge on it and look at the result. Parcel builds on Rect, and both leave the
 * new polygon in Doc, as Text does with its label. Plan runs PlanMerge over objects a test picked
 * from that same map. OnLayer and Field then read the map back, before or after a merge is carried
 * out.
 */
#pragma once
// A small cadastral map for the merge tests: parcels (layer 20), subparcels (21), quality classes
// (23), buildings (24), independent units (25) and place-name texts (2), with the required land-use
// and class fields, reference rules and a building sequence rule, built from rectangles.
#include "parcel/uAreaMerge.h"
#include "support/DocBuilder.h"

#include <initializer_list>
#include <string>
#include <utility>

struct TMergeDoc {
    TMapDoc Doc;
    TDocBuilder B{Doc};
    using TAttrs = std::initializer_list<std::pair<const char*, const char*>>;

    static void Fields(TTableDef& t, std::initializer_list<const char*> names) {
        for (const char* n : names) TDocBuilder::Field(t, n);
    }
    // Returns the field, so a caller can adjust it further after it has been made required and
    // tied to a code list.
    static TFieldDef& Required(TTableDef& t, const char* name, const char* codeList) {
        TFieldDef& f = TDocBuilder::Field(t, name);
        f.required = true;
        f.codeList = codeList;
        return f;
    }

    TMergeDoc() {
        TTableDef& parcel = B.Table("FOLDRESZLETEK");
        Fields(parcel, {"GEOBJ_ID", "HRSZ", "JOGI_TERULET", "TERULET", "KOZTERULET"});
        // TERULET follows a rule, while JOGI_TERULET is a plain field that holds what a test
        // writes, so the two areas of a parcel can differ.
        TDocBuilder::AutoRule(parcel, "TERULET", "{area:0}", awAlways);
        Required(parcel, "MUVEL_AG", "muvel");
        TTableDef& sub = B.Table("ALRESZLETEK");
        Fields(sub, {"GEOBJ_ID", "HRSZ", "ALATORES", "FELIRAT", "JOGI_TERULET", "FR_REF"});
        Required(sub, "MUVEL_AG", "muvel");
        TDocBuilder::AutoRule(sub, "FR_REF", "{parent:FOLDRESZLETEK:GEOBJ_ID}", awRef);
        TTableDef& cls = B.Table("TERMOFOLD_MINOSEGI_OSZTALYOK");
        Fields(cls, {"GEOBJ_ID", "HRSZ", "JOGI_TERULET", "AR_REF"});
        Required(cls, "MUVEL_AG", "muvel");
        Required(cls, "MIN_OSZT", "minoszt");
        // A class refers to its subparcel and not to the parcel. The parcel is reached in a second
        // step, through FR_REF of the subparcel.
        TDocBuilder::AutoRule(cls, "AR_REF", "{parent:ALRESZLETEK:GEOBJ_ID}", awRef);
        TTableDef& building = B.Table("EPULETEK");
        Fields(building, {"GEOBJ_ID", "HRSZ", "FR_REF", "SORSZ"});
        TDocBuilder::AutoRule(building, "FR_REF", "{parent:FOLDRESZLETEK:GEOBJ_ID}", awRef);
        TDocBuilder::AutoRule(building, "SORSZ", "{seq:FOLDRESZLETEK}", awCreate);
        Fields(B.Table("ONALLO"), {"GEOBJ_ID", "HRSZ", "ALATORES", "FELIRAT"});
        B.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        B.Layer(21, "ALRESZLETEK").geometry = lgPolygon;
        B.Layer(23, "TERMOFOLD_MINOSEGI_OSZTALYOK").geometry = lgPolygon;
        B.Layer(24, "EPULETEK").geometry = lgPolygon;
        B.Layer(25, "ONALLO").geometry = lgPolygon;
        B.Layer(2, "").geometry = lgAny;
        B.Layer(1, "").geometry = lgPoint;
        // LayerByNo has to find the layers, so the names can be set only after the Layer calls
        // above.
        Doc.Template->LayerByNo(21)->name = "Alrészletek";
        Doc.Template->LayerByNo(23)->name = "Minőségi osztályok";
    }

    TPolyEnt* Rect(double x0, double y0, double x1, double y1, int32_t layer, TAttrs attrs = {}) {
        TPolyEnt* p = B.Poly(okPolygon, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, layer);
        for (const auto& [n, v] : attrs) p->SetAttrValue(n, v);
        return p;
    }
    // A parcel numbered hrsz with GEOBJ_ID "P" + hrsz.
    TPolyEnt* Parcel(double x0, double y0, double x1, double y1, const std::string& hrsz, TAttrs attrs = {}) {
        TPolyEnt* p = Rect(x0, y0, x1, y1, 20, attrs);
        // Written after attrs, so a HRSZ or GEOBJ_ID passed there is replaced: number 12 gives P12
        // whatever attrs holds.
        p->SetAttrValue("HRSZ", hrsz);
        p->SetAttrValue("GEOBJ_ID", "P" + hrsz);
        return p;
    }
    TTextEnt* Text(double x, double y, const std::string& text, const std::string& kind) {
        auto t = std::make_unique<TTextEnt>();
        t->X = x;
        t->Y = y;
        t->Text = text;
        t->Layer = 2;
        t->SetAttrValue("OBJ_FELS", kind);
        // Ownership passes to the document here, so the text is filled in beforehand. The returned
        // pointer does not own it and is valid while the document keeps the object.
        return static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    }
    std::string Field(const TMapObject* obj, const char* name) const { return Doc.GetFieldValue(obj, name); }
    TMergePlan Plan(const TMapObjArray& objects, const std::vector<int32_t>& layers = {},
                    const std::vector<bool>& merge = {}, bool reverse = false) {
        // A fresh plan for each call keeps results apart, so a test can plan the same objects with
        // different options and compare.
        TMergePlan plan;
        PlanMerge(plan, Doc, objects, layers, merge, reverse);
        return plan;
    }
    // The kind is tested before the cast, so an object of another kind on the layer is skipped.
    // The pointers come in document order and are not owned: take a new list after a step that
    // removes objects.
    std::vector<TPolyEnt*> OnLayer(int32_t layer) const {
        std::vector<TPolyEnt*> out;
        for (const auto& o : Doc.Objects)
            if (o->Layer == layer && o->GetKind() == okPolygon)
                out.push_back(static_cast<TPolyEnt*>(o.get()));
        return out;
    }
};
