// Primitives, transforms, the curve and text routines, and the counting and symbol sinks.
#include "exchange/dxf/uDxfImport.h"
#include "model/uTemplateSymbology.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double DegToRad = Pi / 180.0;

// Code points up to U+00FF in UTF-8.
std::string Latin1Char(int32_t n) {
    if (n < 0x80) return std::string(1, static_cast<char>(n));
    // Two bytes, the upper two bits in the first and the lower six in the second: 216 (Ø) becomes
    // C3 98.
    return {static_cast<char>(0xC0 | (n >> 6)), static_cast<char>(0x80 | (n & 0x3F))};
}
} // namespace

TDxfXform XfIdentity() {
    return {};
}

TDxfXform XfTranslate(double tx, double ty) {
    TDxfXform m;
    m.c = tx;
    m.f = ty;
    return m;
}

TDxfXform XfScale(double sx, double sy) {
    TDxfXform m;
    m.a = sx;
    m.e = sy;
    return m;
}

TDxfXform XfRotate(double angle) {
    TDxfXform m;
    m.a = std::cos(angle);
    m.b = -std::sin(angle);
    m.d = std::sin(angle);
    m.e = std::cos(angle);
    return m;
}

// Order matters: composing XfTranslate(10, 0) as A with XfScale(2, 2) as B takes (1, 0) to (12,
// 0), while the swapped call takes it to (22, 0).
TDxfXform XfCompose(const TDxfXform& A, const TDxfXform& B) {
    TDxfXform m;
    m.a = A.a * B.a + A.b * B.d;
    m.b = A.a * B.b + A.b * B.e;
    m.c = A.a * B.c + A.b * B.f + A.c;
    m.d = A.d * B.a + A.e * B.d;
    m.e = A.d * B.b + A.e * B.e;
    m.f = A.d * B.c + A.e * B.f + A.f;
    return m;
}

TPt XfApply(const TDxfXform& m, TPt p) {
    return {m.a * p.X + m.b * p.Y + m.c, m.d * p.X + m.e * p.Y + m.f};
}

// For directions and offsets: the translation is left out, so a zero vector stays zero.
TPt XfApplyVector(const TDxfXform& m, TPt v) {
    return {m.a * v.X + m.b * v.Y, m.d * v.X + m.e * v.Y};
}

// Negative when the transform mirrors, which also reverses the direction of arcs.
double XfDeterminant(const TDxfXform& m) {
    return m.a * m.e - m.b * m.d;
}

// Square root of the area factor, so one number stands for an uneven scale too: XfScale(2, 8)
// gives 4. The sign of a mirroring is lost.
double XfMeanScale(const TDxfXform& m) {
    return std::sqrt(std::fabs(XfDeterminant(m)));
}

// True when circles stay circles: the images of the two axes are equally long and perpendicular.
// XfScale(2, -2) passes, as mirroring is allowed; XfScale(2, 3) does not. A first axis collapsed
// to zero, or NaN, gives false.
bool XfIsSimilarity(const TDxfXform& m) {
    const double p = std::hypot(m.a, m.d), q = std::hypot(m.b, m.e);
    if (!(p > 0)) return false;
    return std::fabs(p - q) <= std::max(p, q) * 1e-9 + 1e-12 &&
           std::fabs(m.a * m.b + m.d * m.e) <= 1e-9 * p * q + 1e-12;
}

TDxfXform OcsXform(const TDxfEntity& e) {
    const double nx = e.GetFloat(210, 0), ny = e.GetFloat(220, 0), nz = e.GetFloat(230, 1);
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A normal that is missing, of no length or straight up needs no change of axes.
    if (!(len >= 1e-12) || (std::fabs(nx) < 1e-12 && std::fabs(ny) < 1e-12 && nz > 0)) return XfIdentity();
    const double n[3] = {nx / len, ny / len, nz / len};
    double ax[3];
    // Near the Z axis the X axis comes from world Y × normal, elsewhere from world Z × normal,
    // since the latter product vanishes as the normal approaches Z. For the common normal (0, 0,
    // -1) this gives X = (-1, 0, 0) and Y = (0, 1, 0), a mirroring in X.
    if (std::fabs(n[0]) < 1.0 / 64 && std::fabs(n[1]) < 1.0 / 64) {
        ax[0] = n[2], ax[1] = 0, ax[2] = -n[0];
    } else {
        ax[0] = -n[1], ax[1] = n[0], ax[2] = 0;
    }
    const double al = std::sqrt(ax[0] * ax[0] + ax[1] * ax[1] + ax[2] * ax[2]);
    for (double& v : ax) v /= al;
    const double ay[3] = {n[1] * ax[2] - n[2] * ax[1], n[2] * ax[0] - n[0] * ax[2],
                          n[0] * ax[1] - n[1] * ax[0]};
    // Only the X and Y parts of the two axes are kept, so the result is the projection onto the
    // drawing plane; for a tilted normal it is not a similarity.
    TDxfXform m;
    m.a = ax[0];
    m.b = ay[0];
    m.d = ax[1];
    m.e = ay[1];
    return m;
}

