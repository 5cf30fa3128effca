#include "app/selftest/uSelfTestAreaReportSheets.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "reports/fAreaReport.h"
#include "reports/fAreaRight.h"
#include "reports/uAreaReport.h"
#include "reports/uAreaTables.h"
#include "reports/uParcelText.h"
#include "reports/uReportTable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <fmt/format.h>
#include <fmt/printf.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

bool SameTable(const TMapDoc& doc, const TMapObject* obj, const char* table) {
    const TTableDef* t = doc.TableOf(obj);
    return t && SameTextAscii(t->id, table);
}

// ---- section 89: the area statement of one parcel

// A parcel with a building on it, else the first parcel with a number.
TPolyEnt* AreaReportParcel(TMapDoc& doc) {
    TPolyEnt* found = nullptr;
    for (const auto& o : doc.Objects) {
        auto* p = dynamic_cast<TPolyEnt*>(o.get());
        if (p && p->IsPolygon() && SameTable(doc, p, "FOLDRESZLETEK") &&
            !doc.GetFieldValue(p, "HRSZ").empty()) {
            found = p;
            break;
        }
    }
    for (const auto& o : doc.Objects) {
        auto* b = dynamic_cast<TPolyEnt*>(o.get());
        if (!b || !SameTable(doc, b, "EPULETEK")) continue;
        auto* parent = dynamic_cast<TPolyEnt*>(doc.ParentPolygonOf(b, "FOLDRESZLETEK"));
        if (parent && !doc.GetFieldValue(parent, "HRSZ").empty()) return parent;
    }
    return found;
}

double BuildingAreaOn(TMapDoc& doc, const TMapObject* parcel) {
    double sum = 0;
    for (const auto& o : doc.Objects) {
        auto* b = dynamic_cast<TPolyEnt*>(o.get());
        if (b && SameTable(doc, b, "EPULETEK") && doc.ParentPolygonOf(b, "FOLDRESZLETEK") == parcel)
            sum += doc.ObjectArea(b);
    }
    return sum;
}

bool ColumnHolds(const QTableWidget* grid, int col, const std::string& text) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (CellText(grid, col, r) == text) return true;
    return false;
}

std::string LastRowCell(const QTableWidget* grid, int col, int fromEnd = 1) {
    return CellText(grid, col, grid->rowCount() - fromEnd);
}

