// The commands that work on a whole selection, through the main window on small maps: parcel
// merge, TIN creation and recomputation, and object intersections. Each result is pinned to the
// bytes the map file holds afterwards (its objects section), as the commands wrote it before they
// were made to grow with the map: tests/fixtures/app/wholemap/. A differing result is written
// beside the test's temporary folder and named in the failure.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "construct/fIntersect.h"
#include "parcel/fAreaMerge.h"
#include "support/DocBuilder.h"
#include "surface/fTinCreate.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

const fs::path Golden = fs::path(VELM_TEST_FIXTURES_DIR) / "app" / "wholemap";
const std::string Examples = std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/";

// Positions that look surveyed: a fixed sequence in [-1, 1), the same on every machine.
class TJitter {
public:
    double Next() {
        State = State * 6364136223846793005ull + 1442695040888963407ull;
        return double(State >> 11) / double(1ull << 52) - 1.0;
    }

private:
    uint64_t State = 12345;
};

struct TLayerSpec {
    int32_t No;
    const char* Name;
    TLayerGeom Geometry;
};

std::unique_ptr<TMapDoc> NewMap(const char* name, std::initializer_list<TLayerSpec> layers) {
    auto m = std::make_unique<TMapDoc>();
    m->Name = name;
    TDocBuilder b{*m};
    for (const TLayerSpec& layerDef : layers) {
        TLayerDef& l = b.Layer(layerDef.No);
        l.name = layerDef.Name;
        l.geometry = layerDef.Geometry;
    }
    return m;
}

class MainWholeMapResultsTest : public MainFilesTest {
protected:
    TMapDoc* Map() const { return Form->FActiveMap; }
    void Show(std::unique_ptr<TMapDoc> m) {
        TMapDoc* map = Open(std::move(m));
        Form->SetActiveMap(map);
        Form->ZoomAll();
        Form->FTools->SnapOn = false;
    }
    void Select(const std::function<bool(const TMapObject&)>& keep) {
        Map()->ClearSelection();
        for (const auto& o : Map()->Objects)
            if (keep(*o)) o->SetSelected(true);
        Form->SelectionChanged(nullptr);
    }
    // The objects section of the map file as the map's writer leaves it now.
    std::string SavedObjects() const {
        const fs::path file = Folder.Dir.Path / "result.velm";
        Map()->SaveMapXml(file.string());
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        const size_t from = text.find("<Objects"), to = text.find("</Objects>");
        return from == std::string::npos || to == std::string::npos ? text : text.substr(from, to - from);
    }
    // The text against its golden file, line by line; a difference leaves the text beside the
    // temporary folder.
    void ExpectGolden(const std::string& name, const std::string& text) const {
        std::ifstream in(Golden / name, std::ios::binary);
        EXPECT_TRUE(in.good()) << "no golden file " << (Golden / name).string();
        std::stringstream want;
        want << in.rdbuf();
        if (want.str() == text) return;
        const fs::path actual = Folder.Dir.Path.parent_path() / ("wholemap_" + name);
        std::ofstream(actual, std::ios::binary) << text;
        std::istringstream a(want.str()), b(text);
        std::string la, lb;
        int line = 1;
        while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
        ADD_FAILURE() << name << " differs from line " << line << ":\n  golden: " << la
                      << "\n  now:    " << lb << "\n  written to " << actual.string();
    }

    TJitter Jitter;
};

// A grid of parcels over shared, slightly displaced corner points near y=650000, x=240000; the
// corners carry heights. Returns the corner ids row by row.
std::vector<std::vector<int32_t>> ParcelGrid(TDocBuilder& b, TJitter& jitter, int cols, int rows,
                                             int32_t pointLayer, int32_t parcelLayer) {
    std::vector<std::vector<int32_t>> corner(size_t(rows + 1), std::vector<int32_t>(size_t(cols + 1)));
    int no = 0;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            const bool border = i == 0 || j == 0 || i == cols || j == rows;
            const double dx = border ? 0 : std::round(jitter.Next() * 40) / 100;
            const double dy = border ? 0 : std::round(jitter.Next() * 40) / 100;
            TMapPoint* p = b.Point(650000 + 20.0 * i + dx, 240000 + 30.0 * j + dy, pointLayer);
            p->No = std::to_string(++no);
            p->HasZ = true;
            p->Z = 100 + std::round(jitter.Next() * 500) / 100;
            corner[size_t(j)][size_t(i)] = p->Id;
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            auto poly = std::make_unique<TPolyEnt>(okPolygon);
            poly->Layer = parcelLayer;
            poly->Rings = {{corner[size_t(j)][size_t(i)], corner[size_t(j)][size_t(i + 1)],
                            corner[size_t(j + 1)][size_t(i + 1)], corner[size_t(j + 1)][size_t(i)]}};
            b.Doc.AddObject(std::move(poly));
        }
    return corner;
}

