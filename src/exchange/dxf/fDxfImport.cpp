/*
 * Shows what a read DXF drawing contains and collects the choices for its import into the
 * TDxfImport object it was given. The constructor builds the pages, fills them from that object
 * and connects the signals last. Layer ticks, kind ticks, block settings and the code page are
 * written to the import object as soon as they change; the remaining options are checked and
 * stored together in OKClick. Grid rows follow the order of LayerInfos, KindInfos and BlockInfos,
 * so a row number is also the index there. The Loading flag silences handlers while code fills the
 * controls.
 */
#include "exchange/dxf/fDxfImport.h"

#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uIntSpinEdit.h"
#include "ui/uQtText.h"
#include "ui/uTextTone.h"
#include "ui/uTypedBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <unordered_set>

namespace {

// The text is what the user sees; the number travels as item data and ends up in Options.CodePage.
const std::pair<const char*, int32_t> CodePages[] = {{"ANSI_1250 – közép-európai (magyar)", 1250},
                                                     {"ANSI_1252 – nyugat-európai", 1252},
                                                     {"ANSI_1251 – cirill", 1251},
                                                     {"ANSI_1257 – balti", 1257},
                                                     {"ANSI_1254 – török", 1254},
                                                     {"ANSI_1253 – görög", 1253},
                                                     {"DOS852 – közép-európai (DOS)", 852},
                                                     {"DOS850 – nyugat-európai (DOS)", 850},
                                                     {"DOS437 – amerikai (DOS)", 437},
                                                     {"UTF-8", 65001}};
// The order has to match the values of TDxfBlockMode: the mode is cast to an index here and into
// cbMode, and BlockEdit casts the index back.
const char* const ModeNames[] = {"Jelkulcs", "Pont (attribútumokból)", "Szétbontás", "Kihagyás"};
const char* const NoTag = "(nincs)";
// UnitChange recognises the custom entry by this text, so no unit from DxfUnitFactors may carry
// the same name.
const char* const CustomUnit = "egyéni szorzó";

// As the user writes it: "10 000", "0,001".
bool ReadNumber(const QString& text, double& v) {
    return TryReadTypedFloat(text.toStdString(), v);
}

// Cells cannot be edited by typing, and sorting stays off as by Qt's default. Sorting would break
// the link between a row number and the index in the import object's lists.
QTableWidget* MakeGrid(QWidget* parent, const char* name, const QStringList& headers) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setColumnCount(static_cast<int>(headers.size()));
    g->setHorizontalHeaderLabels(headers);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// Creates the cell on first use and later changes only its text, so the same call serves filling
// and refreshing, and a check mark or picture in the cell survives. Alignment once set to the
// right stays, as a later call without it does not reset it.
void SetCell(QTableWidget* g, int row, int col, const std::string& text, bool right = false) {
    auto* item = g->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        g->setItem(row, col, item);
    }
    item->setText(Q(text));
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// A true colour takes precedence over the colour index; a negative TrueColor means the layer has
// none.
TColor LayerColour(const TDxfLayer& l) {
    return l.TrueColor >= 0 ? DxfTrueColor(l.TrueColor) : AciToRgb(l.Color);
}
} // namespace

// Gathers up to max different names and texts as raw bytes, in the order layers, text samples,
// blocks, styles. They are left undecoded so that the caller can show them again under another
// code page.
std::vector<std::string> CollectCodePageSamples(const TDxfImport& imp, int32_t max) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    auto keep = [&](std::string_view s) {
        if (static_cast<int32_t>(out.size()) >= max || s.empty()) return;
        // Pure ASCII text reads the same in the offered code pages and would help no one choose.
        // The cast matters where char is signed: the byte 0xE1 would be -31 there and would pass
        // for ASCII.
        if (std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; }))
            return;
        if (!seen.emplace(s).second) return;
        out.emplace_back(s);
    };
    for (const auto& l : imp.LayerInfos) keep(l->Name);
    for (const std::string& t : imp.TextSamples) {
        // keep already refuses anything beyond max; leaving the loop just saves walking through
        // the rest of a long text list.
        if (static_cast<int32_t>(out.size()) >= max) break;
        keep(t);
    }
    for (const auto& b : imp.BlockInfos) keep(b->Block->Name);
    for (const auto& s : imp.Dxf.Styles) keep(s->Name);
    return out;
}

