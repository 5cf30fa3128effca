#include "app/fMain.h"

#include "../../bench/SyntheticDoc.h"
#include "app/uVelmApp.h"
#include "model/uClock.h"
#include "model/uErrors.h"
#include "model/uMapFile.h"
#include "platform/uErrorLog.h"
#include "support/FailingAllocation.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"
#include "ui/uWindowPos.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>

namespace {
class MainFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        Form = std::make_unique<TMainForm>();
        Button = new QPushButton("Hiba", &Window);
        Button->setObjectName("btnFail");
        QObject::connect(Button, &QPushButton::clicked, Button,
                         Guarded(Button, [] { throw EVelmError("Hibás adat."); }));
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // A click delivered as an event, as a user's would be.
    void ClickFailingButton() {
        QMetaObject::invokeMethod(Button, &QPushButton::click, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }
    // An error escaping an event handler itself is caught at the event dispatch.
    void FailInEvent() {
        QCoreApplication::postEvent(&Thrower, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
    }
    // Answers the next box and keeps its text.
    void AnswerBox(std::string& text) {
        QueueModalAnswer([&text](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            if (box) text = box->text().toStdString();
            return static_cast<int>(mrOK);
        });
    }

    TestSettingsFolder Folder;
    TPinnedClock Clock{{2026, 12, 27, 6, 1, 2, 0}};
    std::unique_ptr<TMainForm> Form;
    QDialog Window;
    QPushButton* Button = nullptr;
    struct TThrower : QObject {
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) throw EVelmError("Hibás esemény.");
            return QObject::event(e);
        }
    } Thrower;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
} // namespace

TEST_F(MainFormTest, CaptionAndKey) {
    EXPECT_EQ(Form->windowTitle().toStdString(), "VELM");
    EXPECT_EQ(WindowKey(Form.get()), "TMainForm");
    EXPECT_EQ(ApplicationMainForm(), Form.get());
}

TEST_F(MainFormTest, UnhandledErrorsAreLoggedShownAndTheProgramGoesOn) {
    const std::filesystem::path log = Folder.ProgramDir() / ErrorLogName;
    std::string first, second;
    AnswerBox(first);
    ClickFailingButton();
    AnswerBox(second);
    FailInEvent();
    EXPECT_EQ(first, "Hibás adat.\n\nRészletek: " + log.string());
    EXPECT_EQ(second, "Hibás esemény.\n\nRészletek: " + log.string());

    const std::vector<std::string> lines = Lines(ReadAll(log));
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "=== 2026-12-27 06:01:02");
    EXPECT_EQ(lines[1], "EVelmError: Hibás adat.");
    size_t i = 2;
    while (i < lines.size() && lines[i].rfind("0x", 0) == 0) ++i;
    EXPECT_GE(i, 4u); // the throw site and its callers
    ASSERT_LT(i + 1, lines.size());
    EXPECT_EQ(lines[i], "");
    EXPECT_EQ(lines[i + 1], "=== 2026-12-27 06:01:02");

    bool later = false;
    QTimer::singleShot(0, [&later] { later = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(later);
}

TEST_F(MainFormTest, LogGoesToTheDataFolderWhenTheProgramFolderRefusesIt) {
    std::filesystem::create_directory(Folder.ProgramDir() / ErrorLogName);
    std::string text;
    AnswerBox(text);
    ClickFailingButton();
    const std::filesystem::path data = Folder.SettingsFile().parent_path() / ErrorLogName;
    EXPECT_EQ(text, "Hibás adat.\n\nRészletek: " + data.string());
    EXPECT_EQ(Lines(ReadAll(data)).at(1), "EVelmError: Hibás adat.");
}

TEST_F(MainFormTest, ACommandThatRunsOutOfMemoryIsAbandonedWithTheMapAsItWas) {
    const std::filesystem::path log = Folder.ProgramDir() / ErrorLogName;
    std::unique_ptr<TMapDoc> owned = MakeSyntheticDoc({.Objects = 5000}).Doc;
    TMapDoc* map = owned.get();
    Form->RegisterOpenedMap(std::move(owned));
    Form->SetActiveMap(map);
    // A step of an earlier command, since saved: the failed command goes back to it, not beyond.
    map->PushUndo("Előző lépés", false);
    map->SetModified(true);
    map->SetModified(false);
    auto objectsText = [map] {
        pugi::xml_document xml;
        WriteObjectXml(xml.append_child("o"), map->Objects, "");
        std::ostringstream text;
        xml.save(text);
        return text.str();
    };
    const std::string before = objectsText();
    // Every large allocation of Kijelöltek törlése in turn fails, from the command's start.
    int32_t failures = 0;
    for (long nth = 1; nth < 200; ++nth) {
        Form->MiSelectAll(nullptr);
        std::string text;
        AnswerBox(text);
        bool fired = false;
        {
            const FailingAllocation failing(nth, 16 * 1024);
            Form->UpdateAllActions();
            Form->Action("acDelete")->trigger();
            fired = FailingAllocation::Fired();
        }
        if (!fired) {
            ClearModalAnswers(); // no box came: the command ran to its end
            EXPECT_TRUE(map->Objects.empty());
            EXPECT_EQ(map->UndoCaption(), "Törlés");
            break;
        }
        ++failures;
        EXPECT_EQ(text, "Elfogyott a memória, a művelet megszakadt. A térkép a parancs előtti állapotában "
                        "maradt.\n\nRészletek: " +
                            log.string())
            << nth;
        EXPECT_EQ(objectsText(), before) << nth;
        EXPECT_EQ(map->UndoCaption(), "Előző lépés") << nth;
        EXPECT_FALSE(map->CanRedo()) << nth;
        EXPECT_FALSE(map->Modified) << nth;
    }
    EXPECT_GE(failures, 2);
    const std::vector<std::string> lines = Lines(ReadAll(log));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "std::bad_alloc: std::bad_alloc");
    EXPECT_EQ(lines[2].rfind("0x", 0), 0u);
}

