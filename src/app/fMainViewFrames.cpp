// TMainForm: print frames on the map (a stored area shown by name, the print window's frame), the
// axis icon of the user coordinate system, the display options handed to image outputs and the
// drawing type applied around a frame image. The print window is reached only through the few
// members at the top, so it plugs in at one place.
#include "app/fMain.h"
#include "app/fPrintArea.h"

#include "app/fUcs.h"
#include "app/uVelmApp.h"
#include "data/uViewStore.h"
#include "model/uPrintArea.h"
#include "model/uTemplateText.h"
#include "model/uText.h"
#include "model/uUcs.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"
#include "render/uPixelOps.h"
#include "render/uPrintOut.h"

#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {
// The lowest byte is red and the third is blue, so 0x008CFF gives red 255, green 140, blue 0.
QColor ColorOf(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3; offsets to either side of a point
// stay symmetric.
int Px(double v) {
    return static_cast<int>(std::lround(v));
}

struct TVec {
    double X = 0, Y = 0;
};

// A step shorter than the limit returns the zero vector instead of dividing by a length near zero.
// Callers have to cope with that "no direction" result.
TVec Unit(double dx, double dy, double shortest) {
    const double len = std::hypot(dx, dy);
    if (len < shortest) return {};
    return {dx / len, dy / len};
}
} // namespace

// Folds a direction by half turns into the range above -90 up to 90 degrees, so that text along
// the frame is not upside down: 200 becomes -160, then 20.
double FoldFrameRotation(double angle) {
    double a = NormalizeDeg360(angle);
    if (a > 180) a -= 360;
    // The tolerances leave a 90 with rounding noise alone and turn -90 into 90, so both quarter
    // turns end as the same value: 270 becomes -90, then 90.
    if (a > 90.000000001) a -= 180;
    if (a < -89.999999999) a += 180;
    return a;
}

// ---- the print window's side
bool TMainForm::IsPrintWindowShown() const {
    // A hidden window counts as not shown, so while it is hidden the stored area takes over as the
    // frame and the map colours no longer follow the window.
    return FPrintForm && FPrintForm->isVisible() && FActiveMap;
}

// The pointer is borrowed from the form. Visibility is not tested here; callers that care ask
// IsPrintWindowShown first.
TPrintArea* TMainForm::PrintWindowFrame() const {
    TPrintAreaForm* form = PrintAreaForm();
    return form ? form->FArea.get() : nullptr;
}

void TMainForm::MovePrintWindowFrame(TPt center) {
    if (TPrintAreaForm* form = PrintAreaForm()) form->MoveFrameTo(center);
}

void TMainForm::SetPrintWindowRotation(double angle) {
    if (TPrintAreaForm* form = PrintAreaForm()) form->SetRotation(angle);
}

// ---- which frame is shown
TPrintArea* TMainForm::ShownPrintArea() const {
    // The area is looked up by name on each call and no pointer is kept, so a deleted or renamed
    // area simply gives null. With equal names the first one wins.
    if (!FActiveMap || FShownPrintArea.empty()) return nullptr;
    for (const auto& a : FActiveMap->PrintAreas)
        if (SameTextUnicode(a->Name, FShownPrintArea)) return a.get();
    return nullptr;
}

// The print window has priority over the stored area. If it is shown but has no frame, the result
// is null and not the stored area.
TPrintArea* TMainForm::FramePrintArea() const {
    return IsPrintWindowShown() ? PrintWindowFrame() : ShownPrintArea();
}

TPtArray TMainForm::FrameCorners() const {
    const TPrintArea* frame = FramePrintArea();
    return frame ? frame->GetCorners() : TPtArray{};
}

void TMainForm::SetShownPrintArea(const std::string& name) {
    FShownPrintArea = name;
    // The frame also sets the label angle and the label clipping of the painter, so the map image
    // itself has to be rendered again; repainting the overlay would not do.
    InvalidateMap();
}

std::string TMainForm::FrameCaption(const TPrintArea& area) const {
    // Width and height are in millimetres, and dividing by ten gives the centimetres of the
    // caption: 297 is written as 29.7.
    return "1:" + FormatFloatInv(area.Scale, 2) + "  " + FormatFixedInv(area.Width / 10, 1) + " x " +
           FormatFixedInv(area.Height / 10, 1) + " cm";
}

