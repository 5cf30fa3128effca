/*
 * Turns binary stroke fonts into one XML file and builds template symbols from it. ConvertItrFonts
 * takes the files listed by FontFiles, decodes each with DecodeFont, collects the XML text through
 * WriteFont and replaces the target only when at least one glyph came out. TItrSymbolFonts works
 * from that XML alone: Load must succeed first, then FindGlyph locates a glyph and GlyphToSymbol
 * scales its lines and ellipses into symbol primitives. The element and attribute names written by
 * WriteFont are the ones the lookup reads, so both sides must change together.
 */
#include "exchange/itr/uItrFonts.h"

#include "model/uAppPaths.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uTemplateSymbology.h"
#include "model/uText.h"
#include "model/uXml.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>

namespace {

constexpr uintmax_t MaxFontSize = 1048576;

struct TGlyphEllipse {
    int32_t X = 0, Y = 0, Rx = 0, Ry = 0;
    bool Fill = false;
};

// Coordinates and radii are whole font units; scaling waits until GlyphToSymbol.
struct TGlyph {
    int32_t W = 0, H = 0;
    std::vector<std::vector<int32_t>> Lines; // x y x y …
    std::vector<TGlyphEllipse> Ellipses;
};

// Concentric circles whose radii step by at most 2 from the centre outwards drew a disc: they
// become one filled circle of the outermost radius; circles beyond the reach stay as drawn.
void MergeConcentricCircles(std::vector<TGlyphEllipse>& ellipses) {
    // Grows the reach from 0 for as long as a circle on the same centre lies at most 2 further
    // out. Radii 2, 4, 6 and 10 give 2, 4, then 6, and 10 is too far. The innermost radius must
    // itself be 2 or less, or the reach stays 0.
    const auto reachOf = [&](const TGlyphEllipse& c) {
        int32_t reach = 0;
        for (bool grew = true; grew;) {
            grew = false;
            int32_t next = reach;
            for (const TGlyphEllipse& o : ellipses)
                if (o.Rx == o.Ry && o.X == c.X && o.Y == c.Y && o.Rx > reach && o.Rx <= reach + 2)
                    next = std::max(next, o.Rx);
            if (next > reach) {
                reach = next;
                grew = true;
            }
        }
        return reach;
    };
    // Results go to a separate list because reachOf needs the complete original set for every
    // circle.
    std::vector<TGlyphEllipse> kept;
    for (const TGlyphEllipse& e : ellipses) {
        if (e.Rx != e.Ry) {
            kept.push_back(e);
            continue;
        }
        const int32_t reach = reachOf(e);
        if (e.Rx > reach) {
            kept.push_back(e);
        } else if (e.Rx == reach) {
            // The outermost circle may have been drawn more than once; only the first becomes a
            // disc. Circles inside the reach match neither branch and vanish, as the disc covers
            // them.
            const bool dup = std::any_of(kept.begin(), kept.end(), [&](const TGlyphEllipse& k) {
                return k.Fill && k.X == e.X && k.Y == e.Y && k.Rx == e.Rx;
            });
            if (!dup) kept.push_back({e.X, e.Y, e.Rx, e.Rx, true});
        }
    }
    ellipses = std::move(kept);
}

// The glyphs of a font file by code; nullopt when the file is no valid font.
std::optional<std::vector<std::pair<int32_t, TGlyph>>> DecodeFont(const std::string& bytes) {
    std::vector<std::pair<int32_t, TGlyph>> glyphs;
    size_t pos = 0;
    // A glyph's code is its position in the file: a count byte, then that many 3-byte steps. A
    // file may end before code 255, and bytes after the record of code 255 are ignored.
    for (int32_t code = 0; code <= 255 && pos < bytes.size(); ++code) {
        const size_t n = static_cast<unsigned char>(bytes[pos++]);
        // Checked once for the whole glyph, so the step loop can index three bytes at a time
        // without further tests.
        if (bytes.size() - pos < 3 * n) return std::nullopt;
        TGlyph g;
        int32_t x = 0, y = 0;
        std::vector<int32_t> open;
        const auto finish = [&] {
            // Four numbers are two points, the least that makes a line.
            if (open.size() >= 4) g.Lines.push_back(open);
            open.clear();
        };
        const auto draw = [&] {
            // The pen position becomes the first point only when a stroke really starts, so moves
            // alone leave no line behind. For a move to 10,10, a line to 20,10 and a relative line
            // of 0,5 the list is 10 10 20 10 20 15.
            if (open.empty()) open = {x, y};
        };
        for (size_t i = 0; i < n; ++i, pos += 3) {
            const auto op = static_cast<unsigned char>(bytes[pos]);
            const auto ua = static_cast<unsigned char>(bytes[pos + 1]);
            const auto ub = static_cast<unsigned char>(bytes[pos + 2]);
            // Positions and offsets are signed, from -128 to 127, while radii and the glyph's
            // width and height use the unsigned bytes.
            const auto sa = static_cast<int8_t>(ua);
            const auto sb = static_cast<int8_t>(ub);
            switch (op) {
            case 0:
                finish();
                x = sa;
                y = sb;
                break;
            case 1:
            // Step 1 takes its bytes as a position, step 9 as an offset from the pen.
            case 9:
                draw();
                x = op == 1 ? sa : x + sa;
                y = op == 1 ? sb : y + sb;
                open.push_back(x);
                open.push_back(y);
                break;
            case 2:
                // Centred on the pen. A second radius of 0 means a circle, a first radius of 0
                // draws nothing, and an open line carries on afterwards.
                if (ua != 0) g.Ellipses.push_back({x, y, ua, ub == 0 ? ua : ub, false});
                break;
            case 5:
                g.W = ua;
                g.H = ub;
                break;
            case 8:
                finish();
                x += sa;
                y += sb;
                break;
            default:
                // One unknown step rejects the entire font, including the glyphs already decoded.
                return std::nullopt;
            }
        }
        finish();
        MergeConcentricCircles(g.Ellipses);
        // An empty glyph is left out, but its code is still used up, so the codes after it do not
        // shift.
        if (!g.Lines.empty() || !g.Ellipses.empty()) glyphs.emplace_back(code, std::move(g));
    }
    return glyphs;
}

void WriteFont(TXmlTextWriter& w, const std::string& name,
               const std::vector<std::pair<int32_t, TGlyph>>& glyphs) {
    w.Open("Font");
    w.Attr("name", name);
    for (const auto& [code, g] : glyphs) {
        w.Open("Glyph");
        w.IntAttr("code", code);
        w.IntAttr("w", g.W);
        w.IntAttr("h", g.H);
        for (const auto& line : g.Lines) {
            w.Open("Line");
            w.IdsAttr("pts", line);
            w.Close();
        }
        for (const TGlyphEllipse& e : g.Ellipses) {
            w.Open("Ellipse");
            w.IntAttr("x", e.X);
            w.IntAttr("y", e.Y);
            w.IntAttr("rx", e.Rx);
            w.IntAttr("ry", e.Ry);
            // Written only for discs; GlyphToSymbol reads a missing attribute as 0, an outline.
            if (e.Fill) w.IntAttr("fill", 1);
            w.Close();
        }
        w.Close();
    }
    w.Close();
}

std::vector<std::string> FontFiles(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list instead of an exception. Errors on a
    // single file go to their own code, so that file is skipped and the scan goes on.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (!it->is_regular_file(fe) || !SameTextAscii(it->path().extension().string(), ".fnt")) continue;
        const uintmax_t size = it->file_size(fe);
        if (!fe && size <= MaxFontSize) names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the fonts' order in the XML repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Splits at blanks and control characters. Each token yields exactly one value, which keeps the x
// y pairs in step.
std::vector<int32_t> IntList(const std::string& text) {
    std::vector<int32_t> values;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
        const size_t start = i;
        while (i < text.size() && static_cast<unsigned char>(text[i]) > ' ') ++i;
        if (i > start) values.push_back(StrToIntDef(std::string_view(text).substr(start, i - start), 0));
    }
    return values;
}

} // namespace

