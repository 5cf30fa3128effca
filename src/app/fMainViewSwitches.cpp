// TMainForm: the snap and ortho switches and the view rotation. The switches are settings that
// persist; every switch pushes them to the actions and the edit tools in one place.
#include "app/fMain.h"

#include "model/uUcs.h"
#include "platform/uAppSettings.h"

#include <QAction>
#include <QVariant>

#include <cmath>

int32_t SnapMaskOf(const TSettingsSnap& snap) {
    if (snap.off) return 0;
    return (snap.point ? 1 : 0) | (snap.mid ? 2 : 0) | (snap.perp ? 4 : 0) | (snap.int_ ? 8 : 0);
}

void TMainForm::UpdateSnapButtons() {
    const int32_t mask = SnapMaskOf(AppSettings.Snap);
    const std::pair<const char*, int32_t> checks[] = {{"acSnapToggle", mask != 0 ? 1 : 0},
                                                      {"acSnapEnd", mask & 1},
                                                      {"acSnapMid", mask & 2},
                                                      {"acSnapPerp", mask & 4},
                                                      {"acSnapInt", mask & 8}};
    for (const auto& [name, on] : checks)
        if (QAction* a = Action(name)) a->setChecked(on != 0);
    FTools->SnapMask = mask;
    ApplyOrthoMode(AppSettings.Snap.ortho);
    FTools->SnapTolPx = AppSettings.Snap.tol;
    ApplyCursorSettings(); // the cursor's snap circle follows the tolerance
}

void TMainForm::ApplyOrthoMode(bool on) {
    if (QAction* a = Action("acOrthoMode")) a->setChecked(on);
    FTools->OrthoOn = on;
    SetStatusPanel(4, on ? "ORTHO" : "");
}

void TMainForm::ActSnapExecute(QObject* Sender) {
    auto* action = qobject_cast<QAction*>(Sender);
    if (!action) return;
    TSettingsSnap& s = AppSettings.Snap;
    bool* modes[] = {&s.point, &s.mid, &s.perp, &s.int_};
    const int tag = action->property("tag").toInt();
    if (tag < 0 || tag > 3) return;
    if (s.off) {
        // Resuming keeps the modes that were on and adds the chosen one.
        s.off = false;
        *modes[tag] = true;
    } else {
        *modes[tag] = !*modes[tag];
    }
    UpdateSnapButtons();
    SaveSettingsOrTell();
}

void TMainForm::ActSnapToggleExecute(QObject*) {
    TSettingsSnap& s = AppSettings.Snap;
    if (s.point || s.mid || s.perp || s.int_) {
        s.off = !s.off;
    } else {
        s.off = false;
        s.point = true;
    }
    UpdateSnapButtons();
    SaveSettingsOrTell();
}

void TMainForm::ActOrthoModeExecute(QObject*) {
    AppSettings.Snap.ortho = !AppSettings.Snap.ortho;
    UpdateSnapButtons();
    ShowStatus(AppSettings.Snap.ortho ? "ORTHO bekapcsolva: az aktív FKR tengelyeinek irányában (F8: ki)."
                                      : "ORTHO kikapcsolva.");
    SaveSettingsOrTell();
    FMapControl->update(); // overlays only; the maps image stands
}

void TMainForm::SetViewRotation(double Angle, const std::string& Message) {
    double a = NormalizeDeg360(Angle);
    if (a > 180) a -= 360;
    if (std::abs(a) < 1e-9) a = 0;
    FViewport->SetRotation(a);
    SetStatusPanel(3, Message);
    InvalidateMap();
}

void TMainForm::ActViewRotNorthExecute(QObject*) {
    SetViewRotation(0, "A nézet: észak felfelé.");
}

void TMainForm::ActViewRotUcsExecute(QObject*) {
    if (!FActiveMap || !FActiveMap->Ucs) return;
    const TUcsSet& ucs = *FActiveMap->Ucs;
    // Turning by the +X axis's bearing puts +X up and so +Y to the right.
    const double angle = ucs.IsWorld || !ucs.Active ? 0 : -ucs.Active->Bearing;
    SetViewRotation(angle,
                    "A nézet az aktív FKR (" + ucs.ActiveName() + ") szerint: a +X fölfelé, a +Y jobbra.");
}

void TMainForm::ActUcsWorldExecute(QObject*) {
    if (!FActiveMap || !FActiveMap->Ucs) return;
    if (!FActiveMap->Ucs->IsWorld) {
        FActiveMap->Ucs->SetWorld();
        FActiveMap->SetModified(true);
        UpdateCaption();
    }
    SetStatusPanel(3, "Aktív FKR: VILAG.");
    FMapControl->update();
}
