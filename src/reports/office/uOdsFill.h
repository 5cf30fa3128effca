#pragma once
// Filling OpenDocument spreadsheet templates: a sample block of rows whose cells hold {key}
// placeholders is repeated per data block with typed values (text, number, formula), cells merged
// over the sample's rows cover the whole block, {ossz_X} cells get sum formulas, print ranges and
// drawings below the block move with it and the sheet keeps its total row count. Placeholders and
// conditional blocks elsewhere in the document are filled as in text templates.
#include "reports/office/uOdtFill.h"

#include <pugixml.hpp>

#include <deque>
#include <map>
#include <string>
#include <vector>

enum TOdsValueKind : int32_t { ovEmpty = 0, ovText = 1, ovNumber = 2, ovFormula = 3 };

struct TOdsValue {
    int32_t Kind = ovEmpty;
    std::string Text;  // the text, or the formula with {key} references
    double Number = 0; // the number, or the formula's computed value
    int32_t Decimals = 0;
};
TOdsValue OdsString(const std::string& text);
TOdsValue OdsNumber(double value, int32_t decimals);
TOdsValue OdsFormula(const std::string& formula, double value, int32_t decimals);

// Keys compared exactly.
using TOdsRecord = std::map<std::string, TOdsValue>;

class TOdsBlock {
public:
    TOdsRecord Values;
    std::deque<TOdsRecord> Records;
    bool InSums = true;
    int32_t MinRows = 0;
    std::deque<TOdsRecord> Lines; // two or more: the sample is repeated per line
    TOdsRecord& AddRecord() { return Records.emplace_back(); }
    TOdsRecord& AddLine() { return Lines.emplace_back(); }
};

class TOdsSheet {
public:
    explicit TOdsSheet(std::string name) : Name(std::move(name)) {}
    std::string Name; // the sheet's table:name, compared exactly
    // Key lists compare without regard to letter case.
    std::vector<std::string> BlockKeys;
    std::vector<std::string> RecordKeys;
    TSheetValues SumGroups; // group=key1,key2,...
    std::vector<std::string> LineKeys;
    std::deque<TOdsBlock> Blocks;
    bool LastRowClosesBlock = false;
    TOdsBlock& AddBlock() { return Blocks.emplace_back(); }
};

// Raises the package errors with "OpenDocument-munkafüzet (.ods)", "A sablonban nincs „%s” nevű
// lap: %s", and the sample block errors; nothing is written then. missing (may be nullptr) gets
// the placeholders without a value.
void FillOdsTemplate(const std::string& templatePath, const std::string& outputPath,
                     const TSheetValues& values, const std::vector<const TOdsSheet*>& sheets,
                     std::vector<std::string>* missing);
void FillOdsSheet(pugi::xml_document& document, pugi::xml_node table, const TOdsSheet& sheet, bool calcext);

// "A1" addresses of 0-based column and row.
std::string CellAddress(int column, int row);
double LengthMm(std::string_view text);
// Millimetres as centimetres with three decimals: 45.2 gives "4.520cm".
std::string FormatCm(double mm);
double RowHeightMm(pugi::xml_document& document, pugi::xml_node row);
// Moves the end rows of print ranges at or below fromRow (0-based) by delta.
std::string ShiftRowNumbers(const std::string& text, int fromRow, int delta);
void SetCellValue(pugi::xml_node cell, const TOdsValue& value, const std::string& formulaText, bool calcext);
void ClearCell(pugi::xml_node cell);
