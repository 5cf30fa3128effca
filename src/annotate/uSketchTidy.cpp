/*
 * Rearranges the texts of a survey sketch in place, so that lengths stand in rows beside the
 * segment they measure and point numbers in one or two rows at their point. Collect sorts the
 * visible texts into point labels, distance labels and fixed obstacles; the lengths are then
 * moved, and the point labels come last because the new frames of the lengths are obstacles for
 * them. The free functions decide which two points a written length belongs to, and the same tests
 * are repeated on each trial place, so that a moved length still binds to its own pair. Grid ids
 * are indexes into the point, segment and frame lists, so those lists may grow but must not be
 * reordered.
 */
#include "annotate/uSketchTidy.h"

#include "annotate/uOrthoDim.h"
#include "data/uSmartText.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_set>

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;
// Ends a point label that another follows in its row.
constexpr char RowSeparator = ',';

// An object whose layer has no definition, or a document without a template, counts as visible.
bool InScope(const TMapDoc& doc, const TMapObject& obj) {
    const TLayerDef* l = doc.Template ? doc.Template->LayerByNo(obj.Layer) : nullptr;
    return !l || l->visible;
}

// Here a missing layer definition means unlocked. Collect keeps a locked text in its list, because
// it still takes up room even though it must not move.
bool IsLocked(const TMapDoc& doc, const TMapObject& obj) {
    const TLayerDef* l = doc.Template ? doc.Template->LayerByNo(obj.Layer) : nullptr;
    return l && l->locked;
}

// Stable: x moves only past elements that are strictly greater, so labels that compare equal keep
// their list order. Cost grows with the square of the length, which suits the short lists of one
// chain or one site.
template <class T, class Less> void InsertionSort(std::vector<T>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i) {
        T x = v[i];
        size_t j = i;
        while (j > 0 && less(x, v[j - 1])) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = x;
    }
}

// Digits only, so a sign or a blank makes the text a non-integer. At most 18 digits are let
// through, and these fit in 64 bits.
bool IsInteger(const std::string& s, int64_t& v) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 19 &&
           TryStrToInt64(s, v);
}

} // namespace

// Takes off trailing blanks and at most one comma: "12, " becomes "12", while "12,," becomes
// "12,".
std::string StripTrailingComma(const std::string& text) {
    std::string s = TrimRight(text);
    if (!s.empty() && s.back() == RowSeparator) s.pop_back();
    return s;
}

bool StacksOnSketchRow(TPt inner, double innerHeight, TPt outer, double outerHeight) {
    const double h = std::max(innerHeight, outerHeight);
    // Rows of one height 1.6 apart; a little over that allows for rounded coordinates.
    const double step = std::fabs(outer.Y) - std::fabs(inner.Y);
    return inner.Y * outer.Y > 0 && std::fabs(outer.X - inner.X) <= 0.5 * h && step > 0 && step <= 1.7 * h;
}

// The row comma is ignored in either direction: label "12," matches the text "12", and label "12"
// matches "12,". The text itself is not trimmed.
bool IsSketchLabelText(const std::string& text, const std::string& label) {
    if (text == label) return true;
    const std::string bare = StripTrailingComma(label);
    return text == bare || text == bare + RowSeparator;
}

// Accepts a positive number that starts with a digit, with point or comma as decimal sign: "12,50"
// gives 12.5 with 2 decimals. The number of decimals matters to the callers, as it sets how
// closely a distance must agree. The outputs are written only on success.
bool ParseMeasureText(const std::string& text, double& value, int32_t& decimals) {
    std::string s = Trim(text);
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    std::replace(s.begin(), s.end(), ',', '.');
    double v = 0;
    if (!TryStrToFloatInv(s, v) || !(v > 0) || !std::isfinite(v)) return false;
    const size_t dot = s.find('.');
    decimals = dot == std::string::npos ? 0 : static_cast<int32_t>(s.size() - dot - 1);
    value = v;
    return true;
}

