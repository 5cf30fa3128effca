#pragma once
// TTextForm ("Felirat"): edits a text's content (plain or a smart-label template), angle, insertion
// point, justification, hidden flag, style and own font; in its second mode only the style and own
// font of any object. Only OK writes to the object.
#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TMapDoc;
class TMapObject;
class TTextEnt;

// True and an angle in degrees when the user measured a direction on the map. mapLost: the
// dialog's map was closed, or another map became active, while the map took the clicks.
using TTextMeasure = std::function<bool(double& angle, bool& mapLost)>;
// Receives a temporary copy with the dialog's values; the caller shows it and drops it later.
using TTextPreview = std::function<void(TMapObject* copy)>;

// The modal result of "Mér".
constexpr int TextMeasureResult = 100;

class TTextForm : public QDialog {
    Q_OBJECT
public:
    explicit TTextForm(QWidget* parent = nullptr);

    // textMode: the content, angle and placement are edited too (only for a TTextEnt).
    void Setup(TMapDoc& map, TMapObject& obj, bool textMode);
    // Writes the dialog's values into obj (the edited object or a copy of it).
    void ApplyToText(TMapObject& obj);
    void LoadStyleFormat();
    void BuildDataMenu();
    // An item under menu inserting insert at the cursor; no action without a text to insert.
    QAction* AddDataItem(QMenu* menu, const std::string& caption, const std::string& insert);
    void DataItemClick(const std::string& insert);
    void SmartHelpClick();
    void UpdateResult();
    void FirePreview();

    void AngleButtonClick(QObject* sender);
    // Ctrl+Enter confirms; true when the key was taken.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void InsertSymbol(const std::string& symbol);
    void SpeedButton1Click();
    void btnDataClick();
    void Sync(QObject* sender);

    TMapDoc* Map = nullptr;
    TMapObject* TextObj = nullptr; // not owned
    bool IsTextMode = false;
    TTextPreview OnPreview;

    QWidget* pnlText;
    QWidget* pnlFormat;
    QWidget* pnlButtons;
    QPlainTextEdit* EdText;
    QLineEdit* EdAngle;
    QPushButton* btnAngleMeasure;
    QPushButton* btnAngle0;
    QPushButton* btnAngleMinus;
    QPushButton* btnAnglePlus;
    QComboBox* CbAnchor;
    QComboBox* CbJust;
    QPushButton* btnData;
    QLabel* lblResult;
    QCheckBox* ChkHidden;
    QPushButton* SpeedButton1;
    QComboBox* CbStyle;
    QCheckBox* ChkCustom;
    QComboBox* CbFont;
    QLineEdit* EdH;
    QCheckBox* ChkI;
    QCheckBox* ChkB;
    QCheckBox* ChkU;
    QCheckBox* ChkS;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QMenu* pmData;
    QMenu* pmSymbol;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetOwnFormatEnabled(bool on);
    bool Loading = false; // the controls are being filled: their change events do nothing
};

// The text dialog for obj of map, shown again after each "Mér" as long as its map stays open and
// active. True when confirmed (the values are written into obj); false leaves obj as it was.
bool ShowTextEditDialog(TMapDoc& map, TMapObject& obj, bool textMode, const TTextMeasure& measure,
                        const TTextPreview& preview, QWidget* parent = nullptr);
