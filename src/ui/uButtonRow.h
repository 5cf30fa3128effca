#pragma once
// The closing row of a dialog: a stretch, then its accepting button btnOK (the default) and btnCancel,
// wired to accept and reject; a dialog that checks its input before closing passes its own onOk.
// Without one, OK refuses while a number box of the dialog does not read (TypedBoxesRead).
#include "ui/uQtText.h"
#include "ui/uTypedBox.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include <functional>

class QEvent;

// A key press of Return or Enter (the keypad's too), with no other modifier.
bool IsEnterKey(const QEvent* event);

// For a window whose buttons must not take Enter from its fields. Qt makes the first auto-default
// button the default of a window that has none when it shows, and a button that had the focus hands
// the role to the window's former default, so Enter in a field would press one of them. From its
// first showing no button of the window is auto-default: Enter presses only a default set on
// purpose, and a focused button still answers Enter itself.
void NoAutoDefaultButtons(QDialog* dialog);

inline void AddOkCancelRow(QDialog* dialog, QBoxLayout* layout, const QString& okCaption, QPushButton*& ok,
                           QPushButton*& cancel, std::function<void()> onOk = nullptr) {
    auto* row = new QHBoxLayout();
    ok = Named(new QPushButton(okCaption, dialog), "btnOK");
    ok->setDefault(true);
    cancel = Named(new QPushButton("Mégse", dialog), "btnCancel");
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    if (onOk)
        QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOk));
    else
        QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] {
            if (TypedBoxesRead(dialog)) dialog->accept();
        });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}
