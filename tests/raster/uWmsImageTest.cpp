/*
 * Runs the WMS picture loader against a local test server, with a clock that the tests move by
 * hand. A request waits out a quiet time, the worker downloads the picture, and a queued call then
 * raises the notice count. CheckImage tells what a view needs: 0 the picture serves it, 1 a
 * request is pending, 2 a failure blocks it, 3 it should be requested. Tests therefore advance the
 * clock, wait for the worker and then run the queued calls before they read the result.
 */
#include "raster/uWmsImage.h"

#include "platform/uTickClock.h"
#include "platform/uWorkerThread.h"
#include "raster/uWebMapRequest.h"
#include "support/TestWait.h"
#include "support/TestWebMapTiles.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

class WmsLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Server.Start();
        Def.Id = "wms";
        Def.Kind = wmkWms;
        // The test server finds its answer by the path alone, so the query that the loader appends
        // does not matter to Serve("/wms").
        Def.Url = Server.Url("/wms");
        Def.Layers = "a";
        Def.Crs = 23700;
        Loader.SetSource(Def);
        Loader.SetOnChange([this](TWmsLoader*) { ++Notified; });
    }
    // Requests the view at 1 unit per pixel, lets the quiet time pass and waits for its notice.
    void Load(const TWmsExtent& e) {
        const int32_t before = Notified;
        Loader.Request(e.MinX, e.MinY, e.MaxX, e.MaxY, int32_t(e.MaxX - e.MinX), int32_t(e.MaxY - e.MinY));
        Clock.Advance(300);
        // A failing ASSERT here leaves only Load; the calling test carries on.
        ASSERT_TRUE(Loader.WaitIdle(TestWaitMs));
        ASSERT_TRUE(WaitNotified(before + 1));
    }
    // The worker tells its change after it is idle, through a queued call: run the calls until the
    // n-th notice has come.
    bool WaitNotified(int32_t n) {
        std::mutex lock;
        std::condition_variable never;
        return WaitUntilDone(
            lock, never, 10000, [&] { return Notified >= n; }, true);
    }

    TSteppedTickClock Clock;
    TestHttpServer Server;
    TWmsLoader Loader;
    TWebMapDef Def;
    int32_t Notified = 0;
    const TWmsExtent View{1000, 2000, 1100, 2050};
};

// An overhang of 0.009 units is tolerated and 0.02 is not. The resolutions may differ by a factor
// of 1.4 either way, but not by 1.6.
TEST(WmsCoverTest, ToleranceAndResolutionFactor) {
    const TWmsExtent e{0, 0, 100, 100}, inside{10, 10, 90, 90}, edge{-0.009, 0, 100.009, 100},
        out{-0.02, 0, 50, 50};
    struct {
        TWmsExtent V;
        double R, VRes;
        bool Covers;
    } cases[] = {
        {inside, 1, 1, true},    {edge, 1, 1, true},     {out, 1, 1, false},      {inside, 1.4, 1, true},
        {inside, 1.6, 1, false}, {inside, 1, 1.4, true}, {inside, 1, 1.6, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WmsPictureCovers(e, c.R, c.V, c.VRes), c.Covers) << c.R << " " << c.VRes;
}

TEST_F(WmsLoaderTest, OnlyTheLastRequestIsFetchedAfterTheQuietTime) {
    Server.Serve("/wms", Answer(200, PngBytes(100, 50, 0xFF102030u)));
    EXPECT_EQ(Loader.CheckImage(View, 1), 3);
    Loader.Request(0, 0, 100, 50, 100, 50);
    Clock.Advance(100);
    // The second request replaces the first and restarts the quiet time: it comes at 100 ms, so
    // the download is due at 400 ms, not at 300.
    Loader.Request(View.MinX, View.MinY, View.MaxX, View.MaxY, 100, 50);
    EXPECT_EQ(Loader.CheckImage(View, 1), 1);
    Clock.Advance(299);
    EXPECT_FALSE(Loader.WaitIdle(0));
    Clock.Advance(1);
    ASSERT_TRUE(Loader.WaitIdle(TestWaitMs));
    ASSERT_EQ(Server.Requests().size(), 1u);
    EXPECT_NE(Server.Requests()[0].Path.find("BBOX=1000.000,2000.000,1100.000,2050.000"), std::string::npos);
    EXPECT_EQ(Loader.DownloadCount(), 1);
    ASSERT_TRUE(WaitNotified(1));
    EXPECT_EQ(Notified, 1);

    EXPECT_EQ(Loader.CheckImage(View, 1), 0);
    EXPECT_EQ(Loader.CheckImage({1010, 2010, 1090, 2040}, 1.4), 0);
    EXPECT_EQ(Loader.CheckImage({1010, 2010, 1090, 2040}, 1.6), 3);
    const TWmsPicture* pic = Loader.TakePicture();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Width, 100);
    EXPECT_EQ(pic->Pixels[0], 0xFF102030u);

    // The attribution does not affect the picture, so the same one stays; another layer list
    // discards it.
    Def.Attribution = "new";
    Loader.SetSource(Def);
    EXPECT_EQ(Loader.TakePicture(), pic);
    Def.Layers = "b";
    Loader.SetSource(Def);
    EXPECT_EQ(Loader.TakePicture(), nullptr);
}

TEST_F(WmsLoaderTest, FailureWaitsForTheRetryDelay) {
    Server.Serve("/wms", Answer(500, "boom"));
    Load(View);
    EXPECT_EQ(Loader.ErrorText(), HttpStatusText(500));
    EXPECT_EQ(Loader.CheckImage(View, 1), 2);
    const int32_t before = Notified;
    // The retry delay is 30000 ms, so one millisecond earlier the view is still blocked. When it
    // ends the loader only gives notice, and state 3 leaves the new request to the caller.
    Clock.Advance(29999);
    EXPECT_EQ(Loader.CheckImage(View, 1), 2);
    Clock.Advance(1);
    // The worker notices the due retry on its own.
    ASSERT_TRUE(WaitNotified(before + 1));
    EXPECT_EQ(Notified, before + 1);
    EXPECT_EQ(Loader.CheckImage(View, 1), 3);
}

TEST_F(WmsLoaderTest, RefusedLoginStopsUntilAnotherPassword) {
    Server.Serve("/wms", Answer(401));
    Load(View);
    EXPECT_EQ(Loader.CheckImage(View, 1), 2);
    // A refused login blocks every view, not just the failed one, and time does not lift it: an
    // hour later the state is the same.
    EXPECT_EQ(Loader.CheckImage({0, 0, 10, 10}, 5), 2);
    Clock.Advance(3600000);
    EXPECT_EQ(Loader.CheckImage({0, 0, 10, 10}, 5), 2);
    Def.Password = "other";
    Loader.SetSource(Def);
    EXPECT_EQ(Loader.CheckImage(View, 1), 3);
}

// A 1 x 1 PNG is a valid image file, yet it is reported as no image rather than drawn over the
// view.
TEST_F(WmsLoaderTest, TinyPictureIsNotAnImage) {
    const std::string body = PngBytes(1, 1);
    Server.Serve("/wms", Answer(200, body));
    Load(View);
    EXPECT_EQ(Loader.TakePicture(), nullptr);
    EXPECT_EQ(Loader.ErrorText(), NotImageText(body));
}

} // namespace
