/*
 * Turns a measured baseline and its offset points into a plan of lines, symbols and texts. Build
 * derives the baseline frame and the sizes first, then lays out the arrow, the offset lines, the
 * baseline, the abscissa texts and last the ordinate texts. Positions are worked out as p along
 * the baseline and q across it, and turned into map points when drawn. The steps share Groups and
 * Obstacles: FootGroups fills the groups that later steps read, and a lone ordinate is placed by
 * testing the boxes recorded before it, so the order of the steps shapes the result.
 */
#include "annotate/uOrthoDim.h"

#include "model/uTemplateSymbology.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Eps = 0.0001;
constexpr double RadToDeg = 180.0 / std::numbers::pi;

// A box in the baseline frame: p along A->B, q along its left normal.
struct TBox {
    double PMin = 0, PMax = 0, QMin = 0, QMax = 0;
};

// Takes the two ends of each range in either order, because callers multiply by a side or
// direction of -1. Side -1 with distances 2 and 5 gives q from -5 to -2.
TBox MakeBox(double p1, double p2, double q1, double q2) {
    return {std::min(p1, p2), std::max(p1, p2), std::min(q1, q2), std::max(q1, q2)};
}

// The items whose feet coincide within Eps on one side of the baseline; they share one offset line
// and one right-angle mark.
struct TGroup {
    double Pos = 0;
    int32_t Side = 1;
    std::vector<int32_t> Items; // nearest first
    bool HasMark = false;
    // Direction along the baseline, 1 or -1, in which the mark and the ordinate texts lie as seen
    // from the foot.
    int32_t Along = 1;
    TPt Foot;
};

// A text laid out on one axis: Anchor is the alignment point and Start to End the stretch it
// covers. Code 1 lets the text end at Anchor, -1 lets it begin there. Level is the row, counted
// away from the line the text belongs to.
struct TLbl {
    double Pos = 0;
    double Anchor = 0;
    double Start = 0, End = 0;
    double Sort = 0;
    std::string Text;
    bool Dash = false;
    int32_t Code = 1;
    int32_t Side = 1;
    int32_t Level = 0;
};
using TLbls = std::vector<TLbl>;

// Insertion sort: stable, and safe with any values the input may hold.
template <class T, class Less> void InsertionSort(std::vector<T>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i) {
        T x = std::move(v[i]);
        size_t j = i;
        // Testing j first bounds the loop even when less gives inconsistent answers, as
        // comparisons with NaN do. Equal elements do not pass each other as long as less is
        // strict.
        while (j > 0 && less(x, v[j - 1])) {
            v[j] = std::move(v[j - 1]);
            --j;
        }
        v[j] = std::move(x);
    }
}

// Degrees in (-180, 180]: a negated vector's negative zero does not give -180.
double AngleOf(TPt d) {
    const double a = std::atan2(d.Y, d.X) * RadToDeg;
    return a <= -180 ? a + 360 : a;
}

// Serves one Build call: Groups and Obstacles are only appended to. The plan, items, definition
// and template are held by reference or pointer and must outlive the builder.
class TDimBuilder {
public:
    TDimBuilder(TOrthoDimPlan& plan, TPt a, TPt b, const TOrthoDimItems& items, const TOrthoDimDef& def,
                double s, const TTemplate* tmpl)
        : Plan(plan), A(a), B(b), Items(items), Def(def), S(s), Tmpl(tmpl) {}
    void Build(double baseLength);

private:
    TOrthoDimPlan& Plan;
    TPt A, B;
    const TOrthoDimItems& Items;
    const TOrthoDimDef& Def;
    double S;
    const TTemplate* Tmpl;
    double T = 0;
    TPt U, N;
    // C is the largest reach of the drawn right-angle symbol from its origin and stays 0 when
    // there is none; FootGroups relies on that to decide HasMark.
    double Gap = 0, Off = 0, HAbs = 2, HOrd = 2, C = 0;
    int32_t Majority = 1;
    // Only Collisions reads this list, so whatever SingleOrdinate has to avoid must be added
    // before it runs.
    std::vector<TBox> Obstacles;
    std::vector<TGroup> Groups;

