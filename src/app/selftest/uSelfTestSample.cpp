/*
 * Builds and finds the map objects that the self-test works with, and reads and writes the grids
 * that show them. The builders fill an object, apply its layer's defaults and hand it over to the
 * document, so the pointers they return are borrowed. The finders scan the document's Objects list
 * and take its end as the newest; on a miss some return nullptr and others raise through Fail.
 */
#include "app/selftest/uSelfTestSample.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"
#include "reports/fReportGrid.h"

#include <QTableWidget>

#include <algorithm>

TMapPoint* AddSamplePoint(TMapDoc& doc, TPt p, int32_t layer, const std::string& number) {
    auto point = std::make_unique<TMapPoint>();
    point->X = p.X;
    point->Y = p.Y;
    point->Layer = layer;
    point->No = number;
    // ApplyLayerDefaults gets only the object, so Layer has to be set before it.
    doc.ApplyLayerDefaults(point.get());
    return static_cast<TMapPoint*>(doc.AddObject(std::move(point)));
}

TPolyEnt* AddSampleLine(TMapDoc& doc, int32_t kind, int32_t layer, const TIdArray& ring) {
    auto obj = CreateByKind(kind);
    // The cast is unchecked: kind must be one that CreateByKind makes as a TPolyEnt.
    auto* line = static_cast<TPolyEnt*>(obj.get());
    line->Layer = layer;
    line->Rings.push_back(ring);
    doc.ApplyLayerDefaults(line);
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(obj)));
}

TPolyEnt* AddSampleLineAt(TMapDoc& doc, int32_t kind, int32_t layer, const std::vector<TPt>& vertices,
                          int32_t pointLayer) {
    TIdArray ring;
    // The points are added first because the ring holds their ids. The start is not repeated at
    // the end.
    for (TPt v : vertices) ring.push_back(AddSamplePoint(doc, v, pointLayer)->Id);
    return AddSampleLine(doc, kind, layer, ring);
}

int32_t CountOfKind(const TMapDoc& doc, int32_t kind) {
    return static_cast<int32_t>(std::count_if(doc.Objects.begin(), doc.Objects.end(),
                                              [kind](const auto& o) { return o->GetKind() == kind; }));
}

TMapObject* NewestObject(const TMapDoc& doc) {
    return doc.Objects.empty() ? nullptr : doc.Objects.back().get();
}

void ZoomSampleView(TMainForm& form, TPt from, TPt to) {
    // The corners may come in any order: (10, 5) and (2, 9) give the box 2, 5, 10, 9.
    form.FViewport->ZoomToRect(
        TBBox{std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(from.X, to.X), std::max(from.Y, to.Y)},
        20);
    form.RefreshView(false);
}

void SelectSample(TMainForm& form, std::initializer_list<TMapObject*> objects) {
    form.FActiveMap->ClearSelection();
    // Null entries are skipped, so a finder's nullptr can be passed straight in.
    for (TMapObject* o : objects)
        if (o) o->SetSelected(true);
    form.BuildPropertyPanel();
}

bool PanelRowValue(const TMainForm& form, const std::string& key, std::string& value) {
    const QTableWidget* panel = form.vleAttr;
    bool found = false;
    // The loop has no early exit, so with a repeated key the last row wins. value keeps its old
    // content when no row matches.
    for (int r = 0; r < panel->rowCount(); ++r) {
        const QTableWidgetItem* k = panel->item(r, 0);
        const QTableWidgetItem* v = panel->item(r, 1);
        if (k && v && k->text().toStdString() == key) {
            value = v->text().toStdString();
            found = true;
        }
    }
    return found;
}

int32_t FirstLayerOfGeometry(const TMapDoc& doc, TLayerGeom geometry) {
    if (doc.Template)
        for (const auto& l : doc.Template->Layers)
            if (l->geometry == geometry && !l->locked) return l->no;
    // Fail does not return, so no value follows it; a map without a template ends here too.
    Fail(std::string("nincs ilyen geometriájú réteg: ") + LayerGeomName(geometry));
}

TPolyEnt* NewestPolyEnt(const TMapDoc& doc) {
    for (auto it = doc.Objects.rbegin(); it != doc.Objects.rend(); ++it)
        if (auto* poly = dynamic_cast<TPolyEnt*>(it->get())) return poly;
    return nullptr;
}

TPolyEnt* FirstTestParcel(const TMapDoc& doc, size_t minVertices, bool oneRing) {
    for (const auto& obj : doc.Objects) {
        auto* poly = dynamic_cast<TPolyEnt*>(obj.get());
        if (poly && poly->IsPolygon() && poly->Layer == 20 && !poly->Rings.empty() &&
            poly->Rings[0].size() >= minVertices && (!oneRing || poly->Rings.size() == 1))
            return poly;
    }
    Fail("nincs földrészlet a teszthez");
}

TPtArray OpenRingCoords(const TMapDoc& doc, const TPolyEnt& poly) {
    TPtArray ring = poly.Rings.empty() ? TPtArray{} : doc.RingCoords(&poly, 0);
    // A square stored with five points comes back with four; the size test keeps a lone point from
    // being removed.
    if (ring.size() > 1 && PtDist(ring.front(), ring.back()) <= 1e-9) ring.pop_back();
    return ring;
}

std::string CellText(const QTableWidget* grid, int col, int row) {
    // Qt takes the row first, the reverse of the parameters here. Negative indexes and a null grid
    // give an empty text.
    const QTableWidgetItem* item = grid && row >= 0 && col >= 0 ? grid->item(row, col) : nullptr;
    return item ? item->text().toStdString() : std::string();
}

std::string CellText(const TReportGrid* grid, int col, int row) {
    return grid ? grid->CellText(row, col) : std::string();
}

void SetCellText(QTableWidget* grid, int col, int row, const std::string& text) {
    // The table takes ownership of an item made here.
    if (QTableWidgetItem* item = grid->item(row, col))
        item->setText(QString::fromStdString(text));
    else
        grid->setItem(row, col, new QTableWidgetItem(QString::fromStdString(text)));
}
