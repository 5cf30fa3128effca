#include "ui/uWindowPos.h"

#include "ui/uButtonRow.h"
#include "ui/uGuarded.h"
#include "ui/uScrollBody.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cstdlib>

bool WindowPosEnabled = true;
std::vector<QPointer<QWidget>> TrackedForms;
std::vector<std::string> MainRelativeKeys;

namespace {
// The key is kept from the first show: a window destroyed while visible is hidden from QWidget's
// destructor, when its own class (and so its key) is already gone.
const char* const KeyProperty = "velmWindowKey";

std::vector<TScreenArea>& AreasOverride() {
    static std::vector<TScreenArea> areas;
    return areas;
}

int64_t DistanceSquared(const QRect& r, QPoint p) {
    const int64_t dx = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
    const int64_t dy = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
    return dx * dx + dy * dy;
}
} // namespace

bool WorkAreaNear(QPoint p, QRect& workArea) {
    const std::vector<TScreenArea> areas = ScreenAreas();
    int64_t best = INT64_MAX;
    for (const TScreenArea& a : areas) {
        if (a.Geometry.isEmpty()) continue;
        const int64_t d = DistanceSquared(a.Geometry, p);
        if (d < best) {
            best = d;
            workArea = a.WorkArea;
        }
    }
    return best != INT64_MAX;
}

namespace {
QRect ClampIntoWorkArea(int x, int y, int w, int h, const QRect& r) {
    w = std::min(w, r.width());
    h = std::min(h, r.height());
    x = std::min(r.left() + r.width() - w, std::max(x, r.left()));
    y = std::min(r.top() + r.height() - h, std::max(y, r.top()));
    return QRect(x, y, w, h);
}

// The window frame's extra width and height around the client area: the platform window's own
// margins once it exists (the widget learns of them only later), else what the widget knows (0
// before the first show on some platforms).
QSize FrameExtra(const QWidget* form) {
    if (const QWindow* window = form->windowHandle()) {
        const QMargins m = window->frameMargins();
        if (!m.isNull()) return {m.left() + m.right(), m.top() + m.bottom()};
    }
    return form->frameGeometry().size() - form->size();
}

// r is the frame's place and the client's size; the whole frame is kept inside the work area (a
// window cannot be smaller than its minimum size).
QRect ClampWindowIntoWorkArea(const QWidget* form, const QRect& r, const QRect& workArea) {
    const QSize extra = FrameExtra(form);
    const QSize size = r.size().expandedTo(form->minimumSize());
    const QRect outer = ClampIntoWorkArea(r.x(), r.y(), size.width() + extra.width(),
                                          size.height() + extra.height(), workArea);
    return QRect(outer.topLeft(), outer.size() - extra);
}

void SetBounds(QWidget* form, const QRect& r) {
    form->move(r.topLeft());
    if (r.size() != form->size()) form->resize(r.size());
}

// The window's size shrunk to the work area where it is larger, its form scrolling where it cannot
// be shrunk so far (the buttons in view), though not below its least size.
QSize FittedSize(QWidget* form, const QRect& workArea) {
    const QSize extra = FrameExtra(form);
    FitScrollingBodies(form, workArea.height() - extra.height());
    return form->size().boundedTo(workArea.size() - extra).expandedTo(form->minimumSize());
}

// The window where it stands, fitted and moved into the work area.
void KeepInside(QWidget* form, const QRect& workArea) {
    SetBounds(form, ClampWindowIntoWorkArea(form, QRect(form->pos(), FittedSize(form, workArea)), workArea));
}

bool IsTracked(const QWidget* form) {
    return std::any_of(TrackedForms.begin(), TrackedForms.end(),
                       [form](const QPointer<QWidget>& p) { return p.data() == form; });
}

std::string KeptKey(const QWidget* form) {
    const QVariant v = form->property(KeyProperty);
    return v.isValid() ? v.toString().toStdString() : WindowKey(form);
}

// The window keeps its title, system menu, close and (when sizeable) maximise buttons only.
void DropMinimizeButton(QWidget* form) {
    Qt::WindowFlags flags = form->windowFlags();
    if (!(flags & Qt::CustomizeWindowHint)) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        if (CanResizeWindow(form) && !qobject_cast<QDialog*>(form)) flags |= Qt::WindowMaximizeButtonHint;
    }
    flags &= ~Qt::WindowMinimizeButtonHint;
    // Only before the native window exists: setWindowFlags would re-parent the window in the
    // middle of its show.
    if (flags != form->windowFlags() && !form->testAttribute(Qt::WA_WState_Created))
        form->overrideWindowFlags(flags);
}

