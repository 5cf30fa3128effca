/*
 * Loads an exchange schema into a TXsdSchema and tests single text values against its types. Load
 * parses the file, indexes the named types, then builds the element lists of the feature types and
 * the metadata block; the dictionaries hold node handles into Document and depend on its lifetime.
 * CheckXsdType starts a recursion in which CheckTypeAt and CheckSimpleTypeNode call each other
 * through restrictions, unions and lists, with a depth counter that ends circular definitions.
 * Types the model does not know pass. GetCachedXsdSchema keeps one loaded schema for the process.
 */
#include "checks/uXsdSchema.h"

#include "data/uExprText.h"
#include "model/uFiles.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "model/uXml.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace {

// Bounds the two recursions that follow type names, CollectTypeSequence and CheckTypeAt; types
// referring to each other in a circle would otherwise never end.
constexpr int32_t MaxXsdDepth = 16;

// pugixml gives empty text for a missing attribute, so missing and empty look alike here; callers
// that need the difference test n.attribute(name) themselves.
std::string Attr(pugi::xml_node n, const char* name) {
    return n.attribute(name).value();
}

pugi::xml_node Child(pugi::xml_node n, std::string_view localName) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && NodeLocalName(c) == localName) return c;
    return {};
}

// Takes the direct element children in document order; other content, such as a nested choice, is
// skipped whole.
TXsdElemArray ReadXsdSequence(pugi::xml_node sequence) {
    TXsdElemArray out;
    for (pugi::xml_node c = sequence.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || NodeLocalName(c) != "element") continue;
        TXsdElem e;
        e.Name = Attr(c, "name");
        // An element without a type attribute, for instance one with an inline type, counts as
        // "string", which accepts any value.
        const std::string type = c.attribute("type") ? Attr(c, "type") : std::string("string");
        e.TypeName = StripXsdPrefix(type);
        e.MinOccurs = c.attribute("minOccurs") ? StrToIntDef(Trim(Attr(c, "minOccurs")), 1) : 1;
        e.Nillable = SameTextAscii(Attr(c, "nillable"), "true");
        out.push_back(std::move(e));
    }
    return out;
}

// Depth-first: the start node itself is tested too, and the first match in document order wins.
pugi::xml_node FindMetaDataList(pugi::xml_node n) {
    if (n.type() == pugi::node_element && NodeLocalName(n) == "element" && Attr(n, "name") == "MetaDataList")
        return n;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (pugi::xml_node found = FindMetaDataList(c)) return found;
    return {};
}

// IsIntegerText relies on empty text failing: a lone "+" has nothing left after its sign.
bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Sign allowed ("-" only when negatives are).
bool IsIntegerText(std::string_view s, bool negatives) {
    if (!s.empty() && (s[0] == '+' || (negatives && s[0] == '-'))) s.remove_prefix(1);
    return IsDigits(s);
}

// Accepts "5.", ".5" and "-0.25"; a second dot fails, and the digit count rejects "." and a lone
// sign.
bool IsDecimalText(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    const size_t dot = s.find('.');
    if (dot != std::string_view::npos && s.find('.', dot + 1) != std::string_view::npos) return false;
    int32_t digits = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c != '.')
            return false;
    }
    return digits > 0;
}

// "1.5E-3" is tested as decimal "1.5" and integer "-3"; "e5" and "1e" fail on their empty half.
bool IsDoubleText(std::string_view s) {
    if (s == "INF" || s == "-INF" || s == "+INF" || s == "NaN") return true;
    const size_t e = s.find_first_of("eE");
    if (e == std::string_view::npos) return IsDecimalText(s);
    return IsDecimalText(s.substr(0, e)) && IsIntegerText(s.substr(e + 1), true);
}

// The digits without sign and leading zeros compared with a bound of the same form.
int CompareMagnitude(std::string_view digits, std::string_view bound) {
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    // Comparing text avoids overflow at any length. Without leading zeros more digits means
    // larger, and at equal length text order is numeric order: "0002147483648" shrinks to ten
    // digits and exceeds "2147483647" at the last one.
    if (digits.size() != bound.size()) return digits.size() < bound.size() ? -1 : 1;
    return digits.compare(bound);
}

