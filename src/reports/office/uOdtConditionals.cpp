/*
 * Resolves conditional blocks by editing the document tree in place. ProcessConditionals collects
 * the paragraphs once and walks them in order, calling HandleFirstMarker on each until it finds no
 * marker there. A block within one paragraph is a plain text edit, one between sibling paragraphs
 * drops the nodes between them, and other blocks go through RemoveBetween, which works from both
 * ends up to their common ancestor. The removal helpers keep tables and containers well-formed and
 * hand nodes to Discard, where the thread-local Graveyard decides between moving and freeing.
 */
#include "reports/office/uOdtConditionals.h"

#include "model/uText.h"
#include "reports/office/uOdtPackage.h"

#include <algorithm>
#include <cstring>

TOdtValues::TOdtValues(const TSheetValues& values) {
    for (const std::string& line : values) {
        const size_t eq = line.find('=');
        const std::string name = line.substr(0, eq);
        // emplace leaves an existing entry alone, which is what makes the first line of a name
        // win. A line without '=' is stored with an empty value, so Has is true for it.
        Map.emplace(FoldCaseUnicode(name), eq == std::string::npos ? std::string() : line.substr(eq + 1));
    }
}

bool TOdtValues::Has(std::string_view name) const {
    return Map.count(FoldCaseUnicode(name)) > 0;
}

std::string TOdtValues::Get(std::string_view name) const {
    const auto it = Map.find(FoldCaseUnicode(name));
    return it == Map.end() ? std::string() : it->second;
}

namespace {
// While blocks are resolved, removed nodes are moved here instead of being freed, so that the
// paragraph list of the pass stays valid and the pass goes on where it stood.
thread_local pugi::xml_node Graveyard;

// With Graveyard set the node is only moved, so handles to it and to its descendants stay usable;
// without it the node is freed and such handles must not be touched again.
void Discard(pugi::xml_node parent, pugi::xml_node node) {
    if (Graveyard)
        Graveyard.append_move(node);
    else
        parent.remove_child(node);
}

// Graveyard hangs beside the root element, not under it, so a discarded node climbs to the
// document without meeting root and counts as gone.
bool InDocument(pugi::xml_node node, pugi::xml_node root) {
    for (pugi::xml_node n = node; n; n = n.parent())
        if (n == root) return true;
    return false;
}

bool NameIs(pugi::xml_node n, const char* name) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}
bool NameStarts(pugi::xml_node n, const char* prefix) {
    return n.type() == pugi::node_element && std::strncmp(n.name(), prefix, std::strlen(prefix)) == 0;
}
bool IsRowGroup(pugi::xml_node n) {
    return NameIs(n, "table:table-header-rows") || NameIs(n, "table:table-rows") ||
           NameIs(n, "table:table-row-group");
}
bool HasElementChild(pugi::xml_node n) {
    for (pugi::xml_node c : n.children())
        if (c.type() == pugi::node_element) return true;
    return false;
}
bool IsRemovableBlank(pugi::xml_node paragraph) {
    return IsBlankText(ParagraphText(paragraph)) && !ContainsDrawing(paragraph);
}
void AddNote(std::vector<std::string>& notes, const std::u16string& markerName) {
    const std::string text = "Pár nélküli feltételjelölő: {" + ToU8(markerName) + "}";
    if (std::find(notes.begin(), notes.end(), text) == notes.end()) notes.push_back(text);
}
void DeleteRange(pugi::xml_node paragraph, int32_t start, int32_t count) {
    if (count > 0) ReplaceTextRange(paragraph, start, count, u"");
}
void RemoveIfBlank(pugi::xml_node paragraph) {
    if (paragraph.parent() && IsRemovableBlank(paragraph)) RemoveParagraph(paragraph);
}
bool IsAncestorOrSelf(pugi::xml_node ancestor, pugi::xml_node node) {
    for (pugi::xml_node n = node; n; n = n.parent())
        if (n == ancestor) return true;
    return false;
}
} // namespace

