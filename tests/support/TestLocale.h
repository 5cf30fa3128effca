#pragma once
// A locale for the span of a test, as a desktop gives it to the program: the C library's conventions
// in every category and Qt's default locale, both put back at the end.
#include <QLocale>
#include <QString>

#include <clocale>
#include <string>

// A surveyor's desktop and the C locale: the number fields must read and show alike in both.
inline constexpr const char* TestLocales[] = {"hu_HU.UTF-8", "C"};
// The name of a parameterised test's instance for a locale of TestLocales.
template <class Info> std::string TestLocaleName(const Info& info) {
    return std::string(info.param).rfind("hu", 0) == 0 ? "Hungarian" : "C";
}

class TTestLocale {
public:
    // Ok() is false when the C library has no such locale (scripts/setup.sh makes hu_HU.UTF-8).
    explicit TTestLocale(const char* name) : SavedQt(QLocale()) {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        Saved = previous ? previous : "C";
        Set = std::setlocale(LC_ALL, name) != nullptr;
        // Qt names the locale without its character set.
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section('.', 0, 0)));
    }
    ~TTestLocale() {
        std::setlocale(LC_ALL, Saved.c_str());
        QLocale::setDefault(SavedQt);
    }
    TTestLocale(const TTestLocale&) = delete;
    TTestLocale& operator=(const TTestLocale&) = delete;
    bool Ok() const { return Set; }

private:
    std::string Saved;
    QLocale SavedQt;
    bool Set = false;
};
