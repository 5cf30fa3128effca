// TMainForm: the ten movable toolbars. Their places (AppSettings.ToolbarPlaces) put them in rows of
// four docks, plain panels along the client edges that the central layout keeps outermost (top and
// bottom across the whole width, left and right between them); the toolbars stand in the docks at
// the positions computed here. Grips drag a toolbar to another place; the context menu sends it
// to another edge. Every change is written to the settings file at once.
#include "app/fMain.h"

#include "app/uVelmApp.h"
#include "platform/uAppSettings.h"
#include "platform/uToolbarPlaces.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

namespace {
// The position in this table is the toolbar's number: CreateToolbars pairs it with ToolbarNames,
// FToolbars grows in the same order, and the "tag" property of toolbar and grip carries it.
// Reorder one and the others must follow.
const char* const ToolbarCaptions[10] = {"Fájl",      "Szerkesztés", "Nézet",     "Információ",
                                         "Illesztés", "Rajz",        "Módosítás", "Felirat és jelkulcs",
                                         "Raszter",   "Felület"};
// Indexed by dock number, 0 top, 1 bottom, 2 left, 3 right, matching DockPanelByIndex;
// UpdateDockActions relies on this order.
const char* const DockActionNames[4] = {"acTbDockTop", "acTbDockBottom", "acTbDockLeft", "acTbDockRight"};
// Sizes at 96 DPI: grip and separator thickness, the gap around the rows, the snap distance of a
// dock and the drop marker's thickness; buttons are 30 x 30 with 24-pixel images.
constexpr int GripThickness = 9, SeparatorThickness = 8, DockGap = 1, DockSnap = 28, MarkerThickness = 3;
constexpr int ButtonSize = 30, ImageSize = 24;
// The mouse must leave this square around the mouse-down before a grip drag tracks anything.
constexpr int DragStartDistance = 5;

// Integer division rounds down: at 120 DPI a 9-pixel grip becomes 1080 / 96 = 11. A screen
// reporting no DPI counts as 96.
int Scaled(const QWidget* w, int px) {
    const int dpi = w->logicalDpiX() > 0 ? w->logicalDpiX() : 96;
    return px * dpi / 96;
}

// Tells command buttons from the separators and from the grip, which is also an entry in the
// toolbar's actions(). Only the presence of the property counts, not its value.
bool IsToolbarButton(const QAction* item) {
    return item->property("targetAction").isValid();
}

// The main window of a control, while it is one: during the window's destruction its children
// no longer reach it.
TMainForm* FormOf(const QWidget* w) {
    return qobject_cast<TMainForm*>(w->window());
}

// A grip: a small painted widget with the size-all cursor whose paint and mouse events are the
// main window's grip handlers.
class TToolbarGrip : public QWidget {
public:
    explicit TToolbarGrip(QToolBar* parent) : QWidget(parent) {
        setCursor(Qt::SizeAllCursor);
        setToolTip("Eszköztár áthelyezése");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        if (TMainForm* form = FormOf(this)) form->TbGripPaint(this, canvas);
    }
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        if (TMainForm* form = FormOf(this))
            form->TbGripMouseDown(this, MouseButtonCode(e->button()),
                                  ShiftStateCode(e->modifiers(), e->buttons()), p.x(), p.y());
    }
    // Qt keeps sending moves to the widget that took the press, so the drag goes on far outside
    // the grip. The positions are local to the grip and may be negative; the handlers map them to
    // the screen.
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        if (TMainForm* form = FormOf(this))
            form->TbGripMouseMove(this, ShiftStateCode(e->modifiers(), e->buttons()), p.x(), p.y());
    }
    // On release buttons() no longer holds the released button, so the handler has to learn it
    // from the button code.
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        if (TMainForm* form = FormOf(this))
            form->TbGripMouseUp(this, MouseButtonCode(e->button()),
                                ShiftStateCode(e->modifiers(), e->buttons()), p.x(), p.y());
    }
};

