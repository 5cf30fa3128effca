/*
 * Shows the points of one map in a filterable, sortable tool window and exports, copies or imports
 * them. A rebuild fixes the filter parameters, collects the matching points as light rows, turns
 * those into cell texts, orders them and hands them to the grid model; exports then read the
 * grid's cells, so they hold the listed rows in the listed order. After a map edit the list
 * follows the changed rows where it can and rebuilds where the parameters moved or change states
 * are shown. The window exists once at a time, is bound to one map, and must be closed before that
 * map is destroyed because rows and handlers use the map directly.
 */
#include "edit/fCoordList.h"
#include "model/uErrors.h"

#include "data/uTableGrid.h"
#include "exchange/fPointImport.h"
#include "model/uChangeState.h"
#include "model/uClock.h"
#include "model/uFiles.h"
#include "model/uObjectCopy.h"
#include "model/uText.h"
#include "model/uVersion.h"
#include "platform/uAppSettings.h"
#include "reports/uReportPaint.h"
#include "reports/uReportTable.h"
#include "ui/uColumnWidth.h"
#include "ui/uDialogs.h"
#include "ui/uGridFollow.h"
#include "ui/uQtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace {
QPointer<TCoordForm> Instance;

// The symbol filter's "(jelkulcs nélkül)": no symbol id is empty of printable characters.
const std::string NoSymbolItem = "\x01";

// The position in this list is the state filter's value: StatePasses and CollectRows switch on
// these numbers, so inserting or reordering an item means changing both.
const char* const StateItems[] = {"(minden állapot)", "új",           "módosított",       "változatlan",
                                  "törölt",           "új és törölt", "új és módosított", "változott"};
// Runs parallel to SepTexts, and the chosen index itself is what the settings keep. A new
// separator belongs at the end of both arrays, together with the upper bound 3 used where the
// index is clamped.
const char* const SepItems[] = {"pontosvessző", "tabulátor", "szóköz", "vessző"};
const char* const SepTexts[] = {";", "\t", " ", ","};

// Decides right alignment in the grid, the HTML and the copied table. The point number is left out
// although it often is a number, since it may also be text such as "A12".
bool IsNumericColumn(int32_t c) {
    return c == ccY || c == ccX || c == ccZ;
}

// Whether a point of state st passes the state filter s.
bool StatePasses(int32_t s, TObjState st) {
    // Only points still in the map are tested here. Filters 5 and 7 also include deleted points,
    // but CollectRows adds those in a separate pass, so 5 reduces to "new" and 7 to the same test
    // as 6.
    switch (s) {
    case 1:
    case 5:
        return st == osNew;
    case 2:
        return st == osModified;
    case 3:
        return st == osUnchanged;
    case 4:
        return false;
    case 6:
    case 7:
        return st == osNew || st == osModified;
    default:
        return true;
    }
}

// CoordSortKey compared as text without letter case, without making the texts: negative integers
// ("-" and the padded magnitude) come first by magnitude, then the others by value, then the other
// numbers as "Z" and their folded text.
struct TCoordOrderKey {
    int32_t Group = 0; // 0 negative, 1 non-negative, 2 text
    uint64_t Magnitude = 0;
    std::string Folded;
    // Only the field belonging to the group is filled, so the group has to be compared first.
    // Groups 0 and 1 use the magnitude and group 2 the folded text.
    bool operator<(const TCoordOrderKey& o) const {
        if (Group != o.Group) return Group < o.Group;
        if (Group < 2) return Magnitude < o.Magnitude;
        return Folded < o.Folded;
    }
};

// Parses each number once, before sorting, instead of in every comparison. For example "7", "-10",
// "A1", "-2" and "12" come out as -2, -10, 7, 12, A1: negatives run by magnitude, so -2 precedes
// -10.
TCoordOrderKey CoordOrderKey(const std::string& no) {
    TCoordOrderKey k;
    int64_t v = 0;
    if (!TryStrToInt64(no, v)) {
        k.Group = 2;
        k.Folded = FoldCaseUnicode(no);
    } else {
        k.Group = v < 0 ? 0 : 1;
        k.Magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    }
    return k;
}

std::string StateCell(TObjState st) {
    return st == osUnchanged ? std::string() : ObjStateWordHu(st);
}

// Fingerprint of what a row displays, kept beside its id so that a later pass can tell whether the
// row changed without comparing its texts. A column added to RowCells has to be added here too, or
// its changes go unnoticed. Layer and Symbol must already point to their texts.
uint64_t CoordRowPrint(const TCoordRow& r) {
    const TMapPoint& p = *r.Point;
    TRowPrint h;
    for (const std::string* s : {&p.No, &p.Code, &p.Desc, r.Layer, r.Symbol}) h.Add(*s);
    h.Add(p.X);
    h.Add(p.Y);
    // Feeds NaN for a missing height, so that a point without a height is not fed in the same way
    // as one at height 0.
    h.Add(p.HasZ ? p.Z : std::nan(""));
    h.Add(uint64_t(r.State));
    return h.Value();
}
} // namespace

// Makes text order equal number order by padding: "12" becomes eighteen zeros and 12, and so sorts
// after "5", which becomes nineteen zeros and 5. Text gets a leading "Z", which places it after
// the digits. Twenty digits hold the largest unsigned 64-bit value, so the width is constant.
std::string CoordSortKey(const std::string& no) {
    int64_t v = 0;
    if (!TryStrToInt64(no, v)) return "Z" + no;
    // The magnitude of the most negative value does not fit a signed number.
    const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return (v < 0 ? "-" : "") + fmt::format("{:020d}", magnitude);
}

