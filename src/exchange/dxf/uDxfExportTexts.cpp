// The writer's texts and labels, and the blocks of symbols and points with their attributes.
// DXF TEXT has one line and needs a correct first alignment point even when justified, so
// multi-line texts are laid out here and widths are measured (or estimated).
#include "exchange/dxf/uDxfExport.h"

#include "model/uMapDoc.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;
constexpr double LineSpacing = 1.6;

// Turns the map's vertical alignment into DXF's: 1 (middle) becomes 2 and 2 (top) becomes 3. What
// is left becomes 0, the baseline, and not DXF's 1, which would align the bottom of the
// descenders.
int32_t DxfVCode(int32_t v) {
    return v == 1 ? 2 : v == 2 ? 3 : 0;
}

// The result has at least one element, so callers may take lines[0] even for an empty text. A
// closing line feed yields an empty last line: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else
            cur += c;
    }
    lines.push_back(cur);
    return lines;
}

// The search starts again at the front after each removal, so a match that forms where two halves
// meet goes as well. The sought string must not be empty, as it would be found at 0 without end.
std::string RemoveAll(std::string s, std::string_view what) {
    for (size_t p; (p = s.find(what)) != std::string::npos;) s.erase(p, what.size());
    return s;
}

// Counts lead bytes and skips the UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such
// as é counts once.
size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
        if ((c & 0xF8) == 0xF0) ++n; // a character above U+FFFF is two units
    }
    return n;
}

// Counter-clockwise for positive degrees, about the origin; callers rotate an offset and then add
// the anchor.
TPt Rotate(TPt d, double angleDeg) {
    double a = angleDeg * DegToRad;
    return Pt(d.X * std::cos(a) - d.Y * std::sin(a), d.X * std::sin(a) + d.Y * std::cos(a));
}

const TEntStyle ByLayer{};

} // namespace

// ---- texts

double TDxfExporter::TextHeight(const TTextStyle* style) const {
    // Styles hold millimetres and the drawing holds map units, hence MmToMap. A missing style or a
    // height of zero or less gives 2 mm.
    return style != nullptr && style->height > 0 ? style->height * MmToMap : 2 * MmToMap;
}

double TDxfExporter::TextWidth(const std::string& text, const TTextStyle& style, double height) const {
    // The result is in the unit of height. Without a measuring callback it is an estimate of about
    // 0.768 heights per UTF-16 unit: ten letters 2 high come to 2 * 5.5 / 0.716, about 15.4.
    if (text.empty()) return 0;
    if (Options.MeasureText) return Options.MeasureText(text, style, height);
    return height * (static_cast<double>(Utf16Length(text)) * 0.55) / 0.716;
}

TPt TDxfExporter::FirstAlignPoint(TPt p, const std::string& text, const std::string& styleName, double h,
                                  double angle, int32_t hc, int32_t vc) const {
    // Group 10 must hold the left end of the baseline, so this goes back from the justified point
    // p: half the width for centred text (hc 1), the full width for right-aligned text (hc 2).
    // Left-aligned text needs no measuring.
    double dx = 0;
    if (hc != 0) {
        // The underline and strikeout codes are switches that take up no room, so they must not
        // count towards the width.
        std::string plain = RemoveAll(RemoveAll(text, "%%u"), "%%k");
        if (!plain.empty()) {
            TTextStyle ts;
            ts.font = "Arial";
            // The font comes from the first style record with this name; Arial stands in when
            // there is none.
            for (const auto& r : StyleRecs)
                if (r.Name == styleName) {
                    ts.font = r.Font;
                    ts.italic = r.Italic;
                    ts.bold = r.Bold;
                    break;
                }
            // TTextStyle heights are in millimetres while h is in map units, so the factor is
            // taken out again.
            ts.height = h / MmToMap;
            dx = -hc * TextWidth(plain, ts, h) / 2;
        }
    }
    // Down by half the height from the middle, by the full height from the top. The shift is made
    // in the text's own directions and then turned with it: for h 2, top alignment and 90 degrees,
    // (0, -2) becomes (2, 0).
    double dy = vc == 2 ? -h / 2 : vc == 3 ? -h : 0;
    return p + Rotate(Pt(dx, dy), angle);
}

// The groups TEXT and ATTRIB share, from the subclass to the alignment point.
void TDxfExporter::WriteTextBody(TPt p, double h, double angle, const std::string& text,
                                 const std::string& styleName, int32_t hc, int32_t vc) {
    // The vertical code is left to the callers, because its group differs (73 in TEXT, 74 in
    // ATTRIB) and it belongs after the next subclass marker.
    WriteGroup(100, "AcDbText");
    WritePoint(10, FirstAlignPoint(p, text, styleName, h, angle, hc, vc), CurZ);
    WriteFloat(40, h);
    WriteText(1, text);
    if (std::abs(angle) > 1e-9) WriteFloat(50, angle);
    WriteText(7, styleName);
    if (hc != 0) WriteInt(72, hc);
    // A reader places justified text by group 11, so it has to be there as soon as one of the two
    // codes is not zero.
    if (hc != 0 || vc != 0) WritePoint(11, p, CurZ);
}

