#include "app/uUpdateCheck.h"

#include "model/uVersion.h"

#include <atomic>

namespace {
std::atomic<bool> Closing{false};
}

std::string GetProgramVersion(const std::string&) {
    return AppVersion;
}

void DisableUpdateCallbacks() {
    Closing = true;
}

bool UpdateCallbacksDisabled() {
    return Closing;
}
