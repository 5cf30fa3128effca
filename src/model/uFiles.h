#pragma once
// Files, the environment and the command line.
#include <string>
#include <string_view>
#include <vector>

// Writes content to fileName + ".tmp~", flushes it to disk, renames it over the target and flushes
// the folder: a crash at any moment leaves either the old or the new file. False with a lower-case
// Hungarian fragment in errorText on failure; the target then keeps its old content.
bool WriteFileAtomic(const std::string& fileName, std::string_view content, std::string& errorText);
// WriteFileAtomic that throws EVelmError with the file system's message, capitalised, on failure.
void WriteFileAtomicOrRaise(const std::string& fileName, std::string_view content);
// Reads a whole regular file; false when it is missing, not a regular file or unreadable.
bool ReadFileBytes(const std::string& fileName, std::string& content);

std::string GetEnvUtf8(const char* name);

// The command line without the program name; main sets it, else it is read from the process.
void SetCommandLineParams(std::vector<std::string> params);
const std::vector<std::string>& CommandLineParams();
// The rest of the first parameter that begins with prefix (case-sensitive); "" when none does.
std::string ParamValue(std::string_view prefix);
std::string ParamValue(std::string_view prefix, const std::vector<std::string>& params);
