#pragma once
// The one HTTP client: a synchronous request on libcurl with an overall deadline. Any thread; no
// state between calls, no messages of its own (callers word their errors).
//
// True when a response was received and its body read to the end, or to maxBytes (then cut to
// exactly maxBytes), whatever the status: a 404 is a successful call with that status. False, with
// empty data and status 0, for bad header text, a scheme other than http/https, no connection, a
// transfer error or the deadline. TLS peer and host are always verified, TLS 1.2 at least. With any
// header line besides User-Agent redirects are not followed (the caller sees the 3xx); otherwise
// up to 10 are, never from https to http.
#include <cstdint>
#include <string>

// headers: lines separated by CR, LF or CR LF, each "Name: value", at most 32; a User-Agent line
// sets the agent. timeoutSeconds below 1 counts as 1; maxBytes <= 0 means no limit.
bool HttpGet(const std::string& method, const std::string& url, const std::string& body,
             const std::string& contentType, const std::string& headers, int32_t timeoutSeconds,
             int32_t maxBytes, std::string& data, int32_t& statusCode);
bool HttpGet(const std::string& method, const std::string& url, const std::string& body,
             const std::string& contentType, int32_t timeoutSeconds, int32_t maxBytes, std::string& data,
             int32_t& statusCode);

// For tests only: the calls that follow also trust the CA certificates of this PEM file (empty:
// the system's store alone). Never taken from a file name of the settings or the environment.
void HttpTrustTestCaFile(const std::string& pemFile);

// The calls of HttpGet since the program started, any thread's: a run that must stay offline
// shows it by leaving the count alone.
int64_t HttpGetCalls();
