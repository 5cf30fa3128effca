#pragma once
// One open map: the owning object list with its id index, the template, map data, print areas,
// land-register data, user coordinate systems, baseline and the undo and redo stacks.
// TMapDoc is one class whose methods live in several units, each holding one concern:
//   uMapDoc          the document itself, snapshots
//   uDocQueries      geometry queries, TIN names, point merging, point numbers, content hash
//   uObjectFields    field values, pseudo fields, resolved styles, selection, AfterObjectChanged
//   uParentIndex     parent and adjacent polygons, anchors and areas
//   uViewIndex       objects by position (ObjectsInBox), kept in step with the list
//   uUndo            snapshots, undo and redo, leader re-anchoring, symbol reference rewrites
//   uBaseline        the initial state
//   uMapFile         the map file
//   uAutoRules       field templates, auto-fill rules, legal-area protection, derived data
//   uMapData         map data, derived maps, smart-text refresh, vertex layers
//   uLayerAssign     layer defaults, layer changes, default layers
//   uObjectCopy      copies between documents, line joins and conversions, document folders
#include "model/uDenseIdMap.h"
#include "model/uDiskCall.h"
#include "model/uFileStamp.h"
#include "model/uGeometry.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TParentIndex;
struct TPrintArea;
class TCadastre;
class TUcsSet;
class TMapDoc;
class TPointLookup;
class TTinNameIndex;
class TViewIndex;

using TMapObjArray = std::vector<TMapObject*>;
using TObjectList = std::vector<std::unique_ptr<TMapObject>>;

// A full copy of a document's objects, map data and next id: the form of the baseline. (The undo and
// redo stacks keep their states as TUndoStep below.)
class TSnapshot {
public:
    TSnapshot();
    ~TSnapshot();
    TSnapshot(const TSnapshot&) = delete;
    TSnapshot& operator=(const TSnapshot&) = delete;

    TObjectList Objects;
    TAttrList Meta;
    int32_t NextId = 0;
    std::string Caption;
    bool WithBaseline = false;
    std::unique_ptr<TSnapshot> Baseline;
    std::string BaselineDate;
    std::vector<int32_t> LabelLayers;
    std::vector<bool> LabelShows;
};

// Smart labels and derived texts are expanded by the expression layer above the model, which
// installs their refresh here (data/uSmartText does when it is linked in).
using TSmartTextRefresh = bool (*)(TMapDoc* doc);
void SetSmartTextRefresh(TSmartTextRefresh refresh);

// The stored states of the undo and redo stacks keep their objects as immutable copies in runs
// shared between states: a state shares each run of the state it was taken beside whose objects
// have the same content as the document's (TMapObject::SameContent), and copies only the runs that
// differ. Comparing content at each push means no way of changing an object can go unnoticed.
struct TFrozenRun : std::vector<std::unique_ptr<const TMapObject>> {
    size_t Bytes = 0; // the heap it holds: its copies (ObjectHeapBytes) and its own list
};

class TFrozenObjects {
public:
    size_t Count() const { return Size; }
    // Every object in list order.
    template <class F> void ForEach(F&& f) const {
        for (const auto& run : Runs)
            for (const auto& o : *run) f(*o);
    }

    std::vector<std::shared_ptr<const TFrozenRun>> Runs;
    size_t Size = 0;
    size_t Bytes = 0; // of all its runs: the heap of the objects as one copy holds them
};

// Objects, map data, next id and caption as a stored state holds them; a baseline in this form is
// shared by the states while it is unchanged.
struct TFrozenState {
    TFrozenObjects Objects;
    TAttrList Meta;
    int32_t NextId = 0;
    std::string Caption;
};

// The map's name and the template settings that commands write beside the objects. A step holds
// those its command changed, as they were before it, and restoring the step puts them back; what
// no step holds is left alone by undo and redo.
struct TStepSettings {
    std::optional<std::string> Name;
    std::optional<std::string> MapTable;
    std::optional<TOrthoDimDef> OrthoDim;
};

// One step of the undo or redo stack: the document's state, and its baseline when WithBaseline.
struct TUndoStep : TFrozenState {
    bool WithBaseline = false;
    std::shared_ptr<const TFrozenState> Baseline; // nullptr: the document had none
    std::string BaselineDate;
    std::vector<int32_t> LabelLayers;
    std::vector<bool> LabelShows;
    TStepSettings Settings;
    size_t ListBytes = 0; // what it holds besides runs and baseline: its run list, map data, caption
};