// Quotes a cell only when it holds the separator or a quotation mark, and doubles the inner marks.
// With ";" the cell 6" cső;A becomes "6"" cső;A", while plain coordinates stay bare.
std::string CoordCsvField(const std::string& cell, const std::string& separator) {
    const bool blank = separator == " ";
    // With a space as separator an empty cell would leave just two adjacent spaces, which a reader
    // that merges blanks takes for one, shifting the later columns. The explicit empty quotes keep
    // the column count.
    if (blank && cell.empty()) return "\"\"";
    const bool quote = cell.find(separator) != std::string::npos || cell.find('"') != std::string::npos ||
                       (blank && cell.find('\t') != std::string::npos);
    if (!quote) return cell;
    std::string r = "\"";
    for (char c : cell) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

// Replaces the characters that Windows file names forbid and the control characters, byte by byte.
// "Fő u. 3/a" gives "Fő u. 3_a_koordinatak". Bytes of multi-byte UTF-8 letters pass unchanged,
// because the comparison with 0x20 is made unsigned; as signed values they would count as control
// characters.
std::string CoordExportFileName(const std::string& mapName) {
    std::string name = mapName;
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    // A name of dots alone would name a folder.
    if (name.find_first_not_of('.') == std::string::npos) name = std::string(name.size(), '_');
    // The suffix has no extension; btnExportClick appends one by the chosen file type. An empty
    // map name yields "_koordinatak".
    return name + "_koordinatak";
}

// Closing the window destroys it, so the next ShowCoordList starts with a fresh form. The controls
// have to exist before FormCreate loads the saved settings into them.
TCoordForm::TCoordForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("CoordListForm");
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    FormCreate(this);
}

TCoordForm::~TCoordForm() {
    FormDestroy(this);
}

// Builds the widgets, then the layouts, and connects the signals last, so that filling the combos
// and the column list does not run the handlers on a half-built form.
void TCoordForm::CreateControls() {
    resize(1180, 560);
    auto named = [](auto* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    lblFilter = named(new QLabel("Pontok:", this), "lblFilter");
    CbFilter = named(new QComboBox(this), "CbFilter");
    CbFilter->addItems({"Minden pont", "Kijelölt pontok"});
    lblLayer = named(new QLabel("Réteg:", this), "lblLayer");
    CbLayer = named(new QComboBox(this), "CbLayer");
    lblSymbol = named(new QLabel("Jelkulcs:", this), "lblSymbol");
    CbSymbol = named(new QComboBox(this), "CbSymbol");
    lblState = named(new QLabel("Állapot:", this), "lblState");
    CbState = named(new QComboBox(this), "CbState");
    for (const char* item : StateItems) CbState->addItem(QString::fromUtf8(item));
    cgCols = named(new QListWidget(this), "cgCols");
    cgCols->setToolTip("Exportált oszlopok");
    for (const char* title : CoordColumnTitles) {
        auto* item = new QListWidgetItem(QString::fromUtf8(title), cgCols);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    cgCols->setMaximumHeight(110);
    lblSep = named(new QLabel("Elválasztó:", this), "lblSep");
    CbSep = named(new QComboBox(this), "CbSep");
    for (const char* item : SepItems) CbSep->addItem(QString::fromUtf8(item));
    cbXFirst = named(new QCheckBox("X, Y sorrend", this), "cbXFirst");
    cbXFirst->setToolTip("Az exportban és a másolásban az X (észak) oszlop az Y (kelet) elé kerül");
    btnExport = named(new QPushButton("Export...", this), "btnExport");
    btnCopyTable = named(new QPushButton("Másolás táblázatként", this), "btnCopyTable");
    btnCopyTable->setToolTip(
        "A lista a vágólapra táblázatként: a Word / Writer szerkeszthető táblázatként, a "
        "táblázatkezelő cellákba illeszti be");
    btnCopyPicture = named(new QPushButton("Másolás rajzként", this), "btnCopyPicture");
    btnCopyPicture->setToolTip(
        "A lista a vágólapra rajzként (SVG, EMF): pl. Inkscape-be, vagy képként a Word / "
        "Writer dokumentumba");
    btnImport = named(new QPushButton("Import...", this), "btnImport");
    btnRefresh = named(new QPushButton("Frissítés", this), "btnRefresh");
    Grid = named(new TStringGridView(this), "Grid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    std::vector<std::string> titles(CoordColumnTitles.begin(), CoordColumnTitles.end());
    Grid->Model()->Reset(titles, {});
    // The designed widths, or the values the columns are made for in the font in use: an EOV
    // coordinate (a national grid's northing has seven digits), a height, a point number, a state.
    const int widths[] = {110, 120, 120, 80, 80, 140, 220, 160, 90};
    const QString widest[] = {"88888888",
                              WidestNumber(7),
                              WidestNumber(7),
                              WidestNumber(4, true),
                              {},
                              {},
                              {},
                              {},
                              QString::fromUtf8("módosított")};
    for (int c = 0; c < CoordColumnCount; ++c) {
        SetColumnWidthFor(Grid, c, widths[c], widest[c]);
        Grid->Model()->SetColumnRightAligned(c, IsNumericColumn(c));
    }
    // The state column appears only while a state filter is active; RefreshList switches it.
    Grid->setColumnHidden(ccState, true);
    lblStatus = named(new QLabel(this), "lblStatus");

    auto* filters = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lblFilter, CbFilter, lblLayer, CbLayer, lblSymbol,
                                                      CbSymbol, lblState, CbState, btnRefresh})
        filters->addWidget(w);
    filters->addStretch(1);
    auto* exportBox = new QGridLayout;
    lblCols = named(new QLabel("Exportált oszlopok", this), "lblCols");
    lblCols->setBuddy(cgCols);
    exportBox->addWidget(lblCols, 0, 0);
    exportBox->addWidget(cgCols, 1, 0, 3, 1);
    exportBox->addWidget(lblSep, 1, 1);
    exportBox->addWidget(CbSep, 1, 2);
    exportBox->addWidget(cbXFirst, 2, 1, 1, 2);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnExport, btnCopyTable, btnCopyPicture, btnImport}) buttons->addWidget(b);
    exportBox->addLayout(buttons, 0, 3, 4, 1);
    exportBox->setColumnStretch(4, 1);
    auto* box = new QVBoxLayout(this);
    box->addLayout(filters);
    box->addWidget(Grid, 1);
    box->addLayout(exportBox);
    box->addWidget(lblStatus);

    // The four filters and the refresh button end in the same full rebuild, whereas the export
    // settings below only save themselves and leave the list alone.
    for (QComboBox* c : {CbFilter, CbLayer, CbSymbol, CbState})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { CbFilterChange(c); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { CbFilterChange(btnRefresh); });
    connect(cgCols, &QListWidget::itemChanged, this, [this] { cgColsItemClick(cgCols); });
    connect(CbSep, &QComboBox::currentIndexChanged, this, [this] { CbSepChange(CbSep); });
    connect(cbXFirst, &QCheckBox::toggled, this, [this] { cbXFirstChange(cbXFirst); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(btnExport); });
    connect(btnCopyTable, &QPushButton::clicked, this, [this] { btnCopyTableClick(btnCopyTable); });
    connect(btnCopyPicture, &QPushButton::clicked, this, [this] { btnCopyPictureClick(btnCopyPicture); });
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(btnImport); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { GridDblClick(Grid); });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { SortByColumn(section); });
}

