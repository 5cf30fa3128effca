/*
 * Tests how the views of a template and the user's stored entries are merged into rows for
 * editing, and how those rows become stored entries again. Further tests cover layer lists, the
 * log of renames that lets old references still resolve, and the reading of template files through
 * a cache. The plain tests pass all their data in, while the ViewStoreTest ones work on shared
 * state: AppSettings, the volatile switch, the file cache and the template folders. A test of the
 * in-memory mode must turn the switch on before it fills the current lists, since turning it on
 * empties the stored views.
 */
#include "data/uViewStore.h"

#include "model/uAppPaths.h"
#include "support/TemplateFolders.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The order counts: tests reach "Alap" as rows[0] and "Épület" as rows[1]. The third argument is
// the changes flag, so the two views differ in both layers and flag.
TOwnedList<TViewDef> Views2() {
    TOwnedList<TViewDef> list;
    list.push_back(NewViewDef("Alap", "*"));
    list.push_back(NewViewDef("Épület", "1-5", true));
    return list;
}

// FromTemplate stays at its default, which makes the row one of the user's. An empty orig stands
// for a row that was just added, and an orig that differs from name for a renamed one.
TViewRow Own(const std::string& name, const std::string& orig, bool hidden = false) {
    TViewRow r;
    r.Name = name;
    r.Layers = "*";
    r.OrigName = orig;
    r.Hidden = hidden;
    return r;
}

// Both arguments go into the XML unescaped, so callers must pass text that is already valid there;
// views is a run of whole View elements.
std::string TemplateXml(const std::string& name, const std::string& views) {
    return "<?xml version=\"1.0\"?>\n<VELMS name=\"" + name + "\"><Layers/><Views>" + views +
           "</Views></VELMS>\n";
}

void WriteFile(const fs::path& p, const std::string& text) {
    WriteAll(p, text);
}

std::vector<std::string> Names(const TOwnedList<TViewDef>& list) {
    std::vector<std::string> names;
    for (const auto& v : list) names.push_back(v->name);
    return names;
}

// A hit means only that an entry exists for exactly this path text. Whether the file could be read
// is told by the entry's Ok.
bool Cached(const fs::path& p) {
    for (const TFileViews& e : FileViewsCache())
        if (e.Path == p.string()) return true;
    return false;
}

class ViewStoreTest : public TemplateFoldersTest {
protected:
    // The volatile switch starts off, so a test that must not touch the settings file turns it on
    // itself. The two views put into tmpl are the embedded ones, which apply when no template file
    // of that name is found.
    void SetUp() override {
        TemplateFoldersTest::SetUp();
        SetDefaultSettings();
        SetViewStoreVolatile(false);
        FileViewsCache().clear();
        tmpl.name = "Kataszter";
        tmpl.Views.push_back(NewViewDef("Alap", "*"));
        tmpl.Views.push_back(NewViewDef("Épület", "1-5", true));
    }
    // The switch, the settings and the cache outlive the fixture object, so they are put back
    // here; otherwise a later test outside this fixture could start with what this one left.
    void TearDown() override {
        SetViewStoreVolatile(false);
        SetDefaultSettings();
        FileViewsCache().clear();
        TemplateFoldersTest::TearDown();
    }
    TTemplate tmpl;
};

} // namespace

// An empty result means the list is valid; otherwise the message quotes the offending item without
// the blanks around it, as "1, a ,2" gives „a”. A range must have both ends and must not run
// backwards. Text made only of commas and blanks counts as empty, not as a wrong item.
TEST(ViewStoreLayerSpec, ValidatesItems) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1-5", ""},
        {"!3", ""},
        {"  *  ", ""},
        {"105, 1 - 99, !8", ""},
        {"5-3", "Hibás rétegmegadás: „5-3”."},
        {"1, -2", "Hibás rétegmegadás: „-2”."},
        {"3-", "Hibás rétegmegadás: „3-”."},
        {"1, a ,2", "Hibás rétegmegadás: „a”."},
        {"!", "Hibás rétegmegadás: „!”."},
        {"!!3", "Hibás rétegmegadás: „!!3”."},
        {" , ,", "A rétegek megadása üres."},
        {"", "A rétegek megadása üres."},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidateLayerSpec(c.text), c.message) << c.text;
}

