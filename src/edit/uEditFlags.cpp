// TEditTools: the text flag tools. Removing the flags of the selected texts comes with them; until
// then nothing is changed.
#include "edit/uEditTools.h"

int32_t TEditTools::RemoveSelectedFlags() {
    return 0;
}
