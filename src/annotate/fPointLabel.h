#pragma once
// The point-label dialog ("Pontmegírás"): what the labels of the selected points say, where they
// go, which layer, style and format they get and how collisions are resolved. It changes nothing
// on the map; the point-label command asks it for texts, templates, placement options and text
// settings. Its inputs are remembered for the run in DialogChoices().PointLabel.
#include "annotate/uPtLabelPlace.h"
#include "model/uTemplate.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMapDoc;
class TMapPoint;
class TTextEnt;

class TPointLabelForm : public QDialog {
    Q_OBJECT
public:
    // The modal result of btnMeasure: the caller lets the user measure a direction and reopens.
    static constexpr int mrMeasure = 100;

    explicit TPointLabelForm(QWidget* parent = nullptr);

    void Setup(TMapDoc* doc, const std::vector<std::string>& fieldNames);
    void SaveSettings();
    void LabelText(const TMapPoint& pt, std::string& text) const;
    void SmartTemplate(const TMapPoint& pt, std::string& text) const;
    // k: map units per map millimetre.
    void BuildOptions(TPtLabelOptions& options, double k) const;
    void ApplyToText(TTextEnt& text) const;
    void Validate();
    int32_t LayerNo() const;
    std::string StyleName() const;
    int32_t Precision() const;
    // Map millimetres.
    double TextHeight() const;

    void InputChange();
    void StyleChange();
    void btnMeasureClick();

    // Runs when every input is valid; the command computes its preview and sets Valid.
    std::function<void(TPointLabelForm*)> OnChange;
    bool Valid = false;

    QLabel* lblHead;
    QGroupBox* gbContent;
    QCheckBox* chkNo;
    QCheckBox* chkCode;
    QCheckBox* chkDesc;
    QCheckBox* chkY;
    QCheckBox* chkX;
    QCheckBox* chkZ;
    QLabel* lblAttr;
    QComboBox* cbAttr;
    QLabel* lblPrec;
    QComboBox* cbPrec;
    QCheckBox* chkOneLine;
    QCheckBox* chkSmart;
    QLabel* lblAngle;
    QLineEdit* edAngle;
    QPushButton* btnMeasure;
    QLabel* lblOffset;
    QLineEdit* edDX;
    QLineEdit* edDY;
    QLabel* lblStyle;
    QComboBox* cbStyle;
    QLabel* lblLayer;
    QComboBox* cbLayer;
    QGroupBox* gbFlags;
    QLabel* lblAnchor;
    QComboBox* cbAnchor;
    QCheckBox* chkItalic;
    QCheckBox* chkBold;
    QCheckBox* chkUnderline;
    QGroupBox* gbPlace;
    QCheckBox* chkMirror;
    QCheckBox* chkAutoFlag;
    QCheckBox* chkRotate;
    QCheckBox* chkAllFlag;
    QCheckBox* chkSkipDup;
    QLabel* lblInfo;
    QPushButton* btnCancel;
    QPushButton* btnOK;

private:
    TMapDoc* Doc = nullptr;
    TTextStyle Style;
    bool Guard = false;
    double Number(const QLineEdit* ed) const;
    // The chosen parts in order, each written by part(kind, value); kinds 0..6: number, code,
    // description, Y, X, Z, field.
    std::vector<std::string> Parts(const TMapPoint& pt,
                                   const std::function<std::string(int, const std::string&)>& part) const;
    std::string Join(const std::vector<std::string>& parts) const;
};
