#include "construct/fMeasureInfo.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

TMeasureInfoForm::TMeasureInfoForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName("MeasureInfoForm");
    setWindowTitle("Távolság + Terület");
    auto* layout = new QVBoxLayout(this);
    lblDist = new QLabel("Kattintson a pontokra a térképen.", this);
    lblDist->setObjectName("lblDist");
    layout->addWidget(lblDist);
    auto* note = new QLabel("A mérés táblázata még nem készült el.", this);
    layout->addWidget(note);
}

void TMeasureInfoForm::ShowMeasure(const TPtArray& points, const std::vector<std::string>& names,
                                   bool closed) {
    Points = points;
    Names = names;
    Closed = closed;
    lblDist->setText(QString("Pontok: %1%2").arg(points.size()).arg(closed ? " (zárt)" : ""));
}

void TMeasureInfoForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (OnClose) OnClose();
}
