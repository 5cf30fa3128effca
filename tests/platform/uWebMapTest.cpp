/*
 * Takes web map sources through reading, checking, writing and lookup, mostly on XML built inside
 * the tests. Factory sources come from a list that ReloadFactoryWebMapDefs replaces as a whole, so
 * a test that loads its own file has to put the normal one back. Own sources are written and read
 * with protected passwords, which needs a settings folder for the key. The remaining tests cover
 * validation messages, ids, shifts, tile ranges and the source key.
 */
#include "platform/uWebMap.h"

#include "model/uXml.h"
#include "platform/uCredProtect.h"
#include "support/TestSettingsFolder.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// A parse error fails the test but does not stop it; the caller still gets the document, possibly
// empty.
pugi::xml_document Parse(const std::string& text) {
    pugi::xml_document doc;
    std::string error;
    EXPECT_TRUE(ParseXml(doc, text, error)) << error;
    return doc;
}

// Loads a temporary file as the factory list for as long as the object lives. The destructor
// reloads the normal file, so later tests do not see this one. With write set to false the file
// stays missing, which is a case of its own.
struct TFactoryFile {
    TempDir Dir;
    explicit TFactoryFile(const std::string& text, bool write = true) {
        if (write) WriteAll(Dir.Path / "webmaps.xml", text);
        ReloadFactoryWebMapDefs((Dir.Path / "webmaps.xml").string());
    }
    ~TFactoryFile() { ReloadFactoryWebMapDefs(WebMapSourcesFile()); }
};

// Holds the three markers an xyz address needs, so entries built with it are not refused because
// of their URL.
const char* const kXyz = "url=\"https://t.example/{z}/{x}/{y}.png\"";

// Builds a definition that passes validation for 1 to 32 levels; a test then breaks one thing in
// it.
TWebMapDef ValidWmts(int32_t levels) {
    TWebMapDef d;
    d.Name = "W";
    d.Kind = wmkWmts;
    d.Url = "https://w.example/wmts";
    d.Layers = "l";
    d.MatrixSet = "eov";
    d.Crs = 23700;
    for (int32_t i = 0; i < levels; ++i) {
        TWmtsLevel l;
        l.Id = std::to_string(i);
        // Gives 1000, 500, 333.3 and so on, strictly falling, because levels must run from coarse
        // to fine.
        l.Res = 1000.0 / (i + 1);
        l.Cols = l.Rows = 4;
        d.Levels.push_back(l);
    }
    return d;
}
} // namespace

TEST(WebMapFactory, SourcesFileProblemsAreReportedInOrderAndTheRestKept) {
    // "A" repeats "a" when case is ignored, u12 has the form kept for own sources, and "bad" has
    // an ftp address. The ids "u" and "u1a" are not "u" plus a number, so they stay.
    TFactoryFile f(std::string("<WebMaps>") + "<Map id=\"a\" name=\"A\" " + kXyz +
                   " user=\"x\" password=\"2:AAAA\"/>" + "<Map id=\"A\" name=\"A2\" " + kXyz + "/>" +
                   "<Map id=\"u12\" name=\"U\" " + kXyz + "/>" + "<Map id=\"u\" name=\"U\" " + kXyz + "/>" +
                   "<Map id=\"u1a\" name=\"U\" " + kXyz + "/>" +
                   "<Map id=\"bad\" name=\"B\" url=\"ftp://x/{z}/{x}/{y}\"/>" + "</WebMaps>");
    EXPECT_EQ(FactoryWebMapErrors(), "A: Ismétlődő azonosító.\r\n"
                                     "u12: Az „u” + szám azonosító a saját forrásoké.\r\n"
                                     "bad: Az URL http://, https:// vagy file:/// kezdetű legyen.");
    const TWebMapDefArray defs = FactoryWebMapDefs();
    ASSERT_EQ(defs.size(), 3u);
    EXPECT_EQ(defs[0].Id, "a");
    EXPECT_EQ(defs[1].Id, "u");
    EXPECT_EQ(defs[2].Id, "u1a");
    EXPECT_TRUE(defs[0].Factory);
    // The login attributes of a factory entry are ignored outright: the password is neither kept
    // as stored text nor marked as lost.
    EXPECT_EQ(defs[0].User, "");
    EXPECT_EQ(defs[0].StoredPassword, "");
    EXPECT_FALSE(defs[0].PasswordLost);
    EXPECT_EQ(DefaultWebMapId(), "a");
}

