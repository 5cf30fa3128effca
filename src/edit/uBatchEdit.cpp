// The batch edit operations. Each one walks its list once and changes objects through the map's own
// operations, so the map's indexes and derived data stay in step.
#include "edit/uBatchEdit.h"

#include "data/uExprText.h"
#include "edit/uModify.h"
#include "model/uGeometry.h"
#include "model/uPointMerge.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {
// Compares plain ranges instead of using the locale, so the bytes of an accented UTF-8 letter
// don't count as letters.
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reverses the rings of one object as the mode asks; true when any ring turned.
bool OrientRings(const TMapDoc& map, TPolyEnt* poly, int32_t mode) {
    // Mode 1 turns every ring whatever its direction and works on open lines too. The other modes
    // ask for a direction, which needs a closed shape.
    if (mode == 1) {
        for (TIdArray& ring : poly->Rings) ReverseIdArray(ring);
        return !poly->Rings.empty();
    }
    if (!poly->IsPolygon() && !poly->IsClosed()) return false;
    const bool wantClockwise = mode == 2;
    bool changed = false;
    for (size_t r = 0; r < poly->Rings.size(); ++r) {
        // The direction is measured per ring, so rings already right stay untouched. With mode 2,
        // a counterclockwise outer ring is turned, and so is a clockwise hole; mode 3 is the
        // mirror case.
        const bool clockwise = IsClockwise(map.RingCoords(poly, static_cast<int32_t>(r)));
        // The outer ring takes the wanted turn, holes the other one.
        const bool reverse = r == 0 ? clockwise != wantClockwise : clockwise == wantClockwise;
        if (!reverse) continue;
        ReverseIdArray(poly->Rings[r]);
        changed = true;
    }
    return changed;
}
} // namespace

// Unit vectors in steps of 45 degrees, clockwise from +Y: index 0 is (0, 1), index 2 is (1, 0).
// The diagonals use the square root of one half, so a distance multiplied by them keeps its
// length. An index outside 0 to 7 is clamped to the nearest end.
TPt FlagDirectionVector(int32_t index) {
    constexpr double s = 0.7071067811865476;
    static constexpr std::array<TPt, 8> vectors = {TPt{0, 1},  TPt{s, s},   TPt{1, 0},  TPt{s, -s},
                                                   TPt{0, -1}, TPt{-s, -s}, TPt{-1, 0}, TPt{-s, s}};
    return vectors[static_cast<size_t>(std::clamp(index, 0, 7))];
}

// A closed polyline repeats its first id at the end, and a full reversal keeps that: 1 2 3 1
// becomes 1 3 2 1.
void ReverseIdArray(TIdArray& ids) {
    std::reverse(ids.begin(), ids.end());
}

// Tells whether a placeholder body already names its source, after an optional "?". "12.$area" and
// "3|4.$name" do, by a number or numbers joined with "|", and "abc_1.x" does by a name. "$area"
// and "y:2" don't, since no dot follows directly after a number or name.
bool HasSourcePrefix(const std::string& body) {
    size_t i = 0;
    if (i < body.size() && body[i] == '?') ++i;
    if (i >= body.size()) return false;
    const char first = body[i];
    if (IsAsciiDigit(first)) {
        while (i < body.size() && (IsAsciiDigit(body[i]) || body[i] == '|')) ++i;
    } else if (IsAsciiLetter(first) || first == '_') {
        while (i < body.size() && (IsAsciiLetter(body[i]) || IsAsciiDigit(body[i]) || body[i] == '_')) ++i;
    } else {
        return false;
    }
    return i < body.size() && body[i] == '.';
}

// Adds the layer number to placeholders that lack a source. For layer 12, "{$area:0} m²" becomes
// "{12.$area:0} m²" and "{?$name}" becomes "{?12.$name}", the question mark staying in front.
// "{3.$area}" and "{}" pass unchanged, so a second run adds nothing.
std::string QualifySmartTemplate(const std::string& tmpl, int32_t layerNo) {
    const std::string layer = std::to_string(layerNo) + ".";
    std::string out;
    out.reserve(tmpl.size() + 16);
    size_t i = 0;
    while (i < tmpl.size()) {
        const size_t open = tmpl.find('{', i);
        const size_t close = open == std::string::npos ? open : tmpl.find('}', open + 1);
        // Covers both no further brace and an opening one that isn't closed; the rest is copied
        // literally.
        if (close == std::string::npos) {
            out.append(tmpl, i, std::string::npos);
            break;
        }
        out.append(tmpl, i, open + 1 - i);
        const std::string body = tmpl.substr(open + 1, close - open - 1);
        if (!body.empty() && !HasSourcePrefix(body)) {
            if (body[0] == '?')
                out += "?" + layer + body.substr(1);
            else
                out += layer + body;
        } else {
            out += body;
        }
        out += '}';
        i = close + 1;
    }
    return out;
}

