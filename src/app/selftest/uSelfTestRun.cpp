/*
 * Runs the self-test sections on the live main window and reports through the form's FSelfTestLog
 * and FSelfTestErrorCount. RunSelfTest notes the settings file, then a scope object marks the form
 * as under test, a timer ends modal windows that would block a section, and an event filter makes
 * shown windows transparent. The sections run with a temporary folder of their own. The settings
 * check, the totals and the saving of the log must follow in that order, since the check can still
 * add an error.
 */
#include "app/selftest/uSelfTestRun.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"
#include "app/uUpdatePackage.h"
#include "data/uViewStore.h"
#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "platform/uAppSettings.h"
#include "platform/uErrorLog.h"
#include "ui/uDialogs.h"
#include "ui/uGuarded.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <fmt/printf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdlib.h>
#include <vector>

namespace {
// a * b / c rounded to the nearest integer, halves away from zero (as Windows' MulDiv).
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    // The product is formed in 64 bits because it may not fit in 32. The remainder decides the
    // rounding: 7 * 96 / 144 gives 4 remainder 96, and twice 96 reaches 144, so the result is 5;
    // -5 * 1 / 2 gives -2 remainder -1 and becomes -3. c must not be zero.
    const int64_t n = int64_t(a) * b;
    int64_t q = n / c;
    const int64_t r = n % c;
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -c : c)) q += (n < 0) == (c < 0) ? 1 : -1;
    return int32_t(q);
}

// Ordinary windows and dialogs, not menus, tool tips or the like.
bool IsFormWindow(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

class TShownFormFilter : public QObject {
public:
    explicit TShownFormFilter(TMainForm& form) : Form(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) SelfTestHideShownForm(Form, w);
        }
        return false;
    }

private:
    TMainForm& Form;
};

// A private temporary folder (0700) for the run: TEMP, TMP and TMPDIR name it while the run
// lasts, so that nothing a section writes lands in a shared folder under a guessable name.
class TSelfTestTempFolder {
public:
    TSelfTestTempFolder() {
        std::error_code ec;
        // Resolved before the variables change, because temp_directory_path reads them itself.
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "velm_onteszt_XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) {
            std::cerr << "Az önteszt nem tud ideiglenes mappát létrehozni: " << pattern << std::endl;
            return;
        }
        // Set only once the folder exists: an empty Folder tells the destructor that no variable
        // was changed and nothing is to be deleted.
        Folder = pattern;
        for (const char* name : Names) {
            const char* v = std::getenv(name);
            // The value is copied before setenv can invalidate getenv's pointer. nullopt marks a
            // variable that was not set, so that the destructor removes it again and does not
            // leave an empty string.
            Saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            setenv(name, Folder.c_str(), 1);
        }
    }
    ~TSelfTestTempFolder() {
        if (Folder.empty()) return;
        for (size_t i = 0; i < Saved.size(); ++i)
            if (Saved[i])
                setenv(Names[i], Saved[i]->c_str(), 1);
            else
                unsetenv(Names[i]);
        DeleteFolderTree(Folder);
    }
    TSelfTestTempFolder(const TSelfTestTempFolder&) = delete;
    TSelfTestTempFolder& operator=(const TSelfTestTempFolder&) = delete;

private:
    static constexpr const char* Names[] = {"TEMP", "TMP", "TMPDIR"};
    std::string Folder;
    std::vector<std::optional<std::string>> Saved;
};

