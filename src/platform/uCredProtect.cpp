/*
 * Turns a password into its stored text and back. Both directions get the user's key through
 * UserKey, but only ProtectSecretText lets it make a missing key file; the key sits in a TKeyGuard
 * for the length of the call. Encrypt and Decrypt share one byte layout, nonce then ciphertext
 * then tag, so a change to either must be matched in the other and needs a new prefix, or texts
 * already stored become unreadable.
 */
#include "platform/uCredProtect.h"

#include "model/uAppPaths.h"
#include "model/uBase64.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16;
constexpr const char* kPrefix = "2:";

using TKey = std::array<unsigned char, kKeySize>;

struct TCipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using TCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, TCipherCtxFree>;

// Wipes the key from memory when it goes out of scope.
struct TKeyGuard {
    TKey Key{};
    ~TKeyGuard() { OPENSSL_cleanse(Key.data(), Key.size()); }
};

// Succeeds only when the file holds exactly n bytes: after reading them it asks for one more and
// expects end of file. A short read continues where it stopped, and an interrupted one is
// repeated.
bool ReadExact(int fd, unsigned char* p, size_t n) {
    size_t done = 0;
    while (done < n) {
        const ssize_t r = read(fd, p + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += size_t(r);
    }
    unsigned char extra;
    return read(fd, &extra, 1) == 0;
}

// The key of an existing key file: a regular file of exactly the key size, owned by this user and
// open to nobody else.
bool ReadKeyFile(const std::string& fileName, TKey& key) {
    // O_NOFOLLOW refuses a symbolic link in place of the file. The checks then use fstat on the
    // open descriptor, so they judge the same file that is read, even if the name is changed
    // meanwhile.
    const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    // The mask 077 covers the group's and others' bits: mode 0600 leaves 0 and passes, 0640 leaves
    // 040 and is refused.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
              (st.st_mode & 077) == 0 && st.st_size == off_t(kKeySize) && ReadExact(fd, key.data(), kKeySize);
    close(fd);
    return ok;
}

bool WriteAllFd(int fd, const unsigned char* p, size_t n) {
    size_t done = 0;
    while (done < n) {
        const ssize_t r = write(fd, p + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += size_t(r);
    }
    return true;
}

// Makes the key file with a fresh key. The key is written into a private temporary file and linked
// to its name, so that the file appears whole or not at all, and a key made at the same moment by
// another instance is never overwritten (that one is read instead).
bool CreateKeyFile(const std::string& fileName, TKey& key) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    std::filesystem::create_directories(folder, ec);
    TKey fresh{};
    if (RAND_bytes(fresh.data(), int(fresh.size())) != 1) return false;
    // The temporary file lies in the target folder because link cannot cross file systems.
    std::string tmp = (folder / ".kulcs_XXXXXX").string();
    const int fd = mkstemp(tmp.data()); // mode 0600
    if (fd < 0) return false;
    // The data is synced before the file gets its name, so a crash should not leave a named but
    // empty key file.
    const bool written =
        fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAllFd(fd, fresh.data(), fresh.size()) && fsync(fd) == 0;
    close(fd);
    // Unlike rename, link fails with EEXIST when the name is taken, which is what keeps another
    // instance's key in place.
    const bool linked = written && link(tmp.c_str(), fileName.c_str()) == 0;
    // errno is examined here because the unlink below may change it.
    const bool raced = written && !linked && errno == EEXIST;
    unlink(tmp.c_str());
    OPENSSL_cleanse(fresh.data(), fresh.size());
    // The key is read back from the named file even after our own link, so the winner and the
    // loser of a race end up with the same key and the file passes the usual checks.
    return (linked || raced) && ReadKeyFile(fileName, key);
}

bool UserKey(bool create, TKey& key) {
    const std::string fileName = SecretKeyFile();
    if (ReadKeyFile(fileName, key)) return true;
    std::error_code ec;
    // A key file that exists but was refused is left alone: replacing it would make every password
    // sealed under it unreadable. symlink_status looks at the name itself, so a dangling link
    // counts as existing too.
    if (!create || std::filesystem::exists(std::filesystem::symlink_status(fileName, ec))) return false;
    return CreateKeyFile(fileName, key);
}

bool Encrypt(const TKey& key, const std::string& plain, std::string& sealed) {
    unsigned char nonce[kNonceSize];
    // GCM must not use a nonce twice under one key, so each call draws a new one; sealing the same
    // password twice gives different texts.
    if (RAND_bytes(nonce, int(kNonceSize)) != 1) return false;
    TCipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return false;
    // An 8-byte password gives 12 + 8 + 16 = 36 bytes. GCM ciphertext is as long as the plain
    // text, so the tag's place is known in advance.
    std::string out(kNonceSize + plain.size() + kTagSize, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    std::copy(nonce, nonce + kNonceSize, o);
    int len = 0, fin = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), o + kNonceSize, &len,
                          reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), o + kNonceSize + len, &fin) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), o + kNonceSize + plain.size()) !=
            1)
        return false;
    sealed = std::move(out);
    return true;
}

bool Decrypt(const TKey& key, const std::string& sealed, std::string& plain) {
    // 28 bytes is the least that holds a nonce and a tag; it also keeps the subtraction below from
    // wrapping around.
    if (sealed.size() < kNonceSize + kTagSize) return false;
    const auto* s = reinterpret_cast<const unsigned char*>(sealed.data());
    const size_t n = sealed.size() - kNonceSize - kTagSize;
    TCipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return false;
    std::string out(n, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    std::array<unsigned char, kTagSize> tag{};
    std::copy(s + kNonceSize + n, s + sealed.size(), tag.begin());
    int len = 0, fin = 0;
    // The tag has to be set before the final call, which is the one that checks it. Until that
    // succeeds the decrypted bytes are unverified, so they stay in out and are wiped on failure.
    const bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), s) == 1 &&
                    EVP_DecryptUpdate(ctx.get(), o, &len, s + kNonceSize, int(n)) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) == 1 &&
                    EVP_DecryptFinal_ex(ctx.get(), o + len, &fin) == 1;
    if (!ok) {
        OPENSSL_cleanse(out.data(), out.size());
        return false;
    }
    plain = std::move(out);
    return true;
}
} // namespace

std::string SecretKeyFile() {
    return (std::filesystem::path(DefaultSettingsFile()).parent_path() / SecretKeyFileName).string();
}

std::string ProtectSecretText(const std::string& plain) {
    // Returns before UserKey, so an empty password does not create a key file.
    if (plain.empty()) return {};
    TKeyGuard k;
    std::string sealed;
    if (!UserKey(true, k.Key) || !Encrypt(k.Key, plain, sealed)) return {};
    return kPrefix + EncodeBase64(sealed);
}

bool UnprotectSecretText(const std::string& stored, std::string& plain) {
    plain.clear();
    if (stored.empty()) return true;
    // The 2 here and in substr below is the length of kPrefix; all three change together.
    if (stored.compare(0, 2, kPrefix) != 0) return false;
    std::string sealed;
    if (!DecodeBase64(std::string_view(stored).substr(2), sealed)) return false;
    TKeyGuard k;
    // No key is made here, since a new one could not open a text sealed earlier.
    return UserKey(false, k.Key) && Decrypt(k.Key, sealed, plain);
}
