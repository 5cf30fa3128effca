#pragma once
// The closing row of a dialog: a stretch, then its accepting button btnOK (the default) and btnCancel,
// wired to accept and reject.
#include "ui/uQtText.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

inline void AddOkCancelRow(QDialog* dialog, QBoxLayout* layout, const QString& okCaption, QPushButton*& ok,
                           QPushButton*& cancel) {
    auto* row = new QHBoxLayout();
    ok = Named(new QPushButton(okCaption, dialog), "btnOK");
    ok->setDefault(true);
    cancel = Named(new QPushButton("Mégse", dialog), "btnCancel");
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}
