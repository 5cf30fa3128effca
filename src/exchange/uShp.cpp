/*
 * Reads and writes the shapefile set (.shp, .shx, .dbf, .cpg, .prj). Reading has two forms that
 * share WalkShpRecords and ReadDbfHeader: ReadShapefile decodes everything into Shapes and Rows,
 * while OpenShapefile checks each record, keeps only its position in the mapped file, and leaves
 * the decoding to ShapeAt and RawValue. The accessors choose between the two by testing Mapped.
 * For writing, a TShpWriter gathers record, index and row streams together with a running box and
 * Z range. BuildShapefile then puts the headers in front, since they need the totals. Fields must
 * be complete before the first AddShape, because rows and the .dbf header are both laid out from
 * it.
 */
#include "exchange/uShp.h"

#include "exchange/dxf/uDxfFile.h"
#include "exchange/uByteIo.h"
#include "exchange/uMappedFile.h"
#include "model/uClock.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uText.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

const char* const TruncatedShape = "csonka Shape állomány";
const char* const BadShapeRecord = "hibás Shape rekord";
const char* const BadDbfHeader = "hibás DBF fejléc";

std::string FileNameOnly(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The .shp bytes with a read position; every read checks the whole buffer.
struct TByteReader {
    std::string_view Data;
    size_t Pos = 0;

    // Pos is capped at the buffer size before the subtraction, so the unsigned difference can't
    // wrap. With 100 bytes and Pos at 96, Need(8) finds 4 left and throws; a negative n throws
    // too.
    void Need(int64_t n) const {
        if (n < 0 || static_cast<uint64_t>(n) > Data.size() - std::min(Pos, Data.size()))
            throw EVelmError(TruncatedShape);
    }
    // Record headers are big-endian while record contents are little-endian, hence both readers.
    int32_t BE32() {
        Need(4);
        const auto v = static_cast<int32_t>(GetU32(Data, Pos, false));
        Pos += 4;
        return v;
    }
    int32_t LE32() {
        Need(4);
        const auto v = static_cast<int32_t>(GetU32(Data, Pos, true));
        Pos += 4;
        return v;
    }
    double Double() {
        Need(8);
        const double v = GetDouble(Data, Pos, true);
        Pos += 8;
        return v;
    }
    void Skip(int64_t n) {
        Need(n);
        Pos += static_cast<size_t>(n);
    }
};

TPt ReadPt(TByteReader& r) {
    TPt p;
    p.X = r.Double();
    p.Y = r.Double();
    return p;
}

// Expects the reader at the shape type. Null and unknown types give a shape with its type but no
// parts. contentEnd only decides whether a Z block is present; the reads themselves are bounded by
// the whole buffer, and the reader may stop before the record's end.
TShpShape DecodeRecord(TByteReader& r, size_t contentEnd) {
    TShpShape s;
    s.ShapeType = static_cast<uint32_t>(r.LE32());
    const auto type = static_cast<int32_t>(s.ShapeType);
    const TShapeClass cls = ShapeClassOf(type);
    const bool z = IsZShapeType(type);
    if (cls == scPoint) {
        s.Parts.push_back({ReadPt(r)});
        if (z) {
            s.ZParts.push_back({r.Double()});
            s.HasZ = true;
        }
    } else if (cls == scMultiPoint) {
        // The record's own box, four doubles, is not kept.
        r.Skip(32);
        const int32_t n = r.LE32();
        if (n < 0) throw EVelmError(BadShapeRecord);
        // Checked before the vector is allocated, so a damaged count can't ask for gigabytes. The
        // product is taken in 64 bits because 16 times a large count overflows 32.
        r.Need(16 * static_cast<int64_t>(n));
        TPtArray pts(static_cast<size_t>(n));
        for (TPt& p : pts) p = ReadPt(r);
        s.Parts.push_back(std::move(pts));
        // The Z block is a 16-byte range and 8 bytes a point. Three points need 40 more bytes
        // inside the content; with fewer, the record is read as one without heights instead of
        // failing.
        if (z && contentEnd >= r.Pos + 16 + 8 * static_cast<size_t>(n)) {
            r.Skip(16);
            TDoubleArr zs(static_cast<size_t>(n));
            for (double& v : zs) v = r.Double();
            s.ZParts.push_back(std::move(zs));
            s.HasZ = true;
        }
    } else if (cls == scPolyline || cls == scPolygon) {
        r.Skip(32);
        const int32_t nParts = r.LE32();
        const int32_t nPts = r.LE32();
        if (nParts < 0 || nPts < 0) throw EVelmError(BadShapeRecord);
        // Both arrays are checked together before either is allocated.
        r.Need(4 * static_cast<int64_t>(nParts) + 16 * static_cast<int64_t>(nPts));
        std::vector<int32_t> starts(static_cast<size_t>(nParts));
        for (int32_t& v : starts) v = r.LE32();
        TPtArray pts(static_cast<size_t>(nPts));
        for (TPt& p : pts) p = ReadPt(r);
        TDoubleArr zs;
        if (z && contentEnd >= r.Pos + 16 + 8 * static_cast<size_t>(nPts)) {
            r.Skip(16);
            zs.resize(static_cast<size_t>(nPts));
            for (double& v : zs) v = r.Double();
            s.HasZ = true;
        }
        // A part runs to the start of the next one, the last to nPts. Starts 0 and 5 with 9 points
        // give [0,5) and [5,9). The clamps keep damaged starts in range: starts 5 and 3 make the
        // first part empty and the second [3,9).
        for (size_t k = 0; k < starts.size(); ++k) {
            const int32_t b = std::clamp(starts[k], 0, nPts);
            const int32_t e = std::clamp(k + 1 < starts.size() ? starts[k + 1] : nPts, b, nPts);
            s.Parts.emplace_back(pts.begin() + b, pts.begin() + e);
            // ZParts is cut at the same indexes, so it stays parallel to Parts.
            if (s.HasZ) s.ZParts.emplace_back(zs.begin() + b, zs.begin() + e);
        }
    }
    return s;
}

// What DecodeRecord reads, checked without keeping it: the same errors at the same records.
void CheckRecord(TByteReader& r, size_t contentEnd) {
    const auto type = r.LE32();
    const TShapeClass cls = ShapeClassOf(type);
    const bool z = IsZShapeType(type);
    if (cls == scPoint) {
        // X and Y take 16 bytes, Z another 8; the type has been read already.
        r.Skip(z ? 24 : 16);
    } else if (cls == scMultiPoint) {
        r.Skip(32);
        const int32_t n = r.LE32();
        if (n < 0) throw EVelmError(BadShapeRecord);
        r.Skip(16 * static_cast<int64_t>(n));
        // Must stay the same test as in DecodeRecord: ShapeAt decodes this record later, and a
        // difference would move an error from opening to the middle of use.
        if (z && contentEnd >= r.Pos + 16 + 8 * static_cast<size_t>(n))
            r.Skip(16 + 8 * static_cast<int64_t>(n));
    } else if (cls == scPolyline || cls == scPolygon) {
        r.Skip(32);
        const int32_t nParts = r.LE32();
        const int32_t nPts = r.LE32();
        if (nParts < 0 || nPts < 0) throw EVelmError(BadShapeRecord);
        r.Skip(4 * static_cast<int64_t>(nParts) + 16 * static_cast<int64_t>(nPts));
        if (z && contentEnd >= r.Pos + 16 + 8 * static_cast<size_t>(nPts))
            r.Skip(16 + 8 * static_cast<int64_t>(nPts));
    }
}

// The bytes go through unsigned char so that values from 0x80 up are not sign-extended. The caller
// makes sure that at + 1 is inside s.
uint32_t Le16(std::string_view s, size_t at) {
    return static_cast<unsigned char>(s[at]) | static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1]))
                                                   << 8;
}

