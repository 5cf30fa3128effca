/*
 * Drives the background web map through display, source editing, shifting, printing and its
 * dialogs, using tiles and a WMTS description written to a temporary folder and read through file
 * addresses. Tile sets are filled with plain colours, so one pixel tells which source and level
 * was drawn, and download counters tell whether a repeated view was served from memory. The steps
 * build on each other through the shared source, the view and the global web map settings. The
 * WMTS definition produced by the editor step is the one displayed next. A guard in Run puts
 * settings and view back and deletes the folder.
 */
#include "app/selftest/uSelfTestWebMap.h"

#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/fWebMapEdit.h"
#include "app/fWebMapPick.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditPaint.h"
#include "edit/uEditTools.h"
#include "model/uColorContrast.h"
#include "model/uPrintArea.h"
#include "model/uTemplateStore.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "platform/uWebMap.h"
#include "raster/uTileCache.h"
#include "raster/uWebMapRender.h"
#include "raster/uWmsImage.h"
#include "render/uPrintOut.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Colours as the map image gives them, 0xBBGGRR.
constexpr TColor Green = 0x00FF00, Blue = 0xFF0000, Magenta = 0xFF00FF, Yellow = 0x00FFFF, Red = 0x0000FF,
                 White = 0xFFFFFF, Black = 0x000000;
constexpr const char* SourceId = "onteszt";
// A reserved name that never resolves: the sources the picker adds are never fetched.
constexpr const char* UnreachableHost = "https://csempe.velm-onteszt.invalid/";

// Printed in the stored 0xBBGGRR order, so pure red reads 0000ff and blue ff0000. The mask drops
// what lies above the colour bits.
std::string Hex(TColor c) {
    return fmt::format("{:06x}", c & 0xFFFFFF);
}

// One run of the section: its folder of tiles, its source and the steps, which build on each other.
class TWebMapRun {
public:
    TWebMapRun(TMainForm& form, const TAreaCheck& check)
        : Form(form), Check(check),
          Root((fs::path(SelfTestTempFolder()) / "velm_webmap_onteszt").string() + "/"),
          RootUrl("file://" + Root) {}

    void Run();

private:
    TMainForm& Form;
    const TAreaCheck& Check;
    // Root stands first because members are initialised in the order of declaration and RootUrl is
    // built from it. Both end in a slash, since tile paths are appended directly.
    std::string Root, RootUrl;
    TWebMapDef Source;
    // The XYZ level chosen for the starting view in SetUp. XyzDisplay leaves the view zoomed in
    // twofold, so later steps look at level Z + 1 unless they change the zoom.
    int32_t Z = 0;

    TViewport& View() const { return *Form.FViewport; }
    int32_t Width() const { return Form.FMapImage.width(); }
    int32_t Height() const { return Form.FMapImage.height(); }
    // May be null, so it is tested where the layer may not have been created yet.
    TWebMapLayer* Layer() const { return Form.FWebMapLayer.get(); }

    void Render() {
        // Without this the refresh could keep the finished map image and a changed setting would
        // not show.
        Form.InvalidateMap();
        Form.RefreshView(false);
    }
    TColor PixelAt(int32_t x, int32_t y) const { return TBmpPixels(Form.FMapImage).GetPixel(x, y); }
    // The centre of the view once what it asked for has arrived (or the wait ran out).
    TColor SampleMapCentre() {
        // The first drawing sends the requests, the second paints what has arrived. If the wait
        // runs out, the colour comparison in the caller fails.
        Render();
        if (Layer()) {
            Layer()->WaitIdle(20000);
            Render();
        }
        return PixelAt(Width() / 2, Height() / 2);
    }
    TColor Background() const { return Form.MapBackgroundColor() & 0xFFFFFF; }
    void CheckCorners(TColor colour, const std::string& label) {
        // i % 2 picks left or right and i / 2 top or bottom, so i = 2 is the bottom left corner.
        // It reads the image already drawn and does not render again.
        for (int32_t i = 0; i < 4; ++i) {
            const TColor c = PixelAt((i % 2) * (Width() - 1), (i / 2) * (Height() - 1));
            Check(c == colour, fmt::format("{}{}: {}", label, i, Hex(c)));
        }
    }

    // PNG keeps colours without loss, so the checks can compare pixels exactly. An error in
    // creating the folder is passed over here because saving then fails and reports the path.
    void WriteTile(const std::string& relative, int32_t size, TColor colour) {
        const fs::path path = fs::path(Root) / relative;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        QImage tile(size, size, QImage::Format_RGB32);
        tile.fill(FromBgr(colour));
        Check(tile.save(QString::fromStdString(path.string()), "PNG"),
              "a csempe nem írható: " + path.string());
    }
    void WriteXyzTestTile(int32_t z, int64_t x, int64_t y, TColor colour) {
        WriteTile(fmt::format("{}/{}/{}.png", z, x, y), 256, colour);
    }
    // The tiles of one level over the viewport with one tile to spare around it.
    void WriteXyzTestTiles(const TViewport& v, int32_t z, TColor colour) {
        // Level z has 2^z tiles along each side of the unit square, so multiplying a unit
        // coordinate by n and taking the floor gives the tile number.
        const double n = std::ldexp(1.0, z);
        double c0 = 1e300, c1 = -1e300, r0 = 1e300, r1 = -1e300;
        // All four corners are taken because the projection tilts the view slightly, and any of
        // them can hold the lowest or highest tile number.
        for (const auto& [sx, sy] :
             {std::pair{0, 0}, {v.ClientWidth, 0}, {0, v.ClientHeight}, {v.ClientWidth, v.ClientHeight}}) {
            const TPt u = EovToWebMercatorUnit(v.ScreenToMap(sx, sy));
            c0 = std::min(c0, std::floor(u.X * n)), c1 = std::max(c1, std::floor(u.X * n));
            r0 = std::min(r0, std::floor(u.Y * n)), r1 = std::max(r1, std::floor(u.Y * n));
        }
        // The last tile counts too and one is added on each side: columns 5 to 7 become 4 to 8,
        // which is 7 - 5 + 3 = 5. The total is checked before any tile is written, so a wrong
        // level does not pass unnoticed.
        Check((c1 - c0 + 3) * (r1 - r0 + 3) <= 400, "túl sok csempe");
        for (auto x = int64_t(c0) - 1; x <= int64_t(c1) + 1; ++x)
            for (auto y = int64_t(r0) - 1; y <= int64_t(r1) + 1; ++y) WriteXyzTestTile(z, x, y, colour);
    }
    void WriteWmtsTestTile(int32_t level, int64_t col, int64_t row, TColor colour) {
        // The order of level, column and row has to match the address template in
        // WriteCapabilities, and 512 the tile size given there.
        WriteTile(fmt::format("wmts/{}/{}/{}.png", level, col, row), 512, colour);
    }
    void WriteWmtsTestTiles(int32_t level, TColor colour);
    void WriteCapabilities();

