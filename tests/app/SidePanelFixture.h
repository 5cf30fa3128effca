#pragma once
// The main window with maps built in the test, for the side-panel tests: layers 1 to n of any
// geometry named "L1" …, points and the answers of message and input boxes.
#include "app/fMain.h"

#include "platform/uAsyncCalls.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SidePanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        Form = std::make_unique<TMainForm>();
        Form->FMapControl->setParent(nullptr); // a size of its own, independent of the window layout
        Form->FMapControl->resize(240, 180);
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        RemoveAsyncCalls(Form.get());
        Form->FMapControl->setParent(Form->pnlMap);
        Form.reset();
    }

    TMapDoc* OpenMap(const std::string& name, int32_t layers = 3) {
        auto m = std::make_unique<TMapDoc>();
        m->NewFromTemplate(nullptr);
        m->Name = name;
        for (int32_t no = 1; no <= layers; ++no) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            l->name = "L" + std::to_string(no);
            m->Template->Layers.push_back(std::move(l));
        }
        m->ActiveLayer = 1;
        TMapDoc* d = m.get();
        Form->RegisterOpenedMap(std::move(m));
        return d;
    }
    // A map for the property panel: layers 1 "Pontok" and 2 "Pontok2" (table T), 3 "Zárt" (locked,
    // table T), 4 "Egyéb" (no table), 5 "Poli" (table P); table T with SZAM (point.no), NEV
    // (required), KOD (code list K: a – Alma, b – Körte), PK (point code), TELEP (TELEPULES_ID:
    // 2 – Budapest) and RETEG_ID; the symbol s1 with code 12 "Fa".
    TMapDoc* OpenPanelMap() {
        TMapDoc* m = OpenMap("Adat", 0);
        TTemplate& t = *m->Template;
        const std::pair<const char*, const char*> layers[] = {
            {"Pontok", "T"}, {"Pontok2", "T"}, {"Zárt", "T"}, {"Egyéb", ""}, {"Poli", "P"}};
        int32_t no = 0;
        for (const auto& [name, table] : layers) {
            auto l = std::make_unique<TLayerDef>();
            l->no = ++no;
            l->name = name;
            l->table = table;
            l->locked = no == 3;
            t.Layers.push_back(std::move(l));
        }
        auto table = std::make_unique<TTableDef>();
        table->id = table->name = "T";
        auto field = [&](TTableDef& tb, const char* name) -> TFieldDef& {
            tb.Fields.push_back(std::make_unique<TFieldDef>());
            tb.Fields.back()->name = name;
            return *tb.Fields.back();
        };
        field(*table, "SZAM").bind = "point.no";
        field(*table, "NEV").required = true;
        field(*table, "KOD").codeList = "K";
        field(*table, "PK").editor = "pointcode";
        field(*table, "TELEP").codeList = "TELEPULES_ID";
        field(*table, "RETEG_ID");
        t.Tables.push_back(std::move(table));
        auto poly = std::make_unique<TTableDef>();
        poly->id = poly->name = "P";
        field(*poly, "NEV");
        t.Tables.push_back(std::move(poly));
        auto codes = std::make_unique<TCodeList>();
        codes->id = "K";
        codes->AddCode("a", "Alma");
        codes->AddCode("b", "Körte");
        t.CodeLists.push_back(std::move(codes));
        auto towns = std::make_unique<TCodeList>();
        towns->id = "TELEPULES_ID";
        towns->AddCode("2", "Budapest");
        t.CodeLists.push_back(std::move(towns));
        auto group = std::make_unique<TPointCodeGroup>();
        group->tables = "T";
        t.PointCodes.push_back(std::move(group));
        auto sym = std::make_unique<TSymbol>();
        sym->id = "s1";
        sym->code = "12";
        sym->name = "Fa";
        t.Symbols.push_back(std::move(sym));
        m->ActiveLayer = 1;
        Form->RebuildLayerList();
        return m;
    }
    static TMapPoint* AddPoint(TMapDoc* m, int32_t layer, double x, double y) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x, p->Y = y, p->Layer = layer;
        return static_cast<TMapPoint*>(m->AddObject(std::move(p)));
    }
    // Answers the next message box and keeps its text.
    void AnswerBox(std::string& text) {
        QueueModalAnswer([&text](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) text = box->text().toStdString();
            return int(mrOK);
        });
    }
    // Answers the next input box with text, keeping its prompt.
    void AnswerInput(const std::string& text, std::string* prompt = nullptr) {
        QueueModalAnswer([text, prompt](QDialog& d) {
            auto* box = dynamic_cast<QInputDialog*>(&d);
            EXPECT_NE(box, nullptr);
            if (!box) return int(mrCancel);
            if (prompt) *prompt = box->labelText().toStdString();
            box->setTextValue(QString::fromStdString(text));
            return int(mrOK);
        });
    }
    std::vector<std::string> RowTexts(QTreeWidget* list) const {
        std::vector<std::string> r;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            r.push_back(list->topLevelItem(i)->text(0).toStdString());
        return r;
    }
    std::vector<int32_t> LayerRows() const {
        std::vector<int32_t> r;
        for (int i = 0; i < Form->lvLayers->topLevelItemCount(); ++i)
            r.push_back(Form->lvLayers->topLevelItem(i)->data(0, Qt::UserRole).toInt());
        return r;
    }
    QTreeWidgetItem* LayerRow(int32_t no) const {
        for (int i = 0; i < Form->lvLayers->topLevelItemCount(); ++i)
            if (Form->lvLayers->topLevelItem(i)->data(0, Qt::UserRole).toInt() == no)
                return Form->lvLayers->topLevelItem(i);
        return nullptr;
    }
    // The property grid as key → value, and its keys in order.
    std::map<std::string, std::string> Grid() const {
        std::map<std::string, std::string> r;
        for (int i = 0; i < Form->vleAttr->rowCount(); ++i)
            r[Form->vleAttr->item(i, 0)->text().toStdString()] =
                Form->vleAttr->item(i, 1)->text().toStdString();
        return r;
    }
    std::string Info() const { return Form->lblAttrInfo->text().toStdString(); }
    // The map control's pixel of a map coordinate, and a mouse event sent to it there.
    QPoint Screen(TPt p) const {
        const auto s = Form->FViewport->MapToScreen(p);
        return {static_cast<int>(std::lround(s.X)), static_cast<int>(std::lround(s.Y))};
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(Form->FMapControl->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(Form->FMapControl, &e);
    }
    // The bundled sample map opened as the active map on a shown 800 × 600 map control (a hidden
    // widget gets a resize event with every grab); nil when it does not load.
    TMapDoc* OpenSampleMapOnScreen() { return OpenMapFileOnScreen(SamplePath("minta.velm")); }
    // The same with a copy of the named sample in the settings folder, so that a save writes
    // beside the test.
    TMapDoc* OpenSampleCopyOnScreen(const std::string& name) {
        const std::filesystem::path copy = Settings.Dir.Path / name;
        std::filesystem::copy_file(SamplePath(name), copy);
        return OpenMapFileOnScreen(copy.string());
    }
    static std::string SamplePath(const std::string& name) {
        return std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/" + name;
    }
    TMapDoc* OpenMapFileOnScreen(const std::string& path) {
        Form->FMapControl->resize(800, 600);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
        auto map = Form->LoadMapFile(path);
        if (!map) return nullptr;
        TMapDoc* doc = map.get();
        Form->RegisterOpenedMap(std::move(map));
        return doc;
    }
    // Selects exactly these objects of the active map and rebuilds the panel.
    void ShowPanelOf(const std::vector<TMapObject*>& objects) {
        Form->FActiveMap->ClearSelection();
        for (TMapObject* o : objects) o->SetSelected(true);
        Form->BuildPropertyPanel();
    }

    TestSettingsFolder Settings;
    std::unique_ptr<TMainForm> Form;
};
