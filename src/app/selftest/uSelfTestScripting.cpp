/*
 * Drives the real main window through two self-test sections: the quick command palette, and the
 * script engine with its factory scripts. Script steps put ready answers into the form's
 * FSelfTestPoints and FSelfTestNumbers, run a procedure through RunScript, then compare the
 * objects, texts and logs it left in the map with values worked out by hand. The steps are
 * ordered: later ones build on objects, selections and layers left by earlier ones, and often
 * dereference what the check just before them has established. State shared with the application
 * is handed to TPutBack objects, which restore it when a scope ends. The two sections are hooked
 * into the section table at the end of the file.
 */
#include "app/selftest/uSelfTestScripting.h"

#include "annotate/uPtLabelPlace.h"
#include "annotate/uSketchIndex.h"
#include "app/fMain.h"
#include "app/fQuickCmd.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "data/uSmartText.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uTemplateText.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "script/fScripts.h"
#include "script/uScript.h"
#include "script/uScriptFiles.h"
#include "ui/uStringGrid.h"
#include "ui/uWindowPos.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fmt/printf.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- 96: the quick command

const TAreaCheck QuickCheck("gyors parancs");

// The result is null when the action created no palette. HideOnDeactivate stays off after this
// call; the put-back in QuickCommand turns it on again.
TQuickCmdForm* OpenQuickCmd(TMainForm& form) {
    ExecuteAction(form, "acQuickCmd");
    TQuickCmdForm* q = QuickCmdFormInstance();
    // The test drives the palette while the main window may take the focus back.
    if (q) q->HideOnDeactivate = false;
    return q;
}

// ApplyFilter is called directly so that the grid rows match the text when this returns, without
// depending on edit signals being handled first.
void TypeQuick(TQuickCmdForm& q, const std::string& text) {
    q.edSearch->setText(QString::fromStdString(text));
    q.ApplyFilter();
}

// A row past the end gives an empty string, so a list that is too short fails the comparison with
// a readable message instead of reading outside the model.
std::string QuickCell(const TQuickCmdForm& q, int32_t row, int32_t col) {
    return row < q.Grid->Model()->RowCount() ? q.Grid->Model()->Cell(row, col) : std::string();
}

// Counts hidden menus too, because actions() returns every action of the bar. The result is -1 for
// a null menu or one that is not on the bar.
int32_t MenuBarIndex(const TMainForm& form, const QMenu* menu) {
    if (!menu) return -1;
    const QList<QAction*> items = form.menuBar()->actions();
    return static_cast<int32_t>(items.indexOf(menu->menuAction()));
}

// Asks the menu's action on the bar, not the QMenu itself, since a popup counts as invisible until
// it is opened.
bool MenuShown(const QMenu* menu) {
    return menu && menu->menuAction()->isVisible();
}

