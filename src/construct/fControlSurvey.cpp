#include "construct/fControlSurvey.h"

#include "app/uDialogs.h"

void ShowControlSurvey(TMapDoc* map, std::function<void(TMapDoc*, TMapObject*)>,
                       std::function<void(QObject*)>) {
    if (map) ShowWindowToCome(ToolWindowOwner(), "Ellenőrző mérés");
}
