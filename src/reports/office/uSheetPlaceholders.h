#pragma once
// What goes into printed forms and drawing sheets: the placeholder values of a map, the special
// tables a template asks for, and the production of a printed form.
//
// Until the placeholder vocabulary is built, a map gives no values and no tables, and
// MakeSheetDocument fails with a Hungarian message.
#include "reports/office/uOdtFill.h"

#include <string>
#include <vector>

class TMapDoc;

// Clears values and fills them for the map (nullptr: none) at the sheet scale (0: none).
void CollectSheetPlaceholders(const TMapDoc* doc, double scale, TSheetValues& values);
void BuildSheetTables(const TMapDoc* doc, const std::vector<std::string>& used, TSheetTables& tables,
                      std::vector<std::string>& notes);
// A printed form without map picture; never raises: errorText is empty on success.
void MakeSheetDocument(std::string& errorText, const TMapDoc* doc, const std::string& templatePath,
                       const std::string& outputPath, TSheetFillResult& result, double scale);
