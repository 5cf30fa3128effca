/*
 * Reads a text DXF into layers, line types, styles, blocks and entities. TDxfPairReader cuts the
 * text into code and value pairs with one pair of look-ahead; ReadEntity gathers pairs up to the
 * next code 0, and the section readers build the tables from those entities. ReadSections drives
 * it: text in memory has its entities kept, while LoadFromFile notes just where the entity
 * sections start, and the ForEach methods read them again from the mapped file. Names and values
 * stay in the file's own bytes; DecodeDxfText turns such bytes into UTF-8.
 */
#include "exchange/dxf/uDxfFile.h"

#include "model/uCodePage.h"
#include "model/uErrors.h"
#include "model/uFiles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unordered_set>

// ---- numbers ----

namespace {
// A decimal int32 with an optional sign, nothing else.
bool ParseDecimalInt(std::string_view s, int32_t& v) {
    if (s.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    // A sign alone is no number.
    if (i >= s.size()) return false;
    int64_t n = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        // Stops long before n could overflow, yet lets 2147483648 through so that the lowest int32
        // can be read; without its minus sign the range test below refuses it. v is left alone on
        // failure.
        if (n > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) n = -n;
    if (n > INT32_MAX || n < INT32_MIN) return false;
    v = static_cast<int32_t>(n);
    return true;
}

// Takes off blanks and control characters at both ends. The result points into the same memory, so
// it lives no longer than the source.
std::string_view TrimView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

// Compares without building a string, as it runs for many pairs. The second argument must already
// be in capitals, and just ASCII letters are folded.
bool EqualsUpperTrimmed(std::string_view value, std::string_view upper) {
    const std::string_view t = TrimView(value);
    if (t.size() != upper.size()) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != upper[i]) return false;
    }
    return true;
}
} // namespace

double ParseDxfFloat(std::string_view text, double def) {
    double v = 0;
    return TryStrToFloatInv(TrimView(text), v) ? v : def;
}

int32_t ParseDxfInt(std::string_view text, int32_t def) {
    const std::string_view t = TrimView(text);
    int32_t v = 0;
    // Whole numbers take the quick way; values such as "7.0" go through the float parser and are
    // rounded, halves to the even neighbour, so 2.5 gives 2.
    if (ParseDecimalInt(t, v)) return v;
    double d = 0;
    if (!TryStrToFloatInv(t, d)) return def;
    // Clamped before the cast, which is undefined outside int32's range.
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(RoundHalfEven(d));
}

// ---- code pages and text ----

int32_t DxfCodePageFromName(std::string_view name) {
    // 0 stands for a name that was not understood; CodePage replaces it with a default. ANSI_1250
    // gives 1250 and DOS850 gives 850.
    const std::string s = UpperAscii(Trim(name));
    if (s == "UTF8" || s == "UTF-8") return 65001;
    const size_t first = s.find_first_of("0123456789");
    std::string digits;
    if (first != std::string::npos) {
        size_t last = first;
        while (last < s.size() && s[last] >= '0' && s[last] <= '9') ++last;
        digits = s.substr(first, last - first);
    }
    if (!digits.empty() && (s.starts_with("ANSI") || s.starts_with("DOS") || s.starts_with("CP"))) {
        int32_t n = 0;
        return ParseDecimalInt(digits, n) ? n : 0;
    }
    if (s.starts_with("ISO8859")) {
        int32_t n = 0;
        // ISO pages are numbered from 28591: "ISO8859-2" has its part number from position 8 on
        // and gives 28592. Without a readable part, 1 is taken.
        if (s.size() < 9 || !ParseDecimalInt(s.substr(8, 2), n)) n = 1;
        return 28590 + n;
    }
    return 0;
}

