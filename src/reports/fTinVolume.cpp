/*
 * Compares an examined TIN with a level or another TIN, and shows the volumes in a grid beside a
 * coloured picture of the height differences. Prepare lists the TINs and sets the controls; from
 * then on a changed option leads to Compute, which fills Result, Table and View together or leaves
 * them without a result. The picture is drawn from View at the next paint and cached, and drawing
 * it also sets the scale and offsets that turn the mouse position into coordinates. Two flags,
 * Updating and SizingColumns, keep the program's own changes to controls and columns from being
 * taken for the user's.
 */
#include "reports/fTinVolume.h"

#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uObjectCopy.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "render/uPrintOut.h"
#include "reports/uReportPaint.h"
#include "surface/uContour.h"
#include "surface/uTin.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

// The choices of the last successful computation, shared by all windows of this run. Compute
// writes them and Prepare offers them again.
int32_t TinVolumeLastMethod = 0;
double TinVolumeLastCellSize = 1.0;

namespace {

QString Qs(const std::string& s) {
    return QString::fromStdString(s);
}

std::string Ss(const QString& s) {
    return s.toStdString();
}

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb BaseEdge = 0xFF1B7F3B;    // 27, 127, 59
constexpr QRgb TopEdge = 0xFF7A3FB0;     // 122, 63, 176
constexpr QRgb OutlineGrey = 0xFF202020; // 32, 32, 32
constexpr QRgb PaleYellow = 0xFFFFF0AA;  // 255, 240, 170

int32_t Nearest(double v) {
    return int32_t(std::nearbyint(v)); // halves to even in the default rounding mode
}

// The 2 x 2 pen: pixel (x, y) paints x..x+1, y..y+1, clipped to the image.
void Dot(QImage& img, int32_t x, int32_t y, QRgb c) {
    for (int32_t dy = 0; dy < 2; ++dy)
        for (int32_t dx = 0; dx < 2; ++dx) {
            const int32_t px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < img.width() && py < img.height())
                reinterpret_cast<QRgb*>(img.scanLine(py))[px] = c;
        }
}

