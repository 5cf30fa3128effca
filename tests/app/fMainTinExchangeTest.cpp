// The TIN export tool and the TIN import command through the main window: the file dialogs and the
// import dialog answered through the modal road, the dialog's own OK button pressed.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "model/uGeometry.h"
#include "support/DocBuilder.h"
#include "support/TestTempDir.h"
#include "surface/fTinImport.h"
#include "surface/uTin.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

namespace {

constexpr int32_t PointLayer = 1, TinLayer = 7, DemLayer = 8, WorkLayer = 9;

// Opens a map with four layers and one TIN of three triangles, the last of which uses a point
// without height. An export therefore writes 2 triangles with 4 nodes and reports 1 left out.
// Tests queue their dialog answers with AnswerFile, Answer or AnswerBox before they trigger the
// command, in the order in which the dialogs will appear.
class MainTinExchangeTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        // The control gets its size before ZoomAll sets the view, since ClickAt turns map
        // coordinates into pixels through the viewport.
        Form->FMapControl->resize(800, 600);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
        auto m = std::make_unique<TMapDoc>();
        m->Name = "terep";
        // The document is moved into Open further down, so a plain pointer is kept here for the
        // tests.
        Map = m.get();
        TDocBuilder b{*Map};
        for (auto [no, name, geom] : {std::tuple{PointLayer, "Pontok", lgPoint},
                                      {TinLayer, "TIN", lgAny},
                                      {DemLayer, "Domborzat TIN", lgAny},
                                      {WorkLayer, "Munka", lgAny}}) {
            TLayerDef& l = b.Layer(no);
            l.name = name;
            l.geometry = geom;
        }
        // A 10 m square in two triangles, and a third one over a point without height.
        const int32_t p1 = Height(b, {0, 0}, 100), p2 = Height(b, {10, 0}, 101),
                      p3 = Height(b, {10, 10}, 102), p4 = Height(b, {0, 10}, 103);
        // HasZ is not set on this point, unlike on those made by Height; this is what makes the
        // third triangle incomplete.
        TMapPoint* bare = b.Point(20, 5, PointLayer);
        bare->No = "9";
        auto t = std::make_unique<TTinEnt>();
        // A flat list with three point ids to a triangle: nine ids make three triangles. The first
        // two share the diagonal p1-p3, and the third is joined to them along p2-p3.
        t->Tris = {p1, p2, p3, p1, p3, p4, p2, bare->Id, p3};
        t->Layer = TinLayer;
        t->Name = "Domb";
        Tin = static_cast<TTinEnt*>(Map->AddObject(std::move(t)));
        Open(std::move(m));
        Form->SetActiveMap(Map);
        Map->ActiveLayer = WorkLayer;
        Form->ZoomAll();
        // Without snapping, a click counts where it lands and is not drawn to a nearby point.
        Form->FTools->SnapOn = false;
        // Cleared last, after the set-up has made its changes, so that a test can tell whether an
        // export marks the map as modified.
        Map->Modified = false;
    }
    // Adds a point with a height and the next running number. It returns the id rather than the
    // pointer, because triangles refer to their points by id.
    int32_t Height(TDocBuilder& b, TPt c, double z) {
        TMapPoint* p = b.Point(c.X, c.Y, PointLayer);
        p->No = std::to_string(++Numbers);
        p->HasZ = true;
        p->Z = z;
        return p->Id;
    }
    // Sends move, press and release at the pixel nearest to the map position. The rounding shifts
    // the point a little, so targets should lie well inside a triangle and not on an edge.
    void ClickAt(TPt p) {
        const auto s = Form->FViewport->MapToScreen(p);
        const int32_t x = int32_t(std::lround(s.X)), y = int32_t(std::lround(s.Y));
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    // The TIN selected beforehand: the tool starts at once.
    void ExportSelected(const std::vector<TMapObject*>& objects) {
        Map->ClearSelection();
        for (TMapObject* o : objects) o->SetSelected(true);
        // The form is told about the new selection before the tool starts, as the tool works from
        // what is selected.
        Form->SelectionChanged(nullptr);
        Trigger("acToolTinExport");
    }
    std::string Path(const std::string& name) const { return (Dir.Path / name).string(); }
    std::string Status() const { return Form->StatusPanelText(3); }
    // Queues an answer for a dialog of type F. If another dialog turns up, the test fails and the
    // dialog is cancelled without calling fill. The pointer shown is kept until the dialog opens,
    // so its target must live at least that long; it tells a test that the dialog really came.
    template <class F> void Answer(std::function<int(F&)> fill, bool* shown = nullptr) {
        QueueModalAnswer([fill, shown](QDialog& d) {
            auto* f = dynamic_cast<F*>(&d);
            EXPECT_NE(f, nullptr);
            if (shown) *shown = true;
            return f ? fill(*f) : int(mrCancel);
        });
    }
    // Collected in the order of the map's objects: the TIN of the fixture comes first, and an
    // imported one follows it.
    std::vector<TTinEnt*> Tins() const {
        std::vector<TTinEnt*> r;
        for (const auto& o : Map->Objects)
            if (auto* t = dynamic_cast<TTinEnt*>(o.get())) r.push_back(t);
        return r;
    }
    // Returns the full path, so that the call can stand directly inside AnswerFile.
    std::string Write(const std::string& name, const std::string& bytes) {
        WriteAll(Path(name), bytes);
        return Path(name);
    }

    TMapDoc* Map = nullptr;
    TTinEnt* Tin = nullptr;
    int Numbers = 0;
    TempDir Dir;
};

