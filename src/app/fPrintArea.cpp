/*
 * Runs the window of the print frame around one working TPrintArea, FArea, which the boxes edit,
 * the outputs draw and the map's stored list saves or recalls. A user's edit goes through
 * ValueChange into FArea and on to the owner through ReportChange; values set by code are written
 * into the boxes while FUpdating mutes the handlers. The output buttons first make sure that the
 * boxes read and the scale is accepted, then image outputs take maps and options from the owner's
 * callbacks and draw inside a view bracket. Closing leaves a snapshot from which ShowForMap
 * restores the frame for the same map.
 */
#include "app/fPrintArea.h"
#include "model/uErrors.h"

#include "app/uVelmApp.h"
#include "data/fAdjacentArea.h"
#include "data/fViews.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uObjectCopy.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "reports/office/fSheetData.h"
#include "reports/office/uSheetPlaceholders.h"
#include "ui/uDialogs.h"
#include "ui/uFloatSpinEdit.h"
#include "ui/uQtText.h"
#include "ui/uScrollBody.h"
#include "ui/uTextTone.h"
#include "ui/uTypedBox.h"
#include "ui/uWindowPos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>

namespace {
constexpr const char* MoveHint = "Mozgatás: Ctrl lenyomva + egér a térképen";
constexpr const char* ScreenView = "(a képernyő szerint)";
constexpr const char* NoMapToPrint = "Nincs nyomtatható (látható) térkép.";
// The order counts: btnExportClick takes entry 0 as PNG and entry 1 as SVG.
const QStringList ExportFilters = {"PNG kép (*.png)", "SVG kép, vektoros (*.svg)"};

// Scales and the like: at most two decimals, "." as separator.
std::string Num2(double v) {
    return FormatFloatInv(v, 2);
}

// The dot is part of the result: "Terv.PNG" gives ".png", a name without an extension gives an
// empty text.
std::string LowerExtension(const std::string& fileName) {
    return LowerAscii(std::filesystem::path(fileName).extension().string());
}

// The busy cursor for one output, restored on every road out.
// The frame's drawing type applied for one output; the map's display comes back also when the
// writer throws.
class TViewBracket {
public:
    // The flag tells the callback to apply the named view (true) or to put the display back
    // (false, with an empty name). An unset callback makes the bracket do nothing.
    TViewBracket(const std::function<void(const std::string&, bool)>& applyView, const std::string& view)
        : FApplyView(applyView) {
        if (FApplyView) FApplyView(view, true);
    }
    ~TViewBracket() {
        try {
            if (FApplyView) FApplyView(std::string(), false);
        } catch (...) {
            // a restore that fails must not end the program while an output error unwinds
        }
    }
    // A copy would put the display back a second time, so copying is ruled out.
    TViewBracket(const TViewBracket&) = delete;
    TViewBracket& operator=(const TViewBracket&) = delete;

private:
    // A reference, not a copy: the function passed in must outlive the bracket.
    const std::function<void(const std::string&, bool)>& FApplyView;
};

// Empty input gives empty output, so callers append the result without a test.
std::string IncompleteNote(const std::string& missing) {
    return missing.empty() ? std::string() : "\n\nA kép nem teljes, hiányzik belőle:\n" + Trim(missing);
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, bool editable,
                 const char* hint) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    c->addItems(items);
    c->setToolTip(QString::fromUtf8(hint));
    return c;
}

// The range and the decimals come before the value, because setValue clamps to the range and
// rounds to the decimals in force at that moment.
QDoubleSpinBox* Spin(QWidget* parent, const char* name, double lo, double hi, double step, double value,
                     const char* hint) {
    auto* s = new TFloatSpinEdit(parent);
    s->setObjectName(name);
    s->setRange(lo, hi);
    s->setSingleStep(step);
    s->setDecimals(2);
    s->setValue(value);
    s->setToolTip(QString::fromUtf8(hint));
    return s;
}
} // namespace

TPrintAreaForm::TPrintAreaForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("PrintAreaForm");
    setWindowTitle("Nyomtatás");
    // The order matters: FormCreate writes into the controls, so they must exist, and the signals
    // are connected last so that this first filling does not run the handlers.
    CreateControls();
    FormCreate(this);
    WireControls();
}

TPrintAreaForm::~TPrintAreaForm() {
    FormDestroy(this);
}

