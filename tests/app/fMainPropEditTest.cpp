/*
 * Exercises the property panel's edit path, from a text typed or chosen for a row to the changed
 * map object. The fixture builds one map holding an object of each kind the tests need. The tests
 * show an object in the panel, apply a value by its row label, then compare the object, the undo
 * and redo stacks and the message box text. A refused edit or an undo leaves the panel without
 * objects until the queued calls have run, so the order of Show, edit and RunAsyncCalls matters.
 * Dialog answers are queued before the call that opens the dialog.
 */
#include "app/SidePanelFixture.h"

#include "construct/fCodePick.h"
#include "model/uErrors.h"
#include "model/uVersion.h"
#include "support/TestTables.h"
#include "support/TestTempDir.h"
#include "ui/fPointCode.h"
#include "ui/uStringGrid.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>

#include <cmath>
#include <filesystem>
#include <functional>

namespace {
// Gives each test a fresh panel map and finds its objects by a short name such as "arc" or "tin2".
class PropertyEditTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        Map = OpenPanelMap();
        // Ids are kept instead of pointers because an undo swaps the map's objects for copies,
        // while the id still finds the current one.
        auto id = [](TMapObject* o) { return o->Id; };
        Ids["point"] = id(AddPoint(Map, 1, 10, 20));
        auto text = std::make_unique<TTextEnt>();
        text->Layer = 4, text->Text = "t";
        Ids["text"] = id(Map->AddObject(std::move(text)));
        // The two lines and the arc share these points. From a to b is 10 m along one axis, which
        // is the arc's chord.
        const int32_t a = id(AddPoint(Map, 4, -5, 0)), b = id(AddPoint(Map, 4, 5, 0)),
                      c = id(AddPoint(Map, 4, 5, 5));
        // Closing a line needs at least three vertices, so the two-vertex line serves the refused
        // edit and the three-vertex one the accepted edit.
        for (const auto& [name, ring] :
             {std::pair{"polyline2", TIdArray{a, b}}, {"polyline3", TIdArray{a, b, c}}}) {
            auto line = std::make_unique<TPolyEnt>(okPolyline);
            line->Layer = 4, line->Rings = {ring};
            Ids[name] = id(Map->AddObject(std::move(line)));
        }
        auto arc = std::make_unique<TArcEnt>(okArc);
        // A bulge of 1 is a half circle, so the arc starts at the smallest radius its chord
        // allows. Half of 10 is 5, hence radius 4 is refused and 8 accepted in the case table.
        arc->Layer = 4, arc->Pts = {a, b}, arc->Bulge = 1; // radius 5 over a chord of 10
        Ids["arc"] = id(Map->AddObject(std::move(arc)));
        auto raster = std::make_unique<TRasterEnt>();
        raster->Layer = 4, raster->W = raster->H = 10;
        Ids["raster"] = id(Map->AddObject(std::move(raster)));
        for (const char* name : {"Első", "Árok"}) {
            auto tin = std::make_unique<TTinEnt>();
            tin->Layer = 4, tin->Name = name;
            // The conversion to std::string makes this compare the characters; two const char
            // pointers would compare addresses. The second TIN is there to clash when the first is
            // renamed.
            Ids[name == std::string("Első") ? "tin" : "tin2"] = id(Map->AddObject(std::move(tin)));
        }
        auto contour = std::make_unique<TContourEnt>();
        // The contour refers to its TIN by id, so the TIN has to be in the map first.
        contour->Layer = 4, contour->TinId = Ids["tin"];
        Ids["contour"] = id(Map->AddObject(std::move(contour)));
        // Building the map must not count as undoable work: several tests expect an empty undo
        // stack or exactly one step.
        Map->ClearUndoRedo();
    }
    // Looks the object up anew on each call, so the result is current even after an undo. A name
    // missing from Ids makes at() throw.
    TMapObject* Obj(const std::string& name) const { return Map->FindById(Ids.at(name)); }
    void Show(const std::string& name) { ShowPanelOf({Obj(name)}); }

    TMapDoc* Map = nullptr;
    std::map<std::string, int32_t> Ids;
};

// The map's objects as copies, to compare a map with its state before.
std::vector<std::unique_ptr<TMapObject>> CopyObjects(const TMapDoc& map) {
    // Clones are needed because an edit changes the map's own objects in place, and pointers to
    // them would show the new content.
    std::vector<std::unique_ptr<TMapObject>> r;
    for (const auto& o : map.Objects) r.push_back(o->Clone());
    return r;
}

