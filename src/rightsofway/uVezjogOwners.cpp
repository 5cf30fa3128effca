/*
 * Turns the land register of a map into a list of owners and hands it to the spreadsheet filler.
 * ListCadastreProperties returns sorted pointers into the map's register, and ChangeAreaParcelKeys
 * gives the keys of the parcels whose inside point lies in the change area. BuildOwnerRows takes
 * such pointers in the order given and merges a person's entries within one property, using
 * LandUseText, OwnerRightText and SplitOwnerAddress for the cells. WriteOwnersOds then numbers the
 * finished rows. The pointers belong to the map, so its register must stay alive and unchanged
 * while they are in use.
 */
#include "rightsofway/uVezjogOwners.h"

#include "data/uExprText.h"
#include "model/uCadastre.h"
#include "model/uChangeArea.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "reports/office/uOdsFill.h"
#include "rightsofway/uVezjogOutput.h"
#include "rightsofway/uVezjogReport.h"

#include <algorithm>
#include <numeric>

namespace {

// Settlement decides first, ignoring letter case, then the HRSZ, then the location text.
int CompareListed(const TCadIngatlan& a, const TCadIngatlan& b) {
    const int s = LowerText(a.Settlement).compare(LowerText(b.Settlement));
    if (s != 0) return s;
    if (const int h = CompareHrsz(a.Hrsz, b.Hrsz); h != 0) return h;
    return CadLocationText(a.Location).compare(CadLocationText(b.Location));
}

int32_t TrimmedInt(const std::string& s) {
    int32_t v = 0;
    return TryStrToInt(Trim(s), v) ? v : 0;
}

// Bytes of the UTF-8 character that starts at s[i].
size_t CharLength(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xC3, the start of "Á", shifted right by 5
    // is 6, so 2 bytes. A stray continuation byte counts as 1, and the min below keeps a cut-off
    // character from reaching past the end.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return std::min(n, s.size() - i);
}

std::string TitleWord(std::string_view w) {
    // A word made of Roman digits and dots is kept, such as "XIV.". An empty word, as between two
    // spaces, has to leave here because CharLength reads the first byte.
    if (w.empty() || w.find_first_not_of("IVXLCDM.") == std::string_view::npos) return std::string(w);
    const size_t n = CharLength(w, 0);
    return Utf8ChangeCase(w.substr(0, n), true) + LowerText(w.substr(n));
}

// Running sum behind a row's hanyad text; Status is the right under which the sum was started.
struct TShare {
    int64_t Num = 0;
    int64_t Den = 0; // 0: no share
    std::string Status;
};

// num1/den1 + num2/den2 over the least common denominator, not reduced further; false on overflow.
bool AddShares(TShare& s, int64_t num, int64_t den) {
    // Both denominators must be above 0, which BuildOwnerRows checks. For 1/4 + 1/6, g is 2,
    // common 12, a 3 and b 2, giving 5/12; 1/4 + 1/4 gives 2/4. s is written after the last
    // overflow test, so a failed sum leaves it as it was.
    const int64_t g = std::gcd(s.Den, den);
    int64_t common = 0, a = 0, b = 0, sum = 0;
    if (__builtin_mul_overflow(s.Den / g, den, &common) ||
        __builtin_mul_overflow(s.Num, common / s.Den, &a) || __builtin_mul_overflow(num, common / den, &b) ||
        __builtin_add_overflow(a, b, &sum))
        return false;
    s.Num = sum;
    s.Den = common;
    return true;
}

} // namespace

std::vector<const TCadIngatlan*> ListCadastreProperties(const TMapDoc& map) {
    std::vector<const TCadIngatlan*> out;
    if (!map.Cadastre) return out;
    for (int32_t i = 0; i < map.Cadastre->Count(); ++i) {
        const TCadIngatlan* p = map.Cadastre->GetItem(i);
        if (IsEoiProperty(*p)) continue;
        // Insertion from the back instead of std::sort, because CompareHrsz is no strict weak
        // order. Equal properties keep their register order.
        size_t at = out.size();
        while (at > 0 && CompareListed(*p, *out[at - 1]) < 0) --at;
        out.insert(out.begin() + std::ptrdiff_t(at), p);
    }
    return out;
}

