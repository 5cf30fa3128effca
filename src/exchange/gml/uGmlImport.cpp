/*
 * Reads an E-ING GML file, plain or zipped, into a map: the XML is parsed, its metadata list
 * copied, and the features turned into objects in two passes. Pass 1 takes the Point geometries
 * and pass 2 the rest, so that lines and polygons can share the points just made. TImporter
 * carries what both passes use: the vertex grid, the ids seen, the counters and the messages; the
 * grid and the ids must be filled before the first ReadFeature. The functions at the end find a
 * file's schema version from its head and compare versions across files.
 */
#include "exchange/gml/uGmlImport.h"

#include "exchange/gml/uGmlPackage.h"
#include "model/uCadastre.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uXml.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

namespace {
// Vertices within a millimetre are one point; the extra millionth absorbs the rounding of
// coordinates written with three decimals.
constexpr double SnapDist = 0.001000001;
// Limits what the version check asks the package for; a version element further into the file is
// not found.
constexpr size_t XsdHeadBytes = 65536;

// Cells are a thousandth of a unit wide: (1.234, 5.678) gives 1234 and 5678, so the key is
// 1234000005678. Far-off points may share a key, which does no harm because FindVertex also
// measures the distance.
int64_t GridKey(TPt p) {
    // Unsigned arithmetic: absurd coordinates wrap into some cell instead of overflowing.
    const auto gx = static_cast<uint64_t>(RoundHalfEven(p.X * 1000));
    const auto gy = static_cast<uint64_t>(RoundHalfEven(p.Y * 1000));
    return static_cast<int64_t>(gx * 1000000000ull + gy);
}

// Control characters count as blanks too. The unsigned cast keeps bytes from 0x80 up, which may be
// negative as char, from passing as blanks.
bool IsSpace(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The whole text content of an element, as the attribute value of a feature.
// Walked without recursion: a hostile file may nest elements deeper than the stack goes.
void AppendTextContent(pugi::xml_node n, std::string& out) {
    // Goes down into an element that has children, otherwise climbs until a node has a next
    // sibling. The climb stops at n, so text after n itself is not taken in. Text 1, a child
    // holding 2, then text 3 gives 123.
    pugi::xml_node c = n.first_child();
    while (c) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
        if (c.type() == pugi::node_element && c.first_child()) {
            c = c.first_child();
            continue;
        }
        while (c && !c.next_sibling() && c != n) c = c.parent();
        if (!c || c == n) break;
        c = c.next_sibling();
    }
}

std::string TextContent(pugi::xml_node n) {
    std::string s;
    AppendTextContent(n, s);
    return XmlCleanText(s);
}

// Two numbers a position, or three (height dropped) when the element or one of its ancestors up to
// the geometry declares srsDimension="3".
int32_t DimensionOf(pugi::xml_node n, pugi::xml_node geometry) {
    // The nearest declaration wins, and a value other than 3 reads as 2.
    for (; n; n = n.parent()) {
        if (pugi::xml_attribute a = n.attribute("srsDimension")) return Trim(a.value()) == "3" ? 3 : 2;
        if (n == geometry) break;
    }
    return 2;
}

// Appends the positions of a coordinate text; false when a number cannot be read. An incomplete
// last position is ignored.
bool ParseCoords(std::string_view s, int32_t dim, std::vector<TPt>& out) {
    double v[3] = {0, 0, 0};
    int32_t k = 0;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        size_t j = i;
        while (j < s.size() && !IsSpace(s[j])) ++j;
        if (j == i) break;
        // With dim 2, "1 2 x" still succeeds with one point, since x would start a position that
        // is never completed. "1 2 3 x" fails, because x would complete the second one. After a
        // failure out may already hold the earlier positions.
        if (!TryStrToFloatInv(s.substr(i, j - i), v[k])) {
            // An unreadable item that would only have been the ignored odd last one does no harm.
            size_t rest = j;
            while (rest < s.size() && IsSpace(s[rest])) ++rest;
            return rest == s.size() && k + 1 < dim;
        }
        if (++k == dim) {
            out.push_back({v[0], v[1]});
            k = 0;
        }
        i = j;
    }
    return true;
}

bool CoordsOfText(pugi::xml_node textElement, pugi::xml_node geometry, std::vector<TPt>& out) {
    return ParseCoords(textElement.child_value(), DimensionOf(textElement, geometry), out);
}

