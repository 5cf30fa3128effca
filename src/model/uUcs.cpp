/*
 * Converts points between map coordinates and a rotated local system, keeps the active and stored
 * systems, and builds axis-aligned geometry for drawing. The conversions and drawing helpers rest
 * on one pair of unit vectors derived from a bearing, with +Y lying 90 degrees clockwise of +X.
 * TUcsSet overwrites its single Active object in place, while IsWorld tells whether that object
 * counts as a user system. Loading resets the set before it reads the XML, so a map without the
 * section ends up in the world system.
 */
#include "model/uUcs.h"

#include "model/uText.h"
#include "model/uXml.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double DegToRad = std::numbers::pi / 180;

TPt AxisX(double b) {
    return {std::sin(b * DegToRad), std::cos(b * DegToRad)};
}
TPt AxisY(double b) {
    return {std::cos(b * DegToRad), -std::sin(b * DegToRad)};
}
} // namespace

void TUcs::Assign(const TUcs& source) {
    Name = source.Name;
    Origin = source.Origin;
    Bearing = source.Bearing;
}

TPt TUcs::PlusXDir() const {
    return AxisX(Bearing);
}
TPt TUcs::PlusYDir() const {
    return AxisY(Bearing);
}
double TUcs::PlusYBearing() const {
    return NormalizeDeg360(Bearing + 90);
}

// Projects the offset from the origin onto the two axes. With origin (100, 200) and bearing 90,
// the map point (110, 200) gives local y 0 and local x 10, up to rounding.
TPt TUcs::WorldToLocal(TPt p) const {
    const double s = std::sin(Bearing * DegToRad), c = std::cos(Bearing * DegToRad);
    const double dE = p.X - Origin.X, dN = p.Y - Origin.Y;
    return {dE * c - dN * s, dN * c + dE * s};
}

// The inverse rotation is the transpose, so only the signs of the s terms change from
// WorldToLocal.
TPt TUcs::LocalToWorld(TPt l) const {
    const double s = std::sin(Bearing * DegToRad), c = std::cos(Bearing * DegToRad);
    return {Origin.X + l.X * c + l.Y * s, Origin.Y + l.Y * c - l.X * s};
}

std::string TUcs::Description() const {
    return "origó Y=" + FormatFloatInv(Origin.X, 3) + " X=" + FormatFloatInv(Origin.Y, 3) +
           ", +Y irányszöge " + FormatFloatInv(PlusYBearing(), 4) + "°";
}

TUcsSet::TUcsSet() : Active(std::make_unique<TUcs>()) {
    Reset();
}
TUcsSet::~TUcsSet() = default;

void TUcsSet::Reset() {
    Items.clear();
    SetWorld();
}

// Zero origin and bearing make both conversions the identity; Items stays untouched.
void TUcsSet::SetWorld() {
    Active->Name.clear();
    Active->Origin = {0, 0};
    Active->Bearing = 0;
    IsWorld = true;
}

TUcs& TUcsSet::Activate(TPt origin, double bearing, const std::string& name) {
    Active->Name = name;
    Active->Origin = origin;
    Active->Bearing = NormalizeDeg360(bearing);
    IsWorld = false;
    return *Active;
}

bool TUcsSet::ActivateByTwoPoints(TPt p1, TPt p2) {
    // The negated comparison also rejects a NaN distance.
    if (!(PtDist(p1, p2) > 1e-6)) return false;
    // Bearing belongs to +X, hence the 90 degrees taken off: a p2 due north gives 0 - 90, stored
    // as 270, and +Y then points to 0.
    Activate(p1, BearingDeg(p1, p2) - 90, "");
    return true;
}

void TUcsSet::Assign(const TUcsSet& source) {
    // Without this, clearing Items would empty the source as well.
    if (&source == this) return;
    Items.clear();
    for (const auto& u : source.Items) {
        auto copy = std::make_unique<TUcs>();
        copy->Assign(*u);
        Items.push_back(std::move(copy));
    }
    Active->Assign(*source.Active);
    IsWorld = source.IsWorld;
}

int32_t TUcsSet::IndexOfName(const std::string& name) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (SameTextUnicode(Items[i]->Name, name)) return static_cast<int32_t>(i);
    return -1;
}

