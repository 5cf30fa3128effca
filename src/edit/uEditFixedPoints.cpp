// TEditTools: the fixed points the squaring and area-fitting dialogs ask for, and the through point
// the parallel dialog sends the user to the map for.
#include "edit/uEditTools.h"

#include "model/uMapDoc.h"

#include <algorithm>

// Lets a dialog hand control over to the map and take it back. Beginning a pick copies the marked
// point ids, a click on a point toggles its id, and ending either keeps the marks or restores the
// copy before the dialog's callback runs. The parallel tool follows the same pattern: the dialog's
// baseline is set aside while a working copy asks for more on the map, and comes back marked
// ready.
void TEditTools::BeginFixedPointPick() {
    FixedPointPick = true;
    FixedPointsSaved = FixedPointMarks;
    FixedPointPrompt();
    NotifyRedraw();
}

void TEditTools::FixedPointPrompt() {
    Prompt("Nem mozdítható pontok: kattintson a pontokra (újra kattintva: törlés); " +
           std::to_string(FixedPointMarks.size()) +
           " kijelölve. Vissza az ablakba: Enter / jobb gomb, Esc: a változtatások nélkül.");
}

void TEditTools::FixedPointClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    int32_t nearCount = 0;
    TMapObject* point = nullptr;
    for (TMapObject* o : HitCandidates(ActiveMap, x, y, nearCount))
        if (o->GetKind() == okPoint) {
            point = o;
            break;
        }
    if (!point) {
        Prompt("Itt nincs pont. Vissza az ablakba: Enter / jobb gomb.");
        return;
    }
    // A second click on a marked point takes its id out again, so a click cannot enter an id
    // twice.
    const auto it = std::find(FixedPointMarks.begin(), FixedPointMarks.end(), point->Id);
    if (it != FixedPointMarks.end())
        FixedPointMarks.erase(it);
    else
        FixedPointMarks.push_back(point->Id);
    FixedPointPrompt();
    NotifyRedraw();
}

void TEditTools::EndFixedPointPick(bool keep) {
    FixedPointPick = false;
    // Relies on the copy made by BeginFixedPointPick; it is cleared next, so it serves one cancel.
    if (!keep) FixedPointMarks = FixedPointsSaved;
    FixedPointsSaved.clear();
    if (OnFixedPointsDone) OnFixedPointsDone(keep);
}

void TEditTools::SetParallelBaseline(const TBaseline& baseline) {
    DialogBaseline = baseline;
    ParallelFromDialog = true;
    Baseline = baseline;
    // DialogBaseline keeps the baseline as given; the flag is lowered in the working copy alone.
    Baseline.ParallelReady = false;
    BaselinePhase = 3;
    std::string text;
    BaselinePrompt(text);
    Prompt(text);
    NotifyStateChanged();
    NotifyRedraw();
}

void TEditTools::ReturnToParallelDialog() {
    ParallelFromDialog = false;
    BaselinePhase = 0;
    // Changes made to the working baseline since SetParallelBaseline are dropped here.
    Baseline = DialogBaseline;
    Baseline.ParallelReady = true;
    std::string text;
    BaselinePrompt(text);
    Prompt(text);
    NotifyStateChanged();
    if (OnBaselineReady) OnBaselineReady(Baseline);
}
