/*
 * Edits the layers and styles of a map's template on a private copy and writes them to the map on
 * OK or Apply. Layers live as text rows in GLayers, row for row beside the GLayersFix list; row 0
 * is the header, and FRow is the row the property controls show. LoadRow carries a buffer row to
 * the controls and FieldChange carries a change back, with FLoading set while code fills the
 * controls. Styles are edited in their grids. ApplyEdits validates, rebuilds the copy, renumbers
 * the map's layers and assigns the copy to the map.
 */
#include "app/fLayers.h"

#include "app/fLineTypeEdit.h"
#include "app/fRules.h"
#include "model/uErrors.h"
#include "model/uSegIndex.h"
#include "render/uLineDeco.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uIntSpinEdit.h"
#include "ui/uSymbolField.h"
#include "ui/uTextTone.h"
#include "ui/uTypedBox.h"
#include "ui/uWindowPos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

namespace {
// One dynamic property serves two ranges: a property control carries 100 plus its buffer column,
// and the add and delete buttons of a style page carry 1 to 3. CollectFieldControls tells them
// apart by the value being above 99.
const char* const TagProperty = "tag";
// The row tag of a layer added in the dialog: outside every 32-bit layer number, so that layers
// with negative numbers keep their identity.
constexpr int64_t NewRowTag = INT64_MIN;

// Geometry, export and fill captions are matched by position with the stored keywords in
// PickLists: index 3, "poligon", stores "polygon". Reordering one side alone would save wrong
// values.
constexpr const char* GeomCaptions[] = {"bármilyen", "pont", "vonallánc", "poligon", "felirat", "jelkulcs"};
constexpr const char* ExportCaptions[] = {"E-ING (változási állomány)", "nincs"};
constexpr const char* FillCaptions[] = {"nincs", "színnel", "sraffozással"};
// These captions are themselves the buffer text: LayerToRow picks one by index and RowToLayer
// compares with "középre" and "jobbra" literally, so a reworded caption must change there too.
constexpr const char* JustifyCaptions[] = {"balra", "középre", "jobbra"};
struct TFrameCaption {
    const char* Value;
    const char* Caption;
};
// Read in both directions by LabelFrameCaption and LabelFrameValue, so values and captions must
// both stay unique.
constexpr TFrameCaption FrameCaptions[] = {{"box", "keret"},
                                           {"circle", "kör (első sor)"},
                                           {"box,circle", "keret + kör"},
                                           {"box,circle,short", "keret + kör, szűken csak a kör"}};

const char* const ListHint = "Rétegsorszámok vesszővel elválasztva, pl.: 21,20";

std::string Bool01(bool b) {
    return b ? "1" : "0";
}

// Blank text counts as off here and as on in NotZero below, so the reader chosen for a column
// decides what an empty cell means: locked is then off, print is on.
bool IsOne(const std::string& s) {
    return Trim(s) == "1";
}

bool NotZero(const std::string& s) {
    return Trim(s) != "0";
}

int32_t IntOr(const std::string& s, int32_t def) {
    int32_t v = 0;
    return TryStrToInt(Trim(s), v) ? v : def;
}

std::string Hex(int32_t c) {
    return ColorToHex(static_cast<TColor>(c));
}

int32_t ColorOr(const std::string& s, TColor def) {
    return static_cast<int32_t>(HexToColor(s, def));
}

template <size_t N> std::vector<std::string> Words(const char* const (&items)[N]) {
    return std::vector<std::string>(std::begin(items), std::end(items));
}

// Calls name for 0 to count - 1, so callers pass the last enumerator plus one; this relies on the
// enum running from 0 without gaps.
template <class F> std::vector<std::string> Keywords(F name, int count) {
    std::vector<std::string> r;
    for (int i = 0; i < count; ++i) r.push_back(name(i));
    return r;
}

// The blank entry goes first; btnRulesClick relies on that when it drops it from the hatch list.
std::vector<std::string> WithEmpty(std::vector<std::string> items) {
    items.insert(items.begin(), "");
    return items;
}

// The -1 for a missing text clears a combo box when passed on to setCurrentIndex.
int IndexOf(const std::vector<std::string>& items, const std::string& s) {
    const auto it = std::find(items.begin(), items.end(), s);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// The trimmed, non-empty ids of a style grid's first column, in row order.
std::vector<std::string> GridIds(const TStringGrid* grid) {
    std::vector<std::string> r;
    for (int row = 1; row < grid->RowCount(); ++row)
        if (std::string id = Trim(grid->Cell(0, row)); !id.empty()) r.push_back(id);
    return r;
}

// Gives a control its buffer column. A negative col leaves the tag off, so the control is not
// collected and has no cell of its own, as with chkFillPrintColor.
template <class W> W* Bind(W* w, const char* name, int col) {
    w->setObjectName(name);
    if (col >= 0) w->setProperty(TagProperty, 100 + col);
    return w;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    return b;
}

QComboBox* Combo(QWidget* parent, const char* name, int col, bool editable) {
    auto* c = Bind(new QComboBox(parent), name, col);
    c->setEditable(editable);
    return c;
}

QLineEdit* Edit(QWidget* parent, const char* name, int col, const char* hint = nullptr) {
    auto* e = Bind(new QLineEdit(parent), name, col);
    if (hint) e->setToolTip(QString::fromUtf8(hint));
    return e;
}

QCheckBox* Check(QWidget* parent, const char* name, int col, const char* caption,
                 const char* hint = nullptr) {
    auto* c = Bind(new QCheckBox(QString::fromUtf8(caption), parent), name, col);
    if (hint) c->setToolTip(QString::fromUtf8(hint));
    return c;
}

TColorButton* ColorButton(QWidget* parent, const char* name, int col, const char* hint = nullptr) {
    auto* b = Bind(new TColorButton(parent), name, col);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
}

QGroupBox* GroupBox(QWidget* parent, const char* caption, QFormLayout*& form) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), parent);
    form = new QFormLayout(g);
    return g;
}

void AddRow(QFormLayout* form, const char* label, QWidget* w) {
    form->addRow(QString::fromUtf8(label), w);
}

TStringGrid* StyleGrid(QWidget* parent, const char* name, const std::vector<std::string>& titles) {
    auto* g = new TStringGrid(parent);
    g->setObjectName(name);
    g->SetColumns(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// Two lines at 45 and 135 degrees, 1 mm apart, come out as "45/1; 135/1". Offsets are not written,
// which is why ApplyEdits has to restore them.
std::string HatchText(const THatch& h) {
    std::string r;
    for (const THatchLine& l : h.Lines) {
        if (!r.empty()) r += "; ";
        r += FormatFloatInv(l.angle, 4) + "/" + FormatFloatInv(l.spacing, 4);
    }
    return r;
}

// Returns at least one piece, even for empty text, so a caller may read the first without a check;
// "45/1" gives "45" and "1", "45/" gives "45" and an empty piece.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> r;
    size_t start = 0;
    while (true) {
        const size_t p = s.find(sep, start);
        r.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return r;
        start = p + 1;
    }
}

// Reads what HatchText writes. Blank parts, such as the one after a closing semicolon, are
// skipped; a missing or unreadable spacing becomes 1 and an unreadable angle 0, so "45/2; 135"
// gives 45 with spacing 2 and 135 with spacing 1.
void ParseHatchText(const std::string& text, THatch& h) {
    h.Lines.clear();
    for (const std::string& part : Split(text, ';')) {
        const std::string item = Trim(part);
        if (item.empty()) continue;
        const std::vector<std::string> pieces = Split(item, '/');
        THatchLine line;
        line.angle = StrToFloatInvDef(Trim(pieces[0]), 0);
        line.spacing = pieces.size() > 1 ? StrToFloatInvDef(Trim(pieces[1]), 1) : 1;
        line.offset = 0;
        h.Lines.push_back(line);
    }
}

// The list becomes one item per grid row with a trimmed id, in row order; fill sets the rest.
template <class T, class F> void RowsToList(const TStringGrid* grid, TOwnedList<T>& list, F fill) {
    // The old items go here, before fill runs, so fill cannot read them; anything to be kept must
    // be copied out first, as ApplyEdits does with the hatch offsets.
    list.clear();
    for (int r = 1; r < grid->RowCount(); ++r) {
        const std::string id = Trim(grid->Cell(0, r));
        // A row without an id is dropped, so one that was added and left blank is not saved.
        if (id.empty()) continue;
        auto item = std::make_unique<T>();
        item->id = id;
        fill(*item, r);
        list.push_back(std::move(item));
    }
}

// Columns whose combo box shows a caption but stores a keyword; ControlValue and SetControlValue
// go by index for these and by text for the other boxes.
bool IsFixedListCol(int col) {
    return col == lcGeom || col == lcExport || col == lcFill;
}
} // namespace

// ---- buffer rows

std::string LabelFrameCaption(const std::string& value) {
    // The comparison ignores ASCII case. A value outside the table is returned as it stands, and
    // LabelFrameValue passes it back apart from outer blanks, so an unknown frame text survives a
    // load and save.
    for (const TFrameCaption& f : FrameCaptions)
        if (SameTextAscii(value, f.Value)) return f.Caption;
    return value;
}

