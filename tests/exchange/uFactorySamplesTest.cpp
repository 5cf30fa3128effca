// The shipped exchange samples read through our own readers: the counts and values that the
// self-test and the format tests take from them.
#include "eing/uEingPoints.h"
#include "eing/uGmlReport.h"
#include "eing/uSubStandard.h"
#include "exchange/ItrSampleDrawing.h"
#include "exchange/dat/uDatImport.h"
#include "exchange/dxf/uDxfMapSink.h"
#include "exchange/gml/uGmlImport.h"
#include "exchange/gml/uGmlPackage.h"
#include "exchange/itr/uItrFile.h"
#include "exchange/itr/uItrImport.h"
#include "model/uCadastre.h"
#include "model/uChangeState.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "parcel/uAdminBoundary.h"
#include "parcel/uAreaMerge.h"
#include "support/TestTempDir.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace {
const fs::path Resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";

std::string Sample(const char* name) {
    return (Resources / "tests" / "adatok" / name).string();
}

// A new map of a factory template, as an opened GML or DAT file is read.
std::unique_ptr<TMapDoc> FactoryMap(const char* templateFile) {
    TTemplate t;
    t.LoadFromFile((Resources / "sablonok" / templateFile).string());
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(&t);
    return doc;
}

std::unique_ptr<TMapDoc> EingMap() {
    return FactoryMap("eing_28.velms");
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<TMapDoc> Imported(const char* sample, TGmlImportResult& result) {
    auto doc = EingMap();
    ImportEingGml(result, *doc, Sample(sample), false);
    return doc;
}

// (layer, kind) -> number of objects
std::map<std::pair<int32_t, TObjKind>, int32_t> CountByLayerAndKind(const TMapDoc& doc) {
    std::map<std::pair<int32_t, TObjKind>, int32_t> n;
    for (const auto& o : doc.Objects) ++n[{o->Layer, o->GetKind()}];
    return n;
}

std::vector<TPt> RingPts(const TMapDoc& doc, const TIdArray& ids) {
    std::vector<TPt> pts;
    for (int32_t id : ids) {
        const TMapPoint* p = doc.FindPointById(id);
        pts.push_back(p ? TPt{p->X, p->Y} : TPt{NAN, NAN});
    }
    return pts;
}

} // namespace

TEST(FactorySamples, Tatabanya3100ReadsItsFeaturesOntoTheirLayers) {
    TGmlImportResult r;
    auto doc = Imported("terkepi_kivagat_Tatabanya_bt_3100.gml", r);
    EXPECT_EQ(r.Features, 200);
    EXPECT_EQ(r.Skipped, 0) << r.Messages;
    EXPECT_EQ(r.AuxVertices, 0); // every vertex is a detail point of the file
    const auto n = CountByLayerAndKind(*doc);
    EXPECT_EQ((n.at({6, okPoint})), 88);
    EXPECT_EQ((n.at({20, okPolygon})), 70);
    EXPECT_EQ((n.at({13, okPolyline})), 42);
    EXPECT_EQ(doc->Objects.size(), 200u);
    EXPECT_EQ(doc->Template->LayerByNo(20)->table, "FOLDRESZLETEK");
    EXPECT_EQ(doc->Meta.Value("xsdVersion"), "2.8");
    EXPECT_EQ(doc->Meta.Value("gmlGeobjIds"), "24832400005955");
    EXPECT_EQ(ReadGmlXsdVersion(Sample("terkepi_kivagat_Tatabanya_bt_3100.gml")), "2.8");
}

// The merge as the map's GML merge command runs it: 3101 and 3100 together into a map that
// already holds 3100.
TEST(FactorySamples, Tatabanya3101MergesAfter3100) {
    const std::string f3100 = Sample("terkepi_kivagat_Tatabanya_bt_3100.gml");
    const std::string f3101 = Sample("terkepi_kivagat_Tatabanya_bt_3101.gml");
    TGmlImportResult r;
    auto doc = Imported("terkepi_kivagat_Tatabanya_bt_3100.gml", r);
    const size_t before = doc->Objects.size();

    std::string report;
    EXPECT_TRUE(CheckGmlXsdVersions(*doc, {f3101, f3100}, report)) << report;
    int32_t read = 0, present = 0, skipped = 0;
    for (const std::string& f : {f3101, f3100}) {
        ImportEingGml(r, *doc, f, true);
        read += r.Features;
        present += r.Duplicates;
        skipped += r.Skipped;
        EXPECT_EQ(r.AuxVertices, 0) << f;
    }
    EXPECT_EQ(read, 272);
    EXPECT_EQ(read - present - skipped, 13); // "13 új, 259 már meglévő"
    EXPECT_EQ(present, 259);
    EXPECT_EQ(doc->Objects.size(), before + 13);
    EXPECT_EQ(doc->Meta.Value("gmlGeobjIds"), "24832400005955,24832400005956");

    std::set<std::string> ids;
    for (const auto& o : doc->Objects) {
        const std::string id = doc->GetFieldValue(o.get(), "GEOBJ_ID");
        if (!id.empty()) {
            EXPECT_TRUE(ids.insert(id).second) << "GEOBJ_ID " << id << " twice";
        }
    }
    EXPECT_EQ(ids.size(), doc->Objects.size());
}

