// TMainForm: work of other commands that the file road calls. Each keeps what it is given, does
// the least that loses nothing, and names its format or job where it has to refuse, so nothing
// passes for done; each is replaced where its command is built.
#include "app/fMain.h"
#include "ui/uDialogs.h"

#include <filesystem>
#include <iostream>

// ---- dialogs of other commands

bool RunSelfTest(TMainForm&, const std::string& name) {
    std::cerr << "A beépített önteszt még nem készült el (" << name << ")." << std::endl;
    return false;
}
