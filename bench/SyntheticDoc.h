#pragma once
// A synthetic cadastral map for the benchmarks: a grid of parcels in the EOV grid, each parcel a
// polygon over the shared corner points of the grid with its parcel number as an attribute and as a
// text at its middle, and loose detail points inside the parcels to reach the wanted object count.
// Deterministic for given options. Object order: the corner points row by row, then each parcel's
// polygon followed by its text, then the detail points; ids are handed out by the document from 1.
#include "model/uClipBridge.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uViewport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct TSyntheticDocOptions {
    int32_t Objects = 100000;   // total object count, met exactly
    TPt Origin{650000, 230000}; // south-west corner
    double ParcelW = 20;        // metres, easting
    double ParcelH = 40;        // metres, northing
    double Jitter = 0.4;        // largest corner displacement, metres
    uint32_t Seed = 1;
    int32_t PointLayer = 1;
    int32_t ParcelLayer = 2;
    int32_t TextLayer = 3;
    std::string ParcelTable = "FOLDRESZLET";
};

struct TSyntheticDoc {
    std::unique_ptr<TMapDoc> Doc;
    int32_t Cols = 0;   // parcels per row
    int32_t Rows = 0;   // rows of parcels
    TIdArray CornerIds; // (Cols + 1) * (Rows + 1), row by row from the south
    TIdArray ParcelIds; // Cols * Rows, row by row
    TIdArray TextIds;   // one per parcel, same order
    TIdArray DetailIds;

    int32_t CornerId(int32_t i, int32_t j) const {
        return CornerIds[static_cast<size_t>(j) * (Cols + 1) + i];
    }
    TMapPoint* Corner(int32_t i, int32_t j) const { return Doc->FindPointById(CornerId(i, j)); }
    TBBox Extent(const TSyntheticDocOptions& o) const {
        return {o.Origin.X - o.Jitter, o.Origin.Y - o.Jitter, o.Origin.X + Cols * o.ParcelW + o.Jitter,
                o.Origin.Y + Rows * o.ParcelH + o.Jitter};
    }
};

