// TMainForm: the display toggles of the map view. Each flips one flag or setting, shows the new
// state as its check mark and has the maps image rendered anew.
#include "app/fMain.h"

#include "platform/uAppSettings.h"

#include <QAction>
#include <QVariant>

namespace {
// An action that Action() does not find arrives here as null; the switch then still works, just
// without a check mark.
void Check(QAction* a, bool on) {
    if (a) a->setChecked(on);
}
} // namespace

// The flag comes in by reference, so the caller's own member flips. Nothing is saved here, which
// is the difference from ToggleDisplaySetting.
void TMainForm::ToggleDisplayFlag(const char* actionName, bool& flag) {
    flag = !flag;
    Check(Action(actionName), flag);
    InvalidateMap();
}

// The setting is a reference into AppSettings, so it must flip before SaveSettingsOrTell for the
// file to get the new value.
void TMainForm::ToggleDisplaySetting(const char* actionName, bool& setting) {
    setting = !setting;
    Check(Action(actionName), setting);
    SaveSettingsOrTell();
    InvalidateMap();
}

void TMainForm::MiToggleNumbers(QObject*) {
    ToggleDisplayFlag("acPointNumbers", FShowPointLabels);
}
void TMainForm::MiToggleLineWidth(QObject*) {
    ToggleDisplayFlag("acLineWidth", FLineWidthByScale);
}
void TMainForm::MiToggleHatches(QObject*) {
    ToggleDisplayFlag("acShowHatches", FShowHatches);
}
void TMainForm::MiToggleFills(QObject*) {
    ToggleDisplayFlag("acShowFills", FShowFills);
}
void TMainForm::MiToggleSymbols(QObject*) {
    ToggleDisplayFlag("acShowSymbols", FShowSymbols);
}
void TMainForm::MiToggleLabels(QObject*) {
    ToggleDisplayFlag("acShowLabels", FShowLabels);
}
void TMainForm::MiTogglePrintColors(QObject*) {
    ToggleDisplayFlag("acPrintColors", FPrintColors);
}
void TMainForm::MiToggleRasters(QObject*) {
    // This has to stay ahead of the flip: with FShowRasters true, SkipRasters becomes true and the
    // rasters are then hidden. After the flip the same line would store the opposite.
    FTools->SkipRasters = FShowRasters; // about to be hidden: the tools stop picking them
    ToggleDisplayFlag("acShowRasters", FShowRasters);
}
void TMainForm::MiToggleAntialias(QObject*) {
    ToggleDisplaySetting("acAntialias", AppSettings.Labels.antialias);
}
void TMainForm::MiToggleSmoothRasters(QObject*) {
    ToggleDisplaySetting("acSmoothRasters", AppSettings.Labels.smoothRaster);
}
void TMainForm::MiToggleHideLabels(QObject*) {
    ToggleDisplaySetting("acHideCollidingLabels", AppSettings.Labels.hideColliding);
    SyncLabelActions();
}

// One handler serves several actions and tells them apart by their "tag" property. A missing tag
// reads as 0 and so selects mode 0.
void TMainForm::MiLabelInView(QObject* Sender) {
    auto* a = qobject_cast<QAction*>(Sender);
    if (!a) return;
    const int mode = a->property("tag").toInt();
    if (mode < 0 || mode > 2) return;
    AppSettings.Labels.inView = mode;
    SyncLabelActions();
    SaveSettingsOrTell();
    InvalidateMap();
}

// State goes one way here, from the settings and view flags to the check marks, so it can be
// called again at any time.
void TMainForm::SyncLabelActions() {
    const int mode = AppSettings.Labels.inView;
    // The three marks act as a radio group: mode 1 checks only acLabelInViewAlways, and a value
    // outside 0 to 2 leaves all three unchecked.
    Check(Action("acLabelInViewLayer"), mode == 0);
    Check(Action("acLabelInViewAlways"), mode == 1);
    Check(Action("acLabelInViewNever"), mode == 2);
    Check(Action("acHideCollidingLabels"), AppSettings.Labels.hideColliding);
    Check(Action("acAntialias"), AppSettings.Labels.antialias);
    Check(Action("acSmoothRasters"), AppSettings.Labels.smoothRaster);
    Check(Action("acShowChangeArea"), AppSettings.Labels.changeArea);
    // The display switches of the view start checked as the map is drawn.
    Check(Action("acPointNumbers"), FShowPointLabels);
    Check(Action("acLineWidth"), FLineWidthByScale);
    Check(Action("acShowHatches"), FShowHatches);
    Check(Action("acShowFills"), FShowFills);
    Check(Action("acShowSymbols"), FShowSymbols);
    Check(Action("acShowLabels"), FShowLabels);
    Check(Action("acPrintColors"), FPrintColors);
    Check(Action("acShowRasters"), FShowRasters);
}
