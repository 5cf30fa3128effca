// TMainForm: the property panel. The selected objects of the active map are shown as rows of the
// attribute grid: the common rows, the rows of the object kind, the fields used by smart labels
// and the fields of the data table with their pick lists and choosers.
#include "app/fMain.h"

#include "construct/fSymbol.h"
#include "data/uSmartText.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "surface/uColorRamp.h"
#include "surface/uContour.h"
#include "surface/uTin.h"
#include "ui/uEditTable.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include <cmath>
#include <filesystem>

namespace {
// How a value cell is edited.
enum TAttrEditStyle : int { esPlain = 0, esPickList = 1, esEllipsis = 2 };
// Both roles live on the value cell in column 1. A cell without EditStyleRole reads as 0, which is
// esPlain, so the name column needs no entry of its own.
constexpr int EditStyleRole = Qt::UserRole;
constexpr int PickItemsRole = Qt::UserRole + 1;

// Sets the flag for the life of the scope and puts the former value back on every way out,
// including the early returns of BuildPropertyPanel. As the old value is restored instead of
// false, an inner scope cannot end the filling state of an outer one.
struct TFillingScope {
    bool& Flag;
    bool Old;
    explicit TFillingScope(bool& f) : Flag(f), Old(f) { Flag = true; }
    ~TFillingScope() { Flag = Old; }
};

const char* YesNo(bool b) {
    return b ? "igen" : "nem";
}

// Holds exactly the two words YesNo returns, so the current value of a yes/no row is found in its
// drop-down.
const std::vector<std::string> YesNoItems = {"nem", "igen"};

std::vector<std::string> Words(const auto& list) {
    return std::vector<std::string>(list.begin(), list.end());
}

// True as soon as one field of the table is bound to one of the names. No table counts as no
// binding, so the object's built-in row is then shown.
bool TableBinds(const TTableDef* table, std::initializer_list<const char*> binds) {
    if (!table) return false;
    for (const auto& f : table->Fields)
        for (const char* b : binds)
            if (SameTextAscii(f->bind, b)) return true;
    return false;
}

// The mask keeps the low 24 bits, so the text is "#" and six digits and fits the buffer with room
// to spare: 255 gives "#0000FF". Negative values must be sorted out by the caller, since the mask
// would turn -1 into "#FFFFFF".
std::string HexColour(int32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb) & 0xFFFFFFu);
    return buf;
}

// The grid's editors: a drop-down for pick lists, an edit with a "…" button for choosers.
class TAttrDelegate : public QStyledItemDelegate {
public:
    // The grid becomes the Qt parent and so deletes the delegate. OnButton receives the row number
    // of the cell whose button was pressed.
    TAttrDelegate(QTableWidget* grid, std::function<void(int)> onButton)
        : QStyledItemDelegate(grid), Grid(grid), OnButton(std::move(onButton)) {}

