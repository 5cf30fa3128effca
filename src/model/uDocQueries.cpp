// TMapDoc: document geometry queries: coordinates of ids, arc geometry, TIN names, bounds, nearest points,
// duplicate texts, point merging, point numbers and the content hash.
#include "model/uDocQueries.h"
#include "model/uObjectFields.h"
#include "model/uPointMerge.h"

#include "model/uMapDoc.h"
#include "model/uObjClass.h"
#include "model/uViewIndex.h"

#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

// Reads the document's object list and works out geometry, names and numbers from it. Lines, arcs
// and TINs hold point ids, so coordinates are resolved through FindPointById, and ids that no
// longer resolve are passed over or make the query fail. ArcGeometry is the base for arc
// polylines, lengths, radius changes and bounds. Proximity and point-use lookups let a view index
// narrow the candidates when there is one, then apply the same exact test as the full walk. TIN
// names and point numbers each have an optional index, opened and closed by nested Begin and End
// calls; what is assigned in between has to be noted in it.
static_assert(std::endian::native == std::endian::little,
              "the content hash reads blocks as little-endian words");

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

// Decimal text of a counter that may pass the 64-bit range.
std::string Int128ToStr(__int128 v) {
    if (v >= std::numeric_limits<int64_t>::min() && v <= std::numeric_limits<int64_t>::max())
        return IntToStr(static_cast<int64_t>(v));
    const bool negative = v < 0;
    // The magnitude is built as -(v + 1) + 1 because negating the smallest 128-bit value directly
    // would overflow. For -5 this gives 4 + 1 = 5.
    unsigned __int128 u =
        negative ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
    std::string s;
    // Digits come out lowest first, with the sign last, and the reverse puts both in reading
    // order.
    while (u) {
        s.push_back(static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    }
    if (negative) s.push_back('-');
    std::reverse(s.begin(), s.end());
    return s;
}

bool InInt64(__int128 v) {
    return v >= std::numeric_limits<int64_t>::min() && v <= std::numeric_limits<int64_t>::max();
}

void ExtendByPoint(const TMapDoc& doc, TBBox& box, int32_t id) {
    if (const TMapPoint* p = doc.FindPointById(id)) BoxExtendPt(box, {p->X, p->Y});
}

// ---- content hash

class THasher {
public:
    uint64_t H = 0xcbf29ce484222325ull;

    void Mix(uint64_t v) { H = std::rotl((H ^ v) * 0x100000001b3ull, 29); }
    void Int(int64_t v) { Mix(static_cast<uint64_t>(v)); }
    void Bool(bool b) { Mix(b ? 1 : 0); }
    // Hashes the bit pattern, not the value: 0.0 and -0.0 count as different, while a NaN with
    // unchanged bits counts as unchanged.
    void Dbl(double d) { Mix(std::bit_cast<uint64_t>(d)); }
    // Takes whole 8-byte words, then packs the remaining 1 to 7 bytes into one last word. memcpy
    // is used because the data need not be aligned for 64-bit reads.
    void Block(const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, b + i, 8);
            Mix(w);
        }
        const size_t rest = n - i;
        if (rest) {
            uint64_t w = 0;
            std::memcpy(&w, b + i, rest);
            // At most 7 bytes are left, so the top byte is free to hold their count. With 11
            // bytes, one full word is mixed, then the last 3 bytes with 3 in the top byte;
            // trailing zero bytes thus still make a difference.
            w |= static_cast<uint64_t>(rest) << 56;
            Mix(w);
        }
    }
    // The length goes in first, so neighbouring strings cannot run together: "ab", "c" and "a",
    // "bc" hash differently.
    void Str(const std::string& s) {
        Int(static_cast<int64_t>(s.size()));
        if (!s.empty()) Block(s.data(), s.size());
    }
    void Ids(const TIdArray& ids) {
        Int(static_cast<int64_t>(ids.size()));
        if (!ids.empty()) Block(ids.data(), ids.size() * sizeof(int32_t));
    }
};

