/*
 * Lays a report table out in units of 0.01 mm and turns it into pictures, RTF, clipboard entries
 * and files. MeasureReport must fill a layout before DrawReportLayout can use it; the SVG and EMF
 * pictures share that drawing, and RTF takes only the column widths from the layout. The text
 * formats and the SVG go through a TTextSink, so the same writer serves a string, a clipboard
 * block or a file. Both clipboard functions wait for a free clipboard first and hand over one
 * complete entry at the end.
 */
#include "reports/uReportPaint.h"

#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uText.h"
#include "platform/uClipboard.h"
#include "platform/uClipboardEntry.h"
#include "render/uEmfCanvas.h"
#include "render/uPrintOut.h"
#include "render/uSvgCanvas.h"

#include <fmt/format.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <unordered_map>

namespace {
const int32_t Margin = 50;     // 0.5 mm around the table
const int32_t CellPad = 80;    // text inset on each side
const int32_t MinColumn = 160; // 1.6 mm

int32_t Rnd(double v) {
    return static_cast<int32_t>(std::lround(v));
}

QString Qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Every character printable and one the report font draws on its own, without ligatures, marks or
// invisible ones (a soft hyphen): ASCII, Latin-1 and Latin Extended-A, as Hungarian reports are.
bool IsPlainLatinText(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F) continue;
        if (i + 1 >= s.size()) return false;
        const auto d = static_cast<unsigned char>(s[i + 1]);
        if (d < 0x80 || d > 0xBF) return false;
        // Lead byte C2 covers U+0080 to U+00BF, from which the control characters below U+00A0 and
        // the soft hyphen U+00AD are refused. C3, C4 and C5 cover U+00C0 to U+017F, so "ő" (C5 91)
        // passes.
        const bool latin1 = (c == 0xC2 && d >= 0xA0 && d != 0xAD) || c == 0xC3;
        if (!latin1 && c != 0xC4 && c != 0xC5) return false;
        ++i;
    }
    return true;
}

// Text widths of one report font as the sum of its characters' advances (no kerning, as the font
// is drawn), each character measured once: a report of many thousand rows measures millions of
// cells.
class TTextMeasure {
public:
    // Minus one marks an advance not measured yet; zero could be a real one.
    explicit TTextMeasure(bool bold) : Metrics(ReportFont(bold)) { Ascii.fill(-1); }
    int32_t Width(std::string_view s) {
        double w = 0;
        for (QChar ch : QString::fromUtf8(s.data(), qsizetype(s.size()))) w += Advance(ch.unicode());
        // The fractions are summed first and rounded once, so a long text gathers no rounding
        // error from its characters.
        return Rnd(w);
    }
    // Width of a plain Latin text, its two-byte characters decoded here (the same advances in the
    // same order as Width takes them).
    int32_t WidthLatin(std::string_view s) {
        double w = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c < 0x80) {
                w += Advance(c);
                continue;
            }
            // Reads the second byte without a bounds check, relying on IsPlainLatinText having
            // accepted the text. For "ő", C5 gives 5 << 6 = 0x140 and 91 gives 0x11, together
            // U+0151.
            w += Advance(char16_t(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[++i]) & 0x3F)));
        }
        return Rnd(w);
    }
    int32_t WidthAscii(std::string_view s) {
        double w = 0;
        for (char c : s) w += Advance(static_cast<unsigned char>(c));
        return Rnd(w);
    }
    // Picks the cheapest decoding that fits the text. The three ways must add the same advances,
    // or a column's width would depend on which one ran.
    int32_t TextWidth(std::string_view s) {
        const bool ascii =
            std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
        if (ascii) return WidthAscii(s);
        return IsPlainLatinText(s) ? WidthLatin(s) : Width(s);
    }
    double Ascent() const { return Metrics.ascent(); }
    double Height() const { return Metrics.height(); }

