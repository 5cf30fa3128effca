/*
 * Turns line types into definition text and back, and works out where their signs, gaps, cut
 * strokes and parallel lines fall along a polyline. A definition is a row of blank-separated
 * tokens: numbers for dashes, gaps and dots, and bracketed items for texts, symbols, decorations
 * and parallels. The geometry functions first build a TPath, the points with their running length,
 * and then address places by distance from its start. ComputeDecorationPlaces yields signs
 * together with the gaps they need in the stroke; SplitRunsAtGaps takes such gaps and returns the
 * pieces left to draw. Nothing is kept between calls.
 */
#include "render/uLineDeco.h"

#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
std::string Num(double x) {
    return FormatFloatInv(x, 4);
}

// A number at the written precision, where being 0 or not decides what the item is: a length too
// short to show must not be written as "0" and read back as something else.
double AsWritten(double x) {
    return StrToFloatInvDef(Num(x), 0);
}

// Blanks split only outside brackets, so a text may contain spaces: "5 -2 T(a b;1;0;0)" gives
// three tokens. An unclosed "(" pulls the rest of the text into one token, and a ")" without a
// partner is kept as an ordinary character.
std::vector<std::string> SplitTokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::string cur;
    int depth = 0;
    for (char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        if ((c == ' ' || c == '\t') && depth == 0) {
            if (!cur.empty()) tokens.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) tokens.push_back(cur);
    return tokens;
}

// Empty fields are kept, since the readers go by position: "a;;b" gives three fields, and an empty
// string gives one empty field.
std::vector<std::string> SplitFields(std::string_view inner) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t semi = inner.find(';', start);
        fields.emplace_back(
            inner.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    return fields;
}

// A field that is absent, blank or not a number yields def, so short items with trailing fields
// left out still read.
double Field(const std::vector<std::string>& f, size_t i, double def) {
    if (i >= f.size()) return def;
    std::string s = Trim(f[i]);
    return s.empty() ? def : StrToFloatInvDef(s, def);
}

// Clears h and scale, so that an element carries only the measures its own kind sets afterwards.
TLtElem ZeroElem(TLtElemKind kind) {
    TLtElem e;
    e.kind = kind;
    e.h = 0;
    e.scale = 0;
    return e;
}

TLtDeco ZeroDeco() {
    TLtDeco d;
    d.size = 0;
    return d;
}

// The positions ParseLineTypeDef can recognise by name; one left out here could be written but not
// read back.
const TLtDecoAt AllDecoAt[] = {ldaStart,    ldaEnd,    ldaBoth,  ldaMid,
                               ldaVertices, ldaSegMid, ldaInner, ldaSegEnds};
} // namespace

// Elements come first, then decorations, then parallels, each group in its own order. Dash 5, gap
// 2, dot, gap 2 gives "5 -2 0 -2". Nothing is escaped, so texts and ids have to pass
// CheckLineTypeDef beforehand: a text "a;b" would shift every field after it.
std::string FormatLineTypeDef(const TLineType& lt) {
    std::vector<std::string> items;
    for (const TLtElem& e : lt.Elems) {
        switch (e.kind) {
        case ltDash:
            items.push_back(Num(e.l));
            break;
        case ltGap:
            items.push_back("-" + Num(e.l));
            break;
        case ltDot:
            items.push_back("0");
            break;
        case ltText:
            items.push_back("T(" + e.t + ";" + Num(e.h) + ";" + Num(e.dx) + ";" + Num(e.dy) + ")");
            break;
        case ltSym:
            items.push_back("S(" + e.id + ";" + Num(e.scale) + ";" + Num(e.dx) + ";" + Num(e.dy) + ";" +
                            Num(e.width) + ")");
            break;
        default:
            break;
        }
    }
    for (const TLtDeco& d : lt.Decos)
        items.push_back(std::string("D(") + LtDecoAtName(d.at) + ";" + (d.back ? "back" : "fwd") + ";" +
                        (d.isText ? "T:" + d.t : "S:" + d.id) + ";" + Num(d.size) + ";" + Num(d.dx) + ";" +
                        Num(d.dy) + ";" + Num(d.width) + ";" + (d.gap ? "1" : "0") + ")");
    for (double p : lt.Parallels) items.push_back("P(" + Num(p) + ")");
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ' ';
        out += items[i];
    }
    return out;
}

