#pragma once
// The GML import report window ("Import összesítő"): the imported objects per layer, the
// duplicates and orphan detail points among them with select, locate and delete, and the import's
// messages.
#include "eing/uGmlReport.h"
#include "model/uGeometry.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TReportGrid;
class QWidget;
class TMapDoc;
class TReportTable;

using TGmlIdsCallback = std::function<void(const TIdArray&)>;

class TGmlReportForm : public QDialog {
public:
    explicit TGmlReportForm(QWidget* parent = nullptr);
    ~TGmlReportForm() override;

    void Prepare(TMapDoc* doc, int32_t first, const std::string& importText, const std::string& messages);
    // Rebuilds the report from the document and refills both grids.
    void Refresh();
    // The table of the page shown; nullptr on the messages page.
    const TReportTable* VisibleTable() const;
    void UpdateButtons();
    // Issue indexes of the selected grid rows, top to bottom.
    std::vector<int32_t> SelectedIssueRows() const;
    void DeleteSelected();
    const TGmlReport& Report() const { return FReport; }
    int32_t DeletedCount() const { return Deleted; }

    void btnAllRowsClick();
    void btnSelectClick();
    void btnCopyClick();
    void btnSaveClick();
    void cbFilterChange();
    void gridIssuesDblClick();
    void PagesChange();

    TGmlIdsCallback OnSelect;
    TGmlIdsCallback OnLocate;
    std::function<void()> OnDeleted;
    bool Quiet = false; // no message boxes (callers without a user)

    QLabel* lblSummary;
    QTabWidget* Pages;
    QWidget* tsLayers;
    QWidget* tsIssues;
    QWidget* tsMessages;
    TReportGrid* gridLayers;
    TReportGrid* gridIssues;
    QPlainTextEdit* memMessages;
    QLabel* lblFilter;
    QComboBox* cbFilter;
    QPushButton* btnAllRows;
    QPushButton* btnSelect;
    QPushButton* btnDelete;
    QPushButton* btnCopy;
    QPushButton* btnSave;
    QPushButton* btnClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMapDoc* Doc = nullptr;
    int32_t First = 0;
    std::string ImportText;
    TGmlReport FReport;
    std::unique_ptr<TReportTable> LayerTable;
    std::unique_ptr<TReportTable> IssueTable;
    std::vector<int32_t> IssueRows; // issue index of each data row of gridIssues
    int32_t Deleted = 0;
};

// Shows the report of the objects from first on modally; true when objects were deleted in it.
// onSelect and onLocate get the ids of listed objects; onDeleted runs after each deletion.
bool ShowGmlReportDialog(TMapDoc* doc, int32_t first, const std::string& importText,
                         const std::string& messages, const TGmlIdsCallback& onSelect,
                         const TGmlIdsCallback& onLocate, const std::function<void()>& onDeleted);
