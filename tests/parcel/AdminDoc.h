/*
 * Builds a complete map in its constructor, then lets a test place parcels on it and read fields
 * back. The constructor defines the tables before the layers that name them and adds the change
 * area last. Parcel and LegalParcel differ in shape and legal area, but both go through WithData,
 * which gives them the same starting attributes. The helpers work on the one map behind Doc, so a
 * test sees there what an executed plan changed.
 */
#pragma once
// A small E-ING map for the administrative boundary change: the parcel, subparcel, quality-class
// and building tables on their layers, settlement and location code lists, and a change area
// (layer 90) covering everything near the origin. The document is Owned until a test hands it on.
#include "model/uTemplate.h"
#include "support/DocBuilder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TAdminDoc {
    // Members are initialised in declaration order: Doc binds to the map in Owned and the builder
    // to Doc, so Owned has to stay first. After a test moves Owned out, Doc remains usable for as
    // long as the new owner keeps the map alive.
    std::unique_ptr<TMapDoc> Owned = std::make_unique<TMapDoc>();
    TMapDoc& Doc = *Owned;
    TDocBuilder B{Doc};

    TAdminDoc() {
        TTableDef& parcel = B.Table("FOLDRESZLETEK");
        for (const char* f :
             {"GEOBJ_ID", "HRSZ", "TELEPULES_ID", "FEKVES", "OBJ_FELS", "MUVEL_AG", "JOGI_TERULET"})
            TDocBuilder::Field(parcel, f);
        TTableDef& sub = B.Table("ALRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "ALATORES", "MUVEL_AG", "JOGI_TERULET"})
            TDocBuilder::Field(sub, f);
        TTableDef& cls = B.Table("TERMOFOLD_MINOSEGI_OSZTALYOK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "MUVEL_AG", "MIN_OSZT", "JOGI_TERULET"})
            TDocBuilder::Field(cls, f);
        for (const char* f : {"GEOBJ_ID", "HRSZ"}) TDocBuilder::Field(B.Table("EPULETEK"), f);
        B.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        B.Layer(21, "ALRESZLETEK").geometry = lgPolygon;
        B.Layer(23, "TERMOFOLD_MINOSEGI_OSZTALYOK").geometry = lgPolygon;
        B.Layer(24, "EPULETEK").geometry = lgPolygon;
        B.Layer(90, "").geometry = lgPolygon;
        B.Layer(1, "").geometry = lgPoint;
        Codes("TELEPULES_ID", {"100", "200"});
        Codes("FEKVES", {"3719", "3720"});
        Codes("OBJ_FELS_FOLDRESZLETEK", {"BC01", "BC02"});
        // The plan finds its change area through this entry: the square added next carries the
        // same V1, and with an empty entry BuildAdminPlan refuses the map.
        Doc.Meta.SetValue("gmlGeobjIds", "V1");
        B.Square(-1, -1, 102, 90)->SetAttrValue("GEOBJ_ID", "V1");
    }
    // Each code gets a display name derived from it, so 100 reads as "név 100".
    void Codes(const char* id, std::initializer_list<const char*> codes) {
        auto list = std::make_unique<TCodeList>();
        list->id = id;
        for (const char* c : codes) list->AddCode(c, std::string("név ") + c);
        Doc.Template->CodeLists.push_back(std::move(list));
    }
    TPolyEnt* Parcel(double x0, const char* hrsz, const char* fekves = "3719", const char* use = "1000") {
        return WithData(B.Square(x0, 0, 10, 20), hrsz, fekves, use);
    }
    // Parcel 12 of 998 m² against a legal area of 1000.
    TPolyEnt* LegalParcel() {
        // 49.9 × 20 gives 998, which leaves a difference of 2 to the legal area.
        TPolyEnt* p =
            WithData(B.Poly(okPolygon, {{{0, 0}, {49.9, 0}, {49.9, 20}, {0, 20}}}, 20), "12", "3719", "1000");
        p->SetAttrValue("JOGI_TERULET", "1000");
        return p;
    }
    // Settlement 100 and type BC01 are fixed whatever fekves says. The id comes from the number,
    // so 12 gives P12 and two parcels with one number would share an id.
    TPolyEnt* WithData(TPolyEnt* p, const char* hrsz, const char* fekves, const char* use) {
        for (const auto& [n, v] :
             std::vector<std::pair<const char*, std::string>>{{"HRSZ", hrsz},
                                                              {"GEOBJ_ID", std::string("P") + hrsz},
                                                              {"TELEPULES_ID", "100"},
                                                              {"FEKVES", fekves},
                                                              {"OBJ_FELS", "BC01"},
                                                              {"MUVEL_AG", use}})
            p->SetAttrValue(n, v);
        return p;
    }
    std::string Field(const TMapObject* o, const char* n) const { return Doc.GetFieldValue(o, n); }
    int Count(int32_t layer) const {
        int n = 0;
        for (const auto& o : Doc.Objects) n += o->Layer == layer;
        return n;
    }
};
