/*
 * Shows the land register stored with a map on four pages and loads it from files. LoadFiles reads
 * the chosen files into the document, tells the owner if something was read, and calls
 * RefreshTables, which builds the four tables from Doc->Cadastre and fills the grids. Tables,
 * grids and tabs share one index from 0 to 3, which is also the table kind. btnLoadClick wraps
 * LoadFiles with the file dialog and the message about the result.
 */
#include "reports/fCadastre.h"

#include "model/uCadastre.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "reports/uCadastreLoad.h"
#include "reports/uCadastreReport.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {

// Returns the widget with its own type, so it can be created, named and assigned in one
// expression.
template <class W> W* Named(W* w, const char* name) {
    w->setObjectName(name);
    return w;
}

// The heading row moves into the grid's header, so it stays in view while the rows scroll; the row
// itself stays (hidden), so rows keep their table indices.
void FixHeadingRow(TReportGrid* grid, const TReportTable& table) {
    // A table without a heading row leaves the grid and its header as they are.
    if (table.Rows.empty() || table.Rows.Kind(0) != rkHeading) return;
    QHeaderView* header = grid->horizontalHeader();
    // An earlier refresh fixed the height, which sets both the minimum and the maximum, so both
    // limits are lifted before the header is measured again.
    header->setMinimumHeight(0);
    header->setMaximumHeight(QWIDGETSIZE_MAX);
    // Has to come before sizeHint, so that the height is measured with the heading texts in the
    // header.
    grid->Model()->SetHeadingInHeader(true);
    header->setFixedHeight(header->sizeHint().height());
    grid->setRowHidden(0, true);
}

const char* const NoRegisterText = "A kiválasztott állományokban nincs földkönyv.";
const char* const EmptyRegisterText =
    "A térképhez nincs betöltött földkönyv. Az adatszolgáltatás csomagjának (zip, asice) megnyitásakor "
    "magától betöltődik; a Betöltés gombbal a földkönyv XML állományai vagy a csomag választható ki.";

} // namespace

