/*
 * Turns a TIN into LandXML text and LandXML text into new TINs. Writing collects the mesh, then
 * appends the document line by line to one string. Reading has two stages: a forward scan gathers
 * surfaces, unit factors and fault counts without touching the map document, then coordinates are
 * scaled to metres and one mesh builder adds the surfaces within a single undo step. The scan
 * shares the current surface's nodes, id table and faces between its handlers and resolves faces
 * to nodes when the surface ends.
 */
#include "surface/uTinLandXml.h"

#include "model/uClock.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void AppendNum(std::string& out, double v) {
    char buf[FloatInvBufSize];
    out.append(buf, FormatFloatInvTo(buf, v, 4));
}

// Up to four numbers of an element's text and the count of all its tokens.
struct TNumbers {
    double V[4] = {0, 0, 0, 0};
    int32_t Count = 0;
    // Set when one of the first four tokens is no finite number; its slot in V stays 0, so callers
    // test this before using V.
    bool Unreadable = false;
};

// Reads up to the next tag or the end of the text. Tokens after the fourth are counted but not
// parsed, which tells a face with five corners from one with four.
TNumbers ReadNumbers(std::string_view text, size_t from) {
    TNumbers n;
    size_t end = text.find('<', from);
    if (end == std::string_view::npos) end = text.size();
    size_t i = from;
    while (i < end) {
        while (i < end && IsSpace(text[i])) ++i;
        if (i >= end) break;
        const size_t start = i;
        while (i < end && !IsSpace(text[i])) ++i;
        if (n.Count < 4) {
            std::string_view token = text.substr(start, i - start);
            // A number with a bare point at its end, such as "12.", is parsed as "12"; a lone "."
            // is left as it is.
            if (token.size() > 1 && token.back() == '.') token.remove_suffix(1);
            double v;
            if (TryStrToFloatInv(token, v) && std::isfinite(v))
                n.V[n.Count] = v;
            else
                n.Unreadable = true;
        }
        ++n.Count;
    }
    return n;
}

struct TFace {
    int64_t Ids[4] = {0, 0, 0, 0};
    int32_t Count = 0;
    bool Invisible = false;
};

// Triples holds three indices into Nodes per triangle; Off must keep one flag per triangle in the
// same order.
struct TSurf {
    std::string Name;
    TTinMeshNodes Nodes;
    TIdArray Triples;
    std::vector<uint8_t> Off;
};

// Keeps a view of the text and a reference to the result, so both must outlive it. After Run the
// public fields hold the surfaces and units, while faults, quads and unknown unit names go
// straight into the result.
class TScanner {
public:
    TScanner(std::string_view text, T2dmImportResult& result) : Text(text), Result(result) {}
    void Run();

    bool RootSeen = false;
    std::vector<TSurf> Surfaces;
    double PlanFactor = 1;
    double HeightFactor = 1;
    bool HeightUnit = false;

private:
    void StartTag(std::string_view name, std::string_view tag, bool selfClosing, size_t after);
    void EndTag(std::string_view name);
    void Point(std::string_view tag, size_t after);
    void Face(std::string_view tag, size_t after);
    void Units(std::string_view tag);
    void EndSurface();
    void AddTriangle(int32_t a, int32_t b, int32_t c, bool off);

    std::string_view Text;
    T2dmImportResult& Result;
    bool InSurface = false, InDefinition = false, InPnts = false, InFaces = false;
    TSurf Cur;
    // Counts the P elements of the current surface, faulty ones included, to number points without
    // an id.
    int64_t PCounter = 0;
    std::unordered_map<int64_t, int32_t> IndexOf;
    std::vector<TFace> Faces;
};

