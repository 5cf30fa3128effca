/*
 * Turns drawing records held in memory into the bytes of an ITR drawing, and lists of glyph
 * commands into those of a symbol font. A caller fills the public fields of TItrWriter and calls
 * Bytes, which builds each section as a string of its own and joins them behind a 1184-byte head
 * whose directory tells where each one starts. The section builders append through the small
 * low-byte-first writers, while Put32 overwrites words of the head once counts and offsets are
 * known. Bytes leaves the fields as they are, so it can be called again after one has been
 * altered.
 */
#pragma once
// Synthetic ITR drawings (".ibn") and ITR symbol fonts (".fnt") for tests and sample data, written
// from the reader's own records in the fixed record layouts of the format. Texts are given in
// UTF-8 and stored in code page 1250.
#include "exchange/itr/uItrFile.h"
#include "model/uText.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unicode/ucnv.h>
#include <vector>

class TItrWriter {
public:
    // P1, P2 and P3 belong to X, Y and Z of the points. They go into the header as text and also
    // choose the factors in PointBody, which keeps the two in step; with NoHeader the factors
    // still follow them.
    std::string P1 = "0.000", P2 = "0.000", P3 = "0.000"; // display formats: "0.00" stores centimetres
    // Goes into the header as it is; no coordinate is multiplied by it.
    float Scale = 1.0f;
    bool ColorTable = false;
    std::array<std::array<int16_t, 2>, 256> Colors{}; // first and second map per ITR colour index - 1
    // Sections left out of the directory.
    bool NoHeader = false, NoTables = false;
    // The point list as one element whose group size 0 ends the list, after a group count of 5.
    bool PointsEndAtFirst = false;

    // Ids and the references between these lists are written unchecked, so a LayerId that no layer
    // carries reaches the output unchanged.
    std::vector<TItrLayer> Layers;
    std::vector<TItrLabelType> LabelTypes;
    std::vector<TItrSymbolType> SymbolTypes;
    std::vector<TItrLineType> LineTypes;
    std::vector<TItrLineTypeSymbol> LineTypeSymbols;
    std::vector<TItrPoint> Points; // coordinates as the reader gives them (divided)
    std::vector<TItrLine> Lines;
    std::vector<TItrArc> Arcs;
    std::vector<TItrLabel> Labels;
    std::vector<TItrSymbol> Symbols;

    std::string Bytes() const {
        // Head bytes not set below stay zero. At most ten sections are listed, so the directory, 8
        // bytes an entry from 1040, ends by 1120 and cannot reach the word at 1180.
        std::string out(1184, '\0');
        std::memcpy(&out[4], "DIGICART", 8);
        std::vector<std::pair<int32_t, std::string>> sections;
        if (!NoHeader) sections.emplace_back(1, Header());
        if (!NoTables) {
            sections.emplace_back(2, LayerSection());
            sections.emplace_back(4, LabelTypeSection());
            sections.emplace_back(8, SymbolTypeSection());
            sections.emplace_back(6, LineTypeSection());
        }
        sections.emplace_back(9, PointSection());
        sections.emplace_back(12, LineSection());
        sections.emplace_back(11, ArcSection());
        sections.emplace_back(10, LabelSection());
        sections.emplace_back(13, SymbolSection());
        Put32(out, 1036, static_cast<int32_t>(sections.size()));
        // Stays -1 when no colour table is written.
        int32_t base = -1;
        if (ColorTable) {
            // The stored base is 1027 less than the table's position: right behind the head, at
            // 1184, it becomes 157. The 256 pairs take 1024 bytes, so the first section then
            // starts at 2208.
            base = static_cast<int32_t>(out.size()) - 1027;
            for (const auto& c : Colors) {
                I16(out, c[0]);
                I16(out, c[1]);
            }
        }
        Put32(out, 1180, base);
        // Start positions count from 1, and the size is read before the section is appended:
        // without a colour table the first entry holds 1185. Entries are packed, so a section left
        // out moves the later ones up a slot.
        for (size_t i = 0; i < sections.size(); ++i) {
            Put32(out, 1040 + 8 * i, sections[i].first);
            Put32(out, 1044 + 8 * i, static_cast<int32_t>(out.size()) + 1);
            out += sections[i].second;
        }
        return out;
    }

