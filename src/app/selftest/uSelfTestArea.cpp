/*
 * Gives the self-test's sections their common tools: checks that fail by throwing, temporary
 * documents and undo markers, simulated mouse and key input, and lookups of menus, actions and
 * panel rows. The guard objects note the state of the main window when they are made and put it
 * back in their destructors, so a section that throws halfway still leaves the window usable for
 * the next. Input goes either through the form's map handlers or straight to the edit tools, as
 * the caller chooses. Failures travel as exceptions, while trouble during a clean-up goes to the
 * log.
 */
#include "app/selftest/uSelfTestArea.h"
#include "model/uErrors.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestLog.h"
#include "edit/uEditTools.h"
#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "model/uUcs.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

// ---- failing

void Fail(const std::string& message) {
    throw Exception(message);
}

void Check(bool condition, const std::string& message) {
    if (!condition) Fail(message);
}

TAreaCheck::TAreaCheck(std::string prefix, const TMainForm* promptOf)
    : FPrefix(std::move(prefix)), FPromptOf(promptOf) {}

// Built only when a check fails, so the prompt is the one shown at that moment. Prefix "a", text
// "b" and prompt "c" give "a: b: c".
std::string TAreaCheck::Message(const std::string& text) const {
    std::string m = FPrefix.empty() ? text : FPrefix + ": " + text;
    if (FPromptOf) m += ": " + PromptText(*FPromptOf);
    return m;
}

void TAreaCheck::operator()(bool condition, const std::string& text) const {
    // This is the member Fail, not the free function, so the prefix and the prompt get into the
    // message.
    if (!condition) Fail(text);
}

void TAreaCheck::Fail(const std::string& text) const {
    throw Exception(Message(text));
}

// ---- test data

namespace {
// A clean-up runs in a destructor, where nothing may be thrown: what it could not do is told in
// the log as a detail line.
template <class F> void CleanUp(TMainForm& form, const char* what, F work) {
    // A throw ends the work where it happens: the later steps of the same clean-up are skipped, so
    // their order matters.
    try {
        work();
    } catch (const std::exception& e) {
        form.FSelfTestLog.push_back(fmt::format("     takarítás ({}): {}", what, ExceptionText(e)));
    } catch (...) {
        form.FSelfTestLog.push_back(fmt::format("     takarítás ({}): ismeretlen hiba", what));
    }
}

// The map that was active before the area is active again.
void BackToPrevious(TMainForm& form, TMapDoc* previous, bool zoomAll) {
    // The area may have closed the earlier map, or there may have been none; then the active map
    // stays as it is.
    if (form.IsMapOpen(previous) && form.FActiveMap != previous) form.SetActiveMap(previous);
    if (zoomAll) form.ZoomAll();
}

// Moves out on both axes: bounds ending at (1000, 2000) and a distance of 500 give (1500, 2500),
// clear of everything inside the bounds.
TPt OriginBeyond(const TBBox& b, double distance) {
    return TPt{b.MaxX + distance, b.MaxY + distance};
}
} // namespace

std::string SampleMapPath(const std::string& name) {
    return (std::filesystem::path(ProgramFolder()) / "tests" / "adatok" / name).string();
}

// Reads the bounds as they are now, so the answer moves once objects are added out there.
// TMarkedUndoStep::Origin keeps still.
TPt WorkOrigin(const TMapDoc& doc, double distance) {
    return OriginBeyond(doc.DocumentBounds(), distance);
}

void SetSelfTestView(TMainForm& form, TPt centre, double scale) {
    form.FViewport->Center = centre;
    form.FViewport->SetScale(scale);
    form.ShowScalePanel();
    form.InvalidateMap();
}

TSelfTestDocument::TSelfTestDocument(TMainForm& form, const std::string& templateFile,
                                     const std::string& name)
    : FForm(form), FPrevious(form.FActiveMap) {
    TTemplate tpl;
    tpl.LoadFromFile(FactoryTemplatePath(templateFile));
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(&tpl);
    doc->Name = name;
    // The plain pointer is taken before the ownership moves to the form; the destructor needs it
    // to find the map again.
    FDoc = doc.get();
    form.RegisterOpenedMap(std::move(doc));
}

TSelfTestDocument::TSelfTestDocument(TMainForm& form, std::unique_ptr<TMapDoc> doc)
    : FForm(form), FPrevious(form.FActiveMap), FDoc(doc.get()) {
    form.RegisterOpenedMap(std::move(doc));
}

