#pragma once
// A text read line by line, as files of either line break come.
#include <string>
#include <vector>

// The lines of a text ended by LF or CR LF, without their breaks; a break at the end adds no empty
// line.
std::vector<std::string> TextLines(const std::string& text);
