// TMainForm: mouse, wheel and keys of the map view, and the zoom commands. Input goes to the edit
// tools in the old toolkit's numbers; the view itself keeps the read-outs and the zoom.
#include "app/fMain.h"
#include "data/uSelectExpr.h"

#include "app/uVelmApp.h"

#include "model/uText.h"
#include "model/uUcs.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// Zoom steps; the smaller ones are single-precision values, as the old program computed them.
constexpr double WheelInFactor = 1.25;
constexpr double WheelOutFactor = 0.800000011920929;
constexpr double ZoomInFactor = 1.5;
constexpr double ZoomOutFactor = 0.6666666865348816;

bool EmptyBox(const TBBox& b) {
    return b.MinX > b.MaxX || b.MinY > b.MaxY;
}

void Merge(TBBox& into, const TBBox& b) {
    if (EmptyBox(b)) return;
    into.MinX = std::min(into.MinX, b.MinX);
    into.MinY = std::min(into.MinY, b.MinY);
    into.MaxX = std::max(into.MaxX, b.MaxX);
    into.MaxY = std::max(into.MaxY, b.MaxY);
}

void Grow(TBBox& b, double d) {
    b.MinX -= d;
    b.MinY -= d;
    b.MaxX += d;
    b.MaxY += d;
}

// A tiny box (a point, a short line) is fitted as a 40-unit square rather than at the zoom limit.
void GrowWhenTiny(TBBox& b) {
    if (b.MaxX - b.MinX < 20 && b.MaxY - b.MinY < 20) Grow(b, 20);
}

// A cell editor of the grid is open: it is a focused child of the grid's viewport.
bool GridEditing(QTableWidget* grid) {
    QWidget* focus = QApplication::focusWidget();
    return grid && focus && focus != grid->viewport() && grid->viewport()->isAncestorOf(focus);
}

// Halves to even. Written from the double itself, so that a denominator beyond the 64-bit range
// still reads as a plain number; a view without a finite positive scale reads 0.
std::string RoundedScale(double scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return "0";
    return FormatFixedInv(std::nearbyint(scale), 0);
}
} // namespace

// ---- the map control's events in the old toolkit's numbers
int32_t MouseButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 0;
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        return -1;
    }
}

int32_t ShiftStateCode(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    int32_t s = 0;
    if (mods & Qt::ShiftModifier) s |= 1;
    if (mods & Qt::AltModifier) s |= 2;
    if (mods & Qt::ControlModifier) s |= 4;
    if (buttons & Qt::LeftButton) s |= 8;
    if (buttons & Qt::RightButton) s |= 16;
    if (buttons & Qt::MiddleButton) s |= 32;
    return s;
}

int32_t VirtualKeyCode(int key, Qt::KeyboardModifiers mods) {
    const bool keypad = mods & Qt::KeypadModifier;
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Plus:
        return keypad ? 107 : 187;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Minus:
        return keypad ? 109 : 189;
    case Qt::Key_Asterisk:
        return keypad ? 106 : 0;
    case Qt::Key_Slash:
        return keypad ? 111 : 191;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Period:
        return keypad ? 110 : 190;
    default:
        return 0;
    }
}

void TMapControl::mousePressEvent(QMouseEvent* e) {
    const int32_t b = MouseButtonCode(e->button());
    if (b >= 0 && OnMouseDown)
        OnMouseDown(b, ShiftStateCode(e->modifiers(), e->buttons()), static_cast<int32_t>(e->position().x()),
                    static_cast<int32_t>(e->position().y()));
}

void TMapControl::mouseMoveEvent(QMouseEvent* e) {
    if (OnMouseMove)
        OnMouseMove(ShiftStateCode(e->modifiers(), e->buttons()), static_cast<int32_t>(e->position().x()),
                    static_cast<int32_t>(e->position().y()));
}

void TMapControl::mouseReleaseEvent(QMouseEvent* e) {
    const int32_t b = MouseButtonCode(e->button());
    if (b >= 0 && OnMouseUp)
        OnMouseUp(b, ShiftStateCode(e->modifiers(), e->buttons()), static_cast<int32_t>(e->position().x()),
                  static_cast<int32_t>(e->position().y()));
}

void TMapControl::mouseDoubleClickEvent(QMouseEvent* e) {
    // The old toolkit sent down, double click, up; Qt sends the double click in place of the second down.
    mousePressEvent(e);
    if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick();
}

