// Filling office templates: a text template with many placeholders, conditional blocks and a
// large report table, and a spreadsheet with many blocks. Each is run at size n and 2n: the
// ratio shows that the block pass and the segment rebuilds grow linearly (a ratio near 2), not
// quadratically (near 4).
#include "bench/BenchTiming.h"
#include "reports/office/uOdsFill.h"
#include "reports/office/uOdtFill.h"
#include "reports/office/uOdtPackage.h"
#include "reports/uReportTable.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {
// Both templates splice these declarations into their root element; without them the office:,
// text: and table: prefixes in the content would be unbound.
const char* const Root = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"";

// The mimetype part is added before the content because an OpenDocument package is expected to
// start with it.
void WritePackage(const std::string& path, const char* mime, const std::string& content) {
    TOdtPackage pkg;
    pkg.AddPart("mimetype").Data = mime;
    pkg.AddPart("content.xml").Data = content;
    pkg.Save(path);
}

// Wall time of a single call, with no warm-up and no repeats; the steady clock keeps system clock
// changes out of the figure.
double Seconds(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Template, values and table are built before the clock starts, so only the fill is timed,
// including its file access, as it works from paths. Scale multiplies paragraphs, blocks and table
// rows together, while the value list stays at 501 entries.
double FillOdt(int scale) {
    const int placeholders = 2000 * scale, blocks = 200 * scale, rows = 5000 * scale;
    std::string body;
    TSheetValues values;
    for (int i = 0; i < placeholders; ++i) {
        // Three placeholders per paragraph, the first inside a span of its own so that the text is
        // split into runs. The keys cycle: at scale 1 each of v0 to v499 fills four spans. No
        // value is listed for az.
        body +=
            "<text:p>Érték <text:span>{v" + std::to_string(i % 500) + "}</text:span> és {az} {v1}</text:p>";
    }
    for (int i = 0; i < 500; ++i) values.push_back("v" + std::to_string(i) + "=" + std::to_string(i * 7));
    // Each block opens in one paragraph and closes two paragraphs later. The conditions alternate
    // between f0, which has no entry in the values, and f1, which is set below, so both cases
    // occur equally often.
    for (int i = 0; i < blocks; ++i) {
        body += "<text:p>{ha_f" + std::to_string(i % 2) +
                "}eleje</text:p><text:p>közép</text:p><text:p>vége{/ha_f" + std::to_string(i % 2) +
                "}</text:p>";
    }
    values.push_back("f1=igen");
    body += "<text:p>{teruletkimutatas}</text:p>";
    const std::string tpl = (BenchFolder() / "t.odt").string();
    WritePackage(tpl, "application/vnd.oasis.opendocument.text",
                 std::string("<office:document-content ") + Root + "><office:body><office:text>" + body +
                     "</office:text></office:body></office:document-content>");
    auto table = std::make_shared<TReportTable>(4, 1);
    for (int r = 0; r < rows; ++r) {
        // The first row is the heading. Cell texts are all different: row 2, column 1 gets "9/1".
        const int32_t row = AddReportRow(*table, r == 0 ? rkHeading : rkData);
        for (int c = 0; c < 4; ++c)
            SetReportCell(*table, row, c, std::to_string(r * 4 + c) + "/1", caLeft, false);
    }
    TSheetFillResult result;
    return Seconds([&] {
        FillOdtTemplate(result, tpl, (BenchFolder() / "o.odt").string(), values, {}, {},
                        {{"teruletkimutatas", table}});
    });
}

// Here the template keeps its two rows at every scale; only the blocks handed to the fill grow,
// from 1,000 to 2,000.
double FillOds(int scale) {
    const int blocks = 1000 * scale;
    const std::string cell = "<table:table-cell><text:p>{hrsz}</text:p></table:table-cell>"
                             "<table:table-cell><text:p>{terulet}</text:p></table:table-cell>";
    const std::string tpl = (BenchFolder() / "t.ods").string();
    WritePackage(tpl, "application/vnd.oasis.opendocument.spreadsheet",
                 std::string("<office:document-content ") + Root +
                     "><office:body><office:spreadsheet><table:table table:name=\"Lap1\"><table:table-row>" +
                     cell +
                     "</table:table-row><table:table-row><table:table-cell><text:p>{ossz_terulet}</text:p>"
                     "</table:table-cell></table:table-row></table:table></office:spreadsheet></office:body>"
                     "</office:document-content>");
    // The sheet bears the name of the template's table, and its keys are the placeholders of the
    // first row.
    TOdsSheet sheet("Lap1");
    sheet.BlockKeys = {"hrsz"};
    sheet.RecordKeys = {"terulet"};
    for (int b = 0; b < blocks; ++b) {
        TOdsBlock& block = sheet.AddBlock();
        block.Values["hrsz"] = OdsString(std::to_string(b) + "/2");
        block.Values["terulet"] = OdsNumber(b, 0);
        // The key terulet is set on the block and on its records: block 2 holds 2, its records 6,
        // 7 and 8.
        for (int r = 0; r < 3; ++r) block.AddRecord()["terulet"] = OdsNumber(b * 3 + r, 0);
    }
    return Seconds([&] { FillOdsTemplate(tpl, (BenchFolder() / "o.ods").string(), {}, {&sheet}, nullptr); });
}
} // namespace

int main() {
    // The initialisers run left to right, so the second fill can reuse the first one's file names.
    // Times of 0.2 s and 0.4 s would give a ratio of 2.00.
    const double odt1 = FillOdt(1), odt2 = FillOdt(2);
    std::printf("ODT: 2000 placeholders, 200 blocks, 5000-row table: %.3f s; doubled: %.3f s; ratio %.2f\n",
                odt1, odt2, odt2 / odt1);
    const double ods1 = FillOds(1), ods2 = FillOds(2);
    std::printf("ODS: 1000 blocks of 3 records: %.3f s; doubled: %.3f s; ratio %.2f\n", ods1, ods2,
                ods2 / ods1);
    return 0;
}
