// The 3D view through the main window: opened on the TIN of a selected contour set, following the
// map's edits, gone with its map; its camera and, without OpenGL, its info line and save.
#include "app/MainEditFixture.h"
#include "app/QueuedAnswers.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"
#include "surface/fView3D.h"
#include "surface/uContour.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

const char* const NoGl =
    "Az OpenGL nem érhető el ezen a gépen (videokártya-meghajtó, távoli asztal): a 3D nézet nem rajzolható.";

class MainView3DTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        // A 20 x 20 m square rising to the north-east, split in two.
        for (auto [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}}) {
            TMapPoint* p = AddPoint(1000 + x, 2000 + y);
            p->HasZ = true;
            p->Z = 100 + (x + y) / 4;
            Ids.push_back(p->Id);
        }
        Tin = AddTin("Terep", {Ids[0], Ids[1], Ids[2], Ids[0], Ids[2], Ids[3]});
        auto set = std::make_unique<TContourEnt>();
        set->TinId = Tin->Id;
        set->Layer = 9;
        set->MajorStep = 5;
        Set = static_cast<TContourEnt*>(Map->AddObject(std::move(set)));
    }
    void TearDown() override {
        if (TView3DForm* f = View3DForm()) delete f;
        MainEditTest::TearDown();
    }
    TTinEnt* AddTin(const std::string& name, TIdArray tris) {
        auto t = std::make_unique<TTinEnt>();
        t->Name = name;
        t->Layer = 7;
        t->Tris = std::move(tris);
        return static_cast<TTinEnt*>(Map->AddObject(std::move(t)));
    }
    TView3DForm& OpenOnContours() {
        Set->Selected = true;
        Trigger("acView3D");
        TView3DForm* f = View3DForm();
        EXPECT_NE(f, nullptr);
        return *f;
    }
    std::vector<int32_t> Ids;
    TTinEnt* Tin = nullptr;
    TContourEnt* Set = nullptr;
};

} // namespace

TEST_F(MainView3DTest, OpensOnTheSelectedContoursTinAndFollowsEdits) {
    TTinEnt* flat = AddTin("Üres", {Ids[0], Ids[1], 9999});
    TView3DForm& f = OpenOnContours();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.TinId, Tin->Id);
    EXPECT_EQ(f.windowTitle().toStdString(), "3D nézet – Terep – szerk");
    ASSERT_EQ(f.CbTin->count(), 2);
    EXPECT_EQ(f.CbTin->itemText(1).toStdString(), "Üres");
    EXPECT_EQ(f.Scene().TriangleCount(), 2);
    EXPECT_FALSE(f.Scene().Contours.empty());
    EXPECT_EQ(f.Scene().CenterZ, 105);
    f.GlFailed = false; // the info line of a drawable scene
    f.UpdateInfo();
    EXPECT_EQ(f.lblInfo->text().toStdString(),
              "2 háromszög, 4 pont, 0 törésvonal, " + std::to_string(f.Scene().Contours.size()) +
                  " szintvonal; magasság: " + FormatDecimal(100) + " – " + FormatDecimal(110) + " m");

    // An unrelated edit keeps the scene and the camera.
    const TScene3D* scene = &f.Scene();
    f.Azimuth = 77;
    AddText("felirat");
    Form->DocChangedByTools();
    EXPECT_EQ(&f.Scene(), scene);
    EXPECT_EQ(f.Azimuth, 77);

    // Moving a TIN point rebuilds the scene; the camera stays on the same place of the map.
    f.seZExag->setValue(2);
    Map->FindPointById(Ids[2])->X += 4;
    Map->FindPointById(Ids[2])->Z += 10;
    Form->DocChangedByTools();
    EXPECT_NE(&f.Scene(), scene);
    EXPECT_EQ(f.Azimuth, 77);
    EXPECT_DOUBLE_EQ(f.TargetX, -2);
    EXPECT_DOUBLE_EQ(f.TargetZ, -10);

    // Another TIN resets the camera; it has no surface triangle.
    f.CbTin->setCurrentIndex(1);
    EXPECT_EQ(f.TinId, flat->Id);
    EXPECT_EQ(f.Azimuth, 30);
    EXPECT_TRUE(f.Scene().IsEmpty());
    f.UpdateInfo();
    EXPECT_EQ(f.lblInfo->text().toStdString(), "A TIN-nek nincs magassággal bíró bekapcsolt háromszöge.");
}

