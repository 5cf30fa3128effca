// TMainForm: the label and field commands on the selection, each one undo step.
#include "app/fMain.h"

#include "ui/uDialogs.h"

#include <fmt/format.h>

// Changes the selected labels and fields from menu commands: leader flags are hidden or shown,
// smart labels frozen, a format applied and automatic fields filled. The commands share one path:
// they require an active map, stop with a message when the selection offers nothing to work on,
// push an undo step before the first change and refresh through DocChanged. Formatting and
// automatic fields take their undo step back when nothing has changed.
void TMainForm::WireTextActions() {
    ConnectHandlers({
        {"acHiddenFlag", &TMainForm::MiHiddenFlag},
        {"acSmartFix", &TMainForm::MiSmartFix},
        {"acFormatText", &TMainForm::MiFormatText},
        {"acAutoFields", &TMainForm::MiAutoFields},
    });
}

void TMainForm::MiHiddenFlag(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc& map = *FActiveMap;
    std::vector<TTextEnt*> texts;
    // One visible flag decides for the whole selection. With one visible and two hidden flags,
    // hide becomes true and only the visible one changes; the hidden ones are shown when no
    // visible flag is selected.
    bool hide = false;
    for (TMapObject* o : map.SelectedObjects())
        if (auto* t = dynamic_cast<TTextEnt*>(o); t && t->HasAnchorPoint()) {
            texts.push_back(t);
            hide = hide || t->Flagged;
        }
    if (texts.empty()) {
        MessageDlg(this, "Jelöljön ki zászlózott (vagy láthatatlan zászlós) feliratokat.", mtInformation,
                   mbOK);
        return;
    }
    map.PushUndo(hide ? "Láthatatlan zászló" : "Látható zászló", false);
    int32_t changed = 0;
    for (TTextEnt* t : texts) {
        if (hide && t->Flagged) {
            // A hidden leader's text stands beside its anchor on the leader's side.
            t->Flagged = false;
            t->FlagHidden = true;
            t->HAlign = t->FlagLeft ? 2 : 0;
            t->VAlign = 0;
            t->Just = t->HAlign;
            ++changed;
        } else if (!hide && t->FlagHidden) {
            t->FlagHidden = false;
            t->Flagged = true;
            // Hiding stored the leader's side in the alignment, 2 for left and 0 for right, and it
            // is read back here. Hiding and showing a flag therefore returns the same side.
            t->FlagLeft = t->HAlign == 2;
            ++changed;
        }
    }
    map.SetModified(true);
    DocChanged(this);
    ShowStatus(
        hide ? fmt::format("Láthatatlan zászló: {} felirat (kijelölve szaggatott, nyomtatásban nem látszik).",
                           changed)
             : fmt::format("Látható zászló: {} felirat.", changed));
}

void TMainForm::MiSmartFix(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc& map = *FActiveMap;
    std::vector<TTextEnt*> smart;
    // A label is smart while its Tmpl is not empty, which is why clearing Tmpl is enough to freeze
    // it.
    for (TMapObject* o : map.SelectedObjects())
        if (auto* t = dynamic_cast<TTextEnt*>(o); t && !t->Tmpl.empty()) smart.push_back(t);
    if (smart.empty()) {
        MessageDlg(this, "A kijelölésben nincs okos felirat.", mtInformation, mbOK);
        return;
    }
    map.PushUndo("Okos felirat rögzítése", false);
    for (TTextEnt* t : smart) t->Tmpl.clear(); // the shown words stay
    map.SetModified(true);
    DocChanged(this);
    ShowStatus(fmt::format("{} okos felirat rögzítve: a szövegük a továbbiakban nem frissül.", smart.size()));
}

void TMainForm::MiFormatText(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc& map = *FActiveMap;
    const TMapObjArray selected = map.SelectedObjects();
    if (selected.empty()) {
        MessageDlg(this, "Jelölje ki a formázandó feliratokat / objektumokat.", mtInformation, mbOK);
        return;
    }
    // Set only when the selection is exactly one label; the label's own text, angle and alignment
    // are taken over in that case alone.
    auto* single = selected.size() == 1 ? dynamic_cast<TTextEnt*>(selected[0]) : nullptr;
    // The dialog edits a clone, so cancelling leaves the map alone. With several objects selected
    // the first one supplies the starting values.
    std::unique_ptr<TMapObject> copy = selected[0]->Clone();
    if (!RunTextDialog(map, *copy, single != nullptr)) return;
    // The dialog's map may have been closed while it measured a direction on the map.
    if (FActiveMap != &map) return;
    map.PushUndo("Formázás", false);
    // The selection is read again, because the first list dates from before the dialog.
    for (TMapObject* o : map.SelectedObjects()) {
        o->Style = copy->Style;
        o->TextFormat = copy->TextFormat;
    }
    // The old pointer serves only as a flag here; the label itself is fetched anew from the
    // current selection.
    if (single) {
        const auto& from = static_cast<const TTextEnt&>(*copy);
        if (auto* t = dynamic_cast<TTextEnt*>(map.SelectedObjects().front())) {
            t->Text = from.Text;
            t->Angle = from.Angle;
            t->HAlign = from.HAlign;
            t->VAlign = from.VAlign;
            t->Just = from.Just;
            t->Tmpl = from.Tmpl;
            t->Flagged = from.Flagged;
            t->FlagHidden = from.FlagHidden;
            t->FlagLeft = from.FlagLeft;
        }
    }
    // OK without a change would otherwise leave an empty undo step and mark the map as modified.
    if (map.DropLastUndoIfUnchanged()) {
        ShowStatus("Formázás: nem történt módosítás.");
        return;
    }
    map.SetModified(true);
    DocChanged(this);
}

void TMainForm::MiAutoFields(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc& map = *FActiveMap;
    const int32_t count = map.SelectedCount();
    if (count == 0) {
        MessageDlg(this, "Jelölje ki az objektumokat, amelyeknek az automatikus mezőit ki kell tölteni.",
                   mtInformation, mbOK);
        return;
    }
    // The self-test's confirmations answer Yes.
    if (!ToolConfirm(fmt::format("Automatikus mezők: {} objektum. Biztos, hogy módosítani akarja a kijelölt "
                                 "objektumok mezőit?",
                                 count))) {
        ShowStatus("Megszakítva. Nem történt változás.");
        return;
    }
    map.PushUndo("Automatikus mezők", false);
    int32_t changed = 0;
    for (TMapObject* o : map.SelectedObjects())
        if (map.RunAutoRules(o, arRecompute)) ++changed;
    // The rules change objects while they run, so the step had to be pushed beforehand and is
    // dropped when no object changed.
    if (changed == 0)
        map.DropLastUndo();
    else
        map.SetModified(true);
    ShowStatus(fmt::format("Automatikus mezők: {} objektum módosult.", changed));
    DocChanged(this);
}
