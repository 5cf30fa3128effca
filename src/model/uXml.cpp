/*
 * Reads and writes XML through pugixml, cleaning text with XmlCleanText on both ways. For parsing,
 * the declared encoding is looked at first: the text is then handed to pugixml as it stands,
 * decoded from its code page to UTF-8, or refused with a reason. Output takes one of two paths,
 * saving a pugixml tree or composing text directly with TXmlTextWriter, and both are meant to give
 * the same layout. The direct writer keeps a stack of open elements and leaves a start tag
 * unfinished until a child, a subtree or Close decides how it ends.
 */
#include "model/uXml.h"

#include "model/uCodePage.h"
#include "model/uText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sstream>

std::string AttrText(pugi::xml_attribute a) {
    const char* v = a.value();
    const std::string_view s(v);
    // Equal lengths mean there is nothing to clean, so the usual value is just copied.
    if (XmlCleanLength(s) == s.size()) return std::string(s);
    return XmlCleanText(s);
}

std::string GetAttr(pugi::xml_node element, const char* name, std::string_view def) {
    if (!element) return std::string(def);
    pugi::xml_attribute a = element.attribute(name);
    if (!a) return std::string(def);
    return AttrText(a);
}

double GetFloatAttr(pugi::xml_node element, const char* name, double def) {
    if (!element) return def;
    pugi::xml_attribute a = element.attribute(name);
    if (!a) return def;
    return StrToFloatInvDef(a.value(), def);
}

int32_t GetIntAttr(pugi::xml_node element, const char* name, int32_t def) {
    if (!element) return def;
    pugi::xml_attribute a = element.attribute(name);
    if (!a) return def;
    return StrToIntDef(a.value(), def);
}

// An empty value counts as missing and gives def, but unknown text does not: "yes" is false even
// when def is true. Case is ignored, so "TRUE" and "Igen" are true.
bool GetBoolAttr(pugi::xml_node element, const char* name, bool def) {
    if (!element) return def;
    pugi::xml_attribute a = element.attribute(name);
    if (!a || !*a.value()) return def;
    std::string v = LowerAscii(a.value());
    return v == "1" || v == "true" || v == "igen";
}

// An existing attribute is overwritten, so setting a name twice does not write it twice.
void SetAttr(pugi::xml_node element, const char* name, std::string_view value) {
    pugi::xml_attribute a = element.attribute(name);
    if (!a) a = element.append_attribute(name);
    a.set_value(XmlCleanText(value).c_str());
}

void SetFloatAttr(pugi::xml_node element, const char* name, double v, int32_t decimals) {
    SetAttr(element, name, FormatFloatInv(v, decimals));
}

void SetIntAttr(pugi::xml_node element, const char* name, int32_t n) {
    SetAttr(element, name, std::to_string(n));
}

void SetBoolAttr(pugi::xml_node element, const char* name, bool b) {
    SetAttr(element, name, b ? "1" : "0");
}

// An empty value leaves an attribute that is already there as it was; it does not remove it.
void SetAttrIfSet(pugi::xml_node element, const char* name, std::string_view value) {
    if (!value.empty()) SetAttr(element, name, value);
}

void SetFlagIfSet(pugi::xml_node element, const char* name, bool b) {
    if (b) SetAttr(element, name, "1");
}