// A command that catches its own errors tells memory that ran out in Hungarian too, and the file
// it was writing is not left behind half-made.
TEST_F(MainFormTest, AnExportThatRunsOutOfMemorySaysSoInHungarian) {
    std::unique_ptr<TMapDoc> owned = MakeSyntheticDoc({.Objects = 2000}).Doc;
    TMapDoc* map = owned.get();
    Form->RegisterOpenedMap(std::move(owned));
    Form->SetActiveMap(map);
    const std::filesystem::path out = Folder.ProgramDir() / "kivonat.dxf";
    int32_t failures = 0;
    for (long nth = 1; nth < 400; nth += 7) {
        std::string text;
        AnswerBox(text);
        bool fired = false, written = false;
        {
            const FailingAllocation failing(nth, 16 * 1024);
            written = Form->ExportDxfOrDwg(map, out.string());
            fired = FailingAllocation::Fired();
        }
        ClearModalAnswers();
        if (!fired) break; // the export ran to its end
        ++failures;
        EXPECT_FALSE(written) << nth;
        EXPECT_EQ(text, "DXF export hiba: Elfogyott a memória, a művelet megszakadt.") << nth;
        EXPECT_FALSE(std::filesystem::exists(out)) << nth;
    }
    EXPECT_GE(failures, 2);
}

TEST_F(MainFormTest, SelfTestCountsErrorsInsteadOfShowingThem) {
    Form->FSelfTest = true;
    ClickFailingButton();
    FailInEvent();
    EXPECT_EQ(Form->FSelfTestErrorCount, 2);
    ASSERT_EQ(Form->FSelfTestLog.size(), 2u);
    EXPECT_EQ(Form->FSelfTestLog[0].rfind("HIBA (kezeletlen): EVelmError: Hibás adat.\n0x", 0), 0u);
}

TEST_F(MainFormTest, CloseWritesSettingsWithWindowPlacesOnlyWhenPlacesAreKept) {
    // A screen that has the room for the designed size.
    SetScreenAreasOverride({{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}});
    InstallWindowWatcher();
    Form->show();
    QCoreApplication::processEvents();
    WindowPosEnabled = false;
    bool canClose = false;
    Form->FormCloseQuery(Form.get(), canClose);
    EXPECT_TRUE(canClose);
    EXPECT_FALSE(std::filesystem::exists(Folder.SettingsFile()));

    WindowPosEnabled = true;
    Form->move(40, 30);
    EXPECT_TRUE(Form->close());
    const std::string text = ReadAll(Folder.SettingsFile());
    EXPECT_NE(text.find("<Window id=\"TMainForm\" x=\"40\" y=\"30\" w=\"1280\" h=\"820\" />"),
              std::string::npos)
        << text;
    RemoveWindowWatcher();
    TrackedForms.clear();
    SetScreenAreasOverride({});
}

// The first show on a laptop's screen at 125 % (1093 x 614 logical pixels): at the first start the
// designed 1280 x 820 is shrunk to the work area and centred there, the menu bar and the status bar
// on the screen, a pixel short of its height (a window mapped to fill the work area both ways is
// taken for maximised by some window managers); a stored place comes back, kept inside the work area
// as well.
TEST_F(MainFormTest, FirstShowPlacesTheWindowInsideTheWorkArea) {
    const QRect work(0, 0, 1093, 614);
    SetScreenAreasOverride({{work, work}});
    InstallWindowWatcher();
    struct TCase {
        const char* What;
        std::optional<TWindowBounds> Stored;
        QRect Frame; // empty: the whole work area but its last row
    };
    const TCase cases[] = {
        {"fresh settings", std::nullopt, QRect()},
        {"a stored place", TWindowBounds{"TMainForm", 30, 40, 1000, 500, false}, QRect(30, 40, 1004, 504)},
        {"one partly off the screen", TWindowBounds{"TMainForm", 800, -30, 1000, 500, false},
         QRect(89, 0, 1004, 504)},
    };
    for (const TCase& c : cases) {
        Form = std::make_unique<TMainForm>();
        // The window's creation reads the settings file: the place goes in after it.
        AppSettings.WindowBounds.clear();
        if (c.Stored) PutWindowBounds(*c.Stored);
        Form->show();
        QCoreApplication::processEvents();
        const QRect frame = Form->frameGeometry();
        EXPECT_TRUE(work.contains(frame)) << c.What;
        if (c.Frame.isEmpty()) {
            EXPECT_EQ(frame.size(), work.size() - QSize(0, 1)) << c.What;
        } else {
            EXPECT_EQ(frame, c.Frame) << c.What;
        }
        Form.reset();
        TrackedForms.clear();
    }
    RemoveWindowWatcher();
    SetScreenAreasOverride({});
}

TEST_F(MainFormTest, UnreadableSettingsAreToldOnceAtTheFirstShow) {
    Folder.WriteSettings("<Format decimals='2'");
    Form.reset();
    Form = std::make_unique<TMainForm>();
    std::string text;
    AnswerBox(text);
    Form->show();
    QCoreApplication::processEvents();
    EXPECT_NE(
        text.find("A régi fájl megmaradt: " +
                  (Folder.SettingsFile().parent_path() / "beallitasok_hibas_20261227_060102.xml").string()),
        std::string::npos)
        << text;
    Form->hide();
    Form->show();
    QCoreApplication::processEvents();
}