// Compares position by position, so the same objects in another order count as different. The size
// test comes first because the loop indexes both lists by the copy's length.
bool SameObjects(const TMapDoc& map, const std::vector<std::unique_ptr<TMapObject>>& copy) {
    if (map.Objects.size() != copy.size()) return false;
    for (size_t i = 0; i < copy.size(); ++i)
        if (!map.Objects[i]->SameContent(*copy[i])) return false;
    return true;
}

// For reading fields of a known kind: the caller must pass an object that really is a T.
template <class T> T& As(TMapObject* o) {
    return *dynamic_cast<T*>(o);
}

// One row of the edit table. The refused value is tried before the valid one, and either half is
// skipped when its text is null.
struct TEditCase {
    const char* Object;
    // The row's label as the panel shows it, which is also how ApplyPropertyEdit finds the
    // property.
    const char* Key;
    const char* Refused; // nullptr: no refused value in this case
    const char* Message;
    const char* Valid; // nullptr: no accepted value in this case
    // Gets the object after the valid edit. It may be empty: the arc's radius cannot be read from
    // the object alone and is checked after the loop.
    std::function<bool(TMapObject*)> Check;
};

// The cases run in order on one map, so each starts from what the earlier ones left. The point
// gets a height of 12.5, for example, and a later row clears it with an empty text.
TEST_F(PropertyEditTest, EveryKeyWithAnAcceptedAndARefusedValue) {
    // The labels follow the surveying axes: "Y (kelet)" writes X and "X (észak)" writes Y.
    // Decimals may use a comma or a point, outer blanks are dropped (" 255 " gives 255), and ¶ in
    // a value becomes a line break.
    const std::vector<TEditCase> cases = {
        {"point", "Réteg", "99 – x", "Ismeretlen réteg: 99 – x", "2 – Pontok2",
         [](TMapObject* o) { return o->Layer == 2; }},
        {"point", "Réteg", "3 – Zárt", "A réteg zárolt: 3 – Zárt", nullptr, nullptr},
        {"point", "Y (kelet)", "abc", "Hibás koordináta: abc", "123,5",
         [](TMapObject* o) { return As<TMapPoint>(o).X == 123.5; }},
        {"point", "X (észak)", "1x", "Hibás koordináta: 1x", "7",
         [](TMapObject* o) { return As<TMapPoint>(o).Y == 7; }},
        {"point", "Magasság", "x", "Hibás magasság: x", "12.5",
         [](TMapObject* o) { return As<TMapPoint>(o).HasZ && As<TMapPoint>(o).Z == 12.5; }},
        {"point", "Magasság", nullptr, nullptr, "", [](TMapObject* o) { return !As<TMapPoint>(o).HasZ; }},
        {"point", "Pontkód", nullptr, nullptr, " K1 ",
         [](TMapObject* o) { return As<TMapPoint>(o).Code == "K1"; }},
        {"point", "Jelkulcs", "zz", "Nincs ilyen jelkulcs: zz", "12 – Fa [s1]",
         [](TMapObject* o) { return As<TMapPoint>(o).Sym == "s1"; }},
        {"point", "KOD", nullptr, nullptr, "b – Körte",
         [](TMapObject* o) { return o->GetAttrValue("KOD") == "b"; }},
        {"point", "NEV *", nullptr, nullptr, "a¶b",
         [](TMapObject* o) { return o->GetAttrValue("NEV") == "a\nb"; }},
        {"point", "SZAM", nullptr, nullptr, "88", [](TMapObject* o) { return As<TMapPoint>(o).No == "88"; }},
        {"text", "Betűmagasság (mm)", "0", "Hibás betűmagasság (mm; negatív: képpont): 0", "-12",
         [](TMapObject* o) { return o->TextFormat.Own && o->TextFormat.Height == -12; }},
        {"text", "Szög (fok)", "a", "Hibás szög: a", "45",
         [](TMapObject* o) { return As<TTextEnt>(o).Angle == 45; }},
        {"text", "Szöveg", nullptr, nullptr, "x¶y",
         [](TMapObject* o) { return As<TTextEnt>(o).Text == "x\ny"; }},
        {"text", "Beillesztési pont", nullptr, nullptr, "jobb felső",
         [](TMapObject* o) { return As<TTextEnt>(o).HAlign == 2 && As<TTextEnt>(o).VAlign == 2; }},
        {"text", "Igazítás", nullptr, nullptr, "jobbra",
         [](TMapObject* o) { return As<TTextEnt>(o).Just == 2; }},
        {"text", "Félkövér", nullptr, nullptr, "igen",
         [](TMapObject* o) {
             // Setting only the bold flag must still leave a complete format of the object's own,
             // with a font name in it.
             return o->TextFormat.Own && o->TextFormat.Bold && o->TextFormat.Font == "Arial";
         }},
        {"text", "Betűstílus", nullptr, nullptr, "címke", [](TMapObject* o) { return o->Style == "címke"; }},
        {"polyline2", "Zárt vonallánc", "igen", "Háromnál kevesebb töréspontú vonallánc nem zárható.",
         nullptr, nullptr},
        {"polyline3", "Zárt vonallánc", nullptr, nullptr, "igen",
         [](TMapObject* o) { return As<TPolyEnt>(o).IsClosed(); }},
        {"arc", "Sugár (m)", "-1", "Hibás sugár: -1", "8", nullptr},
        {"arc", "Sugár (m)", "4", "Az ív sugara nem lehet kisebb a húr felénél.", nullptr, nullptr},
        {"raster", "Áttetsző szín", "abc", "A szín #RRGGBB alakú, vagy üres: abc", "#a0B0c0",
         [](TMapObject* o) { return As<TRasterEnt>(o).TransColor == 0xA0B0C0; }},
        {"raster", "Áttetsző szín", "#12345", "A szín #RRGGBB alakú, vagy üres: #12345", "A0B0C1",
         [](TMapObject* o) { return As<TRasterEnt>(o).TransColor == 0xA0B0C1; }},
        {"raster", "Áttetsző szín", nullptr, nullptr, "",
         [](TMapObject* o) { return As<TRasterEnt>(o).TransColor == -1; }},
        {"raster", "Képpontméret (m)", "0", "Hibás képpontméret: 0", "0.5",
         [](TMapObject* o) { return std::fabs(As<TRasterEnt>(o).PixelSize() - 0.5) < 1e-9; }},
        {"raster", "Színtűrés", "256", "A színtűrés 0 és 255 közötti egész szám: 256", " 255 ",
         [](TMapObject* o) { return As<TRasterEnt>(o).TransTol == 255; }},
        {"raster", "Fedés (%)", "101", "A fedés 0 és 100 közötti egész szám: 101", "40",
         [](TMapObject* o) { return As<TRasterEnt>(o).Opacity == 40; }},
        {"raster", "Szög (fok)", "x", "Hibás szög: x", "30",
         [](TMapObject* o) { return std::fabs(As<TRasterEnt>(o).RotationDeg() - 30) < 1e-9; }},
        {"raster", "Fájl", " /x/y.png ", "A fájl nem található: /x/y.png", nullptr, nullptr},
        {"raster", "Y (kelet)", nullptr, nullptr, "100",
         [](TMapObject* o) { return As<TRasterEnt>(o).PixelToMap(0, 0).X == 100; }},
        {"contour", "Alapszintvonalak száma", "100", "Az alapszintvonalak száma 0 és 99 közötti egész: 100",
         "99", [](TMapObject* o) { return As<TContourEnt>(o).MinorCount == 99; }},
        {"contour", "Főszintvonalak távolsága (m)", "0", "A főszintvonalak távolsága pozitív szám: 0", "2.5",
         [](TMapObject* o) { return As<TContourEnt>(o).MajorStep == 2.5; }},
        {"contour", "Kezdő magasság (m)", "x", "Hibás kezdő magasság: x", "100",
         [](TMapObject* o) { return As<TContourEnt>(o).Start == 100; }},
        {"contour", "Simítás", nullptr, nullptr, "nem",
         [](TMapObject* o) { return !As<TContourEnt>(o).Smooth; }},
        {"tin", "TIN neve", "  ", "A TIN neve nem lehet üres.", nullptr, nullptr},
        {"tin", "TIN neve", "ÁROK", "Ilyen nevű TIN már van a térképen: ÁROK", " Új ",
         [](TMapObject* o) { return As<TTinEnt>(o).Name == "Új"; }},
        {"tin", "TIN neve", "árok", "Ilyen nevű TIN már van a térképen: árok", nullptr, nullptr},
        {"tin", "Paletta", "Tengerszint", "Ismeretlen paletta: Tengerszint", nullptr, nullptr},
        {"tin", "Fedés (%)", "-1", "A fedés 0 és 100 közötti egész szám: -1", "60",
         [](TMapObject* o) { return As<TTinEnt>(o).Opacity == 60; }},
        {"tin", "Színezés", nullptr, nullptr, "nincs",
         [](TMapObject* o) { return As<TTinEnt>(o).Color == tcNone; }},
        {"tin", "Háromszögoldalak", nullptr, nullptr, "nem",
         [](TMapObject* o) { return !As<TTinEnt>(o).Edges; }},
        {"tin", "Domborzatárnyékolás", nullptr, nullptr, "nem",
         [](TMapObject* o) { return !As<TTinEnt>(o).Hillshade; }},
    };
    for (const TEditCase& c : cases) {
        const std::string label = std::string(c.Object) + " " + c.Key;
        if (c.Refused) {
            Show(c.Object);
            // Kept to prove later that the rebuilt panel drops the refused text and returns to
            // this value.
            const std::string shown = Grid()[c.Key];
            const auto before = CopyObjects(*Map);
            const size_t undo = Map->UndoStack.size();
            std::string text;
            // The box opens inside ApplyPropertyEdit, so its answer has to be ready before the
            // call; text then receives the message.
            AnswerBox(text);
            Form->ApplyPropertyEdit(c.Key, c.Refused);
            EXPECT_EQ(text, c.Message) << label;
            EXPECT_TRUE(SameObjects(*Map, before)) << label;
            EXPECT_EQ(Map->UndoStack.size(), undo) << label;
            // A refused edit detaches the panel from its objects at once; the rebuild is left to a
            // queued call.
            EXPECT_TRUE(Form->FPanelObjects.empty()) << label;
            // The rebuild works from the selection, so the object is selected before the queued
            // calls run.
            Map->ClearSelection();
            Obj(c.Object)->SetSelected(true);
            RunAsyncCalls();
            EXPECT_EQ(Grid()[c.Key], shown) << label << ": the rebuilt panel shows the old value";
        }
        if (c.Valid) {
            Show(c.Object);
            // Counted after Show, so that the difference of one belongs to the edit alone.
            const size_t undo = Map->UndoStack.size();
            Form->ApplyPropertyEdit(c.Key, c.Valid);
            EXPECT_EQ(Map->UndoStack.size(), undo + 1) << label;
            EXPECT_EQ(Map->UndoCaption(), "Adatmódosítás") << label;
            if (c.Check) {
                EXPECT_TRUE(c.Check(Obj(c.Object))) << label;
            }
            EXPECT_TRUE(Map->Modified) << label;
        }
    }
    TPt centre;
    double r = 0, start = 0, sweep = 0;
    // The radius comes from the end points and the bulge, and the arc holds only point ids, so the
    // map has to work it out. The result is 8 because the later case with radius 4 was refused and
    // changed nothing.
    ASSERT_TRUE(Map->ArcGeometry(&As<TArcEnt>(Obj("arc")), centre, r, start, sweep));
    EXPECT_NEAR(r, 8, 1e-9);
}

