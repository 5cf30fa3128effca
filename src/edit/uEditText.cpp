// TEditTools: the text and symbol tools. Each click makes one object after the host's dialog; the
// dialog may change the object, so everything that depends on it is checked after it answered.
#include "edit/uEditTools.h"

#include "model/uMapDoc.h"

#include <fmt/format.h>

#include <memory>

namespace {
constexpr int32_t CtrlBit = 4;

// The settings one new text hands to the next.
void CopyTextSettings(const TTextEnt& from, TTextEnt& to) {
    to.Style = from.Style;
    to.TextFormat = from.TextFormat;
    to.Angle = from.Angle;
    to.HAlign = from.HAlign;
    to.VAlign = from.VAlign;
    to.Just = from.Just;
}
} // namespace

// The map takes ownership, and the returned pointer refers to the object it now holds. Callers
// push the undo step before this call and send the notifications after it.
TMapObject* TEditTools::AddCreatedObject(std::unique_ptr<TMapObject> obj) {
    TMapObject* made = ActiveMap->AddObject(std::move(obj));
    ActiveMap->AfterObjectChanged(made, false);
    ActiveMap->ClearSelection();
    made->SetSelected(true);
    ActiveMap->SetModified(true);
    return made;
}

// The undo step is pushed only after the dialog and the duplicate check, so a cancelled or refused
// text leaves no trace in the undo list.
void TEditTools::PlaceText() {
    const int32_t layer = CheckActiveLayer({lgText, lgAny}, "felirat");
    if (layer < 0) return;
    auto text = std::make_unique<TTextEnt>();
    CopyTextSettings(*TextDefaults, *text);
    text->Layer = layer;
    const TPt at = CursorPoint();
    text->X = at.X;
    text->Y = at.Y;
    // The height comes from a point if there is one. Failing that, it is worked out from the ends
    // of the snapped segment. Otherwise the text has no height.
    if (!ActiveMap->TakeZFromPoint(text.get(), nullptr)) {
        TPt a, b;
        double z = 0;
        if (SnapSegment(a, b) && SegmentHeight(a, b, at, z)) {
            text->Z = z;
            text->HasZ = true;
        }
    }

    if (!EditNewText(*ActiveMap, *text) || text->Text.empty()) return;
    // The settings are remembered before ApplyLayerDefaults runs, so the next text starts from
    // what the user accepted and not from the layer's defaults. They are kept even if the text
    // proves to be a duplicate.
    CopyTextSettings(*text, *TextDefaults);
    ActiveMap->ApplyLayerDefaults(text.get());
    if (ActiveMap->FindDuplicateText(text.get())) {
        Prompt(
            fmt::format("Ugyanez a felirat („{}”) már létezik itt, ugyanilyen szöggel – nem jött létre újra.",
                        text->Text));
        return;
    }
    ActiveMap->PushUndo("Felirat", false);
    AddCreatedObject(std::move(text));
    NotifyDocChanged();
    NotifySelectionChanged();
}

// Ends in one of two ways: a point gets its own symbol, or a separate symbol object is added.
void TEditTools::PlaceSymbol() {
    if (!ActiveMap) return;
    // Only a point of the active map counts, because the point itself may be changed below.
    TMapPoint* point = Snapped && SnapMap == ActiveMap ? dynamic_cast<TMapPoint*>(SnapObject) : nullptr;

    TPt a, b;
    bool segment = SnapSegment(a, b);
    // The search near the mouse is used only when nothing was snapped, so it can't override a
    // snap.
    if (!segment && !Snapped) segment = SegmentNear(MouseX, MouseY, a, b);
    // A point takes precedence over a line, and a segment of practically no length has no
    // direction to offer.
    SymbolOnLine = !point && segment && PtDist(a, b) > 1e-6;
    if (SymbolOnLine) {
        SymbolSegA = a;
        SymbolSegB = b;
    }

    auto symbol = std::make_unique<TSymbolEnt>();
    const TPt at = CursorPoint();
    symbol->X = at.X;
    symbol->Y = at.Y;
    symbol->Sym = LastSymbolId;
    symbol->Angle = LastSymbolAngle;
    symbol->Layer = ActiveMap->ActiveLayer;
    double z = 0;
    if (point && point->HasZ) {
        symbol->Z = point->Z;
        symbol->HasZ = true;
    } else if (SymbolOnLine && SegmentHeight(SymbolSegA, SymbolSegB, at, z)) {
        symbol->Z = z;
        symbol->HasZ = true;
    }
    // Ctrl only sets the starting choice. The value is read again after the dialog.
    bool ownSymbol = point && (LastShift & CtrlBit);

    if (!PlaceSymbolDialog(*ActiveMap, *symbol, point, ownSymbol)) return;
    const TSymbol* def = ActiveMap->Template->SymbolById(symbol->Sym);
    if (!def) {
        Prompt("Nincs kiválasztott jelkulcs.");
        return;
    }
    LastSymbolId = def->id;
    LastSymbolAngle = symbol->Angle;

    // The prepared symbol object is never added in this case and is freed on return.
    if (ownSymbol && point) {
        ActiveMap->PushUndo("Pont jelkulcsa", false);
        point->Sym = def->id;
        ActiveMap->SetModified(true);
        ActiveMap->ClearSelection();
        point->SetSelected(true);
        Prompt(fmt::format("A(z) {} pont saját jelkulcsa: {} {}", point->No, def->code, def->name));
        NotifyDocChanged();
        NotifySelectionChanged();
        return;
    }

    // The layer is checked here and not at the start, because the symbol's layer may have been
    // changed in the dialog.
    const TLayerDef* layer = ActiveMap->Template->LayerByNo(symbol->Layer);
    if (!layer || (layer->geometry != lgAny && layer->geometry != lgSymbol)) {
        Prompt("A választott réteg nem alkalmas jelkulcs rögzítésére.");
        return;
    }
    if (layer->locked) {
        Prompt("A választott réteg (\"" + layer->name + "\") zárolt.");
        return;
    }
    ActiveMap->PushUndo("Jelkulcs", false);
    ActiveMap->ApplyLayerDefaults(symbol.get());
    AddCreatedObject(std::move(symbol));
    NotifyDocChanged();
    NotifySelectionChanged();
}