struct TDbfLayout {
    uint32_t HeaderLen = 0, RowLen = 0;
    int32_t Rows = 0;
};

// The header and the fields; the rows the file has room for, at most as many as it says.
TDbfLayout ReadDbfHeader(TShpFile& file, std::string_view d) {
    TDbfLayout l;
    // A file too short for the fixed header gives no fields and no rows, not an error.
    if (d.size() <= 31) return l;
    // A count with the top bit set turns negative and is taken as 0.
    int32_t rows = std::max(static_cast<int32_t>(GetU32(d, 4, true)), 0);
    const uint32_t headerLen = Le16(d, 8);
    const uint32_t rowLen = Le16(d, 10);
    file.LanguageDriver = static_cast<unsigned char>(d[29]);
    // Descriptors are 32 bytes each and end at the 0x0D mark, at the stated header length or at
    // the end of the data, whichever comes first.
    for (size_t at = 32; at + 32 <= d.size() && at < headerLen && d[at] != 0x0D; at += 32) {
        TDbfField f;
        std::string_view name = d.substr(at, 11);
        // The name is zero-padded within its 11 bytes; without a zero, find gives npos and the
        // whole 11 bytes are used.
        name = name.substr(0, std::min(name.find('\0'), name.size()));
        f.Name = Trim(name);
        f.Type = static_cast<char>(std::toupper(static_cast<unsigned char>(d[at + 11])));
        f.Length = static_cast<unsigned char>(d[at + 16]);
        f.Decimals = static_cast<unsigned char>(d[at + 17]);
        // Character fields use the decimals byte as the high byte of the length: 44 with 1 means
        // 44 + 256 = 300.
        if (f.Type == 'C') {
            f.Length += 256 * f.Decimals;
            f.Decimals = 0;
        }
        file.Fields.push_back(std::move(f));
    }
    // Fields must lie side by side inside the record: overlapping ones would make every row of a
    // small file cost the sum of all their lengths.
    uint64_t used = 1;
    // used starts at 1 for the deletion flag, so fields of 10 and 5 bytes need a row of at least
    // 16. A longer row is accepted.
    for (const TDbfField& f : file.Fields) {
        if (f.Length <= 0) throw EVelmError(BadDbfHeader);
        used += static_cast<uint64_t>(f.Length);
    }
    if (!file.Fields.empty() && used > rowLen) throw EVelmError(BadDbfHeader);
    // Only whole rows count: 1000 bytes with a 97-byte header and 16-byte rows hold 903 / 16 = 56,
    // even if the header says 100. A header longer than the file gives a negative room, clamped to
    // 0, and max keeps a zero row length from dividing.
    const int64_t room = (static_cast<int64_t>(d.size()) - headerLen) / std::max<uint32_t>(rowLen, 1);
    l.HeaderLen = headerLen;
    l.RowLen = rowLen;
    l.Rows = static_cast<int32_t>(std::clamp<int64_t>(room, 0, rows));
    return l;
}

