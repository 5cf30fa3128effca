/*
 * Builds map objects from DAT records by matching table and column names against the template and
 * taking the geometry from TDatGeom. ImportDat loads the files, runs one TDatImporter over them
 * and collects its result through Finish. Within a file, point records go first, then lines and
 * surfaces, then texts and symbols, because lines and surfaces reuse the points already made.
 * IdMap finds points by their id in the current file, CoordMap by place across files, so shapes
 * that meet share their vertices.
 */
#include "exchange/dat/uDatImport.h"

#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>

namespace {

constexpr size_t MessageCap = 50;
const char* const FrameTable = "T_OBJ_ATTRHA";

// One key per millimetre cell; the cells of coordinates far outside any map are clamped so that
// rounding cannot overflow (such points still get a key of their own place on the edge).
int64_t CoordKey(double x, double y) {
    // X 650000.123 and Y 200000.456 become 650000123 and 200000456, joined as 650000123200000456.
    // The sum is unsigned because it may wrap for huge values, which signed arithmetic must not
    // do. Infinity is caught by the clamp; NaN passes through it and is turned into 0.
    const auto mm = [](double v) {
        const double s = std::clamp(v * 1000.0, -1e15, 1e15);
        return static_cast<uint64_t>(RoundHalfEven(std::isfinite(s) ? s : 0.0));
    };
    return static_cast<int64_t>(mm(x) * 1000000000ull + mm(y));
}

// The DAT column that field i of the template table reads in row; -1 for none. A template with
// "PARCEL_ID1" and "PARCEL_ID2" side by side reads rows two fields short as lacking those two.
int32_t ColumnFor(const TTableDef& table, const TDatRow& row, int32_t i) {
    const auto n = static_cast<int32_t>(table.Fields.size());
    const int32_t k = table.IndexOfField("PARCEL_ID1");
    // With 10 template fields, PARCEL_ID1 at 3 and a row of 8 fields, fields 0 to 2 keep their
    // column, 3 and 4 have none, and field 5 reads column 3. Any other row length is read one to
    // one.
    if (k >= 0 && k + 1 < n && SameTextAscii(table.Fields[k + 1]->name, "PARCEL_ID2") &&
        static_cast<int32_t>(row.size()) + 2 == n) {
        if (i == k || i == k + 1) return -1;
        if (i > k + 1) return i - 2;
    }
    return i;
}

// A field unknown to the template, a column the row lacks and a row that is too short all give an
// empty text, so callers need a single test.
std::string RowValue(const TTableDef& table, const TDatRow& row, std::string_view field) {
    const int32_t i = table.IndexOfField(field);
    if (i < 0) return {};
    const int32_t col = ColumnFor(table, row, i);
    return col < 0 ? std::string() : DatField(row, static_cast<size_t>(col));
}

bool HasField(const TTableDef& table, std::string_view field) {
    return table.IndexOfField(field) >= 0;
}

// The geometry is part of the search because one table may feed separate point, line and polygon
// layers. The first match in template order wins; the template owns the result.
const TLayerDef* LayerFor(const TTemplate& tmpl, std::string_view table, TLayerGeom geometry) {
    for (const auto& l : tmpl.Layers)
        if (l->geometry == geometry && SameTextAscii(l->table, table)) return l.get();
    return nullptr;
}

bool IsEmptyOrZero(const std::string& v) {
    return v.empty() || v == "0";
}

// The regular files of folder (sorted by name) for which match(name) holds; the first is taken.
template <class F> std::string FirstFileInFolder(const std::filesystem::path& folder, F&& match) {
    std::vector<std::string> names;
    std::error_code ec;
    // A bare file name has an empty parent folder, hence ".". The error_code calls make an
    // unreadable folder end the search without a match and without an exception.
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code fe;
        if (!it->is_regular_file(fe)) continue;
        const std::string name = it->path().filename().string();
        if (match(name)) names.push_back(name);
    }
    if (names.empty()) return {};
    // Directory order is unspecified, so sorting makes the choice repeatable when several names
    // match.
    std::sort(names.begin(), names.end());
    return (folder / names.front()).string();
}

} // namespace

