#include "eing/dat/uDatChange.h"

#include "model/uMapDoc.h"
#include "model/uText.h"

bool IsDatMap(const TMapDoc* doc) {
    return doc && doc->Template && SameTextAscii(doc->Template->exportFormat, "dat");
}
