/*
 * Turns the bytes of a DAT file into named tables of trimmed text fields, and the geometry tables
 * into lookups keyed by id. The bytes are decoded to UTF-8 and cut into lines; a header line
 * chooses the current table and the lines after it become its rows. TDatGeom then runs over a
 * loaded TDatFile and copies numbers out of the rows, so it keeps no pointer into them. Loading
 * comes first, because a missing geometry table simply leaves its lookup empty.
 */
#include "exchange/dat/uDatFile.h"

#include "exchange/dxf/uDxfFile.h"
#include "exchange/uShp.h"
#include "model/uFiles.h"
#include "model/uText.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int32_t CodePage1250 = 1250;

std::string BaseName(const std::string& fileName) {
    return std::filesystem::path(fileName).filename().string();
}

// Why ReadFileBytes failed, in the words the user reads after the file name.
std::string ReadFailure(const std::string& fileName) {
    // The error_code form keeps a failing lookup from throwing while the message for the first
    // failure is being put together. A path that exists and is a regular file falls through to the
    // last text.
    std::error_code ec;
    const auto st = std::filesystem::status(fileName, ec);
    if (ec || !std::filesystem::exists(st)) return "a fájl nem található";
    if (!std::filesystem::is_regular_file(st)) return "nem szabályos fájl";
    return "a fájl nem olvasható";
}

// UTF-8 is tested first because its byte patterns can be recognised, while almost any bytes pass
// as Windows-1250. The byte-order mark goes before that, or it would stick to the first line and
// spoil a header or title there.
std::string DecodeText(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return DecodeDxfText(bytes, CodePage1250);
}

// Cuts blanks and control characters. Without the unsigned cast, bytes from 128 up could count as
// negative and the ends of accented letters would be cut too.
std::string_view CutTrailing(std::string_view line) {
    while (!line.empty() && static_cast<unsigned char>(line.back()) < 33) line.remove_suffix(1);
    return line;
}

