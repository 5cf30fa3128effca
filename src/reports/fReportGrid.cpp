/*
 * Displays a TReportTable in a Qt table view without copying it. The model keeps a plain pointer
 * and reads each cell on request, so a table has to stay alive until SetTable replaces it.
 * SetTable resets the model first and then sets row heights, column widths and spans, which depend
 * on the new rows. Spans are set only near the rows in sight and renewed before painting, and
 * column widths come from a measurer that remembers texts, both to keep long reports quick.
 */
#include "reports/fReportGrid.h"

#include "model/uText.h"
#include "ui/uColumnWidth.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QString>

#include <algorithm>
#include <vector>

namespace {

QString Qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Tests for ASCII digits only, so it may be used on single bytes of UTF-8 text: the bytes of
// longer characters are never in this range.
bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

QString FromCodePoint(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

constexpr int32_t SpanMargin = 200; // rows above and below those in sight whose spans are set
} // namespace

void TReportGridModel::SetTable(const TReportTable* table) {
    beginResetModel();
    FTable = table;
    endResetModel();
}

// Keeps only the bold variant; other cells report no font and are drawn in that of the view.
void TReportGridModel::SetFont(const QFont& font) {
    FBold = font;
    FBold.setBold(true);
}

void TReportGridModel::SetHeadingInHeader(bool on) {
    FHeadingInHeader = on;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TReportGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // Without a table, or with an empty one, a single blank row is shown. A valid parent has no
    // children, as the model is flat.
    return FTable ? std::max(1, ReportRowCount(*FTable)) : 1;
}

int TReportGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return FTable ? FTable->ColCount : 1;
}

QVariant TReportGridModel::data(const QModelIndex& index, int role) const {
    if (!FTable || !index.isValid()) return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    const int32_t row = index.row(), col = index.column();
    // Reached by the blank row of an empty table, which has no data behind it.
    if (row >= ReportRowCount(*FTable)) return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // Spacer rows and cells covered by a span to their left are blank, even if the table holds
        // a text there.
        if (FTable->Rows.Kind(size_t(row)) == rkSpacer || !IsReportCellStart(*FTable, row, col))
            return QString();
        return Qs(FTable->Rows.Cell(size_t(row), size_t(col)).Text);
    case Qt::FontRole:
        if (PrepareReportCellCanvas(FTable, col, row).Bold) return FBold;
        return {};
    case Qt::TextAlignmentRole:
        return int(PrepareReportCellCanvas(FTable, col, row).Align);
    default:
        return {};
    }
}

