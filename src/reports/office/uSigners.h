#pragma once
// The three signers of printed forms and drawing sheets: the surveying firm, the quality certifier
// (required) and the maker (optional: without one the certifier also signs as maker). Firms and
// staff live once in the settings; a map only names its signers under three keys of its metadata.
#include "reports/office/uOdtFill.h"

#include <string>

class TAttrList;

inline constexpr const char* SignerFirmKey = "alairo.vallalkozas";
inline constexpr const char* SignerMakerKey = "alairo.keszito";
inline constexpr const char* SignerQaKey = "alairo.mintan";

struct TSigners {
    std::string Firm;
    std::string Maker; // empty: the certifier is also the maker
    std::string Qa;
    bool operator==(const TSigners&) const = default;
};

// The signers of a map's metadata (nullptr: none); a map naming neither a certifier nor a firm
// takes the settings' sheet defaults. The result is fitted to the stored lists.
TSigners ReadSigners(const TAttrList* values);
// Names not in the settings' lists fall back to the sheet defaults or the first entry; a maker who
// is the certifier becomes empty; names come back spelt as stored.
TSigners NormalizeSigners(const TSigners& signers);
// Sets the eleven signer placeholders (firm, maker and certifier data, and "mintan": "1" only when
// a separate certifier signs).
void PutSignerPlaceholders(const TSigners& signers, TSheetValues& values);
// Makes these the settings' default signers in memory; the caller saves the settings.
void RememberSigners(const TSigners& signers);