private:
    // ASCII advances sit in a flat array and the others in a hash map; both are filled on first
    // use. A character outside the basic plane arrives here as two surrogates, measured one by
    // one.
    double Advance(char16_t u) {
        if (u < 128) {
            double& a = Ascii[u];
            if (a < 0) a = Metrics.horizontalAdvance(QChar(u));
            return a;
        }
        auto it = Other.find(u);
        if (it == Other.end()) it = Other.emplace(u, Metrics.horizontalAdvance(QChar(u))).first;
        return it->second;
    }
    QFontMetricsF Metrics;
    std::array<double, 128> Ascii;
    std::unordered_map<char16_t, double> Other;
};

// The picture on a canvas of layout.Width x layout.Height units of 0.01 mm.
template <class Canvas>
void PaintReport(Canvas& canvas, const TReportTable& table, const TReportLayout& layout,
                 const std::function<bool(size_t)>& rowDone = {}) {
    // The painter lives only within this call, so painting has ended by the time the caller closes
    // the canvas.
    QPainter p(&canvas);
    DrawReportLayout(p, table, layout, rowDone);
}

// The layout is measured here only for its column widths; no picture is drawn.
void WriteReportRtfMeasured(TTextSink& out, const TReportTable& table, bool leadingParagraph) {
    TReportLayout layout;
    MeasureReport(layout, table);
    WriteReportRtf(out, table, ReportRtfWidths(layout), leadingParagraph);
}
} // namespace

QFont ReportFont(bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setPixelSize(353);
    f.setBold(bold);
    // Without hinting the advances are not fitted to a pixel grid, so widths measured here also
    // suit canvases of another resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false); // measured character by character
    return f;
}

// Discards what the layout held before. The table must stay unchanged until the layout has been
// drawn, since the edges are looked up by its row and column numbers.
void MeasureReport(TReportLayout& layout, const TReportTable& table) {
    TTextMeasure regular(false), bold(true);
    layout = TReportLayout();
    layout.TextHeight = Rnd(regular.Height());
    // The part beyond the text height is the free space that drawing splits above and below the
    // line.
    const int32_t rowHeight = Rnd(layout.TextHeight * 1.35);
    std::vector<int32_t> widths(size_t(table.ColCount), 0);
    // Single cells first, so that a spanning cell only widens what they leave too narrow.
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t r = 0; r < ReportRowCount(table); ++r) {
            const TReportRow& row = table.Rows[size_t(r)];
            if (row.Kind == rkSpacer) continue;
            for (int32_t c = 0; c < table.ColCount;) {
                const TReportCell& cell = row.Cells[size_t(c)];
                const int32_t span = std::max(1, cell.Span);
                // True for cells of one column in the first pass and for spanning cells in the
                // second.
                if ((span > 1) == (pass == 1)) {
                    const int32_t need =
                        (IsReportCellBold(table, r, c) ? bold : regular).TextWidth(cell.Text) + 2 * CellPad;
                    int32_t have = 0;
                    for (int32_t k = c; k < c + span; ++k) have += widths[size_t(k)];
                    // The whole shortage goes to the last covered column. If two columns of 300
                    // and 400 lie under a cell that needs 900, the second one grows to 600.
                    if (have < need) widths[size_t(c + span - 1)] += need - have;
                }
                c += span;
            }
        }
    }
    layout.ColX.push_back(Margin);
    // The minimum is applied after both passes, so a column without any text still gets 160 units.
    for (int32_t w : widths) layout.ColX.push_back(layout.ColX.back() + std::max(w, MinColumn));
    // Spacer rows take half the height of the others but have edges of their own, which keeps RowY
    // indexed by table row.
    layout.RowY.push_back(Margin);
    for (const TReportRow& row : table.Rows)
        layout.RowY.push_back(layout.RowY.back() + (row.Kind == rkSpacer ? rowHeight / 2 : rowHeight));
    layout.Width = layout.ColX.back() + Margin;
    layout.Height = layout.RowY.back() + Margin;
}

