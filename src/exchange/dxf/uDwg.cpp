/*
 * Starts the DWG converter as a child process and turns its outcome into either a normal return or
 * an EDwgError with a message for the user. Both conversions go through RunDwgConverter, which
 * hands the command to RunProcessWithLog and judges the TProcessRun that comes back. The wait is a
 * polling loop on the calling thread, so DwgProgressHook runs on that thread too, between two
 * polls. Log and temporary file names share one private folder, made on first use, and one
 * counter.
 */
#include "exchange/dxf/uDwg.h"

#include "model/uAppPaths.h"
#include "model/uText.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

int32_t DwgTimeoutMs = 300000;
std::function<void(int32_t)> DwgProgressHook;

namespace {
// Keeps two names apart when both are asked for within the same millisecond.
int32_t TempCounter = 0;

// A steady clock, so that setting the system time during a conversion neither shortens nor
// stretches the time-out.
int64_t TickMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Created once, readable by this user only, so that no other user can foresee or plant its names.
const std::string& PrivateTempFolder() {
    static std::once_flag once;
    static std::string folder;
    // The first call settles the folder for the whole process. If mkdtemp fails, the folder stays
    // empty and later calls throw as well, because call_once does not run the block again.
    std::call_once(once, [] {
        const char* base = std::getenv("TMPDIR");
        if (!base || !*base) base = std::getenv("TEMP");
        if (!base || !*base) base = std::getenv("TMP");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/velm_dwg_XXXXXX";
        // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of
        // tmpl.
        if (char* made = mkdtemp(tmpl.data())) folder = made;
    });
    if (folder.empty()) throw EDwgError("Nem hozható létre ideiglenes mappa a DWG átalakításhoz.");
    return folder;
}

// Cuts spaces and control bytes at both ends. The cast to unsigned matters: with a signed char the
// UTF-8 bytes from 128 up would compare as negative and be cut too.
std::string TrimText(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= 0x20) ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= 0x20) --b;
    return s.substr(a, b - a);
}

void Pulse() {
    timespec ts{0, 50 * 1000 * 1000};
    nanosleep(&ts, nullptr);
}
} // namespace

bool IsDwgFile(const std::string& path) {
    return LowerAscii(std::filesystem::path(path).extension().string()) == ".dwg";
}

std::string DwgConverterPath() {
    return (std::filesystem::path(ProgramFolder()) / "velmdwg").string();
}

bool DwgConverterAvailable() {
    std::error_code ec;
    return std::filesystem::is_regular_file(DwgConverterPath(), ec);
}

std::string DwgTempFileName(const std::string& ext) {
    const std::string& folder = PrivateTempFolder();
    for (;;) {
        // The counter moves on at each try, so a taken name is followed by a different one even
        // within the same millisecond.
        ++TempCounter;
        const std::string name = folder + "/velm_dwg_" + std::to_string(getpid()) + "_" +
                                 std::to_string(TickMs()) + "_" + std::to_string(TempCounter) + ext;
        std::error_code ec;
        if (!std::filesystem::exists(name, ec)) return name;
    }
}

