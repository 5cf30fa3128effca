// The main window's web-map background: the layer kept in step with the source and the settings,
// the repaint when content arrives, the shift by two points, the notice in the corner and the
// command-line image job, with tiles served by the loopback test server.
#include "app/MainFormFixture.h"

#include "app/fWebMapEdit.h"
#include "app/fWebMapPick.h"

#include "model/uViewport.h"
#include "platform/uAsyncCalls.h"
#include "platform/uTickClock.h"
#include "raster/uTileCache.h"
#include "raster/uWebMapRender.h"
#include "raster/uWebMapRequest.h"
#include "raster/uWmsImage.h"
#include "support/TestWait.h"
#include "support/TestWebMapTiles.h"
#include "support/TestWmtsCaps.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <curl/curl.h>

#include <cstdlib>

namespace {

// The shared tile cache and WMS loader live as long as the test program. The cache writes below
// LOCALAPPDATA, fixed at its first use: one private folder for the whole program, gone after the
// cache at exit. Each test ends with them idle, so at exit they stop and their workers are joined.
// The HTTP library is set up here, on the main thread and before them: set up by a worker, it
// would leave that thread's TLS state behind, and its clean-up at exit must come after the join.
struct TSharedCacheFolder {
    TempDir Dir;
    TSharedCacheFolder() {
        setenv("LOCALAPPDATA", Dir.Path.c_str(), 1);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
};
const TSharedCacheFolder SharedCacheFolder;

constexpr uint32_t TileColor = 0xFF336699u, OtherColor = 0xFF996633u;
constexpr int ViewW = 400, ViewH = 300;

class MainWebMapTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        Form->FMapControl->setGeometry(0, 0, ViewW, ViewH);
        Form->FViewport->ClientWidth = ViewW;
        Form->FViewport->ClientHeight = ViewH;
        Form->FViewport->Center = TPt{650000, 240000};
    }
    void TearDown() override {
        // Nothing of this test is fetched or queued any more, and nothing it cached is kept.
        EXPECT_TRUE(GetTileCache()->WaitIdle(TestWaitMs));
        EXPECT_TRUE(GetWmsLoader()->WaitIdle(TestWaitMs));
        GetTileCache()->Reset();
        GetWmsLoader()->Reset();
        RemoveAsyncCalls(Form.get());
        UseEovCorrectionGrid = true;
        MainFilesTest::TearDown();
    }
    // One tile for the whole world: every view shows it, magnified.
    static TWebMapDef Source(const TestHttpServer& server, const std::string& id = "u1") {
        TWebMapDef d;
        d.Id = id;
        d.Name = "Teszt térkép";
        d.Url = server.Url("/t/{z}/{x}/{y}.png");
        d.ZMin = d.ZMax = 0;
        d.Attribution = "© Teszt";
        return d;
    }
    // The source chosen in the picker and switched on for this session.
    void Choose(const TWebMapDef& d) {
        AppSettings.WebMaps.Sources = {d};
        AppSettings.WebMaps.current = d.Id;
        AppSettings.WebMaps.enabled = true;
    }
    void OpenMap() { Open(EmptyMap("a")); }
    // Renders the view, waits for the tiles and renders again with what arrived.
    void RenderWithTiles() {
        Form->InvalidateMap();
        Form->RefreshView(false);
        ASSERT_TRUE(GetTileCache()->WaitIdle(TestWaitMs));
        Form->InvalidateMap();
        Form->RefreshView(false);
    }
    static int CountColor(const QImage& img, uint32_t color) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
        return n;
    }
    TSteppedTickClock Clock; // no retry delay falls due while a test runs
};

