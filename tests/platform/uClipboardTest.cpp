/*
 * Drives the clipboard helpers against the real QClipboard of a test application, which has to
 * exist before the first test runs. Writes are confirmed by the return value, and reads go into a
 * string passed by reference.
 */
#include "platform/uClipboard.h"

#include "support/TestQtApp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {
class ClipboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
};
} // namespace

TEST_F(ClipboardTest, TextRoundTripsAndBlockingFails) {
    ASSERT_TRUE(WaitClipboardFree());
    const std::string text = "HRSZ\tTerület\n123/4\t1520";
    ASSERT_TRUE(ClipboardSetTextVerified(text));
    std::string back;
    ClipboardGetTextRetry(back);
    EXPECT_EQ(back, text);

    // The flag is global, so it has to be cleared again before the read below and before later
    // tests.
    ClipboardBlocked = true;
    EXPECT_FALSE(ClipboardSetTextVerified("x"));
    ClipboardBlocked = false;
    ClipboardGetTextRetry(back);
    EXPECT_EQ(back, text); // the blocked write changed nothing
}

TEST_F(ClipboardTest, ReadingEmptyClipboardReturnsAtOnce) {
    QGuiApplication::clipboard()->clear();
    std::string s = "old";
    // The deadline is a minute away, so a read that kept retrying on an empty clipboard would show
    // as a long stall.
    const int64_t deadline = ClipboardTickMs() + 60000;
    ClipboardGetTextUntil(s, deadline);
    EXPECT_TRUE(s.empty());
}

TEST_F(ClipboardTest, WritingEmptyTextIsVerifiedAtOnce) {
    // Old text must be there first, otherwise the empty write would have nothing to replace.
    ASSERT_TRUE(ClipboardSetTextVerified("x"));
    const int64_t deadline = ClipboardTickMs() + 60000;
    EXPECT_TRUE(ClipboardSetTextVerifiedUntil("", deadline));
    EXPECT_LT(ClipboardTickMs(), deadline);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}
