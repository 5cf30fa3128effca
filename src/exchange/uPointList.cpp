/*
 * Reads a text file into lines, works out how the lines split into columns and what the columns
 * hold, and writes the points into a map document. The guesses build on each other: the separator
 * comes first, then whether blank-separated digit groups are joined, then the column roles from
 * statistics over a sample of lines. Nothing is remembered between calls, so the separator and the
 * grouping are worked out anew from the lines, the skip count and the separator setting. Column
 * numbers in the roles therefore fit an import only when it gets the same three. The import alone
 * changes the document, inside one undo step.
 */
#include "exchange/uPointList.h"

#include "exchange/dxf/uDxfFile.h"
#include "exchange/uShp.h"
#include "model/uCodePage.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>
#include <unordered_map>

namespace {

// Indexed by the value of TPtColRole, so the order must follow the enum. Stored texts hold these
// words: once one is changed, older texts read as pcSkip at that column.
const char* const RoleKeywords[] = {"-", "no", "y", "x", "z", "code", "desc"};
const char* const RoleCaptions[] = {"—",   "Pontszám", "Y (kelet)", "X (észak)", "Z (magasság)",
                                    "Kód", "Leírás"};
// The bound for both arrays above; it has to grow with them and with the enum.
constexpr int32_t RoleCount = 7;

// Separator recognition looks at this many data lines, role recognition at this many qualifying ones.
constexpr size_t SeparatorSample = 50;
constexpr size_t RoleSample = 20;

// Empty lines are kept, so an index plus one is the line number in the file: "a\r\n\nb" gives "a",
// "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF is one break; counted as two, it would put an empty line after each line and shift
        // the reported line numbers.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Only a last line without a break is left to add; a text that ends in a break gets no extra
    // empty line.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The data lines from skip on, at most limit of them.
std::vector<const std::string*> DataLines(const std::vector<std::string>& lines, int32_t skip, size_t limit) {
    // The pointers lead into the caller's vector and hold only while that is left unchanged.
    std::vector<const std::string*> out;
    // skip counts lines of the file, comments and empty ones included, while limit counts data
    // lines only. A negative skip is taken as 0.
    for (size_t i = static_cast<size_t>(std::max(skip, 0)); i < lines.size() && out.size() < limit; ++i)
        if (IsPointDataLine(lines[i])) out.push_back(&lines[i]);
    return out;
}

bool IsNumber(std::string_view s) {
    double v;
    return ParsePointNumber(s, v);
}

// A field holding two numbers side by side, such as "650000,45 240000" split at the comma. A field
// that reads whole with a decimal point ("650 123.45") is one number grouped by blanks: a comma can
// then only be the separator.
bool HasNumberPairAroundSpace(const std::string& field) {
    if (double v; field.find('.') != std::string::npos && ParsePointNumber(field, v)) return false;
    // "650000,45 240000,10" split at the comma has "45 240000" as its middle field: the decimals
    // of one number beside the start of the next, so the comma was a decimal sign.
    const std::vector<std::string> parts = SplitPointFields(field, psSpace);
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        if (IsNumber(parts[i]) && IsNumber(parts[i + 1])) return true;
    return false;
}

bool HasLetter(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, the bytes of accented UTF-8 letters are negative and would fail
        // the test for 128 and above.
        const auto u = static_cast<unsigned char>(c);
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 128;
    });
}

struct TColumnStats {
    int32_t Numbers = 0;
    int32_t Whole = 0;
    // The limits start crossed over, so the first number read sets both.
    double Min = std::numeric_limits<double>::max();
    double Max = std::numeric_limits<double>::lowest();
    int32_t WithLetters = 0;
};

// The column statistics over the first qualifying lines: data lines of two fields at least whose
// second field is a number.
struct TListStats {
    // As wide as the widest qualifying line. A shorter line adds nothing to the columns it lacks,
    // which keeps their Numbers below Qualifying.
    std::vector<TColumnStats> Columns;
    int32_t Qualifying = 0;
    std::string Joined; // the first field that joining made, as written

