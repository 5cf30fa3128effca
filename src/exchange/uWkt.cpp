/*
 * Turns map objects into WKT text and parses WKT text into a list of geometries. ObjectToWkt picks
 * a writer by the object's class, and an empty string means the object has no WKT form. The parser
 * is a recursive descent over one text: P is the read offset shared by its methods, ReadGeometry
 * handles the type word and dimension flag, ReadBody the coordinates, and Add appends each result
 * to Geoms. Errors leave as EWkt, thrown by Fail with the place in the text. The two halves meet
 * in ArcWkt, which parses the circle it has just written before giving it out.
 */
#include "exchange/uWkt.h"

#include "model/uMapDoc.h"
#include "model/uTerrainCache.h"
#include "model/uText.h"
#include "surface/uContour.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace {

// Exchange coordinates carry millimetres.
constexpr int32_t WktDecimals = 3;

// Rounds to the three decimals that Num writes: 12.3456 becomes 12346 thousandths, then 12.346.
// The bound keeps v * 1000 below 1e18; larger values, and NaN, for which the comparison is false,
// come back unchanged.
double RoundToWkt(double v) {
    return std::fabs(v) < 1e15 ? static_cast<double>(RoundHalfEven(v * 1000)) / 1000 : v;
}

// Appends numbers without a temporary string each: TIN and contour texts run to many thousand vertices.
class TWktWriter {
public:
    void Num(double v) {
        char buf[FloatInvBufSize];
        Out.append(buf, FormatFloatInvTo(buf, v, WktDecimals));
    }
    void Pair(TPt p) {
        Num(p.X);
        Out += ' ';
        Num(p.Y);
    }
    void Triple(TPt p, double z) {
        Pair(p);
        Out += ' ';
        Num(z);
    }
    // Writes a vertex list in parentheses. Polygon rings are held without their closing vertex
    // while WKT wants the first one repeated, so they pass repeatFirst; lines and arcs do not.
    void Ring(const TPtArray& pts, bool repeatFirst) {
        Out += '(';
        for (size_t i = 0; i < pts.size(); ++i) {
            if (i) Out += ", ";
            Pair(pts[i]);
        }
        if (repeatFirst && !pts.empty()) {
            Out += ", ";
            Pair(pts[0]);
        }
        Out += ')';
    }
    // The writers assign the opening keyword here first and append afterwards; a later assignment
    // would drop what was already written.
    std::string Out;
};

std::string PointWkt(const TMapPoint& p) {
    TWktWriter w;
    if (p.HasZ) {
        w.Out = "POINT Z (";
        w.Triple({p.X, p.Y}, p.Z);
    } else {
        w.Out = "POINT (";
        w.Pair({p.X, p.Y});
    }
    w.Out += ')';
    return w.Out;
}

// Ring 0 is the outline or the line itself, the others are holes. Too few vertices in ring 0
// (under 2 for a line, under 3 for a polygon) leave the object without text, while a hole under 3
// vertices is left out and the polygon is still written.
std::string PolyWkt(const TMapDoc& doc, const TPolyEnt& poly) {
    TWktWriter w;
    if (poly.Rings.empty()) return {};
    const TPtArray outer = doc.RingCoords(&poly, 0);
    if (!poly.IsPolygon()) {
        if (outer.size() < 2) return {};
        w.Out = "LINESTRING ";
        w.Ring(outer, false);
        return w.Out;
    }
    if (outer.size() < 3) return {};
    w.Out = "POLYGON (";
    w.Ring(outer, true);
    for (int32_t r = 1; r < static_cast<int32_t>(poly.Rings.size()); ++r) {
        const TPtArray inner = doc.RingCoords(&poly, r);
        if (inner.size() < 3) continue;
        w.Out += ", ";
        w.Ring(inner, true);
    }
    w.Out += ')';
    return w.Out;
}

