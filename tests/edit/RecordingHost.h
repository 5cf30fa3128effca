/*
 * Stands in for the main window towards TEditTools, so that tests can run a tool without any
 * dialog or menu. A test sets the answers, drives the tool, then looks through Calls for what the
 * tool asked or reported. Most callbacks only add an entry; those that ask a question also return
 * a preset, and the menu ones run the tool's continuation at once, inside the callback. Entries
 * made by such a continuation therefore follow the entry of the menu that caused them.
 */
#pragma once
// A host for TEditTools in tests: it assigns every callback, records each call with its arguments
// in order, answers questions from presets and can run a menu's continuation with a chosen entry.
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"

#include <optional>
#include <string>
#include <vector>

// Objects holds plain pointers into the map, so they may be followed only while the map still has
// those objects. Flags are stored in Numbers as 1 or 0.
struct THostCall {
    std::string Name;
    std::string Text;            // prompt, question, title or caption
    TEditObjList Objects;        // the candidates or the list handed over
    std::vector<double> Numbers; // positions, flags and other scalar arguments, in argument order
};

// The callbacks capture this object's address, so it must stay in place for as long as the tools
// may call it. A copy would not be attached; calls would still be recorded in the first one.
class TRecordingHost {
public:
    // Answers. A menu answer is an index into the offered entries; for OnPickMenu the index one past
    // the candidates is "Mindegyik". Unset: the menu is left open (nothing chosen, nothing run).
    std::optional<int32_t> MenuChoice;
    bool ConfirmAnswer = true;
    bool EditNewTextAnswer = true;
    bool PlaceSymbolAnswer = true;
    std::optional<double> PositiveAnswer; // unset: the question is cancelled
    // Unset cancels here too, and the tool's value is then left as it was.
    std::optional<double> NumberAnswer;
    int32_t CoincidentAnswer = 1;
    int32_t ChoiceAnswer = -1;
    std::string TransformPairsText;

    std::vector<THostCall> Calls;

    // Attaching replaces the callbacks already set on the tools, so a test that needs one of its
    // own must assign it after the host is built.
    explicit TRecordingHost(TEditTools& tools) : Tools(tools) { Attach(); }

    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const THostCall& c : Calls) n.push_back(c.Name);
        return n;
    }
    int32_t Count(const std::string& name) const {
        int32_t n = 0;
        for (const THostCall& c : Calls) n += c.Name == name;
        return n;
    }
    // The pointer leads into Calls and is good only until the next recorded call or Clear. Null
    // when there was no such call.
    const THostCall* Last(const std::string& name) const {
        for (auto it = Calls.rbegin(); it != Calls.rend(); ++it)
            if (it->Name == name) return &*it;
        return nullptr;
    }
    std::vector<std::string> Prompts() const {
        std::vector<std::string> p;
        for (const THostCall& c : Calls)
            if (c.Name == "OnPrompt") p.push_back(c.Text);
        return p;
    }
    void Clear() { Calls.clear(); }

