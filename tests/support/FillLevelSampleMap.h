#pragma once
// "szin_keredes.velm": a servitude over two sample points and a smaller parcel over the first of
// them, on the factory E-ING template with fill colours of their own, so that the parcel layer's
// fill level decides which fill shows at the first point. scripts/factory/make_fill_level_sample.sh
// writes it into resources/tests/adatok; a test keeps the shipped file equal to this output.
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace filllevelsample {

inline const TPt PointA{594946.80, 246436.22};
inline const TPt PointB{595008.37, 246433.39};
// Pale yellow parcels, pale blue servitudes ($BBGGRR).
inline constexpr int32_t ParcelFill = 0x80FFFF;
inline constexpr int32_t ServitudeFill = 0xFFC080;

inline std::string FactoryTemplate() {
    return (std::filesystem::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources" /
            "sablonok" / "eing_28.velms")
        .string();
}

inline std::string ShippedFile() {
    return (std::filesystem::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources" /
            "tests" / "adatok" / "szin_keredes.velm")
        .string();
}

// A rectangle on layer through four new corner points on layer 6.
inline void AddRectangle(TMapDoc& doc, int32_t layer, TPt low, TPt high) {
    const std::vector<TPt> corners{low, {high.X, low.Y}, high, {low.X, high.Y}};
    TIdArray ring;
    for (const TPt& c : corners) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = c.X;
        pt->Y = c.Y;
        pt->Layer = 6;
        ring.push_back(doc.AddObject(std::move(pt))->Id);
    }
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = layer;
    poly->Rings.push_back(ring);
    doc.AddObject(std::move(poly));
}

inline std::unique_ptr<TMapDoc> Build(const std::string& templateFile = FactoryTemplate()) {
    TTemplate factory;
    factory.LoadFromFile(templateFile);
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(&factory);
    for (auto [no, colour] : {std::pair{20, ParcelFill}, std::pair{22, ServitudeFill}}) {
        TLayerDef* layer = doc->Template->LayerByNo(no);
        layer->fill = fmColor;
        layer->fillColor = colour;
        layer->fillTransparency = 0;
    }
    AddRectangle(*doc, 22, {594930, 246410}, {595030, 246460});
    AddRectangle(*doc, 20, {594935, 246420}, {594970, 246450});
    return doc;
}

} // namespace filllevelsample