TEST(WebMapFactory, MissingOrBrokenFilesFallBackToTheBuiltInSource) {
    struct TCase {
        const char* text;
        bool write;
        // A missing file is no error, while a wrong root element, broken XML and a refused sole
        // entry each give a message. All four end with the one built-in source.
        const char* errors; // nullptr: any non-empty text
    } cases[] = {{"", false, ""},
                 {"<Other/>", true, "A gyökérelem nem WebMaps."},
                 {"<WebMaps><Map", true, nullptr},
                 {"<WebMaps><Map id=\"x\" name=\"\" url=\"https://a/{q}\"/></WebMaps>", true,
                  "x: Adja meg a forrás nevét."}};
    for (const TCase& c : cases) {
        TFactoryFile f(c.text, c.write);
        // The XML parser words its own message, so that case checks just that there is one.
        if (c.errors) {
            EXPECT_EQ(FactoryWebMapErrors(), c.errors) << c.text;
        } else {
            EXPECT_FALSE(FactoryWebMapErrors().empty());
        }
        const TWebMapDefArray defs = FactoryWebMapDefs();
        ASSERT_EQ(defs.size(), 1u);
        EXPECT_EQ(defs[0].Id, "osm");
        EXPECT_EQ(defs[0].Url.substr(0, 8), "https://");
        // The ending "/{z}/{x}/{y}.png" is 16 characters long, which is where the 16 comes from.
        EXPECT_EQ(defs[0].Url.substr(defs[0].Url.size() - 16), "/{z}/{x}/{y}.png");
        EXPECT_EQ(DefaultWebMapId(), "osm");
    }
}

TEST(WebMapFactory, ShippedFileLoadsCleanlyWithTheDefaultSource) {
    ReloadFactoryWebMapDefs(std::string(VELM_TEST_FIXTURES_DIR) + "/../../resources/sablonok/webmaps.xml");
    EXPECT_EQ(FactoryWebMapErrors(), "");
    EXPECT_EQ(DefaultWebMapId(), "osm");
    TWebMapDef d;
    // Ids are matched without regard to case, and with an empty list of own sources the hit must
    // come from the factory list.
    EXPECT_TRUE(FindWebMapDef("OSM", {}, d));
    EXPECT_TRUE(d.Factory);
    // No TFactoryFile is used here, so the normal list has to be restored by hand.
    ReloadFactoryWebMapDefs(WebMapSourcesFile());
}

