/*
 * Tests the settings dialog with map scale and point labels, the arc intersection dialog, and the
 * parallel and turning constructions. The expected positions are mostly computed from a real
 * parcel of the active map and compared within small tolerances; dialogs are created locally and
 * driven through their controls. The sections share the active document, the global AppSettings
 * and the form's ParBase, which are put back by TPutBack, TMarkedUndoStep or an undo. In the
 * parallel section the order matters: its checks undo what they made, and since an undo replaces
 * the objects, a parcel pointer must be fetched again afterwards.
 */
#include "app/selftest/uSelfTestSettingsArcIx.h"

#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fArcIx.h"
#include "construct/fParallel.h"
#include "construct/uBaseline.h"
#include "edit/uEditPaint.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "ui/uEditGrid.h"
#include "ui/uRadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
// The parcel's ring 0 and the orthogonal points along its side c0 -> c1.
struct TParcelFrame {
    // Belongs to the document and is valid only until the next undo; C and L01 are copies and stay
    // usable after it.
    TPolyEnt* Parcel;
    TPtArray C;
    double L01;
    // The abscissa runs along the side from C[0], the ordinate across it, its sign choosing the
    // side of the line. Ortho(0.5 * L01, 0) is the middle of the side, Ortho(0, 2) lies 2 beside
    // C[0].
    TPt Ortho(double abscissa, double ordinate) const {
        return OrthoToPoint(C[0], C[1], abscissa, ordinate, 1);
    }
    TPt Middle() const { return {(C[0].X + C[1].X) / 2, (C[0].Y + C[1].Y) / 2}; }
};

TParcelFrame ParcelFrame(TMapDoc& doc, size_t minVertices) {
    TPolyEnt* parcel = FirstTestParcel(doc, minVertices);
    TPtArray c = OpenRingCoords(doc, *parcel);
    // At least three vertices are needed even when the caller asks for 0, because C[0], C[1] and
    // in one test C[2] are read without further checks.
    if (c.size() < std::max<size_t>(minVertices, 3)) Fail("nincs földrészlet a teszthez");
    // Measured before c is moved into the result, as its content cannot be relied on after that.
    const double l01 = PtDist(c[0], c[1]);
    return {parcel, std::move(c), l01};
}

// The baseline lies on the same side that TParcelFrame measures from, so results can be compared
// with Ortho. With reversed it runs the other way.
TBaseline SideZero(const TMapDoc& doc, TPolyEnt* parcel, bool reversed = false) {
    TBaseline b;
    RingSegmentAt(doc, b, parcel, 0, 0, reversed);
    return b;
}

// The view at the side's middle, wide enough for the side and what lies beside it.
void ViewOverSide(TMainForm& form, const TParcelFrame& f) {
    // A side of 50 gives 400; sides shorter than 25 get the minimum of 200.
    SetSelfTestView(form, f.Middle(), static_cast<float>(std::max(8 * f.L01, 200.0)));
}

TPt PointAt(const TMapDoc& doc, int32_t id) {
    const TMapPoint* p = doc.FindPointById(id);
    // An unknown id gives NAN, and comparisons with NAN are false, so a tolerance check on a lost
    // point fails instead of passing.
    return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
}

// ---- section 28

// A cell as the user sets it: a check box ticked by "1", any other cell given the text.
void SetGridCell(QTableWidget* grid, int row, int col, const std::string& text) {
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem();
        // The grid takes ownership of the new item.
        grid->setItem(row, col, item);
    }
    // Only an item that was given a check state holds a valid value in this role; that tells check
    // box cells from text cells.
    if (item->data(Qt::CheckStateRole).isValid())
        item->setCheckState(text == "1" ? Qt::Checked : Qt::Unchecked);
    else
        item->setText(QString::fromStdString(text));
}