// Changes just the label options and keeps the rest, so it has to run after the painter received
// its general options, as CreateMapPainter does; a later SetOptions with other values would
// overwrite them.
void TMainForm::ApplyFrameToPainter(TMapPainter& painter) {
    TPaintOptions o = painter.Options();
    const TPrintArea* frame = FramePrintArea();
    o.LabelClipPolygon = frame ? frame->GetCorners() : TPtArray{};
    if (frame) {
        o.FixedLabelAngleOn = true;
        o.FixedLabelAngle = frame->Rotation;
    } else if (!std::isnan(FBatchPageAngle)) {
        // NaN means that no page angle is set, which leaves 0 usable as a real angle. A frame has
        // priority over this value.
        o.FixedLabelAngleOn = true;
        o.FixedLabelAngle = FBatchPageAngle;
    } else {
        o.FixedLabelAngleOn = false;
        o.FixedLabelAngle = 0;
    }
    painter.SetOptions(o);
}

void TMainForm::SetFrameRotationFromPick(double Angle) {
    if (!IsPrintWindowShown()) return;
    // A direction picked from right to left gives the same frame as its opposite: 200 degrees is
    // stored and reported as 20.
    const double rotation = FoldFrameRotation(Angle);
    SetPrintWindowRotation(rotation);
    ShowStatus("A keret iránya: " + FormatFixedInv(rotation, 4) + " fok.");
}

void TMainForm::PickFrameDirection() {
    if (!IsPrintWindowShown()) return;
    // The window steps aside for the pick and comes back whatever the pick ended with.
    struct TShowAgain {
        // QPointer becomes null if the window is destroyed during the pick, so the destructor does
        // not touch a dead widget.
        QPointer<QWidget> Window;
        ~TShowAgain() {
            if (Window) Window->show();
        }
    } again{FPrintForm};
    FPrintForm->hide();
    double angle = 0;
    if (PickDirectionRaw(angle)) {
        // SetFrameRotationFromPick ignores a hidden window, so it must be visible again before the
        // call; the destructor above would show it too late. Its second show() changes nothing.
        FPrintForm->show();
        SetFrameRotationFromPick(angle);
    }
}

void TMainForm::ZoomToFrame() {
    if (!FPrintForm) return;
    const TPrintArea* frame = PrintWindowFrame();
    if (!frame) return;
    TPtArray corners = frame->GetCorners();
    for (TPt& c : corners) {
        // Moves each corner 5 percent outwards from the centre, in the local copy: a corner 100
        // units away ends 105 units away. The area itself keeps its size.
        c.X = frame->Center.X + (c.X - frame->Center.X) * 1.05;
        c.Y = frame->Center.Y + (c.Y - frame->Center.Y) * 1.05;
    }
    // The fit depends on the size of the view, so the control's current size is taken over first.
    FViewport->ClientWidth = FMapControl->width();
    FViewport->ClientHeight = FMapControl->height();
    FViewport->ZoomToPoints(corners, 30);
    ShowScalePanel();
    InvalidateMap();
}

// ---- the submenu of stored areas
void TMainForm::MnuShowPrintAreasClick(QObject*) {
    // actions() returns a list of its own, so removing entries from the menu does not disturb the
    // loop. The fixed first entry stays, as it holds the action group.
    for (QAction* item : mnuShowPrintAreas->actions())
        if (item != mnuShowPrintAreaNone) {
            mnuShowPrintAreas->removeAction(item);
            // Deletion waits for the event loop, because an action must not be destroyed while its
            // own signal may still be running.
            item->deleteLater();
        }
    const TPrintArea* shown = ShownPrintArea();
    // This entry is also checked when a name is set but the active map has no area of that name.
    mnuShowPrintAreaNone->setChecked(!shown);
    if (!FActiveMap) return;
    QActionGroup* group = mnuShowPrintAreaNone->actionGroup();
    for (size_t i = 0; i < FActiveMap->PrintAreas.size(); ++i) {
        const TPrintArea* area = FActiveMap->PrintAreas[i].get();
        auto* item = new QAction(QString::fromStdString(area->Name), mnuShowPrintAreas);
        item->setObjectName(QString("mnuShowPrintArea%1").arg(i));
        item->setCheckable(true);
        item->setChecked(area == shown);
        // The tag is the position in PrintAreas at the time the menu was built; MiShowPrintArea
        // checks its range again before using it.
        item->setProperty("tag", static_cast<int>(i));
        group->addAction(item);
        mnuShowPrintAreas->addAction(item);
        connect(item, &QAction::triggered, this, Guarded(this, [this, item] { MiShowPrintArea(item); }));
    }
}