QVariant TReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // No captions: heading rows are ordinary rows, unless the window puts its first one up here.
    const bool heading = FHeadingInHeader && orientation == Qt::Horizontal && FTable &&
                         ReportRowCount(*FTable) > 0 && FTable->Rows.Kind(0) == rkHeading && section >= 0 &&
                         section < FTable->ColCount;
    switch (role) {
    case Qt::DisplayRole:
        return heading ? Qs(FTable->Rows.Cell(0, size_t(section)).Text) : QString();
    case Qt::FontRole:
        return heading ? QVariant(FBold) : QVariant();
    case Qt::TextAlignmentRole:
        return heading ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

// Gives the default look for a missing table or a position outside it, so callers need not check.
TReportCellLook PrepareReportCellCanvas(const TReportTable* table, int32_t col, int32_t row) {
    TReportCellLook look;
    if (!table || row < 0 || row >= ReportRowCount(*table) || col < 0 || col >= table->ColCount) return look;
    const TReportCell cell = table->Rows.Cell(size_t(row), size_t(col));
    look.Bold = IsReportCellBold(*table, row, col);
    // A cell that spans several columns is set to the left whatever its own alignment says.
    const TCellAlign align = cell.Span > 1 ? caLeft : cell.Align;
    look.Align = Qt::AlignVCenter | (align == caCenter  ? Qt::AlignHCenter
                                     : align == caRight ? Qt::AlignRight
                                                        : Qt::AlignLeft);
    return look;
}

TReportTextWidths::TReportTextWidths(const QFont& font) : FMetrics(font), FExact(font) {}

int32_t TReportTextWidths::Measure(std::string_view text) {
    return int32_t(FMetrics.horizontalAdvance(Qs(text)));
}

// Tells whether digits can replace each other without changing a width. All 100 pairs are compared
// with "00", since kerning may make a pair narrower even when single digits are equal. FDigits is
// negative until measured, then 0 or 1.
bool TReportTextWidths::DigitsAlike() {
    if (FDigits < 0) {
        FDigits = 1;
        const qreal pair = FExact.horizontalAdvance("00");
        for (char a = '0'; a <= '9' && FDigits; ++a)
            for (char b = '0'; b <= '9' && FDigits; ++b)
                if (FExact.horizontalAdvance(QString(QChar(a)) + QChar(b)) != pair) FDigits = 0;
    }
    return FDigits == 1;
}

// Tells whether ch takes the same room beside each digit, both before and after it. For a full
// stop, ".0" is compared with ".1" to ".9", and "0." with "1." to "9.". The answer is remembered
// per character, entered as true and lowered at the first difference.
bool TReportTextWidths::AlikeBesideDigits(char32_t ch) {
    const auto [it, added] = FBesideDigits.emplace(ch, true);
    if (!added) return it->second;
    const QString c = FromCodePoint(ch);
    const qreal before = FExact.horizontalAdvance(c + '0'), after = FExact.horizontalAdvance('0' + c);
    for (char d = '1'; d <= '9' && it->second; ++d)
        if (FExact.horizontalAdvance(c + QChar(d)) != before ||
            FExact.horizontalAdvance(QChar(d) + c) != after)
            it->second = false;
    return it->second;
}

int32_t TReportTextWidths::Width(std::string_view text) {
    if (text.empty()) return 0;
    // The key: the text with every digit as 0 when that keeps its width, else the text itself.
    FKey.assign(text);
    // When digits are interchangeable, "12.50" and "98.76" share the key "00.00" and are measured
    // once. A character that sits differently beside some digit, or invalid UTF-8, keeps the text
    // itself as the key.
    if (std::any_of(text.begin(), text.end(), IsDigit) && DigitsAlike()) {
        bool alike = true;
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        for (size_t i = 0, n = 0; alike && i < text.size(); i += n) {
            uint32_t c = 0;
            bool ok = true;
            // n becomes the byte length of the character decoded, which is the step to the next
            // one.
            n = DecodeUtf8(bytes + i, text.size() - i, c, ok);
            alike = ok && (IsDigit(text[i]) || AlikeBesideDigits(c));
        }
        if (alike) std::replace_if(FKey.begin(), FKey.end(), IsDigit, '0');
    }
    const auto found = FWidths.find(FKey);
    if (found != FWidths.end()) return found->second;
    const int32_t w = Measure(FKey);
    FWidths.emplace(FKey, w);
    return w;
}

TReportGrid::TReportGrid(QWidget* parent) : QTableView(parent), FModel(new TReportGridModel(this)) {
    // Its columns follow the report's texts in its font (spanning titles apart).
    setProperty(OwnColumnWidthsProperty, true);
    FModel->SetFont(font());
    setModel(FModel);
    // Connected after setModel, because that call gives the view the selection model used here.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& was) {
                emit currentCellChanged(now.row(), now.column(), was.row(), was.column());
            });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& at) { emit cellDoubleClicked(at.row(), at.column()); });
}

void TReportGrid::SetTable(const TReportTable* table) {
    setUpdatesEnabled(false); // a row height set with updates on places the whole header again
    clearSpans();
    // An empty range makes SyncSpans set the spans anew even if the same rows are in sight.
    FSpanFirst = FSpanEnd = 0;
    FModel->SetFont(font());
    FModel->SetTable(table);
    if (table) {
        // Spacer rows get half the usual height. The model already has the new table, so the rows
        // exist.
        const int half = verticalHeader()->defaultSectionSize() / 2;
        for (int32_t r = 0; r < ReportRowCount(*table); ++r)
            if (table->Rows.Kind(size_t(r)) == rkSpacer) setRowHeight(r, half);
    }
    SizeColumns();
    SyncSpans();
    setUpdatesEnabled(true);
}

