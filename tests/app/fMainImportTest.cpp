/*
 * Drives the main window's import and export commands from end to end: GML, DAT, DXF and Shape
 * files into new or open maps, and Shape or GeoPackage files out again. Each test places its input
 * in the test folder, queues answers for the modal dialogs in the order they will open, and only
 * then calls the window. Results are checked on the map, in the status panel and in the captured
 * box texts. Where an operation must leave the map alone, its content hash or its full XML text is
 * compared before and after. The E-ING and DAT imports also need their template in the factory
 * folder, which the fixtures copy there.
 */
#include "app/MainFormFixture.h"
#include "app/fSettings.h"
#include "exchange/ShapeTestSupport.h"
#include "exchange/gml/GmlTestKit.h"
#include "exchange/gml/uGmlImport.h"
#include "exchange/uShapeImport.h"
#include "model/uCadastre.h"
#include "model/uMapFile.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "support/DocBuilder.h"

#include <QApplication>

#include <regex>

namespace {
// Goes up two levels from the fixtures folder and down into its sibling: /r/tests/fixtures leads
// to /r/resources.
const fs::path Resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";

class MainImportTest : public MainFilesTest {
protected:
    // The factory E-ING template and a factory GML sample, copied where the window looks.
    std::string FactoryGml(const char* sample = "terkepi_kivagat_Tatabanya_bt_3100.gml") {
        fs::create_directories(FactoryTemplateFolder());
        // Without overwrite_existing a second call in the same test would fail on the template
        // already copied.
        fs::copy_file(Resources / "sablonok" / "eing_28.velms",
                      fs::path(FactoryTemplateFolder()) / "eing_28.velms",
                      fs::copy_options::overwrite_existing);
        const fs::path target = Folder.Dir.Path / sample;
        fs::copy_file(Resources / "tests" / "adatok" / sample, target, fs::copy_options::overwrite_existing);
        return target.string();
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (Folder.Dir.Path / name).string();
        WriteAll(path, text);
        return path;
    }
    std::string Status() const { return Form->StatusPanelText(3); }
    // The whole map as its file would hold it: objects, template and map data.
    static std::string Text(const TMapDoc& m) { return MapToXmlText(m, "t.velm"); }
    // Gives 0 both for a missing and for an empty baseline, so tests that must tell these apart
    // ask HasBaseline instead.
    static size_t BaselineSize(const TMapDoc& m) { return m.Baseline ? m.Baseline->Objects.size() : 0; }
};

// Opens a sample as a new map, then merges the same file into it. The first pass must fill the map
// and its baseline equally, the second must add nothing to either.
TEST_F(MainImportTest, FactoryGmlOpensAsAFreshMap) {
    const std::string gml = FactoryGml();
    Form->OpenFiles({gml});
    ASSERT_EQ(Form->FMaps.size(), 1u);
    TMapDoc& m = *Form->FMaps[0];
    EXPECT_EQ(m.Name, "terkepi_kivagat_Tatabanya_bt_3100");
    EXPECT_GT(m.Objects.size(), 100u);
    EXPECT_EQ(BaselineSize(m), m.Objects.size());
    // A fresh import cannot be undone, yet the map counts as modified.
    EXPECT_FALSE(m.CanUndo());
    EXPECT_TRUE(m.Modified);
    EXPECT_EQ(m.Template->mapScale, 1000); // FEKVES 3719 of the change area's parcel
    EXPECT_EQ(m.SourceFile, fs::path(gml).lexically_normal().string());
    Form->UpdateAllActions();
    EXPECT_FALSE(Form->Action("acUndo")->isEnabled());
    const std::string status = Status();
    // rfind with position 0 can match only at the start of the text, so this is a "starts with"
    // test. The same form is used for messages throughout.
    EXPECT_EQ(status.rfind("Beolvasva: ", 0), 0u) << status;
    EXPECT_NE(status.find("; pont: "), std::string::npos) << status;
    // The status panel gets one line, so no line break of a longer report may reach it.
    EXPECT_EQ(status.find('\r'), std::string::npos) << status;
    // A null override cursor means that any busy cursor set during the import was taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Merged again: every feature is already there, nothing new, the baseline gains nothing.
    const uint64_t hash = m.ContentHash();
    const size_t objects = m.Objects.size();
    bool shown = false;
    AnswerFile(gml, &shown);
    QueueModalAnswer(mrCancel); // the import report
    Trigger("acImportActive");
    EXPECT_TRUE(shown);
    EXPECT_EQ(m.Objects.size(), objects);
    EXPECT_EQ(BaselineSize(m), objects);
    EXPECT_EQ(m.ContentHash(), hash);
    EXPECT_NE(Status().find("1 állomány: "), std::string::npos) << Status();
    EXPECT_NE(Status().find(", ebből 0 új, "), std::string::npos) << Status();
    // The merge leaves its undo step even though it brought in no new object.
    EXPECT_EQ(m.UndoCaption(), "GML import");
}

// GML and packages from older office systems: the declared code page is read exact, in the map and
// in its land register; an encoding nothing decodes refuses the file by name and opens nothing.
TEST_F(MainImportTest, GmlInTheOfficeCodePagesOpensExact) {
    FactoryGml(); // the factory E-ING template
    const fs::path fixtures = fs::path(VELM_TEST_FIXTURES_DIR) / "exchange" / "gml";
    for (const char* name : {"kodlap_iso-8859-2.gml", "kodlap_windows-1250.gml"}) {
        SCOPED_TRACE(name);
        const fs::path gml = Folder.Dir.Path / name;
        fs::copy_file(fixtures / name, gml, fs::copy_options::overwrite_existing);
        Form->OpenFiles({gml.string()});
        ASSERT_NE(Form->FActiveMap, nullptr);
        EXPECT_EQ(Form->FActiveMap->Name, gml.stem().string());
        // The search runs over the whole map as XML, so a wrongly decoded letter shows up wherever
        // the text is stored.
        const std::string text = Text(*Form->FActiveMap);
        for (const char* exact :
             {"Kőrösi Csoma Sándor út", "ŐSZI LŐTÉR, Űrhajós utca, Šoltész-dűlő", "Földrészletek"})
            EXPECT_NE(text.find(exact), std::string::npos) << exact;
        // These three bytes are U+FFFD in UTF-8, the sign a decoder leaves in place of bytes it
        // could not read.
        EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos); // no replacement character
    }

