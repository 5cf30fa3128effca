/*
 * Keeps one window that draws a map's TIN in 3D with OpenGL's fixed pipeline. ShowView3D makes or
 * reuses the window and picks the TIN; RefreshScene rebuilds the scene when the TIN's id or stamp
 * has changed. Drawing is deferred: changes ask for a repaint, and RenderFrame then compiles the
 * display list if it is stale, sets the camera, replays the list and draws the compass. Camera
 * moves change only angles, distance and target, so they reuse the list. Scene coordinates are
 * relative to the scene's centre, and the height exaggeration is applied outside the scene.
 */
#include "surface/fView3D.h"

#include "model/uFiles.h"
#include "model/uObjectCopy.h"
#include "platform/uAppSettings.h"
#include "surface/uColorRamp.h"
#include "ui/uDialogs.h"
#include "ui/uFloatSpinEdit.h"
#include "ui/uQtText.h"
#include "ui/uWindowPos.h"

#include <fmt/format.h>

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

// Zoom limits of the eye's distance. Zooming multiplies, and the near plane is a hundredth of the
// distance, so the lower limit also keeps that plane away from zero.
constexpr double MinDistance = 0.1;
constexpr double MaxDistance = 10000000;
// Half of the 40 degree vertical field of view. The parallel projection and the panning scale use
// it, and ResetView works with the same 20 degrees; all must change together with the angle given
// to PerspectiveMatrix.
const double Tan20 = std::tan(20 * M_PI / 180);
const char* const NoGlText =
    "Az OpenGL nem érhető el ezen a gépen (videokártya-meghajtó, távoli asztal): a 3D nézet nem rajzolható.";

// The open window or null. It does not own the form: Qt deletes it, and closing, destruction and
// View3DMapClosing each clear the pointer.
TView3DForm* TheForm = nullptr;

double Rad(double deg) {
    return deg * M_PI / 180;
}

bool HoldsTin(const TMapDoc& doc) {
    return std::any_of(doc.Objects.begin(), doc.Objects.end(),
                       [](const auto& o) { return o->GetKind() == okTin; });
}

// The drawing area: hands its paint, mouse and wheel events to the form.
class TGlView : public QOpenGLWidget {
public:
    explicit TGlView(TView3DForm* form) : QOpenGLWidget(form), Form(form) {
        // The format must be set before the widget gets its context. The compatibility profile is
        // needed because the drawing uses glBegin, matrix stacks and display lists, which a core
        // profile lacks.
        QSurfaceFormat f = format();
        f.setProfile(QSurfaceFormat::CompatibilityProfile);
        f.setDepthBufferSize(24);
        setFormat(f);
        setFocusPolicy(Qt::StrongFocus);
    }
    // Null without a context, or when the context cannot offer the 2.1 functions.
    QOpenGLFunctions_2_1* Gl() {
        return context() ? QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context()) : nullptr;
    }

