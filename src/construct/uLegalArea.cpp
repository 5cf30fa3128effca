/*
 * Splits a whole-number area into whole-number shares and keeps them on map objects as text.
 * DistributeParcelLegalArea writes the parcel's own value, sorts the polygons belonging to it into
 * subparcels and classes, and has DistributeOverObjects weight a group by area, split with
 * DistributeLargestRemainder and write the shares. The second level takes its totals from the
 * shares of the first, so the subparcels come before their classes. DistributeNearestRounding is a
 * separate split, by closeness to targets instead of by proportion, and touches no map.
 */
#include "construct/uLegalArea.h"

#include "model/uMapDoc.h"
#include "model/uParentIndex.h"
#include "model/uText.h"

#include <charconv>
#include <cmath>

namespace {

const std::string LegalField = "JOGI_TERULET";
const std::string ParcelTable = "FOLDRESZLETEK";
const std::string SubparcelTable = "ALRESZLETEK";
const std::string QualityTable = "TERMOFOLD_MINOSEGI_OSZTALYOK";

// A share this little below a whole number counts as that number, so 2.99999995 is 3.
constexpr double ShareMargin = 1e-7;
// Costs within this band count as equal in the nearest rounding.
constexpr double CostBand = 1e-9;

// Optional sign and decimal digits only, the whole text (no hexadecimal, no inner blanks).
template <class Int> bool ParseDecimal(std::string_view s, Int& value) {
    // from_chars takes no plus sign, so one is removed here; "+-5" keeps its plus and is refused.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, value);
    // Leftover text fails too, but value is already changed by then: "12.5" returns false with
    // value 12.
    return ec == std::errc() && p == end;
}

// The first of equal parts wins. An empty array also gives 0, so callers index the result only
// when there are parts.
size_t IndexOfLargest(const TLegalArray& parts) {
    size_t best = 0;
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i] > parts[best]) best = i;
    return best;
}

// With at least one unit per part to give, no part stays empty: each empty one takes a unit
// from the currently largest.
void TopUpEmptyParts(TLegalArray& parts, int64_t total) {
    if (total < static_cast<int64_t>(parts.size())) return;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] >= 1) continue;
        const size_t largest = IndexOfLargest(parts);
        // The giver can't become empty: the parts add up to total, which is at least their number,
        // so while one is 0 another holds 2 or more. Total 3 over 3, 0, 0 goes to 2, 1, 0 and then
        // 1, 1, 1.
        --parts[largest];
        ++parts[i];
    }
}

int64_t Sum(const TLegalArray& parts) {
    int64_t s = 0;
    for (int64_t p : parts) s += p;
    return s;
}

bool SameTable(const TTableDef* table, const std::string& name) {
    return table && SameTextAscii(table->id, name);
}

bool IsPolygon(const TMapObject* obj) {
    auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    return poly && poly->IsPolygon();
}

} // namespace

int64_t RoundLegalArea(double area) {
    const double r = std::floor(area + 0.5);
    // Out of range or not a number: no legal area can come of it. 2^63 itself is a double but
    // no int64_t, hence the strict bound.
    if (!(r >= -0x1p63 && r < 0x1p63)) return 0;
    return static_cast<int64_t>(r);
}

bool HasLegalAreaField(const TMapDoc& doc, const TMapObject* obj) {
    const TTableDef* table = doc.TableOf(obj);
    return table && table->FieldByName(LegalField);
}

int64_t GetLegalArea(const TMapDoc& doc, const TMapObject* obj) {
    int64_t value = -1;
    // The reset matters for text such as "12.5", where the parser has left 12 in value; -1 leads
    // on to the area below.
    if (!ParseDecimal(Trim(doc.GetFieldValue(obj, LegalField)), value)) value = -1;
    if (value < 0 && dynamic_cast<const TPolyEnt*>(obj)) value = RoundLegalArea(doc.ObjectArea(obj));
    return value < 0 ? 0 : value;
}

void SetLegalArea(TMapDoc& doc, TMapObject* obj, int64_t value) {
    doc.SetFieldValue(obj, LegalField, IntToStr(value));
    doc.ProtectLegalArea(obj);
}

bool ParseLegalAreaText(std::string_view text, int64_t& value) {
    std::string s = Trim(text);
    std::erase(s, ' ');
    int64_t v = 0;
    // Parsed into a local, so the caller's value stays as it was when the text is refused.
    if (!ParseDecimal(std::string_view(s), v) || v < 0) return false;
    value = v;
    return true;
}

void DistributeLargestRemainder(TLegalArray& parts, int64_t total, const std::vector<double>& weights) {
    const size_t n = weights.size();
    parts.assign(n, 0);
    if (n == 0) return;
    double s = 0;
    for (double w : weights)
        if (w > 0) s += w; // NaN compares false and stays out
    std::vector<double> remainder(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        double share = 0;
        if (s > 0)
            share = weights[i] > 0 ? static_cast<double>(total) * weights[i] / s : 0.0;
        else
            share = static_cast<double>(total) / static_cast<double>(n);
        if (!std::isfinite(share)) share = 0; // an infinite weight gives no usable share
        parts[i] = static_cast<int64_t>(std::floor(share + ShareMargin));
        // Below zero when the margin lifted the share: 2.99999995 gives part 3 and remainder
        // -0.00000005, so that part comes last for a spare unit.
        remainder[i] = share - static_cast<double>(parts[i]);
    }
    // Total 10 over three equal weights floors to 3, 3, 3 and leaves 1, which the first part takes
    // because ties go to the lower index.
    int64_t left = total - Sum(parts);
    std::vector<bool> marked(n, false);
    size_t markedCount = 0;
    while (left > 0) {
        // Flooring normally leaves less than one unit per part, so one round is enough. More can
        // remain when an infinite weight has set the shares to 0; each further round then gives
        // every part one unit.
        if (markedCount == n) {
            marked.assign(n, false);
            markedCount = 0;
        }
        size_t best = n;
        for (size_t i = 0; i < n; ++i)
            if (!marked[i] && (best == n || remainder[i] > remainder[best])) best = i;
        ++parts[best];
        marked[best] = true;
        ++markedCount;
        --left;
    }
    // Shares lifted by the margin can add up to more than total; the excess comes off the largest
    // parts.
    while (left < 0) {
        --parts[IndexOfLargest(parts)];
        ++left;
    }
    TopUpEmptyParts(parts, total);
}

