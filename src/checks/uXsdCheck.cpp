/*
 * Exports the document to a temporary GML file, checks that file against the schema of the
 * template's export format and turns the findings into check issues. TGmlValidator goes through
 * the header, the metadata and then the features, stamping each finding with the feature it is
 * working on. RunXsdCheck uses that type and id to find the map object again. ValidateGmlFile runs
 * the same validator on a given file, with no document involved.
 */
#include "checks/uXsdCheck.h"

#include "checks/uCheckEngine.h"
#include "exchange/gml/uGmlExport.h"
#include "model/uChangeState.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "model/uXml.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <pugixml.hpp>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

namespace {

constexpr const char* UnchangedSuffix = " (változatlan objektum: az adatszolgáltatásban is így van)";

// Joins the direct text and CDATA children without trimming, so a value split by a comment, 12 and
// 34, is read as "1234".
std::string ElementText(pugi::xml_node n) {
    std::string text;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
    return text;
}

std::vector<pugi::xml_node> ChildElements(pugi::xml_node n) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) out.push_back(c);
    return out;
}

// Index, Type and Id are the context Add copies into each finding, so they must be set before a
// check runs. Index stays -1 outside the features, also while Type is "MetaDataList". Run does not
// reset them: use a new validator for each file. Schema and issue list are held by reference and
// must outlive it.
class TGmlValidator {
public:
    TGmlValidator(const TXsdSchema& schema, TXsdIssueList& issues) : Schema(schema), Issues(issues) {}

    void Run(const std::string& fileName);

private:
    void Add(const std::string& message) { Issues.push_back({Index, Type, Id, message}); }
    void CheckHeader(std::string_view text);
    void CheckElementSequence(pugi::xml_node parent, const TXsdElemArray& elems, bool isFeature);
    void CheckContent(pugi::xml_node c, const TXsdElem& decl);

    const TXsdSchema& Schema;
    TXsdIssueList& Issues;
    int32_t Index = -1;
    std::string Type;
    std::string Id;
};

void TGmlValidator::Run(const std::string& fileName) {
    std::string text;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec) || !ReadFileBytes(fileName, text)) {
        Add("az állomány nem olvasható: " + fileName);
        return;
    }
    // The byte order mark has to go first, because CheckHeader expects the declaration at the very
    // first character.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // Works on the raw text ahead of the parser, so header findings are reported even when the XML
    // turns out to be broken.
    CheckHeader(text);
    pugi::xml_document doc;
    std::string error;
    if (!ParseXmlInPlace(doc, text, error)) {
        // "hibás XML (12. bájt): …" of the shared parser, worded as one finding.
        std::string reason = error.starts_with("hibás XML (") ? error.substr(11) : error;
        if (const size_t close = reason.find("): "); close != std::string::npos) reason.erase(close, 1);
        Add("hibás XML: " + reason);
        return;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root || NodeLocalName(root) != "FeatureCollection") {
        Add("a gyökérelem nem gml:FeatureCollection");
        return;
    }
    const pugi::xml_node list =
        FirstChild(FirstChild(FirstChild(root, "metaDataProperty"), "GenericMetaData"), "MetaDataList");
    if (!list) {
        Add("hiányzik a metaadat (gml:metaDataProperty / gml:GenericMetaData / MetaDataList)");
    } else if (!Schema.MetaDataSequence.empty()) {
        Type = "MetaDataList";
        CheckElementSequence(list, Schema.MetaDataSequence, false);
        Type.clear();
    }
    const pugi::xml_node members = FirstChild(root, "featureMembers");
    if (!members) return;
    Index = 0;
    TXsdElemArray sequence;
    for (pugi::xml_node f : ChildElements(members)) {
        Type = std::string(NodeLocalName(f));
        // A missing gml:id gives an empty string; RunXsdCheck then reports the finding without an
        // object.
        Id = f.attribute("gml:id").value();
        if (Schema.FeatureSequence(Type, sequence))
            CheckElementSequence(f, sequence, true);
        else
            Add(fmt::format("a(z) {} objektumtípus a sémában nem szerepel", Type));
        // Features of unknown type count too, so Index is the zero-based position among the child
        // elements of featureMembers.
        ++Index;
    }
}