// Returns a view into d, which must outlive it. Only padding at the end is removed; leading spaces
// stay for the caller. A range past the end of d gives an empty value.
std::string_view DbfValue(std::string_view d, size_t pos, size_t len) {
    if (len == 0 || pos + len > d.size()) return {};
    std::string_view v = d.substr(pos, len);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\0')) v.remove_suffix(1);
    return v;
}

void ReadDbf(TShpFile& file, std::string_view d) {
    const TDbfLayout l = ReadDbfHeader(file, d);
    file.Rows.reserve(static_cast<size_t>(l.Rows));
    file.Deleted.reserve(static_cast<size_t>(l.Rows));
    for (int32_t j = 0; j < l.Rows; ++j) {
        size_t pos = l.HeaderLen + static_cast<size_t>(j) * l.RowLen;
        // Deleted rows are marked but kept, so that a row's index still matches its record in the
        // .shp.
        file.Deleted.push_back(pos < d.size() && d[pos] == '*');
        ++pos;
        std::vector<std::string> row;
        row.reserve(file.Fields.size());
        for (const TDbfField& f : file.Fields) {
            const auto len = static_cast<size_t>(f.Length);
            // The string is a copy: the bytes behind d are a temporary in ReadShapefile and are
            // gone after this call.
            row.emplace_back(DbfValue(d, pos, len));
            pos += len;
        }
        file.Rows.push_back(std::move(row));
    }
}

std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) throw EVelmError("Az állomány nem olvasható: " + path);
    return bytes;
}

// Turns a trimmed numeric field into plain text. Empty and star-filled fields give an empty
// string, and a decimal comma becomes a point. Trailing zeros go only behind a point and without
// an exponent: "12,500" becomes "12.5", "3.000" becomes "3", while "100" and "1.0E10" stay. What
// shrinks to nothing or to a lone minus, such as ".00", is "0".
std::string NumericText(std::string v) {
    if (v.empty() || v[0] == '*') return {};
    if (const size_t c = v.find(','); c != std::string::npos) v[c] = '.';
    if (v.find('.') != std::string::npos && v.find_first_of("eE") == std::string::npos) {
        while (!v.empty() && v.back() == '0') v.pop_back();
        if (!v.empty() && v.back() == '.') v.pop_back();
    }
    return v.empty() || v == "-" ? "0" : v;
}

// Looks only at the first character and expects it in upper case. An unlisted one, such as the
// question mark of an unset field, gives an empty text, not "F".
std::string LogicalText(const std::string& v) {
    if (v.empty()) return {};
    switch (v[0]) {
    case '1':
    case 'I':
    case 'T':
    case 'Y':
        return "T";
    case '0':
    case 'F':
    case 'N':
        return "F";
    default:
        return {};
    }
}

// Builds one record's content, without the record header that AddShape writes. It also widens the
// box and Z range of w, so it must run exactly once for each record added.
std::string ShapeContent(int32_t type, const std::vector<TPtArray>& parts,
                         const std::vector<TDoubleArr>& zParts, TShpWriter& w) {
    const bool z = IsZShapeType(type);
    // Heights may be missing for a whole part or for its last points; those are written as 0.
    auto zOf = [&](size_t k, size_t i) {
        return k < zParts.size() && i < zParts[k].size() ? zParts[k][i] : 0.0;
    };
    TBBox box = BoxEmpty();
    double zMin = 0, zMax = 0;
    bool zStarted = false;
    size_t nPts = 0;
    for (size_t k = 0; k < parts.size(); ++k)
        for (size_t i = 0; i < parts[k].size(); ++i) {
            BoxExtendPt(box, parts[k][i]);
            ++nPts;
            if (!z) continue;
            const double v = zOf(k, i);
            // The first height replaces the initial 0 instead of being compared with it; otherwise
            // heights from 120 to 150 would give a range from 0.
            zMin = zStarted ? std::min(zMin, v) : v;
            zMax = zStarted ? std::max(zMax, v) : v;
            zStarted = true;
        }
    // A record without vertices leaves the file's box alone.
    if (nPts > 0) BoxExtendBox(w.Box, box);
    if (zStarted) {
        w.ZMin = w.ZStarted ? std::min(w.ZMin, zMin) : zMin;
        w.ZMax = w.ZStarted ? std::max(w.ZMax, zMax) : zMax;
        w.ZStarted = true;
    }

    std::string c;
    AppendI32LE(c, type);
    if (ShapeClassOf(type) == scPoint) {
        // A point record holds one vertex, the first of the first part; without one, a default TPt
        // is written.
        const TPt p = !parts.empty() && !parts[0].empty() ? parts[0][0] : TPt{};
        AppendDoubleLE(c, p.X);
        AppendDoubleLE(c, p.Y);
        if (z) {
            AppendDoubleLE(c, zOf(0, 0));
            // The fourth double of a Z point is its measure.
            AppendDoubleLE(c, 0);
        }
        return c;
    }
    c.reserve(44 + 4 * parts.size() + (z ? 32 : 16) * nPts + 32);
    const bool any = nPts > 0;
    // Without vertices zeros are written, not the bounds of BoxEmpty.
    AppendDoubleLE(c, any ? box.MinX : 0);
    AppendDoubleLE(c, any ? box.MinY : 0);
    AppendDoubleLE(c, any ? box.MaxX : 0);
    AppendDoubleLE(c, any ? box.MaxY : 0);
    AppendI32LE(c, static_cast<int32_t>(parts.size()));
    AppendI32LE(c, static_cast<int32_t>(nPts));
    int32_t start = 0;
    // Starts count vertices over all parts: parts of 4 and 3 points get 0 and 4.
    for (const TPtArray& p : parts) {
        AppendI32LE(c, start);
        start += static_cast<int32_t>(p.size());
    }
    for (const TPtArray& part : parts)
        for (const TPt& p : part) {
            AppendDoubleLE(c, p.X);
            AppendDoubleLE(c, p.Y);
        }
    if (z) {
        AppendDoubleLE(c, zMin);
        AppendDoubleLE(c, zMax);
        for (size_t k = 0; k < parts.size(); ++k)
            for (size_t i = 0; i < parts[k].size(); ++i) AppendDoubleLE(c, zOf(k, i));
        // The measure block follows the heights: its range and one value a point, all zero.
        AppendDoubleLE(c, 0);
        AppendDoubleLE(c, 0);
        c.append(8 * nPts, '\0');
    }
    return c;
}

