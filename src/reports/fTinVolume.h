#pragma once
// The volume dialog "Térfogatszámítás" over the TINs of the open maps: the base (a level or a
// TIN), the examined TIN, the method; it recomputes on every change, shows the report beside a
// cut and fill picture, reads the heights under the mouse, and copies and saves both.
#include "reports/fReportWindow.h"
#include "reports/uTinVolume.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSplitter;
class TMapDoc;

// Remembered from one dialog to the next for the program's run (not in the settings file).
extern int32_t TinVolumeLastMethod;
extern double TinVolumeLastCellSize;

// t in -1..1: cream at 0, towards red for fill and blue for cut.
QRgb VolumeDiffColor(double t);

class TTinVolumeForm;

// The paint box of the picture: paints and reports the mouse to the form.
class TVolPictureBox : public QWidget {
public:
    explicit TVolPictureBox(TTinVolumeForm* form);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TTinVolumeForm* Form;
};

class TTinVolumeForm : public TReportForm {
    Q_OBJECT
public:
    explicit TTinVolumeForm(QWidget* parent);
    ~TTinVolumeForm() override;

    void Prepare(TMapDoc* doc);
    int32_t TinCount() const { return int32_t(Tins.size()); }
    // True when a result is shown.
    bool Compute();
    void RefreshReport() override { Compute(); }
    // Null when there is nothing to draw (no result, or less than 40 x 86 pixels).
    QImage BuildPicture(int32_t width, int32_t height);
    QPoint WorldToPixel(TPt p) const;
    bool PixelToWorld(int32_t x, int32_t y, TPt& p) const;
    std::string CursorText(int32_t x, int32_t y) const;
    std::string InputSignature() const;
    void UpdateControls();

    void OptionChange(QObject* sender);
    void btnCalcClick();
    void btnSwapClick();
    void PicturePaint(QPainter& canvas);
    void PictureOptionChange();
    void PictureMouseMove(int32_t x, int32_t y);
    void PictureMouseLeave();
    void btnPicCopyClick();
    void btnPicSaveClick();
    void GridHeaderSized(int32_t column, int32_t newSize);

    QLabel* lblBase;
    QRadioButton* rbLevel;
    QLineEdit* edLevel;
    QRadioButton* rbTin;
    QComboBox* cbBase;
    QLabel* lblTop;
    QComboBox* cbTop;
    QPushButton* btnSwap;
    QLabel* lblMethod;
    QComboBox* cbMethod;
    QLabel* lblCell;
    QLineEdit* edCell;
    QPushButton* btnCalc;
    TReportGrid* gridVol;
    QSplitter* splPicture;
    QWidget* pnlPicture; // beside gridVol: the picture with its switches and buttons
    QCheckBox* cbShowBase;
    QCheckBox* cbShowTop;
    QCheckBox* cbShowColors;
    QPushButton* btnPicCopy;
    QPushButton* btnPicSave;
    TVolPictureBox* pbPicture;
    QLabel* lblCursor;

    std::vector<TTinVolSurface> Tins;
    std::vector<int32_t> Preselect;
    TTinVolResult Result;
    std::unique_ptr<TTinVolView> View;
    QImage Picture;

private:
    void CollectTins(TMapDoc* doc);
    void SizeGridColumns();
    void ShowError(const std::string& text);
    template <class F> void Guarded(F action);

    bool Updating = false;
    bool SizingColumns = false;
    std::string LastSignature;
    bool PictureDirty = true;
    int32_t ViewMethod = 0;
    double ViewCellSize = 0;
    double OriginX = 0, OriginTop = 0, Scale = 0;
    int32_t OffX = 0, OffY = 0, DrawW = 0, DrawH = 0;
    std::array<int32_t, 3> ColWidths{0, 0, 0};
    bool ColsUserSized = false;
};

// Prepares, shows modally and frees the dialog for map.
void ShowTinVolume(TMapDoc* map);
