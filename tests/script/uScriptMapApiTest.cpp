// The script API's map routines, each group run as a script through the engine on a small map and
// checked on the map afterwards.
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "script/uScript.h"
#include "script/uScriptIndex.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

namespace {
// Layers 1 point, 2 line, 3 polygon, 4 text, 5 symbol, 6 any (the active one), 7 locked; one symbol.
void MakeMap(TMapDoc& Doc) {
    TDocBuilder b{Doc};
    const TLayerGeom geoms[] = {lgPoint, lgLine, lgPolygon, lgText, lgSymbol, lgAny, lgAny};
    // Layer numbers start at 1 and the array at 0, so layer 3 takes geoms[2], lgPolygon, and the
    // name "R3". The refusal messages quote these names.
    for (int32_t i = 0; i < 7; ++i) {
        TLayerDef& l = b.Layer(i + 1);
        l.name = "R" + std::to_string(i + 1);
        l.geometry = geoms[i];
    }
    // The locked layer takes any geometry, so a refusal on it can come only from the lock.
    Doc.Template->LayerByNo(7)->locked = true;
    // Id, code and name all differ, so a test can tell by which of them a symbol was found.
    auto s = std::make_unique<TSymbol>();
    s->id = "fa_jel";
    s->code = "101";
    s->name = "Fa";
    Doc.Template->Symbols.push_back(std::move(s));
    Doc.ActiveLayer = 6;
}

// The framework builds a new fixture for each test, so every test starts from the map of MakeMap.
// Runs within one test share Doc and R, and later runs see what earlier ones left on the map.
class ScriptMapApi : public testing::Test {
protected:
    void SetUp() override {
        MakeMap(Doc);
        R.OnMessage = [this](const std::string& s) { Out += s + ";"; };
    }

    // Runs the body of a main block with a few variables; false with Message when it failed.
    bool Run(const std::string& body, TMapDoc* doc = nullptr) {
        // Out holds the messages of the latest run only, while Doc keeps its changes from run to
        // run.
        Out.clear();
        int32_t line = 0;
        // YN lets a script show a Boolean as T or F. The body starts after eight lines of wrapper
        // text, so a line number in an error message counts those too.
        const std::string text = "function YN(x: Boolean): string;\nbegin\n  if x then Result := 'T' else "
                                 "Result := 'F';\nend;\nvar a, b, c, p: TPoint3; i, j, k: Integer;\nbegin\n" +
                                 body + "\nend.";
        // Without a doc argument the script runs on the fixture's map.
        return ExecuteScript(R, doc ? doc : &Doc, "t", text, "", Message, line);
    }

    // Gives the objects of one class in the order of Doc.Objects, which still owns them. Fetch the
    // list again after a run or an undo, since either may remove objects.
    template <class T> std::vector<T*> All() const {
        std::vector<T*> out;
        for (const auto& o : Doc.Objects)
            if (auto* t = dynamic_cast<T*>(o.get())) out.push_back(t);
        return out;
    }

