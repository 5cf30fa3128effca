// The main window's pictures of windows for the self-test, and its test of the search window.
#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestChecks.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestException.h"
#include "app/uFormLayoutCheck.h"
#include "data/fSearch.h"
#include "ui/uStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <fmt/format.h>

uint32_t TBmpPixels::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= Image.width() || y >= Image.height()) return 0x1FFFFFFF;
    const QRgb p = Image.pixel(x, y);
    return static_cast<uint32_t>(qBlue(p)) << 16 | static_cast<uint32_t>(qGreen(p)) << 8 |
           static_cast<uint32_t>(qRed(p));
}

namespace {
// A window that was never shown has its layouts still pending: settle them, parents first.
void LayOutHidden(QWidget* w) {
    w->ensurePolished();
    if (QLayout* l = w->layout()) l->activate();
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) LayOutHidden(child);
}

// A window just shown hears of its size from the display server: until the answer to its last
// resize has come, the answer to an earlier one can leave it smaller than it allows itself (its
// layout's minimum), its controls squeezed. The answers are awaited; the bound only keeps a lost
// one from stopping the run, and the picture then shows what the window has.
void AwaitShownSize(QWidget* window) {
    const auto settled = [window] {
        const QSize least = window->minimumSize();
        return window->width() >= least.width() && window->height() >= least.height();
    };
    if (settled()) return;
    QTimer wake; // events may have stopped coming: look again now and then
    wake.start(20);
    const QDeadlineTimer bound(10000);
    while (!settled() && !bound.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
} // namespace

void TMainForm::SnapshotWindow(QWidget* window, const std::string& name) {
    if (!window) return;
    if (window->isVisible())
        AwaitShownSize(window);
    else
        LayOutHidden(window);
    if (FSelfTest) {
        std::vector<std::string> notes;
        FSelfTestLayoutNotes += CheckFormLayout(window, notes);
        for (const std::string& note : notes)
            FSelfTestLog.push_back(fmt::format("     elrendezés ({}): {}", name, note));
    }
    if (FSelfTestRunName.empty()) return;
    // The margin shows where the window's own painting ends.
    QImage picture(window->width() + 16, window->height() + 48, QImage::Format_ARGB32);
    picture.fill(QGuiApplication::palette().color(QPalette::Button));
    window->render(&picture);
    SaveSelfTestPicture(*this, picture, name + ".png");
}

void TMainForm::SelfTestSearchWindow() {
    TMapDoc* map = FActiveMap;
    const TMapPoint* point = nullptr;
    if (map)
        for (const auto& o : map->Objects)
            if (auto* p = dynamic_cast<const TMapPoint*>(o.get()); p && !p->No.empty()) {
                point = p;
                break;
            }
    if (!point) throw Exception("keresés: nincs pontszámos pont");
    const int32_t id = point->Id;
    const std::string number = point->No;
    ShowSearch(
        map, [this](TMapDoc* m, TMapObject* o) { LocateObject(m, o); },
        [this](TMapDoc* m, const TIdArray& ids) { SelectObjects(m, ids); });
    TSearchForm* form = SearchFormInstance();
    if (!form) throw Exception("keresés: nincs ablak");
    form->setWindowState(Qt::WindowNoState);
    CheckOpenFormCaption("TSearchForm", "btnSelectOnMap", "Kijelölés a térképen");
    auto searchWhole = [&] {
        form->edText->setText(QString::fromStdString(number));
        form->CbWhere->setCurrentIndex(1);
        form->ChkWhole->setChecked(true);
        form->btnSearch->click();
        const auto hit =
            std::find_if(form->Hits.begin(), form->Hits.end(), [&](const auto& h) { return h.Id == id; });
        return hit == form->Hits.end() ? -1 : static_cast<int>(hit - form->Hits.begin());
    };
    const int hit = searchWhole();
    for (const TSearchHit& h : form->Hits)
        if (h.Where != "Pontszám") throw Exception("keresés: nem pontszám találat");
    if (hit < 0) throw Exception("keresés: a pont nincs a találatok között");
    // The grid's header row is no data row here.
    if (form->Grid->Model()->RowCount() != static_cast<int>(form->Hits.size()))
        throw Exception("keresés: a táblázat sorai");
    form->ChkWhole->setChecked(false);
    form->edText->setText(QString::fromStdString(number.substr(0, 1) + "*"));
    form->btnSearch->click();
    if (form->Hits.empty()) throw Exception("keresés: minta");
    const int row = searchWhole();
    auto selectedIds = [&] {
        TIdArray ids;
        for (const TMapObject* o : map->SelectedObjects()) ids.push_back(o->Id);
        return ids;
    };
    map->ClearSelection();
    form->Grid->SetCurrentDataRow(row);
    form->GridDblClick(form->Grid);
    if (selectedIds() != TIdArray{id}) throw Exception("keresés: dupla kattintás");
    map->ClearSelection();
    form->btnSelectOnMap->click();
    const TIdArray after = selectedIds();
    if (std::find(after.begin(), after.end(), id) == after.end())
        throw Exception("keresés: kijelölés a térképen");
    SelfTestProcessMessages();
    SnapshotWindow(form, "searchform");
    form->hide();
}
