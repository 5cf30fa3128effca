/*
 * Drives the map window through baseline picking, projection onto a baseline and line
 * intersection, and compares the resulting objects, dialogs and prompts with values computed from
 * a parcel of the open map. The areas share that parcel, the active layer and the form's self-test
 * fields, where the recorder leaves the last picked baseline and its count. FSelfTestChoice
 * answers the question a click may raise, so it is set before the click it belongs to. Commands
 * are taken back with Undo between cases, which is why later steps look the parcel up by id.
 * Inside an area the order matters, because later steps reuse the points and rows made by the
 * first one.
 */
#include "app/selftest/uSelfTestBaselineProjection.h"

#include "annotate/uOrthoDim.h"
#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fLineIx.h"
#include "construct/fProject.h"
#include "construct/uBaseline.h"
#include "construct/uIntersect.h"
#include "edit/fOrthoDim.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fmt/format.h>
#include <fmt/printf.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {
// Given to commands as the layer for new lines and used again to find those lines among the new
// objects, so both uses must stay equal.
constexpr int32_t LineLayer = 13;
constexpr int32_t NewPointsLayer = 8;

// The map's first parcel with at least four vertices in its first ring, with that ring's point ids
// and coordinates (without a repeated start). An undo replaces the object: Poly is valid only until
// then, Id finds it again.
struct TParcel {
    TPolyEnt* Poly = nullptr;
    int32_t Id = 0;
    // Runs parallel to C: Ids[i] is the map point whose coordinates are C[i].
    TIdArray Ids;
    TPtArray C;
};

// Asks for four vertices so that c[0] and c[2] are not neighbours; in a triangle each vertex
// adjoins the other two and the refused pick in Picking could not be provoked.
TParcel FindParcel(const TMapDoc& doc) {
    TPolyEnt* poly = FirstTestParcel(doc, 4);
    TPtArray c = OpenRingCoords(doc, *poly);
    if (c.size() < 4) Fail("nincs földrészlet a teszthez");
    // The id list is cut to the number of coordinates, so a ring stored as 7, 8, 9, 10, 7 with
    // four open coordinates gives the ids 7, 8, 9, 10.
    TIdArray ids(poly->Rings[0].begin(), poly->Rings[0].begin() + static_cast<std::ptrdiff_t>(c.size()));
    return {poly, poly->Id, std::move(ids), std::move(c)};
}

bool Near(TPt a, TPt b, double tol = 1e-6) {
    return PtDist(a, b) <= tol;
}

// The position of poly among the lines and polygons that use the point; -1 when it is not there.
int32_t IndexAmongUsers(const TMapDoc& doc, int32_t pointId, const TPolyEnt* poly) {
    // Other users of the point, such as a symbol, are passed over without counting, so the result
    // can serve as the choice answer. With the users symbol, line, parcel the parcel gets 1, not
    // 2.
    int32_t k = 0;
    for (TMapObject* o : doc.ObjectsUsingPoint(pointId)) {
        if (!dynamic_cast<TPolyEnt*>(o)) continue;
        if (o == poly) return k;
        ++k;
    }
    return -1;
}

// The picked baselines go to the recorder instead of the commands; the guard gives them back to the
// commands and selects tool 0 however the area ends.
class TRecordingBaselines {
public:
    explicit TRecordingBaselines(TMainForm& form) : FForm(form) {
        // The handler holds a reference to the form, so the form must outlive the guard or at
        // least the handler set here.
        form.FTools->OnBaselineReady = [&form](const TBaseline& b) { form.RecordBaseline(b); };
    }
    ~TRecordingBaselines() {
        // Captures a pointer to the form instead of the guard itself, because the handler stays in
        // use after the guard is gone.
        FForm.FTools->OnBaselineReady = [f = &FForm](const TBaseline& b) { f->BaselinePicked(b); };
        FForm.SelectTool(0);
    }
    // A copy would run the destructor a second time and hand the baselines back to the commands
    // while the area is still recording.
    TRecordingBaselines(const TRecordingBaselines&) = delete;
    TRecordingBaselines& operator=(const TRecordingBaselines&) = delete;

private:
    TMainForm& FForm;
};

// ---- section 25

class TBaselinePickArea {
public:
    explicit TBaselinePickArea(TMainForm& form) : FForm(form), FStep(form, "alapvonal-választás") {
        // The present answer is copied into the lambda at construction, before Picking overwrites
        // the field, so the clean-up puts back the value from before the area.
        FStep.Restore([&form, choice = form.FSelfTestChoice] { form.FSelfTestChoice = choice; });
    }
    void Run();

private:
    void Click(TPt p) { SimulatedClick(FForm, p, crTools); }
    int32_t Count() const { return FForm.FSelfTestBaselineCount; }
    const TBaseline& Last() const { return FForm.FSelfTestBaseline; }
    void Picking(const TParcel& parcel);
    void DivideBetweenPoints(const TParcel& parcel);

    TMainForm& FForm;
    TMarkedUndoStep FStep;
};

