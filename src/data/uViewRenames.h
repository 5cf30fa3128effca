#pragma once
// The user's renames of a template's drawing types (the settings' view renames).
#include <string>

class TTemplate;

// The current name of a drawing type of the template after the user's renames, followed through
// chains of renames; the name unchanged when it was not renamed, or when the template or name is empty.
std::string ResolveRenamedView(const TTemplate* tmpl, const std::string& name);
