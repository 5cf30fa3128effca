#pragma once
// The drawing types of a template as the user sees them: the template's own with the user's
// changes, and the user's own.
#include "model/uTemplate.h"

#include <memory>
#include <string>

// The effective drawing type named exactly name (case-sensitive), owned by the caller; nullptr
// when there is none.
std::unique_ptr<TViewDef> FindEffectiveView(const TTemplate* tmpl, const std::string& name);