// Expects the layout MeasureReport made from this same table. Positions come from the layout,
// while text widths are measured again here because right-aligned and centred cells need them.
void DrawReportLayout(QPainter& canvas, const TReportTable& table, const TReportLayout& layout,
                      const std::function<bool(size_t)>& rowDone) {
    QPen pen(Qt::black);
    pen.setWidth(18);
    pen.setStyle(Qt::SolidLine);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    const QFont fonts[2] = {ReportFont(false), ReportFont(true)};
    TTextMeasure metrics[2] = {TTextMeasure(false), TTextMeasure(true)};
    // On an SVG canvas the frames go to the canvas at once and the plain texts skip the painter's
    // shaping, which would take most of the time of a large report's picture: their advance is what
    // the layout measured. The elements are those the painter's drawing writes.
    TSvgCanvas* svg = canvas.transform().isIdentity() ? dynamic_cast<TSvgCanvas*>(canvas.device()) : nullptr;
    // Taken once per weight, as PlainTextAt is given it with every text. Without an SVG canvas the
    // zeros are never read.
    const int32_t svgAscent[2] = {svg ? QFontMetrics(fonts[0], svg).ascent() : 0,
                                  svg ? QFontMetrics(fonts[1], svg).ascent() : 0};
    for (int32_t r = 0; r < ReportRowCount(table); ++r) {
        const TReportRow& row = table.Rows[size_t(r)];
        if (row.Kind == rkSpacer) {
            // Spacer rows are reported too, so the row numbers the listener hears have no gaps.
            if (rowDone && !rowDone(size_t(r))) return;
            continue;
        }
        const bool framed = IsReportRowFramed(table, r);
        const int32_t top = layout.RowY[size_t(r)], bottom = layout.RowY[size_t(r) + 1];
        for (int32_t c = 0; c < table.ColCount;) {
            const TReportCell& cell = row.Cells[size_t(c)];
            const int32_t span = std::max(1, cell.Span);
            // A spanning cell ends at the right edge of its last column. SetReportCell limits the
            // span to the columns left, so c + span stays within ColX.
            const int32_t left = layout.ColX[size_t(c)], right = layout.ColX[size_t(c + span)];
            if (framed && svg) {
                // All four sides are drawn for every cell, so neighbouring cells draw their common
                // edge twice at the same coordinates.
                svg->Line(left, top, right, top);
                svg->Line(right, top, right, bottom);
                svg->Line(right, bottom, left, bottom);
                svg->Line(left, bottom, left, top);
            } else if (framed) {
                canvas.drawLine(left, top, right, top);
                canvas.drawLine(right, top, right, bottom);
                canvas.drawLine(right, bottom, left, bottom);
                canvas.drawLine(left, bottom, left, top);
            }
            if (!cell.Text.empty()) {
                // Serves as the index into fonts, metrics and svgAscent, all of which hold regular
                // first and bold second.
                const int32_t b = row.Kind == rkHeading || cell.Bold ? 1 : 0; // IsReportCellBold
                const int32_t w = metrics[b].TextWidth(cell.Text);
                // In a cell from 50 to 1050 a text 300 wide starts at 130 when left-aligned, at
                // 670 when right-aligned and at 400 when centred.
                const int32_t x = cell.Align == caLeft    ? left + CellPad
                                  : cell.Align == caRight ? right - w - CellPad
                                                          : (left + right - w) / 2;
                // This is the top of the text line, centred in the row; both ways of drawing add
                // the ascent to reach the baseline.
                const int32_t y = (top + bottom - layout.TextHeight) / 2;
                if (svg && IsPlainLatinText(cell.Text)) {
                    svg->PlainTextAt(x, y + metrics[b].Ascent(), cell.Text, fonts[b], 0, svgAscent[b], w);
                } else {
                    // Texts with other characters need the painter's shaping, even on an SVG
                    // canvas.
                    canvas.setFont(fonts[b]);
                    canvas.drawText(QPointF(x, y + metrics[b].Ascent()), Qs(cell.Text));
                }
            }
            c += span;
        }
        if (rowDone && !rowDone(size_t(r))) return;
    }
}

