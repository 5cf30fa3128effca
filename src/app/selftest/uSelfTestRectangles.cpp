/*
 * Drives the two rectangle tools, 61 and 62, with simulated clicks in an area offset from the map
 * and checks the objects they leave behind. The wiring of menu, actions and tool buttons is
 * checked first, then one short-lived area object runs the drawing steps. The steps share the
 * form's tool, active layer, snap and view state, so their order matters: a later step works with
 * the tool and layer an earlier one selected.
 */
#include "app/selftest/uSelfTestRectangles.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestOffsetArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uUcs.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"

#include <QAction>
#include <QVariant>

#include <fmt/format.h>
#include <fmt/printf.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Rectangles 300 m beyond the map's corner: on a point, a line and a polygon layer, over existing
// points and in a rotated user system.
class TRectanglesArea : TOffsetArea {
public:
    // The second check object gets the form as well, so this class reports through Checked and not
    // through the base class.
    explicit TRectanglesArea(TMainForm& form)
        : TOffsetArea(form, "téglalap", 300), Tools(*form.FTools), Checked("téglalap", &form) {}
    void Run();

private:
    size_t Count() const { return Doc.Objects.size(); }
    size_t Growth(size_t before) const { return Count() - before; }
    bool PromptHas(const char* text) const { return PromptText(Form).find(text) != std::string::npos; }
    void Centre(double e, double n) const {
        Form.FViewport->Center = At(e, n);
        Form.InvalidateMap();
    }
    // Click takes offsets within the test area, so an absolute map point, such as a corner read
    // back from an object, is first turned into an offset.
    void ClickAt(TPt p) const { Click(p.X - O.X, p.Y - O.Y); }
    // The newest object as a rectangle of kind: its four corners without the repeated start.
    TPtArray Result(int32_t kind) const;
    void CheckCorners(const TPtArray& corners, const std::string& label,
                      const std::vector<TPt>& expected) const;
    void CheckClockwise(const TPtArray& corners, const std::string& label) const {
        Checked(IsClockwise(corners), label + ": körüljárás");
    }
    void KeepSettings();
    void PointLayer() const;
    TPtArray LineLayer() const;
    void ExistingPoints(const TPtArray& corners) const;
    void RotatedSystem() const;
    void ThreePoints() const;

    TEditTools& Tools;
    TAreaCheck Checked;
};

// Callers compare exactly four corners, so a shape of another kind, an open polyline or an extra
// break point is reported here. The lines after the first check dereference poly and rely on that
// check not returning when it fails.
TPtArray TRectanglesArea::Result(int32_t kind) const {
    const auto* poly = dynamic_cast<const TPolyEnt*>(NewestObject(Doc));
    Checked(poly && poly->GetKind() == kind, "nincs új " + ObjKindName(kind));
    Checked(kind != okPolyline || poly->IsClosed(), "nem zárt vonallánc");
    TPtArray corners = OpenRingCoords(Doc, *poly);
    Checked(corners.size() == 4, fmt::sprintf("%d töréspont", corners.size()));
    return corners;
}

// Looks for each expected offset among the corners within 0.05, in no particular order. As Result
// has already required four corners, four distinct expected points also rule out a stray fifth
// one.
void TRectanglesArea::CheckCorners(const TPtArray& corners, const std::string& label,
                                   const std::vector<TPt>& expected) const {
    for (TPt e : expected) {
        const TPt p = At(e.X, e.Y);
        bool found = false;
        for (TPt c : corners) found = found || PtDist(c, p) < 0.05;
        if (!found)
            Checked.Fail(
                fmt::sprintf("%s: nincs sarok itt: %s;%s", label, FormatDecimal(e.X), FormatDecimal(e.Y)));
    }
}

// Has to run before any step changes a setting. The clean-up closures hold copies of the old
// values and reach the form and document directly, so they do not depend on this object. Ortho
// mode is switched off because it could bend the diagonal clicks.
void TRectanglesArea::KeepSettings() {
    TMainForm& form = Form;
    const int32_t mask = Tools.SnapMask;
    const bool ortho = AppSettings.Snap.ortho;
    // The user systems are copied as a whole, since RotatedSystem adds one; the shared pointer
    // keeps the copy alive for as long as the closure exists.
    auto systems = std::make_shared<TUcsSet>();
    systems->Assign(*Doc.Ucs);
    TMapDoc& doc = Doc;
    Step.Restore([&form, mask, ortho] {
        form.FTools->SnapMask = mask;
        AppSettings.Snap.ortho = ortho;
        form.ApplyOrthoMode(ortho);
    });
    Step.Restore([&doc, systems] { doc.Ucs->Assign(*systems); });
    AppSettings.Snap.ortho = false;
    Form.ApplyOrthoMode(false);
}

// Selects tool 61 and expects the first click on a point layer to be refused with a message,
// leaving the tool idle. The tool stays selected for the next three steps.
void TRectanglesArea::PointLayer() const {
    Doc.ActiveLayer = FirstLayerOfGeometry(Doc, lgPoint);
    Form.SelectTool(61);
    Click(0, 0);
    Checked(!Tools.IsBusy() && PromptHas("nem alkalmas"), "pontrétegen is elkezdődött");
}

