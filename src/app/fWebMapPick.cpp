#include "app/fWebMapPick.h"

bool ShowWebMapPicker() {
    return false;
}
