/*
 * Lets the user turn vertices of the selected objects into detail points of a target layer, and
 * applies the result as one undo step. Prepare finds the target layer, offers the ranks and has
 * AdoptVertices build the plan; the grid shows one plan item per row, and ticks and codes entered
 * there go back into the plan. After an edit RefreshInfo counts the rows, sets the OK button and
 * has the cells coloured. Updating is set while code writes to the widgets, because the grid
 * reports those changes like a user's.
 */
#include "eing/fVertexAdopt.h"

#include "checks/uVertexLayers.h"
#include "model/uText.h"
#include "ui/fPointCode.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uTextTone.h"
#include "ui/uWindowPos.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include <fmt/format.h>

namespace {
// The rank chosen last, offered first at the next use in this run.
std::string& KeptRank() {
    static std::string rank;
    return rank;
}

// The numbers are positions in the caption and width lists of the constructor, so a moved column
// has to be moved in all three.
constexpr int cCheck = 0, cPointNo = 1, cLayer = 2, cOldCode = 3, cNewCode = 4, cObjFels = 5, cNote = 6;
} // namespace

TVertexAdoptForm::TVertexAdoptForm(QWidget* parent) : QDialog(parent) {
    setObjectName("VertexAdoptForm");
    setWindowTitle("Töréspontok részletponttá alakítása");
    resize(720, 460);
    SetDesignedSize(this, QSize(520, 300));

    lblHead = new QLabel(this);
    lblHead->setObjectName("lblHead");
    QFont bold = lblHead->font();
    bold.setBold(true);
    lblHead->setFont(bold);
    lblRank = new QLabel("Rendűség:", this);
    lblRank->setObjectName("lblRank");
    cbRank = new QComboBox(this);
    cbRank->setObjectName("cbRank");
    cbRank->setToolTip("Az új pontkódok rendűsége (a pontkód első jegyei); az állandósítás és a jelleg a "
                       "pontot használó objektumok rétegeinek alap pontkódjából adódik (pl. épületsarok: "
                       "épület domináns pontja; földrészlethatár: földrészlet határpont)");
    btnCode = new QPushButton("Pontkód...", this);
    btnCode->setObjectName("btnCode");
    btnCode->setToolTip("A kijelölt sor pontkódjának összeállítása (rendűség, állandósítás, jelleg)");

    Grid = new TStringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColumns({"Átvesz", "Pontszám", "Réteg", "Régi kód", "Új kód", "OBJ_FELS", "Megjegyzés"});
    const int widths[] = {56, 80, 60, 76, 76, 76, 292};
    for (int c = 0; c < 7; ++c) Grid->setColumnWidth(c, widths[c]);
    Grid->SetColKind(cCheck, gcCheck);
    // The new code column is left out because it is not the same for all rows: GridPrepareCanvas
    // decides for each row whether it can be edited.
    for (int c : {cPointNo, cLayer, cOldCode, cObjFels, cNote}) Grid->SetColKind(c, gcReadOnly);
    Grid->SetRowCount(2);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    btnOK = new QPushButton("Átalakítás", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Mégse", this);
    btnCancel->setObjectName("btnCancel");

    auto* top = new QHBoxLayout;
    top->addWidget(lblRank);
    top->addWidget(cbRank, 1);
    top->addWidget(btnCode);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblHead);
    main->addLayout(top);
    main->addWidget(Grid, 1);
    main->addWidget(lblInfo);
    main->addLayout(buttons);

    connect(cbRank, &QComboBox::currentIndexChanged, this, [this] { cbRankChange(); });
    connect(btnCode, &QPushButton::clicked, this, [this] { btnCodeClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (CanApply()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // itemChanged is also sent when only the colour or the flags of a cell change, so the handler
    // depends on Updating to tell edits from redrawing.
    connect(Grid, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* it) { GridItemChanged(it->row(), it->column()); });
    CentreOnMainWindow(this);
}

void TVertexAdoptForm::Prepare(TMapDoc* doc, const TMapObjArray& objects) {
    Doc = doc;
    Objects = objects;
    Target = Doc ? ForeignVertexLayer(*Doc, Objects) : -1;
    // Adding the first caption to an empty combo already selects it. Without Updating,
    // cbRankChange would then overwrite the kept rank before it is read below.
    Updating = true;
    RankCodes.clear();
    std::vector<std::string> captions;
    if (Doc) ListLayerPointCodes(*Doc, Target, RankCodes, captions);
    cbRank->clear();
    for (const std::string& c : captions) cbRank->addItem(QString::fromStdString(c));
    std::string rank = KeptRank();
    // The kept rank may come from a use with another target layer. If this layer does not list it,
    // the default for the objects is taken, and if that is not listed either, nothing is selected.
    if (std::find(RankCodes.begin(), RankCodes.end(), rank) == RankCodes.end() && Doc)
        rank = DefaultAdoptRank(*Doc, Objects);
    const auto at = std::find(RankCodes.begin(), RankCodes.end(), rank);
    cbRank->setCurrentIndex(at == RankCodes.end() ? -1 : static_cast<int>(at - RankCodes.begin()));
    cbRank->setEnabled(!RankCodes.empty());
    Updating = false;

    Plan.clear();
    if (Doc) AdoptVertices(Plan, *Doc, Objects, CurrentRank());
    const TLayerDef* layer = Doc && Doc->Template ? Doc->Template->LayerByNo(Target) : nullptr;
    if (layer)
        lblHead->setText(
            QString::fromStdString(fmt::format("{} objektum {} töréspontja kerül a(z) {} {} rétegre",
                                               Objects.size(), Plan.size(), Target, layer->name)));
    else
        lblHead->setText("Nincs átvehető töréspont.");
    FillGrid();
}

// The combo index is used directly as an index into RankCodes, so both must stay in the same
// order. With nothing selected the rank is empty.
std::string TVertexAdoptForm::CurrentRank() const {
    const int i = cbRank->currentIndex();
    return i >= 0 && i < static_cast<int>(RankCodes.size()) ? RankCodes[static_cast<size_t>(i)]
                                                            : std::string();
}

// Only a row that is ticked and moves its point needs a valid code. A skipped row passes with any
// code, and so does one with Action 1, where an existing point takes the vertex's place.
bool TVertexAdoptForm::IsRowValid(size_t item) const {
    if (item >= Plan.size()) return false;
    const TVertexAdoptItem& it = Plan[item];
    return it.Skip || it.Action == 1 || (Doc && IsAdoptCodeValid(*Doc, it, it.NewCode));
}

// One invalid row blocks the whole plan, and at least one row has to be ticked: an empty plan or
// one with all rows skipped gives false.
bool TVertexAdoptForm::CanApply() const {
    bool any = false;
    for (size_t i = 0; i < Plan.size(); ++i) {
        if (!IsRowValid(i)) return false;
        any = any || !Plan[i].Skip;
    }
    return any;
}

void TVertexAdoptForm::FillGrid() {
    Updating = true;
    // Grid rows count the heading as row 0, so plan item i stands in row i + 1. Five items give 6
    // rows, and an empty plan gives 2, the second one blank.
    Grid->SetRowCount(1 + std::max<int>(1, static_cast<int>(Plan.size())));
    for (int r = 1; r < Grid->RowCount(); ++r)
        for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetCell(c, r, "");
    for (size_t i = 0; i < Plan.size(); ++i) {
        const TVertexAdoptItem& it = Plan[i];
        const int r = static_cast<int>(i) + 1;
        Grid->SetCell(cCheck, r, it.Skip ? "0" : "1");
        Grid->SetCell(cPointNo, r, it.PointNumber);
        Grid->SetCell(cLayer, r, std::to_string(it.SourceLayer));
        Grid->SetCell(cOldCode, r, it.OldCode);
        Grid->SetCell(cNewCode, r, it.Action == 1 ? std::string() : it.NewCode);
        Grid->SetCell(cObjFels, r, it.Action == 1 || !Doc ? std::string() : AdoptObjFelsValue(*Doc, it));
        Grid->SetCell(cNote, r, it.Note);
    }
    // Updating ends as false whatever it was before, so a caller has to finish its own silent
    // changes before calling this.
    Updating = false;
    RefreshInfo();
}

// Skipped rows are in none of the three counts. An invalid row is counted only as invalid, and
// while there is one the text asks for a correction instead of giving the totals.
void TVertexAdoptForm::RefreshInfo() {
    int32_t invalid = 0, replaced = 0, moved = 0;
    for (size_t i = 0; i < Plan.size(); ++i) {
        if (Plan[i].Skip) continue;
        if (!IsRowValid(i))
            ++invalid;
        else if (Plan[i].Action == 1)
            ++replaced;
        else
            ++moved;
    }
    TTextTone tone = ttPlain;
    if (Plan.empty()) {
        tone = ttError;
        lblInfo->setText("A kijelölt objektumok minden töréspontja a töréspontrétegen van (vagy alappont).");
    } else if (invalid > 0) {
        tone = ttError;
        lblInfo->setText(QString::fromStdString(fmt::format(
            "{} sor pontkódja érvénytelen: javítsa (Pontkód...), vagy hagyja ki a sort.", invalid)));
    } else {
        lblInfo->setText(QString::fromStdString(fmt::format(
            "{} pont átkerül (a pontszáma marad, a rá hivatkozó méretek is követik), {} töréspont a "
            "helyén lévő meglévő pontra cserélődik.",
            moved, replaced)));
    }
    SetTextTone(lblInfo, tone);
    btnOK->setEnabled(CanApply());
    btnCode->setEnabled(!Plan.empty());
    GridPrepareCanvas();
}

void TVertexAdoptForm::cbRankChange() {
    if (Updating || !Doc) return;
    // The rank is remembered as soon as it is chosen, even if the dialog is cancelled later.
    KeptRank() = CurrentRank();
    TVertexAdoptItemArray old = std::move(Plan);
    Plan.clear();
    AdoptVertices(Plan, *Doc, Objects, CurrentRank());
    // The new plan starts with its own ticks, so the user's are copied over by point id, not by
    // position. Codes entered by hand are not copied; the new rank sets them again.
    for (TVertexAdoptItem& it : Plan)
        for (const TVertexAdoptItem& o : old)
            if (o.PointId == it.PointId) it.Skip = o.Skip;
    FillGrid();
}

void TVertexAdoptForm::btnCodeClick() {
    const int row = Grid->Row() - 1;
    if (!Doc || !Doc->Template || row < 0 || row >= static_cast<int>(Plan.size())) return;
    TVertexAdoptItem& it = Plan[static_cast<size_t>(row)];
    const TLayerDef* layer = Doc->Template->LayerByNo(it.TargetLayer);
    if (it.Action != 0 || !layer) return;
    // The picker works on a copy, so cancelling it leaves the item's code unchanged.
    std::string code = it.NewCode;
    if (!PickPointCode(*Doc->Template, layer->table, code)) return;
    it.NewCode = code;
    it.CodeKept = false;
    it.Note = "kézzel megadott";
    FillGrid();
    Grid->SetRow(row + 1);
}

void TVertexAdoptForm::GridCheckboxToggled(int row) {
    if (Updating) return;
    const int i = row - 1;
    if (i < 0 || i >= static_cast<int>(Plan.size())) return;
    TVertexAdoptItem& it = Plan[static_cast<size_t>(i)];
    // A locked item cannot be ticked: the box goes back to "0" and Skip is left alone. Updating
    // keeps this write from calling the handler again.
    if (it.Locked) {
        Updating = true;
        Grid->SetCell(cCheck, row, "0");
        Updating = false;
        return;
    }
    it.Skip = Grid->Cell(cCheck, row) != "1";
    RefreshInfo();
}

void TVertexAdoptForm::GridSetEditText(int col, int row, const std::string& text) {
    if (Updating || col != cNewCode || !Doc) return;
    const int i = row - 1;
    if (i < 0 || i >= static_cast<int>(Plan.size())) return;
    TVertexAdoptItem& it = Plan[static_cast<size_t>(i)];
    if (it.Action != 0) return;
    // The plan gets the trimmed text and the cell is rewritten only if it differs: " 12 " becomes
    // "12" in both. OBJ_FELS is computed from the item, so it is refreshed after the code has been
    // stored.
    it.NewCode = Trim(text);
    it.CodeKept = false;
    Updating = true;
    if (Grid->Cell(cNewCode, row) != it.NewCode) Grid->SetCell(cNewCode, row, it.NewCode);
    Grid->SetCell(cObjFels, row, AdoptObjFelsValue(*Doc, it));
    Updating = false;
    RefreshInfo();
}

void TVertexAdoptForm::GridPrepareCanvas() {
    // The old value is saved and put back rather than set to false, so the method can also be
    // called in the middle of another silent update.
    const bool wasUpdating = Updating;
    Updating = true;
    const QColor grey = ItemToneColour(ttHint, Grid), red = ItemToneColour(ttError, Grid);
    const QColor normal = Grid->palette().color(QPalette::Text);
    for (size_t i = 0; i < Plan.size(); ++i) {
        const TVertexAdoptItem& it = Plan[i];
        const int qtRow = static_cast<int>(i);
        const bool valid = IsRowValid(i);
        for (int c = 0; c < Grid->ColCount(); ++c) {
            QTableWidgetItem* cell = Grid->item(qtRow, c);
            if (!cell) continue;
            // A skipped row is grey throughout; its code never turns red, since IsRowValid accepts
            // skipped rows.
            QColor color = it.Skip ? grey : normal;
            if (c == cNewCode && !valid) color = red;
            cell->setForeground(color);
            if (c == cNewCode) {
                Qt::ItemFlags f = cell->flags();
                f.setFlag(Qt::ItemIsEditable, it.Action == 0);
                cell->setFlags(f);
            }
        }
    }
    Updating = wasUpdating;
}

// Qt counts the rows without the heading, the other handlers with it, hence the + 1. Changes in
// other columns are ignored.
void TVertexAdoptForm::GridItemChanged(int qtRow, int col) {
    if (Updating) return;
    if (col == cCheck)
        GridCheckboxToggled(qtRow + 1);
    else if (col == cNewCode)
        GridSetEditText(col, qtRow + 1, Grid->Cell(col, qtRow + 1));
}

// Returns the number of applied items, or -1 if there is no document, the dialog was cancelled or
// the plan cannot be applied. A preset OK does not go through the button, so CanApply is tested
// here too.
int32_t ShowVertexAdoptDialog(TMapDoc* doc, const TMapObjArray& objects, int32_t preset) {
    if (!doc) return -1;
    TVertexAdoptForm form(ToolWindowOwner());
    form.Prepare(doc, objects);
    const int result = preset != 0 ? preset : ExecModal(form);
    if (result != mrOK || !form.CanApply()) return -1;
    TUndoStepScope step(*doc, "Részletponttá alakítás");
    const int32_t applied = ApplyAdoptPlan(*doc, form.Items());
    // If nothing was applied the step is dropped, so the undo list gets no entry without effect.
    if (applied == 0)
        step.Drop();
    else
        step.Keep();
    return applied;
}
