/*
 * Runs the dialog that gathers the right-of-way statement's data from the map, lets the user
 * correct it, and writes the statement as an ODS file. LoadFields needs Doc set first; it fills
 * the widgets, and Recompute then builds the Report that the defaults, the parcel table and the
 * save checks read. Edits live only in the widgets until SaveFieldsToMap writes them to the map,
 * which happens on saving the statement or after the dialog closes. The holder list is separate:
 * its own rows go to a file at once. Snapshot keeps the last loaded or stored field state, and
 * Updating silences the handlers while code fills the holder widgets.
 */
#include "rightsofway/fVezjogReport.h"
#include "model/uErrors.h"

#include "model/uCadastre.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "reports/office/fSigners.h"
#include "reports/office/uSheetPlaceholders.h"
#include "reports/office/uSigners.h"
#include "reports/uCadastreLoad.h"
#include "ui/uDialogs.h"
#include "ui/uGuarded.h"
#include "ui/uQtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace {

// Loading, storing and comparing go through this, so a field holding only spaces counts as empty
// and stray spaces at the ends do not count as an edit.
std::string Trimmed(const QLineEdit* e) {
    return Trim(e->text().toStdString());
}

// The parent owns the button. A null hint leaves it without a tooltip, as for btnClose.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = Named(new QPushButton(caption, parent), name);
    if (hint) b->setToolTip(hint);
    return b;
}

// Starts with no rows, so callers set the row count before SetRow. Whole-row single selection is
// what lets SelectedHolder test just the first cell of the current row.
QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& titles) {
    auto* g = Named(new QTableWidget(0, int(titles.size()), parent), name);
    g->setHorizontalHeaderLabels(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    return g;
}

// Row must already exist in the grid, which takes ownership of the new items and deletes those
// they replace. The list in right may be shorter than cells: columns beyond its end keep the
// default alignment, so the holder grid passes an empty one.
void SetRow(QTableWidget* grid, int row, const std::vector<std::string>& cells,
            const std::vector<bool>& right) {
    for (size_t c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(Q(cells[c]));
        if (c < right.size() && right[c]) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, int(c), item);
    }
}

// The map keys of the eight fields, in the order of the fields.
constexpr const char* FieldKeys[] = {"vezjog.azonosito",  "vezjog.tipus",      "rajzlap.munkaszam",
                                     "rajzlap.adatszolg", "rajzlap.telepules", "rajzlap.kerulet",
                                     "rajzlap.fekves",    "vezjog.hrsz"};

// A code outside these three gives an empty text, not an error, so a parcel without a known code
// does not stop the filling.
std::string FekvesName(int32_t code) {
    switch (code) {
    case 3719:
        return "belterület";
    case 3720:
        return "külterület";
    case 3721:
        return "zártkert";
    default:
        return {};
    }
}

} // namespace

