/*
 * Edits one web-map source and tries it out with a single download. LoadFromDef spreads a
 * definition over the controls and CurrentDef gathers it back; the test, the capabilities query
 * and OK all work from that gathered definition. The WMTS choices are kept apart: they live in
 * FWmts and their combo boxes merely show it, so a choice goes in through ApplyWmtsChoice and
 * comes back to the screen through RefreshWmtsControls. The matrix set, levels and template are
 * handed out just while the typed address equals FCapsUrl. The free functions at the end build one
 * request near a fixed point and judge the picture that arrives.
 */
#include "app/fWebMapEdit.h"

#include "model/uText.h"
#include "raster/uRasterFile.h"
#include "raster/uWebMapRender.h"
#include "raster/uWebMapRequest.h"
#include "ui/uButtonRow.h"
#include "ui/uDialogs.h"
#include "ui/uIntSpinEdit.h"
#include "ui/uQtText.h"
#include "ui/uTypedBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include <fmt/format.h>

namespace {
constexpr double TestE = 650750, TestN = 239000; // near Budapest
// The 8 MiB (8388608 bytes) limit handed to the fetch of the test picture.
constexpr int32_t TestMaxBytes = 8 * 1048576;
constexpr int32_t CapsTimeout = 20, TestTimeout = 10;

QLabel* Label(QWidget* parent, const char* name, const char* text) {
    return Named(new QLabel(QString::fromUtf8(text), parent), name);
}

// Adding the first item to an empty combo box makes it current, so a list with items starts at
// index 0. An empty one, as the WMTS boxes are at first, stays at -1.
QComboBox* List(QWidget* parent, const char* name, std::initializer_list<const char*> items,
                bool editable = false) {
    auto* c = Named(new QComboBox(parent), name);
    c->setEditable(editable);
    for (const char* i : items) c->addItem(QString::fromUtf8(i));
    return c;
}

std::string Text(const QLineEdit* e) {
    return e->text().toStdString();
}

// The combo box holds items and shows value (its first item when value is not listed).
void FillCombo(QComboBox* c, const std::vector<std::string>& items, const std::string& value) {
    c->clear();
    for (const std::string& i : items) c->addItem(Q(i));
    // The match is exact and case-sensitive: with the items "default" and "grey", the value "Grey"
    // is not found and "default" is shown. With no items the index is -1 and the box stays blank.
    const int at = c->findText(Q(value), Qt::MatchExactly | Qt::MatchCaseSensitive);
    c->setCurrentIndex(at >= 0 ? at : (c->count() > 0 ? 0 : -1));
}

// The test point is kept in EOV and goes out unchanged for code 23700. Every other code is treated
// as Web Mercator, so a further projection would need its own branch here.
TPt ServicePoint(int32_t crs) {
    if (crs == 23700) return TPt{TestE, TestN};
    const TLatLon ll = EovToWgs84(TPt{TestE, TestN});
    return Wgs84ToWebMercator(ll.Lat, ll.Lon);
}
} // namespace

