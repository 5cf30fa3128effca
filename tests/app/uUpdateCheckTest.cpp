/*
 * Follows an update from the version text on the site to a staged package, and checks what is
 * refused on the way. Each manifest is signed with a key made by the test, whose public half the
 * fixture installs as an override; the manifest names the package, its size and its SHA-512, and
 * the download goes by these. Manifests and packages come from a local HTTP server or from file
 * addresses. The overrides, two environment variables and the closing flag are shared by the
 * process and are put back after use. The last test goes the other way round, from the release
 * tools to the staged files.
 */
#include "app/uUpdateCheck.h"

#include "app/uUpdatePackage.h"
#include "app/uUpdateRelease.h"
#include "model/uFiles.h"
#include "model/uVersion.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "support/TestHttpServer.h"
#include "support/TestSettingsFolder.h"
#include "support/TestSigningKey.h"
#include "support/TestTempDir.h"
#include "support/TestZip.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

namespace {
// Gives 128 lower or upper case hex digits for the 64 bytes of the digest, in the form the
// manifest's sha512 line takes.
std::string Sha512Hex(const std::string& data) {
    unsigned char md[64];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), md, &len, EVP_sha512(), nullptr);
    return TestSigningKey::Hex(md, len);
}

class UpdateCheckTest : public ::testing::Test {
protected:
    // The arguments are the version address, the manifest address and the public key. An empty one
    // leaves the normal choice in force, so here just the key is replaced.
    void SetUp() override { SetUpdateOverrides("", "", Key.PublicHex()); }
    // An empty saved value stands for a variable that was not set, so it is removed again and not
    // set to an empty text.
    void TearDown() override {
        SetUpdateOverrides("", "", "");
        if (savedManifestEnv_.empty())
            unsetenv("VELM_UPDATE_MANIFEST_URL");
        else
            setenv("VELM_UPDATE_MANIFEST_URL", savedManifestEnv_.c_str(), 1);
    }
    // Read while the fixture is constructed, before SetUp and the test body, so it holds the value
    // from before the test's own setenv.
    std::string savedManifestEnv_ = GetEnvUtf8("VELM_UPDATE_MANIFEST_URL");
    // A manifest for package bytes, with the lines it is given changed.
    std::string ManifestFor(const std::string& package, const std::string& version,
                            const std::string& file = "velm_2.zip") const {
        // Size and hash are taken from the same bytes, so the manifest fits exactly this package;
        // tests that want a mismatch pass other bytes or write the lines themselves.
        return Key.Manifest("version=" + version + "\nfile=" + file + "\nsize=" +
                            std::to_string(package.size()) + "\nsha512=" + Sha512Hex(package) + "\n");
    }
    // Another TestSigningKey object holds a different key, which the tests with foreign signatures
    // rely on.
    TestSigningKey Key;
};

TEST(UpdateVersions, ValidityAndOrder) {
    // Valid versions have two to four parts of digits, with nine digits accepted in a part and ten
    // refused: 123456789.0 passes and 1234567890.1 does not.
    for (const char* v : {"1.8", "1.8.0", "1.2.3.4", "123456789.0"}) EXPECT_TRUE(IsValidVersion(v)) << v;
    for (const char* v : {"", "1", "1.2.3.4.5", "a1.8", "1..2", "1.8 ", "1234567890.1", "1.-2"})
        EXPECT_FALSE(IsValidVersion(v)) << v;
    // Comparison is more lenient than validation. Parts compare as numbers, so 1.10 is above 1.9;
    // missing parts count as zero, so 2 equals 2.0.0; spaces are skipped and a part that is no
    // number counts as zero, so 1.x equals 1.0.
    const struct {
        const char *A, *B;
        int Result;
    } cases[] = {
        {"1.10", "1.9", 1}, {"2", "2.0.0", 0}, {"1.7", "1.7.1", -1}, {"1. 8", "1.8", 0}, {"1.x", "1.0", 0}};
    for (const auto& c : cases) EXPECT_EQ(CompareVersions(c.A, c.B), c.Result) << c.A << " " << c.B;
    EXPECT_EQ(GetProgramVersion("/any/file"), AppVersion);
}

