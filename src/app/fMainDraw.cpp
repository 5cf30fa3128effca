// TMainForm: the main window's side of the drawing tools: the text dialog behind the text tool and
// the text editing, the manual point entry, the symbol editor, and the orthogonal shape window's events.
#include "app/fMain.h"

#include "app/fSymbolEditor.h"
#include "edit/fPointInput.h"
#include "edit/fTextEdit.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

void TMainForm::WireDrawActions() {
    ConnectHandlers(
        {{"acPointInput", &TMainForm::MiPointInput}, {"acSymbolEditor", &TMainForm::MiSymbolEditor}});
}

void TMainForm::MiSymbolEditor(QObject*) {
    if (!FActiveMap) return;
    std::vector<TMapDoc*> others;
    for (const auto& m : FMaps)
        if (m.get() != FActiveMap) others.push_back(m.get());
    // The symbol shown first: the tools' current one, unless a selected symbol or point names one.
    std::string first = FTools->LastSymbolId;
    for (TMapObject* o : FActiveMap->SelectedObjects()) {
        if (auto* s = dynamic_cast<TSymbolEnt*>(o))
            first = s->Sym;
        else if (auto* p = dynamic_cast<TMapPoint*>(o); p && !p->Sym.empty())
            first = p->Sym;
    }
    TSymbolEditorForm form(this);
    form.Setup(FActiveMap, others, first);
    if (ExecModal(form) != mrOK) return;
    std::string summary;
    form.CommitToMap(summary, *FActiveMap);
    if (!FActiveMap->Template || !FActiveMap->Template->SymbolById(FTools->LastSymbolId))
        FTools->LastSymbolId.clear();
    DocChanged(this);
    InvalidateMap();
    SetStatusPanel(3, "Jelkulcs szerkesztő: " + summary + ".");
}

void TMainForm::MiPointInput(QObject*) {
    if (!RequireActiveMap()) return;
    ShowPointInputDialog(
        *FActiveMap, [this](TMapPoint*) { DocChangedByTools(); }, this);
}

// ---- the text dialog

bool TMainForm::RunTextDialog(TMapDoc& map, TMapObject& obj, bool textMode) {
    TMapDoc* const shown = &map;
    auto measure = [this, shown](double& angle, bool& mapLost) {
        const bool measured = PickDirection(angle);
        // The dialog's map may have been closed or left while the map took the clicks.
        mapLost = !IsMapOpen(shown) || FActiveMap != shown;
        return measured;
    };
    const bool ok = ShowTextEditDialog(
        map, obj, textMode, measure, [this](TMapObject* copy) { TextPreviewChanged(copy); }, this);
    ClearPreviewObject();
    InvalidateMap();
    return ok;
}

void TMainForm::TextPreviewChanged(TMapObject* copy) {
    FPreviewObject = copy ? copy->Clone() : nullptr;
    InvalidateMap();
}

bool TMainForm::AskNewText(TMapDoc& map, TTextEnt& text) {
    if (FSelfTest) {
        text.Text = FSelfTestText;
        return true;
    }
    return RunTextDialog(map, text, true);
}

// ---- the orthogonal shape window

void TMainForm::UpdateOrthoShapeWindow() {
    if (!FOrthoShapeForm || !FOrthoShapeForm->isVisible()) return;
    const int n = FTools->PendingPointCount();
    FOrthoShapeForm->lblInfo->setText(QString::fromStdString(FTools->OrthoShapeStatus()));
    FOrthoShapeForm->edDist->setEnabled(n > 1);
    FOrthoShapeForm->btnAdd->setEnabled(n > 1);
    FOrthoShapeForm->btnDone->setEnabled(n > 1);
    FOrthoShapeForm->btnBack->setEnabled(n > 0);
    FOrthoShapeForm->btnClose->setEnabled(n > 2);
    FOrthoShapeForm->btnClosePerp->setEnabled(n > 2);
}

bool TMainForm::OrthoShapeKeyOnMap(QObject* watched, const QKeyEvent& key) {
    // After a vertex the box is given the focus, but until the window manager hands its window the
    // keyboard (or where it never does) the keys come to the map: a length typed goes to the box.
    if (watched != FMapControl || !FOrthoShapeForm || FTools->Tool != 59 || FTools->PendingPointCount() < 2 ||
        CommandWaiting())
        return false;
    return FOrthoShapeForm->TypeIntoDistance(key);
}

void TMainForm::OrthoShapeAdd() {
    double d = 0;
    if (!FOrthoShapeForm || !FOrthoShapeForm->GetDistance(d)) {
        ShowStatus("Ortogonális alakzat: adjon meg pozitív távolságot (m).");
        return;
    }
    if (FTools->AddOrthoSide(d)) FOrthoShapeForm->edDist->clear();
    UpdateOrthoShapeWindow();
    FOrthoShapeForm->FocusDistance();
    InvalidateMap();
}

void TMainForm::OrthoShapeBack() {
    FTools->DropOrthoVertex();
    UpdateOrthoShapeWindow();
    InvalidateMap();
}

void TMainForm::OrthoShapeClosePerp() {
    FTools->CloseOrthoShape(true);
    UpdateOrthoShapeWindow();
    InvalidateMap();
}

void TMainForm::OrthoShapeClose() {
    FTools->CloseOrthoShape(false);
    UpdateOrthoShapeWindow();
    InvalidateMap();
}

void TMainForm::OrthoShapeDone() {
    FTools->FinishStep();
    UpdateOrthoShapeWindow();
    InvalidateMap();
}

void TMainForm::OrthoShapeKindChanged() {
    if (FOrthoShapeForm) FTools->OrthoShapeIsArea = FOrthoShapeForm->IsPolygon();
    UpdateOrthoShapeWindow();
    if (FMapControl) FMapControl->update();
}

void TMainForm::OrthoShapeDimSettings() {
    if (!FActiveMap) return;
    // The side-length label settings window comes with the baseline constructions.
    std::unique_ptr<QDialog> form(CreateOrthoLabelSettingsForm());
    if (form) ExecModal(*form);
}

void TMainForm::OrthoShapeWindowClosed() {
    if (FTools->Tool == 59) SelectTool(0);
}