inline TSyntheticDoc MakeSyntheticDoc(const TSyntheticDocOptions& o = {}) {
    TSyntheticDoc s;
    s.Doc = std::make_unique<TMapDoc>();
    TMapDoc& doc = *s.Doc;
    // The largest square grid whose corners, polygons and texts fit: (k + 1)^2 + 2 k^2 objects.
    int32_t k = 0;
    while (static_cast<int64_t>(k + 2) * (k + 2) + 2LL * (k + 1) * (k + 1) <= o.Objects) ++k;
    s.Cols = s.Rows = k;
    const int32_t corners = (k + 1) * (k + 1), parcels = k * k;
    const int32_t details = std::max(0, o.Objects - corners - 2 * parcels);
    doc.Objects.reserve(static_cast<size_t>(corners + 2 * parcels + details));
    doc.IdIndex.Reserve(static_cast<int64_t>(doc.Objects.capacity()), doc.Objects.capacity());

    std::mt19937 rng(o.Seed);
    std::uniform_real_distribution<double> jitter(-o.Jitter, o.Jitter), inside(0.15, 0.85), z(95, 140);
    int64_t pointNo = 0;
    auto addPoint = [&](double x, double y, TIdArray& ids) {
        auto p = std::make_unique<TMapPoint>();
        p->Layer = o.PointLayer;
        p->X = std::round(x * 100) / 100; // centimetres, as surveyed coordinates are kept
        p->Y = std::round(y * 100) / 100;
        p->HasZ = true;
        p->Z = std::round(z(rng) * 100) / 100;
        p->No = std::to_string(++pointNo);
        p->Code = "1";
        ids.push_back(doc.AddObject(std::move(p))->Id);
    };

    s.CornerIds.reserve(static_cast<size_t>(corners));
    for (int32_t j = 0; j <= k; ++j)
        for (int32_t i = 0; i <= k; ++i) {
            // Border corners stay on the block outline; inner ones wander a little.
            const bool border = i == 0 || j == 0 || i == k || j == k;
            const double dx = border ? 0 : jitter(rng), dy = border ? 0 : jitter(rng);
            addPoint(o.Origin.X + i * o.ParcelW + dx, o.Origin.Y + j * o.ParcelH + dy, s.CornerIds);
        }

    s.ParcelIds.reserve(static_cast<size_t>(parcels));
    s.TextIds.reserve(static_cast<size_t>(parcels));
    int32_t hrsz = 1000;
    for (int32_t j = 0; j < k; ++j)
        for (int32_t i = 0; i < k; ++i) {
            const std::string no =
                (i % 5 == 4) ? std::to_string(hrsz) + "/" + std::to_string(i % 3 + 1) : std::to_string(hrsz);
            ++hrsz;
            auto poly = std::make_unique<TPolyEnt>(okPolygon);
            poly->Layer = o.ParcelLayer;
            poly->Table = o.ParcelTable;
            poly->Rings = {
                {s.CornerId(i, j), s.CornerId(i + 1, j), s.CornerId(i + 1, j + 1), s.CornerId(i, j + 1)}};
            poly->SetAttrValue("HRSZ", no);
            s.ParcelIds.push_back(doc.AddObject(std::move(poly))->Id);

            auto text = std::make_unique<TTextEnt>();
            text->Layer = o.TextLayer;
            text->X = o.Origin.X + (i + 0.5) * o.ParcelW;
            text->Y = o.Origin.Y + (j + 0.5) * o.ParcelH;
            text->HAlign = 1;
            text->VAlign = 1;
            text->Text = no;
            s.TextIds.push_back(doc.AddObject(std::move(text))->Id);
        }

    s.DetailIds.reserve(static_cast<size_t>(details));
    std::uniform_int_distribution<int32_t> cell(0, std::max(k - 1, 0));
    for (int32_t d = 0; d < details; ++d) {
        const int32_t i = cell(rng), j = cell(rng);
        addPoint(o.Origin.X + (i + inside(rng)) * o.ParcelW, o.Origin.Y + (j + inside(rng)) * o.ParcelH,
                 s.DetailIds);
    }
    doc.SetModified(false);
    return s;
}

// The synthetic map as a settlement's E-ING map: corner points on layer 6, parcels of FOLDRESZLETEK
// on layer 20 with their numbers as texts on layer 2, loose detail points, on the template of an
// E-ING sample map (examples/eing_minta.velm).
inline std::unique_ptr<TMapDoc> MakeSyntheticEingMap(int32_t objects, const std::string& sampleMap) {
    TSyntheticDocOptions o;
    o.Objects = objects;
    o.PointLayer = 6;
    o.ParcelLayer = 20;
    o.TextLayer = 2;
    o.ParcelTable = "FOLDRESZLETEK";
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc sample;
    sample.LoadMapXml(sampleMap);
    s.Doc->Template = std::move(sample.Template);
    s.Doc->Name = "szintetikus " + std::to_string(objects);
    s.Doc->ActiveLayer = o.ParcelLayer;
    return std::move(s.Doc);
}

// The layers the synthetic objects lie on, for tools that look at layer definitions.
inline void AddSyntheticLayers(TMapDoc& doc, const TSyntheticDocOptions& o) {
    for (int32_t no : {o.PointLayer, o.ParcelLayer, o.TextLayer})
        if (!doc.Template->LayerByNo(no)) {
            auto layer = std::make_unique<TLayerDef>();
            layer->no = no;
            doc.Template->Layers.push_back(std::move(layer));
        }
}

// A 1400 x 1000 pixel view at 1:1000 in the middle of the map.
inline void ViewSyntheticMiddle(TViewport& view, const TMapDoc& doc) {
    view.ClientWidth = 1400;
    view.ClientHeight = 1000;
    view.Center = BoxCenter(doc.DocumentBounds());
    view.SetScale(1000);
    view.Scale = 1000;
}

