#pragma once
// The window "Ortogonális méretek" beside the orthogonal dimensions tool: the base line and the
// abscissa and ordinate of each measured point. Until its table is built it keeps what it is given
// and says that it is not built yet.
#include "model/uGeometry.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;

class TOrthoInfoForm : public QWidget {
public:
    explicit TOrthoInfoForm(QWidget* owner);
    void ShowOrthoMeasures(bool hasBase, TPt a, TPt b, const std::string& nameA, const std::string& nameB,
                           const TPtArray& points, const std::vector<std::string>& names);
    std::function<void()> OnNewBase; // "Új alapvonal"
    std::function<void()> OnClear;   // "Pontok törlése", and the window was closed
    bool HasBase = false;
    TPt A, B;
    std::string NameA, NameB;
    TPtArray Points;
    std::vector<std::string> Names;
    QLabel* lblBase = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};
