#pragma once
// The table grid: the objects of one attribute table of one map as rows, edited in place. Until
// the grid window is built here, showing it does nothing and nothing of the map changes.
#include "model/uMapDoc.h"

#include <functional>
#include <string>

class QObject;

using TGridJump = std::function<void(TMapDoc*, TMapObject*)>;
using TGridDocChanged = std::function<void(QObject*)>;
using TGridIds = std::function<void(TMapDoc*, const TIdArray&)>;

// Shows the single grid window bound to map, tableId preselected, limited to the selected objects
// when onlySelected is set.
void ShowTableGrid(TMapDoc* map, TGridJump onJump, TGridDocChanged onDocChanged, TGridIds onSelectIds,
                   TGridIds onZoomIds, const std::string& tableId, bool onlySelected);

// The map's selection changed elsewhere: the grid, when it shows that map, marks the selected rows.
void SyncTableGridSelection(TMapDoc* map);