// Visible numbers are sorted and joined into ranges that only a hidden layer breaks; numbers the
// template lacks do not. With 1, 2, 3 and 7 visible and 5 hidden the result is "1-3, 7", but 4 and
// 9 with nothing hidden between them give "4-9". All visible gives "*", and none visible or no
// layers at all gives an empty text.
TEST(ViewStoreLayerSpec, FromVisibleLayers) {
    const struct {
        std::vector<std::pair<int, bool>> layers;
        const char* layerList;
    } cases[] = {
        {{{7, true}, {1, true}, {2, true}, {3, true}, {5, false}}, "1-3, 7"},
        {{{1, true}, {2, true}, {7, true}}, "*"},
        {{{1, false}, {2, false}}, ""},
        {{}, ""},
        {{{4, true}, {2, false}, {9, true}}, "4-9"},
    };
    for (const auto& c : cases) {
        TTemplate t;
        for (auto [no, visible] : c.layers) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            l->visible = visible;
            t.Layers.push_back(std::move(l));
        }
        EXPECT_EQ(LayerSpecFromVisible(&t), c.layerList);
    }
}

TEST(ViewStoreRows, OverridesMatchExactNamesAndHiddenKeepsTemplateSettings) {
    const TOwnedList<TViewDef> tv = Views2();
    const std::vector<TUserView> user = {
        {"T", "Alap", "1", true, false, true},      // hidden override: only the flag counts
        {"T", "épület", "2", false, false, false},  // another case: an own drawing type
        {"T", "Épület", "1-5", true, false, false}, // the template's own settings: not modified
        {"Más", "Saját", "3", false, false, false},
    };
    TViewRows rows;
    // Template rows come first, in template order, then the user's own. The entry of „Más” is left
    // out, so two views and four entries give three rows. Only an own row carries its name in
    // OrigName.
    BuildViewRows(rows, tv, user, "T");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (TViewRow{"Alap", "*", false, false, true, true, false, ""}));
    EXPECT_EQ(rows[1], (TViewRow{"Épület", "1-5", true, false, true, false, false, ""}));
    EXPECT_EQ(rows[2], (TViewRow{"épület", "2", false, false, false, false, false, "épület"}));

    TOwnedList<TViewDef> effective;
    // The hidden row is left out, and the two names that differ only in case both stay.
    ViewDefsFromRows(rows, effective);
    EXPECT_EQ(Names(effective), (std::vector<std::string>{"Épület", "épület"}));

    TViewRows again;
    // Layers "1" against the template's "1-5" is a real difference, so this override does set
    // Modified.
    BuildViewRows(again, tv, {{"T", "Épület", "1", true, false, false}}, "T");
    EXPECT_TRUE(again[1].Modified);
}

TEST(ViewStoreRows, StoringDropsRowsThatFollowTheTemplate) {
    const TOwnedList<TViewDef> tv = Views2();
    TViewRows rows;
    BuildViewRows(rows, tv, {{"T", "Épület", "1", false, false, false}}, "T");
    rows[1].Layers = "1-5"; // back to the template's settings
    // The stored override differed in this flag too, so both settings must be put back before the
    // row equals the template. Modified is still set from building the rows, so the result shows
    // that storing compares the settings and does not go by that flag.
    rows[1].Changes = true;
    TViewRow gone;
    // A template row whose name the template no longer has is not stored, even though it is
    // hidden.
    gone.Name = "Törölt a sablonból";
    gone.FromTemplate = true;
    gone.Hidden = true;
    rows.push_back(gone);
    rows.push_back(Own("Saját", "", false));
    // A row without a name is skipped.
    rows.push_back(Own("", "", false));
    rows[0].Hidden = true;
    std::vector<TUserView> stored;
    BuildUserViews(stored, tv, rows, "T");
    // "Alap" needs an entry only for its Hidden flag, and its other fields repeat the template's.
    EXPECT_EQ(stored, (std::vector<TUserView>{{"T", "Alap", "*", false, false, true},
                                              {"T", "Saját", "*", false, false, false}}));
}

TEST(ViewStoreRenames, ComputedFromRowsBeforeAndAfter) {
    TViewRow tmplRow;
    tmplRow.Name = "Alap";
    tmplRow.FromTemplate = true;
    const TViewRows before = {tmplRow, Own("A", "A"), Own("B", "B"), Own("C", "C"), Own("D", "D")};
    // A renamed to X, B deleted, C deleted but a new C exists, D kept.
    const TViewRows after = {tmplRow, Own("X", "A"), Own("C", ""), Own("D", "D")};
    // Rows are paired by OrigName, not by position or name. A deleted view gives an empty new
    // name, but C gives no entry because a view of that name exists afterwards and old references
    // still find it.
    EXPECT_EQ(ComputeRenames(before, after), (TViewRenames{{"A", "X"}, {"B", ""}}));
}

