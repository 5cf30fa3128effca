/*
 * Runs the self-test of raster images against the live main form. Run writes a pure red 64 × 64
 * PNG with a world file, places it on a layer of the active map and leads that one image through
 * drawing, editing, stacking, printing, export and saving. Most results are judged by colour: the
 * view or an output is rendered, sampled on a grid, and the exactly red samples are counted. The
 * phases share the map, layer, pixel size and view rectangle set up by Run, so they work only
 * after it and in its order. Edits are cleaned up by the undo step that Run opens around them.
 */
#include "app/selftest/uSelfTestRaster.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestChecks.h"
#include "app/selftest/uSelfTestSample.h"
#include "exchange/dxf/uDxfExport.h"
#include "exchange/uShapeExport.h"
#include "exchange/uWkt.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPointMapper.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "raster/uRasterCache.h"
#include "render/uMapPainter.h"
#include "render/uPrintOut.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Milliseconds, so two minutes: an upper limit for loading one sample image, not a delay.
constexpr int32_t LoadTimeoutMs = 120000;
constexpr int PanelEllipsisStyle = 2; // the attribute grid's edit style of a row with a "…" button

// The mask drops the alpha byte and the match is exact, so red blended with anything else does not
// count. The opacity check depends on this.
bool PureRed(QRgb c) {
    return (c & 0xFFFFFF) == 0xFF0000;
}
// A print image's colour ($BBGGRR).
bool PureRedColour(TColor c) {
    // Red is the low byte here, the reverse of QRgb, so the two red tests cannot be swapped.
    return (c & 0xFFFFFF) == 0x0000FF;
}

// Red samples on a 20 × 20 grid over the middle of the freshly drawn view.
int32_t CountRedViewSamples(TMainForm& form) {
    // The picture is marked stale and redrawn before sampling, so changes made directly on an
    // object or a layer show up in the count.
    form.InvalidateMap();
    form.FMapImageDirty = true;
    form.RefreshView(false);
    const QImage& image = form.FMapImage;
    const int32_t w = image.width(), h = image.height();
    int32_t n = 0;
    for (int32_t i = 1; i <= 20; ++i)
        for (int32_t j = 1; j <= 20; ++j) {
            // The samples stay in the middle of the view: with w = 840, x runs from 210 + 20 = 230
            // to 210 + 400 = 610. The highest possible count is 400, and points outside a tiny
            // image are skipped.
            const int32_t x = w / 4 + (j * w) / 42, y = h / 4 + (i * h) / 42;
            n += image.valid(x, y) && PureRed(image.pixel(x, y));
        }
    return n;
}

// Every undo swaps the map's objects for copies: the raster is looked up again after each.
TRasterEnt* FirstRasterOfMap(const TMapDoc& doc) {
    // Gives the first raster in object order, or null. It finds the red image only because the map
    // holds no other raster when the section starts, which the last check in Run also demands.
    for (const auto& obj : doc.Objects)
        if (auto* r = dynamic_cast<TRasterEnt*>(obj.get())) return r;
    return nullptr;
}

int32_t RasterCount(const TMapDoc& doc) {
    return CountOfKind(doc, okRaster);
}

// Asks the form for a painter as it would for drawing and reads its options; nothing is drawn. The
// size is at least 1 × 1 because QPainter cannot open an empty image. The declaration order
// matters too: the painter goes first, then the canvas, then the image under it.
bool PainterSmoothsRasters(TMainForm& form) {
    QImage canvasImage(std::max(1, form.FMapImage.width()), std::max(1, form.FMapImage.height()),
                       QImage::Format_ARGB32);
    QPainter canvas(&canvasImage);
    const std::unique_ptr<TMapPainter> painter = form.CreateMapPainter(canvas);
    return painter->Options().SmoothRasters;
}

void WriteFilledPng(const TAreaCheck& check, const std::string& path, QRgb colour) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    check(image.save(QString::fromStdString(path), "PNG"), "a mintakép nem írható: " + path);
}

