// TMainForm: the project commands, a list of maps in one file.
#include "app/fMain.h"

#include <filesystem>

void TMainForm::OpenProject(const std::string& fileName) {
    // Reading projects joins here with the project commands; until then the file is named only.
    ReportFileError("A projekt megnyitása még nem készült el: " +
                    std::filesystem::path(fileName).filename().string());
}

bool TMainForm::ProjectChanged() {
    return false;
}

bool TMainForm::SaveProject(const std::string&) {
    ReportFileError("A projekt mentése még nem készült el.");
    return false;
}

bool TMainForm::ConfirmSaveProject() {
    return true;
}