void DistributeNearestRounding(TLegalArray& parts, int64_t total, const std::vector<double>& targets) {
    const size_t n = targets.size();
    parts.assign(n, 0);
    if (n == 0) return;
    std::vector<double> t(n);
    for (size_t i = 0; i < n; ++i) {
        t[i] = std::max(targets[i], 0.0);
        parts[i] = RoundLegalArea(t[i]);
    }
    int64_t left = total - Sum(parts);
    const int64_t step = left > 0 ? 1 : -1;
    while (left != 0) {
        size_t best = n;
        double bestCost = 0;
        for (size_t i = 0; i < n; ++i) {
            if (parts[i] + step < 0) continue;
            const double p = static_cast<double>(parts[i]);
            // The change in distance from the target if this part moves one step. Targets 3.4 and
            // 5.6 with total 10 start as 3 and 6; raising the first costs 0.6 - 0.4 = 0.2, the
            // second 1.4 - 0.4 = 1, so the result is 4 and 6.
            const double cost = std::fabs(p + static_cast<double>(step) - t[i]) - std::fabs(p - t[i]);
            if (best == n || cost < bestCost - CostBand ||
                (std::fabs(cost - bestCost) <= CostBand && t[i] > t[best])) {
                best = i;
                bestCost = cost;
            }
        }
        // Reached only when lowering and every part is already 0.
        if (best == n) break;
        int64_t amount = 1;
        // Every move costs a full unit: the whole rest goes at once.
        if (bestCost >= 0.999999999) {
            amount = left < 0 ? -left : left;
            // Lowering stops at 0 for this part; the loop takes what is still left from the
            // others.
            if (step < 0) amount = std::min(amount, parts[best]);
            amount = std::max<int64_t>(amount, 1);
        }
        parts[best] += step * amount;
        left -= step * amount;
    }
    TopUpEmptyParts(parts, total);
}

double AreaForLegalShare(const TMapDoc& doc, const TMapObject* obj, const TAreaOverrides* areaOverrides) {
    if (areaOverrides && obj) {
        auto it = areaOverrides->find(obj->Id);
        if (it != areaOverrides->end()) return it->second;
    }
    return doc.ObjectArea(obj);
}

void DistributeOverObjects(TMapDoc& doc, TLegalArray& parts, int64_t total,
                           const std::vector<TMapObject*>& objects, const TAreaOverrides* areaOverrides) {
    std::vector<double> weights;
    weights.reserve(objects.size());
    // All weights are read before the first share is written; parts[i] belongs to objects[i]
    // throughout.
    for (const TMapObject* obj : objects) weights.push_back(AreaForLegalShare(doc, obj, areaOverrides));
    DistributeLargestRemainder(parts, total, weights);
    for (size_t i = 0; i < objects.size(); ++i) SetLegalArea(doc, objects[i], parts[i]);
}

void DistributeParcelLegalArea(TMapDoc& doc, TMapObject* parcel, int64_t legalArea,
                               const TAreaOverrides* areaOverrides) {
    if (!parcel || !HasLegalAreaField(doc, parcel)) return;
    SetLegalArea(doc, parcel, legalArea);
    TParentIndexScope scope(doc);
    std::vector<TMapObject*> subparcels;
    std::vector<TMapObject*> classes;
    // A polygon whose parent is the parcel has its anchor inside it, so its box meets the
    // parcel's: the view index gives these in document order without walking the whole map.
    TMapObjArray near;
    doc.ObjectsInBox(doc.ObjectBounds(parcel), near);
    for (TMapObject* obj : near) {
        if (obj == parcel || !IsPolygon(obj)) continue;
        const TTableDef* table = doc.TableOf(obj);
        if (!table || !table->FieldByName(LegalField)) continue;
        const bool isSub = SameTable(table, SubparcelTable);
        if (!isSub && !SameTable(table, QualityTable)) continue;
        // Boxes of neighbouring parcels overlap, so meeting the box only makes a candidate; the
        // parent decides.
        if (doc.ParentPolygonOf(obj, ParcelTable) != parcel) continue;
        (isSub ? subparcels : classes).push_back(obj);
    }
    TLegalArray shares;
    if (subparcels.empty()) {
        DistributeOverObjects(doc, shares, legalArea, classes, areaOverrides);
        return;
    }
    DistributeOverObjects(doc, shares, legalArea, subparcels, areaOverrides);
    // A parcel of 1000 with subparcel areas 600.4 and 400.2 gives shares 600 and 400; the classes
    // inside the second then split 400, not its measured area.
    for (size_t s = 0; s < subparcels.size(); ++s) {
        std::vector<TMapObject*> own;
        for (TMapObject* cls : classes)
            if (doc.ParentPolygonOf(cls, SubparcelTable) == subparcels[s]) own.push_back(cls);
        TLegalArray classShares;
        DistributeOverObjects(doc, classShares, shares[s], own, areaOverrides);
    }
}
