#pragma once
// Surveyors' point lists: one point a line with number, easting (Y), northing (X), and optionally
// height, code and description, in UTF-8, UTF-16 or Windows-1250, separated by ";", TAB, "," or
// blanks. Recognises the separator and the column roles (tuned to the EOV grid) and creates or
// updates the points of a document.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMapDoc;

enum TPtSep : int32_t { psAuto = 0, psSemicolon = 1, psTab = 2, psComma = 3, psSpace = 4 };
enum TPtColRole : int32_t { pcSkip = 0, pcNo = 1, pcY = 2, pcX = 3, pcZ = 4, pcCode = 5, pcDesc = 6 };
using TPtColRoles = std::vector<TPtColRole>;

// Encodings by their stored number.
enum TPtEncoding : int32_t { peAuto = 0, peUtf8 = 1, peCp1250 = 2 };

// The keyword a role is stored as and the caption the user sees, by role.
const char* PointRoleKeyword(TPtColRole role);
const char* PointRoleCaption(TPtColRole role);
// "UTF-8" or "Windows-1250".
const char* PointEncodingName(TPtEncoding encoding);

struct TPointImportOpts {
    TPtSep Sep = psAuto;
    int32_t Skip = 0; // first lines left out
    TPtColRoles Roles;
    int32_t Layer = -1;   // layer of new points, -1 none
    int32_t Existing = 0; // a number already in the map: 0 a new point, 1 skip the line, 2 update the point
};

// The file's lines as UTF-8. A UTF-16 file (either byte order mark) is read as such and reports
// UTF-8; an automatic encoding is UTF-8 when the bytes are well-formed UTF-8, else Windows-1250.
// Throws EVelmError when the file cannot be read.
std::vector<std::string> LoadPointListLines(const std::string& fileName, TPtEncoding encoding,
                                            TPtEncoding& used);
// Not empty and not a comment ("#", "*" or "/" first) once trimmed.
bool IsPointDataLine(std::string_view line);
// The trimmed line's fields; a field may be double-quoted. psAuto picks per line ";", TAB, "," or
// blanks, whichever the line holds first in that order; psSpace takes any run of blanks as one (a
// no-break space stays inside its field). With joinGroups (blank-separated lines only, see
// PointListGrouping) a number written in blank-separated digit groups becomes one field again:
// from the second field on, a lead of one to three digits followed by a field of exactly three
// digits, which may carry the decimals ("650" "123,45" -> "650 123,45"); at most two such numbers a
// line, the coordinates.
std::vector<std::string> SplitPointFields(std::string_view line, TPtSep sep, bool joinGroups = false);
// A number as users type it (TryReadTypedFloat): "." or "," as the decimal separator, the digits
// optionally grouped by blanks or no-break spaces ("650 000,12", as Hungarian spreadsheets write it).
bool ParsePointNumber(std::string_view text, double& value);

// How a blank-separated list's digit groups are read. Blanks cannot both separate the columns and
// group the digits, so joining is tried only where the plain reading finds no easting and northing
// column in the EOV ranges.
enum TPtGroupKind : int32_t {
    pgNone,    // read as split
    pgJoined,  // joining the groups gives both EOV columns: the lines are read joined
    pgSuspect, // joining gives one EOV column only: the numbers look grouped, another separator is asked for
};
struct TPtGrouping {
    TPtGroupKind Kind = pgNone;
    std::string Sample; // the first joined number of the sample, as written ("650 123,45")
};
TPtGrouping PointListGrouping(const std::vector<std::string>& lines, int32_t skip, TPtSep sep);
// Where no number column reads: the first data line's easting or northing field (the second field
// when the roles have none) that holds a digit but does not read as a number, named with its line,
// column and the forms that read; empty when there is none.
std::string UnreadPointNumberNote(const std::vector<std::string>& lines, int32_t skip, TPtSep sep,
                                  const TPtColRoles& roles);

// The separator of the data lines from skip on (never psAuto); an explicit one is returned.
TPtSep GuessPointSeparator(const std::vector<std::string>& lines, int32_t skip, TPtSep sep);
// The largest field count among the first limit data lines from skip on (joined as PointListGrouping
// says).
int32_t PointListColumnCount(const std::vector<std::string>& lines, int32_t skip, TPtSep sep, int32_t limit);
TPtColRoles GuessPointRoles(const std::vector<std::string>& lines, int32_t skip, TPtSep sep);
// Every role once at most, and number, Y and X present; else false with the message.
bool ValidatePointRoles(const TPtColRoles& roles, std::string& message);
// "no,y,x,z" and back; an unknown item reads as pcSkip.
std::string PointRolesToText(const TPtColRoles& roles);
TPtColRoles PointRolesFromText(std::string_view text);

// Imports the data lines from opts.Skip on (joined as PointListGrouping says) in one undo step
// "Pontlista import", taken back again when no point was added or updated. Throws EVelmError, before any
// change, when number, Y or X has no column; a failure during the import takes the step back too.
void ImportPointList(TMapDoc& doc, const std::vector<std::string>& lines, const TPointImportOpts& opts,
                     int32_t& added, int32_t& updated, int32_t& skipped);