namespace {
bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

int32_t HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of a "\U+XXXX" escape at i, -1 when none stands there.
int32_t EscapeAt(const std::string& s, size_t i) {
    // The length test comes first and covers the seven characters of the escape, so i may also lie
    // at the end of the text.
    if (i + 7 > s.size() || s[i] != '\\' || (s[i + 1] != 'U' && s[i + 1] != 'u') || s[i + 2] != '+')
        return -1;
    int32_t cp = 0;
    for (size_t k = 3; k < 7; ++k) {
        const int32_t d = HexDigit(s[i + k]);
        if (d < 0) return -1;
        cp = cp * 16 + d;
    }
    return cp;
}

std::string ExpandUnicodeEscapes(const std::string& s) {
    if (s.find("\\U+") == std::string::npos && s.find("\\u+") == std::string::npos) return s;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        int32_t cp = EscapeAt(s, i);
        // What is no complete escape is copied byte by byte, so a stray backslash or a cut escape
        // survives as it was.
        if (cp < 0) {
            out += s[i++];
            continue;
        }
        i += 7;
        // Characters above U+FFFF come as two escapes, a high and a low surrogate. D83D and DE00
        // give 10000 + F400 + 200 = 1F600, in hexadecimal.
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const int32_t low = EscapeAt(s, i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 7;
            } else {
                // A high surrogate without its partner becomes U+FFFD. i is not moved on, so the
                // escape that follows is still read for itself.
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, static_cast<uint32_t>(cp));
    }
    return out;
}

bool OpensConverter(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open(name.c_str(), &status);
    if (c) ucnv_close(c);
    // ICU also succeeds, with a warning, when a name could mean several converters; such a name is
    // refused so that another prefix can be tried.
    return U_SUCCESS(status) && status != U_AMBIGUOUS_ALIAS_WARNING;
}

// The ICU converter name for a Windows code page number; code pages nobody knows read as 1250,
// the drawings' own default, so that no byte is lost.
std::string ConverterName(int32_t codePage) {
    // The reverse of the numbering in DxfCodePageFromName: 28592 gives ISO-8859-2. If ICU does not
    // know the part, the general search below goes on.
    if (codePage >= 28591 && codePage <= 28605) {
        const std::string iso = "ISO-8859-" + std::to_string(codePage - 28590);
        if (OpensConverter(iso)) return iso;
    }
    if (codePage == 437 || codePage == 850 || codePage == 852) return "ibm-" + std::to_string(codePage);
    // The order matters, as the first name that ICU opens is taken.
    for (const char* prefix : {"windows-", "cp", "ibm-"}) {
        const std::string name = prefix + std::to_string(codePage);
        if (OpensConverter(name)) return name;
    }
    return "windows-1250";
}

// One converter per code page and thread, opened on first use.
UConverter* ConverterFor(int32_t codePage) {
    // The cache owns the converters and closes them when the thread ends; callers must not. A
    // converter keeps state while it works, so threads cannot share one.
    struct TCache {
        std::unordered_map<int32_t, UConverter*> Map;
        ~TCache() {
            for (auto& [cp, c] : Map) ucnv_close(c);
        }
    };
    thread_local TCache cache;
    auto it = cache.Map.find(codePage);
    if (it != cache.Map.end()) return it->second;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open(ConverterName(codePage).c_str(), &status);
    if (U_FAILURE(status)) c = nullptr;
    // A failed opening is stored too, as null, and is not tried again.
    cache.Map.emplace(codePage, c);
    return c;
}

// UTF-8 with every ill-formed sequence replaced by U+FFFD (well-formed input comes back as it was).
std::string ValidUtf8(std::string_view raw) {
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(raw.data(), static_cast<int32_t>(raw.size())))
        .toUTF8String(out);
    return out;
}
} // namespace

std::string DecodeDxfText(std::string_view raw, int32_t codePage) {
    // Keeps the sizes within the int32 lengths that ICU takes; a longer text gives an empty
    // string.
    if (raw.size() > INT32_MAX / 2) return std::string();
    std::string text;
    // Plain ASCII reads the same in the code pages dealt with here, so it needs no converter.
    if (IsAscii(raw)) {
        text.assign(raw);
    } else if (codePage == 65001 || codePage < 1) {
        text = ValidUtf8(raw);
    } else {
        UConverter* conv = ConverterFor(codePage);
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString u(raw.data(), static_cast<int32_t>(raw.size()), conv, status);
        if (U_FAILURE(status))
            u = icu::UnicodeString(raw.data(), static_cast<int32_t>(raw.size()), "windows-1250");
        u.toUTF8String(text);
    }
    // Done after decoding, on UTF-8, and for ASCII texts as well, since the escapes themselves
    // consist of ASCII characters.
    return ExpandUnicodeEscapes(text);
}

