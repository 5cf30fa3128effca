#pragma once
// Printed forms and drawing sheets in tests: sample firms and staff in the settings, small sheet
// templates with a title and keywords, a map with parcels of the table FOLDRESZLETEK, and the
// factory template folder of the source tree.
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "platform/uAppSettings.h"
#include "support/DocBuilder.h"
#include "support/OdtFixture.h"

#include <filesystem>
#include <regex>
#include <string>

inline const std::filesystem::path SourceFactoryFolder =
    std::filesystem::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources" / "sablonok";

// Two firms and three people; the sheet defaults are the first firm, the second person as
// certifier and the first as maker.
inline void FillSampleStaff() {
    TSettingsSheet& s = AppSettings.Sheet;
    s.Firms = {{"Első Kft.", "2800 Tatabánya, Fő tér 1.", "Tatabánya"}, {"Második Bt.", "1011 Budapest, Fő utca 2.", "Budapest"}};
    s.Staff = {{"Minta Anna", "FIG-1", "IRM-1", ""}, {"Próba Béla", "FIG-2", "IRM-2", "GDT-2"}, {"Teszt Cili", "FIG-3", "IRM-3", "GDT-3"}};
    s.firm = "Első Kft.";
    s.qa = "Próba Béla";
    s.maker = "Minta Anna";
}

inline std::string OdtMeta(const std::string& title, const std::string& keyword = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\"><office:meta>" +
           (title.empty() ? std::string() : "<dc:title>" + title + "</dc:title>") +
           (keyword.empty() ? std::string() : "<meta:keyword>" + keyword + "</meta:keyword>") +
           "</office:meta></office:document-meta>";
}

// An A4 page with 15 mm margins (page width and height as given) and a header.
inline std::string SheetStyles(const std::string& header = "", const char* width = "210mm",
                               const char* height = "297mm") {
    return OdtStyles(std::string("<office:automatic-styles><style:page-layout style:name=\"pm1\">"
                                 "<style:page-layout-properties fo:page-width=\"") +
                     width + "\" fo:page-height=\"" + height +
                     "\" fo:margin-left=\"15mm\" fo:margin-right=\"15mm\" fo:margin-top=\"15mm\" "
                     "fo:margin-bottom=\"15mm\"/></style:page-layout></office:automatic-styles>"
                     "<office:master-styles><style:master-page style:name=\"Standard\" "
                     "style:page-layout-name=\"pm1\"><style:header><text:p>" +
                     header + "</text:p></style:header></style:master-page></office:master-styles>");
}

// A text template with the paragraphs of body, a title and keywords in its metadata.
inline bool WriteSheetTemplate(const std::filesystem::path& path, const std::string& body, const std::string& title,
                               const std::string& keyword = "", const std::string& styles = "") {
    std::filesystem::create_directories(path.parent_path());
    std::vector<TestZipEntry> e{{"mimetype", "application/vnd.oasis.opendocument.text"},
                                {"content.xml", OdtContent(body)},
                                {"styles.xml", styles.empty() ? SheetStyles() : styles},
                                {"meta.xml", OdtMeta(title, keyword)},
                                {"META-INF/manifest.xml", OdtManifest()}};
    return WriteTestZip(path.string(), e);
}

// The text of an XML member without its tags.
inline std::string PlainText(const std::string& xml) {
    return std::regex_replace(std::regex_replace(xml, std::regex("<text:s[^>]*/>"), " "), std::regex("<[^>]*>"), "");
}

// A map whose parcels (FOLDRESZLETEK polygons, 10 m squares along the x axis) carry HRSZ,
// TELEPULES_ID and FEKVES values, the two latter through code lists.
struct TSheetMap {
    TMapDoc Doc;
    TDocBuilder B{Doc};

    TSheetMap() {
        Doc.Name = "Minta";
        TTableDef& t = B.Table("FOLDRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "TELEPULES_ID", "FEKVES"}) TDocBuilder::Field(t, f);
        t.FieldByName("TELEPULES_ID")->codeList = "TELEPULES_ID";
        t.FieldByName("FEKVES")->codeList = "FEKVES";
        B.Layer(1, "FOLDRESZLETEK");
        auto towns = std::make_unique<TCodeList>();
        towns->id = "TELEPULES_ID";
        towns->AddCode("2120", "Tatabánya");
        towns->AddCode("1011", "Budapest XI. ker.");
        Doc.Template->CodeLists.push_back(std::move(towns));
        auto where = std::make_unique<TCodeList>();
        where->id = "FEKVES";
        where->AddCode("1", "Belterület");
        where->AddCode("2", "Külterület");
        Doc.Template->CodeLists.push_back(std::move(where));
    }

    // A parcel at the i-th place along the x axis.
    TPolyEnt* Parcel(int i, const std::string& hrsz, const std::string& town = "2120", const std::string& fekves = "1",
                     const std::string& id = "") {
        TPolyEnt* p = B.Square(650000 + 20.0 * i, 200000, 10, 1, "FOLDRESZLETEK");
        Doc.SetFieldValue(p, "HRSZ", hrsz);
        Doc.SetFieldValue(p, "TELEPULES_ID", town);
        Doc.SetFieldValue(p, "FEKVES", fekves);
        Doc.SetFieldValue(p, "GEOBJ_ID", id.empty() ? "G" + std::to_string(i) : id);
        return p;
    }
};
