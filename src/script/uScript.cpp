/*
 * Compiles script text, lists its commands and runs one procedure or the main block on a map
 * document. ExecuteScript resets the runner's state, puts a guard on it and passes control to the
 * engine held by Engine(), PasEngine by default. PasEngine and TScriptRunner::Compile share
 * CompileFor, which preprocesses the text, registers the script routines and collects the
 * commands. During a run the engine's line callback counts statements and passes StopRequested on
 * to the interpreter, so a routine ends the run by setting that flag.
 */
#include "script/uScript.h"

#include "script/uPasScript.h"
#include "script/uScriptApi.h"
#include "script/uScriptIndex.h"

#include "model/uMapDoc.h"
#include "model/uText.h"

#include <algorithm>
#include <atomic>
#include <fmt/format.h>

namespace {
std::string CompileErrorText(const TPasScript& e, int32_t& line) {
    std::string text;
    line = 0;
    for (const TPasMessage& m : e.Messages()) {
        if (!text.empty())
            text += "\r\n";
        else
            line = m.Row;
        text += fmt::format("{}. sor, {}. oszlop: {}", m.Row, m.Col, m.Text);
    }
    if (text.empty()) text = "A szkript nem fordítható.";
    return text;
}

std::atomic<int64_t> GCompiles{0};

// Sets e up for runs of r, compiles the preprocessed text and collects r's commands into commands.
bool CompileFor(TPasScript& e, TScriptRunner& r, TScriptEntryArray& commands, const std::string& text,
                std::string& message, int32_t& line) {
    e.AllowNoMainBlock = true;
    // Registering needs no document: the routines read r.Doc when they are called. They hold r by
    // reference, so r has to outlive e.
    e.OnCompile = [&r](TPasScript& s) { RegisterScriptApi(s, r); };
    // Every 20 000th statement lets the host process its messages, so that a stop can arrive.
    e.OnLine = [&r, &e] {
        // The count is raised before the test, so the first idle call comes at statement 20 000.
        // The flag is read after OnIdle, so a stop set there takes effect at this same statement.
        if (++r.LinesExecuted % 20000 == 0 && r.OnIdle) r.OnIdle();
        if (r.StopRequested) e.Stop();
    };
    commands.clear();
    e.OnVerifyProc = [&commands](const TPasProcInfo& p) {
        if (p.Params.empty() && p.ResultType.empty() && !p.InternalName.empty() && p.InternalName[0] != '!' &&
            p.InternalName[0] != '_')
            commands.push_back(TScriptEntry{p.Name, p.Row, {}});
        return true;
    };
    // Counted before the compile, so failed ones are in ScriptCompileCount too.
    ++GCompiles;
    message.clear();
    line = 0;
    if (e.Compile(PreprocessScriptSource(text))) return true;
    // Procedures may have been collected before the error turned up; a failed compile leaves no
    // commands.
    commands.clear();
    message = CompileErrorText(e, line);
    return false;
}

// Each run gets a new interpreter and compiles the source again, so script variables do not carry
// over from run to run.
bool PasEngine(TScriptRunner& r, const std::string& source, const std::string& procedure,
               std::string& message, int32_t& line) {
    TPasScript e;
    TScriptEntryArray commands;
    if (!CompileFor(e, r, commands, source, message, line)) return false;
    const TPasRunResult result = procedure.empty() ? e.Execute() : e.ExecuteProc(procedure);
    if (result == rrNoProc) {
        message = fmt::format("Nincs ilyen eljárás a szkriptben: {} ({})", procedure, e.ErrorText());
        return false;
    }
    if (result == rrError) {
        line = e.ErrorRow();
        message = fmt::format("Futási hiba ({}. sor): {}", e.ErrorRow(), e.ErrorText());
        return false;
    }
    // A routine's stop message turns a run that raised no error into a failure. A stop without
    // one, such as a cancelled input, goes on to the final true.
    if (!r.StopMessage.empty()) {
        message = r.StopMessage;
        return false;
    }
    return true;
}

bool IsIdentStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

// The end (one past) of a string literal or comment starting at i, or i when none starts there.
size_t SkipLiteral(const std::string& t, size_t i) {
    const size_t n = t.size();
    auto past = [n](size_t p, size_t len) { return p == std::string::npos ? n : p + len; };
    if (t[i] == '\'') return past(t.find('\'', i + 1), 1);
    if (t[i] == '{') return past(t.find('}', i + 1), 1);
    if (t.compare(i, 2, "(*") == 0) return past(t.find("*)", i + 2), 2);
    if (t.compare(i, 2, "//") == 0) return std::min(t.find_first_of("\r\n", i), n);
    return i;
}

// Counts the first-level commas of the argument list opening at t[open] == '('.
int32_t TopLevelCommas(const std::string& t, size_t open) {
    int32_t depth = 0, commas = 0;
    for (size_t i = open; i < t.size();) {
        const size_t skip = SkipLiteral(t, i);
        if (skip != i) {
            i = skip;
            continue;
        }
        const char c = t[i++];
        if (c == '(' || c == '[') {
            ++depth;
        } else if (c == ')' || c == ']') {
            if (--depth == 0) break;
        } else if (c == ',' && depth == 1) {
            ++commas;
        }
    }
    return commas;
}

// Element k is row k + 1. CRLF, CR and LF each end a line, and CRLF counts as one break, so rows
// do not double.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

bool StartsWith(const std::string& s, std::string_view p) {
    return s.compare(0, p.size(), p) == 0;
}

bool EndsWith(const std::string& s, std::string_view p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

TScriptEngine& Engine() {
    static TScriptEngine engine = PasEngine;
    return engine;
}

// Clears the run's state on every way out of it.
class TRunGuard {
public:
    explicit TRunGuard(TScriptRunner& r) : R(r) {}
    ~TRunGuard() {
        R.Running = false;
        R.Doc = nullptr;
        // The index was built from this document, so it goes together with Doc.
        R.DropMapIndex();
    }
    TRunGuard(const TRunGuard&) = delete;
    TRunGuard& operator=(const TRunGuard&) = delete;

private:
    TScriptRunner& R;
};
} // namespace

void SetScriptEngine(TScriptEngine engine) {
    Engine() = engine ? std::move(engine) : TScriptEngine(PasEngine);
}

bool ExecuteScript(TScriptRunner& runner, TMapDoc* doc, const std::string& label, const std::string& source,
                   const std::string& procedure, std::string& message, int32_t& line) {
    message.clear();
    line = 0;
    // The refusals come before the runner's state is touched, so a call made during a run, for
    // instance from OnIdle, leaves that run's state alone.
    if (runner.Running) {
        message = "Már fut egy szkript.";
        return false;
    }
    if (!doc) {
        message = "Nincs aktív térkép.";
        return false;
    }
    if (!CheckScriptNamespace(source, doc->Template.get(), message)) return false;
    runner.Doc = doc;
    runner.ScriptName = label;
    runner.CurrentLayer = doc->ActiveLayer;
    runner.UndoPending = true;
    runner.StopRequested = false;
    runner.StopMessage.clear();
    runner.LinesExecuted = 0;
    runner.CreatedCount = 0;
    runner.SelectedIds.clear();
    // A copy of the ids, so SelObj's indexes hold still while the script changes the map or the
    // selection.
    for (const TMapObject* o : doc->SelectedObjects()) runner.SelectedIds.push_back(o->Id);
    runner.InPolygon = false;
    runner.Vertices.clear();
    runner.ClearLabelQueue();
    runner.DropMapIndex();
    runner.Running = true;
    TRunGuard guard(runner);
    return Engine()(runner, source, procedure, message, line);
}

// Defined here, where TScriptMapIndex is complete, as the unique_ptr member needs that to delete
// it.
TScriptRunner::TScriptRunner() = default;
TScriptRunner::~TScriptRunner() = default;

TScriptMapIndex& TScriptRunner::MapIndex() {
    if (!FMapIndex) FMapIndex = std::make_unique<TScriptMapIndex>(*Doc, MapScaleFactor());
    return *FMapIndex;
}

void TScriptRunner::DropMapIndex() {
    FMapIndex.reset();
}

void TScriptRunner::QueueLabel(TScriptLabelItem item) {
    // The layer is read before item is moved into the queue on the next line.
    FQueuedLayers[item.PointId].push_back(item.Layer);
    LabelQueue.push_back(std::move(item));
}

// The pointer leads into FQueuedLayers and is invalid after ClearLabelQueue.
const std::vector<int32_t>* TScriptRunner::QueuedLabelLayers(int32_t pointId) const {
    const auto it = FQueuedLayers.find(pointId);
    return it == FQueuedLayers.end() ? nullptr : &it->second;
}

void TScriptRunner::ClearLabelQueue() {
    LabelQueue.clear();
    FQueuedLayers.clear();
}

void TScriptRunner::StopWithMessage(const std::string& message) {
    if (StopMessage.empty()) StopMessage = message;
    Stop();
}

void TScriptRunner::BeginChange() {
    if (!UndoPending || !Doc) return;
    Doc->PushUndo("Szkript: " + ScriptName, false);
    UndoPending = false;
}

bool TScriptRunner::Compile(const std::string& text, std::string& message, int32_t& line) {
    TPasScript e;
    return CompileFor(e, *this, FCommands, text, message, line);
}

std::string PreprocessScriptSource(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 16);
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const size_t skip = SkipLiteral(text, i);
        if (skip != i) {
            out.append(text, i, skip - i);
            i = skip;
            continue;
        }
        if (!IsIdentStart(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < n && IsIdentChar(text[end])) ++end;
        const std::string ident = text.substr(i, end - i);
        // Looks ahead without consuming: the blanks and the arguments are still copied by the main
        // loop, which also finds further GetMapPoint calls inside the arguments.
        size_t p = end;
        while (p < n && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n')) ++p;
        // Names are compared without regard to case. A "(*" after the name opens a comment, not an
        // argument list. GetMapPoint('To', p) has one first-level comma and is renamed;
        // GetMapPoint('To') is not.
        const bool twoArgs = LowerAscii(ident) == "getmappoint" && p < n && text[p] == '(' &&
                             !(p + 1 < n && text[p + 1] == '*') && TopLevelCommas(text, p) == 1;
        out += twoArgs ? std::string("GetMapPointFrom") : ident;
        i = end;
    }
    return out;
}

std::string CommandDescription(const std::vector<std::string>& lines, int32_t row) {
    // Row 1 has no line above it. For row 10 the comment has to end on row 9, which is index 8; a
    // blank line between them means no description.
    if (row < 2 || static_cast<size_t>(row - 1) > lines.size()) return {};
    const int32_t above = row - 2; // index of the line above the declaration
    const std::string l = Trim(lines[static_cast<size_t>(above)]);
    std::string joined;
    if (StartsWith(l, "//")) {
        int32_t top = above;
        while (top > 0 && StartsWith(Trim(lines[static_cast<size_t>(top - 1)]), "//")) --top;
        for (int32_t k = top; k <= above; ++k) {
            const std::string part = Trim(Trim(lines[static_cast<size_t>(k)]).substr(2));
            joined += (k == top ? "" : " ") + part;
        }
        return Trim(joined);
    }
    if (!EndsWith(l, "}") && !EndsWith(l, "*)")) return {};
    // Walks up to the nearest line holding an opening bracket; without one there is no
    // description.
    int32_t top = above;
    while (top >= 0 && lines[static_cast<size_t>(top)].find('{') == std::string::npos &&
           lines[static_cast<size_t>(top)].find("(*") == std::string::npos)
        --top;
    if (top < 0) return {};
    for (int32_t k = top; k <= above; ++k)
        joined += (k == top ? "" : " ") + Trim(lines[static_cast<size_t>(k)]);
    joined = Trim(joined);
    const size_t cut = StartsWith(joined, "(*") ? 2 : 1;
    // Takes the bracket's width off both ends. "(*)" has 3 characters, fewer than the 4 of two
    // brackets, and gives an empty text.
    joined = joined.size() >= 2 * cut ? joined.substr(cut, joined.size() - 2 * cut) : std::string();
    return Trim(joined);
}

bool ListScriptCommands(TScriptRunner& runner, const std::string& text, TScriptEntryArray& commands,
                        std::string& message) {
    commands.clear();
    int32_t line = 0;
    if (!runner.Compile(text, message, line)) return false;
    // Split from the unprocessed text: preprocessing keeps the line breaks, so the compiler's rows
    // fit it.
    const std::vector<std::string> lines = TextLines(text);
    commands = runner.CollectedCommands();
    for (TScriptEntry& c : commands) c.Description = CommandDescription(lines, c.Line);
    if (commands.empty()) commands.push_back(TScriptEntry{});
    return true;
}

int64_t ScriptCompileCount() {
    return GCompiles.load();
}