std::string LabelFrameValue(const std::string& caption) {
    const std::string t = Trim(caption);
    if (t.empty()) return {};
    for (const TFrameCaption& f : FrameCaptions)
        if (caption == f.Caption) return f.Value;
    return t;
}

// "21,20" without 20 gives "21"; a list that held only n becomes empty. RowToLayer passes the
// layer's own new number, so a layer is not saved in its own lists.
std::string LayerListWithout(const std::string& text, int32_t n) {
    std::string r;
    for (int32_t v : ParseIntList(text)) {
        if (v == n) continue;
        if (!r.empty()) r += ",";
        r += std::to_string(v);
    }
    return r;
}

// Writes a layer as text, one cell per buffer column. The index is also the column in NewLayerRow,
// RowToLayer and the control tags, so all of them must change together. Number and name are not
// here: they stay in GLayersFix. Some unset values become blank cells, which RowToLayer turns back
// into an unset value.
TLayerRow LayerToRow(const TLayerDef& l) {
    TLayerRow r;
    r[0] = Bool01(l.locked);
    r[1] = LayerGeomName(l.geometry);
    r[2] = l.table;
    r[3] = l.export_;
    r[4] = Hex(l.color);
    r[5] = l.lineType;
    r[6] = FormatFloatInv(l.lineWidth, 4);
    r[7] = FillModeName(l.fill);
    r[8] = Hex(l.fillColor);
    r[9] = std::to_string(l.fillTransparency);
    r[10] = l.hatch;
    r[11] = std::to_string(l.fillLevel);
    r[12] = std::to_string(l.drawLevel);
    r[13] = l.textStyle;
    r[14] = l.labelField;
    r[15] = l.labelBelow;
    r[16] = l.labelAvoid;
    r[17] = Bool01(l.labelInView);
    // Clamped because the value indexes the caption array; anything above 2 is shown as "jobbra".
    r[18] = JustifyCaptions[std::clamp(l.labelJustify, 0, 2)];
    r[19] = LabelFrameCaption(l.labelFrame);
    r[20] = l.hideEdgesOn;
    r[21] = l.defaultObjFels;
    r[22] = l.defaultSymbol;
    r[23] = l.defaultPointCode;
    r[24] = l.pointNo;
    // A negative number is shown as blank, and the blank reads back as -1.
    r[25] = l.vertexLayer < 0 ? "" : std::to_string(l.vertexLayer);
    r[26] = l.coordStep > 0 ? FormatFloatInv(l.coordStep, 4) : "";
    r[27] = Bool01(l.change);
    r[28] = l.changeLineType;
    r[29] = l.changeLineWidth > 0 ? FormatFloatInv(l.changeLineWidth, 4) : "";
    r[30] = l.changeHideOn;
    r[31] = Bool01(l.print);
    // Blank stands for no print colour of its own, which SetControlValue shows as an unticked
    // chkFillPrintColor.
    r[32] = Hex(l.printColor);
    r[33] = Bool01(l.fillPrint);
    r[34] = l.fillPrintColor < 0 ? "" : Hex(l.fillPrintColor);
    r[35] = Bool01(l.labelShow);
    return r;
}

// Columns not set here stay empty and take RowToLayer's fallback: the justification in column 18
// becomes 0, the vertex layer in 25 becomes -1 and the fill print colour in 34 becomes -1.
TLayerRow NewLayerRow(const TTemplate& t) {
    TLayerRow r;
    r[0] = "0";
    r[1] = "any";
    r[3] = "none";
    r[4] = "#000000";
    r[5] = "folytonos";
    r[6] = "0.18";
    r[7] = "none";
    r[8] = "#C0C0C0";
    r[9] = "0";
    r[11] = "0";
    r[12] = "0";
    r[13] = t.TextStyles.empty() ? "" : t.TextStyles.front()->id;
    r[17] = "0";
    r[27] = "0";
    r[31] = "1";
    r[32] = "#000000";
    r[33] = "1";
    r[35] = "1";
    return r;
}

// Overwrites only the fields the buffer shows, so l keeps whatever else it had, such as its rules;
// the caller sets number and name. newNo is the number the layer will have after saving.
// Unreadable numbers fall back to defaults instead of failing, for example 0.18 for the line
// width.
void RowToLayer(const TLayerRow& r, int32_t newNo, TLayerDef& l) {
    l.locked = IsOne(r[0]);
    l.geometry = ParseLayerGeom(r[1]);
    l.table = Trim(r[2]);
    l.export_ = Trim(r[3]);
    if (l.export_.empty()) l.export_ = "none";
    l.color = ColorOr(r[4], 0);
    l.lineType = r[5];
    l.lineWidth = StrToFloatInvDef(r[6], 0.18);
    l.fill = ParseFillMode(r[7]);
    l.fillColor = ColorOr(r[8], 0xC0C0C0);
    // "150" is saved as 100 and "-5" as 0.
    l.fillTransparency = std::clamp(IntOr(r[9], 0), 0, 100);
    l.hatch = r[10];
    l.fillLevel = IntOr(r[11], 0);
    l.drawLevel = IntOr(r[12], 0);
    l.textStyle = r[13];
    l.labelField = Trim(r[14]);
    l.labelBelow = LayerListWithout(r[15], newNo);
    l.labelAvoid = LayerListWithout(r[16], newNo);
    l.labelInView = IsOne(r[17]);
    l.labelJustify = r[18] == "középre" ? 1 : r[18] == "jobbra" ? 2 : 0;
    l.labelFrame = LabelFrameValue(r[19]);
    l.hideEdgesOn = LayerListWithout(r[20], newNo);
    l.defaultObjFels = Trim(r[21]);
    // The cell may hold a code alone or a code with a name after " – "; only the part before the
    // dash is saved, so "1005 – kút" gives "1005".
    const size_t dash = r[22].find(" – ");
    l.defaultSymbol = Trim(dash == std::string::npos ? r[22] : r[22].substr(0, dash));
    l.defaultPointCode = Trim(r[23]);
    // Parsing the rule and formatting it again saves it in the formatter's own spelling, whatever
    // way it was typed.
    l.pointNo = FormatPointNoRule(ParsePointNoRule(r[24]));
    l.vertexLayer = IntOr(r[25], -1);
    l.coordStep = StrToFloatInvDef(r[26], 0);
    l.change = IsOne(r[27]);
    l.changeLineType = Trim(r[28]);
    // A negative width is saved as 0, which LayerToRow shows as blank.
    l.changeLineWidth = std::max(StrToFloatInvDef(r[29], 0), 0.0);
    l.changeHideOn = LayerListWithout(r[30], newNo);
    l.print = NotZero(r[31]);
    l.printColor = ColorOr(r[32], 0);
    l.fillPrint = NotZero(r[33]);
    // The fallback 0xFFFFFFFF is -1 once ColorOr has cast it to int32_t, matching the negative
    // test in LayerToRow.
    l.fillPrintColor = ColorOr(r[34], 0xFFFFFFFF);
    l.labelShow = NotZero(r[35]);
}

// ---- the colour button

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) {
    SetColor(0);
    connect(this, &QPushButton::clicked, this, &TColorButton::Click);
}

// Keeps only the low 24 bits and emits nothing, so loading a row does not look like an edit;
// ColorChanged comes from Click.
void TColorButton::SetColor(TColor c) {
    FColor = c & 0xFFFFFF;
    ShowColourSwatch(this, FColor);
}

// A cancelled picker leaves the colour as it was. The signal comes after SetColor because the slot
// behind it reads the new value through Color().
void TColorButton::Click() {
    TColor chosen = 0;
    if (!PickColor(this, FColor, chosen)) return;
    SetColor(chosen);
    emit ColorChanged();
}

// ---- the form

