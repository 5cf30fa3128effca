/*
 * A modal dialog for choosing one symbol of a template from a searchable table. Setup collects the
 * symbols on offer, and each change of the search text filters them into Rows, which the table
 * model, the picture drawing and the selection all address by row number. A null entry in Rows
 * stands for the "none" choice. Key presses are exchanged between the two controls: arrows pressed
 * in the search field move the table's row, and characters typed in the table go to the search
 * field. Setup has to run before the dialog is shown, and the answer is read after it closes.
 */
#include "render/fSymbolPick.h"

#include "model/uText.h"
#include "render/uPainterSymbols.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// These numbers also index the header titles and must stay in step with the column count of 4.
constexpr int ColPicture = 0, ColCode = 1, ColName = 2, ColId = 3;
constexpr int HeaderHeight = 22, RowHeight = 38;
constexpr int PictureSize = 32;

// Keys without text, control characters such as Enter, and blanks are refused, so in the table
// they keep their usual effect.
bool IsPrintable(const QString& text) {
    return text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace();
}
} // namespace

// Holds no rows of its own but reads the form's Rows directly. Whoever refills Rows must call
// Reset, or the view goes on with the old row count.
class TSymbolPickModel : public QAbstractTableModel {
public:
    explicit TSymbolPickModel(TSymbolPickForm& form) : QAbstractTableModel(&form), Form(form) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(Form.Rows.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || size_t(index.row()) >= Form.Rows.size()) return {};
        if (role == Qt::TextAlignmentRole && index.column() == ColCode)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        const TSymbol* s = Form.Rows[size_t(index.row())];
        // The "none" row shows its text in the name column and leaves the others blank.
        if (!s) return index.column() == ColName ? Q(Form.NoneText) : QString();
        switch (index.column()) {
        case ColCode:
            return Q(s->code);
        case ColName:
            return Q(s->name);
        case ColId:
            return Q(s->id);
        default:
            return QString();
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const Titles[] = {"Jel", "Kód", "Név", "Azonosító"};
        return section >= 0 && section < 4 ? QString::fromUtf8(Titles[section]) : QVariant();
    }
    // A model reset also clears the view's current row and selection, so RefreshList has to select
    // a row again afterwards.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    TSymbolPickForm& Form;
};

namespace {
class TSymbolPictureDelegate : public QStyledItemDelegate {
public:
    TSymbolPictureDelegate(TSymbolPickForm& form) : QStyledItemDelegate(&form), Form(form) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base class paints the background and selection first, and the picture then goes on
        // top; the other way round it would be covered.
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() == ColPicture) Form.GridDrawCell(*painter, option.rect, index.row());
    }

private:
    TSymbolPickForm& Form;
};
} // namespace

