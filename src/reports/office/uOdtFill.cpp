#include "reports/office/uOdtFill.h"

#include "model/uErrors.h"
#include "model/uText.h"

void FillOdtTemplate(TSheetFillResult& result, const std::string&, const std::string&, const TSheetValues&,
                     const TSheetImage&, const TSheetPaper&, const TSheetTables&) {
    result = {};
    throw EVelmError("A rajzlapok és a nyomtatványok kitöltése még nem készült el.");
}

std::vector<std::string> OdtTemplatePlaceholders(const std::string&) {
    return {};
}

bool OdtTemplateIsForm(const std::string&) {
    return false;
}

bool IsTablePlaceholder(const std::string& name) {
    return name == "teruletkimutatas" || name == "beepitettseg" || name == "ellenorzo_meres";
}

void AddEmptyPlaceholderValues(TSheetValues& values, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (IsTablePlaceholder(name)) continue;
        bool found = false;
        for (const std::string& line : values) {
            const size_t eq = line.find('=');
            if (SameTextUnicode(std::string_view(line).substr(0, eq), name)) {
                found = true;
                break;
            }
        }
        if (!found) values.push_back(name + "=");
    }
}
