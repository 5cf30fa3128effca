/*
 * Runs the E-ING data validation over small maps and compares the findings with the expected
 * messages, severities and object ids. TEingMap sets up layers and tables; a test then changes
 * field definitions or objects and calls Validate, which goes straight to ValidateEingObjects. The
 * last two tests go through check rules instead, where findings become check issues. Many
 * expectations address findings by index, so they depend on the order in which the validator
 * reports.
 */
#include "checks/uEingValidate.h"
#include "checks/CheckMap.h"

#include "model/uTemplateFile.h"
#include "model/uText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// An E-ING parcel layer 1 and detail-point layer 6 with their tables.
struct TEingMap : TCheckMap {
    // Tests use these pointers to change field definitions before validating. Parcels is kept
    // while the second table is added, so Table must return a reference that outlives later
    // additions.
    TTableDef* Parcels = nullptr;
    TTableDef* Points = nullptr;
    TEingMap() {
        Layer(1, "Földrészlet", "FOLDRESZLETEK").export_ = "eing";
        Parcels = &Table("FOLDRESZLETEK", {"GEOBJ_ID", "RETEG_ID", "HRSZ", "FEKVES", "MUVEL", "TERULET"});
        Layer(6, "Részletpont", "RESZLETPONTOK").export_ = "eing";
        Points = &Table("RESZLETPONTOK", {"GEOBJ_ID", "PONTKOD", "OBJ_FELS"});
        // This layer and the next are left without the export_ mark, so they stand for layers
        // outside the exchange.
        Layer(50, "Saját");
        Layer(0, "Vázpontok");
    }
    TValidationIssueList Validate(const std::string& layers = "*") {
        TValidationIssueList f;
        ValidateEingObjects(Doc, f, layers, false);
        return f;
    }
    TMapPoint* Detail(double x, double y, const std::string& no, const std::string& geobjId = {}) {
        TMapPoint* p = Point(x, y, 6, no);
        p->Table = "RESZLETPONTOK";
        // Without an id the attribute is not set at all, which makes the point a new one for the
        // repeated number check.
        if (!geobjId.empty()) p->SetAttrValue("GEOBJ_ID", geobjId);
        return p;
    }
    // A clockwise parcel through numbered detail points.
    TPolyEnt* Parcel(double x0) {
        // Corners run up, right and down, which is clockwise with Y pointing up. Numbers are x0 *
        // 10 + n, so x0 = 0 gives 1 to 4 and x0 = 20 would give 201 to 204; parcels at different
        // whole x0 thus do not share numbers as long as they stand at least one apart.
        TIdArray ids;
        int n = 0;
        // The points carry a GEOBJ_ID and a number, so that an unchanged parcel brings no findings
        // of its own from its vertices.
        for (TPt c : {TPt{x0, 0}, TPt{x0, 10}, TPt{x0 + 10, 10}, TPt{x0 + 10, 0}})
            ids.push_back(Detail(c.X, c.Y, IntToStr(int64_t(x0) * 10 + ++n), "P")->Id);
        TPolyEnt* p = PolyOf(okPolygon, {ids}, 1);
        p->Table = "FOLDRESZLETEK";
        return p;
    }
};

// Lets a test compare all the messages at once, including their order and number.
std::vector<std::string> MessagesOf(const TValidationIssueList& f) {
    std::vector<std::string> m;
    for (const auto& i : f) m.push_back(i->Message);
    return m;
}

std::string Joined(const TValidationIssueList& f) {
    std::string s;
    for (const auto& i : f) s += i->Message + "\n";
    return s;
}

// An empty error in a case means that the text is accepted. A decimal comma is refused, integers
// may go beyond 32 bits, and an empty text passes even for ftPosInt, since a missing value is
// reported through the field's required flag instead.
TEST(EingValidate, FieldTextsByType) {
    struct Case {
        TFieldType type;
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {ftDecimal, "12,5", "számnak kell lennie (tizedespont)"},
        {ftDecimal, "12.5", ""},
        {ftDouble, "x", "számnak kell lennie (tizedespont)"},
        {ftInteger, "12.0", "egész számnak kell lennie"},
        {ftInteger, "-9000000000", ""},
        {ftNonNegInt, "-1", "nem negatív egész számnak kell lennie"},
        {ftNonNegInt, "0", ""},
        {ftPosInt, "0", "pozitív egész számnak kell lennie"},
        {ftPosInt, "7", ""},
        {ftPosInt, "", ""},
        {ftString, "bármi, 1,5", ""},
    };
    for (const Case& c : cases) {
        TFieldDef f;
        f.type = c.type;
        // Starts non-empty so that an accepted value has to clear it.
        std::string error = "x";
        EXPECT_EQ(ValidateFieldText(f, c.value, error), std::string(c.error).empty()) << c.value;
        EXPECT_EQ(error, c.error) << c.value;
    }
}

