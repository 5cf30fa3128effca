/*
 * Tests drawing exchange through the main window: DXF and DWG export, DWG import, the design base
 * map dialog, and the offer to load ITR symbol sets. An exported file is read back by a small
 * Python script using ezdxf, whose printed lines ReadDxf turns into a TDxfView; without ezdxf
 * those checks are left out. DWG goes through a converter program put beside the application, with
 * a DXF as the step between. Modal windows are answered from a queue, so an answer must be queued
 * before the call that opens its window.
 */
#include "../../bench/SyntheticDoc.h"
#include "app/MainFormFixture.h"
#include "app/fSettings.h"
#include "exchange/ShapeTestSupport.h"
#include "exchange/dxf/fDesignDxf.h"
#include "exchange/dxf/uDwg.h"
#include "exchange/itr/uItrFonts.h"
#include "model/uMapFile.h"
#include "model/uTemplate.h"
#include "support/ItrWriter.h"

#include <QApplication>
#include <QListWidget>

#include <map>
#include <sstream>

namespace {
// What ezdxf sees in a drawing: its audit, the model space's entities by type, every TEXT with its
// anchor (the alignment point when the text is aligned), and the layers.
const char* const DxfReader = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
for e in doc.modelspace():
    print("entity", e.dxftype())
    if e.dxftype() == "TEXT":
        aligned = e.dxf.halign != 0 or e.dxf.valign != 0
        p = e.dxf.align_point if aligned and e.dxf.hasattr("align_point") else e.dxf.insert
        print("text", "%.4f" % p[0], "%.4f" % p[1], "%.4f" % e.dxf.rotation, e.dxf.text)
for l in doc.layers:
    print("layer", l.dxf.color, l.dxf.name)
)";

// One TEXT entity as the script prints it: the anchor, the rotation and the content.
struct TDxfText {
    double X = 0, Y = 0, Angle = 0;
    std::string Text;
};
// Read stays false and Errors stays -1 until the script's "errors" line arrives, so a file that
// could not be read is not taken for one without errors.
struct TDxfView {
    bool Read = false;
    int Errors = -1;
    std::map<std::string, int> Entities;
    std::vector<TDxfText> Texts;
    std::map<std::string, int> LayerColours;
};

class MainExportDxfTest : public MainFilesTest {
protected:
    static void SetUpTestSuite() {
        MainFilesTest::SetUpTestSuite();
        // Asked once for the whole suite, as it starts a Python process. Empty output means that
        // the import failed.
        HaveEzdxf = !RunTool("/usr/bin/python3 -c 'import ezdxf; print(1)'").empty();
    }
    static bool HaveEzdxf;

