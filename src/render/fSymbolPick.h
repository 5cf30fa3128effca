#pragma once
// The symbol picker: a modal list of a template's symbols with pictures and a ranked search that
// ignores accents. Every place that chooses a symbol goes through PickSymbol: symbol fields and
// the forms below render/ through the picker the application object hands to uSymbolField.
#include "model/uSymbolSearch.h"
#include "model/uTemplate.h"

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRect;
class QTableView;
class TSymbolPickModel;

class TSymbolPickForm : public QDialog {
    Q_OBJECT
public:
    explicit TSymbolPickForm(QWidget* parent = nullptr);

    // Offers the template's symbols (only coded ones with codesOnly) and searches initialText.
    void Setup(const TTemplate* t, const std::string& currentId, const std::string& noneText, bool codesOnly,
               const std::string& initialText);
    void RefreshList();

    // The rows shown, the no-symbol row included; data rows count from 0.
    int32_t RowCount() const;
    // The symbol of a row, nullptr for the no-symbol row or a row that is not there.
    const TSymbol* RowSymbol(int32_t row) const;
    int32_t CurrentRow() const;
    void SetCurrentRow(int32_t row);
    // The symbol of the current row (nullptr for the no-symbol row or no row).
    const TSymbol* SelectedSymbol() const;
    // A row is current: id is its symbol's id, "" for the no-symbol row.
    bool CurrentId(std::string& id) const;

    void edSearchChange();
    // True when the key moved the current row (and is consumed).
    bool edSearchKeyDown(int key);
    // A printable character typed in the grid goes to the search box; true when taken.
    bool GridUTF8KeyPress(const QString& text);
    void GridDblClick();
    void GridDrawCell(QPainter& painter, const QRect& cell, int32_t row) const;
    void FormShow();
    void btnOKClick();

    QLabel* lblSearch;
    QLineEdit* edSearch;
    QLabel* lblInfo;
    QTableView* Grid;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TSymbolArray Offered;
    TSymbolArray Rows; // nullptr is the no-symbol row
    std::string NoneText;
    std::string CurrentSymbolId;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int32_t FullyVisibleRows() const;
    void CentreCurrentRow();
    TSymbolPickModel* Model;
};

// Shows the picker; true when it closed with OK on a row: id is then that row's symbol id, or ""
// for the no-symbol row. False (id "") otherwise.
bool PickSymbol(const TTemplate* t, const std::string& currentId, const std::string& noneText, bool codesOnly,
                const std::string& initialText, std::string& id);