void TPrintAreaForm::CreateControls() {
    // The groups scroll on a small screen; the buttons stay below them.
    QVBoxLayout* outer = nullptr;
    // ScrollableColumn also sets outer, which takes the button row at the end; the groups go into
    // the returned layout.
    auto* root = ScrollableColumn(this, outer, 1);

    gbStored = new QGroupBox("Tárolt nyomtatási területek", this);
    gbStored->setObjectName("gbStored");
    auto* stored = new QHBoxLayout(gbStored);
    // Left empty here; FillAreaList fills it from the map.
    cbAreas = Combo(gbStored, "cbAreas", {}, false, "A térképpel együtt mentett nyomtatási területek");
    btnStore = Button(gbStored, "btnStore", "Tárolás...", "A keret tárolása név alatt a térképben");
    btnRemove = Button(gbStored, "btnRemove", "Törlés", "A kiválasztott tárolt terület törlése");
    stored->addWidget(cbAreas, 1);
    stored->addWidget(btnStore);
    stored->addWidget(btnRemove);
    root->addWidget(gbStored);

    gbArea = new QGroupBox("Nyomtatási terület", this);
    gbArea->setObjectName("gbArea");
    auto* area = new QGridLayout(gbArea);
    // The list only suggests: the box is editable, and ReadTypedBox takes any number from 1 up.
    cbScale =
        Combo(gbArea, "cbScale", {"250", "500", "1000", "1500", "2000", "2500", "4000", "5000", "10000"},
              true, "A kép méretaránya (1:méretarány)");
    btnMapScale = Button(gbArea, "btnMapScale", "Térképé", "A térkép méretarányának átvétele");
    edY = new QLineEdit(gbArea);
    edY->setObjectName("edY");
    edY->setToolTip("A keret közepe, keleti koordináta");
    edX = new QLineEdit(gbArea);
    edX->setObjectName("edX");
    edX->setToolTip("A keret közepe, északi koordináta");
    // The boxes work in centimetres while FArea holds millimetres. The 18 and 26 given here are
    // replaced when FormCreate calls RefreshControls.
    seW = Spin(gbArea, "seW", 1, 200, 0.5, 18, "A keret szélessége a papíron");
    seH = Spin(gbArea, "seH", 1, 200, 0.5, 26, "A keret magassága a papíron");
    seRot = Spin(gbArea, "seRot", -360, 360, 1, 0,
                 "A keret elforgatása az óramutatóval ellentétesen (a képen a térkép ennyivel visszaforgatva "
                 "látszik)");
    btnPickDir = Button(gbArea, "btnPickDir", "Térképről", "Az elforgatás egy vonal irányából a térképen");
    btnCenter = Button(gbArea, "btnCenter", "Képernyő közepére", "A keret a térképnézet közepére kerül");
    btnZoom = Button(gbArea, "btnZoom", "Nagyítás a keretre", "A térképnézet a teljes keretet mutatja");
    lblHint = new QLabel(MoveHint, gbArea);
    lblHint->setObjectName("lblHint");
    lblHint->setToolTip("A keret mozgatása, vagy figyelmeztetés, ha a méretarány eltér a térképétől");
    int row = 0;
    // row is captured by reference and grows with each call, so the order of the calls is the
    // order on the screen.
    auto addRow = [&](const char* label, QWidget* w, QWidget* extra = nullptr) {
        auto* caption = new QLabel(QString::fromUtf8(label), gbArea);
        caption->setBuddy(w);
        area->addWidget(caption, row, 0);
        area->addWidget(w, row, 1);
        if (extra) area->addWidget(extra, row, 2);
        ++row;
    };
    addRow("Méretarány 1:", cbScale, btnMapScale);
    addRow("Y (kelet):", edY);
    addRow("X (észak):", edX);
    addRow("Szélesség (cm):", seW);
    addRow("Magasság (cm):", seH);
    addRow("Elforgatás (fok):", seRot, btnPickDir);
    area->addWidget(btnCenter, row, 0, 1, 2);
    // The row advances only here because btnCenter shares it.
    area->addWidget(btnZoom, row++, 2);
    area->addWidget(lblHint, row, 0, 1, 3);
    root->addWidget(gbArea);

    gbImage = new QGroupBox("Kép (PNG / SVG)", this);
    gbImage->setObjectName("gbImage");
    auto* image = new QGridLayout(gbImage);
    // The positions are tied to SelectedDpi and to the reverse mapping in FormCreate; a new
    // resolution has to be added in all three places.
    cbDpi = Combo(gbImage, "cbDpi", {"150 dpi", "300 dpi", "600 dpi"}, false, "A PNG kép felbontása");
    // The position itself is the colour mode that goes into the output options and the settings,
    // and position 3 is the one that enables the hatch choice.
    cbColorMode = Combo(gbImage, "cbColorMode",
                        {"képernyő színekkel", "nyomtatási színekkel", "szürkeárnyalatos", "fekete-fehér"},
                        false, "A kép színei");
    lblMonoHatch = new QLabel("Sraffozás:", gbImage);
    lblMonoHatch->setObjectName("lblMonoHatch");
    lblMonoHatch->setToolTip("Csak fekete-fehér képhez");
    cbMonoHatch = Combo(gbImage, "cbMonoHatch", {"a kitöltésen kívül", "nincs"}, false,
                        "Fekete-fehér képen a sraffozás a színes kitöltések helyén");
    chkTransparent = new QCheckBox("Átlátszó háttér", gbImage);
    chkTransparent->setObjectName("chkTransparent");
    chkTransparent->setToolTip("A kép háttere átlátszó (fehér helyett)");
    lblSize = new QLabel(gbImage);
    lblSize->setObjectName("lblSize");
    lblSize->setToolTip("A kép mérete képpontban a választott felbontáson, és a keret mérete a terepen");
    btnCopy = Button(gbImage, "btnCopy", "Vágólapra", "A kép a vágólapra (SVG, PNG és bitkép)");
    btnExport = Button(gbImage, "btnExport", "Kép mentése...", "A kép mentése PNG vagy SVG fájlba");
    cbView = Combo(gbImage, "cbView", {}, false, "A rajztípus, amellyel a kép készül");
    btnViews = Button(gbImage, "btnViews", "…", "A rajztípusok szerkesztése");
    image->addWidget(new QLabel("Felbontás (PNG):", gbImage), 0, 0);
    image->addWidget(cbDpi, 0, 1, 1, 2);
    image->addWidget(new QLabel("Színek:", gbImage), 1, 0);
    image->addWidget(cbColorMode, 1, 1, 1, 2);
    image->addWidget(lblMonoHatch, 2, 0);
    image->addWidget(cbMonoHatch, 2, 1, 1, 2);
    image->addWidget(chkTransparent, 3, 0, 1, 3);
    image->addWidget(new QLabel("Rajztípus:", gbImage), 4, 0);
    image->addWidget(cbView, 4, 1);
    image->addWidget(btnViews, 4, 2);
    image->addWidget(lblSize, 5, 0, 1, 3);
    image->addWidget(btnCopy, 6, 0);
    image->addWidget(btnExport, 6, 1, 1, 2);
    root->addWidget(gbImage);

    auto* buttons = new QHBoxLayout();
    btnSheet = Button(this, "btnSheet", "Rajzlap...", "Rajzlap vagy nyomtatvány kitöltése a keret képével");
    btnAdjacent =
        Button(this, "btnAdjacent", "Csatlakozó...",
               "Új nyomtatási terület a keret mellé (jobbra, balra, fent, lent), átfedéssel; a jelenlegi "
               "és az új is a tárolt területek közé kerül");
    btnClose = Button(this, "btnClose", "Bezárás", "Az ablak bezárása (a keret nem látszik tovább)");
    buttons->addWidget(btnSheet);
    buttons->addWidget(btnAdjacent);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    outer->addLayout(buttons);
}