std::string ItrSymbolsXmlPath() {
    return (std::filesystem::path(DefaultSettingsFile()).parent_path() / "itr_jelek.xml").string();
}

bool ConvertItrFonts(const std::string& folder, const std::string& xmlPath,
                     std::vector<std::string>* fontNames, int32_t& glyphCount) {
    if (fontNames) fontNames->clear();
    glyphCount = 0;
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    {
        TXmlTextWriter w(out);
        w.Open("ItrSymbols");
        w.Attr("version", "1");
        for (const std::string& name : FontFiles(folder)) {
            std::string bytes;
            // A font that cannot be read, is invalid or has no glyphs is passed over without
            // stopping the others, and it is missing from fontNames.
            if (!ReadFileBytes((std::filesystem::path(folder) / name).string(), bytes)) continue;
            const auto glyphs = DecodeFont(bytes);
            if (!glyphs || glyphs->empty()) continue;
            WriteFont(w, name, *glyphs);
            glyphCount += static_cast<int32_t>(glyphs->size());
            if (fontNames) fontNames->push_back(name);
        }
        w.Close();
    }
    // The XML has existed only in memory so far, so leaving here cannot harm an earlier file.
    if (glyphCount == 0) return false;
    std::string errorText;
    if (!EnsureFolder(std::filesystem::path(xmlPath).parent_path().string(), errorText) ||
        !WriteFileAtomic(xmlPath, out, errorText))
        RaiseWriteError(errorText);
    return true;
}

