// The direct road of the interpreter against the general one: random texts over random attribute
// lines give the same values, errors and lists of values read.
#include "data/uFieldExpr.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

class TTextMaker {
public:
    explicit TTextMaker(uint32_t seed) : Rng(seed) {}

    std::string Expr(int depth) {
        if (depth <= 0 || Pick(4) == 0) return Atom();
        switch (Pick(12)) {
        case 0:
            return "NOT " + Expr(depth - 1);
        case 1:
            return "-(" + Expr(depth - 1) + ")";
        case 2:
            return "(" + Expr(depth - 1) + (Pick(2) ? ") IS NULL" : ") IS NOT NULL");
        case 3: {
            std::string s = "(" + Expr(depth - 1) + (Pick(3) ? ") IN (" : ") NOT IN (");
            for (int i = 0, n = 1 + Pick(3); i < n; ++i) s += (i ? ", " : "") + Expr(depth - 2);
            return s + ")";
        }
        case 4: {
            static const char* const likes[] = {" LIKE ", " ILIKE ", " NOT LIKE "};
            static const char* const patterns[] = {"'x%'", "'%r_'", "'Á%'", "'%'", "'_'", "'2%'", "'%5'"};
            return "(" + Expr(depth - 1) + ")" + likes[Pick(3)] +
                   (Pick(4) ? patterns[Pick(7)] : Expr(depth - 1));
        }
        case 5:
        case 6: {
            static const char* const ops[] = {" AND ", " OR "};
            return "(" + Expr(depth - 1) + ops[Pick(2)] + Expr(depth - 1) + ")";
        }
        case 7: {
            static const char* const ops[] = {" = ", " <> ", " < ", " > ", " <= ", " >= "};
            return "(" + Expr(depth - 1) + ops[Pick(6)] + Expr(depth - 1) + ")";
        }
        case 8: {
            static const char* const ops[] = {" + ", " - ", " * ", " / ", " || "};
            return "(" + Expr(depth - 1) + ops[Pick(5)] + Expr(depth - 1) + ")";
        }
        default:
            return Call(depth - 1);
        }
    }

private:
    std::mt19937 Rng;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Rng); }

    std::string Atom() {
        static const char* const atoms[] = {"A",     "B",       "N",    "E",   "\"n\"",   "a",    "1",
                                            "2.50",  "0",       "3",    "0.1", "1e3",     "'x'",  "'Ár'",
                                            "'1,5'", "' 2 '",   "''",   "'0'", "'ő%'",    "NULL", "TRUE",
                                            "FALSE", "'ÁRVÍZ'", "'x%'", "$x",  "TERULET", "'2x'", "'-'"};
        // Now and then a field the table lacks: an error on both roads.
        if (Pick(60) == 0) return "MISSING";
        return atoms[Pick(static_cast<int>(std::size(atoms)))];
    }

    std::string Call(int depth) {
        switch (Pick(12)) {
        case 0:
            return "length(" + Expr(depth) + ")";
        case 1:
            return "upper(" + Expr(depth) + ")";
        case 2:
            return "lower(" + Expr(depth) + ")";
        case 3:
            return "trim(" + Expr(depth) + ")";
        case 4:
            return "coalesce(" + Expr(depth) + ", " + Expr(depth) + (Pick(2) ? ", 'z')" : ")");
        case 5:
            return "if(" + Expr(depth) + ", " + Expr(depth) + (Pick(2) ? ", " + Expr(depth) + ")" : ")");
        case 6:
            return "abs(" + Expr(depth) + ")";
        case 7:
            return "round(" + Expr(depth) + (Pick(2) ? ", 1)" : ")");
        case 8:
            return "left(" + Expr(depth) + ", 2)";
        case 9:
            return "replace(" + Expr(depth) + ", 'r', 'RR')";
        case 10:
            return "substr(" + Expr(depth) + ", 2, 3)";
        default:
            return "signed(" + Expr(depth) + ")";
        }
    }
};

struct TOutcome {
    int32_t Code = 0;
    std::string Error;
    std::string Read;
    bool Ok = false;
    TExprValue Value;
    std::string ValueError;
};

void ExpectSame(const TOutcome& direct, const TOutcome& general, const std::string& text) {
    ASSERT_EQ(direct.Code, general.Code) << text;
    EXPECT_EQ(direct.Error, general.Error) << text;
    EXPECT_EQ(direct.Read, general.Read) << text;
    ASSERT_EQ(direct.Ok, general.Ok) << text;
    EXPECT_EQ(direct.ValueError, general.ValueError) << text;
    EXPECT_EQ(direct.Value.Kind, general.Value.Kind) << text;
    EXPECT_EQ(direct.Value.Text, general.Value.Text) << text;
    // Bit for bit: -0 and 0 differ.
    EXPECT_EQ(std::memcmp(&direct.Value.Num, &general.Value.Num, sizeof(double)), 0) << text;
    EXPECT_FALSE(direct.Value.TextLater);
}

} // namespace

