/*
 * Holds land parcels in a register that owns them, with an index from parcel key to the position
 * of the first item under that key. Parcels arrive by two paths: ReadCadastreXml turns a delivery
 * into records and passes them to Add, which merges duplicates, while LoadCadastreFromMap restores
 * a saved section through Append, which keeps every record. SaveCadastreToMap writes what
 * LoadProperty reads back, so the attribute names on both sides have to agree. An area or income
 * that is not known travels as -1 and is left out of both file and texts; an unknown share has a
 * denominator of 0.
 */
#include "model/uCadastre.h"

#include "model/uFiles.h"
#include "model/uText.h"
#include "model/uXml.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <initializer_list>

#include <unicode/locid.h>
#include <unicode/unistr.h>

// Every role other than fszSzomszed gets the change area text.
const char* CadRoleName(TCadSzerep role) {
    return role == fszSzomszed ? "szomszéd" : "változási terület";
}

namespace {

// Unicode upper-casing, independent of the process locale; plain ASCII takes a fast path.
std::string UpperCaseUnicode(std::string_view s) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // for ASCII.
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return UpperAscii(s);
    // Bytes that are not valid UTF-8 become replacement characters here, so two differently broken
    // texts can end up equal.
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    std::string r;
    // The root locale keeps the result the same on every machine; under a Turkish locale "i" would
    // get a dotted capital and keys would no longer match.
    u.toUpper(icu::Locale::getRoot()).toUTF8String(r);
    return r;
}

} // namespace

// ---- the register

void TCadastre::Changed() {
    // One counter serves all registers, so a stamp is not shared by two registers or by two states
    // of one. The first stamp given is 1, and the atomic increment keeps them distinct across
    // threads.
    static std::atomic<uint64_t> next{0};
    FStamp = ++next;
}

void TCadastre::Clear() {
    Changed();
    Items.clear();
    FirstByKey.clear();
}

// Takes ownership and keeps one parcel per key. A newcomer whose key is already held either
// replaces that parcel in its old position, which keeps the index valid, or is destroyed on
// return. The stamp moves in both cases; a null pointer changes nothing.
void TCadastre::Add(std::unique_ptr<TCadIngatlan> property) {
    if (!property) return;
    Changed();
    std::string key = CadParcelKey(*property);
    auto it = FirstByKey.find(key);
    if (it == FirstByKey.end()) {
        // The position is taken before the push_back below, when Items.size() is still the index
        // the new parcel will get.
        FirstByKey.emplace(std::move(key), Items.size());
        Items.push_back(std::move(property));
        return;
    }
    std::unique_ptr<TCadIngatlan>& held = Items[it->second];
    // A change area parcel is not displaced by a neighbour: held change, new neighbour keeps the
    // held one. In the other three combinations the later delivery wins, so reading the same
    // parcel again with the same role refreshes its data.
    if (held->Role == fszSzomszed || property->Role == fszValtozasi) held = std::move(property);
}

// Adds without merging, so a second parcel with the same key stays in Items as well. emplace
// leaves an existing index entry alone, hence the index goes on pointing to the first of them, and
// that is the one a later Add may replace.
void TCadastre::Append(std::unique_ptr<TCadIngatlan> property) {
    if (!property) return;
    Changed();
    FirstByKey.emplace(CadParcelKey(*property), Items.size());
    Items.push_back(std::move(property));
}

// Moves all parcels of the other register over under the rules of Add, in their old order, and
// leaves that register empty. Merging a register into itself has to stop at once, since the Clear
// below would otherwise empty the target too.
void TCadastre::MergeFrom(TCadastre& other) {
    if (&other == this) return;
    std::vector<std::unique_ptr<TCadIngatlan>> moved = std::move(other.Items);
    // The other register's index still holds positions into the vector just moved away, so it is
    // cleared together with the items.
    other.Clear();
    for (auto& p : moved) Add(std::move(p));
}

namespace {

// Makes parcel numbers comparable: "12 / 3 a" and "12/3A" both give "12/3A". Only the plain space
// is dropped; tabs and other blanks stay.
std::string WithoutBlanksUpper(std::string_view hrsz) {
    std::string s;
    s.reserve(hrsz.size());
    for (char c : hrsz)
        if (c != ' ') s += c;
    return UpperCaseUnicode(s);
}

} // namespace

// Walks all items and returns the first match, or null. Locations are compared by code, so all
// spellings that CadLocationCode does not know count as the same location 0. The register keeps
// ownership: the pointer dies when the register is cleared or when Add replaces that parcel.
TCadIngatlan* TCadastre::FindParcel(int32_t settlementId, int32_t locationCode, std::string_view hrsz) const {
    const std::string wanted = WithoutBlanksUpper(hrsz);
    for (const auto& p : Items)
        if (p->SettlementId == settlementId && CadLocationCode(*p) == locationCode &&
            WithoutBlanksUpper(p->Hrsz) == wanted)
            return p.get();
    return nullptr;
}