void TDxfExporter::WriteTextEntity(std::string_view owner, const std::string& layer, const TEntStyle& style,
                                   TPt p, double h, double angle, const std::string& text,
                                   const std::string& styleName, int32_t hc, int32_t vc) {
    // An empty string writes no entity, so blank lines in a longer text leave just their gap.
    if (text.empty()) return;
    WriteEntityHead("TEXT", owner, layer, style);
    WriteTextBody(p, h, angle, text, styleName, hc, vc);
    // TEXT carries the AcDbText marker twice; the vertical code stands after the second one.
    WriteGroup(100, "AcDbText");
    if (vc != 0) WriteInt(73, vc);
}

// ha and va say how the whole block lies about p, la how the lines are justified within the block.
// With more than one line, each is written as a baseline text of its own, already moved to its
// place, so that readers need not know about the block.
void TDxfExporter::WriteTextLines(std::string_view owner, const std::string& layer, const TEntStyle& style,
                                  const std::string& text, TPt p, double angle, const TTextStyle* ts,
                                  int32_t ha, int32_t va, int32_t la) {
    if (text.empty()) return;
    double h = TextHeight(ts);
    std::string styleName = StyleNameFor(ts);
    std::string prefix;
    if (ts != nullptr && ts->underline) prefix += "%%u";
    if (ts != nullptr && ts->strikeout) prefix += "%%k";
    ha = std::clamp(ha, 0, 2);
    va = std::clamp(va, 0, 2);
    la = std::clamp(la, 0, 2);
    std::vector<std::string> lines = SplitTextLines(text);
    // A single line leaves the alignment to DXF itself; la has no effect here.
    if (lines.size() == 1) {
        WriteTextEntity(owner, layer, style, p, h, angle, prefix + lines[0], styleName, ha, DxfVCode(va));
        return;
    }
    size_t n = lines.size();
    double e = static_cast<double>(n - 1) * LineSpacing * h + h;
    // Height of the block's top above p. With va 0 and the 8.4 from above, the baselines fall at
    // 6.4, 3.2 and 0; with va 2 the first one falls at -2, so the top edge touches p.
    double base = va == 0 ? e : va == 1 ? e / 2 : 0;
    double w = 0;
    TTextStyle measure = ts != nullptr ? *ts : TTextStyle{};
    // The width matters just when the lines are justified differently from the block, since dx is
    // zero otherwise. Measuring may go through a callback, so it is left out when not needed.
    if (ha != la)
        for (const auto& l : lines) w = std::max(w, TextWidth(l, measure, h));
    for (size_t i = 0; i < n; ++i) {
        // Moves from the block's reference edge to the edge the lines hang on. A centred block (ha
        // 1) of left-justified lines (la 0) and width 10 starts 5 to the left of p.
        double dx = (la - ha) * w / 2;
        double dy = base - (static_cast<double>(i) * LineSpacing * h + h);
        WriteTextEntity(owner, layer, style, p + Rotate(Pt(dx, dy), angle), h, angle, prefix + lines[i],
                        styleName, la, 0);
    }
}

