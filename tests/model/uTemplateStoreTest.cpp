/*
 * Runs the template store on temporary folders: factory templates, the user's own copies, base
 * copies in ".alap" that record the factory version a user started from, and "regi" with templates
 * of an earlier installation. An update compares these three versions: PendingFactoryUpdates finds
 * the user copies whose factory template has moved on from the base, and SaveUserTemplate merges
 * them, keeps a backup and renews the base. MergeTemplateDocs and DecideMerge are also tested
 * directly on XML and on single values. File names are matched without regard to letter case
 * throughout.
 */
#include "model/uTemplateStore.h"

#include "model/uErrors.h"
#include "model/uTemplate.h"
#include "model/uTemplateFile.h"
#include "model/uText.h"
#include "model/uXml.h"
#include "support/TemplateFolders.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// A fixed time makes backup names predictable: this one gives the suffix 20260305_070809.
const TDateTimeParts Now{2026, 3, 5, 7, 8, 9, 0};

// The general survey template in a few lines: two layers and a code list.
TTemplate SmallTemplate() {
    TTemplate t;
    t.name = "Általános";
    for (int32_t no : {21, 30}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = "Réteg " + std::to_string(no);
        t.Layers.push_back(std::move(l));
    }
    auto c = std::make_unique<TCodeList>();
    c->id = "MUVAG";
    c->name = "Művelési ág";
    c->AddCode("12", "Szántó");
    t.CodeLists.push_back(std::move(c));
    return t;
}

// Sorted by bytes, because directory order is unspecified; capitals therefore come before small
// letters. Subfolders are listed too, and a folder that does not exist gives an empty list.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class TemplateStore : public TemplateFoldersTest {
protected:
    fs::path base, old;

    void SetUp() override {
        // Has to run first, since the paths below are built from user.
        TemplateFoldersTest::SetUp();
        base = user / ".alap";
        // Only the path is set. Tests that need the folder create it, and one puts a link in its
        // place.
        old = user / "regi";
        fs::create_directories(base);
    }
    static void Save(const TTemplate& t, const fs::path& p) { t.SaveToFile(p.string()); }
};
} // namespace

TEST_F(TemplateStore, FoldersAndPathsMatchNamesWithoutCaseButStayInTheirFolder) {
    EXPECT_EQ(FactoryTemplateFolder(), factory.string());
    EXPECT_EQ(UserTemplateFolder(), user.string());
    EXPECT_EQ(BaseTemplateFolder(), base.string());

    // Nothing there yet: the folder and the file-name part of the name.
    EXPECT_EQ(UserTemplatePath("/valahol/mas/Sablon.velms"), (user / "Sablon.velms").string());
    WriteAll(factory / "Altalanos.velms", "x");
    EXPECT_EQ(FactoryTemplatePath("ALTALANOS.VELMS"), (factory / "Altalanos.velms").string());
    // Both spellings exist: the exact one is the file meant.
    WriteAll(factory / "altalanos.velms", "y");
    EXPECT_EQ(FactoryTemplatePath("altalanos.velms"), (factory / "altalanos.velms").string());
    // Unicode letters fold too.
    WriteAll(factory / "Épület.velms", "z");
    EXPECT_EQ(FactoryTemplatePath("éPÜLET.velms"), (factory / "Épület.velms").string());

    for (const char* name : {"..", ".", "../..", "a/.."}) {
        fs::path p = UserTemplatePath(name);
        EXPECT_EQ(p.parent_path(), user) << name;
        // "." and ".." exist in the file system but are no templates, so they must not count as an
        // override.
        EXPECT_FALSE(IsUserOverride(name)) << name;
    }

    WriteAll(factory / "notes.txt", "");
    WriteAll(factory / "Masik.VELMS", "");
    // Left out of the list for being a folder, as notes.txt is for its extension. The order below
    // ignores letter case; by bytes, Masik would come before altalanos.
    fs::create_directories(factory / "mappa.velms");
    EXPECT_EQ(
        TemplateFilesIn(factory.string()),
        (std::vector<std::string>{"Altalanos.velms", "altalanos.velms", "Masik.VELMS", "Épület.velms"}));
}

