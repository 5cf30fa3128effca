/*
 * Checks that a report table looks and reads the same in each form it can leave the program: RTF,
 * SVG, EMF, HTML, CSV and plain text. MeasureReport turns a table into column and row edges in
 * hundredths of a millimetre, and the pictures and RTF widths are compared with those edges. The
 * file tests compare saved bytes with the in-memory converters and watch what happens to an
 * existing file on failure and during the save. The clipboard tests do the same for copies,
 * including refused ones.
 */
#include "reports/uReportPaint.h"

#include "model/uErrors.h"
#include "platform/uClipboard.h"
#include "platform/uClipboardEntry.h"
#include "render/uEmfReader.h"
#include "render/uPrintOut.h"
#include "render/uSvgCanvas.h"
#include "support/FailingSaves.h"
#include "support/RenderTestUtil.h"
#include "support/TestTempDir.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class ReportPaintTest : public RenderTest {
protected:
    // A title across three columns, a heading row and two data rows, a spacer between.
    static TReportTable Sample() {
        // The rows come out as 0 title, 1 heading, 2 data, 3 spacer and 4 data; tests below rely
        // on the heading being row 1.
        TReportTable t(3, 1);
        t.Title = "Minta";
        SetReportCell(t, AddReportRow(t, rkData), 0, "Összesítés", caLeft, true, "", 3);
        const int32_t h = AddReportRow(t, rkHeading);
        SetReportCell(t, h, 0, "Hrsz", caCenter, true);
        SetReportCell(t, h, 1, "Terület (m²)", caCenter, true);
        SetReportCell(t, h, 2, "Kerület (m)", caCenter, true);
        const int32_t d = AddReportRow(t, rkData);
        SetReportCell(t, d, 0, "123/4", caCenter, false);
        // The last argument is the value for machines, written to CSV in place of the displayed "1
        // 234,56".
        SetReportCell(t, d, 1, "1 234,56", caRight, false, "1234.56");
        SetReportCell(t, d, 2, "150,00", caRight, false);
        AddReportRow(t, rkSpacer);
        // The semicolon, the quotes and the accented letter exercise the escaping in the different
        // formats.
        SetReportCell(t, AddReportRow(t, rkData), 0, "ő; \"idézet\"", caLeft, false);
        return t;
    }

    // Rounded to whole layout units and without the cell padding, which the tests add as 160.
    static int32_t Width(const std::string& text, bool bold) {
        return int32_t(
            std::lround(QFontMetricsF(ReportFont(bold)).horizontalAdvance(QString::fromStdString(text))));
    }
};

} // namespace

TEST_F(ReportPaintTest, LayoutMeasuresSingleCellsBeforeSpanningOnes) {
    TReportTable t(3, 0);
    const int32_t title = AddReportRow(t, rkData);
    // Wider than the three columns need for themselves, so the layout has to make room for it.
    SetReportCell(t, title, 0, "Egy nagyon hosszú cím, amely három oszlopon fut át", caLeft, true, "", 3);
    const int32_t d = AddReportRow(t, rkData);
    SetReportCell(t, d, 0, "a", caLeft, false);
    SetReportCell(t, d, 1, "bb", caLeft, false);
    TReportLayout l;
    MeasureReport(l, t);
    ASSERT_EQ(l.ColX.size(), 4u);
    EXPECT_EQ(l.ColX[0], 50);
    // Character by character as drawn, without kerning: within a unit of the string's advance.
    EXPECT_NEAR(l.ColX[1] - l.ColX[0], Width("a", false) + 160, 1);
    EXPECT_NEAR(l.ColX[2] - l.ColX[1], Width("bb", false) + 160, 1);
    // The first two columns keep the widths of their own cells, so all the extra width the title
    // needs lands in the third.
    EXPECT_NEAR(l.ColX[3] - l.ColX[0],
                Width("Egy nagyon hosszú cím, amely három oszlopon fut át", true) + 160, 2);
    EXPECT_EQ(l.Width, l.ColX[3] + 50);
    EXPECT_GT(l.TextHeight, 353);
    EXPECT_LT(l.TextHeight, 500);
    const int32_t rowHeight = int32_t(std::lround(l.TextHeight * 1.35));
    // There is one edge more than there are rows, so the last one is the bottom of the table.
    EXPECT_EQ(l.RowY, (std::vector<int32_t>{50, 50 + rowHeight, 50 + 2 * rowHeight}));

    TReportTable spacers(2, 0);
    AddReportRow(spacers, rkSpacer);
    AddReportRow(spacers, rkSpacer);
    // The layout object is reused on purpose: the four column edges and the row edges of the
    // earlier table must be replaced, not extended.
    MeasureReport(l, spacers);
    // Columns without text are as wide as the padding alone: 50, 50 + 160, 50 + 320.
    EXPECT_EQ(l.ColX, (std::vector<int32_t>{50, 210, 370}));
    // A spacer is half a row, rounded down for each row separately. With a row height of 601 two
    // spacers take 2 * 300 = 600, not 601.
    EXPECT_EQ(l.RowY, (std::vector<int32_t>{50, 50 + rowHeight / 2, 50 + 2 * (rowHeight / 2)}));
    EXPECT_EQ(l.Height, l.RowY.back() + 50);
}

