#include "app/selftest/uSelfTestBatchSymbolsLines.h"

void InstallBatchSymbolsLineSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
