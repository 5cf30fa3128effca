/*
 * Drives the edit tools through their own mouse handlers and checks the document afterwards, in
 * three sections: text flags, label display rules with the pick menu, and polyline conversions.
 * Sections 41 and 43 draw their objects in the open map inside a marked undo step, while section
 * 42 works on documents imported from sample files. Map points are turned into pixels for each
 * click, and expected positions are turned back from those pixels. Steps within a section build on
 * each other: tool, selection, active layer and prepared menu answers carry over, so their order
 * matters.
 */
#include "app/selftest/uSelfTestFlagsRulesLines.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "render/uMapPainter.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <fmt/format.h>
#include <initializer_list>
#include <numbers>

namespace {

// The mouse button held during a drag, in the edit tools' shift state.
constexpr int32_t LeftHeld = 8;

// The edit tools' own mouse handlers at a pixel of the view.
class TToolMouse {
public:
    explicit TToolMouse(TMainForm& form) : FForm(form) {}
    QPoint Pixel(TPt p) const { return SelfTestPixel(FForm, p); }
    TPt Map(QPoint pixel) const { return FForm.FViewport->ScreenToMap(pixel.x(), pixel.y()); }
    void Move(QPoint at) const { FForm.FTools->MouseMove(0, at.x(), at.y()); }
    void Press(QPoint at) const { FForm.FTools->MouseDown(0, 0, at.x(), at.y()); }
    // Uses the same handler as Move; only the shift state tells the tool that this is a drag and
    // not a hover.
    void Hold(QPoint at) const { FForm.FTools->MouseMove(LeftHeld, at.x(), at.y()); }
    void Release(QPoint at) const { FForm.FTools->MouseUp(0, 0, at.x(), at.y()); }
    void Click(QPoint at) const {
        Press(at);
        Release(at);
    }
    // The pointer arrives before the press, so the tool has already followed it to the target when
    // the click comes.
    void MoveAndClick(QPoint at) const {
        Move(at);
        Click(at);
    }
    // Pressed at from, moved with the button held through each pixel of path, released at its last.
    void Drag(QPoint from, std::initializer_list<QPoint> path) const {
        Press(from);
        QPoint last = from;
        // last follows the path, so the release falls on its final pixel; with an empty path it
        // falls on from.
        for (QPoint at : path) Hold(last = at);
        Release(last);
    }

private:
    TMainForm& FForm;
};

bool Near(TPt a, TPt b, double tolerance) {
    return PtDist(a, b) <= tolerance;
}

TPt TextPos(const TTextEnt& t) {
    return TPt{t.X, t.Y};
}

TPt FlagPos(const TTextEnt& t) {
    return TPt{t.FlagX, t.FlagY};
}

TTextEnt* AddSampleText(TMapDoc& doc, TPt p, const std::string& text) {
    auto obj = std::make_unique<TTextEnt>();
    obj->Layer = 2;
    obj->X = p.X;
    obj->Y = p.Y;
    obj->Text = text;
    // The layer has to be set before this call, because the defaults applied are those of the
    // object's layer. The document owns the text after AddObject, and the returned pointer is good
    // only until an undo replaces the object.
    doc.ApplyLayerDefaults(obj.get());
    return static_cast<TTextEnt*>(doc.AddObject(std::move(obj)));
}

// An empty undo stack gives an empty caption, so comparisons need no separate test.
std::string NewestUndoCaption(const TMapDoc& doc) {
    return doc.CanUndo() ? doc.UndoCaption() : std::string();
}

void SaveMapPicture(TMainForm& form, const std::string& name) {
    // The picture is taken from FMapImage, which shows recent edits only once the view is
    // refreshed.
    form.RefreshView(false);
    SaveSelfTestPicture(form, form.FMapImage, name);
}

// ---- 41

class TFlaggedText {
public:
    TFlaggedText(TMapDoc& doc, int32_t id) : FDoc(doc), FId(id) {}
    // Looks the label up by id at every call, because an undo replaces objects and would leave a
    // kept pointer dangling. An id that is gone, or is no longer a text, ends the section.
    TTextEnt& operator()() const {
        auto* t = dynamic_cast<TTextEnt*>(FDoc.FindById(FId));
        if (!t) Fail("zászlózás: a felirat eltűnt");
        return *t;
    }

private:
    TMapDoc& FDoc;
    int32_t FId;
};

void TextFlags(TMainForm& form) {
    Check(MenuOfItem(form, "mnuToolFlag") == "mnuTextMenu" && ToolActionName(form, 24) == "acToolFlag" &&
              ToolActionName(form, 25) == "acToolFlagSwap" && ToolActionName(form, 26) == "acToolUnflag",
          "zászlózás: menü / action");
    TMarkedUndoStep step(form, "zászló");
    TMapDoc& doc = step.Doc();
    TEditTools& tools = *form.FTools;
    const TPt p = step.Origin();
    SetSelfTestView(form, p + TPt{10, 8}, 200);
    const TFlaggedText T(doc, AddSampleText(doc, p, "Zászlózott felirat\nmásodik sor")->Id);
    const TToolMouse mouse(form);

    form.SelectTool(24);
    // The first click picks the label and leaves the tool busy. The second, 90 pixels right and 70
    // up, puts the text there, and the old insertion point becomes the flag point K.
    mouse.Click(mouse.Pixel(p) + QPoint(2, -2));
    Check(tools.IsBusy(), "zászlózás: nem indult el");
    const QPoint placed = mouse.Pixel(p) + QPoint(90, -70);
    mouse.MoveAndClick(placed);
    // Points that must not have moved are held to 1e-9; points that went through a pixel and back
    // are held to 1e-6. The same two tolerances are used throughout the section.
    Check(T().Flagged && !T().FlagLeft && Near(FlagPos(T()), p, 1e-9) &&
              Near(TextPos(T()), mouse.Map(placed), 1e-6) && !tools.IsBusy(),
          "zászlózás: jobbra zászló");
    Check(NewestUndoCaption(doc) == "Felirat zászlózás", "zászlózás: visszavonási lépés");
    const TPt t0 = TextPos(T());

    // K dragged with snapping lands on the point beside it; the text stays.
    const QPoint k = mouse.Pixel(FlagPos(T()));
    // The point sits about 0.015 m off the map position of the pixel where the drag ends. K can
    // therefore match it to 1e-9 only by snapping, not by merely following the mouse.
    TMapPoint* target =
        AddSamplePoint(doc, mouse.Map(k + QPoint(-30, 20)) + TPt{0.013, -0.007}, doc.VertexLayerFor(20));
    doc.AfterObjectChanged(target, false);
    const TPt targetAt{target->X, target->Y};
    // Snapping is on for this one drag; the other drags compare with the bare pixel position.
    tools.SnapOn = true;
    mouse.Drag(k, {k + QPoint(-15, 10), k + QPoint(-30, 20)});
    tools.SnapOn = false;
    Check(!tools.IsBusy() && tools.Tool == 24 && Near(TextPos(T()), t0, 1e-9) &&
              Near(FlagPos(T()), targetAt, 1e-9),
          "zászlózás: a K pont vonszolása (pontra illesztve, a felirat a helyén)");
    Check(NewestUndoCaption(doc) == "Áthelyezés", "zászlózás: K pont: visszavonási lépés");
    // Undoes only the drag. The label must still be flagged, with K back at p and the text at t0.
    form.MiUndo(nullptr);
    Check(Near(FlagPos(T()), p, 1e-9) && Near(TextPos(T()), t0, 1e-9), "zászlózás: K pont visszavonása");

    const QPoint v = mouse.Pixel(TextPos(T()));
    mouse.Drag(v, {v + QPoint(20, -10)});
    Check(Near(FlagPos(T()), p, 1e-9) && Near(TextPos(T()), mouse.Map(v + QPoint(20, -10)), 1e-6),
          "zászlózás: a V pont vonszolása");
    form.MiUndo(nullptr);
    // After undoing the text's drag, the flagging itself must again be the newest step, which
    // shows that each drag added exactly one.
    if (NewestUndoCaption(doc) != "Felirat zászlózás")
        Fail("zászlózás: visszavonás: " + NewestUndoCaption(doc));

    // Cleared so that the picture shows the label without selection marks.
    doc.ClearSelection();
    SaveMapPicture(form, "zaszlo_jobbra.png");
    // The reference is used only up to the restoring lines below. No undo may come in between, as
    // it would replace the label.
    TTextFormat& format = T().TextFormat;
    format.Own = true;
    format.Font = "Arial";
    format.Height = 4.0;
    format.Underline = true;
    // The format was changed directly in the object, not by a tool, so the repaint has to be
    // requested here.
    form.InvalidateMap();
    SaveMapPicture(form, "zaszlo_alahuzott.png");
    format.Own = false;
    format.Underline = false;
    form.InvalidateMap();

    form.SelectTool(25);
    mouse.Click(mouse.Pixel(TextPos(T())));
    Check(T().FlagLeft, "zászló irány csere");
    doc.ClearSelection();
    SaveMapPicture(form, "zaszlo_balra.png");

    // In the selection tool K and the text's insertion point move alone.
    form.SelectTool(0);
    const TPt t1 = TextPos(T());
    const QPoint k1px = mouse.Pixel(FlagPos(T()));
    // The selection tool is given a plain hover over the handle before the press, as a real
    // pointer would.
    mouse.Move(k1px);
    mouse.Drag(k1px, {k1px + QPoint(-30, 10)});
    Check(Near(TextPos(T()), t1, 1e-9) && Near(FlagPos(T()), mouse.Map(k1px + QPoint(-30, 10)), 1e-6),
          "zászló vonszolás: K pont");
    const TPt k1 = FlagPos(T());
    const QPoint vpx = mouse.Pixel(TextPos(T()));
    mouse.Move(vpx);
    mouse.Drag(vpx, {vpx + QPoint(20, -15)});
    Check(Near(FlagPos(T()), k1, 1e-9) && Near(TextPos(T()), mouse.Map(vpx + QPoint(20, -15)), 1e-6),
          "zászló vonszolás: V pont");
    // FlagLeft was still set from the swap. Dragging the text must work the side out again from
    // where it stands relative to K.
    Check(!T().FlagLeft, "zászló vonszolás V: jobbra húzva nem lett jobbos");

    // The side follows the text while it is dragged.
    const QPoint s = mouse.Pixel(TextPos(T()));
    const QPoint ks = mouse.Pixel(FlagPos(T()));
    mouse.Move(s);
    mouse.Press(s);
    // Checked with the button still down: 60 pixels left of K the flag must already be a left one,
    // and 70 pixels to the right it must turn back before the release.
    mouse.Hold(QPoint(ks.x() - 60, s.y() - 10));
    Check(T().FlagLeft && Near(FlagPos(T()), k1, 1e-9),
          "zászló vonszolás V: balra húzva nem lett balos (élőben)");
    const QPoint back(ks.x() + 70, s.y() - 10);
    mouse.Hold(back);
    Check(!T().FlagLeft, "zászló vonszolás V: vissza jobbra");
    mouse.Release(back);

    // The text's body carries K with it.
    const TPtArray box = tools.TextCorners(&doc, &T());
    // Corners 0 and 2 are opposite each other, so their mean below is the centre of the box, away
    // from both handles.
    if (box.size() < 3) Fail("zászló vonszolás: nincs szövegdoboz");
    const QPoint c = mouse.Pixel((box[0] + box[2]) * 0.5);
    // The vector from K to the text. It must be the same after the drag, since the whole flag
    // moves as one.
    const TPt d = TextPos(T()) - FlagPos(T());
    mouse.Move(c);
    mouse.Drag(c, {c + QPoint(40, 40)});
    Check(Near(TextPos(T()) - FlagPos(T()), d, 1e-6), "zászló vonszolás: egész (a rúd elmozdult)");
    // The vector alone would also be unchanged if nothing had moved, so K must have travelled at
    // least 1 m as well.
    Check(PtDist(FlagPos(T()), k1) >= 1, "zászló vonszolás: egész (nem mozdult)");

    const TPt t2 = TextPos(T());
    doc.ClearSelection();
    // In the move tool the first click on K takes it as the thing to move and the second gives its
    // target, 25 pixels to the right. The text stays behind.
    form.SelectTool(8);
    const QPoint k2 = mouse.Pixel(FlagPos(T()));
    mouse.Click(k2);
    mouse.MoveAndClick(k2 + QPoint(25, 0));
    Check(Near(TextPos(T()), t2, 1e-9) && Near(FlagPos(T()), mouse.Map(k2 + QPoint(25, 0)), 1e-6),
          "Mozgat: a zászló K pontja");

    // Esc while flagging leaves the text as it was, with no undo step.
    TTextEnt* esc = AddSampleText(doc, FlagPos(T()) - TPt{15, 10}, "esc");
    // Saved because the object is looked up again after the cancel.
    const int32_t escId = esc->Id;
    const TPt escAt = TextPos(*esc);
    const std::string caption = NewestUndoCaption(doc);
    form.SelectTool(24);
    mouse.Click(mouse.Pixel(escAt) + QPoint(2, -2));
    mouse.Move(mouse.Pixel(escAt) + QPoint(-60, -40));
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    int32_t key = 27;
    form.FormKeyDown(&form, key, 0);
    esc = dynamic_cast<TTextEnt*>(doc.FindById(escId));
    // The caption of the newest undo step is compared with the one from before, so a cancelled
    // flagging that still left a step would show. Esc must also return to the selection tool.
    Check(esc && !esc->Flagged && Near(TextPos(*esc), escAt, 1e-9) && NewestUndoCaption(doc) == caption &&
              tools.Tool == 0,
          "zászlózás: Esc");

    doc.ClearSelection();
    // With the label already selected, choosing tool 26 acts at once without a click. The text
    // then moves to where K was.
    T().SetSelected(true);
    form.SelectionChanged(nullptr);
    const TPt k0 = FlagPos(T());
    form.SelectTool(26);
    Check(!T().Flagged && Near(TextPos(T()), k0, 1e-9), "zászlózás megszüntetése");
}

// ---- 42

std::unique_ptr<TMapDoc> FactoryEingDoc() {
    auto doc = std::make_unique<TMapDoc>();
    TTemplate tpl;
    tpl.LoadFromFile(FactoryTemplatePath("eing_28.velms"));
    doc->NewFromTemplate(&tpl);
    return doc;
}

std::unique_ptr<TMapDoc> ImportedSample(const std::string& name) {
    auto doc = FactoryEingDoc();
    TGmlImportResult result;
    ImportEingGml(result, *doc, SampleMapPath(name), false);
    return doc;
}

void SymbolDirection() {
    const auto doc = ImportedSample("sitke_1335_valtozas.gml");
    const TSymbolEnt* symbol = nullptr;
    // Runs through all objects, so the last symbol in the document is the one examined.
    for (const auto& o : doc->Objects)
        if (auto* s = dynamic_cast<const TSymbolEnt*>(o.get())) symbol = s;
    if (!symbol) Fail("jelkulcs irány: nincs jelkulcs");
    // The direction 164.8 becomes 90 - 164.8 = -74.8, which is 285.2 within a full circle. Reading
    // the field back must reverse this and give 164.8 again.
    if (std::fabs(symbol->Angle - 285.2) > 1e-6)
        Fail(
            fmt::format("jelkulcs irány: IRANY=164.8 -> {} (várt: 285.2)", FormatFloatInv(symbol->Angle, 4)));
    const std::string written = doc->GetFieldValue(symbol, "IRANY");
    if (written != "164.8") Fail(fmt::format("jelkulcs irány: visszaírva {} (várt: 164.8)", written));
}

struct TCoincidentLabels {
    // Both pointers are borrowed from the searched document and must not outlive it. At is the
    // label point of the subparcel.
    const TPolyEnt* Subparcel = nullptr;
    const TPolyEnt* Quality = nullptr;
    TPt At;
};

// The first subparcel "d" whose label point a quality class shares.
TCoincidentLabels FindCoincidentLabels(const TMapDoc& doc) {
    TCoincidentLabels found;
    std::string label;
    for (const auto& a : doc.Objects) {
        auto* sub = dynamic_cast<const TPolyEnt*>(a.get());
        if (!sub || sub->Layer != 21) continue;
        doc.LabelTextOf(label, sub);
        if (label != "d") continue;
        const TPt la = PolygonLabelPoint(doc.RingCoords(sub, 0));
        for (const auto& b : doc.Objects)
            if (auto* q = dynamic_cast<const TPolyEnt*>(b.get()); q && q->Layer == 23)
                if (PtDist(PolygonLabelPoint(doc.RingCoords(q, 0)), la) < 0.01) found = {sub, q, la};
        if (found.Quality) return found;
    }
    Fail("szabályok: nincs egymásra eső alrészlet / minőségi osztály");
}

// The pick menu answers "Mindegyik" while this lives.
class TPickAllAnswer {
public:
    // Leaving sets the flag to false, not to its earlier value, so two of these must not be
    // nested.
    explicit TPickAllAnswer(TMainForm& form) : FForm(form) { form.FSelfTestPickAll = true; }
    ~TPickAllAnswer() { FForm.FSelfTestPickAll = false; }
    TPickAllAnswer(const TPickAllAnswer&) = delete;
    TPickAllAnswer& operator=(const TPickAllAnswer&) = delete;

private:
    TMainForm& FForm;
};

// Tests the outer ring only, so a point inside a polygon's hole counts as contained.
int32_t PolygonsContaining(const TMapDoc& doc, TPt q) {
    int32_t k = 0;
    for (const auto& o : doc.Objects)
        if (auto* poly = dynamic_cast<const TPolyEnt*>(o.get()); poly && poly->IsPolygon())
            if (PointInPolygon(q, doc.RingCoords(poly, 0))) ++k;
    return k;
}

void LabelRules(TMainForm& form, TMapDoc& doc, const TCoincidentLabels& pair) {
    SetSelfTestView(form, pair.At, 700);
    form.ApplyMapScale(&doc);
    QImage picture(form.FViewport->ClientWidth, form.FViewport->ClientHeight, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter canvas(&picture);
    const std::unique_ptr<TMapPainter> painter = form.CreateMapPainter(canvas);
    // Label places and hidden edges come out of the drawing, so the map has to be drawn before
    // either is asked for.
    painter->DrawMap(&doc);
    TLabelPlace a, b;
    if (!painter->TryGetLabelPlace(pair.Subparcel, a) || !painter->TryGetLabelPlace(pair.Quality, b) ||
        a.Hidden || b.Hidden)
        Fail("szabályok: nincs elhelyezett felirat");
    // The offset between the two labels is turned into the text's own axes, with screen y growing
    // downwards. At angle 0 along is dx and down is dy; at 90 degrees along is -dy and down is dx.
    // The quality label must sit under the letter: at most 2 sideways, more than 3 below, at the
    // same angle.
    const double angle = a.Angle * std::numbers::pi / 180;
    const double s = std::sin(angle), c = std::cos(angle);
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double along = dx * c - dy * s, down = dx * s + dy * c;
    if (std::fabs(along) > 2 || down <= 3 || std::fabs(a.Angle - b.Angle) > 0.01)
        Fail("szabályok: a minőségi osztály felirata nem került az alrészlet betűjele alá");
    // Zero would mean that the rule hiding common boundary pieces never applied, although the
    // sample has such pieces.
    const int32_t hidden = painter->GetHiddenEdgeCount();
    if (hidden == 0) Fail("szabályok: nincs rejtett közös határszakasz");
    form.FSelfTestLog.push_back(fmt::format("     rejtett határszakaszok: {}", hidden));
}

void PickSeveral(TMainForm& form, TMapDoc& doc, TPt labelPoint) {
    form.FTools->SnapOn = false;
    form.SelectTool(0);
    doc.ClearSelection();
    const TPt q = labelPoint + TPt{3, 3};
    // Counted at the very point that is clicked, so k is exactly what picking all must select.
    // Fewer than two would not exercise the menu.
    const int32_t k = PolygonsContaining(doc, q);
    if (k < 2) Fail("szabályok: kevés tartalmazó poligon a teszthez");
    {
        // The block limits the prepared answer to the first click. The second click runs without
        // it and must select a single polygon.
        const TPickAllAnswer pickAll(form);
        SimulatedClick(form, q);
    }
    if (doc.SelectedCount() != k)
        Fail(fmt::format("választás: „Mindegyik” {} kijelölt (várt: {})", doc.SelectedCount(), k));
    doc.ClearSelection();
    SimulatedClick(form, q, crToolsNoMove);
    if (doc.SelectedCount() != 1) Fail("választás: egy poligon");
}

void DisplayRules(TMainForm& form) {
    SymbolDirection();
    const bool snapOn = form.FTools->SnapOn;
    // The imported document stays alive in second for the rest of the section, and the pointers in
    // pair depend on that.
    TSelfTestDocument second(form, ImportedSample("terkepi_kivagat_attekinto_Kornye_kt_182-17.gml"));
    TMapDoc& doc = second.Doc();
    const TCoincidentLabels pair = FindCoincidentLabels(doc);
    LabelRules(form, doc, pair);
    SaveMapPicture(form, "szabalyok.png");
    PickSeveral(form, doc, pair.At);
    form.FTools->SnapOn = snapOn;
}

// ---- 43

TPolyEnt* NewestLine(const TMapDoc& doc) {
    return dynamic_cast<TPolyEnt*>(NewestObject(doc));
}

int32_t ObjectCount(const TMapDoc& doc) {
    return static_cast<int32_t>(doc.Objects.size());
}

const TIdArray& Ring0(const TPolyEnt& line) {
    // A static empty list, so that the returned reference stays valid even for a line without
    // rings.
    static const TIdArray none;
    return line.Rings.empty() ? none : line.Rings[0];
}

void LineConversions(TMainForm& form) {
    Check(MenuOfItem(form, "mnuToolJoin") == "mnuModify" && ToolActionName(form, 27) == "acToolJoin" &&
              ToolActionName(form, 28) == "acToolExplode" && ToolActionName(form, 29) == "acToolToPolygon" &&
              ToolActionName(form, 30) == "acToolToPolyline",
          "átalakítások: menü / action");
    form.SelectTool(0);
    TMarkedUndoStep step(form, "átalakítások");
    // A prepared menu answer must not outlast the section, however it ends.
    step.Restore([&form] { form.FSelfTestChoice = 0; });
    TMapDoc& doc = step.Doc();
    const TPt p = step.Origin();
    SetSelfTestView(form, p + TPt{10, 10}, 200);
    TIdArray ids;
    const TPt corners[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    for (size_t i = 0; i < 4; ++i)
        ids.push_back(AddSamplePoint(doc, p + corners[i], 6, fmt::format("ATAL{}", i))->Id);
    doc.ClearSelection();
    // Three sides of a 20 m square, left open between the last and the first corner: two on layer
    // 13, the third on layer 16. They share their corner points by id, which is what allows them
    // to be joined.
    for (auto [from, layer] : {std::pair{0, 13}, std::pair{1, 13}, std::pair{2, 16}})
        AddSampleLine(doc, okPolyline, layer, {ids[from], ids[from + 1]})->SetSelected(true);
    const int32_t n = ObjectCount(doc);
    const TAreaCheck check("", &form);
    const TToolMouse mouse(form);
    // Computed once and used again later, which works because the view stays where it is for the
    // rest of the section.
    const QPoint onFirstSide = mouse.Pixel(p + TPt{10, 0});

    // Layers 13 and 16 are on offer, and answer 1, counted from 0, takes the second. Three objects
    // become one, so the count drops to n - 2, and the chain has four vertices.
    form.FSelfTestChoice = 1;
    form.SelectTool(27);
    TPolyEnt* j = NewestLine(doc);
    check(ObjectCount(doc) == n - 2 && j && !j->IsPolygon() && j->Layer == 16 && Ring0(*j).size() == 4 &&
              j->Selected,
          "egyesítés");

    form.SelectTool(0);
    // Nothing is selected now, so the tool waits for a click on the line instead of acting at
    // once.
    doc.ClearSelection();
    form.SelectTool(28);
    mouse.MoveAndClick(onFirstSide);
    auto* piece = ObjectCount(doc) == n ? dynamic_cast<TPolyEnt*>(doc.Objects[size_t(n - 1)].get()) : nullptr;
    check(ObjectCount(doc) == n && doc.SelectedCount() == 3 && piece && !piece->IsPolygon() &&
              piece->VertexCount() == 2,
          "szétvetés");

    // -2 answers a menu with cancel. All three pieces are on layer 16 now, so no choice is needed;
    // if the tool asked anyway, the join would be cancelled and the check would fail.
    form.FSelfTestChoice = -2;
    form.SelectTool(27);
    j = NewestLine(doc);
    check(ObjectCount(doc) == n - 2 && j && !j->IsPolygon() && j->Layer == 16, "egyesítés azonos rétegen");

    Check(MenuOfItem(form, "mnuToolReverse") == "mnuModify" &&
              MenuItemIndex(form, "mnuToolReverse") + 1 == MenuItemIndex(form, "mnuToolExplode") &&
              ToolActionName(form, 75) == "acToolReverse" && form.Action("acToolReverse") &&
              form.Action("acToolReverse")->text().toStdString() == EditToolName(75),
          "megfordítás: menü / action");
    // The id and the outer corner points are kept, since the line is fetched again after each
    // reversal. For vertices a, b, c, d the result must be d, c, b, a.
    const int32_t jId = j->Id;
    const int32_t a = Ring0(*j).front(), d = Ring0(*j).size() >= 4 ? Ring0(*j)[3] : -1;
    form.SelectTool(75);
    j = dynamic_cast<TPolyEnt*>(doc.FindById(jId));
    check(ObjectCount(doc) == n - 2 && j && Ring0(*j).size() >= 4 && Ring0(*j)[0] == d && Ring0(*j)[3] == a &&
              j->Selected && NewestUndoCaption(doc) == "Vonallánc megfordítása",
          "megfordítás (kijelölés)");

    // The second reversal goes by click without a selection, and must bring back the first order
    // and select the line.
    form.SelectTool(0);
    doc.ClearSelection();
    form.SelectTool(75);
    mouse.MoveAndClick(onFirstSide);
    j = dynamic_cast<TPolyEnt*>(doc.FindById(jId));
    check(j && Ring0(*j).size() >= 4 && Ring0(*j)[0] == a && Ring0(*j)[3] == d && doc.SelectedCount() == 1 &&
              j->Selected,
          "megfordítás (kattintás)");

    // The polygon is expected on the active layer. The corners were laid anticlockwise, so the
    // check for a clockwise ring shows that the tool turns it round.
    doc.ActiveLayer = 8;
    form.FSelfTestChoice = 0;
    form.SelectTool(29);
    const TPolyEnt* g = NewestLine(doc);
    check(ObjectCount(doc) == n - 2 && g && g->IsPolygon() && g->Layer == 8 && Ring0(*g).size() == 4 &&
              IsClockwise(doc.RingCoords(g, 0)),
          "vonalláncból poligon");

    form.SelectTool(0);
    doc.ClearSelection();
    form.SelectTool(30);
    // With the menu cancelled, the newest object must be the same one by address, not merely a
    // similar polygon.
    form.FSelfTestChoice = -2;
    const QPoint inside = mouse.Pixel(p + TPt{10, 10});
    mouse.MoveAndClick(inside);
    Check(ObjectCount(doc) == n - 2 && NewestObject(doc) == g,
          "poligonból vonallánc: Mégsem után is változott");
    form.FSelfTestChoice = 0;
    mouse.MoveAndClick(inside);
    const TPolyEnt* h = NewestLine(doc);
    const TLayerDef* layer = h && doc.Template ? doc.Template->LayerByNo(h->Layer) : nullptr;
    // The polygon's four vertices become five, because a polyline has to repeat its first point to
    // close the shape. The chosen layer must be one that takes lines.
    check(ObjectCount(doc) == n - 2 && h && !h->IsPolygon() && layer &&
              (layer->geometry == lgAny || layer->geometry == lgLine) && Ring0(*h).size() == 5 &&
              Ring0(*h).front() == Ring0(*h).back(),
          "poligonból vonallánc");
}

} // namespace

void InstallFlagsRulesLinesSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 41, TextFlags);
    SetSectionBody(rows, 42, DisplayRules);
    SetSectionBody(rows, 43, LineConversions);
}