// Reads s[0] unchecked, so s must have passed IsIntegerText first. The negative bound is one
// larger: "-2147483648" passes, "2147483648" does not.
bool IntInRange(std::string_view s) {
    const bool negative = s[0] == '-';
    if (s[0] == '+' || s[0] == '-') s.remove_prefix(1);
    return CompareMagnitude(s, negative ? "2147483648" : "2147483647") <= 0;
}

// Expects text that passed IsIntegerText without negatives, so "+" is the one sign left to strip.
// "+00" counts as zero and is refused as positiveInteger.
bool IsZeroMagnitude(std::string_view s) {
    if (s[0] == '+') s.remove_prefix(1);
    return s.find_first_not_of('0') == std::string_view::npos;
}

// Expects text that passed IsDecimalText. The sign is taken off by hand because std::from_chars
// does not accept a leading "+".
double DecimalValue(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    std::string t(s);
    if (!t.empty() && t[0] == '.') t.insert(0, "0");
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return negative ? -v : v;
}

// Single blanks separate; empty items stay for the caller to skip.
std::vector<std::string> SplitAtBlanks(std::string_view s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = s.find(' '); at != std::string_view::npos; at = s.find(' ', start)) {
        out.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
    out.emplace_back(s.substr(start));
    return out;
}

// The fallback is the loosest bound, 0 for minLength and the largest int32_t for maxLength, so an
// unreadable facet does not restrict the value.
int32_t FacetInt(pugi::xml_node facet, int32_t unparsable) {
    int32_t v = 0;
    return TryStrToInt(Attr(facet, "value"), v) ? v : unparsable;
}

bool CheckTypeAt(const TXsdSchema& schema, const std::string& typeName, const std::string& value,
                 int32_t depth);
bool CheckSimpleTypeNode(const TXsdSchema& schema, pugi::xml_node type, const std::string& value,
                         int32_t depth);

// The base type is checked one level deeper, so a type restricting itself ends at the limit.
bool CheckRestriction(const TXsdSchema& schema, pugi::xml_node r, const std::string& value, int32_t depth) {
    const std::string base = r.attribute("base") ? StripXsdPrefix(Attr(r, "base")) : std::string("string");
    if (base != "string" && !CheckTypeAt(schema, base, value, depth + 1)) return false;
    // Lengths are measured on the value as passed in, surrounding blanks included.
    const auto n = static_cast<int64_t>(Utf8Length(value));
    bool hasEnum = false;
    bool matched = false;
    // Length facets reject at once, while enumerations are alternatives and can be judged only
    // after the loop. Facets not named here have no effect.
    for (pugi::xml_node f = r.first_child(); f; f = f.next_sibling()) {
        if (f.type() != pugi::node_element) continue;
        const std::string_view facet = NodeLocalName(f);
        if (facet == "minLength") {
            if (n < FacetInt(f, 0)) return false;
        } else if (facet == "maxLength") {
            if (n > FacetInt(f, 2147483647)) return false;
        } else if (facet == "length") {
            int32_t len = 0;
            if (TryStrToInt(Attr(f, "value"), len) && n != len) return false;
        } else if (facet == "enumeration") {
            hasEnum = true;
            const std::string listed = Attr(f, "value");
            // With a base other than "string", numbers also match by value: for "decimal", "1.50"
            // matches a listed "1.5".
            if (listed == value || (base != "string" && IsDecimalText(value) && IsDecimalText(listed) &&
                                    DecimalValue(value) == DecimalValue(listed)))
                matched = true;
        }
    }
    return !hasEnum || matched;
}

// One accepting member is enough; named members are tried before inline ones, and a union without
// members rejects the value.
bool CheckUnion(const TXsdSchema& schema, pugi::xml_node u, const std::string& value, int32_t depth) {
    for (const std::string& member : SplitAtBlanks(Trim(Attr(u, "memberTypes"))))
        if (!member.empty() && CheckTypeAt(schema, StripXsdPrefix(member), value, depth + 1)) return true;
    for (pugi::xml_node c = u.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && NodeLocalName(c) == "simpleType" &&
            CheckSimpleTypeNode(schema, c, value, depth + 1))
            return true;
    return false;
}

