/*
 * Checks the dialog that picks a template file and the set of parts to update from it. The first
 * test builds the form directly and follows one instance from ticked parts through an empty list
 * and browsed files to a refused result, so its steps depend on each other. The second runs the
 * modal dialog itself and drives it from a timer callback.
 */
#include "data/fUpdateTemplate.h"

#include "app/AppTestUtil.h"
#include "support/TemplateFolders.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

class UpdateTemplateForm : public TemplateFoldersTest {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
};

TEST_F(UpdateTemplateForm, PartsStartTickedAndGiveTheMask) {
    TUpdateTemplateForm form;
    EXPECT_EQ(form.windowTitle().toStdString(), "Térkép frissítése sablonból");
    ASSERT_EQ(form.clbParts->count(), 10);
    EXPECT_EQ(form.clbParts->item(0)->text().toStdString(),
              "Általános (név, szögkonvenció, export formátum)");
    EXPECT_EQ(form.clbParts->item(8)->text().toStdString(),
              "Pontkódok (DAT pontkód-rendszer, jelkulcs-kiosztás)");
    EXPECT_EQ(form.PartsMask(), 1023);
    form.clbParts->item(0)->setCheckState(Qt::Unchecked);
    form.clbParts->item(7)->setCheckState(Qt::Unchecked);
    // Item i stands for bit 1 << i, so unticking items 0 and 7 takes 1 and 128 off 1023 and leaves
    // 894.
    EXPECT_EQ(form.PartsMask(), 1023 & ~1 & ~128);

    // Without a template nothing is offered; OK then gives nothing.
    form.LoadTemplates();
    EXPECT_EQ(form.lbTemplates->count(), 0);
    std::string path;
    int32_t parts = -1;
    EXPECT_FALSE(form.ReadResult(path, parts));

    // A browsed file is offered whatever it holds, as often as it is chosen.
    const std::string map = (dir.Path / "terkep.velm").string();
    form.AddBrowsedFile(map);
    form.AddBrowsedFile(map);
    EXPECT_EQ(ListItems(form.lbTemplates), "terkep.velm  (" + map + ")\nterkep.velm  (" + map + ")\n");
    EXPECT_EQ(form.lbTemplates->currentRow(), 1);
    EXPECT_TRUE(form.ReadResult(path, parts));
    EXPECT_EQ(path, map);
    EXPECT_EQ(parts, 1023 & ~1 & ~128);

    // A chosen file is not enough: with no part ticked ReadResult fails, yet it still writes 0 to
    // parts.
    for (int i = 0; i < 10; ++i) form.clbParts->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(form.ReadResult(path, parts));
    EXPECT_EQ(parts, 0);
}

TEST_F(UpdateTemplateForm, OffersTheCatalogueWithFileNames) {
    WriteTemplate(factory / "gyari.velms", "Gyári");
    WriteTemplate(user / "sajat.velms", "Saját");
    // ShowUpdateTemplateDialog blocks until the dialog closes, so the timer must be set before the
    // call; it fires inside the dialog's event loop, once the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TUpdateTemplateForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        for (const char* name :
             {"lblInfo", "lbTemplates", "btnBrowse", "lblParts", "clbParts", "btnOK", "btnCancel"})
            EXPECT_TRUE(form->findChild<QWidget*>(name)) << name;
        EXPECT_EQ(ListItems(form->lbTemplates), "Saját (saját)  (sajat.velms)\nGyári  (gyari.velms)\n");
        EXPECT_EQ(form->lbTemplates->currentRow(), 0);
        form->lbTemplates->setCurrentRow(1);
        form->btnOK->click();
    });
    std::string path;
    int32_t parts = 0;
    EXPECT_TRUE(ShowUpdateTemplateDialog(path, parts));
    EXPECT_EQ(path, (factory / "gyari.velms").string());
    EXPECT_EQ(parts, 1023);
}
