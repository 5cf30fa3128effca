// TMainForm: the answers to the edit tools' questions, prompts, picks and menus, the refreshes
// after a change of the document or the selection, and the ghosts.
#include "app/fMain.h"
#include "app/fMainOpening.h"
#include "app/fMainStair.h"

#include "checks/fCheck.h"
#include "construct/fDimPage.h"
#include "construct/fSymbol.h"
#include "data/fSelectExpr.h"
#include "edit/fOrthoDim.h"

#include "app/fTransform.h"
#include "app/uMenuItems.h"
#include "app/uVelmApp.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"
#include "ui/uDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <fmt/printf.h>

#include <charconv>
#include <cmath>
#include <filesystem>

namespace {
// Users know a symbol by its code; the name describes it.
std::string SymbolCaption(const TSymbol* s) {
    // A symbol without a code shows its name alone and one without a name its code; code "12" with
    // name "Fa" gives "12 Fa".
    if (s->code.empty()) return s->name;
    return s->name.empty() ? s->code : s->code + " " + s->name;
}

// The entered text with its first comma read as a decimal point; false unless the whole text is a number.
bool ReadNumber(const std::string& text, double& value) {
    // Only the first comma is replaced: "1,5" becomes "1.5", but "1,234,5" becomes "1.234,5" and
    // is refused below, because the parse stops at the second comma.
    std::string t = text;
    if (auto p = t.find(','); p != std::string::npos) t[p] = '.';
    t = Trim(t);
    if (t.empty()) return false;
    const char* b = t.data();
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over by hand.
    if (*b == '+') ++b;
    const auto r = std::from_chars(b, t.data() + t.size(), value);
    // The parse has to reach the end of the text, so "12m" fails, and isfinite turns away "inf"
    // and "nan", which from_chars accepts. The output may already be written when the result is
    // false, so callers should pass a scratch variable.
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(value);
}

} // namespace

// Connects the callbacks of the edit tools to the methods of the form that answer them. FTools
// must exist by now, and the lambdas hold a bare pointer to the form, so the tools may not call
// them after the form is gone.
void TMainForm::WireEditTools() {
    TEditTools& t = *FTools;
    t.OnDocChanged = [this](TEditTools&) { DocChangedByTools(); };
    t.OnSelectionChanged = [this](TEditTools&) { SelectionChanged(nullptr); };
    t.OnRedraw = [this](TEditTools&) { ToolOverlayChanged(); };
    t.OnStateChanged = [this](TEditTools&) { ToolStateChanged(); };
    t.OnUcsChanged = [this](TEditTools&) { ToolUcsChanged(); };
    t.OnBackgroundShift = [this](TEditTools&, TPt from, TPt to) { WebMapShiftDone(from, to); };
    t.OnShapeCreated = [this](TMapObject* obj) { AddOrthoSideLabels(obj); };
    t.OnEditNewText = [this](TMapDoc& map, TTextEnt& text) { return AskNewText(map, text); };
    t.OnPlaceSymbol = [this](TMapDoc& map, TSymbolEnt& s, TMapPoint* p, bool& own) {
        return AskNewSymbol(map, s, p, own);
    };
    t.OnConfirm = [this](const std::string& q) { return ToolConfirm(q); };
    t.OnAskPositive = [this](const std::string& c, const std::string& p, double& v) {
        return AskPositiveNumber(c, p, v);
    };
    // The tools take 2 for a cancelled move.
    t.OnCoincidentPoint = [this](TMapPoint* moved, TMapPoint* existing) {
        // The answer is 0 for the moved point and 1 for the existing one; a negative answer means
        // cancel and is translated on the next line.
        const int32_t r = AskCoincidentPoint(moved, existing);
        return r < 0 ? 2 : r;
    };
    t.OnAskNumber = [this](const std::string& c, const std::string& p, double& v) {
        return AskNumber(c, p, v);
    };
    t.OnAskChoice = [this](const std::string& c, const std::string& text, const std::vector<std::string>& a,
                           int32_t kind) { return AskChoice(c, text, a, kind); };
    t.OnPrompt = [this](const std::string& text) { ShowStatus(text); };
    t.OnEditObject = [this](TMapObject* obj) { EditObjectOnMap(obj); };
    t.OnPickMenu = [this](const TEditObjList& l, int32_t x, int32_t y, int32_t flags) {
        ShowPickMenu(l, x, y, flags);
    };
    t.OnChooseItem = [this](const std::string& title, const TEditObjList& l, int32_t x, int32_t y,
                            std::function<void(const TEditObjList&)> k) {
        // The continuation is moved on because the menu normally answers after this call has
        // returned; ShowChoiceMenu keeps it until then.
        ShowChoiceMenu(title, l, x, y, std::move(k));
    };
    t.OnBaselineReady = [this](const TBaseline& b) { BaselinePicked(b); };
    t.OnFirstLine = [this](const TBaseline& b) { StartLineIntersection(b); };
    t.OnBaselinePair = [this](const TBaseline& ref, const TBaseline& b) { ToolSegmentPicked(ref, b); };
    t.OnIntersect = [this](TEditTools&) { LineIxConfirm(); };
    t.OnIntersectEnd = [this](TEditTools&) { LineIxToolEnded(); };
    // The construction dialogs embed the dimension settings page of the editing dialogs.
    SetDimPageMaker([](QWidget* parent) -> TDimPage* { return new TOrthoDimFrame(parent); });
    t.OnTransformClick = [this](TPt p, double snap) { TransformPick(p, snap); };
    t.OnTransformPairs = [this](std::string& text, bool open) { TransformPrompt(text, open); };
    WireLabelCommands();
    WirePickedCommands();
    WireOpeningTool(*this);
    WireStairTool(*this);
    // The other construction, parcel and terrain answers come with their commands; until then the
    // tools take their defaults.
}