using TSnapshotStack = std::vector<std::unique_ptr<TUndoStep>>; // newest last
// The undo stack keeps at most this many steps; PushUndo drops the oldest beyond them.
inline constexpr size_t MaxUndoSteps = 100;
// Both stacks together also keep within a memory budget: the larger of UndoBudgetFloorBytes and
// UndoBudgetMapFactor times the map's own objects (as a step holds them). Past it the oldest steps
// go first, as past MaxUndoSteps; the newest step always stays.
inline constexpr int64_t UndoBudgetFloorBytes = int64_t(1) << 30;
inline constexpr int64_t UndoBudgetMapFactor = 5;

// The open documents of the application; owned by the main window.
using TMapDocList = std::vector<std::unique_ptr<TMapDoc>>;

// When the automatic field rules run: after an object was created or edited, as the refresh of all
// objects, or as an explicit recomputation (which behaves as after an edit).
enum TAutoRunMode : int32_t { arEdited = 0, arRefresh = 1, arRecompute = 2 };

// The display style of an object after its layer's style rules.
struct TResolvedStyle {
    TColor Color = 0;
    std::string LineType;
    double LineWidth = 0.18;
    TFillMode FillKind = fmNone;
    TColor FillColor = 0xC0C0C0;
    std::string Hatch;
    int32_t FillTransparency = 0;
    std::string Symbol;
};

// The document's own objects a symbol rewrite renamed and turned.
struct TSymbolRewriteCount {
    int32_t Renamed = 0;
    int32_t Turned = 0;
};

class TMapDoc {
public:
    TMapDoc();
    ~TMapDoc();
    TMapDoc(const TMapDoc&) = delete;
    TMapDoc& operator=(const TMapDoc&) = delete;

    // ---- the document (uMapDoc)
    void Clear();
    void SetModified(bool b);
    // Throws EVelmError when the ids are used up (never a negative or wrapped id).
    int32_t NewObjectId();
    // Takes ownership; an object without id gets a fresh one. Returns the object, now owned here.
    TMapObject* AddObject(std::unique_ptr<TMapObject> obj);
    void RemoveObject(TMapObject* obj);
    void RemoveObjectsByIds(const TIdArray& ids);
    void RemoveObjects(const TMapObjArray& objs);
    // Frees points that no object refers to any more, in one pass over the list (RemoveObject
    // looks for users of every point it frees). Ids of other objects and missing ids are skipped.
    void RemoveUnusedPoints(const TIdArray& ids);
    // Of the points ids, those no object uses, each once, in one pass over the list; how many went.
    int32_t RemovePointsIfUnused(const TIdArray& ids);
    TMapObject* FindById(int32_t id) const;
    TMapPoint* FindPointById(int32_t id) const;
    TPolyEnt* FindPolyById(int32_t id) const; // a line or polygon
    void RebuildIdIndex();
    TIdArray ObjectPointIds(const TMapObject* obj) const;
    int32_t IndexOf(const TMapObject* obj) const;

