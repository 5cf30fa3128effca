// Shapefile and GeoPackage speed. Prints, each as the median of three rounds taken in turns with
// GDAL/OGR doing the same work:
//   - writing 100,000 features (a third points, a third 5-vertex lines, a third 5-vertex polygons,
//     with a text, an integer and a decimal column) as three shapefiles, and reading them back with
//     every value, beside OGR writing the same features from memory and reading them feature by
//     feature (OGR_L_GetNextFeature, coordinates and fields); the read both whole into memory and
//     record by record from the mapped files (the import's road);
//   - the same as one GeoPackage of three tables (OGR in one transaction, with its R-tree and, as
//     ours writes none, without);
//   - the full export of a 100,000-object map (shapefiles and GeoPackage) and its re-import into
//     the map's template by RETEG_ID.
// Figures are features per second and the ratio ours / OGR (above 1: we are faster).
//
//   bench_shapegpkg
//   bench_shapegpkg write FILE N | read FILE | ogr FILE
//
// write, read and ogr are the single runs of bench_memory_readers.sh: N parcels (squares over the
// shared corners of a grid, with a text, an integer and a decimal column) as the shapefile FILE, our
// import of it into a new map (printing the map's own size), and OGR reading every feature of it.
#include "bench/BenchReaderRun.h"
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "exchange/uGpkg.h"
#include "exchange/uShapeExport.h"
#include "exchange/uShapeImport.h"
#include "exchange/uShp.h"

#include <gdal.h>
#include <ogr_api.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Serves both as the number of features made and as the count behind the printed rates. With i % 3
// choosing the kind, 100000 gives 33,334 points, 33,333 lines and 33,333 polygons.
constexpr int Features = 100000;
constexpr int Rounds = 3;

// The column values are kept as text because TShpWriter takes its rows as strings. OgrWrite parses
// Count and Length back into numbers, so both must stay readable by std::stoi and std::stod.
struct TFeature {
    // Also the index into ShapeTypes, Names, our three writers and OgrWrite's layers, so a new
    // kind needs an entry in each of them and a higher loop bound.
    int Kind; // 0 point, 1 line, 2 polygon
    TPtArray Pts;
    std::string Name, Count, Length;
};

std::vector<TFeature> MakeFeatures() {
    std::vector<TFeature> out(Features);
    for (int i = 0; i < Features; ++i) {
        TFeature& f = out[static_cast<size_t>(i)];
        f.Kind = i % 3;
        // Lays the features on a grid of 300 columns. Feature 301 falls in column 1 of row 1, at x
        // = 650010.25 and y = 200010.5, and as 301 % 3 is 1 it becomes a line.
        const double x = 650000 + (i % 300) * 10.25, y = 200000 + (i / 300) * 10.5;
        // The polygon repeats its first vertex to close the ring and runs up, right and down. That
        // is clockwise with y upwards, the direction the shapefile format gives to outer rings.
        if (f.Kind == 0)
            f.Pts = {{x, y}};
        else if (f.Kind == 1)
            f.Pts = {{x, y}, {x + 2, y + 1}, {x + 4, y}, {x + 6, y + 1}, {x + 8, y}};
        else
            f.Pts = {{x, y}, {x, y + 8}, {x + 8, y + 8}, {x + 8, y}, {x, y}};
        f.Name = "objektum " + std::to_string(i);
        f.Count = std::to_string(i % 1000);
        // The .125 ending fits the three decimals of the HOSSZ column exactly, so no value is
        // rounded on writing: feature 1234 gets 234.125.
        f.Length = std::to_string(i % 500) + ".125";
    }
    return out;
}

// The shapefile format's codes for point, polyline and polygon, in the order of Kind.
const int32_t ShapeTypes[3] = {1, 3, 5};
const char* const Names[3] = {"pontok", "vonalak", "poligonok"};

