/*
 * Takes the print window through one scripted session on the active map, then checks its outputs
 * and the placing of labels in a print frame. The main body adds a short sample line outside the
 * map's bounds, opens the window through its action and calls the helpers in a fixed order. They
 * share the window's live frame: the size, scale, rotation and centre left by one helper are what
 * the next one reads, so a helper moved or left out changes the numbers others expect. Deviations
 * go to Check or Fail with a Hungarian message. A restore step registered before the first change
 * puts the window, the stored areas and the view back. The two label checks have external linkage
 * and work on the active map by themselves.
 */
#include "app/selftest/uSelfTestDrawingPrint.h"

#include "app/fMain.h"
#include "app/fPrintArea.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"
#include "render/uPngFile.h"
#include "render/uPrintOut.h"
#include "render/uSvgCanvas.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Bits of the shift state given to the map's mouse handlers, combined with |. The button below is
// a plain number, not a bit.
constexpr int32_t ssCtrl = 4, ssLeft = 8;
constexpr int32_t mbLeft = 0;

std::string G(double v) {
    return fmt::format("{:g}", v);
}

// The limit itself still passes. A NaN on either side gives false, so a broken value fails the
// check.
bool Near(double a, double b, double tol) {
    return std::fabs(a - b) <= tol;
}

bool NearPt(TPt a, TPt b, double tol) {
    return Near(a.X, b.X, tol) && Near(a.Y, b.Y, tol);
}

TPt Plus(TPt p, double e, double n) {
    return TPt{p.X + e, p.Y + n};
}

// Read in binary, so the bytes arrive unchanged. A file that cannot be opened gives an empty text,
// which then fails the search for its expected parts.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Head(const std::string& text, size_t n) {
    return text.substr(0, std::min(n, text.size()));
}

// Looks the window up anew on each call and relies on Fail not returning, as the pointer is
// dereferenced right after it.
TPrintAreaForm& PrintWindow(TMainForm& form) {
    TPrintAreaForm* window = form.PrintAreaForm();
    if (!window) Fail("az ablak nem látszik");
    return *window;
}

// A reference to the live frame, not a copy: changes made through the fields show through it. Code
// that needs the old value has to copy it, as CtrlDrag does with the centre.
const TPrintArea& Frame(TMainForm& form) {
    return PrintWindow(form).EditedFrame();
}

// The map control's handlers, as the mouse reaches them.
void MouseClick(TMainForm& form, QPoint at) {
    form.MapMouseMove(nullptr, 0, at.x(), at.y());
    form.MapMouseDown(nullptr, mbLeft, 0, at.x(), at.y());
    form.MapMouseUp(nullptr, mbLeft, 0, at.x(), at.y());
}

// Returns 0 for a map without a template or without a usable scale; callers test for > 0 before
// they divide or compare.
double TemplateScale(const TMapDoc& doc) {
    return doc.Template && doc.Template->mapScale > 0 ? doc.Template->mapScale : 0;
}

// ---- the window and its frame

void OpenWindow(TMainForm& form, TMapDoc& doc, TPt lineMiddle) {
    SetSelfTestView(form, lineMiddle, 1000);
    form.RefreshView(false);
    QAction* print = form.Action("acPrint");
    if (!print) Fail("action tiltva");
    bool handled = false;
    // The update handler is run by hand, so the action's enabled state is current without waiting
    // for the program to become idle.
    form.alMainUpdate(print, handled);
    Check(print->isEnabled(), "action tiltva");
    // A frame remembered from an earlier use is dropped, because the check below expects the new
    // frame at the centre of the view.
    if (TPrintAreaForm* window = form.PrintAreaForm()) window->ResetFrameSnapshot();
    ExecuteAction(form, "acPrint");
    Check(form.IsPrintWindowShown(), "az ablak nem látszik");
    TPrintAreaForm& window = PrintWindow(form);
    const TPrintArea& frame = window.EditedFrame();
    Check(NearPt(frame.Center, form.FViewport->Center, 1e-6), "a keret nem a nézet közepén");
    const double mapScale = TemplateScale(doc);
    if (mapScale > 0 && (frame.Scale != mapScale ||
                         window.cbScale->currentText().toStdString() != FormatFloatInv(mapScale, 2)))
        Fail("méretarány: " + G(frame.Scale) + ", mező: " + window.cbScale->currentText().toStdString());
    // The fields hold centimetres and the frame millimetres: 18 becomes 180 and 26 becomes 260.
    window.seW->setValue(18);
    window.seH->setValue(26);
    Check(Near(frame.Width, 180, 1e-9) && Near(frame.Height, 260, 1e-9), "szélesség / magasság");
    // repaint() paints at once instead of queuing, so the frame is drawn on the map here and now.
    form.FMapControl->repaint();
    form.SnapshotWindow(&window, "printareaform");
}

void CtrlDrag(TMainForm& form) {
    TPrintAreaForm& window = PrintWindow(form);
    form.MapMouseMove(nullptr, ssCtrl, 100, 80);
    // Copied by value: the next two moves are compared with this centre, and a reference would
    // follow the frame.
    const TPt c = Frame(form).Center;
    Check(NearPt(c, form.FViewport->ScreenToMap(100, 80), 1e-6), "Ctrl + egér: nem mozdult");
    // Neither a move without Ctrl nor one with Ctrl and the left button held may shift the frame;
    // only Ctrl alone does.
    form.MapMouseMove(nullptr, 0, 140, 90);
    form.MapMouseMove(nullptr, ssCtrl | ssLeft, 160, 90);
    Check(NearPt(Frame(form).Center, c, 1e-6), "Ctrl nélkül / gombbal is mozdult");
    // The window names its fields the surveying way round: the easting, X in a TPt, stands in the
    // Y field. FieldsToFrame fills them by the same rule.
    const std::string easting = FormatDecimal(c.X);
    if (window.edY->text().toStdString() != easting) Fail("Y mező: " + easting);
}

