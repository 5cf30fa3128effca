#pragma once
// Filling OpenDocument text templates: placeholders in braces, conditional blocks, the map
// picture and report tables, written into a new document; and the reading side used to list
// templates (the placeholders a template uses, whether it is a printed form).
//
// Until the filler is built, FillOdtTemplate refuses with a Hungarian message, a template lists no
// placeholders, and every template counts as a drawing sheet (as an unreadable one does).
#include <memory>
#include <string>
#include <vector>

class TReportTable;

// A page in millimetres; a width of 0 keeps the template's page.
struct TSheetPaper {
    double Width = 0, Height = 0, Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// The map picture placed at {terkep}: the bytes of a picture file (empty: no picture).
struct TSheetImage {
    std::string Stream;
    std::string Ext;       // without the dot, e.g. "emf"
    std::string MediaType; // e.g. "image/x-emf"
    double WidthMm = 0;
    double HeightMm = 0;
};

struct TSheetFillResult {
    int32_t Pictures = 0;
    int32_t Tables = 0;
    std::string Missing; // placeholders left unfilled, comma-separated
    std::string Notes;   // one remark a line (CR LF), trimmed
};

// name=value lines; names are looked up without regard to case.
using TSheetValues = std::vector<std::string>;

struct TSheetTable {
    std::string Name;
    std::shared_ptr<TReportTable> Table;
};
using TSheetTables = std::vector<TSheetTable>;

// Raises EVelmError when the template cannot be filled or the output cannot be written.
void FillOdtTemplate(TSheetFillResult& result, const std::string& templatePath, const std::string& outputPath,
                     const TSheetValues& values, const TSheetImage& image, const TSheetPaper& paper,
                     const TSheetTables& tables);
std::vector<std::string> OdtTemplatePlaceholders(const std::string& templatePath);
// Never raises: a template that cannot be read is no printed form.
bool OdtTemplateIsForm(const std::string& templatePath);
bool IsTablePlaceholder(const std::string& name);
// Appends "name=" for every name that is no table placeholder and has no line in values yet.
void AddEmptyPlaceholderValues(TSheetValues& values, const std::vector<std::string>& names);
