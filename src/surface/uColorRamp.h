#pragma once
// Colour ramps of the terrain surfaces (".velmpal" files). Until the ramp files are read here the
// list is empty: the lookup by name answers the built-in "domborzat" ramp and no caption matches.
#include <string>
#include <vector>

struct TColorRamp {
    std::string Name; // the key: the file name lower-cased
    std::string Title;
};

// Never nil: an empty or unknown name gives "domborzat".
const TColorRamp* FindColorRamp(const std::string& name);
std::string ColorRampCaption(const TColorRamp& ramp);
std::vector<std::string> ColorRampCaptions();
// nil when no ramp has that caption.
const TColorRamp* FindColorRampByCaption(const std::string& caption);
