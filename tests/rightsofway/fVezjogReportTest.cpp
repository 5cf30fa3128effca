/*
 * Works the rights-of-way statement dialog through its widgets: the fields worked out from the
 * map, the list of holders, and saving the statement. As the dialog is modal, Open queues the
 * test's work, which runs on the shown form and ends with the close button. Answers for boxes and
 * file dialogs are used up in the order they were queued, so they must be queued in the order the
 * form asks. Results are read from the form while it is open, and from the map and the saved file.
 */
#include "rightsofway/fVezjogReport.h"

#include "app/QueuedAnswers.h"
#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"
#include "rightsofway/OdsSheets.h"
#include "rightsofway/VezjogCadastre.h"
#include "rightsofway/VezjogMap.h"
#include "rightsofway/uVezjogOwners.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

class VezjogReportFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        // Keeps the path of the file to be opened and starts nothing. It refers to the fixture, so
        // TearDown replaces it.
        SetUrlOpener([this](const QUrl& url) {
            Opened = url.toLocalFile().toStdString();
            return true;
        });
        const fs::path factory = Folder.ProgramDir() / "sablonok";
        fs::create_directories(factory);
        fs::copy_file(FactoryTemplate(VjStatementTemplate), factory / VjStatementTemplate);
        // One factory holder, which becomes row 0 of the holder grid. The file is semicolon
        // separated with a heading row.
        WriteAll(factory / VjHoldersFile, "Név;Cím\r\nGyári Zrt.;Pécs\r\n");
        // One zone piece with a legal area and a matching property, but no parcel polygon; that is
        // why saving asks about warnings. The route runs from x -5 to 15 and the zone from 0 to
        // 10, so a stretch of 10 lies inside.
        Map.Zone("12", 0, 0, 10, 10, 1, 3719, 100);
        Map.Route({{-5, 5}, {15, 5}}, "22 kV", "földkábel");
        Map.Sign(5, 5, "1");
        auto p = CadProperty("12");
        CadOwner(*p, "Kiss Anna", 1, 1);
        Map.Doc.Cadastre->Add(std::move(p));
        Map.Doc.Modified = false;
        // AppSettings is global, so the values are set again for each test. The name in qa is one
        // that Staff holds.
        AppSettings.Sheet.Staff = {{"Minta Mérnök", "", "", ""}};
        AppSettings.Sheet.qa = "Minta Mérnök";
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        SetUrlOpener({});
    }
    void Open(const std::function<void(TVezjogReportForm&)>& act) {
        QueueModalAnswer([act](QDialog& d) {
            auto* form = dynamic_cast<TVezjogReportForm*>(&d);
            EXPECT_NE(form, nullptr);
            if (!form) return int(mrCancel);
            act(*form);
            form->btnClose->click();
            return int(mrCancel);
        });
        ShowVezjogReport(&Map.Doc, [this] { ++Changes; });
    }
    static std::string Text(const QLineEdit* e) { return e->text().toStdString(); }
    // Answers a message box with OK and keeps its text. The vector is held by reference and must
    // outlive the dialog.
    void AnswerBox(std::vector<std::string>& texts) {
        QueueModalAnswer([&texts](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) texts.push_back(box->text().toStdString());
            return int(mrOK);
        });
    }

    TestSettingsFolder Folder;
    TVezjogMap Map;
    int Changes = 0;
    std::string Opened;
};

} // namespace

TEST_F(VezjogReportFormTest, DefaultHrszListFollowsTheParcelsButATypedOneStays) {
    Open([&](TVezjogReportForm& f) {
        EXPECT_EQ(Text(f.edHrsz), "12");
        // Put together from the route's two attributes: TIPUS "22 kV" and OBJ_FELS "földkábel".
        EXPECT_EQ(Text(f.edTipus), "22 kV-os földkábel");
        EXPECT_EQ(f.lblInfo->text().toStdString(), "1 érintett földrészlet.");
        EXPECT_EQ(f.gridParcels->item(0, 4)->text().toStdString(), "10,0");
        // Parcel 13 gets no property in the cadastre, so it counts as affected but is marked as
        // lacking land-register data. The form takes in a changed map at Recompute.
        Map.Zone("13", 10, 0, 10, 10, 1, 3719, 50);
        f.Recompute();
        EXPECT_EQ(Text(f.edHrsz), "12, 13");
        EXPECT_EQ(f.lblInfo->text().toStdString(), "2 érintett földrészlet, ebből 1 földkönyvi adat nélkül.");
        EXPECT_EQ(f.gridParcels->item(1, 7)->text().toStdString(), "nincs földkönyv");
        // From here the field differs from the computed "12, 13", so it counts as typed and the
        // next Recompute leaves it alone, although parcel 14 has joined.
        f.edHrsz->setText("12-13");
        Map.Zone("14", 20, 0, 10, 10, 1, 3719, 50);
        f.Recompute();
        EXPECT_EQ(Text(f.edHrsz), "12-13");
    });
    // The test never calls a save; closing the form is enough to store the typed list.
    EXPECT_EQ(VezjogMapValue(Map.Doc, "hrsz"), "12-13");
}

