/*
 * Checks that a layer's fill level and drawing level take effect and survive a template copy, and
 * installs the two checks as the bodies of sections 98 and 105. The fill check paints a sample map
 * off screen at two levels and compares pixel colours at two fixed points; the drawing check only
 * inspects the index list from LayerDrawingOrder. Both load the factory template afresh. The fill
 * check borrows the form's viewport and the global settings, and a TPutBack returns them when it
 * leaves.
 */
#include "app/selftest/uSelfTestFillDrawLevel.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each call loads a separate template owned by the caller, so a section can overwrite levels in it
// without affecting another section.
std::unique_ptr<TTemplate> FactoryEingTemplate() {
    auto t = std::make_unique<TTemplate>();
    t->LoadFromFile(FindEingTemplateByVersion(""));
    return t;
}

// ---- 98

const TPt FillSampleA{594946.80, 246436.22};
const TPt FillSampleB{595008.37, 246433.39};

// The most frequent colour of the 7 x 7 pixels around the point, column by column; of equally
// frequent colours the first met wins, so one stray edge pixel never decides.
uint32_t ColourAround(const TMainForm& form, const TBmpPixels& pixels, TPt p) {
    const QPoint c = SelfTestPixel(form, p);
    std::vector<std::pair<uint32_t, int32_t>> counts;
    for (int32_t x = c.x() - 3; x <= c.x() + 3; ++x)
        for (int32_t y = c.y() - 3; y <= c.y() + 3; ++y) {
            const uint32_t colour = pixels.GetPixel(x, y);
            auto it =
                std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == colour; });
            if (it == counts.end())
                counts.emplace_back(colour, 1);
            else
                ++it->second;
        }
    // The 49 pixels counted above leave at least one entry, so best can be dereferenced. The
    // strict comparison in the loop is what keeps the earlier colour on a tie.
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > best->second) best = it;
    return best->first;
}

// The sample's geometry alone, on white and in its own colours.
TBmpPixels PaintFillSample(TMainForm& form, TMapDoc& sample) {
    // A viewport with no size still gives a 1 x 1 image, because QPainter cannot paint on an empty
    // one.
    QImage bitmap(std::max(1, form.FViewport->ClientWidth), std::max(1, form.FViewport->ClientHeight),
                  QImage::Format_ARGB32);
    bitmap.fill(QColor(255, 255, 255));
    {
        // The inner block ends the painter before the bitmap is read as pixels.
        QPainter canvas(&bitmap);
        TMapPainter painter(canvas, *form.FViewport);
        TPaintOptions o = painter.Options();
        o.Background = 0xFFFFFF;
        o.ContrastOn = false;
        painter.SetOptions(o);
        painter.DrawGeometry(&sample);
    }
    return TBmpPixels(bitmap);
}

