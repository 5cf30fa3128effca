/*
 * Holds what the TIN file formats share, in both directions. For export, CollectTinExchangeMesh
 * turns a TIN into an indexed mesh and ExchangeOrigin gives it a local origin. For import,
 * DecodeImportText yields UTF-8, the XML helpers pick values out of tags, AddMeshTriangle screens
 * index triples, and TTinMeshBuilder turns nodes and triples into document objects. The builder
 * first looks for an existing or already made point near each node, keeps new points pending, and
 * moves them into the document when a kept triangle uses them. Its point cache and counts carry
 * over from one AddTin call to the next.
 */
#include "surface/uTinImport.h"

#include "model/uClock.h"
#include "model/uCodePage.h"
#include "model/uMapDoc.h"
#include "model/uPointLookup.h"
#include "model/uText.h"
#include "model/uXml.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Nodes at one place and height within these become one point.
constexpr double MergeDist = 0.001;
constexpr double MergeDz = 0.001;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The code point of "#225" or "#xE1"; false for anything else. Surrogates are refused: written
// as UTF-8 they would make the text ill-formed.
bool CharReference(std::string_view name, uint32_t& cp) {
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    uint64_t v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * (hex ? 16 : 10) + static_cast<uint64_t>(d); // at most nine digits: no overflow
    }
    // Zero is refused as well, so "&#0;" stays in the text as written and puts no NUL into it.
    if (v < 1 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    cp = static_cast<uint32_t>(v);
    return true;
}

} // namespace

TTinExchangeMesh CollectTinExchangeMesh(const TMapDoc& doc, const TTinEnt& tin) {
    TTinExchangeMesh mesh;
    std::unordered_map<int32_t, int32_t> indexOf;
    const int32_t n = tin.TriangleCount();
    mesh.Corners.reserve(static_cast<size_t>(n) * 3);
    for (int32_t i = 0; i < n; ++i) {
        if (tin.IsTriangleOff(i)) continue;
        TMapPoint* p[3];
        // The order of these tests matters: the heights are read once the lookup has supplied all
        // three corners. Triangles switched off were passed over above and do not count as
        // skipped.
        if (!doc.TinTrianglePoints(&tin, i, p[0], p[1], p[2]) || !p[0]->HasZ || !p[1]->HasZ || !p[2]->HasZ) {
            ++mesh.Skipped;
            continue;
        }
        const double cross =
            (p[1]->X - p[0]->X) * (p[2]->Y - p[0]->Y) - (p[1]->Y - p[0]->Y) * (p[2]->X - p[0]->X);
        // Exported triangles run counter-clockwise seen from above. Corners (0,0), (0,1), (1,0)
        // give cross = 0 * 0 - 1 * 1 = -1, so the last two change places.
        if (cross < 0) std::swap(p[1], p[2]);
        for (const TMapPoint* q : p) {
            // The size before the push is the index a new point will get. If the Id is already
            // known, emplace changes nothing and the stored index is used, so triangles share
            // their corners.
            const auto [it, fresh] = indexOf.emplace(q->Id, static_cast<int32_t>(mesh.Points.size()));
            if (fresh) mesh.Points.push_back(q);
            mesh.Corners.push_back(it->second);
        }
    }
    return mesh;
}

void ExchangeOrigin(const TTinExchangeMesh& mesh, double& easting, double& northing) {
    easting = northing = 0;
    if (mesh.Points.empty()) return;
    double e = mesh.Points[0]->X, n = mesh.Points[0]->Y;
    for (const TMapPoint* p : mesh.Points) {
        e = std::min(e, p->X);
        n = std::min(n, p->Y);
    }
    // Floor rather than truncation keeps the local coordinates from going negative: a smallest
    // easting of -0.5 gives the origin -1, and the point lies at 0.5. An empty mesh has the origin
    // 0, 0.
    easting = std::floor(e);
    northing = std::floor(n);
}

// Appends one triangle counter-clockwise, or returns false and leaves triples alone when it is
// degenerate. The indices must already be valid for nodes; they are not checked here.
bool AddMeshTriangle(const TTinMeshNodes& nodes, TIdArray& triples, int32_t a, int32_t b, int32_t c) {
    if (a == b || b == c || a == c) return false;
    const TTinMeshNode &na = nodes[static_cast<size_t>(a)], &nb = nodes[static_cast<size_t>(b)],
                       &nc = nodes[static_cast<size_t>(c)];
    const double cross = (nb.X - na.X) * (nc.Y - na.Y) - (nb.Y - na.Y) * (nc.X - na.X);
    // cross is twice the signed area. The negated comparison also turns away NaN, which a plain "<
    // 1e-9" would let through.
    if (!(std::fabs(cross) >= 1e-9)) return false;
    triples.push_back(a);
    triples.push_back(cross > 0 ? b : c);
    triples.push_back(cross > 0 ? c : b);
    return true;
}

