#pragma once
// Boxes sorted by their west edge, so that the boxes meeting another one (or holding a point) are
// found without a walk over all of them: in a cadastral layer each polygon meets a few others only.
// Boxes are closed: touching edges meet.
//
// A query starts as far west as the widest box could reach. So that one long road does not make
// every query read half the map, the boxes are kept in tiers of similar width (within a factor of
// two), each sorted on its own and reaching only as far as its own widest box.
#include "model/uClipBridge.h"
#include "model/uGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <vector>

class TBoxSweep {
public:
    void Add(size_t index, double minX, double minY, double maxX, double maxY) {
        Pending.push_back({minX, minY, maxX, maxY, index});
    }
    void Add(size_t index, const Rect64& r) {
        Add(index, double(r.left), double(r.top), double(r.right), double(r.bottom));
    }
    void Add(size_t index, const TBBox& b) { Add(index, b.MinX, b.MinY, b.MaxX, b.MaxY); }
    // Call once after the last Add, before the first query.
    void Build() {
        Size += Pending.size();
        std::sort(Pending.begin(), Pending.end(), [](const TBox& a, const TBox& b) {
            const int ta = TierOf(a), tb = TierOf(b);
            return ta != tb ? ta < tb : a.MinX < b.MinX;
        });
        for (size_t k = 0; k < Pending.size();) {
            TTier tier;
            const int t = TierOf(Pending[k]);
            for (; k < Pending.size() && TierOf(Pending[k]) == t; ++k) {
                tier.Boxes.push_back(Pending[k]);
                tier.MaxWidth = std::max(tier.MaxWidth, Pending[k].MaxX - Pending[k].MinX);
            }
            Tiers.push_back(std::move(tier));
        }
        Pending.clear();
        Pending.shrink_to_fit();
    }
    size_t Count() const { return Size + Pending.size(); }

    // The indices of the boxes that meet or touch the given one, ascending.
    void Query(double minX, double minY, double maxX, double maxY, std::vector<size_t>& out) const {
        out.clear();
        AnyMeeting(minX, minY, maxX, maxY, [&out](size_t i) {
            out.push_back(i);
            return false;
        });
        std::sort(out.begin(), out.end());
    }
    void Query(const Rect64& r, std::vector<size_t>& out) const {
        Query(double(r.left), double(r.top), double(r.right), double(r.bottom), out);
    }
    void Query(const TBBox& b, std::vector<size_t>& out) const { Query(b.MinX, b.MinY, b.MaxX, b.MaxY, out); }

    // Calls f(index) for the boxes meeting the given one, in no particular order, until f returns
    // true; returns whether it did.
    template <class F> bool AnyMeeting(double minX, double minY, double maxX, double maxY, F&& f) const {
        for (const TTier& tier : Tiers) {
            auto k = std::lower_bound(tier.Boxes.begin(), tier.Boxes.end(), minX - tier.MaxWidth,
                                      [](const TBox& b, double x) { return b.MinX < x; });
            for (; k != tier.Boxes.end() && k->MinX <= maxX; ++k)
                if (k->MaxX >= minX && k->MinY <= maxY && k->MaxY >= minY && f(k->Index)) return true;
        }
        return false;
    }

private:
    struct TBox {
        double MinX, MinY, MaxX, MaxY;
        size_t Index;
    };
    struct TTier {
        std::vector<TBox> Boxes; // by MinX
        double MaxWidth = 0;
    };
    // Boxes of no width (points) share the lowest tier; the others go by the binary exponent of
    // their width, and anything not finite by itself at the top.
    static int TierOf(const TBox& b) {
        const double w = b.MaxX - b.MinX;
        if (!(w > 0)) return INT_MIN;
        if (!std::isfinite(w)) return INT_MAX;
        return std::ilogb(w);
    }
    std::vector<TBox> Pending;
    std::vector<TTier> Tiers;
    size_t Size = 0;
};