    const fs::path package = Folder.Dir.Path / "csomag.zip";
    // The two entries of the package use different code pages, so each has to be decoded by its
    // own declaration.
    WriteZip(package, {{"kodlap.gml", ReadAll(fixtures / "kodlap_windows-1250.gml")},
                       {"foldmeresi_foldkonyv.xml", ReadAll(fixtures / "foldkonyv_iso-8859-2.xml")}});
    Form->OpenFiles({package.string()});
    // Two maps come from the loop above and the third from the package.
    ASSERT_EQ(Form->FMaps.size(), 3u);
    const TCadastre& register_ = *Form->FActiveMap->Cadastre;
    ASSERT_EQ(register_.Count(), 1);
    const TCadIngatlan& property = *register_.GetItem(0);
    EXPECT_EQ(property.Settlement, "Őrbottyán");
    ASSERT_EQ(property.Entries.size(), 2u);
    EXPECT_EQ(property.Entries[0].Name, "Kőrösi Győző");
    EXPECT_EQ(property.Entries[1].Name, "Šimon Ľudmila");

    std::string utf8 = ReadAll(fixtures / "kodlap_utf8.gml");
    // Swaps the five characters of the first "UTF-8" in the file for an unknown name. If the text
    // were not found, replace would throw, so the test cannot go on with an unchanged file.
    utf8.replace(utf8.find("UTF-8"), 5, "KOI8-QQ");
    const std::string unknown = Write("koi.gml", utf8);
    std::string error;
    AnswerBox(error);
    Form->OpenFiles({unknown});
    EXPECT_NE(error.find("koi.gml"), std::string::npos) << error;
    EXPECT_NE(error.find("ismeretlen karakterkódolás: „KOI8-QQ”"), std::string::npos) << error;
    // Still three: the refused file opened no map.
    EXPECT_EQ(Form->FMaps.size(), 3u);
}

