/*
 * Runs the 3D view, volume and TIN exchange sections of the self-test on the active map, using
 * small pyramid TINs whose volumes and triangle counts can be worked out by hand. Each section
 * notes the starting state, opens a marked undo step, adds its points and TINs, drives the real
 * windows and actions, and compares the outcome with fixed numbers. The inner block of a section
 * ends with the undo, so the comparison with the starting state has to stand after it. Cleanup
 * hangs on destructors, which run in reverse order of declaration, so the order of the guards
 * matters.
 */
#include "app/selftest/uSelfTestTerrainViews.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestTin.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"
#include "reports/fTinVolume.h"
#include "surface/fView3D.h"
#include "surface/uColorRamp.h"
#include "surface/uScene3D.h"
#include "surface/uTin.h"
#include "surface/uTinExchange.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Lets queued Qt events run, so that a window opened, closed or repainted by the previous step has
// reached its new state before the next check looks at it.
void ProcessPending() {
    QApplication::processEvents();
}

// Five height points over a 20 m square at corner, the apex in the middle at top; returns their ids.
TIdArray AddPyramidPoints(TMapDoc& doc, TPt corner, double base, double top) {
    // The corners run counter-clockwise and the apex id is added last, at index 4.
    // PyramidTriangles and the 3D section rely on that order. With corner {702000, 347000}, base
    // 120 and top 128, the apex stands at {702010, 347010} with height 128.
    const TPt at[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    TIdArray ids;
    for (TPt p : at) ids.push_back(AddHeightPoint(doc, {corner.X + p.X, corner.Y + p.Y}, base)->Id);
    ids.push_back(AddHeightPoint(doc, {corner.X + 10, corner.Y + 10}, top)->Id);
    return ids;
}

// The four triangles of the pyramid, each side with the apex.
TIdArray PyramidTriangles(const TIdArray& p) {
    TIdArray triangles;
    // The remainder closes the ring: k = 3 gives p[3], p[0], p[4]. The array must hold all five
    // ids, since p[4] is read without a check.
    for (int k = 0; k < 4; ++k) triangles.insert(triangles.end(), {p[k], p[(k + 1) % 4], p[4]});
    return triangles;
}

// Start equals the base height of the pyramids and the major step is 5, so 120 + 5 = 125 falls
// between base 120 and apex 128 and there is a level to draw. The document takes ownership of the
// contour object; the returned pointer is only borrowed and must not be used after the undo.
TContourEnt* AddSampleContours(TMapDoc& doc, const TTinEnt& tin) {
    auto contour = std::make_unique<TContourEnt>();
    contour->Layer = tin.Layer;
    contour->MinorLayer = tin.Layer;
    contour->TinId = tin.Id;
    contour->Start = 120;
    contour->MajorStep = 5;
    contour->MinorCount = 4;
    auto* added = static_cast<TContourEnt*>(doc.AddObject(std::move(contour)));
    doc.AfterObjectChanged(added, false);
    return added;
}

// ---- section 118

bool ChannelsDiffer(QRgb a, QRgb b) {
    // One channel differing by more than 16 of 255 is enough. Slight shading or smoothing
    // differences therefore do not count as something drawn. qRed and its companions return int,
    // so the subtraction may go negative before abs.
    return std::abs(qRed(a) - qRed(b)) > 16 || std::abs(qGreen(a) - qGreen(b)) > 16 ||
           std::abs(qBlue(a) - qBlue(b)) > 16;
}

// Reads the rendered frame back and judges it by pixel counts, since exact pixels depend on the
// graphics driver. Without OpenGL it leaves a line in the log and returns, so the rest of the
// section still runs.
void CheckView3DPicture(TMainForm& form, TView3DForm& view, const TAreaCheck& check) {
    if (!view.EnsureGL()) {
        form.FSelfTestLog.push_back("     (nincs OpenGL: a kép ellenőrzése kimaradt)");
        return;
    }
    // Declared before the switch to height colours, so the plain setting comes back even when one
    // of the checks below fails.
    TPutBack plain([&view] { view.rbColorPlain->setChecked(true); });
    view.rbColorHeight->setChecked(true);
    view.ResetView();
    QImage picture;
    check(view.ReadFrame(picture) && !picture.isNull(), "a kép nem olvasható ki");
    const int w = picture.width(), h = picture.height();
    // A pixel near the top right corner stands for the background. This holds only because
    // ResetView has just put the whole model in the middle of the picture.
    const QRgb background = picture.pixel(w - 2, 2);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ChannelsDiffer(picture.pixel(x, y), background)) ++differing;
    // At least a twentieth of the picture must be drawn: for 800 by 600 pixels that means more
    // than 24000 differing ones.
    check(differing > w * h / 20, fmt::format("a kép szinte üres: {} képpont", differing));
    const QRgb centre = picture.pixel(w / 2, h / 2);
    check(std::abs(qRed(centre) - qRed(background)) > 16 || std::abs(qBlue(centre) - qBlue(background)) > 16,
          "a kép közepén háttér");
    SaveSelfTestPicture(form, picture, "3d_nezet.png");
}

