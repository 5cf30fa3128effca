/*
 * Runs the tile cache against a local HTTP server and a temporary folder, to check queueing, the
 * handling of answers, and the limits on memory and disk. A fixture test registers answers by
 * path, starts server and cache, sets a source and requests tiles, which worker threads download.
 * Waiting for idle workers makes the results stable before they are read. Retry delays and login
 * pauses pass by advancing a stepped clock instead of sleeping. The disk housekeeping tests need
 * no server: they put files of chosen size and age straight into the cache folder.
 */
#include "raster/uTileCache.h"

#include "platform/uAsyncCalls.h"
#include "platform/uTickClock.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"
#include "support/TestWebMapTiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

class TileCacheTest : public ::testing::Test {
protected:
    TileCacheTest() { Server = std::make_unique<TestHttpServer>(); }
    ~TileCacheTest() override {
        // The server goes first, so a worker held in a download gets its answer and can be joined.
        Server.reset();
        Cache.reset();
    }
    void StartCache(int32_t workers, bool disk = false) {
        // The server starts before any source is built, because Xyz and Wmts take their addresses
        // from it; tests therefore call StartCache first.
        Server->Start();
        Cache = std::make_unique<TTileCache>(disk ? (Dir.Path / "cache").string() : "", workers);
    }
    TWebMapDef Xyz(const std::string& layer = "t") {
        TWebMapDef def;
        def.Id = "test";
        def.Kind = wmkXyz;
        def.Url = Server->Url("/" + layer + "/{z}/{x}/{y}.png");
        return def;
    }
    TWebMapDef Wmts() {
        TWebMapDef def;
        def.Id = "wmts";
        def.Kind = wmkWmts;
        def.Url = Server->Url("/wmts");
        def.Layers = "l";
        def.MatrixSet = "m";
        // Row comes before column here, the reverse of the x, y order in the Xyz address: tile (0,
        // 0, 1) is fetched from /w/0/1/0.png.
        def.Template = Server->Url("/w/{TileMatrix}/{TileRow}/{TileCol}.png");
        TWmtsLevel lv;
        lv.Id = "0";
        lv.Res = 1;
        lv.TileWidth = 256;
        // Not square on purpose: a 256 x 256 image, fine for an Xyz source, must be refused for
        // this level.
        lv.TileHeight = 128;
        lv.Cols = 4;
        lv.Rows = 4;
        def.Levels = {lv};
        return def;
    }
    // Requests one tile and waits until it is stored.
    const TTile* Fetch(int32_t z, int32_t x, int32_t y) {
        Cache->RequestTile(z, x, y);
        EXPECT_TRUE(Cache->WaitIdle(TestWaitMs));
        // The cache keeps owning the tile, so the pointer goes stale once a retry replaces it, a
        // trim drops it or the source changes. It is null when nothing was stored.
        return Cache->PeekTile(z, x, y);
    }

    TempDir Dir;
    // Nothing passes this clock to the cache, yet advancing it moves the cache's time. It is
    // declared before Cache, so it exists first and is destroyed last.
    TSteppedTickClock Clock;
    std::unique_ptr<TTileCache> Cache;
    std::unique_ptr<TestHttpServer> Server;
};

