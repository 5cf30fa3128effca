// The web-map source editor and picker, offscreen against the loopback test server: keeping a
// queried WMTS source, the choices from the capabilities, the password kept when unreadable, the
// warning for credentials over http://, the test download, and the picker's work on copies of the
// settings.
#include "app/MainFormFixture.h"

#include "app/fWebMapEdit.h"
#include "app/fWebMapPick.h"
#include "raster/uTileCache.h"
#include "raster/uWebMapRender.h"
#include "raster/uWebMapRequest.h"
#include "support/TestWebMapTiles.h"
#include "support/TestWmtsCaps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

std::string Str(const QString& s) {
    return s.toStdString();
}

// Two layers with their own default styles, both on the world set of WorldWmtsCaps.
std::string TwoLayerCaps(const std::string& templateUrl) {
    std::string doc = WorldWmtsCaps(templateUrl);
    // The default style stands second in its list, so picking the first one would give t1 and be
    // noticed.
    const std::string second =
        "<Layer><Identifier>utca</Identifier><Style><Identifier>t1</Identifier></Style>"
        "<Style isDefault=\"true\"><Identifier>t2</Identifier></Style>"
        "<Format>image/png</Format><TileMatrixSetLink><TileMatrixSet>WM</TileMatrixSet>"
        "</TileMatrixSetLink></Layer>";
    // The search text needs an Identifier inside the matrix set, which a link such as the one
    // above does not have, so the layer goes in just before the first matrix set definition.
    // insert throws if the text is not found.
    doc.insert(doc.find("<TileMatrixSet><Identifier>"), second);
    return doc;
}

// The path of the XYZ tile that holds the editor's test point at zoom z.
std::string TestTilePath(const std::string& prefix, int z) {
    // The point is turned into a fraction of the world square and scaled by the 2^z tiles on each
    // axis; int() drops the rest. A uv.X of 0.55 at zoom 2 would give 0.55 * 4 = 2.2, so column 2.
    const TPt uv = EovToWebMercatorUnit(TPt{650750, 239000});
    const double n = double(1 << z);
    return prefix + std::to_string(z) + "/" + std::to_string(int(uv.X * n)) + "/" +
           std::to_string(int(uv.Y * n)) + ".png";
}

// The tests drive the editor in two ways: through the modal call with a queued answer, or on a
// form they build themselves and whose handlers they call directly.
class WebMapEditTest : public MainFilesTest {
protected:
    // Opens the editor on def, lets act work on it and returns what OK gave (and whether it did).
    bool Edit(TWebMapDef& def, std::function<void(TWebMapEditForm&)> act) {
        QueueModalAnswer([act](QDialog& d) {
            act(dynamic_cast<TWebMapEditForm&>(d));
            return int(mrOK);
        });
        return EditWebMapDef(def, "Szerkesztés");
    }
    static TWebMapDef Xyz(const std::string& url) {
        TWebMapDef d;
        d.Id = "u1";
        d.Name = "Csempék";
        d.Url = url;
        return d;
    }
};

