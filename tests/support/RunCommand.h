#pragma once
// Runs a command line that a test builds from its own paths and collects its standard output.
#include "support/ToolLocale.h"

#include <cstdio>
#include <string>

// The command's exit status as pclose gives it (0 for success), -1 when it could not start.
inline int RunCommand(const std::string& command, std::string& out) {
    out.clear();
    FILE* pipe = popen((ToolLocaleShell + command).c_str(), "r");
    if (!pipe) return -1;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    return pclose(pipe);
}
