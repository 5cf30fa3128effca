/*
 * Drives the coordinate transformation window through one scripted run on the active map, from its
 * menu item to a polynomial that may not be executed. Run calls the steps in a fixed order, and
 * each builds on what earlier ones left: the map and a remembered point, the open window, the list
 * of pairs, and a pair stored by the pair editor. A check passes its condition and a label to the
 * shared Check object. On the way out, guards reset and hide the window and put back the map's
 * modified mark. The run needs an active map and a visible background map, each with a point the
 * other lacks.
 */
#include "app/selftest/uSelfTestTransformation.h"

#include "app/fMain.h"
#include "app/fTransform.h"
#include "app/selftest/uSelfTestArea.h"
#include "construct/fPairEdit.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVariant>

#include <cmath>
#include <memory>
#include <string>

namespace {
// The same tolerance serves the search for unshared points and the picks, so a point found to be
// in one map only cannot be confused with a near one of the other map.
constexpr double PickTolerance = 0.01;
constexpr double FarAway = 1000000;

// A cell without an item reads as empty text, so a check for an empty cell passes for a missing
// item and for a blank one alike.
std::string Cell(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text().toStdString() : std::string();
}

// The first point of from that has no point of other within the pick tolerance.
const TMapPoint* PointOnlyIn(const TMapDoc& from, const TMapDoc& other) {
    // Objects that are not points fail the cast and are skipped. The result still belongs to from,
    // and is nullptr when each point has a near partner in other.
    for (const auto& o : from.Objects)
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()))
            if (!other.NearestPoint({p->X, p->Y}, PickTolerance, 0)) return p;
    return nullptr;
}

// The last visible map that is not the active one.
const TMapDoc* BackgroundMap(const TMainForm& form) {
    // The loop runs on after a match, so a later map replaces an earlier one; nullptr means that
    // no other map is visible.
    const TMapDoc* found = nullptr;
    for (const auto& m : form.FMaps)
        if (m.get() != form.FActiveMap && m->Visible) found = m.get();
    return found;
}

// The window stops picking and hides, on its first method and without pairs, however the section
// ends; it is not freed.
class TTransformWindowGuard {
public:
    explicit TTransformWindowGuard(TMainForm& form) : FForm(form) {}
    ~TTransformWindowGuard() {
        if (TTransformForm* w = FForm.TransformWindow()) {
            w->chkScreenPoint->setChecked(false);
            w->cbMethod->setCurrentIndex(0);
            w->ClearPairs();
        }
        // The tool is dropped while the window still exists, and the window is looked up again
        // afterwards instead of relying on the earlier pointer.
        FForm.SelectTool(0);
        if (TTransformForm* w = FForm.TransformWindow()) w->hide();
    }
    TTransformWindowGuard(const TTransformWindowGuard&) = delete;
    TTransformWindowGuard& operator=(const TTransformWindowGuard&) = delete;

private:
    TMainForm& FForm;
};

// The steps share their state through the fields: CheckMenu fills the map, the point id and its
// original values, and CheckPairEditor fills FStored for CheckOfficial. Moving a step ahead of the
// one that feeds it breaks the run.
class TTransformationArea {
public:
    explicit TTransformationArea(TMainForm& form) : FForm(form), Check("transzformáció") {}
    void Run();

private:
    // Dereferences without a test, so it may be used only after CheckStart has found the window to
    // exist.
    TTransformForm& Window() const { return *FForm.TransformWindow(); }
    bool Pick(bool target, TPt at, TPt& taken) {
        return Window().PickPoint(target, at, PickTolerance, taken);
    }
    // Looks the point up by its id on each call, so no pointer is held across the transformation
    // and its undo. The callers dereference the result, so the point has to stay in the map.
    const TMapPoint* A() const { return FDoc->FindPointById(FId); }
    void CheckMenu();
    void CheckStart();
    void CheckPicks();
    void CheckPairing();
    void CheckFit();
    void CheckExecution();
    void CheckPairEditor();
    void CheckOfficial();
    void CheckRunaway();
    // Texts kept, symbols rotated, on the whole map; the notes refreshed.
    void AnswerAll();

    TMainForm& FForm;
    TAreaCheck Check;
    TMapDoc* FDoc = nullptr;
    int32_t FId = 0;
    // FEasting is the point's X before the transformation; CheckExecution measures both the shift
    // and the undo against it.
    double FEasting = 0, FHeight = 0;
    bool FHasHeight = false;
    TXfPair FStored;
};

