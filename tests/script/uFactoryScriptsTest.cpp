// The factory scripts shipped in resources/szkriptek: every one compiles in our engine, and the
// commands the self-test relies on draw what they promise on small maps of the factory templates.
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "script/uScript.h"
#include "script/uScriptFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Resources() {
    return fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
}

std::string ScriptText(const std::string& name) {
    return LoadScriptText((Resources() / "szkriptek" / (name + ".pas")).string());
}

std::unique_ptr<TTemplate> Template(const std::string& file) {
    auto t = std::make_unique<TTemplate>();
    t->LoadFromFile((Resources() / "sablonok" / file).string());
    return t;
}

TEST(FactoryScripts, EveryFactoryScriptCompilesAndListsItsCommands) {
    size_t scripts = 0;
    for (const auto& e : fs::directory_iterator(Resources() / "szkriptek")) {
        if (e.path().extension() != ".pas") continue;
        ++scripts;
        TScriptRunner runner;
        TScriptEntryArray commands;
        std::string message;
        EXPECT_TRUE(ListScriptCommands(runner, LoadScriptText(e.path().string()), commands, message))
            << e.path().filename() << ": " << message;
        EXPECT_FALSE(commands.empty()) << e.path().filename();
    }
    EXPECT_GE(scripts, 1u);
}

TEST(FactoryScripts, TreeScriptOffersTwoCommandsForDesignMaps) {
    const std::string text = ScriptText("fa");
    EXPECT_EQ(ScriptNamespaces(text), std::vector<std::string>{"tervezesi"});
    TScriptRunner runner;
    TScriptEntryArray commands;
    std::string message;
    ASSERT_TRUE(ListScriptCommands(runner, text, commands, message)) << message;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Name, "Fa_Lombos_3pont");
    EXPECT_EQ(commands[0].Description, "Lombos fa: törzs két széle, korona széle");
    EXPECT_EQ(commands[1].Name, "Fa_Tulevelu_3pont");
    EXPECT_NE(text.find("procedure Fa_3pont("), std::string::npos);
}

// A tree from its trunk's two edges and its crown's edge: the symbol at the trunk centre, the crown
// circle through the third point, both of kind "fa", the mean trunk height on the symbol and the
// circle's centre point; the later points are asked from the first point and from the centre.
TEST(FactoryScripts, TreeCommandsDrawSymbolCircleAndCentre) {
    const std::unique_ptr<TTemplate> design = Template("tervezesi.velms");
    TMapDoc doc;
    doc.NewFromTemplate(design.get());
    struct TCase {
        const char* Procedure;
        std::vector<TPoint3> Answers;
        const char* Symbol;
        double Radius;
        bool HasZ;
        double Z;
    } cases[] = {
        {"Fa_Lombos_3pont",
         {{0, 0, 100, true}, {0, 0.4, 101, true}, {3, 0.2, 0, false}},
         "FaLombos",
         3,
         true,
         100.5},
        {"Fa_Tulevelu_3pont", {{0, 10}, {0, 10.6}, {0, 14.3}}, "FaTulevelu", 4, false, 0},
    };
    for (const TCase& c : cases) {
        TScriptRunner runner;
        std::vector<TPoint3> answers = c.Answers;
        std::vector<std::pair<bool, TPoint3>> asked;
        runner.OnGetPoint = [&](const std::string&, const std::string&, bool hasStart, TPoint3 start,
                                TPoint3& point) {
            asked.emplace_back(hasStart, start);
            if (answers.empty()) return false;
            point = answers.front();
            answers.erase(answers.begin());
            return true;
        };
        const size_t before = doc.Objects.size();
        std::string message;
        int32_t line = 0;
        ASSERT_TRUE(ExecuteScript(runner, &doc, std::string("fa.") + c.Procedure, ScriptText("fa"),
                                  c.Procedure, message, line))
            << message;
        EXPECT_EQ(runner.CreatedCount, 3) << c.Procedure;
        ASSERT_EQ(doc.Objects.size(), before + 3) << c.Procedure;
        const TPoint3 first = c.Answers[0], second = c.Answers[1];
        const double cy = (first.y + second.y) / 2, cx = (first.x + second.x) / 2;
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_FALSE(asked[0].first);
        EXPECT_TRUE(asked[1].first && asked[1].second.y == first.y && asked[1].second.x == first.x);
        EXPECT_TRUE(asked[2].first && std::abs(asked[2].second.y - cy) < 1e-9 &&
                    std::abs(asked[2].second.x - cx) < 1e-9);
        TSymbolEnt* symbol = nullptr;
        TArcEnt* circle = nullptr;
        for (size_t i = before; i < doc.Objects.size(); ++i) {
            if (auto* s = dynamic_cast<TSymbolEnt*>(doc.Objects[i].get())) symbol = s;
            if (auto* a = dynamic_cast<TArcEnt*>(doc.Objects[i].get())) circle = a;
        }
        ASSERT_NE(symbol, nullptr);
        ASSERT_NE(circle, nullptr);
        const TSymbol* sym = design->SymbolById(c.Symbol);
        ASSERT_NE(sym, nullptr);
        EXPECT_EQ(symbol->Sym, sym->id);
        EXPECT_EQ(symbol->Layer, 9);
        EXPECT_EQ(circle->Layer, 9);
        EXPECT_NEAR(symbol->X, cy, 1e-9);
        EXPECT_NEAR(symbol->Y, cx, 1e-9);
        EXPECT_EQ(symbol->HasZ, c.HasZ);
        if (c.HasZ) EXPECT_NEAR(symbol->Z, c.Z, 1e-9);
        EXPECT_NEAR(circle->Radius, c.Radius, 1e-6);
        EXPECT_EQ(doc.GetFieldValue(symbol, "OBJ_FELS"), "fa");
        EXPECT_EQ(doc.GetFieldValue(circle, "OBJ_FELS"), "fa");
        const TMapPoint* centre = doc.FindPointById(circle->Pts[0]);
        ASSERT_NE(centre, nullptr);
        EXPECT_NEAR(centre->X, cy, 1e-9);
        EXPECT_NEAR(centre->Y, cx, 1e-9);
        EXPECT_EQ(centre->HasZ, c.HasZ);
        if (c.HasZ) EXPECT_NEAR(centre->Z, c.Z, 1e-9);
    }
}