TEST_F(TemplateStore, DigestIgnoresCarriageReturns) {
    WriteAll(dir.Path / "abc.txt", "a\rb\r\rc");
    // The carriage returns drop out, including the two in a row, which leaves the digest of "abc".
    EXPECT_EQ(TemplateDigest((dir.Path / "abc.txt").string()), "a9993e364706816aba3e25717850c26c9cd0d89d");
    WriteAll(dir.Path / "lf.velms", "<VELMS>\n</VELMS>\n");
    WriteAll(dir.Path / "crlf.velms", "<VELMS>\r\n</VELMS>\r\n");
    // Differs from lf.velms by one blank, which must count: only carriage returns are ignored.
    WriteAll(dir.Path / "other.velms", "<VELMS>\n</VELMS> \n");
    EXPECT_TRUE(SameTemplateContent((dir.Path / "lf.velms").string(), (dir.Path / "crlf.velms").string()));
    EXPECT_FALSE(SameTemplateContent((dir.Path / "lf.velms").string(), (dir.Path / "other.velms").string()));
    // A missing file equals no existing one, and its digest is empty.
    EXPECT_FALSE(
        SameTemplateContent((dir.Path / "lf.velms").string(), (dir.Path / "missing.velms").string()));
    EXPECT_EQ(TemplateDigest((dir.Path / "missing.velms").string()), "");
}

TEST_F(TemplateStore, BackupNameAndSameFilePath) {
    EXPECT_EQ(BackupFileName("/x/a.velms", Now), "/x/a.velms.20260305_070809.bak");

    fs::create_directories(dir.Path / "a" / "b");
    fs::create_symlink(dir.Path / "a", dir.Path / "link");
    const std::string b = (dir.Path / "a" / "b").string();
    EXPECT_TRUE(SameFilePath(b, b + "/"));
    EXPECT_TRUE(SameFilePath(b, (dir.Path / "a" / "." / "b" / ".." / "b").string()));
    // Symbolic links are resolved, so comparing path text alone would not do.
    EXPECT_TRUE(SameFilePath(b, (dir.Path / "link" / "b").string()));
    // Different places on a case-sensitive file system.
    fs::create_directories(dir.Path / "a" / "B");
    EXPECT_FALSE(SameFilePath(b, (dir.Path / "a" / "B").string()));
    EXPECT_FALSE(SameFilePath(b, (dir.Path / "a" / "c").string()));
}

TEST_F(TemplateStore, DisplayNameFallsBackToTheFileName) {
    WriteAll(user / "nevvel.velms", "<VELMS name=\"Saját sablon\" description=\"Leírás\"/>");
    WriteAll(user / "nev_nelkul.velms", "<VELMS/>");
    // A name made of blanks counts as no name.
    WriteAll(user / "ures_nev.velms", "<VELMS name=\"  \"/>");
    WriteAll(user / "hibas.velms", "<VELMS name=\"x\"");
    std::string name, description;
    EXPECT_TRUE(ReadTemplateHeader((user / "nevvel.velms").string(), name, description));
    EXPECT_EQ(description, "Leírás");
    EXPECT_EQ(TemplateDisplayName((user / "nevvel.velms").string()), "Saját sablon");
    EXPECT_EQ(TemplateDisplayName((user / "nev_nelkul.velms").string()), "nev_nelkul.velms");
    EXPECT_EQ(TemplateDisplayName((user / "ures_nev.velms").string()), "ures_nev.velms");
    // The unclosed element makes reading fail, yet the display name below still gives the user
    // something to choose by.
    EXPECT_FALSE(ReadTemplateHeader((user / "hibas.velms").string(), name, description));
    EXPECT_EQ(TemplateDisplayName((user / "hibas.velms").string()), "hibas.velms");
}

