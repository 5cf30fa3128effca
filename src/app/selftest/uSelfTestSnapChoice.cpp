/*
 * Clicks and drags onto two points 15 mm apart and checks which one the edit tools snap to.
 * FSelfTestSnapChoice stands in for the user's answer: 1 must give the farther point, 0 the nearer
 * one, and -2 must call the snap off. BuildSample sets up the points, the view and the pixel S
 * that the later steps click on, so it has to run first. DrawLines leaves its tool selected for
 * Cancel. UndoAll then takes back everything above the marker step and compares the map with the
 * state stored in the constructor.
 */
#include "app/selftest/uSelfTestSnapChoice.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"

#include <optional>

namespace {

constexpr int32_t ssLeft = 8; // ShiftStateCode: the left button held

// Two points 15 mm apart, the ends of two lines and a point to drag, at fixed coordinates; the
// clicks land on the close pair, so the line tool and the drag both ask which one is meant.
class TSnapChoiceArea {
public:
    TSnapChoiceArea(TMainForm& form, TMapDoc& doc)
        : Form(form), Doc(doc), Check("illesztés több pont közül"), ObjectsBefore(doc.Objects.size()),
          UndoBefore(doc.UndoCaption()), ModifiedBefore(doc.Modified), Layer(doc.VertexLayerFor(13)) {}
    void Run();

private:
    // An id that is gone yields a default TPt instead of stopping the section.
    TPt Where(int32_t id) const {
        const TMapPoint* p = Doc.FindPointById(id);
        return p ? TPt{p->X, p->Y} : TPt{};
    }
    void ClickAt(QPoint at) {
        TEditTools& tools = *Form.FTools;
        tools.MouseMove(0, at.x(), at.y());
        tools.MouseDown(0, 0, at.x(), at.y());
        tools.MouseUp(0, 0, at.x(), at.y());
    }
    void Click(int32_t id) { ClickAt(SelfTestPixel(Form, Where(id))); }
    // The near and the far one of the close pair, seen from the map point under S.
    void FindNearAndFar() {
        // S is a whole pixel, so it rarely maps back exactly onto P[0], and either point may be
        // the nearer one. If it maps to x = 693000.010, the distances are 0.010 and 0.005 and P[1]
        // becomes Near. On a tie P[0] does.
        const TPt under = Form.FViewport->ScreenToMap(S.x(), S.y());
        const bool firstNearer = PtDist(under, Where(P[0])) <= PtDist(under, Where(P[1]));
        Near = firstNearer ? P[0] : P[1];
        Far = firstNearer ? P[1] : P[0];
    }
    // Scans only entries added after the caller noted the log size, so a question from an earlier
    // click cannot count.
    bool AskedSince(size_t lines) const {
        for (size_t i = lines; i < Form.FSelfTestLog.size(); ++i)
            if (Form.FSelfTestLog[i].find("illesztés: 2 pont") != std::string::npos) return true;
        return false;
    }
    const TPolyEnt* NewestLine() const {
        for (auto it = Doc.Objects.rbegin(); it != Doc.Objects.rend(); ++it)
            if (auto* line = dynamic_cast<const TPolyEnt*>(it->get())) return line;
        return nullptr;
    }
    void BuildSample();
    void DrawLines();
    void Cancel();
    void Drag();
    void UndoAll();