// Replaces all three lists of lt, even when text is empty. Tokens that are neither a known item
// nor a number are skipped without a report, so the caller cannot tell from here that something
// was dropped.
void ParseLineTypeDef(TLineType& lt, std::string_view text) {
    lt.Elems.clear();
    lt.Decos.clear();
    lt.Parallels.clear();
    for (const std::string& tok : SplitTokens(Trim(text))) {
        const std::string head = UpperAscii(tok.substr(0, 2));
        const bool item = tok.size() >= 3 && tok.back() == ')' &&
                          (head == "T(" || head == "S(" || head == "D(" || head == "P(");
        if (item) {
            // Cuts the two leading characters and the closing bracket: "T(N;2;0;0)" has 10
            // characters, and the 7 from position 2 are "N;2;0;0".
            const std::vector<std::string> f = SplitFields(std::string_view(tok).substr(2, tok.size() - 3));
            if (head == "P(") {
                const double d = AsWritten(Field(f, 0, 0));
                // A parallel at distance 0 would lie on the line itself, so it is dropped, judged
                // by its written value.
                if (d != 0) lt.Parallels.push_back(d);
            } else if (head == "D(") {
                TLtDeco d = ZeroDeco();
                if (!f.empty()) {
                    const std::string name = Trim(f[0]);
                    for (TLtDecoAt at : AllDecoAt)
                        if (SameTextAscii(name, LtDecoAtName(at))) d.at = at;
                }
                if (f.size() >= 2) d.back = SameTextAscii(Trim(f[1]), "back");
                if (f.size() >= 3) {
                    // Without the "T:" mark the field is taken as a symbol, and its first two
                    // characters are cut off in either case. Texts keep their blanks, ids are
                    // trimmed.
                    d.isText = StartsTextAscii("T:", f[2]);
                    const std::string rest = f[2].size() > 2 ? f[2].substr(2) : std::string();
                    if (d.isText)
                        d.t = rest;
                    else
                        d.id = Trim(rest);
                }
                // A missing size reads as 1, not as the 0 set by ZeroDeco, which would leave the
                // sign without extent.
                d.size = Field(f, 3, 1);
                d.dx = Field(f, 4, 0);
                d.dy = Field(f, 5, 0);
                d.width = Field(f, 6, 0);
                d.gap = f.size() >= 8 && Trim(f[7]) == "1";
                lt.Decos.push_back(d);
            } else if (head == "T(") {
                TLtElem e = ZeroElem(ltText);
                if (!f.empty()) e.t = f[0];
                e.h = Field(f, 1, 1);
                e.dx = Field(f, 2, 0);
                e.dy = Field(f, 3, 0);
                lt.Elems.push_back(e);
            } else {
                TLtElem e = ZeroElem(ltSym);
                if (!f.empty()) e.id = Trim(f[0]);
                e.scale = Field(f, 1, 1);
                e.dx = Field(f, 2, 0);
                e.dy = Field(f, 3, 0);
                e.width = Field(f, 4, 0);
                lt.Elems.push_back(e);
            }
            continue;
        }
        double v;
        if (!TryStrToFloatInv(tok, v)) continue;
        // Rounding comes before the choice of kind, so a length that would be written as "0"
        // becomes a dot already here. The sign then lives on in the kind alone: "-2" becomes a gap
        // with l = 2.
        v = AsWritten(v);
        TLtElem e = ZeroElem(v > 0 ? ltDash : v < 0 ? ltGap : ltDot);
        if (v != 0) e.l = v > 0 ? v : -v;
        lt.Elems.push_back(e);
    }
}

// The three characters are the ones that structure a definition. error is set only on failure and
// otherwise left as it was.
bool LineTypeDefFieldUsable(std::string_view text, std::string& error) {
    if (text.find_first_of("();") == std::string_view::npos) return true;
    error = "A vonaltípus szövege és jelazonosítója nem tartalmazhat „(”, „)” vagy „;” jelet: " +
            std::string(text);
    return false;
}