// Returns an unattached label that the caller owns, or null when the object isn't a usable polygon
// or an equal label already stands there. Running it again over the same polygons therefore
// doesn't stack labels once the first ones are in the map.
std::unique_ptr<TTextEnt> CreateAreaSmartLabel(const TMapDoc& map, const TPolyEnt* polygon,
                                               const std::string& tmpl, int32_t textLayer,
                                               const std::string& styleId) {
    if (!polygon || !polygon->IsPolygon() || polygon->Rings.empty()) return nullptr;
    const TPt p = PolygonLabelPoint(map.RingCoords(polygon, 0));
    const std::string qualified = QualifySmartTemplate(tmpl, polygon->Layer);
    constexpr double sameTol = 0.001;
    TMapObjArray near;
    map.ObjectsInBox(BoxInflate(BoxOfPoints({p}), sameTol), near);
    for (const TMapObject* o : near) {
        const auto* t = dynamic_cast<const TTextEnt*>(o);
        // The box query just narrows the candidates: an object in a corner of the box may be about
        // 0.0014 away, so the distance is tested too. The template is compared in its qualified
        // form, because that is what gets stored.
        if (t && t->Layer == textLayer && t->Tmpl == qualified && PtDist({t->X, t->Y}, p) < sameTol)
            return nullptr;
    }
    auto label = std::make_unique<TTextEnt>();
    label->Layer = textLayer;
    label->X = p.X;
    label->Y = p.Y;
    // Alignment 1 and 1 is the middle of the text, so the label is centred on the label point.
    label->HAlign = 1;
    label->VAlign = 1;
    label->Just = 1;
    label->Tmpl = qualified;
    // Text holds the unexpanded template here; no evaluation takes place in this function.
    label->Text = qualified;
    label->Style = styleId;
    return label;
}

// Returns how many objects had at least one ring turned. An unknown mode changes nothing, and null
// entries or other kinds of objects are skipped.
int32_t SetRingOrientation(TMapDoc& map, const TMapObjArray& objs, int32_t mode) {
    if (mode < 1 || mode > 3) return 0;
    int32_t changed = 0;
    for (TMapObject* o : objs) {
        auto* poly = dynamic_cast<TPolyEnt*>(o);
        if (!poly || (poly->Kind != okPolyline && poly->Kind != okPolygon)) continue;
        if (!OrientRings(map, poly, mode)) continue;
        // Told after all rings of the object are turned, and just for changed objects, so the map
        // refreshes each of them from its final state.
        map.ObjectGeometryChanged(poly);
        ++changed;
    }
    return changed;
}

namespace {
constexpr double DeadBand = 1e-6;

// -1, 0, 1 of two coordinates closer than the dead band counting as equal.
int32_t CompareCoord(double a, double b) {
    // This kind of equality isn't transitive: 0 equals 0.0000008 and that equals 0.0000016, yet 0
    // is less than 0.0000016. std::sort requires a consistent order, which is why the points have
    // a sort of their own below.
    if (std::fabs(a - b) <= DeadBand) return 0;
    return a < b ? -1 : 1;
}
int32_t CompareIds(const TMapPoint* a, const TMapPoint* b) {
    // Ids break the ties of the other orders, so two different points don't compare as equal and
    // the result doesn't depend on the selection order where the main keys agree.
    return a->Id < b->Id ? -1 : a->Id > b->Id ? 1 : 0;
}

// Whether a belongs after b in the order.
bool PointAfter(const TMapPoint* a, const TMapPoint* b, TRenumOrder order) {
    // North comes first, hence the negated Y comparisons. roWestEast uses descending Y for equal
    // X, roNorthSouth ascending X for equal Y. roCreation leaves c at 0 and so falls through to
    // the ids.
    int32_t c = 0;
    switch (order) {
    case roCurrentNo:
        c = CompareNumberText(a->No, b->No);
        break;
    case roWestEast:
        c = CompareCoord(a->X, b->X);
        if (c == 0) c = -CompareCoord(a->Y, b->Y);
        break;
    case roNorthSouth:
        c = -CompareCoord(a->Y, b->Y);
        if (c == 0) c = CompareCoord(a->X, b->X);
        break;
    case roCreation:
        break;
    }
    if (c == 0) c = CompareIds(a, b);
    return c > 0;
}

// A stable merge sort that takes b before a only when a is after b: for a consistent order test it
// gives what a stable insertion sort gives, in n log n steps, and with a dead-band test it stays in
// bounds whatever the test answers.
void StableSortPoints(TMapPointArray& pts, TRenumOrder order) {
    // First, runs of 16 are put in order by insertion, then neighbouring runs are merged with
    // doubling width. 40 points give runs of 16, 16 and 8; width 16 merges the first two, width 32
    // joins the rest.
    const size_t n = pts.size();
    constexpr size_t run = 16;
    for (size_t lo = 0; lo < n; lo += run) {
        const size_t hi = std::min(n, lo + run);
        for (size_t i = lo + 1; i < hi; ++i) {
            TMapPoint* p = pts[i];
            size_t j = i;
            for (; j > lo && PointAfter(pts[j - 1], p, order); --j) pts[j] = pts[j - 1];
            pts[j] = p;
        }
    }
    TMapPointArray buf(n);
    for (size_t width = run; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            // Both bounds are cut at n. For a last run without a partner mid equals hi, and the
            // run is simply copied.
            const size_t mid = std::min(n, lo + width), hi = std::min(n, lo + 2 * width);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) buf[k++] = PointAfter(pts[i], pts[j], order) ? pts[j++] : pts[i++];
            while (i < mid) buf[k++] = pts[i++];
            while (j < hi) buf[k++] = pts[j++];
        }
        // After the swap pts holds the newest pass, so the loop can stop after any pass without a
        // final copy.
        pts.swap(buf);
    }
}

