#pragma once
// The XML form of a template, the element "VELMS": the whole of a .velms file and a child of the
// map file's root. The map-file reader and writer call LoadTemplateXml and SaveTemplateXml with
// their own document.
#include "model/uErrors.h"
#include "model/uTemplate.h"

#include <pugixml.hpp>
#include <string>

// A template file that cannot be read or written; the message names the file.
class ETemplateFile : public EVelmError {
public:
    using EVelmError::EVelmError;
};

// Appends a VELMS element holding the whole template to parent and returns it.
pugi::xml_node SaveTemplateXml(const TTemplate& t, pugi::xml_node parent);
// SetDefaults, then fills the template from a VELMS element. Never rejects content: bad numbers,
// colours and keywords read as their defaults, unknown elements and attributes are skipped.
void LoadTemplateXml(TTemplate& t, pugi::xml_node element);
// root itself when it is a VELMS element, else its first VELMS child; null when neither.
pugi::xml_node FindTemplateXml(pugi::xml_node root);
// The .velms file text of a template.
std::string TemplateToXmlText(const TTemplate& t);