void FieldsToFrame(TMainForm& form, TPt p) {
    TPrintAreaForm& window = PrintWindow(form);
    // The combo's text is followed by an explicit ValueChange; the fields after it are expected to
    // reach the frame on their own.
    window.cbScale->setEditText("2000");
    window.ValueChange(window.cbScale);
    window.seW->setValue(10);
    window.seH->setValue(15);
    window.seRot->setValue(30);
    // Written with three decimals, which is why the centre is compared to 0.001. The state left
    // here, 1:2000, 100 x 150 mm and 30° at p, is what the next helpers start from.
    window.edY->setText(QString::fromStdString(FormatFloatInv(p.X, 3)));
    window.edX->setText(QString::fromStdString(FormatFloatInv(p.Y, 3)));
    const TPrintArea& f = window.EditedFrame();
    if (!(Near(f.Scale, 2000, 1e-9) && Near(f.Width, 100, 1e-9) && Near(f.Height, 150, 1e-9) &&
          f.Rotation == 30 && NearPt(f.Center, p, 0.001)))
        Fail("ablak -> terület: 1:" + G(f.Scale) + " " + G(f.Width) + " x " + G(f.Height) + " " +
             G(f.Rotation) + "°");
}

bool Warns(const TPrintAreaForm& window) {
    return window.lblHint->text().contains("Eltér");
}

void FollowsMapScale(TMainForm& form, TMapDoc& doc) {
    const double mapScale = TemplateScale(doc);
    // The frame stands at 1:2000 by now. A map without a scale, or with the same one, shows no
    // difference to warn about, so there is nothing to test.
    if (!(mapScale > 0) || mapScale == 2000) return;
    TPrintAreaForm& window = PrintWindow(form);
    Check(window.ScaleDiffers() && window.btnMapScale->isEnabled() && Warns(window),
          "méretarány: nincs figyelmeztetés");
    window.btnMapScale->click();
    Check(!window.ScaleDiffers() && window.EditedFrame().Scale == mapScale &&
              !window.btnMapScale->isEnabled() && !Warns(window),
          "méretarány: Térképé");
    {
        // The guard is in place before the template is touched, and tells the window again, so
        // that both the map and the frame return to the old scale.
        TPutBack scaleBack([&] {
            doc.Template->mapScale = mapScale;
            window.MapScaleChanged();
        });
        // After the button the frame follows the map, so a new map scale must reach it without
        // further input.
        doc.Template->mapScale = 2500;
        window.MapScaleChanged();
        Check(window.EditedFrame().Scale == 2500, "méretarány: a térkép változását nem vette át");
    }
    // Back to 1:2000, because FrameGeometry counts on that scale.
    window.cbScale->setEditText("2000");
    window.ValueChange(window.cbScale);
    Check(window.EditedFrame().Scale == 2000, "méretarány: vissza 1:2000");
}

void FrameGeometry(TMainForm& form) {
    const TPrintArea& f = Frame(form);
    // Corners run from the bottom left counter-clockwise, so [0] to [1] is the bottom edge, [1] to
    // [2] the right one, and [3] the top left.
    const TPtArray c = f.GetCorners();
    Check(c.size() == 4, "sarkok");
    const double bottom = PtDist(c[0], c[1]), right = PtDist(c[1], c[2]);
    const double angle = std::atan2(c[1].Y - c[0].Y, c[1].X - c[0].X) * 180 / M_PI;
    // At 1:2000, 100 mm of paper is 200 m on the ground and 150 mm is 300 m.
    Check(Near(bottom, 200, 1e-6) && Near(right, 300, 1e-6) && Near(angle, 30, 1e-6), "sarkok");
    // Paper coordinates start at the top left corner, so that corner has to map to (0, 0) in spite
    // of the rotation.
    const TPt paper = f.MapToPaper(c[3]);
    Check(Near(paper.X, 0, 1e-6) && Near(paper.Y, 0, 1e-6), "bal felső sarok a papíron");
}

void DirectionFromMap(TMainForm& form, TPt p) {
    TEditTools& tools = *form.FTools;
    const TPt middle = Plus(p, -15, -5);
    SetSelfTestView(form, middle, 500);
    form.RefreshView(false);
    // Cancelling must end the measuring without a result, keep the window open and leave the 30°
    // untouched.
    tools.BeginDirectionMeasure(true, true);
    form.CancelCurrentOperation();
    Check(!tools.DirMeasuring && !tools.DirResultOk && form.IsPrintWindowShown() &&
              Frame(form).Rotation == 30,
          "irány: Esc");

    tools.BeginDirectionMeasure(true, true);
    // Clicked two pixels beside the middle of the sample line: the line must still be caught, and
    // a caught line gives the direction with a single click.
    MouseClick(form, SelfTestPixel(form, middle) + QPoint(0, 2));
    Check(!tools.DirMeasuring && tools.DirResultOk, "irány: szakasz");
    form.SetFrameRotationFromPick(tools.DirResult);
    // The sample line runs 30 across and 10 up, so its direction is atan(1/3) = 18.43°. The field
    // is compared more loosely than the frame, since it shows a rounded value.
    const double alongLine = std::atan(1.0 / 3) * 180 / M_PI;
    const double rotation = Frame(form).Rotation;
    if (!Near(rotation, alongLine, 1e-5) || !Near(PrintWindow(form).seRot->value(), rotation, 0.01))
        Fail("irány: " + G(rotation));

    tools.BeginDirectionMeasure(true, true);
    // Ten units above the line, too far to catch it, so this click counts as the first of two free
    // points and the measuring has to go on.
    MouseClick(form, SelfTestPixel(form, Plus(p, -15, 5)));
    if (!tools.DirMeasuring) Fail("irány: két pont (0)");
    MouseClick(form, SelfTestPixel(form, Plus(p, -35, 25)));
    if (tools.DirMeasuring || !tools.DirResultOk) Fail("irány: két pont (1)");
    form.SetFrameRotationFromPick(tools.DirResult);
    // From (-15, 5) to (-35, 25) the direction is (-20, 20), that is 135°; the frame takes the
    // same line as -45°.
    if (!Near(Frame(form).Rotation, -45, 0.01)) Fail("irány két pontból: " + G(Frame(form).Rotation));
}