TEST(ExprDirect, RandomTextsAgreeWithTheGeneralInterpreter) {
    // Tables T and U with the same fields (U holds a fifth of the objects, some have no table); each
    // text is run over every object with a cache (the direct road where it can) and without one
    // (the general road).
    TMapDoc doc;
    for (const char* id : {"T", "U"}) {
        TTableDef& t = TDocBuilder{doc}.Table(id);
        for (const char* n : {"A", "B", "N", "E", "TERULET"}) TDocBuilder::Field(t, n);
    }
    std::mt19937 rng(67);
    const std::vector<std::string> values = {
        "",     "x",   "X",     "árvíztűrő",         "ÁRVÍZ", "0", "1", "2.50", "1,5",   " 3 ", "-0",  "1e3",
        "abc%", "0.1", "-7.25", "12345678901234567", "ő",     "%", "r", "0,0",  "1e400", "Ár",  "x y", "2x",
        "-",    "10 m"};
    auto any = [&] { return values[std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng)]; };
    const std::vector<std::vector<std::string>> layouts = {
        {"A", "B", "N", "E"}, {"N", "A"}, {"B", "n", "A"},  {"A", "A", "N"},
        {"junk", "A", "N"},   {},         {"E=", "N", "B"},
    };
    for (int i = 0; i < 160; ++i) {
        auto p = std::make_unique<TMapPoint>();
        p->Table = i % 5 == 4 ? "U" : (i % 7 == 3 ? "" : "T");
        p->X = i;
        p->Y = 2 * i;
        const auto& layout = layouts[static_cast<size_t>(i / 8) % layouts.size()];
        // Raw lines: repeated names, lines without '=' and empty values stay as written.
        for (const std::string& name : layout) p->Attrs.Add(name == "junk" ? name : name + "=" + any());
        doc.AddObject(std::move(p));
    }
    const TTableDef* tableT = doc.Template->TableByName("T");
    // Where the roads could part: numbers made in the run met by texts, commas and blanks in
    // numbers, accented letters, AND and OR deciding on their left side.
    const std::vector<std::string> chosen = {
        "length(A) > '-'",
        "(N + 0) < '2x'",
        "N * 1 = '1,5'",
        "-N < '-' OR N / 2 >= '10 m'",
        "upper(A) = 'ÁRVÍZ' OR lower(A) LIKE 'á%'",
        "N IN ('1,5', 3, ' 3 ', 2.5, NULL)",
        "A || N > 'x' AND A || 1 < 'x'",
        "coalesce(E, N * 2) || ''",
        "if(A = 'x', N / 3, 'no') > '0'",
        "trim(N) = 3 OR trim(A) = A",
        "round(N, 1) > 'a' OR abs(N) < '2x'",
        "A < 'árvíz' AND B >= 'Á'",
        "(A = 'x' AND length(B) > 0 AND N IN (1, 2, 3)) OR (upper(A) LIKE 'Y%' AND round(N * 1.5, 1) >= 2) "
        "OR "
        "coalesce(E, 'z') <> 'z'",
        "N > 1 OR N * 2 > 1",
        "A = 'x' AND N - 1 > 0",
    };
    TTextMaker maker(2026);
    int64_t direct = 0, runs = 0;
    for (size_t k = 0; k < 400 + chosen.size(); ++k) {
        const std::string text = k < chosen.size() ? chosen[k] : maker.Expr(1 + static_cast<int>(k % 5));
        TExprCache cache(&doc);
        for (const auto& o : doc.Objects) {
            // T's fields for every object, and then each object's own (none without a table).
            const TTableDef* const tables[] = {tableT, doc.TableOf(o.get())};
            for (const TTableDef* table : tables) {
                TOutcome d, g;
                d.Code = EvalCheckCondition(&doc, table, o.get(), text, &cache, d.Error, d.Read);
                g.Code = EvalCheckCondition(&doc, table, o.get(), text, nullptr, g.Error, g.Read);
                d.Ok = EvalObjectExpr(&doc, table, o.get(), text, &cache, d.Value, d.ValueError);
                g.Ok = EvalObjectExpr(&doc, table, o.get(), text, nullptr, g.Value, g.ValueError);
                std::string e1, e2;
                // And without the list of values read.
                const int32_t skipping = EvalCheckCondition(&doc, table, o.get(), text, &cache, e1);
                EXPECT_EQ(skipping, g.Code) << text;
                EXPECT_EQ(e1, g.Error) << text;
                ExpectSame(d, g, text + " on " + std::to_string(o->Id));
                runs += 3;
            }
        }
        direct += cache.DirectRuns;
    }
    // Most runs took the direct road: the comparison above is not the general road twice.
    EXPECT_GT(direct, runs / 3);
}

