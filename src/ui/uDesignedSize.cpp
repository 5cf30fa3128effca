#include "ui/uDesignedSize.h"

#include "ui/uColumnWidth.h"
#include "ui/uWindowPos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
const char* const DesignedProperty = "velmDesignedSize";
// On a wrapped label: the least height it had of its own before its lines were counted.
const char* const OwnLeastHeightProperty = "velmOwnLeastHeight";
const char* const FitQueuedProperty = "velmFitQueued";
const char* const WholeTextProperty = "velmWholeText";
// On a window: its item views follow their contents.
const char* const ColumnsWatchedProperty = "velmViewsWatched";

// The least size follows the layout whenever it is reckoned anew (content, font or style changed);
// the window opens at least at its layout's own size.
class TDesignedSizeKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            GrowToLayout(w);
            break;
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Show:
            KeepLeastSize(w);
            break;
        default:
            break;
        }
        return false;
    }

    static void KeepLeastSize(QWidget* w) {
        const QSize least = LeastSizeOf(w);
        if (least.isValid() && w->minimumSize() != least) w->setMinimumSize(least);
    }

    // Before its first show (Qt would make a window that was given no size of its own at most two
    // thirds of the screen): as large as its layout would like, within the screen, and not below
    // its least size.
    static void GrowToLayout(QWidget* w) {
        KeepLeastSize(w);
        const QSize designed = DesignedSizeOf(w);
        QSize size = w->testAttribute(Qt::WA_Resized) ? w->size() : designed;
        size = size.expandedTo(w->sizeHint());
        const QSize room = RoomForClient(w);
        if (room.isValid() && !room.isEmpty()) size = size.boundedTo(room);
        size = size.expandedTo(w->minimumSize());
        if (size != w->size() || !w->testAttribute(Qt::WA_Resized)) w->resize(size);
    }
};

TDesignedSizeKeeper* SizeKeeper() {
    static QPointer<TDesignedSizeKeeper> keeper;
    if (!keeper) keeper = new TDesignedSizeKeeper(QCoreApplication::instance());
    return keeper;
}

// The height of a wrapped label's lines at a width, with its frame and margins (the label's own
// height for width counts its least height in, which here is the answer being made).
int LinesHeight(const QLabel* label, int width) {
    const QRect inside = label->contentsRect();
    const int margin = label->margin();
    int indent = label->indent();
    if (indent < 0) indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance('x') / 2 : 0;
    const Qt::Alignment h = label->alignment() & Qt::AlignHorizontal_Mask;
    const bool indented = h != Qt::AlignHCenter && h != Qt::AlignJustify;
    const int room =
        std::max(1, width - (label->width() - inside.width()) - 2 * margin - (indented ? indent : 0));
    int lines = 0;
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        doc.setTextWidth(room);
        lines = int(std::ceil(doc.size().height()));
    } else {
        lines = label->fontMetrics()
                    .boundingRect(0, 0, room, 1 << 20,
                                  int(label->alignment()) | Qt::TextWordWrap | Qt::TextExpandTabs, text)
                    .height();
    }
    return lines + (label->height() - inside.height()) + 2 * margin;
}

// A wrapped label's least height: its own and its lines' at the width, within its greatest height.
void FitWrappedLabel(QLabel* label, int width) {
    // A window narrower than its least width (the size its native window was made at, which the window
    // system may tell it late) lays its texts out at widths it never shows.
    const QWidget* window = label->window();
    if (width <= 0 || window->width() < window->minimumWidth()) return;
    QVariant own = label->property(OwnLeastHeightProperty);
    if (!own.isValid()) {
        own = label->minimumHeight();
        label->setProperty(OwnLeastHeightProperty, own);
    }
    const int lines = LinesHeight(label, width);
    const int need = std::min(std::max(own.toInt(), lines), label->maximumHeight());
    if (label->minimumHeight() != need) label->setMinimumHeight(need);
}

// Once the layouts have settled: the widths a window's layouts pass a label on their way (as its
// boxes and grids take their widths at its show) would raise the window's least height for lines it
// never shows, and the window, grown for them, would keep the height.
void FitWrappedLabelLater(QLabel* label) {
    if (label->property(FitQueuedProperty).isValid()) return;
    label->setProperty(FitQueuedProperty, true);
    QTimer::singleShot(0, label, [label] {
        label->setProperty(FitQueuedProperty, QVariant());
        FitWrappedLabel(label, label->width());
    });
}

