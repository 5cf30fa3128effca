#pragma once
// The editing main window with its map control shown on its own, so that clicks at map
// coordinates reach the tools, and helpers for keys, dialogs answered through the modal road and
// the objects of the map.
#include "app/MainEditFixture.h"

#include <QCoreApplication>

#include <cmath>
#include <functional>
#include <vector>

class MainMapPickTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        Form->FMapControl->setParent(nullptr);
        Form->FMapControl->resize(400, 300);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
        Form->FTools->SnapOn = false;
    }
    void TearDown() override {
        Form->FMapControl->setParent(Form->pnlMap);
        MainEditTest::TearDown();
    }
    // Centres the view on c at zoom pixels per metre.
    void View(TPt c, double zoom = 10) {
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
    void Key(int32_t key) { Form->MapKeyDown(nullptr, key, 0); }
    template <class F> void AnswerWith(std::function<int(F&)> check) {
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<F*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
    }
    template <class T> std::vector<T*> All() const {
        std::vector<T*> r;
        for (const auto& o : Map->Objects)
            if (auto* t = dynamic_cast<T*>(o.get())) r.push_back(t);
        return r;
    }
    TPolyEnt* AddPoly(int32_t kind, const TPtArray& pts, int32_t layer) {
        auto poly = std::make_unique<TPolyEnt>(kind);
        poly->Layer = layer;
        TIdArray ring;
        for (TPt p : pts) ring.push_back(AddPoint(p.X, p.Y)->Id);
        poly->Rings.push_back(ring);
        return static_cast<TPolyEnt*>(Map->AddObject(std::move(poly)));
    }
    std::vector<TPolyEnt*> NewPolys(size_t before) const {
        std::vector<TPolyEnt*> all = All<TPolyEnt>();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end()};
    }
};
