// The symbol editor's OK on a 100,000-object map with 100 undo steps: a working copy with 50
// renamed ids and 20 drawings turned by 180 degrees is committed, so every rename and turn runs
// over the objects, the baseline and every stored state. The user waits on it; the floor is one
// second.
#include "bench/BenchTiming.h"
#include "model/uMapDoc.h"
#include "model/uSymbolWork.h"
#include "model/uTemplate.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int Symbols = 200;

std::unique_ptr<TMapDoc> MakeDoc() {
    auto doc = std::make_unique<TMapDoc>();
    for (int i = 0; i < Symbols; ++i) {
        auto s = std::make_unique<TSymbol>();
        s->id = "S" + std::to_string(i);
        s->code = std::to_string(i);
        TSymElem e;
        e.kind = seLine;
        e.x1 = -1; // left of the insertion point, so the turned drawing counts as turned
        s->Elems.push_back(e);
        doc->Template->Symbols.push_back(std::move(s));
    }
    for (int i = 0; i < 100000; ++i) {
        const std::string sym = "S" + std::to_string(i % Symbols);
        if (i % 2 == 0) {
            auto p = std::make_unique<TMapPoint>();
            p->X = i;
            p->Sym = sym;
            doc->AddObject(std::move(p));
        } else {
            auto s = std::make_unique<TSymbolEnt>();
            s->X = i;
            s->Sym = sym;
            doc->AddObject(std::move(s));
        }
    }
    doc->RecordBaseline();
    for (int i = 0; i < 100; ++i) {
        doc->PushUndo("lépés", false);
        auto p = std::make_unique<TMapPoint>();
        p->Sym = "S1";
        doc->AddObject(std::move(p));
    }
    return doc;
}

} // namespace

int main() {
    std::unique_ptr<TMapDoc> doc;
    TSymbolWorkList work;
    std::string summary;
    const TTimed commit{[&] {
                            doc = MakeDoc();
                            work.Setup(*doc);
                            for (int i = 0; i < 50; ++i)
                                work.Items[static_cast<size_t>(i)].symbol->id += "_uj";
                            for (int i = 100; i < 120; ++i)
                                work.Items[static_cast<size_t>(i)].symbol->Elems[0].x1 = 1;
                        },
                        [&] { work.CommitToMap(summary, *doc); }};
    std::vector<double> ms;
    for (int i = 0; i < 3; ++i) ms.push_back(TimeMs(commit));
    std::printf(
        "symbol commit, 100000 objects, 100 undo steps, 50 renames, 20 turns: %.1f ms (floor 1000 ms, "
        "%.0f%%)\n  %s\n",
        MedianOf(ms), MedianOf(ms) / 10, summary.c_str());
}
