/*
 * Turns one symbol element into a line of text and back, creates default elements, and serves the
 * mouse with drag handles and distances. Each operation switches on the element's kind, which
 * decides what the shared fields x1, y1, r, a1, a2 and pts mean. FormatSymbolElement and
 * ParseSymbolElement must agree on the order of the numbers, and ElementHandles and
 * MoveElementHandle on the order of the handles.
 */
#include "model/uSymbolOps.h"

#include "model/uText.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double DegToRad = 0.017453292519943295;
// Closer than this a radius handle has no direction: the drag is ignored.
constexpr double HandleEpsilon = 1e-6;

std::string Num(double v) {
    return FormatFloatInv(v, 3);
}

// The numbers of a text form: ";" and tabs separate like blanks, "," is a decimal point. False
// when a piece is not a number.
bool ReadNumbers(std::string_view text, std::vector<double>& out) {
    std::string s(text);
    for (char& c : s)
        if (c == ';' || c == '\t') c = ' ';
    out.clear();
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(' ', start);
        if (end == std::string::npos) end = s.size();
        const std::string piece = Trim(std::string_view(s).substr(start, end - start));
        // Runs of separators leave empty pieces, which are skipped. A blank text therefore
        // succeeds with no numbers, and the callers reject it by their count checks.
        if (!piece.empty()) {
            double v = 0;
            if (!TryStrToFloatInv(piece, v)) return false;
            out.push_back(v);
        }
        start = end + 1;
    }
    return true;
}

// NaN fails the comparisons, so it is not whole.
bool IsWhole(double v, double lo, double hi) {
    return v >= lo && v <= hi && v == std::floor(v);
}

// Two to six numbers stand before the bar: x, y, angle, height, insertion and the upright flag.
// Every check comes before the first assignment, so a refused text leaves e unchanged.
bool ParseTextElement(std::string_view text, TSymElem& e) {
    const size_t bar = text.find('|');
    if (bar == std::string_view::npos) return false;
    std::vector<double> n;
    if (!ReadNumbers(text.substr(0, bar), n) || n.size() < 2 || n.size() > 6) return false;
    if (n.size() >= 4 && n[3] < 0) return false;
    if (n.size() >= 5 && !IsWhole(n[4], 0, 8)) return false;
    if (n.size() >= 6 && n[5] != 0 && n[5] != 1) return false;
    e.x1 = n[0];
    e.y1 = n[1];
    e.angle = n.size() >= 3 ? n[2] : 0;
    e.h = n.size() >= 4 ? n[3] : 0;
    // Insertion counts by rows of three from the lower left: 5 gives halign 2 and valign 1.
    // Without the number the element keeps the alignment it had.
    if (n.size() >= 5) {
        const int32_t insertion = int32_t(n[4]);
        e.halign = insertion % 3;
        e.valign = insertion / 3;
    }
    // The flag is the reverse of the field: 0 sets keepAngle, while 1 or no flag clears it.
    e.keepAngle = n.size() >= 6 && n[5] == 0;
    e.text = Trim(text.substr(bar + 1));
    return true;
}

TPtArray Pairs(const std::vector<double>& n) {
    TPtArray pts;
    for (size_t i = 0; i + 1 < n.size(); i += 2) pts.push_back({n[i], n[i + 1]});
    return pts;
}

TPt ArcPoint(const TSymElem& e, double deg) {
    return {e.x1 + e.r * std::cos(deg * DegToRad), e.y1 + e.r * std::sin(deg * DegToRad)};
}

// Gives the angle in degrees after NormalizeDeg360, since atan2 alone gives negative angles below
// the x axis.
double DirectionDeg(TPt from, TPt to) {
    return NormalizeDeg360(std::atan2(to.Y - from.Y, to.X - from.X) / DegToRad);
}

// For radius 5 and a point 3 from the centre the result is 2, or 0 when the shape is filled or
// masking.
double RoundDistance(const TSymElem& e, TPt p) {
    const double d = PtDist(p, {e.x1, e.y1});
    if ((e.fill || e.mask) && d <= e.r) return 0;
    return std::fabs(d - e.r);
}
} // namespace

std::string ElementKindName(int32_t kind) {
    // Indexed by the kind, so the order must follow the element enum from seLine to seText.
    static const char* const Names[] = {"Vonal", "Kör", "Ív", "Poligon", "Vonallánc", "Felirat"};
    return kind >= seLine && kind <= seText ? Names[kind] : "";
}