void FillLevel(TMainForm& form) {
    const TAreaCheck check("kitöltés szintje");
    {
        const std::unique_ptr<TTemplate> factory = FactoryEingTemplate();
        const TLayerDef* parcels = factory->LayerByNo(20);
        check(parcels && parcels->fillLevel == -1, "gyári sablon: földrészlet szintje");
        const TLayerDef* servitudes = factory->LayerByNo(22);
        check(servitudes && servitudes->fillLevel == 0, "gyári sablon: szolgalmi jog szintje");
    }

    const TAppSettings settings = AppSettings;
    const TPt centre = form.FViewport->Center;
    const double zoom = form.FViewport->Zoom;
    auto sample = std::make_unique<TMapDoc>();
    // Settings, centre and zoom were copied above, before anything changes them; this has to stay
    // ahead of the first change.
    const TPutBack putBack([&] {
        AppSettings = settings;
        form.FViewport->Center = centre;
        form.FViewport->Zoom = zoom;
        form.ShowScalePanel();
        form.InvalidateMap();
    });
    sample->LoadMapXml(SampleMapPath("szin_keredes.velm"));
    AppSettings.Labels.antialias = false;

    TLayerDef* parcels = sample->Template ? sample->Template->LayerByNo(20) : nullptr;
    // parcels is dereferenced from here on, so the section relies on this check not returning when
    // it fails.
    check(parcels != nullptr, "nincs 20-as réteg");
    // The view is centred midway between the samples, at about 594977.6, 246434.8. They lie some
    // 62 m apart, and both must be inside the image for their pixels to be read.
    SetSelfTestView(form, (FillSampleA + FillSampleB) * 0.5, 1000);

    // Level 0 has to show two different colours first. Otherwise equal colours at level -1 would
    // prove nothing about the level.
    parcels->fillLevel = 0;
    {
        const TBmpPixels pixels = PaintFillSample(form, *sample);
        check(ColourAround(form, pixels, FillSampleA) != ColourAround(form, pixels, FillSampleB),
              "szint nélkül nem tér el a szín (rossz mintapont?)");
    }
    parcels->fillLevel = -1;
    {
        const TBmpPixels pixels = PaintFillSample(form, *sample);
        const uint32_t a = ColourAround(form, pixels, FillSampleA),
                       b = ColourAround(form, pixels, FillSampleB);
        check(a == b, fmt::format("a csík színe eltér: {:06x} / {:06x}", a, b));
    }
    TTemplate copy;
    copy.Assign(*sample->Template);
    const TLayerDef* copied = copy.LayerByNo(20);
    check(copied && copied->fillLevel == -1, "a sablon másolatában elveszett");
}

// ---- 105

void DrawingLevel(TMainForm&) {
    const TAreaCheck check("rajzolási szint");
    const std::unique_ptr<TTemplate> t = FactoryEingTemplate();
    // The order holds one entry more than the template has layers: index n stands for the layers
    // outside the template and comes first, so they are drawn at the bottom.
    const int32_t n = static_cast<int32_t>(t->Layers.size());
    std::vector<int32_t> order = LayerDrawingOrder(t.get());
    check(static_cast<int32_t>(order.size()) == n + 1, "elemszám");
    check(order[0] == n, "a sablonon kívüli rétegek nem legalul vannak");

    // Collects the numbers of layers 101 to 107 in drawing order. Index n is skipped because it is
    // no index into Layers.
    std::string sketch;
    for (int32_t i : order)
        if (i != n && t->Layers[size_t(i)]->no >= 101 && t->Layers[size_t(i)]->no <= 107)
            sketch += std::to_string(t->Layers[size_t(i)]->no) + " ";
    check(sketch == "101 105 106 107 104 102 103 ", "gyári E-ING sorrend: " + sketch);

    // With equal levels the template's order is reversed, so its first layer is drawn last, on
    // top. For n = 3 the result is 3, 2, 1, 0.
    for (auto& layer : t->Layers) layer->drawLevel = 0;
    order = LayerDrawingOrder(t.get());
    for (int32_t i = 1; i <= n; ++i)
        check(order[size_t(i)] == n - i, "szint nélkül nem a fordított rétegsorrend");

    // order[2] is read below, which needs at least two layers besides the extra entry.
    check(n >= 2, "elemszám");
    // A negative level moves the first layer from the top to just above the outside layers: for n
    // = 3 the order starts 3, 0, 2.
    t->Layers[0]->drawLevel = -1;
    order = LayerDrawingOrder(t.get());
    check(order[0] == n && order[1] == 0 && order[2] == n - 1, "negatív szint");

    t->Layers[0]->drawLevel = 7;
    TTemplate copy;
    copy.Assign(*t);
    check(!copy.Layers.empty() && copy.Layers[0]->drawLevel == 7, "a sablon másolatában elveszett");
}

} // namespace

void InstallFillDrawLevelSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 98, FillLevel);
    SetSectionBody(rows, 105, DrawingLevel);
}
