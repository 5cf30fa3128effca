// TMainForm: the construction commands that make points on and between lines: division of a side,
// a line or the line between two points, and the intersection of a first line with picked lines.
#include "app/fMain.h"

#include "construct/fArcIx.h"
#include "construct/fDivide.h"
#include "construct/fIntersect.h"
#include "construct/fLineIx.h"
#include "construct/uBaseline.h"
#include "construct/uIntersect.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <fmt/printf.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace {

constexpr double OnVertexTol = 1e-4; // a station this close to a chain vertex falls on it

// Tells whether a division point falls on an existing vertex, at either end of its segment. On a
// segment 5 long, a distance of 4.99995 counts as the end because it exceeds 4.9999. DividePreview
// and ExecuteDivide both use this test, so the announced count matches the points made.
bool OnChainVertex(const TPtArray& chain, const TPathPos& s) {
    const double len = PtDist(chain[static_cast<size_t>(s.Seg)], chain[static_cast<size_t>(s.Seg) + 1]);
    return s.Along < OnVertexTol || s.Along > len - OnVertexTol;
}

constexpr double HitTol = 1e-4; // an existing point this close is the intersection point

const char* PlaceText(bool inside) {
    return inside ? "szakaszon" : "végponton / meghosszabbításon";
}

// A line between two points has no object to name and is given by its end labels. An object is
// named by kind and id, with the picked side added only when the side and not the whole object
// takes part.
std::string ItemText(const TMapDoc& map, const TLineIxItem& item, bool whole) {
    const TBaseline& l = item.Line;
    const std::string a = PointLabelOf(map, l.PointIdA, l.A), b = PointLabelOf(map, l.PointIdB, l.B);
    if (!l.Obj) return fmt::sprintf("egyenes %s → %s", a, b);
    if (whole) return fmt::sprintf("%s #%d", ObjKindName(l.Obj->GetKind()), l.Obj->Id);
    return fmt::sprintf("%s #%d: %s → %s", ObjKindName(l.Obj->GetKind()), l.Obj->Id, a, b);
}

