#pragma once
// Point mappers: transformations of map coordinates applied to objects of one document. Lines refer to
// points by id, so mapping some objects never moves a point that an unmapped object still uses: a
// plain vertex point is duplicated for the mapped objects, any other point stays and the mapped
// objects get a new vertex point.
#include "model/uGeometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TMapObject;
class TMapPoint;
class TRasterEnt;
class TTextEnt;
using TMapObjArray = std::vector<TMapObject*>;

// first' = a*first + b*second + c; second' = d*first + e*second + f.
struct TAffine {
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
};

// Angles in degrees, from the first axis towards the second.
TAffine AffineTranslation(TPt v);
TAffine AffineRotation(TPt centre, double angleDeg);
TAffine AffineScale(TPt centre, double factor);
// The identity for axis points less than 1e-9 apart.
TAffine AffineMirror(TPt p, TPt q);
TPt AffineApply(const TAffine& t, TPt p);
// Exactly the identity (a rotation by 0 degrees, a scale by 1, a translation by nothing).
bool AffineIsIdentity(const TAffine& t);
double AffineDeterminant(const TAffine& t);
// The square root of the absolute determinant: how lengths scale on average.
double AffineLinearScale(const TAffine& t);
// The image of a direction under the linear part, in [0, 360).
double MapDirection(const TAffine& t, double angleDeg);
bool IsPositiveUniformScale(const TAffine& t);
// Folds an angle into (-90, 90] so that a text never reads upside down.
double UprightTextAngle(double angleDeg);

class TPointMapper {
public:
    virtual ~TPointMapper() = default;
    virtual TPt MapPoint(TPt p) const = 0;
    // The local derivative at p (c and f are 0).
    virtual TAffine LinearPartAt(TPt p) const = 0;
    virtual bool Mirrors() const = 0;
    virtual bool IsLinear() const { return false; }

    int32_t SkippedRasters = 0;
};

class TAffineMapper : public TPointMapper {
public:
    TPt MapPoint(TPt p) const override { return AffineApply(Coeffs, p); }
    TAffine LinearPartAt(TPt) const override;
    bool Mirrors() const override { return AffineDeterminant(Coeffs) < 0; }
    bool IsLinear() const override { return true; }

    TAffine Coeffs;
};

struct TTransformResult {
    TIdArray PointIds;         // every point moved or created
    int32_t DetachedCount = 0; // plain vertex points duplicated for the mapped objects
    int32_t NewPointCount = 0; // numbered or coded points that stayed; the mapped objects got new ones
};

struct TMapperOptions {
    bool RotateTexts = false;
    bool RotateSymbols = false;
    bool KeepLabelAnchors = false;
};

// ---- vertex points
// A new point on the vertex layer of layerNo with that layer's defaults and code, numbered by its rule.
TMapPoint* CreateVertexPoint(TMapDoc& doc, TPt pos, int32_t layerNo);
// The same on the chosen point layer pointLayer, with the point code layerNo gives.
TMapPoint* CreateVertexPointOn(TMapDoc& doc, TPt pos, int32_t pointLayer, int32_t layerNo);
// A new point on exactly that layer, not numbered.
TMapPoint* AddPointOnLayer(TMapDoc& doc, TPt pos, int32_t layerNo);
// A plain vertex point is cloned to pos; any other gets a new vertex point there instead.
TMapPoint* CopyPointForVertex(TMapDoc& doc, const TMapPoint* point, TPt pos, int32_t layerNo);
void ReplacePointInObject(TMapObject* obj, int32_t oldId, int32_t newId);
// Gives the listed users of point a point at pos: the point itself when only listed objects use it and
// it is a plain vertex point, else a new one. nullptr when no listed object uses it.
TMapPoint* DetachPointFor(TMapDoc& doc, TMapPoint* point, const TMapObjArray& objs, TPt pos);

// ---- applying
void MapRaster(TRasterEnt* raster, TPointMapper& mapper);
// The flag side follows the insertion point across the anchor along the text direction.
void RecomputeFlagSide(TTextEnt* text);
// Every id through dict; any unmapped id empties the list.
TIdArray RemapIds(const TIdArray& ids, const std::unordered_map<int32_t, int32_t>& dict);

// The caller pushes the undo step before and merges coincident points afterwards.
void ApplyMapperToObjects(TTransformResult& result, TMapDoc& doc, const TMapObjArray& objs,
                          TPointMapper& mapper, const TMapperOptions& options);
// Texts and symbols keep their angles under translations and positive uniform scalings.
void RunAffineMapper(TTransformResult& result, TMapDoc& doc, const TMapObjArray& objs, const TAffine& t,
                     bool keepLabelAnchors);
// objs holds every object concerned (a whole object list); no point splitting, no heights, the
// document is not marked modified.
void ApplyMapperToAll(const TMapObjArray& objs, TPointMapper& mapper, const TMapperOptions& options);
// Adds copies of the listed objects (with copies of their points) and returns the copies.
TMapObjArray CopyObjects(TMapDoc& doc, const TMapObjArray& objs);
