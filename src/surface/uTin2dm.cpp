/*
 * Turns one TIN into 2DM text and 2DM text back into a TIN. Writing gathers the usable triangles
 * into a mesh and prints its nodes, then its elements, numbered from 1. Reading passes over the
 * lines twice, nodes first and elements second, so an element may stand before the nodes it names.
 * The document is touched only once at least one triangle has been read, and a build that yields
 * no TIN is rolled back.
 */
#include "surface/uTin2dm.h"

#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A line with tabs read as blanks, trimmed as Pascal's Trim does.
std::string_view Prepared(std::string_view line) {
    // The casts matter for UTF-8 text: where char is signed, bytes from 0x80 up would compare as
    // negative and be trimmed away.
    size_t a = 0, b = line.size();
    while (a < b && static_cast<unsigned char>(line[a]) <= 0x20) ++a;
    while (b > a && static_cast<unsigned char>(line[b - 1]) <= 0x20) --b;
    return line.substr(a, b - a);
}

// At most max fields of a prepared line; a field in double quotes may hold blanks.
size_t SplitFields(std::string_view line, std::string_view* fields, size_t max) {
    // The fields are views into line and are valid only as long as its text. Whatever follows the
    // max-th field is ignored, so longer cards are accepted.
    size_t n = 0, i = 0;
    while (i < line.size() && n < max) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        const size_t start = i;
        // The quotes stay part of the field. Without a closing quote the field runs to the end of
        // the line.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            i = close == std::string_view::npos ? line.size() : close + 1;
        }
        while (i < line.size() && !IsBlank(line[i])) ++i;
        fields[n++] = line.substr(start, i - start);
    }
    return n;
}

// Ends a line at CR, LF or CRLF: "a\r\n\nb" gives "a", "" and "b". A terminator at the very end
// adds no empty line. The views point into text.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 40 + 1);
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// A number that parses but is infinite or NaN is refused too, so such a node counts as faulty.
bool ReadCoord(std::string_view s, double& v) {
    return TryStrToFloatInv(s, v) && std::isfinite(v);
}

void AppendNum(std::string& out, double v) {
    char buf[FloatInvBufSize];
    out.append(buf, FormatFloatInvTo(buf, v, 4));
}

// What the two passes share. IndexOf maps a node id of the file to its position in Nodes; Triples
// holds such positions, three per triangle.
struct TReader {
    TTinMeshNodes Nodes;
    std::unordered_map<int64_t, int32_t> IndexOf;
    TIdArray Triples;
    T2dmImportResult& Result;

    // Ids are looked up, not computed, so they may have gaps and start anywhere. On false, index
    // is left unset.
    bool Node(std::string_view id, int32_t& index) const {
        int64_t v;
        if (!TryStrToInt64(id, v)) return false;
        const auto it = IndexOf.find(v);
        if (it == IndexOf.end()) return false;
        index = it->second;
        return true;
    }
    void AddTriangle(int32_t a, int32_t b, int32_t c) {
        if (!AddMeshTriangle(Nodes, Triples, a, b, c)) ++Result.Faulty;
    }
};

} // namespace

bool Write2dm(const TMapDoc& doc, const TTinEnt& tin, std::string& text, T2dmExportResult& result) {
    result = {};
    text.clear();
    const TTinExchangeMesh mesh = CollectTinExchangeMesh(doc, tin);
    result.SkippedCount = mesh.Skipped;
    result.NodeCount = static_cast<int32_t>(mesh.Points.size());
    result.TriangleCount = mesh.TriangleCount();
    if (result.TriangleCount == 0) {
        result.ErrorText = TinNothingToWrite;
        return false;
    }
    text.reserve(mesh.Points.size() * 40 + mesh.Corners.size() * 8 + 64);
    text += "MESH2D\n";
    std::string name = Trim(tin.Name);
    // A double quote inside the name would end the quoted MESHNAME field early.
    for (char& c : name)
        if (c == '"') c = '\'';
    if (!name.empty()) text += "MESHNAME \"" + name + "\"\n";
    // Node lines in the order of first use: the writer's numbering is the mesh's own.
    for (size_t i = 0; i < mesh.Points.size(); ++i) {
        const TMapPoint* p = mesh.Points[i];
        text += "ND ";
        text += std::to_string(i + 1);
        text += ' ';
        AppendNum(text, p->X);
        text += ' ';
        AppendNum(text, p->Y);
        text += ' ';
        AppendNum(text, p->Z);
        text += '\n';
    }
    for (int32_t t = 0; t < result.TriangleCount; ++t) {
        // Corners are 0-based positions in Points, three per triangle: t = 1 reads entries 3 to 5,
        // and a corner of 0 is written as node 1, matching the ND numbering.
        text += "E3T ";
        text += std::to_string(t + 1);
        for (int k = 0; k < 3; ++k) {
            text += ' ';
            text += std::to_string(mesh.Corners[3 * static_cast<size_t>(t) + k] + 1);
        }
        text += " 1\n";
    }
    return true;
}

