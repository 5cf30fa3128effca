// The batch edit dialog: its pages, previews, enabling and the apply.
#include "edit/fBatchEdit.h"

#include "construct/fDistLabel.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uSymbolField.h"
#include "ui/uTextTone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {
// Limits only the rows shown in the grid. UpdateTextPreview goes on counting past it, so with 350
// changed texts the grid lists 200 and the label still says 350.
constexpr int32_t PreviewRows = 200;

std::string S(const QString& s) {
    return s.toStdString();
}
// The find and replace boxes are deliberately not read through this helper, because leading and
// trailing spaces matter there.
std::string BoxText(const QLineEdit* box) {
    return Trim(S(box->text()));
}
// Trimmed, with "," read as ".".
bool ReadDecimal(const QLineEdit* box, double& v) {
    std::string s = BoxText(box);
    // A comma is always a decimal sign here, never a thousands separator: "12,5" is read as 12.5
    // and "1,234" as 1.234.
    for (char& c : s)
        if (c == ',') c = '.';
    return TryStrToFloatInv(s, v);
}
// Qt reports -1 for a combo without a selection. Raising it to 0 keeps the casts to the option
// enums inside their range.
int32_t IndexOr0(const QComboBox* cb) {
    return std::max(cb->currentIndex(), 0);
}
// Lowers the first letter only, so that a page caption can stand in the middle of the result
// message of Apply.
std::string Lower(const char* caption) {
    std::string s = caption;
    // The captions begin with an ASCII letter or with "Í".
    if (s.starts_with("Í")) return "í" + s.substr(std::string("Í").size());
    // tolower is undefined for negative values other than EOF, and char may be signed, hence the
    // cast. A first letter outside ASCII needs its own branch like the one above, since this line
    // sees a single UTF-8 byte.
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

// "Pont [3]": the page caption with its object count.
QString PageCaption(int32_t page, size_t n) {
    return Q(std::string(BatchKindCaptions[static_cast<size_t>(page)]) + " [" + std::to_string(n) + "]");
}

// One "relation" of a page: extend or narrow the selection by objects of another kind. Kind has a
// numbering of its own and is not a page index: 0 points, 1 polylines, 2 polygons, 3 arcs, 4
// texts, 5 symbols, whereas page 1 is the text page.
struct TRelationDef {
    int32_t Page;
    int32_t Kind;
    const char* Label;
    const char* Name; // the part between "btnRel" and "Add"/"Del"
};
// Page and Kind are packed into each button's tag as page * 100 + kind * 2 + direction, so a Kind
// has to stay below 50 or it would run into the next page's tags.
constexpr TRelationDef RelationDefs[] = {
    {0, 1, "Vonalláncok", "P1"}, {0, 2, "Poligonok", "P2"}, {0, 3, "Ívek", "P3"},   {0, 4, "Feliratok", "P4"},
    {0, 5, "Jelkulcsok", "P5"},  {1, 0, "Pontok", "T0"},    {2, 0, "Pontok", "S0"}, {3, 0, "Pontok", "L0"},
    {4, 0, "Pontok", "A0"},      {5, 0, "Pontok", "C0"},
};
// One letter for each page, in page order. It becomes part of the widget names (TabP, ChkPLayer,
// edPRelTol), so a new page kind needs a letter here as well.
constexpr const char* PageLetters = "PTSLAC";
} // namespace

// Only builds the widgets. The map and the objects arrive with Prepare, and until then the OK
// button stays disabled.
TBatchEditForm::TBatchEditForm(QWidget* parent) : QDialog(parent) {
    setObjectName("BatchEditForm");
    setWindowTitle("Csoportos módosítás");
    BuildPages();
}

TBatchEditForm::~TBatchEditForm() {
    FormDestroy();
}

// The page an object belongs to, or -1 for null and for kinds without a page; Prepare leaves such
// objects out of the lists. Arcs and circles share one page, so a selection of one arc and two
// circles shows as three objects there. The static casts elsewhere in this class rely on this
// sorting.
int32_t TBatchEditForm::BatchKindOf(const TMapObject* obj) {
    if (!obj) return -1;
    switch (obj->GetKind()) {
    case okPoint:
        return bkPoint;
    case okText:
        return bkText;
    case okSymbol:
        return bkSymbol;
    case okPolygon:
        return bkArea;
    case okPolyline:
        return bkLine;
    case okArc:
    case okCircle:
        return bkArc;
    default:
        return -1;
    }
}

// When the result is false, page has been set to -1, so it must not be used as an index.
bool TBatchEditForm::PageOfObject(const TMapObject* obj, int32_t& page) {
    page = BatchKindOf(obj);
    return page >= 0;
}

// ---- building the pages

