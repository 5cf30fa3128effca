// The whole-map sketch commands through the main window on the E-ING sample with stakes, on-site
// lines and some of the marks already drawn: each saved map stays byte for byte the one the
// fixtures hold, and each command reads the whole map a fixed number of times, not once per
// vertex or label. The factory scripts take the road of --run= with --save=, the area labels the
// "Terület megírás" dialog's own OK on every parcel.
#include "app/MainFormFixture.h"

#include "annotate/fAreaLabel.h"
#include "data/uSmartText.h"
#include "platform/uDialogChoices.h"
#include "script/uScriptFiles.h"
#include "script/uScriptIndex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <fstream>
#include <iterator>

namespace {

fs::path Repo() {
    return fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path();
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MainSketchGoldenTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        DialogChoices() = TDialogChoices();
        fs::copy(Repo() / "resources" / "szkriptek", FactoryScriptsFolder(), fs::copy_options::recursive);
    }

    // The sample with what the sketch commands look at: stakes (43) and a paint mark (29) beside
    // parcel corners, a stake alone, an on-site line between two stakes and one between plain
    // points, and on the sketch layers a zero circle, a boundary length, a point number next to
    // its point and one on a leader, and an on-site length of a staked segment.
    TMapDoc* OpenSample() {
        auto m = std::make_unique<TMapDoc>();
        m->LoadMapXml((Repo() / "examples" / "eing_minta.velm").string());
        TMapDoc& d = *m;
        auto point = [&d](int32_t cornerId, double dx, double dy, const char* no, const char* code) {
            const TMapPoint* c = d.FindPointById(cornerId);
            auto p = std::make_unique<TMapPoint>();
            p->X = c->X + dx;
            p->Y = c->Y + dy;
            p->Layer = 6;
            d.ApplyLayerDefaults(p.get());
            p->No = no;
            p->Code = code;
            return d.AddObject(std::move(p))->Id;
        };
        auto line = [&d](int32_t a, int32_t b) {
            auto l = std::make_unique<TPolyEnt>(okPolyline);
            l->Layer = 106;
            l->Rings.push_back({a, b});
            d.ApplyLayerDefaults(l.get());
            d.AddObject(std::move(l));
        };
        auto text = [&d](int32_t layer, const std::string& s, TPt at, double angle) {
            auto t = std::make_unique<TTextEnt>();
            t->Layer = layer;
            t->X = at.X;
            t->Y = at.Y;
            t->Angle = angle;
            t->Text = s;
            d.ApplyLayerDefaults(t.get());
            return static_cast<TTextEnt*>(d.AddObject(std::move(t)));
        };
        auto pos = [&d](int32_t id) {
            const TMapPoint* p = d.FindPointById(id);
            return TPt{p->X, p->Y};
        };
        const int32_t s1 = point(1, 0.03, 0.04, "301", "43"), s2 = point(2, -0.05, 0.02, "302", "43");
        point(3, 0.02, -0.06, "303", "29");
        const int32_t alone = point(29, 6, 3, "304", "43");
        line(s1, s2);
        line(alone, 30);
        line(31, 32);
        auto zero = std::make_unique<TSymbolEnt>();
        zero->Layer = 101;
        zero->X = pos(9).X + 0.3;
        zero->Y = pos(9).Y;
        zero->Sym = d.Template->SymbolWithCode("MV_Nullkor")->id;
        d.AddObject(std::move(zero));
        const TPt a = pos(1), b = pos(7);
        const double bearing = std::atan2(b.Y - a.Y, b.X - a.X) * 180 / 3.141592653589793;
        text(101, FormatFixedInv(PtDist(a, b), 2), {(a.X + b.X) / 2 - 1, (a.Y + b.Y) / 2}, bearing);
        text(101, "8", {pos(9).X + 1.2, pos(9).Y + 0.8}, 0);
        TTextEnt* flagged = text(101, "10", {pos(11).X + 9, pos(11).Y + 6}, 0);
        flagged->Flagged = true;
        flagged->FlagX = pos(11).X;
        flagged->FlagY = pos(11).Y;
        const TPt p1 = pos(s1), p2 = pos(s2);
        text(102, FormatFixedInv(PtDist(p1, p2), 2), {(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2 + 0.5},
             std::atan2(p2.Y - p1.Y, p2.X - p1.X) * 180 / 3.141592653589793);
        d.SetModified(false);
        return Open(std::move(m));
    }

    // The saved map against the fixture; a differing one is left beside the run for a look.
    void ExpectGolden(const fs::path& saved, const std::string& golden) {
        const fs::path expected = fs::path(VELM_TEST_FIXTURES_DIR) / "app" / "golden" / golden;
        const std::string bytes = Bytes(saved);
        ASSERT_FALSE(bytes.empty()) << saved;
        if (bytes == Bytes(expected)) return;
        const fs::path actual = fs::temp_directory_path() / ("velm_" + golden);
        fs::copy_file(saved, actual, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << "differs from " << expected << "; written to " << actual;
    }
};

TEST_F(MainSketchGoldenTest, FactorySketchScriptsThroughTheRunOptionWriteTheGoldenMaps) {
    for (const char* command : {"Vazlat_Alapterkep", "Vazlat_Kituzes", "Vazlat_Mind"}) {
        SCOPED_TRACE(command);
        TMapDoc* map = OpenSample();
        Form->SetActiveMap(map);
        const fs::path saved = Folder.Dir.Path / (std::string(command) + ".velm");
        SetCommandLineParams({std::string("--run=vazlat.") + command, "--save=" + saved.string()});
        const int64_t reads = ScriptMapIndexBuildCount();
        Form->RunScriptJob();
        EXPECT_TRUE(map->CanUndo());
        EXPECT_EQ(ScriptMapIndexBuildCount() - reads, 1);
        ExpectGolden(saved, std::string("vazlat_") + command + ".velm");
    }
}

TEST_F(MainSketchGoldenTest, AreaLabelsOnEveryParcelWriteTheGoldenMaps) {
    // Fixed labels, fixed ones again (each made, found a twin and dropped), then smart ones beside.
    struct TRun {
        bool Smart;
        const char* Golden;
    } const runs[] = {{false, "terulet_rogzitett.velm"}, {false, nullptr}, {true, "terulet_okos.velm"}};
    TMapDoc* map = OpenSample();
    Form->SetActiveMap(map);
    for (const TRun& run : runs) {
        map->ClearSelection();
        for (const auto& o : map->Objects)
            if (o->Layer == 20) o->SetSelected(true);
        Form->SelectionChanged(nullptr);
        int64_t reads = 0;
        QueueModalAnswer([&run, &reads](QDialog& d) {
            auto* f = dynamic_cast<TAreaLabelForm*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f) return int(mrCancel);
            f->cbLayer->setCurrentIndex(f->cbLayer->findData(105));
            f->chkSmart->setChecked(run.Smart);
            reads = SmartLookupMapReads();
            f->btnOK->click();
            return f->result();
        });
        Trigger("acAreaLabel");
        EXPECT_EQ(PendingModalAnswers(), 0);
        // The points and the parcels, read for the dialog's last look at the first label, once for
        // all five labels and once for the refresh after them.
        EXPECT_LE(SmartLookupMapReads() - reads, 6);
        if (!run.Golden) {
            EXPECT_EQ(Form->StatusPanelText(3).rfind("Terület megírás: 0 felirat, 5 poligon kimaradt", 0), 0u)
                << Form->StatusPanelText(3);
            continue;
        }
        const fs::path saved = Folder.Dir.Path / run.Golden;
        map->SaveMapXml(saved.string());
        ExpectGolden(saved, run.Golden);
    }
}

} // namespace