std::string_view LocalName(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Walks the text tag by tag. The first start tag must be LandXML, otherwise RootSeen stays false
// and the scan stops. Text that breaks off inside a tag or comment ends the loop, and the surface
// read so far is still closed.
void TScanner::Run() {
    size_t pos = 0;
    for (;;) {
        const size_t lt = Text.find('<', pos);
        if (lt == std::string_view::npos) break;
        if (lt + 1 < Text.size() && (Text[lt + 1] == '!' || Text[lt + 1] == '?')) {
            // Text inside comments, CDATA and declarations is never looked at.
            const std::string_view rest = Text.substr(lt + 1);
            const char* close = ">";
            if (rest.substr(0, 3) == "!--")
                close = "-->";
            else if (rest.substr(0, 8) == "![CDATA[")
                close = "]]>";
            // The search for the end starts behind the opening marker, so the dashes in "<!-->" do
            // not close the comment they open.
            const size_t skip = rest.substr(0, 3) == "!--" ? 3 : rest.substr(0, 8) == "![CDATA[" ? 8 : 1;
            const size_t end = Text.find(close, lt + 1 + skip);
            if (end == std::string_view::npos) break;
            pos = end + std::string_view(close).size();
            continue;
        }
        // A ">" inside a quoted attribute value does not end the tag, so quoted stretches are
        // jumped over; an unclosed quote runs to the end of the text and stops the scan.
        size_t gt = lt + 1;
        while (gt < Text.size() && Text[gt] != '>') {
            if (Text[gt] == '"' || Text[gt] == '\'') {
                const size_t q = Text.find(Text[gt], gt + 1);
                gt = q == std::string_view::npos ? Text.size() : q + 1;
            } else {
                ++gt;
            }
        }
        if (gt >= Text.size()) break;
        const std::string_view tag = Text.substr(lt + 1, gt - lt - 1);
        pos = gt + 1;
        if (!tag.empty() && tag[0] == '/') {
            size_t e = 1;
            while (e < tag.size() && !IsSpace(tag[e])) ++e;
            EndTag(LocalName(tag.substr(1, e - 1)));
            continue;
        }
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        size_t e = 0;
        while (e < tag.size() && !IsSpace(tag[e]) && tag[e] != '/') ++e;
        const std::string_view name = LocalName(tag.substr(0, e));
        if (!RootSeen) {
            if (name != "LandXML") break;
            RootSeen = true;
            continue;
        }
        StartTag(name, tag, selfClosing, pos);
    }
    EndSurface();
}

void TScanner::EndTag(std::string_view name) {
    if (name == "Surface")
        EndSurface();
    else if (name == "Definition")
        InDefinition = false;
    else if (name == "Pnts")
        InPnts = false;
    else if (name == "Faces")
        InFaces = false;
}

// The flags mirror the nesting: points and faces count only within Pnts or Faces, which open only
// within the Definition of a Surface. A self-closing container sets no flag, since no end tag
// would come to clear it.
void TScanner::StartTag(std::string_view name, std::string_view tag, bool selfClosing, size_t after) {
    if (name == "P") {
        if (InPnts) Point(tag, after);
    } else if (name == "F") {
        if (InFaces) Face(tag, after);
    } else if (name == "Surface") {
        // Closes a surface whose end tag did not come, so its points and faces do not mix with the
        // new one's.
        EndSurface();
        InSurface = true;
        std::string v;
        Cur.Name = FindXmlAttr(tag, "name", v) ? Trim(v) : std::string();
        if (selfClosing) EndSurface();
    } else if (name == "Definition") {
        if (InSurface && !selfClosing) InDefinition = true;
    } else if (name == "Pnts") {
        if (InDefinition && !selfClosing) InPnts = true;
    } else if (name == "Faces") {
        if (InDefinition && !selfClosing) InFaces = true;
    } else if (name == "Metric" || name == "Imperial") {
        Units(tag);
    }
}

// Stores a node under its id, or under its ordinal among the surface's P elements when it has
// none: the third P becomes 3. An unreadable or negative id, fewer than three numbers or a
// repeated id is a fault; the first point with an id keeps it.
void TScanner::Point(std::string_view tag, size_t after) {
    ++PCounter;
    int64_t id = PCounter;
    std::string v;
    if (FindXmlAttr(tag, "id", v) && !TryStrToInt64(Trim(v), id)) id = -1;
    const TNumbers n = ReadNumbers(Text, after);
    // The emplace comes last so that a point refused by an earlier test does not occupy its id.
    if (id < 0 || n.Unreadable || n.Count < 3 ||
        !IndexOf.emplace(id, static_cast<int32_t>(Cur.Nodes.size())).second) {
        ++Result.Faulty;
        return;
    }
    // The text gives northing, easting, height: "200 100 5" becomes X 100, Y 200, Z 5.
    Cur.Nodes.push_back({n.V[1], n.V[0], n.V[2], nullptr});
}

// Checks the ids but leaves looking them up to the end of the surface, so Faces may stand before
// Pnts.
void TScanner::Face(std::string_view tag, size_t after) {
    const TNumbers n = ReadNumbers(Text, after);
    bool ok = !n.Unreadable && (n.Count == 3 || n.Count == 4);
    TFace f;
    for (int32_t k = 0; ok && k < n.Count; ++k) {
        const double v = n.V[k];
        // The ids were read as doubles: fractions are refused, and up to 1e15 a double holds each
        // whole number exactly, so the cast loses nothing.
        if (v != std::floor(v) || std::fabs(v) > 1e15)
            ok = false;
        else
            f.Ids[k] = static_cast<int64_t>(v);
    }
    if (!ok) {
        ++Result.Faulty;
        return;
    }
    f.Count = n.Count;
    std::string i;
    f.Invisible = FindXmlAttr(tag, "i", i) && Trim(i) == "1";
    Faces.push_back(f);
}

// An unknown unit gets the factor 1 and leaves its name in the result. HeightUnit is set even
// then, so heights in an unknown unit are taken as metres and not in the plan unit.
void TScanner::Units(std::string_view tag) {
    std::string v;
    if (FindXmlAttr(tag, "linearUnit", v) && !LinearUnitFactor(v, PlanFactor)) Result.UnitText = Trim(v);
    if (FindXmlAttr(tag, "elevationUnit", v) && !Trim(v).empty()) {
        HeightUnit = true;
        if (!LinearUnitFactor(v, HeightFactor)) Result.UnitText = Trim(v);
    }
}

void TScanner::AddTriangle(int32_t a, int32_t b, int32_t c, bool off) {
    if (AddMeshTriangle(Cur.Nodes, Cur.Triples, a, b, c))
        Cur.Off.push_back(off ? 1 : 0);
    else
        ++Result.Faulty;
}

// Turns the collected faces into index triples, passes the surface on if it has a triangle, and
// resets the state for the next one. Does nothing when no surface is open.
void TScanner::EndSurface() {
    if (!InSurface) return;
    for (const TFace& f : Faces) {
        int32_t idx[4];
        bool known = true;
        for (int32_t k = 0; k < f.Count && known; ++k) {
            const auto it = IndexOf.find(f.Ids[k]);
            known = it != IndexOf.end();
            if (known) idx[k] = it->second;
        }
        // One unknown id drops the whole face as a single fault.
        if (!known) {
            ++Result.Faulty;
            continue;
        }
        AddTriangle(idx[0], idx[1], idx[2], f.Invisible);
        // A quad is split from its first corner: 1 2 3 4 gives 1 2 3 and 1 3 4. Each half is
        // checked by itself, so one may be stored and the other counted as faulty.
        if (f.Count == 4) {
            ++Result.Quads;
            AddTriangle(idx[0], idx[2], idx[3], f.Invisible);
        }
    }
    if (!Cur.Triples.empty()) Surfaces.push_back(std::move(Cur));
    Cur = TSurf();
    PCounter = 0;
    IndexOf.clear();
    Faces.clear();
    InSurface = InDefinition = InPnts = InFaces = false;
}

void AppendLine(std::string& out, int indent, std::string_view line) {
    out.append(static_cast<size_t>(indent), ' ');
    out += line;
    out += '\n';
}

} // namespace