std::string ExchangeTimeStamp(const TDateTimeParts& t) {
    return FormatDateTime("yyyy-mm-ddThh:nn:ss", t);
}

std::string DecodeImportText(std::string_view bytes) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return std::string(bytes.substr(3));
    if (bytes.size() >= 2) {
        if ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF))
            return Utf16ToUtf8(bytes.substr(2), at(0) == 0xFE);
        // UTF-16 without a byte order mark shows itself by a zero byte beside the opening "<"; a
        // zero in front means the high byte comes first. This has to precede the search for a
        // declared encoding, which works on single bytes.
        if ((at(0) == '<' && at(1) == 0) || (at(0) == 0 && at(1) == '<'))
            return Utf16ToUtf8(bytes, at(0) == 0);
    }
    const std::string encoding = LowerAscii(XmlDeclaredEncoding(bytes));
    std::string converted;
    size_t unfit = 0; // bytes the code page does not define leave the text as it stands
    if (!encoding.empty() && encoding != "utf-8" && encoding != "utf8" &&
        CodePageToUtf8(bytes, encoding, converted, &unfit))
        return converted;
    return std::string(bytes);
}

// tag starts with the element name, without its "<". Quoted values are stepped over whole, so text
// inside one cannot pass for an attribute: in n x="b='1'" no b is found. Of duplicates the first
// wins, and value is left alone when the result is false.
bool FindXmlAttr(std::string_view tag, std::string_view name, std::string& value) {
    const size_t n = tag.size();
    size_t i = 0;
    while (i < n && !IsSpace(tag[i]) && tag[i] != '/') ++i;
    for (;;) {
        while (i < n && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
        if (i >= n) return false;
        const size_t start = i;
        while (i < n && !IsSpace(tag[i]) && tag[i] != '=') ++i;
        const std::string_view attr = tag.substr(start, i - start);
        while (i < n && IsSpace(tag[i])) ++i;
        // A word without "=" is skipped and the search goes on, whereas a value without quotes
        // ends it, since its extent is unclear.
        if (i >= n || tag[i] != '=') continue;
        ++i;
        while (i < n && IsSpace(tag[i])) ++i;
        if (i >= n || (tag[i] != '"' && tag[i] != '\'')) return false;
        const char quote = tag[i++];
        size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) end = n;
        if (attr == name) {
            value = DecodeXmlEntities(tag.substr(i, end - i));
            return true;
        }
        i = end < n ? end + 1 : n;
    }
}

// One pass over the text, with replacements not looked at again, so "&amp;lt;" becomes "&lt;" and
// not "<".
std::string DecodeXmlEntities(std::string_view text) {
    if (text.find('&') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '&') {
            out += c;
            ++i;
            continue;
        }
        // semi counts from the character after "&". For "&lt;" it is 2, and i moves on by semi + 2
        // = 4, past the "&" and the ";". The ten-character window keeps a stray "&" from searching
        // the whole text.
        const size_t semi = text.substr(i + 1, 10).find(';');
        if (semi != std::string_view::npos) {
            const std::string_view ref = text.substr(i + 1, semi);
            uint32_t cp = 0;
            const char* named = ref == "amp"    ? "&"
                                : ref == "lt"   ? "<"
                                : ref == "gt"   ? ">"
                                : ref == "quot" ? "\""
                                : ref == "apos" ? "'"
                                                : nullptr;
            if (named) {
                out += named;
                i += semi + 2;
                continue;
            }
            if (CharReference(ref, cp)) {
                AppendUtf8(out, cp);
                i += semi + 2;
                continue;
            }
        }
        out += '&';
        ++i;
    }
    return out;
}

// ---- the mesh builder

size_t TTinMeshBuilder::SlotOf(const TCellKey& k, size_t mask) {
    // splitmix64's finaliser: neighbouring cells spread over the whole table.
    uint64_t h = static_cast<uint64_t>(k.X) * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(k.Y);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
    // Masking stands in for a modulo, which requires a table size that is a power of two;
    // PushNewest starts at 1024 and doubles.
    return static_cast<size_t>(h ^ (h >> 31)) & mask;
}

