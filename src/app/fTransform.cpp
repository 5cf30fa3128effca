/*
 * Runs a tool window that collects point pairs, derives a coordinate transformation from them and
 * applies it to the active map. Changes to the pairs or the method end in Recompute, which updates
 * Params and Stats and then refreshes both grids, the buttons and the notes. Loaded marks
 * parameters read from a file, which are kept as they are until the pairs or the method change.
 * Suppress silences handlers while the program sets controls itself. The maps are reached through
 * callbacks, and Prepare sets the form up for a new use, because closing merely hides it.
 */
#include "app/fTransform.h"

#include "construct/fPairEdit.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uObjectCopy.h"
#include "platform/uAppSettings.h"
#include "reports/uReportPaint.h"
#include "reports/uXfProtocol.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uGuarded.h"
#include "ui/uIntSpinEdit.h"
#include "ui/uQtText.h"
#include "ui/uTextTone.h"
#include "ui/uTypedBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <filesystem>

namespace {
const char* const ParamFilter = "VELM transzformáció (*.velmt)|*.velmt";
// The file dialog reports the chosen entry by its number counted from 1, and btnSaveProtocolClick
// passes this number on to pick the suffix.
const char* const ProtocolFilter =
    "CSV (*.csv)|*.csv|RTF (*.rtf)|*.rtf|HTML (*.html)|*.html|SVG (*.svg)|*.svg";
// Position of the official entry in cbMethod. The three entries before it stand at the values of
// xmHelmert, xmAffine and xmPolynomial, so the order of the combo box items must not change on its
// own.
constexpr int OfficialIndex = 3;

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    return b;
}