// Goes through the menu command three times: without a template, with the file dialog cancelled,
// and with a broken and a good file picked together.
TEST_F(MainImportTest, GmlIntoNewMapThroughTheMenu) {
    // No E-ING template: told before any dialog opens.
    std::string error;
    AnswerBox(error);
    Trigger("acEingImport");
    EXPECT_EQ(error, "Nem található E-ING sablon (gyári sablonok: \"" + FactoryTemplateFolder() + "\").");

    // This call also installs the template, so from here on the command gets as far as its file
    // dialog.
    const std::string gml = FactoryGml("terkepi_kivagat_Tatabanya_bt_3101.gml");
    const std::string broken = Write("hibas.gml", "<?xml version=\"1.0\"?><adat><nincs_vege>");
    AnswerFile(""); // cancelled: nothing happens
    Trigger("acEingImport");
    EXPECT_TRUE(Form->FMaps.empty());

    QueueModalAnswer([&](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(mrCancel);
        // Several files are given to the dialog as quoted names in one string. The broken one
        // comes first, so the good one has to load after a failure.
        dlg->selectFile("\"" + QString::fromStdString(fs::path(broken).filename().string()) + "\" \"" +
                        QString::fromStdString(fs::path(gml).filename().string()) + "\"");
        dlg->setDirectory(QString::fromStdString(Folder.Dir.Path.string()));
        return int(mrOK);
    });
    // Queue order matters: the file dialog is answered first, then the error box, then the report.
    AnswerBox(error);
    QueueModalAnswer(mrCancel); // the import report with the broken file's message
    Trigger("acEingImport");
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(error.rfind("GML beolvasási hiba: ", 0), 0u) << error;
    // Unlike a merge into an open map, a failing file here does not stop the others: one map
    // opens, named after the good file.
    EXPECT_EQ(Names(), std::vector<std::string>{"terkepi_kivagat_Tatabanya_bt_3101"});
    EXPECT_FALSE(Form->FMaps[0]->CanUndo());
}

// Calls ImportGmlIntoMap directly. A merge is all or nothing: if one file of the list fails or has
// another XSD version, the map's text and its undo depth must be what they were.
TEST_F(MainImportTest, MergingGuardsTheActiveMap) {
    const std::string gml = FactoryGml("terkepi_kivagat_Tatabanya_bt_3101.gml");
    const std::string broken = Write("hibas.gml", "<?xml version=\"1.0\"?><adat><nincs_vege>");
    const std::string other =
        Write("masik.gml", "<?xml version=\"1.0\"?><adat><xsdVersion>1.0</xsdVersion></adat>");
    std::string message;

    // An empty map without baseline gets one without a question.
    TTemplate eing;
    // The path exists only because FactoryGml copied the template there at the top of the test.
    eing.LoadFromFile(FactoryTemplateFolder() + "/eing_28.velms");
    auto fresh = std::make_unique<TMapDoc>();
    fresh->NewFromTemplate(&eing);
    fresh->Name = "ures";
    TMapDoc* empty = Open(std::move(fresh));
    // With true as the third argument no box is queued for the call, and the outcome is read from
    // message. The call with false further down has to answer a question and a report.
    ASSERT_TRUE(Form->ImportGmlIntoMap(empty, {gml}, true, message)) << message;
    EXPECT_GT(empty->Objects.size(), 0u);
    EXPECT_EQ(BaselineSize(*empty), empty->Objects.size());
    EXPECT_NE(message.find("1 állomány: "), std::string::npos);

    // A second file that fails restores the map to before the first, and names that file.
    const std::string before = Text(*empty);
    // The depth is kept next to the text, since a leftover undo step would not be seen in a
    // comparison of the contents alone.
    const size_t undo = empty->UndoStack.size();
    // The good file is merged before the broken one is reached, so this checks a real rollback and
    // not just an early refusal.
    EXPECT_FALSE(Form->ImportGmlIntoMap(empty, {gml, broken}, true, message));
    EXPECT_EQ(message.rfind("GML beolvasási hiba (hibas.gml): ", 0), 0u) << message;
    EXPECT_EQ(Text(*empty), before);
    EXPECT_EQ(empty->UndoStack.size(), undo);

    // Another XSD version: nothing changes and no undo step is pushed.
    EXPECT_FALSE(Form->ImportGmlIntoMap(empty, {other}, true, message));
    EXPECT_EQ(message.rfind("Csak azonos XSD-verziójú GML állományok fésülhetők össze:\r\n", 0), 0u)
        << message;
    EXPECT_NE(message.find("masik.gml: 1.0"), std::string::npos) << message;
    EXPECT_EQ(Text(*empty), before);
    EXPECT_EQ(empty->UndoStack.size(), undo);

    // A non-empty map without baseline: quietly none; asked otherwise, No keeps none.
    auto m = std::make_unique<TMapDoc>();
    m->NewFromTemplate(&eing);
    // One point is enough to make the map non-empty, which is what turns the silent baseline into
    // a question.
    auto p = std::make_unique<TMapPoint>();
    p->X = 1;
    p->Y = 2;
    m->AddObject(std::move(p));
    TMapDoc* full = Open(std::move(m));
    ASSERT_TRUE(Form->ImportGmlIntoMap(full, {gml}, true, message));
    EXPECT_FALSE(full->HasBaseline());
    std::string question;
    AnswerBox(question, mrNo);
    QueueModalAnswer(mrCancel); // the import report
    // Answering No declines only the baseline: the merge itself still goes on and returns true.
    ASSERT_TRUE(Form->ImportGmlIntoMap(full, {gml}, false, message));
    EXPECT_EQ(question.rfind("A térképnek nincs kiinduló állapota", 0), 0u) << question;
    EXPECT_FALSE(full->HasBaseline());
    EXPECT_EQ(Status().find('\r'), std::string::npos);
}

