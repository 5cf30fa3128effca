// The selection drawn over a map as the view draws it, with everything selected: the pictures are
// pinned by digests of their pixels, on the two bundled samples and on a synthetic E-ING map of
// 20,000 objects, for the whole map and a close view, anti-aliased through the fill raster (the
// window) and without it (an image job). A faster selection pass must draw exactly these pixels.
#include "../../bench/SyntheticDoc.h"
#include "render/uMapPainter.h"
#include "support/RenderTestUtil.h"

#include <QCryptographicHash>
#include <QPainter>
#include <filesystem>

namespace {
const std::filesystem::path Examples =
    std::filesystem::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "examples";

std::unique_ptr<TMapDoc> LoadSample(const char* name) {
    auto doc = std::make_unique<TMapDoc>();
    doc->LoadMapXml((Examples / name).string());
    return doc;
}

// MD5 of the pixels' colours, alpha left out.
std::string PixelDigest(const QImage& image) {
    QCryptographicHash hash(QCryptographicHash::Md5);
    std::vector<uint32_t> row(size_t(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) row[size_t(x)] = line[x] & 0xFFFFFFu;
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(row.data()), qsizetype(row.size() * 4)));
    }
    return hash.result().toHex().toStdString();
}

// The map, then its selection over it, as the view composes them.
QImage DrawSelected(TMapDoc& doc, TViewport& vp, bool fillRaster) {
    QImage image(vp.ClientWidth, vp.ClientHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    TMapPainter painter(canvas, vp);
    ChangeOptions(painter, [&](TPaintOptions& o) {
        o.Antialias = true;
        o.RasterFills = fillRaster;
        o.ContrastOn = true;
    });
    painter.DrawMap(&doc);
    painter.DrawSelection(&doc);
    return image;
}

struct TPictureCase {
    const char* Map; // a sample's file name, or "synthetic"
    double Scale;    // 0 for the whole map
    bool FillRaster; // the window's road; else an image job's
    const char* Digest;
};

const TPictureCase Cases[] = {
    {"minta.velm", 0, true, "0f2d03445b4d8bc20280c6f92bb7a019"},
    {"minta.velm", 0, false, "be32b8d98ee47e567feddf96794abf3d"},
    {"minta.velm", 250, true, "0448cdb36f30fa11f5823ee8caccfab2"},
    {"minta.velm", 250, false, "01799aa589437e47cca255b14320c2dc"},
    {"eing_minta.velm", 0, true, "6d25f74cdcf5f53d9bae7558f9954563"},
    {"eing_minta.velm", 0, false, "6d993ab858b547c86a43a1710a86298d"},
    {"eing_minta.velm", 250, true, "924627b9fe55704f8979eed9ea9a9a0c"},
    {"eing_minta.velm", 250, false, "f4d57934bf4c4b1575f8eabc8ee3965d"},
    {"synthetic", 0, true, "92f3b1a59137307ab004d29b364296b4"},
    {"synthetic", 0, false, "a7df77afbdfb77ce3b98f0d8ceb6d192"},
    {"synthetic", 1000, true, "b64621161d5fb52811df7238e7cff620"},
    {"synthetic", 1000, false, "595e2d86eff784445be96884d69aa387"},
};

class SelectionPictures : public RenderTest {};

TEST_F(SelectionPictures, StayPixelForPixelAsTheyWere) {
    for (const TPictureCase& c : Cases) {
        const std::string map = c.Map;
        std::unique_ptr<TMapDoc> doc =
            map == "synthetic" ? MakeSyntheticEingMap(20000, (Examples / "eing_minta.velm").string())
                               : LoadSample(c.Map);
        // Every object, also those of hidden layers: the selection pass draws what is selected.
        for (auto& obj : doc->Objects) obj->SetSelected(true);
        TViewport vp;
        vp.ClientWidth = 900;
        vp.ClientHeight = 700;
        vp.Scale = doc->Template->mapScale > 0 ? doc->Template->mapScale : 1000;
        vp.ZoomToRect(doc->DocumentBounds(), 10);
        if (c.Scale > 0) vp.SetScale(c.Scale);
        const QImage image = DrawSelected(*doc, vp, c.FillRaster);
        EXPECT_EQ(PixelDigest(image), c.Digest)
            << c.Map << " at " << c.Scale << (c.FillRaster ? " raster" : "");
    }
}
} // namespace
