/*
 * Answers small questions about a take-over plan and turns the text attributes of a DAT map into
 * the codes and numbers the plan stores. The functions keep no state of their own, and apart from
 * the option reset and the warning list they change nothing they are given. Input that cannot be
 * read does not raise an error: it yields a marker such as -1 or an empty string, which callers
 * have to test for.
 */
#include "eing/dat/uDatChange.h"

#include "construct/uLegalArea.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <cmath>

namespace {

// A plain decimal integer (no hexadecimal "$" form).
bool ReadPlainInt(const std::string& s, int64_t& v) {
    return s.find('$') == std::string::npos && TryStrToInt64(s, v);
}

// The small integer a DAT code field holds, or -1.
int32_t CodeNumber(std::string_view text) {
    int64_t v = 0;
    // Negative numbers and those from 1000 up count as unreadable, which also keeps the cast to 32
    // bits lossless.
    return ReadPlainInt(Trim(text), v) && v >= 0 && v < 1000 ? static_cast<int32_t>(v) : -1;
}

} // namespace

bool IsDatMap(const TMapDoc* doc) {
    return doc && doc->Template && SameTextAscii(doc->Template->exportFormat, "dat");
}

void InitDatChangeOptions(TDatChangeOptions& options) {
    options = TDatChangeOptions{};
}

bool ChangeTypeKeepsParcels(std::string_view changeType) {
    return changeType != "telekfelosztas" && changeType != "telekcsoport-ujraosztas" &&
           changeType != "kisajatitas" && changeType != "kozos-tulajdon";
}

bool IsParcelAffected(const TDatChangePlan& plan, int32_t parcelIndex) {
    if (parcelIndex < 0 || parcelIndex >= static_cast<int32_t>(plan.Parcels.size())) return false;
    const TDatParcel& p = plan.Parcels[static_cast<size_t>(parcelIndex)];
    // A parcel that stays unchanged is still affected when its paired parcel is listed in Olds,
    // because its legal area then takes part in the balance.
    return p.Op != dpSame || (p.OldId != 0 && DatOldIndex(plan, p.OldId) >= 0);
}

// A pair alone is not enough: a dpRenew parcel may have an OldId too, yet its counterpart ceases.
bool ParcelKeepsIdentity(const TDatParcel& parcel) {
    return parcel.OldId != 0 && (parcel.Op == dpSame || parcel.Op == dpModify);
}

int32_t DatOldIndex(const TDatChangePlan& plan, int32_t id) {
    for (size_t i = 0; i < plan.Olds.size(); ++i)
        if (plan.Olds[i].Id == id) return static_cast<int32_t>(i);
    return -1;
}

bool ObjectInTable(const TMapDoc& doc, const TMapObject* obj, std::string_view table) {
    const TTableDef* t = obj ? doc.TableOf(obj) : nullptr;
    return t && t->id == table;
}

int32_t LayerNoByName(const TMapDoc& doc, std::string_view name, bool pointLayer) {
    if (!doc.Template) return -1;
    // The whole template is searched by layer name before table names are tried, so a later layer
    // with the right name wins over an earlier one whose table matches.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& l : doc.Template->Layers) {
            if ((l->geometry == lgPoint) != pointLayer) continue;
            if ((pass == 0 ? l->name : l->table) == name) return l->no;
        }
    return -1;
}

void AddDatWarning(TDatChangePlan& plan, std::string_view text) {
    if (!plan.Warnings.empty()) plan.Warnings += "\r\n";
    plan.Warnings += text;
}

std::string FekvesCode(std::string_view fekves) {
    switch (CodeNumber(fekves)) {
    case 1:
        return "3719";
    case 2:
        return "3720";
    case 3:
        return "3721";
    default:
        return {};
    }
}

std::string MuvelAgCode(std::string_view muvelAg) {
    static constexpr std::array<const char*, 11> Codes = {"4561", "4560", "4562", "4556", "4554", "4558",
                                                          "4559", "4552", "4557", "4555", "4553"};
    const int32_t n = CodeNumber(muvelAg);
    // Codes start at 1 and the table at 0: 1 gives "4561", 3 gives "4562" and 11 gives "4553".
    return n >= 1 && n <= 11 ? Codes[static_cast<size_t>(n - 1)] : std::string{};
}

std::string MinOsztCode(std::string_view minOszt) {
    const int32_t n = CodeNumber(minOszt);
    if (n == 0) return "7545";
    if (n >= 1 && n <= 8) return IntToStr(1000001500 + n);
    return {};
}

std::string NormaliseHrsz(std::string_view hrsz) {
    std::string s;
    for (char c : Trim(hrsz))
        if (c != '(' && c != ')') s += c;
    // Trimmed again because dropping the brackets can expose spaces that stood inside them.
    s = Trim(s);
    // A leading zero goes only while another digit follows, so at least one digit survives: "000"
    // ends as "0".
    size_t cut = 0;
    while (s.size() - cut >= 2 && s[cut] == '0' && s[cut + 1] >= '0' && s[cut + 1] <= '9') ++cut;
    return s.substr(cut);
}

int64_t ParseDatArea(std::string_view text) {
    const std::string s = Trim(text);
    int64_t n = 0;
    if (ReadPlainInt(s, n)) return n < 0 ? -1 : n;
    std::string f = s;
    // Only the first comma becomes a decimal point. "12,5" reads as 12.5, whereas "1,234,5" turns
    // into "1.234,5" and is rejected below for the comma left in it.
    if (const size_t comma = f.find(','); comma != std::string::npos) f[comma] = '.';
    double v = 0;
    // Only a plain decimal: no thousands separator, no second comma, no exponent or "nan".
    if (f.empty() || f.find_first_not_of("0123456789.+-") != std::string::npos || !TryStrToFloatInv(f, v) ||
        !std::isfinite(v) || v < 0)
        return -1;
    return RoundLegalArea(v);
}

int64_t PointNoValue(std::string_view no) {
    int64_t v = 0;
    return ReadPlainInt(Trim(no), v) ? v : std::numeric_limits<int64_t>::max();
}

std::string SignedIntText(int64_t value) {
    return value >= 1 ? "+" + IntToStr(value) : IntToStr(value);
}

std::string DatTextKindCaption(std::string_view datType) {
    for (const TDatTextKind& k : DatTextKinds)
        if (datType == k.DatType) return k.Caption;
    return "Felirat";
}
