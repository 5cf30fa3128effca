#pragma once
// Filling OpenDocument text templates: placeholders in braces, conditional blocks, the map
// picture and report tables, written into a new document; and the reading side used to list
// templates (the placeholders a template uses, whether it is a printed form).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TReportTable;
class TOdtValues;
namespace pugi {
class xml_document;
}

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
// The first line of name; -1 when there is none.
int SheetValueIndex(const TSheetValues& values, std::string_view name);
// "" when the name has no line.
std::string SheetValue(const TSheetValues& values, std::string_view name);
// Replaces the first line of name or appends one; an empty value keeps the line as "name=".
void SetSheetValue(TSheetValues& values, std::string_view name, std::string_view value);

struct TSheetTable {
    std::string Name;
    std::shared_ptr<TReportTable> Table;
};
using TSheetTables = std::vector<TSheetTable>;

// Raises EVelmError when the template cannot be filled or the output cannot be written; nothing is
// written then. values is not changed.
void FillOdtTemplate(TSheetFillResult& result, const std::string& templatePath, const std::string& outputPath,
                     const TSheetValues& values, const TSheetImage& image, const TSheetPaper& paper,
                     const TSheetTables& tables);
std::vector<std::string> OdtTemplatePlaceholders(const std::string& templatePath);
// Never raises: a template that cannot be read is no printed form.
bool OdtTemplateIsForm(const std::string& templatePath);
bool IsTablePlaceholder(const std::string& name);
// Appends "name=" for every name that is no table placeholder and has no line in values yet.
void AddEmptyPlaceholderValues(TSheetValues& values, const std::vector<std::string>& names);

// Values referring to values ({name} inside a value) are resolved one level deep.
void ExpandNestedValues(TSheetValues& values);
// Replaces every {name} with a line in values (missing gets the others once, in order) and {az} /
// {Az} with the article of the text after it; with inStyles each {terkep} is deleted and counted.
int ReplacePlaceholders(pugi::xml_document& document, const TOdtValues& values,
                        std::vector<std::string>* missing, bool inStyles);
// The trimmed texts of every element of that qualified name in meta.xml, joined by a space.
std::string ReadOdtMetaText(const std::string& templatePath, const std::string& elementName);
std::string ReadOdtTitle(const std::string& templatePath);
// The page of the master page "Standard" (else the first with a layout); false without one.
bool ReadOdtPageSetup(const std::string& templatePath, TSheetPaper& paper);
// Sets paper on every page layout of a styles member; nothing when its width is 0.
void ApplyPageSetup(pugi::xml_document& styles, const TSheetPaper& paper);
double PaperUsableWidth(const TSheetPaper& paper);
double PaperUsableHeight(const TSheetPaper& paper);
// 0..5 for A5..A0 in either orientation (each side within 1 mm); -1 otherwise.
int PaperSizeIndex(const TSheetPaper& paper);
