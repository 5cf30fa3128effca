#include "model/uCadastre.h"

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
