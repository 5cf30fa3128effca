/*
 * Lets the user choose how a text list of points is read, previews the result and then imports it
 * into a map. Text read from the file is held in Lines, and each change of separator, skipped
 * lines or column role works on those lines again; only another encoding reads the file anew.
 * Roles gives one role per column and, with Grouping, drives the captions, the status text and the
 * OK button. Setup must run before the dialog is shown, and Execute after it was accepted, because
 * Execute takes its options from the widgets and writes them back to the settings that Setup
 * starts from.
 */
#include "exchange/fPointImport.h"

#include "model/uMapDoc.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"
#include "ui/uGuarded.h"
#include "ui/uIntSpinEdit.h"
#include "ui/uQtText.h"
#include "ui/uTextTone.h"
#include "ui/uTypedBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

namespace {

// The preview shows this many data lines; columns are counted over this many.
constexpr int32_t PreviewLines = 50;
constexpr int32_t ColumnSampleLines = 200;

} // namespace

// Builds the widgets first and connects the signals last, so the values set here reach no handler
// while Doc is still null and Lines empty. The three radio buttons have no handler: their choice
// affects neither preview nor status and is read in Execute.
TPointImportForm::TPointImportForm(QWidget* parent) : QDialog(parent) {
    setObjectName("PointImportForm");
    setWindowTitle("Koordináta-jegyzék import");
    resize(760, 520);

    lblFile = Named(new QLabel("Fájl:", this), "lblFile");
    cbLayer = Named(new QComboBox(this), "cbLayer");
    cbLayer->setToolTip("Az új pontok erre a rétegre kerülnek, a réteg alapbeállításaival (jelkulcs, alap "
                        "pontkód, mezők).");
    cbEnc = Named(new QComboBox(this), "cbEnc");
    // The position of an entry is its meaning: LoadFile casts the index to TPtEncoding, and the
    // settings store it. New entries must follow the order of the enum. The separator box below
    // works the same way through Separator().
    cbEnc->addItems({"automatikus", "UTF-8", "Windows-1250"});
    cbSep = Named(new QComboBox(this), "cbSep");
    cbSep->addItems({"automatikus", "pontosvessző", "tabulátor", "vessző", "szóköz (több is)"});
    cbSep->setCurrentIndex(psAuto);
    seSkip = Named(new TIntSpinEdit(this), "seSkip");
    seSkip->setRange(0, 1000);
    seSkip->setToolTip(
        "A fájl elején ennyi sor (pl. fejléc) kimarad. A nem számot tartalmazó koordinátájú sorok "
        "egyébként is kimaradnak.");
    lblExisting = Named(new QLabel("Létező pontszám:", this), "lblExisting");
    rbAddNew = Named(new QRadioButton("új pontként betölti", this), "rbAddNew");
    rbAddNew->setToolTip("A pont akkor is új pontként kerül a térképre, ha a pontszáma már létezik (azonos "
                         "pontszám megengedett).");
    rbSkipExisting = Named(new QRadioButton("kihagyja", this), "rbSkipExisting");
    rbSkipExisting->setToolTip("A térképen már létező pontszámú sorok kimaradnak.");
    rbUpdate = Named(new QRadioButton("frissíti a meglévőt (a pont rétege nem változik)", this), "rbUpdate");
    rbUpdate->setToolTip(
        "A térképen már létező pontszámú pont koordinátája, magassága, kódja és leírása frissül; "
        "a pont rétege nem változik.");
    auto* existing = new QButtonGroup(this);
    for (QRadioButton* rb : {rbAddNew, rbSkipExisting, rbUpdate}) existing->addButton(rb);
    rbAddNew->setChecked(true);
    lblHelp =
        Named(new QLabel("Az oszlop szerepének megadása: kattintson az oszlop fejlécére (vagy jobb gombbal "
                         "bármelyik cellájára).",
                         this),
              "lblHelp");
    btnGuess = Named(new QPushButton("Felismerés", this), "btnGuess");
    btnGuess->setToolTip("Az oszlopok szerepének javaslata a fájl első adatsorai alapján (EOV-tartomány)");
    gPreview = Named(new QTableWidget(this), "gPreview");
    // The table's own headers stay hidden because row 0 holds the clickable captions; data lines
    // therefore start at row 1.
    gPreview->horizontalHeader()->hide();
    gPreview->verticalHeader()->hide();
    gPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gPreview->setContextMenuPolicy(Qt::CustomContextMenu);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    btnOK = Named(new QPushButton("Import", this), "btnOK");
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");

    pmRole = Named(new QMenu(this), "pmRole");
    // In the order of TPtColRole, since the loop below stores the position as the item's data and
    // RoleClick casts it back to a role.
    const std::pair<const char*, const char*> items[] = {
        {"miSkip", "— (kihagyja)"}, {"miNo", "Pontszám"}, {"miY", "Y (kelet)"}, {"miX", "X (észak)"},
        {"miZ", "Z (magasság)"},    {"miCode", "Kód"},    {"miDesc", "Leírás"},
    };
    for (int32_t r = 0; r < 7; ++r) {
        QAction* a = pmRole->addAction(items[r].second);
        a->setObjectName(items[r].first);
        a->setData(r); // the role's ordinal, as the item's tag
    }

    auto* options = new QFormLayout;
    options->addRow(lblFile);
    options->addRow("Célréteg:", cbLayer);
    options->addRow("Kódlap:", cbEnc);
    options->addRow("Elválasztó:", cbSep);
    options->addRow("Kihagyott első sorok:", seSkip);
    auto* existingRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lblExisting, rbAddNew, rbSkipExisting, rbUpdate})
        existingRow->addWidget(w);
    existingRow->addStretch();
    auto* helpRow = new QHBoxLayout;
    helpRow->addWidget(lblHelp, 1);
    helpRow->addWidget(btnGuess);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblInfo, 1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(options);
    main->addLayout(existingRow);
    main->addLayout(helpRow);
    main->addWidget(gPreview, 1);
    main->addLayout(buttons);

    connect(cbEnc, &QComboBox::currentIndexChanged, this, Guarded(this, [this] { EncChange(); }));
    connect(cbSep, &QComboBox::currentIndexChanged, this, Guarded(this, [this] { FormatChange(); }));
    connect(seSkip, &QSpinBox::valueChanged, this, Guarded(this, [this] { FormatChange(); }));
    connect(cbLayer, &QComboBox::currentIndexChanged, this, Guarded(this, [this] { OptionChange(); }));
    connect(btnGuess, &QPushButton::clicked, this, Guarded(this, [this] { btnGuessClick(); }));
    // A left click opens the role menu from the caption row only, while a right click does so from
    // any cell of the column.
    connect(gPreview, &QTableWidget::cellClicked, this, Guarded(this, [this](int row, int column) {
                if (row == 0) gPreviewHeaderClick(column);
            }));
    // The position arrives in viewport coordinates, which is what indexAt expects, and so it must
    // be mapped to the screen through the viewport and not through the table.
    connect(gPreview, &QWidget::customContextMenuRequested, this, Guarded(this, [this](const QPoint& pos) {
                const QModelIndex cell = gPreview->indexAt(pos);
                if (cell.isValid() && gPreviewContextPopup(cell.column()))
                    pmRole->popup(gPreview->viewport()->mapToGlobal(pos));
            }));
    connect(pmRole, &QMenu::triggered, this, Guarded(this, [this](QAction* a) { RoleClick(a); }));
    connect(btnOK, &QPushButton::clicked, this, Guarded(this, [this] { btnOKClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the form from the saved settings. Doc is kept as a plain pointer, so the map must outlive
// the form.
void TPointImportForm::Setup(TMapDoc& doc, const std::string& fileName, int32_t layerNo) {
    // Keeps the change handlers quiet while the boxes are filled; otherwise each value set would
    // reload or reparse with half of the settings in place. One load and one refresh follow at the
    // end.
    Updating = true;
    Doc = &doc;
    FileName = fileName;
    const TSettingsPointImport& s = AppSettings.PointImport;
    cbLayer->clear();
    // Only layers that can hold points are offered. The layer number travels as item data, because
    // the position in the box differs from it once layers are left out.
    for (const auto& layer : doc.Template->Layers)
        if (layer->geometry == lgAny || layer->geometry == lgPoint)
            cbLayer->addItem(Q(layer->DisplayName()), layer->no);
    // The layer saved from the last import wins over the caller's layerNo, and the first one
    // offered is the last resort. With no point layer pick stays -1, which SelectedLayer reports
    // and UpdateStatus turns into a disabled OK button.
    int32_t pick = cbLayer->findData(s.layer);
    if (pick < 0) pick = cbLayer->findData(layerNo);
    if (pick < 0 && cbLayer->count() > 0) pick = 0;
    cbLayer->setCurrentIndex(pick);
    // The stored numbers are forced into the range of each box, so an outdated or damaged setting
    // still selects an entry, e.g. a separator of 9 becomes 4.
    cbEnc->setCurrentIndex(std::clamp(s.encoding, 0, 2));
    cbSep->setCurrentIndex(std::clamp(s.sep, 0, 4));
    seSkip->setValue(std::clamp(s.skip, 0, 1000));
    (s.existing == 1 ? rbSkipExisting : s.existing == 2 ? rbUpdate : rbAddNew)->setChecked(true);
    Updating = false;
    LoadFile();
    // Saved roles are only a proposal: RefreshPreview replaces them when they don't fit the
    // columns of this file.
    Roles = PointRolesFromText(s.roles);
    RefreshPreview(false);
}

void TPointImportForm::LoadFile() {
    // Emptied first, so that if the load throws, no lines of the earlier encoding stay behind.
    Lines.clear();
    TPtEncoding used = peAuto;
    Lines = LoadPointListLines(FileName, static_cast<TPtEncoding>(cbEnc->currentIndex()), used);
    lblFile->setText(
        Q(fmt::format("Fájl: {}  ({} sor, {})", std::filesystem::path(FileName).filename().string(),
                      Lines.size(), PointEncodingName(used))));
}

TPtSep TPointImportForm::Separator() const {
    // A box without selection has index -1, which is read as the first entry.
    return static_cast<TPtSep>(std::max(cbSep->currentIndex(), 0));
}

int32_t TPointImportForm::SelectedLayer() const {
    return cbLayer->currentIndex() < 0 ? -1 : cbLayer->currentData().toInt();
}

// Rebuilds the whole table and the status from Lines. Roles survive when their number equals the
// column count and they validate; thus a change that leaves the columns alone keeps the user's
// choices, while going from five columns to one brings a new guess. forceGuess discards them in
// any case.
void TPointImportForm::RefreshPreview(bool forceGuess) {
    const int32_t skip = seSkip->value();
    const int32_t n = PointListColumnCount(Lines, skip, Separator(), ColumnSampleLines);
    std::string msg;
    if (forceGuess || static_cast<int32_t>(Roles.size()) != n || !ValidatePointRoles(Roles, msg))
        Roles = GuessPointRoles(Lines, skip, Separator());
    // Separator and join flag are worked out here just as in UpdateStatus. Keep the two alike, or
    // the status would count fields that differ from those shown.
    const TPtSep sep = GuessPointSeparator(Lines, skip, Separator());
    // Must be set before UpdateStatus runs, which reads it directly and through NumberNotes.
    Grouping = PointListGrouping(Lines, skip, Separator());
    const bool join = Grouping.Kind == pgJoined;
    gPreview->clear();
    // At least one column remains for an empty list; Roles may then be shorter than the table,
    // which the click handlers and RenewHeaders check for.
    gPreview->setColumnCount(std::max(n, 1));
    gPreview->setRowCount(1);
    int32_t row = 1;
    // Row 0 is taken by the captions, so data fills rows 1 to PreviewLines. Lines that are no data
    // lines use up no row, and a skip beyond the end of the list shows none.
    for (size_t i = static_cast<size_t>(skip); i < Lines.size() && row <= PreviewLines; ++i) {
        if (!IsPointDataLine(Lines[i])) continue;
        gPreview->setRowCount(row + 1);
        const std::vector<std::string> fields = SplitPointFields(Lines[i], sep, join);
        for (int32_t c = 0; c < gPreview->columnCount(); ++c)
            gPreview->setItem(
                row, c, new QTableWidgetItem(c < static_cast<int32_t>(fields.size()) ? Q(fields[c]) : ""));
        ++row;
    }
    // Comes after the rows are filled, because it also colours the data cells, and clear() has
    // removed the old captions.
    RenewHeaders();
    UpdateStatus();
}

// Rewrites the caption row and recolours the cells from Roles without splitting the lines again,
// so SetColumnRole can call it alone.
void TPointImportForm::RenewHeaders() {
    // Columns with a role show bold captions; the data of skipped columns is greyed.
    const QColor grey = ItemToneColour(ttHint, gPreview);
    // Read from the active group, so the colour doesn't depend on whether the window has the focus
    // at this moment.
    const QColor text = gPreview->palette().color(QPalette::Active, QPalette::Text);
    for (int32_t c = 0; c < gPreview->columnCount(); ++c) {
        // A column beyond Roles gets its bare number, such as "1.", and is greyed like a skipped
        // one.
        const bool inRoles = c < static_cast<int32_t>(Roles.size());
        const TPtColRole role = inRoles ? Roles[c] : pcSkip;
        auto* head = new QTableWidgetItem(
            Q(inRoles ? fmt::format("{}. {}", c + 1, PointRoleCaption(role)) : fmt::format("{}.", c + 1)));
        QFont f = head->font();
        f.setBold(inRoles && role != pcSkip);
        head->setFont(f);
        // The table takes ownership of the new item and deletes the caption it replaces.
        gPreview->setItem(0, c, head);
        for (int32_t r = 1; r < gPreview->rowCount(); ++r)
            if (QTableWidgetItem* item = gPreview->item(r, c))
                item->setForeground(role == pcSkip ? grey : text);
    }
}

// Gives remarks to append to a message: each starts with a space, and the result is empty when
// there is nothing to say. Grouping comes from the last RefreshPreview, whereas the note on unread
// numbers is worked out from the current Roles on each call.
std::string TPointImportForm::NumberNotes() const {
    std::string notes;
    if (const std::string unread = UnreadPointNumberNote(Lines, seSkip->value(), Separator(), Roles);
        !unread.empty())
        notes += " " + unread;
    if (Grouping.Kind == pgJoined)
        notes += " A szóközzel tagolt számokat (pl. „" + Grouping.Sample +
                 "”) a program egy-egy számként olvassa.";
    else if (Grouping.Kind == pgSuspect)
        notes += " A számok szóközzel tagoltnak látszanak (pl. „" + Grouping.Sample +
                 "”), de a szóköz az oszlopokat is elválasztja: mentse a listát más elválasztóval "
                 "(pontosvessző, tabulátor) vagy tagolás nélkül.";
    return notes;
}

// Decides whether OK is enabled, testing roles first, then the layer, then the lines. Unlike the
// preview it goes through the entire list. Points already on the map are not looked at, so the
// count is of readable lines, not of points that will be added.
void TPointImportForm::UpdateStatus() {
    std::string msg;
    if (!ValidatePointRoles(Roles, msg)) {
        lblInfo->setText(Q(msg + NumberNotes()));
        btnOK->setEnabled(false);
        return;
    }
    if (SelectedLayer() < 0) {
        lblInfo->setText("A sablonban nincs pontréteg.");
        btnOK->setEnabled(false);
        return;
    }
    const auto column = [this](TPtColRole role) {
        return static_cast<int32_t>(std::find(Roles.begin(), Roles.end(), role) - Roles.begin());
    };
    const int32_t colNo = column(pcNo), colY = column(pcY), colX = column(pcX);
    const TPtSep sep = GuessPointSeparator(Lines, seSkip->value(), Separator());
    const bool join = Grouping.Kind == pgJoined;
    int32_t data = 0, ok = 0;
    for (size_t i = static_cast<size_t>(seSkip->value()); i < Lines.size(); ++i) {
        if (!IsPointDataLine(Lines[i])) continue;
        ++data;
        const std::vector<std::string> f = SplitPointFields(Lines[i], sep, join);
        const auto has = [&](int32_t c) { return c < static_cast<int32_t>(f.size()); };
        double v;
        // Each index is checked before its field is read, since lines may be short. With number, Y
        // and X in columns 0, 1 and 2, the fields "12", "650000", "240000" count as a point; "12",
        // "650000" alone fail at has(2) and raise only data. The parsed value itself is not used.
        if (has(colNo) && !Trim(f[colNo]).empty() && has(colY) && ParsePointNumber(f[colY], v) && has(colX) &&
            ParsePointNumber(f[colX], v))
            ++ok;
    }
    std::string info = fmt::format("{} adatsor, ebből {} pont olvasható be a(z) „{}” rétegre.", data, ok,
                                   cbLayer->currentText().toStdString());
    if (data > ok)
        info +=
            fmt::format(" {} sor kimarad (fejléc, hiányzó pontszám vagy nem szám koordináta).", data - ok);
    lblInfo->setText(Q(info + NumberNotes()));
    btnOK->setEnabled(ok > 0);
}

void TPointImportForm::EncChange() {
    if (Updating) return;
    // Lines holds decoded text, so another encoding needs the file read again; separator and skip
    // changes do not.
    LoadFile();
    RefreshPreview(false);
}

void TPointImportForm::FormatChange() {
    if (!Updating) RefreshPreview(false);
}

void TPointImportForm::OptionChange() {
    // The layer affects only the status text and the OK button, so the preview is left as it is.
    if (!Updating) UpdateStatus();
}

void TPointImportForm::btnGuessClick() {
    if (!Updating) RefreshPreview(true);
}

void TPointImportForm::gPreviewHeaderClick(int32_t column) {
    if (Updating || column < 0 || column >= static_cast<int32_t>(Roles.size())) return;
    // Remembered before the menu opens, because popup() returns at once and RoleClick learns only
    // the role from the chosen item.
    ClickedColumn = column;
    pmRole->popup(QCursor::pos());
}

// Tells the caller whether the menu may open, and notes the column for RoleClick if so.
bool TPointImportForm::gPreviewContextPopup(int32_t column) {
    if (column < 0 || column >= static_cast<int32_t>(Roles.size())) return false;
    ClickedColumn = column;
    return true;
}

void TPointImportForm::RoleClick(QAction* item) {
    if (Updating || !item) return;
    SetColumnRole(ClickedColumn, static_cast<TPtColRole>(item->data().toInt()));
}

void TPointImportForm::SetColumnRole(int32_t column, TPtColRole role) {
    if (column < 0 || column >= static_cast<int32_t>(Roles.size())) return;
    // A role other than pcSkip belongs to one column, so its former holder is set to skip first.
    // With number, Y, X, skip, giving Y to column 3 results in number, skip, X, Y.
    if (role != pcSkip)
        for (TPtColRole& r : Roles)
            if (r == role) r = pcSkip;
    Roles[static_cast<size_t>(column)] = role;
    RenewHeaders();
    UpdateStatus();
}

// Either failed check leaves the dialog open. Nothing is imported here: accept() ends the modal
// run, and ShowPointImport then calls Execute.
void TPointImportForm::btnOKClick() {
    if (!TypedBoxesRead(this)) return;
    std::string msg;
    if (!ValidatePointRoles(Roles, msg)) {
        MessageDlg(this, msg + NumberNotes(), mtWarning, mbOK);
        return;
    }
    accept();
}

void TPointImportForm::Execute(int32_t& added, int32_t& updated, int32_t& skipped) {
    // The choices are stored before the import starts, so they are kept for the next Setup even if
    // ImportPointList throws.
    TSettingsPointImport& s = AppSettings.PointImport;
    s.encoding = cbEnc->currentIndex();
    s.sep = cbSep->currentIndex();
    s.skip = seSkip->value();
    s.roles = PointRolesToText(Roles);
    TPointImportOpts o;
    o.Sep = Separator();
    o.Skip = seSkip->value();
    o.Roles = Roles;
    o.Layer = SelectedLayer();
    // The codes 0, 1 and 2 for add, skip and update are the ones Setup decodes from the saved
    // setting.
    o.Existing = rbUpdate->isChecked() ? 2 : rbSkipExisting->isChecked() ? 1 : 0;
    s.existing = o.Existing;
    s.layer = o.Layer;
    ImportPointList(*Doc, Lines, o, added, updated, skipped);
}

bool ShowPointImport(TMapDoc& doc, const std::string& fileName, int32_t layerNo, int32_t& added,
                     int32_t& updated, int32_t& skipped, QWidget* parent) {
    // Zeroed before the dialog runs, so a cancelled import returns false with all three counts at
    // 0.
    added = updated = skipped = 0;
    TPointImportForm form(parent);
    form.Setup(doc, fileName, layerNo);
    if (ExecModal(form) != mrOK) return false;
    form.Execute(added, updated, skipped);
    return true;
}
