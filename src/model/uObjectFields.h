#pragma once
// The free helpers of object field values (the fields themselves are TMapDoc methods of this unit,
// declared in uMapDoc.h).

// floor(v / step + 0.5) * step.
double RoundToStep(double v, double step);