// Bresenham's line for all directions; equal end points give one dot. From (0, 0) to (3, 1) the
// dots stand at (0, 0), (1, 0), (2, 1) and (3, 1).
void Line(QImage& img, QPoint a, QPoint b, QRgb c) {
    // Far-off corners of a zoomed view would make the walk long; the image bounds it.
    int64_t x0 = a.x(), y0 = a.y();
    const int64_t x1 = b.x(), y1 = b.y();
    // dy is held as a negative number, so one error value serves both axes. The 64-bit values keep
    // differences between far-off corners from overflowing.
    const int64_t dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
    const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t err = dx + dy;
    for (;;) {
        Dot(img, int32_t(x0), int32_t(y0), c);
        if (x0 == x1 && y0 == y1) break;
        // The doubled error is taken once, before either step changes err, so both tests judge the
        // same position and a diagonal step can move x and y together.
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

} // namespace

// Blends from a pale base colour to red for fill (t above 0) or blue for cut, and clamps t to
// -1..1 first. For t = 0.5 the result is 222, 138, 120. For t = 0 the cut colour is chosen but
// weighs nothing, so the base colour comes out.
QRgb VolumeDiffColor(double t) {
    t = std::clamp(t, -1.0, 1.0);
    const double a = std::fabs(t);
    const int base[3] = {255, 250, 215};
    const int fill[3] = {190, 25, 25};
    const int cut[3] = {30, 70, 200};
    const int* end = t > 0 ? fill : cut;
    int ch[3];
    for (int k = 0; k < 3; ++k) ch[k] = Nearest(base[k] + (end[k] - base[k]) * a);
    return qRgb(ch[0], ch[1], ch[2]);
}

// ---- the paint box

TVolPictureBox::TVolPictureBox(TTinVolumeForm* form) : QWidget(form), Form(form) {
    setObjectName("pbPicture");
    // Without tracking, Qt reports moves only while a button is held, and the coordinates under
    // the picture would not follow the mouse.
    setMouseTracking(true);
    setMinimumSize(120, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TVolPictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Form->PicturePaint(p);
}

void TVolPictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Form->PictureMouseMove(at.x(), at.y());
}

void TVolPictureBox::leaveEvent(QEvent*) {
    Form->PictureMouseLeave();
}

// ---- the form

TTinVolumeForm::TTinVolumeForm(QWidget* parent) : TReportForm(parent, "TinVolumeForm") {
    setWindowTitle("Térfogatszámítás");
    SetDesignedSize(this, QSize(760, 360));
    resize(1100, 620);
    SaveFileName = "terfogatszamitas";
    btnRefresh->hide();

    auto* row1 = new QHBoxLayout();
    lblBase = new QLabel("Alap:", this);
    lblBase->setObjectName("lblBase");
    rbLevel = new QRadioButton("Szint (m):", this);
    rbLevel->setObjectName("rbLevel");
    rbLevel->setChecked(true);
    edLevel = new QLineEdit(this);
    edLevel->setObjectName("edLevel");
    edLevel->setMaximumWidth(110);
    rbTin = new QRadioButton("TIN:", this);
    rbTin->setObjectName("rbTin");
    cbBase = new QComboBox(this);
    cbBase->setObjectName("cbBase");
    cbBase->setMinimumWidth(220);
    row1->addWidget(lblBase);
    row1->addWidget(rbLevel);
    row1->addWidget(edLevel);
    row1->addSpacing(12);
    row1->addWidget(rbTin);
    row1->addWidget(cbBase, 1);
    OptionsBox->addLayout(row1);

    auto* row2 = new QHBoxLayout();
    lblTop = new QLabel("Vizsgált felület:", this);
    lblTop->setObjectName("lblTop");
    cbTop = new QComboBox(this);
    cbTop->setObjectName("cbTop");
    cbTop->setMinimumWidth(220);
    btnSwap = ReportButton(this, "btnSwap", "Csere", "Az alap és a vizsgált felület cseréje");
    lblMethod = new QLabel("Módszer:", this);
    lblMethod->setObjectName("lblMethod");
    cbMethod = new QComboBox(this);
    cbMethod->setObjectName("cbMethod");
    // The index of an item is the method number: Compute passes it on as it is and compares it
    // with tvMethodGrid, so the order must follow those constants.
    cbMethod->addItems({"Geometriából", "Rácshálóval"});
    lblCell = new QLabel("Cellaméret (m):", this);
    lblCell->setObjectName("lblCell");
    edCell = new QLineEdit(this);
    edCell->setObjectName("edCell");
    edCell->setMaximumWidth(90);
    btnCalc = ReportButton(this, "btnCalc", "Számítás", nullptr);
    row2->addWidget(lblTop);
    row2->addWidget(cbTop, 1);
    row2->addWidget(btnSwap);
    row2->addSpacing(12);
    row2->addWidget(lblMethod);
    row2->addWidget(cbMethod);
    row2->addWidget(lblCell);
    row2->addWidget(edCell);
    row2->addWidget(btnCalc);
    OptionsBox->addLayout(row2);

    splPicture = new QSplitter(Qt::Horizontal, this);
    splPicture->setObjectName("splPicture");
    gridVol = NewReportGrid(splPicture, "gridVol");
    auto* right = new QWidget(splPicture);
    right->setObjectName("pnlPicture");
    pnlPicture = right;
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    auto* picBar = new QHBoxLayout();
    cbShowBase = new QCheckBox("Alap", right);
    cbShowBase->setObjectName("cbShowBase");
    cbShowTop = new QCheckBox("Vizsgált", right);
    cbShowTop->setObjectName("cbShowTop");
    cbShowColors = new QCheckBox("Színezés", right);
    cbShowColors->setObjectName("cbShowColors");
    for (QCheckBox* c : {cbShowBase, cbShowTop, cbShowColors}) {
        c->setChecked(true);
        picBar->addWidget(c);
    }
    picBar->addStretch(1);
    btnPicCopy = ReportButton(right, "btnPicCopy", "Kép másolása", "A kép a vágólapra");
    btnPicSave = ReportButton(right, "btnPicSave", "Kép mentése...", "A kép mentése PNG fájlba");
    picBar->addWidget(btnPicCopy);
    picBar->addWidget(btnPicSave);
    rightBox->addLayout(picBar);
    pbPicture = new TVolPictureBox(this);
    // The constructor takes the form both as parent widget and as the Form it calls back. Moving
    // the box into the panel changes the parent and leaves Form as it was.
    pbPicture->setParent(right);
    rightBox->addWidget(pbPicture, 1);
    lblCursor = new QLabel(right);
    lblCursor->setObjectName("lblCursor");
    // The width of the text is ignored by the layout, so a long cursor line does not push the
    // splitter panel wider.
    lblCursor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rightBox->addWidget(lblCursor);
    splPicture->addWidget(gridVol);
    splPicture->addWidget(right);
    splPicture->setStretchFactor(0, 1);
    splPicture->setStretchFactor(1, 1);
    GridBox->addWidget(splPicture, 1);

    // The signals are connected last, so the first settings above compute nothing. Of the two
    // radio buttons that change together, the one switched on is passed on.
    for (QRadioButton* rb : {rbLevel, rbTin})
        connect(rb, &QRadioButton::toggled, this, [this, rb](bool on) {
            if (on) OptionChange(rb);
        });
    for (QComboBox* cb : {cbBase, cbTop, cbMethod})
        connect(cb, &QComboBox::currentIndexChanged, this, [this, cb] { OptionChange(cb); });
    for (QLineEdit* ed : {edLevel, edCell})
        connect(ed, &QLineEdit::editingFinished, this, [this, ed] { OptionChange(ed); });
    connect(btnCalc, &QPushButton::clicked, this, [this] { btnCalcClick(); });
    connect(btnSwap, &QPushButton::clicked, this, [this] { btnSwapClick(); });
    for (QCheckBox* c : {cbShowBase, cbShowTop, cbShowColors})
        connect(c, &QCheckBox::toggled, this, [this] { PictureOptionChange(); });
    connect(btnPicCopy, &QPushButton::clicked, this, [this] { btnPicCopyClick(); });
    connect(btnPicSave, &QPushButton::clicked, this, [this] { btnPicSaveClick(); });
    // This signal also comes when the program sets a width. GridHeaderSized tells the two apart by
    // SizingColumns.
    connect(gridVol->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int size) { GridHeaderSized(col, size); });
}

