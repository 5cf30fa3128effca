/*
 * Pairs measured points with control points lying within a radius, computes their differences and
 * statistics, and writes both numbers into the labels of the measured points. The settings live in
 * the map's data as texts, one key per parameter index. PairControlPoints fills a result whose
 * pairs point into the document, so the points must still exist when ApplyCsLabels uses them;
 * CsStatistics needs only the stored differences. Number ranges and the point number comparison
 * decide which role a point may take and how the lists are ordered.
 */
#include "construct/uControlSurvey.h"

#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

// The position is the parameter index shared by CsParamKey, CsParamText and LoadCsParams, so the
// three must change together. The first eight are lower and upper bounds in turn, which the loader
// relies on.
constexpr const char* ParamNames[CsParamCount] = {"meres_psz_tol", "meres_psz_ig",       "meres_kod_tol",
                                                  "meres_kod_ig",  "ell_psz_tol",        "ell_psz_ig",
                                                  "ell_kod_tol",   "ell_kod_ig",         "sugar",
                                                  "elvalaszto",    "ell_felirat_torles", "ell_psz_szerint"};

// Infinity and NaN count as no number, so range checks and ordering compare finite values only.
bool ReadNumber(std::string_view s, double& v) {
    return TryStrToFloatInv(s, v) && std::isfinite(v);
}

// The comparator is no strict weak order (mixed numbers and texts form cycles), so no std::sort: a
// bottom-up merge sort only compares and copies, stays stable and keeps n log n for large maps.
template <class T, class Less> void StableMergeSort(std::vector<T>& items, Less less) {
    const size_t n = items.size();
    std::vector<T> buf(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            // Merges two sorted neighbouring runs into buf. The right item goes first only if it
            // is strictly less, which keeps equal items in order; the clamped mid and hi let a
            // short tail be copied as it is.
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) buf[k++] = less(items[j], items[i]) ? items[j++] : items[i++];
            while (i < mid) buf[k++] = items[i++];
            while (j < hi) buf[k++] = items[j++];
        }
        items.swap(buf);
    }
}

// Only ASCII letters are folded, independent of the locale; other bytes pass unchanged.
char LowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A point that may be paired. Both flags can be set when the ranges overlap; MayControl then
// settles the role pair by pair.
struct TCsCand {
    TMapPoint* Point = nullptr;
    bool IsCtrl = false;
    bool IsMeas = false;
};

// A possible pair; the indices refer to the candidates after their sorting by X.
struct TCand {
    int32_t CtrlIdx = 0;
    int32_t MeasIdx = 0;
    double Dist = 0;
};

// Tells whether a can be the control of b. If both could play both roles, the larger number is the
// control: of 101 and 205 it is 205. Equal numbers make no pair in either direction.
bool MayControl(const TCsCand& a, const TCsCand& b) {
    if (!a.IsCtrl || !b.IsMeas) return false;
    if (a.IsMeas && b.IsCtrl) return CsComparePointNumbers(Trim(a.Point->No), Trim(b.Point->No)) > 0;
    return true;
}

// Differences are control minus measured, and DY comes from the map's X, DX from its Y. Without
// heights on both points DM and D3D keep their defaults, and HasZ tells readers to ignore them.
TCsPair MakePair(TMapPoint* meas, TMapPoint* ctrl) {
    TCsPair p;
    p.Meas = meas;
    p.Ctrl = ctrl;
    p.DY = ctrl->X - meas->X;
    p.DX = ctrl->Y - meas->Y;
    p.D2D = std::hypot(p.DY, p.DX);
    p.HasZ = meas->HasZ && ctrl->HasZ;
    if (p.HasZ) {
        p.DM = ctrl->Z - meas->Z;
        p.D3D = std::sqrt(p.D2D * p.D2D + p.DM * p.DM);
    }
    return p;
}

// A missing template or a scale that is not positive counts as 1:1000.
double MapScaleOf(const TMapDoc& doc) {
    const double s = doc.Template ? doc.Template->mapScale : 0;
    return s > 0 ? s : 1000;
}

bool Listed(const std::vector<TTextEnt*>& list, const TTextEnt* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

} // namespace