// Runs the full refresh after a change of the document. Derived data are recomputed first and the
// selection is corrected next, so that the lists, the views and the repaint that follow read a
// settled state. Sender is the window that made the change, or null.
void TMainForm::DocChanged(QObject* Sender) {
    // The trace holds the steps of the latest run only, in the order they were done.
    FRefreshTrace.clear();
    if (FActiveMap) {
        FActiveMap->RecomputeDerived();
        FRefreshTrace.push_back("RecomputeDerived");
    }
    // A command may have selected what it made on a hidden or locked layer, or moved a selected
    // object there.
    KeepSelectionSelectable();
    RefreshMapList();
    RefreshLayerList();
    UpdateCaption();
    ScheduleProperties();
    InvalidateMap();
    FRefreshTrace.insert(FRefreshTrace.end(), {"RefreshMapList", "RefreshLayerList", "UpdateCaption",
                                               "ScheduleProperties", "InvalidateMap"});
    // The table window and the coordinate list, recognised by object name, are not refreshed by a
    // change they made themselves. With a null sender both are refreshed.
    if (Sender != static_cast<QObject*>(nullptr) && Sender->objectName() == "TableGridForm") {
    } else {
        RefreshTableGrid();
        FRefreshTrace.push_back("RefreshTableGrid");
    }
    if (!(Sender && Sender->objectName() == "CoordListForm")) {
        RefreshCoordList();
        FRefreshTrace.push_back("RefreshCoordList");
    }
    View3DMapChanged();
    FRefreshTrace.push_back("View3DMapChanged");
    RefreshMapCheckChangeTypes(FActiveMap);
    FRefreshTrace.push_back("RefreshMapCheckChangeTypes");
    ScheduleActionUpdate();
}

// The null sender stands for a change made on the map, so no window is left out of the refresh.
void TMainForm::DocChangedByTools() {
    DocChanged(nullptr);
}

// Returns true only if DeselectUnselectable reported a change; only then does the selection
// refresh run, so an ordinary document change does not set it off.
bool TMainForm::KeepSelectionSelectable() {
    if (!FActiveMap || !FActiveMap->DeselectUnselectable()) return false;
    SelectionChanged(nullptr);
    return true;
}

// Brings everything that depends on the selection up to date. The two flags are set before
// update(), which only schedules a paint, so the coming paint finds them set and several changes
// in a row can share one repaint.
void TMainForm::SelectionChanged(QObject*) {
    NotifySelectExprSelection(FActiveMap);
    ScheduleProperties();
    FViewCheckPending = true;
    FSelectionDirty = true;
    if (FMapControl) FMapControl->update();
    if (FActiveMap) ShowSelectionCount();
    // The notes follow the selection while the transform window is visible, and also while it is
    // hidden if KeepNotes is set.
    if (FTransformForm && (FTransformForm->isVisible() || FTransformForm->KeepNotes))
        FTransformForm->UpdateNotes();
    ScheduleActionUpdate();
}

// Without an active map the panel gets an empty text, so the count of an earlier map does not stay
// there.
void TMainForm::ShowSelectionCount() {
    SetStatusPanel(2,
                   FActiveMap ? "Kijelölve: " + std::to_string(FActiveMap->SelectedCount()) : std::string());
}

