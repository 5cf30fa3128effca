/*
 * Shows the settings on four pages and copies them into the program and the open template when the
 * user presses OK. ShowSettingsDialog drives it: LoadFromSettings fills the controls from
 * AppSettings and the template, the modal loop runs, and StoreToSettings checks the input before
 * it writes anything, a refusal bringing the dialog up again. The controls, with the working lists
 * FFirms and FStaff, hold the edits until then; without a template the map and sketch pages are
 * hidden and skipped. ScaleForExtent and LoadItrSymbolSets can be used without the form.
 */
#include "app/fSettings.h"
#include "model/uErrors.h"

#include "app/fLayers.h"
#include "app/fRules.h"
#include "exchange/itr/uItrFonts.h"
#include "model/uAppPaths.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"
#include "ui/uFloatSpinEdit.h"
#include "ui/uIntSpinEdit.h"
#include "ui/uQtText.h"
#include "ui/uSymbolField.h"
#include "ui/uTypedBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <vector>

// When set, ShowSettingsDialog passes the filled form to this function instead of showing it, then
// returns false without storing or saving anything itself.
std::function<void(TSettingsForm&)> SettingsDialogHook;

namespace {
// Upper limit of the map scale box; it fits an int32_t, so a scale can be cut to it before it is
// cast to int.
constexpr int32_t MaxMapScale = 100000000;
// The position in this list is the corner number kept in AppSettings.PointLabelCorners: 2 is
// "balra fent". The same texts fill the table cells and the cell editor, and CornerIndex maps them
// back by exact comparison; reordering the list would change the meaning of stored settings.
const char* const CornerNames[4] = {"jobbra fent", "jobbra lent", "balra fent", "balra lent"};
// Columns of GLabels; the order must match the titles passed to Table in BuildMapPage.
enum TLabelCol : int { glName, glShown, glColor, glSize, glScale, glDecimals, glCorner };

QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi, int step = 1) {
    auto* s = Named(new TIntSpinEdit(parent), name);
    s->setRange(lo, hi);
    s->setSingleStep(step);
    return s;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* c = Named(new QCheckBox(caption, parent), name);
    c->setToolTip(hint);
    return c;
}

TColorButton* ColorBtn(QWidget* parent, const char* name, const char* hint) {
    auto* b = Named(new TColorButton(parent), name);
    b->setToolTip(hint);
    return b;
}

