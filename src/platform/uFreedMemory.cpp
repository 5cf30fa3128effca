/*
 * Asks glibc to trim its heap; elsewhere it does nothing.
 */
#include "platform/uFreedMemory.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
