// Sections 81 and 82 (Shape and GeoPackage) on the self-test's test maps, writing into a temporary
// folder of the test's own: they pass, leave the test map active and as it was with the same maps
// open and no layer or table added, and leave files that GDAL reads.
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "exchange/ShapeTestSupport.h"
#include "platform/uAppSettings.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>

namespace {

// The system's temporary folder is folder while it lives, as under the runner's private folder.
class TTempFolderAs {
public:
    explicit TTempFolderAs(const fs::path& folder) {
        if (const char* v = std::getenv("TMPDIR")) FSaved = v;
        fs::create_directories(folder);
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TTempFolderAs() {
        if (FSaved)
            setenv("TMPDIR", FSaved->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TTempFolderAs(const TTempFolderAs&) = delete;
    TTempFolderAs& operator=(const TTempFolderAs&) = delete;

private:
    std::optional<std::string> FSaved;
};

class SelfTestShapeGpkg : public SelfTestOnTestMaps {
protected:
    void SetUp() override {
        SelfTestOnTestMaps::SetUp();
        Temp = Folder.Dir.Path / "tmp";
        TempAs = std::make_unique<TTempFolderAs>(Temp);
    }
    void TearDown() override {
        TempAs.reset();
        SelfTestOnTestMaps::TearDown();
    }
    void ExpectLeftAsFound(int32_t section) {
        const TSelfTestMapState before = MapStateOf(*Map);
        const size_t layers = Map->Template->Layers.size(), tables = Map->Template->Tables.size();
        const size_t maps = Form->FMaps.size();
        EXPECT_EQ(SectionOutcome(section), "OK");
        EXPECT_EQ(Form->FActiveMap, Map);
        EXPECT_EQ(Form->FMaps.size(), maps);
        EXPECT_EQ(MapStateOf(*Map), before);
        EXPECT_EQ(Map->Template->Layers.size(), layers);
        EXPECT_EQ(Map->Template->Tables.size(), tables);
    }
    static int64_t FeatureCount(const std::string& info) {
        static const std::regex count("Feature Count: (\\d+)");
        int64_t n = 0;
        for (std::sregex_iterator it(info.begin(), info.end(), count), end; it != end; ++it)
            n += std::stoll((*it)[1].str());
        return n;
    }
    fs::path Temp;
    std::unique_ptr<TTempFolderAs> TempAs;
};

TEST_F(SelfTestShapeGpkg, ShapeAndGeoPackageSectionsPassAndLeaveReadableFiles) {
    ExpectLeftAsFound(81);
    ExpectLeftAsFound(82);

    std::vector<fs::path> shapes;
    for (const auto& entry : fs::directory_iterator(Temp / "zqt_selftest_shp"))
        if (entry.path().extension() == ".shp") shapes.push_back(entry.path());
    ASSERT_FALSE(shapes.empty());
    const fs::path gpkg = Temp / "zqt_selftest.gpkg";
    ASSERT_TRUE(fs::exists(gpkg));
    if (!HaveTool("ogrinfo")) GTEST_SKIP() << "ogrinfo is missing";
    int64_t shapeFeatures = 0;
    for (const fs::path& shp : shapes) {
        const std::string info = RunTool("ogrinfo -ro -so -al '" + shp.string() + "'");
        EXPECT_NE(info.find("Feature Count: "), std::string::npos) << shp;
        shapeFeatures += FeatureCount(info);
    }
    const std::string info = RunTool("ogrinfo -ro -so -al '" + gpkg.string() + "'");
    // Both hold the whole map, and the GeoPackage keeps the long field name whole.
    EXPECT_GT(shapeFeatures, 0);
    EXPECT_EQ(FeatureCount(info), shapeFeatures);
    EXPECT_NE(info.find("JOGI_STATUSZ"), std::string::npos);
}

} // namespace

namespace {

// Section 95 on the shipped point list: it passes, and the user's point-import settings and label
// corners come back whole, also when a check fails half-way through the imports.
class SelfTestPointImport : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        fs::create_directories(Samples());
        fs::copy_file(Resources() / "tests" / "adatok" / "pecs_60711-2.pnt.txt",
                      Samples() / "pecs_60711-2.pnt.txt");
        StartSelfTest(OpenSample("önteszt", MainTestMap));
        AppSettings.PointImport.roles = "y,x,no";
        AppSettings.PointImport.layer = 3;
        AppSettings.PointImport.existing = 2;
        AppSettings.PointLabelCorners = {3, 2, 1, 0};
    }
    fs::path Samples() const { return Folder.ProgramDir() / "tests" / "adatok"; }
    void ExpectUserSettings() const {
        EXPECT_EQ(AppSettings.PointImport.roles, "y,x,no");
        EXPECT_EQ(AppSettings.PointImport.layer, 3);
        EXPECT_EQ(AppSettings.PointImport.existing, 2);
        EXPECT_EQ(AppSettings.PointLabelCorners, (TPointLabelCorners{3, 2, 1, 0}));
    }
};

TEST_F(SelfTestPointImport, PassesAndPutsTheSettingsBack) {
    const TSelfTestMapState before = MapStateOf(*Form->FActiveMap);
    EXPECT_EQ(SectionOutcome(95), "OK");
    ExpectUserSettings();
    EXPECT_EQ(MapStateOf(*Form->FActiveMap), before);
}

TEST_F(SelfTestPointImport, AFailedCountStillPutsTheSettingsBack) {
    // One point fewer: the list is recognised and previewed, then the counts differ.
    const fs::path sample = Samples() / "pecs_60711-2.pnt.txt";
    std::ifstream in(sample, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    text.erase(text.find_last_of('\n', text.size() - 2) + 1);
    std::ofstream(sample, std::ios::binary) << text;
    EXPECT_EQ(FailureOf([&] { FindSelfTestSection(95)->Body(*Form); }).rfind("pontlista import: ", 0), 0u);
    ExpectUserSettings();
}

} // namespace

namespace {

// Section 102 beside the two E-ING test maps: it passes, and the test map, the open maps, the snap
// settings and the design DXF settings are as before.
class SelfTestDesignBaseMap : public SelfTestOnTestMaps {
protected:
    void SetUp() override {
        SelfTestOnTestMaps::SetUp();
        fs::copy_file(Resources() / "sablonok" / "tervezesi.velms",
                      fs::path(FactoryTemplateFolder()) / "tervezesi.velms");
        TempAs = std::make_unique<TTempFolderAs>(Folder.Dir.Path);
    }
    void TearDown() override {
        TempAs.reset();
        SelfTestOnTestMaps::TearDown();
    }
    std::unique_ptr<TTempFolderAs> TempAs;
};

TEST_F(SelfTestDesignBaseMap, PassesAndPutsMapsSnapAndSettingsBack) {
    AppSettings.DesignDxf.fhSingleColor = false;
    AppSettings.DesignDxf.ptScale = 0.5;
    Form->FTools->SnapMask = 9;
    const TSelfTestMapState before = MapStateOf(*Map);
    const size_t maps = Form->FMaps.size();
    EXPECT_EQ(SectionOutcome(102), "OK");
    EXPECT_EQ(Form->FActiveMap, Map);
    EXPECT_EQ(Form->FMaps.size(), maps);
    EXPECT_EQ(MapStateOf(*Map), before);
    EXPECT_EQ(Form->FTools->SnapMask, 9);
    EXPECT_FALSE(AppSettings.DesignDxf.fhSingleColor);
    EXPECT_EQ(AppSettings.DesignDxf.ptScale, 0.5);
    EXPECT_FALSE(fs::exists(Folder.Dir.Path / "velm_selftest_tervezesi.dxf"));
}

} // namespace