TEST(ExprDirect, NumberTextsAndRoundingAgreeWithTheGeneralInterpreter) {
    // The direct road reads short whole numbers and whole round() decimals itself: around the
    // limits of that (signs, leading zeros, 15 and 16 digits, halves, texts that only look like
    // numbers) it must give the general interpreter's values bit for bit.
    TMapDoc doc;
    TDocBuilder::Field(TDocBuilder{doc}.Table("T"), "N");
    const TTableDef* table = doc.Template->TableByName("T");
    // Whole numbers read directly, those too long for that, texts that are no plain whole number,
    // halves and near ones.
    const std::vector<std::vector<std::string>> numbers = {
        {"0", "-0", "007", "-12", "999999999999999", "-999999999999999"},
        {"1000000000000000", "9007199254740993", "123456789012345678901"},
        {"-", "--1", "+3", "-+3", "1.", ".5", "1,5", " 7", "7 ", "1e3", "x7", "7x"},
        {"0.5", "1.5", "2.5", "-2.5", "4503599627370495.5", "0.285"}};
    for (const auto& group : numbers)
        for (const std::string& n : group) {
            auto p = std::make_unique<TMapPoint>();
            p->Table = "T";
            p->SetAttrValue("N", n);
            doc.AddObject(std::move(p));
        }
    // Numbers as operands, as what round() rounds and as its decimals.
    const std::vector<std::vector<std::string>> texts = {
        {"N * 1", "-N", "abs(N)", "abs(N) || ''", "N = 999999999999999", "N IN (7, -12, 0)", "N > 1e15"},
        {"round(N)", "round(N, 2)", "round(N * 1.5, 1)"},
        {"round(2.555, N)", "round(12345.5, N)", "round(-0.5, N)", "round(N, N)"}};
    TExprCache cache(&doc);
    for (const auto& group : texts)
        for (const std::string& text : group)
            for (const auto& o : doc.Objects) {
                TOutcome d, g;
                d.Ok = EvalObjectExpr(&doc, table, o.get(), text, &cache, d.Value, d.ValueError);
                g.Ok = EvalObjectExpr(&doc, table, o.get(), text, nullptr, g.Value, g.ValueError);
                ExpectSame(d, g, text + " on " + o->GetAttrValue("N"));
            }
    EXPECT_GT(cache.DirectRuns, 200);
}

TEST(ExprDirect, NamesThatAreFieldsOrVariablesAgreeWithTheGeneralInterpreter) {
    // TERULET is the parcels' field where their table has it and the polygon's area where it does
    // not (the buildings'): both read directly, read twice in a text, skipped with the side of an
    // AND or OR that holds them, and listed among the values read. Parcels at EOV coordinates.
    TMapDoc doc;
    TDocBuilder b{doc};
    TTableDef& parcels = b.Table("FOLDRESZLETEK");
    TDocBuilder::Field(parcels, "HRSZ");
    TDocBuilder::Field(parcels, "TERULET");
    TDocBuilder::Field(b.Table("EPULETEK"), "HRSZ");
    TTableDef& bound = b.Table("KOTOTT");
    TDocBuilder::Field(bound, "HRSZ");
    TDocBuilder::Field(bound, "TERULET", "point.no");
    const std::vector<std::string> hrsz = {"1234/5", "2000", "2001/1", "12345/1", "", "1"};
    const std::vector<std::string> areas = {"6000", "6000.01", "5999.97", "5999,97", "", "x", "-0", "1e3"};
    for (size_t i = 0; i < 48; ++i) {
        const char* table = i % 3 == 0 ? "FOLDRESZLETEK" : (i % 3 == 1 ? "EPULETEK" : "KOTOTT");
        TPolyEnt* p = b.Square(650000.37 + 90.0 * static_cast<double>(i), 250000.11, 60 + 0.01 * i, 0, table);
        p->SetAttrValue("HRSZ", hrsz[i % hrsz.size()]);
        if (i % 4 != 3) p->SetAttrValue("TERULET", areas[(i / 3) % areas.size()]);
    }
    const std::string texts[] = {
        "(HRSZ LIKE '1%' AND TERULET > 6000) OR (length(HRSZ) > 6 AND round(TERULET * 1.5, 1) >= 9000) OR "
        "HRSZ IN ('2000', '2001/1')",
        "HRSZ = 'nincs' AND TERULET > 1",
        "HRSZ IS NOT NULL OR terulet IS NULL",
        "TERULET + $area > 0 OR $area = TERULET",
        "TERULET || '' = $area || '' AND $area > 3600",
        "TERULET * 2 > 10 OR HRSZ > TERULET",
    };
    TExprCache cache(&doc);
    for (const std::string& text : texts)
        for (const auto& o : doc.Objects) {
            const TTableDef* table = doc.TableOf(o.get());
            if (!table) continue;
            TOutcome d, g;
            d.Code = EvalCheckCondition(&doc, table, o.get(), text, &cache, d.Error, d.Read);
            g.Code = EvalCheckCondition(&doc, table, o.get(), text, nullptr, g.Error, g.Read);
            d.Ok = EvalObjectExpr(&doc, table, o.get(), text, &cache, d.Value, d.ValueError);
            g.Ok = EvalObjectExpr(&doc, table, o.get(), text, nullptr, g.Value, g.ValueError);
            std::string e1;
            EXPECT_EQ(EvalCheckCondition(&doc, table, o.get(), text, &cache, e1), g.Code) << text;
            EXPECT_EQ(e1, g.Error) << text;
            ExpectSame(d, g, text + " on " + std::to_string(o->Id));
        }
    EXPECT_GT(cache.DirectRuns, 150);
}