protected:
    void paintGL() override { Form->GLViewPaint(); }
    void mousePressEvent(QMouseEvent* e) override {
        Form->GLViewMouseDown(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        Form->GLViewMouseMove(int(e->position().x()), int(e->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent*) override { Form->GLViewMouseUp(); }
    void wheelEvent(QWheelEvent* e) override {
        Form->GLViewMouseWheel(e->angleDelta().y());
        e->accept();
    }

private:
    TView3DForm* Form;
};

// Null when GLView is the plain widget that stands in where no context can be made; callers that
// may meet it test for that.
TGlView* View(QWidget* w) {
    return dynamic_cast<TGlView*>(w);
}

// The colour channels as they stand, alpha ignored.
QImage OpaqueFrame(const QImage& grab) {
    // Reinterpreting relabels the bytes without recalculating them. A premultiplied channel of 100
    // under alpha 128 stays 100; dividing the alpha out would make it about 199 and brighten the
    // smoothed lines.
    QImage raw = grab.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    raw.reinterpretAsFormat(QImage::Format_RGBX8888);
    return raw.convertToFormat(QImage::Format_RGB32);
}

// Counts the test contexts made. The static initialiser below runs once, so this does not pass 1;
// GlContextChecks reports it.
int32_t GlChecks = 0;

// A shown OpenGL widget without a context takes the whole window down on its first flush, so
// the view is made only where a context can be made. Asked once a run: every test context
// leaves memory behind in the graphics library, and the machine does not change meanwhile.
bool CanMakeGlContext() {
    static const bool can = [] {
        ++GlChecks;
        QOpenGLContext probe;
        QSurfaceFormat f;
        f.setProfile(QSurfaceFormat::CompatibilityProfile);
        probe.setFormat(f);
        return probe.create();
    }();
    return can;
}

// Replaces the current matrix of the selected stack, so no glLoadIdentity is needed first. OpenGL
// reads the 16 values column by column.
void LoadMatrix(QOpenGLFunctions_2_1* gl, const TMatrix4& m) {
    gl->glLoadMatrixd(m.data());
}

} // namespace

// FScene is never null: it starts as a default scene and RefreshScene swaps in another, so the
// methods use it unchecked.
TView3DForm::TView3DForm(QWidget* owner) : QWidget(owner, Qt::Window), FScene(std::make_unique<TScene3D>()) {
    setObjectName("View3DForm");
    setWindowTitle(Q("3D nézet"));
    resize(980, 640);
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(Q("TIN:")));
    CbTin = new QComboBox;
    CbTin->setObjectName("CbTin");
    CbTin->setMaxVisibleItems(20);
    top->addWidget(CbTin, 1);
    left->addLayout(top);
    // Without a context a plain widget holds the place in the layout, and GlFailed makes
    // UpdateInfo show the reason instead of the figures.
    if (CanMakeGlContext())
        GLView = new TGlView(this);
    else {
        GLView = new QWidget(this);
        GlFailed = true;
    }
    GLView->setObjectName("GLView");
    left->addWidget(GLView, 1);
    lblInfo = new QLabel;
    lblInfo->setObjectName("lblInfo");
    left->addWidget(lblInfo);
    lblHelp = new QLabel(Q("Bal gomb: forgatás; jobb / középső gomb vagy Shift + bal gomb: eltolás; görgő: "
                           "nagyítás; nyilak: forgatás, Home: alapnézet. A tájoló piros nyila észak."));
    lblHelp->setObjectName("lblHelp");
    lblHelp->setWordWrap(true);
    left->addWidget(lblHelp);

    pcSide = new QTabWidget;
    pcSide->setObjectName("pcSide");
    pcSide->setFixedWidth(260);
    root->addWidget(pcSide);
    auto* show = new QWidget;
    auto* sl = new QVBoxLayout(show);
    // The state is set before the signal is connected, so building the form does not trigger
    // OptionChange.
    auto check = [&](QCheckBox*& box, const char* name, const char* text, bool on) {
        box = new QCheckBox(Q(text));
        box->setObjectName(name);
        box->setChecked(on);
        sl->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { OptionChange(); });
    };
    check(cbFill, "cbFill", "Felület kitöltése", true);
    check(cbMesh, "cbMesh", "Háromszögháló", true);
    check(cbBreaks, "cbBreaks", "Törésvonalak", true);
    check(cbPoints, "cbPoints", "Pontok", true);
    check(cbContours, "cbContours", "Szintvonalak", true);
    check(cbBox, "cbBox", "Befoglaló doboz", false);
    auto* colors = new QGroupBox(Q("Felület színe:"));
    auto* cl = new QVBoxLayout(colors);
    rbColorHeight = new QRadioButton(Q("magasság szerint"));
    rbColorHeight->setObjectName("rbColorHeight");
    rbColorHeight->setChecked(true);
    rbColorPlain = new QRadioButton(Q("egyszínű"));
    rbColorPlain->setObjectName("rbColorPlain");
    cl->addWidget(rbColorHeight);
    cl->addWidget(rbColorPlain);
    // One connection is enough: the two radio buttons exclude each other, so choosing either one
    // toggles this one.
    connect(rbColorHeight, &QRadioButton::toggled, this, [this] { OptionChange(); });
    sl->addWidget(colors);
    auto* exag = new QFormLayout;
    seZExag = new TFloatSpinEdit;
    seZExag->setObjectName("seZExag");
    seZExag->setRange(0.1, 50);
    seZExag->setSingleStep(0.5);
    seZExag->setDecimals(1);
    seZExag->setValue(1);
    connect(seZExag, &QDoubleSpinBox::valueChanged, this, [this] { seZExagChange(); });
    exag->addRow(Q("Magasságtorzítás (×):"), seZExag);
    sl->addLayout(exag);
    sl->addStretch(1);
    pcSide->addTab(show, Q("Megjelenítés"));

    auto* cam = new QWidget;
    auto* camL = new QVBoxLayout(cam);
    cbOrtho = new QCheckBox(Q("Párhuzamos vetítés (perspektíva nélkül)"));
    cbOrtho->setObjectName("cbOrtho");
    connect(cbOrtho, &QCheckBox::toggled, this, [this] { OptionChange(); });
    camL->addWidget(cbOrtho);
    auto button = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(Q(text));
        b->setObjectName(name);
        camL->addWidget(b);
    };
    button(btnReset, "btnReset", "Alapnézet");
    connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
    button(btnTop, "btnTop", "Felülről");
    button(btnNorth, "btnNorth", "Északról");
    button(btnSouth, "btnSouth", "Délről");
    button(btnWest, "btnWest", "Nyugatról");
    button(btnEast, "btnEast", "Keletről");
    for (QPushButton* b : {btnTop, btnNorth, btnSouth, btnWest, btnEast})
        connect(b, &QPushButton::clicked, this, [this, b] { btnViewClick(b); });
    camL->addStretch(1);
    pcSide->addTab(cam, Q("Kamera"));
    btnSavePng = new QPushButton(Q("Kép mentése…"));
    btnSavePng->setObjectName("btnSavePng");
    connect(btnSavePng, &QPushButton::clicked, this, [this] { btnSavePngClick(); });
    sl->addWidget(btnSavePng);
    pcSide->setCurrentIndex(0);
    // Its designed width, or what its pages' texts need in the font in use.
    pcSide->setFixedWidth(std::max(260, pcSide->minimumSizeHint().width()));

    // Connected, and the event filters installed, only when all the controls exist. A control
    // added to the form after this point would not have its keys previewed.
    connect(CbTin, &QComboBox::currentIndexChanged, this, [this] { CbTinChange(); });
    // Key preview: the form sees the keys before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    FormCreate();
}

