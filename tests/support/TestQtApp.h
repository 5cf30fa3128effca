#pragma once
// One application object for every Qt-bound test of an executable (gtest_main owns main).
// The program's own application object serves widget, painting and clipboard tests alike, and
// catches exceptions of event handlers as the program does.
#include "app/uVelmApp.h"

inline void EnsureTestApplication() {
    static int argc = 1;
    static char name[] = "velm_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new TVelmApplication(argc, argv);
}