// Signals are blocked because each control's change handler runs SaveSettings. Ticking the first
// column would write the separator and the X, Y order of the still unset controls into the very
// settings object that s refers to, and the saved values would be lost before being read.
void TCoordForm::FormCreate(QObject*) {
    const QSignalBlocker blockCols(cgCols), blockSep(CbSep), blockX(cbXFirst);
    const TSettingsCoordList& s = AppSettings.CoordList;
    const std::vector<std::string> keys = SplitDelimitedText(s.cols, ',');
    for (int32_t c = 0; c < CoordColumnCount; ++c) {
        const bool on =
            std::find(keys.begin(), keys.end(), CoordColumnKeys[static_cast<size_t>(c)]) != keys.end();
        cgCols->item(c)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // The stored index may be out of range, so it is limited to the four items of SepItems.
    CbSep->setCurrentIndex(std::clamp(s.sep, 0, 3));
    cbXFirst->setChecked(s.xFirst);
}

// Clears the global pointer only if it refers to this form, so the end of one form cannot drop
// another that has taken its place.
void TCoordForm::FormDestroy(QObject*) {
    if (Instance == this) Instance = nullptr;
}

// Writes the ticked column keys as one comma-separated text, which FormCreate splits again. The
// keys are stored rather than positions, so the choice survives a reordering of the columns.
void TCoordForm::SaveSettings() {
    std::string cols;
    for (int32_t c = 0; c < CoordColumnCount; ++c)
        if (cgCols->item(c)->checkState() == Qt::Checked)
            cols += (cols.empty() ? "" : ",") + std::string(CoordColumnKeys[static_cast<size_t>(c)]);
    AppSettings.CoordList.cols = cols;
    AppSettings.CoordList.sep = std::max(0, CbSep->currentIndex());
    AppSettings.CoordList.xFirst = cbXFirst->isChecked();
}

// Switches the form to another map, or to none, and resets the filters to their first items, since
// layer numbers and symbol ids belong to the map's template. It does not rebuild the rows: the
// caller has to call RefreshList afterwards. The sort column is kept.
void TCoordForm::BindMap(TMapDoc* map) {
    Map = map;
    {
        const QSignalBlocker b1(CbFilter), b2(CbLayer), b3(CbSymbol), b4(CbState);
        CbFilter->setCurrentIndex(0);
        CbLayer->clear();
        // The layer number travels as item data because the items skip layers that take no points,
        // so an item's position says nothing about its layer.
        CbLayer->addItem("(minden réteg)", AllLayersItem);
        if (map)
            for (const auto& l : map->Template->Layers)
                if (l->geometry == lgAny || l->geometry == lgPoint)
                    CbLayer->addItem(Q(l->DisplayName()), l->no);
        CbLayer->setCurrentIndex(0);
        CbState->setCurrentIndex(0);
        // The combo and SymbolIds are parallel and must be emptied together. The emptied id list
        // also makes FillSymbolFilter see a difference and fill the combo anew.
        CbSymbol->clear();
        SymbolIds.clear();
    }
    FillSymbolFilter();
    setWindowTitle(Q("Koordináta-jegyzék – " + (map ? map->Name : std::string())));
}

// Offers the symbols used by the map's points, ordered by code and then name, and keeps the
// current choice where possible. An item's index is its index in SymbolIds, where 0 holds the
// empty id for "no filter". Signals stay blocked, so a caller must itself check whether the
// selection changed.
void TCoordForm::FillSymbolFilter() {
    const int index = CbSymbol->currentIndex();
    const std::string remembered =
        index >= 0 && index < static_cast<int>(SymbolIds.size()) ? SymbolIds[static_cast<size_t>(index)] : "";
    std::vector<std::pair<std::string, const TSymbol*>> found;
    bool needNone = remembered == NoSymbolItem;
    if (Map) {
        std::unordered_set<std::string> seen;
        const std::string* last = nullptr; // points mostly share the symbol of the one before
        const auto visit = [&](const std::string& id) {
            if (last && *last == id) return;
            last = &id;
            if (!seen.insert(id).second) return;
            // An id that the template does not know counts as "no symbol", just like an empty one.
            // CollectRows applies the same rule, so that filter item finds both kinds of points.
            if (const TSymbol* s = Map->Template->SymbolById(id); s && !id.empty())
                found.emplace_back(CoordSortKey(s->code) + "\t" + s->name, s);
            else
                needNone = true;
        };
        // Keeps the chosen symbol in the list even when its last point has just gone. Otherwise
        // the filter would jump to every symbol while the user is editing.
        if (!remembered.empty() && remembered != NoSymbolItem && Map->Template->SymbolById(remembered))
            visit(remembered);
        for (const auto& o : Map->Objects)
            if (o->GetKind() == okPoint) visit(static_cast<const TMapPoint*>(o.get())->Sym);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> items{"(minden jelkulcs)"}, ids{""};
    for (const auto& [key, s] : found) {
        items.push_back(s->code + " " + s->name);
        ids.push_back(s->id);
    }
    if (needNone) {
        items.push_back("(jelkulcs nélkül)");
        ids.push_back(NoSymbolItem);
    }
    // Compares the texts as well as the ids, because a symbol can be renamed while its id stays.
    // If nothing differs the combo is left untouched, which matters as this runs after each
    // followed map edit.
    bool same = ids == SymbolIds && static_cast<int>(items.size()) == CbSymbol->count();
    for (size_t i = 0; same && i < items.size(); ++i)
        same = CbSymbol->itemText(static_cast<int>(i)) == Q(items[i]);
    if (same) return;
    const QSignalBlocker block(CbSymbol);
    CbSymbol->clear();
    for (const std::string& item : items) CbSymbol->addItem(Q(item));
    SymbolIds = std::move(ids);
    // If the remembered symbol is no longer in the template, the selection falls back to the first
    // item, which means no symbol filter.
    CbSymbol->setCurrentIndex(0);
    for (size_t i = 1; i < SymbolIds.size(); ++i)
        if (SymbolIds[i] == remembered) CbSymbol->setCurrentIndex(static_cast<int>(i));
}

bool TCoordForm::StateShown() const {
    return !Grid->isColumnHidden(ccState);
}

// Gathers everything that decides which rows are listed, in what order and with how many decimals.
// RefreshList stores the result in Built, and FollowMapChange compares a fresh one with it to see
// whether the old rows can still be followed.
TCoordListParams TCoordForm::ListParams() const {
    TCoordListParams p;
    p.Map = Map;
    p.OnlySelected = CbFilter->currentIndex() == 1;
    p.Layer = CbLayer->currentIndex() >= 0 ? CbLayer->currentData().toInt() : AllLayersItem;
    const int si = CbSymbol->currentIndex();
    p.Symbol = si >= 0 && si < static_cast<int>(SymbolIds.size()) ? SymbolIds[static_cast<size_t>(si)] : "";
    p.State = std::max(0, CbState->currentIndex());
    p.SortColumn = SortColumn;
    p.SortDescending = SortDescending;
    p.Decimals = AppSettings.Format.decimals;
    return p;
}

// Collects the points that pass the filters, in map order, without making cell texts. Map must be
// set; states may be null, and then each point counts as unchanged. The rows point into the map or
// the change states and into LayerTexts and SymbolTexts, so they are usable only until one of
// those changes or this runs again.
void TCoordForm::CollectRows(const TCoordListParams& params, const TChangeStates* states,
                             std::vector<TCoordRow>& rows) {
    rows.clear();
    LayerTexts.clear();
    SymbolTexts.clear();
    // Layer names and symbol texts once per layer and symbol, not once per point; the point before
    // mostly has the same.
    const std::string* lastLayerText = nullptr;
    int32_t lastLayer = 0;
    // Returns a reference into the cache, which the row then keeps as a pointer. This relies on
    // entries staying in place while further layers are added. A layer number missing from the
    // template is shown as the bare number.
    const auto layerOf = [&](int32_t no) -> const std::string& {
        if (lastLayerText && no == lastLayer) return *lastLayerText;
        auto it = LayerTexts.find(no);
        if (it == LayerTexts.end()) {
            const TLayerDef* l = Map->Template->LayerByNo(no);
            it = LayerTexts.emplace(no, l ? l->DisplayName() : IntToStr(no)).first;
        }
        lastLayer = no;
        return *(lastLayerText = &it->second);
    };
    const std::pair<const std::string, std::pair<bool, std::string>>* lastSymbol = nullptr;
    // The flag tells whether the template has the symbol, and the text is what the column shows.
    // An unknown id gives false and an empty text, so it looks the same as a point without a
    // symbol.
    const auto symbolOf = [&](const std::string& id) -> const std::pair<bool, std::string>& {
        if (lastSymbol && lastSymbol->first == id) return lastSymbol->second;
        auto it = SymbolTexts.find(id);
        if (it == SymbolTexts.end()) {
            const TSymbol* sym = id.empty() ? nullptr : Map->Template->SymbolById(id);
            it = SymbolTexts
                     .emplace(id, std::make_pair(sym != nullptr, sym ? sym->code + " " + sym->name : ""))
                     .first;
        }
        lastSymbol = &*it;
        return it->second;
    };
    const auto passes = [&](const TMapPoint& p) {
        if (params.Layer != AllLayersItem && p.Layer != params.Layer) return false;
        if (params.Symbol.empty()) return true;
        return params.Symbol == NoSymbolItem ? !symbolOf(p.Sym).first : p.Sym == params.Symbol;
    };
    const auto add = [&](const TMapPoint& p, TObjState st, int32_t id) {
        TCoordRow r{&p, st, id, &layerOf(p.Layer), &symbolOf(p.Sym).second, 0};
        // The fingerprint reads the layer and symbol texts through the row, so it can be computed
        // only after those pointers are set.
        r.Print = CoordRowPrint(r);
        rows.push_back(r);
    };
    // Value 4 asks for deleted points alone, so the map's own points are skipped altogether.
    const int32_t s = params.State;
    if (s != 4)
        for (const auto& o : Map->Objects) {
            if (o->GetKind() != okPoint || (params.OnlySelected && !o->Selected)) continue;
            const auto& p = static_cast<const TMapPoint&>(*o);
            const TObjState st = states ? states->StateOf(&p) : osUnchanged;
            if (passes(p) && StatePasses(s, st)) add(p, st, p.Id);
        }
    // Deleted points are no longer in the map and come from the change states. They cannot be
    // selected, so "selected only" leaves them out. Their id is -1, which keeps double-click and
    // selection restoring from looking them up.
    if ((s == 4 || s == 5 || s == 7) && !params.OnlySelected && states)
        for (const TMapPoint* p : states->DeletedPoints())
            if (passes(*p)) add(*p, osDeleted, -1);
}

TGridCells TCoordForm::RowCells(const TCoordRow& r) const {
    const TMapPoint& p = *r.Point;
    TGridCells cells(CoordColumnCount);
    cells[ccNo] = p.No;
    // The axes cross over here: the list's Y is the EOV easting, which the map stores as X, and
    // the list's X is the northing, stored as Y.
    cells[ccY] = FormatDecimal(p.X);
    cells[ccX] = FormatDecimal(p.Y);
    // Without a height the cell stays empty instead of showing a zero that would read as a
    // measured value.
    if (p.HasZ) cells[ccZ] = FormatDecimal(p.Z);
    cells[ccCode] = p.Code;
    cells[ccDesc] = p.Desc;
    cells[ccLayer] = *r.Layer;
    cells[ccSymbol] = *r.Symbol;
    cells[ccState] = StateCell(r.State);
    return cells;
}

// Returns for each display position the index of the row that belongs there. Numbers "10", "2",
// "A1" give {1, 0, 2}. It works on cell texts, so the full rebuild and the following of changes
// share one ordering.
std::vector<int32_t> TCoordForm::RowOrder(const std::vector<const TGridCells*>& cells) const {
    // The default order, then the chosen column's natural order over it.
    std::vector<TCoordOrderKey> keys(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) keys[i] = CoordOrderKey((*cells[i])[ccNo]);
    std::vector<int32_t> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    });
    // SortColumn is one-based, with 0 for the default order alone, hence the minus one.
    if (SortColumn > 0) {
        std::vector<std::string> column(cells.size());
        for (size_t i = 0; i < order.size(); ++i)
            column[i] = (*cells[static_cast<size_t>(order[i])])[static_cast<size_t>(SortColumn - 1)];
        std::vector<int32_t> byColumn = NaturalSortIndexes(column, SortDescending);
        // The column was laid out in the default order, so its indexes refer to positions there
        // and are translated back to row indexes. With order {1, 0, 2} a column result of {2, 0,
        // 1} becomes {2, 1, 0}.
        for (int32_t& p : byColumn) p = order[static_cast<size_t>(p)];
        order = std::move(byColumn);
    }
    return order;
}