TTinVolumeForm::~TTinVolumeForm() = default;

template <class F> void TTinVolumeForm::Guarded(F action) {
    try {
        action();
    } catch (const std::exception& e) {
        MessageDlg(this, ExceptionText(e), mtError, mbOK);
    }
}

// Appends the TINs of d to the list. For the window's own map it also notes which of them the
// selection points to, so Doc must be set before the call. A selected contour stands for the TIN
// it was made from, and is passed over when there is none.
void TTinVolumeForm::CollectTins(TMapDoc* d) {
    for (const auto& o : d->Objects)
        if (o->GetKind() == okTin) Tins.emplace_back(d, static_cast<TTinEnt*>(o.get()));
    if (d != Doc) return;
    for (const auto& o : d->Objects) {
        if (!o->Selected) continue;
        TTinEnt* tin = nullptr;
        if (o->GetKind() == okTin)
            tin = static_cast<TTinEnt*>(o.get());
        else if (o->GetKind() == okContour)
            tin = ContourSourceTin(*d, static_cast<const TContourEnt&>(*o));
        if (!tin) continue;
        for (size_t i = 0; i < Tins.size(); ++i)
            if (Tins[i].Tin == tin && Tins[i].Doc == d) {
                // A TIN selected together with its contours is noted once, so the first two
                // entries of Preselect are two different surfaces. They follow the order of the
                // map's objects, not the order of selecting.
                if (std::find(Preselect.begin(), Preselect.end(), int32_t(i)) == Preselect.end())
                    Preselect.push_back(int32_t(i));
                break;
            }
    }
}

