/*
 * Supplies local time, Unix time, formatted dates and GUID text, with a replaceable source behind
 * the first two and another behind the GUIDs. Each source is an std::function in a process-wide
 * static; while it is empty, the system clock or the random generator answers. NowLocal and
 * NowUnixMs ask the same source, so installing one moves both together.
 */
#include "model/uClock.h"

#include <array>
#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <random>

namespace {
// The static is built at the first call, so the clock also works while other static objects are
// still being initialised.
TClockSource& Source() {
    static TClockSource source;
    return source;
}

TDateTimeParts SystemNow() {
    using namespace std::chrono;
    // One reading feeds both the calendar fields and the milliseconds, so they cannot fall on
    // different sides of a second.
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&secs, &tm);
    TDateTimeParts t;
    // tm counts years from 1900 and months from 0: a stored 124 and 2 mean March 2024.
    t.Year = tm.tm_year + 1900;
    t.Month = tm.tm_mon + 1;
    t.Day = tm.tm_mday;
    t.Hour = tm.tm_hour;
    t.Minute = tm.tm_min;
    t.Second = tm.tm_sec;
    t.Millisecond = static_cast<int32_t>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}
TGuidSource& GuidSource() {
    static TGuidSource source;
    return source;
}

std::string RandomGuid() {
    std::random_device rd; // the system's entropy source, not a seeded sequence
    std::array<uint8_t, 16> b{};
    for (size_t i = 0; i < b.size(); i += 4) {
        const uint32_t r = rd();
        for (size_t k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    // Only the high four bits are replaced: 0xAB becomes 0x4B, so the third group starts with 4.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string s;
    s.reserve(36);
    for (size_t i = 0; i < b.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, the 36 characters
        // reserved above.
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += fmt::format("{:02x}", b[i]);
    }
    return s;
}
} // namespace

std::string NewGuidText() {
    return GuidSource() ? GuidSource()() : RandomGuid();
}

void SetGuidSource(TGuidSource source) {
    GuidSource() = std::move(source);
}

TDateTimeParts NowLocal() {
    return Source() ? Source()() : SystemNow();
}

int64_t LocalToUnixSeconds(const TDateTimeParts& t) {
    std::tm tm{};
    tm.tm_year = t.Year - 1900;
    tm.tm_mon = t.Month - 1;
    tm.tm_mday = t.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    // A negative flag makes mktime work out daylight saving itself; 0 would declare standard time
    // and shift summer times by the saving.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

int64_t NowUnixMs() {
    if (Source()) {
        // The source is called once, so seconds and milliseconds belong to the same moment;
        // LocalToUnixSeconds leaves the latter out, hence the sum.
        const TDateTimeParts t = Source()();
        return LocalToUnixSeconds(t) * 1000 + t.Millisecond;
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SetClockSource(TClockSource source) {
    Source() = std::move(source);
}

// Scans from left to right and replaces each token by its zero-padded number: "yyyymmdd_hhnn"
// gives "20240305_0709" for 5 March 2024, 07:09. Matching is case-sensitive and also hits tokens
// inside ordinary words. The tokens start with different letters, so their order in the table does
// not matter. The width is a minimum and never cuts digits.
std::string FormatDateTime(std::string_view pattern, const TDateTimeParts& t) {
    struct TToken {
        std::string_view Text;
        int32_t Value;
        int32_t Width;
    };
    const TToken tokens[] = {{"yyyy", t.Year, 4}, {"zzz", t.Millisecond, 3}, {"mm", t.Month, 2},
                             {"dd", t.Day, 2},    {"hh", t.Hour, 2},         {"nn", t.Minute, 2},
                             {"ss", t.Second, 2}};
    std::string out;
    out.reserve(pattern.size() + 4);
    size_t i = 0;
    while (i < pattern.size()) {
        const TToken* hit = nullptr;
        for (const TToken& tk : tokens)
            if (pattern.substr(i, tk.Text.size()) == tk.Text) {
                hit = &tk;
                break;
            }
        if (hit) {
            out += fmt::format("{:0{}d}", hit->Value, hit->Width);
            i += hit->Text.size();
        } else {
            out += pattern[i++];
        }
    }
    return out;
}
