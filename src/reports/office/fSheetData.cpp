/*
 * Runs the modal dialog that collects the data of a drawing sheet or a printed form, stores it
 * with the map and starts the making of the document. Values is the shared store: Prepare fills it
 * from the map, FillEditors shows it, and StoreEditors takes the boxes back before anything reads
 * or replaces it. Choosing a template goes through gTemplatesSelection, which may also set the
 * page and the drawing type. Handlers return while Loading is set, so code that changes controls
 * raises it first. Saving goes through CommitSheetData, and then either the caller's
 * OnSheetRequest or, for a form, SaveFormDocument makes the file.
 */
#include "reports/office/fSheetData.h"
#include "model/uErrors.h"

#include "model/uClock.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uObjectCopy.h"
#include "model/uPrintArea.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "reports/office/fSigners.h"
#include "reports/office/uOfficeUtils.h"
#include "reports/office/uSheetPlaceholders.h"
#include "ui/uDialogs.h"
#include "ui/uFloatSpinEdit.h"
#include "ui/uQtText.h"
#include "ui/uScrollBody.h"
#include "ui/uStringGrid.h"
#include "ui/uTextTone.h"
#include "ui/uTypedBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

namespace fs = std::filesystem;

namespace {
// The printed-form template last used in this run (forms mode starts from it).
std::string LastFormTemplate;

struct TPaperSize {
    const char* Name;
    double W, H; // portrait, mm
};
// The order is fixed: the constructor fills cbPaper from this table, PaperChange reads it by the
// combo's index, and SetPaper puts the result of PaperSizeIndex straight into the combo.
const TPaperSize PaperSizes[] = {{"A5", 148, 210}, {"A4", 210, 297}, {"A3", 297, 420},
                                 {"A2", 420, 594}, {"A1", 594, 841}, {"A0", 841, 1189}};
// Index of the "Egyéni" item, which the constructor adds right after the sizes; it must stay equal
// to the number of entries in PaperSizes.
constexpr int CustomPaper = 6;

// The work data in the order of their edits; the date has its own control.
const char* const WorkKeys[] = {"munkaszam", "adatszolg", "telepules", "kerulet",
                                "fekves",    "hrsz",      "megnevezes"};
// Kept out of WorkKeys because the loops over that array pair each key with a line edit by
// position, while the date lives in deDate and is stored by CommitSheetData.
const char* const DateKey = "keszites_datum";

const char* const FormHint =
    "Nyomtatvány: térképrészlet nem kerül bele, a lap mérete és margói a sablon szerintiek.";

// Templates are matched by this bare name, so a remembered path still finds its template when the
// folder differs.
std::string FileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

// Red for a page that will not do, grey for information.
void SetLabelTone(QLabel* label, bool warning) {
    SetTextTone(label, warning ? ttError : ttHint);
}

QDoubleSpinBox* Spin(QWidget* parent, const char* name, double lo, double hi, int decimals, double value) {
    auto* s = Named(new TFloatSpinEdit(parent), name);
    // Range and decimals come before the value, because setValue clamps and rounds to what is set
    // at that moment: with Qt's default upper limit of 99.99 a starting width of 210 would be cut
    // down.
    s->setRange(lo, hi);
    s->setDecimals(decimals);
    s->setValue(value);
    return s;
}

QLineEdit* Edit(QWidget* parent, const char* name, const char* hint) {
    auto* e = Named(new QLineEdit(parent), name);
    e->setToolTip(QString::fromUtf8(hint));
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    // Qt makes the push buttons of a dialog auto-default; with that off, Enter goes to the one
    // button that BuildControls marks as default, btnOK.
    b->setAutoDefault(false);
    return b;
}
} // namespace

// ---- building

TSheetDataForm::TSheetDataForm(QWidget* parent) : QDialog(parent) {
    setObjectName("SheetDataForm");
    setWindowTitle("Rajzlap");
    BuildControls();
    // The signals are already connected here, and the first item added to an empty combo changes
    // its index. Without the flag PaperChange would run and set PaperFixed, and the page setup of
    // the templates would then be ignored.
    Loading = true;
    for (const TPaperSize& s : PaperSizes) cbPaper->addItem(s.Name);
    cbPaper->addItem("Egyéni");
    // Item 1 is A4, and with portrait below it agrees with the 210 and 297 that BuildControls gave
    // to seW and seH.
    cbPaper->setCurrentIndex(1);
    cbOrient->addItems({"álló", "fekvő"});
    cbOrient->setCurrentIndex(0);
    // The two sides can be typed only for the custom size; PaperChange and SetPaper keep the boxes
    // in step with the combo afterwards.
    seW->setEnabled(false);
    seH->setEnabled(false);
    LoadTypes();
    Loading = false;
}