TEST(FactorySamples, Tatabanya14332HasFiveDeletableDuplicatesAndNoOrphan) {
    TGmlImportResult r;
    auto doc = Imported("terkepi_kivagat_attekinto_Tatabanya_bt_14332.gml", r);
    EXPECT_EQ(r.Skipped, 0) << r.Messages;
    // The import report over the whole map: every duplicate deletable, no orphan detail point.
    const TGmlReport report = BuildGmlReport(*doc, 0);
    EXPECT_EQ(report.DuplicateCount, 5);
    EXPECT_EQ(report.OrphanCount, 0);
    std::vector<int32_t> all(report.Issues.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int32_t>(i);
    EXPECT_EQ(IssueObjectIds(*doc, report, all, true).size(), 5u);
}

TEST(FactorySamples, Sitke1335SymbolTurnsByItsDirection) {
    TGmlImportResult r;
    auto doc = Imported("sitke_1335_valtozas.gml", r);
    const TSymbolEnt* last = nullptr;
    for (const auto& o : doc->Objects)
        if (auto* s = dynamic_cast<const TSymbolEnt*>(o.get())) last = s;
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->Angle, 285.2, 1e-6);
    EXPECT_EQ(doc->GetFieldValue(last, "IRANY"), "164.8");
}

TEST(FactorySamples, Kornye182SubparcelSharesItsLabelPointWithAQualityClass) {
    TGmlImportResult r;
    auto doc = Imported("terkepi_kivagat_attekinto_Kornye_kt_182-17.gml", r);
    const auto polygonsOf = [&](int32_t layer) {
        std::vector<const TPolyEnt*> out;
        for (const auto& o : doc->Objects)
            if (auto* p = dynamic_cast<const TPolyEnt*>(o.get()); p && o->Layer == layer) out.push_back(p);
        return out;
    };
    const TPolyEnt* found = nullptr;
    for (const TPolyEnt* a : polygonsOf(21)) {
        std::string label;
        doc->LabelTextOf(label, a);
        if (label != "d") continue;
        const TPt la = PolygonLabelPoint(RingPts(*doc, a->Rings[0]));
        for (const TPolyEnt* b : polygonsOf(23))
            if (PtDist(PolygonLabelPoint(RingPts(*doc, b->Rings[0])), la) < 0.01) found = b;
        if (found) break;
    }
    ASSERT_NE(found, nullptr);
    // The class under the letter shows its number as soon as the file is read, so the self-test
    // has a label to place there.
    std::string classLabel;
    doc->LabelTextOf(classLabel, found);
    EXPECT_EQ(classLabel, "4");
}

// Settling the sub-standard quality classes with their proposals makes subparcels of them.
TEST(FactorySamples, MecseknadasdClassesSettleIntoSubparcels) {
    TGmlImportResult r;
    auto doc = Imported("terkepi_kivagat_attekinto_Mecseknadasd_zk_1752_1754.gml", r);
    const auto count = [&](int32_t layer) {
        return std::count_if(doc->Objects.begin(), doc->Objects.end(), [&](const auto& o) {
            return o->Layer == layer && dynamic_cast<TPolyEnt*>(o.get());
        });
    };
    TSubStdItemArray items;
    SettleSubStandard(items, *doc, {});
    ASSERT_EQ(items.size(), 2u);
    for (const TSubStdItem& i : items) EXPECT_EQ(i.ObjFels + "/" + std::to_string(i.Action), "BF02/0");
    EXPECT_EQ(count(21), 0);
    std::string message;
    ASSERT_TRUE(ApplySubStandard(*doc, items, message)) << message;
    EXPECT_GE(count(21), 2 * std::ptrdiff_t(items.size()));
    std::map<std::string, std::set<std::string>> letters;
    for (const auto& o : doc->Objects)
        if (o->Layer == 21)
            letters[doc->GetFieldValue(o.get(), "HRSZ")].insert(doc->GetFieldValue(o.get(), "ALATORES"));
    EXPECT_EQ(letters["1752"], (std::set<std::string>{"a", "b"}));
    SettleSubStandard(items, *doc, {});
    EXPECT_TRUE(items.empty());
}

