/*
 * Builds a map in memory piece by piece: each method fills a new object, moves it into Doc and
 * returns a plain pointer, through which a test can change it further. Points have to be made
 * before the lines through them, since a line keeps their ids.
 */
#pragma once
// A small map for the sketch tools: layers, text styles, points, lines and texts made in code.
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <memory>
#include <string>

class TSketchDoc {
public:
    TMapDoc Doc;

    TLayerDef* Layer(int32_t no, TLayerGeom geom = lgAny, const std::string& style = "") {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = "R" + std::to_string(no);
        l->geometry = geom;
        l->textStyle = style;
        Doc.Template->Layers.push_back(std::move(l));
        // Read back from the list, because l is empty once it has been moved.
        return Doc.Template->Layers.back().get();
    }
    TTextStyle* Style(const std::string& id, double height) {
        auto s = std::make_unique<TTextStyle>();
        s->id = id;
        s->height = height;
        Doc.Template->TextStyles.push_back(std::move(s));
        return Doc.Template->TextStyles.back().get();
    }
    TMapPoint* Point(double x, double y, const std::string& no = "", int32_t layer = 1) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->No = no;
        p->Layer = layer;
        return static_cast<TMapPoint*>(Doc.AddObject(std::move(p)));
    }
    // Makes a single ring in the order given. A polygon's first point is not repeated at the end:
    // a rectangle takes four points.
    TPolyEnt* Line(std::initializer_list<const TMapPoint*> pts, int32_t layer = 2, bool polygon = false) {
        auto l = std::make_unique<TPolyEnt>(polygon ? okPolygon : okPolyline);
        TIdArray ring;
        // The ids are copied here, so the points must already be in this Doc.
        for (const TMapPoint* p : pts) ring.push_back(p->Id);
        l->Rings = {ring};
        l->Layer = layer;
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(l)));
    }
    TTextEnt* Text(double x, double y, const std::string& text, int32_t layer, double angle = 0) {
        auto t = std::make_unique<TTextEnt>();
        t->X = x;
        t->Y = y;
        t->Text = text;
        t->Layer = layer;
        t->Angle = angle;
        return static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    }
};
