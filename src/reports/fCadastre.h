#pragma once
// The land-register window "Földmérési földkönyv" of one map.
#include <functional>

class TMapDoc;

// Shows the window for map modally; onDocChanged runs after it changed the map. Until the window
// is built a box says so.
void ShowCadastreForm(TMapDoc* map, const std::function<void()>& onDocChanged);
