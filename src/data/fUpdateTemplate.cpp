/*
 * Asks the user which template file to update a map from and which of its parts to take over, and
 * returns a path and a bit mask; the update itself is not done here. The constructor builds the
 * widgets and ticks every part, LoadTemplates then lists the known templates, and browsing can
 * append further files. Paths runs parallel to the template list: row r of the list stands for
 * Paths[r], so both must grow together and in the same order. ReadResult turns the current row and
 * the ticked parts into the result once the dialog is accepted.
 */
#include "data/fUpdateTemplate.h"

#include "ui/uDialogs.h"

#include "data/uTemplateCatalog.h"
#include "ui/uQtText.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

namespace {

// The position of a caption is its bit number in the parts mask, so reordering or inserting
// entries changes the meaning of the mask for the caller.
const char* const PartCaptions[] = {
    "Általános (név, szögkonvenció, export formátum)",
    "Betűstílusok",
    "Vonaltípusok",
    "Sraffozások",
    "Jelkulcsok",
    "Kódlisták",
    "Adattáblák (mezők, automatikus kitöltés)",
    "Rétegek (szín, vonaltípus, kitöltés, szabályok)",
    "Pontkódok (DAT pontkód-rendszer, jelkulcs-kiosztás)",
    "Ellenőrzési szabályok",
};

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}
} // namespace

TUpdateTemplateForm::TUpdateTemplateForm(QWidget* parent) : QDialog(parent) {
    setObjectName("UpdateTemplateForm");
    setWindowTitle(QString::fromUtf8("Térkép frissítése sablonból"));
    resize(520, 520);

    lblInfo =
        new QLabel(QString::fromUtf8(
                       "A kiválasztott sablon elemei felülírják a rajz azonos azonosítójú elemeit, az újak "
                       "bekerülnek, a csak a rajzban meglévők megmaradnak. A rajz objektumai nem változnak."),
                   this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    lbTemplates = new QListWidget(this);
    lbTemplates->setObjectName("lbTemplates");
    btnBrowse = new QPushButton(QString::fromUtf8("Tallózás..."), this);
    btnBrowse->setObjectName("btnBrowse");
    lblParts = new QLabel(QString::fromUtf8("Frissítendő részek:"), this);
    lblParts->setObjectName("lblParts");
    clbParts = new QListWidget(this);
    clbParts->setObjectName("clbParts");
    for (const char* caption : PartCaptions) {
        // Giving the list as parent appends the item at once, so list rows keep the order of the
        // captions.
        auto* item = new QListWidgetItem(QString::fromUtf8(caption), clbParts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    btnOK = new QPushButton(QString::fromUtf8("Frissítés"), this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QString::fromUtf8("Mégse"), this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);

    auto* browseRow = new QHBoxLayout;
    browseRow->addStretch(1);
    browseRow->addWidget(btnBrowse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addWidget(lbTemplates, 1);
    layout->addLayout(browseRow);
    layout->addWidget(lblParts);
    layout->addWidget(clbParts, 1);
    layout->addWidget(buttons);

    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

// Runs at the end of the constructor, when the part list is filled. It must come before
// LoadTemplates: clearing Paths later would leave list rows without a path.
void TUpdateTemplateForm::FormCreate() {
    Paths.clear();
    for (int i = 0; i < clbParts->count(); ++i) clbParts->item(i)->setCheckState(Qt::Checked);
}

void TUpdateTemplateForm::LoadTemplates() {
    TTemplateInfos infos;
    ListAllTemplates(infos);
    for (const TTemplateInfo& info : infos) {
        Paths.push_back(info.Path);
        lbTemplates->addItem(Q(TemplateDisplayName(info) + "  (" + FileNameOf(info.Path) + ")"));
    }
    // Preselects the first template, so OK works without a click; an empty list keeps no current
    // row.
    if (lbTemplates->count() > 0) lbTemplates->setCurrentRow(0);
}

void TUpdateTemplateForm::AddBrowsedFile(const std::string& path) {
    Paths.push_back(path);
    lbTemplates->addItem(Q(FileNameOf(path) + "  (" + path + ")"));
    // The new row is the last one, and selecting it makes the browsed file the one ReadResult
    // returns.
    lbTemplates->setCurrentRow(lbTemplates->count() - 1);
}

void TUpdateTemplateForm::btnBrowseClick() {
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        QString::fromUtf8("VELM Sablon vagy fájl (*.velms *.velm);;Minden fájl (*)"));
    // A cancelled file dialog gives an empty string and leaves the list as it was.
    if (!chosen.isEmpty()) AddBrowsedFile(QFileInfo(chosen).absoluteFilePath().toStdString());
}

// Row i sets bit i: with only the first and third parts ticked the mask is 1 + 4 = 5, with all ten
// 1023.
int32_t TUpdateTemplateForm::PartsMask() const {
    int32_t mask = 0;
    for (int i = 0; i < 10 && i < clbParts->count(); ++i)
        if (clbParts->item(i)->checkState() == Qt::Checked) mask |= int32_t(1) << i;
    return mask;
}

// False when no template is selected or no part is ticked; in the latter case path is already
// filled, so callers must go by the return value.
bool TUpdateTemplateForm::ReadResult(std::string& path, int32_t& parts) const {
    path.clear();
    parts = 0;
    const int row = lbTemplates->currentRow();
    if (row < 0 || row >= static_cast<int>(Paths.size())) return false;
    path = Paths[static_cast<size_t>(row)];
    parts = PartsMask();
    return parts != 0;
}

bool ShowUpdateTemplateDialog(std::string& path, int32_t& parts) {
    path.clear();
    parts = 0;
    TUpdateTemplateForm form;
    form.LoadTemplates();
    if (ExecModal(form) != mrOK) return false;
    return form.ReadResult(path, parts);
}