TEST(ScaleForExtent, RoundScalesThatFitTheSheet) {
    struct Case {
        double w, h;
        int32_t scale;
    };
    // The cases show that a scale fits if the extent divided by it is at most 0.19 wide and 0.277
    // high. 380 / 2000 = 0.19 just fits, while 381 needs 2500; in height 554 / 2000 = 0.277 fits
    // and 555 does not. The result stays between 1 and 100000000, even for 1.7e308, where dividing
    // by 0.19 would overflow a double. An extent without size gives 1000.
    for (const Case& c :
         {Case{380, 100, 2000}, Case{381, 100, 2500}, Case{100, 554, 2000}, Case{100, 555, 2500},
          Case{0.001, 0, 1}, Case{0, 0, 1000}, Case{19, 0, 100}, Case{1.9e10, 0, 100000000},
          Case{1e12, 0, 100000000}, Case{7600, 0, 40000}, Case{1.7e308, 0, 100000000}})
        EXPECT_EQ(ScaleForExtent(TBBox{0, 0, c.w, c.h}), c.scale) << c.w << " x " << c.h;
    EXPECT_EQ(ScaleForExtent(TBBox{}), 1000);
}

// Every box of one command answered with result, its texts kept in order.
void AnswerAllBoxes(std::vector<std::string>& texts, int result, int count) {
    // The count is an upper limit. Callers that cannot know how many boxes will open queue enough
    // and drop the rest with ClearModalAnswers. The answers hold a reference to texts, so it must
    // outlive them.
    for (int i = 0; i < count; ++i)
        QueueModalAnswer([&texts, result](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            // A dialog that is not a message box is recorded as "?", so it appears in the list and
            // does not crash the test.
            texts.push_back(box ? box->text().toStdString() : "?");
            return result;
        });
}

std::vector<std::string> ShapeFiles(const fs::path& folder) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".shp") r.push_back(e.path().string());
    // Directory order is unspecified. Sorting makes front() and the first two entries the same
    // files on each call.
    std::sort(r.begin(), r.end());
    return r;
}

