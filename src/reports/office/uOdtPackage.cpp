/*
 * Reads a whole ODF zip archive into a list of named byte parts, turns single parts into pugixml
 * trees and back, and writes the list out as a new archive. Between loading and saving, callers
 * edit the trees; a changed tree reaches the saved file only after WritePart has put it back into
 * its part. The middle section flattens a paragraph into one UTF-16 string with segments pointing
 * at the nodes, so that text found by position can be replaced in the tree. The flat positions
 * describe the tree as it was when they were built, so they have to be rebuilt after each edit.
 */
#include "reports/office/uOdtPackage.h"

#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uText.h"

#include <fmt/format.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// UTF-8 and UTF-16

std::u16string ToU16(std::string_view s) {
    // A lead byte that fits no pattern, or whose sequence would run past the end, yields U+FFFD
    // and advances by a single byte, so decoding goes on with the next byte and the loop always
    // ends.
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((c >> 4) == 14 && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            n = 3;
        } else if ((c >> 3) == 30 && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            n = 4;
        }
        i += n;
        // Code points above the 16-bit range take two units, which is why text model lengths can
        // exceed the number of visible characters. U+1F600 minus 0x10000 is 0xF600; its upper bits
        // 0x3D give D83D and its lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

namespace {
// Chooses the shortest form for the value: U+00E9 is below 0x800, so it becomes C3 (0xC0 with 3)
// and A9 (0x80 with 0x29). ToU8 has replaced surrogates before calling, so none are encoded here.
void AppendCodePoint(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

std::string ToU8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        // Joins a high and a low surrogate, the reverse of the split in ToU16: D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200 = U+1F600. The extra increment skips the low half, which would
        // otherwise be taken for a lone surrogate.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        AppendCodePoint(out, cp);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Package

namespace {
// Load only reads, so its archive is dropped with zip_discard, which closes without writing
// anything; this also covers the exits by exception.
struct TZipDiscard {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using TZipPtr = std::unique_ptr<zip_t, TZipDiscard>;

// The text belongs to the error object, so it is copied into a string here, before the caller may
// release that object with zip_error_fini.
std::string ZipErrorText(zip_error_t* err) {
    return zip_error_strerror(err);
}

// Being noreturn, it lets callers use a handle right after the null check without an else branch.
[[noreturn]] void RaiseArchive(const std::string& path, const std::string& why) {
    throw EVelmError(fmt::format("A fájl nem olvasható OpenDocument-csomagként ({}): {}", why, path));
}

// LibreOffice keeps ".~lock.<name>#" beside a document it has open.
bool LockedByOffice(const fs::path& target) {
    // For "a.odt" the file looked for is ".~lock.a.odt#" in the same folder. The error_code
    // overload makes a failing lookup count as "not locked" instead of throwing.
    std::error_code ec;
    return fs::exists(target.parent_path() / (".~lock." + target.filename().string() + "#"), ec);
}
} // namespace

void TOdtPackage::Load(const std::string& path, const std::string& mediaType, const std::string& kindText) {
    Parts.clear();
    std::error_code ec;
    std::string bytes;
    // A folder or other non-regular file at that path is reported as not found too.
    if (!fs::is_regular_file(path, ec) || !ReadFileBytes(path, bytes))
        throw EVelmError(fmt::format("A sablon nem található: {}", path));
    zip_error_t err;
    zip_error_init(&err);
    // The 0 means libzip neither copies nor frees the buffer. bytes therefore has to outlive the
    // archive, which holds because it is declared before z and so destroyed after it.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    if (!src) RaiseArchive(path, ZipErrorText(&err));
    TZipPtr z(zip_open_from_source(src, ZIP_RDONLY, &err));
    if (!z) {
        // An archive that failed to open has not taken over the source, so it is still ours to
        // free; after a successful open, discarding the archive frees it.
        zip_source_free(src);
        const std::string why = ZipErrorText(&err);
        zip_error_fini(&err);
        RaiseArchive(path, why);
    }
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(z.get(), index, ZIP_FL_ENC_GUESS);
        // Folder entries end in "/" and carry no data; entries without a name could not be looked
        // up later. Neither becomes a part.
        if (!name || !*name || name[std::strlen(name) - 1] == '/') continue;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), index, 0, &st) != 0) RaiseArchive(path, zip_strerror(z.get()));
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(z.get(), index, 0), &zip_fclose);
        if (!f) RaiseArchive(path, zip_strerror(z.get()));
        auto part = std::make_unique<TOdtPart>();
        part->Name = name;
        char buf[65536];
        // Reads until zip_fread reports 0 rather than up to a size noted in the archive. A
        // negative result, such as from damaged compressed data or a checksum mismatch, turns into
        // an exception.
        for (;;) {
            const zip_int64_t got = zip_fread(f.get(), buf, sizeof buf);
            if (got < 0) RaiseArchive(path, zip_file_strerror(f.get()));
            if (got == 0) break;
            part->Data.append(buf, static_cast<size_t>(got));
        }
        Parts.push_back(std::move(part));
    }
    const TOdtPart* mime = FindPart("mimetype");
    // Trimming accepts a media type followed by a line break. A missing part gives an empty text,
    // which fails the comparison below whenever a media type is demanded.
    const std::string mimeText = mime ? Trim(mime->Data) : std::string();
    if ((!mediaType.empty() && mimeText != mediaType) || !FindPart("content.xml")) {
        // An archive that can be read but is of the wrong kind leaves the package empty, not
        // filled with foreign parts.
        Parts.clear();
        throw EVelmError(fmt::format("A sablon nem {}: {}", kindText, std::string(BaseNameOf(path))));
    }
}