// Before the window is mapped (it has its layout's widths then): it opens at the height its texts'
// lines need there, not a moment later at another.
void FitWrappedLabelsNow(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->wordWrap() || label->window() != window || !label->isVisibleTo(window)) continue;
        const int before = label->minimumHeight();
        FitWrappedLabel(label, label->width());
        if (label->minimumHeight() == before) continue;
        // Each box around it lays itself out before the one it lies in, up to the window, which takes
        // its new least size now.
        for (QWidget* p = label->parentWidget(); p; p = p->parentWidget()) {
            QCoreApplication::sendPostedEvents(p, QEvent::LayoutRequest);
            if (p == window) break;
        }
    }
}

class TTextFit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!watched->isWidgetType()) return false;
        if (type == QEvent::Resize) {
            // A new width.
            if (auto* label = Wrapped(watched)) FitWrappedLabelLater(label);
        } else if (type == QEvent::Show) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) FitWrappedLabelsNow(w);
            // A window's first show: its grids follow what they are filled with.
            if (w->isWindow() && !w->property(ColumnsWatchedProperty).toBool()) {
                w->setProperty(ColumnsWatchedProperty, true);
                for (QAbstractItemView* view : w->findChildren<QAbstractItemView*>())
                    if (view->window() == w) GrowColumnsAsFilled(view);
            }
        } else if (type == QEvent::LayoutRequest) {
            // A new text at the same width: the label asks its parent's layout for another size.
            for (QObject* child : watched->children())
                if (auto* label = Wrapped(child); label && label->isVisible()) FitWrappedLabelLater(label);
        }
        return false;
    }

private:
    static QLabel* Wrapped(QObject* o) {
        auto* label = qobject_cast<QLabel*>(o);
        return label && label->wordWrap() && !label->isWindow() ? label : nullptr;
    }
};

QPointer<TTextFit>& TextFit() {
    static QPointer<TTextFit> fit;
    return fit;
}

// What a line edit adds to its text's width: Qt makes its preferred width from 17 letters x and
// these (its frame, its margins, the buttons it carries beside its text).
int TextRoomExtra(const QLineEdit* box) {
    return box->sizeHint().width() - 17 * box->fontMetrics().horizontalAdvance(QLatin1Char('x'));
}

void FitWholeText(QLineEdit* box) {
    const QString text = box->text();
    int width = box->fontMetrics().horizontalAdvance(text) + TextRoomExtra(box) + 1;
    const QSize room = RoomForClient(box->window());
    if (room.isValid() && room.width() > 0) width = std::min(width, room.width() / 2);
    const int own = box->property(WholeTextProperty).toInt();
    if (box->minimumWidth() != std::max(own, width)) box->setMinimumWidth(std::max(own, width));
}

// A box's text set while its signals are blocked (as a form fills itself) is met when it is drawn,
// and a new font as it comes.
class TWholeTextKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint || type == QEvent::Show || type == QEvent::Polish ||
            type == QEvent::FontChange || type == QEvent::StyleChange)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) FitWholeText(box);
        return false;
    }
};

TWholeTextKeeper* WholeTextKeeper() {
    static QPointer<TWholeTextKeeper> keeper;
    if (!keeper) keeper = new TWholeTextKeeper(QCoreApplication::instance());
    return keeper;
}
} // namespace

void SetDesignedSize(QWidget* window, QSize designed) {
    if (!window) return;
    const bool kept = window->property(DesignedProperty).isValid();
    window->setProperty(DesignedProperty, designed);
    if (!kept) window->installEventFilter(SizeKeeper());
    if (!window->testAttribute(Qt::WA_Resized)) window->resize(designed.expandedTo(window->minimumSize()));
    if (window->testAttribute(Qt::WA_WState_Polished)) TDesignedSizeKeeper::KeepLeastSize(window);
}

QSize DesignedSizeOf(const QWidget* window) {
    const QVariant v = window ? window->property(DesignedProperty) : QVariant();
    return v.isValid() ? v.toSize() : QSize();
}

QSize LeastSizeOf(const QWidget* window) {
    if (!window) return {};
    QSize designed = DesignedSizeOf(window);
    if (!designed.isValid()) designed = QSize(0, 0);
    const QSize room = RoomForClient(window);
    if (room.isValid() && !room.isEmpty()) designed = designed.boundedTo(room);
    return designed.expandedTo(window->minimumSizeHint());
}

void InstallTextFit() {
    if (TextFit() || !QCoreApplication::instance()) return;
    TextFit() = new TTextFit(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(TextFit());
}

void RemoveTextFit() {
    if (!TextFit()) return;
    QCoreApplication::instance()->removeEventFilter(TextFit());
    delete TextFit().data();
}

void KeepTextWhole(QLineEdit* box) {
    if (!box) return;
    if (box->property(WholeTextProperty).isValid()) {
        FitWholeText(box);
        return;
    }
    box->setProperty(WholeTextProperty, box->minimumWidth());
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { FitWholeText(box); });
    box->installEventFilter(WholeTextKeeper());
    FitWholeText(box);
}
