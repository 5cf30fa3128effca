#pragma once
// TPairEditForm: one point pair of the transformation typed in by hand, source and target each
// with a point number and two coordinates.
#include "construct/uPlaneXform.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

class TPairEditForm : public QDialog {
public:
    TPairEditForm(QWidget* owner, const std::string& caption);
    void ShowPair(const TXfPair& pair);
    // Coordinates whose text was not touched keep their full precision.
    void TakePair(TXfPair& pair) const;
    // The fields into pair when every coordinate is a number; else false, pair untouched, and
    // message names the first faulty field.
    bool StorePair(TXfPair& pair, std::string& message) const;
    // Each coordinate must be a number (a "," is read as "."): the first that is not is named in a
    // warning box and focused, and the dialog stays open.
    void btnOKClick();

    QLineEdit *edSrcNo, *edSrcY, *edSrcX, *edTgtNo, *edTgtY, *edTgtX;
    QPushButton *btnOK, *btnCancel;

private:
    // The first coordinate field whose text is not a number; -1 when all are.
    int FirstBadCoordinate(std::string& message) const;
    std::string Shown[4]; // the coordinate texts as shown: source Y, X, target Y, X
};

// The pair editor over pair; true and the edited pair when confirmed.
bool EditPair(QWidget* owner, const std::string& caption, TXfPair& pair);