void TOdtPackage::Save(const std::string& path) const {
    const fs::path target(path);
    std::error_code ec;
    // Write access is tested only for an existing target, since access would also fail for a file
    // still to be created. Problems with the folder show up when the bytes are written at the end.
    if (LockedByOffice(target) || (fs::exists(target, ec) && access(path.c_str(), W_OK) != 0))
        throw EVelmError(fmt::format("A fájl nem írható (más program használja?): {}", path));
    const auto cannotCreate = [&] { return EVelmError(fmt::format("A fájl nem hozható létre: {}", path)); };

    zip_error_t err;
    zip_error_init(&err);
    // The archive is built in a memory source, so the target is not touched until compression has
    // succeeded completely.
    zip_source_t* mem = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!mem) throw cannotCreate();
    zip_t* z = zip_open_from_source(mem, ZIP_TRUNCATE, &err);
    if (!z) {
        zip_source_free(mem);
        throw cannotCreate();
    }
    zip_source_keep(mem); // read back after zip_close
    // Closing or discarding the archive releases its own reference to mem; this guard releases the
    // one added by zip_source_keep, on the normal path and on each throw below.
    std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> memGuard(mem, &zip_source_free);
    const auto add = [&](const TOdtPart& part, bool stored) {
        // The part's bytes are not copied but read during zip_close, so Parts must stay unchanged
        // until then.
        zip_source_t* s = zip_source_buffer(z, part.Data.data(), part.Data.size(), 0);
        // Without the overwrite flag libzip refuses a name already present in the archive, so two
        // parts of exactly the same name make the save fail.
        const zip_int64_t i = s ? zip_file_add(z, part.Name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            // zip_file_add takes over the source only when it succeeds.
            if (s) zip_source_free(s);
            return false;
        }
        return zip_set_file_compression(z, static_cast<zip_uint64_t>(i),
                                        stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0;
    };
    // ODF wants "mimetype" as the first entry and uncompressed, so that the file type can be
    // recognised from the leading bytes. It is moved to the front here wherever it stands in
    // Parts; a package without one is saved without it.
    const TOdtPart* mime = nullptr;
    for (const auto& part : Parts)
        if (SameTextAscii(part->Name, "mimetype")) {
            mime = part.get();
            break;
        }
    bool ok = !mime || add(*mime, true);
    // Compares addresses rather than names, so exactly the part already added is skipped. After
    // the first failure nothing more is added.
    for (const auto& part : Parts)
        if (ok && part.get() != mime) ok = add(*part, false);
    // zip_close is where the data is compressed and written to mem; on success it also frees z, so
    // the discard may run only in this branch.
    if (!ok || zip_close(z) != 0) {
        zip_discard(z); // a failed close leaves the archive open
        throw cannotCreate();
    }
    std::string bytes;
    // The finished archive can be read from mem only after zip_close, through the reference kept
    // above.
    if (zip_source_open(mem) != 0) throw cannotCreate();
    char buf[65536];
    for (;;) {
        const zip_int64_t got = zip_source_read(mem, buf, sizeof buf);
        if (got < 0) {
            zip_source_close(mem);
            throw cannotCreate();
        }
        if (got == 0) break;
        bytes.append(buf, static_cast<size_t>(got));
    }
    zip_source_close(mem);
    WriteFileAtomicOrRaise(path, bytes);
}

