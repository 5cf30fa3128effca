// TMainForm: the help menu (about box, manual update check, quick command), the settings commands,
// the scripts command and the host side of a script run: the window is locked down while the
// script runs and the runner's questions are answered here.
#include "app/fAbout.h"
#include "app/fMain.h"
#include "app/fPrintArea.h"
#include "app/fQuickCmd.h"
#include "app/fSettings.h"
#include "app/uUpdateCheck.h"
#include "model/uClock.h"
#include "model/uErrors.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "platform/uTickClock.h"
#include "script/fScripts.h"
#include "script/uScriptFiles.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QStatusBar>

#include <filesystem>
#include <fmt/format.h>
#include <iostream>

void TMainForm::WireHelpActions() {
    ConnectHandlers({
        {"acQuickCmd", &TMainForm::MiQuickCmd},
        {"acCheckUpdate", &TMainForm::MiCheckUpdate},
        {"acAbout", &TMainForm::MiAbout},
        {"acScripts", &TMainForm::MiScripts},
        {"acSettings", &TMainForm::MiSettings},
        {"acMapScale", &TMainForm::MiMapScale},
    });
}

void TMainForm::MiAbout(QObject*) {
    ShowAboutBox();
}

// ---- the manual update check

void TMainForm::MiCheckUpdate(QObject*) {
    // Drops a second click while a check is under way, so a single result at a time reaches the
    // two fields read by ManualUpdateCheckDone.
    if (FManualCheckRunning) return;
    FManualCheckRunning = true;
    ++FManualChecks;
    SetStatusPanel(3, "Frissítés keresése...");
    // The thread hands its result over on the GUI thread already.
    TUpdateCheckThread(FUpdateLife, [this](const std::string& version, bool ok) {
        FManualCheckVersion = version;
        FManualCheckOk = ok;
        ManualUpdateCheckDone();
    });
}

void TMainForm::ManualUpdateCheckDone() {
    // Reset before either outcome shows a box, so the command is usable again after a failure too.
    FManualCheckRunning = false;
    SetStatusPanel(3, "");
    if (!FManualCheckOk) {
        MessageDlg(this,
                   "Nem sikerült elérni a " + WebSiteHost(AppSettings.Update.webSite) +
                       " honlapot (nincs internetkapcsolat?).",
                   mtWarning, mbOK);
        return;
    }
    // Only a check that reached the site moves the stored date; a failure has returned above and
    // keeps the earlier one.
    AppSettings.Update.last = FormatDateTime("yyyy-mm-dd", NowLocal());
    // Zero or below means the published version equals or trails this program's, so a build ahead
    // of the published one counts as up to date.
    if (CompareVersions(FManualCheckVersion, GetProgramVersion()) < 1)
        MessageDlg(this, fmt::format("A legfrissebb verziót használja ({}).", GetProgramVersion()),
                   mtInformation, mbOK);
    else
        ShowNewVersionNotice(FManualCheckVersion, true);
    SaveSettingsOrTell();
}

// ---- the quick command

void TMainForm::MiQuickCmd(QObject*) {
    FPopupToolbar = -1;
    UpdateDockActions();
    std::vector<std::string> scripts;
    if (FActiveMap)
        for (const TScriptInfo& s : ListAllScripts()) {
            if (!ScriptMatchesNamespace(s.Namespaces, FActiveMap->Template.get())) continue;
            // Each entry reads label=path|command. RunQuickCommandScript takes the part with the
            // bar apart again, so the separator must stay the same in both.
            for (const TScriptEntry& c : s.Commands)
                scripts.push_back(ScriptCommandLabel(s, c) + "=" + s.Path + "|" + c.Name);
        }
    ShowQuickCmd(
        FActions, Action("acQuickCmd"), scripts,
        [this](const std::string& command) { RunQuickCommandScript(command); },
        [this](QAction* a) { return IsActionEnabled(a); });
}

