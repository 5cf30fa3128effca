#pragma once
// The small samples that the modify areas build beside the map's contents: points and lines made
// as the user's would be (layer defaults, added to the map), counts by kind, and the selection
// of a few of them as the panel shows it.
#include "app/selftest/uSelfTestArea.h"
#include "model/uGeometry.h"
#include "model/uModel.h"
#include "model/uTemplate.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class QTableWidget;
class TReportGrid;
class TMainForm;
class TMapDoc;

// A point at p on layer, numbered number (empty: unnumbered), with the layer's defaults.
TMapPoint* AddSamplePoint(TMapDoc& doc, TPt p, int32_t layer, const std::string& number = {});
// A line of kind (okPolyline, okPolygon) on layer with the one ring of point ids.
TPolyEnt* AddSampleLine(TMapDoc& doc, int32_t kind, int32_t layer, const TIdArray& ring);
// The same through new unnumbered points at vertices on pointLayer, made in order before the line.
TPolyEnt* AddSampleLineAt(TMapDoc& doc, int32_t kind, int32_t layer, const std::vector<TPt>& vertices,
                          int32_t pointLayer = 6);
// The objects of the map whose GetKind is kind.
int32_t CountOfKind(const TMapDoc& doc, int32_t kind);
// The last object of the map's list; nullptr in an empty map.
TMapObject* NewestObject(const TMapDoc& doc);
// The view fits the rectangle from one corner to the other with a margin of 20 pixels, redrawn.
void ZoomSampleView(TMainForm& form, TPt from, TPt to);
// Clears the active map's selection, selects the objects in order and rebuilds the panel.
void SelectSample(TMainForm& form, std::initializer_list<TMapObject*> objects);
// The value of the attribute panel's last row with that key; false when no row has it.
bool PanelRowValue(const TMainForm& form, const std::string& key, std::string& value);
// The number of the first unlocked layer of the map's template with that geometry, in template
// order; raises "nincs ilyen geometriájú réteg: " + the geometry's XML name when there is none.
int32_t FirstLayerOfGeometry(const TMapDoc& doc, TLayerGeom geometry);
// The newest line or polygon of the map, searched from the end of its list; nullptr when none.
TPolyEnt* NewestPolyEnt(const TMapDoc& doc);
// The first ring's coordinates without the repeated start (a last point within 1e-9 m of the first).
TPtArray OpenRingCoords(const TMapDoc& doc, const TPolyEnt& poly);
// The parcel the construction sections work on: the first polygon on layer 20 in the map's order
// whose ring 0 has at least minVertices vertices (and, with oneRing, no inner ring). Raises
// "nincs földrészlet a teszthez" without one.
TPolyEnt* FirstTestParcel(const TMapDoc& doc, size_t minVertices, bool oneRing = false);

// An area's simulated input at offsets (east, north) in metres from its work origin, along one
// road for clicks; keys go to the edit tools or through the map control's key handler.
class TOffsetInput {
public:
    TOffsetInput(TMainForm& form, TClickRoad road, bool keysViaMapControl)
        : FForm(form), FRoad(road), FKeysViaMapControl(keysViaMapControl) {}
    TPt At(double e, double n) const { return TPt{Origin.X + e, Origin.Y + n}; }
    void Click(double e, double n) const { SimulatedClick(FForm, At(e, n), FRoad); }
    void Hover(double e, double n) const { SimulatedHover(FForm, At(e, n), FRoad); }
    void Key(int32_t key) const { SimulatedKey(FForm, key, FKeysViaMapControl); }
    TPt Origin;

private:
    TMainForm& FForm;
    TClickRoad FRoad;
    bool FKeysViaMapControl;
};

// The text of a dialog grid's cell by (column, row) of the Qt table; empty when there is none.
std::string CellText(const QTableWidget* grid, int col, int row);
// The text a report grid's cell shows, by (column, row); empty outside the grid.
std::string CellText(const TReportGrid* grid, int col, int row);
// Writes the cell, making it when it is missing; the grid's change signals run as for an edit.
void SetCellText(QTableWidget* grid, int col, int row, const std::string& text);