// What the run changes on the main window and in the settings, put back when it ends however it
// ends.
class TSelfTestRunScope {
public:
    explicit TSelfTestRunScope(TMainForm& form) : Form(form) {
        Form.FSelfTest = true;
        SetViewStoreVolatile(true);
    }
    // Call once per scope: a second call would save the false set here as the user's choice. The
    // shifts are saved too, although this method leaves them alone, so that changes made to them
    // during the run are undone.
    void SwitchWebBackgroundOff() {
        WebEnabled = AppSettings.WebMaps.enabled;
        WebShifts = AppSettings.WebMaps.Shifts;
        AppSettings.WebMaps.enabled = false;
    }
    void WatchWindows() {
        Filter = std::make_unique<TShownFormFilter>(Form);
        qApp->installEventFilter(Filter.get());
    }
    // The log is emptied here, so it has to be saved while the scope still lives. The error count
    // and FSelfTestUnwritable stay, as RunSelfTest reads them afterwards.
    ~TSelfTestRunScope() {
        if (Form.FSelfTestWatchdog) Form.FSelfTestWatchdog->stop();
        if (Filter) qApp->removeEventFilter(Filter.get());
        Form.FSelfTestLog.clear();
        Form.FSelfTest = false;
        SetViewStoreVolatile(false);
        AppSettings.WebMaps.enabled = WebEnabled;
        AppSettings.WebMaps.Shifts = WebShifts;
    }
    TSelfTestRunScope(const TSelfTestRunScope&) = delete;
    TSelfTestRunScope& operator=(const TSelfTestRunScope&) = delete;

private:
    TMainForm& Form;
    bool WebEnabled = false;
    std::vector<TWebMapShift> WebShifts;
    std::unique_ptr<TShownFormFilter> Filter;
};

// Without these resets a second run on the same form would start with the error count of the
// first.
void PrepareAnswers(TMainForm& form) {
    form.FSelfTestLog.clear();
    form.FSelfTestTimes.clear();
    form.FSelfTestUnwritable.clear();
    form.FSelfTestSavedLines = size_t(-1);
    form.FSelfTestErrorCount = 0;
    form.FSelfTestSkipped = 0;
    form.FSelfTestChoice = 0;
    form.FSelfTestButton = 0;
    form.FSelfTestKeepPoint = 1;
    form.FSelfTestSnapChoice = 0;
    form.FSelfTestOrthoResult = mrCancel;
    form.FSelfTestAreaFitResult = mrCancel;
    form.FTools->SnapMask = 1;
    form.FTools->SnapTolPx = 7;
}

void StartWatchdog(TMainForm& form) {
    // The timer belongs to the form and is kept between runs; connecting it again on each run
    // would make one tick call the watchdog several times.
    if (!form.FSelfTestWatchdog) {
        form.FSelfTestWatchdog = new QTimer(&form);
        QObject::connect(form.FSelfTestWatchdog, &QTimer::timeout, &form,
                         Guarded(&form, [&form] { SelfTestModalWatchdog(form); }));
    }
    form.FSelfTestWatchdog->setInterval(1500);
    // Timers also fire in the nested event loop of a modal dialog, which lets the tick end a
    // dialog that a section is waiting on.
    form.FSelfTestWatchdog->start();
}

void RunSections(TMainForm& form) {
    // A missing map counts as an error, so that a run without sections cannot pass.
    if (!form.FActiveMap) {
        form.FSelfTestLog.push_back("HIBA nincs betöltött térkép");
        ++form.FSelfTestErrorCount;
        return;
    }
    try {
        for (const TSelfTestSection& row : SelfTestSections())
            RunSelfTestSection(form, row.Title, row.Number);
    } catch (...) {
        // Not a section's failure: the run ends its sections here but still checks and reports.
        ++form.FSelfTestErrorCount;
        form.FSelfTestLog.push_back("HIBA (kezeletlen): " + BuildStackTrace(std::current_exception()));
    }
}

// The run must leave the user's settings file as it found it, also when a section or the
// closing save wrote it: the old text goes back before the error is logged.
void CheckSettingsFile(TMainForm& form, bool existed, const std::string& before) {
    const bool gray = AppSettings.WebMaps.gray;
    // The flipped value gives the save something new to write, so that a save that gets through
    // shows as a changed file.
    AppSettings.WebMaps.gray = !gray;
    try {
        SaveSettings();
    } catch (const std::exception&) {
        // A failed save wrote nothing; the comparison below tells.
    }
    AppSettings.WebMaps.gray = gray;
    const std::string file = DefaultSettingsFile();
    const bool exists = std::filesystem::exists(file);
    // The text alone cannot tell a missing file from an empty one, as both read as ""; comparing
    // existence catches an empty file that the run made.
    const bool changed = exists != existed || ReadSettingsFileText() != before;
    if (changed) {
        std::string error;
        if (existed)
            WriteFileAtomic(file, before, error);
        else
            std::filesystem::remove(file);
    }
    // An unchanged file is not enough: SettingsWriteSuppressed must be set as well, and both cases
    // log the same line.
    if (changed || !SettingsWriteSuppressed) {
        form.FSelfTestLog.push_back("HIBA az önteszt átírta a felhasználó beállításfájlját: " + file);
        ++form.FSelfTestErrorCount;
    }
}