void TMapControl::wheelEvent(QWheelEvent* e) {
    bool handled = false;
    const int32_t delta = e->angleDelta().y();
    if (delta != 0 && OnMouseWheel)
        OnMouseWheel(ShiftStateCode(e->modifiers(), e->buttons()), delta, e->position().toPoint(), handled);
    e->setAccepted(handled);
}

void TMapControl::keyPressEvent(QKeyEvent* e) {
    int32_t key = VirtualKeyCode(e->key(), e->modifiers());
    if (key != 0 && OnKeyDown) OnKeyDown(key, ShiftStateCode(e->modifiers(), Qt::NoButton));
    if (key != 0) QWidget::keyPressEvent(e); // not used: the shortcuts and parents may take it
}

void TMapControl::enterEvent(QEnterEvent*) {
    if (OnMouseEnter) OnMouseEnter();
}

// ---- the handlers
bool TMainForm::MapInputRefused() const {
    if (!CommandWaiting()) return false;
    // Only the command's own input: the clicks of a pick that still measures (what comes after its
    // last click, a double-click's tail, would reach the tool underneath), the point a script asks
    // for.
    switch (InnermostCommandWait()) {
    case cwPick:
        return !(FTools && (FTools->DirMeasuring || (FDialogPick && DialogPicking())));
    case cwScript:
        return !(FTools && FTools->ScriptInput);
    default:
        return true;
    }
}

void TMainForm::MapMouseDown(QObject*, int32_t Button, int32_t Shift, int32_t X, int32_t Y) {
    if (!FMapControl->hasFocus()) FMapControl->setFocus();
    if (MapInputRefused()) {
        // The right button stops a script run, as the scripts window says; no menu follows.
        if (Button == 1) {
            FRightClickUsed = true;
            if (CommandWaiting(cwScript)) StopScript();
        }
        return;
    }
    if (Button == 1) FRightClickUsed = FTools->DirMeasuring || FTools->ScriptInput;
    FTools->MouseDown(Button, Shift, X, Y);
    if (FTools->Tool == 59 && FOrthoShapeForm && FOrthoShapeForm->isVisible() &&
        FTools->PendingPointCount() >= 2) {
        UpdateOrthoShapeWindow();
        FOrthoShapeForm->FocusDistance(); // the next side length is typed at once
        FOrthoShapeForm->edDist->selectAll();
    }
}

void TMainForm::MapMouseMove(QObject*, int32_t Shift, int32_t X, int32_t Y) {
    const TPt p = FViewport->ScreenToMap(X, Y);
    std::string text = "Y=" + FormatDecimal(p.X) + "  X=" + FormatDecimal(p.Y);
    if (FActiveMap && FActiveMap->Ucs && !FActiveMap->Ucs->IsWorld && FActiveMap->Ucs->Active) {
        const TUcs& ucs = *FActiveMap->Ucs->Active;
        const TPt l = ucs.WorldToLocal(p);
        text += "   " + (ucs.Name.empty() ? std::string("AKTIV") : ucs.Name) + ": y=" + FormatDecimal(l.X) +
                "  x=" + FormatDecimal(l.Y);
    }
    SetStatusPanel(0, text);
    if (MapInputRefused()) return;
    // Ctrl without a button carries the print window's frame along instead of the tool.
    if (IsPrintWindowShown() && (Shift & 4) && (Shift & (8 | 16 | 32)) == 0) {
        MovePrintWindowFrame(p);
        return;
    }
    FTools->MouseMove(Shift, X, Y);
}

void TMainForm::MapMouseUp(QObject*, int32_t Button, int32_t Shift, int32_t X, int32_t Y) {
    // A press the tools took (the point a script asked for) still comes up there.
    if (MapInputRefused() && !FTools->ButtonDown) return;
    FTools->MouseUp(Button, Shift, X, Y);
    if (Button != 1) return;
    if (FRightClickUsed) {
        FRightClickUsed = false; // the running tool took the right click
        return;
    }
    if (PrepareMapPopup(X, Y)) pmMap->popup(FMapControl->mapToGlobal(QPoint(X, Y)));
}