bool LinearUnitFactor(std::string_view unit, double& factor) {
    // Keys are lower case because the name is lowered before the lookup: "USSurveyFoot" finds
    // 1200/3937, about 0.3048006.
    static const std::unordered_map<std::string, double> units = {
        {"meter", 1},          {"metre", 1},        {"millimeter", 0.001},
        {"centimeter", 0.01},  {"kilometer", 1000}, {"foot", 0.3048},
        {"intnlfoot", 0.3048}, {"feet", 0.3048},    {"ussurveyfoot", 1200.0 / 3937.0},
        {"inch", 0.0254},      {"mile", 1609.344},  {"miles", 1609.344}};
    const auto it = units.find(LowerAscii(Trim(unit)));
    factor = it == units.end() ? 1 : it->second;
    return it != units.end();
}

bool WriteLandXml(const TMapDoc& doc, const TTinEnt& tin, const std::string& version, std::string& text,
                  TTinLandXmlResult& result) {
    result = {};
    text.clear();
    const TTinExchangeMesh mesh = CollectTinExchangeMesh(doc, tin);
    // The counts are filled in before the test for an empty mesh, so SkippedCount is there to
    // explain a refusal.
    result.SkippedCount = mesh.Skipped;
    result.NodeCount = static_cast<int32_t>(mesh.Points.size());
    result.TriangleCount = mesh.TriangleCount();
    if (result.TriangleCount == 0) {
        result.ErrorText = TinNothingToWrite;
        return false;
    }
    std::string name = Trim(tin.Name);
    if (name.empty()) name = "TIN";
    // One clock reading serves the date, time and timeStamp attributes, so they agree.
    const TDateTimeParts now = NowLocal();
    const std::string date = FormatDateTime("yyyy-mm-dd", now), time = FormatDateTime("hh:nn:ss", now);
    text.reserve(mesh.Points.size() * 48 + mesh.Corners.size() * 8 + 1024);
    AppendLine(text, 0, R"(<?xml version="1.0" encoding="UTF-8"?>)");
    AppendLine(text, 0,
               R"(<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" )"
               R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
               R"(xsi:schemaLocation="http://www.landxml.org/schema/LandXML-1.2 )"
               R"(http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd" date=")" +
                   date + "\" time=\"" + time + R"(" version="1.2" language="English" readOnly="false">)");
    AppendLine(text, 2, "<Units>");
    AppendLine(text, 4,
               R"(<Metric areaUnit="squareMeter" linearUnit="meter" volumeUnit="cubicMeter" )"
               R"(temperatureUnit="celsius" pressureUnit="milliBars" angularUnit="decimal degrees" )"
               R"(directionUnit="decimal degrees"/>)");
    AppendLine(text, 2, "</Units>");
    AppendLine(text, 2,
               "<Application name=\"VELM\" version=\"" + XmlEscape(Trim(version)) + "\" timeStamp=\"" + date +
                   "T" + time + "\"/>");
    AppendLine(text, 2, "<Surfaces>");
    AppendLine(text, 4, "<Surface name=\"" + XmlEscape(name) + "\">");
    AppendLine(text, 6, R"(<Definition surfType="TIN">)");
    AppendLine(text, 8, "<Pnts>");
    for (size_t i = 0; i < mesh.Points.size(); ++i) {
        const TMapPoint* p = mesh.Points[i];
        text += "          <P id=\"";
        // Ids start at 1, so the corner index 0 is written as 1 in the faces below.
        text += std::to_string(i + 1);
        text += "\">";
        AppendNum(text, p->Y);
        text += ' ';
        AppendNum(text, p->X);
        text += ' ';
        AppendNum(text, p->Z);
        text += "</P>\n";
    }
    AppendLine(text, 8, "</Pnts>");
    AppendLine(text, 8, "<Faces>");
    for (size_t t = 0; t < mesh.Corners.size(); t += 3) {
        text += "          <F>";
        for (size_t k = 0; k < 3; ++k) {
            if (k) text += ' ';
            text += std::to_string(mesh.Corners[t + k] + 1);
        }
        text += "</F>\n";
    }
    AppendLine(text, 8, "</Faces>");
    AppendLine(text, 6, "</Definition>");
    AppendLine(text, 4, "</Surface>");
    AppendLine(text, 2, "</Surfaces>");
    AppendLine(text, 0, "</LandXML>");
    return true;
}