    // Replaces the whole list of own sources; the switch, opacity and grey settings stay as they
    // are.
    void UseOwnSources(const TWebMapDefArray& sources, const std::string& current) {
        AppSettings.WebMaps.Sources = sources;
        AppSettings.WebMaps.current = current;
    }

    void SetUp();
    void XyzDisplay();
    void Wms();
    void WmtsEditor(TWebMapDef& d);
    void WmtsDisplay(const TWebMapDef& d);
    void CorrectionGrid();
    void Shift();
    void Print();
    void Windows();
    void PickHook(TWebMapPickForm& w);
};

void TWebMapRun::SetUp() {
    // A shift left under the same source id would move the tiles away from where they are written.
    AppSettings.WebMaps.Shifts.clear();
    View().SetRotation(0);
    SetSelfTestView(Form, TPt{650000, 200000}, 4000);
    ResetWebMapDef(Source);
    Source.Id = SourceId;
    Source.Name = "Önteszt";
    Source.Url = RootUrl + "{z}/{x}/{y}.png";
    Source.ZMin = 0;
    Source.ZMax = 20;
    Source.Attribution = "Önteszt ©";
    Z = XyzZoomForView(View(), Source, 1.0);
    // Keeps room on both sides: Z is at most 19, so the twofold zoom still reaches Z + 1 within
    // ZMax, and a coarser level Z - 1 exists.
    Check(Z > 10 && Z < 20, fmt::format("nagyítási szint: {}", Z));
    WriteXyzTestTiles(View(), Z, Green);
    // The coarser level gets another colour, so choosing the wrong level shows as blue. Level Z +
    // 1 gets no tiles, which the zoom check in XyzDisplay needs.
    WriteXyzTestTiles(View(), Z - 1, Blue);
    UseOwnSources({Source}, SourceId);
    AppSettings.WebMaps.opacity = 100;
    AppSettings.WebMaps.gray = false;
    AppSettings.WebMaps.enabled = false;
}

void TWebMapRun::XyzDisplay() {
    const TColor bg = Background();
    Check(SampleMapCentre() == bg, "kikapcsolva is látszik");
    AppSettings.WebMaps.enabled = true;
    TColor c = SampleMapCentre();
    Check(c == Green, "bekapcsolva: " + Hex(c));
    Check(Layer() && Layer()->Complete && Layer()->Zoom == Z, "nem teljes / más szint");
    // An unchanged view must be redrawn from tiles already held, without a new download.
    const int32_t downloads = Layer()->TileCache->DownloadCount();
    Render();
    Check(Layer()->TileCache->DownloadCount() == downloads, "azonos nézet: új kérés");
    AppSettings.WebMaps.gray = true;
    c = SampleMapCentre();
    // Pure green has a brightness of 0.587 · 255, about 149.7, and all three channels must be
    // equal. The tolerance leaves room for rounding.
    Check(RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c) && std::abs(RedOf(c) - 149) <= 2,
          "szürkeárnyalat: " + Hex(c));
    AppSettings.WebMaps.gray = false;
    AppSettings.WebMaps.opacity = 50;
    c = SampleMapCentre();
    // At half opacity each channel is the mean of background and tile. On a white background green
    // stays 255, while red drops from 255 to about 127.
    Check(std::abs(GreenOf(c) - (GreenOf(bg) + 255) / 2) <= 3, "fedettség: " + Hex(c));
    Check(std::abs(RedOf(c) - RedOf(bg) / 2) <= 3, "fedettség (piros): " + Hex(c));
    AppSettings.WebMaps.opacity = 100;
    // The tiles were written for the unturned view, so only the centre is read here and not the
    // corners.
    View().SetRotation(30);
    Check(SampleMapCentre() == Green, "forgatott nézet");
    View().SetRotation(0);
    // Twice the zoom is one XYZ level more. No tiles exist there, so the green ones of level Z
    // must be enlarged in their place, out to the corners. Blue would mean going back a level too
    // far.
    View().ZoomAt(2.0, View().ClientWidth * 0.5, View().ClientHeight * 0.5);
    c = SampleMapCentre();
    Check(Layer()->Zoom == Z + 1, fmt::format("nagyított szint: {}", Layer()->Zoom));
    Check(c == Green, "hiányzó szint helyett a durvább: " + Hex(c));
    CheckCorners(Green, "sarok ");
}