    // One missing or unreadable field in the sample is enough to fail: 19 numbers in 20 qualifying
    // lines are not a numeric column.
    bool AllNumeric(int32_t c) const {
        return Qualifying > 0 && c < static_cast<int32_t>(Columns.size()) && Columns[c].Numbers == Qualifying;
    }
    bool InRange(int32_t c, double lo, double hi) const {
        return AllNumeric(c) && lo <= Columns[c].Min && Columns[c].Max <= hi;
    }
};

// The EOV ranges of eastings and northings.
constexpr double EovYMin = 400000, EovYMax = 950000, EovXMin = 10000, EovXMax = 400000;

bool AllDigits(std::string_view s) {
    // all_of is true for an empty text, hence the separate test.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "123", "123,45" or "123.45": the last group of a number written with blank-separated groups.
bool IsDigitGroup(std::string_view f) {
    const size_t dec = f.find_first_of(".,");
    if (dec == std::string_view::npos) return f.size() == 3 && AllDigits(f);
    // The separator at index 3 means at least four characters, so substr(4) stays within the text.
    // "123," fails because no digit follows the separator.
    return dec == 3 && AllDigits(f.substr(0, 3)) && AllDigits(f.substr(4));
}

// The fields of a blank-separated line with the coordinates' digit groups joined again.
std::vector<std::string> JoinDigitGroups(std::vector<std::string> fields, std::string* first) {
    std::vector<std::string> out;
    out.reserve(fields.size());
    // Counts the joined numbers of this line: "12 650 123,45 240 456,78 101" becomes "12", "650
    // 123,45", "240 456,78" and "101".
    int32_t joined = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        // The first field is left alone, or point 101 in "101 650 123,45" would swallow the 650.
        // The limit of two keeps whatever follows the coordinates as it was split.
        if (i > 0 && joined < 2 && fields[i].size() <= 3 && AllDigits(fields[i]) && i + 1 < fields.size() &&
            IsDigitGroup(fields[i + 1])) {
            out.push_back(fields[i] + ' ' + fields[i + 1]);
            if (first && first->empty()) *first = out.back();
            ++joined;
            // The second group is used up; without this step it would appear again as a field of
            // its own.
            ++i;
            continue;
        }
        out.push_back(std::move(fields[i]));
    }
    return out;
}

TListStats ListStats(const std::vector<std::string>& lines, int32_t skip, TPtSep use, bool join) {
    TListStats st;
    for (const std::string* line : DataLines(lines, skip, lines.size())) {
        // The limit counts qualifying lines, not lines looked at, so headers and other unfit lines
        // do not use up the sample.
        if (st.Qualifying == static_cast<int32_t>(RoleSample)) break;
        const auto fields = SplitPointFields(*line, use, join);
        double second = 0;
        if (fields.size() < 2 || !ParsePointNumber(fields[1], second)) continue;
        ++st.Qualifying;
        // Splits the line once more without joining, just to learn the text of the first joined
        // number. Joined stays empty when no sampled line had groups to join, which
        // PointListGrouping relies on.
        if (join && st.Joined.empty()) JoinDigitGroups(SplitPointFields(*line, use), &st.Joined);
        if (st.Columns.size() < fields.size()) st.Columns.resize(fields.size());
        for (size_t c = 0; c < fields.size(); ++c) {
            double v;
            TColumnStats& cs = st.Columns[c];
            if (ParsePointNumber(fields[c], v)) {
                ++cs.Numbers;
                // Goes by the spelling, not the value: "12.00" is not whole. This is what later
                // tells heights from codes.
                cs.Whole += fields[c].find_first_of(".,") == std::string::npos;
                cs.Min = std::min(cs.Min, v);
                cs.Max = std::max(cs.Max, v);
            } else if (HasLetter(fields[c])) {
                ++cs.WithLetters;
            }
        }
    }
    return st;
}

