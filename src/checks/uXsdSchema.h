#pragma once
// The small subset of XML Schema the E-ING exchange schema uses, read into a flat model: for every
// feature type (a top-level element of the "_Feature" substitution group) the ordered element list
// of its type with the elements of its non-GML base types first, the element list of the metadata
// block and the named simple types; and one value test against a built-in or named simple type.
// Names match exactly; XSD element names by local name, so any prefix bound to XML Schema works.
// Type inheritance and nested simple types are followed at most 16 levels deep.
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One element declaration of a sequence (maxOccurs and attributes are not read).
struct TXsdElem {
    std::string Name;
    std::string TypeName = "string"; // namespace prefix removed unless it is "gml"
    int32_t MinOccurs = 1;
    bool Nillable = false;
};
using TXsdElemArray = std::vector<TXsdElem>;

class TXsdSchema {
public:
    // False with the reason ("az XSD nem olvasható: …", "nem XSD-állomány", "az XSD-ben nincs
    // objektumtípus"); every call starts from an empty model.
    bool Load(const std::string& fileName, std::string& error);
    bool FeatureSequence(const std::string& featureType, TXsdElemArray& sequence) const;

    pugi::xml_document Document; // the dictionaries point into it
    std::unordered_map<std::string, pugi::xml_node> SimpleTypes;
    std::unordered_map<std::string, pugi::xml_node> ComplexTypes;
    std::unordered_map<std::string, TXsdElemArray> FeatureSequences;
    TXsdElemArray MetaDataSequence;

private:
    TXsdElemArray CollectTypeSequence(const std::string& typeName, int32_t depth) const;
};

// The name without its namespace prefix, unless the prefix is "gml" (ASCII case ignored).
std::string StripXsdPrefix(std::string_view name);
// Whether value passes the built-in or named simple type; types the schema does not define pass.
bool CheckXsdType(const TXsdSchema& schema, const std::string& typeName, const std::string& value);
// The schema of an export format: "eing28" has "eing_28.xsd" of the factory template folder when
// that file exists; empty otherwise.
std::string XsdPathForFormat(const std::string& exportFormat);
// One schema kept for the process, reloaded when another file is asked for or the file's
// modification time changed; nullptr with Load's error text. Callers never free it.
const TXsdSchema* GetCachedXsdSchema(const std::string& fileName, std::string& error);