TLayersForm::TLayersForm(QWidget* parent) : QDialog(parent) {
    // The constructor builds the controls without map data; SetupLayersForm fills them later. Its
    // order counts: the controls are made and tagged, FormCreate collects the tagged ones, and
    // only then are those connected to FieldChange. A new layer property needs a control tagged
    // with its column here and a cell in LayerToRow and RowToLayer.
    setObjectName("LayersForm");
    setWindowTitle(QString::fromUtf8("Rétegek és stílusok"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    resize(1200, 640);

    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");

    // Page "Rétegek"
    auto* pageLayers = new QWidget();
    pageLayers->setObjectName("tsLayers");
    GLayersFix = new TStringGrid(pageLayers);
    GLayersFix->setObjectName("GLayersFix");
    GLayersFix->SetColumns({"Sorszám", "Név"});
    GLayersFix->setSelectionBehavior(QAbstractItemView::SelectRows);
    GLayersFix->setColumnWidth(0, 70);
    GLayersFix->setColumnWidth(1, 220);

    sbLayerProps = new QScrollArea(pageLayers);
    sbLayerProps->setObjectName("sbLayerProps");
    sbLayerProps->setWidgetResizable(true);
    LayerPanel = new QWidget();
    sbLayerProps->setWidget(LayerPanel);
    auto* panelLay = new QVBoxLayout(LayerPanel);
    // Points at the layout of the group under construction. GroupBox moves it on, so a group's
    // rows must be added before the next group starts.
    QFormLayout* f = nullptr;

    QGroupBox* gBase = GroupBox(LayerPanel, "Alapadatok", f);
    chkLocked =
        Check(gBase, "chkLocked", 0, "Zárolt", "A zárolt réteg elemei nem jelölhetők ki, nem módosíthatók");
    f->addRow(chkLocked);
    cbGeom = Combo(gBase, "cbGeom", 1, false);
    AddRow(f, "Geometria", cbGeom);
    cbTable = Combo(gBase, "cbTable", 2, true);
    AddRow(f, "Adattábla", cbTable);
    cbExport = Combo(gBase, "cbExport", 3, false);
    AddRow(f, "Export", cbExport);
    chkPrint = Check(
        gBase, "chkPrint", 31, "Nyomtatás",
        "Kikapcsolva a réteg kimarad a nyomtatásból (nyomtatási kép, rajzlap, nyomtatási színek nézet)");
    f->addRow(chkPrint);
    edDrawLevel = Edit(gBase, "edDrawLevel", 12,
                       "A vonalak, jelek, feliratok rajzolási sorrendje (a nagyobb kerül felülre)");
    AddRow(f, "Rajzolási szint", edDrawLevel);
    panelLay->addWidget(gBase);

    QGroupBox* gLine = GroupBox(LayerPanel, "Vonal", f);
    auto* colorRow = new QWidget(gLine);
    auto* colorLay = new QHBoxLayout(colorRow);
    colorLay->setContentsMargins(0, 0, 0, 0);
    cbtnColor = ColorButton(colorRow, "cbtnColor", 4, "Képernyő szín");
    cbtnPrintColor = ColorButton(colorRow, "cbtnPrintColor", 32,
                                 "Nyomtatási szín: a „nyomtatási színekkel” nyomtatásban a réteg vonalai, "
                                 "jelkulcsai, feliratai ezzel a színnel jelennek meg");
    colorLay->addWidget(cbtnColor);
    colorLay->addWidget(cbtnPrintColor);
    auto* colorLabel = new QLabel(QString::fromUtf8("Szín / nyomtatási szín"), gLine);
    colorLabel->setToolTip(
        QString::fromUtf8("A vonalak színe a képernyőn és a „nyomtatási színekkel” nyomtatásban "
                          "(ott a jelkulcsok, feliratok is ezzel a színnel)"));
    f->addRow(colorLabel, colorRow);
    cbLType = Combo(gLine, "cbLType", 5, true);
    AddRow(f, "Vonaltípus", cbLType);
    edWidth = Edit(gLine, "edWidth", 6);
    AddRow(f, "Vastagság (mm)", edWidth);
    panelLay->addWidget(gLine);

    QGroupBox* gFill = GroupBox(LayerPanel, "Kitöltés", f);
    cbFill = Combo(gFill, "cbFill", 7, false);
    cbFill->setToolTip(QString::fromUtf8("none: nincs, color: színnel, hatch: sraffozással"));
    AddRow(f, "Kitöltés", cbFill);
    cbtnFillColor = ColorButton(gFill, "cbtnFillColor", 8);
    AddRow(f, "Kitöltő szín", cbtnFillColor);
    seTransp = Bind(new TIntSpinEdit(gFill), "seTransp", 9);
    seTransp->setRange(0, 100);
    AddRow(f, "Átlátszóság (%)", seTransp);
    cbHatch = Combo(gFill, "cbHatch", 10, true);
    AddRow(f, "Sraffozás", cbHatch);
    edFillLevel = Edit(gFill, "edFillLevel", 11);
    AddRow(f, "Kitöltés szintje", edFillLevel);
    chkFillPrint = Check(gFill, "chkFillPrint", 33, "Nyomtatás",
                         "Kikapcsolva a kitöltés / sraffozás kimarad a nyomtatásból (a vonalak megmaradnak)");
    f->addRow(chkFillPrint);
    auto* fpRow = new QWidget(gFill);
    auto* fpLay = new QHBoxLayout(fpRow);
    fpLay->setContentsMargins(0, 0, 0, 0);
    // This box has no column: its state is stored through cbtnFillPrintColor in column 34, as a
    // colour when ticked and a blank when not.
    chkFillPrintColor =
        Check(fpRow, "chkFillPrintColor", -1, "Nyomtatási szín",
              "Bekapcsolva a színes kitöltés a nyomtatási színekkel nyomtatásban a mellette lévő "
              "színnel, kikapcsolva a kitöltő színnel jelenik meg");
    cbtnFillPrintColor = ColorButton(fpRow, "cbtnFillPrintColor", 34, "A színes kitöltés nyomtatási színe");
    fpLay->addWidget(chkFillPrintColor);
    fpLay->addWidget(cbtnFillPrintColor);
    f->addRow(fpRow);
    panelLay->addWidget(gFill);

    QGroupBox* gLabel = GroupBox(LayerPanel, "Felirat", f);
    cbTStyle = Combo(gLabel, "cbTStyle", 13, true);
    AddRow(f, "Betűstílus", cbTStyle);
    auto* labelRow = new QWidget(gLabel);
    auto* labelLay = new QHBoxLayout(labelRow);
    labelLay->setContentsMargins(0, 0, 0, 0);
    chkLabelShow = Check(labelRow, "chkLabelShow", 35, "Felirat mező / kifejezés",
                         "Kikapcsolva a réteg felirata nem jelenik meg (a mező / kifejezés megmarad)");
    edLabel = Edit(labelRow, "edLabel", 14,
                   "A felirat: mezőnév, kifejezés (pl. HRSZ || '/' || ALR vagy $area:0), vagy sablon {…} "
                   "helykitöltőkkel, pl. {HRSZ}\n{TERULET} m²");
    labelLay->addWidget(chkLabelShow);
    labelLay->addWidget(edLabel, 1);
    f->addRow(labelRow);
    edLabelBelow = Edit(gLabel, "edLabelBelow", 15,
                        "Felirat alá (rétegek). Rétegsorszámok vesszővel elválasztva, pl.: 21,20");
    AddRow(f, "Alá (rétegek)", edLabelBelow);
    edLabelAvoid =
        Edit(gLabel, "edLabelAvoid", 16,
             "A felirat kerüli ezeknek a rétegeknek az elemeit. Rétegsorszámok vesszővel elválasztva, "
             "pl.: 21,20");
    AddRow(f, "Kerüli (rétegek)", edLabelAvoid);
    chkLabelInView = Check(gLabel, "chkLabelInView", 17, "Látható részen", "Felirat a látható részen");
    f->addRow(chkLabelInView);
    cbLabelJustify = Combo(gLabel, "cbLabelJustify", 18, false);
    AddRow(f, "Igazítás", cbLabelJustify);
    cbLabelFrame = Combo(gLabel, "cbLabelFrame", 19, false);
    AddRow(f, "Keret", cbLabelFrame);
    edHideEdges =
        Edit(gLabel, "edHideEdges", 20,
             "Közös határ rejtve ezekkel a rétegekkel. Rétegsorszámok vesszővel elválasztva, pl.: 21,20");
    AddRow(f, "Közös határ rejtve", edHideEdges);
    panelLay->addWidget(gLabel);

    QGroupBox* gDefaults = GroupBox(LayerPanel, "Alapértékek új elemhez", f);
    edObjFels = Edit(gDefaults, "edObjFels", 21);
    AddRow(f, "OBJ_FELS", edObjFels);
    edSym = Edit(gDefaults, "edSym", 22,
                 "Választás kereső ablakban: kattintás, F4, ill. a kód / név begépelése; Delete: nincs");
    AddRow(f, "Jelkulcs", edSym);
    edPointCode = Edit(gDefaults, "edPointCode", 23);
    AddRow(f, "Pontkód", edPointCode);
    cbPointNo = Combo(gDefaults, "cbPointNo", 24, true);
    cbPointNo->setToolTip(QString::fromUtf8("Üres / - / min + N / max + N / fix érték"));
    AddRow(f, "Pontszám", cbPointNo);
    cbVertex = Combo(gDefaults, "cbVertex", 25, true);
    AddRow(f, "Töréspontok rétege", cbVertex);
    edStep = Edit(gDefaults, "edStep", 26);
    AddRow(f, "Koord. kerekítés (m)", edStep);
    panelLay->addWidget(gDefaults);

    QGroupBox* gChange = GroupBox(LayerPanel, "Változási vázrajz", f);
    chkChange = Check(gChange, "chkChange", 27, "Kiemelés", "A réteg változásai kiemelve a vázrajzon");
    f->addRow(chkChange);
    cbChangeLType = Combo(gChange, "cbChangeLType", 28, true);
    AddRow(f, "Új vonaltípus", cbChangeLType);
    edChangeWidth = Edit(gChange, "edChangeWidth", 29);
    AddRow(f, "Új vastagság (mm)", edChangeWidth);
    edChangeHide = Edit(gChange, "edChangeHide", 30, ListHint);
    AddRow(f, "Nem emeli ki (rétegek)", edChangeHide);
    panelLay->addWidget(gChange);
    panelLay->addStretch(1);

    btnAddLayer = Button(pageLayers, "BtnAddLayer", "Új réteg");
    btnDelLayer = Button(pageLayers, "BtnDelLayer", "Réteg törlése");
    btnUp = Button(pageLayers, "BtnUp", "Fel");
    btnDown = Button(pageLayers, "BtnDown", "Le");
    btnRules = Button(pageLayers, "btnRules", "Szabályok...");
    btnRules->setToolTip(QString::fromUtf8("Megjelenés attribútum (pl. OBJ_FELS) szerint"));
    {
        auto* split = new QSplitter(Qt::Horizontal, pageLayers);
        split->addWidget(GLayersFix);
        split->addWidget(sbLayerProps);
        split->setSizes({300, 860});
        auto* bar = new QHBoxLayout();
        for (QPushButton* b : {btnAddLayer, btnDelLayer, btnUp, btnDown, btnRules}) bar->addWidget(b);
        bar->addStretch(1);
        auto* lay = new QVBoxLayout(pageLayers);
        lay->addWidget(split, 1);
        lay->addLayout(bar);
    }
    Pages->addTab(pageLayers, QString::fromUtf8("Rétegek"));

    // The style pages
    auto stylePage = [this](const char* title, TStringGrid* grid, int tag, const char* help,
                            std::vector<QPushButton*> extra) {
        auto* page = new QWidget();
        // Grid and extra buttons were created with the form as parent; setParent moves them so
        // that they are shown and deleted with the page.
        grid->setParent(page);
        auto* lay = new QVBoxLayout(page);
        lay->addWidget(grid, 1);
        auto* bar = new QHBoxLayout();
        // Tag 0, used for the symbols, leaves out the add and delete buttons. Tags 1 to 3 must
        // match GridOfButton, and they also make the button names distinct.
        if (tag > 0) {
            auto* add = Button(page, fmt::format("btnAddRow{}", tag).c_str(), "Új sor");
            auto* del = Button(page, fmt::format("btnDelRow{}", tag).c_str(), "Sor törlése");
            add->setProperty(TagProperty, tag);
            del->setProperty(TagProperty, tag);
            // The button passes itself, since BtnAddRow and BtnDelRow find their grid from its
            // tag.
            connect(add, &QPushButton::clicked, this, [this, add] { BtnAddRow(add); });
            connect(del, &QPushButton::clicked, this, [this, del] { BtnDelRow(del); });
            bar->addWidget(add);
            bar->addWidget(del);
        }
        for (QPushButton* b : extra) {
            b->setParent(page);
            bar->addWidget(b);
        }
        auto* helpLabel = new QLabel(QString::fromUtf8(help), page);
        helpLabel->setWordWrap(true);
        bar->addWidget(helpLabel, 1);
        lay->addLayout(bar);
        Pages->addTab(page, QString::fromUtf8(title));
    };
    GLines = StyleGrid(this, "GLines", {"Azonosító", "Leírás", "Minta"});
    // A double click opens the editor, not the cell editor.
    GLines->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::SelectedClicked);
    btnLineEdit = Button(this, "btnLineEdit", "Szerkesztés...");
    stylePage(
        "Vonaltípusok", GLines, 1,
        "Minta papír-mm-ben (1:1000): pozitív = vonal, negatív = köz, 0 = pont, T(szöveg;magasság;dx;dy), "
        "S(jel;lépték;dx;dy;vastagság); elhelyezett elem: D(hely;irány;S:jel|T:szöveg;méret;dx;dy;vastagság;"
        "rés); párhuzamos vonal: P(távolság; + balra, - jobbra). Szerkesztés: gomb / dupla kattintás.",
        {btnLineEdit});
    GStyles =
        StyleGrid(this, "GStyles",
                  {"Azonosító", "Betűtípus", "Magasság (mm)", "Dőlt", "Félkövér", "Aláhúzott", "Áthúzott"});
    GStyles->SetColKind(1, gcPick);
    for (int c = 3; c <= 6; ++c) GStyles->SetColKind(c, gcCheck);
    stylePage("Betűstílusok", GStyles, 2, "Negatív magasság: képpont (méretaránytól független).", {});
    GHatches = StyleGrid(this, "GHatches", {"Azonosító", "Vonalak"});
    stylePage("Sraffozások", GHatches, 3,
              "Vonalak: szög/távolság(mm) párok pontosvesszővel, pl.: 45/1; 135/1", {});
    GSymbols = StyleGrid(this, "GSymbols",
                         {"Azonosító", "Kód", "Megnevezés", "Méret (mm; negatív: képpont)",
                          "Vonalvastagság (mm; 0: réteg szerint)"});
    // Validate and ApplyEdits find a symbol by this id, so it must not be edited.
    GSymbols->SetColKind(0, gcReadOnly);
    stylePage(
        "Jelkulcsok", GSymbols, 0,
        "A kód egyedi szám: E-ING jelkulcsoknál a hivatalos jelkulcs kód, egyedi (nem E-ING) jelkulcsoknál "
        "1000-től. A kód kerül a JELKULCS mezőbe és a választólistákba.",
        {});

    BtnOK = Button(this, "BtnOK", "OK");
    BtnApply = Button(this, "BtnApply", "Alkalmaz");
    BtnApply->setToolTip(
        QString::fromUtf8("A változtatások azonnal érvényesülnek a rajzban, az ablak nyitva marad"));
    btnCancel = Button(this, "btnCancel", "Mégse");
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bottom->addWidget(BtnOK);
    bottom->addWidget(BtnApply);
    bottom->addWidget(btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Pages, 1);
    lay->addLayout(bottom);

    // Fixed pick lists of the buffer: the stored keywords behind the Hungarian captions, and the
    // list-only boxes whose item texts are the stored texts.
    PickLists[lcGeom] =
        Keywords([](int i) { return LayerGeomName(static_cast<TLayerGeom>(i)); }, lgSymbol + 1);
    // Must keep the order of ExportCaptions: choosing "E-ING (változási állomány)" at index 0
    // stores "eing".
    PickLists[lcExport] = {"eing", "none"};
    PickLists[lcFill] = Keywords([](int i) { return FillModeName(static_cast<TFillMode>(i)); }, fmHatch + 1);
    PickLists[lcLabelJustify] = Words(JustifyCaptions);
    // The leading blank is the choice of no frame, for which FrameCaptions has no entry;
    // LabelFrameValue turns it into an empty value.
    PickLists[lcLabelFrame] = {""};
    for (const TFrameCaption& fc : FrameCaptions) PickLists[lcLabelFrame].push_back(fc.Caption);

    // Must follow the last tagged control and precede the loop below, which connects what it
    // collected.
    FormCreate();

    connect(GLayersFix, &QTableWidget::currentCellChanged, this, [this] { FixSelection(); });
    connect(GLines, &QTableWidget::cellDoubleClicked, this, [this] { LineEditClick(); });
    connect(btnLineEdit, &QPushButton::clicked, this, &TLayersForm::LineEditClick);
    connect(Pages, &QTabWidget::currentChanged, this, &TLayersForm::PagesChange);
    connect(chkFillPrintColor, &QCheckBox::toggled, this, &TLayersForm::FillPrintColorCheck);
    const std::pair<QPushButton*, void (TLayersForm::*)()> handlers[] = {
        {btnAddLayer, &TLayersForm::BtnAddLayer},
        {btnDelLayer, &TLayersForm::BtnDelLayer},
        {btnUp, &TLayersForm::BtnUp},
        {btnDown, &TLayersForm::BtnDown},
        {btnRules, &TLayersForm::btnRulesClick},
        {BtnOK, &TLayersForm::OkClick},
        {BtnApply, &TLayersForm::ApplyClick}};
    for (const auto& [button, handler] : handlers) connect(button, &QPushButton::clicked, this, handler);
    // Cancel drops the private copy with the form; changes already applied stay in the map.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QObject* c : FFieldControls) {
        if (auto* b = qobject_cast<QCheckBox*>(c))
            connect(b, &QCheckBox::toggled, this, [this, c] { FieldChange(c); });
        else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            connect(cb, &QComboBox::currentIndexChanged, this, [this, c] { FieldChange(c); });
            // Typing in an editable box can change its text without changing the index, so both
            // signals are needed; a single choice may then store the same text twice.
            if (cb->isEditable())
                connect(cb, &QComboBox::editTextChanged, this, [this, c] { FieldChange(c); });
        } else if (auto* s = qobject_cast<QSpinBox*>(c))
            connect(s, &QSpinBox::valueChanged, this, [this, c] { FieldChange(c); });
        else if (auto* cbtn = qobject_cast<TColorButton*>(c))
            connect(cbtn, &TColorButton::ColorChanged, this, [this, c] { FieldChange(c); });
        else if (auto* e = qobject_cast<QLineEdit*>(c))
            connect(e, &QLineEdit::textChanged, this, [this, c] { FieldChange(c); });
    }
}

