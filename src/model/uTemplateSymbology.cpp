/*
 * Answers geometric questions about symbols and line types, orders symbols by code and converts
 * point lists to and from text. Radius and Extent walk a symbol's primitives; LiesLeftOfOrigin and
 * IsReversedSymbolPair build on both, with a tolerance that grows with the radius. Texts add
 * nothing to either measure. Apart from the Assign methods, nothing here changes a symbol or line
 * type.
 */
#include "model/uTemplateSymbology.h"

#include "model/uText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {
// Indexed by TLtDecoAt, so the order must follow the enum; both the name lookup and the parser run
// up to ldaSegEnds.
constexpr const char* DecoAtNames[] = {"start",    "end",    "both",  "mid",
                                       "vertices", "segmid", "inner", "segends"};

// The whole code must be a decimal integer. "12" gives 12, while "12a", " 12", an empty code or
// one too large for 64 bits gives the largest value and so sorts last.
int64_t SymbolCodeKey(const std::string& code) {
    int64_t v = 0;
    const char* last = code.data() + code.size();
    auto res = std::from_chars(code.data(), last, v);
    if (code.empty() || res.ec != std::errc() || res.ptr != last) return std::numeric_limits<int64_t>::max();
    return v;
}

bool IsPolyKind(TSymElemKind kind) {
    return kind == sePolygon || kind == sePolyline;
}
bool IsRoundKind(TSymElemKind kind) {
    return kind == seCircle || kind == seArc;
}
} // namespace

const char* LtDecoAtName(TLtDecoAt at) {
    int i = static_cast<int>(at);
    // A value outside the enum falls back to "start" instead of reading past the table.
    return i >= 0 && i <= ldaSegEnds ? DecoAtNames[i] : DecoAtNames[0];
}

bool TryParseLtDecoAt(std::string_view text, TLtDecoAt& at) {
    for (int i = 0; i <= ldaSegEnds; ++i)
        if (text == DecoAtNames[i]) {
            at = static_cast<TLtDecoAt>(i);
            return true;
        }
    return false;
}

bool TLineType::IsSolid() const {
    // all_of is true for an empty list, which is what makes an empty pattern solid.
    return Decos.empty() &&
           std::all_of(Elems.begin(), Elems.end(), [](const TLtElem& e) { return e.kind == ltDash; });
}

bool TLineType::HasSymbols() const {
    return std::any_of(Elems.begin(), Elems.end(), [](const TLtElem& e) { return e.kind == ltSym; });
}

double TLineType::PatternLength() const {
    double sum = 0;
    for (const TLtElem& e : Elems)
        if (e.kind == ltDash || e.kind == ltGap) sum += e.l;
    return sum;
}

void TLineType::Assign(const TLineType& source) {
    if (this != &source) *this = source;
}

void TSymbol::Assign(const TSymbol& source) {
    if (this != &source) *this = source;
}

std::unique_ptr<TSymbol> TSymbol::Clone() const {
    return std::make_unique<TSymbol>(*this);
}

double TSymbol::Radius() const {
    // Each primitive contributes its farthest point; a circle centred at (3, 4) with r 2 gives 5 +
    // 2 = 7.
    double r = 0;
    for (const TSymElem& e : Elems) {
        double d = 0;
        if (e.kind == seLine)
            d = std::max(std::hypot(e.x1, e.y1), std::hypot(e.x2, e.y2));
        else if (IsRoundKind(e.kind))
            d = std::hypot(e.x1, e.y1) + e.r;
        else if (IsPolyKind(e.kind))
            for (const TPt& p : e.pts) d = std::max(d, std::hypot(p.X, p.Y));
        r = std::max(r, d);
    }
    return r;
}

void TSymbol::Extent(double& minX, double& maxX, double& minY, double& maxY) const {
    // Starting from zero keeps the insertion point in the box: geometry from x 2 to 5 yields minX
    // 0, not 2.
    minX = maxX = minY = maxY = 0;
    auto grow = [&](double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (const TSymElem& e : Elems) {
        if (e.kind == seLine) {
            grow(e.x1, e.y1);
            grow(e.x2, e.y2);
        } else if (IsRoundKind(e.kind)) {
            grow(e.x1 - e.r, e.y1 - e.r);
            grow(e.x1 + e.r, e.y1 + e.r);
        } else if (IsPolyKind(e.kind)) {
            for (const TPt& p : e.pts) grow(p.X, p.Y);
        }
    }
}

bool TSymbol::LiesLeftOfOrigin() const {
    // One thousandth of the radius, but at least 0.001; a radius of 50 allows 0.05.
    double tol = 0.001 * std::max(1.0, Radius());
    double minX, maxX, minY, maxY;
    Extent(minX, maxX, minY, maxY);
    // Extent never returns a maxX below 0, so the first test means nothing reaches right; the
    // second rejects symbols that do not reach left either, such as an empty one.
    return maxX <= tol && minX < -tol;
}

int CompareSymbolsByCode(const TSymbol* a, const TSymbol* b) {
    int64_t ka = SymbolCodeKey(a->code), kb = SymbolCodeKey(b->code);
    if (ka != kb) return ka < kb ? -1 : 1;
    // Codes with equal keys, such as "7" and "007" or two non-numeric ones, are ordered by name.
    return LowerAscii(a->name).compare(LowerAscii(b->name));
}

bool IsReversedSymbolPair(const TSymbol* a, const TSymbol* b) {
    if (!a || !b || !a->LiesLeftOfOrigin() || b->LiesLeftOfOrigin()) return false;
    double tol = 0.001 * std::max(1.0, a->Radius());
    double aMinX, aMaxX, aMinY, aMaxY, bMinX, bMaxX, bMinY, bMaxY;
    a->Extent(aMinX, aMaxX, aMinY, aMaxY);
    b->Extent(bMinX, bMaxX, bMinY, bMaxY);
    // A half turn maps the range minX..maxX to -maxX..-minX, so the sums of opposite edges must be
    // near zero. With a from -4 to 0 and b from 0 to 4, both x sums are 0. The boxes are compared,
    // not the single primitives.
    return std::fabs(bMinX + aMaxX) <= tol && std::fabs(bMaxX + aMinX) <= tol &&
           std::fabs(bMinY + aMaxY) <= tol && std::fabs(bMaxY + aMinY) <= tol;
}

TPtArray ParsePtsText(std::string_view text) {
    std::vector<double> values;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
        size_t start = i;
        while (i < text.size() && static_cast<unsigned char>(text[i]) > ' ') ++i;
        // A bad number still takes its place as 0, so the values after it keep their x and y
        // roles.
        if (i > start) values.push_back(StrToFloatInvDef(text.substr(start, i - start), 0));
    }
    TPtArray pts;
    pts.reserve(values.size() / 2);
    // Testing k + 1 also covers an empty list without unsigned underflow; three values give one
    // point.
    for (size_t k = 0; k + 1 < values.size(); k += 2) pts.push_back({values[k], values[k + 1]});
    return pts;
}

std::string FormatPtsText(const TPtArray& pts) {
    std::string s;
    for (const TPt& p : pts) {
        if (!s.empty()) s += ' ';
        s += FormatFloatInv(p.X, 4);
        s += ' ';
        s += FormatFloatInv(p.Y, 4);
    }
    return s;
}
