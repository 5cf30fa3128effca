// Lists 200 scripts of the user's folder: cold (every file compiled) and cached (none compiled);
// prints both and their ratio.
#include "BenchTiming.h"
#include "model/uAppPaths.h"
#include "script/uScript.h"
#include "script/uScriptFiles.h"

#include <cstdio>
#include <fstream>

int main() {
    const std::filesystem::path base = BenchFolder();
    setenv("APPDATA", (base / "appdata").c_str(), 1);
    SetProgramFolder((base / "prog").string());
    const std::filesystem::path user = UserScriptsFolder();
    std::filesystem::create_directories(user);
    for (int i = 0; i < 200; ++i) {
        std::ofstream f(user / ("s" + std::to_string(i) + ".pas"));
        f << "// namespace: tervezesi\n";
        for (int p = 0; p < 5; ++p)
            f << "// Parancs " << p << ".\nprocedure P" << p << ";\nvar i: Integer;\nbegin\n"
              << "  for i := 1 to 10 do Message(IntToStr(i));\nend;\n";
    }
    const int64_t before = ScriptCompileCount();
    const double cold = TimeMs({nullptr, [] { ListAllScripts(); }});
    const int64_t compiled = ScriptCompileCount() - before;
    const double cached = TimeMs(5, [] { ListAllScripts(); });
    std::printf("ListAllScripts, 200 scripts: cold %.2f ms (%lld compiles), cached %.2f ms (%lld compiles), "
                "cold/cached %.1f\n",
                cold, static_cast<long long>(compiled), cached,
                static_cast<long long>(ScriptCompileCount() - before - compiled), cold / cached);
    return 0;
}
