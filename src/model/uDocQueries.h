#pragma once
// The free helpers of the document queries (the queries themselves are TMapDoc methods of this
// unit, declared in uMapDoc.h).
#include <string>
#include <string_view>

class TMapDoc;

// Trimmed, with A-Z and the Hungarian accented capitals folded to lower case; accents stay.
std::string HuLowerTrim(const std::string& s);
// The code's text in the template's code list of that name; empty when either is missing.
std::string CodeCaption(const TMapDoc& doc, std::string_view listName, std::string_view code);