// Points computed from a centre and radius near the end of the double range can overflow; such a
// text would not read back.
bool AllFinite(const TPtArray& pts) {
    return std::all_of(pts.begin(), pts.end(),
                       [](TPt p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
}

std::string ArcWkt(const TMapDoc& doc, const TArcEnt& arc) {
    TPt c;
    double r, start, sweep;
    if (!doc.ArcGeometry(&arc, c, r, start, sweep)) return {};
    TWktWriter w;
    if (arc.IsCircle()) {
        // East, north, west and south of the centre, then east again: read back as a full circle. The
        // centre and radius are taken at the written precision, so the four points are exact and the
        // centre read back through them is the map point within half a millimetre.
        // A circle under half a millimetre would be written as five equal points, which no reader
        // takes for a circle: it has no WKT form.
        if (!(RoundToWkt(r) > 0)) return {};
        // The centre is rounded before the four points are derived. Rounding each sum separately
        // could move opposite points by different amounts, and they would no longer share one
        // centre.
        c = {RoundToWkt(c.X), RoundToWkt(c.Y)};
        r = RoundToWkt(r);
        const TPtArray pts = {{c.X + r, c.Y}, {c.X, c.Y + r}, {c.X - r, c.Y}, {c.X, c.Y - r}};
        if (!AllFinite(pts)) return {};
        w.Out = "CURVEPOLYGON (CIRCULARSTRING ";
        w.Ring(pts, true);
        w.Out += ')';
        // Where the coordinates hold too few digits for the four points to lie on one circle, the
        // text is not written: what the writer gives out, its reader takes back.
        TWktParser back;
        try {
            back.ParseText(w.Out);
        } catch (const EWkt&) {
            // In a CURVEPOLYGON the parser throws when CircleOf refuses the points, so this is the
            // way out for a circle whose coordinates are too coarse.
            return {};
        }
        if (back.Geoms.size() != 1 || back.Geoms[0].Kind != okCircle) return {};
        return w.Out;
    }
    const TMapPoint* a = doc.FindPointById(arc.Pts[0]);
    const TMapPoint* b = doc.FindPointById(arc.Pts[1]);
    // The middle of the sweep decides which of the arcs between the two end points is meant: start
    // 0 and sweep π/2 give the point at π/4. The ends are written from the map points themselves,
    // not recomputed from centre and radius, so they agree with the text of those points.
    const double mid = start + sweep / 2;
    const TPtArray pts = {{a->X, a->Y}, {c.X + r * std::cos(mid), c.Y + r * std::sin(mid)}, {b->X, b->Y}};
    if (!AllFinite(pts)) return {};
    w.Out = "CIRCULARSTRING ";
    w.Ring(pts, false);
    return w.Out;
}

// Writes each usable triangle as a closed ring of four vertices, the first corner repeated.
// Triangles switched off, without their points or with a corner lacking Z are left out, and a
// surface with none left gives an empty string rather than an empty TIN.
std::string TinWkt(const TMapDoc& doc, const TTinEnt& tin) {
    TWktWriter w;
    w.Out = "TIN Z (";
    bool any = false;
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        if (tin.IsTriangleOff(i)) continue;
        TMapPoint *p1, *p2, *p3;
        if (!doc.TinTrianglePoints(&tin, i, p1, p2, p3)) continue;
        if (!p1->HasZ || !p2->HasZ || !p3->HasZ) continue;
        if (any) w.Out += ", ";
        any = true;
        w.Out += "((";
        const TMapPoint* corners[] = {p1, p2, p3, p1};
        for (int32_t k = 0; k < 4; ++k) {
            if (k) w.Out += ", ";
            w.Triple({corners[k]->X, corners[k]->Y}, corners[k]->Z);
        }
        w.Out += "))";
    }
    if (!any) return {};
    w.Out += ')';
    return w.Out;
}

// Contour points are plane, so the level of the line is written as the Z of each of its vertices.
// A closed line holds its first point once, and it is repeated here to close the text.
std::string ContourWkt(TMapDoc& doc, TContourEnt& contour) {
    const TContourGeom* geom = GetContourGeom(doc, contour);
    if (!geom || geom->Lines.empty()) return {};
    TWktWriter w;
    w.Out = "MULTILINESTRING Z (";
    for (size_t l = 0; l < geom->Lines.size(); ++l) {
        const TContourLine& line = geom->Lines[l];
        if (l) w.Out += ", ";
        w.Out += '(';
        for (size_t i = 0; i < line.Pts.size(); ++i) {
            if (i) w.Out += ", ";
            w.Triple(line.Pts[i], line.Level);
        }
        if (line.Closed && !line.Pts.empty()) {
            w.Out += ", ";
            w.Triple(line.Pts[0], line.Level);
        }
        w.Out += ')';
    }
    w.Out += ')';
    return w.Out;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsNumberChar(char c) {
    return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}
// Unlike IsNumberChar this excludes E, which may occur inside a number but not begin one.
// ReadVertex uses it to decide whether another coordinate follows.
bool StartsNumber(char c) {
    return IsDigit(c) || c == '+' || c == '-' || c == '.';
}

bool Coincide(const TWktVertex& a, const TWktVertex& b) {
    return std::hypot(a.X - b.X, a.Y - b.Y) <= 1e-9;
}

} // namespace

// A null object fails every cast and gives the empty string, like an object of a class not listed.
std::string ObjectToWkt(TMapDoc& doc, TMapObject* obj) {
    if (auto* p = dynamic_cast<TMapPoint*>(obj)) return PointWkt(*p);
    if (auto* poly = dynamic_cast<TPolyEnt*>(obj)) return PolyWkt(doc, *poly);
    if (auto* arc = dynamic_cast<TArcEnt*>(obj)) return ArcWkt(doc, *arc);
    if (auto* tin = dynamic_cast<TTinEnt*>(obj)) return TinWkt(doc, *tin);
    if (auto* contour = dynamic_cast<TContourEnt*>(obj)) return ContourWkt(doc, *contour);
    return {};
}

// ---- parser

void TWktParser::ParseText(const std::string& text) {
    // Geoms is not cleared here, so results add up over several calls. When a later geometry
    // fails, those completed before it stay in the list.
    Text = text;
    P = 0;
    Position = 1;
    for (;;) {
        SkipBlanks();
        if (P >= Text.size()) break;
        ReadGeometry(wfNone, 0);
        SkipBlanks();
        // The semicolon between geometries is optional, but only one is taken: a second one in a
        // row reaches ReadGeometry, which fails for want of a type word.
        if (P < Text.size() && Text[P] == ';') ++P;
    }
    Position = static_cast<int32_t>(P) + 1;
}

// Takes a 0-based offset into Text and reports it counted from 1.
void TWktParser::Fail(const std::string& message, size_t at) const {
    throw EWkt(fmt::format("{} ({}. karakter)", message, at + 1));
}

void TWktParser::SkipBlanks() {
    while (P < Text.size() && IsBlank(Text[P])) ++P;
    Position = static_cast<int32_t>(P) + 1;
}

// Moves P past blanks, so callers may step over the character seen with a plain ++P. The end of
// the text gives a zero character, which matches nothing the callers look for.
char TWktParser::Peek() {
    SkipBlanks();
    return P < Text.size() ? Text[P] : '\0';
}

// Returns the letters at P in upper case, which makes keywords independent of case. If no letter
// stands there the result is empty and only blanks are consumed.
std::string TWktParser::ReadWord() {
    SkipBlanks();
    const size_t start = P;
    while (P < Text.size() && IsLetter(Text[P])) ++P;
    Position = static_cast<int32_t>(P) + 1;
    return UpperAscii(std::string_view(Text).substr(start, P - start));
}

void TWktParser::Expect(char c) {
    if (Peek() != c) Fail(fmt::format("„{}” várható", c), P);
    ++P;
    Position = static_cast<int32_t>(P) + 1;
}

double TWktParser::ReadNumber() {
    SkipBlanks();
    const size_t start = P;
    while (P < Text.size() && IsNumberChar(Text[P])) ++P;
    double v = 0;
    // The longest run of number characters is converted as one token, so "1-2" is not split into
    // two numbers. An empty run fails at the same place.
    if (P == start || !TryStrToFloatInv(std::string_view(Text).substr(start, P - start), v))
        Fail("szám várható", start);
    Position = static_cast<int32_t>(P) + 1;
    return v;
}

TWktVertex TWktParser::ReadVertex(TFlag flag) {
    double n[4];
    int32_t count = 0;
    // Peek in the loop condition skips blanks, so the end of the last number is kept here for the
    // error messages.
    size_t after = P;
    do {
        const double v = ReadNumber();
        after = P;
        // Tested before storing, so a fifth number never reaches the array of four.
        if (count == 4) Fail("legfeljebb 4 koordináta lehet", after);
        n[count++] = v;
    } while (StartsNumber(Peek()));
    // With a flag the count must match exactly; without one, 2 to 4 numbers are taken. "1 2 3"
    // gives Z = 3 without a flag or with Z, but with M the third number is a measure and is
    // dropped, leaving HasZ false. A fourth number is read and dropped as well.
    const int32_t need = flag == wfZ || flag == wfM ? 3 : flag == wfZM ? 4 : 0;
    if (need ? count != need : count < 2) Fail(fmt::format("{} koordináta várható", need ? need : 2), after);
    TWktVertex v{n[0], n[1], 0, false};
    if (count >= 3 && flag != wfM) {
        v.Z = n[2];
        v.HasZ = true;
    }
    return v;
}

// Calls item once for each member between parentheses. At least one member is required: "()" fails
// inside item, since an empty geometry is written as EMPTY.
template <class F> void TWktParser::ReadList(F item) {
    Expect('(');
    item();
    while (Peek() == ',') {
        ++P;
        item();
    }
    Expect(')');
}

TWktRing TWktParser::ReadVertexList(TFlag flag) {
    TWktRing ring;
    ReadList([&] { ring.push_back(ReadVertex(flag)); });
    return ring;
}

TWktRing TWktParser::ReadLineString(TFlag flag) {
    TWktRing ring = ReadVertexList(flag);
    if (ring.size() < 2) Fail("a vonalláncnak legalább 2 töréspontja kell", P);
    return ring;
}

TWktRing TWktParser::ReadPolygonRing(TFlag flag) {
    TWktRing ring = ReadVertexList(flag);
    // Drops the closing vertex, so rings are held open as the writer expects them; an unclosed
    // ring is accepted too. The minimum is tested afterwards: "(0 0, 1 0, 0 0)" is left with 2
    // vertices and fails.
    if (ring.size() > 1 && Coincide(ring.front(), ring.back())) ring.pop_back();
    if (ring.size() < 3) Fail("a poligon gyűrűjének legalább 3 töréspontja kell", P);
    return ring;
}

std::vector<TWktRing> TWktParser::ReadPolygonBody(TFlag flag) {
    std::vector<TWktRing> rings;
    ReadList([&] { rings.push_back(ReadPolygonRing(flag)); });
    return rings;
}

// The one place that appends to Geoms, so each geometry carries the Row current when it was read.
void TWktParser::Add(TWktGeom g) {
    g.Row = Row;
    Geoms.push_back(std::move(g));
}

// Accepts the flag as a word of its own ("POINT Z") or as a suffix ("POINTZ"), which is cut from
// type. A separate word wins and leaves type as it is, so "POINTZ M" later fails as an unknown
// type.
TWktParser::TFlag TWktParser::ReadFlag(std::string& type) {
    const std::string word = IsLetter(Peek()) ? ReadWord() : std::string();
    if (word == "Z") return wfZ;
    if (word == "M") return wfM;
    if (word == "ZM") return wfZM;
    if (word == "EMPTY") return wfEmpty;
    if (!word.empty()) Fail("ismeretlen jelző: " + word, P);
    const size_t n = type.size();
    // ZM is tested before the single letters, or "POINTZM" would be cut to "POINTZ". No known type
    // name ends in Z or M, so cutting cannot damage one.
    if (n > 2 && type.compare(n - 2, 2, "ZM") == 0) {
        type.resize(n - 2);
        return wfZM;
    }
    if (n > 1 && (type[n - 1] == 'Z' || type[n - 1] == 'M')) {
        const TFlag f = type[n - 1] == 'Z' ? wfZ : wfM;
        type.resize(n - 1);
        return f;
    }
    return wfNone;
}

// Reads one geometry with its type word, flag and body. Inside a collection, inherited is the flag
// of the enclosing one.
void TWktParser::ReadGeometry(TFlag inherited, int32_t depth) {
    size_t typeAt = (SkipBlanks(), P);
    std::string type = ReadWord();
    // An "SRID=4326;" prefix is read and its number dropped, so coordinates are taken as they
    // stand. Its semicolon is consumed here and does not count as a separator in ParseText.
    if (type == "SRID") {
        Expect('=');
        ReadNumber();
        Expect(';');
        typeAt = (SkipBlanks(), P);
        type = ReadWord();
    }
    if (type.empty()) Fail("geometria típus várható", typeAt);
    // Kept because ReadFlag may shorten type, while the error should name the word as it was
    // typed.
    const std::string written = type;
    TFlag flag = ReadFlag(type);
    if (flag == wfEmpty) return;
    // Reached for "POINT Z EMPTY", where ReadFlag has used up the Z; a bare EMPTY has already come
    // back as wfEmpty. Either way nothing is added.
    if (Peek() == 'E' || Peek() == 'e') {
        if (ReadWord() != "EMPTY") Fail("„(” vagy EMPTY várható", P);
        return;
    }
    // The geometry's own flag goes before the collection's. In "GEOMETRYCOLLECTION Z (POINT (1 2
    // 3))" the point inherits Z and must have exactly three numbers.
    if (flag == wfNone) flag = inherited;
    static const char* const known[] = {
        "POINT",      "LINESTRING",      "POLYGON",      "CIRCULARSTRING",     "CURVEPOLYGON",
        "MULTIPOINT", "MULTILINESTRING", "MULTIPOLYGON", "GEOMETRYCOLLECTION", "TIN"};
    bool isKnown = false;
    for (const char* k : known) isKnown = isKnown || type == k;
    if (!isKnown) Fail("ismeretlen geometria típus: " + written, typeAt);
    ReadBody(type, typeAt, flag, depth);
}

void TWktParser::ReadBody(const std::string& type, size_t typeAt, TFlag flag, int32_t depth) {
    if (type == "POINT") {
        TWktRing ring = ReadVertexList(flag);
        if (ring.size() != 1) Fail("a pontnak egy koordinátapárja van", P);
        Add({okPoint, {std::move(ring)}});
    } else if (type == "LINESTRING") {
        Add({okPolyline, {ReadLineString(flag)}});
    } else if (type == "POLYGON") {
        Add({okPolygon, ReadPolygonBody(flag)});
    } else if (type == "CIRCULARSTRING") {
        ReadCircularString(flag);
    } else if (type == "CURVEPOLYGON") {
        ReadCurvePolygon(flag);
    } else if (type == "MULTIPOINT") {
        TWktGeomArray members;
        ReadList([&] {
            // Each member may stand with or without its own parentheses, as in "MULTIPOINT ((1 2),
            // 3 4)".
            const bool inParens = Peek() == '(';
            if (inParens) ++P;
            members.push_back({okPoint, {{ReadVertex(flag)}}});
            if (inParens) Expect(')');
        });
        for (TWktGeom& g : members) Add(std::move(g));
    } else if (type == "MULTILINESTRING" || type == "MULTIPOLYGON" || type == "TIN") {
        // A member failing leaves no part of the multi-geometry behind.
        const bool lines = type == "MULTILINESTRING";
        TWktGeomArray members;
        ReadList([&] {
            if (lines)
                members.push_back({okPolyline, {ReadLineString(flag)}});
            else
                members.push_back({okPolygon, ReadPolygonBody(flag)});
        });
        if (type == "TIN") return; // surfaces are not map objects of their own here
        for (TWktGeom& g : members) Add(std::move(g));
    } else { // GEOMETRYCOLLECTION
        if (depth + 1 >= MaxDepth)
            Fail(fmt::format("legfeljebb {} egymásba ágyazott geometriagyűjtemény lehet", MaxDepth), typeAt);
        // Members of a collection go straight into Geoms through the nested ReadGeometry, not into
        // a local list, so a failure is undone by cutting back to the count at entry. Nested
        // collections each do this and rethrow, which leaves the list as the outermost one found
        // it.
        const size_t before = Geoms.size();
        try {
            ReadList([&] { ReadGeometry(flag, depth + 1); });
        } catch (...) {
            Geoms.resize(before);
            throw;
        }
    }
}

// Tells whether the vertices of an arc string describe one full circle, and if so fills circle.
// Callers must have checked for an odd count of at least 3, as the vertices are indexed without a
// test here.
bool TWktParser::CircleOf(const TWktRing& v, TWktGeom& circle) const {
    const size_t n = v.size();
    if (!Coincide(v.front(), v.back())) return false;
    // Worked out from the first vertex: far from the origin the differences stay exact where the
    // coordinates themselves hold no millimetres, and the vertices may be off by what their
    // coordinates can hold.
    const TPt o{v[0].X, v[0].Y};
    const auto rel = [&](const TWktVertex& p) { return TPt{p.X - o.X, p.Y - o.Y}; };
    double far = 0;
    for (const TWktVertex& p : v) far = std::max({far, std::fabs(p.X), std::fabs(p.Y)});
    // The allowance is 0.001 until the coordinates pass about 1e12; at 1e13 the second term takes
    // over with about 0.009.
    const double tolerance = std::max(0.001, 4 * far * std::numeric_limits<double>::epsilon());
    TPt c;
    double r = 0;
    // With three vertices the last equals the first, so only two places are known and the middle
    // one is taken as diametrically opposite: (0 0, 2 0, 0 0) gives centre (1, 0) and radius 1.
    if (n == 3) {
        const TPt b = rel(v[1]);
        c = {b.X / 2, b.Y / 2};
        r = std::hypot(c.X, c.Y);
    } else if (!CircleThrough3Points({0, 0}, rel(v[1]), rel(v[2]), c, r)) {
        return false;
    }
    // Written with negated comparisons so that NaN is refused too, here and in the distance test
    // below.
    if (!(r > 1e-9) || !std::isfinite(r)) return false;
    for (const TWktVertex& p : v) {
        const TPt q = rel(p);
        if (!(std::fabs(std::hypot(q.X - c.X, q.Y - c.Y) - r) <= tolerance)) return false;
    }
    // A circle is handed on as two vertices, the centre without Z and then the first vertex as a
    // point on the rim; the radius is their distance.
    circle = {okCircle, {{TWktVertex{o.X + c.X, o.Y + c.Y, 0, false}, v[0]}}};
    return true;
}

void TWktParser::ReadCircularString(TFlag flag) {
    const TWktRing v = ReadVertexList(flag);
    if (v.size() < 3 || v.size() % 2 == 0) Fail("a körívsornak páratlan számú (legalább 3) pontja van", P);
    TWktGeom circle;
    if (CircleOf(v, circle)) {
        Add(std::move(circle));
        return;
    }
    // Neighbouring arcs share an end point, hence the step of 2: five vertices give the arcs 0-1-2
    // and 2-3-4.
    for (size_t i = 0; i + 2 < v.size(); i += 2) Add({okArc, {{v[i], v[i + 1], v[i + 2]}}});
}

// Yields either a polygon of straight rings or a single circle. A CIRCULARSTRING is accepted only
// as the sole ring and only when it closes to a full circle; mixed rings and other arcs fail
// instead of being approximated.
void TWktParser::ReadCurvePolygon(TFlag flag) {
    Expect('(');
    std::vector<TWktRing> rings;
    for (;;) {
        if (Peek() == '(') {
            rings.push_back(ReadPolygonRing(flag));
        } else {
            const size_t at = P;
            const std::string word = ReadWord();
            if (word != "CIRCULARSTRING")
                Fail("a görbe poligonban csak körív (CIRCULARSTRING) és egyenes gyűrű lehet", at);
            const TWktRing v = ReadVertexList(flag);
            // Saved because the Peek for a following comma moves P over blanks, and the error
            // should point to the end of the arc's list.
            const size_t after = P;
            if (v.size() < 3 || v.size() % 2 == 0)
                Fail("a körívsornak páratlan számú (legalább 3) pontja van", after);
            TWktGeom circle;
            if (!rings.empty() || !CircleOf(v, circle) || Peek() == ',')
                Fail("a görbe poligonból csak a kör illeszthető be", after);
            Expect(')');
            Add(std::move(circle));
            return;
        }
        if (Peek() != ',') break;
        ++P;
    }
    Expect(')');
    Add({okPolygon, std::move(rings)});
}