    static std::string Cp1250(const std::string& utf8) {
        // ICU does nothing when the status passed in is already a failure, so it has to start at
        // zero.
        UErrorCode status = U_ZERO_ERROR;
        std::string out(utf8.size() * 2 + 1, '\0');
        const int32_t n = ucnv_convert("windows-1250", "UTF-8", out.data(), static_cast<int32_t>(out.size()),
                                       utf8.data(), static_cast<int32_t>(utf8.size()), &status);
        // The returned length leaves out the terminator. A failed conversion gives an empty text.
        out.resize(U_SUCCESS(status) ? static_cast<size_t>(n) : 0);
        return out;
    }

    static void I8(std::string& s, int32_t v) { s += static_cast<char>(v & 0xFF); }
    static void I16(std::string& s, int32_t v) {
        I8(s, v);
        // The shift keeps the sign, so -1 becomes FF FF.
        I8(s, v >> 8);
    }
    // The 64-bit parameter takes both llround results and the unsigned bit pattern from F32; the
    // low 32 bits are stored.
    static void I32(std::string& s, int64_t v) {
        for (int k = 0; k < 4; ++k) I8(s, static_cast<int32_t>(v >> (8 * k)));
    }
    static void F32(std::string& s, float v) {
        uint32_t u;
        // Copies the bits instead of converting the value: 1.0f is 0x3F800000 and is stored as 00
        // 00 80 3F.
        std::memcpy(&u, &v, 4);
        I32(s, u);
    }
    static void F64(std::string& s, double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int k = 0; k < 8; ++k) I8(s, static_cast<int32_t>(u >> (8 * k)));
    }
    static void Str(std::string& s, const std::string& utf8) {
        const std::string raw = Cp1250(utf8);
        // The length counts bytes after conversion, so "ő", two bytes in UTF-8, is stored with
        // length 1. It has to fit 16 bits.
        I16(s, static_cast<int32_t>(raw.size()));
        s += raw;
    }
    static void Skip(std::string& s, size_t n) { s.append(n, '\0'); }
    static void Put32(std::string& s, size_t at, int32_t v) {
        std::string b;
        I32(b, v);
        // Replaces four bytes by four, so positions already recorded stay valid; the place must
        // exist beforehand.
        s.replace(at, 4, b);
    }

