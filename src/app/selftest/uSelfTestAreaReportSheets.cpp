/*
 * Fills in two self-test sections: the area report of one parcel, and the drawing sheet made by
 * filling ODT templates. Both drive the real forms and the active map, then compare grids, files
 * and settings with values worked out here or planted beforehand. The area section is one function
 * that applies a manual right, undoes it and checks that the map is as before. The drawing sheet
 * section is a class whose steps run in a fixed order, because they share files, the sheet paper,
 * map metadata and the global AppSettings. Cleanup objects undo these changes when a section is
 * left, also after a failure halfway.
 */
#include "app/selftest/uSelfTestAreaReportSheets.h"

#include "app/fMain.h"
#include "app/fPrintArea.h"
#include "app/fSettings.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestChecks.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSample.h"
#include "data/uTableGrid.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "reports/fAreaReport.h"
#include "reports/fAreaRight.h"
#include "reports/office/fSheetData.h"
#include "reports/office/fSigners.h"
#include "reports/office/uOdtFill.h"
#include "reports/office/uOdtPackage.h"
#include "reports/office/uOfficeUtils.h"
#include "reports/office/uSheetPlaceholders.h"
#include "reports/office/uSheetTemplates.h"
#include "reports/uAreaReport.h"
#include "reports/uAreaTables.h"
#include "reports/uParcelText.h"
#include "reports/uReportTable.h"
#include "ui/uStringGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An object without a table definition matches no table, so callers can pass any map object
// without testing TableOf first.
bool SameTable(const TMapDoc& doc, const TMapObject* obj, const char* table) {
    const TTableDef* t = doc.TableOf(obj);
    return t && SameTextAscii(t->id, table);
}

// ---- section 89: the area statement of one parcel

// A parcel with a building on it, else the first parcel with a number.
TPolyEnt* AreaReportParcel(TMapDoc& doc) {
    // Fallback for maps where no building stands on a numbered parcel. It stays null when no
    // parcel polygon has a number, and the section then fails its own check.
    TPolyEnt* found = nullptr;
    for (const auto& o : doc.Objects) {
        auto* p = dynamic_cast<TPolyEnt*>(o.get());
        if (p && p->IsPolygon() && SameTable(doc, p, "FOLDRESZLETEK") &&
            !doc.GetFieldValue(p, "HRSZ").empty()) {
            found = p;
            break;
        }
    }
    // This loop starts from the buildings, so a parcel that is returned here has at least one
    // building whose area the report must show. A building whose parent parcel has no number is
    // passed over.
    for (const auto& o : doc.Objects) {
        auto* b = dynamic_cast<TPolyEnt*>(o.get());
        if (!b || !SameTable(doc, b, "EPULETEK")) continue;
        auto* parent = dynamic_cast<TPolyEnt*>(doc.ParentPolygonOf(b, "FOLDRESZLETEK"));
        if (parent && !doc.GetFieldValue(parent, "HRSZ").empty()) return parent;
    }
    return found;
}

// Independent reference value for the report: the geometric area of the buildings whose parent
// parcel is exactly this object. The sum is left unrounded, so the caller decides the rounding. A
// parcel without buildings gives 0.
double BuildingAreaOn(TMapDoc& doc, const TMapObject* parcel) {
    double sum = 0;
    for (const auto& o : doc.Objects) {
        auto* b = dynamic_cast<TPolyEnt*>(o.get());
        if (b && SameTable(doc, b, "EPULETEK") && doc.ParentPolygonOf(b, "FOLDRESZLETEK") == parcel)
            sum += doc.ObjectArea(b);
    }
    return sum;
}

// The scan starts at row 0, where these grids keep their heading, so it finds column titles as
// well as data. The match is on the whole cell text.
bool ColumnHolds(const TReportGrid* grid, int col, const std::string& text) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (CellText(grid, col, r) == text) return true;
    return false;
}

// fromEnd counts from 1: in a grid of 10 rows, 1 reads row 9, usually the total, and 2 reads row
// 8, the line just above it.
std::string LastRowCell(const TReportGrid* grid, int col, int fromEnd = 1) {
    return CellText(grid, col, grid->rowCount() - fromEnd);
}

// Selects one parcel and reads its report with several settings, then adds a manual right through
// the dialog and takes it back with undo. The controls are set from code, so Recompute is called
// before the grids are read.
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
    // The building area, object count and undo caption are taken before the form exists. The first
    // is compared with the report, the other two show at the end that the map came back unchanged.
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
    // Tells the cleanup whether an undo is still owed. The cleanup also compares the undo caption,
    // so that it cannot take back some other step when the right's own step is not on top.
    bool rightApplied = false;
    const TPutBack cleanUp([&] {
        // A failure after the right went in leaves no trace of it in the map.
        if (rightApplied && doc.UndoCaption() == "Területkimutatás: jogok") doc.Undo();
        // The form is bound to the map, so it goes before the selection is touched. On the normal
        // path it is already gone and a second reset does nothing.
        report.reset();
        unselect();
    });
    report->Bind(&doc, nullptr);
    report->cbStates->setCurrentIndex(1);
    report->cbScope->setCurrentIndex(1);
    report->Recompute();
    // This reference is read only until the next Recompute. Later checks go through report->Report
    // again, so they do not depend on the same report object surviving.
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
    // The report covers a single parcel, so the total in column 4 must equal that parcel's own
    // legal area.
    check(LastRowCell(report->gridArea, 4) == HectareText(r.After[0].LegalArea), "összes terület");
    check(ColumnHolds(report->gridArea, 7, "Megjegyzés"), "fejléc");
    check(ColumnHolds(report->gridBuilt, 0, hrsz) && LastRowCell(report->gridBuilt, 0) == "Összesen",
          "beépítettség");
    // The report holds whole square metres, so the geometric sum is rounded half up before
    // comparing: 123.49 gives 123 and 123.50 gives 124.
    const int32_t reported = r.After[0].BuildingArea;
    check(reported == static_cast<int32_t>(std::floor(built + 0.5)),
          fmt::sprintf("beépítettség: az épületek területe a geometriából: %d <> %.2f", reported, built));
    form.FSelfTestLog.push_back(
        fmt::sprintf("     területkimutatás: %s, épületek %d m² (geometria)", hrsz, reported));

    // In the simplified view the parcel takes one line, so the row just above the total must carry
    // the parcel number.
    report->cbDetail->setCurrentIndex(1);
    report->Recompute();
    check(LastRowCell(report->gridArea, 0, 2) == hrsz, "egyszerűsített: egy sor");
    // Without notes the columns run from 0 to 6. Checking column 6 as well shows that the note
    // column was dropped and not merely moved one place to the left.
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
    // The extra one is the heading row: three rights make four grid rows.
    check(report->gridRights->rowCount() == static_cast<int>(report->Report->Rights.size()) + 1 &&
              report->btnRightNew->isEnabled(),
          "Jogok sorai");

    // Saved apart from the undo step, because the flag is set back by hand after the undo.
    const bool modified = doc.Modified;
    TAreaRightArray rights = ReadManualRights(doc);
    TAreaRight right;
    right.Hrsz = hrsz;
    {
        // The dialog is never shown; clicking OK from code runs its validation and leaves the
        // outcome in result(). The block ends its life once the accepted right has been copied
        // out.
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
    // No Recompute follows, so SaveManualRights itself has to refresh both the grid and the report
    // text that the next checks read.
    report->SaveManualRights(rights);
    rightApplied = true;

    check(ColumnHolds(report->gridRights, 2, "vezetékjog") &&
              ColumnHolds(report->gridRights, 4, "Teszt Kft."),
          "kézi sor a Jogok listában");
    // The report text is put together from the three values typed above: the kind, the area 12 and
    // the holder.
    check(!report->Report->After.empty() &&
              Contains(report->Report->After[0].RightsText, "vezetékjog 12 m²-re, jogosult: Teszt Kft."),
          "kézi sor a kimutatásban");
    // The edit and delete buttons depend on the selected row. The last row is selected because the
    // manual right just added is expected there.
    report->gridRights->setCurrentCell(report->gridRights->rowCount() - 1, 0);
    report->gridRights->selectRow(report->gridRights->rowCount() - 1);
    check(report->btnRightEdit->isEnabled() && report->btnRightDelete->isEnabled(), "kézi sor gombjai");
    // No fixed rows in the report grids: the heading stays row 0 above the rights.
    check(CellText(report->gridRights, 0, 0) == "Hrsz" && CellText(report->gridRights, 4, 0) == "Jogosult",
          "a Jogok fejléce rögzített");
    check(doc.UndoCaption() == "Területkimutatás: jogok", "visszavonható lépés");

    // The flag is cleared right after the undo, so the cleanup does not undo a second time. From
    // here the parcel pointer must not be used, only its id.
    doc.Undo();
    rightApplied = false;
    doc.SetModified(modified);
    report->Recompute();
    check(!ColumnHolds(report->gridRights, 4, "Teszt Kft."), "visszavonás");
    // The form is closed and the parcel deselected before the final comparison with the baselines
    // taken at the start.
    report.reset();
    unselect();
    check(doc.Objects.size() == objects && doc.UndoCaption() == caption, "a térkép megváltozott");
}