// Follows one TIN through the open 3D window: opening from a selected contour drawing, then a
// changed height, a switched-off triangle, a new palette, the view buttons, and at last closing
// together with the map. The window must keep up after each DocChangedByTools without being
// reopened.
void Run3DViewSection(TMainForm& form) {
    const TAreaCheck check("3D nézet");
    check(MenuOfItem(form, "mnuView3D") == "mnuSurface" && ItemActionName(form, "mnuView3D") == "acView3D",
          "menü");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    const int32_t any = AnyGeometryLayer(doc);
    check(any >= 0, "nincs \"any\" réteg");
    const size_t n0 = doc.Objects.size();
    {
        // Declared before the guard that closes the window, so it is destroyed after it. Swapping
        // the two would undo the TIN while the window still shows it.
        TMarkedUndoStep step(form, "3D nézet");
        // The window goes before the undo, so it never shows a half-undone TIN.
        TPutBack close([&form] {
            if (TView3DForm* open = View3DForm()) View3DMapClosing(open->Doc);
            ProcessPending();
            if (form.FActiveMap) form.FActiveMap->ClearSelection();
        });
        step.Restore([&form] { form.DocChangedByTools(); });
        const TIdArray p = AddPyramidPoints(doc, {702000, 347000}, 120, 128);
        TTinEnt* tin = AddSampleTin(form, any, "önteszt 3D", PyramidTriangles(p));
        // The id is kept because later steps look the TIN up again instead of holding on to the
        // pointer across edits.
        const int32_t tinId = tin->Id;
        const std::string name = tin->Name;
        TContourEnt* contours = AddSampleContours(doc, *tin);
        doc.SetModified(true);
        form.DocChangedByTools();

        // The contour drawing is selected, not the TIN itself. The window has to find the TIN
        // through the contour's TinId, which the name check below confirms.
        SelectOnlyObject(form, contours);
        ExecuteAction(form, "acView3D");
        ProcessPending();
        TView3DForm* view = View3DForm();
        check(view && view->isVisible() && view->Doc == &doc, "az ablak nem nyílt meg");
        const TScene3D& scene = view->Scene();
        check(scene.TinName == name, "a kijelölt TIN: " + scene.TinName);
        check(scene.TriangleCount() == 4 && scene.Points.size() == 5,
              fmt::format("jelenet: {} háromszög, {} pont", scene.TriangleCount(), scene.Points.size()));
        check(!scene.Contours.empty(), "nincs szintvonal");
        // The square runs from 702000 to 702020, so its centre is 702010. Heights run from 120 to
        // 128, so half the height of the box is 4.
        check(std::abs(scene.CenterX - 702010) <= 1e-6 && std::abs((scene.MaxZ - scene.MinZ) / 2 - 4) <= 1e-9,
              "középpont, doboz");
        check(view->CbTin->findText(QString::fromStdString(name)) >= 0, "TIN-választó");

        auto* apex = static_cast<TMapPoint*>(doc.FindById(p[4]));
        // Raising the apex from 128 to 140 makes the box 20 high with its centre at 130, and 130 +
        // 20 / 2 = 140 is what the check expects.
        apex->Z = 140;
        doc.AfterObjectChanged(apex, true);
        form.DocChangedByTools();
        const TScene3D& raised = view->Scene();
        check(std::abs(raised.CenterZ + (raised.MaxZ - raised.MinZ) / 2 - 140) <= 1e-9,
              "a módosítást nem követte");

        auto* shown = static_cast<TTinEnt*>(doc.FindById(tinId));
        // Off holds one flag for each triangle. With one of four switched off, the scene must drop
        // to 3 triangles while the TIN keeps all of them.
        shown->Off[0] = true;
        doc.AfterObjectChanged(shown, true);
        form.DocChangedByTools();
        check(view->Scene().TriangleCount() == 3, "kikapcsolt háromszög");

        // Looks the TIN up anew on each call. If it is gone the answer is "?", which matches
        // neither expected palette, so the check fails instead of reading through a null pointer.
        const auto palette = [&doc, tinId] {
            const auto* t = dynamic_cast<const TTinEnt*>(doc.FindById(tinId));
            return t ? t->Palette : std::string("?");
        };
        SelectOnlyObject(form, doc.FindById(tinId));
        form.BuildPropertyPanel();
        // The property panel takes the caption shown to the user, "Spektrum", while the TIN and
        // the scene hold the internal name "spektrum". Both have to change, which shows that the
        // edit reached the model and the window.
        form.ApplyPropertyEdit("Paletta", "Spektrum");
        check(palette() == "spektrum" && view->Scene().PaletteName == "spektrum",
              "a palettaváltást nem követte: " + view->Scene().PaletteName);
        form.BuildPropertyPanel();
        form.ApplyPropertyEdit("Paletta", ColorRampCaption(*FindColorRamp("")));
        check(palette().empty() && view->Scene().PaletteName.empty(), "a paletta visszaváltását nem követte");
        SelectOnlyObject(form, nullptr);

        CheckView3DPicture(form, *view, check);
        view->btnTop->click();
        check(std::abs(view->Elevation - 90) <= 1e-9, "felülnézet");
        view->btnReset->click();
        check(std::abs(view->Elevation - 35) <= 1e-9 && view->Distance > 10, "alapnézet");

        ProcessPending();
        form.SnapshotWindow(view, "view3d");
        // Called while the map is still open, to test the path a closing map takes. The guard
        // above then finds no window and only clears the selection.
        View3DMapClosing(&doc);
        ProcessPending();
        check(View3DForm() == nullptr, "a térkép bezárásakor nyitva maradt");
    }
    check(doc.Objects.size() == n0, fmt::format("takarítás: {} / {}", doc.Objects.size(), n0));
}