    TMainForm& Form;
    TMapDoc& Doc;
    const TAreaCheck Check;
    // These initial values are read before BuildSample touches the map. Members initialise in
    // declaration order, so Doc must stay declared above them.
    const size_t ObjectsBefore;
    const std::string UndoBefore;
    const bool ModifiedBefore;
    const int32_t Layer;
    std::optional<TMarkedUndoStep> Step;
    int32_t P[5] = {};
    int32_t Near = 0, Far = 0;
    QPoint S;
};

void TSnapChoiceArea::BuildSample() {
    Doc.ClearSelection();
    // The marker step goes in before the points, so that undoing down to it and once more removes
    // the whole sample.
    Step.emplace(Form, "illesztés több pont közül");
    TEditTools& tools = *Form.FTools;
    const int32_t mask = tools.SnapMask, tolerance = tools.SnapTolPx;
    // Mask and tolerance are captured by value, because the locals end with this method while the
    // callback is kept in Step.
    Step->Restore([this, mask, tolerance] {
        Form.FSelfTestSnapChoice = 0;
        Form.FSelfTestKeepPoint = 1;
        Form.FTools->SnapMask = mask;
        Form.FTools->SnapTolPx = tolerance;
    });
    const TPt places[5] = {
        {693000, 343000}, {693000.015, 343000}, {693020, 343000}, {693020, 343010}, {693000, 343010}};
    for (int i = 0; i < 5; ++i) {
        TMapPoint* p = AddSamplePoint(Doc, places[i], Layer);
        Doc.AfterObjectChanged(p, false);
        P[i] = p->Id;
    }
    Form.DocChanged(&Form);
    SetSelfTestView(Form, TPt{693010, 343005}, 500);
    tools.SnapOn = true;
    tools.SnapMask = 1;
    tools.SnapTolPx = 7;
    Doc.ActiveLayer = 13;
    // Depends on the view set above and stays right only while that view is unchanged.
    S = SelfTestPixel(Form, Where(P[0]));
}

void TSnapChoiceArea::DrawLines() {
    Form.SelectTool(3);
    FindNearAndFar();
    size_t lines = Form.FSelfTestLog.size();
    Form.FSelfTestSnapChoice = 1;
    ClickAt(S);
    Check(AskedSince(lines), "nem kérdezett (vonal, első pont)");
    Form.FSelfTestSnapChoice = 0;
    Click(P[2]);
    const TPolyEnt* line = NewestLine();
    // The next lines index the ring without testing again, so a failure here must end the section.
    Check(line && line->Kind == okPolyline && line->Rings.size() == 1 && line->Rings[0].size() == 2,
          "nem jött létre a vonal");
    Check(line->Rings[0][0] == Far, "a vonal nem a választott (távolabbi) pontra illeszkedett");
    Check(line->Rings[0][1] == P[2], "a vonal vége");

    // The second line starts at the same pixel with answer 0. It must end at P[3], so the first
    // line, which ends at P[2], cannot pass for it.
    ClickAt(S);
    Click(P[3]);
    line = NewestLine();
    Check(line && line->Kind == okPolyline && line->Rings.size() == 1 && line->Rings[0].size() == 2 &&
              line->Rings[0][0] == Near && line->Rings[0][1] == P[3],
          "a közelebbi pont választása");
}

void TSnapChoiceArea::Cancel() {
    const size_t count = Doc.Objects.size();
    Form.FSelfTestSnapChoice = -2;
    ClickAt(S);
    const std::string status = PromptText(Form);
    Check(status.find("elmaradt") != std::string::npos, "Mégsem: állapotsor " + status);
    Form.FTools->KeyDown(27, 0);
    Check(Doc.Objects.size() == count, "Mégsem után új objektum");
}

void TSnapChoiceArea::Drag() {
    Form.SelectTool(0);
    Doc.ClearSelection();
    if (TMapObject* p = Doc.FindById(P[4])) p->SetSelected(true);
    Form.SelectionChanged(&Form);
    Form.FSelfTestSnapChoice = 1;
    Form.FSelfTestKeepPoint = 1;
    FindNearAndFar();
    const size_t lines = Form.FSelfTestLog.size();
    const QPoint from = SelfTestPixel(Form, Where(P[4]));
    TEditTools& tools = *Form.FTools;
    tools.MouseDown(0, 0, from.x(), from.y());
    tools.MouseMove(ssLeft, from.x() + 10, from.y());
    tools.MouseMove(ssLeft, S.x(), S.y());
    tools.MouseUp(0, 0, S.x(), S.y());

    Check(AskedSince(lines), "nem kérdezett (húzás)");
    // The dragged point must be the one that disappears in the merge; both close points stay.
    Check(!Doc.FindById(P[4]), "húzás: a húzott pont nem egyesült");
    Check(Doc.FindById(P[0]) && Doc.FindById(P[1]), "húzás: a közeli pontok");
    Check(Doc.UndoCaption() == "Áthelyezés", "húzás: visszavonási lépés " + Doc.UndoCaption());
}

void TSnapChoiceArea::UndoAll() {
    Form.FSelfTestSnapChoice = 0;
    Form.FSelfTestKeepPoint = 1;
    Form.SelectTool(0);
    // The number of steps is not assumed: undo runs until the marker's caption is on top, or
    // nothing is left.
    const std::string& marker = Step->Marker();
    while (Doc.CanUndo() && Doc.UndoCaption() != marker) Form.MiUndo(&Form);
    // Takes back the marker step itself.
    Form.MiUndo(&Form);
    Doc.SetModified(ModifiedBefore);
    Check(Doc.Objects.size() == ObjectsBefore && Doc.UndoCaption() == UndoBefore, "visszavonás");
    Form.DocChangedByTools();
    Form.ZoomAll();
}

void TSnapChoiceArea::Run() {
    BuildSample();
    DrawLines();
    Cancel();
    Drag();
    UndoAll();
}

void SnapChoice(TMainForm& form) {
    // The next line dereferences FActiveMap, so a missing map has to end the section here.
    if (!form.FActiveMap) TAreaCheck("illesztés több pont közül").Fail("nincs aktív térkép");
    TSnapChoiceArea(form, *form.FActiveMap).Run();
}

} // namespace

void InstallSnapChoiceSection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 131, SnapChoice);
}