// Needs an active map of the E-ING template. The palette is opened three times: for filtering, for
// starting a command and storing the position, and for checking the restored position and the last
// used command.
void QuickCommand(TMainForm& form) {
    const TAreaCheck& check = QuickCheck;
    const QAction* quick = form.Action("acQuickCmd");
    check(MenuOfItem(form, "mnuQuickCmd") == "mnuTools" &&
              ItemActionName(form, "mnuQuickCmd") == "acQuickCmd" && quick && ShortcutText(quick) == "F2",
          "menüpont / F2");
    check(CleanActionCaption("&Megnyitás...") == "Megnyitás", "parancsnév");
    struct TRank {
        std::vector<std::string> Words;
        int32_t Rank;
    };
    // A lower rank is better and 0 means no match. For "vonal lanc" in "rajz": "von" starts the
    // name (1), "lan" starts a later word (2), "ona" is inside a word (3), "raj" is found only in
    // the category (4). Several words take the worst rank of theirs, so "von" + "lan" gives 2, and
    // one word without a match makes the whole result 0.
    for (const TRank& r : {TRank{{"von"}, 1}, TRank{{"lan"}, 2}, TRank{{"ona"}, 3}, TRank{{"raj"}, 4},
                           TRank{{"von", "lan"}, 2}, TRank{{"von", "zz"}, 0}})
        check(QuickCmdMatchScore("vonal lanc", "rajz", "", r.Words) == r.Rank, "rangsor");

    if (!form.FActiveMap || !form.FActiveMap->Template) Fail("gyors parancs: nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    form.SelectTool(0);
    const int32_t layer = doc.ActiveLayer;
    const bool enabled = WindowPosEnabled;
    const std::vector<TWindowBounds> stored = AppSettings.WindowBounds;
    // The old values are captured by copy, before anything below changes them. The form and the
    // map are captured by reference, so both must outlive this function's scope.
    const TPutBack putBack([&form, &doc, layer, enabled, stored] {
        if (TQuickCmdForm* q = QuickCmdFormInstance()) {
            q->hide();
            q->HideOnDeactivate = true;
        }
        WindowPosEnabled = enabled;
        AppSettings.WindowBounds = stored;
        form.SelectTool(0);
        doc.ActiveLayer = layer;
    });
    // Picks the first unlocked layer that accepts lines, because the test later starts the line
    // tool on the active layer. Without such a layer the active one stays.
    for (const auto& l : doc.Template->Layers)
        if ((l->geometry == lgAny || l->geometry == lgLine) && !l->locked) {
            doc.ActiveLayer = l->no;
            break;
        }
    // With no stored bounds the palette cannot open at a position kept from earlier use, which the
    // position checks below would otherwise inherit.
    AppSettings.WindowBounds.clear();

    TQuickCmdForm* q = OpenQuickCmd(form);
    check(q && q->isVisible() && q->focusWidget() == q->edSearch, "nincs ablak");
    const int32_t commands = q->Grid->Model()->RowCount();
    // Passes from 100 rows up: 99 + 1 is not above 100, 100 + 1 is.
    check(commands + 1 > 100, fmt::format("parancsok: {}", commands));
    TypeQuick(*q, "vo");
    check(QuickCell(*q, 0, 0) == "Vonal" && QuickCell(*q, 0, 1) == "Rajz" &&
              q->SelectedAction() == form.Action("acToolLine"),
          "vo: " + QuickCell(*q, 0, 0));
    check(QuickCell(*q, 1, 0).rfind("Vonal", 0) == 0, "vo, 2. sor: " + QuickCell(*q, 1, 0));
    // The search ignores both case and accents: the unaccented capitals must find "Névjegy".
    TypeQuick(*q, "NEVJEGY");
    check(QuickCell(*q, 0, 0) == "Névjegy", "ékezet nélkül: " + QuickCell(*q, 0, 0));
    // Each typed word is matched separately, so two word beginnings are enough to find "Összes
    // mentése".
    TypeQuick(*q, "osszes ment");
    check(QuickCell(*q, 0, 0) == "Összes mentése", "több szó: " + QuickCell(*q, 0, 0));

    check(MenuShown(form.mnuEing) && MenuShown(form.mnuArea) && !MenuShown(form.mnuCondo),
          "nem E-ING térkép az aktív");
    const int32_t area = MenuBarIndex(form, form.mnuArea);
    // The three menus must be direct neighbours. As MenuBarIndex counts hidden menus, even a
    // hidden one between them would break the order.
    check(area >= 0 && MenuBarIndex(form, form.mnuSketch) == area + 1 &&
              MenuBarIndex(form, form.mnuEing) == area + 2,
          "a Terület / Vázrajz / E-ING menü sorrendje");
    // Commands carry the name of their menu group in the "category" property. Those of another
    // template must be hidden and those of the active one visible; other categories are not
    // examined.
    for (const QAction* a : form.FActions) {
        const QString category = a->property("category").toString();
        if (category == "Társasház")
            check(!a->isVisible(), "idegen sablon parancsa látható: " + a->objectName().toStdString());
        else if (category == "E-ING" || category == "Terület" || category == "Vázrajz")
            check(a->isVisible(), "az E-ING sablon parancsa rejtett: " + a->objectName().toStdString());
    }
    // An empty search lists everything on offer, so this walks the whole list for commands that
    // belong to another template.
    TypeQuick(*q, "");
    for (int32_t r = 0; r < q->Grid->Model()->RowCount(); ++r)
        check(QuickCell(*q, r, 1) != "Társasház",
              "idegen sablon parancsa a listában: " + QuickCell(*q, r, 0));
    TypeQuick(*q, "qqxyzw");
    check(q->Grid->Model()->RowCount() == 0 && !q->SelectedAction() && q->SelectedScript().empty() &&
              q->lblInfo->text() == "Nincs találat.",
          "nincs találat");
    // Enter on an empty list closes the palette and starts nothing, so the tool is still the 0
    // selected at the start.
    q->FormKeyDown(Qt::Key_Return);
    check(!q->isVisible() && form.FTools->Tool == 0, "Enter találat nélkül");

    q = OpenQuickCmd(form);
    TypeQuick(*q, "vo");
    // One Down and two Ups: the second Up is pressed on the top row and must stay on row 0.
    q->FormKeyDown(Qt::Key_Down);
    check(q->Grid->CurrentDataRow() == 1, "le nyíl");
    q->FormKeyDown(Qt::Key_Up);
    q->FormKeyDown(Qt::Key_Up);
    check(q->Grid->CurrentDataRow() == 0, "fel nyíl");
    QApplication::processEvents();
    form.SnapshotWindow(q, "quickcmd");

    // Storing window positions has to be on here, because the checks below read back what closing
    // the palette saved.
    WindowPosEnabled = true;
    QRect work;
    // Without a known work area a square far larger than a screen is used, so the clamping below
    // changes nothing.
    if (!WorkAreaNear(form.frameGeometry().center(), work)) work = QRect(-100000, -100000, 200000, 200000);
    const QRect mainFrame = WindowFrame(&form), frame = WindowFrame(q);
    // Puts the palette 50 px right of and 40 px below the main window's corner, clamped to the
    // work area. With a work area ending at x = 1919, a palette 400 wide and the main window at
    // 1600, x is min(1650, 1519) = 1519. The known offset is what the saved bounds are compared
    // with.
    SetWindowFrame(
        q, QRect(QPoint(std::min(std::max(mainFrame.x() + 50, work.left()), work.right() - frame.width()),
                        std::min(std::max(mainFrame.y() + 40, work.top()), work.bottom() - frame.height())),
                 frame.size()));
    // The top hit for "vo" is the line command, so Enter must both hide the palette and switch to
    // tool 3. Hiding also stores the position.
    q->FormKeyDown(Qt::Key_Return);
    check(!q->isVisible() && form.FTools->Tool == 3, "Enter: a vonal rajzolás nem indult");
    TWindowBounds b;
    const bool kept = GetWindowBounds("TQuickCmdForm", b);
    // Bounds are saved relative to the main window's frame, not the screen: an unclamped palette
    // is stored as (50, 40).
    const QPoint offset = WindowFrame(q).topLeft() - WindowFrame(&form).topLeft();
    check(kept && b.x == offset.x() && b.y == offset.y(), fmt::format("relatív tárolás: {}, {}", b.x, b.y));
    check(MainRelativeBounds(q, b).topLeft() == WindowFrame(q).topLeft(), "relatív visszaállítás");
    // The stored offset is shifted by 7 and 5 so that reopening there proves the saved value was
    // read; a window that merely stayed in place would fail.
    b.x += 7;
    b.y += 5;
    PutWindowBounds(b);
    const QPoint expected = MainRelativeBounds(q, b).topLeft();
    q = OpenQuickCmd(form);
    const QPoint shown = WindowFrame(q).topLeft();
    check(q->isVisible() && shown == expected, fmt::format("megjelenés a tárolt eltolással: {}, {} <> {}, {}",
                                                           shown.x(), shown.y(), expected.x(), expected.y()));
    // With no search text the last command used comes first, here the line tool started by Enter
    // above.
    check(q->edSearch->text().isEmpty() && q->SelectedAction() == form.Action("acToolLine"),
          "legutóbbi: " + QuickCell(*q, 0, 0));
    // Esc only closes the palette; the tool started earlier must remain 3.
    q->FormKeyDown(Qt::Key_Escape);
    check(!q->isVisible() && form.FTools->Tool == 3, "Esc");
}

// ---- 104: scripting

const TAreaCheck ScriptCheck("szkriptek");

// Joins with CRLF and adds none at the end: "a", "b" gives "a\r\nb". The line numbers expected in
// ScriptRunErrors count these entries from 1.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* l : lines) text += (text.empty() ? "" : "\r\n") + std::string(l);
    return text;
}

// Makes a ready answer for a point request, without height. Note the axes: dy is added to X and dx
// to Y, so Answer(o, 10, 3) lies at X + 10, Y + 3.
TPoint3 Answer(TPt origin, double dy, double dx) {
    return TPoint3{origin.X + dy, origin.Y + dx, 0, false};
}

// The same answer with a height, marked as valid.
TPoint3 Answer(TPt origin, double dy, double dx, double z) {
    return TPoint3{origin.X + dy, origin.Y + dx, z, true};
}

// Three decimals, the form in which FSelfTestPointLog records coordinates.
std::string Inv3(double v) {
    return FormatFloatInv(v, 3);
}

std::unique_ptr<TTemplate> FactoryTemplate(const std::string& file) {
    auto t = std::make_unique<TTemplate>();
    t->LoadFromFile(FactoryTemplatePath(file));
    return t;
}

// QuickCommandFindsScript expects exactly this path before the "|" in the palette's selected
// script, so both sides must build it alike.
std::string FactoryScriptPath(const std::string& name) {
    return (std::filesystem::path(FactoryScriptsFolder()) / (name + ".pas")).string();
}

// The objects of doc from index from on, of class T, in list order.
template <class T> std::vector<T*> NewOfClass(const TMapDoc& doc, size_t from) {
    // New objects are appended to the list, so passing the count taken before a run as from
    // selects what that run made. The pointers are not owned and go stale once the object is
    // removed or replaced, for instance by an undo. Derived classes match too.
    std::vector<T*> found;
    for (size_t i = from; i < doc.Objects.size(); ++i)
        if (auto* o = dynamic_cast<T*>(doc.Objects[i].get())) found.push_back(o);
    return found;
}