TDxfImportForm::TDxfImportForm(TDxfImport& imp, QWidget* parent) : QDialog(parent), Imp(imp) {
    setObjectName("TDxfImportForm");
    setWindowTitle("DXF import");
    SetDesignedSize(this, QSize(820, 600));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Stays set until the form is filled, so BlockSelect, BlockEdit and UnitEdit do nothing on a
    // half-built form.
    Loading = true;
    const TDxfImportOptions& o = Imp.Options;

    auto* root = new QVBoxLayout(this);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    root->addWidget(lblInfo);
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    root->addWidget(Pages, 1);

    // ---- general page
    tsGeneral = new QWidget(Pages);
    tsGeneral->setObjectName("tsGeneral");
    auto* gl = new QVBoxLayout(tsGeneral);
    auto* gbCp = new QGroupBox("Kódlap (a DXF szövegek karakterkódolása)", tsGeneral);
    auto* cpl = new QVBoxLayout(gbCp);
    cbCodePage = new QComboBox(gbCp);
    cbCodePage->setObjectName("cbCodePage");
    for (const auto& [name, cp] : CodePages) cbCodePage->addItem(name, cp);
    int cpIndex = cbCodePage->findData(o.CodePage);
    // A code page outside the table gets an entry of its own, so opening the dialog and pressing
    // OK does not change it.
    if (cpIndex < 0) {
        cbCodePage->addItem(Q("Kódlap " + std::to_string(o.CodePage)), o.CodePage);
        cpIndex = cbCodePage->count() - 1;
    }
    cbCodePage->setCurrentIndex(cpIndex);
    cpl->addWidget(cbCodePage);
    cpl->addWidget(new QLabel("Ellenőrizze az ékezetes betűket a mintákon:", gbCp));
    lbSamples = new QListWidget(gbCp);
    lbSamples->setObjectName("lbSamples");
    cpl->addWidget(lbSamples);
    gl->addWidget(gbCp);

    auto* gbUnit = new QGroupBox("A rajz mértékegysége", tsGeneral);
    auto* ul = new QVBoxLayout(gbUnit);
    auto* urow = new QHBoxLayout;
    urow->addWidget(new QLabel("Egy rajzi egység:", gbUnit));
    cbUnit = new QComboBox(gbUnit);
    cbUnit->setObjectName("cbUnit");
    cbUnit->setToolTip(
        "A rajz koordinátáinak mértékegysége; az import méterbe számítja át. A rajz fejlécében "
        "megadott egység gyakran nem a valódi: a lenti kiterjedésen ellenőrizhető.");
    for (const TDxfUnit& u : DxfUnitFactors()) cbUnit->addItem(u.Name, u.Factor);
    // The 0.0 is a mere placeholder: UnitChange returns before it would read the data of this
    // entry.
    cbUnit->addItem(CustomUnit, 0.0);
    const std::string unitName = UnitNameForFactor(o.UnitFactor);
    // A factor without a unit name selects the last entry, the custom one, and only then can the
    // factor box be edited.
    cbUnit->setCurrentIndex(unitName.empty() ? cbUnit->count() - 1 : cbUnit->findText(Q(unitName)));
    urow->addWidget(cbUnit);
    edUnit = new QLineEdit(Q(FormatFloatInv(o.UnitFactor, 9)), gbUnit);
    edUnit->setObjectName("edUnit");
    edUnit->setToolTip("Egy rajzi egység hossza méterben (egyéni szorzónál írható).");
    edUnit->setEnabled(unitName.empty());
    urow->addWidget(edUnit);
    urow->addWidget(new QLabel("m", gbUnit));
    ul->addLayout(urow);
    std::string hdr = "A rajz fejléce szerint: " + InsUnitsName(Imp.Dxf.InsUnits);
    if (!UnitNameForFactor(Imp.SuggestedUnit).empty())
        hdr += "; a rajz alapján javasolt: " + UnitNameForFactor(Imp.SuggestedUnit);
    lblUnitHdr = new QLabel(Q(hdr), gbUnit);
    lblUnitHdr->setObjectName("lblUnitHdr");
    SetTextTone(lblUnitHdr, ttHint);
    lblExtent = new QLabel(gbUnit);
    lblExtent->setObjectName("lblExtent");
    lblCorner = new QLabel(gbUnit);
    lblCorner->setObjectName("lblCorner");
    ul->addWidget(lblUnitHdr);
    ul->addWidget(lblExtent);
    ul->addWidget(lblCorner);
    gl->addWidget(gbUnit);

    auto* gbScale = new QGroupBox("Méretarány és pontosság", tsGeneral);
    auto* sl = new QFormLayout(gbScale);
    cbScale = new QComboBox(gbScale);
    cbScale->setObjectName("cbScale");
    cbScale->setEditable(true);
    for (const char* s : {"100", "200", "250", "500", "1000", "2000", "4000", "5000", "10000"})
        cbScale->addItem(s);
    cbScale->setEditText(Q(FormatFloatInv(std::round(o.Scale), 0)));
    lblScaleHint = new QLabel(gbScale);
    lblScaleHint->setObjectName("lblScaleHint");
    SetTextTone(lblScaleHint, ttHint);
    sl->addRow("A térkép méretaránya 1:", cbScale);
    sl->addRow("", lblScaleHint);
    // Options hold metres, the box shows millimetres: 0.005 appears as 5. OKClick divides by 1000
    // on the way back, and the arc deviation below works the same way.
    edTol = new QLineEdit(Q(FormatFloatInv(o.MergeTol * 1000, 2)), gbScale);
    edTol->setObjectName("edTol");
    edTol->setToolTip(
        "Az ennél közelebbi töréspontok (vonalvégek, ívvégek, körközéppontok) egy pontba kerülnek.");
    sl->addRow("Töréspontok egyesítése (mm):", edTol);
    edArcErr = new QLineEdit(Q(FormatFloatInv(o.ArcDeviation * 1000, 2)), gbScale);
    edArcErr->setObjectName("edArcErr");
    edArcErr->setToolTip(
        "A töréspontokkal közelített ívek (vonalláncok íves szakaszai, ellipszisek) legnagyobb "
        "eltérése.");
    sl->addRow("Ívek közelítése, eltérés (mm):", edArcErr);
    gl->addWidget(gbScale);

    auto* gbConv = new QGroupBox("Átalakítás", tsGeneral);
    auto* cl = new QVBoxLayout(gbConv);
    // Two columns: in one the page grows past the height a dialog gets at its first show (two
    // thirds of a 1200-pixel screen), and the boxes are squeezed below their text.
    auto* checks = new QGridLayout;
    cl->addLayout(checks);
    int checkCount = 0;
    // Places the boxes row by row in two columns: the third one has checkCount 2 and goes to row
    // 1, column 0. A null hint leaves the box without a tooltip.
    auto check = [&](const char* name, const char* text, bool on, const char* hint) {
        auto* c = new QCheckBox(text, gbConv);
        c->setObjectName(name);
        c->setChecked(on);
        if (hint) c->setToolTip(hint);
        checks->addWidget(c, checkCount / 2, checkCount % 2);
        ++checkCount;
        return c;
    };
    chkVertexLayer =
        check("chkVertexLayer", "Töréspontok külön pontrétegen („Töréspontok”)", o.VertexLayer,
              "A vonalak, ívek, körök technikai pontjai (pontszám nélkül) egy külön, címkék nélküli "
              "pontrétegre kerülnek; különben az elem saját rétegére.");
    chkPolygon = check("chkPolygon", "Zárt vonalláncok poligonná alakítása", o.ClosedAsPolygon, nullptr);
    chkBulgeArcs =
        check("chkBulgeArcs", "Vonalláncok íves szakaszai ív objektumként", o.BulgeArcs,
              "Bekapcsolva a vonallánc az íveknél darabokra bomlik (vonalláncok + ívek); kikapcsolva az "
              "ívet töréspontok közelítik. A poligonná alakított zárt vonalláncoknál mindig közelítés.");
    chkKeepZ = check("chkKeepZ", "Magasság (Z) átvétele a pontokra", o.KeepZ, nullptr);
    chkEntityStyles =
        check("chkEntityStyles", "Elemek egyedi színe, vonaltípusa, vastagsága", o.EntityStyles,
              "A rétegtől eltérő megjelenés a DXF tábla mezőibe kerül (SZIN, VONALTIPUS, VASTAGSAG), "
              "a rétegeken stílusszabály jeleníti meg.");
    chkHideOff = check("chkHideOff", "Kikapcsolt / fagyasztott rétegek rejtve", o.HideOffLayers, nullptr);
    chkEmptyLayers = check("chkEmptyLayers", "Üres rétegek létrehozása", o.EmptyLayers, nullptr);
    auto* shx = new QHBoxLayout;
    shx->addWidget(new QLabel("SHX betűtípus helyett:", gbConv));
    edShx = new QLineEdit(Q(o.ShxFont), gbConv);
    edShx->setObjectName("edShx");
    edShx->setToolTip("Az SHX (AutoCAD saját) betűtípusú stílusok helyett ez a TrueType betűtípus.");
    shx->addWidget(edShx);
    cl->addLayout(shx);
    gl->addWidget(gbConv);
    auto* note = new QLabel(
        "A méretarány a feliratok, jelkulcsok és vonalminták papír-mm-es méretét adja: a rajz (méterbe "
        "átszámított) feliratmagassága ezen a méretarányon lesz azonos a rajzéval. Pontot a „Blokkok” lapon "
        "a "
        "pontszám / pontkód / magasság attribútumot hordozó blokkokból lehet létrehozni.",
        tsGeneral);
    note->setWordWrap(true);
    SetTextTone(note, ttHint);
    gl->addWidget(note);
    Pages->addTab(tsGeneral, "Általános");

    // ---- layers page
    tsLayers = new QWidget(Pages);
    tsLayers->setObjectName("tsLayers");
    auto* ll = new QVBoxLayout(tsLayers);
    gLayers = MakeGrid(tsLayers, "gLayers", {"Import", "DXF réteg", "Elemek", "Szín", "Állapot"});
    ll->addWidget(gLayers);
    auto* lb = new QHBoxLayout;
    for (auto [text, fn] :
         {std::pair{"Mind", &TDxfImportForm::LayersAll}, std::pair{"Egyik sem", &TDxfImportForm::LayersNone},
          std::pair{"Csak a nem üresek", &TDxfImportForm::LayersUsed}}) {
        auto* b = new QPushButton(text, tsLayers);
        connect(b, &QPushButton::clicked, this, fn);
        lb->addWidget(b);
    }
    lb->addStretch();
    ll->addLayout(lb);
    Pages->addTab(tsLayers, "Rétegek");

    tsKinds = new QWidget(Pages);
    tsKinds->setObjectName("tsKinds");
    auto* kl = new QVBoxLayout(tsKinds);
    gKinds = MakeGrid(tsKinds, "gKinds", {"Import", "Elemtípus", "Darab", "Átalakítás"});
    kl->addWidget(gKinds);
    Pages->addTab(tsKinds, "Elemtípusok");

    // ---- blocks page
    tsBlocks = new QWidget(Pages);
    tsBlocks->setObjectName("tsBlocks");
    auto* bl = new QVBoxLayout(tsBlocks);
    gBlocks = MakeGrid(tsBlocks, "gBlocks", {"Blokk", "Elemek", "Beszúrás", "Attribútumok", "Átalakítás"});
    bl->addWidget(gBlocks, 1);
    lblBlock = new QLabel(tsBlocks);
    lblBlock->setObjectName("lblBlock");
    lblBlock->setWordWrap(true);
    bl->addWidget(lblBlock);
    auto* bf = new QFormLayout;
    cbMode = new QComboBox(tsBlocks);
    cbMode->setObjectName("cbMode");
    for (const char* m : ModeNames) cbMode->addItem(m);
    bf->addRow("Átalakítás:", cbMode);
    seMaxElems = new TIntSpinEdit(tsBlocks);
    seMaxElems->setObjectName("seMaxElems");
    seMaxElems->setRange(1, 100000);
    // Limits the option to the spin box's range, so a value of 0 is shown, and stored on OK, as 1.
    seMaxElems->setValue(std::clamp(o.MaxSymbolElements, 1, 100000));
    seMaxElems->setToolTip("A több elemből álló blokkok jelkulcs helyett szétbontva kerülnek a térképre.");
    bf->addRow("Jelkulcs legfeljebb ennyi elemből:", seMaxElems);
    chkAttribTexts = new QCheckBox("Blokk-attribútumok feliratként", tsBlocks);
    chkAttribTexts->setObjectName("chkAttribTexts");
    chkAttribTexts->setChecked(o.AttribTexts);
    bf->addRow("", chkAttribTexts);
    auto tagCombo = [&](const char* name, const char* label) {
        auto* c = new QComboBox(tsBlocks);
        c->setObjectName(name);
        bf->addRow(label, c);
        // activated fires on a user's choice only, so refilling these boxes in BlockSelect does
        // not come back as an edit.
        connect(c, &QComboBox::activated, this, &TDxfImportForm::BlockEdit);
        return c;
    };
    cbTagNo = tagCombo("cbTagNo", "Pontszám:");
    cbTagCode = tagCombo("cbTagCode", "Pontkód:");
    cbTagZ = tagCombo("cbTagZ", "Magasság:");
    cbTagDesc = tagCombo("cbTagDesc", "Leírás:");
    bl->addLayout(bf);
    Pages->addTab(tsBlocks, "Blokkok");

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("Importálás", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    auto* cancel = buttons->addButton("Mégse", QDialogButtonBox::RejectRole);
    cancel->setObjectName("btnCancel");
    connect(ok, &QPushButton::clicked, this, &TDxfImportForm::OKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    root->addWidget(buttons);

    // ---- filling
    const std::string ext = UpperAscii(std::filesystem::path(Imp.Dxf.FileName).extension().string());
    setWindowTitle(Q((ext.size() > 1 ? ext.substr(1, 3) : std::string("DXF")) + " import – " +
                     std::filesystem::path(Imp.Dxf.FileName).filename().string()));
    int64_t entities = 0;
    for (const auto& k : Imp.KindInfos) entities += k->Count;
    lblInfo->setText(Q("AutoCAD verzió: " + Imp.DecodeText(Imp.Dxf.AcadVer) + ", kódlap a fejlécben: " +
                       Imp.DecodeText(Imp.Dxf.DwgCodePage) + "; " + std::to_string(entities) + " elem, " +
                       std::to_string(Imp.LayerInfos.size()) + " réteg, " +
                       std::to_string(Imp.BlockInfos.size()) + " blokk, " + std::to_string(Imp.TextCount) +
                       " felirat.\nA DXF import mindig új térképet hoz létre; minden DXF rétegből „bármilyen "
                       "geometriájú” réteg lesz."));
    // Filling has to wait until the pages are built: UpdateUnitInfo reads cbScale, and
    // FillBlockRow reaches seMaxElems through ModeText.
    UpdateUnitInfo(o.UnitFactor);
    FillSamples();
    FillLayers();
    FillKinds();
    gBlocks->setRowCount(static_cast<int>(Imp.BlockInfos.size()));
    for (int r = 0; r < gBlocks->rowCount(); ++r) FillBlockRow(r);
    if (gBlocks->rowCount() > 0) gBlocks->setCurrentCell(0, 0);
    Pages->setCurrentIndex(0);

    connect(cbCodePage, &QComboBox::activated, this, &TDxfImportForm::CodePageChange);
    connect(cbUnit, &QComboBox::activated, this, &TDxfImportForm::UnitChange);
    connect(edUnit, &QLineEdit::textChanged, this, &TDxfImportForm::UnitEdit);
    connect(cbMode, &QComboBox::activated, this, &TDxfImportForm::BlockEdit);
    connect(gBlocks, &QTableWidget::currentCellChanged, this, &TDxfImportForm::BlockSelect);
    // The limit decides whether a symbol block is listed as exploded, so a new value can change
    // the text of any block row. The option itself is not written before OK.
    connect(seMaxElems, &QSpinBox::valueChanged, this, [this] {
        for (int r = 0; r < gBlocks->rowCount(); ++r) FillBlockRow(r);
    });
    for (QTableWidget* g : {gLayers, gKinds}) {
        connect(g, &QTableWidget::cellClicked, this,
                [this, g](int row, int col) { GridMouseUp(g, row, col); });
        // The filter sees the space key before the grid does, which lets GridKeyDown replace the
        // grid's own handling of it.
        g->installEventFilter(this);
    }
    Loading = false;
    // The first block was selected before the signal was connected, and BlockSelect returns at
    // once while Loading is set. The call therefore comes here, after the flag is cleared.
    BlockSelect();
}

// The caller owns the returned form, also when a parent is given, so the form has to be destroyed
// before its parent.
std::unique_ptr<TDxfImportForm> TDxfImportForm::CreateFor(TDxfImport& imp, QWidget* parent) {
    return std::make_unique<TDxfImportForm>(imp, parent);
}

// Decodes the raw samples with the current code page, at most 40 of them; without any non-ASCII
// text a single line says so.
void TDxfImportForm::FillSamples() {
    lbSamples->clear();
    const auto samples = CollectCodePageSamples(Imp, 40);
    for (const std::string& s : samples) lbSamples->addItem(Q(Imp.DecodeText(s)));
    if (samples.empty()) lbSamples->addItem("(a fájlban nincs ékezetes szöveg)");
}

// The cell text "1" or "0" holds the state that ToggleRow reads, and the check mark shows it.
// SetCell has to come first because it creates the item used on the next line.
void TDxfImportForm::SetImportCell(QTableWidget* grid, int row, bool on) {
    SetCell(grid, row, 0, on ? "1" : "0");
    grid->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TDxfImportForm::FillLayers() {
    gLayers->setRowCount(static_cast<int>(Imp.LayerInfos.size()));
    for (int r = 0; r < gLayers->rowCount(); ++r) {
        const TDxfLayerInfo& l = *Imp.LayerInfos[static_cast<size_t>(r)];
        SetImportCell(gLayers, r, l.Import);
        SetCell(gLayers, r, 1, Imp.DecodeText(l.Name));
        SetCell(gLayers, r, 2, std::to_string(l.Count), true);
        std::string state;
        // Without a layer-table record there is neither a colour nor an on/off state to show, just
        // the note that the table lacks the layer.
        if (!l.DxfLayer) {
            state = "nincs a rétegtáblában";
        } else {
            // In DXF a negative colour number means the layer is off, and bit 1 of the flags means
            // frozen. A layer with both reads "kikapcsolt, fagyasztott".
            if (l.DxfLayer->Color < 0) state = "kikapcsolt";
            if (l.DxfLayer->Flags & 1) state += std::string(state.empty() ? "" : ", ") + "fagyasztott";
        }
        SetCell(gLayers, r, 4, state);
        GridDrawCell(gLayers, r, 3);
    }
}

void TDxfImportForm::FillKinds() {
    gKinds->setRowCount(static_cast<int>(Imp.KindInfos.size()));
    for (int r = 0; r < gKinds->rowCount(); ++r) {
        const TDxfKindInfo& k = *Imp.KindInfos[static_cast<size_t>(r)];
        SetImportCell(gKinds, r, k.Import);
        SetCell(gKinds, r, 1, k.Name);
        SetCell(gKinds, r, 2, std::to_string(k.Count), true);
        SetCell(gKinds, r, 3, DxfKindDescription(k.Name));
    }
}

// Describes what will happen to the block, which can differ from its stored mode. With a limit of
// 100, a symbol block of 150 elements reads as exploded although Mode stays bmSymbol; raising the
// limit to 150 turns it back into a symbol.
std::string TDxfImportForm::ModeText(const TDxfBlockInfo& b) const {
    if (b.Mode == TDxfBlockMode::bmPoint)
        return "Pont (" + Imp.DecodeText(b.NumberTag) + " / " + Imp.DecodeText(b.CodeTag) + " / " +
               Imp.DecodeText(b.HeightTag) + ")";
    if (b.Mode == TDxfBlockMode::bmSymbol && b.ElementCount > seMaxElems->value())
        return "Szétbontás (túl nagy jelkulcsnak)";
    if (b.Mode == TDxfBlockMode::bmSymbol && b.ElementCount == 0) return "Jelkulcs (üres: csak attribútumok)";
    return ModeNames[static_cast<int>(b.Mode)];
}

void TDxfImportForm::FillBlockRow(int row) {
    const TDxfBlockInfo& b = *Imp.BlockInfos[static_cast<size_t>(row)];
    SetCell(gBlocks, row, 0, Imp.DecodeText(b.Block->Name));
    std::string elems = std::to_string(b.ElementCount);
    // The count in brackets is shown only when there is something to count: 12 elements and 3
    // others read "12 (+3)".
    if (b.OtherCount > 0) elems += " (+" + std::to_string(b.OtherCount) + ")";
    SetCell(gBlocks, row, 1, elems, true);
    SetCell(gBlocks, row, 2, std::to_string(b.InsertCount), true);
    std::string tags;
    for (const std::string& t : b.Tags) tags += (tags.empty() ? "" : ", ") + Imp.DecodeText(t);
    SetCell(gBlocks, row, 3, tags);
    SetCell(gBlocks, row, 4, ModeText(b));
}

// Null when no row is current, as in a drawing without blocks, so callers have to test the result.
TDxfBlockInfo* TDxfImportForm::CurrentBlock() const {
    const int r = gBlocks->currentRow();
    if (r < 0 || r >= static_cast<int>(Imp.BlockInfos.size())) return nullptr;
    return Imp.BlockInfos[static_cast<size_t>(r)].get();
}

// Shows the drawing's size and corner under factor f and lets the scale follow the new suggestion
// as long as the box still holds the old one. If 1000 was suggested and is still there, a new
// suggestion of 500 replaces it; a typed 2000 stays.
void TDxfImportForm::UpdateUnitInfo(double f) {
    std::string oldSuggestion;
    if (LastFactor > 0) oldSuggestion = FormatFloatInv(Imp.SuggestScale(LastFactor), 0);
    // The old suggestion has to be worked out before this line overwrites the factor it rests on.
    // OKClick also takes its factor from LastFactor when a listed unit is chosen.
    LastFactor = f;
    const std::string suggestion = FormatFloatInv(Imp.SuggestScale(f), 0);
    if (!oldSuggestion.empty() && Trim(cbScale->currentText().toStdString()) == oldSuggestion)
        cbScale->setEditText(Q(suggestion));
    lblScaleHint->setText(Q("(a feliratmagasságok alapján javasolt: 1:" + suggestion + ")"));
    // An empty extent has no usable corners, so the labels say that or go blank instead of showing
    // numbers.
    if (BoxIsEmpty(Imp.Extent)) {
        lblExtent->setText("A rajz kiterjedése nem állapítható meg.");
        lblCorner->clear();
        return;
    }
    // The extent is in drawing units and f turns it into metres: a width of 250000 with the factor
    // 0.001 gives 250 m.
    const TBBox& e = Imp.Extent;
    lblExtent->setText(Q("A rajz mérete ezzel az egységgel: " + FormatDecimal((e.MaxX - e.MinX) * f) + " × " +
                         FormatDecimal((e.MaxY - e.MinY) * f) + " m"));
    lblCorner->setText(Q("Bal alsó sarok: " + FormatDecimal(e.MinX * f) + "; " + FormatDecimal(e.MinY * f)));
}

void TDxfImportForm::UnitChange() {
    const int i = cbUnit->currentIndex();
    if (i < 0) return;
    const bool custom = cbUnit->currentText() == CustomUnit;
    edUnit->setEnabled(custom);
    // The box keeps the factor of the unit chosen before, which gives the user a starting value to
    // change; nothing has to be recomputed yet.
    if (custom) return;
    const double f = cbUnit->currentData().toDouble();
    const bool was = Loading;
    // Keeps the text change from reaching UpdateUnitInfo through UnitEdit. The box shows nine
    // decimals at most, while the call below gets the factor from the list unrounded.
    Loading = true;
    edUnit->setText(Q(FormatFloatInv(f, 9)));
    Loading = was;
    UpdateUnitInfo(f);
}

// Runs at each keystroke, so text that is no positive number yet is passed over and the labels
// keep the last good factor. OKClick is where a bad value gets its message.
void TDxfImportForm::UnitEdit() {
    if (Loading || !edUnit->isEnabled()) return;
    double f = 0;
    if (ReadNumber(edUnit->text(), f) && f > 0) UpdateUnitInfo(f);
}

// The new code page has to be stored before the refills, since they decode the names again. It
// takes effect at once, and cancelling the dialog does not restore the former one.
void TDxfImportForm::CodePageChange() {
    Imp.Options.CodePage = cbCodePage->currentData().toInt();
    FillSamples();
    for (int r = 0; r < gLayers->rowCount(); ++r)
        SetCell(gLayers, r, 1, Imp.DecodeText(Imp.LayerInfos[static_cast<size_t>(r)]->Name));
    for (int r = 0; r < gBlocks->rowCount(); ++r) FillBlockRow(r);
    BlockSelect();
}

// Loads the details of the current block into the controls under the grid. Without a block they
// are emptied and disabled.
void TDxfImportForm::BlockSelect() {
    if (Loading) return;
    const TDxfBlockInfo* b = CurrentBlock();
    const bool was = Loading;
    Loading = true;
    for (QComboBox* c : {cbTagNo, cbTagCode, cbTagZ, cbTagDesc}) c->clear();
    if (!b) {
        lblBlock->setText("(a fájlban nincs blokk)");
        cbMode->setEnabled(false);
        for (QComboBox* c : {cbTagNo, cbTagCode, cbTagZ, cbTagDesc}) c->setEnabled(false);
        Loading = was;
        return;
    }
    lblBlock->setText(Q("„" + Imp.DecodeText(b->Block->Name) + "”: " + std::to_string(b->ElementCount) +
                        " jelkulcselem, " + std::to_string(b->InsertCount) +
                        " beszúrás a rajzon, a jellemző beszúrási méretarány " +
                        FormatFloatInv(b->InsertScale, 4) + "."));
    cbMode->setCurrentIndex(static_cast<int>(b->Mode));
    cbMode->setEnabled(true);
    const std::pair<QComboBox*, const std::string*> tags[] = {{cbTagNo, &b->NumberTag},
                                                              {cbTagCode, &b->CodeTag},
                                                              {cbTagZ, &b->HeightTag},
                                                              {cbTagDesc, &b->DescTag}};
    for (const auto& [c, tag] : tags) {
        c->addItem(NoTag, QString());
        // The visible text is decoded, but the item data keeps the tag's raw bytes. Matching below
        // and storing in BlockEdit use those bytes, so a tag is still found after the code page
        // changes.
        for (const std::string& t : b->Tags) c->addItem(Q(Imp.DecodeText(t)), QByteArray::fromStdString(t));
        // Index 0 is the "no tag" entry, which also stays selected when the stored tag is empty or
        // not among the block's tags.
        int idx = 0;
        for (int i = 1; i < c->count(); ++i)
            if (c->itemData(i).toByteArray().toStdString() == *tag) idx = i;
        c->setCurrentIndex(idx);
        c->setEnabled(b->Mode == TDxfBlockMode::bmPoint);
    }
    Loading = was;
}

// The explicit call is needed because the grid sends no signal when the requested cell is already
// the current one.
void TDxfImportForm::ShowBlockRow(int row) {
    gBlocks->setCurrentCell(row, 0);
    BlockSelect();
}

// Copies the mode and the four tags from the controls into the current block, then rewrites its
// row, whose last column depends on them.
void TDxfImportForm::BlockEdit() {
    if (Loading) return;
    TDxfBlockInfo* b = CurrentBlock();
    if (!b) return;
    b->Mode = static_cast<TDxfBlockMode>(std::clamp(cbMode->currentIndex(), 0, 3));
    auto tagOf = [](QComboBox* c) {
        // The first entry, or no selection at all, gives an empty tag; the others give back the
        // raw bytes put there by BlockSelect.
        return c->currentIndex() <= 0 ? std::string() : c->currentData().toByteArray().toStdString();
    };
    b->NumberTag = tagOf(cbTagNo);
    b->CodeTag = tagOf(cbTagCode);
    b->HeightTag = tagOf(cbTagZ);
    b->DescTag = tagOf(cbTagDesc);
    FillBlockRow(gBlocks->currentRow());
    // Tags matter for point blocks only. In the other modes the boxes are disabled but keep their
    // choice, so going back to point mode finds the tags unchanged.
    for (QComboBox* c : {cbTagNo, cbTagCode, cbTagZ, cbTagDesc})
        c->setEnabled(b->Mode == TDxfBlockMode::bmPoint);
}

void TDxfImportForm::ToggleRow(QTableWidget* grid, int row) {
    if (row < 0 || row >= grid->rowCount()) return;
    // The old state is read from the text, not from the check mark: on a click Qt may have flipped
    // the mark itself before this runs, and reading it would undo the click.
    const bool on = !(grid->item(row, 0) && grid->item(row, 0)->text() == "1");
    bool stored = on;
    if (grid == gLayers) {
        Imp.LayerInfos[static_cast<size_t>(row)]->Import = on;
    } else if (grid == gKinds) {
        TDxfKindInfo& k = *Imp.KindInfos[static_cast<size_t>(row)];
        // An unsupported kind cannot be switched on. The cell is then set from the stored value,
        // which also clears a mark that the click has just put there.
        k.Import = on && k.Supported;
        stored = k.Import;
    } else {
        return;
    }
    SetImportCell(grid, row, stored);
}

// Only the first column toggles; a click elsewhere just selects the row.
void TDxfImportForm::GridMouseUp(QTableWidget* grid, int row, int column) {
    if (column == 0) ToggleRow(grid, row);
}

// True means the key was used up. The current row toggles whichever of its columns is current,
// unlike with a mouse click.
bool TDxfImportForm::GridKeyDown(QTableWidget* grid, int key) {
    if (key != Qt::Key_Space) return false;
    ToggleRow(grid, grid->currentRow());
    return true;
}

// Draws the layer's colour swatch once, as a picture stored in the cell, so the grid repaints it
// without further calls. Other grids and columns are ignored.
void TDxfImportForm::GridDrawCell(QTableWidget* grid, int row, int column) {
    if (grid != gLayers || column != 3) return;
    const TDxfLayer* l = Imp.LayerInfos[static_cast<size_t>(row)]->DxfLayer;
    // Creates the item that receives the picture at the end; a layer missing from the layer table
    // keeps this empty cell.
    SetCell(grid, row, 3, "");
    if (!l) return;
    const TColor c = LayerColour(*l);
    QPixmap pm(40, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::gray);
    // TColor has red in the lowest byte, so 0x0000FF gives a red swatch.
    p.setBrush(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    p.drawRect(6, 4, 40 - 13, 20 - 9);
    p.end();
    grid->item(row, 3)->setData(Qt::DecorationRole, pm);
}

void TDxfImportForm::LayersAll() {
    for (int r = 0; r < gLayers->rowCount(); ++r) {
        Imp.LayerInfos[static_cast<size_t>(r)]->Import = true;
        SetImportCell(gLayers, r, true);
    }
}

void TDxfImportForm::LayersNone() {
    for (int r = 0; r < gLayers->rowCount(); ++r) {
        Imp.LayerInfos[static_cast<size_t>(r)]->Import = false;
        SetImportCell(gLayers, r, false);
    }
}

// Sets each layer by its element count, so it also unticks empty layers that were ticked before
// and ticks used ones that were not.
void TDxfImportForm::LayersUsed() {
    for (int r = 0; r < gLayers->rowCount(); ++r) {
        TDxfLayerInfo& l = *Imp.LayerInfos[static_cast<size_t>(r)];
        l.Import = l.Count > 0;
        SetImportCell(gLayers, r, l.Import);
    }
}

// Swallows the key when GridKeyDown used it; otherwise the grid could flip the check mark a second
// time. Other events go on to QDialog.
bool TDxfImportForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == gLayers || watched == gKinds))
        if (GridKeyDown(static_cast<QTableWidget*>(watched), static_cast<QKeyEvent*>(event)->key()))
            return true;
    return QDialog::eventFilter(watched, event);
}

// Brings the page forward first, so the user sees the wrong box behind the message. The focus is
// set after the message closes, as the message box takes it while open. The result is false in
// each case.
bool TDxfImportForm::Fail(QWidget* page, QWidget* focus, const char* msg) {
    Pages->setCurrentWidget(page);
    MessageDlg(this, msg, mtError, mbOK);
    if (focus) focus->setFocus();
    return false;
}

// Checks the values one after another and stops at the first bad one. Options are written only
// after the last check, so a refused OK leaves these options as they were and the dialog open.
void TDxfImportForm::OKClick() {
    if (!TypedBoxesRead(this)) return;
    // For a listed unit this is the exact factor. The text box, rounded to nine decimals, is read
    // only when the custom unit makes it editable.
    double factor = LastFactor;
    if (edUnit->isEnabled() && (!ReadNumber(edUnit->text(), factor) || !(factor > 0))) {
        Fail(tsGeneral, edUnit,
             "Hibás mértékegység-szorzó (pozitív szám kell: egy rajzi egység hossza méterben).");
        return;
    }
    double scale = 0, tol = 0, arc = 0;
    // The negated comparison refuses NaN too, which a plain scale < 1 would let through. The
    // checks below are written the same way; the merge tolerance may be 0, the arc deviation may
    // not.
    if (!ReadNumber(cbScale->currentText(), scale) || !(scale >= 1)) {
        Fail(tsGeneral, cbScale, "Hibás méretarány.");
        return;
    }
    if (!ReadNumber(edTol->text(), tol) || !(tol >= 0)) {
        Fail(tsGeneral, edTol, "Hibás egyesítési tűrés.");
        return;
    }
    if (!ReadNumber(edArcErr->text(), arc) || !(arc > 0)) {
        Fail(tsGeneral, edArcErr, "Hibás ívközelítési eltérés (pozitív szám kell).");
        return;
    }
    // none_of is true for an empty list, so a drawing without layers is refused here as well.
    if (std::none_of(Imp.LayerInfos.begin(), Imp.LayerInfos.end(), [](const auto& l) { return l->Import; })) {
        Fail(tsLayers, nullptr, "Nincs kiválasztott réteg.");
        return;
    }
    TDxfImportOptions& o = Imp.Options;
    o.Scale = scale;
    o.UnitFactor = factor;
    // Back from millimetres to metres: 5 in the box is stored as 0.005.
    o.MergeTol = tol / 1000;
    o.ArcDeviation = arc / 1000;
    o.VertexLayer = chkVertexLayer->isChecked();
    o.ClosedAsPolygon = chkPolygon->isChecked();
    o.BulgeArcs = chkBulgeArcs->isChecked();
    o.KeepZ = chkKeepZ->isChecked();
    o.EntityStyles = chkEntityStyles->isChecked();
    o.HideOffLayers = chkHideOff->isChecked();
    o.EmptyLayers = chkEmptyLayers->isChecked();
    o.AttribTexts = chkAttribTexts->isChecked();
    o.MaxSymbolElements = seMaxElems->value();
    const std::string shx = Trim(edShx->text().toStdString());
    // An emptied box keeps the font set before, so the option is not overwritten with an empty
    // name.
    if (!shx.empty()) o.ShxFont = shx;
    accept();
}

// True after an accepted OK, when imp.Options holds the checked values. After a cancel, imp still
// carries the ticks, block settings and code page changed while the dialog was open.
bool ShowDxfImportDialog(TDxfImport& imp, QWidget* parent) {
    TDxfImportForm form(imp, parent);
    return ExecModal(form) == mrOK;
}
