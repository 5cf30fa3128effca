/*
 * Returns the configured build day, or "0000/00/00" when none was defined.
 */
#include "app/uBuildInfo.h"

#ifndef VELM_BUILD_DATE
#define VELM_BUILD_DATE "0000/00/00"
#endif

std::string ProgramBuildDate() {
    return VELM_BUILD_DATE;
}