// Goes through the answers in turn: -1 takes the bare points, an index takes that object's side,
// and -2 cancels the question. The recorded count is compared after each pair of clicks, so a
// click that wrongly yields a baseline shows up at once.
void TBaselinePickArea::Picking(const TParcel& parcel) {
    TMainForm& form = FForm;
    TMapDoc& doc = FStep.Doc();
    const TRecordingBaselines recording(form);

    const TIdArray& ids = parcel.Ids;
    const TPtArray& c = parcel.C;
    const int32_t idx0 = IndexAmongUsers(doc, ids[0], parcel.Poly);
    // Checked before the index becomes an answer, since -1 would be read as the choice of bare
    // points and the object cases would test something else.
    Check(idx0 >= 0, "a földrészlet nem használja a 0. pontot");

    form.SelectTool(13);
    form.FSelfTestChoice = -1;
    form.FSelfTestBaselineCount = 0;
    Click(c[0]);
    Click(c[2]);
    Check(Count() == 1 && !Last().Obj && Last().PointIdA == ids[0] && Last().PointIdB == ids[2],
          "alapvonal: pont - pont");

    // With the parcel chosen at c[0], c[2] is no neighbour in its ring, so the count must stay 1
    // and the prompt must ask for an adjacent vertex.
    form.FSelfTestChoice = idx0;
    Click(c[0]);
    Click(c[2]);
    Check(Count() == 1 && PromptText(form).find("szomszédos") != std::string::npos,
          "alapvonal: nem szomszédos töréspontot elfogadott");
    // The refused click must not have dropped the start point: c[1] alone completes the side from
    // c[0], which is segment 0 in ring direction.
    Click(c[1]);
    Check(Count() == 2 && Last().Obj == parcel.Poly && Last().Segment == 0 && !Last().Reversed,
          "alapvonal: objektum szakasza ponttal");

    // The index is worked out again because another point may have other users; the parcel can be
    // 0 at the first vertex and 1 at the second.
    form.FSelfTestChoice = IndexAmongUsers(doc, ids[1], parcel.Poly);
    Click(c[1]);
    Click(c[0]);
    Check(Count() == 3 && Last().Obj == parcel.Poly && Last().Segment == 0 && Last().Reversed &&
              Last().PointIdA == ids[1],
          "alapvonal: objektum szakasza fordítva");

    // A click on the side raises a question only when several objects share it. A count of 4 means
    // a single candidate; a count of 3 means the question came and -2 cancelled it, so the click
    // is repeated with answer 0.
    form.FSelfTestChoice = -2;
    // Lies 30 percent along the side, away from both vertices, so the click hits the segment. From
    // (100, 200) to (110, 200) it is (103, 200).
    const TPt inside{c[0].X + 0.3 * (c[1].X - c[0].X), c[0].Y + 0.3 * (c[1].Y - c[0].Y)};
    Click(inside);
    if (Count() == 4) {
        Check(Last().Obj && Near(Last().A, c[0]), "alapvonal: szakasz (egy jelölt)");
    } else {
        Check(Count() == 3, "alapvonal: szakasz Mégsem");
        form.FSelfTestChoice = 0;
        Click(inside);
        Check(Count() == 4 && Last().Obj && Near(Last().A, c[0]), "alapvonal: szakasz választással");
    }

    // The cancelling answer stays set on purpose: this tool has to deliver a baseline between the
    // two points, without an object, whatever the answer is.
    form.SelectTool(12);
    form.FSelfTestChoice = -2;
    const int32_t k = Count();
    Click(c[0]);
    Click(c[1]);
    Check(Count() == k + 1 && !Last().Obj && Near(Last().B, c[1]), "alapvonal: ortogonális pont - pont");
}

// Divides the line between two opposite vertices into three parts. That takes two division points,
// and since no object lies under the baseline, a new line through start, both points and end:
// three new objects, the last with four vertices.
void TBaselinePickArea::DivideBetweenPoints(const TParcel& parcel) {
    TMapDoc& doc = FStep.Doc();
    doc.ActiveLayer = LineLayer;
    TBaseline& b = FForm.FSelfTestBaseline;
    // Emptied first, because Picking left its last baseline in the same field and an old object or
    // segment would turn this into another case.
    b = TBaseline();
    b.PointIdA = parcel.Ids[0];
    b.PointIdB = parcel.Ids[2];
    b.A = parcel.C[0];
    b.B = parcel.C[2];
    const size_t c = doc.Objects.size();
    const int32_t made = FForm.ExecuteDivide(b, false, 3, 0, true);
    Check(made == 2, "felosztás két pont között");
    int32_t lines = 0;
    for (size_t i = c; i < doc.Objects.size(); ++i)
        if (auto* poly = dynamic_cast<TPolyEnt*>(doc.Objects[i].get()); poly && poly->Layer == LineLayer)
            ++lines;
    const size_t added = doc.Objects.size() - c;
    // The division points are appended before the line, so the line is expected at c + 2; the size
    // test keeps the index inside the list when fewer objects were made.
    const auto* third = added >= 3 ? dynamic_cast<TPolyEnt*>(doc.Objects[c + 2].get()) : nullptr;
    Check(lines == 1 && added == 3 && third && !third->Rings.empty() && third->Rings[0].size() == 4,
          fmt::sprintf("felosztás két pont között: %d vonallánc, %d új objektum", lines,
                       static_cast<int>(added)));
    // One undo has to remove the points and the line together, which shows that the command made a
    // single undo step.
    doc.Undo();
    Check(doc.Objects.size() == c, "felosztás két pont között: visszavonás");
    doc.ActiveLayer = NewPointsLayer;
    doc.ClearSelection();
}

