#pragma once
// An action of the main window as a user's click reaches it: after the enabling pass, and only
// when that left it enabled.
#include "app/fMain.h"

#include <QAction>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

inline void TriggerAction(TMainForm& form, const char* name) {
    form.UpdateAllActions();
    QAction* a = form.Action(name);
    ASSERT_NE(a, nullptr) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
}

// A way the user closes the program's window.
struct TCloseRoad {
    const char* Name;
    std::function<void(TMainForm&)> Close;
};

// The ways that end the program: the window's close message, which its title bar's button, Alt+F4
// and a task bar or window list send (the last without focusing the window), and Fájl › Kilépés.
inline std::vector<TCloseRoad> ProgramCloseRoads() {
    return {{"the window's close message", [](TMainForm& f) { f.windowHandle()->close(); }},
            {"Fájl › Kilépés", [](TMainForm& f) { TriggerAction(f, "acExit"); }}};
}