// Starts with a space because it is appended to the finished sentence of a status. The one
// triangle is the third of the fixture.
const char* const Skip = " 1 háromszög kimaradt (hiányzó magasság).";

TEST_F(MainTinExchangeTest, ToolPicksTheTinAndEnterWritesTheFileWithoutChangingTheMap) {
    const size_t steps = Map->UndoStack.size();
    bool shown = false;
    std::string offered;
    QueueModalAnswer([&](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(mrCancel);
        shown = true;
        // Only the file name is kept, as the folder offered is of no interest; the name should be
        // that of the TIN.
        offered = fs::path(dlg->selectedFiles().value(0).toStdString()).filename().string();
        // Chosen without an extension: the command has to add .2dm itself.
        dlg->selectFile(QString::fromStdString(Path("felszin")));
        return int(mrOK);
    });
    // Nothing is selected, so the tool cannot start at once and has to wait for a click and Enter.
    Map->ClearSelection();
    Form->SelectionChanged(nullptr);
    Trigger("acToolTinExport");
    // Inside the triangle (0,0), (10,0), (10,10), as y = 2 is below the diagonal at x = 7.
    ClickAt({7, 2});
    int32_t enter = 13;
    Form->MapKeyDown(nullptr, enter, 0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(offered, "Domb");
    EXPECT_TRUE(fs::exists(Path("felszin.2dm")));
    EXPECT_EQ(Status(),
              "TIN exportálása (2DM): 2 háromszög, 4 csomópont (" + Path("felszin.2dm") + ")." + Skip);
    EXPECT_EQ(Map->UndoStack.size(), steps);
    EXPECT_FALSE(Map->Modified);
}

TEST_F(MainTinExchangeTest, EachFormatWritesItsFileAndSaysSo) {
    // What is typed, the index of the chosen filter counted from 1, the name expected on disk and
    // the start of the status.
    struct TCase {
        const char* Typed;
        int Filter;
        const char* Written;
        std::string Status;
    };
    const std::string mesh = ": 2 háromszög, 4 csomópont (";
    // A known extension outweighs the filter: b.XML becomes LandXML although filter 1 is chosen,
    // and keeps its capitals. An ending that is no known format is left in the name and the
    // filter's own is added, so d.b with filter 4 becomes d.b.dae.
    for (const TCase& c :
         {TCase{"a", 1, "a.2dm", "TIN exportálása (2DM)" + mesh},
          {"b.XML", 1, "b.XML", "TIN exportálása (LandXML)" + mesh},
          {"c", 3, "c.ifc", "TIN exportálása (IFC)" + mesh},
          {"d.b", 4, "d.b.dae", "TIN exportálása (COLLADA)" + mesh},
          {"e", 5, "e.txt", "TIN exportálása (sűrített pontlista): 4 eredeti és 1 sűrített pont ("}}) {
        AnswerFile(Path(c.Typed), nullptr, c.Filter);
        ExportSelected({Tin});
        EXPECT_TRUE(fs::exists(Path(c.Written))) << c.Written;
        EXPECT_EQ(Status(), c.Status + Path(c.Written) + ")." + Skip);
        // The filter index is remembered as chosen, even where the typed extension decided the
        // format.
        EXPECT_EQ(Form->FTinExportFilterIndex, c.Filter);
    }
    EXPECT_FALSE(Map->Modified);
}

TEST_F(MainTinExchangeTest, ExtendedNameIsAskedAboutAndTheDenseListReportsMergedPoints) {
    // A fourth triangle reaching a vertex 0.05 mm beside the first corner.
    TDocBuilder b{*Map};
    const int32_t twin = Height(b, {0.00005, 0}, 100), below = Height(b, {5, -8}, 99);
    // The new triangle joins the twin, the point below and p2. Its list holds a copy of Tris[1],
    // made before the insertion can move the array. Six points with height are now in use; the
    // twin falls on p1, which leaves 5 original points and 1 reported as merged.
    Tin->Tris.insert(Tin->Tris.end(), {twin, below, Tin->Tris[1]});
    // The name typed is only "f", so the clash with f.txt appears after the extension is added,
    // and the command has to ask about it itself.
    Write("f.txt", "régi");
    AnswerFile(Path("f"), nullptr, 5);
    std::string question;
    AnswerButton("&Nem", &question);
    ExportSelected({Tin});
    EXPECT_EQ(question, "A(z) \"" + Path("f.txt") + "\" fájl már létezik. Felülírja?");
    // The refusal must leave the old content as it was.
    EXPECT_EQ(ReadAll(Path("f.txt")), "régi");

    AnswerFile(Path("f"), nullptr, 5);
    AnswerButton("&Igen");
    ExportSelected({Tin});
    EXPECT_EQ(Status(), "TIN exportálása (sűrített pontlista): 5 eredeti és 1 sűrített pont (" +
                            Path("f.txt") + "). 1 azonos helyű (egymás fölötti) pont kimaradt." + Skip);
}

TEST_F(MainTinExchangeTest, OneTinAtATimeAndFailuresAreShown) {
    auto t = std::make_unique<TTinEnt>();
    // Assign takes over the data of the first TIN; the name is then changed to tell the two apart.
    t->Assign(*Tin);
    t->Name = "Másik";
    TMapObject* other = Map->AddObject(std::move(t));
    std::string box;
    AnswerBox(box);
    ExportSelected({Tin, other});
    EXPECT_EQ(box, "Egyszerre egy TIN exportálható. Jelöljön ki egyet.");
    EXPECT_EQ(Status(), "TIN exportálása: egyszerre egy TIN exportálható, jelöljön ki egyet.");
    // No file answer was queued: the refusal comes before a file is asked for, and the folder
    // stays empty.
    EXPECT_TRUE(fs::is_empty(Dir.Path));

    // The folder "nincs" was never created, so the file cannot be opened for writing.
    AnswerFile(Path("nincs/a.2dm"));
    AnswerBox(box);
    ExportSelected({Tin});
    EXPECT_EQ(Status().rfind("TIN exportálása: ", 0), 0u) << Status();
    // The box and the status give the same reason after different introductions, so the reason is
    // cut from the status and compared, without fixing its wording here.
    EXPECT_EQ(box, "Az exportálás nem sikerült: " + Status().substr(std::string("TIN exportálása: ").size()));

    // A cancelled dialog ends the command quietly.
    AnswerFile("");
    ExportSelected({Tin});
}

TEST_F(MainTinExchangeTest, ImportPreparesTheDialogAndIsOneUndoStep) {
    // A mesh of one quadrilateral with four nodes: it is split into 2 triangles. The nodes lie
    // about 100 m from the points of the fixture, so none of those can be reused and 4 new points
    // are made.
    const std::string file = Write("Felmérés.2dm", "MESH2D\nND 1 100 100 1\nND 2 110 100 2\nND 3 110 110 3\n"
                                                   "ND 4 100 110 4\nE4Q 1 1 2 3 4 1\n");
    const size_t steps = Map->UndoStack.size();
    bool shown = false;
    AnswerFile(file);
    Answer<TTinImportForm>(
        [&](TTinImportForm& f) {
            EXPECT_EQ(f.edFile->text().toStdString(), file);
            EXPECT_EQ(f.edName->text().toStdString(), "Felmérés");
            // Two layers with "TIN" in their names accept any geometry, and the terrain one is
            // offered. For the points the active layer is offered first.
            EXPECT_EQ(f.TinLayerNo(), DemLayer);
            EXPECT_EQ(f.cbTarget->currentText().toStdString(), "8 – Domborzat TIN");
            EXPECT_EQ(f.PointLayerNo(), WorkLayer);
            // The point layer and the three layers for any geometry can take points, which makes
            // 4.
            EXPECT_EQ(f.cbPoints->count(), 4);
            f.cbPoints->setCurrentIndex(0);
            return int(mrOK);
        },
        &shown);
    Trigger("acTinImport");
    ASSERT_TRUE(shown);
    // Asserted rather than expected, because the next line reads the second element.
    ASSERT_EQ(Tins().size(), 2u);
    TTinEnt* made = Tins()[1];
    EXPECT_EQ(made->Name, "Felmérés");
    EXPECT_EQ(made->Layer, DemLayer);
    EXPECT_TRUE(made->Selected);
    EXPECT_EQ(Status(), "TIN importálása: Felmérés, 2 háromszög, 4 új pont, 0 meglévő pont. 1 négyszög két "
                        "háromszögre bontva.");
    EXPECT_EQ(Map->UndoStack.size(), steps + 1);
    EXPECT_EQ(Map->UndoCaption(), "TIN importálása");
    // One undo takes the imported TIN out of the map again, so made is not used after this.
    Form->MiUndo(nullptr);
    EXPECT_EQ(Tins().size(), 1u);
}

TEST_F(MainTinExchangeTest, ImportWarnsOnlyAboutLeftOutElementsAndUnknownUnits) {
    // Two surfaces of three points and one face each, with a linear unit that is not known. The
    // point ids start from 1 in both, and the expected 6 new points show that they are kept apart.
    const std::string xml =
        "<LandXML><Units><Metric linearUnit=\"rőf\"/></Units><Surfaces>" +
        std::string(
            "<Surface name=\"A\"><Definition surfType=\"TIN\"><Pnts><P id=\"1\">0 0 1</P><P id=\"2\">0 10 "
            "2</P><P id=\"3\">10 10 3</P></Pnts><Faces><F>1 2 3</F></Faces></Definition></Surface>") +
        "<Surface name=\"B\"><Definition surfType=\"TIN\"><Pnts><P id=\"1\">50 50 1</P><P id=\"2\">50 60 "
        "2</P><P id=\"3\">60 60 3</P></Pnts><Faces><F>1 2 "
        "3</F></Faces></Definition></Surface></Surfaces></LandXML>";
    AnswerFile(Write("ket.xml", xml));
    Answer<TTinImportForm>([](TTinImportForm& f) {
        // An import without a name is accepted here; the file brings two surfaces.
        f.edName->clear();
        return int(mrOK);
    });
    std::string box;
    AnswerBox(box);
    Trigger("acTinImport");
    EXPECT_EQ(Status(),
              "TIN importálása: 2 TIN, 2 háromszög, 6 új pont, 0 meglévő pont. A fájl hosszegysége (rőf) "
              "ismeretlen: a koordináták átszámítás nélkül, méterként kerültek be.");
    EXPECT_EQ(box, Status());
    // The one of the fixture and the two imported.
    EXPECT_EQ(Tins().size(), 3u);

    // Unsupported elements warn as well.
    AnswerFile(Write("vonal.2dm",
                     "MESH2D\nND 1 200 0 1\nND 2 210 0 2\nND 3 210 10 3\nE3T 1 1 2 3 1\nE2L 2 1 2 1\n"));
    // The file has one triangle and one line element (E2L); the triangle is imported and the line
    // is counted as left out.
    Answer<TTinImportForm>([](TTinImportForm&) { return int(mrOK); });
    AnswerBox(box);
    Trigger("acTinImport");
    EXPECT_EQ(
        box,
        "TIN importálása: vonal, 1 háromszög, 3 új pont, 0 meglévő pont. 1 nem támogatott elem kimaradt.");
}

TEST_F(MainTinExchangeTest, ImportDialogRefusalsAndAFailedImportChangeNothing) {
    // Compared only at the end, so that it covers the four refused imports together.
    const size_t steps = Map->UndoStack.size();
    const std::string file =
        Write("domb.2dm", "MESH2D\nND 1 0 0 1\nND 2 10 0 2\nND 3 10 10 3\nE3T 1 1 2 3 1\n");
    std::string box;
    AnswerFile(file);
    Answer<TTinImportForm>([](TTinImportForm& f) {
        // Differs from the existing "Domb" in case and in the spaces around it: the name is
        // trimmed and compared without regard to case.
        f.edName->setText(" DOMB ");
        return int(mrOK);
    });
    AnswerBox(box);
    Trigger("acTinImport");
    EXPECT_EQ(box, "Ilyen nevű TIN már van a térképen: DOMB");

    // Nothing chosen for the points, then no layer of any geometry in the template.
    AnswerFile(file);
    Answer<TTinImportForm>([](TTinImportForm& f) {
        f.cbPoints->setCurrentIndex(-1);
        return int(mrOK);
    });
    AnswerBox(box);
    Trigger("acTinImport");
    EXPECT_EQ(box, "A sablonban nincs olyan réteg, amelyre pont kerülhet.");

    // Only the point layer keeps its geometry, so points would still have a place but the TIN has
    // none.
    for (auto& l : Map->Template->Layers)
        if (l->no != PointLayer) l->geometry = lgPolygon;
    AnswerFile(file);
    Answer<TTinImportForm>([](TTinImportForm&) { return int(mrOK); });
    AnswerBox(box);
    Trigger("acTinImport");
    EXPECT_EQ(box,
              "A TIN csak bármilyen geometriájú („any”) rétegre kerülhet; a sablonban nincs ilyen réteg.");

    // Layers are suitable again, so this time the dialog passes and the import fails on reading
    // the file.
    for (auto& l : Map->Template->Layers) l->geometry = lgAny;
    AnswerFile(Write("rossz.2dm", "nem háló"));
    Answer<TTinImportForm>([](TTinImportForm&) { return int(mrOK); });
    AnswerBox(box);
    Trigger("acTinImport");
    EXPECT_EQ(Status(), "TIN importálása: a fájl nem 2DM hálófájl (az első sora nem MESH2D)");
    EXPECT_EQ(box, "Az importálás nem sikerült: a fájl nem 2DM hálófájl (az első sora nem MESH2D)");
    EXPECT_EQ(Map->UndoStack.size(), steps);
    EXPECT_EQ(Tins().size(), 1u);
}

TEST_F(MainTinExchangeTest, ImportWithoutAnActiveMapShowsTheSharedBox) {
    // The action is disabled then; the handler itself still refuses.
    Form->SetActiveMap(nullptr);
    // Actions take their enabled state from this update, so it must follow the change of the
    // active map.
    Form->UpdateAllActions();
    EXPECT_FALSE(Form->Action("acTinImport")->isEnabled());
    std::string box;
    AnswerBox(box);
    // Called directly, because a disabled QAction does not respond to a trigger.
    Form->MiTinImport(nullptr);
    EXPECT_EQ(box, "Nincs aktív térkép. Hozzon létre vagy nyisson meg egyet.");
}

TEST_F(MainTinExchangeTest, UnderTheSelfTestNothingWaitsAndTheLogTakesTheStatus) {
    Form->FSelfTest = true;
    // In self-test mode the path comes from this field and no file answer is queued. The extension
    // chooses COLLADA.
    Form->TinFileTestName = Path("onteszt.dae");
    ExportSelected({Tin});
    EXPECT_TRUE(fs::exists(Path("onteszt.dae")));
    // Stops the test here if the log is empty, since back() on an empty container is undefined.
    ASSERT_FALSE(Form->FSelfTestLog.empty());
    EXPECT_EQ(Form->FSelfTestLog.back(), "     TIN exportálása (COLLADA): 2 háromszög, 4 csomópont (" +
                                             Path("onteszt.dae") + ")." + Skip);

    // The nodes have the same plan positions as three corners of the fixture but heights of 1 to 3
    // instead of 100 to 102; the status counts them as new points, not as existing ones.
    Form->TinFileTestName =
        Write("onteszt.2dm", "MESH2D\nND 1 0 0 1\nND 2 10 0 2\nND 3 10 10 3\nE3T 1 1 2 3 1\n"
                             "E2L 2 1 2 1\n");
    int hooked = 0;
    Form->TinImportTestHook = [&hooked](QDialog& d) {
        ++hooked;
        // A failed assert returns from the lambda only, which is enough to keep the cast below
        // from running on another type.
        ASSERT_TRUE(dynamic_cast<TTinImportForm*>(&d));
        static_cast<TTinImportForm&>(d).edName->setText("Önteszt");
    };
    Form->TinImportTestResult = mrOK;
    Trigger("acTinImport");
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(Form->FSelfTestLog.back(), "     TIN importálása: Önteszt, 1 háromszög, 3 új pont, 0 meglévő "
                                         "pont. 1 nem támogatott elem kimaradt.");
    // Switched off again so that the fixture is taken down in normal mode.
    Form->FSelfTest = false;
}

} // namespace