void TWebMapRun::Wms() {
    // Level 99 lies beyond the source's ZMax of 20, so this file cannot mix with the real tiles.
    // As the WMS address it gives the same magenta picture whatever extent is asked for.
    WriteXyzTestTile(99, 0, 0, Magenta);
    TWebMapDef wms;
    ResetWebMapDef(wms);
    wms.Id = "onteszt_wms";
    wms.Name = "Önteszt WMS";
    wms.Kind = wmkWms;
    wms.Url = RootUrl + "99/0/0.png";
    wms.Layers = "alap";
    wms.Crs = 23700;
    wms.Attribution = "WMS ©";
    UseOwnSources({Source, wms}, wms.Id);
    TColor c = SampleMapCentre();
    Check(c == Magenta, "WMS (EOV): " + Hex(c));
    Check(Layer()->Complete && Layer()->GetErrorText().empty() && Layer()->Def.Kind == wmkWms,
          "WMS: nem teljes");
    // The WMS picture has a loader and a counter of its own, apart from the tile cache.
    const int32_t requests = Layer()->WmsLoader->DownloadCount();
    Render();
    Check(Layer()->WmsLoader->DownloadCount() == requests, "WMS, azonos nézet: új kérés");
    // Index 1 is the WMS source, second in the list set above. The new coordinate system and the
    // turn both call for a new picture.
    AppSettings.WebMaps.Sources[1].Crs = 3857;
    View().SetRotation(20);
    c = SampleMapCentre();
    Check(c == Magenta, "WMS (Web Mercator, forgatva): " + Hex(c));
    View().SetRotation(0);
    {
        TWebMapEditForm editor;
        editor.LoadFromDef(wms);
        editor.btnTestClick();
        Check(Contains(editor.TestResult(), "Rendben"), "WMS Próba: " + editor.TestResult());
    }
    UseOwnSources({Source}, SourceId);
    // The view is still zoomed in twofold, so this green again comes from the coarser level Z.
    Check(SampleMapCentre() == Green, "vissza az XYZ-forrásra");
}

void TWebMapRun::WriteCapabilities() {
    std::string matrices;
    for (int32_t i = 0; i < 5; ++i) {
        // Five scales, each 0.4 times the one before: 20000, 8000, 3200, 1280 and 512.
        const double scale = 20000 * std::pow(0.4, i);
        // Ground width of a tile: the WMTS standard reckons with 0.28 mm pixels, so 512 pixels at
        // 1:20000 cover 2867.2 m. The matrix then needs 520000 / 2867.2, rounded up to 182
        // columns, and 116 rows.
        const double span = scale * 0.00028 * 512;
        // One decimal is always printed, so the point stops the stripping of zeros: 20000.0
        // becomes 20000 and not 2.
        std::string s = fmt::format("{:.1f}", scale);
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        matrices += fmt::format(
            "<TileMatrix><ows:Identifier>{}</ows:Identifier><ScaleDenominator>{}</ScaleDenominator>"
            "<TopLeftCorner>426000 363000</TopLeftCorner><TileWidth>512</TileWidth>"
            "<TileHeight>512</TileHeight><MatrixWidth>{}</MatrixWidth><MatrixHeight>{}"
            "</MatrixHeight></TileMatrix>",
            i, s, int64_t(std::ceil(520000 / span)), int64_t(std::ceil(330000 / span)));
    }
    // The layer, style, format, matrix set and title named here are what WmtsEditor expects in its
    // fields. The address template points back into the test folder.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<Capabilities xmlns=\"http://www.opengis.net/wmts/1.0\" "
        "xmlns:ows=\"http://www.opengis.net/ows/1.1\" "
        "version=\"1.0.0\"><ows:ServiceIdentification><ows:Title>Önteszt WMTS</ows:Title>"
        "</ows:ServiceIdentification><Contents><Layer><ows:Title>Alap</ows:Title><ows:Identifier>alap"
        "</ows:Identifier><Style isDefault=\"true\"><ows:Identifier>default</ows:Identifier></Style>"
        "<Format>image/png</Format><TileMatrixSetLink><TileMatrixSet>EOV</TileMatrixSet></TileMatrixSetLink>"
        "<ResourceURL format=\"image/png\" resourceType=\"tile\" template=\"" +
        RootUrl +
        "wmts/{TileMatrix}/{TileCol}/{TileRow}.png\"/></Layer><TileMatrixSet><ows:Identifier>EOV"
        "</ows:Identifier><ows:SupportedCRS>urn:ogc:def:crs:EPSG::23700</ows:SupportedCRS>" +
        matrices + "</TileMatrixSet></Contents></Capabilities>";
    std::error_code ec;
    fs::create_directories(fs::path(Root) / "wmts", ec);
    std::ofstream out(fs::path(Root) / "wmts" / "caps.xml", std::ios::binary);
    out << text;
    // Flushing first brings out write errors that the buffer would otherwise hide until the stream
    // closes.
    Check(bool(out.flush()), "a leíró nem írható");
}

void TWebMapRun::WriteWmtsTestTiles(int32_t level, TColor colour) {
    // Has to be the same formula as in WriteCapabilities, or the files would not lie where the
    // layer looks for them.
    const double span = 20000 * std::pow(0.4, level) * 0.00028 * 512;
    const TViewport& v = View();
    double c0 = 1e300, c1 = -1e300, r0 = 1e300, r1 = -1e300;
    for (const auto& [sx, sy] :
         {std::pair{0, 0}, {v.ClientWidth, 0}, {0, v.ClientHeight}, {v.ClientWidth, v.ClientHeight}}) {
        const TPt p = v.ScreenToMap(sx, sy);
        // Columns count eastwards from 426000 and rows downwards from 363000. At level 1 a tile
        // spans 1146.88 m, so the point 650000, 200000 falls in column 195, row 142.
        const double col = std::floor((p.X - 426000) / span), row = std::floor((363000 - p.Y) / span);
        c0 = std::min(c0, col), c1 = std::max(c1, col), r0 = std::min(r0, row), r1 = std::max(r1, row);
    }
    Check((c1 - c0 + 3) * (r1 - r0 + 3) <= 400, "WMTS: túl sok csempe");
    for (auto x = int64_t(c0) - 1; x <= int64_t(c1) + 1; ++x)
        for (auto y = int64_t(r0) - 1; y <= int64_t(r1) + 1; ++y) WriteWmtsTestTile(level, x, y, colour);
}

