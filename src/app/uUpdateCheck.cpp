/*
 * Checks for, downloads and verifies program updates, and hands the result to the GUI thread.
 * FetchLatestVersion reads one short version line, while DownloadAndStageUpdate takes the longer
 * path: manifest, signature, version comparison, package, checksum, then StageUpdatePackage to
 * unpack it. Nothing from the manifest is used before its Ed25519 signature verifies, and the
 * package is tied to that signature through the size and SHA-512 in the signed text. The two
 * thread functions wrap these blocking calls. Shared state is the mutex-guarded overrides and the
 * atomic closing flag, both reachable from worker threads.
 */
#include "app/uUpdateCheck.h"
#include "model/uErrors.h"

#include "app/uUpdatePackage.h"
#include "model/uFiles.h"
#include "model/uText.h"
#include "model/uVersion.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "platform/uHttpGet.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifndef VELM_UPDATE_PUBLIC_KEY
#define VELM_UPDATE_PUBLIC_KEY ""
#endif

namespace {
// One flag for the whole process: the GUI side sets it and queued callbacks test it just before
// they run, so it has to be atomic.
std::atomic<bool> Closing{false};

// Worker threads read these texts through OverrideOr and VerifyUpdateManifest while another thread
// may be setting them, so each access holds Mutex.
struct TOverrides {
    std::mutex Mutex;
    std::string VersionUrl, ManifestUrl, PublicKey;
};
TOverrides& Overrides() {
    static TOverrides o;
    return o;
}

// Exactly 2 * size hexadecimal digits, either case.
bool DecodeHex(const std::string& hex, size_t size, std::vector<unsigned char>& out) {
    // For a 32-byte key exactly 64 characters pass. The length test also keeps hex[2 * i + 1]
    // within the text in the loop below.
    if (hex.size() != 2 * size) return false;
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    out.resize(size);
    for (size_t i = 0; i < size; ++i) {
        const int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one byte: "1f" gives 1 * 16 + 15 = 31. A bad digit later on leaves out
        // partly filled, so callers may use it only after true.
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return true;
}

// Checks a raw public key and a raw signature over the whole text in one call. The digest argument
// of EVP_DigestVerifyInit stays null because Ed25519 does its own hashing and OpenSSL rejects a
// digest here. Only a result of 1 means a match; 0 and negative values both count as failure.
bool Ed25519Verify(const std::vector<unsigned char>& key, const std::vector<unsigned char>& sig,
                   const std::string& text) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), EVP_PKEY_free);
    if (!pkey) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    return EVP_DigestVerify(ctx.get(), sig.data(), sig.size(),
                            reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
}

// Lower-case digits, to match the manifest's value, which VerifyUpdateManifest also lowers. On
// failure the text is empty and cannot equal the 128 characters a verified manifest holds.
std::string Sha512Hex(const std::string& data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), md, &len, EVP_sha512(), nullptr) != 1) return {};
    std::string hex;
    for (unsigned int i = 0; i < len; ++i) hex += fmt::format("{:02x}", md[i]);
    return hex;
}

bool StartsWithFileScheme(const std::string& url) {
    return url.size() >= 7 && LowerAscii(url.substr(0, 7)) == "file://";
}

// from must not be empty. The search goes on behind the inserted text, so a replacement that
// contains from is not replaced again.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