TView3DForm::~TView3DForm() {
    FormDestroy();
}

void TView3DForm::FormCreate() {
    Azimuth = 30;
    Elevation = 35;
    Distance = 100;
    TargetX = TargetY = TargetZ = 0;
}

void TView3DForm::FormDestroy() {
    // Runs from the destructor, while the child view still exists. A display list can be deleted
    // only with its context current.
    if (TGlView* v = View(GLView); GlReady && v && v->context()) {
        v->makeCurrent();
        if (auto* gl = v->Gl(); gl && ListId) gl->glDeleteLists(ListId, 1);
        v->doneCurrent();
    }
    ListId = 0;
    // The pointer may already belong to a newer window, because a closed form is deleted later;
    // hence the comparison.
    if (TheForm == this) TheForm = nullptr;
}

void TView3DForm::FormClose() {
    // Cleared at once, though the deletion waits for the event loop, so a ShowView3D in between
    // makes a new window instead of reviving this one.
    if (TheForm == this) TheForm = nullptr;
    deleteLater();
}

void TView3DForm::closeEvent(QCloseEvent* e) {
    FormClose();
    e->accept();
}

bool TView3DForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        // Text fields, spin boxes and combo boxes need the arrows, Home, plus and minus for
        // themselves, so the camera gets these keys only when the focus is elsewhere. A key the
        // camera has used is swallowed.
        QWidget* focus = focusWidget();
        const bool editing = qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) ||
                             qobject_cast<QComboBox*>(focus);
        auto* k = static_cast<QKeyEvent*>(e);
        if (!editing && FormKeyDown(k->key(), k->modifiers())) return true;
    }
    return QWidget::eventFilter(watched, e);
}

double TView3DForm::Exag() const {
    return seZExag->value();
}

void TView3DForm::Repaint() {
    GLView->update();
}

// ---- the scene

void TView3DForm::FillTinCombo() {
    // Clearing, adding and selecting all fire currentIndexChanged. The flag keeps CbTinChange from
    // calling RefreshScene again, which would refill the box in the middle of being filled.
    Updating = true;
    CbTin->clear();
    if (Doc)
        for (const auto& o : Doc->Objects)
            if (o->GetKind() == okTin) CbTin->addItem(Q(static_cast<const TTinEnt&>(*o).Name), o->Id);
    // A TIN that has vanished from the map gives way to the first in the list. With no TIN at all,
    // found stays -1 and RefreshScene sets TinId to 0.
    int found = CbTin->findData(TinId);
    if (found < 0 && CbTin->count() > 0) {
        found = 0;
        TinId = CbTin->itemData(0).toInt();
    }
    CbTin->setCurrentIndex(found);
    Updating = false;
}

void TView3DForm::RefreshScene() {
    // Must come before anything reads through Doc: the map may have been closed since the last
    // refresh, and then the pointer is dropped.
    if (Doc && IsMapOpen && !IsMapOpen(Doc)) Doc = nullptr;
    FillTinCombo();
    if (CbTin->currentIndex() < 0) TinId = 0;
    TTinEnt* tin = nullptr;
    if (Doc && TinId != 0)
        if (TMapObject* o = Doc->FindById(TinId); o && o->GetKind() == okTin) tin = static_cast<TTinEnt*>(o);
    setWindowTitle(tin ? Q(fmt::format("3D nézet – {} – {}", tin->Name, Doc->Name)) : Q("3D nézet"));
    // An equal stamp and id mean that scene, camera and display list are kept, so calling this
    // after every map change is cheap when the TIN is not affected.
    const uint64_t stamp = Doc ? TinSceneStamp(*Doc, tin) : 0;
    if (BuiltTinId != TinId || stamp != LastStamp) {
        // Saved before the scene is replaced, for shifting the target. With the old centre at X
        // 1000 and the target at 5 the camera looks at map X 1005; if the new centre is 1010, the
        // target becomes -5, still 1005.
        const double oldX = FScene->CenterX, oldY = FScene->CenterY, oldZ = FScene->CenterZ;
        // Judged on the old scene: a first scene, or one after an empty one, has no camera
        // position worth keeping, and neither has another TIN.
        const bool reset = FScene->IsEmpty() || BuiltTinId != TinId;
        // BuildScene3D hands over a raw pointer that FScene owns from here on.
        FScene.reset(Doc ? BuildScene3D(*Doc, tin) : new TScene3D);
        BuiltTinId = TinId;
        LastStamp = stamp;
        if (reset)
            ResetView();
        else {
            // The camera stays on the same place of the map.
            TargetX += oldX - FScene->CenterX;
            TargetY += oldY - FScene->CenterY;
            // TargetZ is in exaggerated units, unlike the centre's height, so the shift is
            // multiplied by the exaggeration.
            TargetZ += (oldZ - FScene->CenterZ) * Exag();
        }
        ListDirty = true;
    }
    UpdateInfo();
    Repaint();
}