TPtArray TRectanglesArea::LineLayer() const {
    Doc.ActiveLayer = FirstLayerOfGeometry(Doc, lgLine);
    const size_t before = Count();
    Click(0, 0);
    Hover(8, 3);
    Checked(PromptHas("×"), "állapotsor (méretek)");
    // The clicks (0, 0) and (10, 4) are opposite corners, so the other two must come out as (0, 4)
    // and (10, 0).
    Click(10, 4);
    const TPtArray corners = Result(okPolyline);
    CheckCorners(corners, "VILAG", {{0, 0}, {0, 4}, {10, 4}, {10, 0}});
    // Five new objects are the closed polyline and a point for each of its four corners.
    Checked(Growth(before) == 5, fmt::sprintf("VILAG: %d új objektum", Growth(before)));
    Checked(NewestObject(Doc)->Layer == Doc.ActiveLayer, "réteg");
    return corners;
}

// Draws over the corners LineLayer made. With snapping on, the clicks land on existing points,
// which are reused: the count grows by 1 and not by 5. Snapping goes off again so that later
// clicks keep their exact coordinates.
void TRectanglesArea::ExistingPoints(const TPtArray& corners) const {
    Tools.SnapOn = true;
    Tools.SnapMask = 1;
    const size_t before = Count();
    ClickAt(corners[0]);
    ClickAt(corners[2]);
    Result(okPolyline);
    Checked(Growth(before) == 1, fmt::sprintf("meglévő pontok: %d új objektum", Growth(before)));
    Tools.SnapOn = false;
}

void TRectanglesArea::RotatedSystem() const {
    const TUcs& ucs = Doc.Ucs->Activate(At(20, 0), 30, "önteszt");
    Centre(25, 3);
    Click(20, 0);
    Click(30, 6);
    const TPtArray corners = Result(okPolyline);
    // The system's +X axis, which points along its bearing.
    const TPt u = ucs.PlusXDir();
    // A side passes when it is parallel to the axis (cross product near zero) or square to it (dot
    // product near zero). The modulo closes the ring: side 4 runs from corner 3 back to corner 0.
    for (size_t i = 0; i < 4; ++i) {
        const TPt d = corners[(i + 1) % 4] - corners[i];
        Checked(std::fabs(Cross(d, u)) <= 0.01 || std::fabs(Dot(d, u)) <= 0.01,
                fmt::sprintf("FKR: a(z) %d. oldal nem tengelypárhuzamos", i + 1));
    }
    Doc.Ucs->SetWorld();
}

void TRectanglesArea::ThreePoints() const {
    Doc.ActiveLayer = FirstLayerOfGeometry(Doc, lgPolygon);
    Form.SelectTool(62);
    Centre(45, 2);
    size_t before = Count();
    Click(40, 0);
    Click(50, 0);
    // The third click gives only the height: (47, 3) lies 3 above the base from (40, 0) to (50,
    // 0), so the corners are (50, 3) and (40, 3), and the 47 is not used.
    Click(47, 3);
    TPtArray corners = Result(okPolygon);
    CheckCorners(corners, "3 pont", {{40, 0}, {50, 0}, {50, 3}, {40, 3}});
    CheckClockwise(corners, "3 pont");
    Checked(Growth(before) == 5, fmt::sprintf("3 pont: %d új objektum", Growth(before)));

    Centre(67, 0);
    before = Count();
    Click(60, 0);
    Click(70, 0);
    Click(75, 0);
    // The point (75, 0) lies on the line of the base and would give zero height. The tool must
    // stay busy and create nothing, so that the next click can still finish the same rectangle.
    Checked(Count() == before && Tools.IsBusy() && PromptHas("egyenesére"), "elfajuló téglalap");
    Click(65, -2);
    corners = Result(okPolygon);
    CheckCorners(corners, "3 pont (lefelé)", {{60, 0}, {70, 0}, {70, -2}, {60, -2}});
    // Here the third point is below the base, yet the ring must again run clockwise, so the tool
    // has to order the corners by side.
    CheckClockwise(corners, "3 pont (lefelé)");
}

void TRectanglesArea::Run() {
    KeepSettings();
    Form.FViewport->SetScale(200);
    Doc.Ucs->SetWorld();
    Centre(5, 2);
    PointLayer();
    // The corners drawn on the line layer are handed on as the existing points of the next step.
    ExistingPoints(LineLayer());
    RotatedSystem();
    ThreePoints();
    Form.SelectTool(0);
}

// The action a menu item or tool button triggers.
const QAction* TargetOf(const TMainForm& form, const std::string& item) {
    const QAction* found = FindMenuItem(form, item);
    return found ? found->property("targetAction").value<QAction*>() : nullptr;
}

// Ties every way to the tools together: tool number, action, menu item, tool button, icon index
// and name must all agree. Both menu items must stand in the same menu as the polygon tool.
bool Reachable(const TMainForm& form) {
    const QAction* rect = form.Action("acToolRect");
    const QAction* rect3 = form.Action("acToolRect3P");
    const std::string menu = MenuOfItem(form, "mnuToolPolygon");
    return rect && rect3 && ToolActionName(form, 61) == "acToolRect" &&
           ToolActionName(form, 62) == "acToolRect3P" && !menu.empty() &&
           MenuOfItem(form, "mnuToolRect") == menu && TargetOf(form, "mnuToolRect3P") == rect3 &&
           TargetOf(form, "tbRect") == rect && TargetOf(form, "tbRect3P") == rect3 &&
           rect->property("imageIndex").toInt() == 24 && rect3->property("imageIndex").toInt() == 25 &&
           EditToolName(61) == rect->text().toStdString() && EditToolName(62) == rect3->text().toStdString();
}

void Rectangles(TMainForm& form) {
    Check(Reachable(form), "téglalap: menü / action / eszköztár");
    TRectanglesArea(form).Run();
}

} // namespace

void InstallRectanglesSection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 103, Rectangles);
}
