/*
 * Checks the new map dialog: which templates it lists, which one it preselects, and the path and
 * name it returns. Two tests work on a form that is not shown, where LoadTemplates fills the list
 * before anything is read and ReadResult turns the current row and the typed name into the result.
 * The last one runs the whole dialog and presses its buttons from a timer.
 */
#include "data/fNewMap.h"

#include "app/AppTestUtil.h"
#include "support/TemplateFolders.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

class NewMapForm : public TemplateFoldersTest {
protected:
    // Widgets need an application object, so it is made before the first test of the suite.
    static void SetUpTestSuite() { EnsureTestApplication(); }
};

TEST_F(NewMapForm, WithoutTemplatesOnlyTheEmptyMapIsOffered) {
    TNewMapForm form;
    form.LoadTemplates();
    EXPECT_EQ(form.windowTitle().toStdString(), "Új térkép");
    EXPECT_EQ(ListItems(form.lbTemplates), "(Üres térkép)\n");
    EXPECT_EQ(form.lbTemplates->currentRow(), 0);
    EXPECT_EQ(form.lblDesc->text().toStdString(), "Üres rajz, sablon nélkül (egy alapréteggel).");
    EXPECT_EQ(form.DescPath, "");
    form.lblDescClick(); // nothing to open

    struct Case {
        const char *typed, *expected;
    };
    // The name is trimmed, and a blank one becomes the default title. The path starts as "x" to
    // show that the empty map really clears it.
    for (const Case& c :
         {Case{"", "Új térkép"}, Case{"  \t ", "Új térkép"}, Case{"  Kertváros 12  ", "Kertváros 12"}}) {
        form.edName->setText(QString::fromUtf8(c.typed));
        std::string path = "x", name;
        form.ReadResult(path, name);
        EXPECT_EQ(path, "");
        EXPECT_EQ(name, c.expected);
    }
}

TEST_F(NewMapForm, ListsTheCatalogueAndPreselectsTheLastEingTemplate) {
    WriteTemplate(factory / "a_altalanos.velms", "Általános", "Gyári általános sablon");
    WriteTemplate(factory / "b_eing.velms", "E-ING 2.1");
    WriteTemplate(factory / "c_eing.velms", "Régi E-ING", "Második");
    WriteTemplate(factory / "d_kicsi.velms", "e-ing kisbetűvel");
    WriteTemplate(user / "sajat.velms", "Saját");

    TNewMapForm form;
    for (const char* name :
         {"lblTemplate", "lbTemplates", "lblDesc", "lblName", "edName", "btnOK", "btnCancel"})
        EXPECT_TRUE(form.findChild<QWidget*>(name)) << name;
    form.LoadTemplates();
    // The empty map comes first, then the user's own template with its mark, then the factory ones
    // in the order of their file names.
    EXPECT_EQ(ListItems(form.lbTemplates), "(Üres térkép)\nSaját (saját)\nÁltalános\nE-ING 2.1\nRégi E-ING\n"
                                           "e-ing kisbetűvel\n");
    // Rows 3 and 4 both carry "E-ING" in the title and the later one is taken. The lower-case
    // title in row 5 is not.
    EXPECT_EQ(form.lbTemplates->currentRow(), 4);
    const std::string eing = (factory / "c_eing.velms").string();
    EXPECT_EQ(form.DescPath, eing);
    EXPECT_EQ(form.lblDesc->text().toStdString(), "Második\n" + eing);
    // The hand cursor shows that the description can be clicked, which holds only while a template
    // with a file is current.
    EXPECT_EQ(form.lblDesc->cursor().shape(), Qt::PointingHandCursor);

    form.lbTemplates->setCurrentRow(0);
    EXPECT_EQ(form.DescPath, "");
    EXPECT_EQ(form.lblDesc->cursor().shape(), Qt::ArrowCursor);
    form.lbTemplates->setCurrentRow(2);
    std::string path, name;
    form.ReadResult(path, name);
    EXPECT_EQ(path, (factory / "a_altalanos.velms").string());
    EXPECT_EQ(name, "Új térkép");
}

TEST_F(NewMapForm, ShowNewMapDialogReturnsTheChoice) {
    WriteTemplate(user / "sajat.velms", "Saját");
    // The dialog call blocks, so the timer is set first and fires inside the dialog's own event
    // loop, where the form is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TNewMapForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        form->edName->setText(QString::fromUtf8("Telek"));
        form->btnOK->click();
    });
    std::string path = "régi", name = "régi";
    EXPECT_TRUE(ShowNewMapDialog(path, name));
    // No row was chosen in the dialog, so the only template must have been preselected although
    // its title has no "E-ING".
    EXPECT_EQ(path, (user / "sajat.velms").string());
    EXPECT_EQ(name, "Telek");

    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TNewMapForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        form->btnCancel->click();
    });
    EXPECT_FALSE(ShowNewMapDialog(path, name));
    // Both strings still held the previous result, so cancelling must empty them.
    EXPECT_EQ(path, "");
    EXPECT_EQ(name, "");
}
