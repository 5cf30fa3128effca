/*
 * Protects short texts under a key file in a temporary settings folder and opens them again.
 * Protecting creates the key file when there is none, while opening does not, so the order of
 * calls in each test decides whether a key exists. Failure is reported by an empty result when
 * protecting, and by false with an emptied output when opening.
 */
#include "platform/uCredProtect.h"

#include "support/TestSettingsFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(CredProtect, PasswordsRoundTripUnderTheUsersKey) {
    TestSettingsFolder settings;
    for (const std::string& plain :
         std::vector<std::string>{"secret", "árvíztűrő tükörfúrógép ŐŰ", std::string("a\0b", 3)}) {
        const std::string stored = ProtectSecretText(plain);
        ASSERT_EQ(stored.substr(0, 2), "2:");
        EXPECT_EQ(stored.find(plain), std::string::npos);
        // The output starts as "x" so that a call which leaves it untouched is noticed.
        std::string back = "x";
        EXPECT_TRUE(UnprotectSecretText(stored, back));
        EXPECT_EQ(back, plain);
        EXPECT_NE(ProtectSecretText(plain), stored); // a fresh nonce each time
    }
    std::string back = "x";
    EXPECT_EQ(ProtectSecretText(""), "");
    EXPECT_TRUE(UnprotectSecretText("", back));
    EXPECT_EQ(back, "");
}

TEST(CredProtect, KeyFileIsPrivateAndMadeOnce) {
    TestSettingsFolder settings;
    std::string plain;
    EXPECT_FALSE(UnprotectSecretText("2:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", plain));
    EXPECT_FALSE(std::filesystem::exists(SecretKeyFile())); // opening never makes a key
    const std::string stored = ProtectSecretText("p");
    struct stat st {};
    ASSERT_EQ(stat(SecretKeyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::filesystem::path(SecretKeyFile()).parent_path(),
              std::filesystem::path(DefaultSettingsFile()).parent_path());
    const std::string key = ReadAll(SecretKeyFile());
    EXPECT_EQ(key.size(), 32u);
    // A second protect call has to reuse the key: a new one would make the text stored earlier
    // unreadable.
    ProtectSecretText("q");
    EXPECT_EQ(ReadAll(SecretKeyFile()), key);
    EXPECT_TRUE(UnprotectSecretText(stored, plain));
    EXPECT_EQ(plain, "p");

    // A key file others may read is not trusted.
    chmod(SecretKeyFile().c_str(), 0644);
    EXPECT_FALSE(UnprotectSecretText(stored, plain));
    // The wrong file mode blocks both directions: nothing is opened, and nothing new is protected
    // under that key.
    EXPECT_EQ(ProtectSecretText("p"), "");
}

TEST(CredProtect, ForeignOrDamagedTextsAreRefused) {
    TestSettingsFolder settings;
    const std::string stored = ProtectSecretText("jelszó");
    std::string otherUsers;
    {
        // A second settings folder has its own key, so the same password protected here cannot be
        // opened with the first one.
        TestSettingsFolder other;
        otherUsers = ProtectSecretText("jelszó");
    }
    std::string flipped = stored;
    // Picks 'B' when the character is already 'A', so the text is certain to change. Index 5 lies
    // behind the two-character "2:" prefix, so the damage is in the payload.
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
    for (const std::string& text :
         std::vector<std::string>{"jelszó", "1:AQIDBA==", "3" + stored.substr(1), "2:%%%%", "2:AQI", "2:AQ=A",
                                  "2:", stored.substr(0, 20), flipped, otherUsers}) {
        std::string plain = "x";
        EXPECT_FALSE(UnprotectSecretText(text, plain)) << text;
        EXPECT_EQ(plain, "");
    }
}