TEST(UpdateVersions, LatestVersionFromFileAndServer) {
    TempDir tmp;
    // Just the first line counts, without a byte order mark or surrounding spaces. A leading v or
    // a fifth part makes the whole answer fail.
    const struct {
        std::string Content;
        std::string Version; // empty: fails
    } cases[] = {{"\xEF\xBB\xBF"
                  "1.8.0\r\nrest",
                  "1.8.0"},
                 {" 2.0 \n", "2.0"},
                 {"v1.8.0\r\n", ""},
                 {"1.2.3.4.5\n", ""},
                 {"", ""}};
    for (const auto& c : cases) {
        WriteAll(tmp.Path / "verzio.txt", c.Content);
        SetUpdateOverrides("file://" + (tmp.Path / "verzio.txt").string(), "", "");
        // Starts with some text, so that the failing rows also prove that the output is emptied.
        std::string v = "x";
        EXPECT_EQ(FetchLatestVersion(v, 5), !c.Version.empty()) << c.Content;
        EXPECT_EQ(v, c.Version);
    }
    TestHttpServer server;
    server.Serve("/verzio.txt", {200, "1.9.1\r\n", "", 0, false});
    // The body is a valid version, so a refusal can come only from the status 404.
    server.Serve("/gone.txt", {404, "1.9.1", "", 0, false});
    server.Start();
    std::string v;
    SetUpdateOverrides(server.Url("/verzio.txt"), "", "");
    EXPECT_TRUE(FetchLatestVersion(v, 5));
    EXPECT_EQ(v, "1.9.1");
    SetUpdateOverrides(server.Url("/gone.txt"), "", "");
    EXPECT_FALSE(FetchLatestVersion(v, 5));
    SetUpdateOverrides("", "", "");
    // The variables take part in choosing the addresses, so they are saved and removed before the
    // built-in addresses can be seen.
    const std::string envUrl = GetEnvUtf8("VELM_UPDATE_URL"),
                      envManifest = GetEnvUtf8("VELM_UPDATE_MANIFEST_URL");
    unsetenv("VELM_UPDATE_URL");
    unsetenv("VELM_UPDATE_MANIFEST_URL");
    EXPECT_EQ(UpdateVersionUrl(), std::string(AppWebSite) + "/verzio.txt");
    EXPECT_EQ(UpdateManifestUrl(), std::string(AppWebSite) + "/downloads/velm_update.txt");
    if (!envUrl.empty()) setenv("VELM_UPDATE_URL", envUrl.c_str(), 1);
    if (!envManifest.empty()) setenv("VELM_UPDATE_MANIFEST_URL", envManifest.c_str(), 1);
}

