#include "app/selftest/uSelfTestDrawingPrint.h"

void InstallDrawingPrintSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
