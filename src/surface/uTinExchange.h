#pragma once
// What the TIN export and import commands decide without a window: the format an export file
// name and filter choose, the file name offered for a TIN, and the import of a 2DM or LandXML file
// recognised by its content.
#include "surface/uTinImport.h"

#include <cstdint>
#include <string>

class TMapDoc;

// The export filters in their order; the 1-based filter index picks one when the typed name has
// no known extension.
inline constexpr const char* TinExportFilter =
    "2DM hálófájl (*.2dm)|*.2dm|LandXML (*.xml)|*.xml|IFC (*.ifc)|*.ifc|COLLADA (*.dae)|*.dae|"
    "Sűrített pontlista (*.txt)|*.txt";
inline constexpr const char* TinImportFilter =
    "Hálófájlok (*.2dm; *.xml)|*.2dm;*.xml|2DM hálófájl (*.2dm)|*.2dm|LandXML (*.xml)|*.xml|Minden fájl|*.*";

// ".2dm", ".xml", ".ifc", ".dae" or ".txt": the name's own extension (any letter case) when it is
// one of them, else the filter's (2 .xml, 3 .ifc, 4 .dae, 5 .txt, anything else .2dm).
std::string TinExportExtension(const std::string& fileName, int32_t filterIndex);
// The TIN's name trimmed, control characters and those a file name may not hold turned into "_";
// "tin" when nothing is left.
std::string TinExportFileName(const std::string& tinName);

// Reads a regular file whole and hands its text to the LandXML reader when its first character
// past white space is "<", else to the 2DM reader; the extension plays no part. One undo step on
// success; the document is unchanged on failure, and result.ErrorText names an unreadable file.
bool ImportTinFile(TMapDoc& doc, const std::string& path, int32_t tinLayer, int32_t pointLayer,
                   const std::string& name, T2dmImportResult& result);