TEST_F(UpdateCheckTest, ManifestSignatureAndFields) {
    // Given in capitals and expected in small letters below: the hash is normalised while the
    // manifest is read.
    const std::string sha(128, 'A');
    const std::string good = "version=1.8.0\nfile=velm_1.8.0.zip\nsize=10\nsha512=" + sha + "\n";
    TUpdateManifest m;
    std::string error;
    ASSERT_TRUE(VerifyUpdateManifest(Key.Manifest(good), m, error)) << error;
    EXPECT_EQ(m.version, "1.8.0");
    EXPECT_EQ(m.file, "velm_1.8.0.zip");
    EXPECT_EQ(m.size, 10);
    EXPECT_EQ(m.sha512, std::string(128, 'a'));
    // CR LF line ends: the signature is over the normalised text.
    std::string crlf = Key.Manifest(good);
    // Inserting a CR moves the LF from p to p + 1, so the search goes on at p + 2. In a text with
    // its LF at 1, the LF ends up at 2 and the next search starts at 3; starting earlier would
    // find the same LF again.
    for (size_t p = crlf.find('\n'); p != std::string::npos; p = crlf.find('\n', p + 2)) crlf.insert(p, "\r");
    EXPECT_TRUE(VerifyUpdateManifest(crlf, m, error)) << error;

    const std::string bad = "A frissítés leírása hibás.", badSig = "A frissítés aláírása érvénytelen.";
    const std::string signedGood = Key.Manifest(good);
    TestSigningKey other;
    // The first five rows carry a correct signature, so it is their fields that are refused: a
    // folder in the name, a leading dot, size zero, a short hash, a line without an equals sign. A
    // signature that is missing altogether gives the error for a bad description, while one that
    // is cut short, followed by more text or made with another key gives the signature error.
    const struct {
        std::string Text, Error;
    } cases[] = {
        {Key.Manifest("version=1.8.0\nfile=sub/velm.zip\nsize=10\nsha512=" + sha + "\n"), bad},
        {Key.Manifest("version=1.8.0\nfile=.velm.zip\nsize=10\nsha512=" + sha + "\n"), bad},
        {Key.Manifest("version=1.8.0\nfile=velm.zip\nsize=0\nsha512=" + sha + "\n"), bad},
        {Key.Manifest("version=1.8.0\nfile=velm.zip\nsize=10\nsha512=abc\n"), bad},
        {Key.Manifest("version=1.8\nno equals sign\n"), bad},
        {"\xEF\xBB\xBF" + signedGood, bad},
        {good, bad},
        {signedGood.substr(0, signedGood.size() - 2) + "\n", badSig}, // 127 digits
        {signedGood + "extra=1\n", badSig},
        {other.Manifest(good), badSig},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(VerifyUpdateManifest(c.Text, m, error)) << c.Text;
        EXPECT_EQ(error, c.Error) << c.Text;
        // The successful calls above left 10 here, so -1 shows that a refusal resets the manifest
        // and leaves no earlier values to be used.
        EXPECT_EQ(m.size, -1);
    }
    // A malformed key refuses every manifest.
    SetUpdateOverrides("", "", "zz" + Key.PublicHex().substr(2));
    EXPECT_FALSE(VerifyUpdateManifest(signedGood, m, error));
    EXPECT_EQ(error, badSig);
}

TEST_F(UpdateCheckTest, SettingsFileCannotReplaceTheReleaseKey) {
    TestSettingsFolder folder;
    TestSigningKey attacker;
    // Puts a foreign public key into the settings file, together with a manifest properly signed
    // by it further down.
    folder.WriteSettings("<Update check='1' publicKey='" + attacker.PublicHex() + "'/>");
    LoadSettings();
    // Takes away the fixture's override, so that nothing but the built-in key could decide.
    SetUpdateOverrides("", "", "");
    const std::string body = "version=9.0\nfile=velm_9.zip\nsize=10\nsha512=" + std::string(128, 'a') + "\n";
    TUpdateManifest m;
    std::string error;
    EXPECT_FALSE(VerifyUpdateManifest(attacker.Manifest(body), m, error));
    EXPECT_EQ(error, "A frissítés aláírása érvénytelen.");
    // The test build names no release key, so nothing verifies outside the self-test's override.
    EXPECT_EQ(BuiltInUpdateKey(), "");
    // Even the fixture's own signature is refused once its override is gone.
    EXPECT_FALSE(VerifyUpdateManifest(Key.Manifest(body), m, error));
    SaveSettings(folder.SettingsFile().string());
    // Saving does not carry the unknown attribute over into the new file.
    EXPECT_EQ(ReadAll(folder.SettingsFile()).find("publicKey"), std::string::npos);
}