void TView3DForm::SelectTin(TTinEnt* tin) {
    if (tin) TinId = tin->Id;
    // No TIN has this id, so the scene is rebuilt and the view reset even when the same TIN is
    // selected again. With a null tin the current TinId stays and FillTinCombo settles it.
    BuiltTinId = -1;
    RefreshScene();
}

void TView3DForm::UpdateInfo() {
    std::string text;
    // The order matters: a missing OpenGL hides every other message, and the scene's figures are
    // given only when there is something to draw. Heights get the centre added back: CenterZ 120
    // with MinZ -5 shows 115.
    if (GlFailed)
        text = NoGlText;
    else if (TinId == 0)
        text = "A térképen nincs TIN.";
    else if (FScene->IsEmpty())
        text = "A TIN-nek nincs magassággal bíró bekapcsolt háromszöge.";
    else
        text = fmt::format("{} háromszög, {} pont, {} törésvonal, {} szintvonal; magasság: {} – {} m",
                           FScene->TriangleCount(), FScene->Points.size(), FScene->BreakLines.size(),
                           FScene->Contours.size(), FormatDecimal(FScene->CenterZ + FScene->MinZ),
                           FormatDecimal(FScene->CenterZ + FScene->MaxZ));
    lblInfo->setText(Q(text));
}

// ---- OpenGL

bool TView3DForm::EnsureGL() {
    // Safe to call early: a view that is hidden or has no context yet gives false without setting
    // GlFailed, so a later call can succeed. InitGL, by contrast, takes a missing context as
    // final.
    if (GlReady || GlFailed) return GlReady;
    TGlView* v = View(GLView);
    if (!v || !v->isVisible() || !v->context() || !v->isValid()) return false; // not set up yet
    InitGL();
    return GlReady;
}

void TView3DForm::InitGL() {
    if (GlReady || GlFailed) return;
    TGlView* v = View(GLView);
    if (!v || !v->context()) {
        GlFailed = true;
        UpdateInfo();
        return;
    }
    v->makeCurrent();
    QOpenGLFunctions_2_1* gl = v->Gl();
    const char* version = gl ? reinterpret_cast<const char*>(gl->glGetString(GL_VERSION)) : nullptr;
    if (!gl || !version) {
        GlFailed = true;
        UpdateInfo();
        return;
    }
    // atoi stops at the first character that is not a digit, so "4.6.0" gives 4 and "3.3" gives 3.
    // Blending and smoothing are switched on from major version 4.
    Smooth = std::atoi(version) >= 4;
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glShadeModel(GL_SMOOTH);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_CULL_FACE);
    if (Smooth) {
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glEnable(GL_LINE_SMOOTH);
        gl->glEnable(GL_POINT_SMOOTH);
        gl->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        gl->glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    }
    // One list for the window's life; BuildDisplayList compiles into the same id again, which
    // replaces the old content.
    ListId = gl->glGenLists(1);
    if (ListId == 0) { // no display list: OpenGL cannot draw the scene
        GlFailed = true;
        UpdateInfo();
        return;
    }
    GlReady = true;
    ListDirty = true;
    UpdateInfo();
}

void TView3DForm::GLViewPaint() {
    // In paintGL the context is there and current, so EnsureGL's tests are not needed. After the
    // first success or failure InitGL returns at once.
    InitGL();
    if (!GlReady) return;
    RenderFrame(GLView->width(), GLView->height());
}

