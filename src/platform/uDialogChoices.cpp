/*
 * Builds the defaults at the first call and returns that same object afterwards.
 */
#include "platform/uDialogChoices.h"

TDialogChoices& DialogChoices() {
    static TDialogChoices choices;
    return choices;
}
