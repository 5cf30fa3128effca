// TEditTools: the text flag tools: flagging a text away from its place (24), swapping the side of
// a flag (25) and removing flags (26).
#include "edit/uEditTools.h"

#include "model/uMapDoc.h"
#include "model/uPointMapper.h"
#include "model/uViewport.h"

#include <fmt/format.h>

namespace {
// Puts a flagged text back on its flag start.
void Unflag(TTextEnt* t) {
    t->X = t->FlagX;
    t->Y = t->FlagY;
    t->Flagged = false;
}
} // namespace

std::string TEditTools::FlagSideWord(bool left) {
    return left ? "balra" : "jobbra";
}

void TEditTools::UpdateFlagSide(TTextEnt* text) {
    RecomputeFlagSide(text);
}

// Tells which part of a flagged text lies under p: 1 the flag's start, 2 the text's own point, 0
// neither. The start is tested first, so it wins where both are within tolerance. FlagClick stores
// the result in TextDragPart, and DragText reads it there.
int32_t TEditTools::FlagHitPart(const TTextEnt* text, TPt p) const {
    const double r = PickTolerance();
    if (text->HasAnchorPoint() && PtDist(text->AnchorPoint(), p) <= r) return 1;
    if (text->Flagged && PtDist({text->X, text->Y}, p) <= r) return 2;
    return 0;
}

TTextEnt* TEditTools::TextAt(int32_t x, int32_t y) {
    if (!ActiveMap) return nullptr;
    // An object of another kind under the mouse gives null, the same as an empty place.
    return dynamic_cast<TTextEnt*>(SelectTarget(x, y, true));
}

// Works in two clicks, with FlagText as the state between them: the first click raises the flag,
// FlagFollowsCursor then carries the text, and the second click commits through EndFlagging.
void TEditTools::FlagClick(int32_t x, int32_t y) {
    if (FlagText) {
        EndFlagging(true);
        return;
    }
    TTextEnt* text = TextAt(x, y);
    if (!text) {
        Prompt("Feliratra kattintson.");
        return;
    }
    TMapDoc& doc = *ActiveMap;
    if (text->Flagged) {
        // The parts of an existing flag move through the select tool's drag.
        DragObject = text;
        DragMode = 4;
        TextDragPart = FlagHitPart(text, Viewport->ScreenToMap(x, y));
        if (!text->Selected) {
            doc.ClearSelection();
            text->SetSelected(true);
            NotifySelectionChanged();
        }
        Prompt("Zászló: húzza a rúd kezdőpontját (K), a V pontot vagy a feliratot (illesztés pontra).");
        return;
    }
    // The undo step and the clone are taken before the first change. A cancel restores the text
    // from the clone and drops the step.
    doc.PushUndo("Felirat zászlózás", false);
    FlagBackup.reset(static_cast<TTextEnt*>(text->Clone().release()));
    text->Flagged = true;
    // A hidden flag still has its start, which is used again. Otherwise the flag starts where the
    // text stands now, so at first both points coincide.
    if (text->FlagHidden) {
        text->FlagHidden = false;
    } else {
        text->FlagX = text->X;
        text->FlagY = text->Y;
    }
    FlagText = text;
    doc.ClearSelection();
    text->SetSelected(true);
    NotifySelectionChanged();
    Prompt("Zászlózás: húzza a feliratot a helyére (a V pont a kurzor), kattintás: kész; Esc / jobb gomb: "
           "mégse.");
}

// Needs both FlagText and ActiveMap to be set, as neither is tested here.
void TEditTools::FlagFollowsCursor() {
    const TPt c = CursorPoint();
    FlagText->X = c.X;
    FlagText->Y = c.Y;
    UpdateFlagSide(FlagText);
    ActiveMap->SetModified(true);
    NotifyRedraw();
}

