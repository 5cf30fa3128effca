// TMainForm: the construction commands on picked baselines and what they share (new-point layer,
// preview numbers, dimension plans, previews), the orthogonal measurement, the projection and the
// distance labels.
#include "app/fMain.h"

#include "construct/fDimPage.h"
#include "construct/fDistLabel.h"
#include "construct/fOrtho.h"
#include "construct/fProject.h"
#include "data/uTemplateCatalog.h"
#include "model/uMapDoc.h"
#include "model/uPointMapper.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <fmt/printf.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Puts X before Y, each with two decimals, for the self-test log line of BaselinePicked.
std::string Coords(TPt p) {
    return FormatFloatInv(p.X, 2) + ";" + FormatFloatInv(p.Y, 2);
}

// The braces fill the item by position, and its fields here are all coordinates and lengths. A
// changed field order would still compile and silently swap values. Both the computed and the
// measured abscissa go along; BuildFootDims has no measured one and passes the same value twice.
TOrthoDimItems DimItemsOf(const TOrthoRows& rows) {
    TOrthoDimItems items;
    for (const TOrthoRow& r : rows)
        items.push_back({r.Pt.X, r.Pt.Y, r.Foot.X, r.Foot.Y, r.Abscissa, r.MeasuredAbscissa, r.Ordinate});
    return items;
}

