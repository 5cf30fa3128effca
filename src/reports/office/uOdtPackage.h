#pragma once
// OpenDocument packages read completely into memory and written back, their XML members parsed
// into trees with qualified names kept as written, and the text model of a paragraph: its visible
// text as one UTF-16 string mapped onto the nodes that hold it, so placeholders split over text
// runs are found and replaced in the run where they begin.
//
// Positions and lengths of the text model are 1-based and count UTF-16 code units.
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TOdtPart {
    std::string Name; // as stored, "/" between folders
    std::string Data; // uncompressed bytes
};

class TOdtPackage {
public:
    // Raises EVelmError "A sablon nem található: %s" for a missing file, "A sablon nem %s: %s"
    // (kindText, file name) for a wrong or missing "mimetype" when mediaType is given, or no
    // "content.xml"; the archive reader's message for a damaged archive.
    void Load(const std::string& path, const std::string& mediaType, const std::string& kindText);
    // "mimetype" first and stored, the others deflated in list order, no folder entries; written
    // atomically, so a failure leaves an existing file as it was. Raises "A fájl nem írható (más
    // program használja?): %s" when the target is locked by an office program or not writable,
    // "A fájl nem hozható létre: %s" when the new file cannot be written.
    void Save(const std::string& path) const;
    // The first part of that name without regard to ASCII case; nullptr when none.
    TOdtPart* FindPart(std::string_view name);
    TOdtPart& AddPart(const std::string& name);
    void RemovePart(const TOdtPart* part);
    int PartCount() const { return static_cast<int>(Parts.size()); }
    TOdtPart& PartAt(int index) { return *Parts[static_cast<size_t>(index)]; }
    // White space kept, comments and processing instructions kept, no DTD or external entity
    // loaded. Raises EVelmError naming the member when it is not well-formed.
    std::unique_ptr<pugi::xml_document> ParsePart(const TOdtPart& part) const;
    void WritePart(TOdtPart& part, const pugi::xml_document& document) const;

private:
    std::vector<std::unique_ptr<TOdtPart>> Parts;
};

// UTF-16 <-> UTF-8 of the text model.
std::u16string ToU16(std::string_view s);
std::string ToU8(std::u16string_view s);

// The XML text of node and its subtree, without white space of its own.
void WriteXmlNode(pugi::xml_node node, std::u16string& buffer);
std::u16string OdtXmlEscape(std::u16string_view text, bool inAttribute);

// Node kinds of a segment.
enum TTextSegKind : int32_t { skText = 0, skSpaces = 1, skTab = 2, skLineBreak = 3 };

// One piece of a paragraph's visible text (TSeg is taken by the contour piece of a triangle).
struct TTextSeg {
    pugi::xml_node Node;
    int32_t Kind = skText;
    int32_t Start = 1; // 1-based in the flat text
    int32_t Len = 0;
};
using TTextSegArray = std::vector<TTextSeg>;

bool IsParagraph(pugi::xml_node node);
// The segments of a paragraph; flat receives its visible text.
TTextSegArray BuildTextSegments(pugi::xml_node paragraph, std::u16string& flat);
std::u16string ParagraphText(pugi::xml_node node);

struct TPlaceholder {
    bool Found = false;
    std::u16string Name;
    int32_t Position = 0; // of "{", 1-based
    int32_t Length = 0;   // name length + 2
};
// The next {name} (ASCII letters, digits, "_" and "/") at or after the 1-based position from.
TPlaceholder FindPlaceholder(std::u16string_view text, int32_t from);
// Replaces count characters from the 1-based start by newText (empty: deletes) in the run where
// the range begins; layout white space of newText becomes ODF elements.
void ReplaceTextRange(pugi::xml_node paragraph, int32_t start, int32_t count, std::u16string_view newText);
bool HasLayoutWhitespace(std::u16string_view text);
void ExpandLayoutWhitespace(pugi::xml_node textNode);
bool IsBlankText(std::u16string_view text);
bool ContainsDrawing(pugi::xml_node node);

// Document order, a paragraph before the paragraphs nested in it.
void CollectParagraphs(pugi::xml_node root, std::vector<pugi::xml_node>& list);
void CollectElementsByName(pugi::xml_node root, std::string_view name, std::vector<pugi::xml_node>& list);
pugi::xml_node FindChildElement(pugi::xml_node parent, std::string_view name);
pugi::xml_node AddChildElement(pugi::xml_node parent, const char* name,
                               const std::vector<std::pair<std::string, std::string>>& attributes = {});
int PositiveIntAttr(pugi::xml_node node, const char* name, int def);
pugi::xml_node EnsureAutomaticStyles(pugi::xml_document& document);
// A new "style:style" in the automatic styles; a null node when a style of that name exists.
pugi::xml_node AddAutomaticStyle(pugi::xml_document& document, const std::string& name,
                                 const std::string& family);
void EnsureOdfNamespaces(pugi::xml_document& document);
