#include "reports/office/uSheetPlaceholders.h"

void CollectSheetPlaceholders(const TMapDoc*, double, TSheetValues& values) {
    values.clear();
}

void BuildSheetTables(const TMapDoc*, const std::vector<std::string>&, TSheetTables&,
                      std::vector<std::string>&) {}

void MakeSheetDocument(std::string& errorText, const TMapDoc*, const std::string&, const std::string&,
                       TSheetFillResult& result, double) {
    result = {};
    errorText = "A rajzlapok és a nyomtatványok kitöltése még nem készült el.";
}
