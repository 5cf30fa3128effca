#pragma once
// The area statement dialog "Vezetékjog – területkimutatás".
#include <functional>

class TMapDoc;

// Shows the dialog for map modally; onDocChanged runs when it changed the map. Until the dialog is
// built a box says so.
void ShowVezjogReport(TMapDoc* map, const std::function<void()>& onDocChanged);