// An unknown name reads as empty and so as false, which makes "nem_x" true when x has no line. The
// prefix is stripped by recursion, so "nem_nem_x" equals "x". A value of " 0 " is false, but "00"
// is true.
bool EvalCondition(const TOdtValues& values, std::string_view key) {
    if (key.substr(0, 4) == "nem_") return !EvalCondition(values, key.substr(4));
    const std::string v = Trim(values.Get(key));
    return !v.empty() && v != "0";
}

// Returns the innermost container above the node, or an empty handle for ordinary body text. Two
// markers pair up only if this gives the same result for both, so a block cannot reach into or out
// of a text box, header or footer.
pugi::xml_node ConditionContainer(pugi::xml_node node) {
    for (pugi::xml_node n = node.parent(); n; n = n.parent())
        if (NameIs(n, "draw:text-box") || NameIs(n, "draw:custom-shape") || NameStarts(n, "style:header") ||
            NameStarts(n, "style:footer") || NameIs(n, "style:master-page"))
            return n;
    return {};
}

// These elements carry no removable content but hold up the table or document structure, so block
// removal leaves them where they are.
bool IsStructuralElement(pugi::xml_node node) {
    static const char* const names[] = {
        "table:table-column",       "table:table-columns", "table:table-header-columns",
        "table:covered-table-cell", "text:sequence-decls", "text:variable-decls",
        "text:user-field-decls",    "office:forms",        "draw:enhanced-geometry"};
    for (const char* n : names)
        if (NameIs(node, n)) return true;
    return false;
}

void RemoveParagraph(pugi::xml_node node) {
    pugi::xml_node parent = node.parent();
    if (!parent) return;
    Discard(parent, node);
    if (!(NameIs(parent, "table:table-cell") || NameIs(parent, "draw:text-box") ||
          NameStarts(parent, "style:header") || NameStarts(parent, "style:footer")))
        return;
    // A cell, text box, header or footer that has lost its last paragraph, table or list gets an
    // empty paragraph in its place.
    for (pugi::xml_node c : parent.children())
        if (IsParagraph(c) || NameIs(c, "table:table") || NameIs(c, "text:list")) return;
    parent.append_child("text:p");
}

// Removes what a block covers without changing the table grid: a cell is emptied but stays, and a
// row tied to a vertical span is emptied cell by cell. Other rows and nodes are removed whole.
void RemoveBlockNode(pugi::xml_node node) {
    if (IsStructuralElement(node)) return;
    if (NameIs(node, "table:table-row")) {
        if (RowInVerticalSpan(node)) {
            std::vector<pugi::xml_node> children(node.children().begin(), node.children().end());
            for (pugi::xml_node c : children) RemoveBlockNode(c);
        } else {
            RemoveTableRow(node);
        }
    } else if (NameIs(node, "table:table-cell")) {
        while (node.first_child()) Discard(node, node.first_child());
        node.append_child("text:p");
    } else {
        RemoveParagraph(node);
    }
}

// Here a counts the covered cells that the last real cell explains by its own column span. After a
// cell spanning 3 columns a is 2, so two covered cells are its own; a third finds a at 0 and must
// belong to a cell in a row above.
bool RowInVerticalSpan(pugi::xml_node row) {
    int a = 0;
    for (pugi::xml_node c : row.children()) {
        if (NameIs(c, "table:table-cell")) {
            if (PositiveIntAttr(c, "table:number-rows-spanned", 1) > 1) return true;
            a = PositiveIntAttr(c, "table:number-columns-spanned", 1) - 1;
        } else if (NameIs(c, "table:covered-table-cell")) {
            const int r = PositiveIntAttr(c, "table:number-columns-repeated", 1);
            if (a < r) return true;
            a -= r;
        }
    }
    return false;
}

void RemoveTableRow(pugi::xml_node row) {
    pugi::xml_node parent = row.parent();
    if (!parent) return;
    Discard(parent, row);
    // A row group may not stay behind empty, so groups that lost their last element are removed
    // too, going upwards.
    while (IsRowGroup(parent) && !HasElementChild(parent)) {
        pugi::xml_node up = parent.parent();
        Discard(up, parent);
        parent = up;
    }
}

pugi::xml_node EnclosingRow(pugi::xml_node node) {
    for (pugi::xml_node n = node; n; n = n.parent())
        if (NameIs(n, "table:table-row")) return n;
    return {};
}