// The program's own form classes (TFooForm), not Qt's.
bool IsProgramClass(const std::string& cls) {
    return cls.size() >= 2 && cls[0] == 'T' && cls[1] >= 'A' && cls[1] <= 'Z';
}

// The program's dialogs, not Qt's message, file and input boxes (which keep their own keys).
bool IsOwnDialog(const QDialog* dialog) {
    const std::string cls = dialog->metaObject()->className();
    return cls == "QDialog" || IsProgramClass(cls);
}

const char* const PlacedProperty = "velmPlaced";
const char* const RefitProperty = "velmRefitProbe";

// A shown window that the program made larger (a page, a panel, a mode shown; its layout's least
// size grown): refitted once the change has settled, probed on the screen its title was on. A
// size the user drags is the window system's, and stays.
void RefitWhenGrown(QWidget* w, const QResizeEvent& resize) {
    if (resize.spontaneous() || !w->isVisible() || !w->property(PlacedProperty).isValid() || IsMainWindow(w))
        return;
    const QSize old = resize.oldSize();
    if (!old.isValid() || (resize.size().width() <= old.width() && resize.size().height() <= old.height()))
        return;
    if (w->property(RefitProperty).isValid()) return;
    w->setProperty(RefitProperty, w->pos() + QPoint(old.width() / 2, 8));
    QTimer::singleShot(0, w, [w] {
        const QPoint probe = w->property(RefitProperty).toPoint();
        w->setProperty(RefitProperty, QVariant());
        if (w->isVisible()) KeepInWorkArea(w, probe);
    });
}

class TWindowWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::Hide && type != QEvent::Resize)
            return false;
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            return false;
        if (type == QEvent::Resize) {
            RefitWhenGrown(w, *static_cast<QResizeEvent*>(event));
        } else if (type == QEvent::Polish) {
            // Before the window exists on the screen, so the flag change does not hide it again.
            if (!IsMainWindow(w) && !WindowKey(w).empty()) DropMinimizeButton(w);
        } else if (type == QEvent::Show) {
            if (!w->property(PlacedProperty).isValid()) {
                w->setProperty(PlacedProperty, true);
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && IsOwnDialog(dialog))
                    SetDialogKeys(dialog);
                InitFormPlacement(w);
                if (!IsMainWindow(w)) FitIntoWorkArea(w);
            }
        } else {
            StoreWindowBounds(w);
            // Placed once; Qt would centre a dialog again at its next show.
            if (WindowPosEnabled && IsTracked(w) && !IsMainWindow(w)) w->setAttribute(Qt::WA_Moved, true);
        }
        return false;
    }
};

QPointer<TWindowWatcher>& Watcher() {
    static QPointer<TWindowWatcher> watcher;
    return watcher;
}
} // namespace

void InitWindowPosEnabled(const std::vector<std::string>& params) {
    std::string text;
    for (const std::string& p : params) text += p + " ";
    WindowPosEnabled =
        text.find("--selftest=") == std::string::npos && text.find("--png=") == std::string::npos;
}

std::string WindowKey(const QWidget* form) {
    if (!form) return {};
    const std::string cls = form->metaObject()->className();
    if (cls == "QDialog" || cls == "QWidget" || cls == "QMainWindow") {
        const std::string name = form->objectName().toStdString();
        return name.empty() ? std::string() : "TForm." + name;
    }
    if (IsProgramClass(cls)) return cls;
    return {};
}

bool IsMainWindow(const QWidget* form) {
    return form && form == ApplicationMainForm();
}

bool IsMainRelative(const QWidget* form) {
    if (!form || IsMainWindow(form) || !ApplicationMainForm()) return false;
    const std::string key = KeptKey(form);
    return std::any_of(MainRelativeKeys.begin(), MainRelativeKeys.end(),
                       [&](const std::string& k) { return SameTextAscii(k, key); });
}