int32_t TTinMeshBuilder::NewestIn(const TCellKey& key) const {
    if (FCells.empty()) return -1;
    const size_t mask = FCells.size() - 1;
    for (size_t i = SlotOf(key, mask);; i = (i + 1) & mask) {
        const TCellSlot& s = FCells[i];
        // A free slot proves the key absent, because slots are never emptied one by one; removing
        // single cells would break this probe.
        if (s.Newest < 0) return -1;
        if (s.Key == key) return s.Newest;
    }
}

int32_t TTinMeshBuilder::PushNewest(const TCellKey& key, int32_t seq) {
    // At most half full, so a probe always ends at a free slot.
    if ((FCellsUsed + 1) * 2 > FCells.size()) {
        std::vector<TCellSlot> old = std::move(FCells);
        // The first call finds an empty table and makes 1024 slots. These take 512 cells, and the
        // 513th doubles the table, as 513 * 2 = 1026 > 1024. Slots depend on the mask, so each
        // used one is placed anew.
        FCells.assign(std::max<size_t>(1024, old.size() * 2), TCellSlot());
        const size_t mask = FCells.size() - 1;
        for (const TCellSlot& s : old)
            if (s.Newest >= 0) {
                size_t i = SlotOf(s.Key, mask);
                while (FCells[i].Newest >= 0) i = (i + 1) & mask;
                FCells[i] = s;
            }
    }
    const size_t mask = FCells.size() - 1;
    size_t i = SlotOf(key, mask);
    while (FCells[i].Newest >= 0 && !(FCells[i].Key == key)) i = (i + 1) & mask;
    TCellSlot& s = FCells[i];
    // The cell's former newest point, or -1, becomes the Next of the new FCreated record. Each
    // cell is thus a linked list running from its latest point back to its first.
    const int32_t before = s.Newest;
    if (before < 0) ++FCellsUsed;
    s.Key = key;
    s.Newest = seq;
    return before;
}

// Cells twice the merge distance wide: the points within reach of a node lie in the 2 x 2 cells
// on the side of its own cell that it is nearer to.
bool TTinMeshBuilder::CellOf(double v, int64_t& cell, bool& upper) {
    const double c = v / (2 * MergeDist);
    // The limit keeps the cast and the neighbouring cell numbers within int64_t, and the negated
    // form refuses NaN too.
    if (!(std::fabs(c) < 9e15)) return false;
    const double f = std::floor(c);
    cell = static_cast<int64_t>(f);
    // For v = 10.0013 the quotient is 5000.65, so the cell is 5000 and upper is true: anything
    // within 0.001 lies in cell 5000 or 5001.
    upper = c - f >= 0.5;
    return true;
}

TTinMeshBuilder::TTinMeshBuilder(TMapDoc& doc, int32_t pointLayer)
    : FDocument(doc), FPointLayer(pointLayer), FPointLookup(std::make_unique<TPointLookup>(doc)) {}

TTinMeshBuilder::~TTinMeshBuilder() = default;

TMapPoint* TTinMeshBuilder::NearestCreated(const TTinMeshNode& node, double& dist) const {
    TMapPoint* best = nullptr;
    dist = std::numeric_limits<double>::infinity();
    int64_t cx, cy;
    bool ux, uy;
    if (FCreated.empty() || !CellOf(node.X, cx, ux) || !CellOf(node.Y, cy, uy)) return nullptr;
    // Among equally near points the earlier made one wins, as in the document's lookup.
    int32_t bestSeq = std::numeric_limits<int32_t>::max();
    for (int64_t gx = ux ? cx : cx - 1; gx <= (ux ? cx + 1 : cx); ++gx)
        for (int64_t gy = uy ? cy : cy - 1; gy <= (uy ? cy + 1 : cy); ++gy) {
            for (int32_t seq = NewestIn({gx, gy}); seq >= 0; seq = FCreated[static_cast<size_t>(seq)].Next) {
                TMapPoint* p = FCreated[static_cast<size_t>(seq)].Point;
                if (!(std::fabs(p->Z - node.Z) <= MergeDz)) continue;
                const double d = std::hypot(p->X - node.X, p->Y - node.Y);
                // A cell's list runs from newest to oldest and several cells are visited, so a tie
                // has to be settled by seq, not by which point is met first.
                if (d <= MergeDist && (d < dist || (d == dist && seq < bestSeq))) {
                    best = p;
                    dist = d;
                    bestSeq = seq;
                }
            }
        }
    return best;
}

