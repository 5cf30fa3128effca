/*
 * Fills a window of four tabs with lists that are all computed from one TCondoData. The
 * constructor makes empty grids, and RefreshLists builds the data, derives the four tables and
 * puts each into its grid. Tabs, grids, tables and proposed file names share one index from 0 to
 * 3, so a change of order has to be made in all of them. ShowCondoListsForm constructs the window,
 * refreshes it once and then runs it modally.
 */
#include "reports/fCondoLists.h"

#include "model/uMapDoc.h"
#include "model/uText.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The proposed file names of the four tabs.
const char* const SaveNames[4] = {"helyiseg_lista", "eoi_osszesito", "cimkoordinatak", "teruletkimutatas"};

} // namespace

TCondoListsForm::TCondoListsForm(QWidget* parent, TMapDoc* doc) : TReportForm(parent, "CondoListsForm") {
    Doc = doc;
    setWindowTitle("Társasház listák");
    SetDesignedSize(this, QSize(640, 300));
    btnCopyTable->setToolTip(
        "A lista a vágólapra táblázatként: a Word / Writer szerkeszthető táblázatként, a "
        "táblázatkezelő cellákba illeszti be");
    btnCopyPicture->setToolTip(
        "A lista a vágólapra rajzként (SVG, EMF): pl. Inkscape-be, vagy képként a Word / "
        "Writer dokumentumba");
    btnSave->setToolTip(
        "A lista mentése fájlba: RTF vagy HTML (Word / Writer megnyitja), CSV (táblázatkezelő) "
        "vagy SVG (rajz)");
    btnRefresh->setToolTip("A listák újraszámolása a megnyitott szintekből");

    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    const char* const tabs[4][3] = {{"tsRooms", "gridRooms", "Helyiség lista"},
                                    {"tsSummary", "gridSummary", "EÖI összesítő"},
                                    {"tsAddress", "gridAddress", "Címkoordináták"},
                                    {"tsArea", "gridArea", "Területkimutatás"}};
    for (size_t i = 0; i < 4; ++i) {
        auto* page = new QWidget(Pages);
        page->setObjectName(tabs[i][0]);
        Grids[i] = NewReportGrid(page, tabs[i][1]);
        (new QVBoxLayout(page))->addWidget(Grids[i]);
        Pages->addTab(page, QString::fromUtf8(tabs[i][2]));
    }
    gridRooms = Grids[0];
    gridSummary = Grids[1];
    gridAddress = Grids[2];
    gridArea = Grids[3];
    GridBox->addWidget(Pages);
    // Set by hand for the first tab, because the signal below is connected after the tabs were
    // added and reports later changes only.
    SaveFileName = SaveNames[0];
    resize(980, 560);
    connect(Pages, &QTabWidget::currentChanged, this,
            [this](int page) { SaveFileName = SaveNames[std::clamp(page, 0, 3)]; });
}

TCondoListsForm::~TCondoListsForm() = default;

const TReportTable* TCondoListsForm::CurrentTable() const {
    // QTabWidget gives -1 when it has no page, and the clamp turns that into 0. The result is null
    // until RefreshLists has run once.
    return Tables[size_t(std::clamp(Pages->currentIndex(), 0, 3))].get();
}

void TCondoListsForm::RefreshLists() {
    if (!Doc) return;
    // Made at the first refresh and then kept; later refreshes build into the same object.
    if (!Data) Data = std::make_unique<TCondoData>();
    Data->Build(*Doc);
    Tables[0] = CondoRoomListReport(*Data);
    Tables[1] = CondoSummaryReport(*Data);
    Tables[2] = CondoAddressReport(*Data);
    Tables[3] = CondoAreaStatementReport(*Data);
    // The assignments above freed the tables of the previous refresh, so the grids get the new
    // ones before anything can be painted again.
    for (size_t i = 0; i < 4; ++i) FillGridFromReport(Grids[i], Tables[i].get());
    QString warnings = QString::fromStdString(Data->MessageText()).trimmed();
    // The label shows the warnings in one run of text, two spaces standing for each line break.
    // Trimming comes first so that a closing break leaves no gap at the end.
    warnings.replace("\r\n", "  ");
    lblWarn->setText(warnings);
    lblWarn->setToolTip(QString());
    // With 3 levels and 12 entries in Data the title reads "Társasház listák – 3 szint, 12 EÖI".
    setWindowTitle(QString::fromStdString("Társasház listák – " + std::to_string(Data->Levels.size()) +
                                          " szint, " + std::to_string(Data->Eois.size()) + " EÖI"));
}

void ShowCondoListsForm(TMapDoc* map) {
    if (!map) return;
    TCondoListsForm form(QApplication::activeWindow(), map);
    form.RefreshLists();
    ExecModal(form);
}