// Sorts the features into one writer per kind. Both write lambdas in Formats call it within the
// work they hand to the timer, so gathering the shapes counts in our time as building the OGR
// features counts in OGR's.
std::vector<std::unique_ptr<TShpWriter>> OurWriters(const std::vector<TFeature>& feats, bool retain) {
    std::vector<std::unique_ptr<TShpWriter>> ws;
    for (int k = 0; k < 3; ++k) {
        auto w = std::make_unique<TShpWriter>(ShapeTypes[k]);
        // Widths and decimals repeat those set in OgrWrite, so both sides write like columns. The
        // order has to match the values passed to AddShape below.
        w->Fields = {{"NEV", 'C', 20, 0}, {"DB", 'N', 8, 0}, {"HOSSZ", 'N', 12, 3}};
        w->Retain = retain;
        w->TableName = Names[k];
        ws.push_back(std::move(w));
    }
    for (const TFeature& f : feats)
        ws[static_cast<size_t>(f.Kind)]->AddShape({f.Pts}, {}, {f.Name, f.Count, f.Length});
    return ws;
}

// Touches each vertex and each value of a file, so a reader that decodes on request has to do the
// full work as well.
double Consume(const TShpFile& s) {
    double sum = 0;
    const int32_t cp = s.DetectCodePage();
    // Shared by the records of the file: each shape is summed before the next ShapeAt call gets
    // the same scratch again.
    TShpShape scratch;
    for (size_t k = 0; k < s.RecordCount(); ++k)
        for (const TPtArray& part : s.ShapeAt(k, scratch).Parts)
            for (const TPt& p : part) sum += p.X + p.Y;
    // Values count by the length of their text, as in OgrRead, so both sides have to deliver each
    // one as a string.
    for (size_t r = 0; r < s.RowCount(); ++r)
        for (size_t c = 0; c < s.Fields.size(); ++c)
            sum +=
                static_cast<double>(s.ValueText(static_cast<int32_t>(r), static_cast<int32_t>(c), cp).size());
    return sum;
}

// Collects the sums of the read runs and is printed at the end, which keeps the compiler from
// dropping reads whose results would otherwise go unused.
double Sink = 0;

