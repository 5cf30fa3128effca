#pragma once
// TParallelForm ("Párhuzamos"): the options of the parallel command on a picked base: the clicked
// segment or the whole object, a signed distance (on one or both sides) or a through point picked
// on the map, the layers, "Csak pontok", the number of copies and a height step per copy. It
// computes nothing: the command's preview callback fills lblInfo and sets Valid.
#include "data/uTemplateCatalog.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TRadioGroup;

// The window closes with this result to let the user pick the through point on the map.
constexpr int mrPickThrough = 5;

// The window's state kept while the through point is picked.
struct TParallelState {
    bool Valid = false;
    std::string DistText;
    bool Both = false;
    bool ThroughMode = false;
    bool PointsOnly = false;
    int32_t Scope = 0;
    int32_t ObjLayer = -1;
    int32_t PointLayer = -1;
    int32_t Count = 1;
    std::string ZText;
    int32_t Left = 0;
    int32_t Top = 0;
};

class TParallelForm : public QDialog {
    Q_OBJECT
public:
    explicit TParallelForm(QWidget* parent = nullptr);

    bool WholeScope() const;
    bool ThroughMode() const;
    bool Both() const;
    int32_t Count() const;
    // The signed distance; false when unreadable or within 1e-6 m of zero.
    bool ReadDistance(double& value) const;
    // given is false for an empty field; false for an unreadable one.
    bool ReadZStep(double& value, bool& given) const;
    int32_t ObjectLayer() const; // -1 when none
    int32_t PointLayer() const;  // -1 when none
    bool PointsOnly() const;
    // The point layers; "Csak pontok" and its layer as last used in the run, else defaultLayer.
    void FillPointLayers(const std::vector<TLayerListItem>& layers, int32_t defaultLayer);
    void SaveSessionDefaults() const;
    TParallelState SaveState() const;
    void RestoreState(const TParallelState& state);
    // Enables the controls, runs the preview and enables OK by its verdict and the needed layer.
    void UpdateControls();
    void InputChange();

    std::function<void(TParallelForm&)> OnPreview;
    std::function<int32_t(int32_t)> OnPointLayerFor; // object layer -> layer of its vertex points
    bool Valid = false;

    QLabel* lblBase;
    TRadioGroup* rgScope;
    QRadioButton* rbDist;
    QLineEdit* edDist;
    QCheckBox* chkBoth;
    QRadioButton* rbPoint;
    QLabel* lblPoint;
    QPushButton* btnPickPoint;
    QLabel* lblLayer;
    QComboBox* cbLayer;
    QCheckBox* chkPointsOnly;
    QLabel* lblPointLayer;
    QComboBox* cbPointLayer;
    QLabel* lblInfo;
    QSpinBox* seCount;
    QLineEdit* edZ;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    bool Updating = false;
};
