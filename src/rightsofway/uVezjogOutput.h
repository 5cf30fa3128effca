#pragma once
// The files of the rights-of-way work made from a computed report.
#include <string>

class TMapDoc;
class TVezjogReport;

// The proposed file name of the TKCS list.
std::string VezjogTkcsFileName(const TMapDoc& map, const TVezjogReport& report);
// Writes the TKCS list of report to path; throws EVelmError when it cannot. Until the list is built
// it refuses, so that no empty list passes for a written one.
void WriteTkcsCsv(const TVezjogReport& report, const std::string& path);
