#pragma once
// TEMP, TMP and TMPDIR pointed at a test's own folder, as the runner points them at its private one.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// TEMP, TMP and TMPDIR name the folder while the object lives.
class TTempFolderEnv {
public:
    explicit TTempFolderEnv(const std::string& folder) {
        for (const char* name : Names) {
            const char* v = std::getenv(name);
            Saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            setenv(name, folder.c_str(), 1);
        }
    }
    ~TTempFolderEnv() {
        for (size_t i = 0; i < Saved.size(); ++i)
            if (Saved[i])
                setenv(Names[i], Saved[i]->c_str(), 1);
            else
                unsetenv(Names[i]);
    }

private:
    static constexpr const char* Names[] = {"TEMP", "TMP", "TMPDIR"};
    std::vector<std::optional<std::string>> Saved;
};
