/*
 * Loads an ITR drawing by moving one cursor, Pos, over the file held in Bytes and filling the
 * public record arrays. LoadFromBytes resets the arrays, checks the signature, reads the section
 * directory and then jumps to the known sections with Seek, so their order in the file does not
 * matter. The readers test the bounds through Need before Pos moves. Fields that are not kept are
 * still read or skipped, because a field is found only by consuming what stands before it.
 * ReadHeader has to run before ReadPoint, which divides by the divisors it sets.
 */
#include "exchange/itr/uItrFile.h"

#include "exchange/dxf/uDxfFile.h"
#include "model/uFiles.h"
#include "model/uText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

const char* const NotItr = "nem ITR (IBN) állomány";
const char* const TooLarge = "túl nagy állomány";
const char* const Damaged = "sérült vagy ismeretlen szerkezetű ITR állomány";
constexpr int64_t MaxFileSize = 536870912;
// The directory's entry count is the four bytes at 1036, so a file of this size holds at least
// everything up to and including that count.
constexpr int64_t HeaderSize = 1040;
// Caps table counts, group counts and group sizes alike, which keeps products such as count times
// record size far inside 64 bits.
constexpr int64_t MaxCount = 2000000;
constexpr int32_t CodePage1250 = 1250;

// The length test has to come first: substr(4, 8) throws std::out_of_range on a head shorter than
// 4 bytes.
bool HasSignature(std::string_view head) {
    return head.size() >= 12 && head.substr(4, 8) == "DIGICART";
}

// A little-endian unsigned value of n bytes at p.
uint64_t LittleEndian(const char* p, int n) {
    uint64_t v = 0;
    // Goes from the highest byte down: 34 12 (hex) gives 12, then 1234. Without the unsigned cast
    // a byte of 80 hex or more could sign-extend and set all the higher bits.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// NaN and both infinities become 0, so a bad float in the file does not abort the load and does
// not spread through later arithmetic.
double Finite(double v) {
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

// Looks at the first 12 bytes only, so true does not promise that LoadFromBytes will accept the
// file.
bool IsItrFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    char head[12];
    if (!in.read(head, sizeof head)) return false;
    return HasSignature(std::string_view(head, sizeof head));
}

void TItrFile::LoadFromFile(const std::string& fileName) {
    FileName = fileName;
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName, ec);
    // Refuses a huge file before any of it is read into memory. If the size cannot be determined,
    // the decision is left to the read below.
    if (!ec && size > static_cast<uintmax_t>(MaxFileSize)) throw EItrError(TooLarge);
    std::string bytes;
    if (!ReadFileBytes(fileName, bytes))
        throw EVelmError("A fájl nem olvasható: " + std::filesystem::path(fileName).filename().string());
    // Tests the bytes actually read, which covers a failed size query and a file that grew after
    // it.
    if (static_cast<int64_t>(bytes.size()) > MaxFileSize) throw EItrError(TooLarge);
    LoadFromBytes(std::move(bytes));
}

// Passes when n bytes remain from Pos; ending exactly at the end of the file is allowed. Refusing
// a negative n also means that Skip can never move backwards.
void TItrFile::Need(int64_t n) const {
    // Both terms are 64-bit, so no position or count can wrap past the test.
    if (n < 0 || Pos < 0 || Pos + n > static_cast<int64_t>(Bytes.size())) throw EItrError(Damaged);
}

uint8_t TItrFile::ReadByte() {
    Need(1);
    return static_cast<uint8_t>(Bytes[static_cast<size_t>(Pos++)]);
}

int32_t TItrFile::ReadInt16() {
    Need(2);
    // Narrowing to 16 bits and then to the signed type restores the sign: FF FF gives -1, not
    // 65535.
    const auto v = static_cast<uint16_t>(LittleEndian(Bytes.data() + Pos, 2));
    Pos += 2;
    return static_cast<int16_t>(v);
}

int32_t TItrFile::ReadInt32() {
    Need(4);
    const auto v = static_cast<uint32_t>(LittleEndian(Bytes.data() + Pos, 4));
    Pos += 4;
    return static_cast<int32_t>(v);
}

double TItrFile::ReadFloat32() {
    return Finite(std::bit_cast<float>(static_cast<uint32_t>(ReadInt32())));
}

double TItrFile::ReadFloat64() {
    Need(8);
    const uint64_t v = LittleEndian(Bytes.data() + Pos, 8);
    Pos += 8;
    return Finite(std::bit_cast<double>(v));
}