// A read-only table in which a click selects a whole row, one at a time. The pairs are edited in a
// dialog or by the code, never in a cell.
QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& titles) {
    auto* g = new QTableWidget(0, static_cast<int>(titles.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(titles);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// font() gives a reference to the label's own font, so a copy is changed and set back.
void SetBold(QLabel* l) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
}
} // namespace

// Builds the three pages, then connects the signals, so that filling the combo box and the degree
// box does not start a computation on a half-built form. The two update calls at the end bring the
// controls in line with the empty state; Prepare does the rest.
TTransformForm::TTransformForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("TransformForm");
    setWindowTitle("Transzformáció");
    SetDesignedSize(this, QSize(850, 420));
    auto* col = new QVBoxLayout(this);
    pgMain = Named(new QTabWidget(this), "pgMain");
    col->addWidget(pgMain, 1);

    // ---- 1. Pontpárok
    auto* page1 = new QWidget(pgMain);
    auto* p1 = new QVBoxLayout(page1);
    gridPairs =
        Grid(page1, "gridPairs",
             {"Be", "Forrás psz", "Forrás Y", "Forrás X", "Cél psz", "Cél Y", "Cél X", "vY", "vX", "v"});
    // Lets eventFilter handle Space and Delete in the grid.
    gridPairs->installEventFilter(this);
    p1->addWidget(gridPairs, 1);
    auto* editRow = new QHBoxLayout;
    btnNew = Button(page1, "btnNew", "Új pár...");
    btnEdit = Button(page1, "btnEdit", "Módosítás...");
    btnDelete = Button(page1, "btnDelete", "Törlés");
    btnDeleteAll = Button(page1, "btnDeleteAll", "Összes törlése");
    for (QWidget* w : {btnNew, btnEdit, btnDelete, btnDeleteAll}) editRow->addWidget(w);
    editRow->addStretch(1);
    p1->addLayout(editRow);
    auto* pickRow = new QHBoxLayout;
    btnPick = Button(page1, "btnPick", "Kijelölés a térképen");
    btnPick->setCheckable(true);
    chkScreenPoint =
        Named(new QCheckBox("Képernyőpont, ha a kattintás helyén nincs pont", page1), "chkScreenPoint");
    btnPairByNumber = Button(page1, "btnPairByNumber", "Párosítás pontszám szerint");
    chkOnlySelected = Named(new QCheckBox("Csak a kijelölt pontok", page1), "chkOnlySelected");
    for (QWidget* w : {static_cast<QWidget*>(btnPick), static_cast<QWidget*>(chkScreenPoint),
                       static_cast<QWidget*>(btnPairByNumber), static_cast<QWidget*>(chkOnlySelected)})
        pickRow->addWidget(w);
    pickRow->addStretch(1);
    p1->addLayout(pickRow);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(new QLabel("Módszer:", page1));
    cbMethod = Named(new QComboBox(page1), "cbMethod");
    // The index of an entry is used directly as the method number, see OfficialIndex.
    cbMethod->addItems({"Helmert", "Affin", "Polinom", "Hivatalos (DAT2 M1)"});
    methodRow->addWidget(cbMethod);
    lblOfficial = new QLabel("Paraméterkészlet:", page1);
    cbOfficial = Named(new QComboBox(page1), "cbOfficial");
    chkFixedScale = Named(new QCheckBox("Lépték rögzítése 1,0-ra", page1), "chkFixedScale");
    lblDegree = new QLabel("Fok:", page1);
    edDegree = Named(new TIntSpinEdit(page1), "edDegree");
    // ShowDef clamps a loaded degree to the same limits.
    edDegree->setRange(2, 5);
    edDegree->setValue(2);
    lblDegree->setBuddy(edDegree);
    for (QWidget* w : {static_cast<QWidget*>(lblOfficial), static_cast<QWidget*>(cbOfficial),
                       static_cast<QWidget*>(chkFixedScale), static_cast<QWidget*>(lblDegree),
                       static_cast<QWidget*>(edDegree)})
        methodRow->addWidget(w);
    methodRow->addStretch(1);
    p1->addLayout(methodRow);
    lblSummary = Named(new QLabel(page1), "lblSummary");
    lblSummary->setWordWrap(true);
    SetBold(lblSummary);
    p1->addWidget(lblSummary);
    pgMain->addTab(page1, "1. Pontpárok");

    // ---- 2. Paraméterek
    auto* page2 = new QWidget(pgMain);
    auto* p2 = new QVBoxLayout(page2);
    gridParams = Grid(page2, "gridParams", {"Paraméter", "Érték"});
    gridParams->horizontalHeader()->setStretchLastSection(true);
    p2->addWidget(gridParams, 1);
    auto* fileRow = new QHBoxLayout;
    btnSave = Button(page2, "btnSave", "Mentés...");
    btnLoad = Button(page2, "btnLoad", "Betöltés...");
    btnCopyProtocol = Button(page2, "btnCopyProtocol", "Jegyzőkönyv másolása");
    btnSaveProtocol = Button(page2, "btnSaveProtocol", "Jegyzőkönyv mentése...");
    for (QWidget* w : {btnSave, btnLoad, btnCopyProtocol, btnSaveProtocol}) fileRow->addWidget(w);
    fileRow->addStretch(1);
    p2->addLayout(fileRow);
    pgMain->addTab(page2, "2. Paraméterek");

    // ---- 3. Végrehajtás
    auto* page3 = new QWidget(pgMain);
    auto* p3 = new QVBoxLayout(page3);
    // Makes one group box with two radio buttons and returns them through ra and rb. The box of
    // their own matters: radio buttons exclude each other among the children of one parent, so the
    // three questions stay independent.
    auto choice = [&](const char* title, const char* a, const char* aName, const char* b, const char* bName,
                      QRadioButton*& ra, QRadioButton*& rb) {
        auto* box = new QGroupBox(QString::fromUtf8(title), page3);
        auto* l = new QHBoxLayout(box);
        ra = Named(new QRadioButton(QString::fromUtf8(a), box), aName);
        rb = Named(new QRadioButton(QString::fromUtf8(b), box), bName);
        l->addWidget(ra);
        l->addWidget(rb);
        l->addStretch(1);
        p3->addWidget(box);
    };
    choice("Mire vonatkozik?", "Teljes térkép", "rbWhole", "Kijelölt elemek", "rbSelection", rbWhole,
           rbSelection);
    choice("Feliratok", "Forogjanak a térképpel", "rbTextsRotate", "Irányuk maradjon", "rbTextsKeep",
           rbTextsRotate, rbTextsKeep);
    choice("Jelkulcsok", "Forogjanak a térképpel", "rbSymbolsRotate", "Irányuk maradjon", "rbSymbolsKeep",
           rbSymbolsRotate, rbSymbolsKeep);
    lblRotation = Named(new QLabel(page3), "lblRotation");
    p3->addWidget(lblRotation);
    memNotes = Named(new QPlainTextEdit(page3), "memNotes");
    memNotes->setReadOnly(true);
    p3->addWidget(memNotes, 1);
    auto* execRow = new QHBoxLayout;
    lblState = Named(new QLabel(page3), "lblState");
    SetBold(lblState);
    btnExecute = Button(page3, "btnExecute", "Végrehajtás");
    execRow->addWidget(lblState, 1);
    execRow->addWidget(btnExecute);
    p3->addLayout(execRow);
    pgMain->addTab(page3, "3. Végrehajtás");

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnClose = Button(this, "btnClose", "Bezárás");
    bottom->addWidget(btnClose);
    col->addLayout(bottom);

    // Each handler connected below goes through Guarded, so a new connection should be written
    // with on as well.
    auto on = [this](auto handler) { return Guarded(this, handler); };
    connect(btnNew, &QPushButton::clicked, this, on([this] { btnNewClick(); }));
    connect(btnEdit, &QPushButton::clicked, this, on([this] { btnEditClick(); }));
    connect(btnDelete, &QPushButton::clicked, this, on([this] { btnDeleteClick(); }));
    connect(btnDeleteAll, &QPushButton::clicked, this, on([this] { btnDeleteAllClick(); }));
    // toggled also fires when the program changes the button, which is why SetPickDown raises
    // Suppress.
    connect(btnPick, &QPushButton::toggled, this, on([this](bool b) { btnPickToggled(b); }));
    connect(btnPairByNumber, &QPushButton::clicked, this, on([this] { PairByNumber(); }));
    connect(chkScreenPoint, &QCheckBox::toggled, this, on([this] { Changed(); }));
    connect(gridPairs, &QTableWidget::cellClicked, this, on([this](int r, int c) { gridPairsClick(r, c); }));
    connect(gridPairs, &QTableWidget::cellDoubleClicked, this, on([this] { btnEditClick(); }));
    connect(cbMethod, &QComboBox::currentIndexChanged, this, on([this] { MethodChanged(); }));
    connect(cbOfficial, &QComboBox::currentIndexChanged, this, on([this] { MethodChanged(); }));
    connect(chkFixedScale, &QCheckBox::toggled, this, on([this] { MethodChanged(); }));
    connect(edDegree, &QSpinBox::valueChanged, this, on([this] { MethodChanged(); }));
    connect(btnSave, &QPushButton::clicked, this, on([this] { btnSaveClick(); }));
    connect(btnLoad, &QPushButton::clicked, this, on([this] { btnLoadClick(); }));
    connect(btnCopyProtocol, &QPushButton::clicked, this, on([this] { btnCopyProtocolClick(); }));
    connect(btnSaveProtocol, &QPushButton::clicked, this, on([this] { btnSaveProtocolClick(); }));
    // clicked comes from the user alone. UpdateNotes may check rbWhole itself, and with toggled
    // that would call UpdateNotes again from within.
    for (QRadioButton* r : {rbWhole, rbSelection, rbTextsRotate, rbTextsKeep, rbSymbolsRotate, rbSymbolsKeep})
        connect(r, &QRadioButton::clicked, this, on([this] { UpdateNotes(); }));
    // Turning to another page refreshes the notes, since the selection on the map may have changed
    // in the meantime.
    connect(pgMain, &QTabWidget::currentChanged, this, on([this] { UpdateNotes(); }));
    connect(btnExecute, &QPushButton::clicked, this, on([this] { btnExecuteClick(); }));
    connect(btnClose, &QPushButton::clicked, this, on([this] { btnCloseClick(); }));
    UpdateMethodControls();
    UpdateButtons();
}

