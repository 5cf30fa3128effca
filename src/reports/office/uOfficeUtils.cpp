/*
 * Collects helpers that mostly work on their arguments alone, plus the start of an office program.
 * Opening a document runs from FindOfficeProgram through OpenDocumentFile to the launcher, and
 * falls back to the desktop opener. Launcher and opener are the only changeable state; both sit in
 * replaceable function objects, so a test can watch a start without causing one. The length
 * functions use millimetres as their common unit.
 */
#include "reports/office/uOfficeUtils.h"

#include "model/uFiles.h"
#include "model/uText.h"

#include <QDesktopServices>
#include <QUrl>

#include <cctype>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

// The position of a row is the number StandardSheetKeyIndex returns ("hrsz" is 5), so inserting or
// moving a row shifts the numbers callers get.
const std::vector<TSheetKey>& StandardSheetKeys() {
    static const std::vector<TSheetKey> keys = {
        {"munkaszam", "Munkaszám", false},
        {"adatszolg", "Adatszolgáltatás iktatószáma", false},
        {"telepules", "Település", false},
        {"kerulet", "Kerület", false},
        {"fekves", "Fekvés", false},
        {"hrsz", "Helyrajzi szám(ok)", false},
        {"megnevezes", "Megnevezés", false},
        {"keszites_datum", "Készítés dátuma", false},
        {"vallalkozas_nev", "Vállalkozás neve", true},
        {"vallalkozas_cim", "Vállalkozás székhelye", true},
        {"keszites_hely", "Készítés helye", true},
        {"keszito_nev", "Készítő neve", true},
        {"keszito_fig", "Készítő: földmérő ig. száma", true},
        {"keszito_irm", "Készítő: ingatlanrendező min. sz.", true},
        {"mintan_nev", "Minőséget tanúsító neve", true},
        {"mintan_fig", "Minőséget tanúsító: földmérő ig. száma", true},
        {"mintan_irm", "Minőséget tanúsító: ingatlanrendező min. sz.", true},
        {"mintan_gdt", "Minőséget tanúsító: GD-T minősítés száma", true},
    };
    return keys;
}

int StandardSheetKeyIndex(std::string_view name) {
    const auto& keys = StandardSheetKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (name == keys[i].Key) return static_cast<int>(i);
    return -1;
}

namespace {
// A directory may carry the execute bit too, hence the check for a regular file. With the error
// code, a missing path gives false instead of an exception.
bool IsExecutableFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
}

// argv borrows the character data of args, which must therefore stay unchanged until the call
// returns, and args must hold at least the program. True means that the process was started, not
// that it opened the document.
bool SpawnDetached(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // A double fork would be needed to avoid a zombie; the office program outlives us or is reaped
    // by the system when we end, which is what a document viewer start needs.
    const int rc = posix_spawnp(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ);
    return rc == 0;
}

// The function-local static is set up on first use with the real launcher; the returned reference
// is what lets SetOfficeLauncher replace it.
TOfficeLauncher& Launcher() {
    static TOfficeLauncher launcher = SpawnDetached;
    return launcher;
}

bool DesktopOpen(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

TDesktopOpener& Opener() {
    static TDesktopOpener opener = DesktopOpen;
    return opener;
}
} // namespace

void SetOfficeLauncher(TOfficeLauncher launcher) {
    Launcher() = launcher ? std::move(launcher) : TOfficeLauncher(SpawnDetached);
}

void SetDesktopOpener(TDesktopOpener opener) {
    Opener() = opener ? std::move(opener) : TDesktopOpener(DesktopOpen);
}

std::string FindLibreOffice() {
    static const char* const names[] = {"soffice", "libreoffice"};
    const std::string pathVar = GetEnvUtf8("PATH");
    // The name is the outer loop, so "soffice" anywhere on PATH is preferred to "libreoffice" in
    // an earlier folder. Empty PATH entries are skipped rather than read as the current folder.
    for (const char* name : names)
        for (const std::string& dir : SplitDelimitedText(pathVar, ':'))
            if (!dir.empty() && IsExecutableFile(fs::path(dir) / name))
                return (fs::path(dir) / name).string();
    static const char* const fixed[] = {"/usr/lib/libreoffice/program/soffice", "/usr/local/bin/soffice",
                                        "/snap/bin/libreoffice", "/opt/libreoffice/program/soffice"};
    for (const char* p : fixed)
        if (IsExecutableFile(p)) return p;
    std::error_code ec;
    // Upstream packages install into /opt/libreofficeX.Y.
    for (const fs::directory_entry& e : fs::directory_iterator("/opt", ec)) {
        if (e.path().filename().string().rfind("libreoffice", 0) != 0) continue;
        const fs::path p = e.path() / "program" / "soffice";
        if (IsExecutableFile(p)) return p.string();
    }
    return {};
}

std::string FindWord() {
    return {};
}