// Splits at the first bar: scripts/road.txt|Offset gives the path scripts/road.txt, the procedure
// Offset and the display name road.Offset. Without a bar the whole string is the path and the
// procedure stays empty.
void TMainForm::RunQuickCommandScript(const std::string& command) {
    const size_t bar = command.find('|');
    const std::string path = command.substr(0, bar);
    const std::string procedure = bar == std::string::npos ? std::string() : command.substr(bar + 1);
    std::string name = std::filesystem::path(path).stem().string();
    if (!procedure.empty()) name += "." + procedure;
    std::string source;
    try {
        source = LoadScriptText(path);
    } catch (const std::exception& e) {
        MessageDlg(this, std::string("A szkript nem olvasható: ") + ExceptionText(e), mtError, mbOK);
        return;
    }
    std::string message;
    int32_t line = 0;
    if (!RunScript(name, source, procedure, message, line) && !message.empty())
        MessageDlg(this, message, mtError, mbOK);
}

// ---- the scripts window and the script host

void TMainForm::MiScripts(QObject*) {
    ShowScriptsWindow([this](const std::string& label, const std::string& source,
                             const std::string& procedure, std::string& message,
                             int32_t& line) { return RunScript(label, source, procedure, message, line); },
                      [this] { StopScript(); },
                      [this]() -> TTemplate* { return FActiveMap ? FActiveMap->Template.get() : nullptr; });
}

namespace {
// Turns each CR LF pair into one space; a lone CR or LF stays. The search resumes behind the space
// just put in.
std::string OneLine(std::string text) {
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 1))
        text.replace(p, 2, " ");
    return text;
}

// Puts the window back on every way out of a run, also when the script raises.
class TScriptLockdown {
public:
    explicit TScriptLockdown(TMainForm& f) : F(f) {}
    // A point input left open is cancelled first. A widget deleted during the run has become a
    // null QPointer and is skipped, and the list is emptied so the next run starts with its own.
    ~TScriptLockdown() {
        if (F.FTools && F.FTools->ScriptInput) F.FTools->EndScriptPointInput(false);
        for (const QPointer<QWidget>& w : F.FScriptHidden)
            if (w) w->show();
        F.FScriptHidden.clear();
        F.FScriptRunning = false;
        UpdateScriptsWindowRunState(false);
    }
    TScriptLockdown(const TScriptLockdown&) = delete;
    TScriptLockdown& operator=(const TScriptLockdown&) = delete;

private:
    TMainForm& F;
};
} // namespace

