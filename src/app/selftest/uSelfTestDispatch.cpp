#include "app/selftest/uSelfTestDispatch.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestException.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSections.h"
#include "platform/uErrorLog.h"
#include "reports/office/uSheetTemplates.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QCoreApplication>

#include <fmt/printf.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <utility>

namespace {
bool SaveOrName(TMainForm& form, const std::string& file, const std::vector<std::string>& lines) {
    std::string error;
    if (SaveSelfTestLines(file, lines, error)) return true;
    std::vector<std::string>& failed = form.FSelfTestUnwritable;
    if (std::find(failed.begin(), failed.end(), file) == failed.end()) {
        failed.push_back(file);
        std::cerr << "Az önteszt nem tudja írni: " << file << " (" << error << ")" << std::endl;
    }
    return false;
}

void SaveLog(TMainForm& form) {
    form.FSelfTestSavedLines =
        SaveOrName(form, form.FSelfTestRunName, form.FSelfTestLog) ? form.FSelfTestLog.size() : size_t(-1);
}

// The stack trace ends with a line break; the log adds its own after the entry.
std::string WithoutLastBreak(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Only sections 108 and 142 see the factory sheet templates alone, also when they fail.
class TFactoryTemplatesScope {
public:
    explicit TFactoryTemplatesScope(bool on) { FactoryTemplatesOnly = on; }
    ~TFactoryTemplatesScope() { FactoryTemplatesOnly = false; }
    TFactoryTemplatesScope(const TFactoryTemplatesScope&) = delete;
    TFactoryTemplatesScope& operator=(const TFactoryTemplatesScope&) = delete;
};

// A window that a pressed answer's checks open without an answer of its own is cancelled behind
// the section's back: the section must not pass on a step it never saw fail.
class TUnansweredScope {
public:
    explicit TUnansweredScope(TMainForm& form) {
        SetUnansweredReporter([&form](const std::string& caption) {
            form.FSelfTestLog.push_back(
                "HIBA megválaszolatlan ablak egy sorba állított válasz közben (Mégse): " + caption);
            ++form.FSelfTestErrorCount;
        });
    }
    ~TUnansweredScope() { SetUnansweredReporter(nullptr); }
    TUnansweredScope(const TUnansweredScope&) = delete;
    TUnansweredScope& operator=(const TUnansweredScope&) = delete;
};
} // namespace

void SelfTestProcessMessages() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

void SaveSelfTestLog(TMainForm& form) {
    SaveLog(form);
    SaveOrName(form, SelfTestSideFile(form.FSelfTestRunName, "idok.txt"), form.FSelfTestTimes);
}

void RunSelfTestSection(TMainForm& form, const std::string& title, int32_t number) {
    // The log only grows; what the previous section saved needs no second write.
    if (form.FSelfTestSavedLines != form.FSelfTestLog.size()) SaveLog(form);
    SaveOrName(form, SelfTestSideFile(form.FSelfTestRunName, "aktualis.txt"), {"FUT  " + title});
    TEditTools& tools = *form.FTools;
    const bool snapOn = tools.SnapOn;
    const int32_t snapMask = tools.SnapMask, snapTol = tools.SnapTolPx;
    const auto start = std::chrono::steady_clock::now();
    const TSelfTestSection* row = FindSelfTestSection(number);
    TUnansweredScope unanswered(form);
    try {
        if (!row || !row->Body) {
            ++form.FSelfTestSkipped;
            form.FSelfTestLog.push_back("     nincs még megvalósítva: " + title);
        } else {
            {
                TFactoryTemplatesScope templates(number == 108 || number == 142);
                row->Body(form);
            }
            SelfTestProcessMessages();
            form.FSelfTestLog.push_back("OK   " + title);
        }
    } catch (const std::exception&) {
        ++form.FSelfTestErrorCount;
        form.FSelfTestLog.push_back("HIBA " + title + ": " +
                                    WithoutLastBreak(BuildStackTrace(std::current_exception())));
        ClearModalAnswers();
        try {
            tools.SnapOn = snapOn;
            tools.SnapMask = snapMask;
            tools.SnapTolPx = snapTol;
            form.SelectTool(0);
        } catch (const std::exception&) {
            // The next section starts from what the failure left.
        }
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    form.FSelfTestTimes.push_back(
        fmt::sprintf("%d\t%s\t%d", number, title, static_cast<long long>(ms.count())));
    SaveSelfTestLog(form);
}

void SelfTestRunCaught(TMainForm& form, const std::function<void()>& step) {
    // Nested steps keep the outer step's catch; the error goes to the innermost one.
    const std::exception_ptr outer = std::exchange(form.FSelfTestCaught, nullptr);
    ++form.FSelfTestCatching;
    std::exception_ptr thrown;
    try {
        step();
    } catch (...) {
        thrown = std::current_exception();
    }
    --form.FSelfTestCatching;
    const std::exception_ptr caught = std::exchange(form.FSelfTestCaught, outer);
    if (caught) std::rethrow_exception(caught);
    if (thrown) std::rethrow_exception(thrown);
}

void SelfTestExecute(TMainForm& form, QAction* action) {
    if (!action) throw Exception("nincs ilyen parancs");
    SelfTestRunCaught(form, [action] { action->trigger(); });
}