// The grid takes ownership of the item and deletes the one that was in the cell, so the previews
// can refill the same rows on each change without a leak. Clearing the editable flag keeps the
// table display-only.
void SetCell(QTableWidget* grid, int row, int col, const std::string& text) {
    auto* item = new QTableWidgetItem(Q(text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grid->setItem(row, col, item);
}

// The extended baseline drawn thin from the smallest to the largest abscissa (0 and |AB| included).
TGuideSegment ExtendedBase(TPt a, TPt b, double lo, double hi) {
    // Abscissas count from A towards B, and ordinate 0 keeps both ends on the line. With |AB| =
    // 10, lo = -2 and hi = 12 the thin line starts 2 units before A and ends 2 units beyond B.
    TGuideSegment s;
    s.A = OrthoToPoint(a, b, lo, 0, 1.0);
    s.B = OrthoToPoint(a, b, hi, 0, 1.0);
    s.Thin = true;
    return s;
}

// A text of a dimension plan as the map would hold it.
std::unique_ptr<TTextEnt> DimTextObject(TMapDoc& map, const TDimText& d) {
    // Both ShowDimPlanPreview and ApplyDimPlan build their texts here, so the preview shows the
    // text that will be stored.
    auto t = std::make_unique<TTextEnt>();
    t->Layer = d.Layer;
    // The layer has to be set before this call, which gets nothing but the object to work from.
    // The plan's own values are assigned afterwards so that they win over the layer defaults.
    map.ApplyLayerDefaults(t.get());
    t->X = d.X;
    t->Y = d.Y;
    t->Angle = d.Angle;
    t->Text = d.Text;
    t->HAlign = d.HAlign;
    t->VAlign = d.VAlign;
    t->Just = d.HAlign;
    return t;
}

} // namespace

// ---- the baseline answer

void TMainForm::BaselinePicked(const TBaseline& baseline) {
    // A self-test run records the answer and leaves before the switch, so no modal dialog opens
    // and waits for a user. ThroughText and Obj are optional parts of a baseline, hence the
    // placeholders in the log line.
    if (FSelfTest) {
        FSelfTestLog.push_back(fmt::sprintf("     alapvonal (%s): %s -> %s, objektum: %s, át: %s",
                                            EditToolName(FTools->Tool), Coords(baseline.A),
                                            Coords(baseline.B), baseline.Obj ? "van" : "nincs",
                                            baseline.ThroughText.empty() ? "-" : baseline.ThroughText));
        return;
    }
    if (!FActiveMap) return;
    // Two coincident points give no direction to project on, measure along or offset from, so
    // every command below can rely on a baseline longer than this limit.
    if (PtDist(baseline.A, baseline.B) < 1e-6) {
        MessageDlg(this, "Az alapvonal két pontja egybeesik.", mtError, mbOK);
        return;
    }
    // The active tool decides which command gets the baseline. A tool number without a case ends
    // in the orthogonal measurement, so a new baseline tool needs a case of its own here.
    switch (FTools->Tool) {
    case 14:
        RunProjection(baseline);
        break;
    case 20:
        RunDistLabels(baseline);
        break;
    case 13:
        RunDivide(baseline);
        break;
    case 16:
        ArcIntersection(baseline);
        break;
    case 17:
        ParallelCommand(baseline);
        break;
    default:
        RunOrthoMeasurement(baseline);
        break;
    }
}

// Keeps just the latest baseline; the counter shows how many arrived, even when two equal ones
// follow each other.
void TMainForm::RecordBaseline(const TBaseline& baseline) {
    FSelfTestBaseline = baseline;
    ++FSelfTestBaselineCount;
}

// ---- new points

int32_t TMainForm::NewPointLayer() {
    // This may put a question to the user. A negative result means no map or a cancelled question,
    // and the commands ask before they push their undo step, so that a cancel leaves the document
    // and the undo list as they were.
    return FActiveMap ? ChooseNewPointLayer(FActiveMap->ActiveLayer) : -1;
}

// The variant for previews, which run again on every change in an open dialog and must not raise a
// question.
int32_t TMainForm::QuietNewPointLayer() {
    return FActiveMap ? PointLayerFor(FActiveMap->ActiveLayer) : -1;
}

// Fills the numbers that n new points would get, for display in a preview. The list stays empty
// when n is not positive or no map is active, so callers check its size before they index it. A
// negative layerNo means the layer that would be used by default.
void TMainForm::PreviewPointNumbers(std::vector<std::string>& numbers, int32_t n, int32_t layerNo) {
    numbers.clear();
    if (n <= 0 || !FActiveMap) return;
    if (layerNo < 0) layerNo = QuietNewPointLayer();
    numbers = FActiveMap->NewPointNumbers(layerNo, n);
}

// Shared by the orthogonal measurement and the arc intersection, which differ in caption and
// layer. A row with an empty Number leaves the numbering to AddNewPoint. The return value 0 means
// that nothing was changed: no map, no rows, or a cancelled layer question.
int32_t TMainForm::CreatePointsFromRows(const TOrthoRows& rows, const std::string& caption, int32_t layerNo) {
    if (!FActiveMap || rows.empty()) return 0;
    // A layer number that is negative or unknown to the template, for instance one stored in
    // settings that no longer fit, falls back to the layer question.
    if (layerNo < 0 || !FActiveMap->Template->LayerByNo(layerNo)) layerNo = NewPointLayer();
    if (layerNo < 0) return 0;
    TMapDoc& map = *FActiveMap;
    map.PushUndo(caption, false);
    map.ClearSelection();
    int32_t made = 0;
    {
        // The scope object covers the whole run of creations and ends with the inner braces,
        // before DocChangedByTools tells the rest of the program about the new points.
        const TPointNoIndexScope numbers(map);
        for (const TOrthoRow& r : rows) {
            AddNewPoint(map, r.Pt, layerNo, r.Number)->SetSelected(true);
            ++made;
        }
    }
    DocChangedByTools();
    return made;
}

// Returns null only for want of an active map or when AddPointOnLayer gives null. DimVertexPoint
// and ExecuteProjection use the result at once, so they may run only with an active map.
TMapPoint* TMainForm::CreateTechPoint(TPt p, int32_t layer) {
    return FActiveMap ? AddPointOnLayer(*FActiveMap, p, layer) : nullptr;
}

// ---- joining

int32_t TMainForm::JoinLineLayer(const TBaseline& baseline) {
    // A joining line starts and ends in points of the active map, so both ids must be positive; a
    // point picked elsewhere has none to link to. The active layer must also accept lines.
    // Otherwise -1 tells the callers to create their points without a link.
    if (!FActiveMap || baseline.PointIdA <= 0 || baseline.PointIdB <= 0) return -1;
    const TLayerDef* l = FActiveMap->Template->LayerByNo(FActiveMap->ActiveLayer);
    return l && (l->geometry == lgAny || l->geometry == lgLine) ? l->no : -1;
}

// With an object under the baseline the new points become its vertices and no layer is needed.
// Between two bare points a new line has to be drawn, which depends on JoinLineLayer. Disabling
// the box leaves its check mark alone, so callers must test isEnabled as well as isChecked.
void TMainForm::SetupJoinBox(QCheckBox* box, const TBaseline& baseline) {
    box->setEnabled(true);
    if (baseline.Obj) {
        box->setText(
            Q("Bekötés: töréspontként a " + LowerAscii(ObjKindName(baseline.Obj->GetKind())) + "ba"));
        return;
    }
    const int32_t layer = JoinLineLayer(baseline);
    if (layer < 0) {
        box->setText("Bekötés: nem lehetséges (az aktív réteg nem vonalréteg, vagy más térkép pontja)");
        box->setEnabled(false);
        return;
    }
    box->setText(
        Q("Bekötés: vonallánc a pontokon át (" + FActiveMap->Template->LayerByNo(layer)->name + ")"));
}

// ---- dimension plans

double TMainForm::DimScale() const {
    return MapUnitsPerMm();
}

// Adds to the guide segments and preview texts but replaces the symbols. The caller must therefore
// clear the old guides and texts first, or each refresh would stack another copy on the last one.
void TMainForm::ShowDimPlanPreview(const TOrthoDimPlan& plan) {
    if (!FActiveMap) return;
    // A line of n points becomes n - 1 guide segments: four points give three. A line with a
    // single point or none gives nothing.
    for (const TDimLine& l : plan.Lines)
        for (size_t i = 1; i < l.Points.size(); ++i) {
            TGuideSegment s;
            s.A = l.Points[i - 1];
            s.B = l.Points[i];
            s.Thin = true;
            FTools->GuideSegments.push_back(s);
        }
    for (const TDimText& d : plan.Texts) PreviewTexts.push_back(DimTextObject(*FActiveMap, d));
    PreviewSymbols = plan.Symbols;
}

// Finds or makes the point for a dimension line end. The order matters: an existing point within
// 1e-4 comes first, so lines meet in shared points and a repeated plan resolves to the same ids.
// Next comes a technical point on the template's foot layer, if one is set and exists, and last a
// vertex point on the line's own layer. An active map is required.
int32_t TMainForm::DimVertexPoint(TPt p, int32_t lineLayer) {
    TMapDoc& map = *FActiveMap;
    if (const TMapPoint* near = map.NearestPoint(p, 1e-4, 0)) return near->Id;
    const int32_t foot = map.Template->OrthoDim.footLayer;
    if (foot >= 0 && map.Template->LayerByNo(foot)) return CreateTechPoint(p, foot)->Id;
    return CreateVertexPoint(map, p, lineLayer)->Id;
}

// Draws the plan into the map and returns how many objects were made. It pushes no undo step, so
// the caller must have opened one. Lines, symbols and texts that are already there are left out,
// which lets the same dimensioning run twice without doubling anything.
int32_t TMainForm::ApplyDimPlan(const TOrthoDimPlan& plan) {
    if (!FActiveMap) return 0;
    TMapDoc& map = *FActiveMap;
    int32_t made = 0;
    for (const TDimLine& l : plan.Lines) {
        TIdArray ids;
        // Plan points closer together than the tolerance resolve to the same id, and a repeat
        // right after itself is dropped: 5, 5, 7 becomes 5, 7. If fewer than two ids remain there
        // is no line to draw.
        for (TPt p : l.Points)
            if (const int32_t id = DimVertexPoint(p, l.Layer); ids.empty() || ids.back() != id)
                ids.push_back(id);
        if (ids.size() < 2) continue;
        // A line drawn from its other end is still the same line, so the search compares the ring
        // with the ids in both directions.
        TIdArray reversed(ids.rbegin(), ids.rend());
        const bool exists = std::any_of(map.Objects.begin(), map.Objects.end(), [&](const auto& o) {
            const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
            return poly && poly->GetKind() == okPolyline && poly->Layer == l.Layer &&
                   poly->Rings.size() == 1 && (poly->Rings[0] == ids || poly->Rings[0] == reversed);
        });
        if (exists) continue;
        CreateLinkPolyline(map, l.Layer, ids);
        ++made;
    }
    for (const TDimSym& d : plan.Symbols) {
        // A code without a symbol in the template is left out; PaintCommandPreview leaves it out
        // as well, so preview and result agree.
        if (!map.Template->SymbolWithCode(d.Code)) continue;
        const bool exists = std::any_of(map.Objects.begin(), map.Objects.end(), [&](const auto& o) {
            const auto* s = dynamic_cast<const TSymbolEnt*>(o.get());
            return s && s->Layer == d.Layer && s->Sym == d.Code && PtDist({s->X, s->Y}, {d.X, d.Y}) < 0.001 &&
                   SameAngle(s->Angle, d.Angle);
        });
        if (exists) continue;
        auto s = std::make_unique<TSymbolEnt>();
        s->Layer = d.Layer;
        map.ApplyLayerDefaults(s.get());
        s->Sym = d.Code;
        s->X = d.X;
        s->Y = d.Y;
        s->Angle = d.Angle;
        TMapObject* added = map.AddObject(std::move(s));
        map.AfterObjectChanged(added, false);
        ++made;
    }
    for (const TDimText& d : plan.Texts) {
        std::unique_ptr<TTextEnt> t = DimTextObject(map, d);
        // The test runs on the finished text with its layer defaults applied, so it compares what
        // would really be stored. A duplicate is freed when t goes out of scope.
        if (map.FindDuplicateText(t.get())) continue;
        TMapObject* added = map.AddObject(std::move(t));
        map.AfterObjectChanged(added, false);
        ++made;
    }
    return made;
}

// ---- previews

void TMainForm::ClearPreviewTexts() {
    PreviewTexts.clear();
}

// Called as soon as a command's dialog has closed, on OK and on cancel alike, so no guide survives
// the dialog. SymbolizePlaces is not touched here, though PaintCommandPreview draws it too.
void TMainForm::RemoveCommandPreview() {
    ClearPreviewTexts();
    PreviewSymbols.clear();
    FTools->ClearInput();
    if (FMapControl) FMapControl->update();
}

// Leaves before a painter is built when there is nothing to show. It draws from the member lists
// alone, so a command changes its preview by refilling those lists and asking the map control for
// an update.
void TMainForm::PaintCommandPreview(QPainter& canvas) {
    if ((PreviewTexts.empty() && PreviewSymbols.empty() && SymbolizePlaces.empty()) || !FActiveMap) return;
    TMapPainter painter(canvas, *FViewport);
    const TColor color = AppSettings.Colors.preview;
    for (const auto& t : PreviewTexts) painter.DrawTextObject(FActiveMap, t.get(), color);
    // Symbol angles belong to the map while the painter works on the screen, so the view's
    // rotation is taken off: an angle of 30 in a view rotated by 20 is drawn at 10.
    for (const TDimSym& s : PreviewSymbols)
        if (const TSymbol* sym = FActiveMap->Template->SymbolWithCode(s.Code))
            painter.DrawSymbol(sym, FViewport->MapToScreen({s.X, s.Y}), s.Angle - FViewport->Rotation, 1.0,
                               color, 0.25);
    // All places share the one symbol chosen by SymbolizeSymbol; if the template has no such
    // symbol, none of them is drawn.
    if (const TSymbol* sym = FActiveMap->Template->SymbolById(SymbolizeSymbol))
        for (const TSymPlace& p : SymbolizePlaces)
            painter.DrawSymbol(sym, FViewport->MapToScreen({p.X, p.Y}), p.Angle - FViewport->Rotation, 1.0,
                               color, 0.35);
}

// ---- the orthogonal measurement

void TMainForm::RunOrthoMeasurement(const TBaseline& baseline) {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    TTemplate* tmpl = map.Template.get();
    // Must be taken before the dialog opens, because the dialog writes its dimension settings
    // straight into the template. The copy serves both ways out: it restores the settings when no
    // points are made, and it lets KeepSettingsInStep attach the change to the undo step of the
    // points.
    const TStepSettings before = StepSettingsOf(map);
    const TOrthoDialogResult r = RunOrthoDialog(
        baseline.A, baseline.B, PointTextAt(map, baseline.A), PointTextAt(map, baseline.B), tmpl,
        [this](TOrthoForm& form) { OrthoPreview(form); }, this);
    RemoveCommandPreview();
    // The settings the dialog stored count only with the points, in their step.
    if (!r.Ok || CreatePointsFromRows(r.Rows, "Ortogonális mérés", tmpl->OrthoDim.pointLayer) == 0) {
        if (r.TemplateChanged) tmpl->OrthoDim = *before.OrthoDim;
        return;
    }
    map.KeepSettingsInStep(before); // the dialog stored its settings before the step was pushed
    bool dimensioned = false;
    // The points are in the map by now, so DimVertexPoint finds them and the dimension lines end
    // in the new points. The plan falls into the step that CreatePointsFromRows pushed, since
    // ApplyDimPlan pushes none.
    if (r.WantsDims) {
        TOrthoDimPlan plan;
        BuildOrthoDimDrawing(plan, baseline.A, baseline.B, r.BaseLength, DimItemsOf(r.Rows), tmpl->OrthoDim,
                             DimScale(), tmpl);
        ApplyDimPlan(plan);
        dimensioned = true;
        // CreatePointsFromRows already sent this notice once, but before the dimensions were
        // drawn.
        DocChangedByTools();
    }
    SetStatusPanel(3, fmt::sprintf("%d ortogonális pont létrehozva%s.", static_cast<int>(r.Rows.size()),
                                   dimensioned ? ", méretezve" : ""));
}

// Runs on the dialog's request and rebuilds the whole preview from the form's current rows,
// starting from cleared guides. Nothing in the map is changed.
void TMainForm::OrthoPreview(TOrthoForm& form) {
    FTools->ClearInput();
    const TPt a = form.A, b = form.B;
    TGuideSegment base;
    base.A = a;
    base.B = b;
    FTools->GuideSegments.push_back(base);
    // The range starts as the baseline itself and only grows. With |AB| = 10 and rows at abscissas
    // -3 and 4 the thin line runs from -3 to 10.
    double lo = 0, hi = PtDist(a, b);
    for (const TOrthoRow& r : form.Rows) {
        TGuideSegment s;
        s.A = r.Foot;
        s.B = r.Pt;
        s.Dashed = true;
        FTools->GuideSegments.push_back(s);
        lo = std::min(lo, r.Abscissa);
        hi = std::max(hi, r.Abscissa);
    }
    FTools->GuideSegments.push_back(ExtendedBase(a, b, lo, hi));
    FTools->GuideArrowOn = true;
    FTools->GuideArrowFrom = a;
    FTools->GuideArrowTo = b;
    std::vector<std::string> numbers;
    PreviewPointNumbers(numbers, static_cast<int32_t>(form.Rows.size()), form.SelectedPointLayer());
    // k moves on only at rows without a number of their own, so typed numbers use up none of the
    // proposed ones. Rows numbered "", "12", "" get the first proposal, 12, and the second
    // proposal.
    size_t k = 0;
    for (const TOrthoRow& r : form.Rows) {
        // GuidePoints and GuideLabels belong together by index, so each point gets exactly one
        // label, even an empty one.
        FTools->GuidePoints.push_back(r.Pt);
        FTools->GuideLabels.push_back(!r.Number.empty() ? r.Number : k < numbers.size() ? numbers[k] : "");
        if (r.Number.empty()) ++k;
    }
    ClearPreviewTexts();
    PreviewSymbols.clear();
    if (form.WantsDims()) {
        TOrthoDimPlan plan;
        BuildOrthoFormDims(plan, form);
        ShowDimPlanPreview(plan);
    }
    if (FMapControl) FMapControl->update();
}

void TMainForm::BuildOrthoFormDims(TOrthoDimPlan& plan, TOrthoForm& form) {
    TOrthoDimDef def;
    // Without a dimension page the default definition is used. When the page holds values that
    // cannot be read, offset is set to 0, so whatever the failed read left there does not reach
    // the plan.
    if (form.DimPage && !form.DimPage->ReadDef(def)) def.offset = 0;
    BuildOrthoDimDrawing(plan, form.A, form.B, form.BaseLength, DimItemsOf(form.Rows), def, DimScale(),
                         FActiveMap ? FActiveMap->Template.get() : nullptr);
}

// ---- the projection

void TMainForm::RunProjection(const TBaseline& baseline) {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    // The baseline and the ids are kept in members because ProjectPreview reads them while the
    // dialog is open. Both must be set before the form can ask for its first preview.
    CmdBase = baseline;
    ProjIds.clear();
    // Ids are stored and not pointers; ExecuteProjection looks the points up again by id when it
    // moves them.
    for (const auto& o : map.Objects)
        if (o->Selected && o->GetKind() == okPoint) ProjIds.push_back(o->Id);
    if (ProjIds.empty()) {
        MessageDlg(this,
                   "Nincs vetítendő pont: jelöljön ki pontokat, vagy kattintson rájuk az alapvonal után.",
                   mtInformation, mbOK);
        return;
    }
    bool ok = false, whole = false, join = false, move = false, dims = false, stored = false;
    int32_t footLineLayer = -1;
    const TStepSettings before = StepSettingsOf(map);
    {
        // The form lives only inside these braces. Everything the command needs is copied into the
        // locals above before the form is destroyed and the work begins.
        TProjectForm form(this);
        form.lblBase->setText(Q(BaselineCaption(map, baseline)));
        const auto* poly = dynamic_cast<const TPolyEnt*>(baseline.Obj);
        // Projecting on the whole object is offered only for a ring of more than two vertices.
        // With two, the whole line and the picked side are the same segment.
        form.rgScope->setEnabled(poly && baseline.Ring < static_cast<int32_t>(poly->Rings.size()) &&
                                 poly->Rings[static_cast<size_t>(baseline.Ring)].size() > 2);
        SetupJoinBox(form.chkJoin, baseline);
        for (const TLayerListItem& item : LayersOfGeometry(*map.Template, {lgLine, lgAny}))
            form.cbFootLayer->addItem(Q(item.Text), item.No);
        // If the active layer is not in the list, findData gives -1 and the box stays without a
        // selection.
        form.cbFootLayer->setCurrentIndex(form.cbFootLayer->findData(map.ActiveLayer));
        form.LoadDimDef(map.Template.get());
        form.OnPreview = [this](TProjectForm& f) { ProjectPreview(f); };
        form.UpdateState();
        ok = ExecModal(form) == mrOK;
        whole = form.WholeObject();
        join = form.chkJoin->isEnabled() && form.chkJoin->isChecked();
        footLineLayer = form.FootLineLayer();
        move = form.MovePoints();
        dims = form.WantsDims();
        // The template is written only after OK. The flag remembers that it was, so the old
        // settings can be put back if the projection then makes nothing.
        stored = ok && form.DimPage && form.DimPage->StoreDef(map.Template.get());
    }
    RemoveCommandPreview();
    if (!ok) return;
    // The projection is computed afresh from the baseline and the ids; the rows of the last
    // preview are not reused.
    const int32_t n = ExecuteProjection(CmdBase, ProjIds, whole, join, footLineLayer, move, dims);
    if (n <= 0) {
        // Nothing made (the layer question cancelled): the settings count only with the feet.
        if (stored) map.Template->OrthoDim = *before.OrthoDim;
        return;
    }
    map.KeepSettingsInStep(before); // the dialog stored its settings before the step was pushed
    const char* joined = join ? ", bekötve" : "";
    SetStatusPanel(3,
                   move ? fmt::sprintf("Vetítés: %d pont áthelyezve a talppontba%s.", n, joined)
                        : fmt::sprintf("Vetítés: %d új talppont%s%s.", n, joined, dims ? ", méretezve" : ""));
}

// Uses ComputeProjection just as ExecuteProjection does, so the table, the guides and the later
// result rest on the same rows. It fills the grid, the info line and the form's NewCount but
// leaves the map alone.
void TMainForm::ProjectPreview(TProjectForm& form) {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    FTools->ClearInput();
    const bool whole = form.WholeObject(), move = form.MovePoints(), dims = form.WantsDims();
    TProjResArray rows;
    ComputeProjection(map, rows, CmdBase, ProjIds, whole);
    const TPt a = CmdBase.A, b = CmdBase.B;
    const auto* poly = dynamic_cast<const TPolyEnt*>(CmdBase.Obj);
    if (whole && poly) {
        const TPtArray c = map.RingCoords(poly, CmdBase.Ring);
        // A closed ring has as many sides as vertices, and the modulo below joins the last one to
        // the first. An open line has one side fewer: four vertices give four sides or three. The
        // test for zero keeps the unsigned subtraction from wrapping around on an empty ring.
        const size_t n = c.size(), sides = poly->IsPolygon() ? n : (n > 0 ? n - 1 : 0);
        for (size_t j = 0; j < sides && n > 1; ++j) {
            TGuideSegment s;
            s.A = c[j];
            s.B = c[(j + 1) % n];
            FTools->GuideSegments.push_back(s);
        }
    } else {
        TGuideSegment base;
        base.A = a;
        base.B = b;
        FTools->GuideSegments.push_back(base);
        double lo = 0, hi = PtDist(a, b);
        for (const TProjRes& r : rows) {
            if (r.Skip && r.Abs == 0) continue;
            lo = std::min(lo, r.Abs);
            hi = std::max(hi, r.Abs);
        }
        FTools->GuideSegments.push_back(ExtendedBase(a, b, lo, hi));
    }
    FTools->GuideArrowOn = true;
    FTools->GuideArrowFrom = a;
    FTools->GuideArrowTo = b;
    const auto fresh = static_cast<int32_t>(
        std::count_if(rows.begin(), rows.end(), [](const TProjRes& r) { return !r.Skip; }));
    std::vector<std::string> numbers;
    PreviewPointNumbers(numbers, fresh, -1);
    TOrthoDimDef def;
    // The result is kept for the end of the method, where an unreadable page makes the preview
    // plan use offset 0. footLayer is looked at before that.
    const bool defOk = !form.DimPage || form.DimPage->ReadDef(def);
    // Dimensioned feet go to the template's foot layer as technical points and use up no ordinary
    // point number, so the table names them by their kind.
    const bool techFeet = dims && def.footLayer >= 0;
    form.Grid->setRowCount(static_cast<int>(rows.size()));
    int32_t k = 0, outside = 0, onLine = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TProjRes& r = rows[i];
        const TMapPoint* pt = map.FindPointById(r.Id);
        const int row = static_cast<int>(i);
        SetCell(form.Grid, row, 0, pt ? pt->No : "?");
        SetCell(form.Grid, row, 1, FormatDecimal(r.Abs));
        SetCell(form.Grid, row, 2, FormatDecimal(r.Ord));
        if (r.Skip) {
            SetCell(form.Grid, row, 3, "meglévő pont (nincs új)");
            ++onLine;
            continue;
        }
        // The first case that fits wins: a moved point keeps its number, a technical foot gets a
        // fixed text, an ordinary foot takes the next proposed number, and with none left the name
        // stays empty.
        std::string name = move       ? (pt ? pt->No : std::string()) + " (áthelyezve)"
                           : techFeet ? "technikai pont"
                           : static_cast<size_t>(k) < numbers.size() ? numbers[static_cast<size_t>(k)]
                                                                     : std::string();
        ++k;
        if (!r.OnSeg) ++outside;
        SetCell(form.Grid, row, 3, name + (r.OnSeg ? " (szakaszon)" : " (kívül)"));
        // With dimensions on, the plan draws its own lines, so the direct link from point to foot
        // is shown only without them. It is thin when a foot line will really be drawn and dashed
        // when it is merely a hint.
        if (!dims && pt) {
            TGuideSegment s;
            s.A = {pt->X, pt->Y};
            s.B = r.FootPt;
            (move || !form.chkFootLine->isChecked() ? s.Dashed : s.Thin) = true;
            FTools->GuideSegments.push_back(s);
        }
        FTools->GuidePoints.push_back(r.FootPt);
        FTools->GuideLabels.push_back(r.OnSeg ? name : name + " (kívül)");
    }
    form.NewCount = fresh;
    ClearPreviewTexts();
    PreviewSymbols.clear();
    if (dims) {
        if (!defOk) def.offset = 0;
        TOrthoDimPlan plan;
        BuildFootDims(plan, CmdBase, rows, def);
        ShowDimPlanPreview(plan);
    }
    std::string info =
        move ? fmt::sprintf("%d pont: %d áthelyezendő a talppontba", static_cast<int>(rows.size()), fresh)
             : fmt::sprintf("%d pont: %d új talppont", static_cast<int>(rows.size()), fresh);
    // Feet beyond the segment are still created, but ExecuteProjection collects only those with
    // OnSeg for joining, and the message tells the user so.
    if (outside > 0) info += fmt::sprintf(", ebből %d a szakaszon kívül (nem köthető be)", outside);
    if (onLine > 0) info += fmt::sprintf("; %d pont már a vonalon / töréspontján van", onLine);
    form.lblInfo->setText(Q(info));
    if (FMapControl) FMapControl->update();
}