TEST(WebMapRead, ZoomRangeAndLevelOrder) {
    struct TCase {
        const char* attrs;
        int32_t zmin, zmax;
    } cases[] = {{"zmin=\"-3\" zmax=\"40\"", 0, 24},
                 {"zmin=\"10\" zmax=\"5\"", 10, 10},
                 {"", 0, 19},
                 {"zmin=\"x\" zmax=\"y\"", 0, 19}};
    for (const TCase& c : cases) {
        auto doc = Parse(std::string("<W><Map id=\"a\" ") + c.attrs + "/></W>");
        const TWebMapDefArray defs = ReadWebMapDefs(doc.document_element());
        ASSERT_EQ(defs.size(), 1u);
        EXPECT_EQ(defs[0].ZMin, c.zmin) << c.attrs;
        EXPECT_EQ(defs[0].ZMax, c.zmax) << c.attrs;
        // Without a name attribute the id serves as the name.
        EXPECT_EQ(defs[0].Name, "a");
    }
    // The first two entries have an empty or absent id and are skipped. The third gives its kind
    // in capitals and lists its levels from fine to coarse, so the reader must sort them by
    // falling Res: 100, 100, 10, 1.
    auto doc = Parse("<W><Map id=\"\"/><Map name=\"n\"/><Map id=\"w\" kind=\"WMTS\" matrixset=\"m\">"
                     "<Level id=\"fine\" res=\"1\" tw=\"512\"/><Level id=\"mid\" res=\"1e1\"/>"
                     "<Level id=\"coarse\" res=\"100\" colmin=\"1\" colmax=\"2\" rowmin=\"3\" rowmax=\"x\"/>"
                     "<Level id=\"nolim\" res=\"100\" colmin=\"1\"/></Map></W>");
    const TWebMapDefArray defs = ReadWebMapDefs(doc.document_element());
    ASSERT_EQ(defs.size(), 1u);
    ASSERT_EQ(defs[0].Levels.size(), 4u);
    EXPECT_EQ(defs[0].Levels[0].Id, "coarse");
    EXPECT_EQ(defs[0].Levels[1].Id, "nolim"); // equal Res keeps file order
    EXPECT_EQ(defs[0].Levels[2].Id, "mid");
    EXPECT_EQ(defs[0].Levels[3].Id, "fine");
    // With the four limit attributes present the level has limits, although the unreadable rowmax
    // counts as 0. A lone colmin is not enough.
    EXPECT_TRUE(defs[0].Levels[0].HasLimits);
    EXPECT_EQ(defs[0].Levels[0].RowMax, 0);
    EXPECT_FALSE(defs[0].Levels[1].HasLimits);
    // The level gives tw but no height, so the height takes the width's 512.
    EXPECT_EQ(defs[0].Levels[3].TileHeight, 512);
}