void TTransformationArea::Run() {
    // The executed transformation is undone, but the undo leaves the map marked as changed.
    TMapDoc* map = FForm.FActiveMap;
    const bool modified = map && map->Modified;
    // Declared ahead of the inner block, so it acts after the window guard has finished. The map
    // is looked for among the open ones before its pointer is used, as it could have been closed
    // meanwhile.
    TPutBack keepModified([this, map, modified] {
        if (!map || !FForm.IsMapOpen(map)) return;
        map->SetModified(modified);
        FForm.UpdateCaption();
    });
    CheckMenu();
    {
        TTransformWindowGuard guard(FForm);
        CheckStart();
        CheckPicks();
        CheckPairing();
        CheckFit();
        CheckExecution();
        CheckPairEditor();
        CheckOfficial();
        CheckRunaway();
    }
    FForm.FSelfTestLog.push_back("     transzformáció: rendben");
}

void TTransformationArea::CheckMenu() {
    const QAction* item = FindMenuItem(FForm, "mnuToolTransform");
    const QAction* target = item ? item->property("targetAction").value<QAction*>() : nullptr;
    const QAction* action = FForm.Action("acToolTransform");
    // The test that target is set and equals action comes before action's text is read, so a
    // missing action fails the check instead of being dereferenced.
    Check(MenuOfItem(FForm, "mnuToolTransform") == "mnuModify" && target && target == action &&
              ToolActionName(FForm, 64) == "acToolTransform" &&
              action->text().toStdString() == EditToolName(64) + "...",
          "menüpont");
    FDoc = FForm.FActiveMap;
    Check(FDoc != nullptr, "nincs térkép");
    const TMapPoint* a = nullptr;
    // Each failed cast sets a back to nullptr, so a is set after the loop only if a point was
    // found.
    for (const auto& o : FDoc->Objects)
        if ((a = dynamic_cast<const TMapPoint*>(o.get()))) break;
    Check(a != nullptr, "nincs pont");
    FId = a->Id;
    FEasting = a->X;
    FHeight = a->Z;
    FHasHeight = a->HasZ;
}

void TTransformationArea::CheckStart() {
    // With nothing selected the window has to offer the whole map as its scope, which CheckFit
    // relies on at its end.
    FDoc->ClearSelection();
    FForm.SelectionChanged(nullptr);
    ExecuteAction(FForm, "acToolTransform");
    const TTransformForm* w = FForm.TransformWindow();
    Check(w && FForm.FTools->Tool == 64 && w->btnPick->isChecked(), "az ablak és az eszköz");
    Check(w->pgMain->count() == 3 && w->gridPairs->columnCount() == 10, "lapfülek, oszlopok");
    Check(w->gridPairs->verticalHeader()->isHidden() &&
              w->gridPairs->selectionBehavior() == QAbstractItemView::SelectRows,
          "táblázat");
    Check(Contains(PromptText(FForm), "FORRÁS"), "státuszsor: forrás (" + PromptText(FForm) + ")");
    // The picks that follow count pairs from zero and first expect a click away from points to be
    // refused, so leftovers of an earlier use are removed.
    Window().chkScreenPoint->setChecked(false);
    Window().ClearPairs();
    Check(!Window().findChild<QObject*>("cbSrc"), "nincs forrás / cél térkép választó");
}

void TTransformationArea::CheckPicks() {
    TTransformForm& w = Window();
    TPt taken;
    Check(!Pick(false, {FEasting + FarAway, A()->Y}, taken), "pont nélküli kattintás");

    const TMapDoc* background = BackgroundMap(FForm);
    Check(background != nullptr, "nincs látható háttér térkép (két térképpel kell futtatni)");
    // k exists only in the background map and l only in the active one, so a pick that returns k's
    // place or l's number shows which map it came from.
    const TMapPoint* k = PointOnlyIn(*background, *FDoc);
    Check(k != nullptr, "nincs pont a háttér térképen");
    const TMapPoint* l = PointOnlyIn(*FDoc, *background);
    Check(l != nullptr, "nincs csak az aktív térképen lévő pont");

    w.chkScreenPoint->setChecked(true);
    // With screen points allowed, the place itself is taken although no point is there. The target
    // click still lands on l and takes its number, so column 1 (source) stays empty while column 4
    // (target) shows l's number.
    const TPt free{l->X + FarAway, l->Y};
    Check(Pick(false, free, taken) && taken == free, "képernyőpont: forrás");
    Check(Pick(true, {l->X, l->Y}, taken) && w.PairCount() == 1, "képernyőpont: cél a ponton");
    Check(Cell(w.gridPairs, 0, 1).empty() && Cell(w.gridPairs, 0, 4) == l->No &&
              w.PairSource(0).X == l->X + FarAway,
          "képernyőpont a táblázatban");
    w.chkScreenPoint->setChecked(false);
    w.ClearPairs();

    Check(Pick(false, {k->X, k->Y}, taken) && taken == (TPt{k->X, k->Y}), "háttér térkép pontja: forrás");
    Check(Pick(true, {l->X, l->Y}, taken) && w.PairCount() == 1 && w.PairSource(0).Y == k->Y &&
              w.PairTarget(0).X == l->X && Cell(w.gridPairs, 0, 1) == k->No,
          "háttér térkép pontja a párban");
    w.ClearPairs();
}