bool IsNeighbourDatFile(const std::string& fileName) {
    return LowerAscii(std::filesystem::path(fileName).filename().string()).starts_with("szomszed_(");
}

// Works from either file of the pair: the given one goes to its own parameter, the other is
// searched in the same folder, and the result tells whether it was found. "szomszed_(12)_abc.dat"
// leads to "abc.dat", and "abc.dat" leads to a name that starts with "szomszed_(" and ends with
// ")_abc.dat". Names are compared without regard to case.
bool FindDatNeighbourFile(const std::string& fileName, std::string& mainFile, std::string& neighbourFile) {
    const std::filesystem::path path(fileName);
    const std::filesystem::path folder = path.parent_path();
    const std::string name = path.filename().string();
    if (IsNeighbourDatFile(fileName)) {
        neighbourFile = fileName;
        mainFile.clear();
        const size_t cut = name.find(")_");
        if (cut != std::string::npos && cut + 2 < name.size()) {
            const std::string wanted = FoldCaseUnicode(name.substr(cut + 2));
            mainFile =
                FirstFileInFolder(folder, [&](const std::string& n) { return FoldCaseUnicode(n) == wanted; });
        }
        return !mainFile.empty();
    }
    mainFile = fileName;
    const std::string prefix = FoldCaseUnicode("szomszed_(");
    const std::string suffix = FoldCaseUnicode(")_" + name);
    neighbourFile = FirstFileInFolder(folder, [&](const std::string& n) {
        const std::string f = FoldCaseUnicode(n);
        return f.size() >= prefix.size() + suffix.size() && f.starts_with(prefix) && f.ends_with(suffix);
    });
    return !neighbourFile.empty();
}

// Each record that has not ceased votes with its FEKVES, and values outside 1 to 3 are ignored.
// The result is 0 when nothing votes or an argument is null.
int32_t DatMapScale(const TTemplate* tmpl, const TDatFile* dat) {
    if (!tmpl || !dat) return 0;
    int32_t votes[4] = {0, 0, 0, 0};
    for (const char* name : {"T_OBJ_ATTRBC", "T_OBJ_ATTRBD"}) {
        const TDatTable* t = dat->Table(name);
        const TTableDef* def = tmpl->TableByName(name);
        if (!t || !def || !HasField(*def, "FEKVES")) continue;
        for (const TDatRow& row : t->Rows) {
            if (!IsEmptyOrZero(RowValue(*def, row, "MEGSZ_DATUM"))) continue;
            const int64_t v = DatInt(RowValue(*def, row, "FEKVES"));
            if (v >= 1 && v <= 3) ++votes[v];
        }
    }
    // Ties go to the value tried first, since a later one needs strictly more votes. With 5 votes
    // for 1, 2 for 3 and 5 for 2, best stays 1 and the scale is 1000. With no votes best stays 0,
    // whose scale is 0.
    int32_t best = 0;
    for (int32_t v : {1, 3, 2})
        if (votes[v] > (best ? votes[best] : 0)) best = v;
    static const int32_t scales[4] = {0, 1000, 4000, 2000};
    return scales[best];
}

void ImportDat(TDatImportResult& result, TMapDoc& doc, const std::string& mainFile,
               const std::string& neighbourFile) {
    // Both files are read before the importer exists, so one that cannot be loaded throws while
    // the map is still untouched.
    TDatFile mainDat;
    TDatFile neighbourDat;
    if (!mainFile.empty()) mainDat.LoadFromFile(mainFile);
    if (!neighbourFile.empty()) neighbourDat.LoadFromFile(neighbourFile);

    TDatImporter importer(doc);
    if (neighbourFile.empty()) {
        importer.Import(mainDat);
    } else {
        // With a neighbour file, that file is imported in full and the main file adds only its
        // frame table. The same importer serves both, so frame corners find the points the
        // neighbour file made at the same place.
        importer.Import(neighbourDat);
        if (!mainFile.empty()) importer.ImportFrame(mainDat);
    }
    doc.SetMapData("datTitle", mainFile.empty() ? neighbourDat.Title : mainDat.Title);
    result = importer.Finish();
    // Has to follow the assignment from Finish, which replaces the whole result. The neighbour
    // file is asked only when the main file gives no scale.
    result.MapScale = mainFile.empty() ? 0 : DatMapScale(doc.Template.get(), &mainDat);
    if (result.MapScale < 1 && !neighbourFile.empty())
        result.MapScale = DatMapScale(doc.Template.get(), &neighbourDat);
    doc.SetModified(true);
}

