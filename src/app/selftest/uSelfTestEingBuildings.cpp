/*
 * Runs four self-test sections on E-ING building work and hands their bodies to the section table
 * by number. A body drives the real windows, tools and document calls, then compares map fields,
 * window text or status text with expected values through a TAreaCheck. Attachment rules are tried
 * on a private document, while the two larger areas work on a map in the running main form and go
 * back through undo. Inside those areas the order of steps matters, because later checks rely on
 * the selection, active tool and objects left by earlier ones.
 */
#include "app/selftest/uSelfTestEingBuildings.h"

#include "app/fMain.h"
#include "app/fMainEoi.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "checks/fCheck.h"
#include "checks/uCheckEngine.h"
#include "checks/uCheckKinds.h"
#include "construct/uLegalArea.h"
#include "edit/uEditTools.h"
#include "eing/fEoiFromBuilding.h"
#include "eing/fGmlDistribute.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uChangeState.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPointCodes.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uViewport.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fmt/format.h>
#include <memory>

namespace {

// ---- the change distribution window

void GmlDistribution(TMainForm& form) {
    const TAreaCheck check("szétosztás");
    check(MenuOfItem(form, "mnuGmlDistribute") == "mnuEing", "nincs az E-ING menüben");
    // Fail has to leave the function here, since the next statement dereferences the active map.
    if (!form.FActiveMap) check.Fail("nincs aktív térkép");
    TMapDoc& map = *form.FActiveMap;
    auto window = std::make_unique<TGmlDistributeForm>();
    window->Prepare(&map);
    const std::string cands = window->lblCands->text().toStdString();
    // rfind with position 0 can match at the very start alone, so this is a "begins with" test.
    // The whole label becomes the failure message.
    if (cands.rfind("Szétosztandó változás: ", 0) != 0) check.Fail(cands);
    const int types = window->cbChangeType->count();
    // The combo holds one entry more than the template has change types: 5 types must give a count
    // of 6.
    check(types == int(map.Template->ChangeTypes.size()) + 1, fmt::format("változástípusok {}", types));
    // The row count follows the map in the same way, one row more than its GML sources, so a map
    // with 2 sources must show 3 rows.
    const int cols = window->Grid->ColCount(), rowsFound = window->Grid->RowCount();
    check(cols == 9 && rowsFound == int(MapGmlSources(map).size()) + 1,
          fmt::format("táblázat {}×{}", cols, rowsFound));
    window->show();
    // Pending events are processed so that the freshly shown window gets laid out and painted
    // before the snapshot is taken.
    QApplication::processEvents();
    form.SnapshotWindow(window.get(), "gmldistributeform");
    window->hide();
}

// ---- building attachment: EP_ID from the adjoining building and the attachment rules

TMapObject* AddRectangle(TMapDoc& doc, int32_t layer, TPt sw, TPt ne) {
    // Builds an axis-parallel rectangle from its south-west and north-east corners. The corner
    // points go into the document first, because the polygon's ring refers to them by id; the ring
    // lists four ids and does not repeat the first one to close itself.
    const int32_t vertexLayer = doc.VertexLayerFor(layer);
    TIdArray ring;
    for (const TPt& c : {sw, TPt{sw.X, ne.Y}, ne, TPt{ne.X, sw.Y}}) {
        auto made = CreateByKind(okPoint);
        // The raw pointer is taken before the move, as made is empty once the object has been
        // handed to the document. The cast relies on okPoint having been requested.
        auto* point = static_cast<TMapPoint*>(made.get());
        point->X = c.X;
        point->Y = c.Y;
        point->Layer = vertexLayer;
        doc.ApplyLayerDefaults(point);
        doc.AddObject(std::move(made));
        doc.AfterObjectChanged(point, false);
        ring.push_back(point->Id);
    }
    auto made = CreateByKind(okPolygon);
    auto* poly = static_cast<TPolyEnt*>(made.get());
    poly->Layer = layer;
    poly->Rings = {ring};
    doc.ApplyLayerDefaults(poly);
    doc.AddObject(std::move(made));
    doc.AfterObjectChanged(poly, false);
    return poly;
}

// Works on its own document, so the form argument is unnamed and the open map stays untouched. The
// template is declared before the document and therefore outlives it.
void BuildingAttachment(TMainForm&) {
    const TAreaCheck check("épület tartozék");
    TTemplate t;
    t.LoadFromFile((std::filesystem::path(FactoryTemplateFolder()) / "eing_28.velms").string());
    TMapDoc doc;
    doc.NewFromTemplate(&t);
    TMapObject* building = AddRectangle(doc, 8, {0, 0}, {10, 10});
    // No line below writes EP_ID before it is first read, so the value found there must have been
    // derived by the document from this id.
    doc.SetFieldValue(building, "GEOBJ_ID", "987654321");
    // The four attachments form two pairs. This one has its top edge at y = 0, on the building's
    // lower edge; the gapped one ends at y = -0.2, leaving a 0.2 gap. The stairs touch the first
    // at y = -2, and the last touches the gapped one at y = -2.4, so neither of these two meets
    // the building itself.
    TMapObject* adjoining = AddRectangle(doc, 9, {2, -2}, {6, 0});
    TMapObject* gapped = AddRectangle(doc, 9, {7, -2.4}, {9, -0.2});
    TMapObject* stairs = AddRectangle(doc, 9, {3, -3}, {5, -2});
    TMapObject* onGapped = AddRectangle(doc, 9, {7.5, -3.4}, {8.5, -2.4});

    // Runs one template rule over the whole document and counts the issues that belong to the
    // given object. The rule runs afresh on each call, so field changes made between two calls are
    // seen. A missing rule fails before it is dereferenced.
    const auto findings = [&](const std::string& id, const TMapObject* obj) {
        const TCheckRule* rule = nullptr;
        for (const auto& r : t.CheckRules)
            if (r->id == id) rule = r.get();
        check(rule != nullptr, "nincs a sablonban: " + id);
        TCheckIssueList issues;
        RunCheckRule(doc, *rule, issues, false);
        int32_t n = 0;
        for (const auto& i : issues) n += i->ObjId == obj->Id ? 1 : 0;
        return n;
    };
    const std::string epId = doc.GetFieldValue(adjoining, "EP_ID");
    check(epId == "987654321", "EP_ID: " + epId);
    const std::string gappedId = doc.GetFieldValue(gapped, "EP_ID");
    check(gappedId.empty(), "a hézagos tartozék EP_ID-je: " + gappedId);
    check(findings("eing-attachment", adjoining) == 0, "a csatlakozó tartozékot jelzi");
    check(findings("eing-attachment", gapped) == 1, "a hézagos tartozékot nem jelzi");
    // Contact may be indirect: stairs to attachment to building is accepted. The next check is the
    // counterpart, where the chain ends at an attachment that does not reach the building.
    check(findings("eing-attachment", stairs) == 0, "a csatlakozó tartozékhoz kapcsolódó tartozékot jelzi");
    check(findings("eing-attachment", onGapped) == 1,
          "a hézagos tartozékhoz kapcsolódó tartozékot nem jelzi");
    check(findings("eing-ep-id", stairs) == 0, "a lépcső üres EP_ID-jét jelzi");
    check(findings("eing-ep-id", adjoining) == 0, "a helyes EP_ID-t jelzi");
    // The same object has just passed this rule, so the single finding can come from the changed
    // value alone. It comes last because it spoils the EP_ID used above.
    doc.SetFieldValue(adjoining, "EP_ID", "1");
    check(findings("eing-ep-id", adjoining) == 1, "az eltérő EP_ID-t nem jelzi");
}

// ---- converting a building on field points into detail points

class TDetailPointsArea {
public:
    // Points and Building keep ids instead of pointers, so after a conversion or an undo the
    // checks look the objects up again and notice when one has gone.
    TDetailPointsArea(TMainForm& form) : Form(form), Check("részletponttá alakítás") {}
    void Run();

private:
    // Expects the sample points to exist and to lie on layer 102, the state before conversion and
    // after its undo.
    void Unconverted(const std::string& message) const {
        for (int32_t id : Points) {
            const TMapPoint* p = Form.FActiveMap->FindPointById(id);
            Check(p && p->Layer == 102, message);
        }
    }
    void Converted(const std::string& label) const {
        const TMapDoc& doc = *Form.FActiveMap;
        // Looks for the same ids as before, so conversion has to move the existing points to layer
        // 6 and not replace them. Numbers are compared by position: index 0 must still be VA1,
        // index 3 VA4.
        for (size_t i = 0; i < Points.size(); ++i) {
            const TMapPoint* p = doc.FindPointById(Points[i]);
            // Must precede the layer check, whose message already reads the point.
            Check(p != nullptr, label + ": eltűnt pont");
            Check(p->Layer == 6, fmt::format("{}: a(z) {} pont a(z) {} rétegen", label, p->No, p->Layer));
            Check(p->No == "VA" + std::to_string(i + 1), label + ": a pontszám nem maradt meg: " + p->No);
            TPointCodeInfo info;
            // The sample points start with code 45; after conversion the code has to be one the
            // template accepts in this group.
            Check(doc.Template->MatchPointCode("RESZLETPONTOK", p->Code, info),
                  label + ": érvénytelen pontkód: " + p->Code);
            Check(!p->GetAttrValue("OBJ_FELS").empty(), label + ": nincs OBJ_FELS");
        }
    }
    void SelectBuilding() const {
        TMapDoc& doc = *Form.FActiveMap;
        doc.ClearSelection();
        // An id no longer in the map leaves the selection empty. The flag is set directly on the
        // object, hence the explicit notice to the form afterwards.
        if (TMapObject* b = doc.FindById(Building)) b->SetSelected(true);
        Form.SelectionChanged(nullptr);
    }
    // Presets the answer for one conversion started by the callback. The reset runs when the scope
    // ends, also if a check throws inside, so a later conversion does not inherit the answer.
    void Adopt(int32_t answer, const std::function<void()>& start) {
        Form.FSelfTestAdoptResult = answer;
        const TPutBack reset([this] { Form.FSelfTestAdoptResult = 0; });
        start();
    }
    void BuildSample(TMarkedUndoStep& step);
    void CheckWindow();