// A 16-bit byte count followed by that many bytes. A zero or negative count gives an empty string
// and consumes just the two count bytes.
std::string TItrFile::ReadString() {
    const int32_t len = ReadInt16();
    if (len <= 0) return {};
    Need(len);
    const std::string_view raw(Bytes.data() + Pos, static_cast<size_t>(len));
    Pos += len;
    return DecodeDxfText(raw, CodePage1250);
}

void TItrFile::Skip(int64_t n) {
    Need(n);
    Pos += n;
}

// False means that the section is not in the directory or starts outside the file. LoadFromBytes
// then leaves that section out instead of failing, and Pos stays where it was.
bool TItrFile::Seek(int32_t section) {
    const auto it = Sections.find(section);
    if (it == Sections.end() || it->second < 0 || it->second >= static_cast<int64_t>(Bytes.size()))
        return false;
    Pos = it->second;
    return true;
}

// minRecord is the size of a record whose strings are all empty, so a count that the rest of the
// file cannot hold is refused before the loop. With minRecord 94 and 940 bytes left, 10 records
// pass and 11 throw. A caller that changes a record's fields must change its minimum too.
int32_t TItrFile::ReadTableCount(int64_t minRecord) {
    const int64_t n = ReadInt32();
    const int64_t left = static_cast<int64_t>(Bytes.size()) - Pos;
    if (n < 0 || n > MaxCount || n * minRecord > left) throw EItrError(Damaged);
    return static_cast<int32_t>(n);
}

// Reads elements stored in groups and calls body with Pos on the element's own data. Each element
// starts with one header word, or two when doubleWord is set; the first of a group also carries
// the group size, plus one more word if that size is positive. Two groups of sizes 3 and 1 give
// four calls of body.
template <class F> void TItrFile::ReadElementList(bool doubleWord, F&& body) {
    const int64_t groups = ReadInt32();
    if (groups < 0 || groups > MaxCount || groups > static_cast<int64_t>(Bytes.size()) - Pos)
        throw EItrError(Damaged);
    // The count word doubles as the first header word of the first element.
    if (doubleWord) Pos -= 4;
    // One more than the count, because the counter is lowered on entering a group: a count of 0
    // drops from 1 to 0 at once and reads nothing.
    int64_t groupsLeft = groups + 1;
    int64_t inGroup = 0;
    for (;;) {
        // inGroup counts the elements still due in the current group, so 0 means that a new group
        // starts here or the list is over.
        if (inGroup == 0 && --groupsLeft == 0) break;
        ReadInt32();
        if (doubleWord) ReadInt32();
        if (inGroup == 0) {
            const int64_t size = ReadInt32();
            if (size > 0) {
                if (size > MaxCount) throw EItrError(Damaged);
                inGroup = size;
                ReadInt32();
            } else {
                inGroup = -1; // this element ends the list
            }
        }
        // Turns the end marker -1 into -2, so the test after body still sees a negative value and
        // stops once this last element has been read.
        --inGroup;
        (this->*body)();
        if (inGroup < 0) break;
    }
}

void TItrFile::LoadFromBytes(std::string bytes) {
    Bytes = std::move(bytes);
    Pos = 0;
    Sections.clear();
    Layers.clear();
    LabelTypes.clear();
    SymbolTypes.clear();
    LineTypes.clear();
    LineTypeSymbols.clear();
    Points.clear();
    Lines.clear();
    Arcs.clear();
    Labels.clear();
    Symbols.clear();
    HasColorTable = false;
    ColorMapA.fill(0);
    ColorMapB.fill(0);
    // An object can be loaded again, so the arrays are emptied before this test; after a refusal
    // none of the previous drawing's records remain.
    if (static_cast<int64_t>(Bytes.size()) < HeaderSize || !HasSignature(Bytes)) throw EItrError(NotItr);
    Pos = 1036;
    const int32_t entries = ReadInt32();
    if (entries < 1 || entries > 10000) throw EItrError(Damaged);
    for (int32_t i = 0; i < entries; ++i) {
        const int32_t id = ReadInt32();
        const int64_t stored = ReadInt32();
        // Stored positions count from 1. A stored 0 becomes -1, which Seek treats as absent; if an
        // id occurs twice, the later entry wins.
        Sections[id] = stored - 1;
    }
    if (Seek(1)) ReadHeader();
    if (Seek(2)) ReadLayers();
    if (Seek(4)) ReadLabelTypes();
    if (Seek(8)) ReadSymbolTypes();
    if (Seek(6)) ReadLineTypes();
    ReadColorTable();
    if (Seek(9)) ReadElementList(false, &TItrFile::ReadPoint);
    if (Seek(12)) ReadElementList(true, &TItrFile::ReadLine);
    if (Seek(11)) ReadElementList(true, &TItrFile::ReadArc);
    if (Seek(10)) ReadElementList(true, &TItrFile::ReadLabel);
    if (Seek(13)) ReadElementList(true, &TItrFile::ReadSymbol);
}

