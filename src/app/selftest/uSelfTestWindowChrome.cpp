/*
 * Exercises the live main window and a few dialogs the way a user would: it triggers actions,
 * sends mouse events, moves toolbars and compares the resulting geometry, icons and settings with
 * expected values. Checks go through a TAreaCheck or through Need, and later statements rely on a
 * failed one leaving the section. Because the sections alter real window state and AppSettings,
 * they hand the restoring code to a TPutBack guard before or right after the first change. The
 * toolbar steps share one TToolbarProbe and build on the layout the previous step left, so their
 * order matters. InstallWindowChromeSections at the end ties the bodies to their section numbers.
 */
#include "app/selftest/uSelfTestWindowChrome.h"

#include "app/fMain.h"
#include "app/fPrintArea.h"
#include "app/fSettings.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/uIconPainter.h"
#include "checks/fCheckRules.h"
#include "data/uSelectExpr.h"
#include "edit/uEditTools.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "platform/uToolbarPlaces.h"
#include "ui/uComboWidth.h"
#include "ui/uEditGrid.h"
#include "ui/uWindowPos.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <cmath>
#include <memory>

#include <fmt/format.h>

namespace {

// ---- the map-scale button

bool MapPageReady(const TSettingsForm& dlg, const TTemplate* t) {
    // indexOf gives -1 for a page that is not in the tab widget, so the return expression tests
    // tab >= 0 before it asks for the tab's visibility.
    const int tab = dlg.Pages->indexOf(dlg.tsMap);
    // focusWidget() on the dialog names the child that would hold the focus, so this also works
    // while the dialog is not the active window. The spin box holds whole numbers, hence the
    // rounding: a scale of 1000.4 is expected to show as 1000.
    return dlg.Pages->currentWidget() == dlg.tsMap && tab >= 0 && dlg.Pages->isTabVisible(tab) &&
           dlg.focusWidget() == dlg.seMapScale && t &&
           dlg.seMapScale->value() == static_cast<int>(std::lround(t->mapScale)) &&
           dlg.chkScaleAll->isChecked() && dlg.tsMap->isAncestorOf(dlg.chkScaleAll);
}

// Gives the maps different scales, sets them to 1000 in one call and checks both the reported
// count and the per-map modified flag. Maps without a template have no scale and are left out.
void MapScaleAllMaps(TMainForm& form, const TAreaCheck& check) {
    struct TKept {
        TMapDoc* Doc;
        double Scale;
        bool Modified;
    };
    // Declared before the guard that captures it by reference, so it is destroyed after the guard
    // has run. The Doc pointers do not own anything; the maps stay in form.FMaps.
    std::vector<TKept> kept;
    for (auto& m : form.FMaps)
        if (m->Template) kept.push_back({m.get(), m->Template->mapScale, m->Modified});
    const TPutBack putBack([&kept] {
        for (const TKept& k : kept) {
            k.Doc->Template->mapScale = k.Scale;
            // The flag is written back separately, because the section itself clears it and the
            // scale call sets it.
            k.Doc->SetModified(k.Modified);
        }
    });
    for (size_t i = 0; i < kept.size(); ++i) {
        // The maps get 1000, 2000, 3000 and so on, so the first one already stands at the scale
        // set below and must count as unchanged.
        kept[i].Doc->Template->mapScale = 1000.0 * static_cast<double>(i + 1);
        kept[i].Doc->SetModified(false);
    }
    // With three maps only the second and third change, so 2 is expected. The formula needs at
    // least one map with a template.
    check(form.SetScaleOfAllMaps(1000) == static_cast<int32_t>(kept.size()) - 1,
          "minden térkép: a változott térképek száma");
    // A map that already had the scale must not become modified: index 0 stays clear, the later
    // ones are flagged.
    for (size_t i = 0; i < kept.size(); ++i)
        check(kept[i].Doc->Template->mapScale == 1000 && kept[i].Doc->Modified == (i > 0),
              "minden térkép: méretarány / módosított jelző");
    // Repeating the same scale must be a no-op that reports zero changes.
    check(form.SetScaleOfAllMaps(1000) == 0, "minden térkép: azonos méretaránynál is változott");
}

void MapScaleButton(TMainForm& form) {
    const TAreaCheck check("térkép méretaránya");
    QAction* action = form.Action("acMapScale");
    const QAction* button = FindMenuItem(form, "tbMapScale");
    check(action && button && button->parent() && button->parent()->objectName() == "tbView" &&
              ItemActionName(form, "tbMapScale") == "acMapScale" &&
              action->property("imageIndex").toInt() == 58,
          "gomb");
    // Has to pass before the dialog step, which dereferences FActiveMap.
    check(form.FActiveMap != nullptr, "nincs aktív térkép");

    bool handled = false;
    {
        TMapDoc* active = form.FActiveMap;
        // The inner block ends before the next update call, so the active map is back by the time
        // the action is expected to be enabled again.
        const TPutBack putBack([&form, active] { form.FActiveMap = active; });
        form.FActiveMap = nullptr;
        form.alMainUpdate(action, handled);
        check(!action->isEnabled(), "térkép nélkül engedélyezett");
    }
    form.alMainUpdate(action, handled);
    check(action->isEnabled(), "térképpel tiltott");

    bool verdict = false;
    {
        const TTemplate* t = form.FActiveMap->Template.get();
        // Installed before the trigger because the dialog is inspected while the action runs.
        // verdict starts as false, so the check also fails when the hook is never called.
        SettingsDialogHook = [&verdict, t](TSettingsForm& dlg) { verdict = MapPageReady(dlg, t); };
        // The hook refers to the local verdict, so it must be gone before this function returns.
        const TPutBack unhook([] { SettingsDialogHook = nullptr; });
        action->trigger();
    }
    check(verdict, "nem a Térkép lap / a méretarány mező / a „minden térkép” jelölő");

    MapScaleAllMaps(form, check);
}

// ---- the map context menu

constexpr int32_t DistanceAreaTool = 33;

bool ItemsOf(const TMainForm& form, const std::string& menu, std::initializer_list<const char*> items) {
    // One item in a different menu is enough to fail; an empty list passes.
    for (const char* item : items)
        if (MenuOfItem(form, item) != menu) return false;
    return true;
}

int TopMenuIndex(const TMainForm& form, const char* name) {
    const QList<QAction*> top = form.MainMenu->actions();
    for (int i = 0; i < top.size(); ++i)
        if (top[i]->menu() && top[i]->menu()->objectName() == name) return i;
    // The value is -2 and not -1 because the caller compares one index with another plus one. With
    // -1 a missing Edit menu would give 0 and match a Tools menu standing first; with -2 it gives
    // -1, which no real index equals.
    return -2;
}

void ContextMenuChecks(TMainForm& form, const TAreaCheck& check) {
    // Compares action pointers, not names: the popup item must refer to the very QAction the form
    // uses, so both share one command.
    const auto carries = [&form](const char* item, const char* action) {
        const QAction* a = form.pmMap->findChild<QAction*>(item);
        return a && a->property("targetAction").value<QAction*>() == form.Action(action);
    };
    check(ItemsOf(form, "mnuEdit", {"mnuSearch", "mnuSelectExpr", "mnuSelectAll"}) &&
              carries("mpSelectLayer", "acSelectLayer"),
          "Szerkesztés menü (kijelölés)");
    check(ItemsOf(form, "mnuTools", {"mnuLayers", "mnuAutoFields", "mnuScripts", "mnuSettings"}) &&
              TopMenuIndex(form, "mnuTools") == TopMenuIndex(form, "mnuEdit") + 1,
          "Eszközök menü");
    // Under ActionsContextMenu Qt would pop up the widget's own action list, and under
    // CustomContextMenu it would only emit a signal. Neither is accepted for the map control.
    const Qt::ContextMenuPolicy policy = form.FMapControl->contextMenuPolicy();
    check(carries("mpDelete", "acDelete") && carries("mpSelectExpr", "acSelectExpr") &&
              carries("mpBatchEdit", "acToolBatchEdit") && carries("mpZoomSel", "acZoomSel") &&
              carries("mpPaste", "acPaste") && policy != Qt::ActionsContextMenu &&
              policy != Qt::CustomContextMenu,
          "menüpontok");
}

void MapContextMenu(TMainForm& form) {
    const TAreaCheck check("helyi menü");
    ContextMenuChecks(form, check);
    TMapDoc* doc = form.FActiveMap;
    // A point object is used because a single coordinate says exactly where the cursor must be.
    // The search stops at the first one that is selectable.
    const TMapPoint* point = nullptr;
    if (doc)
        for (const auto& o : doc->Objects)
            if (auto* p = dynamic_cast<const TMapPoint*>(o.get()); p && ObjectSelectable(*doc, p)) {
                point = p;
                break;
            }
    // Also covers the case without an active map, since point then stays null. The guard below
    // uses doc without a test, so this check must come first.
    check(point != nullptr, "nincs pont");

    // The tool, the selection and the view come back also after a failed check.
    const TViewport view = *form.FViewport;
    const TPutBack putBack([&form, doc, view] {
        form.SelectTool(0);
        doc->ClearSelection();
        form.SelectionChanged(&form);
        *form.FViewport = view;
        form.InvalidateMap();
    });
    // The box of a single point has no extent to zoom to, so it is inflated first.
    form.FViewport->ZoomToRect(BoxInflate(BoxOfPoints(TPtArray{TPt{point->X, point->Y}}), 50), 20);
    form.FMapControl->repaint();
    QCoreApplication::processEvents();
    // Read after the zoom, because the pixel position depends on the view. PrepareMapPopup takes
    // whole pixels, hence the rounding to the nearest one.
    const TScreenPt at = form.FViewport->MapToScreen(TPt{point->X, point->Y});
    const int32_t x = static_cast<int32_t>(std::lround(at.X)), y = static_cast<int32_t>(std::lround(at.Y));

    // Picking the tool and then going back to 0 leaves 33 as the last command while no such tool
    // is active. The popup needs that state: the final check shows it is refused while tool 33 is
    // running.
    form.SelectTool(DistanceAreaTool);
    form.SelectTool(0);
    check(form.FLastTool == DistanceAreaTool, "utolsó parancs");
    // Starting from an empty selection proves that the one selected object comes from the popup
    // call.
    doc->ClearSelection();
    check(form.PrepareMapPopup(x, y) && doc->SelectedCount() == 1, "kijelölés a kurzor alatt");
    // A right click away from the object must keep the existing selection, so the count is still
    // 1.
    check(form.PrepareMapPopup(x + 400, y + 300) && doc->SelectedCount() == 1, "a kijelölés marad");
    form.pmMapPopup();
    const std::string repeat = form.mpRepeat->text().toStdString();
    check(form.mpRepeat->isVisible() && repeat == "Ismétlés: " + EditToolName(DistanceAreaTool),
          "Ismétlés: " + repeat);
    form.mpRepeat->trigger();
    check(form.FTools->Tool == DistanceAreaTool, "Ismétlés indítja");
    // Depends on the repeat item having just made tool 33 active; the coordinates are the ones
    // that were accepted before.
    check(!form.PrepareMapPopup(x, y), "más eszköznél nincs helyi menü");
}

// ---- drop-down list widths

void Need(bool condition, const std::string& message) {
    // The message is built before the call even when the condition holds, so its arguments must be
    // valid to evaluate in both cases. Callers use a pointer right after requiring it, so they
    // count on Fail not returning.
    if (!condition) Fail(message);
}

QRect WorkAreaOf(const QWidget* w) {
    QRect area;
    // The centre of the widget decides which screen is meant, so a window that spans two screens
    // belongs to the one holding its middle.
    WorkAreaNear(w->mapToGlobal(w->rect().center()), area);
    return area;
}

void DropListOnScreen(TPrintAreaForm& print, QComboBox* combo, const QString& longItem) {
    // QRect::right() is the last column inside the area, hence the + 1. With a work area of
    // 0..1919 and a frame 500 wide, x becomes 1420 and the frame covers 1420..1919. A widened list
    // opened there must be shifted left to stay on the screen.
    print.move(WorkAreaOf(&print).right() + 1 - print.frameGeometry().width(), print.y());
    QCoreApplication::processEvents();
    // Taken after the move, so it is the work area of the screen the combo is on now.
    const QRect w = WorkAreaOf(combo);
    combo->clear();
    combo->addItems({"1", longItem});
    combo->showPopup();
    // Lets pending events finish before the list is measured, so a position corrected by an event
    // is included.
    QCoreApplication::processEvents();
    // Closes the popup also when one of the checks below fails, before the owning form goes away.
    const TPutBack close([combo] {
        combo->hidePopup();
        QCoreApplication::processEvents();
    });
    QRect list;
    Need(GetDropListRect(combo, list), "a legördülő lista helye nem kérdezhető le");
    Need(list.width() > combo->width(),
         fmt::format("lenyitás: a lista nem szélesedett ki ({}, vezérlő {})", list.width(), combo->width()));
    // Both rectangles use inclusive right edges, so a list ending exactly on the last column of
    // the work area passes.
    Need(list.left() >= w.left() && list.right() <= w.right(),
         fmt::format("lenyitás: a lista kilóg a képernyőről ({}..{}, munkaterület {}..{})", list.left(),
                     list.right(), w.left(), w.right()));
}

bool PickListEditorHooked(TCheckRulesForm& rules) {
    TStringGrid* grid = rules.G;
    if (!grid) return false;
    // The editor is opened in row 0, so an empty grid first needs a row.
    if (grid->rowCount() == 0) grid->AppendRow();
    for (int col = 0; col < grid->ColCount(); ++col) {
        // Only the first column with a pick list is examined; a grid without such a column ends in
        // the false below.
        if (grid->PickList(col).empty()) continue;
        const QModelIndex at = grid->model()->index(0, col);
        // The qualified name selects the overload that takes a model index, whatever a derived
        // class declares under the same name.
        grid->QAbstractItemView::openPersistentEditor(at);
        QCoreApplication::processEvents();
        auto* editor = qobject_cast<QComboBox*>(grid->indexWidget(at));
        // Read before the persistent editor is closed, because closing it releases the widget. A
        // cell editor that is not a combo box gives a null cast and counts as not hooked.
        const bool hooked = editor && IsComboHooked(editor);
        grid->QAbstractItemView::closePersistentEditor(at);
        return hooked;
    }
    return false;
}

// Needs nothing from the main window; the parameter is there so the body has the same form as the
// other sections. The two dialogs it works on are created here and freed on every way out.
void ComboWidths(TMainForm&) {
    auto print = std::make_unique<TPrintAreaForm>();
    auto rules = std::make_unique<TCheckRulesForm>();
    for (QWidget* form : {static_cast<QWidget*>(print.get()), static_cast<QWidget*>(rules.get())}) {
        // Changing a window flag hides a window that is already shown, so it is done before
        // show().
        form->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        form->show();
    }
    QCoreApplication::processEvents();
    QComboBox* combo = print->cbScale;
    TComboWidthHook* hook = ComboWidthHook();
    Need(hook && IsComboHooked(combo), "a kombó nem kapott szélesítő kezelőt");
    // The width set for the drop-down is read back as the minimum width of its list view, where 0
    // means that no widening was requested.
    const auto itemWidth = [combo] { return combo->view()->minimumWidth(); };

    combo->clear();
    combo->addItem("1");
    // Calls the hook's handler directly, so the width is computed without opening the list.
    hook->ComboDropDown(combo);
    Need(itemWidth() == 0, fmt::format("rövid elemek: ItemWidth = {}", itemWidth()));

    const QString longItem(60, 'W');
    combo->addItem(longItem);
    hook->ComboDropDown(combo);
    // The unpadded text width is the lower bound: the list has to show all 60 letters, and it must
    // still fit the work area.
    const int text = QFontMetrics(combo->font()).horizontalAdvance(longItem);
    Need(itemWidth() > combo->width() && itemWidth() >= text && itemWidth() <= WorkAreaOf(combo).width(),
         fmt::format("hosszú elem: ItemWidth = {} (vezérlő {})", itemWidth(), combo->width()));

    // 2000 wide letters exceed the work area by far (at 10 pixels each they take 20000), so the
    // result must be exactly the work area width.
    combo->addItem(QString(2000, 'W'));
    AdjustDropDownWidth(combo);
    Need(itemWidth() == WorkAreaOf(combo).width(),
         fmt::format("nagyon hosszú elem: nincs a képernyőhöz szorítva ({})", itemWidth()));

    // The arguments are left, width and the two limits. 100 + 200 = 300 fits below 1000, so the
    // position stays.
    Need(ClampDropLeft(100, 200, 0, 1000) == 100, "ClampDropLeft: beleférő lista elmozdult");
    // 900 + 200 = 1100 passes the limit by 100, so the list moves left to 800.
    Need(ClampDropLeft(900, 200, 0, 1000) == 800, "ClampDropLeft: jobbra kilógó lista");
    // A list of 1200 cannot fit between 50 and 1000. Aligning it on the right would give -200, so
    // the left limit wins.
    Need(ClampDropLeft(900, 1200, 50, 1000) == 50, "ClampDropLeft: túl széles lista");

    // Runs after the width checks because it replaces the combo's items and moves the form.
    DropListOnScreen(*print, combo, longItem);
    Need(PickListEditorHooked(*rules), "a rács legördülő cellája nem kapott szélesítő kezelőt");
}

// ---- the side panels and their splitters

void SendMouse(TSplitter* splitter, QEvent::Type type, QPoint at) {
    // Qt separates the button that caused an event from the buttons held after it. A press reports
    // left in both, a release reports left as the cause but none held, and a plain move reports
    // none in either.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(splitter->mapToGlobal(at)), button, held, Qt::NoModifier);
    // sendEvent delivers synchronously, so an event object on the stack is enough and the result
    // can be checked at once.
    QCoreApplication::sendEvent(splitter, &event);
}

void SendLeave(TSplitter* splitter) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(splitter, &leave);
}