TMapPoint* TTinMeshBuilder::NodePoint(TTinMeshNode& node) {
    if (node.Point) return node.Point;
    const TPt q{node.X, node.Y};
    TMapPoint* found = FPointLookup->NearestPointWithZ(q, MergeDist, node.Z, MergeDz);
    const double foundDist = found ? std::hypot(found->X - node.X, found->Y - node.Y) : 0;
    double createdDist = 0;
    // The strict comparison lets a point already in the document win a tie against one made by
    // this builder.
    if (TMapPoint* created = NearestCreated(node, createdDist);
        created && (!found || createdDist < foundDist))
        found = created;
    if (!found) {
        auto p = std::make_unique<TMapPoint>();
        p->Layer = FPointLayer;
        p->X = node.X;
        p->Y = node.Y;
        p->Z = node.Z;
        p->HasZ = true;
        found = p.get();
        TCellKey key;
        bool ux, uy;
        // A node whose coordinates are too large for a cell still gets its point, but later nodes
        // cannot merge with it.
        if (CellOf(node.X, key.X, ux) && CellOf(node.Y, key.Y, uy)) {
            const auto seq = static_cast<int32_t>(FCreated.size());
            FCreated.push_back({found, PushNewest(key, seq)});
        }
        // FPending owns the point until UsePoint moves it into the document. FCreated and
        // node.Point hold the bare address throughout, so the object must stay where it is when
        // ownership changes.
        FPending.emplace(found, std::move(p));
    }
    node.Point = found;
    return found;
}

void TTinMeshBuilder::UsePoint(TMapPoint* point) {
    if (!point) return;
    if (point->Id > 0) {
        // A point added below has a positive Id on its next use and arrives here, but its Id is
        // already in FUsedIds, so it is not counted as an existing one.
        if (FUsedIds.emplace(point->Id, 0).second) ++FExistingCount;
        return;
    }
    const auto it = FPending.find(point);
    if (it == FPending.end()) return;
    std::unique_ptr<TMapPoint> own = std::move(it->second);
    FPending.erase(it);
    FDocument.ApplyLayerDefaults(own.get());
    TMapObject* added = FDocument.AddObject(std::move(own));
    FUsedIds.emplace(added->Id, 1);
    ++FNewCount;
}

TTinEnt* TTinMeshBuilder::AddTin(TTinMeshNodes& nodes, const TIdArray& triples, int32_t triangleCount,
                                 const std::vector<uint8_t>* off, int32_t tinLayer, const std::string& name) {
    FPending.reserve(FPending.size() + nodes.size());
    FUsedIds.reserve(FUsedIds.size() + nodes.size());
    auto tin = std::make_unique<TTinEnt>();
    tin->Layer = tinLayer;
    // An incomplete last triple is ignored and a negative count becomes 0: with triangleCount 5
    // and ten indices, min(5, 3) leaves three triangles.
    const size_t count = std::min(static_cast<size_t>(std::max(triangleCount, 0)), triples.size() / 3);
    tin->Tris.reserve(count * 3);
    std::vector<bool> offFlags;
    bool anyOff = false;
    for (size_t t = 0; t < count; ++t) {
        TMapPoint* p[3] = {nullptr, nullptr, nullptr};
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const int32_t index = triples[3 * t + k];
            if (index < 0 || static_cast<size_t>(index) >= nodes.size()) {
                valid = false;
                break;
            }
            p[k] = NodePoint(nodes[static_cast<size_t>(index)]);
        }
        // Distinct nodes can merge into one point and collapse a triangle. The check comes before
        // UsePoint, so a dropped triangle puts no new points into the document.
        if (!valid || p[0] == p[1] || p[1] == p[2] || p[0] == p[2]) {
            ++FDroppedCount;
            continue;
        }
        for (TMapPoint* q : p) UsePoint(q);
        // A second loop, because a pending point gets the Id stored here when UsePoint adds it to
        // the document.
        for (TMapPoint* q : p) tin->Tris.push_back(q->Id);
        // off is indexed by the incoming triangle, offFlags by the kept one. If triangle 0 is
        // dropped and 1 is off, the flag lands at offFlags[0]. Triangles beyond the end of off
        // count as on.
        const bool isOff = off && t < off->size() && (*off)[t] != 0;
        offFlags.push_back(isOff);
        anyOff = anyOff || isOff;
    }
    // With no triangle kept, UsePoint has not run in this call, so the document is unchanged when
    // null is returned.
    if (tin->Tris.empty()) return nullptr;
    if (anyOff) tin->Off = std::move(offFlags);
    tin->Mode = tmBoundary;
    tin->SrcId = 0;
    tin->Name = FDocument.UniqueTinName(Trim(name), nullptr);
    auto* added = static_cast<TTinEnt*>(FDocument.AddObject(std::move(tin)));
    FDocument.AfterObjectChanged(added, true);
    return added;
}
