#include "uMapDoc.h"

namespace {
int32_t BaselineCounter = 0;
} // namespace

void TMapDoc::NewBaselineSerial() { BaselineSerial = ++BaselineCounter; }
