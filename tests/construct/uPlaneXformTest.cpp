/*
 * Checks the fitting of plane transformations, the reading of official parameter files, the saving
 * and loading of the program's own files, and the text report. Most tests make pairs from a known
 * mapping, fit them and compare the result with the numbers put in. The fit writes residuals back
 * into the pairs and fills the parameters and statistics, which the file and report tests then
 * use. The last tests compare against the PROJ command line programs and skip that comparison when
 * the programs are not installed.
 */
#include "construct/uPlaneXform.h"

#include "model/uText.h"
#include "support/TestTempDir.h"
#include "support/ToolLocale.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

TXfPair Pair(double sy, double sx, double ty, double tx, const std::string& no = "", bool on = true) {
    TXfPair p;
    p.On = on;
    p.SrcNo = p.TgtNo = no;
    p.SrcY = sy;
    p.SrcX = sx;
    p.TgtY = ty;
    p.TgtX = tx;
    return p;
}

TXfDef Def(int32_t method, bool fixed = false, int32_t degree = 2) {
    TXfDef d;
    // The defaults are filled in first, so that fields not set here still hold valid values.
    InitXfDef(d);
    d.Method = method;
    d.FixedScale = fixed;
    d.Degree = degree;
    return d;
}

// Pairs of a similarity: rotation by angle (counter-clockwise), scale k, shift (ty, tx).
TXfPairs Similar(const std::vector<TPt>& src, double angleDeg, double k, double ty, double tx) {
    // The scale is multiplied into the sine and cosine. TPt.X carries the pair's Y: with 90°, k =
    // 1 and shift (10, 20) the source (100, 0) goes to (10, 120).
    const double c = std::cos(angleDeg * M_PI / 180) * k, s = std::sin(angleDeg * M_PI / 180) * k;
    TXfPairs pairs;
    for (TPt p : src) pairs.push_back(Pair(p.X, p.Y, c * p.X - s * p.Y + ty, s * p.X + c * p.Y + tx));
    return pairs;
}

// A slightly irregular quadrilateral with sides of about 400 m far from zero, so that digits lost
// on large coordinates would show in the fit.
const std::vector<TPt> Square4 = {{650000, 230000}, {650400, 230010}, {650390, 230420}, {649990, 230400}};