// Cuts at the first colon: "gml:pos" gives "pos". The result points into the node's own name, so
// it must not be kept after the node is renamed or its document goes away.
std::string_view NodeLocalName(pugi::xml_node node) {
    std::string_view n = node.name();
    size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

namespace {
// An empty name matches any element. Text, comments and other node types are passed over, which
// lets FirstChild and NextSibling step from element to element.
bool MatchesElement(pugi::xml_node n, std::string_view name) {
    return n.type() == pugi::node_element && (name.empty() || NodeLocalName(n) == name);
}
} // namespace

pugi::xml_node FirstChild(pugi::xml_node node, std::string_view name) {
    if (!node) return {};
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (MatchesElement(c, name)) return c;
    return {};
}

pugi::xml_node NextSibling(pugi::xml_node node, std::string_view name) {
    if (!node) return {};
    for (pugi::xml_node c = node.next_sibling(); c; c = c.next_sibling())
        if (MatchesElement(c, name)) return c;
    return {};
}

pugi::xml_node AddChild(pugi::xml_node parent, const char* name) {
    return parent.append_child(name);
}

// pugixml's text() gives the first text or CDATA child only: for <a>x<b/>y</a> the result is "x".
std::string NodeTextTrim(pugi::xml_node node) {
    if (!node) return {};
    return Trim(XmlCleanText(node.text().get()));
}

namespace {
const char* ParseStatusText(pugi::xml_parse_status status) {
    switch (status) {
    case pugi::status_out_of_memory:
        return "elfogyott a memória";
    case pugi::status_unrecognized_tag:
        return "ismeretlen jelölés";
    case pugi::status_bad_pi:
        return "hibás feldolgozási utasítás";
    case pugi::status_bad_comment:
        return "hibás megjegyzés";
    case pugi::status_bad_cdata:
        return "hibás CDATA szakasz";
    case pugi::status_bad_doctype:
        return "hibás dokumentumtípus-deklaráció";
    case pugi::status_bad_pcdata:
        return "hibás szöveges tartalom";
    case pugi::status_bad_start_element:
        return "hibás nyitócímke";
    case pugi::status_bad_attribute:
        return "hibás attribútum";
    case pugi::status_bad_end_element:
        return "hibás zárócímke";
    case pugi::status_end_element_mismatch:
        return "a nyitó- és zárócímkék nem illenek össze (csonka fájl?)";
    case pugi::status_no_document_element:
        return "nincs gyökérelem";
    default:
        return "belső hiba";
    }
}

// Blank text is kept where it is the only content of an element, as in <a> </a>; the blanks that
// indent child elements are still dropped.
constexpr unsigned ParseFlags = pugi::parse_default | pugi::parse_ws_pcdata_single;

bool ParseResult(const pugi::xml_parse_result& r, std::string& errorText) {
    if (r) return true;
    errorText = "hibás XML (" + std::to_string(r.offset) + ". bájt): " + ParseStatusText(r.status);
    return false;
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A declaration that does not end within these bytes is not looked at.
constexpr size_t DeclarationReach = 1024;

// What a text's declaration asks of the reader.
enum TDeclared : int32_t {
    dcAsIs,   // nothing: pugixml's own detection reads it (marks, UTF-16 and UTF-32, UTF-8)
    dcDecode, // decoding from the code page it names
    dcRefuse  // an encoding no converter knows
};

// UTF-16 and UTF-32 text does not begin with the plain bytes of "<?xml", so no encoding is found
// in it and it also ends up as dcAsIs.
TDeclared Declared(std::string_view text, std::string& encoding) {
    encoding = XmlDeclaredEncoding(text);
    if (encoding.empty() || SameTextAscii(encoding, "UTF-8") || SameTextAscii(encoding, "UTF8"))
        return dcAsIs;
    switch (EncodingKind(encoding)) {
    case enUnicode:
        return dcAsIs;
    case enCodePage:
        return dcDecode;
    default:
        return dcRefuse;
    }
}

// The name as the messages show it: a hostile file may put anything between the quotes.
std::string ShownEncoding(std::string_view encoding) {
    std::string shown;
    for (const char c : encoding.substr(0, 64)) shown += c >= 0x20 && c < 0x7F ? c : '?';
    if (encoding.size() > 64) shown += "...";
    return shown;
}

std::string RefusalText(std::string_view encoding) {
    return "ismeretlen karakterkódolás: „" + ShownEncoding(encoding) + "”";
}

std::string UnfitText(std::string_view encoding, size_t offset) {
    return "a fájl tartalma nem felel meg a megadott karakterkódolásnak: „" + ShownEncoding(encoding) +
           "” (" + std::to_string(offset) + ". bájt)";
}

// Text declaring a code page, in UTF-8 (decoded); false with the reason when it cannot be read.
// dcAsIs leaves decoded empty. No byte is replaced: a text with bytes its code page does not
// define is refused, unless it is well-formed UTF-8 under a declaration that reads alike in both
// (US-ASCII written by a program that knew no better), which is read as UTF-8.
bool DecodeDeclared(std::string_view text, std::string& decoded, TDeclared& kind, std::string& errorText) {
    std::string encoding;
    kind = Declared(text, encoding);
    if (kind == dcAsIs) return true;
    // Stays npos unless the converter reports a byte it could not decode; the two kinds of failure
    // are told apart by it below.
    size_t unfit = std::string_view::npos;
    if (kind == dcDecode && CodePageToUtf8(text, encoding, decoded, &unfit)) return true;
    // Reached for dcRefuse, where no decoding was tried, and for a decoding that failed without
    // naming a byte.
    if (unfit == std::string_view::npos) {
        errorText = RefusalText(encoding);
        return false;
    }
    if (IsAsciiCompatible(encoding) && IsWellFormedUtf8(text)) {
        // Changing kind makes the callers parse the original text; whatever the failed decoding
        // left in decoded is not used.
        kind = dcAsIs;
        return true;
    }
    errorText = UnfitText(encoding, unfit);
    return false;
}
} // namespace

std::string XmlDeclaredEncoding(std::string_view text) {
    // The blank after "<?xml" is required so that an instruction such as <?xml-stylesheet ...?> is
    // not taken for a declaration; the size test comes first because text[5] is read.
    if (text.size() < 6 || !text.starts_with("<?xml") || !IsXmlSpace(text[5])) return {};
    const std::string_view head = text.substr(0, std::min(text.size(), DeclarationReach));
    const size_t close = head.find("?>");
    if (close == std::string_view::npos) return {};
    const std::string_view decl = head.substr(5, close - 5);
    const auto skipSpace = [&](size_t i) {
        while (i < decl.size() && IsXmlSpace(decl[i])) ++i;
        return i;
    };
    // Goes through the name="value" pairs in order, so the word encoding inside another value is
    // not mistaken for the name. For version="1.0" encoding="ISO-8859-2" the first round moves
    // past the closing quote of 1.0 and the second returns ISO-8859-2. Anything that breaks the
    // pattern ends the search with an empty result.
    for (size_t i = skipSpace(0); i < decl.size(); i = skipSpace(i)) {
        const size_t start = i;
        while (i < decl.size() && !IsXmlSpace(decl[i]) && decl[i] != '=') ++i;
        const std::string_view name = decl.substr(start, i - start);
        i = skipSpace(i);
        if (i >= decl.size() || decl[i] != '=') return {};
        i = skipSpace(i + 1);
        if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) return {};
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside.
        const size_t end = decl.find(decl[i], i + 1);
        if (end == std::string_view::npos) return {};
        if (name == "encoding") return Trim(decl.substr(i + 1, end - i - 1));
        i = end + 1;
    }
    return {};
}

bool ParseXml(pugi::xml_document& doc, std::string_view text, std::string& errorText) {
    errorText.clear();
    std::string decoded;
    TDeclared kind;
    if (!DecodeDeclared(text, decoded, kind, errorText)) {
        // Without this the caller would still find the previous content in doc after a refusal.
        doc.reset();
        return false;
    }
    // UTF-8 is forced because the decoded text still carries the declaration naming its old code
    // page, which automatic detection could act on.
    if (kind == dcDecode)
        return ParseResult(doc.load_buffer(decoded.data(), decoded.size(), ParseFlags, pugi::encoding_utf8),
                           errorText);
    return ParseResult(doc.load_buffer(text.data(), text.size(), ParseFlags, pugi::encoding_auto), errorText);
}

bool ParseXmlInPlace(pugi::xml_document& doc, std::string& text, std::string& errorText) {
    errorText.clear();
    std::string decoded;
    TDeclared kind;
    if (!DecodeDeclared(text, decoded, kind, errorText)) {
        doc.reset();
        return false;
    }
    if (kind == dcDecode) {
        // The decoded text must move into the caller's string: the document will point into that
        // buffer, while decoded ends with this function. After parsing, text holds pugixml's data
        // rather than readable XML and must not be changed while doc is in use.
        text.swap(decoded);
        std::string().swap(decoded); // the code-page bytes are not needed any more
    }
    return ParseResult(doc.load_buffer_inplace(text.data(), text.size(), ParseFlags,
                                               kind == dcDecode ? pugi::encoding_utf8 : pugi::encoding_auto),
                       errorText);
}

// Parsing in place overwrites data even when it fails, so parsing the same text again needs an
// untouched copy.
bool ParseXmlPartInPlace(pugi::xml_document& doc, char* data, size_t size, bool fragment) {
    std::string encoding;
    if (!fragment && Declared(std::string_view(data, size), encoding) != dcAsIs) return false;
    // A fragment may have no root element or several top nodes, which pugixml refuses without this
    // flag. It is also not searched for a declaration above.
    const unsigned flags = ParseFlags | (fragment ? pugi::parse_fragment : 0u);
    const pugi::xml_parse_result r = doc.load_buffer_inplace(data, size, flags, pugi::encoding_auto);
    // Automatic detection may have settled on another encoding, and such a parse counts as a
    // failure too.
    return r && r.encoding == pugi::encoding_utf8;
}

namespace {
// Straight into one string: large map files are not copied through a stream buffer.
class TStringWriter : public pugi::xml_writer {
public:
    explicit TStringWriter(std::string& out) : Out(out) {}
    void write(const void* data, size_t size) override { Out.append(static_cast<const char*>(data), size); }

private:
    std::string& Out;
};
} // namespace

namespace {
bool NeedsCleaning(const char* s) {
    const std::string_view v(s);
    return XmlCleanLength(v) != v.size();
}

// Works for nodes and attributes alike, on the name or the value. pugixml copies the string it is
// given, so the local one may go; the result tells whether anything was written.
template <class T> bool CleanValue(T item, bool name) {
    const char* s = name ? item.name() : item.value();
    if (!NeedsCleaning(s)) return false;
    const std::string clean = XmlCleanText(s);
    if (name)
        item.set_name(clean.c_str());
    else
        item.set_value(clean.c_str());
    return true;
}

// Walks the tree in document order without recursion (files may nest deeply).
template <class F> void ForEachNode(pugi::xml_node top, F&& f) {
    pugi::xml_node n = top;
    while (n) {
        f(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != top && !n.next_sibling()) n = n.parent();
        if (!n || n == top) break;
        n = n.next_sibling();
    }
}

bool TreeIsClean(pugi::xml_node top) {
    bool clean = true;
    ForEachNode(top, [&](pugi::xml_node n) {
        // The walk cannot be cut short from here, so after the first find the remaining nodes are
        // just passed over.
        if (!clean) return;
        if (NeedsCleaning(n.name()) || NeedsCleaning(n.value())) clean = false;
        for (pugi::xml_attribute a : n.attributes())
            if (NeedsCleaning(a.name()) || NeedsCleaning(a.value())) clean = false;
    });
    return clean;
}

constexpr const char* IndentText = "  ";
} // namespace

bool CleanXmlTree(pugi::xml_node node) {
    bool changed = false;
    ForEachNode(node, [&](pugi::xml_node n) {
        // The document node has neither a name nor a value to clean.
        if (n.type() == pugi::node_document) return;
        // The |= form runs each cleaning whatever the earlier ones returned; a short-circuiting ||
        // would skip them after the first change.
        changed |= CleanValue(n, true);
        changed |= CleanValue(n, false);
        for (pugi::xml_attribute a : n.attributes()) {
            changed |= CleanValue(a, true);
            changed |= CleanValue(a, false);
        }
    });
    return changed;
}

std::string XmlToString(const pugi::xml_document& doc) {
    std::string text;
    TStringWriter writer(text);
    // The check costs one walk but spares copying the tree in the usual case. A tree that needs
    // cleaning is copied first, because the caller's document must stay as it is.
    if (TreeIsClean(doc)) {
        doc.save(writer, IndentText, pugi::format_default, pugi::encoding_utf8);
        return text;
    }
    pugi::xml_document copy;
    copy.reset(doc);
    CleanXmlTree(copy);
    copy.save(writer, IndentText, pugi::format_default, pugi::encoding_utf8);
    return text;
}

// ---- the direct writer

// Text goes straight into spare room at the end of Out (no append call per piece); Finish cuts
// the spare room off.
TXmlTextWriter::TXmlTextWriter(std::string& out) : Out(out), Len(out.size()) {
    // Capacity the caller has reserved is used in full; otherwise there are at least 4096 spare
    // bytes. From here on Len, not Out.size(), marks the end of the text.
    Out.resize(std::max(Out.capacity(), Len + 4096));
}

// Writing may go on afterwards, since Room grows Out again when needed; calling it twice does no
// harm.
void TXmlTextWriter::Finish() {
    Out.resize(Len);
}

// The pointer holds only until the next call that may grow Out, which can move the text. Growth is
// at least a quarter of the text plus 4096, which keeps reallocations few: with 40000 bytes full
// and 10 wanted, 14096 are added.
char* TXmlTextWriter::Room(size_t n) {
    if (Len + n > Out.size()) Out.resize(Len + std::max(n, Len / 4 + 4096));
    return Out.data() + Len;
}

void TXmlTextWriter::Put(std::string_view s) {
    char* p = Room(s.size());
    std::memcpy(p, s.data(), s.size());
    Done(p + s.size());
}

char* TXmlTextWriter::PutIndent(char* p, size_t depth) {
    std::memset(p, ' ', 2 * depth); // IndentText is two blanks
    return p + 2 * depth;
}

char* TXmlTextWriter::PutAttrStart(char* p, std::string_view name) {
    *p++ = ' ';
    std::memcpy(p, name.data(), name.size());
    p += name.size();
    *p++ = '=';
    *p++ = '"';
    return p;
}

// The escapes pugixml writes inside a double-quoted attribute, so both writers give the same bytes.
void TXmlTextWriter::EscapedValue(std::string_view v) {
    size_t start = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const char* rep = nullptr;
        switch (v[i]) {
        case '&':
            rep = "&amp;";
            break;
        case '<':
            rep = "&lt;";
            break;
        case '"':
            rep = "&quot;";
            break;
        // Tabs and line ends go out as character references because an XML reader turns the bare
        // characters in an attribute into blanks.
        case '\t':
            rep = "&#09;";
            break;
        case '\n':
            rep = "&#10;";
            break;
        case '\r':
            rep = "&#13;";
            break;
        default:
            continue;
        }
        Put(v.substr(start, i - start));
        Put(rep);
        start = i + 1;
    }
    Put(v.substr(start));
}

