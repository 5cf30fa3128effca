// Import speed of the cadastral formats. Generates a DAT file of 100,000 points, 50,000 lines and
// 20,000 parcels and an ITR drawing of about 50 MB (400,000 points, 399,500 lines, 200,000 texts,
// 50,000 symbols), imports each (median of three rounds, taken in
// turns with loading the imported map back from its own map file) and prints the times, objects
// per second and the ratio import / map load. Aim: each import within 3 times that load.
//
//   bench_datitr
#include "bench/BenchTiming.h"
#include "exchange/dat/uDatImport.h"
#include "exchange/itr/uItrImport.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "tests/support/ItrWriter.h"

#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Appends a table definition to the template, which owns it from then on. The fields keep the
// order of the list, and the callers give them in the order in which DatText writes the columns of
// that table's rows.
void AddTable(TTemplate& t, const char* id, std::initializer_list<const char*> fields) {
    auto table = std::make_unique<TTableDef>();
    table->id = id;
    for (const char* f : fields) {
        auto def = std::make_unique<TFieldDef>();
        def->name = f;
        table->Fields.push_back(std::move(def));
    }
    t.Tables.push_back(std::move(table));
}

// An empty table name makes a layer without an attribute table, as layer 4 of the DAT template
// has.
void AddLayer(TTemplate& t, int32_t no, const char* table, TLayerGeom geometry) {
    auto l = std::make_unique<TLayerDef>();
    l->no = no;
    l->table = table;
    l->geometry = geometry;
    t.Layers.push_back(std::move(l));
}

// Gives an empty document what the generated DAT file refers to: the three attribute tables, a
// layer for each by geometry, and layer 4 as the default for points. It has to run before
// ImportDat on every new document, so the timed rounds call it too.
void MakeDatTemplate(TMapDoc& doc) {
    TTemplate& t = *doc.Template;
    AddTable(t, "T_OBJ_ATTRAD", {"PONT_ID", "PONTKOD", "JELKULCS", "MEGSZ_DATUM"});
    AddTable(t, "T_OBJ_ATTRBC", {"FELULET_ID", "HRSZ", "FEKVES", "MEGSZ_DATUM"});
    AddTable(t, "T_OBJ_ATTRCA", {"VONAL_ID", "NEV", "MEGSZ_DATUM"});
    AddLayer(t, 1, "T_OBJ_ATTRAD", lgPoint);
    AddLayer(t, 2, "T_OBJ_ATTRBC", lgPolygon);
    AddLayer(t, 3, "T_OBJ_ATTRCA", lgLine);
    AddLayer(t, 4, "", lgPoint);
    doc.DefPointLayer = 4;
}

constexpr int GridW = 400; // 400 × 250 = 100,000 points, 1 m apart

