#pragma once
// The symbol placement dialog ("Jelkulcs"): the symbol, direction and layer of a symbol object and,
// for a new one, where it goes: at the clicked place, at the midpoint of two points in their
// direction, or as the clicked point's own symbol. Measuring a direction and picking the two points
// happen on the map outside the modal dialog: it closes with a request code, the caller picks and
// the dialog shows again. Also the caption texts of the attribute grid's symbol fields.
// Angles are degrees counter-clockwise from east; coordinates are map metres, easting first.
#include "model/uGeometry.h"

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMapDoc;
class TMapPoint;
class TRadioGroup;
class TSymbol;
class TSymbolEnt;

// "code – name [id]"; without a code "name [id]".
std::string FormatSymbolCaption(const TSymbol& symbol);
// The text between the last "[" and the last "]"; empty when there is no "[" before the "]".
std::string SymbolIdOfCaption(const std::string& text);
// Into (-180, 180].
double NormalizeAngle180(double a);
// Enables or disables one button of the group; nothing for an index beyond its buttons.
void EnableRadioItem(TRadioGroup* group, int index, bool enabled);

class TSymbolForm : public QDialog {
    Q_OBJECT
public:
    // Requests to the caller: measure the angle, pick both points, pick the end point from the place.
    static constexpr int mrMeasureAngle = 100;
    static constexpr int mrPickPoints = 101;
    static constexpr int mrPickFromPlace = 102;

    explicit TSymbolForm(QWidget* parent = nullptr);

    void Prepare(TMapDoc* doc, const TSymbolEnt& symbol, TMapPoint* point, bool isNew, bool usePointSymbol);
    void UpdateInfo();
    void SetTwoPoints(TPt p1, TPt p2);
    // Code, angle (0 as own symbol), a new symbol's position and a chosen layer (not as own symbol).
    void WriteTo(TSymbolEnt& symbol) const;

    std::string SymbolId() const;
    // 0 at the place, 1 between two points, 2 the point's own symbol.
    int PositionMode() const;
    TPt TargetPosition() const;
    // "," read as "."; 0 when the box holds no number.
    double ReadAngle() const;
    // -1 without a chosen layer.
    int32_t LayerNo() const;
    bool HasTwoPoints() const { return TwoSet; }
    TPt FirstPoint() const { return P1; }
    TPt SecondPoint() const { return P2; }
    bool IsNew() const { return NewSymbol; }
    // Back to mode 0 without a request.
    void FallBackToPlace();
    // The caller's two points of the start, taken when mode 1 is chosen.
    void SetStartPoints(bool given, TPt p1, TPt p2);

    void InputChange();
    void AngleButtonClick(QObject* sender);
    void rgModeClick();

    std::function<void(TSymbolForm&)> OnChange;

    QLabel* lblPos;
    TRadioGroup* rgMode;
    QPushButton* btnPickPoints;
    QLabel* lblSymbol;
    QLineEdit* edSymbol;
    QLabel* lblAngle;
    QLineEdit* EdAngle;
    QLabel* lblAngleUnit;
    QPushButton* btnAngleMeasure;
    QPushButton* btnAngle0;
    QPushButton* btnAngleMinus;
    QPushButton* btnAnglePlus;
    QLabel* lblLayer;
    QComboBox* cbLayer;
    QLabel* lblInfo;
    QPushButton* btnCancel;
    QPushButton* btnOK;

private:
    TMapDoc* Doc = nullptr;
    TMapPoint* Point = nullptr;
    TPt Place;
    TPt P1, P2;
    bool TwoSet = false;
    TPt Start1, Start2;
    bool StartGiven = false;
    bool NewSymbol = true;
    bool Filling = false;
};

// Lets the user pick on the map; false when cancelled.
using TSymbolAngleMeasure = std::function<bool(double& angle)>;
// fromPlace: place is the start point and only the end point is asked.
using TSymbolPointsPick = std::function<bool(bool fromPlace, TPt& place, TPt& start, TPt& end)>;

// The dialog for symbol (a new one when isNew) with the clicked point (may be nullptr); true when
// confirmed with a symbol of the template, the values then written into symbol. usePointSymbol in:
// offer the own-symbol mode first; out: it was chosen. Either picker may be empty.
bool ShowSymbolForm(TMapDoc& doc, TSymbolEnt& symbol, TMapPoint* point, bool isNew, bool& usePointSymbol,
                    bool hasTwoPoints, TPt p1, TPt p2, const TSymbolAngleMeasure& measureAngle,
                    const TSymbolPointsPick& pickPoints, const std::function<void(TSymbolForm&)>& onChange,
                    QWidget* parent = nullptr);
// Back to the starting values of what the dialog remembers for the run (mode 0, no layer).
void ForgetSymbolFormChoices();
