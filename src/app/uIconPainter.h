#pragma once
// The main window's images at the screen's resolution: the tool icons the program carries as PNG
// resources ("TBI_n_s", "MNI_n_s", "LOCK_s") loaded into multi-resolution image lists, the painted
// layer icons and maps-list markers, and the check-box images of the list views under a dark window
// colour, with the checks the built-in self-test runs on them.
#include "model/uText.h"

#include <QIcon>
#include <QImage>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QTreeWidget;

// An image list: icons of one base size, each possibly holding several resolutions.
class TImageList {
public:
    int32_t Width = 16;
    int32_t Height = 16;
    std::vector<int32_t> Resolutions; // the pixel sizes each icon holds; the base size alone when empty

    // Empties the list; the painted kinds stay for the next fill.
    void Clear() { Icons.clear(); }
    int32_t Count() const { return static_cast<int32_t>(Icons.size()); }
    int32_t Add(const QIcon& icon);
    // A bitmap whose magenta (the key colour) pixels become transparent.
    int32_t AddMasked(const QImage& image);
    QIcon Icon(int32_t index) const;
    // The icon's picture at a pixel size (the base size for 0); a null image out of range.
    QImage Image(int32_t index, int32_t size = 0) const;

    // The layer icons painted so far, one per look (size, shape, colours, lock): a fill of the list
    // shares them, so the pictures the toolkit caches of an icon are made once, not at every fill.
    std::map<std::array<uint32_t, 5>, QIcon> PaintedKinds;

private:
    std::vector<QIcon> Icons;
};

// The transparent key of painted icons: no painted icon may use it.
constexpr TColor IconKeyColor = 0xFF00FF;

// The logical pixels per inch of the primary screen (96 without one).
int32_t ScreenPixelsPerInch();
// 16 × ppi / 96, in integer arithmetic.
int32_t PaintedIconSize(int32_t ppi);

// Clears the list and gives it the painted-icon size.
void PrepareIconList(TImageList& list, int32_t ppi = ScreenPixelsPerInch());
// Prepares the list and adds the maps-list markers: 0 an inactive map, 1 the active map.
void PaintMapMarkers(TImageList& list, int32_t ppi = ScreenPixelsPerInch());
// Adds one layer icon (geometry as a TLayerGeom value; a lock when locked) and returns its index;
// an icon of that look painted before into the list is added again instead of a new picture.
int32_t PaintIcon(TImageList& list, int32_t geometry, TColor color, bool locked);
// The lock size that a list of that width takes: the largest of 16, 20 … 32 not above it.
int32_t LockIconSize(int32_t listWidth);

// Loads "prefix_n_size" for n = 0, 1, … until the first number missing at the first size; under a
// dark window colour each picture is lifted against it (LiftedIcon); below 100 % opacity every
// pixel's alpha is scaled. Returns the number of icons loaded.
int32_t LoadResourceIcons(TImageList& list, const std::string& prefix, const std::array<int32_t, 3>& sizes,
                          int32_t opacity, bool append);
int32_t LoadToolbarIcons(TImageList& list);
int32_t LoadDisabledToolbarIcons(TImageList& list);
// The menu icons, then their 30 % faded copies; returns the number of the first load.
int32_t LoadMenuIcons(TImageList& list);

// The system window colour (the background of lists and edits) as a TColor.
TColor WindowColour();
bool IsDarkWindowColour();
// What the tool icons stand on: the toolbars' and the menus' colours, the lighter of them (the icons
// are lifted against it, so they stand out from both).
TColor IconBackgroundColour();
bool IsDarkIconBackground();
// The icon pictures are drawn for light toolbars: on a dark background every colour of a picture
// that keeps less than 3:1 against it, as drawn there, takes the lightness that does (as the layer
// icons' colours do), its hue and its transparency kept, so the outlines stay.
QImage LiftedIcon(const QImage& icon, TColor background);

// Under a dark window colour, gives a list with check boxes its painted check-box images (Qt's
// style draws the boxes from the palette, so the list is only recorded as handled). installed is
// the list given before; it is replaced when the list view no longer carries it.
void InstallThemedCheckBoxes(QTreeWidget* list, std::shared_ptr<TImageList>& installed);
// The style's check box, unchecked and checked, each centred on the window colour.
std::shared_ptr<TImageList> MakeCheckBoxImages(int32_t width, int32_t height, int32_t ppi);
bool CheckBoxImagesLookRight(const TImageList* images);
bool ThemedCheckBoxesOk(QTreeWidget* list, const TImageList* installed);
void DrawCheckBoxPair(QPainter& canvas, int32_t x, int32_t y, int32_t size);
