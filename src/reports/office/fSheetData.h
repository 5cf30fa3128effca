#pragma once
// The sheet data dialog (drawing sheets and printed forms), the file chooser of a filled document
// and the report of a finished one.
//
// Until the dialog is built, ShowSheetDataDialog answers cancelled: no request is made.
#include "reports/office/uOdtFill.h"

#include <functional>
#include <string>

class TMapDoc;
struct TPrintArea;

// Called when the user asks for the document: the template and the page chosen (all zeros for a
// printed form).
using TSheetRequest = std::function<void(const std::string& templatePath, const TSheetPaper& paper)>;

void ShowSheetDataDialog(TMapDoc* doc, const TPrintArea* area, TSheetRequest onSheetRequest, bool formsMode,
                         const std::string& preselect);
// The dialog in forms mode ("Nyomtatványok") for doc, with the office template preselect chosen
// (none when empty); nothing without a document.
void ShowFormsForMap(TMapDoc* doc, const std::string& preselect);
// The save dialog "Rajzlap mentése" or "Nyomtatvány mentése"; false when cancelled. The name
// chosen always ends in ".odt".
bool AskSheetFileName(const TMapDoc* doc, const std::string& areaName, const std::string& templatePath,
                      bool isForm, std::string& fileName);
// The finished document's message; mapWidth and mapHeight are the map piece on paper in mm (0 for
// a printed form).
void ShowSheetResult(const std::string& fileName, const TSheetFillResult& result, const TSheetPaper& paper,
                     double mapWidth, double mapHeight, bool isForm);