// An empty mesh returns before the path is touched. If the writing itself fails, the counts in
// result still describe the mesh.
bool WriteLandXmlFile(const TMapDoc& doc, const TTinEnt& tin, const std::string& path,
                      const std::string& version, TTinLandXmlResult& result) {
    std::string text;
    if (!WriteLandXml(doc, tin, version, text, result)) return false;
    return WriteFileAtomic(path, text, result.ErrorText);
}

bool ReadLandXml(TMapDoc& doc, std::string_view text, int32_t tinLayer, int32_t pointLayer,
                 const std::string& name, T2dmImportResult& result) {
    result = {};
    TScanner scan(text, result);
    scan.Run();
    if (!scan.RootSeen) {
        result.ErrorText = "a fájl nem LandXML fájl (a gyökéreleme nem LandXML)";
        return false;
    }
    if (scan.Surfaces.empty()) {
        result.ErrorText = "a fájlban nincs háromszögekkel megadott felület";
        return false;
    }
    // With linearUnit "foot" and no elevationUnit both factors are 0.3048; with elevationUnit
    // "meter" heights keep the factor 1.
    const double plan = scan.PlanFactor, height = scan.HeightUnit ? scan.HeightFactor : scan.PlanFactor;
    if (plan != 1 || height != 1)
        for (TSurf& s : scan.Surfaces)
            for (TTinMeshNode& n : s.Nodes) {
                n.X *= plan;
                n.Y *= plan;
                n.Z *= height;
            }

    // Comes after the scan's checks, so a refused file leaves no undo step.
    doc.PushUndo("TIN importálása", false);
    {
        // The block ends the builder, and with it the points no triangle used, before the document
        // may be reverted.
        TTinMeshBuilder builder(doc, pointLayer);
        const std::string given = Trim(name);
        for (TSurf& s : scan.Surfaces) {
            // Given "A", surfaces "S1" and "S2" become "A – S1" and "A – S2"; a lone or unnamed
            // surface gets just "A". Without a given name the surface's own is used.
            std::string tinName = given;
            if (given.empty())
                tinName = s.Name;
            else if (scan.Surfaces.size() > 1 && !s.Name.empty())
                tinName = given + " – " + s.Name;
            TTinEnt* tin = builder.AddTin(s.Nodes, s.Triples, static_cast<int32_t>(s.Triples.size() / 3),
                                          &s.Off, tinLayer, tinName);
            if (!tin) continue;
            if (!result.Tin) result.Tin = tin;
            result.TinIds.push_back(tin->Id);
            result.TriangleCount += tin->TriangleCount();
        }
        result.NewPoints = builder.NewCount();
        result.ExistingPoints = builder.ExistingCount();
        result.Faulty += builder.DroppedCount();
    }
    if (result.TinIds.empty()) {
        doc.RevertToLastUndo();
        result.ErrorText = "a fájl háromszögei a pontok összevonása után mind elfajulók (1 mm-nél kisebbek)";
        return false;
    }
    doc.SetModified(true);
    return true;
}