private:
    std::string Header() const {
        std::string s;
        Skip(s, 6);
        Str(s, "");
        Str(s, "");
        Skip(s, 30);
        Str(s, P1);
        Str(s, P2);
        Str(s, P3);
        Str(s, "");
        Str(s, "");
        // The texts before it have no fixed length, so Scale has no fixed place: with three
        // formats of five characters it lies at byte 150 of the section, and one format of "0.00"
        // moves it to 149.
        Skip(s, 85);
        F32(s, Scale);
        return s;
    }

    std::string LayerSection() const {
        // A record takes 94 bytes plus the name, and the skipped runs are part of that; changing
        // one shifts each record after it.
        std::string s;
        I32(s, static_cast<int32_t>(Layers.size()));
        for (const TItrLayer& l : Layers) {
            I16(s, l.Id);
            I16(s, l.LayerNo);
            Str(s, l.Name);
            I16(s, l.Visible ? 1 : 0);
            Skip(s, 10);
            I16(s, l.LineTypeId);
            I16(s, l.ColorIndex);
            I16(s, l.TextTypeId);
            Skip(s, 70);
        }
        return s;
    }

    std::string LabelTypeSection() const {
        std::string s;
        I32(s, static_cast<int32_t>(LabelTypes.size()));
        for (const TItrLabelType& t : LabelTypes) {
            I16(s, t.Id);
            Str(s, "");
            I16(s, 0);
            Str(s, t.Name);
            I16(s, 0);
            I16(s, t.Italic ? 1 : 0);
            Skip(s, 6);
            // Stored in 32 bits here, while a label's own height in LabelSection takes 64.
            F32(s, static_cast<float>(t.Height));
            Skip(s, 17);
            Str(s, t.FontName);
            Skip(s, 5);
        }
        return s;
    }

    std::string SymbolTypeSection() const {
        std::string s;
        I32(s, static_cast<int32_t>(SymbolTypes.size()));
        for (const TItrSymbolType& t : SymbolTypes) {
            I16(s, t.Id);
            Str(s, "");
            I16(s, 0);
            I32(s, t.GlyphCode);
            Str(s, t.Name);
            Str(s, t.Desc);
            I8(s, 0);
            F32(s, static_cast<float>(t.Size));
            Skip(s, 8);
            Str(s, t.FontFile);
            Skip(s, 44);
        }
        return s;
    }

    std::string LineTypeSection() const {
        std::string s;
        I32(s, static_cast<int32_t>(LineTypes.size()));
        for (const TItrLineType& t : LineTypes) {
            I16(s, t.Id);
            I16(s, t.Number);
            Str(s, t.Name);
            F32(s, static_cast<float>(t.Width));
            I16(s, 0);
            Str(s, "");
            // No count goes before the pattern or the symbol ids, so their lengths must be those
            // the reader expects.
            for (double l : t.Pattern) F64(s, l);
            for (int32_t id : t.SymbolIds) I16(s, id);
            F64(s, 0);
        }
        // This second list has a 16-bit count, unlike the 32-bit one above, and follows even when
        // it is empty.
        I16(s, static_cast<int32_t>(LineTypeSymbols.size()));
        for (const TItrLineTypeSymbol& t : LineTypeSymbols) {
            I16(s, 0);
            I16(s, t.Id);
            Str(s, "");
            I16(s, t.SymbolTypeId);
            I16(s, t.Placement);
            I16(s, 0);
            F64(s, t.A);
            F64(s, t.B);
            F64(s, t.C);
            F64(s, t.Angle);
            I16(s, 0);
            F64(s, 0);
        }
        return s;
    }

    // One group holding every element. Points have one header word per element, the others two,
    // the first of which is the list's count word for the first element. nextWord(i) is the
    // first header word after element i (the arcs' direction word).
    template <class T, class Body, class Next>
    static std::string ElementList(const std::vector<T>& items, bool doubleWord, Body body, Next nextWord) {
        // Two points give 1, 0, 2, 0, body, 0, body, 0. Two lines give 1, 0, 2, 0, body, 0, 0,
        // body, 0. An empty list is a single zero word.
        std::string s;
        I32(s, items.empty() ? 0 : 1);
        for (size_t i = 0; i < items.size(); ++i) {
            // The word that belongs to the previous element is also the first header word of this
            // one.
            if (i > 0) I32(s, nextWord(i - 1));
            if (doubleWord) I32(s, 0);
            if (!doubleWord && i == 0) I32(s, 0);
            if (i == 0) {
                I32(s, static_cast<int32_t>(items.size()));
                I32(s, 0);
            }
            body(s, items[i]);
        }
        // The last element has no successor to carry its word, so it is written here; without it
        // the last arc would lose its direction.
        if (!items.empty()) I32(s, nextWord(items.size() - 1));
        return s;
    }
    static int32_t NoWord(size_t) { return 0; }

    std::string PointSection() const {
        if (PointsEndAtFirst) {
            std::string s;
            I32(s, 5);
            I32(s, 0);
            I32(s, 0);
            // Needs at least one point; at() throws on an empty list.
            PointBody(s, Points.at(0));
            for (size_t i = 1; i < Points.size(); ++i) PointBody(s, Points[i]); // never read
            return s;
        }
        return ElementList(
            Points, false, [this](std::string& s, const TItrPoint& p) { PointBody(s, p); }, NoWord);
    }

    void PointBody(std::string& s, const TItrPoint& p) const {
        // Blanks round the format do not matter, and a format other than "0.00" means thousandths.
        // X = 12.34 is stored as 1234 with "0.00" and as 12340 with "0.000".
        const auto div = [](const std::string& f) { return Trim(f) == "0.00" ? 100.0 : 1000.0; };
        const double divs[3] = {div(P1), div(P2), div(P3)};
        I32(s, std::llround(p.X * divs[0]));
        I32(s, std::llround(p.Y * divs[1]));
        I32(s, p.HasZ ? std::llround(p.Z * divs[2]) : 0);
        Str(s, p.No);
        I32(s, p.Code);
        Skip(s, 2);
        // Layer 0 counts as a layer. The 1 announces the ten bytes written below; for a negative
        // id both are left out, so the two conditions must stay alike.
        I16(s, p.LayerId >= 0 ? 1 : 0);
        I16(s, 0);
        I16(s, 0);
        if (p.LayerId >= 0) {
            Skip(s, 6);
            I16(s, p.LayerId);
            I16(s, 0);
        }
        I8(s, 0);
    }

    std::string LineSection() const {
        // Ends are stored as given, without the factors of PointBody: to meet a point at 12.34
        // under "0.00", a line needs 1234.
        return ElementList(
            Lines, true,
            [](std::string& s, const TItrLine& l) {
                I32(s, l.X1);
                I32(s, l.Y1);
                I32(s, l.X2);
                I32(s, l.Y2);
                I16(s, l.LayerId);
                I16(s, l.LineTypeId);
                // One byte here, where arcs, labels and symbols use two.
                I8(s, l.ColorIndex);
            },
            NoWord);
    }

    std::string ArcSection() const {
        // The direction is not in the body but in the word after the arc: directions set, unset
        // give 1 after the first body and 0 after the second.
        return ElementList(
            Arcs, true,
            [](std::string& s, const TItrArc& a) {
                I32(s, a.X1);
                I32(s, a.Y1);
                I32(s, a.X2);
                I32(s, a.Y2);
                F64(s, a.CX);
                F64(s, a.CY);
                I16(s, a.LayerId);
                I16(s, a.LineTypeId);
                I16(s, a.ColorIndex);
                F64(s, a.Radius);
            },
            [this](size_t i) { return Arcs[i].Direction ? 1 : 0; });
    }

    std::string LabelSection() const {
        return ElementList(
            Labels, true,
            [](std::string& s, const TItrLabel& t) {
                I32(s, t.X);
                I32(s, t.Y);
                I32(s, 0);
                I16(s, t.LayerId);
                I16(s, t.TextTypeId);
                I16(s, t.ColorIndex);
                I16(s, t.Bold);
                I16(s, t.Underline);
                I16(s, t.StrikeOut);
                I8(s, t.LeaderKind);
                I16(s, t.Align);
                I16(s, t.Angle);
                I32(s, t.LeaderDx);
                I32(s, t.LeaderDy);
                I32(s, 0);
                // The text sits inside the body, so a label takes 58 bytes plus its text.
                Str(s, t.Text);
                F64(s, t.Height);
                Skip(s, 7);
            },
            NoWord);
    }

    std::string SymbolSection() const {
        return ElementList(
            Symbols, true,
            [](std::string& s, const TItrSymbol& t) {
                I32(s, t.X);
                I32(s, t.Y);
                I32(s, 0);
                I16(s, t.LayerId);
                I16(s, t.SymbolTypeId);
                I16(s, t.ColorIndex);
                I16(s, 0);
                I16(s, t.Angle);
                Skip(s, 20);
            },
            NoWord);
    }
};

// One glyph command of an ITR symbol font: opcode, a, b.
using TFntCommand = std::array<int, 3>;

// A font file of glyphs for the codes 0, 1, 2 … in order.
inline std::string ItrFontBytes(const std::vector<std::vector<TFntCommand>>& glyphs) {
    std::string s;
    for (const auto& g : glyphs) {
        // The command count is one byte, so a glyph can have at most 255 commands. An empty glyph
        // still writes its 0, which keeps the codes after it in place; two commands take 7 bytes
        // in all.
        s += static_cast<char>(g.size());
        for (const TFntCommand& c : g)
            for (int v : c) s += static_cast<char>(v & 0xFF);
    }
    return s;
}