TEST_F(WebMapEditTest, QueriedWmtsSourceIsKeptUntilItsAddressChanges) {
    TestHttpServer server;
    // The served document names the server's own address in its tile template, so what the editor
    // learns from it leads back to the test server.
    server.Serve("/c/WMTSCapabilities.xml",
                 Answer(200, TwoLayerCaps(server.Url("/t/{TileMatrix}/{TileRow}/{TileCol}.png"))));
    server.Start();
    TWebMapDef def;
    def.Id = "u1";
    def.Kind = wmkWmts;
    def.Url = server.Url("/c/WMTSCapabilities.xml");
    ASSERT_TRUE(Edit(def, [](TWebMapEditForm& f) {
        // isVisibleTo asks whether the group would show if the form did, so it does not depend on
        // the form itself being on screen.
        EXPECT_FALSE(f.gbXyz->isVisibleTo(&f));
        EXPECT_TRUE(f.gbWmts->isVisibleTo(&f));
        f.btnCapsClick();
        EXPECT_EQ(Str(f.edName->text()), "Teszt WMTS"); // the title fills an empty name
        EXPECT_EQ(Str(f.cbWmtsLayer->currentText()), "orto");
        EXPECT_EQ(Str(f.cbWmtsStyle->currentText()), "szurke");
        // Another style, then another layer: the new layer's default style, not the one chosen.
        f.cbWmtsStyle->setCurrentIndex(f.cbWmtsStyle->findText("alap"));
        // The handler is called by hand after each change of index, so the check does not rest on
        // which combo box signal reaches it.
        f.cbWmtsSelChange();
        EXPECT_EQ(f.CurrentDef().Styles, "alap");
        f.cbWmtsLayer->setCurrentIndex(f.cbWmtsLayer->findText("utca"));
        f.cbWmtsLayerChange();
        EXPECT_EQ(Str(f.cbWmtsStyle->currentText()), "t2");
        f.cbWmtsLayer->setCurrentIndex(f.cbWmtsLayer->findText("orto"));
        f.cbWmtsLayerChange();
        EXPECT_EQ(f.CurrentDef().Styles, "szurke");
        EXPECT_EQ(f.WmtsInfo(), "1 szint (1:559082264 – 1:559082264), EPSG:3857, 256 × 256 képpontos csempe");
    }));
    EXPECT_EQ(def.Name, "Teszt WMTS");
    EXPECT_EQ(def.Layers, "orto");
    EXPECT_EQ(def.MatrixSet, "WM");
    ASSERT_EQ(def.Levels.size(), 1u);
    EXPECT_FALSE(def.Template.empty());

    // Opened again without a query: kept as long as the address stays.
    const TWebMapDef queried = def;
    // The empty action is a plain OK: matrix set, levels and template must come through from the
    // loaded source without another query.
    ASSERT_TRUE(Edit(def, [](TWebMapEditForm&) {}));
    EXPECT_EQ(def.MatrixSet, queried.MatrixSet);
    EXPECT_EQ(def.Levels.size(), 1u);
    EXPECT_EQ(def.Template, queried.Template);

    std::string error;
    QueueModalAnswer([](QDialog& d) {
        auto& f = dynamic_cast<TWebMapEditForm&>(d);
        f.edName->setText("Saját név");
        // The changed address makes the queried matrix set invalid, so OK is refused with a
        // message.
        f.edUrl->setText(f.edUrl->text() + "?v=2");
        return int(mrOK);
    });
    // Queued second because the box opens second, from inside the editor's OK.
    AnswerBox(error);
    EXPECT_FALSE(EditWebMapDef(def, "Szerkesztés"));
    EXPECT_EQ(error, "Válassza ki a csempemátrixot (előbb kérdezze le a szolgáltatás adatait).");
    EXPECT_EQ(def.MatrixSet, "WM"); // the editor kept the source as it was

    // A typed name stays after a query.
    ASSERT_TRUE(Edit(def, [](TWebMapEditForm& f) {
        f.edName->setText("Saját név");
        f.btnCapsClick();
    }));
    EXPECT_EQ(def.Name, "Saját név");
}

TEST_F(WebMapEditTest, CapabilitiesFailuresShowTheirText) {
    TestHttpServer server;
    server.Serve("/html/WMTSCapabilities.xml", Answer(200, "<html><body>Karbantartás"));
    server.Serve("/ures/WMTSCapabilities.xml", Answer(200, "<Capabilities><Contents/></Capabilities>"));
    server.Start();
    TWebMapEditForm f;
    TWebMapDef def;
    def.Kind = wmkWmts;
    // The first text stops before the detail that follows the colon, hence the comparison of the
    // beginning only. The last path is not registered with the server, which gives the 404.
    const std::pair<std::string, std::string> cases[] = {
        {"/html/WMTSCapabilities.xml", "A szolgáltatás leírása nem olvasható (nem XML): "},
        {"/ures/WMTSCapabilities.xml", "A szolgáltatás leírásában nincs réteg."},
        {"/nincs/WMTSCapabilities.xml", HttpStatusText(404)},
    };
    for (const auto& [path, text] : cases) {
        def.Url = server.Url(path);
        f.LoadFromDef(def);
        f.btnCapsClick();
        EXPECT_EQ(f.WmtsInfo().substr(0, text.size()), text) << path;
    }
}