void TPrintAreaForm::WireControls() {
    // The handlers wired here ignore their argument, so the form passes itself as the sender.
    auto click = [this](QPushButton* b, void (TPrintAreaForm::*h)(QObject*)) {
        connect(b, &QPushButton::clicked, this, Guarded(this, [this, h] { (this->*h)(this); }));
    };
    click(btnStore, &TPrintAreaForm::btnStoreClick);
    click(btnRemove, &TPrintAreaForm::btnRemoveClick);
    click(btnMapScale, &TPrintAreaForm::btnMapScaleClick);
    click(btnPickDir, &TPrintAreaForm::btnPickDirClick);
    click(btnCenter, &TPrintAreaForm::btnCenterClick);
    click(btnZoom, &TPrintAreaForm::btnZoomClick);
    click(btnCopy, &TPrintAreaForm::btnCopyClick);
    click(btnExport, &TPrintAreaForm::btnExportClick);
    click(btnViews, &TPrintAreaForm::btnViewsClick);
    click(btnSheet, &TPrintAreaForm::btnSheetClick);
    click(btnAdjacent, &TPrintAreaForm::btnAdjacentClick);
    click(btnClose, &TPrintAreaForm::btnCloseClick);
    // activated comes only from the user, so refilling the list recalls nothing. It also comes
    // when the same entry is picked again, which brings the stored values back over later edits.
    connect(cbAreas, &QComboBox::activated, this, Guarded(this, [this] { cbAreasSelect(cbAreas); }));
    // Unlike activated, this signal also fires when code clears or fills the box, so FillViewList
    // needs FUpdating set around it.
    connect(cbView, &QComboBox::currentIndexChanged, this, Guarded(this, [this] { cbViewChange(cbView); }));
    connect(cbScale, &QComboBox::editTextChanged, this, Guarded(this, [this] { ValueChange(cbScale); }));
    // textChanged fires for setText too; the test of FUpdating in ValueChange keeps such texts
    // from being read back.
    for (QLineEdit* e : {edY, edX})
        connect(e, &QLineEdit::textChanged, this, Guarded(this, [this, e] { ValueChange(e); }));
    for (QDoubleSpinBox* s : {seW, seH, seRot}) {
        connect(s, &QDoubleSpinBox::valueChanged, this, Guarded(this, [this, s] { ValueChange(s); }));
        // A text that does not read keeps the value: the size line says so.
        connect(s, &QDoubleSpinBox::textChanged, this, Guarded(this, [this] {
                    // During a refresh the size line is left alone, since the refreshing method
                    // updates it once at its end.
                    if (!FUpdating) UpdateSizeInfo();
                }));
    }
    for (QComboBox* c : {cbDpi, cbColorMode, cbMonoHatch})
        connect(c, &QComboBox::currentIndexChanged, this, Guarded(this, [this, c] { ImageOptionChange(c); }));
    connect(chkTransparent, &QCheckBox::toggled, this,
            Guarded(this, [this] { ImageOptionChange(chkTransparent); }));
}

// ---- creation and closing

void TPrintAreaForm::FormCreate(QObject*) {
    FArea = std::make_unique<TPrintArea>();
    // Starting values of the adjacent area dialog: to the right with 5 percent overlap. Later
    // entries replace them for as long as the window lives.
    FAdjacentSide = psRight;
    FAdjacentOverlap = 5.0;
    FAdjacentPercent = true;
    FArea->Width = AppSettings.Print.w;
    FArea->Height = AppSettings.Print.h;
    FUpdating = true;
    const int32_t dpi = AppSettings.Print.dpi;
    // Anything but 150 or 600 falls back to the middle entry, 300 dpi.
    cbDpi->setCurrentIndex(dpi == 150 ? 0 : dpi == 600 ? 2 : 1);
    // A stored mode outside the list is pulled to its nearest end: 7 becomes 3.
    cbColorMode->setCurrentIndex(std::clamp(AppSettings.Print.colorMode, 0, 3));
    cbMonoHatch->setCurrentIndex(AppSettings.Print.monoHatch);
    chkTransparent->setChecked(AppSettings.Print.transparent);
    // Called for the enabling of the hatch controls; with FUpdating set it returns before it
    // touches the size line or the owner.
    ImageOptionChange(this);
    FUpdating = false;
    RefreshControls();
}

void TPrintAreaForm::FormDestroy(QObject*) {
    FArea.reset();
}

void TPrintAreaForm::FormClose(QObject*) {
    // Without a map there is nothing to tie the snapshot to. The scale is left out because
    // ShowForMap sets it anew, while the size and the view simply stay in FArea.
    FSnapshotValid = FMap != nullptr;
    if (FSnapshotValid) {
        FSnapshotMapKey = MapKey(FMap);
        FSnapshotCentre = FArea->Center;
        FSnapshotRotation = FArea->Rotation;
        FSnapshotName = FArea->Name;
    }
    // closeEvent has hidden the window by now, so a handler that asks for its visibility gets
    // false.
    if (OnFrameChanged) OnFrameChanged();
}

void TPrintAreaForm::closeEvent(QCloseEvent* event) {
    // Only hidden: the frame, the image options and the snapshot survive until the next print command.
    hide();
    FormClose(this);
    event->accept();
}

void TPrintAreaForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Tried at each showing until it succeeds once; after that the window stays where the user
    // left it.
    if (!FCentredOnce) FCentredOnce = CentreOnOwnerUnlessPlaced(this, parentWidget());
}

void TPrintAreaForm::btnCloseClick(QObject*) {
    close();
}

// ---- the map and its scale

double TPrintAreaForm::MapScale() const {
    // 0 stands for "no known scale": no map, no template, or a scale that is not positive. Callers
    // test for > 0 before they use it.
    return FMap && FMap->Template && FMap->Template->mapScale > 0 ? FMap->Template->mapScale : 0;
}

// Identifies a map across closing and reopening of the window; map must not be null. The prefixes
// keep file keys and serial keys apart. The path is made absolute and normal, so /t/a/../m.x and
// /t/m.x give the same key; if that fails, the name is used as it stands. A map without a file
// goes by its serial, so its key changes once it gets a file name.
std::string TPrintAreaForm::MapKey(const TMapDoc* map) const {
    if (!map->FileName.empty()) {
        std::error_code ec;
        const auto full = std::filesystem::absolute(map->FileName, ec);
        return "f:" + (ec ? map->FileName : full.lexically_normal().string());
    }
    return "s:" + IntToStr(map->Serial);
}

bool TPrintAreaForm::ScaleDiffers() const {
    const double m = MapScale();
    // An unknown map scale counts as no difference; the small tolerance absorbs rounding.
    return m > 0 && std::abs(FArea->Scale - m) > 1e-6;
}

