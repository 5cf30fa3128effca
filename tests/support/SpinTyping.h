#pragma once
// Typing into a spin box as a user does: the old text selected, then one key for each character.
#include <QAbstractSpinBox>
#include <QString>
#include <QTest>

inline void TypeIntoSpinBox(QAbstractSpinBox* spin, const QString& text) {
    spin->selectAll();
    QTest::keyClicks(spin, text);
}