// n is the number of areas the map had before, and so the index of the first one stored here.
void StoredAreas(TMainForm& form, TMapDoc& doc, int32_t n) {
    TPrintAreaForm& window = PrintWindow(form);
    window.SetRotation(30);
    window.StoreArea("Önteszt A");
    window.SetRotation(45);
    // The name differs only in case, so the entry at n must be overwritten instead of a second one
    // being added. It now holds 45°.
    Check(window.StoreArea("önteszt a") == n, "tárolás: azonos név");
    window.SetRotation(0);
    window.seW->setValue(18);
    // Stored with 0° and 180 mm, so it differs from the first area in both values and a mixed-up
    // recall would show.
    window.StoreArea("Önteszt B");
    const auto stored = [&] { return static_cast<int32_t>(doc.PrintAreas.size()); };
    if (stored() != n + 2 || window.cbAreas->count() != n + 2)
        Fail(fmt::format("tárolt területek: {}", stored()));

    // Recalling must bring back 45° and 100 mm in the frame, in the fields and in the list. The
    // outputs tested later depend on this 100 x 150 mm size.
    window.RecallStoredArea(n);
    const TPrintArea& f = window.EditedFrame();
    if (f.Rotation != 45 || !Near(f.Width, 100, 1e-9) || window.seRot->value() != 45 ||
        window.cbAreas->currentIndex() != n)
        Fail(fmt::format("előhívás: {}°, {} mm, mező {}°, {}. elem", G(f.Rotation), G(f.Width),
                         G(window.seRot->value()), window.cbAreas->currentIndex()));

    const std::string file = SelfTestTempFile("velm_selftest_print.velm");
    {
        TPutBack removeFile([&] { RemoveFileQuietly(file); });
        // File name and modified state are noted and put back after saving, so the live map does
        // not pass for one saved under the temporary name.
        const std::string fileName = doc.FileName;
        const bool modified = doc.Modified;
        doc.SaveMapXml(file);
        doc.FileName = fileName;
        doc.SetModified(modified);
        // Loaded into a separate map, which shows that the areas come from the file and not from
        // memory.
        auto loaded = std::make_unique<TMapDoc>();
        loaded->LoadMapXml(file);
        Check(static_cast<int32_t>(loaded->PrintAreas.size()) == n + 2, "betöltés: tárolt területek");
        const TPrintArea& b = *loaded->PrintAreas[n + 1];
        if (b.Name != "Önteszt B" || !Near(b.Width, 180, 1e-9) || b.Scale != 2000 ||
            !NearPt(b.Center, f.Center, 0.001))
            Fail("betöltés: " + b.Name);
    }
    // Only the second area goes. The first stays at index n for the View menu test and is deleted
    // at the end of the section.
    window.DeleteStoredArea(n + 1);
    Check(stored() == n + 1 && window.cbAreas->count() == n + 1, "törlés");
}

// ---- outputs

void PngWithResolution(TMainForm& form) {
    TPrintAreaForm& window = PrintWindow(form);
    window.cbDpi->setCurrentIndex(0);
    const std::string file = SelfTestTempFile("velm_selftest_print.png");
    // Removed first, so a file left from an earlier run cannot be measured in place of the new
    // one.
    RemoveFileQuietly(file);
    std::string error;
    window.ExportToFile(error, file);
    if (!error.empty()) Fail("PNG: " + error);
    int32_t w = 0, h = 0, ppmX = 0, ppmY = 0;
    ReadPngSizeDpi(file, w, h, ppmX, ppmY);
    // 100 x 150 mm at 150 dpi is 590.6 x 885.8, rounded to 591 x 886 pixels. The stored resolution
    // must make up for the rounding: 5910 pixels per metre gives 591000 / 5910 = 100 mm, while the
    // nominal 5906 would give 100.07 and fail.
    if (w != 591 || h != 886 || ppmX == 0 || ppmY == 0 || !Near(w * 1000.0 / ppmX, 100, 0.01) ||
        !Near(h * 1000.0 / ppmY, 150, 0.01))
        Fail(fmt::format("PNG: {} x {}, {} / {} képpont/m", w, h, ppmX, ppmY));
    RemoveFileQuietly(file);
}