// ---- the pair reader ----

void TDxfPairReader::Open(std::string_view text) {
    // The text is not copied: the reader and the values it hands out point into it, so it must
    // outlive them.
    Src = text;
    SrcPos = 0;
    // A UTF-8 byte order mark would otherwise be taken as part of the first group code.
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) SrcPos = 3;
    if (text.size() - SrcPos >= 18 && text.substr(SrcPos, 18) == "AutoCAD Binary DXF")
        throw EVelmError("A bináris DXF nem támogatott; mentse a rajzot ASCII (szöveges) DXF-ként.");
    Started = false;
    AnySection = false;
    OpenSection.clear();
    // Fills the look-ahead, and Advance then moves it to the current pair and reads the one after.
    // Advance already looks at the first pair for sections, so TrackSections must be set before
    // Open.
    HaveNext = ReadPair(NextCode, NextValue, NextStart);
    Advance();
}

// Goes on at a place noted earlier from CurStart, which is the beginning of a group code line. Any
// other place could take a value for a code. Started is set because the skipping of blank lines
// belongs to the start of a file.
void TDxfPairReader::Resume(std::string_view text, size_t at) {
    Src = text;
    SrcPos = at;
    Started = true;
    HaveNext = ReadPair(NextCode, NextValue, NextStart);
    Advance();
}

bool TDxfPairReader::ReadPair(int32_t& code, std::string_view& value, size_t& codeStart) {
    bool codeRead = false;
    while (SrcPos < Src.size()) {
        const size_t start = SrcPos;
        const void* lf = std::memchr(Src.data() + start, '\n', Src.size() - start);
        size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - Src.data()) : Src.size();
        SrcPos = lf ? end + 1 : Src.size();
        // The carriage return goes just as part of a line end; the rest of a value is kept as it
        // is, blanks included.
        if (lf && end > start && Src[end - 1] == '\r') --end;
        const std::string_view line = Src.substr(start, end - start);
        // The line after a code is its value whatever it holds, even when it is empty or looks
        // like a number.
        if (codeRead) {
            value = line;
            return true;
        }
        const std::string_view t = TrimView(line);
        // Blank lines are passed over before the first pair alone. Later they could not be told
        // from a shift between codes and values.
        if (!Started && t.empty()) continue;
        if (!ParseDecimalInt(t, code)) {
            char pos[24];
            std::snprintf(pos, sizeof pos, "%zu", start + 1);
            throw EVelmError("Hibás DXF: csoportkód helyett „" + PrintableBytes(line, 40) + "” (" + pos +
                             ". bájt)");
        }
        // Reading goes forwards, so the map is told how far it has come.
        if (Map) Map->ReleaseBehind(start);
        codeStart = start;
        Started = true;
        codeRead = true;
    }
    // a group code left without its value at the end is dropped
    return false;
}

// When nothing is left, the current fields keep their old contents, so HaveCur has to be asked
// first.
void TDxfPairReader::Advance() {
    HaveCur = HaveNext;
    CurCode = NextCode;
    CurValue = NextValue;
    CurStart = NextStart;
    if (HaveNext) HaveNext = ReadPair(NextCode, NextValue, NextStart);
    if (TrackSections && HaveCur && CurCode == 0) {
        if (EqualsUpperTrimmed(CurValue, "SECTION")) {
            AnySection = true;
            // The section's name is in the next pair, hence the look-ahead. A nameless section is
            // noted as "?", because an empty OpenSection means that none is open.
            OpenSection = HaveNext && NextCode == 2 ? UpperAscii(TrimView(NextValue)) : "?";
        } else if (EqualsUpperTrimmed(CurValue, "ENDSEC")) {
            OpenSection.clear();
        }
    }
}

// The argument must be trimmed, and unlike in EqualsUpperTrimmed the case of the value counts.
bool TDxfPairReader::AtCode0(std::string_view trimmedValue) const {
    return HaveCur && CurCode == 0 && TrimView(CurValue) == trimmedValue;
}

// ---- entities ----

