#pragma once
// The free helpers of object field values (the fields themselves are TMapDoc methods of this unit,
// declared in uMapDoc.h).
#include <string>

class TFieldDef;

// floor(v / step + 0.5) * step.
double RoundToStep(double v, double step);

// The text to store for a value the user typed into a field. In a field of a number type a text
// that reads as a number the way users type them ("1 234", "12,5"; TypedNumberToInv) is kept in
// the file form ("1234", "12.5"), a fraction in an integer field included, so that every export
// writes a number; any other text, and every text of a text field, is kept as typed. No value is
// refused here.
std::string TypedFieldValue(const TFieldDef& field, const std::string& typed);