// ---- section 108: the drawing sheet

namespace fs = std::filesystem;

// Used twice: as the content of the template's mimetype part and as the value that must come
// through the fill unchanged.
constexpr const char* OdtMime = "application/vnd.oasis.opendocument.text";

// Lists no picture. The entry for the map image found after a fill must therefore have been added
// by the fill itself.
const char* const SheetManifest =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">)"
    R"(<manifest:file-entry manifest:full-path="/" manifest:version="1.3" manifest:media-type="application/vnd.oasis.opendocument.text"/>)"
    R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
    R"(<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>)"
    R"(</manifest:manifest>)";

// The page is 210 x 297 mm with 14.99 mm margins, which leaves 210 - 29.98 = 180.02 mm by 297 -
// 29.98 = 267.02 mm for content. OdtFill checks these two figures, so a change here must be
// carried over there.
const char* const SheetStyles =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
    R"(xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3">)"
    R"(<office:automatic-styles><style:page-layout style:name="pm1"><style:page-layout-properties )"
    R"(fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="1.499cm" fo:margin-bottom="1.499cm" )"
    R"(fo:margin-left="1.499cm" fo:margin-right="1.499cm"/></style:page-layout></office:automatic-styles>)"
    R"(<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1"/>)"
    R"(</office:master-styles></office:document-styles>)";

// Packs the hard cases into one small document: a placeholder split over two spans, conditions
// spanning whole paragraphs, filling a table cell or sitting inside a line, a name without a
// value, and table and map placeholders in and beside a custom shape. The checks in OdtFill look
// for exact fragments of this text.
const char* const SheetContent =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
    R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
    R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
    R"(xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" )"
    R"(xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.3">)"
    R"(<office:automatic-styles><style:style style:name="T1" style:family="text">)"
    R"(<style:text-properties fo:font-weight="bold"/></style:style></office:automatic-styles>)"
    R"(<office:body><office:text>)"
    R"(<text:p><text:span text:style-name="T1">{mun</text:span><text:span>kaszam}</text:span>)"
    R"(<text:span> / {Az} {hrsz}</text:span></text:p>)"
    R"(<text:p>{ha_mintan}</text:p><text:p>külön</text:p><text:p>{/ha_mintan}</text:p>)"
    R"(<table:table table:name="T1"><table:table-column/><table:table-row>)"
    R"(<table:table-cell office:value-type="string"><text:p>{ha_nem_mintan}</text:p><text:p>közös</text:p>)"
    R"(<text:p>{/ha_nem_mintan}</text:p></table:table-cell></table:table-row></table:table>)"
    R"(<text:p>[{ha_mintan}egy{/ha_mintan}] {sajat_mezo} {ismeretlen}</text:p>)"
    R"(<text:p>{ha_kerulet}{kerulet} {/ha_kerulet}{fekves}</text:p>)"
    R"(<text:p>{megnevezes}</text:p>)"
    R"(<text:p>{teruletkimutatas}</text:p>)"
    R"(<text:p><draw:custom-shape draw:name="Doboz" text:anchor-type="char" svg:width="10cm" )"
    R"(svg:height="2cm" svg:x="0cm" svg:y="20cm"><text:p>{ha_mintan}TAN{/ha_mintan}</text:p>)"
    R"(<text:p>doboz:{munkaszam}</text:p><text:p>{beepitettseg}</text:p>)"
    R"(<draw:enhanced-geometry draw:type="ooxml-rect"/></draw:custom-shape>{terkep}</text:p>)"
    R"(</office:text></office:body></office:document-content>)";

// The mimetype part is added first, since an ODF package is expected to begin with it. An older
// file at the path is removed beforehand, and a missing one is no error.
void WriteSheetTestTemplate(const std::string& path) {
    TOdtPackage package;
    const std::pair<const char*, const char*> members[] = {{"mimetype", OdtMime},
                                                           {"META-INF/manifest.xml", SheetManifest},
                                                           {"styles.xml", SheetStyles},
                                                           {"content.xml", SheetContent}};
    for (const auto& [name, data] : members) package.AddPart(name).Data = data;
    std::error_code ec;
    fs::remove(path, ec);
    package.Save(path);
}

