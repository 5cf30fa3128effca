/*
 * Shows the area statement as three tables drawn from one computed report, with options above them
 * and buttons for editing rights. Recompute is the hub: it copies the option widgets into Report,
 * runs the computation on Doc, builds the tables and refills the grids. Option changes, a picked
 * district and saved rights lead back to it. The rights buttons read the stored rights from the
 * document, alter that list and hand it to SaveManualRights, which writes it back. Bind has to
 * come before Recompute, which does nothing without a document.
 */
#include "reports/fAreaReport.h"

#include "model/uMapDoc.h"
#include "parcel/fBecsloPick.h"
#include "reports/fAreaRight.h"
#include "reports/uAreaTables.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, const char* hint) {
    auto* c = Named(new QComboBox(parent), name);
    c->addItems(items);
    c->setToolTip(QString::fromUtf8(hint));
    return c;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* caption, bool checked, const char* hint) {
    auto* c = Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
    c->setChecked(checked);
    c->setToolTip(QString::fromUtf8(hint));
    return c;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, QWidget* buddy) {
    auto* l = Named(new QLabel(QString::fromUtf8(caption), parent), name);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TAreaReportForm::TAreaReportForm(QWidget* parent) : TReportForm(parent, "AreaReportForm") {
    setWindowTitle("Területkimutatás");
    SaveFileName = "teruletkimutatas";
    auto* pnlTop = Named(new QWidget(this), "pnlTop");
    auto* top = new QVBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    auto* row1 = new QHBoxLayout();
    // The order of the items in the three boxes matters: Recompute passes the bare index to the
    // report, so a moved or inserted item changes what States, Detail and Scope select.
    cbStates =
        Combo(pnlTop, "cbStates", {"Változás előtti", "Változás utáni", "Előtte és utána"},
              "A kiinduló állapot (Vázrajz › Kiinduló állapot rögzítése) és / vagy a jelenlegi állapot "
              "földrészletei");
    cbStates->setCurrentIndex(2);
    cbDetail = Combo(pnlTop, "cbDetail", {"Teljes", "Egyszerűsített"},
                     "Teljes: alrészletek és minőségi osztályok; egyszerűsített: földrészletenként egy sor");
    cbScope =
        Combo(pnlTop, "cbScope",
              {"A változási terület földrészletei", "A kijelölt földrészletek", "Változott földrészletek",
               "Teljes térkép"},
              "A változási terület földrészletei (az adatszolgáltatásban kért földrészletek), ennek híján a "
              "változott földrészletek; a kijelölt objektumok földrészletei és a kiinduló állapot rájuk eső "
              "földrészletei; a változott (új, módosított, törölt, ill. változott alrészletű, minőségi "
              "osztályú, épületű) földrészletek; vagy a teljes térkép minden földrészlete");
    row1->addWidget(Label(pnlTop, "lblStates", "Állapot:", cbStates));
    row1->addWidget(cbStates);
    row1->addWidget(Label(pnlTop, "lblDetail", "Részletesség:", cbDetail));
    row1->addWidget(cbDetail);
    row1->addWidget(Label(pnlTop, "lblScope", "Földrészletek:", cbScope));
    row1->addWidget(cbScope, 1);
    top->addLayout(row1);
    auto* row2 = new QHBoxLayout();
    edBecslo = Named(new QLineEdit(pnlTop), "edBecslo");
    edBecslo->setReadOnly(true);
    // The field can still be clicked to select and copy its text, while the Tab key passes over
    // it.
    edBecslo->setFocusPolicy(Qt::ClickFocus);
    // It shows the district the report uses: never cut.
    KeepTextWhole(edBecslo);
    edBecslo->setToolTip("Az aranykorona-érték becslőjárása (alapból a földrészletek települése szerint)");
    btnBecslo = ReportButton(pnlTop, "btnBecslo", "Választás...", "A becslőjárás választása kereső ablakból");
    chkFinal = Check(pnlTop, "chkFinal", "Végleges területszámítás", false,
                     "A változás utáni oldalon Előzetes (műszaki), Javítás (ráosztás) és Végleges terület");
    chkRights = Check(pnlTop, "chkRights", "Szolgalmi és egyéb jogok", true,
                      "A változás utáni oldal „Szolgalmi és egyéb jogok” oszlopa");
    chkNote = Check(pnlTop, "chkNote", "Megjegyzés", true, "A változás utáni oldal „Megjegyzés” oszlopa");
    row2->addWidget(Label(pnlTop, "lblBecslo", "Becslőjárás:", edBecslo));
    row2->addWidget(edBecslo, 1);
    row2->addWidget(btnBecslo);
    row2->addWidget(chkFinal);
    row2->addWidget(chkRights);
    row2->addWidget(chkNote);
    top->addLayout(row2);
    OptionsBox->addWidget(pnlTop);

    Pages = Named(new QTabWidget(this), "Pages");
    tsArea = Named(new QWidget(Pages), "tsArea");
    tsBuilt = Named(new QWidget(Pages), "tsBuilt");
    tsRights = Named(new QWidget(Pages), "tsRights");
    gridArea = NewReportGrid(tsArea, "gridArea");
    gridBuilt = NewReportGrid(tsBuilt, "gridBuilt");
    gridRights = NewReportGrid(tsRights, "gridRights");
    (new QVBoxLayout(tsArea))->addWidget(gridArea);
    (new QVBoxLayout(tsBuilt))->addWidget(gridBuilt);
    auto* rightsBox = new QVBoxLayout(tsRights);
    rightsBox->addWidget(gridRights, 1);
    auto* pnlRightButtons = Named(new QWidget(tsRights), "pnlRightButtons");
    auto* rb = new QHBoxLayout(pnlRightButtons);
    rb->setContentsMargins(0, 0, 0, 0);
    btnRightNew =
        ReportButton(pnlRightButtons, "btnRightNew", "Új jog...",
                     "A térképen nem szereplő, már bejegyzett jog felvétele: a változás utáni földrészlet "
                     "jogai közt jelenik meg");
    btnRightEdit =
        ReportButton(pnlRightButtons, "btnRightEdit", "Szerkesztés...",
                     "A kijelölt jog szerkesztése; térképi jognál a megnevezés és a jogosult adható meg");
    btnRightDelete =
        ReportButton(pnlRightButtons, "btnRightDelete", "Törlés",
                     "A kijelölt, kézzel felvett jog törlése (a térképi jog a térképről törölhető)");
    for (QPushButton* b : {btnRightNew, btnRightEdit, btnRightDelete}) rb->addWidget(b);
    rb->addStretch(1);
    rightsBox->addWidget(pnlRightButtons);
    Pages->addTab(tsArea, "Területkimutatás");
    Pages->addTab(tsBuilt, "Beépítettség");
    Pages->addTab(tsRights, "Jogok");
    GridBox->addWidget(Pages);
    btnRefresh->setToolTip("A táblázatok újraszámolása a térképből");
    btnClose->setDefault(true);
    resize(980, 600);

    // Connected last, so the defaults set above, such as index 2 of cbStates, do not trigger the
    // handlers during construction.
    for (QComboBox* c : {cbStates, cbDetail, cbScope})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { OptionChange(); });
    for (QCheckBox* c : {chkFinal, chkRights, chkNote})
        connect(c, &QCheckBox::toggled, this, [this] { OptionChange(); });
    connect(btnBecslo, &QPushButton::clicked, this, [this] { btnBecsloClick(); });
    connect(gridRights, &TReportGrid::currentCellChanged, this, [this] { gridRightsSelection(); });
    // A double click does not depend on the state of the edit button, so btnRightEditClick tests
    // the selection itself.
    connect(gridRights, &TReportGrid::cellDoubleClicked, this, [this] { btnRightEditClick(); });
    connect(btnRightNew, &QPushButton::clicked, this, [this] { btnRightNewClick(); });
    connect(btnRightEdit, &QPushButton::clicked, this, [this] { btnRightEditClick(); });
    connect(btnRightDelete, &QPushButton::clicked, this, [this] { btnRightDeleteClick(); });
    connect(Pages, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
}

TAreaReportForm::~TAreaReportForm() = default;

// The document is held as a plain pointer and has to outlive its use here. onChanged may be empty;
// SaveManualRights tests it before the call.
void TAreaReportForm::Bind(TMapDoc* doc, std::function<void(QObject*)> onChanged) {
    Doc = doc;
    OnChanged = std::move(onChanged);
}

void TAreaReportForm::OptionChange() {
    Recompute();
}

void TAreaReportForm::Recompute() {
    if (!Doc) return;
    // The tables are dropped first and built anew, so CurrentTable gives null rather than an
    // outdated table if the computation does not finish. Report itself is created once and reused
    // with its options overwritten.
    AreaTable.reset();
    BuiltTable.reset();
    RightsTable.reset();
    if (!Report) Report = std::make_unique<TAreaReport>();
    TAreaReport& r = *Report;
    r.States = cbStates->currentIndex();
    r.Detail = cbDetail->currentIndex();
    r.Scope = cbScope->currentIndex();
    // 0 stands for no picked district. The computation can then set District itself, which is why
    // the field is read again after BuildAreaReport.
    r.District = DistrictOverride;
    r.ShowRights = chkRights->isChecked();
    r.ShowNote = chkNote->isChecked();
    r.Final = chkFinal->isChecked();
    BuildAreaReport(r, *Doc);
    // Without a pick, district 12 is shown as "12. becslőjárás" followed by the settlement's name
    // in brackets; after a pick the caption kept by btnBecsloClick is shown. A value below 1 means
    // that there is no district to name.
    if (r.District >= 1)
        edBecslo->setText(Q(DistrictOverride < 1
                                ? std::to_string(r.District) + ". becslőjárás (" + r.SettlementName + ")"
                                : DistrictCaption));
    else
        edBecslo->setText("(nincs megadva)");
    AreaTable = BuildAreaTable(r);
    BuiltTable = BuildBuiltTable(r);
    RightsTable = BuildRightsTable(r);
    FillGridFromReport(gridArea, AreaTable.get());
    FillGridFromReport(gridBuilt, BuiltTable.get());
    FillGridFromReport(gridRights, RightsTable.get());
    // The number and order of the rights may have changed, so the buttons are set again from the
    // new report once the grid is filled.
    UpdateRightButtons();
    ShowWarnings(r.WarningText());
    setWindowTitle(Q("Területkimutatás – előtte " + std::to_string(r.Before.size()) + ", utána " +
                     std::to_string(r.After.size()) + " földrészlet"));
}

// The form owns the table, and the pointer is good until the next Recompute. It is null before the
// first one.
const TReportTable* TAreaReportForm::CurrentTable() const {
    QWidget* page = Pages->currentWidget();
    if (page == tsBuilt) return BuiltTable.get();
    if (page == tsRights) return RightsTable.get();
    return AreaTable.get();
}

// Keeps the proposed file name in step with the visible page. The constructor sets the name for
// the first page, since this runs on a change of page.
void TAreaReportForm::PageChanged() {
    QWidget* page = Pages->currentWidget();
    SaveFileName = page == tsBuilt ? "beepitettseg" : (page == tsRights ? "jogok" : "teruletkimutatas");
}

// Relies on the rights table having one heading row and then one row for each right, in the order
// of Report->Rights. With three rights, grid row 3 gives index 2 and row 4 gives -1. The heading
// row and a missing selection (current row -1) give -1 as well.
int32_t TAreaReportForm::SelectedRightIndex() const {
    const int32_t i = gridRights->currentRow() - 1; // row 0 is the table's heading row
    return Report && i >= 0 && size_t(i) < Report->Rights.size() ? i : -1;
}

void TAreaReportForm::UpdateRightButtons() {
    const int32_t i = SelectedRightIndex();
    btnRightEdit->setEnabled(i >= 0);
    // ObjId 0 marks a right entered by hand; one that comes from the map can be edited but not
    // deleted here. The index is tested first, so Rights is not read at -1.
    btnRightDelete->setEnabled(i >= 0 && Report->Rights[size_t(i)].ObjId == 0);
}

void TAreaReportForm::gridRightsSelection() {
    UpdateRightButtons();
}

// Takes the complete list of stored rights, not just the changed one. The undo step is opened
// before the write so that it holds the earlier state, and the listener is told once the document
// has changed. Recompute comes last and rebuilds Report, so an index or reference into
// Report->Rights taken before the call may no longer fit.
void TAreaReportForm::SaveManualRights(const TAreaRightArray& rights) {
    Doc->PushUndo("Területkimutatás: jogok", false);
    WriteManualRights(*Doc, rights);
    Doc->SetModified(true);
    if (OnChanged) OnChanged(this);
    Recompute();
}

// Offers the parcels of the state after the change that are in the current report, so the chosen
// scope also limits this list. It is empty until a report exists.
std::vector<std::string> TAreaReportForm::OfferedParcelNumbers() const {
    std::vector<std::string> n;
    if (Report)
        for (const TAreaParcel& p : Report->After) n.push_back(p.Hrsz);
    return n;
}

void TAreaReportForm::btnBecsloClick() {
    if (!Report) return;
    TAkSettlement picked;
    if (!PickDistrict(Report->SettlementName, Report->District, picked)) return;
    // The override and its caption are set together, because Recompute shows the caption whenever
    // the override is 1 or more. A cancelled picker leaves both as they were.
    DistrictOverride = picked.District;
    DistrictCaption = AkSettlementCaption(picked);
    Recompute();
}

void TAreaReportForm::btnRightNewClick() {
    if (!Doc || !Report) return;
    TAreaRightArray stored = ReadManualRights(*Doc);
    const std::vector<std::string> offered = OfferedParcelNumbers();
    TAreaRight right;
    if (!offered.empty()) right.Hrsz = offered.front();
    // The parcel of the selected right takes precedence over the first offered one, so a further
    // right for the same parcel needs no new choice.
    if (const int32_t i = SelectedRightIndex(); i >= 0) right.Hrsz = Report->Rights[size_t(i)].Hrsz;
    if (!EditAreaRight(*Doc, stored, right, true, offered)) return;
    // Index is a right's place in the stored list; -1 says that it has none yet.
    right.Index = -1;
    stored.push_back(right);
    SaveManualRights(stored);
}

void TAreaReportForm::btnRightEditClick() {
    const int32_t i = SelectedRightIndex();
    if (!Doc || i < 0) return;
    TAreaRightArray stored = ReadManualRights(*Doc);
    // A copy is edited, so cancelling the dialog leaves the report as it is.
    TAreaRight right = Report->Rights[size_t(i)];
    if (!EditAreaRight(*Doc, stored, right, false, OfferedParcelNumbers())) return;
    // With three stored rights, index 1 overwrites the second one, while -1 or 3 appends. A map
    // right without a stored record gets its first one this way.
    if (right.Index < 0 || size_t(right.Index) >= stored.size())
        stored.push_back(right);
    else
        stored[size_t(right.Index)] = right;
    SaveManualRights(stored);
}

void TAreaReportForm::btnRightDeleteClick() {
    const int32_t i = SelectedRightIndex();
    if (!Doc || i < 0) return;
    const TAreaRight right = Report->Rights[size_t(i)];
    // Repeats the rule of UpdateRightButtons, so that a map right is kept even if the handler is
    // called directly.
    if (right.ObjId != 0) return;
    if (MessageDlg(this, "Törlöd a kézzel felvett jogot? (" + right.Hrsz + ": " + RightText(right) + ")",
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    TAreaRightArray stored = ReadManualRights(*Doc);
    // erase needs a valid position, so an index outside the list just read ends the deletion
    // without a change or an undo step.
    if (right.Index < 0 || size_t(right.Index) >= stored.size()) return;
    stored.erase(stored.begin() + right.Index);
    SaveManualRights(stored);
}

// Blocks until the window is closed. Edited rights are written to the document at once, so closing
// the window does not take them back; that is left to undo.
void ShowAreaReportDialog(TMapDoc* doc, std::function<void(QObject*)> onChanged) {
    if (!doc) return;
    TAreaReportForm form(QApplication::activeWindow());
    form.Bind(doc, std::move(onChanged));
    form.Recompute();
    ExecModal(form);
}
