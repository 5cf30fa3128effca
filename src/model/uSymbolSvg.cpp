/*
 * Writes a symbol as an SVG file and reads SVG files into symbol elements. On the way in,
 * ImportSvgText works out the scale to millimetres, TSvgReader walks the node tree with the
 * accumulated transform and fill, and ReadShape turns each shape into lines, circles, arcs,
 * polygons or polylines. Attributes with the velm: prefix carry what plain SVG cannot say; a root
 * with velm:id marks the program's own file, which keeps its position and identity, while other
 * drawings are centred on the origin. Text elements are not written.
 */
#include "model/uSymbolSvg.h"

#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uText.h"
#include "model/uVersion.h"
#include "model/uXml.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double Deg = std::numbers::pi / 180;
// Nested groups deeper than this are ignored, so hostile files cannot exhaust the stack.
constexpr int MaxSvgDepth = 64;

std::string Num(double v) {
    std::string s = FormatFloatInv(v, 6);
    // A tiny negative value rounds to "-0", which would make equal coordinates look different in
    // the file.
    return s == "-0" ? "0" : s;
}

// Writes the value as it stands, so free text must come already escaped, as SymbolToSvgText does
// with XmlEscape.
std::string Attr(std::string_view name, std::string_view value) {
    std::string s = " ";
    s += name;
    s += "=\"";
    s += value;
    s += '"';
    return s;
}

std::string PtText(double x, double y) {
    return Num(x) + " " + Num(y);
}

// The box of the elements as the writer and the centring see it; false when nothing counts.
bool ElementsBox(const std::vector<TSymElem>& elems, double& minX, double& minY, double& maxX, double& maxY) {
    // The limits start reversed, so the first point added replaces all four.
    minX = minY = std::numeric_limits<double>::max();
    maxX = maxY = std::numeric_limits<double>::lowest();
    bool any = false;
    auto add = [&](double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        any = true;
    };
    for (const TSymElem& e : elems) switch (e.kind) {
        case seLine:
            add(e.x1, e.y1);
            add(e.x2, e.y2);
            break;
        case seCircle:
        // An arc counts with its whole circle, so the box of a quarter arc is larger than the arc
        // itself.
        case seArc:
            add(e.x1 - e.r, e.y1 - e.r);
            add(e.x1 + e.r, e.y1 + e.r);
            break;
        case sePolygon:
        case sePolyline:
            for (const TPt& p : e.pts) add(p.X, p.Y);
            break;
        // Texts have no part in the box, matching ElementTag, which writes nothing for them.
        default:
            break;
        }
    return any;
}

// Draws the arc with increasing angle from a1 to a2, in the y-up coordinates of the flipped group
// that SymbolToSvgText opens.
std::string ArcPath(const TSymElem& e) {
    double end = e.a2;
    // For a1 = 350 and a2 = 20 the end becomes 380 and the span 30. Equal angles give a span of
    // 360, the full circle.
    if (e.a1 >= e.a2) end += 360;
    auto at = [&](double t) {
        return PtText(e.x1 + e.r * std::cos(t * Deg), e.y1 + e.r * std::sin(t * Deg));
    };
    const std::string r = Num(e.r);
    std::string d;
    // An SVG arc whose start and end coincide is not drawn, so a full circle is written as two
    // half turns.
    if (end - e.a1 >= 359.999999999)
        d = "M " + at(e.a1) + " A " + r + " " + r + " 0 1 1 " + at(e.a1 + 180) + " A " + r + " " + r +
            " 0 1 1 " + at(e.a1);
    else
        d = "M " + at(e.a1) + " A " + r + " " + r + " 0 " + (end - e.a1 > 180 ? "1" : "0") + " 1 " + at(end);
    // A filled or masking arc becomes a sector: the path starts at the centre, goes to the arc's
    // start in place of the "M " cut off here, and closes.
    if (e.fill || e.mask) d = "M " + PtText(e.x1, e.y1) + " L " + d.substr(2) + " Z";
    return d;
}

std::string PointsText(const TPtArray& pts) {
    std::string s;
    for (const TPt& p : pts) {
        if (!s.empty()) s += ' ';
        s += Num(p.X) + "," + Num(p.Y);
    }
    return s;
}

// Gives nothing for an unfilled element, which then inherits fill "none" from the group.
std::string PaintAttrs(const TSymElem& e) {
    if (e.mask) {
        // A maskColor of -1 means no colour of its own. It is drawn white, and velm:maskColor is
        // left out so that reading brings back -1 and not a fixed white.
        const std::string hex = e.maskColor == -1 ? "#FFFFFF" : ColorToHex(static_cast<TColor>(e.maskColor));
        std::string s = Attr("fill", hex) + Attr("stroke", "none") + Attr("velm:mask", "1");
        if (e.maskColor != -1) s += Attr("velm:maskColor", hex);
        // The drawn fill of a mask hides whether the element itself was filled, so the unfilled
        // case is recorded separately.
        if (!e.fill) s += Attr("velm:fill", "0");
        return s;
    }
    return e.fill ? Attr("fill", "#000000") : std::string();
}