std::vector<int32_t> ReportRtfWidths(const TReportLayout& layout) {
    std::vector<int32_t> widths;
    // An inch is 2540 units and 1440 twips, so a column of 2540 units becomes 1512 twips with the
    // 5 % added.
    for (size_t i = 0; i + 1 < layout.ColX.size(); ++i)
        widths.push_back(Rnd((layout.ColX[i + 1] - layout.ColX[i]) * 1440.0 / 2540.0 * 1.05));
    return widths;
}

std::string ReportToRtf(const TReportTable& table, bool leadingParagraph) {
    TTextSink out;
    WriteReportRtfMeasured(out, table, leadingParagraph);
    return std::move(out.Text);
}

void WriteReportSvg(TTextSink& out, const TReportTable& table) {
    TReportLayout layout;
    MeasureReport(layout, table);
    // The canvas gets its size twice: in drawing units, and divided by 100 in millimetres.
    TSvgCanvas svg(layout.Width, layout.Height, layout.Width / 100.0, layout.Height / 100.0);
    BeginSvgDocument(svg, out);
    const size_t rows = table.Rows.size();
    PaintReport(svg, table, layout, [&](size_t row) {
        // Called before the row is reported, so if it throws, the picture ends at this row and the
        // row is not counted as done.
        svg.RethrowPaintFailure();
        // A false from Pump passes through rowDone and makes DrawReportLayout return early.
        return out.Pump(row + 1, rows);
    });
    EndSvgDocument(svg);
}

std::string ReportToSvgText(const TReportTable& table) {
    TTextSink out;
    WriteReportSvg(out, table);
    return std::move(out.Text);
}

void SaveReportSvg(const TReportTable& table, const std::string& fileName,
                   std::function<void(int32_t)> progress) {
    WriteFileStreamedOrRaise(
        fileName, [&table](TTextSink& out) { WriteReportSvg(out, table); }, std::move(progress));
}

std::string RenderReportToEmf(const TReportTable& table) {
    TReportLayout layout;
    MeasureReport(layout, table);
    // An EMF description is the program name and the picture name, each ended by a zero, with one
    // more zero at the end. The zeros are added as single characters because a literal holding
    // them would be cut at the first one.
    const std::u16string description = std::u16string(u"VELM") + u'\0' + u"Lista" + u'\0' + u'\0';
    const TEmfReferenceDevice& device = EmfReferenceDevice;
    TEmfCanvas emf(layout.Width, layout.Height, TEmfRect{0, 0, layout.Width - 1, layout.Height - 1},
                   description, device);
    // The picture's size in pixels of the reference device. A table 10000 units wide is 100 mm; on
    // a device with 1920 pixels over 320 mm that makes 600 pixels. The lower limit of 1 keeps the
    // scale below from becoming zero.
    const int32_t px = std::max(1, Rnd(device.HorzRes * (layout.Width / 100.0) / device.HorzSize));
    const int32_t py = std::max(1, Rnd(device.VertRes * (layout.Height / 100.0) / device.VertSize));
    // Scales layout units to device pixels, 600 / 10000 = 0.06 in the example above, so
    // PaintReport can go on drawing in 0.01 mm. It has to be set before anything is painted.
    emf.SetWorldTransform({float(double(px) / layout.Width), 0, 0, float(double(py) / layout.Height), 0, 0});
    PaintReport(emf, table, layout);
    std::string bytes = emf.CloseEnhMetaFile();
    // Empty bytes are the sign that the metafile could not be made.
    if (bytes.empty()) throw EVelmError("Az EMF nem hozható létre.");
    return bytes;
}

