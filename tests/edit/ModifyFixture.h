/*
 * Builds arcs and circles in the fixture's map and reads the map back in forms that are easy to
 * compare. Tests add objects, run a modification, then check lengths, coordinates or the number of
 * points, or compare two fingerprints to see that an undo restored everything.
 */
#pragma once
// The edit fixture with arcs and circles, ring lengths and the checks the modification tests share.
#include "edit/EditFixture.h"
#include "edit/uModify.h"
#include "model/uText.h"

#include <string>

class ModifyFixture : public EditFixture {
protected:
    // The end points are added to the map first, because the arc stores only their ids; PointCount
    // therefore grows by two, and by one for a circle.
    TArcEnt* AddArc(TPt a, TPt b, double bulge, int32_t layer = 0) {
        auto e = std::make_unique<TArcEnt>(okArc);
        e->Pts = {AddPoint(Doc, a, layer)->Id, AddPoint(Doc, b, layer)->Id};
        e->Bulge = bulge;
        e->Layer = layer;
        return static_cast<TArcEnt*>(Doc.AddObject(std::move(e)));
    }
    TArcEnt* AddCircle(TPt centre, double r, int32_t layer = 0) {
        auto e = std::make_unique<TArcEnt>(okCircle);
        e->Pts = {AddPoint(Doc, centre, layer)->Id};
        e->Radius = r;
        e->Layer = layer;
        return static_cast<TArcEnt*>(Doc.AddObject(std::move(e)));
    }
    // A failure is only recorded here, so the test goes on with a default geometry.
    TArcGeom Geom(const TArcEnt* a) const {
        TArcGeom g;
        EXPECT_TRUE(GetArcGeom(Doc, a, g));
        return g;
    }
    double Length(const TPolyEnt* p) const { return PolylineLength(Doc.RingCoords(p, 0), p->IsPolygon()); }
    // Null when the id is gone or belongs to another kind of object.
    TPolyEnt* Poly(int32_t id) const { return dynamic_cast<TPolyEnt*>(Doc.FindById(id)); }
    TArcEnt* Arc(int32_t id) const { return dynamic_cast<TArcEnt*>(Doc.FindById(id)); }
    // The polylines, polygons or arcs of the map, in document order.
    std::vector<TMapObject*> OfKind(TObjKind kind) const {
        std::vector<TMapObject*> out;
        for (const auto& o : Doc.Objects)
            if (o->GetKind() == kind) out.push_back(o.get());
        return out;
    }
    int32_t PointCount() const { return static_cast<int32_t>(OfKind(okPoint).size()); }
    TPtArray Coords(const TPolyEnt* p) const { return Doc.RingCoords(p, 0); }
    // Every object's kind, id, place, rings or arc data: equal after an undo restored the map.
    std::string Fingerprint() const {
        // The order of objects counts as well. Numbers are cut to six decimals, so smaller
        // differences do not show.
        std::string s;
        for (const auto& o : Doc.Objects) {
            s += std::to_string(o->GetKind()) + ":" + std::to_string(o->Id) + ":" + std::to_string(o->Layer);
            if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()))
                s += "@" + FormatFixedInv(p->X, 6) + "," + FormatFixedInv(p->Y, 6);
            if (const auto* l = dynamic_cast<const TPolyEnt*>(o.get()))
                for (const TIdArray& ring : l->Rings)
                    for (int32_t id : ring) s += " " + std::to_string(id);
            if (const auto* a = dynamic_cast<const TArcEnt*>(o.get())) {
                for (int32_t id : a->Pts) s += " " + std::to_string(id);
                s += " " + FormatFixedInv(a->Bulge, 6) + " " + FormatFixedInv(a->Radius, 6);
            }
            s += o->GetAttrValue("GEOBJ_ID") + "\n";
        }
        return s;
    }
};

// Corners are compared by position, so the same ring started at another corner fails. A wrong size
// ends only this function, not the calling test.
inline void ExpectCoords(const TPtArray& actual, std::initializer_list<TPt> expected, double tol = 1e-9) {
    ASSERT_EQ(actual.size(), expected.size());
    size_t i = 0;
    for (TPt e : expected) {
        SCOPED_TRACE(i);
        ExpectPt(actual[i++], e, tol);
    }
}
