#pragma once
// The land-register data of a map made from a data-service package. Until the land register is
// read into its own structures, each property element of the map file is kept as read and written
// back unchanged, so no data a user received is lost.
#include "model/uErrors.h"

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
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

// ---- land-register XML deliveries

// The role of a property: part of the change area, or a neighbour.
enum TCadSzerep : int32_t { fszValtozasi = 0, fszSzomszed = 1 };

class ECadastreXml : public EVelmError {
public:
    using EVelmError::EVelmError;
};

// Reads one land-register XML document (root "ingatlanok") into the store with the role and the
// source text; returns the number of properties taken in. Throws ECadastreXml for text that is
// not XML or has another root. The properties themselves are not taken in yet (0): the delivery
// stays where it came from, so nothing is lost.
int32_t ReadCadastreXml(TCadastre& cadastre, std::string_view xml, TCadSzerep role,
                        const std::string& source);
// The file name (without folder, lower case) begins with "foldmeresi_foldkonyv" and ends in ".xml".
bool IsCadastreFileName(std::string_view fileName);
// The lower-cased file name contains "_szomszedok".
bool IsNeighbourCadastreFile(std::string_view fileName);