void TPrintAreaForm::ShowForMap(TMapDoc* map) {
    // An open window keeps its frame: only the map changes, and SetMap decides whether the scale
    // follows.
    if (isVisible()) {
        SetMap(map);
        raise();
        activateWindow();
        return;
    }
    SetMap(map);
    if (map) {
        // The map's scale wins. Without one the scale of the view is rounded to a whole number and
        // held at 1 or more, so 1234.6 gives 1235 and 0.3 gives 1.
        if (MapScale() > 0)
            FArea->Scale = MapScale();
        else if (FViewport)
            FArea->Scale = std::max<double>(1, RoundHalfEven(FViewport->ScaleFromZoom()));
    }
    // SetMap leaves this alone while the window is hidden, so it is recorded here; otherwise the
    // next MapScaleChanged could take an old scale for a new one.
    FSeenMapScale = MapScale();
    if (FSnapshotValid && map && MapKey(map) == FSnapshotMapKey) {
        FArea->Rotation = FSnapshotRotation;
        FArea->Name = FSnapshotName;
        FArea->Center = FSnapshotCentre;
        RefreshControls();
        // SetMap filled the list under the earlier name; filling it again lets the selection
        // follow the name just restored.
        FillAreaList(-1);
        ReportChange();
    } else {
        double rot = 0;
        if (FViewport) {
            // Brings the rotation of the view into the range above -180 up to 180. For -450, fmod
            // gives -90, adding 360 gives 270, and taking 360 off gives -90.
            rot = std::fmod(FViewport->Rotation, 360.0);
            if (rot < 0) rot += 360;
            if (rot > 180) rot -= 360;
        }
        FArea->Rotation = rot;
        FArea->Name.clear();
        RefreshControls();
        FillAreaList(-1);
        // With a viewport this places the frame and also reports the change, as the other branch
        // does by itself.
        btnCenterClick(this);
    }
    show();
    raise();
}

void TPrintAreaForm::SetMap(TMapDoc* map) {
    FMap = map;
    FillAreaList(-1);
    const double m = MapScale();
    // While hidden, the scale is left to ShowForMap. A map with the scale already seen keeps the
    // one typed for the frame. OnFrameChanged is not called from here.
    if (isVisible() && m > 0 && m != FSeenMapScale) {
        FArea->Scale = m;
        FSeenMapScale = m;
    }
    RefreshControls();
}

void TPrintAreaForm::MapScaleChanged() {
    const double m = MapScale();
    // Only a real change of the map's scale overrides the frame. With 1000 seen and 500 typed, a
    // call at 1000 keeps 500 and refreshes the warning; a call at 2000 sets the frame to 2000.
    if (m > 0 && m != FSeenMapScale) {
        FSeenMapScale = m;
        FArea->Scale = m;
        RefreshControls();
        ReportChange();
    } else {
        UpdateScaleWarning();
    }
}

void TPrintAreaForm::btnMapScaleClick(QObject*) {
    const double m = MapScale();
    if (m <= 0) return;
    FArea->Scale = m;
    FSeenMapScale = m;
    RefreshControls();
    ReportChange();
}

// ---- controls

void TPrintAreaForm::RefreshControls() {
    // The muting also protects precision: the boxes show rounded values, and reading them back
    // would round FArea too. The flag ends as false whatever it was before, so this must not be
    // called from within another muted stretch; FormCreate clears the flag first.
    FUpdating = true;
    cbScale->setEditText(Q(Num2(FArea->Scale)));
    // The Y box holds the east coordinate, which is Center.X; the X box holds the north one,
    // Center.Y.
    edY->setText(Q(FormatDecimal(FArea->Center.X)));
    edX->setText(Q(FormatDecimal(FArea->Center.Y)));
    // Millimetres to centimetres: 185 shows as 18.5. ValueChange multiplies by 10 on the way back.
    seW->setValue(FArea->Width / 10);
    seH->setValue(FArea->Height / 10);
    seRot->setValue(FArea->Rotation);
    FillViewList();
    FUpdating = false;
    UpdateSizeInfo();
}

void TPrintAreaForm::UpdateScaleWarning() {
    const bool differs = ScaleDiffers();
    // The button takes over the map's scale, so it is on only while that would change something.
    btnMapScale->setEnabled(differs);
    QFont font = lblHint->font();
    if (differs)
        lblHint->setText(Q("Eltér a térkép méretarányától (1:" + Num2(MapScale()) + ")!"));
    else
        lblHint->setText(MoveHint);
    // The hint in the grey of texts, not of a control that is off.
    SetTextTone(lblHint, differs ? ttError : ttHint);
    font.setBold(differs);
    lblHint->setFont(font);
    SetTextTone(cbScale, differs ? ttError : ttPlain);
    // An editable combo box draws its text through an inner line edit, so both get the tone.
    if (QLineEdit* e = cbScale->lineEdit()) SetTextTone(e, differs ? ttError : ttPlain);
}

void TPrintAreaForm::UpdateSizeInfo() {
    UpdateScaleWarning();
    MarkUnreadBoxes();
    int32_t w = 0, h = 0;
    std::string message, text;
    // w and h are shown on both branches, so the check has to fill them also when it refuses the
    // size.
    if (CheckImageSize(*FArea, SelectedDpi(), w, h, message))
        text = fmt::format("{} x {} képpont\nterep: {} x {} m", w, h, FormatFixedInv(FArea->GroundWidth(), 1),
                           FormatFixedInv(FArea->GroundHeight(), 1));
    else
        text = fmt::format("{} x {} képpont: túl nagy", w, h);
    // FArea still holds the last value that could be read, so the figures above belong to that and
    // not to the text in the box; this line says so.
    if (const QWidget* box = UnreadBox())
        text += "\n„" + BoxCaption(box) + "” " + BoxProblem(box) + ", a keret nem változott.";
    lblSize->setText(Q(text));
}

// The common end of changes to the frame itself: first the window's own lines, then the owner.
void TPrintAreaForm::ReportChange() {
    UpdateSizeInfo();
    if (OnFrameChanged) OnFrameChanged();
}

void TPrintAreaForm::ValueChange(QObject* Sender) {
    // Values written by code arrive here as well and must not be taken for edits.
    if (FUpdating) return;
    double v = 0;
    if (Sender == cbScale || Sender == edY || Sender == edX) {
        // A text that does not read leaves the frame as it was; the window says so.
        if (!ReadTypedBox(Sender, v)) {
            UpdateSizeInfo();
            return;
        }
        (Sender == cbScale ? FArea->Scale : Sender == edY ? FArea->Center.X : FArea->Center.Y) = v;
    } else if (Sender == seW || Sender == seH) {
        // Centimetres to millimetres: 18.5 becomes 185.
        v = static_cast<QDoubleSpinBox*>(Sender)->value();
        if (v <= 0) return;
        (Sender == seW ? FArea->Width : FArea->Height) = v * 10;
    } else if (Sender == seRot) {
        FArea->Rotation = seRot->value();
    } else {
        return;
    }
    ReportChange();
}

