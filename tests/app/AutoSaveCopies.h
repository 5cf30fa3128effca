#pragma once
// The map copies the window's own auto-save session holds now.
#include "app/fMain.h"
#include "app/uAutoSave.h"

#include <filesystem>

inline int OwnAutoSaveCopies(const TMainForm& form) {
    if (!form.FAutoSave || form.FAutoSave->folder.empty()) return 0;
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(form.FAutoSave->folder))
        if (e.path().extension() == ".velm") ++n;
    return n;
}