// Finds the driver by name, so GDALAllRegister must have run before. A null layerOptions leaves
// the driver's defaults in force; otherwise the list must end with a null pointer.
void OgrWrite(const std::vector<TFeature>& feats, const char* driver, const std::string& path,
              const char* const* layerOptions = nullptr) {
    GDALDriverH drv = GDALGetDriverByName(driver);
    // Zero size, zero bands and GDT_Unknown ask for a dataset without raster. For the shapefile
    // driver a path without an extension becomes a folder with one set of files per layer.
    GDALDatasetH ds = GDALCreate(drv, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    OGRLayerH layers[3];
    const OGRwkbGeometryType types[3] = {wkbPoint, wkbLineString, wkbPolygon};
    for (int k = 0; k < 3; ++k) {
        layers[k] = GDALDatasetCreateLayer(ds, Names[k], nullptr, types[k], const_cast<char**>(layerOptions));
        OGRFieldDefnH nev = OGR_Fld_Create("NEV", OFTString);
        OGR_Fld_SetWidth(nev, 20);
        (void)OGR_L_CreateField(layers[k], nev, TRUE);
        // OGR_L_CreateField copies the definition, so the caller still owns its own and frees it.
        // The order of creation fixes the indices 0, 1 and 2 used when the values are set.
        OGR_Fld_Destroy(nev);
        OGRFieldDefnH db = OGR_Fld_Create("DB", OFTInteger);
        OGR_Fld_SetWidth(db, 8);
        (void)OGR_L_CreateField(layers[k], db, TRUE);
        OGR_Fld_Destroy(db);
        OGRFieldDefnH h = OGR_Fld_Create("HOSSZ", OFTReal);
        OGR_Fld_SetWidth(h, 12);
        OGR_Fld_SetPrecision(h, 3);
        (void)OGR_L_CreateField(layers[k], h, TRUE);
        OGR_Fld_Destroy(h);
    }
    (void)GDALDatasetStartTransaction(ds, FALSE);
    // The transaction begun above spans all three layers. A driver without transactions refuses
    // it, and as the result is ignored the loop then simply writes feature by feature.
    for (const TFeature& f : feats) {
        OGRLayerH layer = layers[f.Kind];
        OGRFeatureH feat = OGR_F_Create(OGR_L_GetLayerDefn(layer));
        OGR_F_SetFieldString(feat, 0, f.Name.c_str());
        OGR_F_SetFieldInteger(feat, 1, std::stoi(f.Count));
        OGR_F_SetFieldDouble(feat, 2, std::stod(f.Length));
        OGRGeometryH g;
        if (f.Kind == 0) {
            g = OGR_G_CreateGeometry(wkbPoint);
            OGR_G_SetPoint_2D(g, 0, f.Pts[0].X, f.Pts[0].Y);
        } else {
            // A line is its own geometry, while a polygon needs its vertices in a linear ring that
            // is then put into the polygon. The ring arrives closed from MakeFeatures, so no
            // closing call is needed.
            OGRGeometryH line = OGR_G_CreateGeometry(f.Kind == 1 ? wkbLineString : wkbLinearRing);
            for (const TPt& p : f.Pts) OGR_G_AddPoint_2D(line, p.X, p.Y);
            if (f.Kind == 1) {
                g = line;
            } else {
                g = OGR_G_CreateGeometry(wkbPolygon);
                (void)OGR_G_AddGeometryDirectly(g, line);
            }
        }
        (void)OGR_F_SetGeometryDirectly(feat, g);
        // A feature the peer failed to write would flatter its time.
        if (OGR_L_CreateFeature(layer, feat) != OGRERR_NONE) {
            std::fprintf(stderr, "GDAL did not write a %s feature\n", driver);
            std::exit(1);
        }
        // The Directly calls handed the ring to the polygon and the geometry to the feature, so
        // this one call frees them all; destroying g as well would free it twice.
        OGR_F_Destroy(feat);
    }
    (void)GDALDatasetCommitTransaction(ds);
    // Closing flushes what the driver still holds, so it belongs inside the measured function.
    GDALClose(ds);
}

// Descends to the parts that carry vertices: a polygon has none of its own, only rings as child
// geometries, whereas points and lines have no children and are summed directly. The closing
// vertex of a ring counts too, as it does in our sums.
void SumPoints(OGRGeometryH g, double& sum) {
    const int n = OGR_G_GetGeometryCount(g);
    if (n > 0) {
        for (int i = 0; i < n; ++i) SumPoints(OGR_G_GetGeometryRef(g, i), sum);
        return;
    }
    for (int i = 0; i < OGR_G_GetPointCount(g); ++i) sum += OGR_G_GetX(g, i) + OGR_G_GetY(g, i);
}

void OgrRead(const std::string& path) {
    GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    double sum = 0;
    for (int k = 0; k < GDALDatasetGetLayerCount(ds); ++k) {
        OGRLayerH layer = GDALDatasetGetLayer(ds, k);
        OGR_L_ResetReading(layer);
        // Each returned feature belongs to the caller. Its geometry and field strings are only
        // borrowed from it, so they are used up before OGR_F_Destroy.
        while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
            if (OGRGeometryH g = OGR_F_GetGeometryRef(f)) SumPoints(g, sum);
            for (int c = 0; c < OGR_F_GetFieldCount(f); ++c)
                sum += static_cast<double>(std::strlen(OGR_F_GetFieldAsString(f, c)));
            OGR_F_Destroy(f);
        }
    }
    GDALClose(ds);
    Sink += sum;
}

// The error code overload does not throw on failure, and a path that does not exist yet, as in the
// first round, is no error. It takes a single file as well as a folder tree.
void Clean(const fs::path& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
}