// The first later column in the EOV easting range and the first in the northing range, -1 each
// when there is none.
void FindEovColumns(const TListStats& st, int32_t n, int32_t& y, int32_t& x) {
    y = x = -1;
    for (int32_t c = 1; c < n; ++c) {
        // A column taken as the easting is not tried as the northing, so the two can never be the
        // same column.
        if (y < 0 && st.InRange(c, EovYMin, EovYMax)) {
            y = c;
        } else if (x < 0 && st.InRange(c, EovXMin, EovXMax)) {
            x = c;
        }
    }
}

int32_t FirstColumnOf(const TPtColRoles& roles, TPtColRole role) {
    for (size_t i = 0; i < roles.size(); ++i)
        if (roles[i] == role) return static_cast<int32_t>(i);
    return -1;
}

// Takes the step back when the import ends by an error.
class TImportStep {
public:
    explicit TImportStep(TMapDoc& doc) : Doc(doc) { Doc.PushUndo("Pontlista import", false); }
    // Also runs when an exception leaves the import, and when the import ends without calling Keep
    // because no point came of it.
    ~TImportStep() {
        if (!Done) Doc.RevertToLastUndo();
    }
    TImportStep(const TImportStep&) = delete;
    TImportStep& operator=(const TImportStep&) = delete;
    void Keep() { Done = true; }

private:
    TMapDoc& Doc;
    bool Done = false;
};

} // namespace

const char* PointRoleKeyword(TPtColRole role) {
    // A value outside the enum gives the entry of pcSkip instead of reading past the array.
    return role >= 0 && role < RoleCount ? RoleKeywords[role] : RoleKeywords[0];
}

const char* PointRoleCaption(TPtColRole role) {
    return role >= 0 && role < RoleCount ? RoleCaptions[role] : RoleCaptions[0];
}

const char* PointEncodingName(TPtEncoding encoding) {
    // peAuto also gives "UTF-8", so the name tells something only for the encoding that loading
    // reports in used.
    return encoding == peCp1250 ? "Windows-1250" : "UTF-8";
}

std::vector<std::string> LoadPointListLines(const std::string& fileName, TPtEncoding encoding,
                                            TPtEncoding& used) {
    std::string bytes;
    if (!ReadFileBytes(fileName, bytes)) throw EVelmError("A fájl nem olvasható: " + fileName);
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // A UTF-16 mark overrules the encoding asked for. FF FE stands for little-endian and FE FF for
    // big-endian order.
    if (bytes.size() >= 2 && ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF))) {
        used = peUtf8;
        return SplitLines(Utf16ToUtf8(std::string_view(bytes).substr(2), at(0) == 0xFE));
    }
    used = encoding;
    // The mark goes whatever the encoding; left in, it would stick to the first field or hide a
    // leading "#". An explicitly chosen encoding stays in force.
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        bytes.erase(0, 3);
        if (used == peAuto) used = peUtf8;
    }
    // The whole file is tested, so a single malformed sequence turns all of it to Windows-1250.
    // Plain ASCII counts as UTF-8.
    if (used == peAuto) used = IsValidUtf8(bytes) ? peUtf8 : peCp1250;
    if (used == peCp1250) bytes = DecodeDxfText(bytes, 1250);
    return SplitLines(bytes);
}

bool IsPointDataLine(std::string_view line) {
    const std::string t = Trim(line);
    // A point whose number begins with one of these signs is passed over too, and the import does
    // not count it as skipped.
    return !t.empty() && t[0] != '#' && t[0] != '*' && t[0] != '/';
}