void TMainForm::BuildMapPopup() {
    // Item, action, caption; "-" a separator.
    static const char* const items[][3] = {
        {"mpZoomSel", "acZoomSel", "Kijelöltekre nagyítás"},
        {"mpZoomAll", "acZoomAll", "Teljes nézet"},
        {"-", "", ""},
        {"mpSelectAll", "acSelectAll", "Mindent kijelöl"},
        {"mpSelectLayer", "acSelectLayer", "Aktív réteg minden eleme"},
        {"mpSelectNone", "acSelectNone", "Kijelölés megszüntetése"},
        {"mpSelectExpr", "acSelectExpr", "Kijelölés kifejezéssel, érték, helyzet vagy kapcsolat szerint..."},
        {"-", "", ""},
        {"mpSelLayerCurrent", "acSelLayerCurrent", "A kijelölt elem rétege legyen az aktív"},
        {"mpSelLayerOff", "acSelLayerOff", "A kijelölt elemek rétegeinek kikapcsolása"},
        {"mpSelLayerIso", "acSelLayerIso", "Csak a kijelölt elemek rétegei látszanak"},
        {"mpLayerPrev", "acLayerPrev", "Előző rétegállapot"},
        {"-", "", ""},
        {"mpCut", "acCut", "Kivágás (WKT)"},
        {"mpCopy", "acCopy", "Másolás vágólapra (WKT)"},
        {"mpPaste", "acPaste", "Beillesztés vágólapról (WKT)"},
        {"mpDelete", "acDelete", "Kijelöltek törlése"},
        {"-", "", ""},
        {"mpMove", "acToolMove", "Mozgatás"},
        {"mpToolCopy", "acToolCopy", "Másolás"},
        {"mpRotate", "acToolRotate", "Elforgatás"},
        {"mpToLayer", "acToolToLayer", "Aktív rétegbe"},
        {"mpBatchEdit", "acToolBatchEdit", "Csoportos módosítás..."},
        {"-", "", ""},
        {"mpFormatText", "acFormatText", "Felirat / címke formázása (kijelöltek)..."},
        {"mpAutoFields", "acAutoFields", "Automatikus mezők kitöltése (kijelöltek)"},
        {"-", "", ""},
        {"mpMeasure", "acToolMeasure", "Távolság + Terület"},
    };
    pmMap->clear();
    mpRepeat = pmMap->addAction("Ismétlés");
    mpRepeat->setObjectName("mpRepeat");
    mpSepRepeat = pmMap->addSeparator();
    mpSepRepeat->setObjectName("mpSepRepeat");
    for (const auto& [name, action, caption] : items) {
        if (name[0] == '-') {
            pmMap->addSeparator();
        } else if (QAction* a = Action(action)) {
            pmMap->addAction(MakeItem(pmMap, a, name, QString::fromUtf8(caption)));
        }
    }
    connect(mpRepeat, &QAction::triggered, this, Guarded(this, [this] { MiRepeatTool(mpRepeat); }));
    connect(pmMap, &QMenu::aboutToShow, this, Guarded(this, [this] { pmMapPopup(); }));
}

void TMainForm::pmMapPopup() {
    QAction* last = FLastTool > 0 && FLastTool < EditToolCount ? FToolActions[FLastTool] : nullptr;
    mpRepeat->setVisible(last != nullptr);
    mpSepRepeat->setVisible(last != nullptr);
    if (!last) return;
    mpRepeat->setText(QString::fromStdString("Ismétlés: " + EditToolName(FLastTool)));
    mpRepeat->setEnabled(IsActionEnabled(last));
}

void TMainForm::MiRepeatTool(QObject*) {
    if (FLastTool == 0 || FLastTool >= EditToolCount) return;
    QAction* a = FToolActions[FLastTool];
    if (a && IsActionEnabled(a)) a->trigger();
}

bool TMainForm::PrepareMapPopup(int32_t X, int32_t Y) {
    if (!FActiveMap || FTools->Tool != 0) return false;
    // With nothing selected the menu acts on the object under the cursor.
    if (FActiveMap->SelectedCount() == 0)
        if (TMapObject* o = FTools->ObjectAt(FActiveMap, X, Y); o && FTools->CanPick(o, 0))
            FTools->PickObject(o, 0);
    return true;
}

void TMainForm::MapMouseEnter() {
    if (!QApplication::activeWindow() || QApplication::activeWindow() != window()) return;
    if (GridEditing(vleAttr)) return;
    if (FMapControl->isEnabled() && FMapControl->isVisible()) FMapControl->setFocus();
}

