/*
 * Implements the objects of a map drawing: their attributes, copying, comparison, geometry helpers
 * and an estimate of their memory use. A copy is made by CreateByKind followed by Assign, and
 * SameContent is the counterpart that tells whether a copy still matches, so the two must cover
 * the same fields in each class. Lines, arcs and TINs refer to points by id, and changes to those
 * points reach them through ReplacePoint and RemovePoint. Rasters keep one affine pixel-to-map
 * transformation, on which their placement, clipping and hit test rest. The selection counter is
 * the only changing state shared between objects.
 */
#include "model/uModel.h"

#include "model/uObjClass.h"
#include "model/uTerrainCache.h"
#include "model/uText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <typeinfo>

namespace {

// Only the GUI thread selects objects, so a plain counter is enough.
int32_t SelectionCounter = 0;

// Multiplying by this turns degrees into radians; RotationDeg divides by it to go the other way.
constexpr double DegToRad = std::numbers::pi / 180.0;

// An index outside the table gives an empty string instead of a bad read, so the name functions
// below can be called with any integer. The test for a negative i has to come before the cast to
// size_t.
template <size_t N> std::string WordAt(const std::array<const char*, N>& words, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < N ? std::string(words[static_cast<size_t>(i)]) : std::string();
}

// Every occurrence changes in place, so the order and the length stay. If newId is already in the
// list, it is there twice afterwards.
void ReplaceIds(TIdArray& ids, int32_t oldId, int32_t newId) {
    std::replace(ids.begin(), ids.end(), oldId, newId);
}

bool Contains(const TIdArray& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// The word is picked by position, so the order of the table has to follow the kind numbers. A kind
// outside 0 to 9 gives an empty string.
std::string ObjKindName(int32_t kind) {
    static constexpr std::array<const char*, 10> Names = {
        "Pont", "Vonallánc", "Poligon",    "Felirat", "Jelkulcs",
        "Ív",   "Kör",       "Raszterkép", "TIN",     "Szintvonalrajz"};
    return WordAt(Names, kind);
}

std::string TinModeFileName(int32_t mode) {
    return WordAt(TinModeFileNames, mode);
}
std::string TinModeText(int32_t mode) {
    return WordAt(TinModeTexts, mode);
}
std::string TinColorModeFileName(int32_t mode) {
    return WordAt(TinColorModeFileNames, mode);
}
std::string TinColorModeText(int32_t mode) {
    return WordAt(TinColorModeTexts, mode);
}

// The table is read as three rows of three: vAlign 2 with hAlign 1 gives entry 7. Both numbers are
// checked separately because WordAt sees only the combined index: vAlign 0 with hAlign 4 would
// give 4, a valid entry that belongs to 1 and 1.
std::string TextInsertionPointName(int32_t vAlign, int32_t hAlign) {
    if (vAlign < 0 || vAlign > 2 || hAlign < 0 || hAlign > 2) return {};
    return WordAt(TextInsertionPointNames, vAlign * 3 + hAlign);
}

std::string TextJustName(int32_t just) {
    return WordAt(TextJustNames, just);
}

// ---- TAttrList

std::string TAttrList::Name(int32_t i) const {
    const std::string& line = (*this)[i];
    // The first '=' divides the line, so "A=b=c" has the name "A" and the value "b=c". A line
    // without '=' has neither: its name and its value both come back empty.
    size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TAttrList::ValueFromIndex(int32_t i) const {
    const std::string& line = (*this)[i];
    // Names are short: a plain walk to the '=' is cheaper than a library search.
    size_t eq = 0;
    while (eq < line.size() && line[eq] != '=') ++eq;
    return eq == line.size() ? std::string() : line.substr(eq + 1);
}

namespace {
// Plain char may be signed, in which case bytes from 0x80 up are negative; the cast makes the
// comparison right either way.
bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

char LowerAsciiChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether the line's name is name, for an ASCII name, reading no more than name.size() + 1 bytes of
// the line where they are ASCII: a name of other length cannot fold to an ASCII name of this length
// (folding never maps a character to nothing). Lines with other bytes there take the full test.
bool LineHasAsciiName(std::string_view line, std::string_view name) {
    // Example: for the name "Code", the line "CODE=12" agrees in four bytes after lowering, and
    // the '=' at position 4 settles the match. An empty name skips the loop, so a line that begins
    // with '=' matches at once.
    const size_t n = name.size();
    for (size_t k = 0; k < n; ++k) {
        if (k >= line.size()) return false; // no '=' at all, or the name is shorter
        const unsigned char c = static_cast<unsigned char>(line[k]);
        if (c == '=') return false;
        if (c >= 0x80) {
            const size_t eq = line.find('=');
            return eq != std::string_view::npos && SameTextUnicode(line.substr(0, eq), name);
        }
        // The bytes so far are ASCII, so they fold one to one: a difference here is final.
        if (LowerAsciiChar(static_cast<char>(c)) != LowerAsciiChar(name[k])) return false;
    }
    if (n >= line.size() || line[n] != '=') {
        // A longer name: the same length in characters is needed, and ASCII bytes count one each.
        const size_t eq = line.find('=', n);
        // The order of these tests matters: eq must be known to exist before eq - n is used as a
        // length. If the bytes between n and the '=' are all ASCII, the line's name is simply
        // longer and the costly Unicode comparison is skipped.
        return eq != std::string_view::npos && !IsAscii(line.substr(n, eq - n)) &&
               SameTextUnicode(line.substr(0, eq), name);
    }
    return true; // the first n bytes agreed, and '=' follows them
}
} // namespace

// The first matching line wins, so a later line of the same name is never found here. Letter case
// is ignored. The name is tested for ASCII once, before the loop, to let most comparisons stop
// after a few bytes.
int32_t TAttrList::IndexOfName(std::string_view name) const {
    const bool ascii = IsAscii(name);
    for (size_t i = 0; i < Lines.size(); ++i) {
        std::string_view line = Lines[i];
        if (ascii) {
            if (LineHasAsciiName(line, name)) return static_cast<int32_t>(i);
            continue;
        }
        size_t eq = line.find('=');
        if (eq != std::string_view::npos && SameTextUnicode(line.substr(0, eq), name))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// An absent name and a name with an empty value both give an empty string; a caller that must tell
// them apart has to use IndexOfName.
std::string TAttrList::Value(std::string_view name) const {
    int32_t i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

// Adds without looking for an existing line of that name. Such a line would keep hiding the new
// one from IndexOfName, so callers search first, as SetValue does. An '=' inside name would move
// the point where the line is later divided.
void TAttrList::AddPair(std::string_view name, std::string_view value) {
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append("=").append(value);
    Lines.push_back(std::move(line));
}

// Keeps the line's own spelling of the name and replaces what follows the first '='. A line "Code"
// without '=' becomes "Code=12". The index is not checked, so it must come from a successful
// search or lie below the line count. value must not be a view into this same line, which is cut
// before value is read.
void TAttrList::SetValueFromIndex(int32_t i, std::string_view value) {
    std::string& line = Lines[static_cast<size_t>(i)];
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
        line.append("=");
        eq = line.size() - 1;
    }
    line.resize(eq + 1);
    line.append(value);
}

// Later lines move down by one, so indices found earlier for them no longer hold. The index must
// be valid.
void TAttrList::Delete(int32_t i) {
    Lines.erase(Lines.begin() + i);
}

// Setting an empty value means removal: an existing line is deleted and an absent name stays
// absent. Only the first line of the name is affected.
void TAttrList::SetValue(std::string_view name, std::string_view value) {
    const int32_t i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i >= 0) {
        SetValueFromIndex(i, value);
    } else {
        AddPair(name, value);
    }
}

// ---- TMapObject

std::unique_ptr<TMapObject> TMapObject::Clone() const {
    // This relies on CreateByKind giving back the same class for the kind an object reports. With
    // another class, Assign would carry over just the common fields.
    std::unique_ptr<TMapObject> c = CreateByKind(GetKind());
    c->Assign(*this);
    return c;
}

// Id is copied as well, so a copy answers to the same id as its source. The selection fields are
// copied directly rather than through SetSelected, which keeps the pick order and leaves the
// counter alone.
void TMapObject::Assign(const TMapObject& source) {
    if (&source == this) return;
    Id = source.Id;
    Layer = source.Layer;
    Table = source.Table;
    Style = source.Style;
    TextFormat = source.TextFormat;
    Attrs = source.Attrs;
    Selected = source.Selected;
    SelOrder = source.SelOrder;
    LabelText = source.LabelText;
    RuleLabelTexts = source.RuleLabelTexts;
}

// SelOrder records the order of picking and changes only when an unselected object becomes
// selected. With the counter at 4, selecting gives 5, selecting again keeps 5, and deselecting
// then selecting gives 6 if nothing else was picked meanwhile. Deselecting leaves the old number
// in place.
void TMapObject::SetSelected(bool b) {
    if (b && !Selected) {
        // Wraps instead of overflowing; two thousand million picks are out of reach in one session.
        SelectionCounter = static_cast<int32_t>(static_cast<uint32_t>(SelectionCounter) + 1u);
        SelOrder = SelectionCounter;
    }
    Selected = b;
}

std::string TMapObject::GetAttrValue(std::string_view name) const {
    return Attrs.Value(name);
}

// An absent name gets a new line even when value is empty, which gives "name=";
// TAttrList::SetValue adds nothing in that case. For a name already present, an empty value
// deletes the line.
void TMapObject::SetAttrValue(std::string_view name, std::string_view value) {
    int32_t i = Attrs.IndexOfName(name);
    if (i < 0)
        Attrs.AddPair(name, value);
    else if (value.empty())
        Attrs.Delete(i);
    else
        Attrs.SetValueFromIndex(i, value);
}

// The result is never null. Arcs and circles share one class, so the kind is handed to the
// constructor to tell them apart.
std::unique_ptr<TMapObject> CreateByKind(int32_t kind) {
    switch (kind) {
    case okPoint:
        return std::make_unique<TMapPoint>();
    case okText:
        return std::make_unique<TTextEnt>();
    case okSymbol:
        return std::make_unique<TSymbolEnt>();
    case okArc:
    case okCircle:
        return std::make_unique<TArcEnt>(kind);
    case okRaster:
        return std::make_unique<TRasterEnt>();
    case okTin:
        return std::make_unique<TTinEnt>();
    case okContour:
        return std::make_unique<TContourEnt>();
    // Every kind not named above becomes a TPolyEnt that keeps the number it was given, so a new
    // class needs its own case here or Clone would produce the wrong type.
    default:
        return std::make_unique<TPolyEnt>(kind);
    }
}

// ---- TMapPoint

void TMapPoint::Assign(const TMapObject& source) {
    if (&source == this) return;
    TMapObject::Assign(source);
    // The common fields have been taken over by now whatever the source's class. If it is not a
    // point, the fields below keep their present values. The other Assign methods follow the same
    // pattern.
    const auto* s = dynamic_cast<const TMapPoint*>(&source);
    if (!s) return;
    No = s->No;
    Code = s->Code;
    Desc = s->Desc;
    X = s->X;
    Y = s->Y;
    Z = s->Z;
    HasZ = s->HasZ;
    Sym = s->Sym;
}

// ---- TPolyEnt

void TPolyEnt::Assign(const TMapObject& source) {
    if (&source == this) return;
    TMapObject::Assign(source);
    const auto* s = dynamic_cast<const TPolyEnt*>(&source);
    if (!s) return;
    // The kind travels with the rings, so assigning from another TPolyEnt can turn a line into a
    // polygon or back.
    Kind = s->Kind;
    Rings = s->Rings;
}

// A line counts as closed when its first id is repeated at the end and at least three ids stand
// before the repeat: {1,2,3,1} is closed, {1,2,1} is not. Polygons always answer false here, and
// only the first ring is looked at.
bool TPolyEnt::IsClosed() const {
    if (IsPolygon() || Rings.empty()) return false;
    const TIdArray& r = Rings[0];
    return r.size() > 3 && r.back() == r.front();
}

// Returns true only when the ring was changed, so asking for the state it already has gives false.
bool TPolyEnt::SetClosed(bool close) {
    if (IsPolygon() || Rings.empty() || close == IsClosed()) return false;
    TIdArray& r = Rings[0];
    // The test above leaves only a closed line here, so the ring has more than three ids and its
    // last one is the repeat of the first.
    if (!close) {
        r.pop_back();
        return true;
    }
    // {1,2,1} is not closed by IsClosed, yet it already ends where it starts; without the second
    // test it would become {1,2,1,1}.
    if (r.size() < 3 || r.back() == r.front()) return false;
    r.push_back(r.front());
    return true;
}

// Counts ids, not different points: the closed line {1,2,3,1} gives 4.
int32_t TPolyEnt::VertexCount() const {
    size_t n = 0;
    for (const TIdArray& r : Rings) n += r.size();
    return static_cast<int32_t>(n);
}

bool TPolyEnt::HasPoint(int32_t id) const {
    return std::any_of(Rings.begin(), Rings.end(), [id](const TIdArray& r) { return Contains(r, id); });
}

void TPolyEnt::ReplacePoint(int32_t oldId, int32_t newId) {
    for (TIdArray& r : Rings) ReplaceIds(r, oldId, newId);
}

// Removes each occurrence, including the closing repeat: {1,2,3,1} without 1 becomes the open
// {2,3}. A ring stays in Rings even when emptied, so the numbers of the other rings do not shift.
void TPolyEnt::RemovePoint(int32_t id) {
    for (TIdArray& r : Rings) std::erase(r, id);
}

// ---- TArcEnt

void TArcEnt::Assign(const TMapObject& source) {
    if (&source == this) return;
    TMapObject::Assign(source);
    const auto* s = dynamic_cast<const TArcEnt*>(&source);
    if (!s) return;
    Kind = s->Kind;
    Pts = s->Pts;
    Bulge = s->Bulge;
    Radius = s->Radius;
}

bool TArcEnt::HasPoint(int32_t id) const {
    return Contains(Pts, id);
}

void TArcEnt::ReplacePoint(int32_t oldId, int32_t newId) {
    ReplaceIds(Pts, oldId, newId);
}

// ---- TTextEnt

void TTextEnt::Assign(const TMapObject& source) {
    if (&source == this) return;
    TMapObject::Assign(source);
    const auto* s = dynamic_cast<const TTextEnt*>(&source);
    if (!s) return;
    X = s->X;
    Y = s->Y;
    Angle = s->Angle;
    Text = s->Text;
    HAlign = s->HAlign;
    VAlign = s->VAlign;
    Just = s->Just;
    Flagged = s->Flagged;
    FlagX = s->FlagX;
    FlagY = s->FlagY;
    FlagLeft = s->FlagLeft;
    FlagHidden = s->FlagHidden;
    Tmpl = s->Tmpl;
    Z = s->Z;
    HasZ = s->HasZ;
}

TPt TTextEnt::AnchorPoint() const {
    return HasAnchorPoint() ? TPt{FlagX, FlagY} : TPt{X, Y};
}

// d runs along the text and n points to its lower side, so the offsets turn with Angle and scale
// with h. At angle 0 and h = 2 the result is (X + 0.6, Y - 0.7), or (X - 0.6, Y - 0.7) with
// FlagLeft.
TPt TTextEnt::LeaderAttachPoint(double h) const {
    double t = Angle * DegToRad;
    TPt d{std::cos(t), std::sin(t)};
    TPt n{std::sin(t), -std::cos(t)};
    double s = FlagLeft ? -1.0 : 1.0;
    return TPt{X, Y} + d * (s * 0.3 * h) + n * (0.35 * h);
}

// c1 and c2 are opposite corners of the frame, with c2 on the line through (X, Y) along the text.
// At angle 0, h = 2, w = 10 and tall false, c1 is (X + 0.6, Y + 2.6) and c2 is (X + 11.2, Y).
// FlagLeft mirrors both to the other side of X.
int32_t TTextEnt::FrameCorners(double h, double w, bool tall, TPt& c1, TPt& c2) const {
    double t = Angle * DegToRad;
    TPt d{std::cos(t), std::sin(t)};
    TPt up{-std::sin(t), std::cos(t)};
    double s = FlagLeft ? -1.0 : 1.0;
    double k = (tall ? 1.7 : 1.3) * h;
    c1 = TPt{X, Y} + d * (s * 0.3 * h) + up * k;
    c2 = TPt{X, Y} + d * (s * (0.6 * h + w));
    return FlagLeft ? 2 : 0;
}

// ---- TSymbolEnt

void TSymbolEnt::Assign(const TMapObject& source) {
    if (&source == this) return;
    TMapObject::Assign(source);
    const auto* s = dynamic_cast<const TSymbolEnt*>(&source);
    if (!s) return;
    X = s->X;
    Y = s->Y;
    Sym = s->Sym;
    Angle = s->Angle;
    Scale = s->Scale;
    Z = s->Z;
    HasZ = s->HasZ;
}

// ---- TRasterEnt

void TRasterEnt::Assign(const TMapObject& source) {
    if (&source == this) return;
    TMapObject::Assign(source);
    const auto* s = dynamic_cast<const TRasterEnt*>(&source);
    if (!s) return;
    Path = s->Path;
    W = s->W;
    H = s->H;
    A = s->A;
    B = s->B;
    C = s->C;
    D = s->D;
    E = s->E;
    F = s->F;
    Opacity = s->Opacity;
    TransColor = s->TransColor;
    TransTol = s->TransTol;
    Order = s->Order;
    ClipRings = s->ClipRings;
}

// (A, D) is the map step for one pixel across, (B, E) for one pixel down, and (C, F) the map
// position of pixel (0, 0). With A = 0.5, E = -0.5, B = D = 0, C = 1000 and F = 2000, pixel (10,
// 20) lands at (1005, 1990).
TPt TRasterEnt::PixelToMap(double px, double py) const {
    return {A * px + B * py + C, D * px + E * py + F};
}

bool TRasterEnt::MapToPixel(TPt p, double& px, double& py) const {
    double det = A * E - B * D;
    // det is the signed map area of one pixel; near zero there is no usable inverse. Written as a
    // negated comparison so that NaN is refused too. On failure px and py are left untouched.
    if (!(std::fabs(det) > 1e-18)) return false;
    px = ((p.X - C) * E - (p.Y - F) * B) / det;
    py = ((p.Y - F) * A - (p.X - C) * D) / det;
    return true;
}

// The corners go round the image: top left, top right, bottom right, bottom left. Any index other
// than 0, 1 and 2 gives the last one.
TPt TRasterEnt::CornerMapPoint(int32_t i) const {
    switch (i) {
    case 0:
        return PixelToMap(0, 0);
    case 1:
        return PixelToMap(W, 0);
    case 2:
        return PixelToMap(W, H);
    default:
        return PixelToMap(0, H);
    }
}

// Three corners fix the transformation, and the fourth follows as topRight + bottomLeft - topLeft,
// so the image is always a parallelogram. Corners at (0, 100) and (100, 100) across a width of 200
// give A = 0.5 and D = 0.
bool TRasterEnt::SetAffineFrom3Corners(TPt topLeft, TPt topRight, TPt bottomLeft) {
    // Without a size the division would leave an unusable transformation behind.
    if (W <= 0 || H <= 0) return false;
    A = (topRight.X - topLeft.X) / W;
    D = (topRight.Y - topLeft.Y) / W;
    B = (bottomLeft.X - topLeft.X) / H;
    E = (bottomLeft.Y - topLeft.Y) / H;
    C = topLeft.X;
    F = topLeft.Y;
    return true;
}

void TRasterEnt::MoveBy(TPt v) {
    C += v.X;
    F += v.Y;
}

// The length of one pixel step across the image. The step down may have another length, which is
// not reported here.
double TRasterEnt::PixelSize() const {
    return std::hypot(A, D);
}

// One factor for all four coefficients keeps rotation and proportions: going from 0.5 to 2
// multiplies each by 4. C and F are not touched, so the top left corner stays where it is.
void TRasterEnt::SetPixelSize(double s) {
    double cur = PixelSize();
    // A zero or negative size would collapse or mirror the image beyond repair by a later call.
    if (!(cur > 0) || !(s > 0) || !std::isfinite(s)) return;
    double f = s / cur;
    A *= f;
    B *= f;
    D *= f;
    E *= f;
}

// The direction of the image's top edge, counterclockwise from the map's X axis, between -180 and
// 180 degrees. B and E play no part in it.
double TRasterEnt::RotationDeg() const {
    return std::atan2(D, A) / DegToRad;
}

// Turns the image by the difference from its present rotation, about its top left corner, as C and
// F stay. With A = 1, D = 0, B = 0, E = -1 and deg = 90, the result is A = 0, D = 1, B = 1, E = 0.
void TRasterEnt::SetRotationDeg(double deg) {
    double t = (deg - RotationDeg()) * DegToRad;
    double c = std::cos(t), s = std::sin(t);
    // Both new values need both old ones, so A and D may be overwritten only after a and d are
    // computed; the same goes for B and E.
    double a = A * c - D * s, d = D * c + A * s;
    double b = B * c - E * s, e = E * c + B * s;
    A = a;
    D = d;
    B = b;
    E = e;
}

// The rings come in map coordinates and are kept in pixels, so moving, scaling or turning the
// image carries its clipping along. They are built aside first: if a point cannot be converted,
// the old clipping stays whole. An empty list removes the clipping.
bool TRasterEnt::SetClipRings(const TPtRings& rings) {
    TPtRings pix;
    pix.reserve(rings.size());
    for (const TPtArray& ring : rings) {
        TPtArray& out = pix.emplace_back();
        out.reserve(ring.size());
        for (TPt p : ring) {
            double px = 0, py = 0;
            if (!MapToPixel(p, px, py)) return false;
            out.push_back({px, py});
        }
    }
    ClipRings = std::move(pix);
    return true;
}

TPtArray TRasterEnt::ClipRingMap(int32_t i) const {
    TPtArray r;
    if (i < 0 || static_cast<size_t>(i) >= ClipRings.size()) return r;
    const TPtArray& ring = ClipRings[static_cast<size_t>(i)];
    r.reserve(ring.size());
    for (TPt p : ring) r.push_back(PixelToMap(p.X, p.Y));
    return r;
}

bool TRasterEnt::ContainsMapPoint(TPt p) const {
    double px = 0, py = 0;
    if (!MapToPixel(p, px, py)) return false;
    // Image edges count as inside. The negated form also turns away NaN coordinates.
    if (!(px >= 0 && px <= W && py >= 0 && py <= H)) return false;
    if (ClipRings.empty()) return true;
    // Even-odd rule: a point within an outer ring counts 1 and is inside, within a hole in it 2
    // and is outside, within an island in that hole 3 and is inside again.
    size_t inside = 0;
    for (const TPtArray& ring : ClipRings)
        if (PointInPolygon({px, py}, ring)) ++inside;
    return inside % 2 == 1;
}

// ---- TTinEnt

TTinEnt::TTinEnt() = default;
TTinEnt::~TTinEnt() = default;

void TTinEnt::Assign(const TMapObject& source) {
    if (&source == this) return;
    TMapObject::Assign(source);
    // Shade is dropped rather than copied, and SameContent leaves it out, so it is not part of the
    // content. This happens before the class test and so for any source but the object itself.
    Shade.reset();
    const auto* s = dynamic_cast<const TTinEnt*>(&source);
    if (!s) return;
    Name = s->Name;
    Tris = s->Tris;
    Off = s->Off;
    Mode = s->Mode;
    SrcId = s->SrcId;
    PointLayers = s->PointLayers;
    BreakLayers = s->BreakLayers;
    SelOnly = s->SelOnly;
    SelPoints = s->SelPoints;
    SelBreaks = s->SelBreaks;
    Edges = s->Edges;
    Color = s->Color;
    Hillshade = s->Hillshade;
    Opacity = s->Opacity;
    Palette = s->Palette;
}

// Off may hold fewer flags than there are triangles; a missing flag means the triangle is on. An
// invalid index gives false too.
bool TTinEnt::IsTriangleOff(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < Off.size() && Off[static_cast<size_t>(i)];
}

bool TTinEnt::HasPoint(int32_t id) const {
    size_t n = static_cast<size_t>(TriangleCount()) * 3;
    return std::find(Tris.begin(), Tris.begin() + static_cast<std::ptrdiff_t>(n), id) !=
           Tris.begin() + static_cast<std::ptrdiff_t>(n);
}

// The ids come back in ascending order, each once, although neighbouring triangles share points.
TIdArray TTinEnt::PointIds() const {
    TIdArray ids(Tris.begin(), Tris.begin() + static_cast<std::ptrdiff_t>(TriangleCount()) * 3);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Keeps the triangles flagged in keep, in order, each with its off flag; Off has TriangleCount entries.
void TTinEnt::KeepTriangles(const std::vector<bool>& keep) {
    size_t n = keep.size();
    size_t w = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!keep[i]) continue;
        // w never passes i, so a triangle is copied only towards the front and its source has not
        // been overwritten yet. With keep {true, false, true}, ids 6 to 8 move to 3 to 5 and the
        // flag of triangle 2 becomes that of triangle 1.
        if (w != i) {
            std::copy_n(Tris.begin() + static_cast<std::ptrdiff_t>(3 * i), 3,
                        Tris.begin() + static_cast<std::ptrdiff_t>(3 * w));
            Off[w] = Off[i];
        }
        ++w;
    }
    // Ids beyond the last whole triangle are not a triangle; they stay as they were.
    Tris.erase(Tris.begin() + static_cast<std::ptrdiff_t>(3 * w),
               Tris.begin() + static_cast<std::ptrdiff_t>(3 * n));
    Off.resize(w);
}

void TTinEnt::ReplacePoint(int32_t oldId, int32_t newId) {
    ReplaceIds(Tris, oldId, newId);
    size_t n = static_cast<size_t>(TriangleCount());
    // Gives each triangle a flag before KeepTriangles reads them by index, as Off may be shorter;
    // added flags mean on.
    Off.resize(n, false);
    std::vector<bool> keep(n);
    for (size_t i = 0; i < n; ++i) {
        int32_t a = Tris[3 * i], b = Tris[3 * i + 1], c = Tris[3 * i + 2];
        // Merging two corners collapses a triangle: (4, 7, 9) with 9 replaced by 7 becomes (4, 7,
        // 7) and is dropped.
        keep[i] = a != b && b != c && a != c;
    }
    KeepTriangles(keep);
}

// Each triangle that uses the point goes. The gap is not filled with new triangles, and the
// remaining ones keep their order.
void TTinEnt::RemovePoint(int32_t id) {
    size_t n = static_cast<size_t>(TriangleCount());
    Off.resize(n, false);
    std::vector<bool> keep(n);
    for (size_t i = 0; i < n; ++i)
        keep[i] = Tris[3 * i] != id && Tris[3 * i + 1] != id && Tris[3 * i + 2] != id;
    KeepTriangles(keep);
}

// ---- TContourEnt

TContourEnt::TContourEnt() = default;
TContourEnt::~TContourEnt() = default;

void TContourEnt::Assign(const TMapObject& source) {
    if (&source == this) return;
    TMapObject::Assign(source);
    // As with Shade in TTinEnt, Geom is dropped instead of copied and SameContent does not look at
    // it.
    Geom.reset();
    const auto* s = dynamic_cast<const TContourEnt*>(&source);
    if (!s) return;
    TinId = s->TinId;
    Start = s->Start;
    MajorStep = s->MajorStep;
    MinorCount = s->MinorCount;
    Smooth = s->Smooth;
    MinorLayer = s->MinorLayer;
    Decors = s->Decors;
}

// MinorCount lines between two major ones divide the major step into one part more: a step of 5
// with 4 minor lines gives 1. A negative count is taken as 0, which gives the major step itself,
// and the divisor is never below 1.
double TContourEnt::MinorStep() const {
    return MajorStep / (std::max(MinorCount, 0) + 1.0);
}

// ---- content comparison
// Stored undo states share an object's copy while SameContent holds, so a field that Assign
// copies and SameContent misses would bring back a wrong state. The sizes below trip when a
// class gains a field: copy it in Assign, compare it here, then update the size.

#if defined(__x86_64__) && defined(__GLIBCXX__)
static_assert(sizeof(TMapObject) == 224, "new field: Assign and SameContent of TMapObject");
// Each of these sizes includes the TMapObject part, so a field added to the base can trip several
// lines at once.
static_assert(sizeof(TMapPoint) == 384, "new field: Assign and SameContent of TMapPoint");
static_assert(sizeof(TPolyEnt) == 256, "new field: Assign and SameContent of TPolyEnt");
static_assert(sizeof(TArcEnt) == 272, "new field: Assign and SameContent of TArcEnt");
static_assert(sizeof(TTextEnt) == 352, "new field: Assign and SameContent of TTextEnt");
static_assert(sizeof(TSymbolEnt) == 304, "new field: Assign and SameContent of TSymbolEnt");
static_assert(sizeof(TRasterEnt) == 352, "new field: Assign and SameContent of TRasterEnt");
static_assert(sizeof(TTinEnt) == 488, "new field: Assign and SameContent of TTinEnt");
static_assert(sizeof(TContourEnt) == 296, "new field: Assign and SameContent of TContourEnt");
#endif

namespace {

// Compares the stored bits, not the values: a NaN equals its own copy, which == would deny, and
// 0.0 differs from -0.0. A copy made by Assign therefore matches whatever numbers it holds.
bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool SameBits(TPt a, TPt b) {
    return SameBits(a.X, b.X) && SameBits(a.Y, b.Y);
}

bool SameBits(const TPtRings& a, const TPtRings& b) {
    // The loop indexes b by a's positions, so the counts must agree first. The lengths of the
    // single rings are compared by std::equal, which is given both ends.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!std::equal(a[i].begin(), a[i].end(), b[i].begin(), b[i].end(),
                        [](TPt p, TPt q) { return SameBits(p, q); }))
            return false;
    return true;
}

bool SameBits(const TTextFormat& a, const TTextFormat& b) {
    return a.Own == b.Own && a.Font == b.Font && SameBits(a.Height, b.Height) && a.Italic == b.Italic &&
           a.Bold == b.Bold && a.Underline == b.Underline && a.StrikeOut == b.StrikeOut;
}

bool SameBits(const TContourDecor& a, const TContourDecor& b) {
    return a.Kind == b.Kind && SameBits(a.Z, b.Z) && SameBits(a.X, b.X) && SameBits(a.Y, b.Y);
}

// The other object as this one's class, or nullptr when the classes differ.
template <class T> const T* SameClass(const T& self, const TMapObject& other) {
    // typeid looks at the actual class of both objects, so a derived class does not pass for its
    // base. The static_cast is valid only because of that test.
    return typeid(self) == typeid(other) ? static_cast<const T*>(&other) : nullptr;
}

} // namespace

// Selection and pick order count as content, so merely selecting an object makes it differ from an
// earlier copy.
bool TMapObject::SameContent(const TMapObject& o) const {
    return typeid(*this) == typeid(o) && Id == o.Id && Layer == o.Layer && Selected == o.Selected &&
           SelOrder == o.SelOrder && Table == o.Table && Style == o.Style &&
           SameBits(TextFormat, o.TextFormat) && Attrs == o.Attrs && LabelText == o.LabelText &&
           RuleLabelTexts == o.RuleLabelTexts;
}

// The base part is tested last, through a qualified call; without the qualification the method
// would call itself without end. The null test has to stay first, as all that follows reads
// through o.
bool TMapPoint::SameContent(const TMapObject& other) const {
    const TMapPoint* o = SameClass(*this, other);
    return o && SameBits(X, o->X) && SameBits(Y, o->Y) && SameBits(Z, o->Z) && HasZ == o->HasZ &&
           No == o->No && Code == o->Code && Desc == o->Desc && Sym == o->Sym &&
           TMapObject::SameContent(other);
}

bool TPolyEnt::SameContent(const TMapObject& other) const {
    const TPolyEnt* o = SameClass(*this, other);
    return o && Kind == o->Kind && Rings == o->Rings && TMapObject::SameContent(other);
}

bool TArcEnt::SameContent(const TMapObject& other) const {
    const TArcEnt* o = SameClass(*this, other);
    return o && Kind == o->Kind && Pts == o->Pts && SameBits(Bulge, o->Bulge) &&
           SameBits(Radius, o->Radius) && TMapObject::SameContent(other);
}

bool TTextEnt::SameContent(const TMapObject& other) const {
    const TTextEnt* o = SameClass(*this, other);
    return o && SameBits(X, o->X) && SameBits(Y, o->Y) && SameBits(Angle, o->Angle) && Text == o->Text &&
           HAlign == o->HAlign && VAlign == o->VAlign && Just == o->Just && Flagged == o->Flagged &&
           SameBits(FlagX, o->FlagX) && SameBits(FlagY, o->FlagY) && FlagLeft == o->FlagLeft &&
           FlagHidden == o->FlagHidden && Tmpl == o->Tmpl && SameBits(Z, o->Z) && HasZ == o->HasZ &&
           TMapObject::SameContent(other);
}

bool TSymbolEnt::SameContent(const TMapObject& other) const {
    const TSymbolEnt* o = SameClass(*this, other);
    return o && SameBits(X, o->X) && SameBits(Y, o->Y) && Sym == o->Sym && SameBits(Angle, o->Angle) &&
           SameBits(Scale, o->Scale) && SameBits(Z, o->Z) && HasZ == o->HasZ &&
           TMapObject::SameContent(other);
}

bool TRasterEnt::SameContent(const TMapObject& other) const {
    const TRasterEnt* o = SameClass(*this, other);
    return o && Path == o->Path && W == o->W && H == o->H && SameBits(A, o->A) && SameBits(B, o->B) &&
           SameBits(C, o->C) && SameBits(D, o->D) && SameBits(E, o->E) && SameBits(F, o->F) &&
           Opacity == o->Opacity && TransColor == o->TransColor && TransTol == o->TransTol &&
           Order == o->Order && SameBits(ClipRings, o->ClipRings) && TMapObject::SameContent(other);
}

// Off is compared as stored: a missing flag and an explicit false differ here, though
// IsTriangleOff reads them alike.
bool TTinEnt::SameContent(const TMapObject& other) const {
    const TTinEnt* o = SameClass(*this, other);
    return o && Name == o->Name && Tris == o->Tris && Off == o->Off && Mode == o->Mode && SrcId == o->SrcId &&
           PointLayers == o->PointLayers && BreakLayers == o->BreakLayers && SelOnly == o->SelOnly &&
           SelPoints == o->SelPoints && SelBreaks == o->SelBreaks && Edges == o->Edges && Color == o->Color &&
           Hillshade == o->Hillshade && Opacity == o->Opacity && Palette == o->Palette &&
           TMapObject::SameContent(other);
}

// SameBits is overloaded, so its bare name cannot be passed to std::equal; the lambda picks the
// version for decors.
bool TContourEnt::SameContent(const TMapObject& other) const {
    const TContourEnt* o = SameClass(*this, other);
    return o && TinId == o->TinId && SameBits(Start, o->Start) && SameBits(MajorStep, o->MajorStep) &&
           MinorCount == o->MinorCount && Smooth == o->Smooth && MinorLayer == o->MinorLayer &&
           std::equal(Decors.begin(), Decors.end(), o->Decors.begin(), o->Decors.end(),
                      [](const TContourDecor& a, const TContourDecor& b) { return SameBits(a, b); }) &&
           TMapObject::SameContent(other);
}

// ---- heap estimate

namespace {

// A block of the allocator: a header, rounded up to 16 bytes.
size_t HeapBlock(size_t bytes) {
    // Examples: 24 bytes take 32, 25 take 48. Zero bytes mean no block at all, so empty containers
    // cost nothing.
    return bytes == 0 ? 0 : (bytes + 8 + 15) / 16 * 16;
}

// Short strings live inside the string itself.
constexpr size_t ShortString = 15;

// The extra byte is the closing zero: 15 characters need no heap, 16 need a block for 17 bytes,
// which is 32. The length is used, not the capacity, so spare room is not counted.
size_t HeapOf(const std::string& s) {
    return s.size() <= ShortString ? 0 : HeapBlock(s.size() + 1);
}

// Elements with heap memory of their own are added one by one. An element type that is not listed
// in the condition counts with its plain size only, so a new type that owns memory has to be added
// there.
template <class T> size_t HeapOf(const std::vector<T>& v) {
    size_t n = HeapBlock(v.size() * sizeof(T));
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, TIdArray> ||
                  std::is_same_v<T, TPtArray>)
        for (const T& e : v) n += HeapOf(e);
    return n;
}

// Flags are packed as bits into 8-byte words: 65 flags need two words, 16 bytes, and so a block of
// 32.
size_t HeapOf(const std::vector<bool>& v) {
    return HeapBlock((v.size() + 63) / 64 * 8);
}

size_t HeapOf(const TAttrList& a) {
    size_t n = HeapBlock(static_cast<size_t>(a.Count()) * sizeof(std::string));
    for (const std::string& line : a) n += HeapOf(line);
    return n;
}

} // namespace

