/*
 * Throws known errors, turns the caught exception pointers into text with BuildStackTrace, and
 * checks the class name, the message and the addresses. The second test appends entries to the log
 * and follows the fallback from the program folder to the data folder and then to failure. The
 * helpers at the top capture the exceptions and split the trace into lines.
 */
#include "platform/uErrorLog.h"

#include "model/uClock.h"
#include "model/uErrors.h"
#include "support/TestSettingsFolder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>

namespace {
// Inlining would merge the throw into the caller, and the distance between the function's address
// and the throw site would mean nothing.
[[gnu::noinline]] void ThrowVelmError() {
    throw EVelmError("A térkép nem nyitható meg.");
}

[[gnu::noinline]] void ThrowFromLibrary() {
    // The vector is empty, so at(3) makes the standard library throw std::out_of_range.
    std::vector<int> v;
    (void)v.at(3);
}

// The returned pointer keeps the exception alive after the handler ends. It is null if f returns
// normally.
std::exception_ptr Caught(void (*f)()) {
    try {
        f();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

uintptr_t AddressOf(const std::string& line) {
    // Skips "0x" and reads at most 16 hex digits, enough for a 64-bit address; stoull stops at the
    // first character that is no digit.
    return static_cast<uintptr_t>(std::stoull(line.substr(2, 16), nullptr, 16));
}
} // namespace

TEST(ErrorLog, StackTraceNamesTheClassMessageAndTheThrowSite) {
    // Another throw in between must not take the error's place.
    const std::exception_ptr error = Caught(ThrowVelmError);
    (void)Caught(ThrowFromLibrary);
    const std::string text = BuildStackTrace(error);
    ASSERT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "EVelmError: A térkép nem nyitható meg.");
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, 2), "0x") << lines[i];
    // The first address lies inside the function that threw.
    const uintptr_t site = AddressOf(lines[1]), fn = reinterpret_cast<uintptr_t>(&ThrowVelmError);
    // The throw comes after the function's entry, so the address is strictly greater; 4096 bytes
    // is a generous bound for such a small body.
    EXPECT_GT(site, fn);
    EXPECT_LT(site - fn, 4096u);
    EXPECT_EQ(ErrorMessage(error), "A térkép nem nyitható meg.");

    const std::vector<std::string> lib = Lines(BuildStackTrace(Caught(ThrowFromLibrary)));
    EXPECT_EQ(lib[0].substr(0, 19), "std::out_of_range: ");
    EXPECT_GE(lib.size(), 3u);
    // A thrown int carries no message, so the line ends after the type name and colon.
    EXPECT_EQ(Lines(BuildStackTrace(Caught([] { throw 42; })))[0], "int: ");

    // Thrown on another thread: its stack stays there, and no other stack takes its place.
    std::exception_ptr fromWorker;
    std::thread([&] { fromWorker = Caught(ThrowVelmError); }).join();
    EXPECT_EQ(BuildStackTrace(fromWorker), "EVelmError: A térkép nem nyitható meg.\n");
}

TEST(ErrorLog, EntriesGoBesideTheProgramElseToTheDataFolder) {
    TestSettingsFolder folder;
    const TPinnedClock clock({2026, 3, 4, 5, 6, 7, 0});
    const std::filesystem::path beside = folder.ProgramDir() / ErrorLogName;
    EXPECT_EQ(AppendErrorLog("E: egy\n0x1\n"), beside.string());
    EXPECT_EQ(AppendErrorLog("E: kettő\n"), beside.string());
    EXPECT_EQ(ReadAll(beside),
              "=== 2026-03-04 05:06:07\nE: egy\n0x1\n\n=== 2026-03-04 05:06:07\nE: kettő\n\n");

    TempDir other;
    SetProgramFolder(other.Path.string());
    // A folder that bears the log's name cannot be opened for writing, which forces the fallback.
    std::filesystem::create_directory(other.Path / ErrorLogName);
    const std::filesystem::path data = folder.SettingsFile().parent_path() / ErrorLogName;
    EXPECT_EQ(AppendErrorLog("E: három\n"), data.string());
    EXPECT_EQ(ReadAll(data), "=== 2026-03-04 05:06:07\nE: három\n\n");

    // No folder can be created under /proc, and the program folder is still blocked, so both
    // places fail and the returned path is empty.
    setenv("APPDATA", "/proc/nowhere", 1);
    EXPECT_EQ(AppendErrorLog("E: négy\n"), "");
}
