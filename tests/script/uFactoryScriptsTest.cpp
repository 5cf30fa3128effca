// The factory scripts shipped in resources/szkriptek: every one compiles in our engine, and the
// commands the self-test relies on draw what they promise on small maps of the factory templates.
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "script/uScript.h"
#include "script/uScriptFiles.h"
#include "support/LeadingNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Going up two folders means VELM_TEST_FIXTURES_DIR must name a folder two levels below the root:
// <root>/tests/fixtures gives <root>/resources. It must not end in a slash, because parent_path()
// would then take off only the slash and the result would be one level too deep.
fs::path Resources() {
    return fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
}

// Takes the name without folder or extension, so "fa" reads szkriptek/fa.pas. The file is read
// again at each call.
std::string ScriptText(const std::string& name) {
    return LoadScriptText((Resources() / "szkriptek" / (name + ".pas")).string());
}

// The caller owns the template. The tests declare it before the documents they build from its raw
// pointer, so it is destroyed after them.
std::unique_ptr<TTemplate> Template(const std::string& file) {
    auto t = std::make_unique<TTemplate>();
    t->LoadFromFile((Resources() / "sablonok" / file).string());
    return t;
}

// The commands of the text; a compile failure is a test failure, and no command then.
TScriptEntryArray CommandsOf(const std::string& text, const std::string& name) {
    // ADD_FAILURE records the error and lets the function go on. An ASSERT macro would not compile
    // here, since it returns without a value and this function has one to return.
    TScriptRunner runner;
    TScriptEntryArray commands;
    std::string message;
    if (!ListScriptCommands(runner, text, commands, message)) ADD_FAILURE() << name << ": " << message;
    return commands;
}

// A script that compiles but offers no command fails here as well, because the list must not be
// empty. A compile error is reported twice, once with the compiler's message and once for the
// empty list.
TEST(FactoryScripts, EveryFactoryScriptCompilesAndListsItsCommands) {
    size_t scripts = 0;
    for (const auto& e : fs::directory_iterator(Resources() / "szkriptek")) {
        if (e.path().extension() != ".pas") continue;
        ++scripts;
        EXPECT_FALSE(CommandsOf(LoadScriptText(e.path().string()), e.path().filename().string()).empty())
            << e.path().filename();
    }
    // Without this count the loop would pass without testing anything if the folder held no .pas
    // file.
    EXPECT_GE(scripts, 1u);
}

TEST(FactoryScripts, TreeScriptOffersTwoCommandsForDesignMaps) {
    const std::string text = ScriptText("fa");
    EXPECT_EQ(ScriptNamespaces(text), std::vector<std::string>{"tervezesi"});
    // The two commands are checked by index, so their order in the list matters too. The size is
    // asserted first because the index reads after it would otherwise run past a shorter list.
    const TScriptEntryArray commands = CommandsOf(text, "fa");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Name, "Fa_Lombos_3pont");
    EXPECT_EQ(commands[0].Description, "Lombos fa: törzs két széle, korona széle");
    EXPECT_EQ(commands[1].Name, "Fa_Tulevelu_3pont");
    // Fa_3pont is in the text but not among the two commands, so a helper procedure that takes
    // parameters is not offered to the user.
    EXPECT_NE(text.find("procedure Fa_3pont("), std::string::npos);
}