bool TMainForm::FocusUsesEscape() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || FTools->DirMeasuring || FTools->ScriptInput) return false;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus)) return true;
    if (auto* combo = qobject_cast<QComboBox*>(focus)) return combo->view() && combo->view()->isVisible();
    if (GridEditing(vleAttr)) return true;
    return false;
}

void TMainForm::FormKeyDown(QObject*, int32_t& Key, int32_t) {
    if (Key == 27 && FDragToolbar >= 0) {
        EndToolbarDrag(false); // the toolbar stays where it was
        Key = 0;
        return;
    }
    if (Key == 27 && !FocusUsesEscape()) {
        EscapeKey();
        Key = 0;
    }
}

void TMainForm::EscapeKey() {
    if (CommandWaiting()) {
        const TCommandWaitKind wait = InnermostCommandWait();
        // Esc stops a script run, as the scripts window says, also while it asks for a point; a
        // pick takes it as its own (it ends the pick as cancelled); any other wait leaves it.
        if (wait == cwScript) StopScript();
        if (wait != cwPick) return;
    }
    // The tools step back their own levels first; only a tool with none left is cancelled.
    if (FTools->EscStepBack()) {
        FMapControl->update();
        ScheduleActionUpdate();
        return;
    }
    CancelCurrentOperation();
}

void TMainForm::CancelCurrentOperation() {
    // Esc in the fixed-point pick restores the list it started with and reopens the dialog.
    if (FTools->FixedPointPicking()) {
        FTools->EndFixedPointPick(false);
        FMapControl->update();
        return;
    }
    if (FTools->DirMeasuring) {
        FTools->EndDirectionMeasure(false);
        return;
    }
    // Esc in the parallel tool's through-point pick goes back to its window unchanged.
    if (FTools->Tool == 17 && FTools->BaselinePhase == 3 && FTools->ParallelFromDialog) {
        FTools->ReturnToParallelDialog();
        return;
    }
    if (FTools->ScriptInput) {
        FTools->EndScriptPointInput(false);
        return;
    }
    // The opening tool's held wall and the stair tool's edge clicks step back one level first.
    if ((FTools->Tool == 46 && FTools->OpeningWallLocked) || (FTools->Tool == 55 && FTools->StairPhase > 0)) {
        FTools->KeyDown(27, 0);
        FMapControl->update();
        return;
    }
    const bool busy = FTools->IsBusy();
    FTools->Abort();
    if (FTools->Tool != 0) {
        SelectTool(0);
    } else if (!busy && FActiveMap && FActiveMap->SelectedCount() > 0) {
        FActiveMap->ClearSelection();
        SelectionChanged(nullptr);
    }
    SetStatusPanel(3, "Megszakítva.");
    FMapControl->update();
}

void TMainForm::MapMouseWheel(QObject*, int32_t, int32_t WheelDelta, QPoint MousePos, bool& Handled) {
    FViewport->ZoomAt(WheelDelta > 0 ? WheelInFactor : WheelOutFactor, MousePos.x(), MousePos.y());
    ShowScalePanel();
    Handled = true;
    FWheelZooming = true;
    // Render only once the wheel rests: the pause follows how long a render takes.
    FUiTimer->stop();
    FUiTimer->setInterval(
        static_cast<int>(std::max<int64_t>(50, std::min<int64_t>(200, FLastRenderMs + 30))));
    FUiTimer->start();
    InvalidateMap();
}

void TMainForm::MapDblClick(QObject*) {
    if (MapInputRefused()) return;
    FTools->DoubleClick();
}

void TMainForm::MapKeyDown(QObject*, int32_t& Key, int32_t Shift) {
    if (Key == 27) {
        EscapeKey();
        Key = 0;
        return;
    }
    // While a command is half done the view still zooms, but the tools take no key: a pick and a
    // script's point are given by clicks and ended by Esc or the right button, and Enter would
    // finish the step of the tool still chosen underneath, the one whose dialog waits for the pick.
    // A dialog that closed itself for the pick is that step: Enter takes the user back to it.
    const bool backToDialog = Key == 13 && FDialogPick && DialogPicking() && InnermostCommandWait() == cwPick;
    if ((!CommandWaiting() || backToDialog) && FTools->KeyDown(Key, Shift)) {
        Key = 0;
        return;
    }
    switch (Key) {
    case 36:
        ZoomAll();
        break;
    case 107:
    case 187:
        MiZoomIn(nullptr);
        break;
    case 109:
    case 189:
        MiZoomOut(nullptr);
        break;
    default:
        return;
    }
    Key = 0;
}

