#pragma once
// The main window with maps built in the test, for the side-panel tests: layers 1 to n of any
// geometry named "L1" …, points and the answers of message and input boxes.
#include "app/fMain.h"

#include "app/uDialogs.h"
#include "platform/uAsyncCalls.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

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
    // Selects exactly these objects of the active map and rebuilds the panel.
    void ShowPanelOf(const std::vector<TMapObject*>& objects) {
        Form->FActiveMap->ClearSelection();
        for (TMapObject* o : objects) o->SetSelected(true);
        Form->BuildPropertyPanel();
    }

    TestSettingsFolder Settings;
    std::unique_ptr<TMainForm> Form;
};
