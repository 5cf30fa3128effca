// Filling the main window's reused popup menus. A menu may be refilled from inside one of its own
// items' clicks (an answer that asks the next question), so old items are removed at once but
// deleted later.
#pragma once

#include "app/uVelmApp.h"

#include <QAction>
#include <QMenu>

#include <string>

inline void ClearMenuItems(QMenu* menu) {
    for (QAction* a : menu->actions()) {
        menu->removeAction(a);
        if (a->parent() == menu) a->deleteLater();
    }
}

// The menu emptied and headed by its disabled title.
inline void StartMenu(QMenu* menu, const std::string& title) {
    ClearMenuItems(menu);
    QAction* item = menu->addAction(QString::fromStdString(title));
    item->setEnabled(false);
    item->setData(-100);
}

// An item carrying tag whose click calls click(tag) while form lives.
template <class F>
QAction* AddMenuItem(QMenu* menu, QWidget* form, const std::string& caption, int32_t tag, F click) {
    QAction* item = menu->addAction(QString::fromStdString(caption));
    item->setData(tag);
    QObject::connect(item, &QAction::triggered, form, Guarded(form, [click, tag] { click(tag); }));
    return item;
}