TOdtPart* TOdtPackage::FindPart(std::string_view name) {
    for (auto& part : Parts)
        if (SameTextAscii(part->Name, name)) return part.get();
    return nullptr;
}

// Does not check for a part of the same name; call FindPart first where one may exist. The parts
// are held by pointer, so the returned reference stays valid while the list grows.
TOdtPart& TOdtPackage::AddPart(const std::string& name) {
    Parts.push_back(std::make_unique<TOdtPart>());
    Parts.back()->Name = name;
    return *Parts.back();
}

// Looks for the object itself, not its name, and destroys it, so pointers to it end here. A
// pointer that is not in the list, or null, changes nothing.
void TOdtPackage::RemovePart(const TOdtPart* part) {
    for (auto it = Parts.begin(); it != Parts.end(); ++it)
        if (it->get() == part) {
            Parts.erase(it);
            return;
        }
}

std::unique_ptr<pugi::xml_document> TOdtPackage::ParsePart(const TOdtPart& part) const {
    auto doc = std::make_unique<pugi::xml_document>();
    // No parse_doctype: a DOCTYPE is skipped, its entities never declared, nothing outside read.
    constexpr unsigned flags =
        pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi;
    // load_buffer works on a copy of the bytes, so the tree does not depend on part.Data and
    // WritePart may replace that data while the tree is alive. White space between runs is kept
    // because it is visible text in a paragraph.
    const pugi::xml_parse_result r =
        doc->load_buffer(part.Data.data(), part.Data.size(), flags, pugi::encoding_utf8);
    if (!r)
        throw EVelmError(fmt::format("A(z) {} tag nem jól formált XML ({}. bájt): {}", part.Name, r.offset,
                                     r.description()));
    return doc;
}

namespace {
// Shared by tree output and OdtXmlEscape, so both follow the same rules. Bytes of 0x80 and above
// pass unchanged, which keeps UTF-8 sequences whole.
void AppendEscaped(std::string& out, std::string_view text, bool inAttribute) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // XML 1.0 allows no other control characters below 0x20, not even as references, so they
        // are dropped; writing them would make the part unparsable.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        switch (c) {
        case '\t':
            // A parser turns a literal tab or line break in an attribute into a space; the
            // character reference survives reading.
            if (inAttribute)
                out += "&#9;";
            else
                out += ch;
            break;
        case '\n':
            if (inAttribute)
                out += "&#10;";
            else
                out += ch;
            break;
        case '\r':
            // Written as a reference in text as well, because a parser turns a literal carriage
            // return into a line feed.
            out += "&#13;";
            break;
        case '"':
            if (inAttribute)
                out += "&quot;";
            else
                out += ch;
            break;
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += ch;
        }
    }
}

