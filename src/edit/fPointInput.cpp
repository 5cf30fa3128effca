#include "edit/fPointInput.h"

#include "data/uTemplateCatalog.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <memory>

namespace {
QLineEdit* Box(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// A number as the user writes it: "650 000,5", "1 234,5", "650000.5".
bool ReadTypedBox(const QLineEdit* box, double& v) {
    return TryReadTypedFloat(box->text().toStdString(), v);
}
} // namespace

TPointForm::TPointForm(TMapDoc& map, QWidget* parent) : QDialog(parent), Map(&map) {
    setObjectName("PointForm");
    setWindowTitle("Pont kézi bevitele");
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdNo = Box(this, "EdNo");
    EdNo->setPlaceholderText("üres: automatikus");
    EdY = Box(this, "EdY");
    EdX = Box(this, "EdX");
    EdZ = Box(this, "EdZ");
    CbLayer = new QComboBox(this);
    CbLayer->setObjectName("CbLayer");
    form->addRow("Pontszám:", EdNo);
    form->addRow("Y (kelet):", EdY);
    lblX = new QLabel("X (észak):", this);
    lblX->setObjectName("lblX");
    lblX->setBuddy(EdX);
    form->addRow(lblX, EdX);
    form->addRow("Magasság:", EdZ);
    form->addRow("Réteg:", CbLayer);
    col->addLayout(form);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    col->addWidget(lblInfo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnAdd = new QPushButton("Felvesz", this);
    btnAdd->setObjectName("btnAdd");
    btnAdd->setDefault(true);
    btnClose = new QPushButton("Bezár", this);
    btnClose->setObjectName("btnClose");
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnClose);
    col->addLayout(buttons);
    // The Y box comes first in the tab order and takes the focus.
    setTabOrder(EdY, EdX);
    setTabOrder(EdX, EdZ);
    setTabOrder(EdZ, EdNo);
    setTabOrder(EdNo, CbLayer);
    EdY->setFocus();

    for (const TLayerListItem& l : LayersOfGeometry(*map.Template, {lgPoint, lgAny})) {
        CbLayer->addItem(QString::fromStdString(l.Text), l.No);
        if (l.No == map.DefPointLayer) CbLayer->setCurrentIndex(CbLayer->count() - 1);
    }

    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TPointForm::btnAddClick() {
    double y = 0, x = 0;
    if (!ReadTypedBox(EdY, y) || !ReadTypedBox(EdX, x)) {
        MessageDlg(this, "Hibás koordináta.", mtError, mbOK);
        return;
    }
    // An empty height box means a point without height; a typed one is stored or refused, never lost.
    double z = 0;
    const bool hasZ = !Trim(EdZ->text().toStdString()).empty();
    if (hasZ && !ReadTypedBox(EdZ, z)) {
        MessageDlg(this, "Hibás magasság.", mtError, mbOK);
        return;
    }
    const std::string no = Trim(EdNo->text().toStdString());
    if (!no.empty() && Map->FindPointByNo(no) &&
        MessageDlg(this, "Már létezik " + EdNo->text().toStdString() + " pontszámú pont. Mégis felveszi?",
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;

    Map->PushUndo("Pont kézi bevitel", false);
    auto p = std::make_unique<TMapPoint>();
    p->X = y;
    p->Y = x;
    p->No = no;
    if (hasZ) {
        p->Z = z;
        p->HasZ = true;
    }
    p->Layer = CbLayer->currentIndex() >= 0 ? CbLayer->currentData().toInt() : Map->DefPointLayer;
    TMapPoint* point = p.get();
    Map->ApplyLayerDefaults(point);
    Map->AddObject(std::move(p));
    Map->AfterObjectChanged(point, false);
    Map->SetModified(true);

    lblInfo->setText(QString::fromStdString(fmt::format("Felvéve: {}  (Y={}, X={})", point->No,
                                                        FormatDecimal(point->X), FormatDecimal(point->Y))));
    if (OnPointAdded) OnPointAdded(point);
    for (QLineEdit* e : {EdNo, EdY, EdX, EdZ}) e->clear();
    EdY->setFocus();
}

void ShowPointInputDialog(TMapDoc& map, const TPointAdded& onPointAdded, QWidget* parent) {
    TPointForm form(map, parent);
    form.OnPointAdded = onPointAdded;
    ExecModal(form);
}