// Keeps the order of objs. Null entries and objects that aren't points fall out through the
// dynamic_cast.
TMapPointArray PointsOf(const TMapObjArray& objs) {
    TMapPointArray pts;
    for (TMapObject* o : objs)
        if (auto* p = dynamic_cast<TMapPoint*>(o)) pts.push_back(p);
    return pts;
}

// The number of a point after the height step; true when it changed.
bool ApplyHeight(TMapPoint* p, const TPointBatchOpt& opt) {
    // A return of true feeds the count of changed points, so each mode first checks whether it
    // would alter anything. A point without a height gets one from zmSet, but zmAdd leaves it
    // without.
    switch (opt.ZMode) {
    case zmSet:
        if (p->HasZ && p->Z == opt.ZValue) return false;
        p->Z = opt.ZValue;
        p->HasZ = true;
        return true;
    case zmAdd: {
        if (!p->HasZ || opt.ZValue == 0) return false;
        // Rounded to six decimals so that binary remainders don't pile up over repeated additions:
        // 0.1 + 0.2 is stored as 0.3 and not as 0.30000000000000004. A shift too small to survive
        // the rounding counts as no change.
        const double z = static_cast<double>(RoundHalfEven((p->Z + opt.ZValue) * 1e6)) / 1e6;
        if (z == p->Z) return false;
        p->Z = z;
        return true;
    }
    case zmClear:
        if (!p->HasZ) return false;
        p->HasZ = false;
        p->Z = 0;
        return true;
    default:
        return false;
    }
}

// The text lowered code point by code point (ASCII without a library call), with the byte offset in
// the text of every code point boundary of the lowered form; -1 inside a lowered code point.
std::string LowerWithMap(const std::string& s, std::vector<int32_t>* offsets) {
    std::string out;
    out.reserve(s.size());
    if (offsets) offsets->clear();
    size_t i = 0;
    while (i < s.size()) {
        // The byte is made unsigned first, since with a signed char the bytes above 0x7F would be
        // negative and fail the lead byte tests.
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = 1;
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        // A sequence cut off at the end of the text is shortened to the bytes that exist, so
        // substr and the offsets stay inside s.
        len = std::min(len, s.size() - i);
        if (offsets) {
            // The resize fills the bytes inside the previous code point with -1, then the start of
            // this one gets its offset. For "Éa", with both forms of the first letter two bytes
            // long, the result is 0, -1, 2, and the closing entry 3.
            offsets->resize(out.size() + 1, -1);
            (*offsets)[out.size()] = static_cast<int32_t>(i);
        }
        if (len == 1)
            out += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c);
        else
            out += Utf8ChangeCase(std::string_view(s).substr(i, len), false);
        i += len;
    }
    if (offsets) {
        offsets->resize(out.size() + 1, -1);
        (*offsets)[out.size()] = static_cast<int32_t>(s.size());
    }
    return out;
}

// Every occurrence of key in searchIn (which has the byte offsets of text) replaced in text.
std::string ReplaceFound(const std::string& text, const std::string& searchIn, const std::string& key,
                         const std::string& repl) {
    // key must not be empty: the search would then find the same place again and never advance.
    // ReplaceInText keeps that case away. Inserted text isn't searched again, so replacing "a"
    // with "aa" in "aa" ends at "aaaa".
    std::string out;
    size_t from = 0;
    for (size_t at = searchIn.find(key); at != std::string::npos; at = searchIn.find(key, from)) {
        out.append(text, from, at - from);
        out += repl;
        from = at + key.size();
    }
    // from is past 0 after the first hit, as key has at least one byte, so 0 means that nothing
    // was found.
    if (from == 0) return text;
    out.append(text, from, std::string::npos);
    return out;
}

bool IsAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string ReplaceIgnoringCase(const std::string& text, const std::string& find, const std::string& repl) {
    // Both sides ASCII: the lowered text keeps the text's byte offsets, so no map is needed.
    if (IsAscii(text) && IsAscii(find)) return ReplaceFound(text, LowerAscii(text), LowerAscii(find), repl);
    std::vector<int32_t> offsets;
    const std::string low = LowerWithMap(text, &offsets);
    const std::string key = LowerWithMap(find, nullptr);
    if (key.empty()) return text;
    std::string out;
    size_t from = 0; // in text
    size_t at = low.find(key);
    while (at != std::string::npos) {
        // end can equal the length of low, and the closing entry of offsets covers that. For text
        // "Út út" and find "ÚT", the key matches at 0 to 3 and at 4 to 7; both ends are
        // boundaries, and with "x" the result is "x x".
        const size_t end = at + key.size();
        // Only a match that begins and ends on code points of the text replaces a stretch of it.
        if (offsets[at] < 0 || offsets[end] < 0 || static_cast<size_t>(offsets[at]) < from) {
            at = low.find(key, at + 1);
            continue;
        }
        out.append(text, from, static_cast<size_t>(offsets[at]) - from);
        out += repl;
        from = static_cast<size_t>(offsets[end]);
        at = low.find(key, end);
    }
    if (from == 0 && out.empty()) return text;
    out.append(text, from, std::string::npos);
    return out;
}