// From 350 to 10 the difference of -340 becomes 20. Equal angles give a full turn, never zero, and
// so does a difference that is not finite.
double ArcSweep(double start, double end) {
    double s = end - start;
    if (!std::isfinite(s)) return 360;
    // Far outside one turn the stepwise loops below would not end in time.
    if (std::fabs(s) > 3600) s = std::fmod(s, 360.0);
    while (s <= 1e-9) s += 360;
    while (s > 360.000000001) s -= 360;
    return s;
}

double NormAngle360(double angle) {
    if (!std::isfinite(angle)) return 0;
    const double r = angle - 360 * std::floor(angle / 360);
    // A tiny negative angle rounds to exactly 360 after the addition, so the result is checked
    // again to keep it in [0, 360). An ordinary -90 gives 270.
    return r >= 360 || r < 0 ? 0 : r;
}

namespace {
// As many chords as ArcToPolyline gives (at most 2,048), without making them.
int64_t ArcChordCount(double r, double sweep, double tol) {
    // The angle whose chord strays from the arc by exactly tol. With r = 10 and tol = 0.002 it is
    // about 0.04 radians, so a half circle takes 79 chords. A radius within the tolerance has no
    // such angle worth using and gets steps of 22.5 degrees.
    const double step = tol > 0 && r > tol ? std::max(2 * std::acos(1 - tol / r), 2 * Pi / 2048) : Pi / 8;
    const double count = std::ceil(std::fabs(sweep) / step);
    return count < 1 ? 1 : count > 2048 ? 2048 : static_cast<int64_t>(count);
}
} // namespace

int64_t& DxfArcPointLimit() {
    // A map point for every one: enough for the arcs of any real drawing, a few hundred megabytes.
    static int64_t limit = 250000;
    return limit;
}

// Replaces every curved segment with chords, in place. Vertices stay where they are, points are
// only added between them, and Zs ends up with one value per point. Bulges is empty afterwards, so
// a second call does nothing.
void DensifyBulges(TDxfPrim& p, double tolerance, TArcPointBudget* budget) {
    if (p.Bulges.empty()) return;
    const double t = std::max(tolerance, 1e-9);
    const size_t n = p.Pts.size();
    TPtArray pts;
    std::vector<double> zs;
    pts.reserve(n);
    zs.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const double z = i < p.Zs.size() ? p.Zs[i] : 0;
        pts.push_back(p.Pts[i]);
        zs.push_back(z);
        // The last vertex of an open line starts no segment, and a bulge stored there is ignored.
        if (i + 1 == n && !p.Closed) break;
        const double bulge = i < p.Bulges.size() ? p.Bulges[i] : 0;
        if (std::fabs(bulge) <= 1e-9) continue;
        TPt centre;
        double r, start, sweep;
        if (!BulgeToArc(p.Pts[i], p.Pts[(i + 1) % n], bulge, centre, r, start, sweep)) continue;
        if (budget) {
            const int64_t inner = ArcChordCount(r, sweep, t) - 1;
            // The cost is worked out before any point is made. A simplified arc takes nothing from
            // the budget, so a later, smaller arc may still fit in what is left.
            if (inner > budget->Left) {
                // Past the budget an arc keeps its middle point only.
                pts.push_back(
                    {centre.X + r * std::cos(start + sweep / 2), centre.Y + r * std::sin(start + sweep / 2)});
                zs.push_back(z);
                ++budget->Simplified;
                continue;
            }
            budget->Left -= std::max<int64_t>(inner, 0);
        }
        const TPtArray arc = ArcToPolyline(centre, r, start, sweep, t);
        // Both ends of the arc are skipped: they are vertices that the outer loop adds itself. The
        // inner points take the height of the segment's first vertex.
        for (size_t k = 1; k + 1 < arc.size(); ++k) {
            pts.push_back(arc[k]);
            zs.push_back(z);
        }
    }
    p.Pts = std::move(pts);
    p.Zs = std::move(zs);
    p.Bulges.clear();
}