QString TPrintAreaForm::BoxText(const QObject* box) const {
    // Anything but cbScale is cast to a line edit without a check, so only the boxes of TypedBoxes
    // may be passed.
    return box == cbScale ? cbScale->currentText() : static_cast<const QLineEdit*>(box)->text();
}

bool TPrintAreaForm::ReadTypedBox(const QObject* box, double& value) const {
    // False for the spin boxes, which report their own unread text. A scale also has to be at
    // least 1: "0.5" fails in cbScale but is a valid coordinate.
    if (box != cbScale && box != edY && box != edX) return false;
    return TryReadTypedFloat(BoxText(box).toStdString(), value) && (box != cbScale || value >= 1);
}

// Returns the first box whose text does not read, the scale and the coordinates before the spin
// boxes, or null when all of them read.
QWidget* TPrintAreaForm::UnreadBox() const {
    for (QWidget* box : TypedBoxes()) {
        double v = 0;
        if (!ReadTypedBox(box, v)) return box;
    }
    return FirstUnreadTypedBox(this); // the size and rotation boxes
}

std::array<QWidget*, 3> TPrintAreaForm::TypedBoxes() const {
    return {cbScale, edY, edX};
}

std::string TPrintAreaForm::BoxCaption(const QWidget* box) const {
    return box == cbScale ? "Méretarány"
           : box == edY   ? "Y (kelet)"
           : box == edX   ? "X (észak)"
                          : TypedBoxCaption(box);
}

std::string TPrintAreaForm::BoxProblem(const QWidget* box) const {
    // Null for the scale and coordinate boxes, which are plain widgets and get the general
    // wording.
    const auto* spin = dynamic_cast<const TTypedNumberBox*>(box);
    return spin ? spin->TypedProblem() : "nem olvasható";
}

void TPrintAreaForm::MarkUnreadBoxes() {
    for (QWidget* box : TypedBoxes()) {
        double v = 0;
        // Called for readable boxes too, with false, so that an earlier mark goes away.
        MarkUnreadBox(box, !ReadTypedBox(box, v));
    }
}

// The gate before storing and output. An unread text leaves FArea at its previous value, so
// without this check the result would differ from what the boxes show. The focus moves to the
// faulty box once the message is closed.
bool TPrintAreaForm::BoxesRead() {
    QWidget* box = UnreadBox();
    if (!box) return true;
    const auto* spin = dynamic_cast<const TTypedNumberBox*>(box);
    MessageDlg(this,
               UnreadBoxMessage(BoxCaption(box), BoxProblem(box),
                                spin ? spin->TypedText() : BoxText(box).toStdString()),
               mtError, mbOK);
    box->setFocus();
    return false;
}

int32_t TPrintAreaForm::SelectedDpi() const {
    // No selection (-1) also ends at 300.
    switch (cbDpi->currentIndex()) {
    case 0:
        return 150;
    case 2:
        return 600;
    default:
        return 300;
    }
}

int32_t TPrintAreaForm::SelectedColorMode() const {
    // No selection gives -1, which the clamp turns into 0; SelectedMonoHatch does the same with
    // max.
    return std::clamp(cbColorMode->currentIndex(), 0, 3);
}

int32_t TPrintAreaForm::SelectedMonoHatch() const {
    return std::max(0, cbMonoHatch->currentIndex());
}

void TPrintAreaForm::ImageOptionChange(QObject*) {
    // The enabling comes before the test of FUpdating, because FormCreate relies on it while
    // muted.
    const bool mono = SelectedColorMode() == 3;
    cbMonoHatch->setEnabled(mono);
    lblMonoHatch->setEnabled(mono);
    if (FUpdating) return;
    UpdateSizeInfo();
    if (OnFrameChanged) OnFrameChanged();
}

// ---- drawing types

void TPrintAreaForm::FillViewList() {
    FViewMissingIndex = -1;
    cbView->clear();
    // Entry 0 is the empty view name, the display as it is on the screen; without a map it is the
    // only view offered.
    cbView->addItem(ScreenView);
    cbView->setCurrentIndex(0);
    btnViews->setEnabled(FMap != nullptr);
    if (FMap) {
        TOwnedList<TViewDef> views;
        GetEffectiveViews(FMap->Template.get(), views);
        for (const auto& v : views) {
            cbView->addItem(Q(v->name));
            if (v->name == FArea->View) cbView->setCurrentIndex(cbView->count() - 1);
        }
    }
    // The frame names a view that the map does not have. The name stays in FArea and gets a row of
    // its own, so the user sees what is missing and nothing is changed silently.
    if (!FArea->View.empty() && cbView->currentIndex() == 0) {
        cbView->addItem(Q(FArea->View + " (nem található – a képernyő szerint)"));
        FViewMissingIndex = cbView->count() - 1;
        cbView->setCurrentIndex(FViewMissingIndex);
    }
    cbView->setEnabled(cbView->count() > 1);
}

void TPrintAreaForm::cbViewChange(QObject*) {
    if (FUpdating) return;
    const int i = cbView->currentIndex();
    // The text of this row carries the added note and must not become a view name; FArea keeps the
    // name it has.
    if (FViewMissingIndex != -1 && i == FViewMissingIndex) return;
    FArea->View = i <= 0 ? std::string() : cbView->itemText(i).toStdString();
}

void TPrintAreaForm::btnViewsClick(QObject*) {
    if (!FMap) return;
    TViewRenames renames;
    if (ShowViewsDialog(FMap, renames)) SelectView(renames);
}

void TPrintAreaForm::SelectView(const TViewRenames& renames) {
    // A chosen view that was renamed in the dialog stays chosen under its new name.
    FArea->View = FollowViewRenames(FArea->View, renames);
    FUpdating = true;
    FillViewList();
    FUpdating = false;
}

// ---- placing the frame

void TPrintAreaForm::btnCenterClick(QObject*) {
    if (FViewport) MoveFrameTo(FViewport->Center);
}

void TPrintAreaForm::MoveFrameTo(TPt centre) {
    // FArea takes the exact centre; the boxes get its formatted text while muted, so that text is
    // not read back.
    FArea->Center = centre;
    FUpdating = true;
    edY->setText(Q(FormatDecimal(centre.X)));
    edX->setText(Q(FormatDecimal(centre.Y)));
    FUpdating = false;
    ReportChange();
}

void TPrintAreaForm::SetRotation(double degrees) {
    FArea->Rotation = degrees;
    // The spin box rounds to two decimals: 12.3456 stays so in FArea while the box shows 12.35.
    FUpdating = true;
    seRot->setValue(degrees);
    FUpdating = false;
    ReportChange();
}