// Builds the whole list anew. The steps depend on each other: the state and symbol filters and the
// sort column are corrected first, and only then are the parameters stored in Built, so that they
// describe the list really shown. Without a map the grid is emptied.
void TCoordForm::RefreshList() {
    Keys.Clear();
    ++Rebuilds;
    if (!Map) {
        Built = TCoordListParams();
        Grid->Model()->Reset(std::vector<std::string>(CoordColumnTitles.begin(), CoordColumnTitles.end()),
                             {});
        UpdateSortHeaders();
        return;
    }
    {
        // Without a baseline there is nothing to compare with, so the state filter is reset and
        // disabled. Blocking the signal keeps that reset from starting a second rebuild inside
        // this one.
        const QSignalBlocker block(CbState);
        CbState->setEnabled(Map->HasBaseline());
        if (!CbState->isEnabled()) CbState->setCurrentIndex(0);
    }
    FillSymbolFilter();
    std::unique_ptr<TChangeStates> states;
    // Change states are worked out only when a state filter needs them. They have to live until
    // the cell texts are made, because rows of deleted points refer to points obtained from them.
    if (CbState->currentIndex() > 0) states = std::make_unique<TChangeStates>(Map);
    Grid->setColumnHidden(ccState, !states);
    // Sorting by the state column makes no sense once that column is hidden, so the default order
    // returns.
    if (!states && SortColumn == ccState + 1) SortColumn = 0;
    Built = ListParams();

    std::vector<TCoordRow> found;
    CollectRows(Built, states.get(), found);
    std::vector<TGridCells> rows;
    rows.reserve(found.size());
    for (const TCoordRow& r : found) rows.push_back(RowCells(r));
    std::vector<TGridCells> sorted = OrderGridRows(
        std::move(rows), Found(found), [this](const auto& cells) { return RowOrder(cells); }, Keys);
    std::vector<std::string> titles(CoordColumnTitles.begin(), CoordColumnTitles.end());
    Grid->Model()->Reset(std::move(titles), std::move(sorted));
    UpdateSortHeaders();
}

