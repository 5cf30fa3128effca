/*
 * Checks the small helpers around office documents: Hungarian articles and dates, length
 * conversion, the page size limit, the fixed key table and the starting of programs. Most tests
 * run a table of inputs against expected results. The last one swaps in its own launcher and
 * opener, so that no program starts, and has to put the defaults back.
 */
#include "reports/office/uOfficeUtils.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(OfficeUtilsTest, ArticleFollowsTheSpokenNumberOrWord) {
    // The article depends on how the number is spoken: 1234 begins with "ezer" and takes "az",
    // while 10000 begins with "tíz" and takes "a". Leading blanks are skipped, and empty text
    // gives "a".
    const std::pair<const char*, const char*> cases[] = {
        {"1234/5", "az"}, {"5", "az"},   {"50", "az"},   {"512", "az"},   {"1000", "az"},   {"1", "az"},
        {"15", "a"},      {"100", "a"},  {"10000", "a"}, {"0123/4", "a"}, {"Ő", "az"},      {"Érd", "az"},
        {"  Eger", "az"}, {"Pécs", "a"}, {"", "a"},      {"2", "a"},      {"1000000", "az"}};
    for (const auto& [text, article] : cases) EXPECT_EQ(HungarianArticle(text), article) << text;
}

TEST(OfficeUtilsTest, DatesLengthsAndMillimetres) {
    EXPECT_EQ(HungarianLongDate(2026, 11, 2), "2026. november 2.");
    // An "e" counts as an exponent only when digits follow: "1.5E1mm" is 15, but "12em" has an
    // unknown unit and gives 0. A number without a unit gives 0 too.
    const std::pair<const char*, double> lengths[] = {
        {"21cm", 210},     {"8.5in", 215.9}, {"12pt", 12 * 25.4 / 72},
        {"1.5E1mm", 15},   {"12em", 0},      {"210", 0},
        {" 2.5 mm ", 2.5}, {"1m", 1000},     {"abc", 0},
        {"3e", 0},         {"6pc", 25.4},    {"96px", 25.4}};
    for (const auto& [text, mm] : lengths) EXPECT_NEAR(LengthToMm(text), mm, 1e-9) << text;
    EXPECT_EQ(FormatMm(210), "210mm");
    EXPECT_EQ(FormatMm(12.5), "12.5mm");
    // At most three decimals are written, and trailing zeros are left out.
    EXPECT_EQ(FormatMm(4.23333), "4.233mm");
}

TEST(OfficeUtilsTest, WordPageLimitHasATolerance) {
    // 558.8 mm is 22 inches, and a page of exactly that size still passes. One longer side is
    // enough to exceed the limit, and so is the last argument with a paper that fits.
    EXPECT_FALSE(ExceedsWordPageLimit(TSheetPaper{558.8, 558.8, 0, 0, 0, 0}, 0, 0));
    EXPECT_TRUE(ExceedsWordPageLimit(TSheetPaper{559, 200, 0, 0, 0, 0}, 0, 0));
    EXPECT_TRUE(ExceedsWordPageLimit(TSheetPaper{210, 297, 0, 0, 0, 0}, 100, 559));
}

TEST(OfficeUtilsTest, StandardKeysAreTheFixedEighteen) {
    // This has to stop the test on failure, because entry 12 is read below.
    ASSERT_EQ(StandardSheetKeys().size(), 18u);
    EXPECT_EQ(StandardSheetKeyIndex("munkaszam"), 0);
    EXPECT_EQ(StandardSheetKeyIndex("mintan_gdt"), 17);
    EXPECT_EQ(StandardSheetKeyIndex("HRSZ"), -1);
    EXPECT_STREQ(StandardSheetKeys()[12].Caption, "Készítő: földmérő ig. száma");
}

TEST(OfficeUtilsTest, DocumentGoesToTheProgramAsOneArgument) {
    std::vector<std::string> argv;
    SetOfficeLauncher([&](const std::vector<std::string>& a) {
        argv = a;
        return true;
    });
    const std::string doc = "/tmp/a \"b\" 'c'/rajz lap.odt";
    EXPECT_TRUE(OpenDocumentFile("/usr/bin/soffice", doc, true));
    EXPECT_EQ(argv, (std::vector<std::string>{"/usr/bin/soffice", "--writer", doc}));
    EXPECT_TRUE(OpenDocumentFile("/usr/bin/soffice", doc, false));
    EXPECT_EQ(argv, (std::vector<std::string>{"/usr/bin/soffice", doc}));
    // Cleared so that the arguments of the previous call cannot pass for a new one: with an empty
    // program the launcher must not be called.
    argv.clear();
    EXPECT_FALSE(OpenDocumentFile("", doc, true));
    EXPECT_TRUE(argv.empty());

    // Without LibreOffice (or when it does not start) the desktop's program opens the document.
    std::string opened;
    SetDesktopOpener([&](const std::string& p) {
        opened = p;
        return true;
    });
    // With a launcher that reports failure the outcome is the same whether or not LibreOffice is
    // installed.
    SetOfficeLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_TRUE(OpenDocumentWithOffice(doc));
    EXPECT_EQ(opened, doc);
    // Both hooks outlast this test, and the opener refers to its local variables, so they must be
    // reset before it returns.
    SetOfficeLauncher({});
    SetDesktopOpener({});
    std::string path;
    // The result depends on the machine, so it is compared with the search itself: 0 exactly when
    // LibreOffice is found.
    EXPECT_EQ(FindOfficeProgram(false, path) == 0, !FindLibreOffice().empty());
    EXPECT_TRUE(FindWord().empty());
}
