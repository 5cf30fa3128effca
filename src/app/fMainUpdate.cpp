// The main window's update and template notices: the daily check, the new-version notice, the
// background download, the restart offer, the outcome of an installation and the template merges.
// Notices wait for a moment when the application is active and no modal window is open.
#include "app/fMain.h"
#include "app/uUpdateCheck.h"
#include "app/uUpdatePackage.h"
#include "model/uAppPaths.h"
#include "model/uClock.h"
#include "model/uErrors.h"
#include "model/uTemplateStore.h"
#include "model/uVersion.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>

#include <fmt/format.h>

#include <cstdio>

namespace {
// Local calendar day as text. StartUpdateCheck compares it for equality with the stored day of the
// last check, so the format must stay the same in both places: a changed pattern would never match
// the stored text and would cause one extra check.
std::string Today() {
    return FormatDateTime("yyyy-mm-dd", NowLocal());
}

std::string SiteHost() {
    return WebSiteHost(AppWebSite);
}

void OpenDownloadPage() {
    OpenUrlWithDesktop(QUrl(QString::fromStdString(UpdateDownloadPage())));
}

// Both button sets of ShowNewVersionNotice end with these two lines, so they must go on describing
// what Kihagyás and Később do there.
const std::string kSkipLine = "Kihagyás: erről a verzióról többé nem szól, csak a következőről.";
const std::string kLaterLine = "Később: holnap újra jelez (kikapcsolható: Beállítások / Általános).";
} // namespace

std::string TMainForm::ProgramFolder() const {
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::ProgramFolder();
}

bool TMainForm::IsNoticeMoment() const {
    // A notice can lead to a restart, which closes the window: not in the middle of a command.
    if (CommandWaiting()) return false;
    // A set query replaces only the test of application state and modal windows; a waiting command
    // has already ruled the moment out above.
    if (FNoticeMomentQuery) return FNoticeMomentQuery();
    return QGuiApplication::applicationState() == Qt::ApplicationActive && !QApplication::activeModalWidget();
}

void TMainForm::StartUpdateCheck() {
    // Counted before the early return, so a start that checks nothing still counts.
    ++FStartupNotices;
    // At most one successful check a day: the day is stored only when a check succeeds, so after a
    // failed one the next start on the same day tries again.
    if (!AppSettings.Update.check || AppSettings.Update.last == Today()) return;
    FUpdateCheckRunning = true;
    TUpdateCheckThread(FUpdateLife, [this](const std::string& version, bool ok) {
        FUpdateCheckRunning = false;
        OnUpdateCheckDone(version, ok);
    });
}

namespace {
// A short repeating timer stands in for the idle handlers: it asks for the notice moment.
void EnsureNoticeTimer(TMainForm* form, QTimer*& timer) {
    // The reference is the window's own field, so the timer is made once and started again for
    // each later notice.
    if (timer) {
        timer->start();
        return;
    }
    timer = new QTimer(form);
    timer->setInterval(250);
    // The lambda copies the pointer held in timer at this point, so the timer must be created
    // before the connection is made.
    QObject::connect(timer, &QTimer::timeout, form, [form, timer] {
        // The download result goes first: its restart offer or error matters more at that moment
        // than a version still waiting to be announced.
        form->ShowPendingDownloadResult();
        form->ShowPendingUpdateNotice();
        // Each of the two calls clears its own pending mark before it opens a window, so ticking
        // ends once both are delivered. While the moment is wrong the marks stay set and the timer
        // asks again 250 ms later.
        if (form->FPendingNoticeVersion.empty() && !form->FDownloadResultPending) timer->stop();
    });
    timer->start();
}
} // namespace

void TMainForm::OnUpdateCheckDone(const std::string& version, bool ok) {
    if (!ok) return;
    AppSettings.Update.last = Today();
    SaveSettingsOrTell();
    // Only a version above the running one is announced. Running 2.4 with 2.5 skipped, an answer
    // of 2.5 stays silent, while 2.6 differs from the skipped text and is shown.
    if (CompareVersions(version, GetProgramVersion()) > 0 && version != AppSettings.Update.skipped) {
        FPendingNoticeVersion = version;
        EnsureNoticeTimer(this, FNoticeTimer);
    }
}

