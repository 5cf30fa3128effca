#pragma once
// A command that is half done while the window goes on handling events: a save with its wait for
// a busy folder or a disk that does not answer and its questions, an opening's wait for such a disk,
// a script run with what it asks, a dialog's pick on the map, the clipboard's wait, the DWG
// converter's wait. Whatever arrives meanwhile from outside the command
// (a dropped file, a close of the window, a key or a click on the map, a command of the menus or the
// lists, a timer that saves, opens or closes maps) asks here first and is refused with a word or held
// until the outermost wait has ended, so the command finishes on the maps and files it began with,
// and no copy of a map is taken half way. The command's own input (the point a script asks for, the
// clicks of a pick, Esc and the right button that end them) still goes through.
// GUI thread only.
#include <functional>
#include <string>

enum TCommandWaitKind : int { cwSave, cwScript, cwPick, cwClipboard, cwConverter, cwOpen };

// Marks a command as waiting for its life; waits nest.
class TCommandWait {
public:
    explicit TCommandWait(TCommandWaitKind kind);
    ~TCommandWait();
    TCommandWait(const TCommandWait&) = delete;
    TCommandWait& operator=(const TCommandWait&) = delete;
    TCommandWaitKind Kind() const { return FKind; }

private:
    TCommandWaitKind FKind;
};

bool CommandWaiting();
bool CommandWaiting(TCommandWaitKind kind);
// The wait begun last of those under way; meaningful while CommandWaiting().
TCommandWaitKind InnermostCommandWait();
// Runs held once no command waits: at once when none does, else when the outermost wait ends.
// What it does there should be queued, not done inside the ending command.
void WhenCommandWaitsEnd(std::function<void()> held);

// The status bar's word when, during the innermost wait, a dropped file, a close of the window or a
// command is refused.
std::string DropRefusedText();
std::string CloseRefusedText();
std::string CommandRefusedText();