void InitCsParams(TCsParams& params) {
    params = TCsParams{};
}

std::string CsParamKey(int32_t index) {
    if (index < 0 || index >= CsParamCount) return {};
    return std::string(CsKeyPrefix) + ParamNames[index];
}

std::string CsParamText(const TCsParams& params, int32_t index) {
    switch (index) {
    case 0:
        return params.MeasNo.Lo;
    case 1:
        return params.MeasNo.Hi;
    case 2:
        return params.MeasCode.Lo;
    case 3:
        return params.MeasCode.Hi;
    case 4:
        return params.CtrlNo.Lo;
    case 5:
        return params.CtrlNo.Hi;
    case 6:
        return params.CtrlCode.Lo;
    case 7:
        return params.CtrlCode.Hi;
    case 8:
        // Texts are compared when looking for changes, so radii count as equal when they agree to
        // three decimals: 0.05 and 0.0502 both give 0.050.
        return FormatFloatInv(params.Radius, 3);
    case 9:
        return params.Separator;
    // Off has to be written as "0", because the loader takes any other text, even an empty one, as
    // on.
    case 10:
        return params.DropCtrlLabels ? "1" : "0";
    // The opposite rule to the previous one: only "1" loads as on, so off can be stored as empty
    // text.
    case 11:
        return params.CtrlByNo ? "1" : "";
    default:
        return {};
    }
}

// A positive stored radius is the sign that settings exist; without it the defaults stay and the
// result is false. OnlySelected is not stored and starts off.
bool LoadCsParams(const TMapDoc* doc, TCsParams& params) {
    InitCsParams(params);
    if (!doc) return false;
    auto value = [doc](int32_t i) { return doc->Meta.Value(CsParamKey(i)); };
    double radius = 0;
    if (!ReadNumber(value(8), radius) || radius <= 0) return false;
    TCsRange* ranges[] = {&params.MeasNo, &params.MeasCode, &params.CtrlNo, &params.CtrlCode};
    for (int32_t r = 0; r < 4; ++r) {
        // Range r owns the keys 2r and 2r + 1, so the control numbers, r = 2, are read from 4 and
        // 5.
        ranges[r]->Lo = value(2 * r);
        ranges[r]->Hi = value(2 * r + 1);
    }
    params.Radius = radius;
    params.Separator = value(9);
    params.DropCtrlLabels = value(10) != "0";
    params.CtrlByNo = value(11) == "1";
    params.OnlySelected = false;
    return true;
}

bool CsParamsUnchanged(const TMapDoc* doc, const TCsParams& params) {
    if (!doc) return false;
    for (int32_t i = 0; i < CsParamCount; ++i)
        if (doc->Meta.Value(CsParamKey(i)) != CsParamText(params, i)) return false;
    return true;
}

// Writes only the texts that differ, so saving unchanged settings does not touch the map's data.
void SaveCsParams(TMapDoc* doc, const TCsParams& params) {
    if (!doc) return;
    for (int32_t i = 0; i < CsParamCount; ++i) {
        const std::string text = CsParamText(params, i);
        if (doc->Meta.Value(CsParamKey(i)) != text) doc->SetMapData(CsParamKey(i), text);
    }
}

// Bounds are inclusive and may be open on one side. With both empty any text passes; otherwise the
// text must be a number: for a lower bound of 100, 250 passes while 99 and A12 fail. A bound that
// is no number limits nothing, yet still demands a numeric text.
bool InCsRange(std::string_view text, const TCsRange& range) {
    const std::string lo = Trim(range.Lo);
    const std::string hi = Trim(range.Hi);
    if (lo.empty() && hi.empty()) return true;
    double v = 0;
    if (!ReadNumber(text, v)) return false;
    double bound = 0;
    if (!lo.empty() && ReadNumber(lo, bound) && v < bound) return false;
    if (!hi.empty() && ReadNumber(hi, bound) && v > bound) return false;
    return true;
}