bool Write2dmFile(const TMapDoc& doc, const TTinEnt& tin, const std::string& path, T2dmExportResult& result) {
    std::string text;
    if (!Write2dm(doc, tin, text, result)) return false;
    return WriteFileAtomic(path, text, result.ErrorText);
}

bool Read2dm(TMapDoc& doc, std::string_view text, int32_t tinLayer, int32_t pointLayer,
             const std::string& name, T2dmImportResult& result) {
    result = {};
    const std::vector<std::string_view> lines = SplitLines(text);
    size_t first = 0;
    while (first < lines.size() && Prepared(lines[first]).empty()) ++first;
    if (first >= lines.size() || !StartsTextAscii("MESH2D", Prepared(lines[first]))) {
        result.ErrorText = "a fájl nem 2DM hálófájl (az első sora nem MESH2D)";
        return false;
    }

    TReader r{{}, {}, {}, result};
    r.Nodes.reserve(std::max<size_t>(1024, lines.size()));
    r.IndexOf.reserve(lines.size());
    std::string meshName;
    std::string_view f[6];
    for (size_t i = first + 1; i < lines.size(); ++i) {
        const std::string_view line = Prepared(lines[i]);
        if (line.empty()) continue;
        size_t blank = 0;
        while (blank < line.size() && !IsBlank(line[blank])) ++blank;
        const std::string_view card = line.substr(0, blank);
        if (SameTextAscii(card, "MESHNAME")) {
            // The rest of the line is taken whole rather than split, so a name without quotes may
            // hold blanks too. A later MESHNAME replaces an earlier one.
            std::string v = Trim(line.substr(blank));
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
                v = Trim(std::string_view(v).substr(1, v.size() - 2));
            meshName = v;
        } else if (SameTextAscii(card, "ND")) {
            int64_t id;
            TTinMeshNode node;
            // The emplace must come last: a line with a bad number then registers no id, and the
            // index stored is the place the push_back below fills. A repeated id keeps its first
            // node and counts as faulty.
            if (SplitFields(line, f, 5) < 5 || !TryStrToInt64(f[1], id) || !ReadCoord(f[2], node.X) ||
                !ReadCoord(f[3], node.Y) || !ReadCoord(f[4], node.Z) ||
                !r.IndexOf.emplace(id, static_cast<int32_t>(r.Nodes.size())).second) {
                ++result.Faulty;
                continue;
            }
            r.Nodes.push_back(node);
        }
    }
    r.Triples.reserve(std::max<size_t>(3072, r.Nodes.size() * 6));
    for (size_t i = first + 1; i < lines.size(); ++i) {
        const std::string_view line = Prepared(lines[i]);
        // Passes over node lines by their first letter, before the cost of splitting them again.
        if (line.size() < 3 || (line[0] != 'E' && line[0] != 'e')) continue;
        const size_t n = SplitFields(line, f, 6);
        const std::string card = UpperAscii(f[0]);
        int32_t a, b, c, d;
        if (card == "E3T") {
            // The element's own number in f[1] is not checked; only the three node ids matter.
            if (n < 5 || !r.Node(f[2], a) || !r.Node(f[3], b) || !r.Node(f[4], c)) {
                ++result.Faulty;
                continue;
            }
            r.AddTriangle(a, b, c);
        } else if (card == "E4Q") {
            if (n < 6 || !r.Node(f[2], a) || !r.Node(f[3], b) || !r.Node(f[4], c) || !r.Node(f[5], d)) {
                ++result.Faulty;
                continue;
            }
            ++result.Quads;
            // The quad is cut along its a-c diagonal: corners 1 2 3 4 give 1 2 3 and 1 3 4. Each
            // half is judged separately, so one quad can add two faults.
            r.AddTriangle(a, b, c);
            r.AddTriangle(a, c, d);
        } else if (card == "E2L" || card == "E3L" || card == "E6T" || card == "E8Q" || card == "E9Q") {
            ++result.Unsupported;
        }
    }
    if (r.Triples.empty()) {
        result.ErrorText = "a fájlban nincs beolvasható háromszög";
        return false;
    }

    // Taken before the builder changes anything, since the revert below returns to this state.
    doc.PushUndo("TIN importálása", false);
    TTinEnt* tin = nullptr;
    {
        // The block ends the builder's life before the document may be reverted.
        TTinMeshBuilder builder(doc, pointLayer);
        const std::string given = Trim(name);
        tin = builder.AddTin(r.Nodes, r.Triples, static_cast<int32_t>(r.Triples.size() / 3), nullptr,
                             tinLayer, given.empty() ? meshName : given);
        result.NewPoints = builder.NewCount();
        result.ExistingPoints = builder.ExistingCount();
        // Added to the faults already counted while reading the text.
        result.Faulty += builder.DroppedCount();
    }
    if (!tin) {
        doc.RevertToLastUndo();
        result.ErrorText = "a fájl háromszögei a pontok összevonása után mind elfajulók (1 mm-nél kisebbek)";
        return false;
    }
    doc.SetModified(true);
    result.Tin = tin;
    result.TinIds = {tin->Id};
    // Counted on the finished TIN, so triangles the builder dropped are not included.
    result.TriangleCount = tin->TriangleCount();
    return true;
}