void TDxfExporter::WriteTextObj(TTextEnt* t) {
    if (t->Text.empty()) return;
    TEntStyle style = EntityStyle(t, false);
    // CurZ is shared with the methods called below, which write it as the Z of their points. It
    // keeps this value after the method returns.
    if (Parts[static_cast<size_t>(CurPart)].Mode != 1 && t->HasZ) CurZ = t->Z;
    // EffectiveTextStyle returns a reference and is handed this buffer, so the buffer has to live
    // as long as ts is used.
    TTextStyle tsBuf;
    const TTextStyle& ts = CurDoc->EffectiveTextStyle(t, tsBuf);
    std::string layer = LayerNameOf(t);
    // A flagged text is written as a leader line with its first line at one frame corner and the
    // remaining lines at the leader's attachment point. FrameCorners needs the widest line, so the
    // widths are measured first.
    if (t->Flagged && !t->FlagHidden) {
        double h = TextHeight(&ts);
        std::vector<std::string> lines = SplitTextLines(t->Text);
        double w = 0;
        for (const auto& l : lines) w = std::max(w, TextWidth(l, ts, h));
        TPt c1, c2;
        int32_t align = t->FrameCorners(h, w, ts.underline, c1, c2);
        // The leader is solid even on a layer with a dashed line type. The override is set just
        // when the layer's record names another type.
        TEntStyle leader = style;
        auto it = DxfLayerIndex.find(layer);
        if (it != DxfLayerIndex.end() &&
            LayerRecs[static_cast<size_t>(it->second)].DxfLineType != "Continuous")
            leader.LineType = "Continuous";
        // One open polyline from the marked point through the text's position to the far frame
        // corner, so the last leg runs along the first line.
        WriteLwPolyline("30", layer, leader, {t->AnchorPoint(), Pt(t->X, t->Y), c2}, nullptr, false, CurZ);
        WriteTextLines("30", layer, style, lines[0], c1, t->Angle, &ts, align, 2, align);
        if (lines.size() > 1) {
            // The other lines are joined again to be laid out as one block. Closing line feeds are
            // dropped: "A\n\n" leaves an empty rest, for which WriteTextLines writes nothing.
            std::string rest;
            for (size_t i = 1; i < lines.size(); ++i) rest += (i > 1 ? "\n" : "") + lines[i];
            while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
            WriteTextLines("30", layer, style, rest, t->LeaderAttachPoint(h), t->Angle, &ts, align, 2, align);
        }
    } else
        WriteTextLines("30", layer, style, t->Text, Pt(t->X, t->Y), t->Angle, &ts, t->HAlign, t->VAlign,
                       t->Just);
    // Counts map texts, not TEXT entities; a text of three lines adds one.
    ++Result.TextCount;
}

// The label goes where Options.LabelPlaces puts it, else to a place that depends on the kind of
// object. The early returns leave LabelCount as it is, so the count covers objects whose label
// reached the writing step.
void TDxfExporter::WriteObjectLabel(const TMapObject* obj) {
    std::string text;
    CurDoc->ShownLabelTextOf(text, obj);
    if (text.empty()) return;
    const TDxfLabelPlace* place = nullptr;
    if (Options.LabelPlaces != nullptr) {
        auto it = Options.LabelPlaces->find(obj);
        if (it != Options.LabelPlaces->end()) place = &it->second;
    }
    const TLayerDef* l = CurDoc->LayerOf(obj);
    TObjKind kind = obj->GetKind();
    // A point's number is also one of its block's attributes. When that number label is switched
    // on for the layer, a label with the same text would show it twice.
    if (kind == okPoint && text == static_cast<const TMapPoint*>(obj)->No &&
        Tpl()->PointLabelEnabled(l, plNo))
        return;
    TTextStyle tsBuf;
    const TTextStyle& ts = CurDoc->EffectiveTextStyle(obj, tsBuf);
    TEntStyle style = EntityStyle(obj, false);
    std::string layer = LayerNameOf(obj);
    if (kind == okPoint) {
        const auto* p = static_cast<const TMapPoint*>(obj);
        if (place != nullptr)
            WriteTextLines("30", layer, style, text, Pt(place->X, place->Y), place->Angle, &ts, 0, 1, 0);
        else {
            // The layer's label offset is in millimetres; without a layer the label stands 0.8 mm
            // to the right of the point, centred on its height.
            TPt d = l != nullptr ? Pt(l->labelDx, l->labelDy) * MmToMap : Pt(0.8 * MmToMap, 0);
            WriteTextLines("30", layer, style, text, Pt(p->X, p->Y) + d, 0, &ts, 0, 1, 0);
        }
    } else if (kind == okArc || kind == okCircle) {
        TPt a;
        // No anchor means no label, and none is counted.
        if (!CurDoc->ObjectAnchor(obj, a)) return;
        WriteTextLines("30", layer, style, text, a, 0, &ts, 1, 1, 0);
    } else if (kind == okPolyline || kind == okPolygon) {
        const auto* poly = static_cast<const TPolyEnt*>(obj);
        if (poly->Rings.empty()) return;
        TPtArray ring = CurDoc->RingCoords(poly, 0);
        if (ring.empty()) return;
        TPt anchor;
        double angle = 0;
        if (place != nullptr) {
            if (place->FirstLineOnly) {
                // Without a line feed, find gives npos and substr keeps the whole text.
                text = TrimRight(text.substr(0, text.find('\n')));
                if (text.empty()) return;
            }
            anchor = Pt(place->X, place->Y);
            angle = place->Angle;
        } else if (kind == okPolygon && ring.size() >= 3)
            anchor = PolygonLabelPoint(ring);
        else
            anchor = (ring.front() + ring.back()) * 0.5;
        WriteFramedLabel(layer, style, text, anchor, angle, &ts, l);
    } else
        return;
    ++Result.LabelCount;
}