// The .shp and .shx share this 100-byte header. fileBytes is the whole file including the header
// and is stored in 16-bit words, so 128 bytes are written as 64.
std::string MainHeader(const TShpWriter& w, size_t fileBytes) {
    std::string h;
    h.reserve(100);
    AppendI32BE(h, 9994);
    h.append(20, '\0');
    AppendI32BE(h, static_cast<int32_t>(fileBytes / 2));
    AppendI32LE(h, 1000);
    AppendI32LE(h, w.ShapeType);
    const bool empty = BoxIsEmpty(w.Box);
    AppendDoubleLE(h, empty ? 0 : w.Box.MinX);
    AppendDoubleLE(h, empty ? 0 : w.Box.MinY);
    AppendDoubleLE(h, empty ? 0 : w.Box.MaxX);
    AppendDoubleLE(h, empty ? 0 : w.Box.MaxY);
    const bool z = IsZShapeType(w.ShapeType);
    AppendDoubleLE(h, z ? w.ZMin : 0);
    AppendDoubleLE(h, z ? w.ZMax : 0);
    h.append(16, '\0');
    return h;
}

std::string DbfHeader(const TShpWriter& w) {
    const TDateTimeParts now = NowLocal();
    std::string h;
    h.push_back(3);
    // One byte for the year, as an offset from 1900.
    h.push_back(static_cast<char>(now.Year - 1900));
    h.push_back(static_cast<char>(now.Month));
    h.push_back(static_cast<char>(now.Day));
    AppendI32LE(h, w.RecordCount);
    // 32 fixed bytes, 32 for each field and the closing 0x0D: three fields give 129.
    const auto headerLen = static_cast<uint32_t>(32 * w.Fields.size() + 33);
    // Starts at 1 for the deletion flag that AddShape puts before each row.
    uint32_t recordLen = 1;
    for (const TDbfField& f : w.Fields) recordLen += static_cast<uint32_t>(f.Length);
    h.push_back(static_cast<char>(headerLen));
    h.push_back(static_cast<char>(headerLen >> 8));
    h.push_back(static_cast<char>(recordLen));
    h.push_back(static_cast<char>(recordLen >> 8));
    // Fills the fixed part up to 32 bytes. The language driver at byte 29 stays 0, which
    // LdidCodePage takes as unknown, so the encoding is told by the .cpg alone.
    h.append(20, '\0');
    for (const TDbfField& f : w.Fields) {
        std::string d(32, '\0');
        // At most 10 bytes of the 11 are used, so a zero always closes the name.
        std::copy_n(f.Name.begin(), std::min<size_t>(f.Name.size(), 10), d.begin());
        d[11] = f.Type;
        d[16] = static_cast<char>(f.Length);
        // The counterpart of the length rule in ReadDbfHeader: a character field of 300 is stored
        // as 44 and 1.
        d[17] = static_cast<char>(f.Type == 'C' ? f.Length >> 8 : f.Decimals);
        h += d;
    }
    h.push_back(0x0D);
    return h;
}

std::string ReplaceExtension(const std::string& path, const char* ext) {
    return std::filesystem::path(path).replace_extension(ext).string();
}

// The header checks of a .shp, then each record's content (the reader at its first byte, and its
// end) to onRecord; returns the shape type of the header.
template <typename F> int32_t WalkShpRecords(std::string_view bytes, const std::string& path, F&& onRecord) {
    TByteReader r{bytes, 0};
    if (bytes.size() < 100 || static_cast<int32_t>(GetU32(bytes, 0, false)) != 9994)
        throw EVelmError("nem Esri Shape állomány: " + FileNameOnly(path));
    // The header counts 16-bit words.
    size_t fileLen = static_cast<size_t>(GetU32(bytes, 24, false)) * 2;
    // Shorter than its header says: cut off, and its last records with it.
    if (fileLen > bytes.size()) throw EVelmError(TruncatedShape);
    // A length that covers no more than the header says nothing about records, so the walk goes by
    // the real size.
    if (fileLen <= 100) fileLen = bytes.size();
    const auto shapeType = static_cast<int32_t>(GetU32(bytes, 32, true));
    r.Pos = 100;
    while (r.Pos + 8 <= fileLen) {
        // The stored record number is not used; records are known by their position in the file.
        r.Skip(4);
        // Widened before doubling, so a large length can't overflow.
        const int64_t contentLen = 2 * static_cast<int64_t>(r.BE32());
        // Content too short for a shape type, or a negative length, ends the walk; the records
        // before it are kept.
        if (contentLen < 4) break;
        if (r.Pos + static_cast<uint64_t>(contentLen) > bytes.size()) throw EVelmError(TruncatedShape);
        const size_t end = r.Pos + static_cast<size_t>(contentLen);
        onRecord(r, end);
        // The next record is found by the stated length, not by where onRecord stopped, which
        // skips measures and the contents of types that are not decoded.
        r.Pos = end;
    }
    return shapeType;
}

