#pragma once
// The window "Távolság + Terület" beside the distance and area tool: the clicked points with
// their distances, running length, area and perimeter. It keeps no measurement of its own:
// every report replaces the table.
#include "model/uGeometry.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

// The grid of both measuring windows: one title row, whole rows selected, alternate rows shaded;
// every column but those in leftColumns right-aligned.
QTableWidget* NewMeasureGrid(QWidget* parent, const std::vector<std::string>& titles, int leftColumn);
void SetMeasureRow(QTableWidget* grid, int row, const std::vector<std::string>& cells, int leftColumn);
// The windows' text: one line per row of the given columns, tab-separated, CR LF ends.
std::string MeasureGridText(const QTableWidget* grid, int firstColumn, int lastColumn);

class TMeasureInfoForm : public QWidget {
public:
    explicit TMeasureInfoForm(QWidget* owner);
    // The tool's points with their names (empty: a free position) and whether the line is closed.
    void ShowMeasure(const TPtArray& points, const std::vector<std::string>& names, bool closed);
    // Column titles and rows from "Pont" on, then the two summary lines; CR LF line ends.
    std::string CopyText() const;
    void btnNewClick();
    void btnCopyClick();
    std::function<void()> OnNewMeasure; // "Új mérés"
    std::function<void()> OnClose;      // the window was closed
    TPtArray Points;
    std::vector<std::string> Names;
    bool Closed = false;
    QLabel* lblDist = nullptr;
    QLabel* lblArea = nullptr;
    QTableWidget* gridPoints = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};