    const TSymbol* Symbol(const std::string& code) const {
        return Tmpl && !code.empty() ? Tmpl->SymbolWithCode(code) : nullptr;
    }
    double LayerTextHeight(int32_t layer) const;
    // The symbol's extent in its own coordinates, scaled to its drawn size, times s.
    TBox SymbolExtent(const TSymbol& sym) const;
    TPt At(double p, double q = 0) const { return A + U * p + N * q; }
    void AddSymbol(TPt at, double angle, const std::string& code, int32_t layer);
    void AddLine(TPtArray pts, int32_t layer);
    void AddText(TPt anchor, TPt d, TPt v, double dist, int32_t c, bool dash, int32_t layer,
                 std::string text);
    void AddSymbolObstacle(const TSymbol* sym, double p, bool turned);
    int32_t Collisions(const TBox& box) const;
    std::string Fmt(double v) const { return FormatFixedInv(v, Def.prec); }
    void AssignLevels(std::vector<TLbl*> lbls) const;
    void Arrow();
    void FootGroups();
    void Baseline(const TOrthoDimItem* far, const TOrthoDimItem* nearExt);
    void Abscissas(double baseLength, const TOrthoDimItem* far, const TOrthoDimItem* nearExt);
    void SingleOrdinate(const TGroup& g);
    void StackedOrdinates(const TGroup& g);
};

// Falls back to 2 as well when the layer or its style is not found or the style's height is not
// positive, so text sizes stay above zero.
double TDimBuilder::LayerTextHeight(int32_t layer) const {
    if (!Tmpl) return 2.0;
    const TLayerDef* l = Tmpl->LayerByNo(layer);
    const TTextStyle* st = l ? Tmpl->TextStyleById(l->textStyle) : nullptr;
    return st && st->height > 0 ? st->height : 2.0;
}

TBox TDimBuilder::SymbolExtent(const TSymbol& sym) const {
    double minX, maxX, minY, maxY;
    sym.Extent(minX, maxX, minY, maxY);
    double f = S;
    const double r = sym.Radius();
    // The symbol's size acts as a diameter. With S 0.5, size 4 and radius 1 the factor is 0.5 * 4
    // / 2 / 1 = 1. Without a positive size or radius the symbol is scaled by S alone.
    if (sym.size > 0 && r > 0) f *= sym.size / 2 / r;
    return {minX * f, maxX * f, minY * f, maxY * f};
}

void TDimBuilder::AddSymbol(TPt at, double angle, const std::string& code, int32_t layer) {
    if (code.empty() || layer < 0) return;
    Plan.Symbols.push_back({at.X, at.Y, angle, code, layer});
}

void TDimBuilder::AddLine(TPtArray pts, int32_t layer) {
    if (layer < 0 || pts.size() < 2) return;
    Plan.Lines.push_back({std::move(pts), layer});
}

// Adds a text that runs along d and is shifted by dist along v from its anchor. Text that would
// read upside down is turned by 180 degrees, and its alignment is swapped so that it still covers
// the same stretch.
void TDimBuilder::AddText(TPt anchor, TPt d, TPt v, double dist, int32_t c, bool dash, int32_t layer,
                          std::string text) {
    if (layer < 0 || text.empty()) return;
    double angle = AngleOf(d);
    // Upright text keeps 90 degrees and -90 becomes 90. An angle of 180 with c = 1 turns into
    // angle 0 with c = -1: the text now begins at the anchor instead of ending there.
    if (angle > 90.000000001 || angle <= -89.999999999) {
        angle += 180;
        if (angle > 180) angle -= 360;
        d = d * -1.0;
        c = -c;
    }
    TDimText t;
    t.HAlign = c == -1 ? 0 : (c == 1 ? 2 : 1);
    // The dash goes on the anchor side of the text, so it must be added after the turn has settled
    // the alignment: "-12.50" when the text begins at the anchor, "12.50-" when it ends there.
    if (dash) text = t.HAlign == 0 ? "-" + text : text + "-";
    const TPt at = anchor + v * dist;
    t.X = at.X;
    t.Y = at.Y;
    t.Angle = angle;
    // Compares v with the text's own upward direction, hence the need for the turned d. For text
    // running east and v pointing south the product is -1, and the text hangs from the point.
    t.VAlign = Dot(v, TPt{-d.Y, d.X}) >= 0 ? 0 : 2;
    t.Text = std::move(text);
    t.Layer = layer;
    Plan.Texts.push_back(std::move(t));
}