// Raises the same paint flags as SelectionChanged but leaves out the properties, the selection
// count and the actions, as a redraw request from the tools does not mean that the selection
// changed.
void TMainForm::ToolOverlayChanged() {
    FViewCheckPending = true;
    FSelectionDirty = true;
    if (FMapControl) FMapControl->update();
}

void TMainForm::ToolStateChanged() {
    // A dialog's pick that the tools left without handing back (another tool, a cancel) frees
    // the window as well.
    if (FDialogPick && !DialogPicking()) EndDialogPick();
    if (FMapControl) FMapControl->update();
    if (FTools->Tool == 59) UpdateOrthoShapeWindow();
}

void TMainForm::ToolUcsChanged() {
    UpdateCaption();
    if (FMapControl) FMapControl->update();
}

// Panel 3 is shared: the prompts of the tools and the summary of a finished area division both go
// there, and the later text replaces the earlier one.
void TMainForm::ShowStatus(const std::string& text) {
    SetStatusPanel(3, text);
}

// Shows the symbol dialog for a symbol the tool is about to place and returns whether it was
// accepted. The dialog gets two ways to pick on the map, a direction or a pair of points, and
// redraws the ghost through UpdateSymbolPreview. A self-test accepts the symbol as the tool filled
// it in.
bool TMainForm::AskNewSymbol(TMapDoc& map, TSymbolEnt& symbol, TMapPoint* point, bool& ownSymbol) {
    if (FSelfTest) return true;
    const bool ok = ShowSymbolForm(
        map, symbol, point, true, ownSymbol, FTools->SymbolOnLine, FTools->SymbolSegA, FTools->SymbolSegB,
        [this](double& angle) { return PickDirectionRaw(angle); },
        [this](bool fromPlace, TPt& place, TPt& start, TPt& end) {
            return PickPointPair(fromPlace, place, start, end);
        },
        [this](TSymbolForm& form) { UpdateSymbolPreview(&form); }, this);
    // The ghost and the guides belong to the dialog, so they go on OK and on cancel alike.
    ClearSymbolPreview();
    FTools->ClearInput();
    InvalidateMap();
    return ok;
}

// Rebuilds the ghost and the guides from the present state of the dialog. A null pointer or
// another kind of dialog only clears them.
void TMainForm::UpdateSymbolPreview(QDialog* dialog) {
    ClearSymbolPreview();
    FTools->ClearInput();
    auto* form = dynamic_cast<TSymbolForm*>(dialog);
    // Position mode 1 works with two points; once both are known they are shown with a line
    // between them.
    if (form && form->PositionMode() == 1 && form->HasTwoPoints()) {
        FTools->GuidePoints = {form->FirstPoint(), form->SecondPoint()};
        FTools->GuideSegments.push_back({form->FirstPoint(), form->SecondPoint()});
    }
    // With only one of the two points known the place is still open, so no ghost is made. A ghost
    // also needs a symbol id that the template of the active map knows.
    const bool waiting = form && form->PositionMode() == 1 && !form->HasTwoPoints();
    if (form && !waiting && FActiveMap && FActiveMap->Template->SymbolById(form->SymbolId())) {
        FSymbolPreview = std::make_unique<TSymbolEnt>();
        form->WriteTo(*FSymbolPreview);
        if (!form->IsNew()) {
            // An edited symbol stays where it is; its ghost too.
            const TPt at = form->TargetPosition();
            FSymbolPreview->X = at.X;
            FSymbolPreview->Y = at.Y;
        }
    }
    InvalidateMap();
}

void TMainForm::RecordEditedObject(TMapObject* obj) {
    FSelfTestEditedObject = obj;
}

