/*
 * Assembles land-register XML by joining strings, from single elements up to a whole document.
 * CadastreXmlText writes the declaration and the root, and calls PropertyXml for each property in
 * the order given. Text is inserted without escaping, so callers must pass values that are already
 * valid XML.
 */
#pragma once
// Land-register XML texts for tests and benchmarks, in the layout of a data-service delivery:
// each property gives its identity and any further elements of its "ingatlanDTO" as raw XML.
#include <string>
#include <utility>
#include <vector>

struct TXmlProperty {
    // Only the lot number is required; the other identity fields keep their defaults until a test
    // overwrites them.
    explicit TXmlProperty(std::string hrsz, std::string inner = {})
        : Hrsz(std::move(hrsz)), Inner(std::move(inner)) {}
    std::string Hrsz;
    std::string Settlement = "Szentendre";
    std::string SettlementId = "3100";
    std::string Location = "BELTERULET";
    // Inserted after the identity block, so it must be well-formed by itself. Results of XmlValue,
    // XmlElem and OwnerEntryXml can be joined here.
    std::string Inner; // further children of "ingatlanDTO"
};

inline std::string XmlValue(const std::string& name, const std::string& value) {
    return "<" + name + "><value>" + value + "</value></" + name + ">";
}

// Unlike XmlValue, it adds no inner value element, so the content may itself be markup and calls
// can be nested.
inline std::string XmlElem(const std::string& name, const std::string& content) {
    return "<" + name + ">" + content + "</" + name + ">";
}

inline std::string PropertyXml(const TXmlProperty& p) {
    return "<ingatlanDTO><azonosito><telepules><globalId>" + p.SettlementId + "</globalId><value>" +
           p.Settlement + "</value></telepules><fekves>" + p.Location + "</fekves><hrsz>" + p.Hrsz +
           "</hrsz></azonosito>" + p.Inner + "</ingatlanDTO>";
}

inline std::string CadastreXmlText(const std::vector<TXmlProperty>& properties,
                                   const std::string& root = "ingatlanok") {
    // The root name is used for both the opening and closing tag; an empty property list leaves a
    // root without children.
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + ">";
    for (const TXmlProperty& p : properties) s += PropertyXml(p);
    return s + "</" + root + ">";
}

// An owner entry of part II with a person holder and a share.
inline std::string OwnerEntryXml(const std::string& no, const std::string& family, const std::string& given,
                                 const std::string& num, const std::string& den) {
    // The part number, the right's name and the address are fixed; only the entry number, the name
    // and the share vary. A half share is num "1" and den "2".
    return "<tullap2Bejegyzesek><tullapresz>2</tullapresz><bejegyzesSorszam>" + no +
           "</bejegyzesSorszam><bejegyzesSzovegesTartalmaBejegyzesTargya>tulajdonjog"
           "</bejegyzesSzovegesTartalmaBejegyzesTargya><jogosult><type>TERMESZETES_SZEMELY</type><adat>"
           "<viseltCsaladnev>" +
           family + "</viseltCsaladnev><viseltUtonev1>" + given +
           "</viseltUtonev1><allandoLakcim><iranyitoszam>2000</iranyitoszam><telepules>Szentendre</telepules>"
           "<kozteruletNev>Fő</kozteruletNev><kozteruletJelleg>utca</kozteruletJelleg><hazszam>1</hazszam>"
           "</allandoLakcim></adat></jogosult><bejegyzesTulajdoniHanyad><bejegyzesTulajdoniHanyadSzamlalo>" +
           num + "</bejegyzesTulajdoniHanyadSzamlalo><bejegyzesTulajdoniHanyadNevezo>" + den +
           "</bejegyzesTulajdoniHanyadNevezo></bejegyzesTulajdoniHanyad></tullap2Bejegyzesek>";
}
