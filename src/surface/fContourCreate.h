#pragma once
// The contour dialog "Szintvonalrajz": start height, index-contour interval, number of base
// contours, smoothing and the two layers, with a live line of the resulting step and level count.
#include "model/uModel.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TMapDoc;

// The template's "Szintvonal, fő" and "Szintvonal, alap" layers of any geometry; major falls back
// to defaultLayer, minor to major.
void FindContourLayers(const TMapDoc& doc, int32_t defaultLayer, int32_t& major, int32_t& minor);
// floor(v / step) * step; 0 for a step that is not positive or a NaN value.
double FloorToStep(double v, double step);

class TContourCreateForm : public QDialog {
    Q_OBJECT
public:
    explicit TContourCreateForm(QWidget* parent = nullptr);

    void Setup(const TMapDoc& doc, const std::string& tinCaption, double lowest, double highest,
               int32_t major, int32_t minor);
    void SetValues(double start, double interval, int32_t count);
    // NaN when the text is not a number; a decimal comma is accepted.
    double StartHeight() const;
    double MajorInterval() const;
    int32_t MinorCount() const;
    bool Smoothing() const;
    // The chosen layer's number; -1 without a choice.
    int32_t MajorLayer() const;
    int32_t MinorLayer() const;
    void ValuesChange();
    bool FormCloseQuery();

    QLabel *lblTin, *lblTinValue, *lblZ, *lblZValue, *lblStart, *lblMajor, *lblMinor, *lblStep;
    QLineEdit *edStart, *edMajor;
    QSpinBox* seMinor;
    QCheckBox* cbSmooth;
    QLabel *lblMajorLayer, *lblMinorLayer;
    QComboBox *cbMajorLayer, *cbMinorLayer;
    QLabel* lblInfo;
    QPushButton* btnCancel;
    QPushButton* btnOK;

    double Lowest = 0, Highest = 0;
    TIdArray LayerNos;

protected:
    void done(int r) override;
};
