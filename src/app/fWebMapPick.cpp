/*
 * Lets the user choose, edit and delete background map sources and set how they are displayed.
 * LoadFromSettings copies the settings into the form, the buttons change those copies, and
 * SaveToSettings writes them back after OK, so Cancel discards the changes to the sources and
 * shifts. FillGrid rebuilds FShown and the grid together, and the row handlers find their source
 * through the matching positions. Emptying the tile cache is different: it acts on the disk at
 * once.
 */
#include "app/fWebMapPick.h"

#include "app/fWebMapEdit.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "raster/uTileCache.h"
#include "ui/uButtonRow.h"
#include "ui/uDialogs.h"
#include "ui/uIntSpinEdit.h"
#include "ui/uQtText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// When set, it receives the loaded form in place of the modal dialog. ShowWebMapPicker then
// returns false and saves nothing itself.
std::function<void(TWebMapPickForm&)> WebMapPickHook;

namespace {
// This count includes the title row, which Qt keeps outside its own numbering. The Qt row is
// therefore one less: the none row is 0 and source i is row i + 1.
constexpr int FirstSourceRow = 2; // row 0 is the title row, row 1 the none row
constexpr int CacheMbMin = 50, CacheMbMax = 20000;

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

QLabel* Label(QWidget* parent, const char* name, const char* text) {
    return Named(new QLabel(QString::fromUtf8(text), parent), name);
}

// The pointer leads into the given list, so that list must stay alive and unchanged while the
// result is used.
const TWebMapDef* FindExact(const TWebMapDefArray& list, const std::string& id) {
    for (const TWebMapDef& d : list)
        if (d.Id == id) return &d;
    return nullptr;
}
} // namespace

