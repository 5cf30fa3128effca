/*
 * Drives a TSymbolWorkList over a small map: Setup loads the template's symbols into Items, a test
 * edits those items, and CommitToMap writes them back and rewrites the references to them in
 * points, symbol objects, layers and rules. Until that call the map stays as it was, so a list
 * that goes out of scope is a cancelled edit. The fixture supplies a map with a baseline and two
 * undo steps, and StoredSyms turns those stored states into strings that can be compared before
 * and after a commit.
 */
#include "model/uSymbolWork.h"

#include "model/uErrors.h"
#include "model/uMapDoc.h"
#include "model/uSymbolSvg.h"
#include "support/DocBuilder.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

namespace {

// The symbol's one line runs from x to 0, so the sign of x sets which way the drawing points. The
// returned pointer outlives later additions, because a growing vector moves its unique_ptrs and
// not the symbols.
TSymbol* AddSymbol(TMapDoc& doc, const std::string& id, const std::string& code, double x = 1) {
    auto s = std::make_unique<TSymbol>();
    s->id = id;
    s->code = code;
    s->name = "Jel " + id;
    TSymElem e;
    e.kind = seLine;
    e.x1 = x;
    e.x2 = 0;
    s->Elems.push_back(e);
    doc.Template->Symbols.push_back(std::move(s));
    return doc.Template->Symbols.back().get();
}

TSymbolEnt* PlaceSymbol(TMapDoc& doc, const std::string& id, double angle = 0) {
    auto s = std::make_unique<TSymbolEnt>();
    s->Sym = id;
    s->Angle = angle;
    return static_cast<TSymbolEnt*>(doc.AddObject(std::move(s)));
}

// What every stored state (objects, baseline, undo and redo) says about the symbol objects.
std::vector<std::string> StoredSyms(TMapDoc& doc) {
    std::vector<std::string> out;
    // Angles are cut to whole degrees. A point's own symbol is marked "p:" and has no angle.
    auto collect = [&](TMapDoc& d) {
        std::string s;
        for (const auto& o : d.Objects)
            if (auto* e = dynamic_cast<const TSymbolEnt*>(o.get()))
                s += e->Sym + "@" + std::to_string(int(e->Angle)) + " ";
            else if (auto* p = dynamic_cast<const TMapPoint*>(o.get()))
                s += "p:" + p->Sym + " ";
        out.push_back(s);
    };
    collect(doc);
    collect(*doc.BaselineAsDocument());
    // The result holds the current state at 0, the baseline at 1, one undo back at 2 and two undos
    // back at 3. The two Redo calls at the end return the document to where it was, so a test can
    // call this again.
    doc.Undo();
    collect(doc);
    doc.Undo();
    collect(doc);
    doc.Redo();
    doc.Redo();
    return out;
}

// A map with symbols A (code 1) and B (code 2) used by a point and symbol objects, a baseline
// and two undo steps.
struct TMapFixture : ::testing::Test {
    TMapDoc Doc;
    // Must come after Doc: members are initialised in declaration order and this one takes Doc.
    TDocBuilder B{Doc};

    void SetUp() override {
        AddSymbol(Doc, "A", "1");
        AddSymbol(Doc, "B", "2");
        TLayerDef& l = B.Layer(5);
        // The layer's default refers to a symbol by code, the rule below by id, so the two follow
        // different renames.
        l.defaultSymbol = "1";
        auto rule = std::make_unique<TStyleRule>();
        rule->symbol = "B";
        l.Rules.push_back(std::move(rule));
        B.Point(0, 0)->Sym = "A";
        PlaceSymbol(Doc, "A");
        PlaceSymbol(Doc, "B");
        // The baseline holds three objects. Each PushUndo keeps the state before the next
        // placement, so the undo states hold 3 and 4 objects and the current one 5.
        Doc.RecordBaseline();
        Doc.PushUndo("egy", false);
        PlaceSymbol(Doc, "B", 10);
        Doc.PushUndo("kettő", false);
        PlaceSymbol(Doc, "A", 20);
    }
};

TEST_F(TMapFixture, SwappedIdsAndRenamedCodeAreFollowedEverywhere) {
    const auto before = StoredSyms(Doc);
    TSymbolWorkList w;
    w.Setup(Doc);
    ASSERT_EQ(w.Ids(), (std::vector<std::string>{"A", "B"}));
    // The two renames must be applied as one step. Done one after the other, A to B and then B to
    // A, they would leave every reference on A.
    w.Items[0].symbol->id = "B";
    w.Items[1].symbol->id = "A";
    w.Items[0].symbol->code = "7";
    std::string summary;
    w.CommitToMap(summary, Doc);
    // The five objects are the point and the four symbol objects; the one code reference is the
    // layer default, "1" to "7".
    EXPECT_EQ(summary, "2 jelkulcs, 5 objektum hivatkozása átnevezve, 1 kód-hivatkozás átnevezve");
    EXPECT_TRUE(w.Items.empty());
    EXPECT_EQ(Doc.Template->Layers[0]->defaultSymbol, "7");
    EXPECT_EQ(Doc.Template->Layers[0]->Rules[0]->symbol, "A"); // still the old B's drawing
    // One pass with else-if, since replacing A by B and then B by A would turn both letters into
    // A.
    auto swap = [](std::string s) {
        for (char& c : s)
            if (c == 'A')
                c = 'B';
            else if (c == 'B')
                c = 'A';
        return s;
    };
    const auto after = StoredSyms(Doc);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], swap(before[i])) << i;
    EXPECT_TRUE(Doc.Modified);
}

