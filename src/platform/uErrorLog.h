#pragma once
// The error log "velm_hiba.log" and the text of one unhandled error with the call stack where it
// was thrown. Every throw of the process records its stack (a few frames per thread are kept), so
// an error caught far from its source still names where it came from.
#include "model/uErrors.h"

#include <exception>
#include <string>

inline constexpr const char* ErrorLogName = "velm_hiba.log";

// The error's class name, ": ", its message and a line break; then the address where it was thrown
// and every return address of its stack, innermost first, one hexadecimal address per line (with
// the module and offset after it, for addr2line). Every line ends with a line break.
std::string BuildStackTrace(std::exception_ptr error);
// The message the user is shown: what() of a std::exception, OutOfMemoryMessage for memory that
// ran out (whose what() says nothing to a user), else "".
std::string ErrorMessage(std::exception_ptr error);
// An allocation failed (std::bad_alloc and its kin).
bool IsOutOfMemory(std::exception_ptr error);

// Appends "=== yyyy-mm-dd hh:nn:ss", the text and an empty line to the log beside the program
// file, or, when that cannot be written, to the one in the user's data folder beside the settings
// file. Returns the file written, "" when neither could be; never throws.
std::string AppendErrorLog(const std::string& text);
