/*
 * Fills an OpenDocument text template with name=value lines, a map picture, a paper format and
 * report tables, and reads names, metadata and page setup from such templates. FillOdtTemplate
 * expands values that refer to other values, then takes content.xml and styles.xml through shapes,
 * conditional blocks, picture or page setup, tables and finally text placeholders, before it
 * updates the manifest and saves. The order matters, since each step works on the tree the
 * previous one left. ScanTemplate reads the same placeholders without changing the template. The
 * value-list helpers work on the raw lines, match names without regard to case and use the first
 * matching line.
 */
#include "reports/office/uOdtFill.h"

#include "model/uErrors.h"
#include "model/uText.h"
#include "reports/office/uOdtConditionals.h"
#include "reports/office/uOdtPackage.h"
#include "reports/office/uOdtTables.h"
#include "reports/office/uOfficeUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace {
const char* const OdtMediaType = "application/vnd.oasis.opendocument.text";
const char* const OdtKindText = "OpenDocument-szöveg (.odt)";
// Goes into the notes when ReplacePlaceholders had to drop a {terkep} from styles.xml.
const char* const MapInStylesNote =
    "A {terkep} helykitöltő a fej- vagy láblécben nem használható: a térképrészlet a "
    "dokumentum törzsébe tehető.";

// Reuses an existing attribute, so that setting it twice does not write it twice.
void SetAttr(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a = value.c_str();
}

// ProcessConditionals leaves a marker without a key, such as "{ha_}", in the text; this test keeps
// it from being listed as a missing value.
bool IsMarkerName(std::u16string_view name) {
    return name.substr(0, 3) == u"ha_" || name.substr(0, 4) == u"/ha_";
}

// Turns CRLF line ends into a lone LF before the value goes into the text.
std::u16string WithoutCarriageReturns(std::u16string s) {
    s.erase(std::remove(s.begin(), s.end(), u'\r'), s.end());
    return s;
}

void AddOnce(std::vector<std::string>& list, const std::string& text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

std::string JoinLines(const std::vector<std::string>& lines, const char* sep) {
    std::string out;
    for (const std::string& l : lines) {
        // The test looks at the joined text, not at the index, so empty entries at the front add
        // no separator: "" and "a" give "a", while "a", "" and "b" with a comma give "a,,b".
        if (!out.empty()) out += sep;
        out += l;
    }
    return out;
}

// Joins text and CDATA in document order through all nested elements, with nothing put between
// them.
std::string AllText(pugi::xml_node node) {
    std::string out;
    for (pugi::xml_node c : node.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
        else if (c.type() == pugi::node_element)
            out += AllText(c);
    }
    return out;
}
} // namespace

// Replaces {name} inside values by the value of that name: with "b=Fő", the line "a={b} 5" becomes
// "a=Fő 5". The inserted values come from a snapshot, so the result does not depend on which lines
// were expanded earlier. Names must match exactly here, including case.
void ExpandNestedValues(TSheetValues& values) {
    const TSheetValues snapshot = values;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& line : snapshot) {
        const size_t eq = line.find('=');
        pairs.emplace_back(line.substr(0, eq), eq == std::string::npos ? std::string() : line.substr(eq + 1));
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t eq = values[i].find('=');
        if (eq == std::string::npos || values[i].find('{', eq) == std::string::npos) continue;
        std::string v = values[i].substr(eq + 1);
        // Each name is tried once, in list order, so values that refer to each other cannot loop
        // for ever. Text brought in by one name is searched only for names further down the list:
        // a={b}, b={c}, c=1 gives a=1 in that order, but a={c} if c stands before b.
        for (size_t j = 0; j < pairs.size(); ++j) {
            if (j == i || pairs[j].first.empty()) continue;
            const std::string needle = "{" + pairs[j].first + "}";
            std::string out;
            size_t from = 0;
            // The search goes on behind the match in the old text, so a value that contains its
            // own name is not expanded again.
            for (size_t at; (at = v.find(needle, from)) != std::string::npos; from = at + needle.size())
                out += v.substr(from, at - from) + pairs[j].second;
            v = out + v.substr(from);
        }
        values[i] = values[i].substr(0, eq + 1) + v;
    }
}

