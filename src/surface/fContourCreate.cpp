/*
 * Turns typed heights, a base contour count and two layer choices into contour settings that were
 * checked before the dialog closes. Setup has to run first: it stores the surface's height range,
 * fills the layer boxes and puts in starting values. From then on each edit recomputes the step
 * line through ValuesChange, and OK leads through done to FormCloseQuery, which puts the same
 * fields to the same ContourLevels call. The getters read the widgets at every call, so no second
 * copy of the settings can fall out of step.
 */
#include "surface/fContourCreate.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "surface/uContour.h"
#include "ui/uButtonRow.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uIntSpinEdit.h"
#include "ui/uQtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <fmt/printf.h>

#include <cmath>
#include <limits>

namespace {
// Marks a box that does not read. It has to be tested with isnan: a comparison such as interval <=
// 0 is false for NaN and would let it through.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// As the user writes it ("1 014,5"); NaN when the box does not read.
double ReadHeight(const QLineEdit* edit) {
    double v = 0;
    return TryReadTypedFloat(edit->text().toStdString(), v) ? v : NaN;
}
} // namespace

// The loop runs to its end, so of two layers with the same name the later one wins. With
// defaultLayer 3 and just a "Szintvonal, alap" layer numbered 7, major is 3 and minor 7; with
// neither name present both are 3.
void FindContourLayers(const TMapDoc& doc, int32_t defaultLayer, int32_t& major, int32_t& minor) {
    major = defaultLayer;
    minor = -1;
    if (doc.Template)
        for (const auto& layer : doc.Template->Layers) {
            // A layer of the right name but a narrower geometry is passed over, as the contour
            // drawing is accepted on layers of any geometry alone.
            if (layer->geometry != lgAny) continue;
            if (SameTextAscii(layer->name, "Szintvonal, fő"))
                major = layer->no;
            else if (SameTextAscii(layer->name, "Szintvonal, alap"))
                minor = layer->no;
        }
    // Done after the loop, so that minor takes the final major even if that layer comes last in
    // the template.
    if (minor < 0) minor = major;
}

// Rounds towards minus infinity, not towards zero, so the result does not lie above v: 101.7 with
// step 1 gives 101, and -0.3 gives -1.
double FloorToStep(double v, double step) {
    // Written as a negation so that a NaN step is caught too; step <= 0 would be false for it.
    if (!(step > 0) || std::isnan(v)) return 0;
    return std::floor(v / step) * step;
}