void TPrintAreaForm::btnZoomClick(QObject*) {
    if (OnZoomToFrame) OnZoomToFrame();
}

void TPrintAreaForm::btnPickDirClick(QObject*) {
    if (OnPickDirection) OnPickDirection();
}

void TPrintAreaForm::ZoomWhenOutOfView() {
    // A frame that is at least partly visible leaves the view alone.
    if (FViewport && !BoxesIntersect(FArea->Bounds(), FViewport->VisibleRect()) && OnZoomToFrame)
        OnZoomToFrame();
}

// ---- stored areas

int32_t TPrintAreaForm::IndexOfStoredArea(const std::string& name) const {
    if (!FMap) return -1;
    for (size_t i = 0; i < FMap->PrintAreas.size(); ++i)
        if (SameTextUnicode(FMap->PrintAreas[i]->Name, name)) return static_cast<int32_t>(i);
    return -1;
}

void TPrintAreaForm::FillAreaList(int32_t selIndex) {
    // The earlier state is put back at the end, so a caller that has already muted the handlers
    // stays muted.
    const bool was = FUpdating;
    FUpdating = true;
    cbAreas->clear();
    if (FMap)
        for (const auto& a : FMap->PrintAreas) cbAreas->addItem(Q(a->Name));
    // -1 asks for the entry that carries the frame's own name. If there is none, nothing is
    // selected and the remove button goes off.
    if (selIndex == -1 && FMap && !FArea->Name.empty()) selIndex = IndexOfStoredArea(FArea->Name);
    cbAreas->setCurrentIndex(selIndex < cbAreas->count() ? selIndex : -1);
    btnRemove->setEnabled(cbAreas->currentIndex() >= 0);
    btnStore->setEnabled(FMap != nullptr);
    cbAreas->setEnabled(cbAreas->count() > 0);
    FUpdating = was;
}

// Stores the frame under the trimmed name and returns its index, or -1 without a map or a name. An
// area of the same name is overwritten without a question; asking is the task of btnStoreClick.
int32_t TPrintAreaForm::StoreArea(const std::string& name) {
    const std::string trimmed = Trim(name);
    if (!FMap || trimmed.empty()) return -1;
    // Named before the copy below, so the stored area carries the name as well.
    FArea->Name = trimmed;
    int32_t index = IndexOfStoredArea(trimmed);
    if (index < 0) {
        FMap->PrintAreas.push_back(std::make_unique<TPrintArea>());
        index = static_cast<int32_t>(FMap->PrintAreas.size()) - 1;
    }
    FMap->PrintAreas[index]->Assign(*FArea);
    FMap->SetModified(true);
    FillAreaList(index);
    ReportChange();
    return index;
}