void TBatchEditForm::BuildPages() {
    // Each page is a four-column grid: row 0 holds the target layer, row 1 the relations, the
    // kind's own settings start at row 2 and the delete box comes last. All widgets get a Qt
    // parent, which deletes them; the members are plain borrowed pointers.
    auto* root = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    root->addWidget(PageControl);

    // Every setting reports its change to the same slot, so a box created without this connection
    // would leave the previews and the OK button out of date.
    auto connectBox = [this](QWidget* w) {
        if (auto* c = qobject_cast<QCheckBox*>(w))
            connect(c, &QCheckBox::toggled, this, [this] { SettingsChange(); });
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            connect(cb, &QComboBox::currentIndexChanged, this, [this] { SettingsChange(); });
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textChanged, this, [this] { SettingsChange(); });
    };
    auto check = [&](QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
        c->setObjectName(name);
        if (hint) c->setToolTip(QString::fromUtf8(hint));
        connectBox(c);
        return c;
    };
    auto edit = [&](QWidget* parent, const char* name, const char* text, const char* hint = nullptr) {
        auto* e = new QLineEdit(QString::fromUtf8(text), parent);
        e->setObjectName(name);
        if (hint) e->setToolTip(QString::fromUtf8(hint));
        connectBox(e);
        return e;
    };
    // The fixed items are added and the first one selected before the signal is connected, so this
    // part of the construction raises no change event.
    auto combo = [&](QWidget* parent, const char* name, std::initializer_list<const char*> items,
                     const char* hint = nullptr) {
        auto* cb = new QComboBox(parent);
        cb->setObjectName(name);
        for (const char* i : items) cb->addItem(QString::fromUtf8(i));
        if (cb->count() > 0) cb->setCurrentIndex(0);
        if (hint) cb->setToolTip(QString::fromUtf8(hint));
        connectBox(cb);
        return cb;
    };
    auto label = [](QWidget* parent, const char* text) {
        return new QLabel(QString::fromUtf8(text), parent);
    };
    auto button = [](QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
        auto* b = new QPushButton(QString::fromUtf8(caption), parent);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press a relation or measuring button and close the dialog. Only the OK button gets the
        // property back.
        b->setAutoDefault(false);
        if (hint) b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    // Works on a combo that is already connected: the first item added moves the index from -1 to
    // 0 and calls SettingsChange in the middle of construction. UpdateSummary copes with that by
    // returning while there is no map.
    auto fill = [&](QComboBox* cb, const auto& captions) {
        for (const char* c : captions) cb->addItem(QString::fromUtf8(c));
        cb->setCurrentIndex(0);
    };

    std::array<QGridLayout*, BatchKindCount> grids{};
    for (int32_t page = 0; page < BatchKindCount; ++page) {
        const char letter = PageLetters[page];
        auto* tab = new QWidget(PageControl);
        tab->setObjectName(QString("Tab") + letter);
        Tabs[static_cast<size_t>(page)] = tab;
        PageControl->addTab(tab, QString::fromUtf8(BatchKindCaptions[static_cast<size_t>(page)]));
        auto* grid = new QGridLayout(tab);
        grids[static_cast<size_t>(page)] = grid;
        const std::string p(1, letter);
        ChkLayer[static_cast<size_t>(page)] = check(tab, ("Chk" + p + "Layer").c_str(), "Réteg:");
        CbLayer[static_cast<size_t>(page)] = combo(tab, ("Cb" + p + "Layer").c_str(), {});
        grid->addWidget(ChkLayer[static_cast<size_t>(page)], 0, 0);
        grid->addWidget(CbLayer[static_cast<size_t>(page)], 0, 1, 1, 3);
        // Three relations to a line, so that the point page's five stay within a laptop's screen.
        auto* rel = new QGridLayout();
        rel->addWidget(label(tab, "Kijelölés:"), 0, 0);
        int relations = 0, relRow = 0, relCol = 1;
        for (const TRelationDef& d : RelationDefs) {
            if (d.Page != page) continue;
            // Each relation takes three cells: label, plus and minus. The point page's fourth
            // relation (index 3) starts at row 1, column 1, the fifth (index 4) at row 1, column
            // 4.
            relRow = relations / 3;
            relCol = 1 + 3 * (relations % 3);
            ++relations;
            rel->addWidget(label(tab, d.Label), relRow, relCol++);
            for (bool add : {true, false}) {
                const std::string name = std::string("btnRel") + d.Name + (add ? "Add" : "Del");
                QPushButton* b = button(
                    tab, name.c_str(), add ? "+" : "−",
                    add ? "A kijelölés bővítése; az ablak a bővített kijelöléssel nyílik meg újra (a "
                          "beállítások megmaradnak)"
                        : "A kijelölés szűkítése; az ablak a szűkített kijelöléssel nyílik meg újra (a "
                          "beállítások megmaradnak)");
                // RelButtonClick unpacks this number. Extending the points by arcs gives 0 * 100 +
                // 3 * 2 + 1 = 7; narrowing the texts by points gives 1 * 100 + 0 * 2 + 0 = 100.
                b->setProperty("tag", page * 100 + d.Kind * 2 + (add ? 1 : 0));
                // The order matters: RelButtonClick stores the page, kind, direction and tolerance
                // first, and only then does done end the dialog with the code that tells the
                // caller to look at them.
                connect(b, &QPushButton::clicked, this, [this, b] {
                    RelButtonClick(b);
                    done(BatchResultRelation);
                });
                RelButtons.push_back(b);
                rel->addWidget(b, relRow, relCol++);
            }
        }
        // Only points, texts and symbols have a single position that a tolerance can be measured
        // from. The box follows the last relation in its row: on the point page relCol is 7 by
        // then, so the label goes to column 7 and the box to column 8.
        if (page <= bkSymbol) {
            rel->addWidget(label(tab, "tűrés (mm):"), relRow, relCol++);
            // UpdateEnabling recognises this box by the "RelTol" ending of its name. Under another
            // name it would be switched off together with the page when the delete box is ticked.
            QLineEdit* tol =
                edit(tab, ("ed" + p + "RelTol").c_str(), "0",
                     "A felirat / jelkulcs helye és a pont távolsága, terepi mm-ben (0: pontosan "
                     "ugyanott)");
            RelTol[static_cast<size_t>(page)] = tol;
            rel->addWidget(tol, relRow, relCol++);
        }
        // The room right of the relations: past the caption and three relations of three cells.
        rel->setColumnStretch(std::max(relCol, 1 + 3 * 3), 1);
        grid->addLayout(rel, 1, 0, 1, 4);
        // Created here, but placed in the grid only at the end of BuildPages, when the number of
        // rows of each page is known.
        ChkDel[static_cast<size_t>(page)] =
            check(tab, ("Chk" + p + "Del").c_str(), "Törlés (végrehajtáskor megerősítéssel)");
    }

    // Point page.
    {
        QWidget* t = Tabs[bkPoint];
        QGridLayout* g = grids[bkPoint];
        ChkRenum = check(t, "ChkRenum", "Átszámozás");
        QLabel* l1 = label(t, "Kezdő pontszám:");
        edStart = edit(t, "edStart", "",
                       "Előtaggal is (pl. P0101): az előtag és a vezető nullák (szélesség) megmarad");
        QLabel* l2 = label(t, "Növekmény:");
        edStep = edit(t, "edStep", "1", "Egész szám, lehet negatív is (csökkenő számozás)");
        QLabel* l3 = label(t, "Sorrend:");
        CbOrder = combo(t, "CbOrder", {});
        fill(CbOrder, RenumOrderCaptions);
        // Labels and boxes that are usable only while renumbering is ticked; UpdateEnabling
        // switches them as one group.
        RenumWidgets = {l1, edStart, l2, edStep, l3, CbOrder};
        g->addWidget(ChkRenum, 2, 0);
        g->addWidget(l1, 3, 0);
        g->addWidget(edStart, 3, 1);
        g->addWidget(l2, 3, 2);
        g->addWidget(edStep, 3, 3);
        g->addWidget(l3, 4, 0);
        g->addWidget(CbOrder, 4, 1, 1, 3);
        ChkCode = check(t, "ChkCode", "Pontkód beállítása:");
        edCode = edit(t, "edCode", "", "Üresen: a pontkód törlése");
        g->addWidget(ChkCode, 5, 0);
        g->addWidget(edCode, 5, 1, 1, 3);
        g->addWidget(label(t, "Magasság:"), 6, 0);
        CbZ = combo(t, "CbZ", {},
                    "Hozzáadás: a meglévő magassághoz (negatív érték: levonás); a magasság nélküli pontok "
                    "kimaradnak");
        // The item order has to match TZMode, because the index is cast to it in ReadPointOptions
        // and compared with zmSet and zmAdd in UpdateEnabling.
        fill(CbZ, ZModeCaptions);
        edZ = edit(t, "edZ", "", "Méterben, tizedesponttal vagy vesszővel");
        g->addWidget(CbZ, 6, 1);
        g->addWidget(edZ, 6, 2, 1, 2);
        ChkAffix = check(t, "ChkAffix", "Előtag / utótag:");
        edPrefix = edit(t, "edPrefix", "", "A pontszám elé (pl. P)");
        lblAffixMid = label(t, "…szám…");
        lblAffixMid->setObjectName("lblAffixMid");
        edSuffix = edit(t, "edSuffix", "", "A pontszám után (pl. _a)");
        // ReadPointOptions takes index 1, removal, as the RemoveAffix flag, so the order of the
        // two items is fixed.
        CbAffixMode = combo(t, "CbAffixMode", {"hozzáadás", "elvétel"},
                            "Elvétel: csak ahol a pontszám így kezdődik / végződik; az üres pontszám marad");
        g->addWidget(ChkAffix, 7, 0);
        auto* affix = new QHBoxLayout();
        affix->addWidget(edPrefix);
        affix->addWidget(lblAffixMid);
        affix->addWidget(edSuffix);
        affix->addWidget(CbAffixMode);
        g->addLayout(affix, 7, 1, 1, 3);
        ChkPMerge =
            check(t, "ChkPMerge", "Egybeeső pontok összevonása (azonos réteg), tűrés (m):",
                  "A pontszámos pont marad (ennek híján a régebbi); a vonalak / poligonok töréspontjai "
                  "átkerülnek");
        edPMergeTol = edit(t, "edPMergeTol", "0.001");
        g->addWidget(ChkPMerge, 8, 0, 1, 3);
        g->addWidget(edPMergeTol, 8, 3);
        ChkPLabel =
            check(t, "ChkPLabel", "Pontmegírás utána (a Pontmegírás ablakával)",
                  "A végrehajtás után a Pontmegírás ablaka nyílik meg ezekre a pontokra (előnézettel)");
        ChkPSymz =
            check(t, "ChkPSymz", "Jelkulcsozás utána (a Jelkulcsozás ablakával)",
                  "A végrehajtás után a Jelkulcsozás ablaka nyílik meg ezekre a pontokra (előnézettel)");
        g->addWidget(ChkPLabel, 9, 0, 1, 4);
        g->addWidget(ChkPSymz, 10, 0, 1, 4);
        lblPtPreview = label(t, "");
        lblPtPreview->setObjectName("lblPtPreview");
        lblPtPreview->setWordWrap(true);
        g->addWidget(lblPtPreview, 11, 0, 1, 4);
    }

    // Text page.
    {
        QWidget* t = Tabs[bkText];
        QGridLayout* g = grids[bkText];
        int r = 2;
        ChkTStyle = check(t, "ChkTStyle", "Betűstílus:");
        CbTStyle = combo(t, "CbTStyle", {}, "Üres: a réteg betűstílusa");
        g->addWidget(ChkTStyle, r, 0);
        g->addWidget(CbTStyle, r++, 1, 1, 3);
        ChkTAnchor = check(t, "ChkTAnchor", "Beszúrási pont:");
        CbTAnchor = combo(t, "CbTAnchor", {},
                          "A felirat a beszúrási pontjához képest igazodik (a beszúrási pont nem mozdul)");
        fill(CbTAnchor, TextInsertionPointNames);
        g->addWidget(ChkTAnchor, r, 0);
        g->addWidget(CbTAnchor, r++, 1, 1, 3);
        ChkTAngle = check(t, "ChkTAngle", "Irány (°):");
        edTAngle = edit(t, "edTAngle", "0", "Fokban, mint az attribútumpanel Irány sorában");
        ChkTAngleRel = check(t, "ChkTAngleRel", "hozzáadás",
                             "Elforgatás: a megadott szög hozzáadódik a jelenlegi irányhoz");
        btnTAngle =
            button(t, "btnTAngle", "Mér",
                   "Az ablak bezárul: kattintson két pontra (vagy egy vonalra) a térképen; utána az ablak "
                   "újra megnyílik");
        // Measuring needs clicks on the map, which a modal dialog blocks. The dialog therefore
        // ends with a result code of its own; when the same form is prepared again, the
        // Initialised flag keeps the other settings.
        connect(btnTAngle, &QPushButton::clicked, this, [this] { done(BatchResultTextAngle); });
        g->addWidget(ChkTAngle, r, 0);
        g->addWidget(edTAngle, r, 1);
        g->addWidget(ChkTAngleRel, r, 2);
        g->addWidget(btnTAngle, r++, 3);
        ChkTJustify = check(t, "ChkTJustify", "Sorigazítás:");
        CbTJustify = combo(t, "CbTJustify", {});
        fill(CbTJustify, TextJustNames);
        g->addWidget(ChkTJustify, r, 0);
        g->addWidget(CbTJustify, r++, 1, 1, 3);
        ChkTHeight = check(t, "ChkTHeight", "Betűméret (mm):");
        edTHeight = edit(t, "edTHeight", "2", "A felirat egyedi formázása (1:1000-es mm)");
        g->addWidget(ChkTHeight, r, 0);
        g->addWidget(edTHeight, r++, 1);
        auto* fonts = new QHBoxLayout();
        // The three states are passed on as bare indexes: 0 leaves the property, 1 switches it on,
        // 2 switches it off. An ordinary check box could not express "leave it as it is".
        auto fontCombo = [&](const char* caption, const char* name) {
            QLabel* l = label(t, caption);
            FontStyleLabels.push_back(l);
            fonts->addWidget(l);
            QComboBox* cb = combo(t, name, {"marad", "be", "ki"});
            fonts->addWidget(cb);
            return cb;
        };
        CbTBold = fontCombo("Félkövér:", "CbTBold");
        CbTItalic = fontCombo("Dőlt:", "CbTItalic");
        CbTUnder = fontCombo("Aláhúzott:", "CbTUnder");
        g->addLayout(fonts, r++, 0, 1, 4);
        ChkTClearFmt = check(t, "ChkTClearFmt", "Egyedi formázás törlése",
                             "A betűstílus érvényes újra (méret, félkövér, dőlt, aláhúzott)");
        g->addWidget(ChkTClearFmt, r++, 0, 1, 4);
        g->addWidget(label(t, "Okos felirat:"), r, 0);
        // The index is the mode itself: 0 leaves the text, 1 freezes it, 2 applies the template
        // and is the only one that needs the box beside it.
        CbTSmart =
            combo(t, "CbTSmart", {"marad", "rögzítés", "sablon:"},
                  "Rögzítés: a jelenlegi szöveg marad, a sablon megszűnik; sablon: a felirat okos felirattá "
                  "válik");
        edTTmpl =
            edit(t, "edTTmpl", "{$name}",
                 "Helykitöltők a felirat hivatkozási pontján lévő objektum adataival, pl. {$name}, {$code}, "
                 "{20.$area:0}");
        g->addWidget(CbTSmart, r, 1);
        g->addWidget(edTTmpl, r++, 2, 1, 2);
        g->addWidget(label(t, "Zászlózás:"), r, 0);
        CbTFlag = combo(t, "CbTFlag", {});
        // The index is cast to TFlagOp, so the captions have to follow the order of that enum.
        fill(CbTFlag, FlagOpCaptions);
        g->addWidget(CbTFlag, r++, 1, 1, 3);
        QLabel* ld = label(t, "Eltolás (mm):");
        edTFlagDist = edit(t, "edTFlagDist", "1",
                           "A térképen mm-ben: 1:1000-nél 1 mm = 1 m, 1:2000-nél 2 m (a térkép méretaránya "
                           "szerint)");
        lblTFlagM = label(t, "");
        lblTFlagM->setObjectName("lblTFlagM");
        QLabel* lr = label(t, "Irány:");
        CbTFlagDir =
            combo(t, "CbTFlagDir", {},
                  "A zászló V pontja a rúd kezdetétől (K: a felirat beszúrási pontja, ill. a meglévő "
                  "zászlóé) ebben az irányban");
        fill(CbTFlagDir, FlagDirectionCaptions);
        FlagLabels = {ld, lr};
        auto* flag = new QHBoxLayout();
        for (QWidget* w : std::initializer_list<QWidget*>{ld, edTFlagDist, lblTFlagM, lr, CbTFlagDir})
            flag->addWidget(w);
        g->addLayout(flag, r++, 0, 1, 4);
        g->addWidget(label(t, "Keresett szöveg:"), r, 0);
        edFind = edit(t, "edFind", "", "Üresen: a teljes felirat cseréje");
        ChkCase = check(t, "ChkCase", "Kis- és nagybetű számít");
        g->addWidget(edFind, r, 1, 1, 2);
        g->addWidget(ChkCase, r++, 3);
        g->addWidget(label(t, "Csere erre:"), r, 0);
        edRepl = edit(t, "edRepl", "");
        g->addWidget(edRepl, r++, 1, 1, 3);
        lblTextPreview = label(t, "");
        lblTextPreview->setObjectName("lblTextPreview");
        lblTextPreview->setWordWrap(true);
        g->addWidget(lblTextPreview, r++, 0, 1, 4);
        GridText = new TStringGrid(t);
        GridText->setObjectName("GridText");
        GridText->SetColumns({"Jelenlegi szöveg", "Új szöveg"});
        // Row 0 holds the headings, so a row count of 1 means an empty preview.
        GridText->SetRowCount(1);
        GridText->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->addWidget(GridText, r++, 0, 1, 4);
    }

    // Symbol page.
    {
        QWidget* t = Tabs[bkSymbol];
        QGridLayout* g = grids[bkSymbol];
        ChkSSym = check(t, "ChkSSym", "Jelkulcsi jel:");
        // Made without the edit helper because it becomes a symbol picker: Prepare attaches the
        // symbol field to it, which needs the map's template, and that is not known yet.
        EdSSym = new QLineEdit(t);
        EdSSym->setObjectName("EdSSym");
        EdSSym->setToolTip(
            "Választás kereső ablakban: kattintás, F4, ill. a kód / név begépelése (pl. 12, Enter)");
        connect(EdSSym, &QLineEdit::textChanged, this, [this] { SettingsChange(); });
        g->addWidget(ChkSSym, 2, 0);
        g->addWidget(EdSSym, 2, 1, 1, 3);
        ChkSAngle = check(t, "ChkSAngle", "Irány (°):");
        edSAngle = edit(t, "edSAngle", "0");
        btnSAngle = button(t, "btnSAngle", "Mér");
        connect(btnSAngle, &QPushButton::clicked, this, [this] { done(BatchResultSymbolAngle); });
        g->addWidget(ChkSAngle, 3, 0);
        g->addWidget(edSAngle, 3, 1);
        g->addWidget(btnSAngle, 3, 3);
    }

    // Polyline and polygon pages share the simplification and the side lengths.
    auto dimsButton = [&](QWidget* t, const char* name) {
        QPushButton* b =
            button(t, name, "Beállítások...",
                   "A Távolság megírás beállításai: réteg, betűstílus, tizedesek, eltolás, olvasható "
                   "irány");
        // The button passes itself along so that btnDimsClick can tell the polyline page from the
        // polygon page and tick the right box.
        connect(b, &QPushButton::clicked, this, [this, b] { btnDimsClick(b); });
        return b;
    };
    // Simplification, zero sides and side lengths from the given row on.
    auto shapeRows = [&](QWidget* t, QGridLayout* g, int row, const std::string& p, QCheckBox*& simp,
                         QLineEdit*& tol, QCheckBox*& zero, QCheckBox*& dims, QPushButton*& dimsBtn) {
        // The controls are handed back through references to the page's own members. Three rows
        // are used from the given one on: 4 to 6 on the polyline page and 3 to 5 on the polygon
        // page, so the next free rows are 7 and 6.
        simp = check(t, ("Chk" + p + "Simp").c_str(), "Egyszerűsítés, tűrés (m):");
        tol = edit(t, ("ed" + p + "SimpTol").c_str(), "0.01");
        g->addWidget(simp, row, 0);
        g->addWidget(tol, row, 1);
        zero = check(t, ("Chk" + p + "Zero").c_str(), "0 hosszúságú oldalak törlése (1 mm-en belül)");
        g->addWidget(zero, row + 1, 0, 1, 4);
        dims = check(t, ("Chk" + p + "Dims").c_str(), "Oldalhosszak feliratozása");
        dimsBtn = dimsButton(t, ("btn" + p + "Dims").c_str());
        g->addWidget(dims, row + 2, 0);
        g->addWidget(dimsBtn, row + 2, 1);
    };
    {
        QWidget* t = Tabs[bkLine];
        QGridLayout* g = grids[bkLine];
        g->addWidget(label(t, "Zárt állapot:"), 2, 0);
        CbLClosed =
            combo(t, "CbLClosed", {},
                  "Zárás: az utolsó töréspont után az első ismétlődik; nyitás: az ismétlődő végpont elmarad");
        fill(CbLClosed, ClosedOpCaptions);
        g->addWidget(CbLClosed, 2, 1, 1, 3);
        g->addWidget(label(t, "Irány:"), 3, 0);
        // Only index 1, reversal, has a meaning here. The polygon page offers two more entries,
        // since clockwise and counter-clockwise need a closed ring.
        CbLOrient = combo(t, "CbLOrient", {"marad", "megfordítás"});
        g->addWidget(CbLOrient, 3, 1, 1, 3);
        shapeRows(t, g, 4, "L", ChkLSimp, edLSimpTol, ChkLZero, ChkLDims, btnLDims);
        ChkLSimp->setToolTip(
            "Az egy egyenesbe eső (az egyenestől a tűrésen belüli) töréspontok elmaradnak; a "
            "végpontok maradnak");
        QLabel* note =
            label(t, "A Felirat › Távolság megírás beállításaival (réteg, betűstílus, tizedesek, eltolás); a "
                     "már meglévő azonos feliratok nem jönnek létre újra.");
        note->setWordWrap(true);
        g->addWidget(note, 7, 0, 1, 4);
        ChkLToPoly = check(t, "ChkLToPoly", "Poligonná alakítás, réteg:");
        CbLPolyLayer =
            combo(t, "CbLPolyLayer", {},
                  "A vonallánc poligon lesz (az ismétlődő végpont nélkül); a saját rétegén marad, ha az "
                  "fogadja a poligont");
        g->addWidget(ChkLToPoly, 8, 0);
        g->addWidget(CbLPolyLayer, 8, 1, 1, 3);
        ChkLStrip =
            check(t, "ChkLStrip", "Övezet utána (az Övezet ablakával)",
                  "A végrehajtás után az Övezet ablaka nyílik meg ezekre az objektumokra (szélesség, oldal, "
                  "illesztés, célréteg)");
        g->addWidget(ChkLStrip, 9, 0, 1, 4);
    }
    {
        QWidget* t = Tabs[bkArea];
        QGridLayout* g = grids[bkArea];
        g->addWidget(label(t, "Körüljárás:"), 2, 0);
        // The index goes straight to SetRingOrientation: 0 leaves the direction, 1 reverses it, 2
        // makes the outer ring clockwise and 3 counter-clockwise.
        CbAOrient =
            combo(t, "CbAOrient", {"marad", "megfordítás", "óramutató szerint", "óramutatóval ellentétes"},
                  "Óramutató szerint / ellentétes: a külső gyűrűre; a belső gyűrűk (lyukak) fordított "
                  "irányúak");
        g->addWidget(CbAOrient, 2, 1, 1, 3);
        shapeRows(t, g, 3, "A", ChkASimp, edASimpTol, ChkAZero, ChkADims, btnADims);
        ChkALabel = check(t, "ChkALabel", "Okos felirat a poligonba:");
        edATmpl =
            edit(t, "edATmpl", "{$area:0} m²",
                 "Helykitöltők a poligon adataival: {$area:0}, {$perimeter:2}, {HRSZ}; a szöveg a poligonnal "
                 "együtt frissül");
        g->addWidget(ChkALabel, 6, 0);
        g->addWidget(edATmpl, 6, 1, 1, 3);
        QLabel* l1 = label(t, "Felirat rétege:");
        CbALabelLayer = combo(t, "CbALabelLayer", {});
        QLabel* l2 = label(t, "Betűstílus:");
        CbALabelStyle = combo(t, "CbALabelStyle", {}, "Üres: a réteg betűstílusa");
        AreaLabelLabels = {l1, l2};
        g->addWidget(l1, 7, 0);
        g->addWidget(CbALabelLayer, 7, 1);
        g->addWidget(l2, 7, 2);
        g->addWidget(CbALabelStyle, 7, 3);
        QLabel* note =
            label(t, "A felirat a poligon belsejébe kerül, középre igazítva. Helykitöltők: "
                     "{kifejezés[:tizedes]} a poligon adataival, pl. {$area:0} terület, {$perimeter:2} "
                     "kerület, {HRSZ} mezőérték; {?…}: elmarad, ha üres. Okos felirat: a szöveg a poligon "
                     "módosításakor frissül (Felirat › Okos felirat rögzítése: állandó szöveg).");
        note->setWordWrap(true);
        g->addWidget(note, 8, 0, 1, 4);
        ChkAToLine = check(t, "ChkAToLine", "Vonalláncokká alakítás, réteg:");
        CbALineLayer = combo(t, "CbALineLayer", {},
                             "Gyűrűnként egy zárt vonallánc; a saját rétegén marad, ha az fogadja a vonalat");
        g->addWidget(ChkAToLine, 9, 0);
        g->addWidget(CbALineLayer, 9, 1, 1, 3);
        ChkAStrip = check(t, "ChkAStrip", "Övezet utána (az Övezet ablakával)");
        g->addWidget(ChkAStrip, 10, 0, 1, 4);
    }
    for (int32_t page = 0; page < BatchKindCount; ++page) {
        QGridLayout* g = grids[static_cast<size_t>(page)];
        // rowCount is one past the last used row, so the delete box lands under everything else.
        // The second call already counts that new row, and the stretch therefore goes to an empty
        // row below it, which keeps the controls at the top.
        g->addWidget(ChkDel[static_cast<size_t>(page)], g->rowCount(), 0, 1, 4);
        g->setRowStretch(g->rowCount(), 1);
    }

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    btnOK = button(this, "btnOK", "Végrehajtás");
    btnOK->setDefault(true);
    // Gives back what the button helper took away, which leaves this as the one button that Enter
    // can press by default.
    btnOK->setAutoDefault(true);
    btnCancel = button(this, "btnCancel", "Mégse");
    connect(btnOK, &QPushButton::clicked, this, [this] { done(BatchResultApply); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(BatchResultCancel); });
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    // Stays off until UpdateSummary finds at least one valid request.
    btnOK->setEnabled(false);
}

