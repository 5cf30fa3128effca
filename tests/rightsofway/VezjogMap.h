/*
 * Fills a map document with just enough template and objects for the rights-of-way code.
 * TVezjogMapOf writes into a document it merely refers to: its constructor makes the tables,
 * layers and symbol, and the methods then add objects that rely on them. Each adding method
 * returns the new object, so a test can set further attributes. TVezjogMap brings its own document
 * along.
 */
#pragma once
// A small rights-of-way map for the tests: parcel polygons (FOLDRESZLETEK), safety-zone pieces on
// layer 22, route sections on 108, transformer stations on 109 and the serial-number sign 1017.
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uTemplateSymbology.h"
#include "support/DocBuilder.h"

#include <initializer_list>
#include <memory>
#include <string>

struct TVezjogMapOf {
    TMapDoc& Doc;
    // Built from Doc, so it has to stay declared after it: members are initialised in the order of
    // declaration.
    TDocBuilder B{Doc};

    explicit TVezjogMapOf(TMapDoc& doc) : Doc(doc) {
        Doc.Template->exportFormat = "eing";
        TTableDef& parcels = B.Table("FOLDRESZLETEK");
        for (const char* f : {"HRSZ", "TELEPULES_ID", "FEKVES"}) TDocBuilder::Field(parcels, f);
        TTableDef& zone = B.Table("VEZETEKJOG");
        for (const char* f : {"HRSZ", "TELEPULES_ID", "FEKVES", "JOGI_TERULET"}) TDocBuilder::Field(zone, f);
        TTableDef& route = B.Table("NYOMVONAL");
        for (const char* f : {"TIPUS", "OBJ_FELS"}) TDocBuilder::Field(route, f);
        B.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        B.Layer(22, "VEZETEKJOG").geometry = lgPolygon;
        B.Layer(108, "NYOMVONAL");
        B.Layer(109);
        B.Layer(107);
        // Sign() refers to this symbol by its id "sorszam", not by its code.
        auto sign = std::make_unique<TSymbol>();
        sign->id = "sorszam";
        sign->code = "1017";
        Doc.Template->Symbols.push_back(std::move(sign));
    }

    // Settlement, location and HRSZ together tell which property a piece belongs to. The default
    // location 3719 goes with "BELTERULET" in the cadastre helpers: the report test finds the
    // property of zone 12 that way.
    static void Key(TMapObject* o, const std::string& hrsz, int32_t settlement, int32_t location) {
        o->SetAttrValue("HRSZ", hrsz);
        o->SetAttrValue("TELEPULES_ID", std::to_string(settlement));
        o->SetAttrValue("FEKVES", std::to_string(location));
    }

    // Four corners starting at (x, y), the first not repeated at the end: 0, 0, 10, 10 gives
    // (0,0), (10,0), (10,10), (0,10).
    TPolyEnt* Box(int32_t layer, const std::string& table, double x, double y, double w, double h) {
        return B.Poly(okPolygon, {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}}, layer, table);
    }
    TPolyEnt* Parcel(const std::string& hrsz, double x, double y, double w, double h, int32_t settlement = 1,
                     int32_t location = 3719) {
        TPolyEnt* p = Box(20, "FOLDRESZLETEK", x, y, w, h);
        Key(p, hrsz, settlement, location);
        return p;
    }
    // A zone piece; legal area 0 or more is stored as JOGI_TERULET.
    TPolyEnt* Zone(const std::string& hrsz, double x, double y, double w, double h, int32_t settlement = 1,
                   int32_t location = 3719, int64_t legal = -1) {
        TPolyEnt* p = Box(22, "VEZETEKJOG", x, y, w, h);
        Key(p, hrsz, settlement, location);
        if (legal >= 0) p->SetAttrValue("JOGI_TERULET", std::to_string(legal));
        return p;
    }
    TPolyEnt* Route(std::initializer_list<TPt> points, const std::string& tipus,
                    const std::string& objFels = "") {
        TPolyEnt* p = B.Poly(okPolyline, {points}, 108, "NYOMVONAL");
        p->SetAttrValue("TIPUS", tipus);
        p->SetAttrValue("OBJ_FELS", objFels);
        return p;
    }
    TPolyEnt* Trafo(double x, double y, double w, double h) { return Box(109, "", x, y, w, h); }
    TSymbolEnt* Sign(double x, double y, const std::string& number) {
        auto s = std::make_unique<TSymbolEnt>();
        s->X = x;
        s->Y = y;
        s->Sym = "sorszam";
        s->Layer = 107;
        s->SetAttrValue("SZAM", number);
        // The document takes over the object; the returned pointer is good only as long as the
        // document keeps it.
        return static_cast<TSymbolEnt*>(Doc.AddObject(std::move(s)));
    }
};

// Holds the document in a base of its own. Bases are constructed in the order they are listed, so
// Owned exists by the time TVezjogMapOf binds its reference to it; swapping the two bases would
// bind to a document not yet made.
struct TVezjogOwnedDoc {
    std::unique_ptr<TMapDoc> Owned = std::make_unique<TMapDoc>();
};

// A map of its own.
struct TVezjogMap : TVezjogOwnedDoc, TVezjogMapOf {
    TVezjogMap() : TVezjogMapOf(*Owned) {}
};