TEST_F(TemplateStore, BaseCopyAndDiscard) {
    TTemplate t = SmallTemplate();
    Save(t, factory / "Sablon.velms");
    // The base folder is removed to show that EnsureBaseCopy creates it when needed.
    fs::remove(base);
    // The copy takes the spelling of the argument, not that of the factory file.
    EXPECT_TRUE(EnsureBaseCopy("sablon.velms"));
    EXPECT_EQ(ReadAll(base / "sablon.velms"), ReadAll(factory / "Sablon.velms"));
    // The version the user started from stays.
    t.name = "Újabb";
    Save(t, factory / "Sablon.velms");
    EXPECT_TRUE(EnsureBaseCopy("SABLON.velms"));
    // The existing copy is found despite the other spelling, so no second one appears.
    EXPECT_EQ(FilesIn(base), std::vector<std::string>{"sablon.velms"});
    EXPECT_NE(ReadAll(base / "sablon.velms"), ReadAll(factory / "Sablon.velms"));
    // With no factory template there is nothing to copy, which counts as success.
    EXPECT_TRUE(EnsureBaseCopy("nincs_gyari.velms"));
    EXPECT_FALSE(fs::exists(base / "nincs_gyari.velms"));

    // Two user files whose names differ only in case: only the one found is set aside.
    WriteAll(user / "Sablon.velms", "elso");
    WriteAll(user / "sablon.velms", "masodik");
    EXPECT_TRUE(IsUserOverride("SABLON.VELMS"));
    // The name matches neither file exactly, and Sablon.velms is the one found. Its base copy goes
    // with it, because without a user copy there is no version to remember.
    DiscardUserTemplate("SABLON.VELMS", Now);
    EXPECT_EQ(ReadAll(user / "Sablon.velms.20260305_070809.bak"), "elso");
    EXPECT_EQ(ReadAll(user / "sablon.velms"), "masodik");
    EXPECT_TRUE(FilesIn(base).empty());
    // A second discard in the same second keeps the first backup.
    WriteAll(user / "Sablon.velms", "harmadik");
    DiscardUserTemplate("Sablon.velms", Now);
    EXPECT_EQ(ReadAll(user / "Sablon.velms.20260305_070809.bak"), "elso");
    // The suffix -2 keeps two backups of the same second apart.
    EXPECT_EQ(ReadAll(user / "Sablon.velms.20260305_070809-2.bak"), "harmadik");
}

TEST_F(TemplateStore, PendingUpdates) {
    TTemplate t = SmallTemplate();
    // Unchanged factory template, and one changed only in line endings.
    Save(t, factory / "a.velms");
    Save(t, base / "a.velms");
    Save(t, user / "a.velms");
    std::string text = ReadAll(factory / "a.velms"), crlf;
    // Puts a carriage return before each line feed, so b.velms differs from its base in bytes but
    // not in digest.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteAll(factory / "b.velms", crlf);
    Save(t, base / "b.velms");
    Save(t, user / "b.velms");
    // Changed, with every name in another letter case.
    Save(t, base / "SABLON.velms");
    // Changed after the base copy was saved, so the factory file is now newer than the version the
    // user started from.
    t.Layers[0]->color = 0x0000FF;
    Save(t, factory / "sablon.velms");
    t.name = "Saját általános";
    Save(t, user / "Sablon.velms");
    // A user copy deleted by hand: its base copy is stale.
    Save(t, base / "torolt.velms");
    Save(t, factory / "torolt.velms");
    // No factory template any more.
    Save(t, base / "megszunt.velms");
    Save(t, user / "megszunt.velms");

    TTemplateUpdates pending = PendingFactoryUpdates();
    // Only the sablon template is pending. The name and spelling reported are those of the user's
    // file, not of the factory one.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].FileName, "Sablon.velms");
    EXPECT_EQ(pending[0].Name, "Saját általános");
    // A base copy without a user copy is removed during the search, even if a factory template
    // exists. With a user copy but no factory template it stays, as the next check shows.
    EXPECT_FALSE(fs::exists(base / "torolt.velms"));
    EXPECT_TRUE(fs::exists(base / "megszunt.velms"));
}