TEST(EingValidate, RequiredFieldsAndCodeLists) {
    TEingMap m;
    m.Parcels->FieldByName("HRSZ")->required = true;
    m.Parcels->FieldByName("GEOBJ_ID")->required = true;
    // GEOBJ_ID is required and empty as well, but a system field must not be reported, so HRSZ is
    // the only missing one.
    m.Parcels->FieldByName("GEOBJ_ID")->system = true;
    m.Parcels->FieldByName("RETEG_ID")->type = ftPosInt; // never examined
    m.Parcels->FieldByName("TERULET")->type = ftDecimal;
    for (auto [field, list] : {std::pair{"FEKVES", "FEKVES"}, {"MUVEL", "MUVEL"}}) {
        m.Parcels->FieldByName(field)->codeList = list;
        auto cl = std::make_unique<TCodeList>();
        // The list is found through this id, which has to equal the field's codeList. Its single
        // code is 1, so the value 9 given below is unknown in both lists.
        cl->id = list;
        cl->AddCode("1", "egy");
        m.Doc.Template->CodeLists.push_back(std::move(cl));
    }
    TPolyEnt* p = m.Parcel(0);
    p->SetAttrValue("RETEG_ID", "x");
    p->SetAttrValue("FEKVES", "9");
    p->SetAttrValue("MUVEL", "9");
    p->SetAttrValue("TERULET", "1,5");
    const std::string d = "Poligon #" + IntToStr(p->Id) + " [Földrészlet]";
    const TValidationIssueList f = m.Validate();
    // Findings follow the order of the fields in the table. FEKVES and MUVEL have the same kind of
    // list and the same wrong value, yet the first is an error and the second a warning.
    EXPECT_EQ(MessagesOf(f), (std::vector<std::string>{
                                 d + ": kötelező mező üres: HRSZ",
                                 d + ": FEKVES = \"9\" nem megengedett érték ezen a rétegen",
                                 d + ": MUVEL = \"9\" nem szerepel a kódlistában",
                                 d + ": TERULET = \"1,5\" – számnak kell lennie (tizedespont)",
                             }));
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[1]->IsWarning, 0);
    EXPECT_EQ(f[2]->IsWarning, 1);
    // A code list without items accepts every value.
    m.Doc.Template->CodeLists[1]->Items.clear();
    p->SetAttrValue("HRSZ", "12");
    p->SetAttrValue("TERULET", "1.5");
    // With the MUVEL list emptied and the two other values corrected, only the FEKVES error is
    // left.
    EXPECT_EQ(m.Validate().size(), 1u);
}

TEST(EingValidate, LayersOutsideTheExchangePassAndMissingOnesWarn) {
    TEingMap m;
    m.Point(1, 1, 50)->SetAttrValue("X", "y");
    // Layer 77 is not set up in the template, while layer 50 is set up but outside the exchange;
    // only the first of the two points gives a finding.
    TMapPoint* lost = m.Point(1, 1, 77);
    auto* bare = m.B.Square(0, 0, 5, 1);
    m.Doc.Template->LayerByNo(1)->table.clear();
    const auto f = m.Validate();
    ASSERT_EQ(f.size(), 2u) << Joined(f);
    // With no layer to name, the description ends in a blank before the colon instead of a name in
    // brackets.
    EXPECT_EQ(f[0]->Message, "Pont #" + IntToStr(lost->Id) + " : nem létező rétegen van");
    EXPECT_EQ(f[0]->IsWarning, 1);
    EXPECT_EQ(f[1]->Message,
              "Poligon #" + IntToStr(bare->Id) + " [Földrészlet]: a réteghez nincs adattábla rendelve");
    EXPECT_EQ(f[1]->IsWarning, 0);
    // The layer list limits the run, so neither the point on layer 77 nor the parcel without a
    // table is reported.
    EXPECT_TRUE(m.Validate("50").empty());
}