void TBaselinePickArea::Run() {
    // Poly is used by Picking alone, before the first undo; DivideBetweenPoints works from the ids
    // and coordinates, so the same parcel value serves both.
    const TParcel parcel = FindParcel(FStep.Doc());
    SetSelfTestView(FForm, parcel.C[0], 200);
    Picking(parcel);
    DivideBetweenPoints(parcel);
}

// ---- section 26

// An area on the parcel under its marked undo step; the choice answer comes back with the clean-up.
// c0, c1 ... are the parcel's first ring, L01 its first side, P its perimeter; OrthoPt(a, o) lies
// at abscissa a and ordinate o (to the left) from c0 towards c1.
class TParcelArea {
protected:
    // The members are initialised in their order of declaration and each builds on earlier ones:
    // the map comes from the undo step, the parcel from the map, the count and lengths from the
    // parcel. Moving a declaration would make a later one read a member that is not set yet.
    TParcelArea(TMainForm& form, const std::string& name)
        : FForm(form), FStep(form, name), FDoc(FStep.Doc()), FParcel(FindParcel(FDoc)), FNv(FParcel.C.size()),
          FL01(PtDist(FParcel.C[0], FParcel.C[1])), FP(PolylineLength(FParcel.C, true)) {
        FStep.Restore([&form, choice = form.FSelfTestChoice] { form.FSelfTestChoice = choice; });
    }
    // On a side of length 20, OrthoPt(8, 2) lies 8 from c0 and 2 to the left, while OrthoPt(23,
    // -1) lies 3 beyond c1 and 1 to the right.
    TPt OrthoPt(double a, double o) const { return OrthoToPoint(FParcel.C[0], FParcel.C[1], a, o, 1); }
    // Looked up on each call, as an undo in an earlier step has replaced the object behind
    // FParcel.Poly. Keep the result no longer than the next undo.
    TPolyEnt* Parcel() const {
        auto* poly = dynamic_cast<TPolyEnt*>(FDoc.FindById(FParcel.Id));
        if (!poly) Fail("a földrészlet eltűnt");
        return poly;
    }
    // Built afresh from the current parcel object; a baseline kept across an undo would still
    // point at the replaced one.
    TBaseline Side0() const {
        TBaseline b;
        RingSegmentAt(FDoc, b, Parcel(), 0, 0, false);
        return b;
    }
    TPtArray Ring() const { return OpenRingCoords(FDoc, *Parcel()); }
    // A vertex put into the side it lies on leaves the perimeter as it was, while one put into a
    // wrong side lengthens it. In a square of side 10, the point (4, 0) in the first side keeps
    // 40, but in the second side it gives about 47.66.
    bool KeepsPerimeter() const { return std::abs(PolylineLength(Ring(), true) - FP) <= 1e-6; }

    TMainForm& FForm;
    TMarkedUndoStep FStep;
    TMapDoc& FDoc;
    // The state before the area's commands; ring sizes and perimeters are compared with it, so it
    // is not refreshed after a command.
    const TParcel FParcel;
    const size_t FNv;
    const double FL01, FP;
};

class TProjectionArea : TParcelArea {
public:
    explicit TProjectionArea(TMainForm& form) : TParcelArea(form, "vetítés pontjai") {}
    void Run();

private:
    // A missing point becomes NAN coordinates. Comparisons with NAN are false, so Near then fails
    // its check and no null pointer is read.
    TPt PointAt(int32_t id) const {
        const TMapPoint* p = FDoc.FindPointById(id);
        return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
    }
    void Plan();
    void FeetAndMoving();
    void Dimensions();
    void DimensionPage();
    void WholeObjectAndTwoPoints();
    void Tool();
    void Dialog();

    // In the order of Plan: a point beside the side, one beyond its end, and one on its line.
    // Later steps address them by these positions.
    TIdArray FIds;
    TProjResArray FRows;
};

// Lays out the three cases the other steps build on. With a side of 20 the points are (8, 2), (23,
// -1) and (14, 0): the first has its foot on the side, the second beyond c1, and the third has
// ordinate 0 and is skipped.
void TProjectionArea::Plan() {
    FDoc.ActiveLayer = NewPointsLayer;
    for (TPt p : {OrthoPt(0.4 * FL01, 2.0), OrthoPt(FL01 + 3, -1.0), OrthoPt(0.7 * FL01, 0)})
        FIds.push_back(AddSamplePoint(FDoc, p, 6)->Id);
    FForm.DocChanged(&FForm);
    FForm.FSelfTestBaseline = Side0();
    ComputeProjection(FDoc, FRows, FForm.FSelfTestBaseline, FIds, false);
    Check(FRows.size() == 3 && FRows[0].OnSeg && !FRows[0].Skip && std::abs(FRows[0].Ord - 2) <= 1e-6 &&
              std::abs(FRows[0].Abs - 0.4 * FL01) <= 1e-6,
          "vetítés: belső pont");
    Check(!FRows[1].OnSeg && !FRows[1].Skip && std::abs(FRows[1].Ord + 1) <= 1e-6, "vetítés: kívül eső pont");
    Check(FRows[2].Skip, "vetítés: a vonalon lévő pont");
}