TEST_F(MainWholeMapResultsTest, ParcelMergeOfEveryParcelOfTheEingSample) {
    Form->OpenFiles({Examples + "eing_minta.velm"});
    ASSERT_NE(Map(), nullptr);
    Map()->ActiveLayer = 20;
    Select([](const TMapObject& o) { return o.Layer == 20 && o.GetKind() == okPolygon; });
    std::string info;
    QueueModalAnswer([&info](QDialog& d) {
        auto* f = dynamic_cast<TAreaMergeForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        info = f->lblInfo->text().toStdString();
        return int(mrOK);
    });
    Trigger("acToolAreaMerge");
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Map()->UndoCaption(), "Területegyesítés");
    ExpectGolden("merge_eing_sample.txt", info + "\n" + Form->StatusPanelText(3) + "\n" + SavedObjects());
}

TEST_F(MainWholeMapResultsTest, TinsOverEveryParcelWithPointsAndBreakLines) {
    constexpr int32_t PointLayer = 1, ParcelLayer = 6, TinLayer = 7, LineLayer = 9;
    auto m = NewMap("terep", {{PointLayer, "Pontok", lgPoint},
                              {ParcelLayer, "Határ", lgPolygon},
                              {TinLayer, "TIN", lgAny},
                              {LineLayer, "Törésvonalak", lgLine}});
    TDocBuilder b{*m};
    ParcelGrid(b, Jitter, 6, 4, PointLayer, ParcelLayer);
    // Heights inside the parcels, a few coincident within a millimetre, one without height that
    // fails its parcel, and a technical vertex without number and height that is skipped.
    int no = 100;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 3; ++k) {
                TMapPoint* p = b.Point(650000 + 20.0 * i + 5 + 5 * k + std::round(Jitter.Next() * 100) / 100,
                                       240000 + 30.0 * j + 8 + 7 * k + std::round(Jitter.Next() * 100) / 100,
                                       PointLayer);
                p->No = std::to_string(++no);
                p->HasZ = true;
                p->Z = 101 + std::round(Jitter.Next() * 300) / 100;
                if (i == 2 && j == 1 && k == 0) {
                    TMapPoint* twin = b.Point(p->X + 0.0004, p->Y, PointLayer);
                    twin->No = std::to_string(++no);
                    twin->HasZ = true;
                    twin->Z = p->Z;
                }
                if (i == 4 && j == 2 && k == 1) p->HasZ = false;
                if (i == 1 && j == 3 && k == 2) {
                    p->No.clear();
                    p->HasZ = false;
                }
            }
    // Break lines: inside one parcel, across two (outside both), far away, with a technical vertex.
    auto line = [&](std::initializer_list<TPt> pts) {
        TPolyEnt* l = b.Poly(okPolyline, {}, LineLayer);
        for (TPt c : pts) {
            TMapPoint* p = b.Point(c.X, c.Y, PointLayer);
            p->No = std::to_string(++no);
            p->HasZ = true;
            p->Z = 102;
            l->Rings.resize(1);
            l->Rings[0].push_back(p->Id);
        }
        return l;
    };
    line({{650003, 240004}, {650012, 240019}, {650017, 240026}});
    line({{650055, 240035}, {650078, 240052}});
    line({{650015, 240045}, {650028, 240050}});
    line({{651000, 241000}, {651010, 241010}});
    TPolyEnt* bare = line({{650084, 240064}, {650095, 240082}});
    TMapPoint* tech = b.Doc.FindPointById(bare->Rings[0][1]);
    tech->No.clear();
    tech->HasZ = false;
    // TINs of the names the new ones would take: the numbering goes past them.
    for (const char* name : {"TIN 1", "TIN 2 (3)"}) {
        auto tin = std::make_unique<TTinEnt>();
        tin->Layer = TinLayer;
        tin->Name = name;
        b.Doc.AddObject(std::move(tin));
    }
    Show(std::move(m));
    Map()->ActiveLayer = ParcelLayer;
    Select([](const TMapObject& o) { return o.Layer == ParcelLayer && o.GetKind() == okPolygon; });
    QueueModalAnswer([](QDialog& d) {
        auto* f = dynamic_cast<TTinCreateForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        f->rgMode->SetItemIndex(2);
        f->rgModeClick();
        for (int i = 0; i < f->clbBreak->count(); ++i) f->clbBreak->item(i)->setCheckState(Qt::Checked);
        return int(mrOK);
    });
    std::string warning;
    AnswerBox(warning);
    Trigger("acToolTinCreate");
    EXPECT_EQ(PendingModalAnswers(), 0);
    const std::string created = Form->StatusPanelText(3);
    // Every TIN recomputed from its parcel again: the same triangles.
    // The two TINs made before have no parcel: their refusal is the warning.
    Select([](const TMapObject& o) { return o.GetKind() == okTin; });
    std::string refused;
    AnswerBox(refused);
    Trigger("acTinRebuild");
    EXPECT_EQ(PendingModalAnswers(), 0);
    ExpectGolden("tins_with_break_lines.txt", warning + "\n" + created + "\n" + refused + "\n" +
                                                  Form->StatusPanelText(3) + "\n" + SavedObjects());
}

