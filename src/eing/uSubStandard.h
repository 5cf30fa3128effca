#pragma once
// Settling sub-standard, technical and "Nem ismert" subparcels (layer 21) and quality classes
// (layer 23) of an E-ING map: the list of objects to settle with a proposal each, the check of the
// decisions, and carrying them out (independent with a real branch and class, or merged into a
// neighbour). Legal areas stay whole m², letters are renumbered, labels get their regular codes
// and every changed object is renewed for the change file. The caller holds the undo step.
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <vector>

struct TSubStdItem {
    int32_t Id = 0;
    int32_t Layer = 0;
    bool IsSubparcel = false;
    std::string Hrsz;
    std::string SubLetter;
    std::string ObjFels;
    std::string Branch;
    std::string QualityClass;
    double Area = 0;
    int64_t LegalArea = 0;
    bool HasLabel = false;
    int32_t ParentSubparcelId = 0;
    TIdArray Candidates;        // possible receivers, best first
    std::vector<double> Scores; // common boundary in m, plus 1 000 000 when overlapping
    int32_t Action = 0;         // 0 independent, 1 merge
    int32_t TargetId = 0;
    std::string NewBranch;
    std::string NewClass;
    bool FollowsSubparcel = false; // a class settled together with its listed subparcel
    bool NeedsClass = false;
};
using TSubStdItemArray = std::vector<TSubStdItem>;

constexpr double OverlapScore = 1000000.0;

bool IsSubStandardCode(const std::string& code);
bool IsTechnicalCode(const std::string& code);
// An empty filter means the change area, or the whole map without one.
void SettleSubStandard(TSubStdItemArray& items, TMapDoc& doc, const TIdArray& filter);
void ValidateSubStandard(std::string& message, TMapDoc& doc, const TSubStdItemArray& items);
// False with the message when a decision cannot be carried out; the map may be half changed.
bool ApplySubStandard(TMapDoc& doc, const TSubStdItemArray& items, std::string& message);
// "A <hrsz> hrsz-ú földrészlet <letter> alrészlete" or "... <code> minőségi osztálya": messages start so.
std::string SubStdItemName(const TSubStdItem& item);
bool ParentSubparcelMerged(const TSubStdItemArray& items, size_t index);
bool SubparcelNeedsClass(TMapDoc& doc, int32_t id);
// The length of the edges both polygons share by their point ids.
double CommonBoundaryLength(const TMapDoc& doc, const TMapObject* a, const TMapObject* b);
void RenumberSubparcelLetters(TIdArray& changed, TMapDoc& doc, const TMapObject* parcel);