// A tree from its trunk's two edges and its crown's edge: the symbol at the trunk centre, the crown
// circle through the third point, both of kind "fa", the mean trunk height on the symbol and the
// circle's centre point; the later points are asked from the first point and from the centre.
TEST(FactoryScripts, TreeCommandsDrawSymbolCircleAndCentre) {
    const std::unique_ptr<TTemplate> design = Template("tervezesi.velms");
    TMapDoc doc;
    doc.NewFromTemplate(design.get());
    // Answers are y, x, z and hasz. In the first case the trunk edges (0, 0) and (0, 0.4) give the
    // centre (0, 0.2), the crown point (3, 0.2) lies 3 from it, and the heights 100 and 101
    // average to 100.5. The crown point has no height and does not enter the mean. In the second
    // case the centre is (0, 10.3), the radius is 14.3 - 10.3 = 4, and no point has a height, so Z
    // is not compared.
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
        // The start point is recorded before the queue is looked at, so a fourth request would
        // also show up in the count of three checked below. The lambda holds references to this
        // round's locals, and the runner is therefore used only within the round.
        runner.OnGetPoint = [&](const std::string&, const std::string&, bool hasStart, TPoint3 start,
                                TPoint3& point) {
            asked.emplace_back(hasStart, start);
            if (answers.empty()) return false;
            point = answers.front();
            answers.erase(answers.begin());
            return true;
        };
        // Both cases draw into the same document, so the second one starts with the first tree
        // already there. The search below begins at this index to look at new objects only.
        const size_t before = doc.Objects.size();
        std::string message;
        int32_t line = 0;
        ASSERT_TRUE(ExecuteScript(runner, &doc, std::string("fa.") + c.Procedure, ScriptText("fa"),
                                  c.Procedure, message, line))
            << message;
        EXPECT_EQ(runner.CreatedCount, 3) << c.Procedure;
        ASSERT_EQ(doc.Objects.size(), before + 3) << c.Procedure;
        const TPoint3 first = c.Answers[0], second = c.Answers[1];
        // The expected centre is computed from the answers themselves, so a new case needs no
        // extra field for it.
        const double cy = (first.y + second.y) / 2, cx = (first.x + second.x) / 2;
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_FALSE(asked[0].first);
        // The first point has to come back unchanged, hence the exact comparison. The centre is
        // calculated by the script and gets a tolerance.
        EXPECT_TRUE(asked[1].first && asked[1].second.y == first.y && asked[1].second.x == first.x);
        EXPECT_TRUE(asked[2].first && std::abs(asked[2].second.y - cy) < 1e-9 &&
                    std::abs(asked[2].second.x - cx) < 1e-9);
        TSymbolEnt* symbol = nullptr;
        TArcEnt* circle = nullptr;
        // The casts sort the new objects by type, whatever order the script made them in. The
        // third object, the centre point, is not picked up here but reached later through the
        // circle's first point id.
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
        // Axis names differ between the two sides: the entity's X holds the script's y, and its Y
        // holds the script's x. In the second case X is 0 and Y is 10.3.
        EXPECT_NEAR(symbol->X, cy, 1e-9);
        EXPECT_NEAR(symbol->Y, cx, 1e-9);
        EXPECT_EQ(symbol->HasZ, c.HasZ);
        if (c.HasZ) {
            EXPECT_NEAR(symbol->Z, c.Z, 1e-9);
        }
        EXPECT_NEAR(circle->Radius, c.Radius, 1e-6);
        EXPECT_EQ(doc.GetFieldValue(symbol, "OBJ_FELS"), "fa");
        EXPECT_EQ(doc.GetFieldValue(circle, "OBJ_FELS"), "fa");
        const TMapPoint* centre = doc.FindPointById(circle->Pts[0]);
        ASSERT_NE(centre, nullptr);
        EXPECT_NEAR(centre->X, cy, 1e-9);
        EXPECT_NEAR(centre->Y, cx, 1e-9);
        EXPECT_EQ(centre->HasZ, c.HasZ);
        if (c.HasZ) {
            EXPECT_NEAR(centre->Z, c.Z, 1e-9);
        }
    }
}

