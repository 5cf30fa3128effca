/*
 * Edits the style rules of one layer in a grid and writes them back only when the dialog is
 * accepted. LoadRules puts one rule in each row below the header, the user changes the cells by
 * typing, pick lists or the colour and symbol dialogs, and SaveRules builds a new rule list from
 * the rows. The cell texts are the only working copy, so numbers pass through text, and an empty
 * width or transparency stands for -1. ShowRulesDialog ties these steps together; PickColor serves
 * the settings dialog too.
 */
#include "app/fRules.h"

#include "render/fSymbolPick.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Column numbers of the grid, in the order of the titles given to SetColumns; a column added to
// one must be added at the same place in the other.
enum TRuleCol : int {
    rcField,
    rcValue,
    rcColor,
    rcLineType,
    rcWidth,
    rcFill,
    rcFillColor,
    rcHatch,
    rcTextStyle,
    rcTransp,
    rcSymbol
};

// An empty first choice lets the user clear a cell again.
std::vector<std::string> WithEmpty(const std::vector<std::string>& items) {
    std::vector<std::string> r = {""};
    r.insert(r.end(), items.begin(), items.end());
    return r;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    return b;
}
} // namespace

bool PickColor(QWidget* parent, TColor initial, TColor& chosen) {
    QColorDialog dialog(parent);
    // TColor keeps red in the lowest byte, then green, then blue: 0x336699 is red 0x99, green
    // 0x66, blue 0x33. The chosen colour is packed in the same order below.
    dialog.setCurrentColor(QColor(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF));
    if (ExecModal(dialog) != mrOK) return false;
    const QColor c = dialog.currentColor().toRgb();
    chosen = static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 |
             static_cast<TColor>(c.blue()) << 16;
    return true;
}

