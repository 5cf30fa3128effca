#pragma once
// The main window's answer to tool 78: the picked buildings become EÖI objects.
#include "edit/uEditTools.h"

#include <string>

class TMainForm;

// Assigns the tool's callback to EoiPicked.
void WireEoiCommand(TMainForm& form);
// The EÖI dialog for the picked buildings and its plan executed as one undo step.
void EoiPicked(TMainForm& form, const TEditObjList& objects);
// Under the self-test, typed into the dialog's start letter when its plan is valid; empty types
// none. The self-test's sections set it and put it back.
extern std::string SelfTestEoiStartLetter;
