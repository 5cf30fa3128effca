/*
 * Repeats a sample block of rows in a spreadsheet's XML once per data block, writes typed values
 * and formulas into the copies, then fills the other placeholders of the package. TSheetFiller
 * works in phases whose order matters: find the sample, copy its rows while noting the known
 * placeholder cells in Items, remove the sample, write the values, and last adjust what lies below
 * by the net row count. Addresses are computed only after the removal, because formulas need final
 * row numbers. FillOdsTemplate wraps this per sheet and saves the package at the end.
 */
#include "reports/office/uOdsFill.h"

#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uText.h"
#include "reports/office/uOdtConditionals.h"
#include "reports/office/uOdtPackage.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <unordered_map>

// Empty text becomes ovEmpty rather than an empty string value, so SetCellValue leaves such a cell
// without a value type or paragraph.
TOdsValue OdsString(const std::string& text) {
    TOdsValue v;
    v.Kind = text.empty() ? ovEmpty : ovText;
    v.Text = text;
    return v;
}

TOdsValue OdsNumber(double value, int32_t decimals) {
    TOdsValue v;
    v.Kind = ovNumber;
    v.Number = value;
    v.Decimals = decimals;
    return v;
}

// The value is not derived from the formula: the caller supplies the matching result, which is
// stored as the cell's value and added into the totals of sum cells.
TOdsValue OdsFormula(const std::string& formula, double value, int32_t decimals) {
    TOdsValue v = OdsNumber(value, decimals);
    v.Kind = ovFormula;
    v.Text = formula;
    return v;
}

std::string CellAddress(int column, int row) {
    std::string letters;
    // Letters are base 26 without a zero digit, hence the c - 1. Column 27 starts with c = 28: 27
    // % 26 = 1 gives B, c becomes 27 / 26 = 1, which gives A, so the result is "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

// Splits the text into a leading number and a unit: "1.5cm" gives 15 and "36pt" gives 12.7. A
// missing number, a missing unit or a unit not listed here gives 0, so callers cannot tell such
// input from a real zero length.
double LengthMm(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                               text[i] == '-' || text[i] == '.'))
        ++i;
    std::string_view number = text.substr(0, i);
    if (!number.empty() && number[0] == '+') number.remove_prefix(1);
    double v = 0;
    if (number.empty() || !TryStrToFloatInv(number, v)) return 0;
    const std::string unit = LowerAscii(Trim(text.substr(i)));
    if (unit == "cm") return v * 10;
    if (unit == "mm") return v;
    if (unit == "in") return v * 25.4;
    if (unit == "pt") return v * 25.4 / 72;
    return 0;
}

std::string FormatCm(double mm) {
    return FormatFixedInv(mm / 10, 3) + "cm";
}

namespace {
bool NameIs(pugi::xml_node n, const char* name) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}
// Covered cells, the ones hidden under a merged cell, count as cells too; without them the column
// numbers to the right of a merge would be too low.
bool IsCell(pugi::xml_node n) {
    return NameIs(n, "table:table-cell") || NameIs(n, "table:covered-table-cell");
}
// pugixml copies the string into the document, so callers may pass temporaries.
void SetAttr(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a = value.c_str();
}
bool ContainsText(const std::vector<std::string>& list, std::string_view key) {
    for (const std::string& k : list)
        if (SameTextAscii(k, key)) return true;
    return false;
}

// A row element with its 0-based sheet row. One element with Repeat above 1 stands for that many
// identical sheet rows, so Index is not its position among the elements.
struct TRowInfo {
    pugi::xml_node Row;
    int Index = 0;
    int Repeat = 1;
};

// Header rows, row containers and groups may nest. The index is passed by reference so that
// numbering runs on through them: a row repeated 3 times at index 2 puts the next row at 5,
// whatever the nesting.
void CollectRows(pugi::xml_node parent, std::vector<TRowInfo>& rows, int& index) {
    for (pugi::xml_node c : parent.children()) {
        if (NameIs(c, "table:table-row")) {
            const int repeat = PositiveIntAttr(c, "table:number-rows-repeated", 1);
            rows.push_back({c, index, repeat});
            index += repeat;
        } else if (NameIs(c, "table:table-header-rows") || NameIs(c, "table:table-rows") ||
                   NameIs(c, "table:table-row-group")) {
            CollectRows(c, rows, index);
        }
    }
}

std::vector<TRowInfo> TableRows(pugi::xml_node table) {
    std::vector<TRowInfo> rows;
    int index = 0;
    CollectRows(table, rows, index);
    return rows;
}

