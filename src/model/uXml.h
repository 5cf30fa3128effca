#pragma once
// The attribute and element access every XML reader and writer of the system uses. Children are
// matched by local name, so readers accept elements with or without a namespace prefix.
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>

std::string GetAttr(pugi::xml_node element, const char* name, std::string_view def = {});
double GetFloatAttr(pugi::xml_node element, const char* name, double def);
int32_t GetIntAttr(pugi::xml_node element, const char* name, int32_t def);
bool GetBoolAttr(pugi::xml_node element, const char* name, bool def);

void SetAttr(pugi::xml_node element, const char* name, std::string_view value);
void SetFloatAttr(pugi::xml_node element, const char* name, double v, int32_t decimals);
void SetIntAttr(pugi::xml_node element, const char* name, int32_t n);
void SetBoolAttr(pugi::xml_node element, const char* name, bool b);

std::string_view NodeLocalName(pugi::xml_node node);
pugi::xml_node FirstChild(pugi::xml_node node, std::string_view name = {});
pugi::xml_node NextSibling(pugi::xml_node node, std::string_view name = {});
pugi::xml_node AddChild(pugi::xml_node parent, const char* name);
std::string NodeTextTrim(pugi::xml_node node);

// Parses XML text without resolving external entities (pugixml never does); false with a
// Hungarian reason on malformed input.
bool ParseXml(pugi::xml_document& doc, std::string_view text, std::string& errorText);
// The document as UTF-8 text with a declaration, indented by two blanks.
std::string XmlToString(const pugi::xml_document& doc);
