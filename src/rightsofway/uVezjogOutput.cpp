/*
 * Produces the written results of the right-of-way work: the area statement from an ODS template,
 * the TKCS list as CSV with its suggested file name, and the file of the user's own right holders.
 * BuildAreaStatement turns each parcel into a block on two sheets and lets StatementPlaceholders
 * add the values that apply to the whole document. The statement and the CSV take their areas from
 * the same LineArea rule, so a change there alters both. Holders are merged from a factory and an
 * own list, but only own entries are written back.
 */
#include "rightsofway/uVezjogOutput.h"

#include "exchange/dxf/uDxfExport.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "reports/office/uOdsFill.h"
#include "rightsofway/uVezjogReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// With keepNonEmpty a value the caller has already filled in wins; otherwise it is overwritten,
// even by an empty text.
void PutValue(TSheetValues& values, std::string_view name, const std::string& value, bool keepNonEmpty) {
    if (keepNonEmpty && !SheetValue(values, name).empty()) return;
    SetSheetValue(values, name, value);
}

// ---- sheet values

int64_t LineArea(int64_t t, int32_t p, int64_t z) {
    // The line gets what the transformer and the poles leave of the zone, each pole counting as 1
    // m². A zone of 120 with a transformer of 20 and 3 poles leaves 97. The floor at 0 matters for
    // small zones: zone 2 with 3 poles gives 0, not -1.
    return std::max<int64_t>(0, z - t - p);
}

// Zero transformer area and zero poles leave their keys unset instead of writing 0. The same
// function fills a block's own values or one line of it, so its keys must stay in both key lists
// of the "Valtozas_utan" sheet.
void PutAreaRow(TOdsRecord& rec, int64_t t, int32_t p, double l, int64_t z, const std::string& note) {
    if (t > 0) rec["trafo_m2"] = OdsNumber(double(t), 0);
    if (p > 0) {
        rec["oszlop_db"] = OdsNumber(p, 0);
        rec["oszlop_m2"] = OdsNumber(p, 0);
    }
    // Rounded to one decimal before it is stored, with halves going to the even digit: 12.25
    // becomes 12.2.
    rec["hossz"] = OdsNumber(double(RoundHalfEven(l * 10)) / 10, 1);
    const int64_t line = LineArea(t, p, z);
    rec["vezetek_m2"] = OdsNumber(double(line), 0);
    // The number beside the formula is the result of the same sum, so the two must be changed
    // together.
    rec["osszes_m2"] = OdsFormula("{trafo_m2}+{oszlop_m2}+{vezetek_m2}", double(t + p + line), 0);
    if (!note.empty()) rec["megjegyzes"] = OdsString(note);
}

void PutLandLine(TOdsRecord& rec, const TVjLine& line) {
    rec["alreszlet"] = OdsString(line.Alreszlet);
    rec["muvag"] = OdsString(line.Muvag);
    // A class that reads as an integer is stored as a number, anything else, including an empty
    // text, as a string.
    int64_t cls = 0;
    if (TryStrToInt64(line.Minoszt, cls))
        rec["minoszt"] = OdsNumber(double(cls), 0);
    else
        rec["minoszt"] = OdsString(line.Minoszt);
    // Negative means no value, so the key is left out, while 0 is written. An area of 12345
    // becomes 1.2345.
    if (line.Terulet >= 0) rec["terulet"] = OdsNumber(line.Terulet / 10000, 4);
    if (line.Ak >= 0) rec["ak"] = OdsNumber(line.Ak, 2);
}

