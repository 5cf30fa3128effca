/*
 * Samples a height function on a square lattice, joins the points into a TIN and adds a contour
 * entity that refers to it by id. Points are stored row by row, and both the triangles and the
 * later lookups by index rely on that order.
 */
#pragma once
// An n x n cell grid TIN with heights from a function, two triangles a cell, and its contour set.
#include "surface/TinDoc.h"
#include "surface/uContour.h"

#include <functional>
#include <random>

constexpr int32_t GridIndexLayer = 10;
constexpr int32_t GridMinorLayer = 11;

struct TGridTin {
    TTinDoc T;
    TTinEnt* Tin = nullptr;
    TContourEnt* Set = nullptr;
    std::vector<int32_t> Ids;

    TGridTin(int32_t n, double cell, const std::function<double(double, double)>& f, double jitter = 0) {
        T.B.Layer(GridIndexLayer);
        T.B.Layer(GridMinorLayer);
        // The seed is fixed, so repeated runs shift the points alike.
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> j(-jitter, jitter);
        for (int32_t r = 0; r <= n; ++r)
            for (int32_t c = 0; c <= n; ++c) {
                // Border points are never shifted, so the outline stays an exact square of side n
                // * cell.
                const bool border = r == 0 || c == 0 || r == n || c == n;
                const double x = c * cell + (border ? 0 : j(rng)), y = r * cell + (border ? 0 : j(rng));
                // The height is taken at the shifted position, so the point still lies on f.
                Ids.push_back(T.P(x, y, f(x, y)));
            }
        TIdArray tris;
        // A row has n + 1 points: with n = 10, row 1 column 0 is index 11.
        auto id = [&](int32_t r, int32_t c) { return Ids[size_t(r * (n + 1) + c)]; };
        for (int32_t r = 0; r < n; ++r)
            for (int32_t c = 0; c < n; ++c) {
                // Both triangles share the diagonal from (r, c) to (r + 1, c + 1) and run
                // counter-clockwise with y upwards.
                tris.insert(tris.end(), {id(r, c), id(r, c + 1), id(r + 1, c + 1)});
                tris.insert(tris.end(), {id(r, c), id(r + 1, c + 1), id(r + 1, c)});
            }
        Tin = T.Tin(tris);
        auto s = std::make_unique<TContourEnt>();
        s->TinId = Tin->Id;
        s->Layer = GridIndexLayer;
        s->MinorLayer = GridMinorLayer;
        s->Smooth = false;
        Set = static_cast<TContourEnt*>(T.Doc.AddObject(std::move(s)));
    }
    TContourGeom& Geom() { return *GetContourGeom(T.Doc, *Set); }
    TMapPoint* Point(int32_t i) { return T.Doc.FindPointById(Ids[size_t(i)]); }
};