int ReplacePlaceholders(pugi::xml_document& document, const TOdtValues& values,
                        std::vector<std::string>* missing, bool inStyles) {
    std::vector<pugi::xml_node> paragraphs;
    CollectParagraphs(document.document_element(), paragraphs);
    int mapsRemoved = 0;
    // Articles need a second pass because they depend on the word that follows: "{az} {nev}" must
    // first become "{az} Alma" before the article for "Alma" can be chosen.
    for (int pass = 1; pass <= 2; ++pass)
        for (pugi::xml_node p : paragraphs) {
            std::u16string flat = ParagraphText(p);
            for (TPlaceholder ph = FindPlaceholder(flat, 1); ph.Found;) {
                // A reference into ph, so ph may be reassigned only as the last step of a round.
                const std::u16string& name = ph.Name;
                std::u16string value;
                bool replace = false;
                if (pass == 1) {
                    if (name == u"terkep" && inStyles) {
                        // A picture cannot be placed from styles.xml, so the placeholder is
                        // replaced by nothing and counted for the caller's note.
                        ++mapsRemoved;
                        replace = true;
                    } else if (name != u"az" && name != u"Az" && name != u"terkep" && !IsMarkerName(name)) {
                        const std::string key = ToU8(name);
                        if (values.Has(key)) {
                            value = WithoutCarriageReturns(ToU16(values.Get(key)));
                            replace = true;
                        } else if (missing) {
                            // A name without a value stays in the text as it is and is only
                            // listed, once per spelling. A line with an empty value counts as
                            // present and clears the placeholder.
                            AddOnce(*missing, key);
                        }
                    }
                } else if (name == u"az" || name == u"Az") {
                    // Position counts from 1, so Position - 1 + Length is the index just behind
                    // the placeholder: position 3 and length 4 give index 6.
                    value = ToU16(HungarianArticle(ToU8(
                        std::u16string_view(flat).substr(static_cast<size_t>(ph.Position - 1 + ph.Length)))));
                    // Relies on HungarianArticle returning at least one character.
                    if (name == u"Az") value[0] = u'A';
                    replace = true;
                }
                if (!replace) {
                    ph = FindPlaceholder(flat, ph.Position + ph.Length);
                    continue;
                }
                ReplaceTextRange(p, ph.Position, ph.Length, value);
                // flat gets the same edit as the tree, so later positions match without reading
                // the paragraph again.
                flat.replace(static_cast<size_t>(ph.Position - 1), static_cast<size_t>(ph.Length), value);
                // The search resumes behind the inserted value, so braces in a value are not taken
                // for placeholders in the same pass.
                ph = FindPlaceholder(flat, ph.Position + static_cast<int32_t>(value.size()));
            }
        }
    return mapsRemoved;
}