namespace {
// The entity at the current code-0 pair, its pairs up to the next code 0; into a recycled entity
// when one is given (its arrays keep their room), else a new one.
std::unique_ptr<TDxfEntity> ReadEntity(TDxfPairReader& r, std::unique_ptr<TDxfEntity> e = nullptr) {
    if (!e) e = std::make_unique<TDxfEntity>();
    e->Children.clear();
    e->Name = UpperAscii(TrimView(r.CurValue));
    r.Advance();
    // Gathered first so that the entity's own arrays are allocated once, at their size.
    thread_local std::vector<int32_t> codes;
    thread_local std::vector<std::string_view> values;
    // The buffers are shared by the calls on this thread and still hold the previous entity.
    codes.clear();
    values.clear();
    while (r.HaveCur && r.CurCode != 0) {
        codes.push_back(r.CurCode);
        values.push_back(r.CurValue);
        r.Advance();
    }
    e->Codes.assign(codes.begin(), codes.end());
    // A new entity gets room for exactly its values; a recycled one keeps its strings and their
    // buffers.
    if (e->Values.capacity() == 0) e->Values.reserve(values.size());
    e->Values.resize(values.size());
    // Copied out of the source, so the entity does not depend on the text or the map. Codes and
    // Values run in parallel, with the same index for one pair.
    for (size_t i = 0; i < values.size(); ++i) e->Values[i].assign(values[i]);
    return e;
}

// The entities up to ENDSEC, or up to the entity endType (read and dropped), each handed to put with
// the place of its code-0 line once its VERTEX or ATTRIB children are read. put takes the entity,
// or leaves it to be recycled, and answers false to stop; the run answers false when it was stopped.
template <typename F>
bool ReadEntityRun(TDxfPairReader& r, bool modelSpace, std::string_view endType, F&& put) {
    std::unique_ptr<TDxfEntity> pending, spare;
    size_t pendingAt = 0;
    // Points to the pending entity while it may take children, and is null otherwise. An entity is
    // held back until the next one begins, since its children follow it in the file.
    TDxfEntity* owner = nullptr;
    while (r.HaveCur) {
        if (r.CurCode != 0) {
            r.Advance();
            continue;
        }
        const std::string t = UpperAscii(TrimView(r.CurValue));
        if (t == "VERTEX" || t == "ATTRIB") {
            std::unique_ptr<TDxfEntity> e = ReadEntity(r, std::move(spare));
            if (owner)
                owner->Children.push_back(std::move(e));
            else
                spare = std::move(e);
            continue;
        }
        // Anything else ends the entity before it, which is handed over before the next is read.
        owner = nullptr;
        if (pending) {
            // put may move the entity away; what it leaves is recycled, so a callback must not
            // keep a reference to it.
            const bool go = put(pending, pendingAt);
            if (pending) spare = std::move(pending);
            if (!go) return false;
        }
        // ENDSEC is left as the current pair for the caller, while the end type below is read
        // away.
        if (t == "ENDSEC") return true;
        if (!endType.empty() && t == endType) {
            ReadEntity(r);
            return true;
        }
        const size_t at = r.CurStart;
        std::unique_ptr<TDxfEntity> e = ReadEntity(r, std::move(spare));
        // SEQEND closes a list of children and carries nothing to keep. The owner is already
        // cleared, so later stray children are dropped.
        if (e->Name == "SEQEND") {
            spare = std::move(e);
            continue;
        }
        // An INSERT is followed by attributes when its group 66 is 1.
        const bool takesChildren = e->Name == "POLYLINE" || (e->Name == "INSERT" && e->GetInt(66, 0) == 1);
        // Group 67 with 1 marks paper space. Such an entity is left out of a model space run
        // together with its children.
        if (modelSpace && e->GetInt(67, 0) == 1) {
            while (takesChildren && r.HaveCur && r.CurCode == 0 &&
                   (EqualsUpperTrimmed(r.CurValue, "VERTEX") || EqualsUpperTrimmed(r.CurValue, "ATTRIB")))
                ReadEntity(r);
            spare = std::move(e);
            continue;
        }
        if (takesChildren) owner = e.get();
        pending = std::move(e);
        pendingAt = at;
    }
    // The text ended without ENDSEC, and the last entity is still waiting to be handed over.
    if (pending) return put(pending, pendingAt);
    return true;
}

void ReadEntitiesInto(TDxfPairReader& r, TDxfEntityList& list, bool modelSpace, std::string_view endType) {
    ReadEntityRun(r, modelSpace, endType, [&list](std::unique_ptr<TDxfEntity>& e, size_t) {
        list.push_back(std::move(e));
        return true;
    });
}
} // namespace

