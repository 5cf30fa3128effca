/*
 * Checks how the map is drawn on dark and light backgrounds, in print colours and with
 * antialiasing on and off. Colour rules and the fill raster are first tested on their own, then
 * the active map is painted into an image through the window's painter and its pixels are read
 * back. The sections change global settings, the view and a layer, so guards declared before the
 * checks restore them on leaving, even after a failure. The pixel tests need the view that was set
 * when the picture was drawn. The install function at the end enters both sections in the caller's
 * table.
 */
#include "app/selftest/uSelfTestDarkAntialias.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestLog.h"
#include "edit/uEditPaint.h"
#include "model/uColorContrast.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"
#include "render/uRaster.h"

#include <QAction>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Lightness runs from 0 for black to 1 for white; hue and saturation are computed but dropped.
double Lightness(TColor c) {
    double h, s, l;
    RgbToHsl(c, h, s, l);
    return l;
}

// A bitmap of the map control's size (at least 1 x 1), filled with the colour.
QImage ViewBitmap(const TMainForm& form, TColor fill) {
    // The lower limit of 1 matters when the control has no area, since a QImage with a zero side
    // is null and cannot be painted on.
    QImage bitmap(std::max(1, form.FViewport->ClientWidth), std::max(1, form.FViewport->ClientHeight),
                  QImage::Format_ARGB32);
    bitmap.fill(FromBgr(fill));
    return bitmap;
}

// The active map drawn on the bitmap through the window's own painter, in its fill raster when
// raster is set; inspect sees the painter's options before it draws.
void DrawActiveMap(TMainForm& form, QImage& bitmap, bool raster = false,
                   const std::function<void(const TPaintOptions&)>& inspect = {}) {
    // The painter is destroyed before the canvas it draws on, and both are gone when the function
    // returns, so callers read a finished image.
    QPainter canvas(&bitmap);
    const std::unique_ptr<TMapPainter> painter = form.CreateMapPainter(canvas);
    if (raster) {
        // The options are changed on a copy and set back as a whole, so the other options keep the
        // values the window gave them. inspect runs afterwards and therefore sees the raster
        // setting too.
        TPaintOptions o = painter->Options();
        o.RasterFills = true;
        painter->SetOptions(o);
    }
    if (inspect) inspect(painter->Options());
    painter->DrawMap(form.FActiveMap);
}

// The active map on the background setting.
QImage PictureOnBackground(TMainForm& form) {
    // Fills with the stored background setting, not with MapBackgroundColor(), so it does not
    // follow the print-colour display.
    QImage bitmap = ViewBitmap(form, AppSettings.Colors.background);
    DrawActiveMap(form, bitmap);
    return bitmap;
}

// Whether one of the 5 x 5 pixels around the map point has exactly that colour.
bool ColourNear(const TMainForm& form, const QImage& picture, TPt p, TColor colour) {
    const TBmpPixels pixels(picture);
    // The pixel is worked out from the form's present view, so the view must not move between
    // drawing and this call. The two-pixel margin absorbs rounding of a thin line's position, but
    // the colour itself must match exactly.
    const QPoint c = SelfTestPixel(form, p);
    for (int32_t dx = -2; dx <= 2; ++dx)
        for (int32_t dy = -2; dy <= 2; ++dy)
            if (pixels.GetPixel(c.x() + dx, c.y() + dy) == (colour & 0xFFFFFF)) return true;
    return false;
}

bool IsViewItem(const TMainForm& form, const std::string& item, const std::string& action) {
    return MenuOfItem(form, item) == "mnuView" && ItemActionName(form, item) == action;
}

// ---- 88

void DarkColourRules(const TAreaCheck& check) {
    // Colours are written blue-green-red, so 0x0000FF is red. A line too close to its background
    // is moved towards the other end of the lightness scale, while one that already stands out
    // must come back unchanged, as black on white and red on both do.
    check(Lightness(EnsureContrast(0x000000, 0x000000)) > 0.7, "fekete vonal fekete háttéren");
    check(EnsureContrast(0x000000, 0xFFFFFF) == 0x000000, "fekete vonal fehér háttéren");
    check(Lightness(EnsureContrast(0xFFFFFF, 0xFFFFFF)) < 0.3, "fehér vonal fehér háttéren");
    check(EnsureContrast(0x0000FF, 0x000000) == 0x0000FF, "piros vonal fekete háttéren");
    check(EnsureContrast(0x0000FF, 0xFFFFFF) == 0x0000FF, "piros vonal fehér háttéren");
    check(ContrastRatio(EnsureContrast(0x202060, 0x202020), 0x202020) >= 2.95,
          "sötétvörös vonal sötétszürke háttéren: kontraszt");
    // Fills follow the opposite aim to lines: a pale fill is darkened on black so that it does not
    // glare, and is left alone on white.
    check(Lightness(EnsureFillContrast(0xD0F0FF, 0x000000)) < 0.3, "pasztell kitöltés fekete háttéren");
    check(EnsureFillContrast(0xD0F0FF, 0xFFFFFF) == 0xD0F0FF, "pasztell kitöltés fehér háttéren");
    // Sweeps hue from 0 to 357 together with lightness from 0 to 1. For i = 128 that is hue 179.2
    // and lightness about 0.502. Storing channels as bytes can shift lightness by up to about
    // 1/255, or 0.004, which the 0.01 tolerance allows.
    for (int32_t i = 0; i <= 255; ++i)
        check(std::fabs(Lightness(HslToColor(i * 1.4, 0.6, i / 255.0)) - i / 255.0) < 0.01, "HSL oda-vissza");
}