std::string ElementTag(const TSymElem& e) {
    std::string s;
    switch (e.kind) {
    case seLine:
        s = "<line" + Attr("x1", Num(e.x1)) + Attr("y1", Num(e.y1)) + Attr("x2", Num(e.x2)) +
            Attr("y2", Num(e.y2));
        break;
    case seCircle:
        s = "<circle" + Attr("cx", Num(e.x1)) + Attr("cy", Num(e.y1)) + Attr("r", Num(e.r));
        break;
    case seArc:
        // The five numbers of the arc travel in velm:arc, so reading the file back gives an arc
        // again and not the chords ParsePath would make of the path.
        s = "<path" + Attr("d", ArcPath(e)) +
            Attr("velm:arc",
                 Num(e.x1) + " " + Num(e.y1) + " " + Num(e.r) + " " + Num(e.a1) + " " + Num(e.a2));
        break;
    case sePolygon:
        s = "<polygon" + Attr("points", PointsText(e.pts));
        break;
    case sePolyline:
        s = "<polyline" + Attr("points", PointsText(e.pts));
        break;
    default:
        return {};
    }
    return "    " + s + PaintAttrs(e) + "/>\r\n";
}

// ---- reading

std::string LowerLocal(std::string_view name) {
    const size_t colon = name.rfind(':');
    if (colon != std::string_view::npos) name = name.substr(colon + 1);
    return LowerAscii(name);
}

std::string StyleValue(pugi::xml_node n, std::string_view prop) {
    std::string style;
    for (char c : std::string_view(n.attribute("style").value()))
        if (c != ' ') style += c;
    // Blanks are removed and semicolons put at both ends, so a property is found in first and last
    // place alike, and "fill" does not match "fill-opacity". From "stroke:red; fill:none" the
    // value of fill is "none".
    style = ";" + style + ";";
    const std::string key = ";" + std::string(prop) + ":";
    const size_t at = style.find(key);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size();
    return style.substr(from, style.find(';', from) - from);
}

// The first number of an attribute text, 0 when there is none.
double NumAttr(pugi::xml_node n, const char* name) {
    const std::string_view t = n.attribute(name).value();
    size_t pos = 0;
    double v = 0;
    return ReadSvgNumber(t, pos, v) ? v : 0;
}

// Collects the numbers in order and passes over whatever stands between them, so commas, blanks
// and letters all separate.
std::vector<double> Numbers(std::string_view t) {
    std::vector<double> out;
    size_t pos = 0;
    double v = 0;
    while (ReadSvgNumber(t, pos, v)) out.push_back(v);
    return out;
}

// The six values are in SVG order a, b, c, d, e, f: x becomes a*x + c*y + e, and y becomes b*x +
// d*y + f.
TPt Apply(const TSvgMatrix& m, double x, double y) {
    return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
}

// Collects the elements of one SVG tree. OwnFile must be set before Walk starts, and the result is
// taken from Scratch afterwards.
class TSvgReader {
public:
    // Holds the elements until the whole file has been read, so a failed import leaves the
    // caller's symbol unchanged.
    TSymbol Scratch;
    bool OwnFile = false;
    // Passed from ReadShape to AddRound and AddPoly beside their parameters. ReadShape sets it
    // anew for each shape before it calls them.
    bool MaskFill = true;

    void Walk(pugi::xml_node n, const TSvgMatrix& parent, const std::string& parentFill, int depth);

private:
    void ReadShape(pugi::xml_node n, const TSvgMatrix& m, const std::string& inheritedFill);
    void AddPoly(TPtArray pts, bool closed, bool filled, bool masked, int32_t maskColor);
    void ParsePath(std::string_view d, const TSvgMatrix& m, bool filled, bool masked, int32_t maskColor);
    void AddRound(TSymElemKind kind, TPt c, double r, double a1, double a2, bool filled, bool masked,
                  int32_t maskColor);
};

// Goes down through groups with the transform and the fill inherited so far, and hands every other
// node to ReadShape, which ignores names it does not know.
void TSvgReader::Walk(pugi::xml_node n, const TSvgMatrix& parent, const std::string& parentFill, int depth) {
    if (depth > MaxSvgDepth) return;
    // These hold definitions or descriptions and not drawn shapes; anything inside them must not
    // become an element.
    static const char* const skipped[] = {"defs", "clippath", "mask",    "symbol", "metadata", "title",
                                          "desc", "style",    "pattern", "marker", "namedview"};
    const std::string name = LowerLocal(n.name());
    for (const char* s : skipped)
        if (name == s) return;
    if (std::string_view(n.attribute("display").value()) == "none" || StyleValue(n, "display") == "none")
        return;
    TSvgMatrix m = parent;
    // The node's own transform acts first on its points, then the parent's, so the parent stands
    // on the left.
    if (const std::string_view t = n.attribute("transform").value(); !t.empty())
        m = SvgCompose(parent, ParseSvgTransform(t));
    std::string fill = parentFill;
    if (const char* f = n.attribute("fill").value(); *f) fill = f;
    // The style property is read after the attribute because in SVG it takes precedence.
    if (std::string f = StyleValue(n, "fill"); !f.empty()) fill = f;
    if (name == "g" || name == "svg" || name == "a") {
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) Walk(c, m, fill, depth + 1);
        return;
    }
    ReadShape(n, m, fill);
}