void TMainForm::ShowScalePanel() {
    SetStatusPanel(1, "Nagyítás 1:" + RoundedScale(FViewport->ScaleFromZoom()));
}

void TMainForm::ZoomAll() {
    TBBox box;
    for (const auto& m : FMaps)
        if (m->Visible) Merge(box, m->DocumentBounds());
    if (EmptyBox(box)) return;
    FViewport->ClientWidth = FMapControl->width();
    FViewport->ClientHeight = FMapControl->height();
    GrowWhenTiny(box);
    FViewport->ZoomToRect(box, 20);
    ShowScalePanel();
    InvalidateMap();
}

void TMainForm::SelectObjects(TMapDoc* map, const TIdArray& ids) {
    if (!map) return;
    if (map != FActiveMap) SetActiveMap(map);
    map->ClearSelection();
    for (int32_t id : ids)
        if (TMapObject* o = map->FindById(id); o && ObjectSelectable(*map, o)) o->SetSelected(true);
    SelectionChanged(nullptr);
}

void TMainForm::ZoomToObjects(TMapDoc* map, const TIdArray& ids) {
    SelectObjects(map, ids);
    if (!map) return;
    TBBox box;
    for (int32_t id : ids)
        if (TMapObject* o = map->FindById(id)) Merge(box, map->ObjectBounds(o));
    if (EmptyBox(box)) return;
    GrowWhenTiny(box);
    FViewport->ZoomToRect(box, 20);
    ShowScalePanel();
    InvalidateMap();
}

void TMainForm::LocateObject(TMapDoc* map, TMapObject* obj) {
    if (!map || !obj) return;
    if (map != FActiveMap) SetActiveMap(map);
    map->ClearSelection();
    if (ObjectSelectable(*map, obj)) obj->SetSelected(true);
    TBBox box = map->ObjectBounds(obj);
    if (!EmptyBox(box)) {
        if (box.MaxX - box.MinX < 30 && box.MaxY - box.MinY < 30) {
            FViewport->Center = TPt{(box.MinX + box.MaxX) / 2, (box.MinY + box.MaxY) / 2};
            if (FViewport->ScaleFromZoom() > 1000) FViewport->SetScale(500);
        } else {
            Grow(box, (box.MaxX - box.MinX) / 5);
            FViewport->ZoomToRect(box, 20);
        }
    }
    ScheduleProperties();
    ShowScalePanel();
    InvalidateMap();
}

void TMainForm::LocateAtPoint(TMapDoc* map, TMapObject* obj, TPt point) {
    if (!map) return;
    if (map != FActiveMap) SetActiveMap(map);
    map->ClearSelection();
    if (obj && ObjectSelectable(*map, obj)) obj->SetSelected(true);
    FViewport->Center = point;
    if (FViewport->ScaleFromZoom() > 1000) FViewport->SetScale(500);
    ScheduleProperties();
    ShowScalePanel();
    InvalidateMap();
}

void TMainForm::MiZoomAll(QObject*) {
    ZoomAll();
}

void TMainForm::MiZoomIn(QObject*) {
    FViewport->ZoomAt(ZoomInFactor, FMapControl->width() / 2.0, FMapControl->height() / 2.0);
    ShowScalePanel();
    InvalidateMap();
}

void TMainForm::MiZoomOut(QObject*) {
    FViewport->ZoomAt(ZoomOutFactor, FMapControl->width() / 2.0, FMapControl->height() / 2.0);
    ShowScalePanel();
    InvalidateMap();
}

void TMainForm::MiZoomSel(QObject*) {
    if (!FActiveMap) return;
    TBBox box;
    for (const auto& o : FActiveMap->Objects)
        if (o->Selected) Merge(box, FActiveMap->ObjectBounds(o.get()));
    if (EmptyBox(box)) return;
    GrowWhenTiny(box);
    FViewport->ZoomToRect(box, 20);
    ShowScalePanel();
    InvalidateMap();
}
