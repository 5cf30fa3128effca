#include "app/fMain.h"

#include "app/fPrintArea.h"
#include "platform/uAsyncCalls.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <memory>

namespace {
class MainPrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        Form = std::make_unique<TMainForm>();
    }
    void TearDown() override {
        RemoveAsyncCalls(Form.get());
        ClearModalAnswers();
    }
    TMapDoc* OpenMap(const std::string& name, double scale) {
        auto m = std::make_unique<TMapDoc>();
        m->NewFromTemplate(nullptr);
        m->Name = name;
        m->Template->mapScale = scale;
        TMapDoc* d = m.get();
        Form->RegisterOpenedMap(std::move(m));
        return d;
    }
    TestSettingsFolder Settings;
    std::unique_ptr<TMainForm> Form;
};

TEST_F(MainPrintTest, PrintCommandOpensOneWindowBoundToTheActiveMap) {
    TMapDoc* first = OpenMap("Első", 500);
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

    print->close();
    EXPECT_FALSE(Form->IsPrintColourDisplay());
    TMapDoc* second = OpenMap("Második", 2000);
    Form->FSelfTest = true;
    Form->MiPrint(nullptr);
    EXPECT_EQ(Form->PrintAreaForm(), print);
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

TEST_F(MainPrintTest, PrintCommandNeedsAMap) {
    std::string text;
    QueueModalAnswer([&text](QDialog& d) {
        if (auto* box = dynamic_cast<QMessageBox*>(&d)) text = box->text().toStdString();
        return int(mrOK);
    });
    Form->MiPrint(nullptr);
    EXPECT_EQ(Form->PrintAreaForm(), nullptr);
    EXPECT_EQ(text, "Nincs aktív térkép. Hozzon létre vagy nyisson meg egyet.");
}
} // namespace