int32_t TCadastre::CountByRole(TCadSzerep role) const {
    return static_cast<int32_t>(
        std::count_if(Items.begin(), Items.end(), [role](const auto& p) { return p->Role == role; }));
}

// Returns pointers that the register still owns, so the list must not outlive a Clear or a
// replacing Add. The order is by role, settlement, location code and parcel number, the same as in
// CompareCadProperties; a change to one belongs in the other too.
TCadIngatlanArray TCadastre::SortedItems(bool changeAreaOnly) const {
    // The settlement folds are made once, not at every comparison.
    struct TSortKey {
        TCadIngatlan* P;
        std::string Fold;
        int32_t Code;
    };
    std::vector<TSortKey> keys;
    keys.reserve(Items.size());
    for (const auto& p : Items)
        if (!changeAreaOnly || p->Role == fszValtozasi)
            keys.push_back({p.get(), FoldCaseUnicode(p->Settlement), CadLocationCode(*p)});
    // Being stable, the sort leaves parcels that compare equal, such as duplicates kept by Append,
    // in the order they were added.
    std::stable_sort(keys.begin(), keys.end(), [](const TSortKey& a, const TSortKey& b) {
        if (a.P->Role != b.P->Role) return a.P->Role < b.P->Role;
        if (a.Fold != b.Fold) return a.Fold < b.Fold;
        if (a.Code != b.Code) return a.Code < b.Code;
        return CompareHrsz(a.P->Hrsz, b.P->Hrsz) < 0;
    });
    TCadIngatlanArray result;
    result.reserve(keys.size());
    for (const TSortKey& k : keys) result.push_back(k.P);
    return result;
}

// ---- keys, order and texts

