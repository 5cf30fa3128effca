/*
 * Walks the widget tree below a window and adds a text line for each caption that does not fit,
 * each control that reaches past its parent's right or bottom edge and each pair of overlapping
 * siblings. TChecker collects the widgets of one parent that take part, tests them and then
 * descends into each of them, so whatever lies below a skipped widget is skipped as well. The
 * geometry is read as it stands and nothing is moved, so the result describes the layout last
 * applied.
 */
#include "app/uFormLayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

#include <fmt/format.h>

namespace {
bool IsCaptionControl(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// Line edits and combo boxes are tested for overlap and for leaving the parent, but not for their
// text. Other widgets, such as panels, are only descended into.
bool IsCheckedControl(const QWidget* w) {
    return IsCaptionControl(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

std::string CaptionOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text().toStdString();
    // A tool button that shows only its image has no caption to fit.
    if (const auto* tool = qobject_cast<const QToolButton*>(w))
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return {};
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text().toStdString();
    return {};
}

bool IsWrappingLabel(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && label->wordWrap();
}

bool TakesPart(const QWidget* w) {
    // isHidden is true only for a widget hidden itself, not for one whose window is not shown yet,
    // so a window can be checked before it appears.
    if (w->isWindow() || w->isHidden() || w->width() <= 0 || w->height() <= 0) return false;
    // Tab pages are the pages of a stacked widget: only the current one is on the screen.
    if (const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget()))
        return stack->currentWidget() == w;
    return true;
}

// Searches nested layouts too, because a control in an inner row is not an item of the outer
// layout. Spacers have neither widget nor layout and match nothing.
bool InLayout(const QLayout* layout, const QWidget* w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item) continue;
        if (item->widget() == w) return true;
        if (const QLayout* inner = item->layout(); inner && InLayout(inner, w)) return true;
    }
    return false;
}

bool AlignedByParent(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && InLayout(parent->layout(), w);
}

// The contents of a scroll area, or the viewport of any scrolled view, may be larger than shown.
bool IsScrollBox(const QWidget* w) {
    // Two levels are told apart: w may be the viewport itself, a child of the area, or the
    // contents widget, whose parent is the viewport and whose grandparent is the area.
    // qobject_cast gives null for a null parent, so a top-level widget falls through to false.
    const QWidget* up = w->parentWidget();
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up); area && area->viewport() == w)
        return true;
    if (const auto* area = up ? qobject_cast<const QScrollArea*>(up->parentWidget()) : nullptr)
        return area->widget() == w;
    return false;
}

std::string NameOf(const QWidget* w) {
    // Controls made in code may have no name: their class tells the reader what to look for.
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                     : w->objectName().toStdString();
}

// The part of a control that must fit: a left-justified one-line label holds its text at the left.
QRect CheckRect(const QWidget* w) {
    QRect r = w->geometry();
    if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->wordWrap()) {
        const Qt::Alignment h = label->alignment() & Qt::AlignHorizontal_Mask;
        const bool left = h == 0 || h == Qt::AlignLeft || h == Qt::AlignLeading;
        const int pw = label->sizeHint().width();
        // A label 200 wide whose text needs 80 counts as 80, so a control that starts at 100 over
        // its empty end is not reported as an overlap.
        if (left && pw > 0 && pw < r.width()) r.setWidth(pw);
    }
    return r;
}

std::string OneLine(std::string text) {
    // "\r\n" goes first so that it becomes one " / " and not two. The search resumes 3 characters
    // on, just after the inserted text.
    for (const char* lineBreak : {"\r\n", "\n", "\r"})
        for (size_t at = text.find(lineBreak); at != std::string::npos; at = text.find(lineBreak, at + 3))
            text.replace(at, std::char_traits<char>::length(lineBreak), " / ");
    return text;
}

struct TChecker {
    std::vector<std::string>& Lines;
    // Counts only the lines added by this checker; Lines may already hold others from the caller.
    int Count = 0;

    void Add(const QWidget* w, const std::string& text) {
        Lines.push_back(OneLine(NameOf(w) + ": " + text));
        ++Count;
    }

    void CheckCaption(const QWidget* c) {
        const std::string caption = CaptionOf(c);
        if (caption.empty()) return;
        const QSize hint = c->sizeHint();
        const bool wrapping = IsWrappingLabel(c);
        // A wrapping label grows downwards: what it needs is the height for its width.
        const int ph =
            wrapping && c->heightForWidth(c->width()) > 0 ? c->heightForWidth(c->width()) : hint.height();
        // One pixel is forgiven: with a hint of 100 a width of 99 passes and 98 is reported. A
        // caption too narrow is not tested for height as well, so each gives at most one line.
        if (!wrapping && c->width() + 1 < hint.width())
            Add(c, fmt::format("a felirat nem fér el („{}”): {} képpont széles kell, {} van", caption,
                               hint.width(), c->width()));
        else if (c->height() + 1 < ph)
            Add(c, fmt::format("a felirat nem fér el („{}”): {} képpont magas kell, {} van", caption, ph,
                               c->height()));
    }

    void CheckChildren(const QWidget* parent) {
        struct TKid {
            const QWidget* W;
            bool Checked;
            QRect Rect; // the check rectangle of a checked control
        };
        std::vector<TKid> kids;
        for (const QObject* o : parent->children())
            if (o->isWidgetType() && TakesPart(static_cast<const QWidget*>(o))) {
                const auto* w = static_cast<const QWidget*>(o);
                const bool checked = IsCheckedControl(w);
                kids.push_back({w, checked, checked ? CheckRect(w) : QRect()});
            }
        // Asked once about the parent, since it holds for all its children: contents that scroll
        // may reach past the visible area.
        const bool scrollBox = IsScrollBox(parent);
        for (size_t i = 0; i < kids.size(); ++i) {
            const QWidget* c = kids[i].W;
            if (IsCaptionControl(c)) CheckCaption(c);
            if (kids[i].Checked) {
                const QRect& r = kids[i].Rect;
                // Added up by hand because QRect::right() and bottom() give the last pixel inside,
                // one less than the edge. The rectangle is in the parent's coordinates, so it
                // compares directly with the parent's size.
                const int right = r.x() + r.width(), bottom = r.y() + r.height();
                // In a parent 300 wide a right edge at 301 passes and 302 is reported. A control
                // placed by the parent's layout is exempt here, but not from the overlap test
                // below.
                if ((right > parent->width() + 1 || bottom > parent->height() + 1) && !scrollBox &&
                    !AlignedByParent(c))
                    Add(c,
                        fmt::format("kilóg a szülőjéből ({}): jobb / alsó széle {} / {}, a terület {} x {}",
                                    NameOf(parent), right, bottom, parent->width(), parent->height()));
                // Starting at i + 1 reports each pair once, under the child that comes first in
                // the parent's list.
                for (size_t j = i + 1; j < kids.size(); ++j) {
                    if (!kids[j].Checked) continue;
                    const QRect overlap = r & kids[j].Rect;
                    // Both sides must exceed 2 pixels, so controls that only share a border strip
                    // pass. Rectangles that do not meet give an empty one and pass too.
                    if (overlap.width() > 2 && overlap.height() > 2)
                        Add(c, fmt::format("átfedi: {} ({} x {} képpont)", NameOf(kids[j].W), overlap.width(),
                                           overlap.height()));
                }
            }
            CheckChildren(c);
        }
    }
};
} // namespace

int CheckFormLayout(const QWidget* window, std::vector<std::string>& lines) {
    if (!window) return 0;
    TChecker checker{lines};
    // The window itself is not tested, only what is inside it.
    checker.CheckChildren(window);
    return checker.Count;
}
