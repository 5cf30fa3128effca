/*
 * Collects the options of the safety-zone split and shows while typing how many pieces and parcels
 * it would give. LoadOptions fills the controls, edits of the layer, number, code and check box
 * fields go through InputChange to UpdatePreview, and ReadOptions turns the controls back into
 * options. The preview, the OK button and the caller share ReadOptions, so they agree on what
 * counts as valid. LoadOptions must run first, because it sets the map that ReadOptions checks
 * against. The options persist as one string in AppSettings, which only OK writes.
 */
#include "rightsofway/fVezjogSplit.h"

#include "model/uMapDoc.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uButtonRow.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <limits>

namespace {

QComboBox* LayerCombo(const char* name, const char* hint) {
    QComboBox* c = Named(new QComboBox, name);
    c->setToolTip(QString::fromUtf8(hint));
    return c;
}

// Codes and numbers are read trimmed, so a stray space around a typed value does not count as part
// of it.
std::string TextOf(const QLineEdit* e) {
    return Trim(e->text().toStdString());
}

} // namespace

// Each item carries its layer number as data, so findData turns a stored number into a row. A
// number that is not in the list yields -1 there and leaves the combo without a choice, as a null
// template does.
void FillLayerCombo(QComboBox* combo, const TTemplate* t, const std::vector<TLayerGeom>& kinds,
                    int32_t select) {
    combo->clear();
    if (t)
        for (const TLayerListItem& l : LayersOfGeometry(*t, kinds)) combo->addItem(Q(l.Text), l.No);
    combo->setCurrentIndex(combo->findData(select));
}

int32_t SelectedLayerOf(const QComboBox* combo) {
    // The index is tested first because the empty data of an unselected combo would convert to 0,
    // which would look like a real layer number.
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
}

TVezjogSplitForm::TVezjogSplitForm(QWidget* parent) : QDialog(parent) {
    setObjectName("VezjogSplitForm");
    setWindowTitle(QString::fromUtf8("Övezetek felosztása"));
    cbLine = LayerCombo("cbLine",
                        "A vezetékek (légvezeték, földkábel) nyomvonala; a földrészletek nyomvonal menti "
                        "sorrendjéhez és a töréspontok átszámozásához");
    cbZone = LayerCombo("cbZone",
                        "A biztonsági övezetek poligonjai; ezek metsződnek a földrészletekkel (a darabok "
                        "ugyanezen a rétegen jönnek létre)");
    cbTrafo = LayerCombo("cbTrafo",
                         "A transzformátorállomások üres FELIRAT mezője „Tr” értéket kap (a térképen nem "
                         "jelenik meg)");
    cbNumber =
        LayerCombo("cbNumber", "Ide kerül az érintett földrészletek sorszáma (1017-es jel, SZAM mező)");
    cbLabel = LayerCombo(
        "cbLabel", "Ide kerül az övezetdarabok római száma zászlós okos felirattal (a FELIRAT mezőből)");
    edMinArea = Named(new QLineEdit, "edMinArea");
    edMinArea->setToolTip(
        QString::fromUtf8("Az ennél kisebb övezetdarab (pl. a határ menti szilánk) nem jön létre"));
    edFlag = Named(new QLineEdit, "edFlag");
    edFlag->setToolTip(QString::fromUtf8("A római szám zászlórúdjának hossza a rajzon"));
    chkLineRenumber = Named(new QCheckBox(QString::fromUtf8("vezeték nyomvonal")), "chkLineRenumber");
    chkLineRenumber->setToolTip(
        QString::fromUtf8("A nyomvonal töréspontjai haladási sorrendben új pontszámot és pontkódot kapnak (a "
                          "rétegük nem változik); a más objektumokhoz is tartozó pontok kimaradnak"));
    edLineNo = Named(new QLineEdit, "edLineNo");
    edLineCode = Named(new QLineEdit, "edLineCode");
    chkZoneRenumber = Named(new QCheckBox(QString::fromUtf8("biztonsági övezet")), "chkZoneRenumber");
    chkZoneRenumber->setToolTip(QString::fromUtf8(
        "A biztonsági övezet minden saját pontja (a földrészlethatár és a nyomvonal pontjai "
        "nem) új pontszámot és pontkódot kap, a földrészletek sorrendjében"));
    edZoneNo = Named(new QLineEdit, "edZoneNo");
    edZoneCode = Named(new QLineEdit, "edZoneCode");
    rgOrder =
        Named(new TRadioGroup(QString::fromUtf8("A földrészletek sorszámozása"),
                              {QString::fromUtf8("az érintett földrészletek helyrajzi számának emelkedő "
                                                 "sorrendjében"),
                               QString::fromUtf8("a nyomvonal mentén folytonosan")}),
              "rgOrder");
    lblInfo = Named(new QLabel, "lblInfo");
    lblInfo->setWordWrap(true);

    // The controls were created without a parent; adding them to these layouts hands them to the
    // dialog, which then deletes them. A new control must also be placed in a layout.
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"Vezeték nyomvonal réteg:", cbLine},
        {"Biztonsági övezet réteg:", cbZone},
        {"Transzformátorállomás réteg:", cbTrafo},
        {"Földrészlet sorszám réteg:", cbNumber},
        {"Római szám réteg:", cbLabel},
        {"Minimális terület (m²):", edMinArea},
        {"A zászló hossza (rajzi mm):", edFlag},
    };
    int row = 0;
    for (const auto& [caption, w] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
        grid->addWidget(w, row++, 1);
    }
    main->addLayout(grid);
    auto* renumber = new QGroupBox(QString::fromUtf8("Pontok átszámozása"));
    auto* rg = new QGridLayout(renumber);
    const struct {
        QCheckBox* Check;
        QLineEdit* No;
        QLineEdit* Code;
    } parts[] = {{chkLineRenumber, edLineNo, edLineCode}, {chkZoneRenumber, edZoneNo, edZoneCode}};
    row = 0;
    for (const auto& p : parts) {
        rg->addWidget(p.Check, row, 0);
        rg->addWidget(new QLabel(QString::fromUtf8("kezdő pontszám:")), row, 1);
        rg->addWidget(p.No, row, 2);
        rg->addWidget(new QLabel(QString::fromUtf8("pontkód:")), row, 3);
        rg->addWidget(p.Code, row++, 4);
    }
    main->addWidget(renumber);
    main->addWidget(rgOrder);
    main->addWidget(lblInfo);
    QPushButton* ok = nullptr;
    // OK checks before it closes.
    AddOkCancelRow(this, main, QString::fromUtf8("Végrehajtás"), ok, btnCancel, [this] { btnOKClick(); });
    btnOK = ok;

    // Connected at the end, when btnOK exists, since UpdatePreview enables or disables it.
    // currentIndexChanged and textChanged also fire when code sets the value, which is why
    // LoadOptions raises Loading.
    for (QComboBox* c : {cbLine, cbZone, cbTrafo, cbNumber, cbLabel})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { InputChange(); });
    for (QLineEdit* e : {edMinArea, edFlag, edLineNo, edLineCode, edZoneNo, edZoneCode})
        connect(e, &QLineEdit::textChanged, this, [this] { InputChange(); });
    // clicked fires on the user's action but not on setChecked. The order choice is not connected,
    // as it has no part in the preview key.
    for (QCheckBox* c : {chkLineRenumber, chkZoneRenumber})
        connect(c, &QCheckBox::clicked, this, [this] { InputChange(); });
}