void CheckRingFillAndSvgText() {
    QImage bitmap(100, 100, QImage::Format_ARGB32);
    bitmap.fill(Qt::white);
    {
        TViewport view;
        view.ClientWidth = 100;
        view.ClientHeight = 100;
        QPainter canvas(&bitmap);
        TMapPainter painter(canvas, view);
        TScreenRings rings;
        // Three separate squares of 10 pixels in one fill call. Their centres must be coloured,
        // and (50, 40), which lies between them, must stay white; joining the rings into one
        // outline would colour it.
        for (const auto& [a, b] : {std::pair{10, 10}, {80, 10}, {45, 80}})
            rings.push_back({TScreenPt{double(a), double(b)}, TScreenPt{a + 10.0, double(b)},
                             TScreenPt{a + 10.0, b + 10.0}, TScreenPt{double(a), b + 10.0}});
        painter.FillRings(rings, 0x0000FF, 0);
    }
    // QImage keeps red in the high byte while the painter's colour has it in the low one, so
    // 0x0000FF is read back as 0xFF0000.
    const auto rgb = [&](int x, int y) { return bitmap.pixel(x, y) & 0xFFFFFF; };
    if (rgb(50, 40) != 0xFFFFFF || rgb(15, 15) != 0xFF0000 || rgb(85, 15) != 0xFF0000 ||
        rgb(50, 85) != 0xFF0000)
        Fail("több gyűrűs kitöltés");

    TSvgCanvas svg(1000, 1000, 10, 10);
    svg.Font.Font = QFont("Arial");
    svg.Font.Font.setPixelSize(100);
    svg.Font.Orientation = 300;
    svg.TextOut(500, 500, "210");
    // Writing rotated text must not change the canvas font for the next call.
    if (svg.Font.Orientation != 300) Fail("SVG: a betű forgatása elveszett");
    const std::string doc = SaveSvgDocument(svg);
    // Searching for the position and size starts at the rotation, so they belong to the rotated
    // text. A missing rotation is passed on as npos and caught by the one test below.
    const size_t rotate = doc.find("rotate(");
    const size_t y = rotate == std::string::npos ? rotate : doc.find(" y=\"", rotate);
    const size_t size = rotate == std::string::npos ? rotate : doc.find("font-size=\"", rotate);
    if (y == std::string::npos || size == std::string::npos) Fail("SVG szöveg: " + Head(doc, 300));
    // Reads the whole number at the start of a short slice, stopping at the first character that
    // is not part of it. Anything unreadable becomes -1, which fails the range check instead of
    // raising an unrelated error.
    const auto number = [&](size_t at) {
        try {
            return std::stoi(doc.substr(at, 12));
        } catch (...) {
            return -1;
        }
    };
    const int32_t yValue = number(y + 4), sizeValue = number(size + 11);
    // SVG places text by its baseline, while TextOut is given the top. The baseline therefore lies
    // lower by the ascent, for Arial about nine tenths of the size: near 90 for 100 pixels.
    if (sizeValue != 100 || yValue < 85 || yValue > 95)
        Fail(fmt::format("SVG szöveg alapvonala: y={}, betűméret {}", yValue, sizeValue));
}

bool IsHex6(const std::string& text, size_t at) {
    // The length is tested first, so the iterators below stay inside the text.
    if (at + 6 > text.size()) return false;
    return std::all_of(text.begin() + at, text.begin() + at + 6,
                       [](char c) { return std::isxdigit((unsigned char)c); });
}

void SvgFiles(TMainForm& form, TPt c) {
    TPrintAreaForm& window = PrintWindow(form);
    // Moved to the middle of the map, because at its former place the frame held hardly more than
    // the sample line.
    window.MoveFrameTo(c);
    window.SetRotation(0);
    const std::string file = SelfTestTempFile("velm_selftest_print.svg");
    for (int32_t pass = 0; pass < 2; ++pass) {
        // The first pass exports in colour, the second with entry 3, black and white.
        window.cbColorMode->setCurrentIndex(pass == 0 ? 0 : 3);
        RemoveFileQuietly(file);
        std::string error;
        window.ExportToFile(error, file);
        if (!error.empty()) Fail("SVG: " + error);
        const std::string text = ReadText(file);
        // SVG counts 96 pixels to the inch: 100 mm is 100 x 96 / 25.4 = 377.95 and 150 mm is
        // 566.93. The inner scale is 96 / 2540, so the drawing's own coordinates are hundredths of
        // a millimetre.
        for (const char* part : {"width=\"100mm\" height=\"150mm\" viewBox=\"0 0 377.95 566.93\"",
                                 "<g transform=\"scale(0.0377952755", "<path d=\"M", "<text ", "</svg>"})
            if (!Contains(text, part)) Fail(fmt::format("SVG ({}): {}", pass, Head(text, 300)));
        int32_t colours = 0;
        for (size_t at = text.find("=\"#"); at != std::string::npos; at = text.find("=\"#", at + 3)) {
            // An attribute that starts with # need not be a colour; anything not followed by six
            // hex digits is passed over.
            if (!IsHex6(text, at + 3)) continue;
            ++colours;
            const std::string hex = text.substr(at + 3, 6);
            if (pass == 1 && hex != "000000" && hex != "FFFFFF") Fail("SVG fekete-fehér: #" + hex);
        }
        // Without at least one colour found, the black and white test would pass on an empty
        // drawing.
        Check(colours > 0, "SVG: nincs szín");
    }
    window.cbColorMode->setCurrentIndex(0);
    RemoveFileQuietly(file);
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    // The cast to an unsigned byte keeps values from 0x80 up from spreading their sign into the
    // higher bytes. The caller makes sure that four bytes are there.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

void Clipboard(TMainForm& form) {
    std::string error;
    PrintWindow(form).CopyToClipboard(error);
    if (!error.empty()) Fail("vágólap: " + error);
    const std::string svg = ReadClipboardFormatBytes(ClipFormatSvg);
    if (!Contains(svg, "width=\"100mm\" height=\"150mm\"") || !Contains(svg, "</svg>"))
        Fail("vágólap: SVG: " + Head(svg, 200));
    const std::string png = ReadClipboardFormatBytes(ClipFormatPng);
    const int32_t pngLength = static_cast<int32_t>(png.size());
    // A PNG starts with 8 bytes of signature, then the header chunk's length and type, 4 bytes
    // each, so the width stands at 16. The size test comes first, as it guards the reads after it.
    // 591 matches the exported file, the resolution being unchanged.
    if (png.size() < 24 || png.substr(1, 3) != "PNG" || BigEndian32(png, 16) != 591)
        Fail(fmt::format("vágólap: PNG ({} bájt)", pngLength));
    // pHYs is the PNG chunk that carries the resolution; without it a program that pastes the
    // picture could not know its size on paper.
    Check(Contains(png, "pHYs"), "vágólap: PNG felbontás nélkül");
    TEmfRect rect;
    int32_t records = 0;
    const bool emf = ReadClipboardEmfFrame(rect, records);
    // The frame of an EMF is in hundredths of a millimetre with both edges included, hence the +
    // 1: 0 to 9999 is 10000, that is 100 mm.
    const int32_t across = rect.Right - rect.Left + 1, down = rect.Bottom - rect.Top + 1;
    if (!emf || across != 10000 || down != 15000 || records < 50)
        Fail(fmt::format("vágólap: EMF {} x {}, {} rekord", across, down, records));
    form.FSelfTestLog.push_back(
        fmt::format("     vágólap: SVG + EMF ({} rekord) + PNG ({} bájt)", records, pngLength));
}

void RasterPictures(TMainForm& form, TPt c) {
    TPrintAreaForm& window = PrintWindow(form);
    window.MoveFrameTo(c);
    window.SetRotation(0);
    TOutputOptions options = DefaultOutputOptions();
    form.GetDisplayOptions(options);
    options.Dpi = 100;
    const TMapDocArray maps = form.VisibleMapsInPaintOrder();
    for (int32_t pass = 0; pass < 2; ++pass) {
        options.ColorMode = pass == 0 ? 0 : 3;
        // 100 x 150 mm at the 100 dpi set above: 393.7 and 590.6, rounded to 394 x 591.
        TPrintImage image(394, 591);
        image.RenderFrame(maps, window.EditedFrame(), options);
        int32_t blank = 0, grey = 0, coloured = 0;
        for (int32_t y = 0; y < image.Height; ++y)
            for (int32_t x = 0; x < image.Width; ++x) {
                const TColor p = image.GetPixel(x, y);
                // The low byte is red. White counts as blank, equal channels as grey, black
                // included, and the rest as coloured.
                const uint32_t r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
                if ((p & 0xFFFFFF) == 0xFFFFFF)
                    ++blank;
                else if (r == g && g == b)
                    ++grey;
                else
                    ++coloured;
            }
        if (pass == 0) {
            Check(grey + coloured > 0, "üres kép");
            Check(coloured > 0, "színes kép: nincs színes képpont");
        } else if (coloured > 0 || grey == 0) {
            Fail(fmt::format("fekete-fehér kép: {} színes, {} szürke képpont", coloured, grey));
        }
    }
}

void CloseWindow(TMainForm& form, TPt p) {
    TPrintAreaForm& window = PrintWindow(form);
    // The area stored at n has the same centre and size, so zooming to the frame here also brings
    // it into view for the View menu test that follows.
    window.MoveFrameTo(p);
    window.SetRotation(30);
    form.ZoomToFrame();
    window.close();
    Check(!form.IsPrintWindowShown(), "bezárás");
}

// ---- a stored area on the map

int32_t PreviewPixelsAtBottomEdges(TMainForm& form, const TMapDoc& doc) {
    // Paints nothing but the print frames on white, so a pixel in the preview colour can only come
    // from them.
    QImage bitmap(std::max(1, form.FViewport->ClientWidth), std::max(1, form.FViewport->ClientHeight),
                  QImage::Format_ARGB32);
    bitmap.fill(Qt::white);
    {
        QPainter canvas(&bitmap);
        form.PaintPrintFrames(canvas);
    }
    const TColor c = AppSettings.Colors.preview;
    // The setting keeps red in the low byte and QRgb in the high one, so the channels are taken
    // apart and put together again.
    const QRgb preview = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    int32_t count = 0;
    for (const auto& area : doc.PrintAreas) {
        const TPtArray corners = area->GetCorners();
        const QPoint m =
            SelfTestPixel(form, TPt{(corners[0].X + corners[1].X) / 2, (corners[0].Y + corners[1].Y) / 2});
        // Looks at 7 x 7 pixels round the middle of each bottom edge, which allows for rounding
        // and for the gaps of a broken line. Areas outside the view are left out by the contains
        // test.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QPoint at = m + QPoint(dx, dy);
                if (bitmap.rect().contains(at) && (bitmap.pixel(at) & 0xFFFFFF) == (preview & 0xFFFFFF))
                    ++count;
            }
    }
    return count;
}

