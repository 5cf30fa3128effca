/*
 * Parses line type definition strings into elements, decorations and parallels, and formats them
 * back. Each parsed line type comes from a helper that starts with one element already in the
 * list, so a reader that only appended would fail the counts. Round trips are compared both as
 * text and as the lists read again from that text. The last test covers field texts that contain
 * the format's own separators, and lengths too small to be written.
 */
#include "render/uLineDeco.h"

#include <gtest/gtest.h>

namespace {
TLineType Parse(const char* text) {
    TLineType lt;
    lt.Elems.push_back(TLtElem{}); // replaced by reading
    ParseLineTypeDef(lt, text);
    return lt;
}
} // namespace

TEST(LineTypeDef, ReadsEveryItemKind) {
    TLineType lt = Parse("5 -1.5 D(both;fwd;S:12;1;0;0;0;0) P(0.5)");
    ASSERT_EQ(lt.Elems.size(), 2u);
    EXPECT_EQ(lt.Elems[0].kind, ltDash);
    EXPECT_EQ(lt.Elems[0].l, 5);
    EXPECT_EQ(lt.Elems[1].kind, ltGap);
    EXPECT_EQ(lt.Elems[1].l, 1.5);
    ASSERT_EQ(lt.Decos.size(), 1u);
    EXPECT_EQ(lt.Decos[0].at, ldaBoth);
    EXPECT_EQ(lt.Decos[0].id, "12");
    EXPECT_EQ(lt.Parallels, std::vector<double>{0.5});
    EXPECT_EQ(FormatLineTypeDef(lt), "5 -1.5 D(both;fwd;S:12;1;0;0;0;0) P(0.5)");

    TLineType d = Parse("d(MID;BACK;t:km 1;2.5;0;1.2)");
    ASSERT_EQ(d.Decos.size(), 1u);
    EXPECT_EQ(d.Decos[0].at, ldaMid);
    EXPECT_TRUE(d.Decos[0].back);
    EXPECT_TRUE(d.Decos[0].isText);
    EXPECT_EQ(d.Decos[0].t, "km 1");
    EXPECT_EQ(d.Decos[0].size, 2.5);
    EXPECT_EQ(d.Decos[0].dy, 1.2);
    EXPECT_EQ(d.Decos[0].width, 0);
    EXPECT_FALSE(d.Decos[0].gap);

    // Nine items go in and four elements come out: the text, the symbol, 2,5 read with a decimal
    // comma, and -0 as a dot. The zero parallel, the word abc and the unclosed T at the end leave
    // nothing behind. Blanks around a symbol id are trimmed, and fields left off at the end take
    // their defaults.
    TLineType s = Parse("D(segends;fwd;S: 7 ) T(x;;1) S( k ;2) P(0) P(-0.3) 2,5 -0 abc T(open");
    EXPECT_EQ(s.Decos[0].at, ldaSegEnds);
    EXPECT_EQ(s.Decos[0].id, "7");
    EXPECT_EQ(s.Decos[0].size, 1);
    ASSERT_EQ(s.Elems.size(), 4u);
    EXPECT_EQ(s.Elems[0].kind, ltText);
    EXPECT_EQ(s.Elems[0].h, 1); // an empty field takes the default
    EXPECT_EQ(s.Elems[0].dx, 1);
    EXPECT_EQ(s.Elems[1].id, "k");
    EXPECT_EQ(s.Elems[1].scale, 2);
    EXPECT_EQ(s.Elems[1].width, 0);
    EXPECT_EQ(s.Elems[2].kind, ltDash);
    EXPECT_EQ(s.Elems[2].l, 2.5);
    EXPECT_EQ(s.Elems[3].kind, ltDot);
    EXPECT_EQ(s.Parallels, std::vector<double>{-0.3});
}

TEST(LineTypeDef, RoundTripsAndEdgeCases) {
    EXPECT_TRUE(Parse("").Elems.empty());
    EXPECT_EQ(FormatLineTypeDef(TLineType{}), "");
    const char* texts[] = {"5 -1.5 0 T(Vt;2;0.5;-1) S(kut;1.5;0;0;0.25)",
                           "D(start;back;T: a b ;2;1;2;0.35;1) D(inner;fwd;S:x;1;0;0;0;0) P(0.5) P(-1)"};
    for (const char* t : texts) {
        TLineType lt = Parse(t);
        EXPECT_EQ(FormatLineTypeDef(lt), t);
        TLineType again = Parse(FormatLineTypeDef(lt).c_str());
        EXPECT_EQ(again.Elems, lt.Elems);
        EXPECT_EQ(again.Decos, lt.Decos);
    }
    // Numbers are written with at most four decimals, rounded: 1.234567 becomes 1.2346.
    EXPECT_EQ(FormatLineTypeDef(Parse("1.234567")), "1.2346");
    // An unclosed parenthesis swallows the rest of the line.
    TLineType open = Parse("T(a;1 5 -1");
    EXPECT_TRUE(open.Elems.empty());
}

TEST(LineTypeDef, TextsTheStringCannotCarryAreRefused) {
    // "km (M" would swallow the parallel after it.
    TLineType lt = Parse("5 -1 P(0.5)");
    TLtDeco deco;
    deco.isText = true;
    deco.t = "km (M";
    lt.Decos.push_back(deco);
    EXPECT_NE(Parse(FormatLineTypeDef(lt).c_str()).Parallels, lt.Parallels);
    std::string error;
    EXPECT_FALSE(CheckLineTypeDef(lt, error));
    EXPECT_EQ(error,
              "A vonaltípus szövege és jelazonosítója nem tartalmazhat „(”, „)” vagy „;” jelet: km (M");
    for (const char* bad : {"a)", "a;b", "("}) EXPECT_FALSE(LineTypeDefFieldUsable(bad, error)) << bad;
    EXPECT_TRUE(LineTypeDefFieldUsable("km 12 [M]", error));
    TLineType sym = Parse("S(kut;1;0;0;0) D(mid;fwd;T:km 1;2;0;0;0;0)");
    EXPECT_TRUE(CheckLineTypeDef(sym, error));
    // The unchanged line type has just passed, so the refusal below can come only from this id.
    // Elements are checked as well as decorations.
    sym.Elems[0].id = "k;ut";
    EXPECT_FALSE(CheckLineTypeDef(sym, error));

    // A gap or parallel too short for the written decimals reads as what it is written as.
    const TLineType tiny = Parse("-0.00001 P(0.000000055) P(-0.00004)");
    // At four decimals 0.00001 is zero, so the gap stays as one element of zero length, while both
    // parallels vanish as P(0) does.
    ASSERT_EQ(tiny.Elems.size(), 1u);
    EXPECT_EQ(tiny.Elems[0].kind, 2);
    EXPECT_TRUE(tiny.Parallels.empty());
    EXPECT_EQ(FormatLineTypeDef(Parse(FormatLineTypeDef(tiny).c_str())), FormatLineTypeDef(tiny));
}