// The ratio divides OGR's time by ours because less time means more speed: 100,000 features in 50
// ms against 100 ms print as 2,000,000 and 1,000,000 features/s and a ratio of 2.00.
void Print(const char* what, double oursMs, double ogrMs, int features) {
    std::printf("%-34s ours %9.0f features/s (%7.1f ms)   OGR %9.0f features/s (%7.1f ms)   ours/OGR %.2f\n",
                what, features / (oursMs / 1000), oursMs, features / (ogrMs / 1000), ogrMs, ogrMs / oursMs);
}

// Features and the sum of their coordinates as OGR reads a file, and as we read it.
std::pair<long, double> OgrFeatures(const std::string& path) {
    GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    long n = 0;
    double sum = 0;
    // A file that cannot be opened leaves ds null and gives zero features with a zero sum, which
    // then shows up in the round trip line.
    for (int k = 0; ds && k < GDALDatasetGetLayerCount(ds); ++k) {
        OGRLayerH layer = GDALDatasetGetLayer(ds, k);
        OGR_L_ResetReading(layer);
        while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
            if (OGRGeometryH g = OGR_F_GetGeometryRef(f)) SumPoints(g, sum);
            ++n;
            OGR_F_Destroy(f);
        }
    }
    if (ds) GDALClose(ds);
    return {n, sum};
}

// Counts and sums in the same way as OgrFeatures, so the two results for one file can be compared
// directly.
std::pair<long, double> OurFeatures(const std::string& path) {
    TShpFileArray src;
    ReadGeoPackage(src, path);
    long n = 0;
    double sum = 0;
    for (const auto& f : src)
        for (const TShpShape& shape : f->Shapes) {
            ++n;
            for (const TPtArray& part : shape.Parts)
                for (const TPt& p : part) sum += p.X + p.Y;
        }
    return {n, sum};
}