// ---- section 145

// The area's undo step on a map that need not be the active one: after success and failure alike
// the map is undone back through the marker and gets its modified flag back.
class TOtherMapStep {
public:
    // The modified flag is read in the initializer list, before PushUndo in the body can affect
    // it. The marker is later what UndoToMarker searches for, so it has to be unique on this map's
    // undo stack.
    TOtherMapStep(TMainForm& form, TMapDoc& doc, std::string marker)
        : FForm(form), FDoc(doc), FMarker(std::move(marker)), FModified(doc.Modified) {
        doc.PushUndo(FMarker, false);
    }
    ~TOtherMapStep() {
        // A map closed in the meantime no longer exists behind FDoc, so only its address is passed
        // to the lookup and nothing else is touched.
        if (!FForm.IsMapOpen(&FDoc)) return;
        // The flag is restored only when the marker was found. Otherwise the changes may still be
        // in the map, and a line in the log tells about it, as a destructor should not throw.
        if (UndoToMarker(FForm, FDoc, FMarker))
            FDoc.SetModified(FModified);
        else
            FForm.FSelfTestLog.push_back("     takarítás: nincs \"" + FMarker + "\" visszavonási lépés");
    }
    // A copy would undo the same map a second time when it ends.
    TOtherMapStep(const TOtherMapStep&) = delete;
    TOtherMapStep& operator=(const TOtherMapStep&) = delete;

private:
    TMainForm& FForm;
    TMapDoc& FDoc;
    std::string FMarker;
    bool FModified;
};

// The index of the first item that begins with the TIN's name; -1 when none.
int TinItemIndex(const QComboBox* box, const std::string& name) {
    // A prefix is compared because a TIN from another map is listed with the map's name behind it,
    // as "name (map)". Of two names where one begins with the other, the item earlier in the list
    // wins.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).toStdString().rfind(name, 0) == 0) return i;
    return -1;
}

// The cell of the table row whose caption (column 0) is caption, below the heading; "<nincs>" when
// there is no such row.
std::string VolumeRow(const TReportGrid* grid, const std::string& caption, int column) {
    // Row 0 is the heading, hence the start at 1. The text for a missing row differs from an empty
    // cell on purpose, so a check for an empty cell also proves that the row is there.
    for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->CellText(r, 0) == caption) return grid->CellText(r, column);
    return "<nincs>";
}

bool Near(double value, double expected, double tolerance) {
    return std::abs(value - expected) < tolerance;
}

// A point outside the picture gives 0, whose red and blue are equal and which is not the outline
// colour. The colour checks then fail instead of reading outside the image.
QRgb PictureAt(const QImage& picture, QPoint p) {
    return picture.valid(p) ? picture.pixel(p) : 0;
}

// Used for both calculation methods. The name n goes into the messages and the file name, so the
// second run does not overwrite the picture of the first. The fixed colours and heights hold only
// for the pyramid of 120 to 128 over the flat TIN at 122.
void CheckVolumePicture(TMainForm& form, TTinVolumeForm& dialog, const std::string& n,
                        const TAreaCheck& check) {
    // Mesh lines could cover the sampled pixels, so both meshes stay hidden until the colours have
    // been read.
    dialog.cbShowBase->setChecked(false);
    dialog.cbShowTop->setChecked(false);
    {
        const QImage picture = dialog.BuildPicture(560, 420);
        check(!picture.isNull() && picture.width() == 560 && picture.height() == 420, n + ": kép");
        check((picture.pixel(2, 2) & 0xFFFFFF) == 0xFFFFFF, n + ": a rajzon kívül fehér");
        // Slightly off the apex, away from the edges that meet there. At 0.7 m from the centre the
        // pyramid stands at 120 + 8 * 0.93 = 127.44, which is 5.44 above the flat TIN, so the
        // pixel must be clearly red.
        const QPoint apex = dialog.WorldToPixel({712010.7, 352010.3});
        const QRgb fill = PictureAt(picture, apex);
        check(qRed(fill) - qBlue(fill) > 80, n + ": a közép töltés (piros)");
        const std::string info = dialog.CursorText(apex.x(), apex.y());
        check(Contains(info, "különbség: ") && Contains(info, "alap: " + FormatDecimal(122)),
              n + ": a kurzor alatti adatok");
        // 1.7 m inside the left side the pyramid has risen to 120 + 8 * 0.17 = 121.36, still 0.64
        // below 122. That is a shallow cut, hence the lower threshold of 10 for blue over red.
        const QRgb cut = PictureAt(picture, dialog.WorldToPixel({712001.7, 352005.3}));
        check(qBlue(cut) - qRed(cut) > 10, n + ": a szél bevágás (kék)");
        // A millimetre inside the upper left corner of the square, where the pixel must have the
        // outline colour exactly.
        const QRgb outline = PictureAt(picture, dialog.WorldToPixel({712000.001, 352019.999}));
        check((outline & 0xFFFFFF) == 0x202020, n + ": a közös terület körvonala");
        check(dialog.CursorText(1, 1).empty(), n + ": a rajzon kívül nincs adat");
    }
    dialog.cbShowBase->setChecked(true);
    dialog.cbShowTop->setChecked(true);
    const QImage meshes = dialog.BuildPicture(560, 420);
    check(!meshes.isNull(), n + ": kép a hálókkal");
    SaveSelfTestPicture(form, meshes, "terfogat_" + n + ".png");
}