// ---- preparing

void TBatchEditForm::Prepare(TMapDoc& map, const TMapObjArray& selection) {
    // May be called again on the same form, for instance after a relation or an angle measurement;
    // the settings then survive. The lists hold borrowed pointers to objects of the map, so they
    // are valid only as long as those objects exist.
    Map = &map;
    // Mutes SettingsChange while the boxes are filled. Otherwise each setText would recompute the
    // previews and the OK button from half-filled pages. UpdateSummary is called once at the end
    // instead.
    Loading = true;
    for (TMapObjArray& l : KindLists) l.clear();
    for (TMapObject* o : selection) {
        const int32_t page = BatchKindOf(o);
        if (page >= 0) KindLists[static_cast<size_t>(page)].push_back(o);
    }
    for (int32_t page = 0; page < BatchKindCount; ++page) {
        const size_t n = KindLists[static_cast<size_t>(page)].size();
        // Hiding a page does not reset its boxes. The queries therefore test KindCount first, so
        // that a box left ticked from an earlier selection has no effect on a page without
        // objects.
        PageControl->setTabVisible(page, n > 0);
        PageControl->setTabText(page, PageCaption(page, n));
        if (n > 0) FillLayerCombo(page);
    }
    const int32_t top = PageControl->currentIndex();
    // Stays on the page the user had open if it still has objects. On the first opening, or when
    // that page has become empty, the first page with objects is shown.
    if (!Initialised || top < 0 || KindLists[static_cast<size_t>(top)].empty())
        for (int32_t page = 0; page < BatchKindCount; ++page)
            if (!KindLists[static_cast<size_t>(page)].empty()) {
                PageControl->setCurrentIndex(page);
                break;
            }
    if (!Initialised || BoxText(edStart).empty()) {
        // Proposes the number of the point that comes first in current-number order, or "1" when
        // there is no point or it has no number. On a later opening the user's own entry is kept
        // unless the box is empty.
        const TMapPointArray pts = SortBatchPoints(KindLists[bkPoint], roCurrentNo);
        edStart->setText(pts.empty() || pts.front()->No.empty() ? "1" : Q(pts.front()->No));
    }
    // The style, layer and symbol controls below are filled only while empty, so a choice made
    // earlier is still there when the dialog opens again.
    if (CbTStyle->count() == 0) FillTextStyleCombo(CbTStyle);
    if (CbALabelStyle->count() == 0) FillTextStyleCombo(CbALabelStyle);
    if (!KindLists[bkSymbol].empty() && !HasSymbolField(EdSSym)) {
        AttachSymbolField(EdSSym, map.Template.get(), "", false);
        // Starts from the symbol of the first selected object. The cast is valid because
        // BatchKindOf puts nothing but okSymbol objects in this list.
        SetSymbolFieldById(EdSSym, static_cast<const TSymbolEnt*>(KindLists[bkSymbol].front())->Sym);
    }
    // Both layer combos of the polygon page are filled together, so the count of the first one
    // stands for both.
    if (!KindLists[bkArea].empty() && CbALabelLayer->count() == 0) {
        FillKindLayerCombo(CbALabelLayer, okText, map.ActiveLayer);
        FillKindLayerCombo(CbALineLayer, okPolyline, KindLists[bkArea].front()->Layer);
    }
    if (!KindLists[bkLine].empty() && CbLPolyLayer->count() == 0)
        FillKindLayerCombo(CbLPolyLayer, okPolygon, KindLists[bkLine].front()->Layer);
    Initialised = true;
    Loading = false;
    UpdateSummary();
}