// Runs a command with queued point and number answers (text prompts keep their defaults).
class ScriptedRun {
public:
    // The callbacks capture this, so a copied or moved run would still answer from the queues of
    // the first object. Keep it as one local variable per document.
    explicit ScriptedRun(TMapDoc& doc) : Doc(doc) {
        // Answers are served in order and used up. An empty queue returns false, which gives the
        // script no point, so a command that asks for more than the test supplied does not get an
        // invented value.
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
        // Returning true without touching the string accepts the default the script passed in.
        Runner.OnGetText = [](const std::string&, const std::string&, std::string&) { return true; };
        Runner.OnMessage = [this](const std::string& text) { Messages += text + ";"; };
    }
    // Both queues are replaced at each call, so answers left from one command never reach the
    // next. Messages, in contrast, keeps growing over the runs. On failure the error text is in
    // Message, which the tests print.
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

// The pointers belong to the document and come in document order. Ask again after each command,
// since a command may replace the polygon. Open polylines on the same layer are left out.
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
    EXPECT_EQ(CommandsOf(text, "tarsashaz").size(), 5u);
    ScriptedRun run(doc);
    // Offsets are counted from the corner (1000, 2000), which keeps the numbers below readable.
    const auto at = [](double dy, double dx) { return TPoint3{1000 + dy, 2000 + dx, 0, false}; };
    // The sides come from the typed numbers, 4 x 3 = 12, and not from the clicks: the second point
    // is 5 away and serves for direction. The third point shows the side on which the room lies,
    // so the room covers 0 to 4 in y and 0 to 3 in x.
    ASSERT_TRUE(run.Run("tarsashaz", "Helyiseg_Belmeretbol", {at(0, 0), at(5, 0), at(1, 1)}, {4, 3}))
        << run.Message;
    auto rooms = PolygonsOn(doc, 20);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_NEAR(std::abs(doc.ObjectArea(rooms[0])), 12, 1e-6);
    // No text answer is queued, so the name "szoba" comes from the script's own default.
    EXPECT_EQ(doc.GetFieldValue(rooms[0], "NEV"), "szoba");
    // The low wall in the south, then in the north: the second run cuts the first usable polygon.
    struct {
        std::vector<TPoint3> Points;
        // The first cut takes 12 - 6.6 = 5.4, a strip 1.35 deep along the wall of length 4. The
        // second takes 6.6 - 4.8 = 1.8, a strip of 0.45. Both depths are 0.5625 times the second
        // typed number, 2.4 and 0.8, and that factor equals (1.9 - 1) / (2.6 - 1).
        double Area;
    } cuts[] = {{{at(2, 1.5), at(0, 0), at(4, 0)}, 6.6}, {{at(2, 1.5), at(0, 3), at(4, 3)}, 4.8}};
    for (const auto& c : cuts) {
        // The area doubles as the key that picks the second number. The exact comparison works
        // because both sides are the same literal, so a changed 6.6 in the table has to be changed
        // here too.
        ASSERT_TRUE(run.Run("tarsashaz", "Belmagassag_190", c.Points, {2.6, c.Area == 6.6 ? 2.4 : 0.8, 1}))
            << run.Message;
        const auto usable = PolygonsOn(doc, 21);
        ASSERT_EQ(usable.size(), 1u);
        EXPECT_NEAR(std::abs(doc.ObjectArea(usable[0])), c.Area, 1e-6);
    }
    // After the cuts the usable polygon reaches from 1.35 to 2.55 in x. The click at 2.8 is
    // therefore inside the room but outside the usable area, and the number has to land on the
    // room.
    ASSERT_TRUE(run.Run("tarsashaz", "Helyiseg_Sorszamozas", {at(2, 2.8)}, {5})) << run.Message;
    EXPECT_EQ(doc.GetFieldValue(PolygonsOn(doc, 20)[0], "SORSZAM"), "5");
    const size_t before = doc.Objects.size();
    ASSERT_TRUE(run.Run("tarsashaz", "Szintmagassag", {at(10, 10)}, {3.2})) << run.Message;
    ASSERT_EQ(doc.Objects.size(), before + 1);
    // The new object is taken from the end of the list, which is why the count is asserted to have
    // grown by exactly one first.
    const auto* level = dynamic_cast<const TMapPoint*>(doc.Objects.back().get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Layer, 53);
    // Compared as a number, so the test does not depend on how many decimals the field is written
    // with.
    EXPECT_NEAR(LeadingNumber(doc.GetFieldValue(level, "MAGASSAG")), 3.2, 1e-9);
}

