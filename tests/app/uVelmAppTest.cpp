#include "app/uVelmApp.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// What the C library does once the application object exists; a text of the faults, "" when none.
std::string CLibraryFaults() {
    std::string faults;
    const auto category = [](int c) { return std::string(std::setlocale(c, nullptr)); };
    if (category(LC_NUMERIC) != "C") faults += "LC_NUMERIC " + category(LC_NUMERIC) + "; ";
    for (int c : {LC_COLLATE, LC_CTYPE, LC_MESSAGES, LC_TIME})
        if (category(c) != "hu_HU.UTF-8") faults += "a category is " + category(c) + "; ";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", 12.5);
    if (std::strcmp(buf, "12.50") != 0) faults += std::string("printf wrote ") + buf + "; ";
    char* end = nullptr;
    if (std::strtod("12.5", &end) != 12.5 || *end) faults += "strtod stopped at the point; ";
    return faults;
}

// Makes the application object as the program does on a Hungarian desktop and ends the process with
// 0 when the C library keeps C's numbers and the user's other conventions.
[[noreturn]] void MakeTheApplicationOnAHungarianDesktop() {
    setenv("LC_ALL", "hu_HU.UTF-8", 1);
    static int argc = 1;
    static char name[] = "velm_tests";
    static char* argv[] = {name, nullptr};
    std::string faults;
    {
        TVelmApplication app(argc, argv);
        faults = CLibraryFaults();
    }
    std::fputs(faults.c_str(), stderr);
    std::exit(faults.empty() ? 0 : 1);
}

// The desktop's locale comes from the environment when the application object is made, so the
// check runs in a process of its own.
TEST(VelmApplication, KeepsCsNumbersInTheCLibraryAndTheUsersLocaleForTheRest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(MakeTheApplicationOnAHungarianDesktop(), ::testing::ExitedWithCode(0), "");
}
} // namespace