namespace {
pugi::xml_node MakeMapFrame(pugi::xml_document& doc, pugi::xml_node parent, pugi::xml_node after,
                            const std::string& href, int n, const TSheetImage& image) {
    AddPictureGraphicStyle(doc, "velmTerkep");
    pugi::xml_node frame = parent.insert_child_after("draw:frame", after);
    SetAttr(frame, "draw:style-name", "velmTerkep");
    SetAttr(frame, "draw:name", "Térképrészlet " + std::to_string(n));
    // Anchored as a character, the picture moves with the text around it.
    SetAttr(frame, "text:anchor-type", "as-char");
    SetAttr(frame, "svg:width", FormatMm(image.WidthMm));
    SetAttr(frame, "svg:height", FormatMm(image.HeightMm));
    SetAttr(frame, "draw:z-index", "0");
    AddChildElement(frame, "draw:image",
                    {{"xlink:href", href},
                     {"xlink:type", "simple"},
                     {"xlink:show", "embed"},
                     {"xlink:actuate", "onLoad"}});
    return frame;
}

// Replaces each {terkep} by a picture and returns the number of pictures, not of placeholders.
// Without image data the placeholders are only deleted and the result is 0.
int InsertMapPictures(pugi::xml_document& doc, const TSheetImage& image, const std::string& href) {
    static const std::u16string needle = u"{terkep}";
    std::vector<pugi::xml_node> paragraphs;
    CollectParagraphs(doc.document_element(), paragraphs);
    int counter = 0;
    for (pugi::xml_node p : paragraphs)
        for (;;) {
            // Text and segments are built anew each round, because deleting the placeholder and
            // splitting the node make the old ones stale.
            std::u16string flat;
            const TTextSegArray segs = BuildTextSegments(p, flat);
            const size_t at = flat.find(needle);
            if (at == std::u16string::npos) break;
            const auto c = static_cast<int32_t>(at) + 1;
            pugi::xml_node node;
            int32_t offset = 0;
            for (const TTextSeg& s : segs)
                if (s.Kind == skText && c >= s.Start && c < s.Start + s.Len) {
                    // The node that holds the opening brace is where the picture goes; offset is
                    // the number of its characters before the brace.
                    node = s.Node;
                    offset = c - s.Start;
                    break;
                }
            ReplaceTextRange(p, c, static_cast<int32_t>(needle.size()), u"");
            // The placeholder is already gone at this point, so continue moves on to the next one
            // and the loop still ends.
            if (image.Stream.empty() || !node || !node.parent()) continue;
            ++counter;
            const std::u16string rest = ToU16(node.value());
            // Splits the text node at the gap. For "Lásd {terkep} itt" in a single node offset is
            // 5, so "Lásd " stays, " itt" goes into a new node behind it, and the frame is then
            // inserted between the two. With nothing after the gap no split is needed.
            if (offset < static_cast<int32_t>(rest.size())) {
                node.set_value(ToU8(rest.substr(0, static_cast<size_t>(offset))).c_str());
                node.parent()
                    .insert_child_after(pugi::node_pcdata, node)
                    .set_value(ToU8(rest.substr(static_cast<size_t>(offset))).c_str());
            }
            MakeMapFrame(doc, node.parent(), node, href, counter, image);
        }
    return counter;
}

std::string AddPicturePart(TOdtPackage& package, const TSheetImage& image) {
    // Takes the first free number, so a picture already in the template is not overwritten. The
    // returned name serves both as the link in the frame and as the manifest path.
    for (int n = 1;; ++n) {
        const std::string name = fmt::format("Pictures/velm_terkep{}.{}", n, image.Ext);
        if (package.FindPart(name)) continue;
        package.AddPart(name).Data = image.Stream;
        return name;
    }
}

// Must run after parts have been added or removed, because it compares the entries with what the
// package holds now. An empty newPath means that no picture was added and only stale entries are
// dropped.
void UpdateManifest(TOdtPackage& package, const std::string& newPath, const std::string& mediaType) {
    TOdtPart* manifest = package.FindPart("META-INF/manifest.xml");
    if (!manifest) return;
    auto doc = package.ParsePart(*manifest);
    pugi::xml_node root = doc->document_element();
    std::vector<pugi::xml_node> drop;
    for (pugi::xml_node e : root.children()) {
        if (e.type() != pugi::node_element || std::strcmp(e.name(), "manifest:file-entry") != 0) continue;
        const std::string path = e.attribute("manifest:full-path").value();
        bool keep = path == "/" || package.FindPart(path);
        // A directory entry such as "Pictures/" has no part of its own; it stays as long as some
        // part name begins with it.
        if (!keep && !path.empty() && path.back() == '/')
            for (int i = 0; i < package.PartCount() && !keep; ++i)
                keep = StartsTextAscii(path, package.PartAt(i).Name);
        if (!keep) drop.push_back(e);
    }
    // Removed only after the loop, so that the walk over the children is not disturbed.
    for (pugi::xml_node e : drop) root.remove_child(e);
    if (!newPath.empty()) {
        AddChildElement(root, "manifest:file-entry",
                        {{"manifest:full-path", newPath}, {"manifest:media-type", mediaType}});
        if (!root.attribute("xmlns:manifest"))
            root.append_attribute("xmlns:manifest") = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
    }
    package.WritePart(*manifest, *doc);
}
} // namespace

