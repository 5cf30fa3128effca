#pragma once
// The self-test log's side files.
#include <string>

// The file beside the log: the log path with its extension replaced by "_" + suffix, or with
// "_" + suffix appended when it has none ("onteszt.log", "idok.txt" -> "onteszt_idok.txt"). Dots
// in folder names are not an extension.
std::string SelfTestSideFile(const std::string& logPath, const std::string& suffix);