// GML 2's coordinates element: tuples apart by ts (default a blank), numbers within a tuple by cs
// (default a comma), decimal marks as given (default a point); a height is dropped.
bool GmlCoordinates(pugi::xml_node element, std::vector<TPt>& out) {
    const auto sign = [&](const char* name, char def) {
        const std::string v = element.attribute(name).value();
        return v.size() == 1 ? v[0] : def;
    };
    const char cs = sign("cs", ','), ts = sign("ts", ' '), decimal = sign("decimal", '.');
    // When ts is a blank, line breaks and tabs part tuples as well.
    const auto tupleEnd = [&](char c) { return c == ts || (IsSpace(ts) && IsSpace(c)); };
    const std::string_view s = element.child_value();
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && tupleEnd(s[i])) ++i;
        size_t j = i;
        while (j < s.size() && !tupleEnd(s[j])) ++j;
        if (j == i) break;
        double v[2] = {0, 0};
        int32_t k = 0;
        // The bound a <= j lets the last number end at the tuple's end, and k < 2 drops a height:
        // "1,2,3 4,5,6" gives (1, 2) and (4, 5). A tuple with a single number fails the whole
        // text.
        for (size_t a = i; a <= j && k < 2;) {
            size_t b = a;
            while (b < j && s[b] != cs) ++b;
            std::string number = Trim(s.substr(a, b - a));
            // Done after the split, so cs ";" with decimal "," reads "1,5;2,5" as (1.5, 2.5).
            if (decimal != '.') std::replace(number.begin(), number.end(), decimal, '.');
            if (!TryStrToFloatInv(number, v[k++])) return false;
            a = b + 1;
        }
        if (k < 2) return false;
        out.push_back({v[0], v[1]});
        i = j;
    }
    return true;
}

// The positions of a LineString or ring element: its LinearRing when present, there the posList,
// GML 2's coordinates or coord elements, else every pos.
bool ElementCoords(pugi::xml_node element, pugi::xml_node geometry, std::vector<TPt>& out) {
    // The first notation found is used and the others are not looked at. An element without
    // positions returns true with out empty, so callers have to test the size themselves.
    out.clear();
    pugi::xml_node holder = element;
    if (pugi::xml_node ring = FirstChild(element, "LinearRing")) holder = ring;
    if (pugi::xml_node list = FirstChild(holder, "posList")) return CoordsOfText(list, geometry, out);
    if (pugi::xml_node list = FirstChild(holder, "coordinates")) return GmlCoordinates(list, out);
    for (pugi::xml_node c = FirstChild(holder, "coord"); c; c = NextSibling(c, "coord")) {
        TPt p;
        if (!TryStrToFloatInv(Trim(FirstChild(c, "X").child_value()), p.X) ||
            !TryStrToFloatInv(Trim(FirstChild(c, "Y").child_value()), p.Y))
            return false;
        out.push_back(p);
    }
    if (!out.empty()) return true;
    pugi::xml_node first = FirstChild(holder, "pos");
    // All pos elements are parsed as one text, with the dimension of the first one applied to the
    // rest.
    std::string joined;
    for (pugi::xml_node pos = first; pos; pos = NextSibling(pos, "pos"))
        joined.append(joined.empty() ? "" : " ").append(pos.child_value());
    return ParseCoords(joined, first ? DimensionOf(first, geometry) : 2, out);
}

// Rings are kept without the repeated end vertex: A B C A becomes A B C and returns true. The
// tolerance is far finer than SnapDist, so ends that are merely close stay two positions here.
bool CoordsClosed(std::vector<TPt>& pts) {
    const bool closed = pts.size() >= 2 && PtDist(pts.front(), pts.back()) < 0.000001;
    if (closed) pts.pop_back();
    return closed;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

void ReadMetadata(TMapDoc& doc, pugi::xml_node root, bool append) {
    pugi::xml_node list =
        FirstChild(FirstChild(FirstChild(root, "metaDataProperty"), "GenericMetaData"), "MetaDataList");
    // A replacing import overwrites each key found in the file. An appending one merges the object
    // id list and otherwise fills just the keys that are still empty, so the map keeps its own
    // gmlID and dates.
    for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        const std::string key(NodeLocalName(item));
        const std::string value = Trim(TextContent(item));
        if (!append)
            doc.SetMapData(key, value);
        else if (SameTextAscii(key, "gmlGeobjIds"))
            doc.SetMapData(key, MergeIdList(doc.Meta.Value(key), value));
        else if (doc.Meta.Value(key).empty())
            doc.SetMapData(key, value);
    }
}

