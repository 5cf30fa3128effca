/*
 * Tests user coordinate systems and ortho mode by simulated clicks in the main form, by calling
 * the systems window's handlers and by saving and reloading a map. The steps in Run build on each
 * other and can't be reordered freely. Segment clicks with the tool that TwoPoints selected, and
 * moving and rotating use the line whose id OrthoDrawing stored, under the system that OrthoOn
 * activated. Storage looks for the named system that Window added. Record registers the clean-up
 * before the first change.
 */
#include "app/selftest/uSelfTestUcsOrtho.h"

#include "app/fMain.h"
#include "app/fUcs.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uUcs.h"
#include "platform/uAppSettings.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <system_error>

namespace {
constexpr int32_t LineLayer = 13;
constexpr int32_t PointLayer = 6;
constexpr int32_t KeyEnter = 13;
const char* const NamedUcs = "Önteszt FKR";

bool Near(double a, double b, double tol) {
    // A NaN on either side compares false; OrthoRotate counts on this when the line is lost.
    return std::fabs(a - b) <= tol;
}

bool NearPt(TPt a, TPt b, double tol) {
    return Near(a.X, b.X, tol) && Near(a.Y, b.Y, tol);
}

// The direction angle of a vector, atan2 of north over east, in degrees.
double DirectionDeg(TPt from, TPt to) {
    // The result runs from -180 to 180, so a difference of two angles has to be normalised: from
    // 170 to -170 is -340, which means 20.
    return std::atan2(to.Y - from.Y, to.X - from.X) * 180 / std::numbers::pi;
}

// The save file of the storage steps, removed however they end.
class TSaveFile {
public:
    TSaveFile() : FPath((std::filesystem::temp_directory_path() / "velm_selftest_ucs.velm").string()) {}
    ~TSaveFile() {
        // The error_code overload keeps a failed removal from throwing out of the destructor; a
        // file that was never written is no error.
        std::error_code ec;
        std::filesystem::remove(FPath, ec);
    }
    TSaveFile(const TSaveFile&) = delete;
    TSaveFile& operator=(const TSaveFile&) = delete;
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

class TUcsOrthoArea : TOffsetInput {
public:
    explicit TUcsOrthoArea(TMainForm& form)
        : TOffsetInput(form, crTools, false), FForm(form), FStatus("", &form) {}
    void Run();

private:
    TMapDoc& Doc() const { return *FForm.FActiveMap; }
    TUcsSet& Ucs() const { return *Doc().Ucs; }
    const TUcs& Active() const { return *Ucs().Active; }
    // Along an axis of the active system and longer than half a metre.
    bool AxisParallel(TPt d) const {
        // A vector along one axis has no component along the other, so the smaller dot product is
        // near zero. The length test is needed because a zero vector would pass this one.
        const double along =
            std::min(std::fabs(Dot(d, Active().PlusYDir())), std::fabs(Dot(d, Active().PlusXDir())));
        return along < 1e-6 && std::hypot(d.X, d.Y) > 0.5;
    }
    TPolyEnt* Line() const { return dynamic_cast<TPolyEnt*>(Doc().FindById(FLine)); }
    TPtArray LineCoords() const;
    bool OrthoFlags(bool on) const;

    void Menus();
    void Record(TMarkedUndoStep& step);
    void WorldSystem();
    void TwoPoints();
    void LocalCoordinates();
    void Segment();
    void OrthoOn();
    void OrthoDrawing();
    void OrthoMove();
    void OrthoRotate();
    void OrthoOff();
    void Window();
    void Storage();
    void Picture();

