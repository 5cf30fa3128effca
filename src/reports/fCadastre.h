#pragma once
// The land-register window "Földmérési földkönyv" of one map: its properties, land data, owners
// and entries in four tabs, loading further land-register files or packages into the map, and
// copying or saving the visible table.
#include "reports/fReportWindow.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QTabWidget;
class TMapDoc;

class TCadastreForm : public TReportForm {
    Q_OBJECT
public:
    TCadastreForm(QWidget* parent, TMapDoc* doc, std::function<void()> onDocChanged);
    ~TCadastreForm() override;

    void RefreshReport() override { RefreshTables(); }
    void RefreshTables();
    const TReportTable* CurrentTable() const override;
    void btnLoadClick();
    // Reads the land-register files or packages into the map and refreshes the tables; returns the
    // properties read. message gets the errors, or the note that nothing held a land register.
    int32_t LoadFiles(const std::vector<std::string>& files, std::string& message);

    QLabel* lblInfo;
    QTabWidget* Pages;
    TReportGrid* gridParcels;
    TReportGrid* gridLand;
    TReportGrid* gridOwners;
    TReportGrid* gridEntries;
    QPushButton* btnLoad;
    QCheckBox* chkOnlyChange;

private:
    std::array<std::unique_ptr<TReportTable>, 4> Tables;
    std::array<TReportGrid*, 4> Grids{};
    std::function<void()> OnDocChanged;
    std::string OpenFolder;
};

// Shows the window for map modally; onDocChanged runs after a load read something.
void ShowCadastreForm(TMapDoc* map, const std::function<void()>& onDocChanged);