void TTransformationArea::CheckPairing() {
    TTransformForm& w = Window();
    // The answer has to be queued before the call, because the box opens inside PairByNumber.
    QueueModalAnswer(mrOK); // the report's box
    w.PairByNumber();
    Check(Contains(w.LastPairingText, "Új pár"), "párosítás pontszám szerint: " + w.LastPairingText);
    w.ClearPairs();

    // Both clicks hit the same point: the first opens a pair with its source, the second closes
    // it. This pair stays in the list as row 0 for CheckFit.
    const TPt a{A()->X, A()->Y};
    SimulatedClick(FForm, a);
    Check(FForm.FTools->TransformPairOpen, "a forrás megvan");
    Check(Contains(PromptText(FForm), "CÉL"), "státuszsor: cél");
    SimulatedClick(FForm, a, crToolsNoMove);
    Check(!FForm.FTools->TransformPairOpen && w.PairCount() == 1, "az első pár");
}

void TTransformationArea::CheckFit() {
    TTransformForm& w = Window();
    // The first three pairs are an exact shift by (10, 20). The fourth is not: (50, 50) would go
    // to (60, 70), but its target is (70, 70).
    w.AddPair("a", "a", {0, 0}, {10, 20});
    w.AddPair("b", "b", {100, 0}, {110, 20});
    w.AddPair("c", "c", {0, 100}, {10, 120});
    w.AddPair("d", "d", {50, 50}, {70, 70});
    // Clicking column 0 excludes a row. Row 0 is the clicked pair with no shift and row 4 the pair
    // that is 10 off, so three exact pairs remain, with no error and a scale of 1. The excluded
    // rows stay in the table, hence five rows.
    w.gridPairsClick(0, 0);
    w.gridPairsClick(4, 0);
    const TXfParams& params = w.CurrentParams();
    Check(params.Valid && w.CurrentStats().Count == 3 && w.CurrentStats().MeanError < 1e-6, "kizárt párok");
    Check(std::fabs(XfScaleAtOrigin(params) - 1) < 1e-9, "lépték");
    Check(w.gridPairs->rowCount() == 5, "a táblázat sorai");
    Check(Cell(w.gridPairs, 0, 0).empty(), "a kizárás a táblázatban");

    // The button needs an answer for texts and one for symbols. UpdateNotes is called after each
    // change, so that the button's state is current when it is read.
    w.UpdateNotes();
    Check(!w.btnExecute->isEnabled(), "válasz nélkül tiltott");
    w.rbTextsKeep->setChecked(true);
    w.UpdateNotes();
    Check(!w.btnExecute->isEnabled(), "a jelkulcsokra is rákérdez");
    w.rbSymbolsRotate->setChecked(true);
    w.UpdateNotes();
    Check(w.btnExecute->isEnabled(), "mindkét válasszal engedélyezett");
    Check(w.rbWhole->isChecked() && !w.rbSelection->isEnabled(), "hatókör kijelölés nélkül");
}

void TTransformationArea::CheckExecution() {
    TTransformForm& w = Window();
    // The parameters in force are the shift fitted in CheckFit, so an X of 500 becomes 510 while
    // the height stays as it was.
    w.btnExecute->click();
    Check(w.PairCount() == 0, "a párok törlődtek");
    Check(FForm.FTools->Tool == 0, "az eszköz leállt");
    Check(std::fabs(A()->X - (FEasting + 10)) < 1e-6, "a pont elmozdult");
    Check(A()->HasZ == FHasHeight && A()->Z == FHeight, "a magasság nem változik");
    Check(Contains(PromptText(FForm), "Transzformáció kész"), "státuszsor: kész");
    // The undo is made on the map directly, so the window is told of the change separately.
    FDoc->Undo();
    FForm.DocChangedByTools();
    Check(std::fabs(A()->X - FEasting) < 1e-9, "visszavonás");
}