// The toolbars' own metrics: no frame, margin or spacing, so the grip and the buttons stand
// edge to edge and a toolbar is exactly as thick as its buttons.
class TToolbarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_ToolBarFrameWidth:
        case PM_ToolBarItemMargin:
        case PM_ToolBarItemSpacing:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// Meets the client area's resizes: the docks follow the window's size.
class TClientResizeWatch : public QObject {
public:
    using QObject::QObject;
    // Runs when the watched widget already has its new size, so the layout can read it directly.
    // Returning false lets the event go on to the widget itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched->isWidgetType())
            if (TMainForm* form = FormOf(static_cast<QWidget*>(watched))) form->FormResize(form);
        return false;
    }
};

// Rectangles with an exclusive far edge along and across a dock.
int AlongStart(const QRect& r, bool vertical) {
    // These helpers avoid QRect::right() and bottom(), which name the last pixel inside: for left
    // 10 and width 30 right() is 39, while the end used here is 40.
    return vertical ? r.top() : r.left();
}
int AlongEnd(const QRect& r, bool vertical) {
    return vertical ? r.top() + r.height() : r.left() + r.width();
}
int AcrossStart(const QRect& r, bool vertical) {
    return vertical ? r.left() : r.top();
}
int AcrossEnd(const QRect& r, bool vertical) {
    return vertical ? r.left() + r.width() : r.top() + r.height();
}
} // namespace