// Feeds the common fields, then those of the object's class. A field added to a class has to be
// added here too, or a change to it leaves the hash as it was.
void HashObject(THasher& h, const TMapObject* o) {
    // The object's address is part of the hash, so replacing an object by an equal one elsewhere
    // in memory changes it. Hashes can therefore be compared only within one run of the program,
    // not stored in a file.
    h.Mix(reinterpret_cast<uintptr_t>(o));
    h.Int(o->Id);
    h.Int(o->Layer);
    h.Str(o->Table);
    h.Str(o->Style);
    h.Bool(o->TextFormat.Own);
    // Format fields count only when the object has its own format; changes to an unused format
    // leave the hash alone.
    if (o->TextFormat.Own) {
        const TTextFormat& f = o->TextFormat;
        h.Str(f.Font);
        h.Dbl(f.Height);
        h.Int((f.Italic ? 1 : 0) | (f.Bold ? 2 : 0) | (f.Underline ? 4 : 0) | (f.StrikeOut ? 8 : 0));
    }
    h.Int(o->Attrs.Count());
    for (const std::string& line : o->Attrs) h.Str(line);
    h.Str(o->LabelText);
    for (const std::string& s : o->RuleLabelTexts) h.Str(s);

    switch (ClassOf(o)) {
    case TObjClass::Point: {
        const auto* p = static_cast<const TMapPoint*>(o);
        h.Str(p->No);
        h.Str(p->Code);
        h.Str(p->Desc);
        h.Dbl(p->X);
        h.Dbl(p->Y);
        h.Bool(p->HasZ);
        h.Dbl(p->Z);
        h.Str(p->Sym);
        break;
    }
    case TObjClass::Poly: {
        const auto* poly = static_cast<const TPolyEnt*>(o);
        h.Int(poly->Kind);
        h.Int(static_cast<int64_t>(poly->Rings.size()));
        for (const TIdArray& ring : poly->Rings) h.Ids(ring);
        break;
    }
    case TObjClass::Text: {
        const auto* t = static_cast<const TTextEnt*>(o);
        h.Dbl(t->X);
        h.Dbl(t->Y);
        h.Dbl(t->Angle);
        h.Str(t->Text);
        h.Int(t->HAlign);
        h.Int(t->VAlign);
        h.Int(t->Just);
        h.Int((t->Flagged ? 1 : 0) | (t->FlagLeft ? 2 : 0) | (t->FlagHidden ? 4 : 0));
        h.Dbl(t->FlagX);
        h.Dbl(t->FlagY);
        h.Bool(t->HasZ);
        h.Dbl(t->Z);
        break;
    }
    case TObjClass::Symbol: {
        const auto* s = static_cast<const TSymbolEnt*>(o);
        h.Dbl(s->X);
        h.Dbl(s->Y);
        h.Dbl(s->Angle);
        h.Dbl(s->Scale);
        h.Bool(s->HasZ);
        h.Dbl(s->Z);
        h.Str(s->Sym);
        break;
    }
    case TObjClass::Raster: {
        const auto* r = static_cast<const TRasterEnt*>(o);
        h.Str(r->Path);
        h.Int(r->W);
        h.Int(r->H);
        h.Int(r->Opacity);
        for (double v : {r->A, r->B, r->C, r->D, r->E, r->F}) h.Dbl(v);
        h.Int(r->TransColor);
        h.Int(r->TransTol);
        h.Int(r->Order);
        h.Int(static_cast<int64_t>(r->ClipRings.size()));
        for (const TPtArray& ring : r->ClipRings) {
            h.Int(static_cast<int64_t>(ring.size()));
            for (const TPt& q : ring) {
                h.Dbl(q.X);
                h.Dbl(q.Y);
            }
        }
        break;
    }
    case TObjClass::Arc: {
        const auto* a = static_cast<const TArcEnt*>(o);
        h.Int(a->Kind);
        h.Ids(a->Pts);
        h.Dbl(a->Bulge);
        h.Dbl(a->Radius);
        break;
    }
    case TObjClass::Tin: {
        const auto* tin = static_cast<const TTinEnt*>(o);
        h.Str(tin->Name);
        h.Int(tin->Mode);
        h.Int(tin->SrcId);
        h.Ids(tin->Tris);
        // Only the indexes of the set flags are mixed, so an array with no flag set hashes the
        // same as an empty one.
        for (size_t i = 0; i < tin->Off.size(); ++i)
            if (tin->Off[i]) h.Int(static_cast<int64_t>(i));
        h.Ids(tin->PointLayers);
        h.Ids(tin->BreakLayers);
        h.Bool(tin->SelOnly);
        h.Ids(tin->SelPoints);
        h.Ids(tin->SelBreaks);
        h.Bool(tin->Edges);
        h.Int(tin->Color);
        h.Bool(tin->Hillshade);
        h.Int(tin->Opacity);
        h.Str(tin->Palette);
        break;
    }
    case TObjClass::Contour: {
        const auto* c = static_cast<const TContourEnt*>(o);
        h.Int(c->TinId);
        h.Dbl(c->Start);
        h.Dbl(c->MajorStep);
        h.Int(c->MinorCount);
        h.Bool(c->Smooth);
        h.Int(c->MinorLayer);
        h.Int(static_cast<int64_t>(c->Decors.size()));
        for (const TContourDecor& d : c->Decors) {
            h.Int(d.Kind);
            h.Dbl(d.Z);
            h.Dbl(d.X);
            h.Dbl(d.Y);
        }
        break;
    }
    case TObjClass::Other:
        break;
    }
}

} // namespace

// ---- coordinates and arcs

TPtArray TMapDoc::RingCoords(const TPolyEnt* poly, int32_t ring) const {
    TPtArray pts;
    RingCoordsInto(poly, ring, pts);
    return pts;
}

// Fills a buffer owned by the caller, so a loop over many rings can reuse its memory. The buffer
// is cleared first, and stays empty for a null poly or a ring index out of range. Ids without a
// point are skipped, so pts may be shorter than the ring and its indexes need not match those of
// the ids.
void TMapDoc::RingCoordsInto(const TPolyEnt* poly, int32_t ring, TPtArray& pts) const {
    pts.clear();
    if (!poly || ring < 0 || static_cast<size_t>(ring) >= poly->Rings.size()) return;
    const TIdArray& ids = poly->Rings[static_cast<size_t>(ring)];
    pts.reserve(ids.size());
    for (int32_t id : ids)
        if (const TMapPoint* p = FindPointById(id)) pts.push_back({p->X, p->Y});
}