TEST_F(UpdateCheckTest, DownloadThroughServerAndFiles) {
    TempDir prog;
    const std::string zip = (prog.Path / "src.zip").string();
    ASSERT_TRUE(WriteTestZip(zip, {{"velm", "new program", 0100755}}));
    const std::string package = ReadAll(zip);
    fs::remove(zip);
    // Far above the running version, so the package counts as newer.
    const std::string future = "99.0.0";

    // The package is fetched from beside its manifest: file=velm_2.zip in /dl/good.txt leads to
    // /dl/velm_2.zip.
    TestHttpServer server;
    server.Serve("/dl/good.txt", {200, ManifestFor(package, future), "", 0, false});
    server.Serve("/dl/velm_2.zip", {200, package, "", 0, false});
    // The manifest declares one byte more than the package and the server sends two more. The
    // extra byte gives the download error, not the one for a damaged package.
    server.Serve("/dl/long.txt", {200, ManifestFor(package + "x", future, "long.zip"), "", 0, false});
    server.Serve("/dl/long.zip", {200, package + "xx", "", 0, false});
    // The size is right and only the hash is wrong, so this row reaches the check of the content.
    server.Serve("/dl/hash.txt", {200,
                                  Key.Manifest("version=" + future +
                                               "\nfile=velm_2.zip\nsize=" + std::to_string(package.size()) +
                                               "\nsha512=" + std::string(128, '0') + "\n"),
                                  "", 0, false});
    server.Serve("/dl/same.txt", {200, ManifestFor(package, GetProgramVersion()), "", 0, false});
    // A correct manifest followed by 4096 line ends is refused as if it could not be downloaded,
    // so the length of the text is limited before its signature matters.
    server.Serve("/dl/big.txt", {200, ManifestFor(package, future) + std::string(4096, '\n'), "", 0, false});
    server.Start();

    // The good manifest comes last. All rows share one program folder, so it also shows that the
    // refused downloads before it left nothing in its way, and the checks after the loop see its
    // result.
    const struct {
        std::string Path;
        bool Ok;
        std::string Error;
    } cases[] = {
        {"/dl/long.txt", false, "A frissítőcsomag nem tölthető le: long.zip"},
        {"/dl/hash.txt", false,
         "A letöltött frissítőcsomag sérült (a mérete vagy az ellenőrzőösszege eltér)."},
        {"/dl/same.txt", false,
         "Az új változat frissítőcsomagja még nem érhető el (a letölthető csomag: " + GetProgramVersion() +
             ", a jelenlegi verzió: " + GetProgramVersion() +
             "). Próbálja meg később, vagy töltse le a telepítőt a honlapról."},
        {"/dl/big.txt", false,
         "A frissítés leírása nem tölthető le (nincs hálózat, vagy a honlap nem érhető el)."},
        {"/dl/good.txt", true, ""},
    };
    for (const auto& c : cases) {
        SetUpdateOverrides("", server.Url(c.Path), Key.PublicHex());
        std::string newVersion, error;
        EXPECT_EQ(DownloadAndStageUpdate(prog.Path.string(), GetProgramVersion(), newVersion, error), c.Ok)
            << c.Path;
        EXPECT_EQ(error, c.Error) << c.Path;
    }
    EXPECT_EQ(ReadAll(prog.Path / "update/new/velm"), "new program");
    EXPECT_EQ(ReadStagedVersion(prog.Path.string()), future);
    // Neither the lock nor the downloaded archive may remain; just the unpacked files and the
    // marker do.
    EXPECT_FALSE(fs::exists(prog.Path / "update/lock"));
    EXPECT_FALSE(fs::exists(prog.Path / "update/velm_2.zip"));

    // The same from disk, through the environment's manifest address.
    TempDir site, prog2;
    WriteAll(site.Path / "velm_update.txt", ManifestFor(package, future));
    WriteAll(site.Path / "velm_2.zip", package);
    // With the manifest override empty, the address comes from the environment variable set next.
    // TearDown puts the variable back.
    SetUpdateOverrides("", "", Key.PublicHex());
    setenv("VELM_UPDATE_MANIFEST_URL", ("file://" + (site.Path / "velm_update.txt").string()).c_str(), 1);
    std::string newVersion, error;
    EXPECT_TRUE(DownloadAndStageUpdate(prog2.Path.string(), "1.0", newVersion, error)) << error;
    EXPECT_EQ(newVersion, future);
    EXPECT_EQ(ReadAll(prog2.Path / "update/kesz.txt"), future + "\r\n");
}

