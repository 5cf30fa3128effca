/*
 * Works the owners list dialog through its own widgets and checks what it leaves in the map and in
 * the saved spreadsheet. The dialog is modal, so a test can't act after showing it: Open queues
 * the work as an answer, which runs once the form is up. Message boxes and file dialogs raised by
 * a click need their answers queued before that click, in the order they will appear. The
 * fixture's map has two properties with one owner each, and Changes counts how often the dialog
 * reports a change.
 */
#include "rightsofway/fVezjogOwners.h"

#include "app/QueuedAnswers.h"
#include "model/uMapDoc.h"
#include "rightsofway/OdsSheets.h"
#include "rightsofway/VezjogCadastre.h"
#include "rightsofway/VezjogMap.h"
#include "rightsofway/uVezjogReport.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

class VezjogOwnersFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        // Records the path instead of starting a program. The lambda holds this, so TearDown has
        // to take it out before the fixture goes away.
        SetUrlOpener([this](const QUrl& url) {
            Opened = url.toLocalFile().toStdString();
            return true;
        });
        fs::create_directories(Folder.ProgramDir() / "sablonok");
        // The form finds its factory template under the program folder, which here belongs to the
        // test and starts without one.
        fs::copy_file(FactoryTemplate(VjOwnersTemplate), Folder.ProgramDir() / "sablonok" / VjOwnersTemplate);
        auto a = CadProperty("5");
        CadOwner(*a, "Kiss Anna", 1, 2);
        Map.Doc.Cadastre->Add(std::move(a));
        auto b = CadProperty("6");
        CadOwner(*b, "Nagy Béla", 1, 1);
        Map.Doc.Cadastre->Add(std::move(b));
        // Adding the properties is only preparation; from here on the flag shows what the dialog
        // did.
        Map.Doc.Modified = false;
    }
    void TearDown() override {
        // An answer left over means that a dialog the test counted on never opened.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        SetUrlOpener({});
    }
    // Opens the dialog; act runs on the form while it is shown, then the dialog's close button.
    void Open(const std::function<void(TVezjogOwnersForm&)>& act) {
        QueueModalAnswer([act](QDialog& d) {
            auto* form = dynamic_cast<TVezjogOwnersForm*>(&d);
            EXPECT_NE(form, nullptr);
            // EXPECT does not leave the lambda, and ASSERT can't be used in one that returns int,
            // so the null case is left by hand.
            if (!form) return int(mrCancel);
            act(*form);
            form->btnClose->click();
            return d.result() == QDialog::Rejected ? int(mrCancel) : int(mrOK);
        });
        ShowVezjogOwnersDialog(&Map.Doc, nullptr, [this] { ++Changes; });
    }
    // sendEvent delivers the key at once, without the event loop, so the tick can be checked on
    // the next line. The row is made current first because the key event itself names no row.
    static void PressSpace(TVezjogOwnersForm& f, int row) {
        f.gridParcels->setCurrentCell(row, 1);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(f.gridParcels, &key);
    }

    TestSettingsFolder Folder;
    TVezjogMap Map;
    int Changes = 0;
    std::string Opened;
};

} // namespace

TEST_F(VezjogOwnersFormTest, OpeningAndClosingWithoutAChangeLeavesTheMapAlone) {
    std::string info;
    Open([&](TVezjogOwnersForm& f) {
        info = f.lblInfo->text().toStdString();
        EXPECT_EQ(f.edAlcim->text().toStdString(), "Eger"); // the first property's settlement
        EXPECT_EQ(f.gridParcels->item(0, 2)->text().toStdString(), "belterület");
        EXPECT_EQ(f.gridParcels->item(1, 5)->text().toStdString(), "1");
    });
    EXPECT_EQ(info, "2 földrészletből 0 kijelölve, 0 sor a listában.");
    EXPECT_FALSE(Map.Doc.Modified);
    EXPECT_TRUE(Map.Doc.UndoStack.empty());
    EXPECT_EQ(Changes, 0);
}