TEST_F(PropertyEditTest, WhatChangesNothingPushesNoUndoStep) {
    Show("point");
    const auto g = Grid();
    // Writing back the text the panel already shows is no edit, even where that text is a list
    // label and not the stored value.
    for (const char* key : {"Y (kelet)", "Pontkód", "Réteg"}) Form->ApplyPropertyEdit(key, g.at(key));
    // A blank layer or coordinate is ignored without a message, unlike a blank height, which
    // clears the height. X therefore stays 10.
    for (const char* key : {"Réteg", "Y (kelet)", "X (észak)"}) Form->ApplyPropertyEdit(key, "  ");
    EXPECT_TRUE(Map->UndoStack.empty());
    EXPECT_EQ(As<TMapPoint>(Obj("point")).X, 10);
    // The value applied is recorded: the grid's second event for one edit does nothing.
    Form->ApplyPropertyEdit("Pontkód", "Q");
    Form->ApplyPropertyEdit("Pontkód", "Q");
    EXPECT_EQ(Map->UndoStack.size(), 1u);
}

TEST_F(PropertyEditTest, ARefusedEditKeepsTheRedoSteps) {
    Show("point");
    Form->ApplyPropertyEdit("Pontkód", "A");
    Map->Undo();
    ASSERT_EQ(Map->RedoStack.size(), 1u);
    // The undo replaced the objects, so the panel must be filled again; otherwise the edit would
    // stop at the stale objects and not reach the check of the height.
    Show("point");
    std::string text;
    AnswerBox(text);
    Form->ApplyPropertyEdit("Magasság", "nem szám");
    // The value has to be checked before any undo step is pushed. Pushing one and taking it back
    // would not restore the redo steps.
    EXPECT_EQ(Map->RedoStack.size(), 1u);
    EXPECT_TRUE(Map->UndoStack.empty());
    // A full stack keeps its oldest step too.
    for (size_t i = 0; i < MaxUndoSteps; ++i) Map->PushUndo("lépés " + std::to_string(i), false);
    Show("point");
    AnswerBox(text);
    Form->ApplyPropertyEdit("Magasság", "nem szám");
    ASSERT_EQ(Map->UndoStack.size(), MaxUndoSteps);
    // With the stack full, one extra push would drop the oldest step and leave "lépés 1" in front.
    // The captions run from 0 to 99, so the limit is 100 steps.
    EXPECT_EQ(Map->UndoStack.front()->Caption, "lépés 0");
    EXPECT_EQ(Map->UndoCaption(), "lépés 99");
}

