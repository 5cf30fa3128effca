#include "model/uXml.h"

#include "model/uText.h"

#include <sstream>

std::string GetAttr(pugi::xml_node element, const char* name, std::string_view def) {
    if (!element) return std::string(def);
    pugi::xml_attribute a = element.attribute(name);
    if (!a) return std::string(def);
    return a.value();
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

bool GetBoolAttr(pugi::xml_node element, const char* name, bool def) {
    if (!element) return def;
    pugi::xml_attribute a = element.attribute(name);
    if (!a || !*a.value()) return def;
    std::string v = LowerAscii(a.value());
    return v == "1" || v == "true" || v == "igen";
}

void SetAttr(pugi::xml_node element, const char* name, std::string_view value) {
    pugi::xml_attribute a = element.attribute(name);
    if (!a) a = element.append_attribute(name);
    a.set_value(std::string(value).c_str());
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

std::string_view NodeLocalName(pugi::xml_node node) {
    std::string_view n = node.name();
    size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

namespace {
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

std::string NodeTextTrim(pugi::xml_node node) {
    if (!node) return {};
    return Trim(node.text().get());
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
} // namespace

bool ParseXml(pugi::xml_document& doc, std::string_view text, std::string& errorText) {
    errorText.clear();
    pugi::xml_parse_result r = doc.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (r) return true;
    errorText = "hibás XML (" + std::to_string(r.offset) + ". bájt): " + ParseStatusText(r.status);
    return false;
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

std::string XmlToString(const pugi::xml_document& doc) {
    std::string text;
    TStringWriter writer(text);
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return text;
}
