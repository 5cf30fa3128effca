#include "ui/uWindowOwner.h"

#include "support/TestQtApp.h"
#include "ui/uDialogs.h"
#include "ui/uGuarded.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {
void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The window the window system was told the window belongs to.
const QWindow* ToldOwner(const QWidget& w) {
    return w.windowHandle() ? w.windowHandle()->transientParent() : nullptr;
}

void ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    Settle();
}

class WindowOwnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        InstallOwnerWatch();
        Main.setObjectName("Main");
        SetApplicationMainForm(&Main);
        ShowActive(Main);
    }
    void TearDown() override {
        RemoveOwnerWatch();
        SetApplicationMainForm(nullptr);
        ClearModalAnswers();
    }
    QMainWindow Main;
};
} // namespace

// A window made without a parent belongs to the active window, else the main window; one with a
// parent to its parent's window while that is shown; never to a window that belongs to it.
TEST_F(WindowOwnerTest, EveryWindowBelongsToTheWindowItWasOpenedFrom) {
    QDialog alone;
    alone.show();
    Settle();
    EXPECT_EQ(ToldOwner(alone), Main.windowHandle()) << "without a parent, over the main window";
    alone.hide();

    QDialog outer;
    ShowActive(outer);
    ASSERT_EQ(QApplication::activeWindow(), &outer);
    QDialog inner;
    inner.show();
    Settle();
    EXPECT_EQ(ToldOwner(inner), outer.windowHandle()) << "opened from a dialog without a parent";
    // The outer dialog shown again while the inner one is active: not its owner's owner.
    outer.hide();
    inner.activateWindow();
    Settle();
    outer.show();
    Settle();
    EXPECT_EQ(ToldOwner(outer), Main.windowHandle()) << "no ring";
    inner.hide();
    outer.hide();

    QWidget hiddenParent;
    QDialog child(&hiddenParent);
    child.show();
    Settle();
    EXPECT_EQ(ToldOwner(child), Main.windowHandle()) << "its parent's window hidden";
    child.hide();

    QDialog parented(&Main);
    parented.show();
    Settle();
    EXPECT_EQ(ToldOwner(parented), Main.windowHandle()) << "its parent's window";
    parented.hide();

    // A tool window, and a box of the modal runner without a parent.
    QWidget tool(nullptr, Qt::Tool);
    tool.show();
    Settle();
    EXPECT_EQ(ToldOwner(tool), Main.windowHandle()) << "a tool window";
    tool.hide();
    const QWindow* boxOwner = nullptr;
    QueueModalAnswer([&](QDialog& box) {
        box.show();
        Settle();
        boxOwner = ToldOwner(box);
        box.hide();
        return int(mrOK);
    });
    MessageDlg(nullptr, "Próba", mtInformation, mbOK);
    EXPECT_EQ(boxOwner, Main.windowHandle()) << "a message box";

    // The main window and menus belong to nobody here.
    EXPECT_EQ(ToldOwner(Main), nullptr);
    QMenu menu;
    menu.addAction("a");
    menu.popup(QPoint(10, 10));
    Settle();
    EXPECT_EQ(WindowOwner(&menu), nullptr);
    menu.hide();
}
