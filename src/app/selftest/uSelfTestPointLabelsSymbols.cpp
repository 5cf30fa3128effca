/*
 * Drives the map window through four self-test sections: labelling points, placing symbols,
 * editing symbols and labels whose text follows a point. Sections 56, 57 and 59 add test points
 * far outside the map's bounds, work the tool with made-up mouse and key events, and compare the
 * object list before and after. Hooks on the main form fill in the dialogs and a stored result
 * answers them, so both must be set before the call that runs the tool. Undo then leads back to
 * the marker step set at the start. Section 58 works on a document of its own and needs neither
 * hooks nor undo.
 */
#include "app/selftest/uSelfTestPointLabelsSymbols.h"

#include "annotate/fPointLabel.h"
#include "annotate/uPtLabelPlace.h"
#include "app/fMain.h"
#include "app/fSymbolEditor.h"
#include "app/fSymbolize.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/fTextEdit.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "platform/uDialogChoices.h"
#include "render/uMapPainter.h"
#include "render/uPainterSymbols.h"
#include "render/uPrintOut.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// These numbers are passed to SelectTool, compared with FTools->Tool and used as indexes into
// FToolActions, so they must agree with the form's own tool numbering.
constexpr int32_t PointLabelTool = 39, SymbolizeTool = 40;
constexpr int32_t KeyEnter = 13;

// Compares by straight-line distance, the limit included; the default allows a millionth of a map
// unit for rounding.
bool Near(TPt a, TPt b, double tol = 1e-6) {
    return std::hypot(a.X - b.X, a.Y - b.Y) <= tol;
}

TPt Plus(TPt p, double e, double n) {
    return {p.X + e, p.Y + n};
}

// The section's origin: 500 m beyond the upper-right corner of the map's bounds.
TPt SectionOrigin(const TMapDoc& doc) {
    return WorkOrigin(doc, 500);
}

// A numbered point on the vertex layer of layer 20, as the user's would be.
TMapPoint* AddTestPoint(TMapDoc& doc, TPt p) {
    TMapPoint* point = AddSamplePoint(doc, p, doc.VertexLayerFor(20));
    doc.AfterObjectChanged(point, false);
    return point;
}

// Relies on new objects being appended to doc.Objects: whatever stands at index `before` or later
// counts as new. The pointers are borrowed from the document and hold only while those objects
// live.
std::vector<TMapObject*> NewObjects(const TMapDoc& doc, size_t before) {
    std::vector<TMapObject*> added;
    for (size_t i = before; i < doc.Objects.size(); ++i) added.push_back(doc.Objects[i].get());
    return added;
}

// The std::min keeps the unsigned subtraction from wrapping when the document has shrunk: with
// before = 10 and 8 objects left the result is 0, not a huge number.
int Added(const TMapDoc& doc, size_t before) {
    return static_cast<int>(doc.Objects.size() - std::min(before, doc.Objects.size()));
}

void Select(TMainForm& form, std::initializer_list<TMapObject*> objects) {
    SelectSample(form, objects);
}

// Press and release fall on the same pixel, so the tool sees a click and not a drag. Button 0 is
// the left one, 1 the right one.
void ClickPixel(TMainForm& form, QPoint at, int32_t button) {
    form.FTools->MouseDown(button, 0, at.x(), at.y());
    form.FTools->MouseUp(button, 0, at.x(), at.y());
}

void Click(TMainForm& form, TPt p, int32_t button = 0) {
    ClickPixel(form, SelfTestPixel(form, p), button);
}

// A right click 50 pixels right of the map point.
void RightClickBeside(TMainForm& form, TPt p) {
    const QPoint at = SelfTestPixel(form, p);
    ClickPixel(form, QPoint(at.x() + 50, at.y()), 1);
}

// Tests both ends of the wiring: the item sits in the expected menu, and it is tied to the
// expected action.
void CheckMenu(TMainForm& form, const std::string& item, const std::string& menu, const std::string& action,
               const std::string& message) {
    Check(MenuOfItem(form, item) == menu && ItemActionName(form, item) == action, message);
}

// The tool's action is enabled and stands for the tool; executed, the tool runs and asks for more.
void StartToolByAction(TMainForm& form, const std::string& name, int32_t tool, const std::string& label) {
    QAction* action = form.Action(name);
    bool handled = false;
    // The update handler runs first, so that the enabled state tested next belongs to the present
    // document and selection.
    if (action) form.alMainUpdate(action, handled);
    Check(action && action->isEnabled() && form.FToolActions[static_cast<size_t>(tool)] == action,
          label + ": action");
    ExecuteAction(form, name);
    // The prompt must offer Enter or the right button. With nothing selected yet the tool has to
    // wait for points instead of finishing at once.
    Check(form.FTools->Tool == tool && PromptText(form).find("Enter / jobb gomb") != std::string::npos,
          "eszköz: " + PromptText(form));
}

// Tests the tool number and the checked action together, so a tool that changed without its button
// following is noticed too.
bool ToolBackToSelection(TMainForm& form) {
    const QAction* select = form.Action("acToolSelect");
    return form.FTools->Tool == 0 && select && select->isChecked();
}

