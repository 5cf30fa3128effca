#pragma once
// The update check and download.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The running program's version: AppVersion (another file's version cannot be read on Linux).
std::string GetProgramVersion(const std::string& fileName = {});
// 2 to 4 dotted parts of 1 to 9 digits each.
bool IsValidVersion(const std::string& text);
// 1 when a is newer, -1 when b is newer, 0 when equal (missing parts count as 0).
int8_t CompareVersions(const std::string& a, const std::string& b);

// Sets the closing flag: update threads still running no longer call back.
void DisableUpdateCallbacks();
bool UpdateCallbacksDisabled();
// Clears the closing flag when a main window starts after another closed (only tests do).
void AllowUpdateCallbacks();

// What a verified manifest describes.
struct TUpdateManifest {
    std::string version;
    std::string file;
    int64_t size = -1;
    std::string sha512; // 128 lower-case hexadecimal digits
};

// The Ed25519 key (64 hexadecimal digits) update manifests are signed with, fixed when the program is
// built; empty (no update verifies) unless the build names the release key.
std::string BuiltInUpdateKey();

// The self-test's overrides; an empty text leaves the normal value.
void SetUpdateOverrides(const std::string& versionUrl, const std::string& manifestUrl,
                        const std::string& publicKeyHex);

std::string UpdateVersionUrl();
std::string UpdateManifestUrl();
// The host name of a web address: without its scheme and its path ("https://a.hu/x" gives "a.hu").
std::string WebSiteHost(const std::string& url);
// The product's download page.
std::string UpdateDownloadPage();

// Reads at most maxBytes of the local file a "file://" URL names; false and empty data on error.
bool ReadLocalUrlFile(const std::string& url, std::string& data, int64_t maxBytes);
// A "file://" or http(s) URL of at most maxLen bytes (an http answer must be 2xx).
bool FetchUrlText(const std::string& url, int32_t maxLen, int32_t timeoutSeconds, std::string& text);
bool FetchLatestVersion(std::string& version, int32_t timeoutSeconds);

bool VerifyUpdateManifest(const std::string& text, TUpdateManifest& manifest, std::string& error);
bool VerifyPackageFile(const std::string& data, const TUpdateManifest& manifest);
// Fetches, verifies and stages the package the manifest describes.
bool DownloadAndStageUpdate(const std::string& programDir, const std::string& currentVersion,
                            std::string& newVersion, std::string& error);

// Background threads; they free themselves and hand their results to the GUI thread as queued
// calls, dropped once the owner's life token is gone or DisableUpdateCallbacks was called.
using TUpdateCheckDone = std::function<void(const std::string& version, bool ok)>;
using TUpdateDownloadDone =
    std::function<void(bool ok, const std::string& newVersion, const std::string& error)>;
void TUpdateCheckThread(std::weak_ptr<void> ownerLife, TUpdateCheckDone onDone);
void TUpdateDownloadThread(std::weak_ptr<void> ownerLife, const std::string& programDir,
                           const std::string& currentVersion, TUpdateDownloadDone onDone);