void ChangeAreaParcelKeys(const TMapDoc& map, const TMapDoc* baseline, std::vector<std::string>& keys) {
    keys.clear();
    const TPtRings area = ChangeAreaRings(map, baseline);
    if (area.empty()) return;
    for (const auto& own : map.Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(own.get());
        if (!poly || !poly->IsPolygon() || poly->Rings.empty()) continue;
        const TTableDef* table = map.TableOf(poly);
        if (!table || !SameTextAscii(table->id, "FOLDRESZLETEK")) continue;
        // One point inside the first ring stands for the whole parcel, so a parcel that the change
        // area merely clips at the edge is left out.
        const TPt inside = PolygonLabelPoint(map.RingCoords(poly, 0));
        // Even-odd rule: a point in an outer ring and also in a hole flips twice and ends outside.
        bool in = false;
        for (const TPtArray& ring : area)
            if (PointInPolygon(inside, ring)) in = !in;
        if (!in) continue;
        // The lookup also tries the HRSZ with or without a leading zero, so the key is taken from
        // the property found and not from the polygon's fields.
        const TCadIngatlan* p = FindCadastreProperty(map, TrimmedInt(map.GetFieldValue(poly, "TELEPULES_ID")),
                                                     TrimmedInt(map.GetFieldValue(poly, "FEKVES")),
                                                     map.GetFieldValue(poly, "HRSZ"));
        if (!p) continue;
        const std::string key = CadParcelKey(*p);
        // A parcel drawn as several polygons is listed once.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
}

std::string LandUseText(const TCadIngatlan& property) {
    std::string out;
    for (const auto& sub : property.Subparcels) {
        std::string t = Trim(sub.LandUse);
        const std::string e = Trim(sub.Exempt);
        // Land use "KIVETT" with exempt text "árok" gives "Kivett árok", as does an empty land
        // use; "szántó" would give "szántó árok".
        if (!e.empty()) t = !t.empty() && LowerText(t) != "kivett" ? t + " " + e : "Kivett " + e;
        const std::string mark = Trim(sub.Mark);
        if (!mark.empty() && !SameTextAscii(mark, "TM")) t = mark + "." + t;
        if (!t.empty()) out += (out.empty() ? "" : ", ") + t;
    }
    return out;
}

std::string OwnerRightText(const TCadBejegyzes& entry) {
    const std::string status = LowerText(Trim(entry.Status));
    if (!status.empty()) return status;
    const std::string c = LowerText(Trim(entry.Code));
    if (c == "tulajdonjog") return "tulajdonos";
    if (c.starts_with("vagyonkezel")) return "vagyonkezelő";
    return c;
}

void SplitOwnerAddress(const std::string& address, std::string& postcode, std::string& settlement,
                       std::string& street) {
    postcode.clear();
    street.clear();
    std::string rest = Trim(address);
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    // Digits count as a postcode when a space or the end follows: "6/A Fő tér" has none and stays
    // whole.
    if (digits > 0 && (digits == rest.size() || rest[digits] == ' ')) {
        postcode = rest.substr(0, digits);
        rest = Trim(std::string_view(rest).substr(digits));
    }
    // The first comma divides; later ones stay in the street. Without a comma the whole rest is
    // the settlement.
    const size_t comma = rest.find(',');
    if (comma != std::string::npos) {
        settlement = Trim(std::string_view(rest).substr(0, comma));
        street = Trim(std::string_view(rest).substr(comma + 1));
    } else {
        settlement = rest;
    }
    settlement = TitleCaseIfUpper(settlement);
}

std::string TitleCaseIfUpper(const std::string& text) {
    // A text with a small letter fails the first test, and one without letters, such as "12",
    // fails the second; both return unchanged.
    if (Utf8ChangeCase(text, true) != text || LowerText(text) == text) return text;
    std::string out;
    size_t start = 0;
    // start may equal the size once, after a trailing separator or for an empty text; TitleWord
    // then gets an empty word.
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of(" -", start), text.size());
        out += TitleWord(std::string_view(text).substr(start, end - start));
        if (end < text.size()) out += text[end];
        start = end + 1;
    }
    return out;
}