    TMainForm& Form;
    const TAreaCheck Check;
    std::vector<int32_t> Points;
    int32_t Building = 0;
};

// Places a square building around field points near the middle of the view. The side is 40 divided
// by the zoom, so at zoom 4 it is 10 map units. The ids of VA1 to VA4 serve directly as the
// polygon's vertices, which makes the building stand on layer 102 points.
void TDetailPointsArea::BuildSample(TMarkedUndoStep& step) {
    TMapDoc& doc = step.Doc();
    const TViewport& view = *Form.FViewport;
    const double side = 40 / view.Zoom;
    const TPt sw = view.ScreenToMap(view.ClientWidth / 2.0, view.ClientHeight / 2.0) + TPt{0.0123, 0.0071};
    int32_t n = 0;
    for (const TPt& c : {sw, sw + TPt{side, 0}, sw + TPt{side, side}, sw + TPt{0, side}}) {
        TMapPoint* p = AddSamplePoint(doc, c, 102, "VA" + std::to_string(++n));
        p->Code = "45";
        Points.push_back(p->Id);
    }
    Building = AddSampleLine(doc, okPolygon, 8, TIdArray(Points.begin(), Points.end()))->Id;
    doc.ClearSelection();
    Form.DocChangedByTools();
}

// Converts through the check window's button instead of the tool. It needs the unconverted sample
// in the map, otherwise there is nothing for the button to act on.
void TDetailPointsArea::CheckWindow() {
    TCheckForm window;
    window.Doc = Form.FActiveMap;
    window.RunCheck();
    // The scope is found by its item data, not its position in the list; the check is then
    // repeated so that the findings cover the whole map.
    for (int i = 0; i < window.cbScope->count(); ++i)
        if (window.cbScope->itemData(i).toInt() == csWholeMap) window.cbScope->setCurrentIndex(i);
    window.RunCheck();
    Check(window.btnAdopt->isEnabled(), "Ellenőrzés: a javító gomb nem engedélyezett");
    // Set before the click, because click() runs the connected handler before it returns.
    window.AdoptPreset = mrOK;
    window.btnAdopt->click();
}

// Tries the conversion by cancel, by command with a selection, by Enter in the running tool and by
// the check window. Undo after each successful round restores layer 102, the starting point the
// next round needs.
void TDetailPointsArea::Run() {
    const QAction* action = Form.Action("acToolVertexAdopt");
    Check(MenuOfItem(Form, "mnuToolVertexAdopt") == "mnuEing" &&
              ItemActionName(Form, "mnuToolVertexAdopt") == "acToolVertexAdopt" &&
              ToolActionName(Form, 63) == "acToolVertexAdopt" && action &&
              action->text().toStdString() == EditToolName(63) + "...",
          "menüpont");
    if (!Form.FActiveMap) Check.Fail("nincs aktív térkép");
    const TTemplate& t = *Form.FActiveMap->Template;
    Check(t.LayerByNo(6) && t.LayerByNo(102) && t.LayerByNo(8), "nem E-ING térkép");
    // Taken before the sample is built, to be compared with the count after the last undo.
    const size_t objectsBefore = Form.FActiveMap->Objects.size();
    // A failed check undoes back to here too, so no test object stays in the map.
    TMarkedUndoStep step(Form, "terepi pontok");
    TMapDoc& doc = step.Doc();
    BuildSample(step);

    // BuildSample left nothing selected, so the command must start the tool and prompt for input
    // instead of converting.
    ExecuteAction(Form, "acToolVertexAdopt");
    Check(Form.FTools->Tool == 63 && PromptText(Form).find("Enter / jobb gomb") != std::string::npos,
          "eszköz kijelölés nélkül");
    SelectBuilding();
    Adopt(mrCancel, [this] { ExecuteAction(Form, "acToolVertexAdopt"); });
    Unconverted("Mégse után is átkerült");
    Check(Form.FTools->Tool == 0, "Mégse: az eszköz nem állt le");

    SelectBuilding();
    Adopt(mrOK, [this] { ExecuteAction(Form, "acToolVertexAdopt"); });
    Converted("kijelöléssel");
    Check(doc.UndoCaption() == "Részletponttá alakítás" && doc.SelectedCount() == 0,
          "visszavonási lépés / kijelölés");
    // The tool staying active matters for the Enter round below, which sends a key without
    // starting the command again.
    Check(Form.FTools->Tool == 63, "az eszköz fut");
    Form.MiUndo(&Form);
    Unconverted("visszavonás");

    SelectBuilding();
    // Key code 13 is Enter.
    Adopt(mrOK, [this] { Form.FTools->KeyDown(13, 0); });
    Converted("Enter");
    Form.MiUndo(&Form);
    Unconverted("visszavonás (Enter)");
    Form.SelectTool(0);

    CheckWindow();
    Converted("Ellenőrzés");
    // Two steps are taken back: first the conversion made by the check window, then the sample
    // itself.
    Form.MiUndo(&Form);
    Form.MiUndo(&Form);
    Check(!doc.FindById(Building) && doc.Objects.size() == objectsBefore, "a teszt objektumai megmaradtak");
}

void DetailPoints(TMainForm& form) {
    TDetailPointsArea(form).Run();
}

// ---- EOI objects from the buildings of a parcel

class TEoiFromBuildingArea {
public:
    // Map stays null until Run has opened the sample, and the helpers below dereference it.
    // Building is indexed by the building's own number 1 to 3, leaving slot 0 unused.
    TEoiFromBuildingArea(TMainForm& form) : Form(form), Check("EÖI kialakítása épületből") {}
    void Run();

private:
    // Collects the polygon entities on layer 19 in the map's object order. The pointers belong to
    // the map, so the list is fetched again after a command or undo.
    std::vector<const TPolyEnt*> Eois() const {
        std::vector<const TPolyEnt*> r;
        for (const auto& o : Map->Objects)
            if (auto* p = dynamic_cast<const TPolyEnt*>(o.get()); p && o->Layer == 19) r.push_back(p);
        return r;
    }
    std::string Letters() const {
        std::string r;
        for (const TPolyEnt* e : Eois()) r += Map->GetFieldValue(e, "ALATORES");
        return r;
    }
    std::string Panel() const { return Form.StatusPanelText(3); }
    // The order of the ids counts: the first building selected is expected to receive the first
    // letter. Unknown ids are skipped, and an empty list just clears the selection.
    void Select(std::initializer_list<int32_t> ids) const {
        Map->ClearSelection();
        for (int32_t id : ids)
            if (TMapObject* o = Map->FindById(id)) o->SetSelected(true);
        Form.SelectionChanged(nullptr);
    }
    // The command with the self-test's answer (and start letter), both reset whatever happens.
    void Execute(int32_t answer, const std::string& startLetter = {}) {
        Form.SelfTestEoiAnswer = answer;
        SelfTestEoiStartLetter = startLetter;
        const TPutBack reset([this] {
            Form.SelfTestEoiAnswer = 0;
            SelfTestEoiStartLetter.clear();
        });
        ExecuteAction(Form, "acToolEoiFromBuilding");
    }
    // Keeps the order of the numbers given, which decides the order of the plan rows. FindSample
    // must have filled the ids first.
    TMapObjArray Buildings(std::initializer_list<int> numbers) const {
        TMapObjArray r;
        for (int n : numbers) r.push_back(Map->FindById(Building[n]));
        return r;
    }
    // Returned as text, because field values are compared as strings.
    std::string LegalAreaOf(const TMapObject* o) const {
        return std::to_string(RoundLegalArea(Map->ObjectArea(o)));
    }
    void FindSample();
    void Dialog();
    void CheckExecution();
    void SecondDialog();