TEST_F(ReportPaintTest, SvgEmfAndRtfShareTheColumnProportions) {
    const TReportTable t = Sample();
    TReportLayout l;
    MeasureReport(l, t);

    const std::string rtf = ReportToRtf(t, false);
    std::vector<int32_t> edges;
    // Collects the right edge of each cell in file order: six characters of "\cellx" are skipped,
    // and stoi stops at the first character after the number. The title's three columns are one
    // cell, so it supplies edge 0 and the heading edges 1 to 3.
    for (size_t p = rtf.find("\\cellx"); p != std::string::npos; p = rtf.find("\\cellx", p + 1))
        edges.push_back(std::stoi(rtf.substr(p + 6)));
    ASSERT_GE(edges.size(), 4u);
    // Row 1 (the heading) has the three column edges.
    for (int32_t i = 0; i < 3; ++i) {
        // RTF counts in twips, 1440 to the inch, against 2540 layout units, and its columns are 5
        // % wider. An edge 2540 units from the left is expected at 1440 * 1.05 = 1512.
        const double want = (l.ColX[size_t(i) + 1] - l.ColX[0]) * 1440.0 / 2540.0 * 1.05;
        EXPECT_NEAR(edges[size_t(i) + 1], want, 2.0) << i;
    }

    TempDir dir;
    const std::string svgFile = (dir.Path / "tabla.svg").string();
    SaveReportFile(t, svgFile);
    const std::string svg = ReadAll(svgFile);
    EXPECT_EQ(svg, ReportToSvgText(t));
    EXPECT_NE(
        svg.find("width=\"" + SvgNum(l.Width / 100.0) + "mm\" height=\"" + SvgNum(l.Height / 100.0) + "mm\""),
        std::string::npos)
        << svg.substr(0, 400);
    // The heading's frames run from column edge to column edge.
    for (size_t i = 0; i + 1 < l.ColX.size(); ++i) {
        // Both ends of the line share this height. For columns at 50 and 210 and a heading at 110
        // the path must contain "M50 110L210 110".
        const std::string y = " " + std::to_string(l.RowY[1]);
        EXPECT_NE(svg.find("M" + std::to_string(l.ColX[i]) + y + "L" + std::to_string(l.ColX[i + 1]) + y),
                  std::string::npos)
            << i;
    }
    EXPECT_NE(svg.find("Terület (m²)"), std::string::npos);
    EXPECT_NE(svg.find("ő; &quot;idézet&quot;"), std::string::npos);
    // The outside converters are optional: a machine without them skips these checks and still
    // passes.
    if (HaveTool("xmllint")) {
        EXPECT_TRUE(RunTool({"xmllint", "--noout", svgFile}));
    }
    if (HaveTool("rsvg-convert")) {
        const std::string png = (dir.Path / "tabla.png").string();
        ASSERT_TRUE(RunTool({"rsvg-convert", "-o", png, svgFile}));
        EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
    }

    const std::string emf = RenderReportToEmf(t);
    TEmfHeaderInfo header;
    ASSERT_TRUE(ReadEmfHeader(emf, header));
    EXPECT_EQ(header.Frame.Left, 0);
    // The EMF frame includes its last unit, so it ends one below the width and the height.
    EXPECT_EQ(header.Frame.Right, l.Width - 1);
    EXPECT_EQ(header.Frame.Bottom, l.Height - 1);
    if (HaveTool("emf2svg-conv")) {
        const std::string emfFile = (dir.Path / "tabla.emf").string();
        WriteAll(emfFile, emf);
        const std::string out = (dir.Path / "emf.svg").string();
        EXPECT_TRUE(RunTool({"emf2svg-conv", "-i", emfFile, "-o", out}));
        EXPECT_NE(ReadAll(out).find("<svg"), std::string::npos);
    }
}