// Abscissa and ordinate are worked out again from the point's position relative to the baseline,
// so this must run while the points are still in their old places. Skipped rows and points that
// are gone get no dimension. An active map is required; both callers check for one.
void TMainForm::BuildFootDims(TOrthoDimPlan& plan, const TBaseline& baseline, const TProjResArray& rows,
                              const TOrthoDimDef& def) {
    TOrthoDimItems items;
    for (const TProjRes& r : rows) {
        if (r.Skip) continue;
        const TMapPoint* pt = FActiveMap->FindPointById(r.Id);
        double x = 0, y = 0;
        if (!pt || !PointToOrtho(baseline.A, baseline.B, {pt->X, pt->Y}, x, y)) continue;
        items.push_back({pt->X, pt->Y, r.FootPt.X, r.FootPt.Y, x, x, y});
    }
    BuildOrthoDimDrawing(plan, baseline.A, baseline.B, PtDist(baseline.A, baseline.B), items, def, DimScale(),
                         FActiveMap->Template.get());
}

// Does the projection without any dialog and returns the number of feet made or points moved.
// Everything that can end the command early, such as no rows or a cancelled layer question, comes
// before the undo step, so 0 means an unchanged map.
int32_t TMainForm::ExecuteProjection(const TBaseline& baseline, const TIdArray& ids, bool whole, bool join,
                                     int32_t footLineLayer, bool move, bool dims) {
    if (!FActiveMap) return 0;
    TMapDoc& map = *FActiveMap;
    TProjResArray rows;
    ComputeProjection(map, rows, baseline, ids, whole);
    auto* poly = dynamic_cast<TPolyEnt*>(baseline.Obj);
    // Dimensions need new feet on one straight baseline. A moved point ends up on the line and has
    // no ordinate left, and on a whole object the feet can lie on different sides.
    const bool withDims = dims && !move && !(whole && poly);
    TOrthoDimPlan plan;
    if (withDims) BuildFootDims(plan, baseline, rows, map.Template->OrthoDim);
    int32_t joinLayer = -1;
    // Only a baseline between two points needs a layer for its joining line. If there is none, the
    // join is dropped and the feet are still created.
    if (join && !poly) {
        joinLayer = JoinLineLayer(baseline);
        if (joinLayer < 0) join = false;
    }
    if (rows.empty()) return 0;
    int32_t footLayer = -1, pointLayer = -1;
    if (withDims) {
        const int32_t f = map.Template->OrthoDim.footLayer;
        if (f >= 0 && map.Template->LayerByNo(f)) footLayer = f;
    }
    // The user is asked only when ordinary points will be made: moved points keep their layer, and
    // technical feet already have one.
    if (!move && footLayer < 0) {
        pointLayer = NewPointLayer();
        if (pointLayer < 0) return 0;
    }
    map.PushUndo(move ? "Vetítés (áthelyezés)" : "Vetítés", false);
    map.ClearSelection();
    int32_t n = 0;
    TRingInsArray inserts;
    std::vector<std::pair<double, int32_t>> joined; // abscissa, point id
    // Optional because moving points hands out no numbers. When it is used it has to outlast the
    // loop and ApplyDimPlan, which can create points too, and is then ended by hand.
    std::optional<TPointNoIndexScope> numbers;
    if (!move) numbers.emplace(map);
    for (const TProjRes& r : rows) {
        if (r.Skip) continue;
        int32_t id = 0;
        if (!move) {
            TMapObject* foot = footLayer >= 0 ? CreateTechPoint(r.FootPt, footLayer)
                                              : AddNewPoint(map, r.FootPt, pointLayer, std::string());
            foot->SetSelected(true);
            id = foot->Id;
            ++n;
            if (footLineLayer >= 0) CreateLinkPolyline(map, footLineLayer, {r.Id, id});
        } else {
            TMapPoint* pt = map.FindPointById(r.Id);
            if (!pt) continue;
            pt->X = r.FootPt.X;
            pt->Y = r.FootPt.Y;
            // The coordinates were written directly into the point, so the map has to be told
            // before anything that depends on the point can follow.
            map.ObjectGeometryChanged(pt);
            map.AfterObjectChanged(pt, true);
            map.SetModified(true);
            pt->SetSelected(true);
            id = pt->Id;
            ++n;
            // A moved point that is already a vertex of the target object must not be inserted a
            // second time. It still counts as moved.
            if (poly && poly->HasPoint(id)) continue;
        }
        // Only a foot within its side can be joined; one on the extension would pull the line
        // beyond its end. The side index and the distance along it serve an object, the abscissa
        // serves a line between two points.
        if (r.OnSeg) {
            inserts.push_back({r.SideIdx, r.SideDist, id});
            joined.emplace_back(r.Abs, id);
        }
    }
    if (join && !joined.empty()) {
        if (poly) {
            InsertRingPoints(*poly, baseline.Ring, inserts);
            map.ObjectGeometryChanged(poly);
        } else {
            // Rows come in the order of the ids and not along the line, so the feet are sorted by
            // abscissa: 7, 2, 5 becomes 2, 5, 7. Without this the chain from A to B would run back
            // and forth.
            for (size_t i = 0; i < joined.size(); ++i)
                for (size_t j = i + 1; j < joined.size(); ++j)
                    if (joined[j].first < joined[i].first) std::swap(joined[i], joined[j]);
            TIdArray chain{baseline.PointIdA};
            for (const auto& [abscissa, id] : joined) chain.push_back(id);
            chain.push_back(baseline.PointIdB);
            CreateLinkPolyline(map, joinLayer, chain);
        }
    }
    if (n == 0) {
        map.DropLastUndo(); // every point went away meanwhile
        return 0;
    }
    // The plan was built from the old positions, but it is drawn only now, when the feet exist and
    // DimVertexPoint can find and reuse them.
    if (withDims) ApplyDimPlan(plan);
    numbers.reset();
    DocChangedByTools();
    return n;
}

