/*
 * Checks the live main form and its open maps in four self-test sections, numbered 19 to 22, and
 * reports the first mismatch through Fail. Code after a Fail call dereferences what was just
 * tested, so it counts on Fail not returning. Small lookup helpers come first, then each section's
 * steps, then the section function that calls them in a fixed order. The sections change real
 * maps, global view lists and temp files, so cleanup is tied to scope objects (TPutBack,
 * TMarkedUndoStep) declared before or right beside the change. These end in reverse order of
 * declaration, which several functions depend on.
 */
#include "app/selftest/uSelfTestWindowsMenus.h"

#include "app/fLayers.h"
#include "app/fMain.h"
#include "app/fPrintArea.h"
#include "app/fRules.h"
#include "app/fTables.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestChecks.h"
#include "app/selftest/uSelfTestSample.h"
#include "checks/fCheck.h"
#include "checks/uCheckEngine.h"
#include "checks/uCheckKinds.h"
#include "construct/fMeasureInfo.h"
#include "construct/fOrthoInfo.h"
#include "construct/fSymbol.h"
#include "data/fExprEdit.h"
#include "data/fNewMap.h"
#include "data/fTableGrid.h"
#include "data/fUpdateTemplate.h"
#include "data/uTableGrid.h"
#include "data/uViewStore.h"
#include "edit/fCoordList.h"
#include "edit/fPointInput.h"
#include "edit/fTextEdit.h"
#include "edit/uBatchEdit.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "reports/fStats.h"
#include "ui/fPointCode.h"
#include "ui/uStringGrid.h"
#include "ui/uSymbolField.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <memory>

