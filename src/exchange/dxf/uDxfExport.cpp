// The writer's run, group format, encoding, names, handles and the document frame
// (HEADER, CLASSES, the BLOCKS frame, OBJECTS).
#include "exchange/dxf/uDxfExport.h"

#include "exchange/dxf/uDxfFile.h"
#include "model/uErrors.h"
#include "model/uFileStream.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "model/uVersion.h"
#include "platform/uAppSettings.h"

#include <unicode/unistr.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Code page 1250 byte of every UTF-16 unit above 127 that the code page holds; 0 = none.
const std::array<uint8_t, 65536>& Cp1250Reverse() {
    static std::array<uint8_t, 65536> table{};
    static std::once_flag once;
    std::call_once(once, [] {
        // The table is built by decoding the upper 128 bytes with DecodeDxfText, so writing stays
        // the inverse of reading. Byte 0xF5, for example, decodes to ő (U+0151), which sets
        // table[0x0151] to 0xF5.
        for (int b = 128; b < 256; ++b) {
            char c = static_cast<char>(b);
            std::string u8 = DecodeDxfText(std::string_view(&c, 1), 1250);
            icu::UnicodeString u =
                icu::UnicodeString::fromUTF8(icu::StringPiece(u8.data(), int32_t(u8.size())));
            if (u.length() != 1) continue;
            char16_t unit = u.charAt(0);
            // U+FFFD marks a byte without a character in the code page; storing it would give the
            // replacement character a byte of its own.
            if (unit <= 127 || unit == 0xFFFD) continue;
            if (table[unit] == 0) table[unit] = static_cast<uint8_t>(b);
        }
    });
    return table;
}

// The two strings pair by position: character k here is folded to byte k of FoldTo. A character
// inserted in one needs a letter at the same place in the other, or the pairs after it shift.
constexpr std::string_view FoldFrom = "áàâäãåāăąÁÀÂÄÃÅĀĂĄçćčÇĆČďĐĎéèêëēėęěÉÈÊËĒĖĘĚíìîïīÍÌÎÏĪľĺłĽĹŁñńňÑŃŇóòôöõ"
                                      "őøōÓÒÔÖÕŐØŌŕřŔŘśšşŚŠŞťţŤŢúùûüűūůÚÙÛÜŰŪŮýÿÝžźżŽŹŻß";
constexpr std::string_view FoldTo = "aaaaaaaaaAAAAAAAAAcccCCCdDDeeeeeeeeEEEEEEEEiiiiiIIIIIlllLLLnnnNNNooooooo"
                                    "oOOOOOOOOrrRRsssSSSttTTuuuuuuuUUUUUUUyyYzzzZZZs";

const std::unordered_map<char32_t, char>& FoldTable() {
    static const std::unordered_map<char32_t, char> table = [] {
        std::unordered_map<char32_t, char> t;
        icu::UnicodeString from =
            icu::UnicodeString::fromUTF8(icu::StringPiece(FoldFrom.data(), int32_t(FoldFrom.size())));
        int32_t k = 0;
        // i counts UTF-16 units and k counts characters, so they advance separately.
        for (int32_t i = 0; i < from.length(); i = from.moveIndex32(i, 1), ++k)
            t.emplace(static_cast<char32_t>(from.char32At(i)), FoldTo[static_cast<size_t>(k)]);
        return t;
    }();
    return table;
}

// True when the bytes can be written as they stand. Control characters fail the test as well,
// which sends a text with a tab or a line break through the replacing loop of EncodeDxfText.
bool IsPlainAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 128 || static_cast<unsigned char>(c) < 32) return false;
    return true;
}

// Replaces characters that symbol names may not hold: " a/b " becomes "a_b", and a name with
// nothing left becomes "_". UTF-8 bytes from 128 up stay as they are, since the list is plain
// ASCII.
std::string SanitizeDxfName(std::string_view name) {
    std::string s = Trim(name);
    for (char& c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        // The u < 32 test has to come first: strchr also finds the terminating zero, so a zero
        // byte would otherwise match by accident of the search.
        if (u < 32 || std::strchr("\"*,/:;<=>?\\`|", c) != nullptr) c = '_';
    }
    return s.empty() ? std::string("_") : s;
}

