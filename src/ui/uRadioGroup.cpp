/*
 * Builds one radio button per item and uses the item's index as its button id, so the group's
 * checked id is the item index.
 */
#include "ui/uRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), Group(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        Group->addButton(button, i);
        layout->addWidget(button);
    }
    // Going from item 0 to 2 toggles both buttons; only the one now checked emits, so clearing the
    // group emits nothing.
    connect(Group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) emit ItemIndexChanged();
    });
}

int TRadioGroup::ItemIndex() const {
    return Group->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    // No button has the id -1, so passing back an ItemIndex of -1 clears the group.
    if (QAbstractButton* button = Group->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: lift that for the moment of clearing.
    Group->setExclusive(false);
    for (QAbstractButton* button : Group->buttons()) button->setChecked(false);
    Group->setExclusive(true);
}

int TRadioGroup::Count() const {
    return int(Group->buttons().size());
}