// Paragraphs are joined with a line feed, so a cell of several paragraphs never passes as a single
// placeholder.
std::u16string CellText(pugi::xml_node cell) {
    std::u16string text;
    bool first = true;
    for (pugi::xml_node p : cell.children("text:p")) {
        if (!first) text += u'\n';
        first = false;
        text += ParagraphText(p);
    }
    return text;
}

// The key of a cell whose whole (trimmed) text is one {key} of ASCII letters, digits and "_".
bool PlaceholderCell(pugi::xml_node cell, std::string& key) {
    const std::string t = Trim(ToU8(CellText(cell)));
    // The size test rejects "{}", and the character loop below rejects "{a}{b}", which also starts
    // and ends with braces.
    if (t.size() <= 2 || t.front() != '{' || t.back() != '}') return false;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        const char c = t[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    key = t.substr(1, t.size() - 2);
    return true;
}

// Calls f with each cell and its 0-based column; a repeated cell is passed once, with its first
// column. The callback must not remove the cell, since the loop steps on from it; code that
// removes cells collects them first.
template <class F> void ForEachCell(pugi::xml_node row, F&& f) {
    int column = 0;
    for (pugi::xml_node c : row.children()) {
        if (!IsCell(c)) continue;
        f(c, column);
        column += PositiveIntAttr(c, "table:number-columns-repeated", 1);
    }
}

// A placeholder cell to be written later. Record is the row's position within its block and
// doubles as the index into Records; Extra marks rows added beyond the sample's own; Block is -1
// for sum cells, which belong to no single block.
struct TFillItem {
    pugi::xml_node Cell;
    pugi::xml_node Row;
    int Column = 0;
    int Block = -1;
    std::string Key;
    int Record = 0;
    bool Extra = false;
    int Line = 0;
};

// Fills one sheet and is meant for a single Run: the counters and lists start empty and are not
// reset. The document and the sheet data are held by reference and must outlive it.
class TSheetFiller {
public:
    TSheetFiller(pugi::xml_document& doc, pugi::xml_node table, const TOdsSheet& sheet, bool calcext)
        : Doc(doc), Table(table), Sheet(sheet), Calcext(calcext) {}
    void Run();

private:
    bool Known(const std::string& key) const {
        return ContainsText(Sheet.BlockKeys, key) || ContainsText(Sheet.RecordKeys, key) ||
               ContainsText(Sheet.LineKeys, key);
    }
    // Without line keys LineColumn stays INT_MAX, so every column counts as left and merged cells
    // in all columns may be stretched over the block.
    bool LeftOfLines(int column) const { return column < LineColumn; }
    void FindSample();
    int FindLineColumn() const;
    void AddRow(int block, int k, int src, int rowCount, bool extra, int line, int styleOp);
    void FillRow(pugi::xml_node row, int block, int k, int src, int rowCount, bool extra, int line);
    void SameStructureCopyStyles(pugi::xml_node row, pugi::xml_node ref) const;
    void CopyLeftCellStyles(pugi::xml_node row, pugi::xml_node ref) const;
    void ClearContinuationCells(pugi::xml_node row) const;
    std::string LineKey(const std::string& key, int line) const {
        return ContainsText(Sheet.LineKeys, key) ? key + "#" + std::to_string(line) : key;
    }
    TOdsValue BlockValue(const TFillItem& item) const;
    void WriteValues();
    void AfterValues();

    pugi::xml_document& Doc;
    pugi::xml_node Table;
    const TOdsSheet& Sheet;
    bool Calcext;
    std::vector<pugi::xml_node> Sample;
    // Sheet row of the first sample row, with repeated rows counted; print ranges ending above it
    // stay as they are.
    int SampleFirstIndex = 0;
    double HeightAbove = 0;
    double RepeatRowHeight = 0;
    int LineColumn = INT_MAX;
    // Rows added minus the sample rows that get removed. Since a block never takes fewer rows than
    // the sample, this is negative only when the sheet has no blocks.
    int Inserted = 0;
    std::vector<TFillItem> Items;
    // One map per block, from LineKey to cell address such as "C5", used to resolve references in
    // formulas and sums.
    std::vector<std::unordered_map<std::string, std::string>> Addresses;
};

// The sample runs from the first to the last unrepeated row holding a known placeholder; rows
// between them belong to it even without one. All must share one parent and be unrepeated, because
// copies are inserted under that parent.
void TSheetFiller::FindSample() {
    const std::vector<TRowInfo> rows = TableRows(Table);
    int first = -1, last = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Repeat != 1) continue;
        bool qualifies = false;
        for (pugi::xml_node c : rows[i].Row.children("table:table-cell")) {
            std::string key;
            if (PlaceholderCell(c, key) && Known(key)) qualifies = true;
        }
        if (!qualifies) continue;
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
    }
    if (first < 0)
        throw EVelmError(
            fmt::format("A sablon „{}” lapján nincs adatsor (helykitöltős mintablokk).", Sheet.Name));
    for (int i = first; i <= last; ++i) {
        if (rows[static_cast<size_t>(i)].Row.parent() != rows[static_cast<size_t>(first)].Row.parent() ||
            rows[static_cast<size_t>(i)].Repeat != 1)
            throw EVelmError(
                fmt::format("A sablon „{}” lapján a mintablokk sorai nem egybefüggők.", Sheet.Name));
        Sample.push_back(rows[static_cast<size_t>(i)].Row);
    }
    SampleFirstIndex = rows[static_cast<size_t>(first)].Index;
    for (int i = 0; i < first; ++i)
        HeightAbove +=
            rows[static_cast<size_t>(i)].Repeat * RowHeightMm(Doc, rows[static_cast<size_t>(i)].Row);
    const int s = static_cast<int>(Sample.size());
    // Growth comes mostly from copies of the second to last sample row, so its height stands for
    // one inserted row when drawings are moved. A one-row sample uses its only row.
    RepeatRowHeight = RowHeightMm(Doc, Sample[static_cast<size_t>(std::max(s - 2, 0))]);
    LineColumn = FindLineColumn();
}