// Writes the subtree without indentation or added line breaks, since these would become text
// inside paragraphs. It calls itself once per nesting level.
void WriteNodeU8(pugi::xml_node node, std::string& out) {
    switch (node.type()) {
    case pugi::node_element: {
        out += '<';
        out += node.name();
        for (pugi::xml_attribute a : node.attributes()) {
            out += ' ';
            out += a.name();
            out += "=\"";
            AppendEscaped(out, a.value(), true);
            out += '"';
        }
        if (!node.first_child()) {
            out += "/>";
            break;
        }
        out += '>';
        for (pugi::xml_node child : node.children()) WriteNodeU8(child, out);
        out += "</";
        out += node.name();
        out += '>';
        break;
    }
    // CDATA comes out as ordinary escaped text, which has the same meaning to a reader.
    case pugi::node_pcdata:
    case pugi::node_cdata:
        AppendEscaped(out, node.value(), false);
        break;
    case pugi::node_pi:
        out += "<?";
        out += node.name();
        out += ' ';
        out += node.value();
        out += "?>";
        break;
    case pugi::node_comment:
        out += "<!--";
        out += node.value();
        out += "-->";
        break;
    default:
        break;
    }
}
} // namespace

void TOdtPackage::WritePart(TOdtPart& part, const pugi::xml_document& document) const {
    // The declaration is always written anew, and only the root element follows; comments or
    // instructions standing beside the root are not carried over.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out.reserve(part.Data.size() + 4096);
    WriteNodeU8(document.document_element(), out);
    part.Data = std::move(out);
}

void WriteXmlNode(pugi::xml_node node, std::u16string& buffer) {
    std::string out;
    WriteNodeU8(node, out);
    buffer += ToU16(out);
}

// The detour through UTF-8 means that a lone surrogate in the text comes back as U+FFFD.
std::u16string OdtXmlEscape(std::u16string_view text, bool inAttribute) {
    std::string out;
    AppendEscaped(out, ToU8(text), inAttribute);
    return ToU16(out);
}

// ---------------------------------------------------------------------------------------------
// Text segments

namespace {
bool NameIs(pugi::xml_node n, const char* name) {
    return std::strcmp(n.name(), name) == 0;
}
bool NameStarts(pugi::xml_node n, const char* prefix) {
    return std::strncmp(n.name(), prefix, std::strlen(prefix)) == 0;
}

// Walks the children in document order and keeps segs and flat in step. For "A", a text:s with
// text:c="3" and "B", flat is "A", three spaces, "B", and the segments start at 1, 2 and 5 with
// lengths 1, 3 and 1.
void AddSegments(pugi::xml_node parent, TTextSegArray& segs, std::u16string& flat) {
    for (pugi::xml_node child : parent.children()) {
        TTextSeg seg;
        seg.Node = child;
        // Taken before the segment's own text is appended; the + 1 makes it 1-based.
        seg.Start = static_cast<int32_t>(flat.size()) + 1;
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            const std::u16string t = ToU16(child.value());
            seg.Kind = skText;
            seg.Len = static_cast<int32_t>(t.size());
            flat += t;
        } else if (type != pugi::node_element) {
            // Comments and processing instructions show no text, so they get no segment and take
            // up no position.
            continue;
        } else if (NameIs(child, "text:s")) {
            seg.Kind = skSpaces;
            seg.Len = PositiveIntAttr(child, "text:c", 1);
            flat.append(static_cast<size_t>(seg.Len), u' ');
        } else if (NameIs(child, "text:tab")) {
            seg.Kind = skTab;
            seg.Len = 1;
            flat += u'\t';
        } else if (NameIs(child, "text:line-break")) {
            seg.Kind = skLineBreak;
            seg.Len = 1;
            flat += u'\n';
        } else {
            // Spans, links and similar wrappers are entered, so their text joins the paragraph's.
            // Nested paragraphs, drawings, annotations, notes and tables hold text of their own;
            // including it would let a placeholder match across their border.
            if (!IsParagraph(child) && !NameStarts(child, "draw:") && !NameIs(child, "office:annotation") &&
                !NameIs(child, "text:note") && !NameStarts(child, "table:"))
                AddSegments(child, segs, flat);
            continue;
        }
        segs.push_back(seg);
    }
}