// Tells whether the matrix keeps circles round: its two columns must be equally long and
// perpendicular. g is the scale by which a radius grows. A scale of 2 both ways gives g = 2 and
// true, while scale(2,1) has lengths 2 and 1 and gives false. The tolerances grow with the scale
// but do not fall below 1e-9.
bool IsSimilarity(const TSvgMatrix& m, double& g) {
    g = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
    const double l1 = std::hypot(m[0], m[1]);
    const double l2 = std::hypot(m[2], m[3]);
    return std::fabs(l1 - l2) <= std::max(g, 1.0) * 1e-9 &&
           std::fabs(m[0] * m[2] + m[1] * m[3]) < std::max(g * g, 1.0) * 1e-9;
}

void TSvgReader::AddRound(TSymElemKind kind, TPt c, double r, double a1, double a2, bool filled, bool masked,
                          int32_t maskColor) {
    TSymElem e;
    e.kind = kind;
    e.x1 = c.X;
    e.y1 = c.Y;
    e.r = r;
    e.a1 = a1;
    e.a2 = a2;
    // For a mask the painted fill says nothing about the element, so the value recorded in
    // velm:fill counts.
    e.fill = masked ? MaskFill : filled;
    e.mask = masked;
    e.maskColor = maskColor;
    Scratch.Elems.push_back(std::move(e));
}

void TSvgReader::ReadShape(pugi::xml_node n, const TSvgMatrix& m, const std::string& inheritedFill) {
    std::string fill = inheritedFill;
    if (const char* f = n.attribute("fill").value(); *f) fill = f;
    if (std::string f = StyleValue(n, "fill"); !f.empty()) fill = f;
    const std::string lf = LowerAscii(Trim(fill));
    // In SVG a shape with no fill given anywhere is painted black, so an empty value counts as
    // filled.
    const bool filled = fill.empty() || (lf != "none" && lf != "transparent");
    const bool masked = std::string_view(n.attribute("velm:mask").value()) == "1";
    MaskFill = std::string_view(n.attribute("velm:fill").value()) != "0";
    int32_t maskColor = -1;
    // Without the attribute, or with one HexToColor cannot read, the mask has no colour of its
    // own, which is -1.
    if (const char* mc = n.attribute("velm:maskColor").value(); *mc)
        maskColor = static_cast<int32_t>(HexToColor(mc, static_cast<TColor>(-1)));
    double g = 0;
    const bool similar = IsSimilarity(m, g);
    const std::string name = LowerLocal(n.name());
    if (name == "line") {
        AddPoly({Apply(m, NumAttr(n, "x1"), NumAttr(n, "y1")), Apply(m, NumAttr(n, "x2"), NumAttr(n, "y2"))},
                false, false, false, -1);
    } else if (name == "circle" || name == "ellipse") {
        const double cx = NumAttr(n, "cx"), cy = NumAttr(n, "cy");
        double rx = 0, ry = 0;
        if (name == "circle") {
            rx = ry = NumAttr(n, "r");
        } else {
            rx = NumAttr(n, "rx");
            // An ellipse without ry takes its rx, so one radius is enough.
            ry = n.attribute("ry").value()[0] ? NumAttr(n, "ry") : rx;
        }
        // SVG does not draw a shape with a zero radius, but the program's own files keep theirs so
        // that no element is lost on the way back.
        if (rx < 0 || ry < 0 || ((rx == 0 || ry == 0) && !OwnFile)) return;
        // Only an evenly scaled circle can stay a circle element. Otherwise it becomes a polygon
        // of 48 corners, 7.5 degrees apart, each one sent through the matrix.
        if (similar && std::fabs(rx - ry) < 1e-9) {
            AddRound(seCircle, Apply(m, cx, cy), rx * g, 0, 0, filled, masked, maskColor);
        } else {
            TPtArray pts;
            for (int i = 0; i < 48; ++i) {
                const double t = i * 2 * std::numbers::pi / 48;
                pts.push_back(Apply(m, cx + rx * std::cos(t), cy + ry * std::sin(t)));
            }
            AddPoly(std::move(pts), true, filled, masked, maskColor);
        }
    } else if (name == "rect") {
        const double x = NumAttr(n, "x"), y = NumAttr(n, "y"), w = NumAttr(n, "width"),
                     h = NumAttr(n, "height");
        if (w > 0 && h > 0)
            AddPoly({Apply(m, x, y), Apply(m, x + w, y), Apply(m, x + w, y + h), Apply(m, x, y + h)}, true,
                    filled, masked, maskColor);
    } else if (name == "polygon" || name == "polyline") {
        const std::vector<double> v = Numbers(n.attribute("points").value());
        TPtArray pts;
        // A last number without a partner is ignored.
        for (size_t i = 0; i + 1 < v.size(); i += 2) pts.push_back(Apply(m, v[i], v[i + 1]));
        AddPoly(std::move(pts), name == "polygon", filled, masked, maskColor);
    } else if (name == "path") {
        const std::vector<double> arc = Numbers(n.attribute("velm:arc").value());
        // The radius takes the scale, while the angles are used as stored: in a file written here
        // the flip of the root and that of the group cancel out.
        if (arc.size() >= 5 && similar)
            AddRound(seArc, Apply(m, arc[0], arc[1]), arc[2] * g, arc[3], arc[4], filled, masked, maskColor);
        else
            ParsePath(n.attribute("d").value(), m, filled, masked, maskColor);
    }
}

