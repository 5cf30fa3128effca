#pragma once
// The number at the start of a text that a test reads (a field, a message, a request, an outside
// tool's output), read as the program writes numbers: "." as the decimal point, whatever the
// process's locale, where atof, stod and sscanf follow it. Leading blanks are skipped; NaN when no
// number starts there.
#include <charconv>
#include <limits>
#include <string_view>

inline double LeadingNumber(std::string_view s) {
    size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos) return std::numeric_limits<double>::quiet_NaN();
    if (s[i] == '+') ++i;
    double v = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(s.data() + i, s.data() + s.size(), v);
    return v;
}