TEST_F(MainWebMapTest, LayerFollowsTheSourceAndTheSettings) {
    TestHttpServer server;
    server.Serve("/t/0/0/0.png", Answer(200, PngBytes(256, 256, TileColor)));
    server.Start();
    Choose(Source(server));
    EXPECT_FALSE(Form->UpdateWebMapLayer()); // no active map
    EXPECT_EQ(Form->FWebMapLayer, nullptr);
    OpenMap();
    AppSettings.WebMaps.enabled = false;
    EXPECT_FALSE(Form->UpdateWebMapLayer()); // chosen, but switched off
    EXPECT_EQ(Form->FWebMapLayer, nullptr);

    AppSettings.WebMaps.enabled = true;
    AppSettings.WebMaps.cacheMb = 70;
    AppSettings.WebMaps.opacity = 40;
    AppSettings.WebMaps.gray = true;
    AppSettings.WebMaps.grid = false;
    AppSettings.Labels.smoothRaster = false;
    AppSettings.WebMaps.Shifts = {{"u1", 3, -4}, {"cli", 5, 6}};
    ASSERT_TRUE(Form->UpdateWebMapLayer());
    TWebMapLayer* layer = Form->FWebMapLayer.get();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->TileCache, GetTileCache());
    EXPECT_EQ(layer->WmsLoader, GetWmsLoader());
    EXPECT_EQ(GetTileCache()->GetDiskBudget(), 70 * 1048576LL);
    EXPECT_EQ(layer->Def.Url, server.Url("/t/{z}/{x}/{y}.png"));
    EXPECT_EQ(layer->Opacity, 40);
    EXPECT_TRUE(layer->Grey);
    EXPECT_FALSE(layer->Smooth);
    EXPECT_EQ(layer->ShiftDx, 3);
    EXPECT_EQ(layer->ShiftDy, -4);
    EXPECT_FALSE(UseEovCorrectionGrid);

    AppSettings.WebMaps.grid = true;
    AppSettings.Labels.smoothRaster = true;
    AppSettings.WebMaps.Shifts.erase(AppSettings.WebMaps.Shifts.begin());
    ASSERT_TRUE(Form->UpdateWebMapLayer());
    EXPECT_EQ(Form->FWebMapLayer.get(), layer); // created once
    EXPECT_TRUE(layer->Smooth);
    EXPECT_EQ(layer->ShiftDx, 0);
    EXPECT_EQ(layer->ShiftDy, 0);
    EXPECT_TRUE(UseEovCorrectionGrid);

    // A source of the command line comes first and is drawn as it is.
    Form->FCmdLineWebMap = true;
    Form->FCmdLineWebMapDef = Source(server, "cli");
    Form->FCmdLineWebMapDef.Url += "?a=1";
    EXPECT_EQ(Form->CurrentWebMapId(), "cli");
    ASSERT_TRUE(Form->UpdateWebMapLayer());
    EXPECT_EQ(layer->Def.Url, Form->FCmdLineWebMapDef.Url);
    EXPECT_EQ(layer->Opacity, 100);
    EXPECT_FALSE(layer->Grey);
    EXPECT_EQ(layer->ShiftDx, 5);
    EXPECT_EQ(layer->ShiftDy, 6);
    Form->FCmdLineWebMapDef.Url.clear(); // not usable: no background at all
    EXPECT_FALSE(Form->UpdateWebMapLayer());
    Form->FCmdLineWebMap = false;

    // The tiles are fetched under the program's name and shown in the view.
    RenderWithTiles();
    EXPECT_TRUE(Form->FWebMapShown);
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests()[0].Header("User-Agent"), WebMapUserAgent());
    AppSettings.WebMaps.opacity = 100;
    AppSettings.WebMaps.gray = false;
    RenderWithTiles();
    EXPECT_GT(CountColor(Form->FMapImage, TileColor), ViewW * ViewH / 2);
}

