#pragma once
// TEditTools: the one object that turns the user's input on the map into edits of the active map.
// It knows no window: everything visible goes through the callbacks below, which the host assigns;
// a callback left unassigned is skipped and the default its comment names applies.
//
// TEditTools is one class whose methods live in several units, each holding one concern:
//   uEditTools          state, the tool table, tool selection, guides
//   uEditSnap           snapping, the cursor point, ortho mode, segments near the mouse
//   uEditPick           picking objects under a click, frame selection, the box of a text
//   uEditSnapIndex      the segment grid and point lookup behind snapping and the finders (scratch)
//   uEditDispatch       mouse and keyboard dispatch, what Enter and cancelling do
//   uEditOverlay        painting the running tool's state over the map
//   uEditDraw           drawing points, lines and polygons; vertex points and heights
//   uEditBaseline       direction measurement, script point input, baseline phases
//   uEditMoveCopy, uEditXform, uEditVertexTools, uEditModifyTools, uEditFlags, uEditLayerMove,
//   uEditSelectionPhases, uEditTinTools, uEditMeasure, uEditLocalFrame, uEditOrthoShape
//                       the tool families that tool selection starts
//
// Screen coordinates are integer pixels of the map control (y downwards); map coordinates are
// easting, northing in map units. Pick flags and shift states are the host's bit set: bit 0 Shift,
// bit 1 Alt, bit 2 Ctrl, bits 3-5 left, right, middle button.
#include "construct/uBaseline.h"
#include "edit/uModify.h"
#include "model/uGeometry.h"
#include "model/uModel.h"
#include "model/uOpenings.h"
#include "model/uPointMapper.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class TMapDoc;
class TViewport;
class TEditSnapIndex;

// One entered vertex.
struct TVertex {
    double X = 0;
    double Y = 0;
    int32_t PointId = 0; // the existing point of the active map it was snapped to; 0 = a new location
    double Z = 0;        // meaningful only when HasZ
    bool HasZ = false;   // interpolated along a snapped segment
};

// TBaseline, the picked baseline, lives with the construction commands (construct/uBaseline.h).

// A construction guide segment drawn over the map.
struct TGuideSegment {
    TPt A;
    TPt B;
    bool Dashed = false;
    bool Thin = false;
    bool Arrow = false;
};

using TEditObjList = std::vector<TMapObject*>; // objects not owned
using TEditMapList = std::vector<TMapDoc*>;    // maps not owned

// What choosing a tool starts on the selection the active map already has.
enum TSelStart : int32_t {
    ssNone = 0,
    ssToActiveLayer,    // 22
    ssRemoveFlags,      // 26
    ssFinishStep,       // 27-30, 56, 57, 75
    ssAreaDivide,       // 31
    ssAreaMerge,        // 32
    ssOrthoFit,         // 35, 36
    ssLabelOrSymbolise, // 39, 40
    ssBatchEdit,        // 60
    ssDetailPoints,     // 63
    ssSubparcels,       // 77
    ssEoiFromBuilding,  // 78
    ssAreaLabels,       // 74
    ssZone,             // 45
    ssBoundaryAdjust,   // 47
    ssTinCreate,        // 65
    ssTinCommand,       // 68-71, 80
    ssStair             // 55
};

constexpr int32_t EditToolCount = 81;

// The caption of a tool index 0..80; empty for any other index.
std::string EditToolName(int32_t tool);
// The prompt tool selection shows itself for a tool; empty for tools that run a start routine
// instead, and for 0, 1 and indexes outside the table.
std::string EditToolFirstPrompt(int32_t tool);
// The row of the selection-start table that applies to a tool with that many selected objects.
TSelStart SelectionStart(int32_t tool, int32_t selectedCount);

// The object tests of the selection phases.
bool IsUnlockedLayerPolygon(const TMapDoc& map, const TMapObject* obj);
// Tool 35 takes what can be squared on an unlocked layer, the other polygon tools unlocked polygons.
bool FitsPolygonTool(const TMapDoc& map, const TMapObject* obj, int32_t tool);
bool IsPointOrPoly(const TMapObject* obj);
bool IsPointPolyOrArc(const TMapObject* obj);
bool IsStairOutlineCandidate(const TMapObject* obj);

class TEditTools {
public:
    // The viewport is the map control's, not owned, and must outlive the tools.
    explicit TEditTools(TViewport* viewport);
    ~TEditTools();
    TEditTools(const TEditTools&) = delete;
    TEditTools& operator=(const TEditTools&) = delete;

    // ---- tool table and selection (uEditTools)
    void SetTool(int32_t index);
    int32_t PendingPointCount() const { return static_cast<int32_t>(Vertices.size()); }
    // Empties the guide points, labels and segments and hides the guide arrow.
    void ClearInput();
    // Shows a status text through OnPrompt.
    void Prompt(const std::string& text);
    void NotifyDocChanged();
    void NotifySelectionChanged();
    void NotifyRedraw();
    void NotifyStateChanged();
    // The questions to the host, with the answer each gives while its callback is unassigned.
    bool Confirm(const std::string& question);                         // true: the step proceeds
    int32_t AskCoincidentPoint(TMapPoint* moved, TMapPoint* existing); // 1: keep the existing point
    bool AskNumber(const std::string& caption, const std::string& prompt, double& value);   // false
    bool AskPositive(const std::string& caption, const std::string& prompt, double& value); // false
    int32_t AskChoice(const std::string& caption, const std::string& text,
                      const std::vector<std::string>& answers,
                      int32_t kind);                // -1
    bool EditNewText(TMapDoc& map, TTextEnt& text); // true: kept as it is
    bool PlaceSymbolDialog(TMapDoc& map, TSymbolEnt& symbol, TMapPoint* point, bool& ownSymbol); // true
    std::string TransformPairsText(bool pairOpen);                                               // empty

