#pragma once
// A paint device that writes an enhanced metafile. The map painter draws on it with a QPainter;
// pens, brushes, polylines, polygons, ellipses, texts and images become EMF records in logical
// units (the painter's device coordinates). The image output sets the world transform from
// logical units to the reference device and the page clip through the GDI-style operations
// below, which the painter also uses for its clipped and alpha-blended images.
//
// Metafiles are made against a fixed virtual reference device, so that a file does not depend on
// the printers of the machine: 600 dots per inch on an A4 page (210 x 297 mm, 4961 x 7016 dots).
#include "model/uGeometry.h"
#include "model/uText.h"
#include "render/uEmfRecords.h"
#include "render/uPaintFailure.h"

#include <QPaintDevice>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TEmfReferenceDevice {
    int32_t HorzRes = 4961; // dots (GDI HORZRES)
    int32_t VertRes = 7016; // dots (VERTRES)
    int32_t HorzSize = 210; // millimetres (HORZSIZE)
    int32_t VertSize = 297; // millimetres (VERTSIZE)
};
inline constexpr TEmfReferenceDevice EmfReferenceDevice{};

class TEmfPaintEngine;

class TEmfCanvas : public QPaintDevice {
public:
    // width, height: the logical drawing size (at least 1); frame: the picture's frame in
    // 0.01 mm, inclusive, as the header names it; description: the header's text with its NULs.
    TEmfCanvas(int32_t width, int32_t height, const TEmfRect& frame, const std::u16string& description,
               const TEmfReferenceDevice& device = EmfReferenceDevice);
    ~TEmfCanvas() override;
    TEmfCanvas(const TEmfCanvas&) = delete;
    TEmfCanvas& operator=(const TEmfCanvas&) = delete;

    QPaintEngine* paintEngine() const override;

    const int32_t Width, Height;
    const TEmfRect Frame;
    const TEmfReferenceDevice Device;

    // GDI operations, in logical units, recorded in order with the QPainter's drawing.
    void SetWorldTransform(const TEmfXForm& xform);
    void IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SaveDC();
    void RestoreDC(); // back to the state of the last SaveDC; nothing when none is open
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, TColor color);
    // Intersects the clip with the union of the rings (nonzero winding over all of them).
    void SelectClipRings(const TPtRings& rings);
    // 0xAARRGGBB pixels, rows top-down, stretched over the rectangle, opaque.
    void StretchPixels(int32_t left, int32_t top, int32_t right, int32_t bottom, const uint32_t* pixels,
                       int32_t pixelWidth, int32_t pixelHeight);
    // The same, blended with a constant alpha (0..255) and, when asked, the pixels' own alpha.
    void AlphaBlendPixels(int32_t left, int32_t top, int32_t right, int32_t bottom, const uint32_t* pixels,
                          int32_t pixelWidth, int32_t pixelHeight, int32_t constantAlpha, bool pixelAlpha);

    // Ends the metafile (EMR_EOF, header totals) and returns its bytes; later calls return the
    // same bytes and drawing after it is ignored. Raises the error a painter's call met on the
    // canvas (its drawing stopped there).
    std::string CloseEnhMetaFile();
    int32_t RecordCount() const { return Records; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class TEmfPaintEngine;
    struct TObj {
        uint32_t Handle = 0; // 0: none created
        std::string Key;     // what it was created from
        bool Selected = false;
    };

    void Put(std::string record);
    uint32_t NewHandle();
    void DeleteHandle(uint32_t handle);
    void Select(TObj& obj, uint32_t type, const std::string& key, const std::string& createRecord,
                uint32_t stock);
    void SelectStock(TObj& obj, uint32_t stock);
    void UsePen(int32_t style, int32_t width, TColor color, bool clear);
    void UseBrush(TColor color, bool clear, int32_t hatch);
    void UseFont(const std::string& logFont);
    void SetState(std::optional<uint32_t>& current, uint32_t type, uint32_t value);
    void ResetStateAfterRestore();
    void AddBounds(double x, double y);
    void AddLogicalBox(double x1, double y1, double x2, double y2, double grow);
    void PutPoly(uint32_t type16, uint32_t type32, const std::vector<std::vector<QPoint>>& polys, bool multi);
    void PutDib(uint32_t type, int32_t left, int32_t top, int32_t right, int32_t bottom,
                const uint32_t* pixels, int32_t pixelWidth, int32_t pixelHeight, int32_t constantAlpha,
                bool pixelAlpha);
    double LogicalDpiX() const;
    double LogicalDpiY() const;

    TPaintFailure Failure; // of the engine's calls; raised when the metafile is closed
    std::unique_ptr<TEmfPaintEngine> Engine;
    std::u16string Description;
    std::string Body;
    int32_t Records = 0;
    std::vector<bool> HandleUsed{true}; // index 0 is the metafile itself
    TObj Pen, Brush, Font;
    std::optional<uint32_t> FillMode, TextColor, TextAlign, BkMode, StretchMode;
    TEmfXForm World;
    std::vector<TEmfXForm> SavedWorld;
    bool HasBounds = false;
    TEmfRect Bounds;
    std::string Closed;
    bool IsClosed = false;
};