// The signals are connected after the first values are set, so ValuesChange does not run on a
// half-built form. Until Setup is called the step line keeps its dash and the layer boxes stay
// empty.
TContourCreateForm::TContourCreateForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ContourCreateForm");
    setWindowTitle("Szintvonalrajz");
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    lblTin = Named(new QLabel("Felület (TIN):", this), "lblTin");
    lblTinValue = Named(new QLabel(this), "lblTinValue");
    lblZ = Named(new QLabel("Z min – Z max:", this), "lblZ");
    lblZValue = Named(new QLabel(this), "lblZValue");
    lblStart = Named(new QLabel("Kezdő magasság (m):", this), "lblStart");
    edStart = Named(new QLineEdit(this), "edStart");
    lblMajor = Named(new QLabel("Főszintvonalak távolsága (m):", this), "lblMajor");
    edMajor = Named(new QLineEdit(this), "edMajor");
    lblMinor = Named(new QLabel("Alapszintvonalak száma:", this), "lblMinor");
    seMinor = Named(new TIntSpinEdit(this), "seMinor");
    // Zero is allowed and means index contours alone. The lower bound also keeps the divisor count
    // + 1 in ValuesChange at 1 or more.
    seMinor->setRange(0, 99);
    seMinor->setValue(4);
    lblMinor->setBuddy(seMinor);
    lblStep = Named(new QLabel("Alapszintköz: –", this), "lblStep");
    cbSmooth =
        Named(new QCheckBox("Simítás (a görbe a háromszögoldalakon lévő pontokon át ívelten halad)", this),
              "cbSmooth");
    cbSmooth->setChecked(true);
    lblMajorLayer = Named(new QLabel("Főszintvonalak rétege:", this), "lblMajorLayer");
    cbMajorLayer = Named(new QComboBox(this), "cbMajorLayer");
    lblMinorLayer = Named(new QLabel("Alapszintvonalak rétege:", this), "lblMinorLayer");
    cbMinorLayer = Named(new QComboBox(this), "cbMinorLayer");
    int r = 0;
    // The first pair spells out its type because the inner braces alone give the compiler nothing
    // to deduce. The row number advances with the field, after its label has been placed on the
    // same row.
    for (auto [label, field] : {std::pair<QWidget*, QWidget*>{lblTin, lblTinValue},
                                {lblZ, lblZValue},
                                {lblStart, edStart},
                                {lblMajor, edMajor},
                                {lblMinor, seMinor}}) {
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r++, 1);
    }
    grid->addWidget(lblStep, r++, 0, 1, 2);
    grid->addWidget(cbSmooth, r++, 0, 1, 2);
    grid->addWidget(lblMajorLayer, r, 0);
    grid->addWidget(cbMajorLayer, r++, 1);
    grid->addWidget(lblMinorLayer, r, 0);
    grid->addWidget(cbMinorLayer, r++, 1);
    root->addLayout(grid);
    lblInfo =
        Named(new QLabel("A szintvonalak a kezdő magasságtól felfelé készülnek, a kezdő magasság "
                         "főszintvonal. Létrehozás után a beállítások a tulajdonságpanelen módosíthatók.",
                         this),
              "lblInfo");
    lblInfo->setWordWrap(true);
    root->addWidget(lblInfo);
    AddOkCancelRow(this, root, "Létrehozás", btnOK, btnCancel);
    connect(edStart, &QLineEdit::textChanged, this, [this] { ValuesChange(); });
    connect(edMajor, &QLineEdit::textChanged, this, [this] { ValuesChange(); });
    connect(seMinor, &QSpinBox::valueChanged, this, [this] { ValuesChange(); });
    SetDesignedSize(this, QSize(0, 0));
}

// The major and minor numbers are layer numbers, not rows of the boxes. The height range is stored
// first, since SetValues at the end already counts levels with it.
void TContourCreateForm::Setup(const TMapDoc& doc, const std::string& tinCaption, double lowest,
                               double highest, int32_t major, int32_t minor) {
    Lowest = lowest;
    Highest = highest;
    lblTinValue->setText(Q(tinCaption));
    lblZValue->setText(Q(FormatDecimal(lowest) + " – " + FormatDecimal(highest) + " m"));
    // Both boxes and LayerNos are emptied and filled together: row i of either box stands for
    // LayerNos[i]. MajorLayer and MinorLayer depend on this, so a layer skipped in one must be
    // skipped in all three.
    cbMajorLayer->clear();
    cbMinorLayer->clear();
    LayerNos.clear();
    int majorIndex = -1, minorIndex = -1;
    if (doc.Template)
        for (const auto& layer : doc.Template->Layers) {
            if (layer->geometry != lgAny) continue;
            const QString text = Q(fmt::sprintf("%d – %s", layer->no, layer->name));
            // Read before addItem, so count() is the row this layer is about to get. The test for
            // a negative index keeps the first match if a number occurs twice.
            if (layer->no == major && majorIndex < 0) majorIndex = cbMajorLayer->count();
            if (layer->no == minor && minorIndex < 0) minorIndex = cbMinorLayer->count();
            cbMajorLayer->addItem(text);
            cbMinorLayer->addItem(text);
            LayerNos.push_back(layer->no);
        }
    // An unknown major takes the first row and an unknown minor follows major. Without a fitting
    // layer both stay -1, which leaves the boxes without a choice, and FormCloseQuery then refuses
    // OK.
    if (majorIndex < 0 && cbMajorLayer->count() > 0) majorIndex = 0;
    if (minorIndex < 0 && cbMinorLayer->count() > 0) minorIndex = majorIndex;
    cbMajorLayer->setCurrentIndex(majorIndex);
    cbMinorLayer->setCurrentIndex(minorIndex);
    // Starts at the whole metre at or below the lowest point: 101.37 gives 101. An interval of 1 m
    // with 4 base contours makes a step of 0.2 m.
    SetValues(FloorToStep(lowest, 1.0), 1.0, 4);
}