QTableWidget* Table(QWidget* parent, const char* name, const std::vector<const char*>& titles) {
    auto* g = Named(new TEditTable(0, static_cast<int>(titles.size()), parent), name);
    QStringList list;
    for (const char* t : titles) list << t;
    g->setHorizontalHeaderLabels(list);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Reads text cells and check boxes alike: a missing item gives "", a check box "1" or "0",
// anything else its trimmed text. The check state has to be tested first, because a check box item
// carries no text and would read as empty.
std::string CellText(const QTableWidget* g, int row, int col) {
    const QTableWidgetItem* it = g->item(row, col);
    if (!it) return {};
    if (it->data(Qt::CheckStateRole).isValid()) return it->checkState() == Qt::Checked ? "1" : "0";
    return Trim(it->text().toStdString());
}

QTableWidgetItem* TextItem(const std::string& text, bool editable) {
    auto* it = new QTableWidgetItem(Q(text));
    if (!editable) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

// The check state is set for false as well: only then does the item hold a CheckStateRole value,
// which is how CellText knows a check box. Taking the editable flag away keeps text from being
// typed beside the box.
QTableWidgetItem* CheckItem(bool on) {
    auto* it = new QTableWidgetItem();
    it->setFlags((it->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return it;
}

// Uses 0xFFFFFFFF as a fallback that marks failure: the text counts as a colour when HexToColor
// returns something else. The colours used here need only the low 24 bits, so the fallback is no
// colour of its own.
bool ValidColorText(const std::string& s) {
    return HexToColor(s, 0xFFFFFFFFu) != 0xFFFFFFFFu;
}

int32_t CornerIndex(const std::string& s) {
    for (int i = 0; i < 4; ++i)
        if (s == CornerNames[i]) return i;
    return -1;
}

// The colour cell shows a swatch of the colour before its text, or what an empty cell means.
class TLabelColorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const std::string text = Trim(index.data().toString().toStdString());
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.text.clear();
        QStyledItemDelegate::paint(p, o, index);
        const QRect r = option.rect;
        p->save();
        if (ValidColorText(text)) {
            const TColor c = HexToColor(text, 0);
            // The swatch is a square 6 pixels smaller than the row height, but at least 4; in a
            // row 24 high its side is 18, it starts 3 pixels in, and the text begins at 27, right
            // of it.
            const int side = std::max(4, r.height() - 6);
            p->setPen(QColor(0x80, 0x80, 0x80));
            p->setBrush(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
            p->drawRect(r.left() + 3, r.top() + 3, side, side);
            p->setPen(option.palette.color(QPalette::Text));
            p->drawText(QRect(r.left() + r.height() + 3, r.top(), r.width(), r.height()), Qt::AlignVCenter,
                        Q(text));
        } else {
            // Text that is no colour is shown as typed, so the user can see and correct it before
            // StoreToSettings refuses it; an empty cell tells that the layer's colour applies.
            p->setPen(option.palette.color(QPalette::Text));
            p->drawText(QRect(r.left() + 4, r.top(), r.width(), r.height()), Qt::AlignVCenter,
                        text.empty() ? QString("(a réteg színe)") : Q(text));
        }
        p->restore();
    }
};

// The corner cell picks one of the four corners.
class TCornerDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A fixed list instead of free typing: the editor can then only hand back a text that
    // CornerIndex knows.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* cb = new QComboBox(parent);
        for (const char* n : CornerNames) cb->addItem(n);
        return cb;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

// Ends a cell edit with what was typed: moving the current cell away commits the editor.
void CloseEditors(QTableWidget* g) {
    g->setCurrentIndex(QModelIndex());
}
} // namespace

// ---- the form

TSettingsForm::TSettingsForm(QWidget* parent) : QDialog(parent) {
    // Builds the pages without loading any value. LoadFromSettings has to run before the form is
    // shown or stored, since StoreToSettings reads the settings and the template's rows back from
    // the controls.
    setObjectName("TSettingsForm");
    setWindowTitle("Beállítások");
    auto* column = new QVBoxLayout(this);
    Pages = Named(new QTabWidget(this), "Pages");
    column->addWidget(Pages, 1);
    tsProgram = Named(new QWidget(Pages), "tsProgram");
    tsMap = Named(new QWidget(Pages), "tsMap");
    tsSketch = Named(new QWidget(Pages), "tsSketch");
    tsFirm = Named(new QWidget(Pages), "tsFirm");
    Pages->addTab(tsProgram, "Általános");
    Pages->addTab(tsMap, "Térkép");
    Pages->addTab(tsSketch, "Vázrajz");
    Pages->addTab(tsFirm, "Vállalkozás");
    BuildProgramPage();
    BuildMapPage();
    BuildSketchPage();
    BuildFirmPage();
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOK = Named(new QPushButton("OK", this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Pages->setCurrentWidget(tsProgram);
}

void TSettingsForm::BuildProgramPage() {
    auto* g = new QGridLayout(tsProgram);
    int row = 0;
    // Adds a caption, its control and an optional third widget as one grid row. row is captured by
    // reference and moves on with each call, so rows added by hand in between must step it too.
    // The label is returned for a caller that enables and disables it with its control.
    auto line = [&](const char* caption, QWidget* control, QWidget* after = nullptr) {
        auto* l = new QLabel(caption, tsProgram);
        l->setBuddy(control); // the name a refusal gives the box
        g->addWidget(l, row, 0);
        g->addWidget(control, row, 1);
        if (after) g->addWidget(after, row, 2);
        ++row;
        return l;
    };
    cbtnSel = ColorBtn(tsProgram, "cbtnSel", "A kijelölt elemek kiemelésének színe");
    line("Kijelölés színe:", cbtnSel);
    seVertexMark = Spin(tsProgram, "seVertexMark", 3, 25, 2);
    seVertexMark->setToolTip("A kijelölt vonalak töréspontjain rajzolt négyzet mérete");
    line("Töréspontjelölő:", seVertexMark, new QLabel("képpont", tsProgram));
    cbtnPreview =
        ColorBtn(tsProgram, "cbtnPreview", "A rajzolás és a módosítás közben mutatott előnézet színe");
    line("Szerkesztések előnézete:", cbtnPreview);
    cbtnBack = ColorBtn(tsProgram, "cbtnBack", "A térkép ablak háttérszíne");
    line("Térkép háttérszíne:", cbtnBack);
    cbtnCross = ColorBtn(tsProgram, "cbtnCross", "A szálkereszt színe, ha nem a háttérhez igazodik");
    chkCrossAuto = Check(tsProgram, "chkCrossAuto", "a térkép hátteréhez igazodik",
                         "A szálkereszt színe a háttérrel ellentétes (világos háttéren sötét)");
    lblCrossColor = line("Szálkereszt színe:", cbtnCross, chkCrossAuto);
    lblCrossColor->setObjectName("lblCrossColor");
    seCrossSize = Spin(tsProgram, "seCrossSize", 0, 150);
    seCrossSize->setToolTip("A szálkereszt szárainak hossza; 0: a rendszer egérmutatója");
    line("Szálkereszt mérete:", seCrossSize, new QLabel("képpont (0: a rendszer kurzora)", tsProgram));
    seCrossWidth = Spin(tsProgram, "seCrossWidth", 1, 3);
    seCrossWidth->setToolTip("A szálkereszt vonalainak vastagsága");
    line("Szálkereszt vonalvastagsága:", seCrossWidth, new QLabel("képpont", tsProgram));
    seSnapTol = Spin(tsProgram, "seSnapTol", 2, 30);
    seSnapTol->setToolTip("Ilyen távolságon belül illeszt a program pontra, vonalra");
    chkSnapCircle = Check(tsProgram, "chkSnapCircle", "kör a kurzor körül",
                          "Az illesztési távolság körként látszik a kurzor körül");
    auto* snapRow = new QWidget(tsProgram);
    auto* snapLayout = new QHBoxLayout(snapRow);
    snapLayout->setContentsMargins(0, 0, 0, 0);
    snapLayout->addWidget(new QLabel("képpont", snapRow));
    snapLayout->addWidget(chkSnapCircle);
    line("Illesztési távolság:", seSnapTol, snapRow);
    seDecimals = Spin(tsProgram, "seDecimals", 0, 6);
    seDecimals->setToolTip("A koordináták és a távolságok kiírt tizedesjegyeinek száma");
    line("Tizedes pontosság:", seDecimals, new QLabel("tizedesjegy (koordináták, távolságok)", tsProgram));
    chkAutoSave = Check(tsProgram, "chkAutoSave", "Automatikus mentés",
                        "A nyitott térképek rendszeres mentése egy helyreállítási mappába (az eredeti fájl "
                        "nem változik)");
    seAutoSaveMin = Spin(tsProgram, "seAutoSaveMin", 1, 120);
    seAutoSaveMin->setToolTip("Az automatikus mentések között eltelt idő");
    seAutoSaveMin->setAccessibleName("Automatikus mentés percenként");
    lblAutoSaveUnit = Named(new QLabel("percenként", tsProgram), "lblAutoSaveUnit");
    g->addWidget(chkAutoSave, row, 0);
    g->addWidget(seAutoSaveMin, row, 1);
    g->addWidget(lblAutoSaveUnit, row, 2);
    ++row;
    cbTheme = Named(new QComboBox(tsProgram), "cbTheme");
    cbTheme->addItems({"A rendszer szerint", "Világos", "Sötét"});
    cbTheme->setToolTip("A program ablakainak világos vagy sötét megjelenése");
    line("A program megjelenése:", cbTheme, new QLabel("a program újraindítása után érvényes", tsProgram));
    chkToolbarCaptions = Check(tsProgram, "chkToolbarCaptions", "Eszköztár: feliratok az ikonok mellett",
                               "Az eszköztárgombokon az ikon mellett a parancs neve is látszik");
    g->addWidget(chkToolbarCaptions, row++, 0, 1, 3);
    chkUpdateCheck = Check(tsProgram, "chkUpdateCheck", "Új verzió keresése induláskor",
                           "Induláskor naponta legfeljebb egyszer megnézi a program honlapján, van-e új "
                           "verzió; kézzel a Súgó menü „Frissítés keresése...” parancsa indítja");
    g->addWidget(chkUpdateCheck, row++, 0, 1, 3);
    auto* btnRow = new QHBoxLayout();
    btnDefaults = Named(new QPushButton("Alapértékek", tsProgram), "btnDefaults");
    btnDefaults->setToolTip("A gyári értékek betöltése erre a lapra; az OK gombbal lépnek életbe");
    btnItrFonts = Named(new QPushButton("ITR 2.5 fontok betöltése...", tsProgram), "btnItrFonts");
    btnItrFonts->setToolTip(
        "Az ITR 2.5 jelkészletei (.fnt) egy mappából: az ITR rajzok jelei ezekkel rajzolódnak");
    btnRow->addWidget(btnDefaults);
    btnRow->addWidget(btnItrFonts);
    btnRow->addStretch(1);
    g->addLayout(btnRow, row++, 0, 1, 3);
    lblFile = Named(new QLabel(tsProgram), "lblFile");
    lblFile->setWordWrap(true);
    lblFile->setCursor(Qt::PointingHandCursor);
    lblFile->setToolTip("Kattintásra megnyílik a beállítások mappája");
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release on it.
    lblFile->installEventFilter(this);
    g->addWidget(lblFile, row++, 0, 1, 3);
    // The empty row after the last one takes the spare height, which keeps the lines together at
    // the top.
    g->setRowStretch(row, 1);
    connect(chkCrossAuto, &QCheckBox::toggled, this, [this] { CrossChange(); });
    connect(chkAutoSave, &QCheckBox::toggled, this, [this] { CrossChange(); });
    connect(seCrossSize, &QSpinBox::valueChanged, this, [this] { CrossChange(); });
    connect(btnDefaults, &QPushButton::clicked, this, [this] { btnDefaultsClick(); });
    connect(btnItrFonts, &QPushButton::clicked, this, [this] { btnItrFontsClick(); });
}

void TSettingsForm::BuildMapPage() {
    auto* column = new QVBoxLayout(tsMap);
    auto* scaleRow = new QHBoxLayout();
    auto* scaleCaption = new QLabel("Térkép méretaránya (jelkulcsok, feliratok, vonalminták mérete):", tsMap);
    scaleRow->addWidget(scaleCaption);
    scaleRow->addWidget(new QLabel("1 :", tsMap));
    seMapScale = Spin(tsMap, "seMapScale", 1, MaxMapScale, 100);
    scaleCaption->setBuddy(seMapScale);
    seMapScale->setToolTip("A jelkulcsok, a feliratok és a vonalminták ekkora méretarányban valós méretűek");
    scaleRow->addWidget(seMapScale);
    btnAutoScale = Named(new QPushButton("Automatikus", tsMap), "btnAutoScale");
    btnAutoScale->setToolTip("Az a kerek méretarány, amelyben a térkép egy álló A4-es lapra fér");
    scaleRow->addWidget(btnAutoScale);
    chkScaleAll =
        Check(tsMap, "chkScaleAll", "Minden térkép", "Az új méretarány minden nyitott térképre érvényes");
    chkScaleAll->setChecked(true);
    scaleRow->addWidget(chkScaleAll);
    scaleRow->addStretch(1);
    column->addLayout(scaleRow);
    column->addWidget(new QLabel("Pontcímkék és nullkör (üres szín: a réteg színe)", tsMap));
    GLabels = Table(tsMap, "GLabels",
                    {"Címke", "Alapból látszik", "Szín", "Méret (képpont)",
                     "Képernyőn legfeljebb 1: (0 = mindig)", "Tizedes", "Hely (programszintű)"});
    // The view does not take ownership of a delegate; the table, as its parent, frees it.
    GLabels->setItemDelegateForColumn(glColor, new TLabelColorDelegate(GLabels));
    GLabels->setItemDelegateForColumn(glCorner, new TCornerDelegate(GLabels));
    GLabels->setToolTip("Szín: dupla kattintásra színválasztó; Hely: a címke sarka a pont körül");
    column->addWidget(GLabels, 1);
    column->addWidget(new QLabel("Pontrétegek: melyik címke látszik (a sablon alapjától eltérhet)", tsMap));
    GLayerLabels =
        Table(tsMap, "GLayerLabels", {"Réteg", "Pontszám", "Pontkód", "Magasság", "Leírás", "Nullkör"});
    column->addWidget(GLayerLabels, 1);
    connect(btnAutoScale, &QPushButton::clicked, this, [this] { btnAutoScaleClick(); });
    connect(GLabels, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        if (col == glColor) GLabelsEditButtonClick(row);
    });
}

void TSettingsForm::BuildSketchPage() {
    auto* g = new QGridLayout(tsSketch);
    int row = 0;
    fseNewWidth = Named(new TFloatSpinEdit(tsSketch), "fseNewWidth");
    fseNewWidth->setRange(0.05, 5);
    fseNewWidth->setSingleStep(0.05);
    fseNewWidth->setDecimals(2);
    fseNewWidth->setToolTip("Az új határszakaszok vonalvastagsága a vázrajzon");
    auto* widthCaption = new QLabel("Új vonalak vastagsága (mm):", tsSketch);
    widthCaption->setBuddy(fseNewWidth);
    g->addWidget(widthCaption, row, 0);
    g->addWidget(fseNewWidth, row++, 1);
    chkNewBold = Check(tsSketch, "chkNewBold", "Új (megváltozott) feliratok félkövéren",
                       "A megváltozott feliratok félkövéren látszanak");
    g->addWidget(chkNewBold, row++, 0, 1, 2);
    // A plain edit box until LoadFromSettings attaches the symbol lookup to it, which needs the
    // template; the layer list below is filled there for the same reason.
    edCeasedSym = Named(new QLineEdit(tsSketch), "edCeasedSym");
    edCeasedSym->setToolTip("A megszűnt határszakaszokra tett jel; üres: nincs");
    g->addWidget(new QLabel("Megszüntető jel (jelkulcs; üres: nincs):", tsSketch), row, 0);
    g->addWidget(edCeasedSym, row++, 1);
    chkDrawCeased = Check(tsSketch, "chkDrawCeased",
                          "Megszűnt határszakaszok kirajzolása (a kiinduló állapot vonaltípusával)",
                          "A megszűnt határszakaszok a kiinduló állapot vonaltípusával rajzolódnak");
    g->addWidget(chkDrawCeased, row++, 0, 1, 2);
    cbCeasedLayer = Named(new QComboBox(tsSketch), "cbCeasedLayer");
    cbCeasedLayer->setToolTip("Erre a rétegre kerülnek a megszűnt (áthúzott) feliratok");
    g->addWidget(new QLabel("Megszűnt (áthúzott) feliratok rétege:", tsSketch), row, 0);
    g->addWidget(cbCeasedLayer, row++, 1);
    chkCeasedStrike = Check(tsSketch, "chkCeasedStrike", "Megszűnt feliratok áthúzva",
                            "A megszűnt feliratok áthúzva látszanak");
    g->addWidget(chkCeasedStrike, row++, 0, 1, 2);
    chkNewPointColor =
        Check(tsSketch, "chkNewPointColor",
              "Új pontok pontszáma kiemelve, színe:", "Az új pontok pontszáma ezzel a színnel látszik");
    cbtnNewPoint = ColorBtn(tsSketch, "cbtnNewPoint", "Az új pontok pontszámának színe");
    g->addWidget(chkNewPointColor, row, 0);
    g->addWidget(cbtnNewPoint, row++, 1);
    edPointLayers = Named(new QLineEdit(tsSketch), "edPointLayers");
    edPointLayers->setToolTip("Ezeken a pontrétegeken keresi az új pontokat (rétegszámok vesszővel)");
    g->addWidget(new QLabel("Új pontok keresése (pontrétegek, vesszővel):", tsSketch), row, 0);
    g->addWidget(edPointLayers, row++, 1);
    g->setRowStretch(row, 1);
}

void TSettingsForm::BuildFirmPage() {
    // One scrolling column, so the lists and their fields stay reachable in a small dialog.
    auto* outer = new QVBoxLayout(tsFirm);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* sbFirm = Named(new QScrollArea(tsFirm), "sbFirm");
    sbFirm->setWidgetResizable(true);
    sbFirm->setFrameShape(QFrame::NoFrame);
    outer->addWidget(sbFirm);
    auto* page = Named(new QWidget(sbFirm), "pnlFirmPage");
    auto* column = new QVBoxLayout(page);
    auto info = [&](const char* name, const char* text) {
        auto* l = Named(new QLabel(text, page), name);
        l->setWordWrap(true);
        column->addWidget(l);
    };
    // Builds one group: a read-only table, the add and delete buttons beside it and the edit
    // fields below. The table and buttons are handed out through references to the members, the
    // fields through QLineEdit**, because those members do not point to a field yet when the list
    // is written down. Both the firms and the staff group go through it, so a change here affects
    // both.
    auto box = [&](const char* boxName, const char* title, QTableWidget*& grid, const char* gridName,
                   const std::vector<const char*>& titles, const char* buttonsName, QPushButton*& add,
                   const char* addName, QPushButton*& del, const char* delName, const char* editName,
                   const std::vector<std::pair<QLineEdit**, std::pair<const char*, const char*>>>& edits) {
        auto* gb = Named(new QGroupBox(title, page), boxName);
        auto* g = new QGridLayout(gb);
        grid = Table(gb, gridName, titles);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setMinimumHeight(110);
        g->addWidget(grid, 0, 0);
        auto* buttons = Named(new QWidget(gb), buttonsName);
        auto* b = new QVBoxLayout(buttons);
        b->setContentsMargins(0, 0, 0, 0);
        add = Named(new QPushButton("Új", buttons), addName);
        del = Named(new QPushButton("Törlés", buttons), delName);
        b->addWidget(add);
        b->addWidget(del);
        b->addStretch(1);
        g->addWidget(buttons, 0, 1);
        auto* fields = Named(new QWidget(gb), editName);
        auto* f = new QFormLayout(fields);
        f->setContentsMargins(0, 0, 0, 0);
        for (const auto& [edit, names] : edits) {
            *edit = Named(new QLineEdit(fields), names.first);
            f->addRow(names.second, *edit);
        }
        g->addWidget(fields, 1, 0, 1, 2);
        column->addWidget(gb);
    };
    info("lblFirmInfo", "A rajzlapokon és a jelentésekben választható vállalkozások; a kijelölt sor adatai "
                        "alatta szerkeszthetők.");
    box("gbFirms", "Vállalkozások", gridFirms, "gridFirms", {"Név", "Székhely", "Készítés helye"},
        "pnlFirmButtons", btnFirmAdd, "btnFirmAdd", btnFirmDelete, "btnFirmDelete", "pnlFirmEdit",
        {{&edFirmName, {"edFirmName", "Név:"}},
         {&edFirmAddress, {"edFirmAddress", "Székhely:"}},
         {&edFirmPlace, {"edFirmPlace", "Készítés helye:"}}});
    box("gbStaff", "Munkatársak", gridStaff, "gridStaff",
        {"Név", "Földmérő ig.", "Ingatlanrendező min.", "GD-T"}, "pnlStaffButtons", btnStaffAdd,
        "btnStaffAdd", btnStaffDelete, "btnStaffDelete", "pnlStaffEdit",
        {{&edStaffName, {"edStaffName", "Név:"}},
         {&edStaffFig, {"edStaffFig", "Földmérő ig. száma:"}},
         {&edStaffIrm, {"edStaffIrm", "Ingatlanrendező min. sz.:"}},
         {&edStaffGdt, {"edStaffGdt", "GD-T minősítés száma:"}}});
    info(
        "lblStaffInfo",
        "A munkatársak neve és számai a rajzlap készítője és minőségtanúsítója mezőibe kerülnek. A földmérő "
        "igazolvány, az ingatlanrendezői minősítés és a GD-T minősítés száma közül az jelenik meg, amelyet a "
        "rajzlap sablonja kér; a legutóbb választott vállalkozást és munkatársakat a program megjegyzi.");
    column->addStretch(1);
    // Handed over after the layout is set and filled; Qt asks for the layout to be in place before
    // setWidget.
    sbFirm->setWidget(page);
    connect(gridFirms, &QTableWidget::itemSelectionChanged, this, [this] { gridFirmsSelection(); });
    connect(gridStaff, &QTableWidget::itemSelectionChanged, this, [this] { gridStaffSelection(); });
    // The loops copy the pointers, so they must come after the two box calls that create the
    // fields.
    for (QLineEdit* e : {edFirmName, edFirmAddress, edFirmPlace})
        connect(e, &QLineEdit::textChanged, this, [this] { FirmEditChange(); });
    for (QLineEdit* e : {edStaffName, edStaffFig, edStaffIrm, edStaffGdt})
        connect(e, &QLineEdit::textChanged, this, [this] { StaffEditChange(); });
    connect(btnFirmAdd, &QPushButton::clicked, this, [this] { btnFirmAddClick(); });
    connect(btnFirmDelete, &QPushButton::clicked, this, [this] { btnFirmDeleteClick(); });
    connect(btnStaffAdd, &QPushButton::clicked, this, [this] { btnStaffAddClick(); });
    connect(btnStaffDelete, &QPushButton::clicked, this, [this] { btnStaffDeleteClick(); });
}

// ---- loading

void TSettingsForm::LoadProgramPage() {
    // The values come from the global AppSettings, not from a parameter; btnDefaultsClick relies
    // on this by putting the defaults there for a moment. The spin boxes hold what they get to
    // their range, so a stored 40 for the 3–25 vertex mark shows as 25.
    const TAppSettings& a = AppSettings;
    cbtnSel->SetColor(a.Colors.selection);
    seVertexMark->setValue(a.Colors.vertexMark);
    cbtnPreview->SetColor(a.Colors.preview);
    cbtnBack->SetColor(a.Colors.background);
    seSnapTol->setValue(a.Snap.tol);
    seDecimals->setValue(a.Format.decimals);
    cbTheme->setCurrentIndex(std::clamp(a.Colors.uiTheme, 0, 2));
    chkToolbarCaptions->setChecked(a.Toolbar.captions);
    chkUpdateCheck->setChecked(a.Update.check);
}

void TSettingsForm::LoadCursorControls() {
    const TAppSettings& a = AppSettings;
    seCrossSize->setValue(a.Cursor.size);
    seCrossWidth->setValue(a.Cursor.width);
    chkCrossAuto->setChecked(a.Cursor.auto_);
    cbtnCross->SetColor(a.Cursor.color);
    chkSnapCircle->setChecked(a.Cursor.snapCircle);
    chkAutoSave->setChecked(a.AutoSave.on);
    seAutoSaveMin->setValue(a.AutoSave.minutes);
    // Called directly because toggled is sent only when a box changes: if the stored state equals
    // the present one, nothing else would set the enabled states.
    CrossChange();
}

// Greys the cursor colour while it follows the background, and the minutes while automatic saving
// is off. It only changes what is enabled; greyed values are still stored by StoreToSettings.
void TSettingsForm::CrossChange() {
    cbtnCross->setEnabled(!chkCrossAuto->isChecked());
    lblCrossColor->setEnabled(!chkCrossAuto->isChecked());
    seAutoSaveMin->setEnabled(chkAutoSave->isChecked());
    lblAutoSaveUnit->setEnabled(chkAutoSave->isChecked());
}

// Fills the controls afresh and can be called again on the same form, as CheckSettingsSymbolField
// does; lists and rows are reset for that. FExtent must be set before, because it decides whether
// the automatic scale button is enabled. A null t hides the map and sketch pages and leaves their
// controls unfilled.
void TSettingsForm::LoadFromSettings(const TTemplate* t) {
    LoadProgramPage();
    LoadCursorControls();
    lblFile->setText(Q("A program beállításai a felhasználói profilban: " + DefaultSettingsFile()));
    // Working copies: the firm page edits these, and AppSettings gets them back only in
    // StoreToSettings, so cancelling drops the changes.
    FFirms = AppSettings.Sheet.Firms;
    FStaff = AppSettings.Sheet.Staff;
    FillFirms(FindFirm(AppSettings.Sheet.firm));
    FillStaff(FindStaffMember(AppSettings.Sheet.qa));
    Pages->setTabVisible(Pages->indexOf(tsMap), t != nullptr);
    Pages->setTabVisible(Pages->indexOf(tsSketch), t != nullptr);
    if (!t) return;
    // Sketch page.
    const TChangeViewDef& cv = t->ChangeView;
    fseNewWidth->setValue(cv.newLineWidth);
    chkNewBold->setChecked(cv.newTextBold);
    AttachSymbolField(edCeasedSym, t, "(nincs)", true);
    SetSymbolFieldByCode(edCeasedSym, cv.ceasedSymbol);
    chkDrawCeased->setChecked(cv.drawCeasedLines);
    cbCeasedLayer->clear();
    // The item data is the layer number, -1 for none. A stored layer that is not among the listed
    // ones is not found and falls back to the first entry; for -1 findData finds "(nincs)" itself.
    cbCeasedLayer->addItem("(nincs)", -1);
    for (const auto& l : t->Layers)
        if (l->geometry == lgAny || l->geometry == lgText) cbCeasedLayer->addItem(Q(l->DisplayName()), l->no);
    const int ceased = cbCeasedLayer->findData(cv.ceasedTextLayer);
    cbCeasedLayer->setCurrentIndex(ceased >= 0 ? ceased : 0);
    chkCeasedStrike->setChecked(cv.ceasedTextStrike);
    // A negative colour means that new points are not highlighted; the button then keeps the
    // colour it has.
    chkNewPointColor->setChecked(cv.newPointColor >= 0);
    if (cv.newPointColor >= 0) cbtnNewPoint->SetColor(static_cast<TColor>(cv.newPointColor));
    edPointLayers->setText(Q(cv.pointLayers));
    // Map page.
    const double scale = t->mapScale;
    // A scale below 1 shows as 1000. The upper limit is applied while the value is still a double,
    // since casting one beyond the int range is undefined.
    seMapScale->setValue(scale < 1 ? 1000
                                   : static_cast<int>(std::min<double>(RoundHalfEven(scale), MaxMapScale)));
    // Minimum above maximum marks an empty extent, for which there is nothing to fit.
    btnAutoScale->setEnabled(FExtent.MinX <= FExtent.MaxX && FExtent.MinY <= FExtent.MaxY);
    GLabels->setRowCount(PointLabelKindCount);
    // Row k is label kind k; StoreToSettings reads the rows back by the same number, so the rows
    // must keep this order.
    for (int k = 0; k < PointLabelKindCount; ++k) {
        const TPointLabelDef& d = t->PointLabels[static_cast<size_t>(k)];
        GLabels->setItem(k, glName, TextItem(PointLabelKindName(static_cast<TPointLabelKind>(k)), false));
        GLabels->setItem(k, glShown, CheckItem(d.show));
        GLabels->setItem(
            k, glColor,
            TextItem(d.color < 0 ? std::string() : ColorToHex(static_cast<TColor>(d.color)), true));
        GLabels->setItem(k, glSize, TextItem(std::to_string(d.size), true));
        GLabels->setItem(k, glScale, TextItem(FormatFloatInv(d.maxScale, 6), true));
        // Only the plZ row has decimals; the other rows get an empty cell that cannot be edited,
        // and the check on storing passes over it.
        GLabels->setItem(k, glDecimals,
                         TextItem(k == plZ ? std::to_string(d.decimals) : std::string(), k == plZ));
        // The corner belongs to the program, not the template, and only the first four kinds have
        // one. The stored number is clamped so that one out of range, such as 9, shows the last
        // corner instead of reading past CornerNames.
        GLabels->setItem(
            k, glCorner,
            TextItem(
                k < 4 ? CornerNames[std::clamp(AppSettings.PointLabelCorners[static_cast<size_t>(k)], 0, 3)]
                      : "",
                k < 4));
    }
    // Runs in step with the rows of GLayerLabels: entry i is the layer number of row i. Numbers
    // rather than pointers are kept, and StoreToSettings looks the layer up again.
    FLayerNos.clear();
    GLayerLabels->setRowCount(0);
    for (const auto& l : t->Layers) {
        if (l->geometry != lgAny && l->geometry != lgPoint) continue;
        const int row = GLayerLabels->rowCount();
        GLayerLabels->insertRow(row);
        GLayerLabels->setItem(row, 0, TextItem(l->DisplayName(), false));
        for (int k = 0; k < PointLabelKindCount; ++k)
            GLayerLabels->setItem(row, 1 + k,
                                  CheckItem(t->PointLabelEnabled(l.get(), static_cast<TPointLabelKind>(k))));
        FLayerNos.push_back(l->no);
    }
}

// ---- storing

void TSettingsForm::CheckFirmsAndStaff(std::string& message) const {
    // message stays empty when both lists pass, otherwise it holds the first fault found; the
    // staff list is looked at only when the firms are in order. An unnamed entry is given by its
    // place counted from 1, so index 1 is reported as "2.".
    message.clear();
    auto check = [&](const auto& list, const char* nameless, const char* twice) {
        for (size_t i = 0; i < list.size() && message.empty(); ++i) {
            const std::string name = Trim(list[i].name);
            if (name.empty()) {
                message = fmt::format(fmt::runtime(nameless), i + 1);
                return;
            }
            // Each name is compared with the earlier ones only, which covers each pair once. In
            // "Alfa", "Béta", "Alfa" the match is found at i = 2, j = 0, and the name is appended
            // to the message.
            for (size_t j = 0; j < i; ++j)
                if (SameNormalizedName(list[j].name, list[i].name)) {
                    message = twice + name;
                    return;
                }
        }
    };
    check(FFirms, "A(z) {}. vállalkozásnak nincs neve.", "Két vállalkozás neve azonos: ");
    if (message.empty()) check(FStaff, "A(z) {}. munkatársnak nincs neve.", "Két munkatárs neve azonos: ");
}

void TSettingsForm::ShowFault(QWidget* page, const std::string& text) {
    Pages->setCurrentWidget(page);
    MessageDlg(this, text, mtError, mbOK);
}

// Works in two halves: first the checks, then the writes. Each return false comes before the first
// write to the template or AppSettings, so a refused dialog changes neither and can be shown
// again; new checks belong in the first half. It stores in memory only, the caller saves the
// settings.
bool TSettingsForm::StoreToSettings(TTemplate* t) {
    // An open cell editor holds text that is not in the table yet; ending it first puts that text
    // into the cells read below.
    CloseEditors(GLabels);
    CloseEditors(GLayerLabels);
    // A box whose text does not read would store the value it had before.
    if (!TypedBoxesRead(this)) return false;
    std::string message;
    CheckFirmsAndStaff(message);
    if (!message.empty()) {
        ShowFault(tsFirm, message);
        return false;
    }
    std::array<int32_t, 4> corners{-1, -1, -1, -1};
    if (t) {
        for (int k = 0; k < PointLabelKindCount; ++k) {
            int32_t size = 0, decimals = 0;
            double scale = 0;
            const std::string colour = CellText(GLabels, k, glColor);
            // && stops at the first failure, so size and scale are compared only after they have
            // been read: "3" reads but is below 4, "abc" does not read, and both are refused. An
            // empty colour is allowed and means the layer's own.
            bool ok = TryStrToInt(CellText(GLabels, k, glSize), size) && size >= 4 && size <= 72 &&
                      TryReadTypedFloat(CellText(GLabels, k, glScale), scale) && scale >= 0 &&
                      (colour.empty() || ValidColorText(colour));
            // Tested for plZ alone, as the decimals cell of the other rows is empty and would not
            // read as a number.
            if (ok && k == plZ)
                ok =
                    TryStrToInt(CellText(GLabels, k, glDecimals), decimals) && decimals >= 0 && decimals <= 4;
            if (!ok) {
                ShowFault(tsMap, "Hibás pontcímke-beállítás: " + CellText(GLabels, k, glName) +
                                     " (méret 4–72 képpont, méretarány ≥ 0, tizedes 0–4).");
                return false;
            }
            if (k < 4) corners[static_cast<size_t>(k)] = CornerIndex(CellText(GLabels, k, glCorner));
        }
        bool distinct = true;
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = 0; j < i; ++j) distinct = distinct && corners[i] != corners[j];
        if (!distinct || !ValidateLabelCorners({corners.begin(), corners.end()})) {
            ShowFault(
                tsMap,
                "A pontcímkék helye (pontszám, pontkód, magasság, leírás) négy különböző sarok legyen.");
            return false;
        }
        // Into the template.
        t->mapScale = std::clamp(seMapScale->value(), 1, MaxMapScale);
        TChangeViewDef& cv = t->ChangeView;
        cv.newLineWidth = fseNewWidth->value();
        cv.newTextBold = chkNewBold->isChecked();
        cv.ceasedSymbol = SymbolFieldCode(edCeasedSym);
        cv.drawCeasedLines = chkDrawCeased->isChecked();
        // The layer number travels as item data, so the position in the list does not matter; -1
        // is stored for "(nincs)" and for no selection.
        cv.ceasedTextLayer = cbCeasedLayer->currentIndex() < 0 ? -1 : cbCeasedLayer->currentData().toInt();
        cv.ceasedTextStrike = chkCeasedStrike->isChecked();
        cv.newPointColor = chkNewPointColor->isChecked() ? static_cast<int32_t>(cbtnNewPoint->Color()) : -1;
        cv.pointLayers = Trim(edPointLayers->text().toStdString());
        // The results of the reads are not tested in this second pass, because the same cells
        // passed the checks above and nothing edits them in between.
        for (int k = 0; k < PointLabelKindCount; ++k) {
            TPointLabelDef& d = t->PointLabels[static_cast<size_t>(k)];
            d.show = CellText(GLabels, k, glShown) == "1";
            const std::string colour = CellText(GLabels, k, glColor);
            d.color = colour.empty() ? -1 : static_cast<int32_t>(HexToColor(colour, 0));
            TryStrToInt(CellText(GLabels, k, glSize), d.size);
            // Checked above: "10 000" reads as it is written.
            TryReadTypedFloat(CellText(GLabels, k, glScale), d.maxScale);
            if (k == plZ) TryStrToInt(CellText(GLabels, k, glDecimals), d.decimals);
        }
        // Program-wide, yet written only with a template: without one the table was not filled and
        // corners still holds -1 four times.
        AppSettings.PointLabelCorners = corners;
        // Rows and FLayerNos run in step; the second bound keeps the index valid, and a number
        // that the template does not know is passed over.
        for (int row = 0; row < GLayerLabels->rowCount() && row < static_cast<int>(FLayerNos.size()); ++row) {
            TLayerDef* l = t->LayerByNo(FLayerNos[static_cast<size_t>(row)]);
            if (!l) continue;
            // Collects one bit per ticked box and stores the set as text. Column 0 is the layer
            // name, so kind k is in column 1 + k.
            TPointLabelKinds kinds = 0;
            for (int k = 0; k < PointLabelKindCount; ++k)
                if (CellText(GLayerLabels, row, 1 + k) == "1")
                    kinds |= PointLabelBit(static_cast<TPointLabelKind>(k));
            l->pointLabels = t->PointLabelsText(kinds);
        }
    }
    TAppSettings& a = AppSettings;
    a.Colors.selection = cbtnSel->Color();
    a.Colors.vertexMark = std::clamp(seVertexMark->value(), 3, 25);
    a.Colors.preview = cbtnPreview->Color();
    a.Colors.background = cbtnBack->Color();
    a.Cursor.color = cbtnCross->Color();
    a.Cursor.auto_ = chkCrossAuto->isChecked();
    a.Cursor.size = std::clamp(seCrossSize->value(), 0, 150);
    a.Cursor.width = std::clamp(seCrossWidth->value(), 1, 3);
    a.Snap.tol = std::clamp(seSnapTol->value(), 2, 30);
    a.Cursor.snapCircle = chkSnapCircle->isChecked();
    a.Format.decimals = std::clamp(seDecimals->value(), 0, 6);
    a.AutoSave.on = chkAutoSave->isChecked();
    a.AutoSave.minutes = std::clamp(seAutoSaveMin->value(), 1, 120);
    a.Toolbar.captions = chkToolbarCaptions->isChecked();
    a.Update.check = chkUpdateCheck->isChecked();
    a.Sheet.Firms = FFirms;
    a.Sheet.Staff = FStaff;
    // The message appears only if the theme differs from the stored one; an index of -1, no
    // choice, leaves the stored theme.
    if (cbTheme->currentIndex() >= 0 && cbTheme->currentIndex() != a.Colors.uiTheme) {
        a.Colors.uiTheme = cbTheme->currentIndex();
        MessageDlg(this, "A program megjelenése a program újraindítása után változik meg.", mtInformation,
                   mbOK);
    }
    return true;
}

// ---- buttons and lists

void TSettingsForm::btnDefaultsClick() {
    // The loaders read the global AppSettings, so the defaults are put there, shown, and the saved
    // copy is put back before returning. Only the controls change; the defaults count once OK
    // stores them. The firm, staff, map and sketch controls keep their contents.
    const TAppSettings saved = AppSettings;
    SetDefaultSettings();
    LoadProgramPage();
    LoadCursorControls();
    AppSettings = saved;
}

// The symbol sets are converted and written at once; cancelling the settings afterwards does not
// undo it.
void TSettingsForm::btnItrFontsClick() {
    LoadItrSymbolSets(this);
}

void TSettingsForm::btnAutoScaleClick() {
    seMapScale->setValue(ScaleForExtent(FExtent));
}

void TSettingsForm::lblFileClick() {
    OpenUrlWithDesktop(
        QUrl::fromLocalFile(Q(std::filesystem::path(DefaultSettingsFile()).parent_path().string())));
}

void TSettingsForm::GLabelsEditButtonClick(int row) {
    if (row < 0 || row >= GLabels->rowCount()) return;
    const TColor initial = HexToColor(CellText(GLabels, row, glColor), 0);
    TColor chosen = 0;
    if (!PickColor(this, initial, chosen)) return;
    // Ended before setText, or an editor still open on the cell could write its own text over the
    // chosen colour.
    CloseEditors(GLabels);
    GLabels->item(row, glColor)->setText(Q(ColorToHex(chosen)));
}

// Rebuilds the table from FFirms and selects row, moved into range: -1 gives the first row, and
// row 2 with only two firms left gives 1. It has to run after each load, addition and deletion,
// since the table only mirrors the list. With no firms left the fields and the delete button are
// disabled.
void TSettingsForm::FillFirms(int row) {
    FUpdating = true;
    gridFirms->setRowCount(static_cast<int>(FFirms.size()));
    for (size_t i = 0; i < FFirms.size(); ++i) {
        gridFirms->setItem(static_cast<int>(i), 0, TextItem(FFirms[i].name, false));
        gridFirms->setItem(static_cast<int>(i), 1, TextItem(FFirms[i].address, false));
        gridFirms->setItem(static_cast<int>(i), 2, TextItem(FFirms[i].place, false));
    }
    const int n = static_cast<int>(FFirms.size());
    if (n > 0) gridFirms->selectRow(std::clamp(row < 0 ? 0 : row, 0, n - 1));
    FUpdating = false;
    for (QWidget* w : std::initializer_list<QWidget*>{btnFirmDelete, edFirmName, edFirmAddress, edFirmPlace})
        w->setEnabled(n > 0);
    FUpdating = true;
    // Called directly too: with an empty list, or when the same row stays selected, no selection
    // signal refreshes the fields. It also ends with FUpdating false.
    gridFirmsSelection();
}

void TSettingsForm::FillStaff(int row) {
    FUpdating = true;
    gridStaff->setRowCount(static_cast<int>(FStaff.size()));
    for (size_t i = 0; i < FStaff.size(); ++i) {
        const TStaffMember& m = FStaff[i];
        int c = 0;
        // The order of the members is the column order of gridStaff; StaffEditChange goes through
        // the same list.
        for (const std::string* v : {&m.name, &m.fig, &m.irm, &m.gdt})
            gridStaff->setItem(static_cast<int>(i), c++, TextItem(*v, false));
    }
    const int n = static_cast<int>(FStaff.size());
    if (n > 0) gridStaff->selectRow(std::clamp(row < 0 ? 0 : row, 0, n - 1));
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnStaffDelete, edStaffName, edStaffFig, edStaffIrm, edStaffGdt})
        w->setEnabled(n > 0);
    gridStaffSelection();
}

