#pragma once
// The cadastral test map of the area statement: TCadastreMap with legal areas, the settlement
// code list (1590 Tatabánya in district 7, 1039 Aba in district 123 of the gold-crown fixtures),
// the FEKVES code list and the two right-area tables on their layers.
#include "support/CadastreMap.h"

inline constexpr int32_t LayerServitudes = 30;
inline constexpr int32_t LayerRightAreas = 31;

struct TAreaStatementMap : TCadastreMap {
    explicit TAreaStatementMap(TMapDoc& doc) : TCadastreMap(doc) {
        for (const char* t : {"FOLDRESZLETEK", "ALRESZLETEK", "TERMOFOLD_MINOSEGI_OSZTALYOK"})
            TDocBuilder::Field(*Doc.Template->TableByName(t), "JOGI_TERULET");
        TDocBuilder::Field(*Doc.Template->TableByName("FOLDRESZLETEK"), "TELEPULES_ID").codeList =
            "TELEPULES_ID";
        Table("SZOLGALMI_JOG_TERULET", "Szolgalmi jogok", {"GEOBJ_ID", "FELIRAT", "JOGI_TERULET"});
        Table("INGATLAN_RESZERE_BEJEGYZETT_JOG", "Jogok", {"GEOBJ_ID", "FELIRAT", "JOGI_TERULET"});
        Layer(LayerServitudes, "Szolgalmi jog", "SZOLGALMI_JOG_TERULET");
        Layer(LayerRightAreas, "Ingatlan javára bejegyzett jog", "INGATLAN_RESZERE_BEJEGYZETT_JOG");
        CodeList("TELEPULES_ID", {{"1590", "Tatabánya"}, {"1039", "Aba"}});
        CodeList("FEKVES", {{"3719", "belterület"}, {"3720", "külterület"}});
    }
    // A parcel of a settlement, with an optional legal area.
    TPolyEnt* Parcel(const std::string& hrsz, TRect r, const std::string& settlement = "1039",
                     const std::string& fekves = "3719") {
        TPolyEnt* p = TCadastreMap::Parcel(hrsz, "G" + hrsz, r, {}, fekves);
        p->SetAttrValue("TELEPULES_ID", settlement);
        return p;
    }
    TPolyEnt* Building(TRect r) { return Polygon(LayerBuildings, "EPULETEK", r); }
    TPolyEnt* Servitude(const std::string& roman, TRect r) {
        TPolyEnt* p = Polygon(LayerServitudes, "SZOLGALMI_JOG_TERULET", r);
        p->SetAttrValue("FELIRAT", roman);
        return p;
    }
    TPolyEnt* RightArea(const std::string& roman, TRect r) {
        TPolyEnt* p = Polygon(LayerRightAreas, "INGATLAN_RESZERE_BEJEGYZETT_JOG", r);
        p->SetAttrValue("FELIRAT", roman);
        return p;
    }
};