TDatImporter::TDatImporter(TMapDoc& doc) : Doc(doc) {
    // A map fresh from its template has chosen no default layers yet: the vertex layer is the point
    // layer it would choose (else vertices went to a layer the template does not have).
    if (Doc.DefPointLayer < 0 && Doc.DefLineLayer < 0) Doc.PickDefaultLayers();
    VertexLayer = Doc.DefPointLayer >= 0 ? Doc.DefPointLayer : Doc.DefaultVertexLayer();
    if (VertexLayer < 0) VertexLayer = 0;
}

// Works on a copy, so the collected state stays as it was. With 53 different messages the text
// holds the first 50 and a last line counting the other 3.
TDatImportResult TDatImporter::Finish() const {
    TDatImportResult r = Result;
    std::string text;
    for (const std::string& m : MessageList) text += m + "\r\n";
    if (Overflow > 0) text += fmt::format("... és még {} további üzenet.", Overflow);
    r.Messages = Trim(text);
    return r;
}

// Messages are compared by their full text, so a general note raised for every arc appears once
// and repeats do not add to Overflow. Messages with a record number or id differ and take separate
// places.
void TDatImporter::AddMessage(const std::string& text) {
    if (!SeenMessages.insert(text).second) return;
    if (MessageList.size() < MessageCap)
        MessageList.push_back(text);
    else
        ++Overflow;
}

void TDatImporter::Import(const TDatFile& dat) {
    const TDatGeom geom(dat);
    CoordMap.reserve(CoordMap.size() + geom.Points.size());
    IdMap.reserve(geom.Points.size());
    for (const std::string& m : geom.Messages) AddMessage(m);
    Result.Skipped += static_cast<int32_t>(geom.Messages.size());
    // Ids are valid within one file only; kept ids would tie this file's shapes to points of the
    // file before. CoordMap is kept on purpose, to join the files by place.
    IdMap.clear();
    // The point pass comes first so that a vertex finds the point object with its attributes. The
    // other way round, PointFor would make a bare vertex there and the record would then add a
    // second point at the same place.
    ImportObjTables(dat, geom, true, {});
    ImportObjTables(dat, geom, false, {});
    ImportTexts(dat, geom);
    ImportSymbols(dat, geom);
    if (const TDatTable* t = dat.Table("T_MEGSZ_DATUMG")) Result.Ceased += t->RowCount();
}

void TDatImporter::ImportFrame(const TDatFile& dat) {
    if (!dat.Table(FrameTable)) return;
    const TDatGeom geom(dat);
    IdMap.clear();
    ImportObjTables(dat, geom, false, FrameTable);
}