namespace {
// The selected row, or -1 for none. The bound by count matters while list and table differ: just
// after a deletion the table still has one row more, and a selected row 2 with only two entries
// left gives -1 instead of an index past the end.
int SelectedRow(const QTableWidget* g, size_t count) {
    const auto rows = g->selectionModel() ? g->selectionModel()->selectedRows() : QModelIndexList();
    const int r = rows.isEmpty() ? -1 : rows.front().row();
    return r >= 0 && r < static_cast<int>(count) ? r : -1;
}
} // namespace

// The edit boxes show the selected entry; FUpdating keeps their change handlers out of it.
void TSettingsForm::gridFirmsSelection() {
    // With no row selected the fields go blank. Without FUpdating the first setText would already
    // run FirmEditChange, and the address and place still showing from the previous firm would be
    // written into the newly selected one.
    const int r = SelectedRow(gridFirms, FFirms.size());
    const bool was = FUpdating;
    FUpdating = true;
    edFirmName->setText(r >= 0 ? Q(FFirms[static_cast<size_t>(r)].name) : QString());
    edFirmAddress->setText(r >= 0 ? Q(FFirms[static_cast<size_t>(r)].address) : QString());
    edFirmPlace->setText(r >= 0 ? Q(FFirms[static_cast<size_t>(r)].place) : QString());
    FUpdating = false;
    (void)was;
}