QPoint HandleMiddle(const TSplitter* splitter) {
    // In the splitter's own coordinates: the middle of its width, at the height of the arrow's
    // centre.
    return {splitter->width() / 2, splitter->ArrowRect().center().y()};
}

void ClickHandle(TSplitter* splitter) {
    // The point is computed once, so press and release fall on the same spot with no move between
    // them, which makes it a click and not a drag.
    const QPoint at = HandleMiddle(splitter);
    SendMouse(splitter, QEvent::MouseButtonPress, at);
    SendMouse(splitter, QEvent::MouseButtonRelease, at);
    QCoreApplication::processEvents();
}

void Relaid(TMainForm& form) {
    // Activating the layout applies pending geometry now; without this the positions read next
    // could still be those from before the panel changed.
    if (QWidget* client = form.pnlMap->parentWidget(); client && client->layout())
        client->layout()->activate();
    QCoreApplication::processEvents();
}

void SidePanels(TMainForm& form) {
    const bool leftHidden = AppSettings.Panels.leftHidden, rightHidden = AppSettings.Panels.rightHidden;
    // The flags go back first, then the window follows them, and SaveSettings comes last so that
    // the stored state is the restored one.
    const TPutBack putBack([&form, leftHidden, rightHidden] {
        AppSettings.Panels.leftHidden = leftHidden;
        AppSettings.Panels.rightHidden = rightHidden;
        form.ApplyPanelVisibility();
        Relaid(form);
        SaveSettings();
    });
    // Both panels must be visible before mapWidth is measured, since that width is the reference
    // for the checks below.
    AppSettings.Panels.leftHidden = AppSettings.Panels.rightHidden = false;
    form.ApplyPanelVisibility();
    Relaid(form);
    const int mapWidth = form.pnlMap->width();
    TSplitter* left = form.splLeft;
    TSplitter* right = form.splRight;
    const QAction* leftAction = form.Action("acLeftPanel");
    const QAction* rightAction = form.Action("acRightPanel");

    const QRect band = left->ArrowRect();
    // The arrow band must leave room at both ends. bottom() is inclusive, so in a splitter 600
    // high the largest accepted value is 599.
    Need(band.top() >= 1 && band.bottom() < left->height(), "a fogantyú a teljes magasság");
    SendMouse(left, QEvent::MouseMove, HandleMiddle(left));
    Need(left->cursor().shape() == Qt::PointingHandCursor, "kurzor: a fogantyún nem kéz");
    SendLeave(left);
    Need(left->cursor().shape() == Qt::SplitHCursor, "kurzor: kilépés után kéz maradt");
    // Enters the handle, leaves, and comes back near the top edge. The hand cursor from the first
    // visit must not survive into the second.
    SendMouse(left, QEvent::MouseMove, HandleMiddle(left));
    SendLeave(left);
    SendMouse(left, QEvent::MouseMove, QPoint(left->width() / 2, 2));
    Need(left->cursor().shape() == Qt::SplitHCursor, "kurzor: újra belépve a fogantyún kívül kéz maradt");

    ClickHandle(left);
    Relaid(form);
    // The panel, the action, the setting and the splitter's own flag must agree. The splitter
    // itself stays visible, as it is what the next click uses to bring the panel back.
    Need(form.pnlLeft->isHidden() && left->isVisible() && !leftAction->isChecked() &&
             AppSettings.Panels.leftHidden && left->Collapsed,
         "bal panel: nem rejtődött el");
    Need(left->x() == 0 && form.pnlMap->x() == left->width() && form.pnlMap->width() > mapWidth,
         fmt::format("bal panel elrejtve: elválasztó {}, térkép {}, {}", left->x(), form.pnlMap->x(),
                     form.pnlMap->width()));

    ClickHandle(left);
    Relaid(form);
    Need(form.pnlLeft->isVisible() && leftAction->isChecked() && !left->Collapsed,
         "bal panel: nem jelent meg");
    // The three widgets must touch without a gap: with a panel of 200 and a splitter of 6, the
    // splitter starts at 200 and the map at 206. The map also returns to its exact starting width.
    Need(form.pnlLeft->x() == 0 && left->x() == form.pnlLeft->width() &&
             form.pnlMap->x() == left->x() + left->width() && form.pnlMap->width() == mapWidth,
         fmt::format("bal panel megjelenítve: sorrend {}, {}, {} (szélesség {}, várt {})", form.pnlLeft->x(),
                     left->x(), form.pnlMap->x(), form.pnlMap->width(), mapWidth));

    const int client = form.pnlMap->parentWidget()->width();
    // The right panel is hidden by the command and shown again by a click, so both ways of
    // switching are covered.
    ExecuteAction(form, "acRightPanel");
    Relaid(form);
    Need(form.pnlRight->isHidden() && right->isVisible() && !rightAction->isChecked() && right->Collapsed,
         "jobb panel: nem rejtődött el");
    // Mirrors the left side: the splitter moves to the right edge of the client area and the map
    // ends where the splitter begins.
    Need(right->x() + right->width() == client && form.pnlMap->x() + form.pnlMap->width() == right->x(),
         fmt::format("jobb panel elrejtve: elválasztó {}, térkép jobb széle {}", right->x(),
                     form.pnlMap->x() + form.pnlMap->width()));

    ClickHandle(right);
    Relaid(form);
    Need(form.pnlRight->isVisible() && form.pnlRight->x() + form.pnlRight->width() == client &&
             right->x() + right->width() == form.pnlRight->x() &&
             form.pnlMap->x() + form.pnlMap->width() == right->x() && form.pnlMap->width() == mapWidth,
         fmt::format("jobb panel megjelenítve: sorrend {}, {} (szélesség {}, várt {})", right->x(),
                     form.pnlRight->x(), form.pnlMap->width(), mapWidth));
}