// Settling the one sub-standard class of 2119/223 gives it subparcels "a" and "b"; a merge with
// 2119/222 keeps the kivett strips of different names apart and joins those of equal name.
TEST(FactorySamples, Tatabanya2119SettlesAndMergesByName) {
    TGmlImportResult r;
    auto doc = Imported("terkepi_kivagat_attekinto_Tatabanya_bt_2119-222_2119-223.gml", r);
    const auto letters = [&](const std::string& hrsz) {
        std::set<std::string> out;
        for (const auto& o : doc->Objects)
            if (o->Layer == 21 && doc->GetFieldValue(o.get(), "HRSZ") == hrsz)
                out.insert(doc->GetFieldValue(o.get(), "ALATORES"));
        return out;
    };
    EXPECT_EQ(letters("2119/222"), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(letters("2119/223").empty());
    EXPECT_TRUE(GetChangeType(*doc).empty());
    TSubStdItemArray items;
    SettleSubStandard(items, *doc, {});
    ASSERT_EQ(items.size(), 1u);
    std::string message;
    ASSERT_TRUE(ApplySubStandard(*doc, items, message)) << message;
    EXPECT_EQ(letters("2119/223"), (std::set<std::string>{"a", "b"}));

    TMapObjArray parcels;
    for (const auto& o : doc->Objects)
        if (o->Layer == 20) parcels.push_back(o.get());
    ASSERT_EQ(parcels.size(), 2u);
    std::vector<int32_t> layers;
    CollectCoveringLayers(layers, *doc, parcels, 2);
    TMergePlan plan;
    PlanMerge(plan, *doc, parcels, layers, std::vector<bool>(layers.size(), true), false);
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_NE(plan.Warnings.find("megnevezésű"), std::string::npos) << plan.Warnings;
    EXPECT_EQ(plan.ProposedHrsz, "2119/223");
    int members = 0, groups = 0;
    for (const TMergeGroup& g : plan.Groups)
        if (g.Layer == 21) {
            members += int(g.MemberIds.size());
            ++groups;
        }
    EXPECT_EQ(std::to_string(members) + " -> " + std::to_string(groups), "4 -> 2");
    EXPECT_EQ(std::llround(plan.Merged.Area), 24291);
}

// The two withdrawn outer-area parcels of the change area move as a whole: their subparcels and
// classes may cease, and a building stands on one of them.
TEST(FactorySamples, Tatabanya958ParcelsMoveOutOfTheOuterArea) {
    TGmlImportResult r;
    auto doc = Imported("terkepi_kivagat_attekinto_Tatabanya_kt_958-4_958-5.gml", r);
    const TAdminPlan plan = BuildAdminPlan(*doc);
    ASSERT_TRUE(plan.Ok) << plan.Error;
    ASSERT_EQ(plan.Parcels.size(), 2u);
    for (const TAdminParcel& p : plan.Parcels)
        EXPECT_EQ(p.Hrsz + "|" + p.Settlement + "|" + p.Fekves + "|" + p.ObjFels + "|" +
                      std::to_string(p.CoverCount) + "|" + std::to_string(p.CoversMayCease),
                  p.Hrsz + "|1590|3720|BC02|2|1");
    const auto count = [&](int32_t layer) {
        return std::count_if(doc->Objects.begin(), doc->Objects.end(),
                             [&](const auto& o) { return o->Layer == layer; });
    };
    EXPECT_EQ(count(21), 2);
    EXPECT_EQ(count(23), 2);
    EXPECT_GE(count(8), 1);
}

TEST(FactorySamples, DataServicePackagesHoldTheirMembers) {
    for (const char* n : {"2", "3"}) {
        SCOPED_TRACE(n);
        const std::string zip = Sample(("FADATSZOLG-2026-17791-" + std::string(n) + ".zip").c_str());
        ASSERT_TRUE(IsZipPackage(zip));
        EXPECT_TRUE(PackageGmlMemberName(zip).ends_with(".gml"));
        EXPECT_EQ(ReadPackageCaseNumber(zip), "FADATSZOLG/2026/17791/" + std::string(n));
        const std::vector<std::string> members = ListPackageMembers(zip);
        EXPECT_NE(std::find(members.begin(), members.end(), "data.json"), members.end());
        const auto nonAscii = [](const std::string& s) {
            return std::any_of(s.begin(), s.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        };
        const auto land = std::find_if(members.begin(), members.end(), [&](const std::string& m) {
            return IsCadastreFileName(m) && nonAscii(m);
        });
        ASSERT_NE(land, members.end());
        EXPECT_EQ(*land, "foldmeresi_foldkonyv_Pécs_bt_2078" +
                             std::string(n == std::string("2") ? "0" : "1") + ".XML");

        TGmlImportResult r;
        auto doc = EingMap();
        ImportEingGml(r, *doc, zip, false);
        EXPECT_GT(r.Features, 0);
        EXPECT_EQ(r.Skipped, 0) << r.Messages;
        EXPECT_EQ(r.Messages, ""); // no land-register member failed to read
        EXPECT_EQ(doc->Meta.Value("rajzlap.adatszolg"), "FADATSZOLG/2026/17791/" + std::string(n));
    }
}

TEST(FactorySamples, Ltr7DxfSummary) {
    TDxfImport imp;
    imp.ReadFile(Sample("ltr7.dxf"));
    EXPECT_EQ(imp.Dxf.DwgCodePage, "ANSI_1250");
    EXPECT_EQ(imp.Dxf.CodePage(), 1250);
    ASSERT_GE(imp.Dxf.Layers.size(), 3u);
    EXPECT_EQ(imp.DecodeText(imp.Dxf.Layers[2]->Name), "AT_LAKÓÉPÜLET");
    const auto block = std::find_if(imp.BlockInfos.begin(), imp.BlockInfos.end(), [&](const auto& b) {
        return imp.DecodeText(b->Block->Name) == "Kapcsolójel";
    });
    ASSERT_NE(block, imp.BlockInfos.end());
    EXPECT_EQ((*block)->Mode, TDxfBlockMode::bmSymbol);
    EXPECT_GT((*block)->DrawableCount, 0);
    EXPECT_EQ(imp.Dxf.InsUnits, 6);
    EXPECT_EQ(InsUnitsFactor(imp.Dxf.InsUnits), 1.0);
    // the coordinates lie in the EOV window read as metres (the first row of the unit table)
    EXPECT_GT(imp.PositionedCount, 0);
    EXPECT_EQ(imp.UnitVotes[0], imp.PositionedCount);
}

// Through the import of a map: the block becomes a symbol, the scan proposes metres and the
// accented layer keeps its third place.
TEST(FactorySamples, Ltr7DxfImportsIntoAMap) {
    TDxfImport imp;
    imp.ReadFile(Sample("ltr7.dxf"));
    EXPECT_EQ(imp.Options.UnitFactor, 1.0); // metres, the first unit of the dialog
    EXPECT_EQ(imp.Options.CodePage, 1250);
    TDxfImportResult r;
    TMapDoc doc;
    ImportDxf(imp, r, doc);
    const TLayerDef* third = doc.Template->LayerByNo(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->name, "AT_LAKÓÉPÜLET");
    EXPECT_EQ(third->geometry, lgAny);
    const TSymbol* sym = doc.Template->SymbolById("Kapcsolójel");
    ASSERT_NE(sym, nullptr);
    EXPECT_FALSE(sym->Elems.empty());
    int32_t placed = 0;
    for (const auto& o : doc.Objects)
        if (const auto* s = dynamic_cast<const TSymbolEnt*>(o.get()); s && s->Sym == "Kapcsolójel") {
            ++placed;
            EXPECT_EQ(s->Layer, 3);
        }
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(r.Symbols, 1);
    EXPECT_EQ(r.Skipped, 0) << r.Summary;
}

// The pair as the window opens it on Yes: both files into one map of the DAT template.
TEST(FactorySamples, DatPairImportsWithItsFrameTextAndSymbol) {
    auto doc = FactoryMap("dat.velms");
    std::string main, neighbour;
    ASSERT_TRUE(FindDatNeighbourFile(Sample("dat/2_2213_2026.dat"), main, neighbour));
    EXPECT_EQ(fs::path(neighbour).filename(), "szomszed_(2213-1)_2_2213_2026.dat");
    TDatImportResult r;
    ImportDat(r, *doc, main, neighbour);
    EXPECT_EQ(r.Skipped, 0) << r.Messages;
    EXPECT_EQ(r.FrameRecords, 1);
    // Six parcels, two subparcels, a quality class, a building and an EÖI.
    EXPECT_EQ(r.Polygons, 11);
    EXPECT_EQ(r.Texts, 2);
    EXPECT_EQ(r.Symbols, 1);
    EXPECT_EQ(r.MapScale, 1000); // FEKVES class 1 dominates

    std::map<std::string, int32_t> byTable;
    std::vector<const TMapObject*> frame;
    for (const auto& o : doc->Objects) {
        const TLayerDef* layer = doc->Template->LayerByNo(o->Layer);
        ASSERT_NE(layer, nullptr) << o->Id;
        if (o->GetKind() != okPoint) ++byTable[layer->table];
        if (layer->table == "T_OBJ_ATTRHA") frame.push_back(o.get());
    }
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0]->GetKind(), okPolyline);
    const auto* line = static_cast<const TPolyEnt*>(frame[0]);
    ASSERT_EQ(line->Rings.size(), 1u);
    EXPECT_EQ(line->Rings[0].size(), 5u); // the four frame points, closed
    // The frame's points have no point record: they go to the map's default point layer, the
    // technical points the frame layer names as its vertex layer.
    EXPECT_EQ(r.AuxVertices, 4);
    for (int32_t id : line->Rings[0]) EXPECT_EQ(doc->FindPointById(id)->Layer, 2) << id;
    EXPECT_EQ(byTable["T_FELIRAT"], 2);
    EXPECT_EQ(byTable["T_SZIMBOLUM"], 1);
    int32_t polygons = 0;
    for (const auto& o : doc->Objects) polygons += o->GetKind() == okPolygon;
    EXPECT_EQ(polygons, 11);

    const TTextEnt* text = nullptr;
    const TSymbolEnt* symbol = nullptr;
    for (const auto& o : doc->Objects) {
        if (auto* t = dynamic_cast<const TTextEnt*>(o.get()); t && !text) text = t;
        if (auto* s = dynamic_cast<const TSymbolEnt*>(o.get())) symbol = s;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, "Fő utca");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(doc->GetFieldValue(symbol, "JELKULCS"), "4");
    EXPECT_EQ(symbol->Sym, "JKDATB04");
}

