/*
 * The constructor extends the inherited Work template with a code list, a field that uses it, and
 * a further table with its point layer. Building and Eoi then add one-ring polygons with their
 * attributes to that map.
 */
#pragma once
// A working E-ING map for EÖI from buildings: parcels, buildings and EÖI objects sharing vertex
// points, on a template whose EÖI kinds are a code list.
#include "support/DatPlanMaps.h"

#include "model/uPointCodes.h"

struct TEoiBuildingMap : TDatPlanMaps {
    static constexpr int32_t WPointEoi = 18;
    TEoiBuildingMap() {
        TTemplate& w = *Work.Template;
        for (const auto& t : w.Tables)
            if (t->id == "EGYEB_ONALLO_INGATLANOK_FELULETSZERU") {
                // The field finds its codes by name: this text must equal the id of the list added
                // below. Without a table of that id, no field is added and nothing reports it.
                auto f = std::make_unique<TFieldDef>();
                f->name = "OBJ_FELS";
                f->codeList = "EOI_FELS";
                t->Fields.push_back(std::move(f));
            }
        Table(w, "EGYEB_ONALLO_INGATLANOK_PONTSZERU", {"HRSZ", "ALATORES"});
        Layer(w, WPointEoi, "EGYEB_ONALLO_INGATLANOK_PONTSZERU", lgPoint);
        // The default has to be one of the codes listed below, EC01 or EC02.
        for (const auto& l : w.Layers)
            if (l->no == WEoi) l->defaultObjFels = "EC02";
        auto list = std::make_unique<TCodeList>();
        list->id = "EOI_FELS";
        list->Items = {{"EC01", "lakás"}, {"EC02", "üzlet"}};
        w.CodeLists.push_back(std::move(list));
    }
    // The constructor does not call this, so a test that needs the change type calls it, once: a
    // second call would append a duplicate id.
    void DefineEoiChangeType() {
        auto c = std::make_unique<TChangeTypeDef>();
        c->id = "epitmeny-eoi";
        c->name = "építmény, EÖI változása";
        Work.Template->ChangeTypes.push_back(std::move(c));
    }
    TPolyEnt* Building(TPtArray ring, const std::string& sorszam, const std::string& legal = {}) {
        // JOGI_TERULET is passed even when legal is left empty.
        return Poly(Work, WBuildings, {std::move(ring)}, {{"SORSZAM", sorszam}, {"JOGI_TERULET", legal}});
    }
    TPolyEnt* Eoi(TPtArray ring, const std::string& letter) {
        return Poly(Work, WEoi, {std::move(ring)}, {{"ALATORES", letter}});
    }
};
