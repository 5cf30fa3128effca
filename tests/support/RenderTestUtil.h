#pragma once
// Helpers shared by the render tests: a GUI application for fonts, temporary folders, outside
// tools, picture comparison and painter options.
#include "render/uMapPainter.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"
#include "support/ToolLocale.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Fonts need a GUI application; every render suite shares one.
class RenderTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { EnsureTestApplication(); }
};

// Changes some of the painter's options and keeps the others, as the tests switch a few at a time.
template <class F> void ChangeOptions(TMapPainter& painter, F&& change) {
    TPaintOptions options = painter.Options();
    change(options);
    painter.SetOptions(options);
}

inline bool HaveTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a program with an argument vector (no shell); true when it exits with 0.
inline bool RunTool(std::vector<std::string> args, const std::string& outputFile = "/dev/null") {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        FILE* out = std::fopen(outputFile.c_str(), "w");
        if (out) {
            dup2(fileno(out), 1);
            dup2(fileno(out), 2);
        }
        SetToolLocale();
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Share of pixels whose colour (composited on white) differs by more than tol in some channel.
inline double DifferentShare(const QImage& a, const QImage& b, int tol) {
    if (a.size() != b.size()) return 1.0;
    auto onWhite = [](QRgb p) {
        const int al = qAlpha(p);
        auto ch = [al](int c) { return (c * al + 255 * (255 - al)) / 255; };
        return std::array<int, 3>{ch(qRed(p)), ch(qGreen(p)), ch(qBlue(p))};
    };
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int64_t bad = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const auto p = onWhite(x.pixel(c, r)), q = onWhite(y.pixel(c, r));
            for (int k = 0; k < 3; ++k)
                if (std::abs(p[k] - q[k]) > tol) {
                    ++bad;
                    break;
                }
        }
    return double(bad) / (double(x.width()) * x.height());
}
