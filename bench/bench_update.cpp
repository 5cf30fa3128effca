// The update road on loopback only: HttpGet of a 100 MB body next to a bare libcurl transfer,
// VerifyPackageFile of 200 MB next to a bare EVP_Digest SHA-512, and staging a 5,000-file package
// next to a bare libzip extraction of the same archive.
#include "app/uUpdateCheck.h"
#include "app/uUpdatePackage.h"
#include "bench/BenchTiming.h"
#include "platform/uHttpGet.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TestZip.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A libcurl write callback: user is the string set as CURLOPT_WRITEDATA. It must return the full
// byte count, since libcurl takes any other number as a write error and aborts the transfer.
size_t Append(char* p, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(p, size * n);
    return size * n;
}

// EVP_Digest fills md and sets len to 64, the size of a SHA-512 digest, so the result is 128
// lowercase digits. It serves both as the manifest's expected hash and as the floor of the
// verification, so that floor includes the hex conversion.
std::string Sha512Hex(const std::string& data) {
    unsigned char md[64];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), md, &len, EVP_sha512(), nullptr);
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (unsigned int i = 0; i < len; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        s += digits[md[i] >> 4];
        s += digits[md[i] & 15];
    }
    return s;
}

// Every entry written to its file under dir; what the staging must at least do.
void BareExtract(const std::string& zipPath, const fs::path& dir) {
    int err = 0;
    zip_t* z = zip_open(zipPath.c_str(), ZIP_RDONLY, &err);
    std::vector<char> buf(1 << 16);
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const std::string name = zip_get_name(z, zip_uint64_t(i), 0);
        const fs::path target = dir / name;
        // Entry names carry a folder, such as d7/f57.txt, and O_CREAT makes only the file, so the
        // folder has to exist before the open.
        fs::create_directories(target.parent_path());
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // zip_fread returns 0 at the end of the entry and a negative number on an error; both end
        // the loop.
        for (zip_int64_t r; (r = zip_fread(f, buf.data(), buf.size())) > 0;)
            if (write(fd, buf.data(), size_t(r)) < 0) break;
        close(fd);
        zip_fclose(f);
    }
    // Closes the archive without writing anything back to it, as it was only read.
    zip_discard(z);
}
} // namespace

// Each comparison has its own block, so its large buffers and the server are gone before the next
// one starts.
int main() {
    // Comes before the server starts and before any transfer, because global initialisation should
    // be done ahead of other libcurl use.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // HttpGet against the bare libcurl transfer of the same body.
    {
        const std::string body(100u << 20, 'v');
        TestHttpServer server;
        server.Serve("/b", {200, body, "", 0, false});
        server.Start();
        std::string data;
        const auto [ms, floor] =
            MedianPairMs(5,
                         {nullptr,
                          [&] {
                              int32_t status = 0;
                              HttpGet("GET", server.Url("/b"), "", "", 600, 0, data, status);
                          }},
                         {nullptr, [&] {
                              // A new string for each run, so the floor also pays for growing a
                              // buffer to the whole body.
                              std::string got;
                              CURL* c = curl_easy_init();
                              // The temporary URL string may die after this call, because libcurl
                              // keeps its own copy of string options.
                              curl_easy_setopt(c, CURLOPT_URL, server.Url("/b").c_str());
                              curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Append);
                              curl_easy_setopt(c, CURLOPT_WRITEDATA, &got);
                              curl_easy_perform(c);
                              curl_easy_cleanup(c);
                          }});
        // The rate counts units of 2^20 bytes: 50 ms would print as 2000 MB/s. The word "whole"
        // rests on the length of the last body received, not on its content.
        std::printf(
            "HttpGet 100 MB: %.1f ms (%.0f MB/s), bare libcurl %.1f ms (%.0f MB/s), ratio %.2f (body %s)\n",
            ms, 100 / (ms / 1000), floor, 100 / (floor / 1000), ms / floor,
            data.size() == body.size() ? "whole" : "SHORT");
    }
    // VerifyPackageFile against a bare SHA-512.
    {
        std::string data(200u << 20, '\0');
        // The product is taken before the shift, and char keeps the low eight bits of the result.
        // So i = 1 gives 158, and i = 2 gives 316, which is stored as 60.
        for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 2654435761u >> 24);
        TUpdateManifest m;
        m.size = int64_t(data.size());
        // Hashed after the fill, so the manifest matches the very bytes that are verified and ok
        // is expected to be true.
        m.sha512 = Sha512Hex(data);
        bool ok = false;
        const auto [ms, floor] = MedianPairMs(5, {nullptr, [&] { ok = VerifyPackageFile(data, m); }},
                                              {nullptr, [&] { Sha512Hex(data); }});
        std::printf(
            "VerifyPackageFile 200 MB: %.1f ms (%.0f MB/s), bare EVP_Digest %.1f ms (%.0f MB/s), ratio %.2f "
            "(%s)\n",
            ms, 200 / (ms / 1000), floor, 200 / (floor / 1000), ms / floor, ok ? "verified" : "FAILED");
    }
    // Staging a 5,000-file package against a bare extraction.
    {
        std::vector<TestZipEntry> entries;
        // Spreads the files over 50 folders of 100 each, 10,000,000 bytes unpacked. Entry 57 is
        // d7/f57.txt and holds 2,000 times the letter f.
        for (int i = 0; i < 5000; ++i)
            entries.push_back({"d" + std::to_string(i % 50) + "/f" + std::to_string(i) + ".txt",
                               std::string(2000, char('a' + i % 26))});
        const std::string zip = (BenchFolder() / "pkg.zip").string();
        WriteTestZip(zip, entries);
        const fs::path prog = BenchFolder() / "prog", bare = BenchFolder() / "bare";
        // Only prog is made here; BareExtract creates bare along with the folders of its entries.
        fs::create_directories(prog);
        bool ok = false;
        // The first callable of each pair removes an output folder, prog/update or bare, so that
        // files from an earlier run do not stay in the way of the next.
        const auto [ms, floor] =
            MedianPairMs(5,
                         {[&] { DeleteFolderTree((prog / "update").string()); },
                          [&] {
                              std::string error;
                              ok = StageUpdatePackage(zip, prog.string(), "9.0", error);
                          }},
                         {[&] { fs::remove_all(bare); }, [&] { BareExtract(zip, bare); }});
        std::printf("Staging 5000 files: %.1f ms, bare libzip extraction %.1f ms, ratio %.2f (%s)\n", ms,
                    floor, ms / floor, ok ? "staged" : "FAILED");
    }
    return 0;
}