// ---- toolbar and menu icons

constexpr int32_t IconCount = 81;

// Sums the darkness of an icon as a number that can be compared. A black pixel adds 255, a grey
// one of 128 adds 127, and white adds nothing. Only the red channel is read, so pure red counts as
// no ink.
int64_t InkOf(const QImage& image) {
    QImage canvas(image.size(), QImage::Format_RGB32);
    // The white ground makes transparent pixels count as zero.
    canvas.fill(Qt::white);
    // The temporary painter ends with this statement, so the canvas is complete and free to be
    // read below.
    QPainter(&canvas).drawImage(0, 0, image);
    int64_t ink = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) ink += 255 - qRed(canvas.pixel(x, y));
    return ink;
}

int ImageOfItem(const TMainForm& form, const char* name) {
    const QAction* item = FindMenuItem(form, name);
    // -1000 marks a missing item and stays distinct from the small negative index of an item that
    // exists but has no image.
    return item ? item->property("imageIndex").toInt() : -1000;
}

void IconLists(TMainForm& form) {
    const TImageList& bar = *form.ilToolbar;
    const TImageList& dis = *form.ilToolbarDis;
    const TImageList& menu = *form.ilMenu;
    Need(bar.Count() == IconCount, fmt::format("ikonok száma: {} (várt: {})", bar.Count(), IconCount));
    Need(dis.Count() == IconCount && dis.Resolutions.size() >= 3,
         fmt::format("letiltott ikonok: {} db, {} felbontás", dis.Count(), dis.Resolutions.size()));
    const int64_t enabled = InkOf(bar.Image(28)), disabled = InkOf(dis.Image(28));
    form.FSelfTestLog.push_back(
        fmt::format("     ikon festékmennyisége: engedélyezett {}, letiltott {}", enabled, disabled));
    // The disabled icon must be pale but not blank: with 10000 units of ink enabled, anything from
    // 1 to 5000 passes.
    Need(disabled >= 1 && 2 * disabled <= enabled,
         fmt::format("a letiltott ikon nem elég halvány: {} / {}", disabled, enabled));
    Need(bar.Resolutions.size() >= 3, fmt::format("ikonfelbontások: {}", bar.Resolutions.size()));
    for (int32_t i = 0; i < 10; ++i) {
        QToolBar* toolbar = form.ToolbarByIndex(i);
        Need(toolbar != nullptr, "az eszköztár képlistája: " + std::to_string(i));
        for (QAction* button : toolbar->actions()) {
            // Separators and items without a target action carry no command icon and are skipped.
            const auto* target = button->property("targetAction").value<QAction*>();
            if (button->isSeparator() || !target) continue;
            // The index is taken from the target action while the icon is taken from the button,
            // so this also shows that the button received a picture.
            const int index = target->property("imageIndex").toInt();
            Need(index >= 0 && index < bar.Count() && !button->icon().isNull(),
                 fmt::format("{}: nincs ikon ({})", button->objectName().toStdString(), index));
        }
    }
    // Fixed pairs catch a list that has been shifted, which the range test above would let
    // through. The first entry spells out std::pair because the bare braces after it give no type
    // to deduce.
    for (auto [name, index] : {std::pair{"acToolInsVertex", 13},
                               {"acStatistics", 17},
                               {"acSnapInt", 21},
                               {"acOrthoMode", 22},
                               {"acToolUcs", 23},
                               {"acNew", 26},
                               {"acSymbolize", 57}}) {
        const QAction* a = form.Action(name);
        Need(a && a->property("imageIndex").toInt() == index, "ImageIndex: eltér a manifesttől");
    }
    // The menu list holds each icon twice, 2 * 81 = 162 in all: the normal ones at 0..80 and the
    // pale ones at 81..161. MenuIndexes below relies on this offset.
    Need(menu.Count() == 2 * IconCount && form.FMenuIconCount == IconCount && menu.Width == 16 &&
             menu.Resolutions.size() >= 3,
         fmt::format("menüikonok: {} db, {} képpont, {} felbontás", menu.Count(), menu.Width,
                     menu.Resolutions.size()));
    // The menus take their icons from the menu list: an item with an image shows one.
    const auto hasIcon = [](const QObject* menu, const char* item) {
        // A null menu or a missing item counts as having no icon, so the check fails instead of
        // crashing.
        const QAction* a = menu ? menu->findChild<QAction*>(item) : nullptr;
        return a && !a->icon().isNull();
    };
    Need(hasIcon(form.MainMenu, "mnuSave") && hasIcon(form.pmMap, "mpZoomAll") &&
             hasIcon(form.pmLayers, "pmLayersToolToLayer") && hasIcon(form.pmMaps, "pmMapsSave"),
         "a menük képlistája");
}