// ---- maps and the main window's calls

TMapDoc* TTransformForm::ActiveMap() const {
    // Null both when no callback is set and when there is no active map, so callers must check the
    // result.
    return OnGetActiveMap ? OnGetActiveMap() : nullptr;
}

// Maps holds plain pointers that the form does not own; it is filled anew before a search rather
// than kept up to date.
void TTransformForm::RefreshMaps() {
    Maps.clear();
    if (OnGetMaps) OnGetMaps(Maps);
}

// A hidden form skips the notes unless KeepNotes asks for them, because they may need a count over
// the points of the map.
void TTransformForm::RefreshMapsAndNotes() {
    RefreshMaps();
    if (isVisible() || KeepNotes) UpdateNotes();
}

void TTransformForm::Changed() {
    if (OnChanged) OnChanged(this);
}

// An exclusive group does not let its checked button be unchecked, so the exclusivity is lifted
// for the moment. Both buttons end up off, and btnExecute stays disabled until the user chooses
// one.
void TTransformForm::UncheckPair(QRadioButton* a, QRadioButton* b) {
    for (QRadioButton* r : {a, b}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

// Gets the form ready for use: the official sets, the scope, the open choices and fresh results.
// Pairs from an earlier use are kept.
void TTransformForm::Prepare() {
    Closed = false;
    // The sets are read once and then reused; if none were found, the next call looks again.
    if (Officials.empty()) {
        Officials = ListOfficialParamSets(OfficialParamsFolder());
        // Filling the combo box changes its index, which would otherwise run MethodChanged and
        // drop loaded parameters.
        Suppress = true;
        cbOfficial->clear();
        for (const TXfOfficial& o : Officials) cbOfficial->addItem(QString::fromStdString(o.Name));
        cbOfficial->setCurrentIndex(Officials.empty() ? -1 : 0);
        Suppress = false;
    }
    RefreshMaps();
    Suppress = true;
    // The choices for texts and symbols do not carry over from the last use; they have to be made
    // again each time.
    UncheckPair(rbTextsRotate, rbTextsKeep);
    UncheckPair(rbSymbolsRotate, rbSymbolsKeep);
    // An existing selection is taken as the scope, otherwise the whole map.
    const TMapDoc* map = ActiveMap();
    (map && map->SelectedCount() > 0 ? rbSelection : rbWhole)->setChecked(true);
    // Must come before Recompute, since UpdateNotes returns at once while Suppress is set.
    Suppress = false;
    UpdateMethodControls();
    Recompute();
    pgMain->setCurrentIndex(0);
}

// The first member of a TPt, X, carries the Y of the survey coordinates, and its Y carries the X.
// The same swap applies wherever pairs and points meet. The index is not checked and must be
// valid.
TPt TTransformForm::PairSource(int32_t i) const {
    return {Pairs[static_cast<size_t>(i)].SrcY, Pairs[static_cast<size_t>(i)].SrcX};
}

TPt TTransformForm::PairTarget(int32_t i) const {
    return {Pairs[static_cast<size_t>(i)].TgtY, Pairs[static_cast<size_t>(i)].TgtX};
}

// Sets the button without telling OnPickModeChange. The former value of Suppress is put back, not
// false, so the call may be nested in code that has raised it already.
void TTransformForm::SetPickDown(bool on) {
    const bool old = Suppress;
    Suppress = true;
    btnPick->setChecked(on);
    Suppress = old;
}

void TTransformForm::btnPickToggled(bool on) {
    if (!Suppress && OnPickModeChange) OnPickModeChange(this, on);
}

// Handles one map click of the picking mode. With target false it starts the pair in Pending; with
// target true it completes and adds that pair, so the source has to come first. taken receives the
// point really used. It returns false and changes no pair if no point is near and screen points
// are not allowed.
bool TTransformForm::PickPoint(bool target, TPt click, double tolerance, TPt& taken) {
    RefreshMaps();
    // A source is looked for in the active map first, a target in the other maps first: on equal
    // distance the map searched first wins.
    std::vector<TMapDoc*> order(Maps.begin(), Maps.end());
    TMapDoc* active = ActiveMap();
    // With maps A, B, C and A active, a target search runs through B, C, A. If the active map is
    // not at the front, the order stays as it is.
    if (target && !order.empty() && order.front() == active)
        std::rotate(order.begin(), order.begin() + 1, order.end());
    const TMapPoint* best = nullptr;
    double bestDist = 0;
    for (TMapDoc* m : order) {
        const TMapPoint* p = m ? m->NearestPoint(click, tolerance, 0) : nullptr;
        if (!p) continue;
        const double d = PtDist(click, {p->X, p->Y});
        // Strictly less, so a later map at the same distance does not replace the earlier find.
        if (!best || d < bestDist) {
            best = p;
            bestDist = d;
        }
    }
    std::string no;
    // Without a point nearby the click itself is used and the number stays empty; SummaryText then
    // names the pair by its position.
    TPt at = click;
    if (best) {
        no = best->No;
        at = {best->X, best->Y};
    } else if (!chkScreenPoint->isChecked()) {
        return false;
    }
    if (!target) {
        // A source clicked again starts over and leaves nothing of the former one.
        Pending = {};
        Pending.SrcNo = no;
        Pending.SrcY = at.X;
        Pending.SrcX = at.Y;
        PendingSet = true;
    } else {
        TXfPair pair = Pending;
        pair.On = true;
        pair.TgtNo = no;
        pair.TgtY = at.X;
        pair.TgtX = at.Y;
        Pairs.push_back(std::move(pair));
        // Cleared before PairsChanged, which ends in the OnChanged callback; a listener then sees
        // the pair as finished.
        PendingSet = false;
        PairsChanged();
    }
    taken = at;
    return true;
}

// The text mentions screen points while chkScreenPoint is on, matching what PickPoint accepts. The
// toggle of that box calls Changed, so the owner can ask for the prompt again.
void TTransformForm::PickPrompt(std::string& text, bool target) const {
    text = std::string("Transzformáció: kattintson a ") + (target ? "CÉL" : "FORRÁS") + " pontra";
    if (chkScreenPoint->isChecked()) text += " (pont nélkül: a kattintás helye)";
    text += "; Esc: megszakítás.";
}

// ---- method and recompute

TXfDef TTransformForm::DefFromControls() const {
    // Reads the method controls into a definition without changing anything. Controls hidden for
    // the chosen method may still hold old values, so they are used only where they apply.
    TXfDef def;
    InitXfDef(def);
    const int method = cbMethod->currentIndex();
    if (method == OfficialIndex) {
        // An official set is handled as a polynomial of degree 5 that also carries the name of the
        // set; the degree box plays no part.
        def.Method = xmPolynomial;
        def.Degree = 5;
        const int i = cbOfficial->currentIndex();
        if (i >= 0 && i < static_cast<int>(Officials.size()))
            def.Official = Officials[static_cast<size_t>(i)].Name;
        return def;
    }
    // An index of -1, when nothing is chosen, becomes 0.
    def.Method = std::clamp(method, 0, 2);
    // The check box may still be on from Helmert or affine, but a polynomial has no fixed scale.
    def.FixedScale = def.Method != xmPolynomial && chkFixedScale->isChecked();
    def.Degree = edDegree->value();
    return def;
}

// The reverse of DefFromControls, for parameters from a file. Suppress keeps MethodChanged from
// running, which would clear Loaded and compute the parameters anew.
void TTransformForm::ShowDef(const TXfDef& def) {
    Suppress = true;
    if (XfIsOfficial(def)) {
        cbMethod->setCurrentIndex(OfficialIndex);
        // A set that is not among the known ones leaves the box without a choice. The loaded
        // parameters still count, because Recompute looks at Loaded first.
        int found = -1;
        for (size_t i = 0; i < Officials.size(); ++i)
            if (Officials[i].Name == def.Official) found = static_cast<int>(i);
        cbOfficial->setCurrentIndex(found);
    } else {
        cbMethod->setCurrentIndex(def.Method);
        chkFixedScale->setChecked(def.FixedScale);
        edDegree->setValue(std::clamp(def.Degree, 2, 5));
    }
    Suppress = false;
    UpdateMethodControls();
}

// Shows the controls that belong to the chosen method: the set for official, the fixed scale for
// Helmert and affine, the degree for polynomial.
void TTransformForm::UpdateMethodControls() {
    const int method = cbMethod->currentIndex();
    lblOfficial->setVisible(method == OfficialIndex);
    cbOfficial->setVisible(method == OfficialIndex);
    chkFixedScale->setVisible(method == xmHelmert || method == xmAffine);
    lblDegree->setVisible(method == xmPolynomial);
    edDegree->setVisible(method == xmPolynomial);
}

// A change by the user ends the use of loaded parameters, and they are computed or read again for
// the new method.
void TTransformForm::MethodChanged() {
    if (Suppress) return;
    UpdateMethodControls();
    Loaded = false;
    Recompute();
}

// To be called after each change of Pairs. Loaded parameters no longer match the pairs, so they
// are given up.
void TTransformForm::PairsChanged() {
    Loaded = false;
    Recompute();
}

// Brings Params, Stats and the display up to date. There are four cases: loaded parameters stay
// and just get new residuals; an official set is read from its file and the pairs merely check it;
// otherwise the pairs are fitted; and without pairs a message says how many are needed.
void TTransformForm::Recompute() {
    // SummaryText shows Message while Params is invalid, so a text from an earlier run must not
    // remain.
    Message.clear();
    const TXfDef def = DefFromControls();
    if (Loaded) {
        ComputeXfResiduals(Pairs, Params, Stats);
    } else if (cbMethod->currentIndex() == OfficialIndex) {
        // Reset first, so that a missing or unreadable file does not leave the previous parameters
        // in force.
        Params = {};
        Params.Def = def;
        Stats = {};
        const int i = cbOfficial->currentIndex();
        if (i < 0 || i >= static_cast<int>(Officials.size())) {
            Message = "Nem találhatók a hivatalos paraméterfájlok: " + OfficialParamsFolder();
        } else if (!ReadOfficialParams(Officials[static_cast<size_t>(i)].FileName, Params, Message)) {
            Params.Valid = false;
        } else {
            ComputeXfResiduals(Pairs, Params, Stats);
        }
    } else if (!Pairs.empty()) {
        FitTransformation(Pairs, def, Params, Stats, Message);
    } else {
        Params = {};
        Params.Def = def;
        Stats = {};
        Message = fmt::format("Adjon meg pontpárokat: a(z) {} módszerhez legalább {} pár kell.",
                              XfMethodName(def), XfMinPairs(def));
    }
    // Part of the key in ScopeCounts. It has to grow before UpdateNotes runs, or the counts of the
    // former parameters would be taken from the cache.
    ++Revision;
    FillPairGrid();
    lblSummary->setText(QString::fromStdString(SummaryText()));
    FillParamGrid();
    UpdateButtons();
    UpdateNotes();
    Changed();
}

// One sentence on the state of the result. Without valid parameters it is the reason from
// Recompute.
std::string TTransformForm::SummaryText() const {
    if (!Params.Valid) return Message;
    const std::string name = XfMethodName(Params.Def);
    if (XfIsOfficial(Params.Def) && Stats.Count == 0) return name + ". Pontpárok ellenőrzésre megadhatók.";
    std::string s = fmt::format("{}: {} pár", name, Stats.Count);
    // Errors say something only with more measurements than unknowns. A Helmert fit has four
    // unknowns and two pairs give four equations, so it passes through both points exactly; a
    // third pair gives the first real check.
    if (Stats.Redundancy > 0) {
        s += fmt::format(", középhiba {} m", FormatDecimal(Stats.MeanError));
        if (Stats.MaxIndex >= 0) {
            const TXfPair& p = Pairs[static_cast<size_t>(Stats.MaxIndex)];
            // A pair without a source number is named by its place counted from 1: MaxIndex 4
            // gives "5. pár".
            s += p.SrcNo.empty() ? fmt::format(", legnagyobb hiba {} m ({}. pár)",
                                               FormatDecimal(Stats.MaxError), Stats.MaxIndex + 1)
                                 : fmt::format(", legnagyobb hiba {} m ({}. pont)",
                                               FormatDecimal(Stats.MaxError), p.SrcNo);
        }
    } else if (Stats.Count > 0) {
        s += ", nincs fölös mérés: a hibák nem ellenőrzik a paramétereket";
    }
    s += ".";
    return Loaded ? "Betöltött paraméterek. " + s : s;
}

// Rewrites the whole grid from Pairs; row i is always pair i, and the click and edit handlers rely
// on that. setItem hands the new item to the table, which deletes the one it replaces.
void TTransformForm::FillPairGrid() {
    // The current row is noted before the row count changes. After deleting row 2 of five, row 2
    // is current again and holds the next pair, so Delete can be pressed repeatedly.
    const int current = gridPairs->currentRow();
    gridPairs->setRowCount(static_cast<int>(Pairs.size()));
    const QColor grey = ItemToneColour(ttHint, gridPairs);
    for (size_t i = 0; i < Pairs.size(); ++i) {
        const TXfPair& p = Pairs[i];
        const std::string cells[10] = {p.On ? "✓" : "",
                                       p.SrcNo,
                                       FormatDecimal(p.SrcY),
                                       FormatDecimal(p.SrcX),
                                       p.TgtNo,
                                       FormatDecimal(p.TgtY),
                                       FormatDecimal(p.TgtX),
                                       Params.Valid ? FormatDecimal(p.VY) : "",
                                       Params.Valid ? FormatDecimal(p.VX) : "",
                                       Params.Valid ? FormatDecimal(p.V) : ""};
        // The largest error is marked under the same condition as in SummaryText: without
        // redundancy it would mean nothing.
        const bool largest =
            Stats.Redundancy > 0 && Stats.MaxIndex == static_cast<int32_t>(i) && Params.Valid;
        for (int c = 0; c < 10; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
            const Qt::Alignment align = c == 0               ? Qt::AlignCenter
                                        : (c == 1 || c == 4) ? Qt::AlignLeft | Qt::AlignVCenter
                                                             : Qt::AlignRight | Qt::AlignVCenter;
            item->setTextAlignment(align);
            // Pairs that are switched off stay in the list but appear in grey.
            if (!p.On) item->setForeground(grey);
            if (largest && c >= 7) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            gridPairs->setItem(static_cast<int>(i), c, item);
        }
    }
    if (current >= 0 && current < gridPairs->rowCount()) gridPairs->setCurrentCell(current, 0);
}

// Shows the lines of TransformationReport as label and value. It runs for invalid parameters too,
// so nothing of an earlier result stays on the page.
void TTransformForm::FillParamGrid() {
    TXfLines lines;
    TransformationReport(lines, Params, Stats);
    gridParams->setRowCount(static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        gridParams->setItem(static_cast<int>(i), 0,
                            new QTableWidgetItem(QString::fromStdString(lines[i].Label)));
        gridParams->setItem(static_cast<int>(i), 1,
                            new QTableWidgetItem(QString::fromStdString(lines[i].Value)));
    }
    gridParams->resizeColumnToContents(0);
}

// Covers the buttons that depend on the pairs and the parameters alone. btnExecute also depends on
// the map and the choices, so UpdateNotes sets it.
void TTransformForm::UpdateButtons() {
    const bool any = !Pairs.empty();
    btnEdit->setEnabled(any);
    btnDelete->setEnabled(any);
    btnDeleteAll->setEnabled(any);
    for (QPushButton* b : {btnSave, btnCopyProtocol, btnSaveProtocol}) b->setEnabled(Params.Valid);
}

// ---- the pair list

void TTransformForm::gridPairsClick(int row, int col) {
    // A click in column 0 switches the pair on or off and computes again; a click elsewhere shows
    // its source point through OnLocatePoint. The keyboard uses the same method for Space, with
    // column 0.
    if (row < 0 || row >= static_cast<int>(Pairs.size())) return;
    if (col == 0) {
        Pairs[static_cast<size_t>(row)].On = !Pairs[static_cast<size_t>(row)].On;
        PairsChanged();
    } else if (OnLocatePoint) {
        OnLocatePoint(PairSource(row));
    }
}

// Takes Space and Delete away from the grid when a row is current. Returning true stops the key
// there; everything else goes on as usual.
bool TTransformForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridPairs && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = gridPairs->currentRow();
        if (key == Qt::Key_Space && row >= 0) {
            gridPairsClick(row, 0);
            return true;
        }
        if (key == Qt::Key_Delete && row >= 0) {
            btnDeleteClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Asks nothing; the question belongs to btnDeleteAllClick, so code can call this without a dialog.
void TTransformForm::ClearPairs() {
    Pairs.clear();
    PairsChanged();
}

void TTransformForm::AddPair(TXfPair pair) {
    Pairs.push_back(std::move(pair));
    PairsChanged();
}

// The points come in map order, X before Y, and are swapped into the survey order as in
// PairSource.
void TTransformForm::AddPair(const std::string& srcNo, const std::string& tgtNo, TPt source, TPt target) {
    TXfPair pair;
    pair.SrcNo = srcNo;
    pair.TgtNo = tgtNo;
    pair.SrcY = source.X;
    pair.SrcX = source.Y;
    pair.TgtY = target.X;
    pair.TgtX = target.Y;
    AddPair(std::move(pair));
}

// An index out of range is ignored without a message.
void TTransformForm::ReplacePair(int32_t i, const TXfPair& pair) {
    if (i < 0 || i >= PairCount()) return;
    Pairs[static_cast<size_t>(i)] = pair;
    PairsChanged();
}

void TTransformForm::btnNewClick() {
    TXfPair pair;
    if (!EditPair(this, "Új pontpár", pair)) return;
    // Set after the dialog, so a new pair takes part in the computation whatever the dialog left
    // there.
    pair.On = true;
    AddPair(std::move(pair));
    // AddPair has already refilled the grid, so the last row is the new pair.
    gridPairs->setCurrentCell(gridPairs->rowCount() - 1, 0);
}

void TTransformForm::btnEditClick() {
    const int row = gridPairs->currentRow();
    if (row < 0 || row >= static_cast<int>(Pairs.size())) return;
    // The dialog works on a copy; cancelling leaves the pair and the loaded parameters untouched.
    TXfPair pair = Pairs[static_cast<size_t>(row)];
    if (!EditPair(this, "Pontpár módosítása", pair)) return;
    ReplacePair(row, pair);
}

void TTransformForm::btnDeleteClick() {
    const int row = gridPairs->currentRow();
    if (row < 0 || row >= static_cast<int>(Pairs.size())) return;
    Pairs.erase(Pairs.begin() + row);
    PairsChanged();
}

void TTransformForm::btnDeleteAllClick() {
    if (Pairs.empty()) return;
    if (MessageDlg(this, "Az összes pontpár törlése?", mtConfirmation, mbYes | mbNo) != mrYes) return;
    ClearPairs();
}

// Adds pairs for points that have the same number in the active map and in another visible one.
// The result goes into LastPairingText and is shown after the grids are up to date.
void TTransformForm::PairByNumber() {
    RefreshMaps();
    TMapDoc* active = ActiveMap();
    std::vector<TMapDoc*> others;
    // The active map is the source, so it is left out of the targets.
    for (TMapDoc* m : Maps)
        if (m && m != active) others.push_back(m);
    if (!active || others.empty()) {
        LastPairingText =
            "A pontszám szerinti párosításhoz kapcsoljon be legalább egy háttér térképet: az aktív "
            "térkép pontjai a többi látható térkép azonos pontszámú pontjaival alkotnak párt.";
    } else {
        const TXfNumberPairing r = PairPointsByNumber(Pairs, *active, others, chkOnlySelected->isChecked());
        // If no pair was added, the pairs still fit the loaded parameters, and these stay.
        if (r.Added > 0) Loaded = false;
        Recompute();
        LastPairingText = fmt::format("Új pár: {}; a háttér térképeken nincs meg: {}; eltérő helyen többször "
                                      "szerepel: {}.",
                                      r.Added, r.Missing, r.Ambiguous);
    }
    MessageDlg(this, LastPairingText, mtInformation, mbOK);
}

// ---- files

std::string TTransformForm::ReportBaseName() const {
    // Suggests a file name from that of the map: "kert.dat" gives "kert_transzformacio". A map not
    // yet saved, or none at all, gives the bare word.
    const TMapDoc* map = ActiveMap();
    if (!map || map->FileName.empty()) return "transzformacio";
    return std::filesystem::path(map->FileName).stem().string() + "_transzformacio";
}

// Collects what the two save dialogs have in common; they differ in name, title, filter and
// suffix.
TFileDialogRequest TTransformForm::SaveRequest(const char* name, const char* title, const char* filter,
                                               const char* suffix) const {
    TFileDialogRequest request;
    request.Name = name;
    request.Title = title;
    request.Filter = filter;
    request.Save = true;
    request.DefaultSuffix = suffix;
    request.Folder = DocumentFolder(ActiveMap());
    request.File = ReportBaseName();
    return request;
}

void TTransformForm::btnSaveClick() {
    // Params belongs to the degree from the last Recompute, so saving stops unless the typed boxes
    // have been read.
    if (!Params.Valid || !TypedBoxesRead(this)) return;
    const TFileDialogRequest request =
        SaveRequest("dlgSaveParams", "Paraméterek mentése", ParamFilter, "velmt");
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    // No file chosen means nothing is written.
    if (files.empty()) return;
    // ParamFilter has a single entry, so the suffix always follows filter 1.
    SaveTransformFile(WithFilterSuffix(files[0], request.Filter, 1), Params, Pairs);
}

void TTransformForm::btnLoadClick() {
    TFileDialogRequest request;
    request.Name = "dlgLoadParams";
    request.Title = "Paraméterek betöltése";
    request.Filter = ParamFilter;
    request.Folder = DocumentFolder(ActiveMap());
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    if (files.empty()) return;
    std::string message;
    if (!LoadParamFile(files[0], message)) MessageDlg(this, message, mtWarning, mbOK);
}

// Reads into local objects first, so a file that fails leaves the current parameters and pairs as
// they were, with the reason in message.
bool TTransformForm::LoadParamFile(const std::string& fileName, std::string& message) {
    TXfParams params;
    TXfPairs pairs;
    if (!LoadTransformFile(fileName, params, pairs, message)) return false;
    Params = std::move(params);
    Pairs = std::move(pairs);
    // Set before Recompute, which would otherwise fit the loaded pairs again in place of using the
    // stored parameters.
    Loaded = true;
    ShowDef(Params.Def);
    Recompute();
    return true;
}

void TTransformForm::btnCopyProtocolClick() {
    if (!Params.Valid) return;
    const TMapDoc* map = ActiveMap();
    // Without an active map the protocol carries an empty map name.
    CopyReportToClipboard(*BuildTransformProtocol(Params, Stats, Pairs, map ? map->Name : "", ""));
}

void TTransformForm::btnSaveProtocolClick() {
    if (!Params.Valid) return;
    const TFileDialogRequest request =
        SaveRequest("dlgSaveProtocol", "Jegyzőkönyv mentése", ProtocolFilter, "csv");
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    if (files.empty()) return;
    const TMapDoc* map = ActiveMap();
    SaveReportFile(*BuildTransformProtocol(Params, Stats, Pairs, map ? map->Name : "", ""),
                   WithFilterSuffix(files[0], request.Filter, filter));
}

// ---- execution

bool TTransformForm::NeedsRunawayCheck() const {
    // Tells whether points could be thrown far off. Helmert and official sets are exempt, and the
    // check needs at least one pair that is switched on to measure against.
    return Params.Valid && !XfIsOfficial(Params.Def) && Params.Def.Method != xmHelmert &&
           std::any_of(Pairs.begin(), Pairs.end(), [](const TXfPair& p) { return p.On; });
}

// Counts points that would land in absurd places and points outside the pairs, and keeps the
// result. UpdateNotes runs on many clicks, and counting over a large map each time would be slow.
void TTransformForm::ScopeCounts(TMapDoc* map, bool wholeMap, int32_t& runaway, double& far,
                                 int32_t& outside) {
    // The key names all that the counts depend on: the map, its changes, the scope, the selection
    // and the parameters. For the whole map the selection is entered as 0, so selecting something
    // does not force a new count.
    const std::string key = fmt::format("{}|{}|{}|{}|{}", map->Serial, map->ChangeCounter, wholeMap ? 1 : 0,
                                        wholeMap ? 0 : map->SelectionHash(), Revision);
    if (key != CacheKey) {
        CacheRunaway = CountRunawayPoints(*map, wholeMap, Params, Pairs, CacheFar);
        CacheOutside = CountPointsOutsidePairs(*map, wholeMap, Pairs);
        CacheKey = key;
    }
    runaway = CacheRunaway;
    far = CacheFar;
    outside = CacheOutside;
}

// Refreshes the third page: scope captions, rotation, notes, the state line and whether btnExecute
// is enabled. It may be called at any time, also without a map or valid parameters.
void TTransformForm::UpdateNotes() {
    if (Suppress) return;
    TMapDoc* map = ActiveMap();
    const int32_t selected = map ? map->SelectedCount() : 0;
    rbSelection->setText(QString::fromStdString(fmt::format("Kijelölt elemek ({} db)", selected)));
    rbSelection->setEnabled(selected > 0);
    // When the selection is gone, the scope falls back to the whole map, so a disabled choice is
    // never left checked.
    if (rbSelection->isChecked() && selected == 0) rbWhole->setChecked(true);
    rbWhole->setText(map ? QString::fromStdString("Teljes térkép: " + map->Name) : QString("Teljes térkép"));
    const bool whole = rbWhole->isChecked();
    lblRotation->setText(Params.Valid
                             ? QString::fromStdString(fmt::format(
                                   "A térkép elfordulása a súlypontban: {}° (az óramutatóval ellentétesen)",
                                   FormatFixedInv(XfRotationDeg(Params), 4)))
                             : QString());
    std::vector<std::string> notes = {"A magasságok, a feliratok és a jelkulcsok mérete nem változik."};
    int32_t runaway = 0, outside = 0;
    double far = 0;
    if (Params.Valid && map) {
        if (whole && map->HasBaseline()) notes.push_back("A térkép kiinduló állapota is transzformálódik.");
        // Circles and arcs stay true only under a transformation that keeps shapes.
        if (!XfKeepsShape(Params.Def))
            notes.push_back("Ez a módszer nem tartja meg az alakot: az ívek és körök alakja csak közelítő.");
        if (XfIsOfficial(Params.Def)) {
            if (const std::string note = OfficialScaleNote(Params.Def); !note.empty()) notes.push_back(note);
            // There is no fit to judge an official set by, so the centre of the map is transformed
            // as a sample. The user can see from the two positions whether the map is in the
            // expected system. An empty map has no centre and gets no sample.
            const TBBox box = map->DocumentBounds();
            if (!BoxIsEmpty(box)) {
                const TPt c = BoxCenter(box), t = XfTransformPoint(Params, c);
                notes.push_back(fmt::format(
                    "Próba: a térkép közepe Y {}, X {} helyről ide kerül: Y {}, X {}. "
                    "Ellenőrizze, hogy a térkép valóban a forrás vetületben van.",
                    FormatDecimal(c.X), FormatDecimal(c.Y), FormatDecimal(t.X), FormatDecimal(t.Y)));
            }
        } else if (NeedsRunawayCheck()) {
            // Fills runaway, which stays 0 for the other methods and thus does not block them.
            ScopeCounts(map, whole, runaway, far, outside);
            if (runaway > 0 && Params.Def.Method == xmAffine)
                notes.push_back(fmt::format(
                    "Az affin transzformáció elszáll: {} pont értelmetlen helyre kerülne (a legtávolabbi {} "
                    "m-re "
                    "attól, ahová a Helmert-transzformáció tenné). A pontpárok közel egy egyenesre esnek: "
                    "válasszon Helmert módszert, vagy vegyen fel pontpárt az egyenestől távolabb is.",
                    runaway, FormatDecimal(far)));
            // far is in metres and shown in whole kilometres here: 25000 gives 25. For affine it
            // is measured from the Helmert position, for a polynomial from the pairs.
            if (runaway > 0 && Params.Def.Method == xmPolynomial)
                notes.push_back(fmt::format(
                    "A polinom elszáll: {} pont értelmetlenül messzire kerülne (a legtávolabbi {} km-re a "
                    "pontpároktól). Válasszon kisebb fokot, vegyen fel pontpárokat a terület szélein is, "
                    "vagy "
                    "csak a pontpárok közötti elemeket jelölje ki.",
                    runaway, FormatFixedInv(far / 1000, 0)));
            // Points outside the pairs are only a warning; unlike runaway points they do not
            // prevent execution.
            if (outside > 0 && Params.Def.Method == xmPolynomial)
                notes.push_back(fmt::format(
                    "Figyelem: {} pont a pontpárok befoglalóján kívül esik, ott a polinom megbízhatatlan.",
                    outside));
        }
        if (whole)
            notes.push_back(map->PrintAreas.empty()
                                ? "Az FKR-ek nem változnak."
                                : "A tárolt nyomtatási területek és az FKR-ek nem változnak.");
        else
            notes.push_back("A nem kijelölt objektumokkal közös pontok a helyükön maradnak, a kijelölt "
                            "objektum új pontot kap.");
    }
    std::string text;
    for (const std::string& n : notes) text += (text.empty() ? "" : "\n") + n;
    memNotes->setPlainText(QString::fromStdString(text));
    // After UncheckPair neither button of a question is on, so these are false until the user has
    // answered.
    const bool scope = rbWhole->isChecked() || rbSelection->isChecked();
    const bool texts = rbTextsRotate->isChecked() || rbTextsKeep->isChecked();
    const bool symbols = rbSymbolsRotate->isChecked() || rbSymbolsKeep->isChecked();
    btnExecute->setEnabled(Params.Valid && map && scope && texts && symbols && runaway == 0);
    // Names the first obstacle in this order: parameters, runaway points, texts, symbols.
    const char* state = !Params.Valid ? "Előbb számítsa ki vagy töltse be a paramétereket."
                        : runaway > 0
                            ? "Nem hajtható végre: a transzformáció a térképet használhatatlanná tenné."
                        : !texts   ? "Válasszon: forogjanak-e a feliratok."
                        : !symbols ? "Válasszon: forogjanak-e a jelkulcsok."
                                   : "Végrehajtható; a művelet visszavonható.";
    lblState->setText(QString::fromUtf8(state));
}

// Applies the parameters to the map, reports the result and hides the form. The choices are read
// from the buttons, which UpdateNotes requires before it enables btnExecute.
void TTransformForm::btnExecuteClick() {
    TMapDoc* map = ActiveMap();
    // The parameters were fitted with the degree the box had before its text.
    if (!map || !Params.Valid || !TypedBoxesRead(this)) return;
    const bool whole = rbWhole->isChecked();
    // Counted anew without the cache, so the decision rests on the map as it is now.
    if (NeedsRunawayCheck()) {
        double far = 0;
        if (CountRunawayPoints(*map, whole, Params, Pairs, far) > 0) {
            // An empty key forces ScopeCounts to count again, so the notes show the same finding
            // that stopped the run.
            CacheKey.clear();
            UpdateNotes();
            return;
        }
    }
    TXfRunResult r;
    RunTransformation(r, *map, Params, whole, rbTextsRotate->isChecked(), rbSymbolsRotate->isChecked());
    // Nothing was changed, so the form stays open with its pairs.
    if (r.ObjectCount <= 0) return;
    // The text is put together before Recompute below, which replaces Params.
    std::string text =
        fmt::format("Transzformáció kész: {}, {} objektum", XfMethodName(Params.Def), r.ObjectCount);
    if (r.WithBaseline) text += ", a kiinduló állapottal együtt";
    if (r.SplitVertexPoints + r.NewPoints > 0)
        text += fmt::format(
            "; a nem módosított objektumokkal közös pontok helyben maradtak ({} technikai pont levált, "
            "{} új pont)",
            r.SplitVertexPoints, r.NewPoints);
    if (r.RastersKept > 0)
        text +=
            fmt::format("; {} raszterkép a helyén maradt, mert a polinomos transzformációhoz újra kellene "
                        "mintavételezni",
                        r.RastersKept);
    text += ". Visszavonás: Ctrl+Z.";
    // The source coordinates of the pairs describe the map before the run, so they are of no use
    // for a second one.
    Pairs.clear();
    Loaded = false;
    Recompute();
    // The form is hidden and picking has ended before the owner gets the report through
    // OnExecuted.
    btnCloseClick();
    if (OnExecuted) OnExecuted(map, text);
}

// ---- closing only hides

void TTransformForm::btnCloseClick() {
    // Set before hide and Changed, so a listener called from there already finds the form closed.
    // Prepare clears it.
    Closed = true;
    hide();
    Changed();
    if (btnPick->isChecked()) {
        // The button is released silently and the callback is then called once by hand, so the
        // owner leaves the picking mode exactly once.
        SetPickDown(false);
        if (OnPickModeChange) OnPickModeChange(this, false);
    }
}

void TTransformForm::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window itself; it is hidden instead, and the
    // pairs and parameters stay for the next use.
    event->ignore();
    btnCloseClick();
}