// Takes logical pixels and scales them for the viewport. The context must be current; the target
// is whatever framebuffer is bound, which lets ReadFrame draw the same picture into its own.
void TView3DForm::RenderFrame(int w, int h) {
    QOpenGLFunctions_2_1* gl = View(GLView)->Gl();
    if (!gl) return;
    const qreal dpr = GLView->devicePixelRatioF();
    gl->glViewport(0, 0, int(w * dpr), int(h * dpr));
    gl->glClearColor(0.15f, 0.17f, 0.20f, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (FScene->IsEmpty()) return;
    // Line widths and point sizes are the screen's pixels: moved to a screen of another scale, the
    // list is compiled again.
    if (ListDirty || dpr != ListPixelRatio) BuildDisplayList();
    SetupCamera(w, h);
    // The list holds no matrices, so the camera set just before applies to it. The compass comes
    // last because it clears the depth buffer.
    gl->glCallList(ListId);
    DrawCompass(int(w * dpr), int(h * dpr));
}

// Records what the check boxes, the colour choice, the exaggeration and the pixel ratio ask for at
// this moment. A change in any of them needs a new compilation, through ListDirty or the ratio
// test in RenderFrame.
void TView3DForm::BuildDisplayList() {
    QOpenGLFunctions_2_1* gl = View(GLView)->Gl();
    const TScene3D& s = *FScene;
    const double e = Exag();
    const TColorRamp* ramp = FindColorRamp(s.PaletteName);
    // Widths in logical pixels, drawn in the screen's.
    const double ratio = GLView->devicePixelRatioF();
    const auto lineWidth = [gl, ratio](double width) { gl->glLineWidth(GLfloat(width * ratio)); };
    auto vertex = [&](const TVec3& v) { gl->glVertex3d(v.X, v.Y, v.Z * e); };
    auto line = [&](const TLine3D& l) {
        gl->glBegin(l.Closed ? GL_LINE_LOOP : GL_LINE_STRIP);
        for (const TVec3& v : l.Pts) vertex(v);
        gl->glEnd();
    };
    gl->glNewList(ListId, GL_COMPILE);
    if (cbFill->isChecked()) {
        // Pushes the filled triangles slightly back in depth, so that the mesh, contours and break
        // lines lying in the same plane are not broken up by the surface.
        gl->glEnable(GL_POLYGON_OFFSET_FILL);
        gl->glPolygonOffset(1, 1);
        gl->glBegin(GL_TRIANGLES);
        const double range = s.MaxZ - s.MinZ;
        // Three consecutive vertices make a triangle. Adding 2 to t, rather than subtracting it
        // from the unsigned size, keeps an empty list from wrapping round and skips an incomplete
        // last triangle.
        for (size_t t = 0; t + 2 < s.Vertices.size(); t += 3) {
            // One factor for the whole triangle keeps its facet visible, while the height colour
            // still blends between its corners. The normal takes the exaggeration, so the shading
            // follows the shape as drawn.
            const double f =
                ShadeFactor(TriangleNormal3D(s.Vertices[t], s.Vertices[t + 1], s.Vertices[t + 2], e));
            for (size_t k = 0; k < 3; ++k) {
                const TVec3& v = s.Vertices[t + k];
                double r = 0.55, g = 0.66, b = 0.78;
                // The height becomes a place between 0 and 1 on the ramp: with MinZ -5 and MaxZ 5,
                // a Z of 2.5 gives 0.75. A level surface would divide by zero, so it takes the
                // middle, 0.5.
                if (rbColorHeight->isChecked())
                    RampColorRgb(*ramp, range > 1e-9 ? (v.Z - s.MinZ) / range : 0.5, r, g, b);
                gl->glColor3d(r * f, g * f, b * f);
                vertex(v);
            }
        }
        gl->glEnd();
        gl->glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (cbMesh->isChecked()) {
        if (cbFill->isChecked())
            gl->glColor3d(0.12, 0.12, 0.12);
        else
            gl->glColor3d(0.9, 0.85, 0.3);
        lineWidth(1);
        gl->glBegin(GL_LINES);
        // Draws the sides 0-1, 1-2 and 2-0 of each triangle, so a side shared by two triangles is
        // drawn twice.
        for (size_t t = 0; t + 2 < s.Vertices.size(); t += 3)
            for (size_t k = 0; k < 3; ++k) {
                vertex(s.Vertices[t + k]);
                vertex(s.Vertices[t + (k + 1) % 3]);
            }
        gl->glEnd();
    }
    // Minor lines first, then the major ones. The width is set outside glBegin, where OpenGL
    // accepts it, so the two kinds need separate passes.
    if (cbContours->isChecked()) {
        gl->glColor3d(0.72, 0.42, 0.18);
        lineWidth(1);
        for (const TLine3D& l : s.Contours)
            if (!l.Major) line(l);
        gl->glColor3d(0.55, 0.25, 0.08);
        lineWidth(2);
        for (const TLine3D& l : s.Contours)
            if (l.Major) line(l);
    }
    if (cbBreaks->isChecked()) {
        gl->glColor3d(0.9, 0.12, 0.12);
        lineWidth(2.5);
        for (const TLine3D& l : s.BreakLines) line(l);
    }
    if (cbPoints->isChecked()) {
        gl->glColor3d(1, 1, 1);
        gl->glPointSize(GLfloat(5 * ratio));
        gl->glBegin(GL_POINTS);
        for (const TVec3& v : s.Points) vertex(v);
        gl->glEnd();
    }
    if (cbBox->isChecked() && !s.IsEmpty()) {
        gl->glColor3d(0.6, 0.6, 0.6);
        lineWidth(1);
        // Corners in order round the rectangle, so that the loop does not cross itself; the same
        // four then carry the upright edges between the bottom and top loops.
        const double xs[4] = {s.MinX, s.MaxX, s.MaxX, s.MinX}, ys[4] = {s.MinY, s.MinY, s.MaxY, s.MaxY};
        for (double z : {s.MinZ * e, s.MaxZ * e}) {
            gl->glBegin(GL_LINE_LOOP);
            for (int i = 0; i < 4; ++i) gl->glVertex3d(xs[i], ys[i], z);
            gl->glEnd();
        }
        gl->glBegin(GL_LINES);
        for (int i = 0; i < 4; ++i) {
            gl->glVertex3d(xs[i], ys[i], s.MinZ * e);
            gl->glVertex3d(xs[i], ys[i], s.MaxZ * e);
        }
        gl->glEnd();
    }
    gl->glEndList();
    // The ratio is stored with the flag, so RenderFrame sees when the window has moved to a screen
    // of another scale.
    ListDirty = false;
    ListPixelRatio = ratio;
}

void TView3DForm::SetupCamera(int w, int h) {
    QOpenGLFunctions_2_1* gl = View(GLView)->Gl();
    const double a = Rad(Azimuth), b = Rad(Elevation), e = Exag();
    // f is the viewing direction and u the upward one, with Y as north. Azimuth 0 looks north and
    // 90 east; a positive elevation looks down. u comes from the angles and not from a fixed
    // vertical, so it remains valid at elevation 90, where the view is straight down.
    const TVec3 f{std::sin(a) * std::cos(b), std::cos(a) * std::cos(b), -std::sin(b)};
    const TVec3 u{std::sin(a) * std::sin(b), std::cos(a) * std::sin(b), std::cos(b)};
    const TVec3 target{TargetX, TargetY, TargetZ};
    const TVec3 eye{TargetX - f.X * Distance, TargetY - f.Y * Distance, TargetZ - f.Z * Distance};
    const double aspect = double(w) / std::max(h, 1);
    // Both planes grow with the distance, so zooming does not cut the surface off, and the ratio
    // between them stays moderate for the depth buffer when the eye is far away.
    const double zNear = Distance / 100;
    const double zFar =
        4 * std::max(e * (FScene->MaxZ - FScene->MinZ), FScene->HorizontalExtent()) + 4 * Distance;
    gl->glMatrixMode(GL_PROJECTION);
    if (cbOrtho->isChecked()) {
        // Half the height that the perspective view shows at the target, 36.4 at a distance of
        // 100, so switching the projection keeps the size there.
        const double k = Tan20 * Distance;
        gl->glLoadIdentity();
        // The near side is negative, so in the parallel view parts of the surface behind the eye
        // are drawn too.
        gl->glOrtho(-k * aspect, k * aspect, -k, k, -zFar, zFar);
    } else
        LoadMatrix(gl, PerspectiveMatrix(40, aspect, zNear, zFar));
    gl->glMatrixMode(GL_MODELVIEW);
    LoadMatrix(gl, LookAtMatrix(eye, target, u));
}

void TView3DForm::DrawCompass(int w, int h) {
    QOpenGLFunctions_2_1* gl = View(GLView)->Gl();
    const double a = Rad(Azimuth), b = Rad(Elevation);
    const TVec3 f{std::sin(a) * std::cos(b), std::cos(a) * std::cos(b), -std::sin(b)};
    const TVec3 u{std::sin(a) * std::sin(b), std::cos(a) * std::sin(b), std::cos(b)};
    // 90 x 90 logical pixels, its lines 2 wide, at every desktop scale.
    const double ratio = GLView->devicePixelRatioF();
    const int side = int(std::lround(90 * ratio));
    gl->glViewport(0, 0, side, side);
    // Clears depth, not colour, so the compass is drawn over the scene. glClear ignores the
    // viewport and wipes the depth of the whole frame, so nothing of the scene may be drawn after
    // this.
    gl->glClear(GL_DEPTH_BUFFER_BIT);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    gl->glOrtho(-1.6, 1.6, -1.6, 1.6, -10, 10);
    gl->glMatrixMode(GL_MODELVIEW);
    // The same angles as the scene's camera but a fixed distance, so the compass turns with the
    // view and ignores zoom and panning.
    LoadMatrix(gl, LookAtMatrix({-3 * f.X, -3 * f.Y, -3 * f.Z}, {0, 0, 0}, u));
    gl->glLineWidth(GLfloat(2 * ratio));
    gl->glBegin(GL_LINES);
    gl->glColor3d(0.7, 0.7, 0.7);
    gl->glVertex3d(0, 0, 0);
    gl->glVertex3d(1, 0, 0);
    gl->glColor3d(0.3, 0.5, 1);
    gl->glVertex3d(0, 0, 0);
    gl->glVertex3d(0, 0, 1);
    // Y is north, so its axis is the red one. The arrowhead below takes the same current colour,
    // and its tip at 1.35 stays within the 1.6 limits from every direction.
    gl->glColor3d(0.95, 0.15, 0.15);
    gl->glVertex3d(0, 0, 0);
    gl->glVertex3d(0, 1, 0);
    gl->glEnd();
    gl->glBegin(GL_TRIANGLES);
    gl->glVertex3d(0, 1.35, 0);
    gl->glVertex3d(-0.18, 0.95, 0);
    gl->glVertex3d(0.18, 0.95, 0);
    gl->glEnd();
    // Back to the whole frame for whatever draws next.
    gl->glViewport(0, 0, w, h);
}

// Draws the picture into a framebuffer of its own and falls back to grabbing the widget's when
// that is not possible. False means there is no OpenGL yet or at all, the view has no size, or the
// grab came back empty.
bool TView3DForm::ReadFrame(QImage& image) {
    TGlView* v = View(GLView);
    if (!EnsureGL() || !v || v->width() <= 0 || v->height() <= 0) return false;
    v->makeCurrent();
    if (!QOpenGLContext::currentContext()) return false;
    // 0 is not asked yet, 1 is available and 2 is not. The question needs a current context, so it
    // comes after makeCurrent and the answer is kept.
    if (FboState == 0) FboState = QOpenGLFramebufferObject::hasOpenGLFramebufferObjects() ? 1 : 2;
    const qreal dpr = GLView->devicePixelRatioF();
    const QSize size(int(GLView->width() * dpr), int(GLView->height() * dpr));
    if (FboState == 1) {
        QOpenGLFramebufferObject fbo(size, QOpenGLFramebufferObject::CombinedDepthStencil); // 24-bit depth
        if (fbo.isValid() && fbo.bind()) {
            QOpenGLFunctions_2_1* gl = v->Gl();
            RenderFrame(v->width(), v->height());
            gl->glFinish();
            std::vector<uint8_t> rgba(size_t(size.width()) * size_t(size.height()) * 4);
            gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
            gl->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            fbo.release();
            v->doneCurrent();
            // Bottom row first in OpenGL; smoothed lines leave alpha below 255, which the picture
            // does not keep: it is opaque.
            image = QImage(size, QImage::Format_RGB32);
            // Turns the rows over: in a picture 3 rows high, y 0 takes row 2 of the buffer and y 2
            // takes row 0.
            for (int y = 0; y < size.height(); ++y) {
                const uint8_t* row = rgba.data() + size_t(size.height() - 1 - y) * size_t(size.width()) * 4;
                auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < size.width(); ++x)
                    out[x] = qRgb(row[4 * x], row[4 * x + 1], row[4 * x + 2]);
            }
            return true;
        }
    }
    v->doneCurrent();
    image = OpaqueFrame(v->grabFramebuffer());
    return !image.isNull();
}

// ---- camera and input

void TView3DForm::ResetView() {
    Azimuth = 30;
    Elevation = 35;
    TargetX = TargetY = TargetZ = 0;
    const TScene3D& s = *FScene;
    // The radius is half the diagonal of the box as drawn, at least 1 so that a tiny scene still
    // gets a usable distance. The sphere round the box fits the 20 degree half angle at radius /
    // sin 20, plus 5 percent: a radius of 100 gives about 307.
    const double dz = Exag() * (s.MaxZ - s.MinZ), dy = s.MaxY - s.MinY, dx = s.MaxX - s.MinX;
    const double r = std::max(0.5 * std::sqrt(dz * dz + dy * dy + dx * dx), 1.0);
    Distance = r / std::sin(Rad(20)) * 1.05;
    Repaint();
}

void TView3DForm::btnViewClick(QPushButton* button) {
    if (button == btnTop) {
        Azimuth = 0;
        Elevation = 90;
    } else {
        Elevation = 20;
        // The azimuth is where the camera looks, not where it stands: seen from the north it looks
        // south, 180, and from the east it looks west, 270. Distance and target are left alone.
        Azimuth = button == btnNorth ? 180 : button == btnEast ? 270 : button == btnSouth ? 0 : 90;
    }
    Repaint();
}

void TView3DForm::btnResetClick() {
    ResetView();
}

void TView3DForm::GLViewMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
    LastX = x;
    LastY = y;
    // The left button alone rotates. With Shift it falls through to the next branch, where the
    // left button therefore means panning.
    if (button == Qt::LeftButton && !(modifiers & Qt::ShiftModifier)) {
        Rotating = true;
        GLView->setCursor(Qt::SizeAllCursor);
    } else if (button == Qt::RightButton || button == Qt::MiddleButton || button == Qt::LeftButton) {
        Panning = true;
        GLView->setCursor(Qt::PointingHandCursor);
    }
}