    // The style stored in the cell picks the editor. setEditorData and setModelData don't read
    // that style again; they recognise the editor by its widget type, so a new kind of editor has
    // to be handled in all three methods.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const int style = index.data(EditStyleRole).toInt();
        if (style == esPickList) {
            auto* box = new QComboBox(parent);
            box->setObjectName("cbAttrPick");
            // Being editable, the box accepts text that is not on the list, and setCurrentText can
            // show a stored value for which there is no entry.
            box->setEditable(true);
            box->addItems(index.data(PickItemsRole).toStringList());
            return box;
        }
        if (style == esEllipsis) {
            auto* editor = new QWidget(parent);
            editor->setObjectName("edAttrEllipsis");
            auto* row = new QHBoxLayout(editor);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            auto* edit = new QLineEdit(editor);
            auto* button = new QToolButton(editor);
            button->setText("…");
            row->addWidget(edit, 1);
            row->addWidget(button);
            // The view gives the focus to the container widget; the proxy passes it on, so that
            // typing goes into the edit at once.
            editor->setFocusProxy(edit);
            // The row is copied because the index may not be kept after this call. The connection
            // has the editor as its context and ends with it.
            const int r = index.row();
            connect(button, &QToolButton::clicked, editor, [this, r] { OnButton(r); });
            return editor;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    // The combo box is tested first, as an editable one contains a QLineEdit too and would
    // otherwise match the second branch. That branch is for the container with the button: it has
    // an edit as a child but is not an edit itself. The plain editor falls through to the base
    // class.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setCurrentText(text);
            SelectCellEditorText(box);
        } else if (auto* edit = editor->findChild<QLineEdit*>(); edit && !qobject_cast<QLineEdit*>(editor))
            edit->setText(text);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    // Mirrors the tests of setEditorData. The container is a bare QWidget without a user property,
    // so the base class would find no value in it and the typed text would be lost.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        else if (auto* edit = editor->findChild<QLineEdit*>(); edit && !qobject_cast<QLineEdit*>(editor))
            model->setData(index, edit->text(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    QTableWidget* Grid;
    std::function<void(int)> OnButton;
};

// Adds the meaning to the code: "12" with the text "Road" gives "12 – Road". The bare code is
// returned when there is no list, when the text is empty or when it merely repeats the code.
std::string CodeWithText(const std::string& code, const TCodeList* list) {
    if (!list) return code;
    const std::string text = list->TextOfCode(code);
    return !text.empty() && text != code ? code + " – " + text : code;
}
} // namespace

void TMainForm::ScheduleProperties() {
    // At most one rebuild queued; RemoveAsyncCalls(this) in the destroy handler drops it.
    if (FPropertiesQueued) return;
    FPropertiesQueued = true;
    QueueAsyncCall(this, [this] {
        // Cleared before the build, so a request that arrives while the panel is being built
        // queues a new pass instead of being dropped.
        FPropertiesQueued = false;
        BuildPropertyPanel();
    });
}

// Tells whether the stored pointers still belong to objects of the active map. Each id is looked
// up again and the result compared with the pointer, which is never dereferenced here, so the test
// also works after an object was deleted. A changed selection is not noticed, and an empty panel
// counts as current as long as a map is active.
bool TMainForm::PanelObjectsCurrent() const {
    if (!FActiveMap || FPanelObjects.size() != FPanelObjectIds.size()) return false;
    for (size_t i = 0; i < FPanelObjects.size(); ++i)
        if (FActiveMap->FindById(FPanelObjectIds[i]) != FPanelObjects[i]) return false;
    return true;
}

// Compares the whole caption, including the " *" that AddTableRows puts after a required field:
// "NAME" and "NAME *" are two different rows.
bool TMainForm::HasPanelRow(const std::string& key) const {
    for (const auto& [k, v] : FPanelValues)
        if (k == key) return true;
    return false;
}

// Reads the items back from the grid cell, because FPanelValues keeps only the key and the text.
// An unknown key or a row without a pick list gives an empty result.
std::vector<std::string> TMainForm::PanelPickItems(const std::string& key) const {
    std::vector<std::string> items;
    for (int r = vleAttr->rowCount() - 1; r >= 0; --r) {
        const QTableWidgetItem* k = vleAttr->item(r, 0);
        const QTableWidgetItem* v = vleAttr->item(r, 1);
        if (!k || !v || k->text().toStdString() != key) continue;
        for (const QString& item : v->data(PickItemsRole).toStringList()) items.push_back(item.toStdString());
        break;
    }
    return items;
}

// An empty result means either an empty value or no such row; HasPanelRow tells the two apart.
std::string TMainForm::PanelValue(const std::string& key) const {
    for (const auto& [k, v] : FPanelValues)
        if (k == key) return v;
    return {};
}

// The other row adders build on this one. A caption can occur once: the first row added under a
// key wins and later ones are dropped silently, so the order of the calls decides which source a
// shared name is shown from. The grid takes ownership of both items, and FPanelValues gets the
// text exactly as it is shown.
void TMainForm::AddPlainRow(const std::string& key, const std::string& value, bool readOnly) {
    if (HasPanelRow(key)) return;
    const int row = vleAttr->rowCount();
    vleAttr->insertRow(row);
    auto* k = new QTableWidgetItem(QString::fromStdString(key));
    k->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    auto* v = new QTableWidgetItem(QString::fromStdString(value));
    v->setData(EditStyleRole, esPlain);
    // Without the editable flag no editor opens, but the cell can still be selected.
    if (readOnly) v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    vleAttr->setItem(row, 0, k);
    vleAttr->setItem(row, 1, v);
    FPanelValues.emplace_back(key, value);
}

void TMainForm::AddPickRow(const std::string& key, const std::string& value,
                           const std::vector<std::string>& items) {
    // The test is needed here although AddPlainRow makes it too: for a duplicate key that call
    // adds nothing, and the lines below would then turn the last row, which belongs to another
    // key, into a pick list.
    if (HasPanelRow(key)) return;
    AddPlainRow(key, value, false);
    QTableWidgetItem* v = vleAttr->item(vleAttr->rowCount() - 1, 1);
    QStringList list;
    for (const std::string& i : items) list << QString::fromStdString(i);
    // The item is in the grid by now, so setting its data raises the grid's change signal.
    // BuildPropertyPanel keeps FFillingLists set during this time.
    v->setData(EditStyleRole, esPickList);
    v->setData(PickItemsRole, list);
}

void TMainForm::AddEllipsisRow(const std::string& key, const std::string& value) {
    // Same guard as in AddPickRow: the style must not land on the last row when nothing was added.
    if (HasPanelRow(key)) return;
    AddPlainRow(key, value, false);
    vleAttr->item(vleAttr->rowCount() - 1, 1)->setData(EditStyleRole, esEllipsis);
}

// A row outside the grid, such as -1 for no current cell, gives false.
bool TMainForm::PanelRowHasEllipsis(int row) const {
    const QTableWidgetItem* value = row >= 0 && row < vleAttr->rowCount() ? vleAttr->item(row, 1) : nullptr;
    return value && value->data(EditStyleRole).toInt() == esEllipsis;
}

// A null symbol makes an empty cell. The key is also recorded in FPanelSymbolRows together with
// whether the symbol may be left empty; the guard keeps a duplicate key from getting a second
// entry there.
void TMainForm::AddSymbolRow(const std::string& key, const TSymbol* symbol, bool allowEmpty) {
    if (HasPanelRow(key)) return;
    AddEllipsisRow(key, symbol ? FormatSymbolCaption(*symbol) : std::string());
    FPanelSymbolRows.emplace_back(key, allowEmpty);
}

// Rebuilds the panel from scratch: the lists are emptied, the selection is read again, then come
// the common rows, the rows of the object kind, the smart label fields and the table fields. As
// the first row of a name wins, this order is also the order of precedence. Without a map or a
// selection it stops early and leaves the grid empty with a message.
void TMainForm::BuildPropertyPanel() {
    ++FPanelRebuilds;
    TFillingScope filling(FFillingLists);
    // The delegate is installed at the first build only; later ones find it in place and add no
    // second closeEditor connection.
    if (!dynamic_cast<TAttrDelegate*>(vleAttr->itemDelegate())) {
        auto* delegate = new TAttrDelegate(vleAttr, [this](int row) { AttrEditRow(row); });
        vleAttr->setItemDelegate(delegate);
        // The cell's value reaches ApplyPropertyEdit through the grid's change; the editing-done
        // event after it finds the value recorded and does nothing.
        connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] { AttrEditingDone(vleAttr); });
    }
    // The row edited last stays current, so that Down reaches the next field.
    const TKeepCurrentCell keep(vleAttr, 0);
    // Removing the rows closes an open cell editor with them.
    vleAttr->setRowCount(0);
    // Emptied before the early returns, so a panel without rows holds no values or object pointers
    // from the previous selection.
    FPanelValues.clear();
    FPanelSymbolRows.clear();
    FPanelObjects.clear();
    FPanelObjectIds.clear();
    TMapDoc* map = FActiveMap;
    ShowSelectionCount();
    if (!map || !map->Template) {
        lblAttrInfo->setText("Nincs aktív térkép.");
        return;
    }
    FPanelObjects = map->SelectedObjects();
    // Kept parallel to FPanelObjects, index by index; PanelObjectsCurrent relies on this.
    for (const TMapObject* o : FPanelObjects) FPanelObjectIds.push_back(o->Id);
    if (FPanelObjects.empty()) {
        lblAttrInfo->setText("Nincs kijelölt objektum.");
        return;
    }
    const TTemplate& t = *map->Template;
    // The first object stands for the selection: its values are shown, and the others are only
    // compared with it.
    TMapObject* first = FPanelObjects.front();
    const bool one = FPanelObjects.size() == 1;
    std::string info = one ? ObjKindName(first->GetKind()) + " #" + std::to_string(first->Id)
                           : std::to_string(FPanelObjects.size()) + " kijelölt objektum (közös mezők)";

    bool sameLayer = true, sameStyle = true;
    for (const TMapObject* o : FPanelObjects) {
        sameLayer = sameLayer && o->Layer == first->Layer;
        sameStyle = sameStyle && o->Style == first->Style;
    }
    std::vector<std::string> layers;
    for (const auto& l : t.Layers) layers.push_back(l->DisplayName());
    const TLayerDef* layer = t.LayerByNo(first->Layer);
    // An empty cell means that the objects lie on different layers. A layer number the template
    // doesn't know is shown as the bare number.
    AddPickRow("Réteg",
               !sameLayer ? ""
               : layer    ? layer->DisplayName()
                          : std::to_string(first->Layer),
               layers);
    // The empty first entry stands for no style. An empty cell can thus mean objects without a
    // style as well as objects with different ones.
    std::vector<std::string> styles = {""};
    for (const auto& s : t.TextStyles) styles.push_back(s->id);
    AddPickRow("Betűstílus", sameStyle ? first->Style : "", styles);

    // The text in info is passed by reference, and the call appends the facts that have no row,
    // such as length or area.
    if (one) AddObjectKindRows(first, info);

    // The names come from the labels of the first object, and a field stays only if the labels of
    // each other selected object use it too. If the values differ, the row appears with an empty
    // cell. With a single object the inner loop compares nothing and both flags stay true.
    for (const std::string& name : SmartLabelFieldNames(map, first)) {
        if (HasPanelRow(name)) continue;
        bool all = true, same = true;
        const std::string value = first->GetAttrValue(name);
        for (const TMapObject* o : FPanelObjects) {
            if (o == first) continue;
            all = all && SmartLabelUsesField(map, o, name);
            same = same && o->GetAttrValue(name) == value;
        }
        if (all) AddPlainRow(name, same ? EscapeNewlines(value) : "", false);
    }

    const TTableDef* table = map->TableOf(first);
    // Starts as false when the first object has no table, so AddTableRows is reached only with a
    // real table that the whole selection shares.
    bool sameTable = table != nullptr;
    for (const TMapObject* o : FPanelObjects)
        if (map->TableOf(o) != table) sameTable = false;
    if (!sameTable) {
        if (!one) info += "\n(eltérő adattáblák)";
    } else {
        info += "\nAdattábla: " + (table->name.empty() ? table->id : table->name);
        AddTableRows(*table);
    }
    lblAttrInfo->setText(QString::fromStdString(info));
}