// Builds all the widgets first, then the layouts, then the signal connections, and loads an empty
// definition last. The loading step touches nearly every control and so must stay behind their
// creation. The widgets belong to their Qt parents, which delete them.
TWebMapEditForm::TWebMapEditForm(QWidget* parent) : QDialog(parent) {
    setObjectName("WebMapEditForm");
    setWindowTitle(QString::fromUtf8("Háttér térkép forrás"));
    lblName = Label(this, "lblName", "Név:");
    edName = Named(new QLineEdit(this), "edName");
    edName->setToolTip(QString::fromUtf8("A forrás neve a választó listában"));
    lblKind = Label(this, "lblKind", "Típus:");
    // The item index is cast straight to TWebMapKind and back, so the names must stand in the
    // order of the enum values.
    cbKind = List(this, "cbKind", {WebMapKindNames[0], WebMapKindNames[1], WebMapKindNames[2]});
    lblUrl = Label(this, "lblUrl", "Cím:");
    edUrl = Named(new QLineEdit(this), "edUrl");
    lblUrlHint = Label(this, "lblUrlHint", "");
    lblUrlHint->setWordWrap(true);

    gbXyz = Named(new QGroupBox(QString::fromUtf8("XYZ csempe"), this), "gbXyz");
    lblZoom = Label(gbXyz, "lblZoom", "Nagyítási szintek:");
    seZMin = Named(new TIntSpinEdit(gbXyz), "seZMin");
    seZMin->setRange(0, 24);
    seZMin->setAccessibleName("Legkisebb nagyítási szint");
    seZMin->setToolTip(
        QString::fromUtf8("A szolgáltató legkisebb nagyítási szintje (0: az egész Föld egy csempén)"));
    lblZoomDash = Label(gbXyz, "lblZoomDash", "–");
    seZMax = Named(new TIntSpinEdit(gbXyz), "seZMax");
    seZMax->setRange(0, 24);
    seZMax->setAccessibleName("Legnagyobb nagyítási szint");
    seZMax->setValue(19);
    seZMax->setToolTip(
        QString::fromUtf8("A szolgáltató legnagyobb nagyítási szintje; ennél jobban nagyítva a "
                          "program ezt a szintet nagyítja fel"));
    auto* xyz = new QHBoxLayout(gbXyz);
    for (QWidget* w : std::initializer_list<QWidget*>{lblZoom, seZMin, lblZoomDash, seZMax})
        xyz->addWidget(w);
    xyz->addStretch(1);

    gbWms = Named(new QGroupBox("WMS", this), "gbWms");
    lblLayers = Label(gbWms, "lblLayers", "Rétegek:");
    edLayers = Named(new QLineEdit(gbWms), "edLayers");
    edLayers->setToolTip(QString::fromUtf8("A szolgáltatás rétegeinek neve, vesszővel elválasztva"));
    lblStyles = Label(gbWms, "lblStyles", "Stílusok:");
    edStyles = Named(new QLineEdit(gbWms), "edStyles");
    edStyles->setToolTip(
        QString::fromUtf8("Rétegenként a stílus neve, vesszővel elválasztva (üres: az alapértelmezett)"));
    lblFormat = Label(gbWms, "lblFormat", "Formátum:");
    // Editable, so a format outside these two can be typed. That is why LoadFromDef writes it with
    // setEditText instead of choosing an index.
    cbFormat = List(gbWms, "cbFormat", {"image/png", "image/jpeg"}, true);
    lblVersion = Label(gbWms, "lblVersion", "Változat:");
    // LoadFromDef and CurrentDef translate this box and cbCrs by position: index 1 means 1.1.1
    // here and 3857 there. Reordering the items would silently change what gets saved.
    cbVersion = List(gbWms, "cbVersion", {"1.3.0", "1.1.1"});
    lblCrs = Label(gbWms, "lblCrs", "Vetület:");
    cbCrs = List(gbWms, "cbCrs", {"EPSG:23700 (EOV)", "EPSG:3857 (Web Mercator)"});
    cbCrs->setToolTip(QString::fromUtf8(
        "A kért kép vetülete: EOV, ha a szolgáltatás kínálja (pontosabb), különben Web Mercator"));
    auto* wms = new QFormLayout(gbWms);
    wms->addRow(lblLayers, edLayers);
    wms->addRow(lblStyles, edStyles);
    wms->addRow(lblFormat, cbFormat);
    wms->addRow(lblVersion, cbVersion);
    wms->addRow(lblCrs, cbCrs);
    gbWms->hide();

    gbWmts = Named(new QGroupBox("WMTS", this), "gbWmts");
    lblWmtsLayer = Label(gbWmts, "lblWmtsLayer", "Réteg:");
    // Starts empty, like the other WMTS lists; RefreshWmtsControls fills them from FWmts and the
    // capabilities.
    cbWmtsLayer = List(gbWmts, "cbWmtsLayer", {});
    cbWmtsLayer->setToolTip(
        QString::fromUtf8("A szolgáltatás rétege (a lista a Lekérdezés után töltődik fel)"));
    btnCaps = Named(new QPushButton(QString::fromUtf8("Lekérdezés"), gbWmts), "btnCaps");
    btnCaps->setToolTip(QString::fromUtf8("A szolgáltatás leírásának (GetCapabilities) letöltése a megadott "
                                          "címről: rétegek, csempemátrixok"));
    lblWmtsSet = Label(gbWmts, "lblWmtsSet", "Csempemátrix:");
    cbWmtsSet = List(gbWmts, "cbWmtsSet", {});
    cbWmtsSet->setToolTip(QString::fromUtf8(
        "A réteg csempemátrixa: EOV, ha a szolgáltatás kínálja (pontosabb), különben Web Mercator"));
    lblWmtsStyle = Label(gbWmts, "lblWmtsStyle", "Stílus:");
    cbWmtsStyle = List(gbWmts, "cbWmtsStyle", {});
    lblWmtsFormat = Label(gbWmts, "lblWmtsFormat", "Formátum:");
    cbWmtsFormat = List(gbWmts, "cbWmtsFormat", {});
    lblWmtsInfo = Label(gbWmts, "lblWmtsInfo", "Csempemátrix");
    lblWmtsInfo->setWordWrap(true);
    auto* wmts = new QFormLayout(gbWmts);
    auto* layerRow = new QHBoxLayout;
    layerRow->addWidget(cbWmtsLayer, 1);
    layerRow->addWidget(btnCaps);
    wmts->addRow(lblWmtsLayer, layerRow);
    wmts->addRow(lblWmtsSet, cbWmtsSet);
    wmts->addRow(lblWmtsStyle, cbWmtsStyle);
    wmts->addRow(lblWmtsFormat, cbWmtsFormat);
    wmts->addRow(lblWmtsInfo);
    gbWmts->hide();

    lblUser = Label(this, "lblUser", "Felhasználónév:");
    edUser = Named(new QLineEdit(this), "edUser");
    edUser->setToolTip(QString::fromUtf8("Csak jelszóval védett szolgáltatásnál (HTTP Basic hitelesítés)"));
    lblPassword = Label(this, "lblPassword", "Jelszó:");
    edPassword = Named(new QLineEdit(this), "edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setToolTip(QString::fromUtf8("A program beállításai között titkosítva tárolódik (csak ezen a "
                                             "gépen, ezzel a felhasználóval olvasható)"));
    lblPwNote = Label(this, "lblPwNote", "A tárolt jelszó ezen a gépen nem olvasható: adja meg újra.");
    lblPwNote->hide();
    lblAttribution = Label(this, "lblAttribution", "Forrásmegjelölés:");
    edAttribution = Named(new QLineEdit(this), "edAttribution");
    edAttribution->setToolTip(
        QString::fromUtf8("A térkép jobb alsó sarkában látszik, amíg a háttér térkép be van "
                          "kapcsolva (pl. © OpenStreetMap contributors)"));
    btnTest = Named(new QPushButton(QString::fromUtf8("Próba"), this), "btnTest");
    btnTest->setToolTip(QString::fromUtf8(
        "Egy csempe (WMS-nél egy kis kép) letöltése Budapest környékéről a megadott adatokkal"));
    lblTest = Label(this, "lblTest", "");
    lblTest->setWordWrap(true);

    auto* all = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(lblName, edName);
    form->addRow(lblKind, cbKind);
    form->addRow(lblUrl, edUrl);
    form->addRow(QString(), lblUrlHint);
    all->addLayout(form);
    all->addWidget(gbXyz);
    all->addWidget(gbWms);
    all->addWidget(gbWmts);
    auto* cred = new QFormLayout;
    cred->addRow(lblUser, edUser);
    cred->addRow(lblPassword, edPassword);
    cred->addRow(QString(), lblPwNote);
    cred->addRow(lblAttribution, edAttribution);
    all->addLayout(cred);
    auto* test = new QHBoxLayout;
    test->addWidget(btnTest);
    test->addWidget(lblTest, 1);
    all->addLayout(test);
    // OK runs its checks before closing.
    AddOkCancelRow(this, all, "OK", btnOK, btnCancel, [this] { btnOKClick(); });
    // This signal also fires when code changes the index, so loading a definition of another kind
    // switches the parameter groups too.
    connect(cbKind, &QComboBox::currentIndexChanged, this, [this] { cbKindChange(); });
    connect(btnCaps, &QPushButton::clicked, this, [this] { btnCapsClick(); });
    // The WMTS boxes use activated, which Qt emits for a user's choice and not when code refills
    // the list. Picking the item that is already current also counts as a choice.
    connect(cbWmtsLayer, &QComboBox::activated, this, [this] { cbWmtsLayerChange(); });
    for (QComboBox* c : {cbWmtsSet, cbWmtsStyle, cbWmtsFormat})
        connect(c, &QComboBox::activated, this, [this] { cbWmtsSelChange(); });
    connect(btnTest, &QPushButton::clicked, this, [this] { btnTestClick(); });
    // Gives the form a complete state even when no caller loads a definition. It also replaces
    // starting values set above, such as the largest zoom level.
    TWebMapDef empty;
    ResetWebMapDef(empty);
    LoadFromDef(empty);
}

