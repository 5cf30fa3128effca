#pragma once
// One QApplication for all GUI tests of the executable (gtest_main owns main).
#include <QApplication>
#include <QListWidget>
#include <string>

inline void EnsureTestApplication() {
    static int argc = 1;
    static char name[] = "velm_tests_app";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// The texts of a list's items, each ended by a newline.
inline std::string ListItems(const QListWidget* list) {
    std::string r;
    for (int i = 0; i < list->count(); ++i) r += list->item(i)->text().toStdString() + "\n";
    return r;
}