// Symbols and texts are edited in a dialog that works on a copy; any other object becomes the sole
// selection and is edited in the attribute list. An undo step is pushed only after OK, so a
// cancelled dialog leaves no trace in the document.
void TMainForm::EditObjectOnMap(TMapObject* obj) {
    if (!obj || !FActiveMap) return;
    // The edit, its undo step and its modified mark go to the object's own map, and only while
    // that map still holds the object once the dialog (with its picks on the map) is done.
    TMapDoc* const map = MapOfObject(obj);
    const int32_t id = obj->Id;
    // IsMapOpen comes first, so a closed map is never asked for the object. The pointer found by
    // id must equal the old one, which also rules out a different object that now has the same id.
    const auto stillThere = [this, map, id, obj] { return IsMapOpen(map) && map->FindById(id) == obj; };
    if (auto* sym = dynamic_cast<TSymbolEnt*>(obj)) {
        TSymbolEnt copy;
        copy.Assign(*sym);
        bool own = false;
        const bool ok = ShowSymbolForm(
            *map, copy, nullptr, false, own, false, TPt{}, TPt{},
            [this](double& angle) { return PickDirectionRaw(angle); }, nullptr,
            [this](TSymbolForm& form) { UpdateSymbolPreview(&form); }, this);
        ClearSymbolPreview();
        InvalidateMap();
        if (!ok || !stillThere()) return;
        // The snapshot has to precede the first write. Only the symbol, the angle and the layer
        // are taken from the copy; other values the dialog changed in it are not carried over.
        map->PushUndo("Jelkulcs módosítás", false);
        sym->Sym = copy.Sym;
        sym->Angle = copy.Angle;
        // The layer is set through the map and not by plain assignment, unlike the two fields
        // above.
        map->SetObjectLayer(sym, copy.Layer);
        // OK without a change leaves no step and no modified mark.
        if (map->DropLastUndoIfUnchanged()) return;
        map->SetModified(true);
        DocChangedByTools();
        return;
    }
    if (auto* text = dynamic_cast<TTextEnt*>(obj)) {
        // release() gives up ownership from the base-typed pointer that Clone returns, and the
        // TTextEnt pointer takes it over in the same expression.
        auto copy = std::unique_ptr<TTextEnt>(static_cast<TTextEnt*>(text->Clone().release()));
        if (!RunTextDialog(*map, *copy, true) || !stillThere()) return;
        map->PushUndo("Felirat módosítás", false);
        // Whatever position the copy carries, the text keeps the one it has on the map: the
        // coordinates are saved before Assign and put back after it.
        const TPt keep{text->X, text->Y};
        text->Assign(*copy);
        text->X = keep.X;
        text->Y = keep.Y;
        if (map->DropLastUndoIfUnchanged()) return;
        map->SetModified(true);
        DocChangedByTools();
        return;
    }
    // The selection is narrowed to this object so that the properties scheduled below show it
    // alone.
    FActiveMap->ClearSelection();
    obj->SetSelected(true);
    ScheduleProperties();
    InvalidateMap();
    vleAttr->setFocus();
}

// Only the Yes button confirms; any other result counts as a refusal. A self-test counts the
// questions and agrees to each.
bool TMainForm::ToolConfirm(const std::string& message) {
    if (FSelfTest) {
        ++FSelfTestConfirms;
        return true;
    }
    return MessageDlg(this, message, mtConfirmation, mbYes | mbNo) == mrYes;
}

namespace {
// Asks again until the text is a valid number or the user cancels. The value is written only on
// success, so after a cancel the caller still has its old one.
bool AskValue(QWidget* parent, const std::string& caption, const std::string& prompt, double& value,
              bool positive) {
    // If a positive number is needed, a starting value of 0 or less opens an empty field instead
    // of a number that would be refused: 2.5 is shown, 0 is not. Without that condition 0 is shown
    // too.
    std::string text = !positive || value > 0 ? FormatDecimal(value) : std::string();
    for (;;) {
        // The same string goes in and comes back, so after an error message the refused entry is
        // there to be corrected.
        if (!InputQuery(parent, caption, prompt, text)) return false;
        double v = 0;
        if (ReadNumber(text, v) && (!positive || v > 0)) {
            value = v;
            return true;
        }
        MessageDlg(parent,
                   (positive ? "Hibás érték (pozitív szám kell): " : "Hibás érték (szám kell): ") + text,
                   mtError, mbOK);
    }
}
} // namespace

// In a self-test a prepared value that is not above 0 plays the part of a cancelled dialog.
bool TMainForm::AskPositiveNumber(const std::string& caption, const std::string& prompt, double& value) {
    if (FSelfTest) {
        if (!(FSelfTestPositive > 0)) return false;
        value = FSelfTestPositive;
        return true;
    }
    return AskValue(this, caption, prompt, value, true);
}

bool TMainForm::AskNumber(const std::string& caption, const std::string& prompt, double& value) {
    if (FSelfTest) {
        if (!FSelfTestNumberOk) return false;
        // Queued answers are used up in order, then the single prepared number serves every
        // further question: with 3 and 4 queued and 9 prepared, four questions get 3, 4, 9, 9.
        if (!FSelfTestNumbers.empty()) {
            value = FSelfTestNumbers.front();
            FSelfTestNumbers.erase(FSelfTestNumbers.begin());
        } else {
            value = FSelfTestNumber;
        }
        return true;
    }
    return AskValue(this, caption, prompt, value, false);
}