    // ---- snapping, cursor point, ortho (uEditSnap)
    void UpdateSnap(int32_t x, int32_t y);
    TPt CursorPoint() const;
    // SnapTolPx clamped to 2..30 pixels, in map units.
    double SnapDistance() const;
    // 7 pixels in map units.
    double PickTolerance() const;
    bool SnapSegment(TPt& nearEnd, TPt& farEnd) const;
    bool ReferencePoint(TPt& p) const;
    bool OrthoAnchor(TPt& p) const;
    // Every segment of a line or polygon on a visible layer of the active map, then of OtherMaps,
    // within the distance of the map point, in map, object, ring and segment order.
    void SegmentsNear(TPt m, double dist, TPtArray& starts, TPtArray& ends);
    void CollectDragNeighbours();

    // ---- picking and frame selection (uEditPick)
    // Candidates under a screen position, best first; nearCount gets the number in classes 0-2.
    TEditObjList HitCandidates(TMapDoc* map, int32_t x, int32_t y, int32_t& nearCount);
    TMapObject* ObjectAt(TMapDoc* map, int32_t x, int32_t y);
    TMapObject* SelectTarget(int32_t x, int32_t y, bool textsOnly);
    TMapObject* MoveTarget(int32_t x, int32_t y);
    bool CanPick(const TMapObject* obj, int32_t flags) const;
    void PickObject(TMapObject* obj, int32_t flags);
    void ClickPick(int32_t x, int32_t y, int32_t flags);
    void FrameSelect(int32_t downX, int32_t downY, int32_t upX, int32_t upY, int32_t flags);
    // owner: the map the object belongs to; nil for the active map.
    bool TouchesFrame(TMapObject* obj, const TPtArray& frame, const TBBox& box, TMapDoc* owner = nullptr);
    bool InsideFrame(TMapObject* obj, const TPtArray& frame, const TBBox& box, TMapDoc* owner = nullptr);
    bool PointNear(int32_t x, int32_t y, TPt& p);
    bool SegmentNear(int32_t x, int32_t y, TPt& a, TPt& b);
    bool ActiveSegmentNear(int32_t x, int32_t y, TPolyEnt*& obj, int32_t& ring, int32_t& segment,
                           bool& beyondMiddle);
    // The four corners of a text's box on the map, counter-clockwise from the lower left before turning.
    TPtArray TextCorners(TMapDoc* map, const TTextEnt* text) const;

    // ---- mouse and keyboard dispatch, what Enter and cancelling do (uEditDispatch)
    // Buttons: 0 left, 1 right, 2 middle. The host sends every key but Esc to KeyDown; false: not
    // handled, the host applies its own shortcuts.
    void MouseDown(int32_t button, int32_t shift, int32_t x, int32_t y);
    void MouseMove(int32_t shift, int32_t x, int32_t y);
    void MouseUp(int32_t button, int32_t shift, int32_t x, int32_t y);
    void DoubleClick();
    bool KeyDown(int32_t key, int32_t shift);
    // Esc's own level of the running tool (release a pick, step back a phase, leave a point pick
    // for its dialog); false, with nothing done, when the tool has none left.
    bool EscStepBack();
    void FinishStep();
    void CancelOperation();
    // Anything pending that the host's Esc would cancel rather than leave the tool.
    bool IsBusy() const;
    // The host's Esc: cancels, and reverts an object drag that already changed the map.
    void Abort();
    // The host may let its last map image stand in for a full repaint.
    bool IsPanning() const { return ButtonDown && DragMode == 1; }

    // ---- overlay (uEditOverlay)
    // Draws the running tool's state over the painted map; leaves the brush clear and the pen 1 px.
    void PaintOverlay(QPainter& canvas);

    // ---- drawing points, lines and polygons (uEditDraw)
    // The active layer's number when its geometry is one of the allowed ones; else -1 after a prompt
    // that names the kind word.
    int32_t CheckActiveLayer(const std::vector<TLayerGeom>& allowed, const std::string& kindWord);
    // The vertex's existing point, or a new vertex point for the layer (-1: the active layer).
    int32_t VertexPointId(const TVertex& vertex, int32_t layer);
    void CopyFromOtherMaps(TMapPoint* point);
    void AddVertex();
    void FinishPolyTool();
    void PlacePoint();
    bool SegmentHeight(TPt a, TPt b, TPt p, double& z) const;
    // The same between two known points (either may be nil: no height).
    static bool SegmentHeightBetween(const TMapPoint* a, const TMapPoint* b, TPt p, double& z);
    bool FindSegmentThrough(const TMapObject* obj, TPt pos, TPt& a, TPt& b) const;
    // A point, symbol or text lying on a segment takes the height interpolated along it.
    bool TakeHeightFromLine(TMapObject* obj, bool snappedOnly);

