#pragma once
// The ASCII DXF drawing and the routines its readers share: code pages, Unicode escapes, colour
// indexes and the lenient number readers.
//
// The reader does not interpret geometry: every entity keeps its group pairs in file order with
// the raw bytes of the file, and the entity walk reads what it needs. Tables and blocks are held in
// memory; the model-space entities of a file are read one at a time whenever they are walked. Texts are
// decoded only when used, so that a change of the code page changes every name and text at once.
#include "exchange/uMappedFile.h"
#include "model/uAciColors.h"
#include "model/uGeometry.h"
#include "model/uText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TDxfEntity {
public:
    std::string Name; // trimmed and upper-cased type
    std::vector<int32_t> Codes;
    std::vector<std::string> Values; // as they stand in the file, line end removed
    // VERTEX entities of a POLYLINE or ATTRIB entities of an INSERT, in file order.
    std::vector<std::unique_ptr<TDxfEntity>> Children;

    // A code that occurs more than once always answers with its first occurrence.
    int32_t IndexOfCode(int32_t code, int32_t start = 0) const;
    bool HasCode(int32_t code) const { return IndexOfCode(code) >= 0; }
    // The view lives as long as the entity (or the default).
    std::string_view GetStr(int32_t code, std::string_view def) const;
    double GetFloat(int32_t code, double def) const;
    int32_t GetInt(int32_t code, int32_t def) const;
    std::string_view LayerName() const { return GetStr(8, "0"); }
    int32_t PairCount() const { return static_cast<int32_t>(Codes.size()); }
};
using TDxfEntityList = std::vector<std::unique_ptr<TDxfEntity>>;

struct TDxfLayer {
    std::string Name;
    int32_t Color = 7; // negative: the layer is switched off
    int32_t TrueColor = -1;
    std::string LineType = "Continuous";
    int32_t LineWeight = -3; // hundredths of a millimetre
    int32_t Flags = 0;       // bit 1 frozen
};

struct TDxfLtElem {
    double Length = 0;
    int32_t Flags = 0;
    std::string Text;
    double Scale = 1.0;
    double OffsetX = 0;
    double OffsetY = 0;
};

struct TDxfLineType {
    std::string Name;
    std::string Description;
    std::vector<TDxfLtElem> Elements;
};

struct TDxfStyle {
    std::string Name;
    std::string FontFile;
    std::string FontFamily; // from the style's ACAD extended data
    double Height = 0;
    double WidthFactor = 1.0;
    double ObliqueAngle = 0; // degrees
    int32_t Flags = 0;
    int32_t FontFlags = 0; // 0x1000000 italic, 0x2000000 bold
};

struct TDxfBlock {
    std::string Name;
    TPt Base;
    int32_t Flags = 0;
    TDxfEntityList Entities;
};

// The group pairs of a drawing's text: the current pair and the one after it, cut from the text on
// demand. Values are views into the text.
class TDxfPairReader {
public:
    bool HaveCur = false, HaveNext = false;
    int32_t CurCode = 0, NextCode = 0;
    std::string_view CurValue, NextValue;
    size_t CurStart = 0;        // where the current pair's code line begins
    TMappedFile* Map = nullptr; // when set, the pages left behind are handed back as it reads
    // When set, every current pair is followed for the sections: whether one was opened, and the
    // name of the one still open ("?" without a name).
    bool TrackSections = false;
    bool AnySection = false;
    std::string OpenSection;

    // From the start of a drawing (a byte-order mark skipped); throws EVelmError for a binary DXF.
    void Open(std::string_view text);
    // At the code line of a pair met before (its CurStart), with the same current and next pair.
    void Resume(std::string_view text, size_t at);
    void Advance();
    bool AtCode0(std::string_view trimmedValue) const;

private:
    std::string_view Src;
    size_t SrcPos = 0, NextStart = 0;
    bool Started = false; // the first group code has been read
    bool ReadPair(int32_t& code, std::string_view& value, size_t& start);
};

