/*
 * Builds the whole GML text in memory and hands it to the atomic file writer at the end.
 * ExportEingGml sorts the objects it can write into one bucket per attribute table, then has the
 * header, the features and the closing tags written in that order. The writers append to one
 * shared TLines buffer, so the order of calls is the order of elements in the file.
 */
#include "exchange/gml/uGmlExport.h"

#include "data/uExprText.h"
#include "model/uClock.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateText.h"
#include "model/uText.h"
#include "model/uVersion.h"
#include "platform/uAppSettings.h"

#include <cmath>
#include <ctime>
#include <numbers>
#include <unordered_map>

namespace {
constexpr const char* Eol = "\r\n";

// Output buffer whose indents count blanks. Begin returns a reference to Out itself, so pieces
// added before End must come in file order.
class TLines {
public:
    void Line(int indent, std::string_view text) {
        Out.append(static_cast<size_t>(indent), ' ');
        Out += text;
        Out += Eol;
    }
    // Opens a line for pieces; End closes it.
    std::string& Begin(int indent) {
        Out.append(static_cast<size_t>(indent), ' ');
        return Out;
    }
    void End() { Out += Eol; }
    void Pos(TPt p) {
        char buf[FloatInvBufSize];
        Out.append(buf, FormatFloatInvTo(buf, p.X, 3));
        Out += ' ';
        Out.append(buf, FormatFloatInvTo(buf, p.Y, 3));
    }
    // repeatFirst closes a ring: the import keeps rings without a repeated end vertex, so A B C is
    // written as A B C A. An empty array writes nothing.
    void PosList(const TPtArray& pts, bool repeatFirst) {
        for (size_t i = 0; i < pts.size(); ++i) {
            if (i) Out += ' ';
            Pos(pts[i]);
        }
        if (repeatFirst && !pts.empty()) {
            Out += ' ';
            Pos(pts.front());
        }
    }
    std::string Out;
};

// The search goes on behind the inserted text, so a replacement containing the sought text cannot
// loop forever, but matches formed at the seam are left for another call. from must not be empty.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// A field value has to stay on its element's line, so each CR or LF turns into a blank (a CR LF
// pair gives two).
std::string FlatValue(std::string v) {
    for (char& c : v)
        if (c == '\n' || c == '\r') c = ' ';
    return XmlEscape(v);
}

// XML forbids two hyphens in a row inside a comment. One pass may not be enough: four hyphens
// first become "- -- -", and the second pass gives "- - - -". A hyphen at the end does no harm, as
// the closing mark stands on its own line.
std::string CheckTextOf(const std::string& checkText) {
    std::string t = Trim(checkText);
    if (t.empty()) t = "nem történt";
    while (t.find("--") != std::string::npos) t = ReplaceAll(t, "--", "- -");
    return t;
}

// A date stored in the map wins over the clock, so such a map keeps it through repeated exports.
std::string ExportDate(const TMapDoc& doc) {
    std::string v = Trim(doc.Meta.Value("gmlExportDate"));
    if (!v.empty()) return v;
    // Whole seconds, as the format has them.
    return IntToStr(NowUnixMs() / 1000 * 1000);
}

// Commas and runs of blanks become single blanks: "12, 15,,18" gives "12 15 18". The import merges
// the same list with commas.
std::string GeobjIdsText(const TMapDoc& doc) {
    std::string v = Trim(ReplaceAll(doc.Meta.Value("gmlGeobjIds"), ",", " "));
    while (v.find("  ") != std::string::npos) v = ReplaceAll(v, "  ", " ");
    return v;
}

std::string XsdVersionOf(const TMapDoc& doc) {
    std::string v = EingProfileVersion(doc.Template->exportFormat);
    if (v.empty()) v = Trim(doc.Meta.Value("xsdVersion"));
    return v.empty() ? "2.8" : v;
}

void WriteHeader(TLines& w, const TMapDoc& doc, const std::string& checkText) {
    const std::string version = *AppVersion ? AppVersion : "?";
    w.Line(0, R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)");
    w.Line(0, "<!-- Készítette a VELM v" + version + " | " + AppSettings.Update.webSite);
    const std::string check = CheckTextOf(checkText);
    size_t start = 0;
    bool first = true;
    // Splits at CR, LF or CR LF, the pair counting as one break: in "a\r\nb" end moves from 1 to 2
    // and the next piece starts at 3. The first piece alone gets the label.
    while (start <= check.size()) {
        size_t end = check.find_first_of("\r\n", start);
        if (end == std::string::npos) end = check.size();
        w.Line(0, (first ? "Ellenőrzés: " : "") + check.substr(start, end - start));
        first = false;
        if (end < check.size() && check[end] == '\r' && end + 1 < check.size() && check[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    w.Line(0, "-->");
    w.Line(0, std::string("<gml:FeatureCollection xmlns:eing=\"") + EingNamespaceUri +
                  "\" xmlns:gml=\"http://www.opengis.net/gml\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                  " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">");
    w.Line(4, "<gml:metaDataProperty>");
    w.Line(8, "<gml:GenericMetaData>");
    w.Line(12, "<MetaDataList>");
    // A map without an id gets a fresh GUID for this file; it is not stored back, so the next
    // export gets another one.
    std::string id = doc.Meta.Value("gmlID");
    if (id.empty()) id = NewGuidText();
    w.Line(16, "<gmlID>" + XmlEscape(id) + "</gmlID>");
    w.Line(16, "<gmlExportDate>" + XmlEscape(ExportDate(doc)) + "</gmlExportDate>");
    w.Line(16, "<gmlGeobjIds>" + XmlEscape(GeobjIdsText(doc)) + "</gmlGeobjIds>");
    w.Line(16, "<xsdVersion>" + XmlEscape(XsdVersionOf(doc)) + "</xsdVersion>");
    w.Line(12, "</MetaDataList>");
    w.Line(8, "</gml:GenericMetaData>");
    w.Line(4, "</gml:metaDataProperty>");
    w.Line(4, "<gml:featureMembers>");
}

std::string GeometryStart(const char* kind) {
    return std::string("<gml:") + kind + " srsDimension=\"2\" srsName=\"" + EingSrsName + "\">";
}

void WriteGeometry(TLines& w, const TMapDoc& doc, const TMapObject& obj, TPt pointPos) {
    const auto* poly = dynamic_cast<const TPolyEnt*>(&obj);
    if (!poly) {
        w.Line(16, GeometryStart("Point"));
        w.Begin(20) += "<gml:pos>";
        w.Pos(pointPos);
        w.Out += "</gml:pos>";
        w.End();
        w.Line(16, "</gml:Point>");
    } else if (!poly->IsPolygon()) {
        w.Line(16, GeometryStart("LineString"));
        w.Begin(20) += "<gml:posList>";
        w.PosList(doc.RingCoords(poly, 0), false);
        w.Out += "</gml:posList>";
        w.End();
        w.Line(16, "</gml:LineString>");
    } else {
        w.Line(16, GeometryStart("Polygon"));
        // Ring 0 is the outer boundary and the later rings are holes, so their order in Rings
        // carries meaning.
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            const std::string name = r == 0 ? "exterior" : "interior";
            w.Line(20, "<gml:" + name + ">");
            w.Line(24, "<gml:LinearRing srsDimension=\"2\">");
            w.Begin(28) += "<gml:posList>";
            w.PosList(doc.RingCoords(poly, static_cast<int32_t>(r)), true);
            w.Out += "</gml:posList>";
            w.End();
            w.Line(24, "</gml:LinearRing>");
            w.Line(20, "</gml:" + name + ">");
        }
        w.Line(16, "</gml:Polygon>");
    }
}

// The point a point-like object is written at; false for lines and polygons.
bool PointPosition(const TMapDoc& doc, const TMapObject& obj, TPt& p) {
    if (const auto* pt = dynamic_cast<const TMapPoint*>(&obj))
        p = {pt->X, pt->Y};
    else if (const auto* s = dynamic_cast<const TSymbolEnt*>(&obj))
        p = {s->X, s->Y};
    else if (const auto* t = dynamic_cast<const TTextEnt*>(&obj))
        p = GmlTextAnchor(doc, *t);
    else
        return false;
    return true;
}

void WriteFeature(TLines& w, const TMapDoc& doc, const TMapObject& obj, const TTableDef& table,
                  const TLayerDef& layer) {
    TPt pos{0, 0};
    PointPosition(doc, obj, pos);
    TBBox box = doc.ObjectBounds(&obj);
    // A text is written as a point, so its envelope shrinks to that point instead of spanning the
    // lettering.
    if (dynamic_cast<const TTextEnt*>(&obj)) box = {pos.X, pos.Y, pos.X, pos.Y};
    const std::string geobjId = Trim(doc.GetFieldValue(&obj, "GEOBJ_ID"));
    std::string& head = w.Begin(8);
    head += "<eing:" + table.id + " gml:id=\"";
    head += geobjId.empty() ? "fid-uj-" + IntToStr(obj.Id) : "fid-" + XmlEscape(geobjId);
    head += "\">";
    w.End();
    w.Line(12, "<gml:boundedBy>");
    w.Line(16, std::string("<gml:Envelope srsDimension=\"2\" srsName=\"") + EingSrsName + "\">");
    w.Begin(20) += "<gml:lowerCorner>";
    w.Pos({box.MinX, box.MinY});
    w.Out += "</gml:lowerCorner>";
    w.End();
    w.Begin(20) += "<gml:upperCorner>";
    w.Pos({box.MaxX, box.MaxY});
    w.Out += "</gml:upperCorner>";
    w.End();
    w.Line(16, "</gml:Envelope>");
    w.Line(12, "</gml:boundedBy>");
    std::string value;
    // The layer's number and name come from the layer the object is on, whatever its own fields
    // say.
    for (const auto& f : table.Fields) {
        if (f->name == "RETEG_ID")
            value = IntToStr(layer.no);
        else if (f->name == "RETEG_NEV")
            value = layer.name;
        else
            doc.GetFieldValue(value, &obj, f->name);
        const std::string& element = f->gmlName.empty() ? f->name : f->gmlName;
        std::string& line = w.Begin(12);
        if (value.empty())
            line += "<eing:" + element + "/>";
        else
            line += "<eing:" + element + ">" + FlatValue(value) + "</eing:" + element + ">";
        w.End();
    }
    w.Line(12, "<eing:geometry>");
    WriteGeometry(w, doc, obj, pos);
    w.Line(12, "</eing:geometry>");
    w.Line(8, "</eing:" + table.id + ">");
}

bool WritableKind(const TMapObject& obj) {
    switch (obj.GetKind()) {
    case okPoint:
    case okPolyline:
    case okPolygon:
    case okText:
    case okSymbol:
        return true;
    default:
        return false;
    }
}
} // namespace

// Works out the offset from the alignment point to the lower-left corner along the text's own
// axes, then turns it by the angle. With h = 2, five characters, HAlign 1 and VAlign 1, w is 7 and
// the offset (-3.5, -1), so an unrotated text at (100, 50) gets (96.5, 49).
TPt GmlTextAnchor(const TMapDoc& doc, const TTextEnt& text) {
    const TPt at{text.X, text.Y};
    if (text.HAlign == 0 && text.VAlign == 0 && !text.Flagged) return at;
    TTextStyle scratch;
    const TTextStyle& style = doc.EffectiveTextStyle(&text, scratch);
    double h = style.height > 0 ? style.height : 2;
    h *= doc.Template->mapScale > 0 ? doc.Template->mapScale / 1000 : 1;
    // An estimate of 0.7 heights per character, not a font measurement.
    const double w = static_cast<double>(Utf8Length(text.Text)) * h * 0.7;
    TPt anchor = at;
    int32_t hc = text.HAlign;
    int32_t vc = text.VAlign;
    // FrameCorners supplies the horizontal code of a flagged text, and vc = 2 puts the lower-left
    // corner one full height below the anchor.
    if (text.Flagged) {
        TPt far{0, 0};
        hc = text.FrameCorners(h, w, style.underline, anchor, far);
        vc = 2;
    }
    const double dy = vc == 0 ? 0 : vc == 1 ? -h / 2 : -h;
    const double dx = -hc * w / 2;
    const double t = text.Angle * std::numbers::pi / 180.0;
    return {anchor.X + dx * std::cos(t) - dy * std::sin(t), anchor.Y + dx * std::sin(t) + dy * std::cos(t)};
}

int32_t ExportEingGml(const TMapDoc& doc, const std::string& fileName, bool selectedOnly,
                      const std::string& checkText, int32_t* passedOver) {
    const TTemplate& tmpl = *doc.Template;
    std::unordered_map<const TTableDef*, size_t> tableIndex;
    for (size_t i = 0; i < tmpl.Tables.size(); ++i) tableIndex.emplace(tmpl.Tables[i].get(), i);
    // Objects by table in document order, so the features come out table by table in one pass.
    std::vector<std::vector<const TMapObject*>> byTable(tmpl.Tables.size());
    int32_t skipped = 0;
    // Objects left out by the selection or lying on other layers are not counted; skipped counts
    // those on an "eing" layer without a known table, a writable kind or an extent.
    for (const auto& o : doc.Objects) {
        if (selectedOnly && !o->Selected) continue;
        const TLayerDef* layer = doc.LayerOf(o.get());
        if (!layer || layer->export_ != "eing") continue;
        const TTableDef* table = doc.TableOf(o.get());
        const auto it = table ? tableIndex.find(table) : tableIndex.end();
        if (it == tableIndex.end() || !WritableKind(*o) || BoxIsEmpty(doc.ObjectBounds(o.get()))) {
            ++skipped;
            continue;
        }
        byTable[it->second].push_back(o.get());
    }
    TLines w;
    WriteHeader(w, doc, checkText);
    int32_t written = 0;
    for (size_t i = 0; i < byTable.size(); ++i)
        for (const TMapObject* o : byTable[i]) {
            // LayerOf cannot be null here: the buckets hold just objects that passed the layer
            // test above.
            WriteFeature(w, doc, *o, *tmpl.Tables[i], *doc.LayerOf(o));
            ++written;
        }
    w.Line(4, "</gml:featureMembers>");
    w.Line(0, "</gml:FeatureCollection>");
    // The file is first touched here, so an exception while building the text leaves it alone.
    // passedOver is set after a successful write.
    WriteFileAtomicOrRaise(fileName, w.Out);
    if (passedOver) *passedOver = skipped;
    return written;
}
