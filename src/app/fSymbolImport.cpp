/*
 * Lets the user pick a map from a combo box and tick symbols of its template in a list. Setup
 * stores the map pointers, and cbMapChange rebuilds the list whenever the choice changes. The rows
 * carry no ids, so CheckedSymbolIds finds the symbols again by row number. RunSymbolImport drives
 * the sequence and hands the choices back through its reference parameters.
 */
#include "app/fSymbolImport.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSymbolImportForm::TSymbolImportForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TSymbolImportForm");
    setWindowTitle(Q("Jelkulcsok átvétele másik térképből"));
    SetDesignedSize(this, QSize(360, 260));
    cbMap = new QComboBox(this);
    cbMap->setObjectName("cbMap");
    lstSymbols = new QListWidget(this);
    lstSymbols->setObjectName("lstSymbols");
    chkReplace = new QCheckBox(Q("Azonos azonosítónál csere (különben új azonosítóval kerül be)"), this);
    chkReplace->setObjectName("chkReplace");
    chkReplace->setChecked(true);
    btnOk = new QPushButton(Q("Átvétel"), this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton(Q("Mégse"), this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cbMap);
    layout->addWidget(lstSymbols, 1);
    layout->addWidget(chkReplace);
    layout->addLayout(buttons);
    connect(cbMap, &QComboBox::currentIndexChanged, this, [this] { cbMapChange(); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSymbolImportForm::Setup(const std::vector<TMapDoc*>& maps) {
    Maps = maps;
    // Clearing the combo box and adding its first item change the current index, which would run
    // cbMapChange through the connected signal. With signals blocked, the one call below fills the
    // list, or just empties it when there are no maps.
    const QSignalBlocker block(cbMap);
    cbMap->clear();
    for (const TMapDoc* m : Maps) cbMap->addItem(Q(m->Name));
    cbMap->setCurrentIndex(Maps.empty() ? -1 : 0);
    cbMapChange();
}

void TSymbolImportForm::cbMapChange() {
    lstSymbols->clear();
    const TMapDoc* map = SelectedSourceMap();
    if (!map) return;
    for (const TSymbol* s : map->Template->SortedSymbols()) {
        // Code 12, name Oak and id s4 give "12 – Oak [s4]"; without a code it is "Oak [s4]".
        const std::string caption = (s->code.empty() ? "" : s->code + " – ") + s->name + " [" + s->id + "]";
        auto* item = new QListWidgetItem(Q(caption), lstSymbols);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

TMapDoc* TSymbolImportForm::SelectedSourceMap() const {
    const int i = cbMap->currentIndex();
    return i >= 0 && i < static_cast<int>(Maps.size()) ? Maps[static_cast<size_t>(i)] : nullptr;
}

std::vector<std::string> TSymbolImportForm::CheckedSymbolIds() const {
    std::vector<std::string> ids;
    const TMapDoc* map = SelectedSourceMap();
    if (!map) return ids;
    // Row i stands for sorted[i] because cbMapChange filled the list from the same call, so the
    // template's symbol order must not change in between.
    const TSymbolArray sorted = map->Template->SortedSymbols();
    for (int i = 0; i < lstSymbols->count(); ++i)
        if (lstSymbols->item(i)->checkState() == Qt::Checked && i < static_cast<int>(sorted.size()))
            ids.push_back(sorted[static_cast<size_t>(i)]->id);
    return ids;
}

bool RunSymbolImport(QWidget* owner, const std::vector<TMapDoc*>& maps, TMapDoc*& source,
                     std::vector<std::string>& ids, bool& replace) {
    TSymbolImportForm form(owner);
    form.Setup(maps);
    // On this return source, ids and replace keep the caller's values. After true, ids can still
    // be empty, as OK needs no ticked row.
    if (ExecModal(form) != mrOK || !form.SelectedSourceMap()) return false;
    source = form.SelectedSourceMap();
    ids = form.CheckedSymbolIds();
    replace = form.chkReplace->isChecked();
    return true;
}