// Builds the whole DAT file as one string, table by table: a line with the table name, then rows
// whose fields each end in an asterisk. Later tables refer to earlier ones by number, so the
// numbering here has to stay consistent across them.
std::string DatText() {
    std::string s = "Mérőszám DAT\nT_PONT*\n";
    // Point numbers run from 1 along the rows: id(0, 0) is 1, id(399, 0) is 400, id(0, 1) is 401
    // and the last, id(399, 249), is 100,000. The attribute rows below count k over the same
    // range.
    const auto id = [](int i, int j) { return j * GridW + i + 1; };
    for (int j = 0; j < 250; ++j)
        for (int i = 0; i < GridW; ++i)
            s += fmt::format("{}*{:.2f}*{:.2f}*{}*\n", id(i, j), 240000.0 + j, 650000.0 + i, j % 7 ? 0 : 100);
    s += "T_OBJ_ATTRAD*\n";
    for (int k = 1; k <= GridW * 250; ++k) s += fmt::format("{}*{}*0**\n", k, k % 5);
    // 50,000 lines of two segments along the rows.
    s += "T_VONAL*\n";
    // A row holds 199 lines (i = 0, 2, ... 396), so 250 rows give 49,750 and the loop ends short
    // of 50,000.
    int line = 0;
    for (int j = 0; j < 250 && line < 50000; ++j)
        for (int i = 0; i + 2 < GridW && line < 50000; i += 2) {
            ++line;
            s += fmt::format("{}*1*{}*{}*\n{}*2*{}*{}*\n", line, id(i, j), id(i + 1, j), line, id(i + 1, j),
                             id(i + 2, j));
        }
    // The missing 250 lines come from columns of 124 each (j = 0, 2, ... 246): two full columns
    // and two lines of the third. The line count ends the outer loop, which is why i has no bound
    // of its own.
    for (int i = 0; line < 50000; ++i) // the rest down the first columns
        for (int j = 0; j + 2 < 250 && line < 50000; j += 2) {
            ++line;
            s += fmt::format("{}*1*{}*{}*\n{}*2*{}*{}*\n", line, id(i, j), id(i, j + 1), line, id(i, j + 1),
                             id(i, j + 2));
        }
    s += "T_OBJ_ATTRCA*\n";
    for (int k = 1; k <= line; ++k) s += fmt::format("{}*út {}**\n", k, k);
    // 20,000 parcels: unit squares of every other cell, each with its own border line.
    s += "T_HATARVONAL*\n";
    // One number serves as the id of a parcel's border line, border, surface and attribute record,
    // which is what ties the four tables together. The last three are collected in their own
    // strings because a single loop fills all four tables, while the rows of a table must stand
    // together under its name.
    int parcel = 0;
    std::string borders = "T_HATAR*\n", surfaces = "T_FELULET*\n", records = "T_OBJ_ATTRBC*\n";
    for (int j = 0; j + 1 < 250 && parcel < 20000; j += 2)
        for (int i = 0; i + 1 < GridW && parcel < 20000; i += 2) {
            ++parcel;
            // Corners in order around the square; the modulo below closes the ring, the fourth
            // segment running from c[3] back to c[0]. With i and j stepping by 2, neighbouring
            // squares share no corner point.
            const int c[4] = {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)};
            for (int k = 0; k < 4; ++k)
                s += fmt::format("{}*{}*{}*{}*\n", parcel, k + 1, c[k], c[(k + 1) % 4]);
            borders += fmt::format("{}*1*{}*\n", parcel, parcel);
            surfaces += fmt::format("{}*1*{}*\n", parcel, parcel);
            // The suffix varies from 1 to 9: parcel 1 gets 1/2, parcel 8 gets 8/9 and parcel 9
            // gets 9/1.
            records += fmt::format("{}*{}/{}*1**\n", parcel, parcel, 1 + parcel % 9);
        }
    return s + borders + surfaces + records;
}

// Fills the test writer with a regular 800 × 500 grid and returns the drawing's bytes. Points take
// coordinates in metres as doubles; lines, texts and symbols take integers in thousandths of a
// metre, hence the factor 1000.
std::string ItrBytes() {
    TItrWriter w;
    w.Layers = {{1, 1, "Pontok", true, 0, 1, 0},
                {2, 2, "Vonalak", true, 0, 3, 0},
                {3, 3, "Feliratok", true, 0, 5, 1}};
    w.LabelTypes = {{1, "Normál", "Arial", false, 2}};
    w.SymbolTypes = {{1, "Kereszt", "", "", 0, 1}};
    constexpr int W = 800, H = 500; // 400,000 points
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i)
            w.Points.push_back({650000.0 + i, 240000.0 + j, 0, false, std::to_string(j * W + i + 1), 0, 1});
    for (int j = 0; j < H; ++j)
        for (int i = 0; i + 1 < W; ++i) {
            // Joins a point to its right neighbour 1 m away, so a row of 800 points gives 799
            // lines and 500 rows give 399,500.
            const int64_t x = (650000 + i) * 1000LL, y = (240000 + j) * 1000LL;
            w.Lines.push_back({x, y, x + 1000, y, 2, 0, (i % 3 == 0) ? 4 : 3});
        }
    for (int k = 0; k < 200000; ++k) {
        TItrLabel t;
        // Texts sit 0.3 m right of and above a grid point, filling the first 250 rows: k = 801
        // falls on column 1, row 1, at X 650,001,300 and Y 240,001,300.
        t.X = (650000 + k % W) * 1000LL + 300;
        t.Y = (240000 + k / W) * 1000LL + 300;
        t.LayerId = 3;
        t.TextTypeId = 1;
        t.Text = "hrsz " + std::to_string(k);
        t.Height = 2;
        w.Labels.push_back(t);
    }
    // Symbols stand halfway between two points of a row, on the first 62 rows and half of the
    // next.
    for (int k = 0; k < 50000; ++k)
        w.Symbols.push_back({(650000 + k % W) * 1000LL + 500, (240000 + k / W) * 1000LL, 1, 1, 0, 0});
    return w.Bytes();
}

