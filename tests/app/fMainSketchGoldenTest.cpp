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
#include <map>
#include <tuple>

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

    // A small E-ING map of points on layer 6 at (650000, 250000) + (east, north), rings of them
    // and nothing else: what the sketch commands start from when the surveyor first runs them.
    using TRing = std::tuple<TObjKind, int32_t, std::vector<int32_t>>;
    TMapDoc* OpenBare(const char* name,
                      std::initializer_list<std::tuple<int32_t, double, double, const char*>> points,
                      std::initializer_list<TRing> rings) {
        TTemplate eing;
        eing.LoadFromFile((Repo() / "resources" / "sablonok" / "eing_28.velms").string());
        auto m = std::make_unique<TMapDoc>();
        m->NewFromTemplate(&eing);
        m->Name = name;
        std::map<int32_t, int32_t> ids;
        for (const auto& [no, east, north, code] : points) {
            auto p = std::make_unique<TMapPoint>();
            p->X = 650000 + east;
            p->Y = 250000 + north;
            p->Layer = 6;
            p->No = std::to_string(no);
            m->ApplyLayerDefaults(p.get());
            p->Code = code;
            ids[no] = m->AddObject(std::move(p))->Id;
        }
        for (const auto& [kind, layer, numbers] : rings) {
            auto r = std::make_unique<TPolyEnt>(kind);
            r->Layer = layer;
            r->Rings.emplace_back();
            for (const int32_t no : numbers) r->Rings.back().push_back(ids.at(no));
            m->ApplyLayerDefaults(r.get());
            m->AddObject(std::move(r));
        }
        m->SetModified(false);
        return Open(std::move(m));
    }
    // Two parcels drawn each with its own corners: 802/805 and 803/808 are twins on one spot.
    // Stakes and a paint mark stand beside corners, one beside a twin; an on-site line runs along
    // the southern edges through the twins.
    TMapDoc* OpenTwinCorners() {
        return OpenBare("Ikerpontok",
                        {{801, 0, 0, ""},
                         {802, 20, 0, ""},
                         {803, 20, 20, ""},
                         {804, 0, 20, ""},
                         {805, 20, 0, ""},
                         {806, 40, 0, ""},
                         {807, 40, 20, ""},
                         {808, 20, 20, ""},
                         {309, 20.04, 19.97, "43"},
                         {310, 40.03, 0.02, "43"},
                         {311, 39.96, 20.05, "29"}},
                        {{okPolygon, 20, {801, 802, 803, 804}},
                         {okPolygon, 20, {805, 806, 807, 808}},
                         {okPolyline, 106, {801, 802, 806}}});
    }
    // A parcel with stakes beside two corners and on-site lines along its edges, one of them
    // between the stakes.
    TMapDoc* OpenLinesAlongEdges() {
        return OpenBare("Határmenti vonalak",
                        {{1, 0, 0, ""},
                         {2, 20, 0, ""},
                         {3, 20, 20, ""},
                         {4, 0, 20, ""},
                         {301, 0.05, 0.02, "43"},
                         {302, 19.97, 0.04, "43"}},
                        {{okPolygon, 20, {1, 2, 3, 4}},
                         {okPolyline, 106, {1, 2, 3}},
                         {okPolyline, 106, {4, 1}},
                         {okPolyline, 106, {301, 302}}});
    }
    // The command as the command line runs it, saved to the named file of the test folder.
    fs::path RunSaved(const std::string& command, const std::string& file) {
        const fs::path saved = Folder.Dir.Path / file;
        SetCommandLineParams({"--run=vazlat." + command, "--save=" + saved.string()});
        Form->RunScriptJob();
        return saved;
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

// The first line where two map texts part, for a failure that reads.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t from = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    auto line = [from](const std::string& s) { return s.substr(from, s.find('\n', from) - from); };
    return "\n  was: " + line(a) + "\n  now: " + line(b);
}

std::map<std::pair<int32_t, int32_t>, int32_t> ObjectsPerLayerAndKind(const TMapDoc& d) {
    std::map<std::pair<int32_t, int32_t>, int32_t> n;
    for (const auto& o : d.Objects) ++n[{o->Layer, static_cast<int32_t>(o->GetKind())}];
    return n;
}

// Where the tidy-up joins the numbers of twin corners in a row ("802,") and stacks the lengths of
// three layers along a boundary, a sketch command run on the result of the whole sketch, or on its
// own, finds every label it wrote and leaves the map as it was.
TEST_F(MainSketchGoldenTest, SketchCommandsRunAgainOnTheirResultChangeNothing) {
    const std::pair<const char*, const char*> runs[] = {{"Vazlat_Mind", "Vazlat_Mind"},
                                                        {"Vazlat_Mind", "Vazlat_Alapterkep"},
                                                        {"Vazlat_Mind", "Vazlat_Helyszini"},
                                                        {"Vazlat_Mind", "Vazlat_Kituzes"},
                                                        {"Vazlat_Alapterkep", "Vazlat_Alapterkep"},
                                                        {"Vazlat_Helyszini", "Vazlat_Helyszini"},
                                                        {"Vazlat_Kituzes", "Vazlat_Kituzes"}};
    for (const bool twins : {true, false})
        for (const auto& [first, second] : runs) {
            SCOPED_TRACE(std::string(twins ? "twin corners: " : "lines along edges: ") + first + ", " +
                         second);
            TMapDoc* map = twins ? OpenTwinCorners() : OpenLinesAlongEdges();
            Form->SetActiveMap(map);
            const size_t bare = map->Objects.size();
            const fs::path firstFile = RunSaved(first, "first.velm");
            const std::string bytes = Bytes(firstFile);
            ASSERT_GT(map->Objects.size(), bare);
            const auto counts = ObjectsPerLayerAndKind(*map);
            // Again in the same session, and on the map as the file brings it back another day.
            const std::string again = Bytes(RunSaved(second, "second.velm"));
            EXPECT_TRUE(again == bytes) << FirstDifference(bytes, again);
            EXPECT_EQ(ObjectsPerLayerAndKind(*map), counts);
            auto reopened = std::make_unique<TMapDoc>();
            reopened->LoadMapXml(firstFile.string());
            Form->SetActiveMap(Open(std::move(reopened)));
            const std::string later = Bytes(RunSaved(second, "later.velm"));
            EXPECT_TRUE(later == bytes) << FirstDifference(bytes, later);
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
