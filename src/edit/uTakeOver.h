#pragma once
// Taking objects of other maps into a target map: onto the layer of the same name, else onto a
// target layer (re-created from the geometry, converted between polygon and polyline where only
// that makes the layer take it), never twice. Nothing here pushes an undo step: the caller does,
// and reverts it when nothing was taken.
#include "exchange/uWkt.h"
#include "model/uMapDoc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TPointLookup;
class TLayerDef;

struct TTakeCounts {
    int32_t Taken = 0; // converted ones included
    int32_t Converted = 0;
    int32_t Present = 0; // already in the target
    int32_t Skipped = 0;
};

// What one frame take-over needs to recognise what the target already holds: the kind|GEOBJ_ID
// keys of its objects and point lookups over the target (growing with the points made) and each
// source.
class TTakeContext {
public:
    explicit TTakeContext(TMapDoc& target);
    ~TTakeContext();
    TTakeContext(const TTakeContext&) = delete;
    TTakeContext& operator=(const TTakeContext&) = delete;

    // A point within 0.0001 of a target point; another object whose kind and non-empty GEOBJ_ID
    // (read in the source) a target object has.
    bool IsDuplicate(const TMapDoc& source, const TMapObject* obj) const;
    // Enters the key of an object of the target.
    void Register(const TMapObject* obj);
    TPointLookup& SourceLookup(TMapDoc& source);
    TPointLookup& TargetLookup() { return *Target; }
    // "2|731": the kind number, "|" and the GEOBJ_ID value.
    static std::string ObjectKey(int32_t kind, const std::string& geobjId);

private:
    TMapDoc& Doc;
    std::unordered_set<std::string> Keys;
    std::unordered_map<const TMapDoc*, std::unique_ptr<TPointLookup>> Sources;
    std::unique_ptr<TPointLookup> Target;
};

TPointLookup* TargetLookupOf(TTakeContext* ctx);
TPointLookup* SourceLookupOf(TTakeContext* ctx, TMapDoc& source);

// Takes the objects (maps[i] is the map of objects[i]): first everything but points, then the
// points that did not arrive as vertices already. created gets the new objects (vertex points not
// included).
void TakeOverObjects(TTakeCounts& counts, TMapDoc& target, const TMapObjArray& objects,
                     const std::vector<TMapDoc*>& maps, int32_t targetLayer, TMapObjArray& created);
// 0 taken, 1 taken and converted, 2 already present, 3 skipped. created and ctx may be nil.
int32_t TakeOne(TMapDoc& target, TMapDoc& source, const TMapObject* obj, int32_t targetLayer,
                TMapObjArray* created, TTakeContext* ctx);
// The object re-created on the layer without its attributes: texts, symbols and rasters as
// copies, everything else through its WKT. nil when the layer is missing, locked or refuses it, or
// nothing could be made (the target is then as before).
TMapObject* TakeIntoTargetLayer(TMapDoc& target, TMapDoc& source, const TMapObject* obj, int32_t layerNo,
                                TTakeContext* ctx);
// A polygon as one closed polyline per ring, a polyline as a polygon, on the layer; the number of
// objects made (0: nothing changed).
int32_t TakeConverted(TMapDoc& target, TMapDoc& source, const TMapObject* obj, int32_t layerNo,
                      TMapObjArray* created, TTakeContext* ctx);
// The target's layer with the object's number when its name equals the source layer's (ASCII
// letters in either case) and it takes the object; the lock is not looked at.
TLayerDef* SameNamedLayer(const TMapDoc& target, const TMapDoc& source, const TMapObject* obj);
// A polygon onto a line layer, a polyline onto a polygon layer.
bool ConvertibleLayer(const TLayerDef* layer, const TMapObject* obj);
// The object's geometry written as WKT and read back; false with the reader's message.
bool TakeOverGeometry(TMapDoc& source, const TMapObject* obj, TWktGeomArray& geoms, std::string& error);
// Deletes objects from the end of the map's list until count are left.
void TruncateObjects(TMapDoc& map, size_t count, TTakeContext* ctx);
