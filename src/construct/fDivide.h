#pragma once
// TDivideForm ("Felosztás"): new points at equal parts or at a part length along a picked side,
// the whole object or between two points. The caller fills the description, the join box and the
// information line from its preview callback.
#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;

class TDivideForm : public QDialog {
    Q_OBJECT
public:
    explicit TDivideForm(QWidget* parent = nullptr);

    bool WholeObject() const;
    // At least 2 in the equal-parts mode, else 0.
    int32_t PartCount() const;
    // Positive in the part-length mode, else 0.
    double PartLength() const;
    bool IsValid() const;
    void UpdateState();
    void InputChange();

    std::function<void(TDivideForm&)> OnPreview;
    int32_t NewCount = 0; // new points counted by the last preview

    QLabel* lblObj;
    TRadioGroup* rgScope;
    TRadioGroup* rgMode;
    QLabel* lblCount;
    QLineEdit* edCount;
    QLabel* lblLength;
    QLineEdit* edLength;
    QLabel* lblInfo;
    QCheckBox* chkJoin;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    bool Updating = false;
};