// ---- distance labels

void TMainForm::RunDistLabels(const TBaseline& baseline) {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    // Kept in a member for PreviewDistLabels, which is called with the form alone.
    DistBase = baseline;
    std::vector<std::unique_ptr<TTextEnt>> texts;
    {
        TDistLabelForm form(this);
        form.lblBase->setText(Q(BaselineCaption(map, baseline)));
        form.BaseLength = PtDist(baseline.A, baseline.B);
        const auto* poly = dynamic_cast<const TPolyEnt*>(baseline.Obj);
        // The choice of the whole object makes sense from three vertices up; a line with two has a
        // single length to label.
        form.Setup(map, poly && poly->VertexCount() > 2);
        form.OnChange = [this](TDistLabelForm& f) { PreviewDistLabels(f); };
        form.Validate();
        if (ExecModal(form) == mrOK) {
            form.SaveSettings();
            // The labels are made while the form still exists, since its MakeLabel applies the
            // settings. After a cancel the list stays empty, so AddDistLabels does nothing and no
            // status text appears.
            texts = BuildDistLabels(form, baseline);
        }
    }
    RemoveCommandPreview();
    int32_t existing = 0;
    const int32_t created = AddDistLabels(texts, existing);
    if (existing > 0)
        SetStatusPanel(3, fmt::sprintf("Távolság megírás: %d felirat; %d már létezett, nem jött létre újra.",
                                       created, existing));
    else if (created > 0)
        SetStatusPanel(3, fmt::sprintf("Távolság megírás: %d felirat.", created));
}

