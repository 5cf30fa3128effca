/*
 * Checks the expression functions that hold a map against its recorded baseline: state(), base(),
 * countstate(), childstate(), distinctstate() and baseused(). SetUp builds a parcel with points in
 * it, records the baseline and only then edits, which leaves each edited point in one known state.
 * Point adds the objects, and Eval turns any outcome into a single string to compare. The cache
 * belongs to one run, so it is made after the edits and has to be replaced after every later
 * change to the map.
 */
#include "data/uFieldExpr.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <gtest/gtest.h>

namespace {

// Table B with GEOBJ_ID, NEV and HRSZ, a parcel of table P; a baseline with three B points of the
// parcel, then one point renamed, one deleted and one added without GEOBJ_ID.
class ExprChanges : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<TTableDef>();
        b->id = "B";
        for (const char* n : {"GEOBJ_ID", "NEV", "HRSZ"}) {
            auto f = std::make_unique<TFieldDef>();
            f->name = n;
            b->Fields.push_back(std::move(f));
        }
        // The raw pointer is taken before the move; from the next line on the template owns the
        // table, and Table stays valid as long as doc does.
        Table = b.get();
        doc.Template->Tables.push_back(std::move(b));
        auto p = std::make_unique<TTableDef>();
        p->id = "P";
        for (const char* n : {"GEOBJ_ID", "HRSZ"}) {
            auto f = std::make_unique<TFieldDef>();
            f->name = n;
            p->Fields.push_back(std::move(f));
        }
        doc.Template->Tables.push_back(std::move(p));
        TIdArray ring;
        for (TPt c : {TPt{0, 0}, TPt{0, 100}, TPt{100, 100}, TPt{100, 0}})
            ring.push_back(Point(c.X, c.Y, "", "", "")->Id);
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Rings = {ring};
        poly->Table = "P";
        poly->SetAttrValue("GEOBJ_ID", "p1");
        poly->SetAttrValue("HRSZ", "12");
        Parcel = static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
        Kept = Point(10, 10, "B", "g1", "alma");
        Renamed = Point(20, 20, "B", "g2", "körte");
        Gone = Point(30, 30, "B", "g3", "szilva/1");
        // The order matters: what stands in the map here is the baseline, and the edits below
        // count as changes only because they come after it. Gone is not read again once it has
        // been removed.
        doc.RecordBaseline();
        Renamed->SetAttrValue("NEV", "barack");
        doc.RemoveObject(Gone);
        Added = Point(40, 40, "B", "", "szilva/2");
        Cache = std::make_unique<TExprCache>(&doc); // a run starts after the edits
    }

    TMapPoint* Point(double x, double y, const std::string& table, const std::string& gid,
                     const std::string& name) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->Table = table;
        // An empty argument leaves the attribute out instead of storing an empty one. The parcel's
        // corners come with no table either, so they carry no attributes at all.
        if (!gid.empty()) p->SetAttrValue("GEOBJ_ID", gid);
        if (!name.empty()) p->SetAttrValue("NEV", name);
        if (!table.empty()) p->SetAttrValue("HRSZ", "12");
        return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
    }

    std::string Eval(const std::string& text, TMapObject* obj) {
        TExprValue v;
        std::string error;
        bool ok = EvalObjectExpr(&doc, doc.TableOf(obj), obj, text, Cache.get(), v, error);
        // The exclamation mark keeps an error apart from a value, so a failed evaluation cannot
        // match an expected result by chance.
        if (!ok) return "!" + error;
        return v.IsNull() ? "NULL" : v.Text;
    }

    TMapDoc doc;
    std::unique_ptr<TExprCache> Cache;
    TTableDef* Table = nullptr;
    TPolyEnt* Parcel = nullptr;
    TMapPoint* Kept = nullptr;
    TMapPoint* Renamed = nullptr;
    TMapPoint* Gone = nullptr;
    TMapPoint* Added = nullptr;
};

} // namespace

TEST_F(ExprChanges, StatesCountsAndBaselineValues) {
    EXPECT_EQ(Eval("state()", Kept), "unchanged");
    EXPECT_EQ(Eval("state()", Renamed), "modified");
    EXPECT_EQ(Eval("state()", Added), "new");
    EXPECT_EQ(Eval("base(NEV)", Renamed), "körte");
    EXPECT_EQ(Eval("base(NEV)", Added), "NULL");
    EXPECT_EQ(Eval("countstate('B', 'new')", Kept), "1");
    // The Hungarian state name and '*' in place of a table find the one removed point.
    EXPECT_EQ(Eval("countstate('*', 'törölt')", Kept), "1");
    // Renamed at (20, 20) lies inside the parcel, which runs from 0 to 100 both ways, and is its
    // one modified point.
    EXPECT_EQ(Eval("childstate('B', 'modified')", Parcel), "1");
    EXPECT_EQ(Eval("distinctstate('B', 'deleted', 'NEV', '/')", Kept), "1");
    EXPECT_EQ(Eval("distinctstate('B', 'unchanged', 'NEV')", Kept), "1");
    // The new point's value stood in the baseline of its parcel only when it matches one there.
    EXPECT_EQ(Eval("baseused(NEV, 'P')", Added), "0");
    // The upper case text matches szilva/1 of the deleted point, so case is ignored and a value
    // stays used after its object is gone.
    Added->SetAttrValue("NEV", "SZILVA/1");
    Cache.reset(); // a new run over the changed map
    Cache = std::make_unique<TExprCache>(&doc);
    EXPECT_EQ(Eval("baseused(NEV, 'P')", Added), "1");
    // Kept's own alma stood in the baseline too, yet the answer is 0: an object's own earlier
    // value does not count as used.
    EXPECT_EQ(Eval("baseused(NEV, 'P')", Kept), "0");
    std::string error, read;
    EXPECT_EQ(EvalCheckCondition(&doc, Table, Renamed, "state() = 'modified' AND NEV <> base(NEV)",
                                 Cache.get(), error, read),
              0);
    // The list names state() and NEV as read from the object; the baseline value that base(NEV)
    // compares with is not in it.
    EXPECT_EQ(read, "state()='modified', NEV='barack'");
}