void NamespacesAndPrePass(const std::string& faText, TTemplate& design, TTemplate& condo) {
    const TAreaCheck& check = ScriptCheck;
    // Namespaces are read from the comments ahead of the code, split at commas, trimmed and put in
    // lower case.
    check(ScriptNamespaces(Lines({"{ megjegyzés }", "// namespace: Tervezesi, eing28", "begin end."})) ==
              std::vector<std::string>{"tervezesi", "eing28"},
          "névtér felismerése");
    // The same words in a comment after "begin" do not count.
    check(ScriptNamespaces("begin { namespace: x } end.").empty(), "névtér a kód belsejében");
    // A call with two arguments is renamed to GetMapPointFrom; others stay. Only top-level commas
    // separate arguments: 'x, y', p1 is two, and so is 'x', Point2(f(1, 2), 3), despite the commas
    // inside. The string '(z' must not upset the bracket count, calls in comments are left alone,
    // and 'x', [a, b], c has three arguments and is kept.
    const std::string rewritten =
        PreprocessScriptSource(Lines({"a := GetMapPoint('x, y', p1);", "b := getmappoint ( '(z' );",
                                      "c := GetMapPoint('x', Point2(f(1, 2), 3)); { GetMapPoint(a, b) } d := "
                                      "GetMapPoint('x', [a, b], c);"}));
    check(rewritten == Lines({"a := GetMapPointFrom('x, y', p1);", "b := getmappoint ( '(z' );",
                              "c := GetMapPointFrom('x', Point2(f(1, 2), 3)); { GetMapPoint(a, b) } d := "
                              "GetMapPoint('x', [a, b], c);"}),
          "opcionális paraméter: " + rewritten);
    const std::string nsA = ScriptNamespaceOfMap(&design), nsB = ScriptNamespaceOfMap(&condo);
    check(nsA == "tervezesi" && nsB == "tarsashaz", "a térkép névtere: " + nsA + " / " + nsB);
    std::string message;
    // The script names the tervezesi namespace, so the condominium map must refuse it and the
    // message must say which one is needed. A script that names none is accepted.
    check(!CheckScriptNamespace(faText, &condo, message) && Contains(message, "tervezesi"),
          "a fa szkript társasházi térképen");
    check(CheckScriptNamespace(faText, &design, message), "a fa szkript tervezési térképen: " + message);
    check(CheckScriptNamespace("begin end.", &condo, message), "névtér nélküli szkript");
}

// RunScript reports the failing line counted from 1, for errors found while compiling as well as
// while running.
void ScriptRunErrors(TMainForm& form) {
    const TAreaCheck& check = ScriptCheck;
    std::string message;
    int32_t line = 0;
    // x is never declared, so compiling stops on the second entry.
    bool ok = form.RunScript("hibás", Lines({"begin", "  x := 1;", "end."}), "", message, line);
    check(!ok && line == 2, fmt::sprintf("fordítási hiba: %d. sor (%s)", line, message));
    ok = form.RunScript("ns", Lines({"{ namespace: tarsashaz }", "begin end."}), "", message, line);
    check(!ok && Contains(message, "tarsashaz"), "névtér-ütközés: " + message);
    ok = form.RunScript("nulla", Lines({"var i: Integer;", "begin", "  i := 0;", "  i := 10 div i;", "end."}),
                        "", message, line);
    check(!ok && line == 4, fmt::sprintf("futási hiba: %d. sor (%s)", line, message));
}

// Runs both tree commands, each fed with two trunk edges and one crown edge, then undoes them. The
// map ends with as many objects as it had on entry, which the next steps rely on.
void TreeCommands(TMainForm& form, TMapDoc& doc, TPt o, const std::string& faText) {
    const TAreaCheck& check = ScriptCheck;
    std::string message;
    int32_t line = 0;
    const size_t before = doc.Objects.size();
    form.FSelfTestPointLog.clear();
    // Trunk edges at (0, 0) and (0.4, 0) give a centre at (0.2, 0) and a mean height of (100 +
    // 101) / 2 = 100.5. The crown edge at (0.2, 3) is 3 m from that centre, which is the radius.
    form.FSelfTestPoints = {Answer(o, 0, 0, 100), Answer(o, 0.4, 0, 101), Answer(o, 0.2, 3)};
    check(form.RunScript("fa.Fa_Lombos_3pont", faText, "Fa_Lombos_3pont", message, line),
          "Fa_Lombos_3pont: " + message);
    // These points have no height, so the tree must have none either. The centre is (10.3, 0) and
    // the crown radius 14.3 - 10.3 = 4.
    form.FSelfTestPoints = {Answer(o, 10, 0), Answer(o, 10.6, 0), Answer(o, 14.3, 0)};
    check(form.RunScript("fa.Fa_Tulevelu_3pont", faText, "Fa_Tulevelu_3pont", message, line),
          "Fa_Tulevelu_3pont: " + message);
    const auto yx = [o](double dy, double dx) { return Inv3(o.X + dy) + ";" + Inv3(o.Y + dx) + " "; };
    // The log covers both runs. A command's first request has no rubber band and logs nothing; the
    // second starts from the first trunk edge, the third from the computed centre, hence 0 and
    // 0.2, then 10 and 10.3.
    check(form.FSelfTestPointLog == yx(0, 0) + yx(0.2, 0) + yx(10, 0) + yx(10.3, 0),
          "fa: gumiszál kiinduló pontjai: " + form.FSelfTestPointLog);
    const auto symbols = NewOfClass<TSymbolEnt>(doc, before);
    const auto circles = NewOfClass<TArcEnt>(doc, before);
    const int32_t added = static_cast<int32_t>(doc.Objects.size() - before);
    // Each run leaves a symbol, a circle and one further object, so two runs add six.
    check(symbols.size() == 2 && circles.size() == 2 && added == 6,
          fmt::sprintf("fa: %d jelkulcs, %d kör, %d új objektum", int32_t(symbols.size()),
                       int32_t(circles.size()), added));
    const TSymbolEnt& first = *symbols[0];
    const TSymbol* firstSym = doc.Template->SymbolById(first.Sym);
    // If the template does not know the id, the raw id stands in for the code, so the failure
    // message still shows what was stored.
    const std::string firstCode = firstSym ? firstSym->code : first.Sym;
    check(
        firstCode == "FaLombos" && first.Layer == 9 &&
            std::hypot(first.X - (o.X + 0.2), first.Y - o.Y) <= 1e-6 && first.HasZ &&
            std::abs(first.Z - 100.5) <= 1e-9,
        fmt::sprintf("fa: első jelkulcs %s, réteg %d, Z %s", firstCode, first.Layer, FormatDecimal(first.Z)));
    const TSymbol* secondSym = doc.Template->SymbolById(symbols[1]->Sym);
    check(secondSym && secondSym->code == "FaTulevelu" && !symbols[1]->HasZ,
          "fa: a második (tűlevelű, magasság nélküli) fa");
    check(std::abs(circles[0]->Radius - 3) <= 1e-6,
          "fa: első kör sugara " + FormatDecimal(circles[0]->Radius));
    const std::string kindA = doc.GetFieldValue(&first, "OBJ_FELS"),
                      kindB = doc.GetFieldValue(circles[0], "OBJ_FELS");
    check(kindA == "fa" && kindB == "fa", "fa: típus " + kindA + " / " + kindB);
    check(std::abs(circles[1]->Radius - 4) <= 1e-6,
          "fa: második kör sugara " + FormatDecimal(circles[1]->Radius));
    // The circle's first point is its centre. It has to coincide with the symbol and carry the
    // same mean height.
    const TMapPoint* centre = circles[0]->Pts.empty() ? nullptr : doc.FindPointById(circles[0]->Pts[0]);
    check(centre && std::hypot(centre->X - first.X, centre->Y - first.Y) <= 1e-6 && centre->HasZ &&
              std::abs(centre->Z - 100.5) <= 1e-9,
          "fa: a kör középpontja");
    const std::string status = form.StatusPanelText(3);
    // The status bar counts the last run only: three new elements, not six.
    check(Contains(status, "3 új elem"), "fa: állapotsor: " + status);
    const std::string caption = doc.UndoCaption();
    check(caption == "Szkript: fa.Fa_Tulevelu_3pont", "visszavonás felirata: " + caption);
    // One undo step a run: undoing the second run leaves the first tree's three objects.
    doc.Undo();
    form.DocChanged(&form);
    const int32_t left = static_cast<int32_t>(doc.Objects.size() - before);
    check(left == 3, fmt::sprintf("visszavonás: %d objektum maradt", left));
    // Stops as soon as the count is back to the start, so earlier undo steps are not touched; the
    // limit of three ends the loop if undo has no effect.
    for (int32_t i = 0; i < 3 && doc.Objects.size() > before; ++i) doc.Undo();
    form.DocChanged(&form);
    check(doc.Objects.size() == before, "visszavonás: a fák nem tűntek el");
}