    TMainForm& FForm;
    TAreaCheck FStatus;
    int32_t FLine = 0;
};

TPtArray TUcsOrthoArea::LineCoords() const {
    const TPolyEnt* line = Line();
    return line ? Doc().RingCoords(line, 0) : TPtArray();
}

bool TUcsOrthoArea::OrthoFlags(bool on) const {
    const QAction* a = FForm.Action("acOrthoMode");
    // The setting, the menu action and the drawing tools hold the mode separately and must agree;
    // a missing action counts as disagreement.
    return AppSettings.Snap.ortho == on && a && a->isChecked() == on && FForm.FTools->OrthoOn == on;
}

void TUcsOrthoArea::Run() {
    Menus();
    TMarkedUndoStep step(FForm, "FKR, ORTHO");
    Record(step);
    Origin = step.Origin();
    SetSelfTestView(FForm, At(20, 40), 500);
    WorldSystem();
    TwoPoints();
    LocalCoordinates();
    Segment();
    OrthoOn();
    OrthoDrawing();
    OrthoMove();
    OrthoRotate();
    OrthoOff();
    Window();
    Storage();
    Picture();
}

void TUcsOrthoArea::Menus() {
    const QAction* ortho = FForm.Action("acOrthoMode");
    const QAction* fields = FForm.Action("acAutoFields");
    Check(ortho && ortho->shortcut() == QKeySequence(Qt::Key_F8) && fields &&
              fields->shortcut() == QKeySequence(Qt::Key_F5) && ToolActionName(FForm, 58) == "acToolUcs" &&
              MenuParentName(FForm, "mnuUcs") == "mnuView" && MenuOfItem(FForm, "mnuToolUcs") == "mnuUcs" &&
              ItemActionName(FForm, "mnuUcsWorld") == "acUcsWorld" &&
              ItemActionName(FForm, "mnuUcsManager") == "acUcsManager" &&
              MenuOfItem(FForm, "mnuOrthoMode") == "mnuSnap" &&
              ItemActionName(FForm, "tbOrthoMode") == "acOrthoMode",
          "FKR, ORTHO: menü / action / gyorsbillentyű");
}

// The snap mask, the ortho flag and the map's systems come back with the marked step's clean-up.
void TUcsOrthoArea::Record(TMarkedUndoStep& step) {
    KeepUserSystems(step);
    TMainForm& form = FForm;
    const int32_t mask = form.FTools->SnapMask;
    const bool ortho = AppSettings.Snap.ortho;
    // The callback runs after Record has returned, so the old values are captured by value. The
    // captured reference leads to the main form itself, not to a local object.
    step.Restore([&form, mask, ortho] {
        form.FTools->SnapMask = mask;
        // Compared before the setting is overwritten, so the settings are saved only if the mode
        // differs at clean-up.
        const bool changed = AppSettings.Snap.ortho != ortho;
        AppSettings.Snap.ortho = ortho;
        form.ApplyOrthoMode(ortho);
        if (changed) SaveSettings();
        form.InvalidateMap();
    });
    AppSettings.Snap.ortho = false;
    form.ApplyOrthoMode(false);
    form.SelectTool(0);
}

void TUcsOrthoArea::WorldSystem() {
    Ucs().SetWorld();
    const TUcs& u = Active();
    // Local pairs put the +Y component first. In the world system +Y points east, (1, 0), and +X
    // north, (0, 1), so (3, 4) stays (3, 4).
    Check(NearPt(u.WorldToLocal({3, 4}), {3, 4}, 1e-6) && NearPt(u.PlusXDir(), {0, 1}, 1e-12) &&
              NearPt(u.PlusYDir(), {1, 0}, 1e-12) && Ucs().ActiveName() == "VILAG",
          "FKR: VILAG");
}

void TUcsOrthoArea::TwoPoints() {
    FForm.SelectTool(58);
    Click(0, 0);
    Click(10, 17.3205081);
    const TUcs& u = Active();
    // The second click lies 10 east and 17.32 north of the first, so +Y has the bearing atan(10 /
    // 17.32) = 30, clockwise from north. +X is 90 less, -60, which reads as 300.
    FStatus(!Ucs().IsWorld && PtDist(u.Origin, At(0, 0)) <= 0.2 && Near(u.PlusYBearing(), 30, 1) &&
                Near(u.Bearing, 300, 1) && Ucs().ActiveName() == "AKTIV",
            fmt::format("FKR két ponttal: +X {:g}°", u.Bearing));
}

void TUcsOrthoArea::LocalCoordinates() {
    const TUcs& u = Ucs().Activate(At(0, 0), 30, "");
    const TPt x = u.PlusYDir(), y = u.PlusXDir();
    // With +X at bearing 30, +Y is about (0.866, -0.5) and +X about (0.5, 0.866). Going 2 along +Y
    // and 5 along +X ends at (4.23, 3.33) from the origin, which must read (2, 5) locally.
    const TPt p{Origin.X + 2 * x.X + 5 * y.X, Origin.Y + 2 * x.Y + 5 * y.Y};
    Check(NearPt(u.WorldToLocal(p), {2, 5}, 1e-9) && NearPt(u.LocalToWorld({2, 5}), p, 1e-9) && x.X > 0,
          "FKR: helyi koordináták");
}

void TUcsOrthoArea::Segment() {
    AddSampleLineAt(Doc(), okPolyline, LineLayer, {At(40, 0), At(40, 30)}, PointLayer);
    FForm.DocChanged(&FForm);
    FForm.RefreshView(false);
    // The click at 24 is nearer to the end at 30, so that vertex becomes the exact origin. +Y runs
    // down the line to the other end, bearing 180, and +X is at 90.
    Click(40, 24);
    const TUcs& u = Active();
    FStatus(!Ucs().IsWorld && NearPt(u.Origin, At(40, 30), 1e-6) && Near(u.PlusYBearing(), 180, 1e-6) &&
                Near(u.Bearing, 90, 1e-6),
            "FKR szakasszal");
}

void TUcsOrthoArea::OrthoOn() {
    // The system is oblique on purpose: a line that followed the map's own axes would fail the
    // parallel checks.
    Ucs().Activate(At(0, 60), 30, "");
    FForm.ActOrthoModeExecute(FForm.Action("acOrthoMode"));
    Check(OrthoFlags(true), "ORTHO: kapcsoló");
    FStatus(FForm.StatusPanelText(4) == "ORTHO", "ORTHO: nincs jelzés az állapotsoron");
    int width = 0;
    for (int i = 0; i <= 4; ++i) width += FForm.StatusPanelWidth(i);
    FStatus(width <= FForm.sbStatus->width(), "ORTHO: a jelzés kilóg az állapotsorból");
}

void TUcsOrthoArea::OrthoDrawing() {
    Doc().ActiveLayer = LineLayer;
    FForm.SelectTool(4);
    Click(0, 60);
    // Seen from the first point this is (12, 10), about 14.7 along +X and 5.4 along +Y. It fits
    // neither axis, so the raw clicks can't pass the check and the tool has to shift the point.
    Click(12, 70);
    Click(5, 82);
    Click(-6, 75);
    Key(KeyEnter);
    const auto* line = dynamic_cast<const TPolyEnt*>(NewestObject(Doc()));
    FLine = line && line->GetKind() == okPolyline ? line->Id : 0;
    const TPtArray v = LineCoords();
    bool parallel = v.size() == 4;
    for (size_t i = 1; parallel && i < v.size(); ++i) parallel = AxisParallel(v[i] - v[i - 1]);
    FStatus(FLine != 0 && parallel, "ORTHO: vonallánc");
    // The first point is free, while the later ones may shift by metres to reach an axis, hence 15
    // against 0.5.
    FStatus(PtDist(v[0], At(0, 60)) <= 0.5 && PtDist(v[1], At(12, 70)) <= 15 &&
                PtDist(v[2], At(5, 82)) <= 15 && PtDist(v[3], At(-6, 75)) <= 15,
            "ORTHO: a töréspontok helye");
}

void TUcsOrthoArea::OrthoMove() {
    FForm.SelectTool(0);
    SelectSample(FForm, {Line()});
    const TPtArray before = LineCoords();
    FForm.SelectTool(8);
    Click(0, 60);
    Click(9, 64);
    FForm.SelectTool(0);
    const TPtArray after = LineCoords();
    // The clicked offset (9, 4) fits neither axis. Comparing two vertices shows that they moved by
    // the same amount; the size test comes first because it guards the indexing.
    const bool moved = after.size() == 4 && AxisParallel(after[0] - before[0]) &&
                       NearPt(after[2] - before[2], after[0] - before[0], 1e-6);
    FStatus(moved, "ORTHO: mozgatás");
}

void TUcsOrthoArea::OrthoRotate() {
    SelectSample(FForm, {Line()});
    const TPtArray before = LineCoords();
    const double angle = DirectionDeg(before[0], before[1]);
    FForm.SelectTool(9);
    SimulatedClick(FForm, before[0]);
    SimulatedClick(FForm, {before[0].X + 3, before[0].Y + 10});
    FForm.SelectTool(0);
    const TPtArray after = LineCoords();
    // The click at (3, 10) lies at about 73 degrees, yet the turn has to be a multiple of 90. A
    // turn of -90 reads as 270, an unturned line gives 0 and fails, and a lost line gives NAN,
    // which matches none of the three.
    const double change = after.size() == 4 ? NormalizeDeg360(DirectionDeg(after[0], after[1]) - angle) : NAN;
    const bool quarter = Near(change, 90, 1e-6) || Near(change, 180, 1e-6) || Near(change, 270, 1e-6);
    FStatus(quarter, fmt::format("ORTHO: forgatás {:g}°", change));
}

void TUcsOrthoArea::OrthoOff() {
    FForm.ActOrthoModeExecute(FForm.Action("acOrthoMode"));
    Check(OrthoFlags(false), "ORTHO: kikapcsolás");
    FStatus(FForm.StatusPanelText(4).empty(), "ORTHO: a jelzés kikapcsolás után is látszik");
}

void TUcsOrthoArea::Window() {
    auto named = std::make_unique<TUcs>();
    named->Name = NamedUcs;
    named->Origin = {1, 2};
    named->Bearing = 45;
    Ucs().Items.push_back(std::move(named));

    TUcsForm dialog(&FForm);
    dialog.Work.Assign(Ucs());
    dialog.RefreshView();
    // The grid's header is Qt's own, so its rows are the stored systems alone.
    const int rows = dialog.Grid->rowCount();
    const auto cell = [&dialog, rows](int column) {
        const QTableWidgetItem* item = rows > 0 ? dialog.Grid->item(rows - 1, column) : nullptr;
        return item ? item->text().toStdString() : std::string();
    };
    // The new system was pushed last, so it is in the last row. Its bearing 45 belongs to +X; the
    // column shows that of +Y, 45 + 90 = 135.
    Check(rows == static_cast<int>(Ucs().Items.size()) && cell(0) == NamedUcs && cell(3) == "135" &&
              dialog.btnSave->isEnabled(),
          "FKR-ek ablaka: lista");

    // SelectRow counts from 1 here: rows means the last row, which cell reads as rows - 1.
    dialog.SelectRow(rows);
    dialog.btnActivateClick();
    Check(!dialog.Work.IsWorld && dialog.Work.ActiveName() == NamedUcs &&
              NearPt(dialog.Work.Active->Origin, {1, 2}, 1e-9) &&
              dialog.lbActive->text().toStdString().find(NamedUcs) != std::string::npos,
          "FKR-ek ablaka: aktiválás");

    dialog.btnWorldClick();
    Check(dialog.Work.IsWorld && !dialog.btnSave->isEnabled(), "FKR-ek ablaka: VILAG");
}

void TUcsOrthoArea::Storage() {
    TMapDoc& doc = Doc();
    Ucs().Activate({5, 6}, 123.25, "");
    const TSaveFile file;
    const std::string previousName = doc.FileName;
    try {
        doc.SaveMapXml(file.Path());
    } catch (...) {
        // Saving can leave the temporary path in the document, so the old name is put back on the
        // failure path as well, before the exception travels on.
        doc.FileName = previousName;
        throw;
    }
    doc.FileName = previousName;
    FForm.UpdateCaption();

    TMapDoc loaded;
    loaded.LoadMapXml(file.Path());
    const TUcsSet& got = *loaded.Ucs;
    const int32_t named = got.IndexOfName(NamedUcs);
    Check(!got.IsWorld && NearPt(got.Active->Origin, {5, 6}, 0.001) &&
              Near(got.Active->Bearing, 123.25, 1e-6) && got.Items.size() == Ucs().Items.size() &&
              named >= 0 && got.Items[static_cast<size_t>(named)]->Bearing == 45,
          "FKR: mentés / betöltés");

    // Written over the same file, to show that the world system and an empty list survive a reload
    // too.
    loaded.Ucs->Reset();
    loaded.SaveMapXml(file.Path());
    TMapDoc again;
    again.LoadMapXml(file.Path());
    Check(again.Ucs->IsWorld && again.Ucs->Items.empty(), "FKR: VILAG mentése");
}

void TUcsOrthoArea::Picture() {
    FForm.RefreshView(false);
    QImage& screen = FForm.FViewBuffer;
    {
        // The block ends the painter before the image is saved. The icon goes into the form's own
        // view buffer, which screen refers to.
        QPainter canvas(&screen);
        FForm.PaintUcsIcon(canvas, screen.height());
    }
    SaveSelfTestPicture(FForm, screen, "fkr.png");
}

void RunUcsOrthoSection(TMainForm& form) {
    TUcsOrthoArea(form).Run();
}
} // namespace

void InstallUcsOrthoSection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 85, RunUcsOrthoSection);
}