void TTinVolumeForm::Prepare(TMapDoc* doc) {
    // Prepared again, the dialog lists the maps as they are now, not twice.
    Tins.clear();
    Preselect.clear();
    Doc = doc;
    if (!doc) return;
    CollectTins(doc);
    // The other maps of the project come after the window's own, so its TINs hold the first places
    // in the list.
    if (doc->Project)
        for (const auto& m : *doc->Project)
            if (m && m.get() != doc) CollectTins(m.get());

    // Clearing and filling the lists emits change signals. While Updating is set OptionChange
    // ignores them, or Compute would run on half-filled lists.
    Updating = true;
    // As soon as one TIN comes from another map, all items carry their map's name in brackets,
    // since names may repeat between maps.
    const bool foreign =
        std::any_of(Tins.begin(), Tins.end(), [&](const TTinVolSurface& s) { return s.Doc != Doc; });
    QStringList items;
    for (const TTinVolSurface& s : Tins)
        items << (foreign ? Qs(fmt::format("{} ({})", s.Tin->Name, s.Doc->Name)) : Qs(s.Tin->Name));
    cbBase->clear();
    cbTop->clear();
    cbBase->addItems(items);
    cbTop->addItems(items);

    int32_t base = -1, top = -1;
    // Two selected TINs become base and examined surface, and further ones are ignored. A single
    // one is the examined surface; with none selected the first in the list is.
    if (Preselect.size() >= 2) {
        base = Preselect[0];
        top = Preselect[1];
    } else if (Preselect.size() == 1) {
        top = Preselect[0];
    } else if (!Tins.empty()) {
        top = 0;
    }
    const bool basePreselected = base >= 0;
    // Without a selected base, the first TIN other than the examined one is offered: 1 when top is
    // 0 and there are at least two, otherwise 0. With a single TIN both lists show it, but the TIN
    // base is then disabled and the level is used.
    if (!basePreselected) base = top == 0 && Tins.size() >= 2 ? 1 : 0;
    if (Tins.empty()) base = -1;
    cbTop->setCurrentIndex(top);
    cbBase->setCurrentIndex(base);
    rbTin->setEnabled(Tins.size() >= 2);
    if (basePreselected)
        rbTin->setChecked(true);
    else
        rbLevel->setChecked(true);

    edLevel->setText(Qs(FormatDecimal(0)));
    if (top >= 0) {
        TTinStats stats;
        const TTinVolSurface& s = Tins[size_t(top)];
        // The level starts at the lowest height of the examined TIN. It stays 0 when the
        // statistics fail or hold no valid range.
        if (ComputeTinStatistics(stats, *s.Doc, *s.Tin) && stats.ZMin <= stats.ZMax)
            edLevel->setText(Qs(FormatDecimal(stats.ZMin)));
    }
    cbMethod->setCurrentIndex(std::clamp(TinVolumeLastMethod, 0, 1));
    edCell->setText(Qs(FormatDecimal(TinVolumeLastCellSize)));
    Updating = false;
    // The signals were held back above, so the enabled states and the result are brought up to
    // date here, once.
    UpdateControls();
    Compute();
}

void TTinVolumeForm::UpdateControls() {
    edLevel->setEnabled(rbLevel->isChecked());
    cbBase->setEnabled(rbTin->isChecked());
    btnSwap->setEnabled(rbTin->isChecked());
    const bool grid = cbMethod->currentIndex() == tvMethodGrid;
    edCell->setEnabled(grid);
    lblCell->setEnabled(grid);
}

// Joins the inputs Compute reads into one text: "1|0|1|105|0|1" is a level base, base item 0,
// examined item 1, level 105, method 0 and cell size 1. An input added to Compute belongs here
// too, or the calculate button would take its change for no change.
std::string TTinVolumeForm::InputSignature() const {
    return fmt::format("{}|{}|{}|{}|{}|{}", rbLevel->isChecked() ? 1 : 0, cbBase->currentIndex(),
                       cbTop->currentIndex(), Ss(edLevel->text()), cbMethod->currentIndex(),
                       Ss(edCell->text()));
}

void TTinVolumeForm::OptionChange(QObject* sender) {
    if (Updating) return;
    if (auto* rb = qobject_cast<QRadioButton*>(sender); rb && !rb->isChecked()) return;
    // Leaving a field emits editingFinished even when its text is the same. The comparison saves a
    // recomputation then.
    if ((sender == edLevel || sender == edCell) && InputSignature() == LastSignature) return;
    UpdateControls();
    Compute();
}

void TTinVolumeForm::btnCalcClick() {
    // A click can take the focus from an edited field, which has then computed already. The button
    // works only when something differs from the last attempt, a failed one included.
    if (InputSignature() != LastSignature) Compute();
}

void TTinVolumeForm::btnSwapClick() {
    // Both lists change before anything is computed. Otherwise the first change would run a
    // comparison of a TIN with itself.
    Updating = true;
    const int32_t base = cbBase->currentIndex();
    cbBase->setCurrentIndex(cbTop->currentIndex());
    cbTop->setCurrentIndex(base);
    Updating = false;
    Compute();
}

// Shows a text as it is, in the label and in the hint. Compute uses it for warnings too, and an
// empty text clears the line.
void TTinVolumeForm::ShowError(const std::string& text) {
    lblWarn->setText(Qs(text));
    lblWarn->setToolTip(Qs(text));
}

