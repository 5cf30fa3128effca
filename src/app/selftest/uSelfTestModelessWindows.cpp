/*
 * Drives the table, coordinate list, check and statistics windows as a user would and compares
 * what they show, export and store with the document and the settings. The section body for 6 runs
 * its steps one after another on the active map, with one marked undo step and one temporary
 * folder around them; the body for 67 works on stored window places. A failed check goes out
 * through Fail, so whatever a step changes is put back by a TPutBack declared before the first
 * check that could fail. Steps that passed add a line to the main form's log.
 */
#include "app/selftest/uSelfTestModelessWindows.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestChecks.h"
#include "app/selftest/uSelfTestRuleGrid.h"
#include "app/selftest/uSelfTestSample.h"
#include "checks/fCheck.h"
#include "construct/fParallel.h"
#include "construct/uBaseline.h"
#include "data/fSearch.h"
#include "data/fSelectExpr.h"
#include "data/fTableGrid.h"
#include "data/uSelectExpr.h"
#include "data/uTableGrid.h"
#include "edit/fCoordList.h"
#include "model/uChangeState.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTextLines.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "reports/fStats.h"
#include "reports/uReportTable.h"
#include "surface/fView3D.h"
#include "ui/uStringGrid.h"
#include "ui/uWindowPos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Relies on Fail not returning: the pointer is dereferenced right after the test.
TMapDoc& ActiveDoc(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    return *form.FActiveMap;
}

// Handles the events pending at this moment, so that work the windows have posted is done before a
// check reads them.
void ProcessMessages() {
    QApplication::processEvents();
}