TEST_F(VezjogReportFormTest, StoringKeepsComputedValuesOutAndASecondStoreDoesNothing) {
    // An older stored value, to show that storing also removes an entry that is no longer needed.
    Map.Doc.Meta.SetValue("vezjog.tipus", "régi");
    Open([&](TVezjogReportForm& f) {
        // The same text the form works out from the map. Such a value is left out of the map, so
        // the field can go on following it.
        f.edTipus->setText("22 kV-os földkábel");
        // The spaces at both ends are trimmed before storing.
        f.edAzonosito->setText(" Eger, 12 hrsz ");
        f.SaveFieldsToMap();
        EXPECT_EQ(Map.Doc.Meta.IndexOfName("vezjog.tipus"), -1);
        EXPECT_EQ(Map.Doc.Meta.IndexOfName("vezjog.hrsz"), -1);
        EXPECT_EQ(VezjogMapValue(Map.Doc, "azonosito"), "Eger, 12 hrsz");
        // Removing the old type and setting the identifier together make one undo step.
        EXPECT_EQ(Map.Doc.UndoStack.size(), 1u);
        EXPECT_EQ(Map.Doc.UndoCaption(), "Vezetékjog adatai");
        EXPECT_EQ(Changes, 1);
        // The fields now equal what is stored, so there is no second undo step and no second
        // notice; closing the form adds none either.
        f.SaveFieldsToMap();
        EXPECT_EQ(Map.Doc.UndoStack.size(), 1u);
        EXPECT_EQ(Changes, 1);
        EXPECT_FALSE(f.FieldsChanged());
    });
    EXPECT_EQ(Changes, 1);
}

TEST_F(VezjogReportFormTest, HolderNamedOnlyInTheMapIsListedAsOwnAndFactoryRowsStayLocked) {
    // This holder is in no file. The form still lists it after the factory row and selects it, so
    // the map's choice stays visible.
    Map.Doc.Meta.SetValue("vezjog.jogosult_nev", "Térképi Kft.");
    Map.Doc.Meta.SetValue("vezjog.jogosult_cim", "Eger");
    Open([&](TVezjogReportForm& f) {
        ASSERT_EQ(f.gridHolders->rowCount(), 2);
        EXPECT_EQ(f.gridHolders->item(1, 0)->text().toStdString(), "Térképi Kft.");
        EXPECT_EQ(f.gridHolders->item(1, 2)->text().toStdString(), "saját");
        EXPECT_EQ(f.gridHolders->currentRow(), 1);
        EXPECT_EQ(Text(f.edHolderNev), "Térképi Kft.");
        EXPECT_FALSE(fs::exists(f.OwnHoldersFile)); // not written until a holder operation
        EXPECT_TRUE(f.btnHolderDelete->isEnabled());
        f.gridHolders->selectRow(0);
        EXPECT_EQ(Text(f.edHolderNev), "Gyári Zrt.");
        // Editing the address alone doesn't make a new holder: the name decides, and it is still
        // the listed one.
        f.edHolderCim->setText("Máshol");
        EXPECT_FALSE(f.btnHolderUpdate->isEnabled());
        EXPECT_FALSE(f.btnHolderDelete->isEnabled());
        EXPECT_FALSE(f.btnHolderAdd->isEnabled()); // the name is listed
        // Called directly, past the disabled buttons: the methods refuse a factory row themselves
        // and return the reason as text.
        EXPECT_EQ(f.UpdateHolder(), "A gyári lista sora nem módosítható.");
        EXPECT_EQ(f.DeleteHolder(), "A gyári lista sora nem törölhető.");
        // An unlisted name enables adding. The address typed above, "Máshol", is still in its
        // field and goes with the new holder.
        f.edHolderNev->setText("Új Bt.");
        ASSERT_TRUE(f.btnHolderAdd->isEnabled());
        f.btnHolderAdd->click();
        // The first holder operation writes the own list in full: the map's holder comes along
        // with the new one, while the factory row stays out.
        EXPECT_EQ(ReadAll(f.OwnHoldersFile), "Név;Cím\r\nTérképi Kft.;Eger\r\nÚj Bt.;Máshol\r\n");
        EXPECT_EQ(f.gridHolders->currentRow(), 2);
        // Deleting asks first. The new holder is the current row, so it is the one that goes.
        QueueButtonAnswer("&Igen");
        f.btnHolderDelete->click();
        EXPECT_EQ(ReadAll(f.OwnHoldersFile), "Név;Cím\r\nTérképi Kft.;Eger\r\n");
    });
}