// Upper-case hexadecimal without leading zeros: 59 gives "3B".
std::string HexHandle(int32_t n) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, n, 16);
    std::string s(buf, r.ptr);
    return UpperAscii(s);
}

} // namespace

// Turns UTF-8 into code page 1250 bytes. The result is no longer UTF-8, so a text must pass
// through here once and not twice.
std::string EncodeDxfText(std::string_view text) {
    if (IsPlainAscii(text)) return std::string(text);
    const auto& rev = Cp1250Reverse();
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    std::string out;
    out.reserve(text.size());
    for (int32_t i = 0; i < u.length(); ++i) {
        char16_t c = u.charAt(i);
        // A line break inside a value would end its line early and put the following code and
        // value lines out of step, so control characters become spaces.
        if (c < 32)
            out += ' ';
        else if (c < 128)
            out += static_cast<char>(c);
        else if (rev[c] != 0)
            out += static_cast<char>(rev[c]);
        else if (c >= 0xD800 && c <= 0xDBFF)
            out += '?';
        else if (c >= 0xDC00 && c <= 0xDFFF)
            continue;
        else {
            // What the code page lacks is written as an escape of four hexadecimal digits: α
            // (U+03B1) becomes \U+03B1.
            char buf[8];
            std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
            out += "\\U+";
            out += buf;
        }
    }
    return out;
}

std::string FoldToAscii(std::string_view text) {
    if (IsPlainAscii(text)) return std::string(text);
    const auto& fold = FoldTable();
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    std::string out;
    // Steps by whole characters, so one outside the table gives a single "_" even when it takes
    // two UTF-16 units.
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        UChar32 c = u.char32At(i);
        if (c < 128) {
            out += static_cast<char>(c);
            continue;
        }
        auto it = fold.find(static_cast<char32_t>(c));
        out += it != fold.end() ? it->second : '_';
    }
    return out;
}

void ClearDxfExportOptions(TDxfExportOptions& options) {
    options = TDxfExportOptions{};
}

TDxfMapParts SingleMapParts(TMapDoc* map) {
    TDxfMapParts parts(1);
    parts[0].Doc = map;
    parts[0].Mode = 2;
    return parts;
}

namespace {
// Has to run before a TDxfExporter is built and run: the constructor selects part 0, and Run reads
// Parts[0] and the Doc of the parts without a test.
void CheckParts(const TDxfMapParts& parts) {
    if (parts.empty()) throw EVelmError("DXF export: nincs térkép");
    for (const auto& p : parts)
        if (p.Doc == nullptr) throw EVelmError("DXF export: nincs térkép");
}
} // namespace

void ExportDxfStream(std::string& text, const TDxfMapParts& parts, const TDxfExportOptions& options,
                     TDxfExportResult& result) {
    // Checked before text is cleared, so a call refused here leaves the caller's string and result
    // as they were.
    CheckParts(parts);
    TDxfExporter exporter(parts, options);
    text.clear();
    exporter.WriteDocument(text);
    result = exporter.Result;
}

void ExportDxfFile(TDxfExportResult& result, const TDxfMapParts& parts, const std::string& fileName,
                   const TDxfExportOptions& options) {
    CheckParts(parts);
    std::string error;
    TAtomicFileStream file;
    // A target that cannot be written is told before the run, not after it.
    if (!file.Open(fileName, error)) RaiseWriteError(error);
    const TScratchFile scratch(fileName);
    TDxfExporter exporter(parts, options);
    // Without a scratch file the entities wait in memory.
    if (scratch.Fd >= 0)
        exporter.SpillEntities = [&](std::string_view piece) {
            // errno is read straight after the failed write, before another call can change it.
            if (!WriteAllBytes(scratch.Fd, piece)) RaiseWriteError(WriteFailureText(fileName, errno));
        };
    exporter.Run();
    // The head can be written just now, because its handle seed is known when Run has ended. The
    // spilled entities go next and the rest still in memory after them, which keeps the order in
    // which they were produced.
    file.Write(exporter.Head());
    if (scratch.Fd >= 0) file.MoveFileContent(scratch.Fd);
    file.Write(exporter.Entities());
    file.Write(exporter.Tail());
    if (!file.Commit(error)) RaiseWriteError(error);
    result = exporter.Result;
}