namespace {

// The reference stays with the map that was active at the call. A later SetActiveMap does not
// redirect it, so callers can keep it as the map to return to.
TMapDoc& ActiveDoc(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    return *form.FActiveMap;
}

// Menu items and toolbar buttons are QActions of their own that name the action they stand for in
// a dynamic property. A null item, or one without that property, gives null, so callers can chain
// this on a lookup and test once.
QAction* TargetOf(const QAction* item) {
    return item ? item->property("targetAction").value<QAction*>() : nullptr;
}

QAction* RequireItem(const TMainForm& form, const std::string& name) {
    QAction* item = FindMenuItem(form, name);
    if (!item) Fail("nincs ilyen menüpont / gomb: " + name);
    return item;
}

// A toolbar button shows its caption unless its toolbar is icon-only.
bool ShowsCaption(const QAction* button) {
    // A button whose parent is not a toolbar makes the cast null and counts as showing its
    // caption.
    const auto* bar = qobject_cast<const QToolBar*>(button->parent());
    return !bar || bar->toolButtonStyle() != Qt::ToolButtonIconOnly;
}

// A negative index on the button defers to its target: own -1 and target 12 give 12. The result is
// -1 when there is no target either, so callers test for a value below zero.
int ImageIndexOf(const QAction* button) {
    const int own = button->property("imageIndex").toInt();
    if (own >= 0) return own;
    const QAction* target = TargetOf(button);
    return target ? target->property("imageIndex").toInt() : -1;
}

// The menu caption without its shortcut column.
std::string ItemCaption(const QAction* item) {
    const QString text = item->text();
    // indexOf gives -1 when there is no tab, and then the whole text is the caption. "Törlés\tDel"
    // gives "Törlés".
    return text.left(text.indexOf('\t') < 0 ? text.size() : text.indexOf('\t')).toStdString();
}

// ---- 19

void TranslatedButtons() {
    // Qt looks a translation up by context and exact source text, ampersand included, and hands
    // back the source text when it finds none. Without a loaded Hungarian translation this yields
    // "&Yes" and the check below fails.
    const std::string yes = QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString();
    const std::string no = QCoreApplication::translate("QPlatformTheme", "&No").toStdString();
    // Qt has no confirmation title to translate: message boxes carry the program's name.
    if (yes != "&Igen" || no != "&Nem") Fail(fmt::format("Qt fordítás: „{}” / „{}”", yes, no));
}

void MenusAndButtons(TMainForm& form) {
    CheckComponentCaption(&form, "gbMaps", "Térképek");
    // The expected caption ends in the real minus sign U+2212; an ASCII hyphen would not match.
    CheckComponentCaption(&form, "tbDelVertex", "Töréspont\u2212");
    const QAction* snapEnd = RequireItem(form, "tbSnapEnd");
    const QAction* snapPerp = RequireItem(form, "tbSnapPerp");
    if (ShowsCaption(snapEnd) || ShowsCaption(snapPerp) || ImageIndexOf(snapPerp) < 0)
        Fail("illesztési gombok: csak ikon");
    const QAction* del = RequireItem(form, "mnuDelete");
    if (ItemCaption(del) != "Kijelöltek törlése") Fail("menü felirat: " + ItemCaption(del));
    // The shortcut is read from the linked action, so an item with the right caption but no target
    // fails here as well.
    const QAction* delAction = TargetOf(del);
    if (!delAction || delAction->shortcut() != QKeySequence(Qt::Key_Delete)) Fail("menü gyorsbillentyű: Del");
    const QAction* undoAction = TargetOf(RequireItem(form, "mnuUndo"));
    if (!undoAction || undoAction->shortcut() != QKeySequence(Qt::CTRL | Qt::Key_Z))
        Fail("menü gyorsbillentyű (action)");
}

void ToolActionsWired(TMainForm& form) {
    // Tool numbers index FToolActions and are also what SelectTool takes.
    constexpr int32_t DelVertexTool = 11;
    constexpr int32_t RotateTool = 9;
    if (!form.FToolActions[DelVertexTool]) Fail("eszköz-actionök (Tag) hiányoznak");
    const QAction* delVertex = form.Action("acToolDelVertex");
    // Pointers are compared, not names: the button and the menu item must both lead to this one
    // action object, otherwise a change of its state could reach only one of them.
    if (!delVertex || TargetOf(RequireItem(form, "tbDelVertex")) != delVertex ||
        TargetOf(RequireItem(form, "mnuToolDelVertex")) != delVertex)
        Fail("eszközgomb / menüpont nincs az actionhöz kötve");
    // Declared before the tool changes, so that leaving the function after a failed check also
    // goes back to tool 0.
    const TPutBack selectTool([&form] { form.SelectTool(0); });
    // One SelectTool call has to show in three places: the new tool's button and menu item become
    // checked and the previous tool's button is released.
    form.SelectTool(RotateTool);
    if (!RequireItem(form, "tbRotate")->isChecked() || RequireItem(form, "tbSelect")->isChecked() ||
        !RequireItem(form, "mnuToolRotate")->isChecked())
        Fail("eszköz-action: gomb / menü állapota");
}

// One window to test: how to build it and what to check on it. Make hands ownership to the caller,
// and Checks gets the window before it is shown, so a check must not rely on anything that happens
// only on showing.
struct TWindowRow {
    const char* Name; // the snapshot's name: the class without its "T"
    std::function<std::unique_ptr<QWidget>()> Make;
    std::function<void(QWidget&)> Checks;
};

// Fits forms whose constructor accepts a null parent. A form that needs other arguments, such as
// TPointForm with its map, needs its own lambda in the table.
template <class TForm> std::function<std::unique_ptr<QWidget>()> Maker() {
    return [] { return std::unique_ptr<QWidget>(new TForm(nullptr)); };
}

// The returned function keeps both pointers without copying the text, so pass string literals or
// other strings that outlive the table.
std::function<void(QWidget&)> Caption(const char* component, const char* expected) {
    return [component, expected](QWidget& w) { CheckComponentCaption(&w, component, expected); };
}

void UpdateTemplateParts(QWidget& w) {
    CheckComponentCaption(&w, "btnBrowse", "Tallózás...");
    // The cast is unchecked. It holds because the table pairs this function with
    // Maker<TUpdateTemplateForm>.
    const auto& form = static_cast<TUpdateTemplateForm&>(w);
    // Ten parts take ten mask bits, and all of them set is 2^10 - 1 = 1023. Adding a part changes
    // both numbers, and moving one can change the index 8 used for the point codes.
    if (form.clbParts->count() != 10 || form.PartsMask() != 1023 ||
        !form.clbParts->item(8)->text().startsWith("Pontkódok"))
        Fail("sablonfrissítés: alapból nincs minden rész (a pontkódok) kijelölve");
}

// Builds each window in the table, checks it and takes its picture. Two rows capture the active
// map by reference, which works because the table lives no longer than this call.
void WindowsFromLayouts(TMainForm& form) {
    TMapDoc& doc = ActiveDoc(form);
    const std::vector<TWindowRow> rows = {
        {"NewMapForm", Maker<TNewMapForm>(), Caption("lblName", "Térkép neve:")},
        {"UpdateTemplateForm", Maker<TUpdateTemplateForm>(), UpdateTemplateParts},
        {"TextForm", Maker<TTextForm>(), Caption("ChkU", "Aláhúzott")},
        {"PointForm", [&doc] { return std::unique_ptr<QWidget>(new TPointForm(doc)); },
         Caption("lblX", "X (észak):")},
        {"RulesForm", Maker<TRulesForm>(), Caption("btnRuleNew", "Új szabály")},
        {"LayersForm", Maker<TLayersForm>(), Caption("BtnDelLayer", "Réteg törlése")},
        {"TablesForm", Maker<TTablesForm>(), Caption("btnFieldDel", "Mező törlése")},
        {"TableGridForm", Maker<TTableGridForm>(), Caption("ChkSel", "Csak a kijelöltek")},
        {"CoordForm", Maker<TCoordForm>(), Caption("lblCols", "Exportált oszlopok")},
        {"CheckForm", Maker<TCheckForm>(), Caption("btnFix", "Javítás...")},
        {"OrthoInfoForm", Maker<TOrthoInfoForm>(), Caption("btnNewBase", "Új alapvonal")},
        {"MeasureInfoForm", Maker<TMeasureInfoForm>(), Caption("btnNew", "Új mérés")},
        {"StatsForm", Maker<TStatsForm>(), Caption("btnCopy", "Másolás vágólapra")},
        {"ExprEditForm", Maker<TExprEditForm>(),
         [&doc](QWidget& w) {
             CheckComponentCaption(&w, "lblFields", "Mezők (dupla kattintás: beillesztés):");
             auto& edit = static_cast<TExprEditForm&>(w);
             // The list depends on a map, so it is filled here by hand before it is tested. The
             // picture taken later then shows it filled too.
             edit.FillFields(&doc, "1-99");
             if (edit.lbFields->count() == 0) Fail("üres mezőlista");
         }},
        {"PrintAreaForm", Maker<TPrintAreaForm>(), Caption("btnExport", "Kép mentése...")},
    };
    // Checks run first, so a wrong window fails before a picture is made. Events are processed
    // between show and snapshot so that layout and painting are done by then, and the window is
    // destroyed at the end of each round.
    for (const TWindowRow& row : rows) {
        const std::unique_ptr<QWidget> window = row.Make();
        row.Checks(*window);
        window->show();
        QApplication::processEvents();
        form.SnapshotWindow(window.get(), row.Name);
        window->hide();
    }
}

// The main window is pictured first, before the later checks switch tools and open other windows.
void WindowsAndMenus(TMainForm& form) {
    form.SnapshotWindow(&form, "fomablak");
    TranslatedButtons();
    MenusAndButtons(form);
    ToolActionsWired(form);
    WindowsFromLayouts(form);
}

// ---- 20

void SymbolField(TMapDoc& doc) {
    TSymbolForm window;
    {
        // The entity ends with this block, so all the checks below run on a window whose source
        // entity no longer exists. Prepare must have taken what it needs by then.
        const TSymbolEnt symbol;
        window.Prepare(&doc, symbol, nullptr, true, false);
    }
    QLineEdit* field = window.edSymbol;
    if (!field->isReadOnly()) Fail("jelkulcs: a mező közvetlenül szerkeszthető");
    // Turns the window's current symbol id into its code on every call, so it can be asked again
    // after each attempt. An id the template does not know gives an empty string.
    const auto chosenCode = [&] {
        const TSymbol* s = doc.Template->SymbolById(window.SymbolId());
        return s ? s->code : std::string();
    };
    if (!ResolveSymbolFieldText(field, "12")) Fail("jelkulcs kód begépelése: nincs találat");
    const std::string text = field->text().toStdString();
    // The space is part of the comparison: "12 " accepts a caption starting with code 12 but
    // rejects "120 ...", whose first three characters are "120".
    if (text.compare(0, 3, "12 ") != 0) Fail("jelkulcs kód begépelése: " + text);
    if (chosenCode() != "12") Fail("jelkulcs kód: azonosító");
    // A text that matches nothing must be refused and must also leave the earlier choice, code 12,
    // in place.
    if (ResolveSymbolFieldText(field, "nincs ilyen jel")) Fail("hibás begépelés: találat");
    if (chosenCode() != "12") Fail("hibás begépelés: elveszett a választás");
}

void TemplateFacts(TMapDoc& doc) {
    const TTemplate& t = *doc.Template;
    // Both lists must exist and hold exactly one item; an empty list fails just as an extra entry
    // does.
    for (const char* name : {"OBJ_FELS_KOZIGAZGATASI_EGYSEG", "OBJ_FELS_KOZIGAZGATASI_ALEGYSEG"}) {
        const TCodeList* list = t.CodeListByName(name);
        if (!list || list->Items.size() != 1) Fail("közigazgatási OBJ_FELS kódlista hibás");
    }
    const TLayerDef* l24 = t.LayerByNo(24);
    if (!l24 || l24->defaultObjFels != "BA04") Fail("réteg 24 alap OBJ_FELS");
    // Vertices drawn on the active layer go to its vertex layer.
    doc.ActiveLayer = 106;
    if (doc.VertexLayerFor(doc.ActiveLayer) != 100) Fail("segédréteg töréspontja nem a 100-as rétegre megy");
    doc.ActiveLayer = 8;
    if (doc.VertexLayerFor(doc.ActiveLayer) != 6) Fail("épület töréspontja nem részletpont");
}

// The grid window is reached through a global instance, so the caller gets a reference without
// owning it and closes it through CloseTableGridFor.
TTableGridForm& OpenTableGrid(TMapDoc& doc) {
    ShowTableGrid(&doc, nullptr, nullptr, nullptr, nullptr, "", false);
    TTableGridForm* grid = TableGridFormInstance();
    if (!grid) Fail("nincs táblázat ablak");
    return *grid;
}

void GridHeader(TTableGridForm& grid) {
    const TStringGridModel& model = *grid.Grid->Model();
    // The row header would stand as a fixed column before the identifier.
    if (!grid.Grid->verticalHeader()->isHidden()) Fail("táblázat: FixedCols");
    const TTableDef* table = grid.CurrentTable();
    // Each condition guards the next, and the whole chain guards Fields[0] below. Column 0 is the
    // row number "#", so the first field belongs in column 1.
    bool ok = table && !table->Fields.empty() && model.ColCount() >= 2 && model.Title(0) == "#";
    if (ok) {
        const TFieldDef& first = *table->Fields[0];
        // A required field carries a mark in its title: a field X shows as "X *", an optional one
        // as plain "X".
        ok = model.Title(1) == first.name + (first.required ? " *" : "");
    }
    if (!ok) Fail("táblázat fejléce elcsúszott");
    // CellText takes the column first and then the row, counted from 1 because row 0 is not data.
    // An empty table skips this check.
    if (model.RowCount() >= 1 && grid.CellText(0, 1).empty()) Fail("táblázat: üres azonosító");
}

// Runs a calculation on one row, then on all rows, then undoes both. It needs at least two detail
// points, because the second row proves that the first calculation stayed within the selection.
void FieldCalculation(TTableGridForm& grid) {
    const int index = grid.CbTable->findData(QString("RESZLETPONTOK"));
    if (index >= 0) grid.CbTable->setCurrentIndex(index);
    // The combo box sends no change signal when the table was already the current one, so the grid
    // is rebuilt explicitly.
    grid.RebuildGrid();
    const TTableDef* table = grid.CurrentTable();
    if (!table || table->id != "RESZLETPONTOK" || grid.RowIds.size() < 2)
        Fail("mezőszámítás: nincs elég részletpont");
    if (grid.CbField->findText("RETEG_ID") >= 0) Fail("mezőszámítás: írásvédett mező a listában");
    // Field indexes start at 0 but grid column 0 is "#", hence the 1 added: field 3 is column 4. A
    // missing field with index -1 becomes 0, which the test below catches.
    const int32_t f = 1 + table->IndexOfField("FELIRAT");
    const int32_t p = 1 + table->IndexOfField("PONTSZAM");
    if (f < 1 || p < 1) Fail("mezőszámítás: nincs FELIRAT / PONTSZAM mező");

    grid.CbField->setEditText("FELIRAT");
    grid.edExpr->setText("PONTSZAM || 'x'");
    // Going to the second row and back makes the first row current through a real change, even if
    // it was current already. Rows are counted from 0 here, so this is row 1 for CellText.
    grid.Grid->SetCurrentDataRow(1);
    grid.Grid->SetCurrentDataRow(0);
    if (grid.RunFieldCalc(true) != 1)
        Fail("mezőszámítás (kijelöltek): " + grid.lblCalc->text().toStdString());
    TMapDoc& doc = *grid.Map;
    const std::string calculated = grid.CellText(f, 1);
    // Three things must hold: the grid shows the result, the map object has the same value, and
    // the second row is untouched. A PONTSZAM of "15" must give "15x" in FELIRAT.
    if (calculated != grid.CellText(p, 1) + "x" ||
        doc.GetFieldValue(doc.FindById(grid.RowIds[0]), "FELIRAT") != calculated ||
        grid.CellText(f, 2) == grid.CellText(p, 2) + "x")
        Fail("mezőszámítás (kijelöltek): hibás eredmény");

    // NULL empties the field, and the false argument applies it to every row instead of the
    // selected ones, which the loop below confirms.
    grid.edExpr->setText("NULL");
    grid.RunFieldCalc(false);
    for (int32_t row = 1; row <= grid.Grid->Model()->RowCount(); ++row)
        if (!grid.CellText(f, row).empty()) Fail("mezőszámítás (NULL): nem törlődött");

    // Two calculations ran, so two undo steps are needed: the first brings back the values from
    // before NULL, the second those from before the appended "x". The grid does not count as
    // refreshed until it is rebuilt.
    doc.Undo();
    doc.Undo();
    grid.RebuildGrid();
    if (grid.CellText(f, 1) == grid.CellText(p, 1) + "x") Fail("mezőszámítás: visszavonás");
}

void SymbolListAndTableGrid(TMainForm& form) {
    if (form.findChild<QObject*>("cbSymbol")) Fail("a jelkulcsválasztó még az eszköztáron van");
    TMapDoc& doc = ActiveDoc(form);
    SymbolField(doc);
    if (form.findChild<QObject*>("cbPointLayer")) Fail("cbPointLayer még megvan");
    const TMarkedUndoStep step(form, "mezőszámítás");
    TemplateFacts(doc);
    TTableGridForm& grid = OpenTableGrid(doc);
    // Declared after the undo step and therefore run before it ends: the grid closes while the map
    // still has the data it shows.
    const TPutBack closeGrid([&doc] {
        CloseTableGridFor(&doc);
        QApplication::processEvents();
    });
    GridHeader(grid);
    FieldCalculation(grid);
    form.SnapshotWindow(&grid, "tablazat");
}

// ---- 21

// The panel gives a row its "..." button through the row's edit style (2).
bool PanelRowHasButton(const TMainForm& form, const std::string& key) {
    // Searches from the last row upwards, so the lowest row wins if a key occurs twice. The edit
    // style is stored in the value cell, and a missing row or value cell means no button.
    const QTableWidget* panel = form.vleAttr;
    for (int row = panel->rowCount() - 1; row >= 0; --row) {
        const QTableWidgetItem* k = panel->item(row, 0);
        if (k && k->text().toStdString() == key) {
            const QTableWidgetItem* v = panel->item(row, 1);
            return v && v->data(Qt::UserRole).toInt() == 2;
        }
    }
    return false;
}

// Returns only the text, so a caller has to compare it with an expected value to notice that a row
// is missing.
std::string PanelValue(const TMainForm& form, const std::string& key) {
    std::string value;
    PanelRowValue(form, key, value);
    return value;
}

// Writes OBJ_FELS alone and expects the map to set JELKULCS as a consequence. The object keeps the
// new values, so successive calls build on each other. An empty message gives a default text
// naming the code and the symbol actually found.
void FeatureSetsSymbol(TMapDoc& doc, TMapObject& obj, const char* objFels, const char* expected,
                       const std::string& message) {
    doc.SetFieldValue(&obj, "OBJ_FELS", objFels);
    const std::string symbol = doc.GetFieldValue(&obj, "JELKULCS");
    if (symbol != expected)
        Fail(message.empty() ? std::string("OBJ_FELS ") + objFels + " -> JELKULCS: " + symbol : message);
}

// First looks for at least one symbol row with a button, matching the key without regard to case.
// Then it feeds the panel's text lookup both forms a user can enter: a bare code and the full
// caption.
void PanelSymbolPicker(TMainForm& form, const TTemplate& t) {
    bool found = false;
    for (const auto& [key, allowEmpty] : form.FPanelSymbolRows)
        if (QString::fromStdString(key).toUpper().contains("JELKULCS") && PanelRowHasButton(form, key))
            found = true;
    if (!found) Fail("nincs jelkulcs-választó az attribútumpanelen");
    // Ids and codes are different things: the typed "12" is a code, the lookup returns an id, and
    // the template turns that id back into a code for the comparison.
    const TSymbol* typed = t.SymbolById(form.AttrSymbolId("12"));
    if (!typed || typed->code != "12") Fail("attribútumpanel: a begépelt jelkulcs kód");
    const TSymbol* s25 = t.SymbolWithCode("25");
    if (!s25 || form.AttrSymbolId(FormatSymbolCaption(*s25)) != s25->id)
        Fail("attribútumpanel: a „kód – név [azonosító]” alak");
}

void LabelStyleAndFontCheck(TMainForm& form, TMapDoc& doc, TPt at) {
    auto made = std::make_unique<TTextEnt>();
    made->X = at.X;
    made->Y = at.Y;
    made->Layer = 2;
    made->Text = "Fő utca";
    // Layer defaults depend on the layer set above and are applied before the object is handed
    // over. After AddObject the map owns it and only the returned pointer is usable.
    doc.ApplyLayerDefaults(made.get());
    TMapObject* text = doc.AddObject(std::move(made));
    doc.AfterObjectChanged(text, false);
    TTextStyle style;
    // The feature code decides the symbol, and the symbol in turn the text style: TX43 leads to
    // symbol 13 and "3.00 dolt", TX15 below to symbol 2 and "1.5 dolt".
    FeatureSetsSymbol(doc, *text, "TX43", "13", "");
    const std::string italic = doc.EffectiveTextStyle(text, style).id;
    if (italic != "3.00 dolt") Fail("TX43 betűstílusa: " + italic);
    doc.SetFieldValue(text, "OBJ_FELS", "TX15");
    const std::string symbol = doc.GetFieldValue(text, "JELKULCS");
    const std::string small = doc.EffectiveTextStyle(text, style).id;
    if (symbol != "2" || small != "1.5 dolt")
        Fail("OBJ_FELS TX15 -> JELKULCS / stílus: " + symbol + " " + small);

    SelectSample(form, {text});
    TCheckIssueList issues;
    // The label still has TX15, whose symbol is 2. So 5 must be reported as a mismatch and 2 must
    // not, which shows that the check neither misses the error nor fires on a correct label.
    for (const auto& [value, reported] : {std::pair{"5", true}, std::pair{"2", false}}) {
        doc.SetFieldValue(text, "JELKULCS", value);
        // Emptied each round, otherwise the issue found for 5 would still be there when 2 is
        // tested.
        issues.clear();
        RunMapChecksOnSelection(doc, issues, true);
        const bool found = std::any_of(issues.begin(), issues.end(), [&](const auto& issue) {
            // Both the object and the message text must match, so other issues on the same label
            // do not count.
            return issue->ObjId == text->Id &&
                   issue->Message.find("jellegéhez tartozó betűtípus") != std::string::npos;
        });
        if (found != reported) Fail(std::string("felirat betűtípus-ellenőrzés (JELKULCS ") + value + ")");
    }
}

void SymbolRules(TMainForm& form) {
    TMapDoc& doc = ActiveDoc(form);
    const TMarkedUndoStep step(form, "jelkulcs szabály");
    // Runs before the undo step ends, so the selection no longer refers to the sample objects when
    // they are taken back.
    const TPutBack clearSelection([&form] { SelectSample(form, {}); });
    TMapPoint* point = AddSamplePoint(doc, step.Origin(), 4);
    doc.AfterObjectChanged(point, false);
    FeatureSetsSymbol(doc, *point, "AA01", "1", "");
    FeatureSetsSymbol(doc, *point, "AB02", "25", "");
    // The order matters: AB02 has just set symbol 25, and the ambiguous AA02 must leave it alone.
    // On a fresh point this call would prove nothing.
    FeatureSetsSymbol(doc, *point, "AA02", "25", "nem egyértelmű OBJ_FELS felülírta a jelkulcsot");
    SelectSample(form, {point});
    PanelSymbolPicker(form, *doc.Template);
    LabelStyleAndFontCheck(form, doc, step.Origin() + TPt{5, 5});
}

// Only builds the path; no file is created.
std::string TempFile(const std::string& name) {
    return (std::filesystem::path(SelfTestTempFolder()) / name).string();
}

// These names are also how the cleanup recognises the areas it may delete, so they must not match
// a print area of a real map.
const char* const RenamedArea = "önteszt átnevezés";
const char* const DroppedArea = "önteszt törlés";

// Sets up one renamed and one deleted view, a deletion being a rename to an empty name. Both print
// areas deliberately start with the old view names, so that following the renames is a visible
// change. The two global lists are replaced, not extended.
void AddViewRenameTestData(TMapDoc& map) {
    const std::string t = map.Template ? map.Template->name : std::string();
    CurrentUserViews() = {TUserView{t, "Önteszt új", "20, 21", false, false, false}};
    CurrentRenames() = {TUserViewRename{t, "Önteszt régi", "Önteszt új"},
                        TUserViewRename{t, "Önteszt törölt", ""}};
    for (const auto& [name, view] :
         {std::pair{RenamedArea, "Önteszt régi"}, std::pair{DroppedArea, "Önteszt törölt"}}) {
        auto area = std::make_unique<TPrintArea>();
        area->Name = name;
        area->View = view;
        map.PrintAreas.push_back(std::move(area));
    }
}

// Passes only if both areas are present and updated: the first points to the new name, the second
// to no view. A map without the test areas gives false, so a project is searched for one map that
// passes.
bool PrintAreasFollowRenames(const TMapDoc& map) {
    bool renamed = false, dropped = false;
    for (const auto& area : map.PrintAreas) {
        renamed |= area->Name == RenamedArea && area->View == "Önteszt új";
        dropped |= area->Name == DroppedArea && area->View.empty();
    }
    return renamed && dropped;
}

// Deletes from the end of each list, so erasing an item does not shift those still to be visited.
// Repeating the call finds no more test areas, which matters because ProjectReopened calls it
// before the section's own cleanup does.
void RemoveViewRenameTestData(TMainForm& form) {
    for (const auto& map : form.FMaps)
        for (size_t i = map->PrintAreas.size(); i-- > 0;)
            if (map->PrintAreas[i]->Name == RenamedArea || map->PrintAreas[i]->Name == DroppedArea)
                map->PrintAreas.erase(map->PrintAreas.begin() + static_cast<std::ptrdiff_t>(i));
    CurrentUserViews().clear();
    CurrentRenames().clear();
}

std::string FileText(const std::string& name) {
    std::string text;
    ReadFileBytes(name, text);
    return text;
}

// Follows the renames through one save and load: the file must keep the old names, the open map
// must stay as it is, and only the map loaded from the file gets the new ones. The test areas stay
// in the first map for ProjectFile.
void ViewRenames(TMainForm& form, TMapDoc* a) {
    const size_t n = form.FMaps.size();
    TMapDoc& m0 = *form.FMaps.front();
    AddViewRenameTestData(m0);
    const std::string file = TempFile("zqt_rajztipus.velm");
    // The probe file goes; the map keeps the file it had, and a map the probe opened is closed.
    const TPutBack putBack([&form, &m0, a, n, file, name = m0.FileName, modified = m0.Modified] {
        while (form.FMaps.size() > n) form.CloseMapUnasked(form.FMaps.back().get(), a);
        // A failed check can end the test at any point, so both maps are touched only if they are
        // still open.
        if (form.IsMapOpen(&m0)) {
            m0.FileName = name;
            m0.SetModified(modified);
        }
        if (form.IsMapOpen(a) && form.FActiveMap != a) form.SetActiveMap(a);
        // The error_code form does not throw when the file cannot be removed. An exception from
        // cleanup during unwinding would end the program.
        std::error_code ec;
        std::filesystem::remove(file, ec);
    });
    m0.SaveMapXml(file);
    const std::string text = FileText(file);
    if (text.find("Önteszt régi") == std::string::npos || text.find("Önteszt törölt") == std::string::npos ||
        text.find("Önteszt új") != std::string::npos)
        Fail("rajztípus-átnevezés: a mentett fájlban nem a régi nevek állnak");
    // Saving must not have applied the renames to the map in memory either.
    if (PrintAreasFollowRenames(m0)) Fail("rajztípus-átnevezés: a nyitott térkép területe magától változott");
    form.OpenFiles({file});
    TMapDoc* opened = form.FActiveMap;
    // Opening must add exactly one map and make it active. If the active map is still the old one,
    // nothing was loaded and the checks below would look at the wrong map.
    if (form.FMaps.size() != n + 1 || opened == a || !opened || opened->FileName.empty())
        Fail("rajztípus-átnevezés: a térképfájl nem nyílt meg");
    if (!PrintAreasFollowRenames(*opened))
        Fail("rajztípus-átnevezés: a megnyitott térkép területei nem követik");
    // Updating the views while loading does not count as a user's edit.
    if (opened->Modified) Fail("rajztípus-átnevezés: a megnyitott térkép módosítottnak látszik");
    // Closes the active map, which is the one just opened. Its pointer must not be used after this
    // line.
    form.MiClose(&form);
    if (form.FMaps.size() != n) Fail("rajztípus-átnevezés: a térkép nem zárult be");
    form.SetActiveMap(a);
}

// Runs the form's update handler for this action first, because the enabled flag may date from an
// earlier state. An unknown action name counts as disabled.
bool ActionEnabled(TMainForm& form, const char* name) {
    QAction* action = form.Action(name);
    if (!action) return false;
    bool handled = false;
    form.alMainUpdate(action, handled);
    return action->isEnabled();
}

// Goes by the current position, so the same index can mean another map after reordering or
// reopening. The bound is checked before access.
TMapDoc& MapAt(TMainForm& form, size_t i) {
    if (form.FMaps.size() <= i) Fail(fmt::format("projektből {} térkép", form.FMaps.size()));
    return *form.FMaps[i];
}

// Expects the state ProjectFile saved: the former second map on top and active, the other one
// below it and hidden.
void ProjectReopened(TMainForm& form, const std::string& project) {
    if (!form.OpenProject(project)) {
        RemoveViewRenameTestData(form);
        Fail("projekt megnyitása");
    }
    // The result is stored before the test areas are removed and reported only afterwards.
    // Removing them first would make it false, and reporting first would leave them behind.
    const bool followed = std::any_of(form.FMaps.begin(), form.FMaps.end(),
                                      [](const auto& map) { return PrintAreasFollowRenames(*map); });
    RemoveViewRenameTestData(form);
    if (!followed) Fail("rajztípus-átnevezés: a projektből megnyitott térkép területei nem követik");
    // File numbers come from the order before the move: the map saved as number 1 now stands at
    // position 0.
    const std::string second = std::filesystem::absolute(TempFile("zqt_proj_1.velm")).string();
    if (form.FActiveMap != &MapAt(form, 0) || !SameFilePath(MapAt(form, 0).FileName, second))
        Fail("projekt: aktív térkép / sorrend nem állt vissza");
    const QTreeWidget* list = form.lvMaps;
    if (MapAt(form, 1).Visible || list->topLevelItemCount() < 2 ||
        list->topLevelItem(0)->checkState(0) != Qt::Checked ||
        list->topLevelItem(1)->checkState(0) == Qt::Checked)
        Fail("projekt: láthatóság nem állt vissza");
    if (form.ProjectChanged()) Fail("projekt: újranyitás után módosultnak látszik");
}

// Visibility is kept in the project and not in the maps, so switching it must mark the project as
// changed, and saving must clear that again.
void SaveAllWithProject(TMainForm& form) {
    MapAt(form, 1).Visible = true;
    if (!form.ProjectChanged()) Fail("projekt: a láthatóság változása nem módosítás");
    if (!form.SaveProject(form.FProjectFile) || form.ProjectChanged())
        Fail("projekt: mentés után is módosult");
    // Menus are compared with each other, with mnuClose as the reference, so the check does not
    // depend on the menu's own name.
    if (!ActionEnabled(form, "acCloseAll") || MenuOfItem(form, "mnuCloseAll") != MenuOfItem(form, "mnuClose"))
        Fail("Összes bezárása: nincs a Fájl menüben / tiltva");
    if (!ActionEnabled(form, "acSaveAll") ||
        MenuOfItem(form, "mnuSaveAll") != MenuOfItem(form, "mnuCloseAll"))
        Fail("Összes mentése: nincs a Fájl menüben / tiltva");
    // Two maps and the project are made dirty together, so that one SaveAll has to clear all
    // three.
    MapAt(form, 0).SetModified(true);
    MapAt(form, 1).SetModified(true);
    MapAt(form, 1).Visible = false;
    if (!form.ProjectChanged()) Fail("Összes mentése: a projekt nem módosult");
    if (!form.SaveAll() || MapAt(form, 0).Modified || MapAt(form, 1).Modified || form.ProjectChanged())
        Fail("Összes mentése: maradt mentetlen térkép / projekt");
    // Leaves both maps visible and saves once more, so the project file matches what is on screen.
    MapAt(form, 1).Visible = true;
    form.RefreshMapList();
    if (!form.SaveProject(form.FProjectFile)) Fail("projekt mentése 3");
}

void ProjectFile(TMainForm& form) {
    // Every map is first saved into the temp folder, so the project made below refers to these
    // copies.
    for (size_t i = 0; i < form.FMaps.size(); ++i)
        form.FMaps[i]->SaveMapXml(TempFile(fmt::format("zqt_proj_{}.velm", i)));
    if (!ActionEnabled(form, "acProjectSave")) Fail("projekt mentése menü tiltva két térképnél");
    const size_t n = form.FMaps.size();
    const std::string project = TempFile("zqt_proba.velmproj");
    if (!form.SaveProject(project)) Fail("projekt mentése");
    const std::string text = FileText(project);
    // The project lies in the same folder as the maps and must name them without a path.
    if (text.find("file=\"zqt_proj_0.velm\"") == std::string::npos ||
        text.find("active=\"1\"") == std::string::npos)
        Fail("projektfájl tartalma: " + text);

    // Taken before the move: the pointer identifies the map, while its index changes from 1 to 0.
    TMapDoc* second = &MapAt(form, 1);
    QTreeWidget* list = form.lvMaps;
    if (list->topLevelItemCount() < 2) Fail("térkép sorrend: a listában nincs két térkép");
    list->setCurrentItem(list->topLevelItem(1));
    list->topLevelItem(1)->setSelected(true);
    form.btnMapUpClick(list);
    if (&MapAt(form, 0) != second) Fail("térkép sorrend: feljebb");
    // Prepares an order, an active map and a hidden map that differ from a plain start, so that
    // reopening has something to restore.
    form.SetActiveMap(second);
    MapAt(form, 1).Visible = false;
    form.RefreshMapList();
    if (!form.SaveProject(project)) Fail("projekt mentése 2");
    ProjectReopened(form, project);
    SaveAllWithProject(form);

    // Reopening the project must replace the open maps: with two maps before, there must be two
    // after, not four.
    if (form.FMaps.size() != n) Fail(fmt::format("projektből {} térkép (várt: {})", form.FMaps.size(), n));
    const std::string caption = form.windowTitle().toStdString();
    if (caption.find("projekt: zqt_proba") == std::string::npos) Fail("ablakcím: " + caption);
    const TLayerDef* buildings =
        form.FActiveMap && form.FActiveMap->Template ? form.FActiveMap->Template->LayerByNo(8) : nullptr;
    if (!buildings || buildings->vertexLayer != 6) Fail("vertexLayer a sablonban");
}

void SymbolRulesAndProject(TMainForm& form) {
    TMapDoc* a = &ActiveDoc(form);
    SymbolRules(form);
    if (form.FMaps.size() < 2) Fail("legalább két nyitott térkép kell");
    // Covers both steps below. The rename lists and print areas must survive from ViewRenames into
    // ProjectFile, whose reopened project is checked for them too.
    const TPutBack removeTestData([&form] { RemoveViewRenameTestData(form); });
    ViewRenames(form, a);
    ProjectFile(form);
}

// ---- 22

std::string Key(const QComboBox* box) {
    // Compares only the key of the current entry, so the checks do not depend on the wording after
    // it.
    return ComboItemKey(box->currentText().toStdString());
}

void PointCodeComposer(const TMapDoc& doc) {
    TPointCodeForm window(nullptr, *doc.Template, "RESZLETPONTOK");
    window.Prepare("3276");
    // The four digits split into 32 for rank, 7 for stabilisation and 6 for kind.
    if (Key(window.cbRank) != "32" || Key(window.cbStab) != "7" || Key(window.cbKind) != "6")
        Fail(fmt::format("összeállító: visszafejtés {} / {} / {}", window.cbRank->currentText().toStdString(),
                         window.cbStab->currentText().toStdString(),
                         window.cbKind->currentText().toStdString()));
    SelectComboItemByKey(window.cbStab, "4");
    // Called directly, so the code is put together again whether or not the selection sent a
    // signal: 32, 4 and 6 give 3246.
    window.cbPartChange();
    if (window.edCode->text() != "3246") Fail("összeállító: kód " + window.edCode->text().toStdString());
    // An unusable code must block OK, and the valid 5113 below must release it again as well as
    // move the rank to 51.
    window.edCode->setText("3999");
    if (window.btnOK->isEnabled()) Fail("összeállító: érvénytelen kódnál az OK engedélyezett");
    window.edCode->setText("5113");
    if (Key(window.cbRank) != "51" || !window.btnOK->isEnabled())
        Fail("összeállító: elméleti pont csoportváltás");
}

// Enters values through the panel and reads the results from the map, so the link between the two
// is tested. The steps build on each other: 3145 keeps AC01, 3276 moves the point to AC02 and 3336
// to AC03.
void PanelPointCode(TMainForm& form, TMapDoc& doc, TMapObject& point) {
    const std::string code = PanelValue(form, "PONTKOD");
    if (code != "3135") Fail("panel: PONTKOD " + code);
    if (!PanelRowHasButton(form, "PONTKOD")) Fail("panel: nincs „...” gomb");
    const std::string meaning = PanelValue(form, "PONTKOD jelentése");
    if (meaning.find("I. rendű") == std::string::npos) Fail("panel: jelentés: " + meaning);
    const auto field = [&](const char* name) { return doc.GetFieldValue(&point, name); };
    SetPanelValue(form, "PONTKOD", "3145");
    if (field("JELKULCS") != "29") Fail("panel: pontkód után jelkulcs " + field("JELKULCS"));
    if (field("OBJ_FELS") != "AC01") Fail("panel: OBJ_FELS változott");
    SetPanelValue(form, "PONTKOD", "3276");
    if (field("OBJ_FELS") != "AC02") Fail("panel: pontkód után OBJ_FELS " + field("OBJ_FELS"));
    SetPanelValue(form, "PONTKOD", "3336");
    if (field("OBJ_FELS") != "AC03") Fail("panel: III. rendű pontkód után OBJ_FELS " + field("OBJ_FELS"));
    // Set directly in the map to give a value other than the one 3336 produced. The code 3876
    // entered next accepts AC05 as fitting and must not replace it.
    doc.SetFieldValue(&point, "OBJ_FELS", "AC05");
    SetPanelValue(form, "PONTKOD", "3876");
    if (field("OBJ_FELS") != "AC05")
        Fail("panel: a rendűséghez illő OBJ_FELS felülírva: " + field("OBJ_FELS"));
    // The asterisk of a required field is part of the row's key here. The new number must reach
    // both the point itself and its label.
    SetPanelValue(form, "PONTSZAM *", "P396");
    if (static_cast<TMapPoint&>(point).No != "P396" || field("FELIRAT") != "P396")
        Fail("panel: pontszám után FELIRAT " + field("FELIRAT"));
}

void PointBatch(TMapDoc& doc, TMapPoint& point) {
    // Opens an undo step before the batch, which the caller later takes back together with the
    // panel edits.
    doc.PushUndo("önteszt: csoportos pontmódosítás", false);
    TPointBatchOpt options;
    options.Renumber = true;
    options.StartNo = "39600";
    options.Step = 1;
    options.SetCode = true;
    options.Code = "3135";
    options.Suffix = "B";
    int32_t changed = 0;
    std::string error;
    if (!ApplyPointBatch(doc, {&point}, options, changed, error)) Fail("csoportos: " + error);
    const std::string label = doc.GetFieldValue(&point, "FELIRAT");
    const std::string objFels = doc.GetFieldValue(&point, "OBJ_FELS");
    // The first point gets the start number itself, so 39600 with suffix B gives "39600B", and the
    // step has no effect on a single point. Code 3135 also moves OBJ_FELS from AC05, left by the
    // panel test, back to AC01.
    if (point.No != "39600B" || label != "39600B" || objFels != "AC01")
        Fail(fmt::format("csoportos: {}, FELIRAT {}, OBJ_FELS {}", point.No, label, objFels));
}

void PointCodes(TMainForm& form) {
    TMapDoc& doc = ActiveDoc(form);
    PointCodeComposer(doc);
    const TMarkedUndoStep step(form, "pontkód");
    const TPutBack clearSelection([&form] { SelectSample(form, {}); });
    // Counted before the sample point is added, so an equal count after the undo shows that the
    // point is gone too. The pointer to it must not be used after that.
    const size_t before = doc.Objects.size();
    TMapPoint* point = AddSamplePoint(doc, step.Origin() + TPt{3, 3}, 6);
    doc.AfterObjectChanged(point, false);
    form.DocChanged(&form);
    SelectSample(form, {point});
    PanelPointCode(form, doc, *point);
    PointBatch(doc, *point);
    // The batch, each panel edit and the marker are one step each.
    if (!UndoToMarker(form, doc, step.Marker()) || doc.Objects.size() != before) Fail("pontkód: visszavonás");
}

} // namespace

// All four bodies need an active map, and section 21 needs a second open one.
void InstallWindowsMenuSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 19, WindowsAndMenus);
    SetSectionBody(rows, 20, SymbolListAndTableGrid);
    SetSectionBody(rows, 21, SymbolRulesAndProject);
    SetSectionBody(rows, 22, PointCodes);
}
