/*
 * Runs the raster commands through the form's actions and checks their effect on the map, the
 * status text and the undo stack. Most tests place entities directly in a document, select some of
 * them and call Trigger. A dialog is answered from a queue, so AnswerPath or AnswerBox has to be
 * called before the command that opens it. Where undo steps matter, the history is cleared or its
 * size noted after the setup, so that only the command's own step counts.
 */
#include "app/SidePanelFixture.h"

#include "raster/uRasterCache.h"
#include "raster/uRasterOps.h"
#include "support/TestLocale.h"
#include "support/TestTempDir.h"

#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QMenu>

#include <cmath>
#include <filesystem>

namespace {
namespace fs = std::filesystem;

// What a queued file or folder dialog was shown as.
struct ShownDialog {
    bool Shown = false;
    std::string Name, Title;
    QStringList Filters;
    bool Folder = false;
};

// Fixture for the raster commands: it queues dialog answers, triggers actions by name and builds
// rasters and polygons of known position. The entity pointers it hands out belong to the map and
// are good only as long as the map keeps those objects.
class RasterCommandsTest : public SidePanelTest {
protected:
    // Answers the next file or folder dialog with path (cancels with an empty one).
    void AnswerPath(const std::string& path, ShownDialog* shown = nullptr) {
        // The path is captured by value, but shown is a plain pointer. The caller's struct has to
        // live until the dialog has been answered or the queue is cleared.
        QueueModalAnswer([path, shown](QDialog& d) {
            auto* dlg = dynamic_cast<QFileDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            // A dialog of another type is cancelled after the failure is recorded, so the command
            // can return and the test goes on.
            if (!dlg) return int(mrCancel);
            if (shown) {
                shown->Shown = true;
                shown->Name = dlg->objectName().toStdString();
                shown->Title = dlg->windowTitle().toStdString();
                shown->Filters = dlg->nameFilters();
                shown->Folder = dlg->fileMode() == QFileDialog::Directory;
            }
            if (path.empty()) return int(mrCancel);
            // In folder mode the dialog is moved to the folder before that folder is selected.
            if (dlg->fileMode() == QFileDialog::Directory) dlg->setDirectory(QString::fromStdString(path));
            dlg->selectFile(QString::fromStdString(path));
            return int(mrOK);
        });
    }
    void Trigger(const char* name) {
        // The enabled states are brought up to date first, because QAction::trigger does nothing
        // on a disabled action.
        Form->UpdateAllActions();
        QAction* a = Form->Action(name);
        // A failed ASSERT leaves only this helper, and the calling test carries on after it.
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    std::string Status() const { return Form->StatusPanelText(3); }
    std::string WritePng(const fs::path& file, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // An EXPECT, since ASSERT needs a function that returns void.
        EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
        return file.string();
    }
    // 100 × 100 pixels of one map unit with the lower left corner at (x, y).
    static TRasterEnt* Raster(TMapDoc* m, double x, double y, const std::string& path, int32_t order = 0) {
        auto r = std::make_unique<TRasterEnt>();
        // F is the upper edge, hence y + 100. With x = 50 and y = 0 the image covers 50 to 150
        // across and 0 to 100 upwards.
        r->Layer = 1, r->W = r->H = 100, r->C = x, r->F = y + 100, r->Path = path, r->Order = order;
        return static_cast<TRasterEnt*>(m->AddObject(std::move(r)));
    }
    static TPolyEnt* Square(TMapDoc* m, double x, double y, double size) {
        TIdArray ring;
        // The corners run counterclockwise from the lower left one. Each becomes a point of the
        // map, and the ring holds their ids.
        for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
            ring.push_back(AddPoint(m, 1, x + dx * size, y + dy * size)->Id);
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Layer = 1, poly->Rings = {ring};
        return static_cast<TPolyEnt*>(m->AddObject(std::move(poly)));
    }
    static void Select(TMapDoc* m, const std::vector<TMapObject*>& objects) {
        m->ClearSelection();
        for (TMapObject* o : objects) o->SetSelected(true);
    }
    static std::vector<TRasterEnt*> Rasters(const TMapDoc* m) {
        std::vector<TRasterEnt*> r;
        for (const auto& o : m->Objects)
            if (auto* ras = dynamic_cast<TRasterEnt*>(o.get())) r.push_back(ras);
        return r;
    }
    // Gives null if the form has no menu of this name, and ClipMenuTexts uses the result
    // unchecked. It is meant for after the menu has been built.
    QMenu* ClipMenu() const { return Form->findChild<QMenu*>("pmRasterClip"); }
    std::vector<std::string> ClipMenuTexts() const {
        std::vector<std::string> r;
        // Separators are listed as "-" and take up a position, so an index in this list is also an
        // index among the menu's actions.
        for (QAction* a : ClipMenu()->actions())
            r.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        return r;
    }

    TempDir Dir;
};

TEST_F(RasterCommandsTest, AnImageWithoutGeoreferenceIsCentredInTheView) {
    TMapDoc* m = OpenMap("A");
    // The control and the viewport are both given the size. At zoom 1 the expected pixel size can
    // then be worked out from 1000 × 500 alone.
    Form->FMapControl->resize(1000, 500);
    Form->FViewport->ClientWidth = 1000, Form->FViewport->ClientHeight = 500;
    Form->FViewport->Zoom = 1;
    Form->FViewport->Center = TPt{5000, 3000};
    const std::string file = WritePng(Dir.Path / "kép.png", 2000, 1000);
    ShownDialog shown;
    AnswerPath(file, &shown);
    Trigger("acRasterAdd");
    EXPECT_EQ(shown.Name, "dlgRasterOpen");
    EXPECT_EQ(shown.Title, "Raszterkép");
    EXPECT_EQ(shown.Filters,
              QStringList({"Raszterképek (*.tif *.tiff *.jpg *.jpeg *.png)", "Minden fájl (*.*)"}));
    const std::vector<TRasterEnt*> rasters = Rasters(m);
    ASSERT_EQ(rasters.size(), 1u);
    TRasterEnt& r = *rasters[0];
    EXPECT_EQ(r.Path, file);
    // The smaller ratio is 0.5, so the pixel size is 0.4 and the image covers 800 × 400 map units,
    // which leaves a margin on each side.
    EXPECT_NEAR(r.PixelSize(), 0.4, 1e-12); // 0.8 × min(1000 / 2000, 500 / 1000)
    // Pixel (1000, 500) is the middle of the 2000 × 1000 image and must fall on the centre of the
    // view.
    const TPt centre = r.PixelToMap(1000, 500);
    EXPECT_NEAR(centre.X, 5000, 1e-9);
    EXPECT_NEAR(centre.Y, 3000, 1e-9);
    EXPECT_EQ(r.Layer, m->ActiveLayer);
    EXPECT_TRUE(r.Selected);
    EXPECT_EQ(m->SelectedCount(), 1);
    EXPECT_EQ(m->UndoStack.size(), 1u);
    EXPECT_EQ(m->UndoCaption(), "Raszterkép");
    EXPECT_EQ(Status(), "A képnek nincs georeferenciája: a nézet közepére került, a helyzete az "
                        "attribútumpanelen állítható.");
    // The view shows the image once it is loaded.
    TRasterImage* img = RasterCache().RequestImage(file);
    ASSERT_NE(img, nullptr);
    // The view can draw the picture only once it is loaded, so the test waits here before it
    // refreshes.
    ASSERT_TRUE(img->WaitReady(60000));
    Form->RefreshView(false);
    // The middle of the 1000 × 500 view. The mask drops the alpha byte, so only the colour is
    // compared.
    EXPECT_EQ(Form->FMapImage.pixel(500, 250) & 0xFFFFFF, QColor(Qt::darkGreen).rgb() & 0xFFFFFF);
    // A layer for points only takes no image.
    m->Template->LayerByNo(1)->geometry = lgPoint;
    // The geometry was changed directly in the template, so the actions have to be updated before
    // the enabled state is read.
    Form->UpdateAllActions();
    EXPECT_FALSE(Form->Action("acRasterAdd")->isEnabled());
}

TEST_F(RasterCommandsTest, AGeoreferencedImageKeepsItsPlaceAndAnUnreadableOneAddsNothing) {
    TMapDoc* m = OpenMap("A");
    Form->ShowStatus("");
    // Called directly and not through the action, so no file dialog needs an answer.
    TRasterEnt* r = Form->AddRasterImage(std::string(VELM_TEST_FIXTURES_DIR) + "/raster/world.png");
    ASSERT_NE(r, nullptr);
    // world.wld: 2 map units a pixel, the upper left pixel's centre at (600001, 199999).
    EXPECT_DOUBLE_EQ(r->A, 2);
    EXPECT_DOUBLE_EQ(r->E, -2);
    // The world file gives the centre of the pixel, while C and F give its outer corner. Half a
    // pixel is 1 unit: 600001 − 1 = 600000 and 199999 + 1 = 200000.
    EXPECT_DOUBLE_EQ(r->C, 600000);
    EXPECT_DOUBLE_EQ(r->F, 200000);
    EXPECT_EQ(Status(), "");

    const fs::path bad = Dir.Path / "rossz.png";
    // The name ends in .png but the content is plain text, so the file exists and still cannot be
    // read as an image.
    WriteAll(bad, "nem kép");
    std::string text;
    // Two answers are queued in the order the dialogs come: first the file dialog, then the
    // message box, whose text goes into text.
    AnswerPath(bad.string());
    AnswerBox(text);
    Trigger("acRasterAdd");
    // rfind with position 0 tests for a prefix, so the rest of the message is left open.
    EXPECT_EQ(text.rfind("A kép nem olvasható", 0), 0u) << text;
    EXPECT_EQ(Rasters(m).size(), 1u);
    // The one step comes from the first image. The failed attempt must add none, and must leave
    // that image selected.
    EXPECT_EQ(m->UndoStack.size(), 1u);
    EXPECT_TRUE(r->Selected);
}

// The C library in each locale in full, as the program had it before it kept C's numbers: the world
// file is read by the program's own number reader either way.
TEST_F(RasterCommandsTest, WorldFilesPlaceImagesAlikeInEveryLocale) {
    for (const char* name : TestLocales) {
        // The locale object lives for one round of the loop, so everything down to the end of the
        // round runs under it.
        TTestLocale locale(name);
        ASSERT_TRUE(locale.Ok()) << name << " is not installed (scripts/setup.sh makes it)";
        const fs::path folder = Dir.Path / name;
        fs::create_directories(folder);
        TMapDoc* m = OpenMap(name);
        Form->ShowStatus("");
        const std::string photo = WritePng(folder / "ortofoto.png", 40, 20);
        // The lines are the x scale, two rotations, the y scale and the centre of the upper left
        // pixel. Half a pixel is 0.25, so the corner is at 650000.25 − 0.25 = 650000 and 240000.75
        // + 0.25 = 240001.
        WriteAll(folder / "ortofoto.pgw", "0.5000000000\n0\n0\n-0.5000000000\n650000.25\n240000.75\n");
        AnswerPath(photo);
        Trigger("acRasterAdd");
        const std::vector<TRasterEnt*> rasters = Rasters(m);
        ASSERT_EQ(rasters.size(), 1u) << name;
        TRasterEnt* r = rasters[0];
        EXPECT_DOUBLE_EQ(r->A, 0.5) << name;
        EXPECT_DOUBLE_EQ(r->E, -0.5) << name;
        EXPECT_DOUBLE_EQ(r->C, 650000) << name;
        EXPECT_DOUBLE_EQ(r->F, 240001) << name;
        EXPECT_EQ(Status(), "") << name;

        // The panel's file edit takes the new image's world file, written with decimal commas.
        const std::string other = WritePng(folder / "uj.png", 40, 20);
        // Half a pixel is 0.125 here: 650100.125 − 0.125 = 650100 and 240200.125 + 0.125 =
        // 240200.25. Reading only up to the comma would give a scale of 0.
        WriteAll(folder / "uj.pgw", "0,25\n0\n0\n-0,25\n650100,125\n240200,125\n");
        ShowPanelOf({r});
        int row = -1;
        for (int i = 0; i < Form->vleAttr->rowCount(); ++i)
            if (Form->vleAttr->item(i, 0)->text() == "Fájl") row = i;
        ASSERT_GE(row, 0);
        AnswerPath(other);
        Form->AttrEditRow(row);
        // Taken from the map again, so that the checks do not depend on the edit having kept the
        // same object.
        r = Rasters(m).at(0);
        EXPECT_EQ(r->Path, other) << name;
        EXPECT_DOUBLE_EQ(r->A, 0.25) << name;
        EXPECT_DOUBLE_EQ(r->E, -0.25) << name;
        EXPECT_DOUBLE_EQ(r->C, 650100) << name;
        EXPECT_DOUBLE_EQ(r->F, 240200.25) << name;
    }
}

TEST_F(RasterCommandsTest, ClippingOffersAChoiceOnlyForSeveralImages) {
    TMapDoc* m = OpenMap("A");
    // The ampersand would mark a shortcut key in a Qt menu text, and the other path has
    // backslashes. Both names have to come out right in the menu below.
    TRasterEnt* amp = Raster(m, 0, 0, "/képek/a&b.png");
    TRasterEnt* other = Raster(m, 50, 0, "C:\\képek\\c.png");
    TPolyEnt* left = Square(m, 10, 10, 20);   // under the first only
    TPolyEnt* middle = Square(m, 60, 10, 20); // under both
    TPolyEnt* away = Square(m, 500, 500, 10);
    m->ClearUndoRedo();
    Form->FRasterClipPreset = 99; // an entry out of range clicks nothing, the menu never shows

    Trigger("acRasterClip");
    EXPECT_EQ(Status(), "Kivágás: jelöljön ki egy poligont vagy zárt vonalláncot.");
    Select(m, {away});
    Trigger("acRasterClip");
    EXPECT_EQ(Status(), "Kivágás: a poligon alatt nincs raszterkép.");
    EXPECT_FALSE(m->CanUndo());

    Select(m, {left});
    Trigger("acRasterClip");
    // With a single image under the polygon there is nothing to choose, so it is clipped at once,
    // despite the preset.
    EXPECT_FALSE(Form->FRasterClipMenuShown);
    EXPECT_EQ(Status(), "1 raszterkép kivágva.");
    EXPECT_EQ(m->UndoCaption(), "Kép kivágása");
    EXPECT_FALSE(amp->ClipRings.empty());
    EXPECT_TRUE(other->ClipRings.empty());

    // Two images under the polygon: their names (the ampersand literal), then all and cancel.
    Select(m, {middle});
    // Positions count the separators: 0 and 1 are the images, 3 is all of them and 5 is cancel.
    // The entries in the cases below are these positions.
    const std::vector<std::string> menu = {"a&&b.png", "c.png", "-", "Mindegyik képre (2)", "-", "Mégse"};
    const struct {
        int Entry;
        const char* Message; // nullptr: nothing clipped
        bool AmpClipped, OtherClipped;
    } cases[] = {{5, nullptr, false, false},
                 {1, "1 raszterkép kivágva.", false, true},
                 {0, "1 raszterkép kivágva.", true, false},
                 {3, "2 raszterkép kivágva.", true, true}};
    for (const auto& c : cases) {
        // The clips are removed by hand, which leaves the undo stack to the command. Each case
        // starts from two unclipped images.
        amp->ClipRings.clear();
        other->ClipRings.clear();
        Form->ShowStatus("");
        const size_t undo = m->UndoStack.size();
        Form->FRasterClipPreset = c.Entry;
        Trigger("acRasterClip");
        EXPECT_TRUE(Form->FRasterClipMenuShown) << c.Entry;
        EXPECT_EQ(ClipMenuTexts(), menu) << c.Entry;
        // Clipping both images still has to be one undo step, and cancelling none.
        EXPECT_EQ(m->UndoStack.size(), undo + (c.Message ? 1 : 0)) << c.Entry;
        EXPECT_EQ(Status(), c.Message ? c.Message : "") << c.Entry;
        EXPECT_EQ(!amp->ClipRings.empty(), c.AmpClipped) << c.Entry;
        EXPECT_EQ(!other->ClipRings.empty(), c.OtherClipped) << c.Entry;
    }

    // With an image selected, only the selection is clipped, without a choice.
    for (TRasterEnt* r : Rasters(m)) r->ClipRings.clear();
    // Both images lie under this polygon, so it is the selected image alone that spares the user
    // the menu.
    Select(m, {middle, other});
    Trigger("acRasterClip");
    EXPECT_FALSE(Form->FRasterClipMenuShown);
    EXPECT_EQ(Status(), "1 raszterkép kivágva.");
    EXPECT_TRUE(amp->ClipRings.empty());
    EXPECT_FALSE(other->ClipRings.empty());

    // The menu's entries, clicked once another map is active, leave that map alone even where its
    // objects carry the same ids.
    Select(m, {middle});
    // Entry 5 is cancel, so the menu gets built for map A without clipping anything.
    Form->FRasterClipPreset = 5;
    Trigger("acRasterClip");
    TMapDoc* b = OpenMap("B");
    TRasterEnt* twin = Raster(b, 0, 0, "/x.png");
    // Equal ids are the point of this part. If they differed, a late click could miss the twin
    // merely because its id was not found.
    ASSERT_EQ(twin->Id, amp->Id);
    Select(b, {Square(b, 10, 10, 20)});
    Form->ShowStatus("");
    // Stands for a late click on the first image's entry, and the next line for one on the entry
    // for all images. Map B has a suitable polygon selected, so nothing but the change of map
    // holds them back.
    ClipMenu()->actions()[0]->trigger();
    Form->MiRasterClipAllClick(nullptr);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(twin->ClipRings.empty());
}

TEST_F(RasterCommandsTest, ClearFrontAndBackChangeInOneStepOrSayWhy) {
    TMapDoc* m = OpenMap("A");
    TRasterEnt* a = Raster(m, 0, 0, "/a.png", 0);
    TRasterEnt* b = Raster(m, 0, 0, "/b.png", 1);
    a->ClipRings = {{{0, 0}, {10, 0}, {10, 10}}};
    m->ClearUndoRedo();
    // The cases run in order on the same two images and build on each other. The clip is removed
    // once, then a moves to the front, where a second attempt has nothing to do, and finally goes
    // back behind b.
    const struct {
        const char* Action;
        TRasterEnt* Selected;
        const char* Caption; // nullptr: nothing changes
        const char* Message;
    } cases[] = {
        {"acRasterClipClear", nullptr, nullptr, "Kivágás törlése: jelöljön ki egy kivágott raszterképet."},
        {"acRasterClipClear", b, nullptr, "Kivágás törlése: jelöljön ki egy kivágott raszterképet."},
        {"acRasterClipClear", a, "Kivágás törlése", nullptr},
        {"acRasterFront", nullptr, nullptr, "Sorrend: jelöljön ki egy raszterképet."},
        {"acRasterFront", a, "Kép sorrendje", nullptr},
        {"acRasterFront", a, nullptr, "Sorrend: jelöljön ki egy raszterképet."}, // already on top
        {"acRasterBack", a, "Kép sorrendje", nullptr},
        {"acRasterBack", nullptr, nullptr, "Sorrend: jelöljön ki egy raszterképet."},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.Action) + (c.Caption ? " change" : " nothing");
        m->ClearSelection();
        if (c.Selected) c.Selected->SetSelected(true);
        Form->ShowStatus("");
        const size_t undo = m->UndoStack.size();
        Trigger(c.Action);
        // A command that changes nothing has to leave the undo stack alone and give its reason in
        // the status text.
        EXPECT_EQ(m->UndoStack.size(), undo + (c.Caption ? 1 : 0)) << label;
        if (c.Caption) {
            EXPECT_EQ(m->UndoCaption(), c.Caption) << label;
        }
        EXPECT_EQ(Status(), c.Message ? c.Message : "") << label;
    }
    EXPECT_TRUE(a->ClipRings.empty());
    // a went to the front and back again, so it ends up below b as at the start.
    EXPECT_LT(a->Order, b->Order);
}

TEST_F(RasterCommandsTest, OpeningAMapReportsItsMissingImages) {
    // The map is built and saved outside the form, so the form meets it only when the file is
    // opened.
    auto source = std::make_unique<TMapDoc>();
    source->NewFromTemplate(nullptr);
    const std::string present = WritePng(Dir.Path / "van.png", 4, 4);
    const std::string missing = (Dir.Path / "nincs" / "kep1.tif").string();
    Raster(source.get(), 0, 0, present);
    Raster(source.get(), 0, 0, missing);
    Raster(source.get(), 0, 0, (Dir.Path / "nincs" / "kep2.tif").string());
    const std::string file = (Dir.Path / "terkep.velm").string();
    source->SaveMapXml(file);
    Form->ShowStatus("");
    AnswerPath(file);
    Trigger("acOpen");
    ASSERT_EQ(Form->FMaps.size(), 1u);
    // Two of the three images are missing. The message gives the count but names only the first
    // one.
    EXPECT_EQ(Status(), "2 raszterkép fájlja hiányzik (" + missing +
                            "): a helyükön a keret látszik. Raszter › Hiányzó képek keresése…");
}

TEST_F(RasterCommandsTest, RelocatingFindsImagesByNameAndSkipsAmbiguousOnes) {
    TMapDoc* m = OpenMap("A");
    for (const char* sub : {"egy", "ketto/mely"}) fs::create_directories(Dir.Path / "kepek" / sub);
    // The contents are no images. That is enough here, because the search goes by file name.
    WriteAll(Dir.Path / "kepek" / "egy" / "a.png", "x");
    WriteAll(Dir.Path / "kepek" / "ketto" / "mely" / "a.png", "x");
    // The upper case name must be found for "b.png", so the comparison has to ignore case.
    WriteAll(Dir.Path / "kepek" / "ketto" / "mely" / "B.PNG", "x");
    TRasterEnt* a = Raster(m, 0, 0, "D:\\regi\\a.png");
    TRasterEnt* b = Raster(m, 0, 0, "D:\\regi\\b.png");
    Raster(m, 0, 0, "D:\\regi\\c.png");
    m->ClearUndoRedo();

    ShownDialog shown;
    // The empty path cancels the folder dialog. It must then change nothing, which the undo check
    // below confirms.
    AnswerPath("", &shown);
    Trigger("acRasterRelocate");
    EXPECT_EQ(shown.Name, "dlgRasterDir");
    EXPECT_EQ(shown.Title, "A képek mappája");
    EXPECT_TRUE(shown.Folder);
    EXPECT_FALSE(m->CanUndo());

    AnswerPath((Dir.Path / "kepek").string());
    Trigger("acRasterRelocate");
    // Only b is found. The name a.png occurs in two folders, so it counts as skipped and also as
    // still missing, together with c.png, which is nowhere: 1 found, 2 missing, 1 skipped.
    EXPECT_EQ(Status(), "Megtalált képek: 1, továbbra is hiányzik: 2. Azonos fájlnév miatt kimaradt: 1, "
                        "ezeket a Fájl mezőben adja meg.");
    EXPECT_EQ(b->Path, (Dir.Path / "kepek" / "ketto" / "mely" / "B.PNG").string());
    EXPECT_EQ(a->Path, "D:\\regi\\a.png");
    EXPECT_EQ(m->UndoCaption(), "Hiányzó képek");

    // Without anything missing the folder is not asked for.
    for (TRasterEnt* r : Rasters(m)) r->Path = b->Path;
    // Cleared because the struct still holds the earlier dialog, which would make the check of
    // Shown fail.
    shown = {};
    AnswerPath("", &shown);
    Trigger("acRasterRelocate");
    EXPECT_FALSE(shown.Shown);
    EXPECT_EQ(Status(), "A térképnek nincs hiányzó raszterképe.");
    // The queued answer was not used, as no dialog came up. It is removed so that it does not stay
    // in the queue.
    ClearModalAnswers();
}

TEST_F(RasterCommandsTest, ThePanelsFileEditRepointsTheImage) {
    TMapDoc* m = OpenPanelMap();
    auto ras = std::make_unique<TRasterEnt>();
    // One unit a pixel from the upper left corner (100, 800), so the image covers 100 to 1100
    // across and 300 to 800 upwards.
    ras->Layer = 4, ras->W = 1000, ras->H = 500, ras->A = 1, ras->E = -1, ras->C = 100, ras->F = 800;
    ras->Path = "/regi/kep.png";
    const int32_t id = m->AddObject(std::move(ras))->Id;
    m->ClearUndoRedo();
    ShowPanelOf({m->FindById(id)});

    std::string text;
    AnswerBox(text);
    // The spaces around the path must be trimmed, as the message shows it without them.
    Form->ApplyPropertyEdit("Fájl", " /nincs/ilyen.png ");
    EXPECT_EQ(text, "A fájl nem található: /nincs/ilyen.png");
    // The refused edit put the map back as it was: the object is a new one.
    auto* r = dynamic_cast<TRasterEnt*>(m->FindById(id));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Path, "/regi/kep.png");
    EXPECT_FALSE(m->CanUndo());