// Builds the toolbars with nothing but their grips, all parented to the top dock for now;
// ApplyToolbarLayout later moves them to their real docks. The docks start hidden with thickness
// 0, the state LayoutToolbarDocks treats as "nothing to change" for an empty dock.
void TMainForm::CreateToolbars() {
    for (QWidget* dock : {pnlDockTop, pnlDockBottom, pnlDockLeft, pnlDockRight}) {
        // The layout's length never comes from the toolbars: rows wrap at the window's size.
        const bool vertical = dock == pnlDockLeft || dock == pnlDockRight;
        dock->setSizePolicy(vertical ? QSizePolicy::Fixed : QSizePolicy::Ignored,
                            vertical ? QSizePolicy::Ignored : QSizePolicy::Fixed);
        if (vertical)
            dock->setFixedWidth(0);
        else
            dock->setFixedHeight(0);
        dock->hide();
        dock->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    // The marker has no drawing of its own; filling its background with the highlight colour is
    // what makes it a visible bar.
    pnlTbDrop->setAutoFillBackground(true);
    QPalette pal = pnlTbDrop->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
    pnlTbDrop->setPalette(pal);
    const int image = Scaled(this, ImageSize);
    auto* style = new TToolbarStyle;
    // QWidget::setStyle does not take ownership, so the one style shared by all the toolbars
    // belongs to the form.
    style->setParent(this);
    for (int i = 0; i < 10; ++i) {
        auto* tb = new QToolBar(QString::fromUtf8(ToolbarCaptions[i]), pnlDockTop);
        tb->setObjectName(ToolbarNames[i]);
        tb->setProperty("tag", i);
        tb->setStyle(style);
        // Qt's own handle and floating stay off, since moving is the grip's work and the places in
        // the settings decide where a toolbar stands.
        tb->setMovable(false);
        tb->setFloatable(false);
        tb->setIconSize(QSize(image, image));
        tb->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* grip = new TToolbarGrip(tb);
        // The + 2 skips the first two characters of the toolbar's name. ToolbarGripByIndex builds
        // the same string to find the grip, so both must change together.
        grip->setObjectName(QString("pbGrip") + (ToolbarNames[i] + 2));
        grip->setProperty("tag", i);
        // Added before the toolbar has other items, so the grip stands at its start. Qt wraps it
        // in an action without the "targetAction" property, which is why the loops over actions()
        // can pass it by.
        tb->addWidget(grip);
        FToolbars.push_back(tb);
    }
}

// Connects the toolbar commands and the context menus. Commands whose action does not exist are
// left out without an error.
void TMainForm::WireToolbarActions() {
    for (int i = 0; i < 10; ++i)
        if (QAction* a = ToolbarActionByIndex(i))
            ConnectCommand(a->objectName().toStdString(), [this, a] { AcToolbarToggle(a); });
    if (QAction* a = Action("acTbCaptions"))
        ConnectCommand("acTbCaptions", [this, a] { AcToolbarCaptions(a); });
    if (QAction* a = Action("acTbReset")) ConnectCommand("acTbReset", [this, a] { AcToolbarReset(a); });
    for (const char* name : DockActionNames)
        if (QAction* a = Action(name)) ConnectCommand(name, [this, a] { AcToolbarDock(a); });
    for (QToolBar* tb : FToolbars)
        connect(tb, &QWidget::customContextMenuRequested, this, Guarded(this, [this, tb](const QPoint& p) {
                    // childAt gives null over a bare spot of the toolbar, which then stands for
                    // itself. pmToolbarsPopup has to run before the menu opens, because it picks
                    // the toolbar the menu acts on and enables the dock commands.
                    QWidget* under = tb->childAt(p);
                    pmToolbarsPopup(under ? under : tb);
                    pmToolbars->popup(tb->mapToGlobal(p));
                }));
    for (QWidget* dock : {pnlDockTop, pnlDockBottom, pnlDockLeft, pnlDockRight})
        connect(dock, &QWidget::customContextMenuRequested, this,
                Guarded(this, [this, dock](const QPoint& p) {
                    // A dock is not in FToolbars and neither are its parents, so a click beside
                    // the toolbars selects none and the four dock commands come up disabled.
                    pmToolbarsPopup(dock);
                    pmToolbars->popup(dock->mapToGlobal(p));
                }));
    centralWidget()->installEventFilter(new TClientResizeWatch(this));
}

QToolBar* TMainForm::ToolbarByIndex(int32_t Index) const {
    // FToolbars is built in the order of ToolbarNames.
    return Index >= 0 && Index < static_cast<int32_t>(FToolbars.size()) ? FToolbars[Index] : nullptr;
}

QWidget* TMainForm::ToolbarGripByIndex(int32_t Index) const {
    QToolBar* tb = ToolbarByIndex(Index);
    return tb ? tb->findChild<QWidget*>(QString("pbGrip") + (ToolbarNames[Index] + 2),
                                        Qt::FindDirectChildrenOnly)
              : nullptr;
}

// Checked against ToolbarNames, not FToolbars, so it also works before the toolbars are created.
QAction* TMainForm::ToolbarActionByIndex(int32_t Index) const {
    if (Index < 0 || Index >= static_cast<int32_t>(ToolbarNames.size())) return nullptr;
    return Action(std::string("acTb") + (ToolbarNames[Index] + 2));
}

// Numbers outside 1 to 3 fall to the top dock.
QWidget* TMainForm::DockPanelByIndex(int32_t Dock) const {
    switch (Dock) {
    case 1:
        return pnlDockBottom;
    case 2:
        return pnlDockLeft;
    case 3:
        return pnlDockRight;
    default:
        return pnlDockTop;
    }
}

// A fingerprint for noticing that buttons appeared or vanished since the last layout;
// ApplyToolbarLayout stores it. Places, captions and the visibility of whole toolbars do not enter
// into it.
uint64_t TMainForm::ToolbarLayoutSignature() const {
    // 64-bit FNV-1a over the visibility of every button, toolbar by toolbar.
    constexpr uint64_t prime = 0x100000001B3ULL;
    uint64_t h = 0xCBF29CE484222325ULL;
    for (QToolBar* tb : FToolbars) {
        for (QAction* item : tb->actions()) {
            if (!IsToolbarButton(item) && !item->isSeparator()) continue; // the grip
            h = (h ^ (item->isVisible() ? 2u : 1u)) * prime;
        }
        // The 7 closes a toolbar, so the grouping counts too: two visible buttons then one hidden
        // give 2 2 7 1 7, while one visible, then a visible and a hidden one give 2 7 2 1 7.
        h = (h ^ 7u) * prime;
    }
    return h;
}

// Brings the toolbars in line with AppSettings: first parent, orientation, button sizes and
// visibility of each, then LayoutToolbarDocks for the positions. That order matters, because the
// dock layout reads the size hints and hidden flags set here. It does not save; the commands call
// PersistToolbarLayout afterwards.
void TMainForm::ApplyToolbarLayout() {
    ++FToolbarLayouts;
    NormalizeToolbarPlaces(AppSettings.ToolbarPlaces);
    const int grip = Scaled(this, GripThickness), separator = Scaled(this, SeparatorThickness);
    const int button = Scaled(this, ButtonSize);
    for (const TToolbarPlace& place : AppSettings.ToolbarPlaces) {
        const int32_t index = IndexOfToolbarName(place.name);
        QToolBar* tb = ToolbarByIndex(index);
        if (!tb) continue;
        QWidget* dock = DockPanelByIndex(place.dock);
        const bool vertical = IsVerticalDock(place.dock);
        // Captions are dropped in the side docks so that these stay one button wide; the setting
        // itself is kept and applies again in a horizontal dock.
        const bool captions = AppSettings.Toolbar.captions && !vertical;
        // setParent hides a widget, so it is called only on a real change, and setVisible below
        // brings the toolbar back.
        if (tb->parentWidget() != dock) tb->setParent(dock);
        tb->setToolButtonStyle(captions ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        // The orientation lines the buttons up along the dock (the old toolkit needed a 1 x 4000 box).
        tb->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
        // The grip's short side lies along the dock: 9 x 30 in a horizontal dock, 30 x 9 in a
        // vertical one. TbGripPaint reads the direction back from these proportions.
        if (QWidget* g = ToolbarGripByIndex(index))
            g->setFixedSize(vertical ? QSize(button, grip) : QSize(grip, button));
        bool anyVisible = false;
        for (QAction* item : tb->actions()) {
            QWidget* w = tb->widgetForAction(item);
            if (item->isSeparator() && w) {
                if (vertical)
                    w->setFixedSize(button, separator);
                else
                    w->setFixedSize(separator, button);
            } else if (IsToolbarButton(item)) {
                // 30 x 30, wider only for a caption beside the image.
                if (w) {
                    // The button carries its item's name, so the self-test and its findings name it.
                    if (w->objectName().isEmpty()) w->setObjectName(item->objectName());
                    w->setMinimumSize(button, button);
                    // Written anew on each run, because a button that was free to widen for its
                    // caption must shrink back to a square when captions go off or the toolbar
                    // moves to a side dock.
                    w->setMaximumSize(captions ? QWIDGETSIZE_MAX : button, button);
                }
                // Only command buttons count, so a toolbar left with nothing but its grip and
                // separators is hidden.
                anyVisible = anyVisible || item->isVisible();
            }
        }
        tb->resize(tb->sizeHint());
        // A toolbar whose every command is hidden for the active map's template disappears.
        tb->setVisible(anyVisible && !place.hidden);
        // The tick follows the user's choice, not what is on screen: a toolbar that is empty at
        // the moment but not hidden by the user stays ticked.
        if (QAction* a = ToolbarActionByIndex(index)) a->setChecked(!place.hidden);
    }
    if (QAction* a = Action("acTbCaptions")) a->setChecked(AppSettings.Toolbar.captions);
    LayoutToolbarDocks();
    // Taken last, so the stored value describes the buttons this layout was made for.
    FToolbarSignature = ToolbarLayoutSignature();
    FToolbarLayoutDone = true;
}

void TMainForm::RelayoutToolbars() {
    ApplyToolbarLayout();
}

// Computes the rows of the four docks, places the toolbars and sets the docks' thickness. Runs
// after ApplyToolbarLayout and on resizes; it changes neither buttons nor settings.
void TMainForm::LayoutToolbarDocks() {
    // Activating the window's layout below can resize the client area, and that resize comes back
    // here through FormResize. The flag turns the nested call away.
    if (FLayingOutDocks) return;
    FLayingOutDocks = true;
    // Clears the flag on leaving the function, also by an exception; a flag left set would stop
    // later layouts.
    struct TGuard {
        bool& Flag;
        ~TGuard() { Flag = false; }
    } guard{FLayingOutDocks};
    // Before the first show the client area has its size only once the window's layout ran.
    if (!isVisible() && layout()) layout()->activate();
    const QWidget* client = centralWidget();
    const int gap = Scaled(this, DockGap);
    int thickness[4] = {0, 0, 0, 0};
    // Top and bottom must come first: the side docks stand between them and get only the height
    // they leave. With a client height of 800, a top dock of 32 and no bottom dock, the side docks
    // have a room of 768.
    for (int32_t dock = 0; dock < 4; ++dock) {
        QWidget* panel = DockPanelByIndex(dock);
        const bool vertical = IsVerticalDock(dock);
        std::vector<TToolbarSize> sizes;
        std::vector<QToolBar*> bars;
        for (const TToolbarPlace& place : AppSettings.ToolbarPlaces) {
            if (place.dock != dock) continue;
            QToolBar* tb = ToolbarByIndex(IndexOfToolbarName(place.name));
            // isHidden looks at the toolbar's own flag. isVisible would also be false while its
            // dock is still hidden, and a dock could then never open for its first toolbar.
            if (!tb || tb->isHidden() || tb->parentWidget() != panel) continue;
            const QSize hint = tb->sizeHint();
            sizes.push_back({hint.width(), hint.height(), place.newRow});
            bars.push_back(tb);
        }
        const int room = vertical ? client->height() - thickness[0] - thickness[1] : client->width();
        std::vector<TToolbarPos> positions;
        const int32_t total =
            LayoutToolbarRows(sizes, static_cast<int32_t>(sizes.size()), vertical, room, positions);
        // The gap lies on both sides of the rows: at 96 DPI a total of 30 makes a dock of 32. An
        // empty dock gets no gaps, so it closes completely.
        thickness[dock] = bars.empty() ? 0 : total + 2 * gap;
        for (size_t i = 0; i < bars.size(); ++i) {
            // The gap shifts the toolbars only across the dock; along it they begin at the
            // computed position.
            const QPoint at = vertical ? QPoint(positions[i].x + gap, positions[i].y)
                                       : QPoint(positions[i].x, positions[i].y + gap);
            bars[i]->setGeometry(QRect(at, QSize(sizes[i].w, sizes[i].h)));
        }
        const int current = vertical ? panel->minimumWidth() : panel->minimumHeight();
        // Toolbars may have moved inside the dock, but with its thickness and visibility unchanged
        // the central layout need not run again. The minimum size stands for the thickness because
        // setFixedWidth and setFixedHeight set it.
        if (panel->isHidden() == (thickness[dock] == 0) && current == thickness[dock]) continue;
        // The central layout keeps each dock outermost on its side (the bottom one above the
        // status bar); only its thickness is ours.
        if (vertical)
            panel->setFixedWidth(thickness[dock]);
        else
            panel->setFixedHeight(thickness[dock]);
        panel->setVisible(thickness[dock] > 0);
    }
}

void TMainForm::PersistToolbarLayout() {
    SaveSettingsOrTell();
}

void TMainForm::FormResize(QObject*) {
    LayoutToolbarDocks();
}

// Finds where a toolbar dropped at Point, in client coordinates, would go, without changing
// anything. False means no dock is in reach; Dock is then -1 and Marker is left untouched. On
// true, Target with After names the neighbour to stand before or behind, and an empty Target means
// there is none.
bool TMainForm::TrackToolbarDrag(QPoint Point, int32_t DraggedIndex, int32_t& Dock, std::string& Target,
                                 bool& After, bool& NewRow, QRect& Marker) const {
    const int z = Scaled(this, DockSnap), m = Scaled(this, MarkerThickness);
    const QWidget* client = centralWidget();
    // The client area ends at the status bar's top.
    const int W = client->width(), H = client->height();
    int t[4];
    for (int d = 0; d < 4; ++d) {
        const QWidget* panel = DockPanelByIndex(d);
        t[d] = panel->isHidden() ? 0 : IsVerticalDock(d) ? panel->width() : panel->height();
    }
    const int sideTop = t[0], sideBottom = H - t[1], sideLength = sideBottom - sideTop;
    const QRect rects[4] = {QRect(0, 0, W, t[0]), QRect(0, H - t[1], W, t[1]),
                            QRect(0, sideTop, t[2], sideLength), QRect(W - t[3], sideTop, t[3], sideLength)};
    // The docks widened inwards by the snap distance. This is how a hidden dock can be reached: at
    // 96 DPI an empty left dock still catches x from 0 to 27.
    const QRect grown[4] = {QRect(0, 0, W, t[0] + z), QRect(0, H - t[1] - z, W, t[1] + z),
                            QRect(0, sideTop, t[2] + z, sideLength),
                            QRect(W - t[3] - z, sideTop, t[3] + z, sideLength)};
    Dock = -1;
    bool near = false;
    // The docks themselves are tried before the widened areas. With 32-pixel docks the point (10,
    // 40) lies in the left dock and also in the top one's widened area, which ends at 60; it must
    // go to the left. Where only widened areas overlap, the lower dock number wins.
    for (int d = 0; d < 4 && Dock < 0; ++d)
        if (rects[d].contains(Point)) Dock = d;
    for (int d = 0; d < 4 && Dock < 0; ++d)
        if (grown[d].contains(Point)) {
            Dock = d;
            near = true;
        }
    Target.clear();
    After = NewRow = false;
    if (Dock < 0) return false;

    const bool vertical = IsVerticalDock(Dock);
    const QRect& dockRect = rects[Dock];
    const QWidget* panel = DockPanelByIndex(Dock);
    struct TOther {
        std::string Name;
        QRect Rect;
    };
    std::vector<TOther> others;
    for (const TToolbarPlace& place : AppSettings.ToolbarPlaces) {
        const int32_t index = IndexOfToolbarName(place.name);
        const QToolBar* tb = ToolbarByIndex(index);
        if (!tb || index == DraggedIndex || tb->isHidden() || tb->parentWidget() != panel) continue;
        // The toolbar's geometry is relative to its dock; shifting it by the dock's corner makes
        // it comparable with Point.
        others.push_back({ToolbarNames[index], tb->geometry().translated(dockRect.topLeft())});
    }
    // The default marker runs along the dock's inner edge. It stays for an empty dock and for a
    // new row, and is replaced once a neighbour is found.
    switch (Dock) {
    case 0:
        Marker = QRect(0, dockRect.top() + dockRect.height(), W, m);
        break;
    case 1:
        Marker = QRect(0, dockRect.top() - m, W, m);
        break;
    case 2:
        Marker = QRect(dockRect.left() + dockRect.width(), sideTop, m, sideLength);
        break;
    default:
        Marker = QRect(dockRect.left() - m, sideTop, m, sideLength);
        break;
    }
    if (others.empty()) return true;
    // Inside the snap area but outside the dock itself, the drop opens a new row instead of
    // joining one.
    if (near) {
        NewRow = true;
        return true;
    }
    const int across = vertical ? Point.x() : Point.y();
    const int along = vertical ? Point.y() : Point.x();
    size_t nearest = 0;
    int best = -1;
    for (size_t i = 0; i < others.size(); ++i) {
        const int lo = AcrossStart(others[i].Rect, vertical), hi = AcrossEnd(others[i].Rect, vertical);
        // hi is exclusive: the first pixel past a band is 1 away, like the last one before it.
        const int distance = across < lo ? lo - across : across >= hi ? across - hi + 1 : 0;
        // On equal distance the toolbar earlier in the places keeps the lead.
        if (best < 0 || distance < best) {
            best = distance;
            nearest = i;
        }
    }
    // Toolbars belong to the same row when their starting edges across the dock are equal.
    const int row = AcrossStart(others[nearest].Rect, vertical);
    const TOther* last = nullptr;
    for (const TOther& o : others) {
        if (AcrossStart(o.Rect, vertical) != row) continue;
        last = &o;
        const int start = AlongStart(o.Rect, vertical), end = AlongEnd(o.Rect, vertical);
        // The first toolbar whose middle lies beyond the mouse becomes the one to stand before.
        // With toolbars at 0 to 100 and 100 to 200, a mouse at 120 passes the middle 50 but not
        // 150, so the drop goes before the second, with a 3-pixel marker starting at 99. At 170
        // the loop finds nothing and the drop goes behind the second.
        if ((start + end) / 2 > along) {
            Target = o.Name;
            Marker = vertical ? QRect(o.Rect.left(), start - m / 2, o.Rect.width(), m)
                              : QRect(start - m / 2, o.Rect.top(), m, o.Rect.height());
            return true;
        }
    }
    // last cannot be null here: the nearest toolbar gave the row its edge, so it matched at least
    // itself.
    Target = last->Name;
    After = true;
    const int end = AlongEnd(last->Rect, vertical);
    Marker = vertical ? QRect(last->Rect.left(), end, last->Rect.width(), m)
                      : QRect(end, last->Rect.top(), m, last->Rect.height());
    return true;
}

void TMainForm::TbGripPaint(QObject* Sender, QPainter& Canvas) {
    const auto* grip = qobject_cast<QWidget*>(Sender);
    if (!grip) return;
    // The dots run along the longer side.
    const bool alongX = grip->width() > grip->height();
    const int length = alongX ? grip->width() : grip->height();
    const int across = alongX ? grip->height() : grip->width();
    const int dot = Scaled(this, 2), step = Scaled(this, 4), start = Scaled(this, 6),
              margin = Scaled(this, 4);
    const QColor colour = grip->palette().color(QPalette::Dark);
    const int offset = (across - dot) / 2;
    // For a 9 x 30 grip at 96 DPI the dots start at 6, 10, 14, 18 and 22; one at 26 would end at
    // 28, beyond the limit of 26.
    for (int p = start; p + dot <= length - margin; p += step)
        Canvas.fillRect(alongX ? QRect(p, offset, dot, dot) : QRect(offset, p, dot, dot), colour);
}

// Only notes the toolbar and the starting point; a press alone moves nothing. FDragToolbar at 0 or
// above means a drag is under way. The point is kept in screen coordinates, so later moves compare
// directly with it.
void TMainForm::TbGripMouseDown(QObject* Sender, int32_t Button, int32_t, int32_t X, int32_t Y) {
    const auto* grip = qobject_cast<QWidget*>(Sender);
    if (Button != 0 || !grip) return;
    FDragToolbar = grip->property("tag").toInt();
    FDragMoved = FDragValid = false;
    FDragStart = grip->mapToGlobal(QPoint(X, Y));
}

void TMainForm::TbGripMouseMove(QObject* Sender, int32_t Shift, int32_t X, int32_t Y) {
    const auto* grip = qobject_cast<QWidget*>(Sender);
    if (FDragToolbar < 0 || !(Shift & 8) || !grip) return;
    const QPoint screen = grip->mapToGlobal(QPoint(X, Y));
    // Five pixels on either axis are enough to start; 4 and 4 are not. Once started, the drag
    // keeps tracking even if the mouse returns into the square.
    if (!FDragMoved && std::abs(screen.x() - FDragStart.x()) < DragStartDistance &&
        std::abs(screen.y() - FDragStart.y()) < DragStartDistance)
        return;
    FDragMoved = true;
    FDropTarget.clear();
    QRect marker;
    // The results stay in the form's fields, where EndToolbarDrag picks them up, so the drop lands
    // where the last marker was shown.
    FDragValid = TrackToolbarDrag(centralWidget()->mapFromGlobal(screen), FDragToolbar, FDragDock,
                                  FDropTarget, FDropAfter, FDropNewRow, marker);
    if (FDragValid) {
        pnlTbDrop->setGeometry(marker);
        pnlTbDrop->show();
        pnlTbDrop->raise();
    } else {
        pnlTbDrop->hide();
    }
}

void TMainForm::TbGripMouseUp(QObject*, int32_t Button, int32_t, int32_t, int32_t) {
    // A plain click on the grip, or a release away from the docks, ends the drag without a change.
    if (Button == 0 && FDragToolbar >= 0) EndToolbarDrag(FDragMoved && FDragValid);
}

// Drag state and marker are cleared before the commit test, so a cancelled drag leaves nothing
// behind. The drop fields are kept, as the move below still needs them.
void TMainForm::EndToolbarDrag(bool Commit) {
    const int32_t dragged = FDragToolbar;
    FDragToolbar = -1;
    FDragMoved = false;
    pnlTbDrop->hide();
    if (!Commit || dragged < 0 || dragged >= static_cast<int32_t>(ToolbarNames.size())) return;
    NormalizeToolbarPlaces(AppSettings.ToolbarPlaces);
    MoveToolbarPlace(AppSettings.ToolbarPlaces, ToolbarNames[dragged], FDragDock, FDropTarget, FDropAfter,
                     FDropNewRow);
    ApplyToolbarLayout();
    PersistToolbarLayout();
}

// The dock the toolbar already stands in is refused, as is everything when the menu was opened
// beside the toolbars. A toolbar without a place may go to all four.
bool TMainForm::CanDockPopupToolbar(int32_t Dock) const {
    if (FPopupToolbar < 0 || FPopupToolbar >= static_cast<int32_t>(ToolbarNames.size())) return false;
    const int32_t place = IndexOfToolbarPlace(AppSettings.ToolbarPlaces, ToolbarNames[FPopupToolbar]);
    return place < 0 || AppSettings.ToolbarPlaces[place].dock != Dock;
}

void TMainForm::UpdateDockActions() {
    for (int32_t dock = 0; dock < 4; ++dock)
        if (QAction* a = Action(DockActionNames[dock])) a->setEnabled(CanDockPopupToolbar(dock));
}

void TMainForm::pmToolbarsPopup(QObject* PopupComponent) {
    FPopupToolbar = -1;
    // A button or the grip stands for its toolbar.
    for (QObject* o = PopupComponent; o && FPopupToolbar < 0; o = o->parent()) {
        const auto it = std::find(FToolbars.begin(), FToolbars.end(), o);
        if (it != FToolbars.end()) FPopupToolbar = static_cast<int32_t>(it - FToolbars.begin());
        if (o == this) break;
    }
    UpdateDockActions();
}

void TMainForm::AcToolbarToggle(QObject* Sender) {
    const auto* a = qobject_cast<QAction*>(Sender);
    const int32_t index = a ? a->property("tag").toInt() : -1;
    if (index < 0 || index >= static_cast<int32_t>(ToolbarNames.size())) return;
    NormalizeToolbarPlaces(AppSettings.ToolbarPlaces);
    const int32_t place = IndexOfToolbarPlace(AppSettings.ToolbarPlaces, ToolbarNames[index]);
    // The index is used unchecked, so this depends on the normalised list holding a place for the
    // toolbar.
    AppSettings.ToolbarPlaces[place].hidden = !AppSettings.ToolbarPlaces[place].hidden;
    ApplyToolbarLayout();
    PersistToolbarLayout();
}

// The setting is what counts, not the action's tick, which ApplyToolbarLayout sets from it.
void TMainForm::AcToolbarCaptions(QObject*) {
    AppSettings.Toolbar.captions = !AppSettings.Toolbar.captions;
    ApplyToolbarLayout();
    PersistToolbarLayout();
}

void TMainForm::AcToolbarReset(QObject*) {
    DefaultToolbarPlaces(AppSettings.ToolbarPlaces);
    ApplyToolbarLayout();
    PersistToolbarLayout();
}

void TMainForm::AcToolbarDock(QObject* Sender) {
    const auto* a = qobject_cast<QAction*>(Sender);
    const int32_t dock = a ? a->property("tag").toInt() : -1;
    if (dock < 0 || dock > 3 || !CanDockPopupToolbar(dock)) return;
    NormalizeToolbarPlaces(AppSettings.ToolbarPlaces);
    // The move names no neighbour and asks for no new row, the same arguments a drag into an empty
    // dock yields.
    MoveToolbarPlace(AppSettings.ToolbarPlaces, ToolbarNames[FPopupToolbar], dock, "", false, false);
    // Cleared only after the move, which still needs the index; the dock commands then stay
    // disabled until the menu opens on a toolbar again.
    FPopupToolbar = -1;
    UpdateDockActions();
    ApplyToolbarLayout();
    PersistToolbarLayout();
}