TEST_F(ReportPaintTest, FileFormatFollowsTheExtensionInAnyLetterCase) {
    const TReportTable t = Sample();
    TempDir dir;
    struct {
        const char* Name;
        std::string Content;
    } cases[] = {{"a.CSV", "\xEF\xBB\xBF" + ReportTableToCsv(t)},
                 {"b.csv", "\xEF\xBB\xBF" + ReportTableToCsv(t)},
                 {"c.Rtf", ReportToRtf(t, false)},
                 {"d.txt", ReportTableToHtmlDocument(t)},
                 {"e.html", ReportTableToHtmlDocument(t)},
                 {"f", ReportTableToHtmlDocument(t)},
                 {"g.SVG", ReportToSvgText(t)}};
    for (const auto& c : cases) {
        SaveReportFile(t, (dir.Path / c.Name).string());
        EXPECT_EQ(ReadAll(dir.Path / c.Name), c.Content) << c.Name;
    }
    EXPECT_NE(ReadAll(dir.Path / "a.CSV").find("1234.56"), std::string::npos);
    // With false the RTF carries no such empty paragraph.
    EXPECT_EQ(ReadAll(dir.Path / "c.Rtf").find("\\pard\\plain\\f0\\fs20\\par\r\n"), std::string::npos);
}

TEST_F(ReportPaintTest, AFailedSaveRaisesAndKeepsTheOldFile) {
    const TReportTable t = Sample();
    TempDir dir;
    for (const char* name : {"regi.rtf", "regi.csv", "regi.svg", "regi.html"}) {
        WriteAll(dir.Path / name, "régi");
        {
            // The failure lasts as long as this object, so the inner braces end it before the old
            // file is read back.
            const TempCreationFails fails;
            EXPECT_THROW(SaveReportFile(t, (dir.Path / name).string()), EVelmError) << name;
        }
        EXPECT_EQ(ReadAll(dir.Path / name), "régi");
    }
    EXPECT_THROW(SaveReportFile(t, (dir.Path / "nincs" / "a.rtf").string()), EVelmError);
    // A failed save must not leave a half-made file behind either.
    for (const auto& e : fs::directory_iterator(dir.Path))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(ReportPaintTest, EveryFileIsWrittenAsItIsMade) {
    // Enough rows that every format fills several of the blocks a save holds in memory.
    TReportTable t(3, 0);
    t.Title = "Nagy";
    SetReportCell(t, AddReportRow(t, rkHeading), 0, "Helyrajzi szám, terület és művelési ág", caLeft, true,
                  "", 3);
    // Every 50th row is a spacer, and the texts vary in length, accents, quotes and separators, so
    // that block boundaries fall on different content.
    for (int32_t i = 0; i < 60000; ++i) {
        const int32_t r = AddReportRow(t, i % 50 == 49 ? rkSpacer : rkData);
        SetReportCell(t, r, 0, std::to_string(1000 + i) + "/" + std::to_string(i % 7 + 1), caLeft, false);
        SetReportCell(t, r, 1, "1 " + std::to_string(100 + i % 900) + ",25 m²", caRight, false,
                      "1" + std::to_string(100 + i % 900) + ".25");
        SetReportCell(t, r, 2, i % 3 ? "szántó, kert és udvar; \"kivett\"" : "rét", caLeft, i % 5 == 0);
    }
    TempDir dir;
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {{"lista.rtf", ReportToRtf(t, false)},
                 {"lista.html", ReportTableToHtmlDocument(t)},
                 {"lista.csv", "\xEF\xBB\xBF" + ReportTableToCsv(t)},
                 {"lista.svg", ReportToSvgText(t)}};
    for (const auto& c : cases) {
        // Without more than two blocks of output the whole text could still be in memory at the
        // halfway point, and the checks there would prove nothing.
        ASSERT_GT(c.Bytes.size(), 2 * TTextSink::BlockBytes) << c.Name;
        // Each format gets a folder to itself, so that any second file in it must be the new
        // version in progress.
        const fs::path folder = dir.Path / c.Name;
        fs::create_directory(folder);
        const fs::path target = folder / c.Name;
        WriteAll(target, "régi");
        // Halfway through the old file stands, and its new version grows beside it.
        std::string targetHalfway;
        uintmax_t madeHalfway = 0;
        int32_t last = -1, calls = 0;
        // Progress has to rise strictly and end at 1000. Starting from -1 allows a first report of
        // 0, which makes 1001 calls the most there can be.
        SaveReportFile(t, target.string(), [&](int32_t permille) {
            EXPECT_GT(permille, last);
            last = permille;
            ++calls;
            // The snapshot is taken once, at the first report of 500 or more; after that the text
            // read from the old file is no longer empty and blocks further ones.
            if (permille < 500 || !targetHalfway.empty()) return;
            targetHalfway = ReadAll(target);
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path() != target) madeHalfway = e.file_size();
        });
        EXPECT_EQ(ReadAll(target), c.Bytes) << c.Name;
        EXPECT_EQ(targetHalfway, "régi") << c.Name;
        EXPECT_GT(madeHalfway, 0u) << c.Name;
        // Something has reached the disk, but not yet everything, so the output is written while
        // it is being made.
        EXPECT_LT(madeHalfway, c.Bytes.size()) << c.Name;
        EXPECT_EQ(last, 1000) << c.Name;
        EXPECT_LE(calls, 1001) << c.Name;
        // The file in progress has taken the target's place, and nothing else remains in the
        // folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << c.Name;
    }
}