int32_t TDxfEntity::IndexOfCode(int32_t code, int32_t start) const {
    // Finds the first match from start on; a negative start counts as 0. For codes that repeat,
    // such as vertex coordinates, go on from the index after the last hit.
    for (size_t i = static_cast<size_t>(std::max(start, 0)); i < Codes.size(); ++i)
        if (Codes[i] == code) return static_cast<int32_t>(i);
    return -1;
}

std::string_view TDxfEntity::GetStr(int32_t code, std::string_view def) const {
    const int32_t i = IndexOfCode(code);
    // A view into the entity, valid until it is changed or recycled, which in a walk means until
    // the callback returns.
    return i < 0 ? def : std::string_view(Values[i]);
}

double TDxfEntity::GetFloat(int32_t code, double def) const {
    const int32_t i = IndexOfCode(code);
    // The default also serves for a value that is no number, not just for a missing code.
    return i < 0 ? def : ParseDxfFloat(Values[i], def);
}

int32_t TDxfEntity::GetInt(int32_t code, int32_t def) const {
    const int32_t i = IndexOfCode(code);
    return i < 0 ? def : ParseDxfInt(Values[i], def);
}

// ---- the file ----

TDxfFile::TDxfFile() = default;
TDxfFile::~TDxfFile() = default;

// Adds the file's tables and blocks to those already loaded and notes where its entities are.
// Either the whole file is taken or the lists, header values and map are put back as they were and
// the error goes on to the caller.
void TDxfFile::LoadFromFile(const std::string& path) {
    FileName = path;
    auto map = std::make_unique<TMappedFile>();
    if (!map->Open(path)) throw EVelmError("A fájl nem olvasható: " + path);
    // What a bad file added is taken back, so that it adds nothing, as a bad text does.
    const std::string acadVer = AcadVer, codePage = DwgCodePage;
    const double ltScale = LtScale;
    const int32_t insUnits = InsUnits;
    const size_t layers = Layers.size(), lineTypes = LineTypes.size(), styles = Styles.size(),
                 blocks = Blocks.size();
    // The previous map is kept until the new file has been read, so that it can be put back.
    std::unique_ptr<TMappedFile> oldMap = std::move(Map);
    std::vector<size_t> oldSections = std::move(EntitySections);
    const size_t oldCount = StreamedCount;
    Map = std::move(map);
    EntitySections.clear();
    StreamedCount = 0;
    Pairs.Map = Map.get();
    try {
        ReadSections(Map->Bytes(), false);
    } catch (...) {
        // The reader still points into the new map, which is about to go.
        Pairs = TDxfPairReader();
        AcadVer = acadVer;
        DwgCodePage = codePage;
        LtScale = ltScale;
        InsUnits = insUnits;
        Layers.resize(layers);
        LineTypes.resize(lineTypes);
        Styles.resize(styles);
        std::unordered_set<const TDxfBlock*> added;
        for (size_t i = blocks; i < Blocks.size(); ++i) added.insert(Blocks[i].get());
        // The index holds plain pointers, so entries that lead to the added blocks go before the
        // blocks do. An older block of the same name kept its entry, because ReadBlocks does not
        // replace one.
        std::erase_if(BlockIndex, [&](const auto& kv) { return added.count(kv.second) > 0; });
        Blocks.resize(blocks);
        Map = std::move(oldMap);
        EntitySections = std::move(oldSections);
        StreamedCount = oldCount;
        throw;
    }
    Pairs.Map = nullptr;
    Map->Release(SIZE_MAX);
}

void TDxfFile::ForEachEntity(const std::function<bool(const TDxfEntity&)>& f) {
    ForEachEntityAt([&f](const TDxfEntity& e, size_t) { return f(e); });
}