// The strings vary in length, so the divisors and the scale have no fixed offset and everything
// before them must be walked through in order.
void TItrFile::ReadHeader() {
    Skip(6);
    ReadString();
    ReadString();
    ReadInt32();
    Skip(2);
    ReadInt16();
    Skip(10);
    ReadInt16();
    Skip(10);
    // "0.00" shows centimetres; any other format millimetres.
    const auto divisor = [](const std::string& format) { return Trim(format) == "0.00" ? 100.0 : 1000.0; };
    // Used by ReadPoint alone: a raw 12345 becomes 123.45 with divisor 100 and 12.345 with 1000.
    // Lines, arcs, labels and symbols keep their raw integers.
    DivX = divisor(ReadString());
    DivY = divisor(ReadString());
    DivZ = divisor(ReadString());
    ReadString();
    ReadString();
    Skip(10);
    ReadByte();
    ReadInt16();
    Skip(10 + 32 + 2 + 16 + 12);
    Scale = ReadFloat32();
}

void TItrFile::ReadLayers() {
    // 94 bytes is one layer with an empty name: 24 bytes of fields and skips before the final skip
    // of 70.
    const int32_t n = ReadTableCount(94);
    for (int32_t i = 0; i < n; ++i) {
        TItrLayer l;
        l.Id = ReadInt16();
        l.LayerNo = ReadInt16();
        l.Name = ReadString();
        l.Visible = ReadInt16() != 0;
        Skip(10);
        l.LineTypeId = ReadInt16();
        l.ColorIndex = ReadInt16();
        l.TextTypeId = ReadInt16();
        Skip(70);
        Layers.push_back(std::move(l));
    }
}

void TItrFile::ReadLabelTypes() {
    const int32_t n = ReadTableCount(46);
    for (int32_t i = 0; i < n; ++i) {
        TItrLabelType t;
        t.Id = ReadInt16();
        ReadString();
        ReadInt16();
        t.Name = ReadString();
        ReadInt16();
        t.Italic = ReadInt16() != 0;
        Skip(6);
        t.Height = ReadFloat32();
        Skip(17);
        t.FontName = ReadString();
        Skip(5);
        LabelTypes.push_back(std::move(t));
    }
}

void TItrFile::ReadSymbolTypes() {
    const int32_t n = ReadTableCount(73);
    for (int32_t i = 0; i < n; ++i) {
        TItrSymbolType t;
        t.Id = ReadInt16();
        ReadString();
        ReadInt16();
        t.GlyphCode = ReadInt32();
        t.Name = ReadString();
        t.Desc = ReadString();
        ReadByte();
        t.Size = ReadFloat32();
        Skip(8);
        t.FontFile = ReadString();
        Skip(44);
        SymbolTypes.push_back(std::move(t));
    }
}

void TItrFile::ReadLineTypes() {
    const int32_t n = ReadTableCount(110);
    for (int32_t i = 0; i < n; ++i) {
        TItrLineType t;
        t.Id = ReadInt16();
        t.Number = ReadInt16();
        t.Name = ReadString();
        t.Width = ReadFloat32();
        ReadInt16();
        ReadString();
        for (double& l : t.Pattern) l = ReadFloat64();
        for (int32_t& s : t.SymbolIds) s = ReadInt16();
        ReadFloat64();
        LineTypes.push_back(std::move(t));
    }
    // A second table follows directly, with a 16-bit count. A count out of range ends the method
    // quietly and keeps the line types already read, whereas a record cut short still throws.
    const int32_t m = ReadInt16();
    if (m < 0 || m > 10000) return;
    for (int32_t i = 0; i < m; ++i) {
        TItrLineTypeSymbol s;
        ReadInt16();
        s.Id = ReadInt16();
        ReadString();
        s.SymbolTypeId = ReadInt16();
        s.Placement = ReadInt16();
        ReadInt16();
        s.A = ReadFloat64();
        s.B = ReadFloat64();
        s.C = ReadFloat64();
        s.Angle = ReadFloat64();
        ReadInt16();
        ReadFloat64();
        LineTypeSymbols.push_back(std::move(s));
    }
}

