#pragma once
// The code-list chooser (for example the settlements of TELEPULES_ID). Until its window is built
// here it answers "cancelled" and leaves the code unchanged.
#include <string>

class TCodeList;

bool PickCode(const std::string& caption, const TCodeList* codeList, std::string& code);