// Stops at the first unusable text or id, so error names that one only. A decoration is checked by
// the field it uses, t or id, not by both.
bool CheckLineTypeDef(const TLineType& lt, std::string& error) {
    for (const TLtElem& e : lt.Elems)
        if ((e.kind == 3 && !LineTypeDefFieldUsable(e.t, error)) ||
            (e.kind == 4 && !LineTypeDefFieldUsable(e.id, error)))
            return false;
    for (const TLtDeco& d : lt.Decos)
        if (!LineTypeDefFieldUsable(d.isText ? d.t : d.id, error)) return false;
    return true;
}

// ---- Decorations, pattern signs, gaps and parallels

namespace {
constexpr double RadToDegree = 57.29577951308232;

// The test for fewer than two points also keeps the unsigned size from wrapping round at 0.
int32_t SegCount(const TPath& p) {
    return p.Points.size() < 2 ? 0 : static_cast<int32_t>(p.Points.size()) - 1;
}

// Both measures are needed: far along a path a tiny step can vanish in the running length. At 1e6
// a step of 1e-11 is below the spacing of doubles, so Cum does not grow although the points
// differ.
bool ProperSeg(const TPath& p, int32_t i) {
    return i >= 0 && i < SegCount(p) && p.Cum[size_t(i) + 1] - p.Cum[size_t(i)] > 1e-12 &&
           PtDist(p.Points[size_t(i)], p.Points[size_t(i) + 1]) > 1e-12;
}

// from may lie outside the path on either side; the result is -1 when no segment with a length
// follows.
int32_t ProperForward(const TPath& p, int32_t from) {
    for (int32_t i = std::max(from, 0); i < SegCount(p); ++i)
        if (ProperSeg(p, i)) return i;
    return -1;
}

int32_t ProperBackward(const TPath& p, int32_t from) {
    for (int32_t i = std::min(from, SegCount(p) - 1); i >= 0; --i)
        if (ProperSeg(p, i)) return i;
    return -1;
}

// Judged by the points alone, so an open line whose ends coincide counts as closed too.
bool PathClosed(const TPath& p) {
    return p.Points.size() >= 3 && PtDist(p.Points.front(), p.Points.back()) <= 1e-12;
}

TPt DirOf(const TPath& p, int32_t seg) {
    TPt d;
    SegmentDir(p, seg, d);
    return d;
}

// Takes the segment leaving point i, or with back the one arriving at it. At the end of the path a
// closed one wraps round, while an open one falls back to the other side: on three points, forward
// at point 2 finds nothing and uses segment 1. The result still points along the path; turning it
// is left to the caller.
TPt VertexDir(const TPath& p, int32_t i, bool back, bool closed) {
    const int32_t last = SegCount(p) - 1;
    int32_t s;
    if (!back) {
        s = ProperForward(p, i);
        if (s < 0 && closed && ProperSeg(p, 0)) s = 0;
        if (s < 0) s = ProperBackward(p, i - 1);
    } else {
        s = ProperBackward(p, i - 1);
        if (s < 0 && closed && ProperSeg(p, last)) s = last;
        if (s < 0) s = ProperForward(p, i);
    }
    return s < 0 ? TPt{1, 0} : DirOf(p, s);
}

// UTF-16 code units of a UTF-8 text.
int32_t Utf16Length(std::string_view s) {
    int32_t n = 0;
    for (unsigned char c : s) {
        // Continuation bytes (10xxxxxx) add nothing. A lead byte from 0xF0 up starts a four-byte
        // character, which needs a surrogate pair and so counts twice.
        if ((c & 0xC0) != 0x80) ++n;
        if (c >= 0xF0) ++n;
    }
    return n;
}
} // namespace

// An id match wins over a code match. The result may be null, which SymbolHalfSize accepts.
TSymbol* FindSymbol(const TTemplate* tmpl, std::string_view key) {
    if (!tmpl || key.empty()) return nullptr;
    if (TSymbol* s = tmpl->SymbolById(key)) return s;
    return tmpl->SymbolWithCode(key);
}

double SymbolHalfSize(const TSymbol* symbol) {
    if (!symbol) return 0;
    return symbol->size > 0 ? symbol->size / 2 : symbol->Radius();
}