// The hooks are cleared and the point-label dialog's choices put back, whichever way the section
// ends.
class THooksCleared {
public:
    // Sections declare this object before their TMarkedUndoStep. Locals are destroyed in reverse
    // order, so the hooks are cleared after the undo step has ended, also when a failed check
    // leaves the section early.
    explicit THooksCleared(TMainForm& form) : FForm(form) {}
    ~THooksCleared() {
        // The self-test's OK stored its own choices as the dialog's next proposal.
        DialogChoices().PointLabel = FPointLabel;
        FForm.FSelfTestPointLabelHook = nullptr;
        FForm.FSelfTestSymbolizeHook = nullptr;
        FForm.FSelfTestPointLabelResult = 0;
        FForm.FSelfTestSymbolizeResult = 0;
        FForm.FSelfTestSmartLabel = false;
        FForm.FSelfTestSymbolizeOwn = false;
    }
    THooksCleared(const THooksCleared&) = delete;
    THooksCleared& operator=(const THooksCleared&) = delete;

private:
    TMainForm& FForm;
    // Copied by value when the object is created, before the section's first OK can overwrite the
    // stored choices. Creating the object later would save the test's choices instead of the
    // user's.
    TPointLabelSettings FPointLabel = DialogChoices().PointLabel;
};

void PresetLabels(TMainForm& form) {
    // The lambda holds the form by reference. As the form itself stores the hook, the reference
    // cannot outlive it through this member.
    form.FSelfTestPointLabelHook = [&form](TPointLabelForm& f) { form.PresetPointLabelForm(f); };
}

void PresetSymbols(TMainForm& form) {
    form.FSelfTestSymbolizeHook = [&form](TSymbolizeForm& f) { form.PresetSymbolizeForm(f); };
}

void MiUndo(TMainForm& form) {
    form.MiUndo(&form);
}

// The picture of the map as it was drawn last, saved beside the log.
void SaveMapPicture(TMainForm& form, const std::string& suffix) {
    // The map is invalidated and refreshed first, so that FMapImage shows the document as it is
    // now and not an earlier drawing.
    form.InvalidateMap();
    form.RefreshView(false);
    SaveSelfTestPicture(form, form.FMapImage, suffix);
}

// The section's test data is in: the view shows it at 1:250, nothing selected. The object count.
size_t ShowTestData(TMainForm& form, TMapDoc& doc, TPt centre) {
    // The count returned is the baseline for Added and NewObjects. It has to be taken after the
    // test points and lines are in, or they would be counted as the tool's results.
    form.DocChanged(&form);
    SetSelfTestView(form, centre, 250);
    doc.ClearSelection();
    form.SelectionChanged(nullptr);
    return doc.Objects.size();
}

// ---- section 56

struct TBox {
    double Left, Right, Bottom, Top;
};

// Corners 0 and 2 are opposite each other; min and max put them in order whichever way the text
// runs. With fewer than three corners the box shrinks to the insertion point, and a box without
// width or height can never count as overlapping in CheckLabelLayout.
TBox TextBox(TMainForm& form, TMapDoc& doc, const TTextEnt& t) {
    const TPtArray c = form.FTools->TextCorners(&doc, &t);
    if (c.size() < 3) return {t.X, t.X, t.Y, t.Y};
    return {std::min(c[0].X, c[2].X), std::max(c[0].X, c[2].X), std::min(c[0].Y, c[2].Y),
            std::max(c[0].Y, c[2].Y)};
}

// No two labels overlap by more than 0.6 text heights both ways, and no two leaders cross.
void CheckLabelLayout(TMainForm& form, TMapDoc& doc, const std::vector<TTextEnt*>& texts) {
    if (texts.empty()) return;
    TTextStyle style;
    // Text height is in millimetres on paper and is turned into map units: 2 mm at 0.4 units per
    // mm gives h = 0.8. The first label's height serves for all of them.
    const double h = doc.EffectiveTextStyle(texts.front(), style).height * form.MapUnitsPerMm();
    std::vector<TBox> boxes;
    for (const TTextEnt* t : texts) boxes.push_back(TextBox(form, doc, *t));
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = 0; j < texts.size(); ++j) {
            if (i == j) continue;
            const TBox& a = boxes[i];
            const TBox& b = boxes[j];
            // Both facing edges are pulled in by 0.3 h. With h = 1, boxes 0 to 5 and 4.5 to 9 give
            // 4.7 > 4.8, which is false, so an overlap of 0.5 passes; with the second box starting
            // at 4.2 it is 4.7 > 4.5, and the overlap of 0.8 counts.
            const bool across = std::min(a.Right, b.Right) - 0.3 * h > std::max(a.Left, b.Left) + 0.3 * h;
            const bool upDown = std::min(a.Top, b.Top) - 0.3 * h > std::max(a.Bottom, b.Bottom) + 0.3 * h;
            if (across && upDown)
                Fail(fmt::sprintf("minta: a(z) %s és %s felirata fedi egymást", texts[i]->Text,
                                  texts[j]->Text));
            // A leader runs from the anchor point to the text's insertion point, and only flagged
            // labels have a visible one. The test i < j takes each pair once.
            if (i < j && texts[i]->Flagged && texts[j]->Flagged &&
                SegmentsCross(texts[i]->AnchorPoint(), {texts[i]->X, texts[i]->Y}, texts[j]->AnchorPoint(),
                              {texts[j]->X, texts[j]->Y}))
                Fail(fmt::sprintf("minta: a(z) %s és %s rúdja metszi egymást", texts[i]->Text,
                                  texts[j]->Text));
        }
}

std::vector<TTextEnt*> NewTexts(const TMapDoc& doc, size_t before) {
    std::vector<TTextEnt*> texts;
    for (TMapObject* o : NewObjects(doc, before))
        if (auto* t = dynamic_cast<TTextEnt*>(o)) texts.push_back(t);
    return texts;
}

