/*
 * Rewrites one parsed OpenDocument member in place, in two separate passes. InsertReportTables
 * looks for placeholders paragraph by paragraph and has BuildOdtTable write styles, columns and
 * rows in front of the paragraph. ConvertShapes restates drawing objects in steps whose order
 * matters, since later steps pick up the elements that earlier ones produced. Both passes put
 * their styles among the document's automatic styles under fixed or derived names, so a style made
 * once is found again by name and reused. The fill image index comes from another package part and
 * has to be built before ConvertShapes is called.
 */
#include "reports/office/uOdtTables.h"

#include "reports/office/uOdtPackage.h"
#include "reports/office/uOfficeUtils.h"
#include "reports/uReportTable.h"

#include <algorithm>
#include <cstring>

namespace {
bool NameIs(pugi::xml_node n, const char* name) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

using TAttrs = std::vector<std::pair<std::string, std::string>>;

// An empty node from AddAutomaticStyle means the style is already there; its properties are then
// left alone, so a second call adds no duplicate child.
void AddStyle(pugi::xml_document& doc, const std::string& name, const char* family, const char* props,
              const TAttrs& attrs) {
    if (pugi::xml_node s = AddAutomaticStyle(doc, name, family)) AddChildElement(s, props, attrs);
}

// Two lists are kept for the life of the program: one for "none" and one for every other border.
// The second is filled by the first framed border asked for and returned unchanged afterwards, so
// a second kind of frame would need a list of its own.
const TAttrs& CellProps(const char* border) {
    static TAttrs plain, framed;
    TAttrs& a = std::strcmp(border, "none") == 0 ? plain : framed;
    if (a.empty())
        a = {{"fo:border", border},     {"fo:padding-left", "1mm"},   {"fo:padding-right", "1mm"},
             {"fo:padding-top", "0mm"}, {"fo:padding-bottom", "0mm"}, {"style:vertical-align", "middle"}};
    return a;
}

TAttrs ParagraphProps(const char* align) {
    return {{"fo:text-align", align}, {"fo:margin-top", "0mm"}, {"fo:margin-bottom", "0mm"}};
}

// A null rc, as used for spacer rows, or an empty text still gives a styled but empty paragraph,
// so that no cell is left without one. Alignments other than centre and right fall back to the
// start-aligned style.
void AddCellParagraph(pugi::xml_node cell, const TReportCell* rc) {
    const char* style = "velmPL";
    if (rc && rc->Align == caCenter) style = "velmPC";
    if (rc && rc->Align == caRight) style = "velmPR";
    pugi::xml_node p = AddChildElement(cell, "text:p", {{"text:style-name", style}});
    if (!rc || rc->Text.empty()) return;
    // Bold is a text style, so it needs a span around the text; plain text goes straight into the
    // paragraph.
    pugi::xml_node holder = rc->Bold ? AddChildElement(p, "text:span", {{"text:style-name", "velmB"}}) : p;
    pugi::xml_node t = holder.append_child(pugi::node_pcdata);
    t.set_value(std::string(rc->Text).c_str());
    ExpandLayoutWhitespace(t);
}
} // namespace

void AddOdtTableStyles(pugi::xml_document& doc) {
    // velmTbl stands for the whole set: when it exists, the other styles are taken to exist too.
    // That makes the call cheap for BuildOdtTable, which repeats it for each table. A style added
    // below will not reach a document that already has velmTbl.
    pugi::xml_node tbl = AddAutomaticStyle(doc, "velmTbl", "table");
    if (!tbl) return;
    AddChildElement(tbl, "style:table-properties",
                    {{"style:rel-width", "100%"},
                     {"table:align", "margins"},
                     {"fo:margin-top", "0mm"},
                     {"fo:margin-bottom", "0mm"}});
    AddStyle(doc, "velmCell", "table-cell", "style:table-cell-properties", CellProps("none"));
    AddStyle(doc, "velmCellB", "table-cell", "style:table-cell-properties", CellProps("0.5pt solid #000000"));
    AddStyle(doc, "velmPL", "paragraph", "style:paragraph-properties", ParagraphProps("start"));
    AddStyle(doc, "velmPC", "paragraph", "style:paragraph-properties", ParagraphProps("center"));
    AddStyle(doc, "velmPR", "paragraph", "style:paragraph-properties", ParagraphProps("end"));
    AddStyle(doc, "velmB", "text", "style:text-properties",
             {{"fo:font-weight", "bold"},
              {"style:font-weight-asian", "bold"},
              {"style:font-weight-complex", "bold"}});
}