void TMainForm::PreviewDistLabels(TDistLabelForm& form) {
    ClearPreviewTexts();
    FTools->ClearInput();
    if (!FActiveMap) return;
    // The result is a flat list in which each two neighbours are the ends of one labelled segment:
    // six points mean three labels. The step of two and the i + 1 test keep the pairs whole.
    const TPtArray pairs = DistLabelSegments(*FActiveMap, DistBase, form.WholeObject());
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        TGuideSegment s;
        s.A = pairs[i];
        s.B = pairs[i + 1];
        FTools->GuideSegments.push_back(s);
    }
    // The same builder makes the final labels, so the preview differs from the result only by
    // duplicates that AddDistLabels leaves out.
    PreviewTexts = BuildDistLabels(form, DistBase);
    std::string list;
    for (size_t i = 0; i < PreviewTexts.size() && i < 8; ++i) list += (i ? ", " : "") + PreviewTexts[i]->Text;
    if (PreviewTexts.size() > 8) list += ", ...";
    form.lblInfo->setText(Q(fmt::sprintf("%d felirat: %s", static_cast<int>(PreviewTexts.size()), list)));
    // Without a single label to create there is nothing to accept.
    form.OkFlag = !PreviewTexts.empty();
    if (FMapControl) FMapControl->update();
}

