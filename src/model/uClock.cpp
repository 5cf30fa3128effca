#include "model/uClock.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>

namespace {
TClockSource& Source() {
    static TClockSource source;
    return source;
}

TDateTimeParts SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&secs, &tm);
    TDateTimeParts t;
    t.Year = tm.tm_year + 1900;
    t.Month = tm.tm_mon + 1;
    t.Day = tm.tm_mday;
    t.Hour = tm.tm_hour;
    t.Minute = tm.tm_min;
    t.Second = tm.tm_sec;
    t.Millisecond = static_cast<int32_t>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}
} // namespace

TDateTimeParts NowLocal() {
    return Source() ? Source()() : SystemNow();
}

void SetClockSource(TClockSource source) {
    Source() = std::move(source);
}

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
