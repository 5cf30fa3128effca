#pragma once
// Typing into a grid cell as a user does: the view's own editor opens on the cell and takes the
// text and the closing key; the view's queued commit is delivered before the caller looks. Pasting
// is the same with the text on the clipboard and Ctrl+V.
#include "support/KeyTyping.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

inline void EnterInCell(QAbstractItemView* view, int row, int col, const char* text, Qt::Key key,
                        bool paste) {
    const QModelIndex cell = view->model()->index(row, col);
    view->setCurrentIndex(cell);
    view->edit(cell);
    const QList<QLineEdit*> editors = view->viewport()->findChildren<QLineEdit*>();
    ASSERT_FALSE(editors.isEmpty());
    QLineEdit* editor = editors.last(); // the newest: a closed one goes later
    editor->selectAll();
    if (paste) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else {
        TypeKeys(editor, QString::fromUtf8(text));
    }
    QTest::keyClick(editor, key);
    QCoreApplication::sendPostedEvents();
}

inline void TypeInCell(QAbstractItemView* view, int row, int col, const char* text,
                       Qt::Key key = Qt::Key_Return) {
    EnterInCell(view, row, col, text, key, false);
}

inline void PasteInCell(QAbstractItemView* view, int row, int col, const char* text) {
    EnterInCell(view, row, col, text, Qt::Key_Return, true);
}