std::vector<std::unique_ptr<TTextEnt>> TMainForm::BuildDistLabels(TDistLabelForm& form,
                                                                  const TBaseline& baseline) {
    std::vector<std::unique_ptr<TTextEnt>> texts;
    if (!FActiveMap) return texts;
    const TPtArray pairs = DistLabelSegments(*FActiveMap, baseline, form.WholeObject());
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        auto t = std::make_unique<TTextEnt>();
        form.MakeLabel(*t, pairs[i], pairs[i + 1]);
        texts.push_back(std::move(t));
    }
    return texts;
}

// Moves the labels into the map and empties the list. The return value counts the new ones, and
// existing counts those left out because an equal text was already there.
int32_t TMainForm::AddDistLabels(std::vector<std::unique_ptr<TTextEnt>>& texts, int32_t& existing) {
    existing = 0;
    if (!FActiveMap || texts.empty()) return 0;
    TMapDoc& map = *FActiveMap;
    int32_t created = 0;
    for (auto& t : texts) {
        // Layer defaults come first because the duplicate test has to see the text as it would be
        // stored.
        map.ApplyLayerDefaults(t.get());
        if (map.FindDuplicateText(t.get())) {
            ++existing;
            continue;
        }
        // The undo step is pushed at the first label that is really new. If all of them are
        // duplicates, neither the undo list nor the selection changes.
        if (created == 0) {
            map.PushUndo("Távolság megírás", false);
            map.ClearSelection();
        }
        TMapObject* added = map.AddObject(std::move(t));
        map.AfterObjectChanged(added, false);
        added->SetSelected(true);
        ++created;
    }
    texts.clear();
    if (created > 0) DocChangedByTools();
    return created;
}

