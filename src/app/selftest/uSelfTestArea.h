#pragma once
// What every self-test area uses on the live main window.

// Pending events handled, posted ones sent: the old toolkit's "process messages".
void ProcessMessages();