// A member of the package; empty when it or the package is missing.
std::string OdtMember(const std::string& path, const char* name) {
    // A package that cannot be loaded reads as empty text. The content checks then fail with their
    // own message instead of an exception from the reader.
    try {
        TOdtPackage package;
        package.Load(path, "", "");
        const TOdtPart* part = package.FindPart(name);
        return part ? part->Data : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// The search goes on behind the inserted text, so a replacement that contains the search text is
// not replaced again. The search text must not be empty: it would match at every position and the
// loop would not end.
void ReplaceEvery(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// The member's text without tags; spaces and tabs as they read.
std::string PlainXmlText(const std::string& xml) {
    // A plain scan that drops everything between angle brackets and adds no line breaks, so the
    // texts of neighbouring paragraphs run together. A space element gives one space, whatever
    // repeat count it carries.
    std::string out;
    for (size_t i = 0; i < xml.size();) {
        if (xml[i] == '<') {
            const size_t end = xml.find('>', i);
            const std::string tag =
                xml.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            if (tag == "text:s" || tag == "text:s/" || tag.rfind("text:s ", 0) == 0)
                out += ' ';
            else if (tag == "text:tab/")
                out += '\t';
            // A tag without a closing bracket ends the scan, and the rest of the input is dropped.
            if (end == std::string::npos) break;
            i = end + 1;
            continue;
        }
        out += xml[i++];
    }
    // The ampersand entity is decoded last. An escaped entity such as &amp;lt; thus becomes &lt;
    // as written, and is not decoded a second time to a bracket.
    for (const auto& [from, to] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        ReplaceEvery(out, from, to);
    return out;
}

// A text search over the whole member, not over one element. It expects double quotes and no
// spaces around the equals sign, and callers pass the prefixed name so that a similar attribute
// does not match.
bool HasAttr(const std::string& xml, const std::string& name, const std::string& value) {
    return Contains(xml, name + "=\"" + value + "\"");
}

// Cuts a piece for a failure message. With 600 characters wanted before the mark, a mark at 700
// starts the piece at 100, and a mark at 50 starts it at 0. When the mark is missing the piece
// starts at the beginning of the text.
std::string Excerpt(const std::string& text, const std::string& at, size_t before, size_t length) {
    const size_t pos = text.find(at);
    const size_t from = pos == std::string::npos ? 0 : (pos > before ? pos - before : 0);
    return text.substr(std::min(from, text.size()), length);
}

// A missing name and a name with an empty value are different results here. Checks that accept
// both call SheetValue(...).empty() instead.
bool HasValue(const TSheetValues& values, const char* name, const std::string& value) {
    return SheetValueIndex(values, name) >= 0 && SheetValue(values, name) == value;
}

std::string TodayLong() {
    const QDate d = QDate::currentDate();
    return HungarianLongDate(d.year(), d.month(), d.day());
}

// The tolerance itself still counts as near. Page sizes and frame sizes go through floating point
// arithmetic, so they are not compared for equality.
bool NearMm(double a, double b, double tol) {
    return std::fabs(a - b) <= tol;
}

// Holds what the steps hand to each other. Run sets the paths and the map first; each later step
// may rely on files, paper, metadata or settings left by the earlier ones, so the steps are not
// independent tests.
class TDrawingSheetArea {
public:
    explicit TDrawingSheetArea(TMainForm& form) : FForm(form), Check("rajzlap") {}
    void Run();

private:
    void OdtFill();
    void FactoryTemplates();
    void PrintWindow();
    void SheetValues();
    void FactoryFill();
    void AreaTables();
    void SheetDialog();
    void FirmSettings();
    void EingValues();
    void KeepBesideLog(const std::string& suffix);
    // Reads the output file anew on each call and so shows the latest fill. Once KeepBesideLog has
    // moved the file away, this returns empty text until the next fill.
    std::string Content() const { return OdtMember(FFilled, "content.xml"); }
    // Dereferences the form without a test, so it may be used only while the print window is known
    // to exist. PrintWindow makes sure of that for the steps after it.
    TPrintAreaForm& Print() const { return *FForm.PrintAreaForm(); }
    void MakeSheet(const std::string& templatePath, const std::string& failPrefix);

    TMainForm& FForm;
    const TAreaCheck Check;
    // File names are appended to FFolder and FFactory by plain concatenation, so both must end
    // with a separator. FM is the factory template meresi_vazlat.odt.
    std::string FFolder, FTemplate, FFilled, FFactory, FM;
    // Read from the factory template in FactoryTemplates and passed to every later MakeSheet, so
    // that step has to run before the first sheet is made.
    TSheetPaper FPaper;
    // Describes the last MakeSheet only, which clears it before each fill.
    TSheetFillResult FResult;
    // The active map, owned by the main form.
    TMapDoc* FMap = nullptr;
};

// Tests the fill on its own, with a small template and hand-made values. The template file it
// writes stays on disk, because AreaTables fills it again with real data.
void TDrawingSheetArea::OdtFill() {
    // The article follows the spoken number, not the digit alone: 5 and 512 begin with a vowel
    // sound and take az, while 15 is read tizenöt and takes a. In the same way 1000 (ezer) takes
    // az, but 100 (száz) and 10000 (tízezer) take a.
    for (const auto& [word, article] :
         std::initializer_list<std::pair<const char*, const char*>>{{"1234/5", "az"},
                                                                    {"5", "az"},
                                                                    {"15", "a"},
                                                                    {"512", "az"},
                                                                    {"50", "az"},
                                                                    {"100", "a"},
                                                                    {"1000", "az"},
                                                                    {"10000", "a"},
                                                                    {"0123/4", "a"},
                                                                    {"Árok", "az"},
                                                                    {"kert", "a"},
                                                                    {"2", "a"},
                                                                    {"1", "az"},
                                                                    {"", "a"}})
        Check(HungarianArticle(word) == article, "névelő");
    const std::string date = HungarianLongDate(2026, 11, 2);
    Check(date == "2026. november 2.", "dátum: " + date);
    WriteSheetTestTemplate(FTemplate);
    // Names come in order of first appearance and once each, though munkaszam occurs twice. A name
    // used in a condition counts, so mintan is listed; the article, the map marker and the
    // condition markers are not.
    const std::string names = JoinedTexts(OdtTemplatePlaceholders(FTemplate));
    Check(names == "munkaszam,hrsz,mintan,sajat_mezo,ismeretlen,kerulet,fekves,megnevezes,teruletkimutatas,"
                   "beepitettseg",
          "helykitöltők: " + names);
    TSheetPaper page;
    const bool read = ReadOdtPageSetup(FTemplate, page);
    Check(read && NearMm(PaperUsableWidth(page), 180.02, 0.01) &&
              NearMm(PaperUsableHeight(page), 267.02, 0.01) && PaperSizeIndex(page) == 1,
          fmt::sprintf("lap: %.1f x %.1f", page.Width, page.Height));
    // The size index ignores orientation: 420 x 297 is recognised as the same size as 297 x 420.
    const TSheetPaper a3{420, 297, 10, 10, 12, 12};
    Check(PaperSizeIndex(a3) == 2, "A3 fekvő: lapméret");

    // The picture data is just three letters, so the size cannot come from it. The 100 and 150
    // must return in the document as 100mm and 150mm.
    const TSheetImage image{"PNG", "png", "image/png", 100, 150};
    // One table object serves both placeholders. Its heading cell spans 3 columns, which the
    // checks look for as a column span of 3, and its heading row must become a repeating table
    // header.
    auto table = std::make_shared<TReportTable>(3, 0);
    SetReportCell(*table, AddReportRow(*table, rkHeading), 0, "Fejléc", caCenter, true, "", 3);
    const int32_t row = AddReportRow(*table, rkData);
    SetReportCell(*table, row, 0, "tábla-a", caLeft, false);
    SetReportCell(*table, row, 1, "123", caRight, false);
    const TSheetTables tables{{"teruletkimutatas", table}, {"beepitettseg", table}};

    // Two passes cover both sides of the mintan condition and of the page setup. The first sets
    // mintan and passes a default paper, which must leave the template's page alone; the second
    // has mintan empty and asks for A3 landscape.
    for (int fill = 0; fill < 2; ++fill) {
        const bool first = fill == 0;
        // Both ismeretlen and kerulet have no value here, yet only ismeretlen may be reported as
        // missing: kerulet stands inside its own condition, which drops it. The value of
        // megnevezes holds placeholders itself, and these must be expanded too.
        const TSheetValues values{"munkaszam=2026/1",
                                  "hrsz=512",
                                  "sajat_mezo=saját",
                                  "fekves=belterület",
                                  "megnevezes={az} {hrsz} helyrajzi számú földrészlet megosztásáról",
                                  first ? "mintan=1" : "mintan="};
        // The previous output goes first, so a fill that writes nothing cannot pass on the file of
        // the pass before.
        std::error_code ec;
        fs::remove(FFilled, ec);
        TSheetFillResult r;
        FillOdtTemplate(r, FTemplate, FFilled, values, image, first ? TSheetPaper{} : a3, tables);
        Check(r.Pictures == 1 && r.Tables == 2 && r.Missing == "ismeretlen",
              fmt::sprintf("kitöltés: %d kép, %d táblázat, ismeretlen: %s", r.Pictures, r.Tables, r.Missing));
        const std::string c = Content();
        Check(!Contains(c, "{teruletkimutatas}") && !Contains(c, "{beepitettseg}"),
              "táblázatok: jelölő maradt");
        Check(HasAttr(c, "table:number-columns-spanned", "3") && Contains(c, ">tábla-a<") &&
                  Contains(c, "<table:table-header-rows>"),
              "táblázatok: tartalom: " + Excerpt(c, "tábla-a", 600, 900));
        // ODF allows a table inside a text box but not inside a custom shape. The shape from the
        // template must therefore have become a text box, with the table lying between its opening
        // and closing tags.
        const size_t box = c.find("<draw:text-box");
        const size_t inner = box == std::string::npos ? box : c.find("<table:table ", box);
        Check(box != std::string::npos && inner != std::string::npos &&
                  inner < c.find("</draw:text-box>", box) && !Contains(c, "draw:custom-shape"),
              "táblázatok: szövegdoboz: " + Excerpt(c, "<draw:text-box", 0, 1200));
        // A table takes the place of a whole paragraph; the check wants a paragraph to follow
        // directly after a table.
        Check(Contains(c, "</table:table><text:p"),
              "táblázatok: utána bekezdés: " + Excerpt(c, "</table:table>", 100, 300));
        // The number 2026/1 must appear as one run although its placeholder was split over two
        // spans. The capital form {Az} turns into Az in front of 512.
        Check(Contains(c, ">2026/1<") && Contains(c, " / Az 512<"), "szétszabdalt futam / névelő: " + c);
        Check(!Contains(c, "{ha_") && !Contains(c, "{/ha_") && !Contains(c, "{terkep}"),
              "jelölők maradtak: " + c);
        // A placeholder without a value stays in the text as written, so the reader of the sheet
        // can see it.
        Check(Contains(c, "saját {ismeretlen}"), "ismeretlen helykitöltő: " + c);
        Check(Contains(c, ">belterület<") &&
                  Contains(c, ">az 512 helyrajzi számú földrészlet megosztásáról<") &&
                  Contains(c, ">doboz:2026/1<") && Contains(c, ">TAN<") == first,
              "kerület, megnevezés, szövegdoboz: " + c);
        // When the condition empties the table cell, the cell itself and an empty paragraph must
        // remain. With mintan set the inline condition gives [egy], without it [].
        if (first)
            Check(Contains(c, "külön") && !Contains(c, "közös") && Contains(c, "[egy]") &&
                      Contains(c, "<table:table-cell") && Contains(c, "<text:p/>"),
                  "külön aláírás: " + c);
        else
            Check(!Contains(c, "külön") && Contains(c, "közös") && Contains(c, "[]"), "közös aláírás: " + c);
        Check(HasAttr(c, "svg:width", "100mm") && HasAttr(c, "svg:height", "150mm") &&
                  HasAttr(c, "xlink:href", "Pictures/velm_terkep1.png") && Contains(c, "xmlns:xlink="),
              "kép: " + c);
        // The unchanged page keeps the template's own figures in cm, to the letter. A replaced
        // page is written in mm, so 420 x 297 with margins 10 and 12 can be told from the
        // original.
        const std::string st = OdtMember(FFilled, "styles.xml");
        if (first)
            Check(HasAttr(st, "fo:page-width", "21cm") && HasAttr(st, "fo:margin-left", "1.499cm") &&
                      !Contains(st, "landscape"),
                  "lap marad: " + st);
        else
            Check(HasAttr(st, "fo:page-width", "420mm") && HasAttr(st, "fo:page-height", "297mm") &&
                      HasAttr(st, "style:print-orientation", "landscape") &&
                      HasAttr(st, "fo:margin-left", "10mm") && HasAttr(st, "fo:margin-top", "12mm"),
                  "A3 fekvő: " + st);
        const std::string manifest = OdtMember(FFilled, "META-INF/manifest.xml");
        Check(HasAttr(manifest, "manifest:full-path", "Pictures/velm_terkep1.png") &&
                  Contains(manifest, "=\"image/png\""),
              "manifest: " + manifest);
        Check(!OdtMember(FFilled, "Pictures/velm_terkep1.png").empty(), "a kép nincs a csomagban");
        Check(OdtMember(FFilled, "mimetype") == OdtMime, "mimetype");
    }
}

// Checks the templates and drawing types that come with the program, and takes over the factory
// template's paper for the later steps.
void TDrawingSheetArea::FactoryTemplates() {
    Check(fs::exists(FM), "nincs gyári sablon: " + FM);
    const TSheetTemplates list = ListSheetTemplates(false);
    std::string title;
    for (const TSheetTemplate& t : list)
        if (SameTextAscii(fs::path(t.Path).filename().string(), "meresi_vazlat.odt")) title = t.Title;
    Check(title == "Mérési vázlat", "a sablonlistában nincs a gyári sablon: " + title);
    const std::string k = FFactory + "kituzesi_vazrajz.odt";
    Check(list.size() >= 6 && ReadOdtTitle(k) == "Kitűzési vázrajz" &&
              ReadOdtMetaText(k, "meta:keyword") == "kitűzési vázrajz",
          "gyári sablonok");
    std::vector<std::string> types, titles;
    LoadDrawingTypes(types, titles);
    // Gives the position of a type, or the list size when it is absent. A result below the size
    // means found; for Típus the size itself is required, which shows that a column title was not
    // loaded as a type.
    const auto at = [&](const char* name) {
        return std::find(types.begin(), types.end(), name) - types.begin();
    };
    const size_t split = static_cast<size_t>(at("megosztás"));
    Check(types.size() >= 20 && titles.size() == types.size() && split < types.size() &&
              Contains(titles[split], "{hrsz}") &&
              static_cast<size_t>(at("kitűzési vázrajz")) < types.size() &&
              static_cast<size_t>(at("Típus")) == types.size(),
          "rajztípusok: " + JoinedTexts(types));
    // Comparing neighbours is enough to prove the order of the whole list. Writing i + 1 < size
    // keeps an empty list from wrapping around, as size - 1 would.
    for (size_t i = 0; i + 1 < types.size(); ++i)
        Check(NaturalCompareText(types[i], types[i + 1]) <= 0,
              "rajztípusok: nem ábécérendben: " + types[i] + " / " + types[i + 1]);
    const bool read = ReadOdtPageSetup(FM, FPaper);
    Check(read && PaperSizeIndex(FPaper) == 1 && FPaper.Width < FPaper.Height &&
              NearMm(PaperUsableWidth(FPaper), 180, 0.1) && NearMm(PaperUsableHeight(FPaper), 267, 0.1),
          fmt::sprintf("gyári sablon lapja: %.1f x %.1f", FPaper.Width, FPaper.Height));
}

void TDrawingSheetArea::PrintWindow() {
    // The action runs only when the window is closed, so a window already open is used as it
    // stands.
    if (!FForm.IsPrintWindowShown()) ExecuteAction(FForm, "acPrint");
    TPrintAreaForm* w = FForm.PrintAreaForm();
    const bool shown = FForm.IsPrintWindowShown() && w;
    // Button positions are mapped to window coordinates before they are compared, because the
    // buttons may have different parents. The sheet button must end within the window height and
    // the close button must start to the right of it.
    const QPoint sheet = shown ? w->btnSheet->mapTo(w, QPoint(0, 0)) : QPoint();
    Check(shown && w->btnSheet->isVisible() && sheet.y() + w->btnSheet->height() <= w->height() &&
              w->btnClose->mapTo(w, QPoint(0, 0)).x() >= sheet.x() + w->btnSheet->width(),
          "nyomtatási ablak: Rajzlap gomb");
    // Takes the first map in paint order that has objects, since the frame needs bounds to be
    // centred on.
    TMapDoc* printed = nullptr;
    for (TMapDoc* m : FForm.VisibleMapsInPaintOrder())
        if (!m->Objects.empty()) {
            printed = m;
            break;
        }
    Check(printed != nullptr, "nincs nyomtatható térkép");
    const TBBox b = printed->DocumentBounds();
    w->MoveFrameTo({(b.MinX + b.MaxX) / 2, (b.MinY + b.MaxY) / 2});
    w->FArea->View.clear();
    // Each control is followed by an explicit ValueChange call, which carries its value into the
    // frame. The size boxes are in centimetres and the frame in millimetres: 10 and 15 become 100
    // and 150, the picture size that FactoryFill expects.
    w->cbScale->setCurrentText("1000");
    w->ValueChange(w->cbScale);
    w->SetRotation(0);
    w->seW->setValue(10);
    w->ValueChange(w->seW);
    w->seH->setValue(15);
    w->ValueChange(w->seH);
    const TPrintArea& frame = w->EditedFrame();
    Check(NearMm(frame.Width, 100, 1e-6) && NearMm(frame.Height, 150, 1e-6) && frame.Scale == 1000,
          "terület mérete");
}

// Collects the placeholder values in three rounds, changing where the signers come from. The
// metadata written here is left in place on purpose: FactoryFill and SheetDialog look for the same
// work number, parcel number and title.
void TDrawingSheetArea::SheetValues() {
    TAttrList& meta = FMap->Meta;
    meta.SetValue("rajzlap.munkaszam", "ÖNTESZT-108");
    meta.SetValue("rajzlap.hrsz", "1234/5");
    meta.SetValue("rajzlap.megnevezes", "{az} {hrsz} helyrajzi számú földrészlet megosztásáról");
    meta.SetValue("rajzlap.mintan", "1");
    meta.SetValue("rajzlap.keszites_datum", "");
    FillSampleStaffSettings();
    TSheetValues v;
    // The frame's scale goes in as a number and comes out under ma as 1000.
    CollectSheetPlaceholders(FMap, Print().EditedFrame().Scale, v);
    const std::string year = std::to_string(QDate::currentDate().year());
    Check(HasValue(v, "munkaszam", "ÖNTESZT-108") && HasValue(v, "ma", "1000") &&
              HasValue(v, "evszam", year) && HasValue(v, "keszites_datum", TodayLong()) &&
              HasValue(v, "vallalkozas_nev", "Első Kft.") && HasValue(v, "mintan", "1") &&
              HasValue(v, "keszites_hely", "Tatabánya") && HasValue(v, "keszito_nev", SampleStaffNames[0]) &&
              HasValue(v, "mintan_gdt", "GDT-2"),
          "értékek: " + JoinedTexts(v));
    // Signers stored on the map win over the settings: the firm changes, and its place changes
    // with it from Tatabánya to Budapest. The quality signer is now the same person as the maker,
    // so mintan, the switch for a separate signature, must be empty.
    meta.SetValue("alairo.vallalkozas", "Második Bt.");
    meta.SetValue("alairo.mintan", SampleStaffNames[0]);
    CollectSheetPlaceholders(FMap, 0, v);
    Check(HasValue(v, "vallalkozas_nev", "Második Bt.") && HasValue(v, "keszites_hely", "Budapest") &&
              HasValue(v, "keszito_nev", SampleStaffNames[0]) &&
              HasValue(v, "mintan_nev", SampleStaffNames[0]) && HasValue(v, "keszito_irm", "IRM-1") &&
              SheetValue(v, "mintan").empty(),
          "a térkép aláírói: " + JoinedTexts(v));
    meta.SetValue("alairo.vallalkozas", "");
    meta.SetValue("alairo.mintan", "");
    // An ISO date in the metadata is printed in the long form, 2026. november 2. The later steps
    // still expect this date.
    meta.SetValue("rajzlap.keszites_datum", "2026-11-02");
    // With no maker in the settings, the maker's name and numbers are taken from the quality
    // signer. One person then fills both roles and no separate signature is wanted.
    AppSettings.Sheet.maker.clear();
    CollectSheetPlaceholders(FMap, 0, v);
    Check(HasValue(v, "keszites_datum", "2026. november 2.") && HasValue(v, "mintan", "") &&
              HasValue(v, "keszito_nev", SampleStaffNames[1]) && HasValue(v, "keszito_fig", "FIG-2") &&
              HasValue(v, "keszito_irm", "IRM-2"),
          "dátum, azonos készítő: " + JoinedTexts(v));
}

// Builds a sheet through the print window, as the program does. The old file and old result are
// cleared first, so that what the caller checks belongs to this call. The print frame supplies the
// picture and FPaper the page.
void TDrawingSheetArea::MakeSheet(const std::string& templatePath, const std::string& failPrefix) {
    std::error_code ec;
    fs::remove(FFilled, ec);
    std::string error;
    FResult = {};
    Print().BuildSheetDocument(error, templatePath, FFilled, FPaper, FResult);
    Check(error.empty(), failPrefix + error);
}

void TDrawingSheetArea::KeepBesideLog(const std::string& suffix) {
    // Without a run name there is no log to stand beside, and the output stays where it is for the
    // final cleanup.
    if (FForm.FSelfTestRunName.empty()) return;
    const std::string kept = SelfTestSideFile(FForm.FSelfTestRunName, suffix);
    std::error_code ec;
    fs::remove(kept, ec);
    // Copying and then deleting also works when the log lies on another drive, where a plain
    // rename may fail. If the copy fails, the source is kept.
    fs::copy_file(FFilled, kept, ec);
    if (!ec) fs::remove(FFilled, ec);
}

void TDrawingSheetArea::FactoryFill() {
    // SheetValues ended with the maker cleared, so the sample staff is loaded again to have two
    // different signers in the first sheet.
    FillSampleStaffSettings();
    MakeSheet(FM, "mentés: ");
    Check(FResult.Pictures == 1 && FResult.Missing.empty(),
          fmt::sprintf("gyári sablon: %d kép, ismeretlen: %s", FResult.Pictures, FResult.Missing));
    std::string c = Content();
    Check(HasAttr(c, "svg:width", "100mm") && HasAttr(c, "svg:height", "150mm") &&
              Contains(c, "<draw:text-box") && !Contains(c, "<draw:custom-shape"),
          "gyári sablon: kép, szövegkeret");
    std::string text = PlainXmlText(c);
    Check(Contains(text, "ÖNTESZT-108") &&
              Contains(text, "az 1234/5 helyrajzi számú földrészlet megosztásáról"),
          "gyári sablon: " + text);
    Check(Contains(text, "Tatabánya, 2026. november 2."),
          "gyári sablon: hely, dátum: " + Excerpt(text, "Tatab", 20, 80));
    Check(Contains(text, "Minőséget tanúsító") && Contains(text, SampleStaffNames[1]) &&
              Contains(text, "IRM-2"),
          "gyári sablon: a minőséget tanúsító");
    Check(Contains(text, SampleStaffNames[0]), "gyári sablon: a készítő");
    // Any opening brace left in the text means a placeholder or condition marker was not resolved.
    Check(!Contains(text, "{"), "gyári sablon: helykitöltő maradt: " + Excerpt(text, "{", 40, 120));
    Check(!Contains(PlainXmlText(OdtMember(FFilled, "styles.xml")), "{"), "gyári sablon: fej- / lábléc");
    // This moves the filled file away, so all checks on the first sheet have to come before it.
    KeepBesideLog("meresi_vazlat.odt");

    // Second sheet with one person in both roles: the box of the quality signer must vanish along
    // with the first person's name and number, while the second person's numbers stay.
    AppSettings.Sheet.maker.clear();
    MakeSheet(FM, "mentés: ");
    text = PlainXmlText(Content());
    Check(!Contains(text, "Minőséget tanúsító") && !Contains(text, SampleStaffNames[0]) &&
              Contains(text, SampleStaffNames[1]) && Contains(text, "FIG-2") && Contains(text, "IRM-2") &&
              !Contains(text, "IRM-1") && !Contains(text, "{"),
          "gyári sablon szövegdoboza (azonos készítő): " + text);
    // An EMF header carries the signature " EMF" at byte 40. The size is tested first because
    // substr throws when the start lies beyond the end, as it would for a missing picture.
    const std::string emf = OdtMember(FFilled, "Pictures/velm_terkep1.emf");
    const TPrintArea& frame = Print().EditedFrame();
    Check(emf.size() > 1000 && emf.substr(40, 4) == " EMF",
          fmt::sprintf("EMF: %d bájt (%s, %.1f; %.1f)", static_cast<int>(emf.size()), frame.View,
                       frame.Center.X, frame.Center.Y));
    FForm.FSelfTestLog.push_back("     rajzlap: a gyári sablon kitöltve, a térképrészlet 100 x 150 mm");
}

void TDrawingSheetArea::AreaTables() {
    // Uses the small template from OdtFill, since it has both table placeholders, but fills it
    // from the map this time.
    MakeSheet(FTemplate, "területkimutatás: mentés: ");
    const std::string text = PlainXmlText(Content());
    Check(FResult.Tables == 2 && Contains(text, "Beépítettség") && Contains(text, "Helyrajzi szám") &&
              Contains(text, "Összesen") && !Contains(text, "{beepitettseg}"),
          fmt::sprintf("területkimutatás: %d táblázat, %s", FResult.Tables, text.substr(0, 400)));
    std::string line = "     rajzlap: területkimutatás és beépítettség táblázatként";
    if (!FResult.Notes.empty()) {
        // The two-character line end is replaced first. The other way round, "a\r\nb" would keep a
        // stray carriage return in front of the semicolon.
        std::string notes = FResult.Notes;
        ReplaceEvery(notes, "\r\n", "; ");
        ReplaceEvery(notes, "\n", "; ");
        line += " (" + notes + ")";
    }
    FForm.FSelfTestLog.push_back(line);
    KeepBesideLog("teruletkimutatas.odt");
}

void TDrawingSheetArea::SheetDialog() {
    // Set before the dialog is prepared, so that the dialog finds the factory template as the
    // stored choice.
    AppSettings.Sheet.template_ = FM;
    auto dialog = std::make_unique<TSheetDataForm>(nullptr);
    dialog->Prepare(FMap, &Print().EditedFrame(), false, "");
    dialog->show();
    // Pending events are handled so that the window is really shown and laid out before its
    // widgets are examined.
    SelfTestProcessMessages();
    const TStringGridModel* rows = dialog->gTemplates->Model();
    // Reads from the row that is current at the time of the call, so it follows each
    // FillTemplateGrid. No current row gives empty text.
    const auto cell = [&](int col) {
        const int r = dialog->gTemplates->CurrentDataRow();
        return r >= 0 && r < rows->RowCount() ? rows->Cell(r, col) : std::string();
    };
    Check(rows->RowCount() > 1 && !dialog->SelectedTemplatePath().empty() && !cell(2).empty(),
          "ablak: sablonlista");
    dialog->FillTemplateGrid(FM);
    Check(SameTextAscii(dialog->SelectedTemplatePath(), FM) && cell(0) == "Mérési vázlat" &&
              cell(1) == "rajzlap" && cell(2) == "gyári",
          "ablak: gyári sablon");

    // The handlers are called by hand after each change. A3 upright gives 297 x 420 with the size
    // boxes locked, and the landscape choice swaps the two numbers.
    dialog->cbPaper->setCurrentIndex(2);
    dialog->PaperChange(dialog->cbPaper);
    Check(dialog->seW->value() == 297 && dialog->seH->value() == 420 && !dialog->seW->isEnabled(),
          "ablak: A3 álló");
    dialog->cbOrient->setCurrentIndex(1);
    dialog->PaperChange(dialog->cbOrient);
    Check(dialog->seW->value() == 420 && dialog->seH->value() == 297, "ablak: A3 fekvő");
    // The last entry is the custom size: it unlocks the boxes and keeps the 420 x 297 already
    // there. Changing only the width to 500 therefore leaves 297 as the height and the orientation
    // at landscape.
    dialog->cbPaper->setCurrentIndex(dialog->cbPaper->count() - 1);
    dialog->PaperChange(dialog->cbPaper);
    dialog->seW->setValue(500);
    dialog->SizeChange(dialog->seW);
    dialog->seML->setValue(20);
    dialog->SizeChange(dialog->seML);
    const TSheetPaper custom = dialog->GetPaper();
    Check(dialog->seW->isEnabled() && custom.Width == 500 && custom.Height == 297 && custom.Left == 20 &&
              dialog->cbOrient->currentIndex() == 1,
          "ablak: egyéni lap");

    // The maker list has one entry more than the two sample staff members. Its first entry is
    // current because FactoryFill left the maker cleared.
    const TSignersFrame& signers = *dialog->Signers;
    Check(signers.cbFirm->currentText() == "Első Kft." &&
              signers.cbQa->currentText() == SampleStaffNames[1] && signers.cbMaker->count() == 3 &&
              signers.cbMaker->currentIndex() == 0,
          "ablak: aláírók");
    // Only values that belong to the job are listed here. The firm's name and place come from the
    // signer data and must not show up as editable work fields.
    const std::vector<std::string> work = dialog->WorkValueNames();
    const auto has = [&](const char* n) { return std::find(work.begin(), work.end(), n) != work.end(); };
    Check(has("munkaszam") && has("keszites_datum") && !has("vallalkozas_nev") && !has("keszites_hely"),
          "ablak: munka adatai: " + JoinedTexts(work));
    Check(dialog->edMunkaszam->text() == "ÖNTESZT-108" && dialog->edHrsz->text() == "1234/5" &&
              dialog->deDate->date() == QDate(2026, 11, 2) && dialog->cbType->currentText() == "megosztás" &&
              dialog->vleExtra->isHidden(),
          "ablak: mezők: " + dialog->cbType->currentText().toStdString());
    Check(dialog->SelectDrawingType("kitűzési vázlat") &&
              dialog->edMegnevezes->text().contains("kitűzéséről"),
          "ablak: rajztípus");
    // Picking a template that has a drawing type of its own switches the type along with it.
    const std::string k = FFactory + "kituzesi_vazrajz.odt";
    dialog->FillTemplateGrid(k);
    Check(SameTextAscii(dialog->SelectedTemplatePath(), k) &&
              dialog->cbType->currentText() == "kitűzési vázrajz",
          "ablak: a sablon rajztípusa");
    // A title typed by hand fits no known type, so the type falls back to the first entry. The
    // next template change must then leave that title alone.
    dialog->edMegnevezes->setText("egyedi megnevezés");
    Check(dialog->cbType->currentIndex() == 0, "ablak: egyéni megnevezés");
    // This template has placeholders the dialog has no fixed field for, such as szint and cim.
    // They must appear in the extra list, which was hidden until now.
    dialog->FillTemplateGrid(FFactory + "alaprajz.odt");
    const std::vector<std::string>& extra = dialog->ExtraKeyNames();
    const auto hasExtra = [&](const char* n) {
        return std::find(extra.begin(), extra.end(), n) != extra.end();
    };
    Check(dialog->edMegnevezes->text() == "egyedi megnevezés" && dialog->vleExtra->isVisible() &&
              hasExtra("szint") && hasExtra("cim"),
          "ablak: alaprajz: " + JoinedTexts(extra));
    SelfTestProcessMessages();
    FForm.SnapshotWindow(dialog.get(), "rajzlap_alaprajz");
    // Back to the usual type and template, so the layout is measured in the ordinary state and not
    // with the floor plan's extra fields.
    dialog->SelectDrawingType("megosztás");
    dialog->FillTemplateGrid(FM);
    SelfTestProcessMessages();
    const QWidget* right = dialog->pnlRight;
    // Lower edge of a widget in the coordinates of an enclosing widget; mapTo needs the second one
    // to be an ancestor of the first.
    const auto bottomIn = [](const QWidget* w, const QWidget* in) {
        return w->mapTo(in, QPoint(0, w->height())).y();
    };
    // QRect::bottom() is the last row inside the rectangle: a height of 100 starting at 0 gives
    // 99, while bottomIn gives 100 for a widget that fills it. The added one evens this out.
    Check(dialog->gbPaper->mapTo(right, QPoint(0, 0)).y() >= bottomIn(dialog->gbWork, right) &&
              bottomIn(dialog->gbPaper, right) <= right->contentsRect().bottom() + 1 &&
              bottomIn(dialog->vleExtra, dialog->gbWork) <= dialog->gbWork->contentsRect().bottom() + 1,
          "ablak: elrendezés");
    FForm.SnapshotWindow(dialog.get(), "rajzlap");
    dialog->hide();
}

void TDrawingSheetArea::FirmSettings() {
    const TAreaCheck settings("rajzlap: Beállítások");
    auto dialog = std::make_unique<TSettingsForm>(nullptr);
    // Puts the sample firms and staff back, as the earlier steps have changed the settings. The
    // dialog then loads its own working lists from them.
    FillSampleStaffSettings();
    dialog->LoadFromSettings(nullptr);
    TSettingsForm& d = *dialog;
    // The grids carry their titles in the header: two entries each.
    Check(d.Pages->isTabVisible(d.Pages->indexOf(d.tsFirm)) &&
              d.Pages->tabText(d.Pages->indexOf(d.tsFirm)) == "Vállalkozás" && d.gridFirms->rowCount() == 2 &&
              d.gridStaff->rowCount() == 2 && d.edFirmName->text() == "Első Kft." &&
              d.edStaffName->text() == SampleStaffNames[1] && d.gridStaff->currentRow() == 1,
          "Beállítások: vállalkozás lap");
    d.Pages->setCurrentWidget(d.tsFirm);
    d.show();
    SelfTestProcessMessages();
    FForm.SnapshotWindow(&d, "beallitasok_vallalkozas");
    const std::string layout = CheckStaffPageLayout(d);
    Check(layout.empty(), "Beállítások: vállalkozás lap elrendezés: " + layout);
    d.hide();
    // Typing into the edit box must reach the grid cell at once, without a save.
    d.edFirmPlace->setText("Tata");
    Check(CellText(d.gridFirms, 2, 0) == "Tata", "Beállítások: szerkesztés a táblázatba");
    // A new firm is appended and becomes the current row, so the edits that follow go to the new
    // entry.
    d.btnFirmAddClick();
    Check(d.gridFirms->rowCount() == 3 && d.gridFirms->currentRow() == 2 &&
              d.edFirmName->text() == "Új vállalkozás",
          "Beállítások: új vállalkozás");
    d.edFirmName->setText("Harmadik Kft.");
    d.btnStaffAddClick();
    d.edStaffName->setText(SampleStaffNames[1]);
    std::string error;
    // The new staff member was given the name of an existing one, which must be refused. The same
    // string then takes the message for the empty name.
    d.CheckFirmsAndStaff(error);
    Check(Contains(error, "azonos"), "Beállítások: azonos név");
    d.edStaffName->setText("");
    d.CheckFirmsAndStaff(error);
    Check(Contains(error, "nincs neve"), "Beállítások: üres név");
    const std::string third = "Harmadik Minta Péter";
    d.edStaffName->setText(QString::fromStdString(third));
    d.edStaffGdt->setText("GDT-3");
    // Deletes the first person, so the second moves up to row 0 and the new one to row 1. The
    // lists stored below are checked in this order.
    d.gridStaff->setCurrentCell(0, 0);
    d.btnStaffDeleteClick();
    Check(d.gridStaff->rowCount() == 2 && d.edStaffName->text() == SampleStaffNames[1],
          "Beállítások: törlés");
    // This writes to the global AppSettings, not to a copy. Run puts the former settings back at
    // the end.
    Check(d.StoreToSettings(nullptr), "Beállítások: mentés");
    const TSettingsSheet& sheet = AppSettings.Sheet;
    Check(sheet.Firms.size() == 3 && sheet.Firms[0].place == "Tata" &&
              sheet.Firms[2].name == "Harmadik Kft." && sheet.Staff.size() == 2 &&
              sheet.Staff[1].name == third && sheet.Staff[1].gdt == "GDT-3",
          "Beállítások: listák");
    // The maker now names the person who was just deleted. The quality signer must step in for the
    // missing name, and mintan becomes empty since both roles fall to one person. No map is
    // passed, so the values come from the settings.
    AppSettings.Sheet.maker = SampleStaffNames[0];
    TSheetValues v;
    CollectSheetPlaceholders(nullptr, 0, v);
    Check(HasValue(v, "vallalkozas_nev", "Első Kft.") && HasValue(v, "keszites_hely", "Tata") &&
              HasValue(v, "keszito_nev", SampleStaffNames[1]) && HasValue(v, "mintan_gdt", "GDT-2") &&
              SheetValue(v, "mintan").empty(),
          "Beállítások: " + JoinedTexts(v));
}

// Looks for a map on which the change area yields parcels, and checks the values read from them.
// Maps without a template, a parcel table or objects are passed over.
void TDrawingSheetArea::EingValues() {
    TPrintArea frame;
    for (const auto& m : FForm.FMaps) {
        TMapDoc& map = *m;
        if (!map.Template || !map.Template->TableByName("FOLDRESZLETEK") || map.Objects.empty()) continue;
        const TBBox b = map.DocumentBounds();
        // A wide frame around the middle of the map: 2000 mm at a scale of 1:1000 covers 2 km by 2
        // km on the ground.
        frame.Center = {(b.MinX + b.MaxX) / 2, (b.MinY + b.MaxY) / 2};
        frame.Scale = 1000;
        frame.Width = frame.Height = 2000;
        map.ClearSelection();
        const std::string ids = map.Meta.Value("gmlGeobjIds");
        map.Meta.SetValue("gmlGeobjIds", "");
        TSheetValues v;
        int32_t parcels = 0;
        {
            // The map's own id list goes back as soon as the inner block ends, even if the call
            // throws, and so before the checks below can fail.
            const TPutBack back([&] { map.Meta.SetValue("gmlGeobjIds", ids); });
            parcels = SheetValuesFromChangeArea(&map, &frame, v);
        }
        if (parcels == 0) continue;
        // The title belongs to the user, so it must be absent from these values altogether; an
        // empty entry would not do.
        Check(!SheetValue(v, "hrsz").empty() && SheetValue(v, "telepules") == "Tatabánya" &&
                  SheetValueIndex(v, "megnevezes") < 0,
              fmt::sprintf("E-ING: %d földrészlet, %s", parcels, JoinedTexts(v)));
        FForm.FSelfTestLog.push_back(fmt::sprintf("     rajzlap, E-ING: %d földrészlet, %s, %s", parcels,
                                                  SheetValue(v, "telepules"), SheetValue(v, "fekves")));
        // One map with parcels is enough. The failure after the loop is reached only when no map
        // gave a single parcel.
        return;
    }
    Check.Fail(fmt::sprintf("E-ING: %d földrészlet, %s", 0, ""));
}

// Sets up the paths and runs the steps in the order their shared data needs: the test template and
// the factory paper first, then the print frame, the metadata, and after that the sheets and
// dialogs that use them.
void TDrawingSheetArea::Run() {
    FFolder = (fs::path(SelfTestTempFolder()) / "velm_selftest_rajzlap").string() + "/";
    fs::create_directories(FFolder);
    FTemplate = FFolder + "sablon.odt";
    FFilled = FFolder + "kitoltott.odt";
    FFactory = (fs::path(SheetFactoryTemplateFolder()) / "").string();
    FM = FFactory + "meresi_vazlat.odt";
    FMap = FForm.FActiveMap;
    Check(FMap != nullptr, "nincs aktív térkép");
    const TMarkedUndoStep step(FForm, "rajzlap");
    // Declared before cleanUp, so it runs after it: locals are destroyed in reverse order, and the
    // settings and metadata are back before the print window closes.
    const TPutBack closePrint([this] {
        if (FForm.IsPrintWindowShown()) Print().btnCloseClick(&Print());
    });
    OdtFill();
    FactoryTemplates();
    PrintWindow();

    // Full copies, taken before SheetValues makes the first change to the settings and metadata. A
    // step that changes either and is placed above these lines would not be undone.
    const TAppSettings settings = AppSettings;
    const TAttrList meta = FMap->Meta;
    const bool modified = FMap->Modified;
    TMapDoc* map = FMap;
    const TPutBack cleanUp([&, map] {
        // The metadata goes back before the modified flag, so the flag ends at its saved value
        // whatever the assignment did to it.
        AppSettings = settings;
        map->Meta = meta;
        map->SetModified(modified);
        // Errors are ignored, as some of these files may never have been made or were already
        // moved. A folder is removed only when empty, so the files go first and inner folders
        // before outer ones.
        std::error_code ec;
        fs::remove(FTemplate, ec);
        fs::remove(FFilled, ec);
        // Only a Word package has these; an ODT run finds nothing to remove.
        for (const char* sub : {"word/media", "word/_rels", "word", ""}) fs::remove(FFolder + sub, ec);
    });
    SheetValues();
    FactoryFill();
    AreaTables();
    SheetDialog();
    FirmSettings();
    EingValues();
}

void DrawingSheetSection(TMainForm& form) {
    TDrawingSheetArea(form).Run();
}

} // namespace

// The section bodies are private to this source, so this function is the only way to reach them.
// The numbers must match the sections they belong to, 89 for the area report and 108 for the
// drawing sheet.
void InstallAreaReportSheetSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 89, AreaReportSection);
    SetSectionBody(rows, 108, DrawingSheetSection);
}
