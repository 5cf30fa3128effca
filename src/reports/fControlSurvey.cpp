/*
 * Runs a dialog that pairs the points of a first measurement with those of a control measurement
 * and writes the outcome on the map as labels. The fields are read by ReadParams into a TCsParams,
 * Compute pairs the points into Result and builds Table from it, and the other buttons work from
 * these two. Parameters live in three places: the fields, LastCsParams for the run of the program,
 * and the map itself. Changes to the map go through an undo step, and OnDocChanged is told after
 * them. ShowControlSurvey chooses the starting parameters and opens the dialog modally.
 */
#include "reports/fControlSurvey.h"

#include "model/uErrors.h"
#include "model/uObjectCopy.h"
#include "model/uText.h"
#include "reports/fReportWindow.h"
#include "reports/office/fSheetData.h"
#include "reports/uCsReport.h"
#include "reports/uReportPaint.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <filesystem>

std::function<void(TMapDoc*, const std::string&)> CsFormsOpener = ShowFormsForMap;

// The static is made at the first call and lives as long as the program. Callers get a reference
// and write through it, as Compute does.
TCsParams& LastCsParams() {
    static TCsParams params;
    return params;
}

namespace {

// Captions and patterns alternate between the bars. The same string goes to the file dialog and to
// WithFilterSuffix, so the filter picked and the suffix written are taken from one list.
constexpr const char* SaveFilter = "CSV (táblázatkezelő) (*.csv)|*.csv|RTF (Word, Writer) (*.rtf)|*.rtf|HTML "
                                   "(Word, Writer, böngésző) (*.html)|*.html|SVG rajz (*.svg)|*.svg";

// A null hint leaves the field without a tooltip; the name becomes the object name of the widget.
QLineEdit* Edit(QWidget* parent, const char* name, const char* hint) {
    auto* e = Named(new QLineEdit(parent), name);
    if (hint) e->setToolTip(QString::fromUtf8(hint));
    e->setMaximumWidth(90);
    return e;
}

// "Pontszám:" lo – hi on one row of grid.
void RangeRow(QGridLayout* grid, int row, QLabel* caption, QLineEdit* lo, QLineEdit* hi) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(lo, row, 1);
    grid->addWidget(new QLabel("–"), row, 2);
    grid->addWidget(hi, row, 3);
}

std::string Text(const QLineEdit* e) {
    return e->text().toStdString();
}

// Fills range with the trimmed texts even when it returns false, so a caller may keep a bound that
// isn't a number. An empty bound counts as valid and means open: "100" and "" give Lo 100 with no
// upper limit, while "abc" on either side gives false.
bool ReadRange(const QLineEdit* lo, const QLineEdit* hi, TCsRange& range) {
    range.Lo = Trim(Text(lo));
    range.Hi = Trim(Text(hi));
    double v = 0;
    return (range.Lo.empty() || TryStrToFloatInv(range.Lo, v)) &&
           (range.Hi.empty() || TryStrToFloatInv(range.Hi, v));
}

// Formats at most four integers, so fmt may hold up to four %d and nothing else; arguments beyond
// those used are ignored. The result is cut at 299 bytes, which counts accented letters twice in
// UTF-8.
std::string Fmt(const char* fmt, int a, int b = 0, int c = 0, int d = 0) {
    char buf[300];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
    return buf;
}

} // namespace

