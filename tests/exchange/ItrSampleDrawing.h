#pragma once
// The factory sample "itr_meresi_vazlat.ibn": a synthetic survey sketch at 1:500 of a street of
// 24 parcels, written with the test-side ITR writer. scripts/factory/make_itr_sample.sh writes it
// into resources/tests/adatok; a test keeps the shipped file equal to these bytes.
//
// What the tests and the self-test take from it: scale 1:500; layer 10 "Földrészlet határ"
// shown, layer 2010 (the object records) hidden; the connection sign JKDATB04 of the DAT
// template; 275 numbered points (and 6 without a number); 8 flag labels (and one leader without
// an offset, which is none); 104 symbols.
#include "support/ItrWriter.h"

#include <string>

namespace itrsample {

constexpr int32_t Parcels = 24;

inline TItrWriter MeresiVazlat() {
    TItrWriter w;
    w.Scale = 0.5f;
    w.Layers = {{1, 10, "Földrészlet határ", true, 1, 1, 1}, {2, 20, "Épület", true, 1, 2, 1},
                {3, 30, "Részletpontok", true, 1, 1, 2},     {4, 40, "Feliratok", true, 1, 1, 1},
                {5, 50, "Jelkulcsok", true, 1, 1, 1},        {6, 2010, "Objektum rekordok", false, 2, 3, 2}};
    w.LabelTypes = {{1, "Helyrajzi szám", "Arial CE", false, 2.0}, {2, "Pontszám", "Arial", true, 1.5}};
    w.SymbolTypes = {{1, "Kapcsolójel", "DAT jelkulcs JKDATB04", "F2_DAT1-M2.FNT", 4, 2.0},
                     {2, "Telikör 1.0", "", "F2_DAT1-M2.FNT", 7, 1.0},
                     {3, "Kereszt 1.5", "", "F2_DAT1-M2.FNT", 9, 1.5},
                     {4, "Kerítés", "", "F2_DAT1-M2.FNT", 11, 1.2}};
    TItrLineType solid;
    solid.Id = 1;
    solid.Number = 1;
    solid.Name = "folytonos";
    solid.Width = 0.25;
    TItrLineType dashed;
    dashed.Id = 2;
    dashed.Number = 2;
    dashed.Name = "szaggatott";
    dashed.Width = 0.18;
    dashed.Pattern = {2.0, 1.0};
    w.LineTypes = {solid, dashed};

    // Parcels 20 m wide and 35 m deep on both sides of a 10 m street running east.
    const double x0 = 640000, y0 = 250000, width = 20, depth = 35, street = 10;
    const auto mm = [](double v) { return static_cast<int64_t>(std::llround(v * 1000)); };
    const auto point = [&](double x, double y, const std::string& no, int32_t code) {
        TItrPoint p;
        p.X = x;
        p.Y = y;
        p.No = no;
        p.Code = code;
        p.LayerId = 3;
        w.Points.push_back(p);
    };
    const auto line = [&](double xa, double ya, double xb, double yb, int32_t layer, int32_t lineType) {
        w.Lines.push_back({mm(xa), mm(ya), mm(xb), mm(yb), layer, lineType, 0});
    };
    const auto symbol = [&](double x, double y, int32_t type, int32_t angle) {
        w.Symbols.push_back({mm(x), mm(y), 5, type, 0, angle});
    };
    const auto label = [&](double x, double y, int32_t layer, int32_t type, const std::string& text) {
        TItrLabel t;
        t.X = mm(x);
        t.Y = mm(y);
        t.LayerId = layer;
        t.TextTypeId = type;
        t.Align = 12;
        t.Text = text;
        w.Labels.push_back(t);
        return &w.Labels.back();
    };

    // Corner points: the back line north, the two street lines, the back line south (4 × 13 = 52).
    const int32_t cols = Parcels / 2 + 1;
    const double rowsY[4] = {y0 + street / 2 + depth, y0 + street / 2, y0 - street / 2,
                             y0 - street / 2 - depth};
    int32_t no = 1;
    for (double y : rowsY)
        for (int32_t c = 0; c < cols; ++c) point(x0 + c * width, y, std::to_string(no++), 3115);
    // Boundaries: back and street lines, and the side lines of both rows.
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c + 1 < cols; ++c)
            line(x0 + c * width, rowsY[r], x0 + (c + 1) * width, rowsY[r], 1, 1);
    for (int32_t c = 0; c < cols; ++c) {
        line(x0 + c * width, rowsY[0], x0 + c * width, rowsY[1], 1, 1);
        line(x0 + c * width, rowsY[2], x0 + c * width, rowsY[3], 1, 1);
    }