// Calls f for the entities in memory, then for those in the file, until it answers false. The
// place passed along is an index for the former and the byte offset plus Entities.size() for the
// latter: with 3 in memory, an entity at byte 500 has place 503. The reference given to f holds
// during the call alone, as the entity is reused.
void TDxfFile::ForEachEntityAt(const std::function<bool(const TDxfEntity&, size_t)>& f) {
    for (size_t i = 0; i < Entities.size(); ++i)
        if (!f(*Entities[i], i)) return;
    if (!Map) return;
    CheckUnchanged();
    // A reader of its own, so a walk does not disturb Pairs.
    TDxfPairReader r;
    r.Map = Map.get();
    size_t n = 0;
    bool whole = true;
    for (const size_t at : EntitySections) {
        r.Resume(Map->Bytes(), at);
        whole = ReadEntityRun(r, true, "", [&](std::unique_ptr<TDxfEntity>& e, size_t start) {
            ++n;
            return f(*e, Entities.size() + start);
        });
        if (!whole) break;
    }
    Map->Release(SIZE_MAX);
    // A walk that was stopped has not seen the whole file, so its count is not kept.
    if (whole) StreamedCount = n;
}

void TDxfFile::CheckUnchanged() const {
    if (Map && !Map->Unchanged())
        throw EVelmError("A fájl a beolvasása óta megváltozott: " + FileName + "; nyissa meg újra.");
}

// Takes places as ForEachEntityAt hands them out. They hold as long as the file and the number of
// entities in memory stay the same, since that number separates the two kinds.
void TDxfFile::ForEachEntityOf(const std::vector<size_t>& places,
                               const std::function<bool(const TDxfEntity&)>& f) {
    CheckUnchanged();
    TDxfPairReader r;
    r.Map = Map.get();
    for (const size_t place : places) {
        if (place < Entities.size()) {
            if (!f(*Entities[place])) return;
            continue;
        }
        if (!Map) return;
        r.Resume(Map->Bytes(), place - Entities.size());
        bool go = true;
        ReadEntityRun(r, true, "", [&](std::unique_ptr<TDxfEntity>& e, size_t) {
            go = f(*e);
            // Ending the run here still gives the entity its children, as put is called after they
            // have been read.
            return false; // the one entity asked for
        });
        if (!go) return;
    }
    if (Map) Map->Release(SIZE_MAX);
}

TDxfBlock* TDxfFile::FindBlock(std::string_view name) const {
    // The keys are in ASCII capitals. Of several blocks with one name, the first read is found.
    auto it = BlockIndex.find(UpperAscii(name));
    return it == BlockIndex.end() ? nullptr : it->second;
}

TDxfLayer* TDxfFile::FindLayer(std::string_view name) const {
    // A plain search that ignores ASCII case; the first match wins, and the file keeps ownership
    // of it.
    for (const auto& l : Layers)
        if (SameTextAscii(l->Name, name)) return l.get();
    return nullptr;
}

TDxfStyle* TDxfFile::FindStyle(std::string_view name) const {
    for (const auto& s : Styles)
        if (SameTextAscii(s->Name, name)) return s.get();
    return nullptr;
}

int32_t TDxfFile::CodePage() const {
    // Version marks have the same form and so compare as text: AC1032 comes after AC1021 and means
    // UTF-8, whatever code page the header names, while AC1015 goes by the header.
    if (!AcadVer.empty() && AcadVer.compare("AC1021") >= 0) return 65001;
    const int32_t cp = DxfCodePageFromName(DwgCodePage);
    return cp != 0 ? cp : 1250;
}

void TDxfFile::ReadHeader() {
    TDxfPairReader& r = Pairs;
    while (r.HaveCur && !r.AtCode0("ENDSEC")) {
        // Group 9 names a variable and the next pair holds its value, which is read from the
        // look-ahead without moving on. ENDSEC is left for ReadSections.
        if (r.CurCode == 9 && r.HaveNext) {
            const std::string name = UpperAscii(TrimView(r.CurValue));
            const std::string_view value = r.NextValue;
            if (name == "$ACADVER")
                AcadVer = Trim(value);
            else if (name == "$DWGCODEPAGE")
                DwgCodePage = Trim(value);
            else if (name == "$LTSCALE")
                LtScale = ParseDxfFloat(value, 1.0);
            else if (name == "$INSUNITS")
                InsUnits = ParseDxfInt(value, 0);
        }
        r.Advance();
    }
}

