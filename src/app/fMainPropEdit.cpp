// TMainForm: applying an edited row of the property panel to the selected objects as one undo
// step, the grid's events and choosers, the symbol text resolution and the manual command.
#include "app/fMain.h"

#include "construct/fCodePick.h"
#include "construct/fSymbol.h"
#include "data/uSmartText.h"
#include "model/uErrors.h"
#include "model/uObjectFields.h"
#include "model/uParcelRefs.h"
#include "model/uSymbolSearch.h"
#include "model/uText.h"
#include "model/uVersion.h"
#include "raster/uRasterCache.h"
#include "render/fSymbolPick.h"
#include "surface/uColorRamp.h"
#include "ui/fPointCode.h"
#include "ui/uDialogs.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QTableWidget>
#include <QUrl>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {
// Writes an edited row of the property panel into the selected objects and serves the grid's
// events and choosers. A typed cell and a chooser's result both end in ApplyPropertyEdit, which
// takes an undo snapshot, lets ApplyPropertyKey change the objects according to the row's caption,
// then keeps, drops or reverts that step. Refusals travel as exceptions and are shown in one
// place. FPanelObjects holds plain pointers to the map's objects, so they are checked before use
// and forgotten after a revert. FFillingLists marks cells filled by the program, whose events must
// not start an edit.
[[noreturn]] void Refuse(const std::string& text) {
    throw EVelmError(text);
}

// A number as typed: blanks around it ignored, "," read as the decimal point.
bool ReadNumber(const std::string& text, double& value) {
    std::string t = Trim(text);
    // Every comma becomes a point, so "12,5" reads as 12.5 and "1,234" as 1.234, not as a
    // thousand.
    std::replace(t.begin(), t.end(), ',', '.');
    return !t.empty() && TryStrToFloatInv(t, value) && std::isfinite(value);
}

// A whole decimal number within lo..hi after trimming.
bool ReadWhole(const std::string& text, int32_t lo, int32_t hi, int32_t& value) {
    const std::string t = Trim(text);
    // Only digits pass, so a sign is refused as well. The limit of nine digits keeps std::stoi
    // from overflowing: 999999999 still fits in 32 bits.
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        t.size() > 9)
        return false;
    value = std::stoi(t);
    return value >= lo && value <= hi;
}

int32_t IndexIn(const auto& words, const std::string& value) {
    for (size_t i = 0; i < words.size(); ++i)
        if (value == words[i]) return static_cast<int32_t>(i);
    return -1;
}

bool IsSymbolBinding(const TFieldDef& f) {
    return SameTextAscii(f.bind, "point.symbol") || SameTextAscii(f.bind, "symbol.code");
}

std::string HexOfQColor(const QColor& c) {
    return fmt::format("#{:02X}{:02X}{:02X}", c.red(), c.green(), c.blue());
}
} // namespace

// Cuts a "code – meaning" text back to its code: "12 – Erdő" gives "12". The separator is an en
// dash between blanks, so a plain hyphen inside a code is kept.
std::string StripCodeText(const std::string& value) {
    const size_t dash = value.find(" – ");
    return dash == std::string::npos ? value : value.substr(0, dash);
}

