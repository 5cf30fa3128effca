/*
 * Builds a throwaway certificate hierarchy in memory with OpenSSL and saves it as PEM. The
 * constructor creates the CA key and its self-signed certificate, which the object holds until it
 * ends. Each server request then makes a fresh key, has the CA sign a certificate for it and
 * writes both out. One routine builds both kinds of certificate: a null issuer means self-signed.
 */
#pragma once
// Certificates made in the test: a CA and server certificates it signs, for the loopback TLS
// server. Written as PEM files into a folder the test owns.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <string>

class TestCertificates {
public:
    // A CA ("ca.pem") in folder.
    explicit TestCertificates(const std::string& folder) : folder_(folder) {
        caKey_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        ca_ = Make(caKey_, "VELM Test CA", nullptr, nullptr, "critical,CA:TRUE", "");
        WritePem(CaFile(), ca_, nullptr);
    }
    ~TestCertificates() {
        X509_free(ca_);
        EVP_PKEY_free(caKey_);
    }
    // The object owns raw OpenSSL pointers, so a copy would free them a second time.
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    std::string CaFile() const { return folder_ + "/ca.pem"; }
    // A server certificate for subjectAltName (e.g. "IP:127.0.0.1"), signed by the CA, written as
    // name.crt (the certificate and the CA) and name.key; false when anything failed.
    bool MakeServer(const std::string& name, const std::string& altName) const {
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        X509* cert = Make(key, "VELM Test Server", ca_, caKey_, "CA:FALSE", altName);
        // The leaf goes before the CA, the order SSL_CTX_use_certificate_chain_file reads. A null
        // certificate stops the chain before a file is opened.
        const bool ok = cert && WritePem(folder_ + "/" + name + ".crt", cert, ca_) &&
                        WriteKey(folder_ + "/" + name + ".key", key);
        X509_free(cert);
        EVP_PKEY_free(key);
        return ok;
    }

private:
    static bool AddExt(X509* cert, X509* issuer, int nid, const std::string& value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // Without an issuer the certificate stands as its own, as for the CA. The context is what
        // "hash" and "keyid:always" take their keys from.
        X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        if (!ext) return false;
        // X509_add_ext stores a copy, so the extension is freed here either way.
        const bool ok = X509_add_ext(cert, ext, -1) == 1;
        X509_EXTENSION_free(ext);
        return ok;
    }
    static X509* Make(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey,
                      const std::string& basic, const std::string& altName) {
        // Shared by every object in the process, so serials keep rising: with one object, the CA
        // gets 1 and its first server 2.
        static long serial = 1;
        X509* cert = X509_new();
        // The field counts from zero: 2 means X.509 v3, which extensions require.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
        // Valid from an hour ago until a day from now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        // This points into the certificate: the CN lands there directly, and must be in place
        // before a self-signed certificate copies the name as its issuer.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
        // The "hash" identifier is computed from the public key set above.
        bool ok = AddExt(cert, issuer, NID_basic_constraints, basic) &&
                  AddExt(cert, issuer, NID_subject_key_identifier, "hash");
        // Copies the issuer's subject key identifier, which the CA received from the step above.
        if (issuer) ok = ok && AddExt(cert, issuer, NID_authority_key_identifier, "keyid:always");
        ok = ok &&
             AddExt(cert, issuer, NID_key_usage,
                    issuer ? "critical,digitalSignature,keyEncipherment" : "critical,keyCertSign,cRLSign");
        if (!altName.empty()) ok = ok && AddExt(cert, issuer, NID_subject_alt_name, altName);
        // Signing comes last because the signature covers the names, dates and extensions.
        if (!ok || X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) <= 0) {
            X509_free(cert);
            return nullptr;
        }
        return cert;
    }
    static bool WritePem(const std::string& path, X509* cert, X509* chain) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        bool ok = PEM_write_X509(f, cert) == 1;
        if (chain) ok = ok && PEM_write_X509(f, chain) == 1;
        std::fclose(f);
        return ok;
    }
    static bool WriteKey(const std::string& path, EVP_PKEY* key) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        // No cipher is given, so the key is written unencrypted and loads without a passphrase.
        const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        std::fclose(f);
        return ok;
    }

    std::string folder_;
    EVP_PKEY* caKey_ = nullptr;
    X509* ca_ = nullptr;
};
