// TMainForm: settling the sub-standard, technical and "Nem ismert" subparcels and quality classes
// of the active map: the list, its dialog and the decisions carried out as one undo step.
#include "app/fMain.h"
#include "app/uRevertingStep.h"

#include "eing/fSubStandard.h"
#include "model/uErrors.h"
#include "ui/uDialogs.h"

#include <fmt/printf.h>

namespace {

// Collects the substandard objects of the active map, has the user decide on them in a dialog and
// carries the decisions out. One item array passes through all stages: SettleSubStandard fills it,
// the dialog works on it and ApplySubStandard executes it. While the dialog runs, it calls
// LocateSubStandard to centre the map on an object.
constexpr const char* SubStandardCaption = "Szabvány alatti objektumok rendezése";

} // namespace

void TMainForm::MiSubStandard(QObject* Sender) {
    (void)Sender;
    if (!FActiveMap) return;
    TMapDoc& doc = *FActiveMap;
    TSubStdItemArray items;
    SettleSubStandard(items, doc, {});
    if (items.empty()) {
        SetStatusPanel(3, "Nincs szabvány alatti vagy technikai objektum.");
        if (!FSelfTest)
            MessageDlg(
                this,
                "A térképen (a változási területen) nincs szabvány alatti, technikai vagy „Nem ismert” "
                "művelési ágú alrészlet, minőségi osztály.",
                mtInformation, mbOK);
        return;
    }
    // Under the self-test an unset result becomes mrCancel, so the preset is 0 only for a real
    // user.
    const int32_t preset =
        FSelfTest ? (FSelfTestSubStandardResult != 0 ? FSelfTestSubStandardResult : mrCancel) : 0;
    const bool confirmed = ExecuteSubStandardForm(
        &doc, items, [this](TMapDoc& d, TMapObject* obj) { LocateSubStandard(d, obj); }, preset, this);
    if (!confirmed) return;
    // Only a merge (Action 1) that carries a label of its own raises the question; an item that
    // follows its subparcel does not.
    const bool labelled = std::any_of(items.begin(), items.end(), [](const TSubStdItem& i) {
        return i.Action == 1 && i.HasLabel && !i.FollowsSubparcel;
    });
    if (labelled && !FSelfTest &&
        MessageDlg(this,
                   "Felirattal (pl. kivett megnevezéssel) bíró objektum olvad be a szomszédjába; a felirat a "
                   "fogadóra "
                   "kerül. Folytatja?",
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Pushed after the last question, so a refusal above leaves the undo list untouched.
    doc.PushUndo(SubStandardCaption, false);
    doc.ClearSelection();
    if (!RunRevertingStep(*this, doc, "Szabvány alatti objektumok",
                          [&](std::string& message) { return ApplySubStandard(doc, items, message); }))
        return;
    doc.ClearSelection();
    DocChanged(nullptr);
    SelectionChanged(nullptr);
    SetStatusPanel(3, fmt::sprintf("Szabvány alatti objektumok rendezése: %d objektum.", int(items.size())));
    InvalidateMap();
}

void TMainForm::LocateSubStandard(TMapDoc& doc, TMapObject* obj) {
    // The viewport shows the active map, so an anchor from another map would centre it on the
    // wrong place.
    if (!obj || &doc != FActiveMap) return;
    TPt anchor;
    if (doc.ObjectAnchor(obj, anchor)) {
        FViewport->Center = anchor;
        InvalidateMap();
    }
}