// Brings both kinds of arc to centre, radius, start angle and signed sweep in radians. A circle
// has its centre in Pts[0] and its own Radius; any other arc runs from Pts[0] to Pts[1] with its
// curvature in Bulge. The outputs are zeroed first, but they are meaningful only when the result
// is true: a circle with a radius of zero or less fills them and still returns false.
bool TMapDoc::ArcGeometry(const TArcEnt* arc, TPt& centre, double& r, double& start, double& sweep) const {
    centre = {0, 0};
    r = start = sweep = 0;
    if (!arc) return false;
    if (arc->IsCircle()) {
        const TMapPoint* c = arc->Pts.empty() ? nullptr : FindPointById(arc->Pts[0]);
        if (!c) return false;
        centre = {c->X, c->Y};
        r = arc->Radius;
        sweep = TwoPi;
        return r > 0;
    }
    if (arc->Pts.size() < 2) return false;
    const TMapPoint* a = FindPointById(arc->Pts[0]);
    const TMapPoint* b = FindPointById(arc->Pts[1]);
    if (!a || !b) return false;
    return BulgeToArc({a->X, a->Y}, {b->X, b->Y}, arc->Bulge, centre, r, start, sweep);
}

// Without valid geometry a circle gives no points, and any other arc falls back to straight
// segments through those of its points that exist.
TPtArray TMapDoc::ArcPoints(const TArcEnt* arc, double step) const {
    TPtArray pts;
    if (!arc) return pts;
    TPt centre;
    double r, start, sweep;
    if (ArcGeometry(arc, centre, r, start, sweep)) {
        pts = ArcToPolyline(centre, r, start, sweep, step);
        if (arc->IsCircle()) {
            // A circle's polyline ends where it began, so the last point is dropped and the result
            // is an open list to be closed by whoever draws it.
            pts.pop_back();
        } else {
            const TMapPoint* a = FindPointById(arc->Pts[0]);
            const TMapPoint* b = FindPointById(arc->Pts[1]);
            // The computed ends carry rounding errors from the angles. Putting the stored
            // coordinates back makes the polyline meet neighbouring lines exactly. Both points
            // exist here, since ArcGeometry has just resolved them.
            pts.front() = {a->X, a->Y};
            pts.back() = {b->X, b->Y};
        }
        return pts;
    }
    if (arc->IsCircle()) return pts;
    for (int32_t id : arc->Pts)
        if (const TMapPoint* p = FindPointById(id)) pts.push_back({p->X, p->Y});
    return pts;
}

double TMapDoc::ArcLength(const TArcEnt* arc) const {
    TPt centre;
    double r, start, sweep;
    // The sweep is negative for one direction of travel, hence fabs. A quarter turn with radius 10
    // gives 1.5708 * 10 = 15.708.
    if (ArcGeometry(arc, centre, r, start, sweep)) return std::fabs(sweep) * r;
    // Reached only when there is no arc geometry, where ArcPoints returns the plain points; the
    // step of 0.01 then has no effect and the result is the straight length between them.
    return PolylineLength(ArcPoints(arc, 0.01), false);
}

// Gives the arc a new radius while its end points stay put, by finding the bulge that fits. On any
// failure the arc is untouched and the document is not marked as modified.
bool TMapDoc::SetArcRadius(TArcEnt* arc, double r) {
    // Written as !(r > 0) so that NaN is refused along with zero and negative values.
    if (!arc || !(r > 0)) return false;
    if (arc->IsCircle()) {
        arc->Radius = r;
        SetModified(true);
        ObjectGeometryChanged(arc);
        return true;
    }
    TPt centre;
    double rOld, start, sweep;
    if (!ArcGeometry(arc, centre, rOld, start, sweep)) return false;
    // The middle of the present arc tells BulgeForRadius which side of the chord to stay on, and
    // the sweep test tells it whether the arc covers more than half a circle. Without these, one
    // radius through two points would fit several arcs. Half the signed sweep works in either
    // direction.
    const double mid = start + sweep / 2;
    const TPt m = centre + TPt{std::cos(mid), std::sin(mid)} * rOld;
    const TMapPoint* a = FindPointById(arc->Pts[0]);
    const TMapPoint* b = FindPointById(arc->Pts[1]);
    double bulge;
    if (!BulgeForRadius({a->X, a->Y}, {b->X, b->Y}, r, m, std::fabs(sweep) > std::numbers::pi, bulge))
        return false;
    arc->Bulge = bulge;
    SetModified(true);
    ObjectGeometryChanged(arc);
    return true;
}

TPtArray TMapDoc::TinPointCoords(const TTinEnt* tin) const {
    TPtArray pts;
    if (!tin) return pts;
    for (int32_t id : tin->PointIds())
        if (const TMapPoint* p = FindPointById(id)) pts.push_back({p->X, p->Y});
    return pts;
}

// Tris holds three point ids per triangle, so triangle 4 uses entries 12, 13 and 14. When one id
// does not resolve the result is false, though the other pointers may be set. Triangles flagged in
// Off are not left out here.
bool TMapDoc::TinTrianglePoints(const TTinEnt* tin, int32_t i, TMapPoint*& p1, TMapPoint*& p2,
                                TMapPoint*& p3) const {
    p1 = p2 = p3 = nullptr;
    if (!tin || i < 0 || i >= tin->TriangleCount()) return false;
    const size_t k = static_cast<size_t>(i) * 3;
    p1 = FindPointById(tin->Tris[k]);
    p2 = FindPointById(tin->Tris[k + 1]);
    p3 = FindPointById(tin->Tris[k + 2]);
    return p1 && p2 && p3;
}