// Gathers the inputs, computes, and refills the grid and the picture. The signature is stored
// first, so a failed input is not tried again until it changes. The old results are dropped before
// the checks, so a failure leaves an empty grid, a white picture and the first error found in the
// warning line.
bool TTinVolumeForm::Compute() {
    LastSignature = InputSignature();
    Table.reset();
    View.reset();
    PictureDirty = true;
    Result = TTinVolResult();

    // An empty choice has index -1 and counts as method 0.
    const int32_t method = std::max(cbMethod->currentIndex(), 0);
    std::string error;
    TTinVolSurface base, examined;
    double cell = 0;
    const int32_t top = cbTop->currentIndex();
    if (top < 0 || top >= TinCount()) {
        error = "Nincs kiválasztva a vizsgált TIN.";
    } else {
        examined = Tins[size_t(top)];
        if (rbLevel->isChecked()) {
            double level = 0;
            if (TryReadTypedFloat(Ss(edLevel->text()), level))
                base = TTinVolSurface(level);
            else
                error = "A szint magassága nem szám.";
        } else {
            const int32_t b = cbBase->currentIndex();
            if (b < 0 || b >= TinCount())
                error = "Nincs kiválasztva az alap TIN.";
            else
                base = Tins[size_t(b)];
        }
        // The cell size is read for the grid method alone, after the other inputs passed. The form
        // !(cell > 0) refuses NaN as well as zero and negative numbers.
        if (error.empty() && method == tvMethodGrid &&
            (!TryStrToFloatInv(Ss(edCell->text()), cell) || !(cell > 0)))
            error = "A cellaméret legyen nullánál nagyobb szám.";
    }
    bool ok = false;
    if (error.empty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = ComputeTinVolume(base, examined, method, cell, Result);
        if (ok) {
            Table = BuildVolumeReport(Result);
            View = std::make_unique<TTinVolView>(base, examined);
            // The method and cell size are kept beside View, so the picture and the cursor line
            // sample the surfaces as the volume was computed, even while a new cell size is being
            // typed.
            ViewMethod = method;
            ViewCellSize = cell;
            TinVolumeLastMethod = method;
            // Under the geometric method cell is still 0, so the remembered size is left alone.
            if (method == tvMethodGrid) TinVolumeLastCellSize = cell;
        } else {
            error = Result.Error;
        }
        QApplication::restoreOverrideCursor();
    }
    // Filling the grid and setting widths resize columns. The flag keeps GridHeaderSized from
    // storing those widths as the user's.
    SizingColumns = true;
    if (ok) {
        FillGridFromReport(gridVol, Table.get());
        SizeGridColumns();
        ShowError(Result.Warning);
    } else {
        FillGridFromReport(gridVol, nullptr);
        ShowError(error);
    }
    SizingColumns = false;
    lblCursor->clear();
    pbPicture->update();
    return ok;
}

// Until the user sizes a column, stored widths can only grow, so columns do not jump between
// computations: with 120 stored, a needed 90 gives 120 and 150 gives 150. Once any column was
// sized by hand, all stored widths of at least 1 are kept.
void TTinVolumeForm::SizeGridColumns() {
    const QFontMetrics fm(gridVol->font());
    for (int32_t c = 0; c < 3 && c < gridVol->columnCount(); ++c) {
        int32_t w = gridVol->columnWidth(c);
        // The third column has room for this text from the start, with 16 pixels to spare.
        if (c == 2) w = std::max(w, fm.horizontalAdvance("geometriából (a háromszögek átfedése)") + 16);
        if (!(ColsUserSized && ColWidths[size_t(c)] >= 1))
            ColWidths[size_t(c)] = std::max(ColWidths[size_t(c)], w);
        gridVol->setColumnWidth(c, ColWidths[size_t(c)]);
    }
}

void TTinVolumeForm::GridHeaderSized(int32_t column, int32_t newSize) {
    // An empty grid has a single column, so the test for three columns keeps its width out of the
    // stored ones.
    if (SizingColumns || column < 0 || column > 2 || gridVol->columnCount() != 3) return;
    ColsUserSized = true;
    ColWidths[size_t(column)] = newSize;
}

