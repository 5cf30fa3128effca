#include "app/selftest/uSelfTestChecks.h"

#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/selftest/uSelfTestException.h"
#include "model/uBase64.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>

#include <algorithm>
#include <fmt/format.h>

const char* const SampleStaffNames[2] = {"Kovács Anna", "Szabó Péter"};

std::string FormClassName(const QObject* form) {
    const std::string qtClass = form->metaObject()->className();
    if (qtClass.empty() || qtClass[0] != 'Q') return qtClass;
    const std::string name = form->objectName().toStdString();
    return !name.empty() && name[0] == 'T' ? name : "T" + name;
}

std::string ComponentCaption(const QObject* component) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(component))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(component))
        text = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(component))
        text = g->title();
    else if (auto* a = qobject_cast<const QAction*>(component))
        text = a->text();
    else if (auto* m = qobject_cast<const QMenu*>(component))
        text = m->title();
    else if (auto* e = qobject_cast<const QLineEdit*>(component))
        text = e->text();
    else if (auto* w = qobject_cast<const QWidget*>(component)) {
        // A page of a tab control is captioned by its tab.
        const QWidget* stack = w->parentWidget();
        const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        const int page = tabs ? tabs->indexOf(w) : -1;
        text = page >= 0 ? tabs->tabText(page) : w->windowTitle();
        // A list or box without a caption of its own is named by the label that is its buddy.
        if (text.isEmpty() && !w->isWindow())
            for (const QLabel* l : w->window()->findChildren<QLabel*>())
                if (l->buddy() == w) {
                    text = l->text();
                    break;
                }
    }
    return text.toStdString();
}

namespace {
void CheckCaptionOf(const QObject* form, const std::string& className, const std::string& component,
                    const std::string& expected) {
    const QObject* c = form->findChild<QObject*>(QString::fromStdString(component));
    if (!c) throw Exception(fmt::format("{}: nincs {} komponens", className, component));
    const std::string caption = ComponentCaption(c);
    if (caption != expected)
        throw Exception(
            fmt::format("{}.{} felirata \"{}\" (várt: \"{}\")", className, component, caption, expected));
}
} // namespace

void CheckOpenFormCaption(const std::string& className, const std::string& component,
                          const std::string& expected) {
    const QWidgetList forms = QApplication::topLevelWidgets();
    const auto form = std::find_if(forms.begin(), forms.end(),
                                   [&](const QWidget* w) { return FormClassName(w) == className; });
    if (form == forms.end()) throw Exception("nincs megnyitva: " + className);
    CheckCaptionOf(*form, className, component, expected);
}

void CheckComponentCaption(const QObject* form, const std::string& component, const std::string& expected) {
    CheckCaptionOf(form, FormClassName(form), component, expected);
}

std::string ComboItemKey(const std::string& itemText) {
    return itemText.find(" – ") != std::string::npos ? StripCodeText(itemText) : Trim(itemText);
}

void SelectComboItemByKey(QComboBox* combo, const std::string& key) {
    for (int i = 0; i < combo->count(); ++i)
        if (ComboItemKey(combo->itemText(i).toStdString()) == key) combo->setCurrentIndex(i);
}

int ListViewSelectedIndex(const QAbstractItemView* list) {
    const QItemSelectionModel* selection = list->selectionModel();
    if (!selection) return -1;
    int first = -1;
    for (const QModelIndex& index : selection->selectedIndexes())
        if (!index.parent().isValid() && (first < 0 || index.row() < first)) first = index.row();
    return first;
}

// ---- the firm and staff page

