#pragma once
// The part values of an area division as the user gives them (equal parts, typed values with a
// remainder, ownership shares summed exactly as fractions), the parcel numbers of the new parts,
// and the direction bearing. The division dialog shows what these compute.
#include "parcel/uAreaDivide.h"

#include <cstdint>
#include <string>
#include <vector>

enum TDivSplit : int32_t {
    dsEqual = 0,  // "n egyenlő részre"
    dsValues = 1, // "értékek megadásával"
    dsShares = 2, // "tulajdoni hányadokkal"
};

struct TDivPartsInput {
    int32_t Split = dsEqual;
    bool GoldCrown = false;         // the values are gold crowns ("AK"), else m²
    double Total = 0;               // what the parts add up to
    int32_t Count = 2;              // parts of an equal split
    std::vector<std::string> Typed; // values or shares as typed, one per part
};

struct TDivParts {
    TAreaArray Values;
    bool HasRemainder = false; // the last part was not typed: it takes what is left
    std::string RemainderText; // its value (or share) as the grid shows it
    std::string Error;         // Hungarian; Values is then empty
};

// False with Error set when the parts cannot be formed.
bool BuildDivParts(const TDivPartsInput& input, TDivParts& parts);

// "1/3", "0,25", "25%" … into a reduced fraction with both terms at least 1; false otherwise.
bool ParseShare(const std::string& text, int64_t& numerator, int64_t& denominator);
// a/b ± c/d (sign 1 or -1), reduced; false and a/b unchanged when a term would leave 64 bits.
bool AddFractions(int64_t& a, int64_t& b, int64_t c, int64_t d, int32_t sign);

// n numbers from start on ("45" starts "45/1"); all empty when the part after "/" is not a number.
std::vector<std::string> HrszSequence(const std::string& start, int32_t n);
// The first number free after the parcel's own on its layer: "12/3" with 12/4 and 12/9 present
// gives "12/10", "45" gives "45/1"; empty without a parcel number.
std::string NextFreeHrsz(const TMapDoc& doc, const TMapObject* parcel);
// Degrees clockwise from north in [0, 360).
double DirectionBearing(TPt a, TPt b);