TEST_F(MainView3DTest, WithoutOpenGLTheViewSaysSoAndSavesNothing) {
    TView3DForm& f = OpenOnContours();
    QTRY_VERIFY_WITH_TIMEOUT(f.GlFailed || f.GlReady, TestWaitMs);
    if (f.GlReady) GTEST_SKIP() << "this platform draws OpenGL";
    EXPECT_EQ(f.lblInfo->text().toStdString(), NoGl);
    TempDir dir;
    QueueFileAnswer((dir.Path / "kep.png").string());
    std::string box;
    AnswerBox(box);
    f.btnSavePng->click();
    EXPECT_EQ(box, "A kép nem olvasható ki (nincs OpenGL).");
    EXPECT_FALSE(std::filesystem::exists(dir.Path / "kep.png"));
}

TEST_F(MainView3DTest, ClosingTheShownMapRemovesTheWindow) {
    auto other = std::make_unique<TMapDoc>();
    other->NewFromTemplate(nullptr);
    other->Name = "masik";
    TMapDoc* second = other.get();
    Form->RegisterOpenedMap(std::move(other));
    Form->SetActiveMap(Map);
    OpenOnContours();
    Map->Modified = false;
    Form->SetActiveMap(second);
    Form->MiClose(nullptr);
    ASSERT_NE(View3DForm(), nullptr);
    EXPECT_EQ(View3DForm()->Doc, Map);
    Form->SetActiveMap(Map);
    Form->MiClose(nullptr);
    EXPECT_EQ(View3DForm(), nullptr);
    Map = nullptr;
}

// Whether the machine draws OpenGL is asked once a run, not at every opening of the view: each
// test context leaves memory behind in the graphics library.
TEST_F(MainView3DTest, TheGraphicsCheckIsMadeOnceARun) {
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        OpenOnContours();
        ASSERT_NE(View3DForm(), nullptr);
        View3DForm()->close();
        delete View3DForm();
        ASSERT_EQ(View3DForm(), nullptr);
        EXPECT_EQ(GlContextChecks(), 1);
    }
}

TEST_F(MainView3DTest, CameraLimits) {
    TView3DForm& f = OpenOnContours();
    f.GLViewMouseDown(Qt::LeftButton, {}, 100, 100);
    f.GLViewMouseMove(100, 1000);
    EXPECT_EQ(f.Elevation, 90);
    f.GLViewMouseMove(100, -2000);
    EXPECT_EQ(f.Elevation, -89);
    const double azimuth = f.Azimuth;
    f.GLViewMouseMove(1000, -2000); // 900 pixels sideways: one full turn
    EXPECT_NEAR(f.Azimuth, azimuth, 1e-9);
    f.GLViewMouseMove(1013, -2000);
    EXPECT_GE(f.Azimuth, 0);
    EXPECT_LT(f.Azimuth, 360);
    f.GLViewMouseUp();
    f.GLViewMouseMove(0, 0);
    EXPECT_EQ(f.Elevation, -89); // no drag without a button

    for (int i = 0; i < 200; ++i) f.GLViewMouseWheel(120);
    f.GLView->setFocus(); // keys go to the view, not to the TIN list
    EXPECT_EQ(f.Distance, 0.1);
    for (int i = 0; i < 200; ++i) QTest::keyClick(f.GLView, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(f.Distance, 10000000);
    QTest::keyClick(f.GLView, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(f.Distance, 10000000 / 1.2);
    QTest::keyClick(f.GLView, Qt::Key_Home);
    const TScene3D& s = f.Scene();
    const double r = 0.5 * std::sqrt(100.0 + 400 + 400);
    EXPECT_DOUBLE_EQ(f.Distance, r / std::sin(20 * M_PI / 180) * 1.05);
    f.seZExag->setValue(2);
    f.btnReset->click();
    EXPECT_DOUBLE_EQ(f.Distance, 0.5 * std::sqrt(400.0 + 400 + 400) / std::sin(20 * M_PI / 180) * 1.05);
    EXPECT_EQ(s.MaxZ - s.MinZ, 10);
    f.btnTop->click();
    EXPECT_EQ(f.Elevation, 90);
    f.btnNorth->click();
    EXPECT_EQ(f.Azimuth, 180);
    EXPECT_EQ(f.Elevation, 20);
}