namespace {
struct TEdges {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A control's own position in its parent.
TEdges OwnEdges(const QWidget* w) {
    const QRect g = w->geometry();
    return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

// A control's position in an ancestor's coordinates.
TEdges EdgesIn(const QWidget* w, const QWidget* ancestor) {
    const QPoint p = w->mapTo(ancestor, QPoint(0, 0));
    return {p.x(), p.y(), p.x() + w->width(), p.y() + w->height()};
}

TEdges ClientEdges(const QWidget* w) {
    const QRect c = w->contentsRect();
    return {c.x(), c.y(), c.x() + c.width(), c.y() + c.height()};
}

} // namespace

std::string CheckStaffPageLayout(const TSettingsForm& form) {
    std::string missing;
    auto find = [&](const QObject* owner, const char* name) -> QWidget* {
        QWidget* w = owner->findChild<QWidget*>(name);
        if (!w && missing.empty())
            missing = fmt::format("{}: nincs {} komponens", FormClassName(&form), name);
        return w;
    };
    QWidget* lblFirmInfo = find(&form, "lblFirmInfo");
    auto* gbFirms = find(&form, "gbFirms");
    auto* gbStaff = find(&form, "gbStaff");
    auto* lblStaffInfo = qobject_cast<QLabel*>(find(&form, "lblStaffInfo"));
    auto* sbFirm = qobject_cast<QScrollArea*>(find(&form, "sbFirm"));
    QWidget* gridFirms = find(&form, "gridFirms");
    QWidget* gridStaff = find(&form, "gridStaff");
    QWidget* pnlFirmButtons = find(&form, "pnlFirmButtons");
    QWidget* pnlStaffButtons = find(&form, "pnlStaffButtons");
    QWidget* pnlFirmEdit = gbFirms ? find(gbFirms, "pnlFirmEdit") : nullptr;
    QWidget* pnlStaffEdit = gbStaff ? find(gbStaff, "pnlStaffEdit") : nullptr;
    if (!missing.empty()) return missing;
    if (!lblStaffInfo || !sbFirm) return "lblStaffInfo, sbFirm: nem címke, illetve görgethető terület";

    const QWidget* column[4] = {lblFirmInfo, gbFirms, gbStaff, lblStaffInfo};
    for (int i = 0; i + 1 < 4; ++i) {
        const TEdges a = OwnEdges(column[i]), b = OwnEdges(column[i + 1]);
        if (a.Bottom > b.Top)
            return fmt::format("{} alja ({}) a {} fölé lóg ({})", column[i]->objectName().toStdString(),
                               a.Bottom, column[i + 1]->objectName().toStdString(), b.Top);
    }
    const int clientWidth = sbFirm->viewport()->width();
    for (const QWidget* w : column)
        if (OwnEdges(w).Right > clientWidth) return w->objectName().toStdString() + ": jobbra kilóg";
    const int lineHeight = QFontMetrics(lblStaffInfo->font()).boundingRect("Ág").height();
    if (lblStaffInfo->height() < 2 * lineHeight)
        return fmt::format("lblStaffInfo: nem nőtt a szöveghez ({})", lblStaffInfo->height());
    const int range = sbFirm->widget() ? sbFirm->widget()->height() : 0;
    if (OwnEdges(lblStaffInfo).Bottom > std::max(range, sbFirm->viewport()->height()))
        return "a lap alja görgetéssel sem érhető el";
    for (const auto& [box, panel] : {std::pair{gbFirms, pnlFirmEdit}, std::pair{gbStaff, pnlStaffEdit}})
        if (EdgesIn(panel, box).Bottom > ClientEdges(box).Bottom)
            return box->objectName().toStdString() + ": a mezők kilógnak a csoportból";
    if (OwnEdges(gridFirms).Right > OwnEdges(pnlFirmButtons).Left) return "gridFirms: a gombok alá lóg";
    if (OwnEdges(gridStaff).Right > OwnEdges(pnlStaffButtons).Left) return "gridStaff: a gombok alá lóg";
    if (EdgesIn(pnlFirmButtons, gbFirms).Right > ClientEdges(gbFirms).Right)
        return "pnlFirmButtons: jobbra kilóg";
    if (EdgesIn(pnlStaffEdit, gbStaff).Right > ClientEdges(gbStaff).Right)
        return "pnlStaffEdit: jobbra kilóg";
    return {};
}

void FillSampleStaffSettings() {
    TSettingsSheet& sheet = AppSettings.Sheet;
    sheet.Firms = {{"Első Kft.", "2800 Tatabánya, Fő tér 1.", "Tatabánya"},
                   {"Második Bt.", "1011 Budapest, Fő utca 2.", "Budapest"}};
    sheet.Staff = {{SampleStaffNames[0], "FIG-1", "IRM-1", ""},
                   {SampleStaffNames[1], "FIG-2", "IRM-2", "GDT-2"}};
    sheet.firm = "Első Kft.";
    sheet.maker = SampleStaffNames[0];
    sheet.qa = SampleStaffNames[1];
}

// ---- the picture of an SVG

namespace {
// The attribute's value after the element's start: a number, -1 for any other text, 0 when absent.
double SvgNumberAttr(const std::string& svg, size_t start, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = svg.find(key, start);
    if (at == std::string::npos) return 0;
    const size_t from = at + key.size();
    const size_t to = svg.find('"', from);
    double v = 0;
    return TryStrToFloatInv(svg.substr(from, to == std::string::npos ? std::string::npos : to - from), v)
               ? v
               : -1;
}
} // namespace

bool ParseSvgPngImage(const std::string& svg, QImage& png, double& x, double& y, double& width,
                      double& height) {
    x = y = width = height = 0;
    const size_t start = svg.find("<image ");
    if (start == std::string::npos) return false;
    x = SvgNumberAttr(svg, start, "x");
    y = SvgNumberAttr(svg, start, "y");
    width = SvgNumberAttr(svg, start, "width");
    height = SvgNumberAttr(svg, start, "height");
    const std::string prefix = "data:image/png;base64,";
    const size_t data = svg.find(prefix, start);
    if (data == std::string::npos) return false;
    const size_t end = svg.find('"', data + prefix.size());
    if (end == std::string::npos) return false;
    std::string bytes;
    if (!DecodeBase64(std::string_view(svg).substr(data + prefix.size(), end - data - prefix.size()),
                      bytes) ||
        !png.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                          "PNG"))
        throw Exception("az SVG beágyazott képe nem olvasható PNG");
    return width > 0 && height > 0 && png.width() > 0 && png.height() > 0;
}