void TMainForm::ApplyPropertyEdit(const std::string& key, const std::string& value) {
    TMapDoc* map = FActiveMap;
    if (!map || !map->Template || FPanelObjects.empty()) return;
    if (!PanelObjectsCurrent()) {
        // The objects shown were replaced (an undo, a reload): nothing is written into freed ones.
        FPanelObjects.clear();
        ScheduleProperties();
        return;
    }
    // One edit can arrive through more than one grid event; a repeated one ends here, before any
    // undo step is made.
    if (PanelValue(key) == value) return;
    // Emptying one of these cells is ignored, with no error message: an object cannot be without a
    // layer or a coordinate.
    if ((key == "Réteg" || key == "Y (kelet)" || key == "X (észak)") && Trim(value).empty()) return;
    // A refused edit leaves both stacks as they were, also the redo steps and the oldest step; so
    // does one that changes nothing (650004.10 typed for 650004.100).
    map->PushUndo("Adatmódosítás", false);
    int32_t followers = 0, locked = 0;
    std::string field, error;
    try {
        ApplyPropertyKey(key, value, followers, locked, field);
        // Derived values are brought up to date before the comparison with the snapshot, so they
        // belong to the same undo step.
        map->RecomputeDerived();
        // The map is marked as modified only if the step was kept, that is, if something really
        // differs.
        if (!map->DropLastUndoIfUnchanged()) map->SetModified(true);
    } catch (const std::exception& e) {
        error = ExceptionText(e);
    }
    if (!error.empty()) {
        // The exception may come after some objects were already changed, so the whole map goes
        // back to the snapshot. That can replace the objects, so the panel's pointers are dropped
        // here and ScheduleProperties fills the panel again.
        map->RevertToLastUndo();
        FPanelObjects.clear();
        followers = locked = 0;
        ++FPanelEditsRefused;
        MessageDlg(this, error, mtError, mbOK);
    }
    if (locked > 0)
        ShowStatus(fmt::format(
            "{} objektum követte a módosítást ({}); {} zárolt rétegen lévő objektum nem módosult.", followers,
            field, locked));
    else if (followers > 0)
        ShowStatus(fmt::format("{} objektum követte a módosítást ({}).", followers, field));
    KeepSelectionSelectable(); // "Réteg" may have moved the objects onto a hidden layer
    RefreshMapList();
    UpdateCaption();
    InvalidateMap();
    View3DMapChanged();
    // An open table editor shows the map's values too.
    RefreshTableGrid();
    // The value is recorded after a refusal too. A second event with the same text then finds
    // nothing new and does not repeat the error message.
    bool recorded = false;
    for (auto& [k, v] : FPanelValues)
        if (k == key) {
            v = value;
            recorded = true;
        }
    if (!recorded) FPanelValues.emplace_back(key, value);
    ScheduleProperties();
}

