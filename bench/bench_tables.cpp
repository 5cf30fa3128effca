// Figures for the list windows on the offscreen platform with a synthetic 100,000-object map
// (SyntheticDoc.h), each with its ratio to a floor measured in the same rounds:
// - the coordinate list's rebuild for 100,000 points (it runs after every change while the window
//   is visible), against the 16 ms an interactive window may take to answer;
// - the table grid's rebuild of a 100,000-row table sorted on its parcel-number field, against a
//   plain stable sort of the same cell texts with NaturalCompareText;
// - a "Mindenben" search, against a plain case-folded substring scan over the same values;
// then, through the main window on a 200,000-object map (or the count given) whose points are all
// in one table (about 170,000 rows in both lists):
// - one edit with the table editor and Koordináta-jegyzék open beside the same edit with them
//   closed: the Delete of one point, its undo, and a cell committed in the table editor (closed:
//   the same field change with its refresh); the goal is the difference within 100 ms, and the
//   lists' rebuild, which each edit cost before, is printed beside them;
// - Koordináta-jegyzék's "Másolás táblázatként" of every point: its time, the formats it puts on
//   the clipboard, and its peak memory beside those formats (goal: at most 2x, the report table
//   included); "Másolás rajzként" of that list, refused, and of ReportPictureMaxRows rows.
#include "app/fMain.h"
#include "bench/BenchMainWindow.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "data/fSearch.h"
#include "data/fTableGrid.h"
#include "edit/fCoordList.h"
#include "platform/uClipboardEntry.h"
#include "reports/uReportPaint.h"
#include "reports/uReportTable.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

