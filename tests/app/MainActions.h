#pragma once
// An action of the main window as a user's click reaches it: after the enabling pass, and only
// when that left it enabled.
#include "app/fMain.h"

#include <QAction>
#include <gtest/gtest.h>

inline void TriggerAction(TMainForm& form, const char* name) {
    form.UpdateAllActions();
    QAction* a = form.Action(name);
    ASSERT_NE(a, nullptr) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
}