// Gives every page layout the same size and margins. A width of 0 or less means that no paper was
// chosen, and the layouts of the template stay. Equal width and height count as portrait.
void ApplyPageSetup(pugi::xml_document& styles, const TSheetPaper& paper) {
    if (paper.Width <= 0) return;
    std::vector<pugi::xml_node> layouts;
    CollectElementsByName(styles.document_element(), "style:page-layout", layouts);
    for (pugi::xml_node layout : layouts) {
        pugi::xml_node props = FindChildElement(layout, "style:page-layout-properties");
        if (!props) props = layout.append_child("style:page-layout-properties");
        SetAttr(props, "fo:page-width", FormatMm(paper.Width));
        SetAttr(props, "fo:page-height", FormatMm(paper.Height));
        SetAttr(props, "style:print-orientation", paper.Width > paper.Height ? "landscape" : "portrait");
        SetAttr(props, "fo:margin-left", FormatMm(paper.Left));
        SetAttr(props, "fo:margin-right", FormatMm(paper.Right));
        SetAttr(props, "fo:margin-top", FormatMm(paper.Top));
        SetAttr(props, "fo:margin-bottom", FormatMm(paper.Bottom));
    }
}

void FillOdtTemplate(TSheetFillResult& result, const std::string& templatePath, const std::string& outputPath,
                     const TSheetValues& values, const TSheetImage& image, const TSheetPaper& paper,
                     const TSheetTables& tables) {
    result = {};
    // Nested values are expanded in a copy, so the caller's list keeps its original lines.
    TSheetValues copy = values;
    ExpandNestedValues(copy);
    const TOdtValues lookup(copy);
    std::vector<std::string> missing, notes;
    TOdtPackage package;
    package.Load(templatePath, OdtMediaType, OdtKindText);
    const TFillImageIndex fillImages = FillImageIndex(package);
    // The thumbnail shows the unfilled template, so it is dropped; UpdateManifest later removes
    // its entry.
    if (TOdtPart* thumb = package.FindPart("Thumbnails/thumbnail.png")) package.RemovePart(thumb);
    std::string href;
    if (!image.Stream.empty()) href = AddPicturePart(package, image);
    // Declared outside the loop, so the count runs on from content.xml to styles.xml.
    int tableCounter = 0;
    for (const char* member : {"content.xml", "styles.xml"}) {
        TOdtPart* part = package.FindPart(member);
        if (!part) continue;
        const bool isContent = std::strcmp(member, "content.xml") == 0;
        auto doc = package.ParsePart(*part);
        EnsureOdfNamespaces(*doc);
        ConvertShapes(*doc, fillImages);
        // Blocks come before pictures and placeholders, so what stands in a removed block gets no
        // picture and is not reported as missing.
        ProcessConditionals(*doc, lookup, notes);
        if (isContent)
            result.Pictures = InsertMapPictures(*doc, image, href);
        else
            ApplyPageSetup(*doc, paper);
        result.Tables += InsertReportTables(*doc, tables, tableCounter);
        if (ReplacePlaceholders(*doc, lookup, &missing, !isContent) > 0) AddOnce(notes, MapInStylesNote);
        package.WritePart(*part, *doc);
    }
    UpdateManifest(package, href, href.empty() ? std::string() : image.MediaType);
    package.Save(outputPath);
    // Missing is a comma-separated list of names; Notes has one message per line.
    result.Missing = JoinLines(missing, ",");
    result.Notes = Trim(JoinLines(notes, "\r\n"));
}

