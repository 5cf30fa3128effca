#pragma once
// The "3D nézet" window: one TIN of a map as a shaded, coloured OpenGL surface with its mesh,
// contours, break lines, points and box, a camera orbited, panned and zoomed by mouse and keys, a
// compass, and the frame saved as PNG. At most one window exists; it is modeless, follows its
// map's changes and goes when the map closes.
#include "model/uMapDoc.h"
#include "surface/uScene3D.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QOpenGLWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TTinEnt;

using TIsMapOpen = std::function<bool(TMapDoc*)>;

class TView3DForm : public QWidget {
public:
    explicit TView3DForm(QWidget* owner);
    ~TView3DForm() override;

    TScene3D& Scene() { return *FScene; }
    // Sets OpenGL up once its context exists; false while it does not (or never will).
    bool EnsureGL();
    // The frame as the view draws it, upright; false without OpenGL.
    bool ReadFrame(QImage& image);
    void ResetView();
    void RefreshScene();
    void SelectTin(TTinEnt* tin);
    void UpdateInfo();

    void FormCreate();
    void FormDestroy();
    void FormClose();
    // True when the key was taken.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void GLViewPaint();
    void GLViewMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void GLViewMouseMove(int x, int y);
    void GLViewMouseUp();
    // deltaY > 0 is a step away from the user.
    void GLViewMouseWheel(int deltaY);
    void CbTinChange();
    void OptionChange();
    void seZExagChange();
    void btnResetClick();
    void btnViewClick(QPushButton* button);
    void btnSavePngClick();

    TMapDoc* Doc = nullptr;
    TIsMapOpen IsMapOpen;
    int32_t TinId = 0;
    int32_t BuiltTinId = -1;
    uint64_t LastStamp = 0;
    bool GlReady = false;
    bool GlFailed = false;
    bool Smooth = false;
    bool ListDirty = true;
    // The screen's pixels per logical pixel the list's line widths were compiled for.
    double ListPixelRatio = 0;
    bool Rotating = false;
    bool Panning = false;
    int32_t LastX = 0, LastY = 0;
    int32_t FboState = 0;
    bool Updating = false;
    double Azimuth = 30, Elevation = 35, Distance = 100;
    double TargetX = 0, TargetY = 0, TargetZ = 0;
    uint32_t ListId = 0;
    std::string LastPngName;

    QComboBox* CbTin;
    QLabel* lblInfo;
    QLabel* lblHelp;
    QTabWidget* pcSide;
    QCheckBox *cbFill, *cbMesh, *cbBreaks, *cbPoints, *cbContours, *cbBox, *cbOrtho;
    QRadioButton *rbColorHeight, *rbColorPlain;
    QDoubleSpinBox* seZExag;
    QPushButton *btnReset, *btnTop, *btnNorth, *btnSouth, *btnWest, *btnEast, *btnSavePng;
    QWidget* GLView; // a plain area when no OpenGL context can be made here

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void InitGL();
    void FillTinCombo();
    void RenderFrame(int w, int h);
    void BuildDisplayList();
    void SetupCamera(int w, int h);
    // w, h: the control's size in device pixels.
    void DrawCompass(int w, int h);
    void Repaint();
    double Exag() const;
    std::unique_ptr<TScene3D> FScene;
};

// Opens or raises the window for map, on tin when given (else the TIN shown or the map's first).
void ShowView3D(TMapDoc* map, TTinEnt* tin, TIsMapOpen isMapOpen);
// The window, when one exists.
TView3DForm* View3DForm();
// How many times this run asked the graphics library for a test context (at most once).
int32_t GlContextChecks();
// After every change of a map: the open window refreshes its scene when it is stale.
void View3DMapChanged();
// Before a map is freed: the window showing it goes.
void View3DMapClosing(TMapDoc* doc);
// Whether a TIN lies in any map open beside doc (doc's project list), or in doc itself when it
// has none; false for nil.
bool HasTinObject(const TMapDoc* doc);