// Takes the leftmost column with a line key, then widens to the left over label columns. With a
// line key in column 5, a label in 4 and nothing in 3, the result is 4. A cell with a brace in the
// next column stops the widening even if another row has a label there.
int TSheetFiller::FindLineColumn() const {
    int col = INT_MAX;
    for (pugi::xml_node row : Sample)
        ForEachCell(row, [&](pugi::xml_node c, int column) {
            std::string key;
            if (NameIs(c, "table:table-cell") && PlaceholderCell(c, key) && ContainsText(Sheet.LineKeys, key))
                col = std::min(col, column);
        });
    if (col == INT_MAX) return INT_MAX;
    // Static labels right before the line values belong to the line section.
    while (col > 0) {
        bool label = false, stop = false;
        for (pugi::xml_node row : Sample)
            ForEachCell(row, [&](pugi::xml_node c, int column) {
                if (column != col - 1 || !NameIs(c, "table:table-cell")) return;
                const std::u16string text = CellText(c);
                if (text.find(u'{') != std::u16string::npos)
                    stop = true;
                else if (!Trim(ToU8(text)).empty())
                    label = true;
            });
        if (stop || !label) break;
        --col;
    }
    return col;
}

// Copies styles only when both rows have the same elements with the same column repeats. The whole
// comparison comes before the first change, so a mismatch leaves the row untouched. A cell whose
// counterpart has no style loses its own.
void TSheetFiller::SameStructureCopyStyles(pugi::xml_node row, pugi::xml_node ref) const {
    std::vector<pugi::xml_node> a, b;
    for (pugi::xml_node c : row.children())
        if (c.type() == pugi::node_element) a.push_back(c);
    for (pugi::xml_node c : ref.children())
        if (c.type() == pugi::node_element) b.push_back(c);
    if (a.size() != b.size()) return;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::strcmp(a[i].name(), b[i].name()) != 0 ||
            PositiveIntAttr(a[i], "table:number-columns-repeated", 1) !=
                PositiveIntAttr(b[i], "table:number-columns-repeated", 1))
            return;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!NameIs(a[i], "table:table-cell")) continue;
        if (pugi::xml_attribute s = b[i].attribute("table:style-name"))
            SetAttr(a[i], "table:style-name", s.value());
        else
            a[i].remove_attribute("table:style-name");
    }
}

// Unlike the full copy, this walks both rows in parallel and stops at the line section or at the
// first differing cell type; styles copied up to that point stay.
void TSheetFiller::CopyLeftCellStyles(pugi::xml_node row, pugi::xml_node ref) const {
    pugi::xml_node a = row.first_child(), b = ref.first_child();
    int column = 0;
    for (;;) {
        while (a && !IsCell(a)) a = a.next_sibling();
        while (b && !IsCell(b)) b = b.next_sibling();
        if (!a || !b || !LeftOfLines(column) || std::strcmp(a.name(), b.name()) != 0) return;
        if (NameIs(a, "table:table-cell")) {
            if (pugi::xml_attribute s = b.attribute("table:style-name"))
                SetAttr(a, "table:style-name", s.value());
            else
                a.remove_attribute("table:style-name");
        }
        column += PositiveIntAttr(a, "table:number-columns-repeated", 1);
        a = a.next_sibling();
        b = b.next_sibling();
    }
}