// An estimate from the character count, not a measured width: three characters at height 2 give 3
// * 0.62 * 2 = 3.72.
double TextRunLength(std::string_view text, double height) {
    return Utf16Length(text) * 0.62 * height;
}

// Cum[i] is the length from the start to point i. A closed square of side 10 given by four points
// gets a fifth, with Cum 0, 10, 20, 30, 40. Repeated points are kept, so segments of zero length
// can occur and the users of a path have to pass over them.
TPath BuildPath(const TPtArray& points, bool closed) {
    TPath p;
    p.Points = points;
    if (closed && p.Points.size() > 2 && PtDist(p.Points.back(), p.Points.front()) > 1e-12)
        p.Points.push_back(p.Points.front());
    p.Cum.assign(p.Points.size(), 0.0);
    for (size_t i = 1; i < p.Points.size(); ++i)
        p.Cum[i] = p.Cum[i - 1] + PtDist(p.Points[i - 1], p.Points[i]);
    p.Total = p.Cum.empty() ? 0 : p.Cum.back();
    return p;
}

// dir is set on failure too, to (1, 0), which DirOf relies on as it ignores the result.
bool SegmentDir(const TPath& path, int32_t i, TPt& dir) {
    dir = {1, 0};
    if (i < 0 || i >= SegCount(path)) return false;
    const TPt a = path.Points[size_t(i)], b = path.Points[size_t(i) + 1];
    const double len = PtDist(a, b);
    if (len <= 1e-12) return false;
    dir = {(b.X - a.X) / len, (b.Y - a.Y) / len};
    return true;
}

// s is clamped to the path. A distance that falls exactly on a vertex belongs to the segment
// leaving it: with Cum 0, 10, 20, s = 10 takes segment 1 and its direction. At the very end the
// last segment is used.
void PointAtDistance(const TPath& path, double s, TPt& pos, TPt& dir) {
    dir = {1, 0};
    if (path.Points.size() < 2) {
        pos = path.Points.empty() ? TPt{} : path.Points.front();
        return;
    }
    s = std::clamp(s, 0.0, path.Total);
    const int32_t last = SegCount(path) - 1;
    int32_t i = 0;
    while (i < last && !(s < path.Cum[size_t(i) + 1])) ++i;
    const TPt a = path.Points[size_t(i)], b = path.Points[size_t(i) + 1];
    const double len = path.Cum[size_t(i) + 1] - path.Cum[size_t(i)];
    if (len < 1e-12)
        pos = a;
    else
        pos = a + (b - a) * ((s - path.Cum[size_t(i)]) / len);
    // The segment found may have no length, so the direction comes from the next proper one, or
    // failing that from the one before.
    int32_t seg = ProperForward(path, i);
    if (seg < 0) seg = ProperBackward(path, i);
    if (seg >= 0) SegmentDir(path, seg, dir);
}

// Texts along a line read as a frame's caption does: the same turn into (-90, 90].
double ReadableAngle(double a) {
    return UprightFrameAngle(a);
}

// dx runs along dir and dy to its left, both multiplied by scale, while size and width are passed
// on unscaled. With dir (0, 1), dx 2, dy 1 and scale 1 the place moves by (-1, 2). Turning a text
// to be readable changes its angle only, not the side it stands on.
void AddLinePlace(TLinePlaceArray& places, bool isText, const std::string& text, const std::string& symbol,
                  TPt pos, TPt dir, double dx, double dy, double scale, double size, double width) {
    TLinePlace p;
    p.IsText = isText;
    p.Text = text;
    p.Symbol = symbol;
    p.X = pos.X + (dir.X * dx - dir.Y * dy) * scale;
    p.Y = pos.Y + (dir.Y * dx + dir.X * dy) * scale;
    p.Angle = std::atan2(dir.Y, dir.X) * RadToDegree;
    if (isText) p.Angle = ReadableAngle(p.Angle);
    p.Size = size;
    p.Width = width;
    places.push_back(std::move(p));
}

