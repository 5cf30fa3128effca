/*
 * Runs the command that splits one map's changes back into the GML deliveries it was imported
 * from, and checks the files it writes. Two source files go into one map, a baseline is recorded,
 * and three points follow: one in each source's area and one outside both. The command's window
 * and the boxes it raises are driven by queued answers, which run inside the triggering call. The
 * written files are then imported into new maps to see which point each one holds, and the outside
 * point has to be the only selected object.
 */
#include "app/MainFormFixture.h"

#include "eing/fGmlDistribute.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uTemplate.h"
#include "support/TestTempDir.h"
#include "ui/uEditGrid.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class MainGmlDistributeTest : public MainFilesTest {
protected:
    const fs::path Resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
    const fs::path Samples = Resources / "tests" / "adatok";

    // The 3101 delivery names parcel 24832400005956 as its change area but does not hold it: its
    // copy here gets the parcel from the 3100 excerpt, as a real delivery would carry it.
    std::string Source3101() {
        const std::string whole = ReadAll(Samples / "terkepi_kivagat_Tatabanya_bt_3100.gml");
        // The search begins with the tag's leading spaces and the cut runs through the closing
        // tag's line break, so whole lines move over.
        const size_t from = whole.find("        <eing:FOLDRESZLETEK gml:id=\"fid-24832400005956\">");
        const std::string end = "</eing:FOLDRESZLETEK>\n";
        const size_t to = whole.find(end, from);
        EXPECT_NE(from, std::string::npos);
        std::string text = ReadAll(Samples / "terkepi_kivagat_Tatabanya_bt_3101.gml");
        const size_t at = text.find("    </gml:featureMembers>");
        text.insert(at, whole.substr(from, to + end.size() - from));
        const std::string path = (Folder.Dir.Path / "terkepi_kivagat_Tatabanya_bt_3101.gml").string();
        WriteAll(path, text);
        return path;
    }

    // The document takes ownership of the point; the returned pointer only gives access to it, as
    // for its Id.
    static TMapPoint* NewPoint(TMapDoc& doc, double x, double y, const std::string& no) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->Layer = 6;
        p->No = no;
        return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
    }
};

} // namespace

TEST_F(MainGmlDistributeTest, TheCommandWritesAChangeFilePerSourceAndSelectsTheRest) {
    const std::string a = (Folder.Dir.Path / "terkepi_kivagat_Tatabanya_bt_3100.gml").string();
    fs::copy_file(Samples / "terkepi_kivagat_Tatabanya_bt_3100.gml", a);
    const std::string b = Source3101();
    auto map = std::make_unique<TMapDoc>();
    TTemplate eing;
    eing.LoadFromFile((Resources / "sablonok" / "eing_28.velms").string());
    map->NewFromTemplate(&eing);
    map->Name = "munka";
    TGmlImportResult r;
    ImportEingGml(r, *map, a, false);
    ImportEingGml(r, *map, b, true);
    // Source paths are joined with a bar and parcel ids with a comma; the window is expected to
    // list two sources.
    map->Meta.SetValue("gmlSources", a + "|" + b);
    map->Meta.SetValue("gmlGeobjIds", "24832400005955,24832400005956");
    // The baseline comes before the points so that they count as changes against it.
    map->RecordBaseline();
    NewPoint(*map, 585010, 246010, "9001");                             // in the 3100 area
    NewPoint(*map, 585030, 246010, "9002");                             // in the 3101 area
    const int32_t outside = NewPoint(*map, 585150, 246100, "9003")->Id; // in neither
    TMapDoc* doc = Open(std::move(map));
    const fs::path out = Folder.Dir.Path / "ki";

    std::string question, report, note;
    QueueModalAnswer([&](QDialog& d) {
        auto* form = dynamic_cast<TGmlDistributeForm*>(&d);
        EXPECT_NE(form, nullptr);
        if (!form) return int(mrCancel);
        EXPECT_EQ(form->Sources().size(), 2u);
        form->edOutDir->setText(QString::fromStdString(out.string()));
        // Both answers are queued before the click, in the order the run asks: first the
        // confirmation, then the report. They are taken while that click is still running, within
        // the outer answer.
        QueueButtonAnswer("&Igen", &question);
        QueueButtonAnswer("OK", &report);
        form->btnRun->click();
        note = form->Grid->Cell(8, 2);
        form->btnClose->click();
        return int(mrCancel);
    });
    Trigger("acGmlDistribute");
    EXPECT_TRUE(fs::exists(out / "terkepi_kivagat_Tatabanya_bt_3100_valtozas.gml")) << report;
    EXPECT_TRUE(fs::exists(out / "terkepi_kivagat_Tatabanya_bt_3101_valtozas.gml")) << report << note;
    EXPECT_EQ(report.rfind("2 változási állomány készült", 0), 0u) << report;
    EXPECT_EQ(doc->SelectedCount(), 1);
    EXPECT_TRUE(doc->FindById(outside)->Selected);

    // Each file reads back with its source content and its one new point.
    for (const auto& [file, no] : {std::pair{"terkepi_kivagat_Tatabanya_bt_3100_valtozas.gml", "9001"},
                                   std::pair{"terkepi_kivagat_Tatabanya_bt_3101_valtozas.gml", "9002"}}) {
        TMapDoc back;
        back.NewFromTemplate(&eing);
        TGmlImportResult rr;
        ImportEingGml(rr, back, (out / file).string(), false);
        EXPECT_NE(back.FindPointByNo(no), nullptr) << file;
        // The numbers are char pointers, so the comparison goes through std::string to compare
        // text and not addresses; for 9001 it picks 9002 and the other way round.
        EXPECT_EQ(back.FindPointByNo(no == std::string("9001") ? "9002" : "9001"), nullptr) << file;
        EXPECT_EQ(back.FindPointByNo("9003"), nullptr) << file;
    }
}