// Finds the row by its caption, so the captions here must match those the panel shows. Layer, text
// style, symbol and table fields are written to all the selected objects, the other rows only to
// the first one. A refusal throws and may leave earlier changes in place, so the caller must hold
// an undo snapshot. Rows that do not fit the object's type change nothing.
void TMainForm::ApplyPropertyKey(const std::string& key, const std::string& value, int32_t& followers,
                                 int32_t& locked, std::string& field) {
    TMapDoc& map = *FActiveMap;
    const TTemplate& t = *map.Template;
    TMapObject* first = FPanelObjects.front();
    auto* point = dynamic_cast<TMapPoint*>(first);
    auto* text = dynamic_cast<TTextEnt*>(first);
    auto* symbol = dynamic_cast<TSymbolEnt*>(first);
    auto* poly = dynamic_cast<TPolyEnt*>(first);
    auto* arc = dynamic_cast<TArcEnt*>(first);
    auto* tin = dynamic_cast<TTinEnt*>(first);
    auto* contour = dynamic_cast<TContourEnt*>(first);
    auto* raster = dynamic_cast<TRasterEnt*>(first);
    // The typed text is appended to the message, which is why the messages passed in end with a
    // colon and a blank.
    auto number = [&](const std::string& message) {
        double v = 0;
        if (!ReadNumber(value, v)) Refuse(message + value);
        return v;
    };
    auto whole = [&](int32_t lo, int32_t hi, const std::string& message) {
        int32_t v = 0;
        if (!ReadWhole(value, lo, hi, v)) Refuse(message + value);
        return v;
    };
    const bool yes = value == "igen";
    // Set to false where no type matches the row, so that the rules at the end do not run for an
    // untouched object.
    bool changedFirst = true;
    // A value typed as it was (650004.10 for 650004.100) runs no rules of a changed object.
    const std::unique_ptr<TMapObject> was = first->Clone();

    if (key == "Réteg") {
        // The layer's number stands before the first blank: "12 Épületek" gives 12. A text without
        // a blank is taken whole.
        const std::string head = value.substr(0, value.find(' '));
        int32_t no = 0;
        const TLayerDef* layer = TryStrToInt(head, no) ? t.LayerByNo(no) : nullptr;
        if (!layer) Refuse("Ismeretlen réteg: " + value);
        // Checked before the loop, so no object is moved when the target is locked.
        if (layer->locked) Refuse("A réteg zárolt: " + layer->DisplayName());
        for (TMapObject* o : FPanelObjects) map.SetObjectLayer(o, layer->no);
        return;
    }
    if (key == "Betűstílus") {
        for (TMapObject* o : FPanelObjects) o->Style = value;
        return;
    }
    if (key == "Jelkulcs") {
        // Resolved once before the loop, so an unknown symbol is refused before any object
        // changes. A blank text gives an empty id, which removes the symbol of a point but leaves
        // a symbol object as it was.
        const std::string id = AttrSymbolId(value);
        for (TMapObject* o : FPanelObjects) {
            if (auto* s = dynamic_cast<TSymbolEnt*>(o)) {
                if (!id.empty()) s->Sym = id;
            } else if (auto* p = dynamic_cast<TMapPoint*>(o)) {
                p->Sym = id;
            }
        }
        return;
    }
    if (key == "Y (kelet)" || key == "X (észak)") {
        const double v = number("Hibás koordináta: ");
        // The captions follow the surveying order of axes, the fields do not: "Y (kelet)" is the
        // easting and is stored in X, "X (észak)" is the northing and is stored in Y.
        const bool east = key == "Y (kelet)";
        if (point)
            (east ? point->X : point->Y) = v;
        else if (text)
            (east ? text->X : text->Y) = v;
        else if (symbol)
            (east ? symbol->X : symbol->Y) = v;
        else if (raster) {
            // An image is moved by the difference from its corner at pixel 0, 0. With the corner
            // at 650000 and 650010 typed, it shifts by 10 to the east and by 0 to the north.
            const TPt corner = raster->PixelToMap(0, 0);
            raster->MoveBy(east ? TPt{v - corner.X, 0} : TPt{0, v - corner.Y});
        } else
            changedFirst = false;
    } else if (key == "Pontszám" || key == "Pontkód" || key == "Leírás") {
        if (!point) return;
        if (key == "Pontszám")
            map.SetPointNo(point, Trim(value));
        else if (key == "Pontkód")
            map.SetPointCode(point, Trim(value));
        else
            map.SetPointDesc(point, Trim(value));
    } else if (key == "Magasság") {
        // A blank cell and a typed 0 differ: the blank clears HasZ, while 0 is a real height.
        const bool blank = Trim(value).empty();
        const double z = blank ? 0 : number("Hibás magasság: ");
        if (point)
            point->Z = z, point->HasZ = !blank;
        else if (text)
            text->Z = z, text->HasZ = !blank;
        else if (symbol)
            symbol->Z = z, symbol->HasZ = !blank;
        else
            changedFirst = false;
    } else if (key == "Szöveg") {
        if (!text) return;
        text->Text = UnescapeNewlines(value);
    } else if (key == "Beillesztési pont") {
        const int32_t i = IndexIn(TextInsertionPointNames, value);
        if (!text || i < 0) return;
        // The names run row by row, three to a row: index 5 gives HAlign 2 and VAlign 1.
        // Reordering the list would change what is stored.
        text->HAlign = i % 3;
        text->VAlign = i / 3;
    } else if (key == "Igazítás") {
        const int32_t i = IndexIn(TextJustNames, value);
        if (!text || i < 0) return;
        text->Just = i;
    } else if (key == "Egyedi formázás" || key == "Betűtípus" || key == "Betűmagasság (mm)" ||
               key == "Dőlt" || key == "Félkövér" || key == "Aláhúzott" || key == "Áthúzott") {
        if (!text) return;
        double height = 0;
        // Checked before the format is touched. Zero is refused, while a negative number is
        // accepted and means pixels.
        if (key == "Betűmagasság (mm)" && (!ReadNumber(value, height) || height == 0))
            Refuse("Hibás betűmagasság (mm; negatív: képpont): " + value);
        TTextFormat& f = text->TextFormat;
        // The first own setting starts from a copy of the style in effect. Ticking "Dőlt" alone
        // then changes only the slant, and font, height and the rest stay as they looked. A text
        // that already has its own format keeps its values.
        if (!f.Own) {
            // Declared outside the call because the returned reference may point to it.
            TTextStyle style;
            const TTextStyle& s = map.EffectiveTextStyle(text, style);
            f.Font = s.font, f.Height = s.height, f.Italic = s.italic, f.Bold = s.bold;
            f.Underline = s.underline, f.StrikeOut = s.strikeout;
        }
        f.Own = true;
        // Switching the own format off clears only the flag; the other values stay in the object.
        if (key == "Egyedi formázás")
            f.Own = yes;
        else if (key == "Betűtípus")
            f.Font = value;
        else if (key == "Betűmagasság (mm)")
            f.Height = height;
        else if (key == "Dőlt")
            f.Italic = yes;
        else if (key == "Félkövér")
            f.Bold = yes;
        else if (key == "Aláhúzott")
            f.Underline = yes;
        else
            f.StrikeOut = yes;
    } else if (key == "Zárt vonallánc") {
        if (!poly || poly->IsPolygon()) return;
        if (yes && (poly->Rings.empty() || poly->Rings[0].size() < 3))
            Refuse("Háromnál kevesebb töréspontú vonallánc nem zárható.");
        poly->SetClosed(yes);
    } else if (key == "Sugár (m)") {
        if (!arc) return;
        const double r = number("Hibás sugár: ");
        if (r <= 0) Refuse("Hibás sugár: " + value);
        // An arc through two fixed ends needs a radius of at least half the chord: with a chord of
        // 10 m, 4 m is refused.
        if (!map.SetArcRadius(arc, r)) Refuse("Az ív sugara nem lehet kisebb a húr felénél.");
    } else if (key == "Kezdő magasság (m)") {
        if (!contour) return;
        contour->Start = number("Hibás kezdő magasság: ");
    } else if (key == "Főszintvonalak távolsága (m)") {
        if (!contour) return;
        const double v = number("A főszintvonalak távolsága pozitív szám: ");
        if (v <= 0) Refuse("A főszintvonalak távolsága pozitív szám: " + value);
        contour->MajorStep = v;
    } else if (key == "Alapszintvonalak száma") {
        if (!contour) return;
        contour->MinorCount = whole(0, 99, "Az alapszintvonalak száma 0 és 99 közötti egész: ");
    } else if (key == "Simítás") {
        if (!contour) return;
        contour->Smooth = yes;
    } else if (key == "TIN neve") {
        if (!tin) return;
        const std::string name = Trim(value);
        if (name.empty()) Refuse("A TIN neve nem lehet üres.");
        // The TIN itself is passed along, so that keeping its present name is not taken for a
        // duplicate.
        if (map.FindTinByName(name, tin)) Refuse("Ilyen nevű TIN már van a térképen: " + name);
        tin->Name = name;
    } else if (key == "Fájl") {
        if (!raster) return;
        // A file that cannot be read refuses the edit with the reader's message.
        ReplaceRasterEntFile(*raster, Trim(value));
    } else if (key == "Képpontméret (m)") {
        if (!raster) return;
        const double v = number("Hibás képpontméret: ");
        if (v <= 0) Refuse("Hibás képpontméret: " + value);
        raster->SetPixelSize(v);
    } else if (key == "Áttetsző szín") {
        if (!raster) return;
        std::string hex = Trim(value);
        if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
        // A blank cell means no transparent colour, stored as -1, which no six-digit colour can
        // give. "#FF0000" becomes 16711680, with red in the highest byte.
        if (hex.empty()) {
            raster->TransColor = -1;
        } else {
            if (hex.size() != 6 ||
                !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(c); }))
                Refuse("A szín #RRGGBB alakú, vagy üres: " + value);
            raster->TransColor = static_cast<int32_t>(std::stoul(hex, nullptr, 16));
        }
    } else if (key == "Színtűrés") {
        if (!raster) return;
        raster->TransTol = whole(0, 255, "A színtűrés 0 és 255 közötti egész szám: ");
    } else if (key == "Fedés (%)") {
        if (!tin && !raster) return;
        const int32_t v = whole(0, 100, "A fedés 0 és 100 közötti egész szám: ");
        (tin ? tin->Opacity : raster->Opacity) = v;
    } else if (key == "Háromszögoldalak") {
        if (!tin) return;
        tin->Edges = yes;
    } else if (key == "Domborzatárnyékolás") {
        if (!tin) return;
        tin->Hillshade = yes;
    } else if (key == "Paletta") {
        if (!tin) return;
        const TColorRamp* ramp = FindColorRampByCaption(value);
        if (!ramp) Refuse("Ismeretlen paletta: " + value);
        // This palette is stored as an empty string, so code that reads Palette must take empty as
        // "domborzat".
        tin->Palette = ramp->Key == "domborzat" ? std::string() : ramp->Key;
    } else if (key == "Színezés") {
        const int32_t i = IndexIn(TinColorModeTexts, value);
        if (!tin || i < 0) return;
        // The index is cast directly, so the texts must keep the order of the enum's values.
        tin->Color = static_cast<TTinColorMode>(i);
    } else if (key == "Szög (fok)") {
        const double v = number("Hibás szög: ");
        if (raster)
            raster->SetRotationDeg(v);
        else if (text)
            text->Angle = v;
        else if (symbol)
            symbol->Angle = v;
        else
            changedFirst = false;
    } else {
        // A table field: each object whose table has it, and objects whose smart labels use it.
        field =
            key.size() > 2 && key.compare(key.size() - 2, 2, " *") == 0 ? key.substr(0, key.size() - 2) : key;
        // Collected over all the objects and applied once after the loop, so the objects that
        // follow are updated when every selected one has its new value.
        TParentChangeArray changes;
        for (TMapObject* o : FPanelObjects) {
            const TTableDef* table = map.TableOf(o);
            const TFieldDef* f = table ? table->FieldByName(field) : nullptr;
            if (!f) {
                // An object whose table lacks the field still gets the value as an attribute if
                // its smart label uses it; otherwise it is passed over.
                if (SmartLabelUsesField(&map, o, field)) o->SetAttrValue(field, UnescapeNewlines(value));
                continue;
            }
            const std::string old = map.GetFieldValue(o, f->name);
            if (IsSymbolBinding(*f)) {
                // The binding takes the symbol's code, the panel's text names its id.
                const TSymbol* s = t.SymbolById(AttrSymbolId(value));
                // Without a matching symbol a point's binding is emptied, but an object of another
                // type keeps the symbol it has.
                if (dynamic_cast<TMapPoint*>(o) || s)
                    map.SetFieldValue(o, f->name, s ? s->code : std::string());
            } else {
                map.SetFieldValue(o, f->name,
                                  TypedFieldValue(*f, f->codeList.empty() ? UnescapeNewlines(value)
                                                                          : StripCodeText(value)));
            }
            // The value is read back from the map, since what was stored may differ from what was
            // typed.
            AddParentChange(changes, o->Id, f->name, old, map.GetFieldValue(o, f->name));
        }
        followers = ApplyParentChanges(map, changes, locked);
        return;
    }
    // Compared with the clone taken before the edit, so retyping the same value does not start the
    // follow-up rules.
    if (changedFirst && !first->SameContent(*was)) map.AfterObjectChanged(first, true);
}