// A cadastral DAT file with every attribute table the change workflows read: the factory template
// takes each of them onto a layer of its geometry, with the parcel number in HELYR_SZAM.
TEST(FactorySamples, DatTemplateTakesEveryTableOfACadastralFile) {
    TempDir dir;
    const std::string file = (dir.Path / "teljes.dat").string();
    WriteAll(file, "Minden tábla\n"
                   "T_PONT*\n1*247090.00*586090.00*0*\n2*247150.00*586090.00*0*\n"
                   "3*247150.00*586170.00*0*\n4*247090.00*586170.00*0*\n"
                   "5*247100.00*586100.00*0*\n6*247110.00*586100.00*0*\n"
                   "T_VONAL*\n800*1*1*2*0*\n800*2*2*3*0*\n"
                   "T_HATARVONAL*\n501*1*1*2*0*\n502*1*2*3*0*\n503*1*3*4*0*\n504*1*4*1*0*\n"
                   "T_HATAR*\n701*1*501*+*\n701*2*502*+*\n701*3*503*+*\n701*4*504*+*\n"
                   "T_FELULET*\n901*1*701*+*\n"
                   "T_OBJ_ATTRBC*\n901*BC01*2214*1*4800****\n"
                   "T_OBJ_ATTRBE*\n901*BE01*2214*a*4557*4800**\n"
                   "T_OBJ_ATTRBF*\n901*BF01*2214*a*4557*7545*4800**\n"
                   "T_OBJ_ATTRBG*\n901*BG01*2214*A*4800**\n"
                   "T_OBJ_ATTRCB*\n901*3*CB01**\n800*2*CB02**\n"
                   "T_OBJ_ATTRCD*\n901*3*CD01**\n800*2*CD02**\n6*1*CD03**\n"
                   "T_OBJ_ATTRAC*\n5*AC01*12*3135**\n");
    auto doc = FactoryMap("dat.velms");
    TDatImportResult r;
    ImportDat(r, *doc, file, "");
    EXPECT_EQ(r.Skipped, 0) << r.Messages;
    EXPECT_EQ(r.Messages.find("sablonban"), std::string::npos) << r.Messages;
    std::map<std::string, std::set<TObjKind>> kinds;
    const TMapObject* parcel = nullptr;
    for (const auto& o : doc->Objects) {
        const TTableDef* t = doc->TableOf(o.get());
        if (!t) continue;
        kinds[t->id].insert(o->GetKind());
        if (t->id == "T_OBJ_ATTRBC") parcel = o.get();
    }
    const std::map<std::string, std::set<TObjKind>> expected = {
        {"T_OBJ_ATTRBC", {okPolygon}},
        {"T_OBJ_ATTRBE", {okPolygon}},
        {"T_OBJ_ATTRBF", {okPolygon}},
        {"T_OBJ_ATTRBG", {okPolygon}},
        {"T_OBJ_ATTRCB", {okPolygon, okPolyline}},
        {"T_OBJ_ATTRCD", {okPolygon, okPolyline, okPoint}},
        {"T_OBJ_ATTRAC", {okPoint}}};
    for (const auto& [table, k] : expected) EXPECT_EQ(kinds[table], k) << table;
    ASSERT_NE(parcel, nullptr);
    EXPECT_EQ(doc->GetFieldValue(parcel, "HELYR_SZAM"), "2214");
    EXPECT_EQ(doc->Template->LayerByNo(parcel->Layer)->labelField, "HELYR_SZAM");
}