// ---- TIN names

std::string HuLowerTrim(const std::string& s) {
    std::string r = Trim(s);
    for (size_t i = 0; i < r.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(r[i]);
        if (c >= 'A' && c <= 'Z') {
            r[i] = static_cast<char>(c + 32);
        } else if (i + 1 < r.size()) {
            unsigned char d = static_cast<unsigned char>(r[i + 1]);
            // Á É Í Ó Ö Ú Ü are C3 81/89/8D/93/96/9A/9C (lower case + 0x20); Ő Ű are C5 90/B0 (+ 1).
            if (c == 0xC3 &&
                (d == 0x81 || d == 0x89 || d == 0x8D || d == 0x93 || d == 0x96 || d == 0x9A || d == 0x9C))
                r[++i] = static_cast<char>(d + 0x20);
            else if (c == 0xC5 && (d == 0x90 || d == 0xB0))
                r[++i] = static_cast<char>(d + 1);
        }
    }
    return r;
}

// Returns the first match in list order, ignoring case and outer blanks. A blank name finds
// nothing, even when there are TINs without a name.
TTinEnt* TMapDoc::FindTinByName(const std::string& name, const TMapObject* skip) const {
    const std::string folded = HuLowerTrim(name);
    if (folded.empty()) return nullptr;
    for (const auto& o : Objects) {
        auto* tin = As<TTinEnt>(o.get());
        if (!tin || tin == skip) continue;
        if (HuLowerTrim(tin->Name) == folded) return tin;
    }
    return nullptr;
}

namespace {
// The k-th name tried for a wish that is taken: "wish (k)", or "TIN k" without a wish.
std::string TinNameCandidate(const std::string& wish, int64_t k) {
    return wish.empty() ? "TIN " + IntToStr(k) : wish + " (" + IntToStr(k) + ")";
}
int64_t FirstTinNameNumber(const std::string& wish) {
    // A wish counts as number 1 itself, so its first variant is 2: when "Site" is taken, "Site
    // (2)" is tried next.
    return wish.empty() ? 1 : 2;
}
} // namespace

// Returns the trimmed wish, in its own letter case, if no TIN other than skip holds it, otherwise
// the first free numbered variant. The name is only proposed: nothing is reserved, and the same
// call gives the same answer until a TIN takes the name.
std::string TMapDoc::UniqueTinName(const std::string& wish, const TMapObject* skip) const {
    const std::string w = Trim(wish);
    if (TinNameDepth > 0) {
        // The index is built on first use, so opening it costs nothing when no name is asked for.
        // From then on it knows only what is reported through Note and Forget.
        if (!TinNames) TinNames = std::make_unique<TTinNameIndex>(*this);
        const TTinEnt* skipped = As<TTinEnt>(skip);
        if (!w.empty() && !TinNames->Used(HuLowerTrim(w), skipped)) return w;
        // Without a TIN set aside the numbers found taken stay taken: the search goes on from there.
        int64_t* next = nullptr;
        // With a TIN set aside, its own name counts as free, and a number found that way must not
        // be remembered for other callers.
        if (!skip) next = &TinNames->NextNumber.try_emplace(w, FirstTinNameNumber(w)).first->second;
        for (int64_t k = next ? *next : FirstTinNameNumber(w);; ++k) {
            std::string candidate = TinNameCandidate(w, k);
            if (TinNames->Used(HuLowerTrim(candidate), skipped)) continue;
            // Stores k itself, not k + 1, because the candidate may never be used. If it is taken,
            // the next search finds it in use and moves on by one.
            if (next) *next = k;
            return candidate;
        }
    }
    // One pass for the names in use instead of one scan of the document per candidate.
    std::unordered_set<std::string> used;
    for (const auto& o : Objects)
        if (const auto* tin = As<TTinEnt>(o.get()); tin && tin != skip) used.insert(HuLowerTrim(tin->Name));
    if (!w.empty() && !used.count(HuLowerTrim(w))) return w;
    for (int64_t k = FirstTinNameNumber(w);; ++k) {
        std::string candidate = TinNameCandidate(w, k);
        if (!used.count(HuLowerTrim(candidate))) return candidate;
    }
}

void TMapDoc::BeginTinNameIndex() {
    ++TinNameDepth;
}

void TMapDoc::EndTinNameIndex() {
    // Only the outermost End drops the index, and a surplus End does nothing. The next Begin
    // therefore starts from the names in the document at that time.
    if (TinNameDepth > 0 && --TinNameDepth == 0) TinNames.reset();
}

TTinNameIndex::TTinNameIndex(const TMapDoc& doc) {
    for (const auto& o : doc.Objects)
        if (const auto* tin = As<TTinEnt>(o.get())) Note(tin);
}

// Counts holders instead of keeping a plain set, because two TINs may share a name. If both are
// called "a" and one is skipped, 2 - 1 = 1 holder remains and the name is still in use.
bool TTinNameIndex::Used(const std::string& folded, const TTinEnt* skip) const {
    const auto it = Count.find(folded);
    int64_t n = it == Count.end() ? 0 : it->second;
    if (skip && n > 0)
        if (const auto own = NameOf.find(skip); own != NameOf.end() && own->second == folded) --n;
    return n > 0;
}