// Prepares a row that continues a block below its first line. Left of the line section, merged
// cells turn into covered ones, since the first line's cell already spans down here, and block
// values are blanked so that they appear once. Record keys stay, as they differ by row.
void TSheetFiller::ClearContinuationCells(pugi::xml_node row) const {
    std::vector<std::pair<pugi::xml_node, int>> cells;
    // Collected before any change, because the loop below removes cells from the row.
    ForEachCell(row, [&](pugi::xml_node c, int column) { cells.emplace_back(c, column); });
    for (auto [c, column] : cells) {
        if (!LeftOfLines(column) || !NameIs(c, "table:table-cell")) continue;
        if (PositiveIntAttr(c, "table:number-rows-spanned", 1) < 2) {
            std::string key;
            if (PlaceholderCell(c, key) && ContainsText(Sheet.BlockKeys, key)) ClearCell(c);
            continue;
        }
        // The covered cell takes over the column repeat and the style, so the columns further
        // right keep their numbers.
        pugi::xml_node covered = row.insert_child_before("table:covered-table-cell", c);
        const int repeat = PositiveIntAttr(c, "table:number-columns-repeated", 1);
        if (repeat > 1) covered.append_attribute("table:number-columns-repeated") = repeat;
        if (pugi::xml_attribute s = c.attribute("table:style-name"))
            covered.append_attribute("table:style-name") = s.value();
        row.remove_child(c);
    }
}

// Notes the row's known placeholders for WriteValues and corrects vertical merges. k is the row
// within the block, src the sample row it was copied from. Items keeps cell handles, so cells must
// not be removed from the row after this call.
void TSheetFiller::FillRow(pugi::xml_node row, int block, int k, int src, int rowCount, bool extra,
                           int line) {
    const int s = static_cast<int>(Sample.size());
    std::vector<std::pair<pugi::xml_node, int>> cells;
    ForEachCell(row, [&](pugi::xml_node c, int column) { cells.emplace_back(c, column); });
    for (auto [c, column] : cells) {
        if (!NameIs(c, "table:table-cell")) continue;
        std::string key;
        // A known placeholder is kept even in an extra row, where BlockValue decides whether it
        // gets a value; any other cell of an extra row is blanked so that labels are not repeated.
        if (PlaceholderCell(c, key) && Known(key))
            Items.push_back({c, row, column, block, key, k, extra, line});
        else if (extra)
            ClearCell(c);
        const int n = PositiveIntAttr(c, "table:number-rows-spanned", 1);
        // A merged cell that reaches the sample's last row must reach the block's last row too.
        // With 3 sample rows and a block of 5, a cell in row 0 spanning 3 satisfies 0 + 3 >= 3 and
        // gets 5 - 0 = 5; one in row 1 spanning 2 gets 4.
        if (extra && n > 1)
            SetAttr(c, "table:number-rows-spanned", "1");
        else if (!extra && n > 1 && src + n >= s && s < rowCount && LeftOfLines(column))
            SetAttr(c, "table:number-rows-spanned", std::to_string(rowCount - k));
    }
}

// styleOp: 0 none, 1 the styles of sample row s - 2, 2 those left of the line section.
void TSheetFiller::AddRow(int block, int k, int src, int rowCount, bool extra, int line, int styleOp) {
    const int s = static_cast<int>(Sample.size());
    pugi::xml_node sampleRow = Sample[static_cast<size_t>(src)];
    // Inserting before the first sample row puts the copies in block order above the sample, which
    // itself stays unfilled and can be copied again.
    pugi::xml_node row = sampleRow.parent().insert_copy_before(sampleRow, Sample.front());
    ++Inserted;
    if (styleOp == 1) SameStructureCopyStyles(row, Sample[static_cast<size_t>(s - 2)]);
    if (styleOp == 2) CopyLeftCellStyles(row, Sample[static_cast<size_t>(s - 2)]);
    FillRow(row, block, k, src, rowCount, extra, line);
}

// Finds the value for a noted cell. Names are matched exactly here, though the key lists ignore
// case, and a key without an entry gives an empty value, which blanks the placeholder.
TOdsValue TSheetFiller::BlockValue(const TFillItem& item) const {
    const TOdsBlock& b = Sheet.Blocks[static_cast<size_t>(item.Block)];
    const auto get = [&](const TOdsRecord& r) {
        const auto it = r.find(item.Key);
        return it == r.end() ? TOdsValue() : it->second;
    };
    // Record keys are tested before Extra, because extra rows exist to hold further records; rows
    // past the last record stay blank.
    if (ContainsText(Sheet.RecordKeys, item.Key))
        return b.Records.size() > static_cast<size_t>(item.Record)
                   ? get(b.Records[static_cast<size_t>(item.Record)])
                   : TOdsValue();
    if (item.Extra) return {};
    // Lines is read only from two entries up; with fewer, a line key takes its value from Values.
    if (ContainsText(Sheet.LineKeys, item.Key) && b.Lines.size() >= 2 &&
        static_cast<size_t>(item.Line) < b.Lines.size())
        return get(b.Lines[static_cast<size_t>(item.Line)]);
    return get(b.Values);
}

