/*
 * Makes a throwaway key in memory and produces with it what an update check consumes: the public
 * half and signatures as lowercase hex, a signed manifest, and the private key as a PEM file.
 * Every object has its own key, so a signature verifies only against PublicHex of the same object.
 */
#pragma once
// An Ed25519 key pair made in the test, signing update manifests as a release would.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <string>

class TestSigningKey {
public:
    TestSigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~TestSigningKey() { EVP_PKEY_free(key_); }
    TestSigningKey(const TestSigningKey&) = delete;
    TestSigningKey& operator=(const TestSigningKey&) = delete;

    std::string PublicHex() const {
        unsigned char raw[32];
        size_t len = sizeof raw;
        EVP_PKEY_get_raw_public_key(key_, raw, &len);
        return Hex(raw, len);
    }
    // The 128 hexadecimal digits of the signature of text.
    std::string SignHex(const std::string& text) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        unsigned char sig[64];
        size_t len = sizeof sig;
        // The digest stays null because Ed25519 hashes the message itself; it also signs in one
        // call, without separate updates.
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_);
        EVP_DigestSign(ctx, sig, &len, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        EVP_MD_CTX_free(ctx);
        return Hex(sig, len);
    }
    // A complete manifest: the header, the lines, and the signature line.
    std::string Manifest(const std::string& lines) const {
        // The signature covers the header and lines with their newlines, not the sig line, so
        // lines must end in a newline.
        const std::string text = "VELM-UPDATE 1\n" + lines;
        return text + "sig=" + SignHex(text) + "\n";
    }
    bool WritePrivatePem(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        const bool ok = PEM_write_PrivateKey(f, key_, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        std::fclose(f);
        return ok;
    }
    static std::string Hex(const unsigned char* p, size_t n) {
        static const char digits[] = "0123456789abcdef";
        std::string s;
        for (size_t i = 0; i < n; ++i) {
            // High half first: 0xA7 gives "a", then "7".
            s += digits[p[i] >> 4];
            s += digits[p[i] & 15];
        }
        return s;
    }

private:
    EVP_PKEY* key_;
};