TEST_F(WebMapEditTest, LostPasswordIsKeptUntilANewOneIsTyped) {
    TWebMapDef def = Xyz("https://t.hu/{z}/{x}/{y}.png");
    def.User = "anna";
    def.StoredPassword = "1:olvashatatlan";
    def.PasswordLost = true;
    TWebMapEditForm f;
    f.LoadFromDef(def);
    EXPECT_TRUE(f.lblPwNote->isVisibleTo(&f));
    // Reading the form back without typing keeps the unreadable stored text and the flag;
    // otherwise just opening and accepting the editor would lose the stored password.
    TWebMapDef kept = f.CurrentDef();
    EXPECT_EQ(kept.StoredPassword, "1:olvashatatlan");
    EXPECT_TRUE(kept.PasswordLost);
    f.edPassword->setText("uj jelszo ");
    // Typing replaces both: the new password is held in Password, and the old stored text and the
    // flag are dropped.
    kept = f.CurrentDef();
    EXPECT_EQ(kept.Password, "uj jelszo "); // not trimmed
    EXPECT_EQ(kept.StoredPassword, "");
    EXPECT_FALSE(kept.PasswordLost);
    def.PasswordLost = false;
    f.LoadFromDef(def);
    EXPECT_FALSE(f.lblPwNote->isVisibleTo(&f));
}

TEST_F(WebMapEditTest, CredentialsOverPlainHttpAreQuestioned) {
    struct Case {
        std::string url, user;
        bool warned;
    };
    // The first case shows that the scheme is recognised in capitals too; the last, that no user
    // name means no question.
    const Case cases[] = {
        {"HTTP://t.hu/{z}/{x}/{y}.png", "anna", true},
        {"http://t.hu/{z}/{x}/{y}.png", "anna", true},
        {"https://t.hu/{z}/{x}/{y}.png", "anna", false},
        {"http://t.hu/{z}/{x}/{y}.png", "", false},
    };
    for (const Case& c : cases) {
        TWebMapDef def = Xyz(c.url);
        def.User = c.user;
        TWebMapEditForm f;
        f.LoadFromDef(def);
        // Shown without exec, because staying visible is how the test sees that OK did not close
        // the form.
        f.show();
        std::string text;
        if (c.warned) AnswerButton("&Nem", &text);
        f.btnOKClick();
        EXPECT_EQ(f.isVisible(), c.warned) << c.url;
        if (c.warned) {
            EXPECT_NE(text.find("nem titkosított (http://)"), std::string::npos);
        }
        if (c.warned) {
            AnswerButton("&Igen");
            f.btnOKClick();
            EXPECT_FALSE(f.isVisible());
            EXPECT_EQ(f.result(), QDialog::Accepted);
        }
    }
}

TEST_F(WebMapEditTest, TestDownloadOfEveryKind) {
    TestHttpServer server;
    server.Serve(TestTilePath("/x/", 16), Answer(200, PngBytes(256, 256)));
    server.Serve(TestTilePath("/x/", 12), Answer(200, PngBytes(300, 300)));
    server.Serve("/wms", Answer(200, PngBytes(256, 256)));
    server.Serve("/c/WMTSCapabilities.xml",
                 Answer(200, WorldWmtsCaps(server.Url("/w/{TileMatrix}/{TileRow}/{TileCol}.png"))));
    server.Serve("/w/0/0/0.png", Answer(200, PngBytes(512, 512)));
    server.Start();
    TWebMapEditForm f;

    TWebMapDef xyz = Xyz(server.Url("/x/{z}/{x}/{y}.png"));
    // The test level stays within the source's limits: ZMin 16 gives level 16, and ZMax 12 below
    // gives level 12.
    xyz.ZMin = 16;
    f.LoadFromDef(xyz);
    f.btnTestClick();
    EXPECT_EQ(f.TestResult(), "Rendben: 256 × 256 képpontos kép érkezett (16. szint).");
    xyz.ZMin = 0;
    xyz.ZMax = 12;
    f.LoadFromDef(xyz);
    f.btnTestClick();
    EXPECT_EQ(f.TestResult(),
              "A csempe mérete (300 × 300 képpont) nem használható: 256, 512 vagy 1024 képpontos, "
              "négyzet alakú csempe kell.");
    xyz.Url = server.Url("/y/{z}/{x}/{y}.png");
    f.LoadFromDef(xyz);
    f.btnTestClick();
    EXPECT_NE(f.TestResult().find("404"), std::string::npos) << f.TestResult();

    TWebMapDef wms = Xyz(server.Url("/wms"));
    wms.Kind = wmkWms;
    wms.Layers = "ortofoto";
    f.LoadFromDef(wms);
    f.btnTestClick();
    EXPECT_EQ(f.TestResult(), "Rendben: 256 × 256 képpontos kép érkezett (GetMap).");

    TWebMapDef wmts = Xyz(server.Url("/c/WMTSCapabilities.xml"));
    wmts.Kind = wmkWmts;
    f.LoadFromDef(wmts);
    // The query has to come first: it supplies the matrix set and template that the test download
    // is built from, and the 256 × 256 the picture is compared with.
    f.btnCapsClick();
    f.btnTestClick();
    EXPECT_EQ(f.TestResult(),
              "A csempe mérete (512 × 512 képpont) eltér a szolgáltatás leírásában megadottól "
              "(256 × 256).");
    // Query strings are cut off because only the paths matter here; without a ? find gives npos
    // and substr keeps the whole path. The list also shows that each click sends one request, the
    // failed one included.
    const std::vector<std::string> paths = [&] {
        std::vector<std::string> p;
        for (const auto& r : server.Requests()) p.push_back(r.Path.substr(0, r.Path.find('?')));
        return p;
    }();
    EXPECT_EQ(paths, (std::vector<std::string>{TestTilePath("/x/", 16), TestTilePath("/x/", 12),
                                               TestTilePath("/y/", 12), "/wms", "/c/WMTSCapabilities.xml",
                                               "/w/0/0/0.png"}));
}