    TMapDoc Doc;
    TScriptRunner R;
    std::string Out, Message;
};

TEST_F(ScriptMapApi, RefusalsStopTheRunWithTheirMessage) {
    struct TCase {
        const char* Body;
        const char* Message;
    };
    const TCase cases[] = {
        {"SetLayer(99);", "SetLayer: nincs 99. réteg."},
        {"SetLayer(2); AddCircle(Point2(1, 1), 5);", "A réteg (\"R2\", line) nem alkalmas kör rögzítésére."},
        {"SetLayer(1); AddLine(Point2(0, 0), Point2(1, 1));",
         "A réteg (\"R1\", point) nem alkalmas vonal rögzítésére."},
        {"SetLayer(7); AddPoint(Point2(0, 0), '', '');", "A réteg (\"R7\") zárolt."},
        {"AddCircle(Point2(1, 1), 0);", "AddCircle: a sugár nem pozitív: 0"},
        {"AddLine(Point2(1, 1), Point2(1, 1.0000001));", "AddLine: a két pont egybeesik."},
        {"AddLine(Point2(Sqrt(-1), 0), Point2(1, 1));", "AddLine: érvénytelen koordináta."},
        {"AddSymbol(Point2(0, Sqrt(-1)), 0, '101');", "AddSymbol: érvénytelen koordináta."},
        {"p.y := Sqrt(-1); AddPoint(p, '', '');", "AddPoint: érvénytelen koordináta."},
        {"AddVertex(Point2(0, 0));", "AddVertex: előbb BeginPoly kell."},
        {"EndPoly(False);", "EndPoly: előbb BeginPoly kell."},
        {"BeginPoly; AddVertex(Point2(0, 0)); AddVertex(Point2(1, 0)); AddVertex(Point2(0, 0)); "
         "EndPoly(True);",
         "EndPoly: kevés töréspont (2)."},
        {"AddSymbol(Point2(0, 0), 0, 'nincsilyen'); Message('tovább');",
         "AddSymbol: nincs ilyen jelkulcs: nincsilyen"},
        {"AddSymbolOnce(Point2(0, 0), 0, 'x');", "AddSymbolOnce: nincs ilyen jelkulcs: x"},
        {"i := ObjId(ObjCount);", "ObjId: az index (0) a 0..-1 tartományon kívül esik."},
        {"i := SelObj(0);", "SelObj: az index (0) a 0..-1 tartományon kívül esik."},
        {"i := ObjKind(12345);", "ObjKind: nincs 12345 azonosítójú objektum."},
        {"AddLine(Point2(0, 0), Point2(5, 0)); i := ObjId(2); Message(PointNo(i));",
         "PointNo: a(z) 3 azonosítójú objektum nem pont."},
        {"AddLine(Point2(0, 0), Point2(5, 0)); i := VertexPoint(3, 0, 2);",
         "VertexPoint: nincs 2. töréspont (objektum 3, gyűrű 0)."},
        {"AddLine(Point2(0, 0), Point2(5, 0)); DeleteObj(1);",
         "DeleteObj: a(z) 1 pont töréspont, nem törölhető."},
        {"AddDistLabel(Point2(0, 0), Point2(0, 0), Point2(1, 1), 2, 0);",
         "AddDistLabel: a két pont egybeesik."},
    };
    for (const TCase& c : cases) {
        // A new map for each case keeps the ids in the expected messages fixed. The runner is
        // shared, so a stop left over from one case would show up in the next.
        TMapDoc doc;
        MakeMap(doc);
        EXPECT_FALSE(Run(c.Body, &doc)) << c.Body;
        EXPECT_EQ(Message, c.Message) << c.Body;
        EXPECT_EQ(Out, "") << c.Body; // the routine after a stop does nothing
    }
}

TEST_F(ScriptMapApi, CreatingRoutinesShareVerticesAndFitTheLayer) {
    // 10.00005 is close enough to 10 for the line to reuse the existing point. The doubled first
    // corner and the closing corner of the polygon are dropped. The empty text creates nothing,
    // and AddSymbolOnce adds nothing at (5.5, 5), as the same symbol already stands half a unit
    // away.
    ASSERT_TRUE(Run(
        "SetLayer(1); i := AddPoint(Point3(10, 20, 3), '77', 'K1');\n"
        "SetLayer(2); AddLine(Point2(10.00005, 20), Point2(30, 20));\n"
        "AddLine(Point2(10.00005, 20), Point2(30, 20));\n"
        "SetLayer(3); BeginPoly; AddVertex(Point2(0, 0)); AddVertex(Point2(0, 0)); AddVertex(Point2(4, 0));\n"
        "AddVertex(Point2(4, 4)); AddVertex(Point2(0, 0)); j := EndPoly(True);\n"
        "SetLayer(2); BeginPoly; AddVertex(Point2(0, 0)); AddVertex(Point2(4, 0));\n"
        "AddVertex(Point2(4, 4)); AddVertex(Point2(0, 0)); k := EndPoly(True);\n"
        "SetLayer(6); AddCircle(Point2(30, 20), 2.5); AddText(Point2(1, 1), '', 0);\n"
        "SetLayer(4); AddText(Point3(1, 2, 5), 'Felirat', 30);\n"
        "SetLayer(5); AddSymbol(Point2(5, 5), 45, '101'); AddSymbol(Point2(6, 6), 0, 'Fa');\n"
        "AddSymbol(Point2(7, 7), 0, 'FA_JEL');\n"
        "if AddSymbolOnce(Point2(5.5, 5), 0, 'Fa') then Message('dupla');\n"
        "if AddSymbolOnce(Point2(50, 50), 0, 'Fa') then Message('új');\n"
        "Message(IntToStr(ObjKind(j)) + IntToStr(VertexCount(j, 0)) + ' ' + IntToStr(ObjKind(k)) +\n"
        "  IntToStr(VertexCount(k, 0)) + ' ' + YN(ObjClosed(k)) + YN(ObjClosed(i)));"))
        << Message;
    // "23" is kind 2, a polygon, with 3 vertices. "14" is kind 1, a line, with 4, because a closed
    // line repeats its first vertex at the end. Then the line ring is closed (T), and a point,
    // asked the same, is not (F).
    EXPECT_EQ(Out, "új;23 14 TF;");
    const std::vector<TMapPoint*> points = All<TMapPoint>();
    // The given point, the far end of the line (its near end reuses the first point), three
    // polygon corners (the line ring reuses them) and the circle's centre on the line's end.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0]->No, "77");
    EXPECT_EQ(points[0]->Code, "K1");
    EXPECT_TRUE(points[0]->HasZ);
    // The first script coordinate, called y in scripts, is stored as the map's X, and the second
    // as its Y.
    EXPECT_EQ(points[0]->X, 10);
    EXPECT_EQ(points[0]->Y, 20);
    const std::vector<TPolyEnt*> lines = All<TPolyEnt>();
    ASSERT_EQ(lines.size(), 4u);
    // Rings hold point ids, so equal rings mean that both lines use the very same points. The
    // repeated line is still created as an object of its own.
    EXPECT_EQ(lines[0]->Rings[0], lines[1]->Rings[0]);
    EXPECT_EQ(lines[0]->Rings[0][0], points[0]->Id);
    EXPECT_EQ(lines[2]->Kind, okPolygon);
    EXPECT_EQ(lines[3]->Rings[0].front(), lines[3]->Rings[0].back());
    const std::vector<TArcEnt*> arcs = All<TArcEnt>();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->Pts[0], points[1]->Id);
    const std::vector<TTextEnt*> texts = All<TTextEnt>();
    // Only the text on layer 4 is there; the empty one on layer 6 left no object.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Layer, 4);
    EXPECT_EQ(texts[0]->Angle, 30);
    EXPECT_EQ(texts[0]->Z, 5);
    const std::vector<TSymbolEnt*> symbols = All<TSymbolEnt>();
    ASSERT_EQ(symbols.size(), 4u);
    // The symbol was asked for by code, by name and by id in capitals, yet the object always
    // stores the template's id.
    for (const TSymbolEnt* s : symbols) EXPECT_EQ(s->Sym, "fa_jel");
    EXPECT_EQ(symbols[0]->Angle, 45);
    // The points made along the way count as created too: 5 points, 4 lines and polygons, 1
    // circle, 1 text and 4 symbols make 15.
    EXPECT_EQ(R.CreatedCount, static_cast<int32_t>(Doc.Objects.size()));
    EXPECT_TRUE(Doc.Modified);
    EXPECT_EQ(Doc.UndoCaption(), "Szkript: t");
}

