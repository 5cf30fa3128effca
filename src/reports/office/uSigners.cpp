/*
 * Settles which firm, maker and certifier a document names and turns them into placeholder values.
 * ReadSigners takes the three names from the map or from the settings and passes them through
 * NormalizeSigners, which fits them to the stored lists; PutSignerPlaceholders then looks the
 * names up again for the full data. The lists and defaults are in the global AppSettings.Sheet,
 * which RememberSigners alone changes here.
 */
#include "reports/office/uSigners.h"

#include "model/uModel.h"
#include "platform/uAppSettings.h"

TSigners ReadSigners(const TAttrList* values) {
    TSigners s;
    // Certifier or firm decides whether the map counts as having signers. A map that names only a
    // maker takes all three names from the settings, so its maker is not used.
    const std::string own =
        values ? (!values->Value(SignerQaKey).empty() ? values->Value(SignerQaKey) : values->Value(SignerFirmKey))
               : std::string();
    if (!own.empty()) {
        s = {values->Value(SignerFirmKey), values->Value(SignerMakerKey), values->Value(SignerQaKey)};
    } else {
        const TSettingsSheet& sheet = AppSettings.Sheet;
        s = {sheet.firm, sheet.maker, sheet.qa};
    }
    return NormalizeSigners(s);
}

TSigners NormalizeSigners(const TSigners& signers) {
    const TSettingsSheet& sheet = AppSettings.Sheet;
    TSigners s = signers;
    // Firm and certifier are chosen alike: the given name, else the default, else the first entry.
    // They end up empty only when the list offers nothing.
    int32_t firm = FindFirm(s.Firm);
    if (firm < 0) firm = FindFirm(sheet.firm);
    if (firm < 0 && !sheet.Firms.empty()) firm = 0;
    s.Firm = firm < 0 ? std::string() : sheet.Firms[size_t(firm)].name;
    int32_t qa = FindStaffMember(s.Qa);
    if (qa < 0) qa = FindStaffMember(sheet.qa);
    if (qa < 0 && !sheet.Staff.empty()) qa = 0;
    s.Qa = qa < 0 ? std::string() : sheet.Staff[size_t(qa)].name;
    // The maker has no fallback, since an empty one is a valid answer. This must follow the choice
    // of the certifier, whose final name it is compared with.
    const int32_t maker = FindStaffMember(s.Maker);
    s.Maker = maker < 0 || SameNormalizedName(sheet.Staff[size_t(maker)].name, s.Qa)
                  ? std::string()
                  : sheet.Staff[size_t(maker)].name;
    return s;
}

void PutSignerPlaceholders(const TSigners& signers, TSheetValues& values) {
    const TSettingsSheet& sheet = AppSettings.Sheet;
    const int32_t f = FindFirm(signers.Firm);
    const TFirm firm = f < 0 ? TFirm{} : sheet.Firms[size_t(f)];
    const int32_t q = FindStaffMember(signers.Qa);
    const TStaffMember qa = q < 0 ? TStaffMember{} : sheet.Staff[size_t(q)];
    // The certifier stands in as maker unless a different, known maker is found. With an unknown
    // certifier the maker's data stay empty too, even if a maker is named.
    TStaffMember maker = qa;
    const int32_t m = FindStaffMember(signers.Maker);
    if (m >= 0 && !qa.name.empty() && !SameNormalizedName(sheet.Staff[size_t(m)].name, qa.name))
        maker = sheet.Staff[size_t(m)];
    SetSheetValue(values, "vallalkozas_nev", firm.name);
    SetSheetValue(values, "vallalkozas_cim", firm.address);
    SetSheetValue(values, "keszites_hely", firm.place);
    SetSheetValue(values, "keszito_nev", maker.name);
    SetSheetValue(values, "keszito_fig", maker.fig);
    SetSheetValue(values, "keszito_irm", maker.irm);
    SetSheetValue(values, "mintan_nev", qa.name);
    SetSheetValue(values, "mintan_fig", qa.fig);
    SetSheetValue(values, "mintan_irm", qa.irm);
    SetSheetValue(values, "mintan_gdt", qa.gdt);
    SetSheetValue(values, "mintan", !qa.name.empty() && !SameNormalizedName(maker.name, qa.name) ? "1" : "");
}

void RememberSigners(const TSigners& signers) {
    TSettingsSheet& sheet = AppSettings.Sheet;
    // The names are stored as given; they are fitted to the lists when NormalizeSigners next reads
    // them.
    sheet.firm = signers.Firm;
    sheet.maker = signers.Maker;
    sheet.qa = signers.Qa;
}