// Checks that a menu item switches to the pale half of the menu list when its action is disabled,
// while the action and the toolbar button keep their index.
void MenuIndexes(TMainForm& form) {
    QAction* zoomAll = form.Action("acZoomAll");
    const bool wasEnabled = zoomAll->isEnabled();
    const TPutBack putBack([&form, zoomAll, wasEnabled] {
        zoomAll->setEnabled(wasEnabled);
        // The image indexes follow the enabled state only when this is called, so it has to come
        // after setEnabled.
        form.ReindexActionImages();
    });
    zoomAll->setEnabled(true);
    form.Action("acSave")->setEnabled(true);
    form.ReindexActionImages();
    const int save = ImageOfItem(form, "mnuSave"), zoom = ImageOfItem(form, "mnuZoomAll");
    const int file = ImageOfItem(form, "mnuTbFile");
    // Enabled items use the action's own index. The submenu entry must exist yet have no image, so
    // its index lies between -1000 and 0.
    Need(save == form.Action("acSave")->property("imageIndex").toInt() && zoom == 38 && file < 0 &&
             file > -1000,
         fmt::format("menüpont ikonja: {}, {}, {}", save, zoom, file));
    zoomAll->setEnabled(false);
    form.ReindexActionImages();
    const int pale = ImageOfItem(form, "mnuZoomAll");
    const QAction* button = FindMenuItem(form, "tbZoomAll");
    const int buttonIndex =
        button ? button->property("targetAction").value<QAction*>()->property("imageIndex").toInt() : -1;
    // 38 + 81 = 119 for the disabled item in both the main menu and the map popup; the action and
    // the button behind it still say 38.
    Need(pale == 38 + IconCount &&
             form.pmMap->findChild<QAction*>("mpZoomAll")->property("imageIndex").toInt() == 38 + IconCount &&
             zoomAll->property("imageIndex").toInt() == 38 && buttonIndex == 38,
         fmt::format("letiltott menüpont ikonja: {}, {}", pale, buttonIndex));
    Need(2 * InkOf(form.ilMenu->Image(38 + IconCount)) <= InkOf(form.ilMenu->Image(38)),
         "a letiltott menüikon nem elég halvány");
    zoomAll->setEnabled(true);
    form.ReindexActionImages();
    // Enabling must lead back from 119 to 38, so the offset is not added a second time.
    Need(ImageOfItem(form, "mnuZoomAll") == 38, "újra engedélyezett menüpont ikonja");
}

