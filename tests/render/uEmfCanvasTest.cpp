#include "render/uEmfCanvas.h"

#include "render/uEmfReader.h"
#include "render/uPrintOut.h"
#include "support/RenderTestUtil.h"

#include <QPainter>
#include <QPainterPath>
#include <map>
#include <pugixml.hpp>
#include <set>

namespace {
class EmfCanvasTest : public RenderTest {};

const std::u16string Description =
    std::u16string(u"VELM") + u'\0' + u"T\u00e9rk\u00e9pr\u00e9szlet" + u'\0' + u'\0';

// A frame of 100 x 50 mm in logical units of 1200 per inch, mapped onto the reference device as
// the image output does it.
struct TFrame {
    int32_t W = 4724, H = 2362;
    TEmfRect Frame{0, 0, 9999, 4999};
    int32_t DevW = 2362, DevH = 1181; // round(4961 x 100 / 210), round(7016 x 50 / 297)
};

void BeginPage(TEmfCanvas& c, const TFrame& f) {
    c.SetWorldTransform({float(f.DevW) / f.W, 0, 0, float(f.DevH) / f.H, 0, 0});
    c.IntersectClipRect(0, 0, f.W, f.H);
    c.FillRect(0, 0, f.W, f.H, 0xFFFFFF);
}

// Shapes only (texts differ between renderers); sizes in logical units.
void DrawShapes(QPainter& p) {
    p.setPen(QPen(QColor(200, 0, 0), 24));
    p.drawLine(200, 200, 2000, 200);
    p.drawLine(2000, 200, 2000, 1200);
    p.setPen(QPen(QColor(0, 0, 160), 12));
    p.setBrush(QColor(0, 170, 0));
    const QPoint tri[3] = {QPoint(400, 600), QPoint(1400, 600), QPoint(900, 1400)};
    p.drawPolygon(tri, 3);
    QPainterPath ring;
    ring.addRect(2400, 300, 1200, 900);
    // The hole runs the other way, so the ring looks the same under either fill rule (the
    // outside reader ignores the fill mode; the records are checked for it separately).
    ring.addPolygon(
        QPolygonF({QPointF(2700, 500), QPointF(2700, 1000), QPointF(3300, 1000), QPointF(3300, 500)}));
    ring.closeSubpath();
    ring.setFillRule(Qt::OddEvenFill);
    p.setBrush(QColor(255, 200, 0));
    p.drawPath(ring);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 255));
    p.drawEllipse(QRect(3800, 1400, 600, 600));
    QImage img(40, 40, QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) img.setPixel(x, y, (x / 10 + y / 10) % 2 ? 0xFF000000 : 0xFFFF00FF);
    p.drawImage(QRect(400, 1600, 600, 600), img);
}

std::string MakeFile(bool withExtras) {
    const TFrame f;
    TEmfCanvas c(f.W, f.H, f.Frame, Description);
    BeginPage(c, f);
    {
        QPainter p(&c);
        DrawShapes(p);
        if (withExtras) {
            const QPoint star[3] = {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300)};
            p.drawPolygon(star, 3, Qt::WindingFill);
            p.setBrush(QColor(255, 0, 0, 128)); // translucent: clipped blend
            p.drawRect(QRect(1200, 1500, 800, 600));
            p.setClipRect(QRect(0, 0, 1000, 1000));
            p.setClipRect(QRect(0, 0, 2000, 2000)); // replaces the first one
            QFont font("Liberation Sans");
            font.setPixelSize(120);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QPoint(2400, 2000), QString::fromUtf8("Hrsz 12/3 \u0150"));
            p.setClipping(false);
            p.translate(3000, 1800);
            p.rotate(-30);
            p.drawText(QPoint(0, 0), "R");
        }
    }
    if (withExtras) {
        c.SaveDC();
        c.SelectClipRings({{{100, 100}, {500, 100}, {300, 400}}});
        const uint32_t px[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
        c.AlphaBlendPixels(100, 100, 500, 400, px, 2, 2, 128, false);
        c.RestoreDC();
        c.StretchPixels(0, 0, 10, 10, px, 2, 2);
    }
    return c.CloseEnhMetaFile();
}