TEST_F(MainWebMapTest, AfterLoadingTheSettingsTheSourceWaitsToBeSwitchedOn) {
    TestHttpServer server;
    OpenMap();
    Choose(Source(server));
    ASSERT_TRUE(Form->UpdateWebMapLayer());
    SaveSettings();
    LoadSettings();
    EXPECT_EQ(AppSettings.WebMaps.current, "u1");
    ASSERT_EQ(AppSettings.WebMaps.Sources.size(), 1u);
    EXPECT_FALSE(AppSettings.WebMaps.enabled);
    EXPECT_FALSE(Form->UpdateWebMapLayer());
    Form->UpdateAllActions();
    EXPECT_FALSE(Form->Action("acToolWebMapShift")->isEnabled());
    // The picker is always at hand; cancelled, it changes nothing.
    EXPECT_TRUE(Form->Action("acWebMapPick")->isEnabled());
    QueueModalAnswer(mrCancel);
    Form->ActWebMapPickExecute(nullptr);
    EXPECT_FALSE(AppSettings.WebMaps.enabled);
    AppSettings.WebMaps.enabled = true; // as the picker sets it
    EXPECT_TRUE(Form->UpdateWebMapLayer());
    Form->UpdateAllActions();
    EXPECT_TRUE(Form->Action("acToolWebMapShift")->isEnabled());
}

TEST_F(MainWebMapTest, WithoutASourcePendingRequestsAreCancelled) {
    OpenMap();
    {
        // Listening but never accepting: both workers wait in their downloads, the rest is queued.
        TestHttpServer stalled;
        TWebMapDef d = Source(stalled);
        d.ZMin = d.ZMax = 12;
        Choose(d);
        Form->FViewport->SetScale(200000);
        Form->RefreshView(false);
        EXPECT_GT(GetTileCache()->QueuedCount(), 0);
        AppSettings.WebMaps.enabled = false;
        EXPECT_FALSE(Form->UpdateWebMapLayer());
        EXPECT_EQ(GetTileCache()->QueuedCount(), 0);
    } // the server goes: the downloads fail at once

    TestHttpServer wms;
    wms.Start();
    TWebMapDef d = Source(wms, "u2");
    d.Kind = wmkWms;
    d.Url = wms.Url("/wms");
    d.Layers = "a";
    d.Crs = 23700;
    Choose(d);
    Form->RefreshView(false);
    // The request waits for the view to be still; once cancelled, a new one is needed.
    const TPt a = Form->FViewport->ScreenToMap(0, ViewH), b = Form->FViewport->ScreenToMap(ViewW, 0);
    const TWmsExtent view{a.X, a.Y, b.X, b.Y};
    const double res = (b.X - a.X) / ViewW;
    EXPECT_EQ(GetWmsLoader()->CheckImage(view, res), 1);
    AppSettings.WebMaps.enabled = false;
    EXPECT_FALSE(Form->UpdateWebMapLayer());
    EXPECT_EQ(GetWmsLoader()->CheckImage(view, res), 3);
    Clock.Advance(1000);
    EXPECT_TRUE(GetWmsLoader()->WaitIdle(TestWaitMs));
    EXPECT_TRUE(wms.Requests().empty());
}

TEST_F(MainWebMapTest, ArrivingContentRepaintsOnlyADrawnBackground) {
    TestHttpServer server;
    server.Serve("/t/0/0/0.png", Answer(200, PngBytes(256, 256, TileColor)));
    server.Start();
    OpenMap();
    auto repaints = [&](auto notify) {
        Form->FMapImageDirty = false;
        notify();
        return Form->FMapImageDirty;
    };
    auto arrived = [&] { Form->WebMapContentArrived(); };
    EXPECT_FALSE(repaints(arrived)); // no layer
    Choose(Source(server));
    Form->RefreshView(false);
    EXPECT_TRUE(Form->FWebMapShown);
    EXPECT_TRUE(repaints(arrived));
    // The tile's arrival reaches the window through the cache's notification.
    EXPECT_TRUE(repaints([] { ASSERT_TRUE(GetTileCache()->WaitIdle(TestWaitMs)); }));
    AppSettings.WebMaps.enabled = false;
    Form->RefreshView(false);
    EXPECT_FALSE(Form->FWebMapShown);
    EXPECT_FALSE(repaints(arrived));
    EXPECT_TRUE(repaints([&] { Form->RasterCacheChanged(); }));
}

