#pragma once
// A main window for the construction commands: the map control shown on its own so clicks reach
// the tools, helpers for clicks, typed dialog answers and finding objects.
#include "app/MainEditFixture.h"

#include "construct/fDistLabel.h"
#include "edit/fOrthoDim.h"
#include "model/uViewport.h"

#include <QCoreApplication>
#include <QTableWidget>

#include <cmath>
#include <functional>
#include <vector>

class MainConstructTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        DistLabelDefaults() = TDistLabelDefaults();
        LastDimsEnabled = false;                      // the dimension switch is remembered for the run
        Map->Template->LayerByNo(9)->vertexLayer = 8; // new points made from the line layer go there
        Form->FMapControl->setParent(nullptr);
        Form->FMapControl->resize(240, 180);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        Form->FMapControl->setParent(Form->pnlMap);
        MainEditTest::TearDown();
    }
    // Centres the view on c at zoom pixels per metre.
    void View(TPt c, double zoom = 1) {
        Form->FViewport->Center = c;
        Form->FViewport->Zoom = zoom;
    }
    void ClickAt(TPt p) {
        const TScreenPt s = Form->FViewport->MapToScreen(p);
        const int x = int(std::lround(s.X)), y = int(std::lround(s.Y));
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    template <class F> void AnswerWith(std::function<int(F&)> check) {
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<F*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
    }
    static void SetCell(QTableWidget* g, int row, int col, const char* text) {
        g->setItem(row, col, new QTableWidgetItem(QString::fromUtf8(text)));
    }
    template <class T> std::vector<T*> All() const {
        std::vector<T*> r;
        for (const auto& o : Map->Objects)
            if (auto* t = dynamic_cast<T*>(o.get())) r.push_back(t);
        return r;
    }
    TMapPoint* PointAt(TPt p) const {
        for (TMapPoint* pt : All<TMapPoint>())
            if (std::hypot(pt->X - p.X, pt->Y - p.Y) < 1e-6) return pt;
        return nullptr;
    }
};