TCadastreForm::TCadastreForm(QWidget* parent, TMapDoc* doc, std::function<void()> onDocChanged)
    : TReportForm(parent, "CadastreForm"), OnDocChanged(std::move(onDocChanged)) {
    Doc = doc;
    setWindowTitle("Földmérési földkönyv");
    SetDesignedSize(this, QSize(640, 300));
    // The filter entries and SaveExtensions list the same formats in the same order, CSV, HTML,
    // RTF; a new format needs its place in both.
    SaveFilter =
        "CSV (táblázatkezelő) (*.csv)|*.csv|HTML (Word, Writer, böngésző) (*.html)|*.html|RTF (Word, "
        "Writer) (*.rtf)|*.rtf";
    SaveExtensions = {".csv", ".html", ".rtf"};
    lblWarn->hide();
    btnCopyPicture->hide();
    btnRefresh->hide();
    btnCopyTable->setToolTip("A látható táblázat a vágólapra: a Word / Writer szerkeszthető táblázatként, a "
                             "táblázatkezelő cellákba illeszti be");
    btnSave->setToolTip(
        "A látható táblázat mentése fájlba: CSV (táblázatkezelő), HTML vagy RTF (Word / Writer "
        "megnyitja)");

    auto* pnlTop = Named(new QWidget(this), "pnlTop");
    auto* top = new QVBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    lblInfo = Named(new QLabel(pnlTop), "lblInfo");
    lblInfo->setWordWrap(true);
    top->addWidget(lblInfo);
    auto* row = new QHBoxLayout();
    btnLoad = ReportButton(pnlTop, "btnLoad", "Betöltés...",
                           "Földkönyv betöltése a térképbe: a földmérési földkönyv XML állományai, vagy az "
                           "adatszolgáltatás csomagja (zip, asice)");
    chkOnlyChange = Named(new QCheckBox("Csak a változási terület", pnlTop), "chkOnlyChange");
    chkOnlyChange->setToolTip(
        "Csak a változási terület ingatlanai látszanak, a szomszédos földrészletek nem");
    row->addWidget(btnLoad);
    row->addWidget(chkOnlyChange);
    row->addStretch(1);
    top->addLayout(row);
    OptionsBox->addWidget(pnlTop);

    Pages = Named(new QTabWidget(this), "Pages");
    // The order of the rows is fixed by RefreshTables, which casts the index to TCadTableKind:
    // moving a row here would put a table under the wrong tab.
    const char* const tabs[4][3] = {{"tsParcels", "gridParcels", "Ingatlanok"},
                                    {"tsLand", "gridLand", "Területi adatok"},
                                    {"tsOwners", "gridOwners", "Tulajdonosok"},
                                    {"tsEntries", "gridEntries", "Bejegyzések"}};
    for (size_t i = 0; i < 4; ++i) {
        auto* page = Named(new QWidget(Pages), tabs[i][0]);
        Grids[i] = NewReportGrid(page, tabs[i][1]);
        (new QVBoxLayout(page))->addWidget(Grids[i]);
        Pages->addTab(page, QString::fromUtf8(tabs[i][2]));
    }
    gridParcels = Grids[0];
    gridLand = Grids[1];
    gridOwners = Grids[2];
    gridEntries = Grids[3];
    GridBox->addWidget(Pages);
    resize(980, 560);

    connect(btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
    // clicked is sent for user actions only, so setting the box from code does not refresh the
    // tables.
    connect(chkOnlyChange, &QCheckBox::clicked, this, [this] { RefreshTables(); });
    connect(Pages, &QTabWidget::currentChanged, this, [this] {
        // There is no table before the first RefreshTables, hence the null test.
        if (const TReportTable* t = CurrentTable()) SaveFileName = t->Title;
    });
}

TCadastreForm::~TCadastreForm() = default;

const TReportTable* TCadastreForm::CurrentTable() const {
    // Qt gives -1 when no page is current; the clamp turns that into the first page and keeps the
    // index inside Tables.
    const int page = std::clamp(Pages->currentIndex(), 0, 3);
    return Tables[size_t(page)].get();
}

void TCadastreForm::RefreshTables() {
    if (!Doc) return;
    // A document without a register gets an empty one, so the reports below have something to read
    // and the info label can show the hint for loading.
    if (!Doc->Cadastre) Doc->Cadastre = std::make_unique<TCadastre>();
    const TCadastre& reg = *Doc->Cadastre;
    for (size_t i = 0; i < 4; ++i) {
        Tables[i] = CadastreReport(reg, static_cast<TCadTableKind>(i), chkOnlyChange->isChecked());
        FillGridFromReport(Grids[i], Tables[i].get());
        FixHeadingRow(Grids[i], *Tables[i]);
    }
    if (const TReportTable* t = CurrentTable()) SaveFileName = t->Title;
    // The counts come from the register and not from the tables, so they stay the same when
    // chkOnlyChange hides the neighbours. With 3 and 5 the label reads "3 ingatlan a változási
    // területen, 5 szomszédos ingatlan".
    const int32_t change = reg.CountByRole(fszValtozasi), neighbours = reg.CountByRole(fszSzomszed);
    lblInfo->setText(change == 0 && neighbours == 0
                         ? QString::fromUtf8(EmptyRegisterText)
                         : QString::fromStdString(std::to_string(change) +
                                                  " ingatlan a változási területen, " +
                                                  std::to_string(neighbours) + " szomszédos ingatlan"));
    setWindowTitle(QString::fromStdString("Földmérési földkönyv – " + Doc->Name));
}

void TCadastreForm::btnLoadClick() {
    if (!Doc) return;
    // The map's own folder serves as the starting point just until files are picked; from then on
    // the folder of the first picked file is kept.
    if (!Doc->FileName.empty() && OpenFolder.empty())
        OpenFolder = std::filesystem::path(Doc->FileName).parent_path().string();
    TFileDialogRequest request;
    request.Name = "dlgOpen";
    request.Filter =
        "Földkönyv, adatszolgáltatás (*.xml;*.zip;*.asice)|*.xml;*.zip;*.asice|Minden fájl (*.*)|*.*";
    request.Multiple = true;
    request.Folder = OpenFolder;
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    if (files.empty()) return;
    OpenFolder = std::filesystem::path(files.front()).parent_path().string();
    std::string message;
    const int32_t read = LoadFiles(files, message);
    // LoadFiles returns this very text when it read nothing and met no error, which calls for a
    // plain notice. Other messages are shown as a warning with the number read, since part of the
    // files may have succeeded. A load without messages shows no box, just the new tables.
    if (message == NoRegisterText)
        MessageDlg(this, message, mtInformation, mbOK);
    else if (!message.empty())
        MessageDlg(this, "Beolvasott ingatlanok: " + std::to_string(read) + "\r\n\r\n" + message, mtWarning,
                   mbOK);
}

int32_t TCadastreForm::LoadFiles(const std::vector<std::string>& files, std::string& message) {
    message.clear();
    if (!Doc) return 0;
    std::string errors;
    const int32_t read = LoadCadastreFiles(*Doc, files, errors);
    // The owner is told only when something was read, while the tables are refreshed in either
    // case.
    if (read > 0 && OnDocChanged) OnDocChanged();
    RefreshTables();
    message = Trim(errors);
    // Errors take precedence: the text about a missing register is used when nothing was read and
    // no error explains it.
    if (message.empty() && read == 0) message = NoRegisterText;
    return read;
}

void ShowCadastreForm(TMapDoc* map, const std::function<void()>& onDocChanged) {
    if (!map) return;
    TCadastreForm form(QApplication::activeWindow(), map, onDocChanged);
    // The constructor leaves the grids empty, so they are filled here before the window opens.
    form.RefreshTables();
    ExecModal(form);
}