void TVezjogSplitForm::LoadOptions(TMapDoc* map, const TVjSplitOptions& o) {
    Doc = map;
    // The key holds no trace of the map, so without this a second map with the same zone layer and
    // minimum area would show the counts of the first.
    PreviewKey.clear();
    // The setters below emit change signals; the flag holds back the preview until every field is
    // filled, then one UpdatePreview runs for the final state.
    Loading = true;
    const TTemplate* t = map ? map->Template.get() : nullptr;
    FillLayerCombo(cbLine, t, {lgLine, lgAny}, o.line);
    FillLayerCombo(cbZone, t, {lgPolygon, lgAny}, o.zone);
    FillLayerCombo(cbTrafo, t, {lgPolygon, lgAny}, o.trafo);
    FillLayerCombo(cbNumber, t, {}, o.number);
    FillLayerCombo(cbLabel, t, {}, o.label);
    edMinArea->setText(Q(FormatFloatInv(o.minArea, 4)));
    edFlag->setText(Q(FormatFloatInv(o.flag, 4)));
    chkLineRenumber->setChecked(o.lineRenumber);
    edLineNo->setText(Q(IntToStr(o.lineNo)));
    edLineCode->setText(Q(o.lineCode));
    chkZoneRenumber->setChecked(o.zoneRenumber);
    edZoneNo->setText(Q(IntToStr(o.zoneNo)));
    edZoneCode->setText(Q(o.zoneCode));
    rgOrder->SetItemIndex(o.order == 1 ? 1 : 0);
    Loading = false;
    UpdatePreview();
}

