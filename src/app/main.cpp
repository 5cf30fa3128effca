/*
 * Answers --version anywhere among the arguments with name and version; otherwise hands over to
 * RunProgram.
 */
#include "app/uStartup.h"
#include "model/uVersion.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", AppName, AppVersion);
            return 0;
        }
    return RunProgram(argc, argv);
}
