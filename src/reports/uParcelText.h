#pragma once
// The texts reports show for parcels and the order they sort in: a code's text in a template code
// list, the displayed parcel number, the land-use name and short name (with the built-in table of
// the eleven E-ING land uses), and the natural order of parcel, EÖI and room numbers.
#include "model/uDocQueries.h"

#include <string>
#include <string_view>

class TMapDoc;
class TMapObject;

// The trimmed HRSZ; an outskirts number (FEKVES 3720) gets its leading "0".
std::string ParcelNumberText(const TMapDoc& doc, const TMapObject* obj);
// The land-use name of MUVEL_AG, lower case ("szántó"); empty without a value.
std::string LandUseText(const TMapDoc& doc, const TMapObject* obj);
// The land-use short name of MUVEL_AG ("Sz").
std::string LandUseShortName(const TMapDoc& doc, const TMapObject* obj);
// Digit runs compare by value (2 before 10, 007 equals 7), other bytes ASCII case-insensitively.
int CompareNatural(std::string_view a, std::string_view b);