TEST_F(PropertyEditTest, AnEditAfterTheShownObjectsWereReplacedWritesNothing) {
    Show("point");
    Form->ApplyPropertyEdit("Pontkód", "A");
    Map->Undo(); // the objects are copies from the undo step now
    const size_t undo = Map->UndoStack.size();
    // The panel still refers to the objects from before the undo. The edit must notice this, write
    // nothing and empty the panel.
    Form->ApplyPropertyEdit("Pontkód", "B");
    EXPECT_EQ(Map->UndoStack.size(), undo);
    EXPECT_EQ(As<TMapPoint>(Obj("point")).Code, "");
    EXPECT_TRUE(Form->FPanelObjects.empty());
    // The queued rebuild attaches the panel to the current objects, after which the same edit goes
    // through.
    RunAsyncCalls();
    Form->ApplyPropertyEdit("Pontkód", "B");
    EXPECT_EQ(As<TMapPoint>(Obj("point")).Code, "B");
}

TEST_F(PropertyEditTest, TheGridCommitsAnEditedCellOnce) {
    Show("point");
    QTableWidget* grid = Form->vleAttr;
    int row = 0;
    while (grid->item(row, 0)->text() != "Pontkód") ++row;
    grid->setCurrentCell(row, 1);
    grid->item(row, 1)->setText("K7");
    // The changed cell text and the end of editing may both report the same edit; together they
    // may leave only one undo step.
    Form->AttrEditingDone(grid);
    EXPECT_EQ(As<TMapPoint>(Obj("point")).Code, "K7");
    EXPECT_EQ(Map->UndoStack.size(), 1u);
}