// Works in passes: index the final rows, find the sum cells, record all addresses, then write. The
// addresses must be complete before the first formula, as a formula may refer to a cell further
// down the block.
void TSheetFiller::WriteValues() {
    std::unordered_map<const void*, int> rowIndex;
    const std::vector<TRowInfo> rows = TableRows(Table);
    // Rows are identified by their node pointer, which stays valid because no row is added or
    // removed from here on.
    for (const TRowInfo& r : rows) rowIndex[r.Row.internal_object()] = r.Index;
    Addresses.assign(Sheet.Blocks.size(), {});
    std::vector<TFillItem> sums;
    for (const TRowInfo& r : rows) {
        if (r.Repeat != 1) continue;
        ForEachCell(r.Row, [&](pugi::xml_node c, int column) {
            std::string key;
            // The 5 characters of the prefix are cut off, leaving a group name or a plain key.
            if (NameIs(c, "table:table-cell") && PlaceholderCell(c, key) && key.rfind("ossz_", 0) == 0)
                sums.push_back({c, r.Row, column, -1, key.substr(5), 0, false, 0});
        });
    }
    for (const TFillItem& item : Items) {
        if (item.Extra) continue;
        auto& map = Addresses[static_cast<size_t>(item.Block)];
        // emplace keeps the first address, so a key found in several rows of a block refers to its
        // topmost cell that is not in an extra row.
        map.emplace(LineKey(item.Key, item.Line),
                    CellAddress(item.Column, rowIndex[item.Row.internal_object()]));
    }
    for (const TFillItem& item : Items) {
        const TOdsValue v = BlockValue(item);
        std::string formula;
        if (v.Kind == ovFormula) {
            const auto& map = Addresses[static_cast<size_t>(item.Block)];
            const std::u16string text = ToU16(v.Text);
            std::u16string out;
            int32_t from = 1;
            // Positions are 1-based. With addresses C5 and D5 for a and b, "{a}*{b}" becomes
            // "[.C5]*[.D5]"; a key without an address becomes 0 so that the formula stays
            // complete. A line key resolves to the cell of the item's own line.
            for (TPlaceholder ph = FindPlaceholder(text, 1); ph.Found; ph = FindPlaceholder(text, from)) {
                out += text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(ph.Position - from));
                const auto it = map.find(LineKey(ToU8(ph.Name), item.Line));
                out += it == map.end() ? u"0" : u"[." + ToU16(it->second) + u"]";
                from = ph.Position + ph.Length;
            }
            out += text.substr(static_cast<size_t>(from - 1));
            formula = ToU8(out);
        }
        SetCellValue(item.Cell, v, formula, Calcext);
    }
    for (const TFillItem& item : sums) {
        std::vector<std::string> keys;
        const TOdtValues groups(Sheet.SumGroups);
        // A group name expands to its comma-separated keys; a name that is no group is summed as a
        // key itself.
        if (groups.Has(item.Key)) {
            for (const std::string& k : SplitDelimitedText(groups.Get(item.Key), ','))
                if (!Trim(k).empty()) keys.push_back(Trim(k));
        } else {
            keys.push_back(item.Key);
        }
        std::string formula;
        double total = 0;
        int32_t decimals = 0;
        for (size_t bi = 0; bi < Sheet.Blocks.size(); ++bi) {
            const TOdsBlock& b = Sheet.Blocks[bi];
            if (!b.InSums) continue;
            for (const std::string& key : keys) {
                // A key outside the line section has one cell per block: it is summed once.
                const bool lineKey = ContainsText(Sheet.LineKeys, key);
                // The index of the last line: 0 for a block with no line or a single one, 2 for
                // three lines.
                const int lines = lineKey ? std::max(static_cast<int>(b.Lines.size()) - 1, 0) : 0;
                for (int l = 0; l <= lines; ++l) {
                    const auto it = Addresses[bi].find(LineKey(key, l));
                    if (it == Addresses[bi].end()) continue;
                    if (!formula.empty()) formula += "+";
                    formula += "[." + it->second + "]";
                    const TOdsRecord* rec = &b.Values;
                    if (lineKey && b.Lines.size() >= 2) rec = &b.Lines[static_cast<size_t>(l)];
                    auto vit = rec->find(key);
                    // A record key has no entry in Values. Its address is that of the first row,
                    // so the matching number comes from the first record.
                    if (vit == rec->end() && rec == &b.Values && !b.Records.empty()) {
                        rec = &b.Records.front();
                        vit = rec->find(key);
                    }
                    if (vit != rec->end() &&
                        (vit->second.Kind == ovNumber || vit->second.Kind == ovFormula)) {
                        // The total is built next to the formula so that the cell holds a result
                        // before anything recalculates it. The most precise summand sets the
                        // decimals.
                        total += vit->second.Number;
                        decimals = std::max(decimals, vit->second.Decimals);
                    }
                }
            }
        }
        // No summand cell was found, so a plain 0 is written instead of an empty formula.
        if (formula.empty())
            SetCellValue(item.Cell, OdsNumber(0, 0), "", Calcext);
        else
            SetCellValue(item.Cell, OdsFormula(formula, total, decimals), formula, Calcext);
    }
}