// Gives one relative width per column, at least 6, from the widest demand of any cell in it. There
// is always at least one column, even when ColCount is 0. Cells beyond the column count are
// ignored.
std::vector<int> ColumnWeights(const TReportTable& table) {
    std::vector<int> w(static_cast<size_t>(std::max(table.ColCount, 1)), 6);
    for (const TReportRow& row : table.Rows)
        for (size_t c = 0; c < row.Cells.size() && c < w.size(); ++c) {
            const TReportCell& cell = row.Cells[c];
            // The text of a spanning cell is spread over several columns, so it says nothing about
            // the width of this one.
            if (cell.Span > 1) continue;
            const std::u16string t = ToU16(cell.Text);
            size_t d = t.size();
            // Up to 12 UTF-16 units a text should stay on one line and counts in full. A longer
            // one may wrap, so only its longest piece between blanks, tabs, line breaks, hyphens
            // and slashes counts: "Helyrajzi szám" has 14 units, its longest piece 9, and its
            // weight becomes 2 * 9 + 4 = 22.
            if (d > 12) {
                d = 0;
                size_t run = 0;
                for (char16_t ch : t) {
                    if (ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'-' || ch == u'/')
                        run = 0;
                    else
                        d = std::max(d, ++run);
                }
            }
            w[c] = std::max(w[c], static_cast<int>(2 * d + 4));
        }
    return w;
}

// Writes the table directly in front of before, which must be a child of parent. n only goes into
// the table name, so the caller has to pass a different number for each table of a document.
pugi::xml_node BuildOdtTable(pugi::xml_document& doc, pugi::xml_node parent, pugi::xml_node before,
                             const TReportTable& table, int n) {
    AddOdtTableStyles(doc);
    pugi::xml_node t = parent.insert_child_before("table:table", before);
    t.append_attribute("table:name") = ("velmTablazat" + std::to_string(n)).c_str();
    t.append_attribute("table:style-name") = "velmTbl";
    // The column style is named after its weight, so equal columns share one, also across tables.
    // A weight of 22 gives the style velmCol22 with the relative width "2200*"; only the ratio
    // between the columns matters.
    for (int w : ColumnWeights(table)) {
        const std::string name = "velmCol" + std::to_string(w);
        if (pugi::xml_node s = AddAutomaticStyle(doc, name, "table-column"))
            AddChildElement(s, "style:table-column-properties",
                            {{"style:rel-column-width", std::to_string(w * 100) + "*"}});
        AddChildElement(t, "table:table-column", {{"table:style-name", name}});
    }
    const int cols = std::max(table.ColCount, 1);
    pugi::xml_node header;
    bool dataSeen = false;
    for (const TReportRow& row : table.Rows) {
        const bool heading = row.Kind == rkHeading;
        pugi::xml_node holder = t;
        // Only headings in front of the first other row go into the repeating header group, which
        // is created when the first of them turns up. A spacer counts as another row too, and any
        // heading after it becomes an ordinary body row, which keeps the rows in their order.
        if (heading && !dataSeen) {
            if (!header) header = t.append_child("table:table-header-rows");
            holder = header;
        } else {
            dataSeen = true;
        }
        pugi::xml_node r = holder.append_child("table:table-row");
        // BorderMode 0 frames all cells, 1 only those of heading rows, and any other value none.
        const char* cellStyle =
            table.BorderMode == 0 || (table.BorderMode == 1 && heading) ? "velmCellB" : "velmCell";
        // A spacer is one empty cell across the full width; its own Cells are not read.
        if (row.Kind == rkSpacer) {
            pugi::xml_node cell = AddChildElement(
                r, "table:table-cell", {{"table:style-name", cellStyle}, {"office:value-type", "string"}});
            if (cols > 1) cell.append_attribute("table:number-columns-spanned") = cols;
            AddCellParagraph(cell, nullptr);
            // A spanned cell must be followed by one covered cell for each further column, so that
            // the row still adds up to cols cells.
            for (int i = 1; i < cols; ++i) r.append_child("table:covered-table-cell");
            continue;
        }
        for (int c = 0; c < cols;) {
            // Cells is indexed by grid column, not by visible cell: after a cell of span 3 at
            // column 0 the next one read is Cells[3], and the entries under the span are skipped.
            const TReportCell rc = row.Cells[static_cast<size_t>(c)];
            // The span is cut at the right edge, so a span of 5 at column 2 of 4 becomes 2. The
            // lower bound of 1 keeps the loop moving when Span is 0 or negative.
            const int span = std::max(1, std::min(rc.Span, cols - c));
            pugi::xml_node cell = AddChildElement(
                r, "table:table-cell", {{"table:style-name", cellStyle}, {"office:value-type", "string"}});
            if (span > 1) cell.append_attribute("table:number-columns-spanned") = span;
            AddCellParagraph(cell, &rc);
            for (int i = 1; i < span; ++i) r.append_child("table:covered-table-cell");
            c += span;
        }
    }
    return t;
}

