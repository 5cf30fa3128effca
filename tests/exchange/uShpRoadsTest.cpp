// A shapefile opened for reading record by record (the import's road) against the same files read
// whole into memory: the same errors, shapes, attribute rows, deletion flags, values and code page,
// on the committed files and on sets made here (code pages, deleted rows, short or missing .dbf,
// bad .dbf headers, records whose counts lie, files cut at every length).
#include "exchange/uShp.h"

#include "exchange/ShapeTestSupport.h"
#include "exchange/uByteIo.h"
#include "model/uErrors.h"
#include "model/uText.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Everything the import reads of a source, as text; or the error.
std::string Describe(const TShpFile& f) {
    std::string s = "type " + std::to_string(f.ShapeType) + " records " + std::to_string(f.RecordCount()) +
                    " rows " + std::to_string(f.RowCount()) + " attrs " + std::to_string(f.HasAttributes) +
                    " cpg " + f.CodePageText + " ldid " + std::to_string(f.LanguageDriver) + "\n";
    for (const TDbfField& fd : f.Fields)
        s += "field " + fd.Name + " " + fd.Type + " " + std::to_string(fd.Length) + " " +
             std::to_string(fd.Decimals) + "\n";
    // One shape buffer serves all the records, so each returned shape is written out before the
    // next is asked for.
    TShpShape scratch;
    for (size_t k = 0; k < f.RecordCount(); ++k) {
        const TShpShape& shape = f.ShapeAt(k, scratch);
        s += "shape " + std::to_string(shape.ShapeType) + (shape.HasZ ? " z" : "");
        for (const TPtArray& part : shape.Parts) {
            s += " |";
            // Coordinates are compared as text with six decimals; a smaller difference would not
            // show.
            for (const TPt& p : part) s += " " + FormatFloatInv(p.X, 6) + "," + FormatFloatInv(p.Y, 6);
        }
        for (const TDoubleArr& zs : shape.ZParts) {
            s += " z|";
            for (double z : zs) s += " " + FormatFloatInv(z, 6);
        }
        s += "\n";
    }
    // The code page is detected once and used for all values, so a different guess on one road
    // shows up both here and in the converted texts.
    const int32_t cp = f.DetectCodePage();
    s += "code page " + std::to_string(cp) + "\n";
    // one row and one column past the end too
    for (size_t r = 0; r <= f.RowCount(); ++r) {
        s += f.RowDeleted(r) ? "*" : " ";
        for (size_t c = 0; c <= f.Fields.size(); ++c)
            s += "[" + std::string(f.RawValue(r, c)) + "|" +
                 f.ValueText(static_cast<int32_t>(r), static_cast<int32_t>(c), cp) + "]";
        s += "\n";
    }
    return s;
}

// Reading and describing share one try block. A road that meets a bad record only when the shape
// is asked for therefore gives the same text as one that fails while loading. Exceptions of other
// types are not caught and fail the test.
template <typename F> std::string Road(const std::string& path, F&& read) {
    try {
        TShpFile f;
        read(f, path);
        return Describe(f);
    } catch (const EVelmError& e) {
        return std::string("error: ") + e.what();
    }
}

// Returns the text of the whole read, so the caller can also check whether it was an error; two
// equal errors pass the comparison here.
std::string ExpectSameRoads(const std::string& path) {
    const std::string whole = Road(path, ReadShapefile), opened = Road(path, OpenShapefile);
    EXPECT_EQ(whole, opened);
    return whole;
}

// Builds the 100-byte file header: 4 + 20 + 4 + 4 + 4 + 64. The code and the length are
// big-endian, the version and type little-endian. The length counts 16-bit words and includes the
// header, so 556 bytes of records give 328. The bounding box stays zero.
std::string ShpHeader(int32_t type, size_t recordBytes) {
    std::string h;
    AppendI32BE(h, 9994);
    h.append(20, '\0');
    AppendI32BE(h, static_cast<int32_t>((100 + recordBytes) / 2));
    AppendI32LE(h, 1000);
    AppendI32LE(h, type);
    h.append(64, '\0');
    return h;
}

