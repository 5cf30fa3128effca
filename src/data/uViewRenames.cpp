#include "data/uViewRenames.h"

#include "model/uTemplate.h"
#include "platform/uAppSettings.h"

std::string ResolveRenamedView(const TTemplate* tmpl, const std::string& name) {
    if (!tmpl || name.empty()) return name;
    std::string current = name;
    // A cycle of renames (a → b → a) ends after one pass over the list.
    for (size_t step = 0; step < AppSettings.ViewRenames.size(); ++step) {
        bool moved = false;
        for (const TUserViewRename& r : AppSettings.ViewRenames)
            if (r.template_ == tmpl->name && r.old == current && !r.new_.empty() && r.new_ != current) {
                current = r.new_;
                moved = true;
                break;
            }
        if (!moved) break;
    }
    return current;
}
