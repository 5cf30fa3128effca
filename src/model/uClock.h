#pragma once
// The one clock of every output that carries a time stamp (baseline dates, logs, backup names),
// so that tests can pin it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct TDateTimeParts {
    int32_t Year = 0;
    int32_t Month = 0; // 1-12
    int32_t Day = 0;   // 1-31
    int32_t Hour = 0;  // 0-23
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t Millisecond = 0;
    bool operator==(const TDateTimeParts&) const = default;
};

using TClockSource = std::function<TDateTimeParts()>;

// Local date and time from the installed source, else from the system clock.
TDateTimeParts NowLocal();
// An empty source puts the system clock back.
void SetClockSource(TClockSource source);

// Seconds since 1970-01-01 00:00 UTC of a local time (whole seconds, the milliseconds dropped);
// the local zone's own rule for that day decides daylight saving.
int64_t LocalToUnixSeconds(const TDateTimeParts& t);
// The present moment in milliseconds since 1970-01-01 00:00 UTC: the system clock as it is, the
// same in every hour of the year (a local time read back cannot tell the two hours of the autumn
// night apart). With a source installed (tests), the moment of its local time.
int64_t NowUnixMs();

// Pattern letters as in Pascal: yyyy, mm (month), dd, hh, nn (minute), ss, zzz; anything else is copied.
std::string FormatDateTime(std::string_view pattern, const TDateTimeParts& t);

// Pins the clock to one moment for the lifetime of the object (tests).
class TPinnedClock {
public:
    explicit TPinnedClock(const TDateTimeParts& t) {
        SetClockSource([t] { return t; });
    }
    ~TPinnedClock() { SetClockSource(nullptr); }
    TPinnedClock(const TPinnedClock&) = delete;
    TPinnedClock& operator=(const TPinnedClock&) = delete;
};

// The one generator of fresh identifiers (GUIDs of exported files, random names), so that tests
// can pin it like the clock.
using TGuidSource = std::function<std::string()>;

// A random (version 4) GUID in its 36-character form, lower case, without braces; from the
// installed source when there is one.
std::string NewGuidText();
// An empty source puts the random generator back.
void SetGuidSource(TGuidSource source);

// Pins the generator to one value for the lifetime of the object (tests).
class TPinnedGuid {
public:
    explicit TPinnedGuid(std::string guid) {
        SetGuidSource([g = std::move(guid)] { return g; });
    }
    ~TPinnedGuid() { SetGuidSource(nullptr); }
    TPinnedGuid(const TPinnedGuid&) = delete;
    TPinnedGuid& operator=(const TPinnedGuid&) = delete;
};