// Turns a circle or an arc into a polyline in place, at the constant height Z. Any kind other than
// pkCircle is read as an arc from StartAngle to EndAngle.
void ArcToChords(TDxfPrim& p, double tolerance) {
    const bool circle = p.Kind == pkCircle;
    const double sweep = circle ? 2 * Pi : ArcSweep(p.StartAngle, p.EndAngle) * DegToRad;
    const double start = circle ? 0 : p.StartAngle * DegToRad;
    TPtArray pts = ArcToPolyline(p.Center, p.Radius, start, sweep, std::max(tolerance, 1e-9));
    // The last point of the full turn repeats the first; Closed already joins them, so it is
    // dropped.
    if (circle && pts.size() > 1) pts.pop_back();
    p.Closed = circle;
    p.Kind = pkPolyline;
    p.Zs.assign(pts.size(), p.Z);
    p.Pts = std::move(pts);
    p.Bulges.clear();
}

std::string DxfSpecialChars(std::string_view text, int32_t codePage) {
    if (text.find("%%") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // A code needs a character after its two percent signs; "%%" at the very end is copied as
        // it stands.
        if (text[i] != '%' || i + 2 >= text.size() || text[i + 1] != '%') {
            out += text[i++];
            continue;
        }
        char c = text[i + 2];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        // A character given by number: "%%065" becomes A. The test on n ends the loop after a
        // value above 999, so a long run of digits cannot overflow; 0 and values above 255 are
        // consumed without output.
        if (c >= '0' && c <= '9') {
            size_t j = i + 2;
            int32_t n = 0;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && n <= 999)
                n = n * 10 + (text[j++] - '0');
            // A UTF-8 drawing has no single-byte characters above 127: there the number is the
            // character itself (U+0001 to U+00FF).
            const bool utf8 = codePage == 65001 || codePage < 1;
            if (n >= 1 && n <= 255)
                out += utf8 ? Latin1Char(n) : DecodeDxfText(std::string(1, static_cast<char>(n)), codePage);
            i = j;
            continue;
        }
        switch (c) {
        case '%':
            out += '%';
            break;
        case 'C':
            out += "Ø";
            break;
        case 'D':
            out += "°";
            break;
        case 'P':
            out += "±";
            break;
        // Switches for strike-through, overline and underline; the text is kept, the switch
        // dropped.
        case 'K':
        case 'O':
        case 'U':
            break;
        default:
            // An unknown code keeps its percent signs, and the character after them is read again
            // as ordinary text.
            out += "%%";
            i += 2;
            continue;
        }
        i += 3;
    }
    return out;
}

