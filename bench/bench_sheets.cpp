// Printed forms and drawing sheets: listing 50 templates twice (the second listing is answered by
// the scan cache and should read no file) and making 20 printed forms in a row from one map.
#include "bench/BenchTiming.h"
#include "model/uAppPaths.h"
#include "model/uMapDoc.h"
#include "reports/office/uOdtPackage.h"
#include "reports/office/uSheetPlaceholders.h"
#include "reports/office/uSheetTemplates.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// Declares the prefixes office, text and dc for both XML parts; an XML reader that checks
// namespaces rejects a prefix without a declaration.
const char* const Root = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";

// Builds a small text document of 40 placeholder paragraphs, in which {sajat0} to {sajat4} each
// appear eight times. The title goes into meta.xml, and only a sheet gets the {terkep} paragraph.
void WriteTemplate(const std::string& path, const std::string& title, bool sheet) {
    std::string body;
    for (int i = 0; i < 40; ++i)
        body += "<text:p>Munkaszám: {munkaszam}, {telepules} {hrsz}; {keszito_nev} {ha_mintan}{mintan_nev}{/ha_mintan}"
                " {sajat" + std::to_string(i % 5) + "}</text:p>";
    if (sheet) body += "<text:p>{terkep}</text:p>";
    TOdtPackage pkg;
    // Added first because the OpenDocument format wants the mimetype entry at the start of the
    // package.
    pkg.AddPart("mimetype").Data = "application/vnd.oasis.opendocument.text";
    pkg.AddPart("content.xml").Data = std::string("<office:document-content ") + Root +
                                      "><office:body><office:text>" + body +
                                      "</office:text></office:body></office:document-content>";
    pkg.AddPart("meta.xml").Data = std::string("<office:document-meta ") + Root + "><office:meta><dc:title>" + title +
                                   "</dc:title></office:meta></office:document-meta>";
    pkg.Save(path);
}

double Seconds(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
} // namespace

int main() {
    const std::filesystem::path prog = BenchFolder() / "prog", own = BenchFolder() / "appdata" / "VELM" / "sablonok";
    std::filesystem::create_directories(prog / "sablonok");
    std::filesystem::create_directories(own);
    // Both this and SetProgramFolder come before the first listing, so that it looks in the
    // benchmark's own folders.
    setenv("APPDATA", (BenchFolder() / "appdata").c_str(), 1);
    SetProgramFolder(prog.string());
    // Odd numbers go to the user's folder and even ones to the program's, 25 each. Titles run
    // against the file numbers, from Sablon 50 for file 0 down to Sablon 1 for file 49.
    for (int i = 0; i < 50; ++i)
        WriteTemplate(((i % 2 ? own : prog / "sablonok") / ("sablon_" + std::to_string(i) + ".odt")).string(),
                      "Sablon " + std::to_string(50 - i), i % 3 == 0);

    size_t listed = 0;
    // The counter is read around each listing, so the differences give the files read by that
    // listing alone.
    const int64_t reads0 = SheetScanReads();
    const double first = Seconds([&] { listed = ListSheetTemplates(false).size(); });
    const int64_t reads1 = SheetScanReads();
    const double second = Seconds([&] { listed = ListSheetTemplates(false).size(); });
    const int64_t reads2 = SheetScanReads();
    std::printf("Listing %zu templates: first %.4f s (%lld files read), second %.4f s (%lld read); ratio %.1f\n",
                listed, first, static_cast<long long>(reads1 - reads0), second,
                static_cast<long long>(reads2 - reads1), second > 0 ? first / second : 0.0);

    TMapDoc doc;
    doc.Name = "Minta";
    // The keys supply values for the five {sajat} placeholders that WriteTemplate spreads over the
    // paragraphs.
    for (int i = 0; i < 5; ++i) doc.Meta.AddPair("rajzlap.sajat" + std::to_string(i), "érték " + std::to_string(i));
    doc.Meta.AddPair("rajzlap.munkaszam", "M-1");
    // File 2 is even, so it lies in the program's folder, and 2 % 3 is not 0, so it has no
    // {terkep} paragraph.
    const std::string tpl = (prog / "sablonok" / "sablon_2.odt").string();
    int failed = 0;
    const double forms = Seconds([&] {
        for (int i = 0; i < 20; ++i) {
            std::string error;
            TSheetFillResult result;
            MakeSheetDocument(error, &doc, tpl, (BenchFolder() / ("kesz_" + std::to_string(i) + ".odt")).string(),
                              result, 0);
            if (!error.empty()) ++failed;
        }
    });
    std::printf("20 printed forms in a row: %.3f s (%.1f ms each), %d failed\n", forms, forms * 1000 / 20, failed);
    // Success depends on the forms and on the second listing having read no file, not on the
    // measured times.
    return failed == 0 && reads2 == reads1 ? 0 : 1;
}