void TXmlTextWriter::Declaration() {
    Put("<?xml version=\"1.0\"?>\n");
}

// Needed before content that Open does not write itself; Open ends a pending start tag within its
// own Room request.
void TXmlTextWriter::EndStartTag() {
    if (!StartTagOpen) return;
    Put(">\n");
    StartTagOpen = false;
}

void TXmlTextWriter::Open(std::string_view name) {
    const size_t depth = Open_.size(), n = name.size();
    // Three more bytes than indent and name: the pending ">" and line end of the parent, and the
    // "<".
    char* p = Room(2 * depth + n + 3);
    if (StartTagOpen) {
        *p++ = '>';
        *p++ = '\n';
        StartTagOpen = false;
    }
    p = PutIndent(p, depth);
    *p++ = '<';
    std::memcpy(p, name.data(), n);
    Done(p + n);
    // Only a view is kept, so the characters of name must stay alive and unchanged until the
    // matching Close.
    Open_.push_back(name);
    StartTagOpen = true;
}

namespace {
// Printable ASCII without the characters an attribute escapes: the usual value, copied as it is.
bool PlainAttrText(std::string_view v) {
    for (const char ch : v) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x7F up, which include all non-ASCII text, take the slower path, where the
        // value is checked for cleaning.
        if (c < 0x20 || c >= 0x7F || c == '&' || c == '<' || c == '"') return false;
    }
    return true;
}
} // namespace