void AppendTotals(TMainForm& form) {
    form.FSelfTestLog.push_back(
        fmt::sprintf("Átlátszóvá tett ablakmegjelenések: %d", form.FSelfTestTransparentCount));
    form.FSelfTestLog.push_back(
        fmt::sprintf("Elrendezési megjegyzések az ablakképeken: %d", form.FSelfTestLayoutNotes));
    form.FSelfTestLog.push_back(fmt::sprintf("Összesen hiba: %d", form.FSelfTestErrorCount));
    if (form.FSelfTestSkipped > 0)
        form.FSelfTestLog.push_back(fmt::sprintf("Kimaradt szakaszok: %d", form.FSelfTestSkipped));
}
} // namespace

void FitMapControlTo96Ppi(TMainForm& form, int32_t ppi) {
    // The early return also keeps a zero ppi out of the division in MulDiv.
    if (ppi <= 0 || ppi == 96 || !form.FMapControl) return;
    const int32_t w = form.FMapControl->width(), h = form.FMapControl->height();
    // The window loses what the map control has to lose: at 144 ppi a control of 1200 by 900
    // should become 800 by 600, so the form shrinks by 400 and 300.
    form.resize(form.width() - (w - MulDiv(w, 96, ppi)), form.height() - (h - MulDiv(h, 96, ppi)));
    SelfTestProcessMessages();
}

std::string ReadSettingsFileText() {
    std::string text;
    if (!ReadFileBytes(DefaultSettingsFile(), text)) return {};
    return text;
}

void SelfTestModalWatchdog(TMainForm& form) {
    std::vector<QWidget*> ended;
    // Ending the top window brings up the modal one below it, so a single tick can clear a stack
    // of them.
    while (QWidget* w = QApplication::activeModalWidget()) {
        // A window that refuses to close is not asked twice in one tick.
        if (w == &form || !w->isVisible() || std::find(ended.begin(), ended.end(), w) != ended.end()) break;
        ended.push_back(w);
        // Logged before the window is ended, since closing may destroy it along with its title.
        form.FSelfTestLog.push_back("HIBA modális ablak nyílt az önteszt alatt (automatikusan bezárva): " +
                                    w->windowTitle().toStdString());
        ++form.FSelfTestErrorCount;
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->done(mrCancel);
        else
            w->close();
    }
}

void SelfTestHideShownForm(TMainForm& form, QWidget* shown) {
    if (!shown || shown == &form || !form.FSelfTest || !shown->isVisible() || !IsFormWindow(shown)) return;
    // Hiding a QDialog would end its exec(), so only the opacity changes.
    shown->setWindowOpacity(0);
    ++form.FSelfTestTransparentCount;
}

bool RunSelfTest(TMainForm& form, const std::string& name) {
    form.FSelfTestRunName = name;
    const bool settingsExisted = std::filesystem::exists(DefaultSettingsFile());
    const std::string settingsBefore = ReadSettingsFileText();
    {
        TSelfTestRunScope scope(form);
        FitMapControlTo96Ppi(form, form.logicalDpiX());
        scope.SwitchWebBackgroundOff();
        PrepareAnswers(form);
        StartWatchdog(form);
        form.FSelfTestTransparentCount = 0;
        form.FSelfTestLayoutNotes = 0;
        scope.WatchWindows();
        {
            TSelfTestTempFolder temp;
            RunSections(form);
        }
        form.FSelfTestWatchdog->stop();
        CheckSettingsFile(form, settingsExisted, settingsBefore);
        AppendTotals(form);
        SaveSelfTestLog(form);
    }
    std::cerr << fmt::sprintf("Önteszt: %d hiba, napló: %s", form.FSelfTestErrorCount, name) << std::endl;
    return form.FSelfTestErrorCount == 0 && form.FSelfTestUnwritable.empty();
}