bool Differs(double a, double b) {
    // Keeps rounding noise in an angle from counting as a change and marking the object as edited.
    return std::fabs(a - b) > 1e-9;
}

bool ApplyFlagOp(TTextEnt* t, const TTextBatchOpt& opt) {
    // Tells a drawn flag from a hidden one; most operations apply to just one of the two states
    // and return false in the other.
    const bool visible = t->Flagged && !t->FlagHidden;
    switch (opt.FlagOp) {
    case foUnflag:
        if (visible) {
            // The text moves to the point its flag refers to. In the hidden case below just the
            // reference is dropped and the text stays where it is.
            t->X = t->FlagX;
            t->Y = t->FlagY;
            t->Flagged = false;
            return true;
        }
        if (t->FlagHidden) {
            t->FlagHidden = false;
            return true;
        }
        return false;
    case foSwap:
        if (!visible) return false;
        t->FlagLeft = !t->FlagLeft;
        return true;
    case foToHidden:
        if (!visible) return false;
        t->Flagged = false;
        // The same conversion as in TTextForm::ApplyToText: text of a left flag becomes
        // right-aligned, text of a right flag left-aligned, so foToVisible can read the side back
        // from HAlign.
        t->FlagHidden = true;
        t->VAlign = 0;
        t->HAlign = t->FlagLeft ? 2 : 0;
        t->Just = t->HAlign;
        return true;
    case foToVisible:
        if (!t->FlagHidden) return false;
        t->FlagHidden = false;
        t->Flagged = true;
        t->FlagLeft = t->HAlign == 2;
        return true;
    case foPlace: {
        const TPt dir = FlagDirectionVector(opt.FlagDirection);
        // The flag is measured from the point it already refers to, and from the text's own
        // position if there is none. With direction 2, distance 5 and a point at (100, 200) the
        // text lands at (105, 200). Repeating the operation gives the same place instead of moving
        // the text further.
        const TPt k = t->HasAnchorPoint() ? TPt{t->FlagX, t->FlagY} : TPt{t->X, t->Y};
        const TPt v = k + dir * opt.FlagDistance;
        if (visible && PtDist(v, {t->X, t->Y}) <= DeadBand && PtDist(k, {t->FlagX, t->FlagY}) <= DeadBand)
            return false;
        t->Flagged = true;
        t->FlagHidden = false;
        t->FlagX = k.X;
        t->FlagY = k.Y;
        t->X = v.X;
        t->Y = v.Y;
        // Straight up or down has no side, so the text keeps the one it had.
        if (std::fabs(dir.X) > 1e-9) t->FlagLeft = dir.X < 0;
        return true;
    }
    default:
        return false;
    }
}

bool ApplyTextFormat(const TMapDoc& map, TTextEnt* t, const TTextBatchOpt& opt) {
    // Clearing wins over the other format options and drops just the Own mark. The values stay in
    // TextFormat.
    if (opt.ClearFormat) {
        if (!t->TextFormat.Own) return false;
        t->TextFormat.Own = false;
        return true;
    }
    if (!opt.SetHeight && opt.Bold == 0 && opt.Italic == 0 && opt.Underline == 0) return false;
    TTextFormat f = t->TextFormat;
    // An own format replaces the style as a whole, so it starts as a copy of the style in effect.
    // Without that, setting just bold would also reset the font and height.
    if (!f.Own) {
        TTextStyle style;
        map.EffectiveTextStyle(t, style);
        f.Font = style.font;
        f.Height = style.height;
        f.Italic = style.italic;
        f.Bold = style.bold;
        f.Underline = style.underline;
        f.StrikeOut = style.strikeout;
        f.Own = true;
    }
    if (opt.SetHeight && opt.Height > 0) f.Height = opt.Height;
    // 1 switches on, 2 switches off and any other value leaves the attribute as it is.
    auto setFlag = [](bool& flag, int32_t v) {
        if (v == 1) flag = true;
        if (v == 2) flag = false;
    };
    setFlag(f.Bold, opt.Bold);
    setFlag(f.Italic, opt.Italic);
    setFlag(f.Underline, opt.Underline);
    const TTextFormat& o = t->TextFormat;
    // Font and StrikeOut needn't be compared: they differ from the stored ones only when the style
    // was copied above, and then Own differs as well.
    if (f.Own == o.Own && f.Height == o.Height && f.Bold == o.Bold && f.Italic == o.Italic &&
        f.Underline == o.Underline)
        return false;
    t->TextFormat = f;
    return true;
}