namespace {

// An empty text does not count as digits, so an empty piece of a parcel number is compared as
// text.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digit runs by value, however long.
int CompareDigits(std::string_view a, std::string_view b) {
    while (a.size() > 1 && a[0] == '0') a.remove_prefix(1);
    while (b.size() > 1 && b[0] == '0') b.remove_prefix(1);
    // Without leading zeros the longer run is the larger number, and runs of equal length compare
    // correctly as text. So "007" against "12" becomes "7" against "12" and comes first. No
    // conversion to an integer takes place, hence no length can overflow.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Orders one part of a parcel number between slashes. Two numbers compare by value, a number comes
// before anything else, and two other texts compare with ASCII letter case ignored.
int CompareHrszPiece(std::string_view rawA, std::string_view rawB) {
    const std::string a = Trim(rawA), b = Trim(rawB);
    const bool na = AllDigits(a), nb = AllDigits(b);
    if (na && nb) return CompareDigits(a, b);
    if (na != nb) return na ? -1 : 1;
    const std::string la = LowerAscii(a), lb = LowerAscii(b);
    const int c = la.compare(lb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

// Compares parcel numbers part by part at the slashes and returns -1, 0 or 1. "12/3" comes before
// "12/10", since 3 is less than 10 by value, and "12" comes before "12/1", since it runs out of
// parts first. Zero does not mean identical texts: "012" and "12" are equal here, though
// CadParcelKey tells them apart.
int CompareHrsz(std::string_view a, std::string_view b) {
    size_t pa = 0, pb = 0;
    for (;;) {
        const size_t ea = a.find('/', pa), eb = b.find('/', pb);
        const std::string_view sa =
            a.substr(pa, ea == std::string_view::npos ? std::string_view::npos : ea - pa);
        const std::string_view sb =
            b.substr(pb, eb == std::string_view::npos ? std::string_view::npos : eb - pb);
        // The first part that differs decides; later parts are looked at only while all earlier
        // ones are equal.
        if (const int c = CompareHrszPiece(sa, sb)) return c;
        const bool moreA = ea != std::string_view::npos, moreB = eb != std::string_view::npos;
        if (!moreA || !moreB) return moreA == moreB ? 0 : (moreA ? 1 : -1);
        pa = ea + 1;
        pb = eb + 1;
    }
}

// Builds the text under which Add recognises the same parcel again. Settlement 5, location
// "belterulet" and number "12 / 3" give "5|BELTERULET|12/3". With no settlement id the name goes
// in front, as in "VÁC0|BELTERULET|12/3", so that parcels of different settlements without an id
// do not fall together.
std::string CadParcelKey(const TCadIngatlan& property) {
    std::string key;
    if (property.SettlementId == 0) key = UpperCaseUnicode(property.Settlement);
    key += IntToStr(property.SettlementId);
    key += '|';
    key += UpperCaseUnicode(property.Location);
    key += '|';
    key += WithoutBlanksUpper(property.Hrsz);
    return key;
}

// Knows the unaccented names only, in either letter case. An accented spelling or any other text
// gives 0, and callers treat 0 as a location of its own kind.
int32_t CadLocationCode(std::string_view location) {
    const std::string up = UpperAscii(location);
    if (up == "BELTERULET") return 3719;
    if (up == "KULTERULET") return 3720;
    if (up == "ZARTKERT") return 3721;
    return 0;
}

int32_t CadLocationCode(const TCadIngatlan& property) {
    return CadLocationCode(property.Location);
}

// Gives the accented text for the three known locations; any other text, an accented one included,
// comes back unchanged.
std::string CadLocationText(std::string_view location) {
    switch (CadLocationCode(location)) {
    case 3719:
        return "belterület";
    case 3720:
        return "külterület";
    case 3721:
        return "zártkert";
    default:
        return std::string(location);
    }
}

bool IsEoiProperty(const TCadIngatlan& property) {
    return UpperCaseUnicode(property.Kind).starts_with("EOI");
}

// Orders two parcels in the way SortedItems does, but folds both settlement names at every call,
// which is why SortedItems prepares its keys instead of sorting with this.
int CompareCadProperties(const TCadIngatlan& a, const TCadIngatlan& b) {
    if (a.Role != b.Role) return a.Role < b.Role ? -1 : 1;
    const std::string fa = FoldCaseUnicode(a.Settlement), fb = FoldCaseUnicode(b.Settlement);
    if (fa != fb) return fa < fb ? -1 : 1;
    const int32_t ca = CadLocationCode(a), cb = CadLocationCode(b);
    if (ca != cb) return ca < cb ? -1 : 1;
    return CompareHrsz(a.Hrsz, b.Hrsz);
}

// Reads a number with a decimal comma or point and with spaces between digit groups: "1 234,5"
// gives 1234.5. Empty, unreadable or infinite input gives -1, the mark for "not known" that the
// formatting and saving functions test for.
double ParseCadNumber(std::string_view text) {
    std::string s;
    for (char c : Trim(text)) {
        if (c == ' ') continue;
        s += c == ',' ? '.' : c;
    }
    double v = 0;
    if (s.empty() || !TryStrToFloatInv(s, v) || !std::isfinite(v)) return -1;
    return v;
}

namespace {

// The tolerance absorbs binary rounding, so a value such as 1233.9999999 still counts as the whole
// number 1234.
bool NearWhole(double v) {
    return std::fabs(v - std::round(v)) <= 1e-6;
}

std::string WithComma(std::string s) {
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

} // namespace

std::string FormatCadArea(double value) {
    // Written as a negated comparison so that NaN is caught together with the negative "not known"
    // values; the same test guards the formatters below.
    if (!(value >= 0)) return {};
    if (NearWhole(value)) return IntToStr(static_cast<int64_t>(std::llround(value)));
    return WithComma(FormatFloatInv(value, 2));
}

std::string FormatCadAk(double value) {
    if (!(value >= 0)) return {};
    return WithComma(FormatFloatInv(value, 2));
}

// Keeps the decimal point where the other two formatters put a comma, because SetNumIfKnown stores
// this text in the map file and GetCadNum reads it back without converting commas.
std::string FormatCadNumInv(double value, int32_t decimals) {
    if (!(value >= 0)) return {};
    if (NearWhole(value)) return IntToStr(static_cast<int64_t>(std::llround(value)));
    return FormatFloatInv(value, decimals);
}

// Gives a text such as "1/2" without reducing the fraction. A denominator of 0 or less means that
// no share is known and gives an empty text.
std::string CadShareText(const TCadBejegyzes& entry) {
    if (entry.ShareDen <= 0) return {};
    return IntToStr(entry.ShareNum) + "/" + IntToStr(entry.ShareDen);
}

// ---- the map file's "Cadastre" element

namespace {

// Leaves the attribute out when the value is not known, and GetCadNum turns a missing attribute
// back into -1. A known 0 is written and so stays distinct. Fractions keep at most four decimals.
void SetNumIfKnown(pugi::xml_node e, const char* name, double v) {
    if (v >= 0) SetAttr(e, name, FormatCadNumInv(v, 4));
}

double GetCadNum(pugi::xml_node e, const char* name) {
    const pugi::xml_attribute a = e.attribute(name);
    if (!a) return -1;
    double v = 0;
    return TryStrToFloatInv(a.value(), v) && std::isfinite(v) ? v : -1;
}

int64_t GetInt64Attr(pugi::xml_node e, const char* name) {
    int64_t v = 0;
    return TryStrToInt64(GetAttr(e, name), v) ? v : 0;
}

int32_t GetInt32Attr(pugi::xml_node e, const char* name) {
    int32_t v = 0;
    return TryStrToInt(GetAttr(e, name), v) ? v : 0;
}

void SaveEntry(pugi::xml_node parent, const TCadBejegyzes& b) {
    pugi::xml_node e = AddChild(parent, "Entry");
    SetIntAttr(e, "part", b.Part);
    SetAttrIfSet(e, "no", b.No);
    SetAttrIfSet(e, "type", b.Type);
    SetAttrIfSet(e, "code", b.Code);
    SetAttrIfSet(e, "subject", b.Subject);
    SetAttrIfSet(e, "decision", b.Decision);
    // The note is the one field that may run over several lines. LoadProperty undoes this
    // escaping, so the two calls have to change together.
    SetAttrIfSet(e, "note", EscapeNewlines(b.Note));
    SetAttrIfSet(e, "holderType", b.HolderType);
    SetAttrIfSet(e, "name", b.Name);
    SetAttrIfSet(e, "birthName", b.BirthName);
    SetAttrIfSet(e, "motherName", b.MotherName);
    SetAttrIfSet(e, "birthYear", b.BirthYear);
    SetAttrIfSet(e, "regNo", b.RegNo);
    SetAttrIfSet(e, "address", b.Address);
    SetAttrIfSet(e, "status", b.Status);
    // The two halves of a share are written together or not at all; without them both load as 0,
    // which again reads as no share.
    if (b.ShareDen >= 1) {
        SetAttr(e, "shareNum", IntToStr(b.ShareNum));
        SetAttr(e, "shareDen", IntToStr(b.ShareDen));
    }
}

void SaveProperty(pugi::xml_node section, const TCadIngatlan& p) {
    pugi::xml_node e = AddChild(section, "Parcel");
    SetAttr(e, "settlement", p.Settlement);
    SetIntAttr(e, "settlementId", p.SettlementId);
    SetAttr(e, "location", p.Location);
    SetAttr(e, "hrsz", p.Hrsz);
    SetAttrIfSet(e, "type", p.Type);
    SetAttrIfSet(e, "kind", p.Kind);
    SetAttrIfSet(e, "sheetType", p.SheetType);
    SetAttrIfSet(e, "address", p.Address);
    SetAttrIfSet(e, "purpose", p.Purpose);
    SetNumIfKnown(e, "area", p.Area);
    SetNumIfKnown(e, "ak", p.Ak);
    SetAttrIfSet(e, "decision", p.Decision);
    SetAttr(e, "role", p.Role == fszSzomszed ? "neighbor" : "change");
    SetAttrIfSet(e, "source", p.Source);
    for (const TCadAlreszlet& s : p.Subparcels) {
        pugi::xml_node se = AddChild(e, "Subparcel");
        SetAttrIfSet(se, "mark", s.Mark);
        SetAttrIfSet(se, "landUse", s.LandUse);
        SetAttrIfSet(se, "exempt", s.Exempt);
        SetNumIfKnown(se, "area", s.Area);
        SetNumIfKnown(se, "ak", s.Ak);
        SetAttrIfSet(se, "decision", s.Decision);
        for (const TCadMinOszt& c : s.Classes) {
            pugi::xml_node ce = AddChild(se, "Class");
            SetAttrIfSet(ce, "class", c.Class);
            SetNumIfKnown(ce, "area", c.Area);
            SetNumIfKnown(ce, "ak", c.Ak);
            SetAttrIfSet(ce, "decision", c.Decision);
        }
    }
    for (const TCadBejegyzes& b : p.Entries) SaveEntry(e, b);
}

// Counterpart of SaveProperty and SaveEntry: a field added there needs its line here, or it is
// lost when the map is saved and loaded again. Missing numbers become -1 for areas and incomes,
// and 0 for ids, parts and shares.
std::unique_ptr<TCadIngatlan> LoadProperty(pugi::xml_node e) {
    auto p = std::make_unique<TCadIngatlan>();
    p->Settlement = GetAttr(e, "settlement");
    p->SettlementId = GetInt32Attr(e, "settlementId");
    p->Location = GetAttr(e, "location");
    p->Hrsz = GetAttr(e, "hrsz");
    p->Type = GetAttr(e, "type");
    p->Kind = GetAttr(e, "kind");
    p->SheetType = GetAttr(e, "sheetType");
    p->Address = GetAttr(e, "address");
    p->Purpose = GetAttr(e, "purpose");
    p->Area = GetCadNum(e, "area");
    p->Ak = GetCadNum(e, "ak");
    p->Decision = GetAttr(e, "decision");
    // Any role text other than "neighbor", a missing one included, loads as change area.
    p->Role = GetAttr(e, "role") == "neighbor" ? fszSzomszed : fszValtozasi;
    p->Source = GetAttr(e, "source");
    for (pugi::xml_node se = FirstChild(e, "Subparcel"); se; se = NextSibling(se, "Subparcel")) {
        TCadAlreszlet& s = p->Subparcels.emplace_back();
        s.Mark = GetAttr(se, "mark");
        s.LandUse = GetAttr(se, "landUse");
        s.Exempt = GetAttr(se, "exempt");
        s.Area = GetCadNum(se, "area");
        s.Ak = GetCadNum(se, "ak");
        s.Decision = GetAttr(se, "decision");
        for (pugi::xml_node ce = FirstChild(se, "Class"); ce; ce = NextSibling(ce, "Class")) {
            TCadMinOszt& c = s.Classes.emplace_back();
            c.Class = GetAttr(ce, "class");
            c.Area = GetCadNum(ce, "area");
            c.Ak = GetCadNum(ce, "ak");
            c.Decision = GetAttr(ce, "decision");
        }
    }
    for (pugi::xml_node be = FirstChild(e, "Entry"); be; be = NextSibling(be, "Entry")) {
        TCadBejegyzes& b = p->Entries.emplace_back();
        b.Part = GetInt32Attr(be, "part");
        b.No = GetAttr(be, "no");
        b.Type = GetAttr(be, "type");
        b.Code = GetAttr(be, "code");
        b.Subject = GetAttr(be, "subject");
        b.Decision = GetAttr(be, "decision");
        b.Note = UnescapeNewlines(GetAttr(be, "note"));
        b.HolderType = GetAttr(be, "holderType");
        b.Name = GetAttr(be, "name");
        b.BirthName = GetAttr(be, "birthName");
        b.MotherName = GetAttr(be, "motherName");
        b.BirthYear = GetAttr(be, "birthYear");
        b.RegNo = GetAttr(be, "regNo");
        b.Address = GetAttr(be, "address");
        b.Status = GetAttr(be, "status");
        b.ShareNum = GetInt64Attr(be, "shareNum");
        b.ShareDen = GetInt64Attr(be, "shareDen");
    }
    return p;
}

} // namespace

// An empty register adds no section to the map at all.
void SaveCadastreToMap(const TCadastre& cadastre, pugi::xml_node root) {
    if (cadastre.Count() == 0) return;
    pugi::xml_node section = AddChild(root, "Cadastre");
    for (int32_t i = 0; i < cadastre.Count(); ++i) SaveProperty(section, *cadastre.GetItem(i));
}

void LoadCadastreFromMap(TCadastre& cadastre, pugi::xml_node root) {
    // Cleared before the section is looked up, so parcels held earlier do not survive loading a
    // map that has none.
    cadastre.Clear();
    pugi::xml_node section = FirstChild(root, "Cadastre");
    for (pugi::xml_node p = FirstChild(section, "Parcel"); p; p = NextSibling(p, "Parcel"))
        cadastre.Append(LoadProperty(p));
}

// ---- land-register XML deliveries

namespace {

// Collects text depth first in document order, plain and CDATA alike, and passes over comments and
// processing instructions.
void AppendTextOf(pugi::xml_node n, std::string& out) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
        else if (c.type() == pugi::node_element)
            AppendTextOf(c, out);
    }
}

// The whole text content, trimmed; empty for a missing element.
std::string Text(pugi::xml_node n) {
    if (!n) return {};
    pugi::xml_node c = n.first_child();
    if (!c) return {};
    // The common case of a single text node needs no collecting; anything mixed, nested or in
    // CDATA goes the long way below.
    if (!c.next_sibling() && c.type() == pugi::node_pcdata) return Trim(c.value());
    std::string s;
    AppendTextOf(n, s);
    return Trim(s);
}

// Goes down one level per name, taking the first child of that name each time. A missing step ends
// in an empty node, for which Text gives an empty string, so callers need no checks of their own.
pugi::xml_node Path(pugi::xml_node n, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) n = FirstChild(n, name);
    return n;
}

std::string TextAt(pugi::xml_node n, std::initializer_list<std::string_view> names) {
    return Text(Path(n, names));
}

// The text of "value" inside the child.
std::string ValueOf(pugi::xml_node n, std::string_view child) {
    return Text(FirstChild(FirstChild(n, child), "value"));
}

std::string DecisionOf(pugi::xml_node n) {
    return TextAt(n, {"bejegyzoHatarozat", "hatarozatszam"});
}

// Puts the separator only between two parts that both have text, so missing parts leave no stray
// blanks or commas behind.
void JoinNonEmpty(std::string& out, const std::string& part, std::string_view sep) {
    if (part.empty()) return;
    if (!out.empty()) out += sep;
    out += part;
}

// Builds a name from elements that share a prefix: "viselt" reads viseltTitulus, viseltCsaladnev
// and so on. The order of the suffixes is the order in the finished name, and the element for
// further given names may occur several times.
std::string PersonName(pugi::xml_node data, const std::string& prefix) {
    std::string name;
    for (const char* suffix : {"Titulus", "Csaladnev", "Utonev1", "Utonev2"})
        JoinNonEmpty(name, Text(FirstChild(data, prefix + suffix)), " ");
    const std::string more = prefix + "TovabbiUtonevek";
    for (pugi::xml_node c = FirstChild(data, more); c; c = NextSibling(c, more))
        JoinNonEmpty(name, Text(c), " ");
    return name;
}

// An empty text stays empty, so a missing floor or door does not leave its abbreviation standing
// alone.
std::string WithSuffix(const std::string& text, const char* suffix) {
    return text.empty() ? text : text + suffix;
}

// Joins the parts of an address with commas and the pieces within a part with blanks. Postcode
// 2600, town Vác, street Fő utca, house 5 and door 3 give "2600 Vác, Fő utca 5. 3 ajtó". The
// country is named only when it is not Magyarország.
std::string OneLineAddress(pugi::xml_node a) {
    std::string out;
    auto part = [&out](const std::string& p) { JoinNonEmpty(out, Trim(p), ", "); };
    const std::string country = TextAt(a, {"orszag"});
    if (!SameTextAscii(country, "Magyarország")) part(country);
    std::string town;
    JoinNonEmpty(town, TextAt(a, {"iranyitoszam"}), " ");
    JoinNonEmpty(town, TextAt(a, {"telepules"}), " ");
    part(town);
    std::string street;
    JoinNonEmpty(street, TextAt(a, {"kozteruletNev"}), " ");
    JoinNonEmpty(street, TextAt(a, {"kozteruletJelleg"}), " ");
    std::string house = TextAt(a, {"hazszam"});
    if (!house.empty() && !house.ends_with('.')) house += '.';
    JoinNonEmpty(street, house, " ");
    JoinNonEmpty(street, WithSuffix(TextAt(a, {"epulet"}), " ép."), " ");
    JoinNonEmpty(street, WithSuffix(TextAt(a, {"lepcsohaz"}), " lph."), " ");
    JoinNonEmpty(street, WithSuffix(TextAt(a, {"szint"}), " em."), " ");
    JoinNonEmpty(street, WithSuffix(TextAt(a, {"ajto"}), " ajtó"), " ");
    part(street);
    const std::string box = TextAt(a, {"postafiok"});
    // The check comes first because "Pf. " with no number would no longer be empty and would get
    // into the address; the parcel number below is guarded for the same reason.
    if (!box.empty()) part("Pf. " + box);
    const std::string hrsz = TextAt(a, {"hrsz"});
    if (!hrsz.empty()) {
        std::string h;
        JoinNonEmpty(h, CadLocationText(TextAt(a, {"fekves"})), " ");
        JoinNonEmpty(h, hrsz, " ");
        part(h + " hrsz");
    }
    part(TextAt(a, {"specCimsor1"}));
    part(TextAt(a, {"specCimsor2"}));
    return out;
}

// Fills the holder fields of an entry. A full organisation name decides that the holder is an
// organisation; otherwise the name is put together from its personal parts.
void ReadHolder(pugi::xml_node j, TCadBejegyzes& b) {
    b.HolderType = TextAt(j, {"type"});
    pugi::xml_node data = FirstChild(j, "adat");
    // Some holders carry their fields directly, without the inner "adat" element; then the holder
    // node itself is read.
    if (!data) data = j;
    const std::string org = TextAt(data, {"teljesMegnevezes"});
    const char* addressName = "allandoLakcim";
    if (!org.empty()) {
        b.Name = org;
        if (b.HolderType.empty()) b.HolderType = "JOGI_SZEMELY";
        b.RegNo = TextAt(data, {"nyilvantartasiSzam"});
        addressName = "szekhelyCim";
    } else {
        b.Name = PersonName(data, "viselt");
        b.BirthName = PersonName(data, "szuletesi");
        // Only a birth name was given, so it also serves as the name in use.
        if (b.Name.empty()) b.Name = b.BirthName;
        b.MotherName = PersonName(data, "anyjaSzuletesi");
        b.BirthYear = TextAt(data, {"szuletesiEv"});
    }
    pugi::xml_node address = FirstChild(data, addressName);
    // The address element that fits the kind of holder has priority; if it is absent, the other
    // one is taken.
    if (!address) address = FirstChild(data, "szekhelyCim");
    if (!address) address = FirstChild(data, "allandoLakcim");
    if (address) b.Address = OneLineAddress(address);
}

// The byte position just after the first occurrence of label in text, letters compared after
// Unicode case folding; npos when missing. The label begins with an ASCII letter and its letters
// keep their byte length when their case changes, so candidates are taken at its own length.
size_t FindLabelEnd(std::string_view text, std::string_view label) {
    if (text.size() < label.size()) return std::string_view::npos;
    for (size_t i = 0; i + label.size() <= text.size(); ++i) {
        // A cheap test on one byte spares most positions the Unicode comparison. As the label
        // starts with an ASCII letter, a candidate cannot begin inside a multi-byte character.
        if (LowerAscii(text.substr(i, 1)) != LowerAscii(label.substr(0, 1))) continue;
        if (SameTextUnicode(text.substr(i, label.size()), label)) return i + label.size();
    }
    return std::string_view::npos;
}

// Takes the rest of the line after the label, up to the first " / ": "Jogállás: tulajdonos /
// egyéb" gives "tulajdonos". A slash without blanks on both sides stays part of the status.
std::string StatusFromNote(std::string_view note) {
    const size_t start = FindLabelEnd(note, "Jogállás:");
    if (start == std::string_view::npos) return {};
    const size_t end = note.find_first_of("\r\n", start);
    std::string status =
        Trim(note.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    const size_t slash = status.find(" / ");
    if (slash != std::string::npos) status = Trim(status.substr(0, slash));
    return status;
}

// Reads a share such as "Tulajdoni hányad: 1 / 2" into 1 and 2. Both results are 0 unless the
// label, both numbers and the slash are there and the denominator is positive, so a caller does
// not get half a share.
void ShareFromNote(std::string_view note, int64_t& num, int64_t& den) {
    num = den = 0;
    size_t i = FindLabelEnd(note, "Tulajdoni hányad:");
    if (i == std::string_view::npos) return;
    // Both helpers move the same position i forward, so the order of the calls below is the
    // grammar being read.
    auto blanks = [&] {
        while (i < note.size() && (note[i] == ' ' || note[i] == '\t')) ++i;
    };
    auto digits = [&] {
        const size_t from = i;
        while (i < note.size() && note[i] >= '0' && note[i] <= '9') ++i;
        return note.substr(from, i - from);
    };
    blanks();
    const std::string_view a = digits();
    blanks();
    if (a.empty() || i >= note.size() || note[i] != '/') return;
    ++i;
    blanks();
    const std::string_view b = digits();
    // Parsed into locals first, so the results keep their zeros if either number is refused.
    int64_t n = 0, d = 0;
    if (b.empty() || !TryStrToInt64(a, n) || !TryStrToInt64(b, d) || d <= 0) return;
    num = n;
    den = d;
}

// Brings line ends to a single '\n': "a\\r\\nb\\rc", with real control characters, becomes three
// lines. A pair counts as one line end, so no empty line appears between.
std::string NoteText(pugi::xml_node n) {
    const std::string raw = Text(n);
    std::string note;
    note.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\r') {
            note += raw[i];
            continue;
        }
        note += '\n';
        if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    }
    return note;
}

TCadBejegyzes ReadEntry(pugi::xml_node e, int32_t sheetPart) {
    TCadBejegyzes b;
    int32_t part = 0;
    // The entry's own sheet part has priority; the sheet it was listed under is the fallback.
    b.Part = TryStrToInt(TextAt(e, {"tullapresz"}), part) ? part : sheetPart;
    b.No = TextAt(e, {"bejegyzesSorszam"});
    b.Type = TextAt(e, {"bejegyzesTipus"});
    // The first code found wins, in the order right, fact, legal character; the subject below
    // falls back on that code when it has no text.
    b.Code = ValueOf(e, "jogKod");
    if (b.Code.empty()) b.Code = ValueOf(e, "tenyKod");
    if (b.Code.empty()) b.Code = ValueOf(e, "jogiJellegKod");
    b.Subject = TextAt(e, {"bejegyzesSzovegesTartalmaBejegyzesTargya"});
    if (b.Subject.empty()) b.Subject = b.Code;
    b.Decision = TextAt(e, {"bejegyzesSzovegesTartalmaBejegyzoHatarozat"});
    b.Note = NoteText(FirstChild(e, "bejegyzesSzovegesTartalmaKiegeszitoadatok"));
    if (pugi::xml_node j = FirstChild(e, "jogosult")) ReadHolder(j, b);
    // Needs b.Note, so it has to follow the line that reads the note.
    b.Status = StatusFromNote(b.Note);
    const pugi::xml_node share = FirstChild(e, "bejegyzesTulajdoniHanyad");
    if (!TryStrToInt64(TextAt(share, {"bejegyzesTulajdoniHanyadSzamlalo"}), b.ShareNum)) b.ShareNum = 0;
    if (!TryStrToInt64(TextAt(share, {"bejegyzesTulajdoniHanyadNevezo"}), b.ShareDen)) b.ShareDen = 0;
    // The structured share comes first and the note is asked only without a usable denominator.
    // ShareFromNote then overwrites both halves, so a lone numerator is dropped.
    if (b.ShareDen < 1) ShareFromNote(b.Note, b.ShareNum, b.ShareDen);
    return b;
}

// Negative numbers mean "not known"; a subparcel with a stated area of 0 is therefore not empty
// and is kept.
bool IsEmptySubparcel(const TCadAlreszlet& s) {
    return s.Mark.empty() && s.LandUse.empty() && s.Exempt.empty() && s.Decision.empty() && s.Area < 0 &&
           s.Ak < 0 && s.Classes.empty();
}

TCadAlreszlet ReadSubparcel(pugi::xml_node e) {
    TCadAlreszlet s;
    s.Mark = TextAt(e, {"jel"});
    s.LandUse = ValueOf(e, "muvelesiAg");
    s.Area = ParseCadNumber(TextAt(e, {"terulet"}));
    s.Ak = ParseCadNumber(TextAt(e, {"kataszteriJovedelem"}));
    s.Decision = DecisionOf(e);
    // Several exemption codes end up in one text, separated by commas.
    for (pugi::xml_node k = FirstChild(e, "kivettAlreszletek"); k; k = NextSibling(k, "kivettAlreszletek"))
        JoinNonEmpty(s.Exempt, ValueOf(k, "kivettKod"), ", ");
    for (pugi::xml_node m = FirstChild(e, "minosegiOsztalyok"); m; m = NextSibling(m, "minosegiOsztalyok")) {
        TCadMinOszt& c = s.Classes.emplace_back();
        c.Class = ValueOf(m, "minosegiOsztaly");
        c.Area = ParseCadNumber(TextAt(m, {"terulet"}));
        c.Ak = ParseCadNumber(TextAt(m, {"kataszteriJovedelem"}));
        c.Decision = DecisionOf(m);
    }
    return s;
}

// Turns one delivered property into a record. Role and Source are left for ReadCadastreXml to set,
// since they come from the caller and not from the XML.
std::unique_ptr<TCadIngatlan> ReadProperty(pugi::xml_node e) {
    auto p = std::make_unique<TCadIngatlan>();
    const pugi::xml_node id = FirstChild(e, "azonosito");
    p->Settlement = ValueOf(id, "telepules");
    if (!TryStrToInt(TextAt(id, {"telepules", "globalId"}), p->SettlementId)) p->SettlementId = 0;
    // Upper-cased on reading, so the stored spelling does not depend on the letter case of the
    // delivery.
    p->Location = UpperCaseUnicode(TextAt(id, {"fekves"}));
    p->Hrsz = TextAt(id, {"hrsz"});
    p->Type = ValueOf(e, "ingatlanTipus");
    for (pugi::xml_node c = FirstChild(e, "cimek"); c; c = NextSibling(c, "cimek"))
        for (pugi::xml_node t = FirstChild(c, "teljesCim"); t; t = NextSibling(t, "teljesCim"))
            JoinNonEmpty(p->Address, Text(t), "; ");
    const pugi::xml_node base = FirstChild(e, "alapadatok");
    p->Kind = TextAt(base, {"type"});
    p->SheetType = TextAt(base, {"tulajdoniLapType"});
    p->Area = ParseCadNumber(TextAt(base, {"terulet"}));
    p->Ak = ParseCadNumber(TextAt(base, {"kataszteriJovedelem"}));
    p->Decision = DecisionOf(base);
    p->Purpose = ValueOf(base, "foRendeltetesiJelleg");
    if (p->Purpose.empty()) p->Purpose = ValueOf(base, "rendeltetesiMod");
    for (pugi::xml_node s = FirstChild(base, "alreszletek"); s; s = NextSibling(s, "alreszletek")) {
        TCadAlreszlet sub = ReadSubparcel(s);
        if (!IsEmptySubparcel(sub)) p->Subparcels.push_back(std::move(sub));
    }
    // Indexed by part - 1 below, so the order of the names fixes which part number an entry gets
    // when it states none itself.
    static constexpr std::string_view Sheets[] = {"tullap1Bejegyzesek", "tullap2Bejegyzesek",
                                                  "tullap3Bejegyzesek"};
    for (int32_t part = 1; part <= 3; ++part)
        for (pugi::xml_node b = FirstChild(e, Sheets[part - 1]); b; b = NextSibling(b, Sheets[part - 1]))
            p->Entries.push_back(ReadEntry(b, part));
    return p;
}

} // namespace

// Adds the delivery's parcels to what the register already holds. Both exceptions are thrown
// before the first Add, so a text that does not parse or has another root leaves the register
// unchanged. The result counts the parcels handed to Add, including those merged into or dropped
// for one already held.
int32_t ReadCadastreXml(TCadastre& cadastre, std::string_view xml, TCadSzerep role,
                        const std::string& source) {
    pugi::xml_document doc;
    std::string reason;
    if (!ParseXml(doc, xml, reason)) throw ECadastreXml(reason);
    const pugi::xml_node root = doc.document_element();
    if (!root || NodeLocalName(root) != "ingatlanok")
        throw ECadastreXml("nem földmérési földkönyv (a gyökérelem nem „ingatlanok”)");
    int32_t count = 0;
    for (pugi::xml_node e = FirstChild(root, "ingatlanDTO"); e; e = NextSibling(e, "ingatlanDTO")) {
        std::unique_ptr<TCadIngatlan> p = ReadProperty(e);
        // Without a parcel number there is nothing to tell such properties apart by: those of one
        // settlement and location would share a key and replace each other.
        if (p->Hrsz.empty()) continue;
        p->Role = role;
        p->Source = source;
        cadastre.Add(std::move(p));
        ++count;
    }
    return count;
}

// An unreadable file is reported by the same exception type as bad XML, so callers handle one kind
// of failure. The source text is stored with the parcels as given and need not be the file name.
int32_t ReadCadastreXmlFile(TCadastre& cadastre, const std::string& fileName, TCadSzerep role,
                            const std::string& source) {
    std::string content;
    if (!ReadFileBytes(fileName, content)) throw ECadastreXml("az állomány nem olvasható");
    return ReadCadastreXml(cadastre, content, role, source);
}

// Looks at the name without its folder and ignores ASCII letter case.
bool IsCadastreFileName(std::string_view fileName) {
    const std::string lower = LowerAscii(BaseNameOf(fileName));
    return lower.starts_with("foldmeresi_foldkonyv") && lower.ends_with(".xml");
}

// Independent of the test above: "foldmeresi_foldkonyv_szomszedok.xml" passes both.
bool IsNeighbourCadastreFile(std::string_view fileName) {
    return LowerAscii(fileName).find("_szomszedok") != std::string::npos;
}
