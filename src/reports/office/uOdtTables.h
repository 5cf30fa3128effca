#pragma once
// Preparations of an office template's XML member before filling: report tables placed at their
// placeholders as native tables, and drawing shapes restated in forms other office programs show
// the same (text shapes as text frames, extension tables as standard ones, grouped frames taken
// out of their groups, bitmap fills of empty text boxes as inline pictures, stroke and fill as
// border and background).
#include "reports/office/uOdtFill.h"

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

class TOdtPackage;

// Replaces each {name} of a table in tables by a table built from it; counter numbers the tables
// across the members of one document. Returns the number inserted.
int InsertReportTables(pugi::xml_document& document, const TSheetTables& tables, int& counter);
pugi::xml_node BuildOdtTable(pugi::xml_document& document, pugi::xml_node parent, pugi::xml_node before,
                             const TReportTable& table, int n);
void AddOdtTableStyles(pugi::xml_document& document);
std::vector<int> ColumnWeights(const TReportTable& table);

// Fill image name -> picture reference, from styles.xml.
using TFillImageIndex = std::map<std::string, std::string>;
TFillImageIndex FillImageIndex(TOdtPackage& package);
// Returns the number of text shapes turned into frames.
int ConvertShapes(pugi::xml_document& document, const TFillImageIndex& fillImages);

pugi::xml_node FindAutomaticStyle(pugi::xml_document& document, const std::string& name,
                                  const std::string& family);
pugi::xml_node GraphicProperties(pugi::xml_document& document, const std::string& styleName);
pugi::xml_node RenameElement(pugi::xml_node element, const char* newName);
// A graphic style of an inline picture: on the baseline, no margins, border, stroke, fill or
// shadow; nothing when the style exists.
void AddPictureGraphicStyle(pugi::xml_document& document, const std::string& name);
