// TMainForm: the window's images (toolbar and menu icons, the maps-list markers, the themed check
// boxes) and the wiring of the side panels: the maps and layers lists with their menus, the layer
// options and the property grid.
#include "app/fMain.h"

#include "app/uIconPainter.h"
#include "app/uVelmApp.h"
#include "platform/uAppSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <tuple>

namespace {
// Lets the window adjust how a row of a flat list is drawn (bold, grey, its image).
class TRowDrawDelegate : public QStyledItemDelegate {
public:
    // The list is also the Qt parent, so the delegate is deleted with it.
    TRowDrawDelegate(QTreeWidget* list, std::function<void(QTreeWidgetItem*, QStyleOptionViewItem&)> onDraw)
        : QStyledItemDelegate(list), List(list), OnDraw(std::move(onDraw)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base class fills in the option from the item first; OnDraw then overrides parts of
        // it. In the other order its font and icon changes would be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        // The row number is taken as a top-level index, which holds for a flat list. Child items
        // would be matched to the wrong row.
        if (QTreeWidgetItem* item = List->topLevelItem(index.row())) OnDraw(item, *option);
    }

private:
    QTreeWidget* List;
    std::function<void(QTreeWidgetItem*, QStyleOptionViewItem&)> OnDraw;
};

// Rows dragged inside a list: the window decides and reorders its own data, so the view never
// moves an item itself (the drop is answered as a copy).
class TListDropFilter : public QObject {
public:
    // The parent owns the filter. OnOver decides whether a drag from the given source is welcome,
    // and OnDrop does the reordering.
    TListDropFilter(QObject* parent, std::function<bool(QObject*)> onOver,
                    std::function<void(QObject*, QPoint)> onDrop)
        : QObject(parent), OnOver(std::move(onOver)), OnDrop(std::move(onDrop)) {}

protected:
    // The drag and drop events end here: returning true keeps them from the view, which would
    // otherwise apply its own rules. Other events go on untouched.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so the one cast fits both events.
            auto* e = static_cast<QDragMoveEvent*>(event);
            if (OnOver(e->source())) {
                e->setDropAction(Qt::CopyAction);
                e->accept();
            } else {
                e->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            // The answer matters to the source list: after a drag that ends as a move, Qt's item
            // view removes the dragged rows itself, although the window has already reordered
            // them.
            e->setDropAction(Qt::CopyAction);
            e->accept();
            // The position is relative to the viewport the filter is installed on, which is what
            // itemAt in the drop handler expects.
            OnDrop(e->source(), e->position().toPoint());
            return true;
        }
        default:
            return false;
        }
    }

private:
    std::function<bool(QObject*)> OnOver;
    std::function<void(QObject*, QPoint)> OnDrop;
};

// Single selection fits handlers that work with one dragged row. Edit triggers are off, so a
// double click does not open a text editor in the row.
void MakeDraggableList(QTreeWidget* list) {
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDropIndicatorShown(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::CopyAction);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
}
} // namespace

