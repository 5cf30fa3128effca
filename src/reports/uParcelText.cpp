/*
 * Turns a parcel's field values into the texts reports print, and orders such texts. The land-use
 * functions ask the template's code lists through CodeCaption first and fall back on a constant
 * table of codes, names and short names. CompareNatural stands apart from them: it needs no
 * document and works on two plain byte strings.
 */
#include "reports/uParcelText.h"

#include "model/uMapDoc.h"
#include "model/uPointCodes.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <array>
#include <cstdint>

namespace {
struct TLandUse {
    const char* Code;
    const char* Name;
    const char* Short;
};

const std::array<TLandUse, 11> LandUses = {{
    {"4552", "Erdő", "E"},
    {"4553", "Fásított terület", "Ft"},
    {"4554", "Gyümölcsös", "Gy"},
    {"4555", "Halastó", "Ht"},
    {"4556", "Kert", "K"},
    {"4557", "Kivett", "mk"},
    {"4558", "Legelő", "L"},
    {"4559", "Nádas", "N"},
    {"4560", "Rét", "R"},
    {"4561", "Szántó", "Sz"},
    {"4562", "Szőlő", "Sző"},
}};

const TLandUse* LandUseByCode(std::string_view code) {
    for (const TLandUse& u : LandUses)
        if (code == u.Code) return &u;
    return nullptr;
}

bool IsLandUseShort(std::string_view text) {
    for (const TLandUse& u : LandUses)
        if (text == u.Short) return true;
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char LowerByte(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
} // namespace

std::string ParcelNumberText(const TMapDoc& doc, const TMapObject* obj) {
    std::string hrsz = Trim(doc.GetFieldValue(obj, "HRSZ"));
    // The zero is added only where it is not there yet: 12/3 becomes 012/3, while 012/3 stays as
    // it is.
    if (!hrsz.empty() && doc.GetFieldValue(obj, "FEKVES") == "3720" && hrsz[0] != '0') hrsz = "0" + hrsz;
    return hrsz;
}

std::string LandUseText(const TMapDoc& doc, const TMapObject* obj) {
    const std::string value = Trim(doc.GetFieldValue(obj, "MUVEL_AG"));
    if (value.empty()) return {};
    std::string name = CodeCaption(doc, "MUVEL_AG", value);
    // A template may caption the code with its short name; the built-in full name then replaces
    // it, and an unknown code keeps the caption.
    if (name.empty() || IsLandUseShort(name))
        if (const TLandUse* u = LandUseByCode(value)) name = u->Name;
    if (name.empty()) name = value;
    return LowerAscii(name);
}

std::string LandUseShortName(const TMapDoc& doc, const TMapObject* obj) {
    const std::string value = Trim(doc.GetFieldValue(obj, "MUVEL_AG"));
    // The short-name list wins, then a caption of the ordinary list that is itself a short name,
    // then the built-in table. A code found in none of them gives an empty text.
    std::string name = CodeCaption(doc, "MUVEL_AG_ROVID", value);
    if (name.empty()) {
        const std::string text = CodeCaption(doc, "MUVEL_AG", value);
        if (IsLandUseShort(text)) name = text;
    }
    if (name.empty())
        if (const TLandUse* u = LandUseByCode(value)) name = u->Short;
    return name;
}

int CompareNatural(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            auto run = [](std::string_view s, size_t& p) {
                uint64_t v = 0;
                int32_t n = 0;
                for (; p < s.size() && IsDigit(s[p]); ++p)
                    if (n++ < 18) v = v * 10 + uint64_t(s[p] - '0');
                return v;
            };
            const uint64_t x = run(a, i), y = run(b, j);
            if (x != y) return x < y ? -1 : 1;
            // Both positions now stand behind their digit runs: 12/3 and 12/10 go on with the
            // slash and are decided by 3 against 10.
            continue;
        }
        const char x = LowerByte(a[i]), y = LowerByte(b[j]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is a prefix of the other here, so the one with more left sorts later: 12 before
    // 12/1.
    const size_t restA = a.size() - i, restB = b.size() - j;
    return restA == restB ? 0 : restA < restB ? -1 : 1;
}
