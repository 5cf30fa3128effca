/*
 * Drives the rights-of-way features through the main form and their own windows: the area
 * statement, the safety-zone split, the owners list and the TKCS list. Each section opens a sample
 * map, works the window or command, and compares widgets, written files and the data stored in the
 * map with known results. Changed settings and temporary files are put back by local objects, so
 * this also happens when a section is left early. Within a section the checks build on each other:
 * a holder added in the first statement window, for instance, is found and deleted in the second.
 */
#include "app/selftest/uSelfTestRightsOfWay.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestChecks.h"
#include "model/uCadastre.h"
#include "model/uCodePage.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "platform/uAppSettings.h"
#include "reports/office/fSigners.h"
#include "reports/office/uOdtPackage.h"
#include "reports/office/uSigners.h"
#include "rightsofway/fVezjogOwners.h"
#include "rightsofway/fVezjogReport.h"
#include "rightsofway/fVezjogSplit.h"
#include "rightsofway/uVezjogOutput.h"
#include "rightsofway/uVezjogReport.h"
#include "rightsofway/uVezjogSplit.h"
#include "ui/uRadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

// Three of the four sections open this map, and its three parcels 103, 101 and 102 are behind most
// of the expected counts and texts.
constexpr const char* StatementSample = "vezjog_kimutatas.velm";

// The files go when the section ends, also after a failure.
TPutBack FilesRemoved(std::vector<std::string> files) {
    // The list is moved into the closure, which owns it until the clean-up. Removing with an error
    // code means that a file which was never written neither throws nor stops the removal of the
    // rest.
    return TPutBack([files = std::move(files)] {
        std::error_code ec;
        for (const std::string& f : files) std::filesystem::remove(f, ec);
    });
}

// The item stands under the rights-of-way menu after the item before (if any) and its action is
// visible and enabled.
void CheckVezjogItem(TMainForm& form, const TAreaCheck& check, const std::string& item,
                     const std::string& after) {
    // The action's name follows from the item's by swapping the three-letter prefix: mnuVezjogTkcs
    // gives acVezjogTkcs. Items and actions have to keep this pairing for the check to work.
    const std::string action = "ac" + item.substr(3);
    bool placed = MenuPlaced(form, item, "mnuVezjog", action, "Vezetékjog");
    // The index is looked up only after the item is known to be in place, and an empty name in
    // after skips the comparison.
    if (placed && !after.empty()) placed = MenuItemIndex(form, item) > MenuItemIndex(form, after);
    QAction* a = form.Action(action);
    check(placed && a && a->isVisible() && form.IsActionEnabled(a), "menüpont");
}

// Reads the file in binary mode so that line ends arrive unchanged, and splits only at CR LF; a
// lone LF would stay inside its line and spoil the comparison. A closing CR LF adds no empty line:
// "a\r\nb\r\n" gives two lines, and an empty file gives none.
std::vector<std::string> ByteLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < bytes.size()) {
        size_t end = bytes.find("\r\n", from);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(from, end - from));
        // When the last line has no line end, end is the file size, and stepping past it simply
        // ends the loop.
        from = end + 2;
    }
    return lines;
}

// The menu's place among the main menu's entries; -1 when it is no main-menu entry.
int32_t MenuBarIndex(const TMainForm& form, const char* menu) {
    const QMenu* m = form.MainMenu->findChild<QMenu*>(menu);
    // The menu is searched for at any depth, but indexOf looks only at the top level, so a nested
    // submenu also gives -1.
    return m ? int32_t(form.MainMenu->actions().indexOf(m->menuAction())) : -1;
}

std::string Text(const QLineEdit* e) {
    return e->text().toStdString();
}
std::string Text(const QLabel* l) {
    return l->text().toStdString();
}
std::string Text(const QComboBox* c) {
    return c->currentText().toStdString();
}

// The cell of the grid's data row (0 is the first row under the header).
std::string Cell(const QTableWidget* grid, int row, int column) {
    // A grid position may have no item at all; it then reads as empty text, just like an item
    // without text.
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

std::string RowText(const QTableWidget* grid, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < grid->columnCount(); ++c) cells.push_back(Cell(grid, row, c));
    return JoinedTexts(cells, ",");
}

// The number of lines is the number of line breaks plus one, but an empty memo counts as 0 and not
// as 1, so that 0 can mean that there are no warnings.
int32_t TextLineCount(const QPlainTextEdit* memo) {
    const std::string text = memo->toPlainText().toStdString();
    return text.empty() ? 0 : int32_t(std::count(text.begin(), text.end(), '\n')) + 1;
}

// ---- the rights-of-way statement

// The settings the statement changes, put back by the clean-up.
struct TStatementSettings {
    TSettingsSheet Sheet = AppSettings.Sheet;
    std::string HolderName = AppSettings.Vezjog.jogosultNev, HolderAddress = AppSettings.Vezjog.jogosultCim;
    // Writes back just the firm, the staff and the chosen signers, not the whole sheet copy, so
    // other sheet settings keep whatever value they have by then.
    void PutBack() const {
        AppSettings.Sheet.Firms = Sheet.Firms;
        AppSettings.Sheet.Staff = Sheet.Staff;
        AppSettings.Sheet.firm = Sheet.firm;
        AppSettings.Sheet.maker = Sheet.maker;
        AppSettings.Sheet.qa = Sheet.qa;
        AppSettings.Vezjog.jogosultNev = HolderName;
        AppSettings.Vezjog.jogosultCim = HolderAddress;
    }
};

