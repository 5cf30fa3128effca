#pragma once
// A map built in a test: layers, points, lines, polygons and texts on one document, and a paint of
// it into an image through a painter that stays open for the lookups afterwards.
#include "render/uMapPainter.h"

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

struct TTestMap {
    TMapDoc Doc;

    TTestMap() { Doc.Template->PointLabels[plCircle].show = false; }

    TLayerDef& AddLayer(int32_t no, TColor color = 0, double width = 0.18) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->color = int32_t(color);
        l->lineWidth = width;
        l->lineType.clear();
        Doc.Template->Layers.push_back(std::move(l));
        return *Doc.Template->Layers.back();
    }
    TMapPoint* Point(double x, double y, int32_t layer = 0, const std::string& no = "") {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->Layer = layer;
        p->No = no;
        return static_cast<TMapPoint*>(Doc.AddObject(std::move(p)));
    }
    TPolyEnt* Poly(int32_t layer, int32_t kind, const std::vector<TPtArray>& rings, int32_t pointLayer = 0) {
        auto poly = std::make_unique<TPolyEnt>(kind);
        poly->Layer = layer;
        for (const TPtArray& ring : rings) {
            TIdArray ids;
            for (const TPt& p : ring) ids.push_back(Point(p.X, p.Y, pointLayer)->Id);
            poly->Rings.push_back(ids);
        }
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(poly)));
    }
    // A polygon labelled through its layer's label field "L".
    TPolyEnt* Labelled(int32_t layer, const std::vector<TPtArray>& rings, const std::string& label) {
        TPolyEnt* poly = Poly(layer, okPolygon, rings);
        poly->SetAttrValue("L", label);
        return poly;
    }
    TTextEnt* Text(double x, double y, const std::string& s, int32_t layer = 0) {
        auto t = std::make_unique<TTextEnt>();
        t->X = x;
        t->Y = y;
        t->Text = s;
        t->Layer = layer;
        return static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    }
    static TPtArray Box(double x0, double y0, double x1, double y1) {
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    }
};

// An image with a painter on it; the painter lives as long as this object.
struct TTestPaint {
    QImage Image;
    QPainter Canvas;
    TMapPainter Painter;
    TTestPaint(TViewport& vp)
        : Image(vp.ClientWidth, vp.ClientHeight, QImage::Format_ARGB32),
          Canvas((Image.fill(Qt::white), &Image)), Painter(Canvas, vp) {}
};
