/*
 * Shows a measured line as a table of points with segment and running lengths, and sums up length,
 * area and perimeter in two labels. ShowMeasure rebuilds the display from the points it is given;
 * CopyText then reads the table and labels back, so the copied text equals what is on screen. The
 * three grid functions work on a table passed in and hold no state. Starting a new measurement and
 * reacting to a close are left to the callbacks.
 */
#include "construct/fMeasureInfo.h"

#include "platform/uAppSettings.h"
#include "platform/uClipboard.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

// The new grid has no rows and is owned by parent. leftColumn is an index from 0; a value that
// matches no column, such as -1, right-aligns every title.
QTableWidget* NewMeasureGrid(QWidget* parent, const std::vector<std::string>& titles, int leftColumn) {
    auto* grid = new QTableWidget(0, static_cast<int>(titles.size()), parent);
    grid->setObjectName("gridPoints");
    QStringList labels;
    for (const std::string& t : titles) labels << QString::fromStdString(t);
    grid->setHorizontalHeaderLabels(labels);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    // Runs after the labels are set, because horizontalHeaderItem returns null for a column that
    // has no header item.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (c != leftColumn)
            grid->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return grid;
}

// The row must already exist in the grid, which is why ShowMeasure sets the row count first. Each
// call makes new items; setItem hands them to the table, which deletes the ones they replace.
void SetMeasureRow(QTableWidget* grid, int row, const std::vector<std::string>& cells, int leftColumn) {
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(cells[size_t(c)]));
        item->setTextAlignment(c == leftColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, c, item);
    }
}

// Both column numbers are inclusive. A cell without an item adds no text, but its tab is still
// written, so the later fields stay in their columns.
std::string MeasureGridText(const QTableWidget* grid, int firstColumn, int lastColumn) {
    std::string out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            if (c > firstColumn) out += '\t';
            if (const QTableWidgetItem* item = grid->item(r, c)) out += item->text().toStdString();
        }
        out += "\r\n";
    }
    return out;
}

namespace {

// Names may be shorter than the point list or hold empty strings; both cases give the placeholder
// for a free screen position.
std::string NameOf(const std::vector<std::string>& names, size_t i) {
    return i < names.size() && !names[i].empty() ? names[i] : "(képernyőpont)";
}

// The format has to take two integers and then one string, in that order. The counts are cast to
// int to match %d, and snprintf cuts a result longer than 299 bytes instead of writing past the
// buffer.
std::string Printf(const char* fmt, size_t a, size_t b, const std::string& s) {
    char buf[300];
    std::snprintf(buf, sizeof buf, fmt, int(a), int(b), s.c_str());
    return buf;
}

} // namespace

TMeasureInfoForm::TMeasureInfoForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName("MeasureInfoForm");
    setWindowTitle("Távolság + Terület");
    auto* layout = new QVBoxLayout(this);
    lblDist = new QLabel("Kattintson a pontokra a térképen.", this);
    lblDist->setObjectName("lblDist");
    layout->addWidget(lblDist);
    lblArea = new QLabel("A területhez legalább 3 pont kell.", this);
    lblArea->setObjectName("lblArea");
    layout->addWidget(lblArea);
    gridPoints =
        NewMeasureGrid(this, {"#", "Pont", "Y (kelet)", "X (észak)", "Szakasz (m)", "Kezdőponttól (m)"}, 1);
    layout->addWidget(gridPoints);
    auto* buttons = new QHBoxLayout;
    btnNew = new QPushButton("Új mérés", this);
    btnNew->setObjectName("btnNew");
    btnCopy = new QPushButton("Másolás", this);
    btnCopy->setObjectName("btnCopy");
    btnClose = new QPushButton("Bezárás", this);
    btnClose->setObjectName("btnClose");
    buttons->addWidget(btnNew);
    buttons->addWidget(btnCopy);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopyClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { hide(); });
    btnNew->setEnabled(false);
    btnCopy->setEnabled(false);
    resize(560, 320);
}