// Adds up the object's own block, the common members and those of its class. Shade and Geom are
// not counted. A new string or vector member has to be added here by hand, as the size checks
// above mention only Assign and SameContent.
size_t ObjectHeapBytes(const TMapObject& obj) {
    const size_t n = HeapOf(obj.Table) + HeapOf(obj.Style) + HeapOf(obj.TextFormat.Font) + HeapOf(obj.Attrs) +
                     HeapOf(obj.LabelText) + HeapOf(obj.RuleLabelTexts);
    // The casts below are unchecked and rely on ClassOf naming the object's real class.
    switch (ClassOf(&obj)) {
    case TObjClass::Point: {
        const auto& p = static_cast<const TMapPoint&>(obj);
        return n + HeapBlock(sizeof(TMapPoint)) + HeapOf(p.No) + HeapOf(p.Code) + HeapOf(p.Desc) +
               HeapOf(p.Sym);
    }
    case TObjClass::Poly:
        return n + HeapBlock(sizeof(TPolyEnt)) + HeapOf(static_cast<const TPolyEnt&>(obj).Rings);
    case TObjClass::Arc:
        return n + HeapBlock(sizeof(TArcEnt)) + HeapOf(static_cast<const TArcEnt&>(obj).Pts);
    case TObjClass::Text: {
        const auto& t = static_cast<const TTextEnt&>(obj);
        return n + HeapBlock(sizeof(TTextEnt)) + HeapOf(t.Text) + HeapOf(t.Tmpl);
    }
    case TObjClass::Symbol:
        return n + HeapBlock(sizeof(TSymbolEnt)) + HeapOf(static_cast<const TSymbolEnt&>(obj).Sym);
    case TObjClass::Raster: {
        const auto& r = static_cast<const TRasterEnt&>(obj);
        return n + HeapBlock(sizeof(TRasterEnt)) + HeapOf(r.Path) + HeapOf(r.ClipRings);
    }
    case TObjClass::Tin: {
        const auto& t = static_cast<const TTinEnt&>(obj);
        return n + HeapBlock(sizeof(TTinEnt)) + HeapOf(t.Name) + HeapOf(t.Tris) + HeapOf(t.Off) +
               HeapOf(t.PointLayers) + HeapOf(t.BreakLayers) + HeapOf(t.SelPoints) + HeapOf(t.SelBreaks) +
               HeapOf(t.Palette);
    }
    case TObjClass::Contour:
        return n + HeapBlock(sizeof(TContourEnt)) + HeapOf(static_cast<const TContourEnt&>(obj).Decors);
    case TObjClass::Other:
        break;
    }
    // Only objects of no listed class get here; they are counted with the size of the base.
    return n + HeapBlock(sizeof(TMapObject));
}