// Fills d with the definition read from the description; WmtsDisplay then draws with it.
void TWebMapRun::WmtsEditor(TWebMapDef& d) {
    WriteCapabilities();
    TWebMapDef start;
    ResetWebMapDef(start);
    start.Id = "onteszt_wmts";
    start.Kind = wmkWmts;
    start.Attribution = "WMTS ©";
    TWebMapEditForm e;
    e.LoadFromDef(start);
    // The form is not shown here, so isVisible would be false for every group. isHidden tells
    // which ones were put away for the chosen kind.
    Check(!e.gbWmts->isHidden() && e.gbXyz->isHidden() && e.gbWms->isHidden() && e.cbKind->count() == 3,
          "WMTS-mezők");
    Check(e.cbWmtsLayer->count() == 0 && Contains(e.WmtsInfo(), "Lekérdezés"), "WMTS: üres mezők");
    // Before the description is read there are no levels or template, so the definition must be
    // refused.
    Check(!ValidateWebMapDef(e.CurrentDef()).empty(), "WMTS: lekérdezés nélkül is érvényes");
    e.edUrl->setText(QString::fromStdString(RootUrl + "wmts/nincs.xml"));
    e.btnCapsClick();
    // A missing file has to be reported as 404 even when the address is a file address.
    Check(Contains(e.WmtsInfo(), "404"), "WMTS, hiányzó leíró: " + e.WmtsInfo());
    e.edUrl->setText(QString::fromStdString(RootUrl + "wmts/caps.xml"));
    e.btnCapsClick();
    Check(e.cbWmtsLayer->count() == 1 && e.cbWmtsLayer->currentText() == "alap" &&
              e.cbWmtsSet->currentText() == "EOV" && e.cbWmtsStyle->currentText() == "default" &&
              e.cbWmtsFormat->currentText() == "image/png",
          "WMTS: a leírás mezői");
    Check(Contains(e.WmtsInfo(), "5 szint"), "WMTS, szintek: " + e.WmtsInfo());
    Check(e.edName->text() == QString::fromUtf8("Önteszt WMTS"), "WMTS: a név a leírásból");
    d = e.CurrentDef();
    Check(d.Kind == wmkWmts && d.Layers == "alap" && d.MatrixSet == "EOV" && d.Crs == 23700 &&
              d.Levels.size() == 5 && !d.Template.empty() && ValidateWebMapDef(d).empty(),
          "WMTS: a forrás");
    // A stored definition must fill the lists and keep its levels without the description being
    // read again.
    e.LoadFromDef(d);
    Check(e.cbWmtsLayer->currentText() == "alap" && e.cbWmtsSet->currentText() == "EOV" &&
              e.CurrentDef().Levels.size() == 5 && e.CurrentDef().Template == d.Template,
          "WMTS: a tárolt forrás vissza");
    // Levels and template belong to the address they were read from. With another address they
    // must not be handed out, or tiles would be asked for by the wrong description.
    e.edUrl->setText(QString::fromStdString(RootUrl + "wmts/masik.xml"));
    Check(e.CurrentDef().Levels.empty() && e.CurrentDef().Template.empty() &&
              !ValidateWebMapDef(e.CurrentDef()).empty(),
          "WMTS: átírt címnél a régi szintek maradtak");
    // Typing the old address back makes the stored levels valid again without a new query.
    e.edUrl->setText(QString::fromStdString(d.Url));
    Check(e.CurrentDef().Levels.size() == 5 && ValidateWebMapDef(e.CurrentDef()).empty(),
          "WMTS: a visszaírt cím");
    // Changing the kind must also drop the WMTS layer name and levels, so they do not end up in a
    // WMS definition.
    e.cbKind->setCurrentIndex(1);
    e.cbKindChange();
    Check(e.CurrentDef().Kind == wmkWms && e.CurrentDef().Levels.empty() && e.CurrentDef().Layers.empty(),
          "WMTS → WMS");
}