void TSettingsForm::gridStaffSelection() {
    const int r = SelectedRow(gridStaff, FStaff.size());
    FUpdating = true;
    const TStaffMember none;
    const TStaffMember& m = r >= 0 ? FStaff[static_cast<size_t>(r)] : none;
    edStaffName->setText(Q(m.name));
    edStaffFig->setText(Q(m.fig));
    edStaffIrm->setText(Q(m.irm));
    edStaffGdt->setText(Q(m.gdt));
    FUpdating = false;
}

// Each change of a field goes straight into FFirms and the table row. The stored text is trimmed
// but the field itself is not rewritten, so a blank typed between two words is not lost: "Alfa "
// is stored as "Alfa" until the next letter comes.
void TSettingsForm::FirmEditChange() {
    if (FUpdating) return;
    const int r = SelectedRow(gridFirms, FFirms.size());
    if (r < 0) return;
    TFirm& f = FFirms[static_cast<size_t>(r)];
    f.name = Trim(edFirmName->text().toStdString());
    f.address = Trim(edFirmAddress->text().toStdString());
    f.place = Trim(edFirmPlace->text().toStdString());
    gridFirms->item(r, 0)->setText(Q(f.name));
    gridFirms->item(r, 1)->setText(Q(f.address));
    gridFirms->item(r, 2)->setText(Q(f.place));
}