// Call after a TIN is added or renamed. The name recorded earlier is given up first, so each TIN
// is counted once; an unchanged name returns early and keeps the remembered search positions.
void TTinNameIndex::Note(const TTinEnt* tin) {
    std::string folded = HuLowerTrim(tin->Name);
    if (const auto it = NameOf.find(tin); it != NameOf.end()) {
        if (it->second == folded) return;
        Forget(tin);
    }
    ++Count[folded];
    NameOf.emplace(tin, std::move(folded));
}

// Works from the recorded name and uses the pointer only as a key, so it gives up the right name
// even if the TIN's Name has changed since. An unknown TIN is ignored.
void TTinNameIndex::Forget(const TTinEnt* tin) {
    const auto it = NameOf.find(tin);
    if (it == NameOf.end()) return;
    if (const auto c = Count.find(it->second); c != Count.end() && --c->second <= 0) Count.erase(c);
    NameOf.erase(it);
    // A name given up may be the first free one again.
    NextNumber.clear();
}

// The first holder in list order keeps its name, merely trimmed, and later holders and blank names
// get a number. With "A", "a", "A (2)" the second becomes "a (3)", because "a (2)" is already
// counted for the third, which keeps its name.
void TMapDoc::MakeTinNamesUnique() {
    // The names UniqueTinName would give one TIN after the other, in one pass: the names in use
    // are counted, and a name once taken is never freed again here (only a TIN whose name an
    // earlier one holds is renamed), so the search for each wish goes on where it stopped.
    std::unordered_map<std::string, int64_t> inUse;
    for (const auto& o : Objects)
        if (const auto* tin = As<TTinEnt>(o.get())) ++inUse[HuLowerTrim(tin->Name)];
    std::unordered_set<std::string> earlier;
    std::unordered_map<std::string, int64_t> nextNumber;
    for (const auto& o : Objects) {
        auto* tin = As<TTinEnt>(o.get());
        if (!tin) continue;
        const std::string t = Trim(tin->Name);
        const std::string key = HuLowerTrim(t);
        if (t.empty() || earlier.count(key)) {
            // k refers to the entry in the map, so raising it in the loop below also saves the
            // position for the next TIN with the same wish.
            int64_t& k = nextNumber.try_emplace(key, FirstTinNameNumber(t)).first->second;
            std::string candidate = TinNameCandidate(t, k);
            for (; inUse[HuLowerTrim(candidate)] > 0; candidate = TinNameCandidate(t, ++k)) {
            }
            --inUse[key];
            ++inUse[HuLowerTrim(candidate)];
            tin->Name = std::move(candidate);
        } else {
            tin->Name = t;
        }
        earlier.insert(HuLowerTrim(tin->Name));
    }
}

// ---- bounds and points

