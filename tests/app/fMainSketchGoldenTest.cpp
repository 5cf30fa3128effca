// The whole-map sketch commands through the main window on the E-ING sample with stakes, on-site
// lines and some of the marks already drawn: each saved map stays byte for byte the one the
// fixtures hold, and each command reads the whole map a fixed number of times, not once per
// vertex or label. The factory scripts take the road of --run= with --save=, the area labels the
// "Terület megírás" dialog's own OK on every parcel.
#include "app/MainFormFixture.h"

#include "annotate/fAreaLabel.h"
#include "annotate/uSketchIndex.h"
#include "annotate/uSketchTidy.h"
#include "data/uSmartText.h"
#include "platform/uDialogChoices.h"
#include "script/fScripts.h"
#include "script/uScriptFiles.h"
#include "script/uScriptIndex.h"
#include "ui/uStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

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
    using TBarePoint = std::tuple<int32_t, double, double, const char*>;
    // Texts as the surveyor wrote them: layer, text, east, north, angle.
    using TBareText = std::tuple<int32_t, const char*, double, double, double>;
    TMapDoc* OpenBare(const char* name, const std::vector<TBarePoint>& points,
                      const std::vector<TRing>& rings, double scale = 1000,
                      const std::vector<TBareText>& texts = {}) {
        TTemplate eing;
        eing.LoadFromFile((Repo() / "resources" / "sablonok" / "eing_28.velms").string());
        auto m = std::make_unique<TMapDoc>();
        m->NewFromTemplate(&eing);
        m->Name = name;
        m->Template->mapScale = scale;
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
        for (const auto& [layer, text, east, north, angle] : texts) {
            auto t = std::make_unique<TTextEnt>();
            t->Layer = layer;
            t->X = 650000 + east;
            t->Y = 250000 + north;
            t->Angle = angle;
            t->Text = text;
            m->ApplyLayerDefaults(t.get());
            m->AddObject(std::move(t));
        }
        m->SetModified(false);
        return Open(std::move(m));
    }
    // Parcels side by side between north-south boundaries, the first at east 0 and each next one
    // the width further, every boundary running north from 0 by its length; numbered 1, 2 up the
    // first boundary, 3, 4 up the second and so on.
    // With lines, an on-site line runs along every boundary.
    TMapDoc* OpenStrips(const char* name, double scale, const std::vector<double>& widths,
                        const std::vector<double>& lengths, bool lines = false) {
        std::vector<TBarePoint> points;
        std::vector<TRing> rings;
        double east = 0;
        for (size_t k = 0; k < lengths.size(); ++k) {
            const int32_t no = static_cast<int32_t>(2 * k + 1);
            points.emplace_back(no, east, 0.0, "");
            points.emplace_back(no + 1, east, lengths[k], "");
            if (lines) rings.emplace_back(okPolyline, 106, std::vector<int32_t>{no, no + 1});
            if (k < widths.size()) {
                rings.emplace_back(okPolygon, 20, std::vector<int32_t>{no, no + 2, no + 3, no + 1});
                east += widths[k];
            }
        }
        return OpenBare(name, points, rings, scale);
    }
    // The command in the scripts window, by its own Futtatás button.
    void RunInWindow(const std::string& command) {
        Trigger("acScripts");
        TScriptsForm* f = ScriptsWindowInstance();
        ASSERT_NE(f, nullptr);
        const std::string label = "vazlat." + command;
        const TStringGridModel* m = f->Grid->Model();
        int row = -1;
        for (int r = 0; r < m->RowCount(); ++r)
            if (m->Cell(r, 0) == label) row = r;
        ASSERT_GE(row, 0) << label;
        f->Grid->SetCurrentDataRow(row);
        f->btnRun->click();
        EXPECT_EQ(f->lblMsg->text().toStdString(), "Kész: " + label);
        delete f;
    }
    // The command on the active map by the command line's road or in the window; the map saved.
    std::string RunBy(bool window, const std::string& command) {
        if (!window) return Bytes(RunSaved(command, "run.velm"));
        RunInWindow(command);
        const fs::path saved = Folder.Dir.Path / "window.velm";
        Form->FActiveMap->SaveMapXml(saved.string());
        return Bytes(saved);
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

struct TBoundary {
    TPt A, B;
    std::string Length; // as the sketch writes it
};

// Each side of the parcels once, shared ones too.
std::vector<TBoundary> Boundaries(const TMapDoc& d) {
    std::vector<TBoundary> r;
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const auto& o : d.Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
        if (!poly || poly->Layer != 20 || poly->GetKind() != okPolygon) continue;
        const TIdArray& ring = poly->Rings.front();
        for (size_t i = 0; i < ring.size(); ++i) {
            const int32_t a = ring[i], b = ring[(i + 1) % ring.size()];
            if (!seen.insert({std::min(a, b), std::max(a, b)}).second) continue;
            const TMapPoint *p = d.FindPointById(a), *q = d.FindPointById(b);
            r.push_back({{p->X, p->Y}, {q->X, q->Y}, FormatFixedInv(PtDist({p->X, p->Y}, {q->X, q->Y}), 2)});
        }
    }
    return r;
}