void TWebMapRun::WmtsDisplay(const TWebMapDef& d) {
    const double z0 = View().Zoom;
    UseOwnSources({Source, d}, d.Id);
    const int32_t zw = WmtsLevelForView(View(), d, 1.0);
    // Levels run from 0 to 4. Staying within 1 to 3 leaves a finer level for the zoom below.
    Check(zw >= 1 && zw <= 3, fmt::format("WMTS-szint: {}", zw));
    WriteWmtsTestTiles(zw, Yellow);
    TColor c = SampleMapCentre();
    Check(c == Yellow, "WMTS: " + Hex(c));
    Check(Layer()->Complete && Layer()->GetErrorText().empty() && Layer()->Def.Kind == wmkWmts &&
              Layer()->Zoom == zw,
          "WMTS: nem teljes / más szint");
    CheckCorners(Yellow, "WMTS, sarok ");
    const int32_t downloads = Layer()->TileCache->DownloadCount();
    Render();
    Check(Layer()->TileCache->DownloadCount() == downloads, "WMTS, azonos nézet: új kérés");
    View().SetRotation(20);
    c = SampleMapCentre();
    Check(c == Yellow, "WMTS, forgatva: " + Hex(c));
    View().SetRotation(0);
    // The result is not used: the call draws the unturned view again, so the tiles of level zw are
    // in place before zooming in.
    SampleMapCentre();
    // The scales differ by a factor of 0.4, so a zoom of 2.5 is exactly one level. That level has
    // no tiles and yellow has to come from level zw.
    View().ZoomAt(2.5, View().ClientWidth * 0.5, View().ClientHeight * 0.5);
    c = SampleMapCentre();
    Check(Layer()->Zoom == zw + 1, fmt::format("WMTS, nagyított szint: {}", Layer()->Zoom));
    Check(c == Yellow, "WMTS, hiányzó szint helyett a durvább: " + Hex(c));
    View().Zoom = z0;
    {
        TWebMapEditForm e;
        e.LoadFromDef(d);
        e.btnTestClick();
        Check(Contains(e.TestResult(), "404"), "WMTS Próba, hiányzó csempe: " + e.TestResult());
        int32_t col = 0, row = 0;
        // Gives the very tile the test button asks for. It was missing at the first click; once
        // written, the same click must succeed.
        const int32_t level = WmtsTestTile(d, col, row);
        WriteWmtsTestTile(level, col, row, Red);
        e.btnTestClick();
        Check(Contains(e.TestResult(), "Rendben"), "WMTS Próba: " + e.TestResult());
    }
    UseOwnSources({Source}, SourceId);
    // Undoes the twofold zoom from XyzDisplay, so level Z is drawn from its own tiles. Going back
    // to z0 needs the enlarged ones again.
    View().Zoom = z0 * 0.5;
    Check(SampleMapCentre() == Green, "WMTS után vissza az XYZ-forrásra");
    View().Zoom = z0;
    Check(SampleMapCentre() == Green, "WMTS után vissza az XYZ-forrásra, nagyítva");
}

void TWebMapRun::CorrectionGrid() {
    const auto gridStep = [&](bool on, const std::string& message, bool green) {
        AppSettings.WebMaps.grid = on;
        // Setting the option alone is not enough: the global flag is compared after drawing, once
        // the layer has been brought up to date. The last call looks only at the flag and leaves
        // the grid on.
        const TColor c = SampleMapCentre();
        Check(UseEovCorrectionGrid == on && (!green || c == Green), message);
    };
    gridStep(true, "rács bekapcsolva", true);
    gridStep(false, "rács kikapcsolva", true);
    gridStep(true, "rács vissza", false);
}

void TWebMapRun::Shift() {
    {
        TMapDoc* active = Form.FActiveMap;
        // Created before the active map is set to null, so the map comes back even if the check
        // throws.
        const TPutBack back([&] { Form.FActiveMap = active; });
        Form.FActiveMap = nullptr;
        Check(!Form.UpdateWebMapLayer(), "térkép nélkül is látszik");
    }
    Check(SampleMapCentre() == Green, "eltolás előtt");
    ExecuteAction(Form, "acToolWebMapShift");
    Check(Form.FTools->Tool == 79, "eltolás eszköz");
    const int32_t w = View().ClientWidth, h = View().ClientHeight;
    // The two clicks mean from here to there: 40 pixels right and 30 up. The stored shift must
    // equal the difference of the two points in map units.
    const TPt p1 = View().ScreenToMap(w / 2, h / 2), p2 = View().ScreenToMap(w / 2 + 40, h / 2 - 30);
    ToolClickAtPixel(Form, QPoint(w / 2, h / 2));
    ToolClickAtPixel(Form, QPoint(w / 2 + 40, h / 2 - 30));
    double dx = 0, dy = 0;
    const bool stored = FindWebMapShift(AppSettings.WebMaps.Shifts, SourceId, dx, dy);
    Check(stored && std::fabs(dx - (p2.X - p1.X)) < 1e-6 && std::fabs(dy - (p2.Y - p1.Y)) < 1e-6,
          fmt::format("eltolás: {:g} {:g}", dx, dy));
    // Tiles exist only around the view with one to spare, so a shift of 20000 units leaves nothing
    // to draw and the background shows.
    SetWebMapShift(AppSettings.WebMaps.Shifts, SourceId, 20000, 0);
    Check(SampleMapCentre() == Background(), "eltolva a csempék nélküli helyre");
    Check(Layer()->ShiftDx == 20000 && Layer()->ShiftDy == 0, "a rajzoló eltolása");
    {
        TWebMapPickForm pick;
        pick.LoadFromSettings();
        Check(pick.SelectedId() == SourceId && pick.btnShiftClear->isEnabled(), "ablak: az eltolt forrás");
        pick.SelectId("");
        Check(!pick.btnShiftClear->isEnabled(), "ablak: eltolás törlése háttér térkép nélkül");
        pick.SelectId(SourceId);
        pick.btnShiftClearClick();
        // The button is already off while the shift is still in the settings: the window keeps the
        // deletion to itself until SaveToSettings.
        Check(!pick.btnShiftClear->isEnabled() &&
                  FindWebMapShift(AppSettings.WebMaps.Shifts, SourceId, dx, dy),
              "ablak: az eltolás törlése csak az OK-ra");
        pick.SaveToSettings();
    }
    Check(!FindWebMapShift(AppSettings.WebMaps.Shifts, SourceId, dx, dy) && AppSettings.WebMaps.enabled,
          "eltolás törlése");
    Check(SampleMapCentre() == Green, "eltolás törlése után");
    Form.SelectTool(0);
}

