#pragma once
// The effective drawing types of a template: the template's own drawing types merged with the
// user's overrides from the settings, and the renames of the user's own drawing types.
//
// Until the drawing-type store is built, a template has no effective drawing types: every map is
// drawn as the screen shows it.
#include "model/uTemplate.h"

#include <memory>
#include <string>
#include <vector>

struct TViewRename {
    std::string OldName;
    std::string NewName; // empty: deleted
};
using TViewRenames = std::vector<TViewRename>;

// Clears list and fills it with the effective drawing types of tmpl (nullptr: none).
void GetEffectiveViews(const TTemplate* tmpl, TOwnedList<TViewDef>& list);
// The effective drawing type named exactly name (case-sensitive), owned by the caller; nullptr when none.
std::unique_ptr<TViewDef> FindEffectiveView(const TTemplate* tmpl, const std::string& name);
