#pragma once
// Grid columns designed in pixels for the default font are at least as wide as the widest value
// they are made for (a coordinate, a point number, a state), and their title, in the font in use:
// with a larger font a number is never cut. The designed width is the least.
#include <QString>

class QAbstractItemView;
class QHeaderView;
class QTableView;
class QTreeView;
class QWidget;

// The width a column of the view needs for the value and its header's title, at least designed.
int ColumnWidthFor(const QAbstractItemView* view, const QHeaderView* header, int column, int designed,
                   const QString& widest = {});
void SetColumnWidthFor(QTableView* view, int column, int designed, const QString& widest = {});
void SetColumnWidthFor(QTreeView* view, int column, int designed, const QString& widest = {});

// After a grid is filled: every shown column as wide as its values and its title in the font in use
// (as far as the view reckons them: the rows in view, at most the first thousand), never narrower
// than it is, and no wider than two fifths of the room the screen leaves the window (a long path or
// note shows as far as that goes). In a view whose last column fills it (a property list) the
// others leave the last what it wants, or a third of the view; a column that stretches over what
// the others leave makes the view ask for the room it wants.
void GrowColumnsToContents(QAbstractItemView* view);
// The same whenever the view's rows are filled or change (once the change has settled), for every
// column but those the user sized: the text-fit watcher of uDesignedSize calls it for the item views
// of every window at its first show.
// A view that sizes its columns from what it holds itself (a report grid) carries the property
// OwnColumnWidthsProperty = true, and so does a list whose one column the program fits to the view;
// GrowColumnsAsFilled leaves them alone, and lists without a header of one column too.
void GrowColumnsAsFilled(QAbstractItemView* view);
// A window whose views GrowColumnsToContents widened for more room than it has now (the window's
// frame was not known yet, or the screen was larger): they give the widening back, the first first,
// until the window's least width is at most width, each down to its own least width.
void NarrowGrownViews(QWidget* window, int width);
inline constexpr const char* OwnColumnWidthsProperty = "velmOwnColumnWidths";

// The widest text a number of the program's decimal format takes with so many digits before the
// separator and the set number of decimals (digits drawn as the widest one, a minus sign with
// negative).
QString WidestNumber(int digits, bool negative = false);
