/*
 * Drives the drawing, split and merge tools of the main window with simulated clicks and keys on
 * its active map and checks the objects that result. Run sets Origin and FBox first, because the
 * clicks, the sample shapes and the polygon count are placed relative to them; the closing of
 * polylines is tested next, then splitting and merging. The split and merge steps form one chain:
 * each works on the polygons, cutters and ids the step before it left, so a changed shape or count
 * shifts the expectations that follow.
 */
#include "app/selftest/uSelfTestClosedPolylineSplitMerge.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"

#include <QLabel>

#include <cmath>

namespace {
class TSplitMergeArea : TOffsetInput {
public:
    explicit TSplitMergeArea(TMainForm& form)
        : TOffsetInput(form, crToolsNoMove, false), FForm(form), FCheck("", &form) {}
    void Run();

private:
    TMapDoc& Doc() const { return *FForm.FActiveMap; }
    TPolyEnt* Poly(int32_t id) const { return dynamic_cast<TPolyEnt*>(Doc().FindById(id)); }
    TPolyEnt* NewestPoly() const { return dynamic_cast<TPolyEnt*>(NewestObject(Doc())); }
    double Area(int32_t id) const;
    bool AreaIs(int32_t id, double expected) const { return std::fabs(Area(id) - expected) < 1e-6; }
    int32_t PolygonsInBox() const;
    void Select(std::initializer_list<int32_t> ids);
    std::string Info() const { return FForm.lblAttrInfo->text().toStdString(); }
    bool PanelShows(const std::string& value) const;

    void ClosedPolyline();
    void SplitAndMerge();

