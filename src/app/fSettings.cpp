#include "app/fSettings.h"

#include "exchange/itr/uItrFonts.h"
#include "model/uText.h"
#include "ui/uDialogs.h"

#include <QFileDialog>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <string>
#include <vector>

int32_t ScaleForExtent(const TBBox& extent) {
    constexpr int32_t MaxScale = 100000000;
    if (extent.MinX > extent.MaxX || extent.MinY > extent.MaxY) return 1000;
    const double s =
        std::max((extent.MaxY - extent.MinY) * 1000.0 / 277.0, (extent.MaxX - extent.MinX) * 1000.0 / 190.0);
    if (!(s > 0)) return 1000;
    const int k = static_cast<int>(std::floor(std::log10(s)));
    for (int i = std::max(k - 1, 0); i <= 8; ++i)
        for (const double step : {1.0, 2.0, 2.5, 4.0, 5.0}) {
            const double c = step * std::pow(10.0, i);
            if (s - 1e-9 <= c) return std::clamp(static_cast<int32_t>(std::lround(c)), 1, MaxScale);
        }
    return MaxScale;
}

bool LoadItrSymbolSets(QWidget* owner) {
    QFileDialog dlg(owner);
    dlg.setObjectName("dlgItrFonts");
    dlg.setWindowTitle("ITR 2.5 jelkészlet könyvtár");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    if (ExecModal(dlg) != mrOK || dlg.selectedFiles().isEmpty()) return false;
    const std::string folder = dlg.selectedFiles().front().toStdString();
    std::vector<std::string> sets;
    int32_t glyphs = 0;
    bool converted = false;
    try {
        converted = ConvertItrFonts(folder, ItrSymbolsXmlPath(), &sets, glyphs);
    } catch (const std::exception& e) {
        MessageDlg(owner, std::string("ITR jelkészletek: ") + e.what(), mtError, mbOK);
        return false;
    }
    if (!converted || sets.empty()) {
        MessageDlg(owner, "A mappában nincs beolvasható ITR 2.5-ös jelkészlet:\r\n" + folder, mtWarning,
                   mbOK);
        return false;
    }
    std::string text = fmt::format("Betöltve: {} jelkészlet, {} jel.\r\n", sets.size(), glyphs);
    bool main = false;
    for (const std::string& name : sets) {
        text += "\r\n" + name;
        main = main || SameTextAscii(name, "F2_DAT1-M2.FNT");
    }
    if (!main)
        text += "\r\n\r\nA fő jelkészlet (F2_DAT1-M2.FNT) hiányzik: a rajzok jeleinek többsége helyettesítő "
                "rajzot kap. A jelkészletek a Beállítások ablakban újra betölthetők.";
    MessageDlg(owner, text, mtInformation, mbOK);
    return true;
}