TLayersForm::~TLayersForm() = default;

// Tag 112 gives column 12. An untagged control gives -1, which FieldChange and LoadRow turn away
// before indexing a row.
int TLayersForm::Col(const QObject* control) const {
    const QVariant tag = control->property(TagProperty);
    return tag.isValid() ? tag.toInt() - 100 : -1;
}

void TLayersForm::FormCreate() {
    FFieldControls.clear();
    CollectFieldControls(LayerPanel);
}

// Walks down nested containers such as colorRow. An absent property converts to 0, so containers,
// labels and the inner line edits of combo and spin boxes are passed over. Children come in the
// order they were added, so cbtnFillColor precedes cbtnFillPrintColor; SetControlValue depends on
// that.
void TLayersForm::CollectFieldControls(QObject* parent) {
    for (QObject* child : parent->children()) {
        if (!child->isWidgetType()) continue;
        if (child->property(TagProperty).toInt() > 99) FFieldControls.push_back(child);
        if (!child->children().isEmpty()) CollectFieldControls(child);
    }
}

// Prepares the lists that the style pages do not affect: tables, point number rules, point layers
// and fonts. The layer combo boxes show nothing of it until FillCombos runs.
void TLayersForm::FillPickLists() {
    std::vector<std::string> tables;
    for (const auto& t : FTemplate->Tables) tables.push_back(t->id);
    PickLists[lcTable] = WithEmpty(tables);
    PickLists[lcPointNo] = {"", "-", "min + 1", "max + 1"};
    std::vector<std::string> pointLayers;
    // These come from the copy, so a geometry or number changed in the dialog shows up in the list
    // only after Apply.
    for (const auto& l : FTemplate->Layers)
        if (l->geometry == lgPoint) pointLayers.push_back(std::to_string(l->no));
    PickLists[lcVertex] = WithEmpty(pointLayers);
    std::vector<std::string> fonts;
    for (const QString& family : QFontDatabase::families()) fonts.push_back(family.toStdString());
    GStyles->SetPickList(1, fonts);
    // FLoading keeps a text change made while attaching from being stored in the current row. The
    // earlier value is put back, not false, so a caller that was already loading stays guarded.
    // The field is handed a raw pointer to the copy, so this must run again whenever FTemplate is
    // replaced.
    const bool was = FLoading;
    FLoading = true;
    AttachSymbolField(edSym, FTemplate.get(), "(nincs)", true);
    FLoading = was;
}