void SetCell(QTableWidget* grid, int row, int col, const std::string& text) {
    auto* item = new QTableWidgetItem(Q(text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grid->setItem(row, col, item);
}

// Thin extensions from the line's extendable ends to the rows that lie beyond it.
void AddExtensions(std::vector<TGuideSegment>& out, const TLineIxSegs& segs, const TLineIxRows& rows,
                   const std::function<bool(const TLineIxRow&)>& holds, bool whole) {
    // Collects a thin guide. The two modes below differ in where it starts: whole objects extend
    // only from ends marked as extendable, while a single side extends as a straight line past
    // either end.
    const auto thin = [&](TPt a, TPt b) {
        TGuideSegment g;
        g.A = a;
        g.B = b;
        g.Thin = true;
        out.push_back(g);
    };
    if (whole) {
        for (const TLineIxRow& r : rows) {
            if (!holds(r)) continue;
            // A row that lies on some segment of the object needs no extension; only one that is
            // off all of them does.
            const bool off = std::all_of(segs.begin(), segs.end(), [&](const TLineIxSeg& s) {
                return DistPtSegment(r.P, s.A, s.B) > HitTol;
            });
            if (!off) continue;
            std::optional<TPt> from;
            double best = 0;
            // Of the ends that may be extended, the one nearest to the intersection is taken. If
            // no end may be extended, from stays empty and nothing is drawn.
            for (const TLineIxSeg& s : segs)
                for (const auto& [end, ok] : {std::pair{s.A, s.ExtStart}, std::pair{s.B, s.ExtEnd}})
                    if (ok && (!from || PtDist(end, r.P) < best)) {
                        from = end;
                        best = PtDist(end, r.P);
                    }
            if (from) thin(*from, r.P);
        }
        return;
    }
    for (const TLineIxSeg& s : segs) {
        const double len = PtDist(s.A, s.B);
        // Guards the divisions by len below against a segment of no length.
        if (len < 1e-9) continue;
        // Only the farthest rows on each side count. On a segment 10 long with rows at -3, 4 and
        // 12 one thin line runs from A to -3 and one from B to 12; the row at 4 needs none.
        std::optional<double> lo, hi;
        for (const TLineIxRow& r : rows) {
            if (!holds(r)) continue;
            const double d = Dot(r.P - s.A, s.B - s.A) / len;
            lo = lo ? std::min(*lo, d) : d;
            hi = hi ? std::max(*hi, d) : d;
        }
        const auto at = [&](double d) { return s.A + (s.B - s.A) * (d / len); };
        if (lo && *lo < 0) thin(s.A, at(*lo));
        if (hi && *hi > len) thin(s.B, at(*hi));
    }
}

} // namespace

// ---- division

void TMainForm::RunDivide(const TBaseline& baseline) {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    // DividePreview works from this member while the dialog is open, so it must be set before the
    // form is made.
    CmdBase = baseline;
    bool ok = false, whole = false, join = false;
    int32_t count = 0;
    double length = 0;
    {
        TDivideForm form(this);
        form.lblObj->setText(Q(BaselineCaption(map, baseline)));
        const auto* poly = dynamic_cast<const TPolyEnt*>(baseline.Obj);
        form.rgScope->setEnabled(poly && baseline.Ring < static_cast<int32_t>(poly->Rings.size()) &&
                                 poly->Rings[static_cast<size_t>(baseline.Ring)].size() > 2);
        SetupJoinBox(form.chkJoin, baseline);
        form.OnPreview = [this](TDivideForm& f) { DividePreview(f); };
        form.UpdateState();
        ok = ExecModal(form) == mrOK;
        whole = form.WholeObject();
        count = form.PartCount();
        length = form.PartLength();
        // SetupJoinBox can disable the box without clearing its mark, so both states are needed to
        // know what the user really gets.
        join = form.chkJoin->isEnabled() && form.chkJoin->isChecked();
    }
    RemoveCommandPreview();
    if (!ok) return;
    const int32_t n = ExecuteDivide(CmdBase, whole, count, length, join);
    if (n > 0) SetStatusPanel(3, fmt::sprintf("Felosztás: %d új pont%s.", n, join ? ", bekötve" : ""));
}

// Goes through the same steps as ExecuteDivide, from BaselineChain to OnChainVertex, but writes to
// the guides and the form only. With invalid input the chain is still drawn and NewCount becomes
// 0.
void TMainForm::DividePreview(TDivideForm& form) {
    if (!FActiveMap) return;
    FTools->ClearInput();
    std::vector<int32_t> indices;
    TPtArray chain;
    BaselineChain(*FActiveMap, CmdBase, form.WholeObject(), indices, chain);
    // Dashed means that no line is there and none will be made: the baseline is just two points
    // and joining is off.
    const bool dashed = !CmdBase.Obj && !form.chkJoin->isChecked();
    for (size_t i = 1; i < chain.size(); ++i) {
        TGuideSegment s;
        s.A = chain[i - 1];
        s.B = chain[i];
        s.Dashed = dashed;
        FTools->GuideSegments.push_back(s);
    }
    if (chain.size() >= 2) {
        FTools->GuideArrowOn = true;
        FTools->GuideArrowFrom = chain[0];
        FTools->GuideArrowTo = chain[1];
    }
    int32_t fresh = 0;
    if (form.IsValid()) {
        const int32_t count = form.PartCount();
        double rest = 0;
        // A positive count divides into equal parts and the length is then passed as 0; otherwise
        // the length decides and rest receives what is left at the end.
        const TPathPosArray stations = DividePolyline(chain, count, count > 0 ? 0 : form.PartLength(), rest);
        std::vector<std::string> numbers;
        // Numbers are asked for all stations before it is known which of them fall on a vertex, so
        // a few at the end may stay unused.
        PreviewPointNumbers(numbers, static_cast<int32_t>(stations.size()), -1);
        int32_t onVertex = 0;
        for (const TPathPos& s : stations) {
            if (OnChainVertex(chain, s)) {
                ++onVertex;
                continue;
            }
            FTools->GuidePoints.push_back(s.Pt);
            // fresh is both the index of the next number and the count of new points, so stations
            // on a vertex leave no gap in the numbering.
            const auto j = static_cast<size_t>(fresh++);
            FTools->GuideLabels.push_back(j < numbers.size() ? numbers[j] : std::string());
        }
        const double len = PolylineLength(chain, false);
        std::string info = fmt::sprintf("%d új pont;  hossz: %s m", fresh, FormatDecimal(len));
        // By count the length of a part is shown, so 30 m in 4 parts gives 7.5 m; by length the
        // remainder is shown. The test also keeps a count of 0 out of the division.
        info += count > 0 ? fmt::sprintf(",  részhossz: %s m", FormatDecimal(len / count))
                          : fmt::sprintf(",  maradék a végén: %s m", FormatDecimal(rest));
        if (onVertex > 0)
            info +=
                fmt::sprintf("\n%d osztópont meglévő töréspontra esik (nem jön létre új pont).", onVertex);
        form.lblInfo->setText(Q(info));
    }
    form.NewCount = fresh;
    if (FMapControl) FMapControl->update();
}

// Creates the division points and returns how many are new. The checks and the layer question come
// before the undo step, so an early return leaves the map untouched.
int32_t TMainForm::ExecuteDivide(const TBaseline& baseline, bool whole, int32_t count, double length,
                                 bool join) {
    if (!FActiveMap) return 0;
    TMapDoc& map = *FActiveMap;
    std::vector<int32_t> indices;
    TPtArray chain;
    BaselineChain(map, baseline, whole, indices, chain);
    double rest = 0;
    const TPathPosArray stations = DividePolyline(chain, count, count > 0 ? 0 : length, rest);
    if (stations.empty()) return 0;
    auto* poly = dynamic_cast<TPolyEnt*>(baseline.Obj);
    // For an object each chain point needs the index of its ring vertex, since the insertions
    // below look up indices by segment. A mismatch or a ring that is gone ends the command.
    if (poly && (baseline.Ring < 0 || baseline.Ring >= static_cast<int32_t>(poly->Rings.size()) ||
                 indices.size() != chain.size()))
        return 0; // the object changed under the pick
    int32_t joinLayer = -1;
    if (join && !poly) {
        joinLayer = JoinLineLayer(baseline);
        if (joinLayer < 0) join = false;
    }
    const int32_t layer = NewPointLayer();
    if (layer < 0) return 0;
    map.PushUndo("Felosztás", false);
    map.ClearSelection();
    const TIdArray* ring = poly ? &poly->Rings[static_cast<size_t>(baseline.Ring)] : nullptr;
    // Gathers A, the new points in station order and then B. It is used only when there is no
    // object; vertices for an object go through inserts.
    TIdArray joined{baseline.PointIdA}; // the chain of a two-point baseline
    TRingInsArray inserts;
    int32_t n = 0;
    {
        const TPointNoIndexScope numbers(map);
        for (const TPathPos& s : stations) {
            if (OnChainVertex(chain, s)) continue;
            TMapPoint* pt = AddNewPoint(map, s.Pt, layer, std::string());
            pt->SetSelected(true);
            ++n;
            joined.push_back(pt->Id);
            if (!ring) continue;
            const auto seg = static_cast<size_t>(s.Seg);
            const int32_t i = indices[seg], j = indices[seg + 1];
            const auto m = static_cast<int32_t>(ring->size());
            // An insertion is given as a vertex index and the distance from that vertex in ring
            // order. In a ring of 5, the segment from 4 to 0 runs forward, since (4 + 1) % 5 is 0,
            // and the distance is taken as it is. A segment from 3 to 2 runs backward, so it
            // starts at 2: with length 10 and distance 3, the point is 7 from there.
            if ((i + 1) % m == j)
                inserts.push_back({i, s.Along, pt->Id});
            else // the chain runs against the ring order
                inserts.push_back({j, PtDist(chain[seg], chain[seg + 1]) - s.Along, pt->Id});
        }
    }
    // Every station fell on an existing vertex, so the step pushed above holds no change and is
    // taken back.
    if (n == 0) {
        map.DropLastUndo();
        return 0;
    }
    if (join) {
        if (poly) {
            // The points are inserted together after the loop, so the vertex indices noted in
            // inserts still refer to the ring as it was when they were read.
            InsertRingPoints(*poly, baseline.Ring, inserts);
            map.AfterObjectChanged(poly, true);
        } else {
            joined.push_back(baseline.PointIdB);
            CreateLinkPolyline(map, joinLayer, joined);
        }
    }
    DocChangedByTools();
    return n;
}

// ---- line intersection

void TMainForm::StartLineIntersection(const TBaseline& baseline) {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    // The tool window stays open between picks and is reused. The cast gives null when there is
    // none, and then a new one is made and its callbacks are connected before it gets a baseline.
    auto* form = qobject_cast<TLineIxForm*>(FLineIxForm.data());
    if (!form) {
        form = new TLineIxForm(ToolWindowOwner());
        form->OnRecompute = [this](TLineIxForm& f) { LineIxRecompute(f); };
        form->OnExecute = [this](TLineIxForm& f) { LineIxExecute(f); };
        form->OnClosed = [this](TLineIxForm& f) { LineIxFormClosed(f); };
        FLineIxForm = form;
    }
    const std::string a = PointLabelOf(map, baseline.PointIdA, baseline.A);
    const std::string b = PointLabelOf(map, baseline.PointIdB, baseline.B);
    const std::string len = FormatDecimal(PtDist(baseline.A, baseline.B));
    form->lblHead->setText(
        Q(baseline.Obj
              ? fmt::sprintf("1. egyenes: %s #%d [%s];  %s → %s (%s m)", ObjKindName(baseline.Obj->GetKind()),
                             baseline.Obj->Id, LayerCaptionOf(map, baseline.Obj), a, b, len)
              : fmt::sprintf("1. egyenes: %s → %s (%s m)", a, b, len)));
    form->SetBaseline(baseline);
    // A self-test works on the form without putting a window on the screen.
    if (!FSelfTest) {
        form->show();
        form->raise();
    }
}

// Receives each further segment picked after the reference line. Tools 18 and 19 turn the segment
// at once, while tool 15 gathers items in its window until the user confirms.
void TMainForm::ToolSegmentPicked(const TBaseline& reference, const TBaseline& picked) {
    const int32_t tool = FTools->Tool;
    auto* form = qobject_cast<TLineIxForm*>(FLineIxForm.data());
    // The self-test logs the answer and toggles the item only in a window that is already there;
    // it opens none and turns no segment.
    if (FSelfTest) {
        FSelfTestLog.push_back("     " + LowerAscii(EditToolName(tool)) + ": két alapvonal");
        if (tool == 15 && form) form->ToggleItem(picked);
        return;
    }
    if (!FActiveMap) return;
    if (tool == 18 || tool == 19) {
        TurnPickedSegment(reference, picked);
        return;
    }
    if (tool != 15) return;
    // The window may not be open yet at this pick, so it is made here from the reference line. The
    // second cast checks that this really gave one.
    if (!form) {
        StartLineIntersection(reference);
        form = qobject_cast<TLineIxForm*>(FLineIxForm.data());
        if (!form) return;
    }
    // Picking an item again takes it out, and the result tells which of the two happened. The
    // counts are read after the toggle so that the message describes the new state.
    const bool added = form->ToggleItem(picked);
    const auto items = static_cast<int>(form->Items.size()), rows = static_cast<int>(form->Rows.size());
    SetStatusPanel(
        3, added ? fmt::sprintf("Egyenesek metszése: %d metsző elem, %d metszéspont. Következő elem, "
                                "létrehozás: Enter / jobb gomb, vége: Esc.",
                                items, rows)
                 : fmt::sprintf("Egyenesek metszése: az elem kikerült; %d metsző elem, %d metszéspont.",
                                items, rows));
}

// Confirming without any intersection only shows a hint, and the tool and its items stay as they
// are.
void TMainForm::LineIxConfirm() {
    auto* form = qobject_cast<TLineIxForm*>(FLineIxForm.data());
    if (!form) return;
    if (!form->Rows.empty())
        LineIxExecute(*form);
    else
        SetStatusPanel(
            3, "Egyenesek metszése: nincs metszéspont; kattintson a metsző szakaszokra / vonalláncokra, "
               "vége: Esc.");
}

void TMainForm::LineIxToolEnded() {
    if (FLineIxForm) FLineIxForm->close();
}

// Refreshes rows, guides and table after each change in the window. The rows are stored in the
// form, where LineIxConfirm and the status text read them.
void TMainForm::LineIxRecompute(TLineIxForm& form) {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    FTools->ClearInput();
    const bool whole = form.WholeMode();
    int32_t miss = 0;
    form.Rows = ComputeLineIntersections(map, form.Baseline, form.BaseId, form.Items, whole, miss);
    const TLineIxRows& rows = form.Rows;
    const TLineIxSegs first = LineIxSegments(map, form.Baseline, whole);
    for (const TLineIxSeg& s : first) {
        TGuideSegment g;
        g.A = s.A;
        g.B = s.B;
        FTools->GuideSegments.push_back(g);
    }
    std::vector<TLineIxSegs> itemSegs;
    for (const TLineIxItem& item : form.Items) {
        itemSegs.push_back(LineIxSegments(map, item.Line, whole));
        for (const TLineIxSeg& s : itemSegs.back()) {
            TGuideSegment g;
            g.A = s.A;
            g.B = s.B;
            g.Dashed = true;
            FTools->GuideSegments.push_back(g);
        }
    }
    AddExtensions(
        FTools->GuideSegments, first, rows, [](const TLineIxRow&) { return true; }, whole);
    for (size_t i = 0; i < itemSegs.size(); ++i) {
        const auto item = static_cast<int32_t>(i);
        // An item is extended only to the intersections it takes part in. The first line above
        // takes part in all of them, so its condition is always true.
        AddExtensions(
            FTools->GuideSegments, itemSegs[i], rows,
            [item](const TLineIxRow& r) {
                return std::any_of(r.Hits.begin(), r.Hits.end(),
                                   [item](const TLineIxHit& h) { return h.Item == item; });
            },
            whole);
    }
    std::vector<const TMapPoint*> existing;
    // One entry per row, in the same order: the point already lying there, or null where a new one
    // is needed. The count of nulls is therefore the number of new points.
    for (const TLineIxRow& r : rows) existing.push_back(map.NearestPoint(r.P, HitTol, 0));
    form.NewCount = static_cast<int32_t>(std::count(existing.begin(), existing.end(), nullptr));
    std::vector<std::string> numbers;
    PreviewPointNumbers(numbers, form.NewCount, -1);
    const std::string typed = Trim(form.edNo->text().toStdString());
    // A typed number can name only one point, so it counts when exactly one is new.
    // CreateLineIntersections follows the same rule.
    if (form.NewCount == 1 && !typed.empty()) numbers.assign(1, typed);
    form.Grid->setRowCount(static_cast<int>(rows.size()));
    // Only new points take from the proposed numbers; rows on existing points show that point's
    // own number. A new row left without a number keeps an empty guide label, and the table shows
    // a general text for it.
    size_t next = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TLineIxRow& r = rows[i];
        std::string label;
        if (existing[i])
            label = (existing[i]->No.empty() ? std::string("pont") : existing[i]->No) + " (meglévő)";
        else if (next < numbers.size())
            label = numbers[next++];
        else
            ++next;
        FTools->GuidePoints.push_back(r.P);
        FTools->GuideLabels.push_back(label);
        std::string hits, places;
        for (const TLineIxHit& h : r.Hits) {
            // Both lists get their separator together, so the n-th place in the last column
            // belongs to the n-th item in the column before it.
            if (!hits.empty()) {
                hits += "; ";
                places += "; ";
            }
            hits += ItemText(map, form.Items[static_cast<size_t>(h.Item)], whole);
            places += PlaceText(h.OnSeg);
        }
        const int row = static_cast<int>(i);
        SetCell(form.Grid, row, 0, label.empty() ? "új pont" : label);
        SetCell(form.Grid, row, 1, FormatDecimal(r.P.X));
        SetCell(form.Grid, row, 2, FormatDecimal(r.P.Y));
        SetCell(form.Grid, row, 3, PlaceText(r.OnBase));
        SetCell(form.Grid, row, 4, hits);
        SetCell(form.Grid, row, 5, places);
    }
    std::string info =
        form.Items.empty()
            ? std::string(
                  "Kattintson a térképen a metsző szakaszokra / vonalláncokra (újra kattintva kivehető).")
            : fmt::sprintf("%d metsző elem, %d metszéspont (%d új pont).",
                           static_cast<int>(form.Items.size()), static_cast<int>(rows.size()), form.NewCount);
    if (miss > 0)
        info +=
            " " + (whole ? fmt::sprintf("%d elem nem metszi az 1. elemet (a végek meghosszabbításával sem; "
                                        "tetszőleges szakasz egyenesével: „a szakasz egyenese”).",
                                        miss)
                         : fmt::sprintf("%d egyenes párhuzamos az 1. egyenessel (nincs metszéspont).", miss));
    form.lblInfo->setText(Q(info));
    if (FMapControl) FMapControl->update();
}

