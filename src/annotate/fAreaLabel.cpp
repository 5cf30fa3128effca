/*
 * Asks how a set of polygons is to be labelled and hands the answer to the batch labelling. Setup
 * fills the form from the remembered choices and must run before the dialog is shown. After that,
 * each change of a control goes through SettingsChange to UpdatePreview, which expands the
 * template on the first polygon and sets the sample, the message and the OK button.
 * ShowAreaLabelDialog ties these steps together and stores the choices once they are accepted.
 */
#include "annotate/fAreaLabel.h"

#include "annotate/uAreaLabel.h"
#include "data/uSmartText.h"
#include "edit/uBatchEdit.h"
#include "platform/uDialogChoices.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uTextTone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the controls and their connections only. The lists stay empty and no document is set
// until Setup. The layouts hand the controls to the dialog as their parent, so it deletes them.
TAreaLabelForm::TAreaLabelForm(QWidget* parent) : QDialog(parent) {
    setObjectName("AreaLabelForm");
    setWindowTitle(QString::fromUtf8("Terület megírás"));
    lblHead = Named(new QLabel, "lblHead");
    lblTmpl = Named(new QLabel(QStringLiteral("Felirat:")), "lblTmpl");
    edTmpl = Named(new QLineEdit, "edTmpl");
    edTmpl->setToolTip(
        QString::fromUtf8("Helykitöltők a poligon adataival: {$area:0} terület egészre, {$area:2} "
                          "két tizedesre, {$perimeter:2} kerület, {HRSZ} a poligon mezője"));
    lblSampleCap = Named(new QLabel(QStringLiteral("Minta:")), "lblSampleCap");
    lblSample = Named(new QLabel, "lblSample");
    lblLayer = Named(new QLabel(QString::fromUtf8("Réteg:")), "lblLayer");
    cbLayer = Named(new QComboBox, "cbLayer");
    cbLayer->setToolTip(QString::fromUtf8("A felirat rétege (a feliratot fogadó, nem zárolt rétegek)"));
    lblStyle = Named(new QLabel(QString::fromUtf8("Szövegstílus:")), "lblStyle");
    cbStyle = Named(new QComboBox, "cbStyle");
    cbStyle->setToolTip(QString::fromUtf8("Üresen a réteg szerinti stílus"));
    chkSmart =
        Named(new QCheckBox(QString::fromUtf8("Okos felirat (követi a poligon változását)")), "chkSmart");
    chkSmart->setToolTip(QString::fromUtf8("Bekapcsolva a felirat szövege a poligon módosításakor frissül; "
                                           "kikapcsolva a mostani szöveg marad"));
    lblInfo = Named(new QLabel, "lblInfo");
    lblInfo->setWordWrap(true);
    btnOK = Named(new QPushButton(QString::fromUtf8("Megírás")), "btnOK");
    btnCancel = Named(new QPushButton(QString::fromUtf8("Mégse")), "btnCancel");

    auto* grid = new QGridLayout;
    grid->addWidget(lblTmpl, 0, 0);
    grid->addWidget(edTmpl, 0, 1);
    grid->addWidget(lblSampleCap, 1, 0);
    grid->addWidget(lblSample, 1, 1);
    grid->addWidget(lblLayer, 2, 0);
    grid->addWidget(cbLayer, 2, 1);
    grid->addWidget(lblStyle, 3, 0);
    grid->addWidget(cbStyle, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblHead);
    main->addLayout(grid);
    main->addWidget(chkSmart);
    main->addWidget(lblInfo);
    main->addLayout(buttons);

    connect(edTmpl, &QLineEdit::textChanged, this, [this] { SettingsChange(); });
    connect(cbLayer, &QComboBox::currentIndexChanged, this, [this] { SettingsChange(); });
    connect(cbStyle, &QComboBox::currentIndexChanged, this, [this] { SettingsChange(); });
    connect(chkSmart, &QCheckBox::toggled, this, [this] { SettingsChange(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    btnOK->setDefault(true);
}

// Doc is kept as a pointer and must outlive the form's use, while the form works on its own
// Objects list. The lists are cleared first, so a second call does not double their entries.
void TAreaLabelForm::Setup(TMapDoc* doc, const TMapObjArray& objects) {
    Doc = doc;
    Objects = objects;
    // Filling the controls fires their change signals, for instance when the first layer is added.
    // The flag holds the preview back until all of them are set, and one UpdatePreview follows at
    // the end.
    Loading = true;
    const TAreaLabelSettings& s = DialogChoices().AreaLabel;
    lblHead->setText(Q(std::to_string(Objects.size()) + " poligon megírása"));
    edTmpl->setText(Q(s.Template.empty() ? AreaLabelDefaultTemplate : s.Template));
    cbLayer->clear();
    cbStyle->clear();
    // The blank entry must stay first: index 0 means the layer's own style, and both SelectedStyle
    // and the restore below count on it.
    cbStyle->addItem(QString());
    if (doc && doc->Template) {
        // An empty text object stands in for the label to come, so a layer can be asked whether it
        // takes texts before any label exists.
        const TTextEnt probe;
        for (const auto& l : doc->Template->Layers)
            if (!l->locked && doc->LayerAcceptsObject(l.get(), &probe))
                cbLayer->addItem(Q(l->DisplayName()), l->no);
        for (const auto& st : doc->Template->TextStyles) cbStyle->addItem(Q(st->id));
    }
    // The remembered layer is tried first, then the active one, then the first in the list. If
    // layer 7 was remembered but is now locked and layer 3 is active and offered, 3 is chosen.
    // With an empty list the index stays -1.
    int layer = cbLayer->findData(s.LayerNo);
    if (layer < 0 && doc) layer = cbLayer->findData(doc->ActiveLayer);
    if (layer < 0 && cbLayer->count() > 0) layer = 0;
    cbLayer->setCurrentIndex(layer);
    // A remembered style that this template lacks gives -1 and falls back to the blank entry.
    const int style = s.StyleId.empty() ? 0 : cbStyle->findText(Q(s.StyleId), Qt::MatchExactly);
    cbStyle->setCurrentIndex(style > 0 ? style : 0);
    chkSmart->setChecked(s.Smart);
    Loading = false;
    UpdatePreview();
}

// Returns the layer's number, not its place in the list, or -1 when no layer is selected.
int32_t TAreaLabelForm::SelectedLayer() const {
    return cbLayer->currentIndex() >= 0 ? cbLayer->currentData().toInt() : -1;
}

std::string TAreaLabelForm::SelectedStyle() const {
    return cbStyle->currentIndex() > 0 ? cbStyle->currentText().toStdString() : "";
}

void TAreaLabelForm::SettingsChange() {
    if (!Loading) UpdatePreview();
}

// Expands the trimmed template for the first object alone, so the sample and the check behind the
// OK button both rest on that one. With no objects, template or document, the text is empty and
// failed stays 0.
void TAreaLabelForm::PreviewText(std::string& text, int32_t& failed) const {
    text.clear();
    failed = 0;
    const std::string tmpl = Trim(edTmpl->text().toStdString());
    if (Objects.empty() || tmpl.empty() || !Doc) return;
    const TMapObject* first = Objects.front();
    const auto* poly = dynamic_cast<const TPolyEnt*>(first);
    // The label point is taken from ring 0. An object that is no polygon, or has no rings, is
    // expanded at the default point instead.
    const TPt at = poly && !poly->Rings.empty() ? PolygonLabelPoint(Doc->RingCoords(poly, 0)) : TPt{};
    std::string firstFailure;
    text = ExpandSmartText(Doc, QualifySmartTemplate(tmpl, first->Layer), at, nullptr, nullptr, failed,
                           firstFailure);
}

// The object list and the template are tested here as well, because PreviewText reports no failure
// when either is empty. It expands the template afresh, so the answer follows the controls as they
// stand now.
bool TAreaLabelForm::CanApply() const {
    std::string text;
    int32_t failed = 0;
    PreviewText(text, failed);
    return !Objects.empty() && !Trim(edTmpl->text().toStdString()).empty() && cbLayer->currentIndex() >= 0 &&
           failed == 0;
}

void TAreaLabelForm::UpdatePreview() {
    std::string text;
    int32_t failed = 0;
    PreviewText(text, failed);
    lblSample->setText(Q(text).replace('&', QStringLiteral("&&")));
    std::string message;
    bool error = true;
    // The first obstacle found is the one shown: no layer to choose, then an empty template, then
    // a placeholder that failed.
    if (cbLayer->count() == 0)
        message = "A térképen nincs feliratot fogadó (nem zárolt) réteg.";
    else if (Trim(edTmpl->text().toStdString()).empty())
        message = "Adja meg a felirat szövegét.";
    else if (failed > 0)
        message = "A felirat egyik helykitöltője nem értékelhető ki (pl. nincs ilyen mező).";
    else {
        error = false;
        message = chkSmart->isChecked()
                      ? "A felirat a poligon címkepontjába kerül, és a poligon változását követi."
                      : "A felirat a poligon címkepontjába kerül, a szövege a mostani értékkel rögzül.";
    }
    lblInfo->setText(Q(message));
    SetTextTone(lblInfo, error ? ttError : ttPlain);
    btnOK->setEnabled(CanApply());
}

// Returns -1 when the dialog is cancelled or its settings cannot be applied, otherwise what
// ApplyAreaLabels gives. A modalResult other than 0 is taken as the user's answer and the dialog
// is not shown.
int32_t ShowAreaLabelDialog(TMapDoc& doc, const TMapObjArray& objects, int32_t& skipped, int modalResult) {
    skipped = 0;
    TAreaLabelForm form;
    form.Setup(&doc, objects);
    const int result = modalResult != 0 ? modalResult : ExecModal(form);
    // CanApply is asked again because a given modalResult does not pass through the OK button,
    // which would be disabled for unusable settings.
    if (result != mrOK || !form.CanApply()) return -1;
    // A reference to the remembered choices, so these assignments are what the next Setup starts
    // from. They come after the check, so a cancelled dialog changes none of them.
    TAreaLabelSettings& s = DialogChoices().AreaLabel;
    s.Template = Trim(form.edTmpl->text().toStdString());
    s.LayerNo = form.SelectedLayer();
    s.StyleId = form.SelectedStyle();
    s.Smart = form.chkSmart->isChecked();
    return ApplyAreaLabels(doc, form.Objects, s.Template, s.LayerNo, s.StyleId, s.Smart, skipped);
}