// Kind 1 asks with two buttons and kind 2 with three; any other kind returns -1 without asking. A
// self-test returns its prepared button whatever the kind.
int32_t TMainForm::AskChoice(const std::string& caption, const std::string& text,
                             const std::vector<std::string>& captions, int32_t kind) {
    if (FSelfTest) return FSelfTestButton;
    if (kind != 1 && kind != 2) return -1;
    std::vector<std::string> buttons;
    // The number of buttons depends on the kind alone, so the returned index keeps its meaning. A
    // missing caption becomes an empty one and surplus captions are ignored: one caption "A" with
    // kind 2 gives "A", "", "".
    for (int i = 0; i < (kind == 2 ? 3 : 2); ++i)
        buttons.push_back(i < static_cast<int>(captions.size()) ? captions[i] : "");
    return AskButtons(this, caption, text, buttons);
}

// Describes a point so that two points at the same place can be told apart. Point "12" on layer 3
// "Telek", used by two objects, reads "12, 3 Telek réteg (2 vonal / poligon töréspontja)".
std::string TMainForm::PointDescription(TMapPoint* p) const {
    if (!p) return {};
    // A point without a number is named by its id, as in "#57".
    std::string s = p->No.empty() ? "#" + std::to_string(p->Id) : p->No;
    const TLayerDef* layer =
        FActiveMap && FActiveMap->Template ? FActiveMap->Template->LayerByNo(p->Layer) : nullptr;
    // If the layer is not in the template, its bare number is shown.
    s += ", " + (layer ? std::to_string(layer->no) + " " + layer->name : std::to_string(p->Layer)) + " réteg";
    if (FActiveMap) {
        const size_t users = FActiveMap->ObjectsUsingPoint(p->Id).size();
        if (users > 0) s += " (" + std::to_string(users) + " vonal / poligon töréspontja)";
    }
    return s;
}

// Returns 0 to keep the moved point, 1 to keep the existing one and -1 to give up the move. It
// only asks; the merge is left to the caller.
int32_t TMainForm::AskCoincidentPoint(TMapPoint* moved, TMapPoint* existing) {
    if (FSelfTest) return FSelfTestKeepPoint;
    const std::string text =
        "A mozgatott pont egy meglévő pontra került:\r  mozgatott: " + PointDescription(moved) +
        "\r  meglévő: " + PointDescription(existing) +
        "\r\rMelyik pont maradjon meg (a rétegével és az adataival)? A másikra hivatkozó "
        "vonalak / poligonok a megmaradó pontot kapják.\rMégse: a mozgatás elmarad.";
    const int r = AskButtons(this, "Egybeeső pontok", text, {"A mozgatott", "A meglévő", "Mégse"});
    // Everything but the first two buttons is folded into -1, so callers have one value to test
    // for cancel.
    return r == 0 || r == 1 ? r : -1;
}

// Differs from PickDirectionRaw only in asking the tools for an upright direction. The angle is
// zeroed first, so a failed pick leaves 0 and not the old angle.
bool TMainForm::PickDirection(double& angle) {
    angle = 0;
    if (!RunDirectionPick(false, TPt{}, true)) return false;
    angle = FTools->DirResult;
    return true;
}

bool TMainForm::PickDirectionRaw(double& angle) {
    angle = 0;
    if (!RunDirectionPick(false, TPt{}, false)) return false;
    angle = FTools->DirResult;
    return true;
}

// Gets two points through a direction pick and reads the ends of the measured segment. The old
// ghost and guides are cleared first so they do not lie under the pick. On failure both outputs
// equal the given point; as that is passed by value, it may be the same variable as an output.
bool TMainForm::PickPointPair(bool fromGivenPoint, TPt point, TPt& first, TPt& second) {
    ClearSymbolPreview();
    FTools->ClearInput();
    first = second = point;
    if (!RunDirectionPick(fromGivenPoint, point, false)) return false;
    first = FTools->DirSegA;
    second = FTools->DirSegB;
    return true;
}