// Times the import against loading the map file saved from the same data. Both sides build a new
// document inside the measured function, so no round adds to the objects of an earlier one, and
// creating and destroying the document counts on both sides.
void Report(const char* what, size_t objects, const std::string& map, const TTimed& import) {
    TTimed load{nullptr, [&] {
                    TMapDoc doc;
                    doc.LoadMapXml(map);
                }};
    const auto [importMs, loadMs] = MedianPairMs(3, import, load);
    // Times are in milliseconds, hence the factor 1000 for the rate: 170,000 objects in 850 ms
    // make 200,000 objects/s. A ratio above 1 means that the import is slower than the load.
    std::printf("%s: %zu objects, import %.0f ms (%.0f objects/s), map load %.0f ms, ratio %.2f\n", what,
                objects, importMs, objects / importMs * 1000, loadMs, importMs / loadMs);
}

} // namespace

int main() {
    // The stream below is a temporary, so the file is flushed and closed at the end of that
    // statement, before the import opens it.
    const std::string dat = (BenchFolder() / "minta.dat").string();
    { std::ofstream(dat, std::ios::binary) << DatText(); }
    const std::string datMap = (BenchFolder() / "dat.velm").string();
    // Set by the untimed import in the next block, which also saves the map file that Report
    // loads; that block must therefore run before Report.
    size_t datObjects = 0;
    {
        TMapDoc doc;
        MakeDatTemplate(doc);
        TDatImportResult r;
        ImportDat(r, doc, dat, "");
        std::printf("DAT: %d points, %d lines, %d polygons, %d vertex points; %s\n", r.Points, r.Lines,
                    r.Polygons, r.AuxVertices,
                    r.Messages.empty() ? "no messages" : r.Messages.substr(0, 80).c_str());
        datObjects = doc.Objects.size();
        doc.SaveMapXml(datMap);
    }
    // The import side includes building the template, a few small definitions beside the 170,000
    // generated points, lines and parcels.
    Report("DAT import", datObjects, datMap, {nullptr, [&] {
                                                  TMapDoc doc;
                                                  MakeDatTemplate(doc);
                                                  TDatImportResult r;
                                                  ImportDat(r, doc, dat, "");
                                              }});

    const std::string ibn = (BenchFolder() / "rajz.ibn").string();
    {
        // The block frees the generated bytes before the imports begin, so they do not take up
        // memory during the timed rounds.
        const std::string bytes = ItrBytes();
        std::printf("ITR drawing: %.1f MB\n", bytes.size() / 1e6);
        std::ofstream(ibn, std::ios::binary) << bytes;
    }
    const std::string itrMap = (BenchFolder() / "itr.velm").string();
    size_t itrObjects = 0;
    {
        // Unlike the DAT case, the import starts from a document without any template set up for
        // it here; the timed rounds below do the same.
        TMapDoc doc;
        TItrImportResult r;
        ImportItrFile(r, doc, ibn, nullptr, "");
        itrObjects = doc.Objects.size();
        doc.SaveMapXml(itrMap);
    }
    Report("ITR import", itrObjects, itrMap, {nullptr, [&] {
                                                  TMapDoc doc;
                                                  TItrImportResult r;
                                                  ImportItrFile(r, doc, ibn, nullptr, "");
                                              }});
    return 0;
}