TSelfTestDocument::~TSelfTestDocument() {
    CleanUp(FForm, "tesztdokumentum", [this] {
        // The area may have closed the document itself, so it is closed only if it is still open.
        if (FForm.IsMapOpen(FDoc)) FForm.CloseMapUnasked(FDoc, FPrevious);
        BackToPrevious(FForm, FPrevious, ZoomAllAfter);
    });
}

TSelfTestSampleMap::TSelfTestSampleMap(TMainForm& form, const std::string& fileName, TOpening opening)
    : FForm(form), FPrevious(form.FActiveMap), FOpenBefore(form.FMaps.size()) {
    const std::string path = SampleMapPath(fileName);
    // A drop goes through the form's own handler. On the other road a file that gives no map
    // registers nothing, and Added stays 0.
    if (opening == omDrop)
        form.FormDropFiles(&form, {path});
    else if (auto map = form.LoadMapFile(path))
        form.RegisterOpenedMap(std::move(map));
}

// The delegated constructor has finished before open runs, so the object counts as built: if open
// throws, the destructor still closes the maps it had opened.
TSelfTestSampleMap::TSelfTestSampleMap(TMainForm& form, const std::function<void()>& open)
    : TSelfTestSampleMap(form) {
    open();
}

TSelfTestSampleMap::TSelfTestSampleMap(TMainForm& form)
    : FForm(form), FPrevious(form.FActiveMap), FOpenBefore(form.FMaps.size()) {}

TSelfTestSampleMap::~TSelfTestSampleMap() {
    // Closes from the back of the list until the old count is reached, which relies on new maps
    // being appended after the earlier ones.
    CleanUp(FForm, "mintatérkép", [this] {
        while (FForm.FMaps.size() > FOpenBefore) FForm.CloseMapUnasked(FForm.FMaps.back().get(), FPrevious);
        BackToPrevious(FForm, FPrevious, ZoomAllAfter);
    });
}

int32_t TSelfTestSampleMap::Added() const {
    // Both counts are made signed before subtracting: with 2 maps before and 1 now the result is
    // -1, not a huge unsigned number.
    return static_cast<int32_t>(FForm.FMaps.size()) - static_cast<int32_t>(FOpenBefore);
}

TMapDoc* TSelfTestSampleMap::Map() const {
    // With none or several maps added there is no single answer, so the result is null and callers
    // must test it.
    return Added() == 1 ? FForm.FMaps.back().get() : nullptr;
}

TPutBack::~TPutBack() {
    try {
        FWork();
    } catch (...) {
        // The failure being raised is the one worth reporting.
    }
}

bool UndoToMarker(TMainForm& form, TMapDoc& doc, const std::string& marker) {
    // The marker is looked for first, because the loop below would otherwise undo the whole
    // history when it is missing.
    const bool found = std::any_of(doc.UndoStack.begin(), doc.UndoStack.end(),
                                   [&](const auto& step) { return step->Caption == marker; });
    if (!found) return false;
    // A tool in the middle of an operation is stopped before the undo replaces objects it may be
    // working on.
    form.FTools->CancelOperation();
    while (doc.CanUndo() && doc.UndoCaption() != marker) doc.Undo();
    // The loop stops with the marker on top, and this takes the marker's own step. From A, marker,
    // B, C it undoes C, B and the marker and leaves A.
    doc.Undo();
    form.DocChanged(&form);
    return true;
}

TMarkedUndoStep::TMarkedUndoStep(TMainForm& form, const std::string& name)
    : FForm(form), FDoc(form.FActiveMap), FMarker("önteszt: " + name) {
    // Tested before anything is changed: a constructor that throws gets no destructor call to put
    // things back.
    if (!FDoc) throw Exception("nincs aktív térkép");
    FBounds = FDoc->DocumentBounds();
    FActiveLayer = FDoc->ActiveLayer;
    FModified = FDoc->Modified;
    FSnapOn = form.FTools->SnapOn;
    // With snapping on, a simulated click could be pulled to a nearby point instead of landing
    // where the test aims.
    form.FTools->SnapOn = false;
    // Pushed after the state was noted, so the saved bounds and modified flag describe the map
    // before the area touched it. All that the area does then lies above this step.
    FDoc->PushUndo(FMarker, false);
}

