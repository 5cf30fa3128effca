#pragma once
// The attribute and element access every XML reader and writer of the system uses. Children are
// matched by local name, so readers accept elements with or without a namespace prefix.
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

// The attribute's value as XmlCleanText gives it.
std::string AttrText(pugi::xml_attribute a);
std::string GetAttr(pugi::xml_node element, const char* name, std::string_view def = {});
double GetFloatAttr(pugi::xml_node element, const char* name, double def);
int32_t GetIntAttr(pugi::xml_node element, const char* name, int32_t def);
bool GetBoolAttr(pugi::xml_node element, const char* name, bool def);

void SetAttr(pugi::xml_node element, const char* name, std::string_view value);
void SetFloatAttr(pugi::xml_node element, const char* name, double v, int32_t decimals);
void SetIntAttr(pugi::xml_node element, const char* name, int32_t n);
void SetBoolAttr(pugi::xml_node element, const char* name, bool b);
// Optional attributes: written only when the value is not empty, the flag only when it is set ("1").
void SetAttrIfSet(pugi::xml_node element, const char* name, std::string_view value);
void SetFlagIfSet(pugi::xml_node element, const char* name, bool b);

std::string_view NodeLocalName(pugi::xml_node node);
pugi::xml_node FirstChild(pugi::xml_node node, std::string_view name = {});
pugi::xml_node NextSibling(pugi::xml_node node, std::string_view name = {});
pugi::xml_node AddChild(pugi::xml_node parent, const char* name);
std::string NodeTextTrim(pugi::xml_node node);

// The encoding that the XML declaration at the very start of text names (as written, blanks cut);
// empty without such a declaration or without an encoding in it.
std::string XmlDeclaredEncoding(std::string_view text);

// Parses XML text without resolving external entities (pugixml never does); false with a
// Hungarian reason on malformed input. Text with a byte-order mark, in UTF-16 or UTF-32, or
// declaring UTF-8 or no encoding is read as it stands; text declaring a code page (ISO-8859-2,
// windows-1250, ISO-8859-1 ...) is decoded from it first; text declaring an encoding that no
// converter knows is refused with a reason naming it. Text holding bytes its declared code page
// does not define is read as UTF-8 when it is well-formed UTF-8 and the code page writes ASCII as
// UTF-8 does (US-ASCII), and otherwise refused with a reason naming the encoding.
bool ParseXml(pugi::xml_document& doc, std::string_view text, std::string& errorText);
// The same without a copy: the document keeps its texts in text, which must outlive it. Text in a
// code page is replaced by its UTF-8 form first.
bool ParseXmlInPlace(pugi::xml_document& doc, std::string& text, std::string& errorText);
// The same over a part of a buffer (fragment: any sequence of nodes); false when it is malformed,
// not UTF-8 or declares another encoding, with no reason (the caller parses the whole text again
// for one).
bool ParseXmlPartInPlace(pugi::xml_document& doc, char* data, size_t size, bool fragment);
// The document as UTF-8 text with a declaration, indented by two blanks.
std::string XmlToString(const pugi::xml_document& doc);

// Makes every name and text of the tree clean (XmlCleanText); false when it was clean already.
bool CleanXmlTree(pugi::xml_node node);

// Writes XML text straight into a string in exactly the layout XmlToString gives, for writers too
// large to build a document first. Elements are opened and closed in nesting order; attributes
// belong to the element opened last and come before its children. Names are written as given.
// The text is appended to out; out holds spare room after it until Finish (or the destructor).
class TXmlTextWriter {
public:
    explicit TXmlTextWriter(std::string& out);
    ~TXmlTextWriter() { Finish(); }
    TXmlTextWriter(const TXmlTextWriter&) = delete;
    TXmlTextWriter& operator=(const TXmlTextWriter&) = delete;
    void Finish();

    void Declaration();
    void Open(std::string_view name);
    void Attr(std::string_view name, std::string_view value);
    // A value that needs no escape or cleaning (numbers, signs, points and blanks).
    void NumAttr(std::string_view name, std::string_view value);
    // Integers separated by single blanks.
    void IdsAttr(std::string_view name, const std::vector<int32_t>& ids);
    void IntAttr(std::string_view name, int32_t n);
    void FloatAttr(std::string_view name, double v, int32_t decimals);
    void Close();
    // A subtree of a document, as a child of the element opened last (its texts cleaned first).
    void Node(pugi::xml_node node);

private:
    // Room for n more bytes; write there and hand the end to Done.
    char* Room(size_t n);
    void Done(const char* end) { Len = static_cast<size_t>(end - Out.data()); }
    void Put(std::string_view s);
    char* PutIndent(char* p, size_t depth);
    char* PutAttrStart(char* p, std::string_view name);
    void EscapedValue(std::string_view v);
    void EndStartTag();

    std::string& Out;
    size_t Len = 0; // bytes of text in Out
    std::vector<std::string_view> Open_;
    bool StartTagOpen = false;
};

// The same calls building nodes under a parent, so one writing routine serves both.
class TXmlNodeWriter {
public:
    explicit TXmlNodeWriter(pugi::xml_node parent) : Cur(parent) {}
    void Open(const char* name) { Cur = AddChild(Cur, name); }
    void Attr(const char* name, std::string_view value) { SetAttr(Cur, name, value); }
    void NumAttr(const char* name, std::string_view value) { SetAttr(Cur, name, value); }
    void IdsAttr(const char* name, const std::vector<int32_t>& ids);
    void IntAttr(const char* name, int32_t n) { SetIntAttr(Cur, name, n); }
    void FloatAttr(const char* name, double v, int32_t decimals) { SetFloatAttr(Cur, name, v, decimals); }
    void Close() { Cur = Cur.parent(); }

private:
    pugi::xml_node Cur;
};
