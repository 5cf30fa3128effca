/*
 * Turns a TIN, its break lines and its contours into geometry for a 3D view, and supplies the
 * shading and camera matrices for it. BuildScene3D walks the triangles twice: first for the
 * bounds, whose centre becomes the origin, then for the vertices and an index by point id that the
 * break lines draw on. TinSceneStamp condenses the inputs of such a scene into one number, so that
 * a change can be noticed without building it. Both bring the contour geometry up to date on the
 * way.
 */
#include "surface/uScene3D.h"

#include "model/uMapDoc.h"
#include "surface/uContentStamp.h"
#include "surface/uContour.h"
#include "surface/uTin.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

TVec3 Sub(const TVec3& a, const TVec3& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
double Dot(const TVec3& a, const TVec3& b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// p may be used only after a true result; for a triangle that is switched off it is not filled at
// all.
bool SurfaceTriangle(const TMapDoc& doc, const TTinEnt& tin, int32_t t, TMapPoint* (&p)[3]) {
    return !tin.IsTriangleOff(t) && TinTrianglePointsWithZ(doc, tin, t, p[0], p[1], p[2]);
}

// A polyline the TIN was built with as a break line.
bool QualifyingBreak(const TTinEnt& tin, const TMapObject& o) {
    if (o.GetKind() != okPolyline || !ContainsInt(o.Layer, tin.BreakLayers)) return false;
    return !tin.SelOnly || ContainsInt(o.Id, tin.SelBreaks);
}

} // namespace

double TScene3D::HorizontalExtent() const {
    // The lower limit of 1 keeps the extent positive for an empty or tiny scene.
    return std::max({MaxX - MinX, MaxY - MinY, 1.0});
}

// The caller owns the returned scene. It is never null, but stays without geometry when there is
// no TIN or no usable triangle.
TScene3D* BuildScene3D(TMapDoc& doc, const TTinEnt* tin) {
    auto* scene = new TScene3D;
    if (!tin) return scene;
    scene->TinName = tin->Name;
    scene->PaletteName = tin->Palette;

    constexpr double inf = std::numeric_limits<double>::infinity();
    double lo[3] = {inf, inf, inf}, hi[3] = {-inf, -inf, -inf};
    int32_t count = 0;
    TMapPoint* p[3];
    for (int32_t t = 0; t < tin->TriangleCount(); ++t) {
        if (!SurfaceTriangle(doc, *tin, t, p)) continue;
        ++count;
        for (TMapPoint* q : p) {
            const double v[3] = {q->X, q->Y, q->Z};
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v[k]);
                hi[k] = std::max(hi[k], v[k]);
            }
        }
    }
    // Must come before the centre is computed: the untouched infinite bounds would add up to NaN.
    if (count == 0) return scene;
    // With X from 500000 to 500200 the centre is 500100 and the scene runs from -100 to 100.
    scene->CenterX = (lo[0] + hi[0]) / 2;
    scene->CenterY = (lo[1] + hi[1]) / 2;
    scene->CenterZ = (lo[2] + hi[2]) / 2;
    scene->MinX = lo[0] - scene->CenterX;
    scene->MinY = lo[1] - scene->CenterY;
    scene->MinZ = lo[2] - scene->CenterZ;
    scene->MaxX = hi[0] - scene->CenterX;
    scene->MaxY = hi[1] - scene->CenterY;
    scene->MaxZ = hi[2] - scene->CenterZ;
    const TVec3 centre{scene->CenterX, scene->CenterY, scene->CenterZ};

    std::unordered_map<int32_t, size_t> index;
    scene->Vertices.reserve(size_t(count) * 3);
    for (int32_t t = 0; t < tin->TriangleCount(); ++t) {
        if (!SurfaceTriangle(doc, *tin, t, p)) continue;
        for (TMapPoint* q : p) {
            const TVec3 v = Sub({q->X, q->Y, q->Z}, centre);
            scene->Vertices.push_back(v);
            // Vertices gets three entries per triangle, Points one per point id. emplace succeeds
            // only at the first sight of an id, and the size it stores is the position push_back
            // then fills.
            if (index.emplace(q->Id, scene->Points.size()).second) scene->Points.push_back(v);
        }
    }

    if (tin->Mode == tmBreaklines)
        for (const auto& o : doc.Objects) {
            if (!QualifyingBreak(*tin, *o)) continue;
            const auto& poly = static_cast<const TPolyEnt&>(*o);
            if (poly.Rings.empty() || poly.Rings[0].size() < 2) continue;
            TLine3D line;
            for (int32_t id : poly.Rings[0]) {
                auto it = index.find(id);
                // A point outside the shown triangles ends the loop early, and the size comparison
                // below then drops the whole break line.
                if (it == index.end()) break;
                line.Pts.push_back(scene->Points[it->second]);
            }
            if (line.Pts.size() == poly.Rings[0].size()) scene->BreakLines.push_back(std::move(line));
        }

    if (TContourEnt* contour = FindContourOfTin(doc, *tin))
        if (const TContourGeom* geom = GetContourGeom(doc, *contour); geom && geom->HasHeights)
            for (const TContourLine& cl : geom->Lines) {
                TLine3D line;
                line.Closed = cl.Closed;
                line.Major = cl.Major;
                for (const TPt& q : cl.Pts)
                    line.Pts.push_back(
                        {q.X - scene->CenterX, q.Y - scene->CenterY, cl.Level - scene->CenterZ});
                scene->Contours.push_back(std::move(line));
            }
    return scene;
}

