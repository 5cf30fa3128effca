#pragma once
// The names in a folder as a disk served through FUSE shows them once it has taken in every close:
// the client keeps a file removed right after its close under a ".fuse_hidden" name of its own until
// that close reaches it, and then removes it.
#include "support/TestWait.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

// Every name, or with hiddenOnly those that begin with a dot (what a save hides beside its file).
inline std::set<std::string> NamesOnceLetGo(const std::filesystem::path& folder, bool hiddenOnly = false) {
    std::set<std::string> names;
    WaitForCondition([&] {
        names.clear();
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (!hiddenOnly || name[0] == '.') names.insert(name);
        }
        return std::none_of(names.begin(), names.end(),
                            [](const std::string& n) { return n.starts_with(".fuse_hidden"); });
    });
    return names;
}