// The map's own parcels and lines labelled at once by selecting the tool over them.
void LabelTheMapSample(TMainForm& form, TMapDoc& doc, const std::string& marker) {
    SetSelfTestView(form, {603020, 247035}, 400);
    doc.ClearSelection();
    // Selected before the tool is chosen: SelectTool then labels the selection at once, with no
    // click or Enter. The sample map must have enough polylines on layers 20 and 8 to yield 20
    // labels.
    for (auto& o : doc.Objects)
        if (dynamic_cast<TPolyEnt*>(o.get()) && (o->Layer == 20 || o->Layer == 8)) o->SetSelected(true);
    const size_t n = doc.Objects.size();
    PresetLabels(form);
    // The value 1 stands for OK. It stays set after use, so later runs in the section are answered
    // the same way until it is changed.
    form.FSelfTestPointLabelResult = 1;
    form.SelectTool(PointLabelTool);
    const int added = Added(doc, n);
    if (added < 20) Fail(fmt::sprintf("minta: %d felirat", added));
    const std::vector<TTextEnt*> texts = NewTexts(doc, n);
    CheckLabelLayout(form, doc, texts);
    const auto flagged =
        std::count_if(texts.begin(), texts.end(), [](const TTextEnt* t) { return t->Flagged; });
    form.FSelfTestLog.push_back(fmt::sprintf("     pontmegírás a mintán: %d felirat, %d zászlózva; %s", added,
                                             static_cast<int>(flagged), PromptText(form)));
    doc.ClearSelection();
    form.SelectionChanged(nullptr);
    SetSelfTestView(form, {603025, 247040}, 150);
    for (int k = 0; k < 2; ++k) SaveMapPicture(form, fmt::sprintf("pontmegiras%d.png", k));
    MiUndo(form);
    // A single undo has to uncover the marker, which shows that the whole labelling, however many
    // texts it made, is one undo step.
    Check(doc.UndoCaption() == marker, "minta: visszavonás");
    form.SelectTool(0);
}

// Finds a label by its text being equal to the point's number. If several match, the last one
// added wins; null means the point has no label.
const TTextEnt* LabelOf(const TMapDoc& doc, size_t before, const TMapPoint& p) {
    const TTextEnt* found = nullptr;
    for (const TTextEnt* t : NewTexts(doc, before))
        if (t->Text == p.No) found = t;
    return found;
}

void RunPointLabelSection(TMainForm& form) {
    CheckMenu(form, "mnuPointLabel", "mnuTextMenu", "acPointLabel", "pontmegírás: menü / action");
    THooksCleared hooks(form);
    TMarkedUndoStep step(form, "pontmegírás");
    TMapDoc& doc = step.Doc();
    const std::string& marker = step.Marker();
    LabelTheMapSample(form, doc, marker);

    // Map units per millimetre on paper. Distances given as multiples of u keep their size on
    // paper: a2 lies 1.2 mm to the right of a1, close enough to get in the way of a label on a1's
    // right side.
    const double u = form.MapUnitsPerMm();
    const TPt p0 = SectionOrigin(doc);
    TMapPoint* a1 = AddTestPoint(doc, p0);
    TMapPoint* a2 = AddTestPoint(doc, Plus(p0, 1.2 * u, 0));
    TMapPoint* a3 = AddTestPoint(doc, Plus(p0, 30, 0));
    TMapPoint* a4 = AddTestPoint(doc, Plus(p0, 50, 0));
    TMapPoint* a5 = AddTestPoint(doc, Plus(p0, 40, 20));
    // The triangle shares its vertices with the points a3, a4 and a5, so selecting it is another
    // way of naming those three for labelling.
    TMapObject* t = AddSampleLine(doc, okPolygon, 20, {a3->Id, a4->Id, a5->Id});
    const std::vector<TMapPoint*> points{a1, a2, a3, a4, a5};
    const size_t n = ShowTestData(form, doc, Plus(p0, 15, 0));
    PresetLabels(form);
    StartToolByAction(form, "acPointLabel", PointLabelTool, "pontmegírás");

    for (const TMapPoint* p : {a1, a2, a3}) Click(form, {p->X, p->Y});
    // Each click must add to the selection. Testing a2 by itself shows that the click took it and
    // not a1, only 1.2 mm away.
    if (doc.SelectedCount() != 3 || !a2->Selected)
        Fail(fmt::sprintf("kattintás: %d kijelölt", static_cast<int>(doc.SelectedCount())));
    form.FSelfTestPointLabelResult = 1;
    // The right click ends the choosing and runs the tool; it lands beside a3, not on it.
    RightClickBeside(form, {a3->X, a3->Y});
    Check(doc.UndoCaption() == "Pontmegírás", "nincs visszavonási lépés");
    if (Added(doc, n) != 3) Fail(fmt::sprintf("feliratok: %d (3 kell)", Added(doc, n)));
    Check(doc.SelectedCount() == 0 && form.FTools->Tool == PointLabelTool,
          "végrehajtás után: kijelölés / eszköz");

    // The polygon's vertices and A4 once more: A3 is labelled already, A4 is named twice.
    Select(form, {t, a4});
    form.FTools->KeyDown(KeyEnter, 0);
    // Three distinct points are named, a3, a4 and a5. One has its label, so two are added to the
    // earlier three: n + 5. The prompt must report the point left out.
    Check(doc.Objects.size() == n + 5 &&
              PromptText(form).find("2 felirat, 1 már megírt pont kimaradt") != std::string::npos,
          "poligon / duplikátum: " + PromptText(form));

    for (size_t k = 0; k < points.size(); ++k) {
        const TTextEnt* label = LabelOf(doc, n, *points[k]);
        // Each of the five points must have got a label, and on layer 101. Fail does not return,
        // so label can be used below without another null test.
        if (!label || label->Layer != 101) Fail(fmt::sprintf("a %d. pont felirata", static_cast<int>(k + 1)));
        if (k == 0)
            Check(!label->Flagged && label->HAlign == 2 && label->X <= a1->X,
                  "ütközés: nem a pont bal oldalán");
        if (k == 1)
            Check(label->HAlign == 0 && !label->Flagged &&
                      Near({label->X, label->Y}, Plus({a2->X, a2->Y}, u, 0.5 * u)),
                  "a megadott helyen");
    }

    // Everything is labelled: OK cannot be given, the answer counts as Cancel.
    form.InvalidateMap();
    // The stored result is still 1, but with no point left to label it must not lead to a second
    // set of labels, and the tool has to give way to selection.
    Select(form, {a1, a2, a3, a4, a5});
    form.FTools->KeyDown(KeyEnter, 0);
    Check(doc.Objects.size() == n + 5, "duplikátum jött létre");
    Check(ToolBackToSelection(form), "Mégse után az eszköz aktív maradt");

    form.FSelfTestPointLabelHook = nullptr;
    doc.ClearSelection();
    // Two undos for the two runs that made labels. Finding the marker on top afterwards also
    // proves that the cancelled run left no step behind.
    MiUndo(form);
    MiUndo(form);
    Check(doc.UndoCaption() == marker, "visszavonás: " + doc.UndoCaption());
    form.ZoomAll();
}