// Walks the object tables in file order. pointPass chooses between point records and the rest; a
// non-empty onlyTable limits the walk to that table.
void TDatImporter::ImportObjTables(const TDatFile& dat, const TDatGeom& geom, bool pointPass,
                                   const std::string& onlyTable) {
    const TTemplate& tmpl = *Doc.Template;
    for (const std::string& name : dat.TableNames) {
        if (!name.starts_with("T_OBJ_ATTR") || (!onlyTable.empty() && name != onlyTable)) continue;
        const TDatTable& t = *dat.Table(name);
        const TTableDef* def = tmpl.TableByName(name);
        if (!def) {
            // The tables are walked once per pass, so an unknown one is counted and reported in
            // the point pass only.
            if (pointPass) {
                Result.Skipped += t.RowCount();
                AddMessage("A sablonban nem szereplő tábla: " + name);
            }
            continue;
        }
        const bool geoAe = HasField(*def, "GEO_AE_ID");
        const bool felulet = HasField(*def, "FELULET_ID");
        const bool vonal = HasField(*def, "VONAL_ID");
        int32_t number = 0;
        for (const TDatRow& row : t.Rows) {
            ++number;
            // 1 is a point, 2 a line, 3 a surface. A table with GEO_AE_ID states the kind in each
            // record; otherwise the id column in the template decides it for the whole table.
            const int64_t kind = geoAe     ? DatInt(RowValue(*def, row, "OBJ_KITERJ"))
                                 : felulet ? 3
                                 : vonal   ? 2
                                           : 1;
            // A record belongs to exactly one pass, which also keeps ceased records from being
            // counted twice. An unknown kind falls into the second pass, gets no layer and is
            // counted as skipped there.
            if ((kind == 1) != pointPass) continue;
            if (IsCeased(*def, row)) {
                ++Result.Ceased;
                continue;
            }
            if (kind == 1) {
                MakePointObject(geom, *def, row,
                                DatInt(RowValue(*def, row, geoAe ? "GEO_AE_ID" : "PONT_ID")));
                continue;
            }
            const TLayerDef* layer = nullptr;
            std::vector<std::unique_ptr<TMapObject>> objects;
            if (kind == 2) {
                layer = LayerFor(tmpl, name, lgLine);
                // Without a layer nothing is built, so a skipped record leaves no vertex points.
                if (layer)
                    if (auto line =
                            BuildLine(geom, DatInt(RowValue(*def, row, vonal ? "VONAL_ID" : "GEO_AE_ID"))))
                        objects.push_back(std::move(line));
            } else if (kind == 3) {
                layer = LayerFor(tmpl, name, lgPolygon);
                if (layer)
                    objects =
                        BuildSurface(geom, DatInt(RowValue(*def, row, felulet ? "FELULET_ID" : "GEO_AE_ID")));
            }
            if (!layer || objects.empty()) {
                ++Result.Skipped;
                AddMessage(fmt::format("{}: nem értelmezhető geometria ({}. rekord)", name, number));
                continue;
            }
            // A surface with two outer rings arrives as two objects. Both get the record's fields
            // and count in Polygons, while FrameRecords below rises by one per record.
            for (auto& o : objects) {
                o->Layer = layer->no;
                TMapObject* added = Doc.AddObject(std::move(o));
                SetRowFields(added, *def, row);
                ++(kind == 2 ? Result.Lines : Result.Polygons);
            }
            if (name == FrameTable) ++Result.FrameRecords;
        }
    }
}

void TDatImporter::MakePointObject(const TDatGeom& geom, const TTableDef& table, const TDatRow& row,
                                   int64_t pointId) {
    const TLayerDef* layer = LayerFor(*Doc.Template, table.id, lgPoint);
    const auto c = geom.Points.find(pointId);
    if (!layer || c == geom.Points.end()) {
        ++Result.Skipped;
        AddMessage(table.id + ": hiányzó pont vagy réteg (" + IntToStr(pointId) + ")");
        return;
    }
    auto made = std::make_unique<TMapPoint>();
    made->X = c->second.X;
    made->Y = c->second.Y;
    made->Z = c->second.Z;
    made->HasZ = c->second.HasZ;
    made->Layer = layer->no;
    auto* p = static_cast<TMapPoint*>(Doc.AddObject(std::move(made)));
    SetRowFields(p, table, row);
    // Without a symbol code in the record, the symbol comes from the point code, and failing that
    // from the layer defaults. Sym is emptied first so that an empty Sym afterwards means the
    // point code gave none.
    if (IsEmptyOrZero(RowValue(table, row, "JELKULCS"))) {
        p->Sym.clear();
        const std::string pointCode = RowValue(table, row, "PONTKOD");
        if (!pointCode.empty())
            if (const TSymbol* s =
                    Doc.Template->SymbolWithCode(Doc.Template->SymbolOfPointCode(table.id, pointCode)))
                p->Sym = s->id;
        if (p->Sym.empty()) Doc.ApplyLayerDefaults(p);
    }
    ++Result.Points;
    IdMap[pointId] = p;
    // emplace leaves an existing entry alone: of several point records in one millimetre cell, the
    // first stands for the place. The others remain objects of their own, reachable by id.
    CoordMap.emplace(CoordKey(p->X, p->Y), p);
}

