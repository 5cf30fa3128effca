#pragma once
// Choices of the parcel and construction dialogs remembered for the rest of the run (never
// written to the settings file), so one dialog starts where the last one of its kind was left.
#include <cstdint>

struct TDialogChoices {
    // The legal-area method last chosen in an enabled method group (TLegalMethod, uLegalGrid).
    int32_t LegalMethodChoice = 0;
};

// The one store of the process.
TDialogChoices& DialogChoices();