// Runs one script that calls a range of API functions and then fails on purpose. What it made
// before the error stays in the map and is checked; what follows the error must not have run.
void ApiScript(TMainForm& form, TMapDoc& doc, TPt o) {
    const TAreaCheck& check = ScriptCheck;
    form.DocChanged(&form);
    form.FSelfTestPoints = {Answer(o, 0, 0), Answer(o, 0, 4)};
    // The ready number 7 must win over the default 2.5 that the script passes to GetNumber.
    form.FSelfTestNumberOk = true;
    form.FSelfTestNumber = 7;
    form.FSelfTestNumbers.clear();
    form.FSelfTestMessageLog.clear();
    const size_t before = doc.Objects.size();
    const std::string text = Lines({
        "var a, b: TPoint3; r: Double; o: Integer;",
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
        "  Message(FmtNum(Dist(a, b), 3) + '|' + FmtNum(r, 1) + '|' + FmtNum(RadToDeg(ArcTan2(1, 1)), 1) + "
        "'|' + "
        "FmtNum(GetMapScale, 1));",
        "  AddSymbol(a, 0, 'nincsilyen');",
        "  AddPoint(a, 'T2', '');",
        "end.",
    });
    std::string message;
    int32_t line = 0;
    const bool ok = form.RunScript("teszt", text, "", message, line);
    check(!ok && Contains(message, "nincsilyen"), "hibás jelkulcsnév: " + message);
    // The points are 4 m apart, giving 4.000; the number answer is 7.0; ArcTan2(1, 1) is 45.0
    // degrees; the last item is the map scale divided by 1000, so 500 would print 0.5. Every
    // message ends with CRLF in the log.
    const std::string expected =
        "4.000|7.0|45.0|" + FormatFixedInv(doc.Template->mapScale / 1000.0, 1) + "\r\n";
    check(form.FSelfTestMessageLog == expected, "Message: " + form.FSelfTestMessageLog);
    // The text holds an en dash and "ő", characters beyond Latin-1, so it shows whether script
    // strings pass through without loss.
    for (const TTextEnt* t : NewOfClass<TTextEnt>(doc, before))
        check(t->Text == "Tölgyfa – ő", "ékezetes felirat: " + t->Text);
    bool t1 = false;
    for (const TMapPoint* p : NewOfClass<TMapPoint>(doc, before)) {
        // T2 is created after the unknown symbol name, so finding it would mean the script went on
        // after the error.
        check(p->No != "T2", "a hiba utáni utasítás lefutott");
        t1 = t1 || (p->No == "T1" && p->Code == "fa");
    }
    check(t1, "AddPoint: nincs T1 pont");
    bool meret = false;
    for (const TSymbolEnt* s : NewOfClass<TSymbolEnt>(doc, before))
        meret = meret || doc.GetFieldValue(s, "MERET") == "4.00";
    check(meret, "AddSymbol + SetField: nincs MERET = 4.00 mezős jel");
    bool polyline = false;
    // TPolyEnt is used for open lines and polygons alike, so the kind has to be tested as well.
    for (const TPolyEnt* l : NewOfClass<TPolyEnt>(doc, before))
        polyline = polyline || l->GetKind() == okPolyline;
    check(polyline, "AddLine: nincs vonal");
    // ScriptPointInput is given this point and dereferences the lookup, so it must have survived
    // the undo steps.
    check(doc.NearestPoint(TPt{o.X - 20, o.Y}, 1e-6, 0) != nullptr, "a 9101 pont eltűnt");
}

// Tries the three ways a point request can end: a click, Esc and the right mouse button. The point
// must be the current object in the map and have the height 111.5 set in Scripting.
void ScriptPointInput(TMainForm& form, const TMapPoint& point) {
    const TAreaCheck& check = ScriptCheck;
    const TPt at{point.X, point.Y};
    SetSelfTestView(form, at, 200);
    form.RefreshView(false);
    TEditTools& tools = *form.FTools;
    const int32_t mask = tools.SnapMask;
    const TPutBack putBack([&tools, mask] { tools.SnapMask = mask; });
    tools.SnapMask = 1;
    tools.BeginScriptPointInput("önteszt", true, TPt{at.X - 5, at.Y});
    check(tools.ScriptInput, "pontbekérés: nem indult");
    const QPoint pixel = SelfTestPixel(form, at);
    // The click lands 2 and 1 pixels off the point. A result equal to the point's own coordinates
    // within 1e-9 can then only come from snapping.
    const QPoint near = pixel + QPoint(2, 1);
    tools.MouseMove(0, near.x(), near.y());
    tools.MouseDown(0, 0, near.x(), near.y());
    tools.MouseUp(0, 0, near.x(), near.y());
    check(!tools.ScriptInput && tools.ScriptResultOk && tools.ScriptResultId == point.Id &&
              tools.ScriptResultHasZ && std::abs(tools.ScriptResultZ - 111.5) <= 1e-9 &&
              std::hypot(tools.ScriptResult.X - at.X, tools.ScriptResult.Y - at.Y) <= 1e-9,
          "pontbekérés: illesztés meglévő pontra");
    tools.BeginScriptPointInput("önteszt", false, TPt{});
    tools.KeyDown(27, 0);
    check(!tools.ScriptInput && !tools.ScriptResultOk, "pontbekérés: Esc");
    tools.BeginScriptPointInput("önteszt", false, TPt{});
    // Cleared first, so that finding it set afterwards proves this right click was consumed by the
    // request. The click goes through the form's handler, not straight to the tool.
    form.FRightClickUsed = false;
    form.MapMouseDown(form.FMapControl, 1, 0, pixel.x(), pixel.y());
    // The outcome is read before the button is released but checked after it, so a failing check
    // does not leave the button pressed.
    const bool ended = !tools.ScriptInput && !tools.ScriptResultOk && form.FRightClickUsed;
    form.MapMouseUp(form.FMapControl, 1, 0, pixel.x(), pixel.y());
    check(ended, "pontbekérés: jobb gomb");
}