TEST(WebMapTestTile, LevelNearestFiveOnALogScale) {
    TWebMapDef def;
    def.Kind = wmkWmts;
    def.Crs = 23700;
    int32_t col = 0, row = 0;
    EXPECT_EQ(WmtsTestTile(def, col, row), -1);
    for (const double res : {100.0, 10.0, 2.0, 0.5}) {
        TWmtsLevel lv;
        lv.Id = std::to_string(int(res * 10));
        lv.Res = res;
        lv.Left = 400000;
        lv.Top = 400000;
        lv.Cols = lv.Rows = 1000000;
        def.Levels.push_back(lv);
    }
    // Nearness goes by ratio: 10 is twice 5, while 5 is 2.5 times 2, so index 1 wins although 2 is
    // only 3 away and 10 is 5 away.
    EXPECT_EQ(WmtsTestTile(def, col, row), 1); // 10, not the linearly nearer 2
    // A tile spans 256 pixels * 10 = 2560 units. Columns count from Left, 250750 / 2560 = 97; rows
    // count down from Top, 161000 / 2560 = 62.
    EXPECT_EQ(col, int32_t((650750 - 400000) / 2560));
    EXPECT_EQ(row, int32_t((400000 - 239000) / 2560));
    // Limits of a single column and row force the result: 97 and 62 are pulled to 3 and 4.
    def.Levels[1].HasLimits = true;
    def.Levels[1].ColMin = def.Levels[1].ColMax = 3;
    def.Levels[1].RowMin = def.Levels[1].RowMax = 4;
    WmtsTestTile(def, col, row);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 4);
}

// Starts each test with one factory source read from a written file and two own sources in the
// settings. current names u1 while enabled is false, so the remembered source and the background
// being on can be told apart.
class WebMapPickTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        const auto file = Folder.ProgramDir() / "sablonok" / "webmaps.xml";
        TestSettingsFolder::WriteFile(file, "<WebMaps><Map id=\"osm\" name=\"OpenStreetMap\" kind=\"xyz\" "
                                            "url=\"https://t.hu/{z}/{x}/{y}.png\"/></WebMaps>");
        ReloadFactoryWebMapDefs(file.string());
        TSettingsWebMaps& w = AppSettings.WebMaps;
        w.Sources = {Own("u1", "/a/{z}/{x}/{y}.png"), Own("u2", "/b/{z}/{x}/{y}.png")};
        w.current = "u1";
        w.enabled = false;
        w.Shifts = {{"u1", 5, 5}, {"u2", 1, 1}};
    }
    void TearDown() override {
        // The hook refers to locals of Drive, so it must not remain set after the test.
        WebMapPickHook = nullptr;
        MainFilesTest::TearDown();
    }
    static TWebMapDef Own(const std::string& id, const std::string& path) {
        TWebMapDef d;
        d.Id = id;
        d.Name = "Saját " + id;
        d.Url = "https://t.hu" + path;
        return d;
    }
    // A tile of the source on disk, in the shared cache's private folder.
    static std::string TileFile(const TWebMapDef& d) {
        // The path follows from the source's key, so each own source gets a tile of its own; the
        // deletion test relies on that.
        const std::string path = DiskTilePath(*GetTileCache(), WebMapSourceKey(d), 0, 0, 0);
        EXPECT_TRUE(WriteTileFileAtomic(path, PngBytes(256, 256)));
        return path;
    }
    // Runs the picker through the hook: act gets the loaded dialog.
    static void Drive(std::function<void(TWebMapPickForm&)> act) {
        bool called = false;
        WebMapPickHook = [&](TWebMapPickForm& f) {
            called = true;
            act(f);
        };
        // With the hook in place the call returns false, and the tests save by calling
        // SaveToSettings from act. The called flag catches a hook that did not run, which would
        // skip all of act's checks unnoticed.
        EXPECT_FALSE(ShowWebMapPicker());
        EXPECT_TRUE(called);
        WebMapPickHook = nullptr;
    }
};