// Adds the rows of one selected object according to its class and appends facts to info.
// Properties that the data table binds to a field are left out here, because AddTableRows shows
// them under the name of that field.
void TMainForm::AddObjectKindRows(TMapObject* obj, std::string& info) {
    TMapDoc* map = FActiveMap;
    const TTemplate& t = *map->Template;
    const TTableDef* table = map->TableOf(obj);
    // The captions follow the surveying axes: the x of the map is the easting, shown as "Y
    // (kelet)", and y is the northing, shown as "X (észak)". An object without a height gets an
    // empty cell, which keeps it apart from a height of 0.
    auto addPosition = [&](double x, double y, bool hasZ, double z, bool heightRow) {
        AddPlainRow("Y (kelet)", FormatDecimal(x), false);
        AddPlainRow("X (észak)", FormatDecimal(y), false);
        if (heightRow) AddPlainRow("Magasság", hasZ ? FormatDecimal(z) : "", false);
    };
    // Shared by the text and symbol branches: either binding hides the built-in angle row.
    const bool angleBound = TableBinds(table, {"text.angle", "symbol.angle"});
    if (auto* p = dynamic_cast<TMapPoint*>(obj)) {
        if (!TableBinds(table, {"point.no"})) AddPlainRow("Pontszám", p->No, false);
        if (!TableBinds(table, {"point.code"})) AddPlainRow("Pontkód", p->Code, false);
        if (!TableBinds(table, {"point.desc"})) AddPlainRow("Leírás", p->Desc, false);
        // A point may be left without a symbol, hence true; a symbol object below passes false.
        if (!TableBinds(table, {"point.symbol"})) AddSymbolRow("Jelkulcs", t.SymbolById(p->Sym), true);
        addPosition(p->X, p->Y, p->HasZ, p->Z, !TableBinds(table, {"point.z"}));
    } else if (auto* tx = dynamic_cast<TTextEnt*>(obj)) {
        AddPlainRow("Szöveg", EscapeNewlines(tx->Text), false);
        if (!angleBound) AddPlainRow("Szög (fok)", FormatDecimals(tx->Angle, 3), false);
        AddPickRow("Beillesztési pont", TextInsertionPointName(tx->VAlign, tx->HAlign),
                   Words(TextInsertionPointNames));
        AddPickRow("Igazítás", TextJustName(tx->Just), Words(TextJustNames));
        // The scratch style must live as long as s, since the returned reference may point to it.
        // The rows below show the style in effect, while the own-formatting row tells whether the
        // text has its own format.
        TTextStyle style;
        const TTextStyle& s = map->EffectiveTextStyle(tx, style);
        AddPickRow("Egyedi formázás", YesNo(tx->TextFormat.Own), YesNoItems);
        std::vector<std::string> fonts;
        for (const QString& f : QFontDatabase::families()) fonts.push_back(f.toStdString());
        AddPickRow("Betűtípus", s.font, fonts);
        AddPlainRow("Betűmagasság (mm)", FormatDecimals(s.height, 2), false);
        AddPickRow("Dőlt", YesNo(s.italic), YesNoItems);
        AddPickRow("Félkövér", YesNo(s.bold), YesNoItems);
        AddPickRow("Aláhúzott", YesNo(s.underline), YesNoItems);
        AddPickRow("Áthúzott", YesNo(s.strikeout), YesNoItems);
        addPosition(tx->X, tx->Y, tx->HasZ, tx->Z, true);
    } else if (auto* sy = dynamic_cast<TSymbolEnt*>(obj)) {
        if (!TableBinds(table, {"symbol.code"})) AddSymbolRow("Jelkulcs", t.SymbolById(sy->Sym), false);
        if (!angleBound) AddPlainRow("Szög (fok)", FormatDecimals(sy->Angle, 3), false);
        addPosition(sy->X, sy->Y, sy->HasZ, sy->Z, true);
    } else if (auto* pe = dynamic_cast<TPolyEnt*>(obj)) {
        // Area and length are taken from ring 0 alone. An object without rings gets an empty
        // array, so ring 0 is not asked for when it doesn't exist.
        const TPtArray ring = pe->Rings.empty() ? TPtArray() : map->RingCoords(pe, 0);
        if (pe->IsPolygon()) {
            info += "\nTerület: " + FormatDecimals(std::fabs(PolygonArea(ring)), 2) +
                    " m²  Töréspontok: " + std::to_string(pe->VertexCount());
        } else {
            // For a closed line one is taken off VertexCount(), so a count of 5 is shown as 4.
            // Polygons and open lines show the count unchanged.
            if (pe->IsClosed())
                info += "\nHossz: " + FormatDecimals(PolylineLength(ring, false), 2) +
                        " m  Terület: " + FormatDecimals(std::fabs(PolygonArea(ring)), 2) +
                        " m²  Töréspontok: " + std::to_string(pe->VertexCount() - 1);
            else
                info += "\nHossz: " + FormatDecimals(PolylineLength(ring, false), 2) +
                        " m  Töréspontok: " + std::to_string(pe->VertexCount());
            AddPickRow("Zárt vonallánc", YesNo(pe->IsClosed()), YesNoItems);
        }
    } else if (auto* tin = dynamic_cast<TTinEnt*>(obj)) {
        // SrcId 0 means no source polygon; the method is then replaced by a note that the surface
        // cannot be recalculated.
        info += tin->SrcId != 0 ? "\nMódszer: " + TinModeText(tin->Mode)
                                : std::string("\nForrás poligon nélkül (nem számítható újra)");
        AddPlainRow("TIN neve", tin->Name, false);
        AddPickRow("Háromszögoldalak", YesNo(tin->Edges), YesNoItems);
        AddPickRow("Színezés", TinColorModeText(tin->Color), Words(TinColorModeTexts));
        AddPickRow("Paletta", ColorRampCaption(*FindColorRamp(tin->Palette)), ColorRampCaptions());
        AddPickRow("Domborzatárnyékolás", YesNo(tin->Hillshade), YesNoItems);
        AddPlainRow("Fedés (%)", std::to_string(tin->Opacity), false);
        TTinStats st;
        // The figures are computed from the surface at each build and are read-only. If the
        // computation fails, these rows are missing but the editable ones above remain.
        if (ComputeTinStatistics(st, *map, *tin)) {
            AddPlainRow("Háromszögek", std::to_string(st.Triangles), true);
            // The switched-off triangles are the difference of the two counts: 120 in total with
            // 115 usable gives 5.
            AddPlainRow("Kikapcsolt háromszögek", std::to_string(st.Triangles - st.Usable), true);
            AddPlainRow("Pontok", std::to_string(st.Points), true);
            AddPlainRow("Z min (m)", FormatDecimal(st.ZMin), true);
            AddPlainRow("Z max (m)", FormatDecimal(st.ZMax), true);
            AddPlainRow("Z átlag (m)", FormatDecimal(st.ZMean), true);
            AddPlainRow("Terület (m²)", FormatDecimals(st.Area, 2), true);
            AddPlainRow("Felszín (m²)", FormatDecimals(st.Surface, 2), true);
            AddPlainRow("Térfogat a 0 szinthez (m³)", FormatDecimals(st.Volume0.Diff, 2), true);
            AddPlainRow("Térfogat a Z min szinthez (m³)", FormatDecimals(st.VolumeZMin.Diff, 2), true);
            // Unlike the two volumes above, which show one difference, this row gives the parts
            // above and below the mean level separately, each with its sign.
            AddPlainRow("Térfogat a Z átlag szinthez (m³)",
                        "+" + FormatDecimals(st.VolumeZMean.Above, 2) + " / −" +
                            FormatDecimals(st.VolumeZMean.Below, 2),
                        true);
            AddPlainRow("Átlagos lejtés (%)", FormatDecimals(st.MeanSlope, 2), true);
            if (st.NoZTriangles > 0)
                info +=
                    "\n" + std::to_string(st.NoZTriangles) +
                    " háromszög csúcsának nincs magassága: a magassági adatokból és a DXF / WKT kimenetből "
                    "kimarad.";
        }
    } else if (auto* c = dynamic_cast<TContourEnt*>(obj)) {
        // src is null both when the id is not found and when it belongs to an object of another
        // kind. The contour geometry is requested only when there is a surface.
        const auto* src = dynamic_cast<const TTinEnt*>(map->FindById(c->TinId));
        AddPlainRow("Felület neve", src ? src->Name : "", true);
        const TContourGeom* geom = src ? GetContourGeom(*map, *c) : nullptr;
        // Heights can be NaN, so both ends are tested before they are shown. range also implies
        // that geom is not null, which the last branch of this block relies on.
        const bool range = geom && geom->HasHeights && !std::isnan(geom->ZMin) && !std::isnan(geom->ZMax);
        if (range) {
            AddPlainRow("Z min (m)", FormatDecimal(geom->ZMin), true);
            AddPlainRow("Z max (m)", FormatDecimal(geom->ZMax), true);
        }
        AddPlainRow("Kezdő magasság (m)", FormatDecimal(c->Start), false);
        AddPlainRow("Főszintvonalak távolsága (m)", FormatDecimal(c->MajorStep), false);
        AddPlainRow("Alapszintvonalak száma", std::to_string(c->MinorCount), false);
        // Read-only because it is derived from the main interval and the number of minor lines.
        AddPlainRow("Alapszintköz (m)", FormatDecimal(c->MinorStep()), true);
        AddPlainRow("Szintvonalak száma", std::to_string(geom ? geom->Lines.size() : 0), true);
        AddPickRow("Simítás", YesNo(c->Smooth), YesNoItems);
        AddPlainRow("Megírások / eséstüskék", std::to_string(c->Decors.size()), true);
        if (!src)
            info += "\nA szintvonalrajz TIN-je nem található.";
        else if (range && geom->Lines.empty())
            info += "\nNincs szintvonal: a kezdő magasság a felület fölött van, vagy túl sűrű a beosztás.";
    } else if (auto* r = dynamic_cast<TRasterEnt*>(obj)) {
        AddEllipsisRow("Fájl", r->Path);
        // Pixel 0, 0 is the top left corner, as the info text says. The two rows are added
        // directly because addPosition can also add a height row, which an image doesn't need.
        const TPt corner = r->PixelToMap(0, 0);
        AddPlainRow("Y (kelet)", FormatDecimal(corner.X), false);
        AddPlainRow("X (észak)", FormatDecimal(corner.Y), false);
        AddPlainRow("Képpontméret (m)", FormatDecimals(r->PixelSize(), 6), false);
        AddPlainRow("Szög (fok)", FormatDecimals(r->RotationDeg(), 4), false);
        AddPlainRow("Fedés (%)", std::to_string(r->Opacity), false);
        // A negative value means that no colour is transparent and gives an empty cell; 0 is a
        // real colour, shown as "#000000".
        AddEllipsisRow("Áttetsző szín", r->TransColor < 0 ? "" : HexColour(r->TransColor));
        AddPlainRow("Színtűrés", std::to_string(r->TransTol), false);
        info +=
            "\n" + std::to_string(r->W) + " × " + std::to_string(r->H) + " képpont, Y, X: a bal felső sarok";
        if (!r->ClipRings.empty()) info += "\nKivágott kép.";
        // With an error code exists() returns false instead of throwing, so a path that cannot be
        // checked is reported as not found, and the panel is still built.
        std::error_code ec;
        if (r->Path.empty() || !std::filesystem::exists(r->Path, ec)) info += "\nA fájl nem található.";
    } else if (auto* a = dynamic_cast<TArcEnt*>(obj)) {
        TPt centre;
        double radius = 0, start = 0, sweep = 0;
        if (map->ArcGeometry(a, centre, radius, start, sweep)) {
            AddPlainRow("Sugár (m)", FormatDecimal(radius), false);
            // The sweep is in radians and its sign gives the direction, so both figures use the
            // absolute value. With a radius of 10 and a sweep of -π/2 the length is 15.71 m and
            // the angle 90.0000°; a full circle of that radius shows 62.83 m and 314.16 m².
            if (a->IsCircle())
                info += "\nKerület: " + FormatDecimals(2 * M_PI * radius, 2) +
                        " m  Terület: " + FormatDecimals(M_PI * radius * radius, 2) + " m²";
            else
                info += "\nÍvhossz: " + FormatDecimals(std::fabs(sweep) * radius, 2) +
                        " m  Középponti szög: " + FormatDecimals(std::fabs(sweep) * 180 / M_PI, 4) + "°";
        }
    }
}