TEST_F(TemplateStore, MergeTakesFactoryChangesAndKeepsOwnOnes) {
    TTemplate t = SmallTemplate();
    Save(t, base / "SABLON.velms");
    TTemplate f = SmallTemplate();
    auto added = std::make_unique<TLayerDef>();
    added->no = 40;
    added->name = "Új gyári réteg";
    f.Layers.push_back(std::move(added));
    // The user renames the same code in another way below, which makes the code list a conflict.
    f.CodeLists[0]->Items[0].name = "Szántóföld";
    Save(f, factory / "sablon.velms");
    TTemplate u = SmallTemplate();
    u.Layers[0]->color = 0x00FF00;
    u.CodeLists[0]->Items[0].name = "Szántó (saját)";
    Save(u, user / "Sablon.velms");
    const std::string userBefore = ReadAll(user / "Sablon.velms");
    WriteAll(user / "masik.velms", "érintetlen");

    std::string log;
    // The base, factory and user files are each spelled differently and still have to be taken
    // together.
    SaveUserTemplate(log, "sablon.velms", Now);
    // A conflict is counted neither as taken nor as kept; it is listed by name and the user's
    // version stays. For the layers, the new 40 is taken and the colour of 21 is kept.
    EXPECT_EQ(log, "Kódlisták: 0 gyári változás átvéve, 0 saját módosítás megtartva; "
                   "mindkettőben módosult (a saját maradt): Művelési ág\r\n"
                   "Rétegek: 1 gyári változás átvéve, 1 saját módosítás megtartva\r\n");
    TTemplate merged;
    merged.LoadFromFile((user / "Sablon.velms").string());
    ASSERT_EQ(merged.Layers.size(), 3u);
    EXPECT_EQ(merged.LayerByNo(21)->color, 0x00FF00);
    ASSERT_TRUE(merged.LayerByNo(40));
    EXPECT_EQ(merged.CodeListByName("MUVAG")->Items[0].name, "Szántó (saját)");

    EXPECT_EQ(FilesIn(user), (std::vector<std::string>{".alap", "Sablon.velms",
                                                       "Sablon.velms.20260305_070809.bak", "masik.velms"}));
    // The backup holds the user file as it was before the merge.
    EXPECT_EQ(ReadAll(user / "Sablon.velms.20260305_070809.bak"), userBefore);
    EXPECT_EQ(ReadAll(user / "masik.velms"), "érintetlen");
    // The base copy found is renewed, not a second one made.
    EXPECT_EQ(FilesIn(base), std::vector<std::string>{"SABLON.velms"});
    EXPECT_EQ(ReadAll(base / "SABLON.velms"), ReadAll(factory / "sablon.velms"));
    // Renewing the base is what ends the pending state; with the old base the same update would be
    // offered again.
    EXPECT_TRUE(PendingFactoryUpdates().empty());
}

TEST_F(TemplateStore, MergeOfAUserCopyEqualToTheFactoryTemplate) {
    TTemplate t = SmallTemplate();
    Save(t, base / "a.velms");
    t.mapScale = 500;
    Save(t, factory / "a.velms");
    Save(t, user / "a.velms");
    std::string log;
    SaveUserTemplate(log, "a.velms", Now);
    // The user copy already equals the factory file, so nothing is merged, but the base still has
    // to be renewed.
    EXPECT_EQ(log, "Nem volt eltérés.\r\n");
    EXPECT_EQ(ReadAll(base / "a.velms"), ReadAll(factory / "a.velms"));
    EXPECT_FALSE(fs::exists(user / "a.velms.tmp"));
}

TEST_F(TemplateStore, FailedMergeLeavesTheUserCopyAsItWas) {
    TTemplate t = SmallTemplate();
    Save(t, base / "a.velms");
    t.mapScale = 500;
    Save(t, factory / "a.velms");
    t.name = "Saját";
    Save(t, user / "a.velms");
    const std::string userBefore = ReadAll(user / "a.velms");
    const std::string baseBefore = ReadAll(base / "a.velms");

    // The merged file cannot be written.
    fs::create_directories(user / "a.velms.tmp" / "foglalt");
    std::string log;
    EXPECT_THROW(SaveUserTemplate(log, "a.velms", Now), EVelmError);
    // Cleared so that the second failure comes from the factory file alone.
    fs::remove_all(user / "a.velms.tmp");
    // The factory template cannot be read.
    WriteAll(factory / "a.velms", "<VELMS");
    EXPECT_THROW(SaveUserTemplate(log, "a.velms", Now), ETemplateFile);

    // Both files must be unchanged after either failure: a renewed base with an old user copy
    // would hide the update for good. The file list below shows that no backup is left either.
    EXPECT_EQ(ReadAll(user / "a.velms"), userBefore);
    EXPECT_EQ(ReadAll(base / "a.velms"), baseBefore);
    EXPECT_EQ(FilesIn(user), (std::vector<std::string>{".alap", "a.velms"}));
}

