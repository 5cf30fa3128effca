/*
 * Shows a placeholder box, or nothing for a null map, and returns false.
 */
#include "checks/fCheckRules.h"

#include "ui/uDialogs.h"

bool ShowCheckRulesDialog(QWidget* owner, TMapDoc* map) {
    if (map) ShowWindowToCome(owner, "Ellenőrzési szabályok");
    return false;
}
