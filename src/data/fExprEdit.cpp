/*
 * Edits a condition expression in a modal window, with a list of usable fields and a syntax
 * verdict that follows the typing. EditCheckExpr drives it: FillFields gathers the fields of the
 * tables behind the matching layers, the text goes into the memo, and each change there runs
 * ShowExprStatus. On OK the text comes back as one line. The list items carry the field name
 * before their first blank, which is what InsertFieldName depends on.
 */
#include "data/fExprEdit.h"

#include "data/uFieldExpr.h"
#include "model/uMapDoc.h"
#include "model/uTemplateText.h"
#include "ui/uDialogs.h"
#include "ui/uTextTone.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

// Looks the id up before adding it, so repeated calls with the same pair change nothing.
void AddFieldTables(TFieldTables& into, const std::string& field, const std::string& tableId) {
    auto& ids = into[field];
    if (std::find(ids.begin(), ids.end(), tableId) == ids.end()) ids.push_back(tableId);
}

std::vector<std::string> FieldTableItems(const TFieldTables& fields) {
    std::vector<std::string> items;
    for (const auto& [name, ids] : fields) {
        std::string list;
        // Three ids are still listed by name, as in "T1, T2, T3"; a fourth turns the list into "4
        // tábla".
        if (ids.size() > 3) {
            list = std::to_string(ids.size()) + " tábla";
        } else {
            for (const auto& id : ids) list += (list.empty() ? "" : ", ") + id;
        }
        // The blanks after the name are a contract with InsertFieldName, which cuts there; a field
        // name containing a blank would be inserted only in part.
        items.push_back(name + "  (" + list + ")");
    }
    return items;
}

void InsertFieldName(QPlainTextEdit* memo, const QString& item) {
    const qsizetype blank = item.indexOf(' ');
    // An item without a blank goes in whole. Selected text in the memo is replaced.
    memo->insertPlainText(blank < 0 ? item : item.left(blank));
    memo->setFocus();
}

void ShowExprStatus(QLabel* label, const std::string& text, const char* blankText) {
    std::string error;
    // Trimming serves only the test for blank text; the validator gets the text as typed.
    if (QString::fromStdString(text).trimmed().isEmpty()) {
        label->setText(QString::fromUtf8(blankText));
        SetTextTone(label, ttHint);
    } else if (ValidateFieldExpr(text, error)) {
        label->setText("A kifejezés szintaktikailag helyes.");
        SetTextTone(label, ttGood);
    } else {
        label->setText(QString::fromStdString("Hiba: " + error));
        SetTextTone(label, ttError);
    }
}

std::string OneLineExpr(const QString& text) {
    QString s = text;
    // The pair is replaced first, so a Windows line break gives one blank and leaves no carriage
    // return: "A = 1\r\nAND B = 2" becomes "A = 1 AND B = 2".
    s.replace("\r\n", " ").replace('\n', ' ');
    return s.trimmed().toStdString();
}

void SetExprFont(QWidget* w) {
    QFont f("DejaVu Sans Mono");
    // The hint makes Qt pick another monospaced font where the named one is not installed.
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    w->setFont(f);
}

TExprEditForm::TExprEditForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ExprEditForm");
    setWindowTitle("Feltétel-kifejezés");
    resize(900, 460);
    auto* split = new QSplitter(this);
    auto* left = new QWidget(split);
    auto* leftBox = new QVBoxLayout(left);
    lblFields = new QLabel("Mezők (dupla kattintás: beillesztés):", left);
    lbFields = new QListWidget(left);
    leftBox->addWidget(lblFields);
    leftBox->addWidget(lbFields);
    auto* right = new QWidget(split);
    auto* rightBox = new QVBoxLayout(right);
    memExpr = new QPlainTextEdit(right);
    SetExprFont(memExpr);
    lblStatus = new QLabel(right);
    memHelp = new QPlainTextEdit(right);
    memHelp->setReadOnly(true);
    SetTextTone(memHelp, ttHint);
    rightBox->addWidget(memExpr, 1);
    rightBox->addWidget(lblStatus);
    rightBox->addWidget(memHelp, 1);
    btnOK = new QPushButton("OK", this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Mégse", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* box = new QVBoxLayout(this);
    box->addWidget(split, 1);
    box->addLayout(buttons);
    const std::pair<QObject*, const char*> names[] = {
        {lblFields, "lblFields"}, {lbFields, "lbFields"}, {memExpr, "memExpr"},    {lblStatus, "lblStatus"},
        {memHelp, "memHelp"},     {btnOK, "btnOK"},       {btnCancel, "btnCancel"}};
    for (const auto& [o, name] : names) o->setObjectName(name);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbFields, &QListWidget::itemDoubleClicked, this, [this] { lbFieldsDblClick(lbFields); });
    connect(memExpr, &QPlainTextEdit::textChanged, this, [this] { memExprChange(memExpr); });
    // Comes last, because it writes into memHelp, which must exist by then.
    FormCreate(this);
}

void TExprEditForm::FormCreate(QObject*) {
    memHelp->setPlainText(QString::fromStdString(FieldExprHelpText()));
}

void TExprEditForm::lbFieldsDblClick(QObject*) {
    if (QListWidgetItem* item = lbFields->currentItem()) InsertFieldName(memExpr, item->text());
}

void TExprEditForm::memExprChange(QObject*) {
    ShowExprStatus(lblStatus, memExpr->toPlainText().toStdString(), "Üres kifejezés.");
}

void TExprEditForm::FillFields(TMapDoc* map, const std::string& layerList) {
    lbFields->clear();
    if (!map || !map->Template) return;
    TFieldTables fields;
    std::set<const TTableDef*> seen;
    for (const auto& layer : map->Template->Layers) {
        if (layer->table.empty() || !LayerListMatches(layer->no, layerList)) continue;
        const TTableDef* table = map->Template->TableByName(layer->table);
        // Several layers can share a table; seen lets its fields be gathered once. A layer naming
        // an unknown table is passed over.
        if (!table || !seen.insert(table).second) continue;
        for (const auto& f : table->Fields) AddFieldTables(fields, f->name, table->id);
    }
    for (const auto& item : FieldTableItems(fields)) lbFields->addItem(QString::fromStdString(item));
}

bool EditCheckExpr(QWidget* owner, TMapDoc* map, const std::string& layerList, std::string& expression) {
    TExprEditForm form(owner);
    form.FillFields(map, layerList);
    form.memExpr->setPlainText(QString::fromStdString(expression));
    // Sets the status explicitly, so that it is also right when the initial text is empty and the
    // memo may report no change.
    form.memExprChange(&form);
    if (ExecModal(form) != mrOK) return false;
    // OK is not tied to the syntax verdict, so callers may receive an expression that does not
    // validate.
    expression = OneLineExpr(form.memExpr->toPlainText());
    return true;
}