void TWebMapEditForm::LoadFromDef(const TWebMapDef& def) {
    // Fields without a control, such as Id and Factory, survive editing because CurrentDef starts
    // from this copy. It also remembers whether the stored password was lost.
    FInitial = def;
    edName->setText(Q(def.Name));
    cbKind->setCurrentIndex(int(def.Kind));
    edUrl->setText(Q(def.Url));
    seZMin->setValue(def.ZMin);
    seZMax->setValue(def.ZMax);
    edLayers->setText(Q(def.Layers));
    edStyles->setText(Q(def.Styles));
    cbFormat->setEditText(Q(def.Format));
    cbVersion->setCurrentIndex(def.Version == "1.1.1" ? 1 : 0);
    cbCrs->setCurrentIndex(def.Crs == 23700 ? 0 : 1);
    edUser->setText(Q(def.User));
    edPassword->setText(Q(def.Password));
    lblPwNote->setVisible(def.PasswordLost);
    edAttribution->setText(Q(def.Attribution));
    lblTest->clear();
    // Capabilities read for an earlier definition must not serve the new one, so the WMTS lists
    // fall back to single stored values until the next query.
    FCaps = TWmtsCaps();
    FCapsRead = false;
    ResetWebMapDef(FWmts);
    FWmts.Kind = wmkWmts;
    // With no format chosen, the format box stays blank until a query supplies the formats on
    // offer.
    FWmts.Format.clear();
    // A saved WMTS source counts as queried at its own address. It can therefore be opened,
    // renamed and saved without downloading the capabilities again.
    FCapsUrl = Trim(def.Url);
    // Layers, Styles, Format and Crs are shared fields of the definition. For a WMTS source they
    // move into FWmts and the WMS controls get neutral values, so switching the kind to WMS does
    // not offer WMTS names as WMS layers.
    if (def.Kind == wmkWmts) {
        FWmts = def;
        edLayers->clear();
        edStyles->clear();
        cbFormat->setEditText("image/png");
        cbCrs->setCurrentIndex(1);
    }
    RefreshWmtsControls();
    // Setting the kind above emits no signal when the index stays the same, so the groups and the
    // hint are brought up to date here in any case.
    cbKindChange();
}