void TWebMapRun::Print() {
    TPrintArea area;
    area.Center = View().Center;
    area.Width = area.Height = 40;
    area.Scale = 4000;
    area.Rotation = 0;
    TOutputOptions options = DefaultOutputOptions();
    options.Dpi = 600;
    options.Transparent = false;
    Form.GetDisplayOptions(options);
    // The options only point to the form's layer, so printing uses the same object and cache as
    // the screen.
    Check(options.WebMap && options.WebMap == Layer(), "nyomtatási beállítás: nincs háttér térkép");
    int32_t w = 0, h = 0;
    std::string message;
    Check(CheckImageSize(area, 600, w, h, message), message);
    // Repeats the size, resolution, centre and scale of the printed picture, so that the level and
    // the tiles written below match what printing asks for.
    TViewport pv;
    pv.ClientWidth = w;
    pv.ClientHeight = h;
    pv.Dpi = 600;
    pv.Center = area.Center;
    pv.SetScale(4000);
    // The ratio 600 / 200 = 3 picks a level as if for 200 dots per inch. That is about 1.6 levels
    // coarser than full printer resolution, hence zp below zd.
    const int32_t zp = XyzZoomForView(pv, Source, 600.0 / 200), zd = XyzZoomForView(pv, Source, 1.0);
    Check(Z <= zp && zp < zd,
          fmt::format("nyomtatási szint: {} (képernyő: {}, a nyomtató felbontásán: {})", zp, Z, zd));
    // Tiles held from the screen would hide the files rewritten in red, as zp may be the same
    // level as Z.
    Layer()->TileCache->Reset();
    WriteXyzTestTiles(pv, zp, Red);
    const TMapDocArray maps = Form.VisibleMapsInPaintOrder();
    {
        TPrintImage image(w, h);
        image.RenderFrame(maps, area, options);
        const TColor c = image.GetPixel(w / 2, h / 2);
        Check(c == Red, "nyomtatás: " + Hex(c));
        Check(image.GetPixel(5, 5) == Red, "nyomtatás: a sarok");
        Check(image.GetPixel(w - 1, h - 1) == White, "forrásmegjelölés: az alap");
        bool text = false;
        // Both the red map and the white base of the credit line have a red channel of 255, so a
        // value under 160 can come only from the lettering.
        for (int32_t x = w - 240; x < w; ++x) text = text || RedOf(image.GetPixel(x, h - 24)) < 160;
        Check(text, "forrásmegjelölés: a szöveg");
        options.ColorMode = 2;
        image.RenderFrame(maps, area, options);
        const TColor g = image.GetPixel(w / 2, h / 2);
        // Red turns into a dark grey of about 76. The limit of 200 also rules out bare white
        // paper, which has equal channels too.
        Check(RedOf(g) == GreenOf(g) && GreenOf(g) == BlueOf(g) && RedOf(g) < 200,
              "szürke nyomtatás: " + Hex(g));
        options.ColorMode = 0;
        // The counter-check: without the layer the same spot is white, so the red before came from
        // the web map.
        options.WebMap = nullptr;
        image.RenderFrame(maps, area, options);
        Check(image.GetPixel(w / 2, h / 2) == White, "háttér térkép nélkül");
        options.WebMap = Layer();
    }
    Check(Contains(RenderFrameToSvg(maps, area, options), "<image"), "SVG: nincs kép");
    const TColor e = TBmpPixels(RenderFrameToBitmap(maps, area, options, 200, 200)).GetPixel(100, 100);
    Check(e == Red, "EMF: " + Hex(e));
    AppSettings.WebMaps.enabled = false;
    TOutputOptions off = DefaultOutputOptions();
    Form.GetDisplayOptions(off);
    // The dialog checks that follow need the web map switched on.
    AppSettings.WebMaps.enabled = true;
    Check(!off.WebMap, "kikapcsolva is nyomtat");
}