// Projects the same points twice, first with new feet and foot lines, then by moving the points
// onto the feet. The undo between them restores the positions, so the rows from Plan hold for
// both. Both runs report 2, since the third point is skipped.
void TProjectionArea::FeetAndMoving() {
    size_t c = FDoc.Objects.size();
    Check(FForm.ExecuteProjection(Side0(), FIds, false, true, LineLayer, false, false) == 2,
          "vetítés: létrehozás");
    int32_t footLines = 0;
    for (size_t i = c; i < FDoc.Objects.size(); ++i) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(FDoc.Objects[i].get());
        if (poly && poly->GetKind() == okPolyline && poly->Layer == LineLayer && !poly->Rings.empty() &&
            !poly->Rings[0].empty() && (poly->Rings[0][0] == FIds[0] || poly->Rings[0][0] == FIds[1]))
            ++footLines;
    }
    Check(footLines == 2, "vetítés: vetítővonalak");
    TPtArray ring = Ring();
    // Two feet are made but the ring grows by one vertex: the second foot lies beyond c1 and so on
    // no part of the side.
    Check(ring.size() == FNv + 1 && Near(ring[1], FRows[0].FootPt) && KeepsPerimeter(),
          "vetítés: bekötés töréspontként");
    FDoc.Undo();

    c = FDoc.Objects.size();
    // The layer -1 asks for no foot lines. A move must then add no object; the points themselves
    // take the places of the feet.
    Check(FForm.ExecuteProjection(Side0(), FIds, false, true, -1, true, false) == 2, "vetítés: áthelyezés");
    Check(FDoc.Objects.size() == c, "vetítés: áthelyezéskor új objektum");
    Check(Near(PointAt(FIds[0]), FRows[0].FootPt, 1e-9) && Near(PointAt(FIds[1]), FRows[1].FootPt, 1e-9),
          "vetítés: áthelyezett pont helye");
    const TIdArray& ids = Parcel()->Rings[0];
    // The moved point itself must become the vertex after c0, so the id is compared and not just
    // the place.
    Check(Ring().size() == FNv + 1 && ids.size() > 1 && ids[1] == FIds[0],
          "vetítés: áthelyezett pont bekötése");
    FDoc.Undo();
}

void TProjectionArea::Dimensions() {
    TTemplate& t = *FDoc.Template;
    {
        TTemplate eing;
        eing.LoadFromFile(FindEingTemplateByVersion(""));
        // Takes the dimension settings of the standard template, because the counts, layers and
        // labels expected below follow from them and the map's own settings may differ.
        // DimensionPage reads the same settings back, so it has to run after this.
        t.OrthoDim = eing.OrthoDim;
    }
    const size_t c = FDoc.Objects.size();
    Check(FForm.ExecuteProjection(Side0(), FIds, false, false, -1, false, true) == 2,
          "vetítés: méretezés - talppontok");
    int32_t texts = 0, symbols = 0, lines = 0, techPoints = 0;
    std::string joined;
    for (size_t i = c; i < FDoc.Objects.size(); ++i) {
        const TMapObject* o = FDoc.Objects[i].get();
        if (const auto* p = dynamic_cast<const TMapPoint*>(o)) {
            // Tested before the layer filter below, since these points lie on layer 100 and would
            // otherwise be passed over uncounted.
            if (p->Layer != 100 || !p->No.empty())
                Fail(fmt::sprintf("vetítés: méretezés - nem technikai pont (réteg %d, pontszám %s)", p->Layer,
                                  p->No));
            ++techPoints;
        }
        if (o->Layer != 101) continue;
        if (const auto* text = dynamic_cast<const TTextEnt*>(o)) {
            // The half-open range keeps the text readable: 90 is accepted, while -90 is the same
            // line read upside down.
            Check(text->Angle > -90 && text->Angle <= 90, "vetítés: méretezés - fejjel lefelé álló felirat");
            ++texts;
            // The bar marks where a label begins, so a search for "|2.00" does not match the tail
            // of a label such as 12.00.
            joined += "|" + text->Text;
        } else if (dynamic_cast<const TSymbolEnt*>(o)) {
            ++symbols;
        } else if (dynamic_cast<const TPolyEnt*>(o) && o->GetKind() == okPolyline) {
            ++lines;
        }
    }
    FForm.FSelfTestLog.push_back(
        fmt::sprintf("     méretezés: %d felirat (%s), %d jel, %d vonal", texts, joined, symbols, lines));
    // The five texts are the side length, two abscissas and two ordinates. With a side of 20 they
    // are (20.00), [23.00], 8.00, 2.00 and 1.00; the ordinate to the right is written without its
    // sign.
    Check(texts == 5 && symbols == 4 && lines == 3, "vetítés: méretezés - elemszám");
    Check(techPoints == 3, fmt::sprintf("vetítés: méretezés - %d technikai pont (várt: 3)", techPoints));
    const auto has = [&joined](const std::string& run) { return joined.find(run) != std::string::npos; };
    Check(has("|(" + FormatFixedInv(FL01, 2) + ")") && has("|[" + FormatFixedInv(FL01 + 3, 2) + "]") &&
              has(FormatFixedInv(0.4 * FL01, 2)) && has("|2.00") && has("|1.00"),
          "vetítés: méretezés - feliratok");
    TProjResArray rows;
    ComputeProjection(FDoc, rows, Side0(), FIds, false);
    TOrthoDimPlan plan;
    FForm.BuildFootDims(plan, Side0(), rows, t.OrthoDim);
    // Applied while the first dimensions are still in the map: the result 0 shows that elements
    // already present are not made again. After the undo the same plan would create them.
    Check(FForm.ApplyDimPlan(plan) == 0, "vetítés: méretezés - ismételt létrehozás");
    FDoc.Undo();
}

