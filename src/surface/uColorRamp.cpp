// Colour ramps (not read yet: see the header).
#include "surface/uColorRamp.h"

const TColorRamp* FindColorRamp(const std::string&) {
    static const TColorRamp builtIn{"domborzat", "Domborzat"};
    return &builtIn;
}

std::string ColorRampCaption(const TColorRamp& ramp) {
    return ramp.Title;
}

std::vector<std::string> ColorRampCaptions() {
    return {};
}

const TColorRamp* FindColorRampByCaption(const std::string&) {
    return nullptr;
}