    // ---- geometry queries (uDocQueries)
    TPtArray RingCoords(const TPolyEnt* poly, int32_t ring) const;
    // The same into pts, whose room is kept.
    void RingCoordsInto(const TPolyEnt* poly, int32_t ring, TPtArray& pts) const;
    bool ArcGeometry(const TArcEnt* arc, TPt& centre, double& r, double& start, double& sweep) const;
    TPtArray ArcPoints(const TArcEnt* arc, double step) const;
    double ArcLength(const TArcEnt* arc) const;
    bool SetArcRadius(TArcEnt* arc, double r);
    TPtArray TinPointCoords(const TTinEnt* tin) const;
    bool TinTrianglePoints(const TTinEnt* tin, int32_t i, TMapPoint*& p1, TMapPoint*& p2,
                           TMapPoint*& p3) const;
    TTinEnt* FindTinByName(const std::string& name, const TMapObject* skip) const;
    std::string UniqueTinName(const std::string& wish, const TMapObject* skip) const;
    void MakeTinNamesUnique();
    // Inside a TTinNameScope the names in use are counted once and kept up to date by AddObject,
    // AfterObjectChanged and the removals, so that naming many TINs walks the map once; TIN names
    // must change through those alone while it is open.
    void BeginTinNameIndex();
    void EndTinNameIndex();
    TBBox ObjectBounds(const TMapObject* obj) const;
    // The objects whose bounds meet box, in list order, through the view index (uViewIndex).
    void ObjectsInBox(const TBBox& box, TMapObjArray& out) const;
    // The view index built and made ready to follow many changes, about adding new objects among
    // them. It only reads the map, so another thread may read it meanwhile, as long as nothing
    // changes it.
    void ReadyViewIndexForChanges(size_t adding = 0) const;
    // Tells the view index that obj's geometry changed in place (AfterObjectChanged tells it too); a
    // point's lines follow.
    void ObjectGeometryChanged(const TMapObject* obj);
    TBBox DocumentBounds() const;
    TMapObjArray ObjectsUsingPoint(int32_t id) const;
    bool IsPointUsed(int32_t id) const;
    TMapPoint* NearestPoint(TPt p, double maxDist, int32_t skipId) const;
    TMapPoint* CoincidentPoint(const TMapPoint* pt, const TIdArray& exclude) const;
    TTextEnt* FindDuplicateText(const TTextEnt* t) const;
    TMapPoint* FindPointByNo(const std::string& no) const;
    bool MergePoints(TMapPoint* keep, TMapPoint* drop, TMapObject*& conflict);
    void BeginPointNoIndex();
    // The same, with the numbers of the map's points read by a walk of the caller's own (each
    // point's No through NotePointNoOf): the map is not walked again. Inside an open index the
    // numbers are not needed.
    void BeginPointNoIndex(std::vector<int64_t> seen);
    static void NotePointNoOf(const TMapPoint& p, std::vector<int64_t>& seen);
    void EndPointNoIndex();
    void NotePointNo(const std::string& no);
    void NotePointNoValue(int64_t v);
    std::string NextFreePointNo() const;
    std::vector<std::string> NewPointNumbers(int32_t layerNo, int32_t n);
    // The first of NewPointNumbers(layerNo, 1), or "" when the rule gives none.
    std::string NewPointNumber(int32_t layerNo);
    template <class Emit> void EachNewPointNumber(int32_t layerNo, int32_t n, Emit emit);
    uint64_t ContentHash() const;

    // ---- fields, styles, selection (uObjectFields)
    TMapObjArray SelectedObjects() const;
    void ClearSelection();
    // Objects that ObjectSelectable refuses leave the selection; true when any did.
    bool DeselectUnselectable();
    int32_t SelectedCount() const;
    uint64_t SelectionHash() const;
    TLayerDef* LayerOf(const TMapObject* obj) const;
    TTableDef* TableOf(const TMapObject* obj) const;
    void GetFieldValue(std::string& value, const TMapObject* obj, const std::string& name) const;
    std::string GetFieldValue(const TMapObject* obj, const std::string& name) const;
    void FieldValueByDef(std::string& value, const TMapObject* obj, const TFieldDef* def,
                         const std::string& name) const;
    void SetFieldValue(TMapObject* obj, const std::string& name, const std::string& value);
    void StoreFieldValue(TMapObject* obj, const std::string& name, const std::string& value);
    std::string PointCodeFieldName(const TMapObject* obj) const;
    void SetPointCode(TMapPoint* point, const std::string& code);
    void SetPointNo(TMapPoint* point, const std::string& no);
    void SetPointDesc(TMapPoint* point, const std::string& desc);
    void MovePointCodeAttrs(TMapObject* obj);
    void MigratePointCodeAttrs();
    TSymbol* SymbolOf(const TMapObject* obj) const;
    void LabelTextOf(std::string& text, const TMapObject* obj) const;
    void ShownLabelTextOf(std::string& text, const TMapObject* obj) const;
    void ResolvedStyleOf(TResolvedStyle& style, const TMapObject* obj) const;
    void ResolvedStyleForValue(TResolvedStyle& style, const TLayerDef* layer, const std::string& fieldName,
                               const std::string& value) const;
    TTextStyle& EffectiveTextStyle(const TMapObject* obj, TTextStyle& style) const;
    void AfterObjectChanged(TMapObject* obj, bool noNumber);
    bool RoundObjectCoordinates(TMapObject* obj);
    bool RoundAllCoordinates();

