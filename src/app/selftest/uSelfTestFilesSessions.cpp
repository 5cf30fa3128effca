#include "app/selftest/uSelfTestFilesSessions.h"

void InstallFilesSessionSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