// Fills o from the defaults and then from the controls, so o is already changed when the result is
// false and must not be used then. Typing errors are reported first, and CheckSplitOptions sees
// the options only once the numbers are readable. Without a map the result is false with an empty
// message.
bool TVezjogSplitForm::ReadOptions(TVjSplitOptions& o, std::string& message) const {
    message.clear();
    o = DefaultSplitOptions();
    o.line = SelectedLayerOf(cbLine);
    o.zone = SelectedLayerOf(cbZone);
    o.trafo = SelectedLayerOf(cbTrafo);
    o.number = SelectedLayerOf(cbNumber);
    o.label = SelectedLayerOf(cbLabel);
    o.lineRenumber = chkLineRenumber->isChecked();
    o.zoneRenumber = chkZoneRenumber->isChecked();
    o.lineCode = TextOf(edLineCode);
    o.zoneCode = TextOf(edZoneCode);
    o.order = rgOrder->ItemIndex() == 1 ? 1 : 0;
    if (!TryReadTypedFloat(TextOf(edMinArea), o.minArea)) {
        message = "Hibás szám: minimális terület";
        return false;
    }
    if (!TryStrToFloatInv(TextOf(edFlag), o.flag)) {
        message = "Hibás szám: a zászló hossza";
        return false;
    }
    // Field refers straight into o, so the loop below stores each start number in place. A wrong
    // number stops the dialog only when its box is ticked. With the box off, "abc" in the line
    // field becomes 201, while -5 is kept as typed; with the box on, both give the message.
    const struct {
        bool Ticked;
        const QLineEdit* Edit;
        int64_t Default;
        int64_t& Field;
    } starts[] = {{o.lineRenumber, edLineNo, 201, o.lineNo}, {o.zoneRenumber, edZoneNo, 301, o.zoneNo}};
    for (const auto& s : starts) {
        int64_t n = 0;
        const bool read = TryStrToInt64(TextOf(s.Edit), n);
        if (s.Ticked && (!read || n < 1)) {
            message = "A kezdő pontszám pozitív egész szám legyen.";
            return false;
        }
        s.Field = read ? n : s.Default;
    }
    // Written as a negation so that a NaN is refused along with zero and negative lengths.
    if (!(o.flag > 0)) {
        message = "A zászló hossza pozitív szám legyen.";
        return false;
    }
    return Doc && CheckSplitOptions(*Doc, o, message);
}

// Brings the dialog in line with its controls: the number and code fields follow their check
// boxes, then the input is validated, then the counts are refreshed. Invalid input shows its
// message in the label and disables OK, and the last counts stay cached.
void TVezjogSplitForm::UpdatePreview() {
    edLineNo->setEnabled(chkLineRenumber->isChecked());
    edLineCode->setEnabled(chkLineRenumber->isChecked());
    edZoneNo->setEnabled(chkZoneRenumber->isChecked());
    edZoneCode->setEnabled(chkZoneRenumber->isChecked());
    TVjSplitOptions o;
    std::string message;
    if (!ReadOptions(o, message)) {
        lblInfo->setText(Q(message));
        btnOK->setEnabled(false);
        return;
    }
    // The overlay would otherwise run on every keystroke, so its counts are kept under this key.
    // An option that comes to influence the pieces must be added here, or the label shows stale
    // counts.
    const std::string key = IntToStr(o.zone) + "|" + FormatFloatInv(o.minArea, 4);
    if (key != PreviewKey) {
        PreviewSplit(*Doc, o, PreviewPieces, PreviewParcels, PreviewDropped);
        ++PreviewRuns;
        PreviewKey = key;
    }
    if (PreviewPieces > 0) {
        std::string info =
            IntToStr(PreviewPieces) + " övezetdarab " + IntToStr(PreviewParcels) + " földrészletben.";
        if (PreviewDropped > 0)
            info += " A minimális területnél kisebb, elhagyott darab: " + IntToStr(PreviewDropped) + ".";
        lblInfo->setText(Q(info));
    } else {
        lblInfo->setText(QString::fromUtf8("A biztonsági övezet egyetlen földrészletet sem érint."));
    }
    // Valid options are not enough for OK: a zone that touches no parcel gives no pieces, so there
    // is nothing to carry out.
    btnOK->setEnabled(PreviewPieces > 0);
}

void TVezjogSplitForm::InputChange() {
    if (!Loading) UpdatePreview();
}

// Validates again and keeps the dialog open on an error. The settings change only after that
// check, so cancelling leaves the stored options as they were.
void TVezjogSplitForm::btnOKClick() {
    TVjSplitOptions o;
    std::string message;
    if (!ReadOptions(o, message)) {
        MessageDlg(this, message, mtError, mbOK);
        return;
    }
    AppSettings.Vezjog.felosztas = SplitOptionsToString(o);
    accept();
}

// On cancel, options is left untouched. After OK the form still exists, so its controls can be
// read once more; the message is dropped because btnOKClick has just passed the same check.
bool ShowVezjogSplitDialog(TMapDoc* map, TVjSplitOptions& options) {
    TVezjogSplitForm form(ToolWindowOwner());
    form.LoadOptions(map, ParseSplitOptions(AppSettings.Vezjog.felosztas));
    if (ExecModal(form) != mrOK) return false;
    std::string message;
    return form.ReadOptions(options, message);
}
