// TMainForm: the main window's side of the transformation window: made once with its hooks, the
// maps it pairs from, the picking tool that follows its toggle, the pair arrows over the map, and
// the refresh after a run.
#include "app/fMain.h"

#include "app/fTransform.h"

#include <QWidget>

void TMainForm::ShowTransformWindow() {
    // 1
    if (!FTransformForm) {
        FTransformForm = new TTransformForm(this);
        TTransformForm* f = FTransformForm;
        f->OnGetMaps = [this](std::vector<TMapDoc*>& maps) { TransformMaps(maps); };
        f->OnGetActiveMap = [this] { return FActiveMap; };
        f->OnPickModeChange = [this](TTransformForm* form, bool on) { TransformPickMode(form, on); };
        f->OnLocatePoint = [this](TPt p) { TransformLocate(p); };
        f->OnExecuted = [this](TMapDoc* map, const std::string& text) { TransformExecuted(map, text); };
        f->OnChanged = [this](TTransformForm* form) { TransformPairsChanged(form); };
    }
    // 2
    if (FTransformForm->isVisible()) return;
    // 3: unseen during the self-test, whose sections read the notes all the same.
    FTransformForm->KeepNotes = FSelfTest;
    FTransformForm->Prepare();
    if (!FSelfTest) FTransformForm->show();
}

TTransformForm* TMainForm::TransformWindow() const {
    return FTransformForm;
}

void TMainForm::TransformMaps(std::vector<TMapDoc*>& maps) {
    maps.clear();
    if (FActiveMap) maps.push_back(FActiveMap);
    for (const auto& m : FMaps)
        if (m.get() != FActiveMap && m->Visible) maps.push_back(m.get());
}

void TMainForm::TransformPickMode(TTransformForm*, bool on) {
    if (on)
        SelectTool(64);
    else if (FTools->Tool == 64)
        SelectTool(0);
}

void TMainForm::TransformLocate(TPt point) {
    FViewport->Center = point;
    InvalidateMap();
}

void TMainForm::TransformExecuted(TMapDoc* map, const std::string& text) {
    DocChangedByTools();
    SelectionChanged(nullptr);
    if (map) {
        const TBBox bounds = map->DocumentBounds();
        if (!BoxIsEmpty(bounds) && !BoxesIntersect(bounds, FViewport->VisibleRect())) ZoomAll();
    }
    SetStatusPanel(3, text);
}

void TMainForm::TransformPairsChanged(TTransformForm* form) {
    FTools->TransformPairs.clear();
    if (form && !form->IsClosed())
        for (int32_t i = 0; i < form->PairCount(); ++i)
            FTools->TransformPairs.emplace_back(form->PairSource(i), form->PairTarget(i));
    if (FTools->Tool == 64) FTools->TransformPrompt();
    if (FMapControl) FMapControl->update();
}

void TMainForm::TransformPick(TPt mapPoint, double tolerance) {
    if (!FTransformForm) return;
    TPt taken;
    if (FTransformForm->PickPoint(FTools->TransformPairOpen, mapPoint, tolerance, taken)) {
        FTools->TransformPairOpen = !FTools->TransformPairOpen;
        FTools->TransformPickedPoint = taken;
        // A source alone changes no pair, yet the prompt must now ask for the target.
        if (FTools->Tool == 64) FTools->TransformPrompt();
    }
}

void TMainForm::TransformPrompt(std::string& text, bool target) {
    text.clear();
    if (FTransformForm) FTransformForm->PickPrompt(text, target);
}
