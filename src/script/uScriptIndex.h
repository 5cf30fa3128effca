#pragma once
// The map of a script run by position, for the API's searches that a script makes once per vertex
// or label (FindPoint, the label searches, AddSymbolOnce): points, texts (at their place and, with
// a leader or hidden anchor, at their anchor too) and placed symbols, each kind in a hashed grid.
// Entries are numbered in list order and name their objects by id, so an answer always reads the
// object as it is now: a deleted object or a changed field cannot mislead it, and the numbers keep
// the list's order for the searches whose ties it decides.
//
// Keeping in step. The runner tells the index of each object it adds, after the document's
// follow-up (which may round coordinates, those of an added line's vertices too), and of each one
// it removes. A list the index was not told of (another number of objects, or a list replaced by an
// undo or a load) is indexed again at the next question; whoever moves objects drops the index.
#include "annotate/uSketchIndex.h"
#include "model/uDenseIdMap.h"
#include "model/uGeometry.h"

#include <cstdint>
#include <vector>

class TMapDoc;
class TMapObject;

// ikPointWide: the points again, in cells as large as the texts' ones, for the searches of several
// metres around a length label (which segment it reads).
enum TScriptIndexKind : int32_t { ikPoint = 0, ikText = 1, ikSymbol = 2, ikPointWide = 3 };

class TScriptMapIndex {
public:
    // scale: map metres per map millimetre, which sizes the cells of the texts and symbols.
    TScriptMapIndex(const TMapDoc& doc, double scale);

    void ObjectAdded(const TMapObject* obj);
    void ObjectRemoved();

    // The entries of kind that may lie within r of p (every one that does), each once, ascending,
    // that is in list order; every entry of the kind when p or r is not an ordinary number. The
    // array lives until the next question.
    const std::vector<int32_t>& Near(TScriptIndexKind kind, TPt p, double r);
    // The object of an entry as it is now; nullptr once it is gone.
    TMapObject* ObjectOf(int32_t entry) const;

private:
    struct TKindGrid {
        explicit TKindGrid(double cell) : Cells(cell) {}
        TCellGrid Cells;
        std::vector<int32_t> All; // ascending
    };
    void Build();
    // added: a new object, whose vertices the follow-up may have moved.
    void Enter(const TMapObject* obj, bool added);
    void EnterAt(TScriptIndexKind kind, int32_t entry, TPt at);
    bool InStep() const;

    const TMapDoc& Doc;
    double Scale;
    std::vector<int32_t> Ids; // by entry
    std::vector<TKindGrid> Grids;
    // The entry of each point and the place it was last entered at: a vertex that the follow-up of
    // a new line moved is entered at its new place as well.
    TDenseIdMap<int32_t> PointEntry{-1};
    std::vector<TPt> EnteredAt; // by entry
    std::vector<int32_t> Found;
    size_t Known = 0;      // the objects of the list the index knows of
    int32_t Restores = -1; // the document's RestoreCounter when it was built
};

// How many times the script indexes of this process read a whole map (a run builds its index once
// unless its map changes behind it).
int64_t ScriptMapIndexBuildCount();