// Positions for nearest-point questions: half within 0.05 mm of a corner point (found at every radius
// measured), the other half anywhere in the map (mostly nothing there).
inline std::vector<TPt> NearestQueryPoints(const TSyntheticDoc& s, const TSyntheticDocOptions& o, size_t n) {
    const TBBox ext = s.Extent(o);
    std::mt19937 rng(5);
    std::uniform_int_distribution<int32_t> i(0, s.Cols), j(0, s.Rows);
    std::uniform_real_distribution<double> noise(-0.00005, 0.00005), x(ext.MinX, ext.MaxX),
        y(ext.MinY, ext.MaxY);
    std::vector<TPt> q(n);
    for (size_t k = 0; k < n; ++k) {
        const TMapPoint* c = s.Corner(i(rng), j(rng));
        q[k] = k % 2 ? TPt{c->X + noise(rng), c->Y + noise(rng)} : TPt{x(rng), y(rng)};
    }
    return q;
}

// The rows of the filter figures: table T with fields A, B, C and N, and point i of it with A "x"
// for every third point, else "y", B "érték i", N i mod 5 and no C.
inline void AddFilterTable(TMapDoc& doc) {
    auto t = std::make_unique<TTableDef>();
    t->id = "T";
    for (const char* n : {"A", "B", "C", "N"}) {
        auto f = std::make_unique<TFieldDef>();
        f->name = n;
        t->Fields.push_back(std::move(f));
    }
    doc.Template->Tables.push_back(std::move(t));
}

inline void AddFilterRow(TMapDoc& doc, int32_t i) {
    auto p = std::make_unique<TMapPoint>();
    p->X = 650000 + i % 1000;
    p->Y = 250000 + i / 1000;
    p->Table = "T";
    p->SetAttrValue("A", i % 3 == 0 ? "x" : "y");
    p->SetAttrValue("B", "érték " + std::to_string(i));
    p->SetAttrValue("N", std::to_string(i % 5));
    doc.AddObject(std::move(p));
}

// The layer of the table, its vertex points on the map's point layer as in a cadastral template.
inline void AddCadastreTable(TMapDoc& doc, const std::string& id, std::initializer_list<const char*> fields,
                             int32_t layer, int32_t pointLayer) {
    auto t = std::make_unique<TTableDef>();
    t->id = id;
    for (const char* n : fields) {
        auto f = std::make_unique<TFieldDef>();
        f->name = n;
        t->Fields.push_back(std::move(f));
    }
    doc.Template->Tables.push_back(std::move(t));
    auto l = std::make_unique<TLayerDef>();
    l->no = layer;
    l->table = id;
    l->geometry = lgPolygon;
    l->vertexLayer = pointLayer;
    doc.Template->Layers.push_back(std::move(l));
}

// A polygon on the layer over the part of the parcel ring inside the box, its corners new points
// on layer 1; the covering polygons (subparcels, quality classes) of the parcel benches.
inline TPolyEnt* AddCoverInBox(TMapDoc& doc, const TPtArray& parcelRing, const TBBox& box, int32_t layer) {
    TPtRings cut;
    const TPtArray rect{
        {box.MinX, box.MinY}, {box.MaxX, box.MinY}, {box.MaxX, box.MaxY}, {box.MinX, box.MaxY}};
    ClipperBooleanOp(cut, ctIntersection, frNonZero, {parcelRing}, {rect});
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = layer;
    TIdArray ids;
    for (TPt c : cut.at(0)) {
        auto p = std::make_unique<TMapPoint>();
        p->X = c.X;
        p->Y = c.Y;
        p->Layer = 1;
        ids.push_back(doc.AddObject(std::move(p))->Id);
    }
    poly->Rings = {ids};
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
}