// The loop runs while start equals the size too, so a text ending in a comma yields a last empty
// key and an empty text yields one empty key.
std::vector<std::string> Keys(std::string_view comma) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= comma.size()) {
        const size_t end = std::min(comma.find(',', start), comma.size());
        out.emplace_back(comma.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

int32_t TextLineCount(const std::string& text) {
    return text.empty() ? 0 : int32_t(std::count(text.begin(), text.end(), '\n')) + 1;
}

} // namespace

std::string OwnOrFactoryTemplate(const char* name, bool factory) {
    const std::string own = UserTemplatePath(name);
    // With the error code variant a path that can't be examined does not throw, and the factory
    // template is used.
    std::error_code ec;
    if (!factory && fs::is_regular_file(own, ec)) return own;
    return FactoryTemplatePath(name);
}

std::string StatementTemplatePath(bool factory) {
    return OwnOrFactoryTemplate(VjStatementTemplate, factory);
}

// Keeps the order and the first spelling of texts that SameTextUnicode takes as equal, and skips
// empty ones.
std::string JoinDistinctTexts(const std::vector<std::string>& texts) {
    std::vector<std::string> seen;
    std::string out;
    for (const std::string& t : texts) {
        if (t.empty()) continue;
        if (std::any_of(seen.begin(), seen.end(),
                        [&](const std::string& s) { return SameTextUnicode(s, t); }))
            continue;
        seen.push_back(t);
        out += (out.empty() ? "" : ", ") + t;
    }
    return out;
}

std::string DefaultHrszList(const TVezjogReport& report) {
    std::string out;
    for (const TVjParcel& p : report.Parcels) out += (out.empty() ? "" : ", ") + p.Hrsz;
    return out;
}

// Cuts "20 kV-os légvezeték" into "20 kV" and "légvezeték". Only the earliest mark counts, and it
// must follow a 'V': in "3x95-ös 20 kV-os kábel" the first mark follows a 5, so the whole text is
// returned as the kind with an empty voltage. Searching from index 2 keeps t[best - 1] inside the
// text.
std::pair<std::string, std::string> SplitLineType(const std::string& text) {
    const std::string t = Trim(text);
    size_t best = std::string::npos, len = 0;
    for (std::string_view mark : {"-os ", "-es ", "-ös ", "-as "}) {
        const size_t at = t.find(mark, 2);
        if (at != std::string::npos && at < best) {
            best = at;
            len = mark.size();
        }
    }
    if (best != std::string::npos && t[best - 1] == 'V')
        return {Trim(t.substr(0, best)), Trim(t.substr(best + len))};
    return {std::string(), t};
}

// Values typed into the map go before computed ones for the parcel list and the line type. Names
// put with false replace what the caller passed; only adatszolg and telepules respect a value that
// is already there.
void StatementPlaceholders(const TMapDoc& map, const TVezjogReport& report, TSheetValues& values) {
    const auto& parcels = report.Parcels;
    const std::string hrsz = VezjogMapValue(map, "hrsz");
    PutValue(values, "hrsz_lista", hrsz.empty() ? DefaultHrszList(report) : hrsz, false);
    // Taken from the first and last parcel, so it relies on the parcels being in number order: one
    // parcel numbered 4 gives "4", parcels 1 to 7 give "1 - 7", none gives an empty text.
    std::string range;
    if (parcels.size() == 1)
        range = std::to_string(parcels[0].Sorszam);
    else if (parcels.size() > 1)
        range = fmt::format("{} - {}", parcels.front().Sorszam, parcels.back().Sorszam);
    PutValue(values, "sorszam_tartomany", range, false);
    const bool several =
        std::any_of(parcels.begin(), parcels.end(), [](const TVjParcel& p) { return p.ZonePieces >= 2; });
    PutValue(values, "ovezet_jel", several ? "I. vagy nagyobb" : "I.", false);
    PutValue(values, "vezetek_azon", VezjogMapValue(map, "azonosito"), false);
    std::string type = VezjogMapValue(map, "tipus");
    if (type.empty()) type = report.LineDescription;
    PutValue(values, "vezetek_tipus", type, false);
    const auto [voltage, kind] = SplitLineType(type);
    PutValue(values, "feszultsegszint", voltage, false);
    PutValue(values, "vezetek_fajta", kind, false);
    PutValue(values, "jogosult_nev", VezjogMapValue(map, "jogosult_nev"), false);
    PutValue(values, "jogosult_cim", VezjogMapValue(map, "jogosult_cim"), false);
    std::vector<std::string> sources, places;
    for (const TVjParcel& p : parcels) {
        sources.push_back(p.Source);
        places.push_back(p.Telepules);
    }
    PutValue(values, "adatszolg", JoinDistinctTexts(sources), true);
    PutValue(values, "telepules", JoinDistinctTexts(places), true);
}

void BuildAreaStatement(const TMapDoc& map, const TVezjogReport& report, const std::string& templatePath,
                        const std::string& outputPath, const TSheetValues& values,
                        std::vector<std::string>& missing) {
    // The names listed here must match the keys set by PutLandLine, PutAreaRow and the loop below.
    TOdsSheet before("Valtozas_elott"), after("Valtozas_utan");
    before.BlockKeys = Keys("sorszam,hrsz");
    before.RecordKeys = Keys("alreszlet,muvag,minoszt,terulet,ak");
    after.BlockKeys =
        Keys("sorszam,tulajdonos,hrsz,trafo_m2,oszlop_db,oszlop_m2,hossz,vezetek_m2,osszes_m2,megjegyzes");
    after.RecordKeys = before.RecordKeys;
    // The area keys are listed for the block and for its lines, because a parcel with fewer than
    // two voltages puts them in the block and one with several puts them in a line for each
    // voltage.
    after.LineKeys = Keys("trafo_m2,oszlop_db,oszlop_m2,hossz,vezetek_m2,osszes_m2,megjegyzes");
    after.SumGroups = {"m2=trafo_m2,oszlop_m2,vezetek_m2", "db=oszlop_db", "osszes=osszes_m2"};
    after.LastRowClosesBlock = true;
    for (const TVjParcel& p : report.Parcels) {
        TOdsBlock& b1 = before.AddBlock();
        b1.Values["sorszam"] = OdsNumber(p.Sorszam, 0);
        b1.Values["hrsz"] = OdsString(p.Hrsz);
        for (const TVjLine& line : p.Lines) PutLandLine(b1.AddRecord(), line);

        TOdsBlock& b2 = after.AddBlock();
        b2.Values["sorszam"] = OdsNumber(p.Sorszam, 0);
        b2.Values["hrsz"] = OdsString(p.Hrsz);
        const std::string owners = OwnersText(p);
        b2.Values["tulajdonos"] = OdsString(owners);
        // Asks for at least as many rows as the owners' text has lines, counting the blank lines
        // between owners.
        b2.MinRows = TextLineCount(owners);
        // A single voltage is named in the note only when the report mixes voltages; in a uniform
        // report the note stays empty. With two or more, each line carries its voltage text.
        if (p.Volts.size() < 2) {
            const std::string note =
                report.MixedVoltage && p.Volts.size() == 1 ? p.Volts.front().TipusText : std::string();
            PutAreaRow(b2.Values, p.TrafoArea, p.Poles, p.LineLength, p.ZoneArea, note);
        } else {
            for (const TVjVolt& v : p.Volts)
                PutAreaRow(b2.AddLine(), v.TrafoArea, v.Poles, v.LineLength, v.ZoneArea, v.TipusText);
        }
        for (const TVjLine& line : p.Lines) PutLandLine(b2.AddRecord(), line);
    }
    TSheetValues all = values;
    StatementPlaceholders(map, report, all);
    FillOdsTemplate(templatePath, outputPath, all, {&before, &after}, &missing);
}

// Groups the areas as the statement does, so the CSV figure equals the sum of the parcel's totals
// there. The floor of LineArea applies to each voltage: zone 2 with 3 poles counts 3 and zone 100
// without poles counts 100, 103 together, whereas one calculation over zone 102 would give 102.
int64_t ParcelRightOfWayArea(const TVjParcel& parcel) {
    auto total = [](int64_t t, int32_t p, int64_t z) { return t + p + LineArea(t, p, z); };
    if (parcel.Volts.size() < 2) return total(parcel.TrafoArea, parcel.Poles, parcel.ZoneArea);
    int64_t sum = 0;
    for (const TVjVolt& v : parcel.Volts) sum += total(v.TrafoArea, v.Poles, v.ZoneArea);
    return sum;
}

// Writes one line per known detail and a blank line between owners. For plain ownership the share
// reads "Tulajdoni hányad: 1/2"; another legal status replaces that caption, as in "Haszonélvezet:
// 1/2", and is also shown without a share.
std::string OwnersText(const TVjParcel& parcel) {
    std::string out;
    for (const TVjOwner& o : parcel.Owners) {
        std::vector<std::string> lines{o.Nev};
        const std::string share = o.Hanyad.empty() ? std::string() : o.Hanyad;
        if (!o.Jogallas.empty() && !SameTextAscii(o.Jogallas, "Tulajdonjog"))
            lines.push_back(share.empty() ? o.Jogallas : o.Jogallas + ": " + share);
        else if (!share.empty())
            lines.push_back("Tulajdoni hányad: " + share);
        lines.push_back(o.Cim);
        if (!o.Hatarozat.empty()) lines.push_back("Bejegyző hat.szám: " + o.Hatarozat);
        std::string owner;
        for (const std::string& l : lines)
            if (!l.empty()) owner += (owner.empty() ? "" : "\n") + l;
        out += (out.empty() ? "" : "\n\n") + owner;
    }
    return out;
}

std::string TkcsCsvText(const TVezjogReport& report) {
    std::string out = "Hrsz;Ingatlan (nm);vezetékjog (nm)\r\n";
    for (const TVjParcel& p : report.Parcels) {
        // A negative land area means unknown and leaves the middle field empty, so the row still
        // has three fields.
        const std::string land = p.LandArea < 0 ? std::string() : std::to_string(RoundHalfEven(p.LandArea));
        out += fmt::format("{};{};{}\r\n", p.Hrsz, land, ParcelRightOfWayArea(p));
    }
    return out;
}

void WriteTkcsCsv(const TVezjogReport& report, const std::string& path) {
    const std::string text = TkcsCsvText(report);
    std::string bytes;
    size_t start = 0;
    // Each line is encoded without its line end and CRLF is added afterwards, so EncodeDxfText
    // never receives a line break. This relies on TkcsCsvText ending its rows with CRLF.
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        bytes += EncodeDxfText(std::string_view(text).substr(start, end - start)) + "\r\n";
        start = end + 2;
    }
    std::string error;
    if (!WriteFileAtomic(path, bytes, error)) throw EVelmError("A TKCS lista nem készült el: " + error + ".");
}