std::string HintOf(const TMainForm& form, const char* item) {
    const QAction* a = FindMenuItem(form, item);
    // A missing item gives an empty string, so a test for a non-empty hint also catches an absent
    // button.
    return a ? a->toolTip().toStdString() : std::string();
}

void CaptionModes(TMainForm& form) {
    const bool captions = AppSettings.Toolbar.captions;
    const TPutBack putBack([&form, captions] {
        AppSettings.Toolbar.captions = captions;
        form.RelayoutToolbars();
    });
    QToolBar* view = form.ToolbarByIndex(2);
    AppSettings.Toolbar.captions = false;
    form.RelayoutToolbars();
    QCoreApplication::processEvents();
    Need(view->toolButtonStyle() == Qt::ToolButtonIconOnly, "csak ikon mód");
    Need(!HintOf(form, "tbSelect").empty(), "csak ikon mód: üres súgó");
    const std::string open = HintOf(form, "tbOpen"), trim = HintOf(form, "tbTrim");
    // The button shows only the short name while the action keeps its long description of at least
    // 100 bytes. Sizes are in UTF-8 bytes: the nine letters of "Megnyitás" take 10, well within
    // the limit of 40.
    Need(open.rfind("Megnyitás", 0) == 0 && open.find("...") == std::string::npos && open.size() <= 40 &&
             form.Action("acOpen")->toolTip().toUtf8().size() >= 100 && trim == "Levágás" &&
             open == "Megnyitás" && HintOf(form, "tbCut") == "Kivágás (WKT)",
         "a gomb súgója nem rövid: " + open + " / " + trim);
    AppSettings.Toolbar.captions = true;
    form.RelayoutToolbars();
    QCoreApplication::processEvents();
    Need(view->toolButtonStyle() == Qt::ToolButtonTextBesideIcon, "ikon + felirat mód");
}

void ToolbarIcons(TMainForm& form) {
    IconLists(form);
    MenuIndexes(form);
    CaptionModes(form);
}

// ---- the toolbars

// A control's name and its place within its parent, for the failure messages.
std::string Geometry(const QWidget* w) {
    // Accepts null, so a failure message can be built even for a widget that was not found.
    if (!w) return "(nincs)";
    return fmt::format("{}: {}, {}, {} x {}", w->objectName().toStdString(), w->x(), w->y(), w->width(),
                       w->height());
}

int RightOf(const QWidget* w) {
    // The first column past the widget, one more than QRect::right(): x 10 and width 20 give 30.
    // Neighbours therefore touch when the next x equals this value.
    return w->x() + w->width();
}

int BottomOf(const QWidget* w) {
    return w->y() + w->height();
}

bool Wide(const QWidget* w) {
    // A square is neither wide nor tall, so an icon-only button fails both tests and only a
    // caption makes it wide.
    return w->width() > w->height();
}

bool Tall(const QWidget* w) {
    return w->height() > w->width();
}

// The widget of a toolbar item (a button or a separator) by the item's name.
QWidget* ItemWidget(const QToolBar* tb, const char* name) {
    if (!tb) return nullptr;
    for (QAction* item : tb->actions())
        if (item->objectName() == name) return tb->widgetForAction(item);
    return nullptr;
}

// What every step of the toolbar section works with: the window, the check and the dock margin.
struct TToolbarProbe {
    TToolbarProbe(TMainForm& form, const TAreaCheck& check) : Form(form), Check(check) {
        // Whole-number scaling: 96 and 144 dpi give a margin of 1, 192 gives 2. A reported dpi of
        // 0 falls back to 96.
        const int dpi = form.logicalDpiX() > 0 ? form.logicalDpiX() : 96;
        M = dpi / 96;
    }

    // Both members are references, so the window and the check must outlive the probe.
    TMainForm& Form;
    const TAreaCheck& Check;
    int M = 1;

    QToolBar* Bar(int32_t index) const {
        QToolBar* tb = Form.ToolbarByIndex(index);
        Check(tb != nullptr, "nincs eszköztár: " + std::to_string(index));
        return tb;
    }
    QWidget* Item(int32_t bar, const char* name) const {
        QWidget* w = ItemWidget(Bar(bar), name);
        Check(w != nullptr, std::string("nincs gomb: ") + name);
        return w;
    }
    QWidget* Client() const { return Form.centralWidget(); }
    int ClientWidth() const { return Client()->width(); }
    // The status bar's position is in window coordinates while the docks are measured within the
    // central widget, so it is converted before the two are compared.
    int StatusTop() const { return Client()->mapFrom(&Form, Form.sbStatus->pos()).y(); }
    // A hidden widget keeps its last height, so an empty dock has to be counted as 0 explicitly.
    int TopDockHeight() const { return Form.pnlDockTop->isHidden() ? 0 : Form.pnlDockTop->height(); }
    void Relayout() const {
        // Changes in AppSettings reach the widgets only here, and the events are processed so that
        // positions can be read straight afterwards.
        Form.ApplyToolbarLayout();
        QCoreApplication::processEvents();
    }
    // The docks are 0 top, 1 bottom, 2 left and 3 right. target names the neighbour, after picks
    // the side of it, and an empty target means no neighbour; newRow makes the toolbar start a
    // row.
    void Move(const char* name, int32_t dock, const char* target, bool after, bool newRow) const {
        MoveToolbarPlace(AppSettings.ToolbarPlaces, name, dock, target, after, newRow);
        Relayout();
    }
    // Returns a reference into the live settings, so a write changes them at once but shows only
    // after Relayout. An unknown name fails before the negative index could be used.
    TToolbarPlace& Place(const char* name) const {
        const int32_t i = IndexOfToolbarPlace(AppSettings.ToolbarPlaces, name);
        if (i < 0) Check.Fail(std::string("nincs hely: ") + name);
        return AppSettings.ToolbarPlaces[static_cast<size_t>(i)];
    }
    bool Captions(const QToolBar* tb) const { return tb->toolButtonStyle() != Qt::ToolButtonIconOnly; }
};

