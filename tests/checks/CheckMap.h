/*
 * Gives the check tests a fresh document, helpers that put rules, tables, layers and geometry into
 * it, and the list of findings of the latest run. A test fills the document first, then calls Run
 * and reads Issues or Messages. B works on the same Doc, so its objects and those of the helpers
 * end up in one map.
 */
#pragma once
// Small maps for the check tests: layers and tables made in the test, objects by coordinates,
// rules by key, and the findings' messages.
#include "checks/uCheckEngine.h"
#include "checks/uEingValidate.h"
#include "support/DocBuilder.h"

#include <memory>
#include <string>
#include <vector>

struct TCheckMap {
    TMapDoc Doc;
    TDocBuilder B{Doc};
    TCheckIssueList Issues;

    TCheckMap() {
        Doc.NewFromTemplate(nullptr);
        CheckKindHandlers[ckEingData] = RunEingDataRule;
    }

    TCheckRule& Rule(const std::string& check, const std::string& layers = "*") {
        auto r = std::make_unique<TCheckRule>();
        r->check = check;
        r->name = "Szabály " + check;
        // Counts the rules already there, so the first rule gets 1 and the third gets 3; after
        // CheckRules is cleared the numbers start at 1 again.
        r->no = int32_t(Doc.Template->CheckRules.size()) + 1;
        r->layers = layers;
        Doc.Template->CheckRules.push_back(std::move(r));
        // The rule is held by a unique_ptr, so this reference stays good when later calls make the
        // vector grow.
        return *Doc.Template->CheckRules.back();
    }

    TTableDef& Table(const std::string& id, const std::vector<std::string>& fields) {
        TTableDef& t = B.Table(id);
        for (const auto& f : fields) TDocBuilder::Field(t, f);
        return t;
    }

    TLayerDef& Layer(int32_t no, const std::string& name, const std::string& table = {}) {
        TLayerDef& l = B.Layer(no, table);
        l.name = name;
        return l;
    }

    TMapPoint* Point(double x, double y, int32_t layer, const std::string& no = {}) {
        TMapPoint* p = B.Point(x, y, layer);
        p->No = no;
        return p;
    }

    // A line or polygon through existing points.
    TPolyEnt* PolyOf(TObjKind kind, std::vector<TIdArray> rings, int32_t layer) {
        auto e = std::make_unique<TPolyEnt>(kind);
        e->Rings = std::move(rings);
        e->Layer = layer;
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }

    void Run(int32_t scope = csWholeMap) {
        Issues.clear();
        RunMapChecks(Doc, Issues, scope);
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> m;
        for (const auto& i : Issues) m.push_back(i->Message);
        return m;
    }
};