void TDimBuilder::AddSymbolObstacle(const TSymbol* sym, double p, bool turned) {
    if (!sym) return;
    const TBox e = SymbolExtent(*sym);
    // A half turn negates both axes, so minimum and maximum change places. An extent of 0 to 3
    // along the baseline at p = 10 covers 7 to 10.
    if (turned)
        Obstacles.push_back({p - e.PMax, p - e.PMin, -e.QMax, -e.QMin});
    else
        Obstacles.push_back({p + e.PMin, p + e.PMax, e.QMin, e.QMax});
}

// Counts the obstacles that overlap the box after it has grown by Gap on all sides. Overlaps of up
// to 1e-6 in either direction do not count, which lets boxes touch despite rounding.
int32_t TDimBuilder::Collisions(const TBox& box) const {
    const TBox g{box.PMin - Gap, box.PMax + Gap, box.QMin - Gap, box.QMax + Gap};
    int32_t n = 0;
    for (const TBox& o : Obstacles)
        if (std::min(g.PMax, o.PMax) - std::max(g.PMin, o.PMin) > 1e-6 &&
            std::min(g.QMax, o.QMax) - std::max(g.QMin, o.QMin) > 1e-6)
            ++n;
    return n;
}

// Overlapping labels of one side go to levels 0, 1, 2 ... by their sort value.
void TDimBuilder::AssignLevels(std::vector<TLbl*> lbls) const {
    InsertionSort(lbls, [](const TLbl* x, const TLbl* y) { return x->Start < y->Start; });
    size_t i = 0;
    while (i < lbls.size()) {
        size_t j = i + 1;
        double end = lbls[i]->End;
        while (j < lbls.size() && lbls[j]->Start < end + Gap) {
            // Keeps the farthest end seen so far, since a long label can reach past shorter ones
            // that start later. Clusters form by chaining: 0 to 5, 4 to 9 and 8 to 12 make one
            // cluster with three levels, although the first and third do not meet.
            end = std::max(end, lbls[j]->End);
            ++j;
        }
        std::vector<TLbl*> cluster(lbls.begin() + static_cast<std::ptrdiff_t>(i),
                                   lbls.begin() + static_cast<std::ptrdiff_t>(j));
        if (cluster.size() > 1) {
            InsertionSort(cluster, [](const TLbl* x, const TLbl* y) { return x->Sort < y->Sort; });
            for (size_t k = 0; k < cluster.size(); ++k) cluster[k]->Level = static_cast<int32_t>(k);
        } else {
            cluster[0]->Level = 0;
        }
        i = j;
    }
}

void TDimBuilder::Arrow() {
    const double angle = AngleOf(U);
    // Needs Majority, which Build sets beforehand. The left symbol may be drawn to the left or to
    // the right of its origin; in the first case it is turned by 180 degrees, and its obstacle
    // with it.
    if (Majority == 1) {
        AddSymbol(A, angle, Def.arrowRight, Def.arrowLayer);
        if (Def.arrowLayer >= 0) AddSymbolObstacle(Symbol(Def.arrowRight), 0, false);
        return;
    }
    const TSymbol* sym = Symbol(Def.arrowLeft);
    const bool turned = sym && sym->LiesLeftOfOrigin();
    AddSymbol(A, turned ? angle + 180 : angle, Def.arrowLeft, Def.arrowLayer);
    if (Def.arrowLayer >= 0) AddSymbolObstacle(sym, 0, turned);
}

