#include "ui/uColumnWidth.h"

#include "platform/uAppSettings.h"
#include "ui/uWindowPos.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {
// What a cell adds around its text: the style's margin on each side, and a grid line.
int CellExtra(const QAbstractItemView* view) {
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return 2 * margin + 2;
}
} // namespace

int ColumnWidthFor(const QAbstractItemView* view, const QHeaderView* header, int column, int designed,
                   const QString& widest) {
    int width = designed;
    if (!widest.isEmpty())
        width = std::max(width, view->fontMetrics().horizontalAdvance(widest) + CellExtra(view));
    if (header && !header->isHidden()) width = std::max(width, header->sectionSizeHint(column));
    return width;
}

void SetColumnWidthFor(QTableView* view, int column, int designed, const QString& widest) {
    view->setColumnWidth(column, ColumnWidthFor(view, view->horizontalHeader(), column, designed, widest));
}

void SetColumnWidthFor(QTreeView* view, int column, int designed, const QString& widest) {
    view->setColumnWidth(column, ColumnWidthFor(view, view->header(), column, designed, widest));
}

namespace {
const char* const WatchedProperty = "velmColumnsWatched";
const char* const QueuedProperty = "velmColumnsQueued";
const char* const GrowingProperty = "velmColumnsGrowing";
// The columns the user sized, as a list of their numbers.
const char* const UserSizedProperty = "velmColumnsUserSized";
const char* const OwnLeastWidthProperty = "velmOwnLeastWidth";

bool UserSized(const QAbstractItemView* view, int column) {
    return view->property(UserSizedProperty).toList().contains(column);
}

QHeaderView* ColumnHeader(QAbstractItemView* view) {
    if (auto* table = qobject_cast<QTableView*>(view)) return table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(view)) return tree->header();
    return nullptr;
}

void GrowLater(QAbstractItemView* view) {
    if (view->property(QueuedProperty).toBool()) return;
    view->setProperty(QueuedProperty, true);
    QTimer::singleShot(0, view, [view] {
        view->setProperty(QueuedProperty, false);
        GrowColumnsToContents(view);
    });
}
} // namespace

void GrowColumnsToContents(QAbstractItemView* view) {
    QHeaderView* header = view ? ColumnHeader(view) : nullptr;
    if (!header || !view->model()) return;
    view->setProperty(GrowingProperty, true);
    const QSize room = RoomForClient(view->window());
    const int roomWidth = room.isValid() && room.width() > 0 ? room.width() : 1500;
    const int shown = view->isVisible() ? view->viewport()->width() : 0;
    const int columns = view->model()->columnCount();
    // What each shown column wants: its values' and its title's width (a width the user gave it stays).
    std::vector<int> want(size_t(std::max(0, columns)), -1);
    int last = -1;
    for (int c = 0; c < columns; ++c) {
        if (header->isSectionHidden(c)) continue;
        last = c;
        // (A stretching column's width is what the others leave it, not a width of its own.)
        const bool stretches = header->sectionResizeMode(c) == QHeaderView::Stretch;
        int w = stretches ? 0 : header->sectionSize(c);
        if (stretches || !UserSized(view, c)) {
            w = std::max(w, view->sizeHintForColumn(c));
            if (!header->isHidden()) w = std::max(w, header->sectionSizeHint(c));
        }
        want[size_t(c)] = std::min(w, std::max(header->sectionSize(c), roomWidth * 2 / 5));
    }
    // A view whose last column fills it shows its columns side by side without scrolling: the others
    // leave the last one what it wants, or a third of the view.
    const bool fitsView = shown > 0 && last >= 0 && header->stretchLastSection();
    const int leftForOthers = fitsView ? shown - std::min(want[size_t(last)], shown / 3) : 0;
    int stretchWant = 0, fixed = 0;
    bool stretching = false;
    // (Counted from the view's own least width, so that a view filled again does not creep wider.)
    if (!view->property(OwnLeastWidthProperty).isValid())
        view->setProperty(OwnLeastWidthProperty, view->minimumWidth());
    for (int c = 0; c < columns; ++c) {
        if (want[size_t(c)] < 0) continue;
        const int now = header->sectionSize(c);
        // A stretching column has what the others leave it: the view asks for more room instead.
        if (header->sectionResizeMode(c) == QHeaderView::Stretch) {
            stretchWant += want[size_t(c)];
            stretching = true;
            continue;
        }
        int w = want[size_t(c)];
        if (fitsView && c != last) w = std::min(w, std::max(now, leftForOthers));
        if (w > now && !UserSized(view, c)) header->resizeSection(c, w);
        fixed += std::max(w, now);
    }
    // (What the stretching columns have once the others have grown.)
    if (shown > 0 && stretching && stretchWant > shown - fixed) {
        // Never so far that the window would not fit the screen: it could not give the room back. The
        // window at its least width leaves the view at least its width now, less what the window has
        // beyond that (a view that its window's other controls make wider than its own least).
        const QWidget* window = view->window();
        const int windowLeast = window->minimumSizeHint().width();
        const int least = std::max({view->minimumWidth(), view->minimumSizeHint().width(),
                                    view->width() - std::max(0, window->width() - windowLeast)});
        const int spare = roomWidth - windowLeast;
        const int need = std::min(
            {fixed + stretchWant + (view->width() - shown), roomWidth / 2, least + std::max(0, spare)});
        view->setMinimumWidth(std::max(view->property(OwnLeastWidthProperty).toInt(), need));
    }
    view->setProperty(GrowingProperty, false);
}

