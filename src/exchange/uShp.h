#pragma once
// ESRI Shape files and their dBASE tables. So far only the UTF-8 test that the code-page
// detection and the point lists share is here.
#include <string_view>

// Well-formed UTF-8: a byte below 0x80 stands alone; 110xxxxx, 1110xxxx and 11110xxx bytes are
// followed by one, two or three 10xxxxxx bytes within the text; any other lead byte is invalid.
bool IsValidUtf8(std::string_view s);