// Joins the distinct settlements, the location codes and the voltage classes found in the parcels.
// Parcels in Szeged with code 3719 and 20 kV give "TKCS_xxxxxxx_Szeged_bt_KOF.csv".
std::string VezjogTkcsFileName(const TMapDoc& map, const TVezjogReport& report) {
    std::string name = "TKCS_xxxxxxx";
    std::vector<std::string> seen;
    for (const TVjParcel& p : report.Parcels) {
        const std::string t = Trim(p.Telepules);
        if (t.empty() || std::any_of(seen.begin(), seen.end(),
                                     [&](const std::string& s) { return SameTextUnicode(s, t); }))
            continue;
        seen.push_back(t);
        name += "_" + t;
    }
    // The settlement of the map sheet is used only when no parcel names one.
    if (seen.empty()) {
        const std::string t = Trim(map.Meta.Value("rajzlap.telepules"));
        if (!t.empty()) name += "_" + t;
    }
    auto anyParcel = [&](auto pred) {
        return std::any_of(report.Parcels.begin(), report.Parcels.end(), pred);
    };
    // The suffixes follow the order of this list, not that of the parcels, and each appears at
    // most once.
    for (const auto& fekves : {std::pair{3719, "bt"}, std::pair{3720, "kt"}, std::pair{3721, "zk"}}) {
        const int code = fekves.first;
        if (anyParcel([code](const TVjParcel& p) { return p.Fekves == code; }))
            name += std::string("_") + fekves.second;
    }
    auto anyVolt = [&](auto pred) {
        return anyParcel([&](const TVjParcel& p) {
            return std::any_of(p.Volts.begin(), p.Volts.end(),
                               [&](const TVjVolt& v) { return v.Voltage > 0 && pred(v.Voltage); });
        });
    };
    // The limits belong to the lower class: 1 is still KIF and 35 still KOF. Several classes can
    // apply, so 0.4 and 20 give "_KIF_KOF". Voltages of 0 or less were filtered out above.
    if (anyVolt([](double v) { return v <= 1; })) name += "_KIF";
    if (anyVolt([](double v) { return v > 1 && v <= 35; })) name += "_KOF";
    if (anyVolt([](double v) { return v > 35; })) name += "_NAF";
    // Folding comes first so that the characters it produces also pass the replacement below,
    // which turns spaces and characters not allowed in Windows file names into '-'.
    name = FoldToAscii(name);
    for (char& c : name)
        if (std::string_view(" \"*/:<>?\\|").find(c) != std::string_view::npos) c = '-';
    return name + ".csv";
}