void TDimBuilder::FootGroups() {
    for (size_t i = 0; i < Items.size(); ++i) {
        const TOrthoDimItem& it = Items[i];
        const TPt foot{it.FootX, it.FootY};
        // Points lying on their own foot get no offset line and no ordinate. Writing the test as a
        // negated >= also skips NaN distances.
        if (!(PtDist({it.X, it.Y}, foot) >= Eps)) continue;
        const int32_t side = it.Ordinate > 0 ? 1 : -1;
        TGroup* g = nullptr;
        for (TGroup& e : Groups)
            if (std::fabs(e.Pos - it.Abscissa) < Eps && e.Side == side) {
                g = &e;
                break;
            }
        if (!g) {
            TGroup ng;
            ng.Pos = it.Abscissa;
            ng.Side = side;
            // Points back towards A for feet on either side of it, and towards B for a foot at A
            // itself. Abscissa texts run the same way, which is why they have to make room for the
            // mark.
            ng.Along = it.Abscissa > Eps ? -1 : 1;
            ng.HasMark = C > 0 && !Def.perpSymbol.empty();
            ng.Foot = foot;
            Groups.push_back(std::move(ng));
            // This pointer holds only until the next push_back, so it is used within this pass of
            // the loop alone.
            g = &Groups.back();
        }
        const double key = std::fabs(it.Ordinate);
        // Inserts before the first larger ordinate, which keeps the group ordered from the
        // baseline outwards and leaves equal ordinates in input order. The offset line and the
        // last-item test in StackedOrdinates depend on it.
        auto at = std::find_if(g->Items.begin(), g->Items.end(), [&](int32_t k) {
            return std::fabs(Items[static_cast<size_t>(k)].Ordinate) > key;
        });
        g->Items.insert(at, static_cast<int32_t>(i));
    }
    for (const TGroup& g : Groups) {
        TPtArray line{g.Foot};
        for (int32_t k : g.Items)
            line.push_back({Items[static_cast<size_t>(k)].X, Items[static_cast<size_t>(k)].Y});
        AddLine(std::move(line), Def.lineLayer);
        const TPt a = U * static_cast<double>(g.Along), b = N * static_cast<double>(g.Side);
        // Picks whichever of the two directions has the other on its left, so that a symbol drawn
        // in its own first quadrant fills the corner between them. With the baseline running east,
        // Along -1 and Side 1, a is west and b is north, and the angle is 90.
        AddSymbol(g.Foot, Cross(a, b) > 0 ? AngleOf(a) : AngleOf(b), Def.perpSymbol, Def.perpLayer);
        if (g.HasMark) Obstacles.push_back(MakeBox(g.Pos, g.Pos + g.Along * C, 0, g.Side * C));
    }
}

void TDimBuilder::Baseline(const TOrthoDimItem* far, const TOrthoDimItem* nearExt) {
    const double over = Def.overrun * S;
    // The baseline gets a vertex at A, at B, at each foot and at the overrun ends, so it also
    // reaches feet outside A-B.
    std::vector<double> pos{0, T};
    for (const TOrthoDimItem& it : Items) pos.push_back(it.Abscissa);
    if (far) pos.push_back(far->Abscissa + over);
    if (nearExt) pos.push_back(nearExt->Abscissa - over);
    InsertionSort(pos, [](double x, double y) { return x < y; });
    TPtArray line;
    double prev = 0;
    for (size_t k = 0; k < pos.size(); ++k) {
        const double p = pos[k];
        // Drops positions that coincide within Eps. The test on k lets the first position through,
        // as prev holds no real position yet.
        if (k > 0 && p - prev <= Eps) continue;
        prev = p;
        // Uses the given end points themselves at A and B, so their coordinates are not altered by
        // rounding in At.
        line.push_back(std::fabs(p) < Eps ? A : (std::fabs(p - T) < Eps ? B : At(p)));
    }
    AddLine(std::move(line), Def.baseLayer);
    const TSymbol* ext = Def.extLayer >= 0 ? Symbol(Def.extSymbol) : nullptr;
    if (!ext) return;
    const double angle = AngleOf(U);
    if (far) {
        const double p = far->Abscissa + over;
        AddSymbol(At(p), angle, Def.extSymbol, Def.extLayer);
        AddSymbolObstacle(ext, p, false);
    }
    if (nearExt) {
        const double p = nearExt->Abscissa - over;
        AddSymbol(At(p), angle + 180, Def.extSymbol, Def.extLayer);
        AddSymbolObstacle(ext, p, true);
    }
}