TProcessRun RunProcessWithLog(const std::string& exe, const std::vector<std::string>& args,
                              int32_t timeoutMs) {
    TProcessRun r;
    std::string logName;
    int logFd = -1;
    try {
        logName = DwgTempFileName(".log");
        // O_EXCL refuses a file that already exists, and O_CLOEXEC leaves the child with just the
        // two copies made for its descriptors 1 and 2.
        logFd = open(logName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    } catch (const EDwgError&) {
        logFd = -1;
    }
    // Without a log the process is not started. The untouched result (not finished, not timed out,
    // no text) makes RunDwgConverter report that the converter could not be started.
    if (logFd < 0) return r;

    std::vector<std::string> argv0 = {exe};
    argv0.insert(argv0.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of argv0, so argv0 must stay unchanged until the spawn
    // is done.
    for (std::string& a : argv0) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Input from /dev/null ends at once, so the child cannot wait for a keyboard. Output goes to a
    // file and not to a pipe, which could fill up and block the child while this loop sleeps.
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, logFd, 1);
    posix_spawn_file_actions_adddup2(&fa, logFd, 2);
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno.
    const int err = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(logFd);

    if (err != 0) {
        r.Text = std::strerror(err);
    } else {
        const int64_t start = TickMs();
        for (;;) {
            int status = 0;
            const pid_t w = waitpid(pid, &status, WNOHANG);
            if (w == pid) {
                r.Finished = true;
                // A child ended by a signal has no exit code; -1 takes RunDwgConverter to its
                // general message.
                r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (w < 0 && errno != EINTR) {
                r.Text = std::string("A várakozás az átalakítóra nem sikerült: ") + std::strerror(errno);
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            // Tested after waitpid, so a child that ended just before the limit still counts as
            // finished.
            if (TickMs() - start >= timeoutMs) {
                r.TimedOut = true;
                // The wait after the kill is at most 100 pulses of 50 ms, about 5 seconds.
                kill(pid, SIGKILL);
                // a killed child goes at once; the bound keeps a stuck one from holding the GUI
                for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) Pulse();
                break;
            }
            if (DwgProgressHook) DwgProgressHook(1);
            Pulse();
        }
    }
    // The log is read for a finished child; after a failed start or wait, Text keeps the system's
    // error text.
    if (r.Finished) {
        std::ifstream in(logName, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        r.Text = TrimText(ss.str());
    }
    std::error_code ec;
    std::filesystem::remove(logName, ec);
    return r;
}

void RunDwgConverter(const std::vector<std::string>& args, const std::string& outputPath) {
    if (!DwgConverterAvailable())
        throw EDwgError("A DWG-átalakító nem található: \"" + DwgConverterPath() +
                        "\". A DWG rajzokhoz telepítse újra a programot.");
    if (DwgProgressHook) DwgProgressHook(0);
    TProcessRun r;
    try {
        r = RunProcessWithLog(DwgConverterPath(), args, DwgTimeoutMs);
    } catch (...) {
        // Stage 2 is sent on the exception path too, so a progress display opened at stage 0 gets
        // its closing call.
        if (DwgProgressHook) DwgProgressHook(2);
        throw;
    }
    if (DwgProgressHook) DwgProgressHook(2);
    if (!r.Finished && r.TimedOut) {
        std::error_code ec;
        // A killed converter cannot tidy up after itself, so a leftover file named as the output
        // plus ".tmp" is removed here.
        std::filesystem::remove(std::filesystem::absolute(outputPath, ec).string() + ".tmp", ec);
        throw EDwgError("A DWG átalakítás " + std::to_string(DwgTimeoutMs / 1000) +
                        " másodperc alatt sem fejeződött be, ezért leállt.");
    }
    if (!r.Finished) throw EDwgError("A DWG-átalakító nem indítható. " + r.Text);
    std::error_code ec;
    // Exit code 0 without an output file is a failure too: it drops to the default case and is
    // reported with code 0.
    if (r.ExitCode == 0 && std::filesystem::exists(outputPath, ec)) return;
    std::string msg;
    switch (r.ExitCode) {
    case 2:
        msg = "A rajz nem olvasható: sérült, jelszóval védett vagy nem támogatott változatú fájl.";
        break;
    case 3:
        msg = "A rajz nem írható ki. Ellenőrizze, hogy a mappa írható, és a fájlt nem tartja nyitva más "
              "program.";
        break;
    case 4:
        msg = "Az átalakító nem tudta kiírni a rajzot: a tartalma nem alakítható át.";
        break;
    default:
        msg = "A DWG átalakítás nem sikerült (hibakód: " + std::to_string(r.ExitCode) + ").";
        break;
    }
    // The converter's own words are cut at 600 so that a long log does not swell the message.
    if (!r.Text.empty()) msg += "\r\n\r\nRészletek: " + Utf8Prefix(r.Text, 600);
    throw EDwgError(msg);
}

// Errors go into ec and are dropped: a destructor must not throw, and the file may not exist, as
// the constructor just picks its name.
TDwgTempFile::~TDwgTempFile() {
    std::error_code ec;
    std::filesystem::remove(Path, ec);
}

void ConvertDwgToDxf(const std::string& dwgPath, const std::string& dxfPath) {
    std::error_code ec;
    // Checked here so that a missing drawing gets its own message instead of one of the
    // converter's exit codes.
    if (!std::filesystem::exists(dwgPath, ec)) throw EDwgError("Nincs ilyen fájl: \"" + dwgPath + "\".");
    RunDwgConverter({dwgPath, dxfPath}, dxfPath);
}

void ConvertDxfToDwg(const std::string& dxfPath, const std::string& dwgPath) {
    RunDwgConverter({dxfPath, dwgPath}, dwgPath);
}