// When nothing was created, for instance after a cancelled layer question, the form keeps its
// items and the user can try again. After success it is reset for further items on the same first
// line.
void TMainForm::LineIxExecute(TLineIxForm& form) {
    int32_t fresh = 0;
    const int32_t n =
        CreateLineIntersections(form, Trim(form.edNo->text().toStdString()), form.chkConnect1->isChecked(),
                                form.chkConnect2->isChecked(), fresh);
    if (n <= 0) return;
    form.Reset();
    SetStatusPanel(3,
                   fmt::sprintf("Egyenesek metszése: %d metszéspont (%d új pont). Az 1. egyenes megmaradt: "
                                "további metsző elemek kattintással, vége: Esc.",
                                n, fresh));
}

void TMainForm::LineIxFormClosed(TLineIxForm& form) {
    // The pointer is cleared before EndIntersection, so if that leads back to LineIxToolEnded
    // there is no window left to close. The comparison leaves the pointer alone when it already
    // names another window.
    if (FLineIxForm.data() == &form) FLineIxForm = nullptr;
    FTools->ClearInput();
    FTools->EndIntersection();
    if (FMapControl) FMapControl->update();
}

// Computes the rows again and returns how many intersections were handled; newCount tells how many
// of them needed a new point. Existing points are selected and can be connected as well, so the
// result can be positive with newCount 0.
int32_t TMainForm::CreateLineIntersections(TLineIxForm& form, const std::string& number, bool connect1,
                                           bool connect2, int32_t& newCount) {
    newCount = 0;
    if (!FActiveMap) return 0;
    TMapDoc& map = *FActiveMap;
    int32_t miss = 0;
    const TLineIxRows rows =
        ComputeLineIntersections(map, form.Baseline, form.BaseId, form.Items, form.WholeMode(), miss);
    if (rows.empty()) return 0;
    std::vector<TMapPoint*> existing;
    for (const TLineIxRow& r : rows) existing.push_back(map.NearestPoint(r.P, HitTol, 0));
    const auto fresh = static_cast<int32_t>(std::count(existing.begin(), existing.end(), nullptr));
    int32_t layer = -1;
    // The layer question comes only when a point has to be made, and before the undo step, so that
    // a cancel changes nothing.
    if (fresh > 0) {
        layer = NewPointLayer();
        if (layer < 0) return 0;
    }
    map.PushUndo("Egyenesek metszése", false);
    map.ClearSelection();
    TIdArray ids;
    {
        const TPointNoIndexScope numbers(map);
        for (size_t i = 0; i < rows.size(); ++i) {
            TMapPoint* pt = existing[i];
            if (!pt) {
                pt = AddNewPoint(map, rows[i].P, layer, fresh == 1 ? number : std::string());
                ++newCount;
            }
            pt->SetSelected(true);
            ids.push_back(pt->Id);
        }
    }
    // Chains of lines between two points: the first line, then each item.
    std::vector<std::vector<std::pair<double, int32_t>>> chains(form.Items.size() + 1);
    THitInsArray plan;
    // Sorts a hit by what it lies on. For an object it plans a new vertex; for a line between two
    // points it notes the id with its distance from A, to be drawn as a chain later. Chain 0
    // belongs to the first line and chain n + 1 to item n.
    const auto connect = [&](const TBaseline& line, size_t chain, int32_t id, TPt p) {
        if (auto* poly = dynamic_cast<TPolyEnt*>(line.Obj))
            PlanHitInsertion(plan, map, poly, id, p);
        else
            chains[chain].emplace_back(PtDist(line.A, p), id);
    };
    // Only hits within a segment are connected. An intersection on an extension gets its point but
    // does not change the line.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (connect1 && rows[i].OnBase) connect(form.Baseline, 0, ids[i], rows[i].P);
        if (connect2)
            for (const TLineIxHit& h : rows[i].Hits)
                if (h.OnSeg)
                    connect(form.Items[static_cast<size_t>(h.Item)].Line, static_cast<size_t>(h.Item) + 1,
                            ids[i], rows[i].P);
    }
    // All insertions are planned before the first is applied, so every position in the plan refers
    // to the rings as they were. The objects are reported as changed only after that.
    ApplyHitInsertions(plan);
    for (const THitIns& h : plan) map.AfterObjectChanged(h.Obj, true);
    for (size_t c = 0; c < chains.size(); ++c) {
        if (chains[c].empty()) continue;
        const TBaseline& line = c == 0 ? form.Baseline : form.Items[c - 1].Line;
        const int32_t joinLayer = JoinLineLayer(line);
        if (joinLayer < 0) continue;
        // Rows follow the intersections and not the line, so each chain is put in order from A to
        // B. As all its hits lie within the segment, the distance from A is enough: 7, 2, 5
        // becomes 2, 5, 7.
        std::stable_sort(chains[c].begin(), chains[c].end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        TIdArray chainIds;
        // An end joins the chain only if its point exists in this map. A chain left with a single
        // id is not drawn.
        if (map.FindPointById(line.PointIdA)) chainIds.push_back(line.PointIdA);
        for (const auto& [dist, id] : chains[c]) chainIds.push_back(id);
        if (map.FindPointById(line.PointIdB)) chainIds.push_back(line.PointIdB);
        if (chainIds.size() >= 2) CreateLinkPolyline(map, joinLayer, chainIds);
    }
    DocChangedByTools();
    return static_cast<int32_t>(rows.size());
}