void WriteTextFile(const TAreaCheck& check, const std::string& path, const std::string& text) {
    // Binary mode keeps the line ends as given. The stream is closed before it is tested, so an
    // error while flushing the last bytes is caught as well.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    check(bool(out), "a mintafájl nem írható: " + path);
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Folders are ignored, so an absolute and a relative path to the same file name match.
bool SameFileName(const std::string& a, const std::string& b) {
    return fs::path(a).filename() == fs::path(b).filename();
}

// The row of the attribute panel with the key; -1 when none.
int32_t PanelRow(const TMainForm& form, const std::string& key) {
    // Keys are in column 0. The search goes upwards from the bottom, so of two rows with the same
    // key the lower one is found.
    const QTableWidget* grid = form.vleAttr;
    for (int32_t row = grid->rowCount() - 1; row >= 0; --row)
        if (const QTableWidgetItem* item = grid->item(row, 0); item && item->text().toStdString() == key)
            return row;
    return -1;
}

// Sample counts out of the 100 points read from one print image.
struct TFrameColours {
    int32_t Red = 0, Grey = 0;
};

// Holds what the phases hand on to each other. Pointers to map objects are not kept in fields,
// since an undo would leave them dangling; Red() looks the image up when it is needed.
class TRasterSection {
public:
    TRasterSection(TMainForm& form) : FForm(form), FCheck("raszterkép") {}
    void Run();

private:
    void AddAndDraw();
    void EditAndRotate();
    void Stacking();
    void Outputs();
    void ExportsAndSaving();
    void OtherMap();
    // For places where the image has to exist: a missing one is reported as a failed check. Where
    // null is acceptable, FirstRasterOfMap is called directly.
    TRasterEnt* Red() const;
    TFrameColours CountFrameOutputColours(const TPrintArea& area, TOutputOptions& options,
                                          int32_t mode) const;

    TMainForm& FForm;
    TAreaCheck FCheck;
    // Null until Run has found the active map; the phases dereference it without a test.
    TMapDoc* FDoc = nullptr;
    int32_t FLayer = 0;
    // Ends with a slash, so file names are simply appended.
    std::string FFolder;
    // Map units covered by one pixel of the sample image.
    double FPixel = 0;
    TBBox FView;
    // Object count before the first image is added; Stacking compares with it after its undos.
    size_t FObjectsBefore = 0;
    // Red samples with the whole image showing, the baseline for the smoothing and clipping
    // checks.
    int32_t FShownCount = 0;
};

TRasterEnt* TRasterSection::Red() const {
    TRasterEnt* r = FirstRasterOfMap(*FDoc);
    FCheck(r != nullptr, "a piros kép eltűnt");
    return r;
}

void TRasterSection::Run() {
    const TAreaCheck& check = FCheck;
    check(MenuOfItem(FForm, "mnuRasterAdd") == "mnuRaster" &&
              ItemActionName(FForm, "mnuRasterAdd") == "acRasterAdd" &&
              !MenuParentName(FForm, "mnuRaster").empty(),
          "menü");
    check(FForm.FActiveMap != nullptr, "nincs térkép");
    TMapDoc& doc = *FForm.FActiveMap;
    FDoc = &doc;
    const TLayerDef* layer = nullptr;
    // The section puts images, points and a polygon on one layer, so it needs one that takes any
    // geometry. The first such layer is used.
    if (doc.Template)
        for (const auto& l : doc.Template->Layers)
            if (l->geometry == lgAny) {
                layer = l.get();
                break;
            }
    check(layer != nullptr, "nincs bármilyen geometriájú réteg");
    FLayer = layer->no;
    {
        // The section's own step: its clean-up undoes every step taken after it, on failure too,
        // and puts the active layer and the modified flag back.
        TMarkedUndoStep step(FForm, "raszterkép");
        doc.ActiveLayer = FLayer;
        bool allowed = false;
        check(CreateActionLayerOk("acRasterAdd", &doc, allowed) && allowed, "a parancs a rétegen");
        // Everything the section writes lies in the run's private folder and goes with the section.
        FFolder = (fs::path(SelfTestTempFolder()) / "velm_raszter_onteszt").string() + "/";
        // The cache is emptied before the folder is deleted, so no loaded sample outlives its
        // file. The error code version of remove_all keeps the clean-up from throwing.
        step.Restore([this] {
            FDoc->ClearSelection();
            RasterCache().Clear();
            std::error_code ec;
            fs::remove_all(FFolder, ec);
            FForm.InvalidateMap();
        });
        std::error_code ec;
        fs::create_directories(FFolder, ec);
        check(fs::is_directory(FFolder), "a mintamappa nem hozható létre: " + FFolder);
        // The samples and the print frames read pure colours: the image goes where no open map
        // draws anything, beyond every map's extent.
        const TViewport& view = *FForm.FViewport;
        // Centre and zoom are copied before the view is moved. The reference itself follows the
        // live view, so VisibleRect below already gives the new rectangle.
        const TPt centre = view.Center;
        const double zoom = view.Zoom;
        step.Restore([this, centre, zoom] {
            FForm.FViewport->Center = centre;
            FForm.FViewport->Zoom = zoom;
            FForm.ShowScalePanel();
        });
        // Maps without objects are left out of the union of extents. If none has any objects, the
        // step's own origin is used.
        TBBox maps = BoxEmpty();
        for (const auto& m : FForm.FMaps)
            if (!m->Objects.empty()) BoxExtendBox(maps, m->DocumentBounds());
        SetSelfTestView(FForm, BoxIsEmpty(maps) ? step.Origin() : TPt{maps.MaxX + 1000, maps.MaxY + 1000},
                        1000);
        FView = view.VisibleRect();
        // One sixty-fourth of the view's width, so the 64 pixel image spans the view from side to
        // side. A view 640 wide gives 10 per pixel.
        FPixel = (FView.MaxX - FView.MinX) * 0.015625;
        WriteFilledPng(check, FFolder + "piros.png", qRgb(255, 0, 0));
        const double cx = (FView.MinX + FView.MaxX) / 2, cy = (FView.MinY + FView.MaxY) / 2;
        // World file order: pixel width, two zero rotation terms, negative pixel height, then the
        // centre of the top left pixel. With a pixel of 10 and cx = 1000 the X is 1000 - 320 + 5 =
        // 685, so the left edge lies at 680 and the image is centred on the view.
        WriteTextFile(check, FFolder + "piros.pgw",
                      FormatFloatInv(FPixel, 8) + "\n0\n0\n" + FormatFloatInv(-FPixel, 8) + "\n" +
                          FormatFloatInv(cx - 32 * FPixel + 0.5 * FPixel, 6) + "\n" +
                          FormatFloatInv(cy + 32 * FPixel - 0.5 * FPixel, 6) + "\n");
        AddAndDraw();
        EditAndRotate();
        Stacking();
        Outputs();
        ExportsAndSaving();
        OtherMap();
    }
    // Checked outside the block, after the step's clean-up has run.
    check(RasterCount(doc) == 0, "a teszt után nem maradhat kép");
}

void TRasterSection::AddAndDraw() {
    const TAreaCheck& check = FCheck;
    TMapDoc& doc = *FDoc;
    FObjectsBefore = doc.Objects.size();
    TRasterEnt* red = FForm.AddRasterImage(FFolder + "piros.png");
    check(red && doc.Objects.size() == FObjectsBefore + 1 && red->Layer == FLayer && red->W == 64,
          "hozzáadás");
    check(std::fabs(red->A - FPixel) < 1e-6, "georeferencia");
    const std::string path = red->Path;
    // The pixels are sampled right after this, so loading must have finished.
    check(RasterCache().RequestImage(path)->WaitReady(LoadTimeoutMs), "betöltés");
    const int32_t shown = CountRedViewSamples(FForm);
    check(shown > 100, fmt::format("a kép nem látszik ({})", shown));

    // Visibility is put back before the check, so a failure cannot leave the layer hidden. The
    // opacity and transparent colour tests below do the same.
    TLayerDef* layer = doc.Template->LayerByNo(FLayer);
    layer->visible = false;
    int32_t n = CountRedViewSamples(FForm);
    layer->visible = true;
    check(n == 0, "a kép a kikapcsolt rétegen");

    // At half opacity the background shows through and no sample stays pure red, so a count of 0
    // proves the blending.
    red->Opacity = 50;
    n = CountRedViewSamples(FForm);
    red->Opacity = 100;
    check(n == 0, "fedés");

    std::error_code ec;
    // With the file moved away, the image must vanish although it was already loaded, and its
    // cache entry must turn to failed. Once the name is back, the same path has to load again, so
    // a failure may not be final.
    fs::rename(FFolder + "piros.png", FFolder + "atnevezve.png", ec);
    check(!ec, "átnevezés");
    check(CountRedViewSamples(FForm) == 0, "hiányzó fájl");
    check(RasterCache().RequestImage(path)->GetState() == rsFailed, "hiányzó állapot");
    FForm.ReportMissingRasters(&doc);
    fs::rename(FFolder + "atnevezve.png", FFolder + "piros.png", ec);
    check(!ec, "visszanevezés");
    check(RasterCache().RequestImage(path)->WaitReady(LoadTimeoutMs), "újratöltés");
    check(CountRedViewSamples(FForm) > 100, "újra látszik");

    // This colour is in RRGGBB order, unlike TColor. Zero tolerance takes out only the exact red,
    // which is the entire image; -1 means no transparent colour.
    red->TransColor = 0xFF0000;
    red->TransTol = 0;
    n = CountRedViewSamples(FForm);
    red->TransColor = -1;
    check(n == 0, "áttetsző szín");

    QAction* show = FForm.Action("acShowRasters");
    check(MenuOfItem(FForm, "mnuShowRasters") == "mnuView" && show && ShortcutText(show) == "Alt+Shift+8",
          "nézet menü");
    // Run twice, the command hides the images and shows them again, so it expects them to be
    // switched on at the start.
    ExecuteAction(FForm, "acShowRasters");
    n = CountRedViewSamples(FForm);
    ExecuteAction(FForm, "acShowRasters");
    check(n == 0 && FForm.FShowRasters && show->isChecked(), "ki / be");
    FShownCount = CountRedViewSamples(FForm);
    check(FShownCount > 100, "újra bekapcsolva");

    QAction* smooth = FForm.Action("acSmoothRasters");
    bool& setting = AppSettings.Labels.smoothRaster;
    check(MenuOfItem(FForm, "mnuSmoothRasters") == "mnuView" &&
              ItemActionName(FForm, "mnuSmoothRasters") == "acSmoothRasters" && smooth &&
              smooth->isChecked() == setting,
          "simítás menü");
    {
        const bool saved = setting;
        // The setting is put back through the command rather than by assignment, so the menu tick
        // changes along with it.
        const TPutBack putBack([&] {
            if (setting != saved) ExecuteAction(FForm, "acSmoothRasters");
        });
        if (setting) ExecuteAction(FForm, "acSmoothRasters");
        check(!setting && !smooth->isChecked() && !PainterSmoothsRasters(FForm), "simítás ki");
        const int32_t off = CountRedViewSamples(FForm);
        // Smoothing may alter only a few samples: with a baseline of 400 the counts may differ by
        // 20.
        check(std::abs(off - FShownCount) <= FShownCount / 20,
              fmt::format("kockás kép ({}, {})", off, FShownCount));
        ExecuteAction(FForm, "acSmoothRasters");
        check(setting && smooth->isChecked() && PainterSmoothsRasters(FForm), "simítás be");
    }

    red = Red();
    const double mx = (FView.MinX + FView.MaxX) / 2;
    // SetClipRings takes map coordinates, while the ClipRings field holds image pixels, as Outputs
    // uses it. This ring keeps the left half of the view.
    red->SetClipRings(
        {{{FView.MinX, FView.MinY}, {mx, FView.MinY}, {mx, FView.MaxY}, {FView.MinX, FView.MaxY}}});
    const int32_t clipped = CountRedViewSamples(FForm);
    red->ClipRings.clear();
    // Half the columns should remain: of 400 samples about 200, well under the limit of 300. An
    // ignored clip would give 400, a wrong one possibly 0.
    check(clipped > 0 && (3 * FShownCount) / 4 > clipped,
          fmt::format("kivágás ({}, {})", clipped, FShownCount));
}

void TRasterSection::EditAndRotate() {
    const TAreaCheck& check = FCheck;
    TMapDoc& doc = *FDoc;
    TRasterEnt* red = Red();
    check(red->Selected, "kijelölés");
    FForm.BuildPropertyPanel();
    std::string file, opacity, size;
    const int32_t fileRow = PanelRow(FForm, "Fájl");
    check(PanelRowValue(FForm, "Fájl", file) && file == red->Path && fileRow >= 0 &&
              FForm.vleAttr->item(fileRow, 1)->data(Qt::UserRole).toInt() == PanelEllipsisStyle &&
              PanelRowValue(FForm, "Fedés (%)", opacity) && opacity == "100" &&
              PanelRowValue(FForm, "Képpontméret (m)", size),
          "panel");

    // Size and corner are noted before the edits, as the values that the edits and their undo are
    // measured against.
    const double s = red->PixelSize();
    const TPt t = red->CornerMapPoint(0);
    FForm.ApplyPropertyEdit("Szög (fok)", "30");
    FForm.ApplyPropertyEdit("Fedés (%)", "40");
    FForm.ApplyPropertyEdit("Képpontméret (m)", FormatFloatInv(2 * s, 6));
    FForm.ApplyPropertyEdit("Y (kelet)", FormatFloatInv(t.X + 5, 3));
    FForm.ApplyPropertyEdit("Áttetsző szín", "#FFFFFF");
    check(Red()->TransColor == 0xFFFFFF, "panel: áttetsző szín");

    // Each of the five edits is its own undo step. This takes back only the transparent colour, so
    // the other four can be checked together; the loop below then undoes those. The tolerances
    // allow for the rounding of the typed values.
    ExecuteAction(FForm, "acUndo");
    red = Red();
    check(std::fabs(red->RotationDeg() - 30) < 1e-6 && red->Opacity == 40 &&
              std::fabs(red->PixelSize() - 2 * s) < 1e-4 && std::fabs(red->C - (t.X + 5)) < 0.01,
          "panel módosítás");
    for (int32_t i = 0; i < 4; ++i) ExecuteAction(FForm, "acUndo");
    red = FirstRasterOfMap(doc);
    check(red && red->Opacity == 100 && std::fabs(red->RotationDeg()) < 1e-9 &&
              std::fabs(red->PixelSize() - s) < 1e-9,
          "panel visszavonás");

    doc.ClearSelection();
    red->SetSelected(true);
    // A copy of the point, so it stays valid when undo replaces the object. Corner 1 moves when
    // the image turns around corner 0, which makes it a good witness that the undo is complete.
    const TPt r0 = red->CornerMapPoint(1);
    doc.PushUndo("Forgatás", false);
    red = Red();
    TTransformResult turned;
    RunAffineMapper(turned, doc, {red}, AffineRotation(red->CornerMapPoint(0), 90), false);
    check(std::fabs(Red()->RotationDeg() - 90) < 1e-6, "forgatás");
    ExecuteAction(FForm, "acUndo");
    red = FirstRasterOfMap(doc);
    check(red && std::hypot(red->CornerMapPoint(1).X - r0.X, red->CornerMapPoint(1).Y - r0.Y) < 1e-6,
          "visszavonás");
}

void TRasterSection::Stacking() {
    const TAreaCheck& check = FCheck;
    TMapDoc& doc = *FDoc;
    WriteFilledPng(check, FFolder + "zold.png", qRgb(0, 255, 0));
    // The same world file puts the green image exactly over the red one, so the red count alone
    // tells which is on top: 0 or well over 100.
    WriteTextFile(check, FFolder + "zold.pgw", ReadTextFile(FFolder + "piros.pgw"));
    TRasterEnt* green = FForm.AddRasterImage(FFolder + "zold.png");
    check(green && RasterCache().RequestImage(green->Path)->WaitReady(LoadTimeoutMs), "második kép");
    check(CountRedViewSamples(FForm) == 0, "a második kép felül");

    TRasterEnt* red = Red();
    doc.ClearSelection();
    red->SetSelected(true);
    ExecuteAction(FForm, "acRasterFront");
    check(CountRedViewSamples(FForm) > 100, "Képek tetejére");

    red = Red();
    green = nullptr;
    for (const auto& obj : doc.Objects)
        if (auto* r = dynamic_cast<TRasterEnt*>(obj.get()); r && r != red) green = r;
    check(green != nullptr, "kivágás: a zöld kép");

    doc.PushUndo("Teszt", false);
    // The ring is given in image pixels, a rectangle from 4 to 32 across and 4 to 60 down, and
    // turned into map points. As both images share their position, it lies over both of them.
    TIdArray ring;
    for (const auto& [px, py] : {std::pair{4, 4}, {32, 4}, {32, 60}, {4, 60}})
        ring.push_back(AddSamplePoint(doc, red->PixelToMap(px, py), FLayer)->Id);
    TPolyEnt* polygon = AddSampleLine(doc, okPolygon, FLayer, ring);
    // The clip command takes the selected images as its candidates: the polygon alone is selected,
    // so both images under it are offered.
    doc.ClearSelection();
    polygon->SetSelected(true);

    const TPutBack choiceBack([this] { FForm.FRasterClipPreset = -1; });
    // A missing image gives -1, which cannot be mistaken for an unclipped one with 0 rings.
    const auto rings = [&](TRasterEnt* r) { return r ? static_cast<int32_t>(r->ClipRings.size()) : -1; };
    // Looks both images up anew on each call, in object order, because the commands in between may
    // have replaced them.
    const auto both = [&] {
        TRasterEnt* first = FirstRasterOfMap(doc);
        TRasterEnt* second = nullptr;
        for (const auto& obj : doc.Objects)
            if (auto* r = dynamic_cast<TRasterEnt*>(obj.get()); r && r != first) second = r;
        return std::pair{first, second};
    };
    // The preset stands for the user's choice: -1 picks nothing, otherwise it is the position in
    // the menu. As checked here, 1 is zold.png and 3 is the item for all images.
    FForm.FRasterClipPreset = -1;
    ExecuteAction(FForm, "acRasterClip");
    const QList<QAction*> items = FForm.pmRasterClip->actions();
    check(FForm.FRasterClipMenuShown && items.size() == 6 && items[0]->text() == "piros.png" &&
              items[1]->text() == "zold.png" && items[3]->objectName() == "miRasterClipAll" &&
              items[3]->text().contains("(2)"),
          "kivágás: menü");
    check(rings(both().first) == 0 && rings(both().second) == 0, "kivágás: Mégse");

    FForm.FRasterClipPreset = 1;
    ExecuteAction(FForm, "acRasterClip");
    check(FForm.pmRasterClip->actions().size() == 6, "kivágás: menü újra");
    check(rings(both().first) == 0 && rings(both().second) == 1, "kivágás: egy kép");

    // Cleared directly, without an undo step, so the ring found afterwards comes from the next
    // command.
    both().second->ClipRings.clear();
    FForm.FRasterClipPreset = 3;
    ExecuteAction(FForm, "acRasterClip");
    check(rings(both().first) == 1 && rings(both().second) == 1, "kivágás: mindegyik");
    FForm.FRasterClipPreset = -1;

    // Five steps to take back: the two clips that were carried out, the points with the polygon,
    // the move to the front and the adding of the green image. The cancelled clip left none.
    for (int32_t i = 0; i < 5; ++i) ExecuteAction(FForm, "acUndo");
    check(doc.Objects.size() == FObjectsBefore + 1 && Red(), "sorrend visszavonása");
}

TFrameColours TRasterSection::CountFrameOutputColours(const TPrintArea& area, TOutputOptions& options,
                                                      int32_t mode) const {
    // The caller's options are changed and stay so; Outputs sets the mode back to 0 when it is
    // done with the colour modes.
    options.ColorMode = mode;
    // The 40 mm must match the width and height of the area in Outputs; at 100 dpi it is about 157
    // pixels.
    const int32_t size = MmToPixelsAtDpi(40, options.Dpi);
    TPrintImage image(size, size);
    image.RenderFrame({FDoc}, area, options);
    TFrameColours n;
    for (int32_t i = 0; i < 10; ++i)
        for (int32_t j = 0; j < 10; ++j) {
            // Reads the middle of each cell of a 10 × 10 grid, away from the frame's edge: with
            // 157 pixels from 7 to 149.
            const TColor c = image.GetPixel((size * (2 * j + 1)) / 20, (size * (2 * i + 1)) / 20);
            const int32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
            n.Red += PureRedColour(c);
            // White is left out as bare paper, but black counts as grey, which the black and white
            // mode needs.
            n.Grey += r == g && g == b && r != 255;
        }
    return n;
}

void TRasterSection::Outputs() {
    const TAreaCheck& check = FCheck;
    TPrintArea area;
    area.Center = Red()->PixelToMap(32, 32);
    area.Width = 40;
    area.Height = 40;
    // Makes the frame show about 16 × 16 image pixels, well inside the image. With a pixel of 10 m
    // the scale is 4000, and 40 mm on paper is 160 m.
    area.Scale = std::max(1.0, std::round(400 * FPixel));
    TOutputOptions options = DefaultOutputOptions();
    options.Dpi = 100;
    const TMapDocArray docs{FDoc};

    TFrameColours n = CountFrameOutputColours(area, options, 0);
    check(n.Red > 30, fmt::format("PNG ({})", n.Red));
    n = CountFrameOutputColours(area, options, 3);
    check(n.Red == 0 && n.Grey > 30, fmt::format("fekete-fehér ({}, {})", n.Red, n.Grey));
    n = CountFrameOutputColours(area, options, 2);
    check(n.Red == 0 && n.Grey > 30, fmt::format("szürkeárnyalatos ({}, {})", n.Red, n.Grey));
    options.ColorMode = 0;

    QImage picture;
    double x = 0, y = 0, w = 0, h = 0;
    check(ParseSvgPngImage(RenderFrameToSvg(docs, area, options), picture, x, y, w, h), "SVG: nincs kép");
    // The middle of the 40 mm frame is at 2000, 2000 in the SVG's units. Its share of the placed
    // picture is converted to a pixel: with x = 0, w = 4000 and a picture 64 wide, that is column
    // 32.
    const QPoint middle(int(std::lround(picture.width() * (2000 - x) / w)),
                        int(std::lround(picture.height() * (2000 - y) / h)));
    check(picture.valid(middle) && PureRed(picture.pixel(middle)), "SVG: a kép közepe");

    check(PureRed(RenderFrameToBitmap(docs, area, options, 200, 200).pixel(100, 100)), "EMF");

    // Now 128 image pixels fit across the frame, so the image fills columns 50 to 150 of the 200
    // pixel bitmap. Clipped to its left half it ends at 100: column 75 is red, 125 is clipped away
    // and 25 lies outside the image.
    area.Scale *= 8;
    {
        const TPutBack unclip([this] {
            if (TRasterEnt* r = FirstRasterOfMap(*FDoc)) r->ClipRings.clear();
        });
        Red()->ClipRings = {{{0, 0}, {32, 0}, {32, 64}, {0, 64}}};
        const QImage bitmap = RenderFrameToBitmap(docs, area, options, 200, 200);
        const auto white = [&](int px) { return (bitmap.pixel(px, 100) & 0xFFFFFF) == 0xFFFFFF; };
        check(PureRed(bitmap.pixel(75, 100)) && white(125) && white(25), "EMF: kisebb kép, kivágás");
    }
}

void TRasterSection::ExportsAndSaving() {
    const TAreaCheck& check = FCheck;
    TMapDoc& doc = *FDoc;
    check(ObjectToWkt(doc, Red()).empty(), "WKT");

    TShapeExportResult shapes;
    ExportShapefilesDefault(shapes, doc, FFolder + "ki.shp");

    TDxfExportOptions dxfOptions;
    ClearDxfExportOptions(dxfOptions);
    TDxfExportResult dxf;
    ExportMapDxf(dxf, &doc, FFolder + "ki.dxf", dxfOptions);
    check(dxf.BadObjectCount >= 0 && fs::exists(FFolder + "ki.dxf"), "DXF");

    TRasterEnt* red = Red();
    // The position in the object list is how the image is found again in the reloaded map, so
    // saving has to keep the order of objects.
    const auto index = std::find_if(doc.Objects.begin(), doc.Objects.end(),
                                    [&](const auto& obj) { return obj.get() == red; }) -
                       doc.Objects.begin();
    const std::string path = red->Path;
    const std::string fileName = doc.FileName;
    {
        // The open map keeps its own file name, whatever saving under another path sets.
        const TPutBack nameBack([&] { doc.FileName = fileName; });
        doc.SaveMapXml(FFolder + "terkep.velm");
    }
    TMapDoc loaded;
    loaded.LoadMapXml(FFolder + "terkep.velm");
    // A shorter list or another kind of object at this position gives null and fails the check
    // instead of reading past the end.
    const auto* copy = size_t(index) < loaded.Objects.size()
                           ? dynamic_cast<const TRasterEnt*>(loaded.Objects[size_t(index)].get())
                           : nullptr;
    check(copy && SameFileName(copy->Path, path), "mentés");
}

void TRasterSection::OtherMap() {
    TMapDoc& doc = *FDoc;
    TMapDoc* other = nullptr;
    // Needs a second visible map with objects; without one the phase is skipped. Of several, the
    // last is taken.
    for (const auto& m : FForm.FMaps)
        if (m.get() != &doc && m->Visible && !m->Objects.empty()) other = m.get();
    if (!other) return;
    TViewport& view = *FForm.FViewport;
    const TPt centre = view.Center;
    const double zoom = view.Zoom;
    std::vector<bool> visible;
    for (const auto& layer : doc.Template->Layers) visible.push_back(layer->visible);
    const TPutBack putBack([&] {
        for (size_t i = 0; i < visible.size() && i < doc.Template->Layers.size(); ++i)
            doc.Template->Layers[i]->visible = visible[i];
        view.Center = centre;
        view.Zoom = zoom;
        FForm.ShowScalePanel();
        FForm.InvalidateMap();
    });
    // The map's other layers are hidden, so its own objects on them cannot cover the image and be
    // taken for the other map's drawing.
    for (const auto& layer : doc.Template->Layers) layer->visible = layer->no == FLayer;
    const TBBox e = other->DocumentBounds();
    view.ZoomToRect(e, 20);
    doc.PushUndo("Teszt", false);
    const double s = std::max(e.MaxX - e.MinX, e.MaxY - e.MinY);
    // Upper left, upper right and lower left corner. The image reaches beyond the other map on
    // each side by that map's longer side: for bounds of 100 × 50 it becomes 300 × 250.
    Red()->SetAffineFrom3Corners({e.MinX - s, e.MaxY + s}, {e.MaxX + s, e.MaxY + s},
                                 {e.MinX - s, e.MinY - s});
    const int32_t n = CountRedViewSamples(FForm);
    // Some red shows that the image is drawn, and fewer than the full 400 that the other map's
    // objects are drawn over it.
    FCheck(n > 0 && n < 400, fmt::format("másik térkép a kép fölött ({})", n));
}

} // namespace

void InstallRasterSection(std::vector<TSelfTestSection>& rows) {
    // Each run builds a new section object, so nothing carries over from an earlier run.
    SetSectionBody(rows, 112, [](TMainForm& form) { TRasterSection(form).Run(); });
}
