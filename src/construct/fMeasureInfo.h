#pragma once
// The window "Távolság + Terület" beside the distance and area tool: the clicked points with
// their distances, length and area. Until its table is built it keeps what it is given and says
// that it is not built yet.
#include "model/uGeometry.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;

class TMeasureInfoForm : public QWidget {
public:
    explicit TMeasureInfoForm(QWidget* owner);
    // The tool's points with their names (empty: a free position) and whether the line is closed.
    void ShowMeasure(const TPtArray& points, const std::vector<std::string>& names, bool closed);
    std::function<void()> OnNewMeasure; // "Új mérés"
    std::function<void()> OnClose;      // the window was closed
    TPtArray Points;
    std::vector<std::string> Names;
    bool Closed = false;
    QLabel* lblDist = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};