// Both outputs are cleared before the early returns, so a line without decorations or length
// leaves them empty. Gaps are distances along the path, in the order of the decorations; they may
// overlap.
void ComputeDecorationPlaces(TLinePlaceArray& places, const TTemplate* tmpl, const TLineType* lineType,
                             const TPtArray& points, bool closed, double scale, TLineGapArray& gaps) {
    places.clear();
    gaps.clear();
    if (!lineType || lineType->Decos.empty()) return;
    const TPath path = BuildPath(points, closed);
    if (path.Points.size() < 2 || path.Total < 1e-12) return;
    const bool isClosed = PathClosed(path);
    const int32_t nPts = static_cast<int32_t>(path.Points.size());
    const int32_t nSeg = SegCount(path);

    for (const TLtDeco& deco : lineType->Decos) {
        auto emit = [&](double s, TPt pos, TPt dir, bool along) {
            if (deco.back) dir = dir * -1.0;
            AddLinePlace(places, deco.isText, deco.t, deco.id, pos, dir, deco.dx, deco.dy, scale, deco.size,
                         deco.width);
            if (!deco.gap) return;
            const double half = (deco.isText ? TextRunLength(deco.t, deco.size) * 0.5 + 0.8
                                             : SymbolHalfSize(FindSymbol(tmpl, deco.id)) * deco.size + 0.3) *
                                scale;
            // dx follows the sign's final direction, which runs against the path when exactly one
            // of "not along" and back holds. A reversed text "AB" of size 2 with dx 3, at s = 40
            // and scale 1, is centred on 37; half is 1.24 + 0.8, so the gap is 34.96 to 39.04.
            const double centre = along != deco.back ? s + deco.dx * scale : s - deco.dx * scale;
            gaps.push_back({std::max(0.0, centre - half), std::min(path.Total, centre + half)});
        };
        auto atStart = [&] {
            TPt pos, dir;
            PointAtDistance(path, 0, pos, dir);
            emit(0, pos, dir, true);
        };
        auto atEnd = [&] {
            int32_t s = ProperBackward(path, nSeg - 1);
            emit(path.Total, path.Points.back(), DirOf(path, s < 0 ? 0 : s), true);
        };
        // VertexDir is told about back so that a reversed sign lies along the segment arriving at
        // the vertex; emit then turns it round.
        auto atVertex = [&](int32_t i) {
            emit(path.Cum[size_t(i)], path.Points[size_t(i)], VertexDir(path, i, deco.back, isClosed), true);
        };
        // A closed path repeats its first point at the end; leaving that one out keeps the start
        // from being decorated twice.
        const int32_t vertexCount = isClosed ? nPts - 1 : nPts;
        switch (deco.at) {
        case ldaStart:
            atStart();
            break;
        case ldaEnd:
            atEnd();
            break;
        case ldaBoth:
            atStart();
            atEnd();
            break;
        case ldaMid: {
            TPt pos, dir;
            PointAtDistance(path, path.Total / 2, pos, dir);
            emit(path.Total / 2, pos, dir, true);
            break;
        }
        case ldaVertices:
            for (int32_t i = 0; i < vertexCount; ++i) atVertex(i);
            break;
        case ldaSegMid:
            for (int32_t j = 0; j < nSeg; ++j)
                if (ProperSeg(path, j)) {
                    const TPt a = path.Points[size_t(j)], b = path.Points[size_t(j) + 1];
                    emit((path.Cum[size_t(j)] + path.Cum[size_t(j) + 1]) / 2, (a + b) * 0.5, DirOf(path, j),
                         true);
                }
            break;
        case ldaInner:
            // A closed path has no ends to leave out, so all its vertices count as inner.
            if (isClosed)
                for (int32_t i = 0; i < vertexCount; ++i) atVertex(i);
            else
                for (int32_t i = 1; i <= nPts - 2; ++i) atVertex(i);
            break;
        case ldaSegEnds:
            for (int32_t j = 0; j < nSeg; ++j)
                if (ProperSeg(path, j)) {
                    const TPt d = DirOf(path, j);
                    emit(path.Cum[size_t(j)], path.Points[size_t(j)], d, true);
                    // The second sign faces back into its segment, hence the false: its dx moves
                    // the gap towards the segment's start.
                    emit(path.Cum[size_t(j) + 1], path.Points[size_t(j) + 1], d * -1.0, false);
                }
            break;
        }
    }
}