void TSheetDataForm::BuildControls() {
    // Creates the controls first and connects them last, so the starting values set on the way
    // reach no handler.
    pnlLeft = Named(new QWidget(this), "pnlLeft");
    auto* left = new QVBoxLayout(pnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    lblTemplates = Named(new QLabel("Rajzlap-sablonok:", pnlLeft), "lblTemplates");
    gTemplates = Named(new TStringGridView(pnlLeft), "gTemplates");
    gTemplates->setSelectionMode(QAbstractItemView::SingleSelection);
    gTemplates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gTemplates->Model()->Reset({"Sablon", "Típus", "Hely"}, {});
    gTemplates->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    gTemplates->setMinimumWidth(300);
    lblTplPath = Named(new QLabel("-", pnlLeft), "lblTplPath");
    lblTplPath->setWordWrap(true);
    SetLabelTone(lblTplPath, false);
    btnTplEdit =
        Button(pnlLeft, "btnTplEdit", "Szerkesztés...",
               "A sablon megnyitása szerkesztésre (LibreOffice, ennek hiányában Word); a gyári sablonról "
               "előbb saját másolat készül");
    btnTplRefresh = Button(pnlLeft, "btnTplRefresh", "Frissítés",
                           "A lista és a helykitöltők újraolvasása (pl. a sablon szerkesztése után)");
    btnTplFolder = Button(pnlLeft, "btnTplFolder", "Saját sablonok mappája",
                          "A saját rajzlap-sablonok mappája: az ide tett .odt fájlok megjelennek a listában");
    auto* tplButtons = new QHBoxLayout;
    tplButtons->addWidget(btnTplEdit);
    tplButtons->addWidget(btnTplRefresh);
    tplButtons->addWidget(btnTplFolder);
    left->addWidget(lblTemplates);
    left->addWidget(gTemplates, 1);
    left->addWidget(lblTplPath);
    left->addLayout(tplButtons);

    pnlRight = Named(new QWidget(this), "pnlRight");
    auto* right = new QVBoxLayout(pnlRight);
    right->setContentsMargins(0, 0, 0, 0);
    gbWork = Named(new QGroupBox("Munka adatai (a térképpel mentődnek)", pnlRight), "gbWork");
    auto* work = new QVBoxLayout(gbWork);
    auto* form = new QFormLayout;
    edMunkaszam = Edit(gbWork, "edMunkaszam", "A munkaszám a fejlécben – a sablonban: {munkaszam}");
    edAdatszolg =
        Edit(gbWork, "edAdatszolg",
             "Az ingatlan-nyilvántartási célú földmérési adatszolgáltatás iktatószáma – a sablonban: "
             "{adatszolg}");
    edTelepules =
        Edit(gbWork, "edTelepules",
             "A változással érintett település (E-ING térképnél a térképből) – a sablonban: {telepules}");
    edKerulet =
        Edit(gbWork, "edKerulet",
             "Budapesten a kerület, pl. XI. kerület (E-ING térképnél a térképből) – a sablonban: {kerulet}");
    edFekves = Edit(gbWork, "edFekves",
                    "belterület, külterület, zártkert (E-ING térképnél a térképből) – a sablonban: {fekves}");
    edHrsz = Edit(gbWork, "edHrsz",
                  "Az érintett helyrajzi számok (E-ING térképnél a térképből) – a sablonban: {hrsz}");
    cbType = Named(new QComboBox(gbWork), "cbType");
    cbType->setMaxVisibleItems(24);
    cbType->setToolTip("A rajz típusa (sablonok mappa, rajz_tipusok.csv): a megnevezést tölti ki, ami utána "
                       "átírható");
    edMegnevezes =
        Edit(gbWork, "edMegnevezes",
             "A rajz megnevezése (a sablonban: {megnevezes}); a benne álló {az} névelő és {hrsz} is "
             "kitöltődik");
    deDate = Named(new QDateEdit(gbWork), "deDate");
    deDate->setCalendarPopup(true);
    deDate->setDisplayFormat("yyyy. MM. dd.");
    deDate->setToolTip("A készítés dátuma (a sablonban: {keszites_datum}); elsőre a mai nap, mentéskor a "
                       "térképpel együtt megmarad");
    btnFromMap =
        Button(gbWork, "btnFromMap", "Térképből (település, fekvés, hrsz.)",
               "E-ING térkép: a település, a kerület, a fekvés és a helyrajzi számok az adatszolgáltatás, "
               "ill. a kijelölt vagy a nyomtatási területre eső földrészletekből");
    form->addRow("Munkaszám:", edMunkaszam);
    form->addRow("Adatszolg. iktatószáma:", edAdatszolg);
    form->addRow("Település:", edTelepules);
    form->addRow("Kerület:", edKerulet);
    form->addRow("Fekvés:", edFekves);
    form->addRow("Helyrajzi szám(ok):", edHrsz);
    form->addRow("Rajz típusa:", cbType);
    form->addRow("Megnevezés:", edMegnevezes);
    form->addRow("Készítés dátuma:", deDate);
    work->addLayout(form);
    work->addWidget(btnFromMap, 0, Qt::AlignLeft);
    Signers = new TSignersFrame(gbWork);
    work->addWidget(Signers);
    lblExtra = Named(new QLabel("A sablon további helykitöltői:", gbWork), "lblExtra");
    vleExtra = Named(new TStringGridView(gbWork), "vleExtra");
    vleExtra->setSelectionMode(QAbstractItemView::SingleSelection);
    vleExtra->Model()->Reset({"Helykitöltő", "Érték"}, {});
    // The first column holds the placeholder's name and is only shown; StoreEditors finds the key
    // of a row by its position in ExtraKeys, not by this text.
    vleExtra->Model()->SetColumnReadOnly(0, true);
    vleExtra->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    vleExtra->setMinimumHeight(70);
    work->addWidget(lblExtra);
    work->addWidget(vleExtra, 1);

    gbPaper = Named(new QGroupBox("Lap", pnlRight), "gbPaper");
    auto* paper = new QGridLayout(gbPaper);
    cbPaper = Named(new QComboBox(gbPaper), "cbPaper");
    cbPaper->setToolTip("Szabványos lapméret, vagy egyéni (a szélesség és a magasság szerint)");
    cbOrient = Named(new QComboBox(gbPaper), "cbOrient");
    seW = Spin(gbPaper, "seW", 20, 5000, 0, 210);
    seH = Spin(gbPaper, "seH", 20, 5000, 0, 297);
    seML = Spin(gbPaper, "seML", 0, 200, 1, 15);
    seMR = Spin(gbPaper, "seMR", 0, 200, 1, 15);
    seMT = Spin(gbPaper, "seMT", 0, 200, 1, 15);
    seMB = Spin(gbPaper, "seMB", 0, 200, 1, 15);
    paper->addWidget(new QLabel("Méret:", gbPaper), 0, 0);
    paper->addWidget(cbPaper, 0, 1);
    paper->addWidget(new QLabel("Tájolás:", gbPaper), 0, 2);
    paper->addWidget(cbOrient, 0, 3);
    const auto caption = [this](const char* text, QWidget* box) {
        auto* label = new QLabel(QString::fromUtf8(text), gbPaper);
        label->setBuddy(box);
        return label;
    };
    paper->addWidget(caption("Szélesség (mm):", seW), 1, 0);
    paper->addWidget(seW, 1, 1);
    paper->addWidget(caption("Magasság (mm):", seH), 1, 2);
    paper->addWidget(seH, 1, 3);
    auto* margins = new QHBoxLayout;
    margins->addWidget(new QLabel("Margó (mm):", gbPaper));
    const std::pair<const char*, QDoubleSpinBox*> marginBoxes[] = {
        {"bal", seML}, {"jobb", seMR}, {"fent", seMT}, {"lent", seMB}};
    for (const auto& [side, box] : marginBoxes) {
        margins->addWidget(new QLabel(QString::fromUtf8(side), gbPaper));
        margins->addWidget(box);
        // The visible labels are single words such as "bal", so each margin box gets its full name
        // for screen readers; the width and height boxes have theirs through the buddy labels.
        box->setAccessibleName(QString::fromUtf8("Margó (mm), ") + QString::fromUtf8(side));
    }
    paper->addLayout(margins, 2, 0, 1, 4);
    lblSize = Named(new QLabel("-", pnlRight), "lblSize");
    lblSize->setWordWrap(true);
    SetLabelTone(lblSize, false);
    lblHint =
        Named(new QLabel("A kitöltött dokumentum (.odt) LibreOffice-ban vagy Wordben tovább szerkeszthető "
                         "(a lábrész szövegdobozai áthelyezhetők), onnan nyomtatható, PDF-be menthető.",
                         pnlRight),
              "lblHint");
    lblHint->setWordWrap(true);
    right->addWidget(gbWork, 1);
    right->addWidget(gbPaper);
    right->addWidget(lblSize);
    right->addWidget(lblHint);

    btnOK = Button(this, "btnOK", "Mentés...",
                   "Az adatok rögzítése és a dokumentum mentése; az ablak nyitva marad, újabb rajzlap vagy "
                   "nyomtatvány is készíthető");
    btnOK->setDefault(true);
    btnCancel = Button(this, "btnCancel", "Bezárás", nullptr);
    auto* panels = new QHBoxLayout;
    panels->addWidget(pnlLeft, 1);
    // The data scroll on a small screen; the buttons stay below them.
    panels->addWidget(ScrollableBody(pnlRight), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(panels, 1);
    top->addLayout(buttons);
    resize(980, 720);

    connect(gTemplates->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { gTemplatesSelection(); });
    connect(vleExtra->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { vleExtraSelection(); });
    connect(cbType, &QComboBox::currentIndexChanged, this, [this] { cbTypeChange(); });
    connect(edMegnevezes, &QLineEdit::textChanged, this, [this] { edMegnevezesChange(); });
    // Both combos share one handler, and both kinds of number box share another; the control is
    // passed along because the handlers treat a size, an orientation and a margin differently.
    for (QComboBox* c : {cbPaper, cbOrient})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { PaperChange(c); });
    for (QDoubleSpinBox* s : {seW, seH, seML, seMR, seMT, seMB})
        connect(s, &QDoubleSpinBox::valueChanged, this, [this, s] { SizeChange(s); });
    connect(btnFromMap, &QPushButton::clicked, this, [this] { btnFromMapClick(); });
    connect(btnTplEdit, &QPushButton::clicked, this, [this] { btnTplEditClick(); });
    connect(btnTplRefresh, &QPushButton::clicked, this, [this] { btnTplRefreshClick(); });
    connect(btnTplFolder, &QPushButton::clicked, this, [this] { btnTplFolderClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSheetDataForm::LoadTypes() {
    // The old state is put back at the end instead of false, since the constructor calls this
    // while its own Loading is still on.
    const bool was = Loading;
    Loading = true;
    LoadDrawingTypes(TypeNames, TypeTitles);
    cbType->clear();
    // Item 0 stands for a free name, so type i of TypeNames and TypeTitles is item i + 1 of the
    // combo. The code that converts between the two relies on this shift.
    cbType->addItem("(egyéni megnevezés)");
    for (const std::string& t : TypeNames) cbType->addItem(Q(t));
    cbType->setCurrentIndex(0);
    Loading = was;
}

// ---- opening

void TSheetDataForm::Prepare(TMapDoc* doc, const TPrintArea* area, bool formsMode,
                             const std::string& preselect) {
    Doc = doc;
    Area = area;
    FormsMode = formsMode;
    if (FormsMode) {
        setWindowTitle("Nyomtatványok");
        lblTemplates->setText("Nyomtatvány-sablonok:");
    }
    // Values has to be complete before FillTemplateGrid below, because selecting a template reads
    // the drawing's name from it and fills the edits from it.
    CollectSheetPlaceholders(Doc, 0, Values);
    int y = 0, m = 0, d = 0;
    const TDateTimeParts now = NowLocal();
    QDate date(now.Year, now.Month, now.Day);
    // A date stored with the map wins over today's; without a map, or when the stored text does
    // not parse, today's date stays.
    if (Doc && ParseIsoDate(Doc->Meta.Value(std::string(SheetKeyPrefix) + DateKey), y, m, d))
        date = QDate(y, m, d);
    Loading = true;
    deDate->setDate(date);
    Loading = false;
    Signers->LoadSigners(Doc ? &Doc->Meta : nullptr);
    TSheetPaper stored;
    // Page data stored with the map are applied before a template is selected, and PaperFixed then
    // keeps the template's own page setup from replacing them.
    if (ReadSheetPaper(Doc, stored)) {
        SetPaper(stored);
        PaperFixed = true;
    }
    // A reference, so the setting itself changes: a remembered "lap.docx" becomes "lap.odt" in the
    // same folder and is written out at the next save of the settings.
    std::string& last = AppSettings.Sheet.template_;
    if (LowerAscii(fs::path(last).extension().string()) == ".docx")
        last = fs::path(last).replace_extension(".odt").string();
    // The caller's wish comes first, then in forms mode the form last used in this run, and last
    // the template remembered in the settings.
    std::string select = preselect;
    if (select.empty() && FormsMode) select = LastFormTemplate;
    if (select.empty()) select = last;
    FillTemplateGrid(select);
    // Runs after the template is selected, when the editors hold the map's stored values. With
    // true only the empty ones are filled, so opening the dialog does not overwrite stored data.
    ValuesFromMap(true, nullptr);
    UpdateSizeLabel();
}

const TSheetTemplate* TSheetDataForm::Selected() const {
    // With no templates the grid still shows one row, "(nincs sablon)", and the bound on Templates
    // turns it into null. The pointer goes into Templates and is valid only until FillTemplateGrid
    // replaces that list.
    const int row = gTemplates->CurrentDataRow();
    return row >= 0 && row < int(Templates.size()) ? &Templates[size_t(row)] : nullptr;
}

std::string TSheetDataForm::SelectedTemplatePath() const {
    const TSheetTemplate* t = Selected();
    return t ? t->Path : std::string();
}

bool TSheetDataForm::SelectedIsForm() const {
    const TSheetTemplate* t = Selected();
    return t && t->IsForm;
}

void TSheetDataForm::FillTemplateGrid(const std::string& preselect) {
    Templates = ListSheetTemplates(FormsMode);
    // The reset and the new current row would each fire the selection handler; it is held back
    // here and called once at the end, when the grid and Templates agree.
    Loading = true;
    std::vector<TGridCells> rows;
    for (const TSheetTemplate& t : Templates)
        rows.push_back({t.Title, t.IsForm ? "nyomtatvány" : "rajzlap", t.Own ? "saját" : "gyári"});
    // A row of text for the user only; Selected returns null for it, so the dialog counts as
    // having no template.
    if (rows.empty()) rows.push_back({"(nincs sablon)", "", ""});
    gTemplates->Model()->Reset({"Sablon", "Típus", "Hely"}, std::move(rows));
    int select = 0;
    const std::string wanted = FileNameOf(preselect);
    // The loop does not stop at a match, so of two templates with the same file name the later one
    // in the list is taken. With no match row 0 stays selected.
    for (size_t i = 0; i < Templates.size(); ++i)
        if (!wanted.empty() && SameTextAscii(FileNameOf(Templates[i].Path), wanted)) select = int(i);
    gTemplates->SetCurrentDataRow(select);
    Loading = false;
    gTemplatesSelection();
}

// ---- template selection and the edits

void TSheetDataForm::gTemplatesSelection() {
    if (Loading) return;
    const std::string path = SelectedTemplatePath();
    // The same template again changes nothing. A caller that needs it read anew clears CurPath
    // first, as the refresh and the copying of a factory template do; an empty CurPath always goes
    // on.
    if (!CurPath.empty() && SameTextAscii(path, CurPath)) return;
    // Must come before the new template is loaded: ExtraKeys still belongs to the old one, and the
    // drawing's name is read from Values below.
    StoreEditors();
    // False at the first selection and after CurPath was cleared. A name already present is then
    // kept, even if it is one of the standard titles.
    const bool shownBefore = !CurPath.empty();
    CurPath = path;
    ShowTemplatePath();
    btnTplEdit->setEnabled(!path.empty());
    const bool isForm = SelectedIsForm();
    gbPaper->setEnabled(!isForm);
    int typeIndex = -1;
    if (!path.empty()) {
        TSheetPaper own;
        std::string keywords;
        try {
            // The template's page is taken only while neither the map nor the user has fixed one,
            // and only when both sides are positive. Forms have no page data in this dialog.
            if (!isForm && !PaperFixed && ReadOdtPageSetup(path, own) && own.Width > 0 && own.Height > 0)
                SetPaper(own);
            keywords = Trim(ReadOdtMetaText(path, "meta:keyword"));
        } catch (const std::exception&) { // a template unreadable now fails when it is filled, saying why
        }
        // The template's keyword names its drawing type. An empty keyword skips the search and
        // leaves typeIndex at -1.
        for (size_t i = 0; !keywords.empty() && i < TypeNames.size(); ++i)
            if (SameTextUnicode(TypeNames[i], keywords)) typeIndex = int(i);
        if (typeIndex >= 0) {
            const std::string name = Trim(SheetValue(Values, "megnevezes"));
            const bool standard = std::find(TypeTitles.begin(), TypeTitles.end(), name) != TypeTitles.end();
            // The title of the template's type replaces an empty name, or a standard title when
            // switching from another template. A name the user wrote stays, and -1 then leaves the
            // type combo to SyncTypeWithName. So going from a template of type A to one of type B
            // turns A's title into B's, but not a text of the user's own.
            if (name.empty() || (shownBefore && standard))
                SetSheetValue(Values, "megnevezes", TypeTitles[size_t(typeIndex)]);
            else
                typeIndex = -1;
        }
    }
    FillEditors();
    // FillEditors has chosen the first type whose title equals the name. If two types share a
    // title that may be the wrong one, so the type found by keyword is set explicitly.
    if (typeIndex >= 0) {
        Loading = true;
        cbType->setCurrentIndex(typeIndex + 1);
        Loading = false;
    }
    UpdateSizeLabel();
}

void TSheetDataForm::FillEditors() {
    Loading = true;
    // The same order as WorkKeys, since the two are paired by index; StoreEditors has the same
    // list and must be changed together with this one.
    QLineEdit* const edits[] = {edMunkaszam, edAdatszolg, edTelepules, edKerulet,
                                edFekves,    edHrsz,      edMegnevezes};
    for (size_t i = 0; i < std::size(WorkKeys); ++i) edits[i]->setText(Q(SheetValue(Values, WorkKeys[i])));
    SyncTypeWithName();
    ExtraKeys.clear();
    std::vector<std::string> used;
    if (!CurPath.empty()) try {
            used = OdtTemplatePlaceholders(CurPath);
        } catch (const std::exception&) { // the fill reports an unreadable template
        }
    std::vector<TGridCells> rows;
    for (const std::string& name : used) {
        // Only placeholders without another source get a row: the standard sheet keys, the three
        // names listed here and the table placeholders are left out.
        if (StandardSheetKeyIndex(name) >= 0 || name == "mintan" || name == "ma" || name == "evszam" ||
            IsTablePlaceholder(name))
            continue;
        ExtraKeys.push_back(name);
        rows.push_back({"{" + name + "}", SheetValue(Values, name)});
    }
    vleExtra->Model()->Reset({"Helykitöltő", "Érték"}, std::move(rows));
    lblExtra->setVisible(!ExtraKeys.empty());
    vleExtra->setVisible(!ExtraKeys.empty());
    Loading = false;
    // Opens the way for StoreEditors; before the first fill the boxes are empty and would wipe
    // what Prepare collected into Values.
    EditorsFilled = true;
}

void TSheetDataForm::StoreEditors() {
    if (!EditorsFilled) return;
    // Text in an open cell editor is not in the model yet, so the editor is closed before the rows
    // are read.
    vleExtra->CloseCellEditor(true);
    const QLineEdit* const edits[] = {edMunkaszam, edAdatszolg, edTelepules, edKerulet,
                                      edFekves,    edHrsz,      edMegnevezes};
    for (size_t i = 0; i < std::size(WorkKeys); ++i)
        SetSheetValue(Values, WorkKeys[i], Trim(edits[i]->text().toStdString()));
    TStringGridModel* m = vleExtra->Model();
    // Row r belongs to ExtraKeys[r]; both limits are checked because the two lists are separate.
    // Values keeps entries of templates that are no longer shown, so switching away and back
    // brings them back.
    for (int r = 0; r < m->RowCount() && r < int(ExtraKeys.size()); ++r)
        SetSheetValue(Values, ExtraKeys[size_t(r)], Trim(m->Cell(r, 1)));
}

void TSheetDataForm::SyncTypeWithName() {
    const bool was = Loading;
    Loading = true;
    const std::string name = Trim(edMegnevezes->text().toStdString());
    int select = 0;
    // The first title that equals the name wins. An empty or unknown name ends at item 0, the free
    // name.
    for (size_t i = 0; i < TypeTitles.size() && select == 0; ++i)
        if (!name.empty() && SameTextUnicode(TypeTitles[i], name)) select = int(i) + 1;
    cbType->setCurrentIndex(select);
    Loading = was;
}

void TSheetDataForm::cbTypeChange() {
    if (Loading) return;
    const int i = cbType->currentIndex();
    // Item 0 leaves the name as it is, so a title can be taken as a start and then rewritten. Item
    // 3, for example, writes TypeTitles[2].
    if (i < 1 || i > int(TypeTitles.size())) return;
    Loading = true;
    edMegnevezes->setText(Q(TypeTitles[size_t(i - 1)]));
    Loading = false;
}

void TSheetDataForm::edMegnevezesChange() {
    if (Loading) return;
    const int i = cbType->currentIndex();
    const std::string name = Trim(edMegnevezes->text().toStdString());
    // As long as the text is the title of the chosen type, the choice stays. Searching again could
    // jump to an earlier type with the same title.
    if (i >= 1 && i <= int(TypeTitles.size()) && TypeTitles[size_t(i - 1)] == name) return;
    SyncTypeWithName();
}

bool TSheetDataForm::SelectDrawingType(const std::string& typeName) {
    for (size_t i = 0; i < TypeNames.size(); ++i)
        if (SameTextUnicode(TypeNames[i], typeName)) {
            // Changes only the controls; Values follows at the next StoreEditors. An unknown type
            // returns false and leaves everything as it was.
            Loading = true;
            cbType->setCurrentIndex(int(i) + 1);
            edMegnevezes->setText(Q(TypeTitles[i]));
            Loading = false;
            return true;
        }
    return false;
}

std::vector<std::string> TSheetDataForm::WorkValueNames() const {
    std::vector<std::string> names(std::begin(WorkKeys), std::end(WorkKeys));
    names.push_back(DateKey);
    return names;
}

void TSheetDataForm::ValuesFromMap(bool onlyEmpty, int32_t* parcels) {
    // What the user has typed must be in Values first: it decides whether a value counts as empty,
    // and FillEditors at the end rewrites the boxes from Values.
    StoreEditors();
    TSheetValues found;
    const int32_t n = SheetValuesFromChangeArea(Doc, Area, found);
    if (parcels) *parcels = n;
    if (n > 0)
        for (const char* key : {"telepules", "kerulet", "fekves", "hrsz"}) {
            // A key the map did not give is skipped, so an existing value is not cleared for it
            // even when overwriting is allowed.
            if (SheetValueIndex(found, key) < 0) continue;
            if (!onlyEmpty || Trim(SheetValue(Values, key)).empty())
                SetSheetValue(Values, key, SheetValue(found, key));
        }
    FillEditors();
}

void TSheetDataForm::btnFromMapClick() {
    int32_t n = 0;
    // The button overwrites filled boxes too, unlike the call in Prepare, and the count tells the
    // user how many parcels the data came from.
    ValuesFromMap(false, &n);
    lblHint->setText(
        n > 0 ? Q(fmt::format("A település, a fekvés és a helyrajzi számok {} földrészletből.", n))
              : "Nincs E-ING földrészlet: sem az adatszolgáltatásból, sem kijelölve, sem a nyomtatási "
                "területen.");
}

void TSheetDataForm::vleExtraSelection() {
    const int r = vleExtra->CurrentDataRow();
    if (r < 0 || r >= int(ExtraKeys.size())) return;
    lblHint->setText(
        Q("A sablon saját helykitöltője: {" + ExtraKeys[size_t(r)] + "}; az értéke a térképpel mentődik."));
}

// ---- the page

void TSheetDataForm::SetPaper(const TSheetPaper& paper) {
    const bool was = Loading;
    // With the handlers live, setting the combo would put the standard size into the boxes and
    // mark the page as fixed by the user. PaperFixed is therefore left to the caller: Prepare sets
    // it, the template selection does not.
    Loading = true;
    const int size = PaperSizeIndex(paper);
    cbPaper->setCurrentIndex(size >= 0 ? size : CustomPaper);
    // A square page counts as portrait, here and in SizeChange.
    cbOrient->setCurrentIndex(paper.Width > paper.Height ? 1 : 0);
    seW->setValue(paper.Width);
    seH->setValue(paper.Height);
    seML->setValue(paper.Left);
    seMR->setValue(paper.Right);
    seMT->setValue(paper.Top);
    seMB->setValue(paper.Bottom);
    seW->setEnabled(cbPaper->currentIndex() == CustomPaper);
    seH->setEnabled(cbPaper->currentIndex() == CustomPaper);
    Loading = was;
}

TSheetPaper TSheetDataForm::GetPaper() const {
    // Filled by position: width, height, then the left, right, top and bottom margins. The values
    // come from the boxes, so they are within their ranges, 20 to 5000 mm for a side.
    return {seW->value(), seH->value(), seML->value(), seMR->value(), seMT->value(), seMB->value()};
}

void TSheetDataForm::PaperChange(QObject* Sender) {
    if (Loading) return;
    // From now on the user's choice holds, and templates selected later no longer bring their own
    // page.
    PaperFixed = true;
    const int size = cbPaper->currentIndex();
    const bool landscape = cbOrient->currentIndex() == 1;
    Loading = true;
    if (size >= 0 && size < CustomPaper) {
        double w = PaperSizes[size].W, h = PaperSizes[size].H;
        // The table is portrait, so landscape swaps the sides: A3 gives 420 x 297 instead of 297 x
        // 420.
        if (landscape) std::swap(w, h);
        seW->setValue(w);
        seH->setValue(h);
    } else if (Sender == cbOrient) {
        // Custom size with the orientation changed: the sides are swapped only if they do not suit
        // it yet. A page of 500 x 300 set to portrait becomes 300 x 500, while one already 300 x
        // 500 stays. Switching the size to custom keeps the current numbers.
        const double w = seW->value(), h = seH->value();
        if ((landscape && h >= w) || (!landscape && h < w)) {
            seW->setValue(h);
            seH->setValue(w);
        }
    }
    seW->setEnabled(size == CustomPaper || size < 0);
    seH->setEnabled(size == CustomPaper || size < 0);
    Loading = false;
    UpdateSizeLabel();
}

void TSheetDataForm::SizeChange(QObject* Sender) {
    if (Loading) return;
    PaperFixed = true;
    // Only the sides decide the orientation; a margin goes straight to the label. Loading keeps
    // the combo's change from coming back through PaperChange.
    if (Sender == seW || Sender == seH) {
        Loading = true;
        cbOrient->setCurrentIndex(seW->value() > seH->value() ? 1 : 0);
        Loading = false;
    }
    UpdateSizeLabel();
}

void TSheetDataForm::UpdateSizeLabel() {
    // For a form the page controls are disabled and its template gives the page, so a fixed hint
    // takes the place of the size check.
    if (SelectedIsForm()) {
        lblSize->setText(FormHint);
        SetLabelTone(lblSize, false);
        return;
    }
    const TSheetPaper p = GetPaper();
    const double tw = PaperUsableWidth(p), th = PaperUsableHeight(p);
    // Without a print area the map counts as 0 x 0 mm and so fits on a page with usable space.
    const double mw = Area ? Area->Width : 0, mh = Area ? Area->Height : 0;
    std::string text;
    bool warning = false;
    // Both sides must fit, with 0.05 mm left for rounding: on a usable width of 180 mm a map of
    // 180.04 mm passes and one of 180.06 mm does not.
    if (mw <= tw + 0.05 && mh <= th + 0.05) {
        // LibreOffice is looked for only when the page is over Word's limit, so the usual case is
        // spared the search.
        if (ExceedsWordPageLimit(p, mw, mh) && FindLibreOffice().empty()) {
            text = "A lap 558,8 × 558,8 mm-nél nagyobb, és nincs LibreOffice a gépen: a rajzlap elkészül, de "
                   "nem "
                   "nyílik meg (a Word átméretezné).";
            warning = true;
        } else {
            text = fmt::format(
                "A térképrészlet {:.0f} × {:.0f} mm; a lap szövegterülete {:.0f} × {:.0f} mm (ebből a "
                "fejléc még elvesz).",
                mw, mh, tw, th);
        }
    } else {
        text = fmt::format(
            "A térképrészlet ({:.0f} × {:.0f} mm) nagyobb, mint a lap szövegterülete ({:.0f} × {:.0f} "
            "mm): válasszon nagyobb lapot, vagy csökkentse a nyomtatási terület méretét.",
            mw, mh, tw, th);
        warning = true;
    }
    lblSize->setText(Q(text));
    SetLabelTone(lblSize, warning);
}

// ---- the template's path and buttons

void TSheetDataForm::ShowTemplatePath() {
    lblTplPath->setToolTip(Q(CurPath));
    if (CurPath.empty()) {
        lblTplPath->setText("-");
        return;
    }
    // Broken after the folder separators, so that a long path reads folder by folder.
    const QString path = Q(CurPath);
    const QFontMetrics fm(lblTplPath->font());
    // The breaks depend on the label's present width, which is why resizeEvent builds the text
    // again.
    const int width = lblTplPath->width() - 4;
    QString text, line;
    int from = 0;
    while (from < path.size()) {
        // Each piece ends with its separator: "/srv/rajz/a.odt" is taken as "/", "srv/", "rajz/"
        // and "a.odt". The last piece has no separator after it and runs to the end.
        int to = path.indexOf('/', from);
        to = to < 0 ? int(path.size()) : to + 1;
        const QString piece = path.mid(from, to - from);
        // A line is closed only when it already holds something, so a folder name wider than the
        // label gets a line of its own and is not cut.
        if (!line.isEmpty() && fm.horizontalAdvance(line + piece) > width) {
            text += line + "\n";
            line.clear();
        }
        line += piece;
        from = to;
    }
    lblTplPath->setText(text + line);
}

void TSheetDataForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The first resize can come before a template is chosen; the label then keeps its dash.
    if (!CurPath.empty()) ShowTemplatePath();
}

void TSheetDataForm::btnTplEditClick() {
    const TSheetTemplate* t = Selected();
    if (!t) return;
    // A copy of the path, not a reference: t points into Templates, which FillTemplateGrid below
    // replaces.
    std::string path = t->Path;
    if (!t->Own) {
        const std::string copy = (fs::path(UserSheetTemplateFolder()) / FileNameOf(path)).string();
        if (MessageDlg(
                this,
                "A gyári sablon nem módosítható: saját másolat készül, és az nyílik meg (LibreOffice, ennek "
                "hiányában Word):\n" +
                    copy + "\n\nA mentése után a Frissítés gombbal látszanak a változások.",
                mtConfirmation, mbOK | mbCancel) != mrOK)
            return;
        std::string folderError;
        // The folder is made first, and the copy is tried only if that succeeded; folderError
        // therefore tells in the message which of the two went wrong.
        if (!EnsureFolder(UserSheetTemplateFolder(), folderError) || !CopyTemplateFile(path, copy)) {
            MessageDlg(this,
                       "A másolat nem készült el: " + copy +
                           (folderError.empty() ? "" : ". " + FragmentSentence(folderError)),
                       mtError, mbOK);
            return;
        }
        // Makes the selection handler read the template anew. The copy has the same file name as
        // the original, which is what FillTemplateGrid searches for.
        CurPath.clear();
        try {
            FillTemplateGrid(copy);
        } catch (const std::exception& e) {
            // A list that cannot be refreshed is reported, but the copy exists by now and is still
            // opened below.
            MessageDlg(this, ExceptionText(e), mtError, mbOK);
        }
        path = copy;
    }
    OpenDocumentWithOffice(path);
}

void TSheetDataForm::btnTplFolderClick() {
    const std::string folder = UserSheetTemplateFolder();
    std::string folderError;
    // The folder may not exist until the first own template, so it is created before the desktop
    // is asked to show it.
    if (!EnsureFolder(folder, folderError)) {
        MessageDlg(this, "A saját sablonok mappája nem használható: " + folderError, mtError, mbOK);
        return;
    }
    OpenUrlWithDesktop(QUrl::fromLocalFile(Q(folder)));
}

void TSheetDataForm::btnTplRefreshClick() {
    const std::string path = SelectedTemplatePath();
    const int typeIndex = cbType->currentIndex();
    const std::string type =
        typeIndex >= 1 && typeIndex <= int(TypeNames.size()) ? TypeNames[size_t(typeIndex - 1)] : "";
    // The same path is going to be selected again; without this gTemplatesSelection would return
    // at once and the placeholders changed in the template would not appear.
    CurPath.clear();
    StoreEditors();
    LoadTypes();
    for (size_t i = 0; !type.empty() && i < TypeNames.size(); ++i)
        if (SameTextUnicode(TypeNames[i], type)) SetSheetValue(Values, "megnevezes", TypeTitles[i]);
    try {
        FillTemplateGrid(path);
    } catch (const std::exception& e) {
        MessageDlg(this, ExceptionText(e), mtError, mbOK);
    }
}

// ---- saving

void TSheetDataForm::btnOKClick() {
    if (!TypedBoxesRead(this)) return;
    std::string message;
    if (!Signers->CheckSigners(message)) {
        MessageDlg(this, message, mtInformation, mbOK);
        return;
    }
    std::string path;
    TSheetPaper paper;
    // False means only that no template is selected; by then nothing has been stored in the map or
    // the settings.
    if (!CommitSheetData(path, paper)) {
        MessageDlg(this, FormsMode ? "Válasszon nyomtatvány-sablont." : "Válasszon rajzlap-sablont.",
                   mtInformation, mbOK);
        return;
    }
    // A handler given by the caller takes over for sheets and forms alike. Without one only a form
    // is made here; for a drawing sheet the data are stored and no document follows. In each case
    // the dialog stays open for the next one.
    if (OnSheetRequest)
        OnSheetRequest(path, paper);
    else if (SelectedIsForm())
        SaveFormDocument(path);
}

bool TSheetDataForm::CommitSheetData(std::string& templatePath, TSheetPaper& paper) {
    templatePath = SelectedTemplatePath();
    // Stays at its default for a form, whose page is set by its template.
    paper = {};
    if (templatePath.empty()) return false;
    StoreEditors();
    QDate date = deDate->date();
    // An invalid date, or one up to 31 December 1899, is replaced by today's.
    if (!date.isValid() || date <= QDate(1899, 12, 31)) {
        const TDateTimeParts now = NowLocal();
        date = QDate(now.Year, now.Month, now.Day);
    }
    // Stored in ISO form, independent of the display format, because Prepare reads it back with
    // ParseIsoDate.
    SetSheetValue(Values, DateKey, date.toString("yyyy-MM-dd").toStdString());
    const bool isForm = SelectedIsForm();
    if (!isForm) paper = GetPaper();
    if (isForm) LastFormTemplate = templatePath;
    // Forms mode leaves the remembered sheet template alone; a form is remembered for this run
    // only, in LastFormTemplate.
    if (!FormsMode) AppSettings.Sheet.template_ = templatePath;
    const TSigners signers = Signers->GetSigners();
    RememberSigners(signers);
    // The settings and the signers are saved before the check for a map, so they are remembered
    // without one too.
    SaveSettingsOrTell();
    if (!Doc) return true;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& key : WorkValueNames())
        entries.emplace_back(SheetKeyPrefix + key, SheetValue(Values, key));
    // Only the placeholders of the current template go into the map; values typed for other
    // templates stay in the dialog.
    for (const std::string& key : ExtraKeys)
        entries.emplace_back(SheetKeyPrefix + key, SheetValue(Values, key));
    // A form leaves the page data stored in the map untouched, so the next drawing sheet finds
    // them again.
    if (!isForm) entries.emplace_back(SheetPaperKey, SheetPaperText(paper));
    entries.emplace_back(SignerFirmKey, signers.Firm);
    entries.emplace_back(SignerMakerKey, signers.Maker);
    entries.emplace_back(SignerQaKey, signers.Qa);
    bool pushed = false;
    for (const auto& [key, value] : entries) {
        if (Doc->Meta.Value(key) == value) continue;
        // The undo step is made just before the first real change and only once, so a single undo
        // takes back the whole save. If no entry differs from the map, there is no undo step and
        // the map is not marked as modified.
        if (!pushed) Doc->PushUndo("Rajzlap adatai", false);
        pushed = true;
        Doc->SetMapData(key, value);
    }
    if (pushed) Doc->SetModified(true);
    return true;
}

void TSheetDataForm::SaveFormDocument(const std::string& templatePath) {
    std::string output;
    // Cancelling the file dialog skips only the document; the data are already in the map from
    // CommitSheetData.
    if (!AskSheetFileName(Doc, "", templatePath, true, output)) return;
    std::string error;
    TSheetFillResult result;
    {
        // In a block of its own so that the wait cursor is gone before a message box appears.
        TWaitCursor busy;
        MakeSheetDocument(error, Doc, templatePath, output, result, 0);
    }
    if (!error.empty()) {
        MessageDlg(this, "A nyomtatvány mentése nem sikerült: " + error, mtError, mbOK);
        return;
    }
    // The empty page and the zero sizes stand for "no map extract", as for a form there is none to
    // measure.
    ShowSheetResult(output, result, TSheetPaper{}, 0, 0, true);
}

// ---- entry points

void ShowSheetDataDialog(TMapDoc* doc, const TPrintArea* area, TSheetRequest onSheetRequest, bool formsMode,
                         const std::string& preselect) {
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : ToolWindowOwner();
    TSheetDataForm form(owner);
    form.OnSheetRequest = std::move(onSheetRequest);
    try {
        // If the preparation throws, the message is shown and the dialog does not open half
        // filled.
        form.Prepare(doc, area, formsMode, preselect);
    } catch (const std::exception& e) {
        MessageDlg(owner, ExceptionText(e), mtError, mbOK);
        return;
    }
    ExecModal(form);
}

void ShowFormsForMap(TMapDoc* doc, const std::string& preselect) {
    // No print area and no handler: the size check is not needed for forms, and btnOKClick then
    // saves the form itself.
    if (doc) ShowSheetDataDialog(doc, nullptr, nullptr, true, preselect);
}

bool AskSheetFileName(const TMapDoc* doc, const std::string& areaName, const std::string& templatePath,
                      bool isForm, std::string& fileName) {
    // The proposed name starts from the map's file name without its extension, or from the map's
    // name if it was never saved. A map file "falu" with the area "A1" and the template "rajz.odt"
    // goes in as "falu_A1" and "rajz", joined by an underscore.
    std::string base = doc && !doc->FileName.empty() ? fs::path(doc->FileName).stem().string()
                                                     : (doc ? doc->Name : std::string());
    if (!areaName.empty()) base += "_" + areaName;
    const std::string proposal =
        FileNameFromTitle(SanitizeFileName(base) + "_" + fs::path(templatePath).stem().string(), ".odt");
    QFileDialog dlg(QApplication::activeWindow());
    dlg.setObjectName("dlgSheetSave");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setWindowTitle(isForm ? "Nyomtatvány mentése" : "Rajzlap mentése");
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilters({"OpenDocument-szöveg (*.odt)"});
    dlg.setDefaultSuffix("odt");
    dlg.setDirectory(Q(DocumentFolder(doc)));
    dlg.selectFile(Q(proposal));
    // On cancel fileName is left as the caller gave it.
    if (ExecModal(dlg) != mrOK || dlg.selectedFiles().isEmpty()) return false;
    fileName = dlg.selectedFiles().front().toStdString();
    // Another extension is kept and the right one added: "lap.docx" becomes "lap.docx.odt", while
    // "lap.ODT" passes, since the case is ignored.
    if (LowerAscii(fs::path(fileName).extension().string()) != ".odt") fileName += ".odt";
    return true;
}

void ShowSheetResult(const std::string& fileName, const TSheetFillResult& result, const TSheetPaper& paper,
                     double mapWidth, double mapHeight, bool isForm) {
    QWidget* owner = QApplication::activeWindow();
    std::string text =
        std::string(isForm ? "A nyomtatvány elkészült:\n" : "A rajzlap elkészült:\n") + fileName;
    // A template without a place for the map still gives a document, so the user is told why the
    // extract is not in it. For forms this is normal and not mentioned.
    if (!isForm && result.Pictures == 0)
        text += "\n\nA sablonban nincs {terkep} helykitöltő: a térképrészlet nem került bele.";
    if (!result.Missing.empty())
        text += "\n\nIsmeretlen helykitöltők (változatlanul maradtak): " + result.Missing;
    if (!result.Notes.empty()) text += "\n\nMegjegyzések:\n" + result.Notes;
    std::string program;
    const int found = FindOfficeProgram(ExceedsWordPageLimit(paper, mapWidth, mapHeight), program);
    // The codes are used as follows: 0 is LibreOffice, 1 is Word, 3 is a page too large for Word
    // with no LibreOffice to open it, and the rest get a plain question. With 3 the document is
    // ready but is not opened.
    if (found == 3) {
        MessageDlg(
            owner,
            text + "\n\nA lap 558,8 × 558,8 mm-nél nagyobb: a Word átméretezné, ezért nem nyílik meg. " +
                "A megnyitásához LibreOffice szükséges (letölthető: https://hu.libreoffice.org/letoltes/).",
            mtWarning, mbOK);
        return;
    }
    text += found == 0   ? "\n\nMegnyitja a LibreOffice-szal?"
            : found == 1 ? "\n\nA LibreOffice nincs telepítve. Megnyitja a Worddel?"
                         : "\n\nMegnyitja?";
    if (MessageDlg(owner, text, mtConfirmation, mbYes | mbNo) != mrYes) return;
    // If the program found does not start with the file, the desktop's own handler for the file
    // type is tried.
    if (!OpenDocumentFile(program, fileName, found == 0))
        OpenUrlWithDesktop(QUrl::fromLocalFile(Q(fileName)));
}
