#pragma once
// Helpers of the dialog tests.
#include "support/TestQtApp.h"

#include <QListWidget>
#include <string>

// The texts of a list's items, each ended by a newline.
inline std::string ListItems(const QListWidget* list) {
    std::string r;
    for (int i = 0; i < list->count(); ++i) r += list->item(i)->text().toStdString() + "\n";
    return r;
}
