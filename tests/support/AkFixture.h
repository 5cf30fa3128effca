#pragma once
// The gold-crown test data: the program folder points at tests/fixtures/reports/ak (its
// data/Aranykorona holds the tables of districts 7 and 123 and a small settlement list), and the
// gold-crown caches are dropped before and after, so each test reads the files it names.
#include "model/uAppPaths.h"
#include "parcel/uAranykorona.h"

#include <string>

struct TAkFixtureFolder {
    explicit TAkFixtureFolder(const std::string& folder = std::string(VELM_TEST_FIXTURES_DIR) +
                                                          "/reports/ak") {
        SetProgramFolder(folder);
        ResetAkCaches();
    }
    ~TAkFixtureFolder() {
        SetProgramFolder("");
        ResetAkCaches();
    }
    TAkFixtureFolder(const TAkFixtureFolder&) = delete;
    TAkFixtureFolder& operator=(const TAkFixtureFolder&) = delete;
};