    // ---- start routines and selection commands of the tool families
    void EndDirectionMeasure(bool ok);      // uEditBaseline
    void EndScriptPointInput(bool ok);      // uEditBaseline
    void BaselinePrompt(std::string& text); // uEditBaseline
    void ShowMovePrompt();                  // uEditMoveCopy
    void ShowCopyPrompt();                  // uEditMoveCopy
    // Deletes the active map's selection as one undo step named caption; true when objects were
    // deleted (uEditMoveCopy).
    bool DeleteSelected(const std::string& caption);
    void XformPrompt(); // uEditXform
    void XformClick(int32_t x, int32_t y);
    bool XformParams(TAffine& t, std::string& description);
    void XformPreview();
    void PaintXformPreview(const TAffine& t);
    bool ApplyXform(const TAffine& t, bool asCopy);
    void ContinueRotation(double previousRef, double applied);
    void XformTyped();
    void DetachPrompt();               // uEditVertexTools
    int32_t RemoveSelectedFlags();     // uEditFlags
    void MoveSelectionToActiveLayer(); // uEditLayerMove
    void MeasurePrompt();              // uEditMeasure
    void UcsPrompt();                  // uEditLocalFrame
    void BgShiftPrompt();              // uEditLocalFrame
    void OrthoShapePrompt();           // uEditOrthoShape
    void TinSwapPrompt();              // uEditTinTools
    void ContourMarkPrompt();          // uEditTinTools
    // ---- the TIN triangle and contour-mark tools 66, 67, 72, 73 (uEditTinTools)
    void ToggleTinTriangle(int32_t x, int32_t y);
    void TinSwapClick(int32_t x, int32_t y);
    // The contour sets on missing or visible, unlocked layers of the active map, in list order.
    std::vector<TContourEnt*> EditableContourSets() const;
    void ToggleContourMarkMode();
    void UpdateContourLinePreview();
    void ContourMarkClick(int32_t x, int32_t y);
    void FinishContourMarkLine();
    // The topmost TIN on a missing or visible, unlocked layer with a triangle at m; nil when none.
    TTinEnt* EditableTinAt(TPt m, int32_t& triangle) const;
    // Drops the contour line being drawn and the chosen triangle, with their prompts.
    void CancelTinTools();
    bool ContourLineMode() const { return (Tool == 72 || Tool == 73) && ContourLineActive; }
    void StairPrompt(); // uEditSelectionPhases, and the open steps below
    void TransformPrompt();
    void AreaDivideSelected();
    void AreaMergeOpen();
    void OrthoFitOpen();
    void LabelOrSymboliseOpen();
    void ZoneOpen();
    void BoundaryAdjustOpen();
    void StairOpen();
    void BatchEditOpen();
    void DetailPointOpen();
    void TinCreateOpen();
    void TinCommandOpen();
    void AreaLabelOpen();
    void SubparcelOpen();
    void EoiFromBuildingOpen();
    void SplitMergeSelected(); // uEditSplitMerge
    // ---- selection phases of the dialog commands (uEditSelectionPhases): the clicks that toggle
    // objects, their menu continuations, the stair, opening and transformation clicks
    // The click of a selection-phase tool; false for other tools.
    bool SelectionPhaseClick(int32_t x, int32_t y);
    void AreaDivideClick(int32_t x, int32_t y);
    void AreaDivideChosen(int32_t index);
    void PolygonPickClick(int32_t x, int32_t y);
    void BoundaryAdjustClick(int32_t x, int32_t y);
    void ToggleCandidate(int32_t index);
    void SelectionToolClick(int32_t x, int32_t y);
    void SelectionToolChosen(int32_t index);
    void TinPickClick(int32_t x, int32_t y);
    void StairEdgeClick(int32_t x, int32_t y);
    void OpeningClick(int32_t x, int32_t y);
    void OpeningMouseMove(int32_t x, int32_t y);
    void BeginStairTool();
    void ResetOpening();
    // The host's line-intersection window closed.
    void EndIntersection();
    bool IsBuilding(const TMapObject* obj) const;
    // A wall edge within 10 screen pixels of (x, y).
    bool FindWallEdge(int32_t x, int32_t y, TWallFace& wall) const;
    // Take-over from other maps (uEditTakeOver): under a click, and inside a frame whose first corner
    // is (DownX, DownY).
    void TakeOverClick(int32_t x, int32_t y);
    void TakeOverFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DirectionMeasureClick(); // uEditBaseline
    // ---- move and copy (uEditMoveCopy)
    // The place an object is moved by: a text's or symbol's insertion point, a point, a raster's
    // top-left corner, a circle's centre. MoveRefPoint gives a flagged text's anchor instead.
    bool ObjectRefPoint(const TMapObject* obj, TPt& p) const;
    bool MoveRefPoint(const TMapObject* obj, TPt& p) const;
    TPt MoveBasePoint(int32_t x, int32_t y);
    void MoveClick(int32_t x, int32_t y);
    void MoveSelectionBy(TPt v);
    void CopyClick(int32_t x, int32_t y);
    void CopySourceChosen(int32_t index);
    // Merges moved points into existing points they landed on, asking which survives; false when the
    // step was undone.
    bool ResolveCoincidentPoints(const TIdArray& ids, const std::string& caption);
    // Merges new points of a copy into older ones silently; false when the step was undone.
    bool MergeCopiedPoints(const TTransformResult& result, const std::string& caption);
    void ScriptPointClick(); // uEditBaseline

    // ---- which point is meant, dropping a dragged point, previews of the move and copy tools
    // (uEditMoveCopy); turning a single text or symbol (uEditXform); candidates under a click in
    // several maps (uEditTakeOver)
    // The current tool takes the point under a left click, so several points there ask which one.
    bool ToolTakesPoints() const;
    // Points within the snap distance of m into PointCandidates and PointCandidateMaps: the active
    // map's first (without its point excludedId), then each of OtherMaps, each map's by increasing
    // distance; a point within 1e-6 of one already taken from an earlier map is left out.
    int32_t CollectPointCandidates(TPt m, int32_t excludedId);
    // Before a left click's own step: a point snap over two or more points offers the which-point
    // menu; true when the click waits for the answer.
    bool AskAmbiguousPoint(int32_t button, int32_t shift, int32_t x, int32_t y);
    // The menu's answer: the stored click again, snapped to the chosen point; a negative index drops it.
    void ReplayWithChosenPoint(int32_t index);
    // A dragged point has been dropped: its height, then the merge with a point it landed on.
    void FinishPointDrag(TMapPoint* point);
    void DropPointChosen(int32_t index);
    // Fills PickCandidates and PickCandidateMaps with the objects under a screen position in the
    // maps given: the near hits of every map, or, when no map has one, the area hits.
    void CollectCandidates(int32_t x, int32_t y, const TEditMapList& maps);
    void UpdateCopyPreview();
    void PreviewMoveCopy();
    // The single text or symbol tool 9 turns while nothing is selected.
    void TrackObjectRotation();
    void EndObjectRotation(bool accept);
    bool IsRotatingObject() const { return RotateObjectId != 0; }
    // The direction of the polyline or polygon side nearest to the mouse within the pick tolerance,
    // from its end nearer to the mouse's foot towards the other (degrees).
    bool SegmentDirectionAt(int32_t x, int32_t y, double& angle);
    // A point of the active map, else of the other visible maps, within the pick tolerance.
    bool PointAtMouse(int32_t x, int32_t y, TPt& pos);
    // A click of a tool whose family handles it; tools without a built handler ignore it.
    void FamilyClick(int32_t x, int32_t y);
    // The clicks of the vertex, inner-ring, flag and active-layer tools.
    void VertexRingFlagClick(int32_t x, int32_t y);

