#pragma once
// The dialog "Jog" that edits one right of the area statement: a right entered by hand (parcel,
// identifier, name, area, holder) or the name and holder given to a right polygon of the map.
#include "reports/uAreaReport.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class TMapDoc;

class TAreaRightForm : public QDialog {
    Q_OBJECT
public:
    explicit TAreaRightForm(QWidget* parent = nullptr);

    void Setup(TMapDoc* doc, const TAreaRightArray& storedRights, const TAreaRight& right, bool isNew,
               const std::vector<std::string>& parcelNumbers);
    void cbHrszChange();
    void edRomanChange();
    // Checks a hand-entered right's fields, takes the values into Right and closes with OK.
    void btnOKClick();

    QComboBox* cbHrsz;
    QLineEdit* edRoman;
    QComboBox* cbKind;
    QLineEdit* edArea;
    QLineEdit* edHolder;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TMapDoc* Doc = nullptr;
    TAreaRightArray StoredRights;
    TAreaRight Right;
    bool IsNew = false;
    bool Filling = false;

private:
    void ProposeId();
    bool Refuse(const char* text, QWidget* control);
};

// True, with right updated, when the user confirmed.
bool EditAreaRight(TMapDoc& doc, const TAreaRightArray& storedRights, TAreaRight& right, bool isNew,
                   const std::vector<std::string>& parcelNumbers);
