/*
 * Checks printing from the main window: the print window follows the active map, and the sheet and
 * forms commands fill document templates whose result is read back from the written file. The
 * scale given to OpenMap becomes the scale of the print frame and of the filled sheet. Modal
 * dialogs take their answers from a queue, which has to be filled before the action and in the
 * order the dialogs open; for a sheet these are the data dialog, the file dialog and the result
 * box.
 */
#include "app/fMain.h"

#include "app/QueuedAnswers.h"
#include "app/fPrintArea.h"
#include "model/uAppPaths.h"
#include "platform/uAsyncCalls.h"
#include "reports/office/fSheetData.h"
#include "reports/office/uOfficeUtils.h"
#include "support/SheetFixture.h"
#include "support/OdtFixture.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "support/TestTempDir.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <memory>

namespace {
class MainPrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // The queue is shared by all tests, so an answer left behind by a failed one would be
        // given to the wrong dialog here.
        ClearModalAnswers();
        Form = std::make_unique<TMainForm>();
    }
    void TearDown() override {
        // Pending calls for the form are dropped while it still exists; it is destroyed after
        // TearDown, together with the fixture.
        RemoveAsyncCalls(Form.get());
        ClearModalAnswers();
    }
    TMapDoc* OpenMap(const std::string& name, double scale) {
        auto m = std::make_unique<TMapDoc>();
        m->NewFromTemplate(nullptr);
        m->Name = name;
        m->Template->mapScale = scale;
        // The pointer is taken before the ownership moves to the form, and the name and scale are
        // set before the form sees the map.
        TMapDoc* d = m.get();
        Form->RegisterOpenedMap(std::move(m));
        return d;
    }
    // Declared before Form, so the settings folder is ready when the form is built and is removed
    // after the form is destroyed.
    TestSettingsFolder Settings;
    std::unique_ptr<TMainForm> Form;
};

TEST_F(MainPrintTest, PrintCommandOpensOneWindowBoundToTheActiveMap) {
    TMapDoc* first = OpenMap("Első", 500);
    // A disabled QAction ignores trigger(), so the actions are refreshed after opening the map.
    Form->UpdateAllActions();
    Form->Action("acPrint")->trigger();
    TPrintAreaForm* print = Form->PrintAreaForm();
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isVisible());
    EXPECT_TRUE(print->windowFlags() & Qt::Tool);
    EXPECT_EQ(print->FMap, first);
    EXPECT_EQ(print->EditedFrame().Scale, 500);
    EXPECT_EQ(print->FViewport, Form->FViewport.get());
    EXPECT_EQ(print->EditedFrame().Center, Form->FViewport->Center);
    EXPECT_EQ(Form->StatusPanelText(3),
              "Rajz nyomtatás: a keret Ctrl lenyomva + egérmozgatással helyezhető el (görgő: nagyítás).");
    EXPECT_TRUE(Form->IsPrintColourDisplay());
    TMapDocArray maps;
    print->OnGetPrintableMaps(maps);
    EXPECT_EQ(maps, TMapDocArray{first});

    // Closing hides the window but does not destroy it: the next print command returns the same
    // object, bound to the map that is active by then.
    print->close();
    EXPECT_FALSE(Form->IsPrintColourDisplay());
    TMapDoc* second = OpenMap("Második", 2000);
    Form->FSelfTest = true;
    Form->MiPrint(nullptr);
    EXPECT_EQ(Form->PrintAreaForm(), print);
    // Counting the children shows that no second window was made beside the first.
    EXPECT_EQ(Form->findChildren<TPrintAreaForm*>().size(), 1);
    EXPECT_EQ(print->FMap, second);
    EXPECT_TRUE(print->FQuiet);
    EXPECT_EQ(print->EditedFrame().Scale, 2000);

    // Switching maps rebinds the open window; with no map left it closes.
    Form->SetActiveMap(first);
    EXPECT_EQ(print->FMap, first);
    EXPECT_TRUE(print->isVisible());
    Form->SetActiveMap(nullptr);
    EXPECT_EQ(print->FMap, nullptr);
    EXPECT_FALSE(print->isVisible());
}

