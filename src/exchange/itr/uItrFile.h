#pragma once
// ITR drawings (".ibn", signature "DIGICART" at bytes 4 to 11) read whole into memory as plain
// record arrays. The reader is strict: every value must lie inside the file, and any violation
// aborts the whole read with EItrError. Numbers are little-endian; texts are code page 1250.
#include "model/uErrors.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Messages: "nem ITR (IBN) állomány", "túl nagy állomány",
// "sérült vagy ismeretlen szerkezetű ITR állomány".
class EItrError : public EVelmError {
public:
    explicit EItrError(const std::string& message) : EVelmError(message) {}
};

// True when the file has at least 12 bytes and bytes 4 to 11 are "DIGICART"; false on any failure.
bool IsItrFile(const std::string& fileName);

struct TItrLayer {
    int32_t Id = 0;
    int32_t LayerNo = 0;
    std::string Name;
    bool Visible = true;
    int32_t LineTypeId = 0;
    int32_t ColorIndex = 0;
    int32_t TextTypeId = 0;
};

struct TItrLabelType {
    int32_t Id = 0;
    std::string Name;
    std::string FontName;
    bool Italic = false;
    double Height = 0;
};

struct TItrSymbolType {
    int32_t Id = 0;
    std::string Name;
    std::string Desc;
    std::string FontFile;
    int32_t GlyphCode = 0;
    double Size = 0;
};

struct TItrLineType {
    int32_t Id = 0;
    int32_t Number = 0;
    std::string Name;
    double Width = 0;
    std::array<double, 10> Pattern{};
    std::array<int32_t, 4> SymbolIds{};
};

struct TItrLineTypeSymbol {
    int32_t Id = 0;
    int32_t SymbolTypeId = 0;
    int32_t Placement = 0;
    double A = 0;
    double B = 0;
    double C = 0;
    double Angle = 0; // degrees
};

// Coordinates already divided by the header's divisors.
struct TItrPoint {
    double X = 0;
    double Y = 0;
    double Z = 0;
    bool HasZ = false;
    std::string No;
    int32_t Code = 0;
    int32_t LayerId = -1;
};

// Raw coordinates of lines, arcs, texts and symbols are thousandths of a metre.
struct TItrLine {
    int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t LayerId = 0;
    int32_t LineTypeId = 0;
    int32_t ColorIndex = 0;
};

struct TItrArc {
    int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    double CX = 0, CY = 0; // raw units
    int32_t LayerId = 0;
    int32_t LineTypeId = 0;
    int32_t ColorIndex = 0;
    double Radius = 0;
    bool Direction = false;
};

struct TItrLabel {
    int64_t X = 0, Y = 0;
    int32_t LayerId = 0;
    int32_t TextTypeId = 0;
    int32_t ColorIndex = 0;
    bool Bold = false;
    bool Underline = false;
    bool StrikeOut = false;
    int32_t LeaderKind = 0;
    int32_t Align = 0;
    int32_t Angle = 0; // tenths of a degree
    int64_t LeaderDx = 0, LeaderDy = 0;
    std::string Text;
    double Height = 0;
};

struct TItrSymbol {
    int64_t X = 0, Y = 0;
    int32_t LayerId = 0;
    int32_t SymbolTypeId = 0;
    int32_t ColorIndex = 0;
    int32_t Angle = 0; // tenths of a degree
};

class TItrFile {
public:
    // Refuses files over 512 MiB ("túl nagy állomány"); errors of the file system pass as EVelmError.
    void LoadFromFile(const std::string& fileName);
    // Throws EItrError on a malformed drawing; what was read is then of no use.
    void LoadFromBytes(std::string bytes);

    std::string Bytes;
    int64_t Pos = 0;
    std::map<int32_t, int64_t> Sections; // section id -> start
    std::string FileName;
    double Scale = 1.0;
    double DivX = 1000.0, DivY = 1000.0, DivZ = 1000.0;
    std::vector<TItrLayer> Layers;
    std::vector<TItrLabelType> LabelTypes;
    std::vector<TItrSymbolType> SymbolTypes;
    std::vector<TItrLineType> LineTypes;
    std::vector<TItrLineTypeSymbol> LineTypeSymbols;
    std::array<int32_t, 256> ColorMapA{};
    std::array<int32_t, 256> ColorMapB{};
    bool HasColorTable = false;
    std::vector<TItrPoint> Points;
    std::vector<TItrLine> Lines;
    std::vector<TItrArc> Arcs;
    std::vector<TItrLabel> Labels;
    std::vector<TItrSymbol> Symbols;

private:
    void Need(int64_t n) const;
    uint8_t ReadByte();
    int32_t ReadInt16();
    int32_t ReadInt32();
    double ReadFloat32();
    double ReadFloat64();
    std::string ReadString();
    void Skip(int64_t n);
    bool Seek(int32_t section);
    int32_t ReadTableCount(int64_t minRecord);
    template <class F> void ReadElementList(bool doubleWord, F&& body);

    void ReadHeader();
    void ReadLayers();
    void ReadLabelTypes();
    void ReadSymbolTypes();
    void ReadLineTypes();
    void ReadColorTable();
    void ReadPoint();
    void ReadLine();
    void ReadArc();
    void ReadLabel();
    void ReadSymbol();
};