// The world's Y grows upwards and the image's downwards, so rows are counted from OriginTop. With
// OriginX 100, Scale 2 and OffX 10, X = 103.3 gives floor(6.6) + 10 = 16.
QPoint TTinVolumeForm::WorldToPixel(TPt p) const {
    return {int(std::floor((p.X - OriginX) * Scale)) + OffX,
            int(std::floor((OriginTop - p.Y) * Scale)) + OffY};
}

bool TTinVolumeForm::PixelToWorld(int32_t x, int32_t y, TPt& p) const {
    // Scale is tested first because it divides below. Pixels in the margins and the legend have no
    // world position.
    if (!(Scale > 0) || x < OffX || x >= OffX + DrawW || y < OffY || y >= OffY + DrawH) return false;
    // The half pixel takes the centre of the pixel: with OriginX 100, Scale 2 and OffX 10, x = 16
    // gives 100 + 6.5 / 2 = 103.25.
    p = {OriginX + (x - OffX + 0.5) / Scale, OriginTop - (y - OffY + 0.5) / Scale};
    return true;
}

std::string TTinVolumeForm::CursorText(int32_t x, int32_t y) const {
    TPt p;
    if (!View || !View->Ready || !PixelToWorld(x, y, p)) return {};
    // The printed axis names are crossed: p.X, which grows to the right, is shown as Y, and p.Y as
    // X.
    std::string s = fmt::format("Y: {}   X: {}", FormatDecimal(p.X), FormatDecimal(p.Y));
    double bz, ez;
    bool hb, he;
    View->SampleAt(p.X, p.Y, ViewMethod, ViewCellSize, bz, ez, hb, he);
    if (hb) s += "   alap: " + FormatDecimal(bz);
    if (he) s += "   vizsgált: " + FormatDecimal(ez);
    // The difference needs both surfaces at the point. It is examined minus base, so a positive
    // number means fill.
    if (hb && he) s += "   különbség: " + FormatDecimal(ez - bz);
    return s;
}

