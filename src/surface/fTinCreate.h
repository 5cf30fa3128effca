#pragma once
// The TIN creation dialog "TIN létrehozása": name, point mode, point and break-line layers, the
// selected-only switch and the target layer. It remembers nothing between commands.
#include "model/uModel.h"
#include "surface/uTin.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TMapDoc;
class TRadioGroup;

class TTinCreateForm : public QDialog {
    Q_OBJECT
public:
    explicit TTinCreateForm(QWidget* parent = nullptr);

    // Fills the dialog from the document for polygonCount boundary polygons.
    void Prepare(const TMapDoc& doc, int32_t polygonCount);
    void GetOptions(TTinBuildOptions& options) const;
    // The layer number of the chosen target; -1 when none.
    int32_t TargetLayer() const;
    std::string TinName() const;
    void rgModeClick();
    // True when the values may be used; otherwise the first problem is shown in an error box.
    bool FormCloseQuery();

    QLabel* lblName;
    QLineEdit* edName;
    TRadioGroup* rgMode;
    QLabel* lblPoints;
    QListWidget* clbPoints;
    QLabel* lblBreak;
    QListWidget* clbBreak;
    QCheckBox* chkSelOnly;
    QLabel* lblTarget;
    QComboBox* cbTarget;
    QLabel* lblInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TIdArray PointLayerNos, BreakLayerNos, TargetLayerNos;
    TIdArray SelPointIds, SelLineIds;
    const TMapDoc* Doc = nullptr;

protected:
    void done(int r) override;
};
