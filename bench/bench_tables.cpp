// Figures for the list windows on the offscreen platform with a synthetic 100,000-object map
// (SyntheticDoc.h), each with its ratio to a floor measured in the same rounds:
// - the coordinate list's rebuild for 100,000 points (it runs after every change while the window
//   is visible), against the 16 ms an interactive window may take to answer;
// - the table grid's rebuild of a 100,000-row table sorted on its parcel-number field, against a
//   plain stable sort of the same cell texts with NaturalCompareText;
// - a "Mindenben" search, against a plain case-folded substring scan over the same values.
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "data/fSearch.h"
#include "data/fTableGrid.h"
#include "edit/fCoordList.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

void Print(const char* what, double ms, double floorMs, const char* floorName) {
    std::printf("%-44s %9.2f ms   floor %-40s %9.2f ms   %6.2fx\n", what, ms, floorName, floorMs,
                ms / floorMs);
}

// The synthetic map with points added until it holds 100,000, and its first 100,000 objects in the
// parcel table with a parcel number (the parcels keep theirs; the others get numbers of the same
// forms).
TSyntheticDoc MakeBenchDoc() {
    TSyntheticDoc s = MakeSyntheticDoc();
    TMapDoc& doc = *s.Doc;
    auto table = std::make_unique<TTableDef>();
    table->id = table->name = "FOLDRESZLET";
    for (const char* name : {"HRSZ", "MUVAG", "TERULET"}) {
        auto f = std::make_unique<TFieldDef>();
        f->name = name;
        table->Fields.push_back(std::move(f));
    }
    doc.Template->Tables.push_back(std::move(table));
    for (int32_t no = 1; no <= 3; ++no) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = "Réteg " + std::to_string(no);
        l->geometry = no == 1 ? lgPoint : lgAny;
        doc.Template->Layers.push_back(std::move(l));
    }
    size_t points = 0;
    for (const auto& o : doc.Objects) points += o->GetKind() == okPoint;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(0, 3000);
    for (size_t i = points; i < 100000; ++i) {
        auto p = std::make_unique<TMapPoint>();
        p->Layer = 1;
        p->X = 650000 + std::round(coord(rng) * 100) / 100;
        p->Y = 230000 + std::round(coord(rng) * 100) / 100;
        p->No = i % 7 == 0 ? "K" + std::to_string(i) : std::to_string(200000 + i);
        p->Code = "2";
        doc.AddObject(std::move(p));
    }
    std::uniform_int_distribution<int32_t> parcel(1, 9000), part(1, 12);
    int32_t n = 0;
    for (size_t i = 0; i < 100000; ++i) {
        TMapObject* o = doc.Objects[i].get();
        o->Table = "FOLDRESZLET";
        if (o->GetAttrValue("HRSZ").empty()) {
            const int32_t v = parcel(rng);
            o->SetAttrValue("HRSZ", ++n % 3 ? std::to_string(v)
                                            : std::to_string(v) + "/" + std::to_string(part(rng)));
        }
        o->SetAttrValue("MUVAG", n % 2 ? "szántó" : "Gyümölcsös");
    }
    return s;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TSyntheticDoc s = MakeBenchDoc();
    TMapDoc* map = s.Doc.get();
    std::printf("map: %zu objects\n", map->Objects.size());
    constexpr int Rounds = 7;

    ShowCoordList(map, nullptr, nullptr);
    TCoordForm* coords = CoordListFormInstance();
    const double list = MedianOf([&] {
        std::vector<double> t;
        for (int i = 0; i < Rounds; ++i) t.push_back(TimeMs({nullptr, [&] { coords->RefreshList(); }}));
        return t;
    }());
    std::printf("coordinate list rows: %d\n", coords->RowCount());
    Print("coordinate list rebuild, 100,000 points", list, 16.0, "interactive answer");
    coords->SortByColumn(ccZ);
    const double sortedList = MedianOf([&] {
        std::vector<double> t;
        for (int i = 0; i < Rounds; ++i) t.push_back(TimeMs({nullptr, [&] { coords->RefreshList(); }}));
        return t;
    }());
    Print("coordinate list rebuild sorted on Z", sortedList, 16.0, "interactive answer");
    CloseCoordListFor(map);

    ShowTableGrid(map, nullptr, nullptr, nullptr, nullptr, "FOLDRESZLET", false);
    TTableGridForm* grid = TableGridFormInstance();
    grid->SortByColumn(1);
    std::vector<std::string> keys;
    for (int32_t id : grid->RowIds) keys.push_back(map->GetFieldValue(map->FindById(id), "HRSZ"));
    std::printf("grid rows: %zu\n", grid->RowIds.size());
    const auto [rebuild, plainSort] = MedianPairMs(
        Rounds, {nullptr, [&] { grid->RebuildGrid(); }},
        {nullptr, [&] {
             std::vector<std::string> k = keys;
             std::stable_sort(k.begin(), k.end(), [](const std::string& a, const std::string& b) {
                 return NaturalCompareText(a, b) < 0;
             });
         }});
    Print("grid rebuild sorted on HRSZ, 100,000 rows", rebuild, plainSort, "stable sort of the texts");
    CloseTableGridFor(map);

    ShowSearch(map, nullptr, nullptr);
    TSearchForm* search = SearchFormInstance();
    // A text with fewer hits than the window keeps, so that both sides read every value.
    size_t plainHits = 0;
    const TTableDef* table = map->Template->TableByName("FOLDRESZLET");
    const auto scan = [&](const std::string& text) {
        const std::string needle = FoldCaseUnicode(text);
        plainHits = 0;
        std::string v;
        for (const auto& o : map->Objects) {
            if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()))
                for (const std::string* x : {&p->No, &p->Code, &p->Desc})
                    plainHits += FoldCaseUnicode(*x).find(needle) != std::string::npos;
            if (const auto* tx = dynamic_cast<const TTextEnt*>(o.get()))
                plainHits += FoldCaseUnicode(tx->Text).find(needle) != std::string::npos;
            for (const auto& f : table->Fields) {
                map->GetFieldValue(v, o.get(), f->name);
                plainHits += FoldCaseUnicode(v).find(needle) != std::string::npos;
            }
        }
    };
    for (const char* text : {"4321", "GYÜMÖLCSÖSX", "*43?1*"}) {
        search->edText->setText(QString::fromUtf8(text));
        const auto [found, floor] =
            MedianPairMs(Rounds, {nullptr, [&] { search->RunSearch(); }}, {nullptr, [&] { scan("4321"); }});
        const std::string what = std::string("\"Mindenben\" search for ") + text;
        std::printf("search hits: %zu\n", search->Hits.size());
        Print(what.c_str(), found, floor, "case-folded substring scan");
    }
    CloseSearchFor(map);
    return 0;
}
