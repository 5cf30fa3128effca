#include "construct/fOrthoInfo.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

TOrthoInfoForm::TOrthoInfoForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName("OrthoInfoForm");
    setWindowTitle("Ortogonális méretek");
    auto* layout = new QVBoxLayout(this);
    lblBase = new QLabel("Válasszon alapvonalat a térképen.", this);
    lblBase->setObjectName("lblBase");
    layout->addWidget(lblBase);
    auto* note = new QLabel("A méretek táblázata még nem készült el.", this);
    layout->addWidget(note);
}

void TOrthoInfoForm::ShowOrthoMeasures(bool hasBase, TPt a, TPt b, const std::string& nameA,
                                       const std::string& nameB, const TPtArray& points,
                                       const std::vector<std::string>& names) {
    HasBase = hasBase;
    A = a;
    B = b;
    NameA = nameA;
    NameB = nameB;
    Points = points;
    Names = names;
    lblBase->setText(hasBase ? QString::fromStdString("Alapvonal: " + nameA + " – " + nameB)
                             : QString("Válasszon alapvonalat a térképen."));
}

void TOrthoInfoForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (OnClear) OnClear();
}