// A component of that name among the window's own controls, not among those of the windows it
// parents (the print window has a scale box of its own).
bool OwnsComponentNamed(const QObject* owner, const QString& name) {
    for (const QObject* child : owner->children()) {
        // Skipping the child leaves out its whole subtree. Children that are not widgets give a
        // null cast and are searched like the rest.
        if (const auto* w = qobject_cast<const QWidget*>(child); w && w->isWindow()) continue;
        if (child->objectName() == name || OwnsComponentNamed(child, name)) return true;
    }
    return false;
}

// Tests the crossing selection with two small frames: one lying wholly inside the parcel must not
// select it, one laid over its side must.
void CheckCrossingFrame(TMainForm& form, const TParcelFrame& f) {
    TMapDoc& doc = *form.FActiveMap;
    const auto drag = [&form](TPt centre, int d) {
        // The view is set first because the pixel of the centre depends on it. The frame then runs
        // from right to left, from the upper right corner to the lower left; d = 3 makes it 6
        // pixels wide.
        SetSelfTestView(form, centre, 500);
        const QPoint q = SelfTestPixel(form, centre);
        form.FTools->FrameSelect(q.x() + d, q.y() - d, q.x() - d, q.y() + d, 0);
    };
    doc.ClearSelection();
    drag(PolygonLabelPoint(f.C), 3);
    Check(!f.Parcel->Selected, "metsző kijelölés: a téglalapot tartalmazó poligon kijelölődött");
    drag(f.Ortho(0.5 * f.L01, 0), 4);
    Check(f.Parcel->Selected, "metsző kijelölés: az élet metsző téglalap nem jelölte ki");
    doc.ClearSelection();
}

// Loads the template into a dialog that is not shown, changes some cells and the scale as a user
// would, and stores them. CheckStoredSettings afterwards expects exactly these values in the
// template.
void CheckSettingsDialog(TMainForm& form, TTemplate& t, TLayerDef& detail) {
    TSettingsForm dlg(nullptr);
    dlg.LoadFromSettings(&t);
    // The grid's rows follow FLayerNos, so layer 6 is found by its number and not by a fixed row.
    const auto it = std::find(dlg.FLayerNos.begin(), dlg.FLayerNos.end(), 6);
    if (it == dlg.FLayerNos.end()) Fail("Beállítások: nincs részletpont réteg");
    const int r = static_cast<int>(it - dlg.FLayerNos.begin());
    // The label kinds start in column 1, hence 1 + kind.
    SetGridCell(dlg.GLayerLabels, r, 1 + plCode, "1");
    SetGridCell(dlg.GLayerLabels, r, 1 + plCircle, "0");
    SetGridCell(dlg.GLabels, plZ, 1, "1");
    SetGridCell(dlg.GLabels, plNo, 4, "2000");
    // The box holds whole numbers, so the template's scale is rounded before the comparison.
    Check(dlg.seMapScale->value() == static_cast<int>(std::lround(t.mapScale)),
          "Beállítások: méretarány betöltése");

    dlg.FExtent = form.FActiveMap->DocumentBounds();
    dlg.btnAutoScaleClick();
    const TBBox& e = dlg.FExtent;
    // The larger demand of height and width counts: 600 high and 300 wide needs 2166 for the
    // height and 1579 for the width, so 2166. The dialog may round that up, but to no more than
    // 2.5 times, here 5415.
    const double need = std::max((e.MaxY - e.MinY) * 1000 / 277, (e.MaxX - e.MinX) * 1000 / 190);
    const int scale = dlg.seMapScale->value();
    if (scale < need || scale > 2.5 * need)
        Fail(fmt::format("automatikus méretarány: 1:{} (szükséges: 1:{})", scale, FormatFloatInv(need, 0)));
    form.FSelfTestLog.push_back(fmt::format("     automatikus méretarány: 1:{}", scale));

    // Set after the automatic scale, so that a 1234 found in the template can only have come from
    // this entry.
    dlg.seMapScale->setValue(1234);
    Check(dlg.StoreToSettings(&t), "Beállítások: mentés");
    (void)detail;
}

