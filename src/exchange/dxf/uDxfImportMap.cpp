/*
 * Turns a scanned drawing into a new map: the template comes first, then the objects, then what
 * can only be derived from the objects. Line types go in before layers because a layer looks its
 * line type up in the sink's LineTypeMap, and the layer numbers must stand in LayerMap before the
 * entity walk places objects. The walk runs twice over one shared TMapSink, points first, and
 * fills the document and the sink's counters. Text styles, style rules and the summary are then
 * worked out from those counters and from the finished objects.
 */
#include "exchange/dxf/uDxfMapSink.h"

#include "model/uErrors.h"
#include "model/uImportTemplate.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uTemplateSymbology.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <set>

namespace {
// Pattern lengths are in drawing units and become millimetres at the map scale through k. With
// LtScale 1, metres as unit and a scale of 500, k is 1 * 1 * 1000 / 500 = 2, so a dash of 1.5 is
// stored as 3.
void AddLineTypes(TDxfImport& imp, TMapSink& sink, TTemplate& tpl) {
    const TDxfImportOptions& o = imp.Options;
    const double k = imp.Dxf.LtScale * o.UnitFactor * 1000 / o.Scale;
    for (const auto& lt : imp.Dxf.LineTypes) {
        const std::string up = UpperAscii(lt->Name);
        if (up.empty() || up == "BYLAYER" || up == "BYBLOCK" || up == "CONTINUOUS") continue;
        const std::string id = imp.DecodeText(lt->Name);
        // A name the template already has is left alone, so a second definition never replaces the
        // first.
        if (tpl.LineTypeByName(id)) continue;
        auto t = std::make_unique<TLineType>();
        t->id = id;
        t->description = imp.DecodeText(lt->Description);
        for (const TDxfLtElem& el : lt->Elements) {
            TLtElem e;
            // The sign of the length carries the element type: positive is a dash, negative a gap,
            // and anything within 1e-12 of zero a dot, which needs no length.
            if (el.Length > 1e-12) {
                e.kind = ltDash;
                e.l = el.Length * k;
            } else if (el.Length >= -1e-12) {
                e.kind = ltDot;
            } else {
                e.kind = ltGap;
                e.l = -el.Length * k;
            }
            t->Elems.push_back(e);
            // A text does not replace the dash, dot or gap it comes with: it is pushed as an
            // element of its own right after it.
            if ((el.Flags & 2) && !el.Text.empty()) {
                TLtElem te;
                te.kind = ltText;
                te.t = DxfSpecialChars(imp.DecodeText(el.Text), o.CodePage);
                te.h = el.Scale * k;
                te.dx = el.OffsetX * k;
                te.dy = el.OffsetY * k;
                t->Elems.push_back(te);
            }
        }
        tpl.LineTypes.push_back(std::move(t));
        // The key is upper-cased so that layers find the type whatever the case they write it in;
        // the value keeps the decoded name.
        sink.LineTypeMap[up] = id;
        ++sink.Result.LineTypes;
    }
}

// Numbers the imported layers from 1 without holes and returns the last number, from which the
// caller continues for the vertex layer. Must run after AddLineTypes, which fills LineTypeMap.
int32_t AddLayers(TDxfImport& imp, TMapSink& sink, TTemplate& tpl) {
    const TDxfImportOptions& o = imp.Options;
    int32_t no = 0;
    for (const auto& info : imp.LayerInfos) {
        // A layer switched off by the user gets no number and no LayerMap entry; one without
        // entities is kept only with EmptyLayers.
        if (!info->Import || (info->Count <= 0 && !o.EmptyLayers)) continue;
        auto l = std::make_unique<TLayerDef>();
        l->no = ++no;
        l->name = imp.DecodeText(info->Name);
        l->geometry = lgAny;
        l->textStyle = "Alap";
        l->lineType = "folytonos";
        l->color = 0;
        l->lineWidth = 0.18;
        l->export_ = "none";
        if (const TDxfLayer* d = info->DxfLayer) {
            l->color = d->TrueColor >= 0 ? DxfTrueColor(d->TrueColor) : AciToRgb(d->Color);
            // A type with no entry in the map, CONTINUOUS for instance, leaves the layer on the
            // default line type set above.
            auto it = sink.LineTypeMap.find(UpperAscii(d->LineType));
            if (it != sink.LineTypeMap.end()) l->lineType = it->second;
            // Weights are hundredths of a millimetre, so 25 gives 0.25; the negative special
            // values keep the default 0.18.
            if (d->LineWeight >= 0) l->lineWidth = d->LineWeight / 100.0;
            // A negative colour number marks a layer that is off, and flag bit 1 a frozen one;
            // both are imported, but hidden.
            if (o.HideOffLayers && (d->Color < 0 || (d->Flags & 1))) l->visible = false;
        }
        tpl.Layers.push_back(std::move(l));
        sink.LayerMap[UpperAscii(info->Name)] = no;
        ++sink.Result.Layers;
    }
    return no;
}

// Gives each layer the text style used most on it. StyleUse is filled by the walk, hence the call
// after both passes; a layer without counted texts keeps its default style.
void PickLayerTextStyles(const TMapSink& sink, TTemplate& tpl) {
    for (auto& l : tpl.Layers) {
        // Keys have the form "3|style". The separator is part of the prefix, so layer 3 does not
        // pick up the keys of layer 31.
        const std::string prefix = std::to_string(l->no) + "|";
        int32_t best = 0;
        for (const auto& [key, n] : sink.StyleUse.Items())
            if (key.starts_with(prefix) && n > best) {
                best = n;
                l->textStyle = key.substr(prefix.size());
            }
    }
}

// Collects each distinct layer, attribute name and value found on the objects and makes one style
// rule of it, so that an element's own colour, line type or width shows without a layer of its
// own.
void AddStyleRules(TMapDoc& doc, TTemplate& tpl) {
    // Sorted ignoring case, without duplicates.
    auto less = [](const std::string& a, const std::string& b) {
        const std::string la = LowerAscii(a), lb = LowerAscii(b);
        // Values that differ only in case fall back to the exact comparison; without it the set
        // would take them for duplicates and drop one.
        return la != lb ? la < lb : a < b;
    };
    std::set<std::string, decltype(less)> lines(less);
    for (const auto& o : doc.Objects)
        for (int32_t i = 0; i < o->Attrs.Count(); ++i)
            lines.insert(std::to_string(o->Layer) + "\t" + o->Attrs.Name(i) + "\t" +
                         o->Attrs.ValueFromIndex(i));
    // Without attributes neither the table nor any rule is added.
    if (lines.empty()) return;
    auto table = std::make_unique<TTableDef>();
    table->id = "DXF";
    table->name = "DXF elemtulajdonságok";
    const std::pair<const char*, const char*> fields[] = {
        {"SZIN", "Az elem saját színe (#RRGGBB)"},
        {"VONALTIPUS", "Az elem saját vonaltípusa"},
        {"VASTAGSAG", "Az elem saját vonalvastagsága (mm)"}};
    for (const auto& [name, desc] : fields) {
        auto f = std::make_unique<TFieldDef>();
        f->name = name;
        f->type = ftString;
        f->description = desc;
        table->Fields.push_back(std::move(f));
    }
    tpl.Tables.push_back(std::move(table));
    for (auto& l : tpl.Layers)
        if (l->geometry == lgAny) l->table = "DXF";
    for (const std::string& line : lines) {
        // Only the first two tabs separate fields, so a tab inside the value survives. The layer
        // number is text here, and 10 sorts before 2; this does no harm, as every rule goes to its
        // own layer.
        const size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        TLayerDef* layer = tpl.LayerByNo(std::stoi(line.substr(0, t1)));
        if (!layer) continue;
        auto r = std::make_unique<TStyleRule>();
        r->field = line.substr(t1 + 1, t2 - t1 - 1);
        r->value = line.substr(t2 + 1);
        if (r->field == "SZIN") r->color = r->value;
        if (r->field == "VONALTIPUS") r->lineType = r->value;
        double w = 0;
        // The width is set only when the value parses as a number; the rule itself is added either
        // way.
        if (r->field == "VASTAGSAG" && TryStrToFloatInv(r->value, w)) r->lineWidth = w;
        layer->Rules.push_back(std::move(r));
    }
}

void AppendCounted(std::vector<std::string>& lines, const char* head, const TCountedMessages& msgs) {
    if (msgs.Empty()) return;
    lines.emplace_back(head);
    for (const auto& [msg, n] : msgs.Items()) lines.push_back("  " + msg + ": " + std::to_string(n));
}
} // namespace

