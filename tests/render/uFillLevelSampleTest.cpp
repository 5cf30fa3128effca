// The fill-level sample map: the shipped file is its generator's output, and the parcel layer's
// fill level decides whether the larger servitude's fill covers the parcel's.
#include "render/uMapPainter.h"
#include "support/FillLevelSampleMap.h"
#include "support/RenderTestUtil.h"
#include "support/TestTempDir.h"

#include <QPainter>
#include <cmath>

namespace fls = filllevelsample;

namespace {
// SaveMapXml writes to a path, so the text takes a detour through a temporary file. The return
// value is read before dir goes out of scope.
std::string GeneratedText() {
    TempDir dir;
    const auto file = dir.Path / "szin_keredes.velm";
    fls::Build()->SaveMapXml(file.string());
    return ReadAll(file);
}

// QRgb keeps red in its high colour byte and TColor in its low one, so the channels swap places:
// QRgb 0xFFFF0000 becomes TColor 0x0000FF.
TColor PixelColour(const QImage& image, TScreenPt at) {
    const QRgb p = image.pixel(int(std::lround(at.X)), int(std::lround(at.Y)));
    return TColor(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

class FillLevelSample : public RenderTest {};
} // namespace

TEST_F(FillLevelSample, ShippedFileIsTheGeneratorsOutput) {
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole files.
    EXPECT_TRUE(ReadAll(fls::ShippedFile()) == GeneratedText());
}

// Run by scripts/factory/make_fill_level_sample.sh: writes the map to VELM_WRITE_SAMPLES.
TEST_F(FillLevelSample, DISABLED_WriteFillLevelSample) {
    const char* folder = std::getenv("VELM_WRITE_SAMPLES");
    // Stops here when the variable is unset, before a null pointer can reach the path constructor.
    ASSERT_NE(folder, nullptr);
    WriteAll(std::filesystem::path(folder) / "szin_keredes.velm", GeneratedText());
}

TEST_F(FillLevelSample, ParcelLevelDecidesWhichFillShowsAtTheParcel) {
    TMapDoc doc;
    doc.LoadMapXml(fls::ShippedFile());
    TLayerDef* parcels = doc.Template->LayerByNo(20);
    ASSERT_NE(parcels, nullptr);
    TViewport vp;
    vp.Center = (fls::PointA + fls::PointB) * 0.5;
    vp.SetScale(1000);
    // At level 0 the parcel's fill shows at A, at -1 the servitude's covers it. B expects the
    // servitude both times, so a change there means more than the order of the two fills has
    // moved.
    const struct {
        int32_t level;
        TColor atA, atB;
    } cases[] = {{0, fls::ParcelFill, fls::ServitudeFill}, {-1, fls::ServitudeFill, fls::ServitudeFill}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Changes only the loaded document; the shipped file stays as it is.
        parcels->fillLevel = c.level;
        QImage image(vp.ClientWidth, vp.ClientHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter canvas(&image);
            TMapPainter painter(canvas, vp);
            ChangeOptions(painter, [](TPaintOptions& o) {
                o.Background = 0xFFFFFF;
                o.ContrastOn = false;
            });
            painter.DrawGeometry(&doc);
        }
        EXPECT_EQ(PixelColour(image, vp.MapToScreen(fls::PointA)), c.atA);
        EXPECT_EQ(PixelColour(image, vp.MapToScreen(fls::PointB)), c.atB);
    }
}