void CheckStoredSettings(TMainForm& form, const TTemplate& t, const TLayerDef& detail) {
    // The layer's kinds are kept as one comma separated text. Circle is gone from it, code has
    // been added and no has stayed.
    Check(detail.pointLabels == "no,code" && t.PointLabels[plZ].show &&
              !t.PointLabelEnabled(&detail, plCircle) && t.PointLabels[plCircle].color == -1 &&
              t.PointLabels[plNo].maxScale == 2000,
          "Beállítások: sablon " + detail.pointLabels);
    Check(t.mapScale == 1234, "Beállítások: térkép méretarány");
    form.RefreshView(false);
    // After the refresh the view must use the map's own scale and not one it derived itself.
    Check(!form.FViewport->DerivedScale && form.FViewport->Scale == 1234, "térkép méretarány: nézet");
}

// By the formula in CheckSettingsDialog, 300 by 600 needs 2166 and is expected at 2500, and 700 by
// 1100 needs 3971 and is expected at 4000. The 100 by 100 box needs only 526, yet 1000 is
// expected, as it is for an empty box.
void CheckScaleRounding() {
    const struct {
        double East, North;
        int32_t Expected;
    } boxes[] = {{100, 100, 1000}, {300, 600, 2500}, {150, 10, 1000}, {700, 1100, 4000}};
    bool ok = ScaleForExtent(TBBox{}) == 1000;
    // The boxes start far from the origin, so a scale taken from the coordinates instead of the
    // size would show.
    for (const auto& b : boxes)
        ok = ok && ScaleForExtent(TBBox{600000, 200000, 600000 + b.East, 200000 + b.North}) == b.Expected;
    Check(ok, "automatikus méretarány: kerekítés");
}

// Every layer's point label kinds by layer number.
std::vector<std::pair<int32_t, std::string>> LayerPointLabels(const TTemplate& t) {
    // Keeps numbers and texts, not layer pointers, so restoring does not depend on the layer
    // objects staying the same.
    std::vector<std::pair<int32_t, std::string>> kinds;
    for (const auto& layer : t.Layers) kinds.emplace_back(layer->no, layer->pointLabels);
    return kinds;
}

void RunSettingsSection(TMainForm& form) {
    TMapDoc& doc = *form.FActiveMap;
    TTemplate& t = *doc.Template;
    const TParcelFrame f = ParcelFrame(doc, 4);
    CheckCrossingFrame(form, f);

    TLayerDef* detail = t.LayerByNo(6);
    const TLayerDef* address = t.LayerByNo(52);
    // Both layers are tested for null here, before detail is dereferenced below. The defaults
    // matter too: numbers shown on layer 6 and not on 52.
    Check(detail && address && t.PointLabelEnabled(detail, plNo) && !t.PointLabelEnabled(address, plNo),
          "pontcímkék: alapértékek");

    // The settings as the file holds them, however the section ends: later sections must not
    // draw on the test's background colour.
    const TPutBack reload([] { LoadSettings(); });
    // Nor at the test's map scale or with its point labels.
    const TPutBack labels([&form, &doc, tpl = &t, scale = t.mapScale, kinds = t.PointLabels,
                           view = t.ChangeView, layers = LayerPointLabels(t)] {
        // The values go back only into the template they were taken from; the map may have been
        // closed or given another one.
        if (!form.IsMapOpen(&doc) || doc.Template.get() != tpl) return;
        tpl->mapScale = scale;
        tpl->PointLabels = kinds;
        tpl->ChangeView = view;
        for (const auto& [no, text] : layers)
            if (TLayerDef* layer = tpl->LayerByNo(no)) layer->pointLabels = text;
        // The scale is applied to the view only while this map is the active one.
        if (form.FActiveMap == &doc) form.ApplyMapScale(&doc);
        form.InvalidateMap();
    });
    CheckSettingsDialog(form, t, *detail);
    CheckStoredSettings(form, t, *detail);
    CheckScaleRounding();
    Check(ItemActionName(form, "mnuSettings") == "acSettings" && !OwnsComponentNamed(&form, "cbScale"),
          "a méretarány még az eszköztáron van");

    t.mapScale = 250;
    TMapPoint* point = nullptr;
    for (const auto& owned : doc.Objects)
        if (auto* p = dynamic_cast<TMapPoint*>(owned.get()); p && p->Layer == 6) {
            point = p;
            break;
        }
    if (point) {
        const double z = point->Z;
        const bool hasZ = point->HasZ;
        // The point is lent a height so that the Z label switched on by the dialog has a value to
        // draw.
        point->Z = 123.456;
        point->HasZ = true;
        {
            // Ends with the inner block, so the real height is back before the view changes to
            // 5000.
            const TPutBack height([point, z, hasZ] {
                point->Z = z;
                point->HasZ = hasZ;
            });
            SetSelfTestView(form, {point->X, point->Y}, 250);
            SaveOverlayPicture(form, "cimkek.png");
        }
        // 5000 lies beyond the limit of 2000 that the dialog set for the number labels.
        SetSelfTestView(form, {point->X, point->Y}, 5000);
        form.RefreshView(false);
    }

    // Labels are switched off and the view is moved to the origin, because the check below reads a
    // single pixel and needs plain background there.
    detail->pointLabels.clear();
    t.PointLabels[plZ].show = false;
    t.PointLabels[plNo].maxScale = 0;
    SetSelfTestView(form, {0, 0}, 5000);
    AppSettings.Colors.background = 0xC0FFFF;
    form.RefreshView(false);
    const QRgb pixel = form.FMapImage.pixel(5, 5) & 0xFFFFFF;
    // The colour is stored with blue in the high byte: 0xC0FFFF is red FF, green FF, blue C0,
    // which the image holds as 0xFFFFC0. The mask drops the alpha byte.
    Check(pixel == (FromBgr(0xC0FFFF).rgb() & 0xFFFFFF), "háttérszín");
    LoadSettings();
    doc.ClearSelection();
}

