#include "platform/uHttpGet.h"

#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

TEST(HttpGet, HeaderTextAndSchemesAreCheckedBeforeAnythingIsSent) {
    TestHttpServer server;
    server.Serve("/a", {200, "body", "", 0, false});
    server.Serve("/r", {302, "", "Location: /a\r\n", 0, false});
    server.Start();
    std::string manyLines;
    for (int i = 0; i < 33; ++i) manyLines += "X-" + std::to_string(i) + ": v\r\n";
    std::string data = "x";
    int32_t status = 5;
    for (const std::string& headers :
         {std::string("no colon"), std::string(": v"), manyLines, std::string("X-A: a\0b", 8)}) {
        EXPECT_FALSE(HttpGet("GET", server.Url("/a"), "", "", headers, 5, 0, data, status));
        EXPECT_EQ(status, 0);
        EXPECT_EQ(data, "");
    }
    EXPECT_FALSE(HttpGet("GET", "ftp://127.0.0.1/a", "", "", 5, 0, data, status));
    EXPECT_FALSE(HttpGet("GET", "file:///etc/hostname", "", "", 5, 0, data, status));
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
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[0].Header("User-Agent"), "B");
    EXPECT_EQ(reqs[2].Header("X-Key"), "1");
    EXPECT_EQ(reqs[3].Header("User-Agent"), "zidod/1.0");
}
