#include "ui/uComboWidth.h"

#include "ui/uWindowPos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {
const char* const HookedProperty = "VELM_COMBOHOOK";       // on a hooked combo box
const char* const ListProperty = "VELM_COMBOLIST";         // on a hooked combo's list window
const char* const FormDoneProperty = "VELM_COMBOSHOOKED";  // on a window after its first show
const char* const PickListProperty = "VELM_PICKLISTWATCH"; // on an item view's viewport

// Extra room beside the widest item, at 96 DPI.
constexpr int ItemMargin = 12;

QPointer<TComboWidthHook>& Hook() {
    static QPointer<TComboWidthHook> hook;
    return hook;
}

// The list window: the popup frame around the combo's view.
QWidget* ListWindowOf(const QComboBox* combo) {
    QWidget* list = combo->view() ? combo->view()->window() : nullptr;
    return list && list != combo->window() ? list : nullptr;
}

// Moves a list window back inside the work area of the screen nearest its top-left corner.
void ClampListWindow(QWidget* list) {
    const QRect g = list->geometry();
    QRect area;
    if (!WorkAreaNear(g.topLeft(), area)) return;
    const int left = ClampDropLeft(g.x(), g.width(), area.x(), area.x() + area.width());
    if (left != g.x()) list->move(left, g.y());
}

class TDropListClamp : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched->isWidgetType())
            ClampListWindow(static_cast<QWidget*>(watched));
        return false;
    }
};
} // namespace

bool TComboWidthHook::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->property(ListProperty).toBool()) {
            if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget())) ComboDropDown(combo);
        } else if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
                   !w->property(FormDoneProperty).toBool()) {
            w->setProperty(FormDoneProperty, true);
            FormFirstShow(w);
        }
    } else if (type == QEvent::ChildPolished && watched->property(PickListProperty).toBool()) {
        // A grid's in-place editor, made by its delegate when an edit begins.
        if (auto* combo = qobject_cast<QComboBox*>(static_cast<QChildEvent*>(event)->child()))
            HookCombo(combo);
    }
    return false;
}

void TComboWidthHook::FormFirstShow(QWidget* form) {
    HookCombos(form);
}

void TComboWidthHook::ComboDropDown(QObject* sender) {
    auto* combo = qobject_cast<QComboBox*>(sender);
    if (!combo) return;
    AdjustDropDownWidth(combo);
    InstallDropListClamp(combo);
    // The list is already placed when its show is announced: the widened list is clamped now.
    if (QWidget* list = ListWindowOf(combo)) ClampListWindow(list);
}

void InstallComboWidthHook() {
    if (Hook() || !QCoreApplication::instance()) return;
    Hook() = new TComboWidthHook(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Hook());
}

void RemoveComboWidthHook() {
    if (!Hook()) return;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(Hook());
    delete Hook().data();
}

TComboWidthHook* ComboWidthHook() {
    return Hook().data();
}

void HookCombos(QObject* component) {
    for (QObject* child : component->children()) {
        if (!child->isWidgetType()) continue;
        auto* w = static_cast<QWidget*>(child);
        // Other windows, the combos' own lists among them, meet their own first show.
        if (w->isWindow()) continue;
        if (auto* combo = qobject_cast<QComboBox*>(w)) HookCombo(combo);
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            view->viewport()->setProperty(PickListProperty, true);
        HookCombos(w);
    }
}

void HookCombo(QComboBox* combo) {
    if (!combo || combo->property(ComboOwnDropDownProperty).toBool() || IsComboHooked(combo)) return;
    QWidget* list = ListWindowOf(combo);
    if (!list) return;
    combo->setProperty(HookedProperty, true);
    list->setProperty(ListProperty, true);
}

void AdjustDropDownWidth(QComboBox* combo) {
    if (!combo || !combo->window()->windowHandle()) return;
    const QFontMetrics metrics(combo->font());
    int w = 0;
    for (int i = 0; i < combo->count(); ++i) w = std::max(w, metrics.horizontalAdvance(combo->itemText(i)));
    const int dpi = combo->logicalDpiX() > 0 ? combo->logicalDpiX() : 96;
    w += ItemMargin * dpi / 96;
    if (combo->count() > combo->maxVisibleItems())
        w += combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
    QRect area;
    if (WorkAreaNear(combo->mapToGlobal(combo->rect().center()), area)) w = std::min(w, area.width());
    const int before = combo->view()->minimumWidth();
    combo->view()->setMinimumWidth(w > combo->width() ? w : 0);
    // Qt opens the list at least as wide as its frame's minimum: a list already placed grows now,
    // and one that Qt placed by the wider items of an earlier drop shrinks back.
    if (QWidget* list = ListWindowOf(combo)) {
        if (list->layout()) list->layout()->activate();
        const int least = list->minimumSizeHint().width();
        const int wanted = combo->view()->minimumWidth() < before ? std::max(combo->width(), least)
                                                                  : std::max(list->width(), least);
        if (wanted != list->width()) list->resize(wanted, list->height());
    }
}

void NarrowContentBoxes(QWidget* window, int width) {
    if (!window) return;
    const auto excess = [window, width] { return window->minimumSizeHint().width() - width; };
    if (excess() <= 0) return;
    std::vector<QComboBox*> boxes;
    for (QComboBox* c : window->findChildren<QComboBox*>())
        if (c->window() == window && (c->sizeAdjustPolicy() == QComboBox::AdjustToContents ||
                                      c->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow))
            boxes.push_back(c);
    const auto least = [](const QComboBox* c) {
        return c->minimumWidth() > 0 ? c->minimumWidth() : c->minimumSizeHint().width();
    };
    std::stable_sort(boxes.begin(), boxes.end(),
                     [&least](const QComboBox* a, const QComboBox* b) { return least(a) > least(b); });
    for (QComboBox* c : boxes) {
        const int over = excess();
        if (over <= 0) break;
        const QFontMetrics metrics(c->font());
        int widest = 0;
        for (int i = 0; i < c->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(c->itemText(i)));
        const int floor =
            c->minimumSizeHint().width() - widest + metrics.horizontalAdvance(QString(10, QChar('x')));
        const int narrowed = std::max(floor, least(c) - over);
        if (narrowed >= least(c)) continue;
        c->setMinimumWidth(narrowed);
        // The rows around the box count its least width anew.
        for (QLayout* l : window->findChildren<QLayout*>()) l->invalidate();
    }
}

void InstallDropListClamp(QComboBox* combo) {
    QWidget* list = combo ? ListWindowOf(combo) : nullptr;
    if (!list || list->property(DropClampProperty).isValid()) return;
    auto* clamp = new TDropListClamp(list);
    clamp->setObjectName(DropClampProperty);
    list->installEventFilter(clamp);
    list->setProperty(DropClampProperty, true);
}

int ClampDropLeft(int left, int width, int minLeft, int maxRight) {
    if (left + width > maxRight) left = maxRight - width;
    return std::max(left, minLeft);
}

bool IsComboHooked(const QComboBox* combo) {
    return combo && combo->property(HookedProperty).toBool();
}

bool GetDropListRect(const QComboBox* combo, QRect& rect) {
    const QWidget* list = combo ? ListWindowOf(combo) : nullptr;
    // The list window is made at the first drop.
    if (!list || !list->testAttribute(Qt::WA_WState_Created)) return false;
    rect = list->geometry();
    return true;
}