void DefaultToolbarLayout(const TToolbarProbe& t) {
    TMainForm& form = t.Form;
    const TAreaCheck& check = t.Check;
    const int m = t.M;
    for (int32_t i = 0; i < 10; ++i) {
        QToolBar* tb = t.Bar(i);
        const QAction* toggle = form.ToolbarActionByIndex(i);
        const std::string name = tb->objectName().toStdString();
        check(tb->parentWidget() == form.pnlDockTop && !tb->isHidden() && toggle && toggle->isChecked(),
              "alaphelyzet: " + name);
        check(Wide(tb) && !t.Captions(tb), "alaphelyzet, vízszintes: " + Geometry(tb));
        check(tb->iconSize() == QSize(form.ilToolbar->Width, form.ilToolbar->Width), "képlista: " + name);
        const QWidget* grip = form.ToolbarGripByIndex(i);
        check(grip && grip->parentWidget() == tb, "fogantyú: " + name);
    }
    QToolBar *file = t.Bar(0), *edit = t.Bar(1), *draw = t.Bar(5), *raster = t.Bar(8), *surface = t.Bar(9);
    // The first row starts one margin below the top of the dock, at the left edge.
    check(file->x() == 0 && file->y() == m, "az első eszköztár helye: " + Geometry(file));
    check(edit->x() == RightOf(file) && edit->y() == m, "a második helye: " + Geometry(edit));
    // With a margin of 1 and toolbars 30 high the second row starts at 31.
    check(draw->x() == 0 && draw->y() == m + file->height(), "második sor: " + Geometry(draw));
    check(t.Bar(6)->y() == draw->y(), "második sor: " + Geometry(t.Bar(6)));
    // Depending on the window width the last toolbar either follows its neighbour or wraps to a
    // row of its own, and both are correct.
    check((surface->y() == raster->y() && surface->x() == RightOf(raster)) ||
              (surface->x() == 0 && surface->y() == BottomOf(draw)),
          "Felület eszköztár helye: " + Geometry(surface));

    const auto carries = [&form](const char* button, const char* action) {
        return ItemActionName(form, button) == action;
    };
    const QAction* create = form.Action("acToolTinCreate");
    const QAction* volume = form.Action("acTinVolume");
    const QMenu* menu = form.MainMenu->findChild<QMenu*>("mnuSurface");
    int buttons = 0;
    // Counts commands and separators but no other toolbar entries, so the number can be compared
    // with the matching menu, whose separators are actions too.
    for (const QAction* item : surface->actions())
        if (item->isSeparator() || item->property("targetAction").isValid()) ++buttons;
    check(carries("tbTinCreate", "acToolTinCreate") && create && create->isCheckable() &&
              create->actionGroup() == form.FToolGroup && carries("tbTinRebuild", "acTinRebuild") &&
              carries("tbContourTick", "acToolContourTick") && carries("tbView3D", "acView3D") &&
              carries("tbTinVolume", "acTinVolume") && create->property("imageIndex").toInt() == 67 &&
              volume && volume->property("imageIndex").toInt() == 77 && menu &&
              buttons == menu->actions().size(),
          "Felület eszköztár gombjai");

    // The last toolbar lies in the lowest row, so its bottom edge plus one margin is the dock's
    // height.
    check(!form.pnlDockTop->isHidden() && form.pnlDockTop->y() == 0 &&
              form.pnlDockTop->height() == m + BottomOf(surface),
          "felső dokk: " + Geometry(form.pnlDockTop));
    check(form.pnlDockBottom->isHidden() && form.pnlDockLeft->isHidden() && form.pnlDockRight->isHidden(),
          "üres dokk látszik");
    check(form.pnlMap->y() == form.pnlDockTop->height(),
          "a térkép a felső dokk alatt: " + Geometry(form.pnlMap));
    const QWidget *newButton = t.Item(0, "tbNew"), *open = t.Item(0, "tbOpen");
    check(newButton->x() == RightOf(form.ToolbarGripByIndex(0)) && open->x() == RightOf(newButton) &&
              open->y() == newButton->y(),
          "gombok sorban: " + Geometry(newButton) + "; " + Geometry(open));
    check(newButton->width() == newButton->height(), "csak ikonos gomb: " + Geometry(newButton));
}

void HideAndShowToolbar(const TToolbarProbe& t) {
    TMainForm& form = t.Form;
    QToolBar *view = t.Bar(2), *info = t.Bar(3), *snap = t.Bar(4);
    t.Place("tbInfo").hidden = true;
    t.Relayout();
    t.Check(info->isHidden() && !form.Action("acTbInfo")->isChecked(), "kikapcsolás");
    // The next toolbar moves into the freed place, which works as a check because these three
    // stand next to each other in one row.
    t.Check(snap->x() == RightOf(view), "kikapcsolás után a következő a helyére lép: " + Geometry(snap));
    t.Place("tbInfo").hidden = false;
    t.Relayout();
    t.Check(!info->isHidden() && form.Action("acTbInfo")->isChecked() && snap->x() == RightOf(info),
            "visszakapcsolás");
}