bool IsPlaceholderChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'/';
}
} // namespace

bool IsParagraph(pugi::xml_node node) {
    return node.type() == pugi::node_element && (NameIs(node, "text:p") || NameIs(node, "text:h"));
}

// The nodes in the result are handles into the live tree, so they and the positions are good only
// until the paragraph is changed.
TTextSegArray BuildTextSegments(pugi::xml_node paragraph, std::u16string& flat) {
    TTextSegArray segs;
    flat.clear();
    AddSegments(paragraph, segs, flat);
    return segs;
}

std::u16string ParagraphText(pugi::xml_node node) {
    std::u16string flat;
    BuildTextSegments(node, flat);
    return flat;
}

TPlaceholder FindPlaceholder(std::u16string_view text, int32_t from) {
    TPlaceholder r;
    size_t i = from < 1 ? 0 : static_cast<size_t>(from - 1);
    for (; i < text.size(); ++i) {
        if (text[i] != u'{') continue;
        size_t j = i + 1;
        while (j < text.size() && IsPlaceholderChar(text[j])) ++j;
        // Needs at least one name character and a closing brace right after the name; otherwise
        // the search resumes at the next character. In "a {b c} {nev}" the first brace fails at
        // the space and the second gives Position 9 and Length 5. In "{{x}" the inner brace
        // matches.
        if (j > i + 1 && j < text.size() && text[j] == u'}') {
            r.Found = true;
            r.Name = std::u16string(text.substr(i + 1, j - i - 1));
            r.Position = static_cast<int32_t>(i) + 1;
            r.Length = static_cast<int32_t>(j - i) + 1;
            return r;
        }
    }
    return r;
}

// These are the characters a reader of ODF text would collapse or ignore: tabs, line breaks and
// runs of two or more spaces. A single space is fine as plain text.
bool HasLayoutWhitespace(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\t' || c == u'\n' || c == u'\r') return true;
        if (c == u' ' && i + 1 < text.size() && text[i + 1] == u' ') return true;
    }
    return false;
}

// Rebuilds the text as pieces inserted before textNode and then removes it, so the caller's handle
// is dead afterwards. If there is nothing to expand, the node stays and remains valid.
void ExpandLayoutWhitespace(pugi::xml_node textNode) {
    const std::u16string text = ToU16(textNode.value());
    if (!HasLayoutWhitespace(text)) return;
    pugi::xml_node parent = textNode.parent();
    std::u16string pending;
    // Text gathered so far has to go in before the next element, or the order would change.
    const auto flush = [&] {
        if (pending.empty()) return;
        parent.insert_child_before(pugi::node_pcdata, textNode).set_value(ToU8(pending).c_str());
        pending.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\t') {
            flush();
            parent.insert_child_before("text:tab", textNode);
        } else if (c == u'\n') {
            flush();
            parent.insert_child_before("text:line-break", textNode);
        } else if (c == u'\r') {
            // Dropped so that CR LF gives one line break, made by the LF.
            continue;
        } else if (c == u' ' && i + 1 < text.size() && text[i + 1] == u' ') {
            // The first space of a run stays plain text and k counts the others. "a", three spaces
            // and "b" give the text "a ", a text:s with text:c="2" and the text "b"; for k = 1 the
            // attribute is left out, since 1 is its default.
            size_t k = 0;
            while (i + 1 + k < text.size() && text[i + 1 + k] == u' ') ++k;
            pending += u' ';
            flush();
            pugi::xml_node s = parent.insert_child_before("text:s", textNode);
            if (k > 1) s.append_attribute("text:c") = static_cast<unsigned>(k);
            i += k;
        } else {
            pending += c;
        }
    }
    flush();
    parent.remove_child(textNode);
}

