#pragma once
// Reliable text transfer through the system clipboard: another program that holds the clipboard
// or is still rendering its data delays a read or a write by a bounded time, never forever.
// Deadlines are milliseconds of ClipboardTickMs(). GUI thread only.
#include <cstdint>
#include <string>

// While set, the clipboard counts as busy: ClipboardSetTextVerified and WaitClipboardFree fail at
// once (the self-test and the tests exercise copy failures with it).
extern bool ClipboardBlocked;

int64_t ClipboardTickMs();
bool WaitClipboardFree(int64_t deadline);
bool WaitClipboardFree();
void ClipboardGetTextUntil(std::string& s, int64_t deadline);
void ClipboardGetTextRetry(std::string& s);
bool ClipboardSetTextVerified(const std::string& s);
bool ClipboardSetTextVerifiedUntil(const std::string& s, int64_t deadline);
