#pragma once
// Typing a text as a user does, one key for each character. QTest's own typing knows ASCII only;
// other characters (a no-break space between digit groups) come as a key that carries its text.
#include <QString>
#include <QTest>
#include <QWidget>

inline void TypeKeys(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