namespace {
struct TTemplateScan {
    std::vector<std::string> Names;
    bool UsesMap = false;
};

TTemplateScan ScanTemplate(const std::string& templatePath) {
    TTemplateScan scan;
    TOdtPackage package;
    package.Load(templatePath, OdtMediaType, OdtKindText);
    // Holds case-folded names, so "Nev" and "nev" yield one entry, in the spelling met first.
    std::unordered_set<std::string> seen;
    for (const char* member : {"content.xml", "styles.xml"}) {
        TOdtPart* part = package.FindPart(member);
        if (!part) continue;
        const auto doc = package.ParsePart(*part);
        std::vector<pugi::xml_node> paragraphs;
        CollectParagraphs(doc->document_element(), paragraphs);
        for (pugi::xml_node p : paragraphs) {
            const std::u16string flat = ParagraphText(p);
            for (TPlaceholder ph = FindPlaceholder(flat, 1); ph.Found;
                 ph = FindPlaceholder(flat, ph.Position + ph.Length)) {
                std::u16string name = ph.Name;
                // Skips end markers. For an empty name, name[0] is the terminating zero, and the
                // name is dropped by the empty test further down.
                if (name[0] == u'/') continue;
                const bool marker = name.compare(0, 3, u"ha_") == 0;
                // A condition needs a value just as a placeholder does, so "ha_nem_x" is listed as
                // "x".
                if (marker) {
                    name.erase(0, 3);
                    if (name.compare(0, 4, u"nem_") == 0) name.erase(0, 4);
                }
                // Only a real {terkep} in the body counts; {ha_terkep} merely asks whether there
                // is one, and styles.xml cannot take a picture.
                if (name == u"terkep" && !marker && std::strcmp(member, "content.xml") == 0)
                    scan.UsesMap = true;
                if (name.empty() || name == u"az" || name == u"Az" || name == u"terkep") continue;
                const std::string u8 = ToU8(name);
                if (seen.insert(FoldCaseUnicode(u8)).second) scan.Names.push_back(u8);
            }
        }
    }
    return scan;
}
} // namespace

std::vector<std::string> OdtTemplatePlaceholders(const std::string& templatePath) {
    return ScanTemplate(templatePath).Names;
}

// True when the body has no {terkep}. A template that cannot be read gives false instead of an
// exception.
bool OdtTemplateIsForm(const std::string& templatePath) {
    try {
        return !ScanTemplate(templatePath).UsesMap;
    } catch (const std::exception&) {
        return false;
    }
}

bool IsTablePlaceholder(const std::string& name) {
    return name == "teruletkimutatas" || name == "beepitettseg" || name == "ellenorzo_meres";
}

// An added "name=" line makes ReplacePlaceholders clear the placeholder instead of listing it as
// missing. Existing lines are left alone, a name given twice is added once, and table names are
// skipped.
void AddEmptyPlaceholderValues(TSheetValues& values, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (!IsTablePlaceholder(name) && SheetValueIndex(values, name) < 0) values.push_back(name + "=");
}

// Returns the first matching line or -1. A line without '=' is taken as a name in full.
int SheetValueIndex(const TSheetValues& values, std::string_view name) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string_view line = values[i];
        if (SameTextUnicode(line.substr(0, line.find('=')), name)) return static_cast<int>(i);
    }
    return -1;
}