// Decides by the number of points which kind of element a chain becomes, and takes points that are
// already transformed.
void TSvgReader::AddPoly(TPtArray pts, bool closed, bool filled, bool masked, int32_t maskColor) {
    // Many files repeat the first point at the end of a closed shape. The polygon closes by
    // itself, so the repeat would only be a second vertex in the same place.
    if (closed && pts.size() > 2 &&
        std::hypot(pts.back().X - pts.front().X, pts.back().Y - pts.front().Y) <= 1e-9)
        pts.pop_back();
    if (pts.size() < 2) return;
    TSymElem e;
    // Two points of an open chain make a line, with neither fill nor mask. Two points of a closed
    // one become a polyline, since a polygon needs three.
    if (pts.size() == 2 && !closed) {
        e.kind = seLine;
        e.x1 = pts[0].X;
        e.y1 = pts[0].Y;
        e.x2 = pts[1].X;
        e.y2 = pts[1].Y;
        Scratch.Elems.push_back(std::move(e));
        return;
    }
    const bool polygon = closed && pts.size() >= 3;
    e.kind = polygon ? sePolygon : sePolyline;
    e.pts = std::move(pts);
    // In a foreign file an open chain loses its fill, which there is often just the SVG default.
    // The program's own files have it on purpose.
    e.fill = filled && (polygon || OwnFile);
    e.mask = masked && polygon;
    if (masked) {
        e.fill = MaskFill;
        e.maskColor = maskColor;
    }
    Scratch.Elems.push_back(std::move(e));
}

// Appends an elliptical arc as short chords, after finding its centre from the two end points as
// the SVG standard describes. p0 itself is not appended, since the caller already has it in the
// list.
void AppendSvgArc(TPtArray& out, TPt p0, double rx, double ry, double phiDeg, bool large, bool sweep,
                  TPt p1) {
    // Without a radius or a distance there is no arc to compute, and the divisions below would
    // fail, so a straight step to p1 remains.
    if (rx == 0 || ry == 0 || std::hypot(p1.X - p0.X, p1.Y - p0.Y) <= 1e-12) {
        out.push_back(p1);
        return;
    }
    const double phi = phiDeg * Deg, cp = std::cos(phi), sp = std::sin(phi);
    const double dx = (p0.X - p1.X) / 2, dy = (p0.Y - p1.Y) / 2;
    // Half the chord, turned into the ellipse's own axes. There the two end points are (x1, y1)
    // and (-x1, -y1), symmetrical about the origin.
    const double x1 = cp * dx + sp * dy, y1 = -sp * dx + cp * dy;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // Above 1 the radii are too small to reach both ends and are enlarged until they just do. With
    // ends 10 apart and both radii 2, lambda is 6.25, and the radii grow by 2.5 to 5.
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After enlarging, num is about 0 and rounding can push it below, which would make the square
    // root NaN.
    double f = (den == 0 || num < 0) ? 0 : std::sqrt(num / den);
    // Two ellipses of this size pass through both ends. The two flags together select the centre.
    if (large == sweep) f = -f;
    const double cxp = f * rx * y1 / ry, cyp = -f * ry * x1 / rx;
    const double cx = cp * cxp - sp * cyp + (p0.X + p1.X) / 2, cy = sp * cxp + cp * cyp + (p0.Y + p1.Y) / 2;
    // The signed angle from the first vector to the second, between -pi and pi.
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double t1 = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double dt = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    // Adds or removes a full turn so that the direction agrees with the sweep flag, as the angle
    // function knows only the shorter way.
    if (!sweep && dt > 0) dt -= 2 * std::numbers::pi;
    if (sweep && dt < 0) dt += 2 * std::numbers::pi;
    // Steps of at most 7.5 degrees and at least four of them: a half turn takes about 24 chords.
    const int n = std::max(4, static_cast<int>(std::ceil(std::fabs(dt) / (std::numbers::pi / 24))));
    for (int i = 1; i < n; ++i) {
        const double t = t1 + i * dt / n;
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        out.push_back({cp * ex - sp * ey + cx, sp * ex + cp * ey + cy});
    }
    // The given end is used, not a computed one, so the next segment starts exactly where this one
    // stops.
    out.push_back(p1);
}