void ExportMapDxf(TDxfExportResult& result, TMapDoc* map, const std::string& fileName,
                  const TDxfExportOptions& options) {
    ExportDxfFile(result, SingleMapParts(map), fileName, options);
}

void ExportMapDxfString(std::string& text, TMapDoc* map, const TDxfExportOptions& options,
                        TDxfExportResult& result) {
    ExportDxfStream(text, SingleMapParts(map), options, result);
}

// ---- TDxfExporter: the run

TDxfExporter::TDxfExporter(const TDxfMapParts& parts, const TDxfExportOptions& options)
    : Parts(parts), Options(options) {
    // Sized once, here: Cur points into this vector, and a later resize could leave it dangling.
    PartMaps.resize(Parts.size());
    for (const auto& p : Parts)
        if (!p.Prefix.empty()) HasPrefixes = true;
    SelectPart(0);
}

// Moves CurPart, CurDoc and Cur together, so the writing methods see one consistent part. An index
// out of range changes nothing.
void TDxfExporter::SelectPart(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(Parts.size())) return;
    CurPart = index;
    CurDoc = Parts[static_cast<size_t>(index)].Doc;
    Cur = &PartMaps[static_cast<size_t>(index)];
}

// Can be null for a map without a template; Run tests for that before it walks the symbols.
const TTemplate* TDxfExporter::Tpl() const {
    return CurDoc->Template.get();
}

void TDxfExporter::WriteDocument(std::string& target) {
    Run();
    target.clear();
    target.reserve(HeadStream.size() + EntitiesStream.size() + TailStream.size());
    target += HeadStream;
    // Swapping with an empty string frees the memory at once, which clear() need not do, so the
    // document is not held twice in full while it is put together.
    std::string().swap(HeadStream);
    target += EntitiesStream;
    std::string().swap(EntitiesStream);
    target += TailStream;
    Out = &target;
}

