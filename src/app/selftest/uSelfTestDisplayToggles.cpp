/*
 * Drives three self-test sections on the live main window: the display switches of the View menu,
 * the stretched picture shown while the wheel zooms, and the crosshair cursor. A section body
 * changes program state through the window's own actions, handlers or settings, draws the result
 * into an off-screen picture, and hands conditions on pixels, flags and controls to a TAreaCheck
 * together with a Hungarian message. The flags, the viewport and AppSettings are those of the
 * running program, so the bodies set up a TPutBack guard before they change them. Order matters
 * inside a body, because later measurements are compared with earlier ones. The install function
 * at the end ties the bodies to their section numbers.
 */
#include "app/selftest/uSelfTestDisplayToggles.h"

#include "app/fLayers.h"
#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "app/uCrosshair.h"
#include "edit/uEditPaint.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"
#include "render/uPrintOut.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <numbers>

namespace {

// ---- 106

struct TDisplayAction {
    const char* Name;
    // Portable key text, which HasShortcut parses the same way whatever the interface language is.
    const char* Shortcut;
};
// The View menu's display switches in menu order, each with its first shortcut.
constexpr TDisplayAction DisplayActions[] = {
    {"acPointNumbers", "Alt+Shift+0"},  {"acLineWidth", "Alt+Shift+1"},   {"acShowHatches", "Alt+Shift+2"},
    {"acShowFills", "Alt+Shift+3"},     {"acShowSymbols", "Alt+Shift+4"}, {"acShowLabels", "Alt+Shift+5"},
    {"acAntialias", "Alt+Shift+6"},     {"acPrintColors", "Alt+Shift+7"}, {"acShowRasters", "Alt+Shift+8"},
    {"acSmoothRasters", "Alt+Shift+9"}, {"acLeftPanel", "Alt+Shift+B"},   {"acRightPanel", "Alt+Shift+J"}};

// QAction::shortcut gives the primary shortcut alone, so additional shortcuts of the action are
// not looked at. An action that is not found counts as a failure.
bool HasShortcut(const TMainForm& form, const char* action, const char* shortcut) {
    const QAction* a = form.Action(action);
    return a && a->shortcut() == QKeySequence::fromString(shortcut, QKeySequence::PortableText);
}

// The index of the item in the View menu; -1 when it is not there.
int32_t ViewMenuIndex(const TMainForm& form, const char* item) {
    const auto* menu = form.findChild<QMenu*>("mnuView");
    if (!menu) return -1;
    const QList<QAction*> items = menu->actions();
    // QMenu::actions lists separators too, so the index counts them.
    for (int32_t i = 0; i < items.size(); ++i)
        if (items[i]->objectName() == item) return i;
    return -1;
}

// True only when the second item stands directly below the first; a separator between them takes
// an index and makes this false. The test for i >= 0 is needed because a missing first item gives
// -1, and -1 + 1 would match a second item at index 0.
bool FollowsInViewMenu(const TMainForm& form, const char* before, const char* after) {
    const int32_t i = ViewMenuIndex(form, before);
    return i >= 0 && ViewMenuIndex(form, after) == i + 1;
}

bool InViewMenuBoundTo(const TMainForm& form, const char* item, const char* action) {
    return MenuOfItem(form, item) == "mnuView" && ItemActionName(form, item) == action;
}

// A missing action reads as unchecked. The section therefore asks for the checked state first, and
// relies on the negated form only afterwards.
bool ActionChecked(const TMainForm& form, const char* action) {
    const QAction* a = form.Action(action);
    return a && a->isChecked();
}

// Pixels at even x and y that still show the background setting after the map (and with
// withSelection its selection) was drawn as the view draws it.
int32_t BackgroundPixels(TMainForm& form, TMapDoc& doc, bool withSelection) {
    const TViewport& view = *form.FViewport;
    // A side of 0 would give a null image that QPainter cannot draw on, hence at least 1 pixel
    // each way.
    QImage image(std::max(1, view.ClientWidth), std::max(1, view.ClientHeight), QImage::Format_RGB32);
    const TColor back = AppSettings.Colors.background & 0xFFFFFF;
    image.fill(FromBgr(back));
    {
        // The block ends the painting before the pixels are read. The painter is declared after
        // the canvas it draws on, so it is destroyed first.
        QPainter canvas(&image);
        form.ApplyMapScale(&doc);
        std::unique_ptr<TMapPainter> painter = form.CreateMapPainter(canvas);
        painter->DrawMap(&doc);
        if (withSelection) painter->DrawSelection(&doc);
    }
    const TBmpPixels pixels(image);
    int32_t count = 0;
    // One pixel in four is looked at: a view of 800 x 600 gives 400 x 300 = 120000 samples. The
    // count has meaning only against another count of the same view; a higher one means that less
    // was drawn.
    for (int32_t y = 0; y < image.height(); y += 2)
        for (int32_t x = 0; x < image.width(); x += 2)
            if (pixels.GetPixel(x, y) == back) ++count;
    return count;
}

// A map of its own with the active map's template: the samples use real layers and symbols, while
// the active map stays as it is. The caller owns the result, which is never opened in the window.
std::unique_ptr<TMapDoc> TestMapOf(const TMapDoc& active) {
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(active.Template.get());
    return doc;
}

// A map point at fractions of the view's width and height.
TPt ViewPoint(const TMainForm& form, double fx, double fy) {
    // Fractions count from the top left corner of the screen, so a small fy lies near the top.
    // Objects placed this way fall inside the current view and are drawn without moving it.
    const TViewport& view = *form.FViewport;
    return view.ScreenToMap(fx * view.ClientWidth, fy * view.ClientHeight);
}

// An object at a fraction of the view's width, at half its height, on layer; fill sets the rest
// before it is added.
template <class T, class TFill>
T* AddAtViewMiddle(TMainForm& form, TMapDoc& doc, double fx, int32_t layer, TFill fill) {
    // The fill step runs last and may override the position or the layer. The document takes
    // ownership; the returned pointer is borrowed, and the cast relies on AddObject handing back
    // the object it was given.
    auto obj = std::make_unique<T>();
    const TPt at = ViewPoint(form, fx, 0.5);
    obj->X = at.X;
    obj->Y = at.Y;
    obj->Layer = layer;
    fill(*obj);
    return static_cast<T*>(doc.AddObject(std::move(obj)));
}

// Takes the first match in template order among visible layers that can hold a polygon. The
// pointer leads into the template, so it must not be used longer than that template lives.
const TLayerDef* FirstFillLayer(const TTemplate& tpl, TFillMode fill) {
    for (const auto& layer : tpl.Layers)
        if (layer->visible && (layer->geometry == lgAny || layer->geometry == lgPolygon) &&
            layer->fill == fill)
            return layer.get();
    return nullptr;
}

void AddViewRectangle(TMainForm& form, TMapDoc& doc, int32_t layer, int32_t pointLayer, double x1,
                      double x2) {
    // Corners go round the rectangle from the top left. From 0.1 to 0.45 across and 0.2 to 0.8
    // down it covers 0.35 x 0.6 = 21 % of the view, enough for a fill to show clearly in the pixel
    // counts.
    const double y1 = 0.2, y2 = 0.8;
    AddSampleLineAt(
        doc, okPolygon, layer,
        {ViewPoint(form, x1, y1), ViewPoint(form, x2, y1), ViewPoint(form, x2, y2), ViewPoint(form, x1, y2)},
        pointLayer);
}

// Proves each switch by counting background pixels with it on and off: hiding something must
// uncover background, and switching it on again must bring back the very same count.
void SymbolLabelToggles(TMainForm& form) {
    const TAreaCheck check("jelkulcsok, feliratok");
    check(form.FActiveMap && form.FActiveMap->Template, "nincs aktív térkép");
    // Whatever happens, every switch ends on.
    const TPutBack switchesOn([&form] {
        const std::pair<const char*, bool*> flags[] = {{"acShowSymbols", &form.FShowSymbols},
                                                       {"acShowLabels", &form.FShowLabels},
                                                       {"acShowFills", &form.FShowFills},
                                                       {"acShowHatches", &form.FShowHatches}};
        // The action toggles, so it is triggered only for a switch that is off; triggering it for
        // one that is on would hide it. Going through the action keeps its check mark and the flag
        // together.
        for (const auto& [action, flag] : flags)
            if (!*flag) ExecuteAction(form, action);
    });

    check(InViewMenuBoundTo(form, "mnuShowSymbols", "acShowSymbols") &&
              InViewMenuBoundTo(form, "mnuShowLabels", "acShowLabels"),
          "menüpontok");
    bool shortcuts = true;
    for (const TDisplayAction& a : DisplayActions)
        shortcuts = shortcuts && HasShortcut(form, a.Name, a.Shortcut);
    check(shortcuts && FollowsInViewMenu(form, "mnuPointNumbers", "mnuLineWidth") &&
              FollowsInViewMenu(form, "mnuLineWidth", "mnuShowHatches") &&
              FollowsInViewMenu(form, "mnuShowFills", "mnuShowSymbols"),
          "gyorsbillentyűk");
    // Both switches must be on at the start, otherwise the first trigger below would turn them on
    // and the comparisons would run backwards.
    check(ActionChecked(form, "acShowSymbols") && ActionChecked(form, "acShowLabels") && form.FShowSymbols &&
              form.FShowLabels,
          "alapból nem látszanak");

    std::unique_ptr<TMapDoc> doc = TestMapOf(*form.FActiveMap);
    const TTemplate& tpl = *doc->Template;
    const TSymbol* symbol = nullptr;
    // A symbol without drawing elements would leave no pixels to count, so the first one that has
    // some is taken, leaving out code "0".
    for (const auto& s : tpl.Symbols)
        if (s->code != "0" && !s->Elems.empty()) {
            symbol = s.get();
            break;
        }
    check(symbol != nullptr, "nincs jelkulcs a sablonban");
    const TLayerDef* visible = nullptr;
    for (const auto& layer : tpl.Layers)
        if (layer->visible) {
            visible = layer.get();
            break;
        }
    check(visible != nullptr, "nincs látható réteg");
    const int32_t layer = visible->no;
    // Number and id are copied, so they do not depend on the template objects they come from; the
    // layer number is used again after doc has been replaced.
    const std::string symbolId = symbol->id;

    // The three samples stand at a quarter, half and three quarters of the width, so that none
    // covers another and each adds its own pixels to the count.
    AddAtViewMiddle<TMapPoint>(form, *doc, 0.25, layer, [&](TMapPoint& p) { p.Sym = symbolId; });
    TMapObject* placedSymbol = AddAtViewMiddle<TSymbolEnt>(form, *doc, 0.5, layer, [&](TSymbolEnt& s) {
        s.Sym = symbolId;
        s.Scale = 3;
    });
    AddAtViewMiddle<TTextEnt>(form, *doc, 0.75, layer, [](TTextEnt& t) { t.Text = "WWWWWW"; });

    const int32_t all = BackgroundPixels(form, *doc, false);
    ExecuteAction(form, "acShowSymbols");
    check(!form.FShowSymbols && !ActionChecked(form, "acShowSymbols"),
          "az action nem kapcsol ki (jelkulcsok)");
    const int32_t noSymbols = BackgroundPixels(form, *doc, false);
    check(noSymbols > all, "jelkulcsok: kikapcsolva is látszanak");
    // A selected symbol must stay findable although symbols are hidden: drawing the selection has
    // to cover some background again, so this count must fall below the one without symbols.
    placedSymbol->SetSelected(true);
    const int32_t selected = BackgroundPixels(form, *doc, true);
    placedSymbol->SetSelected(false);
    check(selected < noSymbols, "jelkulcsok: a kijelölt jel sem látszik");

    // Symbols come back before labels go, so the next count differs from the full picture by the
    // labels alone, and the output options can be tested for hiding one kind without the other.
    ExecuteAction(form, "acShowSymbols");
    ExecuteAction(form, "acShowLabels");
    check(!form.FShowLabels && !ActionChecked(form, "acShowLabels"), "az action nem kapcsol ki (feliratok)");
    const int32_t noLabels = BackgroundPixels(form, *doc, false);
    check(noLabels > all, "feliratok: kikapcsolva is látszanak");
    // Printing must follow the screen. The options carry the opposite sense of the flags:
    // FShowLabels false has to arrive as HideLabels true.
    TOutputOptions output = DefaultOutputOptions();
    form.GetDisplayOptions(output);
    check(output.HideLabels && !output.HideSymbols, "nyomtatási kép beállításai");
    ExecuteAction(form, "acShowLabels");
    // Equality is expected, not just a lower count: the same map in the same view has to leave
    // exactly as much background as before.
    check(BackgroundPixels(form, *doc, false) == all, "visszakapcsolva nem ugyanaz a kép");
    form.FSelfTestLog.push_back(
        fmt::format("     háttérszínű képpontok (minta) minden: {}, jelkulcs nélkül: {}, felirat nélkül: {}",
                    all, noSymbols, noLabels));

    check(InViewMenuBoundTo(form, "mnuShowHatches", "acShowHatches") &&
              FollowsInViewMenu(form, "mnuShowHatches", "mnuShowFills") &&
              HasShortcut(form, "acShowHatches", "Alt+Shift+2") && ActionChecked(form, "acShowHatches") &&
              form.FShowHatches,
          "sraffozások: menü / action / Alt+Shift+2");
    const TLayerDef* colour = FirstFillLayer(tpl, fmColor);
    const TLayerDef* hatch = FirstFillLayer(tpl, fmHatch);
    check(colour && hatch, "nincs színes / sraffozott kitöltésű réteg a sablonban");
    // Only the numbers are kept, because both pointers lead into the template held by doc, which
    // is replaced next.
    const int32_t colourLayer = colour->no, hatchLayer = hatch->no;

    // A fresh map keeps the symbol and the text out of the fill counts. The two rectangles lie
    // side by side with a gap, so hiding one fill cannot uncover the other.
    doc = TestMapOf(*form.FActiveMap);
    AddViewRectangle(form, *doc, colourLayer, layer, 0.1, 0.45);
    AddViewRectangle(form, *doc, hatchLayer, layer, 0.55, 0.9);
    const int32_t filled = BackgroundPixels(form, *doc, false);
    // Four triggers walk through the combinations, one switch at a time: fills off, both off,
    // hatches off, both on again. Each count belongs to the state left by the trigger before it,
    // so the steps cannot be reordered.
    ExecuteAction(form, "acShowFills");
    const int32_t noFills = BackgroundPixels(form, *doc, false);
    ExecuteAction(form, "acShowHatches");
    check(!form.FShowHatches && !ActionChecked(form, "acShowHatches"),
          "az action nem kapcsol ki (sraffozások)");
    const int32_t neither = BackgroundPixels(form, *doc, false);
    ExecuteAction(form, "acShowFills");
    const int32_t noHatches = BackgroundPixels(form, *doc, false);
    output = DefaultOutputOptions();
    form.GetDisplayOptions(output);
    check(output.HideHatches && !output.HideFills, "nyomtatási kép beállításai (sraffozás)");
    ExecuteAction(form, "acShowHatches");
    // Logged before the comparisons, so the four numbers are at hand when one of them fails.
    form.FSelfTestLog.push_back(
        fmt::format("     háttérszínű képpontok (minta) kitöltéssel: {}, felületkitöltés "
                    "nélkül: {}, sraffozás nélkül: {}, egyik nélkül sem: {}",
                    filled, noFills, noHatches, neither));
    check(noFills > filled, "felületkitöltés: kikapcsolva is látszik");
    check(noHatches > filled, "sraffozás: kikapcsolva is látszik");
    // If one switch also hid the other kind of fill, its count would equal the count with both
    // off, and this strict comparison would fail.
    check(neither > noFills && neither > noHatches, "a két kapcsoló nem független");
    check(BackgroundPixels(form, *doc, false) == filled, "kitöltések visszakapcsolva nem ugyanaz a kép");
}

// ---- 127

void QuickViewPass(TMainForm& form, const TAreaCheck& check, bool zoomIn) {
    // One pass paints the whole map into FMapImage, turns the wheel, and checks the preview that
    // stretches this older image to the new zoom. The image must be painted first, since the
    // preview has nothing else to draw from.
    form.ZoomAll();
    form.InvalidateMap();
    form.RefreshView(false);
    form.PaintMapToBuffer();
    const int32_t cw = form.FMapControl->width(), ch = form.FMapControl->height();
    bool handled = false;
    // A delta of 120 is one wheel notch. Zooming in uses a point off the centre, so that the
    // preview has to shift the image as well as stretch it; zooming out takes two notches about
    // the middle.
    if (zoomIn)
        form.MapMouseWheel(nullptr, 0, 120, QPoint(cw / 3, ch / 3), handled);
    else
        for (int32_t i = 0; i < 2; ++i) form.MapMouseWheel(nullptr, 0, -120, QPoint(cw / 2, ch / 2), handled);
    // The measurement needs the map image to stay at the zoom it was painted at, so the timer is
    // stopped before anything is compared.
    form.FUiTimer->stop();
    check(form.CanPreviewFromMapImage(), "görgetés után nincs gyorsnézet");
    // How many screen pixels one image pixel now covers; above 1 the image is enlarged, below 1
    // reduced. With p, the present screen position of the image's origin, it describes the whole
    // mapping.
    const double ratio = form.FViewport->Zoom / form.FImageZoom;
    check(zoomIn ? ratio > 1.01 : ratio < 0.99, fmt::format("a nyújtás aránya: {:.3f}", ratio));
    const TScreenPt p = form.FViewport->MapToScreen(form.FImageOrigin);

    QImage preview(std::max(1, cw), std::max(1, ch), QImage::Format_RGB32);
    QElapsedTimer clock;
    clock.start();
    {
        // Drawn twice to halve the error of the millisecond clock; the time logged is the integer
        // mean, so 7 ms for both gives 3.
        QPainter canvas(&preview);
        form.DrawMapImagePreview(canvas);
        form.DrawMapImagePreview(canvas);
    }
    const int64_t ms = clock.elapsed() / 2;

    int32_t samples = 0, matches = 0;
    {
        const TBmpPixels source(form.FMapImage);
        const TBmpPixels shown(preview);
        const int32_t w = source.Image.width(), h = source.Image.height();
        const uint32_t back = form.MapBackgroundColor() & 0xFFFFFF;
        for (int32_t y = 4; y < preview.height() - 4; y += 11)
            for (int32_t x = 4; x < preview.width() - 4; x += 13) {
                const uint32_t c = shown.GetPixel(x, y);
                // Maps the centre of a screen pixel back into the image. With p.X = -50 and a
                // ratio of 1.25, x = 100 gives 150.5 / 1.25 = 120.4, so column 120. Rounding down
                // instead of towards zero keeps -0.4 outside the image, at -1.
                const auto sx = static_cast<int32_t>(std::floor((x + 0.5 - p.X) / ratio));
                const auto sy = static_cast<int32_t>(std::floor((y + 0.5 - p.Y) / ratio));
                // The margin of one pixel keeps the 3 x 3 neighbourhood below inside the image. A
                // match anywhere in it counts, because scaling may round to a neighbouring pixel.
                if (sx >= 1 && sx < w - 1 && sy >= 1 && sy < h - 1) {
                    ++samples;
                    bool match = false;
                    for (int32_t dy = -1; dy <= 1 && !match; ++dy)
                        for (int32_t dx = -1; dx <= 1 && !match; ++dx)
                            match = source.GetPixel(sx + dx, sy + dy) == c;
                    if (match) ++matches;
                } else if (sx < -1 || sy < -1 || sx > w || sy > h) {
                    check(c == back, fmt::format("a kép mellett nem háttérszín ({}, {}): {:06x}", x, y, c));
                }
            }
    }
    // Guards against a pass that compared next to nothing. The matches themselves are a figure for
    // the log.
    check(samples > 200, fmt::format("kevés mintapont: {}", samples));
    form.FSelfTestLog.push_back(fmt::format("     gyorsnézet ({}, {:.2f}x): {} ms, egyező képpont {} / {}",
                                            zoomIn ? "nagyítás" : "kicsinyítés", ratio, ms, matches,
                                            samples));
    // Neither the next pass nor the window afterwards should start in the middle of a wheel zoom.
    form.FWheelZooming = false;
}

void QuickView(TMainForm& form) {
    const TAreaCheck check("gyorsnézet");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    const TPutBack fullView([&form] {
        form.FUiTimer->stop();
        form.FWheelZooming = false;
        form.ZoomAll();
        form.InvalidateMap();
    });
    QuickViewPass(form, check, true);
    // Zooming out shrinks the image below the size of the view, which is what brings the
    // background test beside the image into play.
    QuickViewPass(form, check, false);
}

// ---- 122

constexpr TColor Red = 0x0000FF, White = 0xFFFFFF, Black = 0, DarkGrey = 0x202020;

TCursor MapCursor(const TMainForm& form) {
    return ScreenCursorNumber(form.FMapControl->cursor());
}

// A black mask pixel belongs to the cursor. The alpha byte is cut off before the comparison, and
// the point must lie inside the mask.
bool MaskSet(const QImage& mask, int32_t x, int32_t y) {
    return (mask.pixel(x, y) & 0xFFFFFF) == 0;
}

// The installed cursor drawn at (0, 0) on a side × side picture of the background.
QImage DrawnCursor(const TAreaCheck& check, int32_t side, TColor background) {
    // Shows whichever cursor was created last, so CreateCrosshairCursor has to come before it. The
    // result of drawing is checked only after the painter has let go of the picture.
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(FromBgr(background));
    bool drawn = false;
    {
        QPainter canvas(&picture);
        drawn = DrawMapCursorIcon(canvas, 0, 0);
    }
    check(drawn, "a kurzor nem rajzolható ki");
    return picture;
}

bool AllOf(const TBmpPixels& pixels, std::initializer_list<QPoint> at, TColor colour) {
    for (const QPoint p : at)
        if (pixels.GetPixel(p.x(), p.y()) != colour) return false;
    return true;
}

void CheckBitmaps(const TAreaCheck& check) {
    QImage colour, mask;
    // An arm of 10 without a circle gives 2 x 10 + 1 = 21 pixels a side, with the centre at (10,
    // 10); the arms reach the edges, and the pixels off them stay black in the colour picture.
    RenderCrossBitmaps(colour, mask, 10, 0, Red, 1);
    check(colour.width() == 21 && colour.height() == 21 && mask.width() == 21 &&
              CrosshairSide(10, 0, 1) == 21,
          "méret");
    check(MaskSet(mask, 10, 10) && MaskSet(mask, 10, 0) && MaskSet(mask, 20, 10) && !MaskSet(mask, 0, 0) &&
              !MaskSet(mask, 5, 5),
          "maszk");
    const TBmpPixels pixels(colour);
    check(AllOf(pixels, {{10, 0}, {0, 10}}, Red) && pixels.GetPixel(0, 0) == Black, "színes kép");
    // A circle of radius 14 outgrows the arm and needs one pixel of margin: 2 x (14 + 1) + 1 = 31,
    // centre (15, 15).
    RenderCrossBitmaps(colour, mask, 10, 14, Red, 1);
    check(colour.width() == 31 && CrosshairSide(10, 14, 1) == 31, "méret körrel");
    // On the middle row the arm ends at 15 + 10 = 25 and the circle lies at 15 + 14 = 29, so
    // column 27 between them must be empty.
    check(MaskSet(mask, 29, 15) && MaskSet(mask, 15, 1) && MaskSet(mask, 25, 15) && !MaskSet(mask, 27, 15),
          "kör");
}

void CheckInstalledCursor(const TAreaCheck& check) {
    // An arm of 40 makes an 81 pixel picture with its centre at (40, 40). Points off the lines
    // must keep the white of the background, which proves the cursor transparent there.
    check(CreateCrosshairCursor(40, 0, Red, 1), "kurzor");
    {
        const TBmpPixels pixels(DrawnCursor(check, 81, White));
        check(AllOf(pixels, {{2, 2}, {30, 20}, {78, 78}}, White),
              fmt::format("a kurzor háttere nem átlátszó: {:06x}", pixels.GetPixel(2, 2)));
        check(AllOf(pixels, {{40, 40}, {40, 0}, {80, 40}, {10, 40}}, Red) &&
                  AllOf(pixels, {{10, 39}, {10, 41}}, White),
              fmt::format("a szálak színe: {:06x}", pixels.GetPixel(40, 40)));
    }
    // A width of 3 spreads evenly about the centre row: 39, 40 and 41 are red, 38 and 42 are not.
    check(CreateCrosshairCursor(40, 0, Red, 3), "kurzor (3)");
    {
        const TBmpPixels pixels(DrawnCursor(check, 81, White));
        check(AllOf(pixels, {{10, 39}, {10, 40}, {10, 41}}, Red) &&
                  AllOf(pixels, {{10, 38}, {10, 42}}, White),
              "a 3 képpontos szál szélessége");
    }
}

void CheckCircleCursor(const TAreaCheck& check) {
    TCrossCover cover;
    int32_t side = 0;
    BuildCrossCover(cover, 4, 14, 1, side);
    check(side == 31, "a körös kép mérete");
    // White on black makes the drawn brightness equal to the coverage, 0 to 255, so the cursor on
    // screen can be compared directly with the cover array.
    check(CreateCrosshairCursor(4, 14, White, 1), "kurzor (kör)");
    const TBmpPixels pixels(DrawnCursor(check, side, Black));
    // The cover is stored row by row; x and y must be from 0 to side - 1.
    const auto at = [&](int32_t x, int32_t y) {
        return int32_t(cover[size_t(y) * size_t(side) + size_t(x)]);
    };
    int32_t partial = 0;
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) {
            const auto red = static_cast<int32_t>(pixels.GetPixel(x, y) & 0xFF);
            // A few levels of difference are allowed for rounding on the way through the cursor
            // and its blending.
            check(std::abs(red - at(x, y)) <= 6,
                  fmt::format("kör: a(z) {}, {} képpont {}, a lefedettsége {}", x, y, red, at(x, y)));
            if (at(x, y) > 40 && at(x, y) < 215) ++partial;
        }
    check(partial >= 16, fmt::format("nincs élsimítás a körön ({} részlegesen fedett képpont)", partial));
    // Walks round the circle in 48 steps of 7.5° and asks for about a quarter of full coverage at
    // the nearest pixel, so a gap in the arc is found. At 45° the offset is 14 x 0.707 = 9.9,
    // which gives pixel (25, 25).
    for (int32_t i = 0; i < 48; ++i) {
        const double degrees = 7.5 * i, rad = degrees * std::numbers::pi / 180;
        const auto x = static_cast<int32_t>(std::lround(15 + 14 * std::cos(rad)));
        const auto y = static_cast<int32_t>(std::lround(15 + 14 * std::sin(rad)));
        check(at(x, y) >= 64, fmt::format("a körív hiányos {:.1f}°-nál ({})", degrees, at(x, y)));
    }
    // Adds up the coverage within two pixels of the circle, in whole pixels. The arm of 4 ends
    // well inside this band and adds nothing.
    double sum = 0;
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            if (std::abs(std::hypot(x - 15.0, y - 15.0) - 14) < 2) sum += at(x, y) / 255.0;
    // Circumference times 1.35 pixels: 87.96 x 1.35 = 118.8. With 6 % allowed, sums from about
    // 111.6 to 125.9 pass, so a ring drawn too thin or too thick fails.
    const double expected = 2 * std::numbers::pi * 14 * 1.35;
    check(std::abs(sum - expected) < expected * 0.06,
          fmt::format("a körív összes lefedettsége: {:.1f} (várt: {:.1f})", sum, expected));
}