// The letter e is not a command, so exponents such as 1e3 stay whole when the path is cut into
// commands.
bool IsPathCommand(char c) {
    return std::string_view("ACHLMQSTVZachlmqstvz").find(c) != std::string_view::npos;
}

// The next flag of an arc: the next "0" or "1", anything before it skipped.
bool ReadFlag(std::string_view t, size_t& pos, size_t end, double& v) {
    while (pos < end && t[pos] != '0' && t[pos] != '1') ++pos;
    if (pos >= end) return false;
    // Takes a single character, because SVG allows flags to be written without separators: "0110"
    // reads as the flags 0 and 1 and then the number 10.
    v = t[pos++] == '1' ? 1 : 0;
    return true;
}

// Cuts the path into commands with their numbers and gathers the points of one subpath in sub, in
// untransformed coordinates. Curves become chords there, and the matrix is applied when the
// subpath is handed on.
void TSvgReader::ParsePath(std::string_view d, const TSvgMatrix& m, bool filled, bool masked,
                           int32_t maskColor) {
    // cur is the pen, start the point that a closing command returns to, and lastCtrl the last
    // control point, for the smooth curves S and T.
    TPt cur{0, 0}, start{0, 0}, lastCtrl{0, 0};
    TPtArray sub;
    char prev = 0;
    auto flush = [&](bool closed) {
        // A lone point, such as the one a move leaves before another move, draws nothing.
        if (sub.size() >= 2) {
            TPtArray pts;
            for (const TPt& p : sub) pts.push_back(Apply(m, p.X, p.Y));
            AddPoly(std::move(pts), closed, filled, masked, maskColor);
        }
        sub.clear();
    };
    auto begin = [&]() {
        // After a closing command sub is empty while the pen stands at start. A drawing command
        // that follows without a move must begin there.
        if (sub.empty()) sub.push_back(cur);
    };
    size_t pos = 0;
    while (pos < d.size()) {
        if (!IsPathCommand(d[pos])) {
            ++pos;
            continue;
        }
        const char cmd = d[pos++];
        size_t end = pos;
        while (end < d.size() && !IsPathCommand(d[end])) ++end;
        // Ends the text at the next command but keeps its beginning, so positions in args and in d
        // are the same.
        const std::string_view args = d.substr(0, end);
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
        const bool rel = cmd != up;
        // How many numbers one segment of the command takes. Only Z is left with 0.
        const int count = up == 'M' || up == 'L' || up == 'T' ? 2
                          : up == 'H' || up == 'V'            ? 1
                          : up == 'C'                         ? 6
                          : up == 'S' || up == 'Q'            ? 4
                          : up == 'A'                         ? 7
                                                              : 0;
        if (count == 0) {
            // Closing hands on the subpath and puts the pen back at its first point.
            flush(true);
            cur = start;
            prev = cmd;
            pos = end;
            continue;
        }
        bool first = true;
        char eff = up;
        // One pass per segment, since a command letter may be followed by several groups of
        // numbers: "L 1 1 2 2" draws two lines.
        for (;;) {
            double v[7] = {0, 0, 0, 0, 0, 0, 0};
            int got = 0;
            for (int i = 0; i < count; ++i) {
                const bool ok = (up == 'A' && (i == 3 || i == 4))
                                    ? ReadFlag(args, pos, end, v[i])
                                    : (ReadSvgNumber(args, pos, v[i]) && pos <= end);
                if (!ok) {
                    // Missing numbers count as 0 and the segment is still carried out, after which
                    // the short group ends the command: "L 5" goes to (5, 0).
                    v[i] = 0;
                    pos = std::min(pos, end);
                    break;
                }
                ++got;
            }
            // Running out of numbers after the first group is the normal end. On the first pass
            // the command is carried out even without numbers.
            if (got == 0 && !first) break;
            // Relative points are measured from cur at the moment of the call, so all points of a
            // segment must be fetched before cur moves.
            auto pt = [&](int i) { return rel ? TPt{cur.X + v[i], cur.Y + v[i + 1]} : TPt{v[i], v[i + 1]}; };
            switch (eff) {
            case 'M':
                flush(false);
                cur = start = pt(0);
                sub.push_back(cur);
                // Further pairs after a move are lines: "M 0 0 10 0" starts at the origin and
                // draws to (10, 0).
                eff = 'L';
                break;
            case 'L':
                begin();
                cur = pt(0);
                sub.push_back(cur);
                break;
            case 'H':
                begin();
                cur.X = rel ? cur.X + v[0] : v[0];
                sub.push_back(cur);
                break;
            case 'V':
                begin();
                cur.Y = rel ? cur.Y + v[0] : v[0];
                sub.push_back(cur);
                break;
            case 'C':
            case 'S': {
                TPt p1, p2, p3;
                const char pu = static_cast<char>(std::toupper(static_cast<unsigned char>(prev)));
                if (eff == 'C') {
                    p1 = pt(0);
                    p2 = pt(2);
                    p3 = pt(4);
                } else {
                    // The first control point mirrors the previous one about the pen, but only
                    // right after a cubic curve. Otherwise it is the pen itself.
                    p1 = (pu == 'C' || pu == 'S') ? TPt{2 * cur.X - lastCtrl.X, 2 * cur.Y - lastCtrl.Y} : cur;
                    p2 = pt(0);
                    p3 = pt(2);
                }
                begin();
                // Twelve chords along the Bézier curve. The count starts at 1 because the pen
                // position is already in sub, and cur must keep its value until the loop is done.
                for (int i = 1; i <= 12; ++i) {
                    const double t = i / 12.0, u = 1 - t;
                    sub.push_back(
                        {u * u * u * cur.X + 3 * u * u * t * p1.X + 3 * u * t * t * p2.X + t * t * t * p3.X,
                         u * u * u * cur.Y + 3 * u * u * t * p1.Y + 3 * u * t * t * p2.Y + t * t * t * p3.Y});
                }
                // The second control point is the one a following S mirrors.
                lastCtrl = p2;
                cur = p3;
                break;
            }
            case 'Q':
            case 'T': {
                TPt p1, p2;
                const char pu = static_cast<char>(std::toupper(static_cast<unsigned char>(prev)));
                if (eff == 'Q') {
                    p1 = pt(0);
                    p2 = pt(2);
                } else {
                    // As for S, but the mirrored point counts only after a quadratic curve. With
                    // pen (10, 0) and last control point (5, 5) it is (15, -5).
                    p1 = (pu == 'Q' || pu == 'T') ? TPt{2 * cur.X - lastCtrl.X, 2 * cur.Y - lastCtrl.Y} : cur;
                    p2 = pt(0);
                }
                begin();
                for (int i = 1; i <= 12; ++i) {
                    const double t = i / 12.0, u = 1 - t;
                    sub.push_back({u * u * cur.X + 2 * u * t * p1.X + t * t * p2.X,
                                   u * u * cur.Y + 2 * u * t * p1.Y + t * t * p2.Y});
                }
                // Stored for T too, so a chain of T segments keeps mirroring the point computed
                // last.
                lastCtrl = p1;
                cur = p2;
                break;
            }
            case 'A': {
                begin();
                const TPt e = pt(5);
                AppendSvgArc(sub, cur, v[0], v[1], v[2], v[3] != 0, v[4] != 0, e);
                cur = e;
                break;
            }
            default:
                break;
            }
            // Set within the loop, so the second group of an S or T command already finds a curve
            // before it.
            prev = cmd;
            first = false;
            if (got < count) break;
        }
        pos = end;
    }
    // The last subpath has no command after it to hand it on, and it stays open.
    flush(false);
}

} // namespace