// ---- section 29

void RunArcIxSection(TMainForm& form) {
    Check(MenuOfItem(form, "mnuArcIx") == "mnuDraw", "ívmetszés: menüpont");
    {
        // The base is 10 long, and with radii 6 and 8 it makes a right triangle. The circles meet
        // 3.6 along the base and 4.8 beside it, at (1003.6, 2004.8) on the left and (1003.6,
        // 1995.2) on the right.
        const TPt a{1000, 2000}, b{1010, 2000};
        TArcIxForm dlg(nullptr);
        dlg.Setup(a, b, "A", "B");
        TStringGrid& g = *dlg.Grid;
        g.SetCell(0, 1, "IV1");
        g.SetCell(1, 1, "6");
        g.SetCell(2, 1, "8");
        g.SetCell(0, 2, "");
        g.SetCell(1, 2, "6");
        g.SetCell(2, 2, "8");
        g.SetCell(3, 2, "mindkettő");
        dlg.Recompute();
        // In the rows Y holds the first coordinate and X the second, so they are swapped to make a
        // TPt.
        const auto at = [&dlg](size_t i) { return TPt{dlg.Rows[i].Y, dlg.Rows[i].X}; };
        // The first grid line gives one point and the second, asking for both sides, gives two,
        // which makes three rows.
        Check(dlg.Rows.size() == 3 && dlg.BadCount == 0 && dlg.Rows[0].No == "IV1", "ívmetszés: sorok");
        Check(dlg.Rows[0].X > 2000 && std::fabs(PtDist(at(0), a) - 6) <= 1e-9 &&
                  std::fabs(PtDist(at(0), b) - 8) <= 1e-9,
              "ívmetszés: bal oldali pont");
        Check(dlg.Rows[2].X < 2000 && dlg.Rows[2].No.empty(), "ívmetszés: a jobb oldali (második) pont");

        // The base was measured as 10.1 but is 10 long, so the radii shrink in that ratio: 6 * 10
        // / 10.1 = 5.9406.
        dlg.edEnd->setText("10.1");
        dlg.Recompute();
        Check(!dlg.Rows.empty() && std::fabs(PtDist(at(0), a) - 5.9405940594059405) <= 1e-9,
              "ívmetszés: végméret");

        dlg.edEnd->setText("");
        // Radii of 2 and 2 cannot bridge a base of 10. One such line is enough to disable OK,
        // although the others are still good.
        g.SetCell(1, 3, "2");
        g.SetCell(2, 3, "2");
        dlg.Recompute();
        Check(dlg.BadCount == 1 && !dlg.btnOK->isEnabled(), "ívmetszés: nem metsző körök");
    }

    TMapDoc& doc = *form.FActiveMap;
    const TParcelFrame f = ParcelFrame(doc, 0);
    // Declared before the dialog, so it runs after the dialog has been destroyed.
    const TPutBack clear([&form] { form.FTools->ClearInput(); });
    TArcIxForm dlg(nullptr);
    dlg.Setup(f.C[0], f.C[1], "A", "B");
    // Two radii of 0.6 times the side add up to 1.2 times, so the circles meet on a parcel of any
    // usual size. On a side of 20 they are 12 each and meet about 6.63 beside it.
    const std::string d = FormatFloatInv(0.6 * f.L01, 2);
    dlg.Grid->SetCell(1, 1, d);
    dlg.Grid->SetCell(2, 1, d);
    dlg.Grid->SetCell(3, 1, "mindkettő");
    dlg.OnPreview = [&form](TArcIxForm& w) { form.ArcIxPreview(w); };
    dlg.Recompute();
    ViewOverSide(form, f);
    SaveOverlayPicture(form, "ivmetszes.png");
}

