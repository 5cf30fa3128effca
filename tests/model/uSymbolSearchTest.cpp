#include "model/uSymbolSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
struct TSymbolList {
    std::vector<std::unique_ptr<TSymbol>> Owned;
    TSymbolArray All;
    void Add(const std::string& id, const std::string& code, const std::string& name) {
        auto s = std::make_unique<TSymbol>();
        s->id = id;
        s->code = code;
        s->name = name;
        All.push_back(s.get());
        Owned.push_back(std::move(s));
    }
    std::vector<std::string> Ids(const std::string& query) const {
        std::vector<std::string> ids;
        for (const TSymbol* s : SearchSymbols(All, query)) ids.push_back(s->id);
        return ids;
    }
};

TEST(SymbolSearchTest, FoldsHungarianLettersAndAsciiCase) {
    EXPECT_EQ(FoldAccents("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"), "arvizturo tukorfurogep");
    EXPECT_EQ(FoldAccents("árvíztűrő tükörfúrógép"), "arvizturo tukorfurogep");
    // Letters outside the table keep their case and accent.
    EXPECT_EQ(FoldAccents("Ñ ä Ä x"), "Ñ ä Ä x");
    EXPECT_EQ(NormalizeSymbolQuery("  12 –\tKút   Fő "), "12 kut fo");
}

TEST(SymbolSearchTest, RanksCodesThenNameStartsThenWordsThenAnywhere) {
    TSymbolList l;
    l.Add("A", "120", "Akna");
    l.Add("B", "5", "Jel 12 fölött");
    l.Add("C", "12", "Kút");
    l.Add("D", "125", "Kerítés");
    l.Add("E", "7", "Oszlop");
    l.Add("F12", "8", "Fa");
    EXPECT_EQ(l.Ids("12"), (std::vector<std::string>{"C", "A", "D", "B", "F12"}));
    EXPECT_EQ(l.Ids(""), (std::vector<std::string>{"A", "B", "C", "D", "E", "F12"}));
    EXPECT_TRUE(l.Ids("99").empty());
}

TEST(SymbolSearchTest, AccentsCaseAndEveryWord) {
    TSymbolList l;
    l.Add("S1", "", "KÚTFEDŐ VASBÓL");
    l.Add("S2", "", "Fedett kút");
    l.Add("S3", "", "Kútakna");
    l.Add("S4", "", "Vízmű akna kút");
    // "kut" begins the name of S1 and S3 (rank 3), begins a word of S2 and S4 (rank 4).
    EXPECT_EQ(l.Ids("kut"), (std::vector<std::string>{"S1", "S3", "S2", "S4"}));
    // Both words must occur; a word that only lies inside a name word ranks last.
    EXPECT_EQ(l.Ids("akna kut"), (std::vector<std::string>{"S4", "S3"}));
    EXPECT_EQ(l.Ids("fedo  vasbol"), (std::vector<std::string>{"S1"}));
    EXPECT_EQ(l.Ids("s2"), (std::vector<std::string>{"S2"}));
}
} // namespace