void TSettingsForm::StaffEditChange() {
    if (FUpdating) return;
    const int r = SelectedRow(gridStaff, FStaff.size());
    if (r < 0) return;
    TStaffMember& m = FStaff[static_cast<size_t>(r)];
    m.name = Trim(edStaffName->text().toStdString());
    m.fig = Trim(edStaffFig->text().toStdString());
    m.irm = Trim(edStaffIrm->text().toStdString());
    m.gdt = Trim(edStaffGdt->text().toStdString());
    int c = 0;
    for (const std::string* v : {&m.name, &m.fig, &m.irm, &m.gdt}) gridStaff->item(r, c++)->setText(Q(*v));
}

void TSettingsForm::btnFirmAddClick() {
    // The placeholder name is selected below for overtyping. Adding two firms without renaming
    // them leaves equal names, which CheckFirmsAndStaff refuses on OK.
    FFirms.push_back({"Új vállalkozás", "", ""});
    FillFirms(static_cast<int>(FFirms.size()) - 1);
    if (isVisible() && edFirmName->isEnabled()) {
        edFirmName->setFocus();
        edFirmName->selectAll();
    }
}

void TSettingsForm::btnFirmDeleteClick() {
    const int r = SelectedRow(gridFirms, FFirms.size());
    if (r < 0) return;
    FFirms.erase(FFirms.begin() + r);
    // The same number now belongs to the firm that followed, so the selection moves to that one;
    // after the last was deleted FillFirms picks the new last.
    FillFirms(r);
}