// Only texts and symbols yield places; dashes and gaps just advance the distance. Dash 5, symbol,
// gap 3 on a line of 20 at scale 1 puts symbols at 5 and 13, as the next would fall at 21.
void PatternPlaces(TLinePlaceArray& places, const TLineType* lineType, const TPtArray& points, bool closed,
                   double scale) {
    places.clear();
    if (!lineType || lineType->Elems.empty() || lineType->PatternLength() * scale <= 1e-12) return;
    const TPath path = BuildPath(points, closed);
    if (path.Points.size() < 2 || path.Total < 1e-12) return;
    double s = 0;
    const size_t n = lineType->Elems.size();
    // Dots, texts and symbols do not advance s, so progress rests on the check of the pattern
    // length above; the count also bounds the work for a tiny pattern on a long line.
    for (int64_t taken = 0; s < path.Total - 1e-9 && taken < 1000000; ++taken) {
        const TLtElem& e = lineType->Elems[size_t(taken) % n];
        if (e.kind == ltDash || e.kind == ltGap) {
            s += e.l * scale;
        } else if (e.kind == ltText || e.kind == ltSym) {
            TPt pos, dir;
            PointAtDistance(path, s, pos, dir);
            if (e.kind == ltText) {
                AddLinePlace(places, true, e.t, "", pos, dir, e.dx, e.dy, scale, e.h, 0);
                // Undoes the readable turn made by AddLinePlace: texts of a pattern follow the
                // line's direction even when that leaves them upside down.
                places.back().Angle = std::atan2(dir.Y, dir.X) * RadToDegree;
            } else {
                AddLinePlace(places, false, "", e.id, pos, dir, e.dx, e.dy, scale, e.scale, e.width);
            }
        }
    }
}

// Gaps may be unsorted, overlap or reach past the end. With length 20 and gaps 5-8, 6-7 and 15-25
// the runs are 0-5 and 8-15. Without gaps a closed line gives one run that ends on its first point
// again.
void SplitRunsAtGaps(TLineRuns& runs, const TPtArray& points, bool closed, const TLineGapArray& gaps) {
    runs.clear();
    const TPath path = BuildPath(points, closed);
    if (path.Points.size() < 2) return;
    TLineGapArray sorted = gaps;
    for (size_t i = 1; i < sorted.size(); ++i) // stable insertion sort by start
        for (size_t j = i; j > 0 && sorted[j].Start < sorted[j - 1].Start; --j)
            std::swap(sorted[j], sorted[j - 1]);
    size_t gi = 0;
    double s = 0;
    while (s < path.Total - 1e-12) {
        const double d = s + 1e-12;
        while (gi < sorted.size() && sorted[gi].End <= d) ++gi;
        if (gi < sorted.size() && sorted[gi].Start <= d) {
            s = sorted[gi++].End;
            continue;
        }
        // The next gap starts beyond d here, so e is greater than s and the loop advances.
        const double e = gi < sorted.size() ? std::min(sorted[gi].Start, path.Total) : path.Total;
        TPtArray piece;
        TPt pos, dir;
        PointAtDistance(path, s, pos, dir);
        piece.push_back(pos);
        // Only vertices strictly inside the piece are copied; its two ends are added separately
        // and would otherwise appear twice.
        for (size_t i = 0; i < path.Points.size(); ++i)
            if (d < path.Cum[i] && path.Cum[i] < e - 1e-12) piece.push_back(path.Points[i]);
        PointAtDistance(path, e, pos, dir);
        piece.push_back(pos);
        if (piece.size() > 1 && e - s > 1e-12) runs.push_back(std::move(piece));
        s = e;
    }
}

