// What the window tells when a save is refused: why (a full disk, a size limit, a read-only file
// or drive, a folder that takes no new file), so that the user knows whether to free space or to
// save elsewhere. The old file stays as it was in every case.
#include "app/MainFormFixture.h"

#include "model/uMapProject.h"
#include "support/FailingSaves.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// While one lives, the saves fail at the given system call of the atomic writer with err; a
// folder given, only creations there fail, as in a folder the user may not write.
class SaveFault {
public:
    enum TCall { Create, Write, Flush };
    SaveFault(TCall call, int err, std::string folder = {}) {
        Err() = err;
        Folder() = std::move(folder);
        TSaveSysCalls& sys = SaveSysCalls();
        switch (call) {
        case Create:
            sys.Open = [](const char* path, int flags, mode_t mode) {
                if ((flags & O_CREAT) && std::string_view(path).starts_with(Folder())) {
                    errno = Err();
                    return -1;
                }
                return ::open(path, flags, mode);
            };
            break;
        case Write:
            sys.Write = [](int, const void*, size_t) -> ssize_t {
                errno = Err();
                return -1;
            };
            break;
        case Flush:
            sys.Fsync = [](int) {
                errno = Err();
                return -1;
            };
            break;
        }
    }
    ~SaveFault() { SaveSysCalls() = DefaultSaveSysCalls(); }
    SaveFault(const SaveFault&) = delete;
    SaveFault& operator=(const SaveFault&) = delete;

private:
    static int& Err() {
        static int err = 0;
        return err;
    }
    static std::string& Folder() {
        static std::string folder;
        return folder;
    }
};

class MainSaveErrorsTest : public MainFilesTest {
protected:
    // The active map, changed, and the box the Save command shows for it.
    std::string SaveChanged() {
        Form->FActiveMap->SetModified(true);
        std::string told;
        AnswerBox(told);
        Trigger("acSave");
        EXPECT_TRUE(Form->FActiveMap->Modified);
        return told;
    }
};

TEST_F(MainSaveErrorsTest, TheBoxTellsWhyTheSystemRefusedTheSave) {
    const std::string path = WriteMap("hatar");
    Open(Form->LoadMapFile(path));
    const std::string before = ReadAll(path);
    const std::string cannot = "Mentési hiba: A térkép nem menthető: a fájl nem írható: " + path;
    struct Case {
        SaveFault::TCall call;
        int err;
        std::string told;
    };
    const Case cases[] = {
        {SaveFault::Write, ENOSPC, cannot + " (megtelt a lemez)"},
        {SaveFault::Flush, EDQUOT, cannot + " (megtelt a lemez: elfogyott a felhasználónak engedett hely)"},
        {SaveFault::Write, EFBIG, cannot + " (a fájl nagyobb lenne a megengedettnél)"},
        {SaveFault::Create, EROFS,
         "Mentési hiba: A térkép nem menthető: a fájl nem hozható létre: " + path +
             " (a meghajtó csak olvasható)"},
        {SaveFault::Write, EIO, cannot}, // nothing the user can act on: no reason
    };
    for (const Case& c : cases) {
        SaveFault fault(c.call, c.err);
        EXPECT_EQ(SaveChanged(), c.told) << c.err;
        EXPECT_EQ(ReadAll(path), before) << c.err;
    }
    // A read-only file, even for a user the permissions do not bind.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(SaveChanged(), cannot + " (a fájl csak olvasható)");
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(MainSaveErrorsTest, AFolderThatTakesNoNewFileSendsTheUserToSaveAs) {
    const fs::path shared = Folder.Dir.Path / "kozos";
    fs::create_directories(shared);
    const std::string path = (shared / "m.velm").string();
    EmptyMap("m")->SaveMapXml(path);
    Open(Form->LoadMapFile(path));
    const std::string before = ReadAll(path);
    SaveFault fault(SaveFault::Create, EACCES, shared.string() + "/");
    EXPECT_EQ(SaveChanged(),
              "Mentési hiba: A térkép nem menthető: a mappába nem lehet írni: " + shared.string() +
                  " (a mentés a fájl új változatát mellette hozza létre: " + path +
                  "). A meglévő fájl változatlan maradt. A térkép a Mentés másként "
                  "paranccsal máshová menthető.");
    EXPECT_EQ(ReadAll(path), before);
    // Where the advice sends the user, the map is saved.
    const std::string elsewhere = (Folder.Dir.Path / "m.velm").string();
    AnswerFile(elsewhere);
    Trigger("acSaveAs");
    EXPECT_FALSE(Form->FActiveMap->Modified);
    EXPECT_EQ(Form->FActiveMap->FileName, elsewhere);
    EXPECT_EQ(ReadAll(path), before);

    // A new map saved there for the first time: no old file to speak of.
    Open(EmptyMap("uj"));
    const std::string fresh = (shared / "uj.velm").string();
    std::string told;
    AnswerFile(fresh);
    AnswerBox(told);
    Trigger("acSave");
    EXPECT_EQ(told, "Mentési hiba: A térkép nem menthető: a mappába nem lehet írni: " + shared.string() +
                        " (a mentés a fájl új változatát mellette hozza létre: " + fresh +
                        "). A térkép a Mentés másként paranccsal máshová menthető.");
    EXPECT_FALSE(fs::exists(fresh));
}

// The other surveyor renames the whole folder while its map and project are open here.
TEST_F(MainSaveErrorsTest, AFolderThatIsGoneIsToldAndTheUserSentToSaveAs) {
    const fs::path shared = Folder.Dir.Path / "kozos";
    fs::create_directories(shared);
    const std::string map = (shared / "m2.velm").string(), project = (shared / "p.velmproj").string();
    EmptyMap("m2")->SaveMapXml(map);
    TMapProjectFile list;
    list.AddMap(map, true, true);
    WriteProjectFile(list, project);
    AnswerFile(project);
    Trigger("acProjectOpen");
    ASSERT_EQ(Form->FMaps.size(), 1u);
    fs::rename(shared, Folder.Dir.Path / "kozos_uj");

    EXPECT_EQ(SaveChanged(),
              "Mentési hiba: A térkép nem menthető: a mappa már nem létezik: " + shared.string() +
                  " (a mentendő fájl: " + map + "). A térkép a Mentés másként paranccsal máshová menthető.");
    EXPECT_EQ(Form->FActiveMap->FileName, map);
    std::string told;
    AnswerBox(told);
    Trigger("acProjectSave");
    EXPECT_EQ(told, "Projekt mentési hiba: A projekt nem menthető: a mappa már nem létezik: " +
                        shared.string() + " (a mentendő fájl: " + project +
                        "). A projekt a Projekt mentése másként paranccsal máshová menthető.");
    EXPECT_EQ(Form->FProjectFile, project);
    EXPECT_FALSE(fs::exists(shared));

    // Where the advice sends the user, both are saved.
    const std::string mapElsewhere = (Folder.Dir.Path / "m2.velm").string();
    AnswerFile(mapElsewhere);
    Trigger("acSaveAs");
    EXPECT_FALSE(Form->FActiveMap->Modified);
    const std::string projectElsewhere = (Folder.Dir.Path / "p.velmproj").string();
    AnswerFile(projectElsewhere);
    Trigger("acProjectSaveAs");
    EXPECT_EQ(Form->FProjectFile, projectElsewhere);
    EXPECT_FALSE(Form->ProjectChanged());
}
} // namespace
