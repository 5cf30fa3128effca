#pragma once
// The one root of the system's exceptions; the message is the Hungarian text the user sees.
#include <stdexcept>
#include <string>

class EVelmError : public std::runtime_error {
public:
    explicit EVelmError(const std::string& message) : std::runtime_error(message) {}
};