namespace {
std::unique_ptr<TDxfLayer> LayerFrom(const TDxfEntity& e) {
    auto l = std::make_unique<TDxfLayer>();
    l->Name = e.GetStr(2, "");
    // The defaults stand for a missing group: colour 7, no true colour (-1), and the default
    // lineweight (-3).
    l->Color = e.GetInt(62, 7);
    l->TrueColor = e.GetInt(420, -1);
    l->LineType = e.GetStr(6, "Continuous");
    l->LineWeight = e.GetInt(370, -3);
    l->Flags = e.GetInt(70, 0);
    return l;
}

std::unique_ptr<TDxfLineType> LineTypeFrom(const TDxfEntity& e) {
    auto lt = std::make_unique<TDxfLineType>();
    lt->Name = e.GetStr(2, "");
    lt->Description = e.GetStr(3, "");
    for (size_t i = 0; i < e.Codes.size(); ++i) {
        const std::string& v = e.Values[i];
        // Group 49 opens a dash element and the groups after it describe that element, so the
        // order of the pairs has to be kept. 49, 49, 74, 9 gives two elements, the second with
        // flags and text. Such groups before the first 49 are ignored.
        if (e.Codes[i] == 49) {
            lt->Elements.emplace_back();
            lt->Elements.back().Length = ParseDxfFloat(v, 0);
            continue;
        }
        if (lt->Elements.empty()) continue;
        TDxfLtElem& el = lt->Elements.back();
        switch (e.Codes[i]) {
        case 74:
            el.Flags = ParseDxfInt(v, 0);
            break;
        case 9:
            el.Text = v;
            break;
        case 44:
            el.OffsetX = ParseDxfFloat(v, 0);
            break;
        case 45:
            el.OffsetY = ParseDxfFloat(v, 0);
            break;
        case 46:
            el.Scale = ParseDxfFloat(v, 1.0);
            break;
        default:
            break;
        }
    }
    return lt;
}

std::unique_ptr<TDxfStyle> StyleFrom(const TDxfEntity& e) {
    auto st = std::make_unique<TDxfStyle>();
    st->Name = e.GetStr(2, "");
    st->Flags = e.GetInt(70, 0);
    st->Height = e.GetFloat(40, 0);
    st->WidthFactor = e.GetFloat(41, 1.0);
    st->ObliqueAngle = e.GetFloat(50, 0);
    st->FontFile = e.GetStr(3, "");
    bool inAcad = false, familySet = false;
    for (size_t i = 0; i < e.Codes.size(); ++i) {
        const std::string& v = e.Values[i];
        // The font family is in the extended data, where 1001 names the application that the
        // following groups belong to. Just those under ACAD count, and of the family names the
        // first.
        if (e.Codes[i] == 1001) {
            inAcad = TrimView(v) == "ACAD";
        } else if (inAcad && e.Codes[i] == 1000 && !familySet) {
            st->FontFamily = v;
            familySet = true;
        } else if (inAcad && e.Codes[i] == 1071) {
            st->FontFlags = ParseDxfInt(v, 0);
        }
    }
    return st;
}
} // namespace

void TDxfFile::ReadTables() {
    TDxfPairReader& r = Pairs;
    while (r.HaveCur && !r.AtCode0("ENDSEC")) {
        if (r.CurCode != 0) {
            r.Advance();
            continue;
        }
        // ReadEntity stops at the next code 0, so the loop needs no step of its own. Table heads
        // and ends are read the same way and dropped, as their names match none of the records
        // below.
        const std::unique_ptr<TDxfEntity> e = ReadEntity(r);
        if (e->Name == "LAYER")
            Layers.push_back(LayerFrom(*e));
        else if (e->Name == "LTYPE")
            LineTypes.push_back(LineTypeFrom(*e));
        else if (e->Name == "STYLE")
            Styles.push_back(StyleFrom(*e));
    }
}

