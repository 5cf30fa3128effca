#pragma once
// The built-in self-test ("--selftest=<log>"): prepares the live main window for an unattended
// run, runs every section of the table through the dispatcher, checks that the user's settings
// file stayed as it was, writes the totals and puts back what it changed.
#include <cstdint>
#include <string>

class QWidget;
class TMainForm;

// The whole run with the log at name. True only when no error was counted and the log and its
// side files were written. Standard error gets "Önteszt: %d hiba, napló: %s".
bool RunSelfTest(TMainForm& form, const std::string& name);

// The watchdog's tick: ends the visible modal windows other than the main window, newest first
// (done(2) for a dialog, else close), with one "HIBA modális ablak nyílt ..." line each.
void SelfTestModalWatchdog(TMainForm& form);

// A window other than the main window was shown while the self-test runs: it is made fully
// transparent (it keeps working) and counted, every showing again.
void SelfTestHideShownForm(TMainForm& form, QWidget* shown);

// The user's settings file (DefaultSettingsFile) as it stands, byte for byte; "" when missing.
std::string ReadSettingsFileText();

// Resizes the main window, keeping its top-left corner, so that its map control gets the size
// it would have at 96 pixels per inch on a screen of ppi.
void FitMapControlTo96Ppi(TMainForm& form, int32_t ppi);