void TGmlValidator::CheckHeader(std::string_view text) {
    // Without "?>" decl stays empty and the declaration is reported as missing. Lower-casing lets
    // "UTF-8" and "utf-8" both pass.
    const size_t end = text.find("?>");
    const std::string decl =
        end == std::string_view::npos ? std::string() : LowerAscii(text.substr(0, end + 2));
    if (decl.starts_with("<?xml")) {
        if (decl.find("version=\"1.0\"") == std::string::npos &&
            decl.find("version='1.0'") == std::string::npos)
            Add("az XML-verzió nem 1.0");
        if (decl.find("encoding=\"utf-8\"") == std::string::npos &&
            decl.find("encoding='utf-8'") == std::string::npos)
            Add("a karakterkódolás nem UTF-8");
    } else {
        Add("hiányzik az XML-deklaráció (<?xml version=\"1.0\" encoding=\"UTF-8\"?>)");
    }
    // Steps over the declaration, comments and the like, and stops at the first "<" that opens an
    // element, since a DOCTYPE can only stand before the root. The content of the file is
    // therefore not scanned.
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (at + 1 >= text.size() || (text[at + 1] != '!' && text[at + 1] != '?')) return;
        if (UpperAscii(text.substr(at, 9)) == "<!DOCTYPE") {
            Add("az állomány DTD-t tartalmaz");
            return;
        }
    }
}

// Walks children (k) and declarations (i) forward together; each declaration takes at most one
// child. With A and C required and B optional, the children A, C pass: C is found at j = 2 and
// skipping B costs nothing.
void TGmlValidator::CheckElementSequence(pugi::xml_node parent, const TXsdElemArray& elems, bool isFeature) {
    std::vector<pugi::xml_node> children = ChildElements(parent);
    size_t k = 0;
    // A leading boundedBy in a feature is skipped without needing a declaration; in a later place
    // it is checked like other elements.
    if (isFeature && !children.empty() && NodeLocalName(children[0]) == "boundedBy") k = 1;
    size_t i = 0;
    const auto laterSiblingNamed = [&](size_t from, const std::string& name) {
        for (size_t s = from; s < children.size(); ++s)
            if (NodeLocalName(children[s]) == name) return true;
        return false;
    };
    for (; k < children.size(); ++k) {
        const std::string name(NodeLocalName(children[k]));
        size_t j = i;
        while (j < elems.size() && elems[j].Name != name) ++j;
        if (j == elems.size()) {
            // Declared but not found from i on means the element came too late or was repeated;
            // otherwise its name is unknown. Either way the sequence is given up, so required
            // elements still outstanding are not reported.
            bool declared = false;
            for (const TXsdElem& e : elems) declared = declared || e.Name == name;
            Add(declared
                    ? fmt::format(
                          "a(z) <{}> elem rossz helyen áll (a séma sorrendje szerint nem itt következik)",
                          name)
                    : fmt::format("a(z) <{}> elem a sémában nem szerepel", name));
            return;
        }
        // A skipped required element that turns up later is left to the order check. For the
        // declared order A, C and the children C, A, this yields one finding, A out of place, and
        // not a missing A as well.
        for (; i < j; ++i)
            if (elems[i].MinOccurs >= 1 && !laterSiblingNamed(k + 1, elems[i].Name))
                Add(fmt::format("hiányzik a kötelező <{}> elem", elems[i].Name));
        CheckContent(children[k], elems[i]);
        ++i;
    }
    for (; i < elems.size(); ++i)
        if (elems[i].MinOccurs >= 1) Add(fmt::format("hiányzik a kötelező <{}> elem", elems[i].Name));
}

void TGmlValidator::CheckContent(pugi::xml_node c, const TXsdElem& decl) {
    const std::string name(NodeLocalName(c));
    const pugi::xml_node first = FirstChild(c);
    // "gml:SurfacePropertyType" becomes "Surface", the name the single child element must have.
    if (decl.TypeName.starts_with("gml:")) {
        std::string expected = decl.TypeName.substr(4);
        if (const size_t p = expected.find("PropertyType"); p != std::string::npos) expected.erase(p);
        if (!first) {
            Add(fmt::format("a(z) <{}> elemben nincs geometria ({} kell)", name, expected));
        } else if (NodeLocalName(first) != expected) {
            Add(fmt::format("a(z) <{}> geometriája {}, {} kell", name, NodeLocalName(first), expected));
        } else if (NextSibling(first)) {
            Add(fmt::format("a(z) <{}> elemben több geometria van", name));
        }
        return;
    }
    if (first) {
        Add(fmt::format("a(z) <{}> elem tartalma nem egyszerű érték", name));
        return;
    }
    const std::string text = ElementText(c);
    // Empty text is a finding only if the element is required, not nillable and its type itself
    // rejects an empty value; a required string type that accepts "" passes.
    if (!text.empty()) {
        if (!CheckXsdType(Schema, decl.TypeName, text))
            Add(fmt::format("a(z) <{}> értéke nem felel meg a típusának ({}): „{}”", name, decl.TypeName,
                            text));
    } else if (decl.MinOccurs != 0 && !decl.Nillable && !CheckXsdType(Schema, decl.TypeName, text)) {
        Add(fmt::format("a(z) <{}> elem kötelező, de üres", name));
    }
}

