/*
 * Drives the tool with clicks, pointer moves and typed lengths, then compares the finished shapes
 * with corners known in advance. The parts share one document, the tool's window and its pending
 * points, and they run in a fixed order. The polygon kind and the side labels left by one part are
 * what later parts build on. Positions are offsets from the area's origin O, in metres.
 */
#include "app/selftest/uSelfTestOrthoShape.h"

#include "app/fMain.h"
#include "app/fOrthoShape.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestOffsetArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fDistLabel.h"
#include "edit/uEditTools.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "ui/uRadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <fmt/format.h>
#include <fmt/printf.h>

#include <memory>
#include <vector>

namespace {
constexpr int32_t KeyEsc = 27;

// Shapes drawn from a baseline 300 m beyond the map's corner, sides typed in the tool's window
// with the mouse pointing the way, as a surveyor sets out a building.
class TOrthoShapeArea : TOffsetArea {
public:
    explicit TOrthoShapeArea(TMainForm& form)
        : TOffsetArea(form, "ortogonális alakzat", 300), Tools(*form.FTools),
          Checked("ortogonális alakzat", &form) {}
    void Run();

private:
    TOrthoShapeForm& Window() const { return *Form.FOrthoShapeForm; }
    // Counts the corners entered so far; it falls to 0 once a shape is finished or dropped.
    int32_t Pending() const { return Tools.PendingPointCount(); }
    // The pointer gives the direction and the text box the length, so the hover has to come before
    // Return. From (10, 0), Type(4, 10.3, 6) points roughly north and puts the corner at (10, 4),
    // not at the pointer.
    void Type(double distance, double e, double n) const {
        Hover(e, n);
        Window().edDist->setText(QString::fromStdString(FormatDecimal(distance)));
        Window().edDistKeyDown(Qt::Key_Return);
    }
    std::string Offsets(TPt p) const { return FormatDecimal(p.X - O.X) + ";" + FormatDecimal(p.Y - O.Y); }
    // The click handler is called by hand after the index is set, so the tool takes over the kind
    // as it would after a click.
    void SetKind(int index) const {
        Window().rgKind->SetItemIndex(index);
        Window().rgKindClick();
    }
    void CheckRectangle(const std::string& label, const std::vector<TPt>& corners) const;
    void Baseline();
    void Polyline();
    void LShape();
    void LabelSettings() const;
    void NotClosable();
    void Returning();