// The order of the steps matters: the files left by the last write round are the input of the read
// rounds and of the round trip check.
void Formats(const std::vector<TFeature>& feats) {
    const fs::path dir = BenchFolder();
    const fs::path ourShp = dir / "ours_shp", ogrShp = dir / "ogr_shp";
    const std::string ourGpkg = (dir / "ours.gpkg").string(), ogrGpkg = (dir / "ogr.gpkg").string();

    auto writeShp = [&] {
        Clean(ourShp);
        fs::create_directories(ourShp);
        const auto ws = OurWriters(feats, false);
        for (int k = 0; k < 3; ++k)
            WriteShapefile(*ws[static_cast<size_t>(k)], (ourShp / (std::string(Names[k]) + ".shp")).string(),
                           "");
    };
    auto [w1, w2] =
        MedianPairMs(Rounds, {nullptr, writeShp},
                     {[&] { Clean(ogrShp); }, [&] { OgrWrite(feats, "ESRI Shapefile", ogrShp.string()); }});
    Print("shapefile write", w1, w2, Features);
    auto [r1, r2] =
        MedianPairMs(Rounds,
                     {nullptr,
                      [&] {
                          for (int k = 0; k < 3; ++k) {
                              TShpFile f;
                              ReadShapefile(f, (ourShp / (std::string(Names[k]) + ".shp")).string());
                              Sink += Consume(f);
                          }
                      }},
                     {nullptr, [&] { OgrRead(ogrShp.string()); }});
    Print("shapefile read", r1, r2, Features);
    // Differs from the read above only in opening with OpenShapefile instead of ReadShapefile. OGR
    // is timed again so that this ratio, too, comes from rounds run in turns.
    auto [o1, o2] =
        MedianPairMs(Rounds,
                     {nullptr,
                      [&] {
                          for (int k = 0; k < 3; ++k) {
                              TShpFile f;
                              OpenShapefile(f, (ourShp / (std::string(Names[k]) + ".shp")).string());
                              Sink += Consume(f);
                          }
                      }},
                     {nullptr, [&] { OgrRead(ogrShp.string()); }});
    Print("shapefile read record by record", o1, o2, Features);

    auto writeGpkg = [&] {
        const auto ws = OurWriters(feats, true);
        TShpWriterArray arr;
        // The array holds bare pointers, so ws has to stay alive until WriteGeoPackage returns.
        for (const auto& w : ws) arr.push_back(w.get());
        WriteGeoPackage(ourGpkg, arr, 23700);
    };
    auto [g1, g2] = MedianPairMs(Rounds, {nullptr, writeGpkg},
                                 {[&] { Clean(ogrGpkg); }, [&] { OgrWrite(feats, "GPKG", ogrGpkg); }});
    Print("GeoPackage write", g1, g2, Features);
    // Ours writes no spatial index: OGR likewise is the like-for-like floor.
    static const char* const noIndex[] = {"SPATIAL_INDEX=NO", nullptr};
    // Replaces ogr.gpkg, so the round trip and the read below work on OGR's file without the
    // index.
    auto [n1, n2] =
        MedianPairMs(Rounds, {nullptr, writeGpkg},
                     {[&] { Clean(ogrGpkg); }, [&] { OgrWrite(feats, "GPKG", ogrGpkg, noIndex); }});
    Print("GeoPackage write, OGR without R-tree", n1, n2, Features);
    // Each reads the other's file: every feature and coordinate crosses over.
    const auto [ogrN, ogrSum] = OgrFeatures(ourGpkg);
    const auto [ourN, ourSum] = OurFeatures(ourGpkg);
    const auto [backN, backSum] = OurFeatures(ogrGpkg);
    const auto [peerN, peerSum] = OgrFeatures(ogrGpkg);
    // The sums may be added up in different orders, hence the relative tolerance. The 366,664
    // vertices total about 3.1e11, which allows a difference of some 313, while a single lost
    // vertex changes the sum by 850,000 or more. The feature counts are only printed, not
    // compared.
    std::printf(
        "GeoPackage round trip: OGR reads %ld of our %ld features (coordinates %s), we read %ld of OGR's "
        "%ld (coordinates %s)\n",
        ogrN, ourN, std::fabs(ogrSum - ourSum) <= 1e-9 * std::fabs(ourSum) ? "the same" : "DIFFER", backN,
        peerN, std::fabs(backSum - peerSum) <= 1e-9 * std::fabs(peerSum) ? "the same" : "DIFFER");
    auto [q1, q2] = MedianPairMs(Rounds,
                                 {nullptr,
                                  [&] {
                                      TShpFileArray src;
                                      ReadGeoPackage(src, ourGpkg);
                                      for (const auto& s : src) Sink += Consume(*s);
                                  }},
                                 {nullptr, [&] { OgrRead(ogrGpkg); }});
    Print("GeoPackage read", q1, q2, Features);
}