void ScriptsWindow(TMainForm& form, const TScriptEntry& lombos) {
    const TAreaCheck& check = ScriptCheck;
    form.MiScripts(&form);
    TScriptsForm* w = ScriptsWindowInstance();
    check(w != nullptr, "az ablak nem nyílt meg");
    // Pending events are handled after closing, so work the window has queued is done before the
    // next step.
    const TPutBack closeIt([w] {
        w->close();
        QApplication::processEvents();
    });
    check(!w->EditorOpen(), "a szerkesztő alapból nyitva");
    int32_t found = -1;
    // Looks for the factory command by name, namespace and origin. Fa_3pont is the procedure both
    // commands share and must not be offered; the name "Fa_Lombos_3pont" does not contain that
    // text, so the two are not confused.
    for (int32_t r = 0; r < w->Grid->Model()->RowCount(); ++r) {
        check(!Contains(w->Grid->Model()->Cell(r, 0), "Fa_3pont"), "a közös eljárás a listában");
        if (found < 0 && w->Grid->Model()->Cell(r, 0) == "fa.Fa_Lombos_3pont" &&
            w->Grid->Model()->Cell(r, 1) == "tervezesi" && w->Grid->Model()->Cell(r, 2) == "gyári")
            found = r;
    }
    check(found >= 0, "az ablakban nincs fa.Fa_Lombos_3pont");
    w->Grid->SetCurrentDataRow(found);
    w->ShowRowDescription();
    const std::string description = w->lblDesc->text().toStdString();
    check(description == "Lombos fa: törzs két széle, korona széle", "leírás: " + description);
    w->SetEditorVisible(true);
    check(w->EditorOpen() && Contains(w->Memo->toPlainText().toStdString(), "procedure Fa_Lombos_3pont;") &&
              w->edName->text() == "fa",
          "szerkesztő: a parancs fájlja");
    // Opening the editor must place the caret on the line where the procedure starts, as found by
    // listing the commands in Scripting.
    check(w->EditorCaretLine() == lombos.Line,
          fmt::sprintf("szerkesztő: a kurzor a %d. sorban (várt: %d)", w->EditorCaretLine(), lombos.Line));
    w->show();
    w->raise();
    w->activateWindow();
    if (w->Memo->isEnabled() && w->Memo->isVisible()) w->Memo->setFocus();
    QApplication::processEvents();
    // The desktop may refuse to activate a window. The key checks make sense only when the editor
    // really has the focus, so otherwise they are skipped with a note in the log.
    if (QApplication::activeWindow() == w && w->focusWidget() == w->Memo) {
        // 46 is the key code of Delete and 90 that of Z. The main window must not claim them as
        // shortcuts while the text editor has the focus.
        check(!form.IsShortcut(46, 0), "a szerkesztő Delete-jét a főablak kapta el");
        check(!form.IsShortcut(90, 0), "a szerkesztő Z-jét a főablak kapta el");
    } else {
        form.FSelfTestLog.push_back("     (a szerkesztő billentyűi: az ablak nem lett aktív, kihagyva)");
    }
    w->SetEditorVisible(false);
    check(!w->EditorOpen(), "a szerkesztő nem csukódott be");
}

void QuickCommandFindsScript(TMainForm& form) {
    form.MiQuickCmd(&form);
    TQuickCmdForm* q = QuickCmdFormInstance();
    // Registered before the null check below, which is why the lambda tests the pointer itself.
    const TPutBack hideIt([q] {
        if (q) q->hide();
    });
    if (!q) Fail("szkriptek: gyors parancs: nincs ablak");
    q->edSearch->setText("fa tulevelu");
    q->ApplyFilter();
    const std::string cell = QuickCell(*q, 0, 0);
    // Scripts appear in the palette as "Szkript: file.procedure", found without accents like other
    // commands. Their selection is the file path and the procedure joined by "|".
    ScriptCheck(q->Grid->Model()->RowCount() > 0 && cell == "Szkript: fa.Fa_Tulevelu_3pont" &&
                    q->SelectedScript() == FactoryScriptPath("fa") + "|Fa_Tulevelu_3pont",
                "gyors parancs: " + cell);
}

// ---- 104, last step: the factory script library

const TAreaCheck LibraryCheck("szkriptkönyvtár");

// Runs one procedure of a factory script on the active map and turns a failure into a test failure
// with its message. Ready answers and the selection must be set before the call.
void RunLibrary(TMainForm& form, const std::string& file, const std::string& procedure) {
    const std::string caption = file + "." + procedure;
    std::string message;
    int32_t line = 0;
    if (!form.RunScript(caption, LoadScriptText(FactoryScriptPath(file)), procedure, message, line))
        LibraryCheck.Fail(caption + ": " + message);
}

// Compares the symbol's code from the template, not the id stored in the object; symbols missing
// from the template are not counted.
int32_t SymbolsOn(const TMapDoc& doc, int32_t layer, const std::string& code) {
    int32_t n = 0;
    for (const TSymbolEnt* s : NewOfClass<TSymbolEnt>(doc, 0)) {
        const TSymbol* sym = doc.Template->SymbolById(s->Sym);
        n += s->Layer == layer && sym && sym->code == code;
    }
    return n;
}

// A null text counts every text on the layer; the overload below takes the text to look for.
int32_t TextsOn(const TMapDoc& doc, int32_t layer, const std::string* text = nullptr) {
    int32_t n = 0;
    for (const TTextEnt* t : NewOfClass<TTextEnt>(doc, 0))
        n += t->Layer == layer && (!text || t->Text == *text);
    return n;
}

int32_t TextsOn(const TMapDoc& doc, int32_t layer, const std::string& text) {
    return TextsOn(doc, layer, &text);
}

// Returns the first match in list order or null. The object belongs to the map, and callers may
// change it or remove it.
TTextEnt* TextOn(const TMapDoc& doc, int32_t layer, const std::string& text) {
    for (TTextEnt* t : NewOfClass<TTextEnt>(doc, 0))
        if (t->Layer == layer && t->Text == text) return t;
    return nullptr;
}

// Offsets follow the same axes as Answer: dy goes to X, dx to Y. Without a code the point keeps
// whatever it was created with.
TMapPoint* SketchPoint(TMapDoc& doc, TPt o, double dy, double dx, const std::string& no,
                       const std::string& code) {
    TMapPoint* p = AddSamplePoint(doc, TPt{o.X + dy, o.Y + dx}, 6, no);
    if (!p) LibraryCheck.Fail("a(z) " + no + " pont nem jött létre");
    if (!code.empty()) p->Code = code;
    return p;
}

// User scripts are skipped, so one with the same name cannot satisfy the test. A factory script
// with an error fails at once, even if it is neither of the two looked for. Vazlat_Mind must be
// the fourth command, index 3.
bool LibraryScriptsListed(const TScriptInfoArray& scripts) {
    bool vazlat = false, condo = false;
    for (const TScriptInfo& s : scripts) {
        if (s.IsUser) continue;
        if (!s.Error.empty()) LibraryCheck.Fail(s.Name + ": " + s.Error);
        const std::string ns = s.Namespaces.empty() ? std::string() : s.Namespaces.front();
        vazlat = vazlat || (s.Name == "vazlat" && s.Commands.size() == 8 &&
                            s.Commands[3].Name == "Vazlat_Mind" && ns == "eing");
        condo = condo || (s.Name == "tarsashaz" && s.Commands.size() == 5 && ns == "tarsashaz");
    }
    return vazlat && condo;
}

// When the expected commands are missing, the failure message lists everything found, user scripts
// included, to show what differs.
void ListLibrary() {
    const TScriptInfoArray scripts = ListAllScripts();
    if (LibraryScriptsListed(scripts)) return;
    std::string listed = "a vazlat / tarsashaz szkript parancsai:";
    for (const TScriptInfo& s : scripts) {
        listed += fmt::sprintf(" %s (%d parancs", s.Name, int32_t(s.Commands.size()));
        if (s.Commands.size() > 3) listed += ", 4.: " + s.Commands[3].Name;
        if (!s.Namespaces.empty()) listed += ", névtér: " + s.Namespaces.front();
        if (s.IsUser) listed += ", saját";
        listed += ")";
    }
    LibraryCheck.Fail(listed);
}

struct TSketchMap {
    std::vector<TMapPoint*> Points;
    TPolyEnt* Line = nullptr;
};