// Needs a non-empty page list, since the first object decides which layers are offered. Unlike the
// other combos it is rebuilt on each Prepare, because the selection may have changed. The layer
// chosen before is kept when it is still offered; on the first opening the first object's own
// layer is proposed.
void TBatchEditForm::FillLayerCombo(int32_t page) {
    QComboBox* cb = CbLayer[static_cast<size_t>(page)];
    const TMapObject* first = KindLists[static_cast<size_t>(page)].front();
    const int32_t wanted = cb->currentIndex() >= 0 ? cb->currentData().toInt() : first->Layer;
    // clear and addItem change the current index and would raise signals. The previous blocking
    // state is restored at the end rather than simply switched off, so an outer block stays in
    // force.
    const bool was = cb->blockSignals(true);
    cb->clear();
    for (const auto& layer : Map->Template->Layers)
        if (!layer->locked && Map->LayerAcceptsObject(layer.get(), first))
            cb->addItem(Q(layer->DisplayName()), layer->no);
    // Locked layers are left out of the list, so an object on a locked layer does not find its own
    // layer and the first entry is taken instead. With no entry at all the index is -1, which
    // TargetLayer reports as no move.
    const int found = cb->findData(wanted);
    cb->setCurrentIndex(found >= 0 ? found : cb->count() > 0 ? 0 : -1);
    cb->blockSignals(was);
}

void TBatchEditForm::FillTextStyleCombo(QComboBox* combo) {
    const bool was = combo->blockSignals(true);
    // The empty first entry stands for the layer's own text style. The readers therefore test for
    // an index above 0 and pass an empty style id otherwise.
    combo->addItem("");
    for (const auto& style : Map->Template->TextStyles) combo->addItem(Q(style->id));
    combo->setCurrentIndex(0);
    combo->blockSignals(was);
}

// For target layers of objects that do not exist yet, so a throwaway object of the wanted kind is
// used to ask each layer whether it accepts it. Without a fitting layer the index stays -1, and
// HasChanges then refuses the operation that needs it.
void TBatchEditForm::FillKindLayerCombo(QComboBox* combo, TObjKind kind, int32_t layerNo) {
    std::unique_ptr<TMapObject> probe = CreateByKind(kind);
    const bool was = combo->blockSignals(true);
    combo->clear();
    for (const auto& layer : Map->Template->Layers)
        if (!layer->locked && Map->LayerAcceptsObject(layer.get(), probe.get()))
            combo->addItem(Q(layer->DisplayName()), layer->no);
    const int found = combo->findData(layerNo);
    combo->setCurrentIndex(found >= 0 ? found : combo->count() > 0 ? 0 : -1);
    combo->blockSignals(was);
}

// ---- queries

int32_t TBatchEditForm::KindCount(int32_t page) const {
    // An invalid page counts as empty, which also protects the callers that index arrays after
    // testing the count.
    if (page < 0 || page >= BatchKindCount) return 0;
    return static_cast<int32_t>(KindLists[static_cast<size_t>(page)].size());
}

