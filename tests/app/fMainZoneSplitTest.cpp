// "Övezetek felosztása..." through the main window: the split dialog answered with its own buttons,
// the zone cut by the parcels in one undo step.
#include "app/MainEditFixture.h"

#include "model/uMapFile.h"
#include "model/uTemplateSymbology.h"
#include "platform/uAppSettings.h"
#include "rightsofway/fVezjogSplit.h"
#include "support/DocBuilder.h"

#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace {

// The zone runs from x = 0 to 200 and from y = 0 to 10, and the two parcels meet at x = 100. The
// expected split is therefore two pieces of 100 by 10.
class MainZoneSplitTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        // The settings outlive a single test, so the value is cleared here. The OK test can then
        // see it written and the cancel test can see it left alone.
        AppSettings.Vezjog.felosztas.clear();
        Map->Template->exportFormat = "eing28"; // the rights-of-way menu is offered for E-ING maps
        TDocBuilder b{*Map};
        TDocBuilder::Field(b.Table("BIZTONSAGI_OVEZET"), "FELIRAT");
        TDocBuilder::Field(b.Table("FOLDRESZLETEK"), "HRSZ");
        b.Layer(108).geometry = lgLine;
        b.Layer(22, "BIZTONSAGI_OVEZET").geometry = lgPolygon;
        b.Layer(109).geometry = lgPolygon;
        b.Layer(107);
        b.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        auto sign = std::make_unique<TSymbol>();
        sign->id = "S1017";
        sign->code = "1017";
        Map->Template->Symbols.push_back(std::move(sign));
        b.Poly(okPolygon, {{{0, 0}, {200, 0}, {200, 10}, {0, 10}}}, 22, "BIZTONSAGI_OVEZET");
        // Both parcels reach past the zone above, below and at its outer end, so their shared edge
        // at x = 100 is the one line that cuts it.
        for (auto [hrsz, x0, x1] : {std::tuple{"1", -10.0, 100.0}, {"2", 100.0, 300.0}})
            b.Poly(okPolygon, {{{x0, -50}, {x1, -50}, {x1, 50}, {x0, 50}}}, 20, "FOLDRESZLETEK")
                ->SetAttrValue("HRSZ", hrsz);
        auto route = std::make_unique<TPolyEnt>(okPolyline);
        route->Layer = 108;
        // A ring stores point ids, not coordinates, so the two end points are created first.
        route->Rings.push_back({AddPoint(1, 5)->Id, AddPoint(199, 5)->Id});
        Map->AddObject(std::move(route));
        Form->SetActiveMap(Map);
    }
    size_t ZonePolygons() const {
        size_t n = 0;
        for (const auto& o : Map->Objects)
            if (o->Layer == 22 && o->GetKind() == okPolygon) ++n;
        return n;
    }
};

TEST_F(MainZoneSplitTest, OkSplitsTheZoneInOneUndoStepThatUndoTakesBack) {
    const std::string before = MapToXmlText(*Map, "");
    const size_t steps = Map->UndoStack.size();
    // The cast is checked twice because EXPECT_NE does not stop the lambda, and a null form would
    // be read next.
    QueueModalAnswer([](QDialog& d) {
        auto* f = dynamic_cast<TVezjogSplitForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (f) {
            EXPECT_EQ(f->lblInfo->text().toStdString(), "2 övezetdarab 2 földrészletben.");
        }
        return int(mrOK); // pressed on the dialog's own OK button
    });
    Trigger("acVezjogSplit");
    // An empty queue shows that the command really opened its dialog and used up the answer.
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(ZonePolygons(), 2u);
    EXPECT_EQ(Map->UndoStack.size(), steps + 1);
    EXPECT_EQ(Map->UndoCaption(), "Övezetek felosztása");
    // The 2 points on the route are its ends. The 6 on the zone are its 4 corners and the cuts at
    // (100, 0) and (100, 10), which both pieces share.
    EXPECT_EQ(Status(), "Övezetek felosztása: 2 övezetdarab 2 földrészletben; átszámozott pont: 2 a "
                        "nyomvonalon, 6 az övezeten.");
    // The split also switches off the labels of the zone layer. This template change has to sit in
    // the same undo step as the objects, since the undo below must bring it back.
    EXPECT_FALSE(Map->Template->LayerByNo(22)->labelShow);
    EXPECT_EQ(AppSettings.Vezjog.felosztas, SplitOptionsToString(DefaultSplitOptions()));

    Trigger("acUndo");
    EXPECT_EQ(MapToXmlText(*Map, ""), before); // the restored objects are copies: compare their file
    EXPECT_EQ(ZonePolygons(), 1u);
    EXPECT_TRUE(Map->Template->LayerByNo(22)->labelShow);
}

TEST_F(MainZoneSplitTest, CancelChangesNothingAndPushesNoStep) {
    const uint64_t before = Map->ContentHash();
    const size_t steps = Map->UndoStack.size();
    QueueModalAnswer([](QDialog& d) {
        auto* f = dynamic_cast<TVezjogSplitForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (f) f->btnCancel->click();
        return int(mrCancel);
    });
    Trigger("acVezjogSplit");
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Map->ContentHash(), before);
    EXPECT_EQ(Map->UndoStack.size(), steps);
    EXPECT_EQ(ZonePolygons(), 1u);
    // The options are stored on OK alone.
    EXPECT_EQ(AppSettings.Vezjog.felosztas, "");
}

TEST_F(MainZoneSplitTest, AnErrorInTheSplitTakesItsStepBack) {
    const std::string before = MapToXmlText(*Map, "");
    const size_t steps = Map->UndoStack.size();
    QueueModalAnswer(mrOK);
    // The real split runs before the throw, so the map is already changed when the error comes and
    // the rollback has something to restore.
    Form->Providers.SplitZone = [](TMapDoc& m, const TVjSplitOptions& o, TVjSplitResult& r,
                                   std::string& msg) {
        SplitSafetyZone(m, o, r, msg);
        throw std::runtime_error("midway");
        return true;
    };
    // The handler is called directly so that the exception reaches EXPECT_THROW. It must roll back
    // and still pass the error on.
    EXPECT_THROW(Form->MiVezjogSplit(Form.get()), std::runtime_error);
    EXPECT_EQ(MapToXmlText(*Map, ""), before);
    EXPECT_EQ(Map->UndoStack.size(), steps);
}

} // namespace