// The handle rules of the format: created into free slots below nHandles, selected while alive,
// never deleted while selected in the current or a saved state.
void CheckObjects(const std::vector<TEmfRecordView>& records, uint16_t handles) {
    std::map<uint32_t, uint32_t> kindOf; // live handle -> creating record type
    std::map<uint32_t, uint32_t> selected;
    std::vector<std::map<uint32_t, uint32_t>> saved;
    auto kind = [](uint32_t t) {
        return t == EMR_EXTCREATEFONTINDIRECTW ? 2u : t == EMR_CREATEBRUSHINDIRECT ? 1u : 0u;
    };
    auto stockKind = [](uint32_t s) { return s >= 10 ? 2u : s >= 6 ? 0u : 1u; };
    for (const TEmfRecordView& r : records) {
        ASSERT_EQ(r.Size % 4, 0u) << r.Type;
        const uint32_t h = EmfU32(r.Data, 8);
        switch (r.Type) {
        case EMR_EXTCREATEPEN:
        case EMR_CREATEBRUSHINDIRECT:
        case EMR_EXTCREATEFONTINDIRECTW:
            ASSERT_TRUE(h > 0 && h < handles && !kindOf.count(h)) << h;
            kindOf[h] = kind(r.Type);
            break;
        case EMR_SELECTOBJECT:
            if (h & 0x80000000)
                selected[stockKind(h & 0x7FFFFFFF)] = h;
            else {
                ASSERT_TRUE(kindOf.count(h)) << "select of dead handle " << h;
                selected[kindOf[h]] = h;
            }
            break;
        case EMR_DELETEOBJECT:
            ASSERT_TRUE(kindOf.count(h)) << h;
            for (const auto& level : saved)
                for (auto [k, s] : level) ASSERT_NE(s, h) << "deleted while selected in a saved level";
            for (auto [k, s] : selected) ASSERT_NE(s, h) << "deleted while selected";
            kindOf.erase(h);
            break;
        case EMR_SAVEDC:
            saved.push_back(selected);
            break;
        case EMR_RESTOREDC:
            ASSERT_FALSE(saved.empty());
            selected = saved.back();
            saved.pop_back();
            break;
        default:
            break;
        }
    }
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(kindOf.empty()) << "objects left at the end";
}
} // namespace

TEST_F(EmfCanvasTest, HeaderRecordsAndObjectsAreWhatWasDrawn) {
    const std::string emf = MakeFile(true);
    TEmfHeaderInfo h;
    ASSERT_TRUE(ReadEmfHeader(emf, h));
    const std::vector<TEmfRecordView> records = WalkEmfRecords(emf);
    ASSERT_GT(records.size(), 10u);
    EXPECT_EQ(records.front().Type, EMR_HEADER);
    EXPECT_EQ(records.back().Type, EMR_EOF);
    EXPECT_EQ(records.back().Offset + records.back().Size, emf.size());
    EXPECT_EQ(h.Bytes, emf.size());
    EXPECT_EQ(h.Records, records.size());
    EXPECT_EQ(h.Frame.Right, 9999);
    EXPECT_EQ(h.Frame.Bottom, 4999);
    EXPECT_EQ(h.DeviceWidth, 4961);
    EXPECT_EQ(h.DeviceHeight, 7016);
    EXPECT_EQ(h.DeviceMmWidth, 210);
    EXPECT_EQ(h.DeviceMmHeight, 297);
    EXPECT_EQ(h.Description, Description);
    // Bounds in device units: the white page covers the frame's device rectangle.
    EXPECT_EQ(h.Bounds.Left, 0);
    EXPECT_EQ(h.Bounds.Top, 0);
    EXPECT_NEAR(h.Bounds.Right, 2362, 1);
    EXPECT_NEAR(h.Bounds.Bottom, 1181, 1);
    CheckObjects(records, h.Handles);

    struct Count {
        uint32_t Type;
        int32_t N;
    } counts[] = {{EMR_EXTTEXTOUTW, 2},       {EMR_STRETCHDIBITS, 2}, {EMR_ALPHABLEND, 2},
                  {EMR_ELLIPSE, 1},           {EMR_POLYPOLYGON16, 5}, {EMR_SETWORLDTRANSFORM, 1},
                  {EMR_INTERSECTCLIPRECT, 1}, {EMR_EOF, 1},           {EMR_HEADER, 1}};
    for (const Count& c : counts) EXPECT_EQ(CountEmfRecords(emf, c.Type), c.N) << c.Type;
    EXPECT_EQ(CountEmfRecords(emf, EMR_SAVEDC), CountEmfRecords(emf, EMR_RESTOREDC));
    EXPECT_EQ(CountEmfRecords(emf, EMR_SELECTCLIPPATH), 4); // blend, two clip rects, rings

    // The odd-even ring is filled in the alternate mode and the triangle in the winding mode.
    std::vector<uint32_t> modes;
    std::string text;
    for (const TEmfRecordView& r : records) {
        if (r.Type == EMR_SETPOLYFILLMODE) modes.push_back(EmfU32(r.Data, 8));
        if (r.Type == EMR_EXTTEXTOUTW && text.empty()) {
            const uint32_t n = EmfU32(r.Data, 44), off = EmfU32(r.Data, 48);
            std::u16string s;
            for (uint32_t i = 0; i < n; ++i) s += char16_t(EmfU16(r.Data, off + 2 * i));
            text = QString::fromStdU16String(s).toStdString();
            EXPECT_EQ(EmfI32(r.Data, 36), 2400); // reference point on the baseline
            EXPECT_EQ(EmfI32(r.Data, 40), 2000);
        }
    }
    EXPECT_EQ(text, "Hrsz 12/3 \u0150");
    ASSERT_GE(modes.size(), 2u);
    EXPECT_EQ(modes[0], 1u); // the triangle of drawPolygon: odd-even is QPainter's default
    EXPECT_EQ(modes[1], 2u); // the winding one
}

