#pragma once
// Loading land-register XML files and data-service packages into a map's land register, with the
// role rules: a file named like a delivery's land register takes its role from its name; any other
// file gives neighbours, except the properties of the map's change-area polygons (all of them when
// the map has no change area).
#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;

// One XML file; the number of properties the reader handed to the register (before merging).
// Throws EVelmError (ECadastreXml) for a file that cannot be read or is no land register.
int32_t LoadCadastreFile(TMapDoc& doc, const std::string& fileName);
// Files and packages in the given order; the total number of properties read. Each failing file
// adds a line "%s: %s" (file name, message) and each failing package member its own line to
// errorText, every line ending in CR LF; the other files are still read. The document is marked
// modified when anything was read.
int32_t LoadCadastreFiles(TMapDoc& doc, const std::vector<std::string>& fileNames, std::string& errorText);
