#pragma once
// The failure of a self-test section: its message names the area and what failed. The log shows
// the class name beside the message, so the name is kept short and in the global namespace.
#include "model/uErrors.h"

#include <string>

class Exception : public EVelmError {
public:
    explicit Exception(const std::string& message) : EVelmError(message) {}
};