void NarrowGrownViews(QWidget* window, int width) {
    if (!window) return;
    const auto excess = [window, width] { return window->minimumSizeHint().width() - width; };
    if (excess() <= 0) return;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const int over = excess();
        if (over <= 0) break;
        const QVariant own = view->property(OwnLeastWidthProperty);
        if (view->window() != window || !own.isValid() || view->minimumWidth() <= own.toInt()) continue;
        view->setMinimumWidth(std::max(own.toInt(), view->minimumWidth() - over));
        // The rows around the view count its least width anew.
        for (QLayout* l : window->findChildren<QLayout*>()) l->invalidate();
    }
}

void GrowColumnsAsFilled(QAbstractItemView* view) {
    QHeaderView* header = view ? ColumnHeader(view) : nullptr;
    if (!header || !view->model() || view->property(WatchedProperty).toBool() ||
        view->property(OwnColumnWidthsProperty).toBool() ||
        (header->isHidden() && view->model()->columnCount() <= 1))
        return;
    view->setProperty(WatchedProperty, true);
    QAbstractItemModel* model = view->model();
    const auto later = [view] { GrowLater(view); };
    QObject::connect(model, &QAbstractItemModel::modelReset, view, later);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, later);
    QObject::connect(model, &QAbstractItemModel::dataChanged, view, later);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, later);
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, view, later);
    // A width the user drags stays his.
    QObject::connect(header, &QHeaderView::sectionResized, view, [view](int column, int, int) {
        // (Not one the program sets, nor the stretch of a last column as the view resizes.)
        if (view->property(GrowingProperty).toBool() || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
            return;
        QVariantList sized = view->property(UserSizedProperty).toList();
        if (!sized.contains(column)) sized << column;
        view->setProperty(UserSizedProperty, sized);
    });
    GrowLater(view);
}

QString WidestNumber(int digits, bool negative) {
    // As FormatDecimal writes one: the set decimals after a point.
    const int decimals = std::clamp(AppSettings.Format.decimals, 0, 6);
    const std::string fraction = decimals > 0 ? "." + std::string(size_t(decimals), '8') : std::string();
    return QString::fromStdString((negative ? "-" : "") + std::string(size_t(std::max(1, digits)), '8') +
                                  fraction);
}