std::string ElementSyntaxHint(int32_t kind) {
    switch (kind) {
    case seLine:
        return "x1 y1 x2 y2 (mm)";
    case seCircle:
        return "x y sugár (mm)";
    case seArc:
        return "x y sugár (mm) kezdőszög végszög (fok, K-től balra)";
    case sePolygon:
        return "x y; x y; x y ... (legalább 3 pont, mm)";
    case seText:
        return "x y (mm) szög (fok, a jelhez képest) magasság (mm, 0 = a réteg betűstílusa) beillesztés "
               "(0–8: bal alsó … jobb felső) talpra állítás (1 igen – alapértelmezés, 0 nem: a jellel együtt "
               "forog) | sablon, pl. {AJTOSZAM} (a mezők az objektum adatai)";
    default:
        return "x y; x y ... (legalább 2 pont, mm)";
    }
}

std::string FormatSymbolElement(const TSymElem& e) {
    switch (e.kind) {
    case seLine:
        return Num(e.x1) + " " + Num(e.y1) + " " + Num(e.x2) + " " + Num(e.y2);
    case seCircle:
        return Num(e.x1) + " " + Num(e.y1) + " " + Num(e.r);
    case seArc:
        return Num(e.x1) + " " + Num(e.y1) + " " + Num(e.r) + " " + Num(e.a1) + " " + Num(e.a2);
    case sePolygon:
    case sePolyline: {
        std::string s;
        for (size_t i = 0; i < e.pts.size(); ++i)
            s += (i ? "; " : "") + Num(e.pts[i].X) + " " + Num(e.pts[i].Y);
        return s;
    }
    // Packs the alignment the way ParseTextElement unpacks it: valign 1 and halign 2 give 5. The
    // trailing 0 is written only for keepAngle, because a missing flag means upright.
    case seText:
        return Num(e.x1) + " " + Num(e.y1) + " " + Num(e.angle) + " " + Num(e.h) + " " +
               IntToStr(int64_t(e.valign) * 3 + e.halign) + (e.keepAngle ? " 0" : "") + " | " + e.text;
    }
    return "";
}

// The element's kind is an input and must be set beforehand. The count of numbers is checked
// before any field is written, and fields foreign to the kind stay untouched.
bool ParseSymbolElement(std::string_view text, TSymElem& e) {
    if (e.kind == seText) return ParseTextElement(text, e);
    std::vector<double> n;
    if (!ReadNumbers(text, n)) return false;
    switch (e.kind) {
    case seLine:
        if (n.size() != 4) return false;
        e.x1 = n[0], e.y1 = n[1], e.x2 = n[2], e.y2 = n[3];
        return true;
    case seCircle:
        // Written as a negation so that NaN is refused along with zero and negative radii.
        if (n.size() != 3 || !(n[2] > 0)) return false;
        e.x1 = n[0], e.y1 = n[1], e.r = n[2];
        return true;
    case seArc:
        if (n.size() != 5 || !(n[2] > 0)) return false;
        e.x1 = n[0], e.y1 = n[1], e.r = n[2], e.a1 = n[3], e.a2 = n[4];
        return true;
    case sePolygon:
    case sePolyline: {
        // Counted in numbers, not points: three points for a polygon, two for a polyline.
        const size_t least = e.kind == sePolygon ? 6 : 4;
        if (n.size() % 2 != 0 || n.size() < least) return false;
        e.pts = Pairs(n);
        return true;
    }
    default:
        return false;
    }
}

TSymElem NewSymbolElement(int32_t kind, double s) {
    // Catches NaN as well as zero and negative sizes.
    if (!(s > 0)) s = 1;
    TSymElem e;
    // An unknown kind falls back to a line, so the result can always be drawn and edited.
    e.kind = kind >= seLine && kind <= seText ? TSymElemKind(kind) : seLine;
    e.halign = 0;
    e.valign = 0;
    switch (e.kind) {
    case seLine:
        e.x1 = -s, e.x2 = s;
        break;
    case seCircle:
        e.r = s;
        break;
    case seArc:
        e.r = s, e.a1 = 0, e.a2 = 180;
        break;
    case sePolygon:
        e.pts = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
        break;
    case sePolyline:
        e.pts = {{-s, 0}, {0, s}, {s, 0}};
        break;
    case seText:
        // Starts to the right of a symbol of size s, with valign 1, which the text form calls
        // insertion 3.
        e.x1 = 1.2 * s;
        e.valign = 1;
        e.text = "{MEZŐ}";
        break;
    }
    return e;
}

