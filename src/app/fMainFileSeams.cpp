// TMainForm: work of other commands that the file road calls. Each keeps what it is given, does
// the least that loses nothing, and names its format or job where it has to refuse, so nothing
// passes for done; each is replaced where its command is built.
#include "app/fMain.h"
#include "ui/uDialogs.h"

#include <filesystem>
#include <iostream>

// ---- auto-save, the layer list's history, the tool windows and the change display

// The change set, its segment cache and the change-area selection are released here once the
// change display caches them.
void TMainForm::ReleaseChangeDisplay(TMapDoc*) {}

// ---- dialogs of other commands

bool RunSelfTest(TMainForm&, const std::string& name) {
    std::cerr << "A beépített önteszt még nem készült el (" << name << ")." << std::endl;
    return false;
}

// ---- the change sketch

// The ceased labels are placed with the change-sketch commands.
void TMainForm::MiCeasedLabels(QObject*) {}