// All text of "content.xml" of the saved spreadsheet.
std::string StatementText(const std::string& path, const TAreaCheck& check) {
    TOdtPackage package;
    package.Load(path, "application/vnd.oasis.opendocument.spreadsheet", "OpenDocument-munkafüzet (.ods)");
    const TOdtPart* content = package.FindPart("content.xml");
    // Both parts are required before the content is dereferenced below.
    check(content && package.FindPart("styles.xml"), "a kimutatás részei");
    const auto document = package.ParsePart(*content);
    // The string value of the root element is all its text nodes run together, with no separator
    // between cells. Callers therefore search for pieces of text within one cell, and can also
    // prove that some text occurs nowhere in the content.
    return pugi::xpath_query("string(/*)").evaluate_string(*document);
}

// The window keeps a pointer to the map and its callback a reference to the form, so both must
// outlive it. Its own holders go to the given temporary file, not to the user's list. The fields
// are not loaded here: the caller must set up the sample staff first and then call LoadFields.
std::unique_ptr<TVezjogReportForm> StatementWindow(TMainForm& form, TMapDoc& map,
                                                   const std::string& ownHolders) {
    auto window = std::make_unique<TVezjogReportForm>();
    window->Doc = &map;
    window->OnChanged = [&form] { form.DocChanged(&form); };
    window->OwnHoldersFile = ownHolders;
    window->TemplatePath = StatementTemplatePath(true);
    return window;
}

void CheckFirstStatementWindow(TVezjogReportForm& w, TMapDoc& v, const TAreaCheck& check) {
    const TSignersFrame& sig = *w.Signers;
    std::string signerMessage;
    // The first maker entry is not a person but stands for the one who certifies the quality.
    // Index 0 therefore means that there is no separate maker, which later checks use.
    check(Text(sig.cbFirm) == "Első Kft." && Text(sig.cbQa) == SampleStaffNames[1] &&
              Text(sig.cbMaker) == SampleStaffNames[0] && sig.cbMaker->count() > 0 &&
              sig.cbMaker->itemText(0) == "(a minőséget tanúsító)" && sig.cbFirm->count() == 2 &&
              sig.btnEdit->isEnabled() && sig.CheckSigners(signerMessage),
          "aláírók: alapállapot (a legutóbbi választás)");
    check(!w.FieldsChanged(), "megnyitás után nincs változás (a bezárás nem módosítja a térképet)");
    const QString name = w.edAzonosito->text();
    w.edAzonosito->setText(name + "x");
    // The change test compares values and does not remember that something was typed: adding an
    // "x" counts as a change, and putting the old text back undoes it. Closing the window relies
    // on this to leave the map untouched.
    check(w.FieldsChanged(), "szerkesztés után van változás");
    w.edAzonosito->setText(name);
    check(!w.FieldsChanged(), "visszaírva nincs változás");
    const std::string factory = FactoryTemplateFolder();
    // The rfind call with position 0 is a prefix test. An empty folder name would be a prefix of
    // any path, so it is excluded separately.
    check(std::filesystem::exists(w.TemplatePath) && w.TemplatePath.rfind(factory, 0) == 0 &&
              !factory.empty(),
          "gyári sablon: " + w.TemplatePath);
    // The type shown is worked out from the line in the map; the map's own "tipus" value must
    // still be empty at this point.
    check(Text(w.edAzonosito) == "Mintafalva, 102 hrsz villamos energia ellátása" &&
              Text(w.edTipus) == "0.4 kV-os földkábel" && VezjogMapValue(v, "tipus").empty(),
          "a térkép adatai, a típus a nyomvonalból: " + Text(w.edTipus));
    // The parcel numbers come in the order 103, 101, 102, not sorted by number. The window treats
    // exactly this text as the computed value, and the second window's checks depend on it.
    check(Text(w.edMunkaszam).empty() && Text(w.edIktato) == "FADATSZOLG/2026/1000/1" &&
              Text(w.edTelepules) == "Mintafalva" && Text(w.edKerulet).empty() &&
              Text(w.edFekves) == "belterület" && Text(w.edHrsz) == "103, 101, 102",
          "kitöltés a térképből: " +
              JoinedTexts({Text(w.edIktato), Text(w.edTelepules), Text(w.edFekves), Text(w.edHrsz)}, " | "));
    // Everything so far has happened in the widgets only, so the map must still be unmodified.
    check(!v.Modified, "a megnyitás módosította a térképet");

    w.edTelepules->setText("Máshol");
    // This fill must respect what the user has typed, while the button below it deliberately
    // overwrites the field with the map's value.
    w.FillFromMapData(true);
    check(Text(w.edTelepules) == "Máshol", "a beírt érték felülíródott");
    w.btnFromMapClick();
    check(Text(w.edTelepules) == "Mintafalva", "kitöltés a térképből gomb");

    const QTableWidget* parcels = w.gridParcels;
    // Grid rows count from 0 without the header, so the third parcel is row 2 and shows the
    // running number 3.
    check(parcels->rowCount() == 3 && Cell(parcels, 0, 2) == "103" && Cell(parcels, 0, 1) == "Mintafalva" &&
              Cell(parcels, 0, 5).empty() && Cell(parcels, 2, 0) == "3" && Cell(parcels, 2, 3) == "40" &&
              Cell(parcels, 2, 4) == "20,0" && Cell(parcels, 2, 5) == "8" && Cell(parcels, 2, 6).empty() &&
              Cell(parcels, 2, 7) == "2",
          "előnézet: " + RowText(parcels, 2));
    // No warning is expected while the sample map has land register data for all three parcels.
    // The second window repeats this after clearing that data and then expects three warnings.
    check(TextLineCount(w.memWarnings) == 0 && Text(w.lblInfo) == "3 érintett földrészlet.",
          "összegzés: " + Text(w.lblInfo));
}