// ---- section 57

void RunSymbolizeSection(TMainForm& form) {
    CheckMenu(form, "mnuSymbolize", "mnuSymbolMenu", "acSymbolize", "jelkulcsozás: menü / action");
    THooksCleared hooks(form);
    TMarkedUndoStep step(form, "jelkulcsozás");
    TMapDoc& doc = step.Doc();
    const TPt p0 = SectionOrigin(doc);
    std::vector<TMapPoint*> b;
    // Four corners of a 10 by 10 square and a fifth point 10 to its right. The triangle r uses
    // corners 1 and 2 again, so it has one side in common with the square q.
    for (TPt d : std::vector<TPt>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 0}})
        b.push_back(AddTestPoint(doc, Plus(p0, d.X, d.Y)));
    TMapObject* q = AddSampleLine(doc, okPolygon, 20, {b[0]->Id, b[1]->Id, b[2]->Id, b[3]->Id});
    TMapObject* r = AddSampleLine(doc, okPolygon, 20, {b[1]->Id, b[4]->Id, b[2]->Id});
    const size_t n = ShowTestData(form, doc, Plus(p0, 10, 5));
    PresetSymbols(form);
    // With this flag off the symbols go to the midpoints of the sides as new objects; with it on,
    // further down, the points' own symbol is changed instead.
    form.FSelfTestSymbolizeOwn = false;
    StartToolByAction(form, "acSymbolize", SymbolizeTool, "jelkulcsozás");

    Select(form, {q, r});
    form.FSelfTestSymbolizeResult = 1;
    RightClickBeside(form, p0);
    Check(doc.UndoCaption() == "Jelkulcsozás", "nincs visszavonási lépés");
    // The square has four sides and the triangle three; the common one gets a single symbol, so 4
    // + 3 - 1 = 6.
    if (Added(doc, n) != 6) Fail(fmt::sprintf("felezőpontok: %d jelkulcs (6 kell)", Added(doc, n)));
    Check(doc.SelectedCount() == 0 && form.FTools->Tool == SymbolizeTool,
          "végrehajtás után: kijelölés / eszköz");

    // The common side runs from (10, 0) to (10, 10), so its midpoint is (10, 5) and its direction
    // 90 degrees. Exactly one symbol may stand there, although both polygons reach it.
    int shared = 0;
    for (const TMapObject* o : NewObjects(doc, n))
        if (const auto* s = dynamic_cast<const TSymbolEnt*>(o); s && Near({s->X, s->Y}, Plus(p0, 10, 5))) {
            if (std::fabs(s->Angle - 90) > 1e-6) Fail(fmt::sprintf("közös oldal iránya: %g", s->Angle));
            ++shared;
        }
    if (shared != 1) Fail(fmt::sprintf("közös oldal: %d jelkulcs", shared));

    form.InvalidateMap();
    // The same selection again: all six midpoints are taken, so nothing may be added and the tool
    // ends as on Cancel.
    Select(form, {q, r});
    form.FTools->KeyDown(KeyEnter, 0);
    Check(doc.Objects.size() == n + 6, "duplikátum jött létre");
    Check(ToolBackToSelection(form), "Mégse után az eszköz aktív maradt");

    // The points' own symbol: the selected square's vertices only, no new object.
    form.FSelfTestSymbolizeOwn = true;
    // Point 4 belongs only to the triangle, which is not selected now. Its symbol is copied
    // beforehand to show later that it was left alone.
    const std::string s5 = b[4]->Sym;
    doc.ClearSelection();
    Select(form, {q});
    form.SelectTool(SymbolizeTool);
    Check(doc.Objects.size() == n + 6, "saját jelkulcs: új objektum jött létre");
    // The square's corners must carry the symbol the tool used last. The empty test keeps the
    // comparison from passing when no symbol was set at all.
    for (size_t k = 0; k < 4; ++k)
        if (b[k]->Sym != form.FTools->LastSymbolId || b[k]->Sym.empty())
            Fail(fmt::sprintf("saját jelkulcs: %d. pont", static_cast<int>(k + 1)));
    Check(b[4]->Sym == s5, "saját jelkulcs: nem kijelölt pont is");

    form.FSelfTestSymbolizeHook = nullptr;
    form.SelectTool(0);
    doc.ClearSelection();
    // One undo takes back the points' own symbols, the other the six midpoint symbols; the refused
    // run in between has no step.
    MiUndo(form);
    MiUndo(form);
    Check(doc.UndoCaption() == step.Marker(), "visszavonás: " + doc.UndoCaption());
    form.ZoomAll();
}

