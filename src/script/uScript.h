#pragma once
// The script runner: compiles scripts, lists their commands and runs a script procedure (or the
// main block) on a map document, reaching the user only through the host's callbacks. The
// built-in engine runs the script on the interpreter of uPasScript with the API of uScriptApi.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/uGeometry.h"
#include "script/uScriptFiles.h"

class TLayerDef;
class TMapDoc;
class TScriptMapIndex;
class TMapObject;
class TMapPoint;
class TTextEnt;

// A point of the script API: northing-first as the surveyors write it, with an optional height.
struct TPoint3 {
    double y = 0, x = 0, z = 0;
    bool hasZ = false;
};

// A point label queued by QueuePointLabel: its text already expanded, the smart-text source kept
// when the text had placeholders, and the layer it goes to.
struct TScriptLabelItem {
    int32_t PointId = 0;
    std::string Text;
    std::string Source;
    int32_t Layer = 0;
};

class TScriptRunner {
public:
    TScriptRunner();
    ~TScriptRunner();
    TScriptRunner(const TScriptRunner&) = delete;
    TScriptRunner& operator=(const TScriptRunner&) = delete;

    // The host's answers; an unset one answers "cancelled" (false) or does nothing.
    std::function<bool(const std::string& label, const std::string& prompt, bool hasStart, TPoint3 start,
                       TPoint3& point)>
        OnGetPoint;
    std::function<bool(const std::string& label, const std::string& prompt, double& value)> OnGetNumber;
    std::function<bool(const std::string& label, const std::string& prompt, std::string& text)> OnGetText;
    std::function<void(const std::string& text)> OnMessage;
    std::function<void(const std::string& text)> OnStatus;
    std::function<bool(const std::string& label, const std::string& question)> OnConfirm;
    std::function<void()> OnChanged;
    std::function<void()> OnIdle;

    // The state of the current run, set up by ExecuteScript; Doc is nullptr between runs.
    TMapDoc* Doc = nullptr;
    std::string ScriptName;
    int32_t CurrentLayer = 0; // the layer new objects get
    bool UndoPending = false; // the next change opens an undo step
    bool StopRequested = false;
    bool Running = false;
    std::string StopMessage; // the first message a routine stopped the run with
    int32_t LinesExecuted = 0;
    int32_t CreatedCount = 0; // objects the run created, points made as vertices included
    TIdArray SelectedIds;     // selected when the run started, in object order
    bool InPolygon = false;   // an open BeginPoly … EndPoly
    std::vector<TPoint3> Vertices;
    std::vector<TScriptLabelItem> LabelQueue; // filled through QueueLabel

    // Safe at any time: the run ends at the engine's next step.
    void Stop() { StopRequested = true; }
    bool IsActive() const { return Doc != nullptr && !StopRequested; }
    // Keeps the first message only, then stops.
    void StopWithMessage(const std::string& message);
    // Called before every change of the map: the first change after an interaction with the user
    // pushes the undo step "Szkript: " + ScriptName.
    void BeginChange();
    // After every answered interaction the next change opens a new undo step.
    void InteractionDone() { UndoPending = true; }