// Follows one map through export, a cancelled overwrite, and import back into the open map and
// into a new one. The steps build on each other: the files written first are the sources of all
// later imports.
TEST_F(MainImportTest, ShapeExportAndImportThroughTheWindow) {
    const fs::path out = Folder.Dir.Path / "ki";
    fs::create_directories(out);
    std::string told;
    TMapDoc* empty = Open(EmptyMap("ures"));
    AnswerBox(told);
    // Nothing to write means a message, a false result and not even an empty file in the folder.
    EXPECT_FALSE(Form->ExportShapeFiles(empty, (out / "ures.shp").string(), 0, -1, false));
    EXPECT_EQ(told, "Esri Shape export: nincs kiírható objektum.");
    EXPECT_TRUE(fs::is_empty(out));

    QueueModalAnswer(mrCancel); // the import report: the sample holds duplicates
    Form->OpenFiles({FactoryGml("terkepi_kivagat_Tatabanya_bt_3101.gml")});
    EXPECT_EQ(PendingModalAnswers(), 0);
    TMapDoc* m = Form->FActiveMap;
    ASSERT_NE(m, nullptr);
    const uint64_t hash = m->ContentHash();
    std::vector<std::string> texts;
    AnswerAllBoxes(texts, mrOK, 3);
    EXPECT_TRUE(Form->ExportShapeFiles(m, (out / "t.shp").string(), 0, -1, false));
    // Drops the answers the export did not use, which would otherwise be given to the dialogs of
    // the next steps.
    ClearModalAnswers();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(Status().rfind("Esri Shape export: ", 0), 0u) << Status();
    EXPECT_NE(texts.back().find(".shp"), std::string::npos) << texts.back();
    const std::vector<std::string> written = ShapeFiles(out);
    // More than one file is needed, since the last step opens written[0] and written[1] together.
    ASSERT_GT(written.size(), 1u);
    EXPECT_NE(Status().find(std::to_string(written.size()) + " állomány;"), std::string::npos) << Status();
    // Exporting must not change the content of the map.
    EXPECT_EQ(m->ContentHash(), hash);

    // Again: the existing outputs are listed, five at most, and Cancel writes nothing.
    const auto stamp = fs::last_write_time(written.front());
    texts.clear();
    AnswerAllBoxes(texts, mrCancel, 1);
    EXPECT_FALSE(Form->ExportShapeFiles(m, (out / "t.shp").string(), 0, -1, false));
    ASSERT_EQ(texts.size(), 1u);
    const std::string& list = texts[0];
    EXPECT_EQ(list.rfind("Már létező állományok felülíródnak:\r\n", 0), 0u) << list;
    // Counts line breaks, not names. Up to five files give one break after the heading and one
    // between neighbours: 3 files make 1 + 2 = 3. With more, the heading's break, four between the
    // five names and one before the "..." line make 6.
    const size_t names = std::count(list.begin(), list.end(), '\n');
    if (written.size() > 5) {
        EXPECT_EQ(names, 6u) << list;
        EXPECT_NE(list.find("\r\n... (összesen " + std::to_string(written.size()) + ")"), std::string::npos);
    } else {
        EXPECT_EQ(names, written.size()) << list;
    }
    // An unchanged write time shows that Cancel took effect before the first file was touched.
    EXPECT_EQ(fs::last_write_time(written.front()), stamp);

    // Into the active map: RETEG_ID is offered for the program's own export; a broken source
    // leaves the map as it was.
    const size_t layers = m->Template->Layers.size();
    std::string question, error;
    // Cancelling the question leaves the map as it was. The captured text is what shows that the
    // RETEG_ID choice was on offer.
    AnswerButton("Mégse", &question);
    Form->OpenFiles({written.front()});
    EXPECT_NE(question.find("RETEG_ID szerint: "), std::string::npos) << question;
    EXPECT_EQ(question.rfind("Hogyan töltse be a(z) Esri Shape adatokat?", 0), 0u) << question;
    EXPECT_EQ(m->ContentHash(), hash);
    const std::string before = Text(*m);
    const std::string broken = Write("hibas.shp", "nem shape");
    // With the broken file in the list the RETEG_ID choice is no longer offered, although the
    // first source alone had it. The question comes before the error, so the answers are queued in
    // that order.
    AnswerButton("Új rétegként", &question);
    AnswerBox(error);
    Form->OpenFiles({written.front(), broken});
    EXPECT_EQ(question.find("RETEG_ID szerint: "), std::string::npos) << question;
    EXPECT_EQ(error.rfind("Esri Shape import hiba: ", 0), 0u) << error;
    // The good source stands first in the list, yet no layer of its own may remain after the
    // second one fails. The XML text below covers the template as well as the objects.
    EXPECT_EQ(m->Template->Layers.size(), layers);
    EXPECT_EQ(Text(*m), before);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    AnswerButton("Új rétegként");
    AnswerBox(told);
    Form->OpenFiles({written.front()});
    EXPECT_GT(m->Template->Layers.size(), layers);
    EXPECT_EQ(m->UndoCaption(), "Esri Shape import");
    EXPECT_EQ(told.rfind("Esri Shape import: 1 forrás; ", 0), 0u) << told;

    // With no map open the sources become a new map without a question, named after their folder.
    std::string save;
    // Closing asks about saving the changed map, and No lets it close without a file.
    AnswerBox(save, mrNo);
    ASSERT_TRUE(Form->CloseAllMaps());
    Form->OpenFiles({written[0], written[1]});
    EXPECT_EQ(Names(), std::vector<std::string>{"ki"});
    EXPECT_FALSE(Form->FMaps[0]->HasBaseline());
    // The scale of the new map is derived from the bounds of what was imported, by the function
    // tested above.
    EXPECT_EQ(Form->FMaps[0]->Template->mapScale, ScaleForExtent(Form->FMaps[0]->DocumentBounds()));
}
// The program's own Shape export, edited elsewhere and opened back by RETEG_ID: the fields the
// export folded (KÖZTERÜL to KOZTERUL) fill their own fields again.
TEST_F(MainImportTest, FoldedFieldNamesComeBackByRetegId) {
    auto map = EmptyMap("utcak");
    TDocBuilder b{*map};
    TTableDef& table = b.Table("utca");
    TDocBuilder::Field(table, "KÖZTERÜL");
    TLayerDef& layer = b.Layer(5, "utca");
    layer.name = "Utcák";
    layer.geometry = lgPolygon;
    TPolyEnt* street = b.Square(650000, 250000, 20, 5);
    map->SetFieldValue(street, "KÖZTERÜL", "Kőrösi Csoma Sándor út");
    map->ActiveLayer = 5;
    TMapDoc* m = Open(std::move(map));

    const std::string base = (Folder.Dir.Path / "ki").string();
    std::string question, shortened, told;
    // The export opens its dialogs in this order: file name, choice of layers, the list of
    // shortened field names, the final report. The answers have to be queued the same way.
    AnswerFile(base + ".shp", nullptr, 2);
    AnswerButton("Minden réteg", &question);
    AnswerBox(shortened);
    AnswerBox(told);
    Trigger("acExportMap");
    EXPECT_NE(shortened.find("Utcák: KÖZTERÜL -> KOZTERUL"), std::string::npos) << shortened;
    // The output name is the chosen base plus an underscore and the layer's name, accents kept, so
    // "ki" becomes "ki_Utcák.shp".
    const std::string shp = base + "_Utcák.shp";
    ASSERT_TRUE(fs::exists(shp)) << told;

    AnswerButton("RETEG_ID szerint", &question);
    AnswerBox(told);
    // The file goes back into the map it came from, so the original street is still there and the
    // import adds a second one beside it.
    Form->OpenFiles({shp});
    EXPECT_NE(question.find("RETEG_ID szerint: "), std::string::npos) << question;
    EXPECT_NE(told.find("A RETEG_ID szerinti rétegre: 1 objektum."), std::string::npos) << told;
    std::vector<const TMapObject*> streets;
    for (const auto& o : m->Objects)
        if (o->GetKind() == okPolygon && o->Layer == 5) streets.push_back(o.get());
    ASSERT_EQ(streets.size(), 2u);
    // The imported street comes after the original in the object list, hence index 1. Its value
    // must sit under the accented name again, and the folded name must not stay behind as an
    // attribute of its own.
    EXPECT_EQ(m->GetFieldValue(streets[1], "KÖZTERÜL"), "Kőrösi Csoma Sándor út");
    EXPECT_EQ(streets[1]->GetAttrValue("KOZTERUL"), "");
}

