// The small conversions every dialog needs: our UTF-8 strings as Qt text, and a new widget named
// after its component so that tests and layout checks find it.
#pragma once

#include <QObject>
#include <QString>

#include <string>

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

template <class W> W* Named(W* w, const char* name) {
    w->setObjectName(name);
    return w;
}
