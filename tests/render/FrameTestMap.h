#pragma once
// A small map for the image-output tests, built here: layers with colour, hatch and translucent
// fills, lines, rasters whose decoded images are placed into the raster cache, and shaded TINs.
#include "model/uMapDoc.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uTerrainCache.h"
#include "raster/uRasterCache.h"
#include "render/uMapPainter.h"
#include "surface/uTinShade.h"

#include <QImage>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

constexpr TColor TmRed = 0x0000FF, TmBlue = 0xFF0000, TmGreen = 0x00FF00, TmYellow = 0x00FFFF;

struct TFrameTestMap {
    TMapDoc Doc;

    TFrameTestMap() { Doc.Template->PointLabels[plCircle].show = false; }
    ~TFrameTestMap() { RasterCache().Clear(); }

    TLayerDef& Layer(int32_t no, TColor color = 0, double width = 0.35, int32_t drawLevel = 0) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->color = int32_t(color);
        l->lineWidth = width;
        l->lineType.clear();
        l->drawLevel = drawLevel;
        Doc.Template->Layers.push_back(std::move(l));
        return *Doc.Template->Layers.back();
    }
    TLayerDef& FillLayer(int32_t no, TColor fill, int32_t transparency = 0) {
        TLayerDef& l = Layer(no, 0, 0.25);
        l.fill = fmColor;
        l.fillColor = int32_t(fill);
        l.fillTransparency = transparency;
        return l;
    }
    TLayerDef& HatchLayer(int32_t no, const std::string& hatch, double spacing, double angle = 0) {
        auto h = std::make_unique<THatch>();
        h->id = hatch;
        h->Lines.push_back(THatchLine{angle, spacing, 0});
        Doc.Template->Hatches.push_back(std::move(h));
        TLayerDef& l = Layer(no, 0, 0.25);
        l.fill = fmHatch;
        l.hatch = hatch;
        return l;
    }
    int32_t Point(double x, double y) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        return Doc.AddObject(std::move(p))->Id;
    }
    TPolyEnt* Poly(int32_t layer, int32_t kind, const std::vector<TPtArray>& rings) {
        auto poly = std::make_unique<TPolyEnt>(kind);
        poly->Layer = layer;
        for (const TPtArray& ring : rings) {
            TIdArray ids;
            for (const TPt& p : ring) ids.push_back(Point(p.X, p.Y));
            poly->Rings.push_back(ids);
        }
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(poly)));
    }
    static TPtArray Box(double x0, double y0, double x1, double y1) {
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    }

    // A raster of w x h pixels whose top-left pixel corner lies at (x, y), size map units a pixel.
    TRasterEnt* Raster(int32_t layer, const std::string& path, int32_t w, int32_t h, double x, double y,
                       double size) {
        auto r = std::make_unique<TRasterEnt>();
        r->Layer = layer;
        r->Path = path;
        r->W = w;
        r->H = h;
        r->A = size;
        r->E = -size;
        r->C = x;
        r->F = y;
        return static_cast<TRasterEnt*>(Doc.AddObject(std::move(r)));
    }

    // A raster object placed from its file, as the user places one.
    TRasterEnt* FileRaster(int32_t layer, const std::string& path) {
        auto r = std::make_unique<TRasterEnt>();
        r->Layer = layer;
        const double view[4] = {0, 0, 100, 100};
        InitRasterEntFromFile(*r, path, view);
        return static_cast<TRasterEnt*>(Doc.AddObject(std::move(r)));
    }

    // A PNG of w x h pixels, its left half left and its right half right (0xAARRGGBB), with a world
    // file that puts its top-left corner at (x, y) with pixels of size map units.
    static std::string SavePngWithWorldFile(const std::string& path, int32_t w, int32_t h, uint32_t left,
                                            uint32_t right, double x, double y, double size) {
        QImage img(w, h, QImage::Format_ARGB32);
        for (int32_t r = 0; r < h; ++r)
            for (int32_t c = 0; c < w; ++c) img.setPixel(c, r, c < w / 2 ? left : right);
        img.save(QString::fromStdString(path), "PNG");
        // World files give the centre of the top-left pixel.
        std::ofstream world(path.substr(0, path.size() - 4) + ".pgw");
        world.precision(17);
        world << size << "\n0\n0\n" << -size << "\n" << x + size / 2 << "\n" << y - size / 2 << "\n";
        return path;
    }

    // A decoded image in the cache, as the loader leaves it; pixels 0xAARRGGBB.
    static TRasterImage& PutImage(const std::string& path, int32_t w, int32_t h,
                                  const std::function<uint32_t(int32_t, int32_t)>& pixel,
                                  int32_t state = rsReady) {
        auto img = std::make_unique<TRasterImage>();
        img->Path = path;
        img->FileTime = -1; // no file: served as it is
        img->State = state;
        img->Cache = &RasterCache();
        img->Width = w;
        img->Height = h;
        TRasterLevel level;
        level.Width = w;
        level.Height = h;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) level.Pixels.push_back(pixel(x, y));
        img->Levels.push_back(std::move(level));
        TRasterImage& ref = *img;
        RasterCache().Images[path] = std::move(img);
        return ref;
    }

    // A TIN over the given points with a shade of one colour per vertex (0x00RRGGBB).
    TTinEnt* Tin(int32_t layer, const TPtArray& pts, const std::vector<int32_t>& tris,
                 const std::vector<uint32_t>& colors, int32_t opacity) {
        auto tin = std::make_unique<TTinEnt>();
        tin->Layer = layer;
        tin->Edges = false;
        tin->Opacity = opacity;
        std::vector<int32_t> ids;
        for (const TPt& p : pts) ids.push_back(Point(p.X, p.Y));
        for (int32_t i : tris) tin->Tris.push_back(ids[size_t(i)]);
        tin->Off.assign(tris.size() / 3, false);
        tin->Shade = std::make_unique<TTinShade>();
        tin->Shade->Stamp = 1;
        tin->Shade->Pts = pts;
        tin->Shade->Tris = tris;
        tin->Shade->Colors = colors;
        TTinEnt* added = static_cast<TTinEnt*>(Doc.AddObject(std::move(tin)));
        KeepShade(added);
        return added;
    }
    // The planted shade counts as current for a layer without a colour fill: the painter draws
    // it as it stands instead of building one from the points. Again after the TIN's settings change.
    void KeepShade(TTinEnt* tin) { tin->Shade->Stamp = TinShadeStamp(Doc, *tin, false, 0); }
};

// A frame of w x h mm at 1:1000 whose top-left corner lies at map (0, h): one paper millimetre is
// one map unit, paper (u, v) mm is map (u, h - v).
inline TPrintArea TestFrame(double w, double h) {
    TPrintArea a;
    a.Width = w;
    a.Height = h;
    a.Scale = 1000;
    a.Center = {w / 2, h / 2};
    return a;
}