// Finds the nearest common ancestor a, then clears what follows start and what precedes end on
// each level below a, and last the nodes between the two branches. The start and end paragraphs
// themselves stay for the caller to trim.
void RemoveBetween(pugi::xml_node start, pugi::xml_node end) {
    pugi::xml_node a;
    for (pugi::xml_node n = end.parent(); n; n = n.parent())
        if (IsAncestorOrSelf(n, start)) {
            a = n;
            break;
        }
    if (!a || a == start) return;
    pugi::xml_node cs = start;
    for (; cs.parent() != a; cs = cs.parent()) {
        // Siblings are collected first because removing one cuts the link to the next.
        std::vector<pugi::xml_node> after;
        for (pugi::xml_node s = cs.next_sibling(); s; s = s.next_sibling()) after.push_back(s);
        for (pugi::xml_node s : after) RemoveBlockNode(s);
    }
    pugi::xml_node ce = end;
    for (; ce.parent() != a; ce = ce.parent()) {
        std::vector<pugi::xml_node> before;
        for (pugi::xml_node s = ce.previous_sibling(); s; s = s.previous_sibling()) before.push_back(s);
        for (pugi::xml_node s : before) RemoveBlockNode(s);
    }
    std::vector<pugi::xml_node> between;
    for (pugi::xml_node s = cs.next_sibling(); s && s != ce; s = s.next_sibling()) between.push_back(s);
    for (pugi::xml_node s : between) RemoveBlockNode(s);
}

void RemoveRowIfEmpty(pugi::xml_node row) {
    if (!row || !row.parent() || RowInVerticalSpan(row)) return;
    std::vector<pugi::xml_node> paragraphs;
    CollectParagraphs(row, paragraphs);
    for (pugi::xml_node p : paragraphs)
        if (!IsRemovableBlank(p)) return;
    // The table must be looked up before the row is removed, since afterwards the row no longer
    // has it as an ancestor. A table left without rows is removed as well.
    pugi::xml_node table;
    for (pugi::xml_node n = row.parent(); n; n = n.parent())
        if (NameIs(n, "table:table")) {
            table = n;
            break;
        }
    RemoveTableRow(row);
    if (!table) return;
    std::vector<pugi::xml_node> rows;
    CollectElementsByName(table, "table:table-row", rows);
    if (rows.empty()) RemoveParagraph(table);
}