// Here s is the ground length in metres of one millimetre on paper (0.5 at 1:500), and l is the
// expected text of the distance between points 301 and 302.
void SketchOfBaseMapSurveyAndSettingOut(TMainForm& form, TPt o, double s, const std::string& l) {
    const TAreaCheck& check = LibraryCheck;
    TSelfTestDocument test(form, "eing_28.velms", "Vázlat önteszt");
    TMapDoc& doc = test.Doc();
    struct TP {
        const char* No;
        double Dy, Dx;
        const char* Code;
    };
    std::vector<int32_t> ids;
    for (const TP& p : {TP{"1", 0, 0, ""}, TP{"2", 20, 0, ""}, TP{"3", 20, 20, ""}, TP{"4", 0, 20, ""},
                        TP{"5", 40, 0, ""}, TP{"6", 40, 20, ""}, TP{"201", 5, -3, ""}, TP{"202", 15, -3, ""},
                        TP{"301", 0.05, 0.02, "43"}, TP{"302", 19.97, 0.04, "43"}})
        ids.push_back(SketchPoint(doc, o, p.Dy, p.Dx, p.No, p.Code)->Id);
    AddSampleLine(doc, okPolygon, 20, {ids[0], ids[1], ids[2], ids[3]});
    AddSampleLine(doc, okPolygon, 20, {ids[1], ids[4], ids[5], ids[2]});
    AddSampleLine(doc, okPolyline, 106, {ids[6], ids[7]});
    doc.ClearSelection();
    form.DocChanged(&form);
    size_t before = doc.Objects.size();
    RunLibrary(form, "vazlat", "Vazlat_Mind");
    {
        const int32_t zero = SymbolsOn(doc, 101, "MV_Nullkor"), lengths = TextsOn(doc, 101, "20.00"),
                      texts = TextsOn(doc, 101);
        // Six corners give six circles and six numbers. The plots have eight sides, but the shared
        // one is labelled once, so there are seven lengths of 20.00 and 6 + 7 = 13 texts.
        check(zero == 6 && lengths == 7 && texts == 13,
              fmt::sprintf("alaptérkép: %d nullkör, %d hossz, %d felirat", zero, lengths, texts));
        const int32_t crosses = SymbolsOn(doc, 102, "MV_Kereszt"), onSite = TextsOn(doc, 102);
        // Points 201 and 202 each get a cross and a number, and the line between them one length,
        // making three texts.
        check(crosses == 2 && TextsOn(doc, 102, "10.00") == 1 && TextOn(doc, 102, "201") && onSite == 3,
              fmt::sprintf("helyszíni mérés: %d kereszt, %d felirat", crosses, onSite));
        const int32_t stakes = SymbolsOn(doc, 103, "MV_Karo"), setOut = TextsOn(doc, 103),
                      numbers = TextsOn(doc, 111);
        // The two stakes get their distance on layer 103, while their numbers go to layer 111.
        check(stakes == 2 && TextsOn(doc, 103, l) == 1 && TextOn(doc, 111, "302") &&
                  !TextOn(doc, 103, "302") && setOut == 1 && numbers == 2,
              fmt::sprintf("kitűzés: %d karó, %d felirat a 103-on, %d a 111-en", stakes, setOut, numbers));
        const int32_t added = static_cast<int32_t>(doc.Objects.size() - before);
        // 6 + 13 on the base map, 2 + 3 for the survey and 2 + 1 + 2 for setting out add up to 29.
        check(added == 29, fmt::sprintf("%d új objektum (29 helyett)", added));
    }
    // Both drawing types must show layers 103 and 20. "Kitűzési vázlat" shows the numbers on 111
    // too, while "Kitűzési vázrajz" shows none of the five layers listed.
    int32_t views = 0;
    for (const auto& v : doc.Template->Views) {
        if (!v->changes || !LayerListMatches(103, v->layers) || !LayerListMatches(20, v->layers)) continue;
        bool none = true;
        for (int32_t layer : {111, 101, 102, 104, 106}) none = none && !LayerListMatches(layer, v->layers);
        views += (v->name == "Kitűzési vázlat" && LayerListMatches(111, v->layers)) ||
                 (v->name == "Kitűzési vázrajz" && none);
    }
    check(views == 2, "a Kitűzési vázlat / Kitűzési vázrajz rajztípus rétegköre");
    // Several lengths read "20.00", so the one of the side 1-2 is found by position: within 0.1 m
    // of its middle in X and 4 m of it in Y.
    const TTextEnt* base = nullptr;
    for (const TTextEnt* t : NewOfClass<TTextEnt>(doc, 0))
        if (t->Layer == 101 && t->Text == "20.00" && std::abs(t->X - (o.X + 10)) <= 0.1 &&
            std::abs(t->Y - o.Y) <= 4)
            base = t;
    const TTextEnt* setOut = TextOn(doc, 103, l);
    // A positive product means both texts lie on the same side of the boundary, whichever side
    // that is.
    check(base && setOut && (base->Y - o.Y) * (setOut->Y - o.Y) > 0 && setOut->Y > base->Y &&
              std::abs(base->Angle) <= 1e-6,
          "rendezés: a déli határ mérete nem tört (103 a 101 fölött, egy oldalon)");
    const TTextEnt* n302 = TextOn(doc, 111, "302");
    const TTextEnt* n2 = TextOn(doc, 101, "2");
    check(n302 && n2 && n302->Y > n2->Y, "rendezés: a 302 / 2 pontszám nem tört");
    const auto at = [&doc, &ids](size_t i) {
        const TMapPoint* p = doc.FindPointById(ids[i]);
        return TPt{p->X, p->Y};
    };
    // The pairs index ids, so {0, 1} is the side from point 1 to point 2.
    const std::pair<size_t, size_t> bounds[] = {{0, 1}, {1, 2}, {2, 3}, {4, 5}};
    for (const TTextEnt* t : NewOfClass<TTextEnt>(doc, 0)) {
        if (t->Layer != 101 || !t->HasAnchorPoint()) continue;
        TPtArray frame;
        SketchTextCorners(frame, doc, *t, s);
        // The remainder joins the last corner of the text frame back to the first, so its closing
        // edge is tested too.
        for (size_t c = 0; c < frame.size(); ++c)
            for (const auto& [a, b] : bounds)
                check(!SegmentsCross(frame[c], frame[(c + 1) % frame.size()], at(a), at(b)),
                      "rendezés: a(z) " + t->Text + " pontszám metszi a határt");
    }
    // Positions are copied, because the rerun works on the same text objects. Arranging an
    // arranged sketch must move nothing.
    std::vector<std::pair<const TTextEnt*, TPt>> placed;
    for (const TTextEnt* t : NewOfClass<TTextEnt>(doc, 0)) placed.emplace_back(t, TPt{t->X, t->Y});
    RunLibrary(form, "vazlat", "Vazlat_Rendezes");
    for (const TTextEnt* t : NewOfClass<TTextEnt>(doc, 0))
        for (const auto& [was, p] : placed)
            if (was == t)
                check(std::hypot(t->X - p.X, t->Y - p.Y) <= 1e-6,
                      "ismételt rendezés: elmozdult a(z) " + t->Text);
    // A second full run must recognise what is already drawn and add no object.
    before = doc.Objects.size();
    RunLibrary(form, "vazlat", "Vazlat_Mind");
    check(doc.Objects.size() == before,
          fmt::sprintf("újrafuttatás: %d új objektum", static_cast<int32_t>(doc.Objects.size() - before)));
    const TTextEnt* n1 = TextOn(doc, 101, "1");
    check(n1 && n1->Tmpl == "{$name}" && n1->HasAnchorPoint() &&
              std::hypot(n1->AnchorPoint().X - at(0).X, n1->AnchorPoint().Y - at(0).Y) <= 1e-6,
          "a pontszám nem okos felirat a ponthoz kötve");
    const TTextEnt* measured = TextOn(doc, 102, "10.00");
    // A missing text leaves -1, which cannot pass the check. The text should keep 0.75 mm on paper
    // from the line; with VAlign 0 a further 0.9 mm is deducted first. At s = 0.5 the distance is
    // 0.375 m, so such a text sits 0.825 m away.
    double d = measured ? std::abs(measured->Y - (o.Y - 3)) : -1;
    if (measured && measured->VAlign == 0) d -= 0.9 * s;
    check(std::abs(d - 0.75 * s) <= 1e-6, "a méret távolsága a vonaltól: " + FormatDecimal(d) + " m");

    // Point 203 has code 29 and extends the surveyed line by another 10 m. Its symbol goes to
    // layer 103 and its number to 111, but the length stays with the survey, so layer 102 now has
    // two texts "10.00".
    TMapPoint* p203 = SketchPoint(doc, o, 25, -3, "203", "29");
    TPolyEnt* line = AddSampleLine(doc, okPolyline, 106, {ids[7], p203->Id});
    SelectSample(form, {line});
    RunLibrary(form, "vazlat", "Vazlat_Helyszini");
    const int32_t paint = SymbolsOn(doc, 103, "MV_Festes"), numbers = TextsOn(doc, 111);
    check(paint == 1 && TextOn(doc, 111, "203") && !TextOn(doc, 102, "203") &&
              TextsOn(doc, 102, "10.00") == 2,
          fmt::sprintf("helyszíni mérés kitűzési kóddal: %d festés, %d felirat a 111-en", paint, numbers));

    doc.ClearSelection();
    // The points are 3.5 m apart, so MERET becomes 3.50. Two arrows are placed, but only one holds
    // the value and shows the label; it is kept in end for the panel test.
    form.FSelfTestPoints = {Answer(o, 0, -10), Answer(o, 0, -6.5)};
    RunLibrary(form, "vazlat", "Vazlat_Szelesseg_Megiras");
    // Labels built from fields are recomputed here; RuleLabelTexts is read only after this.
    RefreshDerivedTexts(&doc);
    int32_t arrows = 0, labelled = 0;
    TSymbolEnt* end = nullptr;
    for (TSymbolEnt* a : NewOfClass<TSymbolEnt>(doc, 0)) {
        const TSymbol* sym = doc.Template->SymbolById(a->Sym);
        if (a->Layer != 107 || !sym || sym->code != "MV_Meret_Nyil") continue;
        ++arrows;
        const bool width = doc.GetFieldValue(a, "MERET") == "3.50";
        labelled += width && a->RuleLabelTexts == std::vector<std::string>{"3.50"};
        if (width) end = a;
    }
    check(arrows == 2 && labelled == 1,
          fmt::sprintf("szélesség megírás: %d nyíl, %d felirattal", arrows, labelled));
    check(end && form.FActiveMap == &doc, "szélesség megírás: nincs a végponti jel / nem aktív a térkép");
    SelectSample(form, {end});
    std::string value;
    check(PanelRowValue(form, "MERET", value), "attribútum panel: nincs MERET sor");
    check(value == "3.50", "attribútum panel: MERET = " + value);
    // Edits the field as the property panel would. After another refresh both the field and the
    // label must show the new value.
    form.ApplyPropertyEdit("MERET", "4.25");
    RefreshDerivedTexts(&doc);
    check(doc.GetFieldValue(end, "MERET") == "4.25" &&
              end->RuleLabelTexts == std::vector<std::string>{"4.25"},
          "attribútum panel: a MERET módosítása nem került a jel feliratába");
    // Rebuilding the panel with nothing selected stops it from showing the arrow of this test map.
    doc.ClearSelection();
    form.BuildPropertyPanel();
}

