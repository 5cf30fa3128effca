/*
 * Turns the map view by the active user system, by the print frame and back to north, and checks
 * what depends on the angle: the axis directions, the kept map image, zooming to a rectangle,
 * rubber-band selection and the reopened print frame. The steps run in a fixed order inside one
 * marked undo step. The turn made from the user system stays on for the image and zoom steps,
 * while the selection and print steps set angles of their own. The view, the user systems and the
 * print window are put back by clean-up actions registered before the first change.
 */
#include "app/selftest/uSelfTestViewRotation.h"

#include "app/fMain.h"
#include "app/fPrintArea.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uPrintArea.h"
#include "model/uText.h"
#include "model/uUcs.h"
#include "model/uViewport.h"

#include <QAction>
#include <QPainter>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {
constexpr int32_t LineLayer = 13;
constexpr int32_t PointLayer = 6;
// Pixels kept free at each edge when zooming to a rectangle; ZoomToBox measures its gaps from this
// same value.
constexpr int32_t Margin = 20;

// The bound itself counts as near. A NaN on either side gives false, so a direction that could not
// be computed fails its check.
bool Near(double a, double b, double tol) {
    return std::fabs(a - b) <= tol;
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// The wheel-zoom flag of the main window, cleared again however the check ends.
class TWheelZoomFlag {
public:
    // The destructor sets the flag to false instead of putting an earlier value back, so two of
    // these must not be nested.
    explicit TWheelZoomFlag(TMainForm& form) : FForm(form) { form.FWheelZooming = true; }
    ~TWheelZoomFlag() { FForm.FWheelZooming = false; }
    TWheelZoomFlag(const TWheelZoomFlag&) = delete;
    TWheelZoomFlag& operator=(const TWheelZoomFlag&) = delete;

private:
    TMainForm& FForm;
};

class TViewRotationArea : TOffsetInput {
public:
    explicit TViewRotationArea(TMainForm& form) : TOffsetInput(form, crTools, false), FForm(form) {}
    void Run();

private:
    TViewport& View() const { return *FForm.FViewport; }
    TMapDoc& Doc() const { return *FForm.FActiveMap; }
    // The unit vector on the screen of the map vector d laid from the origin.
    TPt ScreenDir(TPt d) const;
    TPrintAreaForm* PrintWindow() const { return FForm.PrintAreaForm(); }
    // Null until the print window has been created. A closed window still answers, and
    // ByPrintFrame relies on that when it drops the snapshot after closing.
    const TPrintArea* Frame() const { return PrintWindow() ? &PrintWindow()->EditedFrame() : nullptr; }
    void ClosePrintWindow() const {
        // Does nothing when the window is not shown, so the clean-up can call it whether a step
        // closed the window or stopped halfway.
        if (FForm.IsPrintWindowShown()) PrintWindow()->btnCloseClick(PrintWindow());
    }
    bool Selected(int32_t id) const {
        const TMapObject* o = Doc().FindById(id);
        return o && o->Selected;
    }
    void Drag(QPoint from, QPoint to) const;

    void Menus();
    void Record(TMarkedUndoStep& step);
    void ByUcs();
    void CachedImage();
    void ZoomToDocument();
    void ZoomToBox();
    void RotatedSelection();
    void ByPrintFrame();
    void North();

    TMainForm& FForm;
    // Opposite corners of the selection rectangle in view pixels, and the ids of the line inside
    // it and the line just outside. Ids are kept instead of pointers, so Selected looks the object
    // up afresh.
    TPt FP1, FP2;
    int32_t FInner = 0, FCorner = 0;
};

TPt TViewRotationArea::ScreenDir(TPt d) const {
    const TScreenPt a = View().MapToScreen(Origin);
    const TScreenPt b = View().MapToScreen({Origin.X + d.X, Origin.Y + d.Y});
    const double len = std::hypot(b.X - a.X, b.Y - a.Y);
    // Subtracting the two screen points leaves the direction alone, without the view's offset.
    // Points that fall together would mean a division by zero, so NaN is returned and every Near
    // on it fails.
    return len > 0 ? TPt{(b.X - a.X) / len, (b.Y - a.Y) / len} : TPt{NAN, NAN};
}

void TViewRotationArea::Run() {
    Menus();
    TMarkedUndoStep step(FForm, "nézetforgatás");
    // Must come before SetSelfTestView, because Record reads the centre, zoom and scale that are
    // to be restored.
    Record(step);
    Origin = step.Origin();
    SetSelfTestView(FForm, Origin, 500);
    Doc().Ucs->Activate(Origin, 30, "");
    FForm.RefreshView(false);
    ByUcs();
    CachedImage();
    ZoomToDocument();
    ZoomToBox();
    RotatedSelection();
    ByPrintFrame();
    North();
}

void TViewRotationArea::Menus() {
    Check(MenuParentName(FForm, "mnuViewRotation") == "mnuView" &&
              ItemActionName(FForm, "mnuViewRotUcs") == "acViewRotUcs" &&
              ItemActionName(FForm, "mnuViewRotPrint") == "acViewRotPrint" &&
              ItemActionName(FForm, "mnuViewRotNorth") == "acViewRotNorth",
          "nézetforgatás: menü / action");
}

// The view and the map's systems come back with the marked step's clean-up, the print window
// closed and the view turned north first.
void TViewRotationArea::Record(TMarkedUndoStep& step) {
    // The restore actions run after Record has returned, so the numbers are captured by value and
    // the form through a reference to the object itself.
    TMainForm& form = FForm;
    const TPt centre = View().Center;
    const double zoom = View().Zoom, scale = View().Scale;
    step.Restore([&form, centre, zoom, scale] {
        form.FViewport->Center = centre;
        form.FViewport->Zoom = zoom;
        form.FViewport->Scale = scale;
        form.InvalidateMap();
    });
    KeepUserSystems(step);
    // Registered last so that it runs first: the turn to north then happens before the old centre
    // and zoom are written back. Capturing this is possible because the step is a local of Run and
    // ends before the object does.
    step.Restore([this, &form] {
        ClosePrintWindow();
        form.FViewport->SetRotation(0);
    });
}

void TViewRotationArea::ByUcs() {
    ExecuteAction(FForm, "acViewRotUcs");
    // A system turned by 30° needs the view turned by -30° for its axes to lie straight on the
    // screen.
    Check(Near(View().Rotation, -30, 1e-9), fmt::format("FKR szerint: {:g}°", View().Rotation));
    const TUcs& u = *Doc().Ucs->Active;
    const TPt up = ScreenDir(u.PlusXDir()), right = ScreenDir(u.PlusYDir());
    // Screen Y grows downwards, so up is (0, -1). The +X axis has to point up and the +Y axis to
    // the right.
    Check(Near(up.X, 0, 1e-9) && Near(up.Y, -1, 1e-9) && Near(right.X, 1, 1e-9) && Near(right.Y, 0, 1e-9),
          "FKR szerint: a tengelyek iránya a képernyőn");
    Check(Near(View().Center.X, Origin.X, 1e-9) && Near(View().Center.Y, Origin.Y, 1e-9),
          "FKR szerint: középpont");
}

void TViewRotationArea::CachedImage() {
    {
        // The image was painted before the turn. Even during a wheel zoom, when a quick preview
        // could be asked for, it may be neither reused nor taken as current.
        const TWheelZoomFlag wheel(FForm);
        Check(!FForm.CanPreviewFromMapImage() && !FForm.IsMapImageCurrent(), "gyorsnézet forgatás után");
    }
    FForm.RefreshView(false);
    Check(FForm.IsMapImageCurrent(), "a kép forgatás után");
}

void TViewRotationArea::ZoomToDocument() {
    View().ZoomToRect(Doc().DocumentBounds(), Margin);
    FForm.RefreshView(false);
    // A reference to the form's own image, not a copy: the icon is painted into the map picture
    // itself. The painter's block ends before saving, so the painting is finished by then.
    QImage& image = FForm.FMapImage;
    {
        QPainter canvas(&image);
        FForm.PaintUcsIcon(canvas, image.height());
    }
    SaveSelfTestPicture(FForm, image, "forgatott.png");
}

void TViewRotationArea::ZoomToBox() {
    const TPt a = At(-20, -10), b = At(40, 25);
    const TBBox box = BoxOfPoints(TPtArray{a, b});
    View().ZoomToRect(box, Margin);
    const int w = View().ClientWidth, h = View().ClientHeight;
    // In a turned view the box stands askew, so all four corners are needed. For example, a 60 by
    // 35 box turned by 30° takes up about 69.5 by 60.3, and a zoom worked out from 60 by 35 would
    // cut corners off.
    const TPt corners[] = {
        {box.MinX, box.MinY}, {box.MinX, box.MaxY}, {box.MaxX, box.MaxY}, {box.MaxX, box.MinY}};
    // The smallest gap to the margin across and down, over the four corners and both opposite
    // edges. Infinity lets the first corner set the value.
    double gx = INFINITY, gy = INFINITY;
    for (const TPt& c : corners) {
        const TScreenPt s = View().MapToScreen(c);
        if (s.X < Margin - 1e-6 || s.Y < Margin - 1e-6 || s.X > w - Margin + 1e-6 || s.Y > h - Margin + 1e-6)
            Fail(fmt::format("nagyítás dobozra: sarok a nézeten kívül ({:g}; {:g})", s.X, s.Y));
        gx = std::min(gx, std::min(s.X - Margin, w - Margin - s.X));
        gy = std::min(gy, std::min(s.Y - Margin, h - Margin - s.Y));
    }
    // Both directions share one zoom, so only the tighter one can reach the margin; the other may
    // have room left.
    Check(std::min(gx, gy) <= 0.001,
          fmt::format("nagyítás dobozra: nem tölti ki a nézetet (rés {:g}; {:g}, nézet {} x {}, {:g}°)", gx,
                      gy, w, h, View().Rotation));
}

// Hands press, move and release straight to the edit tools in view pixels, past the window's
// events. The tool has to be selected beforehand.
void TViewRotationArea::Drag(QPoint from, QPoint to) const {
    TEditTools& tools = *FForm.FTools;
    tools.MouseDown(0, 0, from.x(), from.y());
    tools.MouseMove(0, to.x(), to.y());
    tools.MouseUp(0, 0, to.x(), to.y());
}

void TViewRotationArea::RotatedSelection() {
    View().SetRotation(45);
    SetSelfTestView(FForm, Origin, 500);
    const double w = View().ClientWidth, h = View().ClientHeight;
    FP1 = {w / 2 - 100, h / 2 - 80};
    FP2 = {w / 2 + 100, h / 2 + 80};
    // Corners in order around the outline, as PointInPolygon needs them. The 200 by 160 pixel
    // rectangle is tilted by 45° on the map, so its bounding box measures (200 + 160) · 0.707,
    // about 255 pixels, each way and has empty corners.
    const TPtArray rect = {View().ScreenToMap(FP1.X, FP1.Y), View().ScreenToMap(FP2.X, FP1.Y),
                           View().ScreenToMap(FP2.X, FP2.Y), View().ScreenToMap(FP1.X, FP2.Y)};
    const TBBox box = BoxOfPoints(rect);
    FInner = AddSampleLineAt(Doc(), okPolyline, LineLayer, {At(-1, 0), At(1, 0)}, PointLayer)->Id;
    // A short line in a corner of the bounding box but outside the tilted rectangle. A selection
    // working with the bounding box would catch it.
    const TPt corner{box.MinX + 0.2, box.MinY + 0.2};
    FCorner =
        AddSampleLineAt(Doc(), okPolyline, LineLayer, {corner, {box.MinX + 0.4, box.MinY + 0.2}}, PointLayer)
            ->Id;
    FForm.DocChanged(&FForm);
    // If the line began inside the rectangle, the checks below would prove nothing.
    if (PointInPolygon(corner, rect)) Fail("kijelölés: tesztgeometria");

    const QPoint p1(static_cast<int>(RoundHalfEven(FP1.X)), static_cast<int>(RoundHalfEven(FP1.Y)));
    const QPoint p2(static_cast<int>(RoundHalfEven(FP2.X)), static_cast<int>(RoundHalfEven(FP2.Y)));
    Doc().ClearSelection();
    FForm.SelectTool(0);
    Drag(p1, p2);
    Check(Selected(FInner) && !Selected(FCorner),
          fmt::format("kijelölő téglalap elforgatva (ablak): bent {}, kint {}", TrueFalse(Selected(FInner)),
                      TrueFalse(Selected(FCorner))));
    Doc().ClearSelection();
    // The same rectangle drawn the other way, as a crossing selection, which also must not reach
    // the corner line. The selection was cleared first, so the result comes from this drag alone.
    Drag(p2, p1);
    Check(Selected(FInner) && !Selected(FCorner), "kijelölő téglalap elforgatva (metsző)");
    Doc().ClearSelection();
}

void TViewRotationArea::ByPrintFrame() {
    FForm.UpdateAllActions();
    // Starts from north, so the 25° found below can come only from the frame.
    View().SetRotation(0);
    ExecuteAction(FForm, "acPrint");
    Check(FForm.IsPrintWindowShown() && PrintWindow(), "nyomtatási ablak");
    PrintWindow()->SetRotation(25);
    ExecuteAction(FForm, "acViewRotPrint");
    Check(Near(View().Rotation, 25, 1e-9), fmt::format("nyomtatási terület szerint: {:g}°", View().Rotation));

    // Moves the frame about 7.6 units off the view centre. A frame centred anew on reopening would
    // show up as that shift.
    PrintWindow()->MoveFrameTo({View().Center.X + 7, View().Center.Y - 3});
    const TPt centre = Frame()->Center;
    ClosePrintWindow();
    // An angle unlike the frame's, so a reopened frame that took the view's turn would show 10°
    // and not 25°.
    View().SetRotation(10);
    ExecuteAction(FForm, "acPrint");
    const double shift = PtDist(Frame()->Center, centre);
    Check(Near(Frame()->Rotation, 25, 1e-9) && shift <= 1e-9,
          fmt::format("újranyitott keret: {:g}°, eltolás {:g}", Frame()->Rotation, shift));

    ClosePrintWindow();
    // Without the snapshot the frame is made anew on opening and has to take its angle from the
    // view.
    PrintWindow()->ResetFrameSnapshot();
    View().SetRotation(25);
    ExecuteAction(FForm, "acPrint");
    Check(Near(Frame()->Rotation, 25, 1e-9),
          fmt::format("új keret: a nézet forgatása helyett {:g}°", Frame()->Rotation));
    ClosePrintWindow();
    PrintWindow()->ResetFrameSnapshot();
}

void TViewRotationArea::North() {
    ExecuteAction(FForm, "acViewRotNorth");
    // Compared without tolerance: north has to be exactly 0, not the remainder of turning back
    // from 25°.
    Check(View().Rotation == 0, "észak felfelé");
}

void RunViewRotationSection(TMainForm& form) {
    TViewRotationArea(form).Run();
}
} // namespace

void InstallViewRotationSection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 87, RunViewRotationSection);
}