TEST(TemplateMerge, SectionsItemsAndGeneralSettings) {
    // ASSERT inside the lambda leaves only the lambda, not the test.
    auto parse = [](pugi::xml_document& doc, const char* xml) {
        std::string error;
        ASSERT_TRUE(ParseXml(doc, xml, error)) << error;
    };
    pugi::xml_document b, u, f, out;
    // Both text styles have the id t1, so items cannot be paired by id. The section is then merged
    // as a whole.
    parse(b, R"(<VELMS name="A" mapScale="1000" crs="EOV">
        <TextStyles><TextStyle id="t1" height="2"/><TextStyle id="t1" height="3"/></TextStyles>
        <Layers><Layer no="1" name="Egy"/><Layer no="2" name="Kettő"/><Layer no="3" name="Három"/></Layers>
        <OrthoDim prec="2" offset="1.5"/></VELMS>)");
    parse(u, R"(<VELMS name="Saját" mapScale="1000" crs="EOV">
        <TextStyles><TextStyle id="t1" height="2.5"/><TextStyle id="t1" height="3"/></TextStyles>
        <Layers><Layer no="1" name="Egy"/><Layer no="2" name="Kettő"/><Layer no="3" name="Három"/><Layer no="9" name="Saját"/></Layers>
        <OrthoDim prec="3" offset="1.5"/></VELMS>)");
    parse(f, R"(<VELMS name="A" mapScale="500">
        <TextStyles><TextStyle id="t1" height="2"/><TextStyle id="t1" height="4"/></TextStyles>
        <Layers><Layer no="1" name="Egy"/><Layer no="3" name="Három"/><Layer no="5" name="Öt"/></Layers>
        <OrthoDim prec="2" offset="2"/><Views><View name="Új"/></Views></VELMS>)");
    // Layers: the factory dropped 2 and added 5, the user added 9.
    std::string log;
    // The general settings are merged one attribute at a time: mapScale and the dropped crs come
    // from the factory, the name from the user. OrthoDim is decided as one element, so the user's
    // prec and the factory's offset are a conflict.
    MergeTemplateDocs(b.document_element(), u.document_element(), f.document_element(), out, log);
    EXPECT_EQ(log, "Általános beállítások: 2 gyári változás átvéve, 1 saját módosítás megtartva\r\n"
                   "Betűstílusok: 0 gyári változás átvéve, 0 saját módosítás megtartva; "
                   "mindkettőben módosult (a saját maradt): TextStyles\r\n"
                   "Rétegek: 2 gyári változás átvéve, 1 saját módosítás megtartva\r\n"
                   "Ortogonális méretezés: 0 gyári változás átvéve, 0 saját módosítás megtartva; "
                   "mindkettőben módosult (a saját maradt): OrthoDim\r\n"
                   "Rajztípusok: 1 gyári változás átvéve, 0 saját módosítás megtartva\r\n");
    pugi::xml_node root = out.document_element();
    EXPECT_STREQ(root.attribute("name").value(), "Saját");
    EXPECT_STREQ(root.attribute("mapScale").value(), "500");
    EXPECT_FALSE(root.attribute("crs")); // the factory dropped it
    // The user's whole section wins, so the factory's height of 4 for the second style is not
    // taken over.
    EXPECT_STREQ(root.child("TextStyles").first_child().attribute("height").value(), "2.5");
    std::string layers;
    for (pugi::xml_node l : root.child("Layers").children())
        layers += std::string(l.attribute("no").value()) + " ";
    // Layer 2 goes because the user had not changed it. The factory's layers come first and the
    // user's own 9 follows.
    EXPECT_EQ(layers, "1 3 5 9 ");
    EXPECT_STREQ(root.child("OrthoDim").attribute("prec").value(), "3");
    EXPECT_TRUE(root.child("Views").child("View"));
}