std::vector<std::string> SplitPointFields(std::string_view line, TPtSep sep, bool joinGroups) {
    std::string text = Trim(line);
    if (sep == psAuto) {
        // The comma comes late because it may be a decimal sign: "1;650123,45;240456,78" must
        // split at the semicolons.
        sep = text.find(';') != std::string::npos    ? psSemicolon
              : text.find('\t') != std::string::npos ? psTab
              : text.find(',') != std::string::npos  ? psComma
                                                     : psSpace;
    }
    const char delimiter = sep == psSemicolon ? ';' : sep == psTab ? '\t' : sep == psComma ? ',' : ' ';
    // Two blanks in a row would otherwise make an empty field. With the other separators empty
    // fields stay: "1;;5" has three.
    if (sep == psSpace) {
        std::string collapsed;
        for (char c : text) {
            if (c == '\t') c = ' ';
            if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
            collapsed += c;
        }
        text = std::move(collapsed);
    }
    std::vector<std::string> fields;
    if (text.empty()) return fields;
    std::string field;
    // Runs one step past the end so that the last field is stored too, even an empty one: "1;2;"
    // gives "1", "2" and "".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == delimiter) {
            fields.push_back(std::move(field));
            // A moved-from string has no guaranteed content, and the test for an opening quote
            // needs an empty field.
            field.clear();
        } else if (text[i] == '"' && field.empty()) {
            // A quote opens a quoted part only at the start of a field; further in it is an
            // ordinary character. The minus one makes up for the loop's own ++i.
            i = ReadQuotedPart(text, i, field) - 1;
        } else {
            field += text[i];
        }
    }
    return joinGroups && sep == psSpace ? JoinDigitGroups(std::move(fields), nullptr) : fields;
}

bool ParsePointNumber(std::string_view text, double& value) {
    // The guesses and the import both read numbers through here, so they agree on what a number
    // is.
    return TryReadTypedFloat(text, value);
}

TPtGrouping PointListGrouping(const std::vector<std::string>& lines, int32_t skip, TPtSep sep) {
    TPtGrouping g;
    if (GuessPointSeparator(lines, skip, sep) != psSpace) return g;
    // The sample is read twice, as split and then joined. "1 650 123,45 240 456,78" has no column
    // in the EOV ranges as split, but joined it gives 650123.45 and 240456.78.
    const TListStats plain = ListStats(lines, skip, psSpace, false);
    const int32_t n = static_cast<int32_t>(plain.Columns.size());
    int32_t y, x;
    FindEovColumns(plain, n, y, x);
    // A list that already reads well is never joined; in "1 650123 240456 12 345" the last two
    // fields would merge into one.
    if (y >= 0 && x >= 0) return g;
    const TListStats joined = ListStats(lines, skip, psSpace, true);
    if (joined.Joined.empty()) return g;
    int32_t jy, jx;
    FindEovColumns(joined, static_cast<int32_t>(joined.Columns.size()), jy, jx);
    // Suspect means that joining finds more coordinate columns than splitting, but not both. In "1
    // 650 123 5 240 456" the easting joins to 650123, while "5 240" is no northing and 456 is left
    // over.
    if (jy >= 0 && jx >= 0)
        g.Kind = pgJoined;
    else if ((jy >= 0) + (jx >= 0) > (y >= 0) + (x >= 0))
        g.Kind = pgSuspect;
    if (g.Kind != pgNone) g.Sample = joined.Joined;
    return g;
}

std::string UnreadPointNumberNote(const std::vector<std::string>& lines, int32_t skip, TPtSep sep,
                                  const TPtColRoles& roles) {
    const TPtSep use = GuessPointSeparator(lines, skip, sep);
    const bool join = PointListGrouping(lines, skip, sep).Kind == pgJoined;
    std::vector<int32_t> columns;
    for (TPtColRole role : {pcY, pcX})
        if (const int32_t c = FirstColumnOf(roles, role); c >= 0) columns.push_back(c);
    if (columns.empty()) columns.push_back(1);
    // Walks the lines by index instead of using DataLines, because the note needs the line number
    // in the file, skipped lines included.
    for (size_t i = static_cast<size_t>(std::max(skip, 0)); i < lines.size(); ++i) {
        if (!IsPointDataLine(lines[i])) continue;
        const std::vector<std::string> fields = SplitPointFields(lines[i], use, join);
        for (int32_t c : columns) {
            if (c >= static_cast<int32_t>(fields.size())) continue;
            const std::string f = Trim(fields[c]);
            double v;
            // Text without a digit, such as a column heading, is passed over; "650123m" would be a
            // candidate.
            if (f.find_first_of("0123456789") == std::string::npos || ParsePointNumber(f, v)) continue;
            return fmt::format("A(z) {}. sor {}. oszlopában a(z) „{}” nem olvasható számként (olvasható "
                               "alakok: 650123,45, 650123.45, 650 123,45).",
                               i + 1, c + 1, f);
        }
    }
    return {};
}