// The order of the steps matters. The flag step comes before the anchor and justification, so
// explicit choices override the alignment a hidden flag sets, and foToVisible still sees the old
// HAlign.
bool ApplyTextSteps(const TMapDoc& map, TTextEnt* t, const TTextBatchOpt& opt, bool replace,
                    int32_t& smartSkipped) {
    bool changed = false;
    if (replace) {
        // The visible text of a smart label comes from its template, so a replacement in it would
        // be lost at the next evaluation. Such labels are counted and left out, even if SmartMode
        // turns them into plain text further down.
        if (!t->Tmpl.empty()) {
            ++smartSkipped;
        } else if (std::string s = ReplaceInText(t->Text, opt.FindText, opt.ReplaceText, opt.MatchCase);
                   s != t->Text) {
            t->Text = std::move(s);
            changed = true;
        }
    }
    if (opt.SetStyle && t->Style != opt.StyleId) {
        t->Style = opt.StyleId;
        changed = true;
    }
    if (opt.SetAngle && !opt.AddAngle && Differs(t->Angle, opt.Angle)) {
        t->Angle = opt.Angle;
        changed = true;
    }
    // The call stands left of the "or" on purpose: the other way round it would be skipped once an
    // earlier step had changed something.
    changed = ApplyFlagOp(t, opt) || changed;
    if (opt.SetAngle && opt.AddAngle && std::fabs(opt.Angle) > 1e-9) {
        t->Angle = NormalizeDeg360(t->Angle + opt.Angle);
        changed = true;
    }
    if (opt.SetAnchor && opt.Anchor >= 0) {
        // The same numbering as in the text dialog: anchor 5 is HAlign 2 and VAlign 1. A negative
        // anchor means no choice.
        const int32_t ha = opt.Anchor % 3, va = opt.Anchor / 3;
        if (ha != t->HAlign || va != t->VAlign) {
            t->HAlign = ha;
            t->VAlign = va;
            changed = true;
        }
    }
    if (opt.SetJustify && opt.Justify >= 0 && t->Just != opt.Justify) {
        t->Just = opt.Justify;
        changed = true;
    }
    changed = ApplyTextFormat(map, t, opt) || changed;
    // Mode 1 removes the template and keeps Text, so the last value stays as plain text. Mode 2
    // stores a new template without evaluating it here; an empty one is ignored.
    if (opt.SmartMode == 1 && !t->Tmpl.empty()) {
        t->Tmpl.clear();
        changed = true;
    } else if (opt.SmartMode == 2 && !opt.SmartTemplate.empty() && t->Tmpl != opt.SmartTemplate) {
        t->Tmpl = opt.SmartTemplate;
        changed = true;
    }
    return changed;
}

// The ring of a closed shape or an open line thinned in place, as the literal pass would leave it:
// the pass always drops the first vertex that qualifies, and after a drop only the neighbours of
// the dropped vertex can change their answer, so the search resumes at the first of them instead
// of at the ring's start. droppedIdx: the indexes dropped, in drop order.
void ThinRing(const std::vector<TPt>& pts, bool closed, double tol, bool zeroOnly, std::vector<bool>& alive,
              TIdArray& droppedIdx) {
    const int32_t n = static_cast<int32_t>(pts.size());
    alive.assign(static_cast<size_t>(n), true);
    // A closed ring keeps at least three vertices and an open line two, even if more of them would
    // qualify.
    const int32_t minCount = closed ? 3 : 2;
    if (n <= minCount) return;
    // Links to the living neighbours, so a drop needs no shifting of indexes. They wrap around at
    // the ends; for an open line the wrapped links aren't used, since its ends are refused before
    // any distance is taken.
    std::vector<int32_t> prev(static_cast<size_t>(n)), next(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        prev[static_cast<size_t>(i)] = (i + n - 1) % n;
        next[static_cast<size_t>(i)] = (i + 1) % n;
    }
    int32_t count = n;
    auto qualifies = [&](int32_t i) {
        if (!closed && (i == 0 || i == n - 1)) return false;
        const TPt v = pts[static_cast<size_t>(i)], p = pts[static_cast<size_t>(prev[static_cast<size_t>(i)])],
                  q = pts[static_cast<size_t>(next[static_cast<size_t>(i)])];
        // A vertex goes when it lies on its predecessor or, unless zeroOnly, close to the line
        // between its neighbours. With tol 0.01, (5, 0.004) between (0, 0) and (10, 0) is 0.004
        // off and is dropped; with zeroOnly it stays.
        return PtDist(v, p) <= tol || (!zeroOnly && DistPtSegment(v, p, q) <= tol);
    };
    std::vector<int32_t> dirty; // checked before, but a neighbour went since: sorted, at most a few
    int32_t scan = 0;           // every live vertex below it and not dirty keeps its "no"
    auto markDirty = [&](int32_t i) {
        // A vertex at or beyond scan will be tested anyway, so just those already passed are
        // queued, once each.
        if (i >= scan || std::find(dirty.begin(), dirty.end(), i) != dirty.end()) return;
        dirty.insert(std::upper_bound(dirty.begin(), dirty.end(), i), i);
    };
    while (count > minCount) {
        int32_t c = -1;
        bool fromDirty = false;
        // Queued vertices lie below scan, so taking the smallest of them first gives the first one
        // that a fresh pass from the start would reach.
        if (!dirty.empty()) {
            c = dirty.front();
            fromDirty = true;
        } else if (scan < n) {
            c = scan;
        } else {
            break; // a whole pass would drop nothing
        }
        if (fromDirty) dirty.erase(dirty.begin());
        if (!alive[static_cast<size_t>(c)]) {
            if (!fromDirty) ++scan;
            continue;
        }
        if (!qualifies(c)) {
            if (!fromDirty) ++scan;
            continue;
        }
        alive[static_cast<size_t>(c)] = false;
        droppedIdx.push_back(c);
        --count;
        const int32_t p = prev[static_cast<size_t>(c)], q = next[static_cast<size_t>(c)];
        next[static_cast<size_t>(p)] = q;
        prev[static_cast<size_t>(q)] = p;
        // scan moves on before the neighbours are marked. After dropping 4 in the scan it stands
        // at 5: vertex 3 is queued, 5 isn't. In a closed ring, dropping the last vertex queues the
        // first living one through the wrapped link.
        if (!fromDirty) ++scan;
        markDirty(p);
        markDirty(q);
    }
}
} // namespace