TEST_F(TileCacheTest, QueueingFollowsBoundsPendingAndPasses) {
    // One worker, held in its first download, leaves every later job in the queue.
    Server->Serve("/t/0/0/0.png", Held());
    StartCache(1);
    Cache->SetSource(Xyz());
    EXPECT_TRUE(Cache->WaitIdle(0));
    Cache->RequestTile(0, 0, 0);
    ASSERT_TRUE(
        WaitForCondition([&] { return Server->Requests().size() == 1 && Cache->QueuedCount() == 0; }));
    // The queue is empty but the worker is still downloading, which does not count as idle.
    EXPECT_FALSE(Cache->WaitIdle(0));

    EXPECT_EQ(Cache->RequestTile(3, 8, 0), nullptr); // x = 2^z
    // A zoom level outside the accepted range is turned away before it reaches the queue, as is a
    // column beyond the last one; at zoom 3 the columns are 0 to 7.
    EXPECT_EQ(Cache->RequestTile(25, 0, 0), nullptr);
    EXPECT_EQ(Cache->RequestTile(-1, 0, 0), nullptr);
    EXPECT_EQ(Cache->QueuedCount(), 0);

    Cache->RequestTile(3, 1, 1);
    // A tile that is already pending is not queued a second time.
    Cache->RequestTile(3, 1, 1);
    EXPECT_EQ(Cache->QueuedCount(), 1);
    Cache->BeginPass();
    EXPECT_EQ(Cache->QueuedCount(), 1); // survives the next pass
    // The tile was not asked for again during the last pass, so the job is dropped.
    Cache->BeginPass();
    EXPECT_EQ(Cache->QueuedCount(), 0);
    // Dropping a job must also clear its pending mark, otherwise this request would be taken for a
    // duplicate and the tile would never load.
    Cache->RequestTile(3, 1, 1);
    EXPECT_EQ(Cache->QueuedCount(), 1);
    Cache->CancelQueued();
    EXPECT_EQ(Cache->QueuedCount(), 0);

    // A worker blocked in a download does not hold the program's end, and nothing is freed under it.
    EXPECT_FALSE(Cache->Shutdown(300));
}

TEST_F(TileCacheTest, AnswersBecomeImageEmptyOrRetriedTiles) {
    Server->Serve("/t/1/0/0.png", Answer(200, PngBytes(256, 256)));
    Server->Serve("/t/1/0/1.png", Answer(404));
    Server->Serve("/t/1/1/0.png", Answer(500, "boom"));
    Server->Serve("/t/1/1/1.png", Answer(204));
    StartCache(2);
    Cache->SetSource(Xyz());

    const TTile* ok = Fetch(1, 0, 0);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->State, 0);
    EXPECT_EQ(ok->Width, 256);
    EXPECT_EQ(ok->Pixels[0], 0xFF336699u);
    // State 0 is an image, 1 a tile with nothing to draw, 2 a failure. An answer 204 without
    // content counts as empty, just like the 404 below.
    EXPECT_EQ(Fetch(1, 1, 1)->State, 1);

    const TTile* empty = Fetch(1, 0, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->State, 1);
    // Taken before the failing tile is fetched, so downloads + 1 below stands for its first try
    // and downloads + 2 for the retry.
    const int32_t downloads = Cache->DownloadCount();
    // Empty is a final answer: the stored tile comes back at once and nothing is queued.
    EXPECT_EQ(Cache->RequestTile(1, 0, 1), empty);
    EXPECT_EQ(Cache->QueuedCount(), 0);

    const TTile* failed = Fetch(1, 1, 0);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->State, 2);
    EXPECT_FALSE(Cache->ErrorText().empty());
    EXPECT_EQ(Cache->NoticeText(), Cache->ErrorText());
    // A failed tile may be tried again after 30000 ticks. One tick earlier the request must not
    // cause a download; the last Advance(1) reaches the limit exactly.
    Clock.Advance(29999);
    Cache->RequestTile(1, 1, 0);
    EXPECT_TRUE(Cache->WaitIdle(TestWaitMs));
    EXPECT_EQ(Cache->DownloadCount(), downloads + 1);
    Clock.Advance(1);
    Cache->RequestTile(1, 1, 0);
    EXPECT_TRUE(Cache->WaitIdle(TestWaitMs));
    EXPECT_EQ(Cache->DownloadCount(), downloads + 2);
    // The retried answer is a new object (the old one is freed on this thread, after the composition).
    const TTile* retried = Cache->PeekTile(1, 1, 0);
    ASSERT_NE(retried, nullptr);
    EXPECT_NE(retried, failed);
    EXPECT_EQ(retried->State, 2);
}