// Fills the four style grids from the copy, item i in row i + 1 below the header, and the pick
// lists that go with them. Layers name their styles by these ids, not by position, so the row
// order of a grid does not affect them.
void TLayersForm::FillStyleGrids() {
    std::vector<std::string> lineTypes, textStyles, hatches;
    for (const auto& lt : FTemplate->LineTypes) lineTypes.push_back(lt->id);
    for (const auto& ts : FTemplate->TextStyles) textStyles.push_back(ts->id);
    for (const auto& h : FTemplate->Hatches) hatches.push_back(h->id);
    PickLists[lcLineType] = lineTypes;
    PickLists[lcTextStyle] = textStyles;
    // A blank entry is offered for the change line type and the hatch, so that a layer can go
    // without them; the plain line type and text style lists have none.
    PickLists[lcChangeLType] = WithEmpty(lineTypes);
    PickLists[lcHatch] = WithEmpty(hatches);

    GLines->SetRowCount(1 + static_cast<int>(FTemplate->LineTypes.size()));
    for (size_t i = 0; i < FTemplate->LineTypes.size(); ++i) {
        const TLineType& lt = *FTemplate->LineTypes[i];
        const int r = static_cast<int>(i) + 1;
        GLines->SetCell(0, r, lt.id);
        GLines->SetCell(1, r, lt.description);
        GLines->SetCell(2, r, FormatLineTypeDef(lt));
    }
    GStyles->SetRowCount(1 + static_cast<int>(FTemplate->TextStyles.size()));
    for (size_t i = 0; i < FTemplate->TextStyles.size(); ++i) {
        const TTextStyle& ts = *FTemplate->TextStyles[i];
        const int r = static_cast<int>(i) + 1;
        GStyles->SetCell(0, r, ts.id);
        GStyles->SetCell(1, r, ts.font);
        GStyles->SetCell(2, r, FormatFloatInv(ts.height, 4));
        GStyles->SetCell(3, r, Bool01(ts.italic));
        GStyles->SetCell(4, r, Bool01(ts.bold));
        GStyles->SetCell(5, r, Bool01(ts.underline));
        GStyles->SetCell(6, r, Bool01(ts.strikeout));
    }
    GHatches->SetRowCount(1 + static_cast<int>(FTemplate->Hatches.size()));
    for (size_t i = 0; i < FTemplate->Hatches.size(); ++i) {
        GHatches->SetCell(0, static_cast<int>(i) + 1, FTemplate->Hatches[i]->id);
        GHatches->SetCell(1, static_cast<int>(i) + 1, HatchText(*FTemplate->Hatches[i]));
    }
    // Sorted for display only: ApplyEdits finds symbols by id, so this row order is not saved.
    const TSymbolArray symbols = FTemplate->SortedSymbols();
    GSymbols->SetRowCount(1 + static_cast<int>(symbols.size()));
    for (size_t i = 0; i < symbols.size(); ++i) {
        const TSymbol& s = *symbols[i];
        const int r = static_cast<int>(i) + 1;
        GSymbols->SetCell(0, r, s.id);
        GSymbols->SetCell(1, r, s.code);
        GSymbols->SetCell(2, r, s.name);
        // A size of 0 is shown blank, and a blank is read back as 0.
        GSymbols->SetCell(3, r, s.size == 0 ? "" : FormatFloatInv(s.size, 4));
        GSymbols->SetCell(4, r, s.lineWidth > 0 ? FormatFloatInv(s.lineWidth, 4) : "0");
    }
}

// Rebuilds list and buffer from the copy. FRow is 0 meanwhile, so no field change can land in a
// row being rebuilt. GLayers has an unused row 0 to make its indices equal the grid's.
void TLayersForm::FillLayerGrid() {
    const int n = static_cast<int>(FTemplate->Layers.size());
    FRow = 0;
    GLayers.assign(1 + n, TLayerRow{});
    // Keeps currentCellChanged from reaching FixSelection while the rows are only partly filled.
    GLayersFix->blockSignals(true);
    GLayersFix->SetRowCount(1 + n);
    for (int i = 0; i < n; ++i) {
        const TLayerDef& l = *FTemplate->Layers[i];
        // The tag keeps the number the layer has in the map. The user may overtype the cell, and
        // ApplyEdits then reads tag and cell as old and new number.
        GLayersFix->SetRowTag(i + 1, l.no);
        GLayersFix->SetCell(0, i + 1, std::to_string(l.no));
        GLayersFix->SetCell(1, i + 1, l.name);
        GLayers[i + 1] = LayerToRow(l);
    }
    // As the old grid did, a filled list has a selected row.
    if (GLayersFix->Row() == 0 && n > 0) GLayersFix->SetRow(1);
    GLayersFix->blockSignals(false);
    // Set before FillCombos, which ends by loading this row.
    FRow = GLayersFix->Row();
    FillCombos();
}

// Replaces the items of the combo boxes and then reloads the row. Without FLoading, clear() would
// send an empty text through FieldChange and wipe the row's cells; LoadRow puts the texts back
// from the buffer.
void TLayersForm::FillCombos() {
    const bool was = FLoading;
    FLoading = true;
    for (QObject* c : FFieldControls) {
        auto* cb = qobject_cast<QComboBox*>(c);
        if (!cb) continue;
        const int col = Col(c);
        cb->clear();
        if (col == lcGeom)
            cb->addItems(ToQStringList(Words(GeomCaptions)));
        else if (col == lcExport)
            cb->addItems(ToQStringList(Words(ExportCaptions)));
        else if (col == lcFill)
            cb->addItems(ToQStringList(Words(FillCaptions)));
        else
            cb->addItems(ToQStringList(PickLists[col]));
    }
    FLoading = was;
    LoadRow(FRow);
}

// Reads the style ids from the grids as they stand now, so a style added on its page can be chosen
// for a layer before anything is applied. The blank entries must match those made in
// FillStyleGrids.
void TLayersForm::RefreshPickLists() {
    const std::vector<std::string> lineTypes = GridIds(GLines);
    PickLists[lcLineType] = lineTypes;
    PickLists[lcTextStyle] = GridIds(GStyles);
    PickLists[lcHatch] = WithEmpty(GridIds(GHatches));
    PickLists[lcChangeLType] = WithEmpty(lineTypes);
}

// Gives a control's content as the buffer text of its column. The special cases must stand above
// the general ones: cbtnFillPrintColor is also a TColorButton and edSym also a QLineEdit.
std::string TLayersForm::ControlValue(QObject* control) const {
    if (auto* b = qobject_cast<QCheckBox*>(control)) return Bool01(b->isChecked());
    // An unticked print colour is stored as blank, whatever colour the button shows.
    if (control == cbtnFillPrintColor && !chkFillPrintColor->isChecked()) return {};
    if (auto* cbtn = qobject_cast<TColorButton*>(control)) return ColorToHex(cbtn->Color());
    if (control == edSym) return SymbolFieldCode(edSym);
    if (auto* cb = qobject_cast<QComboBox*>(control)) {
        const int col = Col(control);
        const int i = cb->currentIndex();
        // The bounds test covers an empty selection, index -1; the box's text is then returned
        // instead of a keyword.
        if (IsFixedListCol(col) && i >= 0 && i < static_cast<int>(PickLists[col].size()))
            return PickLists[col][i];
        return cb->currentText().toStdString();
    }
    if (auto* s = qobject_cast<QSpinBox*>(control)) return IntToStr(s->value());
    if (auto* e = qobject_cast<QLineEdit*>(control)) return e->text().toStdString();
    return {};
}