void TReportGrid::SizeColumns() {
    const TReportTable* table = Table();
    const int32_t cols = columnCount();
    // 40 is the least width; a text adds 16 to its own. A widest text of 90 gives 106, while one
    // of 20 gives 36 and the column stays at 40.
    std::vector<int32_t> widths(size_t(cols), 40);
    if (table) {
        QFont boldFont = font();
        boldFont.setBold(true);
        TReportTextWidths regular(font()), bold(boldFont);
        for (int32_t r = 0; r < ReportRowCount(*table); ++r) {
            if (table->Rows.Kind(size_t(r)) == rkSpacer) continue;
            for (int32_t c = 0; c < cols;) {
                const TReportCell cell = table->Rows.Cell(size_t(r), size_t(c));
                // Spanning cells are left out, so a long title doesn't widen the column it starts
                // in.
                if (cell.Span <= 1 && !cell.Text.empty()) {
                    TReportTextWidths& fm = IsReportCellBold(*table, r, c) ? bold : regular;
                    widths[size_t(c)] = std::max(widths[size_t(c)], fm.Width(cell.Text) + 16);
                }
                // Steps over the columns a cell covers; the minimum of 1 keeps the loop moving
                // when Span is 0.
                c += std::max(1, cell.Span);
            }
        }
    }
    for (int32_t c = 0; c < cols; ++c) setColumnWidth(c, widths[size_t(c)]);
}

// Sets spans for the rows in sight and SpanMargin rows on either side. With rows 300 to 340 of
// 1000 visible, rows 100 to 540 are covered, and nothing is done again until scrolling leaves that
// range.
void TReportGrid::SyncSpans() {
    const TReportTable* table = Table();
    const int32_t rows = table ? ReportRowCount(*table) : 0;
    if (rows == 0) return;
    const int32_t first = std::max(0, rowAt(0));
    int32_t last = rowAt(std::max(0, viewport()->height() - 1));
    // rowAt gives -1 when the rows end above the bottom of the view; the last row or first + 200
    // is then taken, whichever is smaller.
    if (last < 0) last = std::min(rows - 1, first + SpanMargin);
    if (first >= FSpanFirst && last < FSpanEnd) return;
    clearSpans();
    FSpanFirst = std::max(0, first - SpanMargin);
    FSpanEnd = std::min(rows, last + SpanMargin + 1);
    for (int32_t r = FSpanFirst; r < FSpanEnd; ++r) {
        if (table->Rows.Kind(size_t(r)) == rkSpacer) continue;
        for (int32_t c = 0; c < table->ColCount;) {
            const int32_t span = std::max(1, table->Rows.Span(size_t(r), size_t(c)));
            if (span > 1) setSpan(r, c, 1, span);
            c += span;
        }
    }
}

void TReportGrid::paintEvent(QPaintEvent* event) {
    // Scrolling and resizing both end in a paint, so the spans are brought up to date here before
    // the base class draws the cells.
    SyncSpans();
    QTableView::paintEvent(event);
}

// Returns the text as displayed, so spacers and covered cells give an empty string, as does a
// position outside the grid.
std::string TReportGrid::CellText(int row, int col) const {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return {};
    return FModel->index(row, col).data().toString().toStdString();
}

int TReportGrid::currentRow() const {
    // -1 when no cell is current, as an invalid index has no row.
    return currentIndex().row();
}

int TReportGrid::currentColumn() const {
    return currentIndex().column();
}

void TReportGrid::setCurrentCell(int row, int col) {
    setCurrentIndex(FModel->index(row, col));
}
