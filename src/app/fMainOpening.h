#pragma once
// The opening command of tool 46 (fMainOpening.cpp): the tool's answers, the modeless opening window
// and the polygon written for each opening.
class TMainForm;
class TMapDoc;

void WireOpeningTool(TMainForm& form);
// The open window follows the new active map, or closes without one.
void OpeningFollowsMap(TMainForm& form, TMapDoc* map);