TEST_F(TileCacheTest, WrongImagesGiveTheirTextsAndLeaveTheDisk) {
    Server->Serve("/t/1/0/0.png", Answer(200, PngBytes(100, 100)));
    Server->Serve("/w/0/0/0.png", Answer(200, PngBytes(256, 256)));
    Server->Serve("/w/0/1/0.png", Answer(400, "<ExceptionReport exceptionCode=\"TileOutOfRange\"/>"));
    Server->Serve("/w/0/2/0.png", Answer(400, "<ExceptionReport exceptionCode=\"Other\"/>"));
    StartCache(1, true);
    Cache->SetSource(Xyz());
    EXPECT_EQ(Fetch(1, 0, 0)->State, 2);
    EXPECT_EQ(Cache->ErrorText(), "A csempe mérete (100 × 100 képpont) nem használható: 256, 512 vagy "
                                  "1024 képpontos, négyzet alakú csempe kell.");

    // A damaged disk tile is deleted, so that the next try downloads it.
    const std::string bad = DiskTilePath(*Cache, WebMapSourceKey(Xyz()), 2, 0, 0);
    // Planted under the very path the cache computes for tile (2, 0, 0), so the unchanged download
    // count shows that the bad data came from disk.
    ASSERT_TRUE(WriteTileFileAtomic(bad, "not an image"));
    const int32_t downloads = Cache->DownloadCount();
    EXPECT_EQ(Fetch(2, 0, 0)->State, 2);
    EXPECT_EQ(Cache->DownloadCount(), downloads);
    EXPECT_EQ(Cache->ErrorText(), "A szolgáltató válasza nem kép (PNG / JPEG).");
    EXPECT_FALSE(fs::exists(bad));

    Cache->SetSource(Wmts());
    EXPECT_EQ(Fetch(0, 0, 0)->State, 2);
    EXPECT_EQ(Cache->ErrorText(),
              "A csempe mérete (256 × 256 képpont) eltér a szolgáltatás leírásában megadottól (256 × 128).");
    // The exception code in the body decides, not the HTTP status: both answers are 400, but
    // TileOutOfRange gives an empty tile and another code a failure.
    EXPECT_EQ(Fetch(0, 0, 1)->State, 1);
    EXPECT_EQ(Fetch(0, 0, 2)->State, 2);
    EXPECT_EQ(Cache->RequestTile(0, 4, 0), nullptr); // outside the matrix
    // For WMTS the zoom is an index into Levels, which has one entry here, so 0 is the sole valid
    // value. Columns run from 0 to 3, which rules out the 4 above.
    EXPECT_EQ(Cache->RequestTile(1, 0, 0), nullptr); // no such level
}

// Without a template the tile is asked for in the query (KVP): the service's own parameters stay,
// the reserved ones are replaced; a TileOutOfRange answer in any case is a tile with nothing to draw.
TEST_F(TileCacheTest, WmtsKvpAsksForTheTileInTheQuery) {
    Server->Serve("/wmts", Answer(200, PngBytes(256, 128, 0xFF112233u)));
    Server->Serve("/edge", Answer(400, "<ows:Exception exceptionCode=\"tileOUTofRange\"/>"));
    StartCache(1);
    TWebMapDef def = Wmts();
    def.Template.clear();
    // Request and TILEROW are reserved names and must be recognised in any letter case, or the
    // query would carry them twice. The key parameter must stay as written, without a second
    // encoding of %20.
    def.Url = Server->Url("/wmts?key=a%20b&Request=GetCapabilities&TILEROW=9");
    // The colon makes sure that values are percent-encoded: it has to arrive as %3A.
    def.Levels[0].Id = "EOV:0";
    Cache->SetSource(def);
    // Column 2 and row 3 differ, so swapping them would show up in the expected query as TILEROW=2
    // and TILECOL=3.
    const TTile* t = Fetch(0, 2, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->State, 0);
    EXPECT_EQ(t->Pixels[0], 0xFF112233u);
    ASSERT_EQ(Server->Requests().size(), 1u);
    EXPECT_EQ(
        Server->Requests()[0].Path,
        "/wmts?key=a%20b&SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&LAYER=l&STYLE=default&TILEMATRIXSET=m"
        "&TILEMATRIX=EOV%3A0&TILEROW=3&TILECOL=2&FORMAT=image%2Fpng");

    def.Url = Server->Url("/edge");
    Cache->SetSource(def);
    const TTile* edge = Fetch(0, 0, 1);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->State, 1);
    EXPECT_EQ(Cache->RequestTile(0, 0, 1), edge); // never asked again
    EXPECT_EQ(Server->Requests().size(), 2u);
}

