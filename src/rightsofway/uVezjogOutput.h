#pragma once
// The files of the rights-of-way work made from a computed report: the area statement (an ODS
// spreadsheet with a cover sheet and the states before and after), the TKCS list (code page 1250,
// CR LF) and the right holders list beside the templates. Areas are whole m², lengths metres.
#include "reports/office/uOdtFill.h"

#include <string>
#include <utility>
#include <vector>

class TMapDoc;
class TVezjogReport;
class TVjParcel;

inline constexpr const char* VjStatementTemplate = "vezetekjog_teruletkimutatas.ods";
inline constexpr const char* VjHoldersFile = "vezetekjog_jogosultak.csv";

// The user template folder's file of that name when it exists and factory is false, else the
// factory folder's.
std::string OwnOrFactoryTemplate(const char* name, bool factory);
// The user's own copy of the statement template when it exists and factory is false, else the
// factory one.
std::string StatementTemplatePath(bool factory);

// Adds or sets the statement's document placeholders in values (name=value lines).
void StatementPlaceholders(const TMapDoc& map, const TVezjogReport& report, TSheetValues& values);
// Fills the template's sheets "Valtozas_elott" and "Valtozas_utan" with the parcels and writes the
// output; the placeholders without value are appended to missing. Throws the filler's EVelmError
// (no ODS package, a missing sheet, no sample block, a file error); nothing is written then.
void BuildAreaStatement(const TMapDoc& map, const TVezjogReport& report, const std::string& templatePath,
                        const std::string& outputPath, const TSheetValues& values,
                        std::vector<std::string>& missing);

// The distinct non-empty texts (letter case ignored) in their order, joined by ", ".
std::string JoinDistinctTexts(const std::vector<std::string>& texts);
// The HRSZ of every parcel in statement order, joined by ", ".
std::string DefaultHrszList(const TVezjogReport& report);
// Transformer + poles (1 m² each) + the rest of the zone, per voltage row when there are two or more.
int64_t ParcelRightOfWayArea(const TVjParcel& parcel);
// The owners' lines of a parcel for the statement, owners separated by an empty line.
std::string OwnersText(const TVjParcel& parcel);
// "0.4 kV-os földkábel" gives {"0.4 kV", "földkábel"}; a text without a "kV-os" part is all kind.
std::pair<std::string, std::string> SplitLineType(const std::string& text);

// "Hrsz;Ingatlan (nm);vezetékjog (nm)" and one line per parcel, every line ending in CR LF.
std::string TkcsCsvText(const TVezjogReport& report);
// Writes the TKCS text as code page 1250 through the atomic writer: a failure keeps the old file
// and throws EVelmError with a Hungarian message.
void WriteTkcsCsv(const TVezjogReport& report, const std::string& path);
// The proposed file name, such as "TKCS_xxxxxxx_Eger_bt_kt_KIF_KOF.csv".
std::string VezjogTkcsFileName(const TMapDoc& map, const TVezjogReport& report);

// ---- right holders

struct TVjJogosult {
    std::string Nev;
    std::string Cim;
    bool Factory = false; // a row of the factory list, which is read only
};
using TVjJogosultArray = std::vector<TVjJogosult>;

// The factory rows first, then the own ones; a missing file adds nothing; an empty name or one
// listed before (ignoring case) is skipped.
TVjJogosultArray LoadHolders(const std::string& factoryFile, const std::string& ownFile);
// Writes the own rows (";" in a name becomes ",") through the atomic writer, creating the folder;
// with no own row deletes the file. Throws EVelmError when it cannot.
void SaveOwnHolders(const std::string& ownFile, const TVjJogosultArray& holders);
// The own list in the user template folder, and the factory list.
std::string HoldersFilePath();
std::string FactoryHoldersFilePath();