TEST_F(UpdateCheckTest, ThreadsDeliverOnTheGuiThreadUnlessClosing) {
    TempDir tmp;
    WriteAll(tmp.Path / "v.txt", "3.1\n");
    SetUpdateOverrides("file://" + (tmp.Path / "v.txt").string(),
                       "file://" + (tmp.Path / "none.txt").string(), Key.PublicHex());
    // A main window that closed earlier in this process has set the closing flag: the threads run
    // as under a window that is open, and the flag is left as it was found.
    const bool closing = UpdateCallbacksDisabled();
    AllowUpdateCallbacks();
    struct TRestore {
        bool Closing;
        // The destructor runs on every way out of the test, so the flag is restored even if
        // something throws.
        ~TRestore() {
            if (Closing) DisableUpdateCallbacks();
        }
    } restore{closing};
    // Stands for the window that asked: results are delivered while this object lives.
    auto owner = std::make_shared<int>(0);
    std::string found, downloadError;
    int calls = 0;
    TUpdateCheckThread(owner, [&](const std::string& v, bool ok) {
        found = ok ? v : "failed";
        ++calls;
    });
    // The manifest address names a file that does not exist, so this thread is expected to deliver
    // an error.
    TUpdateDownloadThread(owner, tmp.Path.string(), "1.0",
                          [&](bool ok, const std::string&, const std::string& e) {
                              downloadError = ok ? "ok" : e;
                              ++calls;
                          });
    // The threads queue their results; the GUI side runs them.
    while (calls < 2) RunAsyncCalls();
    EXPECT_EQ(found, "3.1");
    EXPECT_EQ(downloadError,
              "A frissítés leírása nem tölthető le (nincs hálózat, vagy a honlap nem érhető el).");

    // A result arriving after its owner went is dropped.
    TUpdateCheckThread(owner, [&](const std::string&, bool) { ++calls; });
    // Dropped before RunAsyncCalls runs again, so the result cannot reach the callback first,
    // however quickly the thread finishes.
    owner.reset();
    // Gives the late result up to 200 chances to arrive. A callback that ran would make the count
    // 3 and end the loop at once.
    for (int i = 0; i < 200 && calls == 2; ++i) {
        RunAsyncCalls();
        std::this_thread::yield();
    }
    EXPECT_EQ(calls, 2);
}
} // namespace

namespace {
// Ties the two sides together: the tree is zipped, the zip is described and signed, and the
// manifest and package then pass the same checks and staging that the program uses.
TEST_F(UpdateCheckTest, ReleaseSignerOutputVerifiesAndStagesWithModes) {
    TempDir tree, out, prog;
    fs::create_directories(tree.Path / "lib");
    WriteAll(tree.Path / "velm", "program");
    fs::permissions(tree.Path / "velm", fs::perms(0755));
    WriteAll(tree.Path / "lib" / "data.txt", "data");
    const std::string keyFile = (out.Path / "key.pem").string();
    // The private half of the key whose public half SetUp installed, so the manifest made from
    // this file can be verified.
    ASSERT_TRUE(Key.WritePrivatePem(keyFile));
    const std::string zip = (out.Path / "velm_2.0.zip").string();
    std::string error, manifest;
    ASSERT_TRUE(ZipInstallTree(tree.Path.string(), zip, error)) << error;
    ASSERT_TRUE(MakeSignedManifest(zip, "2.0", keyFile, manifest, error)) << error;
    TUpdateManifest m;
    ASSERT_TRUE(VerifyUpdateManifest(manifest, m, error)) << error;
    // The manifest carries the bare file name, without the folder the zip lies in.
    EXPECT_EQ(m.file, "velm_2.0.zip");
    EXPECT_TRUE(VerifyPackageFile(ReadAll(zip), m));
    ASSERT_TRUE(StageUpdatePackage(zip, prog.Path.string(), "2.0", error)) << error;
    // The execute bit has to survive both the zipping and the unpacking, or the installed program
    // could not be started.
    EXPECT_EQ(access((prog.Path / "update/new/velm").c_str(), X_OK), 0);
    EXPECT_EQ(ReadAll(prog.Path / "update/new/lib/data.txt"), "data");
}
} // namespace
