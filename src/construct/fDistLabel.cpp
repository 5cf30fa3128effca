// The distance label dialog, without settings of its own yet.
#include "construct/fDistLabel.h"

#include "model/uModel.h"

#include <QLabel>
#include <QVBoxLayout>

TDistLabelForm::TDistLabelForm(QWidget* parent) : QDialog(parent) {
    setObjectName("DistLabelForm");
    setWindowTitle("Távolság megírás");
    auto* layout = new QVBoxLayout(this);
    lblCaption = new QLabel(this);
    lblCaption->setObjectName("lblCaption");
    layout->addWidget(lblCaption);
    rgScope = new QWidget(this);
    rgScope->setObjectName("rgScope");
    layout->addWidget(rgScope);
}

void TDistLabelForm::Setup(TMapDoc& map, bool wholeObject) {
    Map = &map;
    rgScope->setEnabled(wholeObject);
}

void TDistLabelForm::Validate() {}

void TDistLabelForm::SaveSettings() {}

int32_t TDistLabelForm::LayerNo() const {
    return -1;
}

void TDistLabelForm::MakeLabel(TTextEnt& text, TPt a, TPt b) const {
    text.X = (a.X + b.X) / 2;
    text.Y = (a.Y + b.Y) / 2;
}

int TDistLabelForm::exec() {
    return QDialog::Rejected;
}