void SaveCursorStrip(TMainForm& form, const TAreaCheck& check) {
    // Four cells of 328 pixels, each an eightfold enlargement of a 41 pixel cursor (2 x 20 + 1).
    // The first two are black on white, the last two white on dark grey, with widths 1 and 2 in
    // turn.
    QImage strip(1312, 328, QImage::Format_RGB32);
    strip.fill(Qt::white);
    {
        QPainter canvas(&strip);
        for (int32_t i = 0; i < 4; ++i) {
            const bool dark = i >= 2;
            check(CreateCrosshairCursor(20, 7, dark ? White : Black, i % 2 ? 2 : 1), "kurzor (minta)");
            const QImage cell = DrawnCursor(check, 41, dark ? DarkGrey : White);
            canvas.drawImage(QRect(328 * i, 0, 328, 328), cell);
        }
    }
    SaveSelfTestPicture(form, strip, "crosshair.png");
}

// Overwrites the global settings and leaves them so; the caller's guard puts them back. The snap
// circle box is expected to be checked because the caller has set snapCircle before.
void CheckSettingsPage(TMainForm& form, const TAreaCheck& check) {
    AppSettings.Cursor.size = 33;
    AppSettings.Cursor.width = 2;
    AppSettings.Cursor.auto_ = false;
    AppSettings.Cursor.color = Red;
    AppSettings.AutoSave.on = false;
    auto dialog = std::make_unique<TSettingsForm>(nullptr);
    TSettingsForm& d = *dialog;
    // The whole dialog is filled, so that its snapshot shows the page as the user would see it.
    d.LoadFromSettings(form.FActiveMap ? form.FActiveMap->Template.get() : nullptr);
    check(d.seCrossWidth->value() == 2, "beállítások lap: vonalvastagság");
    check(d.seCrossSize->value() == 33 && !d.chkCrossAuto->isChecked() && d.cbtnCross->isEnabled() &&
              (d.cbtnCross->Color() & 0xFFFFFF) == Red && d.chkSnapCircle->isChecked(),
          "beállítások lap: szálkereszt");
    check(!d.chkAutoSave->isChecked() && !d.seAutoSaveMin->isEnabled(),
          "beállítások lap: automatikus mentés");
    // A real click runs the box's handlers. Automatic colour was off, so this turns it on and the
    // colour button must become disabled.
    d.chkCrossAuto->click();
    check(!d.cbtnCross->isEnabled(), "a szín a háttérhez igazodva nem választható");
    check(d.chkCrossAuto->parentWidget() == d.tsProgram && d.seAutoSaveMin->parentWidget() == d.tsProgram &&
              d.Pages->indexOf(d.tsProgram) == 0 && d.Pages->tabText(0) == "Általános",
          "a mezők az Általános lapon");
    d.Pages->setCurrentWidget(d.tsProgram);
    // Shown and given a round of events first, so the page is laid out when its snapshot is taken.
    d.show();
    QCoreApplication::processEvents();
    form.SnapshotWindow(&d, "settings_general");
    d.hide();
}