void TMainForm::MiShowPrintArea(QObject* Sender) {
    auto* item = qobject_cast<QAction*>(Sender);
    // Cleared first, so the "none" entry, a sender that is no action and an index out of range all
    // end with no area shown.
    FShownPrintArea.clear();
    if (item && item != mnuShowPrintAreaNone && FActiveMap) {
        const int index = item->property("tag").toInt();
        if (index >= 0 && static_cast<size_t>(index) < FActiveMap->PrintAreas.size())
            FShownPrintArea = FActiveMap->PrintAreas[index]->Name;
    }
    InvalidateMap();
}

// ---- overlays
void TMainForm::PaintPrintFrames(QPainter& canvas) {
    if (!FActiveMap) return;
    const double k = logicalDpiX() / 96.0;
    const QColor colour = ColorOf(AppSettings.Colors.preview);
    auto draw = [&](const TPrintArea& area, const std::string& caption, bool active) {
        const TPtArray corners = area.GetCorners();
        // The code below reads corners 2 and 3 by index, so anything but four corners is skipped.
        if (corners.size() != 4) return;
        QPolygon outline;
        for (const TPt& c : corners) {
            const TScreenPt s = FViewport->MapToScreen(c);
            outline << QPoint(CanvasPx(s.X), CanvasPx(s.Y));
        }
        const QPoint c2 = outline[2], c3 = outline[3];
        outline << outline[0];
        canvas.save();
        canvas.setBrush(Qt::NoBrush);
        QPen pen(colour, active ? std::max(1, Px(2 * k)) : std::max(1, Px(k)),
                 active ? Qt::SolidLine : Qt::DashLine);
        canvas.setPen(pen);
        DrawClippedPolyline(canvas, outline);
        pen.setStyle(Qt::SolidLine);
        // The edge from corner 3 to corner 2 is the top. It is drawn solid over the outline, and
        // thicker for the active frame, so the frame's orientation can be seen.
        if (active) pen.setWidth(std::max(1, Px(4 * k)));
        canvas.setPen(pen);
        DrawClippedLine(canvas, c3.x(), c3.y(), c2.x(), c2.y());
        if (active) {
            // The centre cross; the old canvas left out each line's end pixel.
            pen.setWidth(std::max(1, Px(k)));
            canvas.setPen(pen);
            const TScreenPt m = FViewport->MapToScreen(area.Center);
            const int cx = CanvasPx(m.X), cy = CanvasPx(m.Y), a = Px(6 * k), b = Px(7 * k);
            // The end pixel is drawn too, hence the minus one: at 96 dpi the line runs from cx - 6
            // to cx + 6, equally long on both sides.
            DrawClippedLine(canvas, cx - a, cy, cx + b - 1, cy);
            DrawClippedLine(canvas, cx, cy - a, cx, cy + b - 1);
        }
        const TVec d0 = Unit(c2.x() - c3.x(), c2.y() - c3.y(), 1);
        // A top edge shorter than one pixel has no usable direction; the caption is then written
        // horizontally.
        const TVec d = d0.X == 0 && d0.Y == 0 ? TVec{1, 0} : d0;
        // With y pointing down, this is the edge direction turned clockwise: (1, 0) gives (0, 1).
        // An unrotated frame at 96 dpi gets its caption 4 pixels right of and 6 below its top left
        // corner.
        const TVec n{-d.Y, d.X};
        QFont font("Arial");
        font.setPixelSize(std::max(1, Px(12 * k)));
        canvas.setFont(font);
        canvas.translate(c3.x() + 4 * k * d.X + 6 * k * n.X, c3.y() + 4 * k * d.Y + 6 * k * n.Y);
        // The caption turns with the top edge; the text hangs below its origin as the old canvas drew it.
        canvas.rotate(std::atan2(d.Y, d.X) * 180 / M_PI);
        canvas.drawText(QPointF(0, QFontMetrics(font).ascent()), QString::fromStdString(caption));
        canvas.restore();
    };
    if (const TPrintArea* stored = ShownPrintArea())
        draw(*stored, stored->Name + "  " + FrameCaption(*stored), false);
    // Both frames can be visible at once; the print window's is drawn last and lies on top.
    if (IsPrintWindowShown())
        if (const TPrintArea* frame = PrintWindowFrame()) draw(*frame, FrameCaption(*frame), true);
}

