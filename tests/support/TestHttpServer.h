#pragma once
// A small HTTP/1.1 server for tests: it listens on 127.0.0.1 on an ephemeral port, serves scripted
// routes (body, status, extra headers, a delay, or a connection held open without an answer) and
// records each request's path and headers. It answers at most MaxRequests requests and stops when
// the object goes (never after a length of time: on a loaded machine a test's requests may come
// late). UseTls makes it an https server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestHttpServer {
public:
    struct Route {
        int32_t Status = 200;
        std::string Body;
        std::string Headers; // extra lines, each ending in CR LF
        int32_t DelayMs = 0;
        bool Hold = false; // read the request, never answer
    };
    struct Request {
        std::string Path;    // with the query
        std::string Headers; // the header lines as received
        std::string Header(const std::string& name) const {
            const std::string full = "\r\n" + Headers + "\r\n";
            const size_t p = Lower(full).find("\r\n" + Lower(name) + ":");
            if (p == std::string::npos) return {};
            const size_t start = p + 3 + name.size();
            std::string v = full.substr(start, full.find("\r\n", start) - start);
            while (!v.empty() && v.front() == ' ') v.erase(0, 1);
            return v;
        }
    };

    size_t MaxRequests = 64;

    TestHttpServer() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 16);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        Port = ntohs(a.sin_port);
    }
    ~TestHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(fd_);
        if (tls_) SSL_CTX_free(tls_);
    }
    // Serves https with the PEM certificate chain and key; call before Start.
    bool UseTls(const std::string& certChainFile, const std::string& keyFile) {
        // SSL_write to a client that hung up (a refused certificate) raises SIGPIPE, which would end
        // the test program: the error return is what the server wants.
        std::signal(SIGPIPE, SIG_IGN);
        tls_ = SSL_CTX_new(TLS_server_method());
        return tls_ && SSL_CTX_use_certificate_chain_file(tls_, certChainFile.c_str()) == 1 &&
               SSL_CTX_use_PrivateKey_file(tls_, keyFile.c_str(), SSL_FILETYPE_PEM) == 1;
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Routes are matched by the path before any "?"; unknown paths give 404.
    void Serve(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(route);
    }
    void Start() {
        thread_ = std::thread([this] { Run(); });
    }
    std::string Url(const std::string& path) const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(Port) + path;
    }
    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    uint16_t Port = 0;

private:
public:
    static std::string Lower(std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

private:
    // Waits for fd to be readable while the server lives.
    bool WaitReadable(int fd) const {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    void Pause(int32_t ms) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stop_ && std::chrono::steady_clock::now() < until) poll(nullptr, 0, 10);
    }
    // One accepted connection, plain or TLS.
    struct Conn {
        int Fd;
        SSL* Tls = nullptr;
        ssize_t Recv(char* buf, size_t n) const {
            if (!Tls) return recv(Fd, buf, n, 0);
            const int r = SSL_read(Tls, buf, int(n));
            return r > 0 ? r : -1;
        }
        bool Pending() const { return Tls && SSL_pending(Tls) > 0; }
    };
    static void SendAll(const Conn& c, const std::string& s) {
        size_t done = 0;
        while (done < s.size()) {
            const ssize_t n = c.Tls ? SSL_write(c.Tls, s.data() + done, int(s.size() - done))
                                    : send(c.Fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += size_t(n);
        }
    }

    void Run() {
        size_t served = 0;
        while (served < MaxRequests && WaitReadable(fd_)) {
            const int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            Conn conn{c};
            if (tls_) {
                timeval tv{2, 0}; // a client that refuses the certificate ends the handshake early
                setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
                conn.Tls = SSL_new(tls_);
                SSL_set_fd(conn.Tls, c);
                if (SSL_accept(conn.Tls) == 1) {
                    Handle(conn);
                    SSL_shutdown(conn.Tls);
                } else {
                    ++handshakeFailures_;
                }
                SSL_free(conn.Tls);
            } else {
                Handle(conn);
            }
            close(c);
            ++served;
        }
    }

    void Handle(const Conn& c) {
        std::string in;
        char buf[4096];
        while (in.find("\r\n\r\n") == std::string::npos && in.size() < 65536 &&
               (c.Pending() || WaitReadable(c.Fd))) {
            const ssize_t n = c.Recv(buf, sizeof buf);
            if (n <= 0) return;
            in.append(buf, size_t(n));
        }
        const size_t lineEnd = in.find("\r\n");
        if (lineEnd == std::string::npos) return;
        Request r;
        const std::string line = in.substr(0, lineEnd);
        const size_t s1 = line.find(' '), s2 = line.rfind(' ');
        if (s1 == std::string::npos || s2 <= s1) return;
        r.Path = line.substr(s1 + 1, s2 - s1 - 1);
        const size_t headEnd = in.find("\r\n\r\n");
        r.Headers =
            in.substr(lineEnd + 2, headEnd == std::string::npos ? std::string::npos : headEnd - lineEnd - 2);
        Route route;
        route.Status = 404;
        route.Body = "not found";
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
            auto it = routes_.find(r.Path.substr(0, r.Path.find('?')));
            if (it != routes_.end()) route = it->second;
        }
        if (route.Hold) {
            while (!stop_) Pause(20);
            return;
        }
        if (route.DelayMs > 0) Pause(route.DelayMs);
        SendAll(c, "HTTP/1.1 " + std::to_string(route.Status) +
                       " X\r\nContent-Length: " + std::to_string(route.Body.size()) +
                       "\r\nConnection: close\r\n" + route.Headers + "\r\n" + route.Body);
    }

public:
    // Connections whose TLS handshake failed (the client refused the certificate).
    int HandshakeFailures() const { return handshakeFailures_; }

private:
    int fd_ = -1;
    SSL_CTX* tls_ = nullptr;
    std::atomic<int> handshakeFailures_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<Request> requests_;
};
