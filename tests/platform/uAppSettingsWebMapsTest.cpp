/*
 * Writes a settings file with a web map section, loads it through LoadSettings, checks the fields
 * in the global AppSettings, then saves and inspects the text on disk. The tests share that
 * global, so each one sets up its own settings folder before it loads, fills or resets the
 * settings. Passwords are followed in both directions: one that cannot be opened, one that can be
 * protected, and one that cannot.
 */
#include "platform/uAppSettings.h"

#include "support/TestSettingsFolder.h"

#include <gtest/gtest.h>

// A settings file written before the sources were read keeps every own source and shift.
TEST(SettingsWebMaps, OwnSourcesAndShiftsGoThroughTheSourceReaders) {
    TestSettingsFolder settings;
    settings.WriteSettings(
        "<WebMaps current=\"u2\" opacity=\"60\" grid=\"0\">"
        "<Map id=\"u1\" name=\"Egy\" kind=\"xyz\" url=\"https://a/{z}/{x}/{y}\" zmin=\"2\" "
        "zmax=\"9\" user=\"x\" password=\"1:AQIDBA==\"/>"
        "<Map id=\"u2\" name=\"Kettő\" kind=\"wms\" url=\"https://b/wms\" layers=\"l\" "
        "format=\"image/png\" version=\"1.1.1\" crs=\"23700\"/>"
        "<Shift id=\"u1\" dx=\"1.5\" dy=\"-2\"/><Shift id=\"osm\" dx=\"0\" dy=\"0\"/>"
        "</WebMaps>");
    LoadSettings();
    const TSettingsWebMaps& w = AppSettings.WebMaps;
    ASSERT_EQ(w.Sources.size(), 2u);
    EXPECT_EQ(w.Sources[0].Name, "Egy");
    EXPECT_TRUE(w.Sources[0].PasswordLost);
    EXPECT_EQ(w.Sources[1].Kind, wmkWms);
    EXPECT_EQ(w.Sources[1].Version, "1.1.1");
    // Two shifts are in the file, but the zero one for "osm" is dropped on reading, so a single
    // entry remains.
    EXPECT_EQ(w.Shifts, (std::vector<TWebMapShift>{{"u1", 1.5, -2}}));
    EXPECT_EQ(w.current, "u2");
    EXPECT_FALSE(w.grid);

    AppSettings.WebMaps.Sources[1].User = "anna";
    AppSettings.WebMaps.Sources[1].Password = "titok";
    SaveSettings();
    EXPECT_EQ(TakeSettingsPasswordNotice(), "");
    const std::string text = ReadAll(settings.SettingsFile());
    // The password that could not be opened is written back letter for letter, so a save does not
    // destroy it.
    EXPECT_NE(text.find("password=\"1:AQIDBA==\""), std::string::npos);
    EXPECT_EQ(text.find("titok"), std::string::npos);
    // Resetting first proves that the values checked below come from the file and not from memory.
    SetDefaultSettings();
    LoadSettings();
    ASSERT_EQ(AppSettings.WebMaps.Sources.size(), 2u);
    EXPECT_EQ(AppSettings.WebMaps.Sources[1].Password, "titok");
    EXPECT_EQ(AppSettings.WebMaps.Shifts.size(), 1u);
}

TEST(SettingsWebMaps, UnprotectablePasswordIsToldOnceAndNotStored) {
    TestSettingsFolder settings;
    // A folder under this name, beside the settings file, stops the password from being protected.
    std::filesystem::create_directories(settings.SettingsFile().parent_path() / "titkos_kulcs.bin");
    TWebMapDef d;
    d.Id = "u1";
    d.Name = "Saját";
    d.Url = "https://a/{q}";
    d.User = "u";
    d.Password = "titok";
    AppSettings.WebMaps.Sources = {d};
    SaveSettings();
    // The second save must not add a second notice; taking the notice also empties it.
    SaveSettings();
    EXPECT_EQ(TakeSettingsPasswordNotice(),
              "A(z) „Saját” háttértérkép-forrás jelszava nem tárolható titkosítva.");
    EXPECT_EQ(TakeSettingsPasswordNotice(), "");
    EXPECT_EQ(ReadAll(settings.SettingsFile()).find("titok"), std::string::npos);
}

TEST(SettingsWebMaps, FreshSettingsSelectTheFirstFactorySource) {
    TestSettingsFolder settings;
    SetDefaultSettings();
    EXPECT_EQ(AppSettings.WebMaps.current, DefaultWebMapId());
    EXPECT_FALSE(AppSettings.WebMaps.current.empty());
}