// ---- side-length labels of the orthogonal shape tool

QDialog* TMainForm::CreateOrthoLabelSettingsForm() {
    // Builds the label dialog for settings alone and hands it to the caller to show; null means
    // that there is no active map. The main window is its parent and so deletes it at the latest
    // with itself.
    if (!FActiveMap) return nullptr;
    auto* form = new TDistLabelForm(this);
    form->SettingsOnly = true;
    form->lblBase->setText("Ortogonális alakzat: az oldalhossz-feliratok beállításai");
    form->rgScope->hide();
    form->Setup(*FActiveMap, false);
    form->Validate();
    // The settings are stored when the dialog is accepted and not when this method returns.
    // Passing the form as the context object ends the connection together with it.
    QObject::connect(form, &QDialog::accepted, form, [form] { form->SaveSettings(); });
    return form;
}

void TMainForm::AddOrthoSideLabels(TMapObject* obj) {
    if (!FOrthoShapeForm || !FOrthoShapeForm->chkDims->isChecked() || !FActiveMap) return;
    auto* poly = dynamic_cast<TPolyEnt*>(obj);
    if (!poly) return;
    TMapDoc& map = *FActiveMap;
    // This form is never shown. It loads the label settings through Setup and serves as the maker
    // of the texts, so the side labels look like those of the distance command.
    TDistLabelForm maker(nullptr);
    maker.Setup(map, false);
    if (maker.LayerNo() < 0) {
        ShowStatus("Oldalhosszak: nincs feliratot fogadó réteg.");
        return;
    }
    // The labels join the shape's own undo step.
    TBaseline whole;
    // Only the object is filled in, since the labels are asked for the whole of it and not for a
    // picked side.
    whole.Obj = poly;
    int32_t made = 0;
    const TPtArray pairs = DistLabelSegments(map, whole, true);
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        auto t = std::make_unique<TTextEnt>();
        maker.MakeLabel(*t, pairs[i], pairs[i + 1]);
        map.ApplyLayerDefaults(t.get());
        if (map.FindDuplicateText(t.get())) continue;
        TMapObject* added = map.AddObject(std::move(t));
        map.AfterObjectChanged(added, false);
        ++made;
    }
    ShowStatus(fmt::sprintf("Oldalhosszak: %d felirat.", made));
}