// Produces the file out of order: blocks and entities first, then the tables, then the header,
// each into its own string. They are joined as HEADER, CLASSES, tables, BLOCKS, ENTITIES and
// OBJECTS. Head(), Entities() and Tail() are of use after this has returned.
void TDxfExporter::Run() {
    TBBox box;
    for (const auto& p : Parts) {
        TBBox b = p.Doc->DocumentBounds();
        // A map with empty bounds is left out so that it does not distort the common box.
        if (!BoxIsEmpty(b)) BoxExtendBox(box, b);
    }
    HasExtents = !BoxIsEmpty(box);
    if (HasExtents) {
        MinX = box.MinX;
        MinY = box.MinY;
        MaxX = box.MaxX;
        MaxY = box.MaxY;
    }
    Result = TDxfExportResult{};
    double scale = Options.Scale;
    const TTemplate* t0 = Parts[0].Doc->Template.get();
    // The scale comes from the options, then from the first part's map scale, then its reference
    // scale, and 1000 as the last resort. Written as !(scale > 0), the test also turns away NaN.
    if (!(scale > 0) && t0 != nullptr) scale = t0->mapScale;
    if (!(scale > 0) && t0 != nullptr) scale = t0->refScale;
    if (!(scale > 0)) scale = 1000;
    Result.Scale = scale;
    // Map units for one millimetre on paper: at 1:4000 it is 4, so a 2 mm text is 8 units high.
    MmToMap = scale / 1000;

    // Comes before the first group is written, so the parts are registered by the time symbols and
    // objects are output.
    AssignHandles();

    // The model and paper space blocks come first, with fixed handles. Their owners 30 and 31 are
    // the block records that the two layouts in WriteObjects name as well.
    Out = &BlocksStream;
    WriteGroup(0, "SECTION");
    WriteGroup(2, "BLOCKS");
    WriteGroup(0, "BLOCK");
    WriteGroup(5, "37");
    WriteGroup(330, "30");
    WriteGroup(100, "AcDbEntity");
    WriteGroup(8, "0");
    WriteGroup(100, "AcDbBlockBegin");
    WriteGroup(2, "*Model_Space");
    WriteInt(70, 0);
    WritePoint(10, Pt(0, 0), 0);
    WriteGroup(3, "*Model_Space");
    WriteGroup(1, "");
    WriteGroup(0, "ENDBLK");
    WriteGroup(5, "38");
    WriteGroup(330, "30");
    WriteGroup(100, "AcDbEntity");
    WriteGroup(8, "0");
    WriteGroup(100, "AcDbBlockEnd");
    WriteGroup(0, "BLOCK");
    WriteGroup(5, "39");
    WriteGroup(330, "31");
    WriteGroup(100, "AcDbEntity");
    // Group 67 with 1 marks an entity as belonging to paper space; the model space block above
    // goes without it.
    WriteInt(67, 1);
    WriteGroup(8, "0");
    WriteGroup(100, "AcDbBlockBegin");
    WriteGroup(2, "*Paper_Space");
    WriteInt(70, 0);
    WritePoint(10, Pt(0, 0), 0);
    WriteGroup(3, "*Paper_Space");
    WriteGroup(1, "");
    WriteGroup(0, "ENDBLK");
    WriteGroup(5, "3A");
    WriteGroup(330, "31");
    WriteGroup(100, "AcDbEntity");
    WriteInt(67, 1);
    WriteGroup(8, "0");
    WriteGroup(100, "AcDbBlockEnd");
    for (int32_t i = 0; i < static_cast<int32_t>(Parts.size()); ++i) {
        // Selected before Tpl() is asked, as that reads the current document.
        SelectPart(i);
        if (Tpl() == nullptr) continue;
        for (const auto& s : Tpl()->Symbols) SymbolBlock(s.get());
    }

    Out = &EntitiesStream;
    WriteGroup(0, "SECTION");
    WriteGroup(2, "ENTITIES");
    for (int32_t i = 0; i < static_cast<int32_t>(Parts.size()); ++i) {
        SelectPart(i);
        for (size_t k = 0; k < CurDoc->Objects.size(); ++k) {
            // Set again for each object, so output turned to another stream during one object
            // cannot carry over into the next.
            Out = &EntitiesStream;
            WriteObject(CurDoc->Objects[k].get());
        }
    }
    Out = &EntitiesStream;
    WriteGroup(0, "ENDSEC");
    // The BLOCKS section is closed after the entities, so a block added while they are written
    // still lands inside it.
    Out = &BlocksStream;
    WriteGroup(0, "ENDSEC");

    // The tables take the last handles, which the header's seed follows.
    std::string tables;
    Out = &tables;
    WriteGroup(0, "SECTION");
    WriteGroup(2, "CLASSES");
    WriteGroup(0, "ENDSEC");
    WriteTables();
    HeadStream.clear();
    // WriteHeader points Out at HeadStream; the tables text is complete by then and is appended
    // directly.
    WriteHeader(HeadStream);
    HeadStream += tables;
    HeadStream += BlocksStream;
    std::string().swap(BlocksStream);
    TailStream.clear();
    Out = &TailStream;
    WriteObjects();
    WriteGroup(0, "EOF");
}

void TDxfExporter::AssignHandles() {
    // Draws 27 handles and drops them, which keeps a range back for those written as literals in
    // this file, such as 29 to 31 and 37 to 3A. A new literal has to lie in the held-back range
    // too, or a drawn handle could repeat it.
    for (int i = 0; i < 27; ++i) NextHandle();
    for (const char* k : {"LTYPE|BYBLOCK", "LTYPE|BYLAYER", "LTYPE|CONTINUOUS", "BLOCK|*MODEL_SPACE",
                          "BLOCK|*PAPER_SPACE", "LAYER|0"})
        UsedNames[k] = true;
    // Registered in the order of the parts, before anything is output; the selection then returns
    // to the first part.
    for (int32_t i = 0; i < static_cast<int32_t>(Parts.size()); ++i) RegisterPart(i);
    SelectPart(0);
}

