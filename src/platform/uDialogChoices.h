#pragma once
// Choices of the parcel and construction dialogs remembered for the rest of the run (never
// written to the settings file), so one dialog starts where the last one of its kind was left.
#include <array>
#include <cstdint>
#include <map>
#include <string>

// The point-label dialog's inputs, with their first-use defaults.
struct TPointLabelSettings {
    bool No = true, Code = false, Desc = false, Y = false, X = false, Z = false, OneLine = false,
         Smart = false;
    std::string AttrField; // empty: "(nincs)"
    int32_t PrecIndex = 2;
    std::string Angle = "0", DX = "1", DY = "0.5";
    std::string StyleName; // empty: "(réteg szerint)"
    int32_t LayerNo = -1;
    int32_t AnchorIndex = 0;
    bool Mirror = true, AutoFlag = true, SkipDup = true, Rotate = false, AllFlag = false;
    bool FormatStored = false;
    bool Italic = false, Bold = false, Underline = false;
};

// The area-label dialog's inputs: an empty template means "{$area:0} m²".
struct TAreaLabelSettings {
    std::string Template;
    int32_t LayerNo = -1;
    std::string StyleId;
    bool Smart = true;
};

// One overlay operation's dialog: layer numbers of the template (-1: none) and the texts as typed.
struct TOverlayChoice {
    int32_t ALayer = 35;
    int32_t BLayer = 20;
    int32_t TargetLayer = -1;
    bool InPlace = true;
    bool DeleteInputs = false;
    bool DeletePoints = false;
    std::string MinArea = "0.01";
    std::string Tolerance = "0.001";
};

// The zone dialog's inputs as typed: item indices of its radio groups, the width per layer as a
// name=value list keyed by the layer number's decimal text, the zone layer (-1: none).
struct TStripChoices {
    std::string Width = "1";
    int32_t WidthKind = 1;
    int32_t WidthSource = 0;
    std::string Field;
    std::map<std::string, std::string> LayerWidths;
    int32_t Cap = 0;
    std::string CutAngle = "45";
    bool Merge = false;
    int32_t Join = 0;
    bool Inward = false;
    int32_t Layer = -1;
};

struct TDialogChoices {
    // The legal-area method last chosen in an enabled method group (TLegalMethod, uLegalGrid).
    int32_t LegalMethodChoice = 0;
    // The polygon cut by polylines: layers, tolerance text, deleting the lines and their points, and
    // the covering layers switched off, written ",21,23,".
    int32_t PolyCutSubjectLayer = 20;
    int32_t PolyCutCutLayer = 106;
    std::string PolyCutTolerance = "0.001";
    bool PolyCutDeleteLines = false;
    bool PolyCutDeletePoints = true;
    std::string PolyCutSwitchedOff = ",";
    // The area merge: deleting the unused vertices of the vanished boundaries.
    bool DeletePointsChoice = true;
    // The boundary adjustment: deleting the polylines of the new boundary.
    bool DeleteCuttersChoice = false;
    // The overlay operations, indexed by TOvOp (clip, hull, difference, dissolve, intersection,
    // symmetric difference, union), and the choices they share.
    std::array<TOverlayChoice, 7> Overlay = {
        TOverlayChoice{},
        TOverlayChoice{35, 20, -1, false},
        TOverlayChoice{},
        TOverlayChoice{20, 20},
        TOverlayChoice{22, 20, -1, false, true, true, "1"},
        TOverlayChoice{},
        TOverlayChoice{35, -1},
    };
    int32_t OverlayNumbering = 1; // Roman
    int32_t OverlayHullMode = 0;
    std::string OverlayHullField;
    std::string OverlayDissolveFields; // names, each followed by a tab
    bool OverlayPointNoOn = false;
    std::string OverlayPointNo;
    bool OverlayPointCodeOn = false;
    std::string OverlayPointCode;
    // The area division: dividing-line mode, split kind, number of parts, numbering order, basis
    // of the proportion, and the assessment district last set (0: none) with its caption.
    int32_t DivideMode = 0;
    int32_t DivideSplit = 0;
    int32_t DivideCount = 2;
    int32_t DivideOrder = 0;
    int32_t DivideMeasure = 0;
    int32_t DivideDistrict = 0;
    std::string DivideDistrictCaption;
    // The point-label and area-label dialogs.
    TPointLabelSettings PointLabel;
    TAreaLabelSettings AreaLabel;
    // The zone dialog, and the parallel window's "Csak pontok" with its point layer (-1: none).
    TStripChoices Strip;
    bool ParallelPointsOnly = false;
    int32_t ParallelPointLayer = -1;
};

// The one store of the process.
TDialogChoices& DialogChoices();