void TPrintAreaForm::btnStoreClick(QObject*) {
    if (!FMap || !BoxesRead()) return;
    // A recalled area offers its own name again, since edits do not clear it. An unnamed frame
    // gets a numbered one: with three areas stored, "Terület 4".
    std::string name =
        FArea->Name.empty() ? fmt::format("Terület {}", FMap->PrintAreas.size() + 1) : FArea->Name;
    if (!InputQuery(this, "Nyomtatási terület tárolása",
                    "A terület neve (a térképpel együtt mentődik):", name))
        return;
    name = Trim(name);
    if (name.empty()) return;
    if (IndexOfStoredArea(name) >= 0 && MessageDlg(this, "Már van „" + name + "” nevű terület. Felülírja?",
                                                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    StoreArea(name);
}

void TPrintAreaForm::RecallStoredArea(int32_t index) {
    if (!FMap || index < 0 || index >= static_cast<int32_t>(FMap->PrintAreas.size())) return;
    // The values are copied, so later edits leave the stored area as it is until it is stored
    // again.
    FArea->Assign(*FMap->PrintAreas[index]);
    RefreshControls();
    FillAreaList(index);
    ReportChange();
    ZoomWhenOutOfView();
}

void TPrintAreaForm::cbAreasSelect(QObject*) {
    if (FUpdating) return;
    RecallStoredArea(cbAreas->currentIndex());
}

void TPrintAreaForm::btnRemoveClick(QObject*) {
    const int32_t index = cbAreas->currentIndex();
    if (!FMap || index < 0 || index >= static_cast<int32_t>(FMap->PrintAreas.size())) return;
    if (MessageDlg(this, "Törli a(z) „" + FMap->PrintAreas[index]->Name + "” tárolt nyomtatási területet?",
                   mtConfirmation, mbYes | mbNo) == mrYes)
        DeleteStoredArea(index);
}

void TPrintAreaForm::DeleteStoredArea(int32_t index) {
    if (!FMap || index < 0 || index >= static_cast<int32_t>(FMap->PrintAreas.size())) return;
    // Compared before the erase, while the entry still exists. The frame itself stays and just
    // becomes unnamed.
    if (SameTextUnicode(FMap->PrintAreas[index]->Name, FArea->Name)) FArea->Name.clear();
    FMap->PrintAreas.erase(FMap->PrintAreas.begin() + index);
    FMap->SetModified(true);
    // The areas behind the erased one move down by one, so the selection is looked up again by
    // name.
    FillAreaList(-1);
    ReportChange();
}

void TPrintAreaForm::ResetFrameSnapshot() {
    // The next ShowForMap on a hidden window then places the frame at the centre of the view, as
    // for a map not seen before.
    FSnapshotValid = false;
}

// ---- adjacent areas

void TPrintAreaForm::btnAdjacentClick(QObject*) {
    if (!FMap || !BoxesRead()) return;
    // Runs until the dialog is cancelled or the overlap fits; after a refusal it opens again with
    // the values just entered.
    for (;;) {
        // The dialog works on a plain integer, so the side goes through a copy and is clamped to
        // the four sides on the way back. Cancelling leaves the remembered side unchanged.
        int32_t side = FAdjacentSide;
        if (!ShowAdjacentAreaDialog(side, FAdjacentOverlap, FAdjacentPercent)) return;
        FAdjacentSide = static_cast<TPrintSide>(std::clamp(side, 0, 3));
        double maxOverlap = 0;
        if (CheckAdjacentOverlap(*FArea, FAdjacentSide, FAdjacentOverlap, FAdjacentPercent, maxOverlap)) {
            AddAdjacentArea(FAdjacentSide, FAdjacentOverlap, FAdjacentPercent);
            return;
        }
        // The limit comes in millimetres and is told in centimetres: 162 shows as 16.2.
        MessageDlg(this,
                   "Az átfedés ezen az oldalon legfeljebb " + FormatFloatInv(maxOverlap / 10, 1) +
                       " cm lehet (a lap méretének 90%-a).",
                   mtError, mbOK);
    }
}

int32_t TPrintAreaForm::AddAdjacentArea(TPrintSide side, double overlap, bool percent) {
    if (!FMap) return -1;
    // The present frame goes into the list first, because FArea is about to become its neighbour.
    if (FArea->Name.empty() || IndexOfStoredArea(FArea->Name) < 0) {
        std::string name = FArea->Name;
        // The loop runs only for an unnamed frame and looks for a free number. With two areas
        // stored it tries "Terület 3", then 4 if that is taken.
        for (size_t n = FMap->PrintAreas.size() + 1; name.empty(); ++n) {
            const std::string candidate = fmt::format("Terület {}", n);
            if (IndexOfStoredArea(candidate) < 0) name = candidate;
        }
        StoreArea(name);
    }
    std::unique_ptr<TPrintArea> next = CreateAdjacentArea(*FArea, side, overlap, percent);
    std::string name = next->Name;
    // Each try starts from the proposed name, so suffixes do not pile up: "A", then "A (2)", then
    // "A (3)".
    for (int n = 2; IndexOfStoredArea(name) >= 0; ++n) name = fmt::format("{} ({})", next->Name, n);
    // The window goes on with the new area; StoreArea then puts the free name into FArea.
    FArea->Assign(*next);
    const int32_t index = StoreArea(name);
    // StoreArea refreshes the list and tells the owner but leaves the boxes as they were.
    RefreshControls();
    ZoomWhenOutOfView();
    return index;
}

// ---- outputs

bool TPrintAreaForm::ConfirmScale() {
    // In quiet mode, or when the scales agree, no question is asked and the output goes on.
    if (FQuiet || !ScaleDiffers()) return true;
    const std::string text =
        "A kép méretaránya (1:" + Num2(FArea->Scale) +
        ") eltér a térkép méretarányától (1:" + Num2(MapScale()) +
        ", Eszközök / Beállítások / Térkép).\nA feliratok és a jelkulcsok mérete a térkép "
        "méretarányához igazodik.\n\nMégis ezzel a méretaránnyal készüljön a kép?";
    return MessageDlg(this, text, mtWarning, mbYes | mbNo) == mrYes;
}

void TPrintAreaForm::BuildOutputOptions(std::string& errorText, TOutputOptions& options, TMapDocArray& maps) {
    errorText.clear();
    options = DefaultOutputOptions();
    // The owner adjusts the defaults first; the choices made in the window are written over them
    // afterwards and so win.
    if (OnAdjustOutputOptions) OnAdjustOutputOptions(options);
    options.Dpi = SelectedDpi();
    options.ColorMode = SelectedColorMode();
    options.MonoHatch = SelectedMonoHatch();
    options.Transparent = chkTransparent->isChecked();
    maps.clear();
    if (OnGetPrintableMaps) OnGetPrintableMaps(maps);
    // Having no map is told through errorText, which callers test before they draw.
    if (maps.empty()) errorText = NoMapToPrint;
}

void TPrintAreaForm::RememberOutputSettings(const TOutputOptions& options, bool asSvg) {
    // Called after a successful output only, so a failed one does not change the stored choices;
    // quiet mode stores nothing.
    if (FQuiet) return;
    TSettingsPrint& p = AppSettings.Print;
    p.dpi = options.Dpi;
    p.colorMode = options.ColorMode;
    p.monoHatch = options.MonoHatch;
    p.transparent = options.Transparent;
    p.format = asSvg;
    p.w = FArea->Width;
    p.h = FArea->Height;
    SaveSettingsOrTell();
}

bool TPrintAreaForm::DrawFrameOutput(std::string& errorText, TOutputOptions& options,
                                     const TFrameWriter& write) {
    // Cleared at the start, so a failed output cannot leave the list of an earlier one behind.
    FLastMissing.clear();
    // Opened before the maps are gathered and closed when the method returns, so gathering and
    // drawing both happen under the frame's view.
    TViewBracket bracket(OnApplyView, FArea->View);
    TMapDocArray maps;
    BuildOutputOptions(errorText, options, maps);
    if (!errorText.empty()) return false;
    // An exception from the writer becomes errorText, and the callers have one way of failing to
    // handle.
    try {
        FLastMissing = write(maps, options).MissingText();
    } catch (const std::exception& e) {
        errorText = ExceptionText(e);
    }
    return errorText.empty();
}

void TPrintAreaForm::ExportToFile(std::string& errorText, const std::string& fileName) {
    // The extension alone picks the writer: ".svg" in any case gives SVG, everything else PNG.
    const bool svg = LowerExtension(fileName) == ".svg";
    TOutputOptions options;
    const bool done =
        DrawFrameOutput(errorText, options, [&](const TMapDocArray& maps, const TOutputOptions& o) {
            return svg ? SaveFrameAsSvg(maps, *FArea, o, fileName)
                       : SaveFrameAsPng(maps, *FArea, o, fileName);
        });
    if (done) RememberOutputSettings(options, svg);
}

void TPrintAreaForm::CopyToClipboard(std::string& errorText) {
    TOutputOptions options;
    const bool done =
        DrawFrameOutput(errorText, options, [&](const TMapDocArray& maps, const TOutputOptions& o) {
            return CopyFrameToClipboard(maps, *FArea, o);
        });
    // A copy has no single file format, so the stored choice between PNG and SVG is passed back
    // unchanged.
    if (done) RememberOutputSettings(options, AppSettings.Print.format);
}

std::string TPrintAreaForm::ProposedExportName() const {
    // The frame's name comes first, then the map's name with a suffix, then a fixed word.
    if (!FArea->Name.empty()) return FArea->Name;
    if (FMap && !FMap->Name.empty()) return FMap->Name + "_nyomtatas";
    return "nyomtatas";
}

void TPrintAreaForm::btnExportClick(QObject*) {
    if (!BoxesRead() || !ConfirmScale()) return;
    const bool preferSvg = AppSettings.Print.format;
    const std::string ext = preferSvg ? ".svg" : ".png";
    QFileDialog dlg(this);
    dlg.setObjectName("dlgExport");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setWindowTitle("Nyomtatási kép mentése");
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilters(ExportFilters);
    dlg.selectNameFilter(ExportFilters[preferSvg ? 1 : 0]);
    dlg.setDefaultSuffix(Q(ext.substr(1)));
    dlg.setDirectory(Q(DocumentFolder(FMap)));
    dlg.selectFile(Q(FileNameFromTitle(ProposedExportName(), ext)));
    if (ExecModal(dlg) != mrOK || dlg.selectedFiles().isEmpty()) return;
    std::string fileName = dlg.selectedFiles().front().toStdString();
    const std::string chosenExt = LowerExtension(fileName);
    // A typed .png or .svg wins over the filter. With any other ending the filter decides and its
    // extension is added: "terv.v2" becomes "terv.v2.png" under the PNG filter.
    if (chosenExt != ".png" && chosenExt != ".svg")
        fileName += dlg.selectedNameFilter() == ExportFilters[1] ? ".svg" : ".png";
    const bool svg = LowerExtension(fileName) == ".svg";
    std::string error;
    {
        TWaitCursor busy;
        ExportToFile(error, fileName);
    }
    if (!error.empty()) {
        MessageDlg(this, "A kép mentése nem sikerült: " + error, mtError, mbOK);
        return;
    }
    const std::string w = FormatFixedInv(FArea->Width / 10, 2), h = FormatFixedInv(FArea->Height / 10, 2);
    std::string text;
    if (svg) {
        text = "A vektoros kép elkészült (" + w + " x " + h + " cm):\n" + fileName;
    } else {
        // Pixels are told for PNG only: a width of 180 mm at 300 dpi is about 2126.
        const int32_t dpi = SelectedDpi();
        text = fmt::format("A kép elkészült ({} x {} képpont, {} x {} cm, {} dpi):\n{}",
                           MmToPixelsAtDpi(FArea->Width, dpi), MmToPixelsAtDpi(FArea->Height, dpi), w, h, dpi,
                           fileName);
    }
    MessageDlg(this, text + IncompleteNote(FLastMissing), mtInformation, mbOK);
}

void TPrintAreaForm::btnCopyClick(QObject*) {
    // The same gate as for saving: first the unread boxes, then the question about the scale.
    if (!BoxesRead() || !ConfirmScale()) return;
    std::string error;
    {
        TWaitCursor busy;
        CopyToClipboard(error);
    }
    if (!error.empty()) {
        MessageDlg(this, "A kép vágólapra másolása nem sikerült: " + error, mtError, mbOK);
        return;
    }
    const std::string text = fmt::format("A kép a vágólapon ({} x {} cm; SVG, PNG {} dpi és "
                                         "bitkép).\nBeillesztés a dokumentumba: Ctrl+V (vagy "
                                         "Irányított beillesztés a formátum választásához).",
                                         FormatFixedInv(FArea->Width / 10, 2),
                                         FormatFixedInv(FArea->Height / 10, 2), SelectedDpi());
    MessageDlg(this, text + IncompleteNote(FLastMissing), mtInformation, mbOK);
}

// ---- drawing sheets

void TPrintAreaForm::btnSheetClick(QObject*) {
    if (!FMap || !BoxesRead() || !ConfirmScale()) return;
    // The dialog gets a bare pointer to the frame; the window remains its owner. The chosen
    // template and paper come back through the callback.
    ShowSheetDataDialog(
        FMap, FArea.get(),
        [this](const std::string& templatePath, const TSheetPaper& paper) {
            ProduceSheet(templatePath, paper);
        },
        false, std::string());
}

void TPrintAreaForm::ProduceSheet(const std::string& templatePath, const TSheetPaper& paper) {
    if (!FMap) return;
    const bool isForm = OdtTemplateIsForm(templatePath);
    std::string outputPath;
    // A cancelled file name ends here, before anything is built.
    if (!AskSheetFileName(FMap, FArea->Name, templatePath, isForm, outputPath)) return;
    std::string error;
    TSheetFillResult result;
    {
        TWaitCursor busy;
        BuildSheetDocument(error, templatePath, outputPath, paper, result);
    }
    if (!error.empty()) {
        MessageDlg(this,
                   (isForm ? "A nyomtatvány mentése nem sikerült: " : "A rajzlap mentése nem sikerült: ") +
                       error,
                   mtError, mbOK);
        return;
    }
    // A form carries no picture of the frame, so its size is passed as 0.
    ShowSheetResult(outputPath, result, paper, isForm ? 0 : FArea->Width, isForm ? 0 : FArea->Height, isForm);
}

void TPrintAreaForm::BuildSheetDocument(std::string& errorText, const std::string& templatePath,
                                        const std::string& outputPath, const TSheetPaper& paper,
                                        TSheetFillResult& result) {
    result = {};
    errorText.clear();
    // A form is filled from the map and the scale alone: no view is applied and no printable maps
    // are asked for.
    if (OdtTemplateIsForm(templatePath)) {
        MakeSheetDocument(errorText, FMap, templatePath, outputPath, result, FArea->Scale);
        return;
    }
    // As in DrawFrameOutput, the view is applied before the maps are gathered and stays until the
    // method returns.
    TViewBracket bracket(OnApplyView, FArea->View);
    TOutputOptions options;
    TMapDocArray maps;
    BuildOutputOptions(errorText, options, maps);
    if (!errorText.empty()) return;
    try {
        TSheetValues values;
        CollectSheetPlaceholders(FMap, FArea->Scale, values);
        // The placeholders found in the template serve twice: for the values added next and for
        // choosing the tables.
        const std::vector<std::string> used = OdtTemplatePlaceholders(templatePath);
        AddEmptyPlaceholderValues(values, used);
        TSheetTables tables;
        std::vector<std::string> notes;
        BuildSheetTables(FMap, used, tables, notes);
        TSheetImage image;
        TOutputResult rendered;
        // The call also fills the extension, the media type and the render report, so it has to
        // come before the image is handed on.
        image.Stream = RenderFrameToEmfStream(maps, *FArea, options, image.Ext, image.MediaType, &rendered);
        image.WidthMm = FArea->Width;
        image.HeightMm = FArea->Height;
        FLastMissing = rendered.MissingText();
        // The output path is first used here, after values, tables and picture are ready; a
        // failure in those steps comes before any writing to it.
        FillOdtTemplate(result, templatePath, outputPath, values, image, paper, tables);
        std::string tableNotes;
        for (const std::string& n : notes) tableNotes += (tableNotes.empty() ? "" : "\r\n") + n;
        // The line break is added without a test, and Trim removes it when either side is empty:
        // no notes plus "a" gives just "a".
        result.Notes = Trim(result.Notes + "\r\n" + tableNotes);
    } catch (const std::exception& e) {
        errorText = ExceptionText(e);
    }
}