// ---- section 30

// An undo step brings the objects back as new ones: the parcel and its side are found again after each.
void CheckParallelLines(TMainForm& form) {
    TMapDoc& doc = *form.FActiveMap;
    TParcelFrame f = ParcelFrame(doc, 4);
    TBaseline base = SideZero(doc, f.Parcel);
    if (form.CreateParallelObjects(base, false, {2.0}, 13) != 1) Fail("párhuzamos: szakasz");
    const auto* line = dynamic_cast<const TPolyEnt*>(NewestObject(doc));
    const TPtArray pts = line && !line->Rings.empty() ? doc.RingCoords(line, 0) : TPtArray{};
    // The length of pts is tested before its elements are read, so a missing line fails the check
    // without an access past the end.
    Check(line && line->GetKind() == okPolyline && line->Layer == 13 && pts.size() == 2 &&
              std::fabs(PtDist(pts[0], pts[1]) - f.L01) <= 1e-6 && PtDist(pts[0], f.Ortho(0, 2.0)) <= 1e-6,
          "párhuzamos: a szakasz helye");
    doc.Undo();
    f = ParcelFrame(doc, 4);
    base = SideZero(doc, f.Parcel);
    if (form.CreateParallelObjects(base, false, {2.0, -2.0}, 13) != 2) Fail("párhuzamos: mindkét oldal");
    doc.Undo();
    f = ParcelFrame(doc, 4);
    base = SideZero(doc, f.Parcel);

    const size_t c = doc.Objects.size();
    // Two distances with two end points each make four points.
    if (form.CreateParallelPoints(base, false, {2.0, -2.0}, 6) != 4) Fail("párhuzamos: csak pontok");
    Check(doc.Objects.size() == c + 4, "párhuzamos: csak pontok - objektumszám");
    bool points = true;
    for (size_t i = c; i < doc.Objects.size(); ++i) {
        const auto* p = dynamic_cast<const TMapPoint*>(doc.Objects[i].get());
        points = points && p && p->Layer == 6;
    }
    Check(points, "párhuzamos: csak pontok - nem pont / réteg");
    // The loop has just proved that this object is a TMapPoint, which makes the static cast valid.
    const auto* first = static_cast<const TMapPoint*>(doc.Objects[c].get());
    Check(PtDist({first->X, first->Y}, f.Ortho(0, 2.0)) <= 1e-6, "párhuzamos: csak pontok - helye");
    Check(doc.UndoCaption() == "Párhuzamos pontok", "párhuzamos: csak pontok - visszavonás");
    // A call that makes no point leaves no undo step of its own.
    const size_t steps = doc.UndoStack.size();
    // The four points already exist at these places, so the repeated call must make none.
    if (form.CreateParallelPoints(base, false, {2.0, -2.0}, 6) != 0)
        Fail("párhuzamos: csak pontok - duplikátum");
    // The count is fixed before the first undo, since undoing shrinks the stack. It is one step
    // for the points plus whatever the repeated call may have added, so normally 1.
    for (size_t i = 0, n = doc.UndoStack.size() - steps + 1; i < n; ++i) doc.Undo();
    Check(doc.Objects.size() == c, "párhuzamos: csak pontok - visszavonás után");
}