// Draws a label centred on p with the frame its layer asks for: none, a box, a circle round the
// first line, or both, with the circle set into the box's upper edge. Sizes are worked out first
// in a local system and turned into map points at the end.
void TDxfExporter::WriteFramedLabel(const std::string& layer, const TEntStyle& style, const std::string& text,
                                    TPt p, double angle, const TTextStyle* ts, const TLayerDef* layerDef) {
    int32_t la = layerDef != nullptr ? layerDef->labelJustify : 0;
    std::string frame = layerDef != nullptr ? LowerAscii(layerDef->labelFrame) : std::string();
    // Looked for as parts of the word, so one frame name can ask for both.
    bool box = frame.find("box") != std::string::npos;
    bool circle = frame.find("circle") != std::string::npos;
    if (!box && !circle) {
        WriteTextLines("30", layer, style, text, p, angle, ts, 1, 1, la);
        return;
    }
    double h = TextHeight(ts);
    double pad = 0.45 * h, t = 0;
    TTextStyle measure = ts != nullptr ? *ts : TTextStyle{};
    std::vector<std::string> lines = SplitTextLines(text);
    std::string first;
    if (circle && !lines.empty()) {
        first = lines[0];
        // Radius of the circle. The width counts as at least one text height, so that a narrow "1"
        // does not get a tiny circle.
        t = std::max(TextWidth(first, measure, h), h) / 2 + pad;
        lines.erase(lines.begin());
    }
    size_t n = lines.size();
    double w = 0;
    std::string rest;
    for (size_t i = 0; i < n; ++i) {
        w = std::max(w, TextWidth(lines[i], measure, h));
        rest += (i > 0 ? "\n" : "") + lines[i];
    }
    double g = n == 0 ? 0 : static_cast<double>(n - 1) * LineSpacing * h + h;
    // With a single line there is nothing left to put in the box, so the circle stands alone.
    if (circle && n == 0) box = false;
    double j = 0, k = 0, total = 0;
    // The box's top edge runs through the circle's centre, so its height k holds the lower half of
    // the circle, a pad, the text and a pad. With h 2, t 2.4 and two more lines: g is 5.2, k is
    // 2.4 + 1.8 + 5.2 = 9.4 and total is 11.8.
    if (box && circle) {
        j = 2 * pad + std::max(w, 2 * t);
        k = t + 2 * pad + g;
        total = t + k;
    } else if (circle) {
        total = 2 * t + (n > 0 ? pad + g : 0);
    } else {
        j = 2 * pad + w;
        k = 2 * pad + g;
        total = k;
    }
    double ca = std::cos(angle * DegToRad), sa = std::sin(angle * DegToRad);
    // a runs along the text and b downwards, against the map's Y. At angle 0, local(1, 2) is p +
    // (1, -2).
    auto local = [&](double a, double b) { return p + Pt(a * ca + b * sa, a * sa - b * ca); };
    // Half the total height above p, which keeps the framed label centred on it.
    double top = -total / 2;
    TEntStyle fs = style;
    fs.LineType = "Continuous";
    fs.Lineweight = MmToLineweight(0.25);
    if (box) {
        double y0 = circle ? top + t : top;
        TPtArray pts;
        // With a circle the outline stays open: it starts at the circle's left side, goes round
        // the bottom and ends at its right side, so no line crosses the text in the circle.
        if (circle)
            pts = {local(-t, y0),        local(-j / 2, y0), local(-j / 2, y0 + k),
                   local(j / 2, y0 + k), local(j / 2, y0),  local(t, y0)};
        else
            pts = {local(-j / 2, y0), local(-j / 2, y0 + k), local(j / 2, y0 + k), local(j / 2, y0)};
        WriteLwPolyline("30", layer, fs, pts, nullptr, !circle, CurZ);
    }
    if (circle) {
        TPt c = local(0, top + t);
        WriteEntityHead("CIRCLE", "30", layer, fs);
        WriteGroup(100, "AcDbCircle");
        WritePoint(10, c, CurZ);
        WriteFloat(40, t);
        WriteTextLines("30", layer, style, first, c, angle, ts, 1, 1, 1);
        // Hung by its top edge, one pad below the circle. In the example above that is -5.9 + 4.8
        // + 0.9 = -0.2.
        if (n > 0) WriteTextLines("30", layer, style, rest, local(0, top + 2 * t + pad), angle, ts, 1, 2, la);
    } else
        WriteTextLines("30", layer, style, text, p, angle, ts, 1, 1, la);
}

// ---- blocks

