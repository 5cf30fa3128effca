#pragma once
// Line types as one line of text ("5 -1.5 D(both;fwd;S:12;1;0;0;0;0) P(0.5)") and, on the
// painting side, their decorations, pattern signs, gaps and parallels.
#include "uTemplateSymbology.h"

#include <string>
#include <string_view>

std::string FormatLineTypeDef(const TLineType& lineType);
// Replaces the elements, decorations and parallels; never fails, skips what it cannot read.
void ParseLineTypeDef(TLineType& lineType, std::string_view text);
