/*
 * Builds the tool window and turns its clicks and keys into calls of the handlers its owner
 * assigned. Clicks and keys meet in the same small handlers, which end in Fire. Keys reach the
 * length box by two roads: the event filter sees those pressed in the box, and TypeIntoDistance
 * sends it copies of keys pressed elsewhere, which pass the same filter. The length is parsed only
 * when GetDistance is called, so a bad text raises no complaint while it is typed.
 */
#include "app/fOrthoShape.h"

#include "model/uText.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The parent owns the button, so callers keep a plain pointer. The literals hold accented letters
// in UTF-8, hence fromUtf8.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}
} // namespace

TOrthoShapeForm::TOrthoShapeForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("OrthoShapeForm");
    setWindowTitle("Ortogonális alakzat");
    auto* col = new QVBoxLayout(this);

    lblInfo = new QLabel("Kattintson az alapvonal kezdőpontjára (A).", this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    // The window keeps the size it first showed at, and the tool's status with its direction
    // runs to two lines and more.
    lblInfo->setMinimumHeight(3 * lblInfo->fontMetrics().lineSpacing());
    col->addWidget(lblInfo);

    auto* distRow = new QHBoxLayout;
    lblDist = new QLabel("Távolság (m):", this);
    lblDist->setObjectName("lblDist");
    edDist = new QLineEdit(this);
    edDist->setObjectName("edDist");
    edDist->setToolTip(
        "A következő oldal hossza; az irány az egérrel (előre, hátra, balra, jobbra). Enter: új "
        "töréspont; üres mezőben Enter: kész; Esc: a parancs vége");
    // The filter gets Enter and Esc before the line edit does, which lets edDistKeyDown swallow
    // them.
    edDist->installEventFilter(this);
    btnAdd = MakeButton(this, "btnAdd", "Hozzáad",
                        "Új töréspont a megadott távolságra, az egérrel mutatott irányban (Enter)");
    distRow->addWidget(lblDist);
    distRow->addWidget(edDist, 1);
    distRow->addWidget(btnAdd);
    col->addLayout(distRow);

    rgKind = new TRadioGroup("Alakzat", {"Vonallánc", "Poligon"}, this);
    rgKind->setObjectName("rgKind");
    // The buttons are told apart by their order among the children, which has to match the
    // captions above. value() gives a null pointer for a missing index.
    const auto items = rgKind->findChildren<QRadioButton*>();
    rbPolyline = items.value(0);
    rbPolygon = items.value(1);
    // Set before the connection below, so this first choice does not reach rgKindClick.
    rgKind->SetItemIndex(1);
    col->addWidget(rgKind);

    chkDims = new QCheckBox("Oldalhosszak megírása", this);
    chkDims->setObjectName("chkDims");
    chkDims->setToolTip("Az elkészült alakzat minden oldalának hossza feliratként (a Távolság megírás "
                        "beállításaival)");
    col->addWidget(chkDims);
    btnDimSettings = MakeButton(this, "btnDimSettings", "Feliratok beállításai...",
                                "Az oldalhossz-feliratok beállításai (réteg, betűstílus, élesség, eltolás)");
    col->addWidget(btnDimSettings);

    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName("pnlButtons");
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnBack = MakeButton(pnlButtons, "btnBack", "Vissza", "Az utolsó töréspont elvetése");
    btnClosePerp =
        MakeButton(pnlButtons, "btnClosePerp", "Merőleges lezárás",
                   "Derékszögű zárópont: az utolsó oldalra merőlegesen, úgy, hogy a záró oldal az első "
                   "oldalra merőleges legyen; utána lezárás");
    btnClose =
        MakeButton(pnlButtons, "btnClose", "Lezárás", "Lezárás egyenesen a kezdőpontba (új pont nélkül)");
    btnDone = MakeButton(pnlButtons, "btnDone", "Kész",
                         "Az alakzat elkészítése (vonallánc: nyitott; poligon: zárt)");
    for (QPushButton* b : {btnBack, btnClosePerp, btnClose, btnDone}) buttons->addWidget(b);
    col->addWidget(pnlButtons);

    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnClosePerp, &QPushButton::clicked, this, [this] { btnClosePerpClick(); });
    connect(btnDimSettings, &QPushButton::clicked, this, [this] { btnDimSettingsClick(); });
    connect(btnDone, &QPushButton::clicked, this, [this] { btnDoneClick(); });
    connect(rgKind, &TRadioGroup::ItemIndexChanged, this, [this] { rgKindClick(); });
}

