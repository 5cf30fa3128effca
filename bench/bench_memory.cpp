// Memory of the loaded map, for bench/bench_memory.sh, which sets it beside GDAL's in-memory copy
// of the same data.
//   bench_memory write FOLDER N   the synthetic map of N objects (SyntheticDoc.h) as FOLDER/map.velm,
//                                 and the same points, parcels and texts as CSV files with WKT
//                                 geometries, for ogr2ogr to turn into a GeoPackage
//   bench_memory load FILE        loads the map and prints the heap it holds per object, by kind;
//                                 the script takes the process's peak from /usr/bin/time
//   bench_memory account FILE     the same after measuring the parsed XML document alone
#include "bench/SyntheticDoc.h"
#include "model/uFiles.h"
#include "model/uMapFile.h"
#include "model/uText.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <sys/resource.h>

namespace {

double HeapBytes() {
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd); // small blocks and mapped large ones
}

std::string Num(double v) {
    return FormatFloatInv(v, 3); // the map holds centimetres
}

// The texts of this map hold no comma or quote, so only the WKT needs quotes in the CSV.
int Write(const std::string& folder, int32_t n) {
    TSyntheticDocOptions o;
    o.Objects = n;
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc& doc = *s.Doc;
    doc.SaveMapXml(folder + "/map.velm");

    std::ofstream points(folder + "/points.csv"), parcels(folder + "/parcels.csv"),
        texts(folder + "/texts.csv");
    // Column types for the CSV reader: numbers of the map stay text where the map keeps text.
    std::ofstream(folder + "/points.csvt") << "WKT,Integer,Integer,String,String\n";
    std::ofstream(folder + "/parcels.csvt") << "WKT,Integer,Integer,String,String\n";
    std::ofstream(folder + "/texts.csvt") << "WKT,Integer,Integer,String,Integer,Integer\n";
    points << "WKT,id,layer,no,code\n";
    parcels << "WKT,id,layer,tbl,hrsz\n";
    texts << "WKT,id,layer,txt,halign,valign\n";
    for (const auto& obj : doc.Objects) {
        if (auto* p = dynamic_cast<const TMapPoint*>(obj.get())) {
            points << "\"POINT Z (" << Num(p->X) << ' ' << Num(p->Y) << ' ' << Num(p->Z) << ")\"," << p->Id
                   << ',' << p->Layer << ',' << p->No << ',' << p->Code << '\n';
        } else if (auto* poly = dynamic_cast<const TPolyEnt*>(obj.get())) {
            parcels << "\"POLYGON ((";
            const TIdArray& ring = poly->Rings[0];
            for (size_t i = 0; i <= ring.size(); ++i) {
                const TMapPoint* c = doc.FindPointById(ring[i % ring.size()]);
                parcels << (i ? "," : "") << Num(c->X) << ' ' << Num(c->Y);
            }
            parcels << "))\"," << poly->Id << ',' << poly->Layer << ',' << poly->Table << ','
                    << poly->GetAttrValue("HRSZ") << '\n';
        } else if (auto* t = dynamic_cast<const TTextEnt*>(obj.get())) {
            texts << "\"POINT (" << Num(t->X) << ' ' << Num(t->Y) << ")\"," << t->Id << ',' << t->Layer << ','
                  << t->Text << ',' << t->HAlign << ',' << t->VAlign << '\n';
        }
    }
    std::printf("%zu objects written to %s\n", doc.Objects.size(), folder.c_str());
    return 0;
}

// What the parsed document of the file alone holds, for the account of the load's peak.
double DomBytes(const std::string& file) {
    const double start = HeapBytes();
    pugi::xml_document xml;
    if (!xml.load_file(file.c_str())) return 0;
    return HeapBytes() - start;
}

int Load(const std::string& file, bool withDom) {
    const double dom = withDom ? DomBytes(file) : 0;
    const double start = HeapBytes();
    TMapDoc doc;
    doc.LoadMapXml(file);
    const double held = HeapBytes() - start;
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::map<std::string, int32_t> kinds;
    for (const auto& o : doc.Objects) ++kinds[ObjKindName(o->GetKind())];
    std::printf("objects %zu\n", doc.Objects.size());
    for (const auto& [kind, count] : kinds) std::printf("  %s %d\n", kind.c_str(), count);
    std::printf("heap held after load: %.1f MiB, %.0f bytes per object\n", held / 1048576,
                held / static_cast<double>(doc.Objects.size()));
    if (withDom) std::printf("parsed XML document of the file alone: %.1f MiB\n", dom / 1048576);
    std::printf("peak resident: %.1f MiB\n", static_cast<double>(ru.ru_maxrss) / 1024);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 4) return Write(argv[2], std::atoi(argv[3]));
    if (mode == "load" && argc == 3) return Load(argv[2], false);
    if (mode == "account" && argc == 3) return Load(argv[2], true);
    std::fprintf(stderr, "usage: bench_memory write FOLDER N | bench_memory load|account FILE\n");
    return 2;
}
