#pragma once
// The owners list of a rights-of-way procedure: the land-register properties of a map, the ones in
// its change area, one row per owner and parcel with shares, land use, legal status, birth data and
// a split address, and the ODS list written from the template "vezetekjog_tulajdonoslista.ods".
#include "reports/office/uOdtFill.h"

#include <string>
#include <vector>

class TMapDoc;
class TCadIngatlan;
class TCadBejegyzes;

inline constexpr const char* VjOwnersTemplate = "vezetekjog_tulajdonoslista.ods";

// One row of the list; the names are the spreadsheet's keys.
struct TVjOwnerRow {
    std::string telepules, hrsz, hanyad, muvag, jogallas, nev, szulev, anyja, irsz, cim_telepules, cim_utca;
};
using TVjOwnerRows = std::vector<TVjOwnerRow>;

// The properties of the map's land register other than condominium units, by settlement, HRSZ and
// location. Not owned.
std::vector<const TCadIngatlan*> ListCadastreProperties(const TMapDoc& map);
// Replaces keys by the CadParcelKey of every property whose parcel polygon's inside point lies in
// the change area; baseline: the map's baseline as a document, or nullptr.
void ChangeAreaParcelKeys(const TMapDoc& map, const TMapDoc* baseline, std::vector<std::string>& keys);

// "a.Kivett árok, szántó": the property's subparcels' land uses.
std::string LandUseText(const TCadIngatlan& property);
// The entry's status in lower case, else "tulajdonos" / "vagyonkezelő" / the code.
std::string OwnerRightText(const TCadBejegyzes& entry);
// "1011 BUDAPEST I., Fő utca 1." gives "1011", "Budapest I.", "Fő utca 1.".
void SplitOwnerAddress(const std::string& address, std::string& postcode, std::string& settlement,
                       std::string& street);
// An all-capital text in title case, Roman numerals kept; any other text unchanged.
std::string TitleCaseIfUpper(const std::string& text);

// One row per owner and property in the given order; one person's entries on a property merge.
TVjOwnerRows BuildOwnerRows(const std::vector<const TCadIngatlan*>& properties);
// Fills the template's sheet "Ugyfel_lista" with the rows and the document placeholders values and
// writes outputPath; the placeholders without value go to missing. Throws the filler's EVelmError.
void WriteOwnersOds(const TVjOwnerRows& rows, const std::string& templatePath, const std::string& outputPath,
                    const TSheetValues& values, std::vector<std::string>& missing);
// The user's copy of the template when it exists and factoryOnly is false, else the factory one.
std::string OwnersTemplatePath(bool factoryOnly);