    // ---- texts and symbols (uEditText)
    // Tool 6: one new text at the cursor after the host's dialog; tool 7: one symbol, or a point's
    // own symbol on Ctrl+click, after the host's symbol dialog.
    void PlaceText();
    void PlaceSymbol();
    // Adds a new object of the drawing tools to the active map, numbered, as the only selected one,
    // and marks the map modified; the caller pushed the undo step and tells the host afterwards.
    TMapObject* AddCreatedObject(std::unique_ptr<TMapObject> obj);

    // ---- circles, arcs and rectangles (uEditCircleRect)
    bool IsCircleArcTool() const; // 41-44
    bool IsRectangleTool() const; // 61, 62
    void CircleArcClick();
    void CircleArcPrompt();
    // Tool 43 with two vertices: asks the radius; true when it was accepted.
    bool AskArcRadius();
    // The figure the vertices give with trial standing in for the next vertex; given > 0 overrides a
    // circle's radius. False with the refusal text (empty: too few vertices for any figure).
    bool CircleArcGeometry(TPt trial, double given, TPt& centre, double& radius, double& bulge,
                           std::string& refusal) const;
    // given > 0: the radius of a circle of tool 41; 0: the radius comes from the points.
    void CreateCircleArc(double given);
    void PaintCircleArcPreview(QPainter& canvas);
    void RectangleClick();
    void RectanglePrompt();
    // The four corners with trial standing in for the next vertex; false when a side would be 0.
    bool RectangleCorners(TPt trial, TPtArray& corners) const;
    void CreateRectangle();
    void PaintRectanglePreview(QPainter& canvas);
    // The running figure's prompt while it has vertices (after a mouse move or Backspace).
    void FigurePrompt();
    // Tool 41's Enter with the centre given: the radius question, then the circle.
    void AskCircleRadius();

    // ---- orthogonal shape (uEditOrthoShape)
    // "előre", "hátra", "balra" or "jobbra" of d against the last side; empty without a direction.
    std::string OrthoDirectionWord(TPt d) const;
    std::string OrthoShapeStatus() const;
    // A side of the typed length towards the mouse; true when a vertex was added.
    bool AddOrthoSide(double distance);
    void DropOrthoVertex();
    // Closes straight to the start, or through a right-angled corner; true when the shape was made.
    bool CloseOrthoShape(bool perpendicular);

    // ---- direction measurement, script point input, baseline phases (uEditBaseline)
    // The caller waits until DirMeasuring or ScriptInput turns false, then reads the results.
    void BeginDirectionMeasure(bool upright, bool allowSegment);
    void BeginDirectionFromPoint(TPt first, bool upright);
    void BeginScriptPointInput(const std::string& prompt, bool hasRef, TPt ref);
    // The live read-outs of a mouse move while a measurement or a script input waits.
    void DirectionMovePrompt();
    // Ends a waiting measurement or script input as cancelled when the active map is no longer the
    // one it started on, so the caller never reads a point of another map. The host calls it
    // whenever it changes the maps it hands over.
    void CheckInputMap();
    bool IsBaselineTool() const;
    void BaselineClick(int32_t x, int32_t y);
    void BaselineObjectChosen(int32_t index);
    void BaselineSegmentChosen(int32_t index);
    void BaselineDone();
    // Enter and the right button of tools 14 (projection points) and 17 (through point).
    bool BaselineFinish();
    // Tool 15 with its reference line: Esc and the right button in the end-point phase drop only
    // the start point.
    void BaselineStepBack();
    // The nearest point within the pick tolerance of m: the active map first, then the other maps.
    TMapPoint* BaselinePointAt(TPt m, TMapDoc*& owner);
    bool SelectionHasPoint() const;

    // ---- fixed points of the squaring dialogs, the parallel dialog's baseline (uEditFixedPoints)
    void BeginFixedPointPick();
    bool FixedPointPicking() const { return FixedPointPick; }
    void FixedPointPrompt();
    void FixedPointClick(int32_t x, int32_t y);
    // Esc restores the list the dialog had.
    void EndFixedPointPick(bool keep);
    void SetParallelBaseline(const TBaseline& baseline);
    void ReturnToParallelDialog();

    // ---- distance and area (33), orthogonal dimensions (34) (uEditMeasure)
    void MeasureClick();
    void EmptyMeasurePoints();
    // The clicked points, plus the cursor point while tool 33 is open and has a point.
    TPtArray MeasureLine() const;
    void MeasureChanged();
    // Drops the last point of tools 33 and 34; false when there was none.
    bool DropMeasurePoint();
    void ClearMeasure();
    void RestartOrthoDims();
    void PaintMeasure(QPainter& canvas);
    // Screen points P, Q; nothing for a segment shorter than 4 pixels.
    void DrawSegmentLabel(QPainter& canvas, double px, double py, double qx, double qy,
                          const std::string& text, bool below);
    // (x, y) is the top left of the text.
    void DrawHaloText(QPainter& canvas, int32_t x, int32_t y, const std::string& text);
    void DrawMeasureMark(QPainter& canvas, int32_t x, int32_t y, bool onPoint);
    void DrawMeasureSegment(QPainter& canvas, int32_t ax, int32_t ay, int32_t bx, int32_t by, bool toCursor);
    // The pixel of a map point for the overlay, far-away and non-finite points clamped.
    void OverlayPixel(TPt p, int32_t& x, int32_t& y) const;