    // A picture of twice the pixels keeps its corners.
    const std::string file = WritePng(Dir.Path / "uj.png", 2000, 1000);
    // Shown again with the object looked up after the refused edit, as the earlier pointer no
    // longer stands for it.
    ShowPanelOf({r});
    int row = -1;
    for (int i = 0; i < Form->vleAttr->rowCount(); ++i)
        if (Form->vleAttr->item(i, 0)->text() == "Fájl") row = i;
    ShownDialog shown;
    AnswerPath(file, &shown);
    Form->AttrEditRow(row);
    EXPECT_EQ(shown.Name, "dlgRasterOpen");
    EXPECT_EQ(r->Path, file);
    EXPECT_EQ(r->W, 2000);
    // The width of 1000 units is now spread over 2000 pixels, so the scale halves to 0.5.
    EXPECT_DOUBLE_EQ(r->A, 0.5);
    EXPECT_DOUBLE_EQ(r->E, -0.5);
    // Corner 2 is the lower right one: 100 + 2000 × 0.5 = 1100 and 800 − 1000 × 0.5 = 300, the
    // same place as before.
    const TPt corner = r->CornerMapPoint(2);
    EXPECT_DOUBLE_EQ(corner.X, 1100);
    EXPECT_DOUBLE_EQ(corner.Y, 300);
    // The new path, the size and the scale have to be undone together, as one step.
    EXPECT_EQ(m->UndoStack.size(), 1u);
    EXPECT_EQ(m->UndoCaption(), "Adatmódosítás");
}
} // namespace