// The layer is set before ApplyLayerDefaults, which works from it. The code is set afterwards, so
// the defaults cannot override the caller's value, not even an empty one. The returned id is what
// rings use to refer to the point.
int32_t AddPointAt(TMapDoc& doc, double y, double x, const std::string& no, const std::string& code) {
    auto p = std::make_unique<TMapPoint>();
    p->X = 650000 + y;
    p->Y = 250000 + x;
    p->Layer = 6;
    p->No = no;
    doc.ApplyLayerDefaults(p.get());
    p->Code = code;
    return doc.AddObject(std::move(p))->Id;
}

// The ring lists point ids, and the first one is not repeated at the end: the kind decides whether
// the line is closed. The document owns the entity, and the returned pointer is there for
// selecting it.
TPolyEnt* AddRing(TMapDoc& doc, int32_t kind, int32_t layer, const TIdArray& ring) {
    auto line = std::make_unique<TPolyEnt>(kind);
    line->Layer = layer;
    line->Rings.push_back(ring);
    doc.ApplyLayerDefaults(line.get());
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(line)));
}

// With an empty text every text on the layer counts, otherwise only exact matches.
int32_t TextsOn(const TMapDoc& doc, int32_t layer, const std::string& text = {}) {
    int32_t n = 0;
    for (const auto& o : doc.Objects)
        if (auto* t = dynamic_cast<const TTextEnt*>(o.get()))
            n += t->Layer == layer && (text.empty() || t->Text == text);
    return n;
}