namespace {
// The length test demands a key after the prefix, so "{ha_}" is not a marker.
bool IsStartMarker(const std::u16string& name) {
    return name.size() > 3 && name.compare(0, 3, u"ha_") == 0;
}
bool IsEndMarker(const std::u16string& name) {
    return name.size() > 4 && name.compare(0, 4, u"/ha_") == 0;
}

// One marker of paragraph list[i] handled; false when the paragraph holds no marker.
bool HandleFirstMarker(const std::vector<pugi::xml_node>& list, size_t i, pugi::xml_node root,
                       const TOdtValues& values, std::vector<std::string>& notes) {
    pugi::xml_node p = list[i];
    std::u16string flat = ParagraphText(p);
    for (TPlaceholder ph = FindPlaceholder(flat, 1); ph.Found;
         ph = FindPlaceholder(flat, ph.Position + ph.Length)) {
        // A start marker takes its end marker along, so an end marker met first has no partner: it
        // is noted and deleted.
        if (IsEndMarker(ph.Name)) {
            AddNote(notes, ph.Name);
            DeleteRange(p, ph.Position, ph.Length);
            return true;
        }
        if (!IsStartMarker(ph.Name)) continue;
        const std::u16string key = ph.Name.substr(3);
        const std::u16string endName = u"/ha_" + key;
        const bool keep = EvalCondition(values, ToU8(key));
        for (TPlaceholder e = FindPlaceholder(flat, ph.Position + ph.Length); e.Found;
             e = FindPlaceholder(flat, e.Position + e.Length)) {
            if (e.Name != endName) continue;
            if (keep) {
                // The end marker goes first, so that the position of the start marker still holds.
                DeleteRange(p, e.Position, e.Length);
                DeleteRange(p, ph.Position, ph.Length);
            } else {
                // In "a{ha_x}b{/ha_x}c" the start is at 2 and the end at 9 with length 7, so 9 + 7
                // - 2 = 14 characters go and "ac" stays.
                DeleteRange(p, ph.Position, e.Position + e.Length - ph.Position);
            }
            RemoveIfBlank(p);
            return true;
        }
        const std::u16string endText = u"{" + endName + u"}";
        const pugi::xml_node container = ConditionContainer(p);
        pugi::xml_node e;
        std::u16string eFlat;
        for (size_t j = i + 1; j < list.size() && !e; ++j) {
            if (!InDocument(list[j], root) || ConditionContainer(list[j]) != container) continue;
            std::u16string t = ParagraphText(list[j]);
            if (t.find(endText) != std::u16string::npos) {
                e = list[j];
                eFlat = std::move(t);
            }
        }
        if (!e) {
            AddNote(notes, ph.Name);
            DeleteRange(p, ph.Position, ph.Length);
            return true;
        }
        // find counts from 0, text positions from 1.
        const auto endPos = static_cast<int32_t>(eFlat.find(endText)) + 1;
        const auto endLen = static_cast<int32_t>(endText.size());
        if (keep) {
            DeleteRange(e, endPos, endLen);
            DeleteRange(p, ph.Position, ph.Length);
            RemoveIfBlank(e);
            RemoveIfBlank(p);
            return true;
        }
        // Counts from the marker to the end of the paragraph: with 10 characters and the marker at
        // 4, that is 7.
        const int32_t toEnd = static_cast<int32_t>(flat.size()) - ph.Position + 1;
        if (p.parent() == e.parent()) {
            std::vector<pugi::xml_node> between;
            for (pugi::xml_node s = p.next_sibling(); s && s != e; s = s.next_sibling())
                if (!IsStructuralElement(s)) between.push_back(s);
            // Both marker paragraphs are still in place here, so RemoveParagraph has no reason to
            // add an empty one.
            for (pugi::xml_node s : between) RemoveParagraph(s);
            DeleteRange(e, 1, endPos + endLen - 1);
            DeleteRange(p, ph.Position, toEnd);
            RemoveIfBlank(e);
            RemoveIfBlank(p);
            return true;
        }
        // The rows are looked up before anything is removed, because p and e may be moved out of
        // their rows below.
        pugi::xml_node rowP = EnclosingRow(p);
        pugi::xml_node rowE = EnclosingRow(e);
        RemoveBetween(p, e);
        DeleteRange(e, 1, endPos + endLen - 1);
        DeleteRange(p, ph.Position, toEnd);
        RemoveIfBlank(e);
        RemoveIfBlank(p);
        if (rowE && rowE != rowP) {
            // A row inside the end row goes with it.
            const bool rowPInside = rowP && IsAncestorOrSelf(rowE, rowP);
            RemoveRowIfEmpty(rowE);
            if (rowPInside) return true;
        }
        RemoveRowIfEmpty(rowP);
        return true;
    }
    return false;
}
} // namespace

void ProcessConditionals(pugi::xml_document& document, const TOdtValues& values,
                         std::vector<std::string>& notes) {
    // A pass that handled a marker would start again from the first paragraph; those before the
    // marker's paragraph hold no marker and are never changed, so the pass goes on from there.
    pugi::xml_node root = document.document_element();
    if (!root) return;
    // Holds the removed nodes beside the root for the length of the pass. The destructor also runs
    // on an exception; it frees the nodes and resets Graveyard, so later calls of the removal
    // functions free nodes directly again.
    struct TGraveyardScope {
        explicit TGraveyardScope(pugi::xml_document& d) : Doc(d) {
            Graveyard = d.append_child("velm:removed");
        }
        ~TGraveyardScope() {
            Doc.remove_child(Graveyard);
            Graveyard = pugi::xml_node();
        }
        pugi::xml_document& Doc;
    } scope(document);
    std::vector<pugi::xml_node> list;
    CollectParagraphs(root, list);
    // Paragraphs discarded by an earlier block are still in the list, hence the InDocument test.
    // Each handled marker is deleted, which brings the inner loop to its end.
    for (size_t i = 0; i < list.size(); ++i)
        while (InDocument(list[i], root) && HandleFirstMarker(list, i, root, values, notes)) {
        }
}
