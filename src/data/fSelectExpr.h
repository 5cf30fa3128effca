#pragma once
// The selection window: objects of one map chosen by an expression, by values of fields and
// variables, by position against the selected objects or by relation to the selected points, and
// combined with the selection by a mode. A non-modal tool window, at most one, bound to one map;
// it never calls the main window: the select and zoom callbacks come with every ShowSelectExpr.
#include "data/uSelectExpr.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TMapDoc;
class TRadioGroup;

using TSelectIds = std::function<void(TMapDoc*, const TIdArray&)>;

class TSelectExprForm : public QWidget {
public:
    explicit TSelectExprForm(QWidget* parent = nullptr);
    ~TSelectExprForm() override;

    // ---- handlers
    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void btnCloseClick(QObject* Sender);
    void CbTableChange(QObject* Sender);
    void lbFieldsDblClick(QObject* Sender);
    void memExprChange(QObject* Sender);
    void GridValuesEditingDone(QObject* Sender);
    void ChkAnyChange(QObject* Sender);
    void btnToExprClick(QObject* Sender);
    void PageControl1Change(QObject* Sender);
    void RgRelClick(QObject* Sender);
    void RgRelationClick(QObject* Sender);
    void btnSelectClick(QObject* Sender);

    // ---- work
    void FillTables(const std::string& tableId);
    const TTableDef* CurrentTable() const;
    void FillFieldList();
    void FillValueGrid();
    // The occurring values of a value-grid data row (0-based), built on first use.
    const std::vector<std::string>& ValueListForRow(int32_t row);
    std::string BuildCondition() const;
    void UpdateValueExpr();
    void UpdateRefText();
    bool RunSelection();
    TIdArray SelectedIds() const;

    TMapDoc* Map = nullptr;
    TSelectIds OnSelectIds;
    TSelectIds OnZoomIds;

    QLabel* lblTable = nullptr;
    QComboBox* CbTable = nullptr;
    QLabel* lblMode = nullptr;
    QComboBox* CbMode = nullptr;
    QCheckBox* ChkZoom = nullptr;
    QLabel* lblResult = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnSelect = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsExpr = nullptr;
    QLabel* lblFields = nullptr;
    QListWidget* lbFields = nullptr;
    QPlainTextEdit* memExpr = nullptr;
    QLabel* lblStatus = nullptr;
    QPlainTextEdit* memHelp = nullptr;
    QWidget* tsValue = nullptr;
    QLabel* lblValueHint = nullptr;
    QTableWidget* GridValues = nullptr;
    QCheckBox* ChkAny = nullptr;
    QPushButton* btnToExpr = nullptr;
    QLabel* lblValueExpr = nullptr;
    QWidget* tsLocation = nullptr;
    QLabel* lblLocRef = nullptr;
    TRadioGroup* RgRel = nullptr;
    QLabel* lblDist = nullptr;
    QLineEdit* edDist = nullptr;
    QLabel* lblLocHint = nullptr;
    QWidget* tsRelation = nullptr;
    QLabel* lblRelRef = nullptr;
    TRadioGroup* RgRelation = nullptr;
    QLabel* lblRelTol = nullptr;
    QLineEdit* edRelTol = nullptr;
    QLabel* lblRelHint = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ShowResult(const std::string& text, bool error);
    std::vector<std::string> TableIds;
    std::vector<std::string> RowKeys;
    std::vector<bool> RowNumeric;
    std::vector<std::unique_ptr<std::vector<std::string>>> RowValues;
};

void ShowSelectExpr(TMapDoc* map, const std::string& tableId, TSelectIds onSelectIds, TSelectIds onZoomIds);
void CloseSelectExprFor(TMapDoc* map);
void NotifySelectExprSelection(TMapDoc* map);
TSelectExprForm* SelectExprFormInstance();
