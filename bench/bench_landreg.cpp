// Figures for the land register and the condominium lists. A synthetic land-register delivery of
// 20,000 properties (each with a subparcel, a quality class and an owner; about 20 MB) is
// read into a register that already holds the same properties as neighbours, so that every one
// takes a neighbour's place; the floor is parsing the same text alone. Then the four report
// tables of the register are built. Last, the condominium lists of three level maps of 300 units
// with two rooms each are gathered and built.
#include "bench/BenchTiming.h"
#include "model/uCadastre.h"
#include "model/uXml.h"
#include "reports/uCadastreReport.h"
#include "reports/uCondoLists.h"
#include "tests/support/CadastreXml.h"
#include "tests/support/CondoMap.h"

#include <cstdio>

namespace {

constexpr int32_t PropertyCount = 20000;
constexpr int32_t UnitsPerLevel = 300;

std::string Delivery() {
    std::vector<TXmlProperty> props;
    props.reserve(PropertyCount);
    const std::string land =
        "<ingatlanTipus><value>földrészlet</value></ingatlanTipus><alapadatok><type>FOLDRESZLET</type>"
        "<terulet>1 234,5</terulet><kataszteriJovedelem>12,25</kataszteriJovedelem><bejegyzoHatarozat>"
        "<hatarozatszam>100/2020</hatarozatszam></bejegyzoHatarozat><alreszletek><jel>a</jel><muvelesiAg>"
        "<value>szántó</value></muvelesiAg><terulet>1 234,5</terulet><minosegiOsztalyok><minosegiOsztaly>"
        "<value>3</value></minosegiOsztaly><terulet>1 234,5</terulet></minosegiOsztalyok></alreszletek>"
        "</alapadatok>";
    for (int32_t i = 0; i < PropertyCount; ++i) {
        const std::string no = std::to_string(i + 1);
        props.emplace_back(std::to_string(100 + i / 50) + "/" + std::to_string(i % 50 + 1),
                           land + OwnerEntryXml("1", "Minta", "Anna" + no, "1", "1"));
    }
    return CadastreXmlText(props);
}

void CondoFigures() {
    TCondoMaps m("{eoiarea:HRSZ:HELYISEG:30:rounded}");
    for (const char* name : {"földszint", "1. emelet", "2. emelet"}) {
        TMapDoc& d = m.Level(name);
        for (int32_t u = 0; u < UnitsPerLevel; ++u) {
            const double x = (u % 30) * 20.0, y = (u / 30) * 20.0;
            TCondoMaps::Eoi(d, "7/A/" + std::to_string(u + 1), std::to_string(u + 1), "lakás", x, y, 15, 15);
            TCondoMaps::Room(d, "1", "szoba", x, y, 7, 7);
            TCondoMaps::Room(d, "2", "konyha", x + 8, y, 6, 7);
        }
    }
    TCondoData data;
    size_t rows = 0;
    const double ms = TimeMs({nullptr, [&] {
                                  data.Build(*m.Maps.front());
                                  rows = CondoRoomListReport(data)->Rows.size() +
                                         CondoSummaryReport(data)->Rows.size() +
                                         CondoAddressReport(data)->Rows.size() +
                                         CondoAreaStatementReport(data)->Rows.size();
                              }});
    std::printf("condominium lists: %zu levels, %zu units, %zu rows in four lists: %.1f ms\n",
                data.Levels.size(), data.Eois.size(), rows, ms);
}

} // namespace

int main() {
    const std::string xml = Delivery();
    std::printf("delivery: %d properties, %.1f MB\n", PropertyCount, double(xml.size()) / 1e6);
    std::vector<double> readMs, parseMs, tableMs;
    size_t rows = 0;
    for (int round = 0; round < 3; ++round) {
        TCadastre reg;
        ReadCadastreXml(reg, xml, fszSzomszed, "szomszédok");
        readMs.push_back(TimeMs({nullptr, [&] { ReadCadastreXml(reg, xml, fszValtozasi, "változás"); }}));
        parseMs.push_back(TimeMs({nullptr, [&] {
                                      pugi::xml_document doc;
                                      std::string reason;
                                      ParseXml(doc, xml, reason);
                                  }}));
        if (reg.CountByRole(fszValtozasi) != PropertyCount) std::printf("merge lost properties\n");
        tableMs.push_back(
            TimeMs({nullptr, [&] {
                        rows = 0;
                        for (TCadTableKind k : {ftIngatlanok, ftTerulet, ftTulajdonosok, ftBejegyzesek})
                            rows += CadastreReport(reg, k, false)->Rows.size();
                    }}));
    }
    const double read = MedianOf(readMs), parse = MedianOf(parseMs), tables = MedianOf(tableMs);
    std::printf("read and merge over the neighbours: %.1f ms (parse alone %.1f ms, ratio %.2f)\n", read,
                parse, read / parse);
    std::printf("four tables, %zu rows: %.1f ms (%.2f of the read)\n", rows, tables, tables / read);
    CondoFigures();
    return 0;
}