// An absent name, a line without '=' and an empty value all give ""; SheetValueIndex tells an
// absent name from the others.
std::string SheetValue(const TSheetValues& values, std::string_view name) {
    const int i = SheetValueIndex(values, name);
    if (i < 0) return {};
    const std::string& line = values[static_cast<size_t>(i)];
    const size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

// Overwrites the first matching line in place, which keeps the order of the list, or appends a new
// one. The value may contain '=', since lines are split at the first one; the name may not.
void SetSheetValue(TSheetValues& values, std::string_view name, std::string_view value) {
    // Built before the list changes, so name and value may point into the list itself.
    std::string line = std::string(name) + "=" + std::string(value);
    const int i = SheetValueIndex(values, name);
    if (i < 0)
        values.push_back(std::move(line));
    else
        values[static_cast<size_t>(i)] = std::move(line);
}

// Several elements of the same name are joined with a space and blank ones are left out. A package
// without meta.xml gives "".
std::string ReadOdtMetaText(const std::string& templatePath, const std::string& elementName) {
    TOdtPackage package;
    package.Load(templatePath, OdtMediaType, OdtKindText);
    TOdtPart* meta = package.FindPart("meta.xml");
    if (!meta) return {};
    const auto doc = package.ParsePart(*meta);
    std::vector<pugi::xml_node> list;
    CollectElementsByName(doc->document_element(), elementName, list);
    std::vector<std::string> texts;
    for (pugi::xml_node e : list) {
        std::string t = Trim(AllText(e));
        if (!t.empty()) texts.push_back(std::move(t));
    }
    return JoinLines(texts, " ");
}

std::string ReadOdtTitle(const std::string& templatePath) {
    return ReadOdtMetaText(templatePath, "dc:title");
}

bool ReadOdtPageSetup(const std::string& templatePath, TSheetPaper& paper) {
    paper = {};
    TOdtPackage package;
    package.Load(templatePath, OdtMediaType, OdtKindText);
    TOdtPart* stylesPart = package.FindPart("styles.xml");
    if (!stylesPart) return false;
    const auto doc = package.ParsePart(*stylesPart);
    pugi::xml_node root = doc->document_element();
    std::vector<pugi::xml_node> masters, layouts;
    CollectElementsByName(root, "style:master-page", masters);
    CollectElementsByName(root, "style:page-layout", layouts);
    // The master page named "Standard" decides which layout is used; without it, the first master
    // page that names a layout does.
    std::string layoutName;
    for (pugi::xml_node m : masters) {
        const std::string name = m.attribute("style:page-layout-name").value();
        if (name.empty()) continue;
        if (layoutName.empty()) layoutName = name;
        if (std::strcmp(m.attribute("style:name").value(), "Standard") == 0) layoutName = name;
    }
    pugi::xml_node props;
    for (pugi::xml_node l : layouts) {
        const pugi::xml_node p = FindChildElement(l, "style:page-layout-properties");
        // The first layout with properties is the fallback, kept when no layout bears the chosen
        // name or when the chosen one has no properties.
        if (!props) props = p;
        if (!layoutName.empty() && layoutName == l.attribute("style:name").value() && p) props = p;
    }
    if (!props) return false;
    paper.Width = LengthToMm(props.attribute("fo:page-width").value());
    paper.Height = LengthToMm(props.attribute("fo:page-height").value());
    paper.Left = LengthToMm(props.attribute("fo:margin-left").value());
    paper.Right = LengthToMm(props.attribute("fo:margin-right").value());
    paper.Top = LengthToMm(props.attribute("fo:margin-top").value());
    paper.Bottom = LengthToMm(props.attribute("fo:margin-bottom").value());
    // Without a positive width and height the result is false, though paper keeps what was read.
    return paper.Width > 0 && paper.Height > 0;
}

// Not clamped: margins wider than the paper give a negative result. A width of 210 with margins of
// 20 and 20 leaves 170.
double PaperUsableWidth(const TSheetPaper& paper) {
    return paper.Width - paper.Left - paper.Right;
}

double PaperUsableHeight(const TSheetPaper& paper) {
    return paper.Height - paper.Top - paper.Bottom;
}

// Returns the row of the table that fits in either orientation with less than 1 mm difference per
// side, or -1. A sheet of 297 × 210.2 matches {210, 297} turned round and gives 1. The index is
// the result, so the order of the rows must stay.
int PaperSizeIndex(const TSheetPaper& paper) {
    static const double sizes[][2] = {{148, 210}, {210, 297}, {297, 420},
                                      {420, 594}, {594, 841}, {841, 1189}};
    for (int i = 0; i < 6; ++i) {
        const double w = sizes[i][0], h = sizes[i][1];
        if ((std::fabs(paper.Width - w) < 1 && std::fabs(paper.Height - h) < 1) ||
            (std::fabs(paper.Width - h) < 1 && std::fabs(paper.Height - w) < 1))
            return i;
    }
    return -1;
}