TMarkedUndoStep::~TMarkedUndoStep() {
    CleanUp(FForm, FMarker.c_str(), [this] {
        FForm.SelectTool(0);
        if (FForm.IsMapOpen(FDoc)) {
            // An area that undid its own steps leaves its marker as the newest redo step.
            const bool undoneByArea = !FDoc->RedoStack.empty() && FDoc->RedoStack.back()->Caption == FMarker;
            // If the area has already undone the marker, the second half is not evaluated and
            // nothing older gets undone.
            if (undoneByArea || UndoToMarker(FForm, *FDoc, FMarker)) {
                // The map holds what it held before the marker, so it is as modified as it was then.
                FDoc->SetModified(FModified);
                FForm.UpdateCaption();
            } else {
                FForm.FSelfTestLog.push_back("     takarítás: nincs \"" + FMarker + "\" visszavonási lépés");
            }
            // Put back whether or not the marker was found, but only while the map is open.
            FDoc->ActiveLayer = FActiveLayer;
        }
        FForm.FTools->SnapOn = FSnapOn;
        // Newest first, as destructors run, and after the undo, so a restore sees the map with the
        // area's steps already taken back.
        for (auto it = FRestores.rbegin(); it != FRestores.rend(); ++it) (*it)();
    });
}

TPt TMarkedUndoStep::Origin(double distance) const {
    // Uses the bounds saved in the constructor, so the origin stays the same while the sample
    // grows.
    return OriginBeyond(FBounds, distance);
}

// Must be called before the area changes the user systems, since it copies them as they are now.
// The copy lives as long as the restore that holds it, and is written back only if the map is
// still open.
void KeepUserSystems(TMarkedUndoStep& step) {
    TMapDoc& doc = step.Doc();
    if (!doc.Ucs) doc.Ucs = std::make_unique<TUcsSet>();
    auto systems = std::make_shared<TUcsSet>();
    systems->Assign(*doc.Ucs);
    TMainForm& form = step.Form();
    step.Restore([&form, &doc, systems] {
        if (form.IsMapOpen(&doc) && doc.Ucs) doc.Ucs->Assign(*systems);
    });
}

// ---- simulated input

QPoint SelfTestPixel(const TMainForm& form, TPt p) {
    // The point lands on a whole pixel, so a simulated click can miss the exact map position by a
    // fraction of a pixel. Results that depend on the clicked place need a tolerance.
    const TScreenPt s = form.FViewport->MapToScreen(p);
    return QPoint(static_cast<int>(RoundHalfEven(s.X)), static_cast<int>(RoundHalfEven(s.Y)));
}

void SimulatedHover(TMainForm& form, TPt p, TClickRoad road) {
    const QPoint at = SelfTestPixel(form, p);
    if (road == crMapControl)
        form.MapMouseMove(form.FMapControl, 0, at.x(), at.y());
    else
        form.FTools->MouseMove(0, at.x(), at.y());
}

void SimulatedClick(TMainForm& form, TPt p, TClickRoad road) {
    const QPoint at = SelfTestPixel(form, p);
    if (road == crMapControl) {
        form.MapMouseMove(form.FMapControl, 0, at.x(), at.y());
        form.MapMouseDown(form.FMapControl, 0, 0, at.x(), at.y());
        form.MapMouseUp(form.FMapControl, 0, 0, at.x(), at.y());
        return;
    }
    // On the crToolsNoMove road the tool gets the press without having seen the pointer arrive.
    if (road != crToolsNoMove) form.FTools->MouseMove(0, at.x(), at.y());
    // Paints the tool's overlay between the move and the press, so its drawing code runs with the
    // hover state in place. The painter ends with this block, before the click can change
    // anything.
    if (road == crOverlay) {
        QImage& screen = form.FViewBuffer;
        // The variable is a reference: a buffer made here stays in the form for later clicks.
        if (screen.isNull())
            screen = QImage(form.FViewport->ClientWidth, form.FViewport->ClientHeight, QImage::Format_ARGB32);
        QPainter canvas(&screen);
        form.FTools->PaintOverlay(canvas);
    }
    form.FTools->MouseDown(0, 0, at.x(), at.y());
    form.FTools->MouseUp(0, 0, at.x(), at.y());
}

// Sends no move first, unlike SimulatedClick on the map control road; use MapMoveTo before it
// where the tool needs one.
void MapClickAt(TMainForm& form, QPoint pixel, int32_t shift) {
    form.MapMouseDown(form.FMapControl, 0, shift, pixel.x(), pixel.y());
    form.MapMouseUp(form.FMapControl, 0, shift, pixel.x(), pixel.y());
}