void ShownAreaInViewMenu(TMainForm& form, TMapDoc& doc, int32_t n) {
    Check(MenuParentName(form, "mnuShowPrintAreas") == "mnuView" && form.mnuShowPrintAreaNone &&
              form.mnuShowPrintAreaNone->parent() == form.mnuShowPrintAreas,
          "Nézet: menü");
    // The menu is not really opened, so its handler is called by hand to bring the items up to
    // date; the same is done after each choice.
    form.MnuShowPrintAreasClick(form.mnuShowPrintAreas);
    const auto items = [&] { return form.mnuShowPrintAreas->actions(); };
    if (items().size() != static_cast<qsizetype>(doc.PrintAreas.size()) + 1)
        Fail(fmt::format("Nézet: {} menüpont ({} terület)", items().size(), doc.PrintAreas.size()));
    for (int32_t pass = 0; pass < 2; ++pass) {
        // The "none" item comes first, so area n stands at n + 1. QList::value gives null past the
        // end, which the next check reports.
        QAction* item = pass == 0 ? items().value(n + 1) : form.mnuShowPrintAreaNone;
        Check(item != nullptr, "Nézet: választás");
        item->trigger();
        form.MnuShowPrintAreasClick(form.mnuShowPrintAreas);
        const TPrintArea* shown = form.ShownPrintArea();
        Check(pass == 0 ? shown != nullptr : shown == nullptr, "Nézet: választás");
        if (pass == 0) {
            // Fetched again, since the handler may have replaced the items and the earlier pointer
            // need not be valid.
            QAction* again = items().value(n + 1);
            Check(shown == doc.PrintAreas[n].get() && again && again->isChecked(),
                  "Nézet: a választott terület / pipa");
        } else {
            Check(form.mnuShowPrintAreaNone->isChecked(), "Nézet: Nincs pipa");
        }
        // A shown area gives the labels a frame of four corners; without one there must be none.
        Check(form.FrameCorners().size() == (pass == 0 ? 4u : 0u), "Nézet: a feliratkeret");
        const int32_t drawn = PreviewPixelsAtBottomEdges(form, doc);
        if (pass == 0)
            Check(drawn > 0, "Nézet: a tárolt terület nem rajzolódott ki");
        else
            Check(drawn == 0, "Nézet: kikapcsolva is kirajzolódott");
    }
}

} // namespace