class TDxfFile {
public:
    std::string FileName;
    std::string AcadVer;
    std::string DwgCodePage;
    double LtScale = 1.0;
    int32_t InsUnits = 0;
    std::vector<std::unique_ptr<TDxfLayer>> Layers;
    std::vector<std::unique_ptr<TDxfLineType>> LineTypes;
    std::vector<std::unique_ptr<TDxfStyle>> Styles;
    std::vector<std::unique_ptr<TDxfBlock>> Blocks;
    // Model space as read from a text (ReadDxfFile). LoadFromFile leaves it empty: the entities
    // are read from the file again on every walk (ForEachEntity), so that a large drawing is never
    // held beside the map made of it.
    TDxfEntityList Entities;

    TDxfFile();
    ~TDxfFile();
    TDxfFile(const TDxfFile&) = delete;
    TDxfFile& operator=(const TDxfFile&) = delete;

    // Checks the whole file and reads its header, tables and blocks; throws EVelmError when the file
    // cannot be read or is no ASCII DXF (the same errors as ReadDxfFile on its text), having added
    // nothing. The file stays mapped for the walks, in place of a file loaded before; its bytes
    // stay readable even when the file is removed meanwhile.
    void LoadFromFile(const std::string& path);
    // Calls f for every model-space entity in file order (with its VERTEX or ATTRIB children), until
    // f answers false: first those of Entities, then those of the loaded file, read one at a time
    // (the entity lives until f returns). Throws EVelmError, before reading, when the loaded file
    // has been written to since it was loaded.
    void ForEachEntity(const std::function<bool(const TDxfEntity&)>& f);
    // The same with each entity's place: its index in Entities, or above Entities.size() where it
    // begins in the loaded file. Places stay valid as long as the file.
    void ForEachEntityAt(const std::function<bool(const TDxfEntity&, size_t)>& f);
    // The entities at the places given (in file order), read alone: a pass that needs a few kinds
    // of entity skips the rest of the file.
    void ForEachEntityOf(const std::vector<size_t>& places, const std::function<bool(const TDxfEntity&)>& f);
    // Entities, and those of the loaded file once a walk has read them all.
    size_t EntityCount() const { return Entities.size() + StreamedCount; }
    TDxfBlock* FindBlock(std::string_view name) const;
    TDxfLayer* FindLayer(std::string_view name) const;
    TDxfStyle* FindStyle(std::string_view name) const;
    // The code page of the drawing's texts: UTF-8 from AC1021 on, else "$DWGCODEPAGE", else 1250.
    int32_t CodePage() const;

private:
    friend void ReadDxfFile(TDxfFile& file, std::string_view text);
    TDxfPairReader Pairs;
    std::unordered_map<std::string, TDxfBlock*> BlockIndex; // upper-cased name; the first one read
    std::unique_ptr<TMappedFile> Map;
    std::vector<size_t> EntitySections; // of the mapped file: where each ENTITIES section's pairs begin
    size_t StreamedCount = 0;

    void ReadSections(std::string_view text, bool keepEntities);
    void CheckUnchanged() const;
    void ReadHeader();
    void ReadTables();
    void ReadBlocks();
};

// Fills the model from the text of a drawing (appending when it already holds one). A binary DXF
// or a bad group-code line throws EVelmError before anything is added.
void ReadDxfFile(TDxfFile& file, std::string_view text);

// A "$DWGCODEPAGE" value as a Windows code page number, 0 when not recognised.
int32_t DxfCodePageFromName(std::string_view name);

// A true colour (code 420, 0xRRGGBB) as a colour.
TColor DxfTrueColor(int32_t rgb);

// Raw text bytes as UTF-8: pure ASCII and code page 65001 (or below 1) are taken as UTF-8, other
// bytes are read in the code page (Windows 874 and 1250 to 1258, DOS 437, 850 and 852, ISO 8859
// as 28591 to 28605, anything ICU knows by the number); a number no converter knows reads as 1250.
// Then every "\U+XXXX" (or "\u+XXXX") with four hexadecimal digits becomes that character, a
// surrogate pair one character. The result is always valid UTF-8.
std::string DecodeDxfText(std::string_view raw, int32_t codePage);

// Trimmed and read in the invariant format; the default when that fails.
double ParseDxfFloat(std::string_view text, double def);
// Trimmed and read as a decimal integer, else as a number rounded half to even and clamped to the
// 32-bit range, else the default.
int32_t ParseDxfInt(std::string_view text, int32_t def);