    // ---- auto-fill rules (uAutoRules)
    // ok: result may be stored (a placeholder that gave nothing leaves ok false).
    void EvalFieldTemplate(std::string& result, const TMapObject* obj, const std::string& tmpl,
                           const std::string& targetField, bool& ok);
    void EvalFieldExpr(std::string& result, const TMapObject* obj, const std::string& tmpl,
                       const std::string& targetField);
    // True when a field changed.
    bool RunAutoRules(TMapObject* obj, TAutoRunMode mode);
    bool RunAutoRulesAll();
    void RunDependentRules(TMapObject* obj, const std::string& fieldName);
    void ProtectLegalArea(TMapObject* obj);
    bool IsLegalAreaProtected(const TMapObject* obj) const;
    bool RecomputeDerived();
    void PrevFieldValue(std::string& value, const TMapObject* obj, const std::string& field) const;
    int64_t MaxSeqInOpenDocs(const std::string& table, const std::string& field) const;
    int64_t MaxSeqInOpenDocsByParent(const std::string& table, const std::string& field,
                                     const std::string& parentTable, const std::string& parentField,
                                     const std::string& parentValue) const;
    void EoiAreaValue(std::string& value, const TMapObject* obj, const std::string& linkField,
                      const std::string& unitTable, int32_t layerNo, bool rounded);
    // The documents of Project other than this one whose template profile equals ours (ASCII case
    // ignored); none when our profile is empty.
    std::vector<TMapDoc*> OtherOpenDocs() const;

    // ---- map data and derived maps (uMapData)
    void SetMapData(const std::string& name, const std::string& value);
    int32_t InitFromDocument(TMapDoc& source, const std::string& layerMask);
    // Smart labels, then derived texts; true when a text changed. Nothing without an installed refresh.
    bool RefreshSmartTexts();
    int32_t VertexLayerFor(int32_t layerNo) const;
    int32_t DefaultVertexLayer() const;

    // ---- parent index (uParentIndex)
    void BeginParentIndex();
    void EndParentIndex();
    void ResetParentIndex();
    void ObjectsOfTable(TMapObjArray& arr, const std::string& table) const;
    void PolygonsOfTable(TMapObjArray& arr, const std::string& table) const;
    void PolygonsOfLayer(TMapObjArray& arr, int32_t layerNo) const;
    TMapObject* ParentPolygonOf(const TMapObject* obj, const std::string& table);
    TMapObject* AdjacentPolygonOf(const TMapObject* obj, const std::string& table);
    bool ObjectAnchor(const TMapObject* obj, TPt& pt) const;
    double ObjectArea(const TMapObject* obj) const;
    double ChildPolygonsArea(const TMapObject* polygon, int32_t layerNo, bool& hadChildren);

    // ---- undo and redo (uUndo)
    // A step a command keeps marks the map modified: the push marks it, and DropLastUndo or
    // RevertToLastUndo of a step that left the map as it was gives back the flag the push found.
    // So a command that changes objects in place needs no mark of its own. "As it was" takes in
    // what the file keeps outside the steps too (layers, print areas, coordinate systems, the
    // baseline), which other commands may change while one waits: then the mark stays.
    void PushUndo(const std::string& caption, bool withBaseline);
    void DropLastUndo();
    void RevertToLastUndo();
    void ClearUndoRedo();
    bool CanUndo() const { return !UndoStack.empty(); }
    bool CanRedo() const { return !RedoStack.empty(); }
    std::string UndoCaption() const;
    std::string RedoCaption() const;
    void Undo();
    void Redo();
    // A command that changed nothing after all: when the newest step holds the document as it is
    // (objects but for their selection, map data, next id, label switches and, for a baseline
    // step, the baseline), DropLastUndo drops it. True when it went.
    bool DropLastUndoIfUnchanged();
    void SetLayerLabelShow(int32_t layerNo, bool value);
    // The command of the newest undo step changed settings from `before` (after its push, or
    // just before it, as a dialog stores what it was confirmed with): the step keeps the entries
    // that differ from the settings now, unless it holds them already, and its undo puts them
    // back. Nothing with an empty undo stack.
    void KeepSettingsInStep(const TStepSettings& before);
    bool ReanchorTextLeaders();
    // The heap both stacks hold, every run and baseline once however many steps share it.
    int64_t UndoStacksBytes() const;
    // The memory budget of both stacks now (UndoBudgetFloorBytes and UndoBudgetMapFactor).
    int64_t UndoBudget() const;
    int32_t TurnSymbolsOfCode(const std::string& code);
    int32_t RenameSymbolCode(const std::string& oldCode, const std::string& newCode);
    // Both of the above for many codes in one pass over every stored state: each reference is
    // looked up once in renames (so codes may be exchanged or chained), and a placed symbol whose
    // code after the renaming is in turned gets 180 degrees. Objects without a code are left
    // alone. Sets the modified flag when it turned a current or baseline object (a rename alone
    // does not).
    TSymbolRewriteCount RewriteSymbolCodes(const std::unordered_map<std::string, std::string>& renames,
                                           const std::unordered_set<std::string>& turned);
    // Every object whose layer is a key of renumber goes to the mapped number (each object once, so
    // numbers may be exchanged), in the document, its baseline and every undo and redo state alike:
    // a later undo finds its objects on the same layers. Returns the document's objects moved.
    int32_t RenumberLayers(const std::unordered_map<int32_t, int32_t>& renumber);

