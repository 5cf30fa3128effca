#include "app/selftest/uSelfTestScripting.h"

#include "app/fMain.h"
#include "app/fQuickCmd.h"
#include "app/selftest/uSelfTestArea.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "platform/uAppSettings.h"
#include "ui/uStringGrid.h"
#include "ui/uWindowPos.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

// ---- 96: the quick command

const TAreaCheck QuickCheck("gyors parancs");

TQuickCmdForm* OpenQuickCmd(TMainForm& form) {
    ExecuteAction(form, "acQuickCmd");
    TQuickCmdForm* q = QuickCmdFormInstance();
    // The test drives the palette while the main window may take the focus back.
    if (q) q->HideOnDeactivate = false;
    return q;
}

void TypeQuick(TQuickCmdForm& q, const std::string& text) {
    q.edSearch->setText(QString::fromStdString(text));
    q.ApplyFilter();
}

std::string QuickCell(const TQuickCmdForm& q, int32_t row, int32_t col) {
    return row < q.Grid->Model()->RowCount() ? q.Grid->Model()->Cell(row, col) : std::string();
}

int32_t MenuBarIndex(const TMainForm& form, const QMenu* menu) {
    if (!menu) return -1;
    const QList<QAction*> items = form.menuBar()->actions();
    return static_cast<int32_t>(items.indexOf(menu->menuAction()));
}

bool MenuShown(const QMenu* menu) {
    return menu && menu->menuAction()->isVisible();
}