TVjOwnerRows BuildOwnerRows(const std::vector<const TCadIngatlan*>& properties) {
    TVjOwnerRows rows;
    // Same index as rows, so a new row needs a new share too, even an empty one.
    std::vector<TShare> shares; // beside rows
    for (const TCadIngatlan* prop : properties) {
        const std::string landUse = LandUseText(*prop);
        // The search for an earlier row starts here, so one person on two properties gets two
        // rows.
        const size_t first = rows.size();
        for (const auto& e : prop->Entries) {
            const std::string name = Trim(e.Name);
            // FillFromCadastre picks owners by the same test; change both together or the two
            // lists will name different people.
            if (e.Part != 2 || e.HolderType.empty() || name.empty()) continue;
            const std::string right = OwnerRightText(e);
            std::string postcode, place, street;
            SplitOwnerAddress(e.Address, postcode, place, street);
            const std::string born = Trim(e.BirthYear);
            // Tells namesakes apart: the mother's name for a natural person, the registration
            // number for other holders. Either goes to the anyja column.
            const std::string third =
                SameTextAscii(e.HolderType, "TERMESZETES_SZEMELY") ? Trim(e.MotherName) : Trim(e.RegNo);
            size_t at = first;
            while (at < rows.size() &&
                   !(rows[at].nev == name && rows[at].irsz == postcode && rows[at].cim_telepules == place &&
                     rows[at].cim_utca == street && rows[at].szulev == born && rows[at].anyja == third))
                ++at;
            if (at < rows.size()) {
                TVjOwnerRow& row = rows[at];
                TShare& share = shares[at];
                if (!right.empty() && row.jogallas.find(right) == std::string::npos)
                    row.jogallas += (row.jogallas.empty() ? "" : ", ") + right;
                // The first usable share opens the sum, and later ones are added when their right
                // is the same: 1/4 and 1/4 as "tulajdonos" show 2/4. A share under another right
                // leaves the figure alone.
                if (e.ShareDen > 0) {
                    if (share.Den <= 0)
                        share = {e.ShareNum, e.ShareDen, right};
                    else if (share.Status == right)
                        AddShares(share, e.ShareNum, e.ShareDen);
                    row.hanyad = std::to_string(share.Num) + "/" + std::to_string(share.Den);
                }
                continue;
            }
            TVjOwnerRow& row = rows.emplace_back();
            row.telepules = prop->Settlement;
            row.hrsz = prop->Hrsz;
            if (e.ShareDen > 0) row.hanyad = std::to_string(e.ShareNum) + "/" + std::to_string(e.ShareDen);
            row.muvag = landUse;
            row.jogallas = right;
            row.nev = name;
            row.szulev = born;
            row.anyja = third;
            row.irsz = postcode;
            row.cim_telepules = place;
            row.cim_utca = street;
            shares.push_back(e.ShareDen > 0 ? TShare{e.ShareNum, e.ShareDen, right} : TShare{});
        }
    }
    return rows;
}

void WriteOwnersOds(const TVjOwnerRows& rows, const std::string& templatePath, const std::string& outputPath,
                    const TSheetValues& values, std::vector<std::string>& missing) {
    TOdsSheet sheet("Ugyfel_lista");
    // These keys must match the ones set on each record below.
    sheet.BlockKeys = {"sorszam", "telepules", "hrsz",  "hanyad", "muvag",         "jogallas",
                       "nev",     "szulev",    "anyja", "irsz",   "cim_telepules", "cim_utca"};
    for (size_t i = 0; i < rows.size(); ++i) {
        const TVjOwnerRow& r = rows[i];
        TOdsRecord& v = sheet.AddBlock().Values;
        // The serial number counts from 1 and is numeric; the other cells are strings, so an HRSZ
        // like "0123" keeps its zero.
        v["sorszam"] = OdsNumber(double(i + 1), 0);
        v["telepules"] = OdsString(r.telepules);
        v["hrsz"] = OdsString(r.hrsz);
        v["hanyad"] = OdsString(r.hanyad);
        v["muvag"] = OdsString(r.muvag);
        v["jogallas"] = OdsString(r.jogallas);
        v["nev"] = OdsString(r.nev);
        v["szulev"] = OdsString(r.szulev);
        v["anyja"] = OdsString(r.anyja);
        v["irsz"] = OdsString(r.irsz);
        v["cim_telepules"] = OdsString(r.cim_telepules);
        v["cim_utca"] = OdsString(r.cim_utca);
    }
    FillOdsTemplate(templatePath, outputPath, values, {&sheet}, &missing);
}

std::string OwnersTemplatePath(bool factoryOnly) {
    return OwnOrFactoryTemplate(VjOwnersTemplate, factoryOnly);
}