TMapPoint* TDatImporter::PointFor(const TDatGeom& geom, int64_t pointId) {
    if (const auto it = IdMap.find(pointId); it != IdMap.end()) return it->second;
    const auto c = geom.Points.find(pointId);
    if (c == geom.Points.end()) {
        AddMessage("Hiányzó pont: " + IntToStr(pointId));
        return nullptr;
    }
    TMapPoint*& slot = CoordMap[CoordKey(c->second.X, c->second.Y)];
    if (!slot) {
        auto made = std::make_unique<TMapPoint>();
        made->X = c->second.X;
        made->Y = c->second.Y;
        made->Layer = VertexLayer;
        Doc.ApplyLayerDefaults(made.get());
        slot = static_cast<TMapPoint*>(Doc.AddObject(std::move(made)));
        ++Result.AuxVertices;
    }
    // Remembers the id even when the point was found by place, so the next use of it ends at the
    // first lookup.
    IdMap[pointId] = slot;
    return slot;
}

// Adds to chain without clearing it, so a border can be put together from several lines. Walking
// backwards reverses both the order of the segments and their ends: 1-2, 2-3 becomes 3, 2, 1. The
// end shared by two segments is stored once.
bool TDatImporter::WalkSegs(const TDatGeom& geom, const TDatSegs& segs, bool backwards,
                            std::vector<int32_t>& chain) {
    bool ok = true;
    const auto append = [&](const TMapPoint* p) {
        if (!p) {
            // The walk goes on after a missing point so that the others missing are reported too;
            // the caller drops the chain because of the false result.
            ok = false;
            return;
        }
        if (chain.empty() || chain.back() != p->Id) chain.push_back(p->Id);
    };
    const size_t n = segs.size();
    for (size_t i = 0; i < n; ++i) {
        const TDatSeg& s = segs[backwards ? n - 1 - i : i];
        const int64_t firstId = backwards ? s.EndId : s.StartId;
        const int64_t secondId = backwards ? s.StartId : s.EndId;
        if (s.Arc) AddMessage("Az ív a húrjával szerepel a térképen.");
        const TMapPoint* first = PointFor(geom, firstId);
        // A gap is reported but is no failure: the next point is appended all the same, so a
        // straight edge bridges it. As chain may come from an earlier border line, the joints
        // between lines are checked as well.
        if (first && !chain.empty() && first->Id != chain.back())
            AddMessage("Szakadás a vonalláncban vagy a határban a(z) " + IntToStr(firstId) +
                       " azonosítójú pontnál.");
        append(first);
        append(PointFor(geom, secondId));
    }
    return ok;
}

std::unique_ptr<TMapObject> TDatImporter::BuildLine(const TDatGeom& geom, int64_t lineId) {
    const auto it = geom.Lines.find(lineId);
    if (it == geom.Lines.end() || it->second.empty()) return nullptr;
    std::vector<int32_t> chain;
    // A lone segment from a point to itself leaves one id in the chain, which makes no line.
    if (!WalkSegs(geom, it->second, false, chain) || chain.size() < 2) return nullptr;
    auto line = CreateByKind(okPolyline);
    static_cast<TPolyEnt&>(*line).Rings.push_back(std::move(chain));
    return line;
}