// The whole settings record, stored credentials included, goes into the run's private folder only,
// never beside a log that may be kept.
void AppearanceRoundTrip(const TMainForm& form, const TAreaCheck& check) {
    const std::string name =
        std::filesystem::path(SelfTestSideFile(form.FSelfTestRunName, "beallitasok.xml")).filename().string();
    const std::string file = (std::filesystem::temp_directory_path() / name).string();
    const TAppSettings saved = AppSettings;
    // Restores the whole record and deletes the file even when the check fails. The error_code
    // form of remove keeps a missing or locked file from throwing while the guard is being
    // destroyed.
    const TPutBack putBack([&] {
        AppSettings = saved;
        std::error_code ec;
        std::filesystem::remove(file, ec);
    });
    AppSettings.Colors.uiTheme = 2;
    SaveSettings(file);
    // Changed between saving and loading, otherwise the check would pass even if LoadSettings read
    // nothing.
    AppSettings.Colors.uiTheme = 0;
    LoadSettings(file);
    check(AppSettings.Colors.uiTheme == 2, "megjelenés: mentés / betöltés");
}

// Layer defaults are applied while the object is still outside the document. Ownership then passes
// to the document, and the returned pointer is a plain reference to the object there.
TMapObject* AddWithDefaults(TMapDoc& doc, std::unique_ptr<TMapObject> obj) {
    doc.ApplyLayerDefaults(obj.get());
    return doc.AddObject(std::move(obj));
}

TMapPoint* AddLayerPoint(TMapDoc& doc, TPt at) {
    auto pt = std::make_unique<TMapPoint>();
    pt->X = at.X;
    pt->Y = at.Y;
    pt->Layer = 6;
    // The cast relies on AddObject handing back the same object that was passed in.
    return static_cast<TMapPoint*>(AddWithDefaults(doc, std::move(pt)));
}

// Expects the black line through p and the view set by DarkBackground. It leaves the background
// setting black, so the caller has to set its own afterwards.
void PrintColourChecks(TMainForm& form, TPt p, const TAreaCheck& check) {
    check(IsViewItem(form, "mnuPrintColors", "acPrintColors"), "nyomtatási színek: menü");
    AppSettings.Colors.background = 0x000000;
    check(!form.IsPrintColourDisplay() && form.MapBackgroundColor() == 0x000000,
          "nyomtatási színek: alapból ki");
    ExecuteAction(form, "acPrintColors");
    {
        // Switched off again also when a check below fails.
        const TPutBack off([&] {
            // Toggles only while the mode is still on. After a complete run the action below has
            // already switched it off, and a second toggle would turn it on again.
            if (form.FPrintColors) form.MiTogglePrintColors(nullptr);
        });
        QAction* action = form.Action("acPrintColors");
        check(form.FPrintColors && action && action->isChecked() && form.MapBackgroundColor() == 0xFFFFFF,
              "nyomtatási színek: bekapcsolás");
        QImage bitmap = ViewBitmap(form, form.MapBackgroundColor());
        // In print colours the painter must get a white background with contrast correction off,
        // so the line has to appear in its stored black although the background setting is black.
        DrawActiveMap(form, bitmap, false, [&](const TPaintOptions& o) {
            check(o.Background == 0xFFFFFF && !o.ContrastOn, "nyomtatási színek: rajzoló");
        });
        check(ColourNear(form, bitmap, p, 0x000000), "nyomtatási színek: a vonal nem fekete");
        ExecuteAction(form, "acPrintColors");
    }
    check(!form.FPrintColors && form.MapBackgroundColor() == 0x000000, "nyomtatási színek: kikapcsolás");
}