// The holders page; returns H, the grid's rows with the header counted.
int32_t CheckHolders(TVezjogReportForm& w, const std::string& ownHolders, const TAreaCheck& check) {
    QTableWidget* grid = w.gridHolders;
    // With n factory rows h is n + 1, so the first row added gets index n, which is h - 1. For n =
    // 4, h is 5 and the new row is row 4. At least one factory row is needed for the checks below.
    const int32_t h = grid->rowCount() + 1;
    check(h >= 2 && grid->currentRow() == 0 && Cell(grid, 0, 2) == "gyári" &&
              Cell(grid, 0, 0) == Text(w.edHolderNev) && Cell(grid, 0, 1) == Text(w.edHolderCim),
          "gyári lista");
    check(!w.btnHolderAdd->isEnabled() && !w.btnHolderUpdate->isEnabled() && !w.btnHolderDelete->isEnabled(),
          "gyári sor gombjai");
    // The three calls answer with a message when they refuse and with empty text when they
    // succeed. On a factory row all three must refuse, even when called directly and not through
    // the disabled buttons; adding fails because the name is already in the list.
    check(!w.UpdateHolder().empty() && !w.DeleteHolder().empty() && !w.AddHolder().empty(),
          "gyári sor módosítható");
    w.edHolderNev->setText("Minta Áramhálózati Zrt.");
    w.edHolderCim->setText("1234 Mintafalva, Fő tér 3.");
    check(w.btnHolderAdd->isEnabled() && !w.btnHolderUpdate->isEnabled(), "új név: gombok");
    const std::string added = w.AddHolder();
    check(added.empty(), "felvétel: " + added);
    // After the addition the new row is selected and marked as the user's own, the file has been
    // created, and the same name cannot be added again.
    check(grid->rowCount() + 1 == h + 1 && grid->currentRow() == h - 1 && Cell(grid, h - 1, 2) == "saját" &&
              std::filesystem::exists(ownHolders) && w.btnHolderDelete->isEnabled() &&
              !w.btnHolderAdd->isEnabled(),
          "felvétel után");
    // The same name in capitals must count as a duplicate, accented letters included, so the
    // comparison ignores case.
    w.edHolderNev->setText("MINTA ÁRAMHÁLÓZATI ZRT.");
    check(!w.btnHolderAdd->isEnabled() && !w.AddHolder().empty(), "azonos név kétszer");
    // The original spelling comes back and only the address changes, which makes this an update of
    // the selected row and not a new holder.
    w.edHolderNev->setText("Minta Áramhálózati Zrt.");
    w.edHolderCim->setText("1234 Mintafalva, Fő tér 4.");
    const bool updatable = w.btnHolderUpdate->isEnabled();
    const std::string updated = w.UpdateHolder();
    check(updatable && updated.empty() && Cell(grid, h - 1, 1) == "1234 Mintafalva, Fő tér 4.",
          "módosítás: " + updated);
    // The value handed back is still the count from before the addition; the second window uses it
    // to find the added row and to see that deleting restores the old size.
    return h;
}

void Snapshots(TMainForm& form, TVezjogReportForm& w) {
    w.show();
    // Pending events are handled before each picture so that the window has been laid out and
    // painted by then.
    QApplication::processEvents();
    form.SnapshotWindow(&w, "vezjog1");
    const std::pair<QWidget*, const char*> pages[] = {{w.Pages->widget(1), "vezjog2"},
                                                      {w.Pages->widget(2), "vezjog3"}};
    for (const auto& [page, name] : pages) {
        w.Pages->setCurrentWidget(page);
        QApplication::processEvents();
        form.SnapshotWindow(&w, name);
    }
}