TEST_F(ScriptMapApi, ReadingRoutinesAnswerForTheMap) {
    TDocBuilder b{Doc};
    // The second ring is a hole from 4 to 6, so (5, 5) lies in the outer square but not in the
    // polygon.
    TPolyEnt* outer =
        b.Poly(okPolygon, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{4, 4}, {6, 4}, {6, 6}, {4, 6}}}, 3);
    // The small square covers a corner of the big polygon, so (1, 1) lies in both, and ObjectAt
    // has to choose the later one.
    TPolyEnt* small = b.Square(0, 0, 2, 3);
    TMapPoint* near = b.Point(20, 20, 1);
    const int32_t nearId = near->Id;
    near->Code = "AB";
    b.Point(20, 20.5, 1)->Code = "cd";
    small->Selected = true;
    // The point p is exactly 0.25 from both points: that radius still counts as a hit, and of two
    // equally near points the later one wins. The code list 'ab;x' picks the other point,
    // regardless of case. Radius 0 finds a point at the very place, layer -1 means any layer, and
    // 0 is the answer when nothing is found.
    ASSERT_TRUE(Run(
        "p := Point2(20, 20.25);\n"
        "Message(IntToStr(FindPoint(p, 0.25, -1, '')) + ' ' + IntToStr(FindPoint(p, 0.25, 1, 'ab;x')) + ' ' "
        "+\n"
        "  IntToStr(FindPoint(p, 0.2, -1, '')) + ' ' + IntToStr(FindPoint(Point2(20, 20), 0, 1, '')) + ' ' "
        "+\n"
        "  IntToStr(FindPoint(p, 1, 2, '')));\n"
        "Message(IntToStr(ObjectAt(Point2(1, 1), 3)) + ' ' + IntToStr(ObjectAt(Point2(5, 5), 3)) + ' ' +\n"
        "  IntToStr(ObjectAt(Point2(8, 8), 3)) + ' ' + IntToStr(ObjectAt(Point2(8, 8), 2)));\n"
        "i := ObjId(0); p := PointPos(VertexPoint(" +
        std::to_string(outer->Id) +
        ", 1, 2));\n"
        "Message(FmtNum(p.y, 1) + ',' + FmtNum(p.x, 1) + ' ' + IntToStr(RingCount(" +
        std::to_string(outer->Id) + ")) + IntToStr(VertexCount(" + std::to_string(outer->Id) +
        ", 1)) + IntToStr(VertexCount(" + std::to_string(outer->Id) +
        ", 5)) + ' ' + IntToStr(ObjLayer(i)) + ' ' + PointCode(" + std::to_string(near->Id) +
        "));\n"
        "Message(IntToStr(SelCount) + ' ' + IntToStr(SelObj(0)) + ' ' + FmtNum(GetMapScale, 2));"))
        << Message;
    const std::string n = std::to_string(nearId), m = std::to_string(nearId + 1);
    // In "6.0,6.0 240 0 AB" the first part is vertex 2 of the hole, with indexes from 0. Then come
    // 2 rings, 4 vertices in ring 1, 0 for the ring 5 that does not exist, layer 0 of the map's
    // first object, and the point's code.
    EXPECT_EQ(Out, m + " " + n + " 0 " + n + " 0;" + std::to_string(small->Id) + " 0 " +
                       std::to_string(outer->Id) + " 0;6.0,6.0 240 0 AB;1 " + std::to_string(small->Id) +
                       " 1.00;");
}