// ---- section 58

std::string Shown(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// A header field typed in, as the user's edit changes the symbol.
void TypeInto(TSymbolEditorForm& editor, QLineEdit* field, const std::string& text) {
    field->setText(QString::fromStdString(text));
    // The handler is called directly with the field as its argument, so the change reaches the
    // symbol without depending on a signal from setText.
    editor.HeaderChange(field);
}

// A plain SVG drawn elsewhere: no attributes of this program, a circle and a path.
void WriteForeignSvg(const std::string& path) {
    // The file is closed when the QFile goes out of scope, so its content is complete by the time
    // the caller imports it. Its two shapes are the two elements RoundTripSvg expects.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail("idegen SVG: nem írható: " + path);
    file.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"10mm\" viewBox=\"0 0 10 10\">\n"
        "  <circle cx=\"5\" cy=\"5\" r=\"3\" fill=\"none\" stroke=\"black\"/>\n"
        "  <path d=\"M2 5 H8\" stroke=\"black\"/>\n"
        "</svg>\n");
}

void EditSymbols(TSymbolEditorForm& editor, TMainForm& form, const std::string& s0) {
    TSymbol* current = editor.CurrentSymbol();
    Check(current && Shown(editor.edId) == s0, "kiválasztás: " + Shown(editor.edId));
    // The element count before adding is the index of the line added next, and SetElementText
    // needs that index.
    const auto c = static_cast<int32_t>(current->Elems.size());
    editor.AddElement(seLine, false);
    // A line takes four numbers, the coordinates of its two ends. Three must be refused.
    Check(editor.SetElementText(c, "-2 0 2 0"), "elem szövege");
    Check(!editor.SetElementText(c, "1 2 3"), "hibás elem szövege elfogadva");
    editor.AddElement(seCircle, true);

    // The new id and code are relied on later: RoundTripSvg builds the exported file's name from
    // them, and CheckCommitted looks for them in the map.
    TypeInto(editor, editor.edId, "ATNEVEZETT");
    TypeInto(editor, editor.edCode, "K-ATN");
    editor.DuplicateSymbol();
    Check(Shown(editor.edId) == "ATNEVEZETT_2", "másolat azonosítója: " + Shown(editor.edId));
    // The new symbol is deleted again at once, so this pair leaves the number of symbols as it
    // was.
    editor.NewSymbol();
    editor.DeleteSymbol(false);

    // The symbol taken over is the second one of the first open map, hence the demand for at least
    // two. It adds one to the count checked after the commit.
    TMapDoc& first = *form.FMaps.front();
    if (!first.Template || first.Template->Symbols.size() < 2) Fail("átvétel: nincs második jelkulcs");
    const int32_t taken = editor.ImportSymbolsFromMap(first, {first.Template->Symbols[1]->id}, false);
    if (taken != 1) Fail(fmt::sprintf("átvétel: %d", taken));
}

void RoundTripSvg(TSymbolEditorForm& editor) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velm_svg_onteszt";
    std::error_code ec;
    // The error code overload does not throw. If the folder could not be made, the export check
    // below fails instead.
    std::filesystem::create_directories(folder, ec);
    editor.SelectSymbolById("ATNEVEZETT");
    const int r = editor.sgElems->rowCount();
    Check(editor.ExportSymbolsToFolder({"ATNEVEZETT"}, folder.string()) == 1, "SVG mentés");
    // The extra element makes the symbol differ from the file just saved. Only a real replacement
    // by the import can bring the row count from r + 1 back to r.
    editor.AddElement(seLine, false);
    Check(editor.sgElems->rowCount() == r + 1, "SVG: elem hozzáadása");

    // The exported file is named after code and id, joined by an underscore: K-ATN and ATNEVEZETT
    // give K-ATN_ATNEVEZETT.svg. Its id is already in the editor, so one clash is expected.
    const std::vector<std::string> own{(folder / "K-ATN_ATNEVEZETT.svg").string()};
    Check(editor.CountSvgIdClashes(own) == 1, "SVG: ütközés");
    std::string message;
    Check(editor.ImportSvgFiles(own, true, message) == 1, "SVG betöltés: " + message);
    editor.SelectSymbolById("ATNEVEZETT");
    Check(editor.sgElems->rowCount() == r, "SVG csere: elemszám");
    Check(Shown(editor.edCode) == "K-ATN", "SVG csere: kód " + Shown(editor.edCode));

    const std::string foreign = (folder / "idegen jel.svg").string();
    WriteForeignSvg(foreign);
    message.clear();
    Check(editor.ImportSvgFiles({foreign}, false, message) == 1, "idegen SVG: " + message);
    // A file without this program's attributes gets its id from the file name, the space turned
    // into an underscore.
    Check(Shown(editor.edId) == "idegen_jel", "idegen SVG azonosító: " + Shown(editor.edId));
    if (editor.sgElems->rowCount() != 2)
        Fail(fmt::sprintf("idegen SVG elemek: %d", editor.sgElems->rowCount()));
    // Deleted again, so that the imported drawing does not upset the symbol count in
    // CheckCommitted.
    editor.DeleteSymbol(false);
}