// A private file in the system temporary folder, removed however the check ends.
class TTempGml {
public:
    TTempGml() {
        std::error_code ec;
        std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
        if (ec) dir = "/tmp";
        std::string pattern = (dir / "velm_xsd_XXXXXX.gml").string();
        // mkstemps creates the file and writes the unique name over the six X characters in
        // pattern; 4 is the length of ".gml". The descriptor only reserves the name, as the
        // exporter is given the path.
        const int fd = mkstemps(pattern.data(), 4);
        if (fd < 0) throw EVelmError("az ideiglenes állomány nem hozható létre");
        close(fd);
        Path = pattern;
    }
    ~TTempGml() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove(Path, ec);
    }
    // A copy would remove the file while the other object still uses it.
    TTempGml(const TTempGml&) = delete;
    TTempGml& operator=(const TTempGml&) = delete;
    std::string Path;
};

void AddWarning(TCheckIssueList& issues, const TMapDoc& doc, const TCheckRule& rule,
                const std::string& text) {
    AddCheckIssue(issues, doc, rule, nullptr, text).IsError = false;
}

// Maps type and id, as they appear in the GML, to the object: table "abc" with GEOBJ_ID " 12 "
// gives "ABC|fid-12". Only the table part ignores case, so lookups must upper-case the feature
// type as well. If two objects share a key, the later one in document order stays. The pointers
// remain the document's.
std::unordered_map<std::string, TMapObject*> FeatureKeys(const TMapDoc& doc) {
    std::unordered_map<std::string, TMapObject*> keys;
    for (const auto& o : doc.Objects) {
        const TTableDef* table = doc.TableOf(o.get());
        if (!table) continue;
        const std::string id = Trim(doc.GetFieldValue(o.get(), "GEOBJ_ID"));
        if (!id.empty()) keys[UpperAscii(table->id) + "|fid-" + id] = o.get();
    }
    return keys;
}

} // namespace

void ValidateGmlFile(const TXsdSchema& schema, const std::string& fileName, TXsdIssueList& issues) {
    TGmlValidator(schema, issues).Run(fileName);
}

void RunXsdCheck(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues, bool onlySelected) {
    const std::string format = Trim(doc.Template->exportFormat);
    const std::string path = XsdPathForFormat(format);
    if (path.empty()) {
        // A template with no export format is passed over silently; a format without a schema file
        // gives a warning.
        if (!format.empty())
            AddWarning(issues, doc, rule,
                       "nincs a sablon exportformátumához tartozó XSD-állomány: az ellenőrzés nem futott");
        return;
    }
    std::string error;
    const TXsdSchema* schema = GetCachedXsdSchema(path, error);
    if (!schema) {
        AddCheckIssue(issues, doc, rule, nullptr, error);
        return;
    }
    // Findings are collected apart from issues, so an exception in the export or the validation
    // leaves just one warning and no partial results. The temporary file is gone once the try
    // block ends.
    TXsdIssueList found;
    try {
        TTempGml temp;
        ExportEingGml(doc, temp.Path, onlySelected, "");
        ValidateGmlFile(*schema, temp.Path, found);
    } catch (const std::exception& e) {
        AddWarning(issues, doc, rule, std::string("az XSD-ellenőrzés nem futott: ") + ExceptionText(e));
        return;
    }
    if (found.empty()) return;
    const auto keys = FeatureKeys(doc);
    std::unique_ptr<TChangeStates> states;
    // Without a baseline states stays null and every finding keeps its severity.
    if (doc.HasBaseline()) states = std::make_unique<TChangeStates>(&doc);
    for (const TXsdIssue& f : found) {
        TMapObject* obj = nullptr;
        // The seven-character prefix is followed by the document's own object id: "fid-uj-42"
        // looks up object 42. Text that is not a number falls back to 0 and finds nothing.
        if (f.GmlId.starts_with("fid-uj-")) {
            const int32_t id = StrToIntDef(f.GmlId.substr(7), 0);
            if (id > 0) obj = doc.FindById(id);
        } else if (!f.GmlId.empty()) {
            const auto it = keys.find(UpperAscii(f.FeatureType) + "|" + f.GmlId);
            if (it != keys.end()) obj = it->second;
        }
        // With no object to point at, the type and id go into the message text; findings outside
        // the features have index -1 and get just "GML: ".
        if (!obj) {
            AddCheckIssue(issues, doc, rule, nullptr,
                          f.FeatureIndex >= 0
                              ? fmt::format("GML {} ({}): {}", f.FeatureType, f.GmlId, f.Message)
                              : "GML: " + f.Message);
            continue;
        }
        TCheckIssue& issue = AddCheckIssue(issues, doc, rule, obj, f.Message);
        // A finding on an object unchanged since the baseline is lowered to a warning, and the
        // suffix tells the user why.
        if (states && states->LookupState(obj) == osUnchanged) {
            issue.IsError = false;
            issue.Message += UnchangedSuffix;
        }
    }
}
