/*
 * Shows a notice box when a map is given and does nothing without one.
 */
#include "construct/fControlSurvey.h"

#include "ui/uDialogs.h"

void ShowControlSurvey(TMapDoc* map, std::function<void(TMapDoc*, TMapObject*)>,
                       std::function<void(QObject*)>) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Ellenőrző mérés");
}