TEST_F(MainWebMapTest, ShiftByTwoPointsAddsUpAndBackToZeroRemovesTheEntry) {
    TestHttpServer server;
    OpenMap();
    Choose(Source(server));
    AppSettings.WebMaps.Shifts = {{"u9", 1, 1}};
    auto status = [](double dx, double dy) {
        return "A háttér térkép eltolása: dY=" + FormatDecimal(dx) + " dX=" + FormatDecimal(dy) + " m.";
    };
    Form->WebMapShiftDone({10, 10}, {11, 12});
    EXPECT_EQ(AppSettings.WebMaps.Shifts, (TWebMapShiftArray{{"u9", 1, 1}, {"u1", 1, 2}}));
    EXPECT_EQ(Form->StatusPanelText(3), status(1, 2));
    ASSERT_TRUE(Form->UpdateWebMapLayer());
    EXPECT_EQ(Form->FWebMapLayer->ShiftDx, 1);
    EXPECT_EQ(Form->FWebMapLayer->ShiftDy, 2);
    // Saved at once.
    LoadSettings();
    EXPECT_EQ(AppSettings.WebMaps.Shifts.size(), 2u);
    AppSettings.WebMaps.enabled = true;

    Form->WebMapShiftDone({5, 5}, {4, 3});
    EXPECT_EQ(AppSettings.WebMaps.Shifts, (TWebMapShiftArray{{"u9", 1, 1}}));
    EXPECT_EQ(Form->StatusPanelText(3), status(0, 0));

    // Picked on map coordinates, there and back: no residue of the arithmetic stays stored.
    Form->WebMapShiftDone({650123.41, 240567.83}, {650124.47, 240569.86});
    Form->WebMapShiftDone({650124.47, 240569.86}, {650123.41, 240567.83});
    EXPECT_EQ(AppSettings.WebMaps.Shifts, (TWebMapShiftArray{{"u9", 1, 1}}));

    // Any other sum is stored as picked, not rounded to the millimetre of the file.
    const TPt from{650000.1234567, 200000.7654321}, to{650004.4567891, 199996.9876543};
    Form->WebMapShiftDone(from, to);
    Form->WebMapShiftDone(to, TPt{to.X + 0.0001234, to.Y});
    double dx = 0, dy = 0;
    ASSERT_TRUE(FindWebMapShift(AppSettings.WebMaps.Shifts, "u1", dx, dy));
    EXPECT_EQ(dx, to.X - from.X + (to.X + 0.0001234 - to.X));
    EXPECT_EQ(dy, to.Y - from.Y);
}