    TEditTools& Tools;
    TAreaCheck Checked;
};

// Expects the newest object to be the shape and its corners to come in the given order, each
// within 5 cm. If the newest object is something else, the ring stays empty and the count check
// reports 0 corners.
void TOrthoShapeArea::CheckRectangle(const std::string& label, const std::vector<TPt>& corners) const {
    const auto* poly = dynamic_cast<const TPolyEnt*>(NewestObject(Doc));
    const TPtArray ring = poly ? OpenRingCoords(Doc, *poly) : TPtArray{};
    if (ring.size() != corners.size()) Checked.Fail(fmt::sprintf("%s: %d töréspont", label, ring.size()));
    for (size_t i = 0; i < ring.size(); ++i)
        if (PtDist(ring[i], At(corners[i].X, corners[i].Y)) > 0.05)
            Checked.Fail(fmt::sprintf("%s: %d. töréspont %s", label, i, Offsets(ring[i])));
}

void TOrthoShapeArea::Baseline() {
    Doc.ActiveLayer = FirstLayerOfGeometry(Doc, lgLine);
    Form.SelectTool(59);
    // The pointer is tested first because Window() dereferences it.
    Check(Form.FOrthoShapeForm && Window().isVisible(), "ortogonális alakzat: ablak");
    SetKind(0);
    // Side labels stay off here: they would be added after the shape, and CheckRectangle looks at
    // the newest object.
    Window().chkDims->setChecked(false);

    Click(0, 0);
    Click(10, 0);
    Checked(Pending() == 2, "alapvonal");
    // The baseline runs east, so a pointer to the north of its end lies on the left, and the
    // window has to say "balra".
    Hover(10.3, 6);
    const std::string info = Window().lblInfo->text().toStdString();
    Checked(info.find("balra") != std::string::npos, "irány: " + info);
}

void TOrthoShapeArea::Polyline() {
    Type(4, 10.3, 6);
    Type(10, 3, 4.4);
    Form.SnapshotWindow(&Window(), "orthoshapeform");
    // Stepping back takes the fourth corner off and leaves three; the same side is then typed
    // again, so the rectangle also proves that entry goes on properly after a step back.
    Window().btnBackClick();
    Checked(Pending() == 3, "vissza");
    Type(10, 3, 4.4);
    Window().btnClosePerpClick();
    Checked(Pending() == 0, "merőleges lezárás (vonallánc)");
    const auto* poly = dynamic_cast<const TPolyEnt*>(NewestObject(Doc));
    Checked(poly && poly->GetKind() == okPolyline && poly->IsClosed(), "zárt vonallánc");
    CheckRectangle("téglalap", {{0, 0}, {10, 0}, {10, 4}, {0, 4}});
}

void TOrthoShapeArea::LShape() {
    Doc.ActiveLayer = FirstLayerOfGeometry(Doc, lgPolygon);
    SetKind(1);
    QCheckBox* dims = Window().chkDims;
    const bool dimsWere = dims->isChecked();
    // Registered for the clean-up in case a check ends this part early; the reset at the end
    // serves the parts that follow.
    Step.Restore([dims, dimsWere] { dims->setChecked(dimsWere); });
    dims->setChecked(true);
    const int32_t texts = CountOfKind(Doc, okText);

    Click(20, 0);
    Click(30, 0);
    Type(4, 30.2, 5);
    // A click between typed sides: from (30, 4) only its easting counts, so (23.1, 4.6) gives the
    // corner (23.1, 4). The perpendicular closing later adds (20, 7) by itself, which makes six
    // corners.
    Click(23.1, 4.6);
    Type(3, 23.4, 9);
    Window().btnClosePerpClick();
    Checked(Pending() == 0, "merőleges lezárás (poligon)");

    const TPolyEnt* poly = NewestPolyEnt(Doc);
    Checked(poly && poly->GetKind() == okPolygon, "poligon");
    const TPtArray ring = OpenRingCoords(Doc, *poly);
    // The corners are entered anticlockwise, yet the stored ring must run clockwise. The corners
    // are therefore matched in any order below.
    Checked(IsClockwise(ring), "körüljárás");
    const TPt corners[] = {{20, 0}, {30, 0}, {30, 4}, {23.1, 4}, {23.1, 7}, {20, 7}};
    for (size_t i = 0; i < ring.size(); ++i) {
        bool near = false;
        for (TPt c : corners) near = near || PtDist(ring[i], At(c.X, c.Y)) <= 0.05;
        if (!near) Checked.Fail(fmt::sprintf("L alak: %d. töréspont %s", i, Offsets(ring[i])));
    }
    Checked(ring.size() == 6, fmt::sprintf("L alak: %d töréspont", ring.size()));
    const int32_t labels = CountOfKind(Doc, okText) - texts;
    // One label for each of the six sides.
    Checked(labels == 6, fmt::sprintf("oldalhosszak: %d felirat", labels));
    dims->setChecked(dimsWere);
}

// Expects the settings dialog to be a TDistLabelForm with its scope choice hidden. Picking the
// last text style and calling both handlers must leave OK enabled.
void TOrthoShapeArea::LabelSettings() const {
    std::unique_ptr<QDialog> dialog(Form.CreateOrthoLabelSettingsForm());
    auto* labels = dynamic_cast<TDistLabelForm*>(dialog.get());
    Check(labels && labels->btnOK->text() == "OK" && labels->btnOK->isEnabled() &&
              labels->rgScope->isHidden(),
          "oldalhosszak beállításai: gomb");
    if (labels->cbStyle->count() > 1) {
        labels->cbStyle->setCurrentIndex(labels->cbStyle->count() - 1);
        labels->StyleChange();
        labels->InputChange();
        Check(labels->btnOK->isEnabled(), "oldalhosszak beállításai: betűstílus után tiltott gomb");
    }
}

void TOrthoShapeArea::NotClosable() {
    Click(40, 0);
    Click(50, 0);
    Type(4, 50, 5);
    Type(6, 45, 4);
    // The last corner is (44, 4) after a side running west. The perpendicular there is the line at
    // easting 44, the one at the baseline's start is at 40, and these never meet. A refused
    // closing must keep all four points.
    Checked(!Tools.CloseOrthoShape(true) && Pending() == 4, "nem zárható eset");
    // To the tool itself: the map control's Esc would also end the tool.
    SimulatedKey(Form, KeyEsc);
    const TMapObject* newest = NewestObject(Doc);
    // The newest object is still a side label from LShape, which shows that the dropped shape
    // added nothing after it.
    Checked(Pending() == 0 && newest && newest->GetKind() == okText,
            "Esc: a félbehagyott alakzat nem jöhet létre");
}

// Draws 10 by 4 m with every side typed, so the last corner lands on the first. Finishing must
// then give a polygon of four corners, not five. The polygon kind is still the one set in LShape.
void TOrthoShapeArea::Returning() {
    TViewport& view = *Form.FViewport;
    const TPt centre = view.Center;
    const double zoom = view.Zoom;
    {
        // Put back however the clicks end: the clean-up's undo and the next area need the map in view.
        struct TViewBack {
            TMainForm& Form;
            TPt Centre;
            double Zoom;
            ~TViewBack() {
                Form.FViewport->Center = Centre;
                Form.FViewport->Zoom = Zoom;
                Form.InvalidateMap();
            }
        } back{Form, centre, zoom};
        view.Center = At(65, 2);
        view.Zoom = 10000;
        Form.InvalidateMap();
        Click(60, 0);
        Click(70, 0);
        Type(4, 70, 2);
        Type(10, 65, 4);
        Type(4, 60, 2);
        Window().btnDoneClick();
    }
    Checked(Pending() == 0, "visszaérő alakzat befejezése");
    const TPolyEnt* poly = NewestPolyEnt(Doc);
    const size_t points = poly ? OpenRingCoords(Doc, *poly).size() : 0;
    Checked(poly && poly->GetKind() == okPolygon && points == 4,
            fmt::sprintf("visszaérő alakzat: %d töréspont", points));
}

// Keep this order: NotClosable needs LShape's labels as the newest objects, and Returning needs
// the polygon kind with labels switched off.
void TOrthoShapeArea::Run() {
    SetSelfTestView(Form, At(10, 5), 250);
    Baseline();
    Polyline();
    LShape();
    LabelSettings();
    NotClosable();
    Returning();
    Form.SelectTool(0);
    Check(!Window().isVisible(), "ortogonális alakzat: az ablak nem zárult be");
}

// Checks the menu entries and action captions before any drawing, so a wrong name is reported
// without touching the map.
void OrthoShape(TMainForm& form) {
    const QAction* ortho = form.Action("acOrtho");
    const QAction* project = form.Action("acProject");
    const std::string menu = MenuOfItem(form, "mnuOrtho");
    if (ToolActionName(form, 59) != "acToolOrthoShape" || menu.empty() ||
        MenuOfItem(form, "mnuToolOrthoShape") != menu || !ortho || ortho->text() != "Ortogonális mérés..." ||
        !project || project->text() != "Vetítés...")
        Fail("ortogonális alakzat: menü / action / nevek");
    TOrthoShapeArea(form).Run();
}

} // namespace

void InstallOrthoShapeSection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 86, OrthoShape);
}
