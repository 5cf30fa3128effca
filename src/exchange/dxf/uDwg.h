#pragma once
// DWG drawings through the external converter "velmdwg" beside the program. So far only the
// name tests the file road needs; the conversion itself comes with the DWG import and export.
#include <string>

// True for the extension ".dwg" in any ASCII letter case; ".dxf" and everything else are false.
bool IsDwgFile(const std::string& path);
// The program's folder + "velmdwg.exe".
std::string DwgConverterPath();
// A regular file stands at the converter path (a folder of that name does not count).
bool DwgConverterAvailable();
