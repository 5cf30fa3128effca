/*
 * Holds the table that describes the check kinds and the helpers that work with rules and findings
 * by kind. A rule stores its kind as a text key; CheckKindByKey turns the key into a TCheckKind,
 * and that value then indexes both CheckKindInfos and CheckKindHandlers. The enum, the rows of the
 * table and the handler slots must therefore keep the same order. The rule helpers build on each
 * other: AddDefaultCheckRules takes names and keys from the table and asks NewCheckRuleId for an
 * id before each append.
 */
#include "checks/uCheckKinds.h"

#include "model/uText.h"

#include <unordered_set>

// Row position is the kind's value, so insert or move a row only together with its enum entry;
// otherwise keys lead to the wrong check and tolerances come from the wrong row. Too many rows
// fail to compile, but too few do not: the last ones are then left empty. Rules refer to a row by
// its key, so after a key is renamed, rules that hold the old one are no longer found and add no
// findings. The number is the default tolerance in the unit beside it, used when the rule has no
// positive one.
const std::array<TCheckKindInfo, CheckKindCount> CheckKindInfos = {{
    {"minvertices", "Kevés töréspont",
     "jelez, ha a vonalláncnak 2-nél, a poligon valamelyik gyűrűjének 3-nál kevesebb különböző töréspontja "
     "van",
     "m", 0.001, "", false},
    {"zerosegment", "0 hosszúságú szakasz",
     "jelez, ha a vonallánc / poligon két egymást követő töréspontja egybeesik", "m", 0.001, "", false},
    {"selfintersect", "Önmetsző poligon",
     "jelez, ha a poligon határa metszi / érinti önmagát, vagy egy belső gyűrűje metszi a többit", "m", 0.001,
     "", false},
    {"zeroarea", "0 területű poligon",
     "jelez, ha a poligon (vagy egy belső gyűrűje) lapos, ill. a területe a tűrésnél kisebb", "m²", 0.0001,
     "", false},
    {"duplicate", "Duplikált objektum",
     "jelez, ha a rétegén van vele azonos típusú és geometriájú objektum (felirat: azonos szöveg, jelkulcs: "
     "azonos jel is)",
     "m", 0.001, "", false},
    {"smarttext", "Okos felirat hibája",
     "jelez, ha az okos felirat valamelyik helykitöltője nem értékelhető (nincs objektum a hivatkozási "
     "ponton, ismeretlen mező, hibás kifejezés): a helykitöltő a szövegben változatlanul marad, nyomtatásban "
     "is",
     "–", 0, "", false},
    {"vertexnopoint", "Pont nélküli töréspont",
     "jelez, ha a vonallánc / poligon valamelyik töréspontján nincs pont a Rétegek 2-n", "m", 0.001,
     "pontrétegek", true},
    {"overlap", "Átfedés",
     "jelez, ha a poligon átfedi a rétege egy másik poligonját, és az átfedés a tűrésnél szélesebb "
     "(rétegenként vizsgálva; a párt egyszer; szűkített hatókörnél a szomszéddal is)",
     "m", 0.001, "", true},
    {"gap", "Hézag",
     "jelez, ha egy réteg poligonjainak egyesítésében a tűrésnél szélesebb lefedetlen belső terület marad "
     "(rétegenként; szűkített hatókörnél a szomszédokkal együtt; nem fordítható)",
     "m", 0.001, "", false},
    {"matches", "Egyezik poligonnal",
     "jelez, ha a poligon területileg egyezik egy poligonnal a Rétegek 2-n (pl. „Nem” + EÖI – földrészlet: "
     "jelez, ha az EÖI nem egyezik földrészlettel)",
     "m²", 0.1, "poligonrétegek", true},
    {"uncovered", "Lefedetlen rész",
     "jelez, ha a poligonba a Rétegek 2-ről poligon nyúlik, de azok nem fedik le a teljes területét (pl. "
     "földrészlet – alrészletek)",
     "m²", 0.1, "lefedő poligonrétegek", true},
    {"containspoint", "Pontot tartalmaz",
     "jelez, ha a poligonban van pont a Rétegek 2-ről (pl. „Nem” + földrészlet – címkoordináta: jelez, ha "
     "nincs benne)",
     "–", 0, "pontrétegek", true},
    {"inpolygon", "Poligonba esik",
     "jelez, ha a pont a Rétegek 2 valamelyik poligonjába esik, a határát is beleértve (pl. „Nem” + "
     "címkoordináta – földrészlet: jelez, ha a pont nem esik földrészletbe)",
     "m", 0.001, "poligonrétegek", true},
    {"isvertex", "Töréspont",
     "jelez, ha a pont a Rétegek 2 egy vonalláncának / poligonjának töréspontja (pl. „Nem” + részletpont: "
     "árva pont)",
     "m", 0.001, "vonal- / poligonrétegek", true},
    {"crosses", "Metszés",
     "jelez, ha a vonalláncot / poligonhatárt metszi a Rétegek 2 egy vonallánca / poligonhatára (érintés, "
     "közös szakasz nem metszés; egy készleten belül a párt egyszer)",
     "m", 0.001, "vonal- / poligonrétegek", true},
    {"attached", "Csatlakozik poligonhoz",
     "jelez, ha a poligon átfedi a Rétegek 2 egy poligonját (a tűrésnél nagyobb területen), vagy nincs közös "
     "határszakasza egyikkel sem (hézag); vonalnál, ha egyik töréspontja sincs a Rétegek 2 poligonjának "
     "határán, pontnál, ha nincs a határán vagy belsejében (pl. épület tartozék – épület); láncban is "
     "csatlakozhat a Rétegek egy csatlakozó poligonján át (pl. lépcső – terasz – épület)",
     "m²", 0.01, "poligonrétegek", false},
    {"nearpoint", "Közeli pont",
     "jelez, ha a ponthoz a tűrésen belül van egy másik pont a Rétegek 2-n (a párt egyszer). 1 mm-es vagy "
     "kisebb tűrésnél csak az eltérő pontszámú pár hiba (az azonos helyű, azonos pontszámú a duplikált "
     "objektum), nagyobb tűrésnél az 1 mm-en belüli párt nem jelzi (azt az 1 mm-es szabály)",
     "m", 0.02, "pontrétegek", false},
    {"expr", "Kifejezés",
     "jelez, ha a Kifejezés oszlop feltétele teljesül az objektumra (pl. „Nem” + FELIRAT = SORSZAM || '.ép': "
     "jelez, ha a felirat nem a sorszám + „.ép”); az objektum táblájában nem létező mezőre hivatkozó "
     "feltétel arra az objektumra nem fut",
     "–", 0, "", true},
    {"changestate", "Változási állapot",
     "jelez, ha a Kifejezés oszlop feltétele teljesül az objektumra, mint a Kifejezés ellenőrzésnél, de a "
     "kiinduló állapothoz képest (state(), state('TÁBLA'), base('MEZŐ')), kiinduló állapot nélkül nem fut; a "
     "GEOBJ_ID-s objektum tétele „Újként” javítható (törölt + új pár, pl. state() = 'modified' az "
     "alrészleteken)",
     "–", 0, "", true},
    {"changecount", "Állapotok száma",
     "egyszer, a térképre értékeli ki a Kifejezés oszlop feltételét (countstate('TÁBLA', "
     "'new|modified|unchanged|deleted'), pl. „Nem” + countstate(FOLDRESZLETEK, 'modified') = 1: jelez, ha "
     "nem pontosan egy földrészlet módosított); a Rétegek nem számít; kiinduló állapot nélkül nem fut",
     "–", 0, "", true},
    {"changearea", "Változás a változási területen kívül",
     "jelez, ha a Rétegek új, módosított vagy törölt objektuma nem a változási területen van: a kiinduló "
     "állapot Rétegek 2 poligonjai közül azok, amelyek GEOBJ_ID-je a térkép gmlGeobjIds adatában szerepel "
     "(E-ING: a változási állomány földrészletei); geometriaváltozásnál minden régi és új töréspont, "
     "adatváltozásnál és törlésnél a reprezentatív pont számít, a változási terület határa a tűrésen belül "
     "benne van; kiinduló állapot nélkül nem fut",
     "m", 0.005, "poligonrétegek (hatókör)", false},
    {"eingdata", "E-ING adattartalom",
     "jelez, ha az E-ING rétegek objektumain adathiba van: adattábla, kötelező mezők, mezőtípusok, "
     "kódlisták, pontkód és OBJ_FELS, épület felirata, körüljárás, a töréspontok részletpontjainak "
     "pontszáma, a részletpontok pontszáma egyedi, koordináta-kerekítés; a „Hiba” súlyosság a tételek saját "
     "súlyosságát tartja meg, a „Figyelmeztetés” mindet figyelmeztetésre enyhíti",
     "–", 0, "", false},
    {"xsd", "XSD (séma)",
     "jelez, ha a térkép exportált állománya (E-ING: változási állomány) nem felel meg az XSD-sémának: "
     "XML-fejléc, objektumtípus, az elemek sorrendje, kötelező elemek, egyszerű típusok, geometriatípus; az "
     "üres, nem kötelező elem nem hiba; a változatlan objektum tétele figyelmeztetés; a Rétegek nem számít",
     "–", 0, "", false},
}};