TBBox TMapDoc::ObjectBounds(const TMapObject* obj) const {
    TBBox box = BoxEmpty();
    if (!obj) return box;
    switch (ClassOf(obj)) {
    case TObjClass::Poly:
        for (const TIdArray& ring : static_cast<const TPolyEnt*>(obj)->Rings)
            for (int32_t id : ring) ExtendByPoint(*this, box, id);
        break;
    case TObjClass::Point: {
        const auto* p = static_cast<const TMapPoint*>(obj);
        BoxExtendPt(box, {p->X, p->Y});
        break;
    }
    case TObjClass::Text: {
        const auto* t = static_cast<const TTextEnt*>(obj);
        BoxExtendPt(box, {t->X, t->Y});
        if (t->HasAnchorPoint()) BoxExtendPt(box, t->AnchorPoint());
        break;
    }
    case TObjClass::Symbol: {
        const auto* s = static_cast<const TSymbolEnt*>(obj);
        BoxExtendPt(box, {s->X, s->Y});
        break;
    }
    case TObjClass::Arc: {
        const auto* arc = static_cast<const TArcEnt*>(obj);
        TPt centre;
        double r, start, sweep;
        // An arc without valid geometry is measured by its plain points.
        if (!ArcGeometry(arc, centre, r, start, sweep)) return BoxOfPoints(ArcPoints(arc, 0.01));
        BoxExtendPt(box, centre + TPt{std::cos(start), std::sin(start)} * r);
        BoxExtendPt(box, centre + TPt{std::cos(start + sweep), std::sin(start + sweep)} * r);
        // An arc reaches furthest at its ends or where it crosses an axis direction from the
        // centre, so those four points count if they lie on it. A half circle of radius 10 around
        // the origin, from 0 to 180 degrees, has ends at (10, 0) and (-10, 0); (0, 10) is added
        // and (0, -10) is not, giving a height of 10.
        const TPt axes[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (const TPt& u : axes) {
            const TPt a = centre + u * r;
            // The tolerance grows with the radius, as the rounding error of the computed points
            // does.
            if (DistPtArc(a, centre, r, start, sweep) < (1 + r) * 1e-9) BoxExtendPt(box, a);
        }
        break;
    }
    case TObjClass::Raster:
        for (int32_t i = 0; i < 4; ++i)
            BoxExtendPt(box, static_cast<const TRasterEnt*>(obj)->CornerMapPoint(i));
        break;
    case TObjClass::Tin: {
        // Every existing point of the triangles; repeats extend the box no further.
        const auto* tin = static_cast<const TTinEnt*>(obj);
        const size_t n = static_cast<size_t>(tin->TriangleCount()) * 3;
        for (size_t i = 0; i < n; ++i) ExtendByPoint(*this, box, tin->Tris[i]);
        break;
    }
    case TObjClass::Contour: {
        const auto* c = static_cast<const TContourEnt*>(obj);
        // Contours are derived from their TIN and take its box. If the TIN is gone, only the
        // decorations count.
        if (const auto* of = As<TTinEnt>(FindById(c->TinId))) box = ObjectBounds(of);
        for (const TContourDecor& d : c->Decors) BoxExtendPt(box, {d.X, d.Y});
        break;
    }
    case TObjClass::Other:
        break;
    }
    return box;
}

TBBox TMapDoc::DocumentBounds() const {
    // Lines, polygons and TINs reach only as far as their existing points, and every point the id
    // index can resolve is itself in the list: their boxes add nothing to the points' boxes, so they
    // are passed over rather than resolved vertex by vertex. Arcs bulge beyond their points and still
    // count.
    TBBox box = BoxEmpty();
    for (const auto& o : Objects) {
        const TObjClass c = ClassOf(o.get());
        if (c == TObjClass::Poly || c == TObjClass::Tin) continue;
        const TBBox b = ObjectBounds(o.get());
        // Objects without any resolvable position give an empty box, which must not be merged as
        // if it were a real extent.
        if (!BoxIsEmpty(b)) BoxExtendBox(box, b);
    }
    return box;
}

namespace {
bool UsesPoint(const TMapObject* o, int32_t id) {
    switch (ClassOf(o)) {
    case TObjClass::Poly:
        return static_cast<const TPolyEnt*>(o)->HasPoint(id);
    case TObjClass::Arc:
        return static_cast<const TArcEnt*>(o)->HasPoint(id);
    case TObjClass::Tin:
        return static_cast<const TTinEnt*>(o)->HasPoint(id);
    default:
        return false;
    }
}
} // namespace

// Through the view index when the document has one (the index then learns which objects use which
// points), by a walk over the list otherwise; in list order either way.
TMapObjArray TMapDoc::ObjectsUsingPoint(int32_t id) const {
    TMapObjArray arr;
    if (PointUsersFromIndex(*this, id, arr)) {
        // The index supplies candidates only; UsesPoint makes the decision, so both paths return
        // the same kind of result.
        std::erase_if(arr, [id](const TMapObject* o) { return !UsesPoint(o, id); });
        return arr;
    }
    for (const auto& o : Objects)
        if (UsesPoint(o.get(), id)) arr.push_back(o.get());
    return arr;
}

bool TMapDoc::IsPointUsed(int32_t id) const {
    if (TMapObjArray arr; PointUsersFromIndex(*this, id, arr))
        return std::any_of(arr.begin(), arr.end(), [id](const TMapObject* o) { return UsesPoint(o, id); });
    return std::any_of(Objects.begin(), Objects.end(),
                       [id](const auto& o) { return UsesPoint(o.get(), id); });
}

// Returns the nearest point no further than maxDist, the limit included, or null. A skipId of 0
// skips nothing. An infinite or negative maxDist goes through the full walk.
TMapPoint* TMapDoc::NearestPoint(TPt p, double maxDist, int32_t skipId) const {
    TMapPoint* best = nullptr;
    double bestDist = 0;
    // With a view index only the points near p are looked at, in list order as the walk would
    // (the first of equally near ones wins). The box is a little wider than maxDist so that no
    // rounding of its edges loses a point the distance test keeps (which holds while p is within
    // the reach of survey coordinates).
    TMapObjArray near;
    const bool indexed =
        ViewIndex && std::isfinite(maxDist) && maxDist >= 0 && std::fabs(p.X) < 1e9 && std::fabs(p.Y) < 1e9;
    if (indexed) {
        // For a maxDist of 10 the reach is 10.00000101, so the box may bring in a few points too
        // many, which the distance test then drops.
        const double reach = maxDist * (1 + 1e-9) + 1e-6;
        ObjectsInBox({p.X - reach, p.Y - reach, p.X + reach, p.Y + reach}, near);
    }
    auto consider = [&](TMapObject* o) {
        auto* q = As<TMapPoint>(o);
        if (!q) return;
        if (skipId != 0 && q->Id == skipId) return;
        const double d = PtDist(p, {q->X, q->Y});
        // The strict comparison keeps the earlier of two equally near points, and a NaN distance
        // fails the first test.
        if (d <= maxDist && (!best || d < bestDist)) {
            best = q;
            bestDist = d;
        }
    };
    if (indexed)
        for (TMapObject* o : near) consider(o);
    else
        for (const auto& o : Objects) consider(o.get());
    return best;
}

// Finds the nearest other point within 0.001, leaving out the ids in exclude. The list is copied
// and sorted once, so that each lookup is a binary search; it is done last, as few points pass the
// distance test.
TMapPoint* TMapDoc::CoincidentPoint(const TMapPoint* pt, const TIdArray& exclude) const {
    if (!pt) return nullptr;
    TIdArray ex = exclude;
    std::sort(ex.begin(), ex.end());
    TMapPoint* best = nullptr;
    double bestDist = 0;
    for (const auto& o : Objects) {
        auto* q = As<TMapPoint>(o.get());
        if (!q || q == pt) continue;
        const double d = PtDist({pt->X, pt->Y}, {q->X, q->Y});
        if (!(d <= 0.001) || (best && d >= bestDist)) continue;
        if (std::binary_search(ex.begin(), ex.end(), q->Id)) continue;
        best = q;
        bestDist = d;
    }
    return best;
}

// Looks for another text with the same layer, the same exact wording, nearly the same position and
// nearly the same angle, and returns the first in list order.
TTextEnt* TMapDoc::FindDuplicateText(const TTextEnt* t) const {
    if (!t) return nullptr;
    TPt p{t->X, t->Y};
    if (const TLayerDef* layer = Template ? Template->LayerByNo(t->Layer) : nullptr;
        layer && layer->coordStep > 0) {
        // Only the position of t is rounded; the others are compared as stored. With a step of
        // 0.01, a t at 12.344 is looked for at 12.34 and so matches a text stored there, though
        // the two lie 0.004 apart.
        p.X = RoundToStep(p.X, layer->coordStep);
        p.Y = RoundToStep(p.Y, layer->coordStep);
    }
    auto same = [&](TMapObject* o) {
        auto* u = As<TTextEnt>(o);
        if (!u || u == t) return false;
        if (u->Layer != t->Layer || u->Text != t->Text) return false;
        if (!(PtDist(p, {u->X, u->Y}) <= 0.001)) return false; // written so that NaN is never near
        double d = NormalizeDeg360(u->Angle - t->Angle);
        // Angles meet at 360: a difference of 359.998 degrees is really 0.002, and taking the
        // smaller way round lets it pass.
        d = std::min(d, 360 - d);
        return d <= 0.005;
    };
    // With a view index only the texts near p are looked at, in list order as the walk would: a
    // text's box holds its position. The box is a little wider than the distance, so that no
    // rounding of its edges loses a text the distance test keeps.
    if (ViewIndex && std::fabs(p.X) < 1e9 && std::fabs(p.Y) < 1e9) {
        TMapObjArray near;
        const double reach = 0.001 + 1e-6;
        ObjectsInBox({p.X - reach, p.Y - reach, p.X + reach, p.Y + reach}, near);
        for (TMapObject* o : near)
            if (same(o)) return static_cast<TTextEnt*>(o);
        return nullptr;
    }
    for (const auto& o : Objects)
        if (same(o.get())) return static_cast<TTextEnt*>(o.get());
    return nullptr;
}

// Compares the text as it stands, so "7" does not find "07". Numbers may repeat; the first in list
// order wins. An empty number finds nothing, which keeps unnumbered points from matching each
// other.
TMapPoint* TMapDoc::FindPointByNo(const std::string& no) const {
    if (no.empty()) return nullptr;
    for (const auto& o : Objects)
        if (auto* p = As<TMapPoint>(o.get()); p && p->No == no) return p;
    return nullptr;
}

bool TMapDoc::MergePoints(TMapPoint* keep, TMapPoint* drop, TMapObject*& conflict) {
    TPointMerger merger(*this);
    return merger.Merge(keep, drop, conflict);
}

// ---- point numbers

namespace {
// The largest integer point number, at least 0.
int64_t LargestPointNo(const TObjectList& objects) {
    int64_t m = 0;
    for (const auto& o : objects) {
        const auto* p = As<TMapPoint>(o.get());
        int64_t v;
        if (p && TryStrToInt64(p->No, v) && v > m) m = v;
    }
    return m;
}
} // namespace

void TMapDoc::BeginPointNoIndex() {
    // A nested call only raises the depth and saves the walk over all objects, as the open index
    // is already being kept up to date.
    if (PointNoIndexDepth > 0) {
        ++PointNoIndexDepth;
        return;
    }
    std::vector<int64_t> seen;
    // The objects lie all over the heap: fetching a few ahead hides most of the waiting.
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < Objects.size(); ++i) {
        if (i + Ahead < Objects.size()) __builtin_prefetch(Objects[i + Ahead].get());
        if (const auto* p = As<TMapPoint>(Objects[i].get())) NotePointNoOf(*p, seen);
    }
    BeginPointNoIndex(std::move(seen));
}