// Sets up a rule by which table T's PNEV copies NEV from the enclosing object of table P, then
// edits the parent through the panel.
TEST_F(PropertyEditTest, AnEditedParentFieldIsFollowedExceptOnLockedLayers) {
    TTableDef* children = Map->Template->TableByName("T");
    children->Fields.push_back(std::make_unique<TFieldDef>());
    children->Fields.back()->name = "PNEV";
    children->Autos.push_back(std::make_unique<TAutoRule>());
    children->Autos.back()->field = "PNEV";
    children->Autos.back()->value = "{parent:P:NEV}";
    // The rule is applied when a value changes, which is what makes the children follow the
    // parent's edit.
    children->Autos.back()->when = awChange;
    auto parcel = std::make_unique<TPolyEnt>(okPolygon);
    parcel->Layer = 5;
    // The ring is a 10 by 10 square, so the points at (5, 5) and (6, 6) lie inside it and are its
    // children. Its corner points are on layer 4 and do not appear in the count below.
    parcel->Rings = {{AddPoint(Map, 4, 0, 0)->Id, AddPoint(Map, 4, 10, 0)->Id, AddPoint(Map, 4, 10, 10)->Id,
                      AddPoint(Map, 4, 0, 10)->Id}};
    parcel->SetAttrValue("NEV", "régi");
    TMapObject* p = Map->AddObject(std::move(parcel));
    TMapPoint* open = AddPoint(Map, 1, 5, 5);
    // Layer 3 is the locked one: this point is counted in the status text but keeps its old value.
    TMapPoint* locked = AddPoint(Map, 3, 6, 6);
    open->SetAttrValue("PNEV", "régi");
    locked->SetAttrValue("PNEV", "régi");
    ShowPanelOf({p});
    Form->ApplyPropertyEdit("NEV", "új");
    EXPECT_EQ(Form->StatusPanelText(3),
              "1 objektum követte a módosítást (NEV); 1 zárolt rétegen lévő objektum nem módosult.");
    EXPECT_EQ(open->GetAttrValue("PNEV"), "új");
    EXPECT_EQ(locked->GetAttrValue("PNEV"), "régi");
}

