#pragma once
// TCodePickForm: choosing one item of a long template code list (for example the thousands of
// settlements of TELEPULES_ID) by typing part of its name, with or without Hungarian accents and in
// any letter case, or its code.
#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TCodeList;
class TStringGridView;

class TCodePickForm : public QDialog {
    Q_OBJECT
public:
    explicit TCodePickForm(QWidget* parent = nullptr);

    // The list is not owned and must outlive the form.
    void Setup(const std::string& caption, const TCodeList& codeList, const std::string& code);
    void Filter();
    // The item of the current row, -1 when none.
    int32_t ChosenIndex() const;

    void edSearchChange();
    // True when the key moved the grid's row (and is consumed).
    bool edSearchKeyDown(int key);
    void GridDblClick();

    QWidget* pnlTop;
    QLabel* lblSearch;
    QLineEdit* edSearch;
    QLabel* lblInfo;
    TStringGridView* Grid;
    QWidget* pnlButtons;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    const TCodeList* CodeList = nullptr;
    std::vector<std::string> SearchKeys;
    std::string InitialCode;
    std::vector<int32_t> Shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// True with the chosen item's code when the user confirms a row; otherwise code is unchanged.
// Without a code list nothing is shown.
bool PickCode(const std::string& caption, const TCodeList* codeList, std::string& code);