TEST_F(MainWebMapTest, NoticeInTheLowerRightCorner) {
    TestHttpServer server;
    server.Serve("/t/0/0/0.png", Answer(200, PngBytes(256, 256, TileColor)));
    server.Start();
    OpenMap();
    constexpr QRgb Back = 0xFF808080;
    auto paint = [&] {
        QImage img(ViewW, ViewH, QImage::Format_RGB32);
        img.fill(Back);
        QPainter canvas(&img);
        Form->PaintWebMapBackground(canvas, ViewW, ViewH);
        return img;
    };
    QFont f = Form->font();
    f.setPixelSize(11); // the tests run at 96 DPI
    const QFontMetrics metrics(f);
    // The white box hugs the text by three pixels; in it, the darkest pixels are the text's colour.
    auto expectNotice = [&](const QImage& img, const std::string& text, QRgb color) {
        const int left = ViewW - metrics.horizontalAdvance(QString::fromStdString(text)) - 6;
        const int top = ViewH - metrics.height() - 6;
        EXPECT_EQ(img.pixel(left - 1, ViewH - 1), Back) << text;
        EXPECT_EQ(img.pixel(ViewW - 1, top - 1), Back) << text;
        for (QPoint p : {QPoint(left, top), QPoint(ViewW - 1, ViewH - 1), QPoint(left, ViewH - 1)})
            EXPECT_EQ(img.pixel(p) & 0xFFFFFF, 0xFFFFFFu) << text << " " << p.x() << "," << p.y();
        int darkest = 255 * 3;
        QRgb seen = 0;
        for (int y = top; y < ViewH; ++y)
            for (int x = left; x < ViewW; ++x) {
                const QRgb p = img.pixel(x, y);
                if (qRed(p) + qGreen(p) + qBlue(p) < darkest)
                    darkest = qRed(p) + qGreen(p) + qBlue(p), seen = p;
            }
        EXPECT_EQ(seen & 0xFFFFFF, color) << text << " " << std::hex << seen;
    };

    EXPECT_EQ(paint(), [&] {
        QImage img(ViewW, ViewH, QImage::Format_RGB32);
        img.fill(Back);
        return img;
    }()); // no background drawn yet
    Choose(Source(server));
    RenderWithTiles();
    expectNotice(paint(), "© Teszt", 0x404040);

    // The layer's error in red after its label.
    TestHttpServer failing;
    failing.Serve("/t/0/0/0.png", Answer(500));
    failing.Start();
    Choose(Source(failing, "u2"));
    RenderWithTiles();
    ASSERT_EQ(Form->FWebMapLayer->GetErrorText(), HttpStatusText(500));
    expectNotice(paint(), "Háttér térkép: " + HttpStatusText(500), 0xFF0000);

    // Switched off: the last paint drew no background, so there is no notice.
    AppSettings.WebMaps.enabled = false;
    Form->RefreshView(false);
    const QImage off = paint();
    EXPECT_EQ(off.pixel(ViewW - 1, ViewH - 1), Back);
}

TEST_F(MainWebMapTest, PickerChoosesAServedSourceAndAnOwnWmtsSourceMadeInIt) {
    TestHttpServer server;
    server.Serve("/t/0/0/0.png", Answer(200, PngBytes(256, 256, TileColor)));
    server.Serve("/c/WMTSCapabilities.xml",
                 Answer(200, WorldWmtsCaps(server.Url("/w/{TileMatrix}/{TileRow}/{TileCol}.png"))));
    server.Serve("/w/0/0/0.png", Answer(200, PngBytes(256, 256, OtherColor)));
    server.Start();
    AppSettings.WebMaps.Sources = {Source(server)};
    AppSettings.WebMaps.enabled = false;
    OpenMap();
    QueueModalAnswer([](QDialog& d) {
        dynamic_cast<TWebMapPickForm&>(d).SelectId("u1");
        return int(mrOK);
    });
    Trigger("acWebMapPick");
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_TRUE(AppSettings.WebMaps.enabled);
    EXPECT_EQ(AppSettings.WebMaps.current, "u1");
    EXPECT_TRUE(fs::exists(Folder.SettingsFile()));
    RenderWithTiles();
    EXPECT_GT(CountColor(Form->FMapImage, TileColor), ViewW * ViewH / 2);

    // "Új...", then a query of the service and OK in the editor, then OK in the picker.
    QueueModalAnswer([](QDialog& d) {
        dynamic_cast<TWebMapPickForm&>(d).btnNew->click();
        return int(mrOK);
    });
    const std::string caps = server.Url("/c/WMTSCapabilities.xml");
    QueueModalAnswer([caps](QDialog& d) {
        auto& e = dynamic_cast<TWebMapEditForm&>(d);
        EXPECT_EQ(e.windowTitle().toStdString(), "Új háttér térkép forrás");
        e.cbKind->setCurrentIndex(wmkWmts);
        e.edUrl->setText(QString::fromStdString(caps));
        e.btnCaps->click();
        return int(mrOK);
    });
    Trigger("acWebMapPick");
    EXPECT_EQ(PendingModalAnswers(), 0);
    ASSERT_EQ(AppSettings.WebMaps.Sources.size(), 2u);
    EXPECT_EQ(AppSettings.WebMaps.current, "u2");
    EXPECT_EQ(AppSettings.WebMaps.Sources[1].Name, "Teszt WMTS");
    RenderWithTiles();
    EXPECT_GT(CountColor(Form->FMapImage, OtherColor), ViewW * ViewH / 2);
}

