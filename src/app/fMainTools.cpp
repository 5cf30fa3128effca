// TMainForm: the one road to the edit tools' switch with the tool windows and the map cursor, the
// crosshair from the settings, and the main window's side of auto-saving: the timer, the pass over
// the modified maps and the recovery offer after the first show.
#include "app/fMain.h"

#include "app/fRecover.h"
#include "app/fTransform.h"
#include "app/uVelmApp.h"
#include "model/uAppPaths.h"
#include "model/uDiskCall.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace {
// While a modal window is open or a drag runs, the copy waits this long instead of a whole interval.
constexpr int AutoSaveRetryMs = 10000;

int AutoSaveIntervalMs() {
    return std::clamp(AppSettings.AutoSave.minutes, 1, 120) * 60000;
}

// Runs call on the window once no command is half done; through the queue, since the command that
// ends is still on the stack then.
void QueueWhenCommandWaitsEnd(TMainForm* form, void (*call)(TMainForm&)) {
    WhenCommandWaitsEnd([form = QPointer<TMainForm>(form), call] {
        if (form) QueueAsyncCall(form.data(), [f = form.data(), call] { call(*f); });
    });
}

// The sessions the user decided on go; one that a run ending while the window was open left
// behind was never shown and waits for the next start. Empty ones go as well.
void DropDecidedSessions(const std::string& root, const TAutoSaveInfos& infos, const std::string& ownFolder) {
    PurgeListedAutoSaveSessions(infos, ownFolder);
    PurgeAutoSaveSessions(root, ownFolder, true);
}

const TLayerDef* ActiveLayerOf(const TMapDoc* map) {
    return map && map->Template ? map->Template->LayerByNo(map->ActiveLayer) : nullptr;
}
} // namespace

void TMainForm::ActToolExecute(QObject* Sender) {
    if (auto* a = qobject_cast<QAction*>(Sender)) SelectTool(a->property("tag").toInt());
}

void TMainForm::SelectTool(int32_t Tool) {
    // 1
    if (Tool >= 2) FLastTool = Tool;
    // 2
    if (Tool == 64) ShowTransformWindow();
    // 3
    FTools->SetTool(Tool);
    if (FDialogPick && !DialogPicking()) EndDialogPick();
    if (Tool >= 0 && Tool < EditToolCount && FToolActions[Tool]) FToolActions[Tool]->setChecked(true);
    // 4
    if (Tool != 34 && FOrthoInfoForm) FOrthoInfoForm->hide();
    if (Tool != 59 && FOrthoShapeForm && FOrthoShapeForm->isVisible()) FOrthoShapeForm->hide();
    // 5
    if (FTransformForm) FTransformForm->SetPickDown(Tool == 64);
    // 6
    if (Tool == 59) ShowOrthoShapeWindow();
    // 7
    if (Tool != 33 && FMeasureForm) FMeasureForm->hide();
    // 8
    if (Tool != 46 && FOpeningForm) FOpeningForm->close();
    if (Tool != 15 && FLineIxForm) FLineIxForm->close();
    if (Tool == 46) EnsureOpeningDialog();
    // 9
    if (FMapControl) {
        FMapControl->setCursor(ScreenCursor(Tool == 1 ? crHandPoint : FCursorKind));
        FMapControl->update();
    }
}

void TMainForm::ShowOrthoShapeWindow() {
    if (!FOrthoShapeForm) {
        FOrthoShapeForm = new TOrthoShapeForm(this);
        TOrthoShapeForm* f = FOrthoShapeForm;
        auto event = [this](void (TMainForm::*handler)()) {
            return Guarded(this, [this, handler](QObject*) { (this->*handler)(); });
        };
        f->OnAdd = event(&TMainForm::OrthoShapeAdd);
        f->OnBack = event(&TMainForm::OrthoShapeBack);
        f->OnClosePerp = event(&TMainForm::OrthoShapeClosePerp);
        f->OnCloseShape = event(&TMainForm::OrthoShapeClose);
        f->OnDone = event(&TMainForm::OrthoShapeDone);
        f->OnKindChange = event(&TMainForm::OrthoShapeKindChanged);
        f->OnDimSettings = event(&TMainForm::OrthoShapeDimSettings);
        f->OnCancel = event(&TMainForm::OrthoShapeWindowClosed);
    }
    if (const TLayerDef* layer = ActiveLayerOf(FActiveMap)) {
        if (layer->geometry == lgLine)
            FOrthoShapeForm->rbPolyline->setChecked(true);
        else if (layer->geometry == lgPolygon)
            FOrthoShapeForm->rbPolygon->setChecked(true);
    }
    FTools->OrthoShapeIsArea = FOrthoShapeForm->IsPolygon();
    if (!FOrthoShapeForm->isVisible()) FOrthoShapeForm->show();
    UpdateOrthoShapeWindow();
    if (FMapControl && FMapControl->isVisible() && FMapControl->isEnabled()) FMapControl->setFocus();
}