    // Writes the script into the test's own folder, runs it on the path and sorts its lines by
    // their first word. If the script fails, the view comes back with its starting values.
    TDxfView ReadDxf(const std::string& path) {
        const std::string script = (Folder.Dir.Path / "read_dxf.py").string();
        WriteAll(script, DxfReader);
        std::istringstream in(RunTool("/usr/bin/python3 '" + script + "' '" + path + "'"));
        TDxfView v;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream ls(line);
            std::string what;
            ls >> what;
            if (what == "errors") {
                ls >> v.Errors;
                v.Read = true;
            } else if (what == "entity") {
                std::string type;
                ls >> type;
                ++v.Entities[type];
            } else if (what == "text") {
                TDxfText t;
                ls >> t.X >> t.Y >> t.Angle;
                // The rest of the line is the text, since it may hold spaces, as "Fő utca" does.
                // std::ws drops the separating blank that getline would otherwise keep.
                std::getline(ls >> std::ws, t.Text);
                v.Texts.push_back(t);
            } else if (what == "layer") {
                int colour = 0;
                std::string name;
                ls >> colour;
                // Layer names such as "Réteg 1" hold a space too, so the name is printed last and
                // read to the end of the line.
                std::getline(ls >> std::ws, name);
                v.LayerColours[name] = colour;
            }
        }
        return v;
    }

    // Four numbered corners on layer 1, the parcel over them on layer 2 labelled by its HRSZ, and a
    // street name on layer 3; 1:1000.
    static std::unique_ptr<TMapDoc> ParcelMap(const std::string& name, TPt origin = {650000, 240000}) {
        auto m = EmptyMap(name);
        TTemplate& t = *m->Template;
        for (int32_t no : {1, 2, 3}) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            l->name = "Réteg " + std::to_string(no);
            // Only layer 2 has a label field, so the parcel gives the map's one polygon label.
            if (no == 2) l->labelField = "HRSZ";
            t.Layers.push_back(std::move(l));
        }
        t.mapScale = 1000;
        t.PointLabels[plNo].show = true;
        // The corners are added before the parcel, as its ring needs their ids. This puts the
        // points at Objects[0] to [3] and the parcel at Objects[4], an index that a test below
        // uses.
        TIdArray corners;
        const TPt offsets[] = {{0, 0}, {60, 0}, {60, 40}, {0, 40}};
        for (size_t i = 0; i < 4; ++i) {
            auto p = std::make_unique<TMapPoint>();
            p->Layer = 1;
            p->X = origin.X + offsets[i].X;
            p->Y = origin.Y + offsets[i].Y;
            p->No = std::to_string(i + 1);
            p->Code = "1";
            corners.push_back(m->AddObject(std::move(p))->Id);
        }
        auto parcel = std::make_unique<TPolyEnt>(okPolygon);
        parcel->Layer = 2;
        parcel->Rings = {corners};
        parcel->SetAttrValue("HRSZ", "123/4");
        m->AddObject(std::move(parcel));
        auto text = std::make_unique<TTextEnt>();
        text->Layer = 3;
        text->X = origin.X + 30;
        text->Y = origin.Y - 10;
        text->Text = "Fő utca";
        m->AddObject(std::move(text));
        // Building the map may have marked it as changed. Clearing the mark lets the tests prove
        // that an export does not set it.
        m->SetModified(false);
        return m;
    }
    std::string Status() const { return Form->StatusPanelText(3); }
    std::string Path(const std::string& name) const { return (Folder.Dir.Path / name).string(); }
    // Copies a script in place of the converter under the name the program looks for, and gives
    // the owner the right to run it.
    void PlaceConverter() {
        fs::copy_file(std::string(VELM_TEST_FIXTURES_DIR) + "/exchange/dwg/velmdwg_standin.sh",
                      Folder.ProgramDir() / "velmdwg", fs::copy_options::overwrite_existing);
        fs::permissions(Folder.ProgramDir() / "velmdwg", fs::perms::owner_all);
    }
    // The files the converter road leaves in the private temporary folder.
    static size_t DwgTempFiles() {
        // A temporary name is asked for only to learn its folder.
        const fs::path folder = fs::path(DwgTempFileName(".dxf")).parent_path();
        size_t n = 0;
        // With the error code a folder that does not exist yet gives an empty loop and a count of
        // 0 instead of an exception.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().filename().string().starts_with("velm_dwg_")) ++n;
        return n;
    }
};
bool MainExportDxfTest::HaveEzdxf = false;

TEST(DxfLabelResolution, FollowsThePaperTheMapTakes) {
    struct Case {
        double side, scale, f;
    };
    // d = side * 1000 / scale + 40 mm; f = 40000 / d between 3 and 8.
    const Case cases[] = {
        {2000, 1000, 8},    {20, 1000, 8},
        {4960, 1000, 8},    {5000, 1000, 40000.0 / 5040},
        {13300, 1000, 3.0}, {13000, 1000, 40000.0 / 13040},
        {50000, 1000, 3},   {10000, 4000, 8},
        {0, 1000, 8},
    };
    for (const Case& c : cases) {
        // The box is half as high as it is wide, so c.side is its longer edge.
        TBBox box{650000, 240000, 650000 + c.side, 240000 + c.side / 2};
        // A side of 5000 at 1:1000 gives d = 5040 and f = 7.94, inside the limits. A side of 4960
        // gives d = 5000 and exactly 8, and 13300 gives 13340 and 2.9985, raised to 3. At 1:4000 a
        // side of 10000 is only 2500 mm on paper, so f is cut back to 8.
        EXPECT_NEAR(DxfLabelResolution(box, c.scale), c.f, 1e-9) << c.side << " " << c.scale;
    }
}