// ---- primitives

void TDxfExporter::WriteGroup(int32_t code, std::string_view value) {
    std::string& o = *Out;
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, code);
    size_t len = static_cast<size_t>(r.ptr - buf);
    // The code is padded to three places: 8 becomes two spaces and "8", while 330 fills the width.
    // The value is appended unchanged, so it must already be encoded and free of line breaks.
    for (size_t i = len; i < 3; ++i) o += ' ';
    o.append(buf, len);
    o += "\r\n";
    o.append(value);
    o += "\r\n";
    // Tested after a complete code and value pair, so a spilled piece does not end in the middle
    // of one. It applies to the entities alone, which are the part ExportDxfFile can move through
    // its scratch file; the other streams stay in memory.
    if (o.size() >= SpillBytes && &o == &EntitiesStream && SpillEntities) {
        SpillEntities(o);
        o.clear();
    }
}

// The way in for text that may hold accents or control characters; WriteGroup itself does no
// encoding.
void TDxfExporter::WriteText(int32_t code, std::string_view text) {
    if (IsPlainAscii(text))
        WriteGroup(code, text);
    else
        WriteGroup(code, EncodeDxfText(text));
}

void TDxfExporter::WriteInt(int32_t code, int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    WriteGroup(code, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void TDxfExporter::WriteFloat(int32_t code, double value) {
    // NaN and infinity have no form a DXF reader would take as a number, so they are written as
    // zero.
    if (!std::isfinite(value)) {
        WriteGroup(code, "0.0");
        return;
    }
    // The spare bytes leave room for the ".0" that may be added below.
    char buf[FloatInvBufSize + 4];
    size_t n = FormatFloatInvTo(buf, value, 8);
    std::string_view s(buf, n);
    // Zeros are cut just after a decimal point, or 100 would shrink to 1. So 12.50000000 becomes
    // 12.5, and 3.00000000 becomes 3, which gets its ".0" back below.
    if (s.find('.') != std::string_view::npos) {
        while (!s.empty() && s.back() == '0') s.remove_suffix(1);
        if (!s.empty() && s.back() == '.') s.remove_suffix(1);
    }
    // A tiny negative number can round to minus zero; it is written as plain 0.0.
    if (s == "-0") s = "0";
    if (s.find('.') == std::string_view::npos) {
        std::memcpy(buf, s.data(), s.size()); // s may already start at buf
        buf[s.size()] = '.';
        buf[s.size() + 1] = '0';
        s = std::string_view(buf, s.size() + 2);
    }
    WriteGroup(code, s);
}

// The coordinates of a point lie ten codes apart: code 10 gives 10, 20 and 30, and code 11 gives
// 11, 21 and 31.
void TDxfExporter::WritePoint(int32_t code, TPt p, double z) {
    WriteFloat(code, p.X);
    WriteFloat(code + 10, p.Y);
    WriteFloat(code + 20, z);
}

std::string TDxfExporter::NextHandle() {
    // NextHandleNo is the first number not yet given out, which is what the header's seed needs.
    return HexHandle(NextHandleNo++);
}

// Names are compared within their kind and without regard to ASCII case. After "Road", the name
// "ROAD" of the same kind comes back as "ROAD_2" and the next one as "road_3"; the spelling of the
// request is kept.
std::string TDxfExporter::UniqueName(std::string_view kind, std::string_view name) {
    std::string base = SanitizeDxfName(name);
    // Folded before the search, since two different names can fold to the same one: "áb" and "ab"
    // become "ab" and "ab_2".
    if (HasPrefixes) base = FoldToAscii(base);
    std::string prefix = std::string(kind) + "|";
    std::string cand = base;
    for (int n = 2; UsedNames.count(prefix + UpperAscii(cand)) != 0; ++n)
        cand = base + "_" + std::to_string(n);
    UsedNames[prefix + UpperAscii(cand)] = true;
    return cand;
}

// ---- header and objects

void TDxfExporter::WriteHeader(std::string& target) {
    Out = &target;
    // Group 999 is a comment, which may stand before the first section.
    WriteText(999, "Created with VELM | " + AppSettings.Update.webSite);
    WriteGroup(0, "SECTION");
    WriteGroup(2, "HEADER");
    auto var = [&](const char* name) { WriteGroup(9, name); };
    var("$ACADVER");
    // AC1015 is the AutoCAD 2000 format, the reason for the handles, owners and AcDb subclass
    // markers on the records.
    WriteGroup(1, "AC1015");
    var("$ACADMAINTVER");
    WriteInt(70, 6);
    var("$DWGCODEPAGE");
    // Must name the code page that EncodeDxfText writes, or accented letters would be read
    // wrongly.
    WriteGroup(3, "ANSI_1250");
    var("$INSBASE");
    WritePoint(10, Pt(0, 0), 0);
    var("$EXTMIN");
    WritePoint(10, Pt(MinX, MinY), 0);
    var("$EXTMAX");
    WritePoint(10, Pt(MaxX, MaxY), 0);
    var("$LIMMIN");
    WriteFloat(10, MinX);
    WriteFloat(20, MinY);
    var("$LIMMAX");
    WriteFloat(10, MaxX);
    WriteFloat(20, MaxY);
    var("$LTSCALE");
    WriteFloat(40, 1);
    var("$ATTMODE");
    WriteInt(70, 1);
    var("$TEXTSIZE");
    // Two millimetres on paper, converted to map units.
    WriteFloat(40, 2 * MmToMap);
    var("$TEXTSTYLE");
    WriteGroup(7, "Standard");
    var("$CLAYER");
    WriteGroup(8, "0");
    var("$CELTYPE");
    WriteGroup(6, "ByLayer");
    var("$CECOLOR");
    // Colour 256 means "by layer", in line with the line type above.
    WriteInt(62, 256);
    var("$CELTSCALE");
    WriteFloat(40, 1);
    const std::pair<const char*, int> ints1[] = {
        {"$LUNITS", 2}, {"$LUPREC", 3}, {"$AUNITS", 0}, {"$AUPREC", 4}};
    for (auto& [n, v] : ints1) {
        var(n);
        WriteInt(70, v);
    }
    var("$ANGBASE");
    WriteFloat(50, 0);
    var("$ANGDIR");
    WriteInt(70, 0);
    var("$PDMODE");
    WriteInt(70, 0);
    var("$PDSIZE");
    WriteFloat(40, 0);
    var("$PLINEGEN");
    WriteInt(70, 1);
    var("$PSLTSCALE");
    WriteInt(70, 1);
    var("$HANDSEED");
    // The seed must lie above the handles in use, so the header is written after the tables have
    // drawn theirs.
    WriteGroup(5, HexHandle(NextHandleNo));
    var("$MEASUREMENT");
    WriteInt(70, 1);
    var("$CELWEIGHT");
    WriteInt(370, -1);
    var("$LWDISPLAY");
    WriteInt(290, 1);
    var("$INSUNITS");
    // Unit 6 is the metre, which agrees with MmToMap being the scale divided by 1000.
    WriteInt(70, 6);
    var("$EXTNAMES");
    WriteInt(290, 1);
    WriteGroup(0, "ENDSEC");
}

// Writes the names and handles in the given order. Names go out without encoding, so they have to
// be plain ASCII.
void TDxfExporter::WriteDictionary(const std::string& handle, const std::string& owner,
                                   const std::vector<std::pair<std::string, std::string>>& entries) {
    WriteGroup(0, "DICTIONARY");
    WriteGroup(5, handle);
    WriteGroup(330, owner);
    WriteGroup(100, "AcDbDictionary");
    WriteInt(281, 1);
    for (const auto& [name, h] : entries) {
        WriteGroup(3, name);
        WriteGroup(350, h);
    }
}

void TDxfExporter::WriteLayout(const std::string& handle, const std::string& name, int32_t tabOrder,
                               const std::string& blockRecord) {
    WriteGroup(0, "LAYOUT");
    WriteGroup(5, handle);
    // 2B is the ACAD_LAYOUT dictionary, which lists both layouts in WriteObjects.
    WriteGroup(330, "2B");
    WriteGroup(100, "AcDbPlotSettings");
    WriteGroup(1, "");
    WriteGroup(4, "A3");
    WriteGroup(6, "");
    // An A3 sheet lying on its side: 44 and 45 hold its 420 by 297 mm, and 40 to 43 the margins.
    const std::pair<int, double> f1[] = {{40, 7.5}, {41, 20}, {42, 7.5}, {43, 20}, {44, 420},
                                         {45, 297}, {46, 0},  {47, 0},   {48, 0},  {49, 0},
                                         {140, 0},  {141, 0}, {142, 1},  {143, 1}};
    for (auto& [c, v] : f1) WriteFloat(c, v);
    WriteInt(70, 1024);
    WriteInt(72, 1);
    WriteInt(73, 0);
    WriteInt(74, 5);
    WriteGroup(7, "");
    WriteInt(75, 16);
    WriteInt(76, 0);
    WriteInt(77, 2);
    WriteInt(78, 300);
    WriteFloat(147, 1);
    WriteFloat(148, 0);
    WriteFloat(149, 0);
    WriteGroup(100, "AcDbLayout");
    WriteGroup(1, name);
    WriteInt(70, 1);
    WriteInt(71, tabOrder);
    // The limits repeat the 420 by 297 sheet. The extents run from 1e20 down to -1e20, an inverted
    // box that stands for "nothing drawn yet".
    const std::pair<int, double> f2[] = {
        {10, 0},    {20, 0},    {11, 420},   {21, 297},   {12, 0},     {22, 0},  {32, 0}, {14, 1e20},
        {24, 1e20}, {34, 1e20}, {15, -1e20}, {25, -1e20}, {35, -1e20}, {146, 0}, {13, 0}, {23, 0},
        {33, 0},    {16, 1},    {26, 0},     {36, 0},     {17, 0},     {27, 1},  {37, 0}};
    for (auto& [c, v] : f2) WriteFloat(c, v);
    WriteInt(76, 1);
    // The second 330 of the record: after the AcDbLayout marker it names the layout's block
    // record, not the owner.
    WriteGroup(330, blockRecord);
}

// Uses fixed handles throughout. It runs after the header, so a handle drawn here with NextHandle
// would be missing from the seed already written.
void TDxfExporter::WriteObjects() {
    WriteGroup(0, "SECTION");
    WriteGroup(2, "OBJECTS");
    // The root dictionary, whose owner is 0. The handles listed here must match those of the
    // records below, which in turn name 29 as their owner.
    WriteDictionary("29", "0", {{"ACAD_GROUP", "2A"}, {"ACAD_LAYOUT", "2B"}, {"ACAD_PLOTSTYLENAME", "2C"}});
    WriteDictionary("2A", "29", {});
    WriteDictionary("2B", "29", {{"Model", "2E"}, {"Layout1", "2F"}});
    WriteGroup(0, "ACDBDICTIONARYWDFLT");
    WriteGroup(5, "2C");
    WriteGroup(330, "29");
    WriteGroup(100, "AcDbDictionary");
    WriteInt(281, 1);
    WriteGroup(3, "Normal");
    WriteGroup(350, "2D");
    WriteGroup(100, "AcDbDictionaryWithDefault");
    // 2D serves both as the "Normal" entry and as the default, so a plot style name that is not
    // found leads to the same placeholder.
    WriteGroup(340, "2D");
    WriteGroup(0, "ACDBPLACEHOLDER");
    WriteGroup(5, "2D");
    WriteGroup(330, "2C");
    // Each layout is tied to its block record: Model to 30 and Layout1 to 31, the owners of the
    // two space blocks in Run.
    WriteLayout("2E", "Model", 0, "30");
    WriteLayout("2F", "Layout1", 1, "31");
    WriteGroup(0, "ENDSEC");
}