// The product m times n: a point goes through n first and then through m.
TSvgMatrix SvgCompose(const TSvgMatrix& m, const TSvgMatrix& n) {
    return {m[0] * n[0] + m[2] * n[1], m[1] * n[0] + m[3] * n[1],        m[0] * n[2] + m[2] * n[3],
            m[1] * n[2] + m[3] * n[3], m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5]};
}

// Multiplies the listed functions from left to right, so the last one acts on the point first:
// "translate(10,0) scale(2)" takes x = 1 to 12. An unknown name, or one without numbers, leaves
// the matrix as it is, and a missing bracket ends the reading with what was gathered so far.
TSvgMatrix ParseSvgTransform(std::string_view text) {
    TSvgMatrix m = SvgIdentity;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('(', pos);
        if (open == std::string_view::npos) break;
        const size_t close = text.find(')', open);
        if (close == std::string_view::npos) break;
        std::string name;
        // Functions may be separated by commas, which would otherwise stick to the next name.
        for (char c : text.substr(pos, open - pos))
            if (c != ',') name += c;
        name = LowerAscii(Trim(name));
        const std::vector<double> v = Numbers(text.substr(open + 1, close - open - 1));
        TSvgMatrix t = SvgIdentity;
        if (!v.empty()) {
            if (name == "matrix") {
                if (v.size() >= 6) t = {v[0], v[1], v[2], v[3], v[4], v[5]};
            } else if (name == "translate") {
                t = {1, 0, 0, 1, v[0], v.size() > 1 ? v[1] : 0};
            } else if (name == "scale") {
                // A single factor scales both directions.
                t = {v[0], 0, 0, v.size() > 1 ? v[1] : v[0], 0, 0};
            } else if (name == "rotate") {
                const double c = std::cos(v[0] * Deg), s = std::sin(v[0] * Deg);
                t = {c, s, -s, c, 0, 0};
                if (v.size() >= 3) {
                    // The shift that keeps the given centre in place: for 90 degrees about (10, 0)
                    // it is (10, -10), and (10, 0) maps to itself.
                    t[4] = v[1] - c * v[1] + s * v[2];
                    t[5] = v[2] - s * v[1] - c * v[2];
                }
            } else if (name == "skewx") {
                t = {1, 0, std::tan(v[0] * Deg), 1, 0, 0};
            } else if (name == "skewy") {
                t = {1, std::tan(v[0] * Deg), 0, 1, 0, 0};
            }
        }
        m = SvgCompose(m, t);
        pos = close + 1;
    }
    return m;
}

