/*
 * Computes the geometry of print frames and moves them to and from the map file. Frame sizes are
 * paper millimetres, so each step between paper and ground multiplies or divides by Scale / 1000,
 * and Rotation turns the frame about its centre. Neighbour frames are copies shifted along the
 * frame's own axes, with the overlap check and the shift sharing the same millimetre conversion.
 * The writer and reader must agree on attribute names and on their swapped axes.
 */
#include "model/uPrintArea.h"

#include "model/uText.h"
#include "model/uXml.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double DegToRad = 0.017453292519943295;
const char* const SideSuffix[] = {"_J", "_B", "_F", "_L"};

// The frame's extent along the direction of the shift, not the length of the shared edge.
double SideLength(const TPrintArea& a, TPrintSide side) {
    return side == psTop || side == psBottom ? a.Height : a.Width;
}

double OverlapMm(double d, double overlap, bool inPercent) {
    return inPercent ? d * overlap / 100 : overlap;
}
} // namespace

TPtArray TPrintArea::GetCorners() const {
    const double s = std::sin(Rotation * DegToRad), c = std::cos(Rotation * DegToRad);
    const double a = GroundWidth() / 2, b = GroundHeight() / 2;
    TPtArray corners;
    // Offsets from the centre are turned first, then added: at 90 degrees the default frame's
    // (-90, -130) becomes (130, -90).
    for (TPt uv : {TPt{-a, -b}, TPt{a, -b}, TPt{a, b}, TPt{-a, b}})
        corners.push_back({Center.X + uv.X * c - uv.Y * s, Center.Y + uv.X * s + uv.Y * c});
    return corners;
}

TBBox TPrintArea::Bounds() const {
    return BoxOfPoints(GetCorners());
}

TPt TPrintArea::MapToPaper(TPt p) const {
    const double s = std::sin(Rotation * DegToRad), c = std::cos(Rotation * DegToRad);
    const double dx = p.X - Center.X, dy = p.Y - Center.Y;
    // The inverse turn of GetCorners; the centre of a 180 x 260 frame lands on (90, 130).
    return {(dy * s + dx * c) * 1000 / Scale + Width / 2, Height / 2 - (dy * c - dx * s) * 1000 / Scale};
}

std::unique_ptr<TPrintArea> CreateAdjacentArea(const TPrintArea& area, TPrintSide side, double overlap,
                                               bool inPercent) {
    auto result = std::make_unique<TPrintArea>(area);
    const double d = SideLength(area, side);
    // Width 180 with 10 percent overlap at scale 1000 moves the centre by 162.
    const double shift = (d - OverlapMm(d, overlap, inPercent)) * area.Scale / 1000;
    const double s = std::sin(area.Rotation * DegToRad), c = std::cos(area.Rotation * DegToRad);
    TPt dir;
    switch (side) {
    case psRight:
        dir = {c, s};
        break;
    case psLeft:
        dir = {-c, -s};
        break;
    case psTop:
        dir = {-s, c};
        break;
    default:
        dir = {s, -c};
        break;
    }
    result->Center = area.Center + dir * shift;
    // Suffixes pile up along a chain: "A" to the right, then to the top, gives "A_J_F".
    result->Name = (area.Name.empty() ? std::string("Terület") : area.Name) + SideSuffix[side & 3];
    return result;
}

bool CheckAdjacentOverlap(const TPrintArea& area, TPrintSide side, double overlap, bool inPercent,
                          double& maxOverlap) {
    const double d = SideLength(area, side);
    // In millimetres even when the overlap is given in percent, and set on refusal too.
    maxOverlap = d * 90 / 100;
    const double mm = OverlapMm(d, overlap, inPercent);
    return mm >= -1e-9 && mm <= maxOverlap + 1e-9;
}

int32_t MmToPixelsAtDpi(double mm, double dpi) {
    const int64_t px = RoundHalfEven(dpi * (mm / 25.4));
    // Clamped before narrowing, so a tiny or zero size still gives one pixel.
    return static_cast<int32_t>(std::clamp<int64_t>(px, 1, INT32_MAX));
}

double UprightFrameAngle(double angle) {
    double a = NormalizeDeg360(angle);
    if (a > 180) a -= 360;
    // The tolerance sends both 90 and -90 to the positive end despite rounding noise; 135 becomes
    // -45.
    if (a > 90.000000001)
        a -= 180;
    else if (a <= -89.999999999)
        a += 180;
    return a;
}

void WritePrintAreas(const TPrintAreaList& list, pugi::xml_node parent) {
    if (list.empty()) return;
    pugi::xml_node section = AddChild(parent, "PrintAreas");
    for (const auto& a : list) {
        pugi::xml_node e = AddChild(section, "Area");
        SetAttr(e, "name", a->Name);
        // The first axis is stored as "y" and the second as "x"; ReadPrintAreas swaps them back.
        SetFloatAttr(e, "y", a->Center.X, 4);
        SetFloatAttr(e, "x", a->Center.Y, 4);
        SetFloatAttr(e, "w", a->Width, 3);
        SetFloatAttr(e, "h", a->Height, 3);
        SetFloatAttr(e, "scale", a->Scale, 3);
        SetFloatAttr(e, "rot", a->Rotation, 6);
        if (!a->View.empty()) SetAttr(e, "view", a->View);
    }
}

void ReadPrintAreas(TPrintAreaList& list, pugi::xml_node parent) {
    list.clear();
    pugi::xml_node section = FirstChild(parent, "PrintAreas");
    for (pugi::xml_node e = FirstChild(section, "Area"); e; e = NextSibling(e, "Area")) {
        auto a = std::make_unique<TPrintArea>();
        a->Name = GetAttr(e, "name", "");
        a->Center = {GetFloatAttr(e, "y", 0), GetFloatAttr(e, "x", 0)};
        a->Width = GetFloatAttr(e, "w", 180);
        a->Height = GetFloatAttr(e, "h", 260);
        a->Scale = GetFloatAttr(e, "scale", 1000);
        // Written as a negation so that NaN is replaced too; MapToPaper divides by Scale.
        if (!(a->Scale > 0)) a->Scale = 1000;
        a->Rotation = GetFloatAttr(e, "rot", 0);
        a->View = GetAttr(e, "view", "");
        list.push_back(std::move(a));
    }
}
