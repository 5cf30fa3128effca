#pragma once
// The one root of the system's exceptions; the message is the Hungarian text the user sees.
#include <new>
#include <stdexcept>
#include <string>

class EVelmError : public std::runtime_error {
public:
    explicit EVelmError(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* OutOfMemoryMessage = "Elfogyott a memória, a művelet megszakadt.";

// The text a user is shown for a caught error: what() says nothing to a user of memory that ran
// out, so that one gets OutOfMemoryMessage.
inline std::string ExceptionText(const std::exception& e) {
    return dynamic_cast<const std::bad_alloc*>(&e) ? std::string(OutOfMemoryMessage) : std::string(e.what());
}
