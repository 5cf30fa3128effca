#pragma once
// What the build recorded about itself.
#include <string>

// The day the build was configured, "yyyy/mm/dd" (SOURCE_DATE_EPOCH pins it for a reproducible build).
std::string ProgramBuildDate();
