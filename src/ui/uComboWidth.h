#pragma once
// Drop-down lists as wide as their longest item: one application-wide hook meets the first show of
// every window and attaches itself to the window's combo boxes (and to the pick-list editors that
// its grids create later), so no window needs code of its own. A widened list is limited to the
// work area of the combo's screen and kept from running off its left or right edge. The work areas
// are those of ScreenAreas() (uWindowPos), so tests can give screens of known geometry.
//
// A combo box that opens its list itself carries the property ComboOwnDropDownProperty = true;
// the hook leaves it alone.
#include <QObject>
#include <QRect>

class QComboBox;
class QWidget;

inline constexpr const char* ComboOwnDropDownProperty = "VELM_OWNDROPDOWN";
// On a list window: the clamp watches it (set once, at its first drop).
inline constexpr const char* DropClampProperty = "VELM_DROPCLAMP";

class TComboWidthHook : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormFirstShow(QWidget* form);
    // Widens and clamps the list being dropped (sender: the combo box).
    void ComboDropDown(QObject* sender);
};

// Installed once for the application (idempotent); removed at the end of the start-up.
void InstallComboWidthHook();
void RemoveComboWidthHook();
// The installed hook; nullptr when none.
TComboWidthHook* ComboWidthHook();

// Walks the widgets under component: combo boxes are hooked, item views get their pick-list
// editors hooked when their delegates create them.
void HookCombos(QObject* component);
void HookCombo(QComboBox* combo);
// The list's minimum width: the widest item + 12 pixels at 96 DPI (+ a scroll bar when the list
// scrolls), at most the work area's width; 0 when the combo itself is wide enough.
void AdjustDropDownWidth(QComboBox* combo);
void InstallDropListClamp(QComboBox* combo);
// A window that its combo boxes, each as wide as its longest item, make wider than width: the boxes
// give way, the widest first, until the window's least width is at most width (or none is left to
// give), each down to ten letters beside its arrow; their lists still drop as wide as their items.
void NarrowContentBoxes(QWidget* window, int width);
// The left edge that keeps a list of width inside [minLeft, maxRight) (maxRight exclusive); a list
// wider than the area starts at minLeft.
int ClampDropLeft(int left, int width, int minLeft, int maxRight);
bool IsComboHooked(const QComboBox* combo);
// The list window's screen rectangle; false for a combo whose list never dropped.
bool GetDropListRect(const QComboBox* combo, QRect& rect);
