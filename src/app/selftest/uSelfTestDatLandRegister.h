#pragma once
// Sections 129 and 141: the DAT change take-over and the land register of packages.
#include "app/selftest/uSelfTestSections.h"

#include <cstdint>
#include <vector>

// One take-over of section 129: the sample pair in tests/adatok/dat_valtozas and what taking it
// over must give. The samples' own test reads the same table, so the two stay in step.
struct TDatTakeOverRun {
    const char* Gml;
    const char* Dat;
    const char* Type;               // the suggested change type
    int32_t New, Modified, Deleted; // parcels after the take-over
    int32_t Points;                 // new points on layer 6
    const char* Code;               // of every new point
    int64_t FirstNo;                // the new points are numbered from here
    int32_t Errors;                 // of the check after the take-over
    int32_t Method; // by the parcels' location: 1 distribution (inner area), 0 municipal collector
};

inline constexpr TDatTakeOverRun DatTakeOverRuns[] = {
    {"terkepi_kivagat_attekinto_Oroszlany_bt_502-38_502-41.gml", "oroszlany_502.dat", "telekhatar-rendezes",
     0, 2, 0, 2, "4295", 1, 2, 1},
    {"terkepi_kivagat_attekinto_Tatabanya_kt_113-1_118-9.gml", "tatabanya_113.dat", "telekcsoport-ujraosztas",
     5, 0, 4, 19, "3295", 201, 8, 0},
};

void InstallDatLandRegisterSections(std::vector<TSelfTestSection>& rows);
