/*
 * Runs the dialog that picks a template and a map name. LoadTemplates fills Infos and the list
 * side by side, with the empty map in front, and lbTemplatesClick then shows the chosen entry's
 * description and keeps its path in DescPath for lblDescClick. ReadResult turns the current row
 * and the edited name into the two results, and ShowNewMapDialog calls it just when the form was
 * confirmed.
 */
#include "data/fNewMap.h"

#include "ui/uDialogs.h"

#include "model/uText.h"
#include "ui/uQtText.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

namespace {
// Serves as both the text first offered in edName and the name ReadResult falls back to when the
// field is left blank.
const char* const EmptyMapName = "Új térkép";
} // namespace

TNewMapForm::TNewMapForm(QWidget* parent) : QDialog(parent) {
    setObjectName("NewMapForm");
    setWindowTitle(QString::fromUtf8("Új térkép"));
    resize(460, 380);

    lblTemplate = new QLabel(QString::fromUtf8("Sablon:"), this);
    lblTemplate->setObjectName("lblTemplate");
    lbTemplates = new QListWidget(this);
    lbTemplates->setObjectName("lbTemplates");
    lblTemplate->setBuddy(lbTemplates);
    lblDesc = new QLabel(this);
    lblDesc->setObjectName("lblDesc");
    lblDesc->setWordWrap(true);
    lblDesc->setTextFormat(Qt::PlainText); // descriptions come from files
    lblDesc->setMinimumHeight(48);
    // QLabel has no clicked signal, so eventFilter watches the label for mouse releases and passes
    // them to lblDescClick.
    lblDesc->installEventFilter(this);
    lblName = new QLabel(QString::fromUtf8("Térkép neve:"), this);
    lblName->setObjectName("lblName");
    edName = new QLineEdit(QString::fromUtf8(EmptyMapName), this);
    edName->setObjectName("edName");
    lblName->setBuddy(edName);

    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QString::fromUtf8("Mégse"), this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTemplate);
    layout->addWidget(lbTemplates, 1);
    layout->addWidget(lblDesc);
    layout->addWidget(lblName);
    layout->addWidget(edName);
    layout->addWidget(buttons);

    connect(lbTemplates, &QListWidget::currentRowChanged, this, [this] { lbTemplatesClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Row 0 is the empty map, so list row r stands for Infos[r - 1]; ReadResult and lbTemplatesClick
// rely on this shift.
void TNewMapForm::LoadTemplates() {
    ListAllTemplates(Infos);
    lbTemplates->clear();
    lbTemplates->addItem(QString::fromUtf8("(Üres térkép)"));
    int row = Infos.empty() ? 0 : 1;
    for (size_t i = 0; i < Infos.size(); ++i) {
        lbTemplates->addItem(Q(TemplateDisplayName(Infos[i])));
        // The loop does not stop at a match, so the last matching name wins. A match at Infos[2]
        // preselects row 3; with no match the first template stays preselected, or row 0 if there
        // are no templates.
        if (Infos[i].Name.find("E-ING") != std::string::npos) row = static_cast<int>(i) + 1;
    }
    lbTemplates->setCurrentRow(row);
    // setCurrentRow signals just a change of row, so the explicit call makes sure the description
    // matches; running the handler twice does no harm.
    lbTemplatesClick();
}

void TNewMapForm::ReadResult(std::string& templatePath, std::string& mapName) const {
    // With no current row this is -1, which the range test below treats like row 0: the path
    // becomes empty.
    const int row = lbTemplates->currentRow();
    templatePath =
        row >= 1 && row <= static_cast<int>(Infos.size()) ? Infos[static_cast<size_t>(row - 1)].Path : "";
    mapName = Trim(edName->text().toStdString());
    if (mapName.empty()) mapName = EmptyMapName;
}

void TNewMapForm::lbTemplatesClick() {
    // Cleared first, so that moving to the empty map leaves neither the old path nor the hand
    // cursor behind.
    DescPath.clear();
    lblDesc->setCursor(Qt::ArrowCursor);
    const int row = lbTemplates->currentRow();
    if (row >= 1 && row <= static_cast<int>(Infos.size())) {
        const TTemplateInfo& info = Infos[static_cast<size_t>(row - 1)];
        lblDesc->setCursor(Qt::PointingHandCursor);
        DescPath = info.Path;
        lblDesc->setText(Q(info.Description + "\n" + info.Path));
    } else {
        lblDesc->setText(QString::fromUtf8("Üres rajz, sablon nélkül (egy alapréteggel)."));
    }
}

void TNewMapForm::lblDescClick() {
    if (DescPath.empty()) return;
    const std::string folder = std::filesystem::path(DescPath).parent_path().string();
    QDesktopServices::openUrl(QUrl::fromLocalFile(Q(folder)));
}

bool TNewMapForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblDesc && event->type() == QEvent::MouseButtonRelease) lblDescClick();
    // The event still goes to the base class, so the label handles the release as usual.
    return QDialog::eventFilter(watched, event);
}

bool ShowNewMapDialog(std::string& templatePath, std::string& mapName) {
    // Both results are emptied before the dialog runs, so a cancelled call does not leave the
    // caller's old values in them.
    templatePath.clear();
    mapName.clear();
    TNewMapForm form;
    form.LoadTemplates();
    if (ExecModal(form) != mrOK) return false;
    form.ReadResult(templatePath, mapName);
    return true;
}