std::vector<const TTextEnt*> TextsOf(const TMapDoc& d, int32_t layer, const std::string& text) {
    std::vector<const TTextEnt*> r;
    for (const auto& o : d.Objects)
        if (const auto* t = dynamic_cast<const TTextEnt*>(o.get()); t && t->Layer == layer && t->Text == text)
            r.push_back(t);
    return r;
}

// The texts of layer reading the length of a-b that stand where a label writer puts its label:
// at the midpoint, within the text's gap and height across (at 1:1000 1.5 m).
int32_t LabelsBeside(const TMapDoc& d, int32_t layer, TPt a, TPt b, const std::string& length) {
    const double k = d.Template->mapScale / 1000;
    int32_t n = 0;
    for (const TTextEnt* t : TextsOf(d, layer, length))
        if (PtDist({t->X, t->Y}, (a + b) * 0.5) <= 1.5 * k) ++n;
    return n;
}

// Every side of the parcels has one base-map length: beside it where a first run writes it
// (inPlace), or, after the tidy-up, as many of each length as there are sides of that length.
void ExpectOneLengthPerSide(const TMapDoc& d, bool inPlace) {
    std::map<std::string, size_t> sides;
    for (const TBoundary& s : Boundaries(d)) {
        ++sides[s.Length];
        if (inPlace) {
            EXPECT_EQ(LabelsBeside(d, 101, s.A, s.B, s.Length), 1)
                << s.Length << " at " << FormatFixedInv(s.A.X - 650000, 2) << "; "
                << FormatFixedInv(s.A.Y - 250000, 2);
        }
    }
    for (const auto& [length, count] : sides) EXPECT_EQ(TextsOf(d, 101, length).size(), count) << length;
}

// Equal and nearly equal lengths of parallel and adjoining sides, at 1:1000 to 1:4000: a first run
// labels every side once, whichever other side reads the same; the whole sketch run again and its
// arrangement run again leave the map as it was. By the command line and in the window.
TEST_F(MainSketchGoldenTest, EverySideKeepsItsOwnLengthBesideEqualAndNearlyEqualSides) {
    struct TMap {
        const char* Name;
        double Scale;
        std::vector<double> Widths, Lengths;
    } const maps[] = {
        {"Sávok", 1000, {3.2, 3.2, 3.2, 3.2, 3.2}, {50, 50.1, 50.2, 50, 50.1, 50.2}},
        {"Két sáv", 1000, {3.2, 3.2}, {50, 50, 50}},
        {"Széles sávok", 2000, {6, 6, 6, 6, 6}, {50, 50.1, 50.2, 50, 50.1, 50.2}},
        {"Dűlő",
         4000,
         {10, 11, 12, 10, 11, 12, 10, 12},
         {150, 150.1, 150.2, 150, 150.1, 150.2, 150, 150.1, 150.2}},
        {"Egyforma dűlő", 4000, std::vector<double>(8, 12), std::vector<double>(9, 200)},
    };
    for (const TMap& m : maps)
        for (const bool window : {false, true}) {
            SCOPED_TRACE(std::string(m.Name) + (window ? ", in the window" : ", --run="));
            Form->SetActiveMap(OpenStrips(m.Name, m.Scale, m.Widths, m.Lengths));
            RunBy(window, "Vazlat_Alapterkep");
            ExpectOneLengthPerSide(*Form->FActiveMap, true);

            Form->SetActiveMap(OpenStrips(m.Name, m.Scale, m.Widths, m.Lengths));
            const std::string whole = RunBy(window, "Vazlat_Mind");
            ExpectOneLengthPerSide(*Form->FActiveMap, false);
            const std::string again = RunBy(window, "Vazlat_Mind");
            EXPECT_TRUE(again == whole) << FirstDifference(whole, again);
            const std::string arranged = RunBy(window, "Vazlat_Rendezes");
            EXPECT_TRUE(arranged == whole) << FirstDifference(whole, arranged);
        }
}

