/*
 * Lets the user sort the open maps into an FH and a GEOD group and choose the FH colour and the
 * point-block scale for a DXF / DWG export. ExecuteDesignDxfDialog drives it: SetMaps fills both
 * lists and loads the stored options, SelectedMaps turns the ticks back into map pointers, and
 * StoreSettings runs only after an accepted OK. Both lists hold one row per map in the order of
 * Maps, so a row index means the same map in either list. A row may be ticked in one list at most,
 * which the two click handlers enforce.
 */
#include "exchange/dxf/fDesignDxf.h"

#include "exchange/dxf/uDxfExport.h"
#include "model/uMapDoc.h"
#include "model/uTemplateText.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uTextTone.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <fmt/format.h>

// A null map or a map without a template counts as not a design map, so callers need no check of
// their own.
bool IsDesignProfile(const TMapDoc* map) {
    return map != nullptr && map->Template != nullptr && SameTextAscii(map->Template->profile, "tervezesi");
}

// Builds and wires the controls only; the lists stay empty and no radio button is ticked until
// SetMaps runs.
TDesignDxfForm::TDesignDxfForm(QWidget* parent) : QDialog(parent) {
    setObjectName("DesignDxfForm");
    setWindowTitle(Q("Tervezési alaptérkép – DXF / DWG mentés"));
    auto* root = new QVBoxLayout(this);
    lblFh = Named(new QLabel(Q("FH térképek (ingatlan-nyilvántartás, FH_ rétegek, 0 szint):")), "lblFh");
    clbFh = Named(new QListWidget, "clbFh");
    lblGeod = Named(new QLabel(Q("GEOD térképek (felmérés, GEOD_ rétegek, valós magasság):")), "lblGeod");
    clbGeod = Named(new QListWidget, "clbGeod");
    root->addWidget(lblFh);
    root->addWidget(clbFh);
    root->addWidget(lblGeod);
    root->addWidget(clbGeod);

    gbFhColor = Named(new QGroupBox(Q("Az FH rétegek színe")), "gbFhColor");
    auto* colorRow = new QHBoxLayout(gbFhColor);
    rbFhLayer = Named(new QRadioButton(Q("Réteg szerint")), "rbFhLayer");
    rbFhSingle = Named(new QRadioButton(Q("Egy szín:")), "rbFhSingle");
    cbtnFhColor = Named(new QPushButton, "cbtnFhColor");
    lblAci = Named(new QLabel("ACI 8"), "lblAci");
    colorRow->addWidget(rbFhLayer);
    colorRow->addWidget(rbFhSingle);
    colorRow->addWidget(cbtnFhColor);
    colorRow->addWidget(lblAci);
    root->addWidget(gbFhColor);

    gbPtScale = Named(new QGroupBox(Q("A pontok blokkjainak léptéke")), "gbPtScale");
    auto* scaleRow = new QHBoxLayout(gbPtScale);
    rbPtMap = Named(new QRadioButton(Q("A térkép méretaránya szerint")), "rbPtMap");
    rbPtCustom = Named(new QRadioButton(Q("Egyedi lépték:")), "rbPtCustom");
    edPtScale = Named(new QLineEdit("0.1"), "edPtScale");
    scaleRow->addWidget(rbPtMap);
    scaleRow->addWidget(rbPtCustom);
    scaleRow->addWidget(edPtScale);
    root->addWidget(gbPtScale);

    lblInfo = Named(
        new QLabel(Q("Egy térkép vagy FH, vagy GEOD lehet. A több FH (GEOD) térkép azonos nevű rétegei a "
                     "rajzban egy rétegbe kerülnek. A blokkok 1:1000-en készülnek; a méretarány szerinti "
                     "lépték 1:500-on 0,5. A rejtett térképek rétegei kikapcsolva kerülnek a rajzba.")),
        "lblInfo");
    lblInfo->setWordWrap(true);
    root->addWidget(lblInfo);

    auto* buttons = new QHBoxLayout;
    btnCancel = Named(new QPushButton(Q("Mégse")), "btnCancel");
    btnOK = Named(new QPushButton(Q("Mentés")), "btnOK");
    btnOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    root->addLayout(buttons);

    // itemChanged also fires when code sets a tick, not just on a user's click, so whoever changes
    // ticks from code has to block the signals first.
    connect(clbFh, &QListWidget::itemChanged, this, [this] { clbFhClickCheck(); });
    connect(clbGeod, &QListWidget::itemChanged, this, [this] { clbGeodClickCheck(); });
    connect(rbFhLayer, &QRadioButton::toggled, this, [this] { OptionsChange(); });
    connect(rbFhSingle, &QRadioButton::toggled, this, [this] { OptionsChange(); });
    connect(rbPtMap, &QRadioButton::toggled, this, [this] { OptionsChange(); });
    connect(rbPtCustom, &QRadioButton::toggled, this, [this] { OptionsChange(); });
    // TColor keeps red in the lowest byte, then green, then blue: red 255, green 128, blue 0 is
    // 0x0080FF. The same order is used to unpack the colour for the picker and to pack the answer.
    connect(cbtnFhColor, &QPushButton::clicked, this, [this] {
        QColorDialog dlg(QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF)),
                         this);
        if (ExecModal(dlg) != mrOK) return;
        QColor c = dlg.currentColor();
        // Naming the button as sender marks this as the user's choice, so FhColorChanged also
        // switches to the single-colour option.
        SetFhColor(TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16), cbtnFhColor);
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TDesignDxfForm::ShowColor() {
    ShowColourSwatch(cbtnFhColor, Color);
}

