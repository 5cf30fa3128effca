/*
 * Declares a window that keeps the computed data, the tables made from it and the grids that
 * display them. A refresh renews all three in that order, and the current tab decides which table
 * CurrentTable returns.
 */
#pragma once
// The condominium lists window "Társasház listák" of a map and its sibling level maps.
#include "reports/fReportWindow.h"
#include "reports/uCondoLists.h"

#include <array>
#include <memory>

class QTabWidget;
class TMapDoc;

class TCondoListsForm : public TReportForm {
    Q_OBJECT
public:
    TCondoListsForm(QWidget* parent, TMapDoc* doc);
    ~TCondoListsForm() override;

    void RefreshReport() override { RefreshLists(); }
    void RefreshLists();
    const TReportTable* CurrentTable() const override;

    QTabWidget* Pages;
    TReportGrid* gridRooms;
    TReportGrid* gridSummary;
    TReportGrid* gridAddress;
    TReportGrid* gridArea;
    std::unique_ptr<TCondoData> Data;

private:
    // Owned here and matched to Grids by index; null before the first RefreshLists.
    std::array<std::unique_ptr<TReportTable>, 4> Tables;
    std::array<TReportGrid*, 4> Grids{};
};

void ShowCondoListsForm(TMapDoc* map);