class MainWebMapJobTest : public MainWebMapTest {
protected:
    int32_t Run(std::vector<std::string> params) {
        SetCommandLineParams(std::move(params));
        Form->RunCommandLine();
        return Form->BatchExitCode();
    }
    const std::string Sample = std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/minta.velm";
};

TEST_F(MainWebMapJobTest, PngJobDrawsTheTilesOrNamesTheSourceItLacked) {
    TestHttpServer server;
    server.Serve("/t/0/0/0.png", Answer(200, PngBytes(256, 256, TileColor)));
    server.Start();
    AppSettings.WebMaps.Sources = {Source(server)};
    // The window's display settings do not apply to a background of the command line.
    AppSettings.WebMaps.opacity = 30;
    AppSettings.WebMaps.gray = true;
    const fs::path png = Folder.Dir.Path / "w.png";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--png=" + png.string(), Sample, "--webmap=u1"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("háttértérkép"), std::string::npos);
    const QImage written(QString::fromStdString(png.string()));
    ASSERT_FALSE(written.isNull());
    EXPECT_GT(CountColor(written, TileColor), written.width() * written.height() / 4);

    TestHttpServer failing;
    failing.Serve("/t/0/0/0.png", Answer(500));
    failing.Start();
    TWebMapDef d = Source(failing);
    d.Name = "Hibás térkép";
    RemoveAsyncCalls(Form.get());
    Form = std::make_unique<TMainForm>(); // reads the settings file: the source comes after
    AppSettings.WebMaps.Sources = {d};
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--png=" + png.string(), Sample, "--webmap=u1"}), 1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("A háttértérkép nem töltődött le teljesen: Hibás térkép"), std::string::npos) << told;
    EXPECT_EQ(CountColor(QImage(QString::fromStdString(png.string())), TileColor), 0);
}

TEST_F(MainWebMapJobTest, PngJobWithAWmtsServiceReadsItsCapabilities) {
    TestHttpServer server;
    server.Serve("/c/WMTSCapabilities.xml",
                 Answer(200, WorldWmtsCaps(server.Url("/w/{TileMatrix}/{TileRow}/{TileCol}.png"))));
    server.Serve("/w/0/0/0.png", Answer(200, PngBytes(256, 256, TileColor)));
    server.Start();
    const fs::path png = Folder.Dir.Path / "w.png";
    EXPECT_EQ(Run({"--png=" + png.string(), Sample, "--webmap=wmts:" + server.Url("/c/WMTSCapabilities.xml"),
                   "--wmtslayer=orto"}),
              0);
    EXPECT_EQ(Form->FCmdLineWebMapDef.MatrixSet, "WM");
    const QImage written(QString::fromStdString(png.string()));
    ASSERT_FALSE(written.isNull());
    EXPECT_GT(CountColor(written, TileColor), written.width() * written.height() / 4);

    // An unreachable service: the picture is made without background.
    RemoveAsyncCalls(Form.get());
    Form = std::make_unique<TMainForm>();
    EXPECT_EQ(
        Run({"--png=" + png.string(), Sample, "--webmap=wmts:" + server.Url("/nincs/WMTSCapabilities.xml")}),
        0);
    EXPECT_TRUE(Form->FCmdLineWebMapDef.Url.empty());
    EXPECT_EQ(CountColor(QImage(QString::fromStdString(png.string())), TileColor), 0);
}

} // namespace