// The other open map: the last of the window's list that is not the active one.
TMapDoc* OtherOpenMap(const TMainForm& form) {
    // The loop has no break, so the last match stays. With a single open map the result is null,
    // which the caller reports as a failure.
    TMapDoc* other = nullptr;
    for (const auto& map : form.FMaps)
        if (map.get() != form.FActiveMap) other = map.get();
    return other;
}

// State of a map before the section. The object count and the top undo caption together show
// whether the undo took everything back.
struct TMapMark {
    size_t Objects;
    std::string Undo;
};

// Kept apart from RunVolumeSection so that the dialog, a local here, is destroyed before the
// caller's steps undo the TINs it refers to. The pyramid goes to the active map and the flat TIN
// to the other one, because the dialog must also be able to compare across maps.
void RunVolumeDialogSteps(TMainForm& form, TMapDoc& a, TMapDoc& b, const TAreaCheck& check) {
    const int32_t anyA = AnyGeometryLayer(a), anyB = AnyGeometryLayer(b);
    check(anyA >= 0, "nincs \"any\" réteg");
    TTinEnt* pyramid = AddSampleTin(form, anyA, "önteszt gúla",
                                    PyramidTriangles(AddPyramidPoints(a, {712000, 352000}, 120, 128)));
    const std::string pyramidName = pyramid->Name;
    check(anyB >= 0, "nincs \"any\" réteg");
    TIdArray w;
    for (TPt p : {TPt{712000, 352000}, TPt{712020, 352000}, TPt{712020, 352020}, TPt{712000, 352020}})
        w.push_back(AddHeightPoint(b, p, 122)->Id);
    const std::string flatName =
        AddSampleTinTo(form, b, anyB, "önteszt sík", {w[0], w[1], w[2], w[0], w[2], w[3]})->Name;
    // Declared before the dialog and so run after it. Whatever the closing dialog leaves in the
    // remembered method, the next user starts from 0.
    TPutBack method([] { TinVolumeLastMethod = 0; });
    TTinVolumeForm dialog(nullptr);
    check(HasTinObject(&a) && HasTinObject(&b), "TIN a megnyitott térképeken");

    // A TIN selected together with its own contour drawing must count as one TIN: the dialog has
    // to offer it as the top surface and compute against a level.
    TContourEnt* contours = AddSampleContours(a, *pyramid);
    a.ClearSelection();
    pyramid->SetSelected(true);
    contours->SetSelected(true);
    TinVolumeLastMethod = 0;
    dialog.Prepare(&a);
    pyramid->SetSelected(false);
    contours->SetSelected(false);
    // Volume of a pyramid: 20 * 20 = 400 m² of base times a height of 8, over 3, about 1066.67 m³.
    const double pyramidVolume = 400.0 * 8 / 3;
    check(dialog.cbTop->currentIndex() == TinItemIndex(dialog.cbTop, pyramidName) &&
              dialog.rbLevel->isChecked() && dialog.lblWarn->text().isEmpty() &&
              Near(dialog.Result.FillVolume, pyramidVolume, 1e-6),
          "TIN a szintvonalrajzával kijelölve");

    pyramid->SetSelected(true);
    TinVolumeLastMethod = 0;
    dialog.Prepare(&a);
    pyramid->SetSelected(false);
    check(dialog.TinCount() >= 2 && dialog.cbTop->currentIndex() == TinItemIndex(dialog.cbTop, pyramidName) &&
              dialog.rbLevel->isChecked() && dialog.rbTin->isEnabled() && !dialog.cbBase->isEnabled() &&
              dialog.edLevel->text().toStdString() == FormatDecimal(120) &&
              dialog.cbMethod->currentIndex() == 0 && !dialog.edCell->isEnabled(),
          "alapértékek");
    check(dialog.CurrentTable() && dialog.CurrentTable()->Title == "Térfogatszámítás" &&
              dialog.gridVol->columnCount() == 3 && dialog.lblWarn->text().isEmpty(),
          "táblázat");
    // A reference to the dialog's member, so each check below sees the values of the latest
    // calculation without fetching them again. The grid pointer is used the same way.
    const TTinVolResult& r = dialog.Result;
    check(Near(r.FillVolume, pyramidVolume, 1e-6) && r.CutVolume == 0 && Near(r.TotalArea, 400, 1e-6) &&
              std::abs(r.MaxDiff - 8) <= 1e-9,
          "térfogat a szinthez");
    const TReportGrid* grid = dialog.gridVol;
    check(VolumeRow(grid, "Töltés (m³)", 2) == FormatVolumeValue(pyramidVolume) &&
              VolumeRow(grid, "Szint magassága (m)", 2).empty() &&
              VolumeRow(grid, "Szint magassága (m)", 1) == FormatDecimal(120) &&
              VolumeRow(grid, "Háromszögek", 2) == "4" && VolumeRow(grid, "Térkép", 2) == a.Name,
          "a táblázat sorai");

    const int flat = TinItemIndex(dialog.cbBase, flatName);
    check(flat >= 0 &&
              dialog.cbBase->itemText(flat).toStdString() == fmt::format("{} ({})", flatName, b.Name),
          "TIN a másik térképről");
    dialog.cbBase->setCurrentIndex(flat);
    // Switching to a TIN base also recalculates, since r is checked right afterwards without a
    // call to Compute.
    dialog.rbTin->setChecked(true);
    check(dialog.cbBase->isEnabled() && !dialog.edLevel->isEnabled() && dialog.btnSwap->isEnabled(),
          "TIN alap: vezérlők");
    // Over the flat 122 the pyramid rises 6 at the apex and lies 2 below at the rim. It crosses
    // 122 at a quarter of its height, leaving a square of side 15: area 225, fill 225 * 6 / 3 =
    // 450. The balance is 1066.67 - 400 * 2 = 266.67, so the cut is 450 - 266.67 = 183.33.
    check(
        Near(r.FillVolume, 450, 1e-6) && Near(r.CutVolume, 183.33333333333326, 1e-6) &&
            Near(r.TotalArea, 400, 1e-6) && Near(r.FillArea, 225, 1e-6) && std::abs(r.MinDiff + 2) <= 1e-9 &&
            dialog.lblWarn->text().isEmpty(),
        fmt::format("két TIN geometriából: töltés {}, bevágás {}, terület {}, töltésterület {}, legkisebb {}",
                    r.FillVolume, r.CutVolume, r.TotalArea, r.FillArea, r.MinDiff));
    check(VolumeRow(grid, "Térkép", 1) == b.Name && VolumeRow(grid, "Felület (TIN)", 1) == flatName &&
              VolumeRow(grid, "Közös terület (m²)", 1) != "<nincs>",
          "két TIN táblázata");
    form.FSelfTestLog.push_back(fmt::format("     térfogatszámítás: töltés {}, bevágás {}, egyenleg {} m³",
                                            FormatVolumeValue(r.FillVolume), FormatVolumeValue(r.CutVolume),
                                            FormatVolumeValue(r.Balance)));
    check(dialog.View && dialog.View->Ready && !dialog.View->BaseIsLevel &&
              dialog.pbPicture->parentWidget() == dialog.pnlPicture && dialog.cbShowColors->isChecked(),
          "rajz a táblázat mellett");
    CheckVolumePicture(form, dialog, "geom", check);

    const QHeaderView* header = grid->horizontalHeader();
    bool sizable = grid->rowCount() > 1 && dialog.CurrentTable()->Rows.front().Kind == rkHeading;
    for (int c = 0; c < grid->columnCount(); ++c)
        sizable = sizable && header->sectionResizeMode(c) == QHeaderView::Interactive;
    check(sizable, "méretezhető oszlopok");
    // Imitates the user dragging a column: an unusual width is set and the header handler is
    // called directly. The widths read back afterwards must survive the table being rebuilt by the
    // change of method.
    dialog.gridVol->setColumnWidth(0, grid->columnWidth(0) + 37);
    dialog.GridHeaderSized(0, grid->columnWidth(0));
    const int w0 = grid->columnWidth(0), w2 = grid->columnWidth(2);
    // The cell size is entered before the method is switched, so the grid calculation starts with
    // it: 20 / 0.5 = 40 cells a side, 1600 in all. The result is an approximation, hence
    // tolerances of 2 and 5 m³ instead of 1e-6.
    dialog.edCell->setText("0.5");
    dialog.cbMethod->setCurrentIndex(1);
    check(grid->columnWidth(0) == w0 && grid->columnWidth(2) == w2,
          "a módszer váltása nem változtat az oszlopszélességeken");
    check(dialog.edCell->isEnabled() && r.Method == 1 && r.CellsUsed == 1600 &&
              Near(r.TotalArea, 400, 1e-6) && Near(r.Balance, 266.66666666666674, 2) &&
              Near(r.FillVolume, 450, 5) && VolumeRow(grid, "Cellaméret (m)", 1) != "<nincs>",
          fmt::format("rácshálóval: {} cella, terület {}, egyenleg {}, töltés {}", r.CellsUsed, r.TotalArea,
                      r.Balance, r.FillVolume));
    CheckVolumePicture(form, dialog, "racs", check);

    // With the surfaces exchanged, fill and cut change places: the former fill of about 450
    // becomes cut and the balance turns negative.
    dialog.btnSwap->click();
    check(dialog.cbTop->currentIndex() == flat &&
              dialog.cbBase->currentIndex() == TinItemIndex(dialog.cbBase, pyramidName) &&
              Near(r.CutVolume, 450, 5) && r.Balance < 0,
          "csere");
    // A cell size of zero must be refused and must also drop the earlier table and picture, so
    // that no old result stays beside the warning.
    dialog.edCell->setText("0");
    check(!dialog.Compute() && !dialog.CurrentTable() && !dialog.View && !dialog.lblWarn->text().isEmpty() &&
              dialog.BuildPicture(300, 300).isNull(),
          "hibás cellaméret");
    // A valid size has to bring the dialog back to work: 20 by 20 cells of 1 m are 400.
    dialog.edCell->setText("1");
    check(dialog.Compute() && r.CellsUsed == 400, "újraszámítás");
}

