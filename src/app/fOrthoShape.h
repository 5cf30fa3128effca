#pragma once
// TOrthoShapeForm: the small non-modal window of the orthogonal shape tool. It reads the length of
// the next side and the shape's kind, and reports its buttons through the events its owner assigns;
// it changes no map itself. Closing it only hides it.
#include <QWidget>

#include <functional>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TRadioGroup;

class TOrthoShapeForm : public QWidget {
    Q_OBJECT
public:
    explicit TOrthoShapeForm(QWidget* parent);

    // The box's length, trimmed and with "," read as "."; true only for a number above 0.
    bool GetDistance(double& d) const;
    // The kind is "Poligon".
    bool IsPolygon() const;
    // Focuses the box with its text selected, when the window is shown and the box can take it; the
    // window is activated, since the focus inside it counts only once the window manager gives it the
    // keyboard.
    void FocusDistance();
    // A key of a typed length pressed in another window (a digit, the decimal comma or point,
    // Backspace while the box holds text, Enter) handed to the box as if it had the focus; false
    // for any other key and while the box takes no length.
    bool TypeIntoDistance(const QKeyEvent& key);

    void btnAddClick();
    void btnBackClick();
    void btnCloseClick();
    void btnClosePerpClick();
    void btnDimSettingsClick();
    void btnDoneClick();
    void rgKindClick();
    // Enter: a side when the box holds text, else the finish; Esc: the tool ends. Both are swallowed;
    // false for any other key.
    bool edDistKeyDown(int key);
    // Hides the window and ends the tool (OnCancel).
    void FormClose();

    QLabel* lblInfo;
    QLabel* lblDist;
    QLineEdit* edDist;
    QPushButton* btnAdd;
    TRadioGroup* rgKind;
    QRadioButton* rbPolyline; // the items of rgKind
    QRadioButton* rbPolygon;
    QCheckBox* chkDims;
    QPushButton* btnDimSettings;
    QWidget* pnlButtons;
    QPushButton* btnBack;
    QPushButton* btnClosePerp;
    QPushButton* btnClose;
    QPushButton* btnDone;

    // Each is optional and called with the window.
    using TEvent = std::function<void(QObject* sender)>;
    TEvent OnAdd, OnBack, OnClosePerp, OnCloseShape, OnDone, OnKindChange, OnDimSettings, OnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Fire(const TEvent& event);
};
