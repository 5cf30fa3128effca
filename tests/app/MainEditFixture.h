/*
 * Gives each test a fresh form and a document built in SetUp, handed to the form while Map keeps a
 * plain pointer for the helpers. The Add helpers put objects straight into that document, whereas
 * Trigger goes through the form's action. Dialog answers must be queued before the action that
 * opens the dialog, and one left unused fails the test in TearDown.
 */
#pragma once
// A main window with one map of four layers (7 any, 8 points, 9 lines, 10 polygons), message
// boxes answered through the modal road, and helpers that add objects and trigger actions.
#include "app/fMain.h"

#include "app/MainActions.h"
#include "app/QueuedAnswers.h"
#include "platform/uAsyncCalls.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <memory>
#include <string>

class MainEditTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        Form = std::make_unique<TMainForm>();
        auto m = std::make_unique<TMapDoc>();
        m->NewFromTemplate(nullptr);
        m->Name = "szerk";
        for (auto [no, geom] : {std::pair{7, lgAny}, {8, lgPoint}, {9, lgLine}, {10, lgPolygon}}) {
            auto layer = std::make_unique<TLayerDef>();
            layer->no = no;
            layer->name = "Réteg " + std::to_string(no);
            layer->geometry = geom;
            m->Template->Layers.push_back(std::move(layer));
        }
        m->ActiveLayer = 9;
        // Taken before the move below gives m away.
        Map = m.get();
        Form->RegisterOpenedMap(std::move(m));
        Form->SetActiveMap(Map);
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        // Must precede the reset, after which Form.get() is null.
        RemoveAsyncCalls(Form.get());
        Form.reset();
    }
    // A missing or disabled action fails the test, but the ASSERT leaves only TriggerAction, so
    // the test body runs on.
    void Trigger(const char* action) { TriggerAction(*Form, action); }
    // Answers the next message box with result and keeps its text.
    void AnswerBox(std::string& text, int result = mrOK) {
        // text is held by reference and must outlive the queued answer; result is copied.
        QueueModalAnswer([&text, result](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) text = box->text().toStdString();
            return result;
        });
    }
    std::string Status() const { return Form->StatusPanelText(3); }
    TMapPoint* AddPoint(double x, double y, int32_t layer = 8) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->Layer = layer;
        return static_cast<TMapPoint*>(Map->AddObject(std::move(p)));
    }
    TPolyEnt* AddLine(TPt a, TPt b) {
        auto line = std::make_unique<TPolyEnt>(okPolyline);
        line->Layer = 9;
        // The points come first because the ring stores their Ids: one AddLine adds two points on
        // layer 8, a before b, then the line on 9.
        line->Rings.push_back({AddPoint(a.X, a.Y)->Id, AddPoint(b.X, b.Y)->Id});
        return static_cast<TPolyEnt*>(Map->AddObject(std::move(line)));
    }
    TTextEnt* AddText(const std::string& text) {
        auto t = std::make_unique<TTextEnt>();
        t->Text = text;
        t->Layer = 7;
        return static_cast<TTextEnt*>(Map->AddObject(std::move(t)));
    }

    // Declared before Form, so it is constructed earlier and destroyed later.
    TestSettingsFolder Settings;
    std::unique_ptr<TMainForm> Form;
    TMapDoc* Map = nullptr;
};