// The .cpg text and whether the .dbf exists; the .dbf's path.
std::string ReadSiblings(TShpFile& file, const std::string& path) {
    std::string cpg;
    if (const std::string p = SiblingFile(path, ".cpg"); ReadFileBytes(p, cpg)) file.CodePageText = Trim(cpg);
    std::string dbfPath = SiblingFile(path, ".dbf");
    std::error_code ec;
    // With the error_code form, a path that can't be examined counts as absent instead of
    // throwing.
    file.HasAttributes = std::filesystem::exists(dbfPath, ec);
    return dbfPath;
}

} // namespace

// Stands in for Shapes and Rows in a file opened by OpenShapefile. Each entry of Starts has its
// record's length in the 4 bytes before it, and FieldAt runs parallel to Fields.
struct TShpMapped {
    TMappedFile Shp, Dbf;
    std::vector<size_t> Starts; // of each record's content in the .shp
    TDbfLayout Layout;
    std::vector<size_t> FieldAt; // of each field within a row, after the deletion flag
};

std::string TShpFile::SourceName() const {
    if (!LayerName.empty()) return LayerName;
    return std::filesystem::path(FileName).stem().string();
}

std::string TShpFile::DisplayName() const {
    std::string s = FileNameOnly(FileName);
    if (!LayerName.empty()) s += " / " + LayerName;
    return s;
}

// Ignores ASCII case and returns the first match, or -1.
int32_t TShpFile::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < Fields.size(); ++i)
        if (SameTextAscii(Fields[i].Name, name)) return static_cast<int32_t>(i);
    return -1;
}

size_t TShpFile::RecordCount() const {
    return Mapped ? Mapped->Starts.size() : Shapes.size();
}

// record must be below RecordCount; it isn't checked. For a mapped file the result is scratch
// itself, so it lasts only until scratch is used again. Otherwise it refers to the stored shape
// and scratch is untouched.
const TShpShape& TShpFile::ShapeAt(size_t record, TShpShape& scratch) const {
    if (!Mapped) return Shapes[record];
    const std::string_view bytes = Mapped->Shp.Bytes();
    const size_t start = Mapped->Starts[record];
    // Reads the big-endian length in words from just before the content.
    const size_t end = start + 2 * static_cast<size_t>(GetU32(bytes, start - 4, false));
    TByteReader r{bytes, start};
    scratch = DecodeRecord(r, end);
    // By now the vertices have been copied into scratch, so the result doesn't depend on the
    // mapped bytes.
    Mapped->Shp.ReleaseBehind(start);
    return scratch;
}

size_t TShpFile::RowCount() const {
    return Mapped ? static_cast<size_t>(Mapped->Layout.Rows) : Rows.size();
}

// A row that doesn't exist is reported as not deleted.
bool TShpFile::RowDeleted(size_t row) const {
    if (!Mapped) return row < Deleted.size() && Deleted[row];
    if (row >= RowCount()) return false;
    const std::string_view d = Mapped->Dbf.Bytes();
    const size_t pos = Mapped->Layout.HeaderLen + row * Mapped->Layout.RowLen;
    return pos < d.size() && d[pos] == '*';
}

// The view points into Rows or into the mapped .dbf, so it must not outlive them. Rows and columns
// out of range give an empty view.
std::string_view TShpFile::RawValue(size_t row, size_t col) const {
    if (!Mapped) {
        if (row >= Rows.size() || col >= Rows[row].size()) return {};
        return Rows[row][col];
    }
    if (row >= RowCount() || col >= Fields.size()) return {};
    const size_t rowStart = Mapped->Layout.HeaderLen + row * Mapped->Layout.RowLen;
    Mapped->Dbf.ReleaseBehind(rowStart);
    return DbfValue(Mapped->Dbf.Bytes(), rowStart + Mapped->FieldAt[col],
                    static_cast<size_t>(Fields[col].Length));
}

// The .cpg is asked first, then the language driver byte, and only then the contents: one field
// name or value that isn't valid UTF-8 decides for 1250. A table of plain ASCII or UTF-8 is read
// to its end before 65001 is returned, so callers should keep the result.
int32_t TShpFile::DetectCodePage() const {
    if (const int32_t cp = CpgCodePage(CodePageText); cp > 0) return cp;
    if (const int32_t cp = LdidCodePage(LanguageDriver); cp > 0) return cp;
    for (const TDbfField& f : Fields)
        if (!IsValidUtf8(f.Name)) return 1250;
    const size_t rows = RowCount();
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < Fields.size(); ++c)
            if (!IsValidUtf8(RawValue(r, c))) return 1250;
    return 65001;
}

