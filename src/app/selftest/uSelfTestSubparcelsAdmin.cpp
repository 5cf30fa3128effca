#include "app/selftest/uSelfTestSubparcelsAdmin.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "eing/fSubStandard.h"
#include "eing/uSubStandard.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "parcel/fAreaMerge.h"
#include "parcel/uMergeExecute.h"
#include "ui/uDialogs.h"
#include "ui/uRadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <fmt/format.h>
#include <memory>
#include <set>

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

// ---- a sub-standard quality class on a parcel without subparcels, then a merge

const char* const Tatabanya2119 = "terkepi_kivagat_attekinto_Tatabanya_bt_2119-222_2119-223.gml";

// The parcel's subparcel letters, each followed by ";", sorted: "a;b;".
std::string SubparcelLetters(const TMapDoc& doc, const std::string& hrsz) {
    std::multiset<std::string> letters;
    for (const auto& o : doc.Objects)
        if (o->Layer == 21 && dynamic_cast<const TPolyEnt*>(o.get()) &&
            doc.GetFieldValue(o.get(), "HRSZ") == hrsz)
            letters.insert(doc.GetFieldValue(o.get(), "ALATORES"));
    std::string text;
    for (const std::string& l : letters) text += l + ";";
    return text;
}

void SubStandardWithoutSubparcel(TMainForm& form) {
    const TAreaCheck check("szabvány alatti, alrészlet nélkül");
    TSelfTestSampleMap sample(form, Tatabanya2119, TSelfTestSampleMap::omDrop);
    const TPutBack clearInput([&form] { form.FTools->ClearInput(); });
    check(sample.Added() == 1 && sample.Map() == form.FActiveMap, "a GML nem nyílt meg");
    TMapDoc& map = *sample.Map();
    const std::string undoBefore = map.UndoCaption();
    check(SubparcelLetters(map, "2119/223").empty(),
          "kiinduló alrészletek: " + SubparcelLetters(map, "2119/223"));
    check(SubStandardItems(map).size() == 1, "rendezendő objektumok");
    RunSubStandard(form, mrOK);
    check(map.UndoCaption() == SubStandardStep, "visszavonási lépés: " + map.UndoCaption());
    check(SubStandardItems(map).empty(), "nincs több rendezendő");
    check(SubparcelLetters(map, "2119/223") == "a;b;",
          "a rendezés alrészletei: " + SubparcelLetters(map, "2119/223"));

    TMapObjArray parcels;
    for (const auto& o : map.Objects)
        if (o->Layer == 20 && dynamic_cast<const TPolyEnt*>(o.get())) {
            const std::string hrsz = map.GetFieldValue(o.get(), "HRSZ");
            if (hrsz == "2119/222" || hrsz == "2119/223") parcels.push_back(o.get());
        }
    check(parcels.size() == 2, "a két földrészlet");
    TMergeResult merged;
    {
        auto dialog = std::make_unique<TAreaMergeForm>();
        dialog->OnChanged = [&form](TAreaMergeForm& f) { form.PreviewAreaMerge(f); };
        dialog->Prepare(&map, parcels);
        const std::string info = dialog->lblInfo->text().toStdString();
        check(dialog->Plan.Ok && dialog->btnOK->isEnabled(), "egyesítés számítása: " + info);
        check(Contains(info, "megnevezésű"), "figyelmeztetés: " + info);
        const std::string first =
            dialog->clbLayers->count() > 0 ? dialog->clbLayers->item(0)->text().toStdString() : std::string();
        check(Contains(first, "4 -> 2"), "alrészletek: " + first);
        form.ApplyAreaMerge(merged, *dialog);
    }
    check(merged.Merged && map.GetFieldValue(merged.Merged, "HRSZ") == "2119/223", "egyesítés");
    check(SubparcelLetters(map, "2119/223") == "a;b;" && SubparcelLetters(map, "2119/222").empty(),
          "az egyesítés alrészletei: " + SubparcelLetters(map, "2119/223"));
    const std::string legal = map.GetFieldValue(merged.Merged, "JOGI_TERULET");
    check(legal == "24291", "jogi terület: " + legal);
    map.Undo();
    map.Undo();
    form.DocChanged(&form);
    check(SubparcelLetters(map, "2119/223").empty() && map.UndoCaption() == undoBefore, "visszavonás");
}

} // namespace

void InstallSubparcelsAdminSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 137, SubStandard);
    SetSectionBody(rows, 143, SubStandardWithoutSubparcel);
}
