#pragma once
// The layer statistics window: objects per layer and kind with lengths, areas and perimeters, of
// the whole map or of the selection, copied as tab text.
#include "reports/uMapStats.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TMapDoc;

class TStatsForm : public QDialog {
    Q_OBJECT
public:
    explicit TStatsForm(QWidget* parent = nullptr);

    void Prepare(TMapDoc* doc);
    void RefreshStats();
    void btnCopyClick();
    // The column titles and every row, the total included, TAB between cells, CRLF after each line.
    std::string StatsGridText() const;

    QRadioButton* rbAll;
    QRadioButton* rbSel;
    QLabel* lblInfo;
    QTableWidget* Grid;
    QPushButton* btnCopy;
    QPushButton* btnClose;
    QPushButton* btnOK; // hidden: a queued OK closes the window through it

private:
    TMapDoc* Doc = nullptr;
};

void ShowStatsDialog(TMapDoc* doc);