// A staked side E1 with on-site lines along the three sides beside it, 3.2 m apart, of equal or
// nearly equal lengths; the farthest, E4, reads the staked length of E1, and on E1's other side,
// 11 m off, stands the same length as the surveyor wrote it. Each on-site line gets its own length,
// the staked side a setting-out length instead of an on-site one, and the setting-out run deletes
// E1's on-site length only.
TEST_F(MainSketchGoldenTest, ASettingOutRunDeletesItsOwnSidesOnSiteLengthOnly) {
    const TPt o{650000, 250000};
    const TPt e1a = o + TPt{0.03, 0.02}, e1b = o + TPt{-0.02, 49.97};
    const std::vector<TRing> rings = {{okPolygon, 20, {1, 3, 4, 2}}, {okPolygon, 20, {3, 5, 6, 4}},
                                      {okPolygon, 20, {5, 7, 8, 6}}, {okPolyline, 106, {3, 4}},
                                      {okPolyline, 106, {5, 6}},     {okPolyline, 106, {7, 8}},
                                      {okPolyline, 106, {301, 302}}};
    const std::vector<TBareText> written = {{102, "49.95", -11, 25, 90}};
    // The surveyor's own text is still there as written.
    auto writtenStays = [&](const TMapDoc& d) {
        const std::vector<const TTextEnt*> own = TextsOf(d, 102, "49.95");
        EXPECT_EQ(std::count_if(own.begin(), own.end(),
                                [&](const TTextEnt* t) { return t->X == o.X - 11 && t->Y == o.Y + 25; }),
                  1);
    };
    for (const double e2 : {50.0, 50.1})
        for (const bool window : {false, true}) {
            const double e3 = 2 * e2 - 50;
            const std::string l2 = FormatFixedInv(e2, 2), l3 = FormatFixedInv(e3, 2);
            SCOPED_TRACE(l2 + (window ? ", in the window" : ", --run="));
            const std::vector<TBarePoint> points = {
                {1, 0, 0, ""},           {2, 0, 50, ""},           {3, 3.2, 0, ""}, {4, 3.2, e2, ""},
                {5, 6.4, 0, ""},         {6, 6.4, e3, ""},         {7, 9.6, 0, ""}, {8, 9.6, 49.95, ""},
                {301, 0.03, 0.02, "43"}, {302, -0.02, 49.97, "43"}};
            // The whole sketch, arranged: E2 to E4 an on-site length each, E4's beside the written
            // one, E1 its setting-out length.
            Form->SetActiveMap(OpenBare("Kitűzött oldal", points, rings, 1000, written));
            RunBy(window, "Vazlat_Mind");
            const TMapDoc& whole = *Form->FActiveMap;
            EXPECT_EQ(TextsOf(whole, 102, l2).size() + (l3 == l2 ? 0 : TextsOf(whole, 102, l3).size()), 2u);
            EXPECT_EQ(TextsOf(whole, 102, "49.95").size(), 2u);
            EXPECT_EQ(TextsOf(whole, 103, "49.95").size(), 1u);
            writtenStays(whole);

            // The on-site lengths where they are written, then the setting-out.
            Form->SetActiveMap(OpenBare("Kitűzött oldal", points, rings, 1000, written));
            RunBy(window, "Vazlat_Helyszini");
            const TMapDoc& d = *Form->FActiveMap;
            EXPECT_EQ(LabelsBeside(d, 102, e1a, e1b, "49.95"), 1);
            RunBy(window, "Vazlat_Kituzes");
            EXPECT_EQ(LabelsBeside(d, 102, o + TPt{3.2, 0}, o + TPt{3.2, e2}, l2), 1);
            EXPECT_EQ(LabelsBeside(d, 102, o + TPt{6.4, 0}, o + TPt{6.4, e3}, l3), 1);
            EXPECT_EQ(LabelsBeside(d, 102, o + TPt{9.6, 0}, o + TPt{9.6, 49.95}, "49.95"), 1);
            EXPECT_EQ(LabelsBeside(d, 102, e1a, e1b, "49.95"), 0);
            EXPECT_EQ(LabelsBeside(d, 103, e1a, e1b, "49.95"), 1);
            EXPECT_EQ(TextsOf(d, 102, "49.95").size(), 2u);
            writtenStays(d);
        }
}