std::string TShpFile::FieldName(int32_t col, int32_t codePage) const {
    if (col < 0 || static_cast<size_t>(col) >= Fields.size()) return {};
    const std::string& raw = Fields[static_cast<size_t>(col)].Name;
    // ASCII names are returned without going through the decoder.
    const bool ascii =
        std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? raw : DecodeDxfText(raw, codePage);
}

std::string TShpFile::ValueText(int32_t row, int32_t col, int32_t codePage) const {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= RowCount() ||
        static_cast<size_t>(col) >= Fields.size())
        return {};
    if (!Mapped && static_cast<size_t>(col) >= Rows[static_cast<size_t>(row)].size()) return {};
    const std::string_view raw = RawValue(static_cast<size_t>(row), static_cast<size_t>(col));
    switch (Fields[static_cast<size_t>(col)].Type) {
    case 'D': {
        std::string v = Trim(raw);
        // Eight characters starting with a digit, YYYYMMDD, become YYYY-MM-DD; other contents are
        // returned trimmed but otherwise as stored.
        if (v.size() == 8 && v[0] >= '0' && v[0] <= '9')
            v = v.substr(0, 4) + "-" + v.substr(4, 2) + "-" + v.substr(6, 2);
        return v;
    }
    case 'F':
    case 'N':
        return NumericText(Trim(raw));
    case 'L':
        // Upper case first, since LogicalText knows only capital letters.
        return LogicalText(UpperAscii(Trim(raw)));
    default: {
        std::string v = DecodeDxfText(raw, codePage);
        // Drops leading spaces and control characters. The unsigned cast keeps the bytes of
        // accented letters, 0x80 and up, from looking negative and being dropped as well.
        size_t k = 0;
        while (k < v.size() && static_cast<unsigned char>(v[k]) < 33) ++k;
        return v.substr(k);
    }
    }
}

TShpWriter::TShpWriter(int32_t shapeType) : ShapeType(shapeType) {}

TShpWriter::~TShpWriter() = default;

// Appends one index entry, one record and one row, which keeps the three streams in step. values
// follows the order of Fields.
void TShpWriter::AddShape(const std::vector<TPtArray>& parts, const std::vector<TDoubleArr>& zParts,
                          const std::vector<std::string>& values) {
    if (Retain) {
        KeptParts.push_back(parts);
        KeptZParts.push_back(zParts);
        KeptValues.push_back(values);
    }
    const std::string content = ShapeContent(ShapeType, parts, zParts, *this);
    // Must come before ShpStream grows, as the entry holds the record's own offset. The 100 is the
    // header not yet in the stream, and units are words: the first record is at 50, and after a
    // plain point (8 + 20 bytes) the next is at 64.
    AppendI32BE(ShxStream, static_cast<int32_t>((ShpStream.size() + 100) / 2));
    AppendI32BE(ShxStream, static_cast<int32_t>(content.size() / 2));
    // Raised before use, as record numbers start at 1.
    ++RecordCount;
    AppendI32BE(ShpStream, RecordCount);
    AppendI32BE(ShpStream, static_cast<int32_t>(content.size() / 2));
    ShpStream += content;
    // A space marks the row as not deleted.
    DbfStream.push_back(' ');
    for (size_t i = 0; i < Fields.size(); ++i) {
        const TDbfField& f = Fields[i];
        // A value missing from values leaves the field blank; a longer one is cut to the field
        // length.
        std::string v = i < values.size() ? Utf8Truncate(values[i], f.Length) : std::string();
        const size_t pad = static_cast<size_t>(std::max(f.Length, 0)) - std::min<size_t>(v.size(), f.Length);
        // Numbers are aligned right, everything else left: "12.5" in a field of 8 gets four spaces
        // in front.
        if (f.Type == 'N' || f.Type == 'F') {
            DbfStream.append(pad, ' ');
            DbfStream += v;
        } else {
            DbfStream += v;
            DbfStream.append(pad, ' ');
        }
    }
}

// Appends to Shapes, Fields and Rows without clearing them, so file must be fresh. An exception
// leaves it partly filled.
void ReadShapefile(TShpFile& file, const std::string& path) {
    file.FileName = path;
    const std::string bytes = ReadWholeFile(path);
    file.ShapeType = WalkShpRecords(
        bytes, path, [&](TByteReader& r, size_t end) { file.Shapes.push_back(DecodeRecord(r, end)); });
    const std::string dbfPath = ReadSiblings(file, path);
    // A missing .dbf is allowed and means no attributes; one that exists but can't be read is an
    // error.
    if (file.HasAttributes) ReadDbf(file, ReadWholeFile(dbfPath));
}