// Starts a direction pick and blocks until it ends, while a local event loop keeps the map alive.
// The outcome stays in the Dir fields of the tools, where the callers read it after a true result.
// In a self-test or without a map it returns false and starts nothing.
bool TMainForm::RunDirectionPick(bool fromGivenPoint, TPt point, bool upright) {
    if (FSelfTest || !FActiveMap) return false;
    // Nothing but the map takes input for the pick; everything comes back on every way out, also an
    // exception. The dialog that asked waits on the stack for the map it was opened on.
    const TCommandLockdown lockdown(*this, cwPick, {});
    // Declared after the lockdown and therefore destroyed before it: the measuring ends and the
    // pick flag falls while the other windows are still locked.
    struct TRestore {
        TMainForm* F;
        ~TRestore() {
            // The measuring can still be on here if an exception or the closing of the application
            // cut the loop short.
            if (F->FTools->DirMeasuring) F->FTools->EndDirectionMeasure(false);
            F->FModalPick = false;
            F->InvalidateMap();
        }
    } restore{this};
    FModalPick = true;
    FMapControl->setFocus();
    if (fromGivenPoint)
        FTools->BeginDirectionFromPoint(point, upright);
    else
        FTools->BeginDirectionMeasure(upright, true);
    QEventLoop loop;
    // WaitForMoreEvents sleeps until something happens, so the loop does not use up the processor.
    // The closingDown test lets the wait end when the application goes down with the pick
    // unfinished.
    while (FTools->DirMeasuring && !QCoreApplication::closingDown())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return FTools->DirResultOk;
}

// Locks the window for a pick that a dialog asked for, but returns at once, unlike
// RunDirectionPick. The lock lives in FDialogPick until EndDialogPick; a second call while it is
// held does nothing.
void TMainForm::BeginDialogPick() {
    if (FSelfTest || FDialogPick || !DialogPicking()) return;
    FDialogPick = std::make_unique<TCommandLockdown>(*this, cwPick, std::vector<QWidget*>{});
    FMapControl->setFocus();
}

// May be called repeatedly; without a lock it returns at once. The lock is released before the
// action update is scheduled, so that the actions are judged without it.
void TMainForm::EndDialogPick() {
    if (!FDialogPick) return;
    FDialogPick.reset();
    ScheduleActionUpdate();
}

// Tells whether the tools are picking for a dialog. BeginDialogPick locks only if this is true and
// ToolStateChanged unlocks once it is false, so a new kind of dialog pick has to be added here.
bool TMainForm::DialogPicking() const {
    return FTools && (FTools->FixedPointPicking() ||
                      (FTools->Tool == 17 && FTools->BaselinePhase == 3 && FTools->ParallelFromDialog));
}

// Only drops the ghost; the callers see to the redraw.
void TMainForm::ClearSymbolPreview() {
    FSymbolPreview.reset();
}

void TMainForm::ClearPreviewObject() {
    FPreviewObject.reset();
}

namespace {
// The key is tried as an id first and then as a code, so an id wins if both would match.
const TSymbol* TemplateSymbol(const TMapDoc* map, const std::string& key) {
    if (!map || !map->Template) return nullptr;
    const TSymbol* s = map->Template->SymbolById(key);
    return s ? s : map->Template->SymbolWithCode(key);
}

// A symbol ghost: the template symbol at its screen place, turned with the view, at opacity 0.35.
void PaintSymbolGhost(QPainter& canvas, TViewport& viewport, const TMapDoc* map, const TSymbolEnt& s) {
    const TSymbol* symbol = TemplateSymbol(map, s.Sym);
    if (!symbol) return;
    // The saved state keeps the reduced opacity from spreading to whatever is painted next.
    canvas.save();
    canvas.setOpacity(0.35);
    TMapPainter painter(canvas, viewport);
    // The view rotation is subtracted from the angle of the symbol: 30 on the map in a view turned
    // by 10 is drawn at 20.
    painter.DrawSymbol(symbol, viewport.MapToScreen(TPt{s.X, s.Y}), s.Angle - viewport.Rotation, s.Scale,
                       AppSettings.Colors.preview, 0);
    canvas.restore();
}
} // namespace

void TMainForm::PaintSymbolPreview(QPainter& canvas) {
    if (FSymbolPreview && FActiveMap) PaintSymbolGhost(canvas, *FViewport, FActiveMap, *FSymbolPreview);
}

// Only a text is drawn as a preview object; an empty pointer or any other kind fails the cast and
// paints nothing.
void TMainForm::PaintPreviewObject(QPainter& canvas) {
    auto* text = dynamic_cast<TTextEnt*>(FPreviewObject.get());
    if (!text || !FActiveMap) return;
    TMapPainter painter(canvas, *FViewport);
    painter.DrawTextObject(FActiveMap, text, AppSettings.Colors.preview);
}

