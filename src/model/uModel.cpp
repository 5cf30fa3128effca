#include "model/uModel.h"

#include "model/uText.h"
#include "surface/uContour.h"
#include "surface/uTinShade.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Only the GUI thread selects objects, so a plain counter is enough.
int32_t SelectionCounter = 0;

constexpr double DegToRad = std::numbers::pi / 180.0;

template <size_t N> std::string WordAt(const std::array<const char*, N>& words, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < N ? std::string(words[static_cast<size_t>(i)]) : std::string();
}

void ReplaceIds(TIdArray& ids, int32_t oldId, int32_t newId) {
    std::replace(ids.begin(), ids.end(), oldId, newId);
}

bool Contains(const TIdArray& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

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
bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Whether the line's name is name, for an ASCII name, reading no more than name.size() + 1 bytes of
// the line where they are ASCII: a name of other length cannot fold to an ASCII name of this length
// (folding never maps a character to nothing). Lines with other bytes there take the full test.
bool LineHasAsciiName(std::string_view line, std::string_view name) {
    const size_t n = name.size();
    for (size_t k = 0; k < n; ++k) {
        if (k >= line.size()) return false; // no '=' at all, or the name is shorter
        const unsigned char c = static_cast<unsigned char>(line[k]);
        if (c == '=') return false;
        if (c >= 0x80) {
            const size_t eq = line.find('=');
            return eq != std::string_view::npos && SameTextUnicode(line.substr(0, eq), name);
        }
    }
    if (n >= line.size() || line[n] != '=') {
        // A longer name: the same length in characters is needed, and ASCII bytes count one each.
        const size_t eq = line.find('=', n);
        return eq != std::string_view::npos && !IsAscii(line.substr(n, eq - n)) &&
               SameTextUnicode(line.substr(0, eq), name);
    }
    return SameTextAscii(line.substr(0, n), name);
}
} // namespace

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

std::string TAttrList::Value(std::string_view name) const {
    int32_t i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TAttrList::AddPair(std::string_view name, std::string_view value) {
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append("=").append(value);
    Lines.push_back(std::move(line));
}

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

void TAttrList::Delete(int32_t i) {
    Lines.erase(Lines.begin() + i);
}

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
    std::unique_ptr<TMapObject> c = CreateByKind(GetKind());
    c->Assign(*this);
    return c;
}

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

void TMapObject::SetAttrValue(std::string_view name, std::string_view value) {
    int32_t i = Attrs.IndexOfName(name);
    if (i < 0)
        Attrs.AddPair(name, value);
    else if (value.empty())
        Attrs.Delete(i);
    else
        Attrs.SetValueFromIndex(i, value);
}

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
    default:
        return std::make_unique<TPolyEnt>(kind);
    }
}

// ---- TMapPoint

void TMapPoint::Assign(const TMapObject& source) {
    if (&source == this) return;
    TMapObject::Assign(source);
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
    Kind = s->Kind;
    Rings = s->Rings;
}

bool TPolyEnt::IsClosed() const {
    if (IsPolygon() || Rings.empty()) return false;
    const TIdArray& r = Rings[0];
    return r.size() > 3 && r.back() == r.front();
}

bool TPolyEnt::SetClosed(bool close) {
    if (IsPolygon() || Rings.empty() || close == IsClosed()) return false;
    TIdArray& r = Rings[0];
    if (!close) {
        r.pop_back();
        return true;
    }
    if (r.size() < 3 || r.back() == r.front()) return false;
    r.push_back(r.front());
    return true;
}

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

TPt TTextEnt::LeaderAttachPoint(double h) const {
    double t = Angle * DegToRad;
    TPt d{std::cos(t), std::sin(t)};
    TPt n{std::sin(t), -std::cos(t)};
    double s = FlagLeft ? -1.0 : 1.0;
    return TPt{X, Y} + d * (s * 0.3 * h) + n * (0.35 * h);
}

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

TPt TRasterEnt::PixelToMap(double px, double py) const {
    return {A * px + B * py + C, D * px + E * py + F};
}

bool TRasterEnt::MapToPixel(TPt p, double& px, double& py) const {
    double det = A * E - B * D;
    if (!(std::fabs(det) > 1e-18)) return false;
    px = ((p.X - C) * E - (p.Y - F) * B) / det;
    py = ((p.Y - F) * A - (p.X - C) * D) / det;
    return true;
}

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

double TRasterEnt::PixelSize() const {
    return std::hypot(A, D);
}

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

double TRasterEnt::RotationDeg() const {
    return std::atan2(D, A) / DegToRad;
}

void TRasterEnt::SetRotationDeg(double deg) {
    double t = (deg - RotationDeg()) * DegToRad;
    double c = std::cos(t), s = std::sin(t);
    double a = A * c - D * s, d = D * c + A * s;
    double b = B * c - E * s, e = E * c + B * s;
    A = a;
    D = d;
    B = b;
    E = e;
}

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
    if (!(px >= 0 && px <= W && py >= 0 && py <= H)) return false;
    if (ClipRings.empty()) return true;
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

bool TTinEnt::IsTriangleOff(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < Off.size() && Off[static_cast<size_t>(i)];
}

bool TTinEnt::HasPoint(int32_t id) const {
    size_t n = static_cast<size_t>(TriangleCount()) * 3;
    return std::find(Tris.begin(), Tris.begin() + static_cast<std::ptrdiff_t>(n), id) !=
           Tris.begin() + static_cast<std::ptrdiff_t>(n);
}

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
    Off.resize(n, false);
    std::vector<bool> keep(n);
    for (size_t i = 0; i < n; ++i) {
        int32_t a = Tris[3 * i], b = Tris[3 * i + 1], c = Tris[3 * i + 2];
        keep[i] = a != b && b != c && a != c;
    }
    KeepTriangles(keep);
}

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

double TContourEnt::MinorStep() const {
    return MajorStep / (std::max(MinorCount, 0) + 1.0);
}
