#pragma once
// Small stateless helpers of the office documents: finding and starting LibreOffice, Word's page
// limit, the Hungarian definite article, the long Hungarian date and OpenDocument lengths.
#include "reports/office/uOdtFill.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One row of the standard placeholders of printed forms and drawing sheets.
struct TSheetKey {
    const char* Key;
    const char* Caption;
    bool FromSigners;
};
// The 18 standard placeholders in their fixed order.
const std::vector<TSheetKey>& StandardSheetKeys();
// The row of name (case-sensitive) in StandardSheetKeys; -1 when absent.
int StandardSheetKeyIndex(std::string_view name);

// Full path of LibreOffice's soffice (on PATH or in the usual install folders); "" when not found.
std::string FindLibreOffice();
// Word does not run on this platform: always "".
std::string FindWord();
// 0 LibreOffice found; 3 not found with libreOnly; 1 Word found; 2 neither. path is "" unless found.
int FindOfficeProgram(bool libreOnly, std::string& path);

// Starts program with the document as one argument (after "--writer" when writerSwitch), never
// through a shell. False at once when program is empty or the start fails.
bool OpenDocumentFile(const std::string& program, const std::string& document, bool writerSwitch);
// Opens document in LibreOffice Writer, else with the desktop's default program; false when
// neither starts.
bool OpenDocumentWithOffice(const std::string& document);

// Test hooks: the launcher gets the program and its argument vector (program first); the desktop
// opener the document path. An empty function restores the real one.
using TOfficeLauncher = std::function<bool(const std::vector<std::string>& argv)>;
void SetOfficeLauncher(TOfficeLauncher launcher);
using TDesktopOpener = std::function<bool(const std::string& path)>;
void SetDesktopOpener(TDesktopOpener opener);

// Word shrinks pages above 558.8 mm (22 in) in either direction; margins are not considered.
bool ExceedsWordPageLimit(const TSheetPaper& paper, double mapWidth, double mapHeight);

// "a" or "az" for the text that follows the article.
std::string HungarianArticle(std::string_view text);
// "2026. november 2." (month 1..12).
std::string HungarianLongDate(int year, int month, int day);
// An OpenDocument length such as "21cm" in millimetres; 0 for no number or an unknown unit.
double LengthToMm(std::string_view text);
// At most three decimals with "." and "mm": 210 gives "210mm", 12.5 gives "12.5mm".
std::string FormatMm(double mm);