TEST_F(VezjogOwnersFormTest, NothingTickedAfterAChangeStoresADashAndReopeningTicksNothing) {
    Open([](TVezjogOwnersForm& f) {
        f.edAlcim->setText("Eger, 20 kV");
        f.btnSelAll->click();
        EXPECT_TRUE(f.IsTicked(0) && f.IsTicked(1));
        // Ticks end where they began, yet the new subtitle still makes closing store the values.
        // The empty choice is written as "-", so the map shows that a choice was made.
        f.btnSelNone->click();
    });
    EXPECT_EQ(VezjogMapValue(Map.Doc, "tulajdonos_hrsz"), "-");
    EXPECT_EQ(VezjogMapValue(Map.Doc, "tulajdonos_alcim"), "Eger, 20 kV");
    EXPECT_TRUE(Map.Doc.Modified);
    // Both values go into one undo step.
    ASSERT_EQ(Map.Doc.UndoStack.size(), 1u);
    EXPECT_EQ(Map.Doc.UndoCaption(), "Tulajdonos lista adatai");
    EXPECT_EQ(Changes, 1);
    Open([](TVezjogOwnersForm& f) {
        EXPECT_FALSE(f.IsTicked(0) || f.IsTicked(1));
        EXPECT_EQ(f.edAlcim->text().toStdString(), "Eger, 20 kV");
    });
    // Reopening and closing without an edit reports nothing, so the count stays at 1.
    EXPECT_EQ(Changes, 1);
}

TEST_F(VezjogOwnersFormTest, SpaceTicksARowAndSaveWritesItsOwners) {
    const std::string out = (Folder.Dir.Path / "lista.ods").string();
    std::string info;
    Open([&](TVezjogOwnersForm& f) {
        PressSpace(f, 1);
        EXPECT_TRUE(f.IsTicked(1));
        PressSpace(f, 0);
        PressSpace(f, 0); // toggled back
        info = f.lblInfo->text().toStdString();
        // Queued by hand rather than with QueueFileAnswer, to see the suggested file name before
        // another path is chosen. It has to come before the click, which doesn't return until the
        // dialog is closed.
        QueueModalAnswer([&](QDialog& d) {
            auto* dlg = dynamic_cast<QFileDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg) return int(mrCancel);
            EXPECT_EQ(dlg->selectedFiles().value(0).toStdString().ends_with("tulajdonoslista.ods"), true);
            dlg->selectFile(QString::fromStdString(out));
            return int(mrOK);
        });
        f.btnSave->click();
    });
    EXPECT_EQ(info, "2 földrészletből 1 kijelölve, 1 sor a listában.");
    // Printing all rows into one string allows a search for part of a row and shows the whole
    // sheet when a check fails.
    const std::string rows = ::testing::PrintToString(ReadOdsSheets(out).at("Ugyfel_lista"));
    EXPECT_NE(rows.find("1|Eger|6|1/1||tulajdonos|Nagy Béla"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("Kiss Anna"), std::string::npos) << rows;
    EXPECT_EQ(Opened, out);
    // The key is settlement id, location and HRSZ: CadProperty("6") with its defaults gives 1,
    // BELTERULET and 6.
    EXPECT_EQ(VezjogMapValue(Map.Doc, "tulajdonos_hrsz"), "1|BELTERULET|6");
}

TEST_F(VezjogOwnersFormTest, SavingWithoutOwnersOrWithABrokenTemplateSaysWhy) {
    const fs::path own = Folder.Dir.Path / "appdata" / "VELM" / "sablonok" / VjOwnersTemplate;
    fs::create_directories(own.parent_path());
    // A template in the user's folder is taken before the factory one. This copy has the owners
    // list's file name but the statement's content, so the sheet "Ugyfel_lista" isn't in it.
    fs::copy_file(FactoryTemplate("vezetekjog_teruletkimutatas.ods"), own);
    std::vector<std::string> boxes;
    auto box = [&boxes](QDialog& d) {
        auto* b = dynamic_cast<QMessageBox*>(&d);
        EXPECT_NE(b, nullptr);
        if (b) boxes.push_back(b->text().toStdString());
        return int(mrOK);
    };
    Open([&](TVezjogOwnersForm& f) {
        // With nothing ticked the message comes before any file dialog, so a single answer is
        // enough. The second save asks for a path first and fails afterwards, hence the file
        // answer before the box.
        QueueModalAnswer(box);
        f.btnSave->click(); // nothing ticked
        f.btnSelAll->click();
        QueueFileAnswer((Folder.Dir.Path / "x.ods").string());
        QueueModalAnswer(box);
        f.btnSave->click();
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "A kijelölt földrészleteken nincs tulajdonos (vagy nincs kijelölt földrészlet).");
    EXPECT_EQ(boxes[1], "A tulajdonos lista nem készült el: A sablonban nincs „Ugyfel_lista” nevű lap: " +
                            own.filename().string());
    EXPECT_TRUE(Opened.empty());
}