std::vector<TGridFound> TCoordForm::Found(const std::vector<TCoordRow>& rows) {
    std::vector<TGridFound> found;
    found.reserve(rows.size());
    for (const TCoordRow& r : rows) found.push_back({r.Id, r.Print});
    return found;
}

// Brings the list up to date after a map edit while replacing as few rows as possible. The symbol
// filter is refreshed first, because it may drop the chosen symbol and thereby change the
// parameters compared next.
void TCoordForm::FollowMapChange() {
    if (!Map) return;
    FillSymbolFilter();
    // A change of the filters or their items, of the sort or the decimals, or a list with change
    // states (worked out anew for the whole map) is built again.
    if (CbState->isEnabled() != Map->HasBaseline() || !(ListParams() == Built) || Built.State != 0) {
        RefreshList();
        return;
    }
    std::vector<TCoordRow> rows;
    // No change states are needed: a list with a state filter has taken the rebuild path above,
    // and filter 0 lets each point through.
    CollectRows(Built, nullptr, rows);
    TGridFollowWays ways;
    ways.Cells = [&](size_t i) { return RowCells(rows[i]); };
    // A row moves when its number or the sorted column's text changed.
    ways.Moves = [this](const TGridCells& now, const TGridCells& before) {
        return now[ccNo] != before[ccNo] ||
               (SortColumn > 0 &&
                now[static_cast<size_t>(SortColumn - 1)] != before[static_cast<size_t>(SortColumn - 1)]);
    };
    ways.Order = [this](const std::vector<const TGridCells*>& cells) { return RowOrder(cells); };
    ways.WholeListOrder = SortColumn > 0;
    FollowGridRows(*Grid->Model(), Keys, Found(rows), ways);
}

