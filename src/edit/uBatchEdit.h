#pragma once
// Batch edits of one map, one object kind at a time: point numbers, codes, heights and merging;
// text replacement, style, direction, alignment, format, flags and smart templates; symbols;
// closing, reversing, orienting and thinning lines and polygons; layer moves; smart labels put
// into polygons. Every operation takes the objects of one list (objects of other kinds are passed
// over), changes them through the map's own operations and returns how much it changed. None
// pushes an undo step, asks anything or refreshes: the caller wraps the whole batch into one step.
// Coordinates are map metres (X easting, Y northing), directions degrees counter-clockwise from east.
#include "model/uMapDoc.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum TRenumOrder : int32_t { roCurrentNo = 0, roWestEast = 1, roNorthSouth = 2, roCreation = 3 };
enum TZMode : int32_t { zmKeep = 0, zmSet = 1, zmAdd = 2, zmClear = 3 };
enum TFlagOp : int32_t { foKeep = 0, foUnflag = 1, foSwap = 2, foToHidden = 3, foToVisible = 4, foPlace = 5 };
enum TClosedOp : int32_t { coKeep = 0, coClose = 1, coOpen = 2, coToggle = 3 };

// The dialog's captions, in the order of the enumerations.
inline constexpr std::array<const char*, 4> RenumOrderCaptions = {
    "a jelenlegi pontszám szerint", "nyugatról keletre", "északról délre", "a felvétel sorrendjében"};
inline constexpr std::array<const char*, 4> ZModeCaptions = {"marad", "beállítás", "hozzáadás (+ / −)",
                                                             "törlés"};
inline constexpr std::array<const char*, 6> FlagOpCaptions = {"marad",
                                                              "zászlózás megszüntetése",
                                                              "zászló irány csere",
                                                              "látható zászló → láthatatlan",
                                                              "láthatatlan zászló → látható",
                                                              "zászlózás eltolással, irányban"};
inline constexpr std::array<const char*, 4> ClosedOpCaptions = {"marad", "zárás", "nyitás",
                                                                "csere (zárt ↔ nyitott)"};
inline constexpr std::array<const char*, 8> FlagDirectionCaptions = {"É", "ÉK",  "K",  "DK",
                                                                     "D", "DNY", "NY", "ÉNY"};

// The unit vector (east, north) of flag direction index 0..7; indexes outside are clamped.
TPt FlagDirectionVector(int32_t index);

struct TPointBatchOpt {
    bool Renumber = false;
    std::string StartNo;
    int32_t Step = 1;
    TRenumOrder Order = roCurrentNo;
    bool SetCode = false;
    std::string Code; // empty clears the code
    TZMode ZMode = zmKeep;
    double ZValue = 0; // metres
    std::string Prefix;
    std::string Suffix;
    bool RemoveAffix = false;
};

struct TTextBatchOpt {
    std::string FindText; // taken as typed, not trimmed
    std::string ReplaceText;
    bool MatchCase = false;
    bool SetStyle = false;
    std::string StyleId; // empty: the layer's text style
    bool SetAngle = false;
    double Angle = 0; // degrees
    bool AddAngle = false;
    TFlagOp FlagOp = foKeep;
    double FlagDistance = 0; // metres on the ground
    int32_t FlagDirection = 0;
    bool SetAnchor = false;
    int32_t Anchor = -1; // VAlign * 3 + HAlign, -1 none
    bool SetJustify = false;
    int32_t Justify = -1;
    bool SetHeight = false;
    double Height = 0; // letter height in mm at 1:1000
    int32_t Bold = 0;  // 0 keep, 1 on, 2 off
    int32_t Italic = 0;
    int32_t Underline = 0;
    bool ClearFormat = false;
    int32_t SmartMode = 0; // 0 keep, 1 fix the present text, 2 set the template
    std::string SmartTemplate;
};

struct TSymbolBatchOpt {
    bool SetSymbol = false;
    std::string SymbolId;
    bool SetAngle = false;
    double Angle = 0;
};

using TMapPointArray = std::vector<TMapPoint*>; // not owned

// Numbers that both read as 64-bit integers compare as numbers, others byte by byte.
int32_t CompareNumberText(const std::string& a, const std::string& b);
// The points of the list in that order (a stable insertion sort: the coordinate keys have a 1e-6 m
// dead band, so the order test is no strict weak order).
TMapPointArray SortBatchPoints(const TMapObjArray& objs, TRenumOrder order);
// False and a Hungarian error text when the start number, the step or the range is unusable.
bool MakeRenumberList(const std::string& startNo, int32_t step, int32_t count,
                      std::vector<std::string>& numbers, std::string& errorText);
// The same checks without making the list (the dialog runs them on every keystroke).
bool CheckRenumberList(const std::string& startNo, int32_t step, int32_t count, std::string& errorText);
// How many of the new numbers are held by points outside the list.
int32_t CountTakenNumbers(const TMapDoc& map, const TMapPointArray& points,
                          const std::vector<std::string>& numbers);
std::string ApplyAffix(const std::string& no, const TPointBatchOpt& opt);
// False with the error text before any change when the renumbering cannot be made.
bool ApplyPointBatch(TMapDoc& map, const TMapObjArray& objs, const TPointBatchOpt& opt, int32_t& changed,
                     std::string& errorText);

std::string ReplaceInText(const std::string& text, const std::string& find, const std::string& repl,
                          bool matchCase);
// smartSkipped: smart texts left out of the replacement.
int32_t ApplyTextBatch(TMapDoc& map, const TMapObjArray& objs, const TTextBatchOpt& opt,
                       int32_t& smartSkipped);
int32_t ApplySymbolBatch(TMapDoc& map, const TMapObjArray& objs, const TSymbolBatchOpt& opt);
int32_t ApplyClosedOp(const TMapObjArray& objs, TClosedOp op);
// refused: objects the layer does not take. No layer of that number moves nothing.
int32_t MoveObjectsToLayer(TMapDoc& map, const TMapObjArray& objs, int32_t layerNo, int32_t& refused);

// body: a placeholder without its braces.
bool HasSourcePrefix(const std::string& body);
// Every placeholder without a source prefix gets the layer's: {$area:0} -> {20.$area:0}.
std::string QualifySmartTemplate(const std::string& tmpl, int32_t layerNo);
// A new centred smart label for the polygon, not yet in the map, or nullptr when the polygon has no
// ring or the same label stands within 1 mm already.
std::unique_ptr<TTextEnt> CreateAreaSmartLabel(const TMapDoc& map, const TPolyEnt* polygon,
                                               const std::string& tmpl, int32_t textLayer,
                                               const std::string& styleId);

// Coincident points of one layer within tol metres; refused: merges the map turned down.
int32_t BatchMergePoints(TMapDoc& map, const TMapObjArray& objs, double tol, int32_t& refused);
// mode 0 nothing, 1 reverse every ring, 2 clockwise, 3 counter-clockwise (holes the other way).
int32_t SetRingOrientation(TMapDoc& map, const TMapObjArray& objs, int32_t mode);
// Drops vertices within tol of their previous one, or (unless zeroOnly) of the line between their
// neighbours; returns the vertices dropped.
int32_t ThinVertices(TMapDoc& map, const TMapObjArray& objs, double tol, bool zeroOnly);
void ReverseIdArray(TIdArray& ids);