void TView3DForm::GLViewMouseMove(int x, int y) {
    if (!Rotating && !Panning) return;
    const double dx = x - LastX, dy = y - LastY;
    // Each move is measured from the previous one, not from the press, so the position is stored
    // before the camera changes.
    LastX = x;
    LastY = y;
    if (Rotating) {
        // 0.4 degrees a pixel: from 30, a drag of 100 pixels to the right gives -10, which is
        // brought to 350.
        Azimuth -= 0.4 * dx;
        while (Azimuth < 0) Azimuth += 360;
        while (Azimuth >= 360) Azimuth -= 360;
        Elevation = std::clamp(Elevation + 0.4 * dy, -89.0, 90.0);
    } else {
        const double a = Rad(Azimuth), b = Rad(Elevation);
        const TVec3 u{std::sin(a) * std::sin(b), std::cos(a) * std::sin(b), std::cos(b)};
        const TVec3 r{std::cos(a), -std::sin(a), 0};
        // Map units per pixel at the target's depth, so the surface there follows the pointer. At
        // a distance of 100 in a view 500 pixels high it is about 0.146.
        const double k = Tan20 * 2 * Distance / std::max(GLView->height(), 1);
        // The target moves against the drag, which moves the picture with it. Screen y grows
        // downwards, hence the opposite sign of the u part.
        TargetX -= (dx * r.X - dy * u.X) * k;
        TargetY -= (dx * r.Y - dy * u.Y) * k;
        TargetZ -= (dx * r.Z - dy * u.Z) * k;
    }
    Repaint();
}