std::string TDxfExporter::BeginBlock(const std::string& name, int32_t flags) {
    // The three handles are drawn at once because the block's start, its end and its table record
    // refer to each other. The caller keeps the returned record handle as owner of the block's
    // entities and for EndBlock.
    TDxfBlockRec rec{name, NextHandle(), NextHandle(), NextHandle()};
    BlockRecs.push_back(rec);
    std::string* keep = Out;
    // Just the header is redirected here; the caller must point Out at BlocksStream itself before
    // it writes the contents. Blocks share this stream, so one has to be ended before another
    // begins.
    Out = &BlocksStream;
    WriteGroup(0, "BLOCK");
    WriteGroup(5, rec.BeginHandle);
    WriteGroup(330, rec.RecordHandle);
    WriteGroup(100, "AcDbEntity");
    WriteGroup(8, "0");
    WriteGroup(100, "AcDbBlockBegin");
    WriteText(2, name);
    WriteInt(70, flags);
    WritePoint(10, Pt(0, 0), 0);
    WriteText(3, name);
    WriteGroup(1, "");
    Out = keep;
    ++Result.BlockCount;
    return rec.RecordHandle;
}

void TDxfExporter::EndBlock(const std::string& recordHandle) {
    // A handle that no record has writes nothing.
    for (const auto& b : BlockRecs)
        if (b.RecordHandle == recordHandle) {
            std::string* keep = Out;
            Out = &BlocksStream;
            WriteGroup(0, "ENDBLK");
            WriteGroup(5, b.EndHandle);
            WriteGroup(330, b.RecordHandle);
            WriteGroup(100, "AcDbEntity");
            WriteGroup(8, "0");
            WriteGroup(100, "AcDbBlockEnd");
            Out = keep;
            return;
        }
}

double TDxfExporter::SymbolBlockScale(const TSymbol* symbol) const {
    double r = symbol != nullptr ? symbol->Radius() : 0;
    // Makes the drawn diameter equal to the symbol's size: size 3 and radius 2 give 0.75. Without
    // a symbol, a size or a radius the geometry keeps its own scale.
    return symbol != nullptr && symbol->size > 0 && r > 0 ? symbol->size / 2 / r : 1.0;
}

double TDxfExporter::PointInsertScale() const {
    return Options.PointBlockScale > 0 ? Options.PointBlockScale : MmToMap;
}

void TDxfExporter::WriteInsertScale(double s) {
    // DXF takes a missing scale as 1, so the three groups can be left out.
    if (std::abs(s - 1) <= 1e-12) return;
    WriteFloat(41, s);
    WriteFloat(42, s);
    WriteFloat(43, s);
}

bool SymbolHasTexts(const TSymbol* symbol) {
    if (symbol == nullptr) return false;
    for (const auto& e : symbol->Elems)
        if (e.kind == seText) return true;
    return false;
}

// Gives the attribute tag of the n-th text element, n from 0: the first word in capitals from the
// first brace on, else a numbered default. "Nr {ab:KOD}" gives KOD, and a text without a brace
// gives FELIRAT1 for n 0.
std::string SymbolTextTag(const TSymbol* symbol, int32_t n) {
    std::string def = "FELIRAT" + std::to_string(n + 1);
    if (symbol == nullptr) return def;
    int32_t k = 0;
    const TSymElem* elem = nullptr;
    for (const auto& e : symbol->Elems)
        if (e.kind == seText && k++ == n) {
            elem = &e;
            break;
        }
    if (elem == nullptr) return def;
    const std::string& s = elem->text;
    size_t i = s.find('{');
    if (i == std::string::npos) return def;
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto isWord = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9'); };
    while (i < s.size()) {
        while (i < s.size() && !isLetter(s[i])) ++i;
        size_t st = i;
        while (i < s.size() && isWord(s[i])) ++i;
        if (i > st) {
            std::string run = s.substr(st, i - st);
            // The word must begin with a capital letter, so one that starts with an underscore is
            // passed over even if the rest is in capitals.
            if (run[0] >= 'A' && run[0] <= 'Z' && run == UpperAscii(run)) return run;
        }
    }
    return def;
}

// Corners 0 and 1 lie to the right of the point and 2 and 3 to the left, the even ones above. The
// alignment is chosen so that the text grows away from the point. Kinds outside 0 to 3 take corner
// 3.
void LabelCornerOffset(int32_t kind, double d, double h, TPt& offset, int32_t& hc, int32_t& vc) {
    int32_t corner = kind >= 0 && kind < 4 ? AppSettings.PointLabelCorners[static_cast<size_t>(kind)] : 3;
    switch (corner) {
    case 0:
        offset = Pt(d, 0.25 * h), hc = 0, vc = 0;
        break;
    case 1:
        offset = Pt(d, -0.25 * h), hc = 0, vc = 3;
        break;
    case 2:
        offset = Pt(-d, 0.25 * h), hc = 2, vc = 0;
        break;
    default:
        offset = Pt(-d, -0.25 * h), hc = 2, vc = 3;
        break;
    }
}

