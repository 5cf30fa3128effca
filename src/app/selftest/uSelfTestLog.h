#pragma once
// The self-test's files: its log, the marker that names the running section and the side files
// named after the log.
#include <string>
#include <vector>

// The log path with the extension of its file name replaced by "_" + suffix, or "_" + suffix
// appended when the file name has none: ("tests/onteszt.log", "aktualis.txt") gives
// "tests/onteszt_aktualis.txt".
std::string SelfTestSideFile(const std::string& logPath, const std::string& suffix);

// The lines as UTF-8 text, each ended by a Windows line break (line breaks inside a line become
// Windows ones too), written atomically. False with the reason in errorText; the file then keeps
// its old content.
bool SaveSelfTestLines(const std::string& fileName, const std::vector<std::string>& lines,
                       std::string& errorText);