void TEditTools::EndFlagging(bool commit) {
    TTextEnt* text = FlagText;
    // Cleared before the returns below, so flagging is over on each path. The backup moves into a
    // local for the same reason and is freed on leaving.
    FlagText = nullptr;
    if (!text) return;
    const std::unique_ptr<TTextEnt> backup = std::move(FlagBackup);
    // After an undo, a revert or a change of map the text is no longer ours to touch.
    if (!PendingMapValid()) return;
    TMapDoc& doc = *ActiveMap;
    // A text left on its flag start has no flag to show, so the commit turns into a cancel. With
    // both points at (100, 200) the distance is 0, below 1e-6, and the backup is restored.
    if (commit && PtDist({text->X, text->Y}, {text->FlagX, text->FlagY}) < 1e-6) commit = false;
    if (commit) {
        doc.ObjectGeometryChanged(text);
        Prompt(fmt::format("Felirat zászlózva ({}).", FlagSideWord(text->FlagLeft)));
        NotifyDocChanged();
    } else {
        text->Assign(*backup);
        // The backup was cloned before FlagClick selected the text, so the selection is set again
        // whatever Assign copied.
        text->SetSelected(true);
        doc.ObjectGeometryChanged(text);
        doc.DropLastUndo();
        Prompt("Zászlózás megszakítva.");
    }
    NotifyRedraw();
}

void TEditTools::SwapFlagSideClick(int32_t x, int32_t y) {
    ChangeFlagAt(x, y, "Zászló irány csere", [](TTextEnt& t) {
        t.FlagLeft = !t.FlagLeft;
        return fmt::format("Zászló iránya: {}.", FlagSideWord(t.FlagLeft));
    });
}

void TEditTools::RemoveFlagClick(int32_t x, int32_t y) {
    ChangeFlagAt(x, y, "Zászlózás megszüntetése", [](TTextEnt& t) {
        Unflag(&t);
        return std::string("A zászlózás megszűnt, a felirat a kezdőpontjában.");
    });
}

// Shared frame of the swap and remove tools: it checks the text, pushes the undo step, runs change
// and reports the sentence change returns. The step has to come before change, or undo would bring
// back the already altered text.
void TEditTools::ChangeFlagAt(int32_t x, int32_t y, const std::string& caption,
                              const std::function<std::string(TTextEnt&)>& change) {
    TTextEnt* text = TextAt(x, y);
    if (!text || !text->Flagged) {
        Prompt("Zászlózott feliratra kattintson.");
        return;
    }
    ActiveMap->PushUndo(caption, false);
    const std::string done = change(*text);
    ActiveMap->ObjectGeometryChanged(text);
    ActiveMap->SetModified(true);
    ActiveMap->ClearSelection();
    text->SetSelected(true);
    Prompt(done);
    NotifyDocChanged();
    NotifySelectionChanged();
}

int32_t TEditTools::RemoveSelectedFlags() {
    if (!ActiveMap) return 0;
    TMapDoc& doc = *ActiveMap;
    int32_t count = 0;
    for (TMapObject* o : doc.SelectedObjects()) {
        auto* t = dynamic_cast<TTextEnt*>(o);
        if (!t || !t->Flagged) continue;
        // The step is pushed at the first flagged text found, so one undo covers the whole
        // selection and a selection without flags adds no step.
        if (count++ == 0) doc.PushUndo("Zászlózás megszüntetése", false);
        Unflag(t);
        doc.ObjectGeometryChanged(t);
    }
    if (count > 0) {
        doc.SetModified(true);
        Prompt(fmt::format("Zászlózás megszüntetve: {} felirat. További feliratok kattintással.", count));
        NotifyDocChanged();
    }
    return count;
}

void TEditTools::DragText(TTextEnt* t, TPt pos) {
    // Moves the flag's start alone; the text stays and its side is not recomputed.
    if (t->Flagged && TextDragPart == 1) {
        t->FlagX = pos.X;
        t->FlagY = pos.Y;
        return;
    }
    if (t->Flagged && TextDragPart == 2) {
        t->X = pos.X;
        t->Y = pos.Y;
        UpdateFlagSide(t);
        return;
    }
    // The whole text moves; its flag's start goes along unless the text is an anchored label.
    const TPt offset = pos - TPt{t->X, t->Y};
    // The offset had to be taken before this. With the text at (10, 10) and pos (13, 12) it is (3,
    // 2), and a flag start at (5, 5) goes to (8, 7).
    t->X = pos.X;
    t->Y = pos.Y;
    if (t->Flagged && !t->IsAnchoredLabel()) {
        t->FlagX += offset.X;
        t->FlagY += offset.Y;
    } else if (t->HasAnchorPoint()) {
        UpdateFlagSide(t);
    }
}
