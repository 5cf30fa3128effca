/*
 * Lets the user edit a map's symbols in a dialog: a filtered symbol list, header fields, an
 * element table and a drawing with draggable handles. All edits go to the symbols held in Work,
 * and CommitToMap hands them to a map as a separate step; the OK button only accepts the dialog.
 * Setup must run before the form is used, since it supplies the map and fills Work. Current (an
 * index into Work.Items) and SelElem (an index into that symbol's elements) drive every view, with
 * -1 for none. Handlers change the symbol, then refill the table and repaint, while Updating stops
 * the signals of those refills from coming back as user edits.
 */
#include "app/fSymbolEditor.h"

#include "app/fSymbolImport.h"
#include "model/uErrors.h"
#include "model/uMapDoc.h"
#include "model/uSymbolOps.h"
#include "model/uSymbolSvg.h"
#include "model/uText.h"
#include "render/uPainterSymbols.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"
#include "ui/uQtText.h"
#include "ui/uScrollBody.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

std::string S(const QString& s) {
    return s.toStdString();
}

// Column numbers of sgElems. Their order must match the header labels set in the constructor, and
// the table is created with exactly these five columns.
enum { colKind, colText, colFill, colMask, colColor };

// Resets the updating flag on every way out.
class TUpdating {
public:
    // The previous value is remembered rather than assumed false, so a guard opened inside another
    // one leaves the flag set until the outer one ends.
    explicit TUpdating(bool& flag) : Flag(flag), Old(flag) { Flag = true; }
    ~TUpdating() { Flag = Old; }
    // A copy would restore the flag a second time, possibly while the original guard is still
    // meant to hold it.
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

private:
    bool& Flag;
    bool Old;
};

// The drawing area holds no state of its own: painting and mouse events are passed to the form
// with widget pixel coordinates. Mouse tracking is not switched on, so Qt sends move events only
// while a button is held.
class TPreviewBox : public QWidget {
public:
    explicit TPreviewBox(TSymbolEditorForm* form) : QWidget(form), Form(form) { setMinimumSize(220, 220); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Form->pbPreviewPaint(p);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) Form->pbPreviewMouseDown(e->position().x(), e->position().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        Form->pbPreviewMouseMove(e->position().x(), e->position().y(), e->buttons() & Qt::LeftButton,
                                 e->modifiers() & Qt::ControlModifier);
    }
    void mouseReleaseEvent(QMouseEvent*) override { Form->pbPreviewMouseUp(); }

private:
    TSymbolEditorForm* Form;
};

// The parent owns the new widget and deletes it, so the form's pointers need no clean-up. An empty
// hint leaves the button without a tooltip.
QPushButton* Button(QWidget* parent, const char* name, const std::string& caption,
                    const std::string& hint = {}) {
    auto* b = new QPushButton(Q(caption), parent);
    b->setObjectName(name);
    if (!hint.empty()) b->setToolTip(Q(hint));
    return b;
}

QLineEdit* Edit(QWidget* parent, const char* name, const std::string& hint = {}) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (!hint.empty()) e->setToolTip(Q(hint));
    return e;
}

// The kinds that may be filled or act as a mask. sgElemsCheckboxToggled refuses both ticks for the
// others: line, polyline and text.
bool RoundKind(TSymElemKind k) {
    return k == seCircle || k == seArc || k == sePolygon;
}

} // namespace