void TSettingsForm::btnStaffAddClick() {
    FStaff.push_back({"Új munkatárs", "", "", ""});
    FillStaff(static_cast<int>(FStaff.size()) - 1);
    if (isVisible() && edStaffName->isEnabled()) {
        edStaffName->setFocus();
        edStaffName->selectAll();
    }
}

void TSettingsForm::btnStaffDeleteClick() {
    const int r = SelectedRow(gridStaff, FStaff.size());
    if (r < 0) return;
    FStaff.erase(FStaff.begin() + r);
    FillStaff(r);
}

bool TSettingsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblFile && event->type() == QEvent::MouseButtonRelease) {
        lblFileClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- running the dialog

bool ShowSettingsDialog(QWidget* parent, TTemplate* t, const TBBox& extent, int32_t page, bool* scaleAll) {
    // Reset first, so that a cancelled dialog also gives a defined answer.
    if (scaleAll) *scaleAll = false;
    const double oldScale = t ? t->mapScale : 0;
    TSettingsForm form(parent);
    form.FExtent = extent;
    form.LoadFromSettings(t);
    // Page 1 is the map page with the scale box ready for typing, and needs a template, as the tab
    // is hidden without one; 2 is the firm page; any other number stays on the general page.
    if (page == 1 && t) {
        form.Pages->setCurrentWidget(form.tsMap);
        form.seMapScale->setFocus();
    } else if (page == 2) {
        form.Pages->setCurrentWidget(form.tsFirm);
    }
    if (SettingsDialogHook) {
        SettingsDialogHook(form);
        return false;
    }
    // The same form is shown again after a refusal, so what was typed is kept. The loop ends by a
    // successful store or by cancelling, which leaves template and settings as they were.
    for (;;) {
        if (ExecModal(form) != mrOK) return false;
        if (form.StoreToSettings(t)) break;
    }
    // True only when the box is ticked and the scale really changed: with 1000 before and after it
    // stays false.
    if (scaleAll && t) *scaleAll = form.chkScaleAll->isChecked() && t->mapScale != oldScale;
    SaveSettingsOrTell();
    return true;
}

// Tests the round trip of the ceased-symbol field: it enters the symbol in three ways, stores and
// loads again, and the code must come back each time; then the same for no symbol. message stays
// empty on success and also when the template has no symbol "1005", in which case nothing was
// tested. The first fault ends the test.
void CheckSettingsSymbolField(std::string& message, TTemplate* t) {
    message.clear();
    const TSymbol* target = t ? t->SymbolWithCode("1005") : nullptr;
    if (!target) return;
    // Storing writes into the given template and the global settings, so the parts saved here are
    // put back at the end; a fault therefore leaves the loop by break and not by return.
    const TChangeViewDef savedView = t->ChangeView;
    const double savedScale = t->mapScale;
    const auto savedLabels = t->PointLabels;
    const TAppSettings savedSettings = AppSettings;
    TSettingsForm form(nullptr);
    const QString name = Q(target->name);
    // The name as typed in lower case: a piece of it may be shared by a sibling ("Méretnyíl jobbra").
    const std::vector<std::string> typed = {"1005", target->code + " – " + target->name,
                                            name.toLower().toStdString()};
    for (const std::string& text : typed) {
        form.LoadFromSettings(t);
        if (!ResolveSymbolFieldText(form.edCeasedSym, text)) {
            message = "nincs találat: " + text;
            break;
        }
        if (!form.StoreToSettings(t)) {
            message = "mentés: " + text;
            break;
        }
        if (t->ChangeView.ceasedSymbol != target->code) {
            message = fmt::format("„{}” -> {} (várt: {})", text, t->ChangeView.ceasedSymbol, target->code);
            break;
        }
        form.LoadFromSettings(t);
        if (SymbolFieldCode(form.edCeasedSym) != target->code) {
            message = fmt::format("újranyitás: üres / más a mező ({}), várt: {}",
                                  form.edCeasedSym->text().toStdString(), target->code);
            break;
        }
    }
    if (message.empty()) {
        SetSymbolFieldValue(form.edCeasedSym, nullptr, true);
        if (!form.StoreToSettings(t))
            message = "mentés: (nincs)";
        else {
            form.LoadFromSettings(t);
            if (form.edCeasedSym->text() != "(nincs)")
                message = "újranyitás: a „nincs” helyett " + form.edCeasedSym->text().toStdString();
        }
    }
    t->ChangeView = savedView;
    t->mapScale = savedScale;
    t->PointLabels = savedLabels;
    AppSettings = savedSettings;
}

// Finds the smallest round scale at which the extent, times 1000, fits 277 high and 190 wide; the
// larger of the two ratios decides. An extent 100 wide and 300 high gives 526 and 1083, so s is
// 1083; 1000 is too small and the next step, 2000, is returned. An empty extent or a single point
// gives 1000.
int32_t ScaleForExtent(const TBBox& extent) {
    constexpr int32_t MaxScale = 100000000;
    if (extent.MinX > extent.MaxX || extent.MinY > extent.MaxY) return 1000;
    const double s =
        std::max((extent.MaxY - extent.MinY) * 1000.0 / 277.0, (extent.MaxX - extent.MinX) * 1000.0 / 190.0);
    // Written as a negation so that a NaN is caught along with zero.
    if (!(s > 0)) return 1000;
    // Also an extent too wide for a double: its logarithm would not fit an int.
    if (s > MaxScale) return MaxScale;
    // The search starts one power of ten below s, but not under 1, and goes up in the steps 1, 2,
    // 2.5, 4, 5, so the first value that is large enough is also the smallest.
    const int k = static_cast<int>(std::floor(std::log10(s)));
    for (int i = std::max(k - 1, 0); i <= 8; ++i)
        for (const double step : {1.0, 2.0, 2.5, 4.0, 5.0}) {
            const double c = step * std::pow(10.0, i);
            // The small allowance keeps a ratio that lies a rounding error above a step from
            // jumping to the next one.
            if (s - 1e-9 <= c) return std::clamp(static_cast<int32_t>(std::lround(c)), 1, MaxScale);
        }
    return MaxScale;
}

// Lets the user pick a folder, converts the symbol sets in it to the file at ItrSymbolsXmlPath and
// reports the result. It gives false after cancelling, and after an exception or a folder without
// usable sets, these two with a message; true once sets were loaded, even if the main one is
// absent.
bool LoadItrSymbolSets(QWidget* owner) {
    QFileDialog dlg(owner);
    dlg.setObjectName("dlgItrFonts");
    dlg.setWindowTitle("ITR 2.5 jelkészlet könyvtár");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    if (ExecModal(dlg) != mrOK || dlg.selectedFiles().isEmpty()) return false;
    const std::string folder = dlg.selectedFiles().front().toStdString();
    std::vector<std::string> sets;
    int32_t glyphs = 0;
    bool converted = false;
    // An exception from the conversion is turned into a message here, since it must not escape
    // from a button handler into Qt's event loop, which does not support that.
    try {
        converted = ConvertItrFonts(folder, ItrSymbolsXmlPath(), &sets, glyphs);
    } catch (const std::exception& e) {
        MessageDlg(owner, std::string("ITR jelkészletek: ") + ExceptionText(e), mtError, mbOK);
        return false;
    }
    if (!converted || sets.empty()) {
        MessageDlg(owner, "A mappában nincs beolvasható ITR 2.5-ös jelkészlet:\r\n" + folder, mtWarning,
                   mbOK);
        return false;
    }
    std::string text = fmt::format("Betöltve: {} jelkészlet, {} jel.\r\n", sets.size(), glyphs);
    bool main = false;
    for (const std::string& name : sets) {
        text += "\r\n" + name;
        main = main || SameTextAscii(name, "F2_DAT1-M2.FNT");
    }
    if (!main)
        text += "\r\n\r\nA fő jelkészlet (F2_DAT1-M2.FNT) hiányzik: a rajzok jeleinek többsége helyettesítő "
                "rajzot kap. A jelkészletek a Beállítások ablakban újra betölthetők.";
    MessageDlg(owner, text, mtInformation, mbOK);
    return true;
}
