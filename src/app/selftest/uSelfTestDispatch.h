#pragma once
// The frame of one self-test section, and the road by which a section runs a command so that the
// command's own failure ends the section.
#include <cstdint>
#include <functional>
#include <string>

class QAction;
class TMainForm;

// Runs the section of that number under that title on the live main window: saves the log,
// writes "FUT  " + title to the marker file, runs the body (sections 108 and 142 with
// FactoryTemplatesOnly set, all others with it cleared), processes pending events and logs
// "OK   " + title. A number without a body (also one outside the table) logs
// "     nincs még megvalósítva: " + title and counts as skipped. A body that raises a
// std::exception logs "HIBA " + title + ": " + its stack trace and counts one error; the snap
// settings the section started with, tool 0 and an empty modal answer queue are put back. Every
// section adds a line to the "_idok.txt" side file and saves the log. Other exceptions pass.
// While the section runs, a window cancelled because it opened under a pressed queued answer
// without one of its own (ExecModal) logs a "HIBA megválaszolatlan ablak ..." line and counts one
// error.
void RunSelfTestSection(TMainForm& form, const std::string& title, int32_t number);

// "Process messages": handles pending events, then the posted ones.
void SelfTestProcessMessages();

// Saves the log and the "_idok.txt" side file; a file that cannot be written is named on standard
// error once and fails the run (FSelfTestUnwritable).
void SaveSelfTestLog(TMainForm& form);

// Runs a step whose errors the program's handlers would take (an action's command, a button's
// click: they go through Guarded to the main window's error handler). The first such error is
// raised again here once the step returns, so the section fails with it, logged and counted once.
void SelfTestRunCaught(TMainForm& form, const std::function<void()>& step);
// Triggers the action through SelfTestRunCaught.
void SelfTestExecute(TMainForm& form, QAction* action);
