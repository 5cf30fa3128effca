#pragma once
// Typing into a spin box as a user does: the old text selected, then one key for each character.
#include "support/KeyTyping.h"

#include <QAbstractSpinBox>
#include <QString>

inline void TypeIntoSpinBox(QAbstractSpinBox* spin, const QString& text) {
    spin->selectAll();
    TypeKeys(spin, text);
}