uint64_t TinSceneStamp(TMapDoc& doc, const TTinEnt* tin) {
    if (!tin) return 0;
    TStamp h;
    h.Int(tin->Id);
    // The length goes in ahead of the characters, which marks where the name ends and the next
    // value begins.
    h.Int(int32_t(tin->Palette.size()));
    for (unsigned char c : tin->Palette) h.Int(c);
    h.Int(tin->Mode);
    h.Int(tin->TriangleCount());
    for (int32_t t = 0; t < tin->TriangleCount(); ++t) {
        h.Flag(tin->IsTriangleOff(t));
        for (int k = 0; k < 3; ++k) {
            const int32_t id = tin->Tris[size_t(3 * t + k)];
            h.Int(id);
            // Moving a point leaves the TIN's ids unchanged, so coordinates are stamped as well as
            // ids.
            if (const TMapPoint* q = doc.FindPointById(id)) {
                h.Double(q->X);
                h.Double(q->Y);
                h.Flag(q->HasZ);
                if (q->HasZ) h.Double(q->Z);
            }
        }
    }
    if (tin->Mode == tmBreaklines)
        for (const auto& o : doc.Objects) {
            if (!QualifyingBreak(*tin, *o)) continue;
            h.Int(o->Id);
            const auto& poly = static_cast<const TPolyEnt&>(*o);
            if (!poly.Rings.empty())
                for (int32_t id : poly.Rings[0]) h.Int(id);
        }
    if (TContourEnt* contour = FindContourOfTin(doc, *tin))
        if (const TContourGeom* geom = GetContourGeom(doc, *contour)) {
            // The geometry's own stamp stands in for the contour points, which need not be walked
            // here.
            h.Mix(geom->GeomStamp);
            h.Flag(geom->HasHeights);
        }
    return h.Result();
}

TVec3 TriangleNormal3D(const TVec3& a, const TVec3& b, const TVec3& c, double exaggeration) {
    TVec3 u = Sub(b, a), w = Sub(c, a);
    // The edges are stretched before the cross product, since stretching a finished normal would
    // tilt it the wrong way. Edges (1,0,1) and (0,1,0) at exaggeration 2 give (-2,0,1) before
    // scaling to unit length.
    u.Z *= exaggeration;
    w.Z *= exaggeration;
    TVec3 n = CrossVec3(u, w);
    const double len = std::sqrt(Dot(n, n));
    if (len < 1e-12) return {0, 0, 1};
    n = {n.X / len, n.Y / len, n.Z / len};
    // Turned upwards so that the winding of the triangle does not affect its shade.
    if (n.Z < 0) n = {-n.X, -n.Y, -n.Z};
    return n;
}

double ShadeFactor(const TVec3& n) {
    // The light has length 1, so for a unit normal the factor stays within 0.35 to 1; level ground
    // gets about 0.81.
    const TVec3 light{-0.5, 0.5, std::sqrt(2.0) / 2};
    const double d = Dot(n, light);
    return d >= 0 ? 0.65 * d + 0.35 : 0.35;
}

TMatrix4 PerspectiveMatrix(double fieldOfViewDegrees, double aspect, double zNear, double zFar) {
    // Dividing by 360 converts to radians and halves the angle at once; a field of 90 degrees
    // gives f = 1.
    const double f = 1.0 / std::tan(fieldOfViewDegrees * M_PI / 360.0);
    TMatrix4 m{};
    m[0] = f / aspect;
    m[5] = f;
    // Maps depth zNear to -1 and zFar to 1 after the division by w; zNear must be positive and
    // differ from zFar.
    m[10] = (zFar + zNear) / (zNear - zFar);
    m[11] = -1;
    m[14] = 2 * zFar * zNear / (zNear - zFar);
    return m;
}

TMatrix4 LookAtMatrix(const TVec3& eye, const TVec3& target, const TVec3& up) {
    const TVec3 f = NormalizeVec3(Sub(target, eye));
    // up must not be parallel to the view direction, or s and u become zero and the matrix
    // collapses.
    const TVec3 s = NormalizeVec3(CrossVec3(f, up));
    const TVec3 u = CrossVec3(s, f);
    TMatrix4 m{};
    m[0] = s.X, m[4] = s.Y, m[8] = s.Z;
    m[1] = u.X, m[5] = u.Y, m[9] = u.Z;
    m[2] = -f.X, m[6] = -f.Y, m[10] = -f.Z;
    m[12] = -Dot(s, eye);
    m[13] = -Dot(u, eye);
    m[14] = Dot(f, eye);
    m[15] = 1;
    return m;
}

TVec3 NormalizeVec3(const TVec3& v) {
    const double len = std::sqrt(Dot(v, v));
    // A zero vector has no direction and is returned as it is, which avoids dividing by zero.
    if (len == 0) return v;
    return {v.X / len, v.Y / len, v.Z / len};
}

TVec3 CrossVec3(const TVec3& a, const TVec3& b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