TEST(WebMapRead, OwnSourcesRoundTripWithProtectedPasswords) {
    TestSettingsFolder settings;
    TWebMapDef wmts = ValidWmts(2);
    wmts.Id = "u1";
    wmts.Styles = "s";
    wmts.Template = "https://w.example/{TileMatrix}/{TileRow}/{TileCol}";
    wmts.User = "anna";
    wmts.Password = "jó jelszó";
    wmts.Attribution = "© W";
    // 0.1 + 0.2 is not exactly 0.3, and -1e-300 needs an exponent. Both are compared for exact
    // equality later, so writing them with too few digits would show.
    wmts.Levels[0].Left = 0.1 + 0.2;
    wmts.Levels[0].Top = -1e-300;
    wmts.Levels[1].HasLimits = true;
    wmts.Levels[1].ColMin = 1;
    wmts.Levels[1].RowMax = 7;
    TWebMapDef wms;
    wms.Id = "u2";
    wms.Name = "M";
    wms.Kind = wmkWms;
    wms.Url = "https://m.example/wms?map=a";
    wms.Layers = "a,b";
    wms.Version = "1.1.1";
    wms.Crs = 23700;
    wms.Format = "image/jpeg";
    TWebMapDef xyz;
    xyz.Id = "u3";
    xyz.Name = "X";
    xyz.Url = "https://x.example/{q}";
    xyz.ZMin = 3;
    xyz.ZMax = 17;
    // A copy marked as factory goes in among the own sources. Four are written and three must come
    // back.
    TWebMapDef factory = xyz;
    factory.Factory = true;

    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("WebMaps");
    EXPECT_TRUE(WriteWebMapDefs(root, {wmts, wms, factory, xyz}).empty());
    // The first child is the WMTS source, the one with a password here.
    const std::string stored = GetAttr(root.first_child(), "password");
    EXPECT_EQ(stored.substr(0, 2), "2:");
    EXPECT_EQ(XmlToString(doc).find("jó jelszó"), std::string::npos);

    const TWebMapDefArray back = ReadWebMapDefs(root);
    ASSERT_EQ(back.size(), 3u);
    // Reading keeps the protected text next to the opened password. That text differs with each
    // protection, so the expected value has to be taken from the written XML.
    wmts.StoredPassword = stored;
    for (size_t i = 0; i < 3; ++i) {
        const TWebMapDef& want = i == 0 ? wmts : i == 1 ? wms : xyz;
        const TWebMapDef& got = back[i];
        EXPECT_EQ(got.Id, want.Id);
        EXPECT_EQ(got.Name, want.Name);
        EXPECT_EQ(got.Kind, want.Kind);
        EXPECT_EQ(got.Url, want.Url);
        EXPECT_EQ(got.Layers, want.Layers);
        EXPECT_EQ(got.Styles, want.Styles);
        EXPECT_EQ(got.Format, want.Format);
        EXPECT_EQ(got.Crs, want.Crs);
        EXPECT_EQ(got.MatrixSet, want.MatrixSet);
        EXPECT_EQ(got.Template, want.Template);
        EXPECT_EQ(got.User, want.User);
        EXPECT_EQ(got.Password, want.Password);
        EXPECT_EQ(got.StoredPassword, want.StoredPassword);
        EXPECT_FALSE(got.PasswordLost);
        EXPECT_EQ(got.Attribution, want.Attribution);
        // Equal keys show that the round trip changed nothing the key is built from.
        EXPECT_EQ(WebMapSourceKey(got), WebMapSourceKey(want));
        // The zoom range is compared for the xyz source and the version, below, for the WMS one;
        // for other kinds these fields are left unchecked.
        if (want.Kind == wmkXyz) {
            EXPECT_EQ(got.ZMin, want.ZMin);
            EXPECT_EQ(got.ZMax, want.ZMax);
        }
        if (want.Kind == wmkWms) {
            EXPECT_EQ(got.Version, want.Version);
        }
        ASSERT_EQ(got.Levels.size(), want.Levels.size());
        for (size_t k = 0; k < got.Levels.size(); ++k) {
            const TWmtsLevel &a = got.Levels[k], &b = want.Levels[k];
            EXPECT_EQ(a.Id, b.Id);
            EXPECT_EQ(a.Res, b.Res);
            EXPECT_EQ(a.Left, b.Left);
            EXPECT_EQ(a.Top, b.Top);
            EXPECT_EQ(a.TileWidth, b.TileWidth);
            EXPECT_EQ(a.TileHeight, b.TileHeight);
            EXPECT_EQ(a.Cols, b.Cols);
            EXPECT_EQ(a.Rows, b.Rows);
            EXPECT_EQ(a.HasLimits, b.HasLimits);
            EXPECT_EQ(a.ColMin, b.ColMin);
            EXPECT_EQ(a.ColMax, b.ColMax);
            EXPECT_EQ(a.RowMin, b.RowMin);
            EXPECT_EQ(a.RowMax, b.RowMax);
        }
    }
}

TEST(WebMapRead, LostPasswordIsWrittenBackUnchanged) {
    TestSettingsFolder settings;
    const std::string foreign = "1:AQIDBA==";
    auto doc = Parse("<W><Map id=\"u1\" name=\"n\" url=\"https://a/{q}\" user=\"u\" password=\"" + foreign +
                     "\"/></W>");
    TWebMapDefArray defs = ReadWebMapDefs(doc.document_element());
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_TRUE(defs[0].PasswordLost);
    EXPECT_EQ(defs[0].Password, "");
    pugi::xml_document out;
    pugi::xml_node root = out.append_child("W");
    // With no password opened, the writer falls back on the stored text. Saving under a key that
    // does not fit therefore leaves the password usable for whoever has the right one.
    EXPECT_TRUE(WriteWebMapDefs(root, defs).empty());
    EXPECT_EQ(GetAttr(root.first_child(), "password"), foreign);
}

