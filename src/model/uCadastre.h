#pragma once
// The survey land register of a map made from a data-service package: properties with their basic
// data, subparcels, quality classes and title-sheet entries, read from the land-register XML of a
// delivery and kept in the map file. Numbers the register may omit are -1 when unknown; readers
// store -1 for a missing or unreadable number and writers treat every negative value as unknown.
#include "model/uErrors.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The role of a property: part of the change area, or a neighbour.
enum TCadSzerep : int32_t { fszValtozasi = 0, fszSzomszed = 1 };

// "változási terület" or "szomszéd".
const char* CadRoleName(TCadSzerep role);

// One quality-class line of a subparcel.
struct TCadMinOszt {
    std::string Class;
    double Area = -1;
    double Ak = -1; // cadastral income (gold crown)
    std::string Decision;
};

struct TCadAlreszlet {
    std::string Mark;
    std::string LandUse;
    std::string Exempt; // names of the withdrawn parts joined with ", "
    double Area = -1;
    double Ak = -1;
    std::string Decision;
    std::vector<TCadMinOszt> Classes;
};

// One entry of a title sheet; part II holds the ownership entries.
struct TCadBejegyzes {
    int32_t Part = 0;
    std::string No;
    std::string Type;
    std::string Code;
    std::string Subject;
    std::string Decision;
    std::string Note; // line breaks as LF
    std::string HolderType;
    std::string Name;
    std::string BirthName;
    std::string MotherName;
    std::string BirthYear;
    std::string RegNo;
    std::string Address;
    std::string Status;
    int64_t ShareNum = 0;
    int64_t ShareDen = 0; // 0 or less: no share given
};

class TCadIngatlan {
public:
    std::string Settlement;
    int32_t SettlementId = 0; // 0 unknown
    std::string Location;     // "BELTERULET", "KULTERULET", "ZARTKERT" or what the file gives
    std::string Hrsz;
    std::string Type;
    std::string Kind; // a condominium unit's begins with "EOI"
    std::string SheetType;
    std::string Address; // joined with "; "
    std::string Purpose;
    double Area = 0;
    double Ak = 0;
    std::string Decision;
    TCadSzerep Role = fszValtozasi;
    std::string Source; // case number of the package, else the package's or file's name
    std::vector<TCadAlreszlet> Subparcels;
    std::vector<TCadBejegyzes> Entries; // part I, then II, then III, each in file order
};

// Properties held elsewhere; not owned.
using TCadIngatlanArray = std::vector<TCadIngatlan*>;

class TCadastre {
public:
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }
    // Throws std::out_of_range outside 0..Count-1.
    TCadIngatlan* GetItem(int32_t index) const { return Items.at(static_cast<size_t>(index)).get(); }
    void Clear();
    // Merges by CadParcelKey: change-area data are never replaced by neighbour data, otherwise the
    // later property wins and keeps the earlier one's place.
    void Add(std::unique_ptr<TCadIngatlan> property);
    // Appends without merging (a map file keeps duplicates as they were saved).
    void Append(std::unique_ptr<TCadIngatlan> property);
    // Moves every property of other in through Add; other is left empty. Itself: nothing.
    void MergeFrom(TCadastre& other);
    // The first property of the settlement id, location code and parcel number (blanks and case
    // of the number ignored); nullptr when none.
    TCadIngatlan* FindParcel(int32_t settlementId, int32_t locationCode, std::string_view hrsz) const;
    int32_t CountByRole(TCadSzerep role) const;
    // Change area first, then neighbours, by settlement, location code and parcel number; equal
    // ones keep their list order.
    TCadIngatlanArray SortedItems(bool changeAreaOnly) const;
    // Taken anew by every change of the list, unique in the run: a register that was loaded or
    // cleared since a stamp was read shows another one, without comparing a large register.
    uint64_t Stamp() const { return FStamp; }

private:
    void Changed();
    std::vector<std::unique_ptr<TCadIngatlan>> Items;
    std::unordered_map<std::string, size_t> FirstByKey; // key -> index of its first property
    uint64_t FStamp = 0;
};

// ---- keys, order and texts

// Negative, zero or positive as parcel number a sorts before, with or after b: pieces between "/"
// pairwise, integers by value and before text, text ASCII case-insensitively; fewer pieces first.
int CompareHrsz(std::string_view a, std::string_view b);
// Settlement id, "|", location upper-cased, "|", parcel number without blanks upper-cased; with
// settlement id 0 the upper-cased settlement name stands in front.
std::string CadParcelKey(const TCadIngatlan& property);
// 3719 "BELTERULET", 3720 "KULTERULET", 3721 "ZARTKERT" (any case), else 0.
int32_t CadLocationCode(const TCadIngatlan& property);
int32_t CadLocationCode(std::string_view location);
// "belterület", "külterület", "zártkert"; any other word unchanged.
std::string CadLocationText(std::string_view location);
bool IsEoiProperty(const TCadIngatlan& property);
// By role, settlement (Unicode case-insensitively), location code, parcel number.
int CompareCadProperties(const TCadIngatlan& a, const TCadIngatlan& b);

// Blanks removed and a decimal comma read as a point; -1 when empty or not a number.
double ParseCadNumber(std::string_view text);
// Report display: empty for a negative value, a whole number without decimals, else up to 2
// decimals with a decimal comma.
std::string FormatCadArea(double value);
// Report display: empty for a negative value, else up to 2 decimals with a decimal comma.
std::string FormatCadAk(double value);
// Files and spreadsheet values: empty for a negative value, a whole number without decimals,
// else up to the given decimals with ".".
std::string FormatCadNumInv(double value, int32_t decimals);
// "1/2"; empty when no share is given.
std::string CadShareText(const TCadBejegyzes& entry);

// ---- the map file's "Cadastre" element

// Appends a "Cadastre" element with one "Parcel" child per property; nothing when there is none.
void SaveCadastreToMap(const TCadastre& cadastre, pugi::xml_node root);
// Empties the register, then reads the root's first "Cadastre" element, when present.
void LoadCadastreFromMap(TCadastre& cadastre, pugi::xml_node root);

// ---- land-register XML deliveries

class ECadastreXml : public EVelmError {
public:
    using EVelmError::EVelmError;
};

// Reads one land-register XML document (root "ingatlanok") into the register with the role and
// the source text; returns the number of properties handed to Add. Throws ECadastreXml with the
// parser's message for malformed text and for another root; nothing of such a text is taken.
// External entities are never resolved.
int32_t ReadCadastreXml(TCadastre& cadastre, std::string_view xml, TCadSzerep role,
                        const std::string& source);
// The same from a file; a file that cannot be read throws ECadastreXml.
int32_t ReadCadastreXmlFile(TCadastre& cadastre, const std::string& fileName, TCadSzerep role,
                            const std::string& source);
// The file name (without folder, lower case) begins with "foldmeresi_foldkonyv" and ends in ".xml".
bool IsCadastreFileName(std::string_view fileName);
// The lower-cased file name contains "_szomszedok".
bool IsNeighbourCadastreFile(std::string_view fileName);