TEST_F(TileCacheTest, RefusedLoginPausesUntilTimeOrAnotherPassword) {
    Server->Serve("/t/1/0/0.png", Answer(401));
    Server->Serve("/t/1/0/1.png", Answer(200, PngBytes(256, 256)));
    StartCache(1);
    TWebMapDef def = Xyz();
    def.Password = "a";
    Cache->SetSource(def);
    EXPECT_EQ(Fetch(1, 0, 0)->State, 2);
    EXPECT_TRUE(Cache->IsAuthPaused());
    EXPECT_EQ(Cache->ErrorText(), "A szolgáltató elutasította a hozzáférést (HTTP 401): ellenőrizze a "
                                  "felhasználónevet és a jelszót.");
    // The pause covers the whole source: even a tile the server would deliver is neither queued
    // nor downloaded.
    EXPECT_EQ(Cache->RequestTile(1, 0, 1), nullptr);
    EXPECT_EQ(Cache->QueuedCount(), 0);

    // After 300000 ticks requests go out again, and the good answer leaves the pause off.
    Clock.Advance(300000);
    ASSERT_NE(Fetch(1, 0, 1), nullptr);
    EXPECT_FALSE(Cache->IsAuthPaused());

    // The earlier failure is older than the retry delay, so this tile is downloaded again, refused
    // again, and starts a new pause.
    EXPECT_EQ(Fetch(1, 0, 0)->State, 2);
    EXPECT_TRUE(Cache->IsAuthPaused());
    def.Password = "b";
    // A changed password ends the pause at once, with no need to advance the clock.
    Cache->SetSource(def);
    EXPECT_FALSE(Cache->IsAuthPaused());
    EXPECT_NE(Fetch(1, 0, 1), nullptr);
}

TEST_F(TileCacheTest, SourceChangesKeepOrDropTiles) {
    Server->Serve("/t/1/0/0.png", Answer(200, PngBytes(256, 256)));
    Server->Serve("/u/1/0/0.png", Held());
    StartCache(1);
    TWebMapDef def = Xyz();
    Cache->SetSource(def);
    ASSERT_NE(Fetch(1, 0, 0), nullptr);
    def.Attribution = "© other";
    def.Name = "renamed";
    // Name and attribution do not affect the images, so the stored tiles stay. A different
    // address, as in the next change, drops them.
    Cache->SetSource(def);
    EXPECT_NE(Cache->PeekTile(1, 0, 0), nullptr);

    Cache->SetSource(Xyz("u"));
    EXPECT_EQ(Cache->PeekTile(1, 0, 0), nullptr);
    Cache->RequestTile(1, 0, 0);
    ASSERT_TRUE(
        WaitForCondition([&] { return Server->Requests().size() == 2 && Cache->QueuedCount() == 0; }));
    const int32_t changes = Cache->ChangeCounter();
    Cache->SetSource(def); // the held answer now belongs to an older generation
    // Ending the server releases the held download. Its late result has the same z, x and y as a
    // tile of the current source, so it must be told apart by generation and thrown away.
    Server.reset();
    EXPECT_TRUE(Cache->WaitIdle(TestWaitMs));
    EXPECT_EQ(Cache->PeekTile(1, 0, 0), nullptr);
    // The counter was read before SetSource, which accounts for the one change; the discarded
    // answer must not add another.
    EXPECT_EQ(Cache->ChangeCounter(), changes + 1);
}

