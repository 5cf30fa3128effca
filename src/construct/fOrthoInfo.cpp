/*
 * Shows measured points as abscissa and ordinate on a base line in a small tool window, and copies
 * the table as text. Data enters through ShowOrthoMeasures, which stores the report, rebuilds the
 * label and the rows and then sets the buttons by what is shown. The window does not alter the
 * measurement itself: clicks go out through OnNewBase and OnClear, and the table stays as it is
 * until ShowOrthoMeasures is called again. CopyText reads the widgets back, so the copied text
 * carries the figures as displayed.
 */
#include "construct/fOrthoInfo.h"

#include "construct/fMeasureInfo.h"
#include "platform/uAppSettings.h"
#include "platform/uClipboard.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

std::string NameOrScreen(const std::string& name) {
    return name.empty() ? "(képernyőpont)" : name;
}

} // namespace

TOrthoInfoForm::TOrthoInfoForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName("OrthoInfoForm");
    setWindowTitle("Ortogonális méretek");
    auto* layout = new QVBoxLayout(this);
    lblBase = new QLabel("Válasszon alapvonalat a térképen.", this);
    lblBase->setObjectName("lblBase");
    layout->addWidget(lblBase);
    auto* note = new QLabel(
        "Abszcissza: a kezdőponttól az alapvonal mentén; ordináta: + az alapvonal irányától balra, − jobbra.",
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    gridPoints = NewMeasureGrid(this, {"#", "Pont", "Abszcissza (m)", "Ordináta (m)"}, 1);
    layout->addWidget(gridPoints);
    auto* buttons = new QHBoxLayout;
    btnNewBase = new QPushButton("Új alapvonal", this);
    btnNewBase->setObjectName("btnNewBase");
    btnClear = new QPushButton("Pontok törlése", this);
    btnClear->setObjectName("btnClear");
    btnCopy = new QPushButton("Másolás", this);
    btnCopy->setObjectName("btnCopy");
    btnClose = new QPushButton("Bezárás", this);
    btnClose->setObjectName("btnClose");
    for (QPushButton* b : {btnNewBase, btnClear, btnCopy}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnNewBase, &QPushButton::clicked, this, [this] { btnNewBaseClick(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopyClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { hide(); });
    // Without a report there is neither a base to replace nor a row to clear or copy;
    // ShowOrthoMeasures enables these buttons later.
    btnNewBase->setEnabled(false);
    btnClear->setEnabled(false);
    btnCopy->setEnabled(false);
    resize(440, 300);
}

void TOrthoInfoForm::ShowOrthoMeasures(bool hasBase, TPt a, TPt b, const std::string& nameA,
                                       const std::string& nameB, const TPtArray& points,
                                       const std::vector<std::string>& names) {
    HasBase = hasBase;
    A = a;
    B = b;
    NameA = nameA;
    NameB = nameB;
    Points = points;
    Names = names;
    // Without a base no abscissa can be worked out, so the table is emptied even when points were
    // passed in; they remain in Points.
    if (!hasBase) {
        lblBase->setText(
            "Válasszon alapvonalat a térképen (két pont, vagy egy vonallánc / poligon szakasza).");
        gridPoints->setRowCount(0);
    } else {
        lblBase->setText(QString::fromStdString("Alapvonal: " + NameOrScreen(nameA) + " → " +
                                                NameOrScreen(nameB) +
                                                ",  hossz: " + FormatDecimal(PtDist(a, b)) + " m"));
        gridPoints->setRowCount(static_cast<int>(points.size()));
        for (size_t i = 0; i < points.size(); ++i) {
            double abscissa = 0, ordinate = 0;
            // A base shorter than 1e-9 m has no direction, so the length is tested before
            // PointToOrtho is called, and the row shows zeros. On a 10 m base, a point 4 m along
            // and 2 m to the right gives 4 and -2.
            if (PtDist(a, b) < 1e-9 || !PointToOrtho(a, b, points[i], abscissa, ordinate))
                abscissa = ordinate = 0;
            // names may be shorter than points: with 3 points and 2 names, the third row gets the
            // text for a free position instead of an index past the end.
            SetMeasureRow(gridPoints, int(i),
                          {std::to_string(i + 1), NameOrScreen(i < names.size() ? names[i] : std::string()),
                           FormatDecimal(abscissa), FormatDecimal(ordinate)},
                          1);
        }
        // The last row is selected, so that the latest entry of the list stands out.
        if (!points.empty()) gridPoints->selectRow(gridPoints->rowCount() - 1);
    }
    const bool rows = gridPoints->rowCount() > 0;
    btnClear->setEnabled(rows);
    btnCopy->setEnabled(rows);
    btnNewBase->setEnabled(hasBase);
}

// Columns 1 to 3 are taken, which leaves out the running number in column 0 and matches the three
// headings above them.
std::string TOrthoInfoForm::CopyText() const {
    return lblBase->text().toStdString() + "\r\nPont\tAbszcissza\tOrdináta\r\n" +
           MeasureGridText(gridPoints, 1, 3);
}

void TOrthoInfoForm::btnNewBaseClick() {
    if (OnNewBase) OnNewBase();
}

void TOrthoInfoForm::btnClearClick() {
    if (OnClear) OnClear();
}

void TOrthoInfoForm::btnCopyClick() {
    ClipboardSetTextVerified(CopyText());
}

// The base class handles the event first; the callback then runs even though no button was
// pressed, so OnClear must tolerate an already empty list.
void TOrthoInfoForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (OnClear) OnClear();
}
