#include "uMapDoc.h"

// Interim: the choice of default layers comes with the layer defaults. Until then a document
// keeps what it has (-1 = none), so that callers fall back to asking the user.
void TMapDoc::PickDefaultLayers() {}
