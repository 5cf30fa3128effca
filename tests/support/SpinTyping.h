#pragma once
// Typing into a spin box as a user does: the old text selected, then one key for each character
// (an empty text: the old one deleted). Pasting: the text on the clipboard, the old text selected,
// Ctrl+V.
#include "support/KeyTyping.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPalette>
#include <QString>

inline void TypeIntoSpinBox(QAbstractSpinBox* spin, const QString& text) {
    spin->selectAll();
    if (text.isEmpty()) QTest::keyClick(spin, Qt::Key_Backspace);
    TypeKeys(spin, text);
}

inline void PasteIntoSpinBox(QAbstractSpinBox* spin, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
}

// The mark of a box whose text does not read: its base differs from its parent's (or the
// application's, for a box of its own).
inline bool MarkedUnread(const QWidget* box) {
    const QPalette around = box->parentWidget() ? box->parentWidget()->palette() : QGuiApplication::palette();
    return box->palette().color(QPalette::Base) != around.color(QPalette::Active, QPalette::Base);
}
