#pragma once
// Boxes sorted by their west edge, so that the boxes meeting another one (or holding a point) are
// found without a walk over all of them: in a cadastral layer each polygon meets a few others only.
// Boxes are closed: touching edges meet.
#include "model/uClipBridge.h"
#include "model/uGeometry.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class TBoxSweep {
public:
    void Add(size_t index, double minX, double minY, double maxX, double maxY) {
        Boxes.push_back({minX, minY, maxX, maxY, index});
        MaxWidth = std::max(MaxWidth, maxX - minX);
    }
    void Add(size_t index, const Rect64& r) {
        Add(index, double(r.left), double(r.top), double(r.right), double(r.bottom));
    }
    void Add(size_t index, const TBBox& b) { Add(index, b.MinX, b.MinY, b.MaxX, b.MaxY); }
    // Call once after the last Add, before the first query.
    void Build() {
        std::sort(Boxes.begin(), Boxes.end(), [](const TBox& a, const TBox& b) { return a.MinX < b.MinX; });
    }
    size_t Count() const { return Boxes.size(); }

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
        auto k = std::lower_bound(Boxes.begin(), Boxes.end(), minX - MaxWidth,
                                  [](const TBox& b, double x) { return b.MinX < x; });
        for (; k != Boxes.end() && k->MinX <= maxX; ++k)
            if (k->MaxX >= minX && k->MinY <= maxY && k->MaxY >= minY && f(k->Index)) return true;
        return false;
    }

private:
    struct TBox {
        double MinX, MinY, MaxX, MaxY;
        size_t Index;
    };
    std::vector<TBox> Boxes;
    double MaxWidth = 0;
};
