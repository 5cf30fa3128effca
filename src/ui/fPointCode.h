#pragma once
// The point-code chooser of a table's point-code group. Until its window is built here it answers
// "cancelled" and leaves the code unchanged.
#include <string>

class TTemplate;

// True when the (trimmed) code changed.
bool PickPointCode(const TTemplate& tmpl, const std::string& table, std::string& code);
