// TMapDoc: copies of objects between documents with their points, point data and counterparts, heights taken
// from points, and the line conversions of the drawing tools; also the folder file dialogs offer.
#include "model/uObjectCopy.h"

#include "model/uDiskCall.h"

#include "model/uMapDoc.h"

#include "model/uAppPaths.h"
#include "model/uPointLookup.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace {

// Attribute and field name that ties an object to its counterpart in another document.
// FindCounterpart matches on it, and copies made without keepAttrs lose it.
const std::string GeobjIdField = "GEOBJ_ID";
// Copies, counterparts and heights take a point up to this far; joins and closing need less.
constexpr double PointTol = 0.0001;

// With a lookup the document's own search is not used at all, so the lookup has to hold the same
// points as doc. CopyObjectFrom adds the points it creates to keep the two in step.
TMapPoint* NearestIn(const TMapDoc& doc, const TPointLookup* lookup, TPt p) {
    return lookup ? lookup->NearestPoint(p, PointTol) : doc.NearestPoint(p, PointTol, 0);
}

// True when an automatic rule of the table fills this field from a value containing the GEOBJ_ID
// placeholder. CopyPointData leaves such fields alone, since their text identifies the source
// object.
bool HasGeobjIdRule(const TTableDef& table, const std::string& field) {
    return std::any_of(table.Autos.begin(), table.Autos.end(), [&](const auto& r) {
        return SameTextAscii(r->field, field) && HasGeobjIdPlaceholder(r->value);
    });
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The folder of a file when it exists. One on a disk that does not answer soon (a file server that
// stopped) counts as missing: a dialog started there would wait with it.
std::string ExistingFolderOf(const std::string& file) {
    if (file.empty()) return {};
    // A bare file name has an empty parent path and so counts as having no folder.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    TDiskLook look;
    // The order of the tests matters: look is read after LookWithin has reported success, and an
    // existing entry must also be a directory.
    return !folder.empty() && LookWithin(folder.string(), DiskLookMs, look) && look.Found &&
                   S_ISDIR(look.State.st_mode)
               ? folder.string()
               : std::string();
}

// The two ends of one line in JoinLines, as indexes into its node list; -1 until nodeOf has
// assigned them.
struct TLineEnds {
    int32_t Start = -1; // node numbers
    int32_t End = -1;
};

} // namespace

void ClearGeobjId(TMapObject* obj) {
    // The check for an existing line is needed: SetAttrValue with an empty value deletes a line
    // that exists but would add an empty one to an object without it.
    if (obj && obj->Attrs.IndexOfName(GeobjIdField) >= 0) obj->SetAttrValue(GeobjIdField, "");
}

// ---- copying between documents

TMapObject* TMapDoc::CopyObjectFrom(const TMapDoc& srcDoc, const TMapObject* srcObj, TPt offset,
                                    bool keepAttrs, TPointLookup* lookup) {
    // Clones the source, strips its identity, shifts it or remaps its point ids, then adds it to
    // this document. Returns nullptr when the source is null or when a line, polygon or arc no
    // longer has usable points after the remapping.
    if (!srcObj) return nullptr;
    std::unique_ptr<TMapObject> c = srcObj->Clone();
    // Clone keeps the id and selection state, which belong to the source; id 0 marks the object as
    // new.
    c->Id = 0;
    c->SetSelected(false);
    if (!keepAttrs) ClearGeobjId(c.get());

    // The id in this document of the source point srcId: a point already here, else a copy; 0 when
    // the source has no such point.
    auto mapPoint = [&](int32_t srcId) -> int32_t {
        const TMapPoint* p = srcDoc.FindPointById(srcId);
        if (!p) return 0;
        // A point within PointTol of the shifted position is reused, so lines that shared a vertex
        // still share it after copying. Source point (10, 20) with offset (5, 0) is looked for at
        // (15, 20).
        if (const TMapPoint* q = NearestIn(*this, lookup, TPt{p->X, p->Y} + offset)) return q->Id;
        // The recursion is one level deep: a point takes the first branch below, which never calls
        // mapPoint.
        const TMapObject* q = CopyObjectFrom(srcDoc, p, offset, keepAttrs, lookup);
        return q ? q->Id : 0;
    };

    if (auto* p = dynamic_cast<TMapPoint*>(c.get())) {
        p->X += offset.X;
        p->Y += offset.Y;
        // With the number emptied, AfterObjectChanged asks for a new one for this document.
        if (!keepAttrs) p->No.clear();
    } else if (auto* t = dynamic_cast<TTextEnt*>(c.get())) {
        t->X += offset.X;
        t->Y += offset.Y;
        // The flag position is a separate coordinate pair and must move too, because
        // TakeZFromPoint searches at the anchor point. If no point with a height is found there,
        // the cloned height stays.
        t->FlagX += offset.X;
        t->FlagY += offset.Y;
        TakeZFromPoint(t, nullptr);
    } else if (auto* s = dynamic_cast<TSymbolEnt*>(c.get())) {
        s->X += offset.X;
        s->Y += offset.Y;
        // The same symbol id may be drawn the opposite way round in the other template. Half a
        // turn keeps the look on the map: 270 degrees becomes 450, normalized to 90.
        if (&srcDoc != this) {
            const TSymbol* a = srcDoc.Template->SymbolById(s->Sym);
            const TSymbol* b = Template->SymbolById(s->Sym);
            if (IsReversedSymbolPair(a, b) || IsReversedSymbolPair(b, a))
                s->Angle = NormalizeDeg360(s->Angle + 180);
        }
        TakeZFromPoint(s, nullptr);
    } else if (auto* r = dynamic_cast<TRasterEnt*>(c.get())) {
        r->MoveBy(offset);
    } else if (auto* poly = dynamic_cast<TPolyEnt*>(c.get())) {
        for (TIdArray& ring : poly->Rings) {
            // A vertex whose source point is missing becomes 0. Different source points may also
            // fall on one point here, so the ring is normalized and its validity checked
            // afterwards.
            for (int32_t& id : ring) id = mapPoint(id);
            ring = NormalizeRing(ring, poly->IsPolygon());
        }
        // Without a valid first ring there is no object to copy, while a bad later ring is dropped
        // by itself.
        if (poly->Rings.empty() || !RingIsValid(poly->Rings[0], poly->IsPolygon())) return nullptr;
        // Runs from the last ring down to index 1, so an erase does not shift rings still to be
        // checked and ring 0 is never touched. With three rings, i takes the values 2 and 1.
        for (size_t i = poly->Rings.size(); i-- > 1;)
            if (!RingIsValid(poly->Rings[i], poly->IsPolygon())) poly->Rings.erase(poly->Rings.begin() + i);
    } else if (auto* arc = dynamic_cast<TArcEnt*>(c.get())) {
        for (size_t i = 0; i < arc->Pts.size(); ++i) {
            arc->Pts[i] = mapPoint(arc->Pts[i]);
            // Rejects an arc with a missing point, or one whose start and end have merged into the
            // same point here. A circle has just its centre, so the second test does not apply to
            // it.
            if (arc->Pts[i] == 0 || (i > 0 && arc->Pts[i] == arc->Pts[i - 1])) return nullptr;
        }
    } else if (auto* tin = dynamic_cast<TTinEnt*>(c.get())) {
        if (!keepAttrs) {
            // These ids refer to objects of the source document.
            tin->SrcId = 0;
            tin->SelPoints.clear();
            tin->SelBreaks.clear();
        }
        // Neighbouring triangles repeat the same corners, so each distinct id is searched or
        // copied once. A missing point is remembered as 0 as well.
        std::unordered_map<int32_t, int32_t> mapped;
        for (int32_t& id : tin->Tris) {
            auto it = mapped.find(id);
            if (it == mapped.end()) it = mapped.emplace(id, mapPoint(id)).first;
            id = it->second;
        }
        // Corners without a source point were mapped to 0 above; their triangles are taken out
        // here.
        tin->RemovePoint(0);
    }

    TMapObject* added = AddObject(std::move(c));
    // Runs after the object is in the document, and may still round coordinates, fill fields and
    // give a point its number.
    AfterObjectChanged(added, false);
    // The point enters the lookup after rounding, at its final position, so that later copies
    // using the same lookup find it.
    if (lookup)
        if (auto* p = dynamic_cast<TMapPoint*>(added)) lookup->AddPoint(p);
    return added;
}

bool TMapDoc::CopyPointData(TMapPoint* dst, const TMapDoc* srcDoc, const TMapPoint* src) {
    // Carries over what src has and dst lacks or holds differently. An empty value in src never
    // erases one in dst. Returns true when something was written.
    if (!dst || !srcDoc || !src || dst == src) return false;
    bool changed = false;
    if (!src->No.empty() && src->No != dst->No) {
        dst->No = src->No;
        changed = true;
    }
    if (!src->Code.empty() && src->Code != dst->Code) {
        // Goes through the setter so that rules depending on the code run; number and description
        // are written directly.
        SetPointCode(dst, src->Code);
        changed = true;
    }
    if (!src->Desc.empty() && src->Desc != dst->Desc) {
        dst->Desc = src->Desc;
        changed = true;
    }
    // A source height is always taken and reported as a change, even when dst already has the same
    // value.
    if (src->HasZ) {
        dst->Z = src->Z;
        dst->HasZ = true;
        changed = true;
    }
    // Symbol ids belong to a template, so the match is made through the symbol's code. If this
    // template has no symbol with that code, dst keeps its own.
    if (!src->Sym.empty())
        if (const TSymbol* s = srcDoc->Template->SymbolById(src->Sym))
            if (const TSymbol* mine = Template->SymbolWithCode(s->code); mine && mine->id != dst->Sym) {
                dst->Sym = mine->id;
                changed = true;
            }
    if (const TTableDef* table = TableOf(dst))
        for (const auto& f : table->Fields) {
            // Bound fields mirror properties such as the ones handled above, so copying them here
            // would write those properties a second way.
            if (f->system || !f->bind.empty() || HasGeobjIdRule(*table, f->name)) continue;
            const std::string v = srcDoc->GetFieldValue(src, f->name);
            if (v.empty() || v == GetFieldValue(dst, f->name)) continue;
            // A value that this document's code list does not contain is skipped; a field without
            // a known list accepts any value.
            if (const TCodeList* list = Template->CodeListByName(f->codeList);
                list && list->IndexOfCode(v) < 0)
                continue;
            SetFieldValue(dst, f->name, v);
            changed = true;
        }
    if (changed) SetModified(true);
    return changed;
}

TMapObject* TMapDoc::FindCounterpart(const TMapDoc& srcDoc, const TMapObject* srcObj) const {
    if (!srcObj) return nullptr;
    // Points are matched by position, everything else by GEOBJ_ID within the same kind; the first
    // match in document order is returned.
    if (auto* p = dynamic_cast<const TMapPoint*>(srcObj)) return NearestPoint({p->X, p->Y}, PointTol, 0);
    const std::string g = srcDoc.GetFieldValue(srcObj, GeobjIdField);
    // Without this test, a source without an id would match the first object that has none either.
    if (g.empty()) return nullptr;
    const TObjKind kind = srcObj->GetKind();
    for (const auto& o : Objects)
        if (o->GetKind() == kind && GetFieldValue(o.get(), GeobjIdField) == g) return o.get();
    return nullptr;
}

bool TMapDoc::TakeZFromPoint(TMapObject* obj, const TPointLookup* lookup) const {
    // Sets the height of a symbol or text from the point at its position. On false the object's
    // height is left as it was: wrong class, no point within PointTol, or a point without height.
    TPt at;
    double* z = nullptr;
    bool* hasZ = nullptr;
    if (auto* s = dynamic_cast<TSymbolEnt*>(obj)) {
        at = {s->X, s->Y};
        z = &s->Z;
        hasZ = &s->HasZ;
    } else if (auto* t = dynamic_cast<TTextEnt*>(obj)) {
        at = t->AnchorPoint();
        z = &t->Z;
        hasZ = &t->HasZ;
    } else {
        return false;
    }
    const TMapPoint* p = NearestIn(*this, lookup, at);
    if (!p || !p->HasZ) return false;
    *z = p->Z;
    *hasZ = true;
    return true;
}

// ---- line conversions

TPolyEnt* TMapDoc::AddPolyFromPoints(const TMapObject* proto, TObjKind kind, int32_t layerNo,
                                     const TIdArray& ids) {
    // A line or polygon proto is cloned whole; from another class Assign takes just the base
    // fields. Both ways give a TPolyEnt, which the static_cast below relies on.
    std::unique_ptr<TMapObject> c;
    if (proto && dynamic_cast<const TPolyEnt*>(proto)) {
        c = proto->Clone();
    } else {
        c = std::make_unique<TPolyEnt>(kind);
        if (proto) c->Assign(*proto);
    }
    auto* poly = static_cast<TPolyEnt*>(c.get());
    // A clone brings along its source's id, selection, rings and GEOBJ_ID, so all of these are
    // replaced.
    poly->Id = 0;
    poly->SetSelected(false);
    poly->Kind = kind;
    poly->Rings = {ids};
    ClearGeobjId(poly);
    AddObject(std::move(c));
    // The layer is set before the follow-up, because rounding, table and rules depend on it.
    SetObjectLayer(poly, layerNo);
    AfterObjectChanged(poly, false);
    return poly;
}

void TMapDoc::JoinLines(TIdArray& ids, const TMapObjArray& lines, std::string& errorText) const {
    // Chains lines by their end points. Ids {1,2}, {3,2}, {3,4} give {1,2,3,4}, the second line
    // being reversed. On failure ids stays empty and errorText says why; the lines themselves are
    // not changed.
    ids.clear();
    errorText.clear();
    if (lines.size() < 2) {
        errorText = "Legalább két vonal / vonallánc kell.";
        return;
    }
    std::vector<const TIdArray*> rings;
    for (const TMapObject* o : lines) {
        auto* poly = dynamic_cast<const TPolyEnt*>(o);
        if (!poly || poly->Kind != okPolyline || poly->Rings.empty() || poly->Rings[0].size() < 2) {
            errorText = "Csak vonal és vonallánc egyesíthető.";
            return;
        }
        rings.push_back(&poly->Rings[0]);
    }

    // A place where line ends meet. Points with different ids closer than PointTol share one node;
    // Ends counts the line ends there, so a closed line adds two to its node.
    struct TNode {
        int32_t Id;
        TPt Pt;
        int32_t Ends = 0;
    };
    std::vector<TNode> nodes;
    auto nodeOf = [&](int32_t id, int32_t& node) {
        const TMapPoint* p = FindPointById(id);
        if (!p) return false;
        const TPt pt{p->X, p->Y};
        for (size_t n = 0; n < nodes.size(); ++n)
            if (nodes[n].Id == id || PtDist(nodes[n].Pt, pt) < PointTol) {
                node = static_cast<int32_t>(n);
                return true;
            }
        nodes.push_back({id, pt, 0});
        node = static_cast<int32_t>(nodes.size() - 1);
        return true;
    };
    std::vector<TLineEnds> ends(rings.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        if (!nodeOf(rings[i]->front(), ends[i].Start) || !nodeOf(rings[i]->back(), ends[i].End)) {
            errorText = "Hiányzó töréspont.";
            return;
        }
        ++nodes[static_cast<size_t>(ends[i].Start)].Ends;
        ++nodes[static_cast<size_t>(ends[i].End)].Ends;
    }
    for (const TNode& n : nodes)
        if (n.Ends > 2) {
            errorText = "A vonalak elágaznak (egy végpontban kettőnél több találkozik).";
            return;
        }

    // An open chain must be walked from a free end, preferably the start of the first line. If no
    // node has a single end, the chain is closed and the walk starts at the first line.
    int32_t start = ends[0].Start;
    if (nodes[static_cast<size_t>(start)].Ends != 1)
        for (size_t n = 0; n < nodes.size(); ++n)
            if (nodes[n].Ends == 1) {
                start = static_cast<int32_t>(n);
                break;
            }

    std::vector<bool> used(rings.size(), false);
    size_t usedCount = 0;
    bool firstReversed = false;
    int32_t cur = start;
    TIdArray chain;
    while (true) {
        size_t i = 0;
        while (i < rings.size() && (used[i] || (ends[i].Start != cur && ends[i].End != cur))) ++i;
        if (i == rings.size()) break;
        used[i] = true;
        ++usedCount;
        // The piece is a copy because it may be reversed to begin at cur. Its first vertex is
        // skipped once the chain has begun, since the previous piece already ended there.
        TIdArray piece = *rings[i];
        const bool reversed = ends[i].Start != cur;
        if (reversed) {
            std::reverse(piece.begin(), piece.end());
            if (i == 0) firstReversed = true;
        }
        chain.insert(chain.end(), piece.begin() + (chain.empty() ? 0 : 1), piece.end());
        cur = reversed ? ends[i].Start : ends[i].End;
    }
    // Lines left over belong to a separate chain or loop that the walk could not reach.
    if (usedCount != rings.size()) {
        errorText = "A vonalak nem alkotnak egyetlen összefüggő láncot.";
        return;
    }
    // A closed chain ends on the very point it starts with, even where the last line ended on a
    // coincident point of another id.
    if (cur == start) chain.back() = chain.front();
    // The result follows the direction of the first line. For {2,1} and {2,3} the walk gives
    // {1,2,3}, which is turned into {3,2,1}.
    if (firstReversed) std::reverse(chain.begin(), chain.end());
    ids = std::move(chain);
}

TPolyEnt* TMapDoc::JoinLinesToPolyline(const TMapObjArray& lines, const TMapObject* proto, int32_t layerNo,
                                       std::string& errorText) {
    TIdArray chain;
    JoinLines(chain, lines, errorText);
    // On failure the original lines stay. On success they are removed last, since proto may be one
    // of them.
    if (chain.empty()) return nullptr;
    TPolyEnt* joined = AddPolyFromPoints(proto, okPolyline, layerNo, chain);
    RemoveObjects(lines);
    return joined;
}

int32_t TMapDoc::SplitIntoSegments(TPolyEnt* obj) {
    if (!obj) return 0;
    // Makes a two-point line for each pair of neighbouring vertices, skipping repeated ids:
    // {1,2,2,3} gives (1,2) and (2,3). obj serves as the prototype of the pieces, so it is removed
    // at the end.
    const std::vector<TIdArray> rings = obj->Rings;
    int32_t n = 0;
    for (const TIdArray& ring : rings)
        for (size_t i = 0; i + 1 < ring.size(); ++i)
            if (ring[i] != ring[i + 1]) {
                AddPolyFromPoints(obj, okPolyline, obj->Layer, {ring[i], ring[i + 1]});
                ++n;
            }
    RemoveObject(obj);
    return n;
}

TPolyEnt* TMapDoc::PolylineToPolygon(TPolyEnt* polyline, int32_t layerNo) {
    if (!polyline || polyline->Rings.empty()) return nullptr;
    // Uses the first ring. A polygon does not repeat its first vertex, so {1,2,3,1} becomes
    // {1,2,3}, also when the last point merely coincides with the first. Whenever nullptr is
    // returned, the polyline is still in place.
    TIdArray ids = polyline->Rings[0];
    if (ids.size() > 1) {
        const TMapPoint* a = FindPointById(ids.front());
        const TMapPoint* b = FindPointById(ids.back());
        if (ids.back() == ids.front() || (a && b && PtDist({a->X, a->Y}, {b->X, b->Y}) < PointTol))
            ids.pop_back();
    }
    if (ids.size() <= 2) return nullptr;
    TPtArray coords;
    coords.reserve(ids.size());
    for (int32_t id : ids) {
        const TMapPoint* p = FindPointById(id);
        if (!p) return nullptr;
        coords.push_back({p->X, p->Y});
    }
    // The polygon's ring is stored clockwise, whichever way the line was drawn.
    if (!IsClockwise(coords)) std::reverse(ids.begin(), ids.end());
    TPolyEnt* polygon = AddPolyFromPoints(polyline, okPolygon, layerNo, ids);
    RemoveObject(polyline);
    return polygon;
}

int32_t TMapDoc::PolygonToPolylines(TPolyEnt* polygon, int32_t layerNo) {
    if (!polygon) return 0;
    // Each ring of two or more points becomes its own closed polyline: {1,2,3} gives {1,2,3,1}.
    // Shorter rings are skipped and not counted.
    const std::vector<TIdArray> rings = polygon->Rings;
    int32_t n = 0;
    for (const TIdArray& ring : rings) {
        if (ring.size() < 2) continue;
        TIdArray ids = ring;
        ids.push_back(ring.front());
        AddPolyFromPoints(polygon, okPolyline, layerNo, ids);
        ++n;
    }
    RemoveObject(polygon);
    return n;
}

// ---- folders

std::string DocumentFolder(const TMapDoc* doc) {
    if (doc) {
        // The document's own file comes first, then the file it was read from, as long as the
        // folder exists.
        std::string folder = ExistingFolderOf(doc->FileName);
        if (folder.empty()) folder = ExistingFolderOf(doc->SourceFile);
        if (!folder.empty()) return WithSlash(folder);
    }
    return DefaultFolder();
}

std::string DefaultFolder() {
    std::string folder = UserDocumentsFolder();
    if (folder.empty()) folder = UserProfileFolder();
    return WithSlash(folder);
}