// Works on the dialog without the map window and checks how the options exclude each other. The
// tick for dimensions stays on throughout; moving the points or choosing the whole object merely
// suspends it, and it counts again when they are switched back.
void TProjectionArea::DimensionPage() {
    TTemplate* t = FDoc.Template.get();
    const std::unique_ptr<TProjectForm> dialog(new TProjectForm(nullptr));
    auto* page = dynamic_cast<TOrthoDimFrame*>(dialog->DimPage);
    if (!page) Fail("vetítés: méretezés lap betöltése");
    dialog->rgScope->setEnabled(true);
    page->LoadDef(t);
    TOrthoDimDef def;
    Check(page->ReadDef(def) && def.arrowRight == "1002" && def.extSymbol == "1006" && def.absLayer == 101 &&
              std::abs(def.offset - 1.5) <= 1e-9,
          "vetítés: méretezés lap betöltése");
    page->chkEnabled->setChecked(true);
    // UpdateState is called after each change made by code, so the checks do not depend on which
    // signals the controls send.
    dialog->UpdateState();
    Check(page->WantsDims() && !dialog->chkFootLine->isEnabled(), "vetítés: méretezés bekapcsolva");
    dialog->chkMove->setChecked(true);
    dialog->UpdateState();
    Check(!page->WantsDims() && !page->chkEnabled->isEnabled() && dialog->FootLineLayer() == -1 &&
              dialog->btnOK->text() == "Pontok áthelyezése",
          "vetítés: áthelyezéskor méretezés");
    dialog->chkMove->setChecked(false);
    dialog->rgScope->SetItemIndex(1);
    dialog->UpdateState();
    Check(!page->WantsDims(), "vetítés: teljes objektumnál méretezés");
    dialog->rgScope->SetItemIndex(0);
    dialog->UpdateState();
    Check(page->WantsDims(), "vetítés: méretezés visszakapcsolása");
    // Unticked before StoreDef, so the settings go back to the template from a page with
    // dimensions switched off.
    page->chkEnabled->setChecked(false);
    page->StoreDef(t);
}

void TProjectionArea::WholeObjectAndTwoPoints() {
    const TPtArray& c = FParcel.C;
    TMapPoint* p2 = FDoc.FindPointById(FIds[2]);
    // The third point moves from the line of the first side to 1.5 left of the middle of the third
    // side. With the whole object searched, the nearest side must then be 2 although the baseline
    // still names side 0.
    const TPt moved = OrthoToPoint(c[2], c[3], 0.5 * PtDist(c[2], c[3]), 1.5, 1);
    p2->X = moved.X;
    p2->Y = moved.Y;
    FForm.DocChanged(&FForm);
    TProjResArray rows;
    // Uses its own rows, because those from Plan describe the point's former place.
    ComputeProjection(FDoc, rows, Side0(), {FIds[2]}, true);
    Check(rows.size() == 1 && rows[0].SideIdx == 2 && rows[0].OnSeg,
          "vetítés: teljes objektum - legközelebbi szakasz");
    Check(FForm.ExecuteProjection(Side0(), {FIds[2]}, true, true, -1, false, false) == 1,
          "vetítés: teljes objektum");
    const TPtArray ring = Ring();
    // The foot goes between c2 and c3, so the ring reads c0, c1, c2, foot, c3 and the foot has
    // index 3.
    Check(ring.size() == FNv + 1 && Near(ring[3], rows[0].FootPt), "vetítés: teljes objektum beszúrás");
    FDoc.Undo();

    FDoc.ActiveLayer = LineLayer;
    TBaseline& b = FForm.FSelfTestBaseline;
    b = TBaseline();
    b.PointIdA = FParcel.Ids[0];
    b.PointIdB = FParcel.Ids[1];
    b.A = c[0];
    b.B = c[1];
    const size_t count = FDoc.Objects.size();
    // Without an object under the baseline there is no ring to join, so the command adds the foot
    // and then a line through c0, foot and c1. That makes two new objects, with the three-vertex
    // line at count + 1.
    Check(FForm.ExecuteProjection(b, {FIds[0]}, false, true, -1, false, false) == 1,
          "vetítés: két pont között");
    const auto* line = FDoc.Objects.size() == count + 2
                           ? dynamic_cast<const TPolyEnt*>(FDoc.Objects[count + 1].get())
                           : nullptr;
    Check(line && !line->Rings.empty() && line->Rings[0].size() == 3, "vetítés: két pont között - vonallánc");
    FDoc.Undo();
}