TEST_F(MainPrintTest, DrawingSheetHoldsTheFrameAsPictureAndNoPlaceholder) {
    TempDir dir;
    const std::string tpl = (dir.Path / "rajzlap.odt").string();
    // The template covers three kinds of field: a plain value, the map picture and a conditional
    // section. None of their braces may remain in the result.
    ASSERT_TRUE(WriteOdt(tpl, OdtContent("<text:p>Munkaszám: {munkaszam}</text:p><text:p>{terkep}</text:p>"
                                         "<text:p>{ha_hrsz}{hrsz}{/ha_hrsz}</text:p>")));
    OpenMap("Utca", 500);
    Form->UpdateAllActions();
    Form->Action("acPrint")->trigger();
    TPrintAreaForm* print = Form->PrintAreaForm();
    ASSERT_NE(print, nullptr);
    const std::string out = (dir.Path / "lap.odt").string();
    // The file dialog opens first and the result box after it, so they are queued in this order.
    QueueModalAnswer([&](QDialog& d) {
        auto& dlg = dynamic_cast<QFileDialog&>(d);
        dlg.selectFile(QString::fromStdString(out));
        return int(mrOK);
    });
    std::string box;
    QueueModalAnswer([&box](QDialog& d) {
        if (auto* b = dynamic_cast<QMessageBox*>(&d)) box = b->text().toStdString();
        return int(mrOK);
    });
    print->ProduceSheet(tpl, TSheetPaper{});
    EXPECT_EQ(box.rfind("A rajzlap elkészült:\n" + out + "\n\nMegnyitja", 0), 0u) << box;
    const std::string content = ZipMember(out, "content.xml");
    EXPECT_EQ(content.find('{'), std::string::npos) << content;
    // The picture must have the size of the print frame, written in the same format as the
    // document uses.
    const std::string size = "svg:width=\"" + FormatMm(print->EditedFrame().Width) + "\" svg:height=\"" +
                             FormatMm(print->EditedFrame().Height) + "\"";
    EXPECT_NE(content.find(size), std::string::npos) << content;
    EXPECT_NE(content.find("xlink:href=\"Pictures/velm_terkep1.emf\""), std::string::npos);
    const std::string emf = ZipMember(out, "Pictures/velm_terkep1.emf");
    ASSERT_GE(emf.size(), 8u);
    // The length is given explicitly because the literal contains zero bytes and would otherwise
    // end after the first one. The four bytes are the record type 1, stored with the low byte
    // first.
    EXPECT_EQ(emf.substr(0, 4), std::string("\x01\0\0\0", 4)); // EMR_HEADER
    EXPECT_NE(ZipMember(out, "META-INF/manifest.xml").find("image/x-emf"), std::string::npos);
}

// The sheet dialog, answered by picking the template and pressing its own buttons; then the save
// dialog with out and the result box with "&Nem".
void AnswerSheetDialog(const char* templateFile, const std::string& out, std::string& result) {
    // The file name is captured as a pointer and result is kept by address, so both must live
    // until the dialogs have been answered. The callers pass literals and a local declared before
    // the trigger.
    QueueModalAnswer([templateFile](QDialog& d) {
        auto* f = dynamic_cast<TSheetDataForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        f->FillTemplateGrid(templateFile);
        EXPECT_EQ(std::filesystem::path(f->SelectedTemplatePath()).filename().string(), templateFile);
        f->edMunkaszam->setText("M-1");
        f->btnOK->click();
        f->btnCancel->click();
        return int(mrCancel);
    });
    QueueFileAnswer(out);
    QueueButtonAnswer("&Nem", &result);
}

TEST_F(MainPrintTest, FormsCommandAndTheSheetButtonWriteFactoryTemplates) {
    // The factory templates are looked up below the program folder, so it is pointed at the folder
    // that contains them in the source tree.
    SetProgramFolder(SourceFactoryFolder.parent_path().string());
    FillSampleStaff();
    TempDir dir;
    TMapDoc* map = OpenMap("Utca", 1000);
    Form->UpdateAllActions();
    QAction* forms = Form->Action("acForms");
    ASSERT_TRUE(forms->isEnabled());
    std::string result;
    const std::string form = (dir.Path / "jegyzokonyv.odt").string();
    AnswerSheetDialog("meresi_jegyzokonyv.odt", form, result);
    forms->trigger();
    EXPECT_EQ(result.rfind("A nyomtatvány elkészült:\n" + form, 0), 0u) << result;
    EXPECT_NE(PlainText(ZipMember(form, "content.xml")).find("Munkaszám: M-1"), std::string::npos);
    // The values typed into the dialog are stored in the map as an undoable change of their own.
    EXPECT_EQ(map->UndoCaption(), "Rajzlap adatai");
    // An empty queue proves that the data dialog, the file dialog and the result box all appeared.
    EXPECT_EQ(PendingModalAnswers(), 0);

    Form->Action("acPrint")->trigger();
    TPrintAreaForm* print = Form->PrintAreaForm();
    ASSERT_NE(print, nullptr);
    const std::string sheet = (dir.Path / "vazlat.odt").string();
    AnswerSheetDialog("meresi_vazlat.odt", sheet, result);
    print->btnSheet->click();
    EXPECT_EQ(result.rfind("A rajzlap elkészült:\n" + sheet, 0), 0u) << result;
    const std::string content = ZipMember(sheet, "content.xml");
    EXPECT_NE(content.find("xlink:href=\"Pictures/velm_terkep1.emf\""), std::string::npos);
    EXPECT_EQ(content.find("velm_terkep2"), std::string::npos) << "one picture";
    // The scale comes from the 1000 passed to OpenMap, by way of the print frame.
    EXPECT_NE(PlainText(content).find("Méretarány: 1:1000"), std::string::npos);
    EXPECT_EQ(PendingModalAnswers(), 0);
    print->close();
}

TEST_F(MainPrintTest, PrintCommandNeedsAMap) {
    std::string text;
    QueueModalAnswer([&text](QDialog& d) {
        if (auto* box = dynamic_cast<QMessageBox*>(&d)) text = box->text().toStdString();
        return int(mrOK);
    });
    // The handler is called directly, so the check does not depend on whether the action is
    // enabled without a map. It must show the message and create no window.
    Form->MiPrint(nullptr);
    EXPECT_EQ(Form->PrintAreaForm(), nullptr);
    EXPECT_EQ(text, "Nincs aktív térkép. Hozzon létre vagy nyisson meg egyet.");
}
} // namespace
