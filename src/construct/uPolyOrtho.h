#pragma once
// Squaring of polygons and polylines. For now the test of what can be squared.
class TMapObject;

// A polygon, or a polyline whose first ring has more than two vertices (a closing repeat not counted).
bool IsSquarable(const TMapObject* obj);
