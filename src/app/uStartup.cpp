#include "app/uStartup.h"
#include "model/uErrors.h"

#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/uUpdateCheck.h"
#include "app/uUpdatePackage.h"
#include "app/uVelmApp.h"
#include "checks/uEingValidate.h"
#include "checks/uXsdCheck.h"
#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "model/uVersion.h"
#include "platform/uAppSettings.h"
#include "reports/office/fSigners.h"
#include "ui/uComboWidth.h"
#include "ui/uDesignedSize.h"
#include "ui/uWindowPos.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

TStartupUpdateOps DefaultStartupUpdateOps() {
    TStartupUpdateOps ops;
    ops.CleanupPreviousUpdate = [](const std::string& dir) { CleanupPreviousUpdate(dir); };
    ops.GetProgramVersion = [] { return GetProgramVersion(); };
    ops.ApplyStagedUpdate = [](const std::string& dir, const std::string& current, std::string& staged,
                               std::string& error) { return ApplyStagedUpdate(dir, current, staged, error); };
    ops.RegisterUninstallVersion = [](const std::string& dir, const std::string& v) {
        RegisterUninstallVersion(dir, v);
    };
    ops.RelaunchProgram = [](bool withArguments) { return RelaunchProgram(withArguments); };
    return ops;
}

bool HasBatchOption(const std::vector<std::string>& params) {
    static const std::string_view prefixes[] = {"--selftest=", "--png=", "--dxf=", "--emf=", "--run="};
    for (const std::string& p : params)
        for (std::string_view prefix : prefixes)
            if (std::string_view(p).substr(0, prefix.size()) == prefix) return true;
    return false;
}

bool CheckStartupUpdate(const std::vector<std::string>& params, const TStartupUpdateOps& ops) {
    if (HasBatchOption(params)) return false;
    const std::string folder = ProgramFolder();
    ops.CleanupPreviousUpdate(folder);
    const std::string current = ops.GetProgramVersion();
    std::string newVersion, errorText;
    switch (ops.ApplyStagedUpdate(folder, current, newVersion, errorText)) {
    case auInstalled:
        ops.RegisterUninstallVersion(folder, newVersion);
        AppSettings.Update.applied = newVersion;
        AppSettings.Update.error.clear();
        // The start goes on when the settings cannot be written: said on standard error, as no
        // window exists yet; the outcome waits in memory for the notice of the main window.
        SaveSettingsOrTell();
        return ops.RelaunchProgram(true);
    case auFailed:
        AppSettings.Update.error = errorText;
        SaveSettingsOrTell();
        return false;
    default:
        return false;
    }
}

bool TranslateGuiMessages() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    const QString candidates[] = {
        QString::fromStdString(
            (std::filesystem::path(ProgramFolder()) / "languages" / "qtbase_hu.qm").string()),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_hu.qm"};
    for (const QString& file : candidates) {
        if (!QFileInfo(file).isFile()) continue;
        auto* translator = new QTranslator(app);
        if (translator->load(file) && QCoreApplication::installTranslator(translator)) return true;
        delete translator;
    }
    return false;
}

TUiTheme UiThemeOf(int32_t setting) {
    return setting == utLight || setting == utDark ? static_cast<TUiTheme>(setting) : utSystem;
}

void ApplyUiTheme(TUiTheme theme) {
    if (theme == utSystem || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QStyle* fusion = QStyleFactory::create("Fusion");
    if (!fusion) return;
    QApplication::setStyle(fusion);
    QPalette p = fusion->standardPalette();
    if (theme == utDark) {
        const QColor window(45, 45, 48), base(30, 30, 30), text(230, 230, 230), disabled(128, 128, 128);
        p.setColor(QPalette::Window, window);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::AlternateBase, window);
        p.setColor(QPalette::ToolTipBase, window);
        p.setColor(QPalette::ToolTipText, text);
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::Button, window);
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::BrightText, Qt::red);
        p.setColor(QPalette::Link, QColor(90, 160, 255));
        p.setColor(QPalette::Highlight, QColor(38, 110, 200));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::PlaceholderText, disabled);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, disabled);
    }
    QApplication::setPalette(p);
}

int RunProgram(int argc, char** argv) {
    // Under a file-size limit a write past it fails with its error instead of ending the program
    // with every open map: the save reports it as any failed write.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> params(argv + 1, argv + argc);
    SetCommandLineParams(params);
    InitWindowPosEnabled(params);
    QCoreApplication::setApplicationName(AppName);
    LoadSettings();
    // The engine reaches the E-ING data validation and the schema check only through its runner table.
    CheckKindHandlers[ckEingData] = RunEingDataRule;
    CheckKindHandlers[ckXsd] = RunXsdCheck;
    // The signers frame of the document dialogs edits the firms and staff on the settings' page.
    StaffSettingsEditor = [](QWidget* parent) {
        return ShowSettingsDialog(parent, nullptr, TBBox{}, 2, nullptr);
    };
    if (CheckStartupUpdate(params)) return 0;
    std::unique_ptr<TVelmApplication> own;
    if (!QCoreApplication::instance() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM")) {
        // Without a display an output job runs on the offscreen platform; an interactive start
        // says what it needs instead of Qt's platform abort.
        bool job = false;
        for (const char* opt : {"--png=", "--emf=", "--dxf="}) job = job || !ParamValue(opt).empty();
        if (!job) {
            std::cerr << "Nincs megjelenítő (DISPLAY / WAYLAND_DISPLAY); képfájlhoz: velm --png=kep.png "
                         "terkep.velm"
                      << std::endl;
            return 1;
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    if (!QCoreApplication::instance()) own = std::make_unique<TVelmApplication>(argc, argv);
    // The theme needs the application object, so it follows its creation here.
    ApplyUiTheme(UiThemeOf(AppSettings.Colors.uiTheme));
    TranslateGuiMessages();
    InstallWindowWatcher();
    InstallComboWidthHook();
    InstallTextFit();
    QPointer<TMainForm> form = new TMainForm;
    form->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(form.data(), &QObject::destroyed, [] { QCoreApplication::exit(0); });
    form->show();
    if (form && form->BatchExitCode() >= 0) {
        // The job ran in the first show; the program ends with its code, asking nothing.
        const int job = form->BatchExitCode();
        delete form.data();
        RemoveTextFit();
        RemoveComboWidthHook();
        RemoveWindowWatcher();
        return job;
    }
    const int code = QCoreApplication::exec();
    delete form.data();
    RemoveTextFit();
    RemoveComboWidthHook();
    RemoveWindowWatcher();
    if (RestartAfterExit) RelaunchProgram(false);
    return code;
}