// Needs two open maps, since a TIN of one is measured against a TIN of the other. Both are marked
// before anything is added and compared again once both undo steps have ended.
void RunVolumeSection(TMainForm& form) {
    const TAreaCheck check("térfogatszámítás");
    const QAction* action = form.Action("acTinVolume");
    check(MenuPlaced(form, "mnuTinVolume", "mnuSurface", "acTinVolume", "Felület") && action &&
              MenuItemIndex(form, "mnuTinVolume") ==
                  static_cast<int32_t>(form.mnuSurface->actions().size()) - 1,
          "menüpont");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    TMapDoc& a = *form.FActiveMap;
    TMapDoc* other = OtherOpenMap(form);
    check(other != nullptr, "két térkép kell");
    TMapDoc& b = *other;
    const TMapMark startA{a.Objects.size(), a.UndoCaption()}, startB{b.Objects.size(), b.UndoCaption()};
    {
        TMarkedUndoStep step(form, "térfogatszámítás");
        step.Restore([&form] {
            TinVolumeLastMethod = 0;
            form.DocChangedByTools();
        });
        // Shares the marker text of the first step but puts it on the other map's undo stack.
        // Being declared later, it ends first, so map b is restored before map a.
        TOtherMapStep stepB(form, b, step.Marker());
        RunVolumeDialogSteps(form, a, b, check);
    }
    check(a.Objects.size() == startA.Objects && a.UndoCaption() == startA.Undo &&
              b.Objects.size() == startB.Objects && b.UndoCaption() == startB.Undo,
          "visszavonás");
}