TSymElem NewMaskCircle(const TSymbol& symbol, double margin) {
    TSymElem e = NewSymbolElement(seCircle, 1);
    // The floor keeps a radius even when a negative margin exceeds the symbol's own radius.
    e.r = std::max(0.1, symbol.Radius() + margin);
    e.fill = true;
    e.mask = true;
    return e;
}

// Handle 0 of a line, circle, arc or text is the point x1, y1. An arc then has its start and its
// end, and a polygon or polyline has its vertices in order.
TPtArray ElementHandles(const TSymElem& e) {
    switch (e.kind) {
    case seLine:
        return {{e.x1, e.y1}, {e.x2, e.y2}};
    case seCircle:
        return {{e.x1, e.y1}, {e.x1 + e.r, e.y1}};
    case seArc:
        return {{e.x1, e.y1}, ArcPoint(e, e.a1), ArcPoint(e, e.a2)};
    case sePolygon:
    case sePolyline:
        return e.pts;
    case seText:
        return {{e.x1, e.y1}};
    }
    return {};
}

void MoveElementHandle(TSymElem& e, int32_t i, TPt p) {
    const TPt centre{e.x1, e.y1};
    switch (e.kind) {
    case seLine:
        if (i == 0)
            e.x1 = p.X, e.y1 = p.Y;
        else
            e.x2 = p.X, e.y2 = p.Y;
        break;
    case seCircle:
    case seArc:
        if (i == 0) {
            // Any other index of a circle or arc sets the radius from the distance to the centre.
            // On an arc, handle 1 also turns the start angle and the others the end angle, so
            // dragging one end moves the other in or out with it.
            e.x1 = p.X, e.y1 = p.Y;
        } else if (const double d = PtDist(centre, p); d > HandleEpsilon) {
            e.r = d;
            if (e.kind == seArc) (i == 1 ? e.a1 : e.a2) = DirectionDeg(centre, p);
        }
        break;
    case sePolygon:
    case sePolyline:
        if (i >= 0 && size_t(i) < e.pts.size()) e.pts[size_t(i)] = p;
        break;
    case seText:
        e.x1 = p.X, e.y1 = p.Y;
        break;
    }
}

// For a text the distance goes to its anchor only, whatever the length of the text.
double ElementDistance(const TSymElem& e, TPt p) {
    switch (e.kind) {
    case seLine:
        return DistPtSegment(p, {e.x1, e.y1}, {e.x2, e.y2});
    case seCircle:
        return RoundDistance(e, p);
    case seArc: {
        double dir = DirectionDeg({e.x1, e.y1}, p);
        // The end is raised above the start, and then the direction above the start, so that arcs
        // across 0 degrees compare correctly. For an arc from 350 to 20 the range is 350 to 380:
        // direction 10 becomes 370 and is inside, 180 becomes 540 and is outside, where the nearer
        // end counts.
        const double f = NormalizeDeg360(e.a1);
        double g = NormalizeDeg360(e.a2);
        if (f >= g) g += 360; // equal angles: the full circle
        if (dir < f) dir += 360;
        if (dir > g) return std::min(PtDist(p, ArcPoint(e, e.a1)), PtDist(p, ArcPoint(e, e.a2)));
        return RoundDistance(e, p);
    }
    case sePolygon:
    case sePolyline: {
        const bool closed = e.kind == sePolygon;
        if (closed && (e.fill || e.mask) && e.pts.size() >= 3 && PointInPolygon(p, e.pts)) return 0;
        return DistPtPolyline(p, e.pts, closed);
    }
    case seText:
        return PtDist(p, {e.x1, e.y1});
    }
    return MaxDouble;
}

std::string UniqueSymbolId(const std::vector<std::string>& taken, std::string_view base) {
    std::string b = Trim(base);
    if (b.empty()) b = "JEL";
    auto isTaken = [&](const std::string& id) {
        return std::find(taken.begin(), taken.end(), id) != taken.end();
    };
    if (!isTaken(b)) return b;
    // Ends because taken is finite: with "A" and "A_2" taken, base "A" gives "A_3". A base that
    // already has a number gets another one, so a taken "A_2" becomes "A_2_2".
    for (int64_t n = 2;; ++n) {
        std::string id = b + "_" + IntToStr(n);
        if (!isTaken(id)) return id;
    }
}