bool TOrthoShapeForm::GetDistance(double& d) const {
    double v = 0;
    // Written as !(v > 0) so that a NaN is refused along with 0 and negative lengths; d keeps its
    // old value on failure. "12,5" gives 12.5, "0" gives false.
    if (!TryReadTypedFloat(edDist->text().toStdString(), v) || !(v > 0)) return false;
    d = v;
    return true;
}

bool TOrthoShapeForm::IsPolygon() const {
    return rgKind->ItemIndex() == 1;
}

void TOrthoShapeForm::FocusDistance() {
    if (!isVisible() || !edDist->isEnabled() || !edDist->isVisible()) return;
    if (!isActiveWindow()) activateWindow();
    edDist->setFocus();
    edDist->selectAll();
}

bool TOrthoShapeForm::TypeIntoDistance(const QKeyEvent& key) {
    // Keys with Ctrl, Alt or Meta stay with the caller as shortcuts. Shift and the keypad flag are
    // not tested, so digits of the numeric pad pass.
    if (!isVisible() || !edDist->isEnabled() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const int k = key.key();
    const bool typed = (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Comma || k == Qt::Key_Period;
    const bool edits = k == Qt::Key_Backspace && !edDist->text().isEmpty();
    if (!typed && !edits && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
    // sendEvent wants an event it may change, and the key arrives const. The copy runs through the
    // event filter at once, so Enter adds a side or finishes just as it does inside the box.
    QKeyEvent copy(key.type(), k, key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                   key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(edDist, &copy);
    return true;
}

void TOrthoShapeForm::Fire(const TEvent& event) {
    // Calling an empty std::function throws, so an unassigned event has to be skipped.
    if (event) event(this);
}

void TOrthoShapeForm::btnAddClick() {
    Fire(OnAdd);
}
void TOrthoShapeForm::btnBackClick() {
    Fire(OnBack);
}
// Closes the shape being drawn; the window itself is closed by FormClose.
void TOrthoShapeForm::btnCloseClick() {
    Fire(OnCloseShape);
}
void TOrthoShapeForm::btnClosePerpClick() {
    Fire(OnClosePerp);
}
void TOrthoShapeForm::btnDimSettingsClick() {
    Fire(OnDimSettings);
}
void TOrthoShapeForm::btnDoneClick() {
    Fire(OnDone);
}
void TOrthoShapeForm::rgKindClick() {
    Fire(OnKindChange);
}

bool TOrthoShapeForm::edDistKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Only emptiness is tested: blanks count as empty and finish the shape, while an
        // unreadable "abc" still fires OnAdd.
        if (!Trim(edDist->text().toStdString()).empty())
            btnAddClick();
        else
            btnDoneClick();
        return true;
    }
    if (key == Qt::Key_Escape) {
        Fire(OnCancel);
        return true;
    }
    return false;
}

// Returning true keeps the key from the line edit. Digits and other keys go on to the box, and key
// releases are not looked at.
bool TOrthoShapeForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edDist && event->type() == QEvent::KeyPress)
        if (edDistKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
    return QWidget::eventFilter(watched, event);
}

void TOrthoShapeForm::FormClose() {
    // Hidden first, so the OnCancel handler already finds the window invisible.
    hide();
    Fire(OnCancel);
}

void TOrthoShapeForm::closeEvent(QCloseEvent* event) {
    // The window lives as long as its owner: closing hides it and ends the tool. A hide by the
    // program (another tool chosen, the owner going) says nothing.
    event->ignore();
    FormClose();
}