TEST_F(MainExportDxfTest, MapGoesOutWithItsLabelPlacesAndCounts) {
    TMapDoc* m = Open(ParcelMap("parcella"));
    // The whole map as text, compared again after the export, so a change in any saved value would
    // show.
    const std::string before = MapToXmlText(*m, "t.velm");
    TDxfLabelPlaces places;
    Form->ComputeDxfLabelPlaces(m, places);
    const TMapObject* parcel = m->Objects[4].get();
    // A missing entry must end the test here, because at() below would throw.
    ASSERT_EQ(places.count(parcel), 1u);
    const TDxfLabelPlace label = places.at(parcel);
    // The exact place is left open, but it must lie within the 60 by 40 parcel.
    EXPECT_GT(label.X, 650000);
    EXPECT_LT(label.X, 650060);
    EXPECT_GT(label.Y, 240000);
    EXPECT_LT(label.Y, 240040);

    const std::string out = Path("parcella.dxf");
    std::string told;
    AnswerBox(told);
    ASSERT_TRUE(Form->ExportDxfOrDwg(m, out));
    const std::string status = Status();
    EXPECT_EQ(status.rfind("DXF export (AutoCAD 2000, 1:1000): pont 4, vonallánc 0, poligon 1, ", 0), 0u)
        << status;
    EXPECT_NE(status.find("felirat 1, poligonfelirat 1, "), std::string::npos) << status;
    // The box shows the status text, a blank line and the path of the file.
    EXPECT_EQ(told, status + "\r\n\r\n" + out);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(MapToXmlText(*m, "t.velm"), before); // an export changes nothing
    EXPECT_FALSE(m->Modified);

    // Skipping ends the test at this point, but the checks above have already run.
    if (!HaveEzdxf) GTEST_SKIP() << "ezdxf is missing";
    const TDxfView v = ReadDxf(out);
    ASSERT_TRUE(v.Read);
    EXPECT_EQ(v.Errors, 0);
    // The status counts: 4 points (blocks with their numbers), 1 polygon, 1 text and 1 label.
    const std::map<std::string, int> counts{{"INSERT", 4}, {"LWPOLYLINE", 1}, {"TEXT", 2}};
    // The maps are compared whole, so an entity of an unexpected type fails as well as a wrong
    // count.
    EXPECT_EQ(v.Entities, counts);
    bool labelSeen = false, streetSeen = false;
    for (const TDxfText& t : v.Texts) {
        if (t.Text == "123/4") {
            labelSeen = true;
            // The place computed beforehand must be the one written. The script prints four
            // decimals, so 1e-3 leaves room for rounding.
            EXPECT_NEAR(t.X, label.X, 1e-3);
            EXPECT_NEAR(t.Y, label.Y, 1e-3);
        }
        streetSeen = streetSeen || t.Text == "Fő utca";
    }
    EXPECT_TRUE(labelSeen);
    EXPECT_TRUE(streetSeen);
    // A second, independent reader, used only where it is installed.
    if (HaveTool("ogrinfo")) {
        const std::string info = RunTool("ogrinfo -ro -al -so '" + out + "'");
        EXPECT_NE(info.find("Feature Count: "), std::string::npos) << info;
    }
}