// Collects the definition without checking it; btnOKClick and TestWebMapDef do the validation.
// Text is trimmed, except for the password, where leading or trailing spaces may belong to it.
TWebMapDef TWebMapEditForm::CurrentDef() const {
    TWebMapDef d = FInitial;
    d.Name = Trim(Text(edName));
    // An empty selection has index -1, which is no valid kind, so it is raised to 0.
    d.Kind = TWebMapKind(std::max(0, cbKind->currentIndex()));
    d.Url = Trim(Text(edUrl));
    d.ZMin = seZMin->value();
    d.ZMax = seZMax->value();
    d.Layers = Trim(Text(edLayers));
    d.Styles = Trim(Text(edStyles));
    d.Format = Trim(cbFormat->currentText().toStdString());
    d.Version = cbVersion->currentIndex() == 1 ? "1.1.1" : "1.3.0";
    d.Crs = cbCrs->currentIndex() <= 0 ? 23700 : 3857;
    // FInitial may hold these from a WMTS source. Clearing them first keeps a source switched to
    // another kind from carrying old tile levels along.
    d.MatrixSet.clear();
    d.Levels.clear();
    d.Template.clear();
    if (d.Kind == wmkWmts) {
        // The WMS boxes read above do not apply to WMTS, so their values are overwritten with the
        // working choice.
        d.Layers = FWmts.Layers;
        d.Styles = FWmts.Styles;
        d.Format = FWmts.Format;
        d.Crs = FWmts.Crs;
        // A changed address needs a new query.
        if (d.Url == FCapsUrl) {
            d.MatrixSet = FWmts.MatrixSet;
            d.Levels = FWmts.Levels;
            d.Template = FWmts.Template;
        }
    }
    d.User = Trim(Text(edUser));
    const std::string password = Text(edPassword);
    // The password box is taken as it stands when something was typed, when there is no user name,
    // or when nothing was lost. The other branch is left for one case: a user name with an empty
    // box while the stored password is unreadable. Clearing the user name is thus the way to drop
    // such a password.
    if (!password.empty() || d.User.empty() || !FInitial.PasswordLost) {
        d.Password = password;
        d.StoredPassword.clear();
        d.PasswordLost = false;
    } else {
        // Saving must not throw away a password that only another machine can read.
        d.Password.clear();
        d.StoredPassword = FInitial.StoredPassword;
        d.PasswordLost = FInitial.PasswordLost;
    }
    d.Attribution = Trim(Text(edAttribution));
    return d;
}

