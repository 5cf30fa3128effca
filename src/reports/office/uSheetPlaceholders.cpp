/*
 * Gathers the texts and tables that fill an office template and converts the small text formats
 * they need. MakeSheetDocument runs the whole path: CollectSheetPlaceholders builds the values,
 * the names found in the template decide which tables BuildSheetTables computes, and
 * FillOdtTemplate writes the output file. SheetValuesFromChangeArea is a separate step that puts
 * parcel data into a value list the caller already holds. The functions pass their results through
 * reference arguments and keep no state between calls.
 */
#include "reports/office/uSheetPlaceholders.h"
#include "model/uErrors.h"

#include "construct/uControlSurvey.h"
#include "model/uClock.h"
#include "model/uDocQueries.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "reports/office/uOfficeUtils.h"
#include "reports/office/uSigners.h"
#include "reports/uAreaCalc.h"
#include "reports/uAreaReport.h"
#include "reports/uAreaTables.h"
#include "reports/uCsReport.h"
#include "reports/uReportTable.h"

#include <algorithm>
#include <charconv>

namespace {
std::string LongDateOf(const TDateTimeParts& t) {
    return HungarianLongDate(t.Year, t.Month, t.Day);
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Adds text to list unless it is empty or there already (without regard to case).
void AddDistinct(std::vector<std::string>& list, const std::string& text) {
    if (text.empty()) return;
    // The spelling met first is the one kept; later ones that differ only in case are dropped.
    for (const std::string& s : list)
        if (SameTextUnicode(s, text)) return;
    list.push_back(text);
}

std::string Joined(const std::vector<std::string>& list, const char* sep) {
    std::string out;
    for (const std::string& s : list) out += (out.empty() ? "" : sep) + s;
    return out;
}

// A stable insertion sort: the order is not a strict weak one for every pair of texts.
void SortHrsz(std::vector<std::string>& list) {
    // An element moves left only while its neighbour is strictly greater, so numbers that compare
    // equal keep their order. std::sort may not be used with such a comparison, as its behaviour
    // would be undefined.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && CompareHrszNatural(list[j - 1], list[j]) > 0; --j)
            std::swap(list[j - 1], list[j]);
}

// Splits the metadata entry at commas and spaces and drops empty pieces: "12, 34" becomes "12  34"
// and gives {"12", "34"}.
std::vector<std::string> ChangeAreaIds(const TMapDoc& doc) {
    std::string ids = Trim(doc.Meta.Value("gmlGeobjIds"));
    std::replace(ids.begin(), ids.end(), ',', ' ');
    std::vector<std::string> out;
    size_t i = 0;
    while (i < ids.size()) {
        // For the last word find returns npos; the clamp to the size lets that word be taken and
        // then ends the loop, because i becomes size + 1.
        const size_t end = std::min(ids.find(' ', i), ids.size());
        if (end > i) out.push_back(ids.substr(i, end - i));
        i = end + 1;
    }
    return out;
}
} // namespace

// Order matters here: stored sheet data come first, the standard keys then fill only the gaps, and
// the date, scale, year and signers are set last, on top of stored entries of the same name.
void CollectSheetPlaceholders(const TMapDoc* doc, double scale, TSheetValues& values) {
    values.clear();
    if (doc)
        for (int32_t i = 0; i < doc->Meta.Count(); ++i) {
            const std::string name = doc->Meta.Name(i);
            // The page entry has the same prefix but is no placeholder, so it is left out.
            // "rajzlap.hrsz" is stored under "hrsz".
            if (name.rfind(SheetKeyPrefix, 0) == 0 && name != SheetPaperKey)
                SetSheetValue(values, name.substr(std::string_view(SheetKeyPrefix).size()),
                              doc->Meta.ValueFromIndex(i));
        }
    // The list holds "key=value" texts. A standard key without stored data gets an empty value, so
    // that it is present in the list all the same.
    for (const TSheetKey& k : StandardSheetKeys())
        if (SheetValueIndex(values, k.Key) < 0) values.push_back(std::string(k.Key) + "=");
    const TDateTimeParts now = NowLocal();
    // An empty date becomes today's; an ISO date such as "2024-03-05" is rewritten in the long
    // Hungarian form; other text stays as it was entered, apart from trimming.
    std::string date = Trim(SheetValue(values, "keszites_datum"));
    int y = 0, m = 0, d = 0;
    if (date.empty())
        date = LongDateOf(now);
    else if (ParseIsoDate(date, y, m, d))
        date = HungarianLongDate(y, m, d);
    SetSheetValue(values, "keszites_datum", date);
    if (scale > 0) SetSheetValue(values, "ma", IntToStr(RoundHalfEven(scale)));
    SetSheetValue(values, "evszam", FormatDateTime("yyyy", now));
    PutSignerPlaceholders(ReadSigners(doc ? &doc->Meta : nullptr), values);
}

int32_t SheetValuesFromChangeArea(const TMapDoc* doc, const TPrintArea* area, TSheetValues& values) {
    if (!doc) return 0;
    const std::vector<std::string> ids = ChangeAreaIds(*doc);
    const TPtArray frame = area ? area->GetCorners() : TPtArray{};
    std::vector<const TMapObject*> found;
    // Three ways to find parcels, tried in turn: by the identifiers in the metadata, by selection,
    // by position in the frame. A later pass runs only if the earlier ones found nothing, so
    // results of two ways are not mixed.
    for (int pass = 1; pass <= 3 && found.empty(); ++pass) {
        if ((pass == 1 && ids.empty()) || (pass == 3 && !area)) continue;
        for (const auto& owned : doc->Objects) {
            const TMapObject* o = owned.get();
            if (!IsSheetParcel(*doc, o)) continue;
            bool take = false;
            if (pass == 1) {
                // A parcel without GEOBJ_ID cannot match, since ChangeAreaIds returns no empty
                // entries.
                const std::string id = Trim(doc->GetFieldValue(o, "GEOBJ_ID"));
                take = std::find(ids.begin(), ids.end(), id) != ids.end();
            } else if (pass == 2) {
                take = o->Selected;
            } else {
                TPt anchor;
                // The anchor is tested only when ObjectAnchor reports success; otherwise it holds
                // no usable position.
                take = doc->ObjectAnchor(o, anchor) && PointInPolygon(anchor, frame);
            }
            if (take) found.push_back(o);
        }
    }
    // Leaving before the first SetSheetValue is what keeps values as they were when no parcel is
    // found.
    if (found.empty()) return 0;
    std::vector<std::string> hrsz, settlements, locations;
    for (const TMapObject* o : found) {
        AddDistinct(hrsz, Trim(doc->GetFieldValue(o, "HRSZ")));
        AddDistinct(settlements, FieldText(*doc, o, "TELEPULES_ID"));
        // Folding the case here means that "fekves" is written in folded case too, unlike the
        // other two lists, which keep their spelling.
        AddDistinct(locations, FoldCaseUnicode(FieldText(*doc, o, "FEKVES")));
    }
    SortHrsz(hrsz);
    SetSheetValue(values, "hrsz", Joined(hrsz, ", "));
    if (!settlements.empty()) {
        // Only the settlement of the first parcel that has one is used, even if the parcels lie in
        // several.
        std::string town = settlements.front();
        const size_t ker = town.find(" ker.");
        if (town.rfind("Budapest ", 0) == 0 && ker != std::string::npos) {
            // "Budapest " takes 9 characters. In "Budapest XI. ker." the " ker." starts at 12, so
            // 3 characters from 9 give "XI.". In "Budapest ker." it starts at 8, and the test for
            // more than 9 stops the unsigned length from wrapping around.
            const std::string district = ker > 9 ? Trim(town.substr(9, ker - 9)) : std::string();
            // "Budapest XI. ker." already carries the ordinal's dot.
            if (!district.empty())
                SetSheetValue(values, "kerulet",
                              district + (district.back() == '.' ? " kerület" : ". kerület"));
            town = "Budapest";
        }
        if (!town.empty()) SetSheetValue(values, "telepules", town);
    }
    if (!locations.empty()) SetSheetValue(values, "fekves", Joined(locations, ", "));
    return static_cast<int32_t>(found.size());
}

void BuildSheetTables(TMapDoc* doc, const std::vector<std::string>& used, TSheetTables& tables,
                      std::vector<std::string>& notes) {
    if (!doc) return;
    auto uses = [&](const char* name) { return std::find(used.begin(), used.end(), name) != used.end(); };
    const bool area = uses("teruletkimutatas"), built = uses("beepitettseg");
    // Both tables come from one area report, so it is calculated once and its warnings enter the
    // notes once.
    if (area || built) {
        TAreaReport report;
        BuildAreaReport(report, *doc);
        if (area) tables.push_back({"teruletkimutatas", BuildAreaTable(report)});
        if (built) tables.push_back({"beepitettseg", BuildBuiltTable(report)});
        notes.insert(notes.end(), report.Warnings.begin(), report.Warnings.end());
    }
    if (uses("ellenorzo_meres")) {
        TCsParams params;
        InitCsParams(params);
        if (!LoadCsParams(doc, params)) {
            // The defaults are set again after a failed load, so that whatever it left in params
            // does not reach the calculation.
            InitCsParams(params);
            notes.push_back(
                "Ellenőrző mérés: a térképben nincs tárolt beállítás, a táblázat az alapértékekkel "
                "készült (Ellenőrzés › Ellenőrző mérés › Jegyzőkönyv).");
        }
        TCsResult result;
        PairControlPoints(result, *doc, params);
        // A result without pairs still yields a table, so the name asked for in the template has
        // its entry; the note tells the user why it is empty.
        if (result.Pairs.empty()) notes.push_back("Ellenőrző mérés: nincs pontpár, a táblázat üres.");
        tables.push_back({"ellenorzo_meres", BuildCsReport(result)});
    }
}

void MakeSheetDocument(std::string& errorText, TMapDoc* doc, const std::string& templatePath,
                       const std::string& outputPath, TSheetFillResult& result, double scale) {
    errorText.clear();
    result = {};
    try {
        TSheetValues values;
        CollectSheetPlaceholders(doc, scale, values);
        const std::vector<std::string> used = OdtTemplatePlaceholders(templatePath);
        // Needs the list of names used in the template, and must run before the filling so that
        // the values handed over are complete.
        AddEmptyPlaceholderValues(values, used);
        TSheetTables tables;
        std::vector<std::string> notes;
        BuildSheetTables(doc, used, tables, notes);
        FillOdtTemplate(result, templatePath, outputPath, values, TSheetImage{}, TSheetPaper{}, tables);
        // The remarks of the tables follow those of the filling. Trim removes the line break left
        // over when one of the two sides is empty.
        result.Notes = Trim(result.Notes + "\r\n" + Joined(notes, "\r\n"));
    } catch (const std::exception& e) {
        result = {};
        errorText = ExceptionText(e);
        // An empty errorText means success to the caller, so an exception without a message needs
        // a text of its own.
        if (errorText.empty()) errorText = "Ismeretlen hiba.";
    }
}

bool ReadSheetPaper(const TMapDoc* doc, TSheetPaper& paper) {
    paper = {};
    if (!doc) return false;
    const std::string text = doc->Meta.Value(SheetPaperKey);
    std::vector<double> v;
    size_t i = 0;
    // Every separator starts a new value, even at the end: "210;297;15;15;15;15;" gives seven
    // values and is refused. An empty text gives one value, 0, and is refused too.
    for (;;) {
        const size_t end = std::min(text.find(';', i), text.size());
        v.push_back(StrToFloatInvDef(Trim(std::string_view(text).substr(i, end - i)), 0));
        if (end >= text.size()) break;
        i = end + 1;
    }
    // Written as !(x > 0) so that NaN fails as well. The four margins are not checked; a margin
    // that cannot be read counts as 0.
    if (v.size() != 6 || !(v[0] > 0) || !(v[1] > 0)) return false;
    paper = {v[0], v[1], v[2], v[3], v[4], v[5]};
    return true;
}

std::string SheetPaperText(const TSheetPaper& paper) {
    std::string out;
    // This order must stay the one ReadSheetPaper reads the values back in.
    for (double v : {paper.Width, paper.Height, paper.Left, paper.Right, paper.Top, paper.Bottom})
        out += (out.empty() ? "" : ";") + FormatFloatInv(v, 1);
    return out;
}

// The three outputs may be changed even when the answer is false: "2023-02-30" sets all of them
// and then fails on the day.
bool ParseIsoDate(std::string_view text, int& year, int& month, int& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    auto part = [&](size_t from, size_t len, int& out) {
        // The digits are checked first because from_chars would accept a minus sign, as in "-1".
        for (size_t i = from; i < from + len; ++i)
            if (!IsAsciiDigit(text[i])) return false;
        out = 0;
        std::from_chars(text.data() + from, text.data() + from + len, out);
        return true;
    };
    if (!part(0, 4, year) || !part(5, 2, month) || !part(8, 2, day)) return false;
    // The month must be known to lie in 1 to 12 before it is used as an index into days.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // By this rule 2000 and 2024 are leap years and 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

int CompareHrszNatural(std::string_view a, std::string_view b) {
    const bool za = !a.empty() && a[0] == '0', zb = !b.empty() && b[0] == '0';
    if (za != zb) return za ? 1 : -1;
    size_t i = 0, j = 0;
    // Both texts are cut into runs of digits and runs of other characters, compared pair by pair.
    // "12/3" and "12/10" agree in "12" and "/", then 3 < 10 puts the first one ahead, where a
    // plain text comparison would not.
    while (i < a.size() && j < b.size()) {
        const bool da = IsAsciiDigit(a[i]), db = IsAsciiDigit(b[j]);
        size_t ei = i, ej = j;
        while (ei < a.size() && IsAsciiDigit(a[ei]) == da) ++ei;
        while (ej < b.size() && IsAsciiDigit(b[ej]) == db) ++ej;
        const std::string_view ra = a.substr(i, ei - i), rb = b.substr(j, ej - j);
        int c = 0;
        if (da && db) {
            int64_t x = 0, y = 0;
            // A digit run too long for int64_t counts as 0.
            if (std::from_chars(ra.data(), ra.data() + ra.size(), x).ec != std::errc()) x = 0;
            if (std::from_chars(rb.data(), rb.data() + rb.size(), y).ec != std::errc()) y = 0;
            c = x < y ? -1 : x > y ? 1 : 0;
        } else {
            // Also reached when a digit run meets other text; then the bytes decide.
            c = ra.compare(rb);
            c = c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        if (c != 0) return c;
        i = ei;
        j = ej;
    }
    // At least one text is used up here, and the one with nothing left goes first: "12" before
    // "12/1". "1/01" and "1/1" end together and count as equal.
    const size_t restA = a.size() - i, restB = b.size() - j;
    return restA == restB ? 0 : restA < restB ? -1 : 1;
}

std::string FieldText(const TMapDoc& doc, const TMapObject* obj, const std::string& fieldName) {
    const std::string value = Trim(doc.GetFieldValue(obj, fieldName));
    const TTableDef* table = doc.TableOf(obj);
    const TFieldDef* field = table ? table->FieldByName(fieldName) : nullptr;
    if (field && !field->codeList.empty() && !value.empty()) {
        // A code that its list does not explain is returned as it stands, so the reader sees the
        // code instead of a blank.
        const std::string text = CodeCaption(doc, field->codeList, value);
        if (!text.empty()) return text;
    }
    return value;
}

bool IsSheetParcel(const TMapDoc& doc, const TMapObject* obj) {
    // The cast gives null for a null pointer and for other kinds of object, so both are answered
    // with false.
    const auto* p = dynamic_cast<const TPolyEnt*>(obj);
    return p && p->IsPolygon() && IsObjectOfTable(doc, obj, "FOLDRESZLETEK");
}

std::string SanitizeFileName(std::string_view text) {
    std::string s(text);
    // The cast to unsigned matters where char is signed: the bytes of accented UTF-8 letters would
    // be negative there, count as below 32 and be replaced.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 ||
            std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos)
            c = '_';
    // Trimming comes last, so a leading tab has already become "_" and stays, while outer spaces
    // go.
    return Trim(s);
}