// The features GDAL reads from every layer of a file.
int64_t OgrFeatureCount(const std::string& path) {
    // The path stands between single quotes in the command, so it must not contain one itself.
    const std::string info = RunTool("ogrinfo -ro -so -al '" + path + "'");
    static const std::regex count("Feature Count: (\\d+)");
    int64_t n = 0;
    // ogrinfo prints one count for each layer, so the counts are added up: layers with 3 and 4
    // features give 7.
    for (std::sregex_iterator it(info.begin(), info.end(), count), end; it != end; ++it)
        n += std::stoll((*it)[1].str());
    return n;
}

// The sum of the object counts after the first ";" of an export report.
int64_t ReportedObjects(const std::string& report) {
    // Cutting at the first ";" keeps the number of files out of the sum: "3 állomány; pont: 10,
    // vonal: 5" gives 15, not 18. Every number after that point is counted, and a report without
    // ";" makes substr throw.
    const std::string tail = report.substr(report.find(';'));
    static const std::regex number("\\d+");
    int64_t n = 0;
    for (std::sregex_iterator it(tail.begin(), tail.end(), number), end; it != end; ++it)
        n += std::stoll(it->str());
    return n;
}

// Compares the program's own report with an independent reader. Both formats are written from the
// same map, whose content hash must stay the same.
TEST_F(MainImportTest, GdalReadsBackWhatTheExportReports) {
    // The skip comes before anything is queued or opened, so it leaves no unanswered dialog
    // behind.
    if (!HaveTool("ogrinfo")) GTEST_SKIP() << "ogrinfo is missing";
    QueueModalAnswer(mrCancel); // the import report: the sample holds duplicates
    Form->OpenFiles({FactoryGml("terkepi_kivagat_Tatabanya_bt_3101.gml")});
    EXPECT_EQ(PendingModalAnswers(), 0);
    TMapDoc* m = Form->FActiveMap;
    ASSERT_NE(m, nullptr);
    const uint64_t hash = m->ContentHash();
    const fs::path out = Folder.Dir.Path / "ki";
    fs::create_directories(out);
    std::vector<std::string> texts;
    AnswerAllBoxes(texts, mrOK, 3);
    // The number after the path picks the format: 1 writes one GeoPackage file, 0 a set of Shape
    // files.
    ASSERT_TRUE(Form->ExportShapeFiles(m, (out / "t.gpkg").string(), 1, -1, false));
    ClearModalAnswers();
    const std::string gpkgReport = Status();
    EXPECT_EQ(gpkgReport.rfind("GeoPackage export: ", 0), 0u) << gpkgReport;
    EXPECT_NE(texts.back().find("Táblák:"), std::string::npos) << texts.back();
    EXPECT_EQ(OgrFeatureCount((out / "t.gpkg").string()), ReportedObjects(gpkgReport));

    texts.clear();
    AnswerAllBoxes(texts, mrOK, 3);
    ASSERT_TRUE(Form->ExportShapeFiles(m, (out / "t.shp").string(), 0, -1, false));
    ClearModalAnswers();
    int64_t read = 0;
    // The report covers the whole export, while each Shape file holds only a part, so the parts
    // are summed before comparing.
    for (const std::string& f : ShapeFiles(out)) read += OgrFeatureCount(f);
    EXPECT_EQ(read, ReportedObjects(Status())) << Status();
    // Guards against an empty success, in which nothing is written and 0 equals 0.
    EXPECT_GT(read, 0);
    EXPECT_EQ(m->ContentHash(), hash);
}
} // namespace