void MapMoveTo(TMainForm& form, QPoint pixel, int32_t shift) {
    form.MapMouseMove(form.FMapControl, shift, pixel.x(), pixel.y());
}

void ToolMoveToPixel(TMainForm& form, QPoint pixel, int32_t shift) {
    form.FTools->MouseMove(shift, pixel.x(), pixel.y());
}

void ToolClickAtPixel(TMainForm& form, QPoint pixel) {
    ToolMoveToPixel(form, pixel);
    form.FTools->MouseDown(0, 0, pixel.x(), pixel.y());
    form.FTools->MouseUp(0, 0, pixel.x(), pixel.y());
}

void SimulatedKey(TMainForm& form, int32_t key, bool viaMapControl) {
    if (viaMapControl)
        form.MapKeyDown(form.FMapControl, key, 0);
    else
        form.FTools->KeyDown(key, 0);
}

std::string PromptText(const TMainForm& form) {
    return form.StatusPanelText(3);
}

void SaveSelfTestPicture(const TMainForm& form, const QImage& picture, const std::string& suffix) {
    // Without a run name no pictures are kept, so callers need not ask first.
    if (form.FSelfTestRunName.empty()) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    WriteFileAtomicOrRaise(SelfTestSideFile(form.FSelfTestRunName, suffix),
                           std::string_view(png.constData(), static_cast<size_t>(png.size())));
}

// ---- menus and actions

QAction* FindMenuItem(const TMainForm& form, const std::string& name) {
    return form.findChild<QAction*>(QString::fromStdString(name));
}

std::string MenuOfItem(const TMainForm& form, const std::string& itemName) {
    const QAction* item = FindMenuItem(form, itemName);
    // The menu is found as the item's QObject parent. An item that is missing, or whose parent is
    // no menu, gives an empty string.
    const auto* menu = item ? qobject_cast<const QMenu*>(item->parent()) : nullptr;
    return menu ? menu->objectName().toStdString() : std::string();
}

std::string ItemActionName(const TMainForm& form, const std::string& item) {
    const QAction* found = FindMenuItem(form, item);
    // A menu item is an action of its own and points to the command it stands for through its
    // targetAction property.
    const QAction* target = found ? found->property("targetAction").value<QAction*>() : nullptr;
    return target ? target->objectName().toStdString() : std::string();
}

std::string MenuParentName(const TMainForm& form, const std::string& menu) {
    const auto* m = form.findChild<QMenu*>(QString::fromStdString(menu));
    const QObject* parent = m ? m->parent() : nullptr;
    return parent ? parent->objectName().toStdString() : std::string();
}

std::string ToolActionName(const TMainForm& form, int32_t tool) {
    // The range is tested before the cast to size_t, which would turn a negative tool number into
    // a huge index.
    if (tool < 0 || tool >= EditToolCount || !form.FToolActions[static_cast<size_t>(tool)]) return {};
    return form.FToolActions[static_cast<size_t>(tool)]->objectName().toStdString();
}

std::string ShortcutText(const QAction* action) {
    QStringList texts;
    // The portable form does not depend on the language or the platform, so tests can compare it
    // with fixed text such as "Ctrl+Y; Ctrl+Shift+Z".
    for (const QKeySequence& k : action->shortcuts()) texts << k.toString(QKeySequence::PortableText);
    return texts.join("; ").toStdString();
}

void ExecuteAction(TMainForm& form, const std::string& name) {
    QAction* action = form.Action(name);
    if (!action) Fail("nincs ilyen parancs: " + name);
    // The enabled state is brought up to date first; otherwise the test below could judge the
    // command by an earlier selection or map.
    form.UpdateAllActions();
    if (!action->isEnabled()) Fail("a parancs nem engedélyezett: " + name);
    SelfTestExecute(form, action);
}

// ---- the dispatcher's own sections