void TTransformationArea::CheckPairEditor() {
    // Executing put the tool back to 0, so the command is started again for the steps that follow.
    ExecuteAction(FForm, "acToolTransform");
    const auto editor = std::make_unique<TPairEditForm>(nullptr, "Pontpár");
    TXfPair pair;
    pair.On = true;
    pair.SrcY = 1.5;
    pair.SrcX = 2.5;
    editor->ShowPair(pair);
    Check(editor->edSrcY->text() == "1.5" && editor->edSrcX->text() == "2.5", "pár a mezőkben");
    editor->edSrcNo->setText("p1");
    editor->edTgtNo->setText("q1");
    // A decimal comma is accepted, so "100,5" is stored as 100.5. The "x" makes the first
    // StorePair fail with a message naming that field; once it is corrected, the same pair is
    // filled.
    editor->edTgtY->setText("100,5");
    editor->edTgtX->setText("x");
    std::string message;
    Check(!editor->StorePair(pair, message) && Contains(message, "Cél X"), "hibás koordináta");
    editor->edTgtX->setText("200");
    Check(editor->StorePair(pair, message) && pair.SrcNo == "p1" && pair.TgtY == 100.5 && pair.TgtX == 200,
          "pár a mezőkből");
    FStored = pair;
}

void TTransformationArea::CheckOfficial() {
    TTransformForm& w = Window();
    TEditTools& tools = *FForm.FTools;
    w.AddPair(FStored);
    Check(w.PairCount() == 1 && tools.TransformPairs.size() == 1, "kézi pár az előnézetben");
    {
        // The overlay is painted only to run its code with a pair present; no pixel is compared.
        // The block ends the painter before the buffer is used again.
        QPainter canvas(&FForm.FViewBuffer);
        tools.PaintOverlay(canvas);
    }
    TXfPair changed = FStored;
    changed.TgtNo = "q2";
    changed.TgtY = 300;
    changed.TgtX = 400;
    w.ReplacePair(0, changed);
    // The axes are named differently in the two places: a pair's TgtY is the X of the preview's
    // point, so 300 is expected in second.X and not 400.
    Check(Cell(w.gridPairs, 0, 4) == "q2" && tools.TransformPairs.size() == 1 &&
              tools.TransformPairs[0].second.X == 300,
          "módosított pár");

    Check(w.cbMethod->count() == 4, "módszerek");
    w.cbMethod->setCurrentIndex(3);
    w.MethodChanged();
    // The window is never shown under the self-test: what it would show is what is not hidden.
    Check(!w.cbOfficial->isHidden() && w.cbOfficial->count() == 24 && w.chkFixedScale->isHidden(),
          "hivatalos lista");
    // A single pair is enough here, since the official method brings its own coefficients; the
    // pair only enters the statistics.
    const TXfParams& params = w.CurrentParams();
    Check(params.Valid && !params.CoefY.empty() && !params.CoefX.empty() && w.CurrentStats().Count == 1,
          "hivatalos paraméterek");
    AnswerAll();
    Check(w.btnExecute->isEnabled() && Contains(w.memNotes->toPlainText().toStdString(), "Próba"),
          "hivatalos végrehajtás");
    // The next step loads its own parameters and should start from the first method with no pairs.
    w.cbMethod->setCurrentIndex(0);
    w.MethodChanged();
    w.ClearPairs();
}

void TTransformationArea::CheckRunaway() {
    TTransformForm& w = Window();
    std::string message;
    Check(w.LoadParamFile(SampleMapPath("polinom_5.velmt"), message), "paraméterfájl: " + message);
    // All the questions are answered first, so a button that is still disabled can only be due to
    // the loaded parameters and not to a missing answer.
    AnswerAll();
    Check(!w.btnExecute->isEnabled() && Contains(w.lblState->text().toStdString(), "Nem hajtható"),
          "elszálló polinom");
    w.ClearPairs();
}

void TTransformationArea::AnswerAll() {
    TTransformForm& w = Window();
    w.rbWhole->setChecked(true);
    w.rbSymbolsRotate->setChecked(true);
    w.rbTextsKeep->setChecked(true);
    w.UpdateNotes();
}
} // namespace

void InstallTransformationSection(std::vector<TSelfTestSection>& rows) {
    // A new area is built for each run of section 111, so no state passes from one run to the
    // next.
    SetSectionBody(rows, 111, [](TMainForm& form) { TTransformationArea(form).Run(); });
}