    // ---- baseline (uBaseline)
    bool HasBaseline() const { return Baseline != nullptr; }
    void RecordBaseline();
    void AppendToBaseline(int32_t start);
    int32_t RemoveFromBaseline(const TIdArray& ids);
    void ClearBaseline();
    void NewBaselineSerial();
    void BaselineChildren(TMapObjArray& children, const TMapObject* parent,
                          const std::string& childTable) const;
    int64_t MaxFieldInBaselineChildren(const TMapObject* parent, const std::string& childTable,
                                       const std::string& fieldName) const;
    void NextRomanValue(std::string& value, const TMapObject* child, const TMapObject* parent,
                        const std::string& fieldName);
    void NextRomanAmong(std::string& value, const TMapObject* parent, const TMapObject* excluded,
                        const std::string& fieldName, const std::string& tableList);
    std::unique_ptr<TMapDoc> BaselineAsDocument() const;

    // ---- layer assignment (uLayerAssign)
    void ApplyLayerDefaults(TMapObject* obj);
    void SetObjectLayer(TMapObject* obj, int32_t layerNo);
    void ApplyLayerPointCode(TMapObject* obj, int32_t layerNo);
    bool MovePointToVertexLayer(TMapPoint* point, int32_t layerNo);
    void ClearPrevFields(TMapObject* obj);
    bool LayerAcceptsObject(const TLayerDef* layer, const TMapObject* obj) const;
    void PickDefaultLayers();
    int32_t UnnumberedPointLayer() const;

    // ---- object copying and line conversions (uObjectCopy)
    // lookup: an optional point lookup of this document, used for point searches and kept current.
    TMapObject* CopyObjectFrom(const TMapDoc& srcDoc, const TMapObject* srcObj, TPt offset, bool keepAttrs,
                               TPointLookup* lookup);
    bool CopyPointData(TMapPoint* dst, const TMapDoc* srcDoc, const TMapPoint* src);
    TMapObject* FindCounterpart(const TMapDoc& srcDoc, const TMapObject* srcObj) const;
    bool TakeZFromPoint(TMapObject* obj, const TPointLookup* lookup) const;
    TPolyEnt* AddPolyFromPoints(const TMapObject* proto, TObjKind kind, int32_t layerNo, const TIdArray& ids);
    void JoinLines(TIdArray& ids, const TMapObjArray& lines, std::string& errorText) const;
    TPolyEnt* JoinLinesToPolyline(const TMapObjArray& lines, const TMapObject* proto, int32_t layerNo,
                                  std::string& errorText);
    int32_t SplitIntoSegments(TPolyEnt* obj);
    TPolyEnt* PolylineToPolygon(TPolyEnt* polyline, int32_t layerNo);
    int32_t PolygonToPolylines(TPolyEnt* polygon, int32_t layerNo);

