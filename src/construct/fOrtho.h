#pragma once
// TOrthoForm ("Ortogonális mérés"): points set out from a picked baseline by abscissa and ordinate,
// with the measured end length that scales the abscissas and the optional dimension page. The
// dialog computes the rows on every change and hands itself to a preview callback; the caller
// creates the points.
#include "construct/uBaseline.h"
#include "model/uTemplate.h"

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDimPage;

// A number as the user writes it ("1 234,5", "12.5"); false for no number.
bool ParseLocalNumber(const std::string& text, double& value);

class TOrthoForm : public QDialog {
    Q_OBJECT
public:
    explicit TOrthoForm(QWidget* parent = nullptr);

    // tmpl may be nullptr: no dimension page and no layer choice then.
    void Setup(TPt a, TPt b, const std::string& textA, const std::string& textB, TTemplate* tmpl);
    void Recalc();
    void InputChange();
    // Tab and Shift+Tab walk the cells row by row; Tab past the last cell appends a row.
    bool GridKeyDown(int key, bool shift);
    int32_t SelectedPointLayer() const;
    bool WantsDims() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TPt A, B;
    double BaseLength = 0;
    double Factor = 1;
    TOrthoRows Rows;
    int32_t BadRows = 0;
    TTemplate* Template = nullptr;
    std::function<void(TOrthoForm&)> OnPreview;

    QTabWidget* pcPages;
    QLabel* lblBase;
    QLineEdit* edEndLength;
    QLabel* lblEndInfo;
    QComboBox* cbLayer;
    QLabel* lblHelp;
    QTableWidget* Grid;
    TDimPage* DimPage = nullptr; // nullptr without a page maker
    QLabel* lblResult;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    bool Filling = false;
};

// What the dialog gave: Ok is at least one row and no bad row.
struct TOrthoDialogResult {
    bool Ok = false;
    TOrthoRows Rows;
    bool WantsDims = false;
    double BaseLength = 0;
    bool TemplateChanged = false;
};

// Shows the dialog modally; on OK stores the dimension page and the chosen point layer into tmpl.
TOrthoDialogResult RunOrthoDialog(TPt a, TPt b, const std::string& textA, const std::string& textB,
                                  TTemplate* tmpl, std::function<void(TOrthoForm&)> preview,
                                  QWidget* parent = nullptr);