void TDimBuilder::Abscissas(double baseLength, const TOrthoDimItem* far, const TOrthoDimItem* nearExt) {
    auto sideOf = [&](const TOrthoDimItem& it) {
        return std::fabs(it.Ordinate) < Eps ? Majority : (it.Ordinate > 0 ? 1 : -1);
    };
    TLbls lbls;
    auto candidate = [&](double pos, std::string text, bool dash, int32_t side, double sort) {
        if (std::fabs(pos) < Eps) return;
        // The first text at a position wins, on whichever side it lies. The order of the calls
        // below thus sets the priority: the total at B, then the outermost feet, then the
        // remaining items. A foot at A gets no text.
        for (const TLbl& l : lbls)
            if (std::fabs(l.Pos - pos) < Eps) return;
        TLbl l;
        l.Pos = pos;
        l.Text = std::move(text);
        l.Dash = dash;
        l.Side = side;
        l.Sort = sort;
        lbls.push_back(std::move(l));
    };
    candidate(T, "(" + Fmt(baseLength) + ")", false, Majority, std::fabs(baseLength));
    for (const TOrthoDimItem* e : {far, nearExt})
        if (e)
            candidate(e->Abscissa, "[" + Fmt(std::fabs(e->WrittenAbscissa)) + "]", false, sideOf(*e),
                      std::fabs(e->WrittenAbscissa));
    for (const TOrthoDimItem& it : Items)
        candidate(it.Abscissa, Fmt(std::fabs(it.WrittenAbscissa)), true, sideOf(it),
                  std::fabs(it.WrittenAbscissa));
    const double hAbs = HAbs;
    for (TLbl& l : lbls) {
        const double width = EstimateTextWidth(l.Dash ? l.Text + "-" : l.Text, hAbs);
        double o = 0;
        // Moves the text past the right-angle mark only when both share the foot and the side.
        // This reads Groups, so FootGroups must have run.
        for (const TGroup& g : Groups)
            if (g.HasMark && g.Side == l.Side && std::fabs(g.Pos - l.Pos) < Eps) o = C + Gap;
        // Texts run from their foot towards A. For Pos 20, mark size 1, Gap 0.4 and width 5 the
        // text ends at 18.6 and starts at 13.6; before A the same layout is mirrored.
        if (l.Pos > 0) {
            l.Anchor = l.Pos - o;
            l.Start = l.Anchor - width;
            l.End = l.Anchor;
            l.Code = 1;
        } else {
            l.Anchor = l.Pos + o;
            l.Start = l.Anchor;
            l.End = l.Anchor + width;
            l.Code = -1;
        }
    }
    for (int32_t side : {1, -1}) {
        std::vector<TLbl*> of;
        for (TLbl& l : lbls)
            if (l.Side == side) of.push_back(&l);
        AssignLevels(of);
    }
    for (const TLbl& l : lbls) {
        // Rows lie 1.6 text heights apart. Level 2 with height 2 and Off 1 gives 2 * 1.6 * 2 + 1 =
        // 7.4.
        const double dist = l.Level * 1.6 * hAbs + Off;
        Obstacles.push_back(MakeBox(l.Start, l.End, l.Side * dist, l.Side * (dist + hAbs)));
        AddText(At(l.Anchor), U, N * static_cast<double>(l.Side), dist, l.Code, l.Dash, Def.absLayer, l.Text);
    }
}

