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
#include <QTabWidget>
#include <QToolBar>

#include <cmath>
#include <memory>

#include <fmt/format.h>

namespace {

// ---- the map-scale button

bool MapPageReady(const TSettingsForm& dlg, const TTemplate* t) {
    const int tab = dlg.Pages->indexOf(dlg.tsMap);
    return dlg.Pages->currentWidget() == dlg.tsMap && tab >= 0 && dlg.Pages->isTabVisible(tab) &&
           dlg.focusWidget() == dlg.seMapScale && t &&
           dlg.seMapScale->value() == static_cast<int>(std::lround(t->mapScale)) &&
           dlg.chkScaleAll->isChecked() && dlg.tsMap->isAncestorOf(dlg.chkScaleAll);
}

void MapScaleAllMaps(TMainForm& form, const TAreaCheck& check) {
    struct TKept {
        TMapDoc* Doc;
        double Scale;
        bool Modified;
    };
    std::vector<TKept> kept;
    for (auto& m : form.FMaps)
        if (m->Template) kept.push_back({m.get(), m->Template->mapScale, m->Modified});
    const TPutBack putBack([&kept] {
        for (const TKept& k : kept) {
            k.Doc->Template->mapScale = k.Scale;
            k.Doc->SetModified(k.Modified);
        }
    });
    for (size_t i = 0; i < kept.size(); ++i) {
        kept[i].Doc->Template->mapScale = 1000.0 * static_cast<double>(i + 1);
        kept[i].Doc->SetModified(false);
    }
    check(form.SetScaleOfAllMaps(1000) == static_cast<int32_t>(kept.size()) - 1,
          "minden térkép: a változott térképek száma");
    for (size_t i = 0; i < kept.size(); ++i)
        check(kept[i].Doc->Template->mapScale == 1000 && kept[i].Doc->Modified == (i > 0),
              "minden térkép: méretarány / módosított jelző");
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
    check(form.FActiveMap != nullptr, "nincs aktív térkép");

    bool handled = false;
    {
        TMapDoc* active = form.FActiveMap;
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
        SettingsDialogHook = [&verdict, t](TSettingsForm& dlg) { verdict = MapPageReady(dlg, t); };
        const TPutBack unhook([] { SettingsDialogHook = nullptr; });
        action->trigger();
    }
    check(verdict, "nem a Térkép lap / a méretarány mező / a „minden térkép” jelölő");

    MapScaleAllMaps(form, check);
}

// ---- the map context menu

constexpr int32_t DistanceAreaTool = 33;

bool ItemsOf(const TMainForm& form, const std::string& menu, std::initializer_list<const char*> items) {
    for (const char* item : items)
        if (MenuOfItem(form, item) != menu) return false;
    return true;
}

int TopMenuIndex(const TMainForm& form, const char* name) {
    const QList<QAction*> top = form.MainMenu->actions();
    for (int i = 0; i < top.size(); ++i)
        if (top[i]->menu() && top[i]->menu()->objectName() == name) return i;
    return -2;
}

void ContextMenuChecks(TMainForm& form, const TAreaCheck& check) {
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
    const TMapPoint* point = nullptr;
    if (doc)
        for (const auto& o : doc->Objects)
            if (auto* p = dynamic_cast<const TMapPoint*>(o.get()); p && ObjectSelectable(*doc, p)) {
                point = p;
                break;
            }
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
    form.FViewport->ZoomToRect(BoxInflate(BoxOfPoints(TPtArray{TPt{point->X, point->Y}}), 50), 20);
    form.FMapControl->repaint();
    QCoreApplication::processEvents();
    const TScreenPt at = form.FViewport->MapToScreen(TPt{point->X, point->Y});
    const int32_t x = static_cast<int32_t>(std::lround(at.X)), y = static_cast<int32_t>(std::lround(at.Y));

    form.SelectTool(DistanceAreaTool);
    form.SelectTool(0);
    check(form.FLastTool == DistanceAreaTool, "utolsó parancs");
    doc->ClearSelection();
    check(form.PrepareMapPopup(x, y) && doc->SelectedCount() == 1, "kijelölés a kurzor alatt");
    check(form.PrepareMapPopup(x + 400, y + 300) && doc->SelectedCount() == 1, "a kijelölés marad");
    form.pmMapPopup();
    const std::string repeat = form.mpRepeat->text().toStdString();
    check(form.mpRepeat->isVisible() && repeat == "Ismétlés: " + EditToolName(DistanceAreaTool),
          "Ismétlés: " + repeat);
    form.mpRepeat->trigger();
    check(form.FTools->Tool == DistanceAreaTool, "Ismétlés indítja");
    check(!form.PrepareMapPopup(x, y), "más eszköznél nincs helyi menü");
}

// ---- drop-down list widths

void Need(bool condition, const std::string& message) {
    if (!condition) Fail(message);
}

QRect WorkAreaOf(const QWidget* w) {
    QRect area;
    WorkAreaNear(w->mapToGlobal(w->rect().center()), area);
    return area;
}

void DropListOnScreen(TPrintAreaForm& print, QComboBox* combo, const QString& longItem) {
    print.move(WorkAreaOf(&print).right() + 1 - print.frameGeometry().width(), print.y());
    QCoreApplication::processEvents();
    const QRect w = WorkAreaOf(combo);
    combo->clear();
    combo->addItems({"1", longItem});
    combo->showPopup();
    QCoreApplication::processEvents();
    const TPutBack close([combo] {
        combo->hidePopup();
        QCoreApplication::processEvents();
    });
    QRect list;
    Need(GetDropListRect(combo, list), "a legördülő lista helye nem kérdezhető le");
    Need(list.width() > combo->width(),
         fmt::format("lenyitás: a lista nem szélesedett ki ({}, vezérlő {})", list.width(), combo->width()));
    Need(list.left() >= w.left() && list.right() <= w.right(),
         fmt::format("lenyitás: a lista kilóg a képernyőről ({}..{}, munkaterület {}..{})", list.left(),
                     list.right(), w.left(), w.right()));
}

bool PickListEditorHooked(TCheckRulesForm& rules) {
    TStringGrid* grid = rules.G;
    if (!grid) return false;
    if (grid->rowCount() == 0) grid->AppendRow();
    for (int col = 0; col < grid->ColCount(); ++col) {
        if (grid->PickList(col).empty()) continue;
        const QModelIndex at = grid->model()->index(0, col);
        grid->QAbstractItemView::openPersistentEditor(at);
        QCoreApplication::processEvents();
        auto* editor = qobject_cast<QComboBox*>(grid->indexWidget(at));
        const bool hooked = editor && IsComboHooked(editor);
        grid->QAbstractItemView::closePersistentEditor(at);
        return hooked;
    }
    return false;
}

void ComboWidths(TMainForm&) {
    auto print = std::make_unique<TPrintAreaForm>();
    auto rules = std::make_unique<TCheckRulesForm>();
    for (QWidget* form : {static_cast<QWidget*>(print.get()), static_cast<QWidget*>(rules.get())}) {
        form->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        form->show();
    }
    QCoreApplication::processEvents();
    QComboBox* combo = print->cbScale;
    TComboWidthHook* hook = ComboWidthHook();
    Need(hook && IsComboHooked(combo), "a kombó nem kapott szélesítő kezelőt");
    const auto itemWidth = [combo] { return combo->view()->minimumWidth(); };

    combo->clear();
    combo->addItem("1");
    hook->ComboDropDown(combo);
    Need(itemWidth() == 0, fmt::format("rövid elemek: ItemWidth = {}", itemWidth()));

    const QString longItem(60, 'W');
    combo->addItem(longItem);
    hook->ComboDropDown(combo);
    const int text = QFontMetrics(combo->font()).horizontalAdvance(longItem);
    Need(itemWidth() > combo->width() && itemWidth() >= text && itemWidth() <= WorkAreaOf(combo).width(),
         fmt::format("hosszú elem: ItemWidth = {} (vezérlő {})", itemWidth(), combo->width()));

    combo->addItem(QString(2000, 'W'));
    AdjustDropDownWidth(combo);
    Need(itemWidth() == WorkAreaOf(combo).width(),
         fmt::format("nagyon hosszú elem: nincs a képernyőhöz szorítva ({})", itemWidth()));

    Need(ClampDropLeft(100, 200, 0, 1000) == 100, "ClampDropLeft: beleférő lista elmozdult");
    Need(ClampDropLeft(900, 200, 0, 1000) == 800, "ClampDropLeft: jobbra kilógó lista");
    Need(ClampDropLeft(900, 1200, 50, 1000) == 50, "ClampDropLeft: túl széles lista");

    DropListOnScreen(*print, combo, longItem);
    Need(PickListEditorHooked(*rules), "a rács legördülő cellája nem kapott szélesítő kezelőt");
}

// ---- the side panels and their splitters

void SendMouse(TSplitter* splitter, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(splitter->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(splitter, &event);
}

void SendLeave(TSplitter* splitter) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(splitter, &leave);
}

QPoint HandleMiddle(const TSplitter* splitter) {
    return {splitter->width() / 2, splitter->ArrowRect().center().y()};
}

void ClickHandle(TSplitter* splitter) {
    const QPoint at = HandleMiddle(splitter);
    SendMouse(splitter, QEvent::MouseButtonPress, at);
    SendMouse(splitter, QEvent::MouseButtonRelease, at);
    QCoreApplication::processEvents();
}

void Relaid(TMainForm& form) {
    if (QWidget* client = form.pnlMap->parentWidget(); client && client->layout())
        client->layout()->activate();
    QCoreApplication::processEvents();
}

void SidePanels(TMainForm& form) {
    const bool leftHidden = AppSettings.Panels.leftHidden, rightHidden = AppSettings.Panels.rightHidden;
    const TPutBack putBack([&form, leftHidden, rightHidden] {
        AppSettings.Panels.leftHidden = leftHidden;
        AppSettings.Panels.rightHidden = rightHidden;
        form.ApplyPanelVisibility();
        Relaid(form);
        SaveSettings();
    });
    AppSettings.Panels.leftHidden = AppSettings.Panels.rightHidden = false;
    form.ApplyPanelVisibility();
    Relaid(form);
    const int mapWidth = form.pnlMap->width();
    TSplitter* left = form.splLeft;
    TSplitter* right = form.splRight;
    const QAction* leftAction = form.Action("acLeftPanel");
    const QAction* rightAction = form.Action("acRightPanel");

    const QRect band = left->ArrowRect();
    Need(band.top() >= 1 && band.bottom() < left->height(), "a fogantyú a teljes magasság");
    SendMouse(left, QEvent::MouseMove, HandleMiddle(left));
    Need(left->cursor().shape() == Qt::PointingHandCursor, "kurzor: a fogantyún nem kéz");
    SendLeave(left);
    Need(left->cursor().shape() == Qt::SplitHCursor, "kurzor: kilépés után kéz maradt");
    SendMouse(left, QEvent::MouseMove, HandleMiddle(left));
    SendLeave(left);
    SendMouse(left, QEvent::MouseMove, QPoint(left->width() / 2, 2));
    Need(left->cursor().shape() == Qt::SplitHCursor, "kurzor: újra belépve a fogantyún kívül kéz maradt");

    ClickHandle(left);
    Relaid(form);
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
    Need(form.pnlLeft->x() == 0 && left->x() == form.pnlLeft->width() &&
             form.pnlMap->x() == left->x() + left->width() && form.pnlMap->width() == mapWidth,
         fmt::format("bal panel megjelenítve: sorrend {}, {}, {} (szélesség {}, várt {})", form.pnlLeft->x(),
                     left->x(), form.pnlMap->x(), form.pnlMap->width(), mapWidth));

    const int client = form.pnlMap->parentWidget()->width();
    ExecuteAction(form, "acRightPanel");
    Relaid(form);
    Need(form.pnlRight->isHidden() && right->isVisible() && !rightAction->isChecked() && right->Collapsed,
         "jobb panel: nem rejtődött el");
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

int64_t InkOf(const QImage& image) {
    QImage canvas(image.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter(&canvas).drawImage(0, 0, image);
    int64_t ink = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) ink += 255 - qRed(canvas.pixel(x, y));
    return ink;
}

int ImageOfItem(const TMainForm& form, const char* name) {
    const QAction* item = FindMenuItem(form, name);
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
    Need(disabled >= 1 && 2 * disabled <= enabled,
         fmt::format("a letiltott ikon nem elég halvány: {} / {}", disabled, enabled));
    Need(bar.Resolutions.size() >= 3, fmt::format("ikonfelbontások: {}", bar.Resolutions.size()));
    for (int32_t i = 0; i < 10; ++i) {
        QToolBar* toolbar = form.ToolbarByIndex(i);
        Need(toolbar != nullptr, "az eszköztár képlistája: " + std::to_string(i));
        for (QAction* button : toolbar->actions()) {
            const auto* target = button->property("targetAction").value<QAction*>();
            if (button->isSeparator() || !target) continue;
            const int index = target->property("imageIndex").toInt();
            Need(index >= 0 && index < bar.Count() && !button->icon().isNull(),
                 fmt::format("{}: nincs ikon ({})", button->objectName().toStdString(), index));
        }
    }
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
    Need(menu.Count() == 2 * IconCount && form.FMenuIconCount == IconCount && menu.Width == 16 &&
             menu.Resolutions.size() >= 3,
         fmt::format("menüikonok: {} db, {} képpont, {} felbontás", menu.Count(), menu.Width,
                     menu.Resolutions.size()));
    // The menus take their icons from the menu list: an item with an image shows one.
    const auto hasIcon = [](const QObject* menu, const char* item) {
        const QAction* a = menu ? menu->findChild<QAction*>(item) : nullptr;
        return a && !a->icon().isNull();
    };
    Need(hasIcon(form.MainMenu, "mnuSave") && hasIcon(form.pmMap, "mpZoomAll") &&
             hasIcon(form.pmLayers, "pmLayersToolToLayer") && hasIcon(form.pmMaps, "pmMapsSave"),
         "a menük képlistája");
}

void MenuIndexes(TMainForm& form) {
    QAction* zoomAll = form.Action("acZoomAll");
    const bool wasEnabled = zoomAll->isEnabled();
    const TPutBack putBack([&form, zoomAll, wasEnabled] {
        zoomAll->setEnabled(wasEnabled);
        form.ReindexActionImages();
    });
    zoomAll->setEnabled(true);
    form.Action("acSave")->setEnabled(true);
    form.ReindexActionImages();
    const int save = ImageOfItem(form, "mnuSave"), zoom = ImageOfItem(form, "mnuZoomAll");
    const int file = ImageOfItem(form, "mnuTbFile");
    Need(save == form.Action("acSave")->property("imageIndex").toInt() && zoom == 38 && file < 0 &&
             file > -1000,
         fmt::format("menüpont ikonja: {}, {}, {}", save, zoom, file));
    zoomAll->setEnabled(false);
    form.ReindexActionImages();
    const int pale = ImageOfItem(form, "mnuZoomAll");
    const QAction* button = FindMenuItem(form, "tbZoomAll");
    const int buttonIndex =
        button ? button->property("targetAction").value<QAction*>()->property("imageIndex").toInt() : -1;
    Need(pale == 38 + IconCount &&
             form.pmMap->findChild<QAction*>("mpZoomAll")->property("imageIndex").toInt() == 38 + IconCount &&
             zoomAll->property("imageIndex").toInt() == 38 && buttonIndex == 38,
         fmt::format("letiltott menüpont ikonja: {}, {}", pale, buttonIndex));
    Need(2 * InkOf(form.ilMenu->Image(38 + IconCount)) <= InkOf(form.ilMenu->Image(38)),
         "a letiltott menüikon nem elég halvány");
    zoomAll->setEnabled(true);
    form.ReindexActionImages();
    Need(ImageOfItem(form, "mnuZoomAll") == 38, "újra engedélyezett menüpont ikonja");
}

std::string HintOf(const TMainForm& form, const char* item) {
    const QAction* a = FindMenuItem(form, item);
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

} // namespace

void InstallWindowChromeSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 79, ToolbarIcons);
    SetSectionBody(rows, 93, MapContextMenu);
    SetSectionBody(rows, 97, SidePanels);
    SetSectionBody(rows, 116, ComboWidths);
    SetSectionBody(rows, 136, MapScaleButton);
}