    TMainForm& FForm;
    TAreaCheck FCheck;
    TBBox FBox;
    int32_t FTriangle = 0;
};

// Measures ring 0 without its sign. An id that is gone or is no TPolyEnt gives -1, so AreaIs is
// false for it with a positive expected area instead of failing on a null pointer.
double TSplitMergeArea::Area(int32_t id) const {
    const TPolyEnt* p = Poly(id);
    return p ? std::fabs(PolygonArea(Doc().RingCoords(p, 0))) : -1;
}

// Tests bounding boxes, not the shapes themselves. The expected counts are absolute, so the marked
// area must hold no other polygon when the section starts.
int32_t TSplitMergeArea::PolygonsInBox() const {
    int32_t n = 0;
    for (const auto& o : Doc().Objects)
        if (o->GetKind() == okPolygon && BoxesIntersect(Doc().ObjectBounds(o.get()), FBox)) ++n;
    return n;
}

// Going back to tool 0 first lets the following SelectTool start its command with exactly this
// selection. Ids no longer in the map are skipped. Only the flags are set, so the property panel
// has to be rebuilt separately.
void TSplitMergeArea::Select(std::initializer_list<int32_t> ids) {
    FForm.SelectTool(0);
    Doc().ClearSelection();
    for (int32_t id : ids)
        if (TMapObject* o = Doc().FindById(id)) o->SetSelected(true);
}

bool TSplitMergeArea::PanelShows(const std::string& value) const {
    std::string shown;
    return PanelRowValue(FForm, "Zárt vonallánc", shown) && shown == value;
}

void TSplitMergeArea::Run() {
    Check(MenuOfItem(FForm, "mnuToolPolySplit") == "mnuVector" &&
              MenuOfItem(FForm, "mnuToolPolyMerge") == "mnuVector" &&
              ToolActionName(FForm, 56) == "acToolPolySplit" &&
              ToolActionName(FForm, 57) == "acToolPolyMerge",
          "szétvágás, egyesítés: menü / action");
    TMarkedUndoStep area(FForm, "szétvágás, egyesítés");
    FForm.SelectTool(0);
    Origin = area.Origin();
    FBox = TBBox{Origin.X - 1, Origin.Y - 1, Origin.X + 121, Origin.Y + 81};
    SetSelfTestView(FForm, At(50, 30), 500);
    ClosedPolyline();
    SplitAndMerge();
}

void TSplitMergeArea::ClosedPolyline() {
    // A closed triangle has 4 ids in its ring, its three corners and one closing entry, so the id
    // count tells a closed ring from an open one together with the flag.
    auto newestClosed = [this](bool closed, size_t ids) {
        const TPolyEnt* p = NewestPoly();
        return p && p->GetKind() == okPolyline && p->IsClosed() == closed && !p->Rings.empty() &&
               p->Rings[0].size() == ids;
    };
    Doc().ActiveLayer = 13;
    FForm.SelectTool(4);
    Click(0, 0);
    Click(20, 0);
    Click(20, 20);
    Click(0, 0);
    FCheck(newestClosed(true, 4), "zárt vonallánc kattintással");
    FTriangle = NewestObject(Doc())->Id;

    // Returning to the start after only one other corner must not close the line: it stays open
    // with its 3 entries, and Enter is needed to finish it.
    Click(0, 30);
    Click(20, 30);
    Click(0, 30);
    Key(13);
    FCheck(newestClosed(false, 3), "két töréspontnál nincs zárás");

    Click(0, 40);
    Click(20, 40);
    Click(20, 60);
    Key(90);
    FCheck(newestClosed(true, 4), "zárt vonallánc Z-vel");

    // The panel writes areas with two fixed decimals, as everywhere else in the program.
    Select({FTriangle});
    FForm.BuildPropertyPanel();
    // The clicked triangle is nominally 20 * 20 / 2 = 200. The expected text is built from the
    // measured ring and the limit is only 190, so corners slightly off their nominal place still
    // pass.
    const double area = std::fabs(PolygonArea(Doc().RingCoords(Poly(FTriangle), 0)));
    Check(PanelShows("igen") &&
              Info().find("Terület: " + FormatDecimals(area, 2) + " m²") != std::string::npos && area >= 190,
          "zárt vonallánc: attribútumpanel – " + Info());

    FForm.ApplyPropertyEdit("Zárt vonallánc", "nem");
    // Opening drops the closing entry, 4 ids to 3. The object is looked up by id again after each
    // edit rather than through the earlier pointer.
    const TPolyEnt* triangle = Poly(FTriangle);
    Check(triangle && !triangle->IsClosed() && triangle->Rings[0].size() == 3,
          "zárt vonallánc: nyitás a panelen");
    FForm.BuildPropertyPanel();
    Check(PanelShows("nem") && Info().find("Terület") == std::string::npos,
          "zárt vonallánc: nyitott a panelen – " + Info());
    FForm.ApplyPropertyEdit("Zárt vonallánc", "igen");
    triangle = Poly(FTriangle);
    Check(triangle && triangle->IsClosed(), "zárt vonallánc: zárás a panelen");
}

void TSplitMergeArea::SplitAndMerge() {
    const int32_t a =
        AddSampleLineAt(Doc(), okPolygon, 8, {At(40, 0), At(40, 20), At(60, 20), At(60, 0)})->Id;
    const TPolyEnt* cutter = AddSampleLineAt(Doc(), okPolyline, 13, {At(35, 8), At(65, 8)});
    const int32_t cutterA = cutter->Id;
    Select({a, cutterA});
    FForm.FSelfTestChoice = -2;
    FForm.SelectTool(56);
    // The cut at 8 leaves 20 * 12 = 240 in the original object and 160 in the new one. The cutter
    // gains the two crossing points, so its ring grows from 2 ids to 4.
    cutter = Poly(cutterA);
    FCheck(PolygonsInBox() == 2 && AreaIs(a, 240) && cutter && cutter->Rings[0].size() == 4 &&
               Doc().SelectedCount() == 2,
           "szétvágás kijelöléssel");

    // No new selection is made here: the merge works on what the split left selected. With equal
    // data the original object itself must survive, hence the comparison of pointers.
    const TMapObject* polygonA = Doc().FindById(a);
    FForm.SelectTool(57);
    FCheck(PolygonsInBox() == 1 && polygonA && Doc().FindById(a) == polygonA && AreaIs(a, 400),
           "egyesítés azonos adatokkal");

    int32_t b = AddSampleLineAt(Doc(), okPolygon, 8, {At(80, 0), At(80, 20), At(100, 20), At(100, 0)})->Id;
    // The closed cutter overlaps the square from 80 to 85 and from 0 to 5, so it takes 25 out of
    // 400 and leaves 375. It does not reach the first square, which must keep its 400.
    TPolyEnt* cutterB =
        AddSampleLineAt(Doc(), okPolyline, 13, {At(78, -2), At(78, 5), At(85, 5), At(85, -2)});
    cutterB->SetClosed(true);
    Select({cutterB->Id});
    FForm.SelectTool(56);
    FCheck(PolygonsInBox() == 2, "szétvágás: egyetlen kijelölt vonallánc azonnal vágott");
    Key(13);
    FCheck(PolygonsInBox() == 3 && AreaIs(b, 375) && AreaIs(a, 400),
           "szétvágás minden látható poligonra, zárt vágóval");
    TPolyEnt* piece = NewestPoly();
    FCheck(piece && piece->IsPolygon() && AreaIs(piece->Id, 25), "szétvágás: az új darab");
    const int32_t pieceId = piece->Id;
    // This value makes the data of the two pieces differ. Choice 1 below must then keep the second
    // piece with its attribute, and b disappears.
    piece->SetAttrValue("ONTESZT", "x");

    Select({b, pieceId});
    FForm.FSelfTestChoice = 1;
    FForm.SelectTool(57);
    piece = Poly(pieceId);
    FCheck(PolygonsInBox() == 2 && piece && !Doc().FindById(b) && AreaIs(pieceId, 400) &&
               piece->GetAttrValue("ONTESZT") == "x",
           "egyesítés eltérő adatokkal");
    b = pieceId;

    Select({a, cutterA});
    FForm.FSelfTestChoice = -2;
    FForm.SelectTool(56);
    TPolyEnt* newest = NewestPoly();
    FCheck(PolygonsInBox() == 3 && newest && newest->IsPolygon(), "újbóli szétvágás");

    // Now the layers differ instead of the attributes. Choice 1 must again keep the newer piece,
    // so the merged square of 400 ends up on layer 23 and a is gone.
    Doc().SetObjectLayer(newest, 23);
    Select({a, newest->Id});
    FForm.FSelfTestChoice = 1;
    FForm.SelectTool(57);
    newest = NewestPoly();
    FCheck(PolygonsInBox() == 2 && !Doc().FindById(a) && newest && newest->IsPolygon() &&
               newest->Layer == 23 && AreaIs(newest->Id, 400),
           "egyesítés eltérő rétegekkel");

    // One square ends at 60 and the other starts at 80, so they share no side. The merge must
    // leave both in place and say so in the prompt.
    Select({newest->Id, b});
    FForm.FSelfTestChoice = -2;
    FForm.SelectTool(57);
    FCheck(PolygonsInBox() == 2 && PromptText(FForm).find("nem végezhető el") != std::string::npos,
           "nem szomszédos poligonok egyesítése");
}
} // namespace

void InstallClosedPolylineSplitMergeSection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 83, [](TMainForm& form) { TSplitMergeArea(form).Run(); });
}