// The delete box overrides all other settings of its page: the queries below return false or -1
// while it is in force.
bool TBatchEditForm::IsDeleting(int32_t page) const {
    return KindCount(page) > 0 && ChkDel[static_cast<size_t>(page)]->isChecked();
}

// -1 means no move: no objects, the page is being deleted, the box is not ticked or no layer is
// selected.
int32_t TBatchEditForm::TargetLayer(int32_t page) const {
    if (KindCount(page) == 0 || IsDeleting(page) || !ChkLayer[static_cast<size_t>(page)]->isChecked())
        return -1;
    const QComboBox* cb = CbLayer[static_cast<size_t>(page)];
    return cb->currentIndex() >= 0 ? cb->currentData().toInt() : -1;
}

// Tells whether something is asked for, not whether it can be read. HasChanges needs the
// difference: a wanted but unreadable setting must block the OK button instead of being ignored.
// Merging and the follow-up windows are queried separately.
bool TBatchEditForm::PointOptionsWanted() const {
    return KindCount(bkPoint) > 0 && !IsDeleting(bkPoint) &&
           (ChkRenum->isChecked() || ChkCode->isChecked() || CbZ->currentIndex() > 0 ||
            ChkAffix->isChecked());
}

// A replacement without a search text counts too, since it replaces the whole text. The match-case
// and add-angle boxes are missing here because they only modify another setting and do nothing
// alone.
bool TBatchEditForm::TextOptionsWanted() const {
    return KindCount(bkText) > 0 && !IsDeleting(bkText) &&
           (!edFind->text().isEmpty() || !edRepl->text().isEmpty() || ChkTStyle->isChecked() ||
            ChkTAngle->isChecked() || ChkTAnchor->isChecked() || ChkTJustify->isChecked() ||
            ChkTHeight->isChecked() || ChkTClearFmt->isChecked() || CbTFlag->currentIndex() > 0 ||
            CbTBold->currentIndex() > 0 || CbTItalic->currentIndex() > 0 || CbTUnder->currentIndex() > 0 ||
            CbTSmart->currentIndex() > 0);
}

bool TBatchEditForm::SymbolOptionsWanted() const {
    return KindCount(bkSymbol) > 0 && !IsDeleting(bkSymbol) &&
           (ChkSSym->isChecked() || ChkSAngle->isChecked());
}

// The zone box is not part of this. It opens a window after Apply and is covered by WantsZones.
bool TBatchEditForm::LineOptionsWanted() const {
    return KindCount(bkLine) > 0 && !IsDeleting(bkLine) &&
           (CbLClosed->currentIndex() > 0 || CbLOrient->currentIndex() > 0 || ChkLSimp->isChecked() ||
            ChkLZero->isChecked() || ChkLDims->isChecked() || ChkLToPoly->isChecked());
}

bool TBatchEditForm::AreaOptionsWanted() const {
    return KindCount(bkArea) > 0 && !IsDeleting(bkArea) &&
           (CbAOrient->currentIndex() > 0 || ChkASimp->isChecked() || ChkAZero->isChecked() ||
            ChkADims->isChecked() || ChkALabel->isChecked() || ChkAToLine->isChecked());
}

bool TBatchEditForm::ReadAngleBox(const QLineEdit* box, double& value) {
    return ReadDecimal(box, value);
}

// Reads and checks only what is switched on, so a stale value in a disabled box cannot cause an
// error. It stops at the first problem with a message, which the preview shows after "Hiba: ". It
// does not look at the delete box; callers ask PointOptionsWanted first.
bool TBatchEditForm::ReadPointOptions(TPointBatchOpt& opt, std::string& errorText) const {
    opt = TPointBatchOpt();
    errorText.clear();
    opt.Renumber = ChkRenum->isChecked();
    opt.StartNo = BoxText(edStart);
    opt.Order = static_cast<TRenumOrder>(IndexOr0(CbOrder));
    opt.SetCode = ChkCode->isChecked();
    opt.Code = BoxText(edCode);
    opt.ZMode = static_cast<TZMode>(IndexOr0(CbZ));
    if (ChkAffix->isChecked()) {
        opt.Prefix = BoxText(edPrefix);
        opt.Suffix = BoxText(edSuffix);
        opt.RemoveAffix = CbAffixMode->currentIndex() == 1;
        if (opt.Prefix.empty() && opt.Suffix.empty()) {
            errorText = "adjon meg előtagot vagy utótagot";
            return false;
        }
    }
    if (opt.Renumber) {
        if (!TryStrToInt(BoxText(edStep), opt.Step)) {
            errorText = "a növekmény egész szám legyen";
            return false;
        }
        // Whether a start number and step are usable can depend on how many numbers are needed, so
        // the count goes along; it is raised to 1 so that an empty list is not checked with 0.
        if (!CheckRenumberList(opt.StartNo, opt.Step, std::max(KindCount(bkPoint), 1), errorText))
            return false;
    }
    // The other height modes use no number, so whatever stands in the box is ignored for them.
    if ((opt.ZMode == zmSet || opt.ZMode == zmAdd) && !ReadDecimal(edZ, opt.ZValue)) {
        errorText = "a magasság nem szám";
        return false;
    }
    return true;
}

// Turns millimetres on the map into metres on the ground: 1 mm at 1:2000 is 1 * 2000 / 1000 = 2 m.
// Unreadable input gives -1, which fails the "greater than 0" test in ReadTextOptions.
double TBatchEditForm::FlagDistanceMetres() const {
    double mm = 0;
    if (!ReadDecimal(edTFlagDist, mm)) return -1;
    // Without a map, a template or a positive scale, 1:1000 is assumed, where 1 mm equals 1 m.
    const double scale = Map && Map->Template && Map->Template->mapScale > 0 ? Map->Template->mapScale : 1000;
    return mm * scale / 1000;
}

// Fills in all fields before it judges them and gives its verdict only at the end.
// UpdateTextPreview depends on that: it uses the search and replace texts even when, say, the
// height is not a number.
bool TBatchEditForm::ReadTextOptions(TTextBatchOpt& opt) const {
    opt = TTextBatchOpt();
    // Taken untrimmed: replacing "a " with "a" would be impossible if the spaces were cut off.
    opt.FindText = S(edFind->text());
    opt.ReplaceText = S(edRepl->text());
    opt.MatchCase = ChkCase->isChecked();
    opt.SetStyle = ChkTStyle->isChecked();
    opt.StyleId = CbTStyle->currentIndex() > 0 ? S(CbTStyle->currentText()) : std::string();
    opt.SetAngle = ChkTAngle->isChecked();
    opt.AddAngle = ChkTAngleRel->isChecked();
    opt.FlagOp = static_cast<TFlagOp>(IndexOr0(CbTFlag));
    opt.FlagDistance = FlagDistanceMetres();
    opt.FlagDirection = IndexOr0(CbTFlagDir);
    opt.SetAnchor = ChkTAnchor->isChecked();
    opt.Anchor = CbTAnchor->currentIndex();
    opt.SetJustify = ChkTJustify->isChecked();
    opt.Justify = CbTJustify->currentIndex();
    opt.ClearFormat = ChkTClearFmt->isChecked();
    // Clearing the custom format wins over setting a height. With both boxes ticked SetHeight is
    // false, so an unreadable height does not make the options invalid either.
    opt.SetHeight = ChkTHeight->isChecked() && !opt.ClearFormat;
    opt.Bold = IndexOr0(CbTBold);
    opt.Italic = IndexOr0(CbTItalic);
    opt.Underline = IndexOr0(CbTUnder);
    opt.SmartMode = IndexOr0(CbTSmart);
    opt.SmartTemplate = BoxText(edTTmpl);
    bool ok = true;
    if (opt.SetAngle && !ReadAngleBox(edTAngle, opt.Angle)) ok = false;
    if (opt.SetHeight && !(ReadDecimal(edTHeight, opt.Height) && opt.Height > 0)) ok = false;
    // Written as a negated "greater than" so that a NaN is refused as well as zero, negative
    // values and the -1 of an unreadable box.
    if (opt.FlagOp == foPlace && !(opt.FlagDistance > 0)) ok = false;
    if (opt.SmartMode == 2 && opt.SmartTemplate.empty()) ok = false;
    return ok;
}

// A missing symbol is an error only when setting the symbol was asked for; the angle can be
// changed alone with the field empty.
bool TBatchEditForm::ReadSymbolOptions(TSymbolBatchOpt& opt) const {
    opt = TSymbolBatchOpt();
    opt.SetSymbol = ChkSSym->isChecked();
    opt.SetAngle = ChkSAngle->isChecked();
    const TSymbol* sym = SymbolFieldSymbol(EdSSym);
    if (sym) opt.SymbolId = sym->id;
    if (opt.SetSymbol && !sym) return false;
    return !(opt.SetAngle && !ReadAngleBox(edSAngle, opt.Angle));
}

// A tolerance of 0 is accepted here. False covers two cases, "not ticked" and "ticked but
// unreadable or negative"; HasChanges has to tell them apart itself.
bool TBatchEditForm::MergeTolerance(double& tol) const {
    tol = 0;
    return KindCount(bkPoint) > 0 && !IsDeleting(bkPoint) && ChkPMerge->isChecked() &&
           ReadDecimal(edPMergeTol, tol) && tol >= 0;
}

// Here 0 is refused, unlike in MergeTolerance. Any page other than bkLine is taken as the polygon
// page, and neither the object count nor the delete box is tested, so callers ask
// LineOptionsWanted or AreaOptionsWanted first.
bool TBatchEditForm::SimplifyTolerance(int32_t page, double& tol) const {
    tol = 0;
    const QCheckBox* chk = page == bkLine ? ChkLSimp : ChkASimp;
    const QLineEdit* box = page == bkLine ? edLSimpTol : edASimpTol;
    return chk->isChecked() && ReadDecimal(box, tol) && tol > 0;
}