// The name is appended both to the manifest's web folder and to the local update folder. Without
// slashes and without a leading dot it can name neither another folder nor "..".
bool IsSafePackageFileName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Returns -1 for anything but 1 to 18 digits, signs and blanks included. The largest accepted
// value, 999999999999999999, still fits int64_t, so the loop cannot overflow.
int64_t ParseInt64(const std::string& s) {
    if (s.empty() || s.size() > 18) return -1;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Keeps empty parts: "1..2" gives "1", "" and "2", and an empty text gives one empty part.
// IsValidVersion relies on this to refuse doubled or trailing dots.
std::vector<std::string> SplitDots(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Unlike ParseInt64 this never reports an error: a part that is missing, blank, too long or not a
// number counts as 0, so CompareVersions can order any two texts.
int64_t PartNumber(const std::vector<std::string>& parts, size_t i) {
    if (i >= parts.size()) return 0;
    std::string_view s = parts[i];
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (s.empty() || s.size() > 18) return 0;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}
} // namespace

std::string GetProgramVersion(const std::string&) {
    std::string v = AppVersion;
    // A suffix such as "-beta" is cut off: "2.1-beta" gives "2.1", a form IsValidVersion accepts.
    const size_t dash = v.find('-');
    if (dash != std::string::npos) v.resize(dash);
    return v;
}

bool IsValidVersion(const std::string& text) {
    const std::vector<std::string> parts = SplitDots(text);
    if (parts.size() < 2 || parts.size() > 4) return false;
    for (const std::string& p : parts) {
        if (p.empty() || p.size() > 9) return false;
        for (char c : p)
            if (c < '0' || c > '9') return false;
    }
    return true;
}

// Parts are compared as numbers, not as text: "1.10" is newer than "1.9" because 10 > 9, and "2.0"
// equals "2.0.0" because the absent third part is 0.
int8_t CompareVersions(const std::string& a, const std::string& b) {
    const std::vector<std::string> pa = SplitDots(a), pb = SplitDots(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const int64_t x = PartNumber(pa, i), y = PartNumber(pb, i);
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

std::string BuiltInUpdateKey() {
    return VELM_UPDATE_PUBLIC_KEY;
}

void SetUpdateOverrides(const std::string& versionUrl, const std::string& manifestUrl,
                        const std::string& publicKeyHex) {
    TOverrides& o = Overrides();
    std::lock_guard lock(o.Mutex);
    o.VersionUrl = versionUrl;
    o.ManifestUrl = manifestUrl;
    o.PublicKey = publicKeyHex;
}

namespace {
// Picks the first non-empty source: the override, then the environment variable, then the web site
// with path appended. The member pointer selects which override is meant. The lock covers only the
// copy of that text, not the environment lookup.
std::string OverrideOr(std::string TOverrides::*field, const char* env, const std::string& path) {
    {
        TOverrides& o = Overrides();
        std::lock_guard lock(o.Mutex);
        if (!(o.*field).empty()) return o.*field;
    }
    if (env) {
        std::string value = GetEnvUtf8(env);
        if (!value.empty()) return value;
    }
    return std::string(AppWebSite) + path;
}
} // namespace

std::string UpdateVersionUrl() {
    return OverrideOr(&TOverrides::VersionUrl, "VELM_UPDATE_URL", "/verzio.txt");
}

std::string UpdateManifestUrl() {
    return OverrideOr(&TOverrides::ManifestUrl, "VELM_UPDATE_MANIFEST_URL", "/downloads/velm_update.txt");
}

std::string UpdateDownloadPage() {
    return std::string(AppWebSite) + "/#letoltes";
}

bool ReadLocalUrlFile(const std::string& url, std::string& data, int64_t maxBytes) {
    data.clear();
    std::string path = url.substr(std::min<size_t>(7, url.size()));
    if (path.size() >= 3 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
    std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    // A negative limit must be turned away before the buffer is made, since the cast to size_t
    // would turn it into a huge size.
    if (!f || maxBytes < 0) return false;
    std::string buf(static_cast<size_t>(std::min<int64_t>(maxBytes, 1 << 20)), '\0');
    while (static_cast<int64_t>(data.size()) < maxBytes) {
        // The file is read in blocks of at most 1 MiB, and the last request shrinks to what is
        // left of maxBytes, so data never grows past the limit. Reaching the limit is not an
        // error: the text is simply cut there.
        const size_t want = static_cast<size_t>(std::min<int64_t>(maxBytes - data.size(), buf.size()));
        const size_t n = std::fread(buf.data(), 1, want, f.get());
        data.append(buf.data(), n);
        if (n < want) {
            // A short read means either the end of the file or an error. Only ferror tells them
            // apart, and on an error the part already read is dropped.
            if (std::ferror(f.get())) {
                data.clear();
                return false;
            }
            break;
        }
    }
    return true;
}

bool FetchUrlText(const std::string& url, int32_t maxLen, int32_t timeoutSeconds, std::string& text) {
    text.clear();
    // Both branches ask for maxLen + 1 bytes, which would overflow for INT32_MAX.
    if (maxLen < 0 || maxLen == INT32_MAX) return false;
    bool ok = false;
    if (StartsWithFileScheme(url)) {
        ok = ReadLocalUrlFile(url, text, int64_t(maxLen) + 1);
    } else {
        int32_t status = 0;
        ok = HttpGet("GET", url, "", "", "", timeoutSeconds, maxLen + 1, text, status) && status >= 200 &&
             status <= 299;
    }
    // The extra byte exposes a text that is too long: with maxLen 4096 a reply of 4097 bytes is
    // refused, not silently cut to a valid-looking beginning.
    if (!ok || text.size() > static_cast<size_t>(maxLen)) {
        text.clear();
        return false;
    }
    return true;
}

bool FetchLatestVersion(std::string& version, int32_t timeoutSeconds) {
    version.clear();
    const std::string url = UpdateVersionUrl();
    std::string text;
    if (StartsWithFileScheme(url)) {
        if (!ReadLocalUrlFile(url, text, 1024)) return false;
    } else {
        int32_t status = 0;
        if (!HttpGet("GET", url, "", "", "", timeoutSeconds, 1024, text, status) || status < 200 ||
            status > 299)
            return false;
    }
    // A UTF-8 byte order mark in front of the number would make IsValidVersion fail. Only the
    // first line counts, and later lines may hold anything.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    text = Trim(text.substr(0, text.find('\n')));
    if (!IsValidVersion(text)) return false;
    version = text;
    return true;
}

// Fills manifest only when everything checks out; on failure it is left at its defaults. The
// general error text is set first, so the plain "return false" exits need not repeat it; a
// signature failure replaces it and success clears it.
bool VerifyUpdateManifest(const std::string& raw, TUpdateManifest& manifest, std::string& error) {
    error = "A frissítés leírása hibás.";
    manifest = TUpdateManifest();
    // Line ends are unified before the check, so the signature is over the text with "\n" ends and
    // a copy saved with "\r\n" still verifies.
    const std::string text = ReplaceAll(raw, "\r\n", "\n");
    const size_t sigAt = text.find("\nsig=");
    if (!text.starts_with("VELM-UPDATE 1\n") || sigAt == std::string::npos) return false;
    // The signed part runs up to and including the line end before "sig=", hence + 1; the digits
    // start after the five characters of "\nsig=". Whatever follows the signature becomes part of
    // sigHex and makes DecodeHex fail.
    const std::string signedText = text.substr(0, sigAt + 1);
    const std::string sigHex = Trim(std::string_view(text).substr(sigAt + 5));
    std::string keyHex;
    {
        TOverrides& o = Overrides();
        std::lock_guard lock(o.Mutex);
        keyHex = o.PublicKey;
    }
    if (keyHex.empty()) keyHex = BuiltInUpdateKey();
    std::vector<unsigned char> sig, key;
    if (!DecodeHex(sigHex, 64, sig) || !DecodeHex(keyHex, 32, key) || !Ed25519Verify(key, sig, signedText)) {
        error = "A frissítés aláírása érvénytelen.";
        return false;
    }
    TUpdateManifest m;
    // Skips the heading line. Fields are read from signedText alone, so no unsigned text reaches
    // the manifest. It always ends with "\n", so each search for a line end succeeds.
    size_t start = signedText.find('\n') + 1;
    while (start < signedText.size()) {
        const size_t end = signedText.find('\n', start);
        const std::string line = signedText.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return false;
        const std::string k = line.substr(0, eq), v = line.substr(eq + 1);
        // Unknown keys are ignored, so a manifest may carry further fields. If a key is repeated,
        // the last value wins.
        if (k == "version")
            m.version = v;
        else if (k == "file")
            m.file = v;
        else if (k == "size")
            m.size = ParseInt64(v);
        else if (k == "sha512")
            m.sha512 = LowerAscii(v);
    }
    // A size that is absent or unreadable is -1 here and fails the same test as 0.
    if (!IsValidVersion(m.version) || !IsSafePackageFileName(m.file) || m.size <= 0 || m.sha512.size() != 128)
        return false;
    manifest = m;
    error.clear();
    return true;
}

bool VerifyPackageFile(const std::string& data, const TUpdateManifest& manifest) {
    return static_cast<int64_t>(data.size()) == manifest.size && Sha512Hex(data) == manifest.sha512;
}

// Runs on a worker thread and blocks for as long as the downloads take. newVersion is set as soon
// as the manifest verifies, so a caller can name the version even when a later step fails.
bool DownloadAndStageUpdate(const std::string& programDir, const std::string& currentVersion,
                            std::string& newVersion, std::string& error) {
    newVersion.clear();
    const std::string manifestUrl = UpdateManifestUrl();
    std::string text;
    if (!FetchUrlText(manifestUrl, 4096, 15, text)) {
        error = "A frissítés leírása nem tölthető le (nincs hálózat, vagy a honlap nem érhető el).";
        return false;
    }
    TUpdateManifest m;
    if (!VerifyUpdateManifest(text, m, error)) return false;
    newVersion = m.version;
    if (CompareVersions(m.version, currentVersion) <= 0) {
        error =
            fmt::format("Az új változat frissítőcsomagja még nem érhető el (a letölthető csomag: {}, a "
                        "jelenlegi verzió: {}). Próbálja meg később, vagy töltse le a telepítőt a honlapról.",
                        m.version, currentVersion);
        return false;
    }
    const std::string packageUrl = manifestUrl.substr(0, manifestUrl.rfind('/') + 1) + m.file;
    std::string data;
    // The signed size is also the download limit, so a longer reply is refused. INT32_MAX is left
    // out because FetchUrlText does not accept it.
    if (m.size >= INT32_MAX || !FetchUrlText(packageUrl, static_cast<int32_t>(m.size), 600, data)) {
        error = "A frissítőcsomag nem tölthető le: " + m.file;
        return false;
    }
    if (!VerifyPackageFile(data, m)) {
        error = "A letöltött frissítőcsomag sérült (a mérete vagy az ellenőrzőösszege eltér).";
        return false;
    }
    if (!IsFolderWritable(programDir)) {
        error = "A programmappa nem írható: " + programDir;
        return false;
    }
    // Held from writing the package until it is deleted. StageUpdatePackage takes the same lock
    // again, which only raises the count within this process.
    if (!AcquireUpdateLock(programDir)) {
        error = "A program egy másik példánya éppen frissítést tölt le.";
        return false;
    }
    const std::string packageFile = UpdateFolder(programDir) + m.file;
    std::string writeError;
    bool ok = WriteFileAtomic(packageFile, data, writeError);
    // Frees the package's memory before unpacking starts; the file on disk is enough from here on.
    std::string().swap(data);
    if (!ok) {
        error = "A frissítőcsomag nem menthető: " + writeError;
    } else {
        error.clear();
        ok = StageUpdatePackage(packageFile, programDir, m.version, error);
    }
    // The package goes whether staging worked or not, and before the lock is released, so it
    // cannot hit a file another instance has just begun to write.
    std::remove(packageFile.c_str());
    ReleaseUpdateLock(programDir);
    return ok;
}

namespace {
// Runs work on a thread of its own and queues done on the GUI thread; the call is dropped when
// the owner went or the program is closing.
template <class TWork> void RunUpdateThread(std::weak_ptr<void> ownerLife, TWork work) {
    std::thread([ownerLife = std::move(ownerLife), work = std::move(work)]() mutable {
        std::function<void()> done = work();
        // The address only identifies the owner for QueueAsyncCall. The temporary shared pointer
        // ends with this statement, so the thread does not keep the owner alive.
        const void* key = ownerLife.lock().get();
        if (!key) return;
        QueueAsyncCall(key, [ownerLife, done = std::move(done)] {
            // Tested again when the call runs, because the owner may have gone or closing may have
            // begun while it waited in the queue.
            if (!UpdateCallbacksDisabled() && !ownerLife.expired()) done();
        });
    }).detach();
}
} // namespace

void TUpdateCheckThread(std::weak_ptr<void> ownerLife, TUpdateCheckDone onDone) {
    RunUpdateThread(std::move(ownerLife), [onDone = std::move(onDone)]() -> std::function<void()> {
        std::string version;
        bool ok = false;
        // An exception that left a detached thread would end the program, so a failure here
        // becomes ok = false and still reaches onDone.
        try {
            ok = FetchLatestVersion(version, 10);
        } catch (...) {
            ok = false;
        }
        return [onDone, version, ok] {
            if (onDone) onDone(version, ok);
        };
    });
}

void TUpdateDownloadThread(std::weak_ptr<void> ownerLife, const std::string& programDir,
                           const std::string& currentVersion, TUpdateDownloadDone onDone) {
    // The texts are captured by value: the thread outlives this call, and references to the
    // caller's strings would dangle.
    RunUpdateThread(std::move(ownerLife),
                    [programDir, currentVersion, onDone = std::move(onDone)]() -> std::function<void()> {
                        std::string newVersion, error;
                        bool ok = false;
                        try {
                            ok = DownloadAndStageUpdate(programDir, currentVersion, newVersion, error);
                        } catch (const std::exception& e) {
                            ok = false;
                            error = ExceptionText(e);
                        }
                        return [onDone, ok, newVersion, error] {
                            if (onDone) onDone(ok, newVersion, error);
                        };
                    });
}

void DisableUpdateCallbacks() {
    Closing = true;
}

bool UpdateCallbacksDisabled() {
    return Closing;
}

void AllowUpdateCallbacks() {
    Closing = false;
}

std::string WebSiteHost(const std::string& url) {
    std::string host = url;
    const size_t scheme = host.find("://");
    if (scheme != std::string::npos) host.erase(0, scheme + 3);
    return host.substr(0, host.find('/'));
}
