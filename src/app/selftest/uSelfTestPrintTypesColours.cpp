#include "app/selftest/uSelfTestPrintTypesColours.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uViewport.h"
#include "render/uMapPainter.h"
#include "render/uPrintOut.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- 115

// Pixel classes of a printed picture; one pixel may count in several.
struct TColourCounts {
    int32_t Red = 0, Green = 0, Blue = 0, Yellow = 0, Black = 0, Grey = 0, Coloured = 0;

    void Add(TColor c) {
        const int32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        Red += r > 200 && g < 60 && b < 60;
        Green += g > 200 && r < 60 && b < 60;
        Blue += b > 200 && r < 60 && g < 60;
        Yellow += r > 200 && g > 200 && b < 60;
        Black += r < 50 && g < 50 && b < 50;
        const bool even = r == g && g == b;
        Grey += even && r < 250;
        Coloured += !even;
    }
};

class TPrintColourCheck {
public:
    TColourCounts Counts;

    void operator()(bool condition, const std::string& text) const {
        if (condition) return;
        const TColourCounts& n = Counts;
        Fail(fmt::format("nyomtatási színek: {} (piros {}, zöld {}, kék {}, sárga {}, fekete {}, szürke {}, "
                         "színes {})",
                         text, n.Red, n.Green, n.Blue, n.Yellow, n.Black, n.Grey, n.Coloured));
    }
};

TLayerDef* FirstPolygonLayer(const TTemplate& tmpl) {
    for (const auto& layer : tmpl.Layers)
        if (layer->geometry == lgPolygon) return layer.get();
    return nullptr;
}

// A 20 m square on the layer centred on c: four points, then the polygon of their ids.
void AddSquare(TMapDoc& doc, int32_t layer, TPt c) {
    TIdArray ring;
    for (const TPt d : {TPt{-10, -10}, TPt{10, -10}, TPt{10, 10}, TPt{-10, 10}}) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = c.X + d.X;
        pt->Y = c.Y + d.Y;
        pt->Layer = layer;
        ring.push_back(doc.AddObject(std::move(pt))->Id);
    }
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = layer;
    poly->Rings.push_back(ring);
    doc.AddObject(std::move(poly));
}

void PrintColours(TMainForm& form) {
    TPrintColourCheck check;
    if (!form.FActiveMap || !form.FActiveMap->Template) Fail("nyomtatási színek: nincs aktív térkép");
    const bool savedSwitch = form.FPrintColors;
    const TPutBack putBack([&] {
        form.FPrintColors = savedSwitch;
        form.InvalidateMap();
    });
    // A separate document of the active map's template, never registered: the map stays as it is.
    TMapDoc doc;
    doc.NewFromTemplate(form.FActiveMap->Template.get());
    TLayerDef* layer = FirstPolygonLayer(*doc.Template);
    check(layer != nullptr, "nincs poligonréteg");
    check(layer->print && layer->printColor == 0 && layer->fillPrint && layer->fillPrintColor == -1,
          "alapértékek");
    layer->visible = true;
    layer->Rules.clear();
    layer->color = 0x0000FF;
    layer->lineWidth = 0.7;
    layer->lineType = "folytonos";
    layer->fill = fmColor;
    layer->fillColor = 0x00FF00;
    layer->fillTransparency = 0;
    layer->labelField.clear();

    const TViewport& view = *form.FViewport;
    const TPt c = view.ScreenToMap(view.ClientWidth / 2.0, view.ClientHeight / 2.0);
    AddSquare(doc, layer->no, c);

    TPrintArea area;
    area.Center = c;
    area.Width = 40;
    area.Height = 40;
    area.Scale = 1000;
    TOutputOptions options = DefaultOutputOptions();
    options.Dpi = 100;
    options.ShowPointLabels = false;
    const TMapDocArray docs{&doc};
    const auto render = [&](int32_t mode) {
        check.Counts = {};
        options.ColorMode = mode;
        const int32_t side = MmToPixelsAtDpi(40, 100);
        TPrintImage image(side, side);
        image.RenderFrame(docs, area, options);
        for (int32_t y = 0; y < image.Height; ++y)
            for (int32_t x = 0; x < image.Width; ++x) check.Counts.Add(image.GetPixel(x, y));
    };
    const TColourCounts& n = check.Counts;

    render(0);
    check(n.Red > 50 && n.Green > 500, "képernyő színekkel");
    render(1);
    check(n.Red == 0 && n.Green > 500 && n.Black > 50, "nyomtatási színekkel (alap)");
    layer->printColor = 0xFF0000;
    layer->fillPrintColor = 0x00FFFF;
    render(1);
    check(n.Red == 0 && n.Green == 0 && n.Blue > 50 && n.Yellow > 500, "nyomtatási színekkel (eltérő)");
    render(2);
    check(n.Coloured == 0 && n.Grey > 500, "szürkeárnyalatos");
    render(3);
    check(n.Coloured == 0 && n.Black > 50, "fekete-fehér");
    layer->fillPrint = false;
    render(0);
    check(n.Red > 50 && n.Green == 0, "kitöltés a nyomtatás nélkül");
    layer->fillPrint = true;
    layer->print = false;
    render(0);
    check(n.Red == 0 && n.Green == 0 && n.Black == 0, "réteg a nyomtatás nélkül");

    // The map view: the normal view shows the unprinted layer, the print-colour view leaves it out.
    for (int32_t pass = 0; pass < 2; ++pass) {
        form.FPrintColors = pass == 1;
        QImage bitmap(std::max(1, view.ClientWidth), std::max(1, view.ClientHeight), QImage::Format_ARGB32);
        bitmap.fill(Qt::white);
        {
            QPainter canvas(&bitmap);
            const std::unique_ptr<TMapPainter> painter = form.CreateMapPainter(canvas);
            check(painter->Options().PrintDisplay == (pass == 1), "nézet: szűrés");
            painter->DrawMap(&doc);
        }
        check.Counts = {};
        const QRgb p = bitmap.pixel(bitmap.width() / 2, bitmap.height() / 2);
        check.Counts.Add(static_cast<TColor>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16)));
        if (pass == 0)
            check(n.Green + n.Yellow > 0, "nézet: a réteg nem látszik");
        else
            check(n.Green + n.Yellow == 0, "nyomtatási színek nézet: a kihagyott réteg látszik");
    }
}

} // namespace

void InstallPrintTypesColourSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 115, PrintColours);
}