void TMainForm::PaintUcsIcon(QPainter& canvas, int height) {
    if (!FActiveMap) return;
    const double k = logicalDpiX() / 96.0;
    const double axis = 30 * k, margin = 20 * k, arrow = 8 * k, half = 4 * k, label = 9 * k, square = 2 * k;
    const TUcs* ucs = FActiveMap->Ucs && !FActiveMap->Ucs->IsWorld ? FActiveMap->Ucs->Active.get() : nullptr;
    const double b = (ucs ? ucs->Bearing : 0) * M_PI / 180;
    const TPt origin = ucs ? ucs->Origin : FViewport->Center;
    // Projects a step of one map unit and measures it on screen, so the rotation of the view is
    // included. The tiny limit is needed because one unit may cover far less than a pixel when
    // zoomed out.
    auto screenDir = [&](double ex, double ny) {
        const TScreenPt p = FViewport->MapToScreen(origin);
        const TScreenPt q = FViewport->MapToScreen(TPt{origin.X + ex, origin.Y + ny});
        return Unit(q.X - p.X, q.Y - p.Y, 1e-12);
    };
    // The bearing runs clockwise from north and X is the axis along it: at 0 X points north and Y
    // east, at 90 X points east and Y south.
    const TVec dirs[2] = {screenDir(std::sin(b), std::cos(b)), screenDir(std::cos(b), -std::sin(b))};
    const char* labels[2] = {"X", "Y"};
    // Moves the origin so that an axis pointing left or down stays inside the margin. At 96 dpi an
    // axis pointing straight left puts it at 20 + 30 = 50; with both pointing right the 0.0 keeps
    // it at 20.
    const int ox = Px(margin) - Px(std::min({0.0, axis * dirs[0].X, axis * dirs[1].X}));
    const int oy = height - Px(margin) - Px(std::max({0.0, axis * dirs[0].Y, axis * dirs[1].Y}));
    const QColor colour = ColorOf(AppSettings.Colors.preview);
    canvas.save();
    canvas.setPen(QPen(colour, std::max(1, Px(2 * k))));
    canvas.setBrush(Qt::NoBrush);
    QFont font("Arial");
    font.setPointSize(8);
    font.setBold(true);
    canvas.setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 0; i < 2; ++i) {
        const TVec& d = dirs[i];
        const QPoint tip(ox + Px(axis * d.X), oy + Px(axis * d.Y));
        canvas.drawLine(QPoint(ox, oy), tip);
        // The two strokes go back from the tip and to either side: for direction (1, 0) at 96 dpi
        // they end at (-8, 4) and (-8, -4) from it.
        canvas.drawLine(tip, tip + QPoint(Px(-arrow * d.X - half * d.Y), Px(half * d.X - arrow * d.Y)));
        canvas.drawLine(tip, tip + QPoint(Px(half * d.Y - arrow * d.X), Px(-arrow * d.Y - half * d.X)));
        const QPoint at(ox + Px((axis + label) * d.X), oy + Px((axis + label) * d.Y));
        const QString text = labels[i];
        canvas.drawText(QPoint(at.x() - metrics.horizontalAdvance(text) / 2,
                               at.y() - metrics.height() / 2 + metrics.ascent()),
                        text);
    }
    canvas.setPen(QPen(colour, std::max(1, Px(k))));
    const int s = Px(square);
    // drawRect covers one pixel more than the given width, so the rectangle is made one smaller;
    // with s = 2 the square spans ox - 2 to ox + 2.
    canvas.drawRect(QRect(QPoint(ox - s, oy - s), QPoint(ox + s, oy + s)).adjusted(0, 0, -1, -1));
    canvas.restore();
}

// ---- what image outputs take from the view
void TMainForm::GetDisplayOptions(TOutputOptions& options) {
    options.ShowPointLabels = FShowPointLabels;
    options.ScaleLineWidths = FLineWidthByScale;
    options.HideCollidingLabels = AppSettings.Labels.hideColliding;
    options.HideFills = !FShowFills;
    options.HideHatches = !FShowHatches;
    options.HideSymbols = !FShowSymbols;
    options.HideLabels = !FShowLabels;
    options.HideRasters = !FShowRasters;
    options.Antialias = AppSettings.Labels.antialias;
    options.FontDpi = FViewport->Dpi;
    options.ChangeSet = GetViewChangeSet();
    // The active map and the baseline are handed over together with a change set; without one
    // these fields keep what the caller put in.
    if (options.ChangeSet) {
        options.ChangeSetDoc = FActiveMap;
        options.BaselineDoc = GetBaselineDoc();
    }
    // The layer stays owned by the form, so the options must not be used after it is replaced.
    if (UpdateWebMapLayer()) options.WebMap = FWebMapLayer.get();
}

std::vector<TMapDoc*> TMainForm::VisibleMapsInPaintOrder() const {
    std::vector<TMapDoc*> maps;
    // Runs backwards so that the first map of the list is painted over the later ones. The active
    // map comes last, whatever its Visible flag says.
    for (auto it = FMaps.rbegin(); it != FMaps.rend(); ++it)
        if (it->get() != FActiveMap && (*it)->Visible) maps.push_back(it->get());
    if (FActiveMap) maps.push_back(FActiveMap);
    return maps;
}

