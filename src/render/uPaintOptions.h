#pragma once
// What a caller of the map painter chooses: what is drawn, in which colours, for which output, and
// how labels are placed. A plain record: the caller fills it (the screen from the view commands and
// settings, image outputs from their output options) and hands it to TMapPainter::SetOptions in one
// assignment; the painter never changes it while drawing. Colours are TColor values (0x00BBGGRR).
#include "model/uGeometry.h"
#include "model/uSettingsDefaults.h"
#include "model/uText.h"

#include <cstdint>

class TMapDoc;
struct TChangeSet;

struct TPaintOptions {
    // ---- what is drawn
    bool HideFills = false; // colour fills
    bool HideHatches = false;
    bool HideSymbols = false;
    bool HideLabels = false;
    bool HideRasters = false; // raster objects
    bool ShowPointLabels = true;
    // Only layers marked for printing are drawn, and fills need the layer's fillPrint.
    bool PrintDisplay = false;

    // ---- colours
    int32_t ColorMode = 0; // 0 screen colours, 1 print colours, 2 grey, 3 monochrome
    // In colour mode 3: 0 colour fills as white plus hatches, 1 neither, 2 hatches only.
    int32_t MonoHatch = 0;
    bool Dimmed = false;     // every resolved colour is faded 60 % toward the background (maps behind)
    bool ContrastOn = false; // colour mode 0 adjusts colours for contrast against Background
    TColor Background = 0xFFFFFF;
    TColor HighlightColor = 0xFF00FF; // selections and markers

    // ---- the output
    bool Antialias = false;      // strokes and fills drawn in raster mode are anti-aliased
    bool RasterFills = false;    // colour fills may switch the painter into raster mode
    bool BlendWithWhite = false; // translucent fills are mixed with white and drawn opaque
    // Output to paper or an image: sizes given in screen pixels are treated as paper sizes.
    bool PaperOutput = false;
    // The output must be complete: raster sources are waited for, screen-only anchor lines skipped.
    bool CompleteOutput = false;
    bool SmoothRasters = true;
    bool ScaleLineWidths = false; // line widths in mm follow the map scale, not the output resolution
    double SizeFactor = 1.0;      // multiplier of sizes given in pixels: output / reference resolution
    int32_t OutputDpi = 0;        // resolution of an image job
    int32_t VertexMarkSize = 9;   // vertex handles, pixels
    // How long a complete output waits for a raster image and for the web-map background.
    int32_t RasterWaitMs = 120000;
    int32_t WebMapWaitMs = 30000;

    // ---- labels
    // 0 per layer (labelInView), 1 labels always in the visible part, 2 fitted to the whole polygon.
    int32_t LabelInViewMode = 0;
    TPtArray LabelClipPolygon; // map polygon that limits label places when it has more than 2 points
    // Text readability is judged relative to FixedLabelAngle (degrees) instead of the screen.
    bool FixedLabelAngleOn = false;
    double FixedLabelAngle = 0;
    bool HideCollidingLabels = false; // polygon labels without a free place are hidden
    // By point-label kind (plNo .. plDesc); the settings store sets them.
    TPointLabelCorners PointLabelCorners = DefaultPointLabelCorners();
    // Cells of the label box grid and of the index of label obstacle segments, in pixels. A cell
    // over the whole view tests every pair, as the benchmark's reference does.
    double LabelIndexCell = 32;
    double LabelSegmentCell = 48;

    // ---- the change overlay (not owned)
    TChangeSet* ChangeSet = nullptr;
    TMapDoc* ChangeSetDoc = nullptr; // the document the change set belongs to
    TMapDoc* BaselineDoc = nullptr;  // ceased objects are drawn in its styles
};