// Cuts the trailing letters or "%" off as the unit and converts the rest: "2.54cm" gives 25.4. A
// percentage or an unknown unit returns false and leaves mm alone, so the caller can choose its
// own scale.
bool ParseSvgLength(std::string_view text, double& mm) {
    const std::string t = Trim(text);
    size_t cut = t.size();
    while (cut > 0 && (std::isalpha(static_cast<unsigned char>(t[cut - 1])) || t[cut - 1] == '%')) --cut;
    const std::string unit = LowerAscii(t.substr(cut));
    double v = 0;
    if (!TryStrToFloatInv(Trim(t.substr(0, cut)), v)) return false;
    double f = 0;
    if (unit == "mm")
        f = 1;
    else if (unit == "cm")
        f = 10;
    else if (unit == "in")
        f = 25.4;
    else if (unit == "pt")
        f = 25.4 / 72;
    else if (unit == "pc")
        f = 25.4 / 6;
    else if (unit == "px" || unit.empty())
        f = 25.4 / 96;
    else
        return false;
    mm = v * f;
    return true;
}

// Finds the next number from pos on and leaves pos right after it, so repeated calls walk through
// a list. Numbers may touch, as they do in compact paths: "10-5.5.5" is split into "10", "-5.5"
// and ".5".
bool ReadSvgNumber(std::string_view t, size_t& pos, double& v) {
    auto digit = [&](size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
    while (pos < t.size()) {
        while (pos < t.size() && !(t[pos] == '+' || t[pos] == '-' || t[pos] == '.' || digit(pos))) ++pos;
        if (pos >= t.size()) return false;
        const size_t from = pos;
        if (t[pos] == '+' || t[pos] == '-') ++pos;
        bool dot = false, digits = false;
        // A second point ends the number and begins the next one.
        while (pos < t.size() && (digit(pos) || (t[pos] == '.' && !dot))) {
            if (t[pos] == '.')
                dot = true;
            else
                digits = true;
            ++pos;
        }
        if (!digits) continue; // a lone sign or point
        if (pos < t.size() && (t[pos] == 'e' || t[pos] == 'E')) {
            // The exponent is taken only when a digit follows, so in "2em" the number is 2 and the
            // letters remain.
            size_t e = pos + 1;
            if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
            if (digit(e)) {
                while (digit(e)) ++e;
                pos = e;
            }
        }
        std::string s(t.substr(from, pos - from));
        if (s[0] == '+') s.erase(0, 1);
        // A piece that does not convert is passed over, and the search goes on behind it.
        if (TryStrToFloatInv(s, v)) return true;
    }
    return false;
}

// Width and height in millimetres equal the size of the viewBox, so one unit is one millimetre and
// the numbers need no conversion on reading.
std::string SymbolToSvgText(const TSymbol& symbol) {
    double minX, minY, maxX, maxY;
    // A symbol with nothing to measure gets a box of 2 by 2 around the origin, so the view is not
    // empty.
    if (!ElementsBox(symbol.Elems, minX, minY, maxX, maxY)) minX = minY = -1, maxX = maxY = 1;
    // The extra 1 leaves a margin of 0.5 on each side for the strokes. The viewBox sees y flipped:
    // heights from -1 to 3 give a view that starts at -3.5 and is 5 high.
    const double w = maxX - minX + 1, h = maxY - minY + 1;
    // The fallback is only for drawing. velm:lineWidth is written below just for a width of its
    // own, so an unset width stays unset after reading.
    const double stroke = symbol.lineWidth > 0 ? symbol.lineWidth : 0.18;
    const std::string code = XmlEscape(symbol.code), name = XmlEscape(symbol.name);
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    s += "<svg" + Attr("xmlns", "http://www.w3.org/2000/svg") + Attr("xmlns:velm", VelmSvgNamespace) +
         Attr("width", Num(w) + "mm") + Attr("height", Num(h) + "mm") +
         Attr("viewBox", Num(minX - 0.5) + " " + Num(-maxY - 0.5) + " " + Num(w) + " " + Num(h)) +
         Attr("velm:id", XmlEscape(symbol.id));
    if (!symbol.code.empty()) s += Attr("velm:code", code);
    s += Attr("velm:name", name);
    if (symbol.size != 0) s += Attr("velm:size", Num(symbol.size));
    if (symbol.lineWidth > 0) s += Attr("velm:lineWidth", Num(symbol.lineWidth));
    s += ">\r\n";
    s += std::string("  <!--Created with VELM | ") + AppWebSite + "-->\r\n";
    s += "  <title>" + (symbol.code.empty() ? name : code + " – " + name) + "</title>\r\n";
    // SVG counts y downwards and symbols upwards; the flip lets the elements be written with their
    // own coordinates.
    s += "  <g" + Attr("transform", "scale(1,-1)") + Attr("fill", "none") + Attr("stroke", "#000000") +
         Attr("stroke-width", Num(stroke)) + Attr("stroke-linecap", "round") +
         Attr("stroke-linejoin", "round") + ">\r\n";
    // Later elements cover earlier ones in SVG, so masks come first, or they would hide the
    // drawing. Reading the file back gives the elements in this order.
    for (const TSymElem& e : symbol.Elems)
        if (e.mask) s += ElementTag(e);
    for (const TSymElem& e : symbol.Elems)
        if (!e.mask) s += ElementTag(e);
    s += "  </g>\r\n</svg>\r\n";
    return s;
}

// Throws EVelmError when the file cannot be written, with the reason in the message.
void ExportSymbolSvg(const TSymbol& symbol, const std::string& fileName) {
    std::string error;
    if (!WriteFileAtomic(fileName, SymbolToSvgText(symbol), error))
        throw EVelmError("A(z) „" + fileName + "” fájl nem írható: " + error);
}

std::string SvgFileName(const TSymbol& symbol) {
    std::string s = symbol.code.empty() ? symbol.id : symbol.code + "_" + symbol.id;
    // Replaces the characters Windows does not allow in file names: code "A/1" with id "X" gives
    // "A_1_X.svg".
    for (char& c : s)
        if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) c = '_';
    return s + ".svg";
}