std::string StripMtextFormat(std::string_view text, int32_t codePage) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        // Braces only group formatting. Escaped ones do not get here: the backslash is met first,
        // and the default case below writes the brace.
        if (ch == '{' || ch == '}') {
            ++i;
            continue;
        }
        if (ch != '\\' || i + 1 >= text.size()) {
            out += ch;
            ++i;
            continue;
        }
        const char code = text[i + 1];
        switch (code) {
        case 'A':
        case 'C':
        case 'F':
        case 'H':
        case 'Q':
        case 'T':
        case 'W':
        case 'c':
        case 'f':
        case 'h':
        case 'p':
        case 'q':
        case 't':
        case 'w': {
            // These codes carry a value up to a semicolon: "\H2.5;Nagy" leaves "Nagy". If the
            // semicolon is missing, the rest of the text counts as the value and is dropped.
            const size_t semi = text.find(';', i + 2);
            i = semi == std::string_view::npos ? text.size() : semi + 1;
            break;
        }
        case 'K':
        case 'L':
        case 'O':
        case 'k':
        case 'l':
        case 'o':
            i += 2;
            break;
        case 'M':
            i = std::min(text.size(), i + 7);
            break;
        case 'N':
        case 'P':
        case 'X':
            out += '\n';
            i += 2;
            break;
        // Stacked text is put on one line with a slash for each divider, so "\S1#2;" gives "1/2".
        case 'S': {
            const size_t semi = text.find(';', i + 2);
            const size_t end = semi == std::string_view::npos ? text.size() : semi;
            std::string stacked(text.substr(i + 2, end - i - 2));
            for (char& s : stacked)
                if (s == '#' || s == '^') s = '/';
            out += Trim(stacked);
            i = semi == std::string_view::npos ? text.size() : semi + 1;
            break;
        }
        case '~':
            out += ' ';
            i += 2;
            break;
        default:
            out += code;
            i += 2;
            break;
        }
    }
    // The percent codes are resolved last, on text already free of formatting, so the characters
    // they produce are not taken for MTEXT codes. Line breaks and spaces left at the end are then
    // cut off.
    std::string r = DxfSpecialChars(out, codePage);
    while (!r.empty() && (r.back() == '\n' || r.back() == ' ')) r.pop_back();
    return r;
}

// By default an insert is expanded and its content comes back to this same sink; a sink that wants
// something else for an insert overrides this. Owner must be set, as it is dereferenced here.
void TPrimSink::Insert(const TDxfEntity& ins, const TDxfXform& m, const TDxfInh& parent, int32_t depth) {
    ExpandInsert(*Owner, ins, m, parent, depth, *this);
}

// Counts without keeping geometry. A text goes to OtherCount only, so it does not add to the size
// of a block measured in elements.
void TCountSink::Prim(TDxfPrim& p, const TDxfInh&, std::string_view) {
    if (p.Kind == pkText) {
        ++OtherCount;
        return;
    }
    ++ElementCount;
    if (p.Kind != pkPoint) ++DrawableCount;
}

void TCountSink::Unsupported(std::string_view name) {
    // Attribute definitions and wipeouts leave all three counts unchanged.
    if (name != "ATTDEF" && name != "WIPEOUT") ++OtherCount;
}

// Adds one symbol element per primitive. The inherited layer, colour and line properties are not
// used, and texts add nothing.
void TSymbolSink::Prim(TDxfPrim& p, const TDxfInh&, std::string_view) {
    TSymElem el;
    el.mask = false;
    el.maskColor = -1;
    switch (p.Kind) {
    case pkPoint:
        if (p.Pts.empty()) return;
        el.kind = seCircle;
        el.x1 = p.Pts[0].X;
        el.y1 = p.Pts[0].Y;
        // A point has no size, so it is drawn as a small filled disc.
        el.r = 0.15;
        el.fill = true;
        break;
    case pkPolyline:
    case pkFill: {
        // Works on a copy because p belongs to the caller and must keep its bulges.
        TDxfPrim copy = p;
        DensifyBulges(copy, ArcDeviation, &ArcPoints);
        if (copy.Pts.size() < 2) return;
        // Two points make a plain line only when open and not a fill. The count is taken after the
        // bulges are resolved, so a single curved segment usually has more points by now and
        // becomes a polyline.
        if (copy.Pts.size() == 2 && !copy.Closed && p.Kind == pkPolyline) {
            el.kind = seLine;
            el.x1 = copy.Pts[0].X;
            el.y1 = copy.Pts[0].Y;
            el.x2 = copy.Pts[1].X;
            el.y2 = copy.Pts[1].Y;
        } else {
            el.kind = copy.Closed || p.Kind == pkFill ? sePolygon : sePolyline;
            el.pts = std::move(copy.Pts);
            el.fill = p.Kind == pkFill;
        }
        break;
    }
    case pkCircle:
    case pkArc:
        el.kind = p.Kind == pkCircle ? seCircle : seArc;
        el.x1 = p.Center.X;
        el.y1 = p.Center.Y;
        el.r = p.Radius;
        el.fill = false;
        if (p.Kind == pkArc) {
            el.a1 = NormAngle360(p.StartAngle);
            el.a2 = NormAngle360(p.EndAngle);
        }
        break;
    default:
        return;
    }
    Symbol->Elems.push_back(std::move(el));
}
