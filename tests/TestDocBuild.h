/*
 * Creates a point, moves it into the document and returns a plain pointer the caller must not
 * delete.
 */
#pragma once
// Small builders for test documents.
#include "uMapDoc.h"

#include <memory>
#include <string>

inline TMapPoint* AddTestPoint(TMapDoc& doc, TPt at, const std::string& table = "") {
    auto p = std::make_unique<TMapPoint>();
    p->X = at.X;
    p->Y = at.Y;
    p->Table = table;
    return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
}
