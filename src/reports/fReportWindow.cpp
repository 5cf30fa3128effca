/*
 * Lays out the window that report windows derive from and carries out its copy, save and refresh
 * buttons. The constructor leaves two boxes for a derived window to fill and connects the buttons.
 * Copying and saving take the table from CurrentTable, do nothing when it is null, and hand the
 * work to Run, which turns a standard exception into a message box so that the window stays open.
 * Saving first asks for a file name, then writes through SaveWithProgress, which blocks the
 * application's other windows until the file is done. The grids read their tables in place, so a
 * table must outlive its stay in a grid.
 */
#include "reports/fReportWindow.h"
#include "model/uErrors.h"

#include "model/uFiles.h"
#include "model/uObjectCopy.h"
#include "platform/uCommandWait.h"
#include "platform/uErrorLog.h"
#include "reports/uReportPaint.h"
#include "ui/uButtonRow.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uTextTone.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

// The parent owns the button. Caption and hint are read as UTF-8, which keeps the accented letters
// of the literals whole.
QPushButton* ReportButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
}

namespace {

QString Qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TReportGrid* NewReportGrid(QWidget* parent, const char* name) {
    auto* grid = new TReportGrid(parent);
    grid->setObjectName(name);
    grid->verticalHeader()->hide();
    // No title row: heading rows are ordinary rows. A thin empty header keeps the columns resizable.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setFixedHeight(6);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->setAlternatingRowColors(true);
    QPalette pal = grid->palette();
    // The stripes take the button colour of the grid's own palette, so they fit the colours the
    // grid was created under instead of a fixed shade.
    pal.setColor(QPalette::AlternateBase, pal.color(QPalette::Button));
    grid->setPalette(pal);
    return grid;
}

void FillGridFromReport(TReportGrid* grid, const TReportTable* table) {
    grid->SetTable(table);
}

TReportForm::TReportForm(QWidget* parent, const char* name) : QDialog(parent) {
    setObjectName(name);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    SetDesignedSize(this, QSize(640, 0));
    auto* root = new QVBoxLayout(this);
    // OptionsBox and GridBox stay empty here. A derived constructor fills them, which works
    // because this constructor has finished by then.
    OptionsBox = new QVBoxLayout();
    root->addLayout(OptionsBox);
    lblWarn = new QLabel(this);
    lblWarn->setObjectName("lblWarn");
    SetTextTone(lblWarn, ttWarning);
    // As wide as the window, and as high as its lines there: a long warning never widens the window.
    lblWarn->setWordWrap(true);
    lblWarn->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    root->addWidget(lblWarn);
    GridBox = new QVBoxLayout();
    root->addLayout(GridBox, 1);

    auto* buttons = new QHBoxLayout();
    btnCopyTable =
        ReportButton(this, "btnCopyTable", "Másolás táblázatként",
                     "A táblázat a vágólapra táblázatként: a Word / Writer szerkeszthető táblázatként, a "
                     "táblázatkezelő cellákba illeszti be");
    btnCopyPicture =
        ReportButton(this, "btnCopyPicture", "Másolás rajzként",
                     "A táblázat a vágólapra rajzként (SVG, EMF): pl. Inkscape-be, vagy képként a Word / "
                     "Writer dokumentumba");
    btnSave = ReportButton(
        this, "btnSave", "Mentés...",
        "A táblázat mentése fájlba: RTF vagy HTML (Word / Writer megnyitja), CSV (táblázatkezelő) "
        "vagy SVG (rajz)");
    btnRefresh = ReportButton(this, "btnRefresh", "Frissítés", "A táblázat újraszámolása a térképből");
    btnClose = ReportButton(this, "btnClose", "Bezárás", nullptr);
    btnOK = ReportButton(this, "btnOK", "OK", nullptr);
    btnOK->hide();
    // Enter in an option field applies it: only a window that names a default button closes on it.
    NoAutoDefaultButtons(this);
    for (QPushButton* b : {btnCopyTable, btnCopyPicture, btnSave, btnRefresh}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);

    connect(btnCopyTable, &QPushButton::clicked, this, [this] { btnCopyTableClick(); });
    connect(btnCopyPicture, &QPushButton::clicked, this, [this] { btnCopyPictureClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    // The handler ends in the virtual RefreshReport, looked up at the click, so the derived
    // window's version runs.
    connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
    // Closing is the window's only answer: Esc (reject) and the close button both end it.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TReportForm::~TReportForm() = default;

// The bad_alloc handler must stand before the general one: it derives from std::exception, so in
// the other order the advice about memory would not be reached. The action runs to its end before
// Run returns, so it may capture locals of its caller by reference.
template <class F> void TReportForm::Run(F action, const char* outOfMemory) {
    try {
        // A copy or a save of a county's table takes seconds; the message below is shown without it.
        const TWaitCursor wait;
        action();
    } catch (const std::bad_alloc&) {
        // Kept in the log as every unhandled error is; the user is told what needs less.
        const std::string log = AppendErrorLog(BuildStackTrace(std::current_exception()));
        // When no log name comes back, the message ends after the advice and has no details line.
        MessageDlg(this, std::string(outOfMemory) + (log.empty() ? "" : "\n\nRészletek: " + log), mtError,
                   mbOK);
    } catch (const std::exception& e) {
        MessageDlg(this, ExceptionText(e), mtError, mbOK);
    }
}

namespace {
const char* const CopyOutOfMemory =
    "Elfogyott a memória, a táblázat nem került a vágólapra. Mentse inkább fájlba: a CSV mentés igényli a "
    "legkevesebb memóriát.";
const char* const SaveOutOfMemory = "Elfogyott a memória, a mentés megszakadt; a fájl nem változott. CSV "
                                    "formában a mentés sokkal kevesebb memóriát igényel.";
} // namespace

// The pointer is fetched once, so the null test and the copy work on the same table.
void TReportForm::btnCopyTableClick() {
    if (const TReportTable* t = CurrentTable()) Run([t] { CopyReportToClipboard(*t); }, CopyOutOfMemory);
}

void TReportForm::btnCopyPictureClick() {
    if (const TReportTable* t = CurrentTable()) Run([t] { CopyReportPicture(*t); }, CopyOutOfMemory);
}

void TReportForm::btnSaveClick() {
    const TReportTable* t = CurrentTable();
    if (!t) return;
    TFileDialogRequest request;
    request.Name = "dlgSave";
    request.Save = true;
    request.Filter = SaveFilter;
    request.Folder = DocumentFolder(Doc);
    request.File = FileNameFromTitle(SaveFileName);
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    if (files.empty()) return;
    std::filesystem::path file(files.front());
    // The filter number counts from 1. With the default list, 3 picks SaveExtensions[2], which is
    // .csv. A name that has an extension keeps it, and a number outside the list adds nothing, so
    // a window that changes SaveFilter must change SaveExtensions with it.
    if (file.extension().empty() && filter >= 1 && size_t(filter) <= SaveExtensions.size())
        file += SaveExtensions[size_t(filter - 1)];
    Run([this, t, &file] { SaveWithProgress(*t, file.string()); }, SaveOutOfMemory);
}

void TReportForm::SaveWithProgress(const TReportTable& table, const std::string& fileName) {
    TWaitCursor wait;
    // Application-modal: nothing may close the map or this window while its table is written, and
    // the timers that would wait for the save see it.
    const TCommandWait saving(cwSave);
    // The range of 1000 matches the permille values that SaveReportFile reports. The null button
    // text leaves out the cancel button, and the callback has no way to stop the writing.
    QProgressDialog progress(QString::fromUtf8("A jelentés mentése: ") + Qs(fileName), QString(), 0, 1000,
                             this);
    progress.setObjectName("dlgSaveProgress");
    progress.setWindowTitle(QString::fromUtf8("Mentés"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(SaveProgressDelayMs);
    // By default the dialog resets and hides itself on reaching 1000. With both switched off it
    // stays until this method returns.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    // Setting the value of a modal progress dialog also runs pending events. This keeps the window
    // drawn during the write, and is why the modality and the cwSave mark must be in place before
    // this call.
    SaveReportFile(table, fileName, [&progress](int32_t permille) { progress.setValue(permille); });
}

void TReportForm::btnRefreshClick() {
    RefreshReport();
}

// The hint keeps the line breaks and the label loses them: "a\r\nb\n" is trimmed, then shown as "a
// b". The pair \r\n is replaced before the single \n, or a stray \r would stay in the label. Empty
// messages clear both.
void TReportForm::ShowWarnings(const std::string& messages) {
    QString text = Qs(messages).trimmed();
    lblWarn->setToolTip(text);
    text.replace("\r\n", "  ");
    text.replace('\n', "  ");
    lblWarn->setText(text);
}
