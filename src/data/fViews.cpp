#include "data/fViews.h"

bool ShowViewsDialog(TMapDoc*, TViewRenames& renames) {
    renames.clear();
    return false;
}

std::string FollowViewRenames(const std::string& storedName, const TViewRenames& renames) {
    if (storedName.empty()) return storedName;
    for (const TViewRename& r : renames)
        if (r.OldName == storedName) return r.NewName;
    return storedName;
}
