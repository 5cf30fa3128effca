#pragma once
// The land-register data of a map made from a data-service package. Until the land register is
// read into its own structures, each property element of the map file is kept as read and written
// back unchanged, so no data a user received is lost.
#include <pugixml.hpp>
#include <string>
#include <vector>

class TCadastre {
public:
    int32_t Count() const { return static_cast<int32_t>(Parcels.size()); }
    void Clear() { Parcels.clear(); }

    // Each property ("Parcel" element) as XML text.
    std::vector<std::string> Parcels;
};

// Appends a "Cadastre" element with one "Parcel" child per property; nothing when there is none.
void SaveCadastreToMap(const TCadastre& cadastre, pugi::xml_node root);
// Empties the data, then reads the "Parcel" children of the root's "Cadastre" element, when present.
void LoadCadastreFromMap(TCadastre& cadastre, pugi::xml_node root);