int32_t RegisterMainRelativeWindow(const std::string& key) {
    for (size_t i = 0; i < MainRelativeKeys.size(); ++i)
        if (SameTextAscii(MainRelativeKeys[i], key)) return static_cast<int32_t>(i);
    MainRelativeKeys.push_back(key);
    return static_cast<int32_t>(MainRelativeKeys.size()) - 1;
}

bool CanResizeWindow(const QWidget* form) {
    if (!form) return false;
    if (form->minimumSize() == form->maximumSize()) return false;
    if (form->windowFlags() & Qt::MSWindowsFixedSizeDialogHint) return false;
    if (form->layout() && form->layout()->sizeConstraint() == QLayout::SetFixedSize) return false;
    return true;
}

void InitFormPlacement(QWidget* form) {
    const std::string key = WindowKey(form);
    if (key.empty()) return;
    form->setProperty(KeyProperty, QString::fromStdString(key));
    std::erase_if(TrackedForms, [](const QPointer<QWidget>& p) { return p.isNull(); });
    if (!IsTracked(form)) TrackedForms.emplace_back(form);
    if (!WindowPosEnabled) return;
    if (!form->testAttribute(Qt::WA_Moved)) RestoreWindowBounds(form);
}

void StoreWindowBounds(QWidget* form) {
    if (!WindowPosEnabled || !form || !IsTracked(form) || form->isMinimized()) return;
    TWindowBounds b;
    b.name = KeptKey(form);
    if (b.name.empty()) return;
    if (IsMainWindow(form) && form->isMaximized()) {
        // Qt keeps the normal client geometry; the stored place is the frame's.
        const QRect normal = form->normalGeometry();
        const QPoint frame = form->geometry().topLeft() - form->pos();
        TWindowBounds old;
        if (normal.width() >= 1) {
            b.x = normal.x() - frame.x();
            b.y = normal.y() - frame.y();
            b.w = normal.width();
            b.h = normal.height();
        } else if (GetWindowBounds(b.name, old)) {
            b.x = old.x;
            b.y = old.y;
            b.w = old.w;
            b.h = old.h;
        } else {
            return;
        }
        b.max = true;
    } else {
        b.x = form->x();
        b.y = form->y();
        if (IsMainRelative(form)) {
            b.x -= ApplicationMainForm()->x();
            b.y -= ApplicationMainForm()->y();
        }
        if (CanResizeWindow(form)) {
            b.w = form->width();
            b.h = form->height();
        }
    }
    PutWindowBounds(b);
}

void CentreOnWindow(QWidget* form, const QWidget* owner) {
    if (!form || !owner) return;
    QRect r(QPoint(), form->size() + FrameExtra(form));
    r.moveCenter(owner->frameGeometry().center());
    QRect workArea;
    if (WorkAreaNear(r.center(), workArea))
        r = ClampWindowIntoWorkArea(form, QRect(r.topLeft(), form->size()), workArea);
    else
        r.setSize(form->size());
    SetBounds(form, r);
}

// A window with no stored place opens centred on the main window. Qt centres dialogs on their
// parent itself; a tool window would open at the screen's corner.
void CentreOnMainWindow(QWidget* form) {
    QWidget* main = ApplicationMainForm();
    if (!main || form == main || IsMainWindow(form) || qobject_cast<QDialog*>(form)) return;
    CentreOnWindow(form, main);
}

void CentreInWorkArea(QWidget* form) {
    const std::vector<TScreenArea> areas = ScreenAreas();
    const auto screen =
        std::find_if(areas.begin(), areas.end(), [](const TScreenArea& a) { return !a.Geometry.isEmpty(); });
    if (!form || screen == areas.end()) return;
    const QRect& workArea = screen->WorkArea;
    QRect r(QPoint(), form->size() + FrameExtra(form));
    r.moveCenter(workArea.center());
    SetBounds(form, ClampWindowIntoWorkArea(form, QRect(r.topLeft(), form->size()), workArea));
}