// The first segment touched by the range receives newText; the others only lose their share. With
// runs "x{a" and "r}y", start 2, count 4 and "10", the first becomes "x10" and the second "y". A
// count of 0 touches no segment and so inserts nothing.
void ReplaceTextRange(pugi::xml_node paragraph, int32_t start, int32_t count, std::u16string_view newText) {
    std::u16string flat;
    const TTextSegArray segs = BuildTextSegments(paragraph, flat);
    const int32_t rangeEnd = start + count; // one past the last position
    bool targetDone = false;
    for (const TTextSeg& seg : segs) {
        // Clips the range to this segment; hi is one past the last affected position, and an empty
        // overlap is skipped. Editing one node leaves the nodes of the later segments alone, so
        // the list can be used to its end.
        const int32_t lo = std::max(start, seg.Start);
        const int32_t hi = std::min(rangeEnd, seg.Start + seg.Len);
        if (lo >= hi) continue;
        const bool target = !targetDone;
        targetDone = true;
        pugi::xml_node node = seg.Node;
        if (seg.Kind == skText) {
            const std::u16string v = ToU16(node.value());
            const auto p = static_cast<size_t>(lo - seg.Start);
            const std::u16string head = v.substr(0, p);
            const std::u16string tail = v.substr(static_cast<size_t>(hi - seg.Start));
            if (target && HasLayoutWhitespace(newText)) {
                node.set_value(ToU8(head).c_str());
                pugi::xml_node parent = node.parent();
                // Both insertions go directly after node, so the tail must come first for the
                // final order to be head, new text, tail. Only the new text is expanded; the
                // surrounding text keeps its form.
                pugi::xml_node tailNode = parent.insert_child_after(pugi::node_pcdata, node);
                tailNode.set_value(ToU8(tail).c_str());
                pugi::xml_node mid = parent.insert_child_after(pugi::node_pcdata, node);
                mid.set_value(ToU8(newText).c_str());
                ExpandLayoutWhitespace(mid);
            } else {
                std::u16string nv = head;
                if (target) nv += newText;
                nv += tail;
                node.set_value(ToU8(nv).c_str());
            }
        } else {
            pugi::xml_node parent = node.parent();
            if (target && !newText.empty()) {
                pugi::xml_node t = lo == seg.Start ? parent.insert_child_before(pugi::node_pcdata, node)
                                                   : parent.insert_child_after(pugi::node_pcdata, node);
                t.set_value(ToU8(newText).c_str());
                ExpandLayoutWhitespace(t);
            }
            // Positions of this element left outside the range. Tabs and line breaks have length
            // 1, so they are always removed; a text:s of 5 losing 2 keeps text:c="3", and with one
            // space left the attribute goes, as a missing count means 1.
            const int32_t r = seg.Len - (hi - lo);
            if (r <= 0)
                parent.remove_child(node);
            else if (r == 1)
                node.remove_attribute("text:c");
            else {
                pugi::xml_attribute a = node.attribute("text:c");
                if (!a) a = node.append_attribute("text:c");
                a = r;
            }
        }
    }
}

// Everything up to U+0020 counts as blank, and so does an empty text; a no-break space does not.
bool IsBlankText(std::u16string_view text) {
    for (char16_t c : text)
        if (c > u' ') return false;
    return true;
}

// Looks at all levels below node but not at node itself.
bool ContainsDrawing(pugi::xml_node node) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && (NameStarts(child, "draw:") || ContainsDrawing(child)))
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// DOM helpers