// ---- arc intersection

void TMainForm::ArcIntersection(const TBaseline& baseline) {
    // The dialog fills the rows and CreatePointsFromRows does the rest, with its undo step, layer
    // question and selection. The layer is passed as -1 because this command has none of its own.
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    TArcIxRows rows;
    const bool ok = RunArcIntersectionDialog(
        baseline.A, baseline.B, PointLabelOf(map, baseline.PointIdA, baseline.A),
        PointLabelOf(map, baseline.PointIdB, baseline.B), [this](TArcIxForm& f) { ArcIxPreview(f); }, rows,
        this);
    RemoveCommandPreview();
    if (!ok) return;
    TOrthoRows points;
    for (const TArcIxRow& r : rows) {
        TOrthoRow p;
        p.Number = r.No;
        // The rows name their axes the other way round: the row's Y is the map's X. ArcIxPreview
        // swaps them in the same way, and the two must stay alike or the points would land
        // mirrored.
        p.Pt = {r.Y, r.X};
        points.push_back(p);
    }
    const int32_t n = CreatePointsFromRows(points, "Ívmetszés", -1);
    if (n > 0) SetStatusPanel(3, fmt::sprintf("Ívmetszés: %d új pont.", n));
}

void TMainForm::ArcIxPreview(TArcIxForm& form) {
    FTools->ClearInput();
    const auto segment = [this](TPt a, TPt b, bool dashed, bool thin) {
        TGuideSegment g;
        g.A = a;
        g.B = b;
        g.Dashed = dashed;
        g.Thin = thin;
        FTools->GuideSegments.push_back(g);
    };
    segment(form.PtA, form.PtB, false, false);
    FTools->GuideArrowOn = true;
    FTools->GuideArrowFrom = form.PtA;
    FTools->GuideArrowTo = form.PtB;
    // A short arc of each circle around the point: 16 degrees in chords of 2.
    const auto arc = [&](TPt centre, TPt p) {
        const double r = PtDist(centre, p), mid = std::atan2(p.Y - centre.Y, p.X - centre.X);
        const double step = 2 * std::numbers::pi / 180;
        // Nine positions from k = 0 to 8 lie around the direction of the point, with k = 4 exactly
        // on it. For a direction of 90 degrees the arc runs from 82 to 98.
        const auto at = [&](int k) {
            const double a = mid + (k - 4) * step;
            return TPt{centre.X + r * std::cos(a), centre.Y + r * std::sin(a)};
        };
        for (int k = 0; k < 8; ++k) segment(at(k), at(k + 1), false, true);
    };
    std::vector<std::string> numbers;
    // Numbers are proposed only for rows without a typed one, and next below moves on only at
    // those rows.
    const auto unnumbered =
        std::count_if(form.Rows.begin(), form.Rows.end(), [](const TArcIxRow& r) { return r.No.empty(); });
    PreviewPointNumbers(numbers, static_cast<int32_t>(unnumbered), -1);
    size_t next = 0;
    for (const TArcIxRow& r : form.Rows) {
        const TPt p{r.Y, r.X};
        segment(form.PtA, p, true, false);
        segment(form.PtB, p, true, false);
        arc(form.PtA, p);
        arc(form.PtB, p);
        FTools->GuidePoints.push_back(p);
        if (!r.No.empty())
            FTools->GuideLabels.push_back(r.No);
        else
            FTools->GuideLabels.push_back(next < numbers.size() ? numbers[next++] : std::string());
    }
    if (FMapControl) FMapControl->update();
}