void TView3DForm::GLViewMouseUp() {
    // Releasing any button ends both movements, even if another is still held.
    Rotating = Panning = false;
    GLView->unsetCursor();
}

void TView3DForm::GLViewMouseWheel(int deltaY) {
    // Multiplying makes each step feel the same near and far, and a step in followed by a step out
    // returns to the same distance within the limits.
    Distance = std::clamp(deltaY <= 0 ? Distance * 1.15 : Distance / 1.15, MinDistance, MaxDistance);
    Repaint();
}

bool TView3DForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
    switch (key) {
    case Qt::Key_Home:
        ResetView();
        break;
    case Qt::Key_Left:
        // Not brought back into 0 to 360: the angle is used only through sine and cosine, and the
        // next mouse rotation wraps it.
        Azimuth -= 5;
        break;
    case Qt::Key_Right:
        Azimuth += 5;
        break;
    case Qt::Key_Up:
        Elevation = std::min(Elevation + 5, 90.0);
        break;
    case Qt::Key_Down:
        Elevation = std::max(Elevation - 5, -89.0);
        break;
    case Qt::Key_Plus: // the keypad's too: it differs by its modifier only
        Distance = std::clamp(Distance / 1.2, MinDistance, MaxDistance);
        break;
    case Qt::Key_Minus:
        Distance = std::clamp(Distance * 1.2, MinDistance, MaxDistance);
        break;
    default:
        // Tells eventFilter that the key was not used, so the control gets it.
        return false;
    }
    Repaint();
    return true;
}