// The shipped drawing is what its generator writes (scripts/factory/make_itr_sample.sh).
TEST(FactorySamples, ItrSampleIsItsGeneratorsOutput) {
    const std::string path = Sample("itr_meresi_vazlat.ibn");
    EXPECT_TRUE(IsItrFile(path));
    EXPECT_TRUE(FileBytes(path) == itrsample::MeresiVazlat().Bytes());
}

namespace {
const char* const Tatabanya3100 = "terkepi_kivagat_Tatabanya_bt_3100";

// The map that opening the 3100 GML gives: the factory template, the map's name, the scale of its
// location class, the baseline recorded and no undo step.
std::unique_ptr<TMapDoc> Tatabanya3100Map() {
    TGmlImportResult r;
    auto doc = Imported("terkepi_kivagat_Tatabanya_bt_3100.gml", r);
    doc->Name = Tatabanya3100;
    const int32_t scale = DetailPointStartNo(*doc);
    doc->Template->mapScale = scale > 0 ? scale : 1000;
    doc->RecordBaseline();
    doc->ClearUndoRedo();
    return doc;
}
} // namespace

// Run by scripts/factory/make_tatabanya_map.sh: the map saved through our writer into
// VELM_WRITE_SAMPLES.
TEST(FactorySamples, DISABLED_WriteTatabanya3100Map) {
    const char* folder = std::getenv("VELM_WRITE_SAMPLES");
    ASSERT_NE(folder, nullptr);
    Tatabanya3100Map()->SaveMapXml((fs::path(folder) / (std::string(Tatabanya3100) + ".velm")).string());
}

