#pragma once
// A queued answer for the manual point entry: one point typed and added, then the dialog closed.
#include "edit/fPointInput.h"
#include "ui/uDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>

inline void QueuePointEntry(const std::string& y, const std::string& x) {
    QueueModalAnswer([y, x](QDialog& d) {
        auto* form = dynamic_cast<TPointForm*>(&d);
        EXPECT_NE(form, nullptr);
        if (!form) return int(mrCancel);
        form->EdY->setText(QString::fromStdString(y));
        form->EdX->setText(QString::fromStdString(x));
        form->btnAdd->click();
        return int(mrCancel);
    });
}
