/*
 * Sets each corner by its TPointLabelKind index, whatever order the enum has.
 */
#include "model/uSettingsDefaults.h"

#include "model/uTemplate.h"

TPointLabelCorners DefaultPointLabelCorners() {
    TPointLabelCorners corners{};
    corners[plNo] = 0;
    corners[plCode] = 3;
    corners[plZ] = 2;
    corners[plDesc] = 1;
    return corners;
}