// The outer ring must run clockwise and holes the other way. Both rings are wrong here, and
// FixRingOrientation has to turn each of them.
TEST(EingValidate, CounterClockwiseRingsAreRepairable) {
    TEingMap m;
    TPolyEnt* p = m.Parcel(0);
    std::reverse(p->Rings[0].begin(), p->Rings[0].end());
    TIdArray hole;
    for (TPt c : {TPt{2, 2}, TPt{2, 4}, TPt{4, 4}}) hole.push_back(m.Detail(c.X, c.Y, "", "H")->Id);
    p->Rings.push_back(hole); // clockwise, but a hole must run the other way
    const auto f = m.Validate();
    // The three points without a number are reported too, so the list is longer than one; the
    // orientation finding must come first.
    ASSERT_GE(f.size(), 1u);
    EXPECT_NE(f[0]->Message.find(": a körüljárás nem az óramutató járásával egyező"), std::string::npos);
    EXPECT_EQ(f[0]->CanReverse, 1);
    EXPECT_EQ(f[0]->IsWarning, 1);
    // The unnumbered hole vertices are three errors.
    int unnumbered = 0;
    for (const auto& i : f)
        unnumbered += i->Message.find("részletpontjának nincs pontszáma") != std::string::npos;
    EXPECT_EQ(unnumbered, 3);
    // Cleared so that the flag seen after the repair can only come from the repair.
    m.Doc.SetModified(false);
    EXPECT_TRUE(FixRingOrientation(m.Doc, p));
    EXPECT_TRUE(m.Doc.Modified);
    EXPECT_TRUE(IsClockwise(m.Doc.RingCoords(p, 0)));
    EXPECT_FALSE(IsClockwise(m.Doc.RingCoords(p, 1)));
    // Nothing is left to turn, so a second call reports no change.
    EXPECT_FALSE(FixRingOrientation(m.Doc, p));
}

// A value of 650000.005 lies half a step off the 0.01 grid. The other coordinates are on it, also
// when negative, although a double cannot hold most such decimals exactly, so the comparison needs
// some tolerance.
TEST(EingValidate, CoordinatesOnTheLayersStep) {
    TEingMap m;
    m.Doc.Template->LayerByNo(6)->coordStep = 0.01;
    TMapPoint* off = m.Detail(650000.005, 200000, "1", "A");
    m.Detail(650000.01, 200000.02, "2", "B");
    m.Detail(-650000.01, -3, "3", "C");
    const auto f = m.Validate();
    ASSERT_EQ(f.size(), 1u) << Joined(f);
    EXPECT_EQ(f[0]->ObjId, off->Id);
    EXPECT_NE(f[0]->Message.find(": a koordináta nem 0.01 m-re kerek"), std::string::npos);
}

// Only points without a GEOBJ_ID are reported. Number 5 is on two new points and gives two
// findings, 7 is on an old and a new one and gives one for the new, and 8 is on two old ones and
// gives none.
TEST(EingValidate, RepeatedNumbersOfNewDetailPoints) {
    TEingMap m;
    TMapPoint* new1 = m.Detail(0, 0, "5");
    TMapPoint* new2 = m.Detail(1, 0, "5");
    m.Detail(2, 0, "7", "OLD1");
    TMapPoint* new3 = m.Detail(3, 0, "7");
    m.Detail(4, 0, "8", "OLD2");
    m.Detail(5, 0, "8", "OLD3");
    const auto f = m.Validate();
    std::vector<int32_t> ids;
    for (const auto& i : f) {
        EXPECT_EQ(i->Message, "Ismétlődő pontszám: " + std::string(i->ObjId == new3->Id ? "7" : "5"));
        ids.push_back(i->ObjId);
    }
    // Sorted because this test does not rely on the order of the findings.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{new1->Id, new2->Id, new3->Id}));
}