void TMainForm::PaintToolPlacementPreview(QPainter&) {
    // The object a tool is about to place is the drawing tools' state; they hand it over with their
    // overlay once they keep one.
}

// Offers the objects found at a click. Ids are stored instead of pointers, because the menu is
// answered later and an object may be gone by then. They are set before the test for an empty
// list, so old candidates never linger.
void TMainForm::ShowPickMenu(const TEditObjList& list, int32_t x, int32_t y, int32_t flags) {
    FPickIds.clear();
    for (TMapObject* o : list) FPickIds.push_back(o->Id);
    FPickFlags = flags;
    if (list.empty()) return;
    if (FSelfTest) {
        FSelfTestLog.push_back(fmt::sprintf("     választómenü %d elemmel: %s", static_cast<int>(list.size()),
                                            ObjectSummaryLine(FActiveMap, list[0])));
        if (FSelfTestPickAll)
            PickAllCandidates();
        else
            FTools->PickObject(list[0], flags);
        return;
    }
    if (!FPickMenu) {
        FPickMenu = new QMenu(this);
        FPickMenu->setObjectName("FPickMenu");
    }
    ClearMenuItems(FPickMenu);
    auto click = [this](int32_t tag) { PickMenuClick(tag); };
    for (size_t i = 0; i < list.size(); ++i) {
        // The tag of an item is the id of its object; -1 is kept for the item that takes them all.
        // The first candidate is the default.
        QAction* item =
            AddMenuItem(FPickMenu, this, ObjectSummaryLine(FActiveMap, list[i]), list[i]->Id, click);
        if (i == 0) FPickMenu->setDefaultAction(item);
    }
    if (list.size() > 1) {
        FPickMenu->addSeparator();
        AddMenuItem(FPickMenu, this, "Mindegyik (" + std::to_string(list.size()) + ")", -1, click);
    }
    // popup() does not wait: the answer arrives through PickMenuClick.
    FPickMenu->popup(FMapControl->mapToGlobal(QPoint(x + 4, y + 4)));
}

// If the object has been deleted since the menu opened, the click does nothing.
void TMainForm::PickMenuClick(int32_t tag) {
    if (tag == -1) {
        PickAllCandidates();
        return;
    }
    if (!FActiveMap) return;
    if (TMapObject* o = FActiveMap->FindById(tag)) FTools->PickObject(o, FPickFlags);
}

void TMainForm::PickAllCandidates() {
    if (!FActiveMap) return;
    // Bit 0 of the flags keeps the present selection: with flags 1 the candidates are added to it,
    // with flags 0 they replace it.
    if (!(FPickFlags & 1)) FActiveMap->ClearSelection();
    for (int32_t id : FPickIds)
        if (TMapObject* o = FActiveMap->FindById(id))
            if (FTools->CanPick(o, FPickFlags)) o->SetSelected(true);
    // One refresh after the loop covers all the objects, as setting the mark on each does not
    // report by itself.
    SelectionChanged(nullptr);
}

// Lets the user choose one, all or none of the listed objects and passes the result to the
// continuation. Here the tags are positions in the list, not ids as in ShowPickMenu; -1 means all
// and -2 cancel. A new call replaces a continuation that is still waiting.
void TMainForm::ShowChoiceMenu(const std::string& title, const TEditObjList& list, int32_t x, int32_t y,
                               std::function<void(const TEditObjList&)> continuation) {
    FChoiceIds.clear();
    for (TMapObject* o : list) FChoiceIds.push_back(o->Id);
    FChoiceCallback = std::move(continuation);
    if (FSelfTest) {
        FSelfTestLog.push_back(fmt::sprintf("     %s %d elem, választás: %d", title,
                                            static_cast<int>(list.size()), FSelfTestChoice));
        ChoiceMenuClick(FSelfTestChoice);
        return;
    }
    if (!FChoiceMenu) {
        FChoiceMenu = new QMenu(this);
        FChoiceMenu->setObjectName("FChoiceMenu");
    }
    StartMenu(FChoiceMenu, title);
    auto add = [this](const std::string& caption, int32_t tag) {
        return AddMenuItem(FChoiceMenu, this, caption, tag, [this](int32_t t) { ChoiceMenuClick(t); });
    };
    for (size_t i = 0; i < list.size(); ++i)
        add(ObjectSummaryLine(FActiveMap, list[i]), static_cast<int32_t>(i));
    FChoiceMenu->addSeparator()->setData(-100);
    // The default is the item for all objects, whereas ShowPickMenu makes the first object the
    // default.
    FChoiceMenu->setDefaultAction(add("Mindegyik (" + std::to_string(list.size()) + ")", -1));
    add("Mégsem", -2);
    FChoiceMenu->popup(FMapControl->mapToGlobal(QPoint(x + 4, y + 4)));
}