void TXmlTextWriter::Attr(std::string_view name, std::string_view value) {
    if (PlainAttrText(value)) {
        NumAttr(name, value);
        return;
    }
    // Room here covers the blank, the name, the equals sign and the opening quote; the value asks
    // for its own, as escaping may lengthen it.
    Done(PutAttrStart(Room(name.size() + 3), name));
    if (XmlCleanLength(value) == value.size())
        EscapedValue(value);
    else
        EscapedValue(XmlCleanText(value));
    Put("\"");
}

// Copies value unchecked; the four extra bytes are the blank, the equals sign and two quotes.
void TXmlTextWriter::NumAttr(std::string_view name, std::string_view value) {
    char* p = PutAttrStart(Room(name.size() + value.size() + 4), name);
    std::memcpy(p, value.data(), value.size());
    p += value.size();
    *p++ = '"';
    Done(p);
}

void TXmlTextWriter::IdsAttr(std::string_view name, const std::vector<int32_t>& ids) {
    // FormatIntListTo writes straight through the pointer, so the space for the whole list,
    // IntListBufSize bytes for each id, has to be there beforehand.
    char* p = PutAttrStart(Room(name.size() + ids.size() * IntListBufSize + 4), name);
    p = FormatIntListTo(p, ids);
    *p++ = '"';
    Done(p);
}

