#pragma once
// Queued answers for the common boxes of the modal road: a file dialog and a question box.
#include "ui/uDialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <string>

// Answers the next file dialog with the given file or folder (and 1-based filter), or cancels it
// when file is empty.
inline void QueueFileAnswer(const std::string& file, bool* shown = nullptr, int filter = 0) {
    QueueModalAnswer([file, shown, filter](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (shown) *shown = true;
        if (!dlg || file.empty()) return int(mrCancel);
        if (filter > 0) dlg->selectNameFilter(dlg->nameFilters().value(filter - 1));
        dlg->selectFile(QString::fromStdString(file));
        return int(mrOK);
    });
}

// Answers the next question box by clicking the button with that caption.
inline void QueueButtonAnswer(const std::string& caption, std::string* text = nullptr) {
    QueueModalAnswer([caption, text](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        EXPECT_NE(box, nullptr);
        if (!box) return int(mrCancel);
        if (text) *text = box->text().toStdString();
        bool found = false;
        for (QAbstractButton* b : box->buttons())
            if (b->text().toStdString() == caption) {
                b->click();
                found = true;
            }
        EXPECT_TRUE(found) << caption;
        return int(mrOK);
    });
}
