// TMainForm: the stair command of tool 55. The tool hands over the picked outline and obstacles,
// then the two edges; the modal stair dialog sets the parameters and the main window previews the
// stair and writes its lines in one undo step. The edges and the settings stay on the outline, so
// picking it again edits the same stair and replaces its lines.
#include "app/fMainStair.h"

#include "app/fMain.h"
#include "construct/fStair.h"
#include "construct/uStair.h"
#include "data/uTemplateCatalog.h"
#include "edit/uModify.h"
#include "model/uMapDoc.h"
#include "model/uPointMapper.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"

#include <fmt/printf.h>

#include <QLabel>
#include <QObject>

#include <cmath>
#include <numbers>

namespace {

// Picks from the edit tool arrive through two callbacks and are gathered in a TStairState owned by
// the main window. The outline comes first; if it already stores two edges, the dialog opens at
// once, else the tool asks for them and StairEdgesPicked opens it. Each dialog change runs
// StairPreview, which builds the stair, leaves it in the state and draws it as guides. On OK,
// ApplyStair writes that last result, so the lines in the map match the preview.
constexpr const char* StairCaption = "Lépcső";
constexpr const char* StairTagAttr = "LEPCSO";
constexpr const char* StairAttrPrefix = "LEPCSO_";
// A vertex this close to an existing point takes that point.
constexpr double VertexSnap = 1e-4;
// A circle this close to the outline circle's centre is its newel.
constexpr double NewelCentreTol = 0.05;

// Null, another kind of object or an arc without points all give null. Callers can therefore read
// Pts.front() as the centre without a further check.
const TArcEnt* CircleOf(const TMapObject* obj) {
    const auto* arc = dynamic_cast<const TArcEnt*>(obj);
    return arc && !arc->Pts.empty() ? arc : nullptr;
}

// Negative means "not an outline", which keeps a zero-area polygon apart from objects that cannot
// be one. An arc counts with its full circle, so radius 2 gives about 12.57.
double OutlineArea(const TMapDoc& map, const TMapObject* obj) {
    if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj); poly && poly->GetKind() == okPolygon)
        return map.ObjectArea(poly);
    if (const auto* arc = dynamic_cast<const TArcEnt*>(obj))
        return std::numbers::pi * arc->Radius * arc->Radius;
    return -1; // not an outline
}

// Replaces the attribute, keeping an empty value as "name=" (SetAttrValue would drop it).
void PutAttr(TMapObject& obj, const std::string& name, const std::string& value) {
    // Removes every entry of this name, searching again each time because a deletion shifts the
    // indexes. One new pair is then added.
    for (int32_t i = obj.Attrs.IndexOfName(name); i >= 0; i = obj.Attrs.IndexOfName(name))
        obj.Attrs.Delete(i);
    obj.Attrs.AddPair(name, value);
}

bool AboveCut(const TStairResult& r, size_t i) {
    return r.StepStations[i] > r.WalkLength / 2 + 1e-9;
}

// The stair being made, kept by the main window between the tool's steps and the dialog's rounds.
class TStairState : public QObject {
public:
    // The object name is what StateOf searches for, and the owner deletes the state along with
    // itself.
    explicit TStairState(QObject* owner) : QObject(owner) { setObjectName("StairState"); }
    TIdArray Ids; // the outline's id first, then the obstacles' in picking order
    TPt Start, End;
    TStairResult Result; // of the last preview
    std::function<void(TStairForm&)> SelfTestHook;
    int32_t SelfTestResult = 0;
};

// Creates the state on first use. The cast is unchecked, so no other direct child of the main
// window may be named "StairState".
TStairState& StateOf(TMainForm& m) {
    if (auto* s = m.findChild<QObject*>("StairState", Qt::FindDirectChildrenOnly))
        return *static_cast<TStairState*>(s);
    return *new TStairState(&m);
}

void Repaint(TMainForm& m) {
    if (m.FMapControl) m.FMapControl->update();
}

