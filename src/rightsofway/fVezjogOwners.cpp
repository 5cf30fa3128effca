/*
 * Runs a modal dialog that lists the cadastral parcels of a map, lets the user tick some, and
 * writes their owners to an .ods file. Refresh fills the grid and restores the ticks and the
 * subtitle from values kept in the map; StoreSelection writes them back, both before a save and
 * after the dialog closes. Grid row i stands for Properties[i], so the rows must keep that order.
 * The Filling flag silences UpdateInfo during bulk changes, and the check state in column 0 is the
 * working copy of the selection.
 */
#include "rightsofway/fVezjogOwners.h"
#include "model/uErrors.h"

#include "model/uCadastre.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "rightsofway/uVezjogReport.h"
#include "ui/uDialogs.h"
#include "ui/uGuarded.h"
#include "ui/uQtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace {

// Names of the values stored in the map. The first holds the ticked parcel keys joined by
// semicolons, or "-" for a selection stored as empty; renaming either would lose what existing
// maps hold.
constexpr const char* KeyHrsz = "tulajdonos_hrsz";
constexpr const char* KeyAlcim = "tulajdonos_alcim";

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = Named(new QPushButton(caption, parent), name);
    if (hint) b->setToolTip(hint);
    return b;
}

} // namespace

TVezjogOwnersForm::TVezjogOwnersForm(QWidget* parent) : QDialog(parent) {
    setObjectName("VezjogOwnersForm");
    setWindowTitle("Vezetékjog – tulajdonos lista");
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel("Vezeték azonosító (a lista alcíme):", this));
    edAlcim = Named(new QLineEdit(this), "edAlcim");
    edAlcim->setToolTip(
        "A lista címe alatti sor, pl. a település, a helyrajzi szám és a vezeték azonosítója");
    root->addWidget(edAlcim);
    auto* sel = new QHBoxLayout();
    sel->addWidget(new QLabel("Kijelölés:", this));
    btnSelChange = Button(this, "btnSelChange", "Változási terület",
                          "A térkép változási területén lévő földrészletek kijelölése");
    btnSelAll = Button(this, "btnSelAll", "Mind", "Minden földrészlet kijelölése");
    btnSelNone = Button(this, "btnSelNone", "Egyik sem", "A kijelölés törlése");
    sel->addWidget(btnSelChange);
    sel->addWidget(btnSelAll);
    sel->addWidget(btnSelNone);
    sel->addWidget(new QLabel("Kézi kijelölés: jelölőnégyzet, szóköz", this));
    sel->addStretch(1);
    root->addLayout(sel);
    gridParcels = Named(new QTableWidget(0, 6, this), "gridParcels");
    gridParcels->setHorizontalHeaderLabels(
        {"Lista", "Település", "Fekvés", "Hrsz", "Változási terület", "Jogosultak"});
    gridParcels->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridParcels->setSelectionMode(QAbstractItemView::SingleSelection);
    gridParcels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridParcels->verticalHeader()->setVisible(false);
    // Key presses reach the table itself but mouse events reach its viewport, so the filter has to
    // sit on both.
    gridParcels->installEventFilter(this);
    gridParcels->viewport()->installEventFilter(this);
    root->addWidget(gridParcels, 1);
    lblInfo = Named(new QLabel(this), "lblInfo");
    root->addWidget(lblInfo);
    auto* bottom = new QHBoxLayout();
    btnSave = Button(this, "btnSave", "Lista mentése...",
                     "A kijelölt földrészletek tulajdonosainak listája LibreOffice Calc (.ods) fájlba");
    chkOpen = Named(new QCheckBox("Megnyitás mentés után", this), "chkOpen");
    chkOpen->setChecked(true);
    btnClose = Button(this, "btnClose", "Bezárás", nullptr);
    bottom->addWidget(btnSave);
    bottom->addWidget(chkOpen);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    root->addLayout(bottom);
    resize(720, 480);
    connect(btnSelChange, &QPushButton::clicked, this, Guarded(this, [this] { btnSelChangeClick(); }));
    connect(btnSelAll, &QPushButton::clicked, this, Guarded(this, [this] { btnSelAllClick(); }));
    connect(btnSelNone, &QPushButton::clicked, this, Guarded(this, [this] { btnSelNoneClick(); }));
    connect(btnSave, &QPushButton::clicked, this, Guarded(this, [this] { btnSaveClick(); }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(edAlcim, &QLineEdit::textChanged, this, [this] { UpdateInfo(); });
}

// Takes over ticking from the view. Space is consumed, so the table does not act on it as well,
// while other keys return false and go on to the table. A left release toggles the row under the
// pointer at release and is then passed on, so normal row selection still works.
bool TVezjogOwnersForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridParcels && event->type() == QEvent::KeyPress)
        return gridParcelsKeyDown(static_cast<QKeyEvent*>(event)->key());
    if (watched == gridParcels->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            const QModelIndex at = gridParcels->indexAt(me->position().toPoint());
            if (at.isValid()) gridParcelsMouseUp(at.row(), at.column());
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Rebuilds the form from Doc, which must be set beforehand; without it nothing happens. Calling it
// again discards ticks that have not been stored, but a template path already set is kept.
void TVezjogOwnersForm::Refresh() {
    if (!Doc) return;
    Filling = true;
    if (TemplatePath.empty()) TemplatePath = OwnersTemplatePath(false);
    Properties = ListCadastreProperties(*Doc);
    ChangeAreaParcelKeys(*Doc, BaselineDoc, ChangeKeys);
    gridParcels->setRowCount(int(Properties.size()));
    for (size_t i = 0; i < Properties.size(); ++i) {
        const TCadIngatlan& p = *Properties[i];
        const bool inArea =
            std::find(ChangeKeys.begin(), ChangeKeys.end(), CadParcelKey(p)) != ChangeKeys.end();
        int32_t owners = 0;
        // Counts the entries of part 2 that have a holder type and a name that is not blank; a
        // name of spaces alone adds nothing.
        for (const auto& e : p.Entries)
            if (e.Part == 2 && !e.HolderType.empty() && !Trim(e.Name).empty()) ++owners;
        const std::vector<std::string> cells{"",     p.Settlement,         CadLocationText(p.Location),
                                             p.Hrsz, inArea ? "igen" : "", std::to_string(owners)};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(Q(cells[size_t(c)]));
            if (c == 0) {
                // Toggled by the form itself (click in the column, Space), never by the view.
                item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                item->setText("0");
            }
            if (c == 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridParcels->setItem(int(i), c, item);
        }
    }
    // An empty value means no selection was stored, so the change area is ticked as the default. A
    // stored "-" takes the first branch and yields no keys, which leaves all rows unticked.
    const std::string stored = VezjogMapValue(*Doc, KeyHrsz);
    if (!stored.empty()) {
        std::vector<std::string> keys;
        size_t start = 0;
        // With "A;B" the first pass takes "A" and moves start to 2; the second finds no separator,
        // takes "B" up to the size 3, and start becomes 4, which ends the loop.
        while (start <= stored.size()) {
            const size_t end = std::min(stored.find(';', start), stored.size());
            const std::string part = stored.substr(start, end - start);
            if (part != "-") keys.push_back(part);
            start = end + 1;
        }
        TickKeys(keys);
    } else {
        TickKeys(ChangeKeys);
    }
    // The subtitle falls back from the stored value to the settlement in the map's metadata, then
    // to the settlement of the first parcel.
    std::string alcim = VezjogMapValue(*Doc, KeyAlcim);
    if (alcim.empty()) alcim = Trim(Doc->Meta.Value("rajzlap.telepules"));
    if (alcim.empty() && !Properties.empty()) alcim = Properties.front()->Settlement;
    edAlcim->setText(Q(alcim));
    // Must be cleared before UpdateInfo, which returns at once while the flag is set.
    Filling = false;
    UpdateInfo();
    // Taken last, so the default ticks and subtitle filled in above belong to the remembered
    // state.
    FStoredKey = SelectionKey();
}

// Sets the whole column: rows whose key is missing from the list are unticked, and keys without a
// matching row are ignored. The previous Filling value is restored instead of false because
// Refresh calls this in the middle of its own fill. The info line is thus computed once, not for
// each row.
void TVezjogOwnersForm::TickKeys(const std::vector<std::string>& keys) {
    const bool filling = Filling;
    Filling = true;
    for (int32_t i = 0; i < PropertyCount(); ++i)
        SetTicked(i, std::find(keys.begin(), keys.end(), CadParcelKey(*Properties[size_t(i)])) != keys.end());
    Filling = filling;
    UpdateInfo();
}

void TVezjogOwnersForm::UpdateInfo() {
    if (Filling) return;
    if (Properties.empty()) {
        lblInfo->setText("A térképen nincs betöltött földkönyv (E-ING › Földmérési földkönyv).");
        return;
    }
    lblInfo->setText(Q(fmt::format("{} földrészletből {} kijelölve, {} sor a listában.", Properties.size(),
                                   TickedProperties().size(), OwnerRows().size())));
}

// An index outside the list, or a row without an item, counts as unticked.
bool TVezjogOwnersForm::IsTicked(int32_t index) const {
    const QTableWidgetItem* item =
        index >= 0 && index < PropertyCount() ? gridParcels->item(index, 0) : nullptr;
    return item && item->checkState() == Qt::Checked;
}

// Keeps the cell's text, "1" or "0", in step with the check state, so the two must be changed
// together.
void TVezjogOwnersForm::SetTicked(int32_t index, bool ticked) {
    QTableWidgetItem* item = index >= 0 && index < PropertyCount() ? gridParcels->item(index, 0) : nullptr;
    if (!item) return;
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    item->setText(ticked ? "1" : "0");
    UpdateInfo();
}

// The range check also covers Space pressed with no current row, where Qt gives -1.
void TVezjogOwnersForm::ToggleRow(int32_t index) {
    if (index < 0 || index >= PropertyCount()) return;
    SetTicked(index, !IsTicked(index));
}

void TVezjogOwnersForm::TickAll(bool ticked) {
    const bool filling = Filling;
    Filling = true;
    for (int32_t i = 0; i < PropertyCount(); ++i) SetTicked(i, ticked);
    Filling = filling;
    UpdateInfo();
}

void TVezjogOwnersForm::SelectAll() {
    TickAll(true);
}

void TVezjogOwnersForm::SelectNone() {
    TickAll(false);
}

void TVezjogOwnersForm::SelectChangeArea() {
    TickKeys(ChangeKeys);
}

std::vector<const TCadIngatlan*> TVezjogOwnersForm::TickedProperties() const {
    std::vector<const TCadIngatlan*> out;
    for (int32_t i = 0; i < PropertyCount(); ++i)
        if (IsTicked(i)) out.push_back(Properties[size_t(i)]);
    return out;
}

TVjOwnerRows TVezjogOwnersForm::OwnerRows() const {
    return BuildOwnerRows(TickedProperties());
}

// Condenses the subtitle and the ticked keys, in row order, into one comparable string: subtitle X
// with parcels A and B gives X, \x01, A, \x01, B. Spaces around the subtitle do not count as a
// change.
std::string TVezjogOwnersForm::SelectionKey() const {
    std::string key = Trim(edAlcim->text().toStdString());
    for (const TCadIngatlan* p : TickedProperties()) key += '\x01' + CadParcelKey(*p);
    return key;
}

// Writes the subtitle and the selection into the map, but touches it only where a value differs.
// If both match, there is no undo step, no modified mark and no OnChanged call.
void TVezjogOwnersForm::StoreSelection() {
    if (!Doc) return;
    std::string keys;
    for (const TCadIngatlan* p : TickedProperties()) keys += (keys.empty() ? "" : ";") + CadParcelKey(*p);
    // Marks a deliberately empty selection, so the next Refresh does not replace it with the
    // change area.
    if (keys.empty() && !Properties.empty()) keys = "-";
    const std::string alcim = Trim(edAlcim->text().toStdString());
    bool pushed = false;
    auto store = [&](const char* name, const std::string& value) {
        if (VezjogMapValue(*Doc, name) == value) return;
        // Pushed before the first write and at most once, so both values share one undo step.
        if (!pushed) Doc->PushUndo("Tulajdonos lista adatai", false);
        pushed = true;
        SetVezjogMapValue(*Doc, name, value);
    };
    store(KeyAlcim, alcim);
    store(KeyHrsz, keys);
    if (!pushed) return;
    Doc->SetModified(true);
    FStoredKey = SelectionKey();
    if (OnChanged) OnChanged();
}

// Stores the selection first, so the map keeps it even if writing the file throws. Returns the
// placeholders reported as missing, joined as "a, b", or an empty string if there were none.
std::string TVezjogOwnersForm::SaveList(const std::string& outputPath) {
    StoreSelection();
    TSheetValues values{"alcim=" + Trim(edAlcim->text().toStdString())};
    std::vector<std::string> missing;
    WriteOwnersOds(OwnerRows(), TemplatePath, outputPath, values, missing);
    std::string out;
    for (const std::string& m : missing) out += (out.empty() ? "" : ", ") + m;
    return out;
}

void TVezjogOwnersForm::btnSelChangeClick() {
    SelectChangeArea();
    // By now the empty key list has already unticked all rows; the message explains why.
    if (ChangeKeys.empty())
        MessageDlg(this,
                   "A térképen nincs változási terület, vagy a földrészletei nem szerepelnek a földkönyvben.",
                   mtInformation, mbOK);
}

void TVezjogOwnersForm::btnSelAllClick() {
    SelectAll();
}

void TVezjogOwnersForm::btnSelNoneClick() {
    SelectNone();
}

bool TVezjogOwnersForm::gridParcelsKeyDown(int key) {
    if (key != Qt::Key_Space) return false;
    ToggleRow(gridParcels->currentRow());
    return true;
}

// Clicks in the other columns just select the row.
void TVezjogOwnersForm::gridParcelsMouseUp(int row, int column) {
    if (column == 0) ToggleRow(row);
}

void TVezjogOwnersForm::btnSaveClick() {
    if (!Doc) return;
    if (OwnerRows().empty()) {
        MessageDlg(this, "A kijelölt földrészleteken nincs tulajdonos (vagy nincs kijelölt földrészlet).",
                   mtInformation, mbOK);
        return;
    }
    // Proposes a target beside the map: /maps/a.dat gives folder /maps and file
    // a_tulajdonoslista.ods. Values already set are left alone, so a later save in the same dialog
    // offers the previous choice.
    if (!Doc->FileName.empty()) {
        const std::filesystem::path map(Doc->FileName);
        if (SaveFolder.empty()) SaveFolder = map.parent_path().string();
        if (SaveFile.empty()) SaveFile = map.stem().string() + "_tulajdonoslista.ods";
    } else if (SaveFile.empty()) {
        SaveFile = "tulajdonoslista.ods";
    }
    TFileDialogRequest request;
    request.Name = "dlgSave";
    request.Title = "Tulajdonos lista mentése";
    request.Filter = "LibreOffice Calc (*.ods)|*.ods";
    request.Save = true;
    request.DefaultSuffix = "ods";
    request.Folder = SaveFolder;
    request.File = SaveFile;
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    if (files.empty()) return;
    const std::string path = files.front();
    // Remembered before writing, so a retry after a failure starts from the same path.
    SaveFolder = std::filesystem::path(path).parent_path().string();
    SaveFile = std::filesystem::path(path).filename().string();
    std::string missing;
    try {
        missing = SaveList(path);
    } catch (const std::exception& e) {
        MessageDlg(this, std::string("A tulajdonos lista nem készült el: ") + ExceptionText(e), mtError,
                   mbOK);
        return;
    }
    // The list has been written at this point, so this is a warning and the file can still be
    // opened below.
    if (!missing.empty())
        MessageDlg(this, "A sablon ismeretlen helykitöltői üresen maradtak: " + missing, mtWarning, mbOK);
    if (chkOpen->isChecked()) OpenUrlWithDesktop(QUrl::fromLocalFile(Q(path)));
}

// Doc and BaselineDoc must be set before Refresh, which reads both. The dialog's result is
// ignored: closing it by any button still stores a changed selection, without a list having been
// saved.
void ShowVezjogOwnersDialog(TMapDoc* map, TMapDoc* baseline, const std::function<void()>& onDocChanged) {
    if (!map) return;
    TVezjogOwnersForm form(QApplication::activeWindow());
    form.Doc = map;
    form.BaselineDoc = baseline;
    form.OnChanged = onDocChanged;
    form.Refresh();
    ExecModal(form);
    if (form.SelectionChanged()) form.StoreSelection();
}
