/*
 * Runs the dialog that collects a name and two layers for a TIN import. Prepare fills the boxes
 * from the map's template and must run before the dialog is used, since Doc and the layer lists
 * are set there. Each combo box has a list of layer numbers in the same order, and the chosen
 * index leads from one to the other. Closing with OK goes through done, which lets FormCloseQuery
 * veto it.
 */
#include "surface/fTinImport.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "ui/uButtonRow.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <fmt/printf.h>

#include <algorithm>
#include <filesystem>

namespace {
const char* const InfoText =
    "A fájl (2DM, LandXML) pontjaiból magassággal rendelkező pontok lesznek; ahol a térképen már van azonos "
    "helyű és magasságú pont, a TIN azt használja. A négyszög elemek két háromszögre bomlanak, a 2DM vonal "
    "és másodfokú elemei kimaradnak. LandXML-nél minden felületből külön TIN lesz. Az importált TIN-nek "
    "nincs határoló poligonja, ezért nem számítható újra.";

// Turns the chosen entry into its layer number. The index is -1 in an empty box, so the range test
// gives -1 there instead of reading outside the list.
int32_t LayerBehind(const QComboBox* box, const TIdArray& nos) {
    const int i = box->currentIndex();
    return i >= 0 && i < static_cast<int>(nos.size()) ? nos[i] : -1;
}
} // namespace

TTinImportForm::TTinImportForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TinImportForm");
    setWindowTitle("TIN importálása");
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    lblFile = Named(new QLabel("Fájl:", this), "lblFile");
    edFile = Named(new QLineEdit(this), "edFile");
    edFile->setReadOnly(true);
    KeepTextWhole(edFile);
    lblName = Named(new QLabel("A TIN neve:", this), "lblName");
    edName = Named(new QLineEdit(this), "edName");
    edName->setPlaceholderText("üresen: a fájlban megadott név");
    lblTarget = Named(new QLabel("A TIN rétege:", this), "lblTarget");
    cbTarget = Named(new QComboBox(this), "cbTarget");
    lblPoints = Named(new QLabel("Az új pontok rétege:", this), "lblPoints");
    cbPoints = Named(new QComboBox(this), "cbPoints");
    int row = 0;
    // Label and field share a row: row is raised only after the field is placed, so a new pair in
    // this list takes the next row by itself.
    for (auto [label, field] : {std::pair<QLabel*, QWidget*>{lblFile, edFile},
                                {lblName, edName},
                                {lblTarget, cbTarget},
                                {lblPoints, cbPoints}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    }
    root->addLayout(grid);
    lblInfo = Named(new QLabel(InfoText, this), "lblInfo");
    lblInfo->setWordWrap(true);
    root->addWidget(lblInfo);
    AddOkCancelRow(this, root, "Importálás", btnOK, btnCancel);
    // The wrapped note sets the height: opened at this width it must fit, else every row is squeezed.
    resize(520, std::max(height(), root->totalHeightForWidth(520)));
}

void TTinImportForm::Prepare(const TMapDoc& doc, const std::string& path) {
    // Only the address is kept for the name check in FormCloseQuery, so the map must outlive the
    // dialog.
    Doc = &doc;
    edFile->setText(Q(path));
    // The file name without folder and extension is the starting point: "maps/terep.2dm" offers
    // "terep", or what UniqueTinName makes of it.
    edName->setText(Q(doc.UniqueTinName(std::filesystem::path(path).stem().string(), nullptr)));
    cbTarget->clear();
    cbPoints->clear();
    // Cleared together with the boxes; numbers left from an earlier call would shift every index.
    TargetLayerNos.clear();
    PointLayerNos.clear();
    int tinIndex = -1, pointIndex = -1;
    if (doc.Template) {
        for (const auto& layer : doc.Template->Layers) {
            const QString text = Q(fmt::sprintf("%d – %s", layer->no, layer->name));
            const TLayerGeom g = layer->geometry;
            // A layer of any geometry enters both lists, a point layer only the second, so the
            // same layer can have different indexes in the two boxes.
            if (g == lgAny) {
                const int index = cbTarget->count();
                cbTarget->addItem(text);
                TargetLayerNos.push_back(layer->no);
                // A name match overwrites an earlier choice, while the active layer counts only as
                // long as nothing is chosen. With the active layer at 2 and a "tin" layer at 5 the
                // result is 5; with the match at 1 and the active layer at 2 it stays 1.
                if (UpperAscii(layer->name).find("TIN") != std::string::npos)
                    tinIndex = index;
                else if (layer->no == doc.ActiveLayer && tinIndex < 0)
                    tinIndex = index;
            }
            if (g == lgAny || g == lgPoint) {
                if (layer->no == doc.ActiveLayer) pointIndex = cbPoints->count();
                cbPoints->addItem(text);
                PointLayerNos.push_back(layer->no);
            }
        }
    }
    // With an empty box the index stays -1, which FormCloseQuery later reports as a missing layer.
    if (tinIndex < 0 && cbTarget->count() > 0) tinIndex = 0;
    if (pointIndex < 0 && cbPoints->count() > 0) pointIndex = 0;
    cbTarget->setCurrentIndex(tinIndex);
    cbPoints->setCurrentIndex(pointIndex);
}

int32_t TTinImportForm::TinLayerNo() const {
    return LayerBehind(cbTarget, TargetLayerNos);
}

int32_t TTinImportForm::PointLayerNo() const {
    return LayerBehind(cbPoints, PointLayerNos);
}

std::string TTinImportForm::TinName() const {
    // Trimmed, so a name of spaces alone counts as empty.
    return Trim(edName->text().toStdString());
}

void TTinImportForm::FormCloseQuery(QObject*, bool& CanClose) {
    std::string error;
    const std::string name = TinName();
    // An empty name passes, because the placeholder promises the name given in the file. The tests
    // form a chain, so just the first problem is shown.
    if (!name.empty() && Doc && Doc->FindTinByName(name, nullptr))
        error = "Ilyen nevű TIN már van a térképen: " + name;
    else if (TinLayerNo() < 0)
        error = "A TIN csak bármilyen geometriájú („any”) rétegre kerülhet; a sablonban nincs ilyen réteg.";
    else if (PointLayerNo() < 0)
        error = "A sablonban nincs olyan réteg, amelyre pont kerülhet.";
    CanClose = error.empty();
    if (!CanClose) MessageDlg(this, error, mtError, mbOK);
}

void TTinImportForm::done(int r) {
    // Cancelling skips the checks. On a failed check the return comes before QDialog::done, which
    // is what keeps the dialog open with its values.
    if (r == QDialog::Accepted) {
        bool canClose = true;
        FormCloseQuery(this, canClose);
        if (!canClose) return;
    }
    QDialog::done(r);
}