void TCoordForm::UpdateSortHeaders() {
    for (int32_t c = 0; c < CoordColumnCount; ++c) {
        std::string title = CoordColumnTitles[static_cast<size_t>(c)];
        if (SortColumn == c + 1) title += SortDescending ? " \xE2\x96\xBC" : " \xE2\x96\xB2";
        Grid->Model()->SetTitle(c, title);
    }
}

// Double-clicking a header sorts ascending by that column, and doing it again on the same column
// reverses the direction.
void TCoordForm::SortByColumn(int32_t column) {
    if (column < 0 || column >= CoordColumnCount) return;
    // The current row is remembered by object id, since its position changes with the new order.
    // Zero means there is nothing to restore; a deleted point's -1 is likewise not searched for.
    const int row = Grid->CurrentDataRow();
    const int32_t keep =
        row >= 0 && row < static_cast<int>(RowIds.size()) ? RowIds[static_cast<size_t>(row)] : 0;
    if (SortColumn == column + 1) {
        SortDescending = !SortDescending;
    } else {
        SortColumn = column + 1;
        SortDescending = false;
    }
    RefreshList();
    for (size_t i = 0; keep > 0 && i < RowIds.size(); ++i)
        if (RowIds[i] == keep) Grid->SetCurrentDataRow(static_cast<int>(i));
}

const std::string& TCoordForm::Cell(int32_t row, int32_t col) const {
    return Grid->Model()->Cell(row, col);
}

int32_t TCoordForm::RowCount() const {
    return Grid->Model()->RowCount();
}

// A ticked column that is hidden is not exported, which concerns the state column while no state
// filter is on. With "X first" a neighbouring Y, X pair is swapped, so No, Y, X, Z becomes No, X,
// Y, Z; if only one of the two is ticked, nothing moves.
std::vector<int32_t> TCoordForm::ExportColumns() const {
    std::vector<int32_t> cols;
    for (int32_t c = 0; c < CoordColumnCount; ++c)
        if (cgCols->item(c)->checkState() == Qt::Checked && !Grid->isColumnHidden(c)) cols.push_back(c);
    if (cbXFirst->isChecked())
        for (size_t i = 0; i + 1 < cols.size(); ++i)
            if (cols[i] == ccY && cols[i + 1] == ccX) std::swap(cols[i], cols[i + 1]);
    return cols;
}

std::string TCoordForm::Separator() const {
    return SepTexts[std::clamp(CbSep->currentIndex(), 0, 3)];
}

// One line per listed point, each ending in CR LF, with no heading line. The texts come from the
// grid, so the coordinates have the decimals shown there.
std::string TCoordForm::BuildDelimitedText() const {
    const std::vector<int32_t> cols = ExportColumns();
    const std::string sep = Separator();
    std::string text;
    if (cols.empty()) return text; // not one empty line per point
    for (int32_t r = 0; r < RowCount(); ++r) {
        for (size_t i = 0; i < cols.size(); ++i) {
            if (i > 0) text += sep;
            text += CoordCsvField(Cell(r, cols[i]), sep);
        }
        text += "\r\n";
    }
    return text;
}

