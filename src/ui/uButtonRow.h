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

// The keys of a dialog (the window watcher gives them to every dialog of the program at its first
// show). Qt makes every push button of a dialog auto-default: Enter in a field would press the button
// that last had the focus, or the first one made (one that opens another window, or suggests values
// over the user's). From the first showing no button of the window is auto-default, so Enter presses
// only the dialog's default button: the one set on purpose, else its accepting button (AcceptingButton).
// A focused button still answers Enter itself.
void SetDialogKeys(QDialog* dialog);

// For a window whose buttons must not take Enter from its fields: its keys as above, but no button
// becomes the default unless the dialog sets one itself.
void NoAutoDefaultButtons(QDialog* dialog);

// The button that accepts the dialog: the one named btnOK (BtnOK), else the accepting button of a
// button box; nullptr when it has neither.
QPushButton* AcceptingButton(QDialog* dialog);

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