private:
    TEditTools& Tools;

    void Record(std::string name, std::string text = {}, TEditObjList objects = {},
                std::vector<double> numbers = {}) {
        Calls.push_back({std::move(name), std::move(text), std::move(objects), std::move(numbers)});
    }
    // Plain, List and Bare differ only in the signature of the callback they make. Each keeps the
    // pointer to the name and not a copy, so the name must be a string literal or live as long as
    // the callback.
    auto Plain(const char* name) {
        return [this, name](TEditTools&) { Record(name); };
    }
    auto List(const char* name) {
        return [this, name](const TEditObjList& objects) { Record(name, {}, objects); };
    }
    auto Bare(const char* name) {
        return [this, name]() { Record(name); };
    }

    void Attach() {
        TEditTools& t = Tools;
        t.OnUcsChanged = Plain("OnUcsChanged");
        t.OnBackgroundShift = [this](TEditTools&, TPt a, TPt b) {
            Record("OnBackgroundShift", {}, {}, {a.X, a.Y, b.X, b.Y});
        };
        t.OnShapeCreated = [this](TMapObject* o) { Record("OnShapeCreated", {}, {o}); };
        t.OnDocChanged = Plain("OnDocChanged");
        t.OnSelectionChanged = Plain("OnSelectionChanged");
        t.OnRedraw = Plain("OnRedraw");
        t.OnStateChanged = Plain("OnStateChanged");
        // The text is copied before the answer is given, so the entry keeps what the tool offered
        // even if the entity changes later.
        t.OnEditNewText = [this](TMapDoc&, TTextEnt& text) {
            Record("OnEditNewText", text.Text, {&text});
            return EditNewTextAnswer;
        };
        // The flag is recorded as it came in and is not changed, so the tool goes on with its own
        // value.
        t.OnPlaceSymbol = [this](TMapDoc&, TSymbolEnt& s, TMapPoint* p, bool& own) {
            Record("OnPlaceSymbol", {}, {&s, p}, {own ? 1.0 : 0.0});
            return PlaceSymbolAnswer;
        };
        t.OnConfirm = [this](const std::string& q) {
            Record("OnConfirm", q);
            return ConfirmAnswer;
        };
        // The value is recorded before the preset replaces it: if the tool offers 1 and
        // PositiveAnswer is 2.5, Numbers holds 1 and the tool gets 2.5.
        t.OnAskPositive = [this](const std::string& caption, const std::string& prompt, double& v) {
            Record("OnAskPositive", caption + "|" + prompt, {}, {v});
            if (PositiveAnswer) v = *PositiveAnswer;
            return PositiveAnswer.has_value();
        };
        t.OnCoincidentPoint = [this](TMapPoint* moved, TMapPoint* existing) {
            Record("OnCoincidentPoint", {}, {moved, existing});
            return CoincidentAnswer;
        };
        t.OnAskNumber = [this](const std::string& caption, const std::string& prompt, double& v) {
            Record("OnAskNumber", caption + "|" + prompt, {}, {v});
            if (NumberAnswer) v = *NumberAnswer;
            return NumberAnswer.has_value();
        };
        // Of the answers only their number is kept, followed by the kind; their texts are not
        // recorded.
        t.OnAskChoice = [this](const std::string& caption, const std::string& text,
                               const std::vector<std::string>& answers, int32_t kind) {
            Record("OnAskChoice", caption + "|" + text, {},
                   {static_cast<double>(answers.size()), double(kind)});
            return ChoiceAnswer;
        };
        t.OnPrompt = [this](const std::string& text) { Record("OnPrompt", text); };
        t.OnEditObject = [this](TMapObject* o) { Record("OnEditObject", {}, {o}); };
        // Recorded before the pick, since picking can set off further callbacks and their entries
        // must come after this one.
        t.OnPickMenu = [this](const TEditObjList& candidates, int32_t x, int32_t y, int32_t flags) {
            Record("OnPickMenu", {}, candidates, {double(x), double(y), double(flags)});
            RunPickMenu(candidates, flags);
        };
        t.OnChooseItem = [this](const std::string& title, const TEditObjList& candidates, int32_t x,
                                int32_t y, std::function<void(const TEditObjList&)> next) {
            Record("OnChooseItem", title, candidates, {double(x), double(y)});
            if (!MenuChoice) return;
            const size_t i = static_cast<size_t>(*MenuChoice);
            // With three candidates, 0 to 2 pass on that one, 3 passes on all of them and 4 an
            // empty list. A negative choice becomes a very large index and so also gives the empty
            // list; the continuation still runs.
            next(i < candidates.size()    ? TEditObjList{candidates[i]}
                 : i == candidates.size() ? candidates
                                          : TEditObjList{});
        };
        t.OnChooseLayer = [this](const std::string& q, const std::vector<int32_t>& layers, int32_t x,
                                 int32_t y, std::function<void(int32_t)> next) {
            Record("OnChooseLayer", q, {}, {double(layers.size()), double(x), double(y)});
            // Unlike in OnChooseItem the choice is handed on as it is, with no check against the
            // number of layers.
            if (MenuChoice) next(*MenuChoice);
        };
        t.OnAreaDivide = [this](TMapObject* o) { Record("OnAreaDivide", {}, {o}); };
        t.OnAreaMerge = List("OnAreaMerge");
        t.OnBoundaryAdjust = List("OnBoundaryAdjust");
        t.OnTinCreate = List("OnTinCreate");
        t.OnTinCommand = List("OnTinCommand");
        t.OnFirstLine = [this](const TBaseline& b) {
            Record("OnFirstLine", {}, {b.Obj}, {b.A.X, b.A.Y, b.B.X, b.B.Y});
        };
        t.OnIntersect = Plain("OnIntersect");
        t.OnIntersectEnd = Plain("OnIntersectEnd");
        t.OnOrthoFit = List("OnOrthoFit");
        t.OnFixedPointsDone = [this](bool ok) { Record("OnFixedPointsDone", {}, {}, {ok ? 1.0 : 0.0}); };
        t.OnPointLabels = List("OnPointLabels");
        t.OnSymbolise = List("OnSymbolise");
        t.OnBatchEdit = List("OnBatchEdit");
        t.OnTransformClick = [this](TPt p, double d) { Record("OnTransformClick", {}, {}, {p.X, p.Y, d}); };
        // The text is replaced whatever the open flag says, so an unset preset hands back an empty
        // text.
        t.OnTransformPairs = [this](std::string& text, bool open) {
            Record("OnTransformPairs", {}, {}, {open ? 1.0 : 0.0});
            text = TransformPairsText;
        };
        t.OnSubparcels = List("OnSubparcels");
        t.OnEoiFromBuilding = List("OnEoiFromBuilding");
        t.OnToDetailPoints = List("OnToDetailPoints");
        t.OnAreaLabels = List("OnAreaLabels");
        t.OnZone = List("OnZone");
        t.OnStairStart = List("OnStairStart");
        t.OnStairSide = [this](TPt a, TPt b) { Record("OnStairSide", {}, {}, {a.X, a.Y, b.X, b.Y}); };
        // Only the wall's object is recorded; the rest of the face cannot be checked from Calls.
        t.OnOpeningPlace = [this](const TWallFace& w) { Record("OnOpeningPlace", {}, {w.Obj}); };
        t.OnOpeningMove = [this](double d) { Record("OnOpeningMove", {}, {}, {d}); };
        t.OnOpeningDistance = Bare("OnOpeningDistance");
        t.OnOpeningRestart = Bare("OnOpeningRestart");
        t.OnOpeningEnd = Bare("OnOpeningEnd");
        t.OnBaselineReady = [this](const TBaseline& b) {
            Record("OnBaselineReady", {}, {b.Obj}, {b.A.X, b.A.Y, b.B.X, b.B.Y});
        };
        t.OnChooseObject = [this](const std::string& title, const TEditObjList& candidates, bool allowNone,
                                  int32_t x, int32_t y, std::function<void(int32_t)> next) {
            Record("OnChooseObject", title, candidates, {allowNone ? 1.0 : 0.0, double(x), double(y)});
            // The choice goes on unchecked here and in OnChoosePoint, so a test can also pass a
            // negative value or one beyond the candidates.
            if (MenuChoice) next(*MenuChoice);
        };
        t.OnChoosePoint = [this](const TEditObjList& candidates, TPt pos, int32_t x, int32_t y,
                                 std::function<void(int32_t)> next) {
            Record("OnChoosePoint", {}, candidates, {pos.X, pos.Y, double(x), double(y)});
            if (MenuChoice) next(*MenuChoice);
        };
        // Only the two objects are recorded, reference first; the end points are not, unlike in
        // OnBaselineReady.
        t.OnBaselinePair = [this](const TBaseline& ref, const TBaseline& b) {
            Record("OnBaselinePair", {}, {ref.Obj, b.Obj});
        };
        t.OnOrthoDimsChanged = Plain("OnOrthoDimsChanged");
    }

    // The main window's pick menu: an entry picks its candidate; "Mindegyik" selects every
    // candidate that can be picked, clearing the selection first unless Shift was held.
    void RunPickMenu(const TEditObjList& candidates, int32_t flags) {
        if (!MenuChoice) return;
        // A negative choice turns into a very large index, which matches neither branch below, so
        // nothing is picked.
        const size_t i = static_cast<size_t>(*MenuChoice);
        if (i < candidates.size()) {
            Tools.PickObject(candidates[i], flags);
        } else if (i == candidates.size() && Tools.ActiveMap) {
            if (!(flags & 1)) Tools.ActiveMap->ClearSelection();
            // Candidates that CanPick refuses are left out, so fewer objects may end up selected
            // than were offered.
            for (TMapObject* o : candidates)
                if (Tools.CanPick(o, flags)) o->SetSelected(true);
            // The objects were selected directly, so the change is reported here, once for the
            // whole group and even if none could be picked. The call goes through the tools'
            // callback and is therefore recorded like any other.
            if (Tools.OnSelectionChanged) Tools.OnSelectionChanged(Tools);
        }
    }
};
