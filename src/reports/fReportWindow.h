#pragma once
// The report window every report of the program is built on: one or more TReportTable grids, a
// dark red warning line, and the buttons that copy the current table as a table or a picture,
// save it to a file, recompute it and close. A window derives from TReportForm, puts its option
// controls and grids into OptionsBox and GridBox, and builds its table in RefreshReport. No button
// is the default unless the window makes one so (Esc closes every report window).
#include "reports/fReportGrid.h"
#include "reports/uReportTable.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;
class TMapDoc;

// Grid of a report: every cell's text, bold heading rows and cells, alignment, and spanning cells
// drawn over their covered cells; columns as wide as their single cells. The grid reads the table
// as it draws: the table must stay until the grid is filled again.
void FillGridFromReport(TReportGrid* grid, const TReportTable* table);
// A push button named after its component, with its caption and hint (none when null).
QPushButton* ReportButton(QWidget* parent, const char* name, const char* caption, const char* hint);
// A grid as report windows show them: no fixed rows, whole rows selected, alternate rows shaded.
TReportGrid* NewReportGrid(QWidget* parent, const char* name);

// The filter of the standard report save: RTF, HTML, CSV, SVG.
inline constexpr const char* ReportSaveFilter =
    "RTF (Word, Writer) (*.rtf)|*.rtf|HTML (Word, Writer, böngésző) (*.html)|*.html|CSV (táblázatkezelő) "
    "(*.csv)|*.csv|SVG rajz (*.svg)|*.svg";

class TReportForm : public QDialog {
    Q_OBJECT
public:
    explicit TReportForm(QWidget* parent, const char* name);
    ~TReportForm() override;

    // Recomputes from the document and refills the grids.
    virtual void RefreshReport() = 0;
    // The table the copy and save buttons act on (the visible page's); nullptr before the first one.
    virtual const TReportTable* CurrentTable() const { return Table.get(); }

    void btnCopyTableClick();
    void btnCopyPictureClick();
    void btnSaveClick();
    void btnRefreshClick();

    QVBoxLayout* OptionsBox; // option controls, above the warning
    QLabel* lblWarn;
    QVBoxLayout* GridBox;
    QPushButton* btnCopyTable;
    QPushButton* btnCopyPicture;
    QPushButton* btnSave;
    QPushButton* btnRefresh;
    QPushButton* btnClose;
    QPushButton* btnOK; // hidden: a queued OK closes the window through it

protected:
    // The computation's warnings, one a line: shown in one line, in full as the hint.
    void ShowWarnings(const std::string& messages);
    // The save dialog's proposed file name and filter; the extensions appended to a name without one
    // follow the filter's entries in order.
    std::string SaveFileName = "riport";
    std::string SaveFilter = ReportSaveFilter;
    std::vector<std::string> SaveExtensions = {".rtf", ".html", ".csv", ".svg"};

public:
    // A save that takes longer than this shows its progress.
    int SaveProgressDelayMs = 2000;

protected:
    TMapDoc* Doc = nullptr;
    std::unique_ptr<TReportTable> Table;

private:
    // Runs a copy or save; its error is shown and the window stays open. Memory that ran out is
    // logged and told with outOfMemory.
    template <class F> void Run(F action, const char* outOfMemory);
    void SaveWithProgress(const TReportTable& table, const std::string& fileName);
};