// Slides the text along the offset line on both sides of it and keeps the position with the fewest
// collisions, then the lowest cost. A place is taken even when none is free of collisions.
void TDimBuilder::SingleOrdinate(const TGroup& g) {
    const TOrthoDimItem& it = Items[static_cast<size_t>(g.Items[0])];
    const std::string text = Fmt(std::fabs(it.Ordinate));
    const double w = EstimateTextWidth(text, HOrd);
    const double r = PtDist(g.Foot, {it.X, it.Y});
    bool have = false;
    int32_t bestColl = 0;
    double bestCost = 0, bestZ = 0;
    int32_t bestK = g.Along;
    TBox bestBox;
    auto consider = [&](double z, int32_t k, double cost) {
        const TBox box =
            MakeBox(g.Pos + k * Off, g.Pos + k * (Off + HOrd), g.Side * (z - w / 2), g.Side * (z + w / 2));
        const int32_t coll = Collisions(box);
        if (!have || coll < bestColl || (coll == bestColl && cost < bestCost)) {
            have = true;
            bestColl = coll;
            bestCost = cost;
            bestZ = z;
            bestK = k;
            bestBox = box;
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t k = pass == 0 ? g.Along : -g.Along;
        // The nearest centre distance at which the text clears the baseline, and on the mark's
        // side the mark too.
        const double x = pass == 0 && g.HasMark ? w / 2 + C + Gap : w / 2 + Gap;
        // The preferred centre is the middle of the offset line, or the nearest allowed one on
        // short lines.
        const double p = std::max(x, r / 2);
        const double limit = std::max(p, r) + 3 * w + 6 * HOrd;
        // The step is half a text height; the count bound only guards against absurd input.
        int32_t steps = 0;
        for (double z = x; z <= limit + 1e-9 && steps < 100000; z = x + (++steps) * HOrd / 2)
            consider(z, k, pass * 1.5 * w + std::fabs(z - p) + (z - w / 2 > r ? w : 0));
        // The steps may miss the preferred centre, so it is tried by itself. This also yields a
        // candidate when the loop does not run at all.
        consider(p, k, pass * 1.5 * w);
    }
    Obstacles.push_back(bestBox);
    AddText(g.Foot + N * (g.Side * bestZ), N * static_cast<double>(g.Side), U * static_cast<double>(bestK),
            Off, 0, false, Def.ordLayer, text);
}

// Writes each ordinate so that it ends just short of its point and runs back towards the foot; the
// outermost one stands in parentheses. Texts that would overlap move to columns farther from the
// line.
void TDimBuilder::StackedOrdinates(const TGroup& g) {
    TLbls lbls;
    for (size_t j = 0; j < g.Items.size(); ++j) {
        const TOrthoDimItem& it = Items[static_cast<size_t>(g.Items[j])];
        const bool last = j + 1 == g.Items.size();
        TLbl l;
        l.Text = last ? "(" + Fmt(std::fabs(it.Ordinate)) + ")" : Fmt(std::fabs(it.Ordinate));
        l.Dash = !last;
        const double width = EstimateTextWidth(l.Dash ? l.Text + "-" : l.Text, HOrd);
        l.Anchor = PtDist(g.Foot, {it.X, it.Y}) - Gap;
        // Pushes the text outwards when it would run into the mark. With Anchor 5, width 4.5 and C
        // + Gap 1.4 it would start at 0.5, so Anchor becomes 5.9.
        if (g.HasMark && C + Gap > l.Anchor - width) l.Anchor = C + Gap + width;
        l.Start = l.Anchor - width;
        l.End = l.Anchor;
        l.Code = 1;
        l.Side = 1;
        l.Sort = std::fabs(it.Ordinate);
        lbls.push_back(std::move(l));
    }
    std::vector<TLbl*> all;
    for (TLbl& l : lbls) all.push_back(&l);
    AssignLevels(all);
    for (const TLbl& l : lbls) {
        const double dist = l.Level * 1.6 * HOrd + Off;
        Obstacles.push_back(MakeBox(g.Pos + g.Along * dist, g.Pos + g.Along * (dist + HOrd), g.Side * l.Start,
                                    g.Side * l.End));
        AddText(g.Foot + N * (g.Side * l.Anchor), N * static_cast<double>(g.Side),
                U * static_cast<double>(g.Along), dist, 1, l.Dash, Def.ordLayer, l.Text);
    }
}

void TDimBuilder::Build(double baseLength) {
    T = PtDist(A, B);
    // The negated comparisons reject NaN together with values that are too small. Nothing has been
    // added to the plan at this point.
    if (!(T >= 1e-9) || !std::isfinite(T) || !(S > 0) || !std::isfinite(S)) return;
    U = (B - A) * (1.0 / T);
    N = {-U.Y, U.X};
    Gap = 0.4 * S;
    Off = Def.offset * S;
    HAbs = LayerTextHeight(Def.absLayer) * S;
    HOrd = LayerTextHeight(Def.ordLayer) * S;
    const TSymbol* perp = Def.perpLayer >= 0 ? Symbol(Def.perpSymbol) : nullptr;
    if (perp) {
        const TBox e = SymbolExtent(*perp);
        C = std::max({std::fabs(e.PMin), std::fabs(e.PMax), std::fabs(e.QMin), std::fabs(e.QMax)});
    }
    int32_t left = 0, right = 0;
    for (const TOrthoDimItem& it : Items) {
        if (it.Ordinate > Eps) ++left;
        if (it.Ordinate < -Eps) ++right;
    }
    // A tie, including no offsets at all, counts as left.
    Majority = right > left ? -1 : 1;
    Arrow();
    FootGroups();
    const TOrthoDimItem* far = nullptr;
    const TOrthoDimItem* nearExt = nullptr;
    for (const TOrthoDimItem& it : Items) {
        // Finds the outermost foot beyond B and, below, the one before A; either pointer stays
        // null when no foot lies outside the baseline.
        if (it.Abscissa > T + Eps && (!far || it.Abscissa > far->Abscissa)) far = &it;
        if (it.Abscissa < -Eps && (!nearExt || it.Abscissa < nearExt->Abscissa)) nearExt = &it;
    }
    Baseline(far, nearExt);
    Abscissas(baseLength, far, nearExt);
    for (const TGroup& g : Groups) {
        const double last = std::fabs(Items[static_cast<size_t>(g.Items.back())].Ordinate);
        Obstacles.push_back(MakeBox(g.Pos, g.Pos, 0, g.Side * last));
    }
    for (const TGroup& g : Groups) {
        if (g.Items.size() == 1)
            SingleOrdinate(g);
        else
            StackedOrdinates(g);
    }
}

} // namespace

double EstimateTextWidth(std::string_view text, double h) {
    double sum = 0;
    for (char ch : text) {
        if (ch == '(' || ch == ')' || ch == '-')
            sum += 0.47;
        else if (ch == ',' || ch == '.' || ch == '[' || ch == ']')
            sum += 0.39;
        else if (ch >= '0' && ch <= '9')
            sum += 0.78;
        else
            sum += 0.8;
    }
    // Adds five per cent as a margin. "(12,5)" sums to 2 * 0.47 + 3 * 0.78 + 0.39 = 3.67, which at
    // height 2 gives about 7.71.
    return sum * h * 1.05;
}

void BuildOrthoDimDrawing(TOrthoDimPlan& plan, TPt a, TPt b, double baseLength, const TOrthoDimItems& items,
                          const TOrthoDimDef& def, double scale, const TTemplate* tmpl) {
    // The builder only appends, and it returns early on unusable input, so the plan has to be
    // emptied first.
    plan = TOrthoDimPlan{};
    TDimBuilder(plan, a, b, items, def, scale, tmpl).Build(baseLength);
}
