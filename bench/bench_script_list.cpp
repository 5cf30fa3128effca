// Lists 200 scripts of the user's folder: cold (every file compiled) and cached (none compiled);
// prints both and their ratio. Then a script makes 100,000 points with AddPoint, beside the same
// points added to the map directly (the floor: what the script's routine calls for each point).
#include "BenchTiming.h"
#include "model/uAppPaths.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "script/uScript.h"
#include "script/uScriptFiles.h"

#include <cstdio>
#include <fstream>

namespace {
// Gives the map one point layer, number 1, and makes it active. The layer goes in after
// NewFromTemplate, into the template the document has from then on.
void PointMap(TMapDoc& doc) {
    doc.NewFromTemplate(nullptr);
    auto layer = std::make_unique<TLayerDef>();
    layer->no = 1;
    layer->geometry = lgPoint;
    doc.Template->Layers.push_back(std::move(layer));
    doc.ActiveLayer = 1;
}

void AddPoints() {
    TMapDoc script, direct;
    // The remainder and the quotient by 1000 spread the points over a grid with no two on the same
    // spot: i = 12345 gives 650345, 240012.
    const char* text =
        "var i: Integer;\nbegin\n  for i := 1 to 100000 do\n"
        "    AddPoint(Point2(650000 + i mod 1000, 240000 + i div 1000), IntToStr(i), '');\nend.";
    bool ok = true;
    const auto [ms, floorMs] =
        MedianPairMs(3,
                     {[&script] { PointMap(script); },
                      [&] {
                          TScriptRunner r;
                          std::string message;
                          int32_t line = 0;
                          // ExecuteScript stands left of && so that it runs in every round, even
                          // after a failure; one failed round keeps ok false to the end.
                          ok = ExecuteScript(r, &script, "bench", text, "", message, line) && ok;
                      }},
                     {[&direct] { PointMap(direct); },
                      [&direct] {
                          // The same coordinates, numbers and layer as the script's text gives;
                          // change both together or the ratio compares different work.
                          for (int i = 1; i <= 100000; ++i) {
                              auto p = std::make_unique<TMapPoint>();
                              p->X = 650000 + i % 1000;
                              p->Y = 240000 + i / 1000;
                              // Set ahead of ApplyLayerDefaults, which is handed nothing but the
                              // point to tell the layer from.
                              p->Layer = 1;
                              direct.ApplyLayerDefaults(p.get());
                              direct.SetPointNo(p.get(), std::to_string(i));
                              // The move hands the point to the map and leaves p empty, so the
                              // last call takes the pointer that AddObject returns.
                              direct.AfterObjectChanged(direct.AddObject(std::move(p)), false);
                          }
                      }});
    std::printf("AddPoint, 100,000 points by a script: %.1f ms (%zu objects%s), added directly %.1f ms, "
                "script/direct %.2f\n",
                ms, script.Objects.size(), ok ? "" : ", FAILED", floorMs, ms / floorMs);
}
} // namespace

int main() {
    const std::filesystem::path base = BenchFolder();
    // Set before UserScriptsFolder is asked for, so that the scripts written below go under the
    // bench folder.
    setenv("APPDATA", (base / "appdata").c_str(), 1);
    SetProgramFolder((base / "prog").string());
    const std::filesystem::path user = UserScriptsFolder();
    std::filesystem::create_directories(user);
    for (int i = 0; i < 200; ++i) {
        // The stream closes at the end of each pass, so every file is complete before the first
        // listing.
        std::ofstream f(user / ("s" + std::to_string(i) + ".pas"));
        f << "// namespace: tervezesi\n";
        for (int p = 0; p < 5; ++p)
            f << "// Parancs " << p << ".\nprocedure P" << p << ";\nvar i: Integer;\nbegin\n"
              << "  for i := 1 to 10 do Message(IntToStr(i));\nend;\n";
    }
    // The counter is a running total, so each listing's share is a difference: readings of 0, 200
    // and 200 would give 200 cold and 0 cached.
    const int64_t before = ScriptCompileCount();
    // Timed once and first, since any earlier listing would leave results for this one to reuse.
    const double cold = TimeMs({nullptr, [] { ListAllScripts(); }});
    const int64_t compiled = ScriptCompileCount() - before;
    // The compiles printed for this figure are those of all its rounds together.
    const double cached = TimeMs(5, [] { ListAllScripts(); });
    std::printf("ListAllScripts, 200 scripts: cold %.2f ms (%lld compiles), cached %.2f ms (%lld compiles), "
                "cold/cached %.1f\n",
                cold, static_cast<long long>(compiled), cached,
                static_cast<long long>(ScriptCompileCount() - before - compiled), cold / cached);
    AddPoints();
    return 0;
}
