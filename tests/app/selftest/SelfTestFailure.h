#pragma once
// The message a self-test check failed with, or "(nem hibázott)" when it passed.
#include "app/selftest/uSelfTestException.h"

#include <string>

template <class F> std::string FailureOf(F f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(nem hibázott)";
}