namespace {
// Pre-order over the elements below root, without recursion: generated documents nest deeply.
template <class F> void ForEachDescendantElement(pugi::xml_node root, F&& f) {
    pugi::xml_node n = root.first_child();
    // Goes down first, then to the next sibling, climbing as long as there is none. Reaching root
    // ends the walk, so siblings of root are never visited. The next step starts from n after f
    // has run, so f must not remove it.
    while (n && n != root) {
        if (n.type() == pugi::node_element) f(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling()) n = n.parent();
        if (n && n != root) n = n.next_sibling();
    }
}
} // namespace

// Gathering the nodes before any work lets the caller change the tree while going through the
// list.
void CollectParagraphs(pugi::xml_node root, std::vector<pugi::xml_node>& list) {
    ForEachDescendantElement(root, [&](pugi::xml_node n) {
        if (IsParagraph(n)) list.push_back(n);
    });
}

void CollectElementsByName(pugi::xml_node root, std::string_view name, std::vector<pugi::xml_node>& list) {
    ForEachDescendantElement(root, [&](pugi::xml_node n) {
        if (name == n.name()) list.push_back(n);
    });
}

// Direct children only; the name is compared with its prefix, exactly as written. The result is a
// null node when none matches.
pugi::xml_node FindChildElement(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && name == child.name()) return child;
    return {};
}

pugi::xml_node AddChildElement(pugi::xml_node parent, const char* name,
                               const std::vector<std::pair<std::string, std::string>>& attributes) {
    pugi::xml_node e = parent.append_child(name);
    for (const auto& [n, v] : attributes) e.append_attribute(n.c_str()) = v.c_str();
    return e;
}

// A missing attribute, text that is no integer and values below 1 all give def, so a text:c of "0"
// counts as one space in AddSegments.
int PositiveIntAttr(pugi::xml_node node, const char* name, int def) {
    if (node.type() != pugi::node_element) return def;
    const pugi::xml_attribute a = node.attribute(name);
    int32_t v = 0;
    if (!a || !TryStrToInt(a.value(), v) || v < 1) return def;
    return v;
}

// ODF fixes the order of the root's children: automatic styles stand before the master styles in a
// styles member and before the body in a content member. Appending is left for a root with
// neither.
pugi::xml_node EnsureAutomaticStyles(pugi::xml_document& document) {
    pugi::xml_node root = document.document_element();
    if (pugi::xml_node s = FindChildElement(root, "office:automatic-styles")) return s;
    if (pugi::xml_node m = FindChildElement(root, "office:master-styles"))
        return root.insert_child_before("office:automatic-styles", m);
    if (pugi::xml_node b = FindChildElement(root, "office:body"))
        return root.insert_child_before("office:automatic-styles", b);
    return root.append_child("office:automatic-styles");
}

pugi::xml_node AddAutomaticStyle(pugi::xml_document& document, const std::string& name,
                                 const std::string& family) {
    pugi::xml_node styles = EnsureAutomaticStyles(document);
    // The name alone decides, whatever the family or kind of element, so a name can be used once
    // in the whole section. The caller has to test for the null node before adding properties.
    for (pugi::xml_node child : styles.children())
        if (child.type() == pugi::node_element && name == child.attribute("style:name").value()) return {};
    return AddChildElement(styles, "style:style", {{"style:name", name}, {"style:family", family}});
}

// pugixml treats prefixes as part of the name, so added elements would be written even with an
// undeclared prefix, and the result would not be namespace-correct XML. A prefix the root already
// declares keeps its value.
void EnsureOdfNamespaces(pugi::xml_document& document) {
    static const std::pair<const char*, const char*> table[] = {
        {"xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
        {"xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
        {"xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
        {"xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
        {"xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
        {"xmlns:draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
        {"xmlns:svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
        {"xmlns:xlink", "http://www.w3.org/1999/xlink"},
    };
    pugi::xml_node root = document.document_element();
    for (const auto& [name, value] : table)
        if (!root.attribute(name)) root.append_attribute(name) = value;
}