// Joins the border's lines in sequence, those with Flag off walked backwards. A missing line fails
// the ring, but the rest is still walked for its messages.
bool TDatImporter::BuildBorderRing(const TDatGeom& geom, int64_t borderId, std::vector<int32_t>& ring) {
    ring.clear();
    const auto border = geom.Borders.find(borderId);
    if (border == geom.Borders.end()) return false;
    bool ok = true;
    for (const TDatPart& part : border->second) {
        const auto segs = geom.BorderLines.find(part.RefId);
        if (segs == geom.BorderLines.end()) {
            ok = false;
            continue;
        }
        if (!WalkSegs(geom, segs->second, !part.Flag, ring)) ok = false;
    }
    if (ring.size() > 1) {
        // Rings are stored without repeating the first vertex: 1, 2, 3, 1 becomes 1, 2, 3. An open
        // border is reported and kept as it is. Fewer than 3 vertices is a failure.
        if (ring.back() == ring.front())
            ring.pop_back();
        else
            AddMessage("Nem záródó határ: " + IntToStr(borderId));
    }
    return ok && ring.size() > 2;
}

// Makes one polygon per outer ring, then hands out the holes. Two loops are needed because a hole
// may come before its outer ring in the sequence. One ring that cannot be built discards the whole
// surface, so no polygon appears with a hole missing.
std::vector<std::unique_ptr<TMapObject>> TDatImporter::BuildSurface(const TDatGeom& geom, int64_t surfaceId) {
    std::vector<std::unique_ptr<TMapObject>> polys;
    const auto parts = geom.Surfaces.find(surfaceId);
    if (parts == geom.Surfaces.end()) return polys;
    const auto coords = [&](const std::vector<int32_t>& ids) {
        TPtArray pts;
        pts.reserve(ids.size());
        for (int32_t id : ids)
            if (const TMapPoint* p = Doc.FindPointById(id)) pts.push_back({p->X, p->Y});
        return pts;
    };
    std::vector<TPtArray> outers;
    std::vector<int32_t> ring;
    for (const TDatPart& part : parts->second) {
        if (!part.Flag) continue;
        if (!BuildBorderRing(geom, part.RefId, ring)) return {};
        // outers and polys grow together: index k means the same part in both, which the choice of
        // best below relies on.
        outers.push_back(coords(ring));
        auto poly = CreateByKind(okPolygon);
        static_cast<TPolyEnt&>(*poly).Rings.push_back(ring);
        polys.push_back(std::move(poly));
    }
    for (const TDatPart& part : parts->second) {
        if (part.Flag) continue;
        if (polys.empty() || !BuildBorderRing(geom, part.RefId, ring)) return {};
        size_t best = 0;
        // With a single outer ring there is nothing to choose. Otherwise the corners and edge
        // midpoints of the hole are counted inside each outer ring and the highest count wins; the
        // midpoints still have a say where corners lie on the ring itself.
        if (polys.size() > 1) {
            const TPtArray hole = coords(ring);
            int32_t bestCount = 0;
            double bestArea = 0;
            for (size_t k = 0; k < outers.size(); ++k) {
                int32_t count = 0;
                for (size_t i = 0; i < hole.size(); ++i) {
                    const TPt a = hole[i];
                    const TPt b = hole[(i + 1) % hole.size()];
                    count += PointInPolygon(a, outers[k]) +
                             PointInPolygon({(a.X + b.X) / 2, (a.Y + b.Y) / 2}, outers[k]);
                }
                const double area = std::fabs(PolygonArea(outers[k]));
                // On equal counts the smaller ring wins, which picks the inner of two nested ones.
                // A square hole scoring 8 in rings of area 100 and 40 goes to the one of 40. The
                // count > 0 test keeps area from deciding when no point is inside; the hole then
                // stays with the first polygon and is reported.
                if (count > bestCount || (count > 0 && count == bestCount && area < bestArea)) {
                    best = k;
                    bestCount = count;
                    bestArea = area;
                }
            }
            if (bestCount == 0)
                AddMessage(fmt::format("A(z) {} felület lyuka egyik külső gyűrűn sincs belül.", surfaceId));
        }
        static_cast<TPolyEnt&>(*polys[best]).Rings.push_back(ring);
    }
    if (polys.size() > 1)
        AddMessage(fmt::format(
            "A(z) {} felület {} különálló részből áll: minden rész külön poligon, azonos adatokkal.",
            surfaceId, polys.size()));
    return polys;
}