    // ---- break (50), trim (51), extend (52), fillet (53), chamfer (54) (uEditModifyTools)
    void BreakClick();
    void BreakArcClick(TArcEnt* arc, double param);
    // The first place: the object alone selected, the second place asked for.
    void StartBreakPlace(TMapObject* obj, bool onArc, const std::string& prompt);
    // After a break ran (count 0: refused with msg): the report, the undo step kept or restored.
    void EndBreak(int32_t count, const char* unit, const std::string& msg);
    // x, y: where a layer menu opens.
    void FinishBreakLine(int32_t x, int32_t y);
    void DoBreakLine(int32_t layerNo);
    void DoBreakArc();
    void BreakPreview();
    void BreakToChosenLayer(int32_t index);
    // The nearest line place under the cursor (only BreakObjectId once a first place exists).
    bool PickBreakPlace(TPt m, TPolyEnt*& obj, TPolyLoc& loc, double& dist);
    // The nearest arc or circle place within the pick tolerance of m; onlyId 0: any.
    // noCircles: arcs only (the extend tool).
    bool PickArcPlace(TPt m, int32_t onlyId, bool noCircles, TArcEnt*& arc, double& param, double& dist);
    void TrimExtendPrompt();
    void TrimExtendClick(int32_t x, int32_t y);
    void TakeSelectedEdges();
    // Every edge of the phase; the tool's own questions ask EdgesNear, which gives the same objects
    // that meet a box, in the same order, through the map's spatial index.
    TEditObjList EdgeList();
    TEditObjList EdgesNear(const TBBox& box);
    TMapObject* PickTrimTarget(int32_t x, int32_t y);
    // The edges that can answer the trim or extend question about target at click: EdgeList's
    // objects near it, for a polyline's extension those along its line up to the first crossing.
    TEditObjList EdgesForTarget(const TMapObject* target, TPt click);
    void TrimExtendPreview();
    void FilletPrompt();
    void FilletClick(int32_t x, int32_t y);
    bool PickFilletSegment(int32_t x, int32_t y, TFilletPick& pick);
    bool FirstFilletPick(TFilletPick& pick);
    void FilletPreviewMove();
    // Resets the phases of tools 50-54 (Esc, Enter of fillet, tool change).
    void CancelModifyTools();
    bool ModifyToolBusy() const { return BreakObjectId != 0 || EdgesChosen != 0 || FilletFirstId != 0; }
    // ---- vertex insert (10), delete (11), detach (76) (uEditVertexTools)
    // Several objects go to the host's menu, which runs next with the chosen ones; one, or no menu,
    // runs next with the list at once.
    void ChooseItemsThen(const std::string& title, const TEditObjList& list, int32_t x, int32_t y,
                         const std::function<void(const TEditObjList&)>& next);
    // A menu's empty answer is a cancel: shows message and is true.
    bool ChoiceCancelled(const TEditObjList& chosen, const std::string& message);
    void VertexInsertClick(int32_t x, int32_t y);
    void VertexInsertChosen(const TEditObjList& chosen);
    void InsertVertexInto(const TEditObjList& objects);
    void VertexDeleteClick(int32_t x, int32_t y);
    void VertexDeleteChosen(const TEditObjList& chosen);
    void DeleteVertexFrom(const TEditObjList& objects);
    void DetachClick(int32_t x, int32_t y);
    void DetachChosen(const TEditObjList& chosen);
    void BeginDetach(const TEditObjList& objects);
    void DetachPreview();
    void FinishDetach(bool inPlace);
    // A line, polygon, arc or circle whose layer is shown and not locked, or which has no layer.
    bool IsEditableLine(const TMapObject* obj) const;

    // ---- inner rings: adding (37), removing (38) (uEditRings)
    bool IsEditablePolygon(const TMapDoc& map, const TMapObject* obj) const;
    void FinishInnerRing();
    void AddInnerRingTo(const TEditObjList& polygons);
    void RemoveInnerRingClick(int32_t x, int32_t y);
    void RemoveInnerRingFrom(const TEditObjList& polygons);

    // ---- text flags (24-26) (uEditFlags)
    static std::string FlagSideWord(bool left);
    void UpdateFlagSide(TTextEnt* text);
    int32_t FlagHitPart(const TTextEnt* text, TPt p) const;
    TTextEnt* TextAt(int32_t x, int32_t y);
    void FlagClick(int32_t x, int32_t y);
    void EndFlagging(bool commit);
    void FlagFollowsCursor();
    void SwapFlagSideClick(int32_t x, int32_t y);
    void RemoveFlagClick(int32_t x, int32_t y);
    // One undo step named caption in which change alters the flagged text under the mouse and
    // returns the message; the text ends as the only selected object.
    void ChangeFlagAt(int32_t x, int32_t y, const std::string& caption,
                      const std::function<std::string(TTextEnt&)>& change);
    // The select-tool drag of a text to pos: the part TextDragPart names of a flagged one.
    void DragText(TTextEnt* text, TPt pos);

    // ---- moving objects to the active layer (22) (uEditLayerMove)
    bool CanMoveToActiveLayer(const TMapObject* obj, std::string& refusal) const;
    void ActiveLayerClick(int32_t x, int32_t y);
    void MoveCandidateToActiveLayer(int32_t index);
    // ---- take-over from other maps (uEditTakeOver), splitting and merging (uEditSplitMerge)
    // Continuations of the which-object and layer menus; an index outside the offered list is a
    // cancelled menu.
    void TakeOverCandidate(int32_t index);
    void TakeOverLayerChosen(int32_t index);
    void TakeOverIntoLayer(int32_t layerNo);
    bool SplitMergeSuitable(const TMapObject* obj) const;
    void SplitMergeClick(int32_t x, int32_t y);
    void SplitMergeCandidateChosen(int32_t index);
    void SplitMergePrepare(const TEditObjList& objects, int32_t x, int32_t y);
    void SplitMergeLayerChosen(int32_t index);
    void MergeChooseKeeper(int32_t layerNo);
    void MergeKeeperChosen(int32_t index);
    void SplitMergeRun(int32_t layerNo);
    int32_t TakeOverIndex = -1; // the candidate waiting for a layer choice
    int32_t TakeOverX = 0, TakeOverY = 0;
    TIdArray SplitMergeIds; // the objects of the pending run, by id
    int32_t MergeLayer = -1;
    int32_t MergeKeepId = 0;