void TMainForm::ShowPendingUpdateNotice() {
    if (FPendingNoticeVersion.empty() || !IsNoticeMoment()) return;
    // Copied and cleared before the notice, whose window runs its own event loop: a tick during it
    // finds nothing left to show.
    const std::string version = FPendingNoticeVersion;
    FPendingNoticeVersion.clear();
    ShowNewVersionNotice(version, false);
}

void TMainForm::ShowNewVersionNotice(const std::string& version, bool manual) {
    if (FDownloading) {
        if (manual) MessageDlg(this, "Az új verzió letöltése folyamatban van.", mtInformation, mbOK);
        return;
    }
    const std::string folder = ProgramFolder();
    const std::string staged = ReadStagedVersion(folder);
    // A version already downloaded that is at least as new needs no second download. With 2.6
    // staged and 2.5 announced, the restart is offered for 2.6; with 2.4 staged, the notice below
    // appears.
    if (!staged.empty() && CompareVersions(staged, version) >= 0) {
        OfferRestart(staged);
        return;
    }
    const std::string m =
        fmt::format("Elérhető a VELM {} verziója (a jelenlegi: {}).", version, GetProgramVersion());
    // The background update is offered only where the program folder can be written; otherwise the
    // download page is the only way to the new version.
    if (IsFolderWritable(folder)) {
        const std::string text =
            m +
            "\n\nFrissítés: a program a háttérben letölti az új verziót (a munka közben folytatható), majd a "
            "következő induláskor vagy azonnali újraindítással frissül. A beállítások és a saját sablonok "
            "megmaradnak.\nLetöltési oldal: megnyitja a " +
            SiteHost() + " letöltési oldalát (telepítő).\n" + kSkipLine + "\n" + kLaterLine;
        // The answer is the button's position in the list, so the cases depend on its order:
        // Kihagyás is 2 here but 1 in the shorter list below.
        switch (
            AskButtons(this, "Új verzió", text, {"Frissítés", "Letöltési oldal", "Kihagyás", "Később"}, 3)) {
        case 0:
            StartUpdateDownload();
            break;
        case 1:
            OpenDownloadPage();
            break;
        case 2:
            AppSettings.Update.skipped = version;
            break;
        // Később records nothing. For the daily check today's date is already stored, so the
        // version is announced again by a check on a later day.
        default:
            break;
        }
    } else {
        const std::string text = m + "\n\nLetöltési oldal: megnyitja a " + SiteHost() +
                                 " letöltési oldalát (a telepítő a régi verziót frissíti, a beállítások és a "
                                 "saját sablonok megmaradnak).\n" +
                                 kSkipLine + "\n" + kLaterLine;
        switch (AskButtons(this, "Új verzió", text, {"Letöltési oldal", "Kihagyás", "Később"}, 2)) {
        case 0:
            OpenDownloadPage();
            break;
        case 1:
            AppSettings.Update.skipped = version;
            break;
        default:
            break;
        }
    }
    if (!manual) SaveSettingsOrTell();
}

void TMainForm::StartUpdateDownload() {
    // One download at a time; the flag falls only in OnUpdateDownloadDone, on success and failure
    // alike.
    if (FDownloading) return;
    FDownloading = true;
    TUpdateDownloadThread(FUpdateLife, ProgramFolder(), GetProgramVersion(),
                          [this](bool ok, const std::string& version, const std::string& error) {
                              OnUpdateDownloadDone(ok, version, error);
                          });
}

void TMainForm::OnUpdateDownloadDone(bool ok, const std::string& version, const std::string& error) {
    FDownloading = false;
    FDownloadOk = ok;
    FDownloadVersion = version;
    FDownloadError = error;
    // A waiting self-test reads the outcome from the fields, and no window is queued for it.
    if (FSelfTestDownloadWait) {
        FSelfTestDownloadDone = true;
        return;
    }
    // The outcome is kept in the fields and shown by the timer, since the download may end in the
    // middle of a command or under a modal window.
    FDownloadResultPending = true;
    EnsureNoticeTimer(this, FNoticeTimer);
}

void TMainForm::ShowPendingDownloadResult() {
    if (!FDownloadResultPending || !IsNoticeMoment()) return;
    FDownloadResultPending = false;
    if (FDownloadOk) {
        OfferRestart(FDownloadVersion);
        return;
    }
    const std::string text = "A frissítés nem sikerült.\n\n" + FDownloadError +
                             "\n\nLetöltési oldal: a telepítő a " + SiteHost() + " honlapról is letölthető.";
    if (AskButtons(this, "Frissítés", text, {"Letöltési oldal", "Bezárás"}, 1) == 0) OpenDownloadPage();
}