TPolyEnt* CreateStairLine(TMapDoc& map, const TPtArray& points, int32_t layer, const std::string& tag) {
    TIdArray ids;
    for (TPt p : points) {
        const TMapPoint* near = map.NearestPoint(p, VertexSnap, 0);
        // An existing point within the snap distance is shared rather than doubled. Neighbouring
        // points that resolve to the same id are stored once, and a line left with fewer than two
        // ids is not made.
        const int32_t id = near ? near->Id : CreateVertexPoint(map, p, layer)->Id;
        if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    if (ids.size() < 2) return nullptr;
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Layer = layer;
    line->Rings.push_back(std::move(ids));
    map.ApplyLayerDefaults(line.get());
    // Every line of the stair carries the outline's id here, which is how ApplyStair finds them
    // when the stair is replaced.
    line->SetAttrValue(StairTagAttr, tag);
    auto* added = static_cast<TPolyEnt*>(map.AddObject(std::move(line)));
    map.AfterObjectChanged(added, false);
    return added;
}

// Replaces the outline's earlier stair by the result in one undo step; the number of step lines.
int32_t ApplyStair(TMainForm& m, const TStairResult& result, const TStairForm& form) {
    TStairState& st = StateOf(m);
    // Nothing is touched, not even the undo list, when the result failed or the outline has since
    // been deleted.
    if (!m.FActiveMap || !result.Ok || st.Ids.empty() || !m.FActiveMap->FindById(st.Ids.front())) return 0;
    TMapDoc& map = *m.FActiveMap;
    const std::string tag = std::to_string(st.Ids.front());
    map.PushUndo(StairCaption, false);
    map.ClearSelection();
    // The old lines are gathered before removal, since removing them inside the loop would change
    // the list being walked. Their point ids are copied too, because the rings go with the lines.
    TMapObjArray old;
    TIdArray oldPoints;
    for (const auto& o : map.Objects)
        if (o->GetKind() != okPoint && o->GetAttrValue(StairTagAttr) == tag) {
            old.push_back(o.get());
            if (const auto* line = dynamic_cast<const TPolyEnt*>(o.get()); line && !line->Rings.empty())
                oldPoints.insert(oldPoints.end(), line->Rings[0].begin(), line->Rings[0].end());
        }
    map.RemoveObjects(old);
    // Has to follow the removal: while the old lines exist, their vertices are still in use.
    DeleteUnusedVertexPoints(map, oldPoints);
    const int32_t stepLayer = form.StepLayer(), cutLayer = form.CutLayer(), walkLayer = form.WalkLayer();
    int32_t made = 0;
    // Without a cut layer, all steps go on the step layer. Only step lines that were really
    // created are counted; the walking line is not.
    for (size_t i = 0; i < result.StepLines.size(); ++i)
        if (CreateStairLine(map, result.StepLines[i],
                            cutLayer >= 0 && AboveCut(result, i) ? cutLayer : stepLayer, tag))
            ++made;
    if (walkLayer >= 0 && result.WalkLine.size() > 1) CreateStairLine(map, result.WalkLine, walkLayer, tag);
    TMapObject& outline = *map.FindById(st.Ids.front());
    PutAttr(outline, "LEPCSO_KEZDO", FormatStairPoint(st.Start));
    PutAttr(outline, "LEPCSO_VEG", FormatStairPoint(st.End));
    // The dialog's settings are written to the outline under the common prefix, where StairCommand
    // reads them back.
    TStairOptions options;
    form.SaveOptions(options);
    for (const auto& [key, value] : options) PutAttr(outline, StairAttrPrefix + key, value);
    // Obstacles deleted in the meantime are left out. An empty list is still stored, so it
    // overwrites the one from an earlier run.
    std::vector<int32_t> obstacles;
    for (size_t i = 1; i < st.Ids.size(); ++i)
        if (map.FindById(st.Ids[i])) obstacles.push_back(st.Ids[i]);
    std::string ids;
    AppendIntList(ids, obstacles);
    PutAttr(outline, "LEPCSO_AKADALY", ids);
    map.SetModified(true);
    m.DocChangedByTools();
    return made;
}

// The outline, the obstacles and the picks of the stair being made, completed by the dialog.
bool BuildStairInput(TMainForm& m, const TStairForm& form, TStairInput& input, std::string& error) {
    // Returns false with an empty error when there is nothing to describe, and with a text when
    // the outline has been deleted. StairPreview shows whichever it gets.
    input = TStairInput();
    error.clear();
    const TStairState& st = StateOf(m);
    if (!m.FActiveMap || st.Ids.empty()) return false;
    const TMapDoc& map = *m.FActiveMap;
    const TMapObject* outline = map.FindById(st.Ids.front());
    if (!outline) {
        error = "A körvonal már nincs meg.";
        return false;
    }
    input.StartPick = st.Start;
    input.EndPick = st.End;
    TPt centre;
    // A circle makes a spiral stair from its centre and radius; a polygon gives its first ring as
    // the outline.
    if (const TArcEnt* circle = CircleOf(outline)) {
        const TMapPoint* c = map.FindPointById(circle->Pts.front());
        if (!c) return false;
        centre = {c->X, c->Y};
        input.Spiral = true;
        input.Centre = centre;
        input.Radius = circle->Radius;
    } else if (const auto* poly = dynamic_cast<const TPolyEnt*>(outline); poly && !poly->Rings.empty()) {
        input.Outline = map.RingCoords(poly, 0);
    }
    for (size_t i = 1; i < st.Ids.size(); ++i) {
        // A deleted obstacle gives null here, fails both casts and is passed over.
        const TMapObject* o = map.FindById(st.Ids[i]);
        if (const auto* poly = dynamic_cast<const TPolyEnt*>(o); poly && !poly->Rings.empty()) {
            input.Obstacles.push_back({map.RingCoords(poly, 0), poly->GetKind() == okPolygon});
        } else if (const TArcEnt* arc = CircleOf(o)) {
            const TMapPoint* p = map.FindPointById(arc->Pts.front());
            if (!p) continue;
            const TPt at{p->X, p->Y};
            // In a spiral stair only a full, smaller circle around the same centre matters, and
            // the largest one sets the inner radius: newels of 0.1 and 0.2 in a circle of 1.5 give
            // 0.2. Other circles are ignored. In a straight stair each circle becomes a closed
            // ring of points.
            if (input.Spiral) {
                if (arc->IsCircle() && PtDist(at, centre) < NewelCentreTol && arc->Radius < input.Radius)
                    input.InnerRadius = std::max(input.InnerRadius, arc->Radius);
            } else {
                TStairObstacle round;
                round.Closed = true;
                CircleRing(round.Points, at, arc->Radius);
                input.Obstacles.push_back(std::move(round));
            }
        }
    }
    // The form reads its own fields last, on top of the geometry collected above.
    return form.ReadInput(input, error);
}

void StairPreview(TMainForm& m, TStairForm& form) {
    TStairState& st = StateOf(m);
    // Guides, acceptance and the old result are cleared first, so a failed attempt leaves nothing
    // behind that could be drawn or accepted.
    m.FTools->ClearInput();
    form.FCanAccept = false;
    st.Result = TStairResult();
    TStairInput input;
    std::string error;
    if (!BuildStairInput(m, form, input, error)) {
        form.lblInfo->setText(Q(error));
        Repaint(m);
        return;
    }
    st.Result = BuildStair(input);
    const TStairResult& r = st.Result;
    // Done before the failure check, so the width follows the picked edge even when the stair
    // cannot be built.
    if (r.StartEdgeLength > 0) form.SetAutoWidth(r.StartEdgeLength);
    if (!r.Ok) {
        form.lblInfo->setText(Q(r.Error));
        Repaint(m);
        return;
    }
    TEditTools& t = *m.FTools;
    const bool cut = form.CutLayer() >= 0;
    for (size_t i = 0; i < r.StepLines.size(); ++i) {
        TGuideSegment s;
        // Each step line is expected to have at least two points, and the first two are drawn.
        s.A = r.StepLines[i][0];
        s.B = r.StepLines[i][1];
        // Dashes mark the steps that ApplyStair would put on the cut layer.
        s.Dashed = cut && AboveCut(r, i);
        t.GuideSegments.push_back(s);
    }
    for (size_t i = 1; i < r.WalkLine.size(); ++i) {
        TGuideSegment s;
        s.A = r.WalkLine[i - 1];
        s.B = r.WalkLine[i];
        s.Thin = true;
        t.GuideSegments.push_back(s);
    }
    if (form.WalkLayer() >= 0 && r.WalkLine.size() >= 2) {
        // The arrow extends the last piece of the walking line by its own length: from (3,0) to
        // (4,0), it runs on to (5,0). The guide point marks the start.
        const TPt last = r.WalkLine.back(), before = r.WalkLine[r.WalkLine.size() - 2];
        t.GuideArrowOn = true;
        t.GuideArrowFrom = last;
        t.GuideArrowTo = last + (last - before);
        t.GuidePoints.push_back(r.WalkLine.front());
    }
    form.lblInfo->setText(
        Q(fmt::sprintf("%d fok, %d fokvonal; a járóvonal %s m, a fokmélység rajta %s m; karszélesség %s m.",
                       input.Steps, static_cast<int>(r.StepLines.size()), FormatDecimal(r.WalkLength),
                       FormatDecimal(r.Tread), FormatDecimal(r.Width))));
    // Set only here, after everything has succeeded.
    form.FCanAccept = true;
    Repaint(m);
}

void StairCommand(TMainForm& m) {
    TStairState& st = StateOf(m);
    if (!m.FActiveMap || st.Ids.empty()) return;
    TMapDoc& map = *m.FActiveMap;
    const TMapObject* outline = map.FindById(st.Ids.front());
    if (!outline) return;
    int result = mrCancel;
    int32_t lines = 0;
    {
        // The dialog lives in an inner block, so it is gone before the tool is restarted or
        // changed below.
        TStairForm form(&m);
        const TArcEnt* circle = CircleOf(outline);
        form.FSpiral = circle != nullptr;
        if (circle) {
            form.lblHead->setText(
                Q(fmt::sprintf("Csigalépcső: kör, sugara %s m", FormatDecimal(circle->Radius))));
        } else {
            const auto* poly = dynamic_cast<const TPolyEnt*>(outline);
            const int corners = poly && !poly->Rings.empty() ? static_cast<int>(poly->Rings[0].size()) : 0;
            form.lblHead->setText(Q(fmt::sprintf("Lépcső: a körvonal %d töréspontú poligon (%d akadály)",
                                                 corners, static_cast<int>(st.Ids.size()) - 1)));
        }
        form.FillLayers(LayersOfGeometry(*map.Template, {lgLine, lgAny}), 40, 42, 41);
        TStairOptions options;
        const size_t prefix = std::string(StairAttrPrefix).size();
        for (int32_t i = 0; i < outline->Attrs.Count(); ++i) {
            const std::string name = outline->Attrs.Name(i);
            // The prefix is cut off, so "LEPCSO_KEZDO" is passed on as "KEZDO". The bare tag
            // "LEPCSO" is shorter than the prefix and is skipped.
            if (name.size() > prefix && name.compare(0, prefix, StairAttrPrefix) == 0)
                options.emplace_back(name.substr(prefix), outline->Attrs.ValueFromIndex(i));
        }
        // Loaded before the change callback is attached, so filling the fields cannot start a
        // preview through it.
        form.LoadOptions(options);
        form.FOnInputChange = [&m](TStairForm& f) { StairPreview(m, f); };
        form.UpdateControls();
        if (m.FSelfTest && (st.SelfTestHook || st.SelfTestResult != 0)) {
            if (st.SelfTestHook) st.SelfTestHook(form);
            StairPreview(m, form); // the result follows what the hook wrote
            result = m.SelfTestDialogResult(st.SelfTestResult, 0);
            // A scripted OK counts as cancel when the preview did not allow acceptance.
            if (result == mrOK && !form.FCanAccept) result = mrCancel;
        } else {
            result = ExecModal(form);
        }
        if (result == mrOK) {
            form.RememberValues();
            lines = ApplyStair(m, st.Result, form);
        }
    }
    m.FTools->ClearInput();
    Repaint(m);
    // The user wants to pick the edges again. The ids are kept, because StairEdgesPicked goes on
    // with the same outline and obstacles.
    if (result == mrStairEdgesAgain) {
        m.FTools->BeginStairTool();
        return;
    }
    // The job is over either way. After OK the tool stays active for the next stair; otherwise
    // tool 0 is selected.
    st.Ids.clear();
    map.ClearSelection();
    m.SelectionChanged(nullptr);
    if (result == mrOK) {
        m.SetStatusPanel(
            3,
            fmt::sprintf("Lépcső: %d fokvonal. Újabb lépcső: kattintással jelölje ki a körvonalát.", lines));
    } else {
        m.SelectTool(0);
        m.SetStatusPanel(3, "Lépcső: mégse.");
    }
}

// The outline is the largest polygon or circle picked; a stair drawn into it before is edited
// again at once, else the tool asks for the two edges.
void StairOutlinePicked(TMainForm& m, const TEditObjList& objects) {
    if (!m.FActiveMap) return;
    TMapDoc& map = *m.FActiveMap;
    const TMapObject* outline = nullptr;
    // Starting below zero lets an outline of zero area win if nothing larger was picked. On equal
    // areas the first one stays.
    double best = -1;
    for (const TMapObject* o : objects)
        if (const double a = OutlineArea(map, o); a >= 0 && a > best) {
            best = a;
            outline = o;
        }
    if (!outline) return;
    TStairState& st = StateOf(m);
    // The outline must come first, as the other functions take the front id for it and the rest
    // for obstacles.
    st.Ids = {outline->Id};
    for (const TMapObject* o : objects)
        if (o != outline) st.Ids.push_back(o->Id);
    TPt start, end;
    // Both stored points must parse; with only one of them the edges are asked for again.
    if (ParseStairPoint(outline->GetAttrValue("LEPCSO_KEZDO"), start) &&
        ParseStairPoint(outline->GetAttrValue("LEPCSO_VEG"), end)) {
        st.Start = start;
        st.End = end;
        StairCommand(m);
        return;
    }
    map.ClearSelection();
    // The picked objects are selected so that they stand out while the edges are being chosen.
    for (TMapObject* o : objects) o->SetSelected(true);
    m.SelectionChanged(nullptr);
    m.FTools->BeginStairTool();
}

void StairEdgesPicked(TMainForm& m, TPt start, TPt end) {
    TStairState& st = StateOf(m);
    st.Start = start;
    st.End = end;
    StairCommand(m);
}

} // namespace

// Stores what the self-test run of StairCommand uses in place of the modal dialog. It stays in
// force until set again.
void SetStairSelfTestAnswer(TMainForm& form, std::function<void(TStairForm&)> hook, int32_t result) {
    TStairState& st = StateOf(form);
    st.SelfTestHook = std::move(hook);
    st.SelfTestResult = result;
}

// The edit tools must already exist. The callbacks hold the form by reference, so it has to
// outlive their use.
void WireStairTool(TMainForm& m) {
    m.FTools->OnStairStart = [&m](const TEditObjList& objects) { StairOutlinePicked(m, objects); };
    m.FTools->OnStairSide = [&m](TPt start, TPt end) { StairEdgesPicked(m, start, end); };
}
