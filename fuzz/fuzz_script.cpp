// The script engine on arbitrary bytes: compiled with a host routine and run with small limits and
// a statement budget, so that every input ends; nothing it does may crash or leak.
#include "script/uPasScript.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool noMain : {false, true}) {
        TPasScript s;
        s.AllowNoMainBlock = noMain;
        s.Limits.MaxCallDepth = 64;
        s.Limits.MaxNesting = 64;
        s.Limits.MaxMemory = int64_t(4) << 20;
        s.Limits.MaxStringLength = int64_t(64) << 10;
        std::string out;
        s.OnCompile = [&out](TPasScript& e) {
            e.AddType("TPoint3", "record y, x, z: Double; hasz: Boolean; end");
            e.AddConstant("KindPoint", "Integer", 0);
            // The text is collected only while out is below 4096 bytes, so a script calling
            // Message in a loop cannot grow the host's string without end.
            e.AddFunction("procedure Message(const S: string);", [&out](TPasCall& c) {
                if (out.size() < 4096) out += c.Str(0);
            });
            e.AddFunction("function Dist(const A, B: TPoint3): Double;",
                          [](TPasCall& c) { c.Result().D = c.Arg(0).E[0].D - c.Arg(1).E[1].D; });
            e.AddFunction("procedure Grow(var P: TPoint3; D: Double);",
                          [](TPasCall& c) { c.Var(0).E[0].D += c.Dbl(1); });
        };
        // This is the statement budget: it stops loops that use neither depth nor memory and so
        // would not reach the limits set above.
        s.OnLine = [&s] {
            if (s.LinesExecuted() >= 20000) s.Stop();
        };
        std::vector<std::string> procs;
        // Collects the procedures that can be run by name alone: no parameters, no result type,
        // and an internal name not starting with '!'. The answer is true for every procedure,
        // collected or not.
        s.OnVerifyProc = [&procs](const TPasProcInfo& p) {
            if (p.Params.empty() && p.ResultType.empty() && p.InternalName[0] != '!') procs.push_back(p.Name);
            return true;
        };
        if (!s.Compile(text)) continue;
        s.Execute();
        // At most four collected procedures run after the main block, which bounds the work for
        // one input. The fixed name after them is called whether or not the script declares it.
        for (size_t i = 0; i < procs.size() && i < 4; ++i) s.ExecuteProc(procs[i]);
        s.ExecuteProc("Nincs");
    }
    return 0;
}