namespace {
const char* const ClipboardBusy = "A vágólap foglalt (egy másik program használja). Próbálja újra.";

// What the writer makes, collected straight into the block the clipboard will keep.
QByteArray ClipboardBlock(const std::function<void(TTextSink&)>& write) {
    QByteArray bytes;
    // The sink hands its pieces to this function, which takes each one and never asks the writer
    // to stop.
    TTextSink out([&bytes](std::string_view piece) {
        bytes.append(piece.data(), qsizetype(piece.size()));
        return true;
    });
    write(out);
    // Delivers what is still in the sink's buffer; without it the end of the text would be missing
    // from the block.
    out.Flush();
    return bytes;
}

void PutOrRaise(std::unique_ptr<TClipboardEntry> entry) {
    if (!PutClipboardEntry(std::move(entry))) throw EVelmError(ClipboardBusy);
}
} // namespace

void CopyReportToClipboard(const TReportTable& table) {
    // Nothing is made for a clipboard that will not take it.
    if (!WaitClipboardFree()) throw EVelmError(ClipboardBusy);
    auto entry = std::make_unique<TClipboardEntry>();
    // The clipboard copy asks for the leading paragraph, which SaveReportFile leaves out of an RTF
    // file.
    entry->Add({ClipFormatRtf, "text/rtf"},
               ClipboardBlock([&](TTextSink& out) { WriteReportRtfMeasured(out, table, true); }));
    entry->Add({"text/html"}, ClipboardBlock([&](TTextSink& out) { WriteReportHtml(out, table); }));
    // The function captures nothing and works from the stored fragment alone, so it does not need
    // the table to be alive when it runs.
    entry->AddDerived(ClipFormatHtml, "text/html", [](const QByteArray& fragment) {
        const std::string envelope =
            ReportHtmlClipboard(std::string_view(fragment.constData(), size_t(fragment.size())));
        // Copies the envelope, since the string ends with this call.
        return QByteArray(envelope.data(), qsizetype(envelope.size()));
    });
    entry->Add({"text/plain"}, ClipboardBlock([&](TTextSink& out) { WriteReportText(out, table); }));
    PutOrRaise(std::move(entry));
}

std::string ReportPictureTooLargeText(int32_t rows) {
    return fmt::format("A táblázat rajzként túl nagy: {} sor (rajzként legfeljebb {} sor másolható). Másolja "
                       "táblázatként, vagy mentse fájlba.",
                       rows, ReportPictureMaxRows);
}

void CopyReportPicture(const TReportTable& table) {
    const int32_t rows = ReportRowCount(table);
    // Checked before the wait for the clipboard, so an oversized table is refused at once. Exactly
    // 5000 rows still pass.
    if (rows > ReportPictureMaxRows) throw EVelmError(ReportPictureTooLargeText(rows));
    if (!WaitClipboardFree()) throw EVelmError(ClipboardBusy);
    auto entry = std::make_unique<TClipboardEntry>();
    entry->Add({ClipFormatSvg}, ClipboardBlock([&](TTextSink& out) { WriteReportSvg(out, table); }));
    {
        // The inner block frees this string as soon as the entry has its own copy, so the metafile
        // is not held twice while the clipboard is being filled.
        const std::string emf = RenderReportToEmf(table);
        entry->Add({ClipFormatEmf}, QByteArray(emf.data(), qsizetype(emf.size())));
    }
    PutOrRaise(std::move(entry));
}

void SaveReportFile(const TReportTable& table, const std::string& fileName,
                    std::function<void(int32_t)> progress) {
    // The extension keeps its dot: LISTA.SVG gives ".svg". A name without an extension gives an
    // empty text and ends in the HTML branch.
    const std::string ext = LowerAscii(std::filesystem::path(fileName).extension().string());
    if (ext == ".svg") {
        SaveReportSvg(table, fileName, std::move(progress));
        return;
    }
    WriteFileStreamedOrRaise(
        fileName,
        [&](TTextSink& out) {
            if (ext == ".csv") {
                // Goes into the buffer ahead of the first row, as a byte-order mark counts only at
                // the very start; spreadsheet programs recognise UTF-8 by it.
                out.Text += "\xEF\xBB\xBF";
                WriteReportCsv(out, table);
            } else if (ext == ".rtf") {
                WriteReportRtfMeasured(out, table, false);
            } else {
                WriteReportHtmlDocument(out, table);
            }
        },
        std::move(progress));
}
