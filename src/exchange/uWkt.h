#pragma once
// Map objects as OGC well-known text and back. Coordinates are the map's own, easting first: WKT
// "x y" is easting–northing, the third ordinate is the height. Besides the plain OGC forms the writer
// uses CIRCULARSTRING for arcs, CURVEPOLYGON (CIRCULARSTRING …) for circles, TIN Z for TIN surfaces
// and MULTILINESTRING Z for contour lines; numbers carry at most 3 decimals, so a written and read
// back point moves by at most half a millimetre.
#include "model/uErrors.h"

#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;
class TMapObject;

struct TWktVertex {
    double X = 0; // easting
    double Y = 0; // northing
    double Z = 0; // 0 when absent
    bool HasZ = false;
};
using TWktRing = std::vector<TWktVertex>;

// One parsed geometry. Kind is a TObjKind: okPoint (one ring of one vertex), okPolyline (one ring of
// at least 2), okPolygon (outer ring first, each ring at least 3 vertices, closing vertex removed),
// okArc (start, a point on the arc, end) or okCircle (the centre without height, then a point on the
// circle). Row is the data row of a WKT table the geometry came from, -1 for bare WKT.
struct TWktGeom {
    int32_t Kind = 0;
    std::vector<TWktRing> Rings;
    int32_t Row = -1;
};
using TWktGeomArray = std::vector<TWktGeom>;

// A syntax error: "<text> (<position>. karakter)", the position 1-based in the parsed text.
class EWkt : public EVelmError {
public:
    explicit EWkt(const std::string& message) : EVelmError(message) {}
};

// The WKT of one object of doc, or "" when it has none (texts, symbols, rasters) or its geometry is
// incomplete (too few existing points, a TIN without heights, a circle whose radius is under the
// written half millimetre). Never throws for missing points.
std::string ObjectToWkt(TMapDoc& doc, TMapObject* obj);

// Reads any number of geometries, one after another, separated by blanks, ";" or nothing. Accepts
// POINT, LINESTRING, POLYGON, CIRCULARSTRING, CURVEPOLYGON (straight rings or one full circle),
// MULTIPOINT, MULTILINESTRING, MULTIPOLYGON and GEOMETRYCOLLECTION, an optional "SRID=n;" prefix and
// the Z, M, ZM and EMPTY flags, separate or glued to the type word. A TIN is read and gives nothing,
// so a table holding one still pastes its other rows. Keywords ignore letter case.
class TWktParser {
public:
    // Appends every geometry read to Geoms, stamped with Row. Throws EWkt at the first error; the
    // geometries read before the failing one stay in Geoms.
    void ParseText(const std::string& text);

    // Deeper GEOMETRYCOLLECTION nesting is refused with EWkt, so no text can exhaust the stack.
    static constexpr int32_t MaxDepth = 32;

    std::string Text;
    int32_t Position = 1; // 1-based index of the next character
    int32_t Row = -1;
    TWktGeomArray Geoms;

private:
    enum TFlag { wfNone, wfZ, wfM, wfZM, wfEmpty };
    [[noreturn]] void Fail(const std::string& message, size_t at) const;
    void SkipBlanks();
    char Peek();
    std::string ReadWord();
    void Expect(char c);
    double ReadNumber();
    TWktVertex ReadVertex(TFlag flag);
    // "(" item { "," item } ")".
    template <class F> void ReadList(F item);
    TWktRing ReadVertexList(TFlag flag);
    TWktRing ReadLineString(TFlag flag);
    TWktRing ReadPolygonRing(TFlag flag);
    std::vector<TWktRing> ReadPolygonBody(TFlag flag);
    void ReadGeometry(TFlag inherited, int32_t depth);
    TFlag ReadFlag(std::string& type);
    void ReadBody(const std::string& type, size_t typeAt, TFlag flag, int32_t depth);
    void ReadCircularString(TFlag flag);
    void ReadCurvePolygon(TFlag flag);
    bool CircleOf(const TWktRing& ring, TWktGeom& circle) const;
    void Add(TWktGeom g);

    size_t P = 0; // 0-based working position; Position mirrors it
};
