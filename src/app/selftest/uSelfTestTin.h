#pragma once
// Sections 114 and 119: TIN surfaces, contours, cleaning and colouring; and what the surface
// sections share: height points, a TIN of given triangles, the map's pixels and single undo steps.
#include "app/selftest/uSelfTestSections.h"
#include "model/uGeometry.h"
#include "model/uModel.h"

#include <QColor>

#include <cstdint>
#include <string>
#include <vector>

class TMainForm;
class TMapDoc;

void InstallTinSections(std::vector<TSelfTestSection>& rows);

// The first layer of the template, in its order, that takes any geometry; -1 when none.
int32_t AnyGeometryLayer(const TMapDoc& doc);
// A point at p with the height z on layer 6, with the layer's defaults, numbered number.
TMapPoint* AddHeightPoint(TMapDoc& doc, TPt p, double z, const std::string& number = {});
// A TIN of the triangles (three point ids each, all switched on) on layer in the active map, named
// UniqueTinName of name; the map is marked modified and the window refreshed.
TTinEnt* AddSampleTin(TMainForm& form, int32_t layer, const std::string& name, const TIdArray& triangles);
// Tool 0, the active map's selection cleared, obj (nullptr: nothing) selected and the panel told.
void SelectOnlyObject(TMainForm& form, TMapObject* obj);
// The pixel of the map's back buffer at the map point as it was last drawn; 0 outside the buffer.
QRgb SelfTestMapPixel(const TMainForm& form, TPt p);
// The map drawn anew into its back buffer.
void RedrawSelfTestMap(TMainForm& form);
// The point-label display (acPointNumbers) switched on or off.
void SetPointLabelDisplay(TMainForm& form, bool on);
// One undo step of doc, the edit tools' pending input dropped first, the window refreshed.
void UndoOneStep(TMainForm& form, TMapDoc& doc);
// The same in doc, which need not be the active map.
TTinEnt* AddSampleTinTo(TMainForm& form, TMapDoc& doc, int32_t layer, const std::string& name,
                        const TIdArray& triangles);