void ToolbarsToTheEdges(const TToolbarProbe& t) {
    TMainForm& form = t.Form;
    const TAreaCheck& check = t.Check;
    const int m = t.M;
    QToolBar *file = t.Bar(0), *edit = t.Bar(1), *view = t.Bar(2), *info = t.Bar(3), *snap = t.Bar(4);
    QWidget *dockLeft = form.pnlDockLeft, *dockRight = form.pnlDockRight, *dockBottom = form.pnlDockBottom;

    t.Move("tbSnap", 2, "", false, false);
    check(snap->parentWidget() == dockLeft && !dockLeft->isHidden(), "balra: szülő");
    check(Tall(snap), "balra: függőleges: " + Geometry(snap));
    // A side dock is the toolbar's width plus one margin on each side: 30 + 2 * 1 = 32. It begins
    // below the top dock.
    check(dockLeft->x() == 0 && dockLeft->width() == snap->width() + 2 * m &&
              dockLeft->y() == form.pnlDockTop->height(),
          "bal dokk: " + Geometry(dockLeft));
    // Whether the side panel is shown depends on the current settings. When it is hidden, the
    // splitter is the widget that must touch the dock.
    if (!form.pnlLeft->isHidden())
        check(form.pnlLeft->x() == dockLeft->width(),
              "a bal panel a dokkon belül: " + Geometry(form.pnlLeft));
    else
        check(form.splLeft->x() == dockLeft->width(),
              "a bal elválasztó a dokkon belül: " + Geometry(form.splLeft));
    const QWidget* grip = form.ToolbarGripByIndex(4);
    QWidget *end = t.Item(4, "tbSnapEnd"), *mid = t.Item(4, "tbSnapMid"), *ucs = t.Item(4, "tbUcs");
    // The buttons must run downwards from the grip; the loop then requires a strictly larger y for
    // each later one.
    bool falling = end->y() == BottomOf(grip) && mid->y() == BottomOf(end) && mid->x() == end->x();
    int last = mid->y();
    for (const char* name : {"tbSnapPerp", "tbSnapInt", "tbOrthoMode", "tbUcs"}) {
        const int y = t.Item(4, name)->y();
        falling = falling && y > last;
        last = y;
    }
    check(falling, "balra: gombok egymás alatt: " + Geometry(grip) + "; " + Geometry(end) + "; " +
                       Geometry(mid) + "; " + Geometry(ucs));
    const QWidget* separator = t.Item(4, "tbSepSnap1");
    // Compared along the direction of flow: in a vertical toolbar the separator is thin in height,
    // and after the return to the top it is thin in width.
    check(separator->height() < end->height(), "balra: elválasztó: " + Geometry(separator));
    check(info->x() == RightOf(view), "balra: a felső sor összezár");

    // Changes only the stored place. The layout is applied once by the next Move, which covers
    // both toolbars.
    MoveToolbarPlace(AppSettings.ToolbarPlaces, "tbInfo", 3, "", false, false);
    t.Move("tbFile", 1, "", false, false);
    check(info->parentWidget() == dockRight && !dockRight->isHidden() && Tall(info),
          "jobbra: " + Geometry(info));
    check(RightOf(dockRight) == t.ClientWidth(), "jobb dokk a szélen: " + Geometry(dockRight));
    if (!form.pnlRight->isHidden())
        check(RightOf(form.pnlRight) == dockRight->x(),
              "a jobb panel a dokkon belül: " + Geometry(form.pnlRight));
    check(file->parentWidget() == dockBottom && !dockBottom->isHidden() && Wide(file),
          "le: " + Geometry(file));
    // The bottom dock has to end exactly where the status bar begins, in the client area's
    // coordinates.
    check(BottomOf(dockBottom) == t.StatusTop() && dockBottom->height() == file->height() + 2 * m,
          "alsó dokk az állapotsor fölött: " + Geometry(dockBottom) + "; " +
              fmt::format("sbStatus: {}, {}, {} x {}", 0, t.StatusTop(), form.sbStatus->width(),
                          form.sbStatus->height()));
    check(BottomOf(dockLeft) == dockBottom->y(), "bal dokk az alsó fölött: " + Geometry(dockLeft));
    check(edit->x() == 0 && edit->y() == m, "fent az első: " + Geometry(edit));

    // With after set to false the toolbar lands in front of tbEdit, at the start of the first row.
    t.Move("tbSnap", 0, "tbEdit", false, false);
    check(snap->parentWidget() == form.pnlDockTop && Wide(snap) && snap->x() == 0 && snap->y() == m,
          "vissza fentre: " + Geometry(snap));
    check(edit->x() == snap->width(), "beszúrás elé: " + Geometry(edit));
    check(dockLeft->isHidden(), "a kiürült bal dokk látszik");
    bool rising = end->x() == RightOf(grip) && ucs->y() == end->y();
    // Starts below zero so that a first button at x 0 would still count as rising.
    last = -1;
    for (const char* name :
         {"tbSnapEnd", "tbSnapMid", "tbSnapPerp", "tbSnapInt", "tbSepSnap1", "tbOrthoMode", "tbUcs"}) {
        const int x = t.Item(4, name)->x();
        rising = rising && x > last;
        last = x;
    }
    check(rising,
          "vissza fentre: gombsorrend: " + Geometry(end) + "; " + Geometry(mid) + "; " + Geometry(ucs));
    check(separator->width() < end->width(), "vissza fentre: elválasztó: " + Geometry(separator));
}

void ToolbarRowsAndCaptions(const TToolbarProbe& t) {
    TMainForm& form = t.Form;
    const TAreaCheck& check = t.Check;
    QToolBar *view = t.Bar(2), *snap = t.Bar(4), *draw = t.Bar(5), *modify = t.Bar(6), *surface = t.Bar(9);
    // Opens a new row at the end, below the last toolbar.
    t.Move("tbView", 0, "", false, true);
    check(view->x() == 0 && view->y() == BottomOf(surface), "új sor: " + Geometry(view));
    t.Move("tbDraw", 0, "tbView", true, false);
    // The toolbar just moved had been the first of its row. Its successor must take over the row
    // break, or the row would merge with the one above.
    check(modify->x() == 0 && modify->y() == t.M + snap->height(), "örökölt sortörés: " + Geometry(modify));
    check(draw->y() == view->y() && draw->x() == view->width(), "mögé: " + Geometry(draw));

    AppSettings.Toolbar.captions = true;
    t.Relayout();
    const QToolBar* edit = t.Bar(1);
    const QWidget* undo = t.Item(1, "tbUndo");
    check(edit->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && Wide(undo),
          "feliratmód: " + Geometry(undo));
    // Relies on tbInfo still being in the right dock from the previous step: toolbars at the side
    // stay icon-only even with captions on.
    const QWidget* measure = t.Item(3, "tbMeasure");
    check(!t.Captions(t.Bar(3)) && !Wide(measure), "oldalt nincs felirat: " + Geometry(measure));
    for (int32_t i = 0; i < 10; ++i) {
        const QToolBar* tb = t.Bar(i);
        if (tb->parentWidget() == form.pnlDockTop)
            check(tb->x() == 0 || RightOf(tb) <= t.ClientWidth(), "tördelés: " + Geometry(tb));
    }
}

void ToolbarDropTargets(const TToolbarProbe& t) {
    TMainForm& form = t.Form;
    const TAreaCheck& check = t.Check;
    // Goes back to the default icon-only layout, because the positions probed below are derived
    // from it.
    AppSettings.Toolbar.captions = false;
    DefaultToolbarPlaces(AppSettings.ToolbarPlaces);
    t.Relayout();
    int32_t dock = -1;
    std::string target;
    bool after = false, newRow = false;
    QRect marker;
    // Each call overwrites the shared result variables, so they are checked before the next probe.
    const auto probe = [&](QPoint at, int32_t dragged) {
        return form.TrackToolbarDrag(at, dragged, dock, target, after, newRow, marker);
    };
    const QToolBar* edit = t.Bar(1);
    // Two pixels inside the left edge of a toolbar means dropping in front of it, so after must be
    // false.
    bool valid = probe(QPoint(edit->x() + 2, edit->height() / 2), 7);
    check(valid && dock == 0 && target == "tbEdit" && !after && !newRow, "célhely: eszköztár elé: " + target);
    check(marker.width() > 0 && marker.height() == edit->height(), "célhely: a jelző mérete");

    // How many toolbars fit in the first row depends on the window width, so the last one is
    // looked up: the largest x among those at y == M. Index 0 is a valid start because it stands
    // in that row.
    int32_t rowEnd = 0;
    for (int32_t i = 0; i < 10; ++i)
        if (t.Bar(i)->y() == t.M && t.Bar(i)->x() >= t.Bar(rowEnd)->x()) rowEnd = i;
    const int width = t.ClientWidth(), top = t.TopDockHeight(), status = t.StatusTop();
    valid = probe(QPoint(width - 3, 3), 7);
    check(valid && dock == 0 && target == ToolbarNames[static_cast<size_t>(rowEnd)] && after && !newRow,
          "célhely: a sor végére: " + target);
    // Just below the top dock is still a drop target and asks for an additional row.
    valid = probe(QPoint(width / 2, top + 4), 0);
    check(valid && dock == 0 && newRow, "célhely: új sor a dokk alatt");
    // Halfway between the top dock and the status bar, 3 pixels from the edge. The left dock is
    // empty, so there is no neighbour to name.
    valid = probe(QPoint(3, (top + status) / 2), 0);
    check(valid && dock == 2 && target.empty() && !newRow, "célhely: üres bal szél");
    check(marker.left() == 0 && marker.top() == top, "célhely: jelző a bal szélen");
    valid = probe(QPoint(width / 2, status - 3), 0);
    check(valid && dock == 1, "célhely: alsó szél");
    // The middle of the map is far from each edge and must be refused, so a toolbar dropped there
    // has no new place.
    valid = probe(QPoint(width / 2, (top + status) / 2), 0);
    check(!valid, "célhely: a térkép közepén nincs");
}