void TDxfFile::ReadBlocks() {
    TDxfPairReader& r = Pairs;
    while (r.HaveCur && !r.AtCode0("ENDSEC")) {
        if (r.CurCode != 0 || !EqualsUpperTrimmed(r.CurValue, "BLOCK")) {
            r.Advance();
            continue;
        }
        const std::unique_ptr<TDxfEntity> e = ReadEntity(r);
        auto b = std::make_unique<TDxfBlock>();
        b->Name = e->GetStr(2, "");
        b->Base = {e->GetFloat(10, 0), e->GetFloat(20, 0)};
        b->Flags = e->GetInt(70, 0);
        // The block stays at its address when Blocks grows, because the list holds pointers; the
        // index and the lines below rely on it.
        TDxfBlock* block = b.get();
        Blocks.push_back(std::move(b));
        // Does not replace an entry, so the first block with a name stays the one that is found.
        BlockIndex.try_emplace(UpperAscii(block->Name), block);
        // Block contents are kept in memory in both ways of loading. The paper space mark is not
        // looked at here, and ENDBLK is read away with its pairs.
        ReadEntitiesInto(r, block->Entities, false, "ENDBLK");
    }
}

namespace {
void CheckSections(const TDxfPairReader& r) {
    // Has meaning after a reading to the end with TrackSections on, since that is what fills both
    // fields.
    if (!r.AnySection)
        throw EVelmError("Hibás DXF: a fájl egyetlen szakaszt sem tartalmaz (üres vagy nem DXF).");
    if (!r.OpenSection.empty())
        throw EVelmError("Hibás DXF: a fájl a(z) " + PrintableBytes(r.OpenSection, 40) +
                         " szakasz közepén véget ér (csonka fájl).");
}
} // namespace

void TDxfFile::ReadSections(std::string_view text, bool keepEntities) {
    // A file cut short is refused rather than read in part: every section it opens must end. Read
    // into memory, the whole text is checked first, so that a bad file adds nothing; the pairs are
    // then read a second time straight into the entities, without a buffer of them all. Read from
    // a file, the check goes along with the one reading (the caller takes back what it added).
    TDxfPairReader& r = Pairs;
    if (keepEntities) {
        r.TrackSections = true;
        r.Open(text);
        while (r.HaveCur) r.Advance();
        r.TrackSections = false;
        CheckSections(r);
    }
    r.TrackSections = !keepEntities;
    r.Open(text);
    while (r.HaveCur) {
        if (r.CurCode != 0 || !EqualsUpperTrimmed(r.CurValue, "SECTION")) {
            r.Advance();
            continue;
        }
        r.Advance();
        // A SECTION without a name pair is passed over; the loop then looks at the current pair
        // afresh.
        if (!r.HaveCur || r.CurCode != 2) continue;
        const std::string name = UpperAscii(TrimView(r.CurValue));
        r.Advance();
        if (name == "HEADER") {
            ReadHeader();
        } else if (name == "TABLES") {
            ReadTables();
        } else if (name == "BLOCKS") {
            ReadBlocks();
        } else if (name == "ENTITIES") {
            if (keepEntities) {
                // The run stops at ENDSEC, which the loop skips like other pairs outside a
                // section.
                ReadEntitiesInto(r, Entities, true, "");
                continue;
            }
            // Left for the walks: they start here again. The run ends where a read one would.
            if (r.HaveCur) EntitySections.push_back(r.CurStart);
            while (r.HaveCur && !(r.CurCode == 0 && EqualsUpperTrimmed(r.CurValue, "ENDSEC"))) r.Advance();
        }
    }
    if (r.TrackSections) {
        r.TrackSections = false;
        CheckSections(r);
    }
}

void ReadDxfFile(TDxfFile& file, std::string_view text) {
    // For a text in memory, such as one that did not come from a file. The entities are stored
    // with copies of their values.
    file.ReadSections(text, true);
}

TColor DxfTrueColor(int32_t rgb) {
    // Swaps red and blue: DXF has red in the high byte, TColor in the low one, so FF8000 becomes
    // 0080FF. Bits above the 24 are dropped, so -1, which LayerFrom uses for no colour, would come
    // out as white and must be tested for beforehand.
    const auto v = static_cast<uint32_t>(rgb);
    return ((v >> 16) & 0xFFu) | (v & 0xFF00u) | ((v & 0xFFu) << 16);
}