// Picks the baseline before any point is selected. The two baseline clicks alone must not finish
// the command; a point has to be clicked and Enter (13) pressed before a baseline is recorded. The
// answer -1 makes it a baseline between bare points.
void TProjectionArea::Tool() {
    TMainForm& form = FForm;
    FDoc.ActiveLayer = NewPointsLayer;
    SetSelfTestView(form, FParcel.C[0], 200);
    FDoc.ClearSelection();
    const TRecordingBaselines recording(form);
    form.FSelfTestBaselineCount = 0;
    form.SelectTool(14);
    form.FSelfTestChoice = -1;
    SimulatedClick(form, FParcel.C[0]);
    SimulatedClick(form, FParcel.C[1]);
    Check(form.FSelfTestBaselineCount == 0, "vetítés eszköz: pontok nélkül nem várt a pontokra");
    SimulatedClick(form, PointAt(FIds[0]));
    const TMapObject* p0 = FDoc.FindById(FIds[0]);
    Check(p0 && p0->Selected, "vetítés eszköz: a pont nem lett kijelölve");
    SimulatedKey(form, 13);
    Check(form.FSelfTestBaselineCount == 1 && !form.FSelfTestBaseline.Obj, "vetítés eszköz: Enter");
}

void TProjectionArea::Dialog() {
    TMainForm& form = FForm;
    // The dialog is created without a parent or data and reaches the map through OnPreview, so the
    // baseline and the points must be in the form before the first UpdateState.
    form.CmdBase = Side0();
    form.ProjIds = FIds;
    const std::unique_ptr<TProjectForm> dialog(new TProjectForm(nullptr));
    dialog->OnPreview = [&form](TProjectForm& f) { form.ProjectPreview(f); };
    struct TClear {
        TMainForm& Form;
        // Declared after the dialog and so destroyed before it: the preview is cleared while the
        // dialog still exists, also when a check fails.
        ~TClear() { Form.FTools->ClearInput(); }
    } clear{form};
    dialog->UpdateState();
    Check(dialog->NewCount >= 1 && dialog->btnOK->isEnabled(), "vetítés: ablak");
    dialog->cbFootLayer->clear();
    dialog->chkFootLine->setChecked(true);
    dialog->UpdateState();
    // With no layer to choose from, the user must not get stuck: either OK works or the layer box
    // can still be used.
    Check(dialog->btnOK->isEnabled() || dialog->cbFootLayer->isEnabled(),
          "vetítés: réteg nélküli vetítővonal");
    dialog->cbFootLayer->addItem("13", LineLayer);
    dialog->cbFootLayer->setCurrentIndex(dialog->cbFootLayer->count() - 1);
    dialog->UpdateState();
    Check(dialog->btnOK->isEnabled() && dialog->FootLineLayer() == LineLayer,
          "vetítés: vetítővonal réteggel");
    form.RefreshView(false);
    SaveOverlayPicture(form, "vetites.png");
}

void TProjectionArea::Run() {
    Plan();
    FeetAndMoving();
    // The expected dimensions need symbol 1002 and layer 101. On a template without them both
    // dimension steps are left out and the remaining ones still run.
    if (FDoc.Template->SymbolWithCode("1002") && FDoc.Template->LayerByNo(101)) {
        Dimensions();
        DimensionPage();
    }
    // Comes after the steps that rely on the rows from Plan, because it moves the third point.
    WholeObjectAndTwoPoints();
    Tool();
    Dialog();
    FDoc.ClearSelection();
}

// ---- section 27

class TLineIntersectionArea : TParcelArea {
public:
    explicit TLineIntersectionArea(TMainForm& form) : TParcelArea(form, "metszés pontjai") {}
    void Run();

private:
    // The line through two of the test points, without an object.
    TBaseline Between(size_t from, size_t to) const;
    int32_t Create(TLineIxForm& dialog, const std::string& number, int32_t& made) {
        return FForm.CreateLineIntersections(dialog, number, true, true, made);
    }
    void Cases(TLineIxForm& dialog);
    void Creation(TLineIxForm& dialog);
    void WholeMode(TLineIxForm& dialog);
    void Objects();
    void Tool();

    TIdArray FQ;
};

// Carries ids and coordinates but no object, so the value stays usable across undos. Both points
// must be in the map when it is called.
TBaseline TLineIntersectionArea::Between(size_t from, size_t to) const {
    TBaseline b;
    b.PointIdA = FQ[from];
    b.PointIdB = FQ[to];
    const TMapPoint* a = FDoc.FindPointById(FQ[from]);
    const TMapPoint* e = FDoc.FindPointById(FQ[to]);
    b.A = {a->X, a->Y};
    b.B = {e->X, e->Y};
    return b;
}