void TWebMapRun::Windows() {
    QAction* pick = Form.Action("acWebMapPick");
    QAction* shift = Form.Action("acToolWebMapShift");
    QAction* button = FindMenuItem(Form, "tbWebMap");
    Check(pick && shift && pick->isVisible() && shift->isVisible() &&
              MenuPlaced(Form, "mnuWebMapPick", "mnuRaster", "acWebMapPick", "Raszter") &&
              MenuPlaced(Form, "mnuToolWebMapShift", "mnuRaster", "acToolWebMapShift", "Raszter") && button &&
              ItemActionName(Form, "tbWebMap") == "acWebMapPick" && !button->isCheckable() && !button->menu(),
          "menü / eszköztár");
    bool removed = false;
    for (const char* name : {"acWebMap", "mnuWebMap", "acWebMapShiftClear", "mnuWebMapShiftClear"})
        removed = removed || Form.findChild<QObject*>(name) || FindMenuItem(Form, name);
    Check(!removed, "megszűnt parancs maradt");
    for (QAction* item : Form.findChild<QMenu*>("mnuView")->actions())
        Check(!item->text().contains(QString::fromUtf8("Háttér térkép")),
              "Nézet menü: " + item->text().toStdString());
    Check(pick->property("imageIndex").toInt() == 78 &&
              pick->shortcut() == QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_H) &&
              shift->property("tag").toInt() == 79 && shift->property("groupIndex").toInt() == 1 &&
              EditToolName(79) == "Háttér térkép eltolása",
          "ikon, gyorsbillentyű, eszköz");
    Render();
    Check(Form.FWebMapShown && Layer() && Layer()->Drawn, "rajzolva");

    {
        // On a black ground the painted label stands out: its corner must be white, while the
        // opposite corner stays untouched.
        QImage bitmap(400, 60, QImage::Format_RGB32);
        bitmap.fill(Qt::black);
        {
            QPainter canvas(&bitmap);
            Form.PaintWebMapBackground(canvas, 400, 60);
        }
        const TBmpPixels pixels(bitmap);
        Check(pixels.GetPixel(399, 59) == White, "a felirat háttere");
        Check(pixels.GetPixel(5, 5) == Black, "a felirat a sarokban");
        bool text = false;
        for (int32_t row : {52, 50})
            for (int32_t x = 250; x <= 395; ++x) text = text || RedOf(pixels.GetPixel(x, row)) < 160;
        Check(text, "a felirat szövege");
    }

    const TPt u = EovToWebMercatorUnit(TPt{650750, 239000});
    // Written for the test click below. 16384 is 2^14, the number of tiles along one side at level
    // 14.
    WriteXyzTestTile(14, int64_t(std::floor(u.X * 16384)), int64_t(std::floor(u.Y * 16384)), Yellow);
    {
        TWebMapEditForm e;
        e.LoadFromDef(Source);
        Check(!e.gbXyz->isHidden() && e.gbWms->isHidden() && e.lblPwNote->isHidden(), "XYZ-mezők");
        e.btnTestClick();
        Check(Contains(e.TestResult(), "Rendben"), "Próba: " + e.TestResult());
        std::string missing = Source.Url;
        // Puts a folder that does not exist in front of the level, so the address stays well
        // formed but finds no tile.
        missing.replace(missing.find("{z}"), 3, "nincs/{z}");
        e.edUrl->setText(QString::fromStdString(missing));
        e.btnTestClick();
        Check(Contains(e.TestResult(), "404"), "Próba, hiányzó csempe: " + e.TestResult());
        e.edUrl->setText(QString::fromStdString(Source.Url));
        const TWebMapDef back = e.CurrentDef();
        Check(back.Id == Source.Id && back.Url == Source.Url && back.Name == Source.Name &&
                  back.Attribution == Source.Attribution && back.ZMax == 20 && back.Kind == wmkXyz,
              "a mezők vissza");
        e.cbKind->setCurrentIndex(1);
        e.cbKindChange();
        Check(!e.gbWms->isHidden() && e.gbXyz->isHidden() && e.CurrentDef().Kind == wmkWms, "WMS-mezők");
        // A stored password that cannot be decoded must pass through the editor unchanged.
        // Otherwise opening and saving a source would lose it.
        TWebMapDef locked = Source;
        locked.User = "a";
        locked.StoredPassword = "2:xyz";
        locked.PasswordLost = true;
        e.LoadFromDef(locked);
        Check(!e.lblPwNote->isHidden() && e.CurrentDef().StoredPassword == locked.StoredPassword &&
                  e.CurrentDef().PasswordLost,
              "vissza nem fejthető jelszó marad");
        // A typed password replaces the stored one and clears the mark of the loss.
        e.edPassword->setText("ab");
        Check(e.CurrentDef().Password == "ab" && !e.CurrentDef().PasswordLost &&
                  e.CurrentDef().StoredPassword.empty(),
              "új jelszó");
    }

    WebMapPickHook = [this](TWebMapPickForm& w) { PickHook(w); };
    {
        // The hook holds this object, so it has to be cleared even when a check inside the window
        // throws.
        const TPutBack unhook([] { WebMapPickHook = nullptr; });
        ExecuteAction(Form, "acWebMapPick");
    }
    Check(!AppSettings.WebMaps.enabled, "az ablak után bekapcsolva maradt");
}