// Numbers compare by value, so 9 comes before 10. If either text isn't an integer both compare as
// bytes, and "P10" comes before "P9". "007" and "7" count as equal, and PointAfter then goes by
// the ids.
int32_t CompareNumberText(const std::string& a, const std::string& b) {
    int64_t x = 0, y = 0;
    if (TryStrToInt64(a, x) && TryStrToInt64(b, y)) return x < y ? -1 : x > y ? 1 : 0;
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

TMapPointArray SortBatchPoints(const TMapObjArray& objs, TRenumOrder order) {
    TMapPointArray pts = PointsOf(objs);
    StableSortPoints(pts, order);
    return pts;
}

namespace {
// The start number split into its prefix and number part, and checked for the whole list.
struct TRenumberStart {
    std::string Prefix;
    int64_t Start = 0;
    // Digits to fill up with leading zeros; 0 means no filling.
    size_t Width = 0;
};

// " P0101 " gives Prefix "P", Start 101 and Width 4. Just the digits at the end count, so "A5-20"
// has the prefix "A5-", and "12A" is refused. On failure errorText holds the reason.
bool ReadRenumberStart(const std::string& startNo, int32_t step, int32_t count, TRenumberStart& r,
                       std::string& errorText) {
    const std::string s = Trim(startNo);
    size_t digits = s.size();
    while (digits > 0 && IsAsciiDigit(s[digits - 1])) --digits;
    const std::string part = s.substr(digits);
    r.Prefix = s.substr(0, digits);
    if (part.empty() || !TryStrToInt64(part, r.Start)) {
        errorText = "a kezdő pontszám végén szám legyen (pl. 101 vagy P0101)";
        return false;
    }
    if (step == 0) {
        errorText = "a növekmény nem lehet 0";
        return false;
    }
    // Checked in 128 bits: a number beyond the 64-bit range is refused, never wrapped.
    const __int128 last =
        static_cast<__int128>(r.Start) + static_cast<__int128>(std::max(count, 1) - 1) * step;
    // Testing the last number is enough: the start has no sign, and the steps all go one way. 10
    // with step -5 and four points ends at -5 and is refused. For a count of 0 the start itself is
    // tested.
    if (last < 0) {
        errorText = "a pontszámok negatívba futnának";
        return false;
    }
    if (last > std::numeric_limits<int64_t>::max()) {
        errorText = "a pontszámok túl nagyok lennének";
        return false;
    }
    // A lone "0" isn't a leading zero, so counting from it gives 0, 1, 2 and so on.
    r.Width = part.size() > 1 && part[0] == '0' ? part.size() : 0;
    return true;
}
} // namespace

// The same checks as MakeRenumberList without building the list, so both give the same verdict and
// message.
bool CheckRenumberList(const std::string& startNo, int32_t step, int32_t count, std::string& errorText) {
    errorText.clear();
    TRenumberStart r;
    return ReadRenumberStart(startNo, step, count, r, errorText);
}

bool MakeRenumberList(const std::string& startNo, int32_t step, int32_t count,
                      std::vector<std::string>& numbers, std::string& errorText) {
    numbers.clear();
    errorText.clear();
    TRenumberStart r;
    if (!ReadRenumberStart(startNo, step, count, r, errorText)) return false;
    numbers.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        // Can't overflow: each value lies between the start and the last number, both checked
        // above. From "P0099" the list runs P0099, P0100, P0101; a number longer than Width isn't
        // cut.
        std::string v = std::to_string(r.Start + static_cast<int64_t>(i) * step);
        if (v.size() < r.Width) v.insert(0, r.Width - v.size(), '0');
        numbers.push_back(r.Prefix + v);
    }
    return true;
}

int32_t CountTakenNumbers(const TMapDoc& map, const TMapPointArray& points,
                          const std::vector<std::string>& numbers) {
    // The points being renumbered give up their numbers, so those don't count as taken. The result
    // is the number of entries in numbers that clash with other points of the map, and empty
    // numbers are ignored.
    std::unordered_set<int32_t> own;
    for (const TMapPoint* p : points) own.insert(p->Id);
    std::unordered_set<std::string> taken;
    for (const auto& o : map.Objects) {
        const auto* p = dynamic_cast<const TMapPoint*>(o.get());
        if (p && !p->No.empty() && !own.count(p->Id)) taken.insert(p->No);
    }
    int32_t n = 0;
    for (const std::string& no : numbers) n += taken.count(no) ? 1 : 0;
    return n;
}