// Builds the statement twice, first with a separate maker and then without one. It checks what
// reaches the map and the settings as well as the text of the saved file. The second window later
// reads back what is stored here.
void CheckStoredStatement(TVezjogReportForm& w, TMapDoc& v, const std::string& ods, const TAreaCheck& check) {
    // The blanks around the number are there on purpose: the map must receive "2026-001" without
    // them.
    w.edMunkaszam->setText(" 2026-001 ");
    w.SaveFieldsToMap();
    // A type that was only computed must not be stored, otherwise it would stay fixed when the
    // line in the map changes. Once the user types another one, as below, it is stored.
    check(VezjogMapValue(v, "tipus").empty(), "a számított típus tárolódott");
    w.edTipus->setText("20 kV-os légvezeték");
    // Building also saves the fields, for no separate save follows the new type. The result lists
    // the placeholders the template has but nobody filled, so empty text means success.
    std::string missing = w.BuildStatement(ods);
    check(missing.empty(), "ismeretlen helykitöltők: " + missing);
    // This is a reference, so the checks after the second build see the newly stored values
    // without fetching the list again.
    const TAttrList& meta = v.Meta;
    // The parcel numbers stay out of the map because the field still equals the computed text. The
    // whole save can be undone under one caption, and the chosen holder is also remembered in the
    // settings.
    check(v.Modified && meta.Value("rajzlap.munkaszam") == "2026-001" &&
              meta.Value("rajzlap.telepules") == "Mintafalva" &&
              meta.Value("rajzlap.fekves") == "belterület" &&
              meta.Value("rajzlap.adatszolg") == "FADATSZOLG/2026/1000/1" &&
              VezjogMapValue(v, "tipus") == "20 kV-os légvezeték" && VezjogMapValue(v, "hrsz").empty() &&
              VezjogMapValue(v, "jogosult_nev") == "Minta Áramhálózati Zrt." &&
              VezjogMapValue(v, "jogosult_cim") == "1234 Mintafalva, Fő tér 4." &&
              v.UndoCaption() == "Vezetékjog adatai" &&
              AppSettings.Vezjog.jogosultNev == "Minta Áramhálózati Zrt.",
          "a mezők a térképben");
    check(meta.Value(SignerFirmKey) == "Első Kft." && meta.Value(SignerMakerKey) == SampleStaffNames[0] &&
              meta.Value(SignerQaKey) == SampleStaffNames[1],
          "aláírók a térképben");
    const std::string maker = SampleStaffNames[0], qa = SampleStaffNames[1];
    std::string text = StatementText(ods, check);
    // The maker is the first sample person, with FIG-1, and the certifier the second, with IRM-2.
    // A "{" left in the text would be a placeholder that was not replaced.
    check(Contains(text, "Készítő: " + maker) && Contains(text, "földmérő ig.száma: FIG-1") &&
              Contains(text, "Minőséget tanúsító: " + qa) && Contains(text, "Ing.rend.min.sz.: IRM-2") &&
              !Contains(text, "{"),
          "külön készítő és minőséget tanúsító a kimutatáson");

    w.Signers->cbMaker->setCurrentIndex(0);
    w.Signers->cbFirm->setCurrentIndex(1);
    // Choosing in the lists alone must not change the settings; the choice is stored only when the
    // statement is built.
    check(AppSettings.Sheet.maker == maker, "a választás a mentés előtt tárolódott");
    missing = w.BuildStatement(ods);
    check(AppSettings.Sheet.maker.empty() && AppSettings.Sheet.firm == "Második Bt." &&
              meta.Value(SignerMakerKey).empty() && meta.Value(SignerFirmKey) == "Második Bt." &&
              missing.empty(),
          "nincs külön készítő: tárolás");
    // Without a separate maker the certifier is printed as the maker, so the licence number
    // changes from FIG-1 to FIG-2 and the separate line for the certifier disappears.
    text = StatementText(ods, check);
    // Takes the last word of the maker's name, which must not occur anywhere in the second
    // statement. If the name had no space, rfind would give npos, and adding 1 wraps to 0, so the
    // whole name would be used.
    const std::string makerGiven = maker.substr(maker.rfind(' ') + 1);
    check(Contains(text, "Készítő: " + qa) && Contains(text, "földmérő ig.száma: FIG-2") &&
              Contains(text, "Ing.rend.min.sz.: IRM-2") && !Contains(text, "Minőséget tanúsító") &&
              !Contains(text, makerGiven) && !Contains(text, "{"),
          "azonos készítő és minőséget tanúsító a kimutatáson");
}