// The dropped-files self-test opens it beside the 3101 GML: it must open unmodified and hold what
// the GML gives.
TEST(FactorySamples, Tatabanya3100MapOpensUnmodifiedWithTheGmlsContent) {
    TMapDoc opened;
    opened.LoadMapXml(Sample("terkepi_kivagat_Tatabanya_bt_3100.velm"));
    EXPECT_FALSE(opened.Modified);
    EXPECT_FALSE(opened.CanUndo());
    EXPECT_TRUE(opened.HasBaseline());
    const auto fresh = Tatabanya3100Map();
    EXPECT_EQ(opened.Objects.size(), fresh->Objects.size());
    EXPECT_EQ(CountByLayerAndKind(opened), CountByLayerAndKind(*fresh));
    ASSERT_TRUE(opened.Template);
    EXPECT_EQ(opened.Template->exportFormat, "eing28");
    EXPECT_EQ(opened.Template->mapScale, fresh->Template->mapScale);
    EXPECT_EQ(opened.Meta.Value("gmlGeobjIds"), "24832400005955");
    std::set<std::string> ids;
    for (const auto& o : opened.Objects) ids.insert(opened.GetFieldValue(o.get(), "GEOBJ_ID"));
    std::set<std::string> freshIds;
    for (const auto& o : fresh->Objects) freshIds.insert(fresh->GetFieldValue(o.get(), "GEOBJ_ID"));
    EXPECT_EQ(ids, freshIds);
}

// Run by scripts/factory/make_itr_sample.sh: writes the drawing into VELM_WRITE_SAMPLES.
TEST(FactorySamples, DISABLED_WriteItrSample) {
    const char* folder = std::getenv("VELM_WRITE_SAMPLES");
    ASSERT_NE(folder, nullptr);
    WriteFileAtomicOrRaise((fs::path(folder) / "itr_meresi_vazlat.ibn").string(),
                           itrsample::MeresiVazlat().Bytes());
}

// As the window opens it during the self-test: the DAT template for the symbol codes, no fonts.
TEST(FactorySamples, ItrMeresiVazlatOpensWithItsFacts) {
    TTemplate dat;
    dat.LoadFromFile((Resources / "sablonok" / "dat.velms").string());
    TMapDoc doc;
    TItrImportResult r;
    ImportItrFile(r, doc, Sample("itr_meresi_vazlat.ibn"), &dat, "");
    const TTemplate& t = *doc.Template;
    EXPECT_EQ(std::lround(t.mapScale), 500);
    EXPECT_EQ(std::lround(t.refScale), 500);
    const TLayerDef* boundary = t.LayerByNo(10);
    ASSERT_NE(boundary, nullptr);
    EXPECT_EQ(boundary->name, "Földrészlet határ");
    EXPECT_TRUE(boundary->visible);
    const TLayerDef* records = t.LayerByNo(2010);
    ASSERT_NE(records, nullptr);
    EXPECT_FALSE(records->visible);
    const TSymbol* connection = t.SymbolById("JKDATB04");
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->name, "Kapcsolójel");

    int32_t numbered = 0, flagged = 0, symbols = 0, connections = 0;
    for (const auto& o : doc.Objects) {
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()); p && !p->No.empty()) ++numbered;
        if (const auto* x = dynamic_cast<const TTextEnt*>(o.get()); x && x->Flagged) ++flagged;
        if (const auto* s = dynamic_cast<const TSymbolEnt*>(o.get())) {
            ++symbols;
            connections += s->Sym == "JKDATB04";
        }
    }
    EXPECT_EQ(numbered, 275);
    EXPECT_EQ(flagged, 8);
    EXPECT_EQ(symbols, 104);
    EXPECT_EQ(connections, itrsample::Parcels);
    EXPECT_EQ(r.Points, 281); // six construction points without a number
    EXPECT_EQ(r.Skipped, 0) << r.Report;
    // the line ends and arc ends found the numbered points; only the arcs' far end is new
    EXPECT_EQ(r.TechPoints, 1);
}

