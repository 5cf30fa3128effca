#include "uMapDoc.h"

// Until the layer defaults are built no layer is preferred: new lines and points keep asking.
void TMapDoc::PickDefaultLayers() {}