TSymbolPickForm::TSymbolPickForm(QWidget* parent) : QDialog(parent) {
    setObjectName("SymbolPickForm");
    setWindowTitle(QString::fromUtf8("Jelkulcs választása"));
    resize(620, 460);
    SetDesignedSize(this, QSize(400, 260));
    lblSearch = new QLabel(QString::fromUtf8("Keresés:"), this);
    lblSearch->setObjectName("lblSearch");
    edSearch = new QLineEdit(this);
    edSearch->setObjectName("edSearch");
    edSearch->setToolTip(QString::fromUtf8(
        "A jel kódja (eleje is), ill. a nevének / azonosítójának részlete (több szó, ékezet nélkül is); le / "
        "fel nyíl, lapozás: sor választása, Enter: kiválasztás, Esc: mégse"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    Grid = new QTableView(this);
    Grid->setObjectName("Grid");
    Model = new TSymbolPickModel(*this);
    Grid->setModel(Model);
    Grid->setItemDelegate(new TSymbolPictureDelegate(*this));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setAlternatingRowColors(true);
    Grid->verticalHeader()->hide();
    // Rows of one fixed height are what allows FullyVisibleRows to count them by a single
    // division.
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The designed heights, or a line of text's in the font in use.
    Grid->verticalHeader()->setDefaultSectionSize(std::max(RowHeight, Grid->fontMetrics().height() + 6));
    Grid->horizontalHeader()->setFixedHeight(
        std::max(HeaderHeight, Grid->horizontalHeader()->sizeHint().height()));
    Grid->setColumnWidth(ColPicture, 44);
    Grid->setColumnWidth(ColCode, 64);
    Grid->setColumnWidth(ColName, 336);
    Grid->setColumnWidth(ColId, 140);
    Grid->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    btnOK = new QPushButton(QString::fromUtf8("Kiválasztás"), this);
    btnOK->setObjectName("btnOK");
    // Enter in the search field reaches this default button, because the key handler there does
    // not consume it.
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QString::fromUtf8("Mégse"), this);
    btnCancel->setObjectName("btnCancel");

    auto* top = new QHBoxLayout;
    top->addWidget(lblSearch);
    top->addWidget(edSearch, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblInfo, 1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);

    // This signal also fires when code changes the text. Setup and GridUTF8KeyPress rely on that
    // to get the list refreshed.
    connect(edSearch, &QLineEdit::textChanged, this, [this] { edSearchChange(); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { GridDblClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    edSearch->installEventFilter(this);
    Grid->installEventFilter(this);
}

// The list keeps pointers to the template's symbols, so the template must outlive the dialog. A
// null template offers no symbols.
void TSymbolPickForm::Setup(const TTemplate* t, const std::string& currentId, const std::string& noneText,
                            bool codesOnly, const std::string& initialText) {
    NoneText = noneText;
    CurrentSymbolId = currentId;
    Offered.clear();
    if (t)
        for (TSymbol* s : t->SortedSymbols())
            if (!codesOnly || !s->code.empty()) Offered.push_back(s);
    const QString text = Q(initialText);
    // Setting an equal text emits no signal, so the list must then be filled directly. Otherwise a
    // first call with an empty initial text would show an empty table.
    if (edSearch->text() == text)
        RefreshList();
    else
        edSearch->setText(text); // fills the list
    edSearch->setCursorPosition(int(edSearch->text().size()));
}

// Rebuilds the rows from the search text and picks the row to start on. With a query that is the
// first hit. Without one it is the symbol in use, or row 0 when that is not found: with a "none"
// row and symbols A, B, C, where B is in use, row 2 is selected.
void TSymbolPickForm::RefreshList() {
    const std::string query = Trim(edSearch->text().toStdString());
    const TSymbolArray hits = SearchSymbols(Offered, query);
    Rows.clear();
    // The "none" row is offered just while the search is empty, so that a query lists nothing but
    // its hits.
    if (query.empty() && !NoneText.empty()) Rows.push_back(nullptr);
    Rows.insert(Rows.end(), hits.begin(), hits.end());
    Model->Reset();
    int32_t current = 0;
    if (query.empty()) {
        const auto it = std::find_if(Rows.begin(), Rows.end(),
                                     [&](const TSymbol* s) { return s && s->id == CurrentSymbolId; });
        if (it != Rows.end()) current = int32_t(it - Rows.begin());
    }
    if (!Rows.empty()) SetCurrentRow(current);
    // Before the dialog is shown the table lacks its final height, so centring is then left to
    // FormShow.
    if (Grid->isVisible()) CentreCurrentRow();
    btnOK->setEnabled(!Rows.empty());
    if (!query.empty())
        lblInfo->setText(hits.empty()
                             ? QString::fromUtf8("Nincs találat.")
                             : QString::fromUtf8("Találatok: %1 / %2").arg(hits.size()).arg(Offered.size()));
    else
        lblInfo->setText(QString::fromUtf8("Jelkulcsok: %1").arg(Offered.size()));
}

int32_t TSymbolPickForm::RowCount() const {
    return int32_t(Rows.size());
}

// Null means either the "none" row or a row out of range. CurrentId tells the two apart.
const TSymbol* TSymbolPickForm::RowSymbol(int32_t row) const {
    return row >= 0 && size_t(row) < Rows.size() ? Rows[size_t(row)] : nullptr;
}

int32_t TSymbolPickForm::CurrentRow() const {
    const QModelIndex index = Grid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

// A row out of range is ignored and the selection stays as it was.
void TSymbolPickForm::SetCurrentRow(int32_t row) {
    if (row < 0 || size_t(row) >= Rows.size()) return;
    Grid->selectionModel()->setCurrentIndex(Model->index(row, ColCode),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

const TSymbol* TSymbolPickForm::SelectedSymbol() const {
    return RowSymbol(CurrentRow());
}

// True with an empty id means that "none" was chosen; false means that no row is current.
bool TSymbolPickForm::CurrentId(std::string& id) const {
    id.clear();
    const int32_t row = CurrentRow();
    if (row < 0 || size_t(row) >= Rows.size()) return false;
    if (const TSymbol* s = Rows[size_t(row)]) id = s->id;
    return true;
}

void TSymbolPickForm::edSearchChange() {
    RefreshList();
}

// At least 1, even when the table is too low for a whole row, so that paging still moves.
int32_t TSymbolPickForm::FullyVisibleRows() const {
    return std::max(1, Grid->viewport()->height() / Grid->verticalHeader()->defaultSectionSize());
}

// Returns whether the key was used; other keys go on to the search field. A page moves one row
// less than is visible, so one row stays in sight: a table 380 pixels high with rows of 38 shows
// 10 and moves by 9.
bool TSymbolPickForm::edSearchKeyDown(int key) {
    int32_t step = 0;
    if (key == Qt::Key_Up)
        step = -1;
    else if (key == Qt::Key_Down)
        step = 1;
    else if (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        step = (key == Qt::Key_PageUp ? -1 : 1) * std::max(1, FullyVisibleRows() - 1);
    if (step == 0 || Rows.empty()) return false;
    // Paging stops at the ends: 9 down from row 5 of 12 gives 14, cut to 11. The test for empty
    // rows above keeps the upper bound from being -1. With no current row, Down leads to row 0.
    SetCurrentRow(std::clamp(CurrentRow() + step, 0, RowCount() - 1));
    Grid->scrollTo(Grid->currentIndex());
    return true;
}

// Changing the text refreshes the list through the signal, so the first hit is already current
// when the focus moves to the search field.
bool TSymbolPickForm::GridUTF8KeyPress(const QString& text) {
    if (!IsPrintable(text)) return false;
    edSearch->setText(edSearch->text() + text);
    if (isActiveWindow()) edSearch->setFocus();
    edSearch->setCursorPosition(int(edSearch->text().size()));
    return true;
}

void TSymbolPickForm::GridDblClick() {
    if (btnOK->isEnabled() && CurrentRow() >= 0) accept();
}

// Requiring a current row here and on a double click means that CurrentId has an answer once the
// dialog is accepted.
void TSymbolPickForm::btnOKClick() {
    if (CurrentRow() >= 0) accept();
}

void TSymbolPickForm::GridDrawCell(QPainter& painter, const QRect& cell, int32_t row) const {
    const TSymbol* s = RowSymbol(row);
    if (!s) return;
    // QRect::center rounds down for even sizes, and the added 1 corrects that. In a cell of 44 by
    // 38 at the origin the centre is (21, 18), so the box starts at (6, 3), with equal margins on
    // both sides.
    const QRect box(cell.center().x() - PictureSize / 2 + 1, cell.center().y() - PictureSize / 2 + 1,
                    PictureSize, PictureSize);
    painter.save();
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.setBrush(Qt::white);
    // A pen one pixel wide draws one pixel beyond the rectangle's size, so it is shrunk to keep
    // the frame inside the clipped 32 pixels.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setClipRect(box);
    // The symbol's extent fills about 26 of the 32 pixels.
    const double scale = 13 / std::max(s->Radius(), 0.05);
    // A radius of 2 gives a scale of 6.5. The lower limit of 0.05 caps the scale at 260 and avoids
    // dividing by zero for an empty symbol.
    DrawSymbolPreview(painter, *s, box.left() + PictureSize / 2.0, box.top() + PictureSize / 2.0, scale, -1,
                      true);
    painter.restore();
}

void TSymbolPickForm::CentreCurrentRow() {
    if (CurrentRow() >= 0) Grid->scrollTo(Grid->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TSymbolPickForm::FormShow() {
    CentreCurrentRow();
    edSearch->setCursorPosition(int(edSearch->text().size()));
}

void TSymbolPickForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Returning true swallows the key. Combinations with Ctrl or Alt pass through to the table, so its
// shortcuts are not taken for search text.
bool TSymbolPickForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == edSearch && edSearchKeyDown(key->key())) return true;
        if (watched == Grid && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            GridUTF8KeyPress(key->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The id is cleared first, so cancelling gives false and an empty id. The caller must look at the
// result, since choosing "none" also leaves the id empty but returns true.
bool PickSymbol(const TTemplate* t, const std::string& currentId, const std::string& noneText, bool codesOnly,
                const std::string& initialText, std::string& id) {
    id.clear();
    TSymbolPickForm form(QApplication::activeWindow());
    form.Setup(t, currentId, noneText, codesOnly, initialText);
    form.edSearch->setFocus();
    if (ExecModal(form) != mrOK) return false;
    return form.CurrentId(id);
}