// ---- crossings of the selected objects

namespace {

// Turns stored ids back into objects at each use. An id that no longer exists, or that names
// something other than a line or polygon, is left out.
std::vector<TPolyEnt*> PolysOf(const TMapDoc& map, const TIdArray& ids) {
    std::vector<TPolyEnt*> polys;
    for (int32_t id : ids)
        if (auto* p = dynamic_cast<TPolyEnt*>(map.FindById(id))) polys.push_back(p);
    return polys;
}

} // namespace

void TMainForm::WireConstructLines() {
    ConnectHandlers({{"acIntersectObjects", &TMainForm::MiIntersectObjects}});
}

void TMainForm::MiIntersectObjects(QObject*) {
    if (!RequireActiveMap()) return;
    // Ids are remembered for IntersectRecompute, which runs while the dialog is open. The list is
    // emptied on both ways out, so no later call finds an old selection.
    IxObjects.clear();
    for (const TMapObject* o : FActiveMap->SelectedObjects())
        if (dynamic_cast<const TPolyEnt*>(o)) IxObjects.push_back(o->Id);
    if (IxObjects.size() < 2) {
        MessageDlg(this, "Jelöljön ki legalább két vonalat / vonalláncot / poligont.", mtInformation, mbOK);
        IxObjects.clear();
        return;
    }
    {
        TIntersectForm form(this);
        form.setWindowTitle("Objektumok metszéspontjai");
        form.lblHead->setText(
            Q(fmt::sprintf("%d kijelölt objektum metszéspontjai", static_cast<int>(IxObjects.size()))));
        form.lblNo->hide();
        form.edNo->hide();
        form.chkConnect2->hide();
        form.chkConnect1->setText(
            "Bekötés: a metszéspontok töréspontként minden érintett objektumba (vonalnál szétvágás)");
        form.chkConnect1->setChecked(false);
        form.btnOK->setText("Metszéspontok létrehozása");
        // The callback has to be set before the first Recompute, which fills the table and the
        // guides before the dialog is shown.
        form.OnRecompute = [this](TIntersectForm& f) { IntersectRecompute(f); };
        form.Recompute();
        if (ExecModal(form) == mrOK) {
            const bool connect = form.chkConnect1->isChecked();
            const int32_t n = CreateObjectIntersections(IxObjects, connect);
            SetStatusPanel(3, fmt::sprintf("Metszés: %d új pont%s.", n, connect ? ", bekötve" : ""));
        }
    }
    FTools->ClearInput();
    if (FMapControl) FMapControl->update();
    IxObjects.clear();
}

