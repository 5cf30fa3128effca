#include "model/uCadastre.h"

#include "model/uFiles.h"
#include "model/uText.h"
#include "model/uXml.h"

#include <sstream>

void SaveCadastreToMap(const TCadastre& cadastre, pugi::xml_node root) {
    if (cadastre.Parcels.empty()) return;
    pugi::xml_node section = AddChild(root, "Cadastre");
    for (const std::string& text : cadastre.Parcels) {
        pugi::xml_document part;
        if (!part.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
            continue;
        for (pugi::xml_node n = part.first_child(); n; n = n.next_sibling()) section.append_copy(n);
    }
}

void LoadCadastreFromMap(TCadastre& cadastre, pugi::xml_node root) {
    cadastre.Clear();
    pugi::xml_node section = FirstChild(root, "Cadastre");
    for (pugi::xml_node p = FirstChild(section, "Parcel"); p; p = NextSibling(p, "Parcel")) {
        std::ostringstream out;
        p.print(out, "", pugi::format_raw, pugi::encoding_utf8);
        cadastre.Parcels.push_back(out.str());
    }
}

int32_t ReadCadastreXml(TCadastre& /*cadastre*/, std::string_view xml, TCadSzerep /*role*/,
                        const std::string& /*source*/) {
    pugi::xml_document doc;
    std::string reason;
    if (!ParseXml(doc, xml, reason)) throw ECadastreXml("A földkönyvi XML hibás: " + reason);
    if (NodeLocalName(doc.document_element()) != "ingatlanok")
        throw ECadastreXml("A földkönyvi XML gyökéreleme nem \"ingatlanok\".");
    return 0;
}

bool IsCadastreFileName(std::string_view fileName) {
    const std::string lower = LowerAscii(BaseNameOf(fileName));
    return lower.starts_with("foldmeresi_foldkonyv") && lower.ends_with(".xml");
}

bool IsNeighbourCadastreFile(std::string_view fileName) {
    return LowerAscii(fileName).find("_szomszedok") != std::string::npos;
}
