/*
 * Appends one text style and one line type to the template, which takes ownership; existing ids
 * are not checked, so a second call appends both again.
 */
#include "model/uImportTemplate.h"

#include "model/uTemplate.h"
#include "model/uTemplateSymbology.h"

#include <memory>

void AddImportBaseItems(TTemplate& t) {
    auto style = std::make_unique<TTextStyle>();
    style->id = "Alap";
    style->font = "Arial";
    style->height = 2.0;
    t.TextStyles.push_back(std::move(style));
    auto lt = std::make_unique<TLineType>();
    lt->id = "folytonos";
    lt->description = "Folytonos";
    t.LineTypes.push_back(std::move(lt));
}
