#include "app/selftest/uSelfTestDatLandRegister.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "exchange/gml/uGmlPackage.h"
#include "model/uCadastre.h"
#include "model/uMapDoc.h"
#include "reports/fCadastre.h"
#include "reports/uReportTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>

namespace {

std::string CellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

int32_t OpenMapCount(const TMainForm& form) {
    return static_cast<int32_t>(form.FMaps.size());
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("földkönyv: nem írható: " + path);
}

// ---- section 141

void CheckPackageMap(const TMapDoc& m, const TAreaCheck& check) {
    const TCadastre& reg = *m.Cadastre;
    const int32_t change = reg.CountByRole(fszValtozasi);
    check(change == 1, fmt::format("változási ingatlanok: {}", change));
    check(reg.CountByRole(fszSzomszed) > 0, "nincs szomszédos ingatlan");
    const std::string filing = m.Meta.Value("gmlIktato");
    check(filing == "FADATSZOLG/2026/17791/3", "iktatószám: " + filing);
    const std::string sheet = m.Meta.Value("rajzlap.adatszolg");
    check(sheet == "FADATSZOLG/2026/17791/3", "rajzlap: " + sheet);
    const TCadIngatlan* p = nullptr;
    for (int32_t i = 0; i < reg.Count() && !p; ++i)
        if (reg.GetItem(i)->Role == fszValtozasi) p = reg.GetItem(i);
    check(p && p->Settlement == "Pécs" && CadLocationCode(*p) == 3719 && p->Hrsz == "20781" && p->Area > 0 &&
              !p->Subparcels.empty() && !p->Entries.empty(),
          "a változási ingatlan adatai: " + (p ? p->Hrsz : std::string()));
}

void CheckSavedRegister(const std::string& velm, int32_t count, const TAreaCheck& check) {
    auto loaded = std::make_unique<TMapDoc>();
    loaded->LoadMapXml(velm);
    const TCadastre* reg = loaded->Cadastre.get();
    check(reg && reg->Count() == count && reg->CountByRole(fszValtozasi) == 2, "mentés / betöltés után");
    const TCadIngatlan* p = reg->FindParcel(313, 3719, "20781");
    check(p && p->Role == fszValtozasi && !p->Entries.empty(), "betöltve: 20781");
}

void CheckRegisterWindow(TMainForm& form, TMapDoc& m, int32_t count, const TAreaCheck& check) {
    TCadastreForm window(nullptr, &m, nullptr);
    window.RefreshTables();
    const QTableWidget* parcels = window.gridParcels;
    check(parcels->rowCount() == count + 1, fmt::format("ingatlanok sorai: {}", parcels->rowCount()));
    check(CellText(parcels, 1, 2) == "20780" && CellText(parcels, 2, 2) == "20781" &&
              CellText(parcels, 1, 8) == "változási terület",
          "sorrend: " + CellText(parcels, 1, 2));
    check(window.gridLand->rowCount() > count && window.gridOwners->rowCount() > 2 &&
              window.gridEntries->rowCount() >= window.gridOwners->rowCount(),
          "táblázatok sorai");
    const std::string info = window.lblInfo->text().toStdString();
    check(info.rfind("2 ingatlan a változási területen", 0) == 0, "összegzés: " + info);
    window.show();
    QApplication::processEvents();
    window.Pages->setCurrentIndex(1);
    QApplication::processEvents();
    const TReportTable* table = window.CurrentTable();
    check(table && table->Title == "foldkonyv_teruleti_adatok", "a látható táblázat");
    form.SnapshotWindow(&window, "cadastre");
    window.chkOnlyChange->click();
    check(parcels->rowCount() == 3, fmt::format("szűrve: {} sor", parcels->rowCount()));
    window.hide();
}

void CheckPlainGmlWindow(TMainForm& form, TMapDoc& g, const std::string& xml, const std::string& gml,
                         const TAreaCheck& check) {
    TCadastreForm window(nullptr, &g, [&form] { form.DocChanged(&form); });
    window.RefreshTables();
    check(window.gridParcels->rowCount() == 1, "üres ablak sorai");
    g.SetModified(false);
    std::string message;
    const int32_t read = window.LoadFiles({xml}, message);
    check(read == 1, "XML betöltése: " + message);
    check(message.empty() && g.Cadastre && g.Cadastre->Count() == 1 &&
              g.Cadastre->CountByRole(fszValtozasi) == 1 && g.Modified && window.gridParcels->rowCount() == 2,
          "XML betöltése után");
    check(window.LoadFiles({gml}, message) == 0, "GML földkönyvként");
    check(!message.empty(), "hibás állomány üzenete");
}

void LandRegister(TMainForm& form) {
    const TAreaCheck check("földkönyv");
    check(MenuPlaced(form, "mnuCadastre", "mnuEing", "acCadastre", "E-ING") &&
              MenuItemIndex(form, "mnuCadastre") == MenuItemIndex(form, "mnuGmlReport") + 1,
          "menüpont");
    const int32_t n0 = OpenMapCount(form);
    const std::string velm = TempPath("velm_selftest_cadastre.velm");
    const std::string gml = TempPath("velm_selftest_cadastre.gml");
    const std::string xml = TempPath("foldmeresi_foldkonyv_selftest.xml");
    TSelfTestSampleMap opened(form, "FADATSZOLG-2026-17791-3.zip", TSelfTestSampleMap::omDrop);
    const TPutBack removeFiles([&] {
        std::error_code ec;
        for (const std::string& f : {velm, gml, xml}) std::filesystem::remove(f, ec);
    });
    check(opened.Added() == 1, fmt::format("{} új térkép", opened.Added()));
    TMapDoc& m = *form.FActiveMap;
    if (!m.Cadastre) m.Cadastre = std::make_unique<TCadastre>();
    CheckPackageMap(m, check);

    const int32_t c0 = m.Cadastre->Count();
    std::string summary;
    check(form.ImportGmlIntoMap(&m, {SampleMapPath("FADATSZOLG-2026-17791-2.zip")}, true, summary),
          "összefésülés: " + summary);
    const int32_t change = m.Cadastre->CountByRole(fszValtozasi);
    check(change == 2, fmt::format("összefésülve változási: {}", change));
    check(m.Cadastre->Count() >= c0, "összefésülve kevesebb ingatlan");
    const std::string filings = m.Meta.Value("gmlIktato");
    check(filings == "FADATSZOLG/2026/17791/3|FADATSZOLG/2026/17791/2", "iktatószámok: " + filings);
    check(m.Meta.Value("rajzlap.adatszolg") == "FADATSZOLG/2026/17791/3",
          "a rajzlap iktatószáma felülíródott");

    const int32_t c1 = m.Cadastre->Count();
    m.SaveMapXml(velm);
    m.FileName.clear();
    m.SetModified(true);
    CheckSavedRegister(velm, c1, check);
    CheckRegisterWindow(form, m, c1, check);

    const std::string package = SampleMapPath("FADATSZOLG-2026-17791-2.zip");
    WriteWholeFile(gml, ExtractPackageMember(package, "terkepi_kivagat_Pecs_bt_20780.gml"));
    WriteWholeFile(xml, ExtractPackageMember(package, "foldmeresi_foldkonyv_Pécs_bt_20780.XML"));
    form.FormDropFiles(&form, {gml});
    check(OpenMapCount(form) == n0 + 2, "a GML nem nyílt meg");
    TMapDoc& g = *form.FActiveMap;
    check((!g.Cadastre || g.Cadastre->Count() == 0) && g.Meta.Value("gmlIktato").empty() &&
              g.Meta.Value("rajzlap.adatszolg").empty(),
          "sima GML: földkönyv / iktatószám");
    CheckPlainGmlWindow(form, g, xml, gml, check);
    form.FSelfTestLog.push_back(fmt::format("     földkönyv: {} ingatlan a két csomagból", c1));
}

} // namespace

void InstallDatLandRegisterSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 141, LandRegister);
}