TEST_F(TileCacheTest, MemoryTrimSparesTheCurrentPasses) {
    const std::string png = PngBytes(256, 256);
    for (const char* p : {"/t/2/0/0.png", "/t/2/0/1.png", "/t/2/0/2.png"}) Server->Serve(p, Answer(200, png));
    StartCache(1);
    Cache->SetSource(Xyz());
    // A 256 x 256 tile at 4 bytes per pixel takes 262144 bytes, so one fits and two, at 524288, do
    // not.
    Cache->SetMemoryBudget(300000); // about one tile
    int32_t changes = 0;
    Cache->SetOnChange([&](TTileCache*) { ++changes; });
    ASSERT_NE(Fetch(2, 0, 0), nullptr);
    ASSERT_NE(Fetch(2, 0, 1), nullptr);
    EXPECT_NE(Cache->PeekTile(2, 0, 0), nullptr); // over the budget, but all in use
    EXPECT_GE(changes, 2);

    Cache->BeginPass();
    // Tiles used in the current or the previous pass are spared. After two new passes the first
    // two tiles lose that protection, and storing the third one trims both, as keeping either
    // would still exceed the budget.
    Cache->BeginPass();
    ASSERT_NE(Fetch(2, 0, 2), nullptr);
    EXPECT_EQ(Cache->PeekTile(2, 0, 0), nullptr);
    EXPECT_EQ(Cache->PeekTile(2, 0, 1), nullptr);
}

// ---------------------------------------------------------------------------------------------

class EnvGuard {
public:
    explicit EnvGuard(const char* name) : Name(name) {
        // The value is copied because a later setenv may invalidate the pointer from getenv. Had
        // tells a variable that was unset from one that was set, so the destructor can restore
        // either state.
        if (const char* v = std::getenv(name)) Old = v, Had = true;
    }
    ~EnvGuard() { Had ? setenv(Name, Old.c_str(), 1) : unsetenv(Name); }
    // A null pointer removes the variable, which lets the case table below express a missing one.
    void Set(const char* v) { v ? setenv(Name, v, 1) : unsetenv(Name); }
    const char* Name;
    std::string Old;
    bool Had = false;
};

TEST(DiskTileCacheTest, DefaultFolderFollowsTheEnvironment) {
    EnvGuard local("LOCALAPPDATA"), app("APPDATA"), xdg("XDG_CACHE_HOME"), home("HOME");
    struct Case {
        const char *Local, *App, *Xdg, *Expected;
    } cases[] = {
        {"/l", "/a", "/x", "/l/VELM/csempek/"},
        {nullptr, "/a/", "/x", "/a/VELM/csempek/"},
        {"", "", "/x", "/x/VELM/csempek/"},
        {nullptr, nullptr, nullptr, "/h/.cache/VELM/csempek/"},
    };
    // HOME is the last resort, after LOCALAPPDATA, APPDATA and XDG_CACHE_HOME, and the only one
    // that gets .cache appended. A trailing slash, as in /a/, must not be doubled.
    home.Set("/h");
    for (const Case& c : cases) {
        local.Set(c.Local);
        app.Set(c.App);
        xdg.Set(c.Xdg);
        EXPECT_EQ(DefaultTileCacheFolder(), c.Expected);
    }
}

void FileAt(const fs::path& p, size_t size, int ageSeconds) {
    fs::create_directories(p.parent_path());
    WriteAll(p, std::string(size, 'x'));
    // Set after the write, which would otherwise reset the file's time to now. Trimming goes by
    // this time.
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
}