// Each format of a copy stands once in memory, as the clipboard hands it on: the RTF under both its
// names is one block, and the Windows HTML envelope is made only when a program asks for it.
TEST_F(ReportPaintTest, ACopyHoldsEachFormatOnce) {
    const TReportTable t = Sample();
    CopyReportToClipboard(t);
    const auto* entry = dynamic_cast<const TClipboardEntry*>(QGuiApplication::clipboard()->mimeData());
    ASSERT_NE(entry, nullptr);
    const std::string rtf = ReportToRtf(t, true), html = ReportTableToHtml(t), text = ReportTableToText(t);
    EXPECT_EQ(entry->formats(),
              QStringList({ClipFormatRtf, "text/rtf", "text/html", ClipFormatHtml, "text/plain"}));
    // This has to come before the envelope is requested, since that request adds to the bytes
    // held. The RTF counts once although two names lead to it.
    EXPECT_EQ(size_t(entry->HeldBytes()), rtf.size() + html.size() + text.size());
    // Equal addresses, not just equal content, show that both names share one block.
    EXPECT_EQ(entry->data(ClipFormatRtf).constData(), entry->data("text/rtf").constData());
    const QByteArray envelope = entry->data(ClipFormatHtml);
    EXPECT_EQ(envelope.toStdString(), ReportHtmlClipboard(html));
    // The second request returns the buffer made by the first instead of building another.
    EXPECT_EQ(entry->data(ClipFormatHtml).constData(), envelope.constData());
    EXPECT_EQ(size_t(entry->HeldBytes()), rtf.size() + html.size() + text.size() + size_t(envelope.size()));

    // A picture of more rows than any page takes is refused before anything is made.
    TReportTable tall(1, 0);
    // The loop runs one past the limit, to ReportPictureMaxRows + 1 rows, the smallest table that
    // is refused.
    for (int32_t i = 0; i <= ReportPictureMaxRows; ++i)
        SetReportCell(tall, AddReportRow(tall, rkData), 0, "x", caLeft, false);
    try {
        CopyReportPicture(tall);
        ADD_FAILURE() << "no error";
    } catch (const EVelmError& e) {
        EXPECT_EQ(e.what(), ReportPictureTooLargeText(ReportPictureMaxRows + 1));
    }
    // The refused picture must leave the earlier copy on the clipboard, the very same object.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData(), entry);
}

TEST_F(ReportPaintTest, ClipboardGetsTextFormatsOrThePictureOrTheBusyMessage) {
    const TReportTable t = Sample();
    CopyReportToClipboard(t);
    const std::string html = ReportTableToHtml(t);
    EXPECT_EQ(ReadClipboardFormatBytes(ClipFormatHtml), ReportHtmlClipboard(html));
    EXPECT_EQ(ReadClipboardFormatBytes("text/html"), html);
    EXPECT_EQ(ReadClipboardFormatBytes(ClipFormatRtf), ReportToRtf(t, true));
    EXPECT_EQ(ReadClipboardFormatBytes("text/rtf"), ReportToRtf(t, true));
    EXPECT_EQ(ReadClipboardFormatBytes("text/plain"), ReportTableToText(t));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), ReportTableToText(t));

    CopyReportPicture(t);
    EXPECT_EQ(ReadClipboardFormatBytes(ClipFormatSvg), ReportToSvgText(t));
    TEmfRect frame;
    int32_t records = 0;
    ASSERT_TRUE(ReadClipboardEmfFrame(frame, records));
    EXPECT_GT(records, 10);
    EXPECT_EQ(ReadClipboardFormatBytes("text/plain"), ""); // one entry replaces the other

    ClipboardBlocked = true;
    // Both functions have the same signature, so one loop checks that a busy clipboard gives the
    // same message for each.
    for (auto copy : {&CopyReportToClipboard, &CopyReportPicture}) {
        try {
            copy(t);
            ADD_FAILURE() << "no error";
        } catch (const EVelmError& e) {
            EXPECT_STREQ(e.what(), "A vágólap foglalt (egy másik program használja). Próbálja újra.");
        }
    }
    // The flag outlasts the loop, so it must be cleared before the clipboard is used again; the
    // picture copied earlier is then still there.
    ClipboardBlocked = false;
    EXPECT_EQ(ReadClipboardFormatBytes(ClipFormatSvg), ReportToSvgText(t));
}