void TDxfExporter::WriteSolidHatch(const std::string& owner, const TPtArray& pts,
                                   const std::vector<double>& bulges) {
    // Colour 0 is DXF's ByBlock, so the fill takes the colour of the insert.
    TEntStyle s;
    s.Colour = 0;
    WriteEntityHead("HATCH", owner, "0", s);
    WriteGroup(100, "AcDbHatch");
    // A hatch is read by the order of its groups: elevation, normal, pattern, then the boundary's
    // counts and flags before the vertices they describe. New groups cannot be put just anywhere.
    WritePoint(10, Pt(0, 0), 0);
    WriteFloat(210, 0);
    WriteFloat(220, 0);
    WriteFloat(230, 1);
    WriteGroup(2, "SOLID");
    WriteInt(70, 1);
    WriteInt(71, 0);
    WriteInt(91, 1);
    WriteInt(92, 3);
    bool hasBulge = false;
    for (double b : bulges)
        if (std::abs(b) > 1e-12) hasBulge = true;
    WriteInt(72, hasBulge ? 1 : 0);
    WriteInt(73, 1);
    WriteInt(93, static_cast<int64_t>(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) {
        // Boundary vertices are two-dimensional, so X and Y are written singly, without the Z that
        // WritePoint takes.
        WriteFloat(10, pts[i].X);
        WriteFloat(20, pts[i].Y);
        // A list shorter than the points is filled up with straight edges. The bulge may be
        // written just when group 72 has announced it.
        if (hasBulge) WriteFloat(42, i < bulges.size() ? bulges[i] : 0.0);
    }
    WriteInt(97, 0);
    WriteInt(75, 0);
    WriteInt(76, 1);
    WriteInt(98, 0);
}

// Writes the symbol's block on first use and afterwards returns the name kept for its id. Colour
// and, without a line width of its own, lineweight (-2) are ByBlock, so one block serves inserts
// in different colours.
std::string TDxfExporter::SymbolBlock(const TSymbol* symbol) {
    if (symbol == nullptr) return {};
    auto it = Cur->SymbolBlocks.find(symbol->id);
    if (it != Cur->SymbolBlocks.end()) return it->second;
    std::string name = UniqueName("BLOCK", symbol->id);
    Cur->SymbolBlocks[symbol->id] = name;
    double k = SymbolBlockScale(symbol);
    TEntStyle ps;
    ps.Colour = 0;
    ps.LineType = "Continuous";
    ps.Lineweight = symbol->lineWidth > 0 ? MmToLineweight(symbol->lineWidth) : -2;
    // Flag 2 tells readers that the block holds attribute definitions.
    std::string rh = BeginBlock(name, SymbolHasTexts(symbol) ? 2 : 0);
    std::string* keep = Out;
    Out = &BlocksStream;
    int32_t n = 0;
    auto circle = [&](const TSymElem& e) {
        TPt c = Pt(e.x1, e.y1) * k;
        if (e.fill) {
            // Two vertices with bulge 1 make two half circles, as the bulge is the tangent of a
            // quarter of the arc's angle and tan 45 is 1.
            WriteSolidHatch(rh, {c - Pt(e.r * k, 0), c + Pt(e.r * k, 0)}, {1, 1});
        }
        WriteEntityHead("CIRCLE", rh, "0", ps);
        WriteGroup(100, "AcDbCircle");
        WritePoint(10, c, 0);
        WriteFloat(40, e.r * k);
    };
    for (const auto& e : symbol->Elems) {
        if (e.mask) continue;
        switch (e.kind) {
        case seLine:
            WriteEntityHead("LINE", rh, "0", ps);
            WriteGroup(100, "AcDbLine");
            WritePoint(10, Pt(e.x1, e.y1) * k, 0);
            WritePoint(11, Pt(e.x2, e.y2) * k, 0);
            break;
        case seCircle:
            circle(e);
            break;
        case seArc: {
            double sweep = e.a2 - e.a1;
            double turns = sweep / 360;
            // A whole number of turns, zero included, is a full circle; an ARC with equal ends
            // would not show it as one.
            if (std::abs(turns - std::round(turns)) <= 1e-9) {
                circle(e);
                break;
            }
            // A filled arc becomes a sector: centre, start, end, with the bulge on the middle
            // edge. From 350 to 10 the sweep of -340 becomes 20 and the bulge tan 5, about 0.087.
            if (e.fill) {
                while (!(sweep > 0)) sweep += 360;
                TPt c = Pt(e.x1, e.y1);
                TPt a = c + Pt(std::cos(e.a1 * DegToRad), std::sin(e.a1 * DegToRad)) * e.r;
                TPt b =
                    c + Pt(std::cos((e.a1 + sweep) * DegToRad), std::sin((e.a1 + sweep) * DegToRad)) * e.r;
                TPtArray pts = {c * k, a * k, b * k};
                std::vector<double> bulges = {0, std::tan(sweep * DegToRad / 4), 0};
                WriteSolidHatch(rh, pts, bulges);
                WriteLwPolyline(rh, "0", ps, pts, &bulges, true, 0);
            } else {
                WriteEntityHead("ARC", rh, "0", ps);
                WriteGroup(100, "AcDbCircle");
                WritePoint(10, Pt(e.x1, e.y1) * k, 0);
                WriteFloat(40, e.r * k);
                WriteGroup(100, "AcDbArc");
                // No adjustment is needed here, since a DXF arc runs counter-clockwise from start
                // to end even across 0.
                WriteFloat(50, e.a1);
                WriteFloat(51, e.a2);
            }
            break;
        }
        case sePolygon:
        case sePolyline: {
            if (e.pts.size() < 2) break;
            TPtArray pts;
            for (TPt q : e.pts) pts.push_back(q * k);
            if (e.kind == sePolygon && e.fill && pts.size() > 2) WriteSolidHatch(rh, pts, {});
            WriteLwPolyline(rh, "0", ps, pts, nullptr, e.kind == sePolygon, 0);
            break;
        }
        case seText:
            WriteEntityHead("ATTDEF", rh, "0", ps);
            WriteGroup(100, "AcDbText");
            WritePoint(10, Pt(e.x1, e.y1) * k, 0);
            WriteFloat(40, e.h > 0 ? e.h * k : 2.0);
            WriteGroup(1, "");
            WriteGroup(7, "Standard");
            WriteGroup(100, "AcDbAttributeDefinition");
            WriteText(3, e.text);
            WriteText(2, SymbolTextTag(symbol, n));
            WriteInt(70, 0);
            ++n;
            break;
        }
    }
    Out = keep;
    EndBlock(rh);
    return name;
}

void TDxfExporter::WritePointAttDef(int32_t kind, const std::string& prompt, const std::string& tag,
                                    double offset) {
    TPt off;
    int32_t hc = 0, vc = 0;
    // Worked out for an insert scale of 1, by the same rules with which WritePointAttrib places
    // the actual values; a change to one belongs in both.
    LabelCornerOffset(kind, offset, 1, off, hc, vc);
    const TTemplate* t = Tpl();
    double height = std::max(1.0, 0.2 * t->PointLabels[static_cast<size_t>(kind)].size);
    // The owner is the block begun last, so this must run before another block is started.
    WriteEntityHead("ATTDEF", BlockRecs.back().RecordHandle, "0", ByLayer);
    WriteGroup(100, "AcDbText");
    // The default value is empty and has no width, so the first point needs correcting for top
    // alignment alone.
    WritePoint(10, vc == 3 ? off - Pt(0, height) : off, 0);
    WriteFloat(40, height);
    WriteGroup(1, "");
    WriteGroup(7, "Standard");
    if (hc != 0) WriteInt(72, hc);
    if (hc != 0 || vc != 0) WritePoint(11, off, 0);
    WriteGroup(100, "AcDbAttributeDefinition");
    WriteText(3, prompt);
    WriteText(2, tag);
    WriteInt(70, t->PointLabels[static_cast<size_t>(kind)].show ? 0 : 1);
    if (vc != 0) WriteInt(74, vc);
}

TPointBlock TDxfExporter::PointBlock(const TSymbol* symbol) {
    std::string key = symbol != nullptr ? symbol->id : std::string();
    auto it = Cur->PointBlocks.find(key);
    if (it != Cur->PointBlocks.end()) return it->second;
    // Must come before BeginBlock: it may write a whole block to the same stream, which would
    // otherwise land inside this one.
    std::string symBlock = symbol != nullptr ? SymbolBlock(symbol) : std::string();
    TPointBlock pb;
    pb.Name = UniqueName("BLOCK", symbol != nullptr ? "PONT_" + symBlock : std::string("PONT"));
    // The radius as SymbolBlock draws it, so labels start 0.5 outside the symbol. Size 3 gives an
    // offset of 2; no symbol gives 1.
    double r = symbol == nullptr ? 0.5 : symbol->size > 0 ? symbol->size / 2 : symbol->Radius();
    pb.Offset = r + 0.5;
    Cur->PointBlocks[key] = pb;
    std::string rh = BeginBlock(pb.Name, 2);
    std::string* keep = Out;
    Out = &BlocksStream;
    TEntStyle cs;
    cs.Colour = 0;
    cs.Lineweight = -2;
    if (symbol != nullptr) {
        // Inserted without a scale, because SymbolBlock has already applied it to the geometry.
        WriteEntityHead("INSERT", rh, "0", cs);
        WriteGroup(100, "AcDbBlockReference");
        WriteText(2, symBlock);
        WritePoint(10, Pt(0, 0), 0);
    } else {
        WriteEntityHead("POINT", rh, "0", cs);
        WriteGroup(100, "AcDbPoint");
        WritePoint(10, Pt(0, 0), 0);
    }
    WritePointAttDef(0, "Pontszám", "PSZ", pb.Offset);
    WritePointAttDef(1, "Pontkód", "KOD", pb.Offset);
    WritePointAttDef(3, "Leírás", "LEIRAS", pb.Offset);
    Out = keep;
    EndBlock(rh);
    return pb;
}

void TDxfExporter::WriteAttrib(const std::string& tag, const std::string& value, TPt p, double h, int32_t hc,
                               int32_t vc, bool invisible, int32_t colour, double angle,
                               const std::string& styleName) {
    TEntStyle s;
    // A colour forced on the part wins over the label's own; -1 means the label has none.
    if (colour != -1 && Parts[static_cast<size_t>(CurPart)].ForcedColour <= 0) s.Colour = RgbToAci(colour);
    WriteEntityHead("ATTRIB", CurInsertHandle, CurInsertLayer, s);
    WriteTextBody(p, h, angle, value, styleName, hc, vc);
    WriteGroup(100, "AcDbAttribute");
    WriteText(2, tag);
    WriteInt(70, invisible ? 1 : 0);
    if (vc != 0) WriteInt(74, vc);
}

// CurPoint, CurPointBlock and CurInsertPos must belong to the insert being written. With scale
// 0.5, block offset 2 and label size 8, the distance is 1 and the height 0.5 * 1.6 = 0.8.
void TDxfExporter::WritePointAttrib(int32_t kind, const std::string& tag, const std::string& value) {
    double s = PointInsertScale();
    TPt off;
    int32_t hc = 0, vc = 0;
    LabelCornerOffset(kind, s * CurPointBlock.Offset, s, off, hc, vc);
    const TPointLabelDef& def = Tpl()->PointLabels[static_cast<size_t>(kind)];
    double height = s * std::max(1.0, 0.2 * def.size);
    // A label that is switched off is still written, marked invisible, so its value stays in the
    // drawing.
    bool invisible = !Tpl()->PointLabelEnabled(CurDoc->LayerOf(CurPoint), static_cast<TPointLabelKind>(kind));
    WriteAttrib(tag, value, CurInsertPos + off, height, hc, vc, invisible, def.color, 0, "Standard");
}

void TDxfExporter::WriteSymbolTexts(const TSymbol* symbol, const TMapObject* obj, TPt p, double angle,
                                    double a, bool asAttributes, double c) {
    double k = SymbolBlockScale(symbol) * MmToMap * a;
    TTextStyle tsBuf;
    TTextStyle ts = CurDoc->EffectiveTextStyle(obj, tsBuf);
    const std::vector<std::string>& values = obj->RuleLabelTexts;
    TEntStyle style = EntityStyle(obj, false);
    std::string layer = LayerNameOf(obj);
    int32_t i = 0;
    for (const auto& e : symbol->Elems) {
        if (e.kind != seText) continue;
        std::string value =
            static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : std::string();
        // The slot is taken before empty values are skipped, so later values stay with their own
        // elements.
        int32_t slot = i++;
        // Attributes are written even when empty; loose texts are not.
        if (!asAttributes && value.empty()) continue;
        TPt pos = p + Rotate(Pt(e.x1, e.y1) * k, angle);
        double ta = angle + e.angle;
        int32_t ha = e.halign, va = e.valign;
        if (!e.keepAngle) ReadableTextAngle(ta, ha, va, 0);
        // A height given in the symbol grows with its geometry; the object's text style height is
        // scaled by c instead.
        double h = e.h > 0 ? e.h * k : TextHeight(&ts) * c;
        if (asAttributes) {
            WriteAttrib(SymbolTextTag(symbol, slot), (ts.underline ? "%%u" : "") + value, pos, h, ha,
                        DxfVCode(va), false, -1, ta, StyleNameFor(&ts));
        } else {
            TTextStyle sized = ts;
            // Back to millimetres, because WriteTextLines multiplies by MmToMap again.
            sized.height = h / MmToMap;
            WriteTextLines("30", layer, style, value, pos, ta, &sized, ha, va, ha);
        }
    }
}