void TDesignDxfForm::SetFhColor(TColor c, QObject* sender) {
    Color = c;
    ShowColor();
    FhColorChanged(sender);
}

// The map pointers are only borrowed: they have to stay valid until SelectedMaps has been called.
void TDesignDxfForm::SetMaps(const std::vector<TMapDoc*>& maps) {
    Maps = maps;
    // Without the blockers each setCheckState below would run the click handlers while the two
    // lists are still half filled.
    QSignalBlocker b1(clbFh), b2(clbGeod);
    clbFh->clear();
    clbGeod->clear();
    for (TMapDoc* m : maps) {
        // FH goes first: a map that meets both tests is ticked under FH only, and one that meets
        // neither starts unticked in both lists.
        bool fh = m->Template != nullptr && IsEingProfile(m->Template->exportFormat);
        bool geod = !fh && IsDesignProfile(m);
        auto* a = new QListWidgetItem(Q(m->Name), clbFh);
        a->setFlags(a->flags() | Qt::ItemIsUserCheckable);
        a->setCheckState(fh ? Qt::Checked : Qt::Unchecked);
        auto* g = new QListWidgetItem(Q(m->Name), clbGeod);
        g->setFlags(g->flags() | Qt::ItemIsUserCheckable);
        g->setCheckState(geod ? Qt::Checked : Qt::Unchecked);
    }
    const TSettingsDesignDxf& s = AppSettings.DesignDxf;
    (s.fhSingleColor ? rbFhSingle : rbFhLayer)->setChecked(true);
    Color = s.fhColor;
    ShowColor();
    (s.ptScaleCustom ? rbPtCustom : rbPtMap)->setChecked(true);
    // Trailing zeros are cut for display: "0.100000" becomes "0.1" and "2.000000" becomes "2". The
    // search for a point protects whole numbers, as "100" would otherwise shrink to "1".
    std::string scale = FormatFloatInv(s.ptScale, 6);
    if (scale.find('.') != std::string::npos) {
        while (scale.back() == '0') scale.pop_back();
        if (scale.back() == '.') scale.pop_back();
    }
    edPtScale->setText(Q(scale));
    // The null sender refreshes the ACI label without ticking the single-colour button, so the
    // stored layer/single choice set above survives.
    FhColorChanged(nullptr);
    OptionsChange();
}

// The signal does not say which row changed, so all rows are gone through. Rows were exclusive
// before the click, so only the newly ticked one can conflict, and the list clicked last wins.
void TDesignDxfForm::clbFhClickCheck() {
    QSignalBlocker b(clbGeod);
    for (int i = 0; i < clbFh->count() && i < clbGeod->count(); ++i)
        if (clbFh->item(i)->checkState() == Qt::Checked) clbGeod->item(i)->setCheckState(Qt::Unchecked);
}