// The same stakes handled in the other order, survey first. The distance between 301 and 302 must
// exist once: on layer 102 until setting out is run, on 103 from then on.
void SettingOutAfterSurvey(TMainForm& form, TPt o, const std::string& l) {
    const TAreaCheck& check = LibraryCheck;
    TSelfTestDocument test(form, "eing_28.velms", "Kitűzés önteszt");
    TMapDoc& doc = test.Doc();
    std::vector<int32_t> ids;
    for (const auto& [no, dy, dx, code] : {std::tuple{"1", 0.0, 0.0, ""},
                                           {"2", 20.0, 0.0, ""},
                                           {"3", 20.0, 20.0, ""},
                                           {"4", 0.0, 20.0, ""},
                                           {"301", 0.05, 0.02, "43"},
                                           {"302", 19.97, 0.04, "43"}})
        ids.push_back(SketchPoint(doc, o, dy, dx, no, code)->Id);
    AddSampleLine(doc, okPolygon, 20, {ids[0], ids[1], ids[2], ids[3]});
    TPolyEnt* line = AddSampleLine(doc, okPolyline, 106, {ids[4], ids[5]});
    form.DocChanged(&form);
    SelectSample(form, {line});
    RunLibrary(form, "vazlat", "Vazlat_Helyszini");
    check(TextsOn(doc, 102, l) == 1 && TextOn(doc, 111, "302"),
          fmt::sprintf("kitűzés a helyszíni után: %d helyszíni méret, 302 a 111-en: %s", TextsOn(doc, 102, l),
                       TextOn(doc, 111, "302") ? "True" : "False"));
    // Stands for a number moved to another layer by hand. The next run must find it there, leave
    // it in place and not create a second one on 111.
    TextOn(doc, 111, "302")->Layer = 102;
    doc.ClearSelection();
    RunLibrary(form, "vazlat", "Vazlat_Kituzes");
    check(TextsOn(doc, 102, l) == 0 && TextsOn(doc, 103, l) == 1 && !TextOn(doc, 111, "302") &&
              TextsOn(doc, 111, "301") == 1 && TextsOn(doc, 102, "302") == 1,
          fmt::sprintf("kitűzés a helyszíni után: %d helyszíni / %d kitűzési méret, %d + %d pontszám",
                       TextsOn(doc, 102, l), TextsOn(doc, 103, l), TextsOn(doc, 111),
                       TextsOn(doc, 102, "302")));
    doc.ClearSelection();
    // Surveying the line again must not bring the length back to layer 102, as it is already on
    // 103.
    for (TPolyEnt* p : NewOfClass<TPolyEnt>(doc, 0))
        if (p->Layer == 106) p->SetSelected(true);
    RunLibrary(form, "vazlat", "Vazlat_Helyszini");
    check(TextsOn(doc, 102, l) == 0 && TextsOn(doc, 103, l) == 1,
          fmt::sprintf("ismételt helyszíni: %d helyszíni / %d kitűzési méret", TextsOn(doc, 102, l),
                       TextsOn(doc, 103, l)));
    // With the setting-out length deleted, the full run has to recreate it on 103 and still leave
    // 102 without one.
    doc.RemoveObject(TextOn(doc, 103, l));
    doc.ClearSelection();
    RunLibrary(form, "vazlat", "Vazlat_Mind");
    check(TextsOn(doc, 102, l) == 0 && TextsOn(doc, 103, l) == 1,
          fmt::sprintf("teljes vázlat: %d helyszíni / %d kitűzési méret", TextsOn(doc, 102, l),
                       TextsOn(doc, 103, l)));
}

