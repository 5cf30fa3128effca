#include "app/selftest/uSelfTestSnapChoice.h"

void InstallSnapChoiceSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
