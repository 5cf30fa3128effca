#include "ui/uScrollBody.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

const char* const ScrollableProperty = "velmScrollableBody";

// The body is sized here, not by QScrollArea's own resizing: that one gives a body whose captions
// wrap (height for width) its preferred height, so such a form would scroll even where the window
// has the room for its least height.
class TScrollingBody : public QScrollArea {
public:
    explicit TScrollingBody(int cap) : Cap(cap) {
        setObjectName("sbBody");
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    QSize sizeHint() const override {
        const QWidget* body = widget();
        if (!body) return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return body->sizeHint().expandedTo(body->minimumSizeHint()) + QSize(frame, frame);
    }

    // The whole least width, and as much of the least height as the area keeps (Cap, but a few
    // lines at least).
    QSize minimumSizeHint() const override {
        const QWidget* body = widget();
        if (!body) return QScrollArea::minimumSizeHint();
        const int frame = 2 * frameWidth();
        const QSize least = body->minimumSizeHint();
        const int rows = std::min(least.height(), 8 * fontMetrics().height());
        return QSize(least.width() + verticalScrollBar()->sizeHint().width() + frame,
                     std::max(std::min(least.height(), Cap), rows) + frame);
    }

    // Gives up to wanted pixels of the least height; how many it gave.
    int GiveUp(int wanted) {
        const int before = minimumSizeHint().height();
        Cap = std::max(0, before - 2 * frameWidth() - std::max(wanted, 0));
        updateGeometry();
        return before - minimumSizeHint().height();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A change in the body (a caption of more lines, a row shown) can raise its least size: it
        // is sized again before its layout lays out, and the window's layout asks anew.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            SizeBody();
            updateGeometry();
        }
        return QScrollArea::eventFilter(watched, event);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        SizeBody();
        QScrollArea::resizeEvent(event);
    }

private:
    int Cap;

    // The body's least height at a width.
    int LeastHeight(int width) const {
        const QWidget* body = widget();
        const QLayout* layout = body->layout();
        const int least = layout && layout->hasHeightForWidth() ? layout->minimumHeightForWidth(width) : -1;
        return std::max(least, body->minimumSizeHint().height());
    }

    // The whole width of the viewport (less the scroll bar when the body is higher than the room)
    // and at least the body's least height.
    void SizeBody() {
        QWidget* body = widget();
        if (!body) return;
        const QSize room = maximumViewportSize();
        const int leastWidth = body->minimumSizeHint().width();
        int width = std::max(room.width(), leastWidth);
        int height = LeastHeight(width);
        if (height > room.height()) {
            width = std::max(room.width() - verticalScrollBar()->sizeHint().width(), leastWidth);
            height = LeastHeight(width);
        }
        body->resize(width, std::max(height, room.height()));
    }
};

TScrollingBody* Wrap(QWidget* body, int cap) {
    auto* area = new TScrollingBody(cap);
    area->setWidget(body);
    return area;
}

} // namespace

QWidget* ScrollableBody(QWidget* body) {
    body->setProperty(ScrollableProperty, true);
    return body;
}

QScrollArea* ScrollingBody(QWidget* body) {
    return Wrap(body, 0);
}

QVBoxLayout* ScrollableColumn(QWidget* window, QVBoxLayout*& below, int stretch) {
    auto* body = new QWidget(window);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    below = new QVBoxLayout(window);
    below->addWidget(ScrollableBody(body), stretch);
    return column;
}

namespace {

bool HoldsButtons(QLayoutItem* item) {
    if (QWidget* w = item->widget())
        return qobject_cast<QAbstractButton*>(w) || qobject_cast<QDialogButtonBox*>(w) ||
               !w->findChildren<QPushButton*>().isEmpty();
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (HoldsButtons(l->itemAt(i))) return true;
    return false;
}

// The form of a window that marks none: what its top-to-bottom layout holds above its last row, when
// that row holds the window's buttons, moved into a body of its own (its controls stay themselves).
QWidget* FormAboveButtons(QWidget* window) {
    auto* top = qobject_cast<QBoxLayout*>(window->layout());
    if (!top || top->direction() != QBoxLayout::TopToBottom || top->count() < 2 ||
        !HoldsButtons(top->itemAt(top->count() - 1)))
        return nullptr;
    auto* body = new QWidget(window);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(top->spacing());
    while (top->count() > 1) {
        const int stretch = top->stretch(0);
        QLayoutItem* item = top->takeAt(0);
        if (QWidget* w = item->widget()) {
            column->addWidget(w, stretch, item->alignment());
            delete item;
        } else if (QLayout* l = item->layout()) {
            column->addLayout(l, stretch);
        } else {
            column->addItem(item);
            column->setStretch(column->count() - 1, stretch);
        }
    }
    top->insertWidget(0, body, 1);
    return body;
}

bool MarksBodies(const QWidget* window) {
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    return std::any_of(widgets.begin(), widgets.end(), [window](const QWidget* w) {
        return w->window() == window && w->property(ScrollableProperty).isValid();
    });
}

// The body into a scroll area in its place, giving up to excess pixels of its least height.
void Scroll(QWidget* window, QWidget* body, int excess) {
    QLayout* holder = body->parentWidget()->layout();
    body->setProperty(ScrollableProperty, false);
    auto* area = new TScrollingBody(INT_MAX);
    delete holder->replaceWidget(body, area);
    area->setWidget(body);
    // In a shown window at once, so that its layout counts the area from now on.
    if (window->isVisible()) area->show();
    area->GiveUp(excess);
    window->layout()->activate();
}

} // namespace

void FitScrollingBodies(QWidget* window, int height) {
    if (!window->layout()) return;
    const auto excess = [window, height] { return window->minimumSizeHint().height() - height; };
    if (excess() <= 0) return;
    if (!MarksBodies(window)) {
        const int wanted = excess();
        if (QWidget* form = FormAboveButtons(window)) Scroll(window, form, wanted);
        return;
    }
    for (QWidget* body : window->findChildren<QWidget*>()) {
        if (excess() <= 0) return;
        QLayout* holder = body->parentWidget() ? body->parentWidget()->layout() : nullptr;
        if (!holder || body->window() != window || !body->property(ScrollableProperty).toBool()) continue;
        Scroll(window, body, excess());
    }
    // Fitted before to more room (the window's frame was not known then, or the screen was larger):
    // the bodies that scroll already give up more of their height.
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        if (excess() <= 0) return;
        auto* scrolling = dynamic_cast<TScrollingBody*>(area);
        if (!scrolling || area->window() != window) continue;
        scrolling->GiveUp(excess());
        window->layout()->activate();
    }
}
