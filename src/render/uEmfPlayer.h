#pragma once
// Plays enhanced-metafile bytes onto a QPainter: the records the metafile canvas writes (objects,
// world transforms, clip rectangles and paths, polygons, polylines, ellipses, texts, stretched and
// alpha-blended images). The picture's frame is mapped onto the target rectangle. Bytes are not
// trusted: every field is checked against its record, and records the player does not know are
// skipped.
#include <QRectF>
#include <string_view>

class QPainter;

// The canvas's transform and clip are its own again afterwards. False when the bytes are no
// metafile; nothing is drawn then.
bool PlayEnhMetaFile(QPainter& canvas, std::string_view emf, const QRectF& target);