void TDesignDxfForm::clbGeodClickCheck() {
    QSignalBlocker b(clbFh);
    for (int i = 0; i < clbFh->count() && i < clbGeod->count(); ++i)
        if (clbGeod->item(i)->checkState() == Qt::Checked) clbFh->item(i)->setCheckState(Qt::Unchecked);
}

void TDesignDxfForm::FhColorChanged(QObject* sender) {
    lblAci->setText(Q(fmt::format("ACI {} (AutoCAD színszám)", RgbToAci(static_cast<int32_t>(Color)))));
    if (sender != nullptr) rbFhSingle->setChecked(true);
}

void TDesignDxfForm::OptionsChange() {
    edPtScale->setEnabled(rbPtCustom->isChecked());
}

// The scale text is checked only while the custom scale is chosen; with the map scale an
// unreadable text does not stop OK. Writing !(v > 0) rejects NaN along with zero and negatives.
bool TDesignDxfForm::FormCloseQuery() {
    bool any = false;
    for (int i = 0; i < clbFh->count(); ++i)
        if (clbFh->item(i)->checkState() == Qt::Checked || clbGeod->item(i)->checkState() == Qt::Checked)
            any = true;
    if (!any) {
        MessageDlg(this, "Válasszon FH vagy GEOD térképet.", mtWarning, mbOK);
        return false;
    }
    if (rbPtCustom->isChecked()) {
        double v = 0;
        if (!TryStrToFloatInv(Trim(edPtScale->text().toStdString()), v) || !(v > 0)) {
            MessageDlg(this, "A pontblokkok léptéke pozitív szám legyen (pl. 0.1).", mtWarning, mbOK);
            edPtScale->setFocus();
            return false;
        }
    }
    return true;
}

// QDialog's accept and reject both end here, so OK is checked however it was triggered, while
// Cancel closes without a check.
void TDesignDxfForm::done(int r) {
    if (r == QDialog::Accepted && !FormCloseQuery()) return;
    QDialog::done(r);
}

// The scale is kept even when the map scale is chosen, ready for the next switch to custom. Text
// that is no positive number leaves the earlier stored value.
void TDesignDxfForm::StoreSettings() {
    TSettingsDesignDxf& s = AppSettings.DesignDxf;
    s.fhSingleColor = rbFhSingle->isChecked();
    s.fhColor = Color;
    s.ptScaleCustom = rbPtCustom->isChecked();
    double v = 0;
    if (TryStrToFloatInv(Trim(edPtScale->text().toStdString()), v) && v > 0) s.ptScale = v;
}

void TDesignDxfForm::SelectedMaps(std::vector<TMapDoc*>& fhMaps, std::vector<TMapDoc*>& geodMaps) const {
    fhMaps.clear();
    geodMaps.clear();
    for (int i = 0; i < clbFh->count() && i < static_cast<int>(Maps.size()); ++i) {
        if (clbFh->item(i)->checkState() == Qt::Checked) fhMaps.push_back(Maps[static_cast<size_t>(i)]);
        if (clbGeod->item(i)->checkState() == Qt::Checked) geodMaps.push_back(Maps[static_cast<size_t>(i)]);
    }
}

// On cancel the function returns false with both lists empty. A silent call skips FormCloseQuery,
// so it can return true with no map selected when none fits either group.
bool ExecuteDesignDxfDialog(QWidget* owner, const std::vector<TMapDoc*>& maps, std::vector<TMapDoc*>& fhMaps,
                            std::vector<TMapDoc*>& geodMaps, bool silent) {
    fhMaps.clear();
    geodMaps.clear();
    TDesignDxfForm form(owner);
    form.SetMaps(maps);
    if (!silent) {
        if (ExecModal(form) != mrOK) return false;
        form.StoreSettings();
        SaveSettingsOrTell();
    }
    form.SelectedMaps(fhMaps, geodMaps);
    return true;
}