void TMainForm::ApplyViewForImage(const std::string& viewName, bool apply) {
    if (!FActiveMap || !FActiveMap->Template) return;
    auto& layers = FActiveMap->Template->Layers;
    if (!apply) {
        // Without a saved state there is nothing to restore, for example after an apply call whose
        // view was not found.
        if (!FSavedViewState.Active) return;
        const std::string& saved = FSavedViewState.Layers;
        // The saved text has one character per layer, by position: "101" hides the second. Both
        // lengths are checked, as the layer list may have changed in between.
        for (size_t i = 0; i < layers.size() && i < saved.size(); ++i) layers[i]->visible = saved[i] == '1';
        FShowChanges = FSavedViewState.Changes;
        FSavedViewState = {};
        return;
    }
    if (viewName.empty()) return;
    const std::unique_ptr<TViewDef> view = FindEffectiveView(FActiveMap->Template.get(), viewName);
    if (!view) {
        ShowStatus("A(z) „" + viewName + "” rajztípus nem található: a kép a képernyő szerint készül.");
        return;
    }
    // There is room for one saved state, so each apply needs its restore before the next apply;
    // otherwise the already changed visibility would be saved.
    FSavedViewState.Layers.clear();
    for (const auto& layer : layers) {
        FSavedViewState.Layers += layer->visible ? '1' : '0';
        layer->visible = LayerListMatches(layer->no, view->layers);
    }
    FSavedViewState.Changes = FShowChanges;
    FShowChanges = view->changes;
    FSavedViewState.Active = true;
}

// ---- commands
void TMainForm::ActUcsManagerExecute(QObject*) {
    if (!RequireActiveMap()) return;
    if (!FActiveMap->Ucs) FActiveMap->Ucs = std::make_unique<TUcsSet>();
    if (!ShowUcsManager(*FActiveMap->Ucs, this)) return;
    FActiveMap->SetModified(true);
    UpdateCaption();
    ShowStatus("Aktív FKR: " + FActiveMap->Ucs->ActiveName() + ".");
    // A repaint is enough here: the axis icon is drawn over the finished map image at each paint,
    // not into it.
    FMapControl->update();
}

void TMainForm::ActViewRotPrintExecute(QObject*) {
    const TPrintArea* frame = FramePrintArea();
    if (!frame) {
        ShowStatus("Nincs nyomtatási terület: nyissa meg a Nyomtatás ablakot, vagy jelenítsen meg egy tárolt "
                   "területet (Nézet → Tárolt nyomtatási terület).");
        return;
    }
    SetViewRotation(frame->Rotation,
                    "A nézet a nyomtatási terület szerint (" + FormatFixedInv(frame->Rotation, 4) + "°).");
}

void TMainForm::WireViewActions() {
    BuildMapPopup();
    const std::pair<const char*, void (TMainForm::*)(QObject*)> commands[] = {
        {"acUcsManager", &TMainForm::ActUcsManagerExecute},
        {"acViewRotPrint", &TMainForm::ActViewRotPrintExecute}};
    // The handler is copied into the lambda, because the table is local and gone by the time a
    // command runs.
    for (const auto& [name, handler] : commands)
        ConnectCommand(name, [this, h = handler] { (this->*h)(this); });
    mnuShowPrintAreas = MainMenu->findChild<QMenu*>("mnuShowPrintAreas");
    // The commands above are connected already, so a menu without this submenu loses just the list
    // of areas.
    if (!mnuShowPrintAreas) return;
    mnuShowPrintAreaNone = mnuShowPrintAreas->addAction("Nincs");
    mnuShowPrintAreaNone->setObjectName("mnuShowPrintAreaNone");
    mnuShowPrintAreaNone->setCheckable(true);
    // An action group is exclusive by default, so one entry is checked at a time.
    // MnuShowPrintAreasClick finds the group through the first entry and adds the areas to it.
    auto* group = new QActionGroup(mnuShowPrintAreas);
    group->addAction(mnuShowPrintAreaNone);
    connect(mnuShowPrintAreaNone, &QAction::triggered, this,
            Guarded(this, [this] { MiShowPrintArea(mnuShowPrintAreaNone); }));
    // The list is rebuilt each time the submenu opens, so nothing has to update it when the map or
    // its areas change.
    connect(mnuShowPrintAreas, &QMenu::aboutToShow, this,
            Guarded(this, [this] { MnuShowPrintAreasClick(mnuShowPrintAreas); }));
}