void TMainForm::OfferRestart(const std::string& version) {
    const std::string text =
        fmt::format("A VELM {} verziója letöltve. A program a következő induláskor frissül.", version) +
        "\n\nÚjraindítás most: a program bezárul (a módosított térképek mentését kéri), majd az új verzióval "
        "indul újra.\nKésőbb: a frissítés a következő induláskor történik meg.";
    if (AskButtons(this, "Frissítés", text, {"Újraindítás most", "Később"}, 1) != 0) return;
    // Set before close(), so that it already holds while the window closes. If closing is refused,
    // for example at the question about modified maps, it is taken back; otherwise a later
    // ordinary exit would restart the program.
    RestartAfterExit = true;
    if (!close()) RestartAfterExit = false;
}

void TMainForm::ShowUpdateResult() {
    ++FStartupNotices;
    // Copies, because the settings are cleared and saved before any window opens: the outcome is
    // reported once, even if the program ends while the message is up. When both are filled, the
    // applied version decides and the error is not shown.
    const std::string applied = AppSettings.Update.applied, error = AppSettings.Update.error;
    if (applied.empty() && error.empty()) return;
    AppSettings.Update.applied.clear();
    AppSettings.Update.error.clear();
    SaveSettingsOrTell();
    if (!applied.empty()) {
        // An installed version newer than the one running means this start did not run it: no report.
        if (CompareVersions(GetProgramVersion(), applied) >= 0)
            MessageDlg(this,
                       fmt::format("A VELM frissült, az új verzió: {}.", GetProgramVersion()) +
                           "\nA változások listája a " + SiteHost() + " honlapon olvasható.",
                       mtInformation, mbOK);
        return;
    }
    const std::string text =
        "A letöltött frissítés nem volt telepíthető, a program a korábbi verzióval indult.\n\n" + error +
        "\n\nLetöltési oldal: a telepítő a " + SiteHost() + " honlapról is letölthető.";
    if (AskButtons(this, "Frissítés", text, {"Letöltési oldal", "Bezárás"}, 1) == 0) OpenDownloadPage();
}

void TMainForm::ShowTemplateMergeNotice() {
    ++FStartupNotices;
    // Declared outside the try, so lines gathered before a failure are still shown. The failure
    // itself goes to stderr only and does not hold back the questions below.
    std::string log;
    try {
        MergeFactoryTemplates(log);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", ExceptionText(e).c_str());
    }
    if (!log.empty())
        MessageDlg(this,
                   "Sablonok a korábbi telepítésből\n\n" + log +
                       "\nA saját sablonok helye: " + UserTemplateFolder() +
                       "\nA gyári változat a Fájl / Gyári sablon visszaállítása paranccsal választható újra.",
                   mtInformation, mbOK);
    for (const TTemplateUpdate& t : PendingFactoryUpdates()) {
        const std::string text =
            "A(z) „" + t.Name +
            "” sablon gyári változata frissült, de a saját, módosított változata van használatban.\n\n"
            "Összefésülés: a gyári változások átkerülnek, a saját módosítások megmaradnak (ahol mindkettő "
            "változott, a saját marad). Előtte biztonsági másolat készül.\nGyári használata: a saját "
            "változat "
            "biztonsági másolatként félrekerül.\nKésőbb: a következő indításkor újra rákérdez.";
        const int choice =
            AskButtons(this, "Sablonfrissítés", text, {"Összefésülés", "Gyári használata", "Később"}, 2);
        // Caught inside the loop: a template that fails shows its error and the next one is still
        // asked about.
        try {
            if (choice == 0) {
                std::string summary;
                SaveUserTemplate(summary, t.FileName);
                MessageDlg(this,
                           "A(z) „" + t.Name + "” sablon összefésülve.\n\n" + summary +
                               "\nA már meglévő térképek sablonja nem változott: a Fájl / Térkép frissítése "
                               "sablonból paranccsal frissíthetők.",
                           mtInformation, mbOK);
            } else if (choice == 1) {
                DiscardUserTemplate(t.FileName);
            }
        } catch (const std::exception& e) {
            MessageDlg(this, ExceptionText(e), mtError, mbOK);
        }
    }
}