// Two numbers compare by value, so 007 equals 7; anything else compares as text without case.
// Mixing the two rules makes cycles: 9 < 10 by value, 10 < 10a as a prefix, and 10a < 9 by first
// character.
int32_t CsComparePointNumbers(std::string_view a, std::string_view b) {
    double va = 0, vb = 0;
    if (ReadNumber(a, va) && ReadNumber(b, vb)) return va == vb ? 0 : (va < vb ? -1 : 1);
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Through unsigned char, bytes above 127 sort after ASCII whether or not char is signed.
        const auto ca = static_cast<unsigned char>(LowerChar(a[i]));
        const auto cb = static_cast<unsigned char>(LowerChar(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Collects the points that fit a role, finds all close pairs in a sweep along X, then accepts them
// from the shortest distance up. A point enters at most one pair. Points without a number are left
// out.
void PairControlPoints(TCsResult& result, const TMapDoc& doc, const TCsParams& params) {
    result = TCsResult{};
    // With CtrlByNo both roles use the measured ranges, so every candidate has both flags and the
    // numbers alone decide which point of a pair is the control.
    const TCsRange& ctrlNo = params.CtrlByNo ? params.MeasNo : params.CtrlNo;
    const TCsRange& ctrlCode = params.CtrlByNo ? params.MeasCode : params.CtrlCode;
    std::vector<TCsCand> cands;
    for (const auto& obj : doc.Objects) {
        if (obj->GetKind() != okPoint) continue;
        auto* p = static_cast<TMapPoint*>(obj.get());
        const std::string no = Trim(p->No);
        if (no.empty() || (params.OnlySelected && !p->Selected)) continue;
        TCsCand c;
        c.Point = p;
        c.IsCtrl = InCsRange(no, ctrlNo) && InCsRange(p->Code, ctrlCode);
        c.IsMeas = InCsRange(no, params.MeasNo) && InCsRange(p->Code, params.MeasCode);
        if (c.IsCtrl || c.IsMeas) cands.push_back(c);
    }
    std::stable_sort(cands.begin(), cands.end(),
                     [](const TCsCand& a, const TCsCand& b) { return a.Point->X < b.Point->X; });

    const double r = params.Radius > 0 ? params.Radius : 0;
    std::vector<TCand> pairs;
    const int32_t n = static_cast<int32_t>(cands.size());
    for (int32_t i = 0; i < n; ++i) {
        const TMapPoint* pi = cands[i].Point;
        for (int32_t j = i + 1; j < n; ++j) {
            const TMapPoint* pj = cands[j].Point;
            // Ending the loop here relies on the sorting by X: all later candidates are at least
            // as far away.
            if (pj->X - pi->X > r) break;
            if (std::abs(pi->Y - pj->Y) > r) continue;
            const double d = std::hypot(pj->X - pi->X, pj->Y - pi->Y);
            if (d > r) continue;
            // At most one of the two calls is true, since two points with both roles are told
            // apart by number.
            if (MayControl(cands[i], cands[j]))
                pairs.push_back({i, j, d});
            else if (MayControl(cands[j], cands[i]))
                pairs.push_back({j, i, d});
        }
    }
    // The indices break ties, so the order, and with it the pairing, is fully determined although
    // std::sort is not stable.
    std::sort(pairs.begin(), pairs.end(), [](const TCand& a, const TCand& b) {
        if (a.Dist != b.Dist) return a.Dist < b.Dist;
        if (a.CtrlIdx != b.CtrlIdx) return a.CtrlIdx < b.CtrlIdx;
        return a.MeasIdx < b.MeasIdx;
    });

    std::vector<char> taken(cands.size(), 0), controls(cands.size(), 0);
    // For distances C1-M1 0.02, C1-M2 0.03 and C2-M2 0.05, the first is accepted, the second falls
    // out because C1 is taken, and the third is accepted.
    for (const TCand& c : pairs) {
        if (taken[c.CtrlIdx] || taken[c.MeasIdx]) continue;
        taken[c.CtrlIdx] = taken[c.MeasIdx] = 1;
        controls[c.CtrlIdx] = 1;
        result.Pairs.push_back(MakePair(cands[c.MeasIdx].Point, cands[c.CtrlIdx].Point));
    }
    for (size_t i = 0; i < cands.size(); ++i) {
        // A point with both roles counts as a control only if it served as one; otherwise it
        // counts as measured and is never listed as unpaired. With CtrlByNo the unpaired list
        // therefore stays empty.
        if (controls[i] || (cands[i].IsCtrl && !cands[i].IsMeas)) {
            ++result.CtrlCount;
            if (!taken[i]) result.Unpaired.push_back(cands[i].Point);
        } else {
            ++result.FirstCount;
        }
    }
    StableMergeSort(result.Unpaired, [](const TMapPoint* a, const TMapPoint* b) {
        return CsComparePointNumbers(a->No, b->No) < 0;
    });
    StableMergeSort(result.Pairs, [](const TCsPair& a, const TCsPair& b) {
        const int32_t c = CsComparePointNumbers(a.Meas->No, b.Meas->No);
        return c != 0 ? c < 0 : CsComparePointNumbers(a.Ctrl->No, b.Ctrl->No) < 0;
    });
}

// The return value says whether the component exists; value is written even when it is false. Any
// component not named here gives the spatial distance.
bool CsPairValue(const TCsPair& pair, int32_t component, double& value) {
    switch (component) {
    case ccDY:
        value = pair.DY;
        return true;
    case ccDX:
        value = pair.DX;
        return true;
    case ccDM:
        value = pair.DM;
        return pair.HasZ;
    case ccD2D:
        value = pair.D2D;
        return true;
    default:
        value = pair.D3D;
        return pair.HasZ;
    }
}

// Pairs lacking the component are left out of Count too. Rms1 divides by 2n, giving the error of a
// single measurement from double ones: differences 3 and 4 give Mean 3.5, Rms 3.54 and Rms1
// sqrt(25 / 4) = 2.5. With nothing to count the defaults stay.
void CsStatistics(TCsStats& stats, const TCsPairs& pairs, int32_t component) {
    stats = TCsStats{};
    double sum = 0, sum2 = 0;
    for (const TCsPair& p : pairs) {
        double d = 0;
        if (!CsPairValue(p, component, d)) continue;
        ++stats.Count;
        sum += d;
        sum2 += d * d;
    }
    if (stats.Count == 0) return;
    stats.Mean = sum / stats.Count;
    stats.Rms = std::sqrt(sum2 / stats.Count);
    stats.Rms1 = std::sqrt(sum2 / (2.0 * stats.Count));
}

// 4 mm on the printed sheet in metres of terrain, so 4 m at 1:1000.
double CsLabelSearchRadius(const TMapDoc& doc) {
    return 0.004 * MapScaleOf(doc);
}

// Finds the text that shows the point's number. An anchored label must have its anchor within
// 0.001 of the point and counts as distance 0, so it beats a free one lying elsewhere; a free
// label must show exactly the number and lie within the search radius. Labels in skip are passed
// over.
TTextEnt* FindNumberLabel(const TMapDoc& doc, const TMapPoint* point, const std::vector<TTextEnt*>* skip) {
    if (!point) return nullptr;
    const std::string& no = point->No;
    const double radius = CsLabelSearchRadius(doc);
    TTextEnt* best = nullptr;
    double bestDist = 0;
    for (const auto& obj : doc.Objects) {
        if (obj->GetKind() != okText) continue;
        auto* t = static_cast<TTextEnt*>(obj.get());
        const bool smart = t->Tmpl.rfind("{$name}", 0) == 0;
        if (!smart && !(t->Tmpl.empty() && t->Text == no)) continue;
        if (skip && Listed(*skip, t)) continue;
        double dist = 0;
        if (t->HasAnchorPoint()) {
            const TPt a = t->AnchorPoint();
            if (std::hypot(a.X - point->X, a.Y - point->Y) >= 0.001) continue;
            if (t->Tmpl.empty()) {
                if (t->Text != no) continue;
            } else {
                // 7 is the length of {$name}. If no further placeholder follows, the whole text is
                // known: point 12 with {$name}/205 must read 12/205. Otherwise only the beginning
                // can be checked.
                const std::string rest = t->Tmpl.substr(7);
                if (rest.find('{') == std::string::npos ? t->Text != no + rest : t->Text.rfind(no, 0) != 0)
                    continue;
            }
        } else {
            if (t->Text != no) continue;
            dist = std::hypot(t->X - point->X, t->Y - point->Y);
            if (dist > radius) continue;
        }
        // At equal distance a label showing just the number replaces one that shows more.
        if (!best || dist < bestDist || (dist == bestDist && t->Text == no && best->Text != no)) {
            best = t;
            bestDist = dist;
        }
    }
    return best;
}

// Works in three passes: existing labels are rewritten, missing ones created, then control labels
// removed. Creation waits because its layer comes from the tally over all pairs, and removal comes
// last because both lists hold pointers that the searches still compare.
void ApplyCsLabels(TCsApplyCounts& counts, TMapDoc& doc, const TCsPairs& pairs, const TCsParams& params) {
    counts = TCsApplyCounts{};
    std::vector<TTextEnt*> firstLabels, dropLabels;
    std::map<int32_t, int32_t> layerTally;
    std::vector<const TCsPair*> missing;
    for (const TCsPair& pair : pairs) {
        const std::string tmpl = "{$name}" + params.Separator + pair.Ctrl->No;
        const std::string text = pair.Meas->No + params.Separator + pair.Ctrl->No;
        // Skipping dropLabels keeps a label already marked for removal from being reused for a
        // measured point.
        if (TTextEnt* label = FindNumberLabel(doc, pair.Meas, &dropLabels)) {
            firstLabels.push_back(label);
            ++layerTally[label->Layer];
            // A label that already reads right is neither touched nor counted, though its layer
            // has entered the tally.
            if (label->Tmpl != tmpl || label->Text != text) {
                if (!label->HasAnchorPoint()) {
                    label->FlagHidden = true;
                    label->FlagX = pair.Meas->X;
                    label->FlagY = pair.Meas->Y;
                }
                label->Tmpl = tmpl;
                label->Text = text;
                doc.AfterObjectChanged(label, true);
                ++counts.Modified;
            }
        } else {
            missing.push_back(&pair);
        }
        if (params.DropCtrlLabels) {
            // Labels taken for measured points are skipped, so that a control lying close by
            // cannot cause their removal.
            TTextEnt* own = FindNumberLabel(doc, pair.Ctrl, &firstLabels);
            if (own && !Listed(dropLabels, own)) dropLabels.push_back(own);
        }
    }
    // The most used label layer, the smaller number on a tie (std::map runs in ascending order).
    int32_t target = 0, most = 0;
    for (const auto& [layer, count] : layerTally)
        if (count > most) {
            target = layer;
            most = count;
        }
    const double scale = MapScaleOf(doc);
    for (const TCsPair* pair : missing) {
        auto label = std::make_unique<TTextEnt>();
        // most is 0 when no pair had a label; the new one then goes on the measured point's own
        // layer.
        label->Layer = most > 0 ? target : pair->Meas->Layer;
        const TLayerDef* layer = doc.Template ? doc.Template->LayerByNo(label->Layer) : nullptr;
        // An unknown layer or one that refuses the text counts as failed, and the unique_ptr frees
        // the label.
        if (!layer || !doc.LayerAcceptsObject(layer, label.get())) {
            ++counts.Failed;
            continue;
        }
        doc.ApplyLayerDefaults(label.get());
        // Set after the layer defaults so that these values prevail. The layer's offsets are
        // millimetres on the sheet: 2 at 1:500 moves the label 2 * 500 / 1000 = 1 m.
        label->X = pair->Meas->X + layer->labelDx * scale / 1000;
        label->Y = pair->Meas->Y + layer->labelDy * scale / 1000;
        label->HAlign = 0;
        label->VAlign = 0;
        label->FlagHidden = true;
        label->FlagX = pair->Meas->X;
        label->FlagY = pair->Meas->Y;
        label->Tmpl = "{$name}" + params.Separator + pair->Ctrl->No;
        label->Text = pair->Meas->No + params.Separator + pair->Ctrl->No;
        doc.AfterObjectChanged(doc.AddObject(std::move(label)), true);
        ++counts.Created;
    }
    // The list holds no label twice, so none is removed a second time.
    for (TTextEnt* t : dropLabels) {
        doc.RemoveObject(t);
        ++counts.Deleted;
    }
}