// Builds and connects the widgets but puts no parameters into them; ShowParams has to follow
// before the fields mean anything. Doc is kept as a plain pointer and used without a null test, so
// it must be valid for the life of the dialog.
TControlSurveyForm::TControlSurveyForm(QWidget* parent, TMapDoc* doc, TShowObjectFn onShowObject,
                                       TDocChangedFn onDocChanged)
    : QDialog(parent), Doc(doc), OnShowObject(std::move(onShowObject)),
      OnDocChanged(std::move(onDocChanged)) {
    setObjectName("ControlSurveyForm");
    setWindowTitle("Ellenőrző mérés");
    auto* root = new QVBoxLayout(this);
    pcMain = Named(new QTabWidget(this), "pcMain");
    root->addWidget(pcMain);

    auto* params = Named(new QWidget, "tsParams");
    auto* pl = new QVBoxLayout(params);
    auto* gbMeas = Named(new QGroupBox("Első mérés pontjai"), "gbMeas");
    auto* gm = new QGridLayout(gbMeas);
    edMeasNoLo = Edit(gbMeas, "edMeasNoLo", "A pontszám alsó határa (üres: nincs)");
    edMeasNoHi = Edit(gbMeas, "edMeasNoHi", "A pontszám felső határa (üres: nincs)");
    edMeasCodeLo = Edit(gbMeas, "edMeasCodeLo", "A pontkód alsó határa (üres: nincs)");
    edMeasCodeHi = Edit(gbMeas, "edMeasCodeHi", "A pontkód felső határa (üres: nincs)");
    RangeRow(gm, 0, new QLabel("Pontszám:"), edMeasNoLo, edMeasNoHi);
    RangeRow(gm, 1, new QLabel("Pontkód:"), edMeasCodeLo, edMeasCodeHi);
    pl->addWidget(gbMeas);

    auto* gbCtrl = Named(new QGroupBox("Ellenőrző mérés pontjai"), "gbCtrl");
    auto* gc = new QGridLayout(gbCtrl);
    lblCtrlNo = Named(new QLabel("Pontszám:"), "lblCtrlNo");
    lblCtrlCode = Named(new QLabel("Pontkód:"), "lblCtrlCode");
    edCtrlNoLo = Edit(gbCtrl, "edCtrlNoLo", "A pontszám alsó határa (üres: nincs)");
    edCtrlNoHi = Edit(gbCtrl, "edCtrlNoHi", "A pontszám felső határa (üres: nincs)");
    edCtrlCodeLo = Edit(gbCtrl, "edCtrlCodeLo", "A pontkód alsó határa (üres: nincs)");
    edCtrlCodeHi = Edit(gbCtrl, "edCtrlCodeHi", "A pontkód felső határa (üres: nincs)");
    RangeRow(gc, 0, lblCtrlNo, edCtrlNoLo, edCtrlNoHi);
    RangeRow(gc, 1, lblCtrlCode, edCtrlCodeLo, edCtrlCodeHi);
    chkCtrlByNo = Named(new QCheckBox("A nagyobb pontszámú az ellenőrző"), "chkCtrlByNo");
    chkCtrlByNo->setToolTip(
        "Nincs külön ellenőrző pontkód / pontszám-tartomány: az első mérés tartományába eső "
        "pontok közül az egymáshoz közeli pontpárban a nagyobb pontszámú (a későbbi) az "
        "ellenőrző pont");
    // Stretches over the four columns that RangeRow fills.
    gc->addWidget(chkCtrlByNo, 2, 0, 1, 4);
    pl->addWidget(gbCtrl);

    auto* note =
        new QLabel("A tartományok számként értendők; az üres határ nyitott. A pontszám nélküli pontok "
                   "kimaradnak; ha egy pont mindkét feltételnek megfelel, a közeli pontpárban a nagyobb "
                   "pontszámú az ellenőrző.");
    note->setWordWrap(true);
    pl->addWidget(note);
    auto* radiusRow = new QHBoxLayout;
    radiusRow->addWidget(new QLabel("Kereső sugár (m):"));
    edRadius = Edit(params, "edRadius", nullptr);
    radiusRow->addWidget(edRadius);
    radiusRow->addStretch();
    pl->addLayout(radiusRow);
    chkOnlySelected = Named(new QCheckBox("Csak a kijelölt pontok"), "chkOnlySelected");
    chkOnlySelected->setToolTip("Csak a kijelölt pontok párosítása (mindkét oldalon)");
    pl->addWidget(chkOnlySelected);

    auto* gbWrite = Named(new QGroupBox("Megírás a térképen"), "gbWrite");
    auto* gw = new QVBoxLayout(gbWrite);
    auto* sepRow = new QHBoxLayout;
    sepRow->addWidget(new QLabel("Elválasztó:"));
    edSeparator = Edit(gbWrite, "edSeparator", nullptr);
    sepRow->addWidget(edSeparator);
    sepRow->addStretch();
    gw->addLayout(sepRow);
    chkDropCtrlLabels =
        Named(new QCheckBox("Az ellenőrző pontok saját pontszám-feliratának törlése"), "chkDropCtrlLabels");
    gw->addWidget(chkDropCtrlLabels);
    auto* wnote =
        new QLabel("A mért pont pontszám-felirata okos felirattá válik („{$name}:54”), így a pontszáma "
                   "követi a változást; ha nincs felirata, új felirat készül a pontszám helyén. A megírás "
                   "egy lépésben visszavonható, ismételt futáskor a korábbi utótag cserélődik.");
    wnote->setWordWrap(true);
    gw->addWidget(wnote);
    pl->addWidget(gbWrite);
    pl->addStretch();
    pcMain->addTab(params, "Paraméterek");

    auto* result = Named(new QWidget, "tsResult");
    auto* rl = new QVBoxLayout(result);
    gridResult = NewReportGrid(result, "gridResult");
    rl->addWidget(gridResult);
    lblInfo = Named(new QLabel("Számítás: a paraméterek szerinti párosítás."), "lblInfo");
    rl->addWidget(lblInfo);
    pcMain->addTab(result, "Eredmény");

    auto* buttons = new QHBoxLayout;
    btnCompute = ReportButton(this, "btnCompute", "Számítás", nullptr);
    btnApply = ReportButton(this, "btnApply", "Megírás a térképen", nullptr);
    btnCopyTable = ReportButton(this, "btnCopyTable", "Másolás táblázatként", nullptr);
    btnCopyPicture = ReportButton(this, "btnCopyPicture", "Másolás rajzként", nullptr);
    btnSave = ReportButton(this, "btnSave", "Mentés...", nullptr);
    btnProtocol = ReportButton(this, "btnProtocol", "Jegyzőkönyv...", nullptr);
    btnClose = ReportButton(this, "btnClose", "Bezárás", nullptr);
    for (QPushButton* b :
         {btnCompute, btnApply, btnCopyTable, btnCopyPicture, btnSave, btnProtocol, btnClose})
        buttons->addWidget(b);
    root->addLayout(buttons);
    // Stays off until Compute has found at least one pair to write.
    btnApply->setEnabled(false);
    // Enter in a field starts the computation, not the writing on the map.
    btnCompute->setDefault(true);

    connect(btnCompute, &QPushButton::clicked, this, [this] { btnComputeClick(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
    connect(btnCopyTable, &QPushButton::clicked, this, [this] { btnCopyTableClick(); });
    connect(btnCopyPicture, &QPushButton::clicked, this, [this] { btnCopyPictureClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnProtocol, &QPushButton::clicked, this, [this] { btnProtocolClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(chkCtrlByNo, &QCheckBox::toggled, this, [this] { chkCtrlByNoChange(); });
    // Moving through the rows, by mouse or keyboard, shows the matching point on the map; just the
    // new row is passed on.
    connect(gridResult, &TReportGrid::currentCellChanged, this,
            [this](int row, int, int, int) { gridResultSelection(row); });
}

TControlSurveyForm::~TControlSurveyForm() = default;

void TControlSurveyForm::Warn(const std::string& text) {
    MessageDlg(this, text, mtWarning, mbOK);
}

// The reverse of ReadParams. Ranges are kept as text and come back as they were typed, while the
// radius is formatted from its number.
void TControlSurveyForm::ShowParams(const TCsParams& p) {
    edMeasNoLo->setText(Q(p.MeasNo.Lo));
    edMeasNoHi->setText(Q(p.MeasNo.Hi));
    edMeasCodeLo->setText(Q(p.MeasCode.Lo));
    edMeasCodeHi->setText(Q(p.MeasCode.Hi));
    edCtrlNoLo->setText(Q(p.CtrlNo.Lo));
    edCtrlNoHi->setText(Q(p.CtrlNo.Hi));
    edCtrlCodeLo->setText(Q(p.CtrlCode.Lo));
    edCtrlCodeHi->setText(Q(p.CtrlCode.Hi));
    chkCtrlByNo->setChecked(p.CtrlByNo);
    chkOnlySelected->setChecked(p.OnlySelected);
    chkDropCtrlLabels->setChecked(p.DropCtrlLabels);
    edRadius->setText(Q(FormatFloatInv(p.Radius, 3)));
    edSeparator->setText(Q(p.Separator));
    // setChecked emits toggled only when the state changes, so the enabling of the control fields
    // is brought in line here for the case where the box already had its value.
    chkCtrlByNoChange();
}

// With the box ticked the control ranges are greyed out but keep their texts, so unticking it
// brings them back.
void TControlSurveyForm::chkCtrlByNoChange() {
    const bool on = !chkCtrlByNo->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblCtrlNo, lblCtrlCode, edCtrlNoLo, edCtrlNoHi,
                                                      edCtrlCodeLo, edCtrlCodeHi})
        w->setEnabled(on);
}

// Starts from the defaults and overwrites them field by field, stopping at the first bad one with
// a message in error. After false, p is only partly filled, which is why callers read into a local
// variable and copy it on after success.
bool TControlSurveyForm::ReadParams(TCsParams& p, std::string& error) const {
    InitCsParams(p);
    const auto bad = [&error](const char* name) {
        error = std::string(name) + ": a tartomány határa szám (vagy üres) legyen.";
        return false;
    };
    if (!ReadRange(edMeasNoLo, edMeasNoHi, p.MeasNo)) return bad("Első mérés, pontszám");
    if (!ReadRange(edMeasCodeLo, edMeasCodeHi, p.MeasCode)) return bad("Első mérés, pontkód");
    p.CtrlByNo = chkCtrlByNo->isChecked();
    // Both ranges are read before either is judged, so that p holds the two of them whatever the
    // result.
    const bool okNo = ReadRange(edCtrlNoLo, edCtrlNoHi, p.CtrlNo);
    const bool okCode = ReadRange(edCtrlCodeLo, edCtrlCodeHi, p.CtrlCode);
    // Not used while the larger number controls, but stored as they stand.
    if (!p.CtrlByNo && !okNo) return bad("Ellenőrző mérés, pontszám");
    if (!p.CtrlByNo && !okCode) return bad("Ellenőrző mérés, pontkód");
    double r = 0;
    // Written as !(r > 0) so that NaN is refused along with zero and negative numbers; isfinite
    // then refuses infinity. 0.05 passes, 0 and -1 do not.
    if (!TryStrToFloatInv(Text(edRadius), r) || !(r > 0) || !std::isfinite(r)) {
        error = "A kereső sugár pozitív szám (m) legyen.";
        return false;
    }
    p.Radius = r;
    p.OnlySelected = chkOnlySelected->isChecked();
    // Taken without trimming, so a single space is accepted as a separator.
    p.Separator = Text(edSeparator);
    if (p.Separator.empty()) {
        error = "Adja meg a megírás elválasztóját (például kettőspont).";
        return false;
    }
    p.DropCtrlLabels = chkDropCtrlLabels->isChecked();
    return true;
}

// Reads the fields, pairs the points and shows the table. If the fields are bad it warns and
// returns false, leaving Result, Table and LastCsParams from the previous run as they were.
bool TControlSurveyForm::Compute() {
    TCsParams p;
    std::string error;
    if (!ReadParams(p, error)) {
        Warn(error);
        return false;
    }
    // btnApplyClick and btnProtocolClick take the parameters from here after Compute, so this has
    // to be set on each success.
    LastCsParams() = p;
    PairControlPoints(Result, *Doc, p);
    Table = BuildCsReport(Result);
    // The assignment above freed the earlier table, so the grid is given the new one at once.
    FillGridFromReport(gridResult, Table.get());
    lblInfo->setText(
        Q(Fmt("%d pár; első mérés: %d, ellenőrző mérés: %d pont, ebből pár nélkül: %d.",
              int(Result.Pairs.size()), Result.FirstCount, Result.CtrlCount, int(Result.Unpaired.size()))));
    // A new run without pairs turns the button off again.
    btnApply->setEnabled(!Result.Pairs.empty());
    // Page 1 is the result tab, added second in the constructor.
    pcMain->setCurrentIndex(1);
    return true;
}

void TControlSurveyForm::btnComputeClick() {
    Compute();
}

// Writes Result.Pairs as they stand, so Compute must have run on the present state of the map. The
// counts are zeroed first, and a caller sees zeros when the fields can't be read.
void TControlSurveyForm::ApplyLabels(TCsApplyCounts& counts) {
    counts = TCsApplyCounts{};
    TCsParams p;
    std::string error;
    if (!ReadParams(p, error)) {
        Warn(error);
        return;
    }
    LastCsParams() = p;
    // Pushed before the first change, so that one undo takes back both the labels and the
    // parameters stored with them.
    Doc->PushUndo("Ellenőrző mérés", false);
    ApplyCsLabels(counts, *Doc, Result.Pairs, p);
    // Has to be asked before SaveCsParams, since afterwards the map would hold these very
    // parameters.
    const bool stored = !CsParamsUnchanged(Doc, p);
    if (stored) {
        SaveCsParams(Doc, p);
        Doc->SetModified(true);
    }
    // Points in counts.Failed are no change: with 0 modified, 0 created, 0 deleted and 3 failed,
    // the map counts as altered only if the parameters were stored.
    const bool changed = counts.Modified + counts.Created + counts.Deleted > 0;
    if (changed || stored) {
        if (changed) Doc->SetModified(true);
        if (OnDocChanged) OnDocChanged(this);
    } else {
        // Neither labels nor parameters changed, so the step pushed above is taken off again and
        // the user's next undo does not run into an empty one.
        Doc->DropLastUndo();
    }
}

// Computes again instead of using the pairs on display, because the fields or the map may have
// changed since. It ends here if the fields are bad or no pair is found.
void TControlSurveyForm::btnApplyClick() {
    if (!Compute() || Result.Pairs.empty()) return;
    TCsApplyCounts c;
    ApplyLabels(c);
    std::string info = Fmt("Megírás: %d felirat módosult, %d új", c.Modified, c.Created);
    if (c.Deleted > 0) info += Fmt(", %d ellenőrző pont felirata törölve", c.Deleted);
    if (c.Failed > 0)
        info += Fmt(", %d pontnak nincs pontszám felirata, és a rétegére felirat nem tehető", c.Failed);
    if (c.Modified + c.Created + c.Deleted == 0) info += " (a térképen már így szerepelnek)";
    lblInfo->setText(Q(info + "."));
    // Labels were changed, added or deleted, so the points are paired anew and Result, from which
    // gridResultSelection takes its objects, describes the map as it is now.
    PairControlPoints(Result, *Doc, LastCsParams());
}

// Returns whether the map was changed. Equal parameters cause no undo step, no modified mark and
// no notice; otherwise the undo step comes before the saving so that it can be taken back.
bool TControlSurveyForm::StoreParams(const TCsParams& p) {
    if (CsParamsUnchanged(Doc, p)) return false;
    Doc->PushUndo("Ellenőrző mérés beállításai", false);
    SaveCsParams(Doc, p);
    Doc->SetModified(true);
    if (OnDocChanged) OnDocChanged(this);
    return true;
}

// Compute serves here to check the fields and to set LastCsParams. The opener gets just the map
// and a form name, so the parameters have to be stored in the map before it is called.
void TControlSurveyForm::btnProtocolClick() {
    if (!Compute()) return;
    // Asked only when the selection box is ticked, as the protocol takes the whole map into
    // account. Cancelling leaves the parameters in the map untouched, though LastCsParams already
    // has the new ones.
    if (chkOnlySelected->isChecked() &&
        MessageDlg(
            this,
            "A jegyzőkönyv a térkép összes pontjából számol, nem csak a kijelöltekből (a pontszám- és a "
            "pontkód-tartomány érvényes). Folytatja?",
            mtConfirmation, TMsgButtons(mbOK | mbCancel)) != mrOK)
        return;
    StoreParams(LastCsParams());
    if (CsFormsOpener) CsFormsOpener(Doc, "gnss_jegyzokonyv.odt");
}

void TControlSurveyForm::btnCopyTableClick() {
    // Null until the first successful Compute, so the button does nothing before that.
    if (!Table) return;
    try {
        // Declared inside the try block, so it is destroyed before the handler opens its message.
        const TWaitCursor wait;
        CopyReportToClipboard(*Table);
    } catch (const EVelmError& e) {
        MessageDlg(this, ExceptionText(e), mtError, mbOK);
    }
}

void TControlSurveyForm::btnCopyPictureClick() {
    if (!Table) return;
    // Handles errors like btnCopyTableClick: an EVelmError becomes a message, other exceptions
    // pass through.
    try {
        const TWaitCursor wait;
        CopyReportPicture(*Table);
    } catch (const EVelmError& e) {
        MessageDlg(this, ExceptionText(e), mtError, mbOK);
    }
}

void TControlSurveyForm::btnSaveClick() {
    if (!Table) return;
    namespace fs = std::filesystem;
    TFileDialogRequest request;
    request.Name = "dlgSave";
    request.Save = true;
    request.Filter = SaveFilter;
    // The road swaps the suffix with the chosen filter, before it asks about overwriting.
    request.DefaultSuffix = "csv";
    request.Folder = DocumentFolder(Doc);
    // A map file named falu.abc proposes falu_ellenorzo_meres; a map that has no file name yet
    // proposes ellenorzo_meres alone.
    request.File = (Doc->FileName.empty() ? std::string() : fs::path(Doc->FileName).stem().string() + "_") +
                   "ellenorzo_meres";
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    // No name came back from the dialog, so nothing is written.
    if (files.empty()) return;
    const std::string file = WithFilterSuffix(files.front(), SaveFilter, filter);
    try {
        SaveReportFile(*Table, file);
    } catch (const EVelmError& e) {
        MessageDlg(this, ExceptionText(e), mtError, mbOK);
    }
}

void TControlSurveyForm::gridResultSelection(int row) {
    // The first two rows of the report hold no pair, so row 2 is pair 0. With 5 pairs, row 6 is
    // the last one; row 7 gives 5 and is ignored, as are rows 0 and 1 and the -1 of an empty
    // selection. A change in the leading rows of the report must be followed here.
    const int idx = row - 2;
    if (idx < 0 || idx >= int(Result.Pairs.size()) || !OnShowObject) return;
    OnShowObject(Doc, Result.Pairs[size_t(idx)].Meas);
}

// Does nothing without a map. The fields are filled before the selection is checked, because
// ShowParams sets the box that the check may clear.
void ShowControlSurvey(TMapDoc* doc, TShowObjectFn onShowObject, TDocChangedFn onDocChanged) {
    if (!doc) return;
    TControlSurveyForm form(ToolWindowOwner(), doc, std::move(onShowObject), std::move(onDocChanged));
    TCsParams p;
    // Parameters stored in the map win over those last used. The selection tick is the exception
    // and follows the last use in this run, while a map without stored parameters gets the last
    // ones whole.
    if (LoadCsParams(doc, p))
        p.OnlySelected = LastCsParams().OnlySelected;
    else
        p = LastCsParams();
    form.ShowParams(p);
    // Restricting to the selection would leave no point to pair, so the box is cleared and locked.
    if (doc->SelectedCount() == 0) {
        form.chkOnlySelected->setChecked(false);
        form.chkOnlySelected->setEnabled(false);
    }
    form.pcMain->setCurrentIndex(0);
    ExecModal(form);
}
