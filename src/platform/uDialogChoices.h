#pragma once
// Choices of the parcel and construction dialogs remembered for the rest of the run (never
// written to the settings file), so one dialog starts where the last one of its kind was left.
#include <cstdint>
#include <string>

struct TDialogChoices {
    // The legal-area method last chosen in an enabled method group (TLegalMethod, uLegalGrid).
    int32_t LegalMethodChoice = 0;
    // The polygon cut by polylines: layers, tolerance text, deleting the lines and their points, and
    // the covering layers switched off, written ",21,23,".
    int32_t PolyCutSubjectLayer = 20;
    int32_t PolyCutCutLayer = 106;
    std::string PolyCutTolerance = "0.001";
    bool PolyCutDeleteLines = false;
    bool PolyCutDeletePoints = true;
    std::string PolyCutSwitchedOff = ",";
};

// The one store of the process.
TDialogChoices& DialogChoices();
