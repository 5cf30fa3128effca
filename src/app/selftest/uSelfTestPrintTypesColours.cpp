/*
 * Checks neighbouring print areas, print colours and the drawing types that choose which layers a
 * picture shows. The colour section renders a document of its own and counts pixels by colour
 * class. The other two work on the active map and the live print window, adding areas and changing
 * names and layer visibility. Each section notes the state it will change and registers a
 * TPutBack, so that state returns when a check fails as well. The drawing type section is one long
 * sequence: a first editor session stores changes, the menu and print window are checked against
 * them, and later sessions rename and delete the type.
 */
#include "app/selftest/uSelfTestPrintTypesColours.h"

#include "app/fMain.h"
#include "app/fPrintArea.h"
#include "app/selftest/uSelfTestArea.h"
#include "data/fAdjacentArea.h"
#include "data/fViews.h"
#include "data/uViewStore.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uTemplateText.h"
#include "model/uViewport.h"
#include "render/uMapPainter.h"
#include "render/uPrintOut.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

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
        // Red sits in the low byte of a TColor. 0x0000FF is therefore red, 0xFF0000 blue, and
        // 0x00FFFF has red and green both at 255, which counts as Yellow and Coloured but not as
        // Red or Green.
        const int32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        Red += r > 200 && g < 60 && b < 60;
        Green += g > 200 && r < 60 && b < 60;
        Blue += b > 200 && r < 60 && g < 60;
        Yellow += r > 200 && g > 200 && b < 60;
        Black += r < 50 && g < 50 && b < 50;
        const bool even = r == g && g == b;
        // Any neutral pixel darker than near white counts, so black pixels are in Grey as well as
        // in Black. White, at 255, is in neither.
        Grey += even && r < 250;
        Coloured += !even;
    }
};

// Works like a function: check(condition, text) fails with the text and the counts of the latest
// rendering. The caller has to fill Counts before it checks, or the message shows old numbers.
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

// Null when the template has no polygon layer. The layer stays owned by the template.
TLayerDef* FirstPolygonLayer(const TTemplate& tmpl) {
    for (const auto& layer : tmpl.Layers)
        if (layer->geometry == lgPolygon) return layer.get();
    return nullptr;
}