// The output values are filled even when the result is false. An empty styleId is valid and means
// the layer's own style; an empty template or a missing layer is not.
bool TBatchEditForm::ReadAreaLabelOptions(std::string& tmpl, int32_t& layerNo, std::string& styleId) const {
    tmpl = BoxText(edATmpl);
    layerNo = CbALabelLayer->currentIndex() >= 0 ? CbALabelLayer->currentData().toInt() : -1;
    styleId = CbALabelStyle->currentIndex() > 0 ? S(CbALabelStyle->currentText()) : std::string();
    return ChkALabel->isChecked() && !IsDeleting(bkArea) && !tmpl.empty() && layerNo >= 0;
}

// Decides whether the OK button is enabled. At least one thing must be requested, and each
// requested group must be readable: a valid layer change together with a text height of "abc"
// still gives false, so nothing is applied in part.
bool TBatchEditForm::HasChanges() const {
    if (!Map) return false;
    bool requested = false;
    for (int32_t page = 0; page < BatchKindCount; ++page)
        if (IsDeleting(page) || TargetLayer(page) >= 0) requested = true;
    if (PointOptionsWanted()) {
        TPointBatchOpt opt;
        std::string error;
        if (!ReadPointOptions(opt, error)) return false;
        requested = true;
    }
    if (TextOptionsWanted()) {
        TTextBatchOpt opt;
        if (!ReadTextOptions(opt)) return false;
        requested = true;
    }
    if (SymbolOptionsWanted()) {
        TSymbolBatchOpt opt;
        if (!ReadSymbolOptions(opt)) return false;
        requested = true;
    }
    double tol = 0;
    // Three cases: a readable tolerance is a request, a ticked box with an unreadable one blocks
    // everything, and an unticked box simply goes on to the next check.
    if (MergeTolerance(tol))
        requested = true;
    else if (KindCount(bkPoint) > 0 && !IsDeleting(bkPoint) && ChkPMerge->isChecked())
        return false;
    // Asking only for a follow-up window is enough to enable the button, although Apply itself
    // then changes nothing.
    if (WantsPointLabels() || WantsSymbolise() || WantsZones()) requested = true;
    if (LineOptionsWanted()) {
        if (ChkLSimp->isChecked() && !SimplifyTolerance(bkLine, tol)) return false;
        // A target layer has to be selected even if each line could stay on its own layer, because
        // Apply skips the whole conversion when the combo has no selection.
        if (ChkLToPoly->isChecked() && CbLPolyLayer->currentIndex() < 0) return false;
        requested = true;
    }
    if (AreaOptionsWanted()) {
        if (ChkASimp->isChecked() && !SimplifyTolerance(bkArea, tol)) return false;
        if (ChkAToLine->isChecked() && CbALineLayer->currentIndex() < 0) return false;
        std::string tmpl, style;
        int32_t layer = -1;
        if (ChkALabel->isChecked() && !ReadAreaLabelOptions(tmpl, layer, style)) return false;
        requested = true;
    }
    return requested;
}

// This and the next two queries are requests for windows that open after the changes; Apply does
// not act on them.
bool TBatchEditForm::WantsPointLabels() const {
    return KindCount(bkPoint) > 0 && !IsDeleting(bkPoint) && ChkPLabel->isChecked();
}

bool TBatchEditForm::WantsSymbolise() const {
    return KindCount(bkPoint) > 0 && !IsDeleting(bkPoint) && ChkPSymz->isChecked();
}

bool TBatchEditForm::WantsZones() const {
    return (KindCount(bkLine) > 0 && !IsDeleting(bkLine) && ChkLStrip->isChecked()) ||
           (KindCount(bkArea) > 0 && !IsDeleting(bkArea) && ChkAStrip->isChecked());
}

// The shared empty list gives the returned reference something lasting to refer to when the page
// number is out of range.
const TMapObjArray& TBatchEditForm::PageObjects(int32_t page) const {
    static const TMapObjArray none;
    return page >= 0 && page < BatchKindCount ? KindLists[static_cast<size_t>(page)] : none;
}

// Apply does not delete these objects; it merely leaves their pages alone. The list holds borrowed
// pointers, so it must not be used after the map has dropped the objects.
TMapObjArray TBatchEditForm::DeletionList() const {
    TMapObjArray list;
    for (int32_t page = 0; page < BatchKindCount; ++page)
        if (IsDeleting(page))
            list.insert(list.end(), KindLists[static_cast<size_t>(page)].begin(),
                        KindLists[static_cast<size_t>(page)].end());
    return list;
}

// ---- summary and enabling

void TBatchEditForm::SettingsChange() {
    if (!Loading) UpdateSummary();
}

void TBatchEditForm::UpdateSummary() {
    // Signals raised while BuildPages is still running end here. Without this return the code
    // below would use widgets that have not been created yet, such as btnOK, which is made last.
    if (!Map) return;
    UpdateEnabling();
    UpdatePointPreview();
    UpdateTextPreview();
    btnOK->setEnabled(HasChanges());
}

// Works in two passes. The first sets all the controls of a page by its delete box, the second
// narrows those that also depend on a box or combo of their own. The order must stay, as the first
// pass would switch the dependent controls on again.
void TBatchEditForm::UpdateEnabling() {
    auto enable = [](std::initializer_list<QWidget*> ws, bool on) {
        for (QWidget* w : ws) w->setEnabled(on);
    };
    auto enableAll = [](const std::vector<QWidget*>& ws, bool on) {
        for (QWidget* w : ws) w->setEnabled(on);
    };
    std::array<bool, BatchKindCount> live{};
    for (int32_t page = 0; page < BatchKindCount; ++page) {
        const size_t i = static_cast<size_t>(page);
        live[i] = !ChkDel[i]->isChecked();
        // Everything but the delete box and the relation controls follows the delete box.
        for (QWidget* w : Tabs[i]->findChildren<QWidget*>()) {
            // findChildren searches recursively, so the inner widgets of combos and of the grid
            // pass through here too and follow the page. The relation controls are exempt because
            // changing the selection is useful for a deletion as well.
            const bool relation = std::find(RelButtons.begin(), RelButtons.end(), w) != RelButtons.end() ||
                                  w->objectName().endsWith("RelTol");
            if (w == ChkDel[i] || relation) continue;
            w->setEnabled(live[i]);
        }
        for (QPushButton* b : RelButtons) b->setEnabled(true);
        ChkLayer[i]->setEnabled(live[i]);
        CbLayer[i]->setEnabled(live[i] && ChkLayer[i]->isChecked());
    }
    const bool p = live[bkPoint], t = live[bkText], s = live[bkSymbol], l = live[bkLine], a = live[bkArea];
    enableAll(RenumWidgets, p && ChkRenum->isChecked());
    edCode->setEnabled(p && ChkCode->isChecked());
    // Compares combo indexes with enum values, which holds only while ZModeCaptions has the order
    // of TZMode.
    edZ->setEnabled(p && (CbZ->currentIndex() == zmSet || CbZ->currentIndex() == zmAdd));
    enable({edPrefix, edSuffix, lblAffixMid, CbAffixMode}, p && ChkAffix->isChecked());
    edPMergeTol->setEnabled(p && ChkPMerge->isChecked());
    CbTStyle->setEnabled(t && ChkTStyle->isChecked());
    enable({edTAngle, ChkTAngleRel}, t && ChkTAngle->isChecked());
    CbTAnchor->setEnabled(t && ChkTAnchor->isChecked());
    CbTJustify->setEnabled(t && ChkTJustify->isChecked());
    btnTAngle->setEnabled(t);
    // Size, bold, italic and underline are part of the custom format, so they make no sense while
    // that format is being removed.
    const bool fmt = t && !ChkTClearFmt->isChecked();
    ChkTHeight->setEnabled(fmt);
    edTHeight->setEnabled(fmt && ChkTHeight->isChecked());
    enable({CbTBold, CbTItalic, CbTUnder}, fmt);
    enableAll(FontStyleLabels, fmt);
    edTTmpl->setEnabled(t && CbTSmart->currentIndex() == 2);
    const bool place = t && CbTFlag->currentIndex() == foPlace;
    enable({edTFlagDist, lblTFlagM, CbTFlagDir}, place);
    enableAll(FlagLabels, place);
    const double m = FlagDistanceMetres();
    double mm = 0;
    // Shows the ground distance beside the box: 1.5 mm at 1:2000 appears as 3 m. The box is read
    // once more because FlagDistanceMetres returns -1 for bad input, and that number must not be
    // displayed.
    lblTFlagM->setText(ReadDecimal(edTFlagDist, mm) ? Q("= " + FormatFloatInv(m, 2) + " m") : QString());
    EdSSym->setEnabled(s && ChkSSym->isChecked());
    edSAngle->setEnabled(s && ChkSAngle->isChecked());
    btnSAngle->setEnabled(s);
    edLSimpTol->setEnabled(l && ChkLSimp->isChecked());
    CbLPolyLayer->setEnabled(l && ChkLToPoly->isChecked());
    btnLDims->setEnabled(l);
    edASimpTol->setEnabled(a && ChkASimp->isChecked());
    CbALineLayer->setEnabled(a && ChkAToLine->isChecked());
    btnADims->setEnabled(a);
    enable({edATmpl, CbALabelLayer, CbALabelStyle}, a && ChkALabel->isChecked());
    enableAll(AreaLabelLabels, a && ChkALabel->isChecked());
}

