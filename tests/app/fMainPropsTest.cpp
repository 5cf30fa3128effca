/*
 * Checks the property grid and the information text that the main form shows for a selection. Each
 * test opens the fixture's panel map and adds objects straight to the document. ShowPanelOf or
 * RunAsyncCalls then brings the panel up to date before it is read. Grid returns rows keyed by
 * caption, while the helpers here find a row by the text in column 0 and read the roles and flags
 * of its cell in column 1. A copy taken from Grid does not follow later changes, so it has to be
 * taken again after each new selection.
 */
#include "app/SidePanelFixture.h"

#include "platform/uAppSettings.h"

#include <QFontDatabase>

#include <functional>

namespace {
using PropertyPanelTest = SidePanelTest;

constexpr const char* Any = "\x01"; // a row whose value the case does not fix

// The choices sit in the value cell under the role after Qt::UserRole, which itself holds the edit
// style. An empty list can mean a missing row as well as a row without choices.
QStringList PickItems(const TMainForm& form, const std::string& key) {
    for (int i = 0; i < form.vleAttr->rowCount(); ++i)
        if (form.vleAttr->item(i, 0)->text().toStdString() == key)
            return form.vleAttr->item(i, 1)->data(Qt::UserRole + 1).toStringList();
    return {};
}

// 0 a plain cell, 1 a pick list, 2 an edit with an ellipsis button.
int EditStyle(const TMainForm& form, const std::string& key) {
    // The first row with the caption decides, so a repeated caption further down would go
    // unnoticed here.
    for (int i = 0; i < form.vleAttr->rowCount(); ++i)
        if (form.vleAttr->item(i, 0)->text().toStdString() == key)
            return form.vleAttr->item(i, 1)->data(Qt::UserRole).toInt();
    // Outside the range of real styles, so a missing row cannot pass for a plain cell, which is 0.
    return -1;
}

// A missing row gives false. EXPECT_TRUE on the result therefore also proves that the row exists,
// but a false result alone does not prove that a cell can be edited.
bool ReadOnly(const TMainForm& form, const std::string& key) {
    for (int i = 0; i < form.vleAttr->rowCount(); ++i)
        if (form.vleAttr->item(i, 0)->text().toStdString() == key)
            return !(form.vleAttr->item(i, 1)->flags() & Qt::ItemIsEditable);
    return false;
}

TEST_F(PropertyPanelTest, APointWithItsTableFields) {
    TMapDoc* m = OpenPanelMap();
    TMapPoint* p = AddPoint(m, 1, 10, 20);
    p->No = "101";
    p->SetAttrValue("NEV", "x");
    p->SetAttrValue("KOD", "a");
    ShowPanelOf({p});
    const auto g = Grid();
    EXPECT_EQ(g.count("Pontszám"), 0u) << "the number is in the field bound to it";
    // The stored code "a" is shown together with its meaning as "a – Alma", and coordinates get
    // three decimals. The asterisk belongs to the caption "NEV *", so a lookup without it finds
    // nothing.
    const std::map<std::string, std::string> expected = {{"Réteg", "1 – Pontok"},
                                                         {"SZAM", "101"},
                                                         {"NEV *", "x"},
                                                         {"KOD", "a – Alma"},
                                                         {"PK", ""},
                                                         {"PK jelentése", ""},
                                                         {"Y (kelet)", "10.000"},
                                                         {"X (észak)", "20.000"},
                                                         {"Magasság", ""},
                                                         {"Jelkulcs", ""},
                                                         {"Pontkód", ""},
                                                         {"TELEP", ""}};
    for (const auto& [key, value] : expected) {
        // Stops the test before the at() call below, which would throw for a missing key.
        ASSERT_EQ(g.count(key), 1u) << key;
        EXPECT_EQ(g.at(key), value) << key;
    }
    // The list starts with an empty entry, ahead of the codes with their meanings.
    EXPECT_EQ(PickItems(*Form, "KOD"), (QStringList{"", "a – Alma", "b – Körte"}));
    // RETEG_ID is not among the expected rows above. This line checks both that the row is there
    // and that it is locked.
    EXPECT_TRUE(ReadOnly(*Form, "RETEG_ID"));
    for (const char* chooser : {"TELEP", "PK", "Jelkulcs"})
        EXPECT_EQ(EditStyle(*Form, chooser), 2) << chooser;
    EXPECT_EQ(EditStyle(*Form, "KOD"), 1);
    EXPECT_TRUE(ReadOnly(*Form, "PK jelentése"));
    EXPECT_EQ(Info(), "Pont #" + std::to_string(p->Id) + "\nAdattábla: T");
    // An unknown code must give a message in the row of its meaning, where the empty PK above gave
    // an empty text. The panel is shown again before the row is read.
    p->SetAttrValue("PK", "xyz");
    ShowPanelOf({p});
    EXPECT_EQ(Grid().at("PK jelentése"), "(érvénytelen pontkód)");
}

TEST_F(PropertyPanelTest, TheRowsOfEachObjectKind) {
    TMapDoc* m = OpenPanelMap();
    // Rings and arcs refer to points by id and hold no coordinates, so each corner has to be added
    // to the map as a point first.
    auto ids = [&](std::vector<TPt> pts) {
        TIdArray r;
        for (TPt q : pts) r.push_back(AddPoint(m, 4, q.X, q.Y)->Id);
        return r;
    };
    // The map takes ownership of the entity, and the returned plain pointer is only for selecting
    // it.
    auto poly = [&](int32_t kind, TIdArray ring) -> TMapObject* {
        auto o = std::make_unique<TPolyEnt>(kind);
        o->Layer = 4;
        o->Rings = {std::move(ring)};
        return m->AddObject(std::move(o));
    };
    // Make is run when the case's turn comes, not when the table is built. Rows must match
    // exactly, captions in Absent must not occur, and InfoPart only has to occur somewhere in the
    // information text.
    struct TCase {
        const char* Name;
        std::function<TMapObject*()> Make;
        std::vector<std::pair<std::string, std::string>> Rows;
        std::vector<std::string> Absent;
        std::string InfoPart;
    };
    const std::vector<TCase> cases = {
        {"text",
         [&] {
             // The line break in the text has to appear as ¶ in the grid.
             auto t = std::make_unique<TTextEnt>();
             t->Layer = 4, t->Text = "a\nb", t->X = 1, t->Y = 2;
             return m->AddObject(std::move(t));
         },
         {{"Szöveg", "a¶b"},
          {"Szög (fok)", "0.000"},
          {"Beillesztési pont", "bal alsó"},
          {"Igazítás", "balra"},
          {"Egyedi formázás", "nem"},
          {"Betűtípus", "Arial"},
          {"Betűmagasság (mm)", "2.00"},
          {"Dőlt", "nem"},
          {"Áthúzott", "nem"},
          {"Y (kelet)", "1.000"},
          {"Magasság", ""}},
         {"Pontszám"},
         "Felirat #"},
        {"symbol",
         [&] {
             // Only the symbol's id is set. The row must show the number and name found for it,
             // with the id in brackets: "12 – Fa [s1]".
             auto s = std::make_unique<TSymbolEnt>();
             s->Layer = 4, s->Sym = "s1";
             return m->AddObject(std::move(s));
         },
         {{"Jelkulcs", "12 – Fa [s1]"}, {"Szög (fok)", "0.000"}, {"X (észak)", "0.000"}},
         {"Szöveg"},
         "#"},
        {"polygon",
         [&] {
             // A square of 10 by 10, so the area is 100. A polygon has no row for being closed,
             // unlike the polylines below.
             return poly(okPolygon, ids({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
         },
         {},
         {"Zárt vonallánc", "Y (kelet)"},
         "\nTerület: 100.00 m²  Töréspontok: 4"},
        {"closed polyline",
         [&] {
             TIdArray r = ids({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
             // Repeating the first id is what closes the line. The ring then holds five ids, but
             // the text must still count four vertices, with a length of 4 × 10 = 40.
             r.push_back(r.front());
             return poly(okPolyline, r);
         },
         {{"Zárt vonallánc", "igen"}},
         {},
         "\nHossz: 40.00 m  Terület: 100.00 m²  Töréspontok: 4"},
        {"open polyline",
         [&] {
             // With different ids at its ends the line is open, and the text goes from the length
             // straight to the vertex count, without an area.
             return poly(okPolyline, ids({{0, 0}, {10, 0}}));
         },
         {{"Zárt vonallánc", "nem"}},
         {},
         "\nHossz: 10.00 m  Töréspontok: 2"},
        {"raster",
         [&] {
             auto r = std::make_unique<TRasterEnt>();
             // The size is set by hand and the path leads nowhere, so 30 × 20 has to come from the
             // entity and not from the image file.
             r->Layer = 4, r->W = 30, r->H = 20, r->Path = "/nincs/ilyen.png";
             return m->AddObject(std::move(r));
         },
         {{"Áttetsző szín", ""}, {"Fájl", "/nincs/ilyen.png"}, {"Színtűrés", "20"}, {"Fedés (%)", "100"}},
         {},
         "\n30 × 20 képpont, Y, X: a bal felső sarok\nA fájl nem található."},
        {"circle",
         [&] {
             // Circumference 2 × π × 5 = 31.42 and area π × 25 = 78.54.
             auto c = std::make_unique<TArcEnt>(okCircle);
             c->Layer = 4, c->Pts = ids({{0, 0}}), c->Radius = 5;
             return m->AddObject(std::move(c));
         },
         {{"Sugár (m)", "5.000"}},
         {},
         "\nKerület: 31.42 m  Terület: 78.54 m²"},
        {"arc",
         [&] {
             auto a = std::make_unique<TArcEnt>(okArc);
             // A bulge is the tangent of a quarter of the central angle: tan(45°) = 1 gives 180°.
             // The chord of 10 is then the diameter, so the radius is 5 and the arc length π × 5 =
             // 15.71.
             a->Layer = 4, a->Pts = ids({{-5, 0}, {5, 0}}), a->Bulge = 1; // a half circle
             return m->AddObject(std::move(a));
         },
         {{"Sugár (m)", "5.000"}},
         {},
         "\nÍvhossz: 15.71 m  Középponti szög: 180.0000°"},
    };
    for (const TCase& c : cases) {
        // Objects of earlier cases stay in the map. ShowPanelOf names just the new one, so the
        // others must not affect its rows.
        TMapObject* obj = c.Make();
        ShowPanelOf({obj});
        const auto g = Grid();
        for (const auto& [key, value] : c.Rows) {
            ASSERT_EQ(g.count(key), 1u) << c.Name << ": " << key;
            if (value != Any) {
                EXPECT_EQ(g.at(key), value) << c.Name << ": " << key;
            }
        }
        for (const std::string& key : c.Absent) EXPECT_EQ(g.count(key), 0u) << c.Name << ": " << key;
        EXPECT_NE(Info().find(c.InfoPart), std::string::npos) << c.Name << ": " << Info();
        // These objects are all on layer 4, for which the text must name no data table.
        EXPECT_EQ(Info().find("Adattábla: "), std::string::npos) << c.Name;
    }
    // The text's choices: the nine anchors and the installed fonts.
    auto text = std::find_if(m->Objects.begin(), m->Objects.end(),
                             [](const auto& o) { return o->GetKind() == okText; });
    // Relies on the text case of the loop above having left its object in the map, as the iterator
    // is used without a check.
    ShowPanelOf({text->get()});
    EXPECT_EQ(PickItems(*Form, "Beillesztési pont").size(), 9);
    EXPECT_EQ(PickItems(*Form, "Betűtípus").size(), QFontDatabase::families().size());
}

TEST_F(PropertyPanelTest, SeveralObjectsShowWhatTheyShare) {
    TMapDoc* m = OpenPanelMap();
    TMapPoint* p = AddPoint(m, 1, 0, 0);
    // Layers 1 and 2 differ but share the data table T, so the table's fields stay in the grid for
    // both points.
    TMapPoint* q = AddPoint(m, 2, 5, 5);
    p->SetAttrValue("NEV", "x");
    q->SetAttrValue("NEV", "x");
    p->SetAttrValue("KOD", "a");
    q->SetAttrValue("KOD", "b");
    ShowPanelOf({p, q});
    auto g = Grid();
    // A field whose values differ keeps its row but shows an empty text, as KOD does below. Rows
    // such as the coordinates disappear altogether.
    EXPECT_EQ(g.at("Réteg"), "");
    EXPECT_EQ(g.count("Pontkód"), 0u);
    EXPECT_EQ(g.count("Y (kelet)"), 0u);
    EXPECT_EQ(g.at("NEV *"), "x");
    EXPECT_EQ(g.at("KOD"), "");
    EXPECT_EQ(Info(), "2 kijelölt objektum (közös mezők)\nAdattábla: T");

    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = 5;
    // The parcel's ring reuses both points, so p is selected together with a polygon that it is a
    // corner of.
    poly->Rings = {{p->Id, q->Id, AddPoint(m, 4, 9, 0)->Id}};
    TMapObject* parcel = m->AddObject(std::move(poly));
    ShowPanelOf({p, parcel});
    g = Grid();
    // Both spellings of the caption are checked, so the field cannot slip through with or without
    // its asterisk.
    EXPECT_EQ(g.count("NEV *"), 0u);
    EXPECT_EQ(g.count("NEV"), 0u);
    EXPECT_EQ(Info(), "2 kijelölt objektum (közös mezők)\n(eltérő adattáblák)");
    EXPECT_EQ(g.size(), 2u) << "only the layer and the text style";
}

TEST_F(PropertyPanelTest, AHundredSelectionChangesRebuildThePanelOnce) {
    TMapDoc* m = OpenPanelMap();
    TMapPoint* p = AddPoint(m, 1, 0, 0);
    // Runs what opening the map has queued, so that those rebuilds are not counted below.
    RunAsyncCalls();
    const int32_t before = Form->FPanelRebuilds;
    for (int i = 0; i < 100; ++i) {
        // The last round has i = 99, which is odd and leaves the point unselected. That is why the
        // text at the end reports no selection.
        p->SetSelected(i % 2 == 0);
        Form->SelectionChanged(nullptr);
    }
    RunAsyncCalls();
    // SelectionChanged may only ask for a rebuild. The hundred requests have to merge into the
    // single one that RunAsyncCalls carries out.
    EXPECT_EQ(Form->FPanelRebuilds, before + 1);
    EXPECT_EQ(Info(), "Nincs kijelölt objektum.");
    Form->SetActiveMap(nullptr);
    RunAsyncCalls();
    EXPECT_EQ(Info(), "Nincs aktív térkép.");
}
} // namespace
