/*
 * Turns palette text into sorted colour stops and a 256-entry table, and keeps one process-wide
 * list of the ramps found on disk. LoadColorRamps reads the factory folder and then the user
 * folder into a map keyed by lower-cased file name, adds the built-in ramp if its key is absent,
 * and sorts the result by title into the static store. Lookups by key or caption go through
 * ColorRamps, which loads that list on first use. Colours and hash mean nothing until BuildTable
 * has run; ParseColorRamp does that last.
 */
#include "surface/uColorRamp.h"

#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "model/uText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view RampExt = ".velmpal";
constexpr std::string_view DefaultKey = "domborzat";

TColorRamp MakeDefaultRamp() {
    TColorRamp r;
    r.Key = std::string(DefaultKey);
    r.Title = "Domborzat";
    r.Stops = {{0.0, 0x408C47}, {1.0 / 3.0, 0xD9CC66}, {2.0 / 3.0, 0x996B40}, {1.0, 0xEBEBE6}};
    r.BuildTable();
    return r;
}

// Ramps sit behind unique_ptr so that sorting or moving the vector keeps their addresses; the
// lookups hand out raw pointers to them.
struct TRampList {
    bool Loaded = false;
    std::vector<std::unique_ptr<TColorRamp>> Ramps;
};

TRampList& Store() {
    static TRampList list;
    return list;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes exactly # and six hex digits of either case, so "#FFF" fails. After a bad digit color
// holds the part read so far and must not be used.
bool ParseRampColor(std::string_view s, uint32_t& color) {
    if (s.size() != 7 || s[0] != '#') return false;
    color = 0;
    for (size_t i = 1; i < 7; ++i) {
        const int d = HexDigit(s[i]);
        if (d < 0) return false;
        color = (color << 4) | uint32_t(d);
    }
    return true;
}

// CR LF, a lone CR and a lone LF each count as one break, and blank lines are kept so that index +
// 1 is the line number used in messages. The views point into s, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view s) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n') continue;
        lines.push_back(s.substr(start, i - start));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < s.size()) lines.push_back(s.substr(start));
    return lines;
}

bool TitleLess(const std::unique_ptr<TColorRamp>& a, const std::unique_ptr<TColorRamp>& b) {
    return LowerAscii(a->Title) < LowerAscii(b->Title);
}

std::string WithSeparator(const fs::path& p) {
    std::string s = p.string();
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

} // namespace

void TColorRamp::BuildTable() {
    std::stable_sort(Stops.begin(), Stops.end(),
                     [](const TRampStop& a, const TRampStop& b) { return a.Pos < b.Pos; });
    Table.fill(0);
    if (Stops.empty()) return;
    const size_t n = Stops.size();
    // j only moves forward, since t grows with i. The strict test against the left stop steps over
    // pairs at equal positions, which thus give a hard colour edge.
    size_t j = 0;
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        if (t <= Stops.front().Pos) {
            Table[size_t(i)] = Stops.front().Color;
            continue;
        }
        if (t >= Stops.back().Pos) {
            Table[size_t(i)] = Stops.back().Color;
            continue;
        }
        while (j + 1 < n && !(Stops[j].Pos < t && t <= Stops[j + 1].Pos)) ++j;
        const double gap = Stops[j + 1].Pos - Stops[j].Pos;
        // In the built-in ramp i = 51 gives t = 0.2 between the stops at 0 and 1/3, so h is 0.6
        // and red becomes 64 * 0.4 + 217 * 0.6 = 155.8, stored as 156.
        const double h = gap > 1e-12 ? (t - Stops[j].Pos) / gap : 1.0;
        uint32_t c = 0;
        for (int shift = 16; shift >= 0; shift -= 8) {
            const double a = double((Stops[j].Color >> shift) & 0xFF);
            const double b = double((Stops[j + 1].Color >> shift) & 0xFF);
            const int64_t v = std::clamp<int64_t>(RoundHalfEven(b * h + a * (1 - h)), 0, 255);
            c |= uint32_t(v) << shift;
        }
        Table[size_t(i)] = c;
    }
}

uint32_t TColorRamp::ColorAt(double x) const {
    // NaN needs its own test: it fails both range comparisons and would reach the integer
    // rounding. An x of 0.5 gives 127.5, which rounds to the even entry 128.
    if (std::isnan(x) || x <= 0) return Table[0];
    if (x >= 1) return Table[255];
    return Table[size_t(std::clamp<int64_t>(RoundHalfEven(x * 255), 0, 255))];
}

uint64_t TColorRamp::TableHash() const {
    uint64_t h = 14695981039346656037ull;
    for (uint32_t c : Table) h = (h ^ uint64_t(c)) * 1099511628211ull;
    return h;
}