bool TItrSymbolFonts::Load(const std::string& path) {
    Doc.reset();
    Loaded = false;
    std::string text;
    std::string errorText;
    if (!ReadFileBytes(path, text) || !ParseXml(Doc, text, errorText)) {
        // A failed parse can leave part of a tree in Doc, so it is emptied again.
        Doc.reset();
        return false;
    }
    if (std::string_view(Doc.document_element().name()) != "ItrSymbols") {
        Doc.reset();
        return false;
    }
    Loaded = true;
    return true;
}

// The node points into Doc and is valid only until the next Load or the end of this object.
pugi::xml_node TItrSymbolFonts::FindGlyph(const std::string& fontName, int32_t code) const {
    if (!Loaded) return {};
    for (pugi::xml_node font = Doc.document_element().first_child(); font; font = font.next_sibling()) {
        if (font.type() != pugi::node_element || !SameTextAscii(font.attribute("name").value(), fontName))
            continue;
        for (pugi::xml_node g = font.first_child(); g; g = g.next_sibling())
            if (g.type() == pugi::node_element && GetIntAttr(g, "code", -1) == code) return g;
        // The first font of that name decides; a later one with the same name is not searched.
        return {};
    }
    return {};
}

bool TItrSymbolFonts::GlyphToSymbol(const std::string& fontName, int32_t code, double size,
                                    TSymbol& symbol) const {
    // Symbol fonts of the DAT key were also shipped as a Windows font whose codes start at 33.
    const bool alias = SameTextAscii(fontName, "ItrW_DAT1_M2") && code >= 33;
    // Code 33 of the Windows font is glyph 0 of the converted one, and code 40 is glyph 7. Codes
    // below 33 are looked up under the name as given.
    const pugi::xml_node glyph = alias ? FindGlyph("F2_DAT1-M2.FNT", code - 33) : FindGlyph(fontName, code);
    if (!glyph) return false;
    // Written as a negated range so that NaN, which fails every comparison, also falls back to 5.
    if (!(size > 0 && size <= 1000)) size = 5;
    // With size 5 the scale is 0.05, so a font coordinate of 20 lands at 1.0.
    const double scale = size / 100.0;
    symbol.Elems.clear();
    for (pugi::xml_node e = glyph.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        const std::string_view name = e.name();
        if (name == "Line") {
            const std::vector<int32_t> v = IntList(e.attribute("pts").value());
            TPtArray pts;
            // An odd number at the end has no partner and is dropped; a line left with fewer than
            // two points is skipped.
            for (size_t i = 0; i + 1 < v.size(); i += 2) pts.push_back({v[i] * scale, v[i + 1] * scale});
            if (pts.size() < 2) continue;
            TSymElem el;
            if (pts.size() == 2) {
                el.kind = seLine;
                el.x1 = pts[0].X;
                el.y1 = pts[0].Y;
                el.x2 = pts[1].X;
                el.y2 = pts[1].Y;
            } else {
                el.kind = sePolyline;
                el.pts = std::move(pts);
            }
            symbol.Elems.push_back(std::move(el));
        } else if (name == "Ellipse") {
            const double cx = GetIntAttr(e, "x", 0) * scale;
            const double cy = GetIntAttr(e, "y", 0) * scale;
            const int32_t rx = GetIntAttr(e, "rx", 0);
            const int32_t ry = GetIntAttr(e, "ry", 0);
            TSymElem el;
            // Compared as integers before scaling, so the choice between circle and polyline does
            // not depend on rounding.
            if (rx == ry) {
                el.kind = seCircle;
                el.x1 = cx;
                el.y1 = cy;
                el.r = rx * scale;
                el.fill = GetIntAttr(e, "fill", 0) != 0;
            } else {
                el.kind = sePolyline;
                // 48 steps of 7.5 degrees need 49 points: the last falls on the first again and
                // closes the outline.
                for (int k = 0; k <= 48; ++k) {
                    const double a = k * 2 * std::numbers::pi / 48;
                    el.pts.push_back({cx + std::cos(a) * rx * scale, cy + std::sin(a) * ry * scale});
                }
            }
            symbol.Elems.push_back(std::move(el));
        }
    }
    // A glyph whose elements were all skipped also gives false, and by then Elems has been
    // cleared.
    return !symbol.Elems.empty();
}