// Builds the widgets, then the layouts, and connects the signals last, so that nothing set during
// construction (such as the starting grid step) reaches a handler before all the widgets exist.
TSymbolEditorForm::TSymbolEditorForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TSymbolEditorForm");
    setWindowTitle(Q("Jelkulcs szerkesztő"));
    lblFilter = new QLabel(Q("Jelkulcsok (szűrés kódra, névre, azonosítóra):"), this);
    lblFilter->setObjectName("lblFilter");
    edFilter = Edit(this, "edFilter");
    lbSymbols = new QListWidget(this);
    lbSymbols->setObjectName("lbSymbols");
    lbSymbols->setIconSize(QSize(34, 34));

    gbSymbol = new QGroupBox(Q("Jelkulcs"), this);
    gbSymbol->setObjectName("gbSymbol");
    edId = Edit(gbSymbol, "edId");
    edCode = Edit(gbSymbol, "edCode");
    edName = Edit(gbSymbol, "edName");
    edSize = Edit(gbSymbol, "edSize",
                  "0: a rajz szerinti mm; > 0: átmérő mm-ben; < 0: képpont (méretaránytól független)");
    edLineWidth =
        Edit(gbSymbol, "edLineWidth", "A jel vonalvastagsága mm-ben; 0 / üres: a réteg (objektum) szerinti");
    btnNew = Button(gbSymbol, "btnNew", "◬ Új jelkulcs");
    btnDuplicate = Button(gbSymbol, "btnDuplicate", "📋 Másolat");
    btnDelete = Button(gbSymbol, "btnDelete", "🗑️ Jelkulcs törlés");
    btnImport = Button(gbSymbol, "btnImport", "⚐ Átvétel térképből...",
                       "Jelkulcsok átvétele egy másik megnyitott térképből");
    btnSvgExport =
        Button(gbSymbol, "btnSvgExport", "💾 SVG mentés...",
               "A kiválasztott vagy a listában lévő jelkulcsok mentése SVG-be (jelenként egy fájl)");
    btnSvgImport =
        Button(gbSymbol, "btnSvgImport", "📂 SVG betöltés...",
               "Jelkulcsok betöltése SVG fájlokból (a programmal mentett vagy más programban rajzolt)");
    auto* form = new QFormLayout;
    form->addRow(Q("Azonosító:"), edId);
    form->addRow(Q("Kód:"), edCode);
    form->addRow(Q("Név:"), edName);
    form->addRow(Q("Méret:"), edSize);
    form->addRow(Q("Vonal:"), edLineWidth);
    auto* symButtons = new QGridLayout;
    QPushButton* sb[] = {btnNew, btnDuplicate, btnDelete, btnImport, btnSvgExport, btnSvgImport};
    // Three buttons to a row: index 4 (SVG export) lands in row 1, column 1. The loop bound must
    // follow the array when a button is added.
    for (int i = 0; i < 6; ++i) symButtons->addWidget(sb[i], i / 3, i % 3);
    auto* gbl = new QVBoxLayout(gbSymbol);
    gbl->addLayout(form);
    gbl->addLayout(symButtons);

    gbElems = new QGroupBox(Q("Elemek"), this);
    gbElems->setObjectName("gbElems");
    btnAddLine = Button(gbElems, "btnAddLine", "➕ Vonal");
    btnAddCircle = Button(gbElems, "btnAddCircle", "➕ Kör");
    btnAddArc = Button(gbElems, "btnAddArc", "➕ Ív");
    btnAddPolygon = Button(gbElems, "btnAddPolygon", "➕ Poligon");
    btnAddPolyline = Button(gbElems, "btnAddPolyline", "➕ Vonallánc");
    btnAddMask =
        Button(gbElems, "btnAddMask", "➕ Takaró kör",
               "A jel köré (a jel sugara + 0,2 mm) háttérszínű takaró kör kerül legalulra: a vonalak nem "
               "futnak bele a jelbe");
    btnAddText =
        Button(gbElems, "btnAddText", "➕ Felirat",
               "Felirat elem (okos jelkulcs): a sablon {MEZŐ} helykitöltői az objektum adataiból (pl. "
               "{AJTOSZAM}); a jellel együtt forog, de mindig talpra áll");
    btnElemUp = Button(gbElems, "btnElemUp", "▲ Feljebb");
    btnElemDown = Button(gbElems, "btnElemDown", "▼ Lejjebb");
    btnElemDelete = Button(gbElems, "btnElemDelete", "🗑️ Elem törlés");
    lblGrid = new QLabel(Q("Rács, illesztés (mm):"), gbElems);
    lblGrid->setObjectName("lblGrid");
    edGrid = Edit(gbElems, "edGrid", "A fogópontok húzáskor erre a lépésközre illeszkednek (Ctrl: 0,01 mm)");
    edGrid->setText("0.1");
    auto* el = new QGridLayout(gbElems);
    QPushButton* eb[] = {btnAddLine, btnAddCircle, btnAddArc, btnAddPolygon, btnAddPolyline,
                         btnAddMask, btnAddText,   btnElemUp, btnElemDown,   btnElemDelete};
    // Five buttons to a row: index 7 (move up) goes to row 1, column 2. The grid step field takes
    // row 2, so an eleventh button would collide with its label.
    for (int i = 0; i < 10; ++i) el->addWidget(eb[i], i / 5, i % 5);
    el->addWidget(lblGrid, 2, 0, 1, 2);
    el->addWidget(edGrid, 2, 2);

    pbPreview = new TPreviewBox(this);
    pbPreview->setObjectName("pbPreview");
    sgElems = new TEditTable(1, 5, this);
    sgElems->setObjectName("sgElems");
    sgElems->setHorizontalHeaderLabels(
        {Q("Elem"), Q("Koordináták (mm)"), Q("Kitöltve"), Q("Takaró"), Q("Takaró színe")});
    sgElems->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgElems->setSelectionMode(QAbstractItemView::SingleSelection);
    sgElems->horizontalHeader()->setSectionResizeMode(colText, QHeaderView::Stretch);
    sgElems->verticalHeader()->hide();
    sgElems->setRowCount(0);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    btnOK = Button(this, "btnOK", "OK");
    btnOK->setDefault(true);
    btnCancel = Button(this, "btnCancel", "Mégse");

    auto* left = new QVBoxLayout;
    left->addWidget(lblFilter);
    left->addWidget(edFilter);
    left->addWidget(lbSymbols, 1);
    auto* right = new QVBoxLayout;
    // The two groups scroll on a small screen; the drawing and the buttons stay in view.
    auto* groups = new QWidget(this);
    auto* groupsLayout = new QVBoxLayout(groups);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    groupsLayout->addWidget(gbSymbol);
    groupsLayout->addWidget(gbElems);
    right->addWidget(ScrollableBody(groups));
    auto* middle = new QHBoxLayout;
    middle->addWidget(pbPreview, 1);
    middle->addWidget(sgElems, 2);
    right->addLayout(middle, 1);
    right->addWidget(lblInfo);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    right->addLayout(bottom);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(right, 2);

    connect(edFilter, &QLineEdit::textChanged, this, [this] { edFilterChange(); });
    connect(lbSymbols, &QListWidget::itemSelectionChanged, this, [this] { lbSymbolsSelectionChange(); });
    // textEdited fires only for the user's typing, so the setText calls of ShowCurrentSymbol do
    // not come back as changes. The filter and the grid step use textChanged, which also fires
    // when the program sets the text.
    for (QLineEdit* e : {edId, edCode, edName, edSize, edLineWidth})
        connect(e, &QLineEdit::textEdited, this, [this, e] { HeaderChange(e); });
    connect(edGrid, &QLineEdit::textChanged, this, [this] { Repaint(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnDuplicate, &QPushButton::clicked, this, [this] { btnDuplicateClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
    connect(btnSvgExport, &QPushButton::clicked, this, [this] { btnSvgExportClick(); });
    connect(btnSvgImport, &QPushButton::clicked, this, [this] { btnSvgImportClick(); });
    for (QPushButton* b :
         {btnAddLine, btnAddCircle, btnAddArc, btnAddPolygon, btnAddPolyline, btnAddMask, btnAddText})
        connect(b, &QPushButton::clicked, this, [this, b] { btnAddElemClick(b); });
    for (QPushButton* b : {btnElemUp, btnElemDown})
        connect(b, &QPushButton::clicked, this, [this, b] { btnElemMoveClick(b); });
    connect(btnElemDelete, &QPushButton::clicked, this, [this] { btnElemDeleteClick(); });
    connect(sgElems, &QTableWidget::itemSelectionChanged, this, [this] { sgElemsSelection(); });
    // itemChanged comes both from the user and from every setItem of a refill; Updating tells them
    // apart. The handlers replace the cell items, which deletes the old ones, so row, column and
    // text are read first and item is not touched after the calls.
    connect(sgElems, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (Updating) return;
        if (item->column() == colFill || item->column() == colMask)
            sgElemsCheckboxToggled(item->row(), item->column(), item->checkState() == Qt::Checked);
        else {
            sgElemsSetEditText(item->row(), item->column(), S(item->text()));
            sgElemsEditingDone();
        }
    });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Starts the form on a map. doc must not be null, and it and the other maps are kept as pointers,
// so they must stay alive while the form is in use. firstId is the symbol to select; if it is
// empty or not found, the first in the list is taken.
void TSymbolEditorForm::Setup(TMapDoc* doc, const std::vector<TMapDoc*>& otherMaps,
                              const std::string& firstId) {
    Doc = doc;
    OtherMaps = otherMaps;
    btnImport->setEnabled(!OtherMaps.empty());
    Work.Setup(*doc);
    // Indexes from an earlier Setup mean nothing for the newly filled Work, and FillSymbolList
    // would otherwise look up an id through the old Current.
    Current = SelElem = DragHandle = -1;
    FillSymbolList(firstId);
    // No TUpdating here: the selection signal is wanted, because lbSymbolsSelectionChange sets
    // Current from the row.
    if (Current < 0 && lbSymbols->count() > 0) lbSymbols->setCurrentRow(0);
    ShowCurrentSymbol();
}

// Null when nothing is selected or the index is out of range, so callers test the result instead
// of Current. The symbol stays owned by its entry in Work; do not keep the pointer across a call
// that may add, replace or delete symbols.
TSymbol* TSymbolEditorForm::CurrentSymbol() const {
    return Current >= 0 && Current < static_cast<int32_t>(Work.Items.size())
               ? Work.Items[static_cast<size_t>(Current)].symbol.get()
               : nullptr;
}

// The list text, for example "12 – Kút [K1]", or "Kút [K1]" when the code is empty. The filter
// searches this same text, which is how it covers code, name and identifier at once.
std::string TSymbolEditorForm::Caption(const TSymbol& s) const {
    return (s.code.empty() ? "" : s.code + " – ") + s.name + " [" + s.id + "]";
}

namespace {
QIcon SymbolIcon(const TSymbol& s) {
    const int h = 34;
    QPixmap pm(h, h);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(0, 0, h - 1, h - 1);
    // The symbol's radius is scaled to 15 pixels, half the icon less a 2 pixel margin: a radius of
    // 3 mm gives 5 pixels per mm. The lower limit of 0.05 avoids dividing by zero for a symbol
    // with no extent.
    DrawSymbolPreview(p, s, h / 2.0, h / 2.0, (h / 2.0 - 2) / std::max(s.Radius(), 0.05), -1, true);
    return QIcon(pm);
}
} // namespace

// Rebuilds the list from Work under the current filter and tries to select the wanted id, or the
// current symbol's id when wanted is empty. If neither is in the filtered list, no row is selected
// and Current keeps its value, so the caller has to settle what is current.
void TSymbolEditorForm::FillSymbolList(const std::string& wanted) {
    std::string id = wanted;
    if (id.empty() && CurrentSymbol()) id = CurrentSymbol()->id;
    const QString filter = edFilter->text().trimmed().toLower();
    {
        TUpdating u(Updating);
        lbSymbols->clear();
        VisibleRows.clear();
        int select = -1;
        for (size_t i = 0; i < Work.Items.size(); ++i) {
            const TSymbol& s = *Work.Items[i].symbol;
            const QString caption = Q(Caption(s));
            if (!filter.isEmpty() && !caption.toLower().contains(filter)) continue;
            new QListWidgetItem(SymbolIcon(s), caption, lbSymbols);
            if (select < 0 && !id.empty() && s.id == id) select = lbSymbols->count() - 1;
            // VisibleRows must grow in step with the list, as it maps list rows to indexes in
            // Work.Items. If the filter keeps items 1 and 3, it holds {1, 3}, and list row 1 means
            // item 3.
            VisibleRows.push_back(static_cast<int32_t>(i));
        }
        if (select >= 0) lbSymbols->setCurrentRow(select);
    }
    // The selection was made with signals ignored, so Current has to be set here by hand.
    if (lbSymbols->currentRow() >= 0) Current = VisibleRows[static_cast<size_t>(lbSymbols->currentRow())];
}

// Used after a symbol was created, copied or taken over. The filter is emptied first, as it could
// hide the wanted symbol, and under the guard so that edFilterChange does not run a refill of its
// own.
void TSymbolEditorForm::SelectSymbolById(const std::string& id) {
    {
        TUpdating u(Updating);
        edFilter->clear();
    }
    // With Current cleared, an id that is not found leaves nothing selected instead of the
    // previous symbol.
    Current = -1;
    FillSymbolList(id);
    SelElem = -1;
    ShowCurrentSymbol();
}

void TSymbolEditorForm::edFilterChange() {
    if (Updating) return;
    // Keeps the current symbol selected if it still passes the filter; its selected element is
    // then kept too.
    FillSymbolList({});
    // The current symbol was filtered out, so the first visible one takes its place. With an empty
    // list Current stays -1 and ShowCurrentSymbol blanks the fields.
    if (lbSymbols->currentRow() < 0) {
        Current = -1;
        if (lbSymbols->count() > 0) {
            TUpdating u(Updating);
            lbSymbols->setCurrentRow(0);
            Current = VisibleRows[0];
        }
        SelElem = -1;
    }
    ShowCurrentSymbol();
}

void TSymbolEditorForm::lbSymbolsSelectionChange() {
    if (Updating) return;
    const int row = lbSymbols->currentRow();
    Current =
        row >= 0 && row < static_cast<int>(VisibleRows.size()) ? VisibleRows[static_cast<size_t>(row)] : -1;
    // An element index belongs to one symbol only; carried over, it could point past the end of
    // the new symbol's elements when the preview draws the handles.
    SelElem = -1;
    ShowCurrentSymbol();
}

// Writes one table row from the element. There must be a current symbol and i must be a valid
// element index, as neither is checked. The caller must hold Updating, since each setItem raises
// itemChanged.
void TSymbolEditorForm::FillGridRow(int32_t i) {
    const TSymElem& e = CurrentSymbol()->Elems[static_cast<size_t>(i)];
    const int row = i + 1 - 1; // the header is the table's own
    auto cell = [&](int col, const std::string& text, bool editable) {
        auto* item = new QTableWidgetItem(Q(text));
        if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        sgElems->setItem(row, col, item);
    };
    cell(colKind, ElementKindName(e.kind), false);
    cell(colText, FormatSymbolElement(e), true);
    for (int col : {colFill, colMask}) {
        const bool on = col == colFill ? e.fill : e.mask;
        auto* item = new QTableWidgetItem(on ? "1" : "0");
        // The cell can be ticked but not typed into, so a change in these columns is always read
        // as a check state and not as text.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        sgElems->setItem(row, col, item);
    }
    // The colour is shown only for a mask element, and -1 stands for the map's background. The
    // word shown for it is accepted again by sgElemsSetEditText, so confirming the cell unchanged
    // keeps the value.
    cell(colColor,
         e.mask ? (e.maskColor == -1 ? "(háttér)" : ColorToHex(static_cast<TColor>(e.maskColor))) : "", true);
}

void TSymbolEditorForm::SelectGridRow(int row) {
    // The whole row is selected; the cell clicked or typed into stays current, so that typing goes
    // on in its column.
    sgElems->setCurrentCell(row, std::max(sgElems->currentColumn(), int(colKind)));
}

// Refills the table from the current symbol and shows SelElem as the selected row. A caller that
// adds, moves or removes elements must correct SelElem first, because the row is selected from it.
void TSymbolEditorForm::FillGrid() {
    TUpdating u(Updating);
    const TSymbol* s = CurrentSymbol();
    sgElems->setRowCount(s ? static_cast<int>(s->Elems.size()) : 0);
    if (s)
        for (size_t i = 0; i < s->Elems.size(); ++i) FillGridRow(static_cast<int32_t>(i));
    if (SelElem >= 0)
        SelectGridRow(SelElem);
    else
        sgElems->clearSelection();
}

// Redraws the preview and also the symbol's list icon, as both show the elements. It does not
// touch the table, so it can run on every step of a drag.
void TSymbolEditorForm::Repaint() {
    pbPreview->update();
    const TSymbol* s = CurrentSymbol();
    const int row = lbSymbols->currentRow();
    if (s && row >= 0) lbSymbols->item(row)->setIcon(SymbolIcon(*s));
}

// Brings the header fields, buttons, table, preview and info line in line with Current. It
// overwrites lblInfo, so a message for the user has to be set after this call, not before it.
void TSymbolEditorForm::ShowCurrentSymbol() {
    const TSymbol* s = CurrentSymbol();
    {
        TUpdating u(Updating);
        gbSymbol->setEnabled(s != nullptr);
        gbElems->setEnabled(s != nullptr);
        btnDuplicate->setEnabled(s != nullptr);
        btnDelete->setEnabled(s != nullptr);
        // A new symbol, a take-over or an SVG load must stay possible with no symbol at all.
        if (!s) gbSymbol->setEnabled(true);
        for (QWidget* w :
             std::initializer_list<QWidget*>{edId, edCode, edName, edSize, edLineWidth, btnSvgExport})
            w->setEnabled(s != nullptr);
        btnImport->setEnabled(!OtherMaps.empty());
        edId->setText(s ? Q(s->id) : QString());
        edCode->setText(s ? Q(s->code) : QString());
        edName->setText(s ? Q(s->name) : QString());
        edSize->setText(s ? Q(FormatFloatInv(s->size, 3)) : QString());
        // A line width of 0 is shown as an empty field, and HeaderChange reads an empty field back
        // as 0.
        edLineWidth->setText(s && s->lineWidth > 0 ? Q(FormatFloatInv(s->lineWidth, 3)) : QString());
    }
    FillGrid();
    pbPreview->update();
    if (!s)
        lblInfo->clear();
    else {
        const TSymWork& w = Work.Items[static_cast<size_t>(Current)];
        if (w.loadedId.empty())
            lblInfo->setText(Q("Új jelkulcs."));
        else {
            // Usage is looked up by the id and code the symbol was loaded with, because the map
            // still refers to those while the edited ones exist only in Work.
            const std::string usage = SymbolUsageText(*Doc, w.loadedId, w.loadedCode);
            lblInfo->setText(Q("Használat a térképen: " + (usage.empty() ? std::string("nincs") : usage)));
        }
    }
}

// Stores one header field on each keystroke. An invalid value only puts a message in lblInfo and
// returns: the symbol keeps its last accepted value while the field keeps what was typed.
void TSymbolEditorForm::HeaderChange(QLineEdit* field) {
    TSymbol* s = CurrentSymbol();
    if (Updating || !s) return;
    const std::string text = S(field->text());
    const std::string trimmed = Trim(text);
    if (field == edId) {
        if (trimmed.empty()) {
            lblInfo->setText(Q("Az azonosító nem lehet üres."));
            return;
        }
        // Identifiers must be unique among all symbols in Work, including those hidden by the
        // filter. The current symbol is skipped, or retyping its own id would be refused.
        for (size_t i = 0; i < Work.Items.size(); ++i)
            if (static_cast<int32_t>(i) != Current && Work.Items[i].symbol->id == trimmed) {
                lblInfo->setText(Q("Ilyen azonosítójú jelkulcs már van."));
                return;
            }
        s->id = trimmed;
        lblInfo->setText(
            Q("Az azonosító változása után a hivatkozások (pontok, jelkulcs objektumok) követik."));
    } else if (field == edCode) {
        s->code = trimmed;
    } else if (field == edName) {
        s->name = text;
    } else if (field == edSize) {
        // An empty field skips the parsing and stores this 0, which the tooltip gives as the size
        // in mm as drawn. Negative sizes are valid here, unlike for the line width.
        double v = 0;
        if (!trimmed.empty() && !TryStrToFloatInv(trimmed, v)) {
            lblInfo->setText(Q("Hibás méret (0: a rajz szerinti mm; > 0: átmérő mm-ben; < 0: képpont)."));
            return;
        }
        s->size = v;
    } else if (field == edLineWidth) {
        double v = 0;
        if (!trimmed.empty() && (!TryStrToFloatInv(trimmed, v) || v < 0)) {
            lblInfo->setText(Q("Hibás vonalvastagság (0 / üres: a réteg szerinti; > 0: mm)."));
            return;
        }
        s->lineWidth = v;
    }
    {
        // Only the text of the current list item is replaced. The list is not filtered again, so
        // the symbol stays in view while being renamed even if it no longer matches the filter.
        TUpdating u(Updating);
        if (QListWidgetItem* item = lbSymbols->currentItem()) item->setText(Q(Caption(*s)));
    }
    Repaint();
}

// The common end point for selecting an element, from the table, the preview or an edit. An index
// out of range becomes -1, meaning no element, so callers can pass a row or search result
// unchecked.
void TSymbolEditorForm::SelectElement(int32_t i) {
    const TSymbol* s = CurrentSymbol();
    if (!s || i < 0 || i >= static_cast<int32_t>(s->Elems.size())) i = -1;
    SelElem = i;
    if (i >= 0) {
        {
            // Without the guard the row change would call sgElemsSelection, which calls this
            // method again.
            TUpdating u(Updating);
            SelectGridRow(i);
        }
        const TSymElemKind kind = s->Elems[static_cast<size_t>(i)].kind;
        lblInfo->setText(Q(ElementKindName(kind) + " – koordináták: " + ElementSyntaxHint(kind) +
                           ". A fogópontok az előnézeten húzhatók."));
    }
    pbPreview->update();
}

void TSymbolEditorForm::sgElemsSelection() {
    if (Updating) return;
    SelectElement(sgElems->currentRow());
}

bool TSymbolEditorForm::SetElementText(int32_t i, const std::string& text) {
    TSymbol* s = CurrentSymbol();
    if (!s || i < 0 || i >= static_cast<int32_t>(s->Elems.size())) return false;
    // The text is parsed into a copy, so a faulty one leaves the element as it was instead of half
    // changed.
    TSymElem copy = s->Elems[static_cast<size_t>(i)];
    if (!ParseSymbolElement(text, copy)) return false;
    s->Elems[static_cast<size_t>(i)] = std::move(copy);
    return true;
}

// Takes a typed coordinate or colour cell into the element. On a fault it leaves the element
// unchanged with a message in lblInfo; the sgElemsEditingDone call that follows refills the table,
// so the cell returns to the stored value while the message stays.
void TSymbolEditorForm::sgElemsSetEditText(int row, int col, const std::string& text) {
    TSymbol* s = CurrentSymbol();
    if (Updating || !s || row < 0 || row >= static_cast<int>(s->Elems.size())) return;
    TSymElem& e = s->Elems[static_cast<size_t>(row)];
    if (col == colText) {
        if (!SetElementText(row, text)) {
            lblInfo->setText(Q("Hibás koordináták: " + ElementSyntaxHint(e.kind)));
            return;
        }
    } else if (col == colColor) {
        const std::string t = Trim(text);
        if (t.empty() || t.find("háttér") != std::string::npos)
            e.maskColor = -1;
        else {
            // The value marking a failed conversion has the same bits as -1, the background
            // marker, so a colour that passes the test below can never be stored as "background".
            const TColor bad = 0xFFFFFFFFu;
            const TColor c = HexToColor(t, bad);
            if (c == bad) {
                lblInfo->setText(Q("Hibás szín (#RRGGBB; üres: a térkép háttérszíne)."));
                return;
            }
            e.maskColor = static_cast<int32_t>(c);
        }
    } else {
        return;
    }
    lblInfo->clear();
    Repaint();
}

// Refills the whole table, so the cell shows the program's own formatting of the value and not the
// text as typed.
void TSymbolEditorForm::sgElemsEditingDone() {
    if (Updating || !CurrentSymbol()) return;
    FillGrid();
}

// Stores a tick and rewrites the row from the element. A tick refused for a line, polyline or text
// therefore disappears from the cell again.
void TSymbolEditorForm::sgElemsCheckboxToggled(int row, int col, bool checked) {
    TSymbol* s = CurrentSymbol();
    if (Updating || !s || row < 0 || row >= static_cast<int>(s->Elems.size())) return;
    TSymElem& e = s->Elems[static_cast<size_t>(row)];
    if (col == colFill)
        e.fill = checked && RoundKind(e.kind);
    else if (col == colMask) {
        if (checked && !RoundKind(e.kind))
            lblInfo->setText(Q("Takaró elem csak kör, ív vagy poligon lehet."));
        e.mask = checked && RoundKind(e.kind);
        // Ticking the mask also turns the fill on; rewriting the row makes the second tick
        // visible.
        if (e.mask) e.fill = true;
    }
    {
        TUpdating u(Updating);
        FillGridRow(row);
    }
    Repaint();
}

void TSymbolEditorForm::AddElement(TSymElemKind kind, bool mask) {
    TSymbol* s = CurrentSymbol();
    if (!s) return;
    if (mask) {
        // Elements are drawn in list order, so the mask goes to index 0 to lie under the rest. Its
        // circle is made from the symbol as it is now, with a 0.2 mm margin.
        s->Elems.insert(s->Elems.begin(), NewMaskCircle(*s, 0.2));
        SelElem = 0;
    } else {
        const double r = s->Radius();
        // The new element is sized from the symbol: half the radius, so 1.5 mm for a radius of 3
        // mm, and 1 mm when the symbol is still empty.
        s->Elems.push_back(NewSymbolElement(kind, r > 0 ? r / 2 : 1));
        SelElem = static_cast<int32_t>(s->Elems.size()) - 1;
    }
    FillGrid();
    SelectElement(SelElem);
    Repaint();
}

void TSymbolEditorForm::btnAddElemClick(QPushButton* sender) {
    if (sender == btnAddMask)
        AddElement(seCircle, true);
    else if (sender == btnAddLine)
        AddElement(seLine, false);
    else if (sender == btnAddCircle)
        AddElement(seCircle, false);
    else if (sender == btnAddArc)
        AddElement(seArc, false);
    else if (sender == btnAddPolygon)
        AddElement(sePolygon, false);
    else if (sender == btnAddPolyline)
        AddElement(sePolyline, false);
    else if (sender == btnAddText)
        AddElement(seText, false);
}

void TSymbolEditorForm::btnElemMoveClick(QPushButton* sender) {
    TSymbol* s = CurrentSymbol();
    if (!s || SelElem < 0) return;
    // Up means one row towards the top of the table, which is one step earlier in drawing order.
    // At either end the neighbour does not exist and nothing happens.
    const int32_t other = SelElem + (sender == btnElemUp ? -1 : 1);
    if (other < 0 || other >= static_cast<int32_t>(s->Elems.size())) return;
    std::swap(s->Elems[static_cast<size_t>(SelElem)], s->Elems[static_cast<size_t>(other)]);
    SelElem = other;
    FillGrid();
    SelectElement(SelElem);
    Repaint();
}

void TSymbolEditorForm::btnElemDeleteClick() {
    TSymbol* s = CurrentSymbol();
    if (!s || SelElem < 0) return;
    s->Elems.erase(s->Elems.begin() + SelElem);
    // The selection stays at the same place, now the next element, or moves to the new last one.
    // Deleting index 2 of three selects 1; deleting the only element gives -1.
    SelElem = std::min(SelElem, static_cast<int32_t>(s->Elems.size()) - 1);
    FillGrid();
    SelectElement(SelElem);
    Repaint();
}

void TSymbolEditorForm::NewSymbol() {
    SelectSymbolById(Work.NewSymbol());
}

void TSymbolEditorForm::DuplicateSymbol() {
    if (Current >= 0) SelectSymbolById(Work.DuplicateSymbol(Current));
}

// Refuses to delete a symbol that is in use, whatever confirm says; confirm only decides whether
// the user is asked. Answer 0, the first button, is the only one that goes on.
void TSymbolEditorForm::DeleteSymbol(bool confirm) {
    TSymbol* s = CurrentSymbol();
    if (!s) return;
    const std::string usage = Work.DeleteBlocker(*Doc, Current);
    if (!usage.empty()) {
        AskButtons(this, "Jelkulcs törlése", "A Jelkulcs használatban van, nem törlhető: " + usage, {"OK"},
                   0);
        return;
    }
    if (confirm && AskButtons(this, "Jelkulcs törlése", "Törli a(z) „" + s->name + "” jelkulcsot?",
                              {"&Igen", "&Nem"}, 1) != 0)
        return;
    Work.Delete(Current);
    // Cleared before the refill, because FillSymbolList would otherwise take the id of whatever
    // now stands at the old index as the one to select.
    Current = -1;
    SelElem = -1;
    FillSymbolList({});
    if (Current < 0 && lbSymbols->count() > 0) {
        TUpdating u(Updating);
        lbSymbols->setCurrentRow(0);
        Current = VisibleRows[0];
    }
    ShowCurrentSymbol();
}

// Runs the take-over in Work, then selects the symbol reported in last. If last stays empty, the
// list and the selection are left as they are. Returns the count given by Work.
int32_t TSymbolEditorForm::ImportSymbolsFromMap(const TMapDoc& source, const std::vector<std::string>& ids,
                                                bool replace) {
    std::string last;
    const int32_t n = Work.ImportSymbolsFromMap(source, ids, replace, last);
    if (!last.empty()) SelectSymbolById(last);
    return n;
}

int32_t TSymbolEditorForm::ExportSymbolsToFolder(const std::vector<std::string>& ids,
                                                 const std::string& folder) const {
    return Work.ExportSymbolsToFolder(ids, folder);
}

int32_t TSymbolEditorForm::CountSvgIdClashes(const std::vector<std::string>& files) const {
    return Work.CountSvgIdClashes(files);
}

int32_t TSymbolEditorForm::ImportSvgFiles(const std::vector<std::string>& files, bool replace,
                                          std::string& summary) {
    std::string last;
    const int32_t n = Work.ImportSvgFiles(files, replace, summary, last);
    if (!last.empty()) SelectSymbolById(last);
    return n;
}

// After the commit nothing is selected any more, so the indexes cannot be used on entries of Work
// from before it.
void TSymbolEditorForm::CommitToMap(std::string& summary, TMapDoc& doc) {
    Work.CommitToMap(summary, doc);
    Current = SelElem = -1;
}

void TSymbolEditorForm::btnNewClick() {
    NewSymbol();
}
void TSymbolEditorForm::btnDuplicateClick() {
    DuplicateSymbol();
}
void TSymbolEditorForm::btnDeleteClick() {
    DeleteSymbol(true);
}

void TSymbolEditorForm::btnImportClick() {
    if (OtherMaps.empty()) return;
    TMapDoc* source = nullptr;
    std::vector<std::string> ids;
    bool replace = true;
    if (!RunSymbolImport(this, OtherMaps, source, ids, replace)) return;
    const int32_t n = ImportSymbolsFromMap(*source, ids, replace);
    // Set after the import, since selecting the symbol taken over writes its usage into the same
    // label.
    lblInfo->setText(Q(std::to_string(n) + " jelkulcs átvéve a(z) „" + source->Name + "” térképből."));
}

void TSymbolEditorForm::btnSvgExportClick() {
    const TSymbol* s = CurrentSymbol();
    if (!s) return;
    // Answer 0 saves the selected symbol to a chosen file and 1 saves the filtered list to a
    // folder, one file each; any other answer falls through both branches and does nothing.
    const int answer = AskButtons(
        this, "SVG mentés", "Melyik jelkulcsokat menti SVG-be?",
        {"A kiválasztottat", "A listában lévőket (" + std::to_string(VisibleRows.size()) + ")", "Mégse"}, 2);
    try {
        if (answer == 0) {
            TFileDialogRequest r;
            r.Name = "SaveSvg";
            r.Filter = "SVG kép (*.svg)|*.svg";
            r.Save = true;
            r.DefaultSuffix = "svg";
            r.File = SvgFileName(*s);
            int32_t filter = 0;
            const std::vector<std::string> files = AskFileNames(this, r, filter);
            if (files.empty()) return;
            ExportSymbolSvg(*s, files[0]);
            lblInfo->setText(Q("Mentve: " + files[0]));
        } else if (answer == 1) {
            QFileDialog dlg(this, Q("A jelkulcsok SVG fájljainak mappája"));
            dlg.setObjectName("SvgFolder");
            dlg.setFileMode(QFileDialog::Directory);
            dlg.setOption(QFileDialog::ShowDirsOnly);
            if (ExecModal(dlg) != mrOK || dlg.selectedFiles().isEmpty()) return;
            const std::string folder = S(dlg.selectedFiles().front());
            std::vector<std::string> ids;
            int existing = 0;
            for (int32_t i : VisibleRows) {
                const TSymbol& t = *Work.Items[static_cast<size_t>(i)].symbol;
                ids.push_back(t.id);
                std::error_code ec;
                // The error_code form does not throw: a path that cannot be checked counts as not
                // existing. The sum is used only to ask once about overwriting, before anything is
                // written.
                existing += std::filesystem::exists(std::filesystem::path(folder) / SvgFileName(t), ec);
            }
            if (existing > 0 &&
                MessageDlg(this,
                           "A mappában már van " + std::to_string(existing) + " azonos nevű fájl. Felülírja?",
                           mtConfirmation, mbYes | mbNo) != mrYes)
                return;
            const int32_t n = ExportSymbolsToFolder(ids, folder);
            lblInfo->setText(Q(std::to_string(n) + " jelkulcs mentve SVG-be: " + folder));
        }
    } catch (const EVelmError& e) {
        MessageDlg(this, ExceptionText(e), mtError, mbOK);
    }
}

// Loads the chosen SVG files. The user is asked about replacing only if some ids already exist;
// yes replaces those symbols, no brings them in under new ids, and any other answer stops before
// anything is loaded.
void TSymbolEditorForm::btnSvgImportClick() {
    TFileDialogRequest r;
    r.Name = "OpenSvg";
    r.Filter = "SVG kép (*.svg)|*.svg|Minden fájl|*.*";
    r.Multiple = true;
    int32_t filter = 0;
    const std::vector<std::string> files = AskFileNames(this, r, filter);
    if (files.empty()) return;
    bool replace = false;
    if (const int32_t c = CountSvgIdClashes(files); c > 0) {
        const int answer = MessageDlg(
            this,
            std::to_string(c) + " betöltendő jelkulcs azonosítója már szerepel. Lecseréli a meglévőket (a "
                                "hivatkozások maradnak)? Nem: új azonosítóval kerülnek be.",
            mtConfirmation, mbYes | mbNo | mbCancel);
        if (answer != mrYes && answer != mrNo) return;
        replace = answer == mrYes;
    }
    std::string summary;
    ImportSvgFiles(files, replace, summary);
    // The list is rebuilt here as well, because ImportSvgFiles refreshes it only when it has a
    // symbol to select.
    FillSymbolList({});
    ShowCurrentSymbol();
    if (summary.find('\n') != std::string::npos) MessageDlg(this, summary, mtWarning, mbOK);
    std::string flat = summary;
    // A summary of several lines was already shown in a message box; for the info label its line
    // breaks become spaces. The label is set last, as ShowCurrentSymbol writes to it.
    for (size_t p; (p = flat.find("\r\n")) != std::string::npos;) flat.replace(p, 2, " ");
    lblInfo->setText(Q(flat));
}

// The snapping step in mm. Text that is not a number, zero and negative values all give 0.1, so
// the result is always positive; callers divide by it and multiply it up in a loop.
double TSymbolEditorForm::GridStep() const {
    const double d = StrToFloatInvDef(S(edGrid->text()), 0.1);
    return d > 0 ? d : 0.1;
}

double TSymbolEditorForm::PreviewScale() const {
    const TSymbol* s = CurrentSymbol();
    const double r = s ? s->Radius() : 1;
    // Pixels per mm, with the symbol's diameter taking 1/1.35 of the shorter side. A radius of 2
    // mm in a 220 pixel box gives 220 / 5.4, about 40.7. Radii under 0.5 mm count as 0.5, so a
    // tiny or empty symbol is not enlarged without limit.
    return std::min(pbPreview->width(), pbPreview->height()) / (2 * std::max(r, 0.5) * 1.35);
}

// Draws the grid, the symbol and the handles of the selected element. The symbol's origin is at
// the centre of the box and its Y axis points up, so Y is subtracted when turned into pixels; the
// mouse methods do the reverse.
void TSymbolEditorForm::pbPreviewPaint(QPainter& canvas) {
    const int w = pbPreview->width(), h = pbPreview->height();
    canvas.fillRect(0, 0, w, h, Qt::white);
    const double s = ViewScale = PreviewScale();
    const double cx = w / 2.0, cy = h / 2.0;
    // The drawn spacing is widened fivefold until lines are at least 6 pixels apart: 0.1 mm at
    // 40.7 pixels per mm would be about 4, so 0.5 mm is drawn. Snapping still uses the typed step.
    // The loop ends only because GridStep is positive.
    double d = GridStep();
    while (d * s < 6) d *= 5;
    const int n = static_cast<int>(std::ceil(std::max(w, h) / 2.0 / (d * s)));
    for (int k = -(n + 1); k <= n + 1; ++k) {
        canvas.setPen(k == 0       ? QColor(0x80, 0xB0, 0xE0)
                      : k % 5 == 0 ? QColor(0xD8, 0xD8, 0xD8)
                                   : QColor(0xF0, 0xF0, 0xF0));
        const double off = k * d * s;
        canvas.drawLine(QPointF(cx + off, 0), QPointF(cx + off, h));
        canvas.drawLine(QPointF(0, cy - off), QPointF(w, cy - off));
    }
    const TSymbol* sym = CurrentSymbol();
    if (!sym) return;
    DrawSymbolPreview(canvas, *sym, cx, cy, s, SelElem, false);
    if (SelElem >= 0)
        for (const TPt& p : ElementHandles(sym->Elems[static_cast<size_t>(SelElem)])) {
            const double px = cx + p.X * s, py = cy - p.Y * s;
            canvas.setPen(QPen(Qt::red, 1));
            canvas.setBrush(Qt::white);
            canvas.drawRect(QRectF(px - 3, py - 3, 7, 7));
        }
    canvas.setPen(QColor(0x80, 0x80, 0x80));
    // The caption gives the spacing actually drawn, which may be coarser than the step typed in
    // edGrid.
    canvas.drawText(QPointF(4, 4 + canvas.fontMetrics().ascent()),
                    Q("Rács: " + FormatFloatInv(d, 3) + " mm"));
}

// Looks for a handle under the pointer first and starts a drag if there is one; otherwise it
// selects the nearest element. Clicking an element away from its handles only selects it.
void TSymbolEditorForm::pbPreviewMouseDown(double px, double py) {
    const TSymbol* sym = CurrentSymbol();
    if (!sym) return;
    // The scale the user sees, kept through the drag even when the symbol's radius changes.
    const double s = ViewScale = PreviewScale();
    const double cx = pbPreview->width() / 2.0, cy = pbPreview->height() / 2.0;
    // Returns the index of the first handle within 6 pixels of the pointer in both directions, or
    // -1.
    auto hit = [&](int32_t i) {
        const TPtArray hs = ElementHandles(sym->Elems[static_cast<size_t>(i)]);
        for (size_t k = 0; k < hs.size(); ++k)
            if (std::fabs(cx + hs[k].X * s - px) <= 6 && std::fabs(cy - hs[k].Y * s - py) <= 6)
                return static_cast<int32_t>(k);
        return -1;
    };
    std::vector<int32_t> order;
    // The selected element's handles are tried first, so where handles of several elements
    // overlap, the visible ones win. The element comes up again in the full pass, which changes
    // nothing.
    if (SelElem >= 0) order.push_back(SelElem);
    for (int32_t i = 0; i < static_cast<int32_t>(sym->Elems.size()); ++i) order.push_back(i);
    for (int32_t i : order)
        if (const int32_t k = hit(i); k >= 0) {
            if (i != SelElem) SelectElement(i);
            DragHandle = k;
            return;
        }
    const TPt mm{(px - cx) / s, (cy - py) / s};
    int32_t best = -1;
    // The reach is 6 pixels turned into mm, about 0.15 mm at 40.7 pixels per mm, so it feels the
    // same at any scale. If no element is that near, best stays -1 and the selection is dropped.
    double bestDist = 6 / s;
    for (int32_t i = static_cast<int32_t>(sym->Elems.size()) - 1; i >= 0; --i) {
        const double dist = ElementDistance(sym->Elems[static_cast<size_t>(i)], mm);
        if (dist <= bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    SelectElement(best);
}

void TSymbolEditorForm::pbPreviewMouseMove(double px, double py, bool leftDown, bool ctrl) {
    TSymbol* sym = CurrentSymbol();
    if (!sym || DragHandle < 0 || !leftDown || SelElem < 0) return;
    const double s = ViewScale > 0 ? ViewScale : PreviewScale();
    const double step = ctrl ? 0.01 : GridStep();
    const double cx = pbPreview->width() / 2.0, cy = pbPreview->height() / 2.0;
    // The pointer is turned into mm from the centre and rounded to a multiple of the step. With
    // the centre at 110 and 40.7 pixels per mm, pixel 150 is 0.983 mm: 1.0 on a 0.1 grid, 0.98
    // with Ctrl.
    const TPt p{std::round((px - cx) / s / step) * step, std::round((cy - py) / s / step) * step};
    MoveElementHandle(sym->Elems[static_cast<size_t>(SelElem)], DragHandle, p);
    {
        TUpdating u(Updating);
        // Only the dragged element has changed, so its row alone is rewritten to show the new
        // coordinates during the drag.
        FillGridRow(SelElem);
    }
    Repaint();
}

// Ends the drag on the release of any mouse button. The element stays selected, and its position
// was already stored by the moves.
void TSymbolEditorForm::pbPreviewMouseUp() {
    DragHandle = -1;
}