// Shows every crossing of the remembered objects in the table and on the map. A PointId of 0 means
// that there is no point yet, so only those rows take a proposed number.
void TMainForm::IntersectRecompute(TIntersectForm& form) {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    FTools->ClearInput();
    const TIxArray results = ComputeObjectIntersections(map, PolysOf(map, IxObjects));
    const auto fresh = static_cast<int32_t>(
        std::count_if(results.begin(), results.end(), [](const TIxPoint& r) { return r.PointId == 0; }));
    std::vector<std::string> numbers;
    PreviewPointNumbers(numbers, fresh, -1);
    form.Grid->setRowCount(static_cast<int>(results.size()));
    size_t next = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        const TIxPoint& r = results[i];
        std::string label;
        if (r.PointId != 0) {
            const TMapPoint* pt = map.FindPointById(r.PointId);
            label = pt ? pt->No + " (meglévő)" : std::string("(meglévő)");
        } else if (next < numbers.size()) {
            label = numbers[next++];
        }
        const int row = static_cast<int>(i);
        SetCell(form.Grid, row, 0, label);
        SetCell(form.Grid, row, 1, FormatDecimal(r.P.X));
        SetCell(form.Grid, row, 2, FormatDecimal(r.P.Y));
        SetCell(form.Grid, row, 3, r.Text1);
        SetCell(form.Grid, row, 4, r.Text2);
        FTools->GuidePoints.push_back(r.P);
        FTools->GuideLabels.push_back(label);
    }
    // What is not new falls on an existing point: of 5 crossings with 2 new, 3 are existing. With
    // connecting off only the 2 count for the form; with it on all 5 do.
    const auto count = static_cast<int32_t>(results.size());
    form.lblInfo->setText(
        Q(results.empty()
              ? std::string("A kijelölt objektumoknak nincs metszéspontja (a közös töréspontokon kívül).")
              : fmt::sprintf("%d metszéspont: %d új pont, %d meglévő pontra esik.", count, fresh,
                             count - fresh)));
    // Connecting alone is worth doing.
    form.NewCount = form.chkConnect1->isChecked() ? count : fresh;
    if (FMapControl) FMapControl->update();
}

