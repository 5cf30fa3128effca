#pragma once
// The split dialog "Övezetek felosztása": layers and options of the safety-zone split.
#include "rightsofway/uVezjogSplit.h"

class TMapDoc;

// True when the user confirmed valid options, which options then holds. Until the dialog is built
// a box says so and the answer is false.
bool ShowVezjogSplitDialog(TMapDoc* map, TVjSplitOptions& options);