// Runs the script to its end within this call. A refusal returns false with the reason in message
// before anything is hidden or switched: a script already running, no active map, or another
// command waiting. Otherwise the result is ExecuteScript's.
bool TMainForm::RunScript(const std::string& name, const std::string& source, const std::string& procedure,
                          std::string& message, int32_t& line) {
    message.clear();
    line = 0;
    if (FScriptRunner && FScriptRunner->Running) {
        message = "Már fut egy szkript.";
        return false;
    }
    if (!FActiveMap) {
        message = "Nincs aktív térkép.";
        return false;
    }
    // A save or a pick on the map half done: the script would run beside it.
    if (CommandWaiting()) {
        message = CommandRefusedText();
        return false;
    }
    // Made at the first run and kept, so the callbacks are wired once. They capture this, which
    // the form's ownership of the runner keeps valid.
    if (!FScriptRunner) {
        FScriptRunner = std::make_unique<TScriptRunner>();
        TScriptRunner& r = *FScriptRunner;
        r.OnGetPoint = [this](const std::string&, const std::string& prompt, bool hasStart, TPoint3 start,
                              TPoint3& point) { return ScriptGetMapPoint(prompt, hasStart, start, point); };
        r.OnGetNumber = [this](const std::string& label, const std::string& prompt, double& value) {
            ScriptShowChanges();
            return AskNumber(label, prompt, value);
        };
        r.OnGetText = [this](const std::string& label, const std::string& prompt, std::string& text) {
            return ScriptGetText(label, prompt, text);
        };
        r.OnMessage = [this](const std::string& text) { ScriptMessage(text); };
        r.OnStatus = [this](const std::string& text) { ShowStatus(text); };
        r.OnConfirm = [this](const std::string& label, const std::string& question) {
            return ScriptConfirm(label, question);
        };
        r.OnChanged = [this] { ScriptMapChanged(); };
        r.OnIdle = [this] { ScriptProcessMessages(); };
    }
    SelectTool(0);
    bool ok = false;
    {
        // Declared before the command lockdown, so destroyed after it: the commands are freed
        // first, then the widgets return and FScriptRunning is cleared, all before
        // DocChangedByTools below.
        TScriptLockdown restore(*this);
        // The map fills the window; the status bar stays, since it carries the script's prompts.
        if (QWidget* client = centralWidget())
            for (QObject* o : client->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                // Panels already hidden are not recorded, or the end of the run would show them.
                // An ancestor of the map control is spared because hiding a parent hides its
                // children.
                if (!w || w == pnlMap || w->isHidden() || w->isAncestorOf(FMapControl)) continue;
                w->hide();
                FScriptHidden.push_back(w);
            }
        // The run takes only its own input: the point it asks for on the map and the scripts
        // window's stop; nothing else opens, closes, switches or edits a map meanwhile.
        const TCommandLockdown lockdown(*this, cwScript, {sbStatus, ScriptsWindowInstance()});
        FScriptRunning = true;
        FScriptMapChanged = false;
        FScriptRepaintAt = 0;
        UpdateScriptsWindowRunState(true);
        ok = ExecuteScript(*FScriptRunner, FActiveMap, name, source, procedure, message, line);
    }
    DocChangedByTools();
    if (ok)
        ShowStatus(
            fmt::format("A(z) „{}” szkript véget ért: {} új elem.", name, FScriptRunner->CreatedCount));
    else
        ShowStatus("Szkript: " + OneLine(message));
    return ok;
}

// Ends an open point input as cancelled too, so the waiting loop in ScriptGetMapPoint finds
// ScriptInput off and returns.
void TMainForm::StopScript() {
    if (FScriptRunner && FScriptRunner->Running) FScriptRunner->Stop();
    if (FTools && FTools->ScriptInput) FTools->EndScriptPointInput(false);
}