TEST_F(VezjogReportFormTest, FromMapReplacesTypedValuesButNeverWithAnEmptyOne) {
    // The map separates several numbers with "|"; the field shows them with a comma.
    Map.Doc.Meta.SetValue("gmlIktato", "10/2026|11/2026");
    Open([&](TVezjogReportForm& f) {
        EXPECT_EQ(Text(f.edIktato), "10/2026, 11/2026");
        EXPECT_EQ(Text(f.edFekves), "belterület");
        EXPECT_EQ(Text(f.edTelepules), "Eger");
        // Every field gets the same foreign text, so after the click it is plain which ones were
        // filled from the map.
        for (QLineEdit* e :
             {f.edTipus, f.edIktato, f.edTelepules, f.edKerulet, f.edFekves, f.edHrsz, f.edAzonosito})
            e->setText("kézi");
        f.btnFromMap->click();
        EXPECT_EQ(Text(f.edTipus), "22 kV-os földkábel");
        EXPECT_EQ(Text(f.edIktato), "10/2026, 11/2026");
        EXPECT_EQ(Text(f.edTelepules), "Eger");
        EXPECT_EQ(Text(f.edFekves), "belterület");
        EXPECT_EQ(Text(f.edHrsz), "12");
        EXPECT_EQ(Text(f.edKerulet), "kézi");   // nothing from the map
        EXPECT_EQ(Text(f.edAzonosito), "kézi"); // not filled from the map
    });
}

TEST_F(VezjogReportFormTest, SavingWithoutZonePiecesShowsTheCheckPage) {
    // The piece stays in the map on another layer, which is enough for it not to count as affected
    // area.
    for (auto& o : Map.Doc.Objects)
        if (o->Layer == 22) o->Layer = 21;
    std::vector<std::string> boxes;
    // Read while the form is still open; -1 would show that the queued work never ran.
    int page = -1;
    Open([&](TVezjogReportForm& f) {
        AnswerBox(boxes);
        // Only the message is answered: saving stops before it asks for a path.
        f.btnSave->click();
        page = f.Pages->currentIndex();
    });
    EXPECT_EQ(boxes, std::vector<std::string>{"A térképen nincs érintett terület (22-es réteg)."});
    EXPECT_EQ(page, 2);
}

TEST_F(VezjogReportFormTest, SavedStatementReopensWithTheParcel) {
    const std::string out = (Folder.Dir.Path / "kimutatas.ods").string();
    std::vector<std::string> boxes;
    Open([&](TVezjogReportForm& f) {
        f.edAzonosito->setText("Eger, 12 hrsz villamos energia ellátása");
        QueueButtonAnswer("&Igen"); // warnings: the parcel has no polygon
        QueueFileAnswer(out);
        f.btnSave->click();
    });
    const auto sheets = ReadOdsSheets(out);
    const std::string cover = ::testing::PrintToString(sheets.at("Borito"));
    EXPECT_NE(cover.find("Eger, 12 hrsz villamos energia ellátása"), std::string::npos) << cover;
    const std::string after = ::testing::PrintToString(sheets.at("Valtozas_utan"));
    // The cell has three paragraphs, name, share and address, joined by "/"; the slash inside
    // "1/1" belongs to the share itself.
    EXPECT_NE(after.find("1|Kiss Anna/Tulajdoni hányad: 1/1/3300 EGER, Fő utca 1.|12"), std::string::npos)
        << after;
    EXPECT_EQ(Opened, out);
    EXPECT_EQ(VezjogMapValue(Map.Doc, "azonosito"), "Eger, 12 hrsz villamos energia ellátása");
}

TEST_F(VezjogReportFormTest, FailedStatementKeepsTheStoredFieldsAndWritesNothing) {
    // The user's folder comes before the factory one. The owners list template stands here under
    // the statement's name, so the sheet "Valtozas_elott" can't be found.
    const fs::path own = Folder.Dir.Path / "appdata" / "VELM" / "sablonok" / VjStatementTemplate;
    fs::create_directories(own.parent_path());
    fs::copy_file(FactoryTemplate(VjOwnersTemplate), own);
    const std::string out = (Folder.Dir.Path / "kimutatas.ods").string();
    std::vector<std::string> boxes;
    Open([&](TVezjogReportForm& f) {
        f.chkOpen->setChecked(false);
        f.edAzonosito->setText("Eger, 12 hrsz");
        // In the order they come up: the question about the warnings, the path, and then the
        // message about the failure.
        QueueButtonAnswer("&Igen");
        QueueFileAnswer(out);
        AnswerBox(boxes);
        f.btnSave->click();
    });
    EXPECT_EQ(boxes, std::vector<std::string>{"A területkimutatás nem készült el: A sablonban nincs "
                                              "„Valtozas_elott” nevű lap: " +
                                              own.filename().string()});
    // The missing sheet is noticed before anything is written to the chosen path, while the typed
    // identifier is kept in the map all the same.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(VezjogMapValue(Map.Doc, "azonosito"), "Eger, 12 hrsz");
}
