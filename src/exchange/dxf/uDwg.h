#pragma once
// DWG drawings through the external converter "velmdwg" beside the program: the system never
// parses DWG itself. The converter gets an argument vector (never a shell line), its output goes to
// a log file in a private temporary folder, and it is killed after a time-out.
#include "model/uErrors.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class EDwgError : public EVelmError {
public:
    using EVelmError::EVelmError;
};

// True for the extension ".dwg" in any ASCII letter case; ".dxf" and everything else are false.
bool IsDwgFile(const std::string& path);
// The program's folder + "velmdwg"; looked up there only, never on the search path.
std::string DwgConverterPath();
// A regular file stands at the converter path (a folder of that name does not count).
bool DwgConverterAvailable();

// Milliseconds a conversion may take; tests may lower it.
extern int32_t DwgTimeoutMs;
// Stage 0 before the converter starts, 1 on every 50 ms pulse of the wait, 2 when it has ended.
extern std::function<void(int32_t)> DwgProgressHook;

// A free name "velm_dwg_<pid>_<ms>_<n><ext>" in this process's private temporary folder (mode
// 0700); the file is not created.
std::string DwgTempFileName(const std::string& ext);

// A DwgTempFileName that is removed when the scope ends, on every path.
class TDwgTempFile {
public:
    explicit TDwgTempFile(const std::string& ext) : Path(DwgTempFileName(ext)) {}
    ~TDwgTempFile();
    TDwgTempFile(const TDwgTempFile&) = delete;
    TDwgTempFile& operator=(const TDwgTempFile&) = delete;
    const std::string Path;
};

// DwgProgressHook for a scope; the previous hook comes back when it ends.
class TDwgProgressScope {
public:
    explicit TDwgProgressScope(std::function<void(int32_t)> hook) : Saved(std::move(DwgProgressHook)) {
        DwgProgressHook = std::move(hook);
    }
    ~TDwgProgressScope() { DwgProgressHook = std::move(Saved); }
    TDwgProgressScope(const TDwgProgressScope&) = delete;
    TDwgProgressScope& operator=(const TDwgProgressScope&) = delete;

private:
    std::function<void(int32_t)> Saved;
};

void ConvertDwgToDxf(const std::string& dwgPath, const std::string& dxfPath);
void ConvertDxfToDwg(const std::string& dxfPath, const std::string& dwgPath);
// Returns only when the converter exited with 0 and the output exists; else throws EDwgError.
void RunDwgConverter(const std::vector<std::string>& args, const std::string& outputPath);

struct TProcessRun {
    bool Finished = false;
    int32_t ExitCode = -1;
    std::string Text; // the merged standard output and error, trimmed
    bool TimedOut = false;
};
TProcessRun RunProcessWithLog(const std::string& exe, const std::vector<std::string>& args,
                              int32_t timeoutMs);
