#include "app/selftest/uSelfTestVertexMarks.h"

void InstallVertexMarksSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