TEST_F(PropertyEditTest, SymbolTextsResolveToTheirIds) {
    EXPECT_EQ(Form->AttrSymbolId("12 – Fa [s1]"), "s1");
    // The id in brackets decides; the text before it is not compared with the symbol's name.
    EXPECT_EQ(Form->AttrSymbolId("akármi [s1]"), "s1");
    // Without brackets the trimmed text is searched for, and 12 is the code of the symbol whose id
    // is s1.
    EXPECT_EQ(Form->AttrSymbolId(" 12 "), "s1") << "by the picker's search";
    EXPECT_EQ(Form->AttrSymbolId("  "), "");
    try {
        Form->AttrSymbolId("x [nincs]");
        // Reached only if no exception came. The expected message repeats the whole text typed,
        // not just the id in the brackets.
        ADD_FAILURE() << "an unknown symbol is refused";
    } catch (const EVelmError& e) {
        EXPECT_STREQ(e.what(), "Nincs ilyen jelkulcs: x [nincs]");
    }
}

TEST_F(PropertyEditTest, SymbolBoundFieldsTakeTheSymbolNamedByTheListText) {
    TTableDef& table = *Map->Template->TableByName("T");
    // Both fields are views of the object's symbol: JEL on a point, SJEL on a placed symbol.
    // Writing them changes Sym, and reading them gives the symbol's code.
    AddTestField(table, "JEL")->bind = "point.symbol";
    AddTestField(table, "SJEL")->bind = "symbol.code";
    auto placed = std::make_unique<TSymbolEnt>();
    placed->Layer = 1, placed->Sym = "régi";
    Ids["symbol"] = Map->AddObject(std::move(placed))->Id;
    // Object, key, value written, symbol id then, bound field then.
    const struct {
        // The rows build on each other. Clearing JEL removes the point's symbol, but clearing SJEL
        // leaves the placed symbol at s1, as set by the row before.
        const char *Object, *Key, *Value, *Sym, *Field;
    } cases[] = {{"point", "JEL", "12 – Fa [s1]", "s1", "12"},
                 {"point", "JEL", "", "", ""},
                 {"point", "JEL", " 12 ", "s1", "12"},
                 {"symbol", "SJEL", "12 – Fa [s1]", "s1", "12"},
                 {"symbol", "SJEL", "", "s1", "12"}};
    for (const auto& c : cases) {
        const std::string label = std::string(c.Object) + " " + c.Key + " := " + c.Value;
        TMapObject* obj = Obj(c.Object);
        Show(c.Object);
        Form->ApplyPropertyEdit(c.Key, c.Value);
        // An edit changes the object in place, so the pointer taken before it may still be read
        // here.
        const std::string sym =
            std::string(c.Object) == "point" ? As<TMapPoint>(obj).Sym : As<TSymbolEnt>(obj).Sym;
        EXPECT_EQ(sym, c.Sym) << label;
        // The field reads back as the code 12, while the object itself stores the id s1.
        EXPECT_EQ(Map->GetFieldValue(obj, c.Key), c.Field) << label;
    }
}