// The previous content of doc is given up early, before the walk can throw, while result is
// assigned only at the very end and so stays untouched by a failed import.
void ImportDxf(TDxfImport& imp, TDxfImportResult& result, TMapDoc& doc) {
    TDxfImportOptions& o = imp.Options;
    // Written as a negation so that NaN is replaced too, not just zero and negative numbers. The
    // correction goes into imp.Options and stays there after the import.
    if (!(o.Scale > 0)) o.Scale = 1000;
    if (!(o.UnitFactor > 0)) o.UnitFactor = 1.0;

    TMapSink sink(&imp, &doc);
    sink.ZScale = o.UnitFactor;
    sink.ArcDeviation = std::max(o.ArcDeviation, 1e-6);
    sink.MergeTol = std::max(o.MergeTol, 0.0);
    // The grid needs a positive cell size even when merging is turned off with a zero tolerance.
    sink.GridCell = std::max(sink.MergeTol, 0.0001);

    doc.Clear();
    TTemplate& tpl = *doc.Template;
    tpl.SetDefaults();
    tpl.name = "DXF import";
    tpl.description = std::filesystem::path(imp.Dxf.FileName).filename().string();
    tpl.mapScale = o.Scale;
    tpl.refScale = 1000;
    TAutoFillOff autoFill(doc);

    // Clears what an earlier import from the same scan left behind. A block with too many elements
    // for a symbol is switched to exploding before the walk starts, and the changed mode stays in
    // its BlockInfo.
    for (auto& b : imp.BlockInfos) {
        b->SymbolDone = false;
        b->SymbolId.clear();
        if (b->Mode == TDxfBlockMode::bmSymbol && b->ElementCount > o.MaxSymbolElements)
            b->Mode = TDxfBlockMode::bmExplode;
    }

    AddImportBaseItems(tpl);

    AddLineTypes(imp, sink, tpl);
    int32_t no = AddLayers(imp, sink, tpl);
    if (o.VertexLayer) {
        auto l = std::make_unique<TLayerDef>();
        l->no = ++no;
        l->name = "Töréspontok";
        l->geometry = lgPoint;
        l->textStyle = "Alap";
        l->export_ = "none";
        l->pointLabels = tpl.PointLabelsText(0);
        // Runs before the vertex layer itself is added, so the link is set on the drawing's layers
        // only.
        for (auto& other : tpl.Layers)
            if (other->geometry == lgAny) other->vertexLayer = no;
        tpl.Layers.push_back(std::move(l));
        sink.VertexLayer = no;
    } else {
        sink.VertexLayer = -1;
    }

    // About four objects per entity, two of them vertex points: growing the id index step by step
    // costs more than the walk (the grid grows cheaply).
    const size_t entities = imp.Dxf.EntityCount();
    sink.ResetPointGrid(entities * 2);
    doc.Objects.reserve(entities * 4);
    doc.IdIndex.Reserve(static_cast<int64_t>(entities * 4), entities * 4);
    TDxfInh root;
    root.Layer.clear();
    // Scales drawing units to metres in the plane; heights are not part of this transform, which
    // is why the sink has ZScale with the same factor.
    const TDxfXform m = XfScale(o.UnitFactor, o.UnitFactor);
    for (int32_t pass = 1; pass <= 2; ++pass) {
        sink.Pass = pass;
        // the walk's own notes are counted once, from the pass that makes everything
        sink.Warnings.clear();
        // The limits hold for one pass: without the reset the second would start with the cells
        // and arc points the first had used up.
        sink.CellsUsed = 0;
        sink.BudgetWarned = false;
        sink.ArcPoints = TArcPointBudget();
        const auto walk = [&](const TDxfEntity& e) {
            WalkEntity(imp, e, m, root, 0, sink);
            // Half a drawing would pass for the whole one: past the budget nothing is imported.
            if (sink.BudgetWarned)
                throw EVelmError(fmt::format("A rajz blokkbeszúrásai több mint {} elemet adnának; az import "
                                             "leállt (a rajz nem nyílt meg).",
                                             sink.MaxWalkCells));
            return true;
        };
        // Only points and the blocks they may stand in make objects in the first pass (the sink
        // skips every other primitive there and counts nothing of it), so only those are read.
        if (pass == 1 && imp.PointSourcesKnown)
            imp.Dxf.ForEachEntityOf(imp.PointSources, walk);
        else
            imp.Dxf.ForEachEntity(walk);
    }
    for (const std::string& w : sink.Warnings) sink.AddWarning(w);
    if (sink.ArcPoints.Simplified > 0)
        sink.AddWarning(
            fmt::format("{} ív durvább húrokkal közelítve (egy rajz ívei legfeljebb {} pontot adhatnak)",
                        sink.ArcPoints.Simplified, DxfArcPointLimit()));

    PickLayerTextStyles(sink, tpl);
    AddStyleRules(doc, tpl);
    // Goes over the block list, not the inserts, so a listed block gets its symbol even if nothing
    // in the drawing places it. Names starting with "*" belong to anonymous blocks and are left
    // out.
    for (auto& b : imp.BlockInfos)
        if ((b->Mode == TDxfBlockMode::bmSymbol ||
             (b->Mode == TDxfBlockMode::bmPoint && b->DrawableCount > 0)) &&
            !b->Block->Name.starts_with("*"))
            sink.SymbolForBlock(*b);

    doc.PickDefaultLayers();
    doc.SetModified(true);

    std::vector<std::string> lines;
    if (std::fabs(o.UnitFactor - 1) > 1e-12) {
        std::string unit = UnitNameForFactor(o.UnitFactor);
        if (unit.empty()) unit = "egyéni";
        lines.push_back("A rajz mértékegysége: " + unit + " (1 egység = " + FormatFloatInv(o.UnitFactor, 9) +
                        " m); a koordináták méterbe átszámítva.");
    }
    AppendCounted(lines, "Kihagyva:", sink.SkippedMsgs);
    AppendCounted(lines, "Figyelmeztetés:", sink.WarningMsgs);
    std::string summary;
    for (const std::string& l : lines) {
        if (!summary.empty()) summary += "\n";
        summary += l;
    }
    // The sink's counters are copied first; the other way round the assignment would overwrite the
    // summary.
    result = sink.Result;
    result.Summary = summary;
}
