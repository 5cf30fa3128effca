/*
 * Draws a group box title on as many lines as the box's width needs and moves the layout down to
 * make room for them. TitleLines splits the title for the current width; paintEvent draws those
 * lines and FitTitle counts them, so the reserved margin and the painting agree. FitTitle runs
 * again after a resize and after a font or style change, since each of these can alter the number
 * of lines.
 */
#include "ui/uWrappedTitleBox.h"

#include <QEvent>
#include <QLayout>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>

namespace {
// Words filled into lines no wider than width (a word wider than that stands alone).
QStringList Wrapped(const QString& text, const QFontMetrics& fm, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        // The test for an empty line keeps a first word that is too wide from leaving a blank line
        // before it.
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}
} // namespace

TWrappedTitleBox::TWrappedTitleBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

int TWrappedTitleBox::TitleLeft() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return std::max(
        0, style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this).left());
}

QStringList TWrappedTitleBox::TitleLines() const {
    const QFontMetrics fm = fontMetrics();
    // The label's left offset is taken off both sides: a box 200 wide with the label at 10 leaves
    // 180 for the text.
    const int room = width() - 2 * TitleLeft();
    if (fm.horizontalAdvance(title()) <= room) return {title()};
    return Wrapped(title(), fm, room);
}

QSize TWrappedTitleBox::minimumSizeHint() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QFontMetrics fm = fontMetrics();
    int word = 0;
    for (const QString& w : title().split(' ', Qt::SkipEmptyParts))
        word = std::max(word, fm.horizontalAdvance(w));
    const QSize title = style()->sizeFromContents(QStyle::CT_GroupBox, &option,
                                                  QSize(word + fm.horizontalAdvance(' '), fm.height()), this);
    // QWidget's hint is used, not QGroupBox's, which would ask for the width of the whole
    // unwrapped title and so keep the box from narrowing.
    return title.expandedTo(QWidget::minimumSizeHint());
}

void TWrappedTitleBox::paintEvent(QPaintEvent* event) {
    const QStringList lines = TitleLines();
    if (lines.size() <= 1) {
        QGroupBox::paintEvent(event);
        return;
    }
    // The frame and the first line as the style draws a title; the others under it.
    QStylePainter p(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Set before the rectangle is asked for below, so that the style places the label for the
    // first line alone.
    option.text = lines.first();
    p.drawComplexControl(QStyle::CC_GroupBox, option);
    const QRect first = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const int step = fontMetrics().lineSpacing();
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    for (int i = 1; i < lines.size(); ++i)
        p.drawText(QRect(first.left(), first.top() + i * step, width() - first.left(), first.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
}

void TWrappedTitleBox::FitTitle() {
    QLayout* box = layout();
    if (!box) return;
    QMargins m = box->contentsMargins();
    // The layout's own top margin is taken once, before anything is added to it; read again later,
    // it would already hold the extra lines and grow with each call. With a margin of 9, three
    // lines and a spacing of 16 the top becomes 9 + 2 * 16 = 41, and one line brings it back to 9.
    if (BaseTop < 0) BaseTop = m.top();
    const int top = BaseTop + (int(TitleLines().size()) - 1) * fontMetrics().lineSpacing();
    // Setting margins lays the box out anew, which may resize it and lead back here; an unchanged
    // margin ends that.
    if (m.top() == top) return;
    m.setTop(top);
    box->setContentsMargins(m);
    update();
}

void TWrappedTitleBox::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    FitTitle();
}

void TWrappedTitleBox::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitTitle();
}