// Finds its data through a fixed offset, not through the directory. A position that does not fit
// is no error: HasColorTable stays false and both maps stay zero.
void TItrFile::ReadColorTable() {
    const auto size = static_cast<int64_t>(Bytes.size());
    if (size < 1184) return;
    Pos = 1180;
    const int64_t base = ReadInt32();
    // 1027 bytes up to the table plus 256 pairs of 2-byte values (1024 bytes) make 2051, so the
    // loop below cannot run past the end.
    if (base < 0 || base + 2051 > size) return;
    Pos = base + 1027;
    for (size_t k = 0; k < 256; ++k) {
        ColorMapA[k] = ReadInt16();
        ColorMapB[k] = ReadInt16();
    }
    HasColorTable = true;
}

void TItrFile::ReadPoint() {
    TItrPoint p;
    const int32_t x = ReadInt32();
    const int32_t y = ReadInt32();
    const int32_t z = ReadInt32();
    p.X = x / DivX;
    p.Y = y / DivY;
    p.Z = z / DivZ;
    // Decided on the raw integer, so a stored height of exactly 0 counts as no height.
    p.HasZ = z != 0;
    p.No = Trim(ReadString());
    p.Code = ReadInt32();
    Skip(2);
    const int32_t u = ReadInt16();
    ReadInt16();
    const int32_t v = ReadInt16();
    // The larger of the two counts sets the length of the optional block. With 3 it takes 6 + 2 +
    // 2 * 3 = 14 bytes; with 0 or less there is no block and LayerId keeps its default of -1.
    const int32_t m = std::max(u, v);
    if (m > 0) {
        if (m > 100000) throw EItrError(Damaged);
        Skip(6);
        p.LayerId = ReadInt16();
        Skip(2 * static_cast<int64_t>(m));
    }
    ReadByte();
    Points.push_back(std::move(p));
}

void TItrFile::ReadLine() {
    TItrLine l;
    l.X1 = ReadInt32();
    l.Y1 = ReadInt32();
    l.X2 = ReadInt32();
    l.Y2 = ReadInt32();
    l.LayerId = ReadInt16();
    l.LineTypeId = ReadInt16();
    // A single unsigned byte here, while arcs, labels and symbols store the colour index in 16
    // bits; reading two would shift every later element.
    l.ColorIndex = ReadByte();
    Lines.push_back(l);
}

void TItrFile::ReadArc() {
    TItrArc a;
    a.X1 = ReadInt32();
    a.Y1 = ReadInt32();
    a.X2 = ReadInt32();
    a.Y2 = ReadInt32();
    a.CX = ReadFloat64();
    a.CY = ReadFloat64();
    a.LayerId = ReadInt16();
    a.LineTypeId = ReadInt16();
    a.ColorIndex = ReadInt16();
    a.Radius = ReadFloat64();
    // The direction word belongs to what follows: it is looked at, not consumed.
    const int64_t at = Pos;
    // ReadElementList reads the same four bytes again as the next arc's first header word, so Pos
    // must be put back. The test lets an arc at the very end of the file load with Direction false
    // instead of throwing.
    if (static_cast<int64_t>(Bytes.size()) - Pos >= 4) {
        a.Direction = ReadInt32() == 1;
        Pos = at;
    }
    Arcs.push_back(a);
}

// Height stands after the variable-length Text, so it can be reached only once the string has been
// read.
void TItrFile::ReadLabel() {
    TItrLabel t;
    t.X = ReadInt32();
    t.Y = ReadInt32();
    ReadInt32();
    t.LayerId = ReadInt16();
    t.TextTypeId = ReadInt16();
    t.ColorIndex = ReadInt16();
    t.Bold = ReadInt16() != 0;
    t.Underline = ReadInt16() != 0;
    t.StrikeOut = ReadInt16() != 0;
    t.LeaderKind = ReadByte();
    t.Align = ReadInt16();
    t.Angle = ReadInt16();
    t.LeaderDx = ReadInt32();
    t.LeaderDy = ReadInt32();
    ReadInt32();
    t.Text = ReadString();
    t.Height = ReadFloat64();
    Skip(7);
    Labels.push_back(std::move(t));
}

void TItrFile::ReadSymbol() {
    TItrSymbol s;
    s.X = ReadInt32();
    s.Y = ReadInt32();
    ReadInt32();
    s.LayerId = ReadInt16();
    s.SymbolTypeId = ReadInt16();
    s.ColorIndex = ReadInt16();
    ReadInt16();
    s.Angle = ReadInt16();
    Skip(20);
    Symbols.push_back(s);
}