TWebMapPickForm::TWebMapPickForm(QWidget* parent) : QDialog(parent) {
    setObjectName("WebMapPickForm");
    setWindowTitle(QString::fromUtf8("Háttér térkép"));
    resize(620, 420);
    Pages = Named(new QTabWidget(this), "Pages");
    // Created without a parent; addTab hands both pages over to the tab widget.
    tsMaps = Named(new QWidget, "tsMaps");
    tsOptions = Named(new QWidget, "tsOptions");
    Pages->addTab(tsMaps, QString::fromUtf8("Térképek"));
    Pages->addTab(tsOptions, QString::fromUtf8("Megjelenítés"));

    lblInfo = Label(
        tsMaps, "lblInfo",
        "A kiválasztott térkép a rajz mögött látszik. A gyári forrás nem módosítható, de lemásolható. A "
        "Google és a Bing térképét csak saját felelősségre vegye fel (lásd a kézikönyvet).");
    lblInfo->setWordWrap(true);
    Grid = Named(new QTableWidget(tsMaps), "Grid");
    Grid->setColumnCount(3);
    Grid->setHorizontalHeaderLabels(
        {QString::fromUtf8("Név"), QString::fromUtf8("Típus"), QString::fromUtf8("Forrás")});
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every other row in the button face colour, whatever the theme.
    Grid->setAlternatingRowColors(true);
    QPalette rows = Grid->palette();
    rows.setColor(QPalette::AlternateBase, rows.color(QPalette::Button));
    Grid->setPalette(rows);
    // Cells cannot be edited in place, so a double click is free to mean OK.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    btnNew = Button(tsMaps, "btnNew", "Új...", "Saját forrás felvétele");
    btnEdit = Button(tsMaps, "btnEdit", "Szerkesztés...", "A kijelölt saját forrás módosítása");
    btnCopy = Button(tsMaps, "btnCopy", "Másolás...", "A kijelölt forrásból (a gyáriból is) új saját forrás");
    btnDelete =
        Button(tsMaps, "btnDelete", "Törlés", "A kijelölt saját forrás és letöltött csempéinek törlése");
    btnShiftClear =
        Button(tsMaps, "btnShiftClear", "Eltolás törlése",
               "A kijelölt térkép eltolásának törlése: a térkép az eredeti helyére kerül (eltolás: "
               "Raszter › Háttér térkép eltolása)");
    auto* mapButtons = new QHBoxLayout;
    for (QPushButton* b : {btnNew, btnEdit, btnCopy, btnDelete, btnShiftClear}) mapButtons->addWidget(b);
    mapButtons->addStretch(1);
    auto* maps = new QVBoxLayout(tsMaps);
    maps->addWidget(lblInfo);
    maps->addWidget(Grid, 1);
    maps->addLayout(mapButtons);

    lblOpacity = Label(tsOptions, "lblOpacity", "Fedettség:");
    seOpacity = Named(new TIntSpinEdit(tsOptions), "seOpacity");
    // The same limits are applied again in SaveToSettings, so the two places must change together.
    seOpacity->setRange(10, 100);
    seOpacity->setSingleStep(10);
    seOpacity->setValue(100);
    seOpacity->setToolTip(
        QString::fromUtf8("A háttér térkép fedettsége: kisebb értéknél halványabb, a rajz jobban olvasható"));
    lblOpacityUnit = Label(tsOptions, "lblOpacityUnit", "%");
    chkGray = Named(new QCheckBox(QString::fromUtf8("Szürkeárnyalatos"), tsOptions), "chkGray");
    chkGray->setToolTip(QString::fromUtf8("A háttér térkép színek nélkül: a színes rajz jobban kiválik"));
    chkGrid =
        Named(new QCheckBox(QString::fromUtf8("Pontos átszámítás (korrekciós rács)"), tsOptions), "chkGrid");
    chkGrid->setToolTip(
        QString::fromUtf8("EOV és a webes térképek (ETRS89) között a BME korrekciós rácsával, cm-es "
                          "pontossággal; kikapcsolva háromparaméteres eltolással, kb. 1 m pontossággal"));
    lblCache = Label(tsOptions, "lblCache", "Letöltött csempék legfeljebb:");
    seCacheMb = Named(new TIntSpinEdit(tsOptions), "seCacheMb");
    seCacheMb->setRange(CacheMbMin, CacheMbMax);
    seCacheMb->setSingleStep(100);
    seCacheMb->setValue(500);
    seCacheMb->setToolTip(QString::fromUtf8(
        "A letöltött csempék gyorsítótára a lemezen; a keret fölött a legrégebben használtak törlődnek"));
    lblCacheUnit = Label(tsOptions, "lblCacheUnit", "MB");
    lblCacheUsed = Label(tsOptions, "lblCacheUsed", "Foglalt: 0 MB");
    btnClearCache = Button(tsOptions, "btnClearCache", "Gyorsítótár ürítése",
                           "Minden letöltött csempe törlése a lemezről (újra letöltődnek, ha kellenek)");
    auto* options = new QFormLayout(tsOptions);
    auto* opacityRow = new QHBoxLayout;
    opacityRow->addWidget(seOpacity);
    opacityRow->addWidget(lblOpacityUnit);
    opacityRow->addStretch(1);
    lblOpacity->setBuddy(seOpacity);
    options->addRow(lblOpacity, opacityRow);
    options->addRow(chkGray);
    options->addRow(chkGrid);
    auto* cacheRow = new QHBoxLayout;
    cacheRow->addWidget(seCacheMb);
    cacheRow->addWidget(lblCacheUnit);
    cacheRow->addStretch(1);
    lblCache->setBuddy(seCacheMb);
    options->addRow(lblCache, cacheRow);
    options->addRow(lblCacheUsed, btnClearCache);

    auto* all = new QVBoxLayout(this);
    all->addWidget(Pages, 1);
    AddOkCancelRow(this, all, "OK", btnOK, btnCancel);

    connect(Grid, &QTableWidget::itemSelectionChanged, this, [this] { GridSelection(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { GridDblClick(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopyClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnShiftClear, &QPushButton::clicked, this, [this] { btnShiftClearClick(); });
    connect(btnClearCache, &QPushButton::clicked, this, [this] { btnClearCacheClick(); });
    // The disk usage is worked out when the options page is first opened, which spares users who
    // just pick a map the wait.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int) {
        if (Pages->currentWidget() == tsOptions) tsOptionsShow();
    });
}

void TWebMapPickForm::LoadFromSettings() {
    const TSettingsWebMaps& w = AppSettings.WebMaps;
    // From here on the form edits its own lists; AppSettings is not touched again until
    // SaveToSettings.
    FOwn = w.Sources;
    FShifts = w.Shifts;
    FDeleted.clear();
    seOpacity->setValue(w.opacity);
    chkGray->setChecked(w.gray);
    chkGrid->setChecked(w.grid);
    seCacheMb->setRange(CacheMbMin, CacheMbMax);
    seCacheMb->setValue(w.cacheMb);
    // A reloaded form must measure the cache again, so the flag and the old text are both reset.
    FUsageDone = false;
    lblCacheUsed->clear();
    // With the background switched off the none row is selected, although the settings still
    // remember the last map.
    FillGrid(w.enabled ? w.current : std::string());
    Pages->setCurrentWidget(tsMaps);
}

void TWebMapPickForm::FillGrid(const std::string& wantedId) {
    FShown = AllWebMapDefs(FOwn);
    // Keeps the selection handler from running while the rows are half built. The blocked signals
    // are made up for by the direct GridSelection call at the end.
    const QSignalBlocker block(Grid);
    // One row for each source plus the none row: three sources give 3 + 2 - 1 = 4.
    Grid->setRowCount(int(FShown.size()) + FirstSourceRow - 1);
    const auto put = [this](int row, const std::string& a, const std::string& b, const std::string& c) {
        int col = 0;
        // The grid takes ownership of the new items and deletes those they replace.
        for (const std::string* s : {&a, &b, &c}) Grid->setItem(row, col++, new QTableWidgetItem(Q(*s)));
    };
    put(0, "(nincs háttér térkép)", "", "");
    int wanted = 0;
    for (size_t i = 0; i < FShown.size(); ++i) {
        const TWebMapDef& d = FShown[i];
        put(int(i) + 1, d.Name, WebMapKindNames[std::clamp(int(d.Kind), 0, 2)],
            d.Factory ? "gyári" : "saját");
        // The first source with the wanted id wins. An empty or unknown id leaves row 0, the none
        // row.
        if (wanted == 0 && !wantedId.empty() && d.Id == wantedId) wanted = int(i) + 1;
    }
    Grid->selectRow(wanted);
    // SelectedDef reads the current row and not the selection, so both have to be set.
    Grid->setCurrentCell(wanted, 0);
    GridSelection();
}

bool TWebMapPickForm::SelectedDef(TWebMapDef& def) const {
    // With no current row Qt reports -1, which becomes 0 and is rejected below. The none row
    // becomes 1 and is rejected as well, while Qt row 1 becomes 2 and yields FShown[0].
    const int row = Grid->currentRow() + 1; // with the title row counted
    if (row < FirstSourceRow || row - FirstSourceRow >= int(FShown.size())) return false;
    def = FShown[size_t(row - FirstSourceRow)];
    return true;
}

std::string TWebMapPickForm::SelectedId() const {
    TWebMapDef d;
    return SelectedDef(d) ? d.Id : std::string();
}

void TWebMapPickForm::SelectId(const std::string& id) {
    int row = 0;
    for (size_t i = 0; i < FShown.size(); ++i)
        if (!id.empty() && FShown[i].Id == id) {
            row = int(i) + 1;
            break;
        }
    Grid->selectRow(row);
    Grid->setCurrentCell(row, 0);
    // Qt sends no signal if the row was already selected, so the buttons are updated directly.
    GridSelection();
}

// Factory sources can be copied but not edited or deleted. The shift button needs a stored shift
// for the selected id; dx and dy merely receive values that are not used here.
void TWebMapPickForm::GridSelection() {
    TWebMapDef d;
    const bool any = SelectedDef(d);
    const bool own = any && !d.Factory;
    double dx = 0, dy = 0;
    btnEdit->setEnabled(own);
    btnDelete->setEnabled(own);
    btnCopy->setEnabled(any);
    btnShiftClear->setEnabled(any && FindWebMapShift(FShifts, d.Id, dx, dy));
}

void TWebMapPickForm::GridDblClick() {
    // Goes through the OK button, so a double click on the none row also confirms and switches the
    // background off.
    btnOK->click();
}

std::string TWebMapPickForm::NewOwnId() const {
    TWebMapDefArray taken = FOwn;
    // Ids of sources deleted in this session still count as taken. If a new source got one,
    // SaveToSettings would find the id present and keep the deleted map's shift for it.
    taken.insert(taken.end(), FDeleted.begin(), FDeleted.end());
    return NewOwnWebMapId(taken);
}

// The id decides between replacing and appending, so an edited source keeps its place in the list
// and a new one goes to the end.
void TWebMapPickForm::PutOwnSource(const TWebMapDef& def) {
    auto it = std::find_if(FOwn.begin(), FOwn.end(), [&](const TWebMapDef& d) { return d.Id == def.Id; });
    if (it != FOwn.end())
        *it = def;
    else
        FOwn.push_back(def);
    FillGrid(def.Id);
}

void TWebMapPickForm::DeleteOwnSource(const std::string& id) {
    auto it = std::find_if(FOwn.begin(), FOwn.end(), [&](const TWebMapDef& d) { return d.Id == id; });
    if (it == FOwn.end()) return;
    // The copy must be made before erase, which invalidates the iterator. SaveToSettings needs the
    // full definition later to find the tiles on disk. An unknown id has already returned above
    // without any change.
    FDeleted.push_back(*it);
    FOwn.erase(it);
    FillGrid("");
}

// Works on its own copy of the definition, so a cancelled editor leaves the list as it was.
void TWebMapPickForm::EditAndPut(TWebMapDef def, const std::string& caption) {
    if (EditWebMapDef(def, caption)) PutOwnSource(def);
}

void TWebMapPickForm::btnNewClick() {
    TWebMapDef d;
    ResetWebMapDef(d);
    d.Id = NewOwnId();
    EditAndPut(d, "Új háttér térkép forrás");
}

void TWebMapPickForm::btnEditClick() {
    TWebMapDef d;
    if (!SelectedDef(d) || d.Factory) return;
    EditAndPut(d, "Háttér térkép forrás: " + d.Name);
}

void TWebMapPickForm::btnCopyClick() {
    TWebMapDef d;
    if (!SelectedDef(d)) return;
    // Shifts are stored by id, so the new id means the original's shift is not taken over.
    // Clearing the factory flag makes the copy editable.
    d.Id = NewOwnId();
    d.Factory = false;
    d.Name += " (másolat)";
    EditAndPut(d, "Háttér térkép forrás másolása");
}

void TWebMapPickForm::btnDeleteClick() {
    TWebMapDef d;
    if (!SelectedDef(d) || d.Factory) return;
    if (MessageDlg(this, "A(z) „" + d.Name + "” forrás törlése? A letöltött csempéi is törlődnek.",
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    DeleteOwnSource(d.Id);
}

void TWebMapPickForm::btnShiftClearClick() {
    TWebMapDef d;
    if (!SelectedDef(d)) return;
    // Changes the form's own list and takes effect on the map settings after OK. The call below
    // then greys out the button.
    SetWebMapShift(FShifts, d.Id, 0, 0);
    GridSelection();
}

void TWebMapPickForm::ShowCacheUsage() {
    int64_t bytes;
    {
        TWaitCursor wait;
        bytes = GetTileCache()->DiskUsage();
    }
    // Counts the measurements, so it can be told whether opening the page caused a new one.
    ++FUsageComputations;
    // Bytes are divided by 1048576: 52953088 bytes make 50.5 MB.
    lblCacheUsed->setText(Q("Foglalt: " + FormatFloatInv(double(bytes) / 1048576, 1) + " MB"));
}

void TWebMapPickForm::tsOptionsShow() {
    if (FUsageDone) return;
    // Later visits to the page show the figure already measured; btnClearCacheClick renews it by
    // calling ShowCacheUsage directly.
    FUsageDone = true;
    ShowCacheUsage();
}

void TWebMapPickForm::btnClearCacheClick() {
    if (MessageDlg(this, "Minden letöltött csempe törlése a lemezről? Ha kellenek, újra letöltődnek.",
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    {
        TWaitCursor wait;
        // Runs as soon as the question is answered with yes, and cancelling the dialog afterwards
        // does not bring the tiles back.
        GetTileCache()->ClearDisk();
    }
    ShowCacheUsage();
}

void TWebMapPickForm::SaveToSettings() {
    TSettingsWebMaps& w = AppSettings.WebMaps;
    // Must come before the lookup below, which searches this new list.
    w.Sources = FOwn;
    TWebMapDef selected;
    // Selecting the none row switches the background off.
    w.enabled = SelectedDef(selected);
    TWebMapDef found;
    if (w.enabled)
        w.current = selected.Id;
    else if (!FindWebMapDef(w.current, w.Sources, found))
        w.current = DefaultWebMapId();
    w.opacity = std::clamp(seOpacity->value(), 10, 100);
    w.gray = chkGray->isChecked();
    w.grid = chkGrid->isChecked();
    w.cacheMb = std::clamp(seCacheMb->value(), CacheMbMin, CacheMbMax);
    const TWebMapDefArray all = AllWebMapDefs(FOwn);
    for (const TWebMapDef& gone : FDeleted) {
        const TWebMapDef* now = FindExact(all, gone.Id);
        // Tiles go if the id has vanished or now stands for a source with a different key. If an
        // equal source was put back under the same id, its tiles remain usable and are kept.
        if (!now || WebMapSourceKey(*now) != WebMapSourceKey(gone)) GetTileCache()->ClearSourceDisk(gone);
        // Has to happen before FShifts is stored below, or a shift would stay behind for a source
        // that no longer exists.
        if (!now) SetWebMapShift(FShifts, gone.Id, 0, 0);
    }
    // A second save from the same form must not clear the same sources again.
    FDeleted.clear();
    w.Shifts = FShifts;
}

// True means the settings were changed. The settings must be loaded before the hook or the dialog
// gets the form, as the constructor leaves the grid without rows.
bool ShowWebMapPicker() {
    TWebMapPickForm form(ToolWindowOwner());
    form.LoadFromSettings();
    form.Grid->setFocus();
    if (WebMapPickHook) {
        WebMapPickHook(form);
        return false;
    }
    if (ExecModal(form) != mrOK) return false;
    form.SaveToSettings();
    return true;
}