void QuickCommand(TMainForm& form) {
    const TAreaCheck& check = QuickCheck;
    const QAction* quick = form.Action("acQuickCmd");
    check(MenuOfItem(form, "mnuQuickCmd") == "mnuTools" &&
              ItemActionName(form, "mnuQuickCmd") == "acQuickCmd" && quick && ShortcutText(quick) == "F2",
          "menüpont / F2");
    check(CleanActionCaption("&Megnyitás...") == "Megnyitás", "parancsnév");
    struct TRank {
        std::vector<std::string> Words;
        int32_t Rank;
    };
    for (const TRank& r : {TRank{{"von"}, 1}, TRank{{"lan"}, 2}, TRank{{"ona"}, 3}, TRank{{"raj"}, 4},
                           TRank{{"von", "lan"}, 2}, TRank{{"von", "zz"}, 0}})
        check(QuickCmdMatchScore("vonal lanc", "rajz", "", r.Words) == r.Rank, "rangsor");

    if (!form.FActiveMap || !form.FActiveMap->Template) Fail("gyors parancs: nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    form.SelectTool(0);
    const int32_t layer = doc.ActiveLayer;
    const bool enabled = WindowPosEnabled;
    const std::vector<TWindowBounds> stored = AppSettings.WindowBounds;
    const TPutBack putBack([&form, &doc, layer, enabled, stored] {
        if (TQuickCmdForm* q = QuickCmdFormInstance()) {
            q->hide();
            q->HideOnDeactivate = true;
        }
        WindowPosEnabled = enabled;
        AppSettings.WindowBounds = stored;
        form.SelectTool(0);
        doc.ActiveLayer = layer;
    });
    for (const auto& l : doc.Template->Layers)
        if ((l->geometry == lgAny || l->geometry == lgLine) && !l->locked) {
            doc.ActiveLayer = l->no;
            break;
        }
    AppSettings.WindowBounds.clear();

    TQuickCmdForm* q = OpenQuickCmd(form);
    check(q && q->isVisible() && q->focusWidget() == q->edSearch, "nincs ablak");
    const int32_t commands = q->Grid->Model()->RowCount();
    check(commands + 1 > 100, fmt::format("parancsok: {}", commands));
    TypeQuick(*q, "vo");
    check(QuickCell(*q, 0, 0) == "Vonal" && QuickCell(*q, 0, 1) == "Rajz" &&
              q->SelectedAction() == form.Action("acToolLine"),
          "vo: " + QuickCell(*q, 0, 0));
    check(QuickCell(*q, 1, 0).rfind("Vonal", 0) == 0, "vo, 2. sor: " + QuickCell(*q, 1, 0));
    TypeQuick(*q, "NEVJEGY");
    check(QuickCell(*q, 0, 0) == "Névjegy", "ékezet nélkül: " + QuickCell(*q, 0, 0));
    TypeQuick(*q, "osszes ment");
    check(QuickCell(*q, 0, 0) == "Összes mentése", "több szó: " + QuickCell(*q, 0, 0));

    check(MenuShown(form.mnuEing) && MenuShown(form.mnuArea) && !MenuShown(form.mnuCondo),
          "nem E-ING térkép az aktív");
    const int32_t area = MenuBarIndex(form, form.mnuArea);
    check(area >= 0 && MenuBarIndex(form, form.mnuSketch) == area + 1 &&
              MenuBarIndex(form, form.mnuEing) == area + 2,
          "a Terület / Vázrajz / E-ING menü sorrendje");
    for (const QAction* a : form.FActions) {
        const QString category = a->property("category").toString();
        if (category == "Társasház")
            check(!a->isVisible(), "idegen sablon parancsa látható: " + a->objectName().toStdString());
        else if (category == "E-ING" || category == "Terület" || category == "Vázrajz")
            check(a->isVisible(), "az E-ING sablon parancsa rejtett: " + a->objectName().toStdString());
    }
    TypeQuick(*q, "");
    for (int32_t r = 0; r < q->Grid->Model()->RowCount(); ++r)
        check(QuickCell(*q, r, 1) != "Társasház",
              "idegen sablon parancsa a listában: " + QuickCell(*q, r, 0));
    TypeQuick(*q, "qqxyzw");
    check(q->Grid->Model()->RowCount() == 0 && !q->SelectedAction() && q->SelectedScript().empty() &&
              q->lblInfo->text() == "Nincs találat.",
          "nincs találat");
    q->FormKeyDown(Qt::Key_Return);
    check(!q->isVisible() && form.FTools->Tool == 0, "Enter találat nélkül");

    q = OpenQuickCmd(form);
    TypeQuick(*q, "vo");
    q->FormKeyDown(Qt::Key_Down);
    check(q->Grid->CurrentDataRow() == 1, "le nyíl");
    q->FormKeyDown(Qt::Key_Up);
    q->FormKeyDown(Qt::Key_Up);
    check(q->Grid->CurrentDataRow() == 0, "fel nyíl");
    QApplication::processEvents();
    form.SnapshotWindow(q, "quickcmd");

    WindowPosEnabled = true;
    QRect work;
    if (!WorkAreaNear(form.frameGeometry().center(), work)) work = QRect(-100000, -100000, 200000, 200000);
    q->move(std::min(std::max(form.x() + 50, work.left()), work.right() - q->width()),
            std::min(std::max(form.y() + 40, work.top()), work.bottom() - q->height()));
    q->FormKeyDown(Qt::Key_Return);
    check(!q->isVisible() && form.FTools->Tool == 3, "Enter: a vonal rajzolás nem indult");
    TWindowBounds b;
    const bool kept = GetWindowBounds("TQuickCmdForm", b);
    check(kept && b.x == q->x() - form.x() && b.y == q->y() - form.y(),
          fmt::format("relatív tárolás: {}, {}", b.x, b.y));
    check(MainRelativeBounds(q, b).topLeft() == q->pos(), "relatív visszaállítás");
    b.x += 7;
    b.y += 5;
    PutWindowBounds(b);
    const QPoint expected = MainRelativeBounds(q, b).topLeft();
    q = OpenQuickCmd(form);
    check(q->isVisible() && q->pos() == expected,
          fmt::format("megjelenés a tárolt eltolással: {}, {} <> {}, {}", q->x(), q->y(), expected.x(),
                      expected.y()));
    check(q->edSearch->text().isEmpty() && q->SelectedAction() == form.Action("acToolLine"),
          "legutóbbi: " + QuickCell(*q, 0, 0));
    q->FormKeyDown(Qt::Key_Escape);
    check(!q->isVisible() && form.FTools->Tool == 3, "Esc");
}

} // namespace

void InstallScriptingSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 96, QuickCommand);
}
