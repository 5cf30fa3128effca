/*
 * Produces the two parts of a release: a zip of an install tree, and a manifest text with a
 * package's name, size, hash and signature. MakeSignedManifest reads the package back from disk,
 * so the zip has to be finished first, and a package changed afterwards no longer matches its
 * manifest. Both functions share no state and return false with error filled on failure.
 */
#include "app/uUpdateRelease.h"

#include "model/uFiles.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Two lowercase digits a byte, no separators: the bytes 10 and 255 give "0aff".
std::string Hex(const unsigned char* p, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += fmt::format("{:02x}", p[i]);
    return s;
}
} // namespace

bool ZipInstallTree(const std::string& folder, const std::string& zipPath, std::string& error) {
    std::error_code ec;
    std::vector<fs::path> entries;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec)) {
            error = "Symbolic link in the install tree: " + it->path().string();
            return false;
        }
        entries.push_back(it->path());
    }
    // A failed step of the walk also ends the loop, so only ec tells a complete list from a
    // partial one.
    if (ec) {
        error = ec.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the entry order repeatable and puts a folder
    // before its contents.
    std::sort(entries.begin(), entries.end());
    int zerr = 0;
    zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!z) {
        error = "Cannot create " + zipPath;
        return false;
    }
    for (const fs::path& p : entries) {
        const std::string rel = p.lexically_relative(folder).generic_string();
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) continue;
        zip_int64_t i = -1;
        if (S_ISDIR(st.st_mode)) {
            i = zip_dir_add(z, (rel + "/").c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* s = zip_source_file(z, p.c_str(), 0, 0);
            if (s) i = zip_file_add(z, rel.c_str(), s, ZIP_FL_ENC_UTF_8);
            // zip_file_add takes over the source only on success; after a failure it is still ours
            // to free.
            if (i < 0 && s) zip_source_free(s);
        }
        // The Unix mode goes into the upper 16 bits: an executable of mode 0100755 (0x81ED) gives
        // 0x81ED0000.
        if (i < 0 || zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                                      static_cast<zip_uint32_t>(st.st_mode) << 16) != 0) {
            error = std::string(zip_strerror(z)) + ": " + rel;
            zip_discard(z);
            return false;
        }
    }
    // libzip reads the files and writes the archive only here. A failed close leaves z open, and
    // its error text must be copied before zip_discard frees it.
    if (zip_close(z) != 0) {
        error = zip_strerror(z);
        zip_discard(z);
        return false;
    }
    return true;
}

bool MakeSignedManifest(const std::string& packagePath, const std::string& version,
                        const std::string& keyFile, std::string& manifest, std::string& error) {
    std::string data;
    if (!ReadFileBytes(packagePath, data)) {
        error = "Cannot read " + packagePath;
        return false;
    }
    std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(keyFile.c_str(), "rb"), std::fclose);
    EVP_PKEY* raw = f ? PEM_read_PrivateKey(f.get(), nullptr, nullptr, nullptr) : nullptr;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(raw, EVP_PKEY_free);
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        error = "Not an Ed25519 private key: " + keyFile;
        return false;
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int mdLen = 0;
    EVP_Digest(data.data(), data.size(), md, &mdLen, EVP_sha512(), nullptr);
    // The signature covers exactly this text, its last line break included; the sig line is added
    // after signing, so a verifier has to leave it out.
    const std::string text = "VELM-UPDATE 1\nversion=" + version +
                             "\nfile=" + std::string(BaseNameOf(packagePath)) +
                             "\nsize=" + std::to_string(data.size()) + "\nsha512=" + Hex(md, mdLen) + "\n";
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char sig[64];
    size_t sigLen = sizeof sig;
    // Ed25519 takes no separate digest, hence the null type, and signs the text in one call.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), sig, &sigLen, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size()) != 1) {
        error = "Signing failed";
        return false;
    }
    manifest = text + "sig=" + Hex(sig, sigLen) + "\n";
    return true;
}