TEST(PlaneXformFit, MethodsAndTheirFailures) {
    struct TCase {
        const char* Name;
        TXfPairs Pairs;
        TXfDef Def;
        bool Ok;
        const char* Message; // a part of the message on failure
        int32_t Redundancy;
    };
    const TXfPairs two = Similar({{0, 0}, {100, 0}}, 10, 1.001, 5, 7);
    // All sources coincide, so no rotation or scale can be derived from them, even though the
    // number of pairs is sufficient.
    const TXfPairs same = {Pair(5, 5, 1, 1), Pair(5, 5, 2, 2), Pair(5, 5, 3, 3)};
    const TXfPairs line = {Pair(0, 0, 0, 0), Pair(100, 0.3, 101, 0), Pair(200, -0.2, 199, 1),
                           Pair(300, 0.1, 302, 0)};
    // Degree 2 has 6 coefficients per axis, so six pairs give 12 equations for 12 unknowns and
    // nothing is left over. The last case takes the first five of these pairs and falls one short.
    TXfPairs six = Similar({{0, 0}, {100, 0}, {0, 100}, {100, 100}, {50, 20}, {30, 70}}, 3, 1, 0, 0);
    const TCase cases[] = {
        {"helmert on two pairs", two, Def(xmHelmert), true, "", 0},
        {"affine on two pairs", two, Def(xmAffine), false,
         "Affin: legalább 3 pontpár kell, most 2 van bekapcsolva.", 0},
        {"coincident sources", same, Def(xmHelmert), false, "elrendezéséből", 0},
        {"collinear affine", line, Def(xmAffine), false, "közel egy egyenesre esnek", 0},
        {"collinear helmert", line, Def(xmHelmert), true, "", 4},
        {"degree 2 on six pairs", six, Def(xmPolynomial, false, 2), true, "", 0},
        {"degree 2 on five pairs", TXfPairs(six.begin(), six.begin() + 5), Def(xmPolynomial, false, 2), false,
         "Polinom (2. fok): legalább 6 pontpár kell, most 5 van bekapcsolva.", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fit writes residuals into the pairs, so each case works on a copy of its constant
        // data.
        TXfPairs pairs = c.Pairs;
        TXfParams params;
        TXfStats stats;
        std::string message;
        EXPECT_EQ(FitTransformation(pairs, c.Def, params, stats, message), c.Ok);
        EXPECT_EQ(params.Valid, c.Ok);
        if (!c.Ok) {
            EXPECT_NE(message.find(c.Message), std::string::npos) << message;
            continue;
        }
        EXPECT_TRUE(message.empty());
        EXPECT_EQ(stats.Redundancy, c.Redundancy);
        // Without spare equations the mean error is reported as exactly 0, while the residuals of
        // the pairs may still hold rounding noise.
        if (c.Redundancy == 0) {
            EXPECT_EQ(stats.MeanError, 0);
            for (const TXfPair& p : pairs) EXPECT_LT(p.V, 1e-9);
        }
    }
    // A degree d polynomial has (d + 1)(d + 2) / 2 terms per axis: 6 for degree 2, so 12 unknowns,
    // and 10 for degree 3, which is also the number of pairs it needs.
    EXPECT_EQ(XfUnknowns(Def(xmPolynomial, false, 2)), 12);
    EXPECT_EQ(XfMinPairs(Def(xmPolynomial, false, 3)), 10);
}

TEST(PlaneXformFit, FixedScaleKeepsRotationAndCentroid) {
    TXfPairs pairs = Similar(Square4, 12.5, 1.0003, 120, -80);
    pairs[2].TgtY += 0.05; // noise, so the free fit is not exact
    TXfParams free, fixed;
    TXfStats stats;
    std::string message;
    ASSERT_TRUE(FitTransformation(pairs, Def(xmHelmert), free, stats, message));
    ASSERT_TRUE(FitTransformation(pairs, Def(xmHelmert, true), fixed, stats, message));
    EXPECT_NEAR(XfScaleAtOrigin(fixed), 1, 1e-12);
    // Fixing the scale must change only the length of the rotation vector, so both fits give the
    // same angle despite the noise.
    EXPECT_NEAR(XfRotationDeg(fixed), XfRotationDeg(free), 1e-12);
    EXPECT_NEAR(XfRotationDeg(free), 12.5, 0.01);
    // The second fit has overwritten stats, so this is the fixed one: four pairs give 8 equations,
    // and without the scale 3 unknowns remain.
    EXPECT_EQ(stats.Redundancy, 8 - 3);

    // The affine fit with a fixed scale: determinant ±1, the centroid lands exactly.
    TXfPairs stretched;
    // The determinant of this mapping is 1.2 · 0.9 + 0.1 · 0.05 = 1.085, so the fixed fit really
    // has to rescale it to reach 1.
    for (TPt p : Square4) stretched.push_back(Pair(p.X, p.Y, 1.2 * p.X + 0.1 * p.Y, 0.9 * p.Y - 0.05 * p.X));
    stretched[1].TgtX += 0.2;
    TXfParams affine;
    ASSERT_TRUE(FitTransformation(stretched, Def(xmAffine, true), affine, stats, message));
    EXPECT_NEAR(std::fabs(AffineDeterminant(XfLinearPartAt(affine, affine.SrcOrigin))), 1, 1e-12);
    // At the source origin the reduced coordinates are 0, so only the constant terms could move
    // the result off the target origin. That is why the comparison below is exact.
    const TPt c = XfTransformPoint(affine, affine.SrcOrigin);
    EXPECT_EQ(c.X, affine.TgtOrigin.X);
    EXPECT_EQ(c.Y, affine.TgtOrigin.Y);
}

TEST(PlaneXformFit, DisabledPairsAndTiesOfTheLargestResidual) {
    TXfPairs pairs = Similar(Square4, 1, 1, 0, 0);
    TXfParams base;
    TXfStats stats;
    std::string message;
    ASSERT_TRUE(FitTransformation(pairs, Def(xmHelmert), base, stats, message));
    TXfPairs withOff = pairs;
    // Its target is hundreds of kilometres from where the fit puts it. Had it any influence on the
    // centroid, the scaling or the equations, the exact comparisons below would fail.
    withOff.push_back(Pair(650200, 230200, 0, 0, "far", false));
    TXfParams params;
    TXfStats withStats;
    ASSERT_TRUE(FitTransformation(withOff, Def(xmHelmert), params, withStats, message));
    EXPECT_EQ(params.CoefY, base.CoefY);
    EXPECT_EQ(params.CoefX, base.CoefX);
    EXPECT_EQ(withStats.Count, stats.Count);
    EXPECT_EQ(withStats.MeanError, stats.MeanError);
    EXPECT_GT(withOff.back().V, 1e5); // residuals are written for disabled pairs too

    // Two pairs with the same largest residual: the earlier one is named.
    TXfPairs tie = {Pair(0, 0, 0, 0), Pair(10, 0, 10, 1), Pair(20, 0, 20, 1), Pair(30, 0, 30, 0)};
    TXfParams identity;
    identity.Valid = true;
    identity.Def = Def(xmHelmert);
    identity.CoefY = {0, 1, 0};
    identity.CoefX = {0, 0, 1};
    ComputeXfResiduals(tie, identity, stats);
    EXPECT_EQ(stats.MaxIndex, 1);
    EXPECT_EQ(stats.MaxError, 1);
}

// ---- official sets

std::string AllFile(const std::string& name, const std::string& origin, int32_t lines, int32_t skip = 0) {
    // Three heading lines (name, remark, origin) come before the numbered coefficient rows.
    // Passing skip leaves one row number out of the sequence.
    std::string s = name + "\r\nmegjegyzes\r\n" + origin + "\r\n";
    for (int32_t i = 1; i <= lines; ++i) {
        if (i == skip) continue;
        // Row 2 holds the Y coefficient of dY and row 3 the X coefficient of dX, so the polynomial
        // only subtracts the origin.
        const double y = i == 2 ? 1.0 : 0.0, x = i == 3 ? 1.0 : 0.0;
        // Line ends alternate between CRLF and LF, so the reader has to cope with both in one
        // file.
        s += std::to_string(i) + "  " + FormatFixedInv(y, 6) + " " + FormatFixedInv(x, 6) +
             (i % 2 ? "\r\n" : "\n");
    }
    return s;
}

TEST(PlaneXformOfficial, FileFormsAndNames) {
    TempDir dir;
    // One value has a decimal point and the other a decimal comma; both must be read as decimals.
    const std::string origin = "sy 650000.5 sx 230000,25";
    struct TCase {
        const char* File;
        std::string Content;
        const char* Name; // nullptr: refused
    };
    // A full set has 21 rows, the number of terms of degree 5. Files d and e are one row short and
    // one too long; f has 21 rows, but their numbers skip 3 and run to 22; g has a wrong origin
    // key.
    const TCase cases[] = {
        {"a.all", AllFile("HD72-EOV-x (transzformációs paraméterek)", origin, 21), "HD72 → EOV-x"},
        {"b.ALL", AllFile("EOV-HD72 országos", origin, 21), "EOV → HD72 (országos)"},
        {"c.all", AllFile("EOV-HD72 (bal oldal)", "sy=650000.5   sx=  230000.25", 21),
         "EOV → HD72 (bal oldal)"},
        {"d.all", AllFile("X", origin, 20), nullptr},
        {"e.all", AllFile("X", origin, 22), nullptr},
        {"f.all", AllFile("X", origin, 22, 3), nullptr},
        {"g.all", AllFile("X", "sy 650000 sz 230000", 21), nullptr},
        // CP1250, the files' own code page.
        {"h.all", AllFile("EOV-IUGG orsz\xE1gos", origin, 21), "EOV → IUGG (országos)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        WriteAll(dir.Path / c.File, c.Content);
        TXfParams params;
        std::string message;
        const bool ok = ReadOfficialParams((dir.Path / c.File).string(), params, message);
        EXPECT_EQ(ok, c.Name != nullptr);
        if (!ok) {
            EXPECT_EQ(message, std::string(c.File) + ": nem hivatalos paraméterfájl, vagy sérült.");
            continue;
        }
        EXPECT_EQ(params.Def.Official, c.Name);
        EXPECT_EQ(params.SrcOrigin.X, 650000.5);
        EXPECT_EQ(params.SrcOrigin.Y, 230000.25);
        EXPECT_EQ(XfEffectiveDegree(params.Def), 5);
        // The coefficients act on plain metre differences from the origin: Y' = dY, X' = dX.
        const TPt t = XfTransformPoint(params, {650010.5, 230003.25});
        EXPECT_DOUBLE_EQ(t.X, 10);
        EXPECT_DOUBLE_EQ(t.Y, 3);
        // The scale note is expected for the országos sets and must be empty for the others.
        EXPECT_EQ(OfficialScaleNote(params.Def).empty(),
                  std::string(c.Name).find("országos") == std::string::npos);
    }
    const TXfOfficialList list = ListOfficialParamSets(dir.Path.string());
    // Of the eight files only a, b, c and h can be read; the refused ones are left out of the list
    // without stopping it.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Name, "HD72 → EOV-x");
    EXPECT_EQ(list[1].Name, "EOV → HD72 (országos)"); // b.ALL, matched without letter case
    EXPECT_TRUE(ListOfficialParamSets((dir.Path / "none").string()).empty());
}

// ---- parameter file and report

TXfParams FittedDegree2(TXfPairs& pairs) {
    // The targets follow a degree 2 polynomial exactly. Switching off i = 2 leaves nine pairs in
    // three rows, still enough for the fit, and gives the file both enabled and disabled pairs to
    // store.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            const double y = 650000 + i * 300, x = 230000 + j * 250;
            pairs.push_back(
                Pair(y, x, y + 1e-6 * (y - 650000) * (x - 230000), x + 3, std::to_string(i * 3 + j), i != 2));
        }
    TXfParams params;
    TXfStats stats;
    std::string message;
    EXPECT_TRUE(FitTransformation(pairs, Def(xmPolynomial, false, 2), params, stats, message));
    return params;
}

TEST(PlaneXformFile, RoundTripAndRefusals) {
    TempDir dir;
    TXfPairs pairs;
    const TXfParams params = FittedDegree2(pairs);
    const std::string file = (dir.Path / "t.velmt").string();
    SaveTransformFile(file, params, pairs);
    const std::string text = ReadAll(file);
    // This is the origin in Params: the enabled rows lie at 650000, 650300 and 650900, whose mean
    // is 650400. No pair has that value, so the text cannot match a pair by chance.
    EXPECT_NE(text.find("srcY=\"6.50400000000000E+005\""), std::string::npos) << text;
    EXPECT_EQ(FormatXfFileNumber(650000), "6.50000000000000E+005");
    EXPECT_EQ(FormatXfFileNumber(-1.5e-7), "-1.50000000000000E-007");

    TXfParams loaded;
    TXfPairs loadedPairs;
    std::string message;
    ASSERT_TRUE(LoadTransformFile(file, loaded, loadedPairs, message)) << message;
    EXPECT_TRUE(loaded.Valid);
    EXPECT_EQ(loaded.Def.Method, xmPolynomial);
    EXPECT_EQ(loaded.Def.Degree, 2);
    ASSERT_EQ(loadedPairs.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(loadedPairs[i].On, pairs[i].On);
        EXPECT_EQ(loadedPairs[i].SrcNo, pairs[i].SrcNo);
        // The file keeps 15 significant digits, so values come back within a relative 1e-14 rather
        // than bit for bit.
        EXPECT_NEAR(loadedPairs[i].TgtX, pairs[i].TgtX, 1e-14 * std::fabs(pairs[i].TgtX));
    }
    // The tiny constant added below keeps the tolerance above zero for a coefficient that is
    // exactly 0.
    for (size_t k = 0; k < params.CoefY.size(); ++k)
        EXPECT_NEAR(loaded.CoefY[k], params.CoefY[k], 1e-14 * std::fabs(params.CoefY[k]) + 1e-300);

    // xmllint reads it as well-formed XML.
    if (!QStandardPaths::findExecutable("xmllint").isEmpty()) {
        QProcess lint;
        lint.start("xmllint", {"--noout", QString::fromStdString(file)});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }

    // The root element is left open on purpose: each case appends its own ending, and the "broken"
    // case uses the text as it is.
    const std::string helmert =
        R"(<VELMTransform version="1"><Method name="helmert" fixedScale="0" degree="2"/>)"
        R"(<Params srcY="1" srcX="2" tgtY="3" tgtX="4" scale="10" coefY="0 1 0" coefX="0 0 1"/>)";
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = helmert;
        // The searched text must occur in the sample, since replace throws when find returns npos.
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct TCase {
        const char* Name;
        std::string Text;
        bool Ok;
        size_t Pairs;
    };
    // A pair without the "on" attribute counts as enabled. Coefficients must match the number of
    // terms and be separated by exactly one space, and the root must be VELMTransform.
    const TCase cases[] = {
        {"no pairs", helmert + "</VELMTransform>", true, 0},
        {"pair without on", helmert + R"(<Pairs><Pair srcNo="1"/></Pairs></VELMTransform>)", true, 1},
        {"degree 1", replaced("degree=\"2\"", "degree=\"1\"") + "</VELMTransform>", false, 0},
        {"scale 0", replaced("scale=\"10\"", "scale=\"0\"") + "</VELMTransform>", false, 0},
        {"two coefficients", replaced("coefY=\"0 1 0\"", "coefY=\"0 1\"") + "</VELMTransform>", false, 0},
        {"two spaces", replaced("coefY=\"0 1 0\"", "coefY=\"0 1  0\"") + "</VELMTransform>", false, 0},
        {"map file root", R"(<VELM version="1"/>)", false, 0},
        {"broken", helmert, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteAll(file, c.Text);
        const bool ok = LoadTransformFile(file, loaded, loadedPairs, message);
        EXPECT_EQ(ok, c.Ok);
        if (ok) {
            // The lists are reused from the load of twelve pairs above, so the "no pairs" case
            // also shows that loading clears old pairs.
            ASSERT_EQ(loadedPairs.size(), c.Pairs);
            if (c.Pairs) {
                EXPECT_TRUE(loadedPairs[0].On);
            }
        } else {
            EXPECT_EQ(message, "A fájl nem VELM transzformációs paraméterfájl, vagy sérült.");
        }
    }
    // A file that does not exist gives false, just like a damaged one.
    EXPECT_FALSE(LoadTransformFile((dir.Path / "missing.velmt").string(), loaded, loadedPairs, message));
}

TEST(PlaneXformReport, AnglesAndLines) {
    EXPECT_EQ(FormatDms(12.5), "12° 30' 0.000\"");
    // The sign must survive although the degrees are 0; it is the minus sign U+2212, not a hyphen.
    EXPECT_EQ(FormatDms(-0.25), "\u22120° 15' 0.000\"");
    // 59.9996 seconds round to 60.000, which must carry on: here into the minutes and then the
    // degrees, in the next line into the minutes only.
    EXPECT_EQ(FormatDms(10 + 59.0 / 60 + 59.9996 / 3600), "11° 00' 0.000\"");
    EXPECT_EQ(FormatDms(1 + 5.0 / 60 + 59.9996 / 3600), "1° 06' 0.000\"");

    TXfLines lines;
    TXfParams invalid;
    TransformationReport(lines, invalid, {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Label, "Módszer");

    TXfPairs pairs = Similar({{0, 0}, {100, 0}}, 90, 1, 10, 20);
    TXfParams params;
    TXfStats stats;
    std::string message;
    ASSERT_TRUE(FitTransformation(pairs, Def(xmHelmert), params, stats, message));
    TransformationReport(lines, params, stats);
    // A missing label gives "-", so comparing with "-" below tests whether the line is in the
    // report at all.
    auto value = [&](const std::string& label) {
        for (const TXfLine& l : lines)
            if (l.Label == label) return l.Value;
        return std::string("-");
    };
    EXPECT_EQ(value("Elforgatás (az óramutatóval ellentétesen)"), "90° 00' 0.000\"  (90.000000°)");
    EXPECT_EQ(value("Lépték"), "1.000000000");
    // Two pairs leave a Helmert no redundancy, so the report says in words that there is no mean
    // error instead of printing 0.
    EXPECT_EQ(value("Középhiba"), "nincs (nincs fölös mérés)");
    EXPECT_NE(value("Legnagyobb maradék hiba (m)"), "-");
    EXPECT_EQ(value("Fölös mérések"), "0");

    TXfPairs poly;
    const TXfParams p2 = FittedDegree2(poly);
    // The helper keeps its statistics to itself, so they are computed again here for the report.
    ComputeXfResiduals(poly, p2, stats);
    TransformationReport(lines, p2, stats);
    EXPECT_NE(value("Együttható u^1 v^1 (Y; X)"), "-");
    // The exponent letter must stand ten places after the decimal point, which means nine decimals
    // in the coefficient.
    EXPECT_EQ(value("Együttható u^0 v^0 (Y; X)").find("E"),
              1u + value("Együttható u^0 v^0 (Y; X)").find('.') + 9);
}

// ---- outside peer: PROJ

std::string RunPeer(const QString& program, const QStringList& args, const std::string& input) {
    QProcess p;
    UseToolLocale(p);
    p.start(program, args);
    p.write(input.c_str());
    // Closing the input tells the program that no more data will come; without it the program
    // could wait for more until the timeout. A timeout gives an empty string, which the callers
    // catch by counting the points.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) return {};
    return p.readAllStandardOutput().toStdString();
}

std::vector<TPt> ReadPairsOut(const std::string& out) {
    std::vector<TPt> r;
    std::istringstream in(out);
    double a = 0, b = 0;
    std::string rest;
    // Takes the first two numbers of a line and drops the rest, such as the height and time
    // columns of cct. Reading stops at the first line that does not begin with numbers.
    while (in >> a >> b) {
        r.push_back({a, b});
        std::getline(in, rest);
    }
    return r;
}

std::vector<TPt> Grid(double y0, double x0, double step, int n) {
    std::vector<TPt> g;
    // Returns n · n points. The small offsets skew the grid, so its rows and columns are not
    // parallel to the axes.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) g.push_back({y0 + i * step + 0.37 * j, x0 + j * step - 0.21 * i});
    return g;
}

std::string Lines(const std::vector<TPt>& pts, bool fourColumns) {
    std::string s;
    for (TPt p : pts)
        s += FormatFixedInv(p.X, 6) + " " + FormatFixedInv(p.Y, 6) + (fourColumns ? " 0 0\n" : "\n");
    return s;
}

TEST(PlaneXformPeer, HelmertFromCct) {
    if (QStandardPaths::findExecutable("cct").isEmpty()) GTEST_SKIP() << "cct (proj-bin) is missing";
    const std::vector<TPt> src = Grid(648000, 228000, 700, 5);
    const std::vector<TPt> tgt = ReadPairsOut(
        RunPeer("cct", {"-d", "9", "+proj=helmert", "+x=123.456", "+y=-78.9", "+theta=45.5", "+s=1.0000153"},
                Lines(src, true)));
    ASSERT_EQ(tgt.size(), src.size());
    TXfPairs pairs;
    for (size_t i = 0; i < src.size(); ++i) pairs.push_back(Pair(src[i].X, src[i].Y, tgt[i].X, tgt[i].Y));
    TXfParams params;
    TXfStats stats;
    std::string message;
    ASSERT_TRUE(FitTransformation(pairs, Def(xmHelmert), params, stats, message));
    // The image of (0, 0) is the shift itself. It lies far outside the grid, so even a tiny error
    // in rotation or scale would show here.
    const TPt shift = XfTransformPoint(params, {0, 0});
    EXPECT_NEAR(shift.X, 123.456, 1e-6);
    EXPECT_NEAR(shift.Y, -78.9, 1e-6);
    // PROJ's 2-D angle turns clockwise.
    EXPECT_NEAR(XfRotationDeg(params), -45.5 / 3600, 1e-9);
    EXPECT_NEAR(XfScaleAtOrigin(params), 1.0000153, 1e-9);
}

TEST(PlaneXformPeer, KnownPolynomialAndCurvedGrid) {
    // A degree-2 polynomial in plain coordinates is recovered exactly.
    TXfPairs pairs;
    for (TPt p : Grid(0, 0, 100, 4)) {
        const double y = 5 + 1.01 * p.X - 0.02 * p.Y + 3e-5 * p.X * p.X - 1e-5 * p.X * p.Y;
        const double x = -7 + 0.03 * p.X + 0.99 * p.Y + 2e-5 * p.Y * p.Y;
        pairs.push_back(Pair(p.X, p.Y, y, x));
    }
    TXfParams params;
    TXfStats stats;
    std::string message;
    ASSERT_TRUE(FitTransformation(pairs, Def(xmPolynomial, false, 2), params, stats, message));
    EXPECT_LT(stats.MaxError, 1e-9);
    // This point lies well outside the fitted grid of 0 to about 300. Its second coordinate is
    // negative, which turns the signs of the two terms that contain it in the expected value.
    const TPt t = XfTransformPoint(params, {1234, -567});
    EXPECT_NEAR(t.X, 5 + 1.01 * 1234 + 0.02 * 567 + 3e-5 * 1234 * 1234 + 1e-5 * 1234 * 567, 1e-6);

    // The skip comes after the checks above, so the known polynomial is tested even where PROJ is
    // not installed.
    if (QStandardPaths::findExecutable("cs2cs").isEmpty()) GTEST_SKIP() << "cs2cs (proj-bin) is missing";
    // The two reference systems use different map projections, so no plane polynomial joins them
    // exactly and a higher degree still has something to gain.
    const std::vector<TPt> src = Grid(640000, 220000, 2500, 8);
    const std::vector<TPt> tgt =
        ReadPairsOut(RunPeer("cs2cs", {"-f", "%.6f", "EPSG:23700", "EPSG:32634"}, Lines(src, false)));
    ASSERT_EQ(tgt.size(), src.size());
    TXfPairs curved;
    for (size_t i = 0; i < src.size(); ++i) curved.push_back(Pair(src[i].X, src[i].Y, tgt[i].X, tgt[i].Y));
    // Starts huge so that the first degree passes; from then on each degree must have a smaller
    // mean error than the one before.
    double last = 1e300;
    for (int degree = 1; degree <= 5; ++degree) {
        SCOPED_TRACE(degree);
        TXfParams p;
        // Degree 1 is run as an affine, which has the same terms 1, u and v.
        ASSERT_TRUE(FitTransformation(curved, degree == 1 ? Def(xmAffine) : Def(xmPolynomial, false, degree),
                                      p, stats, message))
            << message;
        EXPECT_LT(stats.MeanError, last);
        last = stats.MeanError;
    }
}

} // namespace
