/*
 * Checks the marks drawn on the vertices of a selected polygon by reading pixels back from the
 * view buffer. A triangle is added inside a marked undo step and probed unselected, selected, and
 * with a larger mark size. The probes see what was painted last, so a change of selection or size
 * needs a repaint before them. Once the step's block has closed, the object count and the undo
 * caption must be as before.
 */
#include "app/selftest/uSelfTestVertexMarks.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace {
constexpr int32_t PointLayer = 6;
constexpr int32_t PolygonLayer = 20;

// A mark of half-size m at (x, y): the square's sides in the selection colour, its inside in the
// map background colour (it is painted over the polygon's outline).
bool MarkAt(const TMainForm& form, QPoint at, int32_t m) {
    const TBmpPixels pixels(form.FViewBuffer);
    // The mask leaves the low 24 bits, so whatever stands above the colour can't spoil the
    // comparison.
    const uint32_t selection = AppSettings.Colors.selection & 0xFFFFFF;
    const uint32_t background = form.MapBackgroundColor() & 0xFFFFFF;
    const int32_t x = at.x(), y = at.y();
    for (const QPoint side : {QPoint(x - m, y), QPoint(x + m, y), QPoint(x, y - m), QPoint(x, y + m)})
        if (pixels.GetPixel(side.x(), side.y()) != selection) return false;
    // The offset of 2 keeps the probes clear of the border: with m = 4 they are (x, y), (x + 2, y)
    // and (x - 2, y + 2).
    for (const QPoint inside : {QPoint(x, y), QPoint(x + m - 2, y), QPoint(x - m + 2, y + m - 2)})
        if (pixels.GetPixel(inside.x(), inside.y()) != background) return false;
    return true;
}

void Repaint(TMainForm& form) {
    form.RefreshView(false);
    form.PaintMapToBuffer();
}

void SetMarkSize(TMainForm& form, int32_t size) {
    AppSettings.Colors.vertexMark = size;
    form.PaintMapToBuffer();
}

void RunVertexMarks(TMainForm& form) {
    const TAreaCheck check("töréspontok jelölése");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    const size_t objects = doc.Objects.size();
    const std::string caption = doc.UndoCaption();
    {
        TMarkedUndoStep step(form, "töréspontok jelölése");
        const int32_t markSize = AppSettings.Colors.vertexMark;
        step.Restore([&form, &doc, markSize] {
            AppSettings.Colors.vertexMark = markSize;
            doc.ClearSelection();
            form.SelectionChanged(nullptr);
        });
        // A fixed size makes the probes independent of the user's setting. 9 pixels are a centre
        // and 4 on either side, hence the 4 passed to MarkAt below.
        AppSettings.Colors.vertexMark = 9;
        doc.ClearSelection();
        form.SelectionChanged(nullptr);
        Repaint(form);

        const TViewport& view = *form.FViewport;
        const int32_t cx = view.ClientWidth / 2, cy = view.ClientHeight / 2;
        // The corners are chosen as whole pixels and then turned into map points, so the marks can
        // be probed at exact positions as long as the view stays put.
        const std::array<QPoint, 3> vertices = {QPoint(cx - 120, cy + 60), QPoint(cx, cy - 100),
                                                QPoint(cx + 120, cy + 60)};
        auto ring = CreateByKind(okPolygon);
        auto* polygon = static_cast<TPolyEnt*>(ring.get());
        polygon->Layer = PolygonLayer;
        polygon->Rings.emplace_back();
        for (const QPoint v : vertices) {
            auto point = std::make_unique<TMapPoint>();
            const TPt at = view.ScreenToMap(v.x(), v.y());
            point->X = at.X;
            point->Y = at.Y;
            point->Layer = PointLayer;
            // The ring refers to its points by id, so a point joins the document first and the
            // polygon follows after all three.
            polygon->Rings.back().push_back(doc.AddObject(std::move(point))->Id);
        }
        TMapObject* added = doc.AddObject(std::move(ring));
        Repaint(form);

        // Shows that the later hits come from the selection and not from something already drawn
        // there.
        for (int32_t i = 0; i < 3; ++i)
            check(!MarkAt(form, vertices[static_cast<size_t>(i)], 4),
                  fmt::format("kijelölés nélkül nincs jelölő ({}.)", i + 1));
        added->SetSelected(true);
        form.PaintMapToBuffer();
        for (int32_t i = 0; i < 3; ++i)
            check(MarkAt(form, vertices[static_cast<size_t>(i)], 4),
                  fmt::format("jelölő a {}. töréspontnál", i + 1));
        const QPoint middle((vertices[0].x() + vertices[2].x()) / 2, vertices[0].y());
        check(!MarkAt(form, middle, 4), "oldal közepén nincs jelölő");
        // 15 pixels are 7 + 1 + 7, so the probes move out to 7.
        SetMarkSize(form, 15);
        for (int32_t i = 0; i < 3; ++i)
            check(MarkAt(form, vertices[static_cast<size_t>(i)], 7),
                  fmt::format("15 képpontos jelölő a {}. töréspontnál", i + 1));
        form.FSelfTestLog.push_back(fmt::format("     töréspontjelölő: {} és 15 képpont", 9));
    }
    check(doc.Objects.size() == objects && doc.UndoCaption() == caption, "visszavonás");
    form.RefreshView(false);
}
} // namespace

void InstallVertexMarksSection(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 135, RunVertexMarks);
}