// Runs on a fresh window, so whatever it shows must come from the map, the holders file or the
// settings. The order counts: the staff is emptied and refilled, the holder is deleted while still
// selected, and the land register data is cleared last because the parcel checks need it.
void CheckReopenedStatement(TVezjogReportForm& w, TMapDoc& v, int32_t h, const std::string& ownHolders,
                            const TAreaCheck& check) {
    QTableWidget* grid = w.gridHolders;
    // The grid is one row longer than the factory list, and the map's stored holder selects that
    // last row.
    check(grid->rowCount() + 1 == h + 1 && grid->currentRow() == h - 1 &&
              Text(w.edHolderNev) == "Minta Áramhálózati Zrt.",
          "újranyitva: a térkép jogosultja");
    check(Text(w.edMunkaszam) == "2026-001" && Text(w.edTipus) == "20 kV-os légvezeték" &&
              Text(w.edHrsz) == "103, 101, 102",
          "újranyitva: a tárolt adatok");
    TSignersFrame& sig = *w.Signers;
    FillSampleStaffSettings();
    // The settings have just been reset to the sample state, in which the first firm is the last
    // choice. The second firm must still appear, which shows that the signers stored in the map
    // take precedence.
    sig.LoadSigners(&v.Meta);
    check(Text(sig.cbFirm) == "Második Bt." && sig.cbMaker->currentIndex() == 0 &&
              Text(sig.cbQa) == SampleStaffNames[1],
          "újranyitva: a térkép aláírói");
    // Without staff there is nobody to certify the quality, so the check of the signers must fail
    // and give a reason. The sample staff is filled in again right after for the saves that
    // follow.
    AppSettings.Sheet.Staff.clear();
    sig.LoadSigners(&v.Meta);
    std::string message;
    check(sig.cbQa->count() == 0 && !sig.CheckSigners(message) && !message.empty(), "munkatárs nélkül");
    FillSampleStaffSettings();
    // The same three parcels in another order differ from the computed text, so they are stored as
    // the user's own value. Typing the computed order again must clear the stored value.
    w.edHrsz->setText("101, 102, 103");
    w.SaveFieldsToMap();
    check(VezjogMapValue(v, "hrsz") == "101, 102, 103", "átírt helyrajzi számok");
    w.edHrsz->setText("103, 101, 102");
    w.SaveFieldsToMap();
    check(VezjogMapValue(v, "hrsz").empty(), "számított helyrajzi számok tárolva");
    // The holder added in the first window is still the selected row. It is the only one of the
    // user's own, so deleting it must also remove the file and bring the grid back to its old
    // size.
    const std::string deleted = w.DeleteHolder();
    check(deleted.empty() && grid->rowCount() + 1 == h && !std::filesystem::exists(ownHolders),
          "törlés: " + deleted);
    v.Cadastre->Clear();
    w.Recompute();
    // One warning is expected for each of the three parcels, and the grid and the summary have to
    // say the same.
    check(TextLineCount(w.memWarnings) == 3 && Cell(w.gridParcels, 0, 7) == "nincs földkönyv" &&
              Contains(Text(w.lblInfo), "ebből 3 földkönyvi adat nélkül"),
          "földkönyv nélkül: " + Text(w.lblInfo));
    std::string messages;
    // A map file is given in place of a land register file. Nothing may be read, and the caller
    // must get a message about it.
    const int32_t read = w.LoadCadastre({SampleMapPath(StatementSample)}, messages);
    check(read == 0 && !messages.empty(), "hibás földkönyv-állomány");
}

void RightsOfWayStatement(TMainForm& form) {
    const TAreaCheck check("vezetékjog");
    const int32_t vezjog = MenuBarIndex(form, "mnuVezjog");
    // The menu must come after mnuEing and directly before the help menu; a new menu put between
    // it and help fails here.
    check(MenuParentName(form, "mnuVezjog") == MenuParentName(form, "mnuEing") && vezjog >= 0 &&
              vezjog > MenuBarIndex(form, "mnuEing") && MenuBarIndex(form, "mnuHelp") == vezjog + 1 &&
              MenuPlaced(form, "mnuVezjogAreaReport", "mnuVezjog", "acVezjogAreaReport", "Vezetékjog"),
          "menüpont");
    // The old settings must be captured before anything below changes them. The object is declared
    // ahead of putBack, which refers to it, so it is destroyed later and is still there when the
    // clean-up runs.
    const TStatementSettings settings;
    const std::string ods = SelfTestTempFile("velm_selftest_vezjog.ods");
    const std::string ownHolders = SelfTestTempFile("velm_selftest_vezjog_jogosultak.csv");
    const TPutBack putBack([&] { settings.PutBack(); });
    const TPutBack removeFiles = FilesRemoved({ods, ownHolders});
    std::error_code ec;
    // A holders file left from an interrupted run would add rows and turn the new holder into a
    // duplicate, so it goes before the window reads the list.
    std::filesystem::remove(ownHolders, ec);
    // With no remembered holder the window starts on the first factory row, which CheckHolders
    // expects.
    AppSettings.Vezjog.jogosultNev.clear();
    AppSettings.Vezjog.jogosultCim.clear();
    TSelfTestSampleMap opened(form, StatementSample, TSelfTestSampleMap::omDrop);
    check(opened.Added() == 1, "a mintatérkép nem nyílt meg");
    TMapDoc& v = *form.FActiveMap;
    check(!v.Modified && v.Cadastre && v.Cadastre->Count() == 3, "a mintatérkép földkönyve");

    int32_t h = 0;
    {
        auto w = StatementWindow(form, v, ownHolders);
        // The staff has to be in the settings before LoadFields, because the signer lists are
        // filled from them.
        FillSampleStaffSettings();
        w->LoadFields();
        CheckFirstStatementWindow(*w, v, check);
        h = CheckHolders(*w, ownHolders, check);
        Snapshots(form, *w);
        CheckStoredStatement(*w, v, ods, check);
        w->hide();
    }
    // A second window on the same map and holders file shows what survives closing the first one.
    auto w = StatementWindow(form, v, ownHolders);
    w->LoadFields();
    CheckReopenedStatement(*w, v, h, ownHolders, check);
    w.reset();
    form.FSelfTestLog.push_back("     vezetékjog: területkimutatás a gyári sablonból, 3 földrészlet");
}

// ---- the safety-zone split

constexpr const char* SplitSample = "vezjog_felosztas.velm";

struct TLayer107 {
    int32_t Marks = 0, Labels = 0;
};