namespace {

void Print(const char* what, double ms, double floorMs, const char* floorName) {
    std::printf("%-44s %9.2f ms   floor %-40s %9.2f ms   %6.2fx\n", what, ms, floorName, floorMs,
                ms / floorMs);
}

// The median of rounds of run, in milliseconds.
double MedianMs(int rounds, const std::function<void()>& run) {
    std::vector<double> t;
    for (int i = 0; i < rounds; ++i) t.push_back(TimeMs({nullptr, run}));
    return MedianOf(t);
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

// The synthetic map with six points on each parcel side, every point in the table PONTOK.
std::unique_ptr<TMapDoc> MakeListsDoc(int32_t objects) {
    TSyntheticDocOptions o;
    o.Objects = objects;
    o.SidePoints = 6;
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc& doc = *s.Doc;
    AddSyntheticLayers(doc, o);
    auto table = std::make_unique<TTableDef>();
    table->id = table->name = "PONTOK";
    for (const char* name : {"PONTSZAM", "KOD", "MEGJEGYZES"}) {
        auto f = std::make_unique<TFieldDef>();
        f->name = name;
        if (std::string(name) == "PONTSZAM") f->bind = "point.no";
        if (std::string(name) == "KOD") f->bind = "point.code";
        table->Fields.push_back(std::move(f));
    }
    doc.Template->Tables.push_back(std::move(table));
    int32_t n = 0;
    for (const auto& obj : doc.Objects)
        if (auto* p = dynamic_cast<TMapPoint*>(obj.get())) {
            p->Table = "PONTOK";
            p->No = std::to_string(++n);
            p->Code = n % 5 ? "2" : "13";
            p->SetAttrValue("MEGJEGYZES", n % 3 ? "" : "vasszeg");
        }
    doc.SetModified(false);
    return std::move(s.Doc);
}

void Edits(int32_t objects) {
    TMainForm form;
    form.show();
    QApplication::processEvents();
    const double bareMiB = HeldMemoryMiB();
    std::unique_ptr<TMapDoc> owned = MakeListsDoc(objects);
    TMapDoc* map = owned.get();
    form.RegisterOpenedMap(std::move(owned));
    QApplication::processEvents();
    while (RunOneAsyncCall()) {
    }
    const double mapMiB = HeldMemoryMiB() - bareMiB;
    const auto open = [&] {
        ShowTableGrid(
            map, nullptr, [&](QObject* sender) { form.DocChanged(sender); }, nullptr, nullptr, "PONTOK",
            false);
        ShowCoordList(map, nullptr, [&](QObject*) { form.DocChanged(&form); });
    };
    const auto close = [&] {
        CloseTableGridFor(map);
        CloseCoordListFor(map);
    };
    open();
    TTableGridForm* grid = TableGridFormInstance();
    TCoordForm* coords = CoordListFormInstance();
    std::printf("\nmap: %zu objects, %.1f MiB; table editor %zu rows, Koordináta-jegyzék %d rows\n",
                map->Objects.size(), mapMiB, grid->RowIds.size(), coords->RowCount());
    constexpr int Rounds = 5;
    const double gridRebuild = MedianMs(Rounds, [&] { grid->RebuildGrid(); });
    const double listRebuild = MedianMs(Rounds, [&] { coords->RefreshList(); });

    // What every change of the map costs the open lists when none of their rows changed (a line
    // moved, a parcel's field set): the walk that finds that out, beside the rebuild.
    const double gridFollow = MedianMs(Rounds, [&] { grid->FollowMapChange(); });
    const double listFollow = MedianMs(Rounds, [&] { coords->FollowMapChange(); });
    Print("table editor following a change, no row changed", gridFollow, gridRebuild, "its rebuild");
    Print("Koordináta-jegyzék following it", listFollow, listRebuild, "its rebuild");

    // A point in the middle of the map's order, used by no polygon: Delete, then its undo.
    TMapPoint* last = nullptr;
    for (const auto& o : map->Objects)
        if (auto* p = dynamic_cast<TMapPoint*>(o.get()); p && !map->IsPointUsed(p->Id)) last = p;
    const int32_t pointId = last ? last->Id : 0;
    const auto deleteAndUndo = [&](double& del, double& undo) {
        std::vector<double> d, u;
        for (int i = 0; i < Rounds; ++i) {
            map->ClearSelection();
            map->FindById(pointId)->SetSelected(true);
            d.push_back(TimeMs({nullptr, [&] { form.MiDelete(nullptr); }}));
            u.push_back(TimeMs({nullptr, [&] { form.MiUndo(nullptr); }}));
            while (RunOneAsyncCall()) {
            }
        }
        del = MedianOf(d);
        undo = MedianOf(u);
    };
    // The cell of MEGJEGYZES of the point's row, as the table editor's cell commits it; closed: the
    // grid's own work on the map and the refresh it asks for.
    int row = 0;
    for (size_t i = 0; i < grid->RowIds.size(); ++i)
        if (grid->RowIds[i] == pointId) row = static_cast<int>(i);
    int round = 0;
    const auto cellOpen = [&] {
        const QModelIndex cell = grid->Grid->Model()->index(row, 3);
        grid->Grid->Model()->setData(cell, QString::fromStdString("kő " + std::to_string(++round)),
                                     Qt::EditRole);
    };
    const auto cellClosed = [&] {
        TMapObject* o = map->FindById(pointId);
        map->PushUndo("Adatmódosítás (táblázat)", false);
        map->SetFieldValue(o, "MEGJEGYZES", "kő " + std::to_string(++round));
        map->RecomputeDerived();
        if (!map->DropLastUndoIfUnchanged()) form.DocChanged(nullptr);
    };
    const auto cell = [&](const std::function<void()>& commit) {
        std::vector<double> t;
        for (int i = 0; i < Rounds; ++i) {
            t.push_back(TimeMs({nullptr, commit}));
            while (RunOneAsyncCall()) {
            }
        }
        return MedianOf(t);
    };
    double delOpen = 0, undoOpen = 0, delClosed = 0, undoClosed = 0;
    deleteAndUndo(delOpen, undoOpen);
    const double cellOpenMs = cell(cellOpen);
    const int32_t rebuiltGrid = grid->Rebuilds, rebuiltList = coords->Rebuilds;
    close();
    deleteAndUndo(delClosed, undoClosed);
    const double cellClosedMs = cell(cellClosed);
    const auto line = [](const char* what, double openMs, double closedMs) {
        std::printf("%-44s %9.2f ms   closed %9.2f ms   difference %8.2f ms   %6.2fx the 100 ms goal\n", what,
                    openMs, closedMs, openMs - closedMs, (openMs - closedMs) / 100.0);
    };
    line("Delete of one point, the lists open", delOpen, delClosed);
    line("its undo, the lists open", undoOpen, undoClosed);
    line("a table editor cell committed", cellOpenMs, cellClosedMs);
    std::printf("%-44s %9.2f ms   Koordináta-jegyzék %9.2f ms   (rebuilt during the edits: %d, %d times)\n",
                "the lists' rebuild, which each edit cost before", gridRebuild, listRebuild,
                rebuiltGrid - 1 - Rounds, rebuiltList - 1 - Rounds);

    // Copies of the whole list.
    ShowCoordList(map, nullptr, nullptr);
    coords = CoordListFormInstance();
    HeldMemoryMiB();
    ResetPeakMemory();
    const double before = CurrentMemoryMiB();
    double copyMs = TimeMs({nullptr, [&] { coords->btnCopyTableClick(coords->btnCopyTable); }});
    const double peak = PeakMemoryMiB() - before;
    const auto* entry = dynamic_cast<const TClipboardEntry*>(QGuiApplication::clipboard()->mimeData());
    const double formats = entry ? double(entry->HeldBytes()) / 1048576 : 0;
    std::printf(
        "%-44s %9.2f ms   formats %8.1f MiB   peak %8.1f MiB   %6.2fx the formats (goal: at most 2x)\n",
        "Másolás táblázatként, every point", copyMs, formats, peak, peak / std::max(formats, 1e-6));
    std::string refused;
    QueueModalAnswer([&refused](QDialog& d) {
        if (auto* box = dynamic_cast<QMessageBox*>(&d)) refused = box->text().toStdString();
        return int(mrOK);
    });
    copyMs = TimeMs({nullptr, [&] { coords->btnCopyPictureClick(coords->btnCopyPicture); }});
    std::printf("%-44s %9.2f ms   \"%s\"\n", "Másolás rajzként, every point", copyMs, refused.c_str());
    TReportTable picture(2, 0);
    for (int32_t r = 0; r < ReportPictureMaxRows; ++r) {
        const int32_t at = AddReportRow(picture, rkData);
        SetReportCell(picture, at, 0, coords->Cell(r, ccNo), caLeft, false);
        SetReportCell(picture, at, 1, coords->Cell(r, ccY), caRight, false);
    }
    HeldMemoryMiB();
    ResetPeakMemory();
    const double pictureBefore = CurrentMemoryMiB();
    copyMs = TimeMs({nullptr, [&] { CopyReportPicture(picture); }});
    entry = dynamic_cast<const TClipboardEntry*>(QGuiApplication::clipboard()->mimeData());
    std::printf("%-44s %9.2f ms   formats %8.1f MiB   peak %8.1f MiB\n",
                "the picture of the largest list it takes", copyMs,
                entry ? double(entry->HeldBytes()) / 1048576 : 0, PeakMemoryMiB() - pictureBefore);
    CloseCoordListFor(map);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietOffscreenNotes);
    QApplication app(argc, argv);
    const int32_t objects = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 200000;
    TSyntheticDoc s = MakeBenchDoc();
    TMapDoc* map = s.Doc.get();
    std::printf("map: %zu objects\n", map->Objects.size());
    constexpr int Rounds = 7;

    ShowCoordList(map, nullptr, nullptr);
    TCoordForm* coords = CoordListFormInstance();
    const double list = MedianMs(Rounds, [&] { coords->RefreshList(); });
    std::printf("coordinate list rows: %d\n", coords->RowCount());
    Print("coordinate list rebuild, 100,000 points", list, 16.0, "interactive answer");
    coords->SortByColumn(ccZ);
    const double sortedList = MedianMs(Rounds, [&] { coords->RefreshList(); });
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
    Edits(objects);
    return 0;
}