// Either a deletion notice, an error or up to four lines of preview; the label is emptied when
// nothing is requested.
void TBatchEditForm::UpdatePointPreview() {
    const int32_t n = KindCount(bkPoint);
    std::string text;
    if (n > 0 && IsDeleting(bkPoint)) {
        text = std::to_string(n) + " pont törlődik.";
    } else if (PointOptionsWanted()) {
        TPointBatchOpt opt;
        std::string error;
        if (!ReadPointOptions(opt, error)) {
            text = "Hiba: " + error;
        } else {
            std::vector<std::string> lines;
            if (opt.Renumber) {
                const TMapPointArray pts = SortBatchPoints(KindLists[bkPoint], opt.Order);
                std::vector<std::string> numbers;
                std::string err;
                MakeRenumberList(opt.StartNo, opt.Step, static_cast<int32_t>(pts.size()), numbers, err);
                // An empty list has no first or last element to show. For three points numbered
                // from P0101 by 1, whose old numbers run from 7 to 12, the line reads "Átszámozás:
                // P0101 (7) → P0103 (12)".
                if (!numbers.empty()) {
                    lines.push_back("Átszámozás: " + numbers.front() + " (" + pts.front()->No + ") → " +
                                    numbers.back() + " (" + pts.back()->No + ")");
                    // Numbers already used by points outside the selection cause a warning only;
                    // the OK button stays enabled.
                    const int32_t taken = CountTakenNumbers(*Map, pts, numbers);
                    if (taken > 0)
                        lines.push_back("Figyelem: " + std::to_string(taken) +
                                        " új pontszám már foglalt a kijelölésen kívüli pontoknál.");
                }
            }
            if (opt.SetCode)
                lines.push_back(opt.Code.empty() ? "A pontkód törlődik." : "Pontkód: " + opt.Code);
            // Adding needs an existing height, so the points without one are counted and announced
            // as left out. Setting a height has no such condition.
            if (opt.ZMode == zmAdd) {
                int32_t without = 0;
                for (const TMapObject* o : KindLists[bkPoint])
                    without += static_cast<const TMapPoint*>(o)->HasZ ? 0 : 1;
                if (without > 0)
                    lines.push_back(std::to_string(without) + " pontnak nincs magassága: kimarad.");
            }
            for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
        }
    }
    lblPtPreview->setText(Q(text));
    // The colour is chosen by the beginning of the text, so the word "Hiba" here and in the error
    // branch above have to be changed together.
    SetTextTone(lblPtPreview, text.starts_with("Hiba") ? ttError : ttPlain);
}

void TBatchEditForm::UpdateTextPreview() {
    const int32_t n = KindCount(bkText);
    if (n == 0) return;
    TTextBatchOpt opt;
    // The result is ignored on purpose: the preview needs only the search and replace fields,
    // which are filled in any case. An invalid setting is handled by HasChanges through the OK
    // button.
    ReadTextOptions(opt);
    // Empties the grid first, so rows of an earlier preview do not remain when the replacement is
    // cleared or the page is set to delete.
    GridText->SetRowCount(1);
    const bool deleting = IsDeleting(bkText);
    const bool replace = !opt.FindText.empty() || !opt.ReplaceText.empty();
    int32_t changed = 0, smart = 0;
    if (!deleting && replace) {
        // The old text is kept as a pointer into the object to avoid a copy. That is valid because
        // nothing in this method changes the map.
        std::vector<std::pair<const std::string*, std::string>> rows;
        for (const TMapObject* o : KindLists[bkText]) {
            const auto* t = static_cast<const TTextEnt*>(o);
            // The text of a smart label is computed from its template, so a replacement in it
            // would not last; such labels are counted and reported instead.
            if (!t->Tmpl.empty()) {
                ++smart;
                continue;
            }
            std::string s = ReplaceInText(t->Text, opt.FindText, opt.ReplaceText, opt.MatchCase);
            if (s == t->Text) continue;
            // The counter is raised for each changed text and only the storing of rows stops at
            // the limit, so the number in the label is the full one.
            if (++changed <= PreviewRows) rows.emplace_back(&t->Text, std::move(s));
        }
        GridText->SetRowCount(static_cast<int>(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            GridText->SetCell(0, static_cast<int>(i) + 1, *rows[i].first);
            GridText->SetCell(1, static_cast<int>(i) + 1, rows[i].second);
        }
    }
    std::string text;
    if (deleting)
        text = std::to_string(n) + " felirat törlődik.";
    else if (replace)
        text = "A csere " + std::to_string(changed) + " feliratot érint.";
    else
        text = "Csere: üres keresett szöveg esetén a teljes felirat cserélődik.";
    if (smart > 0)
        text += " " + std::to_string(smart) + " okos felirat (sablonból számolt szöveg) a cseréből kimarad.";
    lblTextPreview->setText(Q(text));
}

// ---- buttons

void TBatchEditForm::RelButtonClick(QObject* sender) {
    if (!sender) return;
    // Undoes the packing made in BuildPages: 7 gives page 0, kind 7 / 2 = 3 and, being odd,
    // extension; 100 gives page 1, kind 0 and narrowing.
    const int32_t tag = sender->property("tag").toInt();
    RelationPage = tag / 100;
    RelationKind = (tag % 100) / 2;
    RelationAdd = tag % 2 == 1;
    RelationTolerance = 0;
    // Only these pages have a tolerance box, so the range test also keeps unset RelTol entries
    // from being read. The box is in millimetres and the stored value in metres: 50 becomes 0.05.
    // Unreadable, zero and negative input all leave 0, an exact match.
    if (RelationPage >= 0 && RelationPage <= bkSymbol) {
        double mm = 0;
        if (ReadDecimal(RelTol[static_cast<size_t>(RelationPage)], mm) && mm > 0)
            RelationTolerance = mm / 1000;
    }
}

void TBatchEditForm::btnDimsClick(QObject* sender) {
    TDistLabelForm form(this);
    form.SettingsOnly = true;
    form.lblBase->setText("Csoportos módosítás: az oldalhossz-feliratok beállításai");
    form.rgScope->hide();
    if (Map) form.Setup(*Map, false);
    form.Validate();
    // The form is local, so only what SaveSettings stores outlives the click; cancelling drops the
    // edits. The side-length box is ticked in both cases.
    if (ExecModal(form) == mrOK) form.SaveSettings();
    (sender == btnADims ? ChkADims : ChkLDims)->setChecked(true);
}

// Drops the pointers only. The objects belong to the map.
void TBatchEditForm::FormDestroy() {
    for (TMapObjArray& l : KindLists) l.clear();
}

// ---- apply

void TBatchEditForm::RefreshPageLists() {
    // Rebuilds the lists from the ids recorded at the start of Apply. Merging and thinning can
    // remove objects, after which the old pointers would dangle; an id that is gone is simply not
    // found. The kind test also drops an object that no longer belongs to the page.
    for (int32_t page = 0; page < BatchKindCount; ++page) {
        TMapObjArray& list = KindLists[static_cast<size_t>(page)];
        list.clear();
        for (int32_t id : PageIds[static_cast<size_t>(page)])
            if (TMapObject* o = Map->FindById(id); o && BatchKindOf(o) == page) list.push_back(o);
    }
}

// Valid only for the polyline and polygon pages, since each object is cast to TPolyEnt. The labels
// are handed over unattached to the map; without a label layer in the settings none are made.
void TBatchEditForm::MakeSideLengthLabels(int32_t page,
                                          std::vector<std::unique_ptr<TTextEnt>>& labels) const {
    // Never shown: the form serves as the holder of the label settings and as the maker of the
    // labels.
    TDistLabelForm form(nullptr);
    form.Setup(*Map, false);
    if (form.LayerNo() < 0) return;
    for (const TMapObject* o : KindLists[static_cast<size_t>(page)]) {
        const auto* poly = static_cast<const TPolyEnt*>(o);
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            const TPtArray pts = Map->RingCoords(poly, static_cast<int32_t>(r));
            const size_t n = pts.size();
            // A polygon ring with 4 points has 4 sides, a polyline with 4 points has 3. The test
            // for 0 is needed because n is unsigned and n - 1 would wrap to a huge count.
            const size_t segs = poly->IsPolygon() ? n : n > 0 ? n - 1 : 0;
            for (size_t i = 0; i < segs && n > 1; ++i) {
                // The modulo closes the ring: with 4 points side 3 runs from point 3 back to point
                // 0. The n > 1 condition of the loop keeps a one-point ring from producing a side
                // from the point to itself.
                const TPt a = pts[i], b = pts[(i + 1) % n];
                // A side of practically no length has no direction to align a label with.
                if (PtDist(a, b) < 1e-6) continue;
                auto t = std::make_unique<TTextEnt>();
                form.MakeLabel(*t, a, b);
                labels.push_back(std::move(t));
            }
        }
    }
}

// Takes over the labels and leaves the vector empty. existing is added to, not reset, so the
// caller can collect it over several calls.
int32_t TBatchEditForm::AddNewTexts(std::vector<std::unique_ptr<TTextEnt>>& labels, int32_t& existing) {
    int32_t added = 0;
    // The texts already there are looked for by position, not by a walk over the map per label.
    if (!labels.empty()) Map->ReadyViewIndexForChanges(labels.size());
    for (auto& t : labels) {
        // The layer defaults come before the duplicate search, so that the label is compared in
        // the form in which it would be stored.
        Map->ApplyLayerDefaults(t.get());
        if (Map->FindDuplicateText(t.get())) {
            ++existing;
            continue;
        }
        // Ownership passes to the map here; from now on the label is used only through the
        // returned pointer.
        TMapObject* o = Map->AddObject(std::move(t));
        Map->AfterObjectChanged(o, false);
        ++added;
    }
    // Labels that were added are empty pointers by now; the duplicates that were skipped are
    // destroyed here.
    labels.clear();
    return added;
}

