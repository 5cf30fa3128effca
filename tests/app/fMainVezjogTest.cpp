// The rights-of-way commands through the real main window: an E-ING map with zone pieces, a route
// and a land register made in the test.
#include "app/MainEditFixture.h"

#include "model/uCadastre.h"
#include "model/uErrors.h"
#include "rightsofway/VezjogCadastre.h"
#include "rightsofway/VezjogMap.h"
#include "rightsofway/fVezjogOwners.h"
#include "rightsofway/fVezjogReport.h"
#include "support/FailingSaves.h"
#include "support/TestTempDir.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>

namespace {

// Runs the right-of-way commands on a small map built in memory: one parcel with a zone piece, a
// route, a sign and a matching land register entry. Each command opens modal dialogs, so a test
// queues its answers before Trigger and checks what they captured afterwards. The results are read
// from the dialogs, the written file and the map's metadata.
class MainVezjogTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        auto doc = std::make_unique<TMapDoc>();
        TVezjogMapOf m(*doc);
        // The plain pointer is taken before ownership passes to the form, and moving the
        // unique_ptr does not change the address.
        Vezjog = doc.get();
        m.Zone("12", 0, 0, 10, 10, 1, 3719, 100);
        m.Parcel("12", 0, 0, 10, 10);
        m.Route({{-5, 5}, {15, 5}}, "22 kV", "földkábel");
        m.Sign(5, 5, "1");
        auto p = CadProperty("12");
        // Differs from the drawn 10 x 10 = 100, so the 1000 in the TKCS list can only come from
        // the register, without its fraction.
        p->Area = 1000.5;
        CadOwner(*p, "Kiss Anna", 1, 1);
        doc->Cadastre->Add(std::move(p));
        doc->Name = "vezjog";
        Form->RegisterOpenedMap(std::move(doc));
        Form->SetActiveMap(Vezjog);
        // Cleared last, so that a later true value comes from the command under test.
        Vezjog->Modified = false;
    }
    TMapDoc* Vezjog = nullptr;
    TempDir Dir;
};

} // namespace

TEST_F(MainVezjogTest, OwnersListOpensForTheActiveMap) {
    // Stays -1 if the dialog never opens, which differs from an empty list.
    int rows = -1;
    QueueModalAnswer([&](QDialog& d) {
        auto* form = dynamic_cast<TVezjogOwnersForm*>(&d);
        EXPECT_NE(form, nullptr);
        if (form) rows = form->gridParcels->rowCount();
        return int(mrCancel);
    });
    Trigger("acVezjogOwners");
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(Vezjog->Modified);
}

TEST_F(MainVezjogTest, TkcsListIsWrittenToTheAnsweredFile) {
    const std::string out = (Dir.Path / "tkcs.csv").string();
    bool shown = false;
    QueueFileAnswer(out, &shown);
    Trigger("acVezjogTkcs");
    EXPECT_TRUE(shown);
    // The é is the single byte E9, so the file is not UTF-8, and its lines end in CR LF. The
    // escape stops before k, which is no hex digit.
    EXPECT_EQ(ReadAll(out), "Hrsz;Ingatlan (nm);vezet\xE9kjog (nm)\r\n12;1000;100\r\n");

    // A failed write says so and keeps the file.
    std::string text;
    QueueFileAnswer(out);
    AnswerBox(text);
    {
        // The failure lasts only for this block, around the one command that has to meet it.
        TempCreationFails fails;
        Trigger("acVezjogTkcs");
    }
    EXPECT_TRUE(text.starts_with("A TKCS lista nem készült el: ")) << text;
    EXPECT_EQ(ReadAll(out), "Hrsz;Ingatlan (nm);vezet\xE9kjog (nm)\r\n12;1000;100\r\n");
}

TEST_F(MainVezjogTest, TkcsListWithoutZonePiecesStopsBeforeTheFileDialog) {
    // The zone layer setting now names a layer without the fixture's zone piece, so the command
    // finds no affected parcel.
    Vezjog->Meta.SetValue("vezjog.reteg_ovezet", "30");
    std::string text;
    AnswerBox(text); // a file dialog first would fail this answer
    Trigger("acVezjogTkcs");
    EXPECT_EQ(text, "A térképen nincs a vezetékjoggal érintett földrészlet (biztonsági övezet).");
}

TEST_F(MainVezjogTest, AreaReportStoresItsFieldsWhenClosed) {
    std::string info;
    QueueModalAnswer([&](QDialog& d) {
        auto* form = dynamic_cast<TVezjogReportForm*>(&d);
        EXPECT_NE(form, nullptr);
        if (!form) return int(mrCancel);
        // The label is read while the form is open, as the handler is the only place where the
        // test can reach it.
        info = form->lblInfo->text().toStdString();
        form->edAzonosito->setText("Eger, 12 hrsz villamos energia ellátása");
        form->btnClose->click();
        // The edited field is kept although the answer is mrCancel, so storing does not depend on
        // an accepting result.
        return int(mrCancel);
    });
    Trigger("acVezjogAreaReport");
    EXPECT_EQ(info, "1 érintett földrészlet.");
    EXPECT_EQ(Vezjog->Meta.Value("vezjog.azonosito"), "Eger, 12 hrsz villamos energia ellátása");
    EXPECT_TRUE(Vezjog->Modified);
    EXPECT_EQ(Vezjog->UndoCaption(), "Vezetékjog adatai");
}
