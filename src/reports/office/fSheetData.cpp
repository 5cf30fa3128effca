#include "reports/office/fSheetData.h"

#include "model/uMapDoc.h"
#include "model/uObjectCopy.h"
#include "model/uText.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <filesystem>

namespace {
// Characters no file name may hold become "_".
std::string FileNamePart(std::string s) {
    for (char& c : s)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos ||
            static_cast<unsigned char>(c) < 32)
            c = '_';
    return s;
}
} // namespace

void ShowSheetDataDialog(TMapDoc*, const TPrintArea*, TSheetRequest, bool, const std::string&) {}

void ShowFormsForMap(TMapDoc* doc, const std::string& preselect) {
    if (doc) ShowSheetDataDialog(doc, nullptr, nullptr, true, preselect);
}

bool AskSheetFileName(const TMapDoc* doc, const std::string& areaName, const std::string& templatePath,
                      bool isForm, std::string& fileName) {
    namespace fs = std::filesystem;
    std::string base = doc && !doc->FileName.empty() ? fs::path(doc->FileName).stem().string()
                                                     : (doc ? doc->Name : std::string());
    if (!areaName.empty()) base += "_" + areaName;
    const std::string proposal =
        FileNamePart(base) + "_" + FileNamePart(fs::path(templatePath).stem().string()) + ".odt";
    QFileDialog dlg(QApplication::activeWindow());
    dlg.setObjectName("dlgSheetSave");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setWindowTitle(isForm ? "Nyomtatvány mentése" : "Rajzlap mentése");
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilters({"OpenDocument-szöveg (*.odt)"});
    dlg.setDefaultSuffix("odt");
    dlg.setDirectory(QString::fromStdString(DocumentFolder(doc)));
    dlg.selectFile(QString::fromStdString(proposal));
    if (ExecModal(dlg) != mrOK || dlg.selectedFiles().isEmpty()) return false;
    fileName = dlg.selectedFiles().front().toStdString();
    if (LowerAscii(fs::path(fileName).extension().string()) != ".odt") fileName += ".odt";
    return true;
}

void ShowSheetResult(const std::string& fileName, const TSheetFillResult& result, const TSheetPaper&, double,
                     double, bool isForm) {
    std::string text =
        std::string(isForm ? "A nyomtatvány elkészült:\n" : "A rajzlap elkészült:\n") + fileName;
    if (!result.Notes.empty()) text += "\n\n" + result.Notes;
    MessageDlg(QApplication::activeWindow(), text, mtInformation, mbOK);
}