namespace {
// vezjog_teszt.velm: right-of-way strips on layer 22 over three parcels on layer 20, on the E-ING
// template with layer 22 given a table that takes the parcel's fields, a FELIRAT for the piece
// numbers and the default point code 5216 (rank 52 added to the theoretical points). The strips
// are rectangles: the long one crosses all three parcels, the short ones add a second piece to
// the first and the second parcel. Points are numbered 1, 2, ...; none is 9001.
constexpr double VezjogEast = 652000, VezjogNorth = 241000;

struct TVezjogRect {
    double E0, N0, E1, N1;
};
const TVezjogRect VezjogParcels[3] = {{0, 0, 100, 100}, {100, 0, 200, 100}, {200, 0, 300, 100}};
const char* const VezjogHrsz[3] = {"0101", "0102", "0103"};
const TVezjogRect VezjogStrips[3] = {{-20, 40, 320, 60}, {130, 70, 150, 120}, {20, -20, 40, 30}};

TPolyEnt* AddVezjogRect(TMapDoc& doc, const TVezjogRect& r, int32_t layer, int32_t& number) {
    TIdArray ring;
    // Clockwise from the south-west corner.
    for (TPt c : {TPt{r.E0, r.N0}, TPt{r.E0, r.N1}, TPt{r.E1, r.N1}, TPt{r.E1, r.N0}}) {
        TMapPoint* found = nullptr;
        for (const auto& o : doc.Objects)
            if (auto* p = dynamic_cast<TMapPoint*>(o.get());
                p && std::abs(p->X - VezjogEast - c.X) < 1e-6 && std::abs(p->Y - VezjogNorth - c.Y) < 1e-6)
                found = p;
        if (!found) {
            auto p = std::make_unique<TMapPoint>();
            p->X = VezjogEast + c.X;
            p->Y = VezjogNorth + c.Y;
            p->Layer = 6;
            p->No = std::to_string(++number);
            doc.ApplyLayerDefaults(p.get());
            found = static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
        }
        ring.push_back(found->Id);
    }
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = layer;
    poly->Rings = {ring};
    doc.ApplyLayerDefaults(poly.get());
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
}

std::unique_ptr<TMapDoc> VezjogMap() {
    auto doc = EingMap();
    TTemplate& t = *doc->Template;
    TLayerDef* strips = t.LayerByNo(22);
    strips->defaultPointCode = "5216";
    TTableDef* table = t.TableByName(strips->table);
    for (const char* name : {"HRSZ", "TELEPULES_ID", "FEKVES", "FELIRAT"}) {
        auto f = std::make_unique<TFieldDef>();
        f->name = name;
        if (std::string(name) == "TELEPULES_ID" || std::string(name) == "FEKVES") f->codeList = name;
        // Required fields are the ones the overlay offers ticked for taking over.
        f->required = std::string(name) != "FELIRAT";
        f->description = name;
        table->Fields.push_back(std::move(f));
    }
    for (const auto& g : t.PointCodes)
        if (g->id == "ELMELETI_PONT") {
            auto rank = std::make_unique<TPointCodeRank>();
            rank->code = "52";
            rank->name = "52";
            g->Ranks.push_back(std::move(rank));
        }
    const std::string settlement = t.CodeListByName("TELEPULES_ID")->Items.front().code;
    int32_t number = 0;
    for (int i = 0; i < 3; ++i) {
        TPolyEnt* parcel = AddVezjogRect(*doc, VezjogParcels[i], 20, number);
        doc->SetFieldValue(parcel, "HRSZ", VezjogHrsz[i]);
        doc->SetFieldValue(parcel, "TELEPULES_ID", settlement);
        doc->SetFieldValue(parcel, "FEKVES", "3719");
        doc->SetFieldValue(parcel, "GEOBJ_ID", "7700" + std::to_string(i + 1));
    }
    for (const TVezjogRect& r : VezjogStrips) {
        TPolyEnt* strip = AddVezjogRect(*doc, r, 22, number);
        doc->SetFieldValue(strip, "FELIRAT", "IX.");
    }
    doc->Name = "vezjog_teszt";
    return doc;
}
} // namespace

