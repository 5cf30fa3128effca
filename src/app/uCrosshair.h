#pragma once
// The map view's crosshair cursor: arm length, line width and colour from the settings, optionally
// with an antialiased circle of the snap distance. The cursor is a 32-bit picture with per-pixel
// alpha, kept in a small table of screen cursors of our own under the number crMapCrosshair.
//
// Sizes are logical screen pixels; the picture is drawn at the screen's pixel ratio, a square of
// odd side in device pixels, so its centre is a pixel and the hot spot is there. Colours are
// TColor values (red in the low byte).
#include "model/uText.h"

#include <cstdint>
#include <vector>

class QCursor;
class QImage;
class QPainter;

// Coverage of a square of side n, row by row: 0 transparent, 255 fully covered.
using TCrossCover = std::vector<uint8_t>;

// Screen cursor numbers as the old toolkit counted them: the standard shapes are negative, the
// program's own are registered from 1 up.
using TCursor = int32_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crCross = -3;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crMapCrosshair = 101;

// The arm length for the Cursor.size setting: 12 for 0 and below, at least 8, at most 150.
int32_t ClampCrosshairArm(int32_t size);
// Side of the cursor square; a snap circle lengthens the arm so the circle fits.
int32_t CrosshairSide(int32_t arm, double snapRadius, double lineWidth);
// The coverage of the cross (arm pixels each way from the centre) and of the snap circle
// (none for a radius below 1). A line width below 1 counts as 1.
void BuildCrossCover(TCrossCover& cover, int32_t arm, double snapRadius, double lineWidth, int32_t& side);
// Builds the cursor and registers it as crMapCrosshair; false (the old entry kept) when it
// could not be made. The arm, the radius and the width are logical pixels; the picture has
// pixelRatio device pixels to each of them.
bool CreateCrosshairCursor(int32_t arm, int32_t snapRadius, TColor colour, double lineWidth,
                           double pixelRatio = 1);
// White on a dark background, black on a light one (luma 299/587/114 below 128 is dark).
TColor ContrastCrossColour(TColor background);
// The same picture as an opaque 24-bit colour bitmap (black where uncovered) and a monochrome
// mask (white, black where coverage is at least 128), as the self-test compares them.
void RenderCrossBitmaps(QImage& colourBitmap, QImage& maskBitmap, int32_t arm, int32_t snapRadius,
                        TColor colour, double lineWidth);
// Draws the registered crosshair with its top-left corner at (x, y) at its natural (logical) size;
// false when none is registered.
bool DrawMapCursorIcon(QPainter& canvas, int32_t x, int32_t y);

// The cursor of a number: the standard shapes, a registered one, else the arrow.
QCursor ScreenCursor(TCursor id);
bool IsScreenCursorRegistered(TCursor id);
// The number a control's cursor stands for: crCross, crHandPoint, a registered one whose picture
// it shows, else crDefault (Qt tells the program's own cursors apart only by their pixmaps).
TCursor ScreenCursorNumber(const QCursor& cursor);
// Drops a registered cursor (tests start from an empty table).
void UnregisterScreenCursor(TCursor id);