// Draws the whole picture in layers: difference colours, triangle edges, outline, then the legend.
// It also sets the scale, offsets and drawn size used by WorldToPixel and PixelToWorld. Without a
// ready View, or in a box too small for a drawing of 20 by 20 pixels, the image returned is null.
QImage TTinVolumeForm::BuildPicture(int32_t W, int32_t H) {
    if (!View || !View->Ready || W <= 39 || H <= 85) return {};
    DrawW = W - 20;
    DrawH = H - 66;
    // The lower limit keeps the scale finite when the area has no width or height.
    const double spanX = std::max(View->MaxX - View->MinX, 1e-6);
    const double spanY = std::max(View->MaxY - View->MinY, 1e-6);
    // One scale serves both directions, and the drawing is centred. A box of 420 by 366 leaves 400
    // by 300; an area of 200 by 100 then gets scale 2, a drawing of 400 by 200, OffX 10 and OffY
    // 60.
    Scale = std::min(DrawW / spanX, DrawH / spanY);
    DrawW = std::max(std::min(DrawW, int32_t(std::ceil(spanX * Scale))), 1);
    DrawH = std::max(std::min(DrawH, int32_t(std::ceil(spanY * Scale))), 1);
    OffX = (W - DrawW) / 2;
    OffY = (H - DrawH - 66) / 2 + 10;
    OriginX = View->MinX;
    OriginTop = View->MaxY;

    // Both limits are magnitudes: a MinDiff of -1.5 gives cutMax 1.5, and a surface wholly above
    // its base gives 0.
    const double fillMax = std::max(Result.MaxDiff, 0.0);
    const double cutMax = std::max(-Result.MinDiff, 0.0);
    std::array<QRgb, 511> colors;
    for (int32_t i = -255; i <= 255; ++i) colors[size_t(i + 255)] = VolumeDiffColor(i / 255.0);

    QImage img(W, H, QImage::Format_RGB32);
    img.fill(White);
    std::vector<float> diffs;
    std::vector<uint8_t> covered;
    View->SampleRaster(DrawW, DrawH, OriginX, OriginTop, Scale, ViewMethod, ViewCellSize, diffs, covered);
    const bool colored = cbShowColors->isChecked();
    for (int32_t row = 0; row < DrawH; ++row) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(OffY + row));
        for (int32_t col = 0; col < DrawW; ++col) {
            // The samples lie row by row, DrawW to a row, without the margins. OffX and OffY are
            // added on the image side alone.
            const size_t k = size_t(row) * size_t(DrawW) + size_t(col);
            if (!covered[k]) continue;
            QRgb c = PaleYellow;
            if (colored) {
                const double d = diffs[k];
                int32_t idx = 0;
                // Fill and cut are scaled apart, each to its own extreme. With fillMax 2, a
                // difference of 1 gives index 128 and colors[383]; with cutMax 0.5, -0.5 gives
                // -255 and colors[0]. The tests of the limits also keep out a division by zero.
                if (d > 0 && fillMax > 0)
                    idx = std::min(Nearest(255 * d / fillMax), 255);
                else if (d < 0 && cutMax > 0)
                    idx = std::max(Nearest(255 * d / cutMax), -255);
                c = colors[size_t(idx + 255)];
            }
            line[OffX + col] = c;
        }
    }

    auto edges = [&](bool base, QRgb color) {
        for (int32_t i = 0; i < View->TriCount(base); ++i) {
            TPt p[3];
            View->TriangleCorners(base, i, p[0], p[1], p[2]);
            const QPoint q[3] = {WorldToPixel(p[0]), WorldToPixel(p[1]), WorldToPixel(p[2])};
            // A triangle that shrinks to one pixel is drawn as a single dot instead of three
            // lines.
            if (q[0] == q[1] && q[1] == q[2]) {
                Dot(img, q[0].x(), q[0].y(), color);
                continue;
            }
            Line(img, q[0], q[1], color);
            Line(img, q[1], q[2], color);
            Line(img, q[2], q[0], color);
        }
    };
    // A level has no triangles to draw. The examined surface comes second, so its edges lie over
    // those of the base.
    if (cbShowBase->isChecked() && !View->BaseIsLevel) edges(true, BaseEdge);
    if (cbShowTop->isChecked()) edges(false, TopEdge);

    // The outline: three pixels wide, inside the compared area.
    std::vector<uint8_t> level(covered.size(), 0);
    // Positions outside the drawing count as uncovered, so neighbours can be asked for without a
    // check of their own.
    auto cov = [&](int32_t c, int32_t r) {
        return c >= 0 && r >= 0 && c < DrawW && r < DrawH && covered[size_t(r) * size_t(DrawW) + size_t(c)];
    };
    for (int32_t r = 0; r < DrawH; ++r)
        for (int32_t c = 0; c < DrawW; ++c) {
            if (!cov(c, r)) continue;
            // The outermost ring is a covered pixel at the border of the drawing, or one with an
            // uncovered pixel among its eight neighbours.
            bool edge = r == 0 || c == 0 || r == DrawH - 1 || c == DrawW - 1;
            for (int32_t dy = -1; dy <= 1 && !edge; ++dy)
                for (int32_t dx = -1; dx <= 1 && !edge; ++dx)
                    if ((dx || dy) && !cov(c + dx, r + dy)) edge = true;
            if (edge) level[size_t(r) * size_t(DrawW) + size_t(c)] = 1;
        }
    // Each pass adds one ring inwards. It looks for neighbours of exactly the previous ring, so
    // pixels marked in this pass do not spread further in it. Across a strip of columns 0 to 9,
    // columns 0 and 9 get level 1, 1 and 8 get 2, 2 and 7 get 3, and 3 to 6 keep their colours.
    for (uint8_t pass = 1; pass <= 2; ++pass) {
        auto was = [&](int32_t c, int32_t r) {
            return c >= 0 && r >= 0 && c < DrawW && r < DrawH &&
                   level[size_t(r) * size_t(DrawW) + size_t(c)] == pass;
        };
        for (int32_t r = 0; r < DrawH; ++r)
            for (int32_t c = 0; c < DrawW; ++c) {
                const size_t k = size_t(r) * size_t(DrawW) + size_t(c);
                if (!covered[k] || level[k]) continue;
                if (was(c - 1, r) || was(c + 1, r) || was(c, r - 1) || was(c, r + 1))
                    level[k] = uint8_t(pass + 1);
            }
    }
    for (int32_t r = 0; r < DrawH; ++r) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(OffY + r));
        for (int32_t c = 0; c < DrawW; ++c)
            if (level[size_t(r) * size_t(DrawW) + size_t(c)]) line[OffX + c] = OutlineGrey;
    }

    QPainter p(&img);
    p.setFont(font());
    p.setBrush(Qt::NoBrush);
    const QFontMetrics fm(font());
    // Here y is the top of the text, moved down to the baseline for drawText. The width returned
    // lets the caller place what follows.
    auto text = [&](int32_t x, int32_t y, const std::string& s) {
        p.setPen(Qt::black);
        p.drawText(x, y + fm.ascent(), Qs(s));
        return fm.horizontalAdvance(Qs(s));
    };
    int32_t y = H - 50, x = 10;
    if (colored) {
        x += text(x, y, "Bevágás " + FormatDecimal(-cutMax) + " m") + 6;
        // The bar leaves about as much room on the right as the cut caption took on the left. With
        // W = 420 and x = 90 the 228 left is cut to 200. The minimum of 40 also keeps width - 1
        // above zero below.
        const int32_t width = std::clamp(W - 2 * x - 12, 40, 200);
        for (int32_t j = 0; j < width; ++j) {
            // The bar runs from -1 at its first pixel to 1 at its last.
            p.setPen(QColor::fromRgb(VolumeDiffColor(2.0 * j / (width - 1) - 1)));
            p.drawLine(x + j, y + 1, x + j, y + 15);
        }
        p.setPen(QColor(128, 128, 128));
        p.drawRect(x - 1, y, width + 1, 15);
        x += width + 6;
        text(x, y, "Töltés +" + FormatDecimal(fillMax) + " m");
    }
    // The second legend row keeps its place even when the colour bar is not drawn.
    y += 22;
    x = 10;
    auto item = [&](QRgb color, int32_t width, const std::string& caption) {
        p.setPen(QPen(QColor::fromRgb(color), width));
        p.drawLine(x, y + 8, x + 22, y + 8);
        // The 46 is the 28 pixels before the caption and a gap of 18 after it, so the next item
        // starts clear of this one.
        x += text(x + 28, y, caption) + 46;
    };
    if (!View->BaseIsLevel) item(BaseEdge, 2, "Alap");
    item(TopEdge, 2, "Vizsgált felület");
    item(OutlineGrey, 3, View->BaseIsLevel ? "Számított terület" : "Közös terület");
    return img;
}

