#pragma once
// The stair command of tool 55 (fMainStair.cpp): the tool's answers and the modal stair dialog.
class TMainForm;

void WireStairTool(TMainForm& form);