void TMainForm::ApplyCursorSettings() {
    // 1
    FCursorKind = crCross;
    // 2
    const TSettingsCursor& c = AppSettings.Cursor;
    if (c.size > 0 || c.snapCircle) {
        const int32_t radius = c.snapCircle ? std::clamp(AppSettings.Snap.tol, 2, 30) : 0;
        const TColor colour = c.auto_ ? ContrastCrossColour(AppSettings.Colors.background) : c.color;
        const QScreen* screen =
            FMapControl && FMapControl->screen() ? FMapControl->screen() : QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
        const double width = std::clamp(c.width, 1, 3) * dpi / 96.0;
        // Drawn at the screen's pixel ratio, so the circle shows the snap distance in the view's pixels.
        double ratio = screen ? screen->devicePixelRatio() : 1;
        if (FMapControl) ratio = FMapControl->devicePixelRatioF();
        if (CreateCrosshairCursor(ClampCrosshairArm(c.size), radius, colour, width, ratio)) {
            FCursorKind = crMapCrosshair;
            FCursorPixelRatio = ratio;
        }
    }
    // 3: through the default, so that a changed picture under the same number shows at once.
    if (FMapControl && FTools && FTools->Tool != 1) {
        FMapControl->setCursor(ScreenCursor(crDefault));
        FMapControl->setCursor(ScreenCursor(FCursorKind));
    }
}

void TMainForm::StartAutoSaveTimer() {
    // 1
    if (!FAutoSaveTimer) {
        FAutoSaveTimer = new QTimer(this);
        FAutoSaveTimer->setObjectName("FAutoSaveTimer");
        connect(FAutoSaveTimer, &QTimer::timeout, this, Guarded(this, [this] { AutoSaveTimerTick(); }));
    }
    // 2
    FAutoSaveTimer->setInterval(AutoSaveIntervalMs());
    // 3
    if (AppSettings.AutoSave.on && FRecoveryOffered && !FSelfTest)
        FAutoSaveTimer->start();
    else
        FAutoSaveTimer->stop();
    // 4
    if (!AppSettings.AutoSave.on && FAutoSave) PruneAutoSaves(*FAutoSave, {});
}

bool TMainForm::AutoSaveMustWait() const {
    if (FAutoSaveWaitQuery) return FAutoSaveWaitQuery();
    return QApplication::activeModalWidget() || (QGuiApplication::mouseButtons() & Qt::LeftButton);
}

void TMainForm::AutoSaveTimerTick() {
    if (!FAutoSaveTimer) return;
    // A command half done (a script run, a pick, a save's or the clipboard's wait, the converter)
    // is no state to recover: the timer rests, and the copy is written once the command has ended.
    if (CommandWaiting()) {
        FAutoSaveTimer->stop();
        QueueWhenCommandWaitsEnd(this, [](TMainForm& f) {
            f.StartAutoSaveTimer();
            if (f.FAutoSaveTimer->isActive()) f.AutoSaveTimerTick();
        });
        return;
    }
    if (FBusy || AutoSaveMustWait()) {
        FAutoSaveTimer->setInterval(AutoSaveRetryMs);
        return;
    }
    // The copy would lack the value of a cell being typed into, and ending the cell under the
    // user's keys would send the next key elsewhere: the copy waits for the cell to be ended, but
    // for one interval at the most, so a cell left open holds back none of the changes before it.
    if (CellEditOpen(this) && ++FAutoSaveCellWaits * AutoSaveRetryMs < AutoSaveIntervalMs()) {
        FAutoSaveTimer->setInterval(AutoSaveRetryMs);
        return;
    }
    FAutoSaveCellWaits = 0;
    FAutoSaveTimer->setInterval(AutoSaveIntervalMs());
    AutoSaveAllMaps();
}

int32_t TMainForm::AutoSaveAllMaps() {
    // 1
    if (!FAutoSave) FAutoSave = std::make_unique<TAutoSaveSession>(AutoSaveRootFolder());
    // 2
    std::vector<TMapDoc*> modified;
    for (const auto& m : FMaps)
        if (m->Modified) modified.push_back(m.get());
    int32_t written = 0;
    for (TMapDoc* m : modified)
        if (AutoSaveMap(*FAutoSave, *m)) ++written;
    // 3
    PruneAutoSaves(*FAutoSave, modified);
    return written;
}

std::string TMainForm::AutoSaveRootFolder() const {
    return FAutoSaveRoot.empty() ? AutoSaveRoot(DefaultSettingsFile()) : FAutoSaveRoot;
}

bool TMainForm::IsFileOpenInMaps(const std::string& FileName) const {
    if (FileName.empty()) return false;
    return std::any_of(FMaps.begin(), FMaps.end(), [&](const std::unique_ptr<TMapDoc>& m) {
        // A disk that does not answer cannot tell two spellings apart: taken as one file, so that
        // nothing recovered is saved over an open map's file.
        return !m->FileName.empty() && SameFilePathWithin(m->FileName, FileName, DiskLookMs, true);
    });
}

