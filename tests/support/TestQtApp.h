#pragma once
// One application object for every Qt-bound test of an executable (gtest_main owns main).
// A QApplication serves widget, painting and clipboard tests alike.
#include <QApplication>

inline void EnsureTestApplication() {
    static int argc = 1;
    static char name[] = "velm_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}