void CheckCommitted(TMainForm& form, TMapDoc& doc, const std::string& s0, size_t n,
                    const std::string& summary) {
    const TTemplate& t = *doc.Template;
    Check(!t.SymbolById(s0), "átnevezés: a régi azonosító maradt");
    const TSymbol* renamed = t.SymbolById("ATNEVEZETT");
    Check(renamed && t.SymbolById("ATNEVEZETT_2"), "átnevezés / másolat hiányzik");
    // The document's symbol object was made with the old id s0. The commit must rewrite its
    // reference, or it would point to a symbol that is gone.
    for (const auto& o : doc.Objects)
        if (const auto* s = dynamic_cast<const TSymbolEnt*>(o.get()); s && s->Sym != "ATNEVEZETT")
            Fail("a hivatkozás nem követte: " + s->Sym);
    // Two more than at the start: the duplicate and the symbol taken from the first map. Renaming
    // adds none, and the new and the foreign symbol were deleted.
    if (t.Symbols.size() != n + 2)
        Fail(fmt::sprintf("jelkulcsok száma: %d (%d kell)", static_cast<int>(t.Symbols.size()),
                          static_cast<int>(n + 2)));

    QImage preview(420, 420, QImage::Format_ARGB32);
    preview.fill(Qt::white);
    {
        QPainter canvas(&preview);
        // The scale makes the symbol's radius 150 pixels, inside the 210 around the centre: radius
        // 2 gives 75 pixels per unit. The floor of 0.5 prevents division by zero for a symbol
        // without extent.
        DrawSymbolPreview(canvas, *renamed, 210, 210, 150 / std::max(renamed->Radius(), 0.5), -1, false);
    }
    SaveSelfTestPicture(form, preview, "jelkulcs_szerkeszto.png");

    Check(renamed->code == "K-ATN", "kód");
    // The masking circle was added last but must stand first. Elements are drawn in order, so
    // anywhere else it would cover the symbol's own lines.
    Check(!renamed->Elems.empty() && renamed->Elems.front().mask, "takaró kör nem legalul");
    Check(summary.find("1 objektum hivatkozása átnevezve") != std::string::npos, "összegzés: " + summary);

    // The masking circle hides the line beneath the symbol, and only there.
    QImage masked(200, 200, QImage::Format_ARGB32);
    masked.fill(Qt::white);
    {
        QPainter canvas(&masked);
        canvas.setPen(QPen(QColor(255, 0, 0), 3));
        canvas.drawLine(0, 100, 200, 100);
        TMapPainter painter(canvas, *form.FViewport);
        TPaintOptions options = painter.Options();
        // The mask is filled with the background colour. White matches the image, so a hidden
        // stretch of the red line no longer reads as red.
        options.Background = 0xFFFFFF;
        painter.SetOptions(options);
        painter.SetDocument(&doc);
        painter.DrawSymbol(renamed, TScreenPt{100, 100}, 0, 1.0, 0, 0.25);
    }
    // A spot just inside the masking circle's edge, to the right of the centre at 100. If rp is
    // 37.6, pixel 138 is tested. Below 2 the circle is too small to judge; below 98 the pixel
    // stays within the 200-pixel image.
    const double rp = form.FViewport->MmToPixels(renamed->Elems.front().r - 0.1);
    // The mask drops the alpha byte, so only the colour is compared.
    const auto red = [&](int x, int y) { return (masked.pixel(x, y) & 0xFFFFFF) == 0xFF0000; };
    if (rp >= 2 && rp < 98)
        Check(!red(static_cast<int>(std::lround(rp)) + 100, 100), "takaró kör: a vonal látszik");
    Check(red(1, 100), "takaró kör: a vonal a jelen kívül is eltűnt");
}

void RunSymbolEditorSection(TMainForm& form) {
    CheckMenu(form, "mnuSymbolEditor", "mnuSymbolMenu", "acSymbolEditor",
              "jelkulcs szerkesztő: menü / action");
    if (!form.FActiveMap || !form.FActiveMap->Template || form.FMaps.empty()) Fail("nincs aktív térkép");
    const TTemplate& source = *form.FActiveMap->Template;
    if (source.Symbols.empty()) Fail("jelkulcs szerkesztő: nincs jelkulcs a sablonban");
    const std::string s0 = source.Symbols.front()->id;

    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(&source);
    auto symbol = std::make_unique<TSymbolEnt>();
    symbol->Layer = 106;
    symbol->Sym = s0;
    doc->AddObject(std::move(symbol));
    // Counted before any editing; CheckCommitted compares the final number with it.
    const size_t n = doc->Template->Symbols.size();

    // The editor is given a plain pointer to the document. Declared after it, the editor is
    // destroyed first.
    auto editor = std::make_unique<TSymbolEditorForm>(&form);
    editor->Setup(doc.get(), {form.FMaps.front().get()}, s0);
    EditSymbols(*editor, form, s0);
    RoundTripSvg(*editor);
    std::string summary;
    // The edits reach the document's template here; summary receives the text that CheckCommitted
    // searches for the renamed reference.
    editor->CommitToMap(summary, *doc);
    CheckCommitted(form, *doc, s0, n, summary);
}

// ---- section 59

bool SmartLabelOf(const TTextEnt* t, const TMapPoint& p) {
    // A smart label keeps the template and shows its evaluated text, here the point's number. It
    // is anchored exactly on the point, with the leader present but hidden.
    return t && t->Tmpl == "{$name}" && t->FlagHidden && !t->Flagged && Near(t->AnchorPoint(), {p.X, p.Y}) &&
           t->Text == p.No;
}

// Labels are looked up by id after each change instead of keeping a pointer across it. A missing
// object and one that is not a text both fail here.
TTextEnt* TextById(const TMapDoc& doc, int32_t id) {
    auto* t = dynamic_cast<TTextEnt*>(doc.FindById(id));
    if (!t) Fail("az okos felirat eltűnt");
    return t;
}

