#include "app/selftest/uSelfTestRightsOfWay.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "model/uMapDoc.h"
#include "rightsofway/uVezjogOutput.h"
#include "rightsofway/uVezjogReport.h"

#include <QAction>

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* StatementSample = "vezjog_kimutatas.velm";

std::string TempFile(const std::string& name) {
    return (std::filesystem::path(SelfTestTempFolder()) / name).string();
}

// The item stands under the rights-of-way menu after the item before (if any) and its action is
// visible and enabled.
void CheckVezjogItem(TMainForm& form, const TAreaCheck& check, const std::string& item,
                     const std::string& after) {
    const std::string action = "ac" + item.substr(3);
    bool placed = MenuPlaced(form, item, "mnuVezjog", action, "Vezetékjog");
    if (placed && !after.empty()) placed = MenuItemIndex(form, item) > MenuItemIndex(form, after);
    QAction* a = form.Action(action);
    check(placed && a && a->isVisible() && form.IsActionEnabled(a), "menüpont");
}

std::vector<std::string> ByteLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < bytes.size()) {
        size_t end = bytes.find("\r\n", from);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}

// ---- the TKCS list

void TkcsList(TMainForm& form) {
    const TAreaCheck check("TKCS lista");
    CheckVezjogItem(form, check, "mnuVezjogTkcs", "mnuVezjogOwners");
    const std::string csv = TempFile("velm_selftest_tkcs.csv");
    TSelfTestSampleMap opened(form, StatementSample, TSelfTestSampleMap::omDrop);
    const TPutBack removeFile([&] {
        std::error_code ec;
        std::filesystem::remove(csv, ec);
    });
    check(opened.Added() == 1, "a mintatérkép nem nyílt meg");
    TMapDoc& m = *form.FActiveMap;
    std::string name;
    {
        TVezjogReport report;
        ComputeRightOfWay(report, m);
        name = VezjogTkcsFileName(m, report);
    }
    check(name == "TKCS_xxxxxxx_Mintafalva_bt_KIF.csv", "fájlnév: " + name);
    check(form.WriteVezjogTkcsList(&m, csv) && std::filesystem::exists(csv), "mentés");
    const std::vector<std::string> lines = ByteLines(csv);
    check(lines.size() == 4 && lines[0] == "Hrsz;Ingatlan (nm);vezet\xE9kjog (nm)" &&
              lines[1] == "103;600;30",
          "a fájl tartalma: " + Joined(lines, ","));
    check(!m.Modified, "a mentés nem módosítja a térképet");
    form.FSelfTestLog.push_back("     TKCS lista: " + name + ", 3 földrészlet");
}

} // namespace

void InstallRightsOfWaySections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 154, TkcsList);
}