// Counts what the split puts on layer 107: symbols as number marks, and flagged texts with the
// label placeholder as labels. The placeholder may stand in the template or in the text itself;
// either is enough, and a text with both still counts once.
TLayer107 CountLayer107(const TMapDoc& map) {
    TLayer107 n;
    for (const auto& own : map.Objects) {
        if (own->Layer != 107) continue;
        if (dynamic_cast<const TSymbolEnt*>(own.get())) ++n.Marks;
        if (const auto* t = dynamic_cast<const TTextEnt*>(own.get());
            t && t->Flagged && (t->Tmpl == "{22.FELIRAT}" || t->Text == "{22.FELIRAT}"))
            ++n.Labels;
    }
    return n;
}

// Both layers must be in the wanted state. A missing layer gives false for either value of shown,
// so a false result does not mean that the opposite state holds.
bool LabelsShown(const TMapDoc& map, bool shown) {
    for (int32_t no : {22, 109}) {
        const TLayerDef* layer = map.Template->LayerByNo(no);
        if (!layer || layer->labelShow != shown) return false;
    }
    return true;
}

// The layer lists show the number first, so comparing only the start keeps the checks independent
// of the layer names.
bool StartsWith(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

// Checks the defaults, the preview and the refusal of bad input, then returns options that differ
// from the defaults in the order. The section carries out the split with these.
TVjSplitOptions CheckSplitDialog(TMainForm& form, TMapDoc& z, const TAreaCheck& check) {
    TVezjogSplitForm w;
    // The caller has cleared the stored options, so what appears here are the defaults.
    w.LoadOptions(&z, ParseSplitOptions(AppSettings.Vezjog.felosztas));
    check(StartsWith(Text(w.cbLine), "108"), "nyomvonal réteg: " + Text(w.cbLine));
    check(StartsWith(Text(w.cbZone), "22") && StartsWith(Text(w.cbTrafo), "109") &&
              StartsWith(Text(w.cbNumber), "107") && StartsWith(Text(w.cbLabel), "107") &&
              Text(w.edMinArea) == "0.5" && Text(w.edFlag) == "10" && w.chkLineRenumber->isChecked() &&
              Text(w.edLineNo) == "201" && Text(w.edLineCode) == "3336" && w.chkZoneRenumber->isChecked() &&
              Text(w.edZoneNo) == "301" && Text(w.edZoneCode) == "5216" && w.rgOrder->ItemIndex() == 0,
          "alapértékek");
    // The preview has to agree with the real run later: 5 pieces in 3 parcels, with 1 piece
    // dropped.
    check(Contains(Text(w.lblInfo), "5 övezetdarab 3 földrészletben") &&
              Contains(Text(w.lblInfo), "elhagyott darab: 1") && w.btnOK->isEnabled(),
          "előnézet: " + Text(w.lblInfo));
    w.show();
    QApplication::processEvents();
    form.SnapshotWindow(&w, "vezjog_felosztas");
    // A wrong value must both disable OK and be named in the message. Each field is put right
    // before the next one is spoilt, so that the message can be tied to a single cause.
    w.edZoneCode->setText("9999");
    check(!w.btnOK->isEnabled() && Contains(Text(w.lblInfo), "pontkód"), "hibás pontkód: " + Text(w.lblInfo));
    w.edZoneCode->setText("5216");
    w.edMinArea->setText("x");
    check(!w.btnOK->isEnabled() && Contains(Text(w.lblInfo), "minimális terület"), "hibás terület");
    w.edMinArea->setText("0.5");
    w.rgOrder->SetItemIndex(1);
    TVjSplitOptions options;
    std::string message;
    const bool read = w.ReadOptions(options, message);
    check(w.btnOK->isEnabled() && read && options.order == 1, "nyomvonal menti sorrend: " + message);
    w.hide();
    return options;
}

// Runs the split twice and then undoes both runs. This shows that a repeated run adds no
// duplicates and that undo also brings back layer settings and attributes, not just objects.
void RightsOfWayZones(TMainForm& form) {
    const TAreaCheck check("övezetek felosztása");
    const int32_t split = MenuItemIndex(form, "mnuVezjogSplit");
    CheckVezjogItem(form, check, "mnuVezjogSplit", "");
    check(split >= 0 && split < MenuItemIndex(form, "mnuVezjogAreaReport"), "menüpont");
    const std::string options0 = AppSettings.Vezjog.felosztas;
    const TPutBack putBack([&] { AppSettings.Vezjog.felosztas = options0; });
    // Cleared so that the user's last options cannot change the expected defaults; putBack holds
    // the old text and restores it at the end.
    AppSettings.Vezjog.felosztas.clear();
    TSelfTestSampleMap opened(form, SplitSample, TSelfTestSampleMap::omDrop);
    check(opened.Added() == 1, "a mintatérkép nem nyílt meg");
    TMapDoc& z = *form.FActiveMap;
    // The object count before the split is the measure for the undo at the end.
    const size_t objects0 = z.Objects.size();
    const TVjSplitOptions options = CheckSplitDialog(form, z, check);

    TVjSplitResult r;
    std::string message;
    check(form.RunVezjogSplit(options, r, message) && r.PieceCount == 5 && r.ParcelCount == 3 &&
              r.DroppedCount == 1 && r.NumbersCreated == 3 && r.LabelsCreated == 5 &&
              r.LinePointsRenumbered == 6 && r.TrafoMarked == 1,
          "végrehajtás: " + message);
    // The split places label texts of its own, and the automatic labels of the two layers must be
    // off afterwards.
    check(LabelsShown(z, false), "rétegfeliratok");
    check(z.Modified && Contains(form.StatusPanelText(3), "5 övezetdarab 3 földrészletben"), "állapotsor");
    TLayer107 found = CountLayer107(z);
    // The marks and labels found in the map must match the 3 and 5 that the result reported.
    check(found.Marks == 3 && found.Labels == 5,
          fmt::format("sorszámjelek: {}, feliratok: {}", found.Marks, found.Labels));
    {
        TVezjogReport report;
        ComputeRightOfWay(report, z);
        const auto& p = report.Parcels;
        // The statement must follow the numbers the split has just placed: 104 comes first with
        // number 1, then 101 and 102.
        check(p.size() == 3 && p[0].Hrsz == "104" && p[0].Sorszam == 1 && p[1].Hrsz == "101" &&
                  p[2].Hrsz == "102",
              "a kimutatás sorrendje");
    }
    // The second run finds the same 5 pieces but must create nothing, since the marks and labels
    // of the first run are recognised and kept.
    check(form.RunVezjogSplit(options, r, message) && r.PieceCount == 5 && r.NumbersCreated == 0 &&
              r.LabelsCreated == 0,
          "újrafuttatás");
    found = CountLayer107(z);
    check(found.Marks == 3 && found.Labels == 5, "újrafuttatás: duplikált jelek / feliratok");
    // Each run is one undo step, so two runs take two undos, even though the second created no
    // marks or labels.
    form.MiUndo(&form);
    form.MiUndo(&form);
    found = CountLayer107(z);
    check(z.Objects.size() == objects0 && found.Marks == 0 && found.Labels == 0, "visszavonás");
    check(LabelsShown(z, true), "visszavonás: rétegfeliratok");
    // The split also marked one station on layer 109 through its FELIRAT attribute. That changes
    // no object count, so its removal by undo is checked separately.
    bool emptyLabels = true;
    for (const auto& own : z.Objects)
        if (own->Layer == 109 && !z.GetFieldValue(own.get(), "FELIRAT").empty()) emptyLabels = false;
    check(emptyLabels, "visszavonás: transzformátorállomás");
    form.FSelfTestLog.push_back(
        "     övezetek felosztása: 5 darab 3 földrészletben, újrafuttatás, visszavonás");
}

// ---- the owners list

std::unique_ptr<TVezjogOwnersForm> OwnersWindow(TMapDoc& map) {
    auto window = std::make_unique<TVezjogOwnersForm>();
    window->Doc = &map;
    window->TemplatePath = OwnersTemplatePath(true);
    window->Refresh();
    return window;
}

// Compares the rows from the top with the list given; rows beyond the end of the list are not
// looked at.
bool Ticked(const TVezjogOwnersForm& w, std::initializer_list<bool> rows) {
    int32_t i = 0;
    for (bool row : rows)
        if (w.IsTicked(i++) != row) return false;
    return true;
}

void CheckOwnersWindow(TMainForm& form, TVezjogOwnersForm& w, TMapDoc& m, const std::string& ods,
                       const TAreaCheck& check) {
    const QTableWidget* grid = w.gridParcels;
    check(w.PropertyCount() == 3 && grid->rowCount() == 3 && Cell(grid, 0, 3) == "101" &&
              Cell(grid, 0, 4) == "igen" && Cell(grid, 1, 4).empty() && Cell(grid, 2, 5) == "2",
          "a földrészletek listája: " + RowText(grid, 0));
    // Parcels 101 and 103, in rows 0 and 2, belong to the change area and are ticked at the start,
    // as nothing is stored yet. Together they have 3 owner lines.
    check(Ticked(w, {true, false, true}) && w.OwnerRows().size() == 3, "a változási terület kijelölve");
    check(Text(w.edAlcim) == "Mintafalva", "az alcím alapértéke: " + Text(w.edAlcim));
    check(!w.SelectionChanged(), "megnyitás után nincs változás (a bezárás nem módosítja a térképet)");
    // Ticking a row and clearing it again must count as no change, because the window compares
    // with the opening state.
    w.ToggleRow(1);
    check(w.SelectionChanged(), "kijelölés után van változás");
    w.ToggleRow(1);
    check(!w.SelectionChanged(), "visszaállítva nincs változás");
    check(Text(w.lblInfo) == "3 földrészletből 2 kijelölve, 3 sor a listában.",
          "összegzés: " + Text(w.lblInfo));
    w.show();
    QApplication::processEvents();
    form.SnapshotWindow(&w, "vezjog_tulajdonoslista");
    w.ToggleRow(1);
    // Row 1 adds its 2 owners to the 3 already listed, which makes 5.
    check(w.IsTicked(1) && w.OwnerRows().size() == 5, "kézi kijelölés");
    w.btnSelNoneClick();
    check(!w.IsTicked(0) && !w.IsTicked(2) && w.OwnerRows().empty(), "egyik sem");
    w.btnSelAllClick();
    check(Ticked(w, {true, true, true}), "mind");
    // Leaves 102 and 103 ticked, a choice different from the change area, so the reopened window
    // can show which of the two it follows.
    w.ToggleRow(0);
    w.edAlcim->setText("Mintafalva HRSZ 102, 103 vee_1");
    // Saving the list also stores the subtitle and the selection in the map. The semicolon checked
    // below separates the two stored parcels.
    const std::string missing = w.SaveList(ods);
    check(std::filesystem::exists(ods) && missing.empty(), "mentés: " + missing);
    check(VezjogMapValue(m, "tulajdonos_alcim") == "Mintafalva HRSZ 102, 103 vee_1" &&
              Contains(VezjogMapValue(m, "tulajdonos_hrsz"), ";"),
          "a térképben tárolt adatok");
    w.hide();
}

void RightsOfWayOwners(TMainForm& form) {
    const TAreaCheck check("tulajdonos lista");
    CheckVezjogItem(form, check, "mnuVezjogOwners", "mnuVezjogAreaReport");
    const std::string ods = SelfTestTempFile("velm_selftest_tulajdonoslista.ods");
    TSelfTestSampleMap opened(form, StatementSample, TSelfTestSampleMap::omDrop);
    const TPutBack removeFile = FilesRemoved({ods});
    check(opened.Added() == 1, "a mintatérkép nem nyílt meg");
    TMapDoc& m = *form.FActiveMap;
    // Parcels 101 and 103 make the change area.
    for (const auto& own : m.Objects)
        if (own->Layer == 20 && dynamic_cast<const TPolyEnt*>(own.get()))
            own->SetAttrValue("GEOBJ_ID", "G" + m.GetFieldValue(own.get(), "HRSZ"));
    // The loop above gave each parcel an identifier made of "G" and its number. Parcel 102 has
    // G102, which is not listed here, so it stays outside the change area.
    m.SetMapData("gmlGeobjIds", "G101,G103");

    CheckOwnersWindow(form, *OwnersWindow(m), m, ods, check);
    {
        auto w = OwnersWindow(m);
        // The stored choice wins over the change area: that would tick rows 0 and 2, but rows 1
        // and 2 are ticked.
        check(Ticked(*w, {false, true, true}) && Text(w->edAlcim) == "Mintafalva HRSZ 102, 103 vee_1",
              "a tárolt kijelölés");
        w->SelectNone();
        w->StoreSelection();
    }
    // Having stored an empty selection is not the same as having stored none: the window must not
    // fall back to ticking the change area.
    check(Ticked(*OwnersWindow(m), {false, false, false}), "a tárolt üres kijelölés");
    form.FSelfTestLog.push_back(
        "     tulajdonos lista: 3 földrészlet, változási terület, kézi kijelölés, mentés");
}

// ---- the TKCS list

// The Windows-1250 bytes readable in the log.
std::string AsUtf8(const std::string& bytes) {
    std::string text;
    // If the conversion fails, the raw bytes are returned, so the log message still shows
    // something.
    return CodePageToUtf8(bytes, "windows-1250", text) ? text : bytes;
}

// Writes the list straight from the form's command with no window in between, then compares the
// bytes of the file.
void TkcsList(TMainForm& form) {
    const TAreaCheck check("TKCS lista");
    CheckVezjogItem(form, check, "mnuVezjogTkcs", "mnuVezjogOwners");
    const std::string csv = SelfTestTempFile("velm_selftest_tkcs.csv");
    TSelfTestSampleMap opened(form, StatementSample, TSelfTestSampleMap::omDrop);
    const TPutBack removeFile = FilesRemoved({csv});
    check(opened.Added() == 1, "a mintatérkép nem nyílt meg");
    TMapDoc& m = *form.FActiveMap;
    std::string name;
    {
        TVezjogReport report;
        ComputeRightOfWay(report, m);
        name = VezjogTkcsFileName(m, report);
    }
    check(name == "TKCS_xxxxxxx_Mintafalva_bt_KIF.csv", "fájlnév: " + name);
    check(form.WriteVezjogTkcsList(&m, csv) && std::filesystem::exists(csv), "mentés");
    const std::vector<std::string> lines = ByteLines(csv);
    // The file is in Windows-1250, where é is the single byte E9, so the header is compared as
    // bytes. The escape ends before the "k", which is no hexadecimal digit. Four lines are the
    // header and three parcels, with 103 first as in the statement.
    check(lines.size() == 4 && lines[0] == "Hrsz;Ingatlan (nm);vezet\xE9kjog (nm)" &&
              lines[1] == "103;600;30",
          "a fájl tartalma: " + AsUtf8(JoinedTexts(lines, ",")));
    // Unlike the statement and the owners list, this export stores nothing in the map.
    check(!m.Modified, "a mentés nem módosítja a térképet");
    form.FSelfTestLog.push_back("     TKCS lista: " + name + ", 3 földrészlet");
}

} // namespace

// Each section opens its own copy of a sample map, so none of them needs the results of another.
void InstallRightsOfWaySections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 151, RightsOfWayStatement);
    SetSectionBody(rows, 152, RightsOfWayZones);
    SetSectionBody(rows, 153, RightsOfWayOwners);
    SetSectionBody(rows, 154, TkcsList);
}
