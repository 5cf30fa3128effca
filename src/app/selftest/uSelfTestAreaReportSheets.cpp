#include "app/selftest/uSelfTestAreaReportSheets.h"

void InstallAreaReportSheetSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
