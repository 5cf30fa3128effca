#pragma once
// The window the X server gives the keyboard is the program's active window, its focus widget taking
// the keys: also a window shown again after it hid while active, which the toolkit keeps as its focus
// window and so never makes active again (no caret, no focus in its boxes).

// Installed with the window watcher.
void InstallActiveWindowWatch();
void RemoveActiveWindowWatch();