// Writes the row into an object already added to the map. The guard lives until the method
// returns, so it spans every SetFieldValue here. Empty fields are not written, which leaves what
// the object already holds.
void TDatImporter::SetRowFields(TMapObject* obj, const TTableDef& table, const TDatRow& row) {
    const TAutoFillOff off(Doc);
    for (size_t i = 0; i < table.Fields.size(); ++i) {
        const int32_t col = ColumnFor(table, row, static_cast<int32_t>(i));
        if (col < 0) continue;
        const std::string& value = DatField(row, static_cast<size_t>(col));
        if (!value.empty()) Doc.SetFieldValue(obj, table.Fields[i]->name, value);
    }
}

// A template table without MEGSZ_DATUM yields an empty value, so none of its records counts as
// ceased.
bool TDatImporter::IsCeased(const TTableDef& table, const TDatRow& row) const {
    return !IsEmptyOrZero(RowValue(table, row, "MEGSZ_DATUM"));
}

void TDatImporter::ImportTexts(const TDatFile& dat, const TDatGeom& geom) {
    ImportPlaced(dat, geom, false);
}

void TDatImporter::ImportSymbols(const TDatFile& dat, const TDatGeom& geom) {
    ImportPlaced(dat, geom, true);
}

// "T_FELIRAT" and "T_SZIMBOLUM" rows: objects placed at a point of "T_PONT".
void TDatImporter::ImportPlaced(const TDatFile& dat, const TDatGeom& geom, bool symbols) {
    const char* name = symbols ? "T_SZIMBOLUM" : "T_FELIRAT";
    const TDatTable* t = dat.Table(name);
    if (!t) return;
    const TTableDef* def = Doc.Template->TableByName(name);
    // One null test covers both a table unknown to the template and a missing layer, so def is
    // certain to be set in the loop below.
    const TLayerDef* layer = def ? LayerFor(*Doc.Template, name, symbols ? lgSymbol : lgText) : nullptr;
    if (!layer) {
        Result.Skipped += t->RowCount();
        return;
    }
    for (const TDatRow& row : t->Rows) {
        if (IsCeased(*def, row)) {
            ++Result.Ceased;
            continue;
        }
        // The symbol is looked up before anything is built, so a row with an unknown code adds
        // nothing to the map.
        const TSymbol* symbol = nullptr;
        if (symbols) {
            const std::string code = RowValue(*def, row, "JELKULCS");
            symbol = Doc.Template->SymbolWithCode(code);
            if (!symbol) {
                ++Result.Skipped;
                AddMessage("Ismeretlen jelkulcs: " + code);
                continue;
            }
        }
        // Only the coordinates are taken from the point; unlike a line vertex, no point object is
        // made or shared.
        const auto c =
            geom.Points.find(DatInt(RowValue(*def, row, symbols ? "PONT_ID_SZIMB" : "PONT_ID_TEXT")));
        if (c == geom.Points.end()) {
            ++Result.Skipped;
            continue;
        }
        std::unique_ptr<TMapObject> obj;
        if (symbols) {
            auto s = std::make_unique<TSymbolEnt>();
            s->X = c->second.X;
            s->Y = c->second.Y;
            s->Sym = symbol->id;
            s->Scale = 1.0;
            obj = std::move(s);
        } else {
            auto text = std::make_unique<TTextEnt>();
            text->X = c->second.X;
            text->Y = c->second.Y;
            obj = std::move(text);
        }
        obj->Layer = layer->no;
        // AddObject takes the ownership, so the fields are set through the pointer it returns and
        // obj is not used again.
        SetRowFields(Doc.AddObject(std::move(obj)), *def, row);
        ++(symbols ? Result.Symbols : Result.Texts);
    }
}
