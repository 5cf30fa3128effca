// The update manifest and version text. An input without a signature line is signed here with a
// key of the run's own (given as the self-test's key), so the fields behind the signature are
// reached too.
#include "app/uUpdateCheck.h"

#include <openssl/evp.h>

#include <string>
#include <vector>

namespace {
EVP_PKEY* RunKey() {
    // The key is made once and kept until the process ends. Sign and the public half registered
    // below must come from the same pair, or no signature made here would verify.
    static EVP_PKEY* key = [] {
        EVP_PKEY* k = nullptr;
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &k);
        EVP_PKEY_CTX_free(ctx);
        return k;
    }();
    return key;
}

// Two lower-case digits for each byte, high half first: 0xA7 gives "a7".
std::string Hex(const unsigned char* p, size_t n) {
    static const char* const digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// Ed25519 hashes the message itself, so the digest argument must stay null and the whole text goes
// through one call. The 64-byte signature becomes 128 hex digits.
std::string Sign(const std::string& text) {
    unsigned char sig[64];
    size_t len = sizeof sig;
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    EVP_DigestSignInit(md, nullptr, nullptr, nullptr, RunKey());
    EVP_DigestSign(md, sig, &len, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    EVP_MD_CTX_free(md);
    return Hex(sig, len);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool keySet = [] {
        unsigned char raw[32];
        size_t len = sizeof raw;
        EVP_PKEY_get_raw_public_key(RunKey(), raw, &len);
        SetUpdateOverrides("", "", Hex(raw, len));
        return true;
    }();
    (void)keySet;
    std::string text(reinterpret_cast<const char*>(data), size);
    (void)IsValidVersion(text);
    (void)CompareVersions(text, "1.8.0");
    // The pattern includes the newline before "sig=", so an input that begins with "sig=" is still
    // signed here.
    if (text.find("\nsig=") == std::string::npos) {
        if (!text.empty() && text.back() != '\n') text += '\n';
        std::string normalised;
        // Drops the CR of each CRLF pair and keeps a lone CR: "a\r\nb\n" is signed as "a\nb\n".
        // The signature covers the text up to its own line, not that line.
        for (size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) normalised += text[i];
        text = normalised + "sig=" + Sign(normalised);
    }
    TUpdateManifest manifest;
    std::string error;
    if (VerifyUpdateManifest(text, manifest, error)) (void)VerifyPackageFile(std::string(), manifest);
    return 0;
}
