/*
 * Runs HttpGet against local test servers and compares its result, status and body with what those
 * servers recorded. The return value tells whether a response arrived, not whether the status was
 * good, so a 404 still counts as success. A failed call leaves status 0 and an empty body. The
 * last test adds TLS servers whose certificates come from a CA that the client first does not
 * know.
 */
#include "platform/uHttpGet.h"

#include "support/TestCerts.h"
#include "support/TestHttpServer.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(HttpGet, HeaderTextAndSchemesAreCheckedBeforeAnythingIsSent) {
    TestHttpServer server;
    server.Serve("/a", {200, "body", "", 0, false});
    server.Serve("/r", {302, "", "Location: /a\r\n", 0, false});
    server.Start();
    std::string manyLines;
    for (int i = 0; i < 33; ++i) manyLines += "X-" + std::to_string(i) + ": v\r\n";
    // Both outputs start with leftover values so that a refused call has to clear them.
    std::string data = "x";
    int32_t status = 5;
    // The explicit length of 8 keeps the zero byte inside the last text; a plain literal would end
    // in front of it.
    for (const std::string& headers :
         {std::string("no colon"), std::string(": v"), manyLines, std::string("X-A: a\0b", 8)}) {
        EXPECT_FALSE(HttpGet("GET", server.Url("/a"), "", "", headers, 5, 0, data, status));
        EXPECT_EQ(status, 0);
        EXPECT_EQ(data, "");
    }
    EXPECT_FALSE(HttpGet("GET", "ftp://127.0.0.1/a", "", "", 5, 0, data, status));
    EXPECT_FALSE(HttpGet("GET", "file:///etc/hostname", "", "", 5, 0, data, status));
    // An empty request list proves that the refusals above happened before anything reached the
    // server.
    EXPECT_TRUE(server.Requests().empty());

    // User-Agent lines are the agent (the last wins) and leave redirects on.
    EXPECT_TRUE(HttpGet("GET", server.Url("/r"), "", "", " user-agent: A \r\n\r\nUser-Agent: B\n", 0, 0, data,
                        status));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(data, "body");
    // Any other line turns redirects off.
    EXPECT_TRUE(HttpGet("GET", server.Url("/r"), "", "", "X-Key: 1", 5, 0, data, status));
    EXPECT_EQ(status, 302);
    // The limit cuts the body and the call still succeeds.
    EXPECT_TRUE(HttpGet("GET", server.Url("/a"), "", "", 5, 3, data, status));
    EXPECT_EQ(data, "bod");
    const auto reqs = server.Requests();
    // The four are /r, then /a by the followed redirect, then /r with X-Key, then /a with the
    // limit. That is why X-Key is looked up at index 2 and the default agent at index 3.
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[0].Header("User-Agent"), "B");
    EXPECT_EQ(reqs[2].Header("X-Key"), "1");
    EXPECT_EQ(reqs[3].Header("User-Agent"), "zidod/1.0");
}

TEST(HttpGet, StatusLimitsAndDeadline) {
    TestHttpServer server;
    server.Serve("/big", {200, std::string(100000, 'b'), "", 0, false});
    server.Start();
    std::string data;
    int32_t status = 0;
    EXPECT_TRUE(HttpGet("GET", server.Url("/missing"), "", "", 5, 0, data, status));
    EXPECT_EQ(status, 404);
    EXPECT_EQ(data, "not found");
    // The limit of 70000 cuts the 100000-byte body, while the limit of 0 in the next call lets it
    // through whole.
    EXPECT_TRUE(HttpGet("GET", server.Url("/big"), "", "", 5, 70000, data, status));
    EXPECT_EQ(data.size(), 70000u);
    EXPECT_TRUE(HttpGet("GET", server.Url("/big"), "", "", 5, 0, data, status));
    EXPECT_EQ(data.size(), 100000u);

    // A server that never answers: a deadline of 0 counts as one second and ends the call.
    TestHttpServer silent;
    silent.Serve("/hold", {200, "", "", 0, true});
    silent.Start();
    EXPECT_FALSE(HttpGet("GET", silent.Url("/hold"), "", "", 0, 0, data, status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(data, "");
}

TEST(HttpGet, SeveralThreadsAtOnce) {
    TestHttpServer server;
    server.Serve("/a", {200, "same body", "", 0, false});
    server.Start();
    // Six threads raise the counter, so it has to be atomic. It is compared after the joins, when
    // no thread can still change it.
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i)
        threads.emplace_back([&] {
            // Each thread has its own outputs; shared ones would be a data race.
            std::string data;
            int32_t status = 0;
            if (HttpGet("GET", server.Url("/a"), "", "", 10, 0, data, status) && status == 200 &&
                data == "same body")
                ++good;
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(good, 6);
}

TEST(HttpGet, TlsTrustsOnlyVerifiedCertificates) {
    TempDir tmp;
    TestCertificates certs(tmp.Path.string());
    ASSERT_TRUE(certs.MakeServer("local", "IP:127.0.0.1"));
    ASSERT_TRUE(certs.MakeServer("other", "DNS:other.invalid"));
    TestHttpServer plain;
    plain.Serve("/a", {200, "plain", "", 0, false});
    plain.Start();
    TestHttpServer server, wrongHost;
    ASSERT_TRUE(server.UseTls((tmp.Path / "local.crt").string(), (tmp.Path / "local.key").string()));
    ASSERT_TRUE(wrongHost.UseTls((tmp.Path / "other.crt").string(), (tmp.Path / "other.key").string()));
    server.Serve("/a", {200, "secret", "", 0, false});
    server.Serve("/down", {302, "", "Location: " + plain.Url("/a") + "\r\n", 0, false});
    wrongHost.Serve("/a", {200, "secret", "", 0, false});
    server.Start();
    wrongHost.Start();

    std::string data;
    int32_t status = 0;
    // The same request succeeds two lines below, so the unknown CA is what makes it fail here.
    EXPECT_FALSE(HttpGet("GET", server.Url("/a"), "", "", 5, 0, data, status));
    HttpTrustTestCaFile(certs.CaFile());
    EXPECT_TRUE(HttpGet("GET", server.Url("/a"), "", "", 5, 0, data, status));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(data, "secret");
    // The CA is trusted by now, which leaves the host name in the certificate as the reason for
    // refusal.
    EXPECT_FALSE(HttpGet("GET", wrongHost.Url("/a"), "", "", 5, 0, data, status));
    // Never from https down to http.
    EXPECT_FALSE(HttpGet("GET", server.Url("/down"), "", "", 5, 0, data, status) && status == 200);
    EXPECT_TRUE(plain.Requests().empty());
    HttpTrustTestCaFile("");
    // The handshake is refused before a request is sent, so a server with the wrong name sees
    // neither path nor headers.
    EXPECT_TRUE(wrongHost.Requests().empty());
}
