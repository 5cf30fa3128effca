#pragma once
// The distribution dialog "Szétosztás az adatszolgáltatásokra": the changes of a working map
// written into one change file per source delivery.
#include "model/uGeometry.h"

#include <functional>

class TMapDoc;

// Runs the distribution for map; unplaced gets the ids of the new or modified objects that went
// into no change file. Until the dialog is built a box says so and nothing is written.
void ShowGmlDistributeDialog(TMapDoc* map, const std::function<void()>& onDocChanged, TIdArray& unplaced);