// New paths go to the end of the bar-separated list and known ones are not added again, because
// the case numbers in gmlIktato are matched to the sources by position.
void AddSource(TMapDoc& doc, const std::string& path, bool append) {
    if (!append) {
        doc.SetMapData("gmlSources", path);
        return;
    }
    for (const std::string& s : MapGmlSources(doc))
        if (SameTextUnicode(s, path)) return;
    const std::string old = doc.Meta.Value("gmlSources");
    doc.SetMapData("gmlSources", old.empty() ? path : old + "|" + path);
}

// Empty pieces are kept so that positions hold: "a||b" gives three pieces and an empty string
// gives one.
std::vector<std::string> SplitBar(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t bar = s.find('|', start);
        out.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}

// Must run after AddSource, since the package's case number is stored at the position its path has
// in the source list.
void ReadPackageExtras(TMapDoc& doc, const TGmlPackage& package, const std::string& path,
                       std::string& messages) {
    const std::string caseNo = package.CaseNumber();
    const std::vector<std::string> sources = MapGmlSources(doc);
    int32_t at = -1;
    for (size_t i = 0; i < sources.size(); ++i)
        if (SameTextUnicode(sources[i], path)) at = static_cast<int32_t>(i);
    if (at >= 0) {
        std::vector<std::string> items = SplitBar(doc.Meta.Value("gmlIktato"));
        // Brings the list to one item per source before the new number is set. With two sources
        // and "12" for the second, "|12" is stored; when no item has text, the value becomes empty
        // instead of a row of bars.
        items.resize(sources.size());
        items[static_cast<size_t>(at)] = caseNo;
        std::string joined;
        bool any = false;
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string t = Trim(items[i]);
            any = any || !t.empty();
            joined += (i ? "|" : "") + t;
        }
        doc.SetMapData("gmlIktato", any ? joined : std::string());
    }
    if (!caseNo.empty() && Trim(doc.Meta.Value("rajzlap.adatszolg")).empty())
        doc.SetMapData("rajzlap.adatszolg", caseNo);
    if (!doc.Cadastre) doc.Cadastre = std::make_unique<TCadastre>();
    std::string warnings;
    package.ReadLandRegister(*doc.Cadastre, warnings);
    if (!warnings.empty()) messages += warnings + "\r\n";
}

