/*
 * Turns an exception_ptr into text and appends text to a log file. FactsOf rethrows the error to
 * learn its class, message and object address; BuildStackTrace uses that address to look up the
 * stack recorded at the throw and writes a line per address. AppendErrorLog works on its own with
 * whatever text it is given, trying two places in turn.
 */
#include "platform/uErrorLog.h"

#include "model/uAppPaths.h"
#include "model/uClock.h"
#include "model/uFiles.h"
#include "platform/uThrowStacks.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cxxabi.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <new>
#include <typeinfo>
#include <unistd.h>

namespace {
std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it is released with free, not delete. A name
    // it cannot decode is returned as it is.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(name);
}

std::string AddressLine(void* address) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "0x%016" PRIxPTR, reinterpret_cast<uintptr_t>(address));
    std::string line = buf;
    Dl_info info{};
    if (dladdr(address, &info) && info.dli_fname) {
        // The offset is counted from the module's load address, so it stays the same wherever the
        // module is loaded: address 0x7f0000001234 in a module at 0x7f0000000000 gives "+0x1234".
        std::snprintf(buf, sizeof buf, "+0x%" PRIxPTR,
                      reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase));
        line += " " + std::filesystem::path(info.dli_fname).filename().string() + buf;
    }
    return line + "\n";
}

// The class, the message and the thrown object of the error.
struct TErrorFacts {
    std::string ClassName, Message;
    const void* Object = nullptr;
};

TErrorFacts FactsOf(std::exception_ptr error) {
    TErrorFacts f;
    if (!error) return f;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        f.ClassName = Demangle(typeid(e).name());
        f.Message = e.what();
        // The cast to void gives the start of the complete object, which differs from &e when
        // std::exception is not its first base.
        f.Object = dynamic_cast<const void*>(&e);
    } catch (...) {
        // Something thrown that is not a std::exception, such as an int, still gets its type name;
        // its message and object stay empty.
        const std::type_info* t = abi::__cxa_current_exception_type();
        f.ClassName = t ? Demangle(t->name()) : "?";
    }
    return f;
}

// Returns true only when the whole entry was written and the close succeeded. O_APPEND places each
// write at the current end of the file, so earlier entries are kept.
bool AppendTo(const std::filesystem::path& file, const std::string& entry) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    const char* p = entry.data();
    size_t left = entry.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as a failure, or the loop might never end.
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    // close comes first in the condition so that the descriptor is released after a failed write
    // too.
    return ::close(fd) == 0 && ok;
}
} // namespace

std::string BuildStackTrace(std::exception_ptr error) {
    const TErrorFacts f = FactsOf(error);
    std::string text = f.ClassName + ": " + f.Message + "\n";
    for (void* address : ThrowStackOf(f.Object)) text += AddressLine(address);
    return text;
}

std::string ErrorMessage(std::exception_ptr error) {
    // Memory exhaustion is tested first because FactsOf would return the bare what() of bad_alloc.
    return IsOutOfMemory(error) ? std::string(OutOfMemoryMessage) : FactsOf(error).Message;
}

bool IsOutOfMemory(std::exception_ptr error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
    }
    return false;
}

std::string AppendErrorLog(const std::string& text) {
    try {
        const std::string entry =
            "=== " + FormatDateTime("yyyy-mm-dd hh:nn:ss", NowLocal()) + "\n" + text + "\n";
        const std::filesystem::path places[] = {std::filesystem::path(ProgramFolder()) / ErrorLogName,
                                                std::filesystem::path(AppDataFolder()) / "VELM" /
                                                    ErrorLogName};
        // The second place gets the whole entry again, even if the first took part of it before
        // failing.
        for (const std::filesystem::path& file : places)
            if (AppendTo(file, entry)) return file.string();
    } catch (...) {
    }
    // Reached when both places failed or when building the entry or a path threw.
    return {};
}
