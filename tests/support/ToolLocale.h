#pragma once
// Outside tools whose printed numbers a test reads (GDAL, shapelib, PROJ, python, emf2svg …) run in
// the C locale, in UTF-8, whatever the test's own: the test itself runs as on a Hungarian desktop,
// and a tool that follows the desktop's locale would write its figures with a decimal comma.
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>

inline constexpr const char* ToolLocale = "C.UTF-8";
// Put in front of a command line for the shell: every command of the line gets the locale.
inline constexpr const char* ToolLocaleShell = "export LC_ALL=C.UTF-8; ";

// For a forked child before it executes the tool.
inline void SetToolLocale() {
    setenv("LC_ALL", ToolLocale, 1);
}

inline void UseToolLocale(QProcess& process) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", ToolLocale);
    process.setProcessEnvironment(env);
}
