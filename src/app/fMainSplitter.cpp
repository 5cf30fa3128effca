// TSplitter of the main window: a side splitter that resizes its panel by dragging and carries a
// collapse arrow in a band across its middle.
#include "app/fMain.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

// Each mouse press becomes either an arrow click or a drag: FArrowPressed claims it first, and
// FDragging starts only when the arrow is missed. The arrow exists only while OnArrowClick is set;
// without it the widget is a plain splitter that resizes FTarget. Moves update the hover colour as
// well as the width.
TSplitter::TSplitter(QWidget* parent, QWidget* target, bool alignedLeft)
    : QWidget(parent), AlignedLeft(alignedLeft), FTarget(target) {
    setFixedWidth(7);
    setMouseTracking(true);
    setCursor(Qt::SplitHCursor);
}

QRect TSplitter::ArrowRect() const {
    // The band is 56 pixels high at 96 dpi and 84 at 144 dpi.
    const int band = 56 * logicalDpiY() / 96;
    return QRect(0, (height() - band) / 2, width(), band);
}

bool TSplitter::IsOnArrow(int x, int y) const {
    if (!OnArrowClick) return false;
    // When collapsed, the whole strip acts as the arrow, so no drag can start.
    if (Collapsed) return true;
    return ArrowRect().contains(x, y);
}

void TSplitter::SetArrowHot(bool hot) {
    setCursor(hot ? Qt::PointingHandCursor : Qt::SplitHCursor);
    if (hot == FArrowHot) return;
    FArrowHot = hot;
    update();
}

void TSplitter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    if (!OnArrowClick) return;
    const QRect band = ArrowRect();
    p.fillRect(band, palette().color(FArrowHot ? QPalette::Highlight : QPalette::Dark));
    const QColor tri = palette().color(FArrowHot ? QPalette::HighlightedText : QPalette::Button);
    const int h = std::max(2, (width() - 2) / 2);
    const int cx = band.center().x();
    const int cy = band.center().y();
    // The arrow points towards the panel's side while open and away from it when collapsed.
    const bool left = AlignedLeft != Collapsed;
    const int dir = left ? -1 : 1;
    QPolygon poly;
    poly << QPoint(cx + dir * h, cy) << QPoint(cx - dir * h, cy - 2 * h) << QPoint(cx - dir * h, cy + 2 * h);
    p.setPen(tri);
    p.setBrush(tri);
    p.drawPolygon(poly);
}

void TSplitter::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && IsOnArrow(pos.x(), pos.y())) {
        FArrowPressed = true;
        return;
    }
    if (event->button() == Qt::LeftButton && FTarget) {
        FDragging = true;
        FDragStartX = static_cast<int>(event->globalPosition().x());
        FDragStartWidth = FTarget->width();
    }
}

void TSplitter::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (OnArrowClick) SetArrowHot(IsOnArrow(pos.x(), pos.y()));
    if (FArrowPressed || !FDragging || !FTarget) return;
    // Global coordinates are used because the splitter itself moves with the panel. From 200, a
    // drag of +40 gives 240 on the left side and 160 on the right; 30 is the minimum.
    const int dx = static_cast<int>(event->globalPosition().x()) - FDragStartX;
    const int w = std::max(30, FDragStartWidth + (AlignedLeft ? dx : -dx));
    FTarget->setFixedWidth(w);
}

void TSplitter::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (FArrowPressed) {
        FArrowPressed = false;
        // Releasing off the arrow cancels the click.
        if (OnArrowClick && IsOnArrow(pos.x(), pos.y())) OnArrowClick(this);
        if (OnArrowClick) SetArrowHot(IsOnArrow(pos.x(), pos.y()));
        return;
    }
    FDragging = false;
}

void TSplitter::leaveEvent(QEvent*) {
    if (OnArrowClick) SetArrowHot(false);
}