// Run by scripts/factory/make_vezjog_sample.sh: writes the map into VELM_WRITE_SAMPLES.
TEST(FactorySamples, DISABLED_WriteVezjogSample) {
    const char* folder = std::getenv("VELM_WRITE_SAMPLES");
    ASSERT_NE(folder, nullptr);
    VezjogMap()->SaveMapXml((fs::path(folder) / "vezjog_teszt.velm").string());
}

// What the overlay section takes from the map: the strips and parcels, the fields to take over,
// the layer's default point code (valid in the map's own template) and a free number 9001.
TEST(FactorySamples, VezjogTesztHoldsTheOverlayFacts) {
    TMapDoc doc;
    doc.LoadMapXml(Sample("vezjog_teszt.velm"));
    const TLayerDef* strips = doc.Template->LayerByNo(22);
    ASSERT_NE(strips, nullptr);
    EXPECT_EQ(strips->defaultPointCode, "5216");
    TPointCodeInfo info;
    EXPECT_TRUE(
        doc.Template->MatchPointCode(doc.Template->LayerByNo(strips->vertexLayer)->table, "5216", info));
    const TTableDef* table = doc.Template->TableByName(strips->table);
    ASSERT_NE(table, nullptr);
    for (const char* f : {"HRSZ", "TELEPULES_ID", "FEKVES"}) {
        ASSERT_NE(table->FieldByName(f), nullptr) << f;
        EXPECT_TRUE(table->FieldByName(f)->required) << f;
    }
    EXPECT_NE(table->FieldByName("FELIRAT"), nullptr);

    std::vector<TBBox> parcels, stripBoxes;
    for (const auto& o : doc.Objects) {
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get())) {
            EXPECT_NE(p->No, "9001");
        }
        if (o->GetKind() != okPolygon) continue;
        if (o->Layer == 20) {
            parcels.push_back(doc.ObjectBounds(o.get()));
            for (const char* f : {"HRSZ", "TELEPULES_ID", "FEKVES"})
                EXPECT_FALSE(doc.GetFieldValue(o.get(), f).empty()) << f;
        } else if (o->Layer == 22) {
            stripBoxes.push_back(doc.ObjectBounds(o.get()));
        }
    }
    ASSERT_EQ(parcels.size(), 3u);
    ASSERT_EQ(stripBoxes.size(), 3u);
    // Rectangles: the boxes overlap exactly where the polygons do.
    const auto overlap = [](const TBBox& a, const TBBox& b) {
        return a.MinX < b.MaxX && b.MinX < a.MaxX && a.MinY < b.MaxY && b.MinY < a.MaxY;
    };
    std::vector<int> perParcel;
    int pieces = 0;
    for (const TBBox& p : parcels) {
        int n = 0;
        for (const TBBox& s : stripBoxes) n += overlap(p, s);
        perParcel.push_back(n);
        pieces += n;
    }
    EXPECT_EQ(pieces, 5);
    EXPECT_EQ(perParcel, (std::vector<int>{2, 2, 1}));
}

// EÖI from buildings: one parcel with its reference, three buildings without legal area, no EÖI.
TEST(FactorySamples, Pecs19342HasAParcelAndThreeBuildingsWithoutEoi) {
    TGmlImportResult r;
    auto doc = Imported("dat_valtozas/Pecs_bt_19342-6.gml", r);
    int32_t parcels = 0, eois = 0;
    std::set<std::string> numbers;
    for (const auto& o : doc->Objects) {
        if (!dynamic_cast<const TPolyEnt*>(o.get())) continue;
        if (o->Layer == 19) ++eois;
        if (doc->GetFieldValue(o.get(), "HRSZ") != "19342/6") continue;
        if (o->Layer == 20) {
            ++parcels;
            EXPECT_FALSE(doc->GetFieldValue(o.get(), "GEOBJ_ID").empty());
        } else if (o->Layer == 8) {
            numbers.insert(doc->GetFieldValue(o.get(), "SORSZAM"));
            EXPECT_EQ(doc->GetFieldValue(o.get(), "JOGI_TERULET"), "0");
        }
    }
    EXPECT_EQ(parcels, 1);
    EXPECT_EQ(numbers, (std::set<std::string>{"1", "2", "3"}));
    EXPECT_EQ(eois, 0);
    EXPECT_EQ(GetChangeType(*doc), "");
}
