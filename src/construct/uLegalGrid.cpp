/*
 * Turns grid rows into display texts, takes typed legal areas back into the rows and passes the
 * rows on as overrides keyed by object id. TakeTypedLegalAreas has to run before PutLegalOverrides
 * for typed values to reach the overrides.
 */
#include "construct/uLegalGrid.h"

#include "model/uText.h"

std::string LegalGridAreaText(double area) {
    return FormatFloatInv(area, 2);
}

std::string LegalGridLegalText(int64_t legalArea) {
    return IntToStr(legalArea);
}

bool TakeTypedLegalAreas(const std::vector<std::string>& typed, TLegalRows& rows) {
    bool changed = false;
    const size_t n = std::min(typed.size(), rows.size());
    for (size_t i = 0; i < n; ++i) {
        int64_t value = 0;
        // Zero is no legal area for a parcel: it is dropped like any other unusable entry.
        if (!ParseLegalAreaText(typed[i], value) || value < 1) continue;
        // Retyping the value already there is no change, so the result stays false when nothing
        // differs.
        if (value == rows[i].LegalArea) continue;
        rows[i].LegalArea = value;
        changed = true;
    }
    return changed;
}

void PutLegalOverrides(const TLegalRows& rows, TLegalOverrides& legalOverrides) {
    for (const TLegalRow& row : rows) legalOverrides[row.Id] = row.LegalArea;
}

std::string FormatSignedInt(int64_t value) {
    return value >= 1 ? "+" + IntToStr(value) : IntToStr(value);
}

std::string FormatMunicipalCollector(int64_t value) {
    if (value == 0) return {};
    return "Községi gyűjtő: " + FormatSignedInt(value) + " m².";
}