TEST_F(MainExportDxfTest, ALargeMapStreamsTheBytesTheWriterGivesInMemory) {
    TMapDoc* m = Open(
        MakeSyntheticEingDoc(6000, std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/eing_minta.velm")
            .Doc);
    const std::string out = Path("nagy.dxf");
    std::string told;
    AnswerBox(told);
    ASSERT_TRUE(Form->ExportDxfOrDwg(m, out));
    EXPECT_EQ(told.rfind("DXF export (AutoCAD 2000, 1:", 0), 0u) << told;

    // The options must be those the form itself uses, with the same text measuring and the same
    // label places, or the bytes would differ for reasons that have nothing to do with streaming.
    TDxfExportOptions o;
    ClearDxfExportOptions(o);
    o.MeasureText = [this](const std::string& text, const TTextStyle& style, double height) {
        return Form->DxfTextWidth(text, &style, height);
    };
    TDxfLabelPlaces places;
    Form->ComputeDxfLabelPlaces(m, places);
    // Only the address is stored, so places has to live until the export below is done.
    o.LabelPlaces = &places;
    std::string text;
    TDxfExportResult r;
    ExportMapDxfString(text, m, o, r);
    // Guards the test itself: a map too small to fill more than two pieces would not exercise the
    // writing in parts.
    EXPECT_GT(text.size(), 2 * TDxfExporter::SpillBytes); // written in pieces on the way
    std::string written;
    ASSERT_TRUE(ReadFileBytes(out, written));
    // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both large texts when
    // they differ.
    EXPECT_TRUE(written == text);
    for (const auto& e : fs::directory_iterator(Folder.Dir.Path))
        EXPECT_FALSE(e.path().string().ends_with("~")) << e.path(); // no temporary stays
}

TEST_F(MainExportDxfTest, EmptyMapAndWriteErrors) {
    TMapDoc* m = Open(EmptyMap("ures"));
    TDxfLabelPlaces places;
    Form->ComputeDxfLabelPlaces(m, places);
    // No objects give no label places, and the export must still succeed and write a readable
    // file.
    EXPECT_TRUE(places.empty());
    std::string told;
    AnswerBox(told);
    // The upper-case extension must be taken as DXF too, and kept in the file name.
    ASSERT_TRUE(Form->ExportDxfOrDwg(m, Path("ures.DXF")));
    EXPECT_EQ(Status().rfind("DXF export (AutoCAD 2000, 1:", 0), 0u) << Status();
    EXPECT_TRUE(fs::exists(Path("ures.DXF")));
    // A condition instead of a skip, since the check of the write error below does not need ezdxf.
    if (HaveEzdxf) {
        const TDxfView v = ReadDxf(Path("ures.DXF"));
        EXPECT_TRUE(v.Read);
        EXPECT_EQ(v.Errors, 0);
    }

    // A target in a missing folder: the kind word and the writer's text, the cursor restored.
    AnswerBox(told);
    EXPECT_FALSE(Form->ExportDxfOrDwg(m, Path("nincs/ures.dxf")));
    EXPECT_EQ(told.rfind("DXF export hiba: ", 0), 0u) << told;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainExportDxfTest, DwgGoesThroughTheConverterAndLeavesNoTemporaryFile) {
    PlaceConverter();
    TMapDoc* m = Open(ParcelMap("rajz"));
    // The window is held during the conversion only when it is shown, so the checks of FBusy and
    // the cursor need it visible.
    Form->show();
    // The folder may already hold files of the same kind, so the count is compared with this one
    // and not with 0.
    const size_t temps = DwgTempFiles();
    std::string told;
    AnswerBox(told);
    ASSERT_TRUE(Form->ExportDxfOrDwg(m, Path("rajz.dwg")));
    EXPECT_EQ(told.rfind("DWG export (AutoCAD 2000, 1:1000): ", 0), 0u) << told;
    const std::string dwg = ReadAll(Path("rajz.dwg"));
    // AC1015 is the version mark at the start of an AutoCAD 2000 drawing.
    EXPECT_EQ(dwg.rfind("AC1015", 0), 0u);
    EXPECT_NE(dwg.find("123/4"), std::string::npos);
    EXPECT_EQ(DwgTempFiles(), temps);
    // The export holds the window while the converter runs. The busy mark, the enabled state, the
    // cursor and the progress hook must all be back as they were.
    EXPECT_FALSE(Form->FBusy);
    EXPECT_TRUE(Form->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(DwgProgressHook, nullptr);

    // A converter that cannot write the target: its message after the kind word, still no
    // temporary file left.
    AnswerBox(told);
    EXPECT_FALSE(Form->ExportDxfOrDwg(m, Path("nincs/rajz.dwg")));
    EXPECT_EQ(told.rfind("DWG export hiba: A rajz nem írható ki.", 0), 0u) << told;
    EXPECT_EQ(DwgTempFiles(), temps);
    // The failed road has to release the window as well, or the program would stay locked after
    // the message.
    EXPECT_FALSE(Form->FBusy);
}

TEST_F(MainExportDxfTest, DwgDrawingsOpenThroughATemporaryDxf) {
    PlaceConverter();
    Form->show();
    const size_t temps = DwgTempFiles();
    std::string told;
    AnswerBox(told);
    // The drawing to open is first made by the export, so the test covers the way there and back.
    ASSERT_TRUE(Form->ExportDxfOrDwg(Open(ParcelMap("forras")), Path("rajz.dwg")));
    EXPECT_TRUE(Form->ImportDxfFile(Path("rajz.dwg"), false));
    // The source map stays open beside the imported one.
    ASSERT_EQ(Form->FMaps.size(), 2u);
    EXPECT_EQ(Form->FActiveMap->Name, "rajz");
    // The map must name the drawing the user chose, not the temporary DXF that was really read.
    EXPECT_EQ(Form->FActiveMap->SourceFile, Path("rajz.dwg"));
    EXPECT_EQ(Status().rfind("DWG import: pont 4, ", 0), 0u) << Status();

    // A drawing the converter turns into a broken DXF, and one it cannot read: no map, no file left.
    WriteAll(Path("rossz.dwg"), "AC1015xyz\nfoo\n");
    WriteAll(Path("exit2.dwg"), "x");
    const std::pair<const char*, const char*> cases[] = {
        {"rossz.dwg", "DWG beolvasási hiba: Hibás DXF: "},
        {"exit2.dwg", "DWG beolvasási hiba: A rajz nem olvasható"},
    };
    for (const auto& [file, message] : cases) {
        AnswerBox(told);
        // Here the second argument is true and the error comes in a box, one for each drawing.
        EXPECT_FALSE(Form->ImportDxfFile(Path(file), true));
        EXPECT_EQ(told.rfind(message, 0), 0u) << told;
    }
    // Still the two maps from above: a failed import leaves no half-read map behind.
    EXPECT_EQ(Form->FMaps.size(), 2u);
    EXPECT_EQ(DwgTempFiles(), temps);
    EXPECT_FALSE(Form->FBusy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainExportDxfTest, ConverterProgressHoldsTheWindows) {
    Form->show();
    // A second top-level window, to show that the hold reaches beyond the main form.
    QDialog other;
    other.show();
    // 0 starts the hold and 2 ends it; 1 comes in between, while the converter is running.
    Form->DwgConverterProgress(0);
    EXPECT_TRUE(Form->FBusy);
    EXPECT_FALSE(other.isEnabled());
    EXPECT_TRUE(Form->isEnabled()); // it keeps repainting; its input is dropped
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    // A second start while the first runs changes nothing.
    Form->DwgConverterProgress(0);
    Form->DwgConverterProgress(1);
    Form->DwgConverterProgress(2);
    // Starts are not counted: after two of them a single end frees everything.
    EXPECT_FALSE(Form->FBusy);
    EXPECT_TRUE(other.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Not shown, or in the self-test: nothing is held.
    Form->hide();
    Form->DwgConverterProgress(0);
    EXPECT_FALSE(Form->FBusy);
    // An end without a start that took hold must do no harm, in particular not restore a cursor
    // that was never set.
    Form->DwgConverterProgress(2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainExportDxfTest, DesignBaseMapJoinsTheChosenMaps) {
    auto design = ParcelMap("terv");
    // This profile is what makes the export of the map open the design dialog instead of writing
    // the file at once.
    design->Template->profile = "tervezesi";
    // The base map lies 100 to the east, so its parcel, from 650100 to 650160, does not overlap
    // the one of the design map.
    TMapDoc* b = Open(ParcelMap("alap", {650100, 240000}));
    // A hidden map can still be exported, but its layers come out switched off.
    b->Visible = false;
    // Opened last, which makes it the active map.
    TMapDoc* d = Open(std::move(design)); // the active map, a geodetic one
    AppSettings.DesignDxf.fhSingleColor = true;
    AppSettings.DesignDxf.fhColor = 0x0000FF; // red: ACI 1

    // Nothing ticked: the dialog's OK tells that a map must be chosen and stays open; nothing is written.
    std::string told;
    QueueModalAnswer([](QDialog& dlg) {
        auto* form = dynamic_cast<TDesignDxfForm*>(&dlg);
        EXPECT_NE(form, nullptr);
        if (!form) return int(mrCancel);
        // Both lists are cleared, because the active map starts out ticked among the GEOD maps.
        for (QListWidget* list : {form->clbFh, form->clbGeod})
            for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
        return int(mrOK);
    });
    AnswerBox(told);
    EXPECT_FALSE(Form->ExportDxfOrDwg(d, Path("terv.dxf")));
    EXPECT_EQ(told, "Válasszon FH vagy GEOD térképet.");
    // The refusal has to come before the target file is created.
    EXPECT_FALSE(fs::exists(Path("terv.dxf")));

    // Cancelled: nothing.
    QueueModalAnswer(mrCancel);
    EXPECT_FALSE(Form->ExportDxfOrDwg(d, Path("terv.dxf")));
    EXPECT_FALSE(fs::exists(Path("terv.dxf")));

    // The base map as FH, the active design map as GEOD (its initial tick).
    QueueModalAnswer([](QDialog& dlg) {
        auto* form = dynamic_cast<TDesignDxfForm*>(&dlg);
        EXPECT_NE(form, nullptr);
        // The base map is ticked by hand, while the design map keeps its first tick, so both are
        // exported.
        if (form) form->clbFh->item(0)->setCheckState(Qt::Checked);
        return int(mrOK);
    });
    AnswerBox(told);
    ASSERT_TRUE(Form->ExportDxfOrDwg(d, Path("terv.dxf")));
    // 8 points, 4 from each of the two maps.
    EXPECT_EQ(Status().rfind("Tervezési alaptérkép DXF (AutoCAD 2000, 1:1000): pont 8, ", 0), 0u) << Status();
    EXPECT_EQ(told, Status() +
                        "\r\nTérképek:\r\n  GEOD_*: terv\r\n  FH_*: alap (rejtett: a rétegei kikapcsolva)"
                        "\r\n\r\n" +
                        Path("terv.dxf"));
    // Neither the exported design map nor the base map joined to it may be marked as changed.
    EXPECT_FALSE(d->Modified);
    EXPECT_FALSE(b->Modified);
    if (!HaveEzdxf) GTEST_SKIP() << "ezdxf is missing";
    const TDxfView v = ReadDxf(Path("terv.dxf"));
    EXPECT_EQ(v.Errors, 0);
    int geod = 0, fh = 0;
    for (const auto& [name, colour] : v.LayerColours) {
        if (name.rfind("GEOD_", 0) == 0) ++geod;
        if (name.rfind("FH_", 0) == 0) {
            ++fh;
            // DXF marks a layer that is switched off by a negative colour number, so colour 1
            // reads as -1.
            EXPECT_EQ(colour, -1) << name; // ACI 1, switched off with its hidden map
        }
    }
    EXPECT_GT(geod, 0);
    EXPECT_GT(fh, 0);
    int labels = 0;
    for (const TDxfText& t : v.Texts) labels += t.Text == "123/4";
    // Both parcels carry the same HRSZ, so two labels mean one from each map.
    EXPECT_EQ(labels, 2);
}

TEST_F(MainExportDxfTest, ItrSymbolSetOfferOncePerRunAndNeverAfterRefusal) {
    // The smallest drawing that serves here: one layer with one line on it.
    TItrWriter w;
    w.Layers = {{1, 1, "a", true, 0, 4, 0}};
    w.Lines = {{0, 0, 1000, 0, 1, 0, 4}};
    const std::string ibn = Path("rajz.ibn");
    WriteAll(ibn, w.Bytes());
    const std::string fake = Path("nem.ibn");
    // Has the right extension but no ITR content, so the offer must depend on what the file holds,
    // not on its name.
    WriteAll(fake, std::string(1200, 'x'));

    // Not an ITR drawing: no offer, the reader's box.
    std::string told;
    AnswerBox(told);
    EXPECT_FALSE(Form->ImportItrFile(fake, true));
    EXPECT_EQ(told.rfind("ITR beolvasási hiba: ", 0), 0u) << told;

    // "Most nem" (Escape's answer): the drawing opens; the second drawing of the run is not asked about.
    std::string offer;
    QueueModalAnswer([&offer](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        EXPECT_NE(box, nullptr);
        if (!box) return int(mrCancel);
        offer = box->text().toStdString();
        EXPECT_EQ(box->windowTitle().toStdString(), "ITR jelkészletek");
        // Taken through escapeButton() and not by its text, so the test also proves which button
        // Escape presses.
        QAbstractButton* escape = box->escapeButton();
        EXPECT_NE(escape, nullptr);
        if (escape) {
            EXPECT_EQ(escape->text().toStdString(), "Most nem");
            escape->click();
        }
        return int(mrCancel);
    });
    EXPECT_TRUE(Form->ImportItrFile(ibn, true));
    EXPECT_EQ(offer.rfind("Az ITR rajz eredeti jelkulcsaihoz a program az Ön ITR 2.5-ös", 0), 0u) << offer;
    // No answer is queued for this call: the run has already asked once.
    EXPECT_TRUE(Form->ImportItrFile(ibn, true));
    // Two drawings were opened. The broken one before them left no map.
    EXPECT_EQ(Form->FMaps.size(), 2u);
    // "Most nem" holds for this run only and must not be remembered as a refusal.
    EXPECT_FALSE(AppSettings.Labels.itrFontsDeclined);

    // Opened without interaction: no offer in a new run either.
    Form = std::make_unique<TMainForm>();
    // A new form stands for a new run, in which the offer could come again; the false argument
    // alone keeps it away.
    EXPECT_TRUE(Form->ImportItrFile(ibn, false));

    // "Ne kérdezze többet" goes to the settings file at once, and no later run asks.
    AnswerButton("Ne kérdezze többet");
    EXPECT_TRUE(Form->ImportItrFile(ibn, true));
    EXPECT_TRUE(AppSettings.Labels.itrFontsDeclined);
    // Read from the file itself, because a value held only in memory would be lost if the program
    // ended badly.
    EXPECT_NE(ReadAll(Folder.SettingsFile()).find("itrFontsDeclined"), std::string::npos);
    AppSettings.Labels.itrFontsDeclined = false; // the next run reads it from the file
    Form = std::make_unique<TMainForm>();
    EXPECT_TRUE(Form->ImportItrFile(ibn, true));

    // "Tallózás...": the folder's symbol sets are converted and reported; with the symbol file
    // there, the next run does not ask.
    AppSettings.Labels.itrFontsDeclined = false;
    // The refusal is still in the settings file, and a new form reads it from there. Without
    // saving, the offer would not come.
    SaveSettings();
    Form = std::make_unique<TMainForm>();
    fs::create_directories(Path("jelek"));
    // One file with two symbols in it, which gives the "1 jelkészlet, 2 jel" of the report.
    WriteAll(Path("jelek/sajat.fnt"), ItrFontBytes({{{1, 4, 0}}, {{2, 3, 0}}}));
    // Three windows follow one another and are answered in this order: the offer, the folder
    // dialog and the report.
    AnswerButton("Tallózás...");
    QueueModalAnswer([this](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(mrCancel);
        EXPECT_EQ(dlg->windowTitle().toStdString(), "ITR 2.5 jelkészlet könyvtár");
        dlg->selectFile(QString::fromStdString(Path("jelek")));
        return int(mrOK);
    });
    std::string report;
    AnswerBox(report);
    EXPECT_TRUE(Form->ImportItrFile(ibn, true));
    EXPECT_EQ(report,
              "Betöltve: 1 jelkészlet, 2 jel.\r\n\r\nsajat.fnt\r\n\r\nA fő jelkészlet (F2_DAT1-M2.FNT) "
              "hiányzik: a rajzok jeleinek többsége helyettesítő rajzot kap. A jelkészletek a "
              "Beállítások ablakban újra betölthetők.");
    // The converted symbols are kept in this file. The refusal is off at this point, so the file
    // alone stops the question in the run below.
    EXPECT_TRUE(fs::exists(ItrSymbolsXmlPath()));
    Form = std::make_unique<TMainForm>();
    EXPECT_TRUE(Form->ImportItrFile(ibn, true));
}

TEST_F(MainExportDxfTest, ItrSymbolSetLoaderTellsWhatItFound) {
    fs::create_directories(Path("ures"));
    // Queues the answer to the folder dialog. An empty name stands for Cancel, any other is a
    // folder inside the test's own directory.
    auto chooseFolder = [this](const std::string& folder) {
        QueueModalAnswer([this, folder](QDialog& d) {
            auto* dlg = dynamic_cast<QFileDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg || folder.empty()) return int(mrCancel);
            dlg->selectFile(QString::fromStdString(Path(folder)));
            return int(mrOK);
        });
    };
    chooseFolder("");
    // Cancelling returns false without a message, so no box is answered here.
    EXPECT_FALSE(LoadItrSymbolSets(Form.get()));
    std::string told;
    chooseFolder("ures");
    AnswerBox(told);
    EXPECT_FALSE(LoadItrSymbolSets(Form.get()));
    EXPECT_EQ(told, "A mappában nincs beolvasható ITR 2.5-ös jelkészlet:\r\n" + Path("ures"));
    // A folder without symbol sets must not leave an empty symbol file, since its mere presence
    // would stop the offer.
    EXPECT_FALSE(fs::exists(ItrSymbolsXmlPath()));

    fs::create_directories(Path("jelek"));
    // The main set's name in lower case. It is still recognised, so the report below has no
    // warning that the main set is missing.
    WriteAll(Path("jelek/f2_dat1-m2.fnt"), ItrFontBytes({{{1, 4, 0}}}));
    chooseFolder("jelek");
    AnswerBox(told);
    EXPECT_TRUE(LoadItrSymbolSets(Form.get()));
    EXPECT_EQ(told, "Betöltve: 1 jelkészlet, 1 jel.\r\n\r\nf2_dat1-m2.fnt");
}
} // namespace
