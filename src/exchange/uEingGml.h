#pragma once
// E-ING GML files and data-service packages. So far only what sorting and template choice need:
// the name test and the schema version read from the file's head without parsing it.
#include <string>

// True for ".gml", ".zip" and ".asice" in any ASCII letter case (a name test only).
bool IsGmlPackage(const std::string& fileName);
// The text of the first "xsdVersion" element (with or without a namespace prefix) within the
// first 64 KB of a GML file, trimmed; UTF-16 files are read by their byte-order mark or their
// first two bytes. Empty when there is none or the file cannot be read. A zip package answers
// empty until packages can be read.
std::string ReadGmlXsdVersion(const std::string& fileName);