TEST_F(ViewStoreTest, RenameLogJoinsChainsAndDropsNamesInUseAgain) {
    SetViewStoreVolatile(true);
    RecordRenames("T", {{"A", "B"}});
    RecordRenames("Más", {{"A", "Q"}});
    // The older entry A to B is carried on to C and B to C is added, so every old name leads to
    // the latest one in a single step. The entry of „Más” has the same old name but belongs to
    // another template and stays.
    RecordRenames("T", {{"B", "C"}});
    EXPECT_EQ(CurrentRenames(),
              (std::vector<TUserViewRename>{{"T", "A", "C"}, {"Más", "A", "Q"}, {"T", "B", "C"}}));
    // "A" is a name in use again, so the entry that led away from it is dropped; B now leads to A,
    // and C to A is added at the end.
    RecordRenames("T", {{"C", "A"}});
    EXPECT_EQ(CurrentRenames(),
              (std::vector<TUserViewRename>{{"Más", "A", "Q"}, {"T", "B", "A"}, {"T", "C", "A"}}));
    // An empty old name and a rename to the same name add nothing.
    RecordRenames("T", {{"", "Z"}, {"K", "K"}});
    EXPECT_EQ(CurrentRenames().size(), 3u);
}

TEST_F(ViewStoreTest, RenameLogKeepsTheNewestHundredOfATemplate) {
    SetViewStoreVolatile(true);
    RecordRenames("Más", {{"x", "y"}});
    // All names differ, so no chains are joined and each call adds one entry. The limit is counted
    // for each template: of 101 entries for "T" only a0 falls out, and 100 plus the one of „Más”
    // leave 101.
    for (int i = 0; i < 101; ++i) RecordRenames("T", {{"a" + std::to_string(i), "b" + std::to_string(i)}});
    const auto& log = CurrentRenames();
    ASSERT_EQ(log.size(), 101u);
    EXPECT_EQ(log[0].template_, "Más");
    EXPECT_EQ(log[1].old, "a1");
    EXPECT_EQ(log.back().old, "a100");
}

TEST_F(ViewStoreTest, StoredReferencesFollowTheLog) {
    SetViewStoreVolatile(true);
    CurrentUserViews() = {{"Kataszter", "Új", "*", false, false, false},
                          {"Kataszter", "Régi2", "*", false, false, false}};
    CurrentRenames() = {{"Kataszter", "Régi", "Új"},
                        {"Kataszter", "Törölt", ""},
                        {"Kataszter", "Régi2", "Új"},
                        {"Kataszter", "Elveszett", "Nincs"},
                        {"Más", "Alap", "Új"}};
    // A name that still exists is returned unchanged before the log matters, as „Régi2” shows. An
    // entry with an empty new name resolves to nothing, while one that leads to a view that does
    // not exist („Nincs”) leaves the stored name as it was.
    const struct {
        const char* stored;
        const char* resolved;
    } cases[] = {{"Régi", "Új"},   {"Törölt", ""}, {"Régi2", "Régi2"}, {"Elveszett", "Elveszett"},
                 {"Alap", "Alap"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(ResolveViewName(&tmpl, c.stored), c.resolved) << c.stored;
    EXPECT_EQ(ResolveViewName(nullptr, "Régi"), "Régi");
}

TEST_F(ViewStoreTest, EffectiveViewsAndSavingInMemory) {
    SetViewStoreVolatile(true);
    // No template file was written, so the rows come from the two embedded views.
    TViewRows rows = GetViewRows(&tmpl);
    ASSERT_EQ(rows.size(), 2u);
    rows[0].Hidden = true;
    rows.push_back(Own("Saját", ""));
    // This entry is for the same template, so it would show up in the effective views or be
    // replaced by the save if the in-memory mode touched the settings.
    AppSettings.Views = {{"Kataszter", "Érintetlen", "*", false, false, false}};
    SaveUserViews(&tmpl, rows);
    EXPECT_EQ(AppSettings.Views.size(), 1u);
    EXPECT_FALSE(fs::exists(DefaultSettingsFile()));
    TOwnedList<TViewDef> list;
    GetEffectiveViews(&tmpl, list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Épület", "Saját"}));
    const std::unique_ptr<TViewDef> found = FindEffectiveView(&tmpl, "Saját");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->layers, "*");
    EXPECT_FALSE(FindEffectiveView(&tmpl, "saját"));
    // Turning the mode on again discards what was saved in memory.
    SetViewStoreVolatile(true);
    EXPECT_TRUE(CurrentUserViews().empty());
}

TEST_F(ViewStoreTest, SavedEntriesRoundTripThroughTheSettingsFile) {
    // An entry of another template, which must survive the saving of this one.
    AppSettings.Views = {{"Más", "Idegen", "2", true, false, false}};
    TViewRows rows = GetViewRows(&tmpl);
    rows[0].Hidden = true;
    rows[1].Layers = "1, 3";
    rows[1].Baseline = true;
    // The ampersand and the quotes make the file's escaping part of the test.
    rows.push_back(Own("Saját & „idézet”", ""));
    RecordRenames("Kataszter", {{"Régi", "Saját & „idézet”"}});
    SaveUserViews(&tmpl, rows);
    const std::string file = DefaultSettingsFile();
    ASSERT_TRUE(fs::exists(file));
    // These must be copies, because AppSettings is reset before the file is loaded into it.
    const auto views = AppSettings.Views;
    const auto renames = AppSettings.ViewRenames;
    SetDefaultSettings();
    LoadSettings(file);
    EXPECT_EQ(AppSettings.Views, views);
    EXPECT_EQ(AppSettings.ViewRenames, renames);
    TViewRows back = GetViewRows(&tmpl);
    rows[0].Hidden = true;
    // The rows read back differ from the saved ones in two ways: "1, 3" is now found to differ
    // from the template's "1-5", and the added row has its stored name as OrigName.
    rows[1].Modified = true;
    rows[2].OrigName = rows[2].Name;
    EXPECT_EQ(back, rows);
    // Where xmllint is not installed this check is skipped and the test can still pass.
    if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);
    }
}