// Lets a caller that already walks the points collect their numbers for the BeginPointNoIndex
// overload that takes a list.
void TMapDoc::NotePointNoOf(const TMapPoint& p, std::vector<int64_t>& seen) {
    int64_t v;
    if (TryStrToInt64(p.No, v)) seen.push_back(v);
}

// seen should hold every integer point number of the document, as later searches with the index
// open no longer look at the objects. In a nested call the list is dropped and the open index
// stays as it is.
void TMapDoc::BeginPointNoIndex(std::vector<int64_t> seen) {
    ++PointNoIndexDepth;
    if (PointNoIndexDepth != 1) return;
    PointNoSet.reset();
    PointNoSeen = std::move(seen);
    PointNoNext = std::make_unique<std::unordered_map<int64_t, int64_t>>();
    PointNoMax = 0;
    for (const int64_t v : PointNoSeen) PointNoMax = std::max(PointNoMax, v);
}

void TMapDoc::EndPointNoIndex() {
    if (PointNoIndexDepth == 0) return;
    if (--PointNoIndexDepth == 0) {
        PointNoSet.reset();
        // Swapping with an empty vector releases the memory, which clear would keep.
        std::vector<int64_t>().swap(PointNoSeen);
        PointNoNext.reset();
    }
}

// Call for each number given to a point while the index is open, or later searches may hand it out
// again. Without an open index this does nothing, and text that is not an integer is ignored.
void TMapDoc::NotePointNo(const std::string& no) {
    if (PointNoIndexDepth == 0) return;
    int64_t v;
    if (!TryStrToInt64(no, v)) return;
    NotePointNoValue(v);
}

