// TMainForm: creation and layout, first show, close query, destroy handler, the unhandled-error
// handler, the hint handler and the menu images.
#include "app/fMain.h"

#include "app/fMainEoi.h"
#include "app/uStartup.h"
#include "app/uUpdateCheck.h"
#include "app/uVelmApp.h"
#include "model/uFiles.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "platform/uErrorLog.h"
#include "raster/uWebMapRender.h"
#include "script/fScripts.h"
#include "ui/uColumnWidth.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"
#include "ui/uWindowPos.h"
#include "ui/uWrappedTitleBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
constexpr int HintMaxWidth = 420; // pixels at 96 DPI

// A status bar panel as wide as designed where the window has the room; on a screen too narrow for
// the panels together it gives way, down to half its width, so that the window fits the screen.
class TStatusPanel : public QLabel {
public:
    TStatusPanel(QWidget* parent, int width) : QLabel(parent), Width(width) { setMaximumWidth(width); }
    QSize sizeHint() const override { return {Width, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {Width / 2, QLabel::minimumSizeHint().height()}; }

private:
    int Width;
};

// The maps and layers lists keep their one column as wide as they are (SizeMapListColumn): they never
// scroll sideways, so their least height is that of their vertical scroll bar, without the room Qt's
// scroll area keeps for a horizontal one. In the side panel that room goes to the title the layers
// box wraps onto a second line.
class TSideList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    QSize minimumSizeHint() const override {
        const QSize own = QTreeWidget::minimumSizeHint();
        return {own.width(), own.height() - horizontalScrollBar()->sizeHint().height()};
    }
};
} // namespace