// Compensates for the net row change. It must follow WriteValues, which relies on the row indexes
// from before the filler row is shortened.
void TSheetFiller::AfterValues() {
    if (Inserted == 0) return;
    if (Inserted > 0) {
        const std::vector<TRowInfo> rows = TableRows(Table);
        // Takes the added rows out of the lowest repeated run that is long enough, to keep the
        // sheet's row count. A run of 1000 with 4 rows added becomes 996; at least two rows of the
        // run remain.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (it->Repeat > Inserted + 1) {
                SetAttr(it->Row, "table:number-rows-repeated", std::to_string(it->Repeat - Inserted));
                break;
            }
    }
    if (pugi::xml_attribute pr = Table.attribute("table:print-ranges"))
        pr = ShiftRowNumbers(pr.value(), SampleFirstIndex, Inserted).c_str();
    // Drawings in this element are placed by distance from the sheet's top, so they do not follow
    // the rows by themselves.
    pugi::xml_node shapes = FindChildElement(Table, "table:shapes");
    if (!shapes) return;
    for (pugi::xml_node n = shapes.first_child(); n;) {
        if (pugi::xml_attribute y = n.attribute("svg:y")) {
            const double mm = LengthMm(y.value());
            // Only shapes starting at or below the sample move; 0.01 mm absorbs rounding. With
            // 45.2 mm above, a shape at 5cm and 3 more rows of 4.52 mm, 50 + 13.56 gives
            // "6.356cm".
            if (mm >= HeightAbove - 0.01)
                y = FormatCm(std::max(0.0, mm + Inserted * RepeatRowHeight)).c_str();
        }
        // Walks the tree depth first without recursion, so shapes nested in groups are reached:
        // down to a child if there is one, otherwise up to the nearest ancestor with a next
        // sibling, ending at the container.
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != shapes && !n.next_sibling()) n = n.parent();
        n = n && n != shapes ? n.next_sibling() : pugi::xml_node();
    }
}

