#pragma once
// Area labels: one text per polygon at its label point, built from a template with smart-text
// placeholders ("{$area:0} m²"), either smart (following later changes of the polygon) or fixed.
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>

// The default template of the area-label dialog.
inline constexpr const char* AreaLabelDefaultTemplate = "{$area:0} m\xC2\xB2";

// One undo step "Terület megírás" (dropped again when nothing was made). Polygons that already
// carry the same label (same layer, same template or same fixed text, within 0.001) and objects
// that are not polygons with a ring are counted in skipped. style: a text-style id, empty for the
// layer's. Returns the number of labels created.
int32_t ApplyAreaLabels(TMapDoc& doc, const TMapObjArray& objects, const std::string& tmpl, int32_t layer,
                        const std::string& style, bool smart, int32_t& skipped);
