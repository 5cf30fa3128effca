#pragma once
// What goes into printed forms and drawing sheets: the placeholder values a map, the date and the
// signers give, the values taken from the parcels of the change area, the special tables a
// template asks for, the stored page of the last drawing sheet, and the production of a printed
// form.
//
// Sheet data live in the map's metadata under "rajzlap." and the placeholder's name (the page
// under "rajzlap.lap"), the signers under their own keys (uSigners.h).
#include "reports/office/uOdtFill.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMapDoc;
class TMapObject;
struct TPrintArea;

inline constexpr const char* SheetKeyPrefix = "rajzlap.";
inline constexpr const char* SheetPaperKey = "rajzlap.lap";

// Clears values and fills them for the map (nullptr: none) at the sheet's scale denominator (0:
// none): the stored sheet data, the 18 standard keys, the long date, "ma" (only with a scale),
// "evszam" and the signers.
void CollectSheetPlaceholders(const TMapDoc* doc, double scale, TSheetValues& values);
// Puts "telepules", "kerulet", "fekves" and "hrsz" of the parcels of the change area (else the
// selected ones, else those whose reference point lies in the area's frame) into values; the
// number of parcels used. 0 leaves values untouched.
int32_t SheetValuesFromChangeArea(const TMapDoc* doc, const TPrintArea* area, TSheetValues& values);
// The area statement, built-up ratio and control-survey tables that the names in used ask for;
// remarks go to notes.
void BuildSheetTables(TMapDoc* doc, const std::vector<std::string>& used, TSheetTables& tables,
                      std::vector<std::string>& notes);
// A printed form without map picture; never raises: errorText is empty on success.
void MakeSheetDocument(std::string& errorText, TMapDoc* doc, const std::string& templatePath,
                       const std::string& outputPath, TSheetFillResult& result, double scale);

// The stored page: true only for six ";"-separated values with a positive width and height;
// paper is all zeros otherwise.
bool ReadSheetPaper(const TMapDoc* doc, TSheetPaper& paper);
// Six values with at most one decimal, joined by ";" ("210;297;15;15;15;15").
std::string SheetPaperText(const TSheetPaper& paper);
// Exactly "yyyy-mm-dd" with a valid date.
bool ParseIsoDate(std::string_view text, int& year, int& month, int& day);
// Parcel numbers in natural order; a number beginning with "0" (outskirts) after the others.
int CompareHrszNatural(std::string_view a, std::string_view b);
// The trimmed field value, or its text in the field's code list when it has one.
std::string FieldText(const TMapDoc& doc, const TMapObject* obj, const std::string& fieldName);
// A polygon of the table FOLDRESZLETEK.
bool IsSheetParcel(const TMapDoc& doc, const TMapObject* obj);
// Control characters and \ / : * ? " < > | become "_"; trimmed.
std::string SanitizeFileName(std::string_view text);
