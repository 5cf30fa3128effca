#pragma once
// The program's main window. One class over several units, each with the methods of its concern:
// fMain.cpp creation, first show, close query, destroy handler and the unhandled-error handler.
// The members and handlers of the later parts of the window join here as they are built.
#include <QMainWindow>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void FormDestroy(QObject* Sender);
    // The application's error handler: logs the error and tells the user (or, in the self-test,
    // counts and logs it); the program goes on with the next event.
    void LogUnhandledException(QObject* Sender, std::exception_ptr error);

    std::vector<std::string> FSelfTestLog;
    int32_t FSelfTestErrorCount = 0;
    bool FFirstShow = true;
    bool FSelfTest = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowSettingsBackupNotice();
    bool FDestroyed = false;
};