// An unreadable file throws, whereas unusable content returns false with the reason in errorText.
bool ImportSymbolSvg(const std::string& fileName, TSymbol& symbol, bool& ownId, std::string& errorText) {
    std::string text;
    if (!ReadFileBytes(fileName, text)) throw EVelmError("A(z) „" + fileName + "” fájl nem olvasható.");
    return ImportSvgText(text, symbol, ownId, errorText);
}

// Until all checks have passed only ownId and errorText are changed, so symbol is intact whenever
// the result is false.
bool ImportSvgText(std::string_view text, TSymbol& symbol, bool& ownId, std::string& errorText) {
    ownId = false;
    pugi::xml_document doc;
    std::string parseError;
    if (!ParseXml(doc, text, parseError)) {
        errorText = "nem olvasható XML: " + parseError;
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    const std::string rootName = LowerAscii(root.name());
    // Looks at the last three letters, so a root with a namespace prefix such as "svg:svg" is
    // accepted.
    if (!root || rootName.size() < 3 || rootName.substr(rootName.size() - 3) != "svg") {
        errorText = "nem SVG fájl";
        return false;
    }
    TSvgReader reader;
    reader.OwnFile = root.attribute("velm:id").value()[0] != 0;
    double sx = 25.4 / 96, sy = sx;
    const std::vector<double> box = Numbers(root.attribute("viewBox").value());
    // The sizes are divisors below, so a viewBox without extent is ignored and the scale of 96
    // units to the inch stays.
    if (box.size() >= 4 && box[2] > 0 && box[3] > 0) {
        double mm = 0;
        // Width "100mm" over a viewBox 200 wide gives 0.5 mm per unit. Without a usable height the
        // vertical scale follows the horizontal one, so proportions are kept.
        sx = ParseSvgLength(root.attribute("width").value(), mm) ? mm / box[2] : 25.4 / 96;
        sy = ParseSvgLength(root.attribute("height").value(), mm) ? mm / box[3] : sx;
    }
    // The negative vertical scale turns the downward y of SVG into the upward y of symbols. The
    // viewBox origin is not needed: own files are drawn around the insertion point and others are
    // centred below.
    reader.Walk(root, {sx, 0, 0, -sy, 0, 0}, root.attribute("fill").value(), 0);
    std::vector<TSymElem>& elems = reader.Scratch.Elems;
    if (elems.empty()) {
        errorText = "nincs benne rajzelem (vonal, kör, sokszög, útvonal)";
        return false;
    }
    // A foreign drawing has no insertion point, so the middle of its box becomes one. The
    // program's own files must not be shifted, or the symbol would move on every exchange.
    if (!reader.OwnFile) {
        double minX, minY, maxX, maxY;
        ElementsBox(elems, minX, minY, maxX, maxY);
        const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
        for (TSymElem& e : elems) {
            e.x1 -= cx;
            e.y1 -= cy;
            if (e.kind == seLine) {
                e.x2 -= cx;
                e.y2 -= cy;
            }
            for (TPt& p : e.pts) {
                p.X -= cx;
                p.Y -= cy;
            }
        }
    }
    symbol.Elems = std::move(elems);
    ownId = reader.OwnFile;
    // Only own files carry these values. For a foreign drawing id, code, name, size and line width
    // stay what the caller had.
    if (reader.OwnFile) {
        symbol.id = root.attribute("velm:id").value();
        symbol.code = root.attribute("velm:code").value();
        symbol.name = root.attribute("velm:name").value();
        symbol.size = StrToFloatInvDef(root.attribute("velm:size").value(), 0);
        // A negative width is raised to 0, which SymbolToSvgText treats as unset.
        symbol.lineWidth = std::max(0.0, StrToFloatInvDef(root.attribute("velm:lineWidth").value(), 0));
    }
    errorText.clear();
    return true;
}
