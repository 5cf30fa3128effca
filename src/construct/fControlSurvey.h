#pragma once
// The control survey dialog "Ellenőrző mérés" of a map.
#include "model/uMapDoc.h"

#include <functional>

class QObject;

// Opens the dialog for map; onShowObject shows an object on the map, onDocChanged is told after
// the dialog wrote on the map. Until the dialog is built, a box says so and nothing changes.
void ShowControlSurvey(TMapDoc* map, std::function<void(TMapDoc*, TMapObject*)> onShowObject,
                       std::function<void(QObject*)> onDocChanged);