TEST_F(TMapFixture, RenameThenNewSymbolWithOldId) {
    TSymbolWorkList w;
    w.Setup(Doc);
    // References to A must follow the item loaded as A, now C, and not the new symbol that takes
    // over the free id.
    w.Items[0].symbol->id = "C";
    const std::string newId = w.NewSymbol();
    EXPECT_EQ(newId, "UJ");
    w.Items.back().symbol->id = "A";
    std::string summary;
    w.CommitToMap(summary, Doc);
    EXPECT_EQ(SymbolUsageText(Doc, "A", ""), "");
    // Usage is counted by id for the point and the objects and by code "1" for the layer default.
    EXPECT_EQ(SymbolUsageText(Doc, "C", "1"),
              "1 pont saját jelkulcsa, 2 jelkulcs objektum, 1 réteg alap jelkulcsa");
    EXPECT_EQ(Doc.Template->Symbols.size(), 3u);
}

TEST_F(TMapFixture, UsedSymbolCannotBeDeletedButANewOneCan) {
    TSymbolWorkList w;
    w.Setup(Doc);
    w.Items[1].symbol->id = "X"; // still B in the map
    // Blockers are looked up by the id the map still uses: B is used by the objects at 0 and 10
    // degrees and by the layer's rule.
    EXPECT_EQ(w.DeleteBlocker(Doc, 1), "2 jelkulcs objektum, 1 megjelenítési szabály");
    const std::string dup = w.DuplicateSymbol(0);
    EXPECT_EQ(dup, "A_2");
    EXPECT_EQ(w.Items.back().symbol->name, "Jel A (másolat)");
    EXPECT_EQ(w.Items.back().symbol->code, "1");
    // A_2 is taken by the first copy, so the number goes up. Copies keep the code of their source.
    EXPECT_EQ(w.DuplicateSymbol(0), "A_3");
    EXPECT_EQ(w.DeleteBlocker(Doc, 2), "");
    w.Delete(2);
    EXPECT_EQ(w.Ids(), (std::vector<std::string>{"A", "X", "A_3"}));
}

TEST_F(TMapFixture, TurnedDrawingTurnsPlacedSymbolsEverywhere) {
    // A's line lies left of its insertion point: (-1,0)-(0,0) after the change below.
    Doc.Template->Symbols[0]->Elems[0].x1 = -1;
    TSymbolWorkList w;
    w.Setup(Doc);
    // The line now points right instead of left, a half turn, so placed objects get 180 degrees
    // added to look the same.
    w.Items[0].symbol->Elems[0].x1 = 1;
    std::string summary;
    w.CommitToMap(summary, Doc);
    EXPECT_EQ(summary, "2 jelkulcs, 2 jelkulcs az új rajzhoz forgatva");
    const auto syms = StoredSyms(Doc);
    // 0 becomes 180 and 20 becomes 200, without wrapping; B keeps its angles because its drawing
    // did not change.
    EXPECT_EQ(syms[0], "p:A A@180 B@0 B@10 A@200 ");
    EXPECT_EQ(syms[1], "p:A A@180 B@0 ");
    EXPECT_EQ(syms[3], "p:A A@180 B@0 ");
}

TEST_F(TMapFixture, UnchangedCommitOnlyReordersAndCancelTouchesNothing) {
    Doc.Template->Symbols[0]->code = "9"; // sorts after B now
    const auto before = StoredSyms(Doc);
    {
        TSymbolWorkList cancelled;
        cancelled.Setup(Doc);
        cancelled.Items[0].symbol->id = "Q";
        cancelled.NewSymbol();
    }
    EXPECT_EQ(Doc.Template->Symbols[0]->id, "A");
    EXPECT_EQ(Doc.Template->Symbols.size(), 2u);
    EXPECT_EQ(StoredSyms(Doc), before);

    TSymbolWorkList w;
    w.Setup(Doc);
    std::string summary;
    w.CommitToMap(summary, Doc);
    EXPECT_EQ(summary, "2 jelkulcs");
    // Commit sorts by code, so B with "2" now comes before A with "9".
    EXPECT_EQ(Doc.Template->Symbols[0]->id, "B");
    EXPECT_EQ(StoredSyms(Doc), before);
}