void FollowAndDrag(TMainForm& form, TMapDoc& doc, TMapPoint& c2, int32_t l2) {
    // Point and label fields are written directly in this section, so each change is given its own
    // undo step first; the loop at the section's end takes them back.
    doc.PushUndo("önteszt: átszámozás", false);
    c2.No = "OKOS1";
    form.DocChanged(&form);
    Check(TextById(doc, l2)->Text == "OKOS1", "átszámozás: " + TextById(doc, l2)->Text);

    doc.PushUndo("önteszt: pont mozgatása", false);
    c2.X += 3;
    c2.Y += 2;
    // After the coordinates are written, the document is told of the new geometry and the form of
    // the change; the label's anchor must then be at the new place, 3 right and 2 up.
    doc.ObjectGeometryChanged(&c2);
    form.DocChangedByTools();
    Check(Near(TextById(doc, l2)->AnchorPoint(), {c2.X, c2.Y}), "pont mozgatása: a K nem követte");

    doc.ClearSelection();
    form.SelectionChanged(nullptr);
    TTextEnt* label = TextById(doc, l2);
    // The position is copied, because the label is fetched anew after the drag and the old values
    // are needed for comparison.
    const TPt before{label->X, label->Y};
    const TPtArray corners = form.FTools->TextCorners(&doc, label);
    if (corners.size() < 3) Fail("felirat vonszolása: nincs befoglaló");
    // The middle of two opposite corners is the centre of the text, so the press is sure to land
    // on the label.
    const QPoint m =
        SelfTestPixel(form, {(corners[0].X + corners[2].X) / 2, (corners[0].Y + corners[2].Y) / 2});
    // Screen y grows downwards, so this is 30 pixels to the right and 20 up. Only the text may
    // move; its anchor has to stay on the point.
    const QPoint to(m.x() + 30, m.y() - 20);
    form.FTools->MouseDown(0, 0, m.x(), m.y());
    form.FTools->MouseMove(8, to.x(), to.y());
    form.FTools->MouseUp(0, 0, to.x(), to.y());
    label = TextById(doc, l2);
    Check(!Near({label->X, label->Y}, before) && Near(label->AnchorPoint(), {c2.X, c2.Y}),
          "felirat vonszolása: a K is mozdult, vagy a felirat nem");

    SelectSample(form, {label});
    // The command switches the selected label between a hidden and a visible leader, so running it
    // twice returns to the start. Flagged and FlagHidden must never be set together.
    form.MiHiddenFlag(&form);
    label = TextById(doc, l2);
    Check(label->Flagged && !label->FlagHidden && Near(label->AnchorPoint(), {c2.X, c2.Y}), "látható zászló");
    SelectSample(form, {label});
    form.MiHiddenFlag(&form);
    label = TextById(doc, l2);
    Check(label->FlagHidden && !label->Flagged, "láthatatlan zászló");
    doc.ClearSelection();
    SaveMapPicture(form, "okos_felirat.png");
}

bool HasSubmenuItem(const QMenu& menu, const QString& caption) {
    // The ampersand marks a shortcut letter in Qt menu texts and is removed before comparing. An
    // entry without a filled submenu does not count.
    for (const QAction* a : menu.actions())
        if (a->text().remove('&') == caption && a->menu() && !a->menu()->actions().isEmpty()) return true;
    return false;
}

void CheckTextDialog(TMainForm& form, TMapDoc& doc, const TTextEnt& label, const TMapPoint& c2) {
    // The dialog works on a clone, so whatever is typed or applied here leaves the map's label
    // unchanged.
    std::unique_ptr<TMapObject> copy = label.Clone();
    auto text = std::make_unique<TTextForm>(&form);
    text->Setup(doc, *copy, true);
    text->Sync(nullptr);
    const auto result = [&] { return text->lblResult->text().toStdString(); };
    Check(text->EdText->toPlainText() == "{$name}" && text->ChkHidden->isEnabled() &&
              text->ChkHidden->isChecked(),
          "Felirat ablak: sablon / láthatatlan zászló");
    // rfind with position 0 tests whether the text starts with the given words; anything may
    // follow them.
    Check(result().rfind("= OKOS1", 0) == 0, "Felirat ablak: " + result());
    Check(text->pmData->actions().size() >= 8 &&
              HasSubmenuItem(*text->pmData, QString::fromUtf8("Terület (m²)")),
          "Felirat ablak: Adat menü");
    // One unknown placeholder is enough to make the whole text impossible to evaluate, even beside
    // a valid one.
    text->EdText->setPlainText("{$name} {$nincsilyen}");
    text->Sync(nullptr);
    Check(result().rfind("Nem értékelhető", 0) == 0, "Felirat ablak: hibás helykitöltő: " + result());
    text->EdText->setPlainText("Y={$y:2}");
    text->Sync(nullptr);
    text->ApplyToText(*copy);
    text.reset();
    const auto& t = static_cast<const TTextEnt&>(*copy);
    // The placeholder $y is filled from the member X, with two decimals. Exchanging the two here
    // would make the check fail.
    Check(t.Tmpl == "Y={$y:2}" && t.Text == "Y=" + FormatFixedInv(c2.X, 2),
          "Felirat ablak: " + t.Tmpl + " / " + t.Text);
}