void Crosshair(TMainForm& form) {
    const TAreaCheck check("szálkereszt");
    CheckBitmaps(check);
    check(ContrastCrossColour(White) == Black && ContrastCrossColour(Black) == White &&
              ContrastCrossColour(DarkGrey) == White,
          "a háttérhez igazodó szín");
    // Zero is a case of its own and gives 12, not the lower limit; 3 is raised to 8, 999 is cut to
    // 150, and a value in between stays.
    check(ClampCrosshairArm(0) == 12 && ClampCrosshairArm(3) == 8 && ClampCrosshairArm(999) == 150 &&
              ClampCrosshairArm(40) == 40,
          "szálhossz");

    // A full copy, because the steps below overwrite the global settings field by field.
    const TAppSettings saved = AppSettings;
    const int32_t snapMask = form.FTools->SnapMask, snapTol = form.FTools->SnapTolPx;
    const auto restore = [&form, &saved, snapMask, snapTol] {
        AppSettings = saved;
        form.UpdateSnapButtons();
        // The run's own snap state may differ from the settings': it comes back as it was.
        form.FTools->SnapMask = snapMask;
        form.FTools->SnapTolPx = snapTol;
        form.SelectTool(0);
    };
    {
        // The inner block makes the guard run before the last check of the function, which looks
        // at the cursor after everything was put back.
        const TPutBack putBack(restore);
        form.SelectTool(0);
        // With neither a size nor a snap circle there is nothing of its own to draw, so the
        // system's cross must be in use.
        AppSettings.Cursor.size = 0;
        AppSettings.Cursor.snapCircle = false;
        form.ApplyCursorSettings();
        check(MapCursor(form) == crCross, "alap: a rendszer kurzora");
        AppSettings.Cursor.size = 40;
        AppSettings.Cursor.auto_ = false;
        AppSettings.Cursor.color = Red;
        AppSettings.Cursor.width = 1;
        form.ApplyCursorSettings();
        check(MapCursor(form) == crMapCrosshair && IsScreenCursorRegistered(crMapCrosshair),
              "saját szálkereszt");

        CheckInstalledCursor(check);
        CheckCircleCursor(check);
        SaveCursorStrip(form, check);

        // The helpers above created cursors of their own, so the settings are applied again before
        // the tool checks.
        form.ApplyCursorSettings();
        form.SelectTool(1);
        check(MapCursor(form) == crHandPoint, "mozgatás: kéz");
        // Applying the settings while the move tool is active must not replace its hand; the
        // crosshair returns only with tool 0.
        form.ApplyCursorSettings();
        check(MapCursor(form) == crHandPoint, "mozgatás közben nem változik");
        form.SelectTool(0);
        check(MapCursor(form) == crMapCrosshair, "vissza a szálkeresztre");

        // The snap circle alone, with size 0, is enough to need the program's own cursor, and
        // UpdateSnapButtons must bring it in without ApplyCursorSettings being called.
        AppSettings.Cursor.size = 0;
        AppSettings.Cursor.snapCircle = true;
        form.UpdateSnapButtons();
        check(MapCursor(form) == crMapCrosshair, "csak illesztési kör");

        CheckSettingsPage(form, check);
    }
    check(MapCursor(form) == form.FCursorKind, "visszaállítás");
}

} // namespace

void InstallDisplayToggleSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 106, SymbolLabelToggles);
    SetSectionBody(rows, 127, QuickView);
    SetSectionBody(rows, 122, Crosshair);
}