std::string TCoordForm::FilterText() const {
    std::vector<std::string> parts;
    if (CbFilter->currentIndex() == 1) parts.push_back("kijelölt pontok");
    if (CbLayer->currentIndex() > 0) parts.push_back("réteg: " + CbLayer->currentText().toStdString());
    if (CbSymbol->currentIndex() > 0) parts.push_back("jelkulcs: " + CbSymbol->currentText().toStdString());
    if (CbState->currentIndex() > 0) parts.push_back("állapot: " + CbState->currentText().toStdString());
    std::string r;
    for (const std::string& p : parts) r += (r.empty() ? "" : "; ") + p;
    return r;
}

// Produces a complete page with its own style sheet. The map name, filter description, baseline
// date and cells pass through XmlEscape, because user texts may contain characters such as "<" or
// "&" that would break the markup.
std::string TCoordForm::BuildHtml() const {
    const std::string name = XmlEscape(Map ? Map->Name : std::string());
    const std::vector<int32_t> cols = ExportColumns();
    std::vector<std::string> lines;
    lines.push_back("<!DOCTYPE html><html lang=\"hu\"><head><meta charset=\"utf-8\">");
    lines.push_back(std::string("<!-- Created with VELM | ") + AppWebSite + " -->");
    lines.push_back("<title>Koordináta-jegyzék – " + name + "</title>");
    lines.push_back("<style>body{font-family:Arial,sans-serif;font-size:10pt;margin:15mm}h1{font-size:14pt}"
                    "table{border-collapse:collapse}th,td{border:1px solid #444;padding:2px 8px}"
                    "td.n{text-align:right;font-family:Consolas,monospace}th{background:#eee}"
                    "@media print{body{margin:10mm}}</style></head><body>");
    lines.push_back("<h1>Koordináta-jegyzék</h1>");
    std::string info = "<p>Térkép: " + name + "<br>Vetület: EOV (EPSG:23700)<br>Készült: " +
                       FormatDateTime("yyyy.mm.dd.", NowLocal()) +
                       "<br>Pontok száma: " + IntToStr(RowCount());
    const std::string filter = FilterText();
    if (!filter.empty()) info += "<br>Szűrés: " + XmlEscape(filter);
    if (StateShown() && Map) info += "<br>Kiinduló állapot: " + XmlEscape(Map->BaselineDate);
    lines.push_back(info + "</p>");
    std::string head = "<table><tr>";
    for (int32_t c : cols)
        head += "<th>" + std::string(CoordColumnHeadings[static_cast<size_t>(c)]) + "</th>";
    lines.push_back(head + "</tr>");
    for (int32_t r = 0; r < RowCount(); ++r) {
        std::string row = "<tr>";
        for (int32_t c : cols)
            row += (IsNumericColumn(c) ? "<td class=\"n\">" : "<td>") + XmlEscape(Cell(r, c)) + "</td>";
        lines.push_back(row + "</tr>");
    }
    lines.push_back("</table></body></html>");
    std::string html;
    for (size_t i = 0; i < lines.size(); ++i) html += (i ? "\r\n" : "") + lines[i];
    return html;
}

// Builds the table that both copy commands share, from the same columns and cells as the file
// export, with one heading row above the points.
std::unique_ptr<TReportTable> TCoordForm::BuildReportTable() const {
    const std::vector<int32_t> cols = ExportColumns();
    auto t = std::make_unique<TReportTable>(static_cast<int32_t>(cols.size()), 0);
    t->Title = "Koordináta-jegyzék";
    // No chosen column: no rows either, not a table of empty rows.
    if (cols.empty()) return t;
    const int32_t head = AddReportRow(*t, 0);
    for (size_t i = 0; i < cols.size(); ++i)
        SetReportCell(*t, head, static_cast<int32_t>(i), CoordColumnHeadings[static_cast<size_t>(cols[i])],
                      caCenter, true);
    for (int32_t r = 0; r < RowCount(); ++r) {
        const int32_t row = AddReportRow(*t, 1);
        for (size_t i = 0; i < cols.size(); ++i)
            SetReportCell(*t, row, static_cast<int32_t>(i), Cell(r, cols[i]),
                          IsNumericColumn(cols[i]) ? caRight : caLeft, false);
    }
    return t;
}

void TCoordForm::WriteExport(const std::string& fileName, const std::string& text) const {
    WriteFileAtomicOrRaise(fileName, text);
}

// The extension alone, in any letter case, picks the format: .html and .htm give a page, anything
// else delimited text. The result tells the caller whether a page was written. Write errors leave
// as exceptions.
bool TCoordForm::ExportToFile(const std::string& fileName) const {
    const std::string ext = LowerAscii(std::filesystem::path(fileName).extension().string());
    const bool html = ext == ".html" || ext == ".htm";
    WriteExport(fileName, html ? BuildHtml() : BuildDelimitedText());
    return html;
}

// Asks about the columns that would really be exported, so a ticked but hidden state column does
// not count and the warning still appears.
bool TCoordForm::RequireExportColumn() {
    if (!ExportColumns().empty()) return true;
    MessageDlg(this, "Jelöljön ki legalább egy exportálandó oszlopot.", mtWarning, mbOK);
    return false;
}

void TCoordForm::CbFilterChange(QObject*) {
    RefreshList();
}

void TCoordForm::cgColsItemClick(QObject*) {
    SaveSettings();
}

void TCoordForm::CbSepChange(QObject*) {
    SaveSettings();
}

void TCoordForm::cbXFirstChange(QObject*) {
    SaveSettings();
}

