#pragma once
// One QApplication for all GUI tests of the executable (gtest_main owns main).
#include <QApplication>

inline void EnsureTestApplication() {
    static int argc = 1;
    static char name[] = "velm_tests_app";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}