// ---- right holders

namespace {

// Appends the holders of one file to out; a file that can't be read adds nothing and is no error.
// The first line is skipped as the header whatever it holds, so a list without one loses its first
// holder.
void ReadHolders(const std::string& file, bool factory, TVjJogosultArray& out) {
    std::string text;
    if (!ReadFileBytes(file, text)) return;
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    size_t start = 0;
    bool header = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        if (header) {
            header = false;
            continue;
        }
        // Only the first semicolon separates, so "A;B;C" gives the name "A" and the address "B;C".
        // Without one the whole line is the name.
        const size_t semi = line.find(';');
        TVjJogosult h;
        h.Nev = Trim(line.substr(0, semi));
        if (semi != std::string_view::npos) h.Cim = Trim(line.substr(semi + 1));
        h.Factory = factory;
        if (h.Nev.empty()) continue;
        // Compared with everything gathered so far, including the holders of a file read earlier,
        // ignoring case.
        const std::string lower = LowerText(h.Nev);
        if (std::any_of(out.begin(), out.end(),
                        [&](const TVjJogosult& o) { return LowerText(o.Nev) == lower; }))
            continue;
        out.push_back(std::move(h));
    }
}

} // namespace

// The factory list is read first, so it wins when both lists hold the same name. The own entry is
// then missing from the result, and saving that result drops it from the own file.
TVjJogosultArray LoadHolders(const std::string& factoryFile, const std::string& ownFile) {
    TVjJogosultArray out;
    ReadHolders(factoryFile, true, out);
    ReadHolders(ownFile, false, out);
    return out;
}

