#pragma once
// Every dialog and tool window belongs to a window of the program: the window system is told so
// (its transient parent), so a desktop keeps it above that window, a tiling one floats it instead of
// tiling it beside the main window, and a window blocked by a modal dialog never covers it. Qt tells
// it for a window with a parent widget; a window made without one would go alone (under X11 Qt names
// the program's group in its place, which X window managers keep with the main window, but Wayland
// has no such fallback).
class QWidget;

// The window that window belongs to: its parent's window where that is shown, else the active window,
// else the main window; never the window itself or one that belongs to it. Nullptr for the main
// window, for menus and tooltips, and where no window is shown.
QWidget* WindowOwner(const QWidget* window);
// Tells the window system that the window belongs to its owner; at each show, since the active
// window may be another one then.
void KeepWithOwner(QWidget* window);

// Watches every window's show for KeepWithOwner; installed with the window watcher.
void InstallOwnerWatch();
void RemoveOwnerWatch();
