#pragma once
// The tail of a command that changes the map after pushing its undo step: a raised error or a
// false result takes the step back; the self-test raises the reason, the user sees it in a box.
#include "app/fMain.h"
#include "model/uErrors.h"
#include "ui/uDialogs.h"

#include <string>

// action(message) answers whether the change went through. True when it did.
template <class F>
bool RunRevertingStep(TMainForm& form, TMapDoc& doc, const std::string& failPrefix, F&& action) {
    std::string message;
    bool ok = false;
    try {
        ok = action(message);
    } catch (...) {
        doc.RevertToLastUndo();
        form.InvalidateMap();
        throw;
    }
    if (ok) return true;
    doc.RevertToLastUndo();
    form.SelectionChanged(nullptr);
    form.InvalidateMap();
    if (form.FSelfTest) throw EVelmError(failPrefix + ": " + message);
    MessageDlg(&form, message, mtWarning, mbOK);
    return false;
}