void SaveOwnHolders(const std::string& ownFile, const TVjJogosultArray& holders) {
    std::string text = "Név;Cím\r\n";
    int32_t rows = 0;
    for (const TVjJogosult& h : holders) {
        std::string name = Trim(h.Nev);
        if (h.Factory || name.empty()) continue;
        // A semicolon in the name would end it early on the next load. The address can keep its
        // semicolons, because the reader takes everything after the first one.
        std::replace(name.begin(), name.end(), ';', ',');
        text += name + ";" + Trim(h.Cim) + "\r\n";
        ++rows;
    }
    std::error_code ec;
    // Without own holders the file is removed instead of leaving a bare header. A file that
    // doesn't exist sets no error here, so saving an empty list twice works.
    if (rows == 0) {
        fs::remove(ownFile, ec);
        if (ec) throw EVelmError("A saját jogosultlista nem törölhető: " + ownFile + ".");
        return;
    }
    std::string error;
    // The folder may not exist at the first save. If creating it fails, the write is not tried and
    // error holds the reason for the message.
    if (!EnsureFolder(fs::path(ownFile).parent_path().string(), error) ||
        !WriteFileAtomic(ownFile, text, error))
        throw EVelmError("A saját jogosultlista nem készült el: " + error + ".");
}

std::string HoldersFilePath() {
    return UserTemplatePath(VjHoldersFile);
}

std::string FactoryHoldersFilePath() {
    return FactoryTemplatePath(VjHoldersFile);
}
