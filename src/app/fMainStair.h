#pragma once
// The stair command of tool 55 (fMainStair.cpp): the tool's answers and the modal stair dialog.
#include <cstdint>
#include <functional>

class TMainForm;
class TStairForm;

void WireStairTool(TMainForm& form);

// Under the self-test the stair dialog is not run: the hook fills it, the preview follows it and
// result (1 OK, 2 Cancel) answers it. A null hook with result 0 ends the answering.
void SetStairSelfTestAnswer(TMainForm& form, std::function<void(TStairForm&)> hook, int32_t result);