void TWebMapRun::PickHook(TWebMapPickForm& w) {
    const TAreaCheck check("Háttér térkép ablak");
    {
        TSettingsForm settings(nullptr);
        check(!settings.findChild<QObject*>("tsWebMaps") && !settings.findChild<QObject*>("GWebMaps"),
              "Beállítások: a lap megmaradt");
    }
    check(fs::exists(fs::path(FactoryTemplateFolder()) / "webmaps.xml"), "nincs gyári webmaps.xml");
    check(FactoryWebMapErrors().empty(), "gyári források: " + FactoryWebMapErrors());
    // Rows counted with the title row, as the grid shows them.
    const auto rows = [&w] { return w.Grid->rowCount() + 1; };
    const auto n = int32_t(AllWebMapDefs(AppSettings.WebMaps.Sources).size());
    check(rows() == n + 2, fmt::format("sorok: {}", rows()));
    check(CellText(w.Grid, 0, 0) == "(nincs háttér térkép)", "az első sor: " + CellText(w.Grid, 0, 0));
    check(w.Grid->alternatingRowColors() &&
              w.Grid->palette().color(QPalette::AlternateBase) == w.Grid->palette().color(QPalette::Button) &&
              w.Grid->selectionBehavior() == QAbstractItemView::SelectRows &&
              w.Grid->verticalHeader()->isHidden(),
          "táblázat-beállítások");
    check(w.Pages->count() == 2 && w.Pages->currentWidget() == w.tsMaps, "lapok");
    check(AppSettings.WebMaps.enabled && w.SelectedId() == SourceId,
          "a jelenlegi nincs kijelölve: " + w.SelectedId());
    TWebMapDef selected;
    w.SelectId("");
    check(w.Grid->currentRow() == 0 && w.SelectedId().empty() && !w.SelectedDef(selected) &&
              !w.btnEdit->isEnabled() && !w.btnDelete->isEnabled() && !w.btnCopy->isEnabled() &&
              !w.btnShiftClear->isEnabled() && w.btnNew->isEnabled(),
          "a háttér térkép nélküli sor gombjai");
    w.SelectId(DefaultWebMapId());
    check(w.Grid->currentRow() == 1 && w.SelectedDef(selected) && selected.Factory &&
              !w.btnEdit->isEnabled() && !w.btnDelete->isEnabled() && w.btnCopy->isEnabled(),
          "gyári sor gombjai");
    // The size of the tile store is worked out only when its page is opened.
    check(w.lblCacheUsed->text().isEmpty(), "a tárméret a lap megnyitása előtt");
    w.tsOptionsShow();
    check(w.lblCacheUsed->text().startsWith("Foglalt"),
          "a tárméret a lapon: " + w.lblCacheUsed->text().toStdString());

    // Adds an own source under a fresh id and returns that id; PutOwnSource also selects the new
    // row.
    const auto ownSource = [&](const std::string& name, const std::string& path) {
        TWebMapDef d;
        ResetWebMapDef(d);
        d.Id = w.NewOwnId();
        d.Name = name;
        d.Url = UnreachableHost + path;
        w.PutOwnSource(d);
        return d.Id;
    };
    const auto gone = [&](const std::string& name) {
        for (int r = 0; r < w.Grid->rowCount(); ++r)
            if (CellText(w.Grid, 0, r) == name) return false;
        return true;
    };
    const std::string t = ownSource("Önteszt törlendő", "t/{z}/{x}/{y}.png");
    w.DeleteOwnSource(t);
    check(gone("Önteszt törlendő") && rows() == n + 2, "az ideiglenes forrás törlése");
    // An id stays used up within the window after its source is deleted, so settings kept under it
    // cannot pass to a new source.
    check(w.NewOwnId() != t, "a törölt azonosító újra kiosztva: " + t);
    const std::string s = ownSource("Önteszt 2", "{z}/{x}/{y}.png");
    check(rows() == n + 3, "új sor");
    const int row = w.Grid->currentRow();
    check(CellText(w.Grid, 0, row) == "Önteszt 2" && CellText(w.Grid, 2, row) == "saját" &&
              w.btnEdit->isEnabled() && w.btnDelete->isEnabled() && w.SelectedId() == s,
          "az új sor kijelölve, szerkeszthető");
    w.DeleteOwnSource(SourceId);
    check(gone("Önteszt") && rows() == n + 2, "törlés");
    // After a deletion the selection goes to the row without a map, although another source was
    // selected. That is why s is selected again below.
    check(w.SelectedId().empty(), "törlés után: nincs háttér térkép");
    w.SelectId(s);
    w.seOpacity->setValue(70);
    w.chkGray->setChecked(true);
    check(w.chkGrid->isChecked() == AppSettings.WebMaps.grid, "rács: a beállítás szerint");
    // Turned round from its present state, so the check after saving proves that the value was
    // really written.
    w.chkGrid->setChecked(!w.chkGrid->isChecked());
    w.SaveToSettings();
    check(w.chkGrid->isChecked() == AppSettings.WebMaps.grid, "rács: mentve");
    // A reference, so the checks further down see the result of each later save.
    const TSettingsWebMaps& set = AppSettings.WebMaps;
    check(set.Sources.size() == 1 && set.Sources[0].Name == "Önteszt 2", "saját források");
    check(set.enabled && set.current == s, "a választott forrás: " + set.current);
    check(set.opacity == 70 && set.gray, "fedettség, szürkeárnyalat");
    w.LoadFromSettings();
    check(w.SelectedId() == s, "újranyitva a választott van kijelölve");
    w.SelectId("");
    w.SaveToSettings();
    // Choosing no map only switches the display off; the last source is still remembered.
    check(!set.enabled && set.current == s, "háttér térkép nélkül");
    w.LoadFromSettings();
    check(w.Grid->currentRow() == 0 && w.SelectedId().empty(), "kikapcsolva nem az első sor");
    w.DeleteOwnSource(s);
    check(gone("Önteszt 2") && rows() == n + 1, "a második forrás törlése");
    w.SaveToSettings();
    // The remembered source no longer exists, so the id falls back to the factory default while
    // the map stays off.
    check(!set.enabled && set.current == DefaultWebMapId() && set.Sources.empty(),
          "a törölt forrás helyett a gyári: " + set.current);
}

void TWebMapRun::Run() {
    // A full copy, as the steps replace the lists in the settings.
    const TSettingsWebMaps saved = AppSettings.WebMaps;
    const double rotation = View().Rotation, zoom = View().Zoom;
    const TPt centre = View().Center;
    // Declared after the saved values, so it runs while they still exist, and it also runs when a
    // step throws.
    const TPutBack restore([&] {
        AppSettings.WebMaps = saved;
        // The steps change this global flag along with the setting, so it is put back by hand.
        UseEovCorrectionGrid = saved.grid;
        View().SetRotation(rotation);
        View().Center = centre;
        View().Zoom = zoom;
        if (Layer()) {
            Layer()->TileCache->Reset();
            Layer()->WmsLoader->Reset();
        }
        // This runs in a destructor, where an escaping exception would end the program. The
        // deletion below takes an error code for the same reason.
        try {
            SaveSettings();
        } catch (...) {
        }
        std::error_code ec;
        fs::remove_all(Root, ec);
        Form.InvalidateMap();
    });
    SetUp();
    XyzDisplay();
    Wms();
    TWebMapDef wmts;
    WmtsEditor(wmts);
    WmtsDisplay(wmts);
    CorrectionGrid();
    Shift();
    Print();
    Windows();
}

void SelfTestWebMap(TMainForm& form) {
    // Declared before the run, which keeps only a reference to it. The run's own guard finishes
    // before the undo step is cleaned up.
    const TAreaCheck check("webes háttér térkép");
    TMarkedUndoStep step(form, "webes háttér térkép");
    TWebMapRun(form, check).Run();
}

} // namespace

void InstallWebMapSection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 147, SelfTestWebMap);
}