void DarkBackground(TMainForm& form) {
    const TAreaCheck check("sötét háttér");
    DarkColourRules(check);
    AppearanceRoundTrip(form, check);

    // The references taken below need an active map, so this comes before them.
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    const TPt centre = form.FViewport->Center;
    const double zoom = form.FViewport->Zoom;
    const TPt p = WorkOrigin(doc);
    // A map without a template gives null here, and the check stops the section before the layer
    // is read.
    TLayerDef* fences = doc.Template ? doc.Template->LayerByNo(13) : nullptr;
    check(fences != nullptr, "nincs 13-as réteg");
    const int32_t fenceColour = fences->color;
    const std::string fenceLineType = fences->lineType;

    TMarkedUndoStep step(form, "sötét háttér");
    const TAppSettings settings = AppSettings;
    // Declared after the undo step, so it runs before the step's own destructor. The colour and
    // line type are restored by hand from the copies above, and the scale panel and the map are
    // refreshed last to show the restored state.
    const TPutBack putBack([&] {
        fences->color = fenceColour;
        fences->lineType = fenceLineType;
        AppSettings = settings;
        form.FViewport->Center = centre;
        form.FViewport->Zoom = zoom;
        form.ShowScalePanel();
        form.InvalidateMap();
    });
    // Antialiasing would blend the thin line with the background, and the exact colour looked for
    // by ColourNear might not occur. A cleared line type likewise keeps a dash gap from falling on
    // the sampled point.
    AppSettings.Labels.antialias = false;
    fences->color = 0x000000;
    fences->lineType.clear();

    // The ends lie 20 units to either side of p, so the line passes through p, where the pixels
    // are sampled.
    TMapPoint* west = AddLayerPoint(doc, p + TPt{-20, 0});
    TMapPoint* east = AddLayerPoint(doc, p + TPt{20, 0});
    auto line = CreateByKind(okPolyline);
    line->Layer = 13;
    // The ring refers to its points by Id, so both points are added to the document before the
    // line.
    static_cast<TPolyEnt*>(line.get())->Rings.push_back({west->Id, east->Id});
    const TMapObject* fence = AddWithDefaults(doc, std::move(line));
    TResolvedStyle style;
    doc.ResolvedStyleOf(style, fence);
    check(style.Color == 0x000000, "a vonal (réteg) színe");
    // Kept to show that contrast correction affects the drawing alone: after painting on black and
    // on white the resolved colour must be the same.
    const TColor stored = style.Color;

    SetSelfTestView(form, p + TPt{0, 5}, 500);
    form.ApplyMapScale(&doc);
    AppSettings.Colors.background = 0x000000;
    // The expected colour comes from the same rule that DarkColourRules tests, so this shows that
    // the painter applies it to a black line on black.
    check(ColourNear(form, PictureOnBackground(form), p, EnsureContrast(0x000000, 0x000000)),
          "fekete háttéren nem a világos szín");
    AppSettings.Colors.background = 0xFFFFFF;
    check(ColourNear(form, PictureOnBackground(form), p, 0x000000), "fehér háttéren nem fekete");
    doc.ResolvedStyleOf(style, fence);
    check(style.Color == stored, "a tárolt szín megváltozott");

    PrintColourChecks(form, p, check);

    // Moves the view to the whole document, so it has to follow the pixel checks around p. The
    // picture is saved for viewing and no check reads it.
    form.FViewport->ZoomToRect(doc.DocumentBounds(), 20);
    form.ApplyMapScale(&doc);
    AppSettings.Colors.background = 0x302820;
    SaveSelfTestPicture(form, PictureOnBackground(form), "sotet.png");
}

// ---- 80

void Stroke(TFillRaster& raster, const TScreenPtArray& points, double width) {
    // Turns an open polyline into outline rings and fills them in one call, without going through
    // the map painter.
    TScreenRings rings;
    int32_t count = 0;
    BuildStrokeRings(points, false, width, rings, count);
    raster.FillPolygons(rings, count - 1, 0x000000, 255, true);
}

