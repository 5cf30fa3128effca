#pragma once
// A map built in the test, a view of 200 x 200 pixels at one pixel per map unit centred on the
// origin, the tools and the recording host.
#include "edit/RecordingHost.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uViewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

class EditFixture : public ::testing::Test {
protected:
    TViewport View;
    TMapDoc Doc;
    TEditTools Tools{&View};
    TRecordingHost Host{Tools};

    EditFixture() {
        View.ClientWidth = 200;
        View.ClientHeight = 200;
        View.Zoom = 1;
        View.Center = {0, 0};
        Tools.ActiveMap = &Doc;
    }

    // An empty map again. Clear keeps the change counter, which the snap scratch watches.
    void Reset() {
        Doc.Clear();
        Doc.ClearUndoRedo();
        Doc.SetModified(true);
    }
    static TLayerDef& AddLayer(TMapDoc& doc, int32_t no) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        doc.Template->Layers.push_back(std::move(l));
        return *doc.Template->Layers.back();
    }
    static TMapPoint* AddPoint(TMapDoc& doc, TPt p, int32_t layer = 0) {
        auto o = std::make_unique<TMapPoint>();
        o->X = p.X;
        o->Y = p.Y;
        o->Layer = layer;
        return static_cast<TMapPoint*>(doc.AddObject(std::move(o)));
    }
    // Every corner becomes a new point of the layer.
    static TPolyEnt* AddPoly(TMapDoc& doc, TObjKind kind, std::initializer_list<TPt> corners,
                             int32_t layer = 0) {
        auto e = std::make_unique<TPolyEnt>(kind);
        TIdArray ids;
        for (TPt c : corners) ids.push_back(AddPoint(doc, c, layer)->Id);
        e->Rings.push_back(ids);
        e->Layer = layer;
        return static_cast<TPolyEnt*>(doc.AddObject(std::move(e)));
    }
    static TPolyEnt* AddLine(TMapDoc& doc, TPt a, TPt b, int32_t layer = 0) {
        return AddPoly(doc, okPolyline, {a, b}, layer);
    }
    static TPolyEnt* AddSquare(TMapDoc& doc, TPt lo, double side, int32_t layer = 0) {
        return AddPoly(doc, okPolygon,
                       {lo, {lo.X + side, lo.Y}, {lo.X + side, lo.Y + side}, {lo.X, lo.Y + side}}, layer);
    }

    // A point's place by its id; NaN when it is gone.
    TPt At(int32_t id) const {
        const TMapPoint* p = Doc.FindPointById(id);
        return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
    }
    std::string LastPrompt() const {
        const auto p = Host.Prompts();
        return p.empty() ? std::string() : p.back();
    }

    // The pixel nearest to a map point.
    int32_t Sx(TPt p) const { return static_cast<int32_t>(std::lround(View.MapToScreen(p).X)); }
    int32_t Sy(TPt p) const { return static_cast<int32_t>(std::lround(View.MapToScreen(p).Y)); }
    void SnapAt(TPt p) { Tools.UpdateSnap(Sx(p), Sy(p)); }
    void ClickAt(TPt p) {
        Tools.MouseDown(0, 0, Sx(p), Sy(p));
        Tools.MouseUp(0, 0, Sx(p), Sy(p));
    }
    void MouseAt(TPt p) {
        Tools.MouseX = Sx(p);
        Tools.MouseY = Sy(p);
    }
};

// The same drawing near the origin and at two places of the national grid, where the stored
// coordinates are rounded to about 1e-10 m.
inline constexpr TPt MapPlacements[] = {{0, 0}, {650000, 250000}, {612345.67, 234567.89}};

inline void ExpectPt(TPt actual, TPt expected, double tol = 1e-9) {
    EXPECT_NEAR(actual.X, expected.X, tol);
    EXPECT_NEAR(actual.Y, expected.Y, tol);
}