// Turns the tag into objects and calls the continuation once. Cancel and any tag out of range give
// it an empty list, so it must accept one.
void TMainForm::ChoiceMenuClick(int32_t tag) {
    if (!FActiveMap || !FChoiceCallback) return;
    TEditObjList chosen;
    if (tag == -1) {
        // Objects deleted in the meantime are left out, so the result can be shorter than the menu
        // was.
        for (int32_t id : FChoiceIds)
            if (TMapObject* o = FActiveMap->FindById(id)) chosen.push_back(o);
    } else if (tag >= 0 && tag < static_cast<int32_t>(FChoiceIds.size())) {
        if (TMapObject* o = FActiveMap->FindById(FChoiceIds[tag])) chosen.push_back(o);
    }
    // The member is emptied before the call because the continuation may open another choice menu;
    // clearing it afterwards would wipe out the continuation that menu has just stored.
    auto callback = std::move(FChoiceCallback);
    FChoiceCallback = nullptr;
    callback(chosen);
}

// Builds the one-line description used in the menus and the self-test log. A null object gives an
// empty text, and without a map the parts that need one are left out or replaced by a plain value.
std::string ObjectSummaryLine(TMapDoc* map, TMapObject* obj) {
    if (!obj) return {};
    std::string s = ObjKindName(obj->GetKind());
    const TLayerDef* layer = map ? map->LayerOf(obj) : nullptr;
    if (layer) s += " – " + layer->name;
    const std::string fels = obj->GetAttrValue("OBJ_FELS");
    if (!fels.empty()) s += " (" + fels + ")";
    if (auto* sym = dynamic_cast<TSymbolEnt*>(obj)) {
        const TSymbol* def = map && map->Template ? map->Template->SymbolById(sym->Sym) : nullptr;
        // A symbol that the template does not know is shown by its stored key. The angle is added
        // only if it differs from zero by more than 1e-6.
        s += ": " + (def ? SymbolCaption(def) : sym->Sym);
        if (std::fabs(sym->Angle) > 1e-6) s += ", " + FormatFixedInv(sym->Angle, 1) + "°";
    } else if (map) {
        std::string label;
        map->LabelTextOf(label, obj);
        // A point without a label falls back to its point number; other kinds simply get no label.
        if (label.empty())
            if (auto* p = dynamic_cast<TMapPoint*>(obj)) label = p->No;
        if (!label.empty()) s += ": " + label;
    }
    if (auto* p = dynamic_cast<TMapPoint*>(obj)) {
        if (!p->Sym.empty()) {
            const TSymbol* def = map && map->Template ? map->Template->SymbolById(p->Sym) : nullptr;
            s += "  [jel: " + (def ? SymbolCaption(def) : p->Sym) + "]";
        }
    } else if (auto* poly = dynamic_cast<TPolyEnt*>(obj)) {
        // A polygon shows its area, an open line the length of its first ring.
        if (poly->IsPolygon())
            s += "  [T = " + FormatAreaValue(map ? map->ObjectArea(obj) : 0) + " m²]";
        else if (map && !poly->Rings.empty())
            s += "  [L = " + FormatDecimal(PolylineLength(map->RingCoords(poly, 0), false)) + " m]";
    } else if (auto* arc = dynamic_cast<TArcEnt*>(obj)) {
        TPt c;
        double r = 0, a0 = 0, sw = 0;
        // An arc whose geometry cannot be worked out gets no radius instead of a false 0.
        if (map && map->ArcGeometry(arc, c, r, a0, sw)) s += "  [R = " + FormatDecimal(r) + " m]";
    } else if (auto* ras = dynamic_cast<TRasterEnt*>(obj)) {
        s += "  [" + std::filesystem::path(ras->Path).filename().string() + "]";
    } else if (auto* tin = dynamic_cast<TTinEnt*>(obj)) {
        s += "  " + tin->Name + " [" + std::to_string(tin->TriangleCount()) + " háromszög]";
    }
    if (obj->Selected) s += "  ✓";
    return s;
}