// Every item must pass: "1 2 x" with item type "integer" fails at "x". A blank value has no items
// and passes.
bool CheckList(const TXsdSchema& schema, pugi::xml_node l, const std::string& value, int32_t depth) {
    const std::string item =
        l.attribute("itemType") ? StripXsdPrefix(Attr(l, "itemType")) : std::string("string");
    std::string v = value;
    for (char& c : v)
        if (c == '\t' || c == '\n') c = ' ';
    for (const std::string& part : SplitAtBlanks(Trim(v)))
        if (!part.empty() && !CheckTypeAt(schema, item, part, depth + 1)) return false;
    return true;
}

bool CheckSimpleTypeNode(const TXsdSchema& schema, pugi::xml_node type, const std::string& value,
                         int32_t depth) {
    // Past the limit the value passes, so a circular definition does not by itself cause a
    // rejection.
    if (depth > MaxXsdDepth) return true;
    if (pugi::xml_node r = Child(type, "restriction")) return CheckRestriction(schema, r, value, depth);
    if (pugi::xml_node u = Child(type, "union")) return CheckUnion(schema, u, value, depth);
    if (pugi::xml_node l = Child(type, "list")) return CheckList(schema, l, value, depth);
    return true;
}

// Built-in names are tested before the dictionary, so a schema type with the same name is not
// consulted. Built-ins see the trimmed text, named types the untrimmed value. A name found in
// neither place passes.
bool CheckTypeAt(const TXsdSchema& schema, const std::string& typeName, const std::string& value,
                 int32_t depth) {
    const std::string v = Trim(value);
    if (typeName == "string" || typeName == "anySimpleType") return true;
    if (typeName == "integer" || typeName == "long") return IsIntegerText(v, true);
    if (typeName == "int") return IsIntegerText(v, true) && IntInRange(v);
    if (typeName == "nonNegativeInteger") return IsIntegerText(v, false);
    if (typeName == "positiveInteger") return IsIntegerText(v, false) && !IsZeroMagnitude(v);
    if (typeName == "decimal") return IsDecimalText(v);
    if (typeName == "double" || typeName == "float") return IsDoubleText(v);
    if (typeName == "boolean") return v == "true" || v == "false" || v == "1" || v == "0";
    const auto it = schema.SimpleTypes.find(typeName);
    if (it != schema.SimpleTypes.end()) return CheckSimpleTypeNode(schema, it->second, value, depth);
    return true;
}

} // namespace

// "xs:string" becomes "string", while "gml:PointType" stays whole; CollectTypeSequence needs the
// kept prefix to recognise a GML base.
std::string StripXsdPrefix(std::string_view name) {
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos || SameTextAscii(name.substr(0, colon), "gml"))
        return std::string(name);
    return std::string(name.substr(colon + 1));
}

bool TXsdSchema::Load(const std::string& fileName, std::string& error) {
    error.clear();
    // Resetting the document destroys its nodes, so the dictionaries of handles must be emptied
    // along with it.
    Document.reset();
    SimpleTypes.clear();
    ComplexTypes.clear();
    FeatureSequences.clear();
    MetaDataSequence.clear();
    std::string text;
    // Reported when the file cannot be read, because ParseXml is then not run.
    std::string parseError = "az állomány nem nyitható meg";
    if (!ReadFileBytes(fileName, text) || !ParseXml(Document, text, parseError)) {
        error = "az XSD nem olvasható: " + parseError;
        return false;
    }
    const pugi::xml_node root = Document.document_element();
    if (!root || NodeLocalName(root) != "schema") {
        error = "nem XSD-állomány";
        return false;
    }
    // Types are indexed in a pass of their own, since an element may stand before the type it
    // names and CollectTypeSequence looks that type up.
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || Attr(c, "name").empty()) continue;
        if (NodeLocalName(c) == "simpleType")
            SimpleTypes[Attr(c, "name")] = c;
        else if (NodeLocalName(c) == "complexType")
            ComplexTypes[Attr(c, "name")] = c;
    }
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || NodeLocalName(c) != "element") continue;
        const std::string type = StripXsdPrefix(Attr(c, "type"));
        // The substring test accepts any namespace prefix before "_Feature".
        if (Attr(c, "substitutionGroup").find("_Feature") != std::string::npos && !type.empty())
            FeatureSequences[Attr(c, "name")] = CollectTypeSequence(type, 0);
        if (Attr(c, "name") == "metaDataProperty")
            if (pugi::xml_node list = FindMetaDataList(c))
                if (pugi::xml_node ct = Child(list, "complexType"))
                    if (pugi::xml_node seq = Child(ct, "sequence")) MetaDataSequence = ReadXsdSequence(seq);
    }
    if (FeatureSequences.empty()) {
        error = "az XSD-ben nincs objektumtípus";
        return false;
    }
    return true;
}