// Gets the point from the prepared list in a self-test and from a click on the map otherwise; an
// unattended run fails its job instead. False means cancelled and leaves point as it was.
bool TMainForm::ScriptGetMapPoint(const std::string& prompt, bool useRef, TPoint3 ref, TPoint3& point) {
    if (FSelfTest) {
        if (useRef) FSelfTestPointLog += FormatFloatInv(ref.y, 3) + ";" + FormatFloatInv(ref.x, 3) + " ";
        if (FSelfTestPoints.empty()) return false;
        point = FSelfTestPoints.front();
        FSelfTestPoints.erase(FSelfTestPoints.begin());
        return true;
    }
    if (Unattended()) {
        // No one clicks in an output job: the input is cancelled, and the job fails.
        std::cerr << "A szkript egy pontot kér, de felügyelet nélkül fut: " << prompt << std::endl;
        FBatchFailed = true;
        return false;
    }
    DocChangedByTools();
    // The tools' X carries the script's y and their Y its x: a start of y=650000, x=240000 goes in
    // as TPt{650000, 240000}. The result is swapped back below.
    FTools->BeginScriptPointInput(prompt, useRef, TPt{ref.y, ref.x});
    if (FMapControl) FMapControl->setFocus();
    // This nested event loop keeps the window alive while the script stands still inside the call.
    // It sleeps until events arrive and tests its conditions after each batch, so a click, a stop
    // or the closing program ends the wait.
    while (FTools->ScriptInput && !(FScriptRunner && FScriptRunner->StopRequested) &&
           !QCoreApplication::closingDown() && !FDestroyed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (FTools->ScriptInput) FTools->EndScriptPointInput(false);
    if (FMapControl) FMapControl->update();
    // A stop outweighs a point clicked just before it.
    const bool ok = FTools->ScriptResultOk && !(FScriptRunner && FScriptRunner->StopRequested);
    if (ok) {
        point.y = FTools->ScriptResult.X;
        point.x = FTools->ScriptResult.Y;
        point.z = FTools->ScriptResultZ;
        point.hasZ = FTools->ScriptResultHasZ;
    }
    return ok;
}

bool TMainForm::ScriptGetText(const std::string& caption, const std::string& prompt, std::string& text) {
    if (FSelfTest) return true;
    ScriptShowChanges();
    return InputQuery(this, caption, prompt, text);
}

void TMainForm::ScriptMessage(const std::string& text) {
    ScriptShowChanges();
    if (FSelfTest) {
        FSelfTestMessageLog += text + "\r\n";
        return;
    }
    MessageDlg(this, text, mtInformation, mbOK);
}

bool TMainForm::ScriptConfirm(const std::string& caption, const std::string& text) {
    // No one can answer in these runs, so the script goes on as if told yes. Below, only the first
    // button is a yes.
    if (FSelfTest || FBatchScript) return true;
    ScriptShowChanges();
    return AskButtons(this, caption, text, {"Igen", "Nem"}, 1) == 0;
}

namespace {
constexpr int64_t ScriptRepaintMs = 250;
} // namespace

// Only notes the change, so many edits in a row share one repaint, made before the next question
// or at an idle call that is due.
void TMainForm::ScriptMapChanged() {
    FScriptMapChanged = true;
}

void TMainForm::ScriptShowChanges() {
    if (!FScriptMapChanged) return;
    FScriptMapChanged = false;
    InvalidateMap();
}

// Events are handled at each call, which lets a stop through, while the repaint waits until a
// change is noted and its time has come.
void TMainForm::ScriptProcessMessages() {
    const int64_t start = TickMs();
    const bool repaint = FScriptMapChanged && start >= FScriptRepaintAt;
    if (repaint) ScriptShowChanges();
    QCoreApplication::processEvents();
    if (repaint) {
        const int64_t end = TickMs();
        // The pause is 250 ms or four times the measured work, whichever is longer: 20 ms gives
        // 250, 100 ms gives 400. Slow drawing thus takes about a fifth of the time at most.
        FScriptRepaintAt = end + std::max<int64_t>(ScriptRepaintMs, 4 * (end - start));
    }
}

// ---- the settings commands

void TMainForm::MiSettings(QObject*) {
    ShowSettings(0);
}

void TMainForm::MiMapScale(QObject*) {
    if (FActiveMap) ShowSettings(1);
}

// Without a map the dialog gets a null template and an empty extent. A dialog not accepted returns
// before any change; after an accepted one the map counts as modified and the views that depend on
// settings are refreshed.
void TMainForm::ShowSettings(int32_t page) {
    TTemplate* t = FActiveMap ? FActiveMap->Template.get() : nullptr;
    const TBBox extent = FActiveMap ? FActiveMap->DocumentBounds() : TBBox{};
    bool scaleAll = false;
    if (!ShowSettingsDialog(this, t, extent, page, &scaleAll)) return;
    if (FActiveMap) {
        FActiveMap->SetModified(true);
        if (scaleAll && t) SetScaleOfAllMaps(t->mapScale);
    }
    FTools->OverlayColor = AppSettings.Colors.preview;
    ApplyCursorSettings();
    UpdateSnapButtons();
    StartAutoSaveTimer();
    RelayoutToolbars();
    RefreshMapList();
    UpdateCaption();
    ScheduleProperties();
    RefreshCoordList();
    RefreshMeasureWindows();
    if (TPrintAreaForm* print = PrintAreaForm(); print && print->isVisible()) print->MapScaleChanged();
    InvalidateMap();
}
