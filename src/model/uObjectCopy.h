#pragma once
// The free helpers of copying objects between documents, and the folders file dialogs offer (the
// copies themselves are TMapDoc methods of this unit, declared in uMapDoc.h).
#include <string>

class TMapDoc;
class TMapObject;

// Empties the object's GEOBJ_ID attribute when it has one.
void ClearGeobjId(TMapObject* obj);
// The folder file dialogs offer for a document, with a trailing "/"; DefaultFolder for nullptr.
std::string DocumentFolder(const TMapDoc* doc);
// The user's documents folder, else the home folder, with a trailing "/".
std::string DefaultFolder();
