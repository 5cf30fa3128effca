/*
 * Sets up a map with tables, automatic field rules and layers, and hands out rectangles, address
 * points and hand-made division pieces to test on. Rect and Address put real objects in Doc,
 * whereas Piece just fills in a plan entry that points back to its source by id. ParcelSplitAt
 * joins the two: it adds the parcel first, then writes two pieces of it into Plan.
 */
#pragma once
// A small cadastral map for the division plan tests: parcels (layer 20), subparcels (21),
// quality classes (23), buildings (24) and address points (30), with the fields and reference
// rules the plan steps look at, and pieces built from rectangles.
#include "parcel/uAreaDivide.h"
#include "support/DocBuilder.h"

#include <initializer_list>
#include <string>
#include <utility>

struct TDivPlanDoc {
    TMapDoc Doc;
    TDocBuilder B{Doc};

    static void Fields(TTableDef& t, std::initializer_list<const char*> names) {
        for (const char* n : names) TDocBuilder::Field(t, n);
    }

    TDivPlanDoc() {
        Fields(B.Table("FOLDRESZLETEK"), {"GEOBJ_ID", "HRSZ", "JOGI_TERULET"});
        TTableDef& sub = B.Table("ALRESZLETEK");
        Fields(sub, {"GEOBJ_ID", "HRSZ", "ALATORES", "FELIRAT", "JOGI_TERULET", "FR_REF"});
        // The reference is taken from the GEOBJ_ID of the parent parcel, so a test that checks it
        // has to give the parcel that attribute.
        TDocBuilder::AutoRule(sub, "FR_REF", "{parent:FOLDRESZLETEK:GEOBJ_ID}", awRef);
        Fields(B.Table("TERMOFOLD_MINOSEGI_OSZTALYOK"), {"GEOBJ_ID", "HRSZ", "JOGI_TERULET"});
        TTableDef& building = B.Table("EPULETEK");
        Fields(building, {"GEOBJ_ID", "HRSZ", "ALATORES", "FELIRAT", "FR_REF", "SORSZ"});
        TDocBuilder::AutoRule(building, "FR_REF", "{parent:FOLDRESZLETEK:GEOBJ_ID}", awRef);
        TDocBuilder::AutoRule(building, "SORSZ", "{seq:FOLDRESZLETEK}", awCreate);
        TTableDef& address = B.Table("CIMEK");
        Fields(address, {"GEOBJ_ID", "HRSZ", "FR_REF", "SORSZ"});
        TDocBuilder::AutoRule(address, "FR_REF", "{parent:FOLDRESZLETEK:GEOBJ_ID}", awRef);
        TDocBuilder::AutoRule(address, "SORSZ", "{seq:FOLDRESZLETEK}", awCreate);
        B.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        B.Layer(21, "ALRESZLETEK").geometry = lgPolygon;
        B.Layer(23, "TERMOFOLD_MINOSEGI_OSZTALYOK").geometry = lgPolygon;
        B.Layer(24, "EPULETEK");
        B.Layer(30, "CIMEK").geometry = lgPoint;
        B.Layer(1, "").geometry = lgPoint;
    }

    TPolyEnt* Rect(double x0, double y0, double x1, double y1, int32_t layer,
                   std::initializer_list<std::pair<const char*, const char*>> attrs = {}) {
        // For x0 < x1 and y0 < y1 the corners run counterclockwise, opposite to the outline that
        // Piece makes.
        TPolyEnt* p = B.Poly(okPolygon, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, layer);
        for (const auto& [n, v] : attrs) p->SetAttrValue(n, v);
        return p;
    }

    TMapPoint* Address(double x, double y, std::initializer_list<std::pair<const char*, const char*>> attrs) {
        TMapPoint* p = B.Point(x, y, 30);
        for (const auto& [n, v] : attrs) p->SetAttrValue(n, v);
        return p;
    }

    // A clockwise rectangular piece of part `part` cut from `source`.
    static TDivPiece Piece(double x0, double y0, double x1, double y1, const TMapObject* source,
                           int32_t part) {
        TDivPiece p;
        // A piece without a source is allowed and gets id 0 and layer 0.
        p.SourceId = source ? source->Id : 0;
        p.Layer = source ? source->Layer : 0;
        p.Part = part;
        p.Outer = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        // Computed from the sides, not from the ring, so corners swapped on one axis would make
        // the area negative.
        p.Area = (x1 - x0) * (y1 - y0);
        return p;
    }

    // Parcel 123 of 20 × 10 m, to be split at the easting x into a western and an eastern piece.
    TPolyEnt* Parcel = nullptr;
    TDivPlan Plan;

    void ParcelSplitAt(double x) {
        Parcel = Rect(0, 0, 20, 10, 20, {{"HRSZ", "123"}, {"GEOBJ_ID", "P1"}, {"JOGI_TERULET", "200"}});
        // With x = 8 the pieces measure 80 and 120, together the legal area of 200. x has to lie
        // between 0 and 20, or one piece has no positive area. Assigning replaces earlier pieces,
        // but a second call adds another parcel to the map.
        Plan.Pieces = {Piece(0, 0, x, 10, Parcel, 0), Piece(x, 0, 20, 10, Parcel, 1)};
    }

    std::string Field(const TMapObject* obj, const char* name) const { return Doc.GetFieldValue(obj, name); }
};