void FitIntoWorkArea(QWidget* form) {
    if (!form) return;
    const QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) owner = ApplicationMainForm();
    if (owner == form || (owner && !owner->isVisible())) owner = nullptr;
    QRect workArea;
    if (!WorkAreaNear((owner ? owner : form)->frameGeometry().center(), workArea)) return;
    if (form->testAttribute(Qt::WA_Moved)) {
        // Placed already (a stored place, or the window's own): kept inside.
        KeepInside(form, workArea);
        return;
    }
    const QSize size = FittedSize(form, workArea);
    if (size != form->size()) form->resize(size);
    // Qt centres a dialog on its owner at its show, keeping only its top-left corner on the screen
    // (and guessing the frame): one that would not fit whole is placed here.
    QRect centred(QPoint(), size + FrameExtra(form));
    centred.moveCenter(owner ? owner->frameGeometry().center() : workArea.center());
    if (!workArea.contains(centred))
        SetBounds(form, ClampWindowIntoWorkArea(form, QRect(centred.topLeft(), size), workArea));
}

void KeepInWorkArea(QWidget* form, QPoint probe) {
    QRect workArea;
    if (form && !form->frameGeometry().isEmpty() && WorkAreaNear(probe, workArea) &&
        !workArea.contains(form->frameGeometry()))
        KeepInside(form, workArea);
}

void RestoreWindowBounds(QWidget* form) {
    if (!form) return;
    if (IsMainRelative(form)) {
        PlaceNearMainWindow(form);
        return;
    }
    TWindowBounds b;
    if (!GetWindowBounds(KeptKey(form), b)) {
        if (IsMainWindow(form))
            CentreInWorkArea(form);
        else
            CentreOnMainWindow(form);
        return;
    }
    int w = form->width(), h = form->height();
    if (CanResizeWindow(form) && b.w > 0 && b.h > 0) {
        w = b.w;
        h = b.h;
    }
    QRect workArea;
    if (!WorkAreaNear(QPoint(b.x + w / 2, b.y + 8), workArea)) return;
    SetBounds(form, ClampWindowIntoWorkArea(form, QRect(b.x, b.y, w, h), workArea));
    if (b.max && IsMainWindow(form)) form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

void PlaceNearMainWindow(QWidget* form) {
    QWidget* main = ApplicationMainForm();
    if (!form || !main || form == main) return;
    TWindowBounds b;
    if (!WindowPosEnabled || !GetWindowBounds(KeptKey(form), b)) {
        b = TWindowBounds{};
        b.x = (main->width() - form->width()) / 2;
        b.y = std::min(std::max(0, main->height() - form->height()) / 2, 120);
    }
    SetBounds(form, MainRelativeBounds(form, b));
}

QRect MainRelativeBounds(const QWidget* form, const TWindowBounds& bounds) {
    int w = form->width(), h = form->height();
    if (CanResizeWindow(form) && bounds.w > 0 && bounds.h > 0) {
        w = bounds.w;
        h = bounds.h;
    }
    int x = bounds.x, y = bounds.y;
    QPoint probe(x + w / 2, y + 8);
    if (const QWidget* main = ApplicationMainForm()) {
        x += main->x();
        y += main->y();
        probe = main->frameGeometry().center();
    }
    QRect workArea;
    if (!WorkAreaNear(probe, workArea)) return QRect(x, y, w, h);
    return ClampWindowIntoWorkArea(form, QRect(x, y, w, h), workArea);
}

void StoreAllWindowBounds() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) StoreWindowBounds(w);
}

void InstallWindowWatcher() {
    if (Watcher() || !QCoreApplication::instance()) return;
    Watcher() = new TWindowWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Watcher());
}

void RemoveWindowWatcher() {
    if (!Watcher()) return;
    QCoreApplication::instance()->removeEventFilter(Watcher());
    delete Watcher().data();
}

std::vector<TScreenArea> ScreenAreas() {
    if (!AreasOverride().empty()) return AreasOverride();
    std::vector<TScreenArea> areas;
    for (QScreen* s : QGuiApplication::screens()) areas.push_back({s->geometry(), s->availableGeometry()});
    return areas;
}

void SetScreenAreasOverride(std::vector<TScreenArea> areas) {
    AreasOverride() = std::move(areas);
}