    TMainForm& Form;
    const TAreaCheck Check;
    TMapDoc* Map = nullptr;
    int32_t Parcel = 0;
    int32_t Building[4] = {};
    std::string UndoBefore;
};

// Finds the parcel and its three buildings by parcel number, layer and SORSZAM, where "2" gives
// '2' - '0' = 2 and so fills Building[2]. It also confirms the starting state, a legal area of 0
// and no EOI, that the later checks measure against.
void TEoiFromBuildingArea::FindSample() {
    for (const auto& o : Map->Objects) {
        if (Map->GetFieldValue(o.get(), "HRSZ") != "19342/6") continue;
        if (o->Layer == 20) Parcel = o->Id;
        const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
        if (o->Layer != 8 || !poly || poly->GetKind() != okPolygon) continue;
        const std::string no = Map->GetFieldValue(o.get(), "SORSZAM");
        if (no == "1" || no == "2" || no == "3") Building[no[0] - '0'] = o->Id;
    }
    Check(Parcel && Building[1] && Building[2] && Building[3], "a minta földrészlete / épületei");
    Check(Map->GetFieldValue(Map->FindById(Building[1]), "JOGI_TERULET") == "0",
          "a minta épületének jogi területe nem 0");
    Check(Eois().empty(), "a mintában van EÖI");
}

// Edits the plan through the window's fields without ever accepting it, so it must run before the
// first real execution, while A is still free.
void TEoiFromBuildingArea::Dialog() {
    TEoiFromBuildingForm dialog;
    dialog.Prepare(Map, Buildings({2, 1}));
    // A reference, so the checks below see the plan change as the fields are edited.
    const TEbPlan& plan = dialog.Plan();
    Check(plan.Ok && dialog.btnOK->isEnabled(),
          "az ablak számítása: " + dialog.lblInfo->text().toStdString());
    Check(plan.Rows.size() == 2 && dialog.Grid->RowCount() == 1 + 2, "a táblázat sorai");
    // Plan rows start at grid row 1, below the heading. Cell takes the column first, so f + 1 is
    // the second building's row.
    const int f = 1;
    Check(dialog.Grid->Cell(1, f) == "2.ép" && dialog.Grid->Cell(3, f) == "A" &&
              dialog.Grid->Cell(1, f + 1) == "1.ép" && dialog.Grid->Cell(3, f + 1) == "B",
          "javasolt betűjelek (a kijelölés sorrendjében)");
    const std::string start = dialog.edStart->text().toStdString();
    Check(start == "A" && dialog.edStart->isEnabled() && dialog.edLetter->text() == "A" &&
              dialog.lblStart->text().toStdString().find("19342/6") != std::string::npos,
          "kezdő alátörés: " + start);
    Check(dialog.cbObjFels->currentIndex() >= 0 && plan.ObjFels == "BG01",
          "objektumféleség: " + plan.ObjFels);
    // A new start letter renumbers the rows, D and E here. The Q that follows is refused and
    // leaves D in place.
    dialog.edStart->setText("D");
    Check(plan.Rows[0].Letter == "D" && plan.Rows[1].Letter == "E" && dialog.edLetter->text() == "D",
          "kezdő alátörés átírva");
    dialog.edStart->setText("Q");
    Check(plan.Rows[0].Letter == "D", "érvénytelen kezdő alátörés");
    // Index 1 is the second plan row. The first already has D, so typing D here makes a duplicate;
    // X is then refused as a letter, and E makes the plan valid again.
    dialog.SelectPlanRow(1);
    dialog.edLetter->setText("D");
    std::string error = ValidateEoiPlan(plan);
    Check(error.find("kétszer") != std::string::npos, "ismétlődő betűjel: " + error);
    dialog.edLetter->setText("X");
    Check(ValidateEoiPlan(plan).find("nem érvényes") != std::string::npos, "érvénytelen betűjel");
    dialog.edLetter->setText("E");
    error = ValidateEoiPlan(plan);
    Check(error.empty(), "javított betűjel: " + error);
    dialog.show();
    QApplication::processEvents();
    Form.SnapshotWindow(&dialog, "eoifrombuildingform");
    dialog.hide();
}

// Expects the state right after accepting with buildings 2 and 1 selected in that order.
void TEoiFromBuildingArea::CheckExecution() {
    Check(Map->UndoCaption() == "EÖI kialakítása épületből", "visszavonási lépés: " + Map->UndoCaption());
    const auto eois = Eois();
    const std::string letters = Letters();
    // Letters come in object order, which is not fixed here, so both sequences are accepted; the
    // loop below ties letter A to its building.
    Check(eois.size() == 2 && (letters == "AB" || letters == "BA"),
          fmt::format("EÖI-k: {}, {}", eois.size(), letters));
    const std::string parcelId = Map->GetFieldValue(Map->FindById(Parcel), "GEOBJ_ID");
    const auto* second = static_cast<const TPolyEnt*>(Map->FindById(Building[2]));
    for (const TPolyEnt* e : eois) {
        const std::string letter = Map->GetFieldValue(e, "ALATORES");
        Check(Map->GetFieldValue(e, "HRSZ") == "19342/6" && Map->GetFieldValue(e, "OBJ_FELS") == "BG01" &&
                  Map->GetFieldValue(e, "FELIRAT") == letter &&
                  Map->GetFieldValue(e, "FRSZ_ID") == parcelId &&
                  Map->GetFieldValue(e, "JOGI_TERULET") == LegalAreaOf(e),
              "az új EÖI adatai");
        // Rings hold point ids, so equal first entries mean that the EOI uses the building's own
        // vertex and not a copy at the same place.
        if (letter == "A")
            Check(!e->Rings.empty() && !second->Rings.empty() && !e->Rings[0].empty() &&
                      e->Rings[0][0] == second->Rings[0][0],
                  "az A jelű EÖI nem az elsőként kijelölt (2.) épületen van");
    }
    const TMapObject* first = Map->FindById(Building[1]);
    const std::string legal = Map->GetFieldValue(first, "JOGI_TERULET");
    Check(legal == LegalAreaOf(first), "az épület jogi területe: " + legal);
    Check(Map->GetFieldValue(Map->FindById(Building[3]), "JOGI_TERULET") == "0",
          "a ki nem jelölt épület jogi területe változott");
    Check(GetChangeType(*Map) == "epitmeny-eoi", "változástípus: " + GetChangeType(*Map));
    Check(Map->SelectedCount() == 0 && Form.FTools->Tool == 78, "kijelölés / eszköz a végrehajtás után");
    Check(Panel().find("2 új EÖI; 2 épület jogi területe") != std::string::npos, "állapotsor: " + Panel());
}

// Depends on the first execution: A and B are taken and building 1 already has an EOI. Its row is
// kept but marked as skipped, so of two rows one counts, and building 3 gets C.
void TEoiFromBuildingArea::SecondDialog() {
    TEoiFromBuildingForm dialog;
    dialog.Prepare(Map, Buildings({1, 3}));
    const TEbPlan& plan = dialog.Plan();
    const std::string info = dialog.lblInfo->text().toStdString();
    const int f = 1;
    Check(plan.Ok && CountEoiPlanRows(plan) == 1 && plan.Rows.size() == 2 && plan.Rows[0].Skip &&
              plan.Rows[1].Letter == "C" && dialog.edStart->text() == "C" &&
              dialog.Grid->Cell(4, f).find("kimarad") != std::string::npos &&
              info.find("1 épület kimarad") != std::string::npos,
          "második kör: " + info);
    // A start letter of A still yields C, because taken letters are passed over. A letter typed
    // straight into a row is not moved on, so B has to fail validation.
    dialog.edStart->setText("A");
    Check(plan.Rows[1].Letter == "C", "a foglalt betűjelek átugrása: " + plan.Rows[1].Letter);
    dialog.edLetter->setText("B");
    Check(ValidateEoiPlan(plan).find("foglalt") != std::string::npos, "foglalt betűjel elfogadva");
}

void TEoiFromBuildingArea::Run() {
    const QAction* action = Form.Action("acToolEoiFromBuilding");
    Check(MenuPlaced(Form, "mnuToolEoiFromBuilding", "mnuArea", "acToolEoiFromBuilding", "Terület") &&
              MenuItemIndex(Form, "mnuToolEoiFromBuilding") ==
                  MenuItemIndex(Form, "mnuToolSubparcelNew") + 1 &&
              ToolActionName(Form, 78) == "acToolEoiFromBuilding" &&
              action->text().toStdString() == EditToolName(78) + "...",
          "menüpont");
    // Closes the sample with its windows also after a failed check.
    TSelfTestSampleMap sample(Form, "dat_valtozas/Pecs_bt_19342-6.gml", TSelfTestSampleMap::omDrop);
    // Declared after the sample, so it is destroyed first and the tool is switched off while the
    // map is still open.
    const TPutBack toolOff([this] { Form.SelectTool(0); });
    Check(sample.Added() == 1 && sample.Map() == Form.FActiveMap, "a GML nem nyílt meg");
    Map = sample.Map();
    Check(GetChangeType(*Map).empty(), "a mintának van változástípusa");
    // Brings the action's state up to date with the newly opened map before it is read.
    Form.UpdateAllActions();
    Check(action->isVisible() && action->isEnabled(), "a parancs nem érhető el");
    FindSample();

    UndoBefore = Map->UndoCaption();
    Select({});
    ExecuteAction(Form, "acToolEoiFromBuilding");
    Check(Form.FTools->Tool == 78 && Panel().find("Enter / jobb gomb") != std::string::npos,
          "eszköz kijelölés nélkül");
    Select({Parcel});
    // The tool is already running from the step above, so Enter is sent directly. An answer is
    // preset, yet a parcel alone must be refused with a message.
    Form.SelfTestEoiAnswer = 1;
    {
        const TPutBack reset([this] { Form.SelfTestEoiAnswer = 0; });
        Form.FTools->KeyDown(13, 0);
    }
    Check(Eois().empty() && Panel().find("legalább egy épületet") != std::string::npos,
          "földrészlet mint épület: " + Panel());

    // With the tool off beforehand, Tool == 0 below shows that cancelling does not leave it
    // running.
    Form.SelectTool(0);
    Select({Building[1], Building[2]});
    Execute(mrCancel);
    Check(Eois().empty() && Map->UndoCaption() == UndoBefore && Form.FTools->Tool == 0,
          "Mégse után változott");

    Dialog();

    Select({Building[2], Building[1]});
    Execute(mrOK);
    CheckExecution();
    SecondDialog();

    Form.SelectTool(0);
    Select({Building[3]});
    // C would be the next free letter, so F proves that the start letter given here is used.
    Execute(mrOK, "F");
    Check(Eois().size() == 3 && Letters().find('F') != std::string::npos, "kezdő alátörés F: " + Letters());
    Form.SelectTool(0);
    Select({Building[1]});
    // Accepting changes nothing for a building that already has an EOI, so the count stays 3 and
    // no undo step is added.
    Execute(mrOK);
    Check(Eois().size() == 3 && Panel().find("már van rajta EÖI") != std::string::npos,
          "már EÖI-s épület: " + Panel());

    // Two undos match the two executions that changed the map, F first and then the A and B pair.
    // Caption, change type and legal area must all return to their starting values.
    Form.MiUndo(&Form);
    Form.MiUndo(&Form);
    const TMapObject* first = Map->FindById(Building[1]);
    Check(Eois().empty() && GetChangeType(*Map).empty() && Map->UndoCaption() == UndoBefore && first &&
              Map->GetFieldValue(first, "JOGI_TERULET") == "0",
          "visszavonás");
}

void EoiFromBuilding(TMainForm& form) {
    TEoiFromBuildingArea(form).Run();
}

} // namespace

// The bodies sit in an unnamed namespace, so this is their one way out; a further section written
// here needs its own call with its number.
void InstallEingBuildingSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 99, GmlDistribution);
    SetSectionBody(rows, 124, BuildingAttachment);
    SetSectionBody(rows, 107, DetailPoints);
    SetSectionBody(rows, 146, EoiFromBuilding);
}
