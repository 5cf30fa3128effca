// Script files: reading, namespaces, the listing of both folders and its cache.
#include "script/uScriptFiles.h"
#include "model/uTemplate.h"
#include "script/uScript.h"
#include "support/TestSettingsFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using TStrings = std::vector<std::string>;

namespace {
// Only comments ahead of the first code count. In the second case the comment follows "begin", so
// the list stays empty.
TEST(ScriptFiles, NamespacesComeFromTheLeadingCommentsOnly) {
    struct TCase {
        const char* Text;
        TStrings Expected;
    };
    // Names come back in lower case and in the order written. Commas, semicolons, blanks and line
    // breaks all separate them, and a comment that is never closed still gives its names.
    const TCase cases[] = {
        {"{ megjegyzés }\n// namespace: Tervezesi, eing28\nbegin end.", {"tervezesi", "eing28"}},
        {"begin { namespace: x } end.", {}},
        {"{ namespace: alfa beta\n gamma }\nbegin end.", {"alfa", "beta", "gamma"}},
        {"(* namespace: a;b *) // namespace:c\r\n{namespace: d}", {"a", "b", "c", "d"}},
        {"  \r\n\t{ namespace: open-ended", {"open-ended"}},
        {"// nothing here\nbegin end.", {}},
    };
    for (const TCase& c : cases) EXPECT_EQ(ScriptNamespaces(c.Text), c.Expected) << c.Text;
}

// The profile, trimmed and in lower case, decides first. With an empty profile the export format
// is used, so "EING28" gives "eing" and a script for "eing28" does not match. With neither, or
// with no template, the namespace is empty.
TEST(ScriptFiles, MapNamespaceAndTheMismatchMessage) {
    TTemplate t;
    t.profile = "Tervezesi ";
    EXPECT_EQ(ScriptNamespaceOfMap(&t), "tervezesi");
    t.profile = "";
    t.exportFormat = "EING28";
    EXPECT_EQ(ScriptNamespaceOfMap(&t), "eing");
    EXPECT_TRUE(ScriptMatchesNamespace({"x", "eing"}, &t));
    EXPECT_FALSE(ScriptMatchesNamespace({"eing28"}, &t));
    t.exportFormat = "";
    EXPECT_EQ(ScriptNamespaceOfMap(&t), "");
    EXPECT_EQ(ScriptNamespaceOfMap(nullptr), "");
    std::string message;
    // A script that names no namespace fits every map, even one whose own namespace is empty.
    EXPECT_TRUE(CheckScriptNamespace("begin end.", &t, message));
    EXPECT_FALSE(CheckScriptNamespace("// namespace: tervezesi, eing\nbegin end.", &t, message));
    EXPECT_EQ(message,
              "A szkript a(z) „tervezesi, eing” névterű térképekhez készült, az aktív térkép névtere: "
              "„általános”.");
}

// LF, CRLF and a lone CR each end a line, and the last line gets a CRLF even if the file has none
// there. An empty file stays empty rather than becoming one blank line.
TEST(ScriptFiles, LoadJoinsLinesWithCrLfAndRefusesBinaryAndMissingFiles) {
    TempDir dir;
    WriteAll(dir.Path / "a.pas", "a\nb\r\nc\rd");
    EXPECT_EQ(LoadScriptText((dir.Path / "a.pas").string()), "a\r\nb\r\nc\r\nd\r\n");
    WriteAll(dir.Path / "e.pas", "");
    EXPECT_EQ(LoadScriptText((dir.Path / "e.pas").string()), "");
    // The length is given because the text holds a zero byte; without it the string would end
    // after "begin" and the file would no longer be binary.
    WriteAll(dir.Path / "bin.pas", std::string("begin\0end.", 10));
    EXPECT_THROW(LoadScriptText((dir.Path / "bin.pas").string()), EScriptFile);
    EXPECT_THROW(LoadScriptText((dir.Path / "nincs.pas").string()), EScriptFile);
}

TEST(ScriptFiles, ListingMergesBothFoldersAndCompilesOnlyChangedFiles) {
    TestSettingsFolder settings;
    const fs::path factory = FactoryScriptsFolder();
    const fs::path user = UserScriptsFolder();
    EXPECT_EQ(user, settings.SettingsFile().parent_path() / "szkriptek");
    EXPECT_TRUE(ListAllScripts().empty()); // neither folder exists
    fs::create_directories(factory);
    fs::create_directories(user);
    WriteAll(factory / "Beta.pas", "procedure Egy;\nbegin end;\nprocedure _Rejtett;\nbegin end;\n");
    WriteAll(factory / "alfa.pas", "// namespace: eing\nbegin end.");
    WriteAll(factory / "gamma.pas", "begin\n  x := 1;\nend.");
    WriteAll(factory / "nem.txt", "begin end.");
    // A folder with a script's extension and a .txt file both have to stay out of the list.
    fs::create_directories(factory / "mappa.pas");
    WriteAll(user / "BETA.pas", "// Az első.\nprocedure Elso;\nbegin end;\n");
    WriteAll(user / "delta.pas", "begin end.");

    const int64_t before = ScriptCompileCount();
    TScriptInfoArray list = ListAllScripts();
    // Five scripts give four entries, because the user's BETA.pas replaces the factory's Beta.pas;
    // names are matched without regard to case. The order ignores case too: by plain byte values
    // "BETA" would come before "alfa". The check is an ASSERT since the lines below index the
    // list.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(ScriptCompileCount() - before, 5); // the hidden factory script is compiled too
    EXPECT_EQ(list[0].Name, "alfa");
    EXPECT_EQ(list[0].Namespaces, TStrings{"eing"});
    EXPECT_FALSE(list[0].IsUser);
    EXPECT_EQ(list[1].Name, "BETA");
    EXPECT_TRUE(list[1].IsUser);
    ASSERT_EQ(list[1].Commands.size(), 1u);
    EXPECT_EQ(list[1].Commands[0].Name, "Elso");
    // Lines count from 1, and the comment above the procedure, which becomes its description,
    // takes the first.
    EXPECT_EQ(list[1].Commands[0].Line, 2);
    EXPECT_EQ(list[1].Commands[0].Description, "Az első.");
    EXPECT_EQ(ScriptCommandLabel(list[1], list[1].Commands[0]), "BETA.Elso");
    EXPECT_EQ(list[2].Name, "delta");
    // A script with only a main block has one command, labelled with the script's name alone.
    ASSERT_EQ(list[2].Commands.size(), 1u);
    EXPECT_EQ(ScriptCommandLabel(list[2], list[2].Commands[0]), "delta");
    EXPECT_EQ(list[3].Name, "gamma");
    EXPECT_TRUE(list[3].Commands.empty());
    EXPECT_EQ(list[3].Error.rfind("2. sor, ", 0), 0u) << list[3].Error;

    const int64_t cached = ScriptCompileCount();
    ListAllScripts();
    EXPECT_EQ(ScriptCompileCount(), cached);
    // A new time stamp, then a new size, each compile that one file again.
    const fs::path delta = user / "delta.pas";
    // The stamp is set by hand, so the test does not depend on how finely the file system keeps
    // time.
    fs::last_write_time(delta, fs::last_write_time(delta) + std::chrono::seconds(5));
    ListAllScripts();
    EXPECT_EQ(ScriptCompileCount(), cached + 1);
    // An older stamp also counts as a change: the cache asks whether the stamp differs, not
    // whether it is newer.
    fs::last_write_time(delta, fs::last_write_time(delta) - std::chrono::seconds(5));
    ListAllScripts();
    EXPECT_EQ(ScriptCompileCount(), cached + 2);
    // Writing the file moves its stamp, so the old one is put back. Only the size, 11 bytes
    // instead of 10, then tells the cache of the change.
    const auto stamp = fs::last_write_time(delta);
    WriteAll(delta, "begin  end.");
    fs::last_write_time(delta, stamp);
    list = ListAllScripts();
    EXPECT_EQ(ScriptCompileCount(), cached + 3);
}
} // namespace