// A 20 m square on the layer centred on c: four points, then the polygon of their ids.
void AddSquare(TMapDoc& doc, int32_t layer, TPt c) {
    // The points go in first because the ring stores their ids, which come from AddObject. The
    // ring is left open: four ids, the first not repeated.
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
    const TPt centre = form.FViewport->Center;
    const double zoom = form.FViewport->Zoom;
    // Registered before the switch and the view are touched. It holds references to the saved
    // values above, which outlive it because locals are destroyed in reverse order.
    const TPutBack putBack([&] {
        form.FPrintColors = savedSwitch;
        form.FViewport->Center = centre;
        form.FViewport->Zoom = zoom;
        form.ShowScalePanel();
        form.InvalidateMap();
    });
    // A separate document of the active map's template, never registered: the map stays as it is.
    TMapDoc doc;
    doc.NewFromTemplate(form.FActiveMap->Template.get());
    TLayerDef* layer = FirstPolygonLayer(*doc.Template);
    check(layer != nullptr, "nincs poligonréteg");
    // The first print-colour check builds on these defaults: the line prints in black, and a fill
    // print colour of -1 keeps the screen fill.
    check(layer->print && layer->printColor == 0 && layer->fillPrint && layer->fillPrintColor == -1,
          "alapértékek");
    // Drawing rules and labels are removed so that the plain colours set here decide each pixel. A
    // rule could recolour the square, and label text would add black ones.
    layer->visible = true;
    layer->Rules.clear();
    // A red outline and a green fill, two classes that no pixel can share.
    layer->color = 0x0000FF;
    layer->lineWidth = 0.7;
    layer->lineType = "folytonos";
    layer->fill = fmColor;
    layer->fillColor = 0x00FF00;
    layer->fillTransparency = 0;
    layer->labelField.clear();

    const TViewport& view = *form.FViewport;
    // The middle of the current view. The square, the print frame and later the map view are all
    // centred on it.
    const TPt c = view.ScreenToMap(view.ClientWidth / 2.0, view.ClientHeight / 2.0);
    AddSquare(doc, layer->no, c);

    TPrintArea area;
    // 40 mm at 1:1000 covers 40 m, so the 20 m square takes the middle half of the frame. At 100
    // dpi the image is about 157 pixels wide and the square about 79, some 6200 pixels of fill,
    // far above the limits of 500.
    area.Center = c;
    area.Width = 40;
    area.Height = 40;
    area.Scale = 1000;
    TOutputOptions options = DefaultOutputOptions();
    options.Dpi = 100;
    options.ShowPointLabels = false;
    const TMapDocArray docs{&doc};
    // Clears the counts, draws the frame in the given colour mode and classifies each pixel of the
    // image. Layer settings are read at the time of the call, so they are changed between calls.
    const auto render = [&](int32_t mode) {
        check.Counts = {};
        options.ColorMode = mode;
        const int32_t side = MmToPixelsAtDpi(40, 100);
        TPrintImage image(side, side);
        image.RenderFrame(docs, area, options);
        for (int32_t y = 0; y < image.Height; ++y)
            for (int32_t x = 0; x < image.Width; ++x) check.Counts.Add(image.GetPixel(x, y));
    };
    // A reference, so n shows the counts of the latest render without being assigned again.
    const TColourCounts& n = check.Counts;

    render(0);
    check(n.Red > 50 && n.Green > 500, "képernyő színekkel");
    render(1);
    // The outline has turned from red to black, while the fill is still green because its print
    // colour is unset.
    check(n.Red == 0 && n.Green > 500 && n.Black > 50, "nyomtatási színekkel (alap)");
    // Blue and yellow appear nowhere in the screen colours. Zero red and zero green then prove
    // that both print colours replaced the screen ones.
    layer->printColor = 0xFF0000;
    layer->fillPrintColor = 0x00FFFF;
    render(1);
    check(n.Red == 0 && n.Green == 0 && n.Blue > 50 && n.Yellow > 500, "nyomtatási színekkel (eltérő)");
    render(2);
    // No pixel may keep a tint, and the yellow fill has to survive as a neutral tone.
    check(n.Coloured == 0 && n.Grey > 500, "szürkeárnyalatos");
    render(3);
    check(n.Coloured == 0 && n.Black > 50, "fekete-fehér");
    // The switch is tested in screen colours to show that it holds in that mode too: the fill goes
    // and the red outline stays.
    layer->fillPrint = false;
    render(0);
    check(n.Red > 50 && n.Green == 0, "kitöltés a nyomtatás nélkül");
    // Turned on again so that the empty picture below can be put down to the layer's own print
    // switch.
    layer->fillPrint = true;
    layer->print = false;
    render(0);
    check(n.Red == 0 && n.Green == 0 && n.Black == 0, "réteg a nyomtatás nélkül");

    // The map view: the normal view shows the unprinted layer, the print-colour view leaves it out.
    // At 1:1000 the square fills 75 pixels around the centre, which a zoomed-out view would leave
    // to its outline.
    SetSelfTestView(form, c, 1000);
    // Both passes rely on layer->print still being false from the last print check. The first
    // draws the normal view, the second the print-colour view.
    for (int32_t pass = 0; pass < 2; ++pass) {
        form.FPrintColors = pass == 1;
        // An image with zero width or height would be null in Qt, hence the minimum of 1.
        QImage bitmap(std::max(1, view.ClientWidth), std::max(1, view.ClientHeight), QImage::Format_ARGB32);
        bitmap.fill(Qt::white);
        {
            // The inner block ends the painting before the pixel is read. The map painter is
            // declared after the canvas it draws on, so it is destroyed first.
            QPainter canvas(&bitmap);
            const std::unique_ptr<TMapPainter> painter = form.CreateMapPainter(canvas);
            check(painter->Options().PrintDisplay == (pass == 1), "nézet: szűrés");
            painter->DrawMap(&doc);
        }
        check.Counts = {};
        // The centre pixel lies inside the fill, away from the outline. Its channels are repacked
        // with red in the low byte, as Add expects.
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
    // A turned base frame with unequal sides, so a mix-up of width and height or a shift along the
    // map axes would show.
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
        // Expected centre of the new frame in millimetres on the base sheet, whose own centre is
        // (50, 75) with Y growing downwards. Right with 10 % overlap moves 100 - 10 = 90 mm to X =
        // 140; top with 20 mm overlap moves 150 - 20 = 130 mm to Y = -55.
        TPt paper;
    } cases[] = {
        {psRight, 10, true, {140, 75}},
        {psLeft, 0, true, {-50, 75}},
        {psTop, 20, false, {50, -55}},
        {psBottom, 50, true, {50, 150}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<TPrintArea> next = CreateAdjacentArea(base, c.side, c.overlap, c.percent);
        // Converting back to the base sheet takes the 30 degree turn out, so the expected values
        // can be plain numbers.
        const TPt p = base.MapToPaper(next->Center);
        // The side's value is the index, so the suffix table must keep the order of the TPrintSide
        // values.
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
    // Remembers whether this section opened the print window, since a window that the user had
    // open must stay open afterwards.
    const bool opened = !form.IsPrintWindowShown();
    if (opened) ExecuteAction(form, "acPrint");
    TPrintAreaForm* window = form.PrintAreaForm();
    const size_t n = map->PrintAreas.size();
    const bool modified = map->Modified;
    const TPutBack putBack([&] {
        // Deleted from the back down to the first n, because removing an area shifts the indices
        // behind it. The modified flag is set after that, so the deletions cannot leave their mark
        // on it.
        if (window)
            for (size_t i = map->PrintAreas.size(); i > n; --i)
                window->DeleteStoredArea(static_cast<int32_t>(i - 1));
        map->SetModified(modified);
        if (opened && form.IsPrintWindowShown()) window->btnCloseClick(window);
        form.InvalidateMap();
    });
    check(window && form.IsPrintWindowShown() && window->FMap == map, "nyomtatási ablak");
    // Positions are taken relative to the top-level window, which makes buttons comparable even
    // when they sit in different panels.
    const auto left = [](const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
    const auto right = [&](const QWidget* w) { return left(w) + w->width(); };
    check(window->btnAdjacent->isVisible() && left(window->btnAdjacent) >= right(window->btnSheet) &&
              left(window->btnClose) >= right(window->btnAdjacent),
          "gomb helye");

    // The live frame of the print window, not a copy: AddAdjacentArea moves and renames it, and
    // the checks below read the result from here.
    TPrintArea& frame = *form.PrintWindowFrame();
    frame.Name.clear();
    frame.Rotation = 0;
    frame.Scale = 1000;
    frame.Width = 100;
    frame.Height = 150;
    // Copied before the call, because frame.Center changes with it.
    const TPt p = frame.Center;
    // The unnamed frame is stored first under the first free "Terület n".
    std::string first;
    // Looks for the expected name the same way: with 2 stored areas it tries "Terület 3" first and
    // goes on to 4 if that is taken.
    for (size_t k = n + 1; first.empty(); ++k)
        if (window->IndexOfStoredArea(fmt::format("Terület {}", k)) < 0) first = fmt::format("Terület {}", k);
    // 5 % of 100 mm overlaps, so the frame moves 95 mm, which is 95 m at 1:1000. Two areas are
    // stored: the unnamed base at index n and its neighbour at n + 1, which is also the returned
    // index.
    const int32_t v = window->AddAdjacentArea(psRight, 5, true);
    const TPt moved = frame.Center - p;
    check(map->PrintAreas.size() == n + 2 && v == static_cast<int32_t>(n + 1) &&
              map->PrintAreas[n]->Name == first && frame.Name == first + "_J" &&
              window->cbAreas->currentIndex() == v && std::fabs(moved.X - 95) <= 1e-6 &&
              std::fabs(moved.Y) <= 1e-6,
          fmt::format("ablak: {} terület, {}", map->PrintAreas.size(), frame.Name));

    // Goes back to the base, which is already stored, so just one area is added this time. Its
    // natural name is taken and it gets " (2)".
    frame.Name = first;
    window->AddAdjacentArea(psRight, 5, true);
    check(map->PrintAreas.size() == n + 3 && frame.Name == first + "_J (2)", "névütközés: " + frame.Name);
}

// ---- 149

// The numbers of the visible template layers in template order: "20 21".
std::string VisibleLayerText(const TTemplate& tmpl) {
    std::string text;
    for (const auto& layer : tmpl.Layers)
        if (layer->visible) text += (text.empty() ? "" : " ") + std::to_string(layer->no);
    return text;
}

// One character per template layer, "1" visible.
std::string VisibilityMask(const TTemplate& tmpl) {
    std::string mask;
    for (const auto& layer : tmpl.Layers) mask += layer->visible ? '1' : '0';
    return mask;
}

void RestoreVisibility(TTemplate& tmpl, const std::string& mask) {
    // Stops at the shorter of the two, so a mask taken from a different number of layers cannot
    // index past the end.
    for (size_t i = 0; i < tmpl.Layers.size() && i < mask.size(); ++i)
        tmpl.Layers[i]->visible = mask[i] == '1';
}

// The layer list of the effective drawing type; "?" when there is none.
std::string EffectiveLayers(const TTemplate* tmpl, const std::string& name) {
    const std::unique_ptr<TViewDef> view = FindEffectiveView(tmpl, name);
    return view ? view->layers : "?";
}

bool Admits(const std::string& layers, std::initializer_list<int32_t> in,
            std::initializer_list<int32_t> out) {
    // True when the layer list covers each number in the first group and none in the second. An
    // empty group passes.
    return std::all_of(in.begin(), in.end(), [&](int32_t no) { return LayerListMatches(no, layers); }) &&
           std::none_of(out.begin(), out.end(), [&](int32_t no) { return LayerListMatches(no, layers); });
}

int RowOf(const TViewsForm& form, const std::string& name) {
    // -1 when no row has the name. Callers check this where the name is expected to exist.
    for (size_t i = 0; i < form.Rows.size(); ++i)
        if (form.Rows[i].Name == name) return static_cast<int>(i);
    return -1;
}

std::string Cell(const TViewsForm& form, int row, int column) {
    const QTableWidgetItem* item = form.G->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

std::string State(const TViewsForm& form, int row) {
    // Column 4 of the editor's table holds the state text, such as modified or hidden.
    return Cell(form, row, 4);
}

void SelectRow(TViewsForm& form, int row) {
    // Moving the current cell makes the editor show that row in its fields, so the field checks
    // must follow this call.
    form.G->setCurrentCell(row, 0);
}

void RemoveArea(TMapDoc& map, const TPrintArea* area) {
    auto& list = map.PrintAreas;
    // Matched by address, so another area with the same name stays. Erasing destroys the area, and
    // the caller's pointer must not be used afterwards.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& a) { return a.get() == area; }),
               list.end());
}

TPrintArea* AddArea(TMapDoc& map, const std::string& name, const std::string& view) {
    auto area = std::make_unique<TPrintArea>();
    area->Name = name;
    area->View = view;
    // The map takes ownership. The returned pointer stays good when the list grows, since the list
    // moves the owners and not the areas.
    map.PrintAreas.push_back(std::move(area));
    return map.PrintAreas.back().get();
}

// The installed template's drawing types, not the template object's, and none for a template
// whose name matches no installed one.
void InstalledTemplateViews(const TAreaCheck& check) {
    TTemplate tmpl;
    tmpl.LoadFromFile(FactoryTemplatePath("eing_28.velms"));
    const std::string survey = EffectiveLayers(&tmpl, "Mérési vázlat");
    check(Admits(survey, {20, 101, 111}, {100}), "mérési vázlat rétegei: " + survey);
    const std::string rights = EffectiveLayers(&tmpl, "Jog, tény vázlat");
    check(Admits(rights, {109, 110}, {101}), "jog, tény vázlat rétegei: " + rights);
    // With the object's own list emptied, the result must still be the same, which shows that the
    // types are looked up by template name. Renaming the template then has to find none.
    tmpl.Views.clear();
    check(EffectiveLayers(&tmpl, "Mérési vázlat") == survey, "nem a telepített sablon rajztípusa");
    tmpl.name = "Önteszt: nem telepített sablon";
    check(EffectiveLayers(&tmpl, "Mérési vázlat") == "?", "nem telepített sablon");
}

class TDrawingTypesArea {
public:
    explicit TDrawingTypesArea(TMainForm& form) : FForm(form), check("rajztípusok") {}
    void Run();

private:
    void FirstPass();
    void PrintWindow();
    void Renames();
    void Restore();
    // A new editor each time, loaded from the map and the stored changes, just as when the user
    // opens the window again.
    std::unique_ptr<TViewsForm> OpenEditor() const {
        auto editor = std::make_unique<TViewsForm>();
        editor->LoadMap(&Map());
        return editor;
    }
    TMapDoc& Map() const { return *FForm.FActiveMap; }
    TTemplate& Tmpl() const { return *Map().Template; }
    TPrintAreaForm& Window() const { return *FForm.PrintAreaForm(); }
    TPrintArea& Frame() const { return *FForm.PrintWindowFrame(); }
    std::string ComboItems() const {
        std::string text;
        for (int i = 0; i < Window().cbView->count(); ++i)
            text += (i ? "\n" : "") + Window().cbView->itemText(i).toStdString();
        return text;
    }

    TMainForm& FForm;
    const TAreaCheck check;
    // Number of drawing types the template offers. The user's own type is appended, so N is also
    // its row index in the editor.
    int N = 0;
    // A stored print area that names a drawing type. Its View text shows whether hiding, renaming
    // and deleting reach the references. The map owns it.
    TPrintArea* FSample = nullptr;
    // Another open map on the same template, if there is one; it stays null otherwise, and the
    // checks on it are skipped.
    TMapDoc* FSecond = nullptr;
    TPrintArea* FSecondSample = nullptr;
    bool FSecondModified = false;
    bool FOpenedWindow = false;
    // Renames returned by the latest Apply, handed on to the print window so that its unsaved
    // frame can follow.
    TViewRenames FRenames;
};

void TDrawingTypesArea::Run() {
    if (!FForm.FActiveMap || !FForm.FActiveMap->Template) check.Fail("nincs aktív térkép");
    check(IsEingProfile(Tmpl().profile), "az aktív térkép nem E-ING: " + Tmpl().name);
    // The put-back empties the list of user types altogether, so the section must not start when
    // the user's own types are loaded.
    check(ViewStoreVolatile && CurrentUserViews().empty(),
          "az önteszt a felhasználó saját rajztípusaival futna");
    const QAction* editViews = FForm.Action("acEditViews");
    check(ItemActionName(FForm, "mnuEditViews") == "acEditViews" &&
              MenuOfItem(FForm, "mnuEditViews") == "mnuSketch" && editViews &&
              editViews->property("category").toString() == "Vázrajz" &&
              FForm.FActiveMapList.find(",acEditViews,") != std::string::npos,
          "menü");
    InstalledTemplateViews(check);

    const bool modified = Map().Modified;
    const bool showChanges = FForm.FShowChanges, showBaseline = FForm.FShowBaseline;
    const std::string visibility = VisibilityMask(Tmpl());
    // Runs when Run ends, while this object still exists. The stored types and renames go first,
    // then the sample areas. The frame's View is cleared before SelectView so that the list falls
    // back to no type, and the modified flag comes after the steps that could set it.
    const TPutBack putBack([&] {
        CurrentUserViews().clear();
        CurrentRenames().clear();
        RestoreVisibility(Tmpl(), visibility);
        FForm.FShowChanges = showChanges;
        FForm.FShowBaseline = showBaseline;
        if (QAction* a = FForm.Action("acShowChanges")) a->setChecked(showChanges);
        if (QAction* a = FForm.Action("acShowBaseline")) a->setChecked(showBaseline);
        RemoveArea(Map(), FSample);
        if (FSecond) {
            RemoveArea(*FSecond, FSecondSample);
            FSecond->SetModified(FSecondModified);
        }
        if (FForm.PrintAreaForm()) {
            Frame().View.clear();
            Window().SelectView({});
            if (FOpenedWindow && FForm.IsPrintWindowShown()) Window().btnCloseClick(&Window());
        }
        Map().SetModified(modified);
        FForm.RebuildLayerList();
        FForm.InvalidateMap();
    });
    // Refers to the very type that FirstPass hides, so it can be seen that hiding leaves
    // references alone.
    FSample = AddArea(Map(), "önteszt rajztípus", "E-ING térkép");
    FirstPass();
    const auto restoreView = [&] {
        RestoreVisibility(Tmpl(), visibility);
        FForm.FShowChanges = showChanges;
    };
    // Called before the submenu is read, so that its entries reflect the types just stored.
    FForm.MnuSketchClick(nullptr);
    const QList<QAction*> items = FForm.mnuViews->actions();
    // FirstPass hid one type and added one, so N types are still on offer, with two further
    // entries in the submenu.
    check(items.size() == N + 2, fmt::format("almenü: {} tétel", items.size()));
    QAction* own = nullptr;
    for (QAction* item : items)
        if (item->text() == "Önteszt vázlat") own = item;
    check(own != nullptr, "almenü: nincs benne a saját rajztípus");
    FForm.MiApplyView(own);
    const std::string applied = VisibleLayerText(Tmpl());
    // The outcome is noted, the visibility and the change display are put back, and then comes the
    // check, so the next steps start from the user's view.
    const bool highlighted = FForm.FShowChanges;
    restoreView();
    check(applied == "20 21" && highlighted, "saját rajztípus alkalmazása: " + applied);
    PrintWindow();
    Renames();
}

void TDrawingTypesArea::FirstPass() {
    const std::unique_ptr<TViewsForm> editor = OpenEditor();
    TViewsForm& f = *editor;
    N = static_cast<int>(f.Rows.size());
    check(N >= 5 && f.G->rowCount() == N &&
              f.windowTitle().toStdString().find(Tmpl().name) != std::string::npos,
          "ablak: sorok, cím");
    for (int i = 0; i < N; ++i)
        check(f.Rows[i].FromTemplate && !f.Rows[i].Hidden && State(f, i) == "a sablon szerint",
              "kezdő sor: " + f.Rows[i].Name);
    const int m = RowOf(f, "Mérési vázlat");
    check(m >= 0, "nincs Mérési vázlat");
    SelectRow(f, m);
    // A type from the template cannot be renamed, and its delete button hides instead. Reset stays
    // disabled until the row differs from the template.
    check(!f.edName->isEnabled() && f.edLayers->isEnabled() && f.btnDel->text() == "Elrejtés" &&
              !f.btnReset->isEnabled() && f.chkChanges->isChecked(),
          "a sablon rajztípusának mezői");
    // "x" is not a layer number. Validate returns a message and sets row to the offending line.
    f.edLayers->setText("1-99, x");
    int row = -1;
    check(!f.Validate(row).empty() && row == m, "hibás rétegmegadás nem akad fenn");
    f.edLayers->setText("1-99, 100");
    check(f.Rows[m].Layers == "1-99, 100" && Cell(f, m, 1) == "1-99, 100" && State(f, m) == "módosított" &&
              f.btnReset->isEnabled(),
          "módosított sor");
    const int e = RowOf(f, "E-ING térkép");
    check(e >= 0, "nincs E-ING térkép");
    SelectRow(f, e);
    // Hiding keeps the row in the list, so the count stays N and the same button can show it again
    // later.
    f.btnDelClick();
    check(f.Rows[e].Hidden && f.btnDel->text() == "Megjelenítés" && !f.edLayers->isEnabled() &&
              State(f, e) == "rejtett" && static_cast<int>(f.Rows.size()) == N,
          "elrejtett sor");
    f.btnNewClick();
    check(f.CurrentRow() == N && f.edName->isEnabled() && f.btnDel->text() == "Törlés" &&
              f.Rows[N].Layers == "*" && State(f, N) == "saját",
          "új sor");
    // The same name in different case must count as a duplicate, accented letters included.
    f.edName->setText("mérési VÁZLAT");
    check(!f.Validate(row).empty() && row == N, "ismétlődő név nem akad fenn");
    f.edName->setText("Önteszt vázlat");
    {
        const std::string mask = VisibilityMask(Tmpl());
        const TPutBack visible([&] { RestoreVisibility(Tmpl(), mask); });
        // With just layers 20 and 21 visible, the button has to write them as the range "20-21".
        // The inner block puts the real visibility back.
        for (const auto& layer : Tmpl().Layers) layer->visible = layer->no == 20 || layer->no == 21;
        const std::string before = f.edLayers->text().toStdString();
        f.btnVisibleClick();
        check(f.Rows[N].Layers == "20-21", "a látható rétegekből: " + before);
    }
    f.chkChanges->setChecked(true);
    const std::string message = f.Validate(row);
    check(f.Rows[N].Changes && message.empty(), "érvényes adatok: " + message);
    FRenames = f.Apply();

    // One entry each for the modified, the hidden and the new type; untouched template rows are
    // not stored.
    check(CurrentUserViews().size() == 3, fmt::format("tárolt eltérések: {}", CurrentUserViews().size()));
    // Hiding is not a rename, so the list is empty and the area keeps the name it had.
    check(FRenames.empty() && FSample->View == "E-ING térkép",
          "az elrejtett rajztípus hivatkozása: " + FSample->View);
    TOwnedList<TViewDef> views;
    GetEffectiveViews(&Tmpl(), views);
    // One type hidden and one added leave N. The hidden one is not found by name and reads as "?".
    check(static_cast<int>(views.size()) == N && EffectiveLayers(&Tmpl(), "E-ING térkép") == "?" &&
              EffectiveLayers(&Tmpl(), "Mérési vázlat") == "1-99, 100" &&
              EffectiveLayers(&Tmpl(), "Önteszt vázlat") == "20-21",
          "érvényes rajztípusok");
}

void TDrawingTypesArea::PrintWindow() {
    if (!FForm.IsPrintWindowShown()) {
        ExecuteAction(FForm, "acPrint");
        FOpenedWindow = true;
    }
    check(FForm.PrintAreaForm() && Window().FMap == &Map(), "nyomtatási ablak");
    QComboBox& combo = *Window().cbView;
    Window().SelectView({});
    // N types plus a first entry for no type at index 0, which is why the own type must be found
    // at 1 or later.
    check(combo.findText("Önteszt vázlat") >= 1 && combo.findText("E-ING térkép") < 0 &&
              combo.count() == N + 1,
          "nyomtatási ablak: lista: " + ComboItems());
    // A reference to a type that cannot be found adds one more entry at the end, index N + 1,
    // marked as not found.
    Frame().View = "E-ING térkép";
    Window().SelectView({});
    const std::string text = combo.currentText().toStdString();
    check(combo.count() == N + 2 && combo.currentIndex() == N + 1 &&
              text.find("nem található") != std::string::npos,
          "hiányzó rajztípus a listában: " + text);
    // Choosing that entry again must keep the stored name. Writing the displayed text into View
    // would lose the reference.
    Window().cbViewChange(&combo);
    check(Frame().View == "E-ING térkép", "hiányzó rajztípus: a hivatkozás elveszett");
    const std::string visible = VisibleLayerText(Tmpl());
    // With an unknown type the layers stay as they are and the status bar reports it. The call
    // with false ends the temporary state that the call with true begins.
    FForm.ApplyViewForImage("E-ING térkép", true);
    check(VisibleLayerText(Tmpl()) == visible &&
              FForm.StatusPanelText(3).find("nem található") != std::string::npos,
          "hiányzó rajztípus: a kép");
    FForm.ApplyViewForImage("", false);

    Frame().View.clear();
    Window().SelectView({});
    const QPushButton& button = *Window().btnViews;
    // QRect::right() is the last pixel inside, one less than x + width, hence the + 1: in a
    // rectangle 100 wide from 0, right() is 99 and a button ending at 100 still fits.
    check(button.isVisible() && button.isEnabled() && button.x() >= combo.x() + combo.width() &&
              button.x() + button.width() <= button.parentWidget()->contentsRect().right() + 1,
          "nyomtatási ablak: a szerkesztő gombja");
    FForm.ApplyViewForImage("Önteszt vázlat", true);
    // Read while the type is applied. After the second call the visible layers must differ again,
    // which shows that the user's view came back.
    const std::string shown = VisibleLayerText(Tmpl());
    FForm.ApplyViewForImage("", false);
    check(shown == "20 21" && VisibleLayerText(Tmpl()) != shown, "a kép rajztípusa: " + shown);
}

void TDrawingTypesArea::Renames() {
    FSample->View = "Önteszt vázlat";
    // Searches from the end of the map list and stops at the first other map whose template has
    // the same name.
    for (auto it = FForm.FMaps.rbegin(); it != FForm.FMaps.rend() && !FSecond; ++it)
        if (it->get() != &Map() && (*it)->Template && (*it)->Template->name == Tmpl().name)
            FSecond = it->get();
    if (FSecond) {
        FSecondModified = FSecond->Modified;
        FSecondSample = AddArea(*FSecond, "önteszt rajztípus 2", "Önteszt vázlat");
    }
    {
        const std::unique_ptr<TViewsForm> editor = OpenEditor();
        TViewsForm& f = *editor;
        // The editor lists the hidden template type too, so the N template rows are followed by
        // the own type at index N. OrigName keeps the stored name, from which Apply can tell a
        // rename.
        check(static_cast<int>(f.Rows.size()) == N + 1 && !f.Rows[N].FromTemplate &&
                  f.Rows[N].OrigName == "Önteszt vázlat" && f.Rows[N].Changes,
              "újranyitás: a saját sor");
        SelectRow(f, N);
        f.edName->setText("Önteszt 2");
        const int m = RowOf(f, "Mérési vázlat");
        SelectRow(f, m);
        check(m >= 0 && f.btnReset->isEnabled() && State(f, m) == "módosított",
              "újranyitás: a módosított sor");
        f.btnResetClick();
        // The edited list "1-99, 100" leaves out layer 101, so finding it again shows that the
        // template's list is back.
        check(LayerListMatches(101, f.Rows[m].Layers) && State(f, m) == "a sablon szerint" &&
                  !f.btnReset->isEnabled(),
              "alapérték");
        const int e = RowOf(f, "E-ING térkép");
        check(e >= 0, "nincs E-ING térkép");
        SelectRow(f, e);
        // On a hidden row the same button shows the type again.
        f.btnDelClick();
        check(!f.Rows[e].Hidden, "megjelenítés");
        FRenames = f.Apply();
    }
    const auto& stored = CurrentUserViews();
    // The reset and the reshown rows match the template once more and drop out of the store,
    // leaving just the renamed own type.
    check(stored.size() == 1 && stored[0].name == "Önteszt 2" && stored[0].template_ == Tmpl().name,
          "a 2. menet tárolt eltérései");
    check(FRenames.size() == 1 && FRenames[0].NewName == "Önteszt 2" && FSample->View == "Önteszt 2",
          "átnevezés: a tárolt terület hivatkozása: " + FSample->View);
    // The rename has to reach areas in other open maps of this template too and mark those maps as
    // modified. It passes when there is no second map.
    check(!FSecond || (FSecondSample->View == "Önteszt 2" && FSecond->Modified),
          "átnevezés: a másik térkép területe nem követi");
    const auto& renames = CurrentRenames();
    check(renames.size() == 1 && renames[0].old == "Önteszt vázlat" && renames[0].new_ == "Önteszt 2",
          "a megjegyzett átnevezés");
    // Puts the old name back to imitate a map opened after the rename; the remembered renames must
    // bring it up to date.
    FSample->View = "Önteszt vázlat";
    FForm.ApplyViewRenames(&Map());
    check(FSample->View == "Önteszt 2", "átnevezés: a később megnyitott térkép területe: " + FSample->View);
    // The frame in the print window is not a stored area, so it gets its new name through the
    // renames passed to SelectView.
    Frame().View = "Önteszt vázlat";
    Window().SelectView(FRenames);
    const std::string text = Window().cbView->currentText().toStdString();
    check(Frame().View == "Önteszt 2" && text == "Önteszt 2", "átnevezés: a keret rajztípusa: " + text);

    {
        const std::unique_ptr<TViewsForm> editor = OpenEditor();
        TViewsForm& f = *editor;
        SelectRow(f, N);
        // A type of the user's own is really removed, unlike a template type, so the row count
        // falls back to N.
        f.btnDelClick();
        check(static_cast<int>(f.Rows.size()) == N, "törlés");
        FRenames = f.Apply();
    }
    Window().SelectView(FRenames);
    // Nothing can take the deleted type's place, so the references become empty and the list
    // returns to its first entry.
    check(CurrentUserViews().empty() && FSample->View.empty() && Frame().View.empty() &&
              Window().cbView->currentIndex() == 0,
          "törlés: a hivatkozások");
    const struct {
        const char* stored;
        const char* expected;
        const char* message;
    } later[] = {
        {"Önteszt 2", "", "törlés: a később megnyitott térkép területe: "},
        {"Önteszt vázlat", "", "törlés: a később megnyitott térkép területe (korábbi név): "},
        {"E-ING térkép", "E-ING térkép", "a sablon rajztípusának hivatkozása marad"},
    };
    // Both the last name and the one before it must end up empty, since the old name leads through
    // the rename to the deletion. A template type's name is left as it is.
    for (const auto& c : later) {
        FSample->View = c.stored;
        FForm.ApplyViewRenames(&Map());
        check(FSample->View == c.expected, c.message + (*c.expected ? std::string() : FSample->View));
    }
    FSample->View.clear();
    // With no stored changes left, the drawing types must be the template's own again, N in number
    // and with the original layers.
    TOwnedList<TViewDef> views;
    GetEffectiveViews(&Tmpl(), views);
    check(static_cast<int>(views.size()) == N &&
              LayerListMatches(101, EffectiveLayers(&Tmpl(), "Mérési vázlat")),
          "a végén a sablon szerint");
}

void DrawingTypes(TMainForm& form) {
    TDrawingTypesArea(form).Run();
}

} // namespace

void InstallPrintTypesColourSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 109, AdjacentPrintAreas);
    SetSectionBody(rows, 115, PrintColours);
    SetSectionBody(rows, 149, DrawingTypes);
}