// A 4 x 4 block of 12 m parcels at 1:2000 with height texts beside its corners: the whole sketch
// writes one length a side, and arranging it again or running it again moves and adds nothing.
TEST_F(MainSketchGoldenTest, ArrangingAnArrangedBlockMovesNothing) {
    std::vector<TBarePoint> points;
    std::vector<TBareText> heights;
    std::vector<std::string> heightTexts;
    for (int32_t i = 0; i < 5; ++i)
        for (int32_t j = 0; j < 5; ++j) {
            points.emplace_back(100 + 10 * i + j, 12.0 * i, 12.0 * j, "");
            heightTexts.push_back(FormatFixedInv(112.30 + 0.07 * i + 0.11 * j, 2));
        }
    for (int32_t i = 0; i < 5; ++i)
        for (int32_t j = 0; j < 5; ++j)
            heights.emplace_back(2, heightTexts[static_cast<size_t>(5 * i + j)].c_str(), 12.0 * i + 1.5,
                                 12.0 * j - 2.5, 0.0);
    std::vector<TRing> rings;
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j) {
            const int32_t c = 100 + 10 * i + j;
            rings.emplace_back(okPolygon, 20, std::vector<int32_t>{c, c + 10, c + 11, c + 1});
        }
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "in the window" : "--run=");
        Form->SetActiveMap(OpenBare("Tömb", points, rings, 2000, heights));
        const std::string whole = RunBy(window, "Vazlat_Mind");
        ExpectOneLengthPerSide(*Form->FActiveMap, false);
        EXPECT_EQ(TextsOf(*Form->FActiveMap, 101, "12.00").size(), 40u);
        const std::string arranged = RunBy(window, "Vazlat_Rendezes");
        EXPECT_TRUE(arranged == whole) << FirstDifference(whole, arranged);
        const std::string again = RunBy(window, "Vazlat_Mind");
        EXPECT_TRUE(again == whole) << FirstDifference(whole, again);
    }
}

// How many lengths of layer are bound to each side of the parcels, as the tidy-up and the label
// writer bind them (the factory script's gap): a side without its own length, or with two, shows.
std::vector<int32_t> LengthsPerSide(const TMapDoc& d, int32_t layer) {
    const double k = d.Template->mapScale / 1000;
    const std::vector<TBoundary> sides = Boundaries(d);
    std::vector<std::pair<int32_t, TPt>> points;
    for (const auto& o : d.Objects)
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()))
            points.push_back({static_cast<int32_t>(points.size()), {p->X, p->Y}});
    const TSketchPointsNear near = [&points](TPt p, double r, std::vector<std::pair<int32_t, TPt>>& found) {
        found.clear();
        for (const auto& q : points)
            if (PtDist(q.second, p) <= r) found.push_back(q);
    };
    std::vector<int32_t> per(sides.size(), 0);
    for (const auto& o : d.Objects) {
        const auto* t = dynamic_cast<const TTextEnt*>(o.get());
        TPt a, b;
        // Point numbers ("1") are no lengths.
        if (!t || t->Layer != layer || t->Text.find('.') == std::string::npos ||
            !BindSketchMeasure(*t, k, SketchMeasureLook(d, *t, k, 0.75), near, a, b))
            continue;
        for (size_t i = 0; i < sides.size(); ++i)
            if (SameSketchSegment(a, b, sides[i].A, sides[i].B, 0.001)) ++per[i];
    }
    return per;
}