// ---- label checks

namespace {

// Where the painter put a label, with At in map coordinates. At and Angle mean something only when
// Placed is true.
struct TLabelAt {
    bool Placed = false;
    TPt At;
    double Angle = 0;
};

// One paint of the active map on a bitmap of the view's size, with the painter changed by adjust.
TLabelAt PaintAndPlace(TMainForm& form, const TMapObject* obj,
                       const std::function<void(TPaintOptions&)>& adjust) {
    TViewport& view = *form.FViewport;
    QImage bitmap(std::max(1, view.ClientWidth), std::max(1, view.ClientHeight), QImage::Format_ARGB32);
    bitmap.fill(Qt::white);
    QPainter canvas(&bitmap);
    std::unique_ptr<TMapPainter> painter = form.CreateMapPainter(canvas);
    // Starts from the options the view itself would use and changes only what adjust touches, so a
    // difference between two calls comes from the adjusted values.
    TPaintOptions o = painter->Options();
    adjust(o);
    painter->SetOptions(o);
    painter->DrawMap(form.FActiveMap);
    TLabelAt result;
    TLabelPlace place;
    // The place is known only after DrawMap has laid the labels out. A label that was laid out but
    // hidden counts as not placed.
    if (painter->TryGetLabelPlace(obj, place) && !place.Hidden) {
        result.Placed = true;
        // Kept in map coordinates, so places from differently rotated views can be compared.
        result.At = view.ScreenToMap(place.X, place.Y);
        result.Angle = place.Angle;
    }
    return result;
}

// The first polygon of layer 20 that has a label and an area over 600, large enough for its label
// to have room to move. Null when the map has none.
TPolyEnt* LabelTestParcel(const TMapDoc& doc) {
    for (const auto& obj : doc.Objects) {
        auto* poly = dynamic_cast<TPolyEnt*>(obj.get());
        if (!poly || !poly->IsPolygon() || poly->Layer != 20) continue;
        std::string label;
        doc.LabelTextOf(label, poly);
        if (!label.empty() && doc.ObjectArea(poly) > 600) return poly;
    }
    return nullptr;
}

// The labelled points of layer 52 in list order, with their label texts.
std::vector<std::pair<const TMapPoint*, std::string>> AddressPoints(const TMapDoc& doc) {
    // The points are borrowed from the map, so the list must not be kept across an edit or an
    // undo.
    std::vector<std::pair<const TMapPoint*, std::string>> points;
    for (const auto& obj : doc.Objects) {
        auto* point = dynamic_cast<const TMapPoint*>(obj.get());
        if (!point || point->Layer != 52) continue;
        std::string text;
        doc.LabelTextOf(text, point);
        if (!text.empty()) points.emplace_back(point, text);
    }
    return points;
}

TBBox Grown(TBBox b, double by) {
    return TBBox{b.MinX - by, b.MinY - by, b.MaxX + by, b.MaxY + by};
}

double Fold180(double a) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350
    // becomes -10 and -190 becomes 170.
    a = std::fmod(a, 360.0);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

// The image of a rotated frame (the view turned, no fixed angle) against the screen (the view
// upright, labels at the frame's angle): same place, 30° more turned on the screen.
void CompareRotated(TMainForm& form, const TMapObject* obj, const TPtArray& corners, bool collisionsOff,
                    const std::string& prefix, const std::string& missing) {
    TViewport& view = *form.FViewport;
    const auto paint = [&](bool image) {
        // The view is turned upright again after each paint, even if it fails. The result is
        // worked out before the guard runs, so its place is converted with the rotation it was
        // painted in.
        TPutBack upright([&] { view.SetRotation(0); });
        if (image) view.SetRotation(30);
        return PaintAndPlace(form, obj, [&](TPaintOptions& o) {
            if (collisionsOff) o.HideCollidingLabels = false;
            o.LabelClipPolygon = corners;
            o.FixedLabelAngleOn = !image;
            o.FixedLabelAngle = image ? 0 : 30;
        });
    };
    const TLabelAt img = paint(true), scr = paint(false);
    form.FSelfTestLog.push_back(fmt::format("     {}: képen {}° ({}, {}), képernyőn {}° ({}, {})", prefix,
                                            FormatDecimal(img.Angle), FormatDecimal(img.At.X),
                                            FormatDecimal(img.At.Y), FormatDecimal(scr.Angle),
                                            FormatDecimal(scr.At.X), FormatDecimal(scr.At.Y)));
    if (!img.Placed || !scr.Placed) Fail(missing);
    // Half a millimetre of paper in map units: 0.5 m at 1:1000. The angles are folded, because
    // 170° in the image and -160° on the screen differ by the expected 30° once the full turn is
    // removed.
    if (PtDist(img.At, scr.At) > 0.5 * view.GetScale() / 1000 ||
        std::fabs(Fold180(scr.Angle - img.Angle - 30)) > 0.5)
        Fail(prefix + ": a képernyőn nem úgy áll, mint a képen");
}

} // namespace