TEST_F(TMapFixture, TakeOverWithAndWithoutReplace) {
    TMapDoc other;
    AddSymbol(other, "A", "1", 5)->name = "Idegen A";
    AddSymbol(other, "Z", "1");
    TSymbolWorkList w;
    w.Setup(Doc);
    std::string last;
    // The unknown id "nincs" is skipped, so the count is 1.
    EXPECT_EQ(w.ImportSymbolsFromMap(other, {"A", "nincs"}, true, last), 1);
    EXPECT_EQ(last, "A");
    EXPECT_EQ(w.Items[0].symbol->name, "Idegen A");
    // loadedId ties the replaced item to the map's A, so references still find it.
    EXPECT_EQ(w.Items[0].loadedId, "A");
    EXPECT_EQ(w.ImportSymbolsFromMap(other, {"A", "Z"}, false, last), 2);
    // Without replace the clashing A arrives as A_2, while Z is free and keeps its id.
    EXPECT_EQ(w.Ids(), (std::vector<std::string>{"A", "B", "A_2", "Z"}));
    EXPECT_EQ(w.Items[3].symbol->code, "1"); // codes may repeat on take-over
    EXPECT_EQ(last, "Z");
}

TEST_F(TMapFixture, SvgFilesLoadWithAndWithoutReplace) {
    TempDir dir;
    TSymbolWorkList w;
    w.Setup(Doc);
    TSymbol own = *Doc.Template->Symbols[0];
    own.name = "Visszatöltött";
    ExportSymbolSvg(own, (dir.Path / "a.svg").string());
    WriteAll(dir.Path / "idegen jel.svg", "<svg><circle r='1'/></svg>");
    TSymbol coded = own;
    coded.id = "NEW";
    coded.code = "2"; // B has it
    ExportSymbolSvg(coded, (dir.Path / "coded.svg").string());
    WriteAll(dir.Path / "rossz.svg", "<svg>");
    const std::vector<std::string> files = {
        (dir.Path / "a.svg").string(), (dir.Path / "idegen jel.svg").string(),
        (dir.Path / "coded.svg").string(), (dir.Path / "rossz.svg").string(),
        (dir.Path / "nincs.svg").string()};
    // Only a.svg carries an id already in the list.
    EXPECT_EQ(w.CountSvgIdClashes(files), 1);
    std::string summary, last;
    EXPECT_EQ(w.ImportSvgFiles(files, true, summary, last), 3);
    EXPECT_EQ(summary.substr(0, summary.find("\r\n")),
              "SVG betöltés: 2 új, 1 cserélt jelkulcs; 1 jel kódja kiürült (már használt kód).");
    EXPECT_NE(summary.find("\r\nNem betölthető:\r\nrossz.svg: nem olvasható XML: "), std::string::npos);
    EXPECT_NE(summary.find("\r\nnincs.svg: "), std::string::npos);
    // A plain SVG takes its id from the file name with the blank turned into an underscore, and
    // its name from the same text unchanged.
    EXPECT_EQ(w.Ids(), (std::vector<std::string>{"A", "B", "idegen_jel", "NEW"}));
    EXPECT_EQ(w.Items[0].symbol->name, "Visszatöltött");
    EXPECT_EQ(w.Items[2].symbol->name, "idegen jel");
    EXPECT_EQ(w.Items[3].symbol->code, "");
    EXPECT_EQ(last, "NEW");

    EXPECT_EQ(w.ImportSvgFiles({files[0]}, false, summary, last), 1);
    EXPECT_EQ(summary, "SVG betöltés: 1 új, 0 cserélt jelkulcs");
    EXPECT_EQ(last, "A_2");

    // Saving writes one file per id; a folder that cannot be written names the file.
    EXPECT_EQ(w.ExportSymbolsToFolder({"A", "nincs", "B"}, (dir.Path).string()), 2);
    // The file name is made of the code and the id.
    EXPECT_TRUE(std::filesystem::exists(dir.Path / "2_B.svg"));
    EXPECT_THROW(w.ExportSymbolsToFolder({"A"}, (dir.Path / "nincs").string()), EVelmError);
}

} // namespace
