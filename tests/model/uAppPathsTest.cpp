/*
 * Checks where the settings file and the program folder are looked for. Both depend on
 * process-wide state, so the tests put back what they change: environment variables through
 * ScopedEnv, the program folder by setting it to empty text.
 */
#include "model/uAppPaths.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {
// Sets an environment variable for the lifetime of the object; nullopt unsets it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, as setenv may invalidate the pointer that
        // getenv returned.
        if (const char* v = std::getenv(name)) old_ = v;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not a copy: the name must outlive the object, as the string literals here do.
    const char* name_;
    std::optional<std::string> old_;
};
} // namespace

TEST(AppPaths, ApplicationDataFolderFallsBackLikeTheDesktop) {
    struct Case {
        std::optional<std::string> appData, xdg;
        std::string expected;
    };
    // An empty APPDATA counts as unset, and a relative XDG_CONFIG_HOME is passed over in favour of
    // .config under HOME.
    const Case cases[] = {
        {"/d/appdata", "/d/xdg", "/d/appdata"},
        {"", "/d/xdg", "/d/xdg"},
        {std::nullopt, "/d/xdg", "/d/xdg"},
        {std::nullopt, "relativ/xdg", "/home/felmero/.config"},
        {std::nullopt, std::nullopt, "/home/felmero/.config"},
    };
    ScopedEnv home("HOME", "/home/felmero");
    for (const Case& c : cases) {
        ScopedEnv a("APPDATA", c.appData), x("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(AppDataFolder(), c.expected) << c.appData.value_or("-") << " " << c.xdg.value_or("-");
    }
    // The trailing slash must not be doubled in the paths below.
    ScopedEnv a("APPDATA", "/d/appdata/");
    EXPECT_EQ(DefaultSettingsFile(), "/d/appdata/VELM/beallitasok.xml");
    EXPECT_EQ(SettingsFolderFile("VEDidezu"), "/d/appdata/VEDidezu/beallitasok.xml");
}

TEST(AppPaths, ProgramFolderIsTheExecutablesUnlessSet) {
    const std::string own = ProgramFolder();
    EXPECT_FALSE(own.empty());
    SetProgramFolder("/opt/velm");
    EXPECT_EQ(ProgramFolder(), "/opt/velm");
    SetProgramFolder("");
    EXPECT_EQ(ProgramFolder(), own);
}
