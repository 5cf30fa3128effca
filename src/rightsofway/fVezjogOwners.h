#pragma once
// The owners list dialog "Vezetékjog – tulajdonos lista".
#include <functional>

class TMapDoc;

// Shows the dialog for map; baseline: the map's baseline as a document, or nullptr. Until the
// dialog is built a box says so.
void ShowVezjogOwnersDialog(TMapDoc* map, TMapDoc* baseline, const std::function<void()>& onDocChanged);