// The reverse of ControlValue, with the same order of special cases. The setters can fire change
// signals, so FLoading must be set around the call, as LoadRow does.
void TLayersForm::SetControlValue(QObject* control, const std::string& text) {
    if (auto* b = qobject_cast<QCheckBox*>(control)) {
        b->setChecked(IsOne(text));
    } else if (control == cbtnFillPrintColor) {
        const bool on = !Trim(text).empty();
        // A changed tick triggers FillPrintColorCheck, whose write to the buffer is stopped by
        // FLoading.
        chkFillPrintColor->setChecked(on);
        cbtnFillPrintColor->setEnabled(on);
        // Without a print colour the button previews the fill colour, which is already loaded for
        // this row because its control comes earlier in FFieldControls.
        cbtnFillPrintColor->SetColor(on ? HexToColor(text, 0) : cbtnFillColor->Color());
    } else if (auto* cbtn = qobject_cast<TColorButton*>(control)) {
        cbtn->SetColor(HexToColor(text, 0));
    } else if (control == edSym) {
        const size_t dash = text.find(" – ");
        SetSymbolFieldByCode(edSym, Trim(dash == std::string::npos ? text : text.substr(0, dash)));
    } else if (auto* cb = qobject_cast<QComboBox*>(control)) {
        const int col = Col(control);
        // An unknown keyword gives index -1 and an empty box; the buffer keeps the text until the
        // user picks something.
        if (IsFixedListCol(col))
            cb->setCurrentIndex(IndexOf(PickLists[col], Trim(text)));
        else if (!cb->isEditable())
            cb->setCurrentIndex(cb->findText(QString::fromStdString(text), Qt::MatchExactly));
        else
            cb->setCurrentText(QString::fromStdString(text));
    } else if (auto* s = qobject_cast<QSpinBox*>(control)) {
        s->setValue(IntOr(text, 0));
    } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
        e->setText(QString::fromStdString(text));
    }
}

// Row 0 stands for no layer, and a row outside the buffer is treated the same way: the controls
// get empty values and the panel is disabled. Otherwise the controls get the cells of their
// columns.
void TLayersForm::LoadRow(int row) {
    if (row < 1 || row >= static_cast<int>(GLayers.size())) row = 0;
    FRow = row;
    const bool was = FLoading;
    FLoading = true;
    for (QObject* c : FFieldControls) {
        const int col = Col(c);
        SetControlValue(c, row >= 1 && col >= 0 && col < LayerBufferCols ? GLayers[row][col] : std::string());
    }
    FLoading = was;
    sbLayerProps->setEnabled(row > 0);
}

// Loads the row explicitly although SetRow may already have done so through FixSelection: if the
// grid's current row does not change, as can happen after a deletion, no signal comes.
void TLayersForm::SelectRow(int row) {
    if (row > 0 && row < GLayersFix->RowCount()) {
        GLayersFix->SetRow(row);
        LoadRow(row);
    } else {
        LoadRow(0);
    }
}

// An open cell editor can hold text the grid does not have yet; ending it first lets validation
// and saving see what was typed.
void TLayersForm::EndCellEdits() {
    for (TStringGrid* g : {GLayersFix, GLines, GStyles, GHatches, GSymbols}) g->EndEdit();
}

// currentCellChanged also fires when only the column changes; then there is nothing to reload.
void TLayersForm::FixSelection() {
    const int row = GLayersFix->Row();
    if (row != FRow) LoadRow(row);
}

// Stores one control's value in its cell of the current row. The row test also covers FRow 0,
// which is set while rows are moved or removed.
void TLayersForm::FieldChange(QObject* sender) {
    if (FLoading || FRow < 1 || FRow >= static_cast<int>(GLayers.size())) return;
    const int col = Col(sender);
    if (col < 0 || col >= LayerBufferCols) return;
    GLayers[FRow][col] = ControlValue(sender);
    // Choosing a fill colour for an unfilled layer also turns the fill on. The cell has been
    // written already, so FLoading keeps the index change from coming back here; it was false on
    // entry, so false is right afterwards.
    if (col == lcFillColor && Trim(GLayers[FRow][lcFill]) == "none") {
        GLayers[FRow][lcFill] = "color";
        FLoading = true;
        cbFill->setCurrentIndex(IndexOf(PickLists[lcFill], "color"));
        FLoading = false;
    }
}

// The tick box has no column, so the change is stored through the colour button: blank when
// unticked, the colour shown when ticked.
void TLayersForm::FillPrintColorCheck() {
    cbtnFillPrintColor->setEnabled(chkFillPrintColor->isChecked());
    FieldChange(cbtnFillPrintColor);
}

// Brings styles edited on the page just left into the layer combo boxes; FillCombos then reloads
// the current row from the buffer.
void TLayersForm::PagesChange() {
    RefreshPickLists();
    FillCombos();
}

// The new number is one above the highest in the list, so 101 and 205 lead to 206; with no number
// above 0 it is 1. Buffer and list both get one row at the end, which keeps their indices equal.
void TLayersForm::BtnAddLayer() {
    int32_t no = 0;
    for (int r = 1; r < GLayersFix->RowCount(); ++r) no = std::max(no, IntOr(GLayersFix->Cell(0, r), 0));
    ++no;
    GLayersFix->EndEdit();
    GLayers.push_back(NewLayerRow(*FTemplate));
    GLayersFix->blockSignals(true);
    const int row = GLayersFix->AppendRow();
    // Marks the row as having no layer in the copy yet: ApplyEdits creates one, and BtnDelLayer
    // counts no objects for it.
    GLayersFix->SetRowTag(row, NewRowTag);
    GLayersFix->SetCell(0, row, std::to_string(no));
    GLayersFix->SetCell(1, row, "Új réteg");
    GLayersFix->blockSignals(false);
    SelectRow(row);
}

// Objects are counted under the number in the tag, the one they carry in the map, not under a
// number typed since. A layer that has objects is not deleted.
void TLayersForm::BtnDelLayer() {
    if (FRow < 1) return;
    const int64_t t = GLayersFix->RowTag(FRow);
    int count = 0;
    if (t != NewRowTag)
        for (const auto& obj : FDoc->Objects)
            if (obj->Layer == t) ++count;
    if (count > 0) {
        MessageDlg(this,
                   fmt::format("A rétegen {} objektum van, előbb ezeket törölje vagy helyezze át.", count),
                   mtWarning, mbOK);
        return;
    }
    const int old = FRow;
    // From here to SelectRow buffer and list are out of step, so FRow is 0 to hold back
    // FieldChange.
    FRow = 0;
    GLayers.erase(GLayers.begin() + old);
    GLayersFix->EndEdit();
    GLayersFix->blockSignals(true);
    GLayersFix->DeleteRow(old);
    GLayersFix->blockSignals(false);
    // The layer that moved into the gap is selected, or else the last one: of four layers,
    // deleting row 4 selects row 3. With none left this is row 0 and the panel is emptied.
    SelectRow(std::min(old, GLayersFix->RowCount() - 1));
}

// d must be -1 or 1: exchanging two buffer rows matches moving the grid row only between
// neighbours. A move onto the header or past the end does nothing. Row order matters because
// ApplyEdits saves the layers in it.
void TLayersForm::MoveLayerRow(int d) {
    if (FRow < 1 || FRow + d < 1 || FRow + d >= GLayersFix->RowCount()) return;
    GLayersFix->EndEdit();
    const int from = FRow;
    FRow = 0;
    std::swap(GLayers[from], GLayers[from + d]);
    GLayersFix->blockSignals(true);
    GLayersFix->MoveRow(from, from + d);
    GLayersFix->blockSignals(false);
    SelectRow(from + d);
}

void TLayersForm::BtnUp() {
    MoveLayerRow(-1);
}

void TLayersForm::BtnDown() {
    MoveLayerRow(1);
}

// Rules are not in the buffer. They are edited on the layer object in the copy and reach the map
// with ApplyEdits, which carries that same object over. A new row has no such object until it has
// been applied, hence the message.
void TLayersForm::btnRulesClick() {
    if (FRow < 1) return;
    const int64_t t = GLayersFix->RowTag(FRow);
    TLayerDef* layer = t != NewRowTag ? FTemplate->LayerByNo(static_cast<int32_t>(t)) : nullptr;
    if (!layer) {
        MessageDlg(this, "Új rétegnél a szabályok az OK (vagy Alkalmaz) után szerkeszthetők.", mtInformation,
                   mbOK);
        return;
    }
    RefreshPickLists();
    // The hatch list is passed without its leading blank, which RefreshPickLists has just put
    // there.
    ShowRulesDialog(this, FTemplate.get(), *layer, PickLists[lcLineType], PickLists[lcTextStyle],
                    std::vector<std::string>(PickLists[lcHatch].begin() + 1, PickLists[lcHatch].end()));
}

// ---- style pages and write-back

TStringGrid* TLayersForm::GridOfButton(QObject* button) const {
    // A null or untagged button gives null, and so do the colour buttons, whose tags start at 100;
    // BtnAddRow and BtnDelRow then do nothing.
    switch (button ? button->property(TagProperty).toInt() : 0) {
    case 1:
        return GLines;
    case 2:
        return GStyles;
    case 3:
        return GHatches;
    default:
        return nullptr;
    }
}