TEST(WebMapRead, PasswordThatCannotBeProtectedIsNeverWrittenInClear) {
    TestSettingsFolder settings;
    // A folder where the key file belongs makes the key unusable.
    std::filesystem::create_directories(SecretKeyFile());
    TWebMapDef d;
    d.Id = "u1";
    d.Name = "Forrás";
    d.Url = "https://a/{q}";
    d.User = "u";
    d.Password = "titok";
    // The source is tried once with no earlier protected text and once with one.
    for (const std::string& before : {std::string(), std::string("2:régi")}) {
        d.StoredPassword = before;
        pugi::xml_document out;
        pugi::xml_node root = out.append_child("W");
        // The returned names tell the caller whose password could not be protected. The attribute
        // keeps its earlier text, so a failed save does not wipe what was stored.
        EXPECT_EQ(WriteWebMapDefs(root, {d}), std::vector<std::string>{"Forrás"});
        EXPECT_EQ(GetAttr(root.first_child(), "password"), before);
        EXPECT_EQ(XmlToString(out).find("titok"), std::string::npos);
    }
}

TEST(WebMapValidate, MessagesComeInTheirOrder) {
    // Each of the three helpers starts from a valid definition and applies one change, so a
    // message can be traced to that change.
    auto xyz = [](auto change) {
        TWebMapDef d;
        d.Name = "n";
        // The spaces at both ends and the {-y} marker are deliberate: unchanged, this definition
        // must pass, so the address is trimmed and the flipped row marker counts as {y}.
        d.Url = " https://a/{z}/{x}/{-y}.png ";
        change(d);
        return d;
    };
    auto wms = [](auto change) {
        TWebMapDef d;
        d.Name = "n";
        d.Kind = wmkWms;
        d.Url = "http://a/wms";
        d.Layers = "x";
        change(d);
        return d;
    };
    auto wmts = [](auto change) {
        // Three levels give the second one a neighbour on each side, which the order check needs.
        TWebMapDef d = ValidWmts(3);
        change(d);
        return d;
    };
    const std::string zoom =
        "A nagyítási szintek 0 és 24 között legyenek, a legkisebb ne legyen nagyobb a legnagyobbnál.";
    // Messages count levels from one, so a fault in Levels[1] is reported as level 2.
    const std::string badLevel2 = "A csempemátrix 2. szintje hibás.";
    struct TCase {
        TWebMapDef def;
        std::string message;
    } cases[] = {
        {xyz([](TWebMapDef&) {}), ""},
        {xyz([](TWebMapDef& d) { d.Name = " \t"; }), "Adja meg a forrás nevét."},
        {xyz([](TWebMapDef& d) {
             // Name and address are both empty here, and the name is reported because it is
             // checked first.
             d.Name = "";
             d.Url = "";
         }),
         "Adja meg a forrás nevét."},
        {xyz([](TWebMapDef& d) { d.Url = "  "; }), "Adja meg az URL-t."},
        {xyz([](TWebMapDef& d) { d.Url = "FILE:///t/{q}"; }), ""},
        {xyz([](TWebMapDef& d) { d.Url = "file://t/{q}"; }),
         "Az URL http://, https:// vagy file:/// kezdetű legyen."},
        {xyz([](TWebMapDef& d) { d.Url = "https://a/{Z}/{x}/{y}"; }),
         "Az URL-ben a {z}, {x} és {y} (vagy {-y}) jelölő, vagy a {q} jelölő kell."},
        {xyz([](TWebMapDef& d) { d.ZMax = 25; }), zoom},
        {xyz([](TWebMapDef& d) {
             // Each end is within 0 to 24, but 5 lies above 4, so the order of the two is what
             // fails.
             d.ZMin = 5;
             d.ZMax = 4;
         }),
         zoom},
        {wms([](TWebMapDef&) {}), ""},
        {wms([](TWebMapDef& d) { d.Layers = " "; }), "Adja meg a WMS rétegek nevét."},
        {wms([](TWebMapDef& d) {
             // Projection and version are both wrong; the projection message has to win.
             d.Crs = 4326;
             d.Version = "1.3";
         }),
         "A vetület EPSG:23700 vagy EPSG:3857 lehet."},
        {wms([](TWebMapDef& d) { d.Version = "1.3"; }), "A WMS változata 1.1.1 vagy 1.3.0 lehet."},
        {wmts([](TWebMapDef&) {}), ""},
        {wmts([](TWebMapDef& d) { d.Layers = ""; }),
         "Válassza ki a WMTS réteget (előbb kérdezze le a szolgáltatás adatait)."},
        {wmts([](TWebMapDef& d) { d.Levels.clear(); }),
         "Válassza ki a csempemátrixot (előbb kérdezze le a szolgáltatás adatait)."},
        {wmts([](TWebMapDef& d) { d.Crs = 4326; }), "A vetület EPSG:23700 vagy EPSG:3857 lehet."},
        {wmts([](TWebMapDef& d) {
             // 33 levels is one more than allowed, and the first also lacks an id. The count is
             // checked before the single levels, so its message comes out.
             d = ValidWmts(33);
             d.Levels[0].Id = "";
         }),
         "A csempemátrixnak legfeljebb 32 szintje lehet."},
        {wmts([](TWebMapDef& d) { d.Url = "https://w/caps.XML?x=1"; }),
         "A szolgáltatás leírásában ehhez a réteghez nincs csempecím: adja meg a szolgáltatás (KVP) címét."},
        {wmts([](TWebMapDef& d) {
             // An address ending in .xml is a description, not a tile service, and passes here
             // because a template supplies the tile address. The template's markers may be in any
             // case, unlike {z} in an xyz address.
             d.Url = "https://w/caps.xml";
             d.Template = "https://w/{TILEMATRIX}/{tilerow}/{TileCol}";
         }),
         ""},
        {wmts([](TWebMapDef& d) { d.Template = "https://w/{TileMatrix}/{TileRow}"; }),
         "A csempecím sablonjában a {TileMatrix}, {TileRow} és {TileCol} jelölő kell."},
        {wmts([](TWebMapDef& d) { d.Levels[1].Id = ""; }), badLevel2},
        {wmts([](TWebMapDef& d) { d.Levels[1].Res = 0; }), badLevel2},
        {wmts([](TWebMapDef& d) { d.Levels[1].Left = std::nan(""); }), badLevel2},
        {wmts([](TWebMapDef& d) { d.Levels[1].Top = HUGE_VAL; }), badLevel2},
        {wmts([](TWebMapDef& d) { d.Levels[1].Rows = 0; }), badLevel2},
        {wmts([](TWebMapDef& d) { d.Levels[1].TileHeight = 4096; }),
         "A csempe mérete (256 × 4096 képpont) nem használható: 64 és 2048 képpont közötti kell."},
        {wmts([](TWebMapDef& d) { d.Levels[1].Cols = (1 << 29) + 1; }),
         "A csempemátrix 2. szintje túl nagy."},
        {wmts([](TWebMapDef& d) {
             // 2^29 rows is the largest accepted count; 2^29 + 1 columns is refused just above.
             // With tiles 2048 high this makes 2^40 pixels, far beyond 32 bits, and must still
             // pass.
             d.Levels[1].Rows = 1 << 29;
             d.Levels[1].TileHeight = 2048;
         }),
         ""},
        {wmts([](TWebMapDef& d) { d.Levels[2].Res = d.Levels[1].Res; }),
         "A csempemátrix szintjei a durvábbtól a finomabb felé következzenek."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ValidateWebMapDef(c.def), c.message) << c.def.Url << " " << c.message;
}

TEST(WebMapLookups, IdsAndShifts) {
    struct TCase {
        const char* id;
        // An own id is "u" or "U" followed by nothing but digits, with at least one.
        bool own;
    } ids[] = {{"u12", true},  {"U3", true}, {"u", false},  {"u1a", false},
               {"x12", false}, {"", false},  {"u-1", false}};
    for (const TCase& c : ids) EXPECT_EQ(IsOwnWebMapId(c.id), c.own) << c.id;

    TWebMapDefArray list(2);
    list[0].Id = "u2";
    list[1].Id = "U3";
    // One past the highest number in use, with "U3" counted despite its capital. The free u1 is
    // not handed out.
    EXPECT_EQ(NewOwnWebMapId(list), "u4");
    EXPECT_EQ(NewOwnWebMapId({}), "u1");

    TWebMapShiftArray s;
    // A zero shift means no shift, so nothing is stored for it.
    SetWebMapShift(s, "a", 0, 0);
    EXPECT_TRUE(s.empty());
    SetWebMapShift(s, "a", 1, 0);
    SetWebMapShift(s, "b", 0, 2);
    // Shift ids are case-sensitive, unlike source ids: "A" gets an entry beside "a".
    SetWebMapShift(s, "A", 3, 3);
    // Setting an existing id changes the entry where it stands, so "b" stays ahead of "A".
    SetWebMapShift(s, "b", 4, 5);
    EXPECT_EQ(s, (TWebMapShiftArray{{"a", 1, 0}, {"b", 4, 5}, {"A", 3, 3}}));
    // Setting a shift to zero removes its entry.
    SetWebMapShift(s, "a", 0, 0);
    EXPECT_EQ(s, (TWebMapShiftArray{{"b", 4, 5}, {"A", 3, 3}}));
    double dx = 9, dy = 9;
    EXPECT_FALSE(FindWebMapShift(s, "B", dx, dy));
    EXPECT_TRUE(FindWebMapShift(s, "A", dx, dy));
    EXPECT_EQ(dx, 3);

    // The entry without an id and the zero shift of "z" are dropped. For the repeated "a" the
    // later values win, so the unreadable dy of the first leaves no trace.
    auto doc = Parse("<W><Shift id=\"a\" dx=\"1.5\" dy=\"x\"/><Shift dx=\"1\"/><Shift id=\"z\"/>"
                     "<Shift id=\"a\" dx=\"2\" dy=\"-0.25\"/></W>");
    EXPECT_EQ(ReadWebMapShifts(doc.document_element()), (TWebMapShiftArray{{"a", 2, -0.25}}));
    pugi::xml_document out;
    pugi::xml_node root = out.append_child("W");
    // Shifts are written with at most three decimals and no padding: 1.23456 becomes 1.235 and -2
    // stays -2.
    WriteWebMapShifts(root, {{"a", 1.23456, -2}});
    EXPECT_EQ(GetAttr(root.first_child(), "dx"), "1.235");
    EXPECT_EQ(GetAttr(root.first_child(), "dy"), "-2");
}

TEST(WebMapLookups, LevelRangesAndResolution) {
    TWmtsLevel l;
    l.Cols = 10;
    l.Rows = 5;
    int32_t c0, c1, r0, r1;
    // Without limits the range is the whole matrix, both ends included: 10 columns give 0 to 9, 5
    // rows give 0 to 4.
    EXPECT_TRUE(WmtsLevelTileRange(l, c0, c1, r0, r1));
    EXPECT_EQ(std::vector<int32_t>({c0, c1, r0, r1}), std::vector<int32_t>({0, 9, 0, 4}));
    l.HasLimits = true;
    l.ColMin = -3;
    l.ColMax = 4;
    l.RowMin = 2;
    l.RowMax = 80;
    // Limits are cut to the matrix: -3 becomes 0 and 80 becomes 4, while the 4 and 2 inside it
    // stay.
    EXPECT_TRUE(WmtsLevelTileRange(l, c0, c1, r0, r1));
    EXPECT_EQ(std::vector<int32_t>({c0, c1, r0, r1}), std::vector<int32_t>({0, 4, 2, 4}));
    // The last row is 4, so a range from row 5 is empty, and that is reported as false.
    l.RowMin = 5;
    EXPECT_FALSE(WmtsLevelTileRange(l, c0, c1, r0, r1));

    TWebMapDef d = ValidWmts(3); // Res 1000, 500, 333.3
    // A resolution coarser than the first level gives level 0, an exact match its own level, and
    // one finer than the last gives the last. A definition without levels gives -1.
    EXPECT_EQ(WmtsLevelForResolution(d, 2000), 0);
    EXPECT_EQ(WmtsLevelForResolution(d, 500), 1);
    EXPECT_EQ(WmtsLevelForResolution(d, 1), 2);
    EXPECT_EQ(WmtsLevelForResolution(TWebMapDef{}, 1), -1);
}

TEST(WebMapLookups, SourceKeyFollowsWhatTheServerServes) {
    TWebMapDef base = ValidWmts(2);
    base.Id = "ö-my_id.1";
    const std::string key = WebMapSourceKey(base);
    // The key opens with the id, keeping letters, digits, "-" and "_": the "ö" and the dot fall
    // out, leaving seven characters. A dash and ten more characters follow.
    EXPECT_EQ(key.substr(0, 8), "-my_id1-");
    EXPECT_EQ(key.size(), 8u + 10u);
    using TChange = void (*)(TWebMapDef&);
    // Changing the name, attribution, zoom range, version of this WMTS source, or password must
    // leave the key as it was.
    const TChange same[] = {[](TWebMapDef& d) { d.Name = "other"; },
                            [](TWebMapDef& d) { d.Attribution = "a"; },
                            [](TWebMapDef& d) {
                                d.ZMin = 3;
                                d.ZMax = 4;
                            },
                            [](TWebMapDef& d) { d.Version = "1.1.1"; },
                            [](TWebMapDef& d) {
                                d.Password = "p";
                                d.StoredPassword = "2:x";
                            }};
    // Each of these changes must give a new key. The user name is among them although the password
    // is not, and adding 1e-9 to a Res of 500 shows that the resolution is not rounded coarsely
    // first.
    const TChange differ[] = {[](TWebMapDef& d) { d.Url += "x"; },
                              [](TWebMapDef& d) { d.Layers = "m"; },
                              [](TWebMapDef& d) { d.Styles = "s"; },
                              [](TWebMapDef& d) { d.Format = "image/jpeg"; },
                              [](TWebMapDef& d) { d.Crs = 3857; },
                              [](TWebMapDef& d) { d.User = "u"; },
                              [](TWebMapDef& d) { d.MatrixSet = "x"; },
                              [](TWebMapDef& d) { d.Template = "t"; },
                              [](TWebMapDef& d) { d.Levels[1].Id = "q"; },
                              [](TWebMapDef& d) { d.Levels[1].Res += 1e-9; },
                              [](TWebMapDef& d) { d.Levels[1].Left = 1; },
                              [](TWebMapDef& d) { d.Levels[1].Top = 1; },
                              [](TWebMapDef& d) { d.Levels[1].TileWidth = 512; },
                              [](TWebMapDef& d) { d.Levels[1].TileHeight = 512; },
                              [](TWebMapDef& d) { d.Id = "other"; }};
    for (TChange c : same) {
        TWebMapDef d = base;
        c(d);
        EXPECT_EQ(WebMapSourceKey(d), key);
    }
    for (TChange c : differ) {
        TWebMapDef d = base;
        c(d);
        EXPECT_NE(WebMapSourceKey(d), key);
    }
    TWebMapDef none;
    // Nothing of this id can be kept, so an "x" stands in its place and the key does not start
    // with a bare dash.
    none.Id = "őő";
    EXPECT_EQ(WebMapSourceKey(none).substr(0, 2), "x-");
}
