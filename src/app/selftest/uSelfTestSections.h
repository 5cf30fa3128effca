#pragma once
// The sections of the built-in self-test in their run order: number, title (what the marker and
// the log show) and body. A section without a body is not built yet: the dispatcher reports it
// as missing, never as passed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TMainForm;

// A section's steps on the live main window; a failed check raises Exception.
using TSelfTestBody = std::function<void(TMainForm&)>;

struct TSelfTestSection {
    int32_t Number = 0;
    std::string Title;
    TSelfTestBody Body;
};

// The 152 rows in run order: 1-8, 10-72, 74-113, 130, 131, 133-154, 114-129 and 9 last. The
// numbers are names: they are neither consecutive in the run nor without gaps. Tests put bodies
// of their own into the rows and take them out again.
std::vector<TSelfTestSection>& SelfTestSections();
// Gives the row of a section number its body; the topic units call it while the table is made.
// A number outside the table raises Exception.
void SetSectionBody(std::vector<TSelfTestSection>& rows, int32_t number, TSelfTestBody body);
// The row of a section number; nullptr for a number outside the table.
TSelfTestSection* FindSelfTestSection(int32_t number);