TRulesForm::TRulesForm(QWidget* parent) : QDialog(parent) {
    setObjectName("RulesForm");
    setWindowTitle(QString::fromUtf8("Megjelenítési szabályok"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    resize(1000, 420);
    G = new TStringGrid(this);
    G->setObjectName("G");
    G->SetColumns({"Mező", "Érték", "Szín", "Vonaltípus", "Vastagság", "Kitöltés", "Kitöltő szín",
                   "Sraffozás", "Betűstílus", "Átlátszóság (%)", "Jelkulcs (pont)"});
    G->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c : {rcColor, rcFillColor, rcSymbol}) G->SetColKind(c, gcButton);
    for (int c : {rcLineType, rcFill, rcHatch, rcTextStyle}) G->SetColKind(c, gcPick);
    G->SetPickList(rcFill, {"", "none", "color", "hatch"});
    G->OnButtonClick = [this](int col, int row) { GButtonClick(col, row); };

    btnRuleNew = Button(this, "btnRuleNew", "Új szabály");
    btnRuleDel = Button(this, "btnRuleDel", "Törlés");
    btnCancel = Button(this, "btnCancel", "Mégse");
    btnOK = Button(this, "btnOK", "OK");
    btnOK->setDefault(true);
    auto* bar = new QHBoxLayout();
    bar->addWidget(btnRuleNew);
    bar->addWidget(btnRuleDel);
    bar->addStretch(1);
    bar->addWidget(btnCancel);
    bar->addWidget(btnOK);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(G, 1);
    lay->addLayout(bar);
    connect(btnRuleNew, &QPushButton::clicked, this, &TRulesForm::btnRuleNewClick);
    connect(btnRuleDel, &QPushButton::clicked, this, &TRulesForm::btnRuleDelClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TRulesForm::LoadRules(const TLayerDef& layer) {
    // Row 0 is the header, so rule i sits in row i + 1.
    G->SetRowCount(1 + static_cast<int>(layer.Rules.size()));
    for (size_t i = 0; i < layer.Rules.size(); ++i) {
        const TStyleRule& r = *layer.Rules[i];
        const int row = static_cast<int>(i) + 1;
        G->SetCell(rcField, row, r.field);
        G->SetCell(rcValue, row, r.value);
        G->SetCell(rcColor, row, r.color);
        G->SetCell(rcLineType, row, r.lineType);
        // A negative width means not set and shows as an empty cell; SaveRules turns the empty
        // cell back into -1.
        G->SetCell(rcWidth, row, r.lineWidth >= 0 ? FormatFloatInv(r.lineWidth, 4) : "");
        G->SetCell(rcFill, row, r.fill);
        G->SetCell(rcFillColor, row, r.fillColor);
        G->SetCell(rcHatch, row, r.hatch);
        G->SetCell(rcTextStyle, row, r.textStyle);
        G->SetCell(rcTransp, row, r.fillTransparency >= 0 ? std::to_string(r.fillTransparency) : "");
        G->SetCell(rcSymbol, row, r.symbol);
    }
}

void TRulesForm::SaveRules(TLayerDef& layer) {
    // Ends an open cell editor first, or the text being typed would not be in the cells read
    // below.
    G->EndEdit();
    layer.Rules.clear();
    for (int row = 1; row < G->RowCount(); ++row) {
        const std::string field = Trim(G->Cell(rcField, row));
        // A row without a field is dropped, so clearing the field is another way to delete a rule.
        if (field.empty()) continue;
        auto r = std::make_unique<TStyleRule>();
        r->field = field;
        r->value = G->Cell(rcValue, row);
        r->color = Trim(G->Cell(rcColor, row));
        r->lineType = G->Cell(rcLineType, row);
        r->lineWidth = StrToFloatInvDef(G->Cell(rcWidth, row), -1);
        r->fill = Trim(G->Cell(rcFill, row));
        r->fillColor = Trim(G->Cell(rcFillColor, row));
        r->hatch = G->Cell(rcHatch, row);
        r->textStyle = Trim(G->Cell(rcTextStyle, row));
        const std::string transp = Trim(G->Cell(rcTransp, row));
        // Empty stays -1 (not set), unreadable text becomes 0, and numbers are held to 0–100:
        // "150" gives 100.
        r->fillTransparency = transp.empty() ? -1 : std::clamp(StrToIntDef(transp, 0), 0, 100);
        r->symbol = Trim(G->Cell(rcSymbol, row));
        layer.Rules.push_back(std::move(r));
    }
}

void TRulesForm::btnRuleNewClick() {
    G->EndEdit();
    const int row = G->AppendRow();
    G->SetCell(rcField, row, "OBJ_FELS");
    G->SetRow(row);
}

void TRulesForm::btnRuleDelClick() {
    G->EndEdit();
    G->DeleteRow(G->Row());
}

void TRulesForm::GButtonClick(int col, int row) {
    if (row < 1 || row >= G->RowCount()) return;
    if (col == rcSymbol && FTemplate) {
        std::string id;
        if (!PickSymbol(FTemplate, Trim(G->Cell(col, row)), "(a pont saját jele)", false, "", id)) return;
        // The editor is closed after the choice and before SetCell, so that its old text cannot
        // replace the new value.
        G->EndEdit();
        G->SetCell(col, row, id);
    } else if (col == rcColor || col == rcFillColor) {
        TColor chosen = 0;
        // A cell that does not read as a colour starts the dialog at 0, black.
        if (!PickColor(this, HexToColor(G->Cell(col, row), 0), chosen)) return;
        G->EndEdit();
        G->SetCell(col, row, ColorToHex(chosen));
    }
}

bool ShowRulesDialog(QWidget* owner, const TTemplate* t, TLayerDef& layer,
                     const std::vector<std::string>& lineTypes, const std::vector<std::string>& textStyles,
                     const std::vector<std::string>& hatches) {
    TRulesForm form(owner);
    form.setWindowTitle(QString::fromStdString("Megjelenítési szabályok – " + layer.name));
    form.FTemplate = t;
    form.G->SetPickList(rcLineType, WithEmpty(lineTypes));
    form.G->SetPickList(rcTextStyle, WithEmpty(textStyles));
    form.G->SetPickList(rcHatch, WithEmpty(hatches));
    form.LoadRules(layer);
    if (ExecModal(form) != mrOK) return false;
    // The layer is first touched here, after OK; a cancelled dialog has returned already.
    form.SaveRules(layer);
    return true;
}
