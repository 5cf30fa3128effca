#pragma once
// The drawing-types dialog of a map ("Rajztípusok") and the following of its renames.
#include "data/uViewStore.h"

#include <string>

class TMapDoc;

// The modal drawing-types dialog; true on OK with the old and new name of every drawing type
// renamed (or deleted: new name empty) in it. Until the dialog is built it answers cancelled.
bool ShowViewsDialog(TMapDoc* map, TViewRenames& renames);
// The name a stored drawing-type reference uses after the renames: the stored name when it is
// empty or not renamed, else the new name of the first rename of it (empty: deleted).
std::string FollowViewRenames(const std::string& storedName, const TViewRenames& renames);