void TSheetFiller::Run() {
    FindSample();
    const int s = static_cast<int>(Sample.size());
    // Starts at minus the sample size because the sample rows are removed after copying; a single
    // block as tall as the sample thus ends at 0 and nothing below moves.
    Inserted = -s;
    const bool hasLines = LineColumn != INT_MAX;
    for (size_t j = 0; j < Sheet.Blocks.size(); ++j) {
        const TOdsBlock& b = Sheet.Blocks[j];
        const int block = static_cast<int>(j);
        const int L = static_cast<int>(b.Lines.size());
        const int records = static_cast<int>(b.Records.size());
        if (L < 2 || !hasLines) {
            const int R = std::max({s, b.MinRows, records});
            // The plain layout keeps the last sample row at the bottom and repeats the one before
            // it. With 3 sample rows and R = 5 the sources are 0, 1, 1, 1, 2, where the third and
            // fourth rows are extra.
            if (!Sheet.LastRowClosesBlock || s < 2 || R <= s) {
                for (int k = 0; k < R; ++k) {
                    if (k == R - 1)
                        AddRow(block, k, s - 1, R, false, 0, 0);
                    else if (k < s - 1)
                        AddRow(block, k, k, R, false, 0, 0);
                    else
                        AddRow(block, k, std::max(s - 2, 0), R, true, 0, 0);
                }
            } else {
                // Here the last sample row keeps its place and a blanked copy of it ends the
                // block. With 3 sample rows and R = 6 the sources are 0, 1, 2, 1, 1, 2; the row at
                // 2 takes the styles of sample row 1, as it is no longer the last.
                for (int k = 0; k < R; ++k) {
                    if (k < s - 1)
                        AddRow(block, k, k, R, false, 0, 0);
                    else if (k == s - 1)
                        AddRow(block, k, s - 1, R, false, 0, 1);
                    else if (k == R - 1)
                        AddRow(block, k, s - 1, R, true, 0, 0);
                    else
                        AddRow(block, k, s - 2, R, true, 0, 0);
                }
            }
            continue;
        }
        const int P = L * s;
        const int R = std::max({P, b.MinRows, records});
        for (int k = 0; k < R; ++k) {
            if (k < P) {
                const int r = k % s, l = k / s;
                int styleOp = 0;
                if (s >= 2) {
                    // The last sample row keeps all its own styles only at the very end of the
                    // block. At the end of the lines with rows still to follow it takes the inner
                    // row's styles; at the seams between lines only the columns left of the line
                    // section do, so they look continuous.
                    if (r == s - 1 && k == P - 1 && P < R)
                        styleOp = 1;
                    else if ((r == s - 1 && k < P - 1) || (r == 0 && l > 0))
                        styleOp = 2;
                }
                pugi::xml_node sampleRow = Sample[static_cast<size_t>(r)];
                pugi::xml_node row = sampleRow.parent().insert_copy_before(sampleRow, Sample.front());
                ++Inserted;
                // Must come before FillRow, which would otherwise note cells that are then removed
                // or blanked.
                if (l > 0) ClearContinuationCells(row);
                if (styleOp == 1) SameStructureCopyStyles(row, Sample[static_cast<size_t>(s - 2)]);
                if (styleOp == 2) CopyLeftCellStyles(row, Sample[static_cast<size_t>(s - 2)]);
                FillRow(row, block, k, r, l == 0 ? R : s + 1, false, l);
            } else {
                // Fills up to R with copies of the second to last sample row and closes with the
                // last one. As extra rows they show record values only.
                const int src = k == R - 1 || s < 2 ? s - 1 : s - 2;
                pugi::xml_node sampleRow = Sample[static_cast<size_t>(src)];
                pugi::xml_node row = sampleRow.parent().insert_copy_before(sampleRow, Sample.front());
                ++Inserted;
                ClearContinuationCells(row);
                FillRow(row, block, k, src, R, true, L - 1);
            }
        }
    }
    // The sample has to go before the values are written, or its rows would shift the addresses
    // and its sum placeholders would be collected as well.
    for (pugi::xml_node row : Sample) row.parent().remove_child(row);
    WriteValues();
    AfterValues();
}
} // namespace

// Looks only among the automatic styles of the given document. The first positive height of the
// row's style is used; a row without a style or without a usable height counts as 4.52 mm.
double RowHeightMm(pugi::xml_document& document, pugi::xml_node row) {
    const std::string style = row.attribute("table:style-name").value();
    if (!style.empty()) {
        pugi::xml_node styles = FindChildElement(document.document_element(), "office:automatic-styles");
        for (pugi::xml_node s : styles.children("style:style")) {
            if (style != s.attribute("style:name").value()) continue;
            for (pugi::xml_node p : s.children("style:table-row-properties")) {
                const double h = LengthMm(p.attribute("style:row-height").value());
                if (h > 0) return h;
            }
            break;
        }
    }
    return 4.52;
}

// Treats the text as space-separated ranges and changes only the row after the colon. With fromRow
// 9 and delta 3, "T.A1:T.H20" becomes "T.A1:T.H23", since 20 - 1 >= 9; a range ending in row 8
// stays. The new row is never below 1.
std::string ShiftRowNumbers(const std::string& text, int fromRow, int delta) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == ' ') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    std::string out;
    for (std::string& part : parts) {
        const size_t colon = part.find(':');
        if (colon != std::string::npos) {
            // Finds the last run of digits in the part; the check against the colon below makes
            // sure that it belongs to the end address and not to the start.
            size_t end = part.size();
            while (end > 0 && !std::isdigit(static_cast<unsigned char>(part[end - 1]))) --end;
            size_t begin = end;
            while (begin > 0 && std::isdigit(static_cast<unsigned char>(part[begin - 1]))) --begin;
            int n = 0;
            if (begin < end && begin > colon && TryStrToInt(part.substr(begin, end - begin), n) &&
                n - 1 >= fromRow)
                part = part.substr(0, begin) + std::to_string(std::max(n + delta, 1)) + part.substr(end);
        }
        if (!out.empty()) out += ' ';
        out += part;
    }
    return out;
}

// Removes the content and the value attributes but keeps style, spans and repeats, so the cell
// holds its place in the grid.
void ClearCell(pugi::xml_node cell) {
    std::vector<pugi::xml_node> paragraphs;
    // Gathered first, since removing a paragraph while iterating would break the loop.
    for (pugi::xml_node p : cell.children("text:p")) paragraphs.push_back(p);
    for (pugi::xml_node p : paragraphs) cell.remove_child(p);
    for (const char* a :
         {"office:value", "office:string-value", "office:value-type", "calcext:value-type", "table:formula"})
        cell.remove_attribute(a);
}

