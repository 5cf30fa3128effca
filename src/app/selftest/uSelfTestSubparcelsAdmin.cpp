#include "app/selftest/uSelfTestSubparcelsAdmin.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "eing/fSubStandard.h"
#include "eing/uSubStandard.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "ui/uDialogs.h"
#include "ui/uRadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <fmt/format.h>
#include <memory>

namespace {

const char* const SubStandardStep = "Szabvány alatti objektumok rendezése";

int32_t PolysOnLayer(const TMapDoc& doc, int32_t layer) {
    int32_t n = 0;
    for (const auto& o : doc.Objects)
        if (o->Layer == layer && dynamic_cast<const TPolyEnt*>(o.get())) ++n;
    return n;
}

TSubStdItemArray SubStandardItems(TMapDoc& doc) {
    TSubStdItemArray items;
    SettleSubStandard(items, doc, {});
    return items;
}

// The settling command with a preset answer; the answer goes back to none on every path.
void RunSubStandard(TMainForm& form, int32_t answer) {
    form.FSelfTestSubStandardResult = answer;
    const TPutBack reset([&form] { form.FSelfTestSubStandardResult = 0; });
    ExecuteAction(form, "acSubStandard");
}

std::string GridCell(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text().toStdString() : std::string();
}

// ---- settling sub-standard quality classes

void SubStandard(TMainForm& form) {
    const TAreaCheck check("szabvány alatti objektumok");
    check(MenuPlaced(form, "mnuSubStandard", "mnuEing", "acSubStandard", "E-ING"), "menüpont");
    TSelfTestSampleMap sample(form, "terkepi_kivagat_attekinto_Mecseknadasd_zk_1752_1754.gml",
                              TSelfTestSampleMap::omDrop);
    check(sample.Added() == 1 && sample.Map() == form.FActiveMap, "a GML nem nyílt meg");
    TMapDoc& map = *sample.Map();
    const std::string undoBefore = map.UndoCaption();
    const int32_t c0 = PolysOnLayer(map, 21);

    const TSubStdItemArray items = SubStandardItems(map);
    check(items.size() >= 2, fmt::format("rendezendő objektumok: {}", items.size()));
    for (const TSubStdItem& item : items) check(item.ObjFels == "BF02" && item.Action == 0, "gyűjtés");

    {
        auto dialog = std::make_unique<TSubStandardForm>();
        dialog->Load(&map, items, nullptr);
        const QTableWidget* grid = dialog->Grid;
        int objectCol = -1, decisionCol = -1;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* head = grid->horizontalHeaderItem(c);
            const std::string title = head ? head->text().toStdString() : std::string();
            if (title == "Objektum") objectCol = c;
            if (title == "Döntés") decisionCol = c;
        }
        check(grid->rowCount() == int(items.size()) && objectCol >= 0 && decisionCol >= 0 &&
                  GridCell(grid, 0, objectCol) == "BF02" && GridCell(grid, 0, decisionCol) == "önálló",
              "táblázat");
        check(dialog->btnOK->text() == "Rendezés" && dialog->rgAction->ItemIndex() == 0 &&
                  dialog->cbAg->isEnabled(),
              "döntés");
        dialog->show();
        QApplication::processEvents();
        form.SnapshotWindow(dialog.get(), "substandardform");
        dialog->hide();
    }

    RunSubStandard(form, mrCancel);
    check(PolysOnLayer(map, 21) == c0 && map.UndoCaption() == undoBefore, "Mégse után változott");
    RunSubStandard(form, mrOK);
    check(map.UndoCaption() == SubStandardStep, "visszavonási lépés: " + map.UndoCaption());
    const int32_t c1 = PolysOnLayer(map, 21);
    check(c1 >= c0 + int32_t(items.size()), fmt::format("alrészletek: {} -> {}", c0, c1));
    check(SubStandardItems(map).empty(), "nincs több rendezendő");
    map.Undo();
    form.DocChanged(&form);
    check(PolysOnLayer(map, 21) == c0 && map.UndoCaption() == undoBefore, "visszavonás");
}

} // namespace

void InstallSubparcelsAdminSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 137, SubStandard);
}