    // A house in every parcel (4 × 24 = 96 points), 5 m behind the street line.
    no = 101;
    for (int32_t k = 0; k < Parcels; ++k) {
        const bool north = k < Parcels / 2;
        const double left = x0 + (k % (Parcels / 2)) * width + 4;
        const double front = north ? rowsY[1] + 5 : rowsY[2] - 5;
        const double back = north ? front + 12 : front - 12;
        const double xs[4] = {left, left + 10, left + 10, left};
        const double ys[4] = {front, front, back, back};
        for (int32_t i = 0; i < 4; ++i) point(xs[i], ys[i], std::to_string(no++), 3276);
        for (int32_t i = 0; i < 4; ++i) line(xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4], 2, 1);
    }

    // Fence and gate posts along the street lines (5 × 24 = 120) and kerb points (7).
    no = 501;
    for (int32_t k = 0; k < Parcels; ++k) {
        const bool north = k < Parcels / 2;
        const double left = x0 + (k % (Parcels / 2)) * width;
        const double y = north ? rowsY[1] + 0.3 : rowsY[2] - 0.3;
        for (int32_t i = 0; i < 5; ++i) point(left + 2 + i * 4, y, std::to_string(no++), 3416);
    }
    for (int32_t i = 0; i < 7; ++i) point(x0 + 10 + i * 40, y0 + 3.5, std::to_string(no++), 3376);
    // Construction points of the sketch: no number.
    for (int32_t i = 0; i < 6; ++i) point(x0 + 30 + i * 40, y0, "", 0);

    // The street's curved end: two arcs on the boundary layer.
    w.Arcs.push_back({mm(x0 + 240), mm(rowsY[1]), mm(x0 + 245), mm(y0), x0 * 1000 + 240000, y0 * 1000, 1, 1,
                      0, 5000, false});
    w.Arcs.push_back({mm(x0 + 240), mm(rowsY[2]), mm(x0 + 245), mm(y0), x0 * 1000 + 240000, y0 * 1000, 1, 1,
                      0, 5000, true});

    // Parcel numbers: the first four of each row stand outside their narrow parcel on a leader.
    for (int32_t k = 0; k < Parcels; ++k) {
        const bool north = k < Parcels / 2;
        const int32_t c = k % (Parcels / 2);
        const double cx = x0 + c * width + 10;
        const double cy = north ? rowsY[1] + 25 : rowsY[2] - 25;
        TItrLabel* t = label(cx, cy, 4, 1, std::to_string(312 + k) + (k % 3 == 0 ? "/1" : ""));
        if (c < 4) {
            t->Y = mm(north ? rowsY[0] + 6 : rowsY[3] - 6);
            t->LeaderKind = c % 2 == 0 ? 1 : 2;
            t->LeaderDx = 0;
            t->LeaderDy = t->Y - mm(cy);
        }
    }
    label(x0 + 120, y0 - 1.5, 4, 1, "Fő utca");
    TItrLabel* noOffset = label(x0 + 250, y0, 4, 1, "kiserdő");
    noOffset->LeaderKind = 1; // a leader kind without an offset draws no leader
    // The object records: one per house, on the hidden layer.
    for (int32_t k = 0; k < Parcels; ++k) {
        const bool north = k < Parcels / 2;
        const double left = x0 + (k % (Parcels / 2)) * width + 4;
        label(left + 5, north ? rowsY[1] + 11 : rowsY[2] - 11, 6, 2,
              "lakóház, " + std::to_string(k + 1) + ". rekord");
    }

    // Symbols: a connection sign over each parcel's boundary to the street (24), a filled circle on
    // every back corner (26) and on the street corners of both rows (26), crosses on the kerb points
    // (7) and fence ticks at every fourth post (21).
    for (int32_t k = 0; k < Parcels; ++k) {
        const bool north = k < Parcels / 2;
        const double x = x0 + (k % (Parcels / 2)) * width + width;
        symbol(x, north ? rowsY[1] + 1 : rowsY[2] - 1, 1, north ? 900 : 2700);
    }
    for (double y : rowsY)
        for (int32_t c = 0; c < cols; ++c) symbol(x0 + c * width, y, 2, 0);
    for (int32_t i = 0; i < 7; ++i) symbol(x0 + 10 + i * 40, y0 + 3.5, 3, 0);
    for (int32_t k = 0; k < 21; ++k) {
        const TItrPoint& post = w.Points[52 + 96 + k * 5 + k % 5];
        symbol(post.X, post.Y, 4, 0);
    }
    return w;
}

} // namespace itrsample
