#pragma once
// The adjacent-area picker ("Csatlakozó nyomtatási terület"): on which side a new print frame
// joins the current one and how much the two sheets overlap.
#include <cstdint>

// side: 0 right, 1 left, 2 above, 3 below; overlap: a percentage of the sheet side when percent
// is set, else millimetres on paper. True when confirmed with the chosen values; false leaves the
// arguments unchanged. Until the picker is built it answers cancelled.
bool ShowAdjacentAreaDialog(int32_t& side, double& overlap, bool& percent);