// Carries out the requests in a fixed order: point, text and symbol settings, merging, vertex
// changes, layer moves, new labels and finally conversions. Each step works on what the earlier
// ones left. Deletion and the follow-up windows are not handled here. Returns the number of
// changes and puts a Hungarian summary in message.
int32_t TBatchEditForm::Apply(std::string& message) {
    message.clear();
    if (!Map) return 0;
    // Counts changes rather than distinct objects: a polyline that is closed and also reversed can
    // add 2 to its page.
    std::array<int32_t, BatchKindCount> counts{};
    int32_t newTexts = 0, droppedVertices = 0, converted = 0, refusedMoves = 0, refusedMerges = 0,
            notConvertible = 0, existing = 0, smartSkipped = 0;
    // The ids have to be recorded before the first step that may remove an object, because
    // RefreshPageLists can only find the survivors through them.
    for (int32_t page = 0; page < BatchKindCount; ++page) {
        TIdArray& ids = PageIds[static_cast<size_t>(page)];
        ids.clear();
        for (const TMapObject* o : KindLists[static_cast<size_t>(page)]) ids.push_back(o->Id);
    }
    TPointBatchOpt popt;
    std::string error;
    if (PointOptionsWanted() && ReadPointOptions(popt, error)) {
        int32_t n = 0;
        if (ApplyPointBatch(*Map, KindLists[bkPoint], popt, n, error)) counts[bkPoint] += n;
    }
    TTextBatchOpt topt;
    if (TextOptionsWanted() && ReadTextOptions(topt))
        counts[bkText] += ApplyTextBatch(*Map, KindLists[bkText], topt, smartSkipped);
    TSymbolBatchOpt sopt;
    if (SymbolOptionsWanted() && ReadSymbolOptions(sopt))
        counts[bkSymbol] += ApplySymbolBatch(*Map, KindLists[bkSymbol], sopt);
    double tol = 0;
    // Comes after the point settings, so renumbering still sees all selected points. Merged points
    // are removed from the map, hence the refresh right after it.
    if (MergeTolerance(tol)) {
        counts[bkPoint] += BatchMergePoints(*Map, KindLists[bkPoint], tol, refusedMerges);
        RefreshPageLists();
    }
    if (LineOptionsWanted()) {
        counts[bkLine] += ApplyClosedOp(KindLists[bkLine], static_cast<TClosedOp>(IndexOr0(CbLClosed)));
        if (CbLOrient->currentIndex() == 1) counts[bkLine] += SetRingOrientation(*Map, KindLists[bkLine], 1);
        // 0.001 m is the 1 mm named in the caption of the box. The last argument separates the two
        // uses: true drops zero-length sides, false drops vertices lying on a straight line within
        // the tolerance.
        if (ChkLZero->isChecked()) droppedVertices += ThinVertices(*Map, KindLists[bkLine], 0.001, true);
        if (SimplifyTolerance(bkLine, tol))
            droppedVertices += ThinVertices(*Map, KindLists[bkLine], tol, false);
        RefreshPageLists();
    }
    if (AreaOptionsWanted()) {
        // Called even for index 0, the "leave as it is" entry, whereas the polyline page calls it
        // only for a reversal.
        counts[bkArea] += SetRingOrientation(*Map, KindLists[bkArea], IndexOr0(CbAOrient));
        if (ChkAZero->isChecked()) droppedVertices += ThinVertices(*Map, KindLists[bkArea], 0.001, true);
        if (SimplifyTolerance(bkArea, tol))
            droppedVertices += ThinVertices(*Map, KindLists[bkArea], tol, false);
        RefreshPageLists();
    }
    for (int32_t page = 0; page < BatchKindCount; ++page) {
        // TargetLayer is -1 for pages that are empty, being deleted or without a ticked layer box,
        // so those are passed over.
        const int32_t layer = TargetLayer(page);
        if (layer < 0) continue;
        int32_t refused = 0;
        counts[static_cast<size_t>(page)] +=
            MoveObjectsToLayer(*Map, KindLists[static_cast<size_t>(page)], layer, refused);
        refusedMoves += refused;
    }
    // The side lengths are measured after the thinning, so the labels fit the final shape, and
    // before the conversions, which empty the page lists.
    for (int32_t page : {static_cast<int32_t>(bkLine), static_cast<int32_t>(bkArea)}) {
        const bool wanted = page == bkLine ? LineOptionsWanted() && ChkLDims->isChecked()
                                           : AreaOptionsWanted() && ChkADims->isChecked();
        if (!wanted) continue;
        std::vector<std::unique_ptr<TTextEnt>> labels;
        MakeSideLengthLabels(page, labels);
        newTexts += AddNewTexts(labels, existing);
    }
    std::string tmpl, styleId;
    int32_t labelLayer = -1;
    if (AreaOptionsWanted() && ReadAreaLabelOptions(tmpl, labelLayer, styleId)) {
        for (const TMapObject* o : KindLists[bkArea]) {
            std::unique_ptr<TTextEnt> t =
                CreateAreaSmartLabel(*Map, static_cast<const TPolyEnt*>(o), tmpl, labelLayer, styleId);
            // No label returned is counted and reported as one that was already there.
            if (!t) {
                ++existing;
                continue;
            }
            Map->ApplyLayerDefaults(t.get());
            // Set again after ApplyLayerDefaults so that the chosen style wins over the layer's;
            // an empty id leaves the layer's style in effect.
            t->Style = styleId;
            TMapObject* added = Map->AddObject(std::move(t));
            Map->AfterObjectChanged(added, false);
            ++newTexts;
        }
    }
    NewIds.clear();
    // Objects created from here on get this id or a higher one, which is how the results of the
    // conversions are told from the labels added above.
    const int32_t firstNew = Map->NextId;
    if (LineOptionsWanted() && ChkLToPoly->isChecked() && CbLPolyLayer->currentIndex() >= 0) {
        const int32_t chosen = CbLPolyLayer->currentData().toInt();
        TPolyEnt probe(okPolygon);
        for (TMapObject* o : KindLists[bkLine]) {
            const TLayerDef* own = Map->Template->LayerByNo(o->Layer);
            // An object stays on its own layer if that layer accepts the new kind, and moves to
            // the chosen one only otherwise. The probe is an empty polygon used just for this
            // question.
            const int32_t target = own && Map->LayerAcceptsObject(own, &probe) ? o->Layer : chosen;
            if (Map->PolylineToPolygon(static_cast<TPolyEnt*>(o), target))
                ++converted;
            else
                ++notConvertible;
        }
        // The polylines have been handed to the conversion and their pointers may no longer be
        // valid, so nothing after this may reach them through the list.
        KindLists[bkLine].clear();
    }
    if (AreaOptionsWanted() && ChkAToLine->isChecked() && CbALineLayer->currentIndex() >= 0) {
        const int32_t chosen = CbALineLayer->currentData().toInt();
        TPolyEnt probe(okPolyline);
        for (TMapObject* o : KindLists[bkArea]) {
            const TLayerDef* own = Map->Template->LayerByNo(o->Layer);
            const int32_t target = own && Map->LayerAcceptsObject(own, &probe) ? o->Layer : chosen;
            // Counts polygons, not resulting lines: a polygon with two holes becomes three
            // polylines but adds 1 to converted. A result of 0 means that nothing was made.
            if (Map->PolygonToPolylines(static_cast<TPolyEnt*>(o), target) > 0)
                ++converted;
            else
                ++notConvertible;
        }
        KindLists[bkArea].clear();
    }
    // Collects the polylines and polygons made by the conversions, so that they can be found
    // although their sources have left the page lists.
    for (const auto& o : Map->Objects)
        if (o->Id >= firstNew && (o->GetKind() == okPolyline || o->GetKind() == okPolygon))
            NewIds.push_back(o->Id);

    // Builds the summary in three parts: changes by page, other results after semicolons, refusals
    // in brackets. Three changed points and four labels give "módosult – pont: 3; 4 új felirat".
    std::string changed;
    for (int32_t page = 0; page < BatchKindCount; ++page) {
        const int32_t n = counts[static_cast<size_t>(page)];
        if (n <= 0) continue;
        if (!changed.empty()) changed += ", ";
        changed += Lower(BatchKindCaptions[static_cast<size_t>(page)]) + ": " + std::to_string(n);
    }
    if (!changed.empty()) message = "módosult – " + changed;
    auto add = [&message](int32_t n, const char* what) {
        if (n == 0) return;
        if (!message.empty()) message += "; ";
        message += std::to_string(n) + what;
    };
    add(newTexts, " új felirat");
    add(droppedVertices, " töréspont elhagyva");
    add(converted, " átalakítva");
    std::string notes;
    // Things that were refused or skipped are collected apart from the results, because they do
    // not count as changes in the return value.
    auto note = [&notes](int32_t n, const char* what) {
        if (n == 0) return;
        if (!notes.empty()) notes += ", ";
        notes += std::to_string(n) + what;
    };
    note(refusedMoves, " objektumot a réteg nem fogad");
    note(refusedMerges, " pontpár nem vonható össze (elfajulna)");
    note(notConvertible, " nem alakítható át");
    note(existing, " felirat már megvolt");
    note(smartSkipped, " okos felirat a cseréből kimaradt");
    if (!notes.empty()) message += " (" + notes + ")";
    // Refused, skipped and already existing items are left out, so 0 means that no step reported a
    // change. Three point changes, four new labels and two dropped vertices give 9.
    int32_t total = newTexts + droppedVertices + converted;
    for (int32_t n : counts) total += n;
    return total;
}
