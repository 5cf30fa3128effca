#pragma once
// The call stacks of the latest throws of the calling thread, recorded by the process's throw
// hook: the address that threw first, then the return addresses outwards.
#include <vector>

// The stack of the thrown object (the most derived object's address); without a match, the
// latest throw of this thread; empty when nothing was recorded.
std::vector<void*> ThrowStackOf(const void* thrownObject);
