#pragma once
// The call stacks of the latest throws of the calling thread, recorded by the process's throw
// hook: the address that threw first, then the return addresses outwards.
#include <vector>

// The stack of the thrown object (the most derived object's address), empty when this thread has
// no record of it (thrown on another thread, or too many throws ago); with nullptr (an object of
// unknown type) the latest throw of this thread.
std::vector<void*> ThrowStackOf(const void* thrownObject);
