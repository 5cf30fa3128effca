// The sample map on the USB sticks surveyors carry maps on (exFAT and FAT through FUSE), saved and
// exported through the window: a write of another program in the second of the program's own save,
// a name the stick refuses, two spellings of one file.
#include "app/MainFormFixture.h"

#include "model/uFiles.h"
#include "model/uText.h"
#include "support/FolderNames.h"
#include "support/RemovableDisk.h"
#include "support/TestWait.h"
#include "support/WhenInEventLoop.h"
#include "support/WriteInPlace.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include <set>

namespace {
const fs::path SourceRoot = fs::path(VELM_TEST_FIXTURES_DIR) / ".." / "..";

std::set<std::string> FilesIn(const fs::path& folder) {
    return NamesOnceLetGo(folder);
}

class MainSticksTest : public MainFilesTest, public ::testing::WithParamInterface<TStickKind> {
protected:
    // The sample map copied onto the stick under that name, opened as the active map.
    TMapDoc* OpenSampleOn(const TRemovableDisk& stick, const std::string& name) {
        const fs::path path = stick.Root / name;
        WriteAll(path,
                 ReadAll(SourceRoot / "examples" / "minta.velm")); // the FAT driver copies no file whole
        Form->OpenFiles({path.string()});
        EXPECT_EQ(Form->FActiveMap ? Form->FActiveMap->FileName : "", path.string());
        return Form->FActiveMap;
    }
    // Mentés, begun and ended within one two-second step of the clock, the coarsest of the sticks
    // (a slower one is made again): a write of another program right after it may get its very time.
    void SaveWithinOneStep(TMapDoc* map) {
        constexpr int64_t step = 2'000'000'000;
        EXPECT_TRUE(WaitForCondition([&] {
            const int64_t began = FileClockNs();
            map->SetModified(true);
            Trigger("acSave");
            EXPECT_FALSE(map->Modified);
            return FileClockNs() / step == began / step;
        }));
    }
    // Accepts the save dialog with the name it proposes, as pressing its button at once does.
    void AcceptTheProposal(std::string* proposed = nullptr) {
        QueueModalAnswer([proposed](QDialog& d) {
            auto* dlg = dynamic_cast<QFileDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (dlg && proposed) *proposed = dlg->selectedFiles().value(0).toStdString();
            return int(mrOK);
        });
    }
    // Types the name into the save dialog and presses its button; the dialog's own question about
    // replacing a file, when it asks one, is answered yes and counted.
    void TypeAndAccept(const std::string& file, int* dialogAsked) {
        QueueModalAnswer([this, file, dialogAsked](QDialog& d) {
            auto* dlg = dynamic_cast<QFileDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg) return int(mrCancel);
            dlg->selectFile(QString::fromStdString(file));
            WhenInEventLoop(
                Form.get(), [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                [dialogAsked] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    ++*dialogAsked;
                    box->button(QMessageBox::Yes)->click();
                });
            QPushButton* save = nullptr;
            for (QDialogButtonBox* box : dlg->findChildren<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                        save = qobject_cast<QPushButton*>(b);
            EXPECT_NE(save, nullptr);
            if (save) save->click();
            return dlg->result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
        });
    }
};

INSTANTIATE_TEST_SUITE_P(Kinds, MainSticksTest, ::testing::Values(skExFat, skFat), [](const auto& info) {
    return std::string(info.param == skExFat ? "exFAT" : "FAT");
});

// The other program writes a version of the same length into the file in the second of the save.
TEST_P(MainSticksTest, AnOutsideWriteInTheSecondOfTheSaveIsAskedAboutAtTheNextSave) {
    TRemovableDisk stick(GetParam());
    SKIP_WITHOUT_STICK(stick);
    TMapDoc* map = OpenSampleOn(stick, "terv.velm");
    ASSERT_NE(map, nullptr);
    const fs::path path = map->FileName;
    SaveWithinOneStep(map); // asks nothing: nothing else wrote the file
    std::string theirs = ReadAll(path);
    const size_t at = theirs.find("name=\"Minta térkép\"");
    ASSERT_NE(at, std::string::npos);
    theirs[at + 6] = 'N';
    WriteInPlaceKeepingTheTime(path, theirs);

    map->SetModified(true);
    std::string question;
    AnswerBox(question, mrNo);
    Trigger("acSave");
    EXPECT_EQ(question, "A fájlt időközben egy másik program módosította. Felülírja?");
    EXPECT_EQ(ReadAll(path), theirs);
    EXPECT_TRUE(map->Modified);
}

TEST_P(MainSticksTest, ANameTheStickRefusesIsToldAsARefusedNameAndAnotherNameIsSaved) {
    TRemovableDisk stick(GetParam());
    SKIP_WITHOUT_STICK(stick);
    TMapDoc* map = OpenSampleOn(stick, "terv.velm");
    ASSERT_NE(map, nullptr);
    map->Name = "Terv: 2027";
    const std::string refused =
        " (a lemez nem fogadja el ezt a fájlnevet, mert ilyen karaktert nem enged benne: „:”)";

    std::string proposed, told;
    AcceptTheProposal(&proposed);
    AnswerBox(told);
    Trigger("acSaveAs");
    EXPECT_EQ(proposed, (stick.Root / "Terv: 2027.velm").string());
    EXPECT_EQ(told, "Mentési hiba: A térkép nem menthető: a fájl nem hozható létre: " + proposed + refused +
                        ". A térkép a Mentés másként paranccsal más néven menthető.");
    EXPECT_EQ(map->FileName, (stick.Root / "terv.velm").string());

    AcceptTheProposal(&proposed);
    AnswerBox(told);
    Trigger("acExportMap");
    EXPECT_EQ(proposed, (stick.Root / "Terv: 2027.dxf").string());
    EXPECT_EQ(told, "DXF export hiba: A fájl nem hozható létre: " + proposed + refused + ".");
    EXPECT_EQ(FilesIn(stick.Root), std::set<std::string>{"terv.velm"});

    // Shape members are named after the layers: the FAT driver through FUSE takes no accented letter.
    if (stick.Kind == skFat) {
        AnswerFile((stick.Root / "ki.shp").string());
        AnswerButton("Minden réteg");
        std::string shortened;
        AnswerBox(shortened); // the field names that dBASE takes shorter
        AnswerBox(told);
        Trigger("acExportMap");
        EXPECT_EQ(
            told.rfind("Esri Shape export hiba: A fájl nem hozható létre: " + (stick.Root / "ki_").string(),
                       0),
            0u)
            << told;
        EXPECT_NE(told.find(" (a lemez nem fogadja el ezt a fájlnevet, valószínűleg az ékezetes (nem angol) "
                            "betűi miatt)."),
                  std::string::npos)
            << told;
        EXPECT_EQ(shortened.rfind("A dBASE mezőnév legfeljebb 10 karakter", 0), 0u) << shortened;
        EXPECT_EQ(FilesIn(stick.Root), std::set<std::string>{"terv.velm"});
    }

    // Right after, another name in the same folder is saved.
    AnswerFile((stick.Root / "jo.velm").string());
    Trigger("acSaveAs");
    EXPECT_FALSE(map->Modified);
    EXPECT_EQ(map->FileName, (stick.Root / "jo.velm").string());
}

// The stick finds "Terv.dxf" by "TERV.DXF": the dialog asks about replacing it, and nothing more.
TEST_P(MainSticksTest, ReplacingAFileUnderAnotherLetterCaseAsksOnceAndKeepsOneRecentEntry) {
    TRemovableDisk stick(GetParam());
    SKIP_WITHOUT_STICK(stick);
    TMapDoc* map = OpenSampleOn(stick, "terv.velm");
    ASSERT_NE(map, nullptr);
    WriteAll(stick.Root / "Terv.dxf", "régi rajz");
    int dialogAsked = 0;
    std::string told;
    TypeAndAccept((stick.Root / "TERV.DXF").string(), &dialogAsked);
    AnswerBox(told);
    Trigger("acExportMap");
    EXPECT_EQ(dialogAsked, 1);
    EXPECT_EQ(told.rfind("DXF export (AutoCAD 2000", 0), 0u) << told;
    const std::set<std::string> names = FilesIn(stick.Root);
    EXPECT_EQ(names.size(), 2u);
    for (const std::string& n : names) {
        if (n == "terv.velm") continue;
        EXPECT_NE(ReadAll(stick.Root / n), "régi rajz") << n;
    }

    // Saved as the other spelling of its own file: one entry in the recent list.
    TypeAndAccept((stick.Root / "TERV.VELM").string(), &dialogAsked);
    Trigger("acSaveAs");
    EXPECT_EQ(dialogAsked, 2);
    EXPECT_FALSE(map->Modified);
    EXPECT_EQ(AppSettings.RecentFiles.front(), (stick.Root / "TERV.VELM").string());
    EXPECT_EQ(std::count_if(AppSettings.RecentFiles.begin(), AppSettings.RecentFiles.end(),
                            [&](const std::string& f) { return SameTextUnicode(f, map->FileName); }),
              1);

    // A local disk tells the two apart: the new spelling is another file, written unasked.
    const fs::path local = stick.Root.parent_path();
    WriteAll(local / "Terv.dxf", "régi rajz");
    TypeAndAccept((local / "TERV.DXF").string(), &dialogAsked);
    AnswerBox(told);
    Trigger("acExportMap");
    EXPECT_EQ(dialogAsked, 2);
    EXPECT_EQ(ReadAll(local / "Terv.dxf"), "régi rajz");
    EXPECT_TRUE(fs::exists(local / "TERV.dxf"));
}
} // namespace
