#pragma once
// The Hungarian DAT cadastral exchange file in memory: a title and named tables of text rows whose
// fields end with "*", and the five geometry tables as keyed lookups. Nothing here knows maps.
#include "model/uErrors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The failure of reading a DAT file; the message names the file without its folder.
class EDatError : public EVelmError {
public:
    explicit EDatError(const std::string& message) : EVelmError(message) {}
};

// The fields of one record, trimmed, counted from 0.
using TDatRow = std::vector<std::string>;

class TDatTable {
public:
    std::string Name;
    std::vector<TDatRow> Rows;

    int32_t RowCount() const { return static_cast<int32_t>(Rows.size()); }
    void AddRow(TDatRow row);
};

class TDatFile {
public:
    // Reads and parses a file (UTF-8 with or without a byte-order mark, else Windows-1250).
    // Throws EDatError for an unreadable file, a stray line before the first table (with its
    // 1-based line number) and a file without "T_PONT"; the object is then left empty.
    void LoadFromFile(const std::string& fileName);
    // The same over bytes already read; displayName stands for the file name in messages.
    void LoadFromBytes(std::string_view bytes, const std::string& displayName);
    // The table of exactly that name, or nullptr.
    TDatTable* Table(std::string_view name) const;

    std::unordered_map<std::string, std::unique_ptr<TDatTable>> Tables;
    std::vector<std::string> TableNames; // in order of first appearance
    std::string Title;
};

// A field of a row, empty beyond its end.
const std::string& DatField(const TDatRow& row, size_t index);
// A trimmed 64-bit integer; anything else reads as 0.
int64_t DatInt(std::string_view text);

struct TIdCoord {
    double X = 0; // easting, the first coordinate
    double Y = 0; // northing
    double Z = 0;
    bool HasZ = false;
};

struct TDatSeg {
    int64_t StartId = 0;
    int64_t EndId = 0;
    bool Arc = false;
    int32_t Seq = 0;
};
using TDatSegs = std::vector<TDatSeg>;

struct TDatPart {
    int64_t RefId = 0;
    bool Flag = true; // false: walked backwards (a border line) or a hole (a border)
    int32_t Seq = 0;
};
using TDatParts = std::vector<TDatPart>;

// The geometry tables of one file, lists kept in sequence order as they are read (equal sequence
// numbers keep their file order). "T_PONT" columns are id, northing, easting, height.
class TDatGeom {
public:
    explicit TDatGeom(const TDatFile& dat);

    std::unordered_map<int64_t, TIdCoord> Points;
    std::unordered_map<int64_t, TDatSegs> Lines;       // "T_VONAL"
    std::unordered_map<int64_t, TDatSegs> BorderLines; // "T_HATARVONAL"
    std::unordered_map<int64_t, TDatParts> Borders;    // "T_HATAR"
    std::unordered_map<int64_t, TDatParts> Surfaces;   // "T_FELULET"
    std::vector<std::string> Messages;
};