// Non-white pixels along the leader's line, on a 157-pixel print of a 10 m square at 1:250.
int FlagPixels(TMapDoc& doc, TPt p0) {
    TPrintArea area;
    area.Center = Plus(p0, 103, 0);
    // 40 mm at 1:250 is 10 m, so the frame spans 98 to 108 east of p0, far from the test points.
    // At 100 dots per inch, 40 / 25.4 * 100 = 157.5, hence the 157-pixel image.
    area.Width = area.Height = 40;
    area.Scale = 250;
    TOutputOptions options = DefaultOutputOptions();
    options.Dpi = 100;
    TPrintImage image(157, 157);
    image.RenderFrame({&doc}, area, options);
    const TPt paper = area.MapToPaper(Plus(p0, 101, 0));
    const int x = static_cast<int>(std::lround(paper.X * 100 / 25.4));
    const int y = static_cast<int>(std::lround(paper.Y * 100 / 25.4));
    int count = 0;
    // 62 pixels at 100 dpi are 15.7 mm or 3.9 m, so the search runs from 101 to about 104.9. It
    // thus avoids both the anchor at 100 and the text's insertion point at 106. Two pixels above
    // and below allow for rounding.
    for (int i = x; i <= x + 62; ++i)
        for (int j = y - 2; j <= y + 2; ++j)
            if (i >= 0 && j >= 0 && i < image.Width && j < image.Height &&
                (image.GetPixel(i, j) & 0xFFFFFF) != 0xFFFFFF)
                ++count;
    return count;
}

void CheckPrintedFlags(TMapDoc& doc, TTextEnt& label, TPt p0) {
    doc.PushUndo("önteszt: nyomtatás", false);
    // Anchor and text are put on one horizontal line, 6 apart, so the leader lies exactly where
    // FlagPixels looks.
    label.FlagX = p0.X + 100;
    label.FlagY = p0.Y;
    label.X = p0.X + 106;
    label.Y = p0.Y;
    label.FlagHidden = true;
    label.Flagged = false;
    doc.ObjectGeometryChanged(&label);
    const int hidden = FlagPixels(doc, p0);
    if (hidden >= 1) Fail(fmt::sprintf("nyomtatás: a láthatatlan zászló látszik (%d képpont)", hidden));
    label.FlagHidden = false;
    label.Flagged = true;
    doc.ObjectGeometryChanged(&label);
    // The same place is measured with the leader visible. This also gives the zero above its
    // meaning, as it proves that the search does hit the leader.
    Check(FlagPixels(doc, p0) > 0, "nyomtatás: a látható zászló nem látszik");
}

void RunSmartLabelSection(TMainForm& form) {
    Check(MenuOfItem(form, "mnuHiddenFlag") == "mnuTextMenu" &&
              ItemActionName(form, "mnuSmartFix") == "acSmartFix",
          "okos felirat: menü / action");
    THooksCleared hooks(form);
    TMarkedUndoStep step(form, "okos felirat");
    TMapDoc& doc = step.Doc();
    const TPt p0 = SectionOrigin(doc);
    TMapPoint* c1 = AddTestPoint(doc, p0);
    TMapPoint* c2 = AddTestPoint(doc, Plus(p0, 30, 0));
    form.DocChanged(&form);
    SetSelfTestView(form, Plus(p0, 15, 0), 250);
    doc.ClearSelection();
    // Both points are selected before the tool is chosen, so SelectTool labels them at once.
    c1->SetSelected(true);
    c2->SetSelected(true);
    const size_t n = doc.Objects.size();

    PresetLabels(form);
    form.FSelfTestSmartLabel = true;
    form.FSelfTestPointLabelResult = 1;
    {
        // Put back at the end of the block, even if SelectTool throws, so the steps that follow
        // run without the preset.
        TPutBack cleared([&form] {
            form.FSelfTestSmartLabel = false;
            form.FSelfTestPointLabelHook = nullptr;
        });
        form.SelectTool(PointLabelTool);
    }
    form.SelectTool(0);

    const std::vector<TTextEnt*> labels = NewTexts(doc, n);
    if (Added(doc, n) != 2 || labels.size() != 2)
        Fail(fmt::sprintf("pontmegírás: %d felirat (2 kell)", Added(doc, n)));
    // The labels must come in the order of the points: the first belongs to c1, the second to c2,
    // whose id is followed from here on.
    for (size_t k = 0; k < 2; ++k)
        if (!SmartLabelOf(labels[k], k == 0 ? *c1 : *c2))
            Fail(fmt::sprintf("pontmegírás: okos felirat (%s, %s)", labels[k]->Tmpl, labels[k]->Text));
    const int32_t l2 = labels[1]->Id;

    FollowAndDrag(form, doc, *c2, l2);
    CheckTextDialog(form, doc, *TextById(doc, l2), *c2);

    SelectSample(form, {TextById(doc, l2)});
    // Fixing turns the label into plain text: the template is emptied and the last evaluated text
    // stays, so the renumbering to OKOS2 below must not reach it.
    form.MiSmartFix(&form);
    Check(TextById(doc, l2)->Tmpl.empty() && TextById(doc, l2)->Text == "OKOS1", "rögzítés");
    doc.PushUndo("önteszt: átszámozás 2", false);
    c2->No = "OKOS2";
    form.DocChanged(&form);
    Check(TextById(doc, l2)->Text == "OKOS1", "rögzítés után frissült");

    CheckPrintedFlags(doc, *TextById(doc, l2), p0);
    doc.ClearSelection();
    while (doc.CanUndo() && doc.UndoCaption() != step.Marker()) MiUndo(form);
    // The helpers push several steps, so undo is repeated until the marker shows instead of a
    // fixed number of times. CanUndo ends the loop if the marker is not there, and this check then
    // fails.
    Check(doc.UndoCaption() == step.Marker(), "visszavonás után");
    form.ZoomAll();
}
} // namespace

// Ties each function to its section number in the table; the numbers must match the rows meant for
// these tests.
void InstallPointLabelSymbolSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 56, RunPointLabelSection);
    SetSectionBody(rows, 57, RunSymbolizeSection);
    SetSectionBody(rows, 58, RunSymbolEditorSection);
    SetSectionBody(rows, 59, RunSmartLabelSection);
}