void TMainForm::AfterFirstShow() {
    if (FRecoveryOffered) return;
    // The recovery opens maps: it follows a command that is half done.
    if (CommandWaiting()) {
        if (std::exchange(FRecoveryHeld, true)) return;
        QueueWhenCommandWaitsEnd(this, [](TMainForm& f) {
            f.FRecoveryHeld = false;
            f.AfterFirstShow();
        });
        return;
    }
    FRecoveryOffered = true;
    OfferAutoSaveRecovery();
    StartAutoSaveTimer();
}

int32_t TMainForm::OfferAutoSaveRecovery() {
    // 1
    const std::string root = AutoSaveRootFolder();
    const std::string own = FAutoSave ? FAutoSave->folder : std::string();
    TAutoSaveInfos infos;
    FindOrphanAutoSaves(infos, root, own);
    // 2
    if (infos.empty()) {
        PurgeAutoSaveSessions(root, own, true);
        return 0;
    }
    // 3
    const int answer =
        ShowRecoverDialog(infos, FSelfTest ? (FRecoveryPreset ? FRecoveryPreset : mrCancel) : 0);
    // 4
    if (answer == mrNo) {
        if (!FSelfTest &&
            MessageDlg(
                this,
                fmt::format("{} térkép automatikus mentése véglegesen törlődik. Folytatja?", infos.size()),
                mtConfirmation, mbYes | mbNo) != mrYes)
            return 0;
        DropDecidedSessions(root, infos, own);
        return 0;
    }
    if (answer != mrYes) return 0;
    // 5
    int32_t unreadable = 0;
    auto claims = std::make_unique<TAutoSaveClaims>();
    std::vector<std::pair<const TAutoSaveInfo*, std::unique_ptr<TMapDoc>>> loaded;
    for (const TAutoSaveInfo& info : infos) {
        // Another VELM that showed the same list may have taken the copy while this one's stood
        // open: it is that window's map now, not a copy that failed to read.
        if (!claims->Claim(info)) continue;
        if (std::unique_ptr<TMapDoc> doc = CreateDocFromAutoSave(info))
            loaded.emplace_back(&info, std::move(doc));
        else
            ++unreadable;
    }
    // Of several copies of one file (sessions that crashed one after the other) the newest is
    // the file's latest work.
    const auto newerCopyOfSameFile = [&loaded](const TAutoSaveInfo* info) {
        return std::any_of(loaded.begin(), loaded.end(), [info](const auto& other) {
            const TAutoSaveInfo* o = other.first;
            return o != info && !o->orig.empty() &&
                   SameFilePathWithin(o->orig, info->orig, DiskLookMs, true) &&
                   (o->savedNs > info->savedNs || (o->savedNs == info->savedNs && o < info));
        });
    };
    std::vector<TMapDoc*> recovered;
    for (auto& [info, doc] : loaded) {
        // A copy whose file is open here, or that an other copy of the file outdates, must not be
        // saved over that file: it becomes a map of its own, and Save asks where to write.
        if (!doc->FileName.empty() && (IsFileOpenInMaps(doc->FileName) || newerCopyOfSameFile(info))) {
            doc->FileName.clear();
            doc->DiskStamp = {};
            doc->Name = Trim(doc->Name + " (helyreállított)");
        }
        recovered.push_back(doc.get());
        RegisterOpenedMap(std::move(doc));
    }
    // 6
    if (AppSettings.AutoSave.on) AutoSaveAllMaps();
    // 7
    const bool allCopied =
        unreadable == 0 && std::all_of(recovered.begin(), recovered.end(), [this](TMapDoc* d) {
            std::string path;
            if (FAutoSave) GetAutoSaveFile(*FAutoSave, path, d);
            return !path.empty();
        });
    if (allCopied) {
        claims->DeleteAll();
        DropDecidedSessions(root, infos, FAutoSave ? FAutoSave->folder : own);
    } else {
        // The copies stay for the next start; until this window ends, no other one opens them too.
        FRecoveryClaims.push_back(std::move(claims));
    }
    if (!allCopied && unreadable > 0 && !FSelfTest) {
        MessageDlg(this,
                   fmt::format("{} mentés nem olvasható; a fájlok megmaradtak itt: {}", unreadable, root),
                   mtWarning, mbOK);
    }
    // 8
    RefreshMapList();
    UpdateCaption();
    ShowStatus(
        fmt::format("Helyreállítás: {} térkép megnyitva az automatikus mentésből (módosított állapotban).",
                    recovered.size()));
    return int32_t(recovered.size());
}

void TMainForm::ForgetAutoSave(TMapDoc* map) {
    // The copy of a saved or closed map is dropped; the free function matches it by reference and serial.
    if (FAutoSave && map) ::ForgetAutoSave(*FAutoSave, map);
}
