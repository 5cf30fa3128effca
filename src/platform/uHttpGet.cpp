/*
 * Performs one blocking HTTP request per call on a fresh libcurl handle. HttpGet counts the call
 * and resets the outputs, then Perform checks the header text and scheme, sets the options and
 * runs the transfer while WriteBody appends the body to the caller's string. The call counter and
 * the test CA path are shared between threads, the first as an atomic, the second behind a mutex.
 */
#include "platform/uHttpGet.h"

#include "model/uText.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace {
constexpr size_t kMaxHeaderLines = 32;
constexpr long kMaxConnectMs = 10000;
constexpr const char* kDefaultAgent = "zidod/1.0";

struct TCurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct TSlistFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::mutex& TestCaMutex() {
    static std::mutex m;
    return m;
}
// Read and written only while TestCaMutex is held.
std::string& TestCaFile() {
    static std::string file;
    return file;
}

// curl's global set-up must run once before the handles are used, and concurrent first callers
// wait here until it is done.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The header text's lines; false for a line without a name, with a NUL, or too many lines.
bool ParseHeaderLines(const std::string& text, std::vector<std::string>& lines, std::string& agent) {
    agent = kDefaultAgent;
    size_t count = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(std::string_view(text).substr(start, end - start));
        start = end + 1;
        // CR LF yields an empty piece between its two characters; it is skipped and does not count
        // towards the limit.
        if (line.empty()) continue;
        const size_t colon = line.find(':');
        // A NUL would cut the line short when it is later passed to curl as a C string.
        if (colon == std::string::npos || colon == 0 || line.find('\0') != std::string::npos) return false;
        if (SameTextAscii(Trim(std::string_view(line).substr(0, colon)), "User-Agent"))
            agent = Trim(std::string_view(line).substr(colon + 1));
        else
            lines.push_back(line);
        // User-Agent lines count too: the 32nd line passes, the 33rd fails the whole text.
        if (++count > kMaxHeaderLines) return false;
    }
    return true;
}

struct TSink {
    std::string* Data;
    size_t Max; // 0: no limit
    bool Full = false;
};

// curl takes a return value other than the number of bytes offered as a write error and ends the
// transfer. With Max 10, 8 bytes held and 5 offered, 2 are appended and 2 returned. Had just 2
// been offered, returning 2 would mean success, so the error code is returned instead. Full lets
// Perform tell this intended stop from a real failure.
size_t WriteBody(char* p, size_t size, size_t n, void* user) {
    auto* sink = static_cast<TSink*>(user);
    const size_t bytes = size * n;
    size_t take = bytes;
    if (sink->Max > 0) take = std::min(take, sink->Max - sink->Data->size());
    sink->Data->append(p, take);
    if (sink->Max > 0 && sink->Data->size() >= sink->Max) {
        sink->Full = true;
        return take == bytes ? CURL_WRITEFUNC_ERROR : take; // stop reading: the limit is reached
    }
    return bytes;
}

bool Perform(const std::string& method, const std::string& url, const std::string& body,
             const std::string& contentType, const std::string& headers, int32_t timeoutSeconds,
             int32_t maxBytes, std::string& data, int32_t& statusCode) {
    std::vector<std::string> lines;
    std::string agent;
    if (!ParseHeaderLines(headers, lines, agent)) return false;
    const bool https = StartsTextAscii("https://", url);
    if (!https && !StartsTextAscii("http://", url)) return false;
    InitCurlOnce();
    std::unique_ptr<CURL, TCurlFree> curl(curl_easy_init());
    if (!curl) return false;
    CURL* c = curl.get();
    std::unique_ptr<curl_slist, TSlistFree> list;
    auto add = [&list](const std::string& line) {
        // The append returns the list's head, usually the same pointer as before, so ownership is
        // released before the reset; resetting alone would free the list still in use. On failure
        // the old list stays owned.
        curl_slist* next = curl_slist_append(list.get(), line.c_str());
        if (next) {
            list.release();
            list.reset(next);
        }
        return next != nullptr;
    };
    if (!contentType.empty() && !add("Content-Type: " + contentType)) return false;
    for (const std::string& line : lines)
        if (!add(line)) return false;
    // An empty Expect keeps curl from waiting for "100 Continue" on a body.
    if (!body.empty() && !add("Expect:")) return false;

    // A timeout of 0 or less gives 1000 ms. Connecting may use at most 10 seconds of the whole:
    // with 30 seconds asked, the limits are 10000 and 30000 ms.
    const long deadlineMs = long(std::max(timeoutSeconds, int32_t(1))) * 1000;
    TSink sink{&data, maxBytes > 0 ? size_t(maxBytes) : 0};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which would not suit calls from several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    std::string caFile;
    {
        // The path is copied so that the lock is not held during the transfer.
        std::lock_guard lock(TestCaMutex());
        caFile = TestCaFile();
    }
    if (!caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, std::min(deadlineMs, kMaxConnectMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, deadlineMs);
    // A Content-Type or User-Agent alone leaves lines empty, so such a request still follows
    // redirects.
    if (lines.empty()) {
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    } else {
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    }
    if (list) curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
    if (!body.empty()) {
        // curl keeps only the pointer, so body must live until the transfer ends; the explicit
        // size lets it contain NULs.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    }
    // Setting post fields turns the request into a POST, so even a GET needs its name set when it
    // carries a body.
    if (method != "GET" || !body.empty()) curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = curl_easy_perform(c);
    // A write error counts as success only when the sink stopped at its limit.
    if (rc != CURLE_OK && !(rc == CURLE_WRITE_ERROR && sink.Full)) return false;
    long status = 0;
    if (curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status <= 0) return false;
    statusCode = int32_t(status);
    return true;
}
std::atomic<int64_t> CallCount{0};

} // namespace

bool HttpGet(const std::string& method, const std::string& url, const std::string& body,
             const std::string& contentType, const std::string& headers, int32_t timeoutSeconds,
             int32_t maxBytes, std::string& data, int32_t& statusCode) {
    ++CallCount;
    // WriteBody appends and subtracts the size already held from the limit, so the string must
    // start empty.
    data.clear();
    statusCode = 0;
    if (Perform(method, url, body, contentType, headers, timeoutSeconds, maxBytes, data, statusCode))
        return true;
    // A transfer that broke off may have left part of a body behind.
    data.clear();
    statusCode = 0;
    return false;
}

bool HttpGet(const std::string& method, const std::string& url, const std::string& body,
             const std::string& contentType, int32_t timeoutSeconds, int32_t maxBytes, std::string& data,
             int32_t& statusCode) {
    return HttpGet(method, url, body, contentType, std::string(), timeoutSeconds, maxBytes, data, statusCode);
}

void HttpTrustTestCaFile(const std::string& pemFile) {
    std::lock_guard lock(TestCaMutex());
    TestCaFile() = pemFile;
}

int64_t HttpGetCalls() {
    return CallCount.load();
}
