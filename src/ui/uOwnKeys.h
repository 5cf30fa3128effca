#pragma once
// Keys a control keeps for itself where the main window's shortcuts would otherwise take them: a
// list whose own window gives it Ctrl+C and Ctrl+A copies and selects its rows, and no map command
// runs. The main window's key routing asks the focused control before its actions see the key.
#include <QKeySequence>
#include <QList>

class QWidget;

void KeepOwnKeys(QWidget* control, const QList<QKeySequence>& keys);
// The keys the control keeps; none for a null control or one that keeps none.
QList<QKeySequence> OwnKeysOf(const QWidget* control);