// Two plain integers compare by value, so "9" comes before "10" and "007" equals "7". Otherwise
// the lower-cased texts are compared, which puts "10a" before "9a".
int CompareSketchPointNumbers(const std::string& a, const std::string& b) {
    int64_t x = 0, y = 0;
    if (IsInteger(a, x) && IsInteger(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
    const std::string la = LowerAscii(a), lb = LowerAscii(b);
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

// The direction of a segment does not count, but both ends must match under the same pairing.
bool SameSketchSegment(TPt a, TPt b, TPt c, TPt d, double tol) {
    return (PtDist(a, c) <= tol && PtDist(b, d) <= tol) || (PtDist(a, d) <= tol && PtDist(b, c) <= tol);
}

// The farthest shift comes from the layout in TidyDistanceLabels: 4 steps of 0.75 of the height,
// hence 3 heights. With k = 1 and height 2 the reach is 6.5. If the steps there grow, this must
// grow too, or shifted lengths no longer bind.
double SketchMeasureReach(double k, double height) {
    // Half a map millimetre past the farthest shift: beyond the rounding of stored coordinates.
    return std::max(6 * k, 3 * height) + 0.5 * k;
}

// Recomputes the place of the unshifted row next to the line. The two offsets must equal those of
// the innermost row in the layout of TidyDistanceLabels: with gap 1, height 2 and no underline, -1
// on the under side and 1.5 above. A negative gap means that the writer's place is not known, and
// a middle-aligned text never stands there.
bool StandsWhereSketchLengthIsWritten(const TTextEnt& text, TPt a, TPt b, const TSketchMeasureLook& look) {
    if (look.Gap < 0) return false;
    double o = 0;
    if (text.VAlign == 2)
        o = -look.Gap;
    else if (text.VAlign == 0)
        o = look.Gap + (look.Underline ? 0.6 : 0.25) * look.Height;
    else
        return false;
    TPt at;
    double angle = 0;
    SegmentLabelPose(a, b, o, true, at, angle);
    // Stored coordinates are rounded to a tenth of a millimetre: a millimetre is beyond that.
    return PtDist(at, {text.X, text.Y}) <= 0.001;
}

TSketchMeasureLook SketchMeasureLook(const TMapDoc& doc, const TTextEnt& text, double k,
                                     std::optional<double> gapMm) {
    TTextStyle style;
    doc.EffectiveTextStyle(&text, style);
    const double h = (style.height > 0 ? style.height : 2) * k;
    TSketchMeasureLook look;
    look.Height = h;
    look.Underline = style.underline;
    // A given gap of zero or less means half the text height, the same rule that
    // TidyDistanceLabels uses. Without a value the gap keeps the default of the struct.
    if (gapMm) look.Gap = *gapMm > 0 ? *gapMm * k : h / 2;
    return look;
}

// Finds the two points whose distance the text states. A pair qualifies when its length, formatted
// with the text's decimals, gives the very same characters, when it runs within 3° of the text and
// when the text stands close enough to its midpoint. Among these, a pair whose length would be
// written exactly here wins, then the nearer midpoint, then the lower point indexes, so the answer
// does not depend on the order in which points are found. On false, a and b are left untouched.
bool BindSketchMeasure(const TTextEnt& text, double k, const TSketchMeasureLook& look,
                       const TSketchPointsNear& near, TPt& a, TPt& b) {
    double d = 0;
    int32_t n = 0;
    if (!ParseMeasureText(text.Text, d, n)) return false;
    const std::string written = Trim(text.Text);
    const TPt p{text.X, text.Y};
    // Half a unit of the last decimal: a text with two decimals stands for a length within 0.005
    // of it.
    const double rounding = 0.5 * std::pow(10.0, -n);
    const double along = SketchMeasureReach(k, look.Height), across = 6 * k;
    // Both ends of a pair the text stands beside lie within this of it.
    const double r = std::hypot(along + (d + rounding) / 2, across) * (1 + 1e-9) + 1e-6;
    // Two lists are needed, because the candidates are still being walked while the partners are
    // fetched anew for each of them.
    std::vector<std::pair<int32_t, TPt>> cand, partners;
    // The radius adds half the length to the reach along the line. For "10.00" with k = 1 and
    // height 2 it is the hypotenuse of 11.5025 and 6, about 12.97.
    near(p, r, cand);
    std::sort(cand.begin(), cand.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    const double sin3 = std::sin(3 * DegToRad);
    const double ta = text.Angle * DegToRad;
    const TPt dir{std::cos(ta), std::sin(ta)};
    // A partner of a point lies about the length away along the text (3° and the last decimal's
    // rounding either way): two small searches per point instead of every pair.
    const double spread = rounding * 1.01 + d * 2 * std::sin(1.5 * DegToRad) * 1.01 + 1e-6 * std::max(1.0, d);
    bool found = false, bestWritten = false;
    double bestDist = 0;
    std::pair<int32_t, int32_t> best{0, 0};
    for (const auto& [oi, pi] : cand)
        for (const double side : {1.0, -1.0}) {
            // The point may be either end of the segment, so its partner is sought both ways along
            // the text. For a length of 10.00 the search radius is about 0.53, nearly all of it
            // the 3° turn.
            near(pi + dir * (side * d), spread, partners);
            for (const auto& [oj, pj] : partners) {
                // Each pair turns up from both of its ends; keeping the one with the higher
                // partner index leaves it once, with a as the lower index. The partner search can
                // reach past r, so the partner's distance from the text is checked as well.
                if (oj <= oi || !(PtDist(pj, p) <= r)) continue;
                const double len = PtDist(pi, pj);
                // Comparing the formatted text instead of a tolerance ties the match to the
                // written precision: 12.46 fits "12.5" but not "12.50".
                if (len <= 0 || FormatFixedInv(len, n) != written) continue;
                const double th = std::atan2(pj.Y - pi.Y, pj.X - pi.X);
                // The sine of the difference is near zero for opposite directions too, so a text
                // may run against the order of its points.
                if (std::fabs(std::sin(th - ta)) > sin3) continue;
                const TPt m = (pi + pj) * 0.5;
                const TPt u = (pj - pi) * (1 / len);
                const TPt v = p - m;
                // The offset of the text from the midpoint, split into its part along the segment
                // and its part across it.
                if (std::fabs(Dot(v, u)) > along || std::fabs(Cross(u, v)) > across) continue;
                // Where the label writer puts this pair's length, the length is this pair's, even
                // when a parallel side of that length runs nearer (strips narrower than the gap).
                const bool at = StandsWhereSketchLengthIsWritten(text, pi, pj, look);
                const double dm = PtDist(m, p);
                const std::pair<int32_t, int32_t> order{oi, oj};
                if (found && bestWritten != at) {
                    if (!at) continue;
                } else if (found && !(dm < bestDist || (dm == bestDist && order < best))) {
                    continue;
                }
                found = true;
                bestWritten = at;
                bestDist = dm;
                best = order;
                a = pi;
                b = pj;
            }
        }
    return found;
}

// Binds a length that stands too far out to be matched by its place. The caller names the segment
// of the row beneath, and only points within tol of its two ends are paired. Direction and
// position are not looked at here, so the caller must have checked that the text stacks on that
// row. On false, a and b are left untouched.
bool BindSketchStackedMeasure(const TTextEnt& text, TPt endA, TPt endB, double tol,
                              const TSketchPointsNear& near, TPt& a, TPt& b) {
    double d = 0;
    int32_t n = 0;
    if (!ParseMeasureText(text.Text, d, n)) return false;
    const std::string written = Trim(text.Text);
    // The points that stand for either end, in list order, as the binding in place takes them.
    struct TEnd {
        int32_t Order;
        int End;
        TPt At;
    };
    std::vector<TEnd> ends;
    std::vector<std::pair<int32_t, TPt>> found;
    const TPt end[2] = {endA, endB};
    for (int e = 0; e < 2; ++e) {
        near(end[e], tol, found);
        for (const auto& [order, at] : found) ends.push_back({order, e, at});
    }
    // Equal distances are settled by which pair comes first, so the ends need a fixed order. A
    // point within tol of both ends is listed twice, which makes the end the second key.
    std::sort(ends.begin(), ends.end(), [](const TEnd& x, const TEnd& y) {
        return x.Order != y.Order ? x.Order < y.Order : x.End < y.End;
    });
    const TPt p{text.X, text.Y};
    bool bound = false;
    double bestDist = 0;
    for (size_t i = 0; i < ends.size(); ++i)
        for (size_t j = i + 1; j < ends.size(); ++j) {
            // A pair takes one point for each end; two points that stand for the same end are no
            // segment.
            if (ends[i].End == ends[j].End) continue;
            const TPt ci = ends[i].At, cj = ends[j].At;
            const double len = PtDist(ci, cj);
            if (len <= 0 || FormatFixedInv(len, n) != written) continue;
            const double dm = PtDist((ci + cj) * 0.5, p);
            // Strictly nearer, so on a tie the pair met first in list order stays.
            if (!bound || dm < bestDist) {
                bound = true;
                bestDist = dm;
                a = ci;
                b = cj;
            }
        }
    return bound;
}

// A scale of zero or less counts as 1, and the lower limit keeps the cell size above zero. Members
// are initialised in the order of their declaration, not of this list, so K must be declared
// before CellSize, and CellSize before the grids.
TSketchTidy::TSketchTidy(TMapDoc& doc, const TTidyOpts& opts)
    : Doc(doc), Opts(opts), K(opts.Scale > 0 ? opts.Scale : 1), CellSize(std::max(10 * K, 0.001)),
      FrameGrid(CellSize), PointGrid(CellSize), LineGrid(CellSize) {}

TSketchTidy::~TSketchTidy() = default;

double TSketchTidy::EffectiveHeight(const TTextEnt& t) const {
    return SketchTextHeight(Doc, t, K);
}

// Without a name, any point within r will do. Of several points at the same distance, the one
// latest in the document wins.
TMapPoint* TSketchTidy::NearestPointNamed(TPt p, double r, const std::string* name) {
    PointGrid.QueryAround(p, r);
    TMapPoint* best = nullptr;
    int32_t bestIndex = -1;
    double bestDist = 0;
    for (int32_t i : PointGrid.Results()) {
        TMapPoint* pt = Points[static_cast<size_t>(i)];
        if (name && pt->No != *name) continue;
        const double d = PtDist({pt->X, pt->Y}, p);
        // The grid reports whole cells, so points beyond r turn up as well and are dropped here.
        if (!(d <= r)) continue;
        if (!best || d < bestDist || (d == bestDist && i > bestIndex)) {
            best = pt;
            bestIndex = i;
            bestDist = d;
        }
    }
    return best;
}

// Points and segments are gathered in full before any text is classified, because a text may come
// before its points in the document. Each text then ends up as a point label, a distance label or,
// when neither fits, a fixed frame that the others must avoid.
void TSketchTidy::Collect() {
    for (const auto& obj : Doc.Objects) {
        if (!InScope(Doc, *obj)) continue;
        if (auto* t = dynamic_cast<TTextEnt*>(obj.get()))
            Texts.push_back(t);
        else if (auto* p = dynamic_cast<TMapPoint*>(obj.get())) {
            PointGrid.AddPoint(static_cast<int32_t>(Points.size()), {p->X, p->Y});
            Points.push_back(p);
        }
    }
    CollectLineSegments(Segs, Doc);
    for (size_t s = 0; s + 1 < Segs.size(); s += 2)
        LineGrid.AddSegment(static_cast<int32_t>(s / 2), Segs[s], Segs[s + 1]);
    const int32_t measCount = static_cast<int32_t>(Opts.MeasLayers.size());
    std::vector<int32_t> groups(Texts.size(), -1);
    std::vector<char> classified(Texts.size(), 0);
    for (size_t i = 0; i < Texts.size(); ++i) {
        TTextEnt* t = Texts[i];
        int32_t group = -1;
        const auto it = std::find(Opts.MeasLayers.begin(), Opts.MeasLayers.end(), t->Layer);
        // The group is the place of the layer in MeasLayers, and the map layer follows after them:
        // with two measurement layers the groups are 0, 1 and 2 for the map. The rows are later
        // sorted by this number. A layer named in both settings counts as a measurement layer.
        if (it != Opts.MeasLayers.end())
            group = static_cast<int32_t>(it - Opts.MeasLayers.begin());
        else if (t->Layer == Opts.MapLayer)
            group = measCount;
        // Group -1 keeps the text from being classified, so it becomes a fixed frame at the end.
        if (IsLocked(Doc, *t)) group = -1;
        groups[i] = group;
        if (group >= 0) {
            double value = 0;
            int32_t decimals = 0;
            // A label that already carries a row comma must still match the plain point number, so
            // "12," is looked up as "12".
            const std::string bare = Trim(StripTrailingComma(t->Text));
            // A measure with a decimal point is never taken for a point number.
            const bool measure =
                ParseMeasureText(bare, value, decimals) && t->Text.find('.') != std::string::npos;
            TMapPoint* pt = nullptr;
            // An anchored text takes the nearest point at its anchor, whatever that point is
            // called. Others must match the name of a point within 5 map millimetres. A whole
            // number such as "12" is tried as a point number first and as a length only if that
            // fails.
            if (t->HasAnchorPoint())
                pt = NearestPointNamed(t->AnchorPoint(), Opts.Tol, nullptr);
            else if (!measure)
                pt = NearestPointNamed({t->X, t->Y}, 5 * K, &bare);
            TPt a, b;
            if (pt) {
                PtLbls.push_back({t, pt, group, -1});
                classified[i] = 1;
            } else if (!t->Flagged && BindMeasurementText(*t, a, b)) {
                Dists.push_back({t, a, b, group, -1, i});
                classified[i] = 1;
            }
        }
    }
    // This starts from the lengths bound by their place, so it must follow the loop above; it must
    // also come before the fixed frames, or the rows it binds would be obstacles to themselves.
    BindStackedRows(groups, classified);
    // The chains take the list's order whether a length is bound beside its segment or stacked on
    // a row, so that a tidied sketch is tidied again in the same order.
    std::stable_sort(Dists.begin(), Dists.end(),
                     [](const TDistLbl& x, const TDistLbl& y) { return x.Index < y.Index; });
    for (size_t i = 0; i < Texts.size(); ++i) {
        if (classified[i]) continue;
        TPtArray f;
        SketchTextCorners(f, Doc, *Texts[i], K);
        double x0, y0, x1, y1;
        // A frame without bounds gets no grid entry but is stored all the same, which keeps list
        // positions and ids in step.
        if (QuadBounds(f, x0, y0, x1, y1))
            FrameGrid.AddBox(static_cast<int32_t>(FixedFrames.size()), x0, y0, x1, y1);
        FixedFrames.push_back(std::move(f));
    }
}

void TSketchTidy::BindStackedRows(const std::vector<int32_t>& groups, std::vector<char>& classified) {
    // The measure texts left over, by position.
    TCellGrid loose(CellSize);
    double tallest = 0;
    for (size_t i = 0; i < Texts.size(); ++i) {
        const TTextEnt& t = *Texts[i];
        double value = 0;
        int32_t decimals = 0;
        if (classified[i] || groups[i] < 0 || t.Flagged || !ParseMeasureText(t.Text, value, decimals))
            continue;
        loose.AddPoint(static_cast<int32_t>(i), {t.X, t.Y});
        tallest = std::max(tallest, EffectiveHeight(t));
    }
    if (tallest <= 0) return;
    const double sin3 = std::sin(3 * DegToRad);
    // Dists grows while rows bind, and a bound row may carry the next one.
    for (size_t d = 0; d < Dists.size(); ++d) {
        // A copy, because the push_back below may move the elements of Dists while this one is
        // still in use.
        const TDistLbl inner = Dists[d];
        const double len = PtDist(inner.A, inner.B);
        if (!(len > 0)) continue;
        const TPt u = (inner.B - inner.A) * (1 / len), m = (inner.A + inner.B) * 0.5;
        auto local = [&](const TTextEnt& t) {
            const TPt v = TPt{t.X, t.Y} - m;
            return TPt{Dot(v, u), Cross(u, v)};
        };
        const double hi = EffectiveHeight(*inner.Text);
        // A stacked row is at most 1.7 heights further out and 0.5 to the side, together about
        // 1.77, which 1.8 covers.
        loose.QueryAround({inner.Text->X, inner.Text->Y}, 1.8 * std::max(hi, tallest));
        // Grid results come in cell order; sorting makes the texts bind in list order.
        loose.SortResults();
        const std::vector<int32_t> near = loose.Results();
        for (const int32_t i : near) {
            TTextEnt& t = *Texts[static_cast<size_t>(i)];
            const TPt dir{std::cos(t.Angle * DegToRad), std::sin(t.Angle * DegToRad)};
            // The grid keeps texts that have been bound since it was filled, so each one is
            // checked again.
            if (classified[static_cast<size_t>(i)] || std::fabs(Cross(u, dir)) > sin3 ||
                !StacksOnSketchRow(local(*inner.Text), hi, local(t), EffectiveHeight(t)))
                continue;
            TPt a, b;
            if (!BindStackedText(t, inner.A, inner.B, a, b)) continue;
            Dists.push_back({&t, a, b, groups[static_cast<size_t>(i)], -1, static_cast<size_t>(i)});
            classified[static_cast<size_t>(i)] = 1;
        }
    }
}

bool TSketchTidy::BindStackedText(const TTextEnt& text, TPt endA, TPt endB, TPt& a, TPt& b) {
    return BindSketchStackedMeasure(
        text, endA, endB, Opts.Tol, [this](TPt p, double r, auto& found) { PointsNear(p, r, found); }, a, b);
}

bool TSketchTidy::BindMeasurementText(const TTextEnt& text, TPt& a, TPt& b) {
    // The tidy-up writes a length of its own where a label writer with its gap would.
    return BindSketchMeasure(
        text, K, SketchMeasureLook(Doc, text, K, Opts.Gap),
        [this](TPt p, double r, auto& found) { PointsNear(p, r, found); }, a, b);
}

// Gives the point index as the order, so lower numbers stand earlier in the document. The target
// is cleared first.
void TSketchTidy::PointsNear(TPt p, double r, std::vector<std::pair<int32_t, TPt>>& found) {
    found.clear();
    PointGrid.QueryAround(p, r);
    for (const int32_t i : PointGrid.Results()) {
        const TMapPoint* pt = Points[static_cast<size_t>(i)];
        const TPt at{pt->X, pt->Y};
        if (PtDist(at, p) <= r) found.push_back({i, at});
    }
}

// Gives the lengths of one segment a common chain number. The grid is filled during the walk, so a
// label meets only those before it, whose chain is already known. Ends that agree within Tol have
// midpoints that do too, so searching by midpoint loses no match.
void TSketchTidy::Chains() {
    TCellGrid mids(std::max(CellSize, Opts.Tol));
    for (size_t i = 0; i < Dists.size(); ++i) {
        TDistLbl& d = Dists[i];
        const TPt m = (d.A + d.B) * 0.5;
        mids.QueryAround(m, Opts.Tol);
        int32_t best = -1;
        for (int32_t j : mids.Results()) {
            const TDistLbl& o = Dists[static_cast<size_t>(j)];
            if (PtDist((o.A + o.B) * 0.5, m) > Opts.Tol) continue;
            // Equal midpoints are not enough: the two diagonals of a rectangle share theirs but
            // are different segments.
            const bool same = (PtDist(o.A, d.A) <= Opts.Tol && PtDist(o.B, d.B) <= Opts.Tol) ||
                              (PtDist(o.A, d.B) <= Opts.Tol && PtDist(o.B, d.A) <= Opts.Tol);
            if (same && (best < 0 || j < best)) best = j;
        }
        d.Chain = best >= 0 ? Dists[static_cast<size_t>(best)].Chain : ChainCount++;
        mids.AddPoint(static_cast<int32_t>(i), m);
    }
}

// Adds up what a label at q would disturb: 10 for each overlapped text, 3 for each line that comes
// within 0.3 h, 1 for one within h, and 3 for each point covered. Zero means a free place.
double TSketchTidy::DistanceLabelCost(const TPtArray& q, TPt a, TPt b, double h) {
    TPtArray q1, q2;
    InflateQuad(q1, q, 0.3 * h);
    InflateQuad(q2, q, h);
    double x0, y0, x1, y1;
    if (!QuadBounds(q2, x0, y0, x1, y1)) return 0;
    double cost = 0;
    // Ids below this count are fixed frames, the rest are new ones; the fixed list must therefore
    // stay complete from the first new frame on.
    const int32_t fixed = static_cast<int32_t>(FixedFrames.size());
    FrameGrid.Query(x0, y0, x1, y1);
    for (int32_t id : FrameGrid.Results()) {
        const TPtArray& f =
            id < fixed ? FixedFrames[static_cast<size_t>(id)] : NewFrames[static_cast<size_t>(id - fixed)];
        if (SketchQuadsOverlap(f, q)) cost += 10;
    }
    const TBBox box{x0, y0, x1, y1};
    LineGrid.Query(x0, y0, x1, y1);
    for (int32_t s : LineGrid.Results()) {
        const TPt p = Segs[2 * static_cast<size_t>(s)], r = Segs[2 * static_cast<size_t>(s) + 1];
        if (!BoxesIntersect(BoxOfPoints({p, r}), box)) continue;
        // The segment being measured costs nothing. With a gap of h / 2 it lies within the margin
        // of h and would otherwise be charged at every place.
        const bool own =
            (PtDist(p, a) <= 1e-6 && PtDist(r, b) <= 1e-6) || (PtDist(p, b) <= 1e-6 && PtDist(r, a) <= 1e-6);
        if (own) continue;
        if (SketchSegmentHitsQuad(p, r, q1))
            cost += 3;
        else if (SketchSegmentHitsQuad(p, r, q2))
            cost += 1;
    }
    const double g = 0.6 * K;
    PointGrid.Query(x0 - g, y0 - g, x1 + g, y1 + g);
    for (int32_t i : PointGrid.Results()) {
        const TMapPoint* pt = Points[static_cast<size_t>(i)];
        if (pt->X < x0 - g || pt->X > x1 + g || pt->Y < y0 - g || pt->Y > y1 + g) continue;
        if (SketchPointInQuad(q, {pt->X, pt->Y})) cost += 3;
    }
    return cost;
}

// Call this once the text has its final place, since the frame is taken from where it stands now.
// The id continues after the fixed frames and must be taken before the push_back.
void TSketchTidy::AddNewFrame(const TTextEnt& t) {
    TPtArray f;
    SketchTextCorners(f, Doc, t, K);
    double x0, y0, x1, y1;
    if (QuadBounds(f, x0, y0, x1, y1))
        FrameGrid.AddBox(static_cast<int32_t>(FixedFrames.size() + NewFrames.size()), x0, y0, x1, y1);
    NewFrames.push_back(std::move(f));
}

// Each chain is tried on both sides of its line with nine shifts along it, 18 places in all, and
// the cheapest one that keeps every length bound is used. Chains are handled one after another,
// and the frames of those already placed count as obstacles for the next.
void TSketchTidy::TidyDistanceLabels(TTidyResult& result) {
    Chains();
    std::vector<std::vector<int32_t>> chains(static_cast<size_t>(ChainCount));
    for (size_t i = 0; i < Dists.size(); ++i)
        chains[static_cast<size_t>(Dists[i].Chain)].push_back(static_cast<int32_t>(i));
    for (std::vector<int32_t>& chain : chains) {
        if (chain.empty()) continue;
        // Puts the measurement layers in their order and the map layer last; within a layer the
        // list order stays.
        InsertionSort(chain, [&](int32_t x, int32_t y) {
            return Dists[static_cast<size_t>(x)].Group < Dists[static_cast<size_t>(y)].Group;
        });
        // The last label, the map's when there is one, supplies the segment, the preferred side
        // and the underline for the whole chain.
        const TDistLbl& ref = Dists[static_cast<size_t>(chain.back())];
        TPt m;
        double alpha = 0;
        SegmentLabelPose(ref.A, ref.B, 0, true, m, alpha);
        const double ar = alpha * DegToRad;
        const TPt n{-std::sin(ar), std::cos(ar)}, t{std::cos(ar), std::sin(ar)};
        double h = 0;
        for (int32_t i : chain) h = std::max(h, EffectiveHeight(*Dists[static_cast<size_t>(i)].Text));
        const double gap = Opts.Gap > 0 ? Opts.Gap * K : h / 2;
        // The side on which the reference label stands now; a label exactly on the line counts as
        // the positive side.
        const int side = Dot(n, TPt{ref.Text->X, ref.Text->Y} - m) >= 0 ? 1 : -1;
        TTextStyle lastStyle;
        Doc.EffectiveTextStyle(Dists[static_cast<size_t>(chain.back())].Text, lastStyle);
        const size_t count = chain.size();
        // The list reads from top to bottom on either side, so the first label is next to the line
        // below it and the last one is next to the line above it. Three labels with h = 2, gap 1
        // and no underline get offsets -1, -4.2, -7.4 below and 7.9, 4.7, 1.5 above.
        auto layout = [&](int sigma, int u) {
            for (size_t j = 0; j < count; ++j) {
                TTextEnt& x = *Dists[static_cast<size_t>(chain[j])].Text;
                double o = 0;
                if (sigma < 0) {
                    o = -(static_cast<double>(j) * 1.6 * h + gap);
                    x.VAlign = 2;
                } else {
                    o = static_cast<double>(count - 1 - j) * 1.6 * h + gap +
                        (lastStyle.underline ? 0.6 : 0.25) * h;
                    x.VAlign = 0;
                }
                const TPt at = m + t * (u * 0.75 * h) + n * o;
                x.X = at.X;
                x.Y = at.Y;
                x.Angle = alpha;
                x.HAlign = 1;
                x.Just = 1;
            }
        };
        struct TPose {
            double X, Y, Angle;
            int32_t HAlign, VAlign, Just;
        };
        // The trials move the texts themselves, because the binding tests read their position; the
        // former poses are kept in case no place will do.
        std::vector<TPose> was;
        for (int32_t i : chain) {
            const TTextEnt& x = *Dists[static_cast<size_t>(i)].Text;
            was.push_back({x.X, x.Y, x.Angle, x.HAlign, x.VAlign, x.Just});
        }
        double bestCost = 0;
        int bestSigma = side, bestU = 0;
        bool have = false;
        for (int f = 0; f < 2; ++f)
            for (int u = -4; u <= 4; ++u) {
                const int sigma = f == 0 ? side : -side;
                layout(sigma, u);
                // A place where a length would be read as another segment's (or as nobody's) is
                // not its own: the next run would take it for that segment's.
                if (!ChainStaysBound(chain, sigma)) continue;
                double cost = f + std::abs(u);
                for (int32_t i : chain) {
                    TPtArray q;
                    SketchTextCorners(q, Doc, *Dists[static_cast<size_t>(i)].Text, K);
                    cost += DistanceLabelCost(q, ref.A, ref.B, h);
                }
                // On equal cost the earlier trial stays, which favours the present side.
                if (!have || cost < bestCost) {
                    have = true;
                    bestCost = cost;
                    bestSigma = sigma;
                    bestU = u;
                }
            }
        if (!have) {
            // No place keeps every length its segment's: they stay where they stand.
            for (size_t j = 0; j < count; ++j) {
                TTextEnt& x = *Dists[static_cast<size_t>(chain[j])].Text;
                x.X = was[j].X;
                x.Y = was[j].Y;
                x.Angle = was[j].Angle;
                x.HAlign = was[j].HAlign;
                x.VAlign = was[j].VAlign;
                x.Just = was[j].Just;
                // These texts were left out of the fixed frames as distance labels, so their
                // frames are entered here to keep later labels off them.
                AddNewFrame(x);
            }
            continue;
        }
        // The last trial left the texts on the far side at the outermost shift, so the chosen
        // layout has to be applied again.
        layout(bestSigma, bestU);
        for (int32_t i : chain) {
            AddNewFrame(*Dists[static_cast<size_t>(i)].Text);
            Doc.ObjectGeometryChanged(Dists[static_cast<size_t>(i)].Text);
        }
        result.DistanceTexts += static_cast<int32_t>(count);
        if (count > 1) ++result.Chains;
    }
}

// Tests the texts where they stand now, so the trial layout must be applied first. It follows the
// order used in Collect, binding by place and then by the row beneath, and each length must come
// back to its own two ends. A length that binds by place to another pair fails at once, without a
// try at the row.
bool TSketchTidy::ChainStaysBound(const std::vector<int32_t>& chain, int sigma) {
    // The rows run outwards from the line: upwards in the list on the under side, downwards above.
    const size_t count = chain.size();
    for (size_t j = 0; j < count; ++j) {
        const TDistLbl& x = Dists[static_cast<size_t>(chain[j])];
        TPt a, b;
        if (BindMeasurementText(*x.Text, a, b)) {
            if (!SameSketchSegment(a, b, x.A, x.B, 1e-6)) return false;
            continue;
        }
        // Beyond the reach of the binding in place a length is bound by the row it stacks on.
        const bool innermost = sigma < 0 ? j == 0 : j + 1 == count;
        // The row next to the line has no row beneath it to be bound through.
        if (innermost) return false;
        const TDistLbl& inner = Dists[static_cast<size_t>(chain[sigma < 0 ? j - 1 : j + 1])];
        const double len = PtDist(inner.A, inner.B);
        if (!(len > 0)) return false;
        const TPt u = (inner.B - inner.A) * (1 / len), m = (inner.A + inner.B) * 0.5;
        auto local = [&](const TTextEnt& t) {
            const TPt v = TPt{t.X, t.Y} - m;
            return TPt{Dot(v, u), Cross(u, v)};
        };
        if (!StacksOnSketchRow(local(*inner.Text), EffectiveHeight(*inner.Text), local(*x.Text),
                               EffectiveHeight(*x.Text)) ||
            !BindStackedText(*x.Text, inner.A, inner.B, a, b) || !SameSketchSegment(a, b, x.A, x.B, 1e-6))
            return false;
    }
    return true;
}

// For a text with a template the comma goes into the template and the text is expanded anew; a
// comma in the text alone would be lost at the next expansion. One trailing comma is taken off
// first, so repeated calls do not pile up commas.
void TSketchTidy::SetComma(TTextEnt& t, bool comma) {
    if (!t.Tmpl.empty()) {
        t.Tmpl = StripTrailingComma(t.Tmpl);
        if (comma) t.Tmpl += RowSeparator;
        if (!Lookup) Lookup = std::make_unique<TSmartLookup>(&Doc);
        int32_t failed = 0;
        std::string first;
        t.Text = ExpandSmartText(&Doc, t.Tmpl, t.AnchorPoint(), Lookup.get(), nullptr, failed, first);
    } else {
        t.Text = StripTrailingComma(t.Text);
        if (comma) t.Text += RowSeparator;
    }
}

// Groups the labels into sites of points that coincide, joins each site into one or two rows, has
// all sites placed together and then writes the pose of each text. Commas are set before the
// widths are estimated, as they are part of the row.
void TSketchTidy::TidyPointLabels(TTidyResult& result) {
    if (PtLbls.empty()) return;
    const int32_t mapGroup = static_cast<int32_t>(Opts.MeasLayers.size());
    struct TSite {
        TPt Pos;
        bool Map = false;
        std::vector<int32_t> Labels;
    };
    std::vector<TSite> sites;
    TCellGrid siteGrid(std::max(Opts.Tol, CellSize));
    auto newSite = [&](TPt p, bool map) {
        siteGrid.AddPoint(static_cast<int32_t>(sites.size()), p);
        sites.push_back({p, map, {}});
        return static_cast<int32_t>(sites.size()) - 1;
    };
    auto pointOf = [](const TPtLbl& l) { return TPt{l.Point->X, l.Point->Y}; };
    // Map labels found the sites first, and measurement labels then join them. Map points share a
    // site only within 0.001, so two of them that lie close together are not merged by Tol.
    for (size_t i = 0; i < PtLbls.size(); ++i) {
        TPtLbl& l = PtLbls[i];
        if (l.Group != mapGroup) continue;
        const TPt p = pointOf(l);
        siteGrid.QueryAround(p, 0.001);
        int32_t best = -1;
        for (int32_t s : siteGrid.Results())
            if (sites[static_cast<size_t>(s)].Map && PtDist(sites[static_cast<size_t>(s)].Pos, p) <= 0.001)
                best = std::max(best, s);
        l.Site = best >= 0 ? best : newSite(p, true);
    }
    for (size_t i = 0; i < PtLbls.size(); ++i) {
        TPtLbl& l = PtLbls[i];
        if (l.Group == mapGroup) continue;
        const TPt p = pointOf(l);
        siteGrid.QueryAround(p, Opts.Tol);
        int32_t best = -1;
        double bestValue = 0;
        for (int32_t s : siteGrid.Results()) {
            const double d = PtDist(sites[static_cast<size_t>(s)].Pos, p);
            if (d > Opts.Tol) continue;
            // The surcharge makes a map site within Tol win over a nearer one without a map label:
            // with Tol 0.05, a map site at 0.04 counts 0.04, another at 0.01 counts 0.06.
            const double value = d + (sites[static_cast<size_t>(s)].Map ? 0 : Opts.Tol);
            if (best < 0 || value < bestValue || (value == bestValue && s < best)) {
                best = s;
                bestValue = value;
            }
        }
        l.Site = best >= 0 ? best : newSite(p, false);
    }
    for (size_t i = 0; i < PtLbls.size(); ++i)
        sites[static_cast<size_t>(PtLbls[i].Site)].Labels.push_back(static_cast<int32_t>(i));

    // Items: the site's rows, the point of its last label and the directions of its lines.
    TLineDirIndex dirs(Segs, Opts.Tol);
    TPtLabelItems items;
    double height = 0;
    for (const TPtLbl& l : PtLbls) height = std::max(height, EffectiveHeight(*l.Text));
    std::vector<size_t> rowBreak(sites.size());
    for (size_t s = 0; s < sites.size(); ++s) {
        std::vector<int32_t>& labels = sites[s].Labels;
        // The map group has the highest number, so its labels end up last in the site, and the
        // second row starts with them.
        InsertionSort(labels, [&](int32_t x, int32_t y) {
            const TPtLbl& a = PtLbls[static_cast<size_t>(x)];
            const TPtLbl& b = PtLbls[static_cast<size_t>(y)];
            if (a.Group != b.Group) return a.Group < b.Group;
            return CompareSketchPointNumbers(a.Point->No, b.Point->No) < 0;
        });
        // Index of the first map label that follows a measurement label, or the number of labels
        // when the site has a single row. It is never 0, so the first row is never empty.
        size_t brk = labels.size();
        for (size_t j = 1; j < labels.size(); ++j)
            if (PtLbls[static_cast<size_t>(labels[j - 1])].Group != mapGroup &&
                PtLbls[static_cast<size_t>(labels[j])].Group == mapGroup) {
                brk = j;
                break;
            }
        rowBreak[s] = brk;
        std::string text;
        for (size_t j = 0; j < labels.size(); ++j) {
            // A comma follows only where the row goes on. Measured points 12 and 14 with map point
            // 7 give "12,14" and below it "7".
            const bool sameRowNext = j + 1 < labels.size() && j + 1 != brk;
            TTextEnt& t = *PtLbls[static_cast<size_t>(labels[j])].Text;
            SetComma(t, sameRowNext);
            if (j == brk) text += '\n';
            text += t.Text;
        }
        TPtLabelItem it;
        it.Text = text;
        // The last label's point is a map point whenever the site has a map label.
        it.Pt = pointOf(PtLbls[static_cast<size_t>(labels.back())]);
        dirs.DirectionsAt(it.Pt, it.Dirs);
        items.push_back(std::move(it));
    }
    // Obstacles: every frame, the points no label stands for, other texts' leaders, every line.
    std::vector<TPtArray> frames = FixedFrames;
    frames.insert(frames.end(), NewFrames.begin(), NewFrames.end());
    std::vector<char> labelled(Points.size(), 0);
    // Points within Tol of a labelled one are covered by its site and are not obstacles.
    for (const TPtLbl& l : PtLbls) {
        PointGrid.QueryAround(pointOf(l), Opts.Tol);
        for (int32_t i : PointGrid.Results()) {
            const TMapPoint* pt = Points[static_cast<size_t>(i)];
            if (PtDist({pt->X, pt->Y}, pointOf(l)) <= Opts.Tol) labelled[static_cast<size_t>(i)] = 1;
        }
    }
    TPtArray loose, leaders;
    for (size_t i = 0; i < Points.size(); ++i)
        if (!labelled[i]) loose.push_back({Points[i]->X, Points[i]->Y});
    std::unordered_set<const TTextEnt*> isLabel;
    for (const TPtLbl& l : PtLbls) isLabel.insert(l.Text);
    for (const TTextEnt* t : Texts)
        if (t->Flagged && !isLabel.count(t)) {
            leaders.push_back({t->FlagX, t->FlagY});
            leaders.push_back({t->X, t->Y});
        }
    TPtLabelOptions o;
    // If either distance is set, both are used as given, and one left at 0 stays 0; the defaults
    // of 1 and 0.5 map millimetres apply only when neither is set.
    const bool given = Opts.DX > 0 || Opts.DY > 0;
    o.DX = (given ? Opts.DX : 1) * K;
    o.DY = (given ? Opts.DY : 0.5) * K;
    o.Height = height;
    o.Clearance = 0.6 * K;
    o.Mirror = true;
    o.AutoLeader = true;
    o.Rotate = Opts.Rotate;
    o.MaxLeader = Opts.MaxFlag * K;
    TPtLabelPlaces places;
    PlaceLabels(places, items, o, frames, loose, leaders, Segs);

    const double h = height > 0 ? height : 1;
    for (size_t s = 0; s < sites.size(); ++s) {
        // Places, items and sites share one index.
        const TPtLabelPlace& place = places[s];
        const std::vector<int32_t>& labels = sites[s].Labels;
        const size_t brk = rowBreak[s];
        const int rows = brk < labels.size() ? 2 : 1;
        std::vector<double> width(labels.size());
        double rowW[2] = {0, 0};
        for (size_t j = 0; j < labels.size(); ++j) {
            const TTextEnt& t = *PtLbls[static_cast<size_t>(labels[j])].Text;
            TTextStyle st;
            Doc.EffectiveTextStyle(&t, st);
            // Widths are estimated at the common height h, the tallest label's, and not at the
            // label's own.
            width[j] = EstimateTextWidth(t.Text, h) *
                       (LowerAscii(st.font).find("narrow") != std::string::npos ? 0.82 : 1);
            rowW[j < brk ? 0 : 1] += width[j];
        }
        const double c = std::cos(place.Angle * DegToRad), sn = std::sin(place.Angle * DegToRad);
        // Turns row coordinates, x along the row and y up from the placed position, into map
        // coordinates.
        auto world = [&](double x, double y) {
            return TPt{place.Pos.X + x * c - y * sn, place.Pos.Y + x * sn + y * c};
        };
        for (int r = 0; r < rows; ++r) {
            const size_t from = r == 0 ? 0 : brk, to = r == 0 ? brk : labels.size();
            double x0 = 0, y = 0;
            int32_t va = 0;
            // 0 centred on x0, 1 starting at it, 2 ending at it
            int anchor = 0;
            if (!place.Leader) {
                const double w = std::max(rowW[0], rowW[1]);
                // The middle of the block relative to the position: half a width to the right for
                // alignment 0, none for 1, half a width to the left for 2.
                x0 = (1 - place.HAlign) * w / 2;
                const double g = (place.VAlign < 0 || place.VAlign >= 2) ? h
                                 : place.VAlign == 0                     ? -(rows - 1) * 1.6 * h
                                                                         : (h - (rows - 1) * 1.6 * h) / 2;
                // For two rows with h = 2 the values of y are 3.2 and 0 when the block stands on
                // the position, -2 and -5.2 when it hangs below, and 0.6 and -2.6 when it is
                // centred.
                y = -g - r * 1.6 * h;
                va = 0;
                anchor = 0;
            } else {
                x0 = place.LeaderLeft ? -0.3 * h : 0.3 * h;
                TTextStyle st;
                Doc.EffectiveTextStyle(PtLbls[static_cast<size_t>(labels[from])].Text, st);
                // With a leader the first row stands above the position and the second hangs below
                // it; an underline needs more room above.
                if (r == 0) {
                    y = (st.underline ? 0.7 : 0.3) * h;
                    va = 0;
                } else {
                    y = -0.35 * h;
                    va = 2;
                }
                anchor = place.LeaderLeft ? 2 : 1;
            }
            std::vector<std::pair<double, int32_t>> pos(to - from); // x and ha of each label
            // A label alone in its row uses its own alignment, so its place does not depend on the
            // estimated width.
            if (to - from == 1) {
                pos[0] = {x0, anchor == 0 ? 1 : (anchor == 1 ? 0 : 2)};
            } else if (anchor == 2) {
                // A row that ends at x0 is laid from its last label backwards, each label ending
                // where the next one begins.
                double x = x0;
                for (size_t j = to; j-- > from;) {
                    pos[j - from] = {x, 2};
                    x -= width[j];
                }
            } else {
                // Labels follow one another from the left end. Widths 4 and 6 centred on 0 start
                // at -5 and -1.
                double x = anchor == 0 ? x0 - rowW[r] / 2 : x0;
                for (size_t j = from; j < to; ++j) {
                    pos[j - from] = {x, 0};
                    x += width[j];
                }
            }
            for (size_t j = from; j < to; ++j) {
                const TPtLbl& l = PtLbls[static_cast<size_t>(labels[j])];
                TTextEnt& t = *l.Text;
                const TPt at = world(pos[j - from].first, y);
                t.X = at.X;
                t.Y = at.Y;
                t.Angle = place.Angle;
                t.HAlign = pos[j - from].second;
                t.VAlign = va;
                t.Just = t.HAlign;
                // Clears the leader of every label first; the tip is still set to the label's own
                // point.
                t.Flagged = false;
                t.FlagLeft = false;
                t.FlagHidden = true;
                t.FlagX = l.Point->X;
                t.FlagY = l.Point->Y;
            }
        }
        // One label of the first row carries the leader for the whole site: the last when the
        // leader is on the left, otherwise the first. This must follow the loop above, which
        // resets flags and positions.
        if (place.Leader && brk > 0) {
            const size_t carrier = place.LeaderLeft ? brk - 1 : 0;
            TTextEnt& t = *PtLbls[static_cast<size_t>(labels[carrier])].Text;
            t.FlagHidden = false;
            t.Flagged = true;
            t.FlagLeft = place.LeaderLeft;
            t.X = place.Pos.X;
            t.Y = place.Pos.Y;
            t.VAlign = 2;
        }
        // Reported after the carrier has its final pose, so the document sees finished geometry.
        for (int32_t i : labels) Doc.ObjectGeometryChanged(PtLbls[static_cast<size_t>(i)].Text);
        result.PointTexts += static_cast<int32_t>(labels.size());
        if (rows == 2) ++result.TwoRowSites;
    }
}

// Counts from an earlier call are cleared first. Collect has to run before either tidying step, as
// both work on the lists and grids it fills.
void TidySketch(TTidyResult& result, TMapDoc& doc, const TTidyOpts& opts) {
    result = TTidyResult{};
    TSketchTidy tidy(doc, opts);
    tidy.Collect();
    tidy.TidyDistanceLabels(result);
    tidy.TidyPointLabels(result);
}