double NearestSide(TPt p, const TStripLines& rings) {
    // Starts at infinity, so an offset without any ring fails the distance check.
    double d = INFINITY;
    for (const TPtArray& ring : rings) d = std::min(d, DistPtPolyline(p, ring, true));
    return d;
}

void CheckThroughPoint(TMainForm& form, TParallelForm& dlg, const TParcelFrame& f, TPt par1) {
    TMapDoc& doc = *form.FActiveMap;
    std::vector<double> distances;
    std::string message;
    // PAR1 was placed at ordinate -4, so the first distance must be -4 as well.
    Check(form.ParallelDistances(dlg, form.ParBase, distances, message) && !distances.empty() &&
              std::fabs(distances[0] + 4) <= 1e-6,
          "párhuzamos: ponton át - távolság");

    dlg.rgScope->SetItemIndex(1);
    // Besides PAR1 the points lie 4 past the end of the side, 5 before its start, and 1.5 beside
    // the middle of the next side. For these the ordinate to side 0 need not be the distance to
    // the ring, so the whole outline has to be considered.
    const TPt through[] = {par1,
                           f.Ortho(f.L01 + 4, 7),
                           f.Ortho(f.L01 + 4, -7),
                           f.Ortho(-5, 3),
                           f.Ortho(-5, -3),
                           OrthoToPoint(f.C[1], f.C[2], 0.5 * PtDist(f.C[1], f.C[2]), -1.5, 1)};
    for (int k = 0; k < 6; ++k)
        for (const bool reversed : {false, true}) {
            TBaseline& b = form.ParBase;
            // b refers to the form's own ParBase, so each round overwrites it; the caller has to
            // set it again afterwards.
            b = SideZero(doc, f.Parcel, reversed);
            b.Through = through[k];
            b.ThroughText = "PAR1";
            b.ThroughGiven = true;
            if (!form.ParallelDistances(dlg, b, distances, message) || distances.empty())
                Fail(fmt::format("párhuzamos: teljes poligon ponton át ({}) - {}", k, message));
            const double d = NearestSide(through[k], form.OffsetBaseline(b, true, distances[0]));
            // Written as a negated comparison so that NAN fails too.
            if (!(d <= 1e-6))
                Fail(fmt::format("párhuzamos: teljes poligon ponton át ({}) - {:g} m-re halad el", k, d));
        }
}