std::string ApplyAffix(const std::string& no, const TPointBatchOpt& opt) {
    if (!opt.RemoveAffix) return opt.Prefix + no + opt.Suffix;
    // The suffix is tested on what the prefix left, so the two can't cut the same characters: "P"
    // with prefix and suffix "P" becomes empty, "P1P" becomes "1". A missing affix is no error.
    std::string s = no;
    if (!opt.Prefix.empty() && s.starts_with(opt.Prefix)) s.erase(0, opt.Prefix.size());
    if (!opt.Suffix.empty() && s.ends_with(opt.Suffix)) s.erase(s.size() - opt.Suffix.size());
    return s;
}

bool ApplyPointBatch(TMapDoc& map, const TMapObjArray& objs, const TPointBatchOpt& opt, int32_t& changed,
                     std::string& errorText) {
    changed = 0;
    errorText.clear();
    // The sorted order decides who gets which number: numbers[i] belongs to pts[i]. The list is
    // made before the first change, so a refused start number leaves the map as it was.
    const TMapPointArray pts = SortBatchPoints(objs, opt.Order);
    std::vector<std::string> numbers;
    if (opt.Renumber &&
        !MakeRenumberList(opt.StartNo, opt.Step, static_cast<int32_t>(pts.size()), numbers, errorText))
        return false;
    const std::string code = Trim(opt.Code);
    const bool affix = !opt.Prefix.empty() || !opt.Suffix.empty();
    for (size_t i = 0; i < pts.size(); ++i) {
        TMapPoint* p = pts[i];
        bool any = false;
        if (opt.Renumber && numbers[i] != p->No) {
            map.SetPointNo(p, numbers[i]);
            any = true;
        }
        if (opt.SetCode && code != p->Code) {
            map.SetPointCode(p, code);
            any = true;
        }
        // Works on the number just assigned: start 1 with prefix "K" ends as "K1". A point without
        // a number gets no affix, so no number made of the affix alone appears.
        if (affix && !p->No.empty()) {
            if (std::string no = ApplyAffix(p->No, opt); no != p->No) {
                map.SetPointNo(p, no);
                any = true;
            }
        }
        // ApplyHeight stands first so that it runs even when the number or code has already
        // changed. The point is still counted once.
        any = ApplyHeight(p, opt) || any;
        if (any) ++changed;
    }
    return true;
}

std::string ReplaceInText(const std::string& text, const std::string& find, const std::string& repl,
                          bool matchCase) {
    // An empty search text means replacing the whole text, and it also keeps an empty key out of
    // ReplaceFound.
    if (find.empty()) return repl;
    return matchCase ? ReplaceFound(text, text, find, repl) : ReplaceIgnoringCase(text, find, repl);
}

int32_t ApplyTextBatch(TMapDoc& map, const TMapObjArray& objs, const TTextBatchOpt& opt,
                       int32_t& smartSkipped) {
    smartSkipped = 0;
    // Either field switches the replacement on. Just "a" to find deletes each "a"; just a
    // replacement overwrites the whole text; with both empty the texts are left alone.
    const bool replace = !opt.FindText.empty() || !opt.ReplaceText.empty();
    int32_t changed = 0;
    for (TMapObject* o : objs) {
        auto* t = dynamic_cast<TTextEnt*>(o);
        if (!t || !ApplyTextSteps(map, t, opt, replace, smartSkipped)) continue;
        map.ObjectGeometryChanged(t);
        ++changed;
    }
    return changed;
}

int32_t ApplySymbolBatch(TMapDoc& map, const TMapObjArray& objs, const TSymbolBatchOpt& opt) {
    int32_t changed = 0;
    for (TMapObject* o : objs) {
        auto* s = dynamic_cast<TSymbolEnt*>(o);
        if (!s) continue;
        bool any = false;
        // An empty SymbolId is ignored, so a batch can't strip the symbols by leaving the field
        // blank.
        if (opt.SetSymbol && !opt.SymbolId.empty() && s->Sym != opt.SymbolId) {
            s->Sym = opt.SymbolId;
            any = true;
        }
        if (opt.SetAngle && Differs(s->Angle, opt.Angle)) {
            s->Angle = opt.Angle;
            any = true;
        }
        if (!any) continue;
        map.ObjectGeometryChanged(s);
        ++changed;
    }
    return changed;
}

int32_t ApplyClosedOp(const TMapObjArray& objs, TClosedOp op) {
    if (op == coKeep) return 0;
    int32_t changed = 0;
    for (TMapObject* o : objs) {
        auto* poly = dynamic_cast<TPolyEnt*>(o);
        if (!poly || poly->Kind != okPolyline) continue;
        // Any operation other than keep, close and open inverts the present state. Lines already
        // in the wanted state are passed over, and one that SetClosed refuses isn't counted.
        const bool want = op == coClose ? true : op == coOpen ? false : !poly->IsClosed();
        if (want != poly->IsClosed() && poly->SetClosed(want)) ++changed;
    }
    return changed;
}

int32_t MoveObjectsToLayer(TMapDoc& map, const TMapObjArray& objs, int32_t layerNo, int32_t& refused) {
    refused = 0;
    // An unknown layer ends the run with nothing moved and nothing refused. Objects already on the
    // layer count as neither.
    const TLayerDef* layer = map.Template ? map.Template->LayerByNo(layerNo) : nullptr;
    if (!layer) return 0;
    int32_t moved = 0;
    for (TMapObject* o : objs) {
        if (!o || o->Layer == layerNo) continue;
        if (!map.LayerAcceptsObject(layer, o)) {
            ++refused;
            continue;
        }
        map.SetObjectLayer(o, layerNo);
        ++moved;
    }
    return moved;
}

