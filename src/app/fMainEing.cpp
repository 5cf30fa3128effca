// TMainForm: the E-ING point maintenance commands: selecting the orphan detail points and making
// the numbers of new detail points unique.
#include "app/fMain.h"

#include "eing/uEingPoints.h"
#include "model/uText.h"
#include "ui/uDialogs.h"

#include <fmt/format.h>

// Selects orphan detail points and gives new numbers to new detail points whose number is repeated
// or empty. Renumbering works in two stages: MakePointNumbersUnique returns a plan, and
// ApplyPointNoChanges carries it out. MiUniquePointNos uses the size of the plan to word its
// questions, then RenumberPointNumbers plans again and applies the result as one undo step.
void TMainForm::WireEingActions() {
    ConnectHandlers(
        {{"acOrphanPoints", &TMainForm::MiOrphanPoints}, {"acUniquePointNos", &TMainForm::MiUniquePointNos}});
}

void TMainForm::MiOrphanPoints(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc& doc = *FActiveMap;
    // A template without this layer passes the test; a hidden or locked layer ends the command
    // before the old selection is cleared.
    if (const TLayerDef* layer = doc.Template->LayerByNo(DetailPointLayerNo);
        layer && (!layer->visible || layer->locked)) {
        ShowStatus("A részletpontok rétege (\"" + layer->name + "\") rejtett vagy zárolt: nem jelölhető ki.");
        return;
    }
    doc.ClearSelection();
    const TMapObjArray orphans = OrphanDetailPoints(doc);
    for (TMapObject* p : orphans) p->SetSelected(true);
    SelectionChanged(this);
    ShowStatus(orphans.empty() ? std::string("Nincs árva részletpont.")
                               : fmt::format("Árva részletpontok: {} kijelölve.", orphans.size()));
}

void TMainForm::MiUniquePointNos(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc& doc = *FActiveMap;
    const TMapObjArray area = ChangeAreaPolygons(doc);
    // Only the size of the plan is used here, to tell how many points would change. A null area
    // means the whole map.
    const size_t whole = MakePointNumbersUnique(doc, nullptr).size();
    if (whole == 0) {
        MessageDlg(this,
                   "Az új részletpontok pontszámai egyediek (a régi részletpontok ismétlődése megengedett).",
                   mtInformation, mbOK);
        return;
    }
    if (area.empty()) {
        if (MessageDlg(
                this,
                fmt::format("A térképnek nincs változási területe (gmlGeobjIds szerinti földrészlete).\n"
                            "A teljes térképen {} részletpont kap új pontszámot (új pont ismétlődő "
                            "pontszámmal, vagy üres pontszám). Folytatja?",
                            whole),
                mtConfirmation, mbYes | mbNo) == mrYes)
            RenumberPointNumbers(nullptr);
        return;
    }
    // Can be 0 although whole is not, when the repeated numbers lie outside the change area; the
    // first button then only reports that.
    const size_t inArea = MakePointNumbersUnique(doc, &area).size();
    std::string hrsz;
    for (const TMapObject* p : area) {
        if (!hrsz.empty()) hrsz += ", ";
        hrsz += doc.GetFieldValue(p, "HRSZ");
    }
    const int answer = AskButtons(
        this, "Pontszámok egyedivé tétele",
        fmt::format("Új pontszámot kap (új pont ismétlődő pontszámmal, vagy üres pontszám):\n"
                    "  a változási területen ({}), a határán és a belsejében: {} részletpont\n"
                    "  a teljes térképen: {} részletpont\n\n"
                    "Az új pontszámok az első olyan szabad pontszám-intervallumba kerülnek, ahová beférnek.",
                    hrsz, inArea, whole),
        {"Változási terület", "Teljes térkép", "Mégse"}, 2);
    // The answer is the index of the button: 0 takes the change area, 1 the whole map, and with 2
    // (Mégse) neither branch runs.
    if (answer == 0) {
        if (inArea > 0)
            RenumberPointNumbers(&area);
        else
            ShowStatus("A változási területen az új részletpontok pontszámai egyediek.");
    } else if (answer == 1) {
        RenumberPointNumbers(nullptr);
    }
}

// Returns the number of points changed. Without an active map or with an empty plan it returns 0
// before an undo step is opened; the status line below also relies on the plan having a first and
// a last entry.
int32_t TMainForm::RenumberPointNumbers(const TMapObjArray* area) {
    if (!FActiveMap) return 0;
    TMapDoc& doc = *FActiveMap;
    const TPointNoChangeArray plan = MakePointNumbersUnique(doc, area);
    if (plan.empty()) return 0;
    TUndoStepScope step(doc, "Pontszámok egyedivé tétele");
    if (OnCommandStep) OnCommandStep("Pontszámok egyedivé tétele");
    const int32_t n = ApplyPointNoChanges(doc, plan);
    // A step that changed nothing is dropped, so the user does not meet an undo that does nothing.
    if (n == 0)
        step.Drop();
    else
        step.Keep();
    // The range comes from the ends of the plan: five changes applied, the first to 101 and the
    // last to 105, read as "5 pont átszámozva (101–105)".
    ShowStatus(fmt::format("Pontszámok egyedivé tétele: {} pont átszámozva ({}–{}).", n, plan.front().NewNo,
                           plan.back().NewNo));
    DocChanged(this);
    return n;
}