void TMainForm::WireSidePanelActions() {
    // Loaded first, so the image lists exist before the delegates that draw from them are
    // installed.
    LoadMainImages();

    lvMaps->setToolTip(
        "Pipa: látható; dupla kattintás: aktív térkép; sorrend: húzással vagy a nyilakkal (a "
        "lista teteje rajzolódik felülre, az aktív mindig legfelül); jobb gomb: térkép műveletek");
    btnMapUp->setToolTip("Feljebb (felülre rajzolódik)");
    btnMapDown->setToolTip("Lejjebb");
    lvLayers->setToolTip(
        "Pipa: látható; kijelölés: aktív réteg; lakat, szürke név: zárolt; sorrend: húzással "
        "(a rajzolás sorrendje); jobb gomb: réteg műveletek");
    chkHideEmptyLayers->setToolTip("Üres rétegek elrejtése");
    chkLayerCounts->setToolTip("Elemszám megjelenítése");
    // The label's font is copied, changed and set back, as font() gives no write access.
    QFont bold = lblActiveLayer->font();
    bold.setBold(true);
    lblActiveLayer->setFont(bold);
    for (QTreeWidget* list : {lvMaps, lvLayers}) MakeDraggableList(list);
    // setItemDelegate does not take ownership; the list passed to the constructor does. The
    // delegate hands the row's drawing to the window's own method.
    lvMaps->setItemDelegate(new TRowDrawDelegate(
        lvMaps, [this](QTreeWidgetItem* item, QStyleOptionViewItem& o) { LvMapsCustomDrawItem(item, o); }));
    lvLayers->setItemDelegate(
        new TRowDrawDelegate(lvLayers, [this](QTreeWidgetItem* item, QStyleOptionViewItem& o) {
            LvLayersCustomDrawItem(item, o);
        }));
    using TDragOver = void (TMainForm::*)(QObject*, bool&);
    using TDragDrop = void (TMainForm::*)(QObject*, int32_t, int32_t);
    // The two lists share one wiring. Method pointers keep the difference between them in this
    // table, so another draggable list would need just one more row.
    const std::tuple<QTreeWidget*, TDragOver, TDragDrop> drags[] = {
        {lvMaps, &TMainForm::LvMapsDragOver, &TMainForm::LvMapsDragDrop},
        {lvLayers, &TMainForm::LvLayersDragOver, &TMainForm::LvLayersDragDrop}};
    for (const auto& drag : drags) {
        QTreeWidget* list = std::get<0>(drag);
        const TDragOver over = std::get<1>(drag);
        const TDragDrop drop = std::get<2>(drag);
        // Qt delivers an item view's drag events to its viewport, so the filter goes there;
        // installed on the list itself it would miss them.
        list->viewport()->installEventFilter(new TListDropFilter(
            list,
            [this, over](QObject* source) {
                // Starts as false, so a handler that leaves the value alone refuses the drag.
                bool accept = false;
                (this->*over)(source, accept);
                return accept;
            },
            [this, drop](QObject* source, QPoint p) { (this->*drop)(source, p.x(), p.y()); }));
    }

    // The handler takes no item from the signal; it works from the selected row.
    connect(lvMaps, &QTreeWidget::itemDoubleClicked, this, Guarded(this, [this] { LvMapsDblClick(lvMaps); }));
    connect(btnMapUp, &QPushButton::clicked, this, Guarded(this, [this] { btnMapUpClick(btnMapUp); }));
    connect(btnMapDown, &QPushButton::clicked, this, Guarded(this, [this] { btnMapDownClick(btnMapDown); }));
    connect(pmMaps, &QMenu::aboutToShow, this, Guarded(this, [this] { pmMapsPopup(); }));
    connect(pmLayers, &QMenu::aboutToShow, this, Guarded(this, [this] { pmLayersPopup(); }));
    // The signal's column number is dropped, so a change in any column of a layer row reaches the
    // handler.
    connect(lvLayers, &QTreeWidget::itemChanged, this,
            Guarded(this, [this](QTreeWidgetItem* item, int) { LvLayersItemChecked(item); }));
    // Qt sends this signal with a null item when the list loses its current row, for instance when
    // it is cleared, so LvLayersSelectItem must accept nullptr.
    connect(
        lvLayers, &QTreeWidget::currentItemChanged, this,
        Guarded(this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) { LvLayersSelectItem(item, true); }));
    for (QCheckBox* box : {chkHideEmptyLayers, chkLayerCounts})
        connect(box, &QCheckBox::toggled, this, Guarded(this, [this, box] { ChkLayerOptsChange(box); }));

    // Key and value columns, as the key/value editor showed them: no numbered header.
    vleAttr->horizontalHeader()->hide();
    // itemChanged also fires when the program fills the grid, hence the FFillingLists test. Column
    // 1 holds the values; an edit there is passed on with the key text from column 0 of the same
    // row.
    connect(vleAttr, &QTableWidget::itemChanged, this, Guarded(this, [this](QTableWidgetItem* item) {
                if (FFillingLists || !item || item->column() != 1) return;
                QTableWidgetItem* key = vleAttr->item(item->row(), 0);
                if (key)
                    AttrValidate(vleAttr, 1, item->row(), key->text().toStdString(),
                                 item->text().toStdString());
            }));

    // Handlers of one signature, wired in the loop below. The names acSelectLayer and
    // acLayerSelect lead to the same method. A new panel command needs a row here, and its name in
    // a category list below if it is to be grouped.
    const std::vector<std::pair<const char*, void (TMainForm::*)(QObject*)>> handlers = {
        {"acMapZoom", &TMainForm::MiMapZoom},
        {"acMapSolo", &TMainForm::MiMapSolo},
        {"acMapsShowAll", &TMainForm::MiMapsShowAll},
        {"acMapRename", &TMainForm::MiMapRename},
        {"acMapFolder", &TMainForm::MiMapFolder},
        {"acMapUp", &TMainForm::MiMapUp},
        {"acMapDown", &TMainForm::MiMapDown},
        {"acLayerZoom", &TMainForm::MiLayerZoom},
        {"acLayerLock", &TMainForm::MiLayerLock},
        {"acLayerSolo", &TMainForm::MiLayerSolo},
        {"acLayersShowAll", &TMainForm::MiLayersShowAll},
        {"acLayerPrev", &TMainForm::MiLayerPrev},
        {"acSelLayerCurrent", &TMainForm::MiSelLayerCurrent},
        {"acSelLayerOff", &TMainForm::MiSelLayerOff},
        {"acSelLayerIso", &TMainForm::MiSelLayerIso},
        {"acLayerRename", &TMainForm::MiLayerRename},
        {"acLayerProps", &TMainForm::MiLayerProps},
        {"acLayerTable", &TMainForm::MiLayerTable},
        {"acLayerExport", &TMainForm::MiLayerExport},
        {"acSelectLayer", &TMainForm::MiSelectLayer},
        {"acLayerSelect", &TMainForm::MiSelectLayer},
        {"acManual", &TMainForm::acManualExecute},
    };
    // The method pointer is copied into the lambda because this vector is gone when the method
    // returns. The handlers receive the window itself as their sender.
    for (const auto& [name, handler] : handlers)
        ConnectCommand(name, [this, h = handler] { (this->*h)(this); });
    // The categories are set apart from the handlers: acMapRemove gets one here without being in
    // the table above. A name with no action is skipped.
    for (const char* name : {"acMapZoom", "acMapSolo", "acMapsShowAll", "acMapRename", "acMapFolder",
                             "acMapUp", "acMapDown", "acMapRemove"})
        if (QAction* a = Action(name)) a->setProperty("category", "Térkép panel");
    for (const char* name : {"acLayerZoom", "acLayerLock", "acLayerSolo", "acLayersShowAll", "acLayerPrev",
                             "acSelLayerCurrent", "acSelLayerOff", "acSelLayerIso", "acLayerRename",
                             "acLayerProps", "acLayerTable", "acLayerExport", "acLayerSelect"})
        if (QAction* a = Action(name)) a->setProperty("category", "Réteg panel");
}