// Strips narrower than the gap a length keeps from its side, where every place beside the middle
// side is nearer to another side of the same length, bare and with on-site lines along the long
// sides: each command, run three times, gives every side its one length on the first run and adds
// or moves nothing on the next two.
TEST_F(MainSketchGoldenTest, NarrowStripsGetOneLengthASideHoweverOftenTheSketchRuns) {
    struct TRun {
        const char* Command;
        bool Lines;
    } const runs[] = {{"Vazlat_Alapterkep", false},
                      {"Vazlat_Mind", false},
                      {"Vazlat_Rendezes", false},
                      {"Vazlat_Mind", true},
                      {"Vazlat_Helyszini", true}};
    for (const double width : {1.0, 0.6})
        for (const TRun& run : runs) {
            const std::string command = run.Command;
            SCOPED_TRACE(FormatFixedInv(width, 1) + " m, " + command + (run.Lines ? ", lines" : ""));
            Form->SetActiveMap(OpenStrips("Keskeny sávok", 1000, {width, width}, {80, 80, 80}, run.Lines));
            if (command == "Vazlat_Rendezes") RunBy(false, "Vazlat_Alapterkep");
            const std::string first = RunBy(false, command);
            const TMapDoc& d = *Form->FActiveMap;
            const bool base = command != "Vazlat_Helyszini";
            EXPECT_EQ(TextsOf(d, 101, "80.00").size(), base ? 3u : 0u);
            EXPECT_EQ(LengthsPerSide(d, 101), std::vector<int32_t>(7, base ? 1 : 0));
            // The long sides are the second, fourth and sixth.
            EXPECT_EQ(TextsOf(d, 102, "80.00").size(), run.Lines ? 3u : 0u);
            if (run.Lines) {
                EXPECT_EQ(LengthsPerSide(d, 102), (std::vector<int32_t>{0, 1, 0, 1, 0, 1, 0}));
            }
            for (int again = 2; again <= 3; ++again) {
                const std::string bytes = RunBy(false, command);
                EXPECT_TRUE(bytes == first) << "run " << again << FirstDifference(first, bytes);
            }
        }
}

// A note written across a 25 m parcel lies on the middle of its east and west sides: the tidy-up
// moves their lengths along the sides clear of it (at 1:1000 as far as 6 m, its farthest shift),
// each still its own side's, and arranging again or running the whole sketch again changes nothing.
TEST_F(MainSketchGoldenTest, TheArrangementShiftsALengthAlongItsSideClearOfANote) {
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "in the window" : "--run=");
        TMapDoc* map =
            OpenBare("Megjegyzés", {{1, 0, 0, ""}, {2, 25, 0, ""}, {3, 25, 25, ""}, {4, 0, 25, ""}},
                     {{okPolygon, 20, {1, 2, 3, 4}}});
        auto note = std::make_unique<TTextEnt>();
        note->Layer = 105;
        map->ApplyLayerDefaults(note.get());
        note->X = 650012.5;
        note->Y = 250012.5;
        note->HAlign = 1;
        note->VAlign = 1;
        note->Text = "A földrészleten átmenő megjegyzés szövege";
        note->TextFormat = {true, "Liberation Sans", 2.5};
        const TTextEnt* written = static_cast<const TTextEnt*>(map->AddObject(std::move(note)));
        map->SetModified(false);
        Form->SetActiveMap(map);
        const std::string whole = RunBy(window, "Vazlat_Mind");
        const TMapDoc& d = *Form->FActiveMap;
        TPtArray noteFrame;
        SketchTextCorners(noteFrame, d, *written, 1);
        for (const TTextEnt* t : TextsOf(d, 101, "25.00")) {
            TPtArray frame;
            SketchTextCorners(frame, d, *t, 1);
            EXPECT_FALSE(SketchQuadsOverlap(frame, noteFrame))
                << FormatFixedInv(t->X - 650000, 2) << "; " << FormatFixedInv(t->Y - 250000, 2);
        }
        EXPECT_EQ(LengthsPerSide(d, 101), std::vector<int32_t>(4, 1));
        const std::string arranged = RunBy(window, "Vazlat_Rendezes");
        EXPECT_TRUE(arranged == whole) << FirstDifference(whole, arranged);
        const std::string again = RunBy(window, "Vazlat_Mind");
        EXPECT_TRUE(again == whole) << FirstDifference(whole, again);
    }
}

} // namespace