void CondominiumCommands(TMainForm& form) {
    const TAreaCheck& check = LibraryCheck;
    TSelfTestDocument test(form, "tarsashaz.velms", "Társasház szkript önteszt");
    TMapDoc& doc = test.Doc();
    const TPt o{1000, 2000};
    form.FSelfTestNumberOk = true;
    const auto polygons = [&doc](int32_t layer) {
        TMapObjArray found;
        doc.PolygonsOfLayer(found, layer);
        return found;
    };
    // The first two points give the direction of a wall, the third the side the room is on, and
    // the numbers its size: 4 x 3 = 12 m². The second point is 5 m away, yet the wall is 4 m long.
    form.FSelfTestPoints = {Answer(o, 0, 0), Answer(o, 5, 0), Answer(o, 1, 1)};
    form.FSelfTestNumbers = {4, 3};
    RunLibrary(form, "tarsashaz", "Helyiseg_Belmeretbol");
    TMapObjArray rooms = polygons(20);
    check(rooms.size() == 1, fmt::sprintf("helyiség: %d poligon", int32_t(rooms.size())));
    // The sign of an area depends on the direction of the outline, so its absolute value is used.
    const double area = std::abs(doc.ObjectArea(rooms[0]));
    const std::string name = doc.GetFieldValue(rooms[0], "NEV");
    check(area >= 11.999999 && area <= 12 + 1e-6 && name == "szoba",
          fmt::sprintf("helyiség: %s m², %s", FormatDecimal(area), name));
    form.FSelfTestPoints = {Answer(o, 2, 1.5), Answer(o, 0, 0), Answer(o, 4, 0)};
    // The ceiling rises from 1 m at the wall to 2.6 m at a distance of 2.4 m. It reaches 1.90 m at
    // 2.4 * 0.9 / 1.6 = 1.35 m, so the usable area is 4 * (3 - 1.35) = 6.6 m².
    form.FSelfTestNumbers = {2.6, 2.4, 1};
    RunLibrary(form, "tarsashaz", "Belmagassag_190");
    TMapObjArray usable = polygons(21);
    check(usable.size() == 1 && std::abs(std::abs(doc.ObjectArea(usable[0])) - 6.6) <= 1e-6,
          "1,90 m (déli fal): a hasznos poligon");
    form.FSelfTestPoints = {Answer(o, 2, 1.5), Answer(o, 0, 3), Answer(o, 4, 3)};
    // At the opposite wall 1.90 m is reached at 0.8 * 0.9 / 1.6 = 0.45 m. This cuts 1.8 m² from
    // the usable polygon that exists already, leaving 4.8 m² in a single polygon.
    form.FSelfTestNumbers = {2.6, 0.8, 1};
    RunLibrary(form, "tarsashaz", "Belmagassag_190");
    usable = polygons(21);
    check(usable.size() == 1,
          fmt::sprintf("1,90 m (északi fal): %d hasznos poligon", int32_t(usable.size())));
    const double rest = std::abs(doc.ObjectArea(usable[0]));
    check(std::abs(rest - 4.8) <= 1e-6, "1,90 m (északi fal): " + FormatDecimal(rest) + " m²");
    // The point is inside the room but outside the usable polygon, which now spans 1.35 to 2.55 m,
    // so the number has to go to the room.
    form.FSelfTestPoints = {Answer(o, 2, 2.8)};
    form.FSelfTestNumbers = {5};
    RunLibrary(form, "tarsashaz", "Helyiseg_Sorszamozas");
    rooms = polygons(20);
    const std::string number = rooms.empty() ? std::string() : doc.GetFieldValue(rooms[0], "SORSZAM");
    check(number == "5", "sorszámozás: " + number);
    form.FSelfTestPoints = {Answer(o, 10, 10)};
    form.FSelfTestNumbers = {3.2};
    const size_t before = doc.Objects.size();
    RunLibrary(form, "tarsashaz", "Szintmagassag");
    // Exactly one object may be added, and it is the last in the list. Otherwise level is null and
    // the check below fails without reading it.
    const auto* level =
        doc.Objects.size() == before + 1 ? dynamic_cast<const TMapPoint*>(doc.Objects.back().get()) : nullptr;
    double height = 0;
    check(level && level->Layer == 53 && TryStrToFloatInv(doc.GetFieldValue(level, "MAGASSAG"), height) &&
              std::abs(height - 3.2) <= 1e-9,
          "szintmagasság");
}

// Clears leftover answers at the end, so a later script cannot pick up points or numbers meant for
// this test.
void ScriptLibrary(TMainForm& form) {
    const TPutBack emptyAnswers([&form] {
        form.FSelfTestPoints.clear();
        form.FSelfTestNumbers.clear();
    });
    ListLibrary();
    const std::unique_ptr<TTemplate> eing = FactoryTemplate("eing_28.velms");
    const std::string ns = ScriptNamespaceOfMap(eing.get());
    LibraryCheck(ns == "eing", "az E-ING térkép névtere: " + ns);
    const TPt o{650000, 250000};
    const double s = eing->mapScale / 1000.0;
    // Uses the coordinates of points 301 and 302 in the two sketches and has to change with them:
    // hypot(19.92, 0.02) rounds to "19.92".
    const std::string l = FormatFixedInv(std::hypot(19.97 - 0.05, 0.04 - 0.02), 2);
    SketchOfBaseMapSurveyAndSettingOut(form, o, s, l);
    SettingOutAfterSurvey(form, o, l);
    CondominiumCommands(form);
    form.FSelfTestLog.push_back("     szkriptkönyvtár: vazlat (8 parancs) és tarsashaz (5 parancs) rendben");
}

// Tests the engine on a design map of its own. Point 9101 is made first and kept away from the
// trees, because it is needed again for the snapping test at the end.
void Scripting(TMainForm& form) {
    const TAreaCheck& check = ScriptCheck;
    const std::string faText = LoadScriptText(FactoryScriptPath("fa"));
    const std::unique_ptr<TTemplate> design = FactoryTemplate("tervezesi.velms");
    const std::unique_ptr<TTemplate> condo = FactoryTemplate("tarsashaz.velms");
    NamespacesAndPrePass(faText, *design, *condo);
    const TPutBack emptyAnswers([&form] { form.FSelfTestPoints.clear(); });
    TSelfTestDocument test(form, "tervezesi.velms", "Szkript önteszt");
    TMapDoc& doc = test.Doc();
    const TPt o{600000, 200000};
    TMapPoint* point = AddSamplePoint(doc, TPt{o.X - 20, o.Y}, 1, "9101");
    if (!point) Fail("szkriptek: a 9101 pont nem jött létre");
    point->Z = 111.5;
    point->HasZ = true;
    form.DocChanged(&form);
    check(form.FActiveMap == &doc, "a tervezési térkép nem aktív");
    ScriptRunErrors(form);

    TScriptEntryArray commands;
    {
        // The runner used for listing lives only in this block, so it is gone before the form runs
        // scripts.
        TScriptRunner runner;
        std::string message;
        check(ListScriptCommands(runner, faText, commands, message), "fa: " + message);
    }
    // Only two procedures count as commands; the one they share is left out. The description is
    // compared word for word, and the scripts window must show the same text.
    check(commands.size() == 2 && commands[0].Name == "Fa_Lombos_3pont" &&
              commands[0].Description == "Lombos fa: törzs két széle, korona széle" &&
              commands[1].Name == "Fa_Tulevelu_3pont",
          fmt::sprintf("fa: %d parancs", int32_t(commands.size())));
    std::string message;
    int32_t line = 0;
    // A procedure that is not in the file must be refused with a message, not run as the whole
    // script.
    check(!form.RunScript("fa.Nincs", faText, "Nincs", message, line) &&
              Contains(message, "Nincs ilyen eljárás"),
          "nem létező eljárás: " + message);

    TreeCommands(form, doc, o, faText);
    ApiScript(form, doc, o);
    // The undo steps gave the map new copies of its objects.
    ScriptPointInput(form, *doc.NearestPoint(TPt{o.X - 20, o.Y}, 1e-6, 0));
    ScriptsWindow(form, commands[0]);
    QuickCommandFindsScript(form);
}

// Section 104 has one body, so the engine tests and the library tests run one after the other, the
// engine first because the library depends on it.
void ScriptingAndLibrary(TMainForm& form) {
    Scripting(form);
    ScriptLibrary(form);
}

} // namespace

// Attaches the test bodies to their section numbers in the given table.
void InstallScriptingSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 96, QuickCommand);
    SetSectionBody(rows, 104, ScriptingAndLibrary);
}
