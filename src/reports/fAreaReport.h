#pragma once
// The area statement window "Területkimutatás": the statement, built-up ratio and rights tables
// of the active map on three pages, the options that choose states, parcels and detail, the
// assessment district of the gold-crown values, and the editor of the rights not drawn on the map.
// Every change of the rights is one undo step "Területkimutatás: jogok" of the map.
#include "reports/fReportWindow.h"
#include "reports/uAreaReport.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QWidget;

class TAreaReportForm : public TReportForm {
    Q_OBJECT
public:
    explicit TAreaReportForm(QWidget* parent = nullptr);
    ~TAreaReportForm() override;

    void Bind(TMapDoc* doc, std::function<void(QObject*)> onChanged);
    void RefreshReport() override { Recompute(); }
    void Recompute();
    const TReportTable* CurrentTable() const override;
    int32_t SelectedRightIndex() const;
    void UpdateRightButtons();
    void SaveManualRights(const TAreaRightArray& rights);

    void OptionChange();
    void btnBecsloClick();
    void gridRightsSelection();
    void btnRightNewClick();
    void btnRightEditClick();
    void btnRightDeleteClick();

    QComboBox* cbStates;
    QComboBox* cbDetail;
    QComboBox* cbScope;
    QLineEdit* edBecslo;
    QPushButton* btnBecslo;
    QCheckBox* chkFinal;
    QCheckBox* chkRights;
    QCheckBox* chkNote;
    QTabWidget* Pages;
    QWidget* tsArea;
    QWidget* tsBuilt;
    QWidget* tsRights;
    TReportGrid* gridArea;
    TReportGrid* gridBuilt;
    TReportGrid* gridRights;
    QPushButton* btnRightNew;
    QPushButton* btnRightEdit;
    QPushButton* btnRightDelete;

    std::unique_ptr<TAreaReport> Report;
    std::unique_ptr<TReportTable> AreaTable, BuiltTable, RightsTable;
    int32_t DistrictOverride = 0;
    std::string DistrictCaption;
    std::function<void(QObject*)> OnChanged;

private:
    std::vector<std::string> OfferedParcelNumbers() const;
    void PageChanged();
};

// Opens the window for doc; onChanged is told after the window changed the map.
void ShowAreaReportDialog(TMapDoc* doc, std::function<void(QObject*)> onChanged);