TEST_F(WebMapPickTest, NoneRowButtonsAndSwitchingTheBackgroundOff) {
    Drive([](TWebMapPickForm& f) {
        EXPECT_EQ(f.SelectedId(), ""); // the background is off
        EXPECT_EQ(f.Grid->rowCount(), 4);
        EXPECT_EQ(Str(f.Grid->item(0, 0)->text()), "(nincs háttér térkép)");
        EXPECT_EQ(Str(f.Grid->item(1, 2)->text()), "gyári");
        EXPECT_EQ(Str(f.Grid->item(2, 2)->text()), "saját");
        EXPECT_TRUE(f.Grid->alternatingRowColors());
        EXPECT_EQ(f.Grid->palette().color(QPalette::AlternateBase),
                  f.Grid->palette().color(QPalette::Button));
        struct Case {
            std::string id;
            bool edit, copy, shift;
        };
        // A factory source can be copied but not edited or deleted. The shift button depends on a
        // stored shift, which osm lacks.
        const Case cases[] = {
            {"", false, false, false}, {"osm", false, true, false}, {"u1", true, true, true}};
        for (const Case& c : cases) {
            f.SelectId(c.id);
            EXPECT_EQ(f.SelectedId(), c.id);
            EXPECT_EQ(f.btnEdit->isEnabled(), c.edit) << c.id;
            EXPECT_EQ(f.btnDelete->isEnabled(), c.edit) << c.id;
            EXPECT_EQ(f.btnCopy->isEnabled(), c.copy) << c.id;
            EXPECT_EQ(f.btnShiftClear->isEnabled(), c.shift) << c.id;
        }
        f.btnShiftClearClick();
        EXPECT_FALSE(f.btnShiftClear->isEnabled());
        // Switched on behind the dialog, so that the false after saving is due to the empty
        // selection and not left from SetUp.
        AppSettings.WebMaps.enabled = true;
        f.SelectId("");
        f.SaveToSettings();
    });
    // Choosing none switches the background off but keeps the last source remembered, which lets a
    // later opening land on u1 again.
    EXPECT_EQ(AppSettings.WebMaps.current, "u1");
    EXPECT_FALSE(AppSettings.WebMaps.enabled);
    EXPECT_EQ(AppSettings.WebMaps.Shifts, (std::vector<TWebMapShift>{{"u2", 1, 1}}));

    AppSettings.WebMaps.enabled = true;
    Drive([](TWebMapPickForm& f) { EXPECT_EQ(f.SelectedId(), "u1"); });
}