// Tries one line that crosses the side between its ends, one that reaches it when extended, and
// one parallel to it, which must give no row but a message.
void TLineIntersectionArea::Cases(TLineIxForm& dialog) {
    dialog.ToggleItem(Between(0, 1));
    Check(dialog.Rows.size() == 1 && dialog.Rows[0].OnBase && !dialog.Rows[0].Hits.empty() &&
              dialog.Rows[0].Hits[0].OnSeg,
          "metszés: keresztben");
    // Reset drops the picked lines but keeps the baseline, as the next line gives a row without
    // setting the baseline again.
    dialog.Reset();
    dialog.ToggleItem(Between(3, 2));
    Check(dialog.Rows.size() == 1 && dialog.Rows[0].OnBase && !dialog.Rows[0].Hits.empty() &&
              !dialog.Rows[0].Hits[0].OnSeg,
          "metszés: meghosszabbításon");
    dialog.Reset();
    TBaseline parallel;
    parallel.A = OrthoPt(0, 3);
    parallel.B = OrthoPt(5, 3);
    dialog.ToggleItem(parallel);
    Check(dialog.Rows.empty() && dialog.lblInfo->text().contains("párhuzamos"), "metszés: párhuzamos");
}

void TLineIntersectionArea::Creation(TLineIxForm& dialog) {
    dialog.Reset();
    const bool added = dialog.ToggleItem(Between(0, 1));
    size_t c = FDoc.Objects.size();
    Check(added && dialog.Rows.size() == 1 && dialog.btnOK->isEnabled() && dialog.edNo->isEnabled(),
          "metszés: ablak - egy elem");
    int32_t made = 0;
    Check(Create(dialog, "IX1", made) == 1, "metszés: létrehozás");
    const TMapPoint* ix1 = FDoc.FindPointByNo("IX1");
    Check(ix1 && FDoc.Objects.size() == c + 1 && made == 1 && FDoc.UndoCaption() == "Egyenesek metszése",
          "metszés: a pont");
    TPtArray ring = Ring();
    Check(ring.size() == FNv + 1 && Near(ring[1], {ix1->X, ix1->Y}) && KeepsPerimeter(),
          "metszés: bekötés a poligonba");

    const TBaseline line2 = Between(3, 2);
    dialog.Reset();
    dialog.ToggleItem(line2);
    Check(Create(dialog, "", made) == 1, "metszés: ismételt létrehozás");
    // The dialog's baseline dates from before the first vertex went in. On a side of 20 the new
    // vertex at 14 belongs between the one at 8 and c1; put between c0 and 8 it would make the
    // side 14 + 6 + 12 = 32 long, which the perimeter shows.
    Check(Ring().size() == FNv + 2 && KeepsPerimeter(), "metszés: ismételt bekötés rossz szakaszba");

    // The two undos take back the second and then the first creation, and lines are picked in
    // between, so the dialog has to cope with a map that changes under it. With two lines the
    // number box is disabled.
    FDoc.Undo();
    dialog.Reset();
    dialog.ToggleItem(Between(0, 1));
    FDoc.Undo();
    dialog.ToggleItem(line2);
    Check(dialog.Items.size() == 2 && dialog.Rows.size() == 2 && !dialog.edNo->isEnabled(),
          "metszés: ablak - két elem");
    dialog.show();
    SelfTestProcessMessages();
    FForm.SnapshotWindow(&dialog, "lineixform");
    dialog.hide();
    // Picking a line already in the list removes it, and picking it once more puts it back.
    dialog.ToggleItem(line2);
    Check(dialog.Items.size() == 1 && dialog.Rows.size() == 1, "metszés: ablak - kivétel");
    dialog.ToggleItem(line2);
    c = FDoc.Objects.size();
    Check(Create(dialog, "", made) == 2 && made == 2 && FDoc.Objects.size() == c + 2,
          "metszés: két metszéspont");
    Check(Ring().size() == FNv + 2, "metszés: két pont bekötése");
    FDoc.Undo();
}

void TLineIntersectionArea::WholeMode(TLineIxForm& dialog) {
    // The undos have replaced the parcel object, so the dialog gets a baseline that refers to the
    // current one.
    dialog.SetBaseline(Side0());
    dialog.ToggleItem(Between(0, 1));
    dialog.ToggleItem(Between(3, 2));
    dialog.rbWhole->setChecked(true);
    dialog.Recompute();
    // How many sides the two lines cross depends on the parcel's shape, so the check asks for some
    // rows and not for a fixed number.
    Check(!dialog.Rows.empty() && dialog.Items.size() == 2,
          fmt::sprintf("metszés: teljes mód (%d sor)", static_cast<int>(dialog.Rows.size())));
    bool second = false;
    for (const TLineIxRow& row : dialog.Rows)
        if (!row.Hits.empty() && row.Hits[0].Item == 1) second = true;
    Check(second && !dialog.lblInfo->text().contains("nem metszi"),
          "metszés: teljes mód - kitérő egyenes: " + dialog.lblInfo->text().toStdString());
    dialog.rbSeg->setChecked(true);
    dialog.Recompute();
    Check(dialog.Rows.size() == 2, "metszés: vissza szakasz módba");
}