// Runs a command with queued point and number answers (text prompts keep their defaults).
class ScriptedRun {
public:
    explicit ScriptedRun(TMapDoc& doc) : Doc(doc) {
        Runner.OnGetPoint = [this](const std::string&, const std::string&, bool, TPoint3, TPoint3& point) {
            if (Points.empty()) return false;
            point = Points.front();
            Points.erase(Points.begin());
            return true;
        };
        Runner.OnGetNumber = [this](const std::string&, const std::string&, double& value) {
            if (Numbers.empty()) return false;
            value = Numbers.front();
            Numbers.erase(Numbers.begin());
            return true;
        };
        Runner.OnGetText = [](const std::string&, const std::string&, std::string&) { return true; };
        Runner.OnMessage = [this](const std::string& text) { Messages += text + ";"; };
    }
    bool Run(const std::string& script, const std::string& procedure, std::vector<TPoint3> points,
             std::vector<double> numbers) {
        Points = std::move(points);
        Numbers = std::move(numbers);
        int32_t line = 0;
        return ExecuteScript(Runner, &Doc, script + "." + procedure, ScriptText(script), procedure, Message,
                             line);
    }
    TMapDoc& Doc;
    TScriptRunner Runner;
    std::vector<TPoint3> Points;
    std::vector<double> Numbers;
    std::string Message, Messages;
};

std::vector<const TPolyEnt*> PolygonsOn(const TMapDoc& doc, int32_t layer) {
    std::vector<const TPolyEnt*> found;
    for (const auto& o : doc.Objects)
        if (auto* p = dynamic_cast<const TPolyEnt*>(o.get()); p && p->Layer == layer && p->IsPolygon())
            found.push_back(p);
    return found;
}

TEST(FactoryScripts, CondominiumCommandsDrawRoomUsableAreaNumberAndFloorHeight) {
    const std::unique_ptr<TTemplate> condo = Template("tarsashaz.velms");
    TMapDoc doc;
    doc.NewFromTemplate(condo.get());
    const std::string text = ScriptText("tarsashaz");
    EXPECT_EQ(ScriptNamespaces(text), std::vector<std::string>{"tarsashaz"});
    {
        TScriptRunner runner;
        TScriptEntryArray commands;
        std::string message;
        ASSERT_TRUE(ListScriptCommands(runner, text, commands, message)) << message;
        EXPECT_EQ(commands.size(), 5u);
    }
    ScriptedRun run(doc);
    const auto at = [](double dy, double dx) { return TPoint3{1000 + dy, 2000 + dx, 0, false}; };
    ASSERT_TRUE(run.Run("tarsashaz", "Helyiseg_Belmeretbol", {at(0, 0), at(5, 0), at(1, 1)}, {4, 3}))
        << run.Message;
    auto rooms = PolygonsOn(doc, 20);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_NEAR(std::abs(doc.ObjectArea(rooms[0])), 12, 1e-6);
    EXPECT_EQ(doc.GetFieldValue(rooms[0], "NEV"), "szoba");
    // The low wall in the south, then in the north: the second run cuts the first usable polygon.
    struct {
        std::vector<TPoint3> Points;
        double Area;
    } cuts[] = {{{at(2, 1.5), at(0, 0), at(4, 0)}, 6.6}, {{at(2, 1.5), at(0, 3), at(4, 3)}, 4.8}};
    for (const auto& c : cuts) {
        ASSERT_TRUE(run.Run("tarsashaz", "Belmagassag_190", c.Points, {2.6, c.Area == 6.6 ? 2.4 : 0.8, 1}))
            << run.Message;
        const auto usable = PolygonsOn(doc, 21);
        ASSERT_EQ(usable.size(), 1u);
        EXPECT_NEAR(std::abs(doc.ObjectArea(usable[0])), c.Area, 1e-6);
    }
    ASSERT_TRUE(run.Run("tarsashaz", "Helyiseg_Sorszamozas", {at(2, 2.8)}, {5})) << run.Message;
    EXPECT_EQ(doc.GetFieldValue(PolygonsOn(doc, 20)[0], "SORSZAM"), "5");
    const size_t before = doc.Objects.size();
    ASSERT_TRUE(run.Run("tarsashaz", "Szintmagassag", {at(10, 10)}, {3.2})) << run.Message;
    ASSERT_EQ(doc.Objects.size(), before + 1);
    const auto* level = dynamic_cast<const TMapPoint*>(doc.Objects.back().get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Layer, 53);
    EXPECT_NEAR(std::stod(doc.GetFieldValue(level, "MAGASSAG")), 3.2, 1e-9);
}

} // namespace
