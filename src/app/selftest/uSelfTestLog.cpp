/*
 * Derives side-file names from the log's path and writes text lines with uniform Windows line
 * breaks in one atomic write.
 */
#include "app/selftest/uSelfTestLog.h"

#include "model/uFiles.h"

std::string SelfTestSideFile(const std::string& logPath, const std::string& suffix) {
    const size_t slash = logPath.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = logPath.rfind('.');
    // A dot left of the file name belongs to a folder: "a.b/log" keeps its full length and gives
    // "a.b/log_x".
    const size_t end = dot == std::string::npos || dot < nameStart ? logPath.size() : dot;
    return logPath.substr(0, end) + "_" + suffix;
}

bool SaveSelfTestLines(const std::string& fileName, const std::vector<std::string>& lines,
                       std::string& errorText) {
    std::string text;
    for (const std::string& line : lines) {
        for (size_t i = 0; i < line.size(); ++i) {
            // The CR of a CR LF pair is dropped and its LF writes the break, so the pair doesn't
            // become two.
            if (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n') continue;
            if (line[i] == '\n' || line[i] == '\r')
                text += "\r\n";
            else
                text += line[i];
        }
        text += "\r\n";
    }
    return WriteFileAtomic(fileName, text, errorText);
}
