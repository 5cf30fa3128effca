#pragma once
// The map check window "Ellenőrzés": the findings of one map's checks, with jumps and repairs.
#include "model/uGeometry.h"

#include <functional>

class TMapDoc;
class TMapObject;

using TCheckLocate = std::function<void(TMapDoc*, TMapObject*)>;
using TCheckLocateAt = std::function<void(TMapDoc*, TMapObject*, TPt)>;

// Shows the one check window bound to map and runs the check at once. Until the window is built a
// box says so.
void ShowMapCheck(TMapDoc* map, const TCheckLocate& locate, const TCheckLocateAt& locateAt,
                  const std::function<void()>& onDocChanged);
// Runs the check again when the window shows map; nothing while there is no window.
void RerunMapCheckFor(TMapDoc* map);