TPtSep GuessPointSeparator(const std::vector<std::string>& lines, int32_t skip, TPtSep sep) {
    if (sep != psAuto) return sep;
    const auto sample = DataLines(lines, skip, SeparatorSample);
    const size_t n = sample.size();
    size_t s = 0, t = 0, c = 0, numeric = 0, decimalComma = 0;
    // Each line votes once for a separator it holds, however often it occurs there.
    for (const std::string* line : sample) {
        s += line->find(';') != std::string::npos;
        t += line->find('\t') != std::string::npos;
        if (line->find(',') == std::string::npos) continue;
        ++c;
        int32_t numbers = 0;
        bool pair = false;
        for (const std::string& f : SplitPointFields(*line, psComma)) {
            numbers += IsNumber(f);
            pair = pair || HasNumberPairAroundSpace(f);
        }
        numeric += numbers > 1;
        decimalComma += pair;
    }
    // Has to come first: with no lines, the next test would read 0 >= 0 and choose the semicolon.
    if (n == 0) return psSpace;
    if (2 * s >= n) return psSemicolon;
    if (2 * t >= n) return psTab;
    // The comma must also yield two numbers in half of its lines and show number pairs in fewer
    // than half. "1 650000,45 240000,12" holds the pair "45 240000" and so falls through to
    // blanks; "1,650000.45,240000.12" passes.
    if (2 * c >= n && 2 * numeric >= c && 2 * decimalComma < c) return psComma;
    return psSpace;
}

int32_t PointListColumnCount(const std::vector<std::string>& lines, int32_t skip, TPtSep sep, int32_t limit) {
    const TPtSep use = GuessPointSeparator(lines, skip, sep);
    const bool join = PointListGrouping(lines, skip, sep).Kind == pgJoined;
    size_t most = 0;
    for (const std::string* line : DataLines(lines, skip, static_cast<size_t>(std::max(limit, 0))))
        most = std::max(most, SplitPointFields(*line, use, join).size());
    return static_cast<int32_t>(most);
}