TEST_F(WebMapPickTest, DeletionsAreSavedOnlyWithOk) {
    const std::string tile1 = TileFile(AppSettings.WebMaps.Sources[0]);
    const std::string tile2 = TileFile(AppSettings.WebMaps.Sources[1]);
    // Cancel: the deletion is forgotten and the tiles stay.
    QueueModalAnswer([](QDialog& d) {
        auto& f = dynamic_cast<TWebMapPickForm&>(d);
        f.SelectId("u2");
        f.btnDeleteClick();
        return int(mrCancel);
    });
    // The second queued answer goes to the question that btnDeleteClick raises while the picker is
    // open.
    AnswerButton("&Igen");
    EXPECT_FALSE(ShowWebMapPicker());
    EXPECT_EQ(AppSettings.WebMaps.Sources.size(), 2u);
    EXPECT_TRUE(fs::exists(tile2));

    AppSettings.WebMaps.enabled = true;
    Drive([&](TWebMapPickForm& f) {
        f.SelectId("u1");
        std::string asked;
        AnswerButton("&Igen", &asked);
        f.btnDeleteClick();
        EXPECT_EQ(asked, "A(z) „Saját u1” forrás törlése? A letöltött csempéi is törlődnek.");
        EXPECT_EQ(f.SelectedId(), "");
        EXPECT_TRUE(fs::exists(tile1)); // not before OK
        f.SaveToSettings();
    });
    const TSettingsWebMaps& w = AppSettings.WebMaps;
    // The deleted source was current, so current falls back to the default factory source. Its
    // shift and its tiles go too, while those of u2 stay.
    EXPECT_EQ(w.current, DefaultWebMapId());
    EXPECT_EQ(DefaultWebMapId(), "osm");
    EXPECT_FALSE(w.enabled);
    ASSERT_EQ(w.Sources.size(), 1u);
    EXPECT_EQ(w.Shifts, (std::vector<TWebMapShift>{{"u2", 1, 1}}));
    EXPECT_FALSE(fs::exists(tile1));
    EXPECT_TRUE(fs::exists(tile2));

    // With the last own source deleted, a new one does not take its id before the save.
    AppSettings.WebMaps.Sources = {Own("u1", "/a/{z}/{x}/{y}.png")};
    Drive([](TWebMapPickForm& f) {
        // Called directly, so no question comes up. Even with no own source left in the list, u1
        // counts as taken until the save, and the next id is u2.
        f.DeleteOwnSource("u1");
        EXPECT_EQ(f.NewOwnId(), "u2");
    });
    GetTileCache()->ClearDisk();
}

TEST_F(WebMapPickTest, CopyAndNewGoThroughTheEditor) {
    Drive([](TWebMapPickForm& f) {
        f.SelectId("osm");
        std::string caption;
        QueueModalAnswer([&caption](QDialog& d) {
            caption = Str(d.windowTitle());
            return int(mrOK);
        });
        f.btnCopyClick();
        EXPECT_EQ(caption, "Háttér térkép forrás másolása");
        // u1 and u2 are taken, so the copy gets u3.
        EXPECT_EQ(f.SelectedId(), "u3");
        TWebMapDef copy;
        ASSERT_TRUE(f.SelectedDef(copy));
        EXPECT_EQ(copy.Name, "OpenStreetMap (másolat)");
        EXPECT_FALSE(copy.Factory);
        EXPECT_TRUE(f.btnEdit->isEnabled());
        // An invalid new source keeps the editor open; Cancel then adds nothing.
        std::string error;
        // Two answers in opening order: OK on the editor with its empty name, then the box that
        // reports it.
        QueueModalAnswer(mrOK);
        QueueModalAnswer([&error](QDialog& d) {
            error = Str(dynamic_cast<QMessageBox&>(d).text());
            return int(mrOK);
        });
        f.btnNewClick();
        EXPECT_EQ(error, "Adja meg a forrás nevét.");
        EXPECT_EQ(f.Grid->rowCount(), 5);
    });
}

TEST_F(WebMapPickTest, DisplayOptionsAreClampedAndTheUsageIsComputedOnce) {
    Drive([](TWebMapPickForm& f) {
        EXPECT_EQ(Str(f.lblCacheUsed->text()), "");
        // The options page is entered twice, yet the usage is worked out once, on the first visit.
        f.Pages->setCurrentWidget(f.tsOptions);
        f.Pages->setCurrentWidget(f.tsMaps);
        f.Pages->setCurrentWidget(f.tsOptions);
        EXPECT_EQ(f.UsageComputations(), 1);
        EXPECT_EQ(Str(f.lblCacheUsed->text()).rfind("Foglalt: ", 0), 0u);
        // Both values lie outside the limits: 5 is saved as 10 and 30000 as 20000.
        f.seOpacity->setValue(5);
        f.seCacheMb->setValue(30000);
        f.chkGray->setChecked(true);
        f.chkGrid->setChecked(false);
        f.SaveToSettings();
    });
    EXPECT_EQ(AppSettings.WebMaps.opacity, 10);
    EXPECT_EQ(AppSettings.WebMaps.cacheMb, 20000);
    EXPECT_TRUE(AppSettings.WebMaps.gray);
    EXPECT_FALSE(AppSettings.WebMaps.grid);
}

} // namespace