TEST(DiskTileCacheTest, TrimDeletesOldestFirstDownToFourFifths) {
    TempDir dir;
    TTileCache cache((dir.Path / "c").string(), 1);
    const fs::path root = dir.Path / "c";
    // A lower number means an older file: 0.tile is 1000 seconds old, 13.tile 987.
    for (int i = 0; i < 14; ++i) FileAt(root / "s" / "1" / (std::to_string(i) + ".tile"), 10, 1000 - i);
    FileAt(root / "s" / "crash.tile.tmp", 10, 2000); // the oldest: a leftover counts and goes first
    // Older than all the others, but not a cache file: it is missing from the usage (14 * 10 + 10
    // = 150) and survives both trimming and clearing.
    FileAt(root / "notes.txt", 500, 5000);
    EXPECT_EQ(cache.DiskUsage(), 150);

    cache.SetDiskBudget(100);
    // Over the budget of 100, trimming goes on down to 80, so that it need not run again at once.
    // That takes 70 bytes: the leftover and tiles 0 to 5.
    cache.TrimDisk();
    EXPECT_LE(cache.DiskUsage(), 80);
    EXPECT_FALSE(fs::exists(root / "s" / "crash.tile.tmp"));
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(fs::exists(root / "s" / "1" / (std::to_string(i) + ".tile"))) << i;
    EXPECT_TRUE(fs::exists(root / "s" / "1" / "6.tile"));
    EXPECT_TRUE(fs::exists(root / "notes.txt"));

    TWebMapDef other;
    other.Url = "http://127.0.0.1:1/{z}/{x}/{y}";
    cache.ClearSourceDisk(other); // no folder of its own: nothing but empty folders go
    EXPECT_EQ(cache.DiskUsage(), 80);
    cache.ClearDisk();
    EXPECT_EQ(cache.DiskUsage(), 0);
    EXPECT_FALSE(fs::exists(root / "s"));
    EXPECT_TRUE(fs::exists(root / "notes.txt"));
}

TEST(DiskTileCacheTest, UndeletableFileIsSkipped) {
    if (geteuid() == 0) GTEST_SKIP() << "root deletes any file";
    TempDir dir;
    TTileCache cache((dir.Path / "c").string(), 1);
    const fs::path locked = dir.Path / "c" / "a";
    FileAt(locked / "old.tile", 60, 100);
    FileAt(dir.Path / "c" / "b" / "newer.tile", 60, 50);
    FileAt(dir.Path / "c" / "b" / "newest.tile", 30, 10);
    // On POSIX, deleting a file needs write permission on its folder, so this protects old.tile
    // without touching the file itself.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    cache.SetDiskBudget(100);
    // The files hold 150 bytes and the target is 80. For newest.tile to survive, the 60 bytes of
    // the undeletable file must be written off as if gone: 150 - 60 = 90, then newer.tile brings
    // it to 30 and trimming stops.
    cache.TrimDisk();
    // Write permission comes back before the checks, so that the temporary folder can be removed
    // afterwards.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(locked / "old.tile"));
    EXPECT_FALSE(fs::exists(dir.Path / "c" / "b" / "newer.tile"));
    EXPECT_TRUE(fs::exists(dir.Path / "c" / "b" / "newest.tile"));
}

TEST_F(TileCacheTest, DiskTilesAreReusedAndTouched) {
    const std::string png = PngBytes(256, 256);
    Server->Serve("/t/1/0/0.png", Answer(200, png));
    StartCache(1, true);
    Cache->SetSource(Xyz());
    ASSERT_EQ(Fetch(1, 0, 0)->State, 0);
    const std::string path = DiskTilePath(*Cache, WebMapSourceKey(Xyz()), 1, 0, 0);
    // The disk keeps the served bytes unchanged, not a re-encoded image.
    EXPECT_EQ(ReadAll(path), png);
    EXPECT_EQ(Cache->DiskUsage(), int64_t(png.size()));

    // Read back from disk, a tile is used again: it outlives files that are younger on disk.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(5));
    const fs::path younger = fs::path(Cache->DiskFolder()) / "k" / "y.tile";
    FileAt(younger, png.size(), 3600);
    // Empties the memory, so the next fetch has to go to the disk; the download count proves that
    // it did not go to the server.
    Cache->Reset();
    Cache->SetSource(Xyz());
    const int32_t downloads = Cache->DownloadCount();
    ASSERT_EQ(Fetch(1, 0, 0)->State, 0);
    EXPECT_EQ(Cache->DownloadCount(), downloads);
    // Two files of equal size exceed a budget of one and a half, and the trim target of 1.2 sizes
    // leaves room for one. Reading the tile renewed its time, so the hour-old file is now the
    // older one and goes.
    Cache->SetDiskBudget(int64_t(png.size()) * 3 / 2);
    Cache->TrimDisk();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(fs::exists(younger));
    // The atomic writer left nothing beside the tile.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), {}), 1);
}

} // namespace