// The length is in 16-bit words and leaves out the 8-byte record header: 112 bytes of content are
// written as 56. It follows the real size of the content, even when the counts inside say
// something else.
std::string Record(int32_t no, const std::string& content) {
    std::string r;
    AppendI32BE(r, no);
    AppendI32BE(r, static_cast<int32_t>(content.size() / 2));
    return r + content;
}

// A polygon Z with two rings; counts as given, the point bytes as the counts say unless cut.
std::string PolyZ(int32_t parts, int32_t points, bool withZ) {
    std::string c;
    AppendI32LE(c, 15);
    c.append(32, '\0');
    AppendI32LE(c, parts);
    AppendI32LE(c, points);
    // Each ring is taken to have four points, so two parts start at 0 and 4. A negative count is
    // stored as given, but its loop writes nothing.
    for (int32_t i = 0; i < parts; ++i) AppendI32LE(c, i * 4);
    for (int32_t i = 0; i < points; ++i) {
        // Point 5 gets x = 650000 + 1 * 10 and y = 200000 + 2 * 10. The rings need not be closed
        // or sensible, as only the two readings are compared.
        AppendDoubleLE(c, 650000 + i % 4 * 10);
        AppendDoubleLE(c, 200000 + i / 2 * 10);
    }
    // Without this block the record still has type 15, a polygon Z that ends before its heights.
    if (withZ) {
        AppendDoubleLE(c, 0);
        AppendDoubleLE(c, 9);
        for (int32_t i = 0; i < points; ++i) AppendDoubleLE(c, i);
    }
    return c;
}

// A .dbf of the fields (name, type, length) and rows (each value padded), deleted rows marked.
std::string Dbf(const std::vector<std::tuple<std::string, char, int>>& fields,
                const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& deleted,
                uint8_t ldid = 0) {
    std::string h(32, '\0');
    h[0] = 3;
    // The row length starts at 1 for the deletion mark in front of each row. The header is 32
    // bytes, 32 for each field and one end byte, so four fields give 161.
    uint32_t rowLen = 1;
    for (const auto& f : fields) rowLen += static_cast<uint32_t>(std::get<2>(f));
    const uint32_t headerLen = static_cast<uint32_t>(32 * fields.size() + 33);
    for (int k = 0; k < 4; ++k) h[4 + k] = static_cast<char>(rows.size() >> (8 * k));
    h[8] = static_cast<char>(headerLen);
    h[9] = static_cast<char>(headerLen >> 8);
    h[10] = static_cast<char>(rowLen);
    h[11] = static_cast<char>(rowLen >> 8);
    h[29] = static_cast<char>(ldid);
    for (const auto& [name, type, len] : fields) {
        std::string d(32, '\0');
        // The type byte sits at offset 11, so a name has to be shorter than that.
        std::copy(name.begin(), name.end(), d.begin());
        d[11] = type;
        d[16] = static_cast<char>(len);
        h += d;
    }
    h.push_back(0x0D);
    for (size_t r = 0; r < rows.size(); ++r) {
        // Rows beyond the end of the deleted list count as not deleted, so an empty list marks
        // none.
        h.push_back(r < deleted.size() && deleted[r] ? '*' : ' ');
        for (size_t c = 0; c < fields.size(); ++c) {
            std::string v = c < rows[r].size() ? rows[r][c] : "";
            // Resizing pads a short value with spaces and cuts a long one: "  12,50" in the
            // six-byte field becomes "  12,5". A row with too few values gets blanks.
            v.resize(static_cast<size_t>(std::get<2>(fields[c])), ' ');
            h += v;
        }
    }
    return h + "\x1a";
}

} // namespace

TEST(ShpRoads, CommittedFilesReadAlike) {
    for (const char* name :
         {"foreign/lines_m.shp", "foreign/polys_z.shp", "foreign/mpoints_z.shp", "expected/lines.shp"}) {
        SCOPED_TRACE(name);
        // Without this check the test would also pass if both roads failed with the same error.
        EXPECT_EQ(ExpectSameRoads(ShapeFixture(name)).rfind("error", 0), std::string::npos);
    }
}