int InsertReportTables(pugi::xml_document& doc, const TSheetTables& tables, int& counter) {
    if (tables.empty()) return 0;
    // The paragraphs are collected before any change, so the walk is not disturbed by the tables
    // inserted on the way, and the paragraphs inside those tables are not searched.
    std::vector<pugi::xml_node> paragraphs;
    CollectParagraphs(doc.document_element(), paragraphs);
    int inserted = 0;
    for (pugi::xml_node p : paragraphs)
        for (const TSheetTable& item : tables) {
            // Without a table the placeholder stays in the text as it is.
            if (!item.Table) continue;
            const std::u16string needle = u"{" + ToU16(item.Name) + u"}";
            // Each round removes one occurrence before the next search, which is what ends the
            // loop. The tables land in front of the paragraph in the order they are found: by item
            // first, then by position for the same name. The paragraph itself stays, with whatever
            // text is left in it.
            for (;;) {
                const size_t at = ParagraphText(p).find(needle);
                if (at == std::u16string::npos) break;
                // find counts from 0 while ReplaceTextRange is given a position counted from 1,
                // both in UTF-16 units: a placeholder at the very start is passed as 1.
                ReplaceTextRange(p, static_cast<int32_t>(at) + 1, static_cast<int32_t>(needle.size()), u"");
                ++counter;
                ++inserted;
                BuildOdtTable(doc, p.parent(), p, *item.Table, counter);
            }
        }
    return inserted;
}

// ---------------------------------------------------------------------------------------------
// Shapes

pugi::xml_node FindAutomaticStyle(pugi::xml_document& doc, const std::string& name,
                                  const std::string& family) {
    pugi::xml_node styles = FindChildElement(doc.document_element(), "office:automatic-styles");
    // Name and family must both match, since OpenDocument style names are unique only within a
    // family. With no match the result is an empty node, which callers test.
    for (pugi::xml_node s : styles.children())
        if (NameIs(s, "style:style") && name == s.attribute("style:name").value() &&
            family == s.attribute("style:family").value())
            return s;
    return {};
}

pugi::xml_node GraphicProperties(pugi::xml_document& doc, const std::string& styleName) {
    if (styleName.empty()) return {};
    return FindChildElement(FindAutomaticStyle(doc, styleName, "graphic"), "style:graphic-properties");
}

// Builds a new element in the old one's place, copies the attributes and moves the children over.
// Handles to the children stay valid, but the old element is gone afterwards, so callers must go
// on with the returned node.
pugi::xml_node RenameElement(pugi::xml_node element, const char* newName) {
    pugi::xml_node parent = element.parent();
    pugi::xml_node e = parent.insert_child_before(newName, element);
    for (pugi::xml_attribute a : element.attributes()) e.append_attribute(a.name()) = a.value();
    while (pugi::xml_node c = element.first_child()) e.append_move(c);
    parent.remove_child(element);
    return e;
}

