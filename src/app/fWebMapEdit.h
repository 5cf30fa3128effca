#pragma once
// The editor of one own web-map source: name, kind, address, the kind's parameters, credentials
// and attribution; for WMTS the query of the service's capabilities and the choice of layer, tile
// matrix set, style and format; for every kind one test download. Downloads block the dialog with
// the wait cursor until they end or time out; their outcome is a text in the dialog.
#include "platform/uWebMap.h"
#include "raster/uWmtsCaps.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TWebMapEditForm : public QDialog {
public:
    explicit TWebMapEditForm(QWidget* parent = nullptr);

    void LoadFromDef(const TWebMapDef& def);
    TWebMapDef CurrentDef() const;
    std::string TestResult() const;
    std::string WmtsInfo() const;

    void cbKindChange();
    void btnCapsClick();
    void cbWmtsLayerChange();
    void cbWmtsSelChange();
    void btnTestClick();
    void btnOKClick();

    QLabel *lblName, *lblKind, *lblUrl, *lblUrlHint;
    QLineEdit *edName, *edUrl;
    QComboBox* cbKind;
    QGroupBox *gbXyz, *gbWms, *gbWmts;
    QLabel *lblZoom, *lblZoomDash;
    QSpinBox *seZMin, *seZMax;
    QLabel *lblLayers, *lblStyles, *lblFormat, *lblVersion, *lblCrs;
    QLineEdit *edLayers, *edStyles;
    QComboBox *cbFormat, *cbVersion, *cbCrs;
    QLabel *lblWmtsLayer, *lblWmtsSet, *lblWmtsStyle, *lblWmtsFormat, *lblWmtsInfo;
    QComboBox *cbWmtsLayer, *cbWmtsSet, *cbWmtsStyle, *cbWmtsFormat;
    QPushButton* btnCaps;
    QLabel *lblUser, *lblPassword, *lblPwNote, *lblAttribution;
    QLineEdit *edUser, *edPassword, *edAttribution;
    QPushButton* btnTest;
    QLabel* lblTest;
    QPushButton *btnOK, *btnCancel;

private:
    void RefreshWmtsControls();
    void ApplyWmtsChoice(const std::string& layer, const std::string& set, const std::string& style,
                         const std::string& format);

    TWebMapDef FInitial;
    TWebMapDef FWmts; // the WMTS working definition
    TWmtsCaps FCaps;
    bool FCapsRead = false;
    std::string FCapsUrl;  // the trimmed address the capabilities were read from, or opened with
    bool FFilling = false; // the combo boxes are being filled: their change handlers stay quiet
};

// Shows the editor for def under caption; on OK def becomes the edited definition.
bool EditWebMapDef(TWebMapDef& def, const std::string& caption);
// The level a test download uses: the one nearest 5 map units per pixel on a logarithmic scale;
// -1 for a source without levels.
int32_t WmtsTestTile(const TWebMapDef& def, int32_t& col, int32_t& row);
// Downloads one tile (for WMS a small picture) near Budapest; message tells the outcome.
bool TestWebMapDef(const TWebMapDef& def, const std::string& userAgent, int32_t timeoutSeconds,
                   std::string& message);