void TContourCreateForm::SetValues(double start, double interval, int32_t count) {
    edStart->setText(Q(FormatDecimal(start)));
    edMajor->setText(Q(FormatDecimal(interval)));
    seMinor->setValue(count);
    // The setters signal only a real change. When Setup runs again with another height range but
    // the same three values, no signal comes, and without this call the level count would remain
    // that of the former surface.
    ValuesChange();
}

double TContourCreateForm::StartHeight() const {
    return ReadHeight(edStart);
}

double TContourCreateForm::MajorInterval() const {
    return ReadHeight(edMajor);
}

int32_t TContourCreateForm::MinorCount() const {
    return seMinor->value();
}

bool TContourCreateForm::Smoothing() const {
    return cbSmooth->isChecked();
}

int32_t TContourCreateForm::MajorLayer() const {
    // The row is -1 when nothing is chosen, hence the lower test before it is used as an index.
    const int i = cbMajorLayer->currentIndex();
    return i >= 0 && i < static_cast<int>(LayerNos.size()) ? LayerNos[i] : -1;
}

int32_t TContourCreateForm::MinorLayer() const {
    const int i = cbMinorLayer->currentIndex();
    return i >= 0 && i < static_cast<int>(LayerNos.size()) ? LayerNos[i] : -1;
}

void TContourCreateForm::ValuesChange() {
    const double start = StartHeight(), interval = MajorInterval();
    // This runs at every keystroke, so half-typed text just yields dashes; the error box is left
    // to FormCloseQuery.
    if (std::isnan(start) || std::isnan(interval) || interval <= 0) {
        lblStep->setText("Alapszintköz: – ; szintvonalak száma: –");
        return;
    }
    const int32_t count = MinorCount();
    // The base contours lie between two index contours and so cut the interval into count + 1
    // parts: 1 m with 4 of them gives 1 / 5 = 0.2 m.
    const double step = interval / (count + 1);
    std::vector<double> levels;
    std::vector<bool> isMajor;
    // A false result means too many levels; the count is then not shown, but the step still is, to
    // help in choosing a larger interval.
    if (ContourLevels(Lowest, Highest, start, interval, count, levels, isMajor))
        lblStep->setText(Q(fmt::sprintf("Alapszintköz: %s m; szintvonalak száma: %d", FormatDecimal(step),
                                        int(levels.size()))));
    else
        lblStep->setText(Q(fmt::sprintf("Alapszintköz: %s m; túl sok szintvonal", FormatDecimal(step))));
}

// Reports the first failing test and nothing after it. The order counts: ContourLevels is reached
// only with a readable start and a positive interval.
bool TContourCreateForm::FormCloseQuery() {
    const double start = StartHeight(), interval = MajorInterval();
    std::vector<double> levels;
    std::vector<bool> isMajor;
    std::string error;
    if (std::isnan(start))
        error = "Hibás kezdő magasság: " + edStart->text().toStdString();
    else if (std::isnan(interval) || interval <= 0)
        error = "A főszintvonalak távolsága pozitív szám: " + edMajor->text().toStdString();
    else if (!ContourLevels(Lowest, Highest, start, interval, MinorCount(), levels, isMajor))
        error =
            "Túl sok szintvonal: növelje a főszintvonalak távolságát, vagy csökkentse az alapszintvonalak "
            "számát.";
    else if (cbMajorLayer->currentIndex() < 0 || cbMinorLayer->currentIndex() < 0)
        error =
            "A szintvonalrajz csak bármilyen geometriájú („any”) rétegre kerülhet; a sablonban nincs ilyen "
            "réteg.";
    if (error.empty()) return true;
    MessageDlg(this, error, mtError, mbOK);
    return false;
}

// QDialog's accept and reject both end in done, so this one place guards OK. Returning without the
// base call keeps the dialog open with its input; a cancel skips the checks.
void TContourCreateForm::done(int r) {
    if (r == QDialog::Accepted && !FormCloseQuery()) return;
    QDialog::done(r);
}