void RasteriserChecks(TMainForm& form) {
    QImage bitmap(60, 40, QImage::Format_ARGB32);
    bitmap.fill(Qt::white);
    TFillRaster raster(60, 40);
    {
        // The raster starts as a copy of the white bitmap. The inner scope ends the QPainter
        // before pixels are read from the image directly.
        QPainter canvas(&bitmap);
        raster.CopyFromCanvas(canvas);
        Stroke(raster, {{5, 5}, {50, 5}}, 1);
        raster.CopyToCanvas(canvas);
    }
    auto rgb = [&](int32_t x, int32_t y) { return bitmap.pixel(x, y) & 0xFFFFFF; };
    // A line of width 1 along y = 5 must blacken row 5 fully and leave rows 4 and 6 white, even
    // with smoothing. Columns 8 to 47 keep clear of the ends at 5 and 50.
    for (int32_t x = 8; x <= 47; ++x)
        if (rgb(x, 5) != 0 || rgb(x, 4) != 0xFFFFFF || rgb(x, 6) != 0xFFFFFF)
            Fail(fmt::format("élsimítás: a vízszintes vonal nem éles (x={})", x));
    {
        QPainter canvas(&bitmap);
        TScreenPtArray zigzag;
        // Sixteen points 3 apart, from x = 5 to 50, all at y = 15, form a straight line with many
        // joints. At width 4 it reaches from 13 to 17, so rows 14 to 16 must be solid black; a
        // lighter pixel there would be a seam at a joint.
        for (int32_t i = 0; i <= 15; ++i) zigzag.push_back({5.0 + 3 * i, 15});
        Stroke(raster, zigzag, 4);
        // The raster still holds the earlier strokes, so it is not loaded again. This slanting
        // line stays below the thick one, and rows 24 to 39 see its edges alone.
        Stroke(raster, {{5, 25}, {50, 37}}, 2);
        raster.CopyToCanvas(canvas);
    }
    for (int32_t x = 8; x <= 45; ++x)
        for (int32_t y = 14; y <= 16; ++y)
            if (rgb(x, y) != 0) Fail(fmt::format("élsimítás: varrat a töréspontos vonalon ({}, {})", x, y));
    // Pixels that are neither black nor white are edge shades, and at least 20 of them are
    // required as proof of smoothing.
    int32_t shades = 0;
    for (int32_t x = 10; x <= 45; ++x)
        for (int32_t y = 24; y <= 39; ++y)
            if (rgb(x, y) != 0 && rgb(x, y) != 0xFFFFFF) ++shades;
    if (shades < 20) Fail(fmt::format("élsimítás: kevés köztes árnyalat az átlós vonalon ({})", shades));
    form.FSelfTestLog.push_back(
        fmt::format("     élsimítás: köztes árnyalatú képpontok az átlós vonalon: {}", shades));
}

void Antialias(TMainForm& form) {
    RasteriserChecks(form);

    if (!IsViewItem(form, "mnuAntialias", "acAntialias")) Fail("élsimítás: a menüpont nincs a Nézet menüben");
    QAction* action = form.Action("acAntialias");
    if (action->isChecked() != AppSettings.Labels.antialias) Fail("élsimítás: a menüpont állapota");
    const bool was = AppSettings.Labels.antialias;
    // Goes through the window's own toggle rather than writing the setting, so the menu tick is
    // brought back along with it.
    const TPutBack putBack([&] {
        if (AppSettings.Labels.antialias != was) form.MiToggleAntialias(nullptr);
    });

    if (!form.FActiveMap) Fail("élsimítás: nincs aktív térkép");
    form.ZoomAll();
    QImage pictures[2];
    // The first pass needs smoothing on and the second off. The action runs only if the setting
    // differs, so either starting state works, and picture 0 is the smooth one.
    for (int32_t pass = 0; pass < 2; ++pass) {
        const bool need = pass == 0;
        if (AppSettings.Labels.antialias != need) ExecuteAction(form, "acAntialias");
        if (action->isChecked() != need) Fail("élsimítás: a menüpont nem kapcsol");
        pictures[pass] = ViewBitmap(form, AppSettings.Colors.background);
        DrawActiveMap(form, pictures[pass], true, [&](const TPaintOptions& o) {
            if (o.Antialias != need) Fail("élsimítás: a rajzoló nem követi a beállítást");
        });
    }
    const TBmpPixels smooth(pictures[0]), sharp(pictures[1]);
    const uint32_t background = AppSettings.Colors.background & 0xFFFFFF;
    int32_t differ = 0, drawn = 0;
    // Looks at every second pixel in both directions, about a quarter of the image. Pixels
    // differing from the background prove that something was drawn, since two empty pictures would
    // be equal for the wrong reason.
    for (int32_t y = 0; y < smooth.Image.height(); y += 2)
        for (int32_t x = 0; x < smooth.Image.width(); x += 2) {
            const uint32_t s = smooth.GetPixel(x, y);
            differ += s != sharp.GetPixel(x, y);
            drawn += s != background;
        }
    form.FSelfTestLog.push_back(
        fmt::format("     élsimítás: eltérő képpontok (minta): {}, nem háttér: {}", differ, drawn));
    if (drawn == 0) Fail("élsimítás: üres kép");
    if (differ == 0) Fail("élsimítás: a kép élsimítással is ugyanaz");
}

} // namespace

// Ties the two runners to their section numbers in the caller's table.
void InstallDarkAntialiasSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 80, Antialias);
    SetSectionBody(rows, 88, DarkBackground);
}