TEST_F(EmfCanvasTest, BrokenBytesCountNothingAndWalksStop) {
    EXPECT_EQ(CountEmfRecords("", EMR_HEADER), 0);
    EXPECT_EQ(CountEmfRecords(std::string(200, 'x'), EMR_HEADER), 0);
    std::string emf = MakeFile(false);
    const int32_t all = CountEmfRecords(emf, EMR_POLYGON16);
    ASSERT_GT(all, 0);
    const std::vector<TEmfRecordView> records = WalkEmfRecords(emf);
    // A record claiming a size below 8 ends the walk there; so does one running past the end.
    std::string cut = emf;
    const size_t at = records[records.size() / 2].Offset;
    cut[at + 4] = 4;
    cut[at + 5] = cut[at + 6] = cut[at + 7] = 0;
    EXPECT_EQ(WalkEmfRecords(cut).size(), records.size() / 2);
    EXPECT_EQ(WalkEmfRecords(emf.substr(0, records.back().Offset + 10)).size(), records.size() - 1);
    TEmfHeaderInfo h;
    EXPECT_FALSE(ReadEmfHeader(emf.substr(0, 50), h));
}

// An independent reader (libemf2svg) takes the file, and its drawing matches a pixel image of
// the same QPainter calls.
TEST_F(EmfCanvasTest, IndependentReaderDrawsIt) {
    if (!HaveTool("emf2svg-conv")) GTEST_SKIP() << "emf2svg-conv is not installed";
    TempDir dir;
    const auto emfFile = dir.Path / "a.emf", svgFile = dir.Path / "a.svg", log = dir.Path / "log.txt";
    WriteAll(emfFile, MakeFile(true));
    ASSERT_TRUE(RunTool({"emf2svg-conv", "-i", emfFile.string(), "-o", svgFile.string()}, log.string()))
        << ReadAll(log);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file(svgFile.c_str()));
    // Every record is known to the reader.
    ASSERT_TRUE(
        RunTool({"emf2svg-conv", "-v", "-i", emfFile.string(), "-o", svgFile.string()}, log.string()));
    const std::string verbose = ReadAll(log);
    EXPECT_EQ(verbose.find("UNKNOWN"), std::string::npos) << verbose;
    size_t seen = 0;
    for (size_t at = verbose.find(" record:"); at != std::string::npos; at = verbose.find(" record:", at + 1))
        ++seen;
    EXPECT_EQ(seen, WalkEmfRecords(MakeFile(true)).size());

    if (!HaveTool("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
    WriteAll(emfFile, MakeFile(false));
    ASSERT_TRUE(RunTool({"emf2svg-conv", "-i", emfFile.string(), "-o", svgFile.string()}));
    const auto pngFile = dir.Path / "a.png";
    ASSERT_TRUE(RunTool({"rsvg-convert", "-o", pngFile.string(), svgFile.string()}));
    const QImage got(QString::fromStdString(pngFile.string()));
    const TFrame f;
    ASSERT_EQ(got.size(), QSize(f.DevW, f.DevH)); // the reader draws in reference device units
    QImage want(f.DevW, f.DevH, QImage::Format_ARGB32);
    want.fill(Qt::white);
    {
        QPainter p(&want);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(double(f.DevW) / f.W, double(f.DevH) / f.H);
        DrawShapes(p);
    }
    if (getenv("VELM_DUMP")) got.save("/tmp/got.png"), want.save("/tmp/want.png");
    EXPECT_LT(DifferentShare(got, want, 48), 0.01);
}
