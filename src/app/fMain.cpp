#include "app/fMain.h"

#include "app/uDialogs.h"
#include "app/uStartup.h"
#include "app/uUpdateCheck.h"
#include "app/uVelmApp.h"
#include "app/uWindowPos.h"
#include "model/uFiles.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "platform/uErrorLog.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTimer>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    if (!ApplicationMainForm()) SetApplicationMainForm(this);
    resize(1280, 820);
    FormCreate(this);
}

TMainForm::~TMainForm() {
    FormDestroy(this);
}

void TMainForm::FormCreate(QObject*) {
    FFirstShow = true;
    setWindowTitle("VELM");
    LoadSettings();
    if (TVelmApplication* app = VelmApp())
        app->OnException = [this](QObject* sender, std::exception_ptr error) {
            LogUnhandledException(sender, error);
        };
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) FormShow(this);
}

void TMainForm::FormShow(QObject*) {
    if (!FFirstShow) return;
    FFirstShow = false;
    // After the window is on the screen, so the box has a parent to stand over.
    QTimer::singleShot(0, this, [this] { ShowSettingsBackupNotice(); });
}

void TMainForm::ShowSettingsBackupNotice() {
    const std::string backup = TakeSettingsBackupNotice();
    if (backup.empty() || FSelfTest || HasBatchOption(CommandLineParams())) return;
    MessageDlg(this,
               "A beállítások fájlja nem volt olvasható, ezért a program az alapbeállításokkal indult.\n"
               "A régi fájl megmaradt: " +
                   backup,
               mtWarning, mbOK);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    try {
        FormCloseQuery(this, canClose);
    } catch (...) {
        // Settings that cannot be written are reported; the maps were already answered for, so
        // the close goes on rather than keeping the user from ever quitting.
        LogUnhandledException(this, std::current_exception());
    }
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TMainForm::FormCloseQuery(QObject*, bool& CanClose) {
    // No script runner, open maps or project exist yet to be asked.
    CanClose = true;
    if (!WindowPosEnabled) return;
    StoreAllWindowBounds();
    SaveSettings();
}

void TMainForm::FormDestroy(QObject*) {
    if (FDestroyed) return;
    FDestroyed = true;
    if (TVelmApplication* app = VelmApp()) app->OnException = nullptr;
    RemoveAsyncCalls(this);
    DisableUpdateCallbacks();
    if (ApplicationMainForm() == this) SetApplicationMainForm(nullptr);
}

void TMainForm::LogUnhandledException(QObject*, std::exception_ptr error) {
    const std::string text = BuildStackTrace(error);
    const std::string log = AppendErrorLog(text);
    if (FSelfTest) {
        ++FSelfTestErrorCount;
        FSelfTestLog.push_back("HIBA (kezeletlen): " + text);
        return;
    }
    std::string message = ErrorMessage(error);
    if (message.empty()) message = text.substr(0, text.find('\n'));
    // Without a log file written the box carries the trace itself, so nothing points at a file
    // that holds no entry.
    MessageDlg(this, message + "\n\nRészletek: " + (log.empty() ? text : log), mtError, mbOK);
}