// Returns the number of new points, not of crossings. The result is therefore 0 also when existing
// points were merely inserted into the objects, although the map did change.
int32_t TMainForm::CreateObjectIntersections(const TIdArray& objects, bool connect) {
    if (!FActiveMap) return 0;
    TMapDoc& map = *FActiveMap;
    const TIxArray results = ComputeObjectIntersections(map, PolysOf(map, objects));
    if (results.empty()) return 0;
    const auto fresh = static_cast<int32_t>(
        std::count_if(results.begin(), results.end(), [](const TIxPoint& r) { return r.PointId == 0; }));
    // With all points present and connecting off there is nothing to do, so no undo step is
    // pushed.
    if (fresh == 0 && !connect) return 0;
    int32_t layer = -1;
    if (fresh > 0) {
        layer = NewPointLayer();
        if (layer < 0) return 0;
    }
    map.PushUndo("Objektumok metszéspontjai", false);
    map.ClearSelection();
    THitInsArray plan;
    int32_t made = 0;
    {
        const TPointNoIndexScope numbers(map);
        for (const TIxPoint& r : results) {
            TMapPoint* pt = nullptr;
            if (r.PointId != 0) {
                pt = map.FindPointById(r.PointId);
            } else {
                pt = AddNewPoint(map, r.P, layer, std::string());
                ++made;
            }
            if (!pt) continue; // a ring naming a missing point
            pt->SetSelected(true);
            if (!connect) continue;
            // An object that already has the point as a vertex is left out, so a crossing at a
            // vertex is not inserted twice. The others are only planned here and changed after the
            // loop, while the sides and distances of the hits still fit.
            for (const TIxHit& h : r.Hits)
                if (!h.Obj->HasPoint(pt->Id)) plan.push_back({h.Obj, h.Ring, h.Side, h.Dist, pt->Id});
        }
    }
    ApplyHitInsertions(plan);
    for (const THitIns& h : plan) map.AfterObjectChanged(h.Obj, true);
    // Neither a new point nor an insertion came out, so the step pushed above is taken back. Only
    // the selection was changed.
    if (made == 0 && plan.empty()) {
        map.DropLastUndo();
        return 0;
    }
    DocChangedByTools();
    return made;
}

