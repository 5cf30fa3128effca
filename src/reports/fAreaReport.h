#pragma once
// The area statement window "Területkimutatás" of a map.
#include "model/uMapDoc.h"

#include <functional>

class QObject;

// Opens the window for map; onDocChanged is told after the window changed the map. Until the
// window is built, a box says so and nothing changes.
void ShowAreaReport(TMapDoc* map, std::function<void(QObject*)> onDocChanged);
