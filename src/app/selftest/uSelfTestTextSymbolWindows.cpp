#include "app/selftest/uSelfTestTextSymbolWindows.h"

void InstallTextSymbolWindowSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