namespace {
// Dynamic properties on the main window: the first holds the background colour the current icons
// were made for, the second tells that the palette watch is installed.
const char* const IconBackgroundProperty = "velmIconBackground";
const char* const PaletteWatchedProperty = "velmPaletteWatched";

// A desktop that switches its scheme while the program runs: the tool icons are lifted against the
// new colours (or shown as drawn again), the layer icons painted anew.
class TPaletteWatch : public QObject {
public:
    // The watch is a child of the window it filters, so it lives exactly as long as it is needed
    // and has to be stored nowhere.
    explicit TPaletteWatch(TMainForm* form) : QObject(form), Form(form) { form->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // One scheme change can send several palette events. LoadMainImages records the new
        // colour, so the first event does the work and the next ones find equal values and stop
        // here.
        if (watched == Form && (type == QEvent::PaletteChange || type == QEvent::ApplicationPaletteChange) &&
            Form->property(IconBackgroundProperty).toUInt() != IconBackgroundColour()) {
            Form->LoadMainImages();
            // The rows are rebuilt after the images, so they pick up the new icon list.
            Form->RebuildLayerList();
        }
        // The event is just observed; the window still has to handle it.
        return false;
    }

private:
    TMainForm* Form;
};
} // namespace

// Runs at start and again after a change of colours. New lists replace the old ones as a whole, so
// no icon made for the earlier background is left among them.
void TMainForm::LoadMainImages() {
    ilToolbar = std::make_shared<TImageList>();
    ilToolbarDis = std::make_shared<TImageList>();
    ilMenu = std::make_shared<TImageList>();
    ilMaps = std::make_shared<TImageList>();
    ilLayers = std::make_shared<TImageList>();
    LoadToolbarIcons(*ilToolbar);
    LoadDisabledToolbarIcons(*ilToolbarDis);
    // The menu list starts empty, so its first painted icon is at 0; the faded copies follow the
    // FMenuIconCount opaque ones.
    FMenuImageBase = 0;
    FMenuIconCount = LoadMenuIcons(*ilMenu);
    PaintMapMarkers(*ilMaps);
    PrepareIconList(*ilLayers);
    // The views take their icon size from the lists just filled, so this must follow the painting.
    lvMaps->setIconSize(QSize(ilMaps->Width, ilMaps->Height));
    lvLayers->setIconSize(QSize(ilLayers->Width, ilLayers->Height));
    setProperty(IconBackgroundProperty, uint(IconBackgroundColour()));
    // This method runs again on each change of colours; the property keeps a second watch from
    // being added.
    if (!property(PaletteWatchedProperty).toBool()) {
        setProperty(PaletteWatchedProperty, true);
        new TPaletteWatch(this);
    }
    // Last, because the actions' icons are built from the lists loaded above.
    ApplyActionImages();
}