int32_t BatchMergePoints(TMapDoc& map, const TMapObjArray& objs, double tol, int32_t& refused) {
    refused = 0;
    TMapPointArray pts = SortBatchPoints(objs, roWestEast);
    // Marks points that were merged into another one, by their place in pts. Once pts[i] itself is
    // gone the inner loop ends, and the partner that survived gets its own turn as i.
    std::vector<bool> gone(pts.size(), false);
    int32_t merged = 0;
    TPointMerger merger(map);
    for (size_t i = 0; i < pts.size(); ++i) {
        // The points are ordered by X, so the first one further than tol to the right ends the
        // search and not every pair has to be tested. The exact distance and the layer are checked
        // inside.
        for (size_t j = i + 1; !gone[i] && j < pts.size() && pts[j]->X - pts[i]->X <= tol; ++j) {
            if (gone[j]) continue;
            TMapPoint* a = pts[i];
            TMapPoint* b = pts[j];
            if (a->Layer != b->Layer || PtDist({a->X, a->Y}, {b->X, b->Y}) > tol) continue;
            // The numbered point stays; of two alike the older one.
            const bool aNo = !a->No.empty(), bNo = !b->No.empty();
            // If a has no number and b is "12", b stays and i is marked gone. With both or neither
            // numbered the smaller id wins.
            const bool keepA = aNo == bNo ? a->Id < b->Id : aNo;
            TMapObject* conflict = nullptr;
            if (!merger.Merge(keepA ? a : b, keepA ? b : a, conflict)) {
                ++refused;
                continue;
            }
            ++merged;
            gone[keepA ? j : i] = true;
        }
    }
    // Called once after the last pair, when no further Merge will follow.
    merger.Finish();
    return merged;
}

int32_t ThinVertices(TMapDoc& map, const TMapObjArray& objs, double tol, bool zeroOnly) {
    int32_t dropped = 0;
    TIdArray droppedIds;
    std::vector<TPt> pts;
    std::vector<bool> alive;
    TIdArray idx;
    for (TMapObject* o : objs) {
        auto* poly = dynamic_cast<TPolyEnt*>(o);
        if (!poly || (poly->Kind != okPolyline && poly->Kind != okPolygon)) continue;
        const bool closedLine = poly->IsClosed();
        bool changed = false;
        for (TIdArray& ring : poly->Rings) {
            TIdArray ids = ring;
            // A closed polyline repeats its first id at the end. The copy is taken off here, as it
            // would look like a vertex lying on its neighbour, and put back after the thinning.
            if (closedLine && &ring == &poly->Rings.front()) ids.pop_back();
            const bool closed = poly->IsPolygon() || closedLine;
            pts.clear();
            bool complete = true;
            for (int32_t id : ids) {
                const TMapPoint* p = map.FindPointById(id);
                if (!p) {
                    complete = false;
                    break;
                }
                pts.push_back({p->X, p->Y});
            }
            // A ring naming a point the map lacks is left as it is.
            if (!complete) continue;
            idx.clear();
            ThinRing(pts, closed, tol, zeroOnly, alive, idx);
            TIdArray kept;
            kept.reserve(ids.size() - idx.size());
            for (size_t i = 0; i < ids.size(); ++i)
                if (alive[i]) kept.push_back(ids[i]);
            // Collected as point ids, because the indexes hold for this ring alone while the
            // deletion at the end looks at the whole map.
            for (int32_t i : idx) droppedIds.push_back(ids[static_cast<size_t>(i)]);
            // An open line's end vertex stays: a last side within the tolerance drops the one before.
            if (!closed && kept.size() > 2) {
                // Matters with zeroOnly, where a vertex is compared with its predecessor alone: in
                // (0, 0), (5, 0), (5, 0) the middle one is 5 away from the first and stays, and
                // the end isn't tested. Both lookups succeed, as the ids were found above.
                const TMapPoint* a = map.FindPointById(kept[kept.size() - 2]);
                const TMapPoint* b = map.FindPointById(kept.back());
                if (PtDist({a->X, a->Y}, {b->X, b->Y}) <= tol) {
                    droppedIds.push_back(kept[kept.size() - 2]);
                    kept.erase(kept.end() - 2);
                    // Just raises the count of drops. The loop that uses idx as indexes has
                    // already run, so -1 isn't looked up.
                    idx.push_back(-1);
                }
            }
            if (idx.empty()) continue;
            dropped += static_cast<int32_t>(idx.size());
            // Closes the line with the present first vertex, which may be another one than before
            // if the old first was dropped.
            if (closedLine && &ring == &poly->Rings.front()) kept.push_back(kept.front());
            ring = std::move(kept);
            changed = true;
        }
        if (changed) map.ObjectGeometryChanged(poly);
    }
    // Comes after all the objects are rewritten, so a vertex shared by several lines is judged by
    // their final rings.
    DeleteUnusedVertexPoints(map, droppedIds);
    return dropped;
}