// ---- turning a segment parallel or perpendicular

void TMainForm::TurnPickedSegment(const TBaseline& reference, const TBaseline& picked) {
    // Does the checks and messages around TurnSegment for one picked segment. The caller makes
    // sure that a map is active. Tool 19 means perpendicular, and any other tool that gets here
    // means parallel.
    const int32_t tool = FTools->Tool;
    const bool perpendicular = tool == 19;
    TMapDoc& map = *FActiveMap;
    // Only the B end moves, so it has to be a point of the active map. Nothing is asked of A,
    // which stays where it is.
    if (picked.PointIdB <= 0 || !map.FindPointById(picked.PointIdB)) {
        SetStatusPanel(3, "A forgatandó szakasz mozduló végpontjának az aktív térkép pontjának kell lennie.");
        return;
    }
    const TPt to = TurnedSegmentEnd(reference, picked, perpendicular);
    const double moved = PtDist(to, picked.B);
    // The segment already has the wanted direction. Leaving here keeps an empty step out of the
    // undo list and tells the user why nothing moved.
    if (moved < 1e-6) {
        SetStatusPanel(3, fmt::sprintf("A szakasz már %s a referenciával. Következő szakasz, vagy Esc / jobb "
                                       "gomb: vége.",
                                       perpendicular ? "merőleges" : "párhuzamos"));
        return;
    }
    // The labels before the move: the point keeps its number, the coordinates would change.
    const std::string movedLabel = PointLabelOf(map, picked.PointIdB, picked.B);
    const std::string stayed = PointLabelOf(map, picked.PointIdA, picked.A);
    if (!TurnSegment(reference, picked, perpendicular)) return;
    SetStatusPanel(3, fmt::sprintf("%s: a(z) %s pont %s m-rel elmozdult (a(z) %s a helyén maradt). Következő "
                                   "szakasz, vagy Esc / jobb gomb: vége.",
                                   EditToolName(tool), movedLabel, FormatDecimal(moved), stayed));
}

// Moves the B end so that the segment takes the direction of the reference, or stands at right
// angles to it, as one undo step. It repeats the check of the point and so can be called without
// TurnPickedSegment. False means that no point was moved.
bool TMainForm::TurnSegment(const TBaseline& reference, const TBaseline& picked, bool perpendicular) {
    if (!FActiveMap) return false;
    TMapDoc& map = *FActiveMap;
    if (picked.PointIdB <= 0 || !map.FindPointById(picked.PointIdB)) return false;
    // The target is computed from the picked coordinates, before the undo step and before the
    // point is changed.
    const TPt to = TurnedSegmentEnd(reference, picked, perpendicular);
    map.PushUndo(perpendicular ? "Merőlegesítés" : "Párhuzamosítás", false);
    TMapPoint* pt = map.FindPointById(picked.PointIdB); // the snapshot may have replaced it
    if (!pt) return false;
    pt->X = to.X;
    pt->Y = to.Y;
    map.ObjectGeometryChanged(pt); // the lines and polygons on it follow
    map.SetModified(true);
    DocChangedByTools();
    return true;
}
