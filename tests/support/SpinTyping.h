#pragma once
// Typing into a spin box as a user does: the old text selected, then one key for each character
// (an empty text: the old one deleted). Pasting: the text on the clipboard, the old text selected,
// Ctrl+V.
#include "support/KeyTyping.h"
#include "ui/uTypedBox.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPalette>
#include <QString>
#include <gtest/gtest.h>

#include <string>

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

// A text that does not read leaves the box's value and is shown as typed (a fraction box shows its
// commas as the points it reads), marked; the box is then the form's first unread one (unless it is
// hidden), named by a label of its own. Putting the value back shows the value's text again.
inline void ExpectUnreadTextRefused(QWidget* form, QAbstractSpinBox* spin, const QString& typed,
                                    const std::string& where) {
    // The value set anew, as a form sets it: the one the box goes back to.
    const QVariant value = spin->property("value");
    const QVariant low = spin->property("minimum");
    spin->setProperty("value", value != low ? low : spin->property("maximum"));
    spin->setProperty("value", value);
    const QString before = spin->text();
    TypeIntoSpinBox(spin, typed);
    QString shown = typed;
    if (spin->inherits("QDoubleSpinBox")) shown.replace(',', '.');
    EXPECT_EQ(spin->text(), shown) << where;
    EXPECT_EQ(spin->property("value"), value) << where;
    EXPECT_TRUE(MarkedUnread(spin)) << where;
    if (!spin->isHidden()) {
        EXPECT_EQ(FirstUnreadTypedBox(form), spin) << where;
    }
    const std::string caption = TypedBoxCaption(spin);
    EXPECT_FALSE(caption.empty()) << where;
    EXPECT_NE(caption, spin->objectName().toStdString()) << where;
    spin->setProperty("value", value);
    EXPECT_EQ(spin->text(), before) << where;
}