void TView3DForm::CbTinChange() {
    if (Updating) return;
    TinId = CbTin->currentData().toInt();
    RefreshScene();
}

void TView3DForm::OptionChange() {
    // The check boxes and colours are compiled into the list, so a repaint alone would show the
    // old state. The projection box shares this handler, though it only affects the camera.
    ListDirty = true;
    Repaint();
}

void TView3DForm::seZExagChange() {
    ListDirty = true;
    Repaint();
}

void TView3DForm::btnSavePngClick() {
    TFileDialogRequest r;
    r.Name = "SaveDlg";
    r.Title = "3D nézet mentése képként";
    r.Filter = "PNG kép (*.png)|*.png";
    r.Save = true;
    r.DefaultSuffix = "png";
    r.Folder = DocumentFolder(Doc);
    r.File = std::filesystem::path(LastPngName).filename().string();
    int32_t filter = 1;
    const std::vector<std::string> names = AskFileNames(this, r, filter);
    if (names.empty()) return;
    // Kept for the next time as the suggested file name; only its last part is offered, as the
    // folder is asked for separately.
    LastPngName = names[0];
    QImage image;
    if (!ReadFrame(image)) {
        AskButtons(this, "3D nézet", "A kép nem olvasható ki (nincs OpenGL).", {"OK"}, 0);
        return;
    }
    // Through the atomic writer, which also tells why a file cannot be written.
    QByteArray png;
    QBuffer buffer(&png);
    // Set beforehand for the first two steps: if opening the buffer or encoding fails, the writer
    // is not reached and this text is shown.
    std::string error = "a kép nem alakítható PNG-vé: " + LastPngName;
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") ||
        !WriteFileAtomic(LastPngName, std::string_view(png.constData(), size_t(png.size())), error))
        AskButtons(this, "3D nézet", "A kép nem menthető: " + error + ".", {"OK"}, 0);
}

// ---- the one window

int32_t GlContextChecks() {
    return GlChecks;
}

TView3DForm* View3DForm() {
    return TheForm;
}

void ShowView3D(TMapDoc* map, TTinEnt* tin, TIsMapOpen isMapOpen) {
    const bool created = !TheForm;
    if (created) TheForm = new TView3DForm(ToolWindowOwner());
    TView3DForm& f = *TheForm;
    f.IsMapOpen = std::move(isMapOpen);
    // The remembered id belongs to the previous map and could match some other object in this one,
    // so it is forgotten.
    if (f.Doc != map) {
        f.Doc = map;
        f.TinId = 0;
    }
    f.show();
    if (created) CentreOnOwnerUnlessPlaced(&f, ToolWindowOwner());
    f.raise();
    f.activateWindow();
    // Reopening on the same map without naming a TIN keeps the selected TIN and the camera. A
    // named TIN, or a new map, goes through SelectTin, which resets the view.
    if (!tin && f.TinId != 0)
        f.RefreshScene();
    else
        f.SelectTin(tin);
    // After show, since the view has no usable context before it. If it is still not ready, the
    // first paint does the setting up.
    f.EnsureGL();
}

void View3DMapChanged() {
    // A hidden window is not refreshed; ShowView3D does that when it is brought up again.
    if (TheForm && TheForm->isVisible() && TheForm->Doc) TheForm->RefreshScene();
}

void View3DMapClosing(TMapDoc* doc) {
    if (!TheForm || TheForm->Doc != doc) return;
    // The map is let go first, so nothing that runs before the deferred deletion can reach it.
    // hide does not raise a close event, so the steps of FormClose are done here.
    TheForm->Doc = nullptr;
    TheForm->hide();
    TheForm->deleteLater();
    TheForm = nullptr;
}

bool HasTinObject(const TMapDoc* doc) {
    if (!doc) return false;
    // A map outside a project is judged alone; within one, a TIN in any of the project's maps is
    // enough, and empty entries are skipped.
    if (!doc->Project) return HoldsTin(*doc);
    return std::any_of(doc->Project->begin(), doc->Project->end(),
                       [](const auto& m) { return m && HoldsTin(*m); });
}