void TMainForm::AttrEditingDone(QObject*) {
    if (FFillingLists) return;
    const int row = vleAttr->currentRow();
    // A cell may have no item yet, and its text is read below.
    if (row < 0 || !vleAttr->item(row, 0) || !vleAttr->item(row, 1)) return;
    ApplyPropertyEdit(vleAttr->item(row, 0)->text().toStdString(),
                      vleAttr->item(row, 1)->text().toStdString());
}

void TMainForm::AttrValidate(QObject*, int32_t, int32_t, const std::string& KeyName,
                             const std::string& KeyValue) {
    if (FFillingLists) return;
    ApplyPropertyEdit(KeyName, KeyValue);
}

void TMainForm::AttrEditButtonClick(QObject*) {
    AttrEditRow(vleAttr->currentRow());
}

// Opens the chooser that fits the row: symbol, image file, colour, settlement or point code. Only
// a confirmed choice is written; a cancelled one leaves both the cell and the objects alone.
void TMainForm::AttrEditRow(int32_t row) {
    if (!FActiveMap || !FActiveMap->Template || FPanelObjects.empty() || !PanelObjectsCurrent() || row < 0 ||
        row >= vleAttr->rowCount())
        return;
    const TTemplate& t = *FActiveMap->Template;
    const std::string key = vleAttr->item(row, 0)->text().toStdString();
    const std::string text = vleAttr->item(row, 1)->text().toStdString();
    TMapObject* first = FPanelObjects.front();
    std::string result;
    bool chosen = false;
    const auto symbolRow = std::find_if(FPanelSymbolRows.begin(), FPanelSymbolRows.end(),
                                        [&](const auto& r) { return r.first == key; });
    auto* raster = dynamic_cast<TRasterEnt*>(first);
    if (symbolRow != FPanelSymbolRows.end()) {
        std::string current, id;
        // The cell may hold text that matches no symbol. That is no error here: the chooser just
        // opens with nothing preselected.
        try {
            current = AttrSymbolId(text);
        } catch (const EVelmError&) {
        }
        // The second member of the pair tells whether the row may be left without a symbol, and
        // only then is that choice offered.
        if (PickSymbol(&t, current, symbolRow->second ? "(nincs jelkulcs)" : "", false, "", id)) {
            const TSymbol* s = t.SymbolById(id);
            result = s ? FormatSymbolCaption(*s) : std::string();
            chosen = true;
        }
    } else if (key == "Fájl" && raster) {
        result = AskRasterFile(raster->Path);
        chosen = !result.empty();
    } else if (key == "Áttetsző szín" && raster) {
        if (raster->TransColor >= 0)
            dlgRasterColor->setCurrentColor(QColor::fromRgb(static_cast<QRgb>(raster->TransColor)));
        if (ExecModal(*dlgRasterColor) == mrOK) {
            result = HexOfQColor(dlgRasterColor->currentColor());
            chosen = true;
        }
    } else {
        // Some captions end in " *", which is not part of the field's name: "NEV *" gives "NEV".
        const std::string name =
            key.size() > 2 && key.compare(key.size() - 2, 2, " *") == 0 ? key.substr(0, key.size() - 2) : key;
        const TTableDef* table = FActiveMap->TableOf(first);
        const TFieldDef* f = table ? table->FieldByName(name) : nullptr;
        // A field is found only through a table, so table is not null below this line.
        if (!f) return;
        const TCodeList* settlements =
            SameTextAscii(f->codeList, "TELEPULES_ID") ? t.CodeListByName(f->codeList) : nullptr;
        if (settlements) {
            std::string code = StripCodeText(text);
            // The self-test supplies the code in advance, so that no dialog waits for an answer.
            if (!FSelfTestSettlement.empty())
                code = FSelfTestSettlement;
            else if (!PickCode("Település választása", settlements, code))
                return;
            const std::string meaning = settlements->TextOfCode(code);
            // Written in the form that StripCodeText cuts back to the code when the edit is
            // applied.
            result = !meaning.empty() && meaning != code ? code + " – " + meaning : code;
            chosen = true;
        } else if (SameTextAscii(f->editor, "pointcode")) {
            std::string code = Trim(text);
            chosen = PickPointCode(t, table->id, code);
            result = code;
        }
    }
    if (!chosen) return;
    // A cell editor still open holds the old text and could write it over the chosen one, so it is
    // closed without committing. The focus may be on a widget inside the editor, so the loop
    // climbs to the viewport's direct child; the isAncestorOf check guarantees that it gets there.
    // The call goes by name because closeEditor is a protected slot.
    if (QWidget* focus = QApplication::focusWidget(); focus && vleAttr->viewport()->isAncestorOf(focus)) {
        QWidget* editor = focus;
        while (editor->parentWidget() != vleAttr->viewport()) editor = editor->parentWidget();
        QMetaObject::invokeMethod(vleAttr, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    {
        // The earlier state is restored, not simply set to false, so that a fill already in
        // progress stays marked.
        const bool filling = FFillingLists;
        FFillingLists = true;
        vleAttr->item(row, 1)->setText(QString::fromStdString(result));
        FFillingLists = filling;
    }
    // Called directly, because the cell was filled with its events held back.
    ApplyPropertyEdit(key, result);
}

// Turns a cell's text into a symbol id. A caption naming a known symbol wins; a blank text gives
// an empty id; anything else is searched for, and EVelmError is thrown when nothing is found.
std::string TMainForm::AttrSymbolId(const std::string& text) const {
    if (!FActiveMap || !FActiveMap->Template) return {};
    const TTemplate& t = *FActiveMap->Template;
    const std::string id = SymbolIdOfCaption(text);
    if (!id.empty() && t.SymbolById(id)) return id;
    if (Trim(text).empty()) return {};
    const TSymbolArray hits = SearchSymbols(t.SortedSymbols(), Trim(text));
    if (hits.empty()) throw EVelmError("Nincs ilyen jelkulcs: " + text);
    // When several symbols match, the first hit is taken without a question, so the order of
    // SortedSymbols can decide.
    return hits.front()->id;
}

std::string TMainForm::ManualAddress() const {
    QUrl url(QString::fromUtf8(AppWebSite));
    // Replaces any path in AppWebSite; it is not appended to it.
    url.setPath("/kezikonyv/");
    url.setQuery("ref=app");
    return url.toString().toStdString();
}

void TMainForm::acManualExecute(QObject*) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(ManualAddress())));
}