// Starts with empty slots and is writable, so a handler can be put in at run time.
// DispatchCheckRule reads only the slots of ckEingData and ckXsd; a handler stored for another
// kind is not called from there. The slot has to be filled before the run, since an empty one is
// passed over without a finding or a note.
std::array<TCheckKindHandler, CheckKindCount> CheckKindHandlers = {};

// Compares the key with the rows in order, and the first match wins: "gap" stands in the ninth row
// and gives the value 8.
bool CheckKindByKey(std::string_view key, TCheckKind& kind) {
    for (int32_t i = 0; i < CheckKindCount; ++i)
        if (SameTextAscii(key, CheckKindInfos[size_t(i)].Key)) {
            kind = static_cast<TCheckKind>(i);
            return true;
        }
    // Gives kind a defined value on failure too, but it is also a real kind, so callers must test
    // the result before they use it.
    kind = ckMinVertices;
    return false;
}

std::string IssueSeverityText(const TCheckIssue& issue) {
    // Tested first, so a detail reads the same whether it hangs on an error or a warning.
    if (issue.IsDetail) return "Részlet";
    return issue.IsError ? "Hiba" : "Figyelmeztetés";
}

// Only computes the id and does not reserve it: two calls without an append between them return
// the same text. The set of used ids is built anew from the list on each call.
std::string NewCheckRuleId(const TOwnedList<TCheckRule>& rules) {
    std::unordered_set<std::string> used;
    for (const auto& r : rules) used.insert(r->id);
    // Starts one past the number of rules, which is free at once when ids run without gaps. With
    // r1 and r3 present it tries r3, finds it taken and returns r4; the gap at r2 is not filled.
    // The list can block at most as many ids as it has rules, so the loop ends.
    for (int64_t n = int64_t(rules.size()) + 1;; ++n) {
        std::string id = "r" + IntToStr(n);
        if (!used.count(id)) return id;
    }
}

// Appends one rule for each kind from ckMinVertices to ckSmartText, the first six rows of the
// table, and keeps the rules already in the list. A kind moved into or out of that range changes
// the default set.
void AddDefaultCheckRules(TOwnedList<TCheckRule>& rules) {
    for (int32_t k = ckMinVertices; k <= ckSmartText; ++k) {
        auto r = std::make_unique<TCheckRule>();
        // Needs the previous rule to be in the list already, or it would get the same id again.
        // Starting from an empty list, the loop hands out r1 to r6.
        r->id = NewCheckRuleId(rules);
        r->name = CheckKindInfos[size_t(k)].Title;
        r->check = CheckKindInfos[size_t(k)].Key;
        rules.push_back(std::move(r));
    }
    // Comes after the loop so that it works on the complete list, older rules included.
    AssignCheckRuleIds(rules);
}