// The only star must be the last character: "T_PONT*" is a header, while "T_PONT*1*" is a record
// because of its inner star.
bool IsTableLine(std::string_view line) {
    if (line.size() < 4 || line.substr(0, 2) != "T_" || line.back() != '*') return false;
    return std::all_of(line.begin() + 2, line.end() - 1,
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

// A star closes a field, so text after the last star is dropped: "12*34.5**x" gives "12", "34.5"
// and an empty third field.
TDatRow SplitFields(std::string_view line) {
    TDatRow row;
    size_t start = 0;
    for (size_t star = line.find('*'); star != std::string_view::npos; star = line.find('*', start)) {
        row.push_back(Trim(line.substr(start, star - start)));
        start = star + 1;
    }
    return row;
}

// Calls f(line, number) for every line ended by CR LF, LF or CR (or the end of the text).
template <class F> void ForEachLine(std::string_view text, F&& f) {
    int32_t number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        f(text.substr(start, end - start), ++number);
        // CR LF is stepped over as one line end; otherwise an empty line would be counted after
        // each and the reported line numbers would run ahead.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

bool ReadCoord(const std::string& text, double& v) {
    return !Trim(text).empty() && TryStrToFloatInv(Trim(text), v);
}

// Keeps list ordered by Seq; an equal number goes after those already present. Rows mostly
// arrive in order, so the place is sought from the back.
template <class T> void InsertBySeq(std::vector<T>& list, const T& item) {
    auto it = list.end();
    while (it != list.begin() && std::prev(it)->Seq > item.Seq) --it;
    list.insert(it, item);
}

void ReadSegs(const TDatFile& dat, const char* table, std::unordered_map<int64_t, TDatSegs>& into) {
    const TDatTable* t = dat.Table(table);
    if (!t) return;
    for (const TDatRow& row : t->Rows) {
        TDatSeg s;
        s.Seq = static_cast<int32_t>(DatInt(DatField(row, 1)));
        s.StartId = DatInt(DatField(row, 2));
        s.EndId = DatInt(DatField(row, 3));
        s.Arc = DatField(row, 4) == "1";
        InsertBySeq(into[DatInt(DatField(row, 0))], s);
    }
}

// Only "-" turns Flag off; a missing or empty field reads as forwards or outer.
void ReadParts(const TDatFile& dat, const char* table, std::unordered_map<int64_t, TDatParts>& into) {
    const TDatTable* t = dat.Table(table);
    if (!t) return;
    for (const TDatRow& row : t->Rows) {
        TDatPart p;
        p.Seq = static_cast<int32_t>(DatInt(DatField(row, 1)));
        p.RefId = DatInt(DatField(row, 2));
        p.Flag = DatField(row, 3) != "-";
        InsertBySeq(into[DatInt(DatField(row, 0))], p);
    }
}

} // namespace

void TDatTable::AddRow(TDatRow row) {
    if (Rows.size() == Rows.capacity()) Rows.reserve(Rows.size() * 2 + 16);
    Rows.push_back(std::move(row));
}

// Returns a reference, so the empty value has to be static; a reference to a real field lives only
// as long as the row.
const std::string& DatField(const TDatRow& row, size_t index) {
    static const std::string empty;
    return index < row.size() ? row[index] : empty;
}

int64_t DatInt(std::string_view text) {
    int64_t v = 0;
    const std::string t = Trim(text);
    // Only decimal integers: the "$" hexadecimal form of the shared reader is no DAT number.
    if (t.empty() || t[0] == '$' || !TryStrToInt64(t, v)) return 0;
    return v;
}

void TDatFile::LoadFromFile(const std::string& fileName) {
    std::string bytes;
    if (!ReadFileBytes(fileName, bytes)) {
        Tables.clear();
        TableNames.clear();
        Title.clear();
        throw EDatError(BaseName(fileName) + ": " + ReadFailure(fileName));
    }
    LoadFromBytes(bytes, BaseName(fileName));
}

void TDatFile::LoadFromBytes(std::string_view bytes, const std::string& displayName) {
    const std::string text = DecodeText(bytes);
    Tables.clear();
    TableNames.clear();
    Title.clear();
    TDatTable* current = nullptr;
    bool metLine = false;
    try {
        // Empty lines are skipped but still numbered. The first other line may be the title; a
        // second one before any header is an error.
        ForEachLine(text, [&](std::string_view raw, int32_t number) {
            const std::string_view line = CutTrailing(raw);
            if (line.empty()) return;
            if (IsTableLine(line)) {
                const std::string name(line.substr(0, line.size() - 1));
                // A header met again continues its table and is not listed twice. Tables are held
                // by pointer, so current stays valid when the map grows.
                auto& slot = Tables[name];
                if (!slot) {
                    slot = std::make_unique<TDatTable>();
                    slot->Name = name;
                    TableNames.push_back(name);
                }
                current = slot.get();
            } else if (current) {
                current->AddRow(SplitFields(line));
            } else if (metLine) {
                throw EDatError(displayName + ": nem DAT adatcsere-állomány (" + std::to_string(number) +
                                ". sor).");
            } else {
                Title = std::string(line);
            }
            metLine = true;
        });
        if (!Table("T_PONT"))
            throw EDatError(displayName + ": nem DAT adatcsere-állomány (nincs T_PONT tábla).");
    } catch (...) {
        Tables.clear();
        TableNames.clear();
        Title.clear();
        throw;
    }
}

TDatTable* TDatFile::Table(std::string_view name) const {
    const auto it = Tables.find(std::string(name));
    return it == Tables.end() ? nullptr : it->second.get();
}

TDatGeom::TDatGeom(const TDatFile& dat) {
    if (const TDatTable* t = dat.Table("T_PONT")) {
        Points.reserve(t->Rows.size());
        int32_t number = 0;
        for (const TDatRow& row : t->Rows) {
            ++number;
            TIdCoord c;
            // Column 2 goes to X and column 1 to Y: "7*200000*650000*" gives X 650000, Y 200000. A
            // row failing here is reported and left out.
            if (!ReadCoord(DatField(row, 2), c.X) || !ReadCoord(DatField(row, 1), c.Y)) {
                Messages.push_back("Hibás koordináta: " + DatField(row, 0) + " (" + std::to_string(number) +
                                   ". rekord)");
                continue;
            }
            double z = 0;
            // A height of 0 counts as no height.
            if (ReadCoord(DatField(row, 3), z) && z != 0) {
                c.Z = z;
                c.HasZ = true;
            }
            Points[DatInt(DatField(row, 0))] = c;
        }
    }
    ReadSegs(dat, "T_VONAL", Lines);
    ReadSegs(dat, "T_HATARVONAL", BorderLines);
    ReadParts(dat, "T_HATAR", Borders);
    ReadParts(dat, "T_FELULET", Surfaces);
}