void CheckPrintFrameLabels(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    TPolyEnt* parcel = LabelTestParcel(doc);
    if (!parcel) Fail("feliratkeret: nincs alkalmas földrészlet");
    // The id outlives the undo below, which may replace the objects of the map; the pointer need
    // not.
    const int32_t parcelId = parcel->Id;
    std::string label;
    doc.LabelTextOf(label, parcel);
    const TBBox box = doc.ObjectBounds(parcel);
    const double cE = (box.MinX + box.MaxX) / 2;
    const double s = TemplateScale(doc) > 0 ? TemplateScale(doc) : 1000;
    TPrintArea frame;
    // The frame is as wide as the parcel and centred on its right edge, so its left side cuts the
    // parcel in half. With X from 100 to 140 at 1:1000 it is 40 mm wide and spans 120 to 160, and
    // cE is 120.
    frame.Scale = s;
    frame.Center = TPt{box.MaxX, (box.MinY + box.MaxY) / 2};
    frame.Width = (box.MaxX - box.MinX) * 1000 / s;
    frame.Height = 2 * (box.MaxY - box.MinY) * 1000 / s;
    TViewport& view = *form.FViewport;
    view.ZoomToRect(Grown(box, (box.MaxX - box.MinX) / 2), 30);
    form.ApplyMapScale(&doc);

    const auto framed = [&](const TPtArray& corners) {
        // The corners are copied into the returned function, since one caller passes a temporary
        // that is gone by the time it is painted.
        return [corners](TPaintOptions& o) {
            o.HideCollidingLabels = false;
            o.LabelClipPolygon = corners;
        };
    };
    // Painted once without a frame, for comparison in the log; only the framed label is judged,
    // and it must lie right of the frame's left side.
    const TLabelAt a = PaintAndPlace(form, parcel, framed({}));
    const TLabelAt b = PaintAndPlace(form, parcel, framed(frame.GetCorners()));
    form.FSelfTestLog.push_back(fmt::format(
        "     feliratkeret: {}, képernyőhöz X={}, kerethez X={} (a keret bal széle {})", label,
        FormatDecimal(a.Placed ? a.At.X : 0), FormatDecimal(b.Placed ? b.At.X : 0), FormatDecimal(cE)));
    if (!b.Placed) Fail("feliratkeret: a felirat nem került a keretbe");
    if (b.At.X < cE)
        Fail("feliratkeret: a felirat a kereten kívül (X = " + FormatDecimal(b.At.X) +
             ", a keret bal széle " + FormatDecimal(cE) + ")");

    const auto collisionsOff = [](TPaintOptions& o) { o.HideCollidingLabels = false; };
    const TLabelAt before = PaintAndPlace(form, parcel, collisionsOff);
    if (!before.Placed) Fail("zászló kerülése: nincs felirat");
    const TPt p = before.At;
    // One millimetre of paper at the view's scale, in map units.
    const double r = view.GetScale() / 1000;
    TLabelAt after;
    {
        doc.PushUndo("önteszt: zászló kerülése", false);
        // Set up after the undo step is pushed, so it takes back exactly this step, even when the
        // paint fails.
        TPutBack undo([&] { doc.Undo(); });
        auto flag = std::make_unique<TTextEnt>();
        flag->Text = "ZÁSZLÓ";
        flag->Layer = parcel->Layer;
        // The flagged text starts 0.3 mm from the parcel's label and practically covers it, so the
        // label has to give way. Its flag point lies 3 mm further off.
        flag->X = p.X - 0.3 * r;
        flag->Y = p.Y - 0.3 * r;
        flag->Flagged = true;
        flag->FlagX = p.X - 3.3 * r;
        flag->FlagY = p.Y - 3.3 * r;
        doc.AddObject(std::move(flag));
        after = PaintAndPlace(form, parcel, collisionsOff);
        if (!after.Placed) Fail("zászló kerülése: a felirat eltűnt");
    }
    // Looked up again, because the undo may have replaced the object and left the old pointer
    // invalid.
    parcel = dynamic_cast<TPolyEnt*>(doc.FindById(parcelId));
    if (!parcel) Fail("zászló kerülése: a poligon felirata a zászlózott felirat alatt maradt");
    const double moved = PtDist(p, after.At);
    form.FSelfTestLog.push_back("     zászló kerülése: a felirat " + FormatDecimal(moved / r) +
                                " mm-rel tért ki");
    if (moved < 0.5 * r) Fail("zászló kerülése: a poligon felirata a zászlózott felirat alatt maradt");

    frame.Rotation = 30;
    // Square and centred on the parcel now, so that turning by 30° keeps its middle in the frame.
    frame.Height = frame.Width;
    frame.Center = TPt{cE, (box.MinY + box.MaxY) / 2};
    const TPtArray corners = frame.GetCorners();
    const TMapPoint* sample = nullptr;
    double best = 0;
    for (const auto& [point, text] : AddressPoints(doc)) {
        const double d = PtDist(TPt{point->X, point->Y}, frame.Center);
        // Keeps the address point nearest to the frame's centre; the first one is taken whatever
        // its distance. The pointer stays good, as the map is not edited any more.
        if (!sample || d < best) sample = point, best = d;
    }
    if (!sample) Fail("feliratkeret 30°: nincs címkoordináta");
    CompareRotated(form, parcel, corners, true, "feliratkeret 30°",
                   "feliratkeret 30°: a felirat nem került ki");

    const TPt at{sample->X, sample->Y};
    view.ZoomToRect(TBBox{at.X - 15, at.Y - 15, at.X + 15, at.Y + 15}, 30);
    std::string text;
    doc.LabelTextOf(text, sample);
    const TLayerDef* layer = doc.Template ? doc.Template->LayerByNo(52) : nullptr;
    const TBBox seen = view.VisibleRect();
    const std::string missing = "pontfelirat 30°: nincs elrendezve (" + text + "; " + FormatDecimal(at.X) +
                                ", " + FormatDecimal(at.Y) + "; kerüli: \"" +
                                (layer ? layer->labelAvoid : std::string()) + "\"; nézet " +
                                FormatDecimal(seen.MinX) + ".." + FormatDecimal(seen.MaxX) + ")";
    // Collision handling is left as the view has it, unlike for the parcel, so the label may also
    // be missing because it had to avoid something; the message lists what could explain that.
    CompareRotated(form, sample, corners, false, "pontfelirat 30°", missing);
}

