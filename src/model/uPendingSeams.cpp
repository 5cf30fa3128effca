// AWAITING the map file unit (uMapFile, branch mapfile): a stand-in for the one operation of it that
// the derived maps need. Delete this file when uMapFile is on main (the linker then reports the twin).
#include "uMapDoc.h"

#include "uTemplate.h"

void TMapDoc::NewFromTemplate(const TTemplate* source) {
    Clear();
    if (source) Template->Assign(*source);
    else Template->SetDefaults();
}