void AddPictureGraphicStyle(pugi::xml_document& doc, const std::string& name) {
    if (pugi::xml_node s = AddAutomaticStyle(doc, name, "graphic"))
        AddChildElement(s, "style:graphic-properties",
                        {{"style:vertical-pos", "top"},
                         {"style:vertical-rel", "baseline"},
                         {"fo:margin-left", "0mm"},
                         {"fo:margin-right", "0mm"},
                         {"fo:margin-top", "0mm"},
                         {"fo:margin-bottom", "0mm"},
                         {"fo:padding", "0mm"},
                         {"fo:border", "none"},
                         {"draw:stroke", "none"},
                         {"draw:fill", "none"},
                         {"style:shadow", "none"},
                         {"style:mirror", "none"},
                         {"draw:color-mode", "standard"}});
}

TFillImageIndex FillImageIndex(TOdtPackage& package) {
    TFillImageIndex index;
    TOdtPart* styles = package.FindPart("styles.xml");
    if (!styles) return index;
    const auto doc = package.ParsePart(*styles);
    std::vector<pugi::xml_node> images;
    CollectElementsByName(doc->document_element(), "draw:fill-image", images);
    // Images without a reference are left out, and for a repeated name the first one wins, because
    // emplace does not overwrite. Names and references are held as strings, so the index does not
    // depend on the parsed part.
    for (pugi::xml_node i : images)
        if (pugi::xml_attribute href = i.attribute("xlink:href"))
            index.emplace(i.attribute("draw:name").value(), href.value());
    return index;
}

namespace {
// Replaces the shape by a frame with a text box holding its children. An empty minHeight means the
// shape's own height is used as the minimum.
void ShapeToTextFrame(pugi::xml_node shape, const std::string& minHeight) {
    pugi::xml_node parent = shape.parent();
    pugi::xml_node frame = parent.insert_child_before("draw:frame", shape);
    for (pugi::xml_attribute a : shape.attributes()) {
        const std::string n = a.name();
        // The fixed height is dropped here and comes back as the text box's minimum height, so the
        // frame can grow with its text.
        if (n != "svg:height" && n != "draw:text-style-name") frame.append_attribute(a.name()) = a.value();
    }
    const std::string h = minHeight.empty() ? std::string(shape.attribute("svg:height").value()) : minHeight;
    pugi::xml_node box = frame.append_child("draw:text-box");
    if (!h.empty()) box.append_attribute("fo:min-height") = h.c_str();
    // Moving a child changes the sibling chain, so the children are listed first. The shape's
    // geometry is not moved and disappears with the shape.
    std::vector<pugi::xml_node> children(shape.children().begin(), shape.children().end());
    for (pugi::xml_node c : children)
        if (!NameIs(c, "draw:enhanced-geometry")) box.append_move(c);
    parent.remove_child(shape);
}

void ConvertExtensionTables(pugi::xml_node root) {
    // Elements collected first, renamed afterwards (renaming moves children).
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node n = root.first_child(); n;) {
        if (n.type() == pugi::node_element) {
            const std::string name = n.name();
            if (name.rfind("loext:table-", 0) == 0 || name == "loext:table" ||
                name == "loext:covered-table-cell")
                found.push_back(n);
        }
        // Walks depth first without recursion: down to the first child, else to the next sibling,
        // else up until an ancestor has one. Arriving back at root gives an empty node and ends
        // the loop.
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling()) n = n.parent();
        n = n && n != root ? n.next_sibling() : pugi::xml_node();
    }
    // Outer elements come before the ones nested in them. Renaming an outer one only moves its
    // children, so the handles further down the list still hold. substr(6) cuts off "loext:",
    // turning "loext:table-cell" into "table:table-cell".
    for (pugi::xml_node e : found) {
        const std::string name = e.name();
        RenameElement(e, ("table:" + name.substr(6)).c_str());
    }
}

