#pragma once
// The painter's one door to the change set of the change sketch. The change-set unit (uChangeDiff)
// is built apart from the painter; while it is not part of the build, these answer "nothing
// changed", so the change sketch draws like the plain map. Every use by the painter goes through
// here.
#include "uGeometry.h"

#include <cstdint>
#include <vector>

#if __has_include("uChangeDiff.h")
// The change-set unit names the hash of its segment keys as the painter names its own (uMapPainter);
// the painter never uses the change set's, so it is renamed here until one of the two is renamed.
#define TSegKeyHash TChangeSegKeyHash
#include "uChangeDiff.h"
#undef TSegKeyHash
#define VELM_CHANGE_SET 1
#else
struct TChangeSeg {
    TPt A, B;
    TPt FullA, FullB;
    int32_t Layer = 0;
    int32_t Id = 0;
};
#endif

struct TChangeSet;
using TChangeSegList = std::vector<TChangeSeg>;

inline const TChangeSegList& ChangeSetNewSegs(const TChangeSet* cs) {
#ifdef VELM_CHANGE_SET
    if (cs) return cs->NewSegs;
#endif
    (void)cs;
    static const TChangeSegList none;
    return none;
}

inline const TChangeSegList& ChangeSetCeasedSegs(const TChangeSet* cs) {
#ifdef VELM_CHANGE_SET
    if (cs) return cs->CeasedSegs;
#endif
    (void)cs;
    static const TChangeSegList none;
    return none;
}

inline bool ChangeSetIsNewLabel(const TChangeSet* cs, int32_t id) {
#ifdef VELM_CHANGE_SET
    if (cs) return cs->IsNewLabel(id);
#endif
    (void)cs;
    (void)id;
    return false;
}

inline bool ChangeSetIsNewPoint(const TChangeSet* cs, int32_t id) {
#ifdef VELM_CHANGE_SET
    if (cs) return cs->IsNewPoint(id);
#endif
    (void)cs;
    (void)id;
    return false;
}