TEST(ShpRoads, MadeSetsReadAlike) {
    TempDir dir;
    const std::string shp = (dir.Path / "set.shp").string(), dbf = (dir.Path / "set.dbf").string(),
                      cpg = (dir.Path / "set.cpg").string();
    // The first record has two rings with heights, the second one ring without, so both forms are
    // read from one file.
    const std::string records = Record(1, PolyZ(2, 8, true)) + Record(2, PolyZ(1, 4, false));
    WriteAll(shp, ShpHeader(15, records.size()) + records);
    const std::vector<std::tuple<std::string, char, int>> fields = {
        {"NEV", 'C', 12}, {"SZAM", 'N', 6}, {"DATUM", 'D', 8}, {"JO", 'L', 1}};
    const std::vector<std::vector<std::string>> rows = {{"\xC1rok \xE9s", "  12,50", "20260314", "T"},
                                                        {"  utca\0", "****", "2026", "?"}};
    struct TCase {
        const char* What;
        std::string Dbf, Cpg;
    };
    // A row is 28 bytes long and the whole file 218. Cutting off 20 bytes leaves the first row
    // whole and 9 bytes of the second.
    const std::string good = Dbf(fields, rows, {false, true});
    const std::vector<TCase> cases = {
        {"1250 bytes, no code page", good, ""},
        {"language driver", Dbf(fields, rows, {}, 200), ""},
        {"cpg", good, "UTF-8"},
        {"fewer rows than shapes", Dbf(fields, {rows[0]}, {}), ""},
        {"rows cut short", good.substr(0, good.size() - 20), ""},
        {"header only", good.substr(0, 32 * 5 + 33), ""},
        {"header cut", good.substr(0, 40), ""},
        {"fields overlap",
         [&] {
             std::string d = good;
             d[10] = 5; // a row shorter than its fields
             d[11] = 0;
             return d;
         }(),
         ""},
        {"zero-length field",
         [&] {
             std::string d = good;
             d[32 + 16] = 0;
             return d;
         }(),
         ""},
        {"no .dbf", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The companion files of the previous case have to go first, or they would be read with
        // this one. An empty text in a case means that the file is not there at all.
        fs::remove(dbf);
        fs::remove(cpg);
        if (!c.Dbf.empty()) WriteAll(dbf, c.Dbf);
        if (!c.Cpg.empty()) WriteAll(cpg, c.Cpg);
        ExpectSameRoads(shp);
    }
}

TEST(ShpRoads, DamagedShpFailsAlikeAtEveryCut) {
    TempDir dir;
    const std::string shp = (dir.Path / "cut.shp").string();
    const std::string records =
        Record(1, PolyZ(2, 8, true)) + Record(2, PolyZ(1, 4, false)) + Record(3, PolyZ(1, 4, true));
    const std::string whole = ShpHeader(15, records.size()) + records;
    int failed = 0;
    // The whole file is 656 bytes, and the lengths run from 0 to 656, so both the empty and the
    // complete file are included. The header keeps stating the full length at each cut.
    for (size_t n = 0; n <= whole.size(); ++n) {
        SCOPED_TRACE(n);
        WriteAll(shp, whole.substr(0, n));
        failed += ExpectSameRoads(shp).rfind("error", 0) == 0;
    }
    // Makes sure that the cuts really produce errors, and that the loop does not merely compare
    // readable files.
    EXPECT_GT(failed, 300);
    // counts that lie: negative, more points than the record and the file hold, more than the
    // record holds but not the file (read on into the next record, as the whole read does)
    for (const std::string& content :
         {PolyZ(-1, 4, false), PolyZ(1, -4, false), PolyZ(1, 4, false).substr(0, 60),
          [] {
              std::string c = PolyZ(1, 4, true);
              // Byte 40 is the low byte of the point count, after the type, the box and the part
              // count. A hundred points would need 1600 bytes, more than the whole file has.
              c[40] = 100;
              return c;
          }(),
          [] {
              std::string c = PolyZ(1, 4, false);
              // Six points need 96 bytes where the record has 64, so the last 32 come out of the
              // next record.
              c[40] = 6;
              return c;
          }()}) {
        // The sound second record gives the reader bytes to run into and shows whether both roads
        // go on alike after the bad one.
        const std::string recs = Record(1, content) + Record(2, PolyZ(1, 4, true));
        WriteAll(shp, ShpHeader(15, recs.size()) + recs);
        ExpectSameRoads(shp);
    }
}
