#pragma once
// Report tables: rows of framed cells that every report window and result computation fills once
// and hands to the outputs. This unit holds the model and its text outputs (HTML, tab text, CSV,
// RTF and the clipboard's HTML envelope); pictures, clipboard and files are uReportPaint's.
#include "model/uFileStream.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

enum TCellAlign : int32_t { caLeft = 0, caCenter = 1, caRight = 2 };

class TReportTable;

// Appends a row of empty cells and returns its index.
int32_t AddReportRow(TReportTable& table, int32_t kind);
// Cells outside the table are ignored; the span is kept between 1 and the columns left.
void SetReportCell(TReportTable& table, int32_t row, int32_t col, std::string_view text, TCellAlign align,
                   bool bold, std::string_view exportText = {}, int32_t span = 1);

// One cell as read from its table. The texts point into the table: they hold until the table is
// changed or freed.
struct TReportCell {
    std::string_view Text;       // display text; empty is an empty cell
    std::string_view ExportText; // when set, tab text and CSV write it instead (an unformatted number)
    bool Bold = false;
    TCellAlign Align = caLeft;
    int32_t Span = 1; // columns covered, at least 1
};

// Row kinds.
inline constexpr int32_t rkHeading = 0;
inline constexpr int32_t rkData = 1;
inline constexpr int32_t rkSpacer = 2;

// Walks rows or cells by index, handing out each by value.
template <class Owner, class Value> class TReportIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;

    TReportIterator(const Owner* owner, size_t index) : FOwner(owner), FIndex(index) {}
    Value operator*() const { return (*FOwner)[FIndex]; }
    TReportIterator& operator++() {
        ++FIndex;
        return *this;
    }
    TReportIterator operator++(int) {
        TReportIterator was = *this;
        ++FIndex;
        return was;
    }
    bool operator==(const TReportIterator& o) const { return FIndex == o.FIndex; }

private:
    const Owner* FOwner;
    size_t FIndex;
};

class TReportRows;

// The cells of one row, read in place.
class TReportCells {
public:
    TReportCell operator[](size_t col) const;
    TReportCell at(size_t col) const; // throws std::out_of_range past the last column
    size_t size() const;
    TReportIterator<TReportCells, TReportCell> begin() const { return {this, 0}; }
    TReportIterator<TReportCells, TReportCell> end() const { return {this, size()}; }

private:
    friend class TReportRows;
    TReportCells(const TReportRows* rows, size_t row) : FRows(rows), FRow(row) {}
    const TReportRows* FRows;
    size_t FRow;
};

struct TReportRow {
    int32_t Kind = rkData; // 0 heading (bold, framed in border modes 0 and 1), 1 data, 2 spacer
    TReportCells Cells;
};

// The rows of a table. A report of a whole county's parcels has millions of cells, so a cell is two
// words, where its texts stand and its span, alignment and weight, and the texts stand one after
// another in one buffer, each after its length, the export text (when there is one) after the
// display text; a cell without texts points to the empty text at offset 0. Rows are added and
// filled only by AddReportRow and SetReportCell.
class TReportRows {
public:
    explicit TReportRows(int32_t cols);

    size_t size() const { return FKinds.size(); }
    bool empty() const { return FKinds.empty(); }
    TReportRow operator[](size_t row) const { return {FKinds[row], TReportCells(this, row)}; }
    TReportRow at(size_t row) const;
    TReportRow front() const { return (*this)[0]; }
    TReportRow back() const { return (*this)[size() - 1]; }
    TReportIterator<TReportRows, TReportRow> begin() const { return {this, 0}; }
    TReportIterator<TReportRows, TReportRow> end() const { return {this, size()}; }

    int32_t Kind(size_t row) const { return FKinds[row]; }
    TReportCell Cell(size_t row, size_t col) const;
    int32_t Span(size_t row, size_t col) const { return int32_t(FSlots[row * FCols + col].Span); }
    int32_t ColCount() const { return int32_t(FCols); }
    // Room for this many rows and bytes of text without moving them again; what is not used of it
    // stays untouched address space.
    void reserve(size_t rows, size_t textBytes = 0);

private:
    friend int32_t AddReportRow(TReportTable& table, int32_t kind);
    friend void SetReportCell(TReportTable& table, int32_t row, int32_t col, std::string_view text,
                              TCellAlign align, bool bold, std::string_view exportText, int32_t span);
    struct TSlot {
        uint32_t Texts = 0; // offset of the display text's length in FTexts
        uint32_t Bold : 1;
        uint32_t Export : 1; // the export text follows the display text
        uint32_t Align : 8;  // the alignment's low byte, read back signed
        uint32_t Span : 22;
        TSlot() : Bold(0), Export(0), Align(0), Span(1) {}
    };
    static constexpr int32_t MaxSpan = (1 << 22) - 1;
    uint32_t StoreTexts(std::string_view text, std::string_view exportText);
    void AppendText(std::string_view text);
    // The text whose length stands at offset; offset moves past it.
    std::string_view ReadText(size_t& offset) const;

    size_t FCols;
    std::vector<int32_t> FKinds;
    std::vector<TSlot> FSlots; // FCols a row
    std::string FTexts;
    std::vector<uint32_t> FRecent; // offsets of short texts stored lately, by their hash
};

class TReportTable {
public:
    // borderMode 0: every cell framed; 1: heading rows only; other: no frames. At least one column.
    TReportTable(int32_t colCount, int32_t borderMode);
    std::string Title;
    int32_t ColCount;
    int32_t BorderMode;
    TReportRows Rows;
};

int32_t ReportRowCount(const TReportTable& table);
// Walking the row from column 0 by each cell's span lands on col.
bool IsReportCellStart(const TReportTable& table, int32_t row, int32_t col);
// Framed: border mode 0, or 1 on a heading row.
bool IsReportRowFramed(const TReportTable& table, int32_t row);
bool IsReportCellBold(const TReportTable& table, int32_t row, int32_t col);

// The text outputs, made into a sink row by row (a file is written as it is made); the string forms
// below collect the same text.
void WriteReportHtml(TTextSink& out, const TReportTable& table);
void WriteReportHtmlDocument(TTextSink& out, const TReportTable& table);
void WriteReportText(TTextSink& out, const TReportTable& table);
void WriteReportCsv(TTextSink& out, const TReportTable& table);
void WriteReportRtf(TTextSink& out, const TReportTable& table, const std::vector<int32_t>& widths,
                    bool leadingParagraph);

std::string ReportTableToHtml(const TReportTable& table);
std::string ReportTableToHtmlDocument(const TReportTable& table);
std::string ReportTableToText(const TReportTable& table);
std::string ReportTableToCsv(const TReportTable& table);
// widths: twips per column (a missing one counts 1000); leadingParagraph: an empty paragraph first.
std::string ReportTableToRtf(const TReportTable& table, const std::vector<int32_t>& widths,
                             bool leadingParagraph);
// The clipboard's "HTML Format" text around an HTML fragment, with byte offsets in its header.
std::string ReportHtmlClipboard(std::string_view fragment);

std::string HtmlEscape(std::string_view s);
// A space after a digit becomes a no-break space, so a grouped number and its unit stay together.
std::string BindDigitSpaces(std::string_view s);
// A number in Hungarian notation: blank-grouped thousands, decimal comma, optional sign and "%".
bool IsNumberText(std::string_view s);
std::string RtfEscape(std::string_view s);
std::string RtfCellText(std::string_view s);
int32_t RtfCellRight(const std::vector<int32_t>& widths, int32_t k);