TMapControl::TMapControl(QWidget* parent) : QWidget(parent) {
    setObjectName("FMapControl");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void TMapControl::paintEvent(QPaintEvent* event) {
    if (OnPaint) OnPaint(event);
}

void TMapControl::resizeEvent(QResizeEvent*) {
    if (OnResize) OnResize();
}

std::string ShortHintOf(const std::string& caption) {
    std::string r;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                r += '&';
                ++i;
            }
            continue;
        }
        r += caption[i];
    }
    const std::string ellipsis = "…";
    if (r.size() >= 3 && r.compare(r.size() - 3, 3, "...") == 0)
        r.resize(r.size() - 3);
    else if (r.size() >= ellipsis.size() &&
             r.compare(r.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
        r.resize(r.size() - ellipsis.size());
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

int HintHideTimeout(const std::string& hint, int hidePause) {
    const long long byLength = std::min<long long>(60LL * static_cast<long long>(hint.size()), 30000);
    return static_cast<int>(std::max<long long>(byLength, hidePause));
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    if (!ApplicationMainForm()) {
        SetApplicationMainForm(this);
        // The threads of a window closed earlier are cut off by its life token; this one's must arrive.
        AllowUpdateCallbacks();
    }
    setGeometry(100, 60, 1280, 820);
    // Centred before the first show, where a run that keeps no window places leaves it; not a place
    // of its own, so the first show restores the stored one or fits the window into the work area.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setAttribute(Qt::WA_Moved, false);
    setAcceptDrops(true);
    FormCreate(this);
}

TMainForm::~TMainForm() {
    FormDestroy(this);
}

void TMainForm::FormCreate(QObject*) {
    CreateLayout();
    CreateActions();
    CreateMenus();
    FillToolbars();
    // 1-2: the maps list is a member; the hint handler is an event filter on tool-tip events.
    qApp->installEventFilter(this);
    // 3: the raster cache's change report comes with the raster commands.
    // 4
    FBatchPageAngle = std::nan("");
    FBatchColorMode = -1;
    // 5
    FViewport = std::make_unique<TViewport>();
    if (QScreen* screen = QGuiApplication::primaryScreen()) FViewport->Dpi = screen->logicalDotsPerInch();
    FViewport->Center = TPt{650000, 200000};
    FViewport->SetScale(1000);
    // 6
    FTools = std::make_unique<TEditTools>(FViewport.get());
    WireEditTools();
    WireFileActions();
    WirePolyCutActions();
    WireEingActions();
    WireSketchActions();
    WireEingCommands();
    WireTemplateCommands();
    WireAreaMerge();
    WireSubparcels();
    WireEoiCommand(*this);
    WireBoundaryAdjust();
    WireAreaDivision();
    WireFitCommands();
    WireTinCommands();
    WireOverlayActions();
    WireZoneCommand();
    WireRasterActions();
    WireWebMapActions();
    WireChoiceMenus();
    WireDrawActions();
    WireConstructLines();
    WireSelectActions();
    WireCheckActions();
    WireReportActions();
    WireImportActions();
    WirePrintActions();
    WireWktActions();
    WireToolbarActions();
    WireViewActions();
    WireEditActions();
    WireTextActions();
    WireDataActions();
    WireSidePanelActions();
    WireHelpActions();
    setAcceptDrops(true);
    FTools->OverlayColor = AppSettings.Colors.preview;
    // 7
    FUiTimer = new QTimer(this);
    FUiTimer->setObjectName("FUiTimer");
    FUiTimer->setInterval(200);
    FUiTimer->setSingleShot(false);
    connect(FUiTimer, &QTimer::timeout, this, Guarded(this, [this] { ZoomSettleTimer(); }));
    FActionTimer = new QTimer(this);
    FActionTimer->setSingleShot(true);
    FActionTimer->setInterval(0);
    // Qt has no idle pass: the action states and the menu images follow input through this timer.
    connect(FActionTimer, &QTimer::timeout, this, Guarded(this, [this] {
                UpdateAllActions();
                ReindexActionImages();
            }));
    // 8-9
    FShowPointLabels = FShowFills = FShowHatches = FShowSymbols = FShowLabels = FShowRasters = true;
    FFirstShow = true;
    // 10
    setWindowTitle("VELM");
    vleAttr->setColumnWidth(0, 130);
    // 11: the image lists are filled with the side panels (WireSidePanelActions).
    // 12
    FImageMenuItems.clear();
    for (QMenu* m : MainMenu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        CollectImageMenuItems(m);
    for (QMenu* m : {pmMap, pmLayers, pmMaps}) CollectImageMenuItems(m);
    // 13
    SetShortToolbarHints();
    // 14
    FDragToolbar = FPopupToolbar = -1;
    // 15
    LoadSettings();
    // 16
    SyncLabelActions();
    UpdateSnapButtons();
    LoadLayerListOptions();
    ApplyPanelVisibility();
    ApplyToolbarLayout();
    // 17
    if (TVelmApplication* app = VelmApp())
        app->OnException = [this](QObject* sender, std::exception_ptr error) {
            LogUnhandledException(sender, error);
        };
    // Settings written by any part of the program: a failure is a warning, the work goes on. A
    // switch flipped again in a folder that cannot be written would box the user at every click:
    // a reason already told goes to the status bar.
    SetSettingsWriteTeller([self = QPointer<TMainForm>(this)](const std::string& text) {
        if (self && !self->FSettingsWarnings.insert(text).second) {
            self->SetStatusPanel(3, text);
            return;
        }
        QWidget* parent = QApplication::activeModalWidget();
        MessageDlg(parent ? parent : ToolWindowOwner(), text, mtWarning, mbOK);
    });
    // 18
    CollectToolActions();
    // 19
    FMapControl = new TMapControl(pnlMap);
    pnlMap->layout()->addWidget(FMapControl);
    FMapControl->OnPaint = [this](QPaintEvent* e) { MapPaint(e); };
    FMapControl->OnResize = [this] { MapResize(); };
    FMapControl->OnMouseDown = [this](int32_t b, int32_t s, int32_t x, int32_t y) {
        MapMouseDown(FMapControl, b, s, x, y);
    };
    FMapControl->OnMouseMove = [this](int32_t s, int32_t x, int32_t y) {
        MapMouseMove(FMapControl, s, x, y);
    };
    FMapControl->OnMouseUp = [this](int32_t b, int32_t s, int32_t x, int32_t y) {
        MapMouseUp(FMapControl, b, s, x, y);
    };
    FMapControl->OnMouseWheel = [this](int32_t s, int32_t d, QPoint p, bool& handled) {
        MapMouseWheel(FMapControl, s, d, p, handled);
    };
    FMapControl->OnDblClick = [this] { MapDblClick(FMapControl); };
    FMapControl->OnMouseEnter = [this] { MapMouseEnter(); };
    FMapControl->OnKeyDown = [this](int32_t& key, int32_t s) { MapKeyDown(FMapControl, key, s); };
    // 20
    ApplyCursorSettings();
    RefreshMapList();
    UpdateCaption();
    UpdateAllActions();
}

void TMainForm::CollectToolActions() {
    FToolActions.fill(nullptr);
    for (QAction* a : FActions) {
        const int tag = a->property("tag").toInt();
        if (a->property("groupIndex").toInt() == 1 && tag >= 0 && tag < EditToolCount) FToolActions[tag] = a;
    }
}

void TMainForm::CreateLayout() {
    auto* central = new QWidget(this);
    central->setObjectName("pnlClient");
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    pnlDockTop = new QWidget(central);
    pnlDockTop->setObjectName("pnlDockTop");
    outer->addWidget(pnlDockTop);
    auto* middle = new QHBoxLayout();
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    outer->addLayout(middle, 1);
    pnlDockBottom = new QWidget(central);
    pnlDockBottom->setObjectName("pnlDockBottom");
    outer->addWidget(pnlDockBottom);
    pnlDockLeft = new QWidget(central);
    pnlDockLeft->setObjectName("pnlDockLeft");
    pnlDockRight = new QWidget(central);
    pnlDockRight->setObjectName("pnlDockRight");
    pnlTbDrop = new QWidget(central);
    pnlTbDrop->setObjectName("pnlTbDrop");
    pnlTbDrop->hide();

    CreateLeftPanel();
    CreateRightPanel();
    pnlMap = new QWidget(central);
    pnlMap->setObjectName("pnlMap");
    pnlMap->setAutoFillBackground(true);
    QPalette pal = pnlMap->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pnlMap->setPalette(pal);
    auto* mapLayout = new QVBoxLayout(pnlMap);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    splLeft = new TSplitter(central, pnlLeft, true);
    splLeft->setObjectName("splLeft");
    splRight = new TSplitter(central, pnlRight, false);
    splRight->setObjectName("splRight");
    middle->addWidget(pnlDockLeft);
    middle->addWidget(pnlLeft);
    middle->addWidget(splLeft);
    middle->addWidget(pnlMap, 1);
    middle->addWidget(splRight);
    middle->addWidget(pnlRight);
    middle->addWidget(pnlDockRight);

    CreateToolbars();

    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName("sbStatus");
    sbStatus->setSizeGripEnabled(false);
    setStatusBar(sbStatus);
    static const int widths[5] = {440, 160, 200, 50, 70};
    // The texts the panels are made for, in the font in use: the cursor's coordinates, the scale, ortho.
    const QString made[5] = {
        "Y=" + WidestNumber(7) + "  X=" + WidestNumber(7), "Nagyítás 1:88888", {}, {}, "ORTHO"};
    for (int i = 0; i < 5; ++i) {
        if (i == 3) {
            // Panel 3 takes the free width through the status bar's layout, never below its design width.
            FStatusPanels[i] = new QLabel(sbStatus);
            FStatusPanels[i]->setMinimumWidth(widths[i]);
            FStatusPanels[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            sbStatus->addWidget(FStatusPanels[i], 1);
        } else {
            const int text = made[i].isEmpty() ? 0 : sbStatus->fontMetrics().horizontalAdvance(made[i]) + 12;
            FStatusPanels[i] = new TStatusPanel(sbStatus, std::max(widths[i], text));
            sbStatus->addWidget(FStatusPanels[i]);
        }
        FStatusPanels[i]->setObjectName(QString("sbStatusPanel%1").arg(i));
    }
    sbStatus->installEventFilter(this);

    // dlgRasterOpen and dlgRasterDir are made when asked (AskRasterFile, the relocate command).
    dlgRasterColor = new QColorDialog(this);
    dlgRasterColor->setObjectName("dlgRasterColor");
}

void TMainForm::CreateLeftPanel() {
    pnlLeft = new QWidget(centralWidget());
    pnlLeft->setObjectName("pnlLeft");
    pnlLeft->setFixedWidth(270);
    auto* col = new QVBoxLayout(pnlLeft);
    col->setContentsMargins(2, 2, 2, 2);
    auto* split = new QSplitter(Qt::Vertical, pnlLeft);
    split->setChildrenCollapsible(false);
    col->addWidget(split);

    gbMaps = new QGroupBox("Térképek", split);
    gbMaps->setObjectName("gbMaps");
    auto* maps = new QVBoxLayout(gbMaps);
    lvMaps = new TSideList(gbMaps);
    lvMaps->setObjectName("lvMaps");
    lvMaps->setHeaderHidden(true);
    lvMaps->setRootIsDecorated(false);
    lvMaps->setColumnCount(1);
    maps->addWidget(lvMaps);
    auto* row = new QHBoxLayout();
    btnMapUp = new QPushButton("▲", gbMaps);
    btnMapUp->setObjectName("btnMapUp");
    btnMapDown = new QPushButton("▼", gbMaps);
    btnMapDown->setObjectName("btnMapDown");
    lblMapsHint = new QLabel("pipa: látható, dupla katt.: aktív", gbMaps);
    lblMapsHint->setObjectName("lblMapsHint");
    row->addWidget(btnMapUp);
    row->addWidget(btnMapDown);
    row->addStretch(1);
    maps->addLayout(row);
    // Beside the two buttons (80 pixels each in the style) the hint would not fit the panel.
    maps->addWidget(lblMapsHint);
    connect(lvMaps, &QTreeWidget::itemChanged, this,
            Guarded(this, [this](QTreeWidgetItem* item, int) { LvMapsItemChecked(item); }));

    splMaps = split->handle(1);
    // The title is longer than the panel is wide: it wraps inside the box.
    gbLayers = new TWrappedTitleBox(
        "Rétegek (pipa: látható, kijelölt: aktív – ide kerülnek az új objektumok)", split);
    gbLayers->setObjectName("gbLayers");
    auto* layers = new QVBoxLayout(gbLayers);
    lblActiveLayer = new QLabel("Aktív réteg: –", gbLayers);
    lblActiveLayer->setObjectName("lblActiveLayer");
    lvLayers = new TSideList(gbLayers);
    lvLayers->setObjectName("lvLayers");
    lvLayers->setHeaderHidden(true);
    lvLayers->setRootIsDecorated(false);
    chkHideEmptyLayers = new QCheckBox("Üres elrejtése", gbLayers);
    chkHideEmptyLayers->setObjectName("chkHideEmptyLayers");
    chkLayerCounts = new QCheckBox("Elemszám", gbLayers);
    chkLayerCounts->setObjectName("chkLayerCounts");
    layers->addWidget(lblActiveLayer);
    layers->addWidget(lvLayers, 1);
    auto* checks = new QHBoxLayout();
    checks->addWidget(chkHideEmptyLayers);
    checks->addWidget(chkLayerCounts);
    layers->addLayout(checks);
    split->addWidget(gbMaps);
    split->addWidget(gbLayers);
    splMaps = split->handle(1);
    splMaps->setObjectName("splMaps");
    // Its designed width, or what its texts need in the font in use.
    pnlLeft->setFixedWidth(std::max(270, pnlLeft->minimumSizeHint().width()));
}

void TMainForm::CreateRightPanel() {
    pnlRight = new QWidget(centralWidget());
    pnlRight->setObjectName("pnlRight");
    pnlRight->setFixedWidth(330);
    auto* col = new QVBoxLayout(pnlRight);
    col->setContentsMargins(2, 2, 2, 2);
    lblAttrInfo = new QLabel("Nincs kijelölt objektum.", pnlRight);
    lblAttrInfo->setObjectName("lblAttrInfo");
    lblAttrInfo->setWordWrap(true);
    vleAttr = new TEditTable(0, 2, pnlRight);
    vleAttr->setObjectName("vleAttr");
    vleAttr->horizontalHeader()->setStretchLastSection(true);
    vleAttr->verticalHeader()->hide();
    col->addWidget(lblAttrInfo);
    col->addWidget(vleAttr, 1);
    pnlRight->setFixedWidth(std::max(330, pnlRight->minimumSizeHint().width()));
}

void TMainForm::SetShortToolbarHints() {
    for (QToolBar* tb : FToolbars)
        for (QAction* item : tb->actions()) {
            QAction* target = item->property("targetAction").value<QAction*>();
            if (!target) continue;
            const QString hint = QString::fromStdString(ShortHintOf(target->text().toStdString()));
            item->setProperty("shortHint", hint);
            item->setToolTip(hint);
        }
}

void TMainForm::AppShowHint(std::string& HintStr, bool& CanShow, int& HideTimeout, int& MaxWidth) {
    CanShow = true;
    MaxWidth = static_cast<int>(HintMaxWidth * (logicalDpiX() > 0 ? logicalDpiX() : 96) / 96.0);
    HideTimeout = HintHideTimeout(HintStr, HintHidePause);
}

void TMainForm::CollectImageMenuItems(QMenu* menu) {
    if (!menu) return;
    for (QAction* item : menu->actions()) {
        QAction* target = item->property("targetAction").value<QAction*>();
        if (target && target->property("imageIndex").toInt() >= 0) FImageMenuItems.push_back(item);
        if (item->menu()) CollectImageMenuItems(item->menu());
    }
}

void TMainForm::ReindexActionImages() {
    for (QAction* item : FImageMenuItems) {
        QAction* target = item->property("targetAction").value<QAction*>();
        if (!target) continue;
        int wanted = target->property("imageIndex").toInt();
        if (wanted >= 0 && !item->property("ownImage").toBool()) wanted += FMenuImageBase;
        // A disabled item names the faded copy, which follows the opaque icons in ilMenu.
        if (wanted >= 0 && !item->isEnabled()) wanted += FMenuIconCount;
        if (item->property("imageIndex").toInt() != wanted) item->setProperty("imageIndex", wanted);
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->window() == this && !w->toolTip().isEmpty()) {
            std::string hint = w->toolTip().toStdString();
            bool canShow = true;
            int timeout = 0, width = 0;
            AppShowHint(hint, canShow, timeout, width);
            if (canShow) {
                auto* help = static_cast<QHelpEvent*>(event);
                QToolTip::showText(help->globalPos(),
                                   QString("<p style='max-width:%1px'>%2</p>")
                                       .arg(width)
                                       .arg(QString::fromStdString(hint).toHtmlEscaped()),
                                   w, QRect(), timeout);
            }
            return true;
        }
    }
    if (watched == sbStatus && event->type() == QEvent::Resize) SbStatusResize(sbStatus);
    if (event->type() == QEvent::ShortcutOverride &&
        RouteShortcutOverride(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress && (OrthoShapeKeyOnMap(watched, *static_cast<QKeyEvent*>(event)) ||
                                              RouteKeypadShortcut(watched, static_cast<QKeyEvent*>(event))))
        return true;
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        // The form sees keys before its controls, as the old form's key preview did.
        auto* key = static_cast<QKeyEvent*>(event);
        int32_t code = VirtualKeyCode(key->key(), key->modifiers());
        if (code == 27) {
            FormKeyDown(this, code, ShiftStateCode(key->modifiers(), Qt::NoButton));
            if (code == 0) return true;
        }
    }
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
        ScheduleActionUpdate();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (sbStatus) SbStatusResize(sbStatus);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) FormShow(this);
}

void TMainForm::FormShow(QObject*) {
    if (!FFirstShow) return;
    FFirstShow = false;
    RunCommandLine();
    if (FBatchExitCode >= 0) return;
    // After the window is on the screen, so the box has a parent to stand over.
    QTimer::singleShot(0, this, [this] { ShowSettingsBackupNotice(); });
}

void TMainForm::ShowSettingsBackupNotice() {
    const std::string backup = TakeSettingsBackupNotice();
    if (backup.empty() || FSelfTest || HasBatchOption(CommandLineParams())) return;
    MessageDlg(this,
               "A beállítások fájlja nem volt olvasható, ezért a program az alapbeállításokkal indult.\n"
               "A régi fájl megmaradt: " +
                   backup,
               mtWarning, mbOK);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A command half done (a save with its questions, a pick on the map, …) would be left to run on
    // a freed window; a script run is stopped instead, by the close query, and the window stays.
    if (CommandWaiting() && InnermostCommandWait() != cwScript) {
        event->ignore();
        ShowStatus(CloseRefusedText());
        return;
    }
    bool canClose = true;
    try {
        FormCloseQuery(this, canClose);
    } catch (...) {
        // Settings that cannot be written are reported; the maps were already answered for, so
        // the close goes on rather than keeping the user from ever quitting.
        LogUnhandledException(this, std::current_exception());
    }
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TMainForm::FormCloseQuery(QObject*, bool& CanClose) {
    // A running script is stopped first; the user closes again once it has ended.
    if (FScriptRunner && FScriptRunner->Running) {
        StopScript();
        CanClose = false;
        return;
    }
    // The script being written goes with the window: its own question is asked first.
    if (TScriptsForm* scripts = ScriptsWindowInstance(); scripts && !scripts->ConfirmDiscard()) {
        CanClose = false;
        return;
    }
    CanClose = CommitCellEdits();
    if (!CanClose) return;
    const TSaveRun run(*this);
    for (auto& m : FMaps)
        if (!ConfirmSaveModified(m.get())) {
            CanClose = false;
            return;
        }
    if (!ConfirmSaveProject()) {
        CanClose = false;
        return;
    }
    if (!WindowPosEnabled) return;
    StoreAllWindowBounds();
    FSettingsWarnings.clear(); // what is not written now is lost with the close: always a box
    SaveSettingsOrTell();
}

void TMainForm::FormDestroy(QObject*) {
    if (FDestroyed) return;
    FDestroyed = true;
    // The tool windows go after the maps: a cell still open there would commit into a freed map
    // as its window goes, so it is dropped while the maps stand, and the windows let go of them.
    EndOpenCellEdits(this, false);
    for (auto& m : FMaps) CloseBoundToolWindows(m.get());
    if (TVelmApplication* app = VelmApp()) app->OnException = nullptr;
    qApp->removeEventFilter(this);
    if (FTools) {
        FTools->ActiveMap = nullptr;
        FTools->OtherMaps.clear();
    }
    for (auto& m : FMaps) ReleaseMap(m.get());
    FDialogPick.reset(); // what waited for the pick is queued, and dropped with the rest
    RemoveAsyncCalls(this);
    DisableUpdateCallbacks();
    // A run still under way ends at its next step; its state stays until it has.
    if (FScriptRunner && !FScriptRunner->Running)
        FScriptRunner.reset();
    else if (FScriptRunner)
        FScriptRunner->Stop();
    if (ApplicationMainForm() == this) SetApplicationMainForm(nullptr);
}

void TMainForm::LogUnhandledException(QObject*, std::exception_ptr error) {
    const bool mapKept = std::exchange(FMapKeptAfterMemoryError, false);
    // A self-test step waits for its command's error: it fails the section there, counted once.
    if (FSelfTestCatching > 0) {
        if (!FSelfTestCaught) FSelfTestCaught = error;
        return;
    }
    const std::string text = BuildStackTrace(error);
    const std::string log = AppendErrorLog(text);
    if (FSelfTest) {
        ++FSelfTestErrorCount;
        FSelfTestLog.push_back("HIBA (kezeletlen): " + text);
        return;
    }
    std::string message = ErrorMessage(error);
    if (message.empty()) message = text.substr(0, text.find('\n'));
    if (mapKept && IsOutOfMemory(error)) message += " A térkép a parancs előtti állapotában maradt.";
    // Without a log file written the box carries the trace itself, so nothing points at a file
    // that holds no entry.
    MessageDlg(this, message + "\n\nRészletek: " + (log.empty() ? text : log), mtError, mbOK);
}