// Moves the direct child frames of a group out in front of it, in their order. Other children, and
// frames whose graphic style is not found, stay inside.
void UngroupFrames(pugi::xml_document& doc, pugi::xml_node group) {
    pugi::xml_node g = GraphicProperties(doc, group.attribute("draw:style-name").value());
    pugi::xml_node parent = group.parent();
    std::vector<pugi::xml_node> children(group.children().begin(), group.children().end());
    for (pugi::xml_node c : children) {
        if (!NameIs(c, "draw:frame")) continue;
        pugi::xml_node s = FindAutomaticStyle(doc, c.attribute("draw:style-name").value(), "graphic");
        if (!s) continue;
        // The frame gets a changed copy of its style, since other elements may use the original.
        // The copy is made once, so frames that shared "fr1" share "fr1_velmg" afterwards.
        const std::string newName = std::string(s.attribute("style:name").value()) + "_velmg";
        if (!FindAutomaticStyle(doc, newName, "graphic")) {
            pugi::xml_node copy = EnsureAutomaticStyles(doc).append_copy(s);
            copy.attribute("style:name") = newName.c_str();
            pugi::xml_node gp = FindChildElement(copy, "style:graphic-properties");
            if (!gp) gp = copy.prepend_child("style:graphic-properties");
            // Overwrites the value if the attribute exists, so the position is measured from the
            // page content area whatever the original style said.
            const auto set = [&](const char* n, const char* v) {
                pugi::xml_attribute a = gp.attribute(n);
                if (!a) a = gp.append_attribute(n);
                a = v;
            };
            set("style:vertical-pos", "from-top");
            set("style:vertical-rel", "page-content");
            set("style:horizontal-pos", "from-left");
            set("style:horizontal-rel", "page-content");
            // Wrapping settings of the group are only a fallback for what the frame's style leaves
            // open; "run-through" is the last resort.
            for (const char* n : {"style:wrap", "style:run-through", "style:flow-with-text"})
                if (g && g.attribute(n) && !gp.attribute(n)) gp.append_attribute(n) = g.attribute(n).value();
            if (!gp.attribute("style:wrap")) gp.append_attribute("style:wrap") = "run-through";
        }
        c.attribute("draw:style-name") = newName.c_str();
        // For anchoring and stacking order it is the other way round: the group's value replaces
        // the frame's own, because the frame now takes the group's place.
        for (const char* n : {"text:anchor-type", "text:anchor-page-number", "draw:z-index"})
            if (pugi::xml_attribute a = group.attribute(n)) {
                pugi::xml_attribute own = c.attribute(n);
                if (!own) own = c.append_attribute(n);
                own = a.value();
            }
        parent.insert_move_before(c, group);
    }
    // Leftover whitespace does not keep the group alive, but one remaining element does.
    for (pugi::xml_node c : group.children())
        if (c.type() == pugi::node_element) return;
    parent.remove_child(group);
}

void FrameBitmapToPicture(pugi::xml_document& doc, pugi::xml_node box, pugi::xml_node props,
                          const TFillImageIndex& fillImages) {
    const auto it = fillImages.find(props.attribute("draw:fill-image-name").value());
    const std::string w = props.attribute("draw:fill-image-width").value();
    const std::string h = props.attribute("draw:fill-image-height").value();
    // Both sizes must be real lengths. LengthToMm gives 0 for a percentage such as "50%", so such
    // fills stay as they are, as do those without a known image.
    if (it == fillImages.end() || it->second.empty() || LengthToMm(w) <= 0 || LengthToMm(h) <= 0) return;
    std::vector<pugi::xml_node> paragraphs;
    CollectParagraphs(box, paragraphs);
    // Any text or drawing in the box means the bitmap is a background for content, and it is left
    // in place.
    for (pugi::xml_node p : paragraphs)
        if (ContainsDrawing(p) || !IsBlankText(ParagraphText(p))) return;
    pugi::xml_node p = paragraphs.empty() ? box.append_child("text:p") : paragraphs.front();
    AddPictureGraphicStyle(doc, "velmKep");
    if (pugi::xml_node s = AddAutomaticStyle(doc, "velmKozep", "paragraph"))
        AddChildElement(s, "style:paragraph-properties", ParagraphProps("center"));
    pugi::xml_attribute ps = p.attribute("text:style-name");
    if (!ps) ps = p.append_attribute("text:style-name");
    ps = "velmKozep";
    pugi::xml_node frame = AddChildElement(p, "draw:frame",
                                           {{"draw:style-name", "velmKep"},
                                            {"draw:name", "Kép"},
                                            {"text:anchor-type", "as-char"},
                                            {"draw:z-index", "0"},
                                            {"svg:width", w},
                                            {"svg:height", h}});
    AddChildElement(frame, "draw:image",
                    {{"xlink:href", it->second},
                     {"xlink:type", "simple"},
                     {"xlink:show", "embed"},
                     {"xlink:actuate", "onLoad"}});
    // Comes last, once the picture is in place, so it is not drawn twice. ConvertShapes then runs
    // NormalizeFrameGraphics, which turns this "none" into a transparent background.
    props.attribute("draw:fill") = "none";
}