TEST_F(PropertyEditTest, TheChoosersAnswerFromThePresetsAndTheModalRoad) {
    // Finds a row by its label, or gives -1. It is called anew each time because the rows depend
    // on the object shown.
    auto rowOf = [&](const std::string& key) {
        for (int i = 0; i < Form->vleAttr->rowCount(); ++i)
            if (Form->vleAttr->item(i, 0)->text().toStdString() == key) return i;
        return -1;
    };
    Show("point");
    // A preset settlement is taken as the chooser's answer, so no dialog answer is queued here. It
    // is cleared below to make the next call open the real dialog.
    Form->FSelfTestSettlement = "2";
    Form->AttrEditRow(rowOf("TELEP"));
    EXPECT_EQ(Obj("point")->GetAttrValue("TELEP"), "2");
    RunAsyncCalls();
    // The object stores only the code "2"; the rebuilt panel adds the name from the code list.
    EXPECT_EQ(Grid().at("TELEP"), "2 – Budapest");
    Form->FSelfTestSettlement.clear();
    Map->Template->CodeListByName("TELEPULES_ID")->AddCode("7", "Pécs");
    QueueModalAnswer([](QDialog& d) {
        auto* pick = dynamic_cast<TCodePickForm*>(&d);
        EXPECT_NE(pick, nullptr);
        // Cancelling here lets the test end with the failure reported above, without touching a
        // null pointer.
        if (!pick) return int(mrCancel);
        // The dialog opens on the row of the stored code 2, not simply without a choice.
        EXPECT_EQ(pick->Grid->CurrentDataRow(), 0) << "the field's code";
        // The search ignores case and accents: "pecs" finds "Pécs", and accepting the dialog
        // returns its code 7.
        pick->edSearch->setText("pecs");
        return int(mrOK);
    });
    Form->AttrEditRow(rowOf("TELEP"));
    EXPECT_EQ(Obj("point")->GetAttrValue("TELEP"), "7");
    const size_t undo = Map->UndoStack.size();
    QueueModalAnswer([](QDialog&) { return int(mrCancel); }); // the symbol picker is cancelled
    Form->AttrEditRow(rowOf("Jelkulcs"));
    EXPECT_EQ(Map->UndoStack.size(), undo);

    Show("raster");
    // The folder must outlive the edit, since a raster path is refused when the file is not found.
    TempDir dir;
    const std::string image = (dir.Path / "képek_a.png").string();
    QImage(10, 10, QImage::Format_RGB32).save(QString::fromStdString(image), "PNG");
    QueueModalAnswer([&image](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (dlg) dlg->selectFile(QString::fromStdString(image));
        return int(mrOK);
    });
    Form->AttrEditRow(rowOf("Fájl"));
    EXPECT_EQ(As<TRasterEnt>(Obj("raster")).Path, image);
    Show("raster");
    QueueModalAnswer([](QDialog& d) {
        auto* dlg = dynamic_cast<QColorDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        // The channels are packed with red highest: 0x11, 0x22 and 0x33 give 0x112233.
        if (dlg) dlg->setCurrentColor(QColor(0x11, 0x22, 0x33));
        return int(mrOK);
    });
    Form->AttrEditRow(rowOf("Áttetsző szín"));
    EXPECT_EQ(As<TRasterEnt>(Obj("raster")).TransColor, 0x112233);
    EXPECT_EQ(Form->ManualAddress(), std::string(AppWebSite) + "/kezikonyv/?ref=app");
}
// Checks that the chooser splits a point code into its parts and joins them again after one part
// is changed.
TEST_F(PropertyEditTest, ThePointCodeRowWritesBackTheCodeChosenInTheChooser) {
    // The panel map's point-code group of table T, given its parts.
    TPointCodeGroup& group = *Map->Template->PointCodes.front();
    auto rank = std::make_unique<TPointCodeRank>();
    rank->code = "1", rank->name = "Első rendű";
    group.Ranks.push_back(std::move(rank));
    group.Stabs = {{"a", "kő"}, {"b", "cső"}};
    group.Kinds = {{"x", "határpont"}};
    // The code is rank 1, stab a and kind x written together. Choosing the second stab, b, must
    // give "1bx" with the other two parts kept.
    Obj("point")->SetAttrValue("PK", "1ax");
    Show("point");
    int row = -1;
    for (int i = 0; i < Form->vleAttr->rowCount(); ++i)
        if (Form->vleAttr->item(i, 0)->text() == "PK") row = i;
    // Stops the test when the row is missing, so that -1 is not passed on as a row number.
    ASSERT_GE(row, 0);
    QueueModalAnswer([](QDialog& d) {
        auto* f = dynamic_cast<TPointCodeForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        EXPECT_EQ(f->cbStab->currentText().toStdString(), "a – kő");
        f->cbStab->setCurrentIndex(1);
        return int(mrOK);
    });
    Form->AttrEditRow(row);
    EXPECT_EQ(Obj("point")->GetAttrValue("PK"), "1bx");
}
} // namespace