    // ---- local frame (58) and background shift (79) (uEditLocalFrame)
    void UcsClick(int32_t x, int32_t y);
    void BgShiftClick(int32_t x, int32_t y);

    // ---- state, in the order of the design
    int32_t Tool = 0;
    std::vector<TVertex> Vertices;
    bool CloseRequested = false;
    int32_t DownX = 0, DownY = 0;
    int32_t MouseX = 0, MouseY = 0;
    bool ButtonDown = false;
    int32_t DragMode = 0; // 0 none, 1 panning, 2 selection frame, 3 dragging a point, 4 a text or symbol
    TMapObject* DragObject = nullptr;
    bool DragStarted = false;
    double DragSymbolAngle = 0; // a dragged symbol's angle when the drag started

    // Result and inputs of the last UpdateSnap.
    bool Snapped = false;
    TPt SnapPoint;
    int32_t SnapKind = 0; // 0 existing point, 1 midpoint, 2 perpendicular foot, 3 intersection
    TMapObject* SnapObject = nullptr;
    TMapDoc* SnapMap = nullptr;
    TPt SnapSegNear; // kinds 1 and 2: the segment end nearer to the mouse (the start at a tie)
    TPt SnapSegFar;
    int32_t SnapExcludeId = 0;            // the dragged point, for one UpdateSnap
    TMapPoint* ForcedSnapPoint = nullptr; // the point chosen from the which-point menu while a click replays
    TMapDoc* ForcedSnapMap = nullptr;
    TPtArray DragNeighbours;

    int32_t LastShift = 0;
    int32_t LastClickX = 0, LastClickY = 0;
    std::unique_ptr<TTextEnt> TextDefaults;

    bool DirMeasuring = false;
    bool ScriptInput = false;

    TEditObjList PickCandidates;
    TEditObjList BaselineCandidates;
    TEditObjList PointCandidates;
    TViewport* Viewport;
    TMapDoc* ActiveMap = nullptr;
    TEditMapList OtherMaps;
    bool SnapOn = true;
    int32_t SnapMask = 1; // 1 point, 2 midpoint, 4 perpendicular foot, 8 intersection
    int32_t SnapTolPx = 7;
    bool OrthoOn = false;

    // Move and copy tools.
    TPt MoveBase;
    bool MoveActive = false;
    bool MoveRepeat = false;
    int32_t TextDragPart = 0; // of a flagged text: 0 the whole text, 1 the anchor, 2 the text alone
    int32_t TextDragId = 0;
    TPt CopyBase;
    bool CopyBaseSet = false;
    int32_t CopySourceId = 0;

    // The which-point menu, point drops, the copy source's preview, the single-object rotation.
    // What these hold across events is found again by id; DropStalePending forgets it once the map
    // was undone, redone, reverted, cleared or replaced as the active map.
    TEditMapList PointCandidateMaps;
    TEditMapList PickCandidateMaps;
    int32_t ReplayButton = 0, ReplayShift = 0, ReplayX = 0, ReplayY = 0;
    int32_t DropPointId = 0;
    std::unique_ptr<TMapObject> CopySourcePreview;
    int32_t RotateObjectId = 0;
    double RotateOrigAngle = 0;

    // Rotate, mirror, scale.
    TPt XformBase;
    bool XformRefSet = false;
    bool XformChained = false; // the reference is the direction the last rotation reached
    TPt XformRefStart;
    double XformRef = 0; // degrees (rotate) or map units (scale)
    double XformValue = 0;

    // Fields of the tool families that tool selection itself sets.
    int32_t XformPhase = 0;        // rotate, mirror, scale
    bool FixedPointPick = false;   // squaring and area fitting pick fixed points
    bool OrthoShapeIsArea = false; // the orthogonal shape makes a polygon
    double FilletRadius = 1.0;
    double ChamferDistance = 1.0;

    // Texts and symbols.
    std::string LastSymbolId;   // proposed for the next symbol
    double LastSymbolAngle = 0; // degrees
    bool SymbolOnLine = false;  // the symbol click lies on the segment SymbolSegA-SymbolSegB
    TPt SymbolSegA;
    TPt SymbolSegB;

    // Circles, arcs and rectangles.
    double ArcRadius = 0;      // tool 43's given radius
    bool ArcRadiusSet = false; // the next click of tool 43 chooses the side
    double LastRadius = 0;     // of the last circle or arc made; proposed by the radius questions
    std::string ToolMessage;   // the last refusal, shown in front of the prompt until the next step

    // Orthogonal shape: the direction of the last side added by a typed length.
    TPt OrthoDirHint;
    bool OrthoDirHintSet = false;

    // Direction measurement.
    bool DirFirstSet = false;
    TPt DirFirst;
    bool DirMode = false; // turn the result to read upright
    bool DirAllowSegment = false;
    bool DirResultOk = false;
    double DirResult = 0; // degrees, counter-clockwise from east, in (-180, 180]
    TPt DirSegA;
    TPt DirSegB;
    TMapDoc* InputMap = nullptr; // the active map when the measurement or script input began
    // Script point input.
    std::string ScriptPrompt;
    bool ScriptHasRef = false;
    TPt ScriptRef;
    bool ScriptResultOk = false;
    TPt ScriptResult;
    int32_t ScriptResultId = 0;
    double ScriptResultZ = 0;
    bool ScriptResultHasZ = false;
    // Baseline phases: 0 first point or segment, 1 end point, 2 projection points, 3 through point.
    int32_t BaselinePhase = 0;
    TBaseline Baseline;
    TBaseline RefBaseline;
    bool RefBaselineSet = false;
    bool ParallelFromDialog = false;
    std::vector<std::pair<int32_t, int32_t>> CandidateSegs; // (ring, segment) per baseline candidate
    std::vector<bool> CandidateReversed;
    std::vector<std::pair<TPt, TPt>> CandidateEnds;
    int32_t LastPickX = 0, LastPickY = 0;