// Clears the cell first, so ovEmpty simply leaves it blank. For a formula formulaText is written,
// with its references already resolved, not value.Text, which may still hold {key} references.
void SetCellValue(pugi::xml_node cell, const TOdsValue& value, const std::string& formulaText, bool calcext) {
    ClearCell(cell);
    if (value.Kind == ovText) {
        SetAttr(cell, "office:value-type", "string");
        if (calcext) SetAttr(cell, "calcext:value-type", "string");
        std::string t = value.Text;
        t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
        // One paragraph per line; blanks stay inside their line.
        size_t start = 0;
        // Runs at least once, and a trailing line feed yields a final empty paragraph: "a"
        // followed by a line feed gives two paragraphs.
        do {
            const size_t end = std::min(t.find('\n', start), t.size());
            pugi::xml_node p = cell.append_child("text:p");
            if (end > start)
                p.append_child(pugi::node_pcdata).set_value(t.substr(start, end - start).c_str());
            start = end + 1;
        } while (start <= t.size());
    } else if (value.Kind == ovNumber || value.Kind == ovFormula) {
        if (value.Kind == ovFormula) SetAttr(cell, "table:formula", "of:=" + formulaText);
        SetAttr(cell, "office:value-type", "float");
        // The stored value keeps up to 15 significant digits and a decimal point, while the
        // visible text is rounded and uses a comma: 1234.5 with 2 decimals is stored as 1234.5 and
        // shown as "1234,50".
        SetAttr(cell, "office:value", fmt::format("{:.15g}", value.Number));
        if (calcext) SetAttr(cell, "calcext:value-type", "float");
        std::string shown = FormatFixedInv(value.Number, std::max(value.Decimals, 0));
        std::replace(shown.begin(), shown.end(), '.', ',');
        cell.append_child("text:p").append_child(pugi::node_pcdata).set_value(shown.c_str());
    }
}

void FillOdsSheet(pugi::xml_document& document, pugi::xml_node table, const TOdsSheet& sheet, bool calcext) {
    TSheetFiller(document, table, sheet, calcext).Run();
}

// All changes are made in memory and the output is written by the last call, so an error thrown
// while filling leaves the output path untouched.
void FillOdsTemplate(const std::string& templatePath, const std::string& outputPath,
                     const TSheetValues& values, const std::vector<const TOdsSheet*>& sheets,
                     std::vector<std::string>* missing) {
    static const char* const kind = "OpenDocument-munkafüzet (.ods)";
    TOdtPackage package;
    package.Load(templatePath, "application/vnd.oasis.opendocument.spreadsheet", kind);
    const std::string fileName(BaseNameOf(templatePath));
    TOdtPart* content = package.FindPart("content.xml");
    auto doc = package.ParsePart(*content);
    pugi::xml_node root = doc->document_element();
    // The calcext attributes may be written only if the root declares their prefix; otherwise the
    // XML would use an unbound namespace.
    const bool calcext = static_cast<bool>(root.attribute("xmlns:calcext"));
    pugi::xml_node spreadsheet =
        FindChildElement(FindChildElement(root, "office:body"), "office:spreadsheet");
    if (!spreadsheet) throw EVelmError(fmt::format("A sablon nem {}: {}", kind, fileName));
    // The sheets are filled before the general replacement below, which would otherwise process
    // the sample's {key} cells before the filler could recognise them.
    for (const TOdsSheet* sheet : sheets) {
        pugi::xml_node table;
        for (pugi::xml_node t : spreadsheet.children("table:table"))
            if (sheet->Name == t.attribute("table:name").value()) {
                table = t;
                break;
            }
        if (!table)
            throw EVelmError(fmt::format("A sablonban nincs „{}” nevű lap: {}", sheet->Name, fileName));
        FillOdsSheet(*doc, table, *sheet, calcext);
    }
    const TOdtValues lookup(values);
    std::vector<std::string> notes;
    ProcessConditionals(*doc, lookup, notes);
    ReplacePlaceholders(*doc, lookup, missing, false);
    package.WritePart(*content, *doc);
    // Page headers and footers are stored in styles.xml, so the same values are applied there too;
    // a package without that part is accepted.
    if (TOdtPart* styles = package.FindPart("styles.xml")) {
        auto sdoc = package.ParsePart(*styles);
        ProcessConditionals(*sdoc, lookup, notes);
        ReplacePlaceholders(*sdoc, lookup, missing, false);
        package.WritePart(*styles, *sdoc);
    }
    package.Save(outputPath);
}
