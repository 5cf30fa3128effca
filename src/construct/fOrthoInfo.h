#pragma once
// The window "Ortogonális méretek" beside the orthogonal dimensions tool: the base line and the
// abscissa and ordinate of each measured point on it. Every report replaces the table.
#include "model/uGeometry.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

class TOrthoInfoForm : public QWidget {
public:
    explicit TOrthoInfoForm(QWidget* owner);
    // Abscissas from a along a→b, ordinates positive to the left; empty names are free positions.
    void ShowOrthoMeasures(bool hasBase, TPt a, TPt b, const std::string& nameA, const std::string& nameB,
                           const TPtArray& points, const std::vector<std::string>& names);
    // The header, then name, abscissa and ordinate per row, tab-separated, CR LF line ends.
    std::string CopyText() const;
    void btnNewBaseClick();
    void btnClearClick();
    void btnCopyClick();
    std::function<void()> OnNewBase; // "Új alapvonal"
    std::function<void()> OnClear;   // "Pontok törlése", and the window was closed
    bool HasBase = false;
    TPt A, B;
    std::string NameA, NameB;
    TPtArray Points;
    std::vector<std::string> Names;
    QLabel* lblBase = nullptr;
    QTableWidget* gridPoints = nullptr;
    QPushButton* btnNewBase = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};