TEST(EingValidate, PointCodesMustExistAndFitObjFels) {
    TEingMap m;
    // Marks the field whose value is looked up in the template's point code groups; the group is
    // tied to the table by its tables list.
    m.Points->FieldByName("PONTKOD")->editor = "pointcode";
    auto g = std::make_unique<TPointCodeGroup>();
    g->tables = "RESZLETPONTOK";
    auto rank = std::make_unique<TPointCodeRank>();
    rank->code = "3";
    rank->name = "harmadrendű";
    // Code 312 is read digit by digit as rank 3, stab 1 and kind 2. The rank then limits OBJ_FELS
    // to 21 or 22, so 22 fits and 30 does not.
    rank->objFels = "21,22";
    g->Ranks.push_back(std::move(rank));
    g->Stabs.push_back({"1", "kő"});
    g->Kinds.push_back({"2", "határpont"});
    m.Doc.Template->PointCodes.push_back(std::move(g));
    TMapPoint* fits = m.Detail(0, 0, "1", "A");
    fits->SetAttrValue("PONTKOD", "312");
    fits->SetAttrValue("OBJ_FELS", "22");
    TMapPoint* misfit = m.Detail(1, 0, "2", "B");
    misfit->SetAttrValue("PONTKOD", "312");
    misfit->SetAttrValue("OBJ_FELS", "30");
    TMapPoint* unknown = m.Detail(2, 0, "3", "C");
    // No digit of 999 is in the group, so the code itself is refused and that is the single
    // finding for this point.
    unknown->SetAttrValue("PONTKOD", "999");
    const auto f = m.Validate();
    ASSERT_EQ(f.size(), 2u) << Joined(f);
    EXPECT_EQ(f[0]->ObjId, misfit->Id);
    EXPECT_NE(f[0]->Message.find(
                  ": a pontkód (312) harmadrendű pontot jelöl, ehhez az OBJ_FELS 21 / 22 lehet, de 30"),
              std::string::npos)
        << f[0]->Message;
    EXPECT_EQ(f[1]->ObjId, unknown->Id);
    EXPECT_NE(f[1]->Message.find(": érvénytelen pontkód: PONTKOD = \"999\""), std::string::npos);
}

// The missing HRSZ is an error and the turned ring a warning. A rule with severity set leaves both
// as they are and does not raise the warning; one without it lowers the error to a warning.
TEST(EingValidate, TheRuleSeverityCapsTheFindings) {
    TEingMap m;
    m.Parcels->FieldByName("HRSZ")->required = true;
    TPolyEnt* p = m.Parcel(0);
    std::reverse(p->Rings[0].begin(), p->Rings[0].end());
    TCheckRule& r = m.Rule("eingdata");
    m.Run();
    ASSERT_EQ(m.Issues.size(), 2u) << IssueReportText(m.Issues, false);
    EXPECT_TRUE(m.Issues[0]->IsError) << m.Issues[0]->Message;
    EXPECT_FALSE(m.Issues[1]->IsError) << m.Issues[1]->Message;
    EXPECT_TRUE(m.Issues[1]->CanReverse);
    EXPECT_EQ(m.Issues[1]->RuleNo, 1);
    r.severity = false;
    m.Run();
    ASSERT_EQ(m.Issues.size(), 2u);
    EXPECT_FALSE(m.Issues[0]->IsError || m.Issues[1]->IsError);
}

TEST(EingValidate, TheFactoryTemplateRunsWithItsOwnRules) {
    const fs::path resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
    TCheckMap m;
    m.Doc.Template->LoadFromFile((resources / "sablonok" / "eing_28.velms").string());
    ASSERT_EQ(m.Doc.Template->CheckRules.size(), 4u);
    // Puts an object on each point, polygon and line layer of the template, so that its rules meet
    // real layers and tables.
    for (const auto& l : m.Doc.Template->Layers) {
        if (l->geometry == lgPoint) m.Point(650000.123, 200000.456, l->no, "1");
        if (l->geometry == lgPolygon) {
            TPolyEnt* p = m.B.Square(650000, 200000, 10, l->no, l->table);
            p->SetAttrValue("FELIRAT", "x");
        }
        if (l->geometry == lgLine)
            m.B.Poly(okPolyline, {{{650000, 200000}, {650010, 200000}}}, l->no, l->table);
    }
    // Taken once the objects are there, so they belong to the starting state.
    m.Doc.RecordBaseline();
    m.Doc.Meta.SetValue("gmlGeobjIds", "1 2");
    EXPECT_NO_THROW(RunChecksWithEingData(m.Doc, m.Issues));
    EXPECT_FALSE(m.Issues.empty());
    // The findings themselves are not compared; each must name the rule it came from.
    for (const auto& i : m.Issues) EXPECT_FALSE(i->RuleName.empty());
}

} // namespace
