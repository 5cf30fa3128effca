#include "app/selftest/uSelfTestPrintTypesColours.h"

#include "app/fMain.h"
#include "app/fPrintArea.h"
#include "app/selftest/uSelfTestArea.h"
#include "data/fAdjacentArea.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uViewport.h"
#include "render/uMapPainter.h"
#include "render/uPrintOut.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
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

// ---- 109

const char* const SideSuffix[4] = {"_J", "_B", "_F", "_L"};

// Each side's frame lies along the base frame's own axes, also when that is turned.
void AdjacentGeometry(const TAreaCheck& check) {
    TPrintArea base;
    base.Name = "Lap";
    base.Center = {650000, 250000};
    base.Width = 100;
    base.Height = 150;
    base.Scale = 1000;
    base.Rotation = 30;
    const struct {
        TPrintSide side;
        double overlap;
        bool percent;
        TPt paper;
    } cases[] = {
        {psRight, 10, true, {140, 75}},
        {psLeft, 0, true, {-50, 75}},
        {psTop, 20, false, {50, -55}},
        {psBottom, 50, true, {50, 150}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<TPrintArea> next = CreateAdjacentArea(base, c.side, c.overlap, c.percent);
        const TPt p = base.MapToPaper(next->Center);
        const char* suffix = SideSuffix[c.side];
        check(std::fabs(p.X - c.paper.X) <= 1e-6 && std::fabs(p.Y - c.paper.Y) <= 1e-6 &&
                  next->Name == std::string("Lap") + suffix && next->Rotation == 30 && next->Width == 100 &&
                  next->Height == 150 && next->Scale == 1000,
              fmt::format("{}: {:.3f}; {:.3f} ({})", suffix, p.X, p.Y, next->Name));
    }
}

void AdjacentPrintAreas(TMainForm& form) {
    const TAreaCheck check("csatlakozó terület");
    AdjacentGeometry(check);
    {
        const TAdjacentAreaForm dialog;
        check(dialog.rgSide->findChildren<QRadioButton*>().size() == 4 && dialog.cbUnit->count() == 2,
              "ablak");
    }
    TMapDoc* map = form.FActiveMap;
    if (!map) check.Fail("nincs aktív térkép");
    const bool opened = !form.IsPrintWindowShown();
    if (opened) ExecuteAction(form, "acPrint");
    TPrintAreaForm* window = form.PrintAreaForm();
    const size_t n = map->PrintAreas.size();
    const bool modified = map->Modified;
    const TPutBack putBack([&] {
        if (window)
            for (size_t i = map->PrintAreas.size(); i > n; --i)
                window->DeleteStoredArea(static_cast<int32_t>(i - 1));
        map->SetModified(modified);
        if (opened && form.IsPrintWindowShown()) window->btnCloseClick(window);
        form.InvalidateMap();
    });
    check(window && form.IsPrintWindowShown() && window->FMap == map, "nyomtatási ablak");
    const auto left = [](const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
    const auto right = [&](const QWidget* w) { return left(w) + w->width(); };
    check(window->btnAdjacent->isVisible() && left(window->btnAdjacent) >= right(window->btnSheet) &&
              left(window->btnClose) >= right(window->btnAdjacent),
          "gomb helye");

    TPrintArea& frame = *form.PrintWindowFrame();
    frame.Name.clear();
    frame.Rotation = 0;
    frame.Scale = 1000;
    frame.Width = 100;
    frame.Height = 150;
    const TPt p = frame.Center;
    // The unnamed frame is stored first under the first free "Terület n".
    std::string first;
    for (size_t k = n + 1; first.empty(); ++k)
        if (window->IndexOfStoredArea(fmt::format("Terület {}", k)) < 0) first = fmt::format("Terület {}", k);
    const int32_t v = window->AddAdjacentArea(psRight, 5, true);
    const TPt moved = frame.Center - p;
    check(map->PrintAreas.size() == n + 2 && v == static_cast<int32_t>(n + 1) &&
              map->PrintAreas[n]->Name == first && frame.Name == first + "_J" &&
              window->cbAreas->currentIndex() == v && std::fabs(moved.X - 95) <= 1e-6 &&
              std::fabs(moved.Y) <= 1e-6,
          fmt::format("ablak: {} terület, {}", map->PrintAreas.size(), frame.Name));

    frame.Name = first;
    window->AddAdjacentArea(psRight, 5, true);
    check(map->PrintAreas.size() == n + 3 && frame.Name == first + "_J (2)", "névütközés: " + frame.Name);
}

} // namespace

void InstallPrintTypesColourSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 109, AdjacentPrintAreas);
    SetSectionBody(rows, 115, PrintColours);
}
