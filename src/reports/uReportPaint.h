#pragma once
// Everything a report window does with a TReportTable besides showing it: the table as a picture
// (SVG and EMF, laid out in 0.01 mm), RTF with the picture's column widths, the clipboard as
// text (RTF, HTML, plain) or as a picture, and a file whose format follows its extension.
// Failures raise EVelmError with the text the user sees.
#include "reports/uReportTable.h"

#include <QFont>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPainter;

// All lengths in 0.01 mm.
struct TReportLayout {
    std::vector<int32_t> ColX; // ColCount + 1 edges, the table's right edge last
    std::vector<int32_t> RowY; // rows + 1 edges, the bottom edge last
    int32_t Width = 0;         // last ColX + 50
    int32_t Height = 0;        // last RowY + 50
    int32_t TextHeight = 0;    // one line of regular text
};

// The report font: Arial's metric twin, 3.53 mm (10 pt) high in 0.01 mm units, black.
QFont ReportFont(bool bold);
// Measures the table with the report font's metrics.
void MeasureReport(TReportLayout& layout, const TReportTable& table);
// Frames and texts on a painter whose units are 0.01 mm. rowDone, when given, hears each row drawn
// (its index); its false stops the drawing.
void DrawReportLayout(QPainter& canvas, const TReportTable& table, const TReportLayout& layout,
                      const std::function<bool(size_t row)>& rowDone = {});

// Column widths in twips from the picture layout, 5 % wider.
std::vector<int32_t> ReportRtfWidths(const TReportLayout& layout);
std::string ReportToRtf(const TReportTable& table, bool leadingParagraph);
// The SVG picture made into a sink as it is drawn; ReportToSvgText collects it.
void WriteReportSvg(TTextSink& out, const TReportTable& table);
std::string ReportToSvgText(const TReportTable& table);
// The file is written as the picture is drawn; progress hears the thousandths of the rows drawn.
void SaveReportSvg(const TReportTable& table, const std::string& fileName,
                   std::function<void(int32_t permille)> progress = {});
// The metafile's bytes; raises "Az EMF nem hozható létre." when it cannot be made.
std::string RenderReportToEmf(const TReportTable& table);

// Clipboard format names of a report copied as a table.
inline constexpr const char* ClipFormatRtf = "Rich Text Format";
inline constexpr const char* ClipFormatHtml = "HTML Format";

// RTF, HTML and text on the clipboard in one entry, under the names Windows programs and Linux
// programs read; raises the busy-clipboard message. Each format is made once, into the block the
// clipboard keeps (RTF under both its names), and the Windows HTML envelope only when a program
// asks for it.
void CopyReportToClipboard(const TReportTable& table);
// A picture of more rows is no use pasted anywhere and takes long and much memory to make.
inline constexpr int32_t ReportPictureMaxRows = 5000;
// SVG and EMF on the clipboard in one entry. A table of more than ReportPictureMaxRows rows raises
// ReportPictureTooLargeText before anything is made; a busy clipboard the busy message.
void CopyReportPicture(const TReportTable& table);
// "A táblázat rajzként túl nagy: %d sor (rajzként legfeljebb %d sor másolható). …"
std::string ReportPictureTooLargeText(int32_t rows);

// .svg picture, .csv CSV with a byte-order mark, .rtf RTF, anything else the HTML document;
// the extension's letter case does not count. Written as it is made into the atomic writer's
// temporary, so a report of any size takes one block of memory beside its table, and a failure
// keeps the old file. progress hears the thousandths of the rows written.
void SaveReportFile(const TReportTable& table, const std::string& fileName,
                    std::function<void(int32_t permille)> progress = {});