    // ---- map file (uMapFile)
    // Written through the atomic writer: a failed save leaves the old file as it was. Throws EMapFile.
    void SaveMapXml(const std::string& fileName);
    // Reads into a fresh document and takes its content only when the whole file was read: on any
    // error (EMapFile, or what read throws) this document is unchanged. read gets the file's bytes
    // (uDiskCall); an empty one reads here.
    void LoadMapXml(const std::string& fileName, const TFileBytesReader& read = {});
    // Empties the document and gives it a copy of the template, or the default template for nullptr.
    void NewFromTemplate(const TTemplate* source);

    // ---- fields, in the order of the document's description
    TDenseIdMap<TMapObject*> IdIndex;
    std::unique_ptr<TParentIndex> ParentIndex;
    int32_t ParentIndexDepth = 0;
    int32_t PointNoIndexDepth = 0;
    // Made at the first number rule that skips used numbers; until then the numbers are only listed
    // in PointNoSeen: most layers number on from the largest.
    std::unique_ptr<std::unordered_set<int64_t>> PointNoSet;
    std::vector<int64_t> PointNoSeen;
    int64_t PointNoMax = 0;
    std::unique_ptr<std::unordered_map<int64_t, int64_t>> PointNoNext;
    // The counted TIN names of an open TTinNameScope; made at its first question.
    mutable std::unique_ptr<TTinNameIndex> TinNames;
    int32_t TinNameDepth = 0;
    TSnapshotStack UndoStack;
    TSnapshotStack RedoStack;
    // A push holds back what it ends until its command is known to have changed the map: the redo
    // steps, the oldest steps beyond the limit and the modified flag it found. DropLastUndo and
    // RevertToLastUndo of that step put the steps back, and the flag too when the map is as the
    // push found it; so a refused, cancelled or empty command costs no step, no redo and no
    // modified mark. The next push (once the map was marked changed), undo, redo or clearing lets
    // them go. Innermost push last.
    struct TPushAside {
        const TUndoStep* Step = nullptr;
        TSnapshotStack Redo;
        TSnapshotStack Oldest;
        bool Modified = false;
        int32_t Counter = 0; // ChangeCounter just after the push
        // What the file kept outside the steps when the push came (MapTextOutsideSteps).
        std::string Outside;
        int32_t BaselineSerial = 0;
        uint64_t CadastreStamp = 0;
    };
    std::vector<TPushAside> PushAsides;
    // The memory budget of the stacks when positive, in place of the one above (tests set it).
    int64_t UndoBudgetBytes = 0;
    std::string Name;
    std::string FileName;
    // The map file as this document last read or wrote it.
    TFileStamp DiskStamp;
    std::string SourceFile;
    bool AutoFill = true;
    std::unique_ptr<TTemplate> Template;
    TObjectList Objects;
    TAttrList Meta;
    int32_t NextId = 1;
    bool Modified = false;
    int32_t ChangeCounter = 0;
    // Counts the times the object list was replaced (undo, redo, revert, clear, load): afterwards
    // every object is a new one, so whoever kept an object pointer must find it again.
    int32_t RestoreCounter = 0;
    int64_t Serial = 0;
    bool Visible = true;
    int32_t DefLineLayer = -1;
    int32_t DefPointLayer = -1;
    int32_t ActiveLayer = 0; // the layer new objects go to (the map file's activeLayer)
    TMapDocList* Project = nullptr;
    std::vector<std::unique_ptr<TPrintArea>> PrintAreas;
    std::unique_ptr<TCadastre> Cadastre;
    std::unique_ptr<TUcsSet> Ucs;
    std::unique_ptr<TSnapshot> Baseline;
    std::string BaselineDate;
    int32_t BaselineSerial = 0;
    // The point lookups open on this document, not owned. A lookup registers itself for its life;
    // RemoveObject tells them before a point is freed, Clear makes them start again, the destructor detaches
    // them. Code that replaces Objects wholesale (snapshot restore) calls Rebuild on each of them.
    std::vector<TPointLookup*> PointLookups;
    // Object bounds by position, made at the first ObjectsInBox and kept in step by the document.
    mutable std::unique_ptr<TViewIndex> ViewIndex;
    // Called after every change of the undo or redo stack (push, drop, revert, undo, redo, clear, a
    // map read into the document), so that the undo commands show the newest step whoever changed
    // it. Whoever shows the document assigns it and empties it before letting go; documents that
    // nobody shows have none. Never called from the destructor.
    std::function<void()> OnUndoChanged;
    // Called whenever Modified changes, so that whoever shows the map marks it unsaved or saved at
    // once, also when a cancelled command gives the mark back. Assigned and emptied as
    // OnUndoChanged is.
    std::function<void()> OnModifiedChanged;

private:
    // The one caller of OnUndoChanged.
    void UndoStacksChanged();
    // The one writer of Modified and caller of OnModifiedChanged.
    void PutModified(bool b);
};

