// TEditTools: direction measurement, script point input and the baseline phases.
#include "edit/uEditTools.h"

void TEditTools::EndDirectionMeasure(bool) {
    DirMeasuring = false;
}

void TEditTools::EndScriptPointInput(bool) {
    ScriptInput = false;
}

// The prompt of the current baseline phase; empty until the baseline tools are built.
void TEditTools::BaselinePrompt(std::string& text) {
    text.clear();
}

// The points of a direction measurement and of a script input come with those inputs; until then
// a click keeps the input waiting.
void TEditTools::DirectionMeasureClick() {}
void TEditTools::ScriptPointClick() {}