TPtColRoles GuessPointRoles(const std::vector<std::string>& lines, int32_t skip, TPtSep sep) {
    // The width comes from up to 200 data lines, so columns that only some lines have still get a
    // place.
    const int32_t n = PointListColumnCount(lines, skip, sep, 200);
    TPtColRoles roles(static_cast<size_t>(n), pcSkip);
    if (n == 0) return roles;
    const TPtSep use = GuessPointSeparator(lines, skip, sep);
    TListStats stats = ListStats(lines, skip, use, PointListGrouping(lines, skip, sep).Kind == pgJoined);
    // With no line to judge by, all columns stay pcSkip, the first one included.
    if (stats.Qualifying == 0) return roles;
    // The width and the statistics come from different samples. Bringing them to the same size
    // keeps the indexes below n valid; an added column has no numbers and fits no role.
    stats.Columns.resize(static_cast<size_t>(n));
    roles[0] = pcNo;
    int32_t y = -1, x = -1;
    FindEovColumns(stats, n, y, x);
    // One match is not enough: both columns are then looked for again, so that a pair never mixes
    // the two ways of finding it.
    if (y < 0 || x < 0) {
        // Coordinates outside the EOV ranges (a local grid): the first two numeric columns.
        y = x = -1;
        for (int32_t c = 1; c < n && x < 0; ++c) {
            if (!stats.AllNumeric(c)) continue;
            (y < 0 ? y : x) = c;
        }
    }
    if (y >= 0) roles[y] = pcY;
    if (x >= 0) roles[x] = pcX;
    bool z = false, code = false, desc = false;
    // Only columns to the right of both coordinates are considered; without coordinates the search
    // starts at the second column.
    for (int32_t c = std::max({y, x, 0}) + 1; c < n; ++c) {
        const TColumnStats& st = stats.Columns[c];
        // In "101;650123.45;240456.78;118.25;12;fa" the last three become height, code and
        // description. Each role is given once and in that order, so a height is no longer looked
        // for after a code. A column needs a decimal somewhere in the sample to pass as a height;
        // one of whole numbers is taken as the code.
        if (!z && !code && !desc && stats.InRange(c, -100, 2000) && st.Whole < st.Numbers) {
            roles[c] = pcZ;
            z = true;
        } else if (!code && !desc && stats.AllNumeric(c) && st.Whole == st.Numbers) {
            roles[c] = pcCode;
            code = true;
        } else if (!desc && st.WithLetters > 0) {
            roles[c] = pcDesc;
            desc = true;
        }
    }
    return roles;
}

bool ValidatePointRoles(const TPtColRoles& roles, std::string& message) {
    message.clear();
    // Relies on the enum's order: pcSkip lies below the loop and may repeat, and the roles up to
    // pcX are the required ones. The first problem found ends the check.
    for (int32_t r = pcNo; r <= pcDesc; ++r) {
        const auto count = std::count(roles.begin(), roles.end(), static_cast<TPtColRole>(r));
        if (count > 1) {
            message = fmt::format("A(z) „{}” szerep több oszlophoz is hozzá van rendelve.", RoleCaptions[r]);
            return false;
        }
        if (count == 0 && r <= pcX) {
            message = fmt::format("Rendelje hozzá a(z) „{}” szerepet egy oszlophoz.", RoleCaptions[r]);
            return false;
        }
    }
    return true;
}

std::string PointRolesToText(const TPtColRoles& roles) {
    std::string text;
    for (size_t i = 0; i < roles.size(); ++i) {
        // The position in the text is the column number, so unused columns are written too, as in
        // "no,-,y,x".
        if (i) text += ',';
        text += PointRoleKeyword(roles[i]);
    }
    return text;
}

TPtColRoles PointRolesFromText(std::string_view text) {
    TPtColRoles roles;
    // Without this an empty text would come back as one skipped column instead of no roles.
    if (text.empty()) return roles;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string item =
            Trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        TPtColRole role = pcSkip;
        for (int32_t r = pcNo; r < RoleCount; ++r)
            if (SameTextAscii(item, RoleKeywords[r])) role = static_cast<TPtColRole>(r);
        // Unknown and empty items still take a place, or the roles after them would move to the
        // wrong columns.
        roles.push_back(role);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return roles;
}