void TLineIntersectionArea::Objects() {
    // The sample line gets an undo step of its own, which is why two undos end this method: the
    // first takes back the intersection, the second the line.
    FDoc.PushUndo("önteszt: metszés vonal", false);
    TPolyEnt* line = AddSampleLine(FDoc, okPolyline, LineLayer, {FQ[0], FQ[1]});
    const int32_t lineId = line->Id;
    FForm.DocChanged(&FForm);
    FForm.IxObjects = {FParcel.Id, lineId};
    struct TClear {
        TMainForm& Form;
        ~TClear() { Form.IxObjects.clear(); }
    } clear{FForm};
    Check(ComputeObjectIntersections(FDoc, {Parcel(), line}).size() == 1,
          "metszés: objektumok - pontok száma");
    Check(FForm.CreateObjectIntersections(FForm.IxObjects, true) == 1, "metszés: objektumok - létrehozás");
    // Fetched again by id, because the command has changed the map since the line was added. One
    // crossing must give both objects a vertex: the line goes from 2 to 3 and the ring grows by
    // one.
    const auto* after = dynamic_cast<const TPolyEnt*>(FDoc.FindById(lineId));
    Check(after && !after->Rings.empty() && after->Rings[0].size() == 3,
          "metszés: a vonal nem kapott töréspontot");
    Check(Ring().size() == FNv + 1, "metszés: objektumok - poligon");
    FDoc.Undo();
    FDoc.Undo();
}

void TLineIntersectionArea::Tool() {
    TMainForm& form = FForm;
    const TBaseline q = Between(0, 1);
    const TPt q0 = q.A, q1 = q.B;
    SetSelfTestView(form, q0, 200);
    const size_t k = form.FSelfTestLog.size();
    form.SelectTool(15);
    form.FSelfTestChoice = 0;
    // Clicks the side at 0.45 of its length, off the crossing at 0.4. This gives the first
    // baseline, and the clicks on q0 and q1 give the second.
    SimulatedClick(form, OrthoPt(0.45 * FL01, 0));
    SimulatedClick(form, q0);
    SimulatedClick(form, q1);
    // Asks the form for the window on each call, so a window that has closed is seen as null and
    // no old pointer is kept.
    const auto window = [&form] { return dynamic_cast<TLineIxForm*>(form.FLineIxForm.data()); };
    Check(window() && window()->Items.size() == 1 && window()->Rows.size() == 1,
          "metszés eszköz: a nem modális ablak");
    SimulatedKey(form, 13);
    Check(FDoc.UndoCaption() == "Egyenesek metszése" && window() && window()->Items.empty(),
          "metszés eszköz: Enter");
    FDoc.Undo();
    SimulatedKey(form, 27);
    // The window goes away through the event loop after Esc, so events are processed until it is
    // gone, at most 100 times; a window that stays open fails the check instead of hanging the
    // run.
    for (int32_t pass = 0; pass < 100 && window(); ++pass) SelfTestProcessMessages();
    Check(!window(), "metszés eszköz: Esc után az ablak nyitva");
    form.SelectTool(0);
    int32_t reports = 0;
    // Starts at the log size taken before the tool ran, so reports of earlier steps do not count.
    for (size_t i = k; i < form.FSelfTestLog.size(); ++i)
        if (form.FSelfTestLog[i].find("egyenesek metszése: két alapvonal") != std::string::npos) ++reports;
    Check(reports == 1, "metszés eszköz: két alapvonal után nem jelzett");
}

void TLineIntersectionArea::Run() {
    FDoc.ActiveLayer = NewPointsLayer;
    // With a side of 20 the points are (8, 5), (8, -5), (8, 6) and (4, 10). The first two give a
    // line crossing the side at 8. The line from the fourth to the third meets it at 14, beyond
    // the third point; in general that is 0.7 of the side, so it falls on the baseline for any
    // length.
    for (TPt p :
         {OrthoPt(0.4 * FL01, 5), OrthoPt(0.4 * FL01, -5), OrthoPt(0.4 * FL01, 6), OrthoPt(0.2 * FL01, 10)})
        FQ.push_back(AddSamplePoint(FDoc, p, 6)->Id);
    FForm.DocChanged(&FForm);
    {
        TLineIxForm dialog(nullptr);
        // Connected before the baseline is set, so the rows are computed by the form from the
        // first change on.
        dialog.OnRecompute = [this](TLineIxForm& f) { FForm.LineIxRecompute(f); };
        struct TClear {
            TMainForm& Form;
            ~TClear() { Form.FTools->ClearInput(); }
        } clear{FForm};
        dialog.SetBaseline(Side0());
        dialog.rbSeg->setChecked(true);
        Cases(dialog);
        Creation(dialog);
        WholeMode(dialog);
    }
    Objects();
    Tool();
    FDoc.ClearSelection();
}

} // namespace

void InstallBaselineProjectionSections(std::vector<TSelfTestSection>& rows) {
    // The area is a temporary: its undo step and the saved answer are cleaned up when the
    // statement ends, also when a check throws.
    SetSectionBody(rows, 25, [](TMainForm& form) { TBaselinePickArea(form).Run(); });
    SetSectionBody(rows, 26, [](TMainForm& form) { TProjectionArea(form).Run(); });
    SetSectionBody(rows, 27, [](TMainForm& form) { TLineIntersectionArea(form).Run(); });
}