std::string TWebMapEditForm::TestResult() const {
    return lblTest->text().toStdString();
}

std::string TWebMapEditForm::WmtsInfo() const {
    return lblWmtsInfo->text().toStdString();
}

// Shows the parameter group of the chosen kind and the matching address hint. An index that is
// neither WMS nor WMTS, including -1, gets the XYZ group.
void TWebMapEditForm::cbKindChange() {
    const int kind = cbKind->currentIndex();
    gbWms->setVisible(kind == wmkWms);
    gbWmts->setVisible(kind == wmkWmts);
    gbXyz->setVisible(kind != wmkWms && kind != wmkWmts);
    if (kind == wmkWmts)
        lblUrlHint->setText(
            QString::fromUtf8("A WMTS-szolgáltatás címe (pl. https://…/wmts?), vagy a szolgáltatásleíró fájl "
                              "(…/WMTSCapabilities.xml) címe; ezután Lekérdezés."));
    else if (kind == wmkWms)
        lblUrlHint->setText(QString::fromUtf8(
            "A WMS-szolgáltatás címe (a GetMap kérés paramétereit a program teszi hozzá)."));
    else
        lblUrlHint->setText(
            QString::fromUtf8("Csempe-URL a {z}, {x}, {y} jelölőkkel ({-y}: a sorszám alulról, "
                              "{q}: Bing quadkey), pl. https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
}

// Redraws the WMTS boxes and the info text from FWmts. FFilling keeps the change handlers from
// taking the half-filled lists for a choice, so it must be reset on every way out.
void TWebMapEditForm::RefreshWmtsControls() {
    FFilling = true;
    // The index is -1 both before a query and when the capabilities lack the stored layer. Each
    // box then holds just its stored value, or nothing if that is empty.
    const int32_t li = FCapsRead ? WmtsLayerIndex(FCaps, FWmts.Layers) : -1;
    const auto single = [](const std::string& v) {
        return v.empty() ? std::vector<std::string>() : std::vector<std::string>{v};
    };
    if (li < 0) {
        FillCombo(cbWmtsLayer, single(FWmts.Layers), FWmts.Layers);
        FillCombo(cbWmtsSet, single(FWmts.MatrixSet), FWmts.MatrixSet);
        FillCombo(cbWmtsStyle, single(FWmts.Styles), FWmts.Styles);
        FillCombo(cbWmtsFormat, single(FWmts.Format), FWmts.Format);
    } else {
        std::vector<std::string> layers;
        for (const TWmtsCapLayer& l : FCaps.Layers) layers.push_back(l.Id);
        const TWmtsCapLayer& layer = FCaps.Layers[size_t(li)];
        FillCombo(cbWmtsLayer, layers, FWmts.Layers);
        // Sets, styles and formats are those of this layer, so changing the layer means refilling
        // these lists too.
        FillCombo(cbWmtsSet, WmtsLayerMatrixSets(FCaps, li), FWmts.MatrixSet);
        FillCombo(cbWmtsStyle, layer.Styles, FWmts.Styles);
        FillCombo(cbWmtsFormat, layer.Formats, FWmts.Format);
        cbWmtsLayer->setToolTip(Q(layer.Title));
    }
    // Empty levels mean that no usable matrix set has been worked out yet, so the text asks for a
    // query instead of summing up the levels.
    lblWmtsInfo->setText(FWmts.Levels.empty()
                             ? QString::fromUtf8("Adja meg a szolgáltatás címét, majd kérdezze le az adatait "
                                                 "(Lekérdezés).")
                             : Q(WmtsLevelsSummary(FWmts)));
    FFilling = false;
}

// Works the choice out on a copy and then makes that copy the working definition, even on failure.
// Does nothing before a successful query, because there is nothing to choose from.
void TWebMapEditForm::ApplyWmtsChoice(const std::string& layer, const std::string& set,
                                      const std::string& style, const std::string& format) {
    if (!FCapsRead) return;
    TWebMapDef d = FWmts;
    d.Url = Trim(Text(edUrl));
    std::string error;
    const bool ok = ApplyWmtsCapabilities(d, FCaps, layer, set, style, format, error);
    // A newly chosen layer that cannot be used is still kept as the choice, but without the old
    // layer's matrix set, levels and template. Otherwise the new name would be paired with tiles
    // laid out for another layer.
    if (!ok && layer != FWmts.Layers) {
        d.Layers = layer;
        d.MatrixSet.clear();
        d.Levels.clear();
        d.Template.clear();
    }
    FWmts = d;
    RefreshWmtsControls();
    // Must follow the refresh, which writes its own text into the same label and would wipe out
    // the error.
    if (!ok) lblWmtsInfo->setText(Q(error));
}

void TWebMapEditForm::cbWmtsLayerChange() {
    if (FFilling) return;
    // The matrix set and format are carried over to the new layer as wishes, while the style is
    // passed empty because style names belong to a layer.
    ApplyWmtsChoice(cbWmtsLayer->currentText().toStdString(), FWmts.MatrixSet, "", FWmts.Format);
}

void TWebMapEditForm::cbWmtsSelChange() {
    if (FFilling) return;
    ApplyWmtsChoice(cbWmtsLayer->currentText().toStdString(), cbWmtsSet->currentText().toStdString(),
                    cbWmtsStyle->currentText().toStdString(), cbWmtsFormat->currentText().toStdString());
}

// Downloads the capabilities for the address typed now and applies a choice from them. On failure
// the earlier capabilities and choices stay as they were and just the error is shown.
void TWebMapEditForm::btnCapsClick() {
    const TWebMapDef d = CurrentDef();
    lblWmtsInfo->setText(QString::fromUtf8("Letöltés…"));
    // The download blocks the event loop, so without an immediate repaint the waiting text would
    // not appear until it was over.
    lblWmtsInfo->repaint();
    TWmtsCaps caps;
    std::string error;
    bool ok;
    {
        TWaitCursor wait;
        ok = FetchWmtsCapabilities(d, WebMapUserAgent(), CapsTimeout, caps, error);
    }
    if (!ok) {
        lblWmtsInfo->setText(Q(error));
        return;
    }
    FCaps = std::move(caps);
    FCapsRead = true;
    // Takes the address from the definition that was sent, so CurrentDef will accept the levels
    // derived from this answer.
    FCapsUrl = d.Url;
    // A repeated query keeps the current choices while the service still lists the layer.
    // Otherwise the first layer is taken with set, style and format left open; front() needs at
    // least one layer in the answer.
    if (WmtsLayerIndex(FCaps, FWmts.Layers) >= 0)
        ApplyWmtsChoice(FWmts.Layers, FWmts.MatrixSet, FWmts.Styles, FWmts.Format);
    else
        ApplyWmtsChoice(FCaps.Layers.front().Id, "", "", "");
    // The service's title is a suggestion and never overwrites a name the user has given.
    if (Trim(Text(edName)).empty() && !FCaps.Title.empty()) edName->setText(Q(FCaps.Title));
}

void TWebMapEditForm::btnTestClick() {
    lblTest->setText(QString::fromUtf8("Letöltés…"));
    lblTest->repaint();
    std::string message;
    {
        TWaitCursor wait;
        // The result is not needed, because message carries the outcome for success and failure
        // alike. The definition comes from the controls, so unsaved changes can be tried.
        TestWebMapDef(CurrentDef(), WebMapUserAgent(), TestTimeout, message);
    }
    lblTest->setText(Q(message));
}

// Closes the dialog only after the checks pass; every early return leaves it open with the input
// intact.
void TWebMapEditForm::btnOKClick() {
    if (!TypedBoxesRead(this)) return;
    const TWebMapDef d = CurrentDef();
    const std::string error = ValidateWebMapDef(d);
    if (!error.empty()) {
        MessageDlg(this, error, mtError, mbOK);
        return;
    }
    // The question about an unencrypted address is asked only while the dialog is on screen, so a
    // call on a form that was never shown goes through without waiting for an answer.
    if (isVisible() && !d.User.empty() && StartsTextAscii("http://", d.Url) &&
        MessageDlg(this,
                   "A cím nem titkosított (http://): a felhasználónév és a jelszó titkosítatlanul megy a "
                   "hálózaton. Biztosan így menti?",
                   mtWarning, mbYes | mbNo) != mrYes)
        return;
    accept();
}

bool EditWebMapDef(TWebMapDef& def, const std::string& caption) {
    TWebMapEditForm form(ToolWindowOwner());
    form.setWindowTitle(Q(caption));
    form.LoadFromDef(def);
    // Cancelling leaves def untouched. After OK the form still exists, so its controls can be read
    // here.
    if (ExecModal(form) != mrOK) return false;
    def = form.CurrentDef();
    return true;
}

int32_t WmtsTestTile(const TWebMapDef& def, int32_t& col, int32_t& row) {
    col = row = 0;
    int32_t best = -1;
    double bestDist = 0;
    for (size_t i = 0; i < def.Levels.size(); ++i) {
        if (!(def.Levels[i].Res > 0)) continue;
        // Distance is measured by ratio, not by difference: 2.5 and 10 units per pixel are equally
        // far from 5, both about 0.69. On such a tie the earlier level wins. The logarithm needs a
        // positive resolution, hence the check above.
        const double dist = std::fabs(std::log(def.Levels[i].Res / 5));
        if (best < 0 || dist < bestDist) {
            best = int32_t(i);
            bestDist = dist;
        }
    }
    if (best < 0) return -1;
    const TWmtsLevel& lv = def.Levels[size_t(best)];
    const TPt p = ServicePoint(def.Crs);
    // Columns count rightwards from Left and rows downwards from Top. With Left 400000, 256-pixel
    // tiles and 5 units per pixel, a tile spans 1280 units, so easting 650750 gives 250750 / 1280
    // = 195.9 and column 195.
    col = int32_t(std::floor((p.X - lv.Left) / (lv.TileWidth * lv.Res)));
    row = int32_t(std::floor((lv.Top - p.Y) / (lv.TileHeight * lv.Res)));
    int32_t colMin = 0, colMax = 0, rowMin = 0, rowMax = 0;
    // If no tile range can be had for the level, its whole matrix is used, from 0 to Cols - 1 and
    // Rows - 1.
    if (!WmtsLevelTileRange(lv, colMin, colMax, rowMin, rowMax)) {
        colMin = rowMin = 0;
        colMax = lv.Cols - 1;
        rowMax = lv.Rows - 1;
    }
    // A service that does not cover the test point gets its nearest edge tile instead. The inner
    // max guards std::clamp, whose upper bound must not lie below the lower one, as it would with
    // 0 columns.
    col = std::clamp(col, colMin, std::max(colMin, colMax));
    row = std::clamp(row, rowMin, std::max(rowMin, rowMax));
    return best;
}

// Validates, builds one address for the kind, downloads it and checks the picture. Each failure
// puts its reason into message and returns at once, so later steps can rely on the earlier ones.
bool TestWebMapDef(const TWebMapDef& def, const std::string& userAgent, int32_t timeoutSeconds,
                   std::string& message) {
    message = ValidateWebMapDef(def);
    if (!message.empty()) return false;
    std::string url, label;
    int32_t level = -1;
    if (def.Kind == wmkWmts) {
        int32_t col = 0, row = 0;
        level = WmtsTestTile(def, col, row);
        url = WmtsTileUrl(def, level, col, row);
        if (level >= 0) label = fmt::format("„{}” szint", def.Levels[size_t(level)].Id);
    } else if (def.Kind == wmkWms) {
        const TPt p = ServicePoint(def.Crs);
        // A square of 500 by 500 map units around the test point, asked for as 256 by 256 pixels,
        // or nearly 2 units per pixel.
        url = WmsGetMapUrl(def, p.X - 250, p.Y - 250, p.X + 250, p.Y + 250, 256, 256);
        label = "GetMap";
    } else {
        // Level 14 is preferred but kept within the source's limits: 0 to 19 gives 14, 0 to 12
        // gives 12, and 16 to 19 gives 16.
        const int32_t z = std::min(def.ZMax, std::max(def.ZMin, 14));
        const TPt uv = EovToWebMercatorUnit(TPt{TestE, TestN});
        // There are 2 to the power z tiles along each side, 16384 at level 14. A unit coordinate
        // of 0.553 then falls into tile 9060.
        const double n = std::ldexp(1.0, z);
        url = XyzTileUrl(def, int32_t(std::floor(uv.X * n)), int32_t(std::floor(uv.Y * n)), z);
        label = fmt::format("{}. szint", z);
    }
    std::string body;
    int32_t status = 0;
    // A missing address or a failed fetch is forced to status 0, whatever the fetch left there, so
    // the check below catches it.
    if (url.empty() || !FetchWebMapUrl(def, url, userAgent, timeoutSeconds, body, status, TestMaxBytes))
        status = 0;
    if (status != 200 || body.empty()) {
        message = HttpStatusText(status);
        return false;
    }
    TPixelArray pixels;
    int32_t w = 0, h = 0;
    try {
        DecodeImageBytes(body, pixels, w, h);
    } catch (const std::exception&) {
        // Undecodable data is treated like an empty picture. The message is then built from the
        // body, since a service may answer with status 200 and an error text.
        w = h = 0;
    }
    if (w <= 0 || h <= 0) {
        message = NotImageText(body);
        return false;
    }
    if (def.Kind == wmkXyz && (w != h || (w != 256 && w != 512 && w != 1024))) {
        message =
            fmt::format("A csempe mérete ({} × {} képpont) nem használható: 256, 512 vagy 1024 képpontos, "
                        "négyzet alakú csempe kell.",
                        w, h);
        return false;
    }
    if (def.Kind == wmkWmts) {
        const TWmtsLevel& lv = def.Levels[size_t(level)];
        // Tile positions are computed from the advertised tile size, so a picture of another size
        // would not fit its place on the map.
        if (w != lv.TileWidth || h != lv.TileHeight) {
            message =
                fmt::format("A csempe mérete ({} × {} képpont) eltér a szolgáltatás leírásában megadottól "
                            "({} × {}).",
                            w, h, lv.TileWidth, lv.TileHeight);
            return false;
        }
    }
    message = fmt::format("Rendben: {} × {} képpontos kép érkezett ({}).", w, h, label);
    return true;
}