namespace {
class MainFileImportTest : public MainImportTest {
protected:
    std::string Sample(const fs::path& relative) {
        // Only the file name is kept, so samples from subfolders land side by side:
        // "dat/2_2213_2026.dat" becomes "2_2213_2026.dat" in the test folder.
        const fs::path target = Folder.Dir.Path / relative.filename();
        fs::copy_file(Resources / "tests" / "adatok" / relative, target,
                      fs::copy_options::overwrite_existing);
        return target.string();
    }
};

TEST_F(MainFileImportTest, DatPairOpensTogetherOnYes) {
    fs::create_directories(FactoryTemplateFolder());
    fs::copy_file(Resources / "sablonok" / "dat.velms", fs::path(FactoryTemplateFolder()) / "dat.velms",
                  fs::copy_options::overwrite_existing);
    const std::string main = Sample("dat/2_2213_2026.dat");
    // The neighbour file is only put next to the main one and never passed to OpenFiles. The
    // window has to find it by itself and ask, and Yes loads both into a single map.
    Sample("dat/szomszed_(2213-1)_2_2213_2026.dat");
    std::string question;
    AnswerBox(question, mrYes);
    Form->OpenFiles({main});
    ASSERT_EQ(Form->FMaps.size(), 1u);
    const TMapDoc& m = *Form->FMaps[0];
    EXPECT_EQ(question.rfind("A fájl párja is megvan:", 0), 0u) << question;
    EXPECT_EQ(m.Name, "2_2213_2026");
    EXPECT_EQ(m.Template->mapScale, 1000); // the FEKVES vote
    // Twelve parcel corners and the eight corners of the building and the EÖI.
    EXPECT_EQ(Status().rfind("Beolvasva: pont: 20, vonal: ", 0), 0u) << Status();
    EXPECT_TRUE(m.Modified);
}

// Two separate paths: a DAT file is refused while its template is missing, and a DXF file opens
// without any template having been copied.
TEST_F(MainFileImportTest, DatWithoutTemplateAndDxfThroughItsDialog) {
    std::string error;
    AnswerBox(error);
    Form->OpenFiles({Sample("dat/2_2213_2026.dat")});
    EXPECT_EQ(error, "Nem található DAT sablon (gyári sablonok: \"" + FactoryTemplateFolder() + "\").");
    EXPECT_TRUE(Form->FMaps.empty());

    const std::string dxf = Sample("ltr7.dxf");
    // Cancelling the DXF dialog must open no map and show no report, so nothing else is queued for
    // this call.
    QueueModalAnswer([](QDialog&) { return int(mrCancel); }); // the import dialog
    Form->OpenFiles({dxf});
    EXPECT_TRUE(Form->FMaps.empty());
    QueueModalAnswer([](QDialog&) { return int(mrOK); });
    std::string report;
    // After OK a report box follows, so its answer is queued behind the one for the dialog.
    AnswerBox(report);
    Form->OpenFiles({dxf});
    ASSERT_EQ(Form->FMaps.size(), 1u);
    EXPECT_EQ(Form->FMaps[0]->Name, "ltr7");
    EXPECT_EQ(report.rfind("DXF import: pont ", 0), 0u) << report;
    EXPECT_FALSE(Form->FMaps[0]->Objects.empty());
}
} // namespace

// The self-test's maps as its command line opens them: the neighbour first, the main map last and
// active, both imported without a file name, the main map at the scale of its change area.
TEST_F(MainImportTest, SelfTestMapsOpenAsTheCommandLineGivesThem) {
    // The order of this list decides the result: the last file opened becomes the active map.
    // AfterMapsOpened is called once, when both are open.
    for (const char* f : {"onteszt_szomszed.gml", "onteszt_terkep.gml"})
        Form->OpenCommandLineFile(FactoryGml(f));
    Form->AfterMapsOpened();
    ASSERT_EQ(Form->FMaps.size(), 2u);
    EXPECT_EQ(Form->FMaps[0]->Name, "onteszt_szomszed");
    EXPECT_EQ(Form->FMaps[1]->Name, "onteszt_terkep");
    EXPECT_EQ(Form->FActiveMap, Form->FMaps[1].get());
    // An imported map has no file of its own yet, so FileName stays empty while Name comes from
    // the source file.
    for (const auto& m : Form->FMaps) EXPECT_EQ(m->FileName, "") << m->Name;
    EXPECT_EQ(Form->FActiveMap->Template->mapScale, 1000);
}