TEST_F(MainWholeMapResultsTest, IntersectionsOfEverySelectedLineAndPolygon) {
    constexpr int32_t PointLayer = 1, ParcelLayer = 10, LineLayer = 9;
    auto m =
        NewMap("metszes", {{PointLayer, "", lgPoint}, {ParcelLayer, "", lgPolygon}, {LineLayer, "", lgLine}});
    TDocBuilder b{*m};
    const auto corner = ParcelGrid(b, Jitter, 5, 4, PointLayer, ParcelLayer);
    // A zigzag of 300 short sides along the second row, a long line across the grid, a line
    // through a corner point, two lines that cross twice within 0.1 mm of each other, a polygon
    // with a hole over several parcels, and a free point within 0.1 mm of a crossing.
    TPtArray zig;
    for (int k = 0; k <= 300; ++k) zig.push_back({649995 + k * 0.37, 240044 + (k % 2 ? 0.5 : 0) + k * 0.01});
    b.Poly(okPolyline, {{{649990, 240005}, {650110, 240118}}}, LineLayer);
    TPolyEnt* zigzag = b.Poly(okPolyline, {}, LineLayer);
    zigzag->Rings.resize(1);
    for (TPt c : zig) zigzag->Rings[0].push_back(b.Point(c.X, c.Y, PointLayer)->Id);
    const TMapPoint* c = b.Doc.FindPointById(corner[2][2]);
    b.Poly(okPolyline, {{{c->X - 15, c->Y - 12}, {c->X + 15, c->Y + 12}}}, LineLayer);
    b.Poly(okPolyline, {{{650011, 240050}, {650061, 240050.00004}}}, LineLayer);
    b.Poly(okPolyline, {{{650030, 240047}, {650030.00003, 240053}}}, LineLayer);
    b.Poly(okPolyline, {{{650030.00006, 240047}, {650030.00002, 240053}}}, LineLayer);
    b.Poly(okPolygon,
           {{{650025, 240015}, {650085, 240018}, {650082, 240095}, {650028, 240091}},
            {{650045, 240040}, {650065, 240040}, {650065, 240060}, {650045, 240060}}},
           ParcelLayer);
    TMapPoint* free = b.Point(650030.00005, 240050.00007, PointLayer);
    free->No = "900";
    Show(std::move(m));
    Map()->ActiveLayer = PointLayer;
    Select([](const TMapObject& o) { return dynamic_cast<const TPolyEnt*>(&o) != nullptr; });
    std::string rows;
    QueueModalAnswer([&rows](QDialog& d) {
        auto* f = dynamic_cast<TIntersectForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        for (int r = 0; r < f->Grid->rowCount(); ++r) {
            for (int col = 0; col < f->Grid->columnCount(); ++col)
                if (const QTableWidgetItem* item = f->Grid->item(r, col))
                    rows += item->text().toStdString() + "\t";
            rows += "\n";
        }
        rows += f->lblInfo->text().toStdString() + "\n";
        f->chkConnect1->setChecked(true);
        return int(mrOK);
    });
    Trigger("acIntersectObjects");
    EXPECT_EQ(PendingModalAnswers(), 0);
    ExpectGolden("intersections.txt", rows + Form->StatusPanelText(3) + "\n" + SavedObjects());
}

} // namespace
