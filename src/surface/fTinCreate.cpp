/*
 * Gathers what a new TIN is to be built from: its name, the point mode, the source layers, an
 * optional limit to the selection, and the target layer. Prepare must run before the dialog is
 * shown; it scans the document once and notes the selected ids and the layers in use. The lists
 * show template layers, and parallel number arrays turn their rows back into layer numbers. The
 * chosen mode governs both which widgets are enabled and which of them GetOptions reads, and OK
 * passes through FormCloseQuery.
 */
#include "surface/fTinCreate.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "ui/uButtonRow.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <fmt/printf.h>

#include <set>

namespace {
const char* const InfoText =
    "A határoló poligon pontjai mindig a hálóba kerülnek, a belső gyűrűk (lyukak) kimaradnak. A törésvonalak "
    "(a teljes egészében a poligonba eső vonalláncok) szakaszai háromszögoldalak lesznek, háromszögél nem "
    "metszheti őket; egymást közös pont nélkül nem metszhetik. A pontszám és magasság nélküli technikai "
    "pontok "
    "(és az ilyen töréspontú törésvonalak) kimaradnak; minden más felhasznált pontnak kell magasság. Az "
    "azonos "
    "helyű pontok közül az első kerül a hálóba.";

void AddChecked(QListWidget* list, const std::string& text, bool checked) {
    // Giving the list to the constructor appends the item and makes the list its owner, so clear()
    // deletes it.
    auto* item = new QListWidgetItem(Q(text), list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Row i of the list belongs to nos[i], which holds because Prepare appends to both in the same
// step. The result keeps the template's layer order.
TIdArray CheckedNos(const QListWidget* list, const TIdArray& nos) {
    TIdArray out;
    for (int i = 0; i < list->count() && i < static_cast<int>(nos.size()); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out.push_back(nos[i]);
    return out;
}
} // namespace

TTinCreateForm::TTinCreateForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TinCreateForm");
    setWindowTitle("TIN létrehozása");
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    lblName = Named(new QLabel("A TIN neve:", this), "lblName");
    edName = Named(new QLineEdit(this), "edName");
    grid->addWidget(lblName, 0, 0);
    grid->addWidget(edName, 0, 1);
    root->addLayout(grid);
    rgMode = Named(new TRadioGroup("A háromszögháló pontjai",
                                   {"Csak a határoló poligon pontjai", "A poligonba eső pontok",
                                    "A poligonba eső törésvonalak és pontok"},
                                   this),
                   "rgMode");
    // Chosen before the signal is connected, since rgModeClick uses the lists and chkSelOnly,
    // which are created further down. Their enabled state is first set by Prepare.
    rgMode->SetItemIndex(1);
    root->addWidget(rgMode);
    auto* lists = new QGridLayout();
    lblPoints = Named(new QLabel("Pontok rétegei:", this), "lblPoints");
    clbPoints = Named(new QListWidget(this), "clbPoints");
    lblBreak = Named(new QLabel("Törésvonalak rétegei:", this), "lblBreak");
    clbBreak = Named(new QListWidget(this), "clbBreak");
    lists->addWidget(lblPoints, 0, 0);
    lists->addWidget(lblBreak, 0, 1);
    lists->addWidget(clbPoints, 1, 0);
    lists->addWidget(clbBreak, 1, 1);
    root->addLayout(lists);
    chkSelOnly = Named(new QCheckBox("Csak a kijelölt pontok és törésvonalak", this), "chkSelOnly");
    root->addWidget(chkSelOnly);
    auto* target = new QHBoxLayout();
    lblTarget = Named(new QLabel("A TIN rétege:", this), "lblTarget");
    cbTarget = Named(new QComboBox(this), "cbTarget");
    target->addWidget(lblTarget);
    target->addWidget(cbTarget, 1);
    root->addLayout(target);
    lblInfo = Named(new QLabel(InfoText, this), "lblInfo");
    lblInfo->setWordWrap(true);
    root->addWidget(lblInfo);
    AddOkCancelRow(this, root, "Létrehozás", btnOK, btnCancel);
    connect(rgMode, &TRadioGroup::ItemIndexChanged, this, [this] { rgModeClick(); });
}

// Keeps a pointer to doc, which FormCloseQuery asks about names, so the document must outlive the
// use of the dialog. The selection is noted here as ids; a later change of selection does not
// reach the form.
void TTinCreateForm::Prepare(const TMapDoc& doc, int32_t polygonCount) {
    Doc = &doc;
    edName->setText(Q(doc.UniqueTinName("", nullptr)));
    SelPointIds.clear();
    SelLineIds.clear();
    // The layers that hold usable objects are collected first, so the lists below can leave out
    // layers with nothing to offer.
    std::set<int32_t> pointLayers, lineLayers;
    for (const auto& obj : doc.Objects) {
        const TObjKind kind = obj->GetKind();
        if (kind == okPoint) {
            if (obj->Selected) SelPointIds.push_back(obj->Id);
            // A layer is offered once it has at least one point that is not a bare one without
            // height. A selected bare point still counts in the caption of chkSelOnly, because the
            // selection is noted before this test.
            if (!IsBarePointWithoutZ(doc, obj.get())) pointLayers.insert(obj->Layer);
        } else if (kind == okPolyline) {
            if (obj->Selected) SelLineIds.push_back(obj->Id);
            lineLayers.insert(obj->Layer);
        }
    }
    chkSelOnly->setText(
        Q(fmt::sprintf("Csak a kijelölt pontok és törésvonalak (%d pont, %d vonallánc kijelölve)",
                       int(SelPointIds.size()), int(SelLineIds.size()))));
    chkSelOnly->setChecked(false);

    // The lists and their number arrays are emptied together; clearing one alone would shift rows
    // against numbers.
    clbPoints->clear();
    clbBreak->clear();
    cbTarget->clear();
    PointLayerNos.clear();
    BreakLayerNos.clear();
    TargetLayerNos.clear();
    int targetIndex = -1, activeIndex = -1;
    if (doc.Template) {
        for (const auto& layer : doc.Template->Layers) {
            const std::string text = fmt::sprintf("%d – %s", layer->no, layer->name);
            const TLayerGeom g = layer->geometry;
            // The three tests are independent, so one layer can appear in several places. A layer
            // of any geometry holding points and polylines is listed ticked for points, unticked
            // for break lines, and as a target.
            if ((g == lgAny || g == lgPoint) && pointLayers.count(layer->no)) {
                AddChecked(clbPoints, text, true);
                PointLayerNos.push_back(layer->no);
            }
            if ((g == lgAny || g == lgLine) && lineLayers.count(layer->no)) {
                AddChecked(clbBreak, text, false);
                BreakLayerNos.push_back(layer->no);
            }
            if (g == lgAny) {
                const int index = cbTarget->count();
                cbTarget->addItem(Q(text));
                TargetLayerNos.push_back(layer->no);
                // Each match overwrites the one before, so the last layer with TIN in its name is
                // preselected. Upper-casing lets a name such as "Tin 2" match too.
                if (UpperAscii(layer->name).find("TIN") != std::string::npos) targetIndex = index;
                if (layer->no == doc.ActiveLayer) activeIndex = index;
            }
        }
    }
    // Order of preference: a layer named for TINs, the active layer, the first one, and -1 when
    // the template has no layer of any geometry.
    if (targetIndex < 0) targetIndex = activeIndex >= 0 ? activeIndex : (cbTarget->count() > 0 ? 0 : -1);
    cbTarget->setCurrentIndex(targetIndex);
    if (polygonCount > 1)
        lblInfo->setText(
            Q(fmt::sprintf("%d határoló poligon: mindegyikből külön TIN készül, a továbbiak neve "
                           "sorszámot kap. ",
                           polygonCount) +
              InfoText));
    else
        lblInfo->setText(InfoText);
    // Called directly because the mode need not have changed, while the enabled state of
    // chkSelOnly depends on the selection just read.
    rgModeClick();
}

// Mode 0 takes the polygon's own points, 1 adds the points inside, 2 the break lines as well. A
// list that gets disabled keeps its ticks for a return to its mode.
void TTinCreateForm::rgModeClick() {
    const int mode = rgMode->ItemIndex();
    clbPoints->setEnabled(mode > 0);
    lblPoints->setEnabled(mode > 0);
    clbBreak->setEnabled(mode == 2);
    lblBreak->setEnabled(mode == 2);
    // Reads the state of clbPoints set above, so it has to stay after that line.
    chkSelOnly->setEnabled(clbPoints->isEnabled() && (!SelPointIds.empty() || !SelLineIds.empty()));
}

void TTinCreateForm::GetOptions(TTinBuildOptions& options) const {
    // Starts from the defaults, so a field that the mode does not use carries nothing over from
    // the caller's earlier options.
    options = TTinBuildOptions();
    const int mode = rgMode->ItemIndex();
    // No choice (-1) counts as mode 0. The cast relies on the values of TTinMode following the
    // order of the radio items.
    options.Mode = static_cast<TTinMode>(mode < 0 ? 0 : mode);
    if (mode >= 1) options.PointLayers = CheckedNos(clbPoints, PointLayerNos);
    if (mode == 2) options.BreakLayers = CheckedNos(clbBreak, BreakLayerNos);
    // The enabled test is needed because a disabled box keeps its tick: ticked in mode 2 and then
    // switched to mode 0, it must not limit anything.
    options.SelOnly = chkSelOnly->isEnabled() && chkSelOnly->isChecked();
    if (options.SelOnly) {
        options.SelPoints = SelPointIds;
        // In mode 1 selected polylines are left out, just as the ticks of the break line list are.
        if (mode == 2) options.SelBreaks = SelLineIds;
    }
}

int32_t TTinCreateForm::TargetLayer() const {
    // An empty box has row -1 and gives -1, by which FormCloseQuery recognises a template without
    // a fitting layer.
    const int i = cbTarget->currentIndex();
    return i >= 0 && i < static_cast<int>(TargetLayerNos.size()) ? TargetLayerNos[i] : -1;
}

std::string TTinCreateForm::TinName() const {
    // Trimmed here, so a name of mere spaces counts as empty and one with stray spaces is still
    // compared with the existing names.
    return Trim(edName->text().toStdString());
}

// Shows one error at a time, the first in this order. Before Prepare has set Doc, the test for a
// name already in use is skipped. Break line layers start unticked, so mode 2 asks for a
// deliberate choice.
bool TTinCreateForm::FormCloseQuery() {
    std::string error;
    const std::string name = TinName();
    if (name.empty())
        error = "Adja meg a TIN nevét.";
    else if (Doc && Doc->FindTinByName(name, nullptr))
        error = "Ilyen nevű TIN már van a térképen: " + name;
    else if (TargetLayer() < 0)
        error = "A TIN csak bármilyen geometriájú („any”) rétegre kerülhet; a sablonban nincs ilyen réteg.";
    else if (rgMode->ItemIndex() == 2 && CheckedNos(clbBreak, BreakLayerNos).empty())
        error = "Jelöljön ki legalább egy törésvonal-réteget.";
    if (error.empty()) return true;
    MessageDlg(this, error, mtError, mbOK);
    return false;
}

void TTinCreateForm::done(int r) {
    // The check applies to OK alone; when it fails, the dialog stays open and the entries remain
    // for correction.
    if (r == QDialog::Accepted && !FormCloseQuery()) return;
    QDialog::done(r);
}