TEST_F(ScriptMapApi, FieldsAndDeletingMakeUndoStepsOnlyForRealChanges) {
    TDocBuilder b{Doc};
    TMapPoint* p = b.Point(1, 1, 1);
    p->SetAttrValue("MEGJ", "régi");
    // The id is kept because the checks after a run or an undo look the object up again instead of
    // relying on p.
    const int32_t pid = p->Id;
    const std::string id = std::to_string(pid);
    // Writing the value a field already has changes nothing, so no undo step may appear.
    ASSERT_TRUE(Run("SetField(" + id + ", 'MEGJ', 'régi'); Message(GetField(" + id + ", 'MEGJ'));"))
        << Message;
    EXPECT_EQ(Out, "régi;");
    EXPECT_FALSE(Doc.CanUndo());
    // The line is the last object on the map, after its two end points, so ObjCount - 1 is its
    // index.
    ASSERT_TRUE(Run("SetField(" + id +
                    ", 'MEGJ', 'új'); SetLayer(2); AddLine(Point2(0, 0), Point2(3, 0));\n"
                    "DeleteObj(ObjId(ObjCount - 1));"))
        << Message;
    EXPECT_EQ(Doc.FindById(pid)->GetAttrValue("MEGJ"), "új");
    EXPECT_EQ(All<TPolyEnt>().size(), 0u);
    EXPECT_EQ(All<TMapPoint>().size(), 3u); // the deleted line's points stay
    // The new field value, the line and its deletion were made without an input between them, so
    // one undo takes all of them back and leaves nothing more to undo.
    Doc.Undo();
    EXPECT_EQ(Doc.FindById(pid)->GetAttrValue("MEGJ"), "régi");
    EXPECT_FALSE(Doc.CanUndo());
    // The lock stops both deleting and writing a field, even for a point that was there before the
    // run.
    Doc.Template->LayerByNo(1)->locked = true;
    EXPECT_FALSE(Run("DeleteObj(" + id + ");"));
    EXPECT_EQ(Message, "DeleteObj: a réteg (\"R1\") zárolt.");
    EXPECT_FALSE(Run("SetField(" + id + ", 'point.no', '9');"));
    EXPECT_EQ(Message, "SetField: a réteg (\"R1\") zárolt.");
}