void CheckPointsOnlyControls(TMainForm& form, TParallelForm& dlg) {
    dlg.OnPointLayerFor = [&form](int32_t layer) { return form.PointLayerFor(layer); };
    {
        // The item is offered, not chosen: the box would pick its first item and tell the dialog.
        const QSignalBlocker quiet(dlg.cbPointLayer);
        dlg.cbPointLayer->addItem("6", 6);
        dlg.cbPointLayer->setCurrentIndex(-1);
    }
    dlg.chkPointsOnly->setChecked(true);
    dlg.UpdateControls();
    // With points only chosen but no point layer picked, OK must stay disabled; choosing the layer
    // below must enable it.
    Check(!dlg.cbLayer->isEnabled() && dlg.cbPointLayer->isEnabled() && !dlg.btnOK->isEnabled() &&
              dlg.btnOK->text() == "Pontok létrehozása",
          "párhuzamos: csak pontok - ablak pontréteg nélkül");
    dlg.cbPointLayer->setCurrentIndex(0);
    dlg.UpdateControls();
    const QString info = dlg.lblInfo->text();
    Check(dlg.btnOK->isEnabled() && dlg.PointLayer() == 6 && info.contains("új pont") &&
              !info.contains("új objektum"),
          "párhuzamos: csak pontok - ablak: " + info.toStdString());
    dlg.chkPointsOnly->setChecked(false);
    dlg.UpdateControls();
    Check(dlg.cbLayer->isEnabled() && !dlg.cbPointLayer->isEnabled() && dlg.btnOK->text() == "Létrehozás",
          "párhuzamos: csak pontok kikapcsolva - ablak");

    // The dialog still works through a point, so taking the point away must disable OK.
    form.ParBase.ThroughGiven = false;
    dlg.UpdateControls();
    Check(!dlg.btnOK->isEnabled(), "párhuzamos: választott pont nélkül");

    dlg.edDist->setText("2,5");
    dlg.chkBoth->setChecked(true);
    dlg.rbDist->setChecked(true);
    const TParallelState state = dlg.SaveState();
    // The three controls are changed between saving and restoring, so the values checked below can
    // only come from the saved state.
    dlg.edDist->clear();
    dlg.chkBoth->setChecked(false);
    dlg.rbPoint->setChecked(true);
    dlg.RestoreState(state);
    Check(dlg.edDist->text() == "2,5" && dlg.chkBoth->isChecked() && dlg.rbDist->isChecked() &&
              dlg.ObjectLayer() == 13,
          "párhuzamos: az ablak állapota");
}

void CheckParallelDialog(TMainForm& form) {
    TMapDoc& doc = *form.FActiveMap;
    const TParcelFrame f = ParcelFrame(doc, 4);
    // This step holds the sample point, and the undo at the end of the method takes it back.
    doc.PushUndo("önteszt: párhuzamos pont", false);
    const TPt par1 = f.Ortho(3.0, -4.0);
    AddSamplePoint(doc, par1, 6, "PAR1");
    // Kept as a function because CheckThroughPoint overwrites ParBase and the picture needs the
    // PAR1 baseline again.
    const auto throughPar1 = [&] {
        form.ParBase = SideZero(doc, f.Parcel);
        form.ParBase.Through = par1;
        form.ParBase.ThroughText = "PAR1";
        form.ParBase.ThroughGiven = true;
    };
    throughPar1();
    {
        const TPutBack clear([&form] { form.FTools->ClearInput(); });
        TParallelForm dlg(nullptr);
        dlg.rbPoint->setChecked(true);
        dlg.cbLayer->addItem("13", 13);
        dlg.cbLayer->setCurrentIndex(dlg.cbLayer->count() - 1);
        dlg.OnPreview = [&form](TParallelForm& w) { form.ParallelPreview(w); };
        dlg.UpdateControls();
        Check(dlg.Valid && dlg.btnOK->isEnabled(), "párhuzamos: ponton át - ablak");
        dlg.show();
        QApplication::processEvents();
        form.SnapshotWindow(&dlg, "parallelform");
        dlg.hide();

        CheckThroughPoint(form, dlg, f, par1);
        throughPar1();
        dlg.rgScope->SetItemIndex(0);
        ViewOverSide(form, f);
        SaveOverlayPicture(form, "parhuzamos.png");
        CheckPointsOnlyControls(form, dlg);
    }
    doc.Undo();
    // The undo has replaced the parcel, so the baseline taken from it is dropped.
    form.ParBase = TBaseline{};
}

