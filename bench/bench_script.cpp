// Figures for the script engine: statements per second of a 10^7-iteration integer loop, a
// floating-point loop, string building, procedure calls with record arguments and host calls.
// Each script is compiled once; only the run is timed, and the line event counts the statements.
#include "script/uPasScript.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
struct TCase {
    const char* Name;
    const char* Text;
};

const TCase Cases[] = {
    {"integer_loop", "var i, s: Integer;\nbegin s := 0; for i := 1 to 10000000 do s := s + i xor 3; end."},
    {"double_loop",
     "var i: Integer; d: Double;\nbegin d := 0; for i := 1 to 3000000 do d := d * 0.5 + i / 3.0; end."},
    {"string_building",
     "var i: Integer; s: string;\nbegin s := ''; for i := 1 to 1000000 do begin s := s + 'x';\n"
     " if Length(s) > 1000 then s := ''; end; end."},
    {"record_calls",
     "type TPt = record y, x, z: Double; hasz: Boolean; end;\n"
     "function Mid(const a, b: TPt): TPt; begin Result.y := (a.y + b.y) / 2; Result.x := (a.x + b.x) / 2; "
     "end;\n"
     "var i: Integer; p, q: TPt;\nbegin q.y := 1; for i := 1 to 1000000 do p := Mid(p, q); end."},
    {"host_calls", "var i: Integer; a, b: TPoint3; d: Double;\nbegin b.y := 3; b.x := 4; d := 0;\n"
                   " for i := 1 to 1000000 do d := d + Dist(a, b); end."},
};

// Leaves through SkipWithError when the script doesn't compile or a run doesn't return rrOk, so a
// broken script shows as an error and not as a fast figure.
void BM_Script(benchmark::State& state, const TCase& c) {
    TPasScript s;
    // Must be set before Compile: host_calls names TPoint3 and Dist, which are declared here.
    s.OnCompile = [](TPasScript& e) {
        e.AddType("TPoint3", "record y, x, z: Double; hasz: Boolean; end");
        e.AddFunction("function Dist(const A, B: TPoint3): Double;", [](TPasCall& call) {
            // E[0] and E[1] follow the record's declared order, y then x. No root is taken:
            // differences of 3 and 4 give 25.
            const double dy = call.Arg(0).E[0].D - call.Arg(1).E[0].D,
                         dx = call.Arg(0).E[1].D - call.Arg(1).E[1].D;
            call.Result().D = dy * dy + dx * dx;
        });
    };
    // Never reset, so "line events" is the total over all the iterations.
    int64_t events = 0;
    s.OnLine = [&events] { ++events; };
    if (!s.Compile(c.Text)) {
        state.SkipWithError(s.Messages()[0].Text.c_str());
        return;
    }
    int64_t statements = 0;
    for (auto _ : state) {
        if (s.Execute() != rrOk) {
            state.SkipWithError(s.ErrorText().c_str());
            return;
        }
        statements += s.LinesExecuted();
    }
    // kIsRate divides the sum by the time of all the iterations together, hence the adding up in
    // the loop: 30,000,000 statements in 3 s show as 10,000,000.
    state.counters["statements/s"] =
        benchmark::Counter(static_cast<double>(statements), benchmark::Counter::kIsRate);
    state.counters["line events"] = static_cast<double>(events);
}

// Initialised before main, so the cases are registered by the time BENCHMARK_MAIN runs them. The
// fixed three iterations keep the library from choosing a count of its own.
const bool Registered = [] {
    for (const TCase& c : Cases)
        benchmark::RegisterBenchmark((std::string("BM_Script/") + c.Name).c_str(), BM_Script, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    return true;
}();
} // namespace

BENCHMARK_MAIN();