void SetPanelValue(TMainForm& form, const std::string& key, const std::string& value) {
    QTableWidget* panel = form.vleAttr;
    int row = -1;
    // The search runs to the end, so if a key occurs twice the last row is taken.
    for (int r = 0; r < panel->rowCount(); ++r)
        if (const QTableWidgetItem* k = panel->item(r, 0); k && k->text().toStdString() == key) row = r;
    if (row < 0 || !panel->item(row, 1)) Fail("nincs ilyen sor a panelen: " + key);
    panel->setFocus();
    panel->setCurrentCell(row, 1);
    // The cell is written without an open editor: an editor closing later would write its stale
    // text back. The change reaches the selection through the panel's change handler.
    SelfTestRunCaught(form, [&] {
        panel->item(row, 1)->setText(QString::fromStdString(value));
        // No editor was open to report its end, so the handler is called by hand with the new text
        // already in the cell.
        form.AttrEditingDone(panel);
        SelfTestProcessMessages();
    });
}

TMapObject* AddSectionPolygon(TMainForm& form, const std::vector<int32_t>& pointIds, int32_t layer,
                              std::initializer_list<int32_t> indices) {
    TMapDoc* map = form.FActiveMap;
    if (!map) Fail("nincs aktív térkép");
    auto obj = CreateByKind(okPolygon);
    auto* polygon = static_cast<TPolyEnt*>(obj.get());
    polygon->Layer = layer;
    TIdArray ring;
    for (int32_t i : indices) {
        // The indices count from 0 in pointIds, and their order is the order of the ring. They are
        // tested while signed, so that -1 is reported as -1.
        if (i < 0 || i >= static_cast<int32_t>(pointIds.size()))
            Fail(fmt::format("poligon: nincs {}. pont a szakasz pontjai között", i));
        ring.push_back(pointIds[static_cast<size_t>(i)]);
    }
    polygon->Rings.push_back(std::move(ring));
    // The defaults follow from the layer, so it must be set before this call.
    map->ApplyLayerDefaults(polygon);
    return map->AddObject(std::move(obj));
}

TArcEnt* SingleSelectedArc(TMainForm& form, const std::string& label) {
    // Having no active map counts as an empty selection and fails with the same message, showing 0
    // objects.
    const TMapObjArray selected = form.FActiveMap ? form.FActiveMap->SelectedObjects() : TMapObjArray{};
    auto* arc = selected.size() == 1 ? dynamic_cast<TArcEnt*>(selected.front()) : nullptr;
    if (!arc) Fail(fmt::format("{}: {} kijelölt objektum, nem ív / kör", label, selected.size()));
    return arc;
}

void ClickWithOverlay(TMainForm& form, TPt p) {
    SimulatedClick(form, p, crOverlay);
}

void SaveOverlayPicture(TMainForm& form, const std::string& suffix) {
    form.RefreshView(false);
    // The overlay is painted on a copy, so the form's own map image stays without it.
    QImage picture = form.FMapImage.convertToFormat(QImage::Format_ARGB32);
    {
        // The inner block ends the painter before the picture is saved.
        QPainter canvas(&picture);
        form.FTools->PaintOverlay(canvas);
    }
    SaveSelfTestPicture(form, picture, suffix);
}

bool MenuPlaced(const TMainForm& form, const std::string& item, const std::string& menu,
                const std::string& action, const std::string& category) {
    const QAction* a = form.Action(action);
    return MenuOfItem(form, item) == menu && ItemActionName(form, item) == action && a &&
           a->property("category").toString().toStdString() == category;
}

std::string SelfTestTempFolder() {
    // TEMP goes before TMP, and a variable that is set but empty is passed over.
    for (const char* name : {"TEMP", "TMP"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return std::filesystem::temp_directory_path().string();
}

std::string SelfTestTempFile(const std::string& name) {
    return (std::filesystem::path(SelfTestTempFolder()) / name).string();
}

void RemoveFileQuietly(const std::string& path) {
    std::error_code ec;
    // With the error code a missing or locked file raises no exception, so this can be used in
    // clean-ups.
    std::filesystem::remove(path, ec);
}

std::string JoinedTexts(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    // The separator stands before each part but the first: "a" and "b" with ", " give "a, b", and
    // no parts give an empty string.
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
    return out;
}

int32_t MenuItemIndex(const TMainForm& form, const std::string& itemName) {
    QAction* item = FindMenuItem(form, itemName);
    auto* menu = item ? qobject_cast<QMenu*>(item->parent()) : nullptr;
    // The position counts from 0 and includes separators, since they are actions of the menu too;
    // -1 means the item is in no menu.
    return menu ? static_cast<int32_t>(menu->actions().indexOf(item)) : -1;
}

bool Contains(const std::string& text, const std::string& part) {
    // An empty part is found in every text.
    return text.find(part) != std::string::npos;
}
