#pragma once
// A titled group of radio buttons addressed by item index, as the forms' radio groups were.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);
    // -1 when no item is checked.
    int ItemIndex() const;
    // An index outside the items unchecks every item.
    void SetItemIndex(int index);
    int Count() const;

signals:
    // The user or the program checked another item.
    void ItemIndexChanged();

private:
    QButtonGroup* Group;
};