// Adds only attributes that are absent, so values set in the template win and a style shared by
// several frames can pass through here repeatedly.
void NormalizeFrameGraphics(pugi::xml_node p) {
    if (!p.attribute("fo:wrap-option")) p.append_attribute("fo:wrap-option") = "wrap";
    if (!p.attribute("fo:border")) {
        const pugi::xml_attribute stroke = p.attribute("draw:stroke");
        if (stroke && std::strcmp(stroke.value(), "none") == 0) {
            p.append_attribute("fo:border") = "none";
        } else if (stroke) {
            // Any stroke other than "none" becomes a solid border, dashes included: width "0.5mm"
            // and colour "#ff0000" give "0.5mm solid #ff0000". A missing or zero width becomes a
            // hairline, a missing colour black.
            std::string width = p.attribute("svg:stroke-width").value();
            if (LengthToMm(width) <= 0) width = "0.002cm";
            std::string color = p.attribute("svg:stroke-color").value();
            if (!p.attribute("svg:stroke-color")) color = "#000000";
            p.append_attribute("fo:border") = (width + " solid " + color).c_str();
        }
    }
    if (!p.attribute("fo:background-color")) {
        // Other fills, such as a bitmap that was not converted, leave the background colour unset.
        const std::string fill = p.attribute("draw:fill").value();
        if (fill == "solid" && p.attribute("draw:fill-color"))
            p.append_attribute("fo:background-color") = p.attribute("draw:fill-color").value();
        else if (fill == "none")
            p.append_attribute("fo:background-color") = "transparent";
    }
}
} // namespace

// Shapes go first, because the later steps look only for frames and text boxes. Groups are opened
// before the frames are normalized, so that the style copies made for ungrouped frames are treated
// as well.
int ConvertShapes(pugi::xml_document& doc, const TFillImageIndex& fillImages) {
    pugi::xml_node root = doc.document_element();
    int converted = 0;
    std::vector<pugi::xml_node> list;
    CollectElementsByName(root, "draw:custom-shape", list);
    for (pugi::xml_node shape : list) {
        std::vector<pugi::xml_node> paragraphs;
        CollectParagraphs(shape, paragraphs);
        // A shape without paragraphs is a pure drawing and stays a custom shape.
        if (paragraphs.empty()) continue;
        std::string minHeight;
        // A shape that grows with its text gets a tiny minimum height, so the frame closes around
        // the text. One aligned to the bottom keeps its drawn height as the minimum instead.
        const pugi::xml_node gp = GraphicProperties(doc, shape.attribute("draw:style-name").value());
        if (gp && std::strcmp(gp.attribute("draw:auto-grow-height").value(), "true") == 0 &&
            std::strcmp(gp.attribute("style:vertical-pos").value(), "bottom") != 0)
            minHeight = "0.05cm";
        ShapeToTextFrame(shape, minHeight);
        ++converted;
    }
    list.clear();
    CollectElementsByName(root, "draw:text-box", list);
    for (pugi::xml_node box : list) ConvertExtensionTables(box);
    list.clear();
    CollectElementsByName(root, "draw:g", list);
    std::vector<pugi::xml_node> outer;
    // Only outermost groups are opened; a group nested in one stays inside it and thereby keeps it
    // in the document.
    for (pugi::xml_node g : list)
        if (!NameIs(g.parent(), "draw:g")) outer.push_back(g);
    for (pugi::xml_node g : outer) UngroupFrames(doc, g);
    list.clear();
    CollectElementsByName(root, "draw:frame", list);
    for (pugi::xml_node frame : list) {
        pugi::xml_node box = FindChildElement(frame, "draw:text-box");
        if (!box) continue;
        pugi::xml_node props = GraphicProperties(doc, frame.attribute("draw:style-name").value());
        if (!props) continue;
        if (std::strcmp(props.attribute("draw:fill").value(), "bitmap") == 0)
            FrameBitmapToPicture(doc, box, props, fillImages);
        NormalizeFrameGraphics(props);
    }
    return converted;
}
