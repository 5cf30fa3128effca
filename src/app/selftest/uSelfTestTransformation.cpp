#include "app/selftest/uSelfTestTransformation.h"

void InstallTransformationSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