// Copies the list, so the result outlives a reload of the schema; sequence is left untouched when
// the type is unknown.
bool TXsdSchema::FeatureSequence(const std::string& featureType, TXsdElemArray& sequence) const {
    const auto it = FeatureSequences.find(featureType);
    if (it == FeatureSequences.end()) return false;
    sequence = it->second;
    return true;
}

// Base elements come before own ones: a type adding b and c to a base with a gives a, b, c. An
// unknown type, or a depth past the limit, gives an empty list.
TXsdElemArray TXsdSchema::CollectTypeSequence(const std::string& typeName, int32_t depth) const {
    TXsdElemArray result;
    const auto it = ComplexTypes.find(typeName);
    if (depth > MaxXsdDepth || it == ComplexTypes.end()) return result;
    pugi::xml_node holder = it->second;
    if (pugi::xml_node content = Child(holder, "complexContent")) {
        holder = Child(content, "extension");
        if (!holder) return result;
        const std::string base = StripXsdPrefix(Attr(holder, "base"));
        // A GML base ends the climb, so its elements do not appear in the list.
        if (!base.starts_with("gml:")) result = CollectTypeSequence(base, depth + 1);
    }
    if (pugi::xml_node seq = Child(holder, "sequence")) {
        TXsdElemArray own = ReadXsdSequence(seq);
        result.insert(result.end(), own.begin(), own.end());
    }
    return result;
}

bool CheckXsdType(const TXsdSchema& schema, const std::string& typeName, const std::string& value) {
    return CheckTypeAt(schema, typeName, value, 0);
}

std::string XsdPathForFormat(const std::string& exportFormat) {
    if (!SameTextAscii(exportFormat, "eing28")) return {};
    const std::filesystem::path path = std::filesystem::path(FactoryTemplateFolder()) / "eing_28.xsd";
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path.string() : std::string();
}

namespace {
struct TXsdCache {
    std::unique_ptr<TXsdSchema> Schema;
    std::string FileName;
    std::filesystem::file_time_type Time;
};
TXsdCache& XsdCache() {
    static TXsdCache cache; // freed when the program ends
    return cache;
}
} // namespace

// The returned pointer is valid until a later call reloads the schema, so it should not be kept
// across calls.
const TXsdSchema* GetCachedXsdSchema(const std::string& fileName, std::string& error) {
    error.clear();
    TXsdCache& cache = XsdCache();
    std::error_code ec;
    // Read before loading, so a file changed during the load has a different time at the next call
    // and is loaded again.
    const auto time = std::filesystem::last_write_time(fileName, ec);
    if (cache.Schema && cache.FileName == fileName && !ec && time == cache.Time) return cache.Schema.get();
    // Dropped before the load: after a failure the cache is empty and the next call tries again.
    cache.Schema.reset();
    auto schema = std::make_unique<TXsdSchema>();
    if (!schema->Load(fileName, error)) return nullptr;
    cache.Schema = std::move(schema);
    cache.FileName = fileName;
    cache.Time = time;
    return cache.Schema.get();
}