void TMainForm::ApplyActionImages() {
    // A toolbar button shows the toolbar icon, faded from the disabled list while disabled; a menu
    // item the menu icon, faded from the second half of the menu list.
    auto combined = [](const TImageList& normal, int32_t i, const TImageList& faded, int32_t j) {
        QIcon icon;
        // Both states are added in each resolution, so QIcon can choose the size that fits the
        // screen. Giving the disabled picture explicitly keeps Qt from making its own greyed one.
        for (int32_t s : normal.Resolutions) {
            icon.addPixmap(QPixmap::fromImage(normal.Image(i, s)), QIcon::Normal);
            icon.addPixmap(QPixmap::fromImage(faded.Image(j, s)), QIcon::Disabled);
        }
        return icon;
    };
    // An item without a target action gives -1 and keeps its present icon. A target whose
    // imageIndex is not set reads as 0, the first image, so a target meant to have no icon needs a
    // negative value.
    auto imageOf = [](QAction* item) {
        QAction* target = item->property("targetAction").value<QAction*>();
        return target ? target->property("imageIndex").toInt() : -1;
    };
    // The range test leaves the icon alone when the index has no image in the list. The disabled
    // list must match the normal one index for index, since i is used for both.
    for (QToolBar* tb : FToolbars)
        for (QAction* item : tb->actions())
            if (const int32_t i = imageOf(item); i >= 0 && i < ilToolbar->Count())
                item->setIcon(combined(*ilToolbar, i, *ilToolbarDis, i));
    // findChildren also goes down into submenus. With 40 menu icons and a base of 0, image 3 takes
    // its normal picture from 3 and its faded one from 43; the test against FMenuIconCount keeps
    // an index out of the faded half.
    for (QObject* menus : std::initializer_list<QObject*>{MainMenu, pmMap, pmLayers, pmMaps})
        for (QAction* item : menus->findChildren<QAction*>())
            if (const int32_t i = imageOf(item); i >= 0 && i < FMenuIconCount)
                item->setIcon(
                    combined(*ilMenu, FMenuImageBase + i, *ilMenu, FMenuImageBase + i + FMenuIconCount));
}

void TMainForm::LoadLayerListOptions() {
    // The old value is put back at the end, not simply false, so a call made while the lists are
    // being filled does not lower the flag too early.
    const bool filling = FFillingLists;
    FFillingLists = true;
    // setChecked raises toggled when the state changes, and that signal is wired to
    // ChkLayerOptsChange. The flag marks such a change as loading and not the user's choice.
    chkHideEmptyLayers->setChecked(AppSettings.LayerList.hideEmpty);
    chkLayerCounts->setChecked(AppSettings.LayerList.counts);
    FFillingLists = filling;
}

// The leading :: is needed in the calls: inside the class the plain name finds this method, which
// takes no arguments, and hides the global function. Each list has its own set of state images.
void TMainForm::InstallThemedCheckBoxes() {
    ::InstallThemedCheckBoxes(lvMaps, FMapStateImages);
    ::InstallThemedCheckBoxes(lvLayers, FLayerStateImages);
}
