#pragma once
// The layout checker: on a shown, laid-out window it finds captions that do not fit, controls that
// stick out of their parent and controls that overlap a sibling, with the sizes the current font,
// style and DPI really produce. The self-test logs its lines; the checker only collects them.
//
// Caption controls are labels and buttons (check and radio buttons included); checked controls
// are those, line edits and combo boxes. Only shown controls of non-zero size take part; of tab
// and stacked pages only the current one is walked. The preferred size is sizeHint() (the height
// for its width for a word-wrapping label).
#include <string>
#include <vector>

class QWidget;

// Appends one line per finding ("name: text", line breaks as " / ") and returns their number.
int CheckFormLayout(const QWidget* window, std::vector<std::string>& lines);