TEST_F(ViewStoreTest, TemplateFilesOnDisk) {
    // The user's file of another file name but the same template name wins over the factory's.
    const fs::path own = user / "b_sajat.velms";
    WriteFile(own, TemplateXml("Kataszter", "<View name='Felhasználói' layers='2' changes='igen'/>"));
    WriteFile(factory / "kataszter.velms", TemplateXml("Kataszter", "<View name='Gyári'/>"));
    // Listed before it, but shadowed by a user file of the same name in another letter case.
    WriteFile(factory / "Arnyek.VELMS", TemplateXml("Kataszter", "<View name='Árnyék'/>"));
    WriteFile(user / "arnyek.velms", TemplateXml("Más", ""));
    TOwnedList<TViewDef> list;
    TemplateViews(&tmpl, list);
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Felhasználói"}));
    EXPECT_EQ(list[0]->layers, "2");
    EXPECT_TRUE(list[0]->changes);

    WriteFile(own, TemplateXml("Egyéb", ""));
    // The cache goes by the file's time, and two quick writes may get the same one, so it is moved
    // on by hand.
    fs::last_write_time(own, fs::last_write_time(own) + std::chrono::seconds(5));
    TemplateViews(&tmpl, list);
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Gyári"}));
    // Attributes missing from the View element give all layers and no changes flag.
    EXPECT_EQ(list[0]->layers, "*");
    EXPECT_FALSE(list[0]->changes);
    // The shadowed file has no cache entry, so it was passed over without its template name being
    // looked at.
    EXPECT_FALSE(Cached(factory / "Arnyek.VELMS"));

    // In memory the user folder is not searched, so nothing shadows the factory file.
    SetViewStoreVolatile(true);
    TemplateViews(&tmpl, list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Árnyék"}));
}

TEST_F(ViewStoreTest, AFileIsReadAgainOnlyWhenItsTimeChanges) {
    const fs::path file = factory / "k.velms";
    WriteFile(file, TemplateXml("Kataszter", "<View name='Első'/>"));
    const auto stamp = fs::last_write_time(file);
    TOwnedList<TViewDef> list;
    TemplateViews(&tmpl, list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Első"}));
    WriteFile(file, TemplateXml("Kataszter", "<View name='Második'/>"));
    // With the old time put back the new contents go unseen, which shows that only the time is
    // compared.
    fs::last_write_time(file, stamp);
    TemplateViews(&tmpl, list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Első"}));
    fs::last_write_time(file, stamp + std::chrono::seconds(5));
    TemplateViews(&tmpl, list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Második"}));
}

TEST_F(ViewStoreTest, UnreadableOrForeignFilesGiveTheEmbeddedViews) {
    const std::string broken[] = {
        TemplateXml("Kataszter", "<View name='X'/>").substr(0, 60),
        "nem XML",
        "<?xml version=\"1.0\"?><VELM name=\"Kataszter\"><Views><View name='X'/></Views></VELM>",
    };
    for (const std::string& text : broken) {
        // All three texts go to the same path and may get the same time, so an entry left from the
        // previous round could hide the new text.
        FileViewsCache().clear();
        WriteFile(factory / "k.velms", text);
        TOwnedList<TViewDef> list;
        TemplateViews(&tmpl, list);
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Alap", "Épület"})) << text;
        // A file that fails still gets an entry, marked by Ok.
        ASSERT_EQ(FileViewsCache().size(), 1u);
        EXPECT_FALSE(FileViewsCache()[0].Ok);
    }
}