// Walks all records once, so damage shows up here and not in a later ShapeAt, yet keeps only one
// offset for each. As with ReadShapefile, file must be fresh.
void OpenShapefile(TShpFile& file, const std::string& path) {
    file.FileName = path;
    auto m = std::make_shared<TShpMapped>();
    if (!m->Shp.Open(path)) throw EVelmError("Az állomány nem olvasható: " + path);
    file.ShapeType = WalkShpRecords(m->Shp.Bytes(), path, [&](TByteReader& r, size_t end) {
        // Must be taken before CheckRecord moves the reader.
        m->Starts.push_back(r.Pos);
        CheckRecord(r, end);
        m->Shp.ReleaseBehind(r.Pos);
    });
    m->Shp.Release(SIZE_MAX);
    const std::string dbfPath = ReadSiblings(file, path);
    if (file.HasAttributes) {
        if (!m->Dbf.Open(dbfPath)) throw EVelmError("Az állomány nem olvasható: " + dbfPath);
        m->Layout = ReadDbfHeader(file, m->Dbf.Bytes());
        // Offset 0 of a row is the deletion flag, so fields of 10, 5 and 8 bytes start at 1, 11
        // and 16.
        size_t at = 1;
        for (const TDbfField& f : file.Fields) {
            m->FieldAt.push_back(at);
            at += static_cast<size_t>(f.Length);
        }
    }
    // Set last: if anything above throws, the accessors don't see a half-built mapping.
    file.Mapped = std::move(m);
}

// Leaves w unchanged. The headers are made here because they hold the final size, box and record
// count.
TShapefileBytes BuildShapefile(const TShpWriter& w) {
    TShapefileBytes b;
    b.Shp = MainHeader(w, 100 + w.ShpStream.size()) + w.ShpStream;
    // The index has a fixed 8 bytes for each record, offset and length.
    b.Shx = MainHeader(w, 100 + 8 * static_cast<size_t>(w.RecordCount)) + w.ShxStream;
    b.Dbf = DbfHeader(w) + w.DbfStream;
    // The customary end-of-file mark of a .dbf.
    b.Dbf.push_back(0x1A);
    return b;
}

void WriteShapefile(const TShpWriter& writer, const std::string& path, const std::string& projection) {
    const TShapefileBytes b = BuildShapefile(writer);
    // Readers pair the members record by record: they replace the old set together or not at all.
    // The main file comes last, so a set whose .shp is new is new throughout.
    TAtomicFileSet set;
    std::string error;
    const auto add = [&](const char* ext, std::string_view content) {
        return set.Add(ReplaceExtension(path, ext), content, error);
    };
    // The chain stops at the first failure, so Commit runs only after every member has been added,
    // and error belongs to the step that failed. An empty projection adds no .prj.
    if (!(add(".cpg", "UTF-8") && (projection.empty() || add(".prj", projection)) && add(".dbf", b.Dbf) &&
          add(".shx", b.Shx) && add(".shp", b.Shp) && set.Commit(error)))
        RaiseWriteError(std::move(error));
}