// ---- section 150

std::string ReadWholeFile(const std::string& path) {
    // Binary mode keeps the line ends as written. A file that cannot be opened gives an empty
    // string, so the content checks fail by themselves.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Accepts both kinds of line end by dropping a trailing carriage return. A newline at the end of
// the text adds no empty line: "a\r\nb\r\n" gives two lines, which the exact line counts of the
// checks depend on.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The overload with an error code reports a bad path as false instead of throwing, and a folder is
// not taken for a file.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

// Shared state of the TIN exchange steps. Any, TinId and Folder are filled in by the section, and
// must be set before the first Export, which selects the TIN by its id and builds the path from
// the folder.
struct TTinFormats {
    TMainForm& Form;
    TMapDoc& Doc;
    TAreaCheck Check{"TIN 2DM"};
    int32_t Any = -1;
    int32_t TinId = 0;
    std::string Folder{};

    std::string Status() const { return Form.StatusPanelText(3); }
    std::string PathOf(const std::string& name) const {
        return (std::filesystem::path(Folder) / name).string();
    }
    // The test TIN exported to the file through tool 80; returns the file's path.
    std::string Export(const std::string& name) {
        // The old file is removed first, so a leftover from an earlier run cannot pass for a fresh
        // export. The TIN has to be selected before tool 80, as choosing the tool starts the
        // export at once. The callback runs while the file still exists.
        const std::string path = PathOf(name);
        Form.TinFileTestName = path;
        RemoveFileQuietly(path);
        SelectOnlyObject(Form, Doc.FindById(TinId));
        Form.SelectTool(80);
        if (FileExists(path) && TinExportWritten) TinExportWritten(path);
        return path;
    }
    // Checks of a format whose file goes after them, whether or not they pass.
    void CheckAndRemove(const std::string& name, const std::string& missing,
                        const std::function<void(const std::string&)>& checks) {
        const std::string path = Export(name);
        // Set up before the checks, so the file goes even when one of them fails. Going back to
        // tool 0 lets the next export choose tool 80 afresh. The path is captured by value.
        TPutBack remove([this, path] {
            RemoveFileQuietly(path);
            Form.SelectTool(0);
        });
        Check(FileExists(path), missing + ": " + Status());
        checks(ReadWholeFile(path));
    }
    const TTinEnt* Imported(const std::string& name) const { return Doc.FindTinByName(name, nullptr); }
};

void CheckTinExchangeMenus(TMainForm& form, const TAreaCheck& check) {
    // Later parts of these conditions use pointers and indexes that the earlier parts have found
    // valid, so the order of the terms matters.
    check(MenuPlaced(form, "mnuTinImport", "mnuSurface", "acTinImport", "Felület") &&
              MenuPlaced(form, "mnuToolTinExport", "mnuSurface", "acToolTinExport", "Felület") &&
              MenuItemIndex(form, "mnuToolTinExport") == MenuItemIndex(form, "mnuTinImport") + 1,
          "menüpontok");
    const QAction* exportAction = form.Action("acToolTinExport");
    const QAction* importAction = form.Action("acTinImport");
    const QAction* exportButton = FindMenuItem(form, "tbTinExport");
    check(exportAction && importAction && exportButton && ToolActionName(form, 80) == "acToolTinExport" &&
              exportAction->property("tag").toInt() == 80 &&
              exportAction->property("groupIndex").toInt() == 1 && EditToolName(80) == "TIN exportálása" &&
              ItemActionName(form, "tbTinExport") == "acToolTinExport" && exportButton->isCheckable() &&
              exportAction->actionGroup() && ItemActionName(form, "tbTinImport") == "acTinImport" &&
              importAction->property("imageIndex").toInt() == 79 &&
              exportAction->property("imageIndex").toInt() == 80,
          "eszköz, eszköztárgombok");
}

void CheckExportFormats(const TAreaCheck& check) {
    // A known extension in the name wins, whatever its case: "a.IFC" with filter 1 gives ".ifc".
    // Otherwise the filter index decides: 1 to 5 stand for .2dm, .xml, .ifc, .dae and .txt, so
    // "a.b" with filter 3 becomes ".ifc".
    static const struct {
        const char* Name;
        int32_t Filter;
        const char* Ext;
    } table[] = {{"a.IFC", 1, ".ifc"}, {"a.b", 3, ".ifc"},   {"a", 4, ".dae"},
                 {"a", 5, ".txt"},     {"a", 1, ".2dm"},     {"a.dae", 1, ".dae"},
                 {"a", 2, ".xml"},     {"a.XML", 1, ".xml"}, {"a.txt", 2, ".txt"}};
    for (const auto& row : table)
        check(TinExportExtension(row.Name, row.Filter) == row.Ext,
              fmt::format("célformátum: {} {}", row.Name, row.Filter));
}

// The counts follow from the test TIN: one of its four triangles is off, so 3 are exported, while
// the point list still holds all 5 points.
void CheckFormatExports(TTinFormats& t) {
    t.CheckAndRemove("zqt_onteszt_tin.ifc", "IFC export", [&t](const std::string& text) {
        t.Check(text.rfind("ISO-10303-21;", 0) == 0 && Contains(text, "IFCSITE(") &&
                    Contains(text, "IFC2X3") && Contains(t.Status(), "(IFC)") &&
                    Contains(t.Status(), "3 háromszög"),
                "IFC tartalom: " + t.Status());
    });
    t.CheckAndRemove("zqt_onteszt_tin.dae", "COLLADA export", [&t](const std::string& text) {
        t.Check(Contains(text, "<COLLADA ") && Contains(text, "<triangles count=\"3\"") &&
                    Contains(t.Status(), "(COLLADA)"),
                "COLLADA tartalom: " + t.Status());
    });
    t.CheckAndRemove("zqt_onteszt_tin.txt", "pontlista export", [&t](const std::string& text) {
        const std::vector<std::string> lines = TextLines(text);
        t.Check(lines.size() == 5 && Contains(lines[0], ";702000.0000;347000.0000;120.0000;") &&
                    Contains(t.Status(), "5 eredeti és 0 sűrített pont"),
                "pontlista: " + t.Status());
    });
    // Exported without CheckAndRemove, because CheckImports reads this file next and deletes it
    // afterwards. TinFileTestName keeps pointing to it in between.
    const std::string xml = t.Export("zqt_onteszt_tinx.xml");
    t.Check(FileExists(xml), "LandXML export: " + t.Status());
    const std::string text = ReadWholeFile(xml);
    // LandXML writes the northing first, so the corner at X 702000, Y 347000 appears as "347000
    // 702000 120".
    t.Check(Contains(text, "<LandXML ") && Contains(text, "<P id=\"1\">347000 702000 120</P>") &&
                Contains(t.Status(), "(LandXML): 3 háromszög"),
            "LandXML tartalom: " + t.Status());
    t.Form.SelectTool(0);
}

bool OnlySelected(const TMapDoc& doc, const TMapObject* obj) {
    return obj && obj->Selected && doc.SelectedCount() == 1;
}

// Must follow CheckFormatExports, which leaves the LandXML file and its path behind. n0 is the
// object count before the section; five points and one TIN make n0 + 6, and each successful import
// adds exactly one object.
void CheckImports(TTinFormats& t, size_t n0, const std::string& mesh) {
    TMainForm& form = t.Form;
    TMapDoc& doc = t.Doc;
    form.TinImportTestResult = 1;
    ExecuteAction(form, "acTinImport");
    const TTinEnt* fromXml = t.Imported("zqt_onteszt_tinx");
    t.Check(fromXml && doc.Objects.size() == n0 + 7 && fromXml->TriangleCount() == 3 && fromXml->SrcId == 0 &&
                fromXml->Selected,
            "LandXML import: " + t.Status());
    // Three of the four equal sides remain, so the volume above 120 is 1066.67 * 3 / 4 = 800.
    // Getting this from the imported TIN shows that heights and triangles survived the round trip.
    t.Check(std::abs(TinLevelVolume(doc, *fromXml, 120).Diff - 800) < 1e-6, "LandXML térfogat");
    UndoOneStep(form, doc);
    t.Check(doc.Objects.size() == n0 + 6 && !t.Imported("zqt_onteszt_tinx"), "LandXML import visszavonása");
    RemoveFileQuietly(form.TinFileTestName);

    form.TinFileTestName = mesh;
    // Result 2 stands for a cancelled dialog and 1 for an accepted one. After cancelling, the
    // object count must not move.
    form.TinImportTestResult = 2;
    ExecuteAction(form, "acTinImport");
    t.Check(doc.Objects.size() == n0 + 6, "mégse");

    form.TinImportTestResult = 1;
    ExecuteAction(form, "acTinImport");
    const TTinEnt* fromMesh = t.Imported("zqt_onteszt_tin");
    t.Check(fromMesh && doc.Objects.size() == n0 + 7, "import: " + t.Status());
    t.Check(fromMesh->TriangleCount() == 3 && fromMesh->SrcId == 0 && fromMesh->Layer == t.Any &&
                OnlySelected(doc, fromMesh),
            "az importált TIN");
    t.Check(doc.UndoCaption() == "TIN importálása", "visszavonási lépés");
    t.Check(std::abs(TinLevelVolume(doc, *fromMesh, 120).Diff - 800) < 1e-6, "térfogat");
    form.BuildPropertyPanel();
    const std::string info = form.lblAttrInfo->text().toStdString();
    t.Check(Contains(info, "nem számítható újra"), "adatpanel: " + info);
    UndoOneStep(form, doc);
    t.Check(doc.Objects.size() == n0 + 6 && !t.Imported("zqt_onteszt_tin"), "import visszavonása");

    {
        // Overwrites the exported mesh with text that is no mesh. The inner block closes the
        // stream, so the content is on disk before the import opens it.
        std::ofstream bad(mesh, std::ios::binary | std::ios::trunc);
        bad << "ez nem hálófájl\n";
    }
    ExecuteAction(form, "acTinImport");
    // A refused file must leave neither an object nor an undo step: the top caption is still the
    // section's own marker.
    t.Check(doc.Objects.size() == n0 + 6 && doc.UndoCaption() == "önteszt: TIN 2DM" &&
                Contains(t.Status(), "MESH2D"),
            "hibás fájl: " + t.Status());
}

void RunTinFormatsSection(TMainForm& form) {
    const TAreaCheck check("TIN 2DM");
    CheckTinExchangeMenus(form, check);
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    TTinFormats t{form, doc};
    t.Any = AnyGeometryLayer(doc);
    check(t.Any >= 0, "nincs \"any\" réteg");
    t.Folder = SelfTestTempFolder();
    const size_t n0 = doc.Objects.size();
    const std::string u0 = doc.UndoCaption();
    {
        TMarkedUndoStep step(form, "TIN 2DM");
        // Saved before the steps change it and captured by value, so the cleanup can put the
        // original back after a failure too.
        const int32_t importResult = form.TinImportTestResult;
        step.Restore([&form, importResult] {
            RemoveFileQuietly(form.TinFileTestName);
            form.TinFileTestName.clear();
            form.TinImportTestResult = importResult;
            form.SelectTool(0);
            if (form.FActiveMap) form.FActiveMap->ClearSelection();
            form.SelectionChanged(nullptr);
        });
        const std::string mesh = t.PathOf("zqt_onteszt_tin.2dm");
        RemoveFileQuietly(mesh);
        TTinEnt* tin = AddSampleTin(form, t.Any, "önteszt 2dm",
                                    PyramidTriangles(AddPyramidPoints(doc, {702000, 347000}, 120, 128)));
        // Switching off the last side makes every export hold 3 triangles and gives the later
        // volume of 800.
        tin->Off[3] = true;
        t.TinId = tin->Id;
        const std::string name = tin->Name;
        t.Export("zqt_onteszt_tin.2dm");
        check(FileExists(mesh), "export: " + t.Status());
        const std::string text = ReadWholeFile(mesh);
        const std::vector<std::string> lines = TextLines(text);
        // One header line, one name, five nodes and three triangles make 10 lines, so the last
        // index is 9 and begins with "E3T 3 ".
        check(lines.size() == 10 && lines[0] == "MESH2D" && lines[1] == "MESHNAME \"" + name + "\"" &&
                  lines[2].rfind("ND 1 ", 0) == 0 && lines[9].rfind("E3T 3 ", 0) == 0,
              "a fájl tartalma: " + text);
        // The marker still being on top proves that exporting added no undo step.
        check(doc.UndoCaption() == step.Marker(), "az export nem módosít");
        form.SelectTool(0);
        CheckExportFormats(check);
        CheckFormatExports(t);
        CheckImports(t, n0, mesh);
    }
    form.DocChangedByTools();
    check(doc.Objects.size() == n0 && doc.UndoCaption() == u0, "visszavonás");
}

} // namespace

// Empty by default; Export tests it before calling, so nobody has to set it.
std::function<void(const std::string&)> TinExportWritten;

void InstallTerrainViewSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 118, Run3DViewSection);
    SetSectionBody(rows, 145, RunVolumeSection);
    SetSectionBody(rows, 150, RunTinFormatsSection);
}
