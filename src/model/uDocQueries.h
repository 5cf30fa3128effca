#pragma once
// The free helpers of the document queries (the queries themselves are TMapDoc methods of this
// unit, declared in uMapDoc.h).
#include <string>

// Trimmed, with A-Z and the Hungarian accented capitals folded to lower case; accents stay.
std::string HuLowerTrim(const std::string& s);