// Adds one row per field of the table the selected objects share, and a second one for the meaning
// of a point code. The caller guarantees that FPanelObjects is not empty and that there is a
// template.
void TMainForm::AddTableRows(const TTableDef& table) {
    TMapDoc* map = FActiveMap;
    const TTemplate& t = *map->Template;
    TMapObject* first = FPanelObjects.front();
    const bool one = FPanelObjects.size() == 1;
    for (const auto& f : table.Fields) {
        std::string value = map->GetFieldValue(first, f->name);
        // One differing object is enough to blank the value; an empty cell thus means either an
        // empty field or mixed values.
        for (const TMapObject* o : FPanelObjects)
            if (o != first && map->GetFieldValue(o, f->name) != value) {
                value.clear();
                break;
            }
        // The star becomes part of the row's key, so a lookup of a required field has to include
        // it.
        const std::string key = f->name + (f->required ? " *" : "");
        // A field bound to a symbol shows the symbol's caption instead of the stored code. For one
        // object the symbol comes from the object itself, for several it is looked up by their
        // common code, which is empty when they differ. An object that is neither a point nor a
        // symbol keeps the plain value.
        if (SameTextAscii(f->bind, "point.symbol") || SameTextAscii(f->bind, "symbol.code")) {
            if (!one)
                AddSymbolRow(key, t.SymbolWithCode(value), true);
            else if (auto* p = dynamic_cast<TMapPoint*>(first))
                AddSymbolRow(key, t.SymbolById(p->Sym), true);
            else if (auto* s = dynamic_cast<TSymbolEnt*>(first))
                AddSymbolRow(key, t.SymbolById(s->Sym), false);
            else
                AddPlainRow(key, value, false);
            continue;
        }
        // Null when the field names no list or the template has no list of that name; the value is
        // then shown without a meaning.
        const TCodeList* codes = f->codeList.empty() ? nullptr : t.CodeListByName(f->codeList);
        const std::string shown = codes ? CodeWithText(value, codes) : EscapeNewlines(value);
        const bool readOnly = SameTextAscii(f->name, "RETEG_ID") || SameTextAscii(f->name, "RETEG_NEV");
        // Tested before the code list, so a point code field gets the chooser even if it names a
        // list as well.
        if (SameTextAscii(f->editor, "pointcode") && t.HasPointCodeGroup(table.id)) {
            AddEllipsisRow(key, shown);
            std::string meaning;
            // An empty code leaves the meaning empty; the note about an invalid code appears only
            // for a code that has no text in the template.
            if (!Trim(value).empty()) {
                meaning = t.PointCodeText(table.id, value);
                if (meaning.empty()) meaning = "(érvénytelen pontkód)";
            }
            AddPlainRow(f->name + " jelentése", meaning, true);
        } else if (SameTextAscii(f->codeList, "TELEPULES_ID")) {
            // This list gets a chooser instead of a drop-down, though the cell still shows the
            // code with its text.
            AddEllipsisRow(key, shown);
        } else if (!f->codeList.empty()) {
            // The empty first entry lets the user clear the field. If the named list is missing
            // from the template, the loop doesn't run and this entry is the only one.
            std::vector<std::string> items = {""};
            for (int32_t i = 0; codes && i < static_cast<int32_t>(codes->Items.size()); ++i)
                items.push_back(codes->ItemDisplayText(i));
            AddPickRow(key, shown, items);
        } else {
            AddPlainRow(key, shown, readOnly);
        }
    }
}