// The id cell stays blank; until the user fills it in, RowsToList leaves the row out on saving.
void TLayersForm::BtnAddRow(QObject* sender) {
    TStringGrid* g = GridOfButton(sender);
    if (!g) return;
    g->EndEdit();
    const int row = g->AppendRow();
    if (g == GStyles) {
        // Columns 1 to 6: font, height, then italic, bold, underline and strikeout, all four off.
        const char* values[] = {"Arial", "2", "0", "0", "0", "0"};
        for (int c = 1; c <= 6; ++c) g->SetCell(c, row, values[c - 1]);
    }
    g->SetRow(row);
}

void TLayersForm::BtnDelRow(QObject* sender) {
    TStringGrid* g = GridOfButton(sender);
    if (!g) return;
    g->EndEdit();
    // Row 0 is the header, so a row below 1 means there is nothing to delete.
    if (g->Row() >= 1) g->DeleteRow(g->Row());
}

// Works on the cells, not on the copy, so the editor opens a definition as typed even when it is
// not yet applied. With no row selected one is appended; it stays after a cancelled edit, but
// without an id it is not saved.
void TLayersForm::LineEditClick() {
    GLines->EndEdit();
    int row = GLines->Row();
    if (row < 1) {
        row = GLines->AppendRow();
        GLines->SetRow(row);
    }
    TLineType lt;
    lt.id = Trim(GLines->Cell(0, row));
    lt.description = GLines->Cell(1, row);
    ParseLineTypeDef(lt, GLines->Cell(2, row));
    if (!EditLineType(FTemplate.get(), lt)) return;
    GLines->SetCell(0, row, lt.id);
    GLines->SetCell(1, row, lt.description);
    GLines->SetCell(2, row, FormatLineTypeDef(lt));
}

// Checks the grids without changing anything and stops at the first fault, whose text goes out in
// message. ApplyEdits builds on it: afterwards layer numbers parse and are unique, so the fallback
// of IntOr is not reached there.
bool TLayersForm::Validate(std::string& message) const {
    std::set<int32_t> numbers;
    for (int r = 1; r < GLayersFix->RowCount(); ++r) {
        int32_t no = 0;
        if (!TryStrToInt(Trim(GLayersFix->Cell(0, r)), no)) {
            message = fmt::format("Hibás rétegsorszám a(z) {}. sorban.", r);
            return false;
        }
        if (!numbers.insert(no).second) {
            message = fmt::format("A rétegsorszámnak egyedinek kell lennie: {}", no);
            return false;
        }
    }
    // Templates may bring codes that are names (eing_28, tervezesi): only a code typed here must be
    // a number and must not repeat one already there.
    std::map<std::string, bool> codes; // code -> changed in the dialog
    for (int r = 1; r < GSymbols->RowCount(); ++r) {
        const std::string code = Trim(GSymbols->Cell(1, r));
        if (code.empty()) continue;
        const std::string id = GSymbols->Cell(0, r);
        // The copy is not written before validation passes, so this is the symbol as last loaded
        // and shows whether the code was edited.
        const TSymbol* kept = FTemplate->SymbolById(id);
        const bool changed = !kept || Trim(kept->code) != code;
        int32_t v = 0;
        if (changed && !TryStrToInt(code, v)) {
            message = "A jelkulcs kódjának számnak kell lennie: " + id + " = " + code;
            return false;
        }
        // Two template symbols sharing code "12" pass as long as neither code was changed.
        // Entering "12" for a third is refused whether its row is above or below theirs, because
        // the flag of the first row with a code is kept and tested too.
        if (auto [it, fresh] = codes.emplace(code, changed); !fresh) {
            if (changed || it->second) {
                message = "Ismétlődő jelkulcs kód: " + code;
                return false;
            }
        }
        const std::string width = Trim(GSymbols->Cell(4, r));
        double w = 0;
        // Blank passes and is saved as 0; 5 passes, 5.1 does not.
        if (!width.empty() && (!TryStrToFloatInv(width, w) || w < 0 || w > 5)) {
            message = "Hibás jelkulcs vonalvastagság (0: a réteg szerinti, egyébként 0–5 mm): " + id + " = " +
                      GSymbols->Cell(4, r);
            return false;
        }
    }
    return true;
}

// A false return comes before the first write to copy or map. After success the row tags still
// hold the old numbers: with 101 renumbered to 121, a second call would find no layer 101 in the
// copy and start an empty one without its rules. So the form must be closed or Reload called
// before the next call.
bool TLayersForm::ApplyEdits() {
    EndCellEdits();
    if (!TypedBoxesRead(this)) return false;
    std::string message;
    if (!Validate(message)) {
        MessageDlg(this, message, mtError, mbOK);
        return false;
    }
    // Symbols are changed in place, unlike the lists below: the page shows only id, code, name,
    // size and line width, and whatever else a symbol holds must stay.
    for (int r = 1; r < GSymbols->RowCount(); ++r) {
        TSymbol* s = FTemplate->SymbolById(GSymbols->Cell(0, r));
        if (!s) continue;
        s->code = Trim(GSymbols->Cell(1, r));
        s->name = GSymbols->Cell(2, r);
        s->size = StrToFloatInvDef(GSymbols->Cell(3, r), 0);
        s->lineWidth = std::max(StrToFloatInvDef(GSymbols->Cell(4, r), 0), 0.0);
    }
    // New objects take the place of the old ones, so pointers to the copy's line types do not
    // survive this; layers refer to them by id.
    RowsToList(GLines, FTemplate->LineTypes, [this](TLineType& lt, int r) {
        lt.description = GLines->Cell(1, r);
        ParseLineTypeDef(lt, GLines->Cell(2, r));
    });
    RowsToList(GStyles, FTemplate->TextStyles, [this](TTextStyle& ts, int r) {
        ts.font = GStyles->Cell(1, r).empty() ? "Arial" : GStyles->Cell(1, r);
        ts.height = StrToFloatInvDef(GStyles->Cell(2, r), 2);
        ts.italic = IsOne(GStyles->Cell(3, r));
        ts.bold = IsOne(GStyles->Cell(4, r));
        ts.underline = IsOne(GStyles->Cell(5, r));
        ts.strikeout = IsOne(GStyles->Cell(6, r));
    });
    // The page shows no line offsets: a hatch keeps those it had, line by line, under its id.
    std::unordered_map<std::string, std::vector<double>> offsets;
    // Must run before RowsToList clears the hatches. Where two hatches with lines share an id, the
    // offsets of the first are kept.
    for (const auto& h : FTemplate->Hatches)
        if (!offsets.count(h->id))
            for (const THatchLine& l : h->Lines) offsets[h->id].push_back(l.offset);
    RowsToList(GHatches, FTemplate->Hatches, [&](THatch& h, int r) {
        ParseHatchText(GHatches->Cell(1, r), h);
        // A new or renamed hatch finds no offsets here and stays at 0. With two stored offsets and
        // three lines now, the first two lines get theirs and the third stays at 0.
        const std::vector<double>& kept = offsets[h.id];
        for (size_t i = 0; i < h.Lines.size() && i < kept.size(); ++i) h.Lines[i].offset = kept[i];
    });

    // Layers in row order; a layer of the template keeps its rules and unshown fields.
    std::unordered_map<int32_t, int32_t> renumber;
    TOwnedList<TLayerDef> layers;
    for (int r = 1; r < GLayersFix->RowCount(); ++r) {
        const int64_t t = GLayersFix->RowTag(r);
        std::unique_ptr<TLayerDef> layer;
        if (t != NewRowTag)
            for (auto& l : FTemplate->Layers)
                if (l && l->no == t) {
                    // Moving the layer out leaves a null in the copy's list, which the test of l
                    // skips in later rounds. Layers whose rows were deleted stay behind and go
                    // when the list is replaced below.
                    layer = std::move(l);
                    break;
                }
        if (!layer) layer = std::make_unique<TLayerDef>();
        const int32_t no = IntOr(GLayersFix->Cell(0, r), 0);
        // A new row has no objects to move and an unchanged number needs no entry, so an empty map
        // means there is nothing to renumber.
        if (t != NewRowTag && t != no) renumber.emplace(static_cast<int32_t>(t), no);
        layer->no = no;
        layer->name = GLayersFix->Cell(1, r);
        RowToLayer(GLayers[r], no, *layer);
        layers.push_back(std::move(layer));
    }
    FTemplate->Layers = std::move(layers);

    // One old → new map applied once to each number: exchanges and negative numbers need no
    // temporary values. The stored undo states move too, so an undo keeps objects on their layers.
    auto mapped = [&renumber](int32_t& no) {
        if (const auto it = renumber.find(no); it != renumber.end()) no = it->second;
    };
    // With 5 and 7 exchanged the map holds 5 to 7 and 7 to 5; a vertex layer 5 becomes 7 and is
    // not looked up again. Numbers missing from the map stay as they are.
    if (!renumber.empty()) {
        FDoc->RenumberLayers(renumber);
        // The vertex layer list offers the old numbers, so the saved choices are translated along
        // with the objects.
        for (const auto& l : FTemplate->Layers) mapped(l->vertexLayer);
        mapped(FDoc->ActiveLayer);
        mapped(FDoc->DefPointLayer);
    }
    // Replaces the content of the map's existing template object; the copy itself stays with the
    // form.
    FDoc->Template->Assign(*FTemplate);
    return true;
}

