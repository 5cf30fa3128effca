#pragma once
// The recovery window: the auto-saved copies that runs which did not end normally left behind,
// with the choice to recover them, discard them or decide at the next start.
#include "app/uAutoSave.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

class TRecoverForm : public QDialog {
    Q_OBJECT
public:
    explicit TRecoverForm(QWidget* parent = nullptr);

    void btnRecoverClick();
    void btnDiscardClick();
    void btnLaterClick();

    // The button the user chose: mrYes, mrNo or mrCancel (also when the window was just closed).
    int Answer;

    QLabel* lblHead;
    QTableWidget* Grid;
    QLabel* lblInfo;
    QPushButton* btnRecover;
    QPushButton* btnDiscard;
    QPushButton* btnLater;
};

// The heading and one row per copy, in list order.
void AskRecoverAutoSaves(TRecoverForm& form, const TAutoSaveInfos& infos);
// Shows the window modally and returns mrYes (recover), mrNo (discard) or mrCancel (later); a
// forcedResult other than 0 is taken as the answer without showing anything.
int ShowRecoverDialog(const TAutoSaveInfos& infos, int forcedResult);
