// Shape, DBF and GeoPackage files made to exhaust the readers: overlapping DBF fields, views that
// never end, polygons of very many rings.
#include "exchange/uGpkg.h"
#include "exchange/uShapeImport.h"
#include "exchange/uShp.h"
#include "model/uErrors.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Bytes go in place, lowest first, so s must already reach at + bytes. PutLe(d, 10, 16, 2) leaves
// 0x10 at 10 and 0x00 at 11.
void PutLe(std::string& s, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s[at + size_t(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A DBF of the given field lengths, record length and number of one-byte-filled records.
std::string Dbf(const std::vector<int>& lengths, uint32_t recordLength, uint32_t records, size_t body) {
    // 32 bytes of file header, 32 per field descriptor and one terminator: two fields give 97.
    // With 2000 fields it is 64033, which still fits the two-byte length word at 8.
    const size_t headerLen = 32 + 32 * lengths.size() + 1;
    std::string d(headerLen, '\0');
    d[0] = 3;
    PutLe(d, 4, records, 4);
    PutLe(d, 8, static_cast<uint32_t>(headerLen), 2);
    PutLe(d, 10, recordLength, 2);
    for (size_t i = 0; i < lengths.size(); ++i) {
        const size_t at = 32 + 32 * i;
        const std::string name = "F" + std::to_string(i);
        std::memcpy(&d[at], name.data(), name.size());
        d[at + 11] = 'C';
        d[at + 16] = static_cast<char>(lengths[i]);
    }
    d[headerLen - 1] = 0x0D;
    // The body size does not depend on records or recordLength, so a header can promise more than
    // the file holds. Spaces also fill the first byte of a record, where a space marks it as not
    // deleted.
    return d + std::string(body, ' ');
}

// A shapefile of one point whose DBF is replaced by dbf.
std::string PointShapefile(const TempDir& dir, const std::string& dbf) {
    TShpWriter w(1);
    w.AddShape({{{1, 2}}}, {}, {});
    const std::string path = (dir.Path / "pont.shp").string();
    // The writer runs first and the DBF goes down last under the same stem, so the crafted bytes
    // are what stays on disk.
    WriteShapefile(w, path, "");
    WriteAll(dir.Path / "pont.dbf", dbf);
    return path;
}

// The caller closes the handle. EXPECT_EQ does not stop the test, so db is returned even when
// opening failed.
sqlite3* NewDb(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    return db;
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    // SQLite allocates the message, so it must be freed with sqlite3_free, and after it has been
    // streamed. A null pointer is fine there.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
}
} // namespace

TEST(HostileReaders, DbfFieldsMustFitTheirRecord) {
    TempDir dir;
    // Two thousand fields of 255 bytes over one-byte records: each row would read half a megabyte
    // of overlapping bytes.
    const struct {
        std::vector<int> Lengths;
        uint32_t RecordLength;
        // The field lengths plus one byte for the deletion flag must fit the record: 10 + 5 + 1 =
        // 16 passes, 15 does not. {10, 0, 5} also adds up to 16 but is refused for its field of
        // zero length.
        bool Refused;
    } cases[] = {
        {std::vector<int>(2000, 255), 1, true},
        {{10, 0, 5}, 16, true},
        {{10, 5}, 15, true},
        {{10, 5}, 16, false},
        {{10, 5}, 20, false}, // room left over is read past
    };
    for (const auto& c : cases) {
        TShpFile file;
        const std::string path = PointShapefile(dir, Dbf(c.Lengths, c.RecordLength, 300000, 300000));
        if (c.Refused) {
            try {
                ReadShapefile(file, path);
                // Recording a failure throws nothing, so a file read by mistake is reported here
                // and does not reach the catch.
                ADD_FAILURE() << "read " << file.Rows.size() << " rows";
            } catch (const EVelmError& e) {
                EXPECT_STREQ(e.what(), "hibás DBF fejléc");
            }
        } else {
            ReadShapefile(file, path);
            EXPECT_EQ(file.Fields.size(), c.Lengths.size());
            // The header promises 300000 records, but the body of 300000 bytes sets the count:
            // 18750 rows at length 16 and 15000 at length 20. The single point does not limit the
            // rows.
            EXPECT_EQ(file.Rows.size(), 300000 / c.RecordLength);
        }
    }
}

TEST(HostileReaders, GeoPackageViewsAreNotReadAndEndlessQueriesStop) {
    TempDir dir;
    // No n is below 0, so the query runs on without yielding a row. A reader that counts rows
    // would not stop it; a limit on steps does.
    const char* const endless =
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n FROM r WHERE n < 0";
    // Table t and view v are both registered as geometry layers. With contentsView the list of
    // contents is itself an endless view, so the reader would hang before it reached a layer.
    const auto schema = [&](sqlite3* db, bool contentsView) {
        Exec(db, "CREATE TABLE gpkg_geometry_columns (table_name TEXT, column_name TEXT)");
        Exec(db, "CREATE TABLE t (fid INTEGER PRIMARY KEY, geom BLOB, nev TEXT)");
        Exec(db, "INSERT INTO t (nev) VALUES ('a')");
        // Creating a view does not run its query, so this returns at once.
        Exec(db,
             (std::string("CREATE VIEW v AS SELECT n AS fid, NULL AS geom FROM (") + endless + ")").c_str());
        Exec(db, "INSERT INTO gpkg_geometry_columns VALUES ('t', 'geom'), ('v', 'geom')");
        if (contentsView) {
            Exec(db, (std::string(
                          "CREATE VIEW gpkg_contents AS SELECT 't' AS table_name, 'features' AS data_type "
                          "FROM (") +
                      endless + ")")
                         .c_str());
        } else {
            Exec(db, "CREATE TABLE gpkg_contents (table_name TEXT, data_type TEXT)");
            Exec(db, "INSERT INTO gpkg_contents VALUES ('t', 'features'), ('v', 'features')");
        }
    };
    struct TStepLimit {
        // The member initialiser runs before the constructor body, so Saved holds the old limit.
        // The destructor puts it back on every way out, including the return inside a failed
        // ASSERT, so later tests keep the normal limit.
        int64_t Saved = GpkgReadStepLimit();
        TStepLimit() { GpkgReadStepLimit() = 2000000; }
        ~TStepLimit() { GpkgReadStepLimit() = Saved; }
    } limit;
    {
        const fs::path file = dir.Path / "nezet.gpkg";
        sqlite3* db = NewDb(file);
        schema(db, false);
        sqlite3_close(db);
        TShpFileArray sources;
        ReadGeoPackage(sources, file.string());
        // v is listed in both tables, yet t is the sole source. ASSERT is needed because the next
        // line indexes the array.
        ASSERT_EQ(sources.size(), 1u);
        EXPECT_EQ(sources[0]->LayerName, "t");
    }
    {
        const fs::path file = dir.Path / "vegtelen.gpkg";
        sqlite3* db = NewDb(file);
        schema(db, true);
        sqlite3_close(db);
        TMapDoc doc;
        TShapeImportOptions options;
        InitShapeImportOptions(options);
        TShapeImportResult result;
        try {
            ImportShapes(result, doc, {file.string()}, imNewMap, options);
            ADD_FAILURE() << "read";
        } catch (const EVelmError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "A GeoPackage olvasása a méretéhez képest túl sok lépést igényelne; az olvasás leállt: "
                      "vegtelen.gpkg");
        }
        // The import stopped by the limit must leave the document without objects.
        EXPECT_TRUE(doc.Objects.empty());
    }
}

TEST(HostileReaders, ManyRingsFindTheirShellsAsBefore) {
    // Shells with holes and islands, rings of one area, rings that cross and random squares that
    // overlap every way: each ring gets the container a test against every larger ring gives.
    std::vector<TPtArray> parts;
    // Closed squares that all wind the same way, so the direction of a ring cannot tell a hole
    // from a shell; containment must decide.
    const auto square = [&](double x, double y, double s) {
        parts.push_back({{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}, {x, y}});
    };
    // Shells 90 wide stand 100 apart and do not touch. The holes start 5, 25, 45 and 65 in from
    // the left and are 15 wide; the island of 5 lies inside the first hole. The random squares
    // below end before x = 2251, so they do not disturb this row.
    for (int i = 0; i < 20; ++i) {
        square(i * 100 + 3000, 0, 90);
        for (int h = 0; h < 4; ++h) square(i * 100 + 3005 + h * 20, 5, 15);
        square(i * 100 + 3007, 7, 5);
    }
    square(5000, 0, 10);
    square(5005, 5, 10);
    square(5000, 0, 10); // the same ring twice
    uint32_t seed = 12345;
    const auto next = [&] {
        // Unsigned arithmetic wraps by definition, so the multiplication may overflow. The shift
        // drops the weak low bits, and the result lies from 0 to 999.99.
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % 100000) / 100;
    };
    for (int i = 0; i < 1200; ++i) square(next() * 2, next() * 2, 1 + next() / 4);

    // The assignment as a test of each ring against every larger one gives it.
    const size_t n = parts.size();
    std::vector<double> area(n);
    for (size_t i = 0; i < n; ++i) area[i] = std::fabs(PolygonArea(parts[i]));
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    // Largest first, and stable, so rings of one area keep their input order and the later twin is
    // tested against the earlier one, not the other way round.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return area[a] > area[b]; });
    std::vector<int> kind(n, 0); // 1 shell, 2 hole
    std::vector<size_t> outerOf(n);
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        size_t container = n;
        for (size_t j = 0; j < k; ++j) {
            const size_t c = order[j];
            // The smallest enclosing ring wins, and the first among equals. For an island of area
            // 25 the container moves from the shell of 8100 to the hole of 225.
            if (container < n && area[c] >= area[container]) continue;
            if (RingInsideRing(parts[i], parts[c])) container = c;
        }
        // Larger rings come first, so the kind of the container is already known. Kinds alternate
        // with depth: shell 1, hole 2, island 1 again. A container of n means none, hence a shell.
        kind[i] = container < n && kind[container] == 1 ? 2 : 1;
        outerOf[i] = container;
    }
    // Polygons follow falling area and their holes follow input order. The importer must match
    // this order too, since the comparison goes by index.
    std::vector<std::vector<TPt>> expected; // per polygon the first vertex of each ring
    for (const size_t i : order) {
        if (kind[i] != 1) continue;
        expected.push_back({parts[i][0]});
        for (size_t h = 0; h < n; ++h)
            if (kind[h] == 2 && outerOf[h] == i) expected.back().push_back(parts[h][0]);
    }

    TempDir dir;
    TShpWriter w(5);
    // All rings go into one shape, so the importer has to split them into polygons itself.
    w.AddShape(parts, {}, {});
    const std::string path = (dir.Path / "gyuruk.shp").string();
    WriteShapefile(w, path, "");
    TMapDoc doc;
    TShapeImportOptions options;
    InitShapeImportOptions(options);
    TShapeImportResult result;
    ImportShapes(result, doc, {path}, imNewMap, options);
    std::vector<std::vector<TPt>> got;
    for (const auto& o : doc.Objects)
        if (auto* p = dynamic_cast<TPolyEnt*>(o.get())) {
            got.emplace_back();
            for (size_t r = 0; r < p->Rings.size(); ++r)
                got.back().push_back(doc.RingCoords(p, static_cast<int32_t>(r))[0]);
        }
    // Guards against an input with too few holes to prove much. The built row gives twenty such
    // polygons, so at least one more must come from the other squares.
    EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](const auto& e) { return e.size() > 1; }),
              20);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), expected[i].size()) << "polygon " << i;
        for (size_t r = 0; r < got[i].size(); ++r)
            EXPECT_LT(PtDist(got[i][r], expected[i][r]), 0.001) << "polygon " << i << " ring " << r;
    }
}