// The point-number index held for a scope: numbering many new points looks each number up once.
class TPointNoIndexScope {
public:
    explicit TPointNoIndexScope(TMapDoc& doc) : Doc(doc) { Doc.BeginPointNoIndex(); }
    TPointNoIndexScope(TMapDoc& doc, std::vector<int64_t> seen) : Doc(doc) {
        Doc.BeginPointNoIndex(std::move(seen));
    }
    ~TPointNoIndexScope() { Doc.EndPointNoIndex(); }
    TPointNoIndexScope(const TPointNoIndexScope&) = delete;
    TPointNoIndexScope& operator=(const TPointNoIndexScope&) = delete;

private:
    TMapDoc& Doc;
};

// The TIN-name index held for a scope: a command naming many TINs counts the names in use once.
class TTinNameScope {
public:
    explicit TTinNameScope(TMapDoc& doc) : Doc(doc) { Doc.BeginTinNameIndex(); }
    ~TTinNameScope() { Doc.EndTinNameIndex(); }
    TTinNameScope(const TTinNameScope&) = delete;
    TTinNameScope& operator=(const TTinNameScope&) = delete;

private:
    TMapDoc& Doc;
};

// The automatic field rules held off for a scope (an import writing many field values); they are
// put back as they were however the scope ends.
class TAutoFillOff {
public:
    explicit TAutoFillOff(TMapDoc& doc) : Doc(doc), Was(doc.AutoFill) { Doc.AutoFill = false; }
    ~TAutoFillOff() { Doc.AutoFill = Was; }
    TAutoFillOff(const TAutoFillOff&) = delete;
    TAutoFillOff& operator=(const TAutoFillOff&) = delete;

private:
    TMapDoc& Doc;
    bool Was; // guards nest: the outermost one switches auto-fill back on
};

// One command's undo step: pushed when the scope opens; unless Keep or Drop is called, the
// document goes back to it when the scope ends, so an error midway leaves the map as it was.
class TUndoStepScope {
public:
    TUndoStepScope(TMapDoc& doc, const std::string& caption) : Doc(doc) { Doc.PushUndo(caption, false); }
    ~TUndoStepScope() {
        if (Open) try {
                Doc.RevertToLastUndo();
            } catch (...) { // the error already on its way is the one to report
            }
    }
    TUndoStepScope(const TUndoStepScope&) = delete;
    TUndoStepScope& operator=(const TUndoStepScope&) = delete;
    void Keep() { Open = false; }
    // The command changed nothing after all: the step goes, the document stays.
    void Drop() {
        Doc.DropLastUndo();
        Open = false;
    }

private:
    TMapDoc& Doc;
    bool Open = true;
};

// Only objects of visible, unlocked layers (or of no defined layer) can be selected or found.
bool ObjectSelectable(const TMapDoc& doc, const TMapObject* obj);
// Every entry of the settings as the document holds them now.
TStepSettings StepSettingsOf(const TMapDoc& doc);

// Ring cleaning shared by merging, copying and pasting.
TIdArray NormalizeRing(const TIdArray& ids, bool closed);
bool RingIsValid(const TIdArray& ids, bool closed);

// Snapshots and undo steps (uUndo): snapshots are full copies, as the baseline is kept; undo
// steps share what did not change.
std::unique_ptr<TSnapshot> TakeSnapshot(const TMapDoc& doc, const std::string& caption, bool withBaseline);
void RestoreSnapshot(TMapDoc& doc, const TSnapshot& snapshot);
std::unique_ptr<TSnapshot> CloneSnapshot(const TSnapshot& snapshot);
// A step of the document's state now, sharing what is unchanged with the newest step of either
// stack (and the baseline with the newest step that carries one).
std::unique_ptr<TUndoStep> TakeUndoStep(const TMapDoc& doc, const std::string& caption, bool withBaseline);
void CopyLabelShowRecords(const TMapDoc& doc, const TUndoStep& source, TUndoStep& target);