// A positive distance moves the line to the left of its direction, with y upwards. result is
// cleared first, so it must not be the same array as points. A closed result does not repeat its
// first point.
void OffsetPolylineMitre(TPtArray& result, const TPtArray& points, bool closed, double distance) {
    result.clear();
    TPtArray p;
    p.reserve(points.size());
    // Repeated points have to go before the normals are computed, as those divide by the segment
    // length.
    for (const TPt& q : points)
        if (p.empty() || PtDist(q, p.back()) > 1e-12) p.push_back(q);
    if (closed && p.size() > 1 && PtDist(p.back(), p.front()) <= 1e-12) p.pop_back();
    if (p.size() < 2) return;
    // Two distinct points enclose nothing, so they are offset as an open line.
    if (closed && p.size() < 3) closed = false;
    const size_t n = p.size();
    const size_t segs = closed ? n : n - 1;
    std::vector<TPt> normal(segs);
    for (size_t k = 0; k < segs; ++k) {
        const TPt a = p[k], b = p[(k + 1) % n];
        const double len = PtDist(a, b);
        normal[k] = {-(b.Y - a.Y) / len, (b.X - a.X) / len};
    }
    // A mitre is sqrt(2 / (1 + c)) times as long as the distance, c being the cosine between the
    // normals. Comparing 1 + c with this bound tests the limit without a root; a limit of 4 would
    // give 0.125.
    const double minJoin = 2 / (LineMitreLimit * LineMitreLimit);
    result.reserve(n * 2 + 4);
    for (size_t i = 0; i < n; ++i) {
        if (!closed && i == 0) {
            result.push_back(p[0] + normal[0] * distance);
            continue;
        }
        if (!closed && i == n - 1) {
            result.push_back(p[i] + normal[segs - 1] * distance);
            continue;
        }
        const TPt na = normal[(i + segs - 1) % segs], nb = normal[i % segs];
        const double c = Dot(na, nb);
        if (1 + c >= minJoin) {
            // This point is at the given distance from both segments. For a right-angled left turn
            // with normals (0, 1) and (-1, 0) and distance 2 it is moved by (-2, 2).
            result.push_back(p[i] + (na + nb) * (distance / (1 + c)));
        } else {
            // Too sharp a corner is cut off with two points. This also covers a line doubling
            // back, where 1 + c nears 0 and the division would fail.
            result.push_back(p[i] + na * distance);
            result.push_back(p[i] + nb * distance);
        }
    }
}

// The runs follow the order of Parallels, but zero distances and lines without two distinct points
// yield none, so indexes need not match.
void ParallelLines(TLineRuns& runs, const TLineType* lineType, const TPtArray& points, bool closed,
                   double scale) {
    runs.clear();
    if (!lineType) return;
    for (double d : lineType->Parallels) {
        if (d == 0) continue;
        TPtArray line;
        OffsetPolylineMitre(line, points, closed, d * scale);
        if (line.size() > 1) runs.push_back(std::move(line));
    }
}

// Positive area is taken as counterclockwise. A ring of zero area counts as clockwise and is
// reversed when counterclockwise is asked for.
void OrientRing(TPtArray& ring, bool counterClockwise) {
    if ((PolygonArea(ring) > 0) != counterClockwise) std::reverse(ring.begin(), ring.end());
}

// The index of the first dash, or of the first dot when there is no dash: "0 -2 5 -2" gives 2. The
// result is -1 for a pattern with a text or symbol and for one without a gap of positive length,
// which is a continuous stroke.
int32_t MainStrokeIndex(const TLineType* lineType) {
    if (!lineType) return -1;
    int32_t index = -1;
    bool dashSeen = false, realGap = false;
    for (size_t i = 0; i < lineType->Elems.size(); ++i) {
        const TLtElem& e = lineType->Elems[i];
        if (e.kind == ltText || e.kind == ltSym) return -1;
        if (e.kind == ltDash && !dashSeen) {
            index = static_cast<int32_t>(i);
            dashSeen = true;
        } else if (e.kind == ltDot && index < 0) {
            index = static_cast<int32_t>(i);
        } else if (e.kind == ltGap && e.l > 0) {
            realGap = true;
        }
    }
    return realGap ? index : -1;
}

// The factor that makes a whole number of periods fill the length: 23 over a period of 5 is 4.6,
// rounded to 5, so 23 / 25 = 0.92. A result of 0 means that no fit exists and must not be used as
// a scale.
double FitPatternScale(double length, double period) {
    if (period <= 0 || length < period / 2) return 0;
    // Exactly half a period rounds to the even 0, so the lower bound of 1 prevents a division by
    // zero: length 2.5 with period 5 gives 0.5.
    const double n = std::max<double>(1, static_cast<double>(RoundHalfEven(length / period)));
    return length / (n * period);
}
