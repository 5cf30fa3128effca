#pragma once
// The cleanup dialog "Tisztítás": the count of each kind of superfluous object, the kinds to remove
// chosen by the user, and the removal as one undo step.
#include "eing/uCleanup.h"
#include "model/uMapDoc.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

class TCleanupForm : public QDialog {
public:
    explicit TCleanupForm(QWidget* parent = nullptr);
    // Counts the kinds; a box is enabled and ticked exactly when its kind has something.
    void Prepare(TMapDoc& doc);
    QCheckBox* KindBox(TCleanKind kind) const;
    // The flags of the enabled, ticked kinds.
    int32_t SelectedKinds() const;
    void UpdateInfo();
    void KindChange();
    const TCleanCounts& Counts() const { return FCounts; }

    QLabel* lblHead;
    QCheckBox* chkDuplicate;
    QCheckBox* chkZeroSegment;
    QCheckBox* chkDegenerate;
    QCheckBox* chkEmptyText;
    QCheckBox* chkOrphanPoint;
    QLabel* lblInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    TCleanCounts FCounts;
    bool Updating = false;
};

// Shows the dialog for the map (preset: the modal result taken without showing it, 0 asks) and
// removes the chosen kinds in one undo step "Tisztítás", dropped when nothing was removed; true
// when something was. An error restores the map and is passed on.
bool ShowCleanupDialog(TMapDoc* map, TCleanCounts& counts, int32_t preset);