void MapRoundTrip() {
    TSyntheticDocOptions o;
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc& doc = *s.Doc;
    const char* names[3] = {"Pontok", "Foldreszletek", "Feliratok"};
    const TLayerGeom geoms[3] = {lgPoint, lgPolygon, lgText};
    // Gives the template layers 1 to 3 for points, polygons and texts. The same template later
    // starts each map that is imported into, so it has to be complete before the export.
    for (int k = 0; k < 3; ++k) {
        auto l = std::make_unique<TLayerDef>();
        l->no = k + 1;
        l->name = names[k];
        l->geometry = geoms[k];
        doc.Template->Layers.push_back(std::move(l));
    }
    const fs::path dir = BenchFolder() / "map";
    for (const int format : {0, 1}) {
        Clean(dir);
        fs::create_directories(dir);
        const std::string path = (dir / (format ? "map.gpkg" : "map.shp")).string();
        // The defaults are filled in first, so that setting Format afterwards is not undone.
        TShapeExportOptions eo;
        InitShapeExportOptions(eo);
        eo.Format = format;
        TShapeExportResult er;
        std::vector<double> ex, im;
        for (int r = 0; r < Rounds; ++r)
            ex.push_back(TimeMs({nullptr, [&] { ExportShapefiles(er, doc, path, eo); }}));
        std::vector<std::string> paths;
        if (format) {
            paths.push_back(path);
        } else {
            // A shapefile export may leave several .shp files beside their companion files, so the
            // folder is searched and only the .shp paths are passed to the import.
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().extension() == ".shp") paths.push_back(e.path().string());
        }
        TShapeImportResult ir;
        TShapeImportOptions io;
        InitShapeImportOptions(io);
        for (int r = 0; r < Rounds; ++r) {
            // Each round imports into a new map, so no round meets the objects of an earlier one.
            // Creating the map stays outside the timed call.
            TMapDoc back;
            back.NewFromTemplate(doc.Template.get());
            im.push_back(TimeMs({nullptr, [&] { ImportShapes(ir, back, paths, imByRetegId, io); }}));
        }
        const int objects = static_cast<int>(doc.Objects.size());
        std::printf("map %-10s export %9.0f objects/s (%7.1f ms)   import %9.0f objects/s (%7.1f ms)   "
                    "%d outputs, %d by RETEG_ID\n",
                    format ? "GeoPackage" : "shapefiles", objects / (MedianOf(ex) / 1000), MedianOf(ex),
                    objects / (MedianOf(im) / 1000), MedianOf(im), er.Outputs, ir.ByRetegId);
    }
}

void WriteParcels(const std::string& path, int n) {
    TShpWriter w(5);
    w.Fields = {{"NEV", 'C', 20, 0}, {"DB", 'N', 8, 0}, {"HOSSZ", 'N', 12, 3}};
    const int cols = 1000;
    for (int i = 0; i < n; ++i) {
        // The steps of 20 and 40 equal the width and height of a parcel, so neighbours share
        // corners. Parcel 1001 starts at x = 650020, y = 200040, in column 1 of row 1.
        const double x = 650000 + (i % cols) * 20.0, y = 200000 + (i / cols) * 40.0;
        w.AddShape(
            {{{x, y}, {x, y + 40}, {x + 20, y + 40}, {x + 20, y}, {x, y}}}, {},
            {"parcella " + std::to_string(i), std::to_string(i % 1000), std::to_string(i % 500) + ".125"});
    }
    WriteShapefile(w, path, "");
}

// Any mode other than write and ogr ends in the import, which is read, since main lets only these
// three through. Only write uses n.
int SingleRun(const std::string& mode, const std::string& file, int n) {
    if (mode == "write") {
        WriteParcels(file, n);
        return 0;
    }
    if (mode == "ogr") {
        // main returns before its own registration for single runs. Registering only here keeps
        // GDAL's drivers out of the memory figures of the read run.
        GDALAllRegister();
        OgrRead(file);
        std::printf("(checksum %.0f)\n", Sink);
        return 0;
    }
    // Taken before the map exists, so PrintMapSize has a base to compare with. The map must still
    // be alive when it is called.
    const double heap = HeapInUse(), rss = ResidentMiB();
    auto doc = std::make_unique<TMapDoc>();
    TShapeImportResult r;
    TShapeImportOptions o;
    InitShapeImportOptions(o);
    ImportShapes(r, *doc, {file}, imNewMap, o);
    PrintMapSize(doc->Objects.size(), heap, rss);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A missing or non-numeric N becomes 0, and write then makes a shapefile without parcels. An
    // unknown mode, or a mode without a file, runs the whole benchmark.
    if (argc >= 3 && (std::strcmp(argv[1], "write") == 0 || std::strcmp(argv[1], "read") == 0 ||
                      std::strcmp(argv[1], "ogr") == 0))
        return SingleRun(argv[1], argv[2], argc > 3 ? std::atoi(argv[3]) : 0);
    GDALAllRegister();
    Formats(MakeFeatures());
    MapRoundTrip();
    std::printf("(checksum %.0f)\n", Sink);
    return 0;
}