void TCoordForm::btnExportClick(QObject*) {
    if (!Map || !RequireExportColumn()) return;
    TFileDialogRequest request;
    request.Name = "dlgExport";
    request.Save = true;
    request.Filter = "CSV (*.csv)|*.csv|Szöveg (*.txt)|*.txt|HTML (*.html)|*.html|Minden fájl|*.*";
    request.Folder = DocumentFolder(Map);
    request.File = CoordExportFileName(Map->Name);
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    if (files.empty()) return;
    std::filesystem::path file(files.front());
    // A name typed without an extension gets one from the chosen file type, counted from 1 in the
    // filter list: "lista" with type 3 becomes "lista.html". "All files" falls to .csv.
    if (file.extension().empty()) file += filter == 2 ? ".txt" : filter == 3 ? ".html" : ".csv";
    try {
        // Only a page is opened afterwards in the desktop's browser; a delimited file is just
        // written.
        if (ExportToFile(file.string())) OpenUrlWithDesktop(QUrl::fromLocalFile(Q(file.string())));
    } catch (const std::exception& e) {
        MessageDlg(this, std::string("Export hiba: ") + ExceptionText(e), mtError, mbOK);
    }
}

// Runs one of the two copy functions on a fresh table. The error text is carried out of the try
// block so that the wait cursor has ended before the message box appears.
void TCoordForm::CopyReport(const std::function<void(const TReportTable&)>& copy) {
    std::string failure;
    try {
        // A settlement's points take seconds to copy.
        const TWaitCursor wait;
        copy(*BuildReportTable());
    } catch (const std::exception& e) {
        failure = ExceptionText(e);
    }
    if (!failure.empty()) MessageDlg(this, failure, mtError, mbOK);
}

void TCoordForm::btnCopyTableClick(QObject*) {
    if (!RequireExportColumn()) return;
    CopyReport([](const TReportTable& t) { CopyReportToClipboard(t); });
}

void TCoordForm::btnCopyPictureClick(QObject*) {
    if (!RequireExportColumn()) return;
    CopyReport([](const TReportTable& t) { CopyReportPicture(t); });
}

void TCoordForm::btnImportClick(QObject*) {
    if (!Map) return;
    TFileDialogRequest request;
    request.Name = "dlgImport";
    request.Filter =
        "Pontlista (*.csv;*.txt;*.dat;*.koo;*.pnt)|*.csv;*.txt;*.dat;*.koo;*.pnt|Minden fájl|*.*";
    request.Folder = DocumentFolder(Map);
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    if (files.empty()) return;
    const int32_t chosen = CbLayer->currentIndex() >= 0 ? CbLayer->currentData().toInt() : AllLayersItem;
    // Imported points go to the layer chosen in the filter, so they show up in the current list;
    // with every layer shown the map's default point layer is used.
    const int32_t layer = chosen != AllLayersItem ? chosen : Map->DefPointLayer;
    try {
        int32_t added = 0, updated = 0, skipped = 0;
        if (!ShowPointImport(*Map, files.front(), layer, added, updated, skipped, this)) return;
        MessageDlg(this,
                   fmt::format("Új pont: {}, frissített: {}, kihagyott sor: {}", added, updated, skipped),
                   mtInformation, mbOK);
        // The list is rebuilt before the owner is told of the change. Nothing in this handler
        // touches the form after the callback.
        RefreshList();
        if (OnMapChanged) OnMapChanged(this);
    } catch (const std::exception& e) {
        MessageDlg(this, std::string("Import hiba: ") + ExceptionText(e), mtError, mbOK);
    }
}

void TCoordForm::GridDblClick(QObject*) {
    const int row = Grid->CurrentDataRow();
    if (!Map || row < 0 || row >= static_cast<int>(RowIds.size()) || !OnShowObject) return;
    const int32_t id = RowIds[static_cast<size_t>(row)];
    if (id <= 0) return;
    // The object is looked up by id at the moment of the click. It may have been removed since the
    // list was built, and then nothing happens.
    if (TMapObject* o = Map->FindById(id)) OnShowObject(Map, o);
}

// Reuses the open window if there is one. For the same map its filters stay as they were; for
// another map BindMap resets them. The callbacks are replaced on each call, and the list is
// rebuilt before the window is shown, which also catches up with edits made while it was hidden.
void ShowCoordList(TMapDoc* map, TCoordShowObject onShowObject, TCoordMapChanged onMapChanged) {
    if (!Instance) {
        Instance = new TCoordForm(ToolWindowOwner());
        Instance->BindMap(map);
    } else if (Instance->Map != map) {
        Instance->BindMap(map);
    }
    TCoordForm* f = Instance;
    f->OnShowObject = std::move(onShowObject);
    f->OnMapChanged = std::move(onMapChanged);
    f->RefreshList();
    f->show();
    f->raise();
    f->activateWindow();
}

// Call this before the map is destroyed. The form is deleted at once instead of being closed, so
// no pointer to the map outlives the call. The shared pointer is cleared first, so the list cannot
// be reached while it is being torn down. It must not be called from code that still uses the form
// afterwards.
void CloseCoordListFor(TMapDoc* map) {
    if (!Instance || Instance->Map != map) return;
    TCoordForm* f = Instance;
    f->Map = nullptr;
    Instance = nullptr;
    delete f;
}

// Meant to be called after map edits. A hidden window is skipped to save the work, since
// ShowCoordList rebuilds the list anyway.
void RefreshCoordList() {
    if (Instance && Instance->isVisible() && Instance->Map) Instance->FollowMapChange();
}

TCoordForm* CoordListFormInstance() {
    return Instance;
}
