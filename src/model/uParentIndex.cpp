#include "uParentIndex.h"

void TMapDoc::BeginParentIndex() {
    if (ParentIndexDepth == 0) ParentIndex = std::make_unique<TParentIndex>(*this);
    ++ParentIndexDepth;
}

void TMapDoc::EndParentIndex() {
    if (ParentIndexDepth > 0) --ParentIndexDepth;
    if (ParentIndexDepth == 0) ParentIndex.reset();
}

void TMapDoc::ResetParentIndex() {
    if (ParentIndex) ParentIndex = std::make_unique<TParentIndex>(*this);
}

void TParentIndex::AddObject(TMapObject*) {
    // Candidate lists refill on their next request.
    Tables.clear();
    LayerPolygons.clear();
    TableObjects.clear();
}