void ToolbarDragsAndCommands(const TToolbarProbe& t) {
    TMainForm& form = t.Form;
    const TAreaCheck& check = t.Check;
    QToolBar *snap = t.Bar(4), *edit = t.Bar(1);
    // Sets by hand the state a drag in progress would have, since no real mouse press is sent.
    form.FDragToolbar = 4;
    form.FDragMoved = true;
    form.FDropTarget.clear();
    QRect marker;
    // Tracking writes its result into the form's own drop fields, which EndToolbarDrag then
    // applies when the drop is valid.
    form.FDragValid =
        form.TrackToolbarDrag(QPoint(t.ClientWidth() - 3, (t.TopDockHeight() + t.StatusTop()) / 2), 4,
                              form.FDragDock, form.FDropTarget, form.FDropAfter, form.FDropNewRow, marker);
    form.EndToolbarDrag(form.FDragValid);
    QCoreApplication::processEvents();
    check(snap->parentWidget() == form.pnlDockRight && Tall(snap) && form.FDragToolbar < 0 &&
              form.pnlTbDrop->isHidden(),
          "húzás a jobb szélre: " + Geometry(snap));

    form.FDragToolbar = 2;
    form.FDragMoved = true;
    // Ending with false must leave the toolbar where it was and still clear the drag state.
    form.EndToolbarDrag(false);
    check(t.Bar(2)->parentWidget() == form.pnlDockTop && form.FDragToolbar < 0, "megszakított húzás");

    QAction *top = form.Action("acTbDockTop"), *bottom = form.Action("acTbDockBottom"),
            *right = form.Action("acTbDockRight");
    form.pmToolbarsPopup(t.Item(4, "tbSnapEnd"));
    // The command for the dock the toolbar already occupies is disabled, the others are offered.
    check(form.FPopupToolbar == 4 && !right->isEnabled() && top->isEnabled(),
          "helyi menü: az eszköztár és a helye");
    bool handled = false;
    // The regular update of the actions must not undo what the popup has just disabled.
    form.alMainUpdate(right, handled);
    form.alMainUpdate(top, handled);
    check(!right->isEnabled() && top->isEnabled(), "helyi menü: a tiltás a frissítés után is él");
    form.AcToolbarDock(bottom);
    QCoreApplication::processEvents();
    check(snap->parentWidget() == form.pnlDockBottom && Wide(snap),
          "helyi menü: áthelyezés le: " + Geometry(snap));
    form.alMainUpdate(top, handled);
    // Once the move is done no toolbar is remembered, and the dock commands are disabled until the
    // popup is opened again.
    check(form.FPopupToolbar < 0 && !top->isEnabled() && !bottom->isEnabled(),
          "helyi menü: áthelyezés után nincs megfogott eszköztár");
    // Called directly, past the disabled action, to show that the handler itself ignores the
    // command without a remembered toolbar.
    form.AcToolbarDock(top);
    QCoreApplication::processEvents();
    check(snap->parentWidget() == form.pnlDockBottom, "megfogott eszköztár nélkül nincs áthelyezés");

    QAction* captions = form.Action("acTbCaptions");
    const QAction* captionsItem = form.pmToolbars->findChild<QAction*>("mpTbCaptions");
    ExecuteAction(form, "acTbCaptions");
    QCoreApplication::processEvents();
    check(AppSettings.Toolbar.captions && captions->isChecked() && t.Captions(edit) && captionsItem &&
              captionsItem->property("targetAction").value<QAction*>() == captions,
          "feliratok be a helyi menüből");
    ExecuteAction(form, "acTbCaptions");
    QCoreApplication::processEvents();
    check(!AppSettings.Toolbar.captions && !captions->isChecked() && !t.Captions(edit),
          "feliratok ki a helyi menüből");
    ExecuteAction(form, "acTbLabel");
    QCoreApplication::processEvents();
    check(t.Bar(7)->isHidden() && !form.Action("acTbLabel")->isChecked(), "kapcsoló parancs");
    // At this point one toolbar is hidden and another sits at the bottom, so the reset has both
    // kinds of change to undo.
    ExecuteAction(form, "acTbReset");
    QCoreApplication::processEvents();
    bool reset = true;
    for (int32_t i = 0; i < 10; ++i)
        reset = reset && !t.Bar(i)->isHidden() && t.Bar(i)->parentWidget() == form.pnlDockTop;
    const QToolBar* draw = t.Bar(5);
    check(reset && draw->x() == 0 && draw->y() == t.M + t.Bar(0)->height() &&
              form.Action("acTbLabel")->isChecked() && form.pnlDockBottom->isHidden(),
          "alaphelyzet parancs");
}

void Toolbars(TMainForm& form) {
    const TAreaCheck check("eszköztárak");
    // A full copy, because the steps rearrange and reset the live list.
    const TToolbarPlaces places = AppSettings.ToolbarPlaces;
    const bool captions = AppSettings.Toolbar.captions;
    const TPutBack putBack([&form, places, captions] {
        // A check that fails in mid-drag leaves the drag open, so it is cancelled before the saved
        // places return. Storing comes last and writes the restored layout.
        form.EndToolbarDrag(false);
        form.FDragMoved = false;
        form.pnlTbDrop->hide();
        AppSettings.ToolbarPlaces = places;
        AppSettings.Toolbar.captions = captions;
        form.ApplyToolbarLayout();
        QCoreApplication::processEvents();
        form.PersistToolbarLayout();
    });
    const TToolbarProbe t(form, check);
    // Starts from the default layout without captions, whatever the user has set, since the
    // expected positions assume it.
    AppSettings.Toolbar.captions = false;
    DefaultToolbarPlaces(AppSettings.ToolbarPlaces);
    t.Relayout();
    DefaultToolbarLayout(t);
    HideAndShowToolbar(t);
    // Leaves tbInfo on the right and tbFile at the bottom; the next step needs that arrangement.
    ToolbarsToTheEdges(t);
    ToolbarRowsAndCaptions(t);
    ToolbarDropTargets(t);
    ToolbarDragsAndCommands(t);
}

} // namespace

// A body is attached to its row by section number, and the order of the calls here follows those
// numbers.
void InstallWindowChromeSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 79, ToolbarIcons);
    SetSectionBody(rows, 93, MapContextMenu);
    SetSectionBody(rows, 97, SidePanels);
    SetSectionBody(rows, 116, ComboWidths);
    SetSectionBody(rows, 128, Toolbars);
    SetSectionBody(rows, 136, MapScaleButton);
}
