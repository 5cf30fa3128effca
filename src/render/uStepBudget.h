#pragma once
// The time one step of a resumable paint pass may take. A pass checks its budget between objects and
// stops where it stands when it is spent; the next call goes on from there. The default budget never
// runs out, so the same code serves a pass drawn at once.
#include <chrono>
#include <cstdint>

class TStepBudget {
public:
    using TClock = std::chrono::steady_clock;
    TStepBudget() = default;
    explicit TStepBudget(TClock::time_point until) : Until(until), Limited(true) {}
    static TStepBudget For(double ms) {
        return TStepBudget(TClock::now() + std::chrono::microseconds(static_cast<int64_t>(ms * 1000)));
    }
    // Between objects: reads the clock only every few calls, objects being cheap.
    bool Spent() {
        if (!Limited || ++Tick < CheckEvery) return false;
        Tick = 0;
        return TClock::now() >= Until;
    }
    // Between the parts of a pass: reads the clock now.
    bool Over() const { return Limited && TClock::now() >= Until; }

private:
    static constexpr int32_t CheckEvery = 16;
    TClock::time_point Until{};
    bool Limited = false;
    int32_t Tick = 0;
};
