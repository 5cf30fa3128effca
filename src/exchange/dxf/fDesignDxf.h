#pragma once
// The design base-map export dialog: each open map is assigned to the FH group (cadastral, flat,
// "FH_" layers) or the GEOD group (survey, real heights, "GEOD_" layers), with the colour of the FH
// layers and the scale of the point blocks. The caller builds the export parts from the answer.
#include "model/uText.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QLineEdit;
class QGroupBox;
class TMapDoc;

// The map template's profile is "tervezesi" (ASCII case ignored).
bool IsDesignProfile(const TMapDoc* map);

class TDesignDxfForm : public QDialog {
public:
    explicit TDesignDxfForm(QWidget* parent = nullptr);

    void SetMaps(const std::vector<TMapDoc*>& maps);
    void StoreSettings();
    void SelectedMaps(std::vector<TMapDoc*>& fhMaps, std::vector<TMapDoc*>& geodMaps) const;

    void clbFhClickCheck();
    void clbGeodClickCheck();
    // sender: the colour button when the user chose the colour, nullptr when set by the program.
    void FhColorChanged(QObject* sender);
    void OptionsChange();
    // True when the dialog may close with OK; shows the warning otherwise.
    bool FormCloseQuery();

    TColor FhColor() const { return Color; }
    void SetFhColor(TColor c, QObject* sender);
    void done(int r) override;

    QLabel *lblFh, *lblGeod, *lblAci, *lblInfo;
    QListWidget *clbFh, *clbGeod;
    QGroupBox *gbFhColor, *gbPtScale;
    QRadioButton *rbFhLayer, *rbFhSingle, *rbPtMap, *rbPtCustom;
    QPushButton *cbtnFhColor, *btnCancel, *btnOK;
    QLineEdit* edPtScale;

private:
    std::vector<TMapDoc*> Maps;
    TColor Color = 0x808080;
    void ShowColor();
};

// Both outputs start empty; silent: not shown, accepted with the initial ticks, nothing stored.
bool ExecuteDesignDxfDialog(QWidget* owner, const std::vector<TMapDoc*>& maps, std::vector<TMapDoc*>& fhMaps,
                            std::vector<TMapDoc*>& geodMaps, bool silent);