void ImportPointList(TMapDoc& doc, const std::vector<std::string>& lines, const TPointImportOpts& opts,
                     int32_t& added, int32_t& updated, int32_t& skipped) {
    added = updated = skipped = 0;
    // When a role is given twice, its first column counts; only a missing role is refused here.
    const int32_t colNo = FirstColumnOf(opts.Roles, pcNo);
    const int32_t colY = FirstColumnOf(opts.Roles, pcY);
    const int32_t colX = FirstColumnOf(opts.Roles, pcX);
    const int32_t colZ = FirstColumnOf(opts.Roles, pcZ);
    const int32_t colCode = FirstColumnOf(opts.Roles, pcCode);
    const int32_t colDesc = FirstColumnOf(opts.Roles, pcDesc);
    if (colNo < 0 || colY < 0 || colX < 0)
        throw EVelmError("A pontszám, az Y és az X oszlop megadása kötelező.");
    // Stays empty when existing numbers do not matter, so each readable line then adds a point. Of
    // several points with one number the first in the document is kept. Points made by this import
    // are not entered, so a number repeated in the list does not find them.
    std::unordered_map<std::string, TMapPoint*> byNo;
    if (opts.Existing == 1 || opts.Existing == 2) {
        for (const auto& o : doc.Objects)
            if (auto* p = dynamic_cast<TMapPoint*>(o.get()); p && !p->No.empty()) byNo.emplace(p->No, p);
    }
    const TPtSep sep = GuessPointSeparator(lines, opts.Skip, opts.Sep);
    const bool join = PointListGrouping(lines, opts.Skip, opts.Sep).Kind == pgJoined;
    // A description with blanks is split into several fields. When no column after it has a role,
    // the fields that follow belong to it: "nagy régi fa" is put together again from three.
    bool descTakesRest = sep == psSpace && colDesc >= 0;
    for (int32_t c = colDesc + 1; descTakesRest && c < static_cast<int32_t>(opts.Roles.size()); ++c)
        descTakesRest = opts.Roles[c] == pcSkip;

    TImportStep step(doc);
    for (const std::string* line : DataLines(lines, opts.Skip, lines.size())) {
        const std::vector<std::string> fields = SplitPointFields(*line, sep, join);
        // A column without a role and a field the line is too short for both read as empty text.
        const auto field = [&](int32_t c) {
            return c >= 0 && c < static_cast<int32_t>(fields.size()) ? Trim(fields[c]) : std::string();
        };
        const std::string no = field(colNo);
        double y = 0, x = 0, z = 0;
        // Tested before the point is looked up, so an unreadable line neither creates a point nor
        // touches an existing one.
        if (no.empty() || !ParsePointNumber(field(colY), y) || !ParsePointNumber(field(colX), x)) {
            ++skipped;
            continue;
        }
        const bool hasZ = colZ >= 0 && ParsePointNumber(field(colZ), z);
        TMapPoint* p = nullptr;
        if (auto it = byNo.find(no); it != byNo.end()) {
            if (opts.Existing == 1) {
                ++skipped;
                continue;
            }
            p = it->second;
            ++updated;
        } else {
            auto np = std::make_unique<TMapPoint>();
            np->No = no;
            np->Layer = opts.Layer;
            doc.ApplyLayerDefaults(np.get());
            // np gives up the point here; only the returned pointer may be used from now on.
            p = static_cast<TMapPoint*>(doc.AddObject(std::move(np)));
            ++added;
        }
        // The names cross over on purpose: the list's Y is the easting, which the map keeps in X.
        p->X = y;
        p->Y = x;
        // Without a height column an updated point keeps its height; with one, an empty or
        // unreadable field clears it.
        if (colZ >= 0) {
            p->HasZ = hasZ;
            p->Z = hasZ ? z : 0;
        }
        const std::string code = field(colCode);
        // An empty code leaves the point's present one alone, and the same holds for the
        // description below.
        if (!code.empty()) doc.SetPointCode(p, code);
        std::string desc = field(colDesc);
        if (descTakesRest)
            for (size_t c = static_cast<size_t>(colDesc) + 1; c < fields.size(); ++c)
                desc += ' ' + Trim(fields[c]);
        desc = Trim(desc);
        if (!desc.empty()) doc.SetPointDesc(p, desc);
        // Runs after the coordinates, height, code and description are set, so the rules meet the
        // finished point. New points are passed as edited too.
        doc.RunAutoRules(p, arEdited);
        // An updated point moved in place: its lines and the view index follow.
        doc.ObjectGeometryChanged(p);
    }
    // Without Keep the destructor of step takes the undo step back, and the document is not marked
    // as modified.
    if (added + updated > 0) {
        doc.SetModified(true);
        step.Keep();
    }
}