std::string DecodeUtf16(std::string_view b, bool bigEndian) {
    std::u16string u;
    u.reserve(b.size() / 2);
    // An odd last byte, as a cut-off head may leave, is dropped.
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        const auto hi = static_cast<unsigned char>(b[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(b[bigEndian ? i + 1 : i]);
        u.push_back(static_cast<char16_t>(hi << 8 | lo));
    }
    std::string out;
    out.reserve(u.size());
    for (size_t i = 0; i < u.size(); ++i) {
        uint32_t c = u[i];
        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (u[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

// "<xsdVersion>" or "<prefix:xsdVersion>" ends just before at.
bool OpensXsdVersion(std::string_view s, size_t at) {
    // at is where the name starts. A closing tag has a slash there and fails, as does a longer
    // name that merely ends in xsdVersion. A colon needs at least one prefix character between it
    // and the bracket.
    if (at == 0) return false;
    if (s[at - 1] == '<') return true;
    if (s[at - 1] != ':') return false;
    size_t i = at - 1;
    while (i > 0 && IsNameChar(s[i - 1])) --i;
    return i < at - 1 && i > 0 && s[i - 1] == '<';
}
} // namespace

// ---- TImporter

TImporter::TImporter(TMapDoc& doc, bool append) : Doc(doc), Append(append) {
    // New vertices go to the unnumbered point layer, or to the default point layer when the map
    // has none.
    VertexLayer = doc.UnnumberedPointLayer();
    if (VertexLayer < 0) {
        doc.PickDefaultLayers();
        VertexLayer = doc.DefPointLayer;
    }
    // Vertex layers named by the template's layers, as far as they exist; FindVertex favours
    // points on them.
    for (const auto& l : doc.Template->Layers)
        if (l->vertexLayer >= 0 && l->vertexLayer != VertexLayer && doc.Template->LayerByNo(l->vertexLayer))
            PreferredVertexLayers.push_back(l->vertexLayer);
}

// The grid holds plain pointers under a key taken from the coordinates at this moment, so a point
// must be neither moved nor deleted while the import runs.
void TImporter::AddToGrid(TMapPoint* point) {
    if (point) Grid[GridKey({point->X, point->Y})].push_back(point);
}

// Returns a point for the position, reusing one within SnapDist or else adding one. Close points
// can fall into neighbouring cells (1.2344 rounds to 1234, 1.2346 to 1235), so the cell and its
// eight neighbours are searched and the real distance decides.
TMapPoint* TImporter::FindVertex(TPt p) {
    TMapPoint* best = nullptr;
    int32_t bestRank = 3;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const auto it = Grid.find(GridKey({p.X + dx * 0.001, p.Y + dy * 0.001}));
            if (it == Grid.end()) continue;
            for (TMapPoint* q : it->second) {
                if (PtDist(p, {q->X, q->Y}) > SnapDist) continue;
                const bool preferred = std::find(PreferredVertexLayers.begin(), PreferredVertexLayers.end(),
                                                 q->Layer) != PreferredVertexLayers.end();
                const int32_t rank = preferred ? 0 : q->Layer == VertexLayer ? 1 : 2;
                // Layer rank counts before distance: a preferred layer, then VertexLayer, then
                // others, with the lowest Id breaking ties. Starting at 3, above the real ranks,
                // means best is set before its Id is read.
                if (rank < bestRank || (rank == bestRank && q->Id < best->Id)) {
                    best = q;
                    bestRank = rank;
                }
            }
        }
    if (best) return best;
    auto pt = std::make_unique<TMapPoint>();
    pt->X = p.X;
    pt->Y = p.Y;
    pt->Layer = VertexLayer;
    Doc.ApplyLayerDefaults(pt.get());
    auto* added = static_cast<TMapPoint*>(Doc.AddObject(std::move(pt)));
    // Entered at once, so the next ring through this position shares the point.
    AddToGrid(added);
    ++Result.AuxVertices;
    return added;
}

// Matching adds missing vertices to the map, so the caller has to know beforehand that the element
// has enough positions. Coords is overwritten.
bool TImporter::ReadRing(pugi::xml_node element, TIdArray& ids, bool& closed) {
    ids.clear();
    closed = false;
    if (!ElementCoords(element, element, Coords)) return false;
    closed = CoordsClosed(Coords);
    ids.reserve(Coords.size());
    for (TPt p : Coords) ids.push_back(FindVertex(p)->Id);
    return true;
}

// The feature type decides first, taking the first layer in template order that uses that table.
// The layer number is just the fallback, and null means that neither fits.
TLayerDef* TImporter::FindLayer(std::string_view featureType, int32_t layerNo) const {
    for (const auto& l : Doc.Template->Layers)
        if (SameTextAscii(l->table, featureType)) return l.get();
    return Doc.Template->LayerByNo(layerNo);
}

// Asking also records the id: the first call for an id returns false, later ones true, whatever
// the case of its ASCII letters. GeobjIdSet holds lower-case ids, so anything else inserted there
// must be lowered too.
bool TImporter::IsDuplicate(const std::string& geobjId) {
    return !GeobjIdSet.insert(LowerAscii(geobjId)).second;
}

// The layer's geometry, not the file, decides whether a Point becomes a text, a symbol or a map
// point.
TMapObject* TImporter::MakePointObject(const TLayerDef& layer, TPt p) {
    std::unique_ptr<TMapObject> obj;
    if (layer.geometry == lgText) {
        auto t = std::make_unique<TTextEnt>();
        t->X = p.X;
        t->Y = p.Y;
        obj = std::move(t);
        ++Result.Texts;
    } else if (layer.geometry == lgSymbol) {
        auto s = std::make_unique<TSymbolEnt>();
        s->X = p.X;
        s->Y = p.Y;
        s->Scale = 1.0;
        obj = std::move(s);
        ++Result.Symbols;
    } else {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.X;
        pt->Y = p.Y;
        obj = std::move(pt);
        ++Result.Points;
    }
    obj->Layer = layer.no;
    return Doc.AddObject(std::move(obj));
}

// Called once per pass for each feature. Attributes and geometry are collected first, then the
// object is made and added to the map, and the fields are stored last because they need the
// object's table.
void TImporter::ReadFeature(pugi::xml_node element, int32_t pass) {
    const std::string_view type = NodeLocalName(element);
    std::vector<std::pair<std::string, std::string>> attrs;
    pugi::xml_node geomHolder;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view name = NodeLocalName(c);
        if (name == "geometry")
            geomHolder = c;
        else if (name != "boundedBy")
            attrs.emplace_back(std::string(name), TextContent(c));
    }
    pugi::xml_node geom;
    for (pugi::xml_node c = geomHolder.first_child(); c && !geom; c = c.next_sibling())
        if (c.type() == pugi::node_element) geom = c;
    if (!geom) return;
    const std::string_view kind = NodeLocalName(geom);
    // Lets Points through in pass 1 and other kinds in pass 2. The count comes after this test, so
    // a feature is counted once; one without geometry is neither counted nor reported.
    if ((pass == 1) != (kind == "Point")) return;
    ++Result.Features;

    const auto attrValue = [&](std::string_view key) {
        for (const auto& [k, v] : attrs)
            if (SameTextAscii(k, key)) return Trim(v);
        return std::string();
    };
    const std::string geobjId = attrValue("GEOBJ_ID");
    // The check also records the id, so of several features in the appended file with the same id
    // the first one alone goes on.
    if (Append && !geobjId.empty() && IsDuplicate(geobjId)) {
        ++Result.Duplicates;
        return;
    }
    TLayerDef* layer = FindLayer(type, StrToIntDef(attrValue("RETEG_ID"), -1));
    if (!layer) {
        ++Result.Skipped;
        AddMessage("Ismeretlen objektumtípus, kihagyva: " + std::string(type));
        return;
    }
    const auto badCoords = [&] {
        ++Result.Skipped;
        AddMessage(fmt::format("Olvashatatlan koordináta, kihagyva: {} (GEOBJ_ID: {})", type, geobjId));
    };
    const auto noCoords = [&] {
        ++Result.Skipped;
        AddMessage(fmt::format("Koordináták nélküli geometria, kihagyva: {} (GEOBJ_ID: {})", type, geobjId));
    };

    TMapObject* obj = nullptr;
    if (kind == "Point") {
        Coords.clear();
        if (pugi::xml_node pos = FirstChild(geom, "pos"); pos && !CoordsOfText(pos, geom, Coords))
            return badCoords();
        // The GML 2 notations are tried just when there is no pos element; an empty pos ends up as
        // missing coordinates.
        if (Coords.empty() && !FirstChild(geom, "pos") && !ElementCoords(geom, geom, Coords))
            return badCoords();
        if (Coords.empty()) return noCoords();
        obj = MakePointObject(*layer, Coords.front());
    } else if (kind == "LineString") {
        auto line = std::make_unique<TPolyEnt>(okPolyline);
        TIdArray ids;
        bool closed = false;
        if (!ElementCoords(geom, geom, Coords)) return badCoords();
        // Tested before ReadRing, which reads the same positions again and creates vertices: a
        // line of one position would otherwise leave a stray point in the map.
        if (Coords.size() < 2) return noCoords();
        if (!ReadRing(geom, ids, closed)) return badCoords();
        line->Rings.push_back(std::move(ids));
        if (closed) line->SetClosed(true);
        ++Result.Lines;
        line->Layer = layer->no;
        obj = Doc.AddObject(std::move(line));
    } else if (kind == "Polygon") {
        // Every ring is read before any vertex is matched, so a bad number leaves no stray point.
        std::vector<std::vector<TPt>> rings;
        const auto addRing = [&](pugi::xml_node ringElement) {
            rings.emplace_back();
            if (!ElementCoords(ringElement, geom, rings.back())) return false;
            CoordsClosed(rings.back());
            return true;
        };
        // Read before the holes wherever it stands in the file, because ring 0 is taken as the
        // outer boundary. The second name is the GML 2 one.
        pugi::xml_node outer = FirstChild(geom, "exterior");
        if (!outer) outer = FirstChild(geom, "outerBoundaryIs");
        if (outer && !addRing(outer)) return badCoords();
        for (pugi::xml_node c = geom.first_child(); c; c = c.next_sibling()) {
            const std::string_view n = NodeLocalName(c);
            if ((n == "interior" || n == "innerBoundaryIs") && !addRing(c)) return badCoords();
        }
        // A ring without an area is no ring; a polygon left without any has nothing to show.
        std::erase_if(rings, [](const std::vector<TPt>& r) { return r.size() < 3; });
        if (rings.empty()) return noCoords();
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        for (const std::vector<TPt>& r : rings) {
            TIdArray ids;
            ids.reserve(r.size());
            for (TPt p : r) ids.push_back(FindVertex(p)->Id);
            poly->Rings.push_back(std::move(ids));
        }
        ++Result.Polygons;
        poly->Layer = layer->no;
        obj = Doc.AddObject(std::move(poly));
    } else {
        ++Result.Skipped;
        AddMessage(fmt::format("Nem kezelt geometria: {} ({})", kind, type));
        return;
    }
    // The types differ when the layer was found by number. Table must be set before TableOf is
    // asked, or the fields would be looked up in the layer's table.
    if (!SameTextAscii(layer->table, type)) obj->Table = std::string(type);
    {
        TAutoFillOff off(Doc);
        const TTableDef* table = Doc.TableOf(obj);
        for (const auto& [k, v] : attrs) {
            // Undoes the export's renaming: an element named by a field's gmlName goes to that
            // field, and an unknown element is stored under its own name.
            const TFieldDef* f = table ? table->FieldByGmlName(k) : nullptr;
            Doc.SetFieldValue(obj, f ? f->name : k, v);
        }
    }
    // Points from pass 1 join the grid, and this is what lets the lines and polygons of pass 2 use
    // them as vertices. Texts and symbols do not take part.
    if (auto* pt = dynamic_cast<TMapPoint*>(obj)) {
        if (pt->Sym.empty()) Doc.ApplyLayerDefaults(pt);
        AddToGrid(pt);
    }
}

// ---- operations

std::string MergeIdList(std::string_view existing, std::string_view added) {
    // Keeps the order and the first spelling of each id and drops empty pieces: "12, A7" and
    // "a7,15" give "12,A7,15".
    const std::string all = std::string(existing) + "," + std::string(added);
    std::vector<std::string> seen;
    std::string out;
    size_t start = 0;
    while (start <= all.size()) {
        size_t comma = all.find(',', start);
        if (comma == std::string::npos) comma = all.size();
        const std::string piece = Trim(std::string_view(all).substr(start, comma - start));
        start = comma + 1;
        if (piece.empty()) continue;
        const std::string key = LowerAscii(piece);
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(key);
        out += (out.empty() ? "" : ",") + piece;
    }
    return out;
}

std::vector<std::string> MapGmlSources(const TMapDoc& doc) {
    std::vector<std::string> out;
    for (const std::string& s : SplitBar(doc.Meta.Value("gmlSources"))) {
        std::string t = Trim(s);
        if (!t.empty()) out.push_back(std::move(t));
    }
    return out;
}

void ImportEingGml(TGmlImportResult& result, TMapDoc& doc, const std::string& fileName, bool append) {
    ImportEingGml(result, doc, TGmlPackage(fileName), append);
}

void ImportEingGml(TGmlImportResult& result, TMapDoc& doc, const TGmlPackage& package, bool append) {
    result = TGmlImportResult{};
    const std::string& fileName = package.FileName();
    // The tree is parsed inside this buffer and points into it, so text has to stay unchanged and
    // outlive dom. Up to the creation of the importer a failure leaves the map untouched.
    std::string text = package.Gml();
    pugi::xml_document dom;
    std::string reason;
    if (!ParseXmlInPlace(dom, text, reason))
        throw EGmlImport(fmt::format("A GML állomány nem olvasható be: {} ({})",
                                     std::filesystem::path(fileName).filename().string(), reason));
    if (!dom.document_element())
        throw EGmlImport(
            fmt::format("A GML állomány üres: {}", std::filesystem::path(fileName).filename().string()));
    const pugi::xml_node root = dom.document_element();

    TImporter imp(doc, append);
    // Points already in the map are offered as vertices too, so new lines and polygons connect to
    // them.
    for (const auto& o : doc.Objects)
        if (auto* pt = dynamic_cast<TMapPoint*>(o.get())) imp.AddToGrid(pt);
    if (append)
        for (const auto& o : doc.Objects) {
            const std::string id = Trim(doc.GetFieldValue(o.get(), "GEOBJ_ID"));
            if (!id.empty()) imp.GeobjIdSet.insert(LowerAscii(id));
        }
    // The metadata and the source path are stored before the features are read; ReadPackageExtras
    // later looks the path up in the list.
    ReadMetadata(doc, root, append);
    const std::string path = AbsoluteFilePath(fileName);
    AddSource(doc, path, append);

    for (int32_t pass = 1; pass <= 2; ++pass)
        for (pugi::xml_node m = root.first_child(); m; m = m.next_sibling()) {
            const std::string_view name = NodeLocalName(m);
            if (name == "featureMembers") {
                for (pugi::xml_node f = m.first_child(); f; f = f.next_sibling())
                    if (f.type() == pugi::node_element) imp.ReadFeature(f, pass);
            } else if (name == "featureMember") {
                for (pugi::xml_node f = m.first_child(); f; f = f.next_sibling())
                    if (f.type() == pugi::node_element) {
                        imp.ReadFeature(f, pass);
                        break;
                    }
            }
        }

    result = imp.Result;
    result.Messages = JoinLines(imp.MessageLines);
    // Comes after Messages is assigned, because the package's warnings are appended to it.
    if (package.IsZip()) ReadPackageExtras(doc, package, path, result.Messages);
    // Labels computed from the fields (a quality class's number) show at once, as after reading a
    // map file, not only after the first edit.
    doc.RefreshSmartTexts();
    doc.SetModified(true);
}

std::string ReadGmlXsdVersion(const std::string& fileName) {
    return ReadGmlXsdVersion(TGmlPackage(fileName));
}

// Searches the text instead of parsing it, since a head cut off at some byte is not well-formed
// XML. An unreadable file and one without a version both give an empty string.
std::string ReadGmlXsdVersion(const TGmlPackage& package) {
    std::string head;
    try {
        head = package.Gml(XsdHeadBytes);
    } catch (const EVelmError&) {
        return {};
    }
    std::string text;
    // The value 1 for a head shorter than two bytes matches none of the UTF-16 patterns below.
    const auto b0 = head.size() > 1 ? static_cast<unsigned char>(head[0]) : 1;
    const auto b1 = head.size() > 1 ? static_cast<unsigned char>(head[1]) : 1;
    // Without a byte-order mark a zero byte among the first two shows UTF-16: the opening bracket
    // is 00 3C in big-endian order and 3C 00 in little-endian.
    if (b0 == 0xFF && b1 == 0xFE)
        text = DecodeUtf16(std::string_view(head).substr(2), false);
    else if (b0 == 0xFE && b1 == 0xFF)
        text = DecodeUtf16(std::string_view(head).substr(2), true);
    else if (b0 == 0 && b1 != 0)
        text = DecodeUtf16(head, true);
    else if (b0 != 0 && b1 == 0)
        text = DecodeUtf16(head, false);
    else
        text = std::move(head);
    constexpr std::string_view tag = "xsdVersion>";
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
        if (!OpensXsdVersion(text, at)) continue;
        const size_t start = at + tag.size();
        // A value cut off by the end of the head counts as not found.
        const size_t end = text.find('<', start);
        return end == std::string::npos ? std::string()
                                        : Trim(std::string_view(text).substr(start, end - start));
    }
    return {};
}

bool CheckGmlXsdVersions(const TMapDoc& doc, const std::vector<std::string>& files, std::string& report) {
    return CheckGmlXsdVersions(doc, OpenGmlPackages(files), report);
}

// The map's version is the reference, or the first one readable from a file when the map has none.
// Files with versions A, unreadable and B give false, with the second listed as "?"; an unreadable
// version alone does not fail the check. The loop runs on after a mismatch so that the report
// covers each file.
bool CheckGmlXsdVersions(const TMapDoc& doc, const std::vector<std::unique_ptr<TGmlPackage>>& packages,
                         std::string& report) {
    std::string reference = Trim(doc.Meta.Value("xsdVersion"));
    std::vector<std::string> lines;
    if (!reference.empty()) lines.push_back("térkép: " + reference);
    bool ok = true;
    for (const auto& package : packages) {
        std::string v = ReadGmlXsdVersion(*package);
        if (v.empty()) v = "?";
        lines.push_back(std::filesystem::path(package->FileName()).filename().string() + ": " + v);
        if (v == "?") continue;
        if (reference.empty())
            reference = v;
        else if (v != reference)
            ok = false;
    }
    report.clear();
    for (size_t i = 0; i < lines.size(); ++i) report += (i ? "\r\n" : "") + lines[i];
    return ok;
}