// Takes a fresh copy from the map, so the row tags hold the new numbers and ApplyEdits can run
// again. The fills follow the order of SetupLayersForm; FillPickLists is needed too, because the
// symbol field was attached to the copy just destroyed. The same row is selected again, or the
// last one if there are fewer.
void TLayersForm::Reload() {
    const int row = FRow;
    auto fresh = std::make_unique<TTemplate>();
    fresh->Assign(*FDoc->Template);
    FTemplate = std::move(fresh);
    FillPickLists();
    FillStyleGrids();
    FillLayerGrid();
    SelectRow(std::min(row, GLayersFix->RowCount() - 1));
}

// A refused save keeps the window open, so the user can correct the entry.
void TLayersForm::OkClick() {
    if (ApplyEdits()) done(QDialog::Accepted);
}

// Reload comes before the callback, so the callback meets a form already in step with the map.
void TLayersForm::ApplyClick() {
    if (!ApplyEdits()) return;
    Reload();
    if (FOnApply) FOnApply(this);
}

// Returns whether the window may close and leaves the outcome in result(), which closeEvent hands
// to done(). Yes followed by a refused save keeps the window open, as Cancel does.
bool TLayersForm::FormCloseQuery() {
    switch (MessageDlg(this, "Menti a rétegek és stílusok módosításait?", mtConfirmation,
                       mbYes | mbNo | mbCancel)) {
    case mrYes:
        if (!ApplyEdits()) return false;
        setResult(QDialog::Accepted);
        return true;
    case mrNo:
        setResult(QDialog::Rejected);
        return true;
    default:
        return false;
    }
}

void TLayersForm::closeEvent(QCloseEvent* event) {
    // Only the close box gets here: the buttons and Esc end the dialog through done().
    event->ignore();
    if (FormCloseQuery()) done(result());
}

// ---- entry

void FitDesignSize(QWidget* form, int width, int height) {
    // The size is only reduced, to 40 pixels less than the first screen's work area: with 1024 by
    // 768 available, 1200 by 640 becomes 984 by 640. With no screen listed the given size is used.
    const std::vector<TScreenArea> areas = ScreenAreas();
    if (!areas.empty()) {
        const QRect work = areas.front().WorkArea;
        width = std::min(width, work.width() - 40);
        height = std::min(height, work.height() - 40);
    }
    form->resize(width, height);
}

// Throws when BtnOK is absent, hidden or partly outside the form. The form must be shown and laid
// out before the call, since isVisible() is false for the children of a hidden window.
void CheckOkButtonInside(QWidget* form) {
    auto* ok = form->findChild<QWidget*>("BtnOK");
    if (!ok) throw EVelmError("nincs OK gomb");
    const QPoint topLeft = ok->mapTo(form, QPoint(0, 0));
    const int left = topLeft.x();
    const int top = topLeft.y();
    const int right = left + ok->width();
    const int bottom = top + ok->height();
    const int w = form->width();
    const int h = form->height();
    if (left >= 0 && top >= 0 && right <= w && bottom <= h && ok->isVisible()) return;
    throw EVelmError(fmt::format("az OK gomb kilóg az ablakból: {},{}-{},{} (ablak {}x{})", left, top, right,
                                 bottom, w, h));
}

namespace {
// The form set up on a copy of map's template, as the entry and the self-test drives use it.
void SetupLayersForm(TLayersForm& form, TMapDoc* map) {
    // The order of the fills matters: FillLayerGrid ends in FillCombos, which needs the pick lists
    // from the two fills before it. map must have a template and outlive the form, which keeps
    // only the pointer.
    form.FDoc = map;
    form.FTemplate = std::make_unique<TTemplate>();
    form.FTemplate->Assign(*map->Template);
    form.setWindowTitle(QString::fromStdString("Rétegek és stílusok – " + map->Name));
    FitDesignSize(&form, 1200, 640);
    form.FillPickLists();
    form.FillStyleGrids();
    form.FillLayerGrid();
}

// Searches the tags, so a layer is found by its number in the map even after its cell was
// overtyped. The result 0 makes SelectRow empty the panel.
int RowOfLayer(const TLayersForm& form, int32_t no) {
    for (int r = 1; r < form.GLayersFix->RowCount(); ++r)
        if (form.GLayersFix->RowTag(r) == no) return r;
    return 0;
}
} // namespace

// Returns true when the dialog ended as accepted: OK, or Yes when closing. Apply followed by
// Cancel gives false although the map has changed, so a caller learns of that only through
// onApply. In test mode the form is shown briefly, the place of the OK button is checked and the
// unedited data is written back.
bool ShowLayersDialog(TMapDoc* map, bool testMode, std::function<void(QObject*)> onApply,
                      int32_t layerNumber) {
    if (!map || !map->Template) return false;
    TLayersForm form;
    SetupLayersForm(form, map);
    form.FOnApply = std::move(onApply);
    // A negative layerNumber is no request, and the selection made by FillLayerGrid stays.
    if (layerNumber >= 0) {
        form.Pages->setCurrentIndex(0);
        form.SelectRow(RowOfLayer(form, layerNumber));
    }
    if (!testMode) return ExecModal(form) == mrOK;
    form.show();
    // Lets the show and layout events take effect before the button is measured.
    QApplication::processEvents();
    CheckOkButtonInside(&form);
    form.hide();
    return form.ApplyEdits();
}

// Drives the form without showing it: adds a text style, gives it to a layer and saves. It works
// on map itself, not on a copy, and returns an empty string on success or the reason for failure.
std::string LayersDialogAddTextStyle(TMapDoc* map, int32_t layerNo, const std::string& styleName) {
    TLayersForm form;
    SetupLayersForm(form, map);
    QPushButton* add = nullptr;
    // The add and delete buttons of a page share a tag, so the caption decides between them.
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (form.GridOfButton(b) == form.GStyles && b->text() == QString::fromUtf8("Új sor")) add = b;
    form.BtnAddRow(add);
    const int row = form.GStyles->RowCount() - 1;
    form.GStyles->SetCell(0, row, styleName);
    form.GStyles->SetCell(2, row, "1.5");
    form.GStyles->SetCell(3, row, "1");
    form.GStyles->SetCell(5, row, "1");
    // Stands in for a change of tab, which refreshes the combo boxes from the grids; without it
    // the new style would be missing from cbTStyle.
    form.PagesChange();
    form.SelectRow(RowOfLayer(form, layerNo));
    if (form.cbTStyle->findText(QString::fromStdString(styleName)) < 0)
        return "az új stílus nem jelent meg a réteg betűstílus listájában";
    // The text change reaches the layer's row through FieldChange, as typing would.
    form.cbTStyle->setCurrentText(QString::fromStdString(styleName));
    if (!form.ApplyEdits()) return "mentési hiba";
    const TLayerDef* layer = map->Template->LayerByNo(layerNo);
    if (!layer || layer->textStyle != styleName || !map->Template->TextStyleById(styleName))
        return "mentési hiba";
    return {};
}

// Runs on a new document made from map's template, so the edits do not go to map. The template
// must have a layer 101 and none numbered 121, or a step fails. An empty string means success, any
// other text names the failed step.
std::string LayersDialogSelfTest(TMapDoc* map) {
    TMapDoc copy;
    copy.NewFromTemplate(map->Template.get());
    copy.Name = map->Name;
    TLayersForm form;
    SetupLayersForm(form, &copy);
    const int row = RowOfLayer(form, 101);
    if (row < 1) return "nincs 101-es réteg";
    form.SelectRow(row);
    // setText fires textChanged, so the next test shows whether FieldChange stored the value in
    // the row.
    form.edWidth->setText("0.35");
    if (form.GLayers[row][6] != "0.35") return "vastagság: a módosítás nem került a rétegsorba";
    form.cbGeom->setCurrentIndex(3);
    if (form.GLayers[row][lcGeom] != "polygon") return "geometria: poligon";
    const std::string name = form.GLayersFix->Cell(1, row);
    // Up and then down must bring the layer back to its row; the first row cannot go up, so it is
    // left out.
    if (row > 1) {
        form.BtnUp();
        if (form.FRow != row - 1 || form.GLayersFix->Cell(1, row - 1) != name) return "Fel gomb";
        form.BtnDown();
        if (form.FRow != row || form.GLayersFix->Cell(1, row) != name) return "Le gomb";
    }
    form.ApplyClick();
    const TLayerDef* layer = copy.Template->LayerByNo(101);
    if (!layer || layer->lineWidth != 0.35 || layer->geometry != lgPolygon)
        return "Alkalmaz: a réteg nem változott";
    // Apply has reloaded the form, so the row is looked up again.
    const int after = RowOfLayer(form, 101);
    // Only the cell changes; the tag stays 101, so ApplyEdits takes this as 101 becoming 121.
    form.GLayersFix->SetCell(0, after, "121");
    if (!form.ApplyEdits() || !copy.Template->LayerByNo(121)) return "átszámozás 121-re";
    // Without this the tag would still be 101, and RowOfLayer would not find 121 for the way back.
    form.Reload();
    form.GLayersFix->SetCell(0, RowOfLayer(form, 121), "101");
    if (!form.ApplyEdits() || !copy.Template->LayerByNo(101) || copy.Template->LayerByNo(121))
        return "átszámozás vissza 101-re";
    return {};
}