void CheckWholeParallel(TMainForm& form) {
    TMapDoc& doc = *form.FActiveMap;
    const TParcelFrame f = ParcelFrame(doc, 4);
    const TBaseline base = SideZero(doc, f.Parcel);
    if (form.CreateParallelObjects(base, true, {1.0}, 100) != 1) Fail("párhuzamos: teljes poligon");
    const auto* poly = dynamic_cast<const TPolyEnt*>(NewestObject(doc));
    // The offset outline must have one vertex for each vertex of the parcel.
    bool ok = poly && poly->GetKind() == okPolygon && !poly->Rings.empty() &&
              poly->Rings[0].size() == f.Parcel->Rings[0].size();
    if (ok) {
        const TPt v = PointAt(doc, poly->Rings[0][0]);
        const TPt u = f.C[1] - f.C[0];
        // The cross product divided by the side's length is the distance from the line through the
        // side: with u = (10, 0) and v 1 beside it, 10 / 10 = 1. The line has no ends, so an
        // offset corner lying past C[0] is measured correctly too.
        const double line = std::fabs(u.X * (v.Y - f.C[0].Y) - u.Y * (v.X - f.C[0].X)) / f.L01;
        ok = std::fabs(line - 1.0) <= 1e-6;
    }
    Check(ok, "párhuzamos: teljes poligon geometria");
    doc.Undo();
}

void CheckTurnSegment(TMainForm& form) {
    TMapDoc& doc = *form.FActiveMap;
    doc.PushUndo("önteszt: forgatás pontjai", false);
    const TParcelFrame start = ParcelFrame(doc, 4);
    // The segment runs 7 along the side and 1.5 across it, so it is neither parallel nor
    // perpendicular and both turns have something to do.
    const TPt r0 = start.Ortho(2, 6), r1 = start.Ortho(9, 7.5);
    TBaseline s;
    s.A = r0;
    s.B = r1;
    s.PointIdA = AddSamplePoint(doc, r0, 6)->Id;
    s.PointIdB = AddSamplePoint(doc, r1, 6)->Id;
    const double d = PtDist(r0, r1);
    // Each round undoes its turn, so the second starts from the same two points. They are found
    // again by id, which outlives the replaced objects.
    for (const bool perpendicular : {false, true}) {
        const char* name = perpendicular ? "merőlegesítés" : "párhuzamosítás";
        const TParcelFrame f = ParcelFrame(doc, 4);
        const TPt u = f.C[1] - f.C[0];
        if (!form.TurnSegment(SideZero(doc, f.Parcel), s, perpendicular)) Fail(name);
        const TPt a = PointAt(doc, s.PointIdA), b = PointAt(doc, s.PointIdB);
        const TPt v = b - a;
        // Zero means success in both cases: the dot product for perpendicular, the cross product
        // for parallel.
        const double rest = perpendicular ? u.X * v.X + u.Y * v.Y : u.X * v.Y - u.Y * v.X;
        // The turn must keep the segment's length and leave its first point where it was.
        Check(std::fabs(PtDist(a, b) - d) <= 1e-6 && std::fabs(rest) <= 1e-6 && PtDist(a, r0) <= 1e-9,
              std::string(name) + ": geometria");
        doc.Undo();
    }
    // Takes back the two sample points, after the loop has taken back the turns.
    doc.Undo();
    doc.ClearSelection();
}

void RunParallelSection(TMainForm& form) {
    Check(MenuOfItem(form, "mnuParallel") == "mnuDraw" &&
              MenuOfItem(form, "mnuPerpendicularize") == "mnuModify",
          "párhuzamos: menüpontok");
    TMarkedUndoStep step(form, "párhuzamos");
    step.Restore([&form] { form.ParBase = TBaseline{}; });
    // The result is not used: the call ends the section at once when the map has no suitable
    // parcel, before anything is drawn.
    ParcelFrame(step.Doc(), 4);
    step.Doc().ActiveLayer = 8;
    // The checks run one after another on the same document, each undoing its own objects before
    // the next looks for the parcel.
    CheckParallelLines(form);
    CheckParallelDialog(form);
    CheckWholeParallel(form);
    CheckTurnSegment(form);
}
} // namespace

void InstallSettingsArcIxSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 28, RunSettingsSection);
    SetSectionBody(rows, 29, RunArcIxSection);
    SetSectionBody(rows, 30, RunParallelSection);
}
