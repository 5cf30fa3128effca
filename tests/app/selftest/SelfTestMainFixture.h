/*
 * Puts a main window and one small layered map under each test and turns their state into plain
 * strings that can be compared. SetUp drops leftover modal answers, builds the form and moves the
 * map into it, so the map pointer kept by the fixture is borrowed and lives no longer than the
 * form. Tests add points through that pointer, let a helper work or fail, then compare object
 * rows, undo captions or log text with what they noted before. TearDown fails a test that queued a
 * modal answer nobody used.
 */
#pragma once
// A live main window under the self-test flag, over a private settings and program folder, with
// one map of a point, a line and a polygon layer (8, 9, 10).
#include "app/fMain.h"
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestChecks.h"
#include "data/fSearch.h"
#include "edit/uEditTools.h"
#include "model/uText.h"
#include "platform/uAsyncCalls.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

inline std::unique_ptr<TMapDoc> LayeredMap(const std::string& name) {
    auto m = std::make_unique<TMapDoc>();
    m->NewFromTemplate(nullptr);
    m->Name = name;
    for (auto [no, geom] : {std::pair{8, lgPoint}, {9, lgLine}, {10, lgPolygon}}) {
        auto layer = std::make_unique<TLayerDef>();
        layer->no = no;
        layer->name = "Réteg " + std::to_string(no);
        layer->geometry = geom;
        m->Template->Layers.push_back(std::move(layer));
    }
    m->ActiveLayer = 8;
    return m;
}

// The object ids and contents of a map, to compare a state before and after.
inline std::vector<std::string> Contents(const TMapDoc& map) {
    std::vector<std::string> rows;
    for (const auto& o : map.Objects) {
        std::string row =
            std::to_string(o->Id) + ":" + std::to_string(o->GetKind()) + ":" + std::to_string(o->Layer);
        // Number and coordinates are recorded for points alone. A polygon whose rings change while
        // its id, kind and layer stay gives the same row, so tests on rings must look at them
        // directly.
        if (auto* p = dynamic_cast<const TMapPoint*>(o.get()))
            row += ":" + p->No + ":" + FormatFixedInv(p->X, 6) + ":" + FormatFixedInv(p->Y, 6);
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> Captions(const TSnapshotStack& stack) {
    std::vector<std::string> c;
    for (const auto& s : stack) c.push_back(s->Caption);
    return c;
}

class SelfTestMainTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        Form = std::make_unique<TMainForm>();
        auto m = LayeredMap("minta");
        Map = m.get();
        Form->RegisterOpenedMap(std::move(m));
        Form->FSelfTest = true;
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        // Searches are closed while their maps still exist, and calls queued for the form are
        // removed before it is destroyed; after the reset both would be left with dangling
        // pointers.
        for (auto& m : Form->FMaps) CloseSearchFor(m.get());
        RemoveAsyncCalls(Form.get());
        Form.reset();
    }
    TMapPoint* AddPoint(double x, double y, const std::string& no = "") {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->No = no;
        p->Layer = 8;
        return static_cast<TMapPoint*>(Map->AddObject(std::move(p)));
    }
    std::string LogText() const {
        std::string s;
        for (const std::string& l : Form->FSelfTestLog) s += l + "\n";
        return s;
    }
    TestSettingsFolder Settings;
    std::unique_ptr<TMainForm> Form;
    TMapDoc* Map = nullptr;
};