void CheckAddressLabelsInBuildings(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    std::vector<const TPolyEnt*> buildings;
    for (const auto& obj : doc.Objects)
        if (auto* poly = dynamic_cast<const TPolyEnt*>(obj.get());
            poly && poly->Layer == 8 && poly->IsPolygon())
            buildings.push_back(poly);
    const auto inside = [&](const TPolyEnt* building, TPt p) {
        // The point must be inside ring 0 and outside the others, which are holes. A building
        // without rings contains nothing.
        for (int32_t ring = 0; ring < static_cast<int32_t>(building->Rings.size()); ++ring)
            if (PointInPolygon(p, doc.RingCoords(building, ring)) != (ring == 0)) return false;
        return !building->Rings.empty();
    };
    int32_t samples = 0, within = 0;
    std::string outside;
    for (const auto& [point, text] : AddressPoints(doc)) {
        const TPt at{point->X, point->Y};
        const auto found = std::find_if(buildings.begin(), buildings.end(),
                                        [&](const TPolyEnt* b) { return inside(b, at); });
        if (found == buildings.end()) continue;
        const TBBox box = doc.ObjectBounds(*found);
        // Each building is given its own view, grown by its longer side all round, so that its
        // labels are laid out at a size where they can fit.
        form.FViewport->ZoomToRect(Grown(box, std::max(box.MaxX - box.MinX, box.MaxY - box.MinY)), 30);
        const TLabelAt placed =
            PaintAndPlace(form, point, [](TPaintOptions& o) { o.HideCollidingLabels = false; });
        // A label that was not laid out is no sample; the check is about where labels stand, not
        // about how many there are.
        if (!placed.Placed) continue;
        ++samples;
        if (inside(*found, placed.At))
            ++within;
        else
            outside += " " + text;
    }
    form.FSelfTestLog.push_back(fmt::format("     címkoordináta felirata az épületben: {} / {} (kívül:{})",
                                            within, samples, outside));
    // Without a single sample the comparison below would hold for 0 of 0, so this is an error of
    // its own.
    if (samples == 0) Fail("címkoordináta: nincs épületben álló minta");
    if (within < samples) Fail("címkoordináta: a felirat nem az épületben:" + outside);
}

namespace {

// The stored areas as the section found them; a failed run leaves none of its own behind.
TPrintAreaList CopyOfAreas(const TMapDoc& doc) {
    TPrintAreaList copy;
    // The list holds unique pointers, so the areas are copied one by one; the copy stays as it was
    // whatever the test does to the originals.
    for (const auto& area : doc.PrintAreas) copy.push_back(std::make_unique<TPrintArea>(*area));
    return copy;
}

void DrawingPrint(TMainForm& form) {
    Check(MenuOfItem(form, "mnuPrint") == "mnuFile" && ItemActionName(form, "mnuPrint") == "acPrint",
          "menü / action");
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    const TBBox e = doc.DocumentBounds();
    const TPt c{(e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2};
    // 500 units beyond the map's corner, so picking and clicking there meets only the sample line.
    // The bounds are taken before that line is added.
    const TPt p{e.MaxX + 500, e.MaxY + 500};
    const std::string undoCaption = doc.UndoCaption();
    const int32_t n = static_cast<int32_t>(doc.PrintAreas.size());
    const std::string shownBefore = form.FShownPrintArea;

    TMarkedUndoStep step(form, "nyomtatás");
    // The list of unique pointers cannot be copied; held by a shared pointer, it still lets the
    // restore function be copied.
    auto found = std::make_shared<TPrintAreaList>(CopyOfAreas(doc));
    step.Restore([&form, &doc, found, shownBefore] {
        if (TPrintAreaForm* window = form.PrintAreaForm()) {
            if (window->isVisible()) window->close();
            window->ResetFrameSnapshot();
            window->cbColorMode->setCurrentIndex(0);
        }
        // The map may have been closed by then, so it is used only when the window still knows it
        // as open.
        if (form.IsMapOpen(&doc)) doc.PrintAreas = std::move(*found);
        form.SetShownPrintArea(shownBefore);
        form.FViewport->SetRotation(0);
        form.ZoomAll();
    });

    const int32_t pointLayer = doc.VertexLayerFor(20);
    TMapPoint* a = AddSamplePoint(doc, p, pointLayer);
    doc.AfterObjectChanged(a, false);
    TMapPoint* b = AddSamplePoint(doc, Plus(p, -30, -10), pointLayer);
    doc.AfterObjectChanged(b, false);
    // From p to 30 left and 10 down: this gives the middle and the 18.43° that DirectionFromMap
    // expects.
    AddSampleLine(doc, okPolyline, 20, TIdArray{a->Id, b->Id});
    form.DocChanged(nullptr);

    // From here each helper starts from the frame left by the one before it. The outputs come
    // after StoredAreas, which leaves the 100 x 150 mm they expect at 1:2000.
    OpenWindow(form, doc, Plus(p, -15, -5));
    CtrlDrag(form);
    FieldsToFrame(form, p);
    FollowsMapScale(form, doc);
    FrameGeometry(form);
    DirectionFromMap(form, p);
    StoredAreas(form, doc, n);

    PngWithResolution(form);
    CheckRingFillAndSvgText();
    SvgFiles(form, c);
    Clipboard(form);
    RasterPictures(form, c);
    CloseWindow(form, p);
    ShownAreaInViewMenu(form, doc, n);

    CheckPrintFrameLabels(form);
    CheckAddressLabelsInBuildings(form);

    // The View menu test ends with no area shown, so one that was shown before is chosen again.
    if (!shownBefore.empty()) form.SetShownPrintArea(shownBefore);
    // Closing hid the window without destroying it, so it can still delete the area left at index
    // n.
    PrintWindow(form).DeleteStoredArea(n);
    Check(static_cast<int32_t>(doc.PrintAreas.size()) == n, "a teszt területei maradtak");
    // Undoing must take back the sample line and leave the caption of the undo list as it was at
    // the start.
    form.MiUndo(nullptr);
    if (doc.UndoCaption() != undoCaption) Fail("visszavonás után: " + doc.UndoCaption());
    form.ZoomAll();
}

} // namespace

void InstallDrawingPrintSection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 55, DrawingPrint);
}
