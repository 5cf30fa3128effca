#include "model/uFiles.h"
#include "model/uVersion.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> params(argv + 1, argv + argc);
    SetCommandLineParams(params);
    for (const std::string& p : params)
        if (p == "--version") {
            std::printf("%s %s\n", AppName, AppVersion);
            return 0;
        }
    std::printf("%s %s\n", AppName, AppVersion);
    return 0;
}