// Two parcels, an on-site line 201-202 and two stakes at the southern corners: the whole sketch
// writes each layer's marks once, a repeated run adds nothing, a paint-mark point goes to the
// setting-out layers, and the setting-out length replaces the on-site length of its segment.
TEST(FactoryScripts, SketchCommandsWriteEachLayerOnceAndSettingOutWins) {
    const std::unique_ptr<TTemplate> eing = Template("eing_28.velms");
    TMapDoc doc;
    doc.NewFromTemplate(eing.get());
    const TScriptEntryArray commands = CommandsOf(ScriptText("vazlat"), "vazlat");
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(commands[3].Name, "Vazlat_Mind");
    EXPECT_EQ(ScriptNamespaces(ScriptText("vazlat")).front(), "eing");
    TIdArray ids;
    // The first entry spells out std::tuple because the element type is deduced from it alone, and
    // the bare braces after it convert to that type. The ids follow this order: ids[0] to ids[5]
    // are points 1 to 6, ids[6] and ids[7] are 201 and 202, the last two are the stakes.
    for (const auto& [no, y, x, code] : {std::tuple{"1", 0.0, 0.0, ""},
                                         {"2", 20.0, 0.0, ""},
                                         {"3", 20.0, 20.0, ""},
                                         {"4", 0.0, 20.0, ""},
                                         {"5", 40.0, 0.0, ""},
                                         {"6", 40.0, 20.0, ""},
                                         {"201", 5.0, -3.0, ""},
                                         {"202", 15.0, -3.0, ""},
                                         {"301", 0.05, 0.02, "43"},
                                         {"302", 19.97, 0.04, "43"}})
        ids.push_back(AddPointAt(doc, y, x, no, code));
    AddRing(doc, okPolygon, 20, {ids[0], ids[1], ids[2], ids[3]});
    AddRing(doc, okPolygon, 20, {ids[1], ids[4], ids[5], ids[2]});
    AddRing(doc, okPolyline, 106, {ids[6], ids[7]});
    ScriptedRun run(doc);
    size_t before = doc.Objects.size();
    ASSERT_TRUE(run.Run("vazlat", "Vazlat_Mind", {}, {})) << run.Message;
    // The total also catches marks that the text counts below do not look at.
    EXPECT_EQ(doc.Objects.size() - before, 29u);
    // Two squares of side 20 have eight sides, but the side between points 2 and 3 is shared and
    // gets its length once, hence seven.
    EXPECT_EQ(TextsOn(doc, 101, "20.00"), 7);
    EXPECT_EQ(TextsOn(doc, 102), 3);
    // The stakes are 19.92 apart in y and 0.02 in x, which rounds to 19.92, so this length cannot
    // be confused with the parcel side of 20.00.
    EXPECT_EQ(TextsOn(doc, 103, "19.92"), 1);
    EXPECT_EQ(TextsOn(doc, 111), 2);
    before = doc.Objects.size();
    ASSERT_TRUE(run.Run("vazlat", "Vazlat_Mind", {}, {})) << run.Message;
    EXPECT_EQ(doc.Objects.size(), before);

    const int32_t paint = AddPointAt(doc, 25, -3, "203", "29");
    // From 202 at y = 15 to the new point at y = 25 the line is again 10 long, which is why
    // "10.00" is expected twice below.
    AddRing(doc, okPolyline, 106, {ids[7], paint})->SetSelected(true);
    ASSERT_TRUE(run.Run("vazlat", "Vazlat_Helyszini", {}, {})) << run.Message;
    EXPECT_EQ(TextsOn(doc, 111, "203"), 1);
    EXPECT_EQ(TextsOn(doc, 102, "203"), 0);
    EXPECT_EQ(TextsOn(doc, 102, "10.00"), 2);
    doc.ClearSelection();

    // An on-site line between the stakes first gets an on-site length, which the setting-out
    // length then replaces.
    TMapDoc field;
    // A second document from the same template starts without the marks drawn above, so the counts
    // on layers 102 and 103 belong to this line alone.
    field.NewFromTemplate(eing.get());
    TIdArray f;
    for (const auto& [no, y, x, code] : {std::tuple{"1", 0.0, 0.0, ""},
                                         {"2", 20.0, 0.0, ""},
                                         {"3", 20.0, 20.0, ""},
                                         {"4", 0.0, 20.0, ""},
                                         {"301", 0.05, 0.02, "43"},
                                         {"302", 19.97, 0.04, "43"}})
        f.push_back(AddPointAt(field, y, x, no, code));
    AddRing(field, okPolygon, 20, {f[0], f[1], f[2], f[3]});
    AddRing(field, okPolyline, 106, {f[4], f[5]})->SetSelected(true);
    ScriptedRun onField(field);
    ASSERT_TRUE(onField.Run("vazlat", "Vazlat_Helyszini", {}, {})) << onField.Message;
    // This check has to come before the setting-out run: it proves that the length was there, so
    // the later zero means it was removed.
    EXPECT_EQ(TextsOn(field, 102, "19.92"), 1);
    field.ClearSelection();
    ASSERT_TRUE(onField.Run("vazlat", "Vazlat_Kituzes", {}, {})) << onField.Message;
    EXPECT_EQ(TextsOn(field, 102, "19.92"), 0);
    EXPECT_EQ(TextsOn(field, 103, "19.92"), 1);

    // The width: two arrows, the end one carrying the width.
    ASSERT_TRUE(onField.Run("vazlat", "Vazlat_Szelesseg_Megiras",
                            {{650000, 250000 - 10, 0, false}, {650000, 250000 - 6.5, 0, false}}, {}))
        << onField.Message;
    std::vector<std::string> widths;
    for (const auto& o : field.Objects)
        if (o->GetKind() == okSymbol && o->Layer == 107)
            widths.push_back(field.GetFieldValue(o.get(), "MERET"));
    // The values are gathered in document order, so this also fixes that the arrow without a width
    // is created first.
    EXPECT_EQ(widths, (std::vector<std::string>{"", "3.50"}));
}

} // namespace
