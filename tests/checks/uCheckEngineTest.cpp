/*
 * Runs the check engine without a window and compares its findings, in order, with the expected
 * ones. A test builds the map, adds rules, calls Run with a scope and reads Issues, where the
 * findings follow the order of the rules and a note about the run comes before them. The baseline
 * and the change area, both taken from the document, decide which objects count as changed and
 * where changes are allowed. The later tests call the text, location and E-ING functions directly.
 */
#include "checks/CheckMap.h"

#include "model/uChangeState.h"
#include "model/uText.h"

#include <gtest/gtest.h>

namespace {

// A parcel layer whose one parcel "A" (0..100 × 0..100) is the change area, recorded as the
// baseline, and a point layer of new points.
struct TAreaMap : TCheckMap {
    TPolyEnt* Parcel = nullptr;
    TAreaMap() {
        Layer(1, "Földrészlet", "FOLDRESZLETEK");
        Table("FOLDRESZLETEK", {"GEOBJ_ID", "HRSZ"});
        Layer(6, "Részletpont", "RESZLETPONTOK");
        Table("RESZLETPONTOK", {"GEOBJ_ID"});
        Layer(9, "Vonal");
        Parcel = B.Square(0, 0, 100, 1, "FOLDRESZLETEK");
        Parcel->SetAttrValue("GEOBJ_ID", "A");
        Doc.Meta.SetValue("gmlGeobjIds", "A");
        // Comes last, so the parcel counts as unchanged while the points and lines that a test
        // adds afterwards count as new.
        Doc.RecordBaseline();
    }
    // A polyline whose two vertices coincide: a finding of the "minvertices" kind.
    TPolyEnt* Degenerate(double x, double y) {
        // Two points with ids of their own at one place, so the line is degenerate by its
        // coordinates and not by a repeated id.
        const int32_t a = Point(x, y, 9)->Id, b = Point(x, y, 9)->Id;
        return PolyOf(okPolyline, {{a, b}}, 9);
    }
};

TEST(CheckEngine, ChangeAreaScopeWithoutAreaChecksTheWholeMapAfterItsNote) {
    TCheckMap m;
    // No object has this identifier: the entry makes the change area the default scope, but there
    // is no area to narrow the check to.
    m.Doc.Meta.SetValue("gmlGeobjIds", "NINCS");
    m.Rule("minvertices");
    const int32_t a = m.Point(500, 500, 9)->Id;
    m.PolyOf(okPolyline, {{a, a}}, 9);
    EXPECT_EQ(DefaultCheckScope(m.Doc), csChangeArea);
    m.Run(csChangeArea);
    ASSERT_EQ(m.Issues.size(), 2u);
    EXPECT_EQ(m.Issues[0]->Message, "a térképnek nincs változási területe: a teljes térkép ellenőrződött");
    EXPECT_EQ(m.Issues[0]->RuleName, "Ellenőrzés");
    EXPECT_FALSE(m.Issues[0]->IsError);
    EXPECT_EQ(m.Issues[1]->RuleNo, 1);
}

TEST(CheckEngine, ChangeAreaScopeNarrowsObjectKindsButNotTheChangeAreaKind) {
    TAreaMap m;
    TPolyEnt* inside = m.Degenerate(50, 50);
    TPolyEnt* outside = m.Degenerate(500, 500);
    // Lies outside the parcel, which ends at 100. A run narrowed to the area would miss it, so its
    // finding shows that the changearea rule sees objects outside the area too.
    TMapPoint* far = m.Point(300, 300, 6);
    far->Table = "RESZLETPONTOK";
    m.Rule("minvertices");
    m.Rule("changearea", "6").layers2 = "1";
    // A selection of the user's own, with its order, which the run must give back.
    m.Doc.ClearSelection();
    far->SetSelected(true);
    outside->SetSelected(true);
    std::vector<std::pair<bool, int32_t>> before;
    // The order is compared as well as the flag, since a selection restored in another order would
    // be a change for the user.
    for (const auto& o : m.Doc.Objects) before.emplace_back(o->Selected, o->SelOrder);

    m.Run(csChangeArea);
    ASSERT_EQ(m.Issues.size(), 2u) << IssueReportText(m.Issues, false);
    EXPECT_EQ(m.Issues[0]->ObjId, inside->Id);
    EXPECT_EQ(m.Issues[1]->ObjId, far->Id);
    EXPECT_NE(m.Issues[1]->Message.find("a változás a változási területen kívül (új, "), std::string::npos);
    EXPECT_TRUE(m.Issues[1]->HasLocation);
    std::vector<std::pair<bool, int32_t>> after;
    for (const auto& o : m.Doc.Objects) after.emplace_back(o->Selected, o->SelOrder);
    EXPECT_EQ(after, before);

    // The whole map finds both degenerate lines.
    m.Run(csWholeMap);
    EXPECT_EQ(m.Issues.size(), 3u);
    // The selection scope takes the selection.
    m.Run(csSelected);
    // Both selected objects give a finding: the outer line for minvertices and the far point for
    // changearea. The inner line is not selected and drops out.
    ASSERT_EQ(m.Issues.size(), 2u);
    EXPECT_EQ(m.Issues[0]->ObjId, outside->Id);
}

TEST(CheckEngine, ChangeTypeBoundRulesAndMissingBaselineLeaveNotes) {
    TCheckMap m;
    auto ct = std::make_unique<TChangeTypeDef>();
    ct->id = "telekfelosztas";
    ct->group = "telek";
    m.Doc.Template->ChangeTypes.push_back(std::move(ct));
    // True for the single point below, so the rule gives one finding whenever it runs; an
    // expression that holds is what gets reported.
    m.Rule("expr").expr = "1 = 1";
    m.Doc.Template->CheckRules.back()->changeTypes = "telekfelosztas";
    m.Layer(1, "L", "T");
    m.Table("T", {"A"});
    m.B.Point(1, 1, 1)->Table = "T";

    const std::string noType =
        "a térképnek nincs változástípusa: a változástípushoz kötött szabályok nem futottak";
    m.Run();
    EXPECT_EQ(m.Messages(), std::vector<std::string>{noType});
    // A type that is set but does not match skips the rule without a note; the note is only for a
    // map with no type.
    m.Doc.Meta.SetValue("changeType", "mas");
    m.Run();
    EXPECT_TRUE(m.Issues.empty());
    m.Doc.Meta.SetValue("changeType", "TELEKFELOSZTAS");
    m.Run();
    EXPECT_EQ(m.Issues.size(), 1u);
    // Names the group, not the id, and the exclamation mark turns it round: types of the group
    // telek skip the rule.
    m.Doc.Template->CheckRules.back()->changeTypes = "!telek";
    m.Run();
    EXPECT_TRUE(m.Issues.empty()) << "the group excludes";

    const std::string noBase =
        "a térképnek nincs kiinduló állapota: a változási állapot ellenőrzései nem futottak";
    m.Doc.Template->CheckRules.clear();
    m.Rule("changestate").expr = "state() = 'new'";
    m.Rule("changecount").expr = "countstate('T', 'new') = 1";
    m.Run();
    // One note stands for both rules that need the baseline; once they are disabled below, there
    // is no note either.
    EXPECT_EQ(m.Messages(), std::vector<std::string>{noBase});
    for (auto& r : m.Doc.Template->CheckRules) r->enabled = false;
    m.Run();
    EXPECT_TRUE(m.Issues.empty());
}

TEST(CheckEngine, UnknownKeysAndBrokenRulesNeverStopARun) {
    TAreaMap m;
    // The unknown key gives no finding at all, so the three findings come from rules 2, 3 and 4.
    m.Rule("nincsilyen");
    m.Rule("expr").expr = "";
    m.Rule("expr").expr = "HRSZ = (";
    m.Degenerate(50, 50);
    m.Rule("minvertices");
    for (int32_t scope : {csWholeMap, csSelected, csChangeArea}) {
        // The last object is the degenerate line, as it is added after its points. Selected and
        // lying inside the parcel, it is found in each of the three scopes.
        m.Doc.Objects.back()->SetSelected(true);
        m.Run(scope);
        const auto msgs = m.Messages();
        ASSERT_EQ(msgs.size(), 3u) << scope;
        EXPECT_EQ(msgs[0], "a szabálynak nincs kifejezése");
        EXPECT_EQ(msgs[1].rfind("hibás kifejezés: ", 0), 0u) << msgs[1];
        // A broken expression is reported once for the rule, with no object, not once for each
        // object.
        EXPECT_EQ(m.Issues[1]->ObjId, 0);
        EXPECT_EQ(m.Issues[2]->RuleNo, 4);
    }
}

TEST(CheckEngine, SummaryAndReportTexts) {
    const TDateTimeParts t{2026, 3, 4, 5, 6, 7, 0};
    TCheckIssueList list;
    EXPECT_EQ(CheckSummaryText(list, t), "2026-03-04 05:06:07, eredmény: hibátlan");

    TCheckRule rule;
    rule.name = "Sz";
    TMapDoc doc;
    // The returned issue lets the test set a number; the next finding has none, and its number
    // cell stays empty.
    AddCheckIssue(list, doc, rule, nullptr, "első\r\nsor\tvége").RuleNo = 3;
    AddCheckIssue(list, doc, rule, nullptr, "a \"b\"");
    AddDetailIssue(list, doc, rule, nullptr, "részlet\rsor\nvég");
    // The detail row is listed but not counted, hence 2 errors. In both forms a line break becomes
    // one space; a tab becomes a space only where tabs separate the columns, and quotes are
    // doubled only in the quoted form.
    EXPECT_EQ(CheckSummaryText(list, t), "2026-03-04 05:06:07, eredmény: 2 hiba, 0 figyelmeztetés\r\n"
                                         "\"Súlyosság\";\"Sorszám\";\"Szabály\";\"Üzenet\"\r\n"
                                         "\"Hiba\";\"3\";\"Sz\";\"első sor\tvége\"\r\n"
                                         "\"Hiba\";\"\";\"Sz\";\"a \"\"b\"\"\"\r\n"
                                         "\"Részlet\";\"\";\"Sz\";\"részlet sor vég\"\r\n");
    EXPECT_EQ(IssueReportText(list, false), "Súlyosság\tSorszám\tSzabály\tÜzenet\r\n"
                                            "Hiba\t3\tSz\telső sor vége\r\n"
                                            "Hiba\t\tSz\ta \"b\"\r\n"
                                            "Részlet\t\tSz\trészlet sor vég\r\n");
    AddRunNote(list, "jegyzet");
    EXPECT_NE(CheckSummaryText(list, t).find("2 hiba, 1 figyelmeztetés\r\n"), std::string::npos);
}

TEST(CheckEngine, FindingsDescribeTheirObject) {
    TCheckMap m;
    m.Layer(6, "Részletpont");
    TCheckRule rule;
    rule.severity = false;
    const TMapPoint* p = m.Point(1, 2, 6, "17");
    // Layer 99 is not in the template and the point has no number, so the text has only the id
    // before the colon.
    const TMapPoint* bare = m.Point(1, 2, 99);
    AddCheckIssue(m.Issues, m.Doc, rule, p, "x");
    AddCheckIssue(m.Issues, m.Doc, rule, bare, "y");
    EXPECT_EQ(m.Issues[0]->Message, "Pont #" + IntToStr(p->Id) + " [6 Részletpont] 17: x");
    EXPECT_EQ(m.Issues[1]->Message, "Pont #" + IntToStr(bare->Id) + " : y");
    EXPECT_FALSE(m.Issues[0]->IsError);
    SetIssueLocation(m.Issues, -5, TPt{3, 4});
    EXPECT_TRUE(m.Issues[0]->HasLocation && m.Issues[1]->HasLocation);
}

TEST(CheckEngine, ExportRunValidatesEingDataExactlyOnce) {
    TCheckMap m;
    m.B.Point(1, 1, 42); // on a layer the template lacks: one E-ING warning
    // Counts by rule name, which tells the template's own rule from the built-in validation.
    auto count = [&](const std::string& name) {
        int n = 0;
        for (const auto& i : m.Issues) n += i->RuleName == name;
        return n;
    };
    m.Issues.clear();
    RunChecksWithEingData(m.Doc, m.Issues);
    EXPECT_EQ(count("E-ING adattartalom"), 1);
    TCheckRule& own = m.Rule("eingdata");
    own.name = "Saját";
    m.Issues.clear();
    RunChecksWithEingData(m.Doc, m.Issues);
    EXPECT_EQ(count("Saját"), 1);
    EXPECT_EQ(count("E-ING adattartalom"), 0);
    // A disabled rule does not stand in for the validation, so the built-in one runs again.
    own.enabled = false;
    m.Issues.clear();
    RunChecksWithEingData(m.Doc, m.Issues);
    EXPECT_EQ(count("Saját"), 0);
    EXPECT_EQ(count("E-ING adattartalom"), 1);
    // The key must be written exactly for the template's rule to stand for the validation.
    own.enabled = true;
    own.check = "EINGDATA";
    m.Issues.clear();
    RunChecksWithEingData(m.Doc, m.Issues);
    // The rule still runs with its key in capitals, but no longer replaces the built-in
    // validation, so each name has one finding.
    EXPECT_EQ(count("Saját"), 1);
    EXPECT_EQ(count("E-ING adattartalom"), 1);
}

} // namespace