std::string TUcsSet::ActiveName() const {
    if (IsWorld) return "VILAG";
    return Active->Name.empty() ? std::string("AKTIV") : Active->Name;
}

void WriteUcsElement(const TUcs& ucs, pugi::xml_node parent, const char* elementName) {
    pugi::xml_node e = AddChild(parent, elementName);
    if (!ucs.Name.empty()) SetAttr(e, "name", ucs.Name);
    SetFloatAttr(e, "y", ucs.Origin.X, 4);
    SetFloatAttr(e, "x", ucs.Origin.Y, 4);
    SetFloatAttr(e, "bearing", ucs.Bearing, 8);
}

void ReadUcsElement(TUcs& ucs, pugi::xml_node element) {
    ucs.Name = GetAttr(element, "name", "");
    ucs.Origin = {GetFloatAttr(element, "y", 0), GetFloatAttr(element, "x", 0)};
    ucs.Bearing = NormalizeDeg360(GetFloatAttr(element, "bearing", 0));
}

void SaveUcsSection(const TUcsSet& set, pugi::xml_node root) {
    if (set.IsWorld && set.Items.empty()) return;
    pugi::xml_node section = AddChild(root, "UCSs");
    // The presence of this element is what records IsWorld as false; loading relies on it.
    if (!set.IsWorld) WriteUcsElement(*set.Active, section, "Active");
    for (const auto& u : set.Items) WriteUcsElement(*u, section, "Ucs");
}

void LoadUcsSection(TUcsSet& set, pugi::xml_node root) {
    set.Reset();
    pugi::xml_node section = FirstChild(root, "UCSs");
    if (!section) return;
    if (pugi::xml_node a = FirstChild(section, "Active")) {
        ReadUcsElement(*set.Active, a);
        set.IsWorld = false;
    }
    for (pugi::xml_node e = FirstChild(section, "Ucs"); e; e = NextSibling(e, "Ucs")) {
        auto u = std::make_unique<TUcs>();
        ReadUcsElement(*u, e);
        set.Items.push_back(std::move(u));
    }
}

double BearingDeg(TPt p, TPt q) {
    // Easting goes first in atan2, so angles run clockwise from north: from (0, 0) to (1, 0) is
    // 90.
    return NormalizeDeg360(std::atan2(q.X - p.X, q.Y - p.Y) / DegToRad);
}

// With b = 0 and an offset of (3, 4), fx = 4 outweighs fy = 3, so the result is base + (0, 4).
TPt SnapToUcsAxes(TPt base, TPt cursor, double b) {
    const TPt d = cursor - base, ax = AxisX(b), ay = AxisY(b);
    const double fy = Dot(d, ay), fx = Dot(d, ax);
    if (std::fabs(fy) > std::fabs(fx)) return base + ay * fy;
    return base + ax * fx;
}

bool UcsRectFromCorners(TPt p0, TPt q, double b, TPtArray& corners) {
    const TPt d = q - p0, ax = AxisX(b), ay = AxisY(b);
    const double h = Dot(d, ax), a = Dot(d, ay);
    // The corners go round the outline from p0, along +X first, and are filled in even when the
    // result is false for a side too short.
    corners = {p0, p0 + ax * h, q, p0 + ay * a};
    return std::fabs(h) > 1e-6 && std::fabs(a) > 1e-6;
}

bool RectFromThreePoints(TPt p0, TPt p1, TPt p2, TPtArray& corners) {
    // A flat outline stands in until the base proves long enough to divide by.
    corners = {p0, p1, p1, p0};
    const double len = PtDist(p0, p1);
    if (!(len > 1e-6)) return false;
    const TPt n{-(p1.Y - p0.Y) / len, (p1.X - p0.X) / len};
    // Signed height over the base line: p2 picks the side and the height, and its position along
    // the base is ignored. For (0, 0), (4, 0), (1, 3) the height is 3 and the far corners are (4,
    // 3) and (0, 3).
    const double h = Dot(p2 - p0, n);
    corners = {p0, p1, p1 + n * h, p0 + n * h};
    return std::fabs(h) > 1e-6;
}