    // The map routines' shared steps (uScriptApi). TargetLayer checks that the current layer exists,
    // is not locked and has one of the geometries of acceptMask (bits 1 << TLayerGeom; "any" always
    // fits), stopping with the refusal otherwise (nullptr); an accepted layer opens the pending undo
    // step. EnsurePoint answers the point within 0.0001 of p, else a new vertex point for layerNo.
    // AddCreated puts obj on the current layer with its defaults (prepared: the caller did) as a new
    // object of the run.
    TLayerDef* TargetLayer(uint32_t acceptMask, const char* kindWord);
    TMapPoint* EnsurePoint(const TPoint3& p, int32_t layerNo);
    TMapObject* AddCreated(std::unique_ptr<TMapObject> obj, bool prepared = false);
    // Map millimetres to metres.
    double MapScaleFactor() const;
    // The run's map by position (uScriptIndex), built at the first question and told of what the
    // run adds and removes; DropMapIndex after a routine that moves objects.
    TScriptMapIndex& MapIndex();
    void DropMapIndex();
    // Appends item to LabelQueue, noting it by point; the layers of the labels queued for a point.
    void QueueLabel(TScriptLabelItem item);
    const std::vector<int32_t>* QueuedLabelLayers(int32_t pointId) const;
    void ClearLabelQueue();
    // The first text of layer reading text that labels the segment a-b: bound to it as the tidy-up
    // binds a length (parallel within 3 degrees, beside it, and nearer to it than to any other
    // segment of that length unless it stands where a label writer with writerGap, in map mm,
    // puts the other's), or further out in a row of the tidy-up's stack of the segment's own
    // lengths; 0 when none. AddDistLabel writes a label where it is bound to its own segment.
    int32_t FindDistLabel(const TPoint3& a, const TPoint3& b, int32_t layer, const std::string& text,
                          double writerGap);
    int32_t AddDistLabel(const TPoint3& a, const TPoint3& b, const TPoint3& away, int32_t decimals,
                         double gap);
    // Whether text t stands for point p's label reading label, written from the smart template
    // source ("" for a plain text): bound to p by its anchor, or placed within near of it, as
    // written or as the tidy-up joined it to the next label of its row. A smart label bound to p
    // from that template counts whatever it reads, unless another point is nearer its anchor: on a
    // spot that twin points share it reads the number of one of them.
    bool StandsForPointLabel(const TTextEnt& t, const TMapPoint& p, const std::string& label,
                             const std::string& source, double near);
    // Places the queued labels layer by layer and empties the queue; the number of texts made.
    int32_t PlacePointLabels(bool rotate, double dx, double dy, double maxFlag);
    int32_t PlaceLayerLabels(int32_t layer, bool rotate, double dx, double dy, double maxFlag);

    // Compiles the preprocessed text with the API registered; on failure message holds
    // CompileErrorText and line the first error's row (0 when none).
    bool Compile(const std::string& text, std::string& message, int32_t& line);
    // The parameterless procedures the last Compile verified, but those beginning with "_".
    const TScriptEntryArray& CollectedCommands() const { return FCommands; }

private:
    TScriptEntryArray FCommands;
    std::unique_ptr<TScriptMapIndex> FMapIndex;
    std::unordered_map<int32_t, std::vector<int32_t>> FQueuedLayers;
};

// The text with every GetMapPoint call of exactly two arguments renamed to GetMapPointFrom; strings,
// comments and the line structure stay as written, so compiler rows refer to the user's text.
std::string PreprocessScriptSource(const std::string& text);
// The comment directly above the declaration at row (from 1) of lines: a run of "//" lines joined
// with blanks, or a brace or "(* *)" block without its brackets; "" when there is none.
std::string CommandDescription(const std::vector<std::string>& lines, int32_t row);
// The commands of text with their descriptions; a text without a parameterless procedure has the
// main block alone. False with the compile message when the text does not compile.
bool ListScriptCommands(TScriptRunner& runner, const std::string& text, TScriptEntryArray& commands,
                        std::string& message);
// How many compiles the runners made in this process (the command cache is measured by it).
int64_t ScriptCompileCount();

// The engine behind ExecuteScript: runs procedure (empty: the main block) of source on runner.Doc;
// true when the run ended normally, else message and line (0 when none) say why.
using TScriptEngine = std::function<bool(TScriptRunner& runner, const std::string& source,
                                         const std::string& procedure, std::string& message, int32_t& line)>;
// An empty engine puts back the built-in one.
void SetScriptEngine(TScriptEngine engine);

// Runs the command label of source on doc; refuses with "Már fut egy szkript." while the runner
// runs, with "Nincs aktív térkép." without doc and with CheckScriptNamespace's message on a map of
// another namespace. The run's state is set up for the run; Running and Doc are cleared after it,
// also when the engine raises (which then propagates). A run a routine stopped with a message
// answers false with that message; one stopped without (a cancelled input) answers true.
bool ExecuteScript(TScriptRunner& runner, TMapDoc* doc, const std::string& label, const std::string& source,
                   const std::string& procedure, std::string& message, int32_t& line);
