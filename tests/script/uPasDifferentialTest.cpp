// The corpus of scripts gives the same output on the engine as under Free Pascal (-Mdelphi), which
// compiles them against a stub unit declaring the host's Message. Free Pascal is used by this test
// only; without it the comparison reports itself skipped.
#include "support/PasTestUtil.h"
#include "support/TestTempDir.h"
#include "support/ToolLocale.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {
// Lists the scripts that both tests below walk through, so a new .pas file in the corpus directory
// is picked up without a change here.
std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(VELM_TEST_FIXTURES_DIR) /
                                                             "script" / "corpus"))
        if (e.path().extension() == ".pas") files.push_back(e.path());
    // directory_iterator gives no fixed order; sorting keeps runs and their failure reports
    // comparable.
    std::sort(files.begin(), files.end());
    return files;
}

// Ends each text with a line break through WriteLn, which matches the newline that RunPas output
// has after each Message.
const char* StubUnit =
    "unit stub;\n{$mode delphi}\ninterface\nprocedure Message(const S: string);\n"
    "implementation\nprocedure Message(const S: string);\nbegin\n  WriteLn(S);\nend;\nend.\n";

// Compiles and runs one corpus script under Free Pascal; false with the reason.
bool RunUnderFpc(const QString& fpc, const std::filesystem::path& dir, const std::string& name,
                 const std::string& text, std::string& out) {
    WriteAll(dir / "stub.pas", StubUnit);
    const std::filesystem::path src = dir / ("t_" + name + ".pas");
    // The corpus scripts carry no program header of their own, so it is put in front here. It
    // takes three lines, so row 10 in a Free Pascal message is row 7 of the corpus file. {$H+}
    // makes string a long string instead of one limited to 255 characters.
    WriteAll(src, "program t_" + name + ";\n{$mode delphi}{$H+}\nuses SysUtils, Math, stub;\n" + text);
    QProcess compile;
    compile.setWorkingDirectory(QString::fromStdString(dir.string()));
    compile.start(fpc, {"-Mdelphi", "-O-", "-vew", QString::fromStdString(src.string())});
    // waitForFinished is also false when the compiler could not be started or ran over two
    // minutes.
    if (!compile.waitForFinished(120000) || compile.exitCode() != 0) {
        out = compile.readAllStandardOutput().toStdString();
        return false;
    }
    QProcess run;
    UseToolLocale(run);
    run.start(QString::fromStdString((dir / ("t_" + name)).string()), {});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        out = "a lefordított program hibával állt le";
        return false;
    }
    out = run.readAllStandardOutput().toStdString();
    return true;
}

TEST(PasDifferential, CorpusRunsOnTheEngine) {
    const auto files = CorpusFiles();
    // Keeps an empty or misplaced corpus from passing, since the loop would then check nothing.
    ASSERT_GE(files.size(), 7u);
    for (const auto& f : files) {
        const TPasOutcome o = RunPas(ReadAll(f));
        ASSERT_TRUE(o.Compiled) << f << ": " << o.Messages[0].Row << ": " << o.Messages[0].Text;
        EXPECT_EQ(o.Result, rrOk) << f << ": " << o.Row << ": " << o.Error;
        // More than two newlines means at least three printed lines, so a script that does almost
        // nothing fails.
        EXPECT_GT(std::count(o.Out.begin(), o.Out.end(), '\n'), 2) << f;
    }
}

TEST(PasDifferential, CorpusMatchesFreePascal) {
    const QString fpc = QStandardPaths::findExecutable("fpc");
    if (fpc.isEmpty()) GTEST_SKIP() << "fpc (Free Pascal) is not installed; scripts/setup.sh installs it";
    TempDir dir;
    for (const auto& f : CorpusFiles()) {
        const std::string text = ReadAll(f);
        std::string expected;
        // On failure expected holds the reason, not program output.
        ASSERT_TRUE(RunUnderFpc(fpc, dir.Path, f.stem().string(), text, expected)) << f << "\n" << expected;
        const TPasOutcome o = RunPas(text);
        ASSERT_TRUE(o.Compiled) << f;
        EXPECT_EQ(o.Out, expected) << f;
    }
}
} // namespace