bool ParseColorRamp(std::string_view content, const std::string& key, TColorRamp& ramp,
                    std::string& message) {
    // A failed parse leaves the stops read so far and an all-zero table, so ramp is usable only
    // when the result is true.
    ramp = TColorRamp{};
    ramp.Key = key;
    ramp.Title = key;
    message.clear();
    const std::vector<std::string_view> lines = SplitLines(content);
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t no = i + 1;
        std::string line = Trim(lines[i]);
        // A UTF-8 byte order mark would otherwise become part of the first position or setting
        // name.
        if (i == 0 && line.rfind("\xEF\xBB\xBF", 0) == 0) line = Trim(std::string_view(line).substr(3));
        if (line.empty() || line[0] == '#') continue;
        if (const size_t eq = line.find('='); eq != std::string::npos) {
            const std::string name = LowerAscii(Trim(std::string_view(line).substr(0, eq)));
            if (name != "nev" && name != "név") {
                message = fmt::format("{}. sor: ismeretlen beállítás: {}", no, name);
                return false;
            }
            ramp.Title = Trim(std::string_view(line).substr(eq + 1));
            continue;
        }
        std::replace(line.begin(), line.end(), '\t', ' ');
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) {
            message = fmt::format("{}. sor: „pozíció #RRGGBB” kell: {}", no, line);
            return false;
        }
        const std::string posText = Trim(std::string_view(line).substr(0, blank));
        const std::string colorText = Trim(std::string_view(line).substr(blank + 1));
        std::string num = posText;
        // Decimal commas are accepted: "0,25 #FF8000" stands for position 0.25.
        if (const size_t comma = num.find(','); comma != std::string::npos) num[comma] = '.';
        double pos = 0;
        // The range test is negated so that NaN is refused as well.
        if (!TryStrToFloatInv(num, pos) || !(pos >= 0 && pos <= 1)) {
            message = fmt::format("{}. sor: a pozíció 0 és 1 közötti szám: {}", no, posText);
            return false;
        }
        uint32_t color = 0;
        if (!ParseRampColor(colorText, color)) {
            message = fmt::format("{}. sor: a szín #RRGGBB alakú: {}", no, colorText);
            return false;
        }
        ramp.Stops.push_back({pos, color});
    }
    if (ramp.Stops.size() < 2) {
        message = "legalább két kontrollszín kell";
        return false;
    }
    ramp.BuildTable();
    return true;
}

void RampColorRgb(const TColorRamp& ramp, double x, double& r, double& g, double& b) {
    const uint32_t c = ramp.ColorAt(x);
    r = double((c >> 16) & 0xFF) / 255.0;
    g = double((c >> 8) & 0xFF) / 255.0;
    b = double(c & 0xFF) / 255.0;
}

std::string FactoryRampFolder() {
    const fs::path program(ProgramFolder());
    const fs::path own = program / "data" / "paletta";
    std::error_code ec;
    // If neither folder exists the first is still returned; LoadRampFolder then adds nothing.
    if (!fs::is_directory(own, ec)) {
        const fs::path up = program / ".." / "data" / "paletta";
        if (fs::is_directory(up, ec)) return WithSeparator(fs::absolute(up, ec).lexically_normal());
    }
    return WithSeparator(own);
}

std::string UserRampFolder() {
    return WithSeparator(fs::path(DefaultSettingsFile()).parent_path() / "paletta");
}

void LoadRampFolder(const std::string& folder, std::map<std::string, std::unique_ptr<TColorRamp>>& ramps) {
    if (folder.empty()) return;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (it->is_directory(ec) || p.extension().string() != RampExt) continue;
        files.push_back(p);
    }
    // Directory order is unspecified. Sorting makes the winner repeatable when two names differ
    // only in case and so share a key: the later path replaces the earlier.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        std::string content;
        if (!ReadFileBytes(p.string(), content)) continue;
        auto ramp = std::make_unique<TColorRamp>();
        std::string message;
        const std::string key = LowerAscii(p.stem().string());
        // Assigning over an existing key is how a user file overrides a factory one; a file that
        // fails to parse leaves the earlier ramp in place.
        if (ParseColorRamp(content, key, *ramp, message)) ramps[key] = std::move(ramp);
    }
}

// Replaces the whole list, so pointers to listed ramps taken before a reload dangle afterwards and
// have to be looked up again.
void LoadColorRamps() {
    std::map<std::string, std::unique_ptr<TColorRamp>> found;
    LoadRampFolder(FactoryRampFolder(), found);
    LoadRampFolder(UserRampFolder(), found);
    const bool hasDefault = found.count(std::string(DefaultKey)) != 0;
    std::vector<std::unique_ptr<TColorRamp>> ramps;
    for (auto& [key, ramp] : found) ramps.push_back(std::move(ramp));
    if (!hasDefault) ramps.push_back(std::make_unique<TColorRamp>(DefaultColorRamp()));
    std::stable_sort(ramps.begin(), ramps.end(), TitleLess);
    TRampList& store = Store();
    store.Ramps = std::move(ramps);
    store.Loaded = true;
}

const std::vector<std::unique_ptr<TColorRamp>>& ColorRamps() {
    if (!Store().Loaded) LoadColorRamps();
    return Store().Ramps;
}

const TColorRamp& DefaultColorRamp() {
    static const TColorRamp ramp = MakeDefaultRamp();
    return ramp;
}

const TColorRamp* FindColorRamp(const std::string& name) {
    std::string key = LowerAscii(Trim(name));
    if (key.empty()) key = std::string(DefaultKey);
    const auto& ramps = ColorRamps();
    for (const auto& r : ramps)
        if (r->Key == key) return r.get();
    // A "domborzat" file read from disk is listed under this key and so wins over the built-in
    // ramp.
    for (const auto& r : ramps)
        if (r->Key == DefaultKey) return r.get();
    return &DefaultColorRamp();
}

// Compares by address, so ramp must be the listed object itself: a copy would meet its original
// under the same title and get the key appended.
std::string ColorRampCaption(const TColorRamp& ramp) {
    for (const auto& r : ColorRamps())
        if (r.get() != &ramp && SameTextAscii(r->Title, ramp.Title))
            return ramp.Title + " (" + ramp.Key + ")";
    return ramp.Title;
}

std::vector<std::string> ColorRampCaptions() {
    std::vector<std::string> captions;
    for (const auto& r : ColorRamps()) captions.push_back(ColorRampCaption(*r));
    return captions;
}

const TColorRamp* FindColorRampByCaption(const std::string& caption) {
    for (const auto& r : ColorRamps())
        if (ColorRampCaption(*r) == caption) return r.get();
    return nullptr;
}