std::string TMapDoc::NextFreePointNo() const {
    const int64_t m = PointNoIndexDepth > 0 ? PointNoMax : LargestPointNo(Objects);
    // The sum is made in 128 bits, so a largest number of 9223372036854775807 leads to
    // 9223372036854775808 instead of overflowing.
    return Int128ToStr(static_cast<__int128>(m) + 1);
}

// Only one container is live at a time: the plain list until a first-free search needs lookups,
// the set from then on.
void TMapDoc::NotePointNoValue(int64_t v) {
    if (PointNoSet)
        PointNoSet->insert(v);
    else
        PointNoSeen.push_back(v);
    PointNoMax = std::max(PointNoMax, v);
}

// Gives emit(number) n new numbers of the layer's rule, in order. Inside an open index each is
// noted too, a number the rule counted out by its value.
template <class Emit> void TMapDoc::EachNewPointNumber(int32_t layerNo, int32_t n, Emit emit) {
    if (n <= 0) return;
    const TLayerDef* layer = Template ? Template->LayerByNo(layerNo) : nullptr;
    const TPointNoRule rule = ParsePointNoRule(layer ? layer->pointNo : std::string());
    const bool open = PointNoIndexDepth > 0;
    auto counted = [&](__int128 v) {
        emit(Int128ToStr(v));
        if (open && InInt64(v)) NotePointNoValue(static_cast<int64_t>(v));
    };

    switch (rule.kind) {
    case 1:
        for (int32_t i = 0; i < n; ++i) emit(std::string());
        break;
    case 2:
        for (int32_t i = 0; i < n; ++i) {
            emit(std::string(rule.text));
            if (open) NotePointNo(rule.text);
        }
        break;
    case 3: {
        const int64_t s = rule.start;
        std::unordered_set<int64_t> temp;
        // Without an index the document is read for this call alone, and only numbers from the
        // start value up can matter.
        if (!open)
            for (const auto& o : Objects) {
                const auto* p = As<TMapPoint>(o.get());
                int64_t v;
                if (p && TryStrToInt64(p->No, v) && v >= s) temp.insert(v);
            }
        // The set is built from the list the first time this rule is used, so work that only needs
        // the largest number never pays for it.
        if (open && !PointNoSet) {
            PointNoSet =
                std::make_unique<std::unordered_set<int64_t>>(PointNoSeen.begin(), PointNoSeen.end());
            std::vector<int64_t>().swap(PointNoSeen);
        }
        const std::unordered_set<int64_t>& used = open ? *PointNoSet : temp;
        __int128 counter = s;
        if (open)
            if (auto it = PointNoNext->find(s); it != PointNoNext->end()) counter = it->second;
        // A number noted on the way lies behind the counter, so it changes no later choice.
        for (int32_t i = 0; i < n; ++i) {
            while (InInt64(counter) && used.count(static_cast<int64_t>(counter))) ++counter;
            // With a start of 100, numbers 100, 101 and 103 in use and n = 3, this gives 102, 104
            // and 105 and leaves the counter at 106.
            counted(counter);
            ++counter;
        }
        if (open)
            (*PointNoNext)[s] =
                InInt64(counter) ? static_cast<int64_t>(counter) : std::numeric_limits<int64_t>::max();
        break;
    }
    default: { // 0 and 4
        const __int128 step = rule.kind == 4 ? std::max<int64_t>(rule.start, 1) : 1;
        // The base is copied before the loop because counted raises PointNoMax while the index is
        // open; reading it afresh each time would make the steps pile up. With a largest number of
        // 57, a step of 10 and n = 3, the result is 67, 77 and 87.
        const __int128 m = open ? PointNoMax : LargestPointNo(Objects);
        for (int32_t i = 1; i <= n; ++i) counted(m + step * i);
        break;
    }
    }
}

// Outside an open index nothing is remembered between calls, so the numbers have to be on points
// in the document before the next call, or counted ones come out again. A negative or zero n gives
// an empty list.
std::vector<std::string> TMapDoc::NewPointNumbers(int32_t layerNo, int32_t n) {
    std::vector<std::string> result;
    result.reserve(static_cast<size_t>(std::max(n, 0)));
    EachNewPointNumber(layerNo, n, [&](std::string&& no) { result.push_back(std::move(no)); });
    return result;
}

std::string TMapDoc::NewPointNumber(int32_t layerNo) {
    std::string result;
    EachNewPointNumber(layerNo, 1, [&](std::string&& no) { result = std::move(no); });
    return result;
}

// ---- content hash

uint64_t TMapDoc::ContentHash() const {
    THasher h;
    h.Int(static_cast<int64_t>(Objects.size()));
    for (const auto& o : Objects) HashObject(h, o.get());
    return h.H;
}

// Returns an empty string without a template, for an unknown list and for a code that is not in
// the list. Codes are looked up before their text is asked for.
std::string CodeCaption(const TMapDoc& doc, std::string_view listName, std::string_view code) {
    const TCodeList* list = doc.Template ? doc.Template->CodeListByName(listName) : nullptr;
    if (!list || list->IndexOfCode(code) < 0) return {};
    return list->TextOfCode(code);
}