void AreaReportSection(TMainForm& form) {
    const TAreaCheck check("területkimutatás");
    check(MenuPlaced(form, "mnuAreaReport", "mnuArea", "acAreaReport", "Terület") &&
              MenuItemIndex(form, "mnuAreaReport") == MenuItemIndex(form, "mnuAreaCalc") + 1,
          "menüpont");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    TMarkedUndoStep step(form, "területkimutatás");
    TMapDoc& doc = step.Doc();
    TPolyEnt* parcel = AreaReportParcel(doc);
    check(parcel != nullptr, "nincs földrészlet");
    const std::string hrsz = ParcelNumberText(doc, parcel);
    const double built = BuildingAreaOn(doc, parcel);
    const size_t objects = doc.Objects.size();
    const std::string caption = doc.UndoCaption();
    doc.ClearSelection();
    parcel->SetSelected(true);
    // An undo replaces the map's objects: the parcel is found again by its id.
    const int32_t parcelId = parcel->Id;
    auto unselect = [&doc, parcelId] {
        if (TMapObject* o = doc.FindById(parcelId)) o->SetSelected(false);
    };

    auto report = std::make_unique<TAreaReportForm>(nullptr);
    bool rightApplied = false;
    const TPutBack cleanUp([&] {
        // A failure after the right went in leaves no trace of it in the map.
        if (rightApplied && doc.UndoCaption() == "Területkimutatás: jogok") doc.Undo();
        report.reset();
        unselect();
    });
    report->Bind(&doc, nullptr);
    report->cbStates->setCurrentIndex(1);
    report->cbScope->setCurrentIndex(1);
    report->Recompute();
    const TAreaReport& r = *report->Report;

    check(report->cbStates->count() == 3 && report->cbStates->itemText(0) == "Változás előtti" &&
              report->cbStates->itemText(1) == "Változás utáni" &&
              report->cbStates->itemText(2) == "Előtte és utána",
          "az állapotválasztó sorrendje");
    check(r.States == 1 && CellText(report->gridArea, 0, 0) == "Változás utáni állapot" &&
              CellText(report->gridBuilt, 0, 0) == "Változás utáni állapot",
          "csak a változás utáni állapot");
    check(r.After.size() == 1, "egy földrészlet");
    check(ColumnHolds(report->gridArea, 0, hrsz), "helyrajzi szám a táblázatban: " + hrsz);
    check(LastRowCell(report->gridArea, 0) == "Összesen:", "Összesen sor");
    check(LastRowCell(report->gridArea, 4) == HectareText(r.After[0].LegalArea), "összes terület");
    check(ColumnHolds(report->gridArea, 7, "Megjegyzés"), "fejléc");
    check(ColumnHolds(report->gridBuilt, 0, hrsz) && LastRowCell(report->gridBuilt, 0) == "Összesen",
          "beépítettség");
    const int32_t reported = r.After[0].BuildingArea;
    check(reported == static_cast<int32_t>(std::floor(built + 0.5)),
          fmt::sprintf("beépítettség: az épületek területe a geometriából: %d <> %.2f", reported, built));
    form.FSelfTestLog.push_back(
        fmt::sprintf("     területkimutatás: %s, épületek %d m² (geometria)", hrsz, reported));

    report->cbDetail->setCurrentIndex(1);
    report->Recompute();
    check(LastRowCell(report->gridArea, 0, 2) == hrsz, "egyszerűsített: egy sor");
    report->chkNote->setChecked(false);
    report->Recompute();
    check(report->gridArea->columnCount() == 7 && !ColumnHolds(report->gridArea, 6, "Megjegyzés"),
          "megjegyzés oszlop nélkül");

    report->Pages->setCurrentWidget(report->tsRights);
    // The report grids keep their heading as an ordinary row 0.
    check(CellText(report->gridRights, 0, 0) == "Hrsz" && CellText(report->gridRights, 4, 0) == "Jogosult",
          "Jogok fejléc");
    const TReportTable* current = report->CurrentTable();
    check(current && current->Title == "Jogok", "Jogok táblázat");
    check(report->gridRights->rowCount() == static_cast<int>(report->Report->Rights.size()) + 1 &&
              report->btnRightNew->isEnabled(),
          "Jogok sorai");

    const bool modified = doc.Modified;
    TAreaRightArray rights = ReadManualRights(doc);
    TAreaRight right;
    right.Hrsz = hrsz;
    {
        TAreaRightForm dialog(nullptr);
        dialog.Setup(&doc, rights, right, true, {hrsz});
        check(!NormalizeRoman(dialog.edRoman->text().toStdString()).empty(), "felajánlott azonosító");
        dialog.cbKind->setCurrentText("vezetékjog");
        dialog.edArea->setText("12");
        dialog.edHolder->setText("Teszt Kft.");
        dialog.btnOK->click();
        check(dialog.result() == QDialog::Accepted, "a jog elfogadása");
        right = dialog.Right;
    }
    right.Index = -1;
    rights.push_back(right);
    report->SaveManualRights(rights);
    rightApplied = true;

    check(ColumnHolds(report->gridRights, 2, "vezetékjog") &&
              ColumnHolds(report->gridRights, 4, "Teszt Kft."),
          "kézi sor a Jogok listában");
    check(!report->Report->After.empty() &&
              Contains(report->Report->After[0].RightsText, "vezetékjog 12 m²-re, jogosult: Teszt Kft."),
          "kézi sor a kimutatásban");
    report->gridRights->setCurrentCell(report->gridRights->rowCount() - 1, 0);
    report->gridRights->selectRow(report->gridRights->rowCount() - 1);
    check(report->btnRightEdit->isEnabled() && report->btnRightDelete->isEnabled(), "kézi sor gombjai");
    check(doc.UndoCaption() == "Területkimutatás: jogok", "visszavonható lépés");

    doc.Undo();
    rightApplied = false;
    doc.SetModified(modified);
    report->Recompute();
    check(!ColumnHolds(report->gridRights, 4, "Teszt Kft."), "visszavonás");
    report.reset();
    unselect();
    check(doc.Objects.size() == objects && doc.UndoCaption() == caption, "a térkép megváltozott");
}

} // namespace

void InstallAreaReportSheetSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 89, AreaReportSection);
}