void TXmlTextWriter::IntAttr(std::string_view name, int32_t n) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char buf[16];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, n);
    (void)ec;
    NumAttr(name, std::string_view(buf, static_cast<size_t>(p - buf)));
}

void TXmlTextWriter::FloatAttr(std::string_view name, double v, int32_t decimals) {
    char buf[FloatInvBufSize];
    NumAttr(name, std::string_view(buf, FormatFloatInvTo(buf, v, decimals)));
}

void TXmlTextWriter::Close() {
    // There must be an open element: back() on an empty stack is undefined.
    const std::string_view name = Open_.back();
    Open_.pop_back();
    // The start tag is still unfinished, so the element had no children and takes the short form,
    // <name />.
    if (StartTagOpen) {
        Put(" />\n");
        StartTagOpen = false;
        return;
    }
    // Depth is read after the pop, which lines the end tag up with its start tag.
    const size_t depth = Open_.size(), n = name.size();
    char* p = PutIndent(Room(2 * depth + n + 4), depth);
    *p++ = '<';
    *p++ = '/';
    std::memcpy(p, name.data(), n);
    p += n;
    *p++ = '>';
    *p++ = '\n';
    Done(p);
}

void TXmlTextWriter::Node(pugi::xml_node node) {
    // The order matters: the parent's start tag is completed first, then the spare room is cut
    // off, because the writer appends at Out.size() and the subtree would otherwise land behind
    // the unused bytes.
    EndStartTag();
    Finish(); // pugixml appends to the text itself
    TStringWriter writer(Out);
    const auto depth = static_cast<unsigned>(Open_.size());
    if (TreeIsClean(node)) {
        node.print(writer, IndentText, pugi::format_default, pugi::encoding_utf8, depth);
    } else {
        // The subtree is cleaned in a temporary document, leaving the caller's nodes untouched.
        pugi::xml_document copy;
        CleanXmlTree(copy.append_copy(node));
        copy.first_child().print(writer, IndentText, pugi::format_default, pugi::encoding_utf8, depth);
    }
    // pugixml wrote past Len, so Len has to catch up or the next piece would overwrite the
    // subtree.
    Len = Out.size();
}

void TXmlNodeWriter::IdsAttr(const char* name, const std::vector<int32_t>& ids) {
    std::string text;
    AppendIntList(text, ids);
    SetAttr(Cur, name, text);
}