// Builds the three pages and the bottom row, and connects the signals last, when the widgets the
// handlers touch exist. No map data is read here, because Doc is set only after construction;
// LoadFields does that.
TVezjogReportForm::TVezjogReportForm(QWidget* parent) : QDialog(parent) {
    setObjectName("VezjogReportForm");
    setWindowTitle("Vezetékjog – területkimutatás");
    auto* root = new QVBoxLayout(this);
    Pages = Named(new QTabWidget(this), "Pages");
    root->addWidget(Pages, 1);

    // "Adatok"
    auto* data = new QWidget(Pages);
    auto* dataLayout = new QVBoxLayout(data);
    auto* fields = new QGridLayout();
    // Lays the fields out two to a row, each taking a label column and an edit column. Index 5
    // gives row 2 and column 2, so its label goes to column 2 and its edit to column 3. Two fields
    // with the same index would land on the same cells.
    auto edit = [&](const char* name, const char* caption, const char* hint, int index) {
        auto* e = Named(new QLineEdit(data), name);
        if (hint) e->setToolTip(hint);
        const int row = index / 2, col = (index % 2) * 2;
        fields->addWidget(new QLabel(caption, data), row, col);
        fields->addWidget(e, row, col + 1);
        return e;
    };
    edAzonosito = edit("edAzonosito", "A vezeték azonosítója:",
                       "A borítón szereplő megnevezés, pl. Pécs, 20780 hrsz villamos energia ellátása", 0);
    edTipus =
        edit("edTipus", "A vezeték típusa:",
             "A borítón és a záradékban szerepel, pl. 0.4 kV-os földkábel; a program a nyomvonal (108-as "
             "réteg) szakaszainak feszültségszintjéből (TIPUS) és fajtájából (OBJ_FELS: légvezeték / "
             "földkábel) állítja össze, de átírható",
             1);
    edMunkaszam =
        edit("edMunkaszam", "Munkaszám:", "A lapok fejlécében szereplő munkaszám (a rajzlapokkal közös)", 2);
    edIktato = edit("edIktato", "Adatszolgáltatás iktatószáma:",
                    "A lapok fejlécében szereplő iktatószám (a rajzlapokkal közös)", 3);
    edTelepules = edit("edTelepules", "Település:", nullptr, 4);
    edKerulet = edit("edKerulet", "Kerület:", nullptr, 5);
    edFekves = edit("edFekves", "Fekvés:", nullptr, 6);
    edHrsz = edit(
        "edHrsz", "Érintett helyrajzi számok:",
        "A kimutatás címében szereplő helyrajzi számok; alapértéke az érintett földrészletek a sorszámuk "
        "sorrendjében",
        7);
    dataLayout->addLayout(fields);
    btnFromMap =
        Button(data, "btnFromMap", "Kitöltés a térképből",
               "A vezeték típusa, az iktatószám, a település, a kerület, a fekvés és az érintett helyrajzi "
               "számok kitöltése az adatszolgáltatás és a térkép adataiból (a beírt értékek helyére)");
    dataLayout->addWidget(btnFromMap, 0, Qt::AlignLeft);
    Signers = Named(new TSignersFrame(data), "Signers");
    dataLayout->addWidget(Signers);
    dataLayout->addStretch(1);
    Pages->addTab(data, "Adatok");

    // "Jogosult"
    auto* holders = new QWidget(Pages);
    auto* holderLayout = new QVBoxLayout(holders);
    lblHolderHint =
        Named(new QLabel("A kijelölt sor a kimutatás jogosultja. A gyári lista sorai nem módosíthatók, a "
                         "saját lista itt bővíthető.",
                         holders),
              "lblHolderHint");
    lblHolderHint->setWordWrap(true);
    holderLayout->addWidget(lblHolderHint);
    gridHolders = Grid(holders, "gridHolders", {"Név", "Cím", "Lista"});
    holderLayout->addWidget(gridHolders, 1);
    auto* holderEdits = new QGridLayout();
    edHolderNev = Named(new QLineEdit(holders), "edHolderNev");
    edHolderCim = Named(new QLineEdit(holders), "edHolderCim");
    holderEdits->addWidget(new QLabel("Név:", holders), 0, 0);
    holderEdits->addWidget(edHolderNev, 0, 1);
    holderEdits->addWidget(new QLabel("Cím:", holders), 1, 0);
    holderEdits->addWidget(edHolderCim, 1, 1);
    holderLayout->addLayout(holderEdits);
    auto* holderButtons = new QHBoxLayout();
    btnHolderAdd = Button(holders, "btnHolderAdd", "Felvétel újként",
                          "A mezőkben megadott jogosult felvétele a saját listába");
    btnHolderUpdate =
        Button(holders, "btnHolderUpdate", "Módosítás", "A kijelölt saját sor módosítása a mezők szerint");
    btnHolderDelete = Button(holders, "btnHolderDelete", "Törlés", "A kijelölt saját sor törlése a listából");
    holderButtons->addWidget(btnHolderAdd);
    holderButtons->addWidget(btnHolderUpdate);
    holderButtons->addWidget(btnHolderDelete);
    holderButtons->addStretch(1);
    holderLayout->addLayout(holderButtons);
    Pages->addTab(holders, "Jogosult");

    // "Ellenőrzés"
    auto* check = new QWidget(Pages);
    auto* checkLayout = new QVBoxLayout(check);
    auto* checkTop = new QHBoxLayout();
    btnLoadCadastre = Button(check, "btnLoadCadastre", "Földkönyv betöltése...",
                             "A földmérési földkönyv betöltése a térképbe XML-ből vagy az adatszolgáltatás "
                             "csomagjából (zip, asice); több állomány is kijelölhető");
    lblInfo = Named(new QLabel(check), "lblInfo");
    checkTop->addWidget(btnLoadCadastre);
    checkTop->addWidget(lblInfo, 1);
    checkLayout->addLayout(checkTop);
    gridParcels = Grid(check, "gridParcels",
                       {"Sorszám", "Település", "Hrsz", "Összes m²", "Hossz (m)", "Trafó m²", "Oszlop (db)",
                        "Tulajdonosok"});
    checkLayout->addWidget(gridParcels, 2);
    memWarnings = Named(new QPlainTextEdit(check), "memWarnings");
    memWarnings->setReadOnly(true);
    memWarnings->setToolTip("Figyelmeztetések: a kimutatás ezekkel együtt is elkészül");
    checkLayout->addWidget(memWarnings, 1);
    Pages->addTab(check, "Ellenőrzés");

    auto* bottom = new QHBoxLayout();
    btnSave =
        Button(this, "btnSave", "Kimutatás mentése...",
               "A területkimutatás (borító, változás előtt, változás után) mentése LibreOffice Calc (.ods) "
               "fájlba");
    chkOpen = Named(new QCheckBox("Megnyitás mentés után", this), "chkOpen");
    chkOpen->setChecked(true);
    btnClose = Button(this, "btnClose", "Bezárás", nullptr);
    bottom->addWidget(btnSave);
    bottom->addWidget(chkOpen);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    root->addLayout(bottom);
    resize(820, 560);

    // The handlers are reached through the Click methods, which hold the questions and messages;
    // the methods they call, such as AddHolder or LoadCadastre, report through return values and
    // can run without a message box.
    connect(btnFromMap, &QPushButton::clicked, this, Guarded(this, [this] { btnFromMapClick(); }));
    connect(btnLoadCadastre, &QPushButton::clicked, this, Guarded(this, [this] { btnLoadCadastreClick(); }));
    connect(btnSave, &QPushButton::clicked, this, Guarded(this, [this] { btnSaveClick(); }));
    connect(btnHolderAdd, &QPushButton::clicked, this, Guarded(this, [this] { btnHolderAddClick(); }));
    connect(btnHolderUpdate, &QPushButton::clicked, this, Guarded(this, [this] { btnHolderUpdateClick(); }));
    connect(btnHolderDelete, &QPushButton::clicked, this, Guarded(this, [this] { btnHolderDeleteClick(); }));
    connect(gridHolders, &QTableWidget::itemSelectionChanged, this,
            Guarded(this, [this] { gridHoldersSelection(); }));
    connect(edHolderNev, &QLineEdit::textChanged, this, [this] { HolderEditChange(); });
    connect(edHolderCim, &QLineEdit::textChanged, this, [this] { HolderEditChange(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TVezjogReportForm::~TVezjogReportForm() = default;

// ---- filling and storing

void TVezjogReportForm::LoadFields() {
    if (!Doc) return;
    // Paths set before this call are kept; only the empty ones get the standard location. The same
    // holds for the two holder files below.
    if (TemplatePath.empty()) TemplatePath = StatementTemplatePath(false);
    QLineEdit* edits[] = {edAzonosito, edTipus,   edMunkaszam, edIktato,
                          edTelepules, edKerulet, edFekves,    edHrsz};
    // Pairs edits[i] with FieldKeys[i], so the two arrays must keep the same order and length. A
    // change in one alone would load values into the wrong fields.
    for (size_t i = 0; i < std::size(edits); ++i) edits[i]->setText(Q(Doc->Meta.Value(FieldKeys[i])));

    if (FactoryHoldersFile.empty()) FactoryHoldersFile = FactoryHoldersFilePath();
    if (OwnHoldersFile.empty()) OwnHoldersFile = HoldersFilePath();
    Holders = LoadHolders(FactoryHoldersFile, OwnHoldersFile);
    std::string name = VezjogMapValue(*Doc, "jogosult_nev"), address = VezjogMapValue(*Doc, "jogosult_cim");
    // A map without a holder falls back to the one last stored in the application settings. The
    // name and address are replaced together, so an address from the map is never paired with a
    // name from the settings.
    if (name.empty()) {
        name = AppSettings.Vezjog.jogosultNev;
        address = AppSettings.Vezjog.jogosultCim;
    }
    // With no remembered name the first holder is preselected, or none (-1) when the list is
    // empty.
    int32_t select = Holders.empty() ? -1 : 0;
    if (!Trim(name).empty()) {
        // The match is by name only and ignores letter case. When it hits, the address in the list
        // wins over the one read above, and SaveFieldsToMap will later store the list's address.
        auto it = std::find_if(Holders.begin(), Holders.end(), [&](const TVjJogosult& h) {
            return LowerText(h.Nev) == LowerText(Trim(name));
        });
        if (it == Holders.end()) {
            // Listed while the dialog is open; the file gets it only with the next holder operation.
            Holders.push_back({Trim(name), Trim(address), false});
            it = Holders.end() - 1;
        }
        select = int32_t(it - Holders.begin());
    }
    FillHolderGrid(select);

    // Recompute has to come first, since FillFromMapData returns at once without a Report. Passing
    // true keeps the values loaded from the map and fills just the empty fields.
    Recompute();
    FillFromMapData(true);
    Signers->LoadSigners(&Doc->Meta);
    // Taken after the automatic filling, so the prefilled defaults belong to the starting state
    // and are not mistaken for the user's edits.
    Snapshot = FieldsText();
}

// Joins the state of the fields, signers and selected holder into one text for comparison. The
// \x01 separators keep neighbours apart: without them "ab" and "c" would give the same text as "a"
// and "bc". The holder enters by name and address, not by row, so a shifted row number alone
// changes nothing.
std::string TVezjogReportForm::FieldsText() const {
    std::string out;
    for (const QLineEdit* e :
         {edAzonosito, edTipus, edMunkaszam, edIktato, edTelepules, edKerulet, edFekves, edHrsz})
        out += Trimmed(e) + '\x01';
    const TSigners s = Signers->GetSigners();
    out += s.Firm + '\x01' + s.Qa + '\x01' + s.Maker + '\x01';
    if (const int32_t h = SelectedHolder(); h >= 0)
        out += Holders[size_t(h)].Nev + '\x01' + Holders[size_t(h)].Cim;
    return out;
}

// Rebuilds the Report from the map and refreshes the parcel table, the warnings and the summary
// line. It replaces the whole Report, so references into the earlier one do not survive this call.
void TVezjogReportForm::Recompute() {
    if (!Doc) return;
    // The default of the outgoing Report must be taken before it is replaced, as it tells whether
    // the field still holds the automatic list. On the first run there is no Report and the old
    // default is empty, so an empty field is filled while a list loaded from the map stays.
    const std::string oldDefault = Report ? DefaultHrszList(*Report) : std::string();
    // Computed into a separate object, so if the computation throws, the previous Report remains
    // in place.
    auto fresh = std::make_unique<TVezjogReport>();
    ComputeRightOfWay(*fresh, *Doc);
    Report = std::move(fresh);
    // Only a list the user has not typed follows the parcels.
    if (Trimmed(edHrsz) == oldDefault) edHrsz->setText(Q(DefaultHrszList(*Report)));
    const auto& parcels = Report->Parcels;
    gridParcels->setRowCount(int(parcels.size()));
    int32_t without = 0;
    for (size_t i = 0; i < parcels.size(); ++i) {
        const TVjParcel& p = parcels[i];
        // Always one decimal, as the statement prints it.
        std::string length = fmt::format("{:.1f}", p.LineLength);
        // The number is formatted with a point and then given the Hungarian decimal comma: 12.34
        // becomes "12.3" and then "12,3".
        if (const size_t dot = length.find('.'); dot != std::string::npos) length[dot] = ',';
        if (!p.HasLandRegister) ++without;
        SetRow(gridParcels, int(i),
               {std::to_string(p.Sorszam), p.Telepules, p.Hrsz, std::to_string(p.ZoneArea), length,
                p.TrafoArea < 1 ? std::string() : std::to_string(p.TrafoArea),
                p.Poles < 1 ? std::string() : std::to_string(p.Poles),
                p.HasLandRegister ? std::to_string(p.Owners.size()) : "nincs földkönyv"},
               {true, false, false, true, true, true, true, true});
    }
    std::string warnings;
    for (const std::string& w : Report->Warnings) warnings += (warnings.empty() ? "" : "\n") + w;
    memWarnings->setPlainText(Q(warnings));
    // The text for the empty case is also what btnSaveClick shows when it refuses to save, so it
    // has to make sense as a message of its own.
    if (parcels.empty())
        lblInfo->setText(
            Q(fmt::format("A térképen nincs érintett terület ({}-es réteg).", Report->ZoneLayer)));
    else if (without == 0)
        lblInfo->setText(Q(fmt::format("{} érintett földrészlet.", parcels.size())));
    else
        lblInfo->setText(Q(fmt::format("{} érintett földrészlet, ebből {} földkönyvi adat nélkül.",
                                       parcels.size(), without)));
}

// Fills the fields from the sheet values first and from the parcels where those are empty. With
// onlyEmpty false it overwrites what the user typed, which is what the button on the first page
// asks for.
void TVezjogReportForm::FillFromMapData(bool onlyEmpty) {
    if (!Doc || !Report) return;
    TSheetValues sheet;
    SheetValuesFromChangeArea(Doc, nullptr, sheet);
    const auto& parcels = Report->Parcels;
    std::vector<std::string> places, locations, sources;
    for (const TVjParcel& p : parcels) {
        places.push_back(p.Telepules);
        locations.push_back(FekvesName(p.Fekves));
        sources.push_back(p.Source);
    }
    auto put = [onlyEmpty](QLineEdit* e, const std::string& value) {
        // An empty value never clears a field, even when overwriting, so data the map does not
        // have leaves the typed text alone.
        if (value.empty() || (onlyEmpty && !Trimmed(e).empty())) return;
        e->setText(Q(value));
    };
    std::string place = SheetValue(sheet, "telepules");
    put(edTelepules, place.empty() ? JoinDistinctTexts(places) : place);
    put(edKerulet, SheetValue(sheet, "kerulet"));
    std::string fekves = SheetValue(sheet, "fekves");
    put(edFekves, fekves.empty() ? JoinDistinctTexts(locations) : fekves);
    std::string iktato = JoinDistinctTexts(sources);
    // Used when the parcels name no source. The stored numbers are separated by bars, so "A|B|C"
    // becomes "A, B, C"; stepping two characters on skips the separator just inserted.
    if (iktato.empty()) {
        iktato = Doc->Meta.Value("gmlIktato");
        size_t at = 0;
        while ((at = iktato.find('|', at)) != std::string::npos) {
            iktato.replace(at, 1, ", ");
            at += 2;
        }
    }
    put(edIktato, iktato);
    put(edHrsz, DefaultHrszList(*Report));
    put(edTipus, Report->LineDescription);
}

// Writes the signers, fields and selected holder to the map, and the holder to the application
// settings as the fallback for maps that have none. With no holder selected, the one stored in the
// map is left as it is.
void TVezjogReportForm::SaveFieldsToMap() {
    if (!Doc) return;
    bool written = false;
    auto store = [&](const std::string& key, const std::string& value) {
        // Unchanged values are skipped, and the undo step is pushed once, just before the first
        // real write. However many fields differ, one undo takes them all back, and a call that
        // changes nothing leaves no empty step.
        if (Doc->Meta.Value(key) == value) return;
        if (!written) Doc->PushUndo("Vezetékjog adatai", false);
        written = true;
        Doc->SetMapData(key, value);
    };
    const TSigners signers = Signers->GetSigners();
    store(SignerFirmKey, signers.Firm);
    store(SignerMakerKey, signers.Maker);
    store(SignerQaKey, signers.Qa);
    RememberSigners(signers);
    store("vezjog.azonosito", Trimmed(edAzonosito));
    const std::string type = Trimmed(edTipus);
    // A type equal to the computed one is stored as empty, so the next opening derives it again
    // from the line as it is then. Only text that differs from the computed one is fixed in the
    // map. The parcel number list below follows the same rule.
    store("vezjog.tipus", Report && type == Report->LineDescription ? std::string() : type);
    store("rajzlap.munkaszam", Trimmed(edMunkaszam));
    store("rajzlap.adatszolg", Trimmed(edIktato));
    store("rajzlap.telepules", Trimmed(edTelepules));
    store("rajzlap.kerulet", Trimmed(edKerulet));
    store("rajzlap.fekves", Trimmed(edFekves));
    const std::string hrsz = Trimmed(edHrsz);
    store("vezjog.hrsz", Report && hrsz == DefaultHrszList(*Report) ? std::string() : hrsz);
    if (const int32_t h = SelectedHolder(); h >= 0) {
        const TVjJogosult& holder = Holders[size_t(h)];
        store("vezjog.jogosult_nev", holder.Nev);
        store("vezjog.jogosult_cim", holder.Cim);
        AppSettings.Vezjog.jogosultNev = holder.Nev;
        AppSettings.Vezjog.jogosultCim = holder.Cim;
    }
    // Refreshed even when nothing was written, so the state just stored becomes the new basis for
    // comparison. The modified flag and OnChanged follow only after a real write.
    Snapshot = FieldsText();
    if (!written) return;
    Doc->SetModified(true);
    if (OnChanged) OnChanged();
}

// Recomputes first, so the fields are filled from the map's present content and not from the
// Report made when the dialog opened.
void TVezjogReportForm::btnFromMapClick() {
    Recompute();
    FillFromMapData(false);
}

// ---- land register

int32_t TVezjogReportForm::LoadCadastre(const std::vector<std::string>& files, std::string& messages) {
    messages.clear();
    if (!Doc) return 0;
    const int32_t read = LoadCadastreFiles(*Doc, files, messages);
    if (read > 0 && OnChanged) OnChanged();
    Recompute();
    return read;
}

void TVezjogReportForm::btnLoadCadastreClick() {
    if (!Doc) return;
    // The map's folder is only the first suggestion; after a choice the folder of the chosen file
    // is offered instead.
    if (OpenFolder.empty() && !Doc->FileName.empty())
        OpenFolder = std::filesystem::path(Doc->FileName).parent_path().string();
    TFileDialogRequest request;
    request.Name = "dlgOpen";
    request.Title = "Földkönyv betöltése";
    request.Filter =
        "Földkönyv, adatszolgáltatás (*.xml;*.zip;*.asice)|*.xml;*.zip;*.asice|Minden fájl (*.*)|*.*";
    request.Multiple = true;
    request.Folder = OpenFolder;
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    if (files.empty()) return;
    OpenFolder = std::filesystem::path(files.front()).parent_path().string();
    std::string messages;
    const int32_t read = LoadCadastre(files, messages);
    // Remarks take precedence and are shown with the count, even if that is zero. The plain "no
    // land register" message is for files that gave neither properties nor remarks.
    if (!Trim(messages).empty())
        MessageDlg(this, fmt::format("Beolvasott ingatlanok: {}\n\n{}", read, Trim(messages)), mtWarning,
                   mbOK);
    else if (read == 0)
        Info("A kiválasztott állományokban nincs földkönyv.");
}

// ---- saving

std::string TVezjogReportForm::BuildStatement(const std::string& outputPath) {
    // The fields go to the map first because both the Report and the placeholder values below are
    // taken from Doc; in another order the file could carry the values from before the edits.
    SaveFieldsToMap();
    Recompute();
    TSheetValues values;
    CollectSheetPlaceholders(Doc, 0, values);
    std::vector<std::string> missing;
    BuildAreaStatement(*Doc, *Report, TemplatePath, outputPath, values, missing);
    std::string out;
    for (const std::string& m : missing) out += (out.empty() ? "" : ", ") + m;
    return out;
}

// Checks the signers, the parcels and the warnings before asking for a file name, so nothing is
// stored or written if the user stops at one of these points.
void TVezjogReportForm::btnSaveClick() {
    if (!Doc) return;
    std::string message;
    if (!Signers->CheckSigners(message)) {
        Info(message);
        return;
    }
    Recompute();
    if (Report->Parcels.empty()) {
        // Page 2 is the third tab, the one with the parcels and warnings. The index follows the
        // order of the addTab calls in the constructor.
        Pages->setCurrentIndex(2);
        Info(lblInfo->text().toStdString());
        return;
    }
    if (!Report->Warnings.empty()) {
        Pages->setCurrentIndex(2);
        const std::string question =
            fmt::format("A kimutatáshoz {} figyelmeztetés tartozik (Ellenőrzés lap). Elkészíti így is?",
                        Report->Warnings.size());
        if (MessageDlg(this, question, mtConfirmation, mbYes | mbNo) != mrYes) return;
    }
    if (!Doc->FileName.empty()) {
        const std::filesystem::path map(Doc->FileName);
        // Suggestions are made only while the members are empty, so a name chosen earlier is kept.
        // A map named "proba.dat" suggests "proba_teruletkimutatas.ods" in its own folder.
        if (SaveFolder.empty()) SaveFolder = map.parent_path().string();
        if (SaveFile.empty()) SaveFile = map.stem().string() + "_teruletkimutatas.ods";
    } else if (SaveFile.empty()) {
        SaveFile = "teruletkimutatas.ods";
    }
    TFileDialogRequest request;
    request.Name = "dlgSave";
    request.Title = "Területkimutatás mentése";
    request.Filter = "LibreOffice Calc (*.ods)|*.ods";
    request.Save = true;
    request.DefaultSuffix = "ods";
    request.Folder = SaveFolder;
    request.File = SaveFile;
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    if (files.empty()) return;
    const std::string path = files.front();
    SaveFolder = std::filesystem::path(path).parent_path().string();
    SaveFile = std::filesystem::path(path).filename().string();
    std::string missing;
    try {
        missing = BuildStatement(path);
    } catch (const std::exception& e) {
        // The dialog stays open after an error, and the return keeps the code below from opening a
        // file that was not finished.
        MessageDlg(this, std::string("A területkimutatás nem készült el: ") + ExceptionText(e), mtError,
                   mbOK);
        return;
    }
    if (!missing.empty())
        MessageDlg(this, "A sablon ismeretlen helykitöltői üresen maradtak: " + missing, mtWarning, mbOK);
    if (chkOpen->isChecked()) OpenUrlWithDesktop(QUrl::fromLocalFile(Q(path)));
}

void TVezjogReportForm::Info(const std::string& text) {
    MessageDlg(this, text, mtInformation, mbOK);
}

// ---- holders

int32_t TVezjogReportForm::SelectedHolder() const {
    const int row = gridHolders->currentRow();
    const bool selected = row >= 0 && gridHolders->item(row, 0) && gridHolders->item(row, 0)->isSelected();
    return selected && row < int(Holders.size()) ? row : -1;
}

// Shows Holders again and selects the given row; an index out of range, such as -1, clears the
// selection and both edits. Call it after each change to the list, or the row numbers no longer
// match.
void TVezjogReportForm::FillHolderGrid(int32_t select) {
    // Resizing, selecting and setting text all emit signals. The flag keeps the handlers from
    // acting on a half-filled grid, and the buttons are then updated once at the end.
    Updating = true;
    gridHolders->setRowCount(int(Holders.size()));
    for (size_t i = 0; i < Holders.size(); ++i)
        SetRow(gridHolders, int(i), {Holders[i].Nev, Holders[i].Cim, Holders[i].Factory ? "gyári" : "saját"},
               {});
    if (select >= 0 && select < int32_t(Holders.size())) {
        gridHolders->selectRow(select);
        gridHolders->setCurrentCell(select, 0);
        edHolderNev->setText(Q(Holders[size_t(select)].Nev));
        edHolderCim->setText(Q(Holders[size_t(select)].Cim));
    } else {
        gridHolders->clearSelection();
        gridHolders->setCurrentCell(-1, -1);
        edHolderNev->clear();
        edHolderCim->clear();
    }
    Updating = false;
    UpdateHolderButtons();
}

// Compares without regard to letter case. The row in except is left out, so an entry does not
// clash with itself when its address or capitals change; -1 leaves out none.
bool TVezjogReportForm::HolderNameListed(const std::string& name, int32_t except) const {
    const std::string lower = LowerText(name);
    for (size_t i = 0; i < Holders.size(); ++i)
        if (int32_t(i) != except && LowerText(Holders[i].Nev) == lower) return true;
    return false;
}

void TVezjogReportForm::UpdateHolderButtons() {
    const std::string name = Trimmed(edHolderNev), address = Trimmed(edHolderCim);
    const int32_t h = SelectedHolder();
    // False also when no row is selected, which keeps the Holders[h] lookups below from running
    // with -1.
    const bool own = h >= 0 && !Holders[size_t(h)].Factory;
    btnHolderAdd->setEnabled(!name.empty() && !HolderNameListed(name, -1));
    // This comparison is case-sensitive, so a change of capitals alone can be saved. A clash with
    // another row's name is not tested here; UpdateHolder reports it.
    btnHolderUpdate->setEnabled(own && !name.empty() &&
                                (name != Holders[size_t(h)].Nev || address != Holders[size_t(h)].Cim));
    btnHolderDelete->setEnabled(own);
}

void TVezjogReportForm::gridHoldersSelection() {
    if (Updating) return;
    // Losing the selection leaves the typed name and address in the edits, so they can still be
    // added as a new holder.
    if (const int32_t h = SelectedHolder(); h >= 0) {
        Updating = true;
        edHolderNev->setText(Q(Holders[size_t(h)].Nev));
        edHolderCim->setText(Q(Holders[size_t(h)].Cim));
        Updating = false;
    }
    UpdateHolderButtons();
}

void TVezjogReportForm::HolderEditChange() {
    if (Updating) return;
    UpdateHolderButtons();
}

// Like the two methods below, returns an empty text on success and otherwise the message to show,
// having changed nothing. The checks are repeated here because the method does not rely on the
// button's state.
std::string TVezjogReportForm::AddHolder() {
    const std::string name = Trimmed(edHolderNev);
    if (name.empty()) return "A jogosult neve üres.";
    if (HolderNameListed(name, -1)) return "Ilyen nevű jogosult már van a listában.";
    Holders.push_back({name, Trimmed(edHolderCim), false});
    SaveOwnHolders(OwnHoldersFile, Holders);
    FillHolderGrid(int32_t(Holders.size()) - 1);
    return {};
}

std::string TVezjogReportForm::UpdateHolder() {
    const int32_t h = SelectedHolder();
    if (h < 0 || Holders[size_t(h)].Factory) return "A gyári lista sora nem módosítható.";
    const std::string name = Trimmed(edHolderNev);
    if (name.empty()) return "A jogosult neve üres.";
    if (HolderNameListed(name, h)) return "Ilyen nevű jogosult már van a listában.";
    Holders[size_t(h)].Nev = name;
    Holders[size_t(h)].Cim = Trimmed(edHolderCim);
    SaveOwnHolders(OwnHoldersFile, Holders);
    FillHolderGrid(h);
    return {};
}

std::string TVezjogReportForm::DeleteHolder() {
    const int32_t h = SelectedHolder();
    if (h < 0 || Holders[size_t(h)].Factory) return "A gyári lista sora nem törölhető.";
    Holders.erase(Holders.begin() + h);
    SaveOwnHolders(OwnHoldersFile, Holders);
    // Selects the row that moved into the gap, or the new last one. Of three rows, deleting index
    // 1 selects 1 again, deleting index 2 selects 1; when the list becomes empty the result is -1
    // and the selection is cleared.
    FillHolderGrid(std::min(h, int32_t(Holders.size()) - 1));
    return {};
}

void TVezjogReportForm::btnHolderAddClick() {
    if (const std::string error = AddHolder(); !error.empty()) Info(error);
}

void TVezjogReportForm::btnHolderUpdateClick() {
    if (const std::string error = UpdateHolder(); !error.empty()) Info(error);
}

void TVezjogReportForm::btnHolderDeleteClick() {
    const int32_t h = SelectedHolder();
    // The question is asked only for a row that can be deleted. For a factory row DeleteHolder is
    // called directly and its refusal is shown.
    if (h >= 0 && !Holders[size_t(h)].Factory &&
        MessageDlg(this, fmt::format("Törli a saját listából: {}?", Holders[size_t(h)].Nev), mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    if (const std::string error = DeleteHolder(); !error.empty()) Info(error);
}

// Does nothing without a map. Doc and OnChanged must be set before LoadFields, and the map has to
// outlive the modal run.
void ShowVezjogReport(TMapDoc* map, const std::function<void()>& onDocChanged) {
    if (!map) return;
    TVezjogReportForm form(QApplication::activeWindow());
    form.Doc = map;
    form.OnChanged = onDocChanged;
    form.LoadFields();
    ExecModal(form);
    // The result of the modal run is not looked at, so closing by any route, the close button
    // included, stores the changed fields. There is no way of leaving that discards them; undo in
    // the map takes them back.
    if (form.FieldsChanged()) form.SaveFieldsToMap();
}