    // Fixed points: ids the host fills from its dialog and reads back; the list when picking started.
    TIdArray FixedPointMarks;
    // Tool 67: the TIN (0: none) and triangle chosen for the edge swap.
    int32_t TinSwapTin = 0;
    int32_t TinSwapTriangle = 0;
    // Tools 72, 73: polyline mode, and the vertices of the line being drawn.
    bool ContourLineActive = false;
    TPtArray ContourLinePts;
    TIdArray FixedPointsSaved;
    TBaseline DialogBaseline;

    // Distance and area, orthogonal dimensions: the three point arrays always have one length.
    TPtArray MeasurePoints;
    std::vector<bool> MeasureOnPoint;
    std::vector<std::string> MeasurePointNames;
    bool MeasureClosed = false;
    bool OrthoDimActive = false;
    TBaseline OrthoDimBaseline;

    // Break, trim, extend, fillet and chamfer.
    int32_t BreakObjectId = 0; // 0: no first place
    TPolyLoc BreakLocA, BreakLocB;
    double BreakParamA = 0, BreakParamB = 0;
    bool BreakOnArc = false;
    bool BreakSecondSet = false;
    bool BreakOtherPart = false; // Space: the other part of a polygon or circle drops out
    int32_t EdgesChosen = 0;     // 0 choosing edges, 1 edges chosen
    TIdArray EdgeIds;
    bool EdgesAllVisible = false;
    std::vector<std::pair<int32_t, int32_t>> EdgeOrder; // (id, index in EdgeIds), by id
    // The map's bounds, for walking an extension's line; kept while the map does not change.
    TBBox EdgeMapBounds;
    int64_t EdgeMapSerial = 0;
    int32_t EdgeMapChange = -1;
    int32_t FilletFirstId = 0; // 0: no first click
    int32_t FilletFirstRing = 0, FilletFirstSeg = 0;
    TPt FilletFirstPt;
    // Layers offered for a question of layer (shared by the tools that ask for one).
    std::vector<int32_t> LayerChoices;
    // Selection phases: the stair tool's edge clicks, the opening tool's wall, the transformation pairs.
    int32_t StairPhase = 0; // 0 the outline, 1 the start edge, 2 the end edge
    TPt StairStart;
    TWallFace OpeningWall;
    bool OpeningWallHover = false;
    bool OpeningWallLocked = false;
    bool OpeningMousePlacement = false;
    bool TransformPairOpen = false;
    TPt TransformPickedPoint;
    std::vector<std::pair<TPt, TPt>> TransformPairs; // (from, to)

    // Local frame and background shift.
    bool UcsOriginSet = false;
    TPt UcsOrigin;
    bool BgShiftFirstSet = false;
    TPt BgShiftFrom;

    // Vertex tools: the insert tool's candidates (a side per object: ring and side index), the
    // point the delete and the detach tool picked, and a pending detach.
    TIdArray InsertObjIds;
    TIdArray InsertRings;
    TIdArray InsertSegs;
    TVertex InsertVertex;
    int32_t VertexToolPointId = 0;
    int32_t DetachPointId = 0; // 0: no detach pending
    TPt DetachOrigin;
    TIdArray DetachIds;

    // Inner rings: the last click of tool 38, which its menu's continuation reads.
    TPt RingClickPoint;

    // Text flags: the text flagging follows the cursor (of the active map) and its state before.
    TTextEnt* FlagText = nullptr;
    std::unique_ptr<TTextEnt> FlagBackup;