TEST_F(ScriptMapApi, ChangesBetweenInteractionsAreUndoneStepByStep) {
    int32_t asked = 0;
    // The first request is answered and the second is cancelled by returning false. The point is
    // filled in both times, so only the return value decides.
    R.OnGetPoint = [&asked](const std::string&, const std::string&, bool, TPoint3, TPoint3& p) {
        p = TPoint3{100, 100, 0, false};
        return ++asked == 1;
    };
    // Two objects before the first input, one after, and the second input cancelled.
    ASSERT_TRUE(Run("AddPoint(Point2(1, 1), '', ''); AddPoint(Point2(2, 2), '', '');\n"
                    "p := GetMapPoint('hol'); AddPoint(p, '', ''); p := GetMapPoint('még');\n"
                    "AddPoint(p, '', '');"))
        << Message;
    // The cancelled input ended the run before the last AddPoint, yet Run returned true, since a
    // cancel is no failure.
    EXPECT_EQ(Doc.Objects.size(), 3u);
    EXPECT_EQ(Doc.UndoCaption(), "Szkript: t");
    // The first undo removes only the object made after the input, the second the two made before
    // it.
    Doc.Undo();
    EXPECT_EQ(Doc.Objects.size(), 2u);
    EXPECT_EQ(Doc.UndoCaption(), "Szkript: t");
    Doc.Undo();
    EXPECT_EQ(Doc.Objects.size(), 0u);
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(ScriptMapApi, DistanceAndPointLabels) {
    TDocBuilder b{Doc};
    TMapPoint* p1 = b.Point(0, 0, 1);
    p1->No = "101";
    TMapPoint* p2 = b.Point(50, 0, 1);
    p2->No = "102";
    const std::string a = std::to_string(p1->Id), c = std::to_string(p2->Id);
    // From (0, 0) to (30, 40) is 50. The second AddDistLabel gives 0 because the label for that
    // distance is already there, whichever end comes first. FindDistLabel finds it only with the
    // same layer and decimals. The blank label text queues nothing.
    ASSERT_TRUE(Run(
        "SetLayer(4); a := Point2(0, 0); b := Point2(30, 40);\n"
        "i := AddDistLabel(a, b, Point2(-10, 10), 2, 0); j := AddDistLabel(b, a, Point2(10, -10), 2, 0);\n"
        "Message(IntToStr(j) + ' ' + YN(FindDistLabel(a, b, 4, 2) = i) + ' ' +\n"
        "  IntToStr(FindDistLabel(a, b, 4, 1)) + ' ' + IntToStr(FindDistLabel(a, b, 3, 2)));\n"
        "QueuePointLabel(" +
        a + ", '{$name}'); QueuePointLabel(" + c + ", 'B'); QueuePointLabel(" + c +
        ", '   ');\n"
        "Message(YN(HasPointLabel(" +
        a + ", '4')) + YN(HasPointLabel(" + a + ", '5-6')) + YN(HasPointLabel(" + c +
        ", '')));\n"
        "SetLayer(6); Message(IntToStr(PlacePointLabels(False, 0, 0, 0)) + ' ' + "
        "IntToStr(ObjLayer(ObjId(ObjCount - 1))));\n"
        "AddText(Point2(1, 1), 'x', 0); Message(IntToStr(ObjLayer(ObjId(ObjCount - 1))));\n"
        "Message(IntToStr(PlacePointLabels(False, 0, 0, 0)));"))
        << Message;
    // "TFT" comes before any label is placed, so HasPointLabel also counts queued ones, and an
    // empty layer list means any layer. Placing gives 2 and uses layer 4, which was active when
    // they were queued, not layer 6. The next text lands on layer 6, so placing leaves the active
    // layer alone, and a second call finds the queue empty.
    EXPECT_EQ(Out, "0 T 0 0;TFT;2 4;6;0;");
    std::vector<TTextEnt*> texts = All<TTextEnt>();
    // One distance label, two point labels and the plain "x", in the order they were made.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->Text, "50.00");
    EXPECT_EQ(texts[0]->HAlign, 1);
    // Away lies on the side the text's top faces, so the label hangs below the line.
    EXPECT_EQ(texts[0]->VAlign, 2);
    EXPECT_EQ(texts[1]->Text, "101");
    EXPECT_TRUE(texts[1]->FlagHidden || texts[1]->Flagged);
    // A label made from a template keeps that template beside the resolved text "101"; the literal
    // "B" has none.
    EXPECT_EQ(texts[1]->Tmpl, "{$name}");
    EXPECT_EQ(texts[2]->Text, "B");
    EXPECT_TRUE(texts[2]->Tmpl.empty());
    // An unchanged tidy-up opens no undo step of its own.
    const size_t steps = Doc.UndoStack.size();
    ASSERT_TRUE(Run("Message(IntToStr(TidyLabels('9', 8, 0.01, 0, 0, 0, False, 0)));")) << Message;
    EXPECT_EQ(Out, "0;");
    EXPECT_EQ(Doc.UndoStack.size(), steps);
}

// At map coordinates, the searches answer for the map as the run has changed it: what it added,
// deleted, and what the follow-up of a new line moved (a line layer rounding to 10 m), all from
// the one reading of the map the run makes.
TEST_F(ScriptMapApi, SearchesSeeWhatTheRunChanged) {
    // With a step of 10, the line's end at 650014 is moved to 650010 once it is created. The last
    // search in the script looks for it there, with radius 0.
    TLayerDef& rounded = TDocBuilder{Doc}.Layer(8);
    rounded.geometry = lgLine;
    rounded.coordStep = 10;
    TDocBuilder b{Doc};
    b.Point(650000, 240000, 1)->No = "5";
    // Each change is followed by a search that would give another answer on the old map. The first
    // point is 3.25 from p, so radius 4 finds it; the two new ones are 0.25 away on either side.
    // The radius 1e300, whose square is too large for a double, still finds the point nearest to
    // (0, 0). A symbol can be added again once the first is deleted, and a label queued twice is
    // placed once.
    const std::string body =
        "p := Point2(650003.25, 240000); a := Point2(650020, 240030); b := Point2(650050, 240070);\n"
        "Message(IntToStr(FindPoint(p, 4, -1, '')));\n"
        "SetLayer(1); i := AddPoint(Point2(650003, 240000), '1', 'K');\n"
        "j := AddPoint(Point2(650003.5, 240000), '2', 'k');\n"
        // Equally near: the later point wins; then it is gone.
        "Message(YN(FindPoint(p, 0.25, -1, 'K') = j) + YN(FindPoint(p, 0.2, -1, '') = 0));\n"
        "DeleteObj(j); Message(YN(FindPoint(p, 0.25, 1, 'k') = i));\n"
        "Message(YN(FindPoint(Point2(0, 0), 1e300, -1, '') = " +
        std::to_string(Doc.Objects.front()->Id) +
        "));\n"
        "SetLayer(5); Message(YN(AddSymbolOnce(a, 0, 'Fa')) + YN(AddSymbolOnce(Point2(650020.5, 240030), 0, "
        "'101')));\n"
        "DeleteObj(ObjId(ObjCount - 1)); Message(YN(AddSymbolOnce(a, 0, 'Fa')));\n"
        "SetLayer(4); k := AddDistLabel(a, b, Point2(650000, 240100), 2, 0);\n"
        "Message(YN(FindDistLabel(a, b, 4, 2) = k) + YN(AddDistLabel(b, a, Point2(650100, 240000), 2, 0) = "
        "0));\n"
        "DeleteObj(k); Message(IntToStr(FindDistLabel(a, b, 4, 2)));\n"
        "QueuePointLabel(i, '{$name}'); QueuePointLabel(i, '{$name}');\n"
        "Message(YN(HasPointLabel(i, '4')) + YN(HasPointLabel(i, '3')));\n"
        "Message(IntToStr(PlacePointLabels(False, 0, 0, 0)) + YN(HasPointLabel(i, '4')));\n"
        "SetLayer(8); AddLine(Point2(650014, 240000), Point2(650100, 240000));\n"
        "Message(YN(FindPoint(Point2(650010, 240000), 0, -1, '') = VertexPoint(ObjId(ObjCount - 1), 0, 0)));";
    // The counter goes on from test to test, so only the difference before and after the run says
    // anything.
    const int64_t builds = ScriptMapIndexBuildCount();
    ASSERT_TRUE(Run(body)) << Message;
    EXPECT_EQ(Out, "1;TT;T;T;TF;T;TT;0;TF;1T;T;");
    EXPECT_EQ(ScriptMapIndexBuildCount() - builds, 1);
}

TEST_F(ScriptMapApi, TheApiTestScriptStopsAtTheMissingSymbolAndKeepsWhatItMade) {
    TDocBuilder b{Doc};
    b.Layer(9).name = "Fák";
    auto s = std::make_unique<TSymbol>();
    s->id = "fa_lombos";
    s->code = "FaLombos";
    Doc.Template->Symbols.push_back(std::move(s));
    std::vector<TPoint3> answers = {{650000, 240000, 0, false}, {650000, 240004, 0, false}};
    // The first two requests take the prepared points in turn; a third would count as a cancel.
    R.OnGetPoint = [&answers](const std::string&, const std::string&, bool, TPoint3, TPoint3& p) {
        if (answers.empty()) return false;
        p = answers.front();
        answers.erase(answers.begin());
        return true;
    };
    // The answer 7 differs from the script's default of 2.5, so the "7.0" in the output has to
    // come from the host.
    R.OnGetNumber = [](const std::string&, const std::string&, double& v) {
        v = 7;
        return true;
    };
    const char* lines[] = {"var a, b: TPoint3; r: Double; o: Integer;",
                           "begin",
                           "  SetLayer(9);",
                           "  a := GetMapPoint('a');",
                           "  b := GetMapPoint('b');",
                           "  r := GetNumber('sugár', 2.5);",
                           "  AddLine(a, b);",
                           "  AddText(a, 'Tölgyfa – ő', 0);",
                           "  AddPoint(b, 'T1', 'fa');",
                           "  o := AddSymbol(b, 0, 'FaLombos');",
                           "  if o <> 0 then SetField(o, 'MERET', FmtNum(Dist(a, b), 2));",
                           "  Message(FmtNum(Dist(a, b), 3) + '|' + FmtNum(r, 1) + '|' + "
                           "FmtNum(RadToDeg(ArcTan2(1, 1)), 1) + '|' + FmtNum(GetMapScale, 1));",
                           "  AddSymbol(a, 0, 'nincsilyen');",
                           "  AddPoint(a, 'T2', '');",
                           "end."};
    std::string text;
    for (const char* l : lines) text += std::string(l) + "\r\n";
    int32_t line = 0;
    // The run fails at the unknown symbol, but nothing is rolled back: the checks below find the
    // objects made before it.
    EXPECT_FALSE(ExecuteScript(R, &Doc, "teszt", text, "", Message, line));
    EXPECT_EQ(Message, "AddSymbol: nincs ilyen jelkulcs: nincsilyen");
    // The two points are 4 apart, 7 is the number entered, ArcTan2(1, 1) is 45 degrees, and the
    // map's scale is 1.
    EXPECT_EQ(Out, "4.000|7.0|45.0|1.0;");
    const std::vector<TTextEnt*> texts = All<TTextEnt>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, "Tölgyfa – ő");
    std::vector<std::string> numbers;
    for (const TMapPoint* p : All<TMapPoint>()) numbers.push_back(p->No + "/" + p->Code);
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), "T1/fa"), numbers.end());
    // The point "T2" comes after the failing AddSymbol, so it must not be on the map.
    for (const std::string& n : numbers) EXPECT_NE(n.substr(0, 2), "T2");
    const std::vector<TSymbolEnt*> symbols = All<TSymbolEnt>();
    ASSERT_EQ(symbols.size(), 1u);
    // The script wrote the distance to this field through the id that AddSymbol returned.
    EXPECT_EQ(Doc.GetFieldValue(symbols[0], "MERET"), "4.00");
    EXPECT_EQ(All<TPolyEnt>().size(), 1u);
    // All of it made after the last input: one undo step takes it away.
    EXPECT_EQ(Doc.UndoCaption(), "Szkript: teszt");
    Doc.Undo();
    EXPECT_TRUE(Doc.Objects.empty());
}
} // namespace