void TTinVolumeForm::PicturePaint(QPainter& canvas) {
    const QSize size = pbPicture->size();
    // The picture is rebuilt when something marked it dirty or the box changed size; other
    // repaints reuse the cached image.
    if (PictureDirty || Picture.isNull() || Picture.size() != size) {
        Picture = BuildPicture(size.width(), size.height());
        PictureDirty = false;
    }
    if (Picture.isNull())
        canvas.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    else
        canvas.drawImage(0, 0, Picture);
}

void TTinVolumeForm::PictureOptionChange() {
    PictureDirty = true;
    pbPicture->update();
}

void TTinVolumeForm::PictureMouseMove(int32_t x, int32_t y) {
    // Without a picture there may be no scale or offsets yet, so the position would mean nothing.
    if (!Picture.isNull()) lblCursor->setText(Qs(CursorText(x, y)));
}

void TTinVolumeForm::PictureMouseLeave() {
    lblCursor->clear();
}

namespace {
std::string PngBytes(const QImage& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The exception is shown by Guarded, in which both callers run this.
    if (!img.save(&buffer, "PNG")) throw EVelmError("A kép nem menthető.");
    return std::string(bytes.constData(), size_t(bytes.size()));
}
} // namespace

void TTinVolumeForm::btnPicCopyClick() {
    if (Picture.isNull()) return;
    // The cached image is copied, so the clipboard gets the size and the options seen on screen.
    Guarded([this] { CopyFormatsToClipboard({{"image/png", PngBytes(Picture)}}); });
}

void TTinVolumeForm::btnPicSaveClick() {
    if (Picture.isNull()) return;
    TFileDialogRequest request;
    request.Name = "dlgSavePic";
    request.Save = true;
    request.Filter = "PNG kép (*.png)|*.png";
    request.DefaultSuffix = "png";
    request.Folder = DocumentFolder(Doc);
    request.File = "terfogatszamitas";
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    if (files.empty()) return;
    std::filesystem::path file(files.front());
    if (file.extension().empty()) file += ".png";
    // The PNG is encoded before the write is called, so a failed encoding does not touch the file.
    Guarded([this, &file] { WriteFileAtomicOrRaise(file.string(), PngBytes(Picture)); });
}

void ShowTinVolume(TMapDoc* map) {
    if (!map) return;
    TTinVolumeForm form(ToolWindowOwner());
    form.Prepare(map);
    ExecModal(form);
}