    // ---- callbacks, in their declaration order; all unassigned after construction
    std::function<void(TEditTools&)> OnUcsChanged;
    std::function<void(TEditTools&, TPt from, TPt to)> OnBackgroundShift;
    std::function<void(TMapObject* created)> OnShapeCreated;
    std::function<void(TEditTools&)> OnDocChanged;
    std::function<void(TEditTools&)> OnSelectionChanged;
    std::function<void(TEditTools&)> OnRedraw;
    std::function<void(TEditTools&)> OnStateChanged;
    // Unassigned: the text is kept as it is.
    std::function<bool(TMapDoc& map, TTextEnt& text)> OnEditNewText;
    // Unassigned: the symbol is kept as it is.
    std::function<bool(TMapDoc& map, TSymbolEnt& symbol, TMapPoint* point, bool& ownSymbol)> OnPlaceSymbol;
    // Unassigned: the step proceeds.
    std::function<bool(const std::string& question)> OnConfirm;
    // Unassigned: false (nothing asked, nothing given).
    std::function<bool(const std::string& caption, const std::string& prompt, double& value)> OnAskPositive;
    // 0 keep the moved point, 1 keep the existing one, 2 cancel; unassigned: 1.
    std::function<int32_t(TMapPoint* moved, TMapPoint* existing)> OnCoincidentPoint;
    // Unassigned: the tool's stored value is used.
    std::function<bool(const std::string& caption, const std::string& prompt, double& value)> OnAskNumber;
    // The chosen answer index or -1; unassigned: -1.
    std::function<int32_t(const std::string& caption, const std::string& text,
                          const std::vector<std::string>& answers, int32_t kind)>
        OnAskChoice;
    std::function<void(const std::string& text)> OnPrompt;
    std::function<void(TMapObject* obj)> OnEditObject;
    // The host's menu calls PickObject with the chosen candidate and the flags.
    std::function<void(const TEditObjList& candidates, int32_t x, int32_t y, int32_t flags)> OnPickMenu;
    std::function<void(const std::string& title, const TEditObjList& candidates, int32_t x, int32_t y,
                       std::function<void(const TEditObjList& chosen)> continuation)>
        OnChooseItem;
    // The continuation receives the chosen index or a negative value for cancel.
    std::function<void(const std::string& question, const std::vector<int32_t>& layers, int32_t x, int32_t y,
                       std::function<void(int32_t index)> continuation)>
        OnChooseLayer;
    std::function<void(TMapObject* polygon)> OnAreaDivide;
    std::function<void(const TEditObjList& objects)> OnAreaMerge;
    std::function<void(const TEditObjList& objects)> OnBoundaryAdjust;
    std::function<void(const TEditObjList& objects)> OnTinCreate;
    std::function<void(const TEditObjList& objects)> OnTinCommand;
    std::function<void(const TBaseline& baseline)> OnFirstLine;
    std::function<void(TEditTools&)> OnIntersect;
    std::function<void(TEditTools&)> OnIntersectEnd;
    std::function<void(const TEditObjList& objects)> OnOrthoFit;
    std::function<void(bool ok)> OnFixedPointsDone;
    std::function<void(const TEditObjList& objects)> OnPointLabels;
    std::function<void(const TEditObjList& objects)> OnSymbolise;
    std::function<void(const TEditObjList& objects)> OnBatchEdit;
    std::function<void(TPt mapPoint, double snapDistance)> OnTransformClick;
    // Unassigned: an empty prompt.
    std::function<void(std::string& text, bool pairOpen)> OnTransformPairs;
    std::function<void(const TEditObjList& objects)> OnSubparcels;
    std::function<void(const TEditObjList& objects)> OnEoiFromBuilding;
    std::function<void(const TEditObjList& objects)> OnToDetailPoints;
    std::function<void(const TEditObjList& objects)> OnAreaLabels;
    std::function<void(const TEditObjList& objects)> OnZone;
    std::function<void(const TEditObjList& objects)> OnStairStart;
    std::function<void(TPt start, TPt end)> OnStairSide;
    std::function<void(const TWallFace& wall)> OnOpeningPlace;
    std::function<void(double distance)> OnOpeningMove;
    std::function<void()> OnOpeningDistance;
    std::function<void()> OnOpeningRestart;
    std::function<void()> OnOpeningEnd;
    std::function<void(const TBaseline& baseline)> OnBaselineReady;
    // The continuation receives the index, -1 for "no object", -2 for cancel.
    std::function<void(const std::string& title, const TEditObjList& candidates, bool allowNone, int32_t x,
                       int32_t y, std::function<void(int32_t index)> continuation)>
        OnChooseObject;
    // The continuation replays the click with the chosen point (a negative index: cancel).
    std::function<void(const TEditObjList& candidates, TPt mapPos, int32_t x, int32_t y,
                       std::function<void(int32_t index)> continuation)>
        OnChoosePoint;
    std::function<void(const TBaseline& reference, const TBaseline& baseline)> OnBaselinePair;
    std::function<void(TEditTools&)> OnOrthoDimsChanged;

    // ---- construction guides
    TPtArray GuidePoints;
    std::vector<std::string> GuideLabels; // one optional label per guide point
    std::vector<TGuideSegment> GuideSegments;
    bool GuideArrowOn = false;
    TPt GuideArrowFrom;
    TPt GuideArrowTo;

    TColor OverlayColor = 0xFF0000;
    TColor BackColor = 0xFFFFFF;
    bool SkipRasters = false;

private:
    // The map bearing of the active local frame in degrees, 0 in the map's own system.
    double ActiveBearing() const;
    // Appends the segments of one map within dist of m, skipping those that end at the point skipId
    // (0: none).
    void CollectSegmentsNear(TMapDoc& map, TPt m, double dist, int32_t skipId, TPtArray& starts,
                             TPtArray& ends);
    void SnapToSegments(TPt m, double d);
    void SetSnapSegment(TPt m, TPt a, TPt b);
    // The nearest segment strictly closer than tol over the maps; see SegmentNear.
    bool NearestSegment(const TEditMapList& maps, TPt m, double tol, bool unlockedOnly, double minLength,
                        TPolyEnt*& obj, int32_t& ring, int32_t& segment, TPt& a, TPt& b, double& t);
    TEditSnapIndex& SnapIndex();
    // The map's segments and points are known not to have changed since the last question.
    bool SnapFrozen(const TMapDoc& map) const;
    // Drops the scratch of maps that are neither active nor among the other visible maps.
    void ForgetClosedMaps();
    void StartOnSelection(TSelStart start);
    // False when the click was refused before it changed anything and needs no redraw.
    bool ToolClick(int32_t x, int32_t y);
    void SelectionMouseDown(int32_t x, int32_t y);
    void RightButtonDown();
    void DragMove(int32_t shift, int32_t x, int32_t y);
    void EndObjectDrag(int32_t x, int32_t y);
    bool EscKey();
    // 0 no level applied, 1 a level applied and the overlay changed, 2 a level reported itself.
    int32_t EscLevel();
    bool PolyToolClick();
    // The last vertex lies on the first vertex's point or within the snap distance of the first.
    bool LastVertexCloses() const;
    void CloseByKey();

    std::unique_ptr<TEditSnapIndex> SnapIndexScratch;

    // The map state pending steps were started on (its serial and restore count).
    void MarkPendingMap();
    bool PendingMapValid() const;
    void DropStalePending();
    // Restores the last undo step of the active map as a step of the tool itself.
    void RevertStep();
    // The mouse-up of a point drag: the which-point menu over several points, else FinishPointDrag.
    void EndPointDrop(TMapPoint* point, int32_t x, int32_t y);
    TMapObject* RotatingObject() const;
    void StartObjectRotation(TMapObject* obj);
    // Thin guide segments of an object's outline through t; false for texts and symbols, which each
    // preview draws its own way.
    bool AddOutlineGuides(const TMapObject* obj, const TAffine& t);
    void PaintCopySourcePreview(QPainter& canvas);
    int64_t PendingSerial = 0;
    int32_t PendingRestores = 0;
};
