// The area computation report's outputs pinned byte for byte: on the bundled sample maps and on a
// generated map of 20,000 objects, both modes, every output a user gets (HTML, CSV, tab text, RTF
// and the picture). The digests were taken from the outputs as the program wrote them, so a change
// of how the report table is held or shown cannot alter a saved or copied report unnoticed.
#include "model/uMapDoc.h"
#include "reports/uAreaCalc.h"
#include "reports/uReportPaint.h"
#include "support/CadastreMap.h"
#include "support/TestQtApp.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string Root = std::string(VELM_TEST_FIXTURES_DIR) + "/../../";

std::string Sha256(const std::string& bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr);
    std::string hex;
    char b[3];
    for (unsigned int i = 0; i < len; ++i) {
        std::snprintf(b, sizeof b, "%02x", md[i]);
        hex += b;
    }
    return hex.substr(0, 16);
}

// The digests of one report: rows, then HTML document, CSV, tab text, RTF with fixed widths, RTF
// with measured widths, SVG picture.
std::string Digests(const TReportTable& t) {
    return std::to_string(ReportRowCount(t)) + " " + Sha256(ReportTableToHtmlDocument(t)) + " " +
           Sha256(ReportTableToCsv(t)) + " " + Sha256(ReportTableToText(t)) + " " +
           Sha256(ReportTableToRtf(t, {900, 1800, 1800, 700}, true)) + " " + Sha256(ReportToRtf(t, false)) +
           " " + Sha256(ReportToSvgText(t));
}

// Both modes: the change area, then every polygon selected.
std::vector<std::string> BothModes(TMapDoc& doc) {
    std::vector<std::string> r;
    TAreaCalc calc;
    calc.Mode = 0;
    calc.Compute(doc);
    r.push_back(Digests(*AreaCalcReport(calc)));
    for (const auto& o : doc.Objects) o->Selected = true;
    calc.Mode = 1;
    calc.Compute(doc);
    r.push_back(Digests(*AreaCalcReport(calc)));
    return r;
}

// About 20,000 objects near the middle of the EOV grid: parcels with two subparcels each, quality
// classes in some subparcels and some parcels, holes, heights and point codes on some corners,
// parcel numbers out of order, outskirts parcels, an inscription with a line break, a parcel
// number with a slash and a quote, and a change area of every seventh parcel plus a missing one.
void BuildLargeMap(TMapDoc& doc) {
    TCadastreMap m(doc);
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    std::string change;
    int32_t objects = 0;
    for (int32_t i = 0; objects < 20000; ++i) {
        const double x = 650000 + (i % 40) * 30.0 + (next() % 100) / 1000.0;
        const double y = 230000 + (i / 40) * 50.0 + (next() % 100) / 1000.0;
        const std::string hrsz = i % 11 == 5 ? std::to_string(i) + "/" + std::to_string(i % 4 + 1)
                                             : std::to_string((i * 7919) % 5003);
        const std::string id = "G" + std::to_string(100000 + i);
        TPolyEnt* p = i % 5 == 2 ? m.Parcel(hrsz, id, {x, y, 24.5, 40.25}, {{x + 2, y + 2, 3.5, 4}},
                                            i % 3 == 0 ? "3720" : "3719")
                                 : m.Parcel(hrsz, id, {x, y, 24.5, 40.25}, {}, i % 3 == 0 ? "3720" : "3719");
        p->SetAttrValue("MUVEL_AG", i % 2 ? "4561" : "4557");
        if (i % 13 == 0) p->SetAttrValue("FELIRAT", "első sor\nmásodik \"sor\"; vége");
        if (i % 7 == 0) change += id + (i % 2 ? "," : " ");
        m.Subparcel(i % 4 ? "a" : "c", "4561", {x, y, 12, 40.25})->SetAttrValue("GEOBJ_ID", id + "a");
        m.Subparcel("b", "4560", {x + 12, y, 12.5, 40.25});
        if (i % 3 == 1) m.Quality(i % 2 ? "Q3" : "Q5", "4561", {x + 1, y + 1, 5, 6});
        if (i % 4 == 1) m.Quality("Q4", "4561", {x + 13, y + 1, 5.25, 6});
        objects = static_cast<int32_t>(doc.Objects.size());
    }
    int32_t n = 0;
    for (const auto& o : doc.Objects)
        if (auto* pt = dynamic_cast<TMapPoint*>(o.get()); pt && ++n % 3 == 0) {
            pt->Z = 100 + (n % 1000) / 7.0;
            pt->HasZ = true;
            if (n % 2) pt->Code = std::to_string(n % 30);
        }
    m.ChangeArea(change + " G9999999");
}

} // namespace

TEST(AreaCalcOutput, SampleMapsReportAsBefore) {
    EnsureTestApplication();
    // An empty report, as a map without a change area gives.
    const std::string none = "2 a374e7e67576b4b3 70d924fc689f2dba dea98222013d0897 73350c509921392b "
                             "5c57b09e88c0abb7 e1318cddc06caa6c";
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"examples/eing_minta.velm",
         {none, "239 a7a8ca8fb0ac0422 2224b8b8f3b66fd3 2f26fa45535a8289 72f5ebcbd4ca683b 15d5e06cd4e35bfc "
                "f0ac9e617c7af49c"}},
        {"examples/minta.velm",
         {none, "103 022fe43838d1cd42 aefffd8452428d9a 8877c606f1b2930b 5321ac6a76442f48 c003389edf761d34 "
                "995592f07dfcc1cd"}},
        {"resources/tests/adatok/terkepi_kivagat_Tatabanya_bt_3100.velm",
         {"17 f5bd99605d4b9419 f874e2caee9094e4 90b6a197bfb8ab60 fd741b29b2c7e4a0 69296ce7a5c01c48 "
          "7c2c8e6ba3737926",
          "983 5f0f7f43598d0964 d73b80d62bf2423f 76ac74700f6e1e10 e3e5cb1ee3d99ab2 10300231942c0300 "
          "5c561904d0474c09"}},
        {"resources/tests/adatok/vezjog_kimutatas.velm",
         {none, "103 5f45686a6c2ceefc abeefd6934b60d7c 825f3ce580019e21 03b7e098c15499a0 d0761e4ebaf15c5a "
                "686060b6765a9bd9"}},
    };
    for (const auto& [file, expected] : cases) {
        TMapDoc doc;
        doc.LoadMapXml(Root + file);
        EXPECT_EQ(BothModes(doc), expected) << file;
    }
}

TEST(AreaCalcOutput, LargeMapReportsAsBefore) {
    EnsureTestApplication();
    TMapDoc doc;
    BuildLargeMap(doc);
    ASSERT_GE(doc.Objects.size(), 20000u);
    EXPECT_EQ(BothModes(doc), (std::vector<std::string>{
                                  "7987 0a87ae27625abaf1 4f18f72e18981a7d 56cc1f982ffd742a 5b6eb08a0d9ee45c "
                                  "d5f770ded067687b b0b7c825a02b39fb",
                                  "55765 63b1ad48e6319dca 988f545b5047565d 87f009100c49fda7 1519bfb62aa9fee1 "
                                  "ff74abd26a67f7d8 c9d33f86acddbf7d"}));
}