TEST(TemplateMerge, DecisionsAndCounts) {
    // An empty string means the item does not exist in that version. Decision 0 takes the
    // factory's version and 1 the user's.
    struct Case {
        const char *base, *user, *factory;
        int decision, taken, kept;
        bool conflict;
    };
    // If both sides made the same change, the user's is used and nothing is counted. If the user
    // deleted an item that the factory changed, as in the last case, the deletion stands and is
    // reported as a conflict.
    const Case cases[] = {
        {"a", "a", "a", 0, 0, 0, false}, {"a", "a", "b", 0, 1, 0, false}, {"a", "b", "a", 1, 0, 1, false},
        {"a", "b", "b", 1, 0, 0, false}, {"a", "b", "c", 1, 0, 0, true},  {"", "", "n", 0, 1, 0, false},
        {"", "n", "", 1, 0, 1, false},   {"a", "", "a", 1, 0, 1, false},  {"a", "a", "", 0, 1, 0, false},
        {"a", "", "c", 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Fresh counters for each case, as DecideMerge adds to them.
        TMergeStats stats;
        EXPECT_EQ(DecideMerge(c.base, c.user, c.factory, "elem", stats), c.decision)
            << c.base << c.user << c.factory;
        EXPECT_EQ(stats.Taken, c.taken) << c.base << c.user << c.factory;
        EXPECT_EQ(stats.Kept, c.kept) << c.base << c.user << c.factory;
        EXPECT_EQ(stats.Conflicts, c.conflict ? "elem" : "") << c.base << c.user << c.factory;
    }
}

TEST_F(TemplateStore, TemplatesOfAnEarlierInstallation) {
    TTemplate t = SmallTemplate();
    Save(t, factory / "gyari.velms");
    fs::create_directories(old);
    // Known version, though the current factory template differs.
    TTemplate known = SmallTemplate();
    known.mapScale = 2000;
    Save(known, old / "ismert.velms");
    Save(t, factory / "ismert.velms");
    // The list of known versions is read with capitals and with carriage returns at the line ends.
    // The first entry fits no file, so the search has to go past it.
    WriteAll(factory / "gyari_valtozatok.txt",
             "0000000000000000000000000000000000000000\r\n" +
                 UpperAscii(TemplateDigest((old / "ismert.velms").string())) + "\r\n");
    // Equal to the factory template once normalised: other formatting, attributes in another order.
    {
        pugi::xml_document doc;
        std::string error;
        ASSERT_TRUE(ParseXml(doc, ReadAll(factory / "gyari.velms"), error));
        pugi::xml_node root = doc.document_element();
        // Removing the name and adding it again moves it behind the other attributes.
        root.remove_attribute("name");
        root.append_attribute("name") = "Általános";
        std::ostringstream out;
        doc.save(out, "\t", pugi::format_indent | pugi::format_no_declaration);
        WriteAll(old / "GYARI.velms", out.str());
    }
    // Modified, without and with a user copy.
    t.name = "Módosított";
    Save(t, old / "modositott.velms");
    Save(t, old / "van_sajat.velms");
    // A user copy in another letter case is enough to protect the old file from being moved; its
    // content is not a template at all.
    WriteAll(user / "VAN_SAJAT.velms", "saját");

    std::string log;
    MergeFactoryTemplates(log);
    EXPECT_EQ(
        log, "„Módosított” (modositott.velms): a korábban módosított sablon saját sablonként megmaradt.\r\n");
    // ismert and GYARI were unmodified and are deleted, and modositott has moved to the user
    // folder. Only that move is logged.
    EXPECT_EQ(FilesIn(old), std::vector<std::string>{"van_sajat.velms"});
    EXPECT_TRUE(fs::exists(user / "modositott.velms"));
    EXPECT_EQ(ReadAll(user / "VAN_SAJAT.velms"), "saját");

    // With the user copy gone, a second run can move the last file, and the emptied folder is then
    // removed.
    fs::remove(user / "VAN_SAJAT.velms");
    MergeFactoryTemplates(log);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(user / "van_sajat.velms"));
}

TEST_F(TemplateStore, FoldersThatAreLinksAreNotUsed) {
    TTemplate t = SmallTemplate();
    Save(t, factory / "gyari.velms");
    const fs::path elsewhere = dir.Path / "mashol";
    fs::create_directories(elsewhere);
    Save(t, elsewhere / "gyari.velms"); // equal to the factory template: "regi" would delete it
    t.name = "Módosított";
    Save(t, elsewhere / "modositott.velms"); // modified: "regi" would move it away
    Save(t, elsewhere / "torolt.velms");     // without a user copy: ".alap" would delete it
    fs::create_directory_symlink(elsewhere, old);
    // The fixture created this as a real folder, and a link needs the name to be free.
    fs::remove_all(base);
    fs::create_directory_symlink(elsewhere, base);

    std::string log;
    MergeFactoryTemplates(log);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(PendingFactoryUpdates().empty());
    // Fails instead of writing a base copy through the link.
    EXPECT_FALSE(EnsureBaseCopy("gyari.velms"));
    WriteAll(user / "modositott.velms", "saját");
    // The linked folder has a file of this name, which would be lost if the discard removed the
    // base copy through the link.
    DiscardUserTemplate("modositott.velms", Now);
    EXPECT_EQ(FilesIn(elsewhere),
              (std::vector<std::string>{"gyari.velms", "modositott.velms", "torolt.velms"}));
    // The links themselves stay too.
    EXPECT_TRUE(fs::is_symlink(old));
    EXPECT_TRUE(fs::is_symlink(base));
}