// Maps a UTF-8 name to ASCII letters, digits and underscores. The listed letters are two bytes
// each, hence the compare and step of 2. Any other byte outside the set becomes its own
// underscore, so "Kőzet-1" gives "Kozet_1" and an unlisted three-byte character gives three
// underscores.
std::string FoldDbfFieldName(std::string_view name) {
    static const std::pair<const char*, char> Accents[] = {
        {"Á", 'A'}, {"É", 'E'}, {"Í", 'I'}, {"Ó", 'O'}, {"Ö", 'O'}, {"Ő", 'O'},
        {"Ú", 'U'}, {"Ü", 'U'}, {"Ű", 'U'}, {"á", 'a'}, {"é", 'e'}, {"í", 'i'},
        {"ó", 'o'}, {"ö", 'o'}, {"ő", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ű", 'u'}};
    std::string base;
    for (size_t i = 0; i < name.size();) {
        bool done = false;
        for (const auto& [from, to] : Accents)
            if (name.compare(i, 2, from) == 0) {
                base.push_back(to);
                i += 2;
                done = true;
                break;
            }
        if (done) continue;
        const auto c = static_cast<unsigned char>(name[i++]);
        base.push_back((std::isalnum(c) && c < 0x80) || c == '_' ? static_cast<char>(c) : '_');
    }
    return base;
}

// Returns one name for each input, in the same order, unique without regard to ASCII case.
std::vector<std::string> MakeDbfFieldNames(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : names) {
        std::string base = FoldDbfFieldName(name);
        if (base.empty()) base = "MEZO";
        // The .dbf limit is 10 bytes. Folding has left only ASCII, so the cut can't split a
        // character.
        base.resize(std::min<size_t>(base.size(), 10));
        auto used = [&](const std::string& s) {
            return std::any_of(out.begin(), out.end(),
                               [&](const std::string& o) { return SameTextAscii(o, s); });
        };
        std::string result = base;
        for (int32_t n = 2; used(result); ++n) {
            const std::string digits = std::to_string(n);
            // Shortens the base so that the suffix fits in 10 characters: a second "Megnevezes"
            // becomes "Megnevez_2", and from 10 on only 7 characters of the base remain.
            result = base.substr(0, std::min(base.size(), 9 - digits.size())) + "_" + digits;
        }
        out.push_back(std::move(result));
    }
    return out;
}

// The plain, Z (+10) and M (+20) forms of a shape share a class because their X and Y data are
// laid out alike; Z is told apart by IsZShapeType.
TShapeClass ShapeClassOf(int32_t shapeType) {
    switch (shapeType) {
    case 0:
        return scNull;
    case 1:
    case 11:
    case 21:
        return scPoint;
    case 3:
    case 13:
    case 23:
        return scPolyline;
    case 5:
    case 15:
    case 25:
        return scPolygon;
    case 8:
    case 18:
    case 28:
        return scMultiPoint;
    default:
        return scOther;
    }
}

// The M types, 21 to 28, are left out on purpose: what follows their vertices is measures, not
// heights.
bool IsZShapeType(int32_t shapeType) {
    return shapeType == 11 || shapeType == 13 || shapeType == 15 || shapeType == 18;
}

std::string ShapeTypeName(int32_t shapeType) {
    switch (shapeType) {
    case 0:
        return "üres";
    case 1:
        return "pont";
    case 3:
        return "vonallánc";
    case 5:
        return "poligon";
    case 8:
        return "többpont";
    case 11:
        return "pont (Z)";
    case 13:
        return "vonallánc (Z)";
    case 15:
        return "poligon (Z)";
    case 18:
        return "többpont (Z)";
    case 21:
        return "pont (M)";
    case 23:
        return "vonallánc (M)";
    case 25:
        return "poligon (M)";
    case 28:
        return "többpont (M)";
    case 31:
        return "felületháló (MultiPatch)";
    default:
        return "ismeretlen (" + std::to_string(shapeType) + ")";
    }
}

// A negative n counts as 0.
std::string Utf8Truncate(std::string_view text, int32_t n) {
    return Utf8Prefix(text, static_cast<size_t>(std::max<int32_t>(n, 0)));
}

namespace {
// The ISO 8859 part number after "8859" (with or without a separator), 0 when none follows.
int32_t Iso8859Part(std::string_view t) {
    const size_t at = t.find("8859");
    if (at == std::string_view::npos) return 0;
    size_t i = at + 4;
    if (i < t.size() && (t[i] == '-' || t[i] == '_' || t[i] == ' ')) ++i;
    int32_t part = 0;
    // Reads at most two digits: "8859-15" gives 15 and "88592" gives 2. A part outside 1 to 16
    // counts as none.
    for (size_t k = 0; k < 2 && i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++k, ++i)
        part = part * 10 + (t[i] - '0');
    return part >= 1 && part <= 16 ? part : 0;
}
} // namespace

// Returns 0 when the text names no code page, which sends DetectCodePage on to its next source.
int32_t CpgCodePage(std::string_view text) {
    // A Windows editor may put a byte-order mark before the name.
    std::string t = Trim(text);
    if (t.starts_with("\xEF\xBB\xBF")) t = Trim(std::string_view(t).substr(3));
    t = UpperAscii(t);
    if (t.empty()) return 0;
    if (t == "UTF-8" || t == "UTF8" || t == "65001") return 65001;
    // ISO 8859-2 is also written 88592, ISO88592 or LATIN2 (and 8859-1 alike); Windows numbers the
    // parts from 28591.
    std::string compact;
    for (const char c : t)
        if (c != '-' && c != '_' && c != ' ') compact += c;
    if (compact == "LATIN2") return 28592;
    if (compact == "LATIN1") return 28591;
    // Must come before the digit scan below, which would take "ISO-8859-2" for code page 2.
    if (const int32_t part = Iso8859Part(t); part > 0) return 28590 + part;
    // Takes the last run of digits, so "CP1250" and "ANSI 1250" both give 1250. At most 9 digits
    // are converted, which fits 32 bits.
    size_t end = t.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(t[end - 1]))) --end;
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(t[begin - 1]))) --begin;
    if (begin == end) return 0;
    int32_t v = 0;
    return TryStrToInt(t.substr(begin, std::min<size_t>(end - begin, 9)), v) ? v : 0;
}

// Maps the language driver byte of the .dbf header to a code page; 0 means not known.
int32_t LdidCodePage(int32_t ldid) {
    switch (ldid) {
    case 1:
        return 437;
    case 2:
        return 850;
    case 3:
    case 88:
    case 89:
        return 1252;
    case 100:
        return 852;
    case 200:
        return 1250;
    case 201:
        return 1251;
    default:
        return 0;
    }
}

// Tries the extension in lower case, then in upper case, then any spelling in the folder. If
// nothing is found it still returns the lower-case path, so the caller must test whether the file
// exists.
std::string SiblingFile(const std::string& path, const std::string& ext) {
    std::error_code ec;
    const std::string lower = ReplaceExtension(path, LowerAscii(ext).c_str());
    if (std::filesystem::exists(lower, ec)) return lower;
    const std::string upper = ReplaceExtension(path, UpperAscii(ext).c_str());
    if (std::filesystem::exists(upper, ec)) return upper;
    // Other spellings (a.Dbf) are found by scanning the folder, as a case-blind file system would.
    const std::filesystem::path want = std::filesystem::path(lower).filename();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder, so the current one is scanned. A folder that can't be
    // read ends the loop through ec and doesn't throw.
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (SameTextUnicode(it->path().filename().string(), want.string())) return it->path().string();
    return lower;
}

// Checks lead bytes and the continuation bytes behind them; empty text is valid. This tells 1250
// text apart: its "á" is 0xE1, the lead of a three-byte sequence, and a plain letter after it is
// no continuation byte.
bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t follow = c < 0x80             ? 0
                              : (c & 0xE0) == 0xC0 ? 1
                              : (c & 0xF0) == 0xE0 ? 2
                              : (c & 0xF8) == 0xF0 ? 3
                                                   : 4;
        // Refuses a stray continuation byte, an impossible lead byte and a character cut off at
        // the end, and keeps the loop below within s.
        if (follow == 4 || s.size() - i <= follow) return false;
        for (size_t k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += follow + 1;
    }
    return true;
}
