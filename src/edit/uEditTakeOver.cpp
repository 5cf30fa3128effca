// TEditTools: taking objects over from the other visible maps, and the candidates under a click that
// the take-over shares with the copy, layer, split and merge tools. The take-over itself comes with
// its tool; until then a click or a frame of tool 21 changes nothing.
#include "edit/uEditTools.h"

void TEditTools::CollectCandidates(int32_t x, int32_t y, const TEditMapList& maps) {
    PickCandidates.clear();
    PickCandidateMaps.clear();
    // A near hit in any map wins over an area hit in another.
    std::vector<TEditObjList> areaHits(maps.size());
    for (size_t i = 0; i < maps.size(); ++i) {
        int32_t nearCount = 0;
        TEditObjList hits = HitCandidates(maps[i], x, y, nearCount);
        const auto split = hits.begin() + nearCount;
        PickCandidates.insert(PickCandidates.end(), hits.begin(), split);
        PickCandidateMaps.insert(PickCandidateMaps.end(), static_cast<size_t>(nearCount), maps[i]);
        areaHits[i].assign(split, hits.end());
    }
    if (!PickCandidates.empty()) return;
    for (size_t i = 0; i < maps.size(); ++i) {
        PickCandidates.insert(PickCandidates.end(), areaHits[i].begin(), areaHits[i].end());
        PickCandidateMaps.insert(PickCandidateMaps.end(), areaHits[i].size(), maps[i]);
    }
}

void TEditTools::TakeOverClick(int32_t, int32_t) {}
void TEditTools::TakeOverFrame(int32_t, int32_t, int32_t, int32_t) {}
