// Map data of a document.
//
// PLACEHOLDER until the map-data unit is built: SetMapData stores or deletes the value in this
// document's map data only (the hand-over of shared map-table fields to the other open maps of the
// same template profile is not done yet), and until smart texts exist there is nothing computed to
// refresh.
#include "uMapDoc.h"

void TMapDoc::SetMapData(const std::string& name, const std::string& value) {
    Meta.SetValue(name, value);
}

bool TMapDoc::RefreshSmartTexts() { return false; }