// A file that can't be opened gives the same empty text as an empty file; the callers therefore
// test the contents, not the opening.
std::string ReadWholeFile(const std::string& name) {
    QFile file(QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// The text comes from the model, so it includes the sort mark that the sorting checks look for.
std::string HeaderText(const QAbstractItemView* grid, int32_t col) {
    return grid->model()->headerData(col, Qt::Horizontal).toString().toStdString();
}

bool EndsWith(const std::string& text, const std::string& tail) {
    // The length test has to come first: for a text shorter than the tail the unsigned subtraction
    // would wrap to a huge position.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Calls the update handler for one action by hand, so the enabled state read next reflects the
// present document and not the last idle update. The handled flag isn't used.
void UpdateAction(TMainForm& form, const char* action) {
    bool handled = false;
    form.alMainUpdate(form.Action(action), handled);
}

// ---- 6: the table window

void TableWindow(TMainForm& form, TMapDoc& doc) {
    // The callbacks lead back into the main form. The zoom check further down depends on this
    // link, since it reads the document's selection and the main form's view.
    ShowTableGrid(
        &doc, [&form](TMapDoc* m, TMapObject* o) { form.LocateObject(m, o); },
        [&form](QObject*) { form.DocChanged(&form); },
        [&form](TMapDoc* m, const TIdArray& ids) { form.SelectObjects(m, ids); },
        [&form](TMapDoc* m, const TIdArray& ids) { form.ZoomToObjects(m, ids); }, "", false);
    RefreshTableGrid();
    // Digit runs compare as numbers: "12/3" must come before "12/10", though by characters '3' is
    // above '1'. Likewise "Á" must come before "B", though its UTF-8 bytes are larger.
    for (auto [a, b] : {std::pair{"12/3", "12/10"}, {"2", "10"}, {"Ábel", "Béla"}, {"9.5", "10"}})
        if (NaturalCompareText(a, b) >= 0) Fail("táblázat rendezés: összevetés");
    TTableGridForm* grid = TableGridFormInstance();
    if (!grid) Fail("nincs Táblázat ablak");
    // Asks for the size on each call, because sorting and refreshing may refill RowIds.
    const auto rows = [grid] { return static_cast<int32_t>(grid->RowIds.size()); };
    if (rows() < 3) Fail("táblázat rendezés: kevés sor");
    // The first sort by column 0 has to give ascending ids; the second call on the same column has
    // to reverse them.
    grid->SortByColumn(0);
    for (int32_t r = 0; r + 1 < rows(); ++r)
        if (grid->RowIds[size_t(r)] > grid->RowIds[size_t(r) + 1]) Fail("táblázat rendezés: növekvő");
    grid->SortByColumn(0);
    for (int32_t r = 0; r + 1 < rows(); ++r)
        if (grid->RowIds[size_t(r)] < grid->RowIds[size_t(r) + 1]) Fail("táblázat rendezés: csökkenő");
    const std::string heading = HeaderText(grid->Grid, 0);
    if (!EndsWith(heading, " ▼")) Fail("táblázat rendezés: fejléc jele " + heading);
    // A refresh must keep the descending order. Comparing the two ends is enough here, as the full
    // order was checked just before.
    RefreshTableGrid();
    if (grid->RowIds.front() < grid->RowIds.back()) Fail("táblázat rendezés: frissítéskor elveszett");
    if (grid->Grid->model()->columnCount() >= 2) {
        grid->SortByColumn(1);
        std::string previous;
        bool hadEmpty = false;
        // CellText counts the data rows from 1, while RowIds starts at 0, hence the different loop
        // bounds.
        for (int32_t r = 1; r <= rows(); ++r) {
            const std::string cell = grid->CellText(1, r);
            if (cell.empty()) {
                hadEmpty = true;
                continue;
            }
            // A filled cell after an empty one is an error, so "a", "", "b" fails at "b". previous
            // holds the last filled cell.
            if (hadEmpty || (!previous.empty() && NaturalCompareText(previous, cell) > 0))
                Fail("táblázat rendezés: mező szerint");
            previous = cell;
        }
    }
    // Data rows count from 0 here, so this is the second row and belongs to RowIds[1]. At least
    // three rows were required above.
    grid->Grid->SetCurrentDataRow(1);
    grid->btnZoomSelClick(grid->btnZoomSel);
    const TMapObject* picked = doc.FindById(grid->RowIds[1]);
    const TMapObjArray selected = doc.SelectedObjects();
    // Exactly this one object must be selected, so a selection left from earlier would fail too.
    if (!picked || selected.size() != 1 || selected.front() != picked)
        Fail("táblázat: nagyítás a kijelöltekre (kijelölés)");
    const TBBox box = doc.ObjectBounds(picked);
    // The middle of the object's box has to fall inside the map control: a box from X 10 to 20 is
    // tested at X 15.
    const TScreenPt s = form.FViewport->MapToScreen({(box.MinX + box.MaxX) / 2, (box.MinY + box.MaxY) / 2});
    if (s.X < 0 || s.Y < 0 || s.X > form.FMapControl->width() || s.Y > form.FMapControl->height())
        Fail("táblázat: nagyítás a kijelöltekre (nézet)");
    form.FSelfTestLog.push_back(
        fmt::format("     táblázat: rendezés és nagyítás a kijelöltekre, {} sor", rows()));
    // A sort column of -1 means unsorted. The grid is rebuilt without the sort and the selection
    // is dropped, so the steps that follow don't inherit either.
    grid->SortColumn = -1;
    grid->RebuildGrid();
    doc.ClearSelection();
    form.SelectionChanged(&form);
}

// ---- 6: the coordinate list

std::vector<std::string> CoordRow(const TCoordForm& list, int32_t row, std::initializer_list<int32_t> cols) {
    // Cells come in the order asked for, not in grid order, so the expected X, Y line can be
    // written as {ccNo, ccX, ccY}.
    std::vector<std::string> cells;
    for (int32_t c : cols) cells.push_back(list.Cell(row, c));
    return cells;
}

// Ticks the first count items and unticks the rest: 3 leaves items 0, 1 and 2 ticked, 0 leaves
// none.
void TickColumns(TCoordForm& list, int32_t count) {
    for (int32_t c = 0; c < list.cgCols->count(); ++c)
        list.cgCols->item(c)->setCheckState(c < count ? Qt::Checked : Qt::Unchecked);
}

void CoordExports(TMainForm& form, TCoordForm& list, const std::string& folder) {
    // The checks below write to these settings, both directly and through the window's controls.
    // The guard puts them back and has the window load them again; it looks the window up at that
    // time, so a closed one is skipped.
    const TSettingsCoordList saved = AppSettings.CoordList;
    const TPutBack restore([saved] {
        AppSettings.CoordList = saved;
        if (TCoordForm* open = CoordListFormInstance()) open->FormCreate(open);
    });
    const int32_t rows = list.RowCount();
    // The picker needs one item for each grid column, because TickColumns addresses the columns by
    // their position in it.
    if (ComponentCaption(list.cgCols) != "Exportált oszlopok" ||
        list.cgCols->count() != list.Grid->model()->columnCount() ||
        ComponentCaption(list.btnCopyTable) != "Másolás táblázatként" ||
        ComponentCaption(list.btnCopyPicture) != "Másolás rajzként")
        Fail("koordináta-jegyzék: az oszlopválasztó felirata / elemei");
    AppSettings.CoordList.cols = "no,y,x,z,code,desc";
    AppSettings.CoordList.xFirst = false;
    // Called by hand so the open window takes over the settings just written: six names must give
    // six exported columns.
    list.FormCreate(&list);
    if (list.ExportColumns().size() != 6) Fail("koordináta-jegyzék: az alapból exportált oszlopok");
    // Ticks the number, Y and X columns; after saving, the stored text must hold just these three
    // names in this order.
    TickColumns(list, 3);
    list.CbSep->setCurrentIndex(0);
    list.SaveSettings();
    if (AppSettings.CoordList.cols != "no,y,x")
        Fail("koordináta-jegyzék: az oszlopbeállítás tárolása: " + AppSettings.CoordList.cols);
    // An empty text has no lines, and front() on an empty vector would be undefined, so it gives
    // an empty string.
    const auto firstLine = [](const std::string& text) {
        const std::vector<std::string> lines = TextLines(text);
        return lines.empty() ? std::string() : lines.front();
    };
    // Read while item 0 is chosen, for which the check below expects a semicolon. The X, Y check
    // reuses it.
    const std::string sep = list.Separator();
    std::string text = list.BuildDelimitedText();
    // The delimited text has no heading: its line count equals the row count and its first line is
    // already data.
    if (TextLines(text).size() != size_t(rows) ||
        firstLine(text) != JoinedTexts(CoordRow(list, 0, {ccNo, ccY, ccX}), ";"))
        Fail("koordináta-jegyzék: export szöveg: " + firstLine(text));
    // Ticking the box alone must store the setting; SaveSettings isn't called before the check.
    list.cbXFirst->setChecked(true);
    if (!AppSettings.CoordList.xFirst) Fail("koordináta-jegyzék: az X, Y sorrend tárolása");
    text = list.BuildDelimitedText();
    if (firstLine(text) != JoinedTexts(CoordRow(list, 0, {ccNo, ccX, ccY}), sep))
        Fail("koordináta-jegyzék: X, Y sorrendű export: " + firstLine(text));
    // Back to Y, X order, which the table, HTML and CSV checks below expect.
    list.cbXFirst->setChecked(false);
    {
        const std::unique_ptr<TReportTable> table = list.BuildReportTable();
        // The report has one row more than the list because row 0 is the heading. Row 1 is the
        // first point, and its cell 1, the Y value, is aligned right.
        if (table->ColCount != 3 || ReportRowCount(*table) != rows + 1 || table->Rows[0].Kind != rkHeading ||
            table->Rows[1].Cells[1].Align != caRight)
            Fail("koordináta-jegyzék: a másolt táblázat szerkezete");
        const std::string tab = ReportTableToText(*table);
        const std::vector<std::string> lines = TextLines(tab);
        if (lines.size() != size_t(rows) + 1 || lines[0] != "Pontszám\tY [m]\tX [m]" ||
            lines[1] != JoinedTexts(CoordRow(list, 0, {ccNo, ccY, ccX}), "\t"))
            Fail("koordináta-jegyzék: a másolt táblázat szövege: " + (lines.empty() ? "" : lines[0]));
        const std::string html = ReportTableToHtml(*table);
        const size_t th = html.find("<th"), no = html.find("Pontszám");
        if (th == std::string::npos || no == std::string::npos || th + no < 2)
            Fail("koordináta-jegyzék: a másolt táblázat HTML-je");
    }
    const std::string page = list.BuildHtml();
    // A column left unticked must not appear in the page at all, so the code column's heading is
    // looked for as well.
    if (!Contains(page, "<tr><th>Pontszám</th><th>Y [m]</th><th>X [m]</th></tr>") ||
        Contains(page, "<th>Kód</th>"))
        Fail("koordináta-jegyzék: HTML-oszlopok");
    const std::string htmlFile = folder + "/velm_koord_teszt.html";
    list.ExportToFile(htmlFile);
    const std::string written = ReadWholeFile(htmlFile);
    // Removed before the contents are checked, so a failed check leaves no file behind. The CSV
    // below is handled the same way.
    QFile::remove(QString::fromStdString(htmlFile));
    // rfind with position 0 looks only at the start of the text, so this is a prefix test.
    if (written.empty() || written.rfind("<!DOCTYPE html>", 0) != 0) Fail("koordináta-jegyzék: HTML-mentés");
    // Item 1 is the tab separator: the CSV's first line is compared with tab-joined cells.
    list.CbSep->setCurrentIndex(1);
    const std::string csvFile = folder + "/velm_koord_teszt.csv";
    list.ExportToFile(csvFile);
    const std::vector<std::string> csv = TextLines(ReadWholeFile(csvFile));
    QFile::remove(QString::fromStdString(csvFile));
    if (csv.size() != size_t(rows) || csv[0] != JoinedTexts(CoordRow(list, 0, {ccNo, ccY, ccX}), "\t"))
        Fail("koordináta-jegyzék: CSV-mentés tabulátorral");
    // With nothing ticked there must be no empty lines and no lone heading row, but an empty text
    // and a report of zero rows.
    TickColumns(list, 0);
    if (!list.BuildDelimitedText().empty() || ReportRowCount(*list.BuildReportTable()) != 0)
        Fail("koordináta-jegyzék: üres oszlopválasztás");
    form.FSelfTestLog.push_back(fmt::format(
        "     koordináta-jegyzék: export oszlopválasztással, HTML, formázott táblázat, {} sor", rows));
}

// The cells of a column going down the data rows are in order (descending: reversed); empty cells
// come last either way.
bool ColumnSorted(const TCoordForm& list, int32_t col, bool descending) {
    bool hadEmpty = false;
    for (int32_t r = 0; r < list.RowCount(); ++r) {
        const std::string& cell = list.Cell(r, col);
        if (cell.empty()) {
            hadEmpty = true;
            continue;
        }
        if (hadEmpty) return false;
        // Only filled neighbours are compared. For 5, empty, 7 the first pair is skipped, the
        // empty cell sets hadEmpty, and 7 then returns false.
        if (r + 1 < list.RowCount() && !list.Cell(r + 1, col).empty()) {
            const int32_t c = NaturalCompareText(cell, list.Cell(r + 1, col));
            if (descending ? c < 0 : c > 0) return false;
        }
    }
    return true;
}

void CoordSorting(TCoordForm& list, TMapDoc& doc) {
    // The first call on a column must sort it ascending and the second descending, so the order of
    // these calls matters.
    list.SortByColumn(ccY);
    if (!ColumnSorted(list, ccY, false)) Fail("koordináta-jegyzék: Y szerint növekvő");
    list.SortByColumn(ccY);
    if (!ColumnSorted(list, ccY, true)) Fail("koordináta-jegyzék: Y szerint csökkenő");
    if (!Contains(HeaderText(list.Grid, ccY), "▼"))
        Fail("koordináta-jegyzék: fejléc jele " + HeaderText(list.Grid, ccY));
    // The sort column and its direction must both survive a refresh from the document.
    RefreshCoordList();
    if (!ColumnSorted(list, ccY, true)) Fail("koordináta-jegyzék: a rendezés frissítéskor elveszett");
    for (int32_t r = 0; r < list.RowCount(); ++r) {
        // Row ids must move together with the cells: each id has to lead to a point whose number
        // is the one shown in that row. The cast also rejects ids of other objects.
        const auto* point = dynamic_cast<const TMapPoint*>(doc.FindById(list.RowIds[size_t(r)]));
        if (!point || point->No != list.Cell(r, ccNo))
            Fail("koordináta-jegyzék: az Ids nem követi a sorokat");
    }
    // A double click on the heading reaches the list through the header's own signal.
    emit list.Grid->horizontalHeader()->sectionDoubleClicked(ccX);
    if (!Contains(HeaderText(list.Grid, ccX), "▲"))
        Fail("koordináta-jegyzék: fejléc dupla kattintás " + HeaderText(list.Grid, ccX));
    list.SortByColumn(ccZ);
    // Testing neighbours is enough: if an empty height stood above a filled one anywhere, some
    // such pair would be adjacent.
    for (int32_t r = 0; r + 1 < list.RowCount(); ++r)
        if (list.Cell(r, ccZ).empty() && !list.Cell(r + 1, ccZ).empty())
            Fail("koordináta-jegyzék: üres érték a sor elején");
    // The mark has to move with the sorting, so the Y heading must have lost the one it got above.
    if (!Contains(HeaderText(list.Grid, ccZ), "▲") || Contains(HeaderText(list.Grid, ccY), "▼"))
        Fail("koordináta-jegyzék: fejlécek " + HeaderText(list.Grid, ccY));
    // Leaves the list sorted by point number for the filter checks that follow.
    list.SortByColumn(ccNo);
}

// Counts straight from the document, independently of the list, so the layer filter has something
// to be compared with.
int32_t PointsOnLayer(const TMapDoc& doc, int32_t layer) {
    int32_t n = 0;
    for (const auto& obj : doc.Objects)
        if (dynamic_cast<const TMapPoint*>(obj.get()) && obj->Layer == layer) ++n;
    return n;
}

int32_t ComboIndex(const QComboBox* combo, const std::string& text) {
    // Starts at 1 because item 0 stands for no filter; -1 means the text isn't offered.
    for (int32_t i = 1; i < combo->count(); ++i)
        if (combo->itemText(i).toStdString() == text) return i;
    return -1;
}

bool AllRows(const TCoordForm& list, int32_t col, const std::string& value) {
    for (int32_t r = 0; r < list.RowCount(); ++r)
        if (list.Cell(r, col) != value) return false;
    return true;
}

// n is the row count without filters. The list must hold at least one row, since row 0 supplies
// the layer; CoordList has made sure of two.
void CoordFilters(TCoordForm& list, TMapDoc& doc, int32_t n) {
    const std::string layer = list.Cell(0, ccLayer);
    std::string symbol, symbolLayer;
    // Takes the first row with a symbol and remembers that row's layer too, so the two filters
    // together must match at least this row. If no point has a symbol, the symbol checks are left
    // out.
    for (int32_t r = 0; r < list.RowCount() && symbol.empty(); ++r)
        if (!list.Cell(r, ccSymbol).empty()) {
            symbol = list.Cell(r, ccSymbol);
            symbolLayer = list.Cell(r, ccLayer);
        }
    const int32_t layerItem = ComboIndex(list.CbLayer, layer);
    if (layerItem < 0) Fail("koordináta-jegyzék: a rétegszűrőben nincs " + layer);
    list.CbLayer->setCurrentIndex(layerItem);
    list.RefreshList();
    // The item was found by name, but the points are counted by the layer number stored with it. A
    // count of zero fails too, as two empty results would prove nothing.
    const int32_t onLayer = PointsOnLayer(doc, list.CbLayer->currentData().toInt());
    if (list.RowCount() != onLayer || onLayer == 0)
        Fail(fmt::format("koordináta-jegyzék: rétegszűrő, {} sor, {} pont", list.RowCount(), onLayer));
    if (!AllRows(list, ccLayer, layer)) Fail("koordináta-jegyzék: rétegszűrő, idegen sor");
    list.CbLayer->setCurrentIndex(0);
    if (!symbol.empty()) {
        const int32_t symbolItem = ComboIndex(list.CbSymbol, symbol);
        if (symbolItem < 0) Fail("koordináta-jegyzék: a jelkulcsszűrőben nincs " + symbol);
        list.CbSymbol->setCurrentIndex(symbolItem);
        list.RefreshList();
        if (list.RowCount() == 0 || list.CbSymbol->currentText().toStdString() != symbol)
            Fail("koordináta-jegyzék: jelkulcsszűrő, üres lista");
        if (!AllRows(list, ccSymbol, symbol)) Fail("koordináta-jegyzék: jelkulcsszűrő, idegen sor");
        const int32_t alone = list.RowCount();
        // When the layer isn't among the items, -1 becomes 0, which means no layer filter.
        list.CbLayer->setCurrentIndex(std::max(0, ComboIndex(list.CbLayer, symbolLayer)));
        list.RefreshList();
        // A second filter can only narrow the list: between 1 row and the number the symbol filter
        // gave alone.
        if (list.RowCount() == 0 || list.RowCount() > alone)
            Fail("koordináta-jegyzék: réteg- és jelkulcsszűrő együtt");
        if (!AllRows(list, ccSymbol, symbol) || !AllRows(list, ccLayer, symbolLayer))
            Fail("koordináta-jegyzék: réteg- és jelkulcsszűrő, idegen sor");
        list.CbSymbol->setCurrentIndex(0);
        list.CbLayer->setCurrentIndex(0);
    }
    list.RefreshList();
    // After both filters are back at item 0 the full list must return.
    if (list.RowCount() != n) Fail("koordináta-jegyzék: a szűrők törlése után más a pontszám");
}

// Deleted points have no object in the document; their rows carry negative ids, which is how they
// are counted here.
int32_t NegativeRows(const TCoordForm& list) {
    int32_t d = 0;
    for (int32_t id : list.RowIds)
        if (id < 0) ++d;
    return d;
}

// Every row's state is one of the allowed texts; the first other one in odd.
bool StatesIn(const TCoordForm& list, std::initializer_list<const char*> allowed, std::string& odd) {
    for (int32_t r = 0; r < list.RowCount(); ++r) {
        const std::string& cell = list.Cell(r, ccState);
        bool ok = false;
        for (const char* a : allowed) ok = ok || cell == a;
        if (!ok) {
            odd = cell;
            return false;
        }
    }
    return true;
}

void SelectState(TCoordForm& list, const char* text) {
    // findText matches the whole text by default, so "új" doesn't pick "új és törölt". Going by
    // text also keeps the checks independent of the item order.
    const int32_t i = list.CbState->findText(QString::fromUtf8(text));
    if (i < 0) Fail(std::string("koordináta-jegyzék: nincs „") + text + "” állapotszűrő");
    list.CbState->setCurrentIndex(i);
    list.RefreshList();
}

void CoordStates(TCoordForm& list, TMapDoc& doc, int32_t n) {
    const bool stateShown = !list.Grid->isColumnHidden(ccState);
    if (list.CbState->isEnabled() != doc.HasBaseline())
        Fail("koordináta-jegyzék: az állapotszűrő engedélyezése");
    if (stateShown) Fail("koordináta-jegyzék: Állapot oszlop szűrő nélkül");
    // A baseline the map already has is kept and the later checks run against it; only when there
    // is none does the step record its own. The modified flag is remembered because recording and
    // clearing may touch it.
    const bool recorded = !doc.HasBaseline();
    const bool modified = doc.Modified;
    // A baseline the section recorded goes again, also after a failure.
    const TPutBack dropBaseline([&doc, recorded, modified] {
        if (recorded && doc.HasBaseline()) {
            doc.ClearBaseline();
            doc.SetModified(modified);
        }
    });
    if (recorded) {
        // A baseline recorded just now equals the document, so all n points are unchanged and none
        // are new or deleted.
        doc.RecordBaseline();
        list.RefreshList();
        if (!list.CbState->isEnabled())
            Fail("koordináta-jegyzék: az állapotszűrő nem követi a kiinduló állapotot");
        SelectState(list, "változatlan");
        if (list.RowCount() != n || list.Grid->isColumnHidden(ccState))
            Fail(fmt::format("koordináta-jegyzék: friss kiinduló állapot, {} változatlan pont",
                             list.RowCount()));
        SelectState(list, "új és törölt");
        if (list.RowCount() != 0)
            Fail(fmt::format("koordináta-jegyzék: friss kiinduló állapot, {} új / törölt pont",
                             list.RowCount()));
    }
    std::string odd;
    // From here on the checks hold for a fresh baseline and for an older one, whose counts can't
    // be known in advance.
    SelectState(list, "új és törölt");
    if (list.Grid->isColumnHidden(ccState)) Fail("koordináta-jegyzék: nincs Állapot oszlop");
    if (!StatesIn(list, {"új", "törölt"}, odd)) Fail("koordináta-jegyzék: állapotszűrő, idegen sor: " + odd);
    SelectState(list, "változatlan");
    // An unchanged point shows an empty state cell, so the empty text is the only one allowed.
    if (!StatesIn(list, {""}, odd)) Fail("koordináta-jegyzék: változatlan állapot, idegen sor: " + odd);
    if (list.RowCount() > n) Fail("koordináta-jegyzék: változatlan pontok száma");
    const int32_t u = list.RowCount();
    SelectState(list, "változott");
    if (list.CbState->currentText().toStdString() != "változott")
        Fail("koordináta-jegyzék: nincs „változott” állapotszűrő");
    for (int32_t r = 0; r < list.RowCount(); ++r)
        if (list.Cell(r, ccState).empty()) Fail("koordináta-jegyzék: változott állapot, változatlan sor");
    const int32_t c = list.RowCount(), d = NegativeRows(list);
    // Deleted points are among the changed rows but not among the n present ones. With 2 new, 3
    // modified, 1 deleted and 5 unchanged points, c is 6, d is 1 and u is 5, and 6 - 1 + 5 gives
    // 10.
    if (c - d + u != n)
        Fail(fmt::format("koordináta-jegyzék: változott ({}, ebből törölt {}) + változatlan ({}) <> {}", c, d,
                         u, n));
    SelectState(list, "új és módosított");
    // New and modified together are the changed rows without the deleted ones, 6 - 1 = 5 in the
    // same example.
    if (list.RowCount() != c - d) Fail("koordináta-jegyzék: új és módosított pontok száma");
    if (!StatesIn(list, {"új", "módosított"}, odd))
        Fail("koordináta-jegyzék: új és módosított, idegen sor: " + odd);
    list.CbState->setCurrentIndex(0);
    list.RefreshList();
    // Clears the baseline while a state filter is still chosen. The refresh must then return the
    // filter to item 0, disable it, hide the column and list all n points. The guard above finds
    // no baseline afterwards and does nothing.
    if (recorded) {
        SelectState(list, "új");
        doc.ClearBaseline();
        doc.SetModified(modified);
        list.RefreshList();
        if (list.CbState->isEnabled() || list.CbState->currentIndex() != 0 ||
            !list.Grid->isColumnHidden(ccState) || list.RowCount() != n)
            Fail("koordináta-jegyzék: az állapotszűrő a kiinduló állapot törlése után");
    }
}

void CoordList(TMainForm& form, TMapDoc& doc, const std::string& folder) {
    ShowCoordList(
        &doc, [&form](TMapDoc* m, TMapObject* o) { form.LocateObject(m, o); },
        [&form](QObject*) { form.DocChanged(&form); });
    RefreshCoordList();
    ProcessMessages();
    TCoordForm* list = CoordListFormInstance();
    if (!list) Fail("nincs Koordináta-jegyzék ablak");
    if (list->RowCount() < 2) Fail("koordináta-jegyzék: kevés pont");
    CoordExports(form, *list, folder);
    CoordSorting(*list, doc);
    // Taken while no filter is set; the filter and state checks both measure against this number.
    const int32_t n = list->RowCount();
    CoordFilters(*list, doc, n);
    CoordStates(*list, doc, n);
    form.FSelfTestLog.push_back(
        fmt::format("     koordináta-jegyzék: rendezés és szűrők, {} pont", list->RowCount()));
}

// ---- 6: the selection's layer commands

std::vector<bool> LayerVisibility(const TMapDoc& doc) {
    // One flag per layer in template order, so two snapshots can be compared with ==.
    std::vector<bool> shown;
    for (const auto& layer : doc.Template->Layers) shown.push_back(layer->visible);
    return shown;
}

void SelectionLayers(TMainForm& form, TMapDoc& doc) {
    TMapObject* p = nullptr;
    // The object must be selectable and its layer must exist in the template, because the layer is
    // looked up by number below.
    for (const auto& obj : doc.Objects)
        if (ObjectSelectable(doc, obj.get()) && doc.Template->LayerByNo(obj->Layer)) {
            p = obj.get();
            break;
        }
    if (!p) Fail("rétegműveletek: nincs kijelölhető objektum");
    const int32_t q = p->Layer;
    const std::vector<bool> remembered = LayerVisibility(doc);
    // The layers are seen as they were, also after a failed check.
    const TPutBack showAgain([&doc, remembered] {
        // Bounded by both sizes, so a changed number of layers can't lead past the end of either
        // list.
        for (size_t i = 0; i < remembered.size() && i < doc.Template->Layers.size(); ++i)
            doc.Template->Layers[i]->visible = remembered[i];
    });
    doc.ClearSelection();
    p->SetSelected(true);
    form.SelectionChanged(&form);
    const int32_t active = doc.ActiveLayer;
    // Moves the active layer away from the object's layer first; otherwise the command would have
    // nothing to change and the check would pass without it.
    for (const auto& layer : doc.Template->Layers)
        if (layer->no != q) {
            doc.ActiveLayer = layer->no;
            break;
        }
    form.MiSelLayerCurrent(&form);
    if (doc.ActiveLayer != q) Fail("rétegműveletek: aktív réteg");
    doc.ActiveLayer = active;
    const auto isolated = [&doc, q] {
        // Each layer must be visible exactly when it is the object's own: a hidden own layer fails
        // as well as another one left on.
        for (const auto& layer : doc.Template->Layers)
            if (layer->visible != (layer->no == q))
                Fail("rétegműveletek: csak a kijelölt rétege: " + layer->name);
    };
    form.MiSelLayerIso(&form);
    isolated();
    // The action's state has to be brought up to date before it is read.
    UpdateAction(form, "acLayerPrev");
    if (!form.Action("acLayerPrev")->isEnabled()) Fail("rétegműveletek: az Előző rétegállapot tiltva");
    form.MiLayerPrev(&form);
    if (LayerVisibility(doc) != remembered) Fail("rétegműveletek: előző állapot (izolálás után)");
    if (!p->Selected) Fail("rétegműveletek: a látható réteg kijelölése elveszett");
    // Isolating a second time changes nothing and so must not add a state: one step back has to
    // reach the visibility from before the first isolation.
    form.MiSelLayerIso(&form);
    form.MiSelLayerIso(&form);
    form.MiLayerPrev(&form);
    if (LayerVisibility(doc) != remembered) Fail("rétegműveletek: előző állapot (ismételt izolálás után)");
    form.MiSelLayerOff(&form);
    // Switching the layer off must also deselect the objects on it, so that no hidden object stays
    // selected.
    if (doc.Template->LayerByNo(q)->visible || doc.SelectedCount() != 0) Fail("rétegműveletek: kikapcsolás");
    form.MiLayerPrev(&form);
    if (LayerVisibility(doc) != remembered) Fail("rétegműveletek: előző állapot (kikapcsolás után)");
    // Without remembered states the command for the previous one must be disabled again.
    form.DropLayerHistory(&doc);
    UpdateAction(form, "acLayerPrev");
    if (form.Action("acLayerPrev")->isEnabled()) Fail("rétegműveletek: az Előző rétegállapot nem tiltott");
    doc.ClearSelection();
    form.SelectionChanged(&form);
    form.RebuildLayerList();
    form.FSelfTestLog.push_back("     rétegműveletek: aktív réteg, kikapcsolás, izolálás, előző állapot");
}

// ---- 6: the parallel copy of points

TMapPoint* HeightPoint(TMapDoc& doc, TPt p, int32_t layer, double z) {
    TMapPoint* point = AddSamplePoint(doc, p, layer);
    point->HasZ = true;
    point->Z = z;
    return point;
}

bool PointWithHeight(const TMapDoc& doc, TPt p, double z) {
    // The height is tested as well as the place, and a point without a height fails even if its Z
    // happens to match.
    const TMapPoint* point = doc.NearestPoint(p, 1e-4, 0);
    return point && point->HasZ && std::fabs(point->Z - z) <= 1e-6;
}

void ParallelCopies(TMainForm& form, TMapDoc& doc) {
    // The sample points go at least 100 units beyond the upper corner of the document's bounds, so
    // the searches by position below can't meet the map's own points.
    const TBBox bounds = doc.DocumentBounds();
    const double x = bounds.MaxX, y = bounds.MaxY;
    // The map's default point layer if the template has it, otherwise the first layer for points.
    const int32_t k = doc.DefPointLayer >= 0 && doc.Template->LayerByNo(doc.DefPointLayer)
                          ? doc.DefPointLayer
                          : FirstLayerOfGeometry(doc, lgPoint);
    // First of the undo steps this method opens. CreateParallelPoints is expected to add its own
    // on top, so the Undo after each creation removes just the copies and leaves A and B.
    doc.PushUndo("Önteszt", false);
    TMapPoint* a = HeightPoint(doc, {x + 100, y + 100}, k, 100);
    TMapPoint* b = HeightPoint(doc, {x + 110, y + 100}, k, 110);
    TBaseline base;
    // Places and ids are copied, not pointers: a and b must not be used after the first Undo.
    base.A = {a->X, a->Y};
    base.B = {b->X, b->Y};
    base.PointIdA = a->Id;
    base.PointIdB = b->Id;
    auto parallel = std::make_unique<TParallelForm>();
    // The window and the offsets left in the main form are cleared on each way out. On success the
    // same is done by hand before the last Undo; doing it twice does no harm.
    const TPutBack free([&form, &parallel] {
        parallel.reset();
        form.ParZOffsets.clear();
    });
    std::vector<double> distances;
    std::string message;
    parallel->edDist->setText("2");
    parallel->seCount->setValue(3);
    // A decimal comma has to be accepted.
    parallel->edZ->setText("0,5");
    if (!form.ParallelDistances(*parallel, base, distances, message))
        Fail("párhuzamos többszörözés: " + message);
    // Distance 2 with count 3 gives 2, 4 and 6, and a height step of 0.5 gives 0.5, 1 and 1.5; the
    // last of each is checked.
    if (distances.size() != 3 || std::fabs(distances[2] - 6) > 1e-9 || form.ParZOffsets.size() < 3 ||
        std::fabs(form.ParZOffsets[2] - 1.5) > 1e-9)
        Fail("párhuzamos többszörözés: távolságok");
    int32_t made = form.CreateParallelPoints(base, false, distances, k);
    // Two base points times three distances.
    if (made != 6) Fail(fmt::format("párhuzamos többszörözés: {} pont", made));
    // The third copy of B: 6 above y + 100, with height 110 + 1.5.
    if (!PointWithHeight(doc, {x + 110, y + 106}, 111.5)) Fail("párhuzamos többszörözés: magasság");
    doc.Undo();
    parallel->edZ->setText("");
    parallel->seCount->setValue(2);
    parallel->chkBoth->setChecked(true);
    // With both sides ticked, count 2 gives four distances and the last one is -4. Two base points
    // then make eight copies.
    if (!form.ParallelDistances(*parallel, base, distances, message) || distances.size() != 4 ||
        std::fabs(distances[3] + 4) > 1e-9)
        Fail("párhuzamos többszörözés: mindkét oldal");
    made = form.CreateParallelPoints(base, false, distances, k);
    if (made != 8) Fail("párhuzamos többszörözés: 8 pont");
    // The copy of A at distance -4. With the height field empty, copies must have no height even
    // though A has one.
    const TMapPoint* low = doc.NearestPoint({x + 100, y + 96}, 1e-4, 0);
    if (!low || low->HasZ) Fail("párhuzamos többszörözés: magasság nélkül");
    doc.Undo();
    parallel->edZ->setText("x");
    // Text that isn't a number must be refused, not taken as zero.
    if (form.ParallelDistances(*parallel, base, distances, message))
        Fail("párhuzamos többszörözés: hibás eltolás");

    doc.PushUndo("Önteszt", false);
    // D, A and C form a narrow V whose upper ends are only 1 apart. D moved sideways by 3 to x +
    // 103 lies 2 from C but 3 from D, so a height taken from the nearest base point would be
    // wrong.
    TMapPoint* c = HeightPoint(doc, {x + 101, y + 120}, k, 300);
    TMapPoint* d = HeightPoint(doc, {x + 100, y + 120}, k, 200);
    // Undo rebuilds the objects: A is found again by its id.
    TPolyEnt* line = AddSampleLine(doc, okPolyline, k, {d->Id, base.PointIdA, c->Id});
    parallel->chkBoth->setChecked(false);
    parallel->seCount->setValue(1);
    parallel->edDist->setText("3");
    parallel->edZ->setText("1");
    TBaseline ring;
    RingSegmentAt(doc, ring, line, 0, 0, false);
    if (!form.ParallelDistances(*parallel, ring, distances, message))
        Fail("párhuzamos többszörözés: V - " + message);
    form.CreateParallelPoints(ring, true, distances, k);
    // Offset point 0 belongs to D and point 2 to C, so with a height step of 1 they must have 201
    // and 301.
    for (const TPtArray& offset : form.OffsetBaseline(ring, true, distances.front())) {
        if (offset.empty() || !PointWithHeight(doc, offset.front(), 201))
            Fail("párhuzamos többszörözés: V eleje");
        if (offset.size() < 3 || !PointWithHeight(doc, offset[2], 301))
            Fail("párhuzamos többszörözés: V vége");
    }
    // Takes the steps back in reverse: first the copies along the V, then the V itself, and
    // further down the points A and B.
    doc.Undo();
    doc.Undo();
    parallel.reset();
    form.ParZOffsets.clear();
    doc.Undo();
    form.FSelfTestLog.push_back("     párhuzamos: többszörözés, magassági eltolás");
}

// ---- 6: the check window

std::string ItemText(const QComboBox* combo, int32_t i) {
    return combo->itemText(i).toStdString();
}

void CheckWindow(TMainForm& form, TMapDoc& doc, const std::string& folder) {
    // Without a rule in the template the window would have nothing to check.
    if (doc.Template->CheckRules.empty()) Fail("nincs ellenőrzési szabály");
    ShowMapCheck(
        &doc, [&form](TMapDoc* m, TMapObject* o) { form.LocateObject(m, o); },
        [&form](TMapDoc* m, TMapObject* o, TPt p) { form.LocateAtPoint(m, o, p); },
        [&form](QObject*) { form.DocChanged(&form); });
    ProcessMessages();
    CheckOpenFormCaption("TCheckForm", "btnRun", "Újraellenőrzés");
    CheckOpenFormCaption("TCheckForm", "btnFix", "Javítás...");
    CheckOpenFormCaption("TCheckForm", "btnRules", "Szabályok...");
    CheckOpenFormCaption("TCheckForm", "lblChangeType", "Változástípus:");
    // Item 2 of the change type list is chosen below; as item 0 means none, that needs two types.
    if (doc.Template->ChangeTypes.size() < 2) Fail("a sablonban nincs változástípus");
    TCheckForm* check = CheckFormInstance();
    if (!check) Fail("nincs Ellenőrzés ablak");
    CheckComponentCaption(check, "lblScope", "Hatókör:");
    CheckComponentCaption(check, "btnCopy", "Másolás");
    CheckComponentCaption(check, "btnSave", "Mentés...");
    if (check->lvIssues->headerItem()->text(1).toStdString() != "Sz.")
        Fail("ellenőrzés: nincs sorszám oszlop");
    for (int32_t i = 0; i < check->lvIssues->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = check->lvIssues->topLevelItem(i);
        // Each tree item carries its index into Issues, so the check doesn't depend on the order
        // of the tree. Findings without a rule number are passed over.
        const size_t at = size_t(item->data(0, Qt::UserRole + 1).toULongLong());
        if (at >= check->Issues.size() || check->Issues[at]->RuleNo < 1) continue;
        if (item->text(1).toStdString() != std::to_string(check->Issues[at]->RuleNo))
            Fail("ellenőrzés: a sorszám oszlop nem a szabály sorszáma");
    }
    const size_t findings = check->Issues.size();
    const std::string csvFile = folder + "/zqt_ellenorzes.csv";
    {
        // Removes the file on each way out of the block, also when a check below fails.
        const TPutBack removeCsv([csvFile] { QFile::remove(QString::fromStdString(csvFile)); });
        check->SaveReport(csvFile);
        const std::string saved = ReadWholeFile(csvFile);
        // The file must start with the three bytes of the UTF-8 mark; they are cut off before the
        // lines are compared, or the heading wouldn't match.
        if (saved.rfind("\xEF\xBB\xBF", 0) != 0) Fail("ellenőrzés mentése: nincs UTF-8 BOM");
        const std::vector<std::string> lines = TextLines(saved.substr(3));
        // One line for each finding and one for the heading; the clipboard text below is counted
        // the same way.
        if (lines.size() != findings + 1 || lines[0] != "\"Súlyosság\";\"Sorszám\";\"Szabály\";\"Üzenet\"")
            Fail("ellenőrzés mentése: a CSV tartalma");
        std::string text;
        check->IssueListText(text, false, false);
        const std::vector<std::string> copied = TextLines(text);
        if (copied.size() != findings + 1 || !Contains(copied[0], "\tSorszám\t"))
            Fail("ellenőrzés másolása: a szöveg");
        form.FSelfTestLog.push_back(
            fmt::format("     ellenőrzés: {} tétel sorszámmal, CSV-mentés és vágólapszöveg", findings));
    }
    {
        // A copy by value, since the jump moves the main form's own view; the guard writes it back
        // and has the map redrawn.
        const TViewport view = *form.FViewport;
        const TPutBack putBack([&form, view] {
            *form.FViewport = view;
            form.InvalidateMap();
        });
        TCheckIssue issue;
        issue.HasLocation = true;
        // Lies off the present centre, so the check can pass only if the view really moved.
        issue.Location = {view.Center.X + 37.5, view.Center.Y - 12.25};
        check->JumpToIssue(issue);
        if (std::fabs(form.FViewport->Center.X - issue.Location.X) > 1e-6 ||
            std::fabs(form.FViewport->Center.Y - issue.Location.Y) > 1e-6)
            Fail("ellenőrzés: a nézet nem a hiba helyére ugrott");
        // A scale number of at most 1000 counts as zoomed in.
        if (form.FViewport->ScaleFromZoom() > 1000) Fail("ellenőrzés: a hiba helyére ugrás nem közelít rá");
        form.FSelfTestLog.push_back("     ellenőrzés: ugrás a hiba helyére");
    }
    // Applies only to maps that carry this list: there must then be three scopes with the third
    // one chosen.
    if (!doc.Meta.Value("gmlGeobjIds").empty() &&
        (check->cbScope->count() != 3 || check->cbScope->currentIndex() != 2))
        Fail("hatókör: E-ING térképnél nem a gmlGeobjIds az alapértelmezett");
    QComboBox* types = check->cbChangeType;
    // One item more than the template has types, because item 0 stands for none.
    if (types->count() != int32_t(doc.Template->ChangeTypes.size()) + 1)
        Fail("változástípus-választó: elemszám");
    if (types->currentIndex() != 0) Fail("változástípus-választó: kezdetben nincs megadva");
    types->setCurrentIndex(2);
    // The handler is called directly after the item is set, so the check doesn't depend on a
    // signal reaching it.
    check->cbChangeTypeChange();
    // The list shows the types sorted, while the template keeps its own order. Item 2 is therefore
    // order[1], one less because of the item for none.
    const std::vector<int32_t> order = SortedChangeTypeIndexes(*doc.Template);
    if (GetChangeType(doc) != doc.Template->ChangeTypes[size_t(order[1])]->id)
        Fail("változástípus: a választó nem állította be a térképet");
    form.MnuEingClick(&form);
    const QList<QAction*> items = form.mnuChangeType->actions();
    // The menu must offer the same entries as the list in the same order, since both are addressed
    // by position below.
    if (items.size() != types->count()) Fail("változástípus: elemszám");
    for (int32_t i = 0; i < types->count(); ++i)
        if (items[i]->text().toStdString() != ItemText(types, i))
            Fail("változástípus: a menü és a választó sorrendje eltér");
    form.MnuEingClick(&form);
    // Read anew after the second call, so no action pointer from the earlier list is used.
    const QList<QAction*> again = form.mnuChangeType->actions();
    if (again.size() < 3 || !again[2]->isChecked() || again[0]->isChecked())
        Fail("változástípus: az E-ING menü nem a választó szerint");
    // Entry 0 sets the type back to none, and the open check window must follow.
    form.MiSetChangeType(again[0]);
    if (types->currentIndex() != 0) Fail("változástípus: a választó nem követi a menüt");
    // The first undo takes back the menu's choice and the list returns to item 2; the second takes
    // back the list's choice and leaves the map without a type.
    form.MiUndo(&form);
    if (types->currentIndex() != 2) Fail("változástípus: a választó nem követi a visszavonást");
    form.MiUndo(&form);
    if (!GetChangeType(doc).empty()) Fail("változástípus: visszavonás");
}

// Closes each window that may hold on to this map, then handles the pending events before the next
// step runs.
void CloseMapWindows(TMapDoc* doc) {
    CloseTableGridFor(doc);
    CloseCoordListFor(doc);
    View3DMapClosing(doc);
    CloseSearchFor(doc);
    CloseSelectExprFor(doc);
    CloseMapCheckFor(doc);
    ProcessMessages();
}

void ModelessWindows(TMainForm& form) {
    TMapDoc& doc = ActiveDoc(form);
    // Declared before the closing guard and so destroyed after it: the windows are gone before the
    // undo step ends.
    const TMarkedUndoStep step(form, "nem modális ablakok");
    // The windows of the map close on every path, so the next section starts without them.
    const TPutBack close([&doc] { CloseMapWindows(&doc); });
    // The folder and anything left in it are removed when this object is destroyed.
    QTemporaryDir folder;
    if (!folder.isValid()) Fail("nincs ideiglenes mappa");
    const std::string path = folder.path().toStdString();
    TableWindow(form, doc);
    CoordList(form, doc, path);
    SelectionLayers(form, doc);
    ParallelCopies(form, doc);
    form.SelfTestSearchWindow();
    CheckWindow(form, doc, path);
    SelfTestRuleGrid(doc);
}

// ---- 67: window positions

std::unique_ptr<TStatsForm> ShowStatsForm() {
    // The caller owns the window, so the end of the caller's block destroys it and the next call
    // starts from a new one.
    auto stats = std::make_unique<TStatsForm>();
    stats->show();
    ProcessMessages();
    return stats;
}

// A stored place: the frame's corner and the client's size.
QRect Bounds(const QWidget& w) {
    return {WindowFrame(&w).topLeft(), w.size()};
}

bool OnSomeScreen(QPoint p) {
    for (const TScreenArea& area : ScreenAreas())
        if (area.Geometry.contains(p)) return true;
    return false;
}

void WindowPositions(TMainForm& form) {
    // The stored places and the switch belong to the user's settings; both are changed below and
    // put back at the end.
    const std::vector<TWindowBounds> stored = AppSettings.WindowBounds;
    const bool enabled = WindowPosEnabled;
    const TPutBack putBack([stored, enabled] {
        AppSettings.WindowBounds = stored;
        WindowPosEnabled = enabled;
    });
    // Starts without stored places, so the one read back below can only come from the window shown
    // here.
    AppSettings.WindowBounds.clear();
    WindowPosEnabled = true;
    if (!(form.windowFlags() & Qt::WindowMinimizeButtonHint)) Fail("a főablaknak van kis méret gombja");
    QRect work;
    if (!WorkAreaNear(form.frameGeometry().center(), work)) Fail("ablak: nincs képernyő");
    {
        const std::unique_ptr<TStatsForm> stats = ShowStatsForm();
        if (stats->windowFlags() & Qt::WindowMinimizeButtonHint) Fail("ablak: kis méret gomb");
        if (!stats->property("velmPlaced").isValid()) Fail("ablak: megjelenés után nem poDesigned");
        // Moves and sizes the window inside the work area, and handles the events so the new
        // geometry has settled before hiding stores it.
        SetWindowFrame(stats.get(), QRect(work.topLeft() + QPoint(37, 23), WindowFrame(stats.get()).size()));
        stats->resize(611, 433);
        ProcessMessages();
        stats->hide();
        TWindowBounds b;
        // Compared while the window still exists: the place must be stored on hiding, not only on
        // destruction.
        if (!GetWindowBounds("TStatsForm", b) || QRect(b.x, b.y, b.w, b.h) != Bounds(*stats))
            Fail("ablak: elrejtéskor nem tárolódott a helyzete");
    }
    TWindowBounds b;
    // Read again for the outer scope, as the first b ended with its block. The rest of the method
    // uses this copy.
    GetWindowBounds("TStatsForm", b);
    {
        // A newly made window, not the earlier one, must come up at the stored corner and size.
        const std::unique_ptr<TStatsForm> stats = ShowStatsForm();
        const QRect r = Bounds(*stats);
        if (r != QRect(b.x, b.y, b.w, b.h))
            Fail(fmt::format("ablak: nem a tárolt helyen ({}, {}, {} x {} <> {}, {}, {} x {})", r.x(), r.y(),
                             r.width(), r.height(), b.x, b.y, b.w, b.h));
    }
    // Far outside any usual screen, as when a monitor is no longer connected.
    b.x = -30000;
    b.y = -30000;
    PutWindowBounds(b);
    {
        const std::unique_ptr<TStatsForm> stats = ShowStatsForm();
        const QRect frame = WindowFrame(stats.get());
        // Tests a point 8 pixels below the middle of the frame's top edge, so a window with only
        // its lower part in view fails.
        if (!OnSomeScreen({frame.x() + frame.width() / 2, frame.y() + 8}))
            Fail("ablak: képernyőn kívüli helyre állt vissza");
    }
}

} // namespace

void InstallModelessWindowSections(std::vector<TSelfTestSection>& rows) {
    // The numbers are the ones given in the headings above; the earlier steps all run inside
    // section 6.
    SetSectionBody(rows, 6, ModelessWindows);
    SetSectionBody(rows, 67, WindowPositions);
}
