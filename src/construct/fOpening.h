#pragma once
// TOpeningForm ("Nyílászáró"): the modeless tool window of the opening command. The user picks the
// opening layer and type, the width, how the distance is measured and the wall thickness; the main
// window hands it the wall face the tool picked and the mouse position along it. The form owns no
// map data: it computes the four corners (model/uOpenings.h) and tells the main window through its
// callbacks, which draws the preview and writes the polygon. It frees itself when closed.
//
// Distances are metres along the face from Face.Corner; texts are read with TryStrToFloatInv.
#include "model/uOpenings.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The choices remembered for the rest of the run (never written to the settings file).
struct TOpeningDialogMemory {
    int32_t Left = std::numeric_limits<int32_t>::min(); // unset until the window was closed once
    int32_t Top = 0;
    int32_t LayerNo = -1;
    int32_t RefIndex = 0;
    bool Center = false, Slide = true, Next = false;
    std::string RoofHeight = "1.00", RoofOffset = "0.00";
    std::map<std::string, std::string> Widths; // by WidthKey
    std::map<std::string, std::string> Types;  // by the layer number's decimal text
};
TOpeningDialogMemory& OpeningDialogMemory();

class TOpeningForm : public QDialog {
    Q_OBJECT
public:
    explicit TOpeningForm(QWidget* parent = nullptr);

    // Binds the form to doc and fills it; the callbacks are set before, the form is shown after.
    void Setup(TMapDoc* doc);
    void SetWallFace(const TWallFace& face);
    void ReleaseWallFace();
    // s: the mouse projected on the face line, from Face.Corner along Face.Dir.
    void SlideTo(double s);
    bool IsSlideMode() const;
    bool ComputeCorners(TPtArray& corners, std::string& error);
    int32_t SelectedLayerNo() const;
    std::string SelectedTypeLabel() const;
    std::string SelectedTypeCode() const;
    bool IsRoofLayer() const;
    double ChainOffset() const;
    // After a placement: keeps the face and counts the next distance from the opening's end.
    bool ContinueOnFace();
    void SaveState();

    // Handlers, public so tests and the main window reach them as the widgets do.
    void cbTypeChange();
    void cbKindChange();
    void ValuesChange();
    void chkCenterChange();
    void chkSlideChange();
    void chkNextChange();
    void chkAutoChange();
    void btnPlaceClick();
    void btnCloseClick();

    std::function<void(TOpeningForm&)> OnPreview;
    std::function<void(TOpeningForm&)> OnPlace;
    std::function<void(TOpeningForm&)> OnClosed;
    std::function<void(TOpeningForm&)> OnModeChanged;

    bool Updating = false;
    std::vector<int32_t> LayerNos;
    std::vector<std::string> TypeLabels;
    double ChainEnd = 0;
    bool ChainActive = false;
    double LastStart = 0;
    TMapDoc* Doc = nullptr;
    TWallFace Face;
    bool HasFace = false;

    QLabel* lblHead;
    QLabel* lblType;
    QComboBox* cbType;
    QLabel* lblKind;
    QComboBox* cbKind;
    QLabel* lblRef;
    QComboBox* cbRef;
    QLabel* lblDist;
    QLineEdit* edDist;
    QCheckBox* chkCenter;
    QCheckBox* chkSlide;
    QCheckBox* chkNext;
    QLabel* lblWidth;
    QLineEdit* edWidth;
    QCheckBox* chkAuto;
    QLabel* lblThick;
    QLineEdit* edThick;
    QLabel* lblRoofHeight;
    QLineEdit* edRoofHeight;
    QLabel* lblRoofOffset;
    QLineEdit* edRoofOffset;
    QLabel* lblInfo;
    QPushButton* btnPlace;
    QPushButton* btnClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void LayerChanged(bool asEvent);
    void FillTypes();
    void LoadWidth();
    void SetDistanceText(double value);
    void UpdateInfo();
    std::string InfoTypeLabel() const;
    std::string WidthKey() const;
    const TLayerDef* SelectedLayer() const;
    double WidthValue() const;
    bool Closed = false;
};
