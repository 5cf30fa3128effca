#pragma once
// The GUI-free half of the legal-area grid of the parcel dialogs: its row record, the texts it
// shows and the reading of typed legal areas. The widget half (filling and reading the table,
// the method radio group) is fLegalGrid.
#include "construct/uLegalArea.h"

#include <cstdint>
#include <string>
#include <vector>

// One line of the grid: the object it stands for, its caption (as a rule the parcel number), the
// technical area in m² and the legal area in whole m².
struct TLegalRow {
    int32_t Id = 0;
    std::string Caption;
    double Area = 0;
    int64_t LegalArea = 0;
};
using TLegalRows = std::vector<TLegalRow>;

// The legal-area methods of the method radio group, in its item order.
enum TLegalMethod : int32_t {
    lmTechnical = 0,  // "műszaki alapján, községi gyűjtővel": rounded technical areas
    lmDistribute = 1, // "jogi alapján, ráosztással": the legal area spread over the parts
};

// Column texts of one row: the technical area with at most 2 decimals, the legal area whole.
std::string LegalGridAreaText(double area);
std::string LegalGridLegalText(int64_t legalArea);

// Typed column-2 texts, one per row (missing texts leave their rows alone): each that reads as a
// whole number of at least 1 and differs from the row's legal area replaces it. True when one did.
bool TakeTypedLegalAreas(const std::vector<std::string>& typed, TLegalRows& rows);
// Every row's Id → LegalArea into the overrides, adding or replacing.
void PutLegalOverrides(const TLegalRows& rows, TLegalOverrides& legalOverrides);

// "+10" for 10, "-3" for -3, "0" for 0.
std::string FormatSignedInt(int64_t value);
// The municipal collector's share as the dialogs show it; empty for 0.
std::string FormatMunicipalCollector(int64_t value);