void TMeasureInfoForm::ShowMeasure(const TPtArray& points, const std::vector<std::string>& names,
                                   bool closed) {
    Points = points;
    Names = names;
    Closed = closed;
    const size_t n = points.size();
    // A closing side needs at least 3 points. With 2 points and closed set, no closing row appears
    // and the length label only gets a note at its end.
    const bool shownClosed = closed && n > 2;
    gridPoints->setRowCount(static_cast<int>(n + (shownClosed ? 1 : 0)));
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
        std::string seg, run;
        // The first point has no segment before it, so its two length cells stay empty. For points
        // (0, 0), (3, 0), (3, 4) the segments are 3 and 4 and the running lengths 3 and 7.
        if (i > 0) {
            const double d = PtDist(points[i - 1], points[i]);
            total += d;
            seg = FormatDecimal(d);
            run = FormatDecimal(total);
        }
        // The point's X goes under the title Y (kelet) and its Y under X (észak): the stored X is
        // the east coordinate.
        SetMeasureRow(gridPoints, int(i),
                      {std::to_string(i + 1), NameOf(names, i), FormatDecimal(points[i].X),
                       FormatDecimal(points[i].Y), seg, run},
                      1);
    }
    // Worked out even for an open line, because the area text below names it. In the 3-4 example
    // it is 5.
    const double closing = n > 1 ? PtDist(points[n - 1], points[0]) : 0;
    if (shownClosed) {
        // The closing side joins the total only here. The example gets a fourth row with 5 and a
        // running length of 12.
        total += closing;
        SetMeasureRow(gridPoints, int(n),
                      {"→ 1", NameOf(names, 0), FormatDecimal(points[0].X), FormatDecimal(points[0].Y),
                       FormatDecimal(closing), FormatDecimal(total)},
                      1);
    }
    // Marks the newest row, or the closing row of a closed line; a single row is left unselected.
    if (gridPoints->rowCount() >= 2) gridPoints->selectRow(gridPoints->rowCount() - 1);

    if (n == 0)
        lblDist->setText("Kattintson a pontokra a térképen.");
    else if (shownClosed)
        lblDist->setText(QString::fromStdString(Printf(
            "%d pont, %d szakasz,  összesen: %s m  (lezárva, a záró oldallal)", n, n, FormatDecimal(total))));
    else
        lblDist->setText(QString::fromStdString(
            Printf("%d pont, %d szakasz,  összesen: %s m", n, n - 1, FormatDecimal(total)) +
            (closed ? "  (lezárva)" : "")));
    if (n > 2) {
        // The closing side must be counted once: a closed line already has it in total, an open
        // one gets it added here. Both ways the example gives 7 + 5 = 12.
        const double perimeter = (shownClosed ? total : total + closing);
        // The absolute value keeps a negative PolygonArea result from showing as a negative area.
        lblArea->setText(QString::fromStdString("Terület: " + FormatAreaValue(std::abs(PolygonArea(points))) +
                                                " m²,  kerület: " + FormatDecimal(perimeter) +
                                                " m  (záró oldal: " + FormatDecimal(closing) + " m)"));
    } else {
        lblArea->setText("A területhez legalább 3 pont kell.");
    }
    btnNew->setEnabled(n > 0);
    btnCopy->setEnabled(n > 0);
}

// Starts at column 1, so the running number is left out and the closing row begins with the first
// point's name instead of its arrow. The title line is written out by hand and has to follow the
// column order given to NewMeasureGrid.
std::string TMeasureInfoForm::CopyText() const {
    return "Pont\tY (kelet)\tX (észak)\tSzakasz (m)\tKezdőponttól (m)\r\n" +
           MeasureGridText(gridPoints, 1, 5) + lblDist->text().toStdString() + "\r\n" +
           lblArea->text().toStdString() + "\r\n";
}

void TMeasureInfoForm::btnNewClick() {
    if (OnNewMeasure) OnNewMeasure();
}

void TMeasureInfoForm::btnCopyClick() {
    ClipboardSetTextVerified(CopyText());
}

// The base class handles the event before OnClose runs. The window does not ask Qt to delete it on
// close, so the form and its last table remain usable.
void TMeasureInfoForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (OnClose) OnClose();
}