// LibreOffice is preferred, and Word is not looked for when libreOnly is set. As FindWord returns
// "" here, the result is in practice 0, 2 or 3.
int FindOfficeProgram(bool libreOnly, std::string& path) {
    path = FindLibreOffice();
    if (!path.empty()) return 0;
    if (libreOnly) return 3;
    path = FindWord();
    return path.empty() ? 2 : 1;
}

bool OpenDocumentFile(const std::string& program, const std::string& document, bool writerSwitch) {
    if (program.empty()) return false;
    std::vector<std::string> argv{program};
    if (writerSwitch) argv.push_back("--writer");
    argv.push_back(document);
    return Launcher()(argv);
}

bool OpenDocumentWithOffice(const std::string& document) {
    std::string program;
    // The desktop opener takes over in both cases: when no LibreOffice is found and when its start
    // fails.
    if (FindOfficeProgram(true, program) == 0 && OpenDocumentFile(program, document, true)) return true;
    return Opener()(document);
}

bool ExceedsWordPageLimit(const TSheetPaper& paper, double mapWidth, double mapHeight) {
    // The extra 0.05 mm absorbs rounding, so a page of 558.84 mm still passes while 558.9 mm does
    // not.
    constexpr double limit = 558.8 + 0.05;
    return paper.Width > limit || paper.Height > limit || mapWidth > limit || mapHeight > limit;
}

std::string HungarianArticle(std::string_view text) {
    const std::string t = Trim(text);
    if (t.empty()) return "a";
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(t[0])) {
        static const char* const vowels[] = {"a", "á", "e", "é", "i", "í", "o",
                                             "ó", "ö", "ő", "u", "ú", "ü", "ű"};
        // The vowels are compared as string prefixes, because the accented ones take more than one
        // byte in UTF-8.
        const std::string lower = FoldCaseUnicode(t);
        for (const char* v : vowels)
            if (lower.rfind(v, 0) == 0) return "az";
        return "a";
    }
    size_t run = 0;
    while (run < t.size() && digit(t[run])) ++run;
    // A number is judged by how it is spoken. A leading 5 always starts with "öt" (5, 50, 500). A
    // leading 1 takes "az" only with 1, 4, 7 and so on digits: 1 and 1000 do, but 10 (tíz) and 100
    // (száz) do not.
    if (t[0] == '5') return "az";
    if (t[0] == '1' && (run - 1) % 3 == 0) return "az"; // egy, ezer, egymillió
    return "a";
}

std::string HungarianLongDate(int year, int month, int day) {
    static const char* const months[] = {"január",     "február", "március",  "április",
                                         "május",      "június",  "július",   "augusztus",
                                         "szeptember", "október", "november", "december"};
    // A month outside 1 to 12 gives an empty name instead of reading past the table.
    const char* name = month >= 1 && month <= 12 ? months[month - 1] : "";
    return IntToStr(year) + ". " + name + " " + IntToStr(day) + ".";
}

double LengthToMm(std::string_view text) {
    const std::string t = Trim(text);
    size_t i = 0;
    // Finds where the number ends and the unit begins. An "e" belongs to the number only before a
    // sign or digit: "1e1cm" is 100 mm, while "2em" splits into 2 and the unknown unit "em" and
    // gives 0.
    while (i < t.size()) {
        const char c = t[i];
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
            ++i;
        } else if ((c == 'E' || c == 'e') && i + 1 < t.size() &&
                   (t[i + 1] == '+' || t[i + 1] == '-' || (t[i + 1] >= '0' && t[i + 1] <= '9'))) {
            ++i;
        } else {
            break;
        }
    }
    double v = 0;
    std::string_view number = std::string_view(t).substr(0, i);
    if (!number.empty() && number[0] == '+') number.remove_prefix(1);
    if (number.empty() || !TryStrToFloatInv(number, v)) return 0;
    // A bare number has an empty unit and gives 0 as well, so callers can treat 0 or less as
    // unusable. "72pt" gives 72 * 25.4 / 72 = 25.4.
    const std::string unit = LowerAscii(Trim(std::string_view(t).substr(i)));
    if (unit == "mm") return v;
    if (unit == "cm") return v * 10;
    if (unit == "in" || unit == "inch") return v * 25.4;
    if (unit == "pt") return v * 25.4 / 72;
    if (unit == "pc") return v * 25.4 / 6;
    if (unit == "px") return v * 25.4 / 96;
    if (unit == "m") return v * 1000;
    return 0;
}

std::string FormatMm(double mm) {
    std::string s = FormatFixedInv(mm, 3);
    // Zeros are cut only behind a decimal point, so "210.000" becomes "210" and not "21".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A tiny negative value such as -0.0001 rounds to "-0.000" and is cut to "-0", which would
    // otherwise show a sign on zero.
    if (s == "-0") s = "0";
    return s + "mm";
}
